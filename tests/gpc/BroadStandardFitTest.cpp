// Broad-standard calibration (type 1): the line whose Mn and Mw of the standard's own slices are the
// known ones, every included assay's averages from it, and the refusals.
#include "gpc/BroadStandardFit.h"
#include "gpc/CCalibration.h"

#include "AssayBuilder.h"
#include "DemoLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

SliceWindow FittedWindow(const std::vector<float>& samples, int32_t first, int32_t end) {
    SliceWindow window;
    window.first = first;
    window.end = end;
    EXPECT_TRUE(window.FitBaseline(samples));
    return window;
}

Channel ChannelOf(double value1, double value2, std::vector<float> samples) {
    return MakeAssay(value1, value2, std::move(samples)).channels[0];
}

// Slices at 9, 10 and 11 min with heights 0, 1, 1. With M = a at 10 min and a*q at 11 min,
// Mw = a (1 + q) / 2 and Mn = 2 a q / (1 + q), so Mw/Mn = (1 + q)^2 / (4 q): 1.125 for q = 1/2. Mw = 750
// gives a = 1000, so lg M = 3 - lg 2 * (T - 10).
TEST(BroadStandardFit, TwoEqualSlicesGiveTheWorkedLine) {
    const Channel channel = ChannelOf(9.0, 1.0, {0, 1, 1, 0});
    const BroadStandardFit fit = FitBroadStandard(channel, FittedWindow(channel.samples, 0, 3), 2000.0 / 3, 750.0);
    ASSERT_TRUE(fit.status);
    EXPECT_NEAR(fit.line.k1, -std::log10(2.0), 1e-12);
    EXPECT_NEAR(fit.line.k0, 3.0 + 10.0 * std::log10(2.0), 1e-11);
}

struct EndsCase {
    const char* name;
    std::vector<float> samples;
    double value2;
    double mn;
    double mw;
};

std::ostream& operator<<(std::ostream& out, const EndsCase& c) { return out << c.name; }

class BroadStandardEnds : public testing::TestWithParam<EndsCase> {};

// Mn and Mw (g/mol) of the window's slices under a line, summed afresh.
MolarMassAverages AveragesUnder(const BroadStandardLine& line, const Channel& channel, const SliceWindow& window) {
    double heights = 0.0, byMass = 0.0, overMass = 0.0;
    for (int32_t i = window.first; i < window.end; ++i) {
        const double h = window.HeightAt(channel.samples, i);
        const double m = std::pow(10.0, line.k0 + line.k1 * (i * channel.value2 + channel.value1));
        heights += h;
        byMass += h * m;
        overMass += h / m;
    }
    MolarMassAverages averages;
    averages.Mn = heights / overMass;
    averages.Mw = byMass / heights;
    return averages;
}

// Hostile chromatograms: the search ends with a falling line that carries the known averages, or refuses.
TEST_P(BroadStandardEnds, WithAFallingLineOrARefusal) {
    const EndsCase& c = GetParam();
    const Channel channel = ChannelOf(0.0, c.value2, c.samples);
    const SliceWindow window = FittedWindow(channel.samples, 0, static_cast<int32_t>(c.samples.size()) - 1);
    const BroadStandardFit fit = FitBroadStandard(channel, window, c.mn, c.mw);
    if (!fit.status) {
        EXPECT_EQ(fit.status.message.id, MessageId::BroadStandardRatioUnreachable);
        return;
    }
    EXPECT_LT(fit.line.k1, 0.0);
    const MolarMassAverages carried = AveragesUnder(fit.line, channel, window);
    EXPECT_NEAR(carried.Mn, c.mn, 1e-6 * c.mn);
    EXPECT_NEAR(carried.Mw, c.mw, 1e-6 * c.mw);
}

