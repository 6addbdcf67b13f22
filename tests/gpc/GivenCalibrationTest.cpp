// A calibration made before: a run that takes it gives a sample exactly what the run that fitted it gave,
// with no standards' run included, and its numbers are refused when they contradict each other.
#include "gpc/CCalibration.h"
#include "gpc/GivenCalibration.h"

#include "AssayBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Seven standards on lg M = 9 - 0.6 T + 0.012 T^2 at 6 to 12 minutes, a little off the curve so that every
// degree fits them differently; the fourth is left out by its flag.
Assay StandardsRun() {
    std::vector<TableItem> table;
    const double wobble[] = {0.01, -0.02, 0.015, 0.0, -0.01, 0.02, -0.005};
    for (int i = 0; i < 7; ++i) {
        // The times run from 6 to 12 min, one minute apart. For i = 3, t = 9 and lg M = 9 - 5.4 +
        // 0.972 = 4.572, with no wobble added.
        const double t = 6.0 + i;
        table.push_back(
            Standard("S" + std::to_string(i), t, std::pow(10.0, 9.0 - 0.6 * t + 0.012 * t * t + wobble[i])));
    }
    return CalibrationRun(table);
}

// The flags {1,1,1,0,1,1,1} leave out the fourth standard, at 9 min. DistributionAssays lists
// index 1, the skewed sample, whose distribution the test compares.
CCalibration Fitted(CalibrationType type, Dependence dependence) {
    CCalibration calibration;
    calibration.SetInputs(9.44e-5, 0.719, type, dependence, 0, {StandardsRun(), SkewedSample()}, {1, 1, 1, 0, 1, 1, 1},
                          {1.4e-4, 0.7, std::nullopt, std::nullopt, std::nullopt});
    calibration.DistributionAssays = {1};
    // EXPECT rather than ASSERT, since a helper that returns a value cannot use ASSERT.
    EXPECT_TRUE(calibration.Run().calibration);
    return calibration;
}

// Copies what the fitting run used and produced: type, formula, fitted degree, coefficients,
// points and calibrated range. It leaves the flow marker fields unset.
GivenCalibration GivenFrom(const CCalibration& fitted) {
    GivenCalibration given;
    given.type = fitted.usedType;
    given.formula = fitted.usedFormula;
    given.degree = fitted.fittedDegree;
    given.coefficients = fitted.results;
    given.points = fitted.calPoints;
    // The points' assay indices refer to the fitting run, where the standards were assay 0. The
    // run that takes them has only the sample at index 0, so they are set to -1.
    for (CalibrationPoint& point : given.points) point.assayIndex = -1;
    given.earliest = fitted.calibratedTimes.earliest;
    given.latest = fitted.calibratedTimes.latest;
    return given;
}

struct FitCase {
    CalibrationType type;
    Dependence dependence;
};

class GivenCalibrationRun : public testing::TestWithParam<FitCase> {};

