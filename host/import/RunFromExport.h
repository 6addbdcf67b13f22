// One instrument export read into a run: its bytes, the reader its format needs (AIA netCDF or
// delimited text), the uniform axis and the peak table a run without one is integrated by.
#pragma once

#include "host/import/ImportedRun.h"
#include "host/import/TextExport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ExportRead {
    bool ok = false;
    std::string description;  // why there is no run, naming the file; "" when ok
    std::vector<std::string> notes;  // what the user should know of the run read, such as a resampled axis
    ImportedRun run;
};

// The largest export read, in bytes.
inline constexpr std::uintmax_t kMostExportBytes = std::uintmax_t{1} << 30;

// The run in the export at path: an AIA file (netCDF, classic or netCDF-4) with its one channel, its
// detector's name and its peak table, or delimited text read with options. The sample is the export's
// own name for it, else the file's name without extension; the date is the AIA file's injection time,
// else the file's modification time.
// Every channel is put on a uniform axis (a note says when it was resampled and by how much the
// times deviated). A run without a peak table gets one unnamed peak over the whole run, at the first
// channel's highest sample, so that it is integrated whole. No run, with a description, for a file
// that cannot be read, is larger than kMostExportBytes, or that its reader refuses.
ExportRead ReadRunFromExport(const std::string& path, const TextExportOptions& options);

// The fingerprint that tells the same export imported twice: a 64-bit hash of its bytes, eight at a
// time, and of their number.
uint64_t Fingerprint(std::string_view bytes);
