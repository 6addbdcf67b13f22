// How a molar mass (g/mol) of the components table reads and shows as cell text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// "---" (any letter case) or "" give kNoMolarMass; otherwise "," counts as "." and the leading number
// is taken. 0 when no number leads or the number is not finite (so "inf" never reaches the file).
double ParseMolarMass(std::string_view text);
// The typed text read whole, blanks around it aside: kNoMolarMass for "---" or nothing; otherwise one
// finite number, "," counting as "."; empty for anything else, so that "12abc" is never taken as 12.
std::optional<double> ReadMolarMass(std::string_view text);
// True for a molar mass a component may be saved with: a positive finite number or kNoMolarMass.
bool IsSavableMolarMass(double molarMass);
// "---" for kNoMolarMass; otherwise the value with precision digits after the point.
std::string FormatMolarMass(double molarMass, int precision);
