// Least-squares polynomial fit y = c0 + c1*x + ... + cn*x^n through an orthogonal decomposition of the
// centred and scaled x: sound where the normal equations of CAprox lose every digit (degree 4 and 5
// over retention times of 10 to 20 minutes, whose tenth powers span twelve orders of magnitude).
#pragma once

#include "gpc/CAprox.h"

#include <array>
#include <cstdint>
#include <vector>

// c0 ... c20 of the fit of degree (clamped to -1 ... 20), every coefficient above it 0, in the usual
// unscaled powers of x. Points are taken as CAprox takes them, a (0, 0) slot included. Never fails: fewer
// distinct x than degree + 1 leave infinite or NaN coefficients, as the normal equations would; degree -1
// gives the zero polynomial.
std::array<double, CAprox::kSize> FitOrthogonally(const std::vector<CAprox::Point>& points, int32_t degree);
