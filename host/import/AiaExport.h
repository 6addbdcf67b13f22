// An AIA (ANDI) chromatography file, the netCDF interchange file chromatography data systems write: one
// detector channel with its times, the sample and detector, the injection time and the peak table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct AiaPeak {
    std::string name;  // "" when the file names no peaks
    double time = 0.0;  // minutes, the peak's retention time
    double front = 0.0;  // minutes, the peak's start; 0 when the file gives no starts
    double back = 0.0;  // minutes, the peak's end; 0 when the file gives no ends
};

struct AiaExport {
    bool ok = false;
    std::string description;  // why nothing was read: which variable or attribute and what is wrong; "" when ok
    std::string sampleName;  // "" when the file gives none
    std::string detectorName;  // "" when the file gives none
    std::string detectorUnit;  // the unit of values; "" when the file gives none
    std::int64_t injected = 0;  // seconds since 1970 UTC; 0 when the file gives no readable time
    // A run sampled at a fixed interval: its first time and its step, in minutes, and no times; a run
    // with its retention times: those, one per value, rising, and start and step 0.
    double start = 0.0;
    double step = 0.0;
    std::vector<double> times;
    // The detector's signal as float32, the precision of the host's chromatogram files: read so
    // straight from the file, a 100 MiB run is never held twice.
    std::vector<float> values;
    std::vector<AiaPeak> peaks;
};

// Most values one variable may hold, in any format: 46 hours of a detector sampled 100 times a second.
// A netCDF-4 file may compress its values, so its size does not bound them.
inline constexpr std::size_t kMostAiaValues = std::size_t{1} << 24;

// Largest file read: its header is checked against its size before the netCDF library sees it, and
// the in-memory form holds it whole.
inline constexpr std::size_t kMostAiaFileBytes = std::size_t{1} << 29;

// Longest text attribute (a sample's name, a detector's unit, ...).
inline constexpr std::size_t kMostAiaTextLength = 4096;

// Reads a classic (CDF-1, CDF-2, CDF-5) or netCDF-4 AIA file. Global text attributes: sample_name,
// detector_name, detector_unit, injection_date_time_stamp ("YYYYMMDDhhmmss" with "+hhmm" or "-hhmm"
// after it when the clock was off UTC; any other text gives 0) and retention_unit ("seconds", "s",
// "minutes" or "min" in any case; seconds when absent), each cut at its first zero byte and without
// trailing blanks. Values are ordinate_values, of any numeric type. Times are raw_data_retention where the file
// has it, else (start and step) actual_delay_time (0 when absent) plus the value's number times
// actual_sampling_interval, both scalar variables or numeric global attributes. Peaks are one per value of peak_retention_time,
// with peak_start_time, peak_end_time and peak_name (a table of fixed-width names) where present.
// Nothing is read, with a description, for a file beyond kMostAiaFileBytes or not regular (a pipe
// would block the reader), bytes that are not netCDF, a classic header claiming more than the file
// holds, a variable beyond kMostAiaValues values, text where numbers belong or the reverse (netCDF-4's
// variable-length strings are neither), a text attribute beyond kMostAiaTextLength, ordinate_values
// missing, empty, not one-dimensional or beyond float32's range, an unknown retention_unit, a raw_data_retention of another
// length, no times at all, a sampling interval that is not positive, numbers that are not finite,
// times that do not rise, or peak arrays of another length than peak_retention_time (0 when absent).
AiaExport ReadAiaExport(const std::string& path);

// The same as ReadAiaExport for the bytes of a whole file in memory, which stay unchanged. The file form
// reads the header first for its check and then lets the library read the file itself.
AiaExport ReadAiaExportFromMemory(const void* data, std::size_t size);
