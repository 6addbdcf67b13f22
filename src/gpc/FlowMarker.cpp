// Finding the marker among a run's peaks by the component name its peak carries.
#include "gpc/FlowMarker.h"

#include <algorithm>
#include <cmath>

std::optional<double> MarkerTime(const std::vector<Peak>& peaks, const std::string& marker) {
    const auto found = std::find_if(peaks.begin(), peaks.end(), [&](const Peak& peak) { return peak.name == marker; });
    if (found == peaks.end() || !(std::isfinite(found->time) && found->time > 0.0)) return std::nullopt;
    return found->time;
}

std::vector<Peak> PeaksBesideMarker(const std::vector<Peak>& peaks, const std::string& marker) {
    std::vector<Peak> beside;
    std::copy_if(peaks.begin(), peaks.end(), std::back_inserter(beside),
                 [&](const Peak& peak) { return peak.name != marker; });
    return beside;
}
