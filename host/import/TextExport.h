// An instrument's delimited text export: header lines, then rows of numbers, the first column the time
// and every further column a channel. Tab, comma, semicolon or blanks separate the fields; "." or ","
// is the decimal mark, as told or as the first row of numbers shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class TimeUnit { Minutes, Seconds, Millilitres };

struct TextExportOptions {
    TimeUnit unit = TimeUnit::Minutes;
    double flow = 0.0;  // mL/min; needed when the first column is in millilitres
    char decimalMark = 0;  // '.' or ','; 0 finds it from the first row of numbers
};

struct TextExport {
    bool ok = false;
    std::string description;  // why nothing was read, with the line; "" when ok
    std::string sampleName;  // from a "SampleName"-like header line; "" when there is none
    std::vector<double> times;  // minutes, one per row
    std::vector<std::vector<double>> channels;  // one per column after the first, each one value per row
};

// Most channels one export may hold.
inline constexpr std::size_t kMostTextChannels = 64;

// Reads text (UTF-8; a byte order mark and "\r\n" line ends are taken). Lines before the first row of
// numbers are headers; blank lines are skipped. Every later line must be a row of the same number of
// fields, each a finite number, with times converted to minutes. Nothing is read, with a description
// naming the line, for a row that breaks these rules, text without rows, a single column, more than
// kMostTextChannels channels, or millilitres without a positive flow.
TextExport ReadTextExport(std::string_view text, const TextExportOptions& options);