INSTANTIATE_TEST_SUITE_P(Cases, BroadStandardEnds,
                         testing::Values(EndsCase{"NaNSample", {0, std::nanf(""), 1, 0}, 0.1, 1000.0, 1500.0},
                                         EndsCase{"InfiniteSample", {0, INFINITY, 1, 0}, 0.1, 1000.0, 1500.0},
                                         EndsCase{"BelowTheBaseline", {0, 2, -1, 0}, 0.1, 1000.0, 1500.0},
                                         EndsCase{"HugeStep", {0, 1, 2, 0}, 1e300, 1000.0, 1500.0},
                                         EndsCase{"NegativeStep", {0, 1, 2, 0}, -0.1, 1000.0, 1500.0},
                                         EndsCase{"OneSlice", {0, 1}, 0.1, 1000.0, 1500.0},
                                         EndsCase{"RatioJustAboveOne", {0, 1, 2, 0}, 0.1, 1000.0, 1000.0 + 1e-9},
                                         EndsCase{"HugeRatio", {0, 1, 2, 0}, 0.1, 1.0, 1e300},
                                         // Heights below the baseline bend the dispersity so that the
                                         // bisection's bracket closes on no root: the last slope is off.
                                         EndsCase{"BracketClosingOnNoRoot",
                                                  {0, -0.781062722f, -0.843867779f, 0.778616428f, -6.49690628e-06f, 0},
                                                  0.1,
                                                  1000.0,
                                                  2858.9181785865103}),
                         [](const testing::TestParamInfo<EndsCase>& info) { return std::string(info.param.name); });

// The line lg M = 10.5 - 0.4 T; a broad polystyrene of mean lg M 5 (deviation 0.3) as the standard and
// a sample of mean lg M 4.2 (deviation 0.2) after it.
constexpr double kK0 = 10.5;
constexpr double kK1 = -0.4;
const LogNormal kBroadStandard{5.0, 0.3};
const LogNormal kSample{4.2, 0.2};

// The broad standard's [assay].id in these tests: RunOf numbers the standard 1 and the sample 2.
constexpr int32_t kStandardId = 1;

Assay RunOf(const LogNormal& polymer, bool isCalibration, std::vector<TableItem> table = {}) {
    Assay assay = NormalPeakAssay(polymer, (kK0 - polymer.meanLgM) / -kK1, -kK1, std::move(table));
    assay.isCalibration = isCalibration;
    const bool standard = &polymer == &kBroadStandard;
    assay.id = standard ? kStandardId : 2;
    assay.sample = standard ? "standard" : "sample";
    return assay;
}

CalibrationStandards KnownAverages(std::optional<double> mn, std::optional<double> mw,
                                   std::optional<int32_t> standard = kStandardId) {
    return {std::nullopt, std::nullopt, mn, mw, standard};
}

TEST(BroadStandardCalibration, ReturnsTheLineAndTheSamplesAverages) {
    CCalibration calibration;
    std::vector<Assay> assays = {RunOf(kSample, false), RunOf(kBroadStandard, true), RunOf(kSample, false)};
    assays[2].id = 3;
    calibration.SetInputs(1.0, 0.0, CalibrationType::Polydisperse, Dependence::Cubic, 0, assays, {},
                          KnownAverages(kBroadStandard.Mn(), kBroadStandard.Mw()));
    const CalculationStatus status = calibration.Run();
    ASSERT_TRUE(status.calibration) << status.calibration.Description();
    const CalibrationResults& r = calibration.results;
    EXPECT_NEAR(r.k0, kK0, 1e-4 * kK0);
    EXPECT_NEAR(r.k1, kK1, 1e-4 * -kK1);
    EXPECT_EQ(r.k2, 0.0);
    EXPECT_EQ(r.k3, 0.0);
    EXPECT_TRUE(calibration.calPoints.empty());
    EXPECT_TRUE(calibration.pointX.empty());
    EXPECT_EQ(status.assays, std::vector<AssayOutcome>(3, AssayOutcome::Calculated));

    ASSERT_EQ(calibration.assayResults.size(), 3u);
    const MolarMassAverages& standard = calibration.assayResults[1].averages;
    EXPECT_NEAR(standard.Mn, kBroadStandard.Mn(), 1e-6 * kBroadStandard.Mn()) << "the standard's own averages";
    EXPECT_NEAR(standard.Mw, kBroadStandard.Mw(), 1e-6 * kBroadStandard.Mw());
    for (size_t sample : {0u, 2u}) {
        const MolarMassAverages& a = calibration.assayResults[sample].averages;
        EXPECT_NEAR(a.Mn, kSample.Mn(), 0.005 * kSample.Mn()) << sample;
        EXPECT_NEAR(a.Mw, kSample.Mw(), 0.005 * kSample.Mw()) << sample;
    }
    EXPECT_EQ(r.Mn, calibration.assayResults[2].averages.Mn);

    // The line is drawn over the standard's slices, six deviations (0.75 min) around 13.75 min.
    ASSERT_FALSE(calibration.curveX.empty());
    EXPECT_NEAR(calibration.curveX.front(), 13.75 - 4.5, 0.02);
    EXPECT_NEAR(calibration.curveX.back(), 13.75 + 4.5, 0.5);
    EXPECT_NEAR(calibration.curveY.front(), kK0 + kK1 * calibration.curveX.front(), 1e-3);
    EXPECT_EQ(calibration.fitQuality.degree, 1);
}

