// Listed runs: injections grouped, channels gathered, peaks placed at their apexes.
#include "host/import/ListedRun.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

ExportRead Refused(const RunListEntry& entry, const std::string& reason) {
    ExportRead read;
    read.description = "run list line " + std::to_string(entry.line) + ": " + reason;
    return read;
}

// value1 is the channel's first time and value2 its step, as the export reader sets them; a
// fractional index gives a time between samples: start 0.5, step 0.01, index 10.5 gives 0.605.
double TimeOf(const Channel& channel, double index) { return channel.value1 + index * channel.value2; }

// The samples of channel from time from to time to, as indexes [first, last]; false when none lies there.
bool SamplesBetween(const Channel& channel, double from, double to, std::size_t& first, std::size_t& last) {
    // The channel needs at least one sample.
    const double end = TimeOf(channel, static_cast<double>(channel.samples.size() - 1));
    if (to < channel.value1 || from > end) return false;
    // The window is clipped to the run, then rounded inwards: start 0, step 0.1, from 0.25, to
    // 0.55 gives first ceil(2.5) = 3 and last floor(5.5) = 5. A window narrower than a step can
    // fall between two samples, leaving first above last.
    first = static_cast<std::size_t>(std::ceil(std::max(0.0, (from - channel.value1) / channel.value2)));
    last = std::min(channel.samples.size() - 1,
                    static_cast<std::size_t>(std::floor((std::min(to, end) - channel.value1) / channel.value2)));
    return first <= last;
}

// The highest sample's index among [first, last], moved to the vertex of the parabola through it and
// its two neighbours when both exist.
double Apex(const Channel& channel, std::size_t first, std::size_t last) {
    const std::vector<float>& s = channel.samples.Values();
    const auto highest =
        static_cast<std::size_t>(std::max_element(s.begin() + first, s.begin() + last + 1) - s.begin());
    // At the run's first or last sample one neighbour is missing, so the sample's own index is the
    // apex. The neighbours used may lie outside [first, last].
    if (highest == 0 || highest + 1 >= s.size()) return static_cast<double>(highest);
    const double left = s[highest - 1], middle = s[highest], right = s[highest + 1];
    // Only a top bent downwards moves the apex; a flat top (curvature 0) keeps the sample. Samples
    // 1, 3, 2 give curvature -3 and shift 0.5 * (1 - 2) / -3 ≈ 0.17; the clamp keeps the apex
    // within half a step.
    const double curvature = left - 2.0 * middle + right;
    const double shift = curvature < 0.0 ? 0.5 * (left - right) / curvature : 0.0;
    return static_cast<double>(highest) + std::clamp(shift, -0.5, 0.5);
}

TableItem Peak(const Channel& channel, const std::string& name, double apexIndex, double front, double back) {
    TableItem peak;
    peak.name = name;
    peak.time = TimeOf(channel, apexIndex);
    peak.front = front;
    peak.back = back;
    // The height is the sample nearest the apex, not the parabola's value there; left and right
    // are the samples nearest front and back.
    peak.height = channel.samples[static_cast<std::size_t>(std::lround(apexIndex))];
    peak.left = static_cast<int32_t>(std::lround((front - channel.value1) / channel.value2));
    peak.right = static_cast<int32_t>(std::lround((back - channel.value1) / channel.value2));
    return peak;
}

std::string Span(const Channel& channel) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4g to %.4g min", channel.value1,
                  TimeOf(channel, static_cast<double>(channel.samples.size() - 1)));
    return text;
}

// The standards' peaks of entry placed on channel; "" or why one cannot be.
std::string PlacePeaks(const RunListEntry& entry, Channel& channel) {
    // The table goes on the channel only when every listed peak is found, so one peak outside the
    // run refuses them all. A peak listed at 5.0 is searched over 4.8 to 5.2; found at 5.13, it
    // spans 4.93 to 5.33, clipped to the run.
    std::vector<TableItem> table;
    const double end = TimeOf(channel, static_cast<double>(channel.samples.size() - 1));
    for (const ListedPeak& listed : entry.peaks) {
        std::size_t first = 0;
        std::size_t last = 0;
        if (!SamplesBetween(channel, listed.time - kApexWindow, listed.time + kApexWindow, first, last))
            return listed.component + " near " + std::to_string(listed.time) + " min lies outside the run (" +
                   Span(channel) + ")";
        const double apex = Apex(channel, first, last);
        const double time = TimeOf(channel, apex);
        table.push_back(Peak(channel, listed.component, apex, std::max(channel.value1, time - kApexWindow),
                             std::min(end, time + kApexWindow)));
    }
    // Sorted by apex time, so the order of the list's components does not matter.
    std::sort(table.begin(), table.end(), [](const TableItem& a, const TableItem& b) { return a.time < b.time; });
    channel.table = std::move(table);
    return {};
}

