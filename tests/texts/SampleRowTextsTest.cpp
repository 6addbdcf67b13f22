// Texts of a samples table row: six significant digits without an exponent, the share outside the
// calibrated times and its mark, the file name as the lists show it.
#include "texts/SampleRowTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct AverageCase {
    double value;
    const char* expected;
};

TEST(SampleRowTexts, AveragesKeepSixSignificantDigitsWithoutAnExponent) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AverageCase cases[] = {
        {25228.6249, "25228.6"},
        {1.052341, "1.05234"},
        {123456789.0, "123456789"},
        {999999.7, "1000000"},
        // Either side of a power of ten the same six digits: a Mw/Mn of one a hair below or above.
        {0.99999999999999967, "1.00000"},
        {1.0000000000000564, "1.00000"},
        {0.9999994, "0.999999"},
        {99999.97, "100000"},
        {0.000999999999, "0.00100000"},
        {-0.99999999, "-1.00000"},
        {0.000123456789, "0.000123457"},
        {0.0, "0"},
        {-3.5, "-3.50000"},
        {nan, "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const AverageCase& c : cases) EXPECT_EQ(AverageText(c.value), c.expected) << c.value;
}

// The row holds eleven texts: the file name without its folder, the sample, the six averages in
// the order Mn, Mw, Mw/Mn, Mz, Mz+1, Mp, the outside share with two decimals, and the two
// constants given as the third argument. Of these, 9.44e-5 is shown with an exponent, as 9.44e-05,
// and Mz+1 120456.7 is rounded to 120457.
TEST(SampleRowTexts, RowHoldsFileSampleAveragesTheShareOutsideAndTheConstants) {
    Assay assay;
    assay.fileName = "C:\\Lab\\2026\\pmma 7.chr";
    assay.sample = "PMMA 7";
    AssayResults results;
    results.assayIndex = 3;
    results.averages = {25228.62, 51000.4, 2.0215, 80123.0, 120456.7, 40000.0};
    results.outsideRange = 1.005;
    const SampleRow row = SampleRowOf(assay, results, {9.44e-5, 0.719});
    const decltype(row.texts) expected{"pmma 7.chr", "PMMA 7",  "25228.6", "51000.4",  "2.02150", "80123.0",
                                       "120457",     "40000.0", "1.00",    "9.44e-05", "0.719"};
    EXPECT_EQ(row.texts, expected);
    EXPECT_TRUE(row.outsideMarked) << "1.005 % is above the 1 % mark even where its text rounds to 1.00";
    EXPECT_EQ(row.assayIndex, 3);
}

struct MarkCase {
    double outside;
    const char* text;
    bool marked;
};

// Only a share strictly above 1 is marked, so 1.0 is not. NaN compares false and stays unmarked
// while its text shows nan. An empty assay and empty constants are enough here, because only the
// outside column is checked.
TEST(SampleRowTexts, MarksOnlyASharePlainlyAboveOnePercent) {
    const MarkCase cases[] = {{0.0, "0.00", false},
                              {1.0, "1.00", false},
                              {1.2345, "1.23", true},
                              {100.0, "100.00", true},
                              {std::numeric_limits<double>::quiet_NaN(), "nan", false}};
    for (const MarkCase& c : cases) {
        AssayResults results;
        results.outsideRange = c.outside;
        const SampleRow row = SampleRowOf(Assay{}, results, {});
        EXPECT_EQ(row.texts[static_cast<size_t>(SampleColumn::OutsideRange)], c.text) << c.outside;
        EXPECT_EQ(row.outsideMarked, c.marked) << c.outside;
    }
}

// Averages are a sample's only when each is positive and finite and Mn <= Mw <= Mz <= Mz+1; any
// other row is marked, as the window shows it.
TEST(SampleRowTexts, MarksAveragesNoSampleHas) {
    // Each marked case breaks one rule: a negative Mz+1 or Mn, Mz below Mw, Mw below Mn, a zero
    // Mp, an infinite Mz+1, or a NaN Mn. The second case shows that equal averages pass.
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        MolarMassAverages averages;
        bool marked;
    } cases[] = {
        {{100, 150, 1.5, 200, 250, 120}, false},       {{100, 100, 1, 100, 100, 100}, false},
        {{100, 150, 1.5, 200, -1094, 120}, true},      {{-5, 150, 1, 200, 250, 120}, true},
        {{100, 150, 1.5, 140, 250, 120}, true},        {{100, 90, 0.9, 200, 250, 120}, true},
        {{100, 150, 1.5, 200, 250, 0}, true},          {{100, 150, 1.5, 200, inf, 120}, true},
        {{std::nan(""), 150, 1, 200, 250, 120}, true},
    };
    for (const auto& c : cases) {
        AssayResults results;
        results.averages = c.averages;
        EXPECT_EQ(SampleRowOf(Assay{}, results, {}).averagesMarked, c.marked)
            << c.averages.Mn << " " << c.averages.Mw << " " << c.averages.Mz << " " << c.averages.Mz1;
    }
}

// The shown name is what follows the last slash or backslash. A path ending in a separator
// therefore gives an empty name, and a bare name comes back whole.
TEST(SampleRowTexts, ShownFileNameIsThePartAfterEitherSlash) {
    EXPECT_EQ(ShownFileName("C:\\data\\a.chr"), "a.chr");
    EXPECT_EQ(ShownFileName("/home/lab/b.chr"), "b.chr");
    EXPECT_EQ(ShownFileName("c.chr"), "c.chr");
    EXPECT_EQ(ShownFileName("dir/"), "");
}

}  // namespace

namespace {

// Each line is its cells joined by tabs and ended by a newline. A tab, carriage return or line
// feed inside a cell becomes one space each, so PS\t7\r\nb turns into PS 7  b with two spaces.
// Without a decimal mark argument the points stay, and with no rows only the titles line is
// written.
TEST(SampleRowTexts, TabSeparatedTableKeepsEveryLineInItsColumns) {
    const std::array<std::string, 11> titles{"File", "Sample", "Mn",     "Mw", "Mw/Mn", "Mz",
                                             "Mz+1", "Mp",     "Out, %", "K",  "Alpha"};
    SampleRow first;
    first.texts = {"a.chr", "PS\t7\r\nb", "1", "2", "2.00000", "3", "4", "5", "0.00", "1", "0"};
    SampleRow second;
    second.texts = {"b.chr", "", "10", "20", "2.00000", "30", "40", "50", "12.50", "9.44e-05", "0.719"};
    EXPECT_EQ(TabSeparatedSamples(titles, {first, second}),
              "File\tSample\tMn\tMw\tMw/Mn\tMz\tMz+1\tMp\tOut, %\tK\tAlpha\n"
              "a.chr\tPS 7  b\t1\t2\t2.00000\t3\t4\t5\t0.00\t1\t0\n"
              "b.chr\t\t10\t20\t2.00000\t30\t40\t50\t12.50\t9.44e-05\t0.719\n");
    EXPECT_EQ(TabSeparatedSamples(titles, {}), "File\tSample\tMn\tMw\tMw/Mn\tMz\tMz+1\tMp\tOut, %\tK\tAlpha\n");
}

}  // namespace
