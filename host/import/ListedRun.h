// The runs a run list makes: its entries grouped by injection, each group's exports read into one run
// whose channels follow in list order, with the list's sample, method, calibration mark, standards'
// peaks and integration limits.
#pragma once

#include "host/import/RunFromExport.h"
#include "host/import/RunList.h"

#include <string>
#include <vector>

// How far from the time a list gives a standard's peak its apex is looked for, minutes.
inline constexpr double kApexWindow = 0.2;

// The entries in groups: those with the same non-empty injection together, in the order of their
// first entry; every other entry alone.
std::vector<std::vector<const RunListEntry*>> Injections(const std::vector<RunListEntry>& entries);

// The run of one group, its files found relative to folder (the list's). Its first channel carries
// the peak table: each listed peak at the highest sample within kApexWindow of its time (refined
// between the neighbouring samples by a parabola) and kApexWindow wide on each side, or one unnamed
// peak between the limits given, or the export's own. No run, with a description naming the list's
// line, when an export cannot be read or a peak or limit lies outside the run.
ExportRead ReadListedRun(const std::vector<const RunListEntry*>& group, const std::string& folder);
