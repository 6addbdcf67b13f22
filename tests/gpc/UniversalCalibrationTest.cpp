// The universal calibration with the standards' own Mark-Houwink constants: polystyrene standards give
// a poly(methyl methacrylate) sample its own molar masses.
#include "gpc/CCalibration.h"

#include "AssayBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Polystyrene and poly(methyl methacrylate) in THF: K in dL/g.
constexpr double kPolystyreneK = 1.14e-4;
constexpr double kPolystyreneAlpha = 0.716;
constexpr double kPmmaK = 9.44e-5;
constexpr double kPmmaAlpha = 0.719;

// The column: lg(K * M^(Alpha + 1)) = 12 - 0.5 T for every polymer.
constexpr double kVolumeAt0 = 12.0;
constexpr double kVolumePerMinute = 0.5;

double TimeOfVolume(double lgVolume) { return (kVolumeAt0 - lgVolume) / kVolumePerMinute; }

// Polystyrene standards at 8 to 23 min, each with the molar mass the column puts there.
std::vector<TableItem> PolystyreneStandards() {
    std::vector<TableItem> standards;
    for (double t = 8.0; t <= 23.0; t += 3.0) {
        const double lgM = (kVolumeAt0 - kVolumePerMinute * t - std::log10(kPolystyreneK)) / (kPolystyreneAlpha + 1.0);
        standards.push_back(Standard("PS" + std::to_string(static_cast<int>(t)), t, std::pow(10.0, lgM)));
    }
    return standards;
}

// A PMMA of mean lg M 5 and deviation 0.3, and the same molecules seen as polystyrene of equal volume.
const LogNormal kPmma{5.0, 0.3};
const double kPmmaLgVolume = std::log10(kPmmaK) + (kPmmaAlpha + 1.0) * kPmma.meanLgM;
const LogNormal kPolystyreneEquivalent{(kPmmaLgVolume - std::log10(kPolystyreneK)) / (kPolystyreneAlpha + 1.0),
                                       kPmma.deviationLgM*(kPmmaAlpha + 1.0) / (kPolystyreneAlpha + 1.0)};

Assay PmmaRun(std::vector<TableItem> standards = PolystyreneStandards()) {
    return NormalPeakAssay(kPmma, TimeOfVolume(kPmmaLgVolume), kVolumePerMinute / (kPmmaAlpha + 1.0),
                           std::move(standards));
}

// A polystyrene of mean lg M 4.5 and deviation 0.25, run on the same column.
const LogNormal kPolystyreneSample{4.5, 0.25};
Assay PolystyreneRun(std::vector<TableItem> standards = {}) {
    const double lgVolume = std::log10(kPolystyreneK) + (kPolystyreneAlpha + 1.0) * kPolystyreneSample.meanLgM;
    return NormalPeakAssay(kPolystyreneSample, TimeOfVolume(lgVolume), kVolumePerMinute / (kPolystyreneAlpha + 1.0),
                           std::move(standards));
}

constexpr MarkHouwink kPolystyreneConstants{kPolystyreneK, kPolystyreneAlpha};
constexpr MarkHouwink kPmmaConstants{kPmmaK, kPmmaAlpha};

struct UniversalCase {
    const char* name;
    CalibrationStandards standards;
    Dependence formula;
    LogNormal expected;
    double pointK;  // what the points carry
    double pointAlpha;
};

std::ostream& operator<<(std::ostream& out, const UniversalCase& c) { return out << c.name; }

class UniversalCalibration : public testing::TestWithParam<UniversalCase> {};

TEST_P(UniversalCalibration, GivesTheSampleItsMolarMasses) {
    const UniversalCase& c = GetParam();
    CCalibration calibration;
    calibration.SetInputs(kPmmaK, kPmmaAlpha, CalibrationType::Universal, c.formula, 0, {PmmaRun()}, {}, c.standards);
    calibration.Run();
    ASSERT_EQ(calibration.assayResults.size(), 1u);
    const MolarMassAverages& a = calibration.assayResults[0].averages;
    EXPECT_NEAR(a.Mn, c.expected.Mn(), 0.005 * c.expected.Mn());
    EXPECT_NEAR(a.Mw, c.expected.Mw(), 0.005 * c.expected.Mw());
    ASSERT_EQ(calibration.calPoints.size(), 6u);
    for (const CalibrationPoint& point : calibration.calPoints) {
        EXPECT_EQ(point.K, c.pointK);
        EXPECT_EQ(point.Alpha, c.pointAlpha);
        ASSERT_TRUE(point.deviation);
        EXPECT_NEAR(*point.deviation, 0.0, 1e-6) << "every standard lies on the calibration";
    }
}

