// Reading a number typed one key at a time: what is still being typed, what is a number, what is not.
#include "workbench/TypedNumber.h"

#include "base/NumberText.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr size_t kMaxNumberText = 400;  // characters read; longer numbers are no realistic entry

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Whether text is, as a whole, the beginning of a decimal number: blanks, a sign, digits, a point,
// digits, an exponent mark, its sign and digits, each optional, in this order.
bool IsNumberStart(std::string_view text) {
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return true;
    const auto skip = [&](auto accepts) {
        while (i < text.size() && accepts(text[i])) ++i;
    };
    const auto one = [&](std::string_view of) {
        if (i < text.size() && of.find(text[i]) != std::string_view::npos) ++i;
    };
    one("+-");
    skip(IsDigit);
    one(".");
    skip(IsDigit);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        one("+-");
        skip(IsDigit);
    }
    return i == text.size();
}

// The text as the C locale reads it: "," as ".", blanks between digits dropped.
std::string Normalised(std::string_view text) {
    std::string normal;
    normal.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool grouping = (c == ' ' || c == '\t') && !normal.empty() && IsDigit(normal.back()) &&
                              i + 1 < text.size() && IsDigit(text[i + 1]);
        if (!grouping) normal.push_back(c == ',' ? '.' : c);
    }
    return normal;
}

// Whether a digit other than 0 stands before the exponent: such a number is not 0, whatever it reads as.
bool NonZeroMantissa(std::string_view text) {
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    return mantissa.find_first_of("123456789") != std::string_view::npos;
}

bool EndsOpen(std::string_view text) {
    if (text.empty()) return false;
    const char last = text.back();
    return last == '.' || last == 'e' || last == 'E' || last == '+' || last == '-';
}

// Reads text whose decimal mark and digit groups are already the C locale's.
TypedNumber ReadNormalised(std::string text) {
    text.erase(text.find_last_not_of(" \t") + 1);
    // "2x" or "1.2.3" would otherwise be read as 2 or 1.2, a value the user never wrote.
    if (!IsNumberStart(text)) return {TypedNumberKind::NotANumber, 0.0};
    const std::optional<double> value = ParseLeadingDouble(text);
    // "1e999" or "1e-999": no key makes such a text a number to compute with, and reading the second as
    // 0 would settle a value the user never wrote.
    if (value && (!std::isfinite(*value) || (*value == 0.0 && NonZeroMantissa(text))))
        return {TypedNumberKind::NotANumber, 0.0};
    if (!value || EndsOpen(text)) return {TypedNumberKind::StillTyping, value.value_or(0.0)};
    if (*value == 0.0) return {TypedNumberKind::StillTyping, 0.0};
    return {TypedNumberKind::Number, *value};
}

}  // namespace

TypedNumber ReadTypedNumber(std::string_view text) {
    return ReadNormalised(Normalised(text.substr(0, kMaxNumberText)));
}
