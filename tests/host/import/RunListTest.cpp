// Run lists as a lab writes them: every column's value, quoting, defaults, and each malformed list
// refused with its line; lists written back and read again, and entries that cannot be written.
#include "TempFolder.h"
#include "host/import/RunList.h"

#include <gtest/gtest.h>

#include <functional>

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
    // Inside quotes, a comma stays in the field and a doubled quote gives one quote.
    EXPECT_EQ(ri.sample, "Калибровка, смесь \"A\"");
    EXPECT_EQ(ri.method, "GPC-THF-1");
    EXPECT_TRUE(ri.calibration);
    ASSERT_EQ(ri.peaks.size(), 2u);
    EXPECT_EQ(ri.peaks[0].component, "PS-1");
    // Exact double equality: the parsed value must be the same double as the literal.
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

// A refused list keeps no entries, not even those read before the fault.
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

// Every field of the entries the same after writing and reading back.
void ExpectSameEntries(const std::vector<RunListEntry>& read, const std::vector<RunListEntry>& written) {
    // Stops the entry before indexing past the shorter list.
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t e = 0; e < read.size(); ++e) {
        SCOPED_TRACE("entry " + std::to_string(e + 1));
        const RunListEntry& a = read[e];
        const RunListEntry& b = written[e];
        EXPECT_EQ(a.line, e + 2);
        EXPECT_EQ(a.file, b.file);
        // Optional fields are compared as optionals, so an empty sample or method must stay empty
        // rather than become "".
        EXPECT_EQ(a.sample, b.sample);
        EXPECT_EQ(a.method, b.method);
        EXPECT_EQ(a.calibration, b.calibration);
        ASSERT_EQ(a.peaks.size(), b.peaks.size());
        for (std::size_t p = 0; p < a.peaks.size(); ++p) {
            EXPECT_EQ(a.peaks[p].component, b.peaks[p].component);
            EXPECT_EQ(a.peaks[p].time, b.peaks[p].time);
        }
        EXPECT_EQ(a.front, b.front);
        EXPECT_EQ(a.back, b.back);
        EXPECT_EQ(a.text.unit, b.text.unit);
        EXPECT_EQ(a.text.flow, b.text.flow);
        EXPECT_EQ(a.injection, b.injection);
    }
}

// Round trip: a lab's list is read, written and read again, and every field of every entry must
// match.
TEST(RunListWriter, WhatItWritesReadsBackTheSame) {
    // Read first, with "," decimals and quoted fields, as a lab's list comes in.
    const RunList lab = ReadRunList(
        "file,sample,method,calibration,peaks,front,back,unit,flow,injection\n"
        "ri.txt,\"Смесь; \"\"A\"\", 2\",GPC-THF-1,1,\"PS-1@19,16;PS@3@17.625\",,,seconds,,\"inj,1\"\n"
        "uv.txt,,,0,,\"12,5\",\"18,0625\",ml,\"0,8\",\"inj,1\"\n"
        "C:\\runs\\third run.cdf, trailing blank ,\"m\"\"x\",0,,0.1,30,minutes,,\n",
        {});
    ASSERT_TRUE(lab.ok) << lab.description;
    // Judged by the finds below, the writer quotes the sample that needs it, doubling its quote,
    // writes "12,5" back as 12.5 with a point, and leaves plain fields unquoted.
    const RunListText written = WriteRunList(lab.entries);
    ASSERT_TRUE(written.ok) << written.description;
    const RunList again = ReadRunList(written.text, {});
    ASSERT_TRUE(again.ok) << again.description << "\n" << written.text;
    ExpectSameEntries(again.entries, lab.entries);
    EXPECT_NE(written.text.find("\"Смесь; \"\"A\"\", 2\""), std::string::npos) << written.text;
    EXPECT_NE(written.text.find(",12.5,18.0625,ml,0.8,"), std::string::npos) << written.text;

    // Numbers that no short decimal holds come back to the last bit.
    std::vector<RunListEntry> exact = lab.entries;
    // 0.1 + 0.2 is not the double nearest 0.3, and 1/3 and 2/3 have no short decimal. The equality
    // check is exact, so the writer must give enough digits for each to read back to the same
    // double.
    exact[1].front = 0.1 + 0.2;
    exact[1].back = 1.0 / 3.0;
    exact[0].peaks[0].time = 2.0 / 3.0;
    const RunListText precise = WriteRunList(exact);
    ASSERT_TRUE(precise.ok) << precise.description;
    const RunList preciseAgain = ReadRunList(precise.text, {});
    ASSERT_TRUE(preciseAgain.ok) << preciseAgain.description;
    ExpectSameEntries(preciseAgain.entries, exact);
}

