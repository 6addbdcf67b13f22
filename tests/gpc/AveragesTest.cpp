// Molecular-weight averages of a sliced chromatogram under the line lg M = 8 - 0.5 T.
#include "gpc/CCalibration.h"

#include "AssayBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Molar mass on the line lg M = 8 - 0.5 T; for example 10 min gives 10^3 = 1000 g/mol and 10.5 min
// gives 10^2.75 ≈ 562.34 g/mol.
double LineMass(double t) { return std::pow(10.0, 8.0 - 0.5 * t); }

// The six averages gathered in one value, so two runs can be compared field by field with
// ExpectSame.
struct Averages {
    double Mn, Mw, MwMn, Mz, Mz1, Mp;
};

// Copies whatever the last Run left in results, whether it wrote those values or kept the earlier
// ones.
Averages AveragesOf(const CCalibration& calibration) {
    const CalibrationResults& c = calibration.results;
    return {c.Mn, c.Mw, c.MwMn, c.Mz, c.Mz1, c.Mp};
}

using Outcomes = std::vector<AssayOutcome>;

// EXPECT_DOUBLE_EQ allows only a few units in the last place, so this suits results reached by the
// same arithmetic, not hand-worked numbers.
void ExpectSame(const Averages& a, const Averages& b) {
    EXPECT_DOUBLE_EQ(a.Mn, b.Mn);
    EXPECT_DOUBLE_EQ(a.Mw, b.Mw);
    EXPECT_DOUBLE_EQ(a.MwMn, b.MwMn);
    EXPECT_DOUBLE_EQ(a.Mz, b.Mz);
    EXPECT_DOUBLE_EQ(a.Mz1, b.Mz1);
    EXPECT_DOUBLE_EQ(a.Mp, b.Mp);
}

// One included assay: the line's standards in its table, samples value2 = 0.5 min apart from 10 min.
struct Pass {
    CCalibration calibration;
    CalculationStatus status;

    // The constructor runs at once. Pass({}, {}) therefore runs one assay with no samples and no
    // peaks before the test calls Calculate on the same calibration again.
    Pass(std::vector<float> samples, std::vector<Peak> peaks, double K = 1.0, double Alpha = 0.0,
         CalibrationType type = CalibrationType::Monodisperse) {
        Calculate({MakeAssay(10.0, 0.5, std::move(samples), LineStandards(), std::move(peaks))}, K, Alpha, type);
    }

    void Calculate(const std::vector<Assay>& assays, double K = 1.0, double Alpha = 0.0,
                   CalibrationType type = CalibrationType::Monodisperse) {
        // Results of an earlier pass, to tell kept values from written ones.
        CalibrationResults& r = calibration.results;
        // Setting every average to 7 before the run lets Outcome::Kept detect a run that left
        // results untouched, as opposed to one that wrote zeros.
        r.Mn = r.Mw = r.MwMn = r.Mz = r.Mz1 = r.Mp = 7.0;
        calibration.SetInputs(K, Alpha, type, Dependence::Linear, 0, assays, {});
        // SetInputs must come first. Run returns one AssayOutcome per assay in status.assays, in
        // the order the assays were given.
        status = calibration.Run();
    }
};

// The K and Alpha handed to SetInputs with the Monodisperse type; both rows expect the same
// numbers.
struct WorkedCase {
    const char* name;
    double K;
    double Alpha;
};

class AveragesWorkedExample : public testing::TestWithParam<WorkedCase> {};

// Slices 0, 1, 2, 1 at M = 1000, 562.34, 316.23, 177.83 over a zero baseline.
TEST_P(AveragesWorkedExample, GivesPublishedNumbers) {
    // Tracing the slices: heights 1, 2, 1 give sum h = 4 and sum h/M = 0.0137263, so Mn = 291.41.
    // Sum hM = 1372.63, so Mw = 343.16. Sum hM^2 = 547851, so Mz = 399.13. Mp is the mass at the
    // apex height 2, at 11 min.
    Pass run({0, 1, 2, 1, 0}, {RangePeak(10.0, 12.0)}, GetParam().K, GetParam().Alpha);
    const CalibrationResults& c = run.calibration.results;
    EXPECT_NEAR(c.Mn, 291.41, 0.005);
    EXPECT_NEAR(c.Mw, 343.16, 0.005);
    EXPECT_NEAR(c.MwMn, 1.18, 0.005);
    EXPECT_DOUBLE_EQ(c.MwMn, c.Mw / c.Mn);
    EXPECT_NEAR(c.Mz, 399.13, 0.005);
    EXPECT_NEAR(c.Mz1, 450.30, 0.005);
    EXPECT_NEAR(c.Mp, 316.23, 0.005);
    EXPECT_EQ(run.status.assays, Outcomes{AssayOutcome::Calculated});
}

