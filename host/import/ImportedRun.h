// One run as it comes in from an instrument's export: what its [assay] row, its [peak] rows and its
// chromatogram file will hold.
#pragma once

#include "records/Channel.h"

#include <cstdint>
#include <string>
#include <vector>

struct ImportedRun {
    std::string source;  // the export it was read from; its stored file is named after it
    std::string sample;
    std::string method;
    bool calibration = false;
    int64_t date = 0;  // seconds since 1970 UTC
    // Numbered from 1, each on its own uniform time axis; channel 1's peak table gives the [peak] rows.
    std::vector<Channel> channels;
    uint64_t fingerprint = 0;  // of the export's bytes: the same export imported again is told
};
