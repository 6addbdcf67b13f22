// libFuzzer target: any bytes as an AIA file in memory. A refusal is described and reads nothing; a
// file that reads has no description, finite values with one finite time each or a start and a step,
// the times rising, finite peak times, and stays within the reader's bounds.
#include "FuzzChecks.h"

#include "host/import/AiaExport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool Finite(double value) { return std::isfinite(value); }

// Finite values, and times that are finite and rise: given one per value, or a start and a step.
void CheckTimesAndValues(const AiaExport& read) {
    Require(std::all_of(read.values.begin(), read.values.end(), [](float v) { return std::isfinite(v); }),
            "finite values");
    if (read.times.empty()) {
        Require(read.step > 0.0 && Finite(read.start), "a sampled run has a start and a positive step");
        for (std::size_t i = 1; i < read.values.size(); ++i) {
            const double time = read.start + static_cast<double>(i) * read.step;
            Require(Finite(time) && time > read.start + static_cast<double>(i - 1) * read.step,
                    "a sampled run's times are finite and rise");
        }
        return;
    }
    Require(read.times.size() == read.values.size() && read.start == 0.0 && read.step == 0.0,
            "one time per value, or a start and a step");
    Require(std::all_of(read.times.begin(), read.times.end(), Finite), "finite times");
    Require(std::adjacent_find(read.times.begin(), read.times.end(), std::greater_equal<>()) == read.times.end(),
            "rising times");
}

void CheckRead(const AiaExport& read) {
    Require(read.description.empty(), "a file that reads has no description");
    Require(!read.values.empty() && read.values.size() <= kMostAiaValues, "values within the bound");
    for (const AiaPeak& peak : read.peaks)
        Require(Finite(peak.time) && Finite(peak.front) && Finite(peak.back), "finite peak times");
    for (const std::string* text : {&read.sampleName, &read.detectorName, &read.detectorUnit})
        Require(text->size() <= kMostAiaTextLength, "texts within the bound");
    CheckTimesAndValues(read);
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
