// The runs a broad standard is chosen among.
#include "gpc/BroadStandardChoice.h"

#include <algorithm>

// An index outside the assay's channels counts 0 peaks; e.g. names "", "PS 1000" and the flow
// marker count 1.
size_t NamedPeaks(const Assay& assay, int32_t channelIndex, const std::string& flowMarker) {
    if (channelIndex < 0 || static_cast<size_t>(channelIndex) >= assay.channels.size()) return 0;
    const std::vector<TableItem>& table = assay.channels[static_cast<size_t>(channelIndex)].table;
    return static_cast<size_t>(std::count_if(table.begin(), table.end(), [&](const TableItem& item) {
        return !item.name.empty() && item.name != flowMarker;
    }));
}

// Only runs that are included and marked as calibration, kept in assay order.
std::vector<size_t> BroadStandardCandidates(const std::vector<Assay>& assays) {
    std::vector<size_t> candidates;
    for (size_t i = 0; i < assays.size(); ++i)
        if (assays[i].included != 0 && assays[i].isCalibration) candidates.push_back(i);
    return candidates;
}

// The first candidate with at most kBroadStandardNamedPeaks named peaks wins; a run lacking the
// channel counts 0 and so qualifies.
std::optional<size_t> DefaultBroadStandard(const std::vector<Assay>& assays, int32_t channelIndex,
                                           const std::string& flowMarker) {
    for (const size_t i : BroadStandardCandidates(assays))
        if (NamedPeaks(assays[i], channelIndex, flowMarker) <= kBroadStandardNamedPeaks) return i;
    return std::nullopt;
}
