// cds-import's arguments: what each option sets, and every wrong argument refused before anything is imported.
#include "host/import/ImportOptions.h"

#include <gtest/gtest.h>

namespace {

// Options and files may interleave: every argument that is neither an option nor an option's value
// joins files in the order given, so "a.txt" before the options and "b.txt" after them both land
// in the list.
TEST(ImportOptions, EveryOptionSetsItsValue) {
    const ImportOptionsResult parsed =
        ParseImportOptions({"--db", "h.db", "a.txt", "--chromatograms", "runs", "--method", "GPC-THF-1", "--unit", "ml",
                            "--flow", "0.5", "--decimal", ",", "b.txt"});
    // ASSERT rather than EXPECT, so the options of a refused parse are never read, and the
    // refusal's description is printed.
    ASSERT_TRUE(parsed.ok) << parsed.description;
    EXPECT_EQ(parsed.options.database, "h.db");
    EXPECT_EQ(parsed.options.chromatograms, "runs");
    EXPECT_EQ(parsed.options.method, "GPC-THF-1");
    EXPECT_EQ(parsed.options.text.unit, TimeUnit::Millilitres);
    EXPECT_EQ(parsed.options.text.flow, 0.5);
    EXPECT_EQ(parsed.options.text.decimalMark, ',');
    EXPECT_EQ(parsed.options.files, (std::vector<std::string>{"a.txt", "b.txt"}));
}

// One refused command line: name names the generated test, arguments are passed as they stand, and
// description must match the refusal word for word.
struct Wrong {
    const char* name;
    std::vector<std::string> arguments;
    const char* description;
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const Wrong& c) { return out << c.name; }

class ImportOptionsRefuse : public testing::TestWithParam<Wrong> {};

TEST_P(ImportOptionsRefuse, WithWhatIsWrong) {
    const ImportOptionsResult parsed = ParseImportOptions(GetParam().arguments);
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.description, GetParam().description);
}

// Several cases lack --db, --chromatograms or a file, yet each expects the message about its own
// wrong value or option. So in these cases that fault is reported before the missing --db or
// --chromatograms. The ml-without-flow check is reported only once the rest of the line is
// complete.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportOptionsRefuse,
    testing::Values(Wrong{"NoDatabase", {"--chromatograms", "c", "a.txt"}, "--db is needed"},
                    Wrong{"NoFolder", {"--db", "h.db", "a.txt"}, "--chromatograms is needed"},
                    Wrong{"NoFile", {"--db", "h.db", "--chromatograms", "c"}, "no export to import"},
                    Wrong{"ValueMissing", {"--db", "h.db", "a.txt", "--method"}, "--method needs a value"},
                    Wrong{"UnknownOption",
                          {"--db", "h.db", "--chromatograms", "c", "--fast", "1", "a.txt"},
                          "unknown option --fast"},
                    Wrong{"UnknownUnit", {"--unit", "hours"}, "--unit is minutes, seconds or ml, not hours"},
                    Wrong{"FlowNotPositive", {"--flow", "-1"}, "--flow is a positive number of mL/min, not -1"},
                    Wrong{"FlowWithComma", {"--flow", "0,5"}, "--flow is a positive number of mL/min, not 0,5"},
                    Wrong{"DecimalMark", {"--decimal", ";"}, "--decimal is . or , not ;"},
                    Wrong{"MillilitresWithoutFlow",
                          {"--db", "h.db", "--chromatograms", "c", "--unit", "ml", "a.txt"},
                          "--unit ml needs --flow"}),
    [](const testing::TestParamInfo<Wrong>& info) { return std::string(info.param.name); });

}  // namespace
