// A calibration typed as a table of times and molar masses: fitted as standards' points are, so that a
// run given it calculates a sample as one fitted to the same standards does, and refused row by row.
#include "gpc/CCalibration.h"
#include "gpc/CalibrationTable.h"

#include "AssayBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The cubic that the rows are built on. Its coefficients 9, -0.6, 0.012 and -0.0003 are the ones
// the exact-rows test expects back. At t = 10 it gives 9 - 6 + 1.2 - 0.3 = 3.9, about 7943 g/mol.
double LgM(double t) { return 9.0 - 0.6 * t + 0.012 * t * t - 0.0003 * t * t * t; }

// Standards a little off the cubic, listed out of time order as a paper's table may be.
std::vector<TablePoint> Rows() {
    std::vector<TablePoint> rows;
    const double times[] = {9.0, 6.0, 12.0, 7.5, 10.5, 8.0, 11.0};
    const double wobble[] = {0.01, -0.02, 0.015, 0.0, -0.01, 0.02, -0.005};
    // Each wobble is added in lg M, so row i's mass is 10^(LgM + wobble). For example, the 6.0 min
    // row sits 0.02 below the curve, about 4.5 % light in M.
    for (size_t i = 0; i < std::size(times); ++i) rows.push_back({times[i], std::pow(10.0, LgM(times[i]) + wobble[i])});
    return rows;
}

// One standard per row, named S0, S1 and so on in the rows' order, so the fitted run sees exactly
// the points the table gives.
Assay StandardsRun(const std::vector<TablePoint>& rows) {
    std::vector<TableItem> table;
    for (size_t i = 0; i < rows.size(); ++i)
        table.push_back(Standard("S" + std::to_string(i), rows[i].time, rows[i].molarMass));
    return CalibrationRun(table);
}

// Given is set after SetInputs, and the run's calibration status is checked without stopping the
// test. The calibration is returned either way, so a failed run shows up as mismatched numbers in
// the caller.
CCalibration Calculated(std::vector<Assay> assays, const std::optional<GivenCalibration>& given) {
    CCalibration calibration;
    calibration.SetInputs(1.0, 1.0, CalibrationType::Monodisperse, Dependence::Cubic, 0, std::move(assays), {}, {});
    calibration.Given = given;
    EXPECT_TRUE(calibration.Run().calibration);
    return calibration;
}

}  // namespace

TEST(CalibrationTable, GivesTheSampleWhatTheSameStandardsGive) {
    // The rows go in unsorted, as Rows lists them.
    const CalibrationTableResult table = FitCalibrationTable(Dependence::Cubic, Rows());
    ASSERT_TRUE(table.status);
    const GivenCalibration& given = table.calibration;
    EXPECT_TRUE(CheckGivenCalibration(given)) << "a table saved and read again must pass the check";
    EXPECT_EQ(given.degree, 3);
    // The range is the smallest and largest time among the rows, not the first and last row, which
    // are 9.0 and 11.0.
    EXPECT_EQ(given.earliest, 6.0);
    EXPECT_EQ(given.latest, 12.0);
    ASSERT_EQ(given.points.size(), 7u);
    // Points keep the table's order and are named by their 1-based row number. So the third row,
    // 12.0 min, is point "3" at index 2.
    EXPECT_EQ(given.points[2].name, "3");
    EXPECT_EQ(given.points[2].time, 12.0);

    // The sample is run once beside the standards it was fitted to, and once alone with the
    // table's calibration. The exact equalities below need the two fits to agree bit for bit.
    const CCalibration fitted = Calculated({StandardsRun(Rows()), SkewedSample()}, std::nullopt);
    const CCalibration taken = Calculated({SkewedSample()}, given);
    EXPECT_EQ(taken.results.k0, fitted.results.k0);
    EXPECT_EQ(taken.results.k3, fitted.results.k3);
    // The run that takes the table has only the sample, so its one result is compared with the
    // fitted run's last result, which is the sample's.
    ASSERT_EQ(taken.assayResults.size(), 1u);
    const MolarMassAverages& a = fitted.assayResults.back().averages;
    const MolarMassAverages& b = taken.assayResults.back().averages;
    EXPECT_EQ(b.Mn, a.Mn);
    EXPECT_EQ(b.Mw, a.Mw);
    EXPECT_EQ(b.Mz1, a.Mz1);
    // Equal outside fractions show that the range taken from the table bounds the sample as the
    // standards' calibrated range does.
    EXPECT_EQ(taken.assayResults.back().outsideRange, fitted.assayResults.back().outsideRange);
}