const CalibrationStandards kPolystyrene{kPolystyreneK, kPolystyreneAlpha, std::nullopt, std::nullopt, std::nullopt};

INSTANTIATE_TEST_SUITE_P(Cases, UniversalCalibration,
                         testing::Values(UniversalCase{"LinearWithStandardsConstants", kPolystyrene, Dependence::Linear,
                                                       kPmma, kPolystyreneK, kPolystyreneAlpha},
                                         UniversalCase{"CubicWithStandardsConstants", kPolystyrene, Dependence::Cubic,
                                                       kPmma, kPolystyreneK, kPolystyreneAlpha},
                                         // Without them the standards take the sample's constants, which cancel.
                                         UniversalCase{"WithoutStandardsConstantsPolystyreneEquivalent",
                                                       {},
                                                       Dependence::Linear,
                                                       kPolystyreneEquivalent,
                                                       kPmmaK,
                                                       kPmmaAlpha}),
                         [](const testing::TestParamInfo<UniversalCase>& info) {
                             return std::string(info.param.name);
                         });

// The standards' constants belong to the universal calibration alone.
TEST(UniversalCalibration, ConventionalCalibrationIgnoresStandardsConstants) {
    CCalibration calibration;
    calibration.SetInputs(kPmmaK, kPmmaAlpha, CalibrationType::Monodisperse, Dependence::Linear, 0, {PmmaRun()}, {},
                          kPolystyrene);
    calibration.Run();
    ASSERT_EQ(calibration.assayResults.size(), 1u);
    const MolarMassAverages& a = calibration.assayResults[0].averages;
    EXPECT_NEAR(a.Mw, kPolystyreneEquivalent.Mw(), 0.005 * kPolystyreneEquivalent.Mw());
}

struct OwnConstantsCase {
    const char* name;
    CalibrationStandards standards;
    bool standardsWithPolystyrene;  // the standards' peaks are in the polystyrene run, else in the PMMA run
};

std::ostream& operator<<(std::ostream& out, const OwnConstantsCase& c) { return out << c.name; }

class OwnConstants : public testing::TestWithParam<OwnConstantsCase> {};

// Two samples of different polymers in one calculation: each is placed with its own constants, none with
// the constants every sample without its own would take (1 and 1 here, which would be far off).
TEST_P(OwnConstants, EachSampleIsPlacedWithItsOwn) {
    const OwnConstantsCase& c = GetParam();
    const std::vector<TableItem> standards = PolystyreneStandards();
    const std::vector<Assay> assays{PolystyreneRun(c.standardsWithPolystyrene ? standards : std::vector<TableItem>{}),
                                    PmmaRun(c.standardsWithPolystyrene ? std::vector<TableItem>{} : standards)};
    CCalibration calibration;
    calibration.SetInputs(1.0, 1.0, CalibrationType::Universal, Dependence::Linear, 0, assays, {}, c.standards,
                          {kPolystyreneConstants, kPmmaConstants});
    calibration.Run();
    ASSERT_EQ(calibration.assayResults.size(), 2u);
    const LogNormal expected[] = {kPolystyreneSample, kPmma};
    for (size_t i = 0; i < 2; ++i) {
        const MolarMassAverages& a = calibration.assayResults[i].averages;
        EXPECT_NEAR(a.Mn, expected[i].Mn(), 0.005 * expected[i].Mn()) << "sample " << i;
        EXPECT_NEAR(a.Mw, expected[i].Mw(), 0.005 * expected[i].Mw()) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnConstants,
    testing::Values(OwnConstantsCase{"StandardsConstantsGiven", kPolystyrene, false},
                    // Left out, the standards' constants are those of the run that holds their peaks.
                    OwnConstantsCase{"StandardsTakeTheirRunsOwn", {}, true}),
    [](const testing::TestParamInfo<OwnConstantsCase>& info) { return std::string(info.param.name); });

}  // namespace
