// The calibration polynomial Y(T) fitted to standards' points: its degree, the points placed into it and
// the solver, shared by a calibration run and the check of a calibration made before.
#pragma once

#include "gpc/CAprox.h"
#include "gpc/CalibrationPoint.h"
#include "gpc/CalibrationResults.h"
#include "gpc/CalibrationType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The degree a dependence is fitted with through usedPoints points: lowered until there are at least
// degree + 1 of them; -1 (the zero polynomial) without any.
int32_t FittedDegree(Dependence formula, size_t usedPoints);

// The slots a fit takes: one per used point, (T in minutes, Y placed by type through the point's own
// constants). A point of time or Y 0 keeps its slot at (0, 0), which still takes part in the fit.
std::vector<CAprox::Point> PlacedSlots(CalibrationType type, const std::vector<CalibrationPoint>& points);

// c0 ... c20 of the least-squares polynomial of degree through points: the normal equations up to
// degree 3, whose numbers labs already hold, an orthogonal decomposition above, where the normal
// equations lose every digit.
std::array<double, CAprox::kSize> FitCalibrationPolynomial(const std::vector<CAprox::Point>& points, int32_t degree);

// c0 ... c5 of a fit written into the coefficients k0 ... k5 of results; its averages are left as they are.
void TakeCoefficients(const std::array<double, CAprox::kSize>& c, CalibrationResults& results);