// The line holds over the standard's slices, 9 to 11 min (its window ends at 12 min, where it has no
// slice): a sample's area at 12 min lies outside it, at 11 min inside.
TEST(BroadStandardCalibration, AreaBeyondTheStandardsLastSliceIsOutside) {
    Assay standard = MakeAssay(9.0, 1.0, {0, 1, 1, 0}, {}, {RangePeak(9.0, 12.0)});
    standard.isCalibration = true;
    const Assay sample = MakeAssay(9.0, 1.0, {0, 0, 1, 1, 0, 0}, {}, {RangePeak(9.0, 14.0)});
    CCalibration calibration;
    calibration.SetInputs(1.0, 0.0, CalibrationType::Polydisperse, Dependence::Linear, 0, {standard, sample}, {},
                          KnownAverages(2000.0 / 3, 750.0, standard.id));
    ASSERT_TRUE(calibration.Run().calibration);
    ASSERT_EQ(calibration.assayResults.size(), 2u);
    EXPECT_EQ(calibration.assayResults[0].outsideRange, 0.0);
    EXPECT_DOUBLE_EQ(calibration.assayResults[1].outsideRange, 50.0);
    ASSERT_FALSE(calibration.curveX.empty());
    EXPECT_FLOAT_EQ(calibration.curveX.front(), 9.0f);
    EXPECT_GT(calibration.curveX.back(), 10.5);  // the curve's last sample, one step short of 11 min
    EXPECT_LE(calibration.curveX.back(), 11.0);
}

// A dip below the baseline near the first slice weighs 10^15 times its height under the steepest slopes
// and bends the dispersity there; the search must still find the slope the chromatogram's body gives.
TEST(BroadStandardCalibration, DipAtTheEdgeDoesNotMisleadTheSearch) {
    Assay standard = RunOf(kBroadStandard, true);
    std::vector<float> samples = standard.channels[0].samples;
    samples[101] = -1.0f;
    standard.channels[0].samples = samples;
    CCalibration calibration;
    calibration.SetInputs(1.0, 0.0, CalibrationType::Polydisperse, Dependence::Linear, 0, {standard}, {},
                          KnownAverages(kBroadStandard.Mn(), kBroadStandard.Mw()));
    ASSERT_TRUE(calibration.Run().calibration);
    EXPECT_NEAR(calibration.results.k1, kK1, 1e-3 * -kK1);
}

