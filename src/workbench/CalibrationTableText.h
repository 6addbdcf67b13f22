// A calibration table as text: rows of retention time (minutes) and molar mass (g/mol), as typed, pasted
// from a spreadsheet or read from a CSV file.
#pragma once

#include "base/Status.h"
#include "gpc/CalibrationTable.h"

#include <string>
#include <string_view>
#include <vector>

struct CalibrationTableTextResult {
    Status status;  // CalibrationTableLineWrong naming the line from 1; for a file, CalibrationFileRefused
    std::vector<TablePoint> rows;  // meaningful when status is ok
};

// The rows of text, one per line. Two numbers per line separated by a tab, a semicolon or blanks, the
// decimal mark then "." or ","; or by one comma, the decimal mark then ".". The first line is a header
// and skipped when it is no such pair ("time,M"); empty lines and lines beginning with "#" are skipped.
// Any other line that is no pair of finite numbers is refused.
CalibrationTableTextResult ParseCalibrationTable(std::string_view text);

// The rows of the file at path (at most kLargestCalibrationFile bytes); CalibrationFileNotRead when it
// cannot be read, CalibrationFileRefused with the reason when it is larger or a line is refused.
CalibrationTableTextResult ReadCalibrationTable(const std::string& path);