// The lambda names each instantiated test after its row's name field.
INSTANTIATE_TEST_SUITE_P(Cases, AveragesWorkedExample,
                         testing::Values(WorkedCase{"ConventionalConstants", 1.0, 0.0},
                                         WorkedCase{"WorkbenchStartConstants", 1.0, 1.0}),
                         [](const testing::TestParamInfo<WorkedCase>& info) { return std::string(info.param.name); });

TEST(Averages, TriangleOrdersAveragesAndPeaksAtApex) {
    // Eleven samples 0.5 min apart span 10 to 15 min. The apex, 4, is index 5, at 12.5 min, so Mp
    // is LineMass(12.5). Any spread of masses orders Mn < Mw < Mz < Mz1.
    Pass run({0, 0, 1, 2, 3, 4, 3, 2, 1, 0, 0}, {RangePeak(10.0, 15.0)});
    const CalibrationResults& c = run.calibration.results;
    EXPECT_DOUBLE_EQ(c.Mp, LineMass(10.0 + 5 * 0.5));
    EXPECT_LT(c.Mn, c.Mw);
    EXPECT_LT(c.Mw, c.Mz);
    EXPECT_LT(c.Mz, c.Mz1);
    EXPECT_GT(c.MwMn, 1.0);
    EXPECT_DOUBLE_EQ(c.MwMn, c.Mw / c.Mn);
}

TEST(Averages, SingleSliceGivesItsMolarMassEverywhere) {
    // Only one slice carries signal, at 10.5 min, so every average is that slice's mass and the
    // dispersity Mw/Mn is exactly 1.
    Pass run({0, 5, 0, 0}, {RangePeak(10.0, 11.5)});
    const double m = LineMass(10.5);
    ExpectSame(AveragesOf(run.calibration), {m, m, 1.0, m, m, m});
}

struct SameAsCase {
    const char* name;
    std::vector<float> samples;
    std::vector<Peak> peaks;
};

class AveragesSameAsFlat : public testing::TestWithParam<SameAsCase> {};

// Each row must give the averages of slices 0, 1.5, 3, 1.5 from 10 min over a zero baseline.
TEST_P(AveragesSameAsFlat, GivesFlatResults) {
    // The reference run: its range ends on zero samples, so the baseline is zero and the slices
    // are the raw heights.
    Pass flat({0, 1.5f, 3, 1.5f, 0}, {RangePeak(10.0, 12.0)});
    Pass row(GetParam().samples, GetParam().peaks);
    ExpectSame(AveragesOf(row.calibration), AveragesOf(flat.calibration));
}

// In the sloping row the baseline runs from sample 0 (1) to sample 4 (3), that is 1, 1.5, 2, 2.5,
// 3, leaving 0, 1.5, 3, 1.5, 0. A front before the first sample acts as the first sample. With
// several peaks the range runs from the first front to the last back, gaps included.
INSTANTIATE_TEST_SUITE_P(Cases, AveragesSameAsFlat,
                         testing::Values(
                             // Baseline 1 + 0.5 i: the end samples contribute nothing, sample 4 is never summed.
                             SameAsCase{"SlopingBaseline", {1, 3, 5, 4, 3}, {RangePeak(10.0, 12.0)}},
                             SameAsCase{"FrontBeforeFirstSample", {0, 1.5f, 3, 1.5f, 0}, {RangePeak(3.0, 12.0)}},
                             SameAsCase{"FirstFrontAndLastBackCount",
                                        {0, 1.5f, 3, 1.5f, 0},
                                        {RangePeak(10.0, 10.5), RangePeak(10.5, 11.0), RangePeak(11.5, 12.0)}}),
                         [](const testing::TestParamInfo<SameAsCase>& info) { return std::string(info.param.name); });

