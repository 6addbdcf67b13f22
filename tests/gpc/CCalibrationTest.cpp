// Calibration run: point forming, the degree rule, the coefficients, the conversion to molar mass and
// the sampled curve.
#include "gpc/CCalibration.h"

#include "AssayBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// lg M = 6 - 0.3 T + 0.02 T^2 - 0.001 T^3, a cubic calibration over 5 to 10 min.
double CubicY(double t) { return 6.0 - 0.3 * t + 0.02 * t * t - 0.001 * t * t * t; }

// Two included assays with three standards each on the cubic, at 5 to 10 min.
std::vector<Assay> CubicAssays() {
    // The first assay gets times 5, 6, 7 and the second 8, 9, 10, with names S0 to S5 in that
    // order. This order is the order of calPoints, which the index-based used flags in the degree
    // cases address. For example, a = 1 and p = 2 give t = 10 and the name S5.
    std::vector<Assay> assays;
    for (int a = 0; a < 2; ++a) {
        std::vector<TableItem> table;
        for (int p = 0; p < 3; ++p) {
            const double t = 5.0 + a * 3 + p;
            // Each molar mass is 10 to the cubic at its time, so the log10 of fitMolarMass gives
            // CubicY(t) back up to rounding, and a cubic fit through all six points is exact.
            table.push_back(Standard("S" + std::to_string(a * 3 + p), t, std::pow(10.0, CubicY(t))));
        }
        // The chromatogram is only two zero samples 0.5 min apart; only the table of standards
        // feeds point forming.
        assays.push_back(MakeAssay(0.0, 0.5, {0.0f, 0.0f}, table));
    }
    return assays;
}

// The polynomial is evaluated with plain products. The exactness checks compare it to log10 of
// fitMolarMass within 1e-6, so the correctly rounded cube that MolarMassAt uses is not needed
// here.
double FittedY(const CCalibration& calibration, double t) {
    const CalibrationResults& c = calibration.results;
    return c.k3 * t * t * t + c.k2 * t * t + c.k1 * t + c.k0;
}

struct TwoPointCase {
    const char* name;
    CalibrationType type;
    double K;
    double Alpha;
    double k0;
    double k1;
};

class CalibrationTwoPoints : public testing::TestWithParam<TwoPointCase> {};

