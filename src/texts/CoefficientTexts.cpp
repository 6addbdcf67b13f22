// Coefficient texts through the module's locale-independent number formatter.
#include "texts/CoefficientTexts.h"

#include "base/NumberText.h"

#include <algorithm>

namespace {

constexpr int kCoefficientDigits = 10;
constexpr int kDeterminationDecimals = 6;
constexpr int kStdErrorDigits = 4;
constexpr int32_t kAlwaysPrinted = 4;  // k0 to k3
constexpr int32_t kHighestDegree = 5;

}  // namespace

std::array<std::string, 6> CoefficientTexts(const CalibrationResults& results) {
    std::array<std::string, 6> texts;
    const double k[] = {results.k0, results.k1, results.k2, results.k3, results.k4, results.k5};
    // Index i of texts holds k_i, in the order of the k array above.
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = FormatGeneral(k[i], kCoefficientDigits);
    return texts;
}

size_t PrintedCoefficientCount(int32_t fittedDegree) {
    // The degree is clamped to 3..5 and one is added for k0. Degree 1 or 2 gives 4, degree 4 gives
    // 5 and degree 5 gives 6; a degree below 1 still gives 4, and one above 5 gives 6.
    return static_cast<size_t>(std::clamp(fittedDegree, kAlwaysPrinted - 1, kHighestDegree)) + 1;
}

std::array<std::string, 2> FitQualityTexts(const FitQuality& quality) {
    return {quality.r2 ? FormatFixed(*quality.r2, kDeterminationDecimals) : std::string(),
            quality.stdError ? FormatGeneral(*quality.stdError, kStdErrorDigits) : std::string()};
}
