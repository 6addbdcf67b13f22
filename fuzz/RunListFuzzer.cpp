// libFuzzer target: any bytes as cds-import's run list. A read gives a description naming a line and no
// entries, or at most kMostListedRuns entries, each with a file, limits in order when given, a flow
// for millilitres, and lines that rise; the entries' injections group every entry exactly once.
#include "FuzzChecks.h"

#include "host/import/ListedRun.h"
#include "host/import/RunList.h"

#include <cstdint>
#include <string_view>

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
    return 0;
}
