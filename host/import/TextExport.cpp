// Delimited text exports: the separator and decimal mark found on the first row of numbers, the
// sample's name from the headers, the rows read with the C locale's numbers.
#include "host/import/TextExport.h"

#include "host/import/FieldText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// How a row splits: its separator (' ' for any run of blanks) and decimal mark.
struct RowFormat {
    char separator = '\t';
    char decimalMark = '.';
};

std::vector<std::string_view> Fields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    if (separator == ' ') {
        std::size_t at = 0;
        while (at < line.size()) {
            at = line.find_first_not_of(" \t", at);
            if (at == std::string_view::npos) break;
            const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
            fields.push_back(line.substr(at, end - at));
            at = end;
        }
        return fields;
    }
    for (std::size_t at = 0;;) {
        const std::size_t end = line.find(separator, at);
        fields.push_back(Trimmed(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at)));
        if (end == std::string_view::npos) return fields;
        at = end + 1;
    }
}

// The fields of line as numbers; nothing unless there are at least two and each is one.
std::optional<std::vector<double>> Row(std::string_view line, RowFormat format) {
    const std::vector<std::string_view> fields = Fields(line, format.separator);
    if (fields.size() < 2) return std::nullopt;
    std::vector<double> row;
    row.reserve(fields.size());
    for (std::string_view field : fields) {
        const std::optional<double> value = DecimalNumber(field, format.decimalMark);
        if (!value) return std::nullopt;
        row.push_back(*value);
    }
    return row;
}

// The first format, in the order tab, semicolon, comma, blanks, under which line is a row of numbers.
std::optional<RowFormat> FormatOf(std::string_view line, char toldDecimalMark) {
    for (const char separator : {'\t', ';', ',', ' '}) {
        for (const char decimalMark : {'.', ','}) {
            if (toldDecimalMark != 0 && decimalMark != toldDecimalMark) continue;
            if (separator == decimalMark) continue;
            if (Row(line, {separator, decimalMark})) return RowFormat{separator, decimalMark};
        }
    }
    return std::nullopt;
}

// text with its Latin and Russian capitals made small; every other byte as it is.
std::string Lowered(const std::string& text) {
    std::string lowered;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А to П
            lowered += {'\xD0', static_cast<char>(next + 0x20)};
            ++i;
        } else if (byte == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р to Я
            lowered += {'\xD1', static_cast<char>(next - 0x20)};
            ++i;
        } else {
            lowered += static_cast<char>(std::tolower(byte));
        }
    }
    return lowered;
}

// The value of a header line that names the sample ("SampleName: PS 1", "Sample name<TAB>PS 1",
// "Образец=PS 1"); nothing for any other line.
std::optional<std::string> SampleNameIn(std::string_view line) {
    const std::size_t end = line.find_first_of(":=\t;,");
    if (end == std::string_view::npos) return std::nullopt;
    std::string key;
    for (const char c : line.substr(0, end))
        if (c != ' ' && c != '_' && c != '-') key += c;
    key = Lowered(key);
    static constexpr std::array<std::string_view, 5> kKeys = {"samplename", "sample", "sampleid", "образец", "проба"};
    for (std::string_view known : kKeys)
        if (key == known) return std::string(Trimmed(line.substr(end + 1)));
    return std::nullopt;
}

// Whether the row shows its decimal mark: a row of whole numbers does not, and leaves it to a later one.
bool ShowsDecimalMark(std::string_view line, RowFormat format) {
    return line.find('.') != std::string_view::npos ||
           (format.separator != ',' && line.find(',') != std::string_view::npos);
}

double ToMinutes(double time, const TextExportOptions& options) {
    switch (options.unit) {
    case TimeUnit::Seconds: return time / 60.0;
    case TimeUnit::Millilitres: return time / options.flow;
    case TimeUnit::Minutes: break;
    }
    return time;
}

TextExport Refused(std::string description) {
    TextExport result;
    result.description = std::move(description);
    return result;
}

std::string LineName(std::size_t number) { return "line " + std::to_string(number); }

}  // namespace

TextExport ReadTextExport(std::string_view text, const TextExportOptions& options) {
    if (options.unit == TimeUnit::Millilitres && !(options.flow > 0.0 && std::isfinite(options.flow)))
        return Refused("times in millilitres need a positive flow rate");
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    TextExport result;
    std::optional<RowFormat> format;
    bool markFound = options.decimalMark != 0;
    std::size_t columns = 0;
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = Trimmed(text.substr(at, end - at));
        at = end + 1;
        ++number;
        if (line.empty()) continue;
        if (!format) {
            format = FormatOf(line, options.decimalMark);
            if (!format) {
                if (const std::optional<std::string> name = SampleNameIn(line); name && result.sampleName.empty())
                    result.sampleName = *name;
                continue;
            }
            columns = Fields(line, format->separator).size();
            if (columns - 1 > kMostTextChannels)
                return Refused(LineName(number) + ": " + std::to_string(columns - 1) + " channels, more than " +
                               std::to_string(kMostTextChannels));
            result.channels.resize(columns - 1);
        }
        std::optional<std::vector<double>> row = Row(line, *format);
        if (!row && !markFound && format->separator != ',') {
            const RowFormat comma{format->separator, ','};
            if ((row = Row(line, comma))) format = comma;
        }
        markFound = markFound || (row && ShowsDecimalMark(line, *format));
        if (!row) return Refused(LineName(number) + " is not a row of numbers");
        if (row->size() != columns)
            return Refused(LineName(number) + " has " + std::to_string(row->size()) + " fields, the rows before it " +
                           std::to_string(columns));
        result.times.push_back(ToMinutes(row->front(), options));
        for (std::size_t c = 1; c < columns; ++c) result.channels[c - 1].push_back((*row)[c]);
    }
    if (!format) return Refused("no row of numbers");
    result.ok = true;
    return result;
}