// Bit for bit: the same polynomial over the same slices, so a lab's saved calibration gives today's sample
// the numbers the standards' runs gave it.
TEST_P(GivenCalibrationRun, GivesTheSampleAloneWhatTheFitGaveIt) {
    // The fit must succeed and yield one sample result, and its copy must pass the check, before
    // it is taken. On failure, Description prints why.
    const CCalibration fitted = Fitted(GetParam().type, GetParam().dependence);
    ASSERT_EQ(fitted.assayResults.size(), 1u);
    ASSERT_TRUE(CheckGivenCalibration(GivenFrom(fitted))) << CheckGivenCalibration(GivenFrom(fitted)).Description();

    CCalibration taken;
    // The type and dependence given to the run are the file's, whatever the caller asked.
    taken.SetInputs(9.44e-5, 0.719, CalibrationType::Polydisperse, Dependence::Linear, 0, {SkewedSample()}, {});
    taken.Given = GivenFrom(fitted);
    // The sample is assay 0 in this run, not 1 as in the fitting run.
    taken.DistributionAssays = {0};
    const CalculationStatus status = taken.Run();

    ASSERT_TRUE(status.calibration);
    // There is one outcome per assay, and the lone sample must be calculated.
    ASSERT_EQ(status.assays, std::vector<AssayOutcome>{AssayOutcome::Calculated});
    const AssayResults& a = fitted.assayResults[0];
    const AssayResults& b = taken.assayResults[0];
    EXPECT_EQ(b.averages.Mn, a.averages.Mn);
    EXPECT_EQ(b.averages.Mw, a.averages.Mw);
    EXPECT_EQ(b.averages.Mz, a.averages.Mz);
    EXPECT_EQ(b.averages.Mz1, a.averages.Mz1);
    EXPECT_EQ(b.averages.Mp, a.averages.Mp);
    // The sample reaches past the calibrated times, so the equality below shows that the given
    // earliest and latest bound it, not merely that both are zero.
    EXPECT_GT(a.outsideRange, 0.0);
    EXPECT_EQ(b.outsideRange, a.outsideRange);
    EXPECT_EQ(b.distribution.lgM, a.distribution.lgM);
    EXPECT_EQ(b.distribution.w, a.distribution.w);
    // The type used is the fitted one, not the Polydisperse passed to SetInputs.
    EXPECT_EQ(taken.usedType, GetParam().type);
    EXPECT_EQ(taken.fittedDegree, fitted.fittedDegree);
    EXPECT_EQ(taken.curveX, fitted.curveX);
    EXPECT_EQ(taken.curveY, fitted.curveY);
    // The left-out fourth point is drawn as excluded in both runs.
    EXPECT_EQ(taken.excludedX, fitted.excludedX);
    EXPECT_EQ(taken.fitQuality.r2, fitted.fitQuality.r2);
    ASSERT_EQ(taken.calPoints.size(), 7u);
    // The fourth point keeps its unused flag from the given points, yet its deviation is still
    // measured as the fit measured it.
    EXPECT_EQ(taken.calPoints[3].used, 0);
    EXPECT_EQ(taken.calPoints[3].deviation, fitted.calPoints[3].deviation);
}

INSTANTIATE_TEST_SUITE_P(Cases, GivenCalibrationRun,
                         testing::Values(FitCase{CalibrationType::Monodisperse, Dependence::Linear},
                                         FitCase{CalibrationType::Monodisperse, Dependence::Cubic},
                                         FitCase{CalibrationType::Monodisperse, Dependence::Quintic},
                                         FitCase{CalibrationType::Universal, Dependence::Quadratic},
                                         FitCase{CalibrationType::Universal, Dependence::Quartic}));

// A broad standard's line has no points: its curve spans the times it was fitted over.
TEST(GivenCalibration, LineWithoutPointsIsDrawnOverItsCalibratedTimes) {
    // Only k0 and k1 are set, with no points. A broad standard's line is checked against its range
    // alone.
    GivenCalibration line;
    line.type = CalibrationType::Polydisperse;
    line.coefficients.k0 = 8.0;
    line.coefficients.k1 = -0.5;
    line.earliest = 7.0;
    line.latest = 12.0;
    ASSERT_TRUE(CheckGivenCalibration(line));
    CCalibration taken;
    // The Cubic and Monodisperse asked here yield to the given line.
    taken.SetInputs(1.0, 0.0, CalibrationType::Monodisperse, Dependence::Cubic, 0, {SkewedSample()}, {});
    taken.Given = line;
    ASSERT_TRUE(taken.Run().calibration);
    ASSERT_FALSE(taken.curveX.empty());
    // The curve starts at earliest, compared as float to allow for rounding. It ends short of
    // latest.
    EXPECT_FLOAT_EQ(static_cast<float>(taken.curveX.front()), 7.0f);
    EXPECT_LT(taken.curveX.back(), 12.0);
    EXPECT_TRUE(taken.pointX.empty());
    EXPECT_EQ(taken.results.k1, -0.5);
    // The sample runs beyond 7 to 12 min, so part of it falls outside the line's range.
    EXPECT_GT(taken.assayResults.at(0).outsideRange, 0.0);
}

// Each spoil turns a calibration that passes the check into one refused with the given message and
// argument.
struct Contradiction {
    const char* name;
    std::function<void(GivenCalibration&)> spoil;
    MessageId refusal;
    std::string argument;
};

std::ostream& operator<<(std::ostream& out, const Contradiction& c) { return out << c.name; }

