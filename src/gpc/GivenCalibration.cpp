// The checks a calibration made before passes before a run takes it: a file edited by hand, damaged, or
// written by a faulty program must not give a sample molar masses its own standards never gave.
#include "gpc/GivenCalibration.h"

#include "gpc/CalibrationPolynomial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// How far Y of the given polynomial may lie from the refit's at a point, relative to Y: the same
// points refitted on another machine may differ in the last bits of pow.
constexpr double kRefitTolerance = 1e-9;

std::array<double, 6> CoefficientsOf(const CalibrationResults& c) { return {c.k0, c.k1, c.k2, c.k3, c.k4, c.k5}; }

double PolynomialAt(const std::array<double, 6>& k, double t) {
    double y = 0.0;
    for (auto power = k.rbegin(); power != k.rend(); ++power) y = y * t + *power;
    return y;
}

Status CheckCoefficients(const GivenCalibration& given) {
    const std::array<double, 6> k = CoefficientsOf(given.coefficients);
    for (size_t i = 0; i < k.size(); ++i) {
        const bool beyondDegree = static_cast<int32_t>(i) > given.degree;
        if (!std::isfinite(k[i]) || (beyondDegree && k[i] != 0.0))
            return Status::Failed(MessageId::GivenCalibrationValueWrong, "k" + std::to_string(i));
    }
    return Status::Ok();
}

Status CheckPoints(const GivenCalibration& given) {
    for (size_t i = 0; i < given.points.size(); ++i) {
        const CalibrationPoint& point = given.points[i];
        const bool sound = point.time > 0.0 && std::isfinite(point.time) && point.fitMolarMass > 0.0 &&
                           std::isfinite(point.fitMolarMass) && point.molarMass == point.fitMolarMass &&
                           std::isfinite(point.K) && std::isfinite(point.Alpha);
        if (!sound) return Status::Failed(MessageId::GivenCalibrationPointWrong, std::to_string(i + 1));
    }
    return Status::Ok();
}

size_t UsedCount(const std::vector<CalibrationPoint>& points) {
    return static_cast<size_t>(
        std::count_if(points.begin(), points.end(), [](const CalibrationPoint& p) { return p.used != 0; }));
}

// The degree the fit would have taken: the dependence's, lowered for want of points; a line without points.
bool DegreeAgrees(const GivenCalibration& given) {
    if (!TraitsOf(given.type).formsPoints) return given.degree == 1 && given.points.empty();
    if (given.points.empty()) return given.degree >= 1 && given.degree <= DegreeOf(given.formula);
    return given.degree >= 1 && given.degree == FittedDegree(given.formula, UsedCount(given.points));
}

bool RangeAgrees(const GivenCalibration& given) {
    if (!std::isfinite(given.earliest) || !std::isfinite(given.latest) || given.earliest > given.latest) return false;
    if (given.points.empty()) return true;
    double earliest = given.latest;
    double latest = given.earliest;
    for (const CalibrationPoint& point : given.points) {
        if (point.used == 0) continue;
        earliest = std::min(earliest, point.time);
        latest = std::max(latest, point.time);
    }
    return earliest == given.earliest && latest == given.latest;
}

bool FitAgrees(const GivenCalibration& given) {
    const std::vector<CAprox::Point> slots = PlacedSlots(given.type, given.points);
    const auto refit = FitCalibrationPolynomial(slots, given.degree);
    std::array<double, 6> refitK{};
    std::copy_n(refit.begin(), refitK.size(), refitK.begin());
    const std::array<double, 6> k = CoefficientsOf(given.coefficients);
    return std::all_of(slots.begin(), slots.end(), [&](const CAprox::Point& slot) {
        const double expected = PolynomialAt(refitK, slot.x);
        return std::abs(PolynomialAt(k, slot.x) - expected) <= kRefitTolerance * std::max(1.0, std::abs(expected));
    });
}

bool FlowMarkerAgrees(const GivenCalibration& given) {
    if (!given.flowMarkerTime) return given.flowMarker.empty();
    return !given.flowMarker.empty() && std::isfinite(*given.flowMarkerTime) && *given.flowMarkerTime > 0.0;
}

}  // namespace

Status CheckGivenCalibration(const GivenCalibration& given) {
    if (!DegreeAgrees(given))
        return Status::Failed(MessageId::GivenCalibrationDegreeWrong, std::to_string(given.degree));
    if (Status coefficients = CheckCoefficients(given); !coefficients) return coefficients;
    if (Status points = CheckPoints(given); !points) return points;
    if (!RangeAgrees(given)) return Status::Failed(MessageId::GivenCalibrationRangeWrong);
    if (!given.points.empty() && !FitAgrees(given)) return Status::Failed(MessageId::GivenCalibrationFitWrong);
    if (!FlowMarkerAgrees(given)) return Status::Failed(MessageId::GivenCalibrationValueWrong, "flow_marker");
    return Status::Ok();
}
