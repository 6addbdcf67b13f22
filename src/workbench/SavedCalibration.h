// A calibration kept in a file of its own (XML, UTF-8), made from the standards' runs or entered by hand:
// what it is, what it was made of, and its polynomial, written so that every number reads back as the
// same double.
#pragma once

#include "base/Status.h"
#include "gpc/FitQuality.h"
#include "gpc/GivenCalibration.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SavedCalibration {
    std::string name;  // as the user named it
    std::string made;  // local date and time it was saved, "YYYY-MM-DD HH:MM:SS"
    std::string moduleVersion;
    int32_t channel = 0;  // index into a run's channels
    std::string method;  // the method text of the runs it was made from; "" when not known
    GivenCalibration fit;
    std::vector<int32_t> pointRuns;  // [assay].id of the run that held each point, one per fit.points
    FitQuality quality;  // as measured when it was made
    std::optional<double> standardK;  // the narrow standards' constants, when given (universal)
    std::optional<double> standardAlpha;
    std::optional<int32_t> broadStandard;  // [assay].id of the broad standard run, for its line
    std::optional<double> broadMn;  // its certified averages, g/mol
    std::optional<double> broadMw;
};

inline constexpr int64_t kLargestCalibrationFile = int64_t{16} * 1024 * 1024;  // bytes; a larger file is refused

// Writes calibration to path whole, replacing a file there only once complete; FileNotWritten with the
// path and the system's reason when it cannot.
Status WriteSavedCalibration(const std::string& path, const SavedCalibration& calibration);

struct SavedCalibrationResult {
    Status status;  // CalibrationFileNotRead, or CalibrationFileRefused with why as its reason
    SavedCalibration calibration;  // meaningful when status is ok
};

// Reads the calibration saved at path and checks that its numbers agree (CheckGivenCalibration). A file
// that is missing, larger than kLargestCalibrationFile, no well-formed XML of this kind, missing a value
// or holding one that is no number, or whose numbers contradict each other, is refused.
SavedCalibrationResult ReadSavedCalibration(const std::string& path);

// The file's text of calibration (UTF-8).
std::string SavedCalibrationText(const SavedCalibration& calibration);
// A file's text read and checked as ReadSavedCalibration reads the file; path only names it in a refusal.
SavedCalibrationResult ParseSavedCalibration(std::string_view text, const std::string& path);