// Zero means the run wrote zeros into the averages; Kept means they stayed at the 7 set before the
// run.
enum class Outcome { Zero, Kept };

struct FailureCase {
    const char* name;
    std::vector<float> samples;
    std::vector<Peak> peaks;
    CalibrationType type;
    Outcome outcome;
    AssayOutcome status;  // SlicesOutside is the one failure the caller reports
};

class AveragesFailure : public testing::TestWithParam<FailureCase> {};

// Every failing row leaves assayResults empty. AveragesFailures counts only SlicesOutside
// outcomes, so the other failures count 0.
TEST_P(AveragesFailure, LeavesResultsAsDocumented) {
    const FailureCase& c = GetParam();
    Pass run(c.samples, c.peaks, 1.0, 0.0, c.type);
    const Averages a = AveragesOf(run.calibration);
    switch (c.outcome) {
    case Outcome::Zero: ExpectSame(a, {0, 0, 0, 0, 0, 0}); break;
    case Outcome::Kept: ExpectSame(a, {7, 7, 7, 7, 7, 7}); break;
    }
    // None of them is a sample of the results list.
    EXPECT_TRUE(run.calibration.assayResults.empty());
    EXPECT_EQ(run.status.assays, Outcomes{c.status});
    EXPECT_EQ(run.status.AveragesFailures(), c.status == AssayOutcome::SlicesOutside ? 1 : 0);
}

