// Delimited text exports as instruments write them: separators, decimal marks, headers with the
// sample's name, time units, and every refusal with its line.
#include "host/import/TextExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One case to read: name labels the test, text is the export, options go to ReadTextExport, and
// the rest is what it must return, with one list of values for each column after time.
struct Export {
    const char* name;
    std::string text;
    TextExportOptions options;
    std::string sampleName;
    std::vector<double> times;  // minutes
    std::vector<std::vector<double>> channels;
};

// Prints only the case name, so a failure names the case instead of dumping its text.
std::ostream& operator<<(std::ostream& out, const Export& c) { return out << c.name; }

class TextExportReads : public testing::TestWithParam<Export> {};

// Times are compared in minutes after conversion: in the Seconds case 60 becomes 1.0, and in
// MillilitresAtAFlow 5 at a flow of 0.5 becomes 10.0.
TEST_P(TextExportReads, EveryRowAndTheSampleName) {
    const TextExport read = ReadTextExport(GetParam().text, GetParam().options);
    ASSERT_TRUE(read.ok) << read.description;
    EXPECT_EQ(read.sampleName, GetParam().sampleName);
    EXPECT_EQ(read.times, GetParam().times);
    EXPECT_EQ(read.channels, GetParam().channels);
}

// Lines before the first row of numbers are skipped except the one giving the sample name, whose
// label and separator differ from case to case; the name keeps its own commas, as in the second
// case, and a byte order mark and CR LF line ends are taken as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextExportReads,
    testing::Values(
        Export{"TabsWithHeaders",
               "Instrument\tGPC-1\nSampleName:\tPS 37 900\nTime (min)\tRI\tUV\n10.0\t0.5\t-1e-3\n10.5\t1.25\t2E2\n",
               {},
               "PS 37 900",
               {10.0, 10.5},
               {{0.5, 1.25}, {-1e-3, 200.0}}},
        Export{"SemicolonsAndDecimalCommas",
               "Образец=ПММА, партия 4\nВремя;Сигнал\n1,5;+2,25\n2;3,5\n",
               {},
               "ПММА, партия 4",
               {1.5, 2.0},
               {{2.25, 3.5}}},
        Export{"CommasAndDecimalPoints",
               "SAMPLE_NAME,PS 1\ntime,signal\n1.5,2\n2.5,3\n",
               {},
               "PS 1",
               {1.5, 2.5},
               {{2.0, 3.0}}},
        Export{"BlanksAndDecimalCommas", "  1,5   2,25\n 2,0 3\n", {}, "", {1.5, 2.0}, {{2.25, 3.0}}},
        // The first rows are whole numbers: the mark shows only later.
        Export{"WholeNumbersBeforeTheMark", "0 12\n1 13\n1,5 13,5\n", {}, "", {0.0, 1.0, 1.5}, {{12.0, 13.0, 13.5}}},
        Export{"ByteOrderMarkAndWindowsLineEnds",
               "\xEF\xBB\xBFsample;A\r\n\r\n1;2\r\n2;4\r\n",
               {},
               "A",
               {1.0, 2.0},
               {{2.0, 4.0}}},
        Export{"Seconds", "60\t1\n90\t2\n", {TimeUnit::Seconds}, "", {1.0, 1.5}, {{1.0, 2.0}}},
        Export{"MillilitresAtAFlow", "5\t1\n6\t2\n", {TimeUnit::Millilitres, 0.5}, "", {10.0, 12.0}, {{1.0, 2.0}}},
        Export{"ToldComma", "1,5 2\n2,5 3\n", {TimeUnit::Minutes, 0.0, ','}, "", {1.5, 2.5}, {{2.0, 3.0}}}),
    [](const testing::TestParamInfo<Export>& info) { return std::string(info.param.name); });

// A refused input: description is the exact message expected, naming the offending line where
// there is one.
struct Refusal {
    const char* name;
    std::string text;
    TextExportOptions options;
    const char* description;
};

std::ostream& operator<<(std::ostream& out, const Refusal& c) { return out << c.name; }

class TextExportRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(TextExportRefuses, NamingTheLine) {
    const TextExport read = ReadTextExport(GetParam().text, GetParam().options);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.description, GetParam().description);
    // A refusal returns no times, even when rows before the bad line were read.
    EXPECT_TRUE(read.times.empty());
}

std::string TooManyChannels() {
    std::string row = "1";
    for (std::size_t c = 0; c <= kMostTextChannels; ++c) row += "\t2";
    return "time\n" + row + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextExportRefuses,
    testing::Values(Refusal{"Empty", "", {}, "no row of numbers"},
                    Refusal{"HeadersOnly", "Sample: A\nTime\tRI\n", {}, "no row of numbers"},
                    Refusal{"OneColumn", "1\n2\n3\n", {}, "no row of numbers"},
                    Refusal{"FooterAfterTheRows", "1\t2\n2\t3\nEnd of data\n", {}, "line 3 is not a row of numbers"},
                    Refusal{"RowCutShort", "1\t2\t3\n2\t3\n", {}, "line 2 has 2 fields, the rows before it 3"},
                    Refusal{"InfiniteTime", "1\t2\ninf\t3\n", {}, "line 2 is not a row of numbers"},
                    Refusal{"MixedMarks", "1\t2\n1.5\t2,5\n", {}, "line 2 is not a row of numbers"},
                    Refusal{"ToldPointButCommasCome", "0,5\t1,5\n", {TimeUnit::Minutes, 0.0, '.'}, "no row of numbers"},
                    Refusal{"MillilitresWithoutFlow",
                            "1\t2\n",
                            {TimeUnit::Millilitres},
                            "times in millilitres need a positive flow rate"},
                    Refusal{"TooManyChannels", TooManyChannels(), {}, "line 2: 65 channels, more than 64"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
