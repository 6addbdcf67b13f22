// Run lists: CSV rows with quoted fields, each column's value checked as it is read.
#include "host/import/RunList.h"

#include "host/import/FieldText.h"
#include "host/import/FileContent.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace {

// One CSV row of line into fields; false for an unterminated quote or text after a closing quote.
bool SplitRow(std::string_view line, std::vector<std::string>& fields) {
    // A row starts as one empty field, so a blank line gives one field and "a," gives "a" and "";
    // a comma inside quotes stays text.
    fields.assign(1, {});
    bool quoted = false;
    bool closed = false;  // a quoted field ended: only a comma may follow
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        std::string& field = fields.back();
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                field += line[++i];
            else
                quoted = false, closed = true;
        } else if (c == ',') {
            fields.emplace_back();
            closed = false;
        } else if (closed || (c == '"' && !field.empty())) {
            return false;
        } else if (c == '"') {
            quoted = true;
        } else {
            field += c;
        }
    }
    // Rows were split at line breaks first, so a quoted field cannot span lines and a quote still
    // open here refuses the row.
    return !quoted;
}

// "component@time" entries separated by ";"; false for one that is not.
bool ParsePeaks(const std::string& text, std::vector<ListedPeak>& peaks) {
    // Items run up to each ';' and the last to the end; blank items are skipped, so "a@1;;b@2;"
    // gives two peaks. The last '@' splits, so "x@y@5" is "x@y" at 5, and the time takes either
    // mark: "a@1,5" is 1.5. Peaks are appended to the entry's.
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(';', at), text.size());
        const std::string item = text.substr(at, end - at);
        at = end + 1;
        if (item.find_first_not_of(' ') == std::string::npos) continue;
        const std::size_t sign = item.rfind('@');
        const std::optional<double> time =
            sign == std::string::npos ? std::nullopt : TypedNumber(item.substr(sign + 1));
        const std::string component(Trimmed(item.substr(0, std::min(sign, item.size()))));
        if (!time || component.empty()) return false;
        peaks.push_back({component, *time});
    }
    return true;
}

// An empty field leaves the value to the export or the command line.
bool SetUnlessEmpty(const std::string& value, std::optional<std::string>& target) {
    // Always true: any text is a sample or a method.
    if (!value.empty()) target = value;
    return true;
}

// The unit column's words for each time unit.
constexpr std::array<std::pair<TimeUnit, const char*>, 3> kUnitNames{
    {{TimeUnit::Minutes, "minutes"}, {TimeUnit::Seconds, "seconds"}, {TimeUnit::Millilitres, "ml"}}};

using Setter = std::function<bool(const std::string&, RunListEntry&)>;

// What each column sets; false for a value the column cannot take.
const std::map<std::string, Setter>& Columns() {
    // Built once and shared. Each setter gets one field and the entry already holding the
    // defaults; file refuses an empty field, calibration takes only "1", "0" or "", and front and
    // back any number TypedNumber reads.
    static const std::map<std::string, Setter> columns = {
        {"file", [](const std::string& v, RunListEntry& e) { return !(e.file = v).empty(); }},
        {"sample", [](const std::string& v, RunListEntry& e) { return SetUnlessEmpty(v, e.sample); }},
        {"method", [](const std::string& v, RunListEntry& e) { return SetUnlessEmpty(v, e.method); }},
        {"calibration",
         [](const std::string& v, RunListEntry& e) { return (e.calibration = v == "1") || v == "0" || v.empty(); }},
        {"peaks", [](const std::string& v, RunListEntry& e) { return ParsePeaks(v, e.peaks); }},
        {"front",
         [](const std::string& v, RunListEntry& e) { return v.empty() || (e.front = TypedNumber(v)).has_value(); }},
        {"back",
         [](const std::string& v, RunListEntry& e) { return v.empty() || (e.back = TypedNumber(v)).has_value(); }},
        {"unit",
         [](const std::string& v, RunListEntry& e) {
             const auto named =
                 std::find_if(kUnitNames.begin(), kUnitNames.end(), [&](const auto& unit) { return v == unit.second; });
             // An empty field keeps the defaults' unit; any word but the three is refused.
             if (named == kUnitNames.end()) return v.empty();
             e.text.unit = named->first;
             return true;
         }},
        {"flow",
         [](const std::string& v, RunListEntry& e) {
             if (v.empty()) return true;
             const std::optional<double> flow = TypedNumber(v);
             // An empty field keeps the default flow; a flow at or below zero is refused.
             return flow && *flow > 0.0 && (e.text.flow = *flow, true);
         }},
        {"injection", [](const std::string& v, RunListEntry& e) { return e.injection = v, true; }},
    };
    return columns;
}

