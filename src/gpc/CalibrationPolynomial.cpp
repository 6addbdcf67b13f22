// Degree, placed points and solver of the calibration polynomial.
#include "gpc/CalibrationPolynomial.h"

#include "gpc/OrthogonalFit.h"

#include <algorithm>

namespace {

// Turns used points into (T, Y) slots, picks the degree from the dependence and the used-point
// count, solves by normal equations or orthogonally depending on that degree, and copies c0 ... c5
// into results; a table fit calls PlacedSlots, FittedDegree, FitCalibrationPolynomial and
// TakeCoefficients together this way.
constexpr int32_t kHighestNormalEquationsDegree = 3;

}  // namespace

int32_t FittedDegree(Dependence formula, size_t usedPoints) {
    // Signed so that used - 2 cannot wrap for 0 or 1 points: Cubic (index 2) through 3 points
    // gives min(2, 1) + 1 = 2, and through 0 points min(2, -2) + 1 = -1.
    const auto used = static_cast<int64_t>(usedPoints);
    const int64_t degree = std::min<int64_t>(std::min<int64_t>(IndexOf(formula), used - 2) + 1, CAprox::kMaxDegree);
    return static_cast<int32_t>(std::max<int64_t>(degree, -1));
}

std::vector<CAprox::Point> PlacedSlots(CalibrationType type, const std::vector<CalibrationPoint>& points) {
    std::vector<CAprox::Point> slots;
    for (const CalibrationPoint& point : points) {
        if (point.used == 0) continue;
        const double y = PolymerScale(type, point.K, point.Alpha).YOf(point.fitMolarMass);
        slots.push_back(point.time != 0.0 && y != 0.0 ? CAprox::Point{point.time, y} : CAprox::Point{});
    }
    return slots;
}

std::array<double, CAprox::kSize> FitCalibrationPolynomial(const std::vector<CAprox::Point>& points, int32_t degree) {
    if (degree > kHighestNormalEquationsDegree) return FitOrthogonally(points, degree);
    CAprox aprox;
    aprox.points = points;
    aprox.degree = degree;
    aprox.Fit();
    return aprox.coefficients;
}

void TakeCoefficients(const std::array<double, CAprox::kSize>& c, CalibrationResults& results) {
    results.k0 = c[0];
    results.k1 = c[1];
    results.k2 = c[2];
    results.k3 = c[3];
    results.k4 = c[4];
    results.k5 = c[5];
}
