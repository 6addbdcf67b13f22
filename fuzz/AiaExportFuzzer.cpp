// libFuzzer target: any bytes as an AIA file in memory. A refusal is described and reads nothing; a
// file that reads has no description, one finite time per finite value, the times rising, finite peak
// times, and stays within the reader's bounds.
#include "FuzzChecks.h"

#include "host/import/AiaExport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool Finite(double value) { return std::isfinite(value); }

void CheckRead(const AiaExport& read) {
    Require(read.description.empty(), "a file that reads has no description");
    Require(!read.values.empty() && read.values.size() <= kMostAiaValues, "values within the bound");
    Require(read.times.size() == read.values.size(), "one time per value");
    Require(std::all_of(read.values.begin(), read.values.end(), Finite), "finite values");
    Require(std::all_of(read.times.begin(), read.times.end(), Finite), "finite times");
    Require(std::adjacent_find(read.times.begin(), read.times.end(), std::greater_equal<>()) == read.times.end(),
            "rising times");
    for (const AiaPeak& peak : read.peaks)
        Require(Finite(peak.time) && Finite(peak.front) && Finite(peak.back), "finite peak times");
    for (const std::string* text : {&read.sampleName, &read.detectorName, &read.detectorUnit})
        Require(text->size() <= kMostAiaTextLength, "texts within the bound");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Only classic files: any other bytes go to the netCDF library's own detection and on to HDF5,
    // whose leaks on a damaged file are not this reader's to mend (RELIABILITY.md, known limits).
    if (size < 3 || std::memcmp(data, "CDF", 3) != 0) return 0;
    const AiaExport read = ReadAiaExportFromMemory(data, size);
    if (read.ok) {
        CheckRead(read);
        return 0;
    }
    Require(!read.description.empty(), "a refusal is described");
    Require(read.values.empty() && read.times.empty() && read.peaks.empty(), "a refusal reads nothing");
    return 0;
}
