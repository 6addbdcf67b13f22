// A calibration table as labs hand it over: each way of writing the two numbers a spreadsheet, a paper or a
// Russian export uses is read, and a line that is no pair is refused with its number.
#include "TempFolder.h"
#include "workbench/CalibrationTableText.h"
#include "workbench/SavedCalibration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One accepted table: name becomes the test name's suffix, text is the input, and numbers are the
// expected rows flattened.
struct ReadCase {
    const char* name;
    const char* text;
    std::vector<double> numbers;  // time, molar mass, time, ...
};

class CalibrationTableRead : public testing::TestWithParam<ReadCase> {};

// Flattens each row into its time and then its molar mass so the whole result is compared with the
// expected list at once, using exact double equality; for example "2.1e4" must read as exactly
// 21000.
TEST_P(CalibrationTableRead, GivesEveryRow) {
    const CalibrationTableTextResult table = ParseCalibrationTable(GetParam().text);
    // On failure the message argument is printed, which for a refused line is its number.
    ASSERT_TRUE(table.status) << table.status.message.argument;
    std::vector<double> numbers;
    for (const TablePoint& row : table.rows) numbers.insert(numbers.end(), {row.time, row.molarMass});
    EXPECT_EQ(numbers, GetParam().numbers);
}

// The cases cover a header on the first line, comma, semicolon, tab or blank separators, a decimal
// comma where the separator is not a comma, CRLF endings, trailing empty tab fields, lines
// starting with #, a leading plus sign and a last line without a newline; empty input and a header
// alone both succeed with no rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalibrationTableRead,
    testing::Values(ReadCase{"CsvWithHeader", "time,M\n12.5,150000\n14.25,2.1e4\n", {12.5, 150000, 14.25, 21000}},
                    ReadCase{"SemicolonsAndDecimalComma",
                             "Время;M\r\n12,5;150000\r\n14,25;21000,5\r\n",
                             {12.5, 150000, 14.25, 21000.5}},
                    ReadCase{"TabsFromASpreadsheet", "12,5\t150000\t\t\n14.25\t21000\n", {12.5, 150000, 14.25, 21000}},
                    ReadCase{"Blanks", "  12.5    150000\n14,25 21000  \n", {12.5, 150000, 14.25, 21000}},
                    ReadCase{"CommentsAndEmptyLines", "# PS in THF\n\n12.5,150000\n\n# end\n", {12.5, 150000}},
                    ReadCase{"NoNewLineAtTheEnd", "12.5,150000\n+14.25,21000", {12.5, 150000, 14.25, 21000}},
                    ReadCase{"Nothing", "", {}}, ReadCase{"HeaderOnly", "time,M\n", {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// One refused table: line is the expected line number as text, counted from 1 and including the
// header, comment and empty lines.
struct LineCase {
    const char* name;
    const char* text;
    const char* line;
};

class CalibrationTableLine : public testing::TestWithParam<LineCase> {};

TEST_P(CalibrationTableLine, IsRefusedByNumber) {
    const CalibrationTableTextResult table = ParseCalibrationTable(GetParam().text);
    // Refusal is all or nothing: no rows are kept from the lines before the bad one.
    EXPECT_FALSE(table.status);
    EXPECT_EQ(table.status.message.id, MessageId::CalibrationTableLineWrong);
    EXPECT_EQ(table.status.message.argument, GetParam().line);
    EXPECT_TRUE(table.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CalibrationTableLine,
                         testing::Values(LineCase{"Word", "time,M\n12.5,150000\n13,abc\n", "3"},
                                         // Only the first line may be a header: a second one is a mistake in the table.
                                         LineCase{"SecondHeader", "time,M\ntime,M\n", "2"},
                                         // "12,5,150000" could be 12.5 and 150000 or 12 and 5: neither is guessed.
                                         LineCase{"DecimalCommaInACsv", "12.5,150000\n12,5,150000\n", "2"},
                                         LineCase{"ThreeNumbers", "12,5;150000\n12,5;150000;3\n", "2"},
                                         LineCase{"OneNumber", "12.5,150000\n13\n", "2"},
                                         LineCase{"Infinite", "12.5,150000\n13,1e999\n", "2"},
                                         LineCase{"TwoDecimalMarks", "12.5,150000\n1.3.1;5\n", "2"},
                                         LineCase{"TrailingText", "12.5,150000\n13,150000 g/mol\n", "2"}),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// For a file, the line error is wrapped: the outer message names the path, and its single reason
// carries the line number.
TEST(CalibrationTableFile, IsReadOrRefusedWithItsPath) {
    TempFolder folder;
    WriteFileBytes(folder / "ps.csv", "time,M\n12.5,150000\n14.25,21000\n");
    const CalibrationTableTextResult read = ReadCalibrationTable(folder / "ps.csv");
    ASSERT_TRUE(read.status);
    EXPECT_EQ(read.rows.size(), 2u);

    WriteFileBytes(folder / "bad.csv", "time,M\n12.5,150000\n14.25;x\n");
    const CalibrationTableTextResult bad = ReadCalibrationTable(folder / "bad.csv");
    EXPECT_EQ(bad.status.message.id, MessageId::CalibrationFileRefused);
    EXPECT_EQ(bad.status.message.argument, folder / "bad.csv");
    ASSERT_EQ(bad.status.message.reason.size(), 1u);
    EXPECT_EQ(bad.status.message.reason[0].id, MessageId::CalibrationTableLineWrong);
    EXPECT_EQ(bad.status.message.reason[0].argument, "3");

    // A missing file gives a different id, with the system's error text as its argument.
    const CalibrationTableTextResult missing = ReadCalibrationTable(folder / "none.csv");
    EXPECT_EQ(missing.status.message.id, MessageId::CalibrationFileNotRead);
    EXPECT_NE(missing.status.message.argument.find("No such file or directory"), std::string::npos);

    // A file of any size is refused before it is held whole.
    WriteFileBytes(folder / "huge.csv", std::string(static_cast<size_t>(kLargestCalibrationFile) + 1, '\n'));
    const CalibrationTableTextResult huge = ReadCalibrationTable(folder / "huge.csv");
    EXPECT_EQ(huge.status.message.id, MessageId::CalibrationFileRefused);
    ASSERT_EQ(huge.status.message.reason.size(), 1u);
    EXPECT_EQ(huge.status.message.reason[0].id, MessageId::CalibrationFileMalformed);
}

}  // namespace