TEST(CalibrationTable, RowsOnAPolynomialGiveItBackAndTooFewLowerTheDegree) {
    std::vector<TablePoint> exact;
    // Seven rows at 6 to 12 min lying exactly on LgM.
    for (double t = 6.0; t <= 12.0; t += 1.0) exact.push_back({t, std::pow(10.0, LgM(t))});
    const CalibrationTableResult cubic = FitCalibrationTable(Dependence::Cubic, exact);
    ASSERT_TRUE(cubic.status);
    EXPECT_NEAR(cubic.calibration.coefficients.k0, 9.0, 1e-8);
    EXPECT_NEAR(cubic.calibration.coefficients.k1, -0.6, 1e-8);
    EXPECT_NEAR(cubic.calibration.coefficients.k3, -0.0003, 1e-10);

    // The first three rows, 6 to 8 min, can hold at most a quadratic. The cubic asked for is
    // lowered to degree 2, k3 is left at zero, and the result still passes the check.
    const CalibrationTableResult three = FitCalibrationTable(Dependence::Cubic, {exact.begin(), exact.begin() + 3});
    ASSERT_TRUE(three.status);
    EXPECT_EQ(three.calibration.degree, 2);
    EXPECT_EQ(three.calibration.coefficients.k3, 0.0);
    EXPECT_TRUE(CheckGivenCalibration(three.calibration));
}

// The expected refusal for one table. For TooFewPoints the argument is the row count; for a bad
// row it is the row's 1-based number.
struct TableRefusal {
    const char* name;
    std::vector<TablePoint> rows;
    MessageId id;
    const char* argument;
};

class CalibrationTableRefusal : public testing::TestWithParam<TableRefusal> {};

TEST_P(CalibrationTableRefusal, NamesTheRow) {
    // Linear needs only two rows, so every refusal here comes from the row checks or from too few
    // rows.
    const CalibrationTableResult table = FitCalibrationTable(Dependence::Linear, GetParam().rows);
    EXPECT_FALSE(table.status);
    EXPECT_EQ(table.status.message.id, GetParam().id);
    EXPECT_EQ(table.status.message.argument, GetParam().argument);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The arguments name the offending row counted from 1. ZeroTime fails on its second row,
// NegativeMass and TimeInfinite on their first. OneBadRow shows that row checks come before the
// count check.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalibrationTableRefusal,
    testing::Values(
        TableRefusal{"Empty", {}, MessageId::TooFewPoints, "0"},
        TableRefusal{"OneRow", {{10.0, 1e5}}, MessageId::TooFewPoints, "1"},
        TableRefusal{"ZeroTime", {{10.0, 1e5}, {0.0, 1e4}}, MessageId::GivenCalibrationPointWrong, "2"},
        TableRefusal{"NegativeMass", {{10.0, -1e5}, {11.0, 1e4}}, MessageId::GivenCalibrationPointWrong, "1"},
        TableRefusal{"MassNaN", {{10.0, 1e5}, {11.0, kNaN}}, MessageId::GivenCalibrationPointWrong, "2"},
        TableRefusal{"TimeInfinite", {{kInfinity, 1e5}, {11.0, 1e4}}, MessageId::GivenCalibrationPointWrong, "1"},
        // A bad row is named even in a table too short to fit.
        TableRefusal{"OneBadRow", {{10.0, 0.0}}, MessageId::GivenCalibrationPointWrong, "1"}),
    [](const testing::TestParamInfo<TableRefusal>& info) { return std::string(info.param.name); });
