// Cell text of a molar mass (g/mol): reading what the user typed, writing what the list shows.
#include "components/MolarMassText.h"

#include "base/NumberText.h"
#include "components/Component.h"

#include <algorithm>
#include <cmath>

namespace {

// The same text is read and written, so a mass with no value shown as "---" reads back as
// kNoMolarMass.
constexpr std::string_view kNoValueText = "---";

// Trims spaces and tabs only; " 12,5\t" gives "12,5", and all-blank text gives an empty view,
// which ReadMolarMass takes as no value.
std::string_view WithoutBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

// Blanks are not trimmed here; "12,5kg" gives 12.5 because only the leading number counts.
double ParseMolarMass(std::string_view text) {
    if (text.empty() || text == kNoValueText) return kNoMolarMass;  // "-" has no letter case
    std::string dotted(text);
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    const std::optional<double> value = ParseLeadingDouble(dotted);
    return value && std::isfinite(*value) ? *value : 0.0;
}

std::optional<double> ReadMolarMass(std::string_view text) {
    const std::string_view number = WithoutBlanks(text);
    if (number.empty() || number == kNoValueText) return kNoMolarMass;
    std::string dotted(number);
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    const std::optional<double> value = ParseWholeDouble(dotted);
    // A text that parses whole to infinity or NaN is refused too, so the dialog keeps it in sight
    // and a save refuses the row.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

bool IsSavableMolarMass(double molarMass) {
    // NaN, 0 and negative masses fail both tests.
    return molarMass == kNoMolarMass || (std::isfinite(molarMass) && molarMass > 0.0);
}

std::string FormatMolarMass(double molarMass, int precision) {
    return molarMass == kNoMolarMass ? std::string(kNoValueText) : FormatFixed(molarMass, precision);
}
