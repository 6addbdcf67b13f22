// The clipboard's tab-separated tables: titles, cells kept in their columns, and the decimal mark in the
// number columns only; the points list's and the results list's copies through them.
#include "texts/PointRowTexts.h"
#include "texts/SampleRowTexts.h"
#include "texts/TableText.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

// rows may be shorter or longer than columns, and decimalMark takes the point's place in Number
// cells only.
struct TableCase {
    const char* name;
    std::vector<TableColumn> columns;
    std::vector<std::vector<std::string>> rows;
    char decimalMark;
    std::string expected;
};

// gtest prints a parameter through this operator, so a failing case is shown by its name rather
// than by its bytes.
std::ostream& operator<<(std::ostream& out, const TableCase& c) { return out << c.name; }

class TabSeparated : public testing::TestWithParam<TableCase> {};

TEST_P(TabSeparated, WritesTitlesThenRows) {
    const TableCase& c = GetParam();
    EXPECT_EQ(TabSeparatedTable(c.columns, c.rows, c.decimalMark), c.expected);
}

// A text column and a number column, shared by most cases; the comma in the title is written as it
// is.
const std::vector<TableColumn> kNameAndNumber{{"Name", CellKind::Text}, {"M, g/mol", CellKind::Number}};

// The cases show that a text cell keeps its point even where it reads as a number, and that nan,
// -inf and empty number cells are written unchanged. A tab inside a cell becomes a space, and
// titles keep their points over a number column. A short row is filled with empty cells and a long
// one is cut to the columns. With no columns, the titles line and each row are empty lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabSeparated,
    testing::Values(
        TableCase{"TitlesOnly", kNameAndNumber, {}, ',', "Name\tM, g/mol\n"},
        TableCase{
            "PointKeptWithPoint", kNameAndNumber, {{"PS 1.5", "1000.25"}}, '.', "Name\tM, g/mol\nPS 1.5\t1000.25\n"},
        // A name is a text: its point stays, even where it would read as a number.
        TableCase{"CommaInNumbersOnly",
                  kNameAndNumber,
                  {{"1.5", "1000.25"}, {"b", "-0.01"}},
                  ',',
                  "Name\tM, g/mol\n1.5\t1000,25\nb\t-0,01\n"},
        TableCase{"NonFiniteAndEmptyStay",
                  kNameAndNumber,
                  {{"a", "nan"}, {"b", "-inf"}, {"c", ""}},
                  ',',
                  "Name\tM, g/mol\na\tnan\nb\t-inf\nc\t\n"},
        TableCase{"BreaksAndTabsBecomeSpaces",
                  kNameAndNumber,
                  {{"PS\t7\r\nb", "1.5\t2"}},
                  ',',
                  "Name\tM, g/mol\nPS 7  b\t1,5 2\n"},
        TableCase{"TitlesKeepTheirPoints", {{"t.1", CellKind::Number}}, {{"2.5"}}, ',', "t.1\n2,5\n"},
        TableCase{"ShortRowFilledLongRowCut",
                  kNameAndNumber,
                  {{"a"}, {"b", "1.0", "extra"}},
                  ',',
                  "Name\tM, g/mol\na\t\nb\t1,0\n"},
        TableCase{"NoColumns", {}, {{"a"}}, ',', "\n\n"}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

struct SamplesCase {
    const char* name;
    char decimalMark;
    std::string expectedRow;
};

class SamplesCopy : public testing::TestWithParam<SamplesCase> {};

// The file and sample names are texts, every other column a number.
TEST_P(SamplesCopy, TakesTheMarkInTheNumbersOnly) {
    // Eleven titles, one for each of the eleven texts of a samples row.
    const std::array<std::string, 11> titles{"File", "Sample", "Mn",     "Mw", "Mw/Mn", "Mz",
                                             "Mz+1", "Mp",     "Out, %", "K",  "Alpha"};
    SampleRow row;
    // With the comma as mark every number column changes, the share 12.50 and the exponent form
    // 9.44e-05 included, while PS 2.5 in the sample column keeps its point.
    row.texts = {"a.chr", "PS 2.5", "1234.5", "2000", "1.62000", "3", "4", "5", "12.50", "9.44e-05", "0.719"};
    EXPECT_EQ(TabSeparatedSamples(titles, {row}, GetParam().decimalMark),
              "File\tSample\tMn\tMw\tMw/Mn\tMz\tMz+1\tMp\tOut, %\tK\tAlpha\n" + GetParam().expectedRow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SamplesCopy,
    testing::Values(
        SamplesCase{"Point", '.', "a.chr\tPS 2.5\t1234.5\t2000\t1.62000\t3\t4\t5\t12.50\t9.44e-05\t0.719\n"},
        SamplesCase{"Comma", ',', "a.chr\tPS 2.5\t1234,5\t2000\t1,62000\t3\t4\t5\t12,50\t9,44e-05\t0,719\n"}),
    [](const testing::TestParamInfo<SamplesCase>& info) { return std::string(info.param.name); });

// texts are the five list columns (point, time, mass, K and Alpha), and fitTexts are the curve's
// mass and the deviation.
PointsListRow PointRowOf(std::array<std::string, 5> texts, std::array<std::string, 2> fitTexts) {
    PointsListRow row;
    row.texts = std::move(texts);
    row.fitTexts = std::move(fitTexts);
    return row;
}

// titles must match the cells left after shown is applied: point and time first, then each shown
// optional column, then the two fit columns.
struct PointsCase {
    const char* name;
    std::array<bool, 3> shown;  // MM, K, Alpha
    std::vector<std::string> titles;
    char decimalMark;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const PointsCase& c) { return out << c.name; }

class PointsCopy : public testing::TestWithParam<PointsCase> {};

TEST_P(PointsCopy, CopiesTheShownColumns) {
    const PointsCase& c = GetParam();
    // The second row's fit texts are empty, so its copied line ends in two empty cells.
    const std::vector<PointsListRow> rows{
        PointRowOf({"1 / PS 1.2k", "10.00", "1200.00", "0.000114", "0.716"}, {"1183.21", "-1.40"}),
        // A point left out of the fit shows its fit's columns as a used one does.
        PointRowOf({"2 / PS 100", "12.00", "100.00", "0.000114", "0.716"}, {"", ""})};
    EXPECT_EQ(TabSeparatedPoints(c.titles, rows, c.shown, c.decimalMark), c.expected);
}

// With only mass shown a row has five cells, with all three shown seven, and with none four. The
// titles are written exactly as given, in whatever language.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointsCopy,
    testing::Values(PointsCase{"NarrowInPoints",
                               {true, false, false},
                               {"Point", "T, min", "MM", "M fit", "Dev, %"},
                               '.',
                               "Point\tT, min\tMM\tM fit\tDev, %\n"
                               "1 / PS 1.2k\t10.00\t1200.00\t1183.21\t-1.40\n"
                               "2 / PS 100\t12.00\t100.00\t\t\n"},
                    PointsCase{"NarrowInCommas",
                               {true, false, false},
                               {"Точка", "T, мин", "MM", "M", "Откл., %"},
                               ',',
                               "Точка\tT, мин\tMM\tM\tОткл., %\n"
                               "1 / PS 1.2k\t10,00\t1200,00\t1183,21\t-1,40\n"
                               "2 / PS 100\t12,00\t100,00\t\t\n"},
                    PointsCase{"UniversalAllColumns",
                               {true, true, true},
                               {"P", "T", "MM", "K", "Alpha", "M", "D"},
                               ',',
                               "P\tT\tMM\tK\tAlpha\tM\tD\n"
                               "1 / PS 1.2k\t10,00\t1200,00\t0,000114\t0,716\t1183,21\t-1,40\n"
                               "2 / PS 100\t12,00\t100,00\t0,000114\t0,716\t\t\n"},
                    PointsCase{"NoOptionalColumns",
                               {false, false, false},
                               {"P", "T", "M", "D"},
                               ',',
                               "P\tT\tM\tD\n1 / PS 1.2k\t10,00\t1183,21\t-1,40\n2 / PS 100\t12,00\t\t\n"}),
    [](const testing::TestParamInfo<PointsCase>& info) { return std::string(info.param.name); });

// Point and time come first, then each shown optional column in the order mass, K, Alpha, then the
// two fit texts. That makes 4 cells with none shown, 6 with K and Alpha, and 7 with all three.
TEST(PointCells, FollowTheShownColumns) {
    const PointsListRow row = PointRowOf({"a", "b", "c", "d", "e"}, {"f", "g"});
    EXPECT_EQ(PointCells(row, {false, false, false}), (std::vector<std::string>{"a", "b", "f", "g"}));
    EXPECT_EQ(PointCells(row, {false, true, true}), (std::vector<std::string>{"a", "b", "d", "e", "f", "g"}));
    EXPECT_EQ(PointCells(row, {true, true, true}), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
}

}  // namespace
