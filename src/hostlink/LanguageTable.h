// Windows language identifiers and their three-letter abbreviations (1033 ENU, 1049 RUS ...), which
// name the module's translation files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The abbreviation of a language identifier; empty optional for an identifier the table lacks.
std::optional<std::string> LanguageAbbreviation(uint16_t languageId);

// The decimal mark the users of a language write numbers with, as their spreadsheets read them pasted:
// ',' for the languages of the table that write a decimal comma (1049 Russian among them), '.' for the
// others (1033 English, Chinese, Japanese ...) and for an identifier the table lacks. Decided by the
// primary language, the identifier's low ten bits, so that every Russian or German variety agrees.
char DecimalMark(uint16_t languageId);