// Line numbers count every physical line from 1, blank ones and the header included, as an editor
// counts them.
RunList Refused(std::size_t line, const std::string& reason) {
    RunList list;
    list.description = "line " + std::to_string(line) + ": " + reason;
    return list;
}

// Why the entry's values do not go together; "" when they do.
std::string Contradiction(const RunListEntry& entry) {
    // Front and back come both or neither, back strictly after front. The ml check also sees a
    // flow from the defaults, so a row with unit ml and an empty flow passes when the defaults
    // hold a positive one.
    if (entry.front.has_value() != entry.back.has_value()) return "front and back go together";
    if (entry.front && !(*entry.back > *entry.front)) return "back must come after front";
    if (entry.text.unit == TimeUnit::Millilitres && !(entry.text.flow > 0.0)) return "unit ml needs a flow";
    return {};
}

}  // namespace

RunList ReadRunList(std::string_view text, const TextExportOptions& defaults) {
    // A UTF-8 byte order mark would otherwise join the first column's name and make it unknown.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    RunList list;
    std::vector<std::string> header;
    std::vector<std::string> fields;
    std::size_t number = 0;
    // Lines end at '\n'; a last line without one is read too, and a final newline adds no empty
    // line.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Lines of only spaces and tabs are skipped anywhere, so the header is the first other
        // line.
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (!SplitRow(line, fields)) return Refused(number, "a quote is not closed where it should be");
        // Column names are taken exactly: "File" or " file" is unknown. A column named twice is
        // accepted and its setter runs for each field.
        if (header.empty()) {
            for (const std::string& name : fields)
                if (!Columns().contains(name)) return Refused(number, "unknown column \"" + name + "\"");
            if (std::find(fields.begin(), fields.end(), "file") == fields.end())
                return Refused(number, "there is no column \"file\"");
            header = fields;
            continue;
        }
        // Every row needs exactly as many fields as the header has columns; a trailing comma adds
        // one.
        if (fields.size() != header.size())
            return Refused(
                number, std::to_string(fields.size()) + " fields under " + std::to_string(header.size()) + " columns");
        // Checked before the row is added, so at most kMostListedRuns entries are kept.
        if (list.entries.size() == kMostListedRuns)
            return Refused(number, "more than " + std::to_string(kMostListedRuns) + " runs");
        RunListEntry entry;
        entry.line = number;
        // Defaults first, so the row's unit and flow columns override them for this entry only.
        entry.text = defaults;
        // The columns are set in header order, and the first value a column refuses refuses the
        // whole list.
        for (std::size_t c = 0; c < header.size(); ++c)
            if (!Columns().at(header[c])(fields[c], entry))
                return Refused(number, "\"" + fields[c] + "\" is no value for " + header[c]);
        if (const std::string contradiction = Contradiction(entry); !contradiction.empty())
            return Refused(number, contradiction);
        list.entries.push_back(std::move(entry));
    }
    // Empty text or only blank lines has no header; a header with no rows is an ok, empty list.
    if (header.empty()) return Refused(number, "the list has no header row");
    list.ok = true;
    return list;
}

// The file's size is capped at kMostRunListBytes before it is read. A file refusal already names
// the path; only a refusal of the text gets the path put in front.
RunList ReadRunListFile(const std::string& path, const TextExportOptions& defaults) {
    const FileContent file = ReadFileContent(path, kMostRunListBytes);
    if (!file.ok) {
        RunList refused;
        refused.description = file.description;
        return refused;
    }
    RunList list = ReadRunList(file.View(), defaults);
    if (!list.ok) list.description = path + ": " + list.description;
    return list;
}

