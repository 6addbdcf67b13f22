// libFuzzer target: any bytes as cds-import's run list. A read gives a description naming a line and no
// entries, or at most kMostListedRuns entries, each with a file, limits in order when given, a flow
// for millilitres, and lines that rise; the entries' injections group every entry exactly once; and the
// entries written back as a list read again to the same entries, or are refused with a reason.
#include "FuzzChecks.h"

#include "host/import/ListedRun.h"
#include "host/import/RunList.h"

#include <cstdint>
#include <string_view>

namespace {

bool Same(const RunListEntry& a, const RunListEntry& b) {
    const auto samePeaks = [](const std::vector<ListedPeak>& x, const std::vector<ListedPeak>& y) {
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].component != y[i].component || x[i].time != y[i].time) return false;
        return true;
    };
    return a.file == b.file && a.sample == b.sample && a.method == b.method && a.calibration == b.calibration &&
           samePeaks(a.peaks, b.peaks) && a.front == b.front && a.back == b.back && a.text.unit == b.text.unit &&
           a.text.flow == b.text.flow && a.injection == b.injection;
}

void CheckWrittenBack(const RunList& list) {
    const RunListText written = WriteRunList(list.entries);
    if (!written.ok) {
        Require(!written.description.empty(), "a list that cannot be written says why");
        return;
    }
    const RunList again = ReadRunList(written.text, {});
    Require(again.ok && again.entries.size() == list.entries.size(), "a written list reads back whole");
    for (std::size_t i = 0; i < list.entries.size(); ++i)
        Require(Same(list.entries[i], again.entries[i]), "a written list reads back to the same entries");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RunList list = ReadRunList(bytes, {});
    if (!list.ok) {
        Require(list.description.rfind("line ", 0) == 0 && list.entries.empty(), "a refusal names its line");
        return 0;
    }
    Require(list.entries.size() <= kMostListedRuns, "at most the most runs");
    std::size_t line = 0;
    for (const RunListEntry& entry : list.entries) {
        Require(!entry.file.empty(), "every entry names its file");
        Require(entry.line > line, "the entries' lines rise");
        line = entry.line;
        Require(entry.front.has_value() == entry.back.has_value() && (!entry.front || *entry.back > *entry.front),
                "limits come in pairs, in order");
        Require(entry.text.unit != TimeUnit::Millilitres || entry.text.flow > 0.0, "millilitres have a flow");
        for (const ListedPeak& peak : entry.peaks) Require(!peak.component.empty(), "every peak names its component");
    }
    std::size_t grouped = 0;
    for (const auto& group : Injections(list.entries)) grouped += group.size();
    Require(grouped == list.entries.size(), "every entry is in one injection");
    CheckWrittenBack(list);
    return 0;
}
