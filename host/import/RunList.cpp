// Run lists: CSV rows with quoted fields, each column's value checked as it is read.
#include "host/import/RunList.h"

#include "host/import/FieldText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace {

// One CSV row of line into fields; false for an unterminated quote or text after a closing quote.
bool SplitRow(std::string_view line, std::vector<std::string>& fields) {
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
    return !quoted;
}

// "component@time" entries separated by ";"; false for one that is not.
bool ParsePeaks(const std::string& text, std::vector<ListedPeak>& peaks) {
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
    if (!value.empty()) target = value;
    return true;
}

using Setter = std::function<bool(const std::string&, RunListEntry&)>;

// What each column sets; false for a value the column cannot take.
const std::map<std::string, Setter>& Columns() {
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
             if (v == "minutes")
                 e.text.unit = TimeUnit::Minutes;
             else if (v == "seconds")
                 e.text.unit = TimeUnit::Seconds;
             else if (v == "ml")
                 e.text.unit = TimeUnit::Millilitres;
             else
                 return v.empty();
             return true;
         }},
        {"flow",
         [](const std::string& v, RunListEntry& e) {
             if (v.empty()) return true;
             const std::optional<double> flow = TypedNumber(v);
             return flow && *flow > 0.0 && (e.text.flow = *flow, true);
         }},
        {"injection", [](const std::string& v, RunListEntry& e) { return e.injection = v, true; }},
    };
    return columns;
}

RunList Refused(std::size_t line, const std::string& reason) {
    RunList list;
    list.description = "line " + std::to_string(line) + ": " + reason;
    return list;
}

// Why the entry's values do not go together; "" when they do.
std::string Contradiction(const RunListEntry& entry) {
    if (entry.front.has_value() != entry.back.has_value()) return "front and back go together";
    if (entry.front && !(*entry.back > *entry.front)) return "back must come after front";
    if (entry.text.unit == TimeUnit::Millilitres && !(entry.text.flow > 0.0)) return "unit ml needs a flow";
    return {};
}

}  // namespace

RunList ReadRunList(std::string_view text, const TextExportOptions& defaults) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    RunList list;
    std::vector<std::string> header;
    std::vector<std::string> fields;
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (!SplitRow(line, fields)) return Refused(number, "a quote is not closed where it should be");
        if (header.empty()) {
            for (const std::string& name : fields)
                if (!Columns().contains(name)) return Refused(number, "unknown column \"" + name + "\"");
            if (std::find(fields.begin(), fields.end(), "file") == fields.end())
                return Refused(number, "there is no column \"file\"");
            header = fields;
            continue;
        }
        if (fields.size() != header.size())
            return Refused(
                number, std::to_string(fields.size()) + " fields under " + std::to_string(header.size()) + " columns");
        if (list.entries.size() == kMostListedRuns)
            return Refused(number, "more than " + std::to_string(kMostListedRuns) + " runs");
        RunListEntry entry;
        entry.line = number;
        entry.text = defaults;
        for (std::size_t c = 0; c < header.size(); ++c)
            if (!Columns().at(header[c])(fields[c], entry))
                return Refused(number, "\"" + fields[c] + "\" is no value for " + header[c]);
        if (const std::string contradiction = Contradiction(entry); !contradiction.empty())
            return Refused(number, contradiction);
        list.entries.push_back(std::move(entry));
    }
    if (header.empty()) return Refused(number, "the list has no header row");
    list.ok = true;
    return list;
}