class GivenCalibrationRefused : public testing::TestWithParam<Contradiction> {};

TEST_P(GivenCalibrationRefused, NamesWhatContradicts) {
    // The cubic fit uses six points, every one but the fourth, so it starts out valid at degree 3.
    GivenCalibration given = GivenFrom(Fitted(CalibrationType::Monodisperse, Dependence::Cubic));
    ASSERT_TRUE(CheckGivenCalibration(given));
    GetParam().spoil(given);
    const Status status = CheckGivenCalibration(given);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.message.id, GetParam().refusal);
    EXPECT_EQ(status.message.argument, GetParam().argument);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Point errors name the point counted from 1: index 1 gives "2", index 6 gives "7". Degree errors
// name the degree, coefficient errors the coefficient, and range and fit errors name nothing. A
// 1e-6 change in k1, a 0.01 min shift of one point, or using the fourth point again all count as
// disagreeing with the fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, GivenCalibrationRefused,
    testing::Values(Contradiction{"DegreeAboveDependence", [](GivenCalibration& g) { g.degree = 4; },
                                  MessageId::GivenCalibrationDegreeWrong, "4"},
                    Contradiction{"DegreeLowerThanItsPointsAllow", [](GivenCalibration& g) { g.degree = 2; },
                                  MessageId::GivenCalibrationDegreeWrong, "2"},
                    Contradiction{"TooFewUsedPointsForItsDegree",
                                  [](GivenCalibration& g) {
                                      // Only two used points remain, enough for a line, so degree
                                      // 3 is refused.
                                      for (size_t i = 2; i < g.points.size(); ++i) g.points[i].used = 0;
                                  },
                                  MessageId::GivenCalibrationDegreeWrong, "3"},
                    Contradiction{"LineOfABroadStandardWithPoints",
                                  [](GivenCalibration& g) {
                                      // A broad standard's line has points here, inherited from
                                      // the fit, so degree 1 is refused.
                                      g.type = CalibrationType::Polydisperse;
                                      g.degree = 1;
                                  },
                                  MessageId::GivenCalibrationDegreeWrong, "1"},
                    Contradiction{"CoefficientNotANumber", [](GivenCalibration& g) { g.coefficients.k2 = kNaN; },
                                  MessageId::GivenCalibrationValueWrong, "k2"},
                    Contradiction{"CoefficientAboveTheDegree", [](GivenCalibration& g) { g.coefficients.k4 = 1e-12; },
                                  MessageId::GivenCalibrationValueWrong, "k4"},
                    Contradiction{"PointAtTimeZero", [](GivenCalibration& g) { g.points[1].time = 0.0; },
                                  MessageId::GivenCalibrationPointWrong, "2"},
                    Contradiction{"PointOfNegativeMass",
                                  [](GivenCalibration& g) { g.points[6].molarMass = g.points[6].fitMolarMass = -1.0; },
                                  MessageId::GivenCalibrationPointWrong, "7"},
                    Contradiction{"PointsConstantNotFinite", [](GivenCalibration& g) { g.points[0].K = kNaN; },
                                  MessageId::GivenCalibrationPointWrong, "1"},
                    Contradiction{"RangeWiderThanItsPoints", [](GivenCalibration& g) { g.latest += 0.5; },
                                  MessageId::GivenCalibrationRangeWrong, ""},
                    Contradiction{"RangeReversed", [](GivenCalibration& g) { std::swap(g.earliest, g.latest); },
                                  MessageId::GivenCalibrationRangeWrong, ""},
                    Contradiction{"CoefficientEditedByHand", [](GivenCalibration& g) { g.coefficients.k1 *= 1.000001; },
                                  MessageId::GivenCalibrationFitWrong, ""},
                    Contradiction{"PointMovedAfterTheFit", [](GivenCalibration& g) { g.points[2].time += 0.01; },
                                  MessageId::GivenCalibrationFitWrong, ""},
                    Contradiction{"LeftOutPointUsedAgain", [](GivenCalibration& g) { g.points[3].used = 1; },
                                  MessageId::GivenCalibrationFitWrong, ""}),
    [](const testing::TestParamInfo<Contradiction>& info) { return std::string(info.param.name); });

}  // namespace