// Backs of 12.5, 20 and 1e300 min map past the last sample index, 4. The 1e300 row expects
// SlicesOutside like the others, with no integer overflow. With no database peaks the 7s stay,
// while every other failure zeroes the averages. Without a calibration run a Polydisperse assay
// has no points. An empty or reversed range gives NoSignal, and so does the last row, where the
// baseline from 2 to 2 lies above every inner sample.
INSTANTIATE_TEST_SUITE_P(Cases, AveragesFailure,
                         testing::Values(FailureCase{"BackBeyondLastSample",
                                                     {0, 1, 2, 1, 0},
                                                     {RangePeak(10.0, 12.5)},
                                                     CalibrationType::Monodisperse,
                                                     Outcome::Zero,
                                                     AssayOutcome::SlicesOutside},
                                         FailureCase{"BackFarBeyondInt32",
                                                     {0, 1, 2, 1, 0},
                                                     {RangePeak(10.0, 1e300)},
                                                     CalibrationType::Monodisperse,
                                                     Outcome::Zero,
                                                     AssayOutcome::SlicesOutside},
                                         FailureCase{"FrontBeyondLastSample",
                                                     {0, 1, 2, 1, 0},
                                                     {RangePeak(13.0, 13.0)},
                                                     CalibrationType::Monodisperse,
                                                     Outcome::Zero,
                                                     AssayOutcome::SlicesOutside},
                                         FailureCase{"NoDatabasePeaks",
                                                     {0, 1, 2, 1, 0},
                                                     {},
                                                     CalibrationType::Monodisperse,
                                                     Outcome::Kept,
                                                     AssayOutcome::NoPeaks},
                                         FailureCase{"BroadStandardWithoutCalibrationRun",
                                                     {0, 1, 2, 1, 0},
                                                     {RangePeak(10.0, 12.0)},
                                                     CalibrationType::Polydisperse,
                                                     Outcome::Zero,
                                                     AssayOutcome::NoPoints},
                                         FailureCase{"BroadStandardBackBeyondSamples",
                                                     {0, 1, 2, 1, 0},
                                                     {RangePeak(10.0, 20.0)},
                                                     CalibrationType::Polydisperse,
                                                     Outcome::Zero,
                                                     AssayOutcome::SlicesOutside},
                                         FailureCase{"BackBeforeFront",
                                                     {0, 1, 2, 1, 0},
                                                     {RangePeak(11.0, 10.5)},
                                                     CalibrationType::Monodisperse,
                                                     Outcome::Zero,
                                                     AssayOutcome::NoSignal},
                                         FailureCase{"FrontEqualsBack",
                                                     {0, 1, 2, 1, 0},
                                                     {RangePeak(11.0, 11.0)},
                                                     CalibrationType::Monodisperse,
                                                     Outcome::Zero,
                                                     AssayOutcome::NoSignal},
                                         // Noise around a baseline that the range's ends place above it.
                                         FailureCase{"NothingAboveTheBaseline",
                                                     {2, 1, 0.5f, 1, 2},
                                                     {RangePeak(10.0, 12.0)},
                                                     CalibrationType::Monodisperse,
                                                     Outcome::Zero,
                                                     AssayOutcome::NoSignal}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

struct UnusablePointsCase {
    const char* name;
    std::vector<TableItem> table;
};

class AveragesWithoutUsablePoints : public testing::TestWithParam<UnusablePointsCase> {};

// Items that form no calibration point leave nothing to convert slices with: the averages are 0.
TEST_P(AveragesWithoutUsablePoints, AreZeroAndSaySo) {
    // Calculate resets the averages to 7 before its run, so the zeros expected below come from
    // that second run.
    Pass run({}, {});
    run.Calculate({MakeAssay(10.0, 0.5, {0, 1, 2, 1, 0}, GetParam().table, {RangePeak(10.0, 12.0)})});
    EXPECT_EQ(run.status.assays, Outcomes{AssayOutcome::NoPoints});
    // A NoPoints outcome still leaves the status true as a whole.
    EXPECT_TRUE(run.status);
    ExpectSame(AveragesOf(run.calibration), {0, 0, 0, 0, 0, 0});
}

// None of these tables forms a calibration point: the table is empty, the name is empty, the time
// is zero or the molar mass is NaN.
INSTANTIATE_TEST_SUITE_P(Cases, AveragesWithoutUsablePoints,
                         testing::Values(UnusablePointsCase{"EmptyTable", {}},
                                         UnusablePointsCase{"Unnamed", {Standard("", 10.0, 1000.0)}},
                                         UnusablePointsCase{"NoTime", {Standard("PS-1", 0.0, 1000.0)}},
                                         UnusablePointsCase{"NoMolarMass", {Standard("PS-1", 10.0, std::nan(""))}}),
                         [](const testing::TestParamInfo<UnusablePointsCase>& info) {
                             // Names each instantiated test after its row's name field.
                             return std::string(info.param.name);
                         });

// A damaged file's negative sample step maps the last peak's back to a negative index.
TEST(Averages, NegativeSampleStepIsReportedNotRead) {
    // This calls SetInputs and Run directly, without the reset to 7 that Calculate performs.
    Pass run({}, {});
    run.calibration.SetInputs(1.0, 0.0, CalibrationType::Monodisperse, Dependence::Linear, 0,
                              {MakeAssay(10.0, -0.5, {0, 1, 2, 1, 0}, LineStandards(), {RangePeak(10.0, 12.0)})}, {});
    // With a step of -0.5 min the back at 12 min maps to index (12 - 10) / -0.5 = -4, and the
    // assay is reported as SlicesOutside instead of being read.
    EXPECT_EQ(run.calibration.Run().assays, Outcomes{AssayOutcome::SlicesOutside});
    ExpectSame(AveragesOf(run.calibration), {0, 0, 0, 0, 0, 0});
}

TEST(Averages, FirstAssayFailsSecondAssayResultsRemain) {
    // The broken assay's back at 14 min maps to index 8, past its last sample, index 4. Its table
    // still carries the line's standards, while the good assay has none of its own.
    const Assay broken = MakeAssay(10.0, 0.5, {0, 1, 2, 1, 0}, LineStandards(), {RangePeak(10.0, 14.0)});
    const Assay good = MakeAssay(10.0, 0.5, {0, 0, 1, 3, 1, 0}, {}, {RangePeak(10.0, 12.5)});
    Pass both({}, {});
    both.Calculate({broken, good});
    Pass alone({}, {});
    // The same good assay run alone, with the standards in its own table; its range ends on sample
    // 5, its last.
    alone.Calculate({MakeAssay(10.0, 0.5, {0, 0, 1, 3, 1, 0}, LineStandards(), {RangePeak(10.0, 12.5)})});
    EXPECT_EQ(both.status.assays, (Outcomes{AssayOutcome::SlicesOutside, AssayOutcome::Calculated}));
    // The first assay's failure leaves the second assay's averages unchanged, and its standards
    // still give the line used to calculate them.
    ExpectSame(AveragesOf(both.calibration), AveragesOf(alone.calibration));
}

}  // namespace