struct RefusalCase {
    const char* name;
    std::vector<Assay> assays;
    CalibrationStandards standards;
    MessageId message;
    std::string argument;
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

class BroadStandardRefusal : public testing::TestWithParam<RefusalCase> {};

// A refusal leaves nothing that could pass for a result, whatever an earlier run left.
TEST_P(BroadStandardRefusal, SaysWhyAndCalculatesNothing) {
    const RefusalCase& c = GetParam();
    CCalibration calibration;
    calibration.SetInputs(1.0, 0.0, CalibrationType::Polydisperse, Dependence::Linear, 0,
                          {RunOf(kBroadStandard, true), RunOf(kSample, false)}, {},
                          KnownAverages(kBroadStandard.Mn(), kBroadStandard.Mw()));
    calibration.Run();
    ASSERT_FALSE(calibration.curveX.empty());

    calibration.SetInputs(1.0, 0.0, CalibrationType::Polydisperse, Dependence::Linear, 0, c.assays, {}, c.standards);
    const CalculationStatus status = calibration.Run();
    ASSERT_FALSE(status.calibration);
    EXPECT_EQ(status.calibration.message.id, c.message);
    EXPECT_EQ(status.calibration.message.argument, c.argument);
    EXPECT_EQ(std::count(status.assays.begin(), status.assays.end(), AssayOutcome::Calculated), 0);
    const CalibrationResults& r = calibration.results;
    for (double value : {r.Mn, r.Mw, r.MwMn, r.Mz, r.Mz1, r.Mp, r.k0, r.k1, r.k2, r.k3}) EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(calibration.assayResults.empty());
    EXPECT_TRUE(calibration.curveX.empty());
    EXPECT_EQ(calibration.fitQuality.degree, -1);
}

Assay WithoutPeaks(Assay assay) {
    assay.peaks.clear();
    return assay;
}

Assay NotIncluded(Assay assay) {
    assay.included = 0;
    return assay;
}

Assay Renumbered(Assay assay, int32_t id) {
    assay.id = id;
    return assay;
}

const std::vector<Assay> kStandardAndSample = {RunOf(kBroadStandard, true), RunOf(kSample, false)};
const double kMn = kBroadStandard.Mn();
const double kMw = kBroadStandard.Mw();

INSTANTIATE_TEST_SUITE_P(
    Cases, BroadStandardRefusal,
    testing::Values(RefusalCase{"DispersityOne", kStandardAndSample, KnownAverages(kMw, kMw),
                                MessageId::BroadStandardRatioUnreachable, "1"},
                    RefusalCase{"DispersityBelowOne", kStandardAndSample, KnownAverages(kMw, kMn),
                                MessageId::BroadStandardRatioUnreachable, "0.620537"},
                    // Beyond 30 decades of M over the standard's 9 minutes.
                    RefusalCase{"DispersityBeyondTheSteepestSlope", kStandardAndSample, KnownAverages(1.0, 1e20),
                                MessageId::BroadStandardRatioUnreachable, "1e+20"},
                    RefusalCase{"NoCalibrationRun",
                                {RunOf(kBroadStandard, false), RunOf(kSample, false)},
                                KnownAverages(kMn, kMw),
                                MessageId::BroadStandardNotCalibration,
                                "standard"},
                    // Another calibration run that could give a line is not taken in its stead.
                    RefusalCase{"StandardWithoutPeaks",
                                {WithoutPeaks(RunOf(kBroadStandard, true)), Renumbered(RunOf(kBroadStandard, true), 3)},
                                KnownAverages(kMn, kMw),
                                MessageId::BroadStandardMissing,
                                ""},
                    RefusalCase{"NoneChosen", kStandardAndSample, KnownAverages(kMn, kMw, std::nullopt),
                                MessageId::BroadStandardNotChosen, ""},
                    RefusalCase{"ChosenRunNotListed", kStandardAndSample, KnownAverages(kMn, kMw, 9),
                                MessageId::BroadStandardNotChosen, ""},
                    RefusalCase{"ChosenRunNotIncluded",
                                {NotIncluded(RunOf(kBroadStandard, true)), RunOf(kSample, false)},
                                KnownAverages(kMn, kMw),
                                MessageId::BroadStandardNotIncluded,
                                "standard"},
                    RefusalCase{"ChosenRunNamesTwoPeaks",
                                {RunOf(kBroadStandard, true, LineStandards()), RunOf(kSample, false)},
                                KnownAverages(kMn, kMw),
                                MessageId::BroadStandardSeveralPeaks,
                                "standard"},
                    RefusalCase{"MnMissing", kStandardAndSample, KnownAverages(std::nullopt, kMw),
                                MessageId::BroadStandardAveragesMissing, ""},
                    RefusalCase{"MwMissing", kStandardAndSample, KnownAverages(kMn, std::nullopt),
                                MessageId::BroadStandardAveragesMissing, ""},
                    RefusalCase{"NegativeMn", kStandardAndSample, KnownAverages(-kMn, kMw),
                                MessageId::BroadStandardAveragesMissing, ""},
                    RefusalCase{"NaNMw", kStandardAndSample, KnownAverages(kMn, kNaN),
                                MessageId::BroadStandardAveragesMissing, ""}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The demo laboratory's runs without their noise and drift, sampled as its files are (every 0.005 min
// over 30 min): its first narrow mixture, the broad polystyrene of batch 17 and the certified broad
// standard, in the order a user ticks them.
constexpr double kDemoStep = 0.005;
constexpr int kDemoSamples = 6000;
const DemoPolymer kDemoSample{"Полистирол широкий, партия 17", "GPC-THF-1", 120000.0, 1.8};
const DemoPolymer kDemoStandard{"Полистирол широкий стандарт", "GPC-THF-1", 250000.0, 2.1};

Assay DemoRun(int32_t id, const std::string& sample, bool isCalibration, const std::function<double(double)>& signal,
              std::vector<TableItem> table, std::vector<Peak> peaks) {
    std::vector<float> samples(kDemoSamples);
    for (int i = 0; i < kDemoSamples; ++i) samples[i] = static_cast<float>(signal(i * kDemoStep));
    Assay assay = MakeAssay(0.0, kDemoStep, std::move(samples), std::move(table), std::move(peaks));
    assay.id = id;
    assay.sample = sample;
    assay.isCalibration = isCalibration;
    return assay;
}

// A broad polymer: one unnamed item at its apex, its peak over four deviations of ln M each side.
Assay DemoPolymerRun(int32_t id, const DemoPolymer& polymer, bool isCalibration) {
    const double front = DemoLab::PolymerFront(polymer);
    const double back = DemoLab::PolymerBack(polymer);
    TableItem apex;
    apex.time = (front + back) / 2;
    return DemoRun(id, polymer.sample, isCalibration,
                   [&polymer](double t) { return DemoLab::PolymerSignal(polymer, t); }, {apex},
                   {RangePeak(front, back)});
}

// PS-1, PS-3, PS-5, PS-7 and PS-9: a named item and a peak for each.
Assay DemoMixtureRun() {
    std::vector<double> times;
    std::vector<TableItem> table;
    std::vector<Peak> peaks;
    for (const size_t index : {0u, 2u, 4u, 6u, 8u}) {
        const DemoStandard& standard = DemoLab::Standards()[index];
        const double t = DemoLab::RetentionTime(std::log10(standard.molarMass));
        times.push_back(t);
        table.push_back(Standard(standard.key, t, standard.molarMass));
        peaks.push_back(RangePeak(t - 0.2, t + 0.2));
    }
    const auto signal = [times](double t) {
        double sum = 0.0;
        for (const double centre : times) sum += std::exp(-0.5 * std::pow((t - centre) / 0.05, 2));
        return sum;
    };
    return DemoRun(1, "Калибровка ПС, смесь A", true, signal, table, peaks);
}

struct ChoiceCase {
    const char* name;
    std::optional<int32_t> chosen;
    std::optional<MessageId> refusal;  // none: the line is fitted
    std::string argument;
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.name; }

class BroadStandardChoice : public testing::TestWithParam<ChoiceCase> {};

// The narrow mixture is ticked first; only the run chosen gives the line, and batch 17 then gets averages
// near its true ones (Mn 66 667, Mw 120 000) although a line only approaches the column's curve.
TEST_P(BroadStandardChoice, OnlyTheChosenRunGivesTheLine) {
    const ChoiceCase& c = GetParam();
    const std::vector<Assay> assays = {DemoMixtureRun(), DemoPolymerRun(3, kDemoSample, false),
                                       DemoPolymerRun(6, kDemoStandard, true)};
    CCalibration calibration;
    calibration.SetInputs(1.0, 0.0, CalibrationType::Polydisperse, Dependence::Linear, 0, assays, {},
                          KnownAverages(kDemoStandard.Mn(), kDemoStandard.mw, c.chosen));
    const CalculationStatus status = calibration.Run();
    if (c.refusal) {
        ASSERT_FALSE(status.calibration);
        EXPECT_EQ(status.calibration.message.id, *c.refusal);
        EXPECT_EQ(status.calibration.message.argument, c.argument);
        EXPECT_TRUE(calibration.assayResults.empty());
        EXPECT_TRUE(calibration.curveX.empty());
        return;
    }
    ASSERT_TRUE(status.calibration) << status.calibration.Description();
    const auto averagesOf = [&calibration](int32_t assayIndex) {
        for (const AssayResults& results : calibration.assayResults)
            if (results.assayIndex == assayIndex) return results.averages;
        ADD_FAILURE() << "assay " << assayIndex << " not calculated";
        return MolarMassAverages{};
    };
    const MolarMassAverages standard = averagesOf(2);
    EXPECT_NEAR(standard.Mn, kDemoStandard.Mn(), 1e-3 * kDemoStandard.Mn()) << "the standard's own averages";
    EXPECT_NEAR(standard.Mw, kDemoStandard.mw, 1e-3 * kDemoStandard.mw);
    const MolarMassAverages sample = averagesOf(1);
    EXPECT_NEAR(sample.Mn, kDemoSample.Mn(), 0.03 * kDemoSample.Mn());
    EXPECT_NEAR(sample.Mw, kDemoSample.mw, 0.03 * kDemoSample.mw);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BroadStandardChoice,
    testing::Values(ChoiceCase{"StandardChosenAfterTheMixture", 6, std::nullopt, ""},
                    ChoiceCase{"MixtureChosen", 1, MessageId::BroadStandardSeveralPeaks, "Калибровка ПС, смесь A"},
                    ChoiceCase{"SampleChosen", 3, MessageId::BroadStandardNotCalibration, kDemoSample.sample},
                    ChoiceCase{"NoneChosen", std::nullopt, MessageId::BroadStandardNotChosen, ""}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
