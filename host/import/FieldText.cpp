// Trimming and decimal numbers shared by the readers of exports, run lists and the command line.
#include "host/import/FieldText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Longer fields are no number a file or a person writes, and are refused before being copied.
constexpr std::size_t kLongestNumber = 64;

}  // namespace

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> DecimalNumber(std::string_view field, char decimalMark) {
    if (field.empty() || field.size() > kLongestNumber) return std::nullopt;
    std::string text(field);
    if (decimalMark == ',') {
        if (text.find('.') != std::string::npos) return std::nullopt;
        for (char& c : text)
            if (c == ',') c = '.';
    }
    if (text.front() == '+') text.erase(0, 1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> TypedNumber(std::string_view field) {
    const std::string_view text = Trimmed(field);
    return DecimalNumber(text, text.find(',') == std::string_view::npos ? '.' : ',');
}