// One unnamed peak between the entry's limits; "" or why it cannot be.
std::string LimitPeak(const RunListEntry& entry, Channel& channel) {
    std::size_t first = 0;
    std::size_t last = 0;
    // Called only when front is given; entries read by ReadRunList then also have a later back.
    if (!SamplesBetween(channel, *entry.front, *entry.back, first, last))
        return "the limits lie outside the run (" + Span(channel) + ")";
    channel.table = {Peak(channel, "", Apex(channel, first, last), *entry.front, *entry.back)};
    return {};
}

// A one-export group keeps that export's own fingerprint, matching the same file imported alone; a
// larger group hashes its fingerprints in list order, so another order gives another fingerprint.
uint64_t GroupFingerprint(const std::vector<uint64_t>& fingerprints) {
    std::string bytes;
    for (const uint64_t f : fingerprints) bytes.append(reinterpret_cast<const char*>(&f), sizeof f);
    return fingerprints.size() == 1 ? fingerprints.front() : Fingerprint(bytes);
}

}  // namespace

// The map holds each injection's group index, so a repeated injection joins its group: A (x), B
// (none), C (x) give [A, C], [B]. The pointers point into entries, which must outlive the groups.
std::vector<std::vector<const RunListEntry*>> Injections(const std::vector<RunListEntry>& entries) {
    std::vector<std::vector<const RunListEntry*>> groups;
    std::map<std::string, std::size_t> byInjection;
    for (const RunListEntry& entry : entries) {
        if (entry.injection.empty()) {
            groups.push_back({&entry});
            continue;
        }
        const auto [found, added] = byInjection.emplace(entry.injection, groups.size());
        if (added) groups.emplace_back();
        groups[found->second].push_back(&entry);
    }
    return groups;
}

// The group must not be empty. Its first entry leads: its list values and its export's source and
// date make the run; later entries add only channels, notes and fingerprints.
ExportRead ReadListedRun(const std::vector<const RunListEntry*>& group, const std::string& folder) {
    const RunListEntry& lead = *group.front();
    ExportRead run;
    std::vector<uint64_t> fingerprints;
    for (const RunListEntry* entry : group) {
        const fs::path file = fs::path(folder) / entry->file;  // an absolute file stays as it is
        ExportRead read = ReadRunFromExport(file.string(), entry->text);
        // The refusal names the line of the entry whose export failed, not the lead's.
        if (!read.ok) return Refused(*entry, read.description);
        run.notes.insert(run.notes.end(), read.notes.begin(), read.notes.end());
        if (entry == &lead)
            run.run = read.run;
        else
            run.run.channels.insert(run.run.channels.end(), read.run.channels.begin(), read.run.channels.end());
        fingerprints.push_back(read.run.fingerprint);
    }
    ImportedRun& imported = run.run;
    // Every export numbers its channels from 1, so they are renumbered in list order: two from the
    // lead and one after give 1, 2, 3.
    for (std::size_t c = 0; c < imported.channels.size(); ++c)
        imported.channels[c].number = static_cast<int32_t>(c + 1);
    imported.fingerprint = GroupFingerprint(fingerprints);
    // An empty list field left these unset, so the export's own value stays.
    imported.sample = lead.sample.value_or(imported.sample);
    imported.method = lead.method.value_or(imported.method);
    imported.calibration = lead.calibration;
    Channel& first = imported.channels.front();
    std::string problem;
    // Listed peaks come before limits; with neither, the export's own table, or its whole-run
    // peak, stays.
    if (!lead.peaks.empty())
        problem = PlacePeaks(lead, first);
    else if (lead.front)
        problem = LimitPeak(lead, first);
    if (!problem.empty()) return Refused(lead, problem);
    run.ok = true;
    return run;
}
