// Run lists as a lab writes them: every column's value, quoting, defaults, and each malformed list
// refused with its line.
#include "host/import/RunList.h"

#include <gtest/gtest.h>

namespace {

TEST(RunList, EveryColumnInAnyOrder) {
    const RunList list = ReadRunList(
        "\xEF\xBB\xBFinjection,peaks,file,sample,method,calibration,front,back,unit,flow\r\n"
        "A,\"PS-1@19.16; PS-3@17,62 ;\",ri.txt,\"Калибровка, смесь \"\"A\"\"\",GPC-THF-1,1,,,seconds,\r\n"
        "\r\n"
        "A,,uv.txt,,,0,\"12,5\",18.0,ml,\"0,8\"\r\n",
        {TimeUnit::Minutes, 0.0, ','});
    ASSERT_TRUE(list.ok) << list.description;
    ASSERT_EQ(list.entries.size(), 2u);  // the blank line between them is no entry
    const RunListEntry& ri = list.entries[0];
    EXPECT_EQ(ri.line, 2u);
    EXPECT_EQ(ri.file, "ri.txt");
    EXPECT_EQ(ri.sample, "Калибровка, смесь \"A\"");
    EXPECT_EQ(ri.method, "GPC-THF-1");
    EXPECT_TRUE(ri.calibration);
    ASSERT_EQ(ri.peaks.size(), 2u);
    EXPECT_EQ(ri.peaks[0].component, "PS-1");
    EXPECT_EQ(ri.peaks[0].time, 19.16);
    EXPECT_EQ(ri.peaks[1].component, "PS-3");
    EXPECT_EQ(ri.peaks[1].time, 17.62);
    EXPECT_EQ(ri.text.unit, TimeUnit::Seconds);
    EXPECT_EQ(ri.text.decimalMark, ',') << "the command line's";
    EXPECT_EQ(ri.injection, "A");
    const RunListEntry& uv = list.entries[1];
    EXPECT_EQ(uv.line, 4u);
    EXPECT_FALSE(uv.sample.has_value()) << "an empty field leaves the export's name";
    EXPECT_FALSE(uv.method.has_value());
    EXPECT_FALSE(uv.calibration);
    EXPECT_EQ(uv.front, 12.5);
    EXPECT_EQ(uv.back, 18.0);
    EXPECT_EQ(uv.text.unit, TimeUnit::Millilitres);
    EXPECT_EQ(uv.text.flow, 0.8);
}

struct Malformed {
    const char* name;
    std::string text;
    const char* description;
};

std::ostream& operator<<(std::ostream& out, const Malformed& c) { return out << c.name; }

class RunListRefuses : public testing::TestWithParam<Malformed> {};

TEST_P(RunListRefuses, NamingTheLine) {
    const RunList list = ReadRunList(GetParam().text, {});
    EXPECT_FALSE(list.ok);
    EXPECT_EQ(list.description, GetParam().description);
    EXPECT_TRUE(list.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunListRefuses,
    testing::Values(
        Malformed{"Empty", "", "line 0: the list has no header row"},
        Malformed{"NoFileColumn", "sample,method\nA,B\n", "line 1: there is no column \"file\""},
        Malformed{"UnknownColumn", "file,colour\na.txt,red\n", "line 1: unknown column \"colour\""},
        Malformed{"FieldsMissing", "file,sample\na.txt\n", "line 2: 1 fields under 2 columns"},
        Malformed{"QuoteNotClosed", "file,sample\na.txt,\"A\n", "line 2: a quote is not closed where it should be"},
        Malformed{"TextAfterAQuote", "file,sample\na.txt,\"A\"B\n", "line 2: a quote is not closed where it should be"},
        Malformed{"EmptyFile", "file,sample\n,A\n", "line 2: \"\" is no value for file"},
        Malformed{"CalibrationWord", "file,calibration\na.txt,yes\n", "line 2: \"yes\" is no value for calibration"},
        Malformed{"PeakWithoutTime", "file,peaks\na.txt,PS-1\n", "line 2: \"PS-1\" is no value for peaks"},
        Malformed{"PeakWithoutName", "file,peaks\na.txt,@12\n", "line 2: \"@12\" is no value for peaks"},
        Malformed{"FrontAlone", "file,front\na.txt,12\n", "line 2: front and back go together"},
        Malformed{"BackBeforeFront", "file,front,back\na.txt,18,12\n", "line 2: back must come after front"},
        Malformed{"FlowZero", "file,unit,flow\na.txt,ml,0\n", "line 2: \"0\" is no value for flow"},
        Malformed{"MillilitresWithoutFlow", "file,unit\na.txt,ml\n", "line 2: unit ml needs a flow"},
        Malformed{"UnknownUnit", "file,unit\na.txt,hours\n", "line 2: \"hours\" is no value for unit"}),
    [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

TEST(RunList, TooManyRunsAreRefusedBeforeTheyAreKept) {
    std::string text = "file\n";
    for (std::size_t i = 0; i <= kMostListedRuns; ++i) text += "run.txt\n";
    const RunList list = ReadRunList(text, {});
    EXPECT_FALSE(list.ok);
    EXPECT_EQ(list.description, "line " + std::to_string(kMostListedRuns + 2) + ": more than 10000 runs");
}

}  // namespace