// Molar masses 1000 at 10 min and 100 at 12 min, linear: every row gives M(11) = 10^2.5.
TEST_P(CalibrationTwoPoints, FitsLineAndConvertsBack) {
    const TwoPointCase& c = GetParam();
    CCalibration calibration;
    calibration.SetInputs(c.K, c.Alpha, c.type, Dependence::Linear, 0, {MakeAssay(0.0, 0.5, {0.0f}, LineStandards())},
                          {});
    calibration.Run();
    EXPECT_NEAR(calibration.results.k0, c.k0, 1e-12);
    EXPECT_NEAR(calibration.results.k1, c.k1, 1e-12);
    EXPECT_EQ(calibration.results.k2, 0.0);
    EXPECT_EQ(calibration.results.k3, 0.0);
    // Every row converts back to 10^2.5 at 11 min, so the conversion undoes the same K and Alpha
    // that built the universal ordinate. For the conventional line, 8 - 5.5 = 2.5.
    EXPECT_NEAR(calibration.MolarMassAt(11.0, 0), 316.227766, 1e-6);
    EXPECT_EQ(calibration.pointX, (std::vector<double>{10.0, 12.0}));
    ASSERT_EQ(calibration.pointY.size(), 2u);
    // pointY lies in the fitted space and not in lg M. For UniversalCancelsOwnConstants, the first
    // point is 16 - 10 = 6.
    EXPECT_NEAR(calibration.pointY[0], c.k0 + 10.0 * c.k1, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalibrationTwoPoints,
    testing::Values(
        TwoPointCase{"MonodisperseConventional", CalibrationType::Monodisperse, 1.0, 0.0, 8.0, -0.5},
        // The sample's Mark-Houwink constants must not bend a conventional calibration.
        TwoPointCase{"MonodisperseIgnoresMarkHouwink", CalibrationType::Monodisperse, 1.0, 1.0, 8.0, -0.5},
        TwoPointCase{"MonodisperseIgnoresOtherConstants", CalibrationType::Monodisperse, 2.5, 0.7, 8.0, -0.5},
        TwoPointCase{"UniversalCancelsOwnConstants", CalibrationType::Universal, 1.0, 1.0, 16.0, -1.0},
        TwoPointCase{"UniversalWithK2Alpha05", CalibrationType::Universal, 2.0, 0.5, 12.0 + std::log10(2.0), -0.75}),
    [](const testing::TestParamInfo<TwoPointCase>& info) { return std::string(info.param.name); });

struct DegreeCase {
    const char* name;
    Dependence formula;
    std::vector<int32_t> flags;
    int expectedDegree;  // -1: the zero polynomial
    bool exact;  // the fit passes through every used point (cubic data, or no more points than unknowns)
};

class CalibrationDegree : public testing::TestWithParam<DegreeCase> {};

TEST_P(CalibrationDegree, FollowsDependenceAndUsedPoints) {
    const DegreeCase& c = GetParam();
    CCalibration calibration;
    // Flags are matched to calPoints by index, with 0 meaning unused. In ShortFlagsMeanUsed the
    // four zeros drop S0 to S3, and S4 and S5, past the flags' end, stay used. That leaves two
    // points and a line.
    calibration.SetInputs(1.0, 0.0, CalibrationType::Monodisperse, c.formula, 0, CubicAssays(), c.flags);
    const CalculationStatus status = calibration.Run();

    ASSERT_EQ(calibration.calPoints.size(), 6u);
    // The rows show the degree taken as the smaller of the dependence's degree and the used points
    // minus one. Three used points under Cubic give 2; one point or none gives -1.
    EXPECT_EQ(calibration.fittedDegree, c.expectedDegree);
    // Through fewer than two points no calibration holds: it is refused, not fitted as a constant.
    EXPECT_EQ(status.calibration.message.id == MessageId::TooFewPoints, c.expectedDegree < 1);
    // Coefficients above the fitted degree must be exactly zero. Those up to it must be nonzero,
    // which the cubic data with all four terms nonzero gives.
    const double k[] = {calibration.results.k0, calibration.results.k1, calibration.results.k2, calibration.results.k3};
    for (int d = 0; d < 4; ++d) {
        if (d > c.expectedDegree)
            EXPECT_EQ(k[d], 0.0) << "k" << d;
        else
            EXPECT_NE(k[d], 0.0) << "k" << d;
    }
    size_t used = 0;
    for (const CalibrationPoint& p : calibration.calPoints) {
        // Only used points must lie on the fit. NoneLeftZero passes as exact because no point
        // reaches this check.
        if (p.used == 0) continue;
        ++used;
        if (c.exact) {
            EXPECT_NEAR(FittedY(calibration, p.time), std::log10(p.fitMolarMass), 1e-6) << p.name;
        }
    }
    // pointX lists only used points, and a refused fit plots none.
    EXPECT_EQ(calibration.pointX.size(), c.expectedDegree < 1 ? 0u : used);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalibrationDegree,
    testing::Values(DegreeCase{"SixPointsCubic", Dependence::Cubic, {}, 3, true},
                    DegreeCase{"ThreeLeftQuadratic", Dependence::Cubic, {1, 0, 1, 0, 1, 0}, 2, true},
                    DegreeCase{"TwoLeftLine", Dependence::Cubic, {0, 0, 1, 0, 0, 1}, 1, true},
                    DegreeCase{"OneLeftNoCalibration", Dependence::Cubic, {0, 0, 0, 1, 0, 0}, -1, false},
                    DegreeCase{"NoneLeftZero", Dependence::Cubic, {0, 0, 0, 0, 0, 0}, -1, true},
                    DegreeCase{"QuadraticDependence", Dependence::Quadratic, {}, 2, false},
                    DegreeCase{"ShortFlagsMeanUsed", Dependence::Cubic, {0, 0, 0, 0}, 1, true},
                    DegreeCase{"CubicLimitedByPoints", Dependence::Cubic, {1, 0, 1, 0, 1, 0}, 2, true}),
    [](const testing::TestParamInfo<DegreeCase>& info) { return std::string(info.param.name); });

TEST(Calibration, PointsAccumulateOverAssaysWithFlagsAndOrigin) {
    CCalibration calibration;
    std::vector<Assay> assays = CubicAssays();
    // The inserted assay is excluded and holds one standard, X. It forms no point, so six points
    // remain. The original second assay moves to position 2, which is the assayIndex that S5
    // reports.
    assays.insert(assays.begin() + 1, MakeAssay(0.0, 0.5, {0.0f}, {Standard("X", 7.0, 500.0)}));
    assays[1].included = 0;
    // The flags {1, 0} address points, not assays: S1 becomes unused, and S2 onward, past the
    // flags, stay used.
    calibration.SetInputs(1.0, 0.0, CalibrationType::Monodisperse, Dependence::Cubic, 0, assays, {1, 0});
    calibration.Run();
    ASSERT_EQ(calibration.calPoints.size(), 6u);
    const CalibrationPoint& first = calibration.calPoints[0];
    EXPECT_EQ(first.name, "S0");
    EXPECT_EQ(first.componentText, "S0 standard");
    EXPECT_EQ(first.molarMass, first.fitMolarMass);
    EXPECT_EQ(first.K, 1.0);
    EXPECT_EQ(first.Alpha, 0.0);
    EXPECT_EQ(first.assayIndex, 0);
    EXPECT_EQ(calibration.calPoints[1].used, 0);
    EXPECT_EQ(calibration.calPoints[2].used, 1);
    EXPECT_EQ(calibration.calPoints[5].assayIndex, 2);
}

TEST(Calibration, UnusedPointIsListedButNeitherPlottedNorInRange) {
    CCalibration calibration;
    std::vector<TableItem> table = LineStandards();
    // The late standard at 20 min is flagged unused, so it stays in calPoints but neither enters
    // pointX nor stretches the curve past 1.2 times the last used time, 12 min.
    table.push_back(Standard("late", 20.0, 10.0));
    calibration.SetInputs(1.0, 0.0, CalibrationType::Monodisperse, Dependence::Linear, 0,
                          {MakeAssay(0.0, 0.5, {0.0f}, table)}, {1, 1, 0});
    calibration.Run();
    EXPECT_EQ(calibration.calPoints.size(), 3u);
    EXPECT_EQ(calibration.pointX, (std::vector<double>{10.0, 12.0}));
    ASSERT_FALSE(calibration.curveX.empty());
    EXPECT_EQ(calibration.curveX.front(), 5.0);
    EXPECT_LT(calibration.curveX.back(), static_cast<float>(12.0 * 1.2));
}

// The curve starts at half the earliest used time (10 min gives 5) and stays below 1.2 times the
// latest (14.4). Twenty float steps of (14.4 - 5) / 20 = 0.47 span that range, so float rounding
// at the end leaves 20 or 21 samples.
TEST(Calibration, CurveRunsFromHalfToOnePointTwoTimesOfPoints) {
    CCalibration calibration;
    calibration.SetInputs(1.0, 0.0, CalibrationType::Monodisperse, Dependence::Linear, 0,
                          {MakeAssay(0.0, 0.5, {0.0f}, LineStandards())}, {});
    calibration.Run();
    const float end = static_cast<float>(12.0 * 1.2);
    const float step = (end - 5.0f) / 20;
    ASSERT_EQ(calibration.curveX.size(), calibration.curveY.size());
    ASSERT_GE(calibration.curveX.size(), 20u);
    ASSERT_LE(calibration.curveX.size(), 21u);
    for (size_t i = 0; i < calibration.curveX.size(); ++i) {
        const double x = calibration.curveX[i];
        EXPECT_LT(x, end);
        if (i > 0) {
            // The exact equality holds only if each curve sample is the previous one plus this
            // same float step.
            EXPECT_EQ(x, calibration.curveX[i - 1] + step);
        }
        EXPECT_NEAR(calibration.curveY[i], 8.0 - 0.5 * x, 1e-12);
    }
    EXPECT_EQ(calibration.curveX.front(), 5.0);
}

struct RefusedItemCase {
    const char* name;
    TableItem item;
};

class CalibrationRefusedItem : public testing::TestWithParam<RefusedItemCase> {};

TEST_P(CalibrationRefusedItem, FormsNoPoint) {
    CCalibration calibration;
    calibration.SetInputs(1.0, 0.0, CalibrationType::Monodisperse, Dependence::Linear, 0,
                          {MakeAssay(0.0, 0.5, {0.0f}, {GetParam().item})}, {});
    calibration.Run();
    EXPECT_TRUE(calibration.calPoints.empty());
    EXPECT_TRUE(calibration.pointX.empty());
}

// Refusal rows cover an empty name, a time that is zero, negative or NaN, and a molar mass that is
// zero, negative or NaN. Each is the assay's only item, so no point forms at all.
INSTANTIATE_TEST_SUITE_P(Cases, CalibrationRefusedItem,
                         testing::Values(RefusedItemCase{"EmptyName", Standard("", 10.0, 1000.0)},
                                         RefusedItemCase{"ZeroTime", Standard("A", 0.0, 1000.0)},
                                         RefusedItemCase{"NegativeTime", Standard("A", -1.0, 1000.0)},
                                         RefusedItemCase{"NaNTime", Standard("A", kNaN, 1000.0)},
                                         RefusedItemCase{"ZeroMolarMass", Standard("A", 10.0, 0.0)},
                                         RefusedItemCase{"NegativeMolarMass", Standard("A", 10.0, -5.0)},
                                         RefusedItemCase{"NaNMolarMass", Standard("A", 10.0, kNaN)}),
                         [](const testing::TestParamInfo<RefusedItemCase>& info) {
                             return std::string(info.param.name);
                         });

// With both standards at 10 min the slope is undefined. The run still reports coefficients,
// non-finite ones, and MolarMassAt carries them into its result.
TEST(Calibration, SharedTimeGivesNonFiniteCoefficients) {
    CCalibration calibration;
    calibration.SetInputs(1.0, 0.0, CalibrationType::Monodisperse, Dependence::Linear, 0,
                          {MakeAssay(0.0, 0.5, {0.0f}, {Standard("A", 10.0, 1000.0), Standard("A", 10.0, 900.0)})}, {});
    calibration.Run();
    EXPECT_FALSE(std::isfinite(calibration.results.k0));
    EXPECT_FALSE(std::isfinite(calibration.results.k1));
    EXPECT_FALSE(std::isfinite(calibration.MolarMassAt(11.0, 0)));
}

// Results of a first run with data, so that a second run's effect on every output shows.
CCalibration& CalibrateLine(CCalibration& calibration) {
    // The assay runs from 10 min in 0.5 min steps through five samples, with a peak over 10 to 12
    // min. The run therefore leaves averages and a curve besides the line.
    calibration.SetInputs(1.0, 0.0, CalibrationType::Monodisperse, Dependence::Linear, 0,
                          {MakeAssay(10.0, 0.5, {0, 1, 2, 1, 0}, LineStandards(), {RangePeak(10.0, 12.0)})}, {});
    calibration.Run();
    return calibration;
}

TEST(Calibration, NothingIncludedLeavesEveryResult) {
    CCalibration calibration;
    CalibrateLine(calibration);
    const double mn = calibration.results.Mn;
    const std::vector<double> curve = calibration.curveY;
    std::vector<Assay> assays = calibration.Assays;
    assays[0].included = 0;
    // Cubic is requested, yet with nothing included no point forms. The earlier Linear line, Mn,
    // curve, points and even usedFormula stay as they were.
    calibration.SetInputs(1.0, 0.0, CalibrationType::Monodisperse, Dependence::Cubic, 0, assays, {});
    calibration.Run();
    EXPECT_TRUE(calibration.calPoints.empty());
    EXPECT_EQ(calibration.results.k0, 8.0);
    EXPECT_EQ(calibration.results.Mn, mn);
    EXPECT_EQ(calibration.curveY, curve);
    EXPECT_EQ(calibration.pointX.size(), 2u);
    EXPECT_EQ(calibration.usedFormula, Dependence::Linear);
}

struct SkippedAssayCase {
    const char* name;
    int32_t channelIndex;
    bool emptySamples;
};

class CalibrationSkippedAssay : public testing::TestWithParam<SkippedAssayCase> {};

// An assay without the selected channel, or with an empty one, keeps the earlier coefficients,
// averages and plot arrays.
TEST_P(CalibrationSkippedAssay, KeepsEarlierResults) {
    const SkippedAssayCase& c = GetParam();
    CCalibration calibration;
    CalibrateLine(calibration);
    const double mn = calibration.results.Mn;
    std::vector<Assay> assays = calibration.Assays;
    if (c.emptySamples) assays[0].channels[0].samples.clear();
    // A channel index of -1 or 5 (the assay has one channel), or emptied samples, marks the assay
    // Skipped.
    calibration.SetInputs(1.0, 0.0, CalibrationType::Monodisperse, Dependence::Cubic, c.channelIndex, assays, {});
    const CalculationStatus status = calibration.Run();
    EXPECT_EQ(calibration.results.k0, 8.0);
    EXPECT_EQ(calibration.results.Mn, mn);
    EXPECT_EQ(calibration.pointX.size(), 2u);
    EXPECT_FALSE(calibration.curveX.empty());
    // Unlike the nothing-included case, usedFormula takes the new Cubic while the coefficients, Mn
    // and plot arrays keep the earlier run's values.
    EXPECT_EQ(calibration.usedFormula, Dependence::Cubic);
    EXPECT_EQ(status.assays, std::vector<AssayOutcome>{AssayOutcome::Skipped});
}

INSTANTIATE_TEST_SUITE_P(Cases, CalibrationSkippedAssay,
                         testing::Values(SkippedAssayCase{"NoChannelSelected", -1, false},
                                         SkippedAssayCase{"ChannelBeyondList", 5, false},
                                         SkippedAssayCase{"EmptySamples", 0, true}),
                         [](const testing::TestParamInfo<SkippedAssayCase>& info) {
                             return std::string(info.param.name);
                         });

// The cubic term is t^3 correctly rounded, as the averages labs hold were computed: the plain product
// t * t * t misses it for about one time in four. The reference rounds once from the exact 106-bit
// square times t in 113 bits.
TEST(Calibration, CubicTermIsTheCorrectlyRoundedCube) {
    CCalibration calibration;
    // The other coefficients start at zero, so MolarMassAt returns 10 raised to t cubed, and any
    // misrounded cube shows as a differing result.
    calibration.results.k3 = 1.0;
    int differing = 0;
    for (int i = 0; i < 2000; ++i) {
        // The 1e-9 term moves t off the millisecond grid; for example, i = 1000 gives 1.500001.
        // The times cover 0.5 to about 2.5.
        const double t = 0.5 + i * 1e-3 + i * 1e-9;
        // __float128 is a GCC and Clang extension. Its product is rounded to double once, by the
        // cast.
        const auto exact = static_cast<double>(static_cast<__float128>(t) * t * t);
        if (calibration.MolarMassAt(t, 0) != std::pow(10.0, exact)) ++differing;
    }
    EXPECT_EQ(differing, 0);
}

TEST(Calibration, NewObjectHoldsStartValues) {
    const CCalibration calibration;
    EXPECT_EQ(calibration.K, 1.0);
    // Alpha starts at 1, although every run in these tests sets it through SetInputs.
    EXPECT_EQ(calibration.Alpha, 1.0);
    const CalibrationResults& r = calibration.results;
    for (double v : {r.Mn, r.Mp, r.k0, r.k3}) EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(calibration.Assays.empty());
    EXPECT_TRUE(calibration.curveX.empty());
}

}  // namespace
