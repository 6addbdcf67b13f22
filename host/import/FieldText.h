// The text of one field of an export or a list: blanks trimmed, and read as a decimal number.
#pragma once

#include <optional>
#include <string_view>

// text without the spaces, tabs and carriage returns around it.
std::string_view Trimmed(std::string_view text);
// The field as a finite number written with decimalMark ('.' or ','; the other mark is refused), an
// optional sign and an exponent; nothing for any other text, including text around the number.
std::optional<double> DecimalNumber(std::string_view field, char decimalMark);
// A number as a person types it: blanks around it, "," or "." as the decimal mark.
std::optional<double> TypedNumber(std::string_view field);