TEST(RunListWriter, AnEmptyListIsItsHeader) {
    const RunListText written = WriteRunList({});
    ASSERT_TRUE(written.ok);
    const RunList again = ReadRunList(written.text, {});
    EXPECT_TRUE(again.ok) << again.description;
    EXPECT_TRUE(again.entries.empty());
}

struct Unwritable {
    const char* name;
    RunListEntry entry;
    const char* description;
};

std::ostream& operator<<(std::ostream& out, const Unwritable& c) { return out << c.name; }

// Every entry starts named "a.txt" and is otherwise empty, so only the change makes it unwritable.
RunListEntry Entry(std::function<void(RunListEntry&)> change) {
    RunListEntry entry;
    entry.file = "a.txt";
    change(entry);
    return entry;
}

class RunListWriterRefuses : public testing::TestWithParam<Unwritable> {};

// A writable entry goes first, so each refusal names entry 2, with its file in parentheses. A
// refused write gives no text at all.
TEST_P(RunListWriterRefuses, NamingTheEntry) {
    const RunListEntry good = Entry([](RunListEntry&) {});
    const RunListText written = WriteRunList({good, GetParam().entry});
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.description, GetParam().description);
    EXPECT_TRUE(written.text.empty());
}

// front equal to back is refused, so back must lie strictly after front.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunListWriterRefuses,
    testing::Values(
        Unwritable{"NoFile", Entry([](RunListEntry& e) { e.file.clear(); }), "entry 2 (): the file is not named"},
        Unwritable{"FrontAlone", Entry([](RunListEntry& e) { e.front = 3.0; }),
                   "entry 2 (a.txt): front and back go together"},
        Unwritable{"BackBeforeFront", Entry([](RunListEntry& e) { e.front = 3.0, e.back = 3.0; }),
                   "entry 2 (a.txt): back must come after front"},
        Unwritable{"MillilitresWithoutFlow", Entry([](RunListEntry& e) { e.text.unit = TimeUnit::Millilitres; }),
                   "entry 2 (a.txt): unit ml needs a flow"},
        Unwritable{"SemicolonInAComponent", Entry([](RunListEntry& e) {
                       // The reader splits peaks at ';', so this name could not come back as one
                       // peak.
                       e.peaks = {{"PS;1", 12.0}};
                   }),
                   "entry 2 (a.txt): the peak \"PS;1\" cannot be written"},
        Unwritable{"BlankAroundAComponent", Entry([](RunListEntry& e) {
                       // The reader drops blanks around a peak, so a trailing blank would not
                       // survive.
                       e.peaks = {{"PS-1 ", 12.0}};
                   }),
                   "entry 2 (a.txt): the peak \"PS-1 \" cannot be written"},
        Unwritable{"EmptyComponent", Entry([](RunListEntry& e) {
                       // An empty name would be written as "@12", which the reader refuses.
                       e.peaks = {{"", 12.0}};
                   }),
                   "entry 2 (a.txt): the peak \"\" cannot be written"},
        Unwritable{"LineBreakInASample", Entry([](RunListEntry& e) { e.sample = "two\nlines"; }),
                   "entry 2 (a.txt): a field holds a line break"}),
    [](const testing::TestParamInfo<Unwritable>& info) { return std::string(info.param.name); });

TEST(RunListFile, AFileIsReadOrToldWithItsPath) {
    TempFolder folder;
    const std::string path = folder / "runs.csv";
    // Only the path prefix is checked; the system's error text after it is left free.
    EXPECT_EQ(ReadRunListFile(path, {}).description.rfind(path + ": ", 0), 0u) << "a missing file";
    WriteFileBytes(path, "file,sample\nrun.txt,A\n");
    const RunList list = ReadRunListFile(path, {});
    ASSERT_TRUE(list.ok) << list.description;
    EXPECT_EQ(list.entries.at(0).sample, "A");
    WriteFileBytes(path, "file,colour\n");
    // A parse refusal keeps its line, prefixed by the path.
    EXPECT_EQ(ReadRunListFile(path, {}).description, path + ": line 1: unknown column \"colour\"");
    // One byte over kMostRunListBytes; the message gives both counts.
    WriteFileBytes(path, std::string(kMostRunListBytes + 1, ' '));
    EXPECT_EQ(ReadRunListFile(path, {}).description, path + " holds 16777217 bytes, more than 16777216");
}

}  // namespace