namespace {

// A field as SplitRow reads it back: quoted when it holds a separator or a quote.
std::string CsvField(const std::string& value) {
    // A field holding a comma, quote or ';' is quoted with each quote doubled: a"b becomes "a""b".
    if (value.find_first_of(",\";") == std::string::npos) return value;
    std::string quoted = "\"";
    for (const char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The shortest text that reads back as value.
std::string NumberText(double value) {
    std::array<char, 32> text{};
    // std::to_chars without a format writes the shortest text that reads back the same: 0.1 gives
    // "0.1". 32 characters hold any double's shortest form.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), written.ptr);
}

// An absent value is an empty field, which the reader leaves absent.
std::string OptionalNumber(const std::optional<double>& value) { return value ? NumberText(*value) : std::string(); }

// Why the peaks cannot be written so that they read back; "" when they can.
std::string PeaksProblem(const std::vector<ListedPeak>& peaks) {
    // Each check matches the reader: an empty component is refused, a ';' would split the item,
    // spaces at either end would be trimmed, and a time that is not finite cannot be read. An '@'
    // reads back, as the reader splits at the last one.
    for (const ListedPeak& peak : peaks)
        if (peak.component.empty() || peak.component.find(';') != std::string::npos || peak.component.front() == ' ' ||
            peak.component.back() == ' ' || !std::isfinite(peak.time))
            return "the peak \"" + peak.component + "\" cannot be written";
    return {};
}

std::string PeaksText(const std::vector<ListedPeak>& peaks) {
    std::string text;
    for (const ListedPeak& peak : peaks)
        text += (text.empty() ? "" : ";") + peak.component + "@" + NumberText(peak.time);
    return text;
}

// The entry's fields in the order of kWrittenColumns.
std::vector<std::string> Fields(const RunListEntry& entry) {
    // The unit is written in kUnitNames' words; a flow not above zero becomes an empty field.
    const auto unit = std::find_if(kUnitNames.begin(), kUnitNames.end(),
                                   [&](const auto& named) { return named.first == entry.text.unit; });
    return {entry.file,
            entry.sample.value_or(""),
            entry.method.value_or(""),
            entry.calibration ? "1" : "0",
            PeaksText(entry.peaks),
            OptionalNumber(entry.front),
            OptionalNumber(entry.back),
            unit->second,
            entry.text.flow > 0.0 ? NumberText(entry.text.flow) : std::string(),
            entry.injection};
}

// The order Fields follows; every name is a column ReadRunList knows, so the header reads back.
constexpr const char* kWrittenColumns = "file,sample,method,calibration,peaks,front,back,unit,flow,injection";

}  // namespace

// Each entry is checked as ReadRunList would check it: a named file, Contradiction's rules, peaks
// that read back, and no line break in any field, since the reader splits lines before it sees
// quotes. The first bad entry, counted from 1, leaves no text.
RunListText WriteRunList(const std::vector<RunListEntry>& entries) {
    RunListText list;
    // Lines end in "\r\n", whose '\r' the reader removes.
    std::string text = std::string(kWrittenColumns) + "\r\n";
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const RunListEntry& entry = entries[e];
        const std::vector<std::string> fields = Fields(entry);
        std::string problem = entry.file.empty() ? "the file is not named" : Contradiction(entry);
        if (problem.empty()) problem = PeaksProblem(entry.peaks);
        if (problem.empty() && std::any_of(fields.begin(), fields.end(), [](const std::string& field) {
                return field.find_first_of("\r\n") != std::string::npos;
            }))
            problem = "a field holds a line break";
        if (!problem.empty()) {
            list.description = "entry " + std::to_string(e + 1) + " (" + entry.file + "): " + problem;
            return list;
        }
        for (std::size_t f = 0; f < fields.size(); ++f) text += (f == 0 ? "" : ",") + CsvField(fields[f]);
        text += "\r\n";
    }
    list.ok = true;
    list.text = std::move(text);
    return list;
}
