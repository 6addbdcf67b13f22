// How a calibration run went for each included assay. The calculation shows nothing itself: its
// caller decides which outcomes the user is told of.
#pragma once

#include "base/Status.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

enum class AssayOutcome : int32_t {
    Calculated,  // fitted, averages computed
    Skipped,  // the selected channel is missing or holds no samples: the assay changes nothing
    NoPeaks,  // fitted; no database peak bounds the slices, so the averages stay as they were
    NoPoints,  // no calibration: fewer than two used points, or no broad standard's line; the averages are 0
    SlicesOutside,  // fitted; the slice range lies outside the samples, so the averages are 0
    // fitted; the slice range is empty or no slice rises above the baseline, so there is nothing to
    // average: the averages are 0
    NoSignal,
    // fitted; a flow marker is chosen and the assay has no peak of it, so its times cannot be corrected:
    // the averages are 0
    NoFlowMarker,
};

struct CalculationStatus {
    std::vector<AssayOutcome> assays;  // one per included assay, in list order
    // Why no calibration could be fitted (too few used points, no broad standard's line; nothing was
    // calculated then); ok when one was.
    Status calibration;

    // The assays whose averages could not be computed: slices outside the samples, the one outcome
    // that means the data is wrong rather than incomplete.
    int32_t AveragesFailures() const {
        return static_cast<int32_t>(std::count(assays.begin(), assays.end(), AssayOutcome::SlicesOutside));
    }
    explicit operator bool() const { return AveragesFailures() == 0; }

    // Whether the included assay at this position of assays had no signal to average.
    bool WithoutSignal(size_t position) const {
        return position < assays.size() && assays[position] == AssayOutcome::NoSignal;
    }
    // Whether it lacked the flow marker's peak.
    bool WithoutFlowMarker(size_t position) const {
        return position < assays.size() && assays[position] == AssayOutcome::NoFlowMarker;
    }
};
