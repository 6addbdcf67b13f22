// The flow marker: a small molecule every run carries, eluting where only the flow rate puts it. The
// standards' runs give its reference time; a sample whose marker comes earlier ran at a higher flow, and
// each of its times is stretched by reference / its own marker time before a molar mass is read off.
#pragma once

#include "records/Peak.h"

#include <optional>
#include <string>
#include <vector>

// The retention time (minutes) of the first peak named marker; none when there is no such peak or its
// time is not a finite positive number.
std::optional<double> MarkerTime(const std::vector<Peak>& peaks, const std::string& marker);

// peaks without those named marker, in their order: the ones that bound a sample's slices.
std::vector<Peak> PeaksBesideMarker(const std::vector<Peak>& peaks, const std::string& marker);
