// Which runs may be the broad standard: the included calibration runs a user chooses among, the named
// peaks that refuse one, and the run offered while the user has chosen none.
#pragma once

#include "records/Assay.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A broad standard is one polymer: a run naming more peaks than this is a mixture of narrow standards.
inline constexpr size_t kBroadStandardNamedPeaks = 1;

// The named items of the assay's peak table in the channel, the flow marker's aside (flowMarker "": no
// marker); 0 when the assay has no such channel.
size_t NamedPeaks(const Assay& assay, int32_t channelIndex, const std::string& flowMarker);
// Indexes into assays of the included calibration runs, in list order: the runs a user may choose.
std::vector<size_t> BroadStandardCandidates(const std::vector<Assay>& assays);
// The index of the first candidate naming at most kBroadStandardNamedPeaks peaks in the channel; none
// when no candidate does.
std::optional<size_t> DefaultBroadStandard(const std::vector<Assay>& assays, int32_t channelIndex,
                                           const std::string& flowMarker);
