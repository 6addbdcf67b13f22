// Least squares through an orthogonal decomposition: exact polynomials of degree 4 and 5 over the
// times a column elutes at, where the normal equations fail; noisy data against the same fit solved
// exactly; and the singular and degenerate inputs CAprox also meets.
#include "gpc/OrthogonalFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// y of the polynomial c0 + c1*x + ... at x, summed from the highest power down.
double ValueOf(const std::vector<double>& c, double x) {
    double y = 0.0;
    for (auto k = c.rbegin(); k != c.rend(); ++k) y = y * x + *k;
    return y;
}

std::vector<CAprox::Point> PointsOf(const std::vector<double>& c, double from, double step, int count) {
    std::vector<CAprox::Point> points;
    for (int i = 0; i < count; ++i) points.push_back({from + step * i, ValueOf(c, from + step * i)});
    return points;
}

TEST(OrthogonalFit, ExactPolynomialsOverElutionTimesComeBack) {
    const struct {
        const char* name;
        std::vector<double> c;
        double from, step;
        int count;
    } cases[] = {
        // The published calibration of Gavrilov and Monteiro, lg M against 14 to 19.5 mL.
        {"published degree 5",
         {-216.358728313334, 83.526905090835, -11.914892809514, 0.819016877817, -2.7438155574e-2, 3.60092639e-4},
         14.0,
         0.7,
         9},
        {"degree 4 over 8 to 22 minutes", {30.0, -5.0, 0.5, -0.02, 2.5e-4}, 8.0, 1.0, 15},
        {"degree 5, six points only", {1.0, -2.0, 0.3, 0.01, -1e-3, 2e-5}, 10.0, 2.0, 6},
    };
    for (const auto& c : cases) {
        const std::vector<CAprox::Point> points = PointsOf(c.c, c.from, c.step, c.count);
        const int degree = static_cast<int>(c.c.size()) - 1;
        const auto fitted = FitOrthogonally(points, degree);
        for (const CAprox::Point& p : points) {
            const std::vector<double> k(fitted.begin(), fitted.begin() + degree + 1);
            EXPECT_NEAR(ValueOf(k, p.x), p.y, 1e-9 * (1.0 + std::abs(p.y))) << c.name << " at " << p.x;
        }
        for (int k = 0; k <= degree; ++k)
            EXPECT_NEAR(fitted[k], c.c[k], 1e-6 * std::abs(c.c[k])) << c.name << ", c" << k;
        for (int k = degree + 1; k < CAprox::kSize; ++k) EXPECT_EQ(fitted[k], 0.0) << c.name << ", c" << k;
    }
}

// Where the normal equations of sums of t^10 lose the published calibration, the orthogonal fit keeps it.
TEST(OrthogonalFit, HoldsWhereTheNormalEquationsLoseTheFit) {
    const std::vector<double> c{-216.358728313334, 83.526905090835,  -11.914892809514,
                                0.819016877817,    -2.7438155574e-2, 3.60092639e-4};
    const std::vector<CAprox::Point> points = PointsOf(c, 14.2, 0.7, 8);
    CAprox normal;
    normal.points = points;
    normal.degree = 5;
    normal.Fit();
    const auto orthogonal = FitOrthogonally(points, 5);
    double normalWorst = 0.0;
    double orthogonalWorst = 0.0;
    for (const CAprox::Point& p : points) {
        normalWorst = std::max(
            normalWorst, std::abs(ValueOf({normal.coefficients.begin(), normal.coefficients.begin() + 6}, p.x) - p.y));
        orthogonalWorst =
            std::max(orthogonalWorst, std::abs(ValueOf({orthogonal.begin(), orthogonal.begin() + 6}, p.x) - p.y));
    }
    EXPECT_LT(orthogonalWorst, 1e-9);
    EXPECT_GT(normalWorst, 1000.0 * orthogonalWorst) << "the normal equations held after all";
}

// More points than unknowns: the residual is orthogonal to every power of x, which is what makes a
// fit the least-squares one whatever the method.
TEST(OrthogonalFit, ResidualOfNoisyPointsIsOrthogonalToEveryPower) {
    std::vector<CAprox::Point> points;
    for (int i = 0; i < 30; ++i) {
        const double x = 9.0 + 0.4 * i;
        points.push_back({x, 12.0 - 0.6 * x + 0.003 * x * x + 0.05 * std::sin(3.0 * i)});
    }
    for (const int degree : {4, 5}) {
        const auto fitted = FitOrthogonally(points, degree);
        const std::vector<double> k(fitted.begin(), fitted.begin() + degree + 1);
        for (int power = 0; power <= degree; ++power) {
            double dot = 0.0;
            double scale = 0.0;
            for (const CAprox::Point& p : points) {
                dot += (p.y - ValueOf(k, p.x)) * std::pow(p.x, power);
                scale += std::abs(p.y * std::pow(p.x, power));
            }
            EXPECT_LT(std::abs(dot), 1e-9 * scale) << "degree " << degree << ", x^" << power;
        }
    }
}

TEST(OrthogonalFit, SingularAndDegenerateInput) {
    const auto finite = [](const std::array<double, CAprox::kSize>& c, int upTo) {
        for (int k = 0; k <= upTo; ++k)
            if (!std::isfinite(c[k])) return false;
        return true;
    };
    // Six points at two times: no fifth-degree polynomial is determined.
    std::vector<CAprox::Point> twoTimes;
    for (int i = 0; i < 6; ++i) twoTimes.push_back({i % 2 == 0 ? 12.0 : 15.0, 3.0 + i % 2});
    EXPECT_FALSE(finite(FitOrthogonally(twoTimes, 5), 5));
    // All at one time.
    EXPECT_FALSE(finite(FitOrthogonally(std::vector<CAprox::Point>(6, {14.0, 4.0}), 4), 4));
    // Fewer points than unknowns, and none at all.
    EXPECT_FALSE(finite(FitOrthogonally({{1, 1}, {2, 2}, {3, 3}}, 4), 4));
    EXPECT_FALSE(finite(FitOrthogonally({}, 4), 4));
    // Degree -1 is the zero polynomial; an untouched (0, 0) slot counts as a point, as in CAprox.
    EXPECT_EQ(FitOrthogonally(twoTimes, -1), (std::array<double, CAprox::kSize>{}));
    const std::vector<CAprox::Point> withSlot{{0, 0}, {1, 3}, {3, 7}};
    const auto line = FitOrthogonally(withSlot, 1);
    EXPECT_NEAR(line[0], 2.0 / 7.0, 1e-12);
    EXPECT_NEAR(line[1], 16.0 / 7.0, 1e-12);
}

}  // namespace
