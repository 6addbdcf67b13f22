// Householder QR of the Vandermonde matrix in s = (x - centre) / halfWidth, which keeps every column
// between -1 and 1, then the coefficients of s turned back into those of x.
#include "gpc/OrthogonalFit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

using Coefficients = std::array<double, CAprox::kSize>;

struct Scale {
    double centre = 0.0;
    double halfWidth = 1.0;
};

// The middle of the x range and half its width; a width of 0 (one distinct x) keeps 1, so that the
// singular system shows as a zero pivot rather than a division of every x by 0.
Scale ScaleOf(const std::vector<CAprox::Point>& points) {
    const auto [lowest, highest] = std::minmax_element(
        points.begin(), points.end(), [](const CAprox::Point& a, const CAprox::Point& b) { return a.x < b.x; });
    const double halfWidth = (highest->x - lowest->x) / 2.0;
    return {(lowest->x + highest->x) / 2.0, halfWidth > 0.0 ? halfWidth : 1.0};
}

// Row i of the matrix is 1, s_i, s_i^2, ..., s_i^n; the right-hand side y_i beside it.
struct System {
    std::vector<std::array<double, CAprox::kSize>> rows;
    std::vector<double> y;
};

System VandermondeOf(const std::vector<CAprox::Point>& points, const Scale& scale, int n) {
    System system;
    system.rows.resize(points.size());
    system.y.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const double s = (points[i].x - scale.centre) / scale.halfWidth;
        double power = 1.0;
        for (int k = 0; k <= n; ++k, power *= s) system.rows[i][k] = power;
        system.y.push_back(points[i].y);
    }
    return system;
}

// Reduces column k below its diagonal to zero with one reflection, applied to the later columns and to y.
void Reflect(System& system, int k, int n) {
    const size_t m = system.rows.size();
    double norm = 0.0;
    for (size_t i = k; i < m; ++i) norm = std::hypot(norm, system.rows[i][k]);
    if (norm == 0.0) return;  // a zero column: its pivot stays 0 and the back substitution says so
    const double alpha = system.rows[k][k] > 0.0 ? -norm : norm;
    std::vector<double> v(m - k);
    for (size_t i = k; i < m; ++i) v[i - k] = system.rows[i][k];
    v[0] -= alpha;
    double vv = 0.0;
    for (const double vi : v) vv += vi * vi;
    const auto apply = [&](auto&& at) {
        double dot = 0.0;
        for (size_t i = k; i < m; ++i) dot += v[i - k] * at(i);
        const double f = 2.0 * dot / vv;
        for (size_t i = k; i < m; ++i) at(i) -= f * v[i - k];
    };
    for (int c = k; c <= n; ++c) apply([&](size_t i) -> double& { return system.rows[i][c]; });
    apply([&](size_t i) -> double& { return system.y[i]; });
}

// R a = (Q^T y) over the leading n + 1 rows.
Coefficients BackSubstitute(const System& system, int n) {
    Coefficients a{};
    for (int k = n; k >= 0; --k) {
        double sum = system.y[k];
        for (int c = k + 1; c <= n; ++c) sum -= system.rows[k][c] * a[c];
        a[k] = sum / system.rows[k][k];
    }
    return a;
}

// p(x) = sum a_k ((x - centre) / halfWidth)^k expanded into powers of x, by Horner's rule on polynomials.
Coefficients Unscaled(const Coefficients& a, const Scale& scale, int n) {
    Coefficients c{};
    for (int k = n; k >= 0; --k) {
        // c := c * (x - centre) / halfWidth + a_k
        for (int j = n; j >= 0; --j) c[j] = ((j > 0 ? c[j - 1] : 0.0) - scale.centre * c[j]) / scale.halfWidth;
        c[0] += a[k];
    }
    return c;
}

}  // namespace

std::array<double, CAprox::kSize> FitOrthogonally(const std::vector<CAprox::Point>& points, int32_t degree) {
    const int n = std::clamp(degree, -1, CAprox::kMaxDegree);
    if (n < 0) return {};
    // Fewer points than unknowns: the missing rows are pivots of 0, a singular fit as with CAprox.
    if (points.size() < static_cast<size_t>(n) + 1) {
        Coefficients singular{};
        std::fill(singular.begin(), singular.begin() + n + 1, std::nan(""));
        return singular;
    }
    const Scale scale = ScaleOf(points);
    System system = VandermondeOf(points, scale, n);
    for (int k = 0; k <= n; ++k) Reflect(system, k, n);
    return Unscaled(BackSubstitute(system, n), scale, n);
}
