// Reading a table the way labs hand it over: a paper's CSV, a Russian spreadsheet's "12,5;150000", or
// two columns copied out of a document with blanks between them.
#include "workbench/CalibrationTableText.h"

#include "base/NumberText.h"
#include "data/BoundedFile.h"
#include "workbench/SavedCalibration.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// Spaces, tabs and carriage returns are stripped at both ends, so a CRLF line loses its '\r'. A
// string that is all blanks becomes empty.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The whole field as one finite number; "," taken for "." when decimalComma.
std::optional<double> FieldNumber(std::string_view field, bool decimalComma) {
    std::string text(Trimmed(field));
    if (decimalComma) std::replace(text.begin(), text.end(), ',', '.');
    // Only one leading '+' is dropped before parsing, so "+12.5" gives 12.5 and "++1" is refused.
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    const std::optional<double> value = ParseWholeDouble(text);
    // Infinities and NaN are refused, so every row keeps two finite numbers.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Each separator ends a field, so adjacent separators give an empty field between them ("a;;b"
// gives "a", "", "b"). Because the loop runs while start <= size, a trailing separator yields an
// empty last field and an empty line yields one empty field.
std::vector<std::string_view> Split(std::string_view line, std::string_view separators) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t end = std::min(line.find_first_of(separators, start), line.size());
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// Blanks between the fields are one separator however many there are.
std::vector<std::string_view> SplitOnBlanks(std::string_view line) {
    std::vector<std::string_view> fields = Split(line, " \t");
    std::erase_if(fields, [](std::string_view field) { return field.empty(); });
    return fields;
}

// The pair a line holds, or none.
std::optional<TablePoint> RowOf(std::string_view line) {
    std::vector<std::string_view> fields;
    bool decimalComma = true;
    // A tab or semicolon wins over blanks and commas. Blanks then stay inside fields and a comma
    // is the decimal mark: "12,5;150000" gives 12.5 and 150000.
    if (line.find_first_of("\t;") != std::string_view::npos) {
        fields = Split(line, "\t;");
        // A spreadsheet row copied with its empty cells after the last number.
        while (fields.size() > 2 && Trimmed(fields.back()).empty()) fields.pop_back();
    } else if (line.find(' ') != std::string_view::npos) {
        // A line split on blanks also keeps the decimal comma, so "12,5 150000" gives 12.5 and
        // 150000.
        fields = SplitOnBlanks(line);
    } else {
        // A comma separates fields only when the line has no tab, semicolon or blank.
        // "12.5,150000" gives two fields, while "12,5,150000" gives three and is refused.
        fields = Split(line, ",");
        decimalComma = false;
    }
    // Exactly two fields make a row; a third number or a lone number makes the line no pair.
    if (fields.size() != 2) return std::nullopt;
    const std::optional<double> time = FieldNumber(fields[0], decimalComma);
    const std::optional<double> molarMass = FieldNumber(fields[1], decimalComma);
    if (!time || !molarMass) return std::nullopt;
    return TablePoint{*time, *molarMass};
}

}  // namespace

CalibrationTableTextResult ParseCalibrationTable(std::string_view text) {
    CalibrationTableTextResult result;
    bool first = true;
    size_t number = 0;
    // The number == 0 test lets an empty text pass once through the body, so it yields no rows and
    // an ok status.
    for (std::string_view rest = text; !rest.empty() || number == 0;) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = Trimmed(rest.substr(0, end));
        // Taking the smaller of end+1 and the size keeps the prefix removal inside the text when
        // the last line has no newline.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::optional<TablePoint> row = RowOf(line);
        // std::exchange clears first on the first non-empty, non-comment line, whether or not that
        // line parses. Only that line can be a header, so a header-like line further down fails
        // the parse.
        const bool header = std::exchange(first, false) && !row;
        if (header) continue;
        // The number counts every line from 1, including skipped empty and comment lines, so it
        // matches the line the user sees in an editor.
        if (!row) {
            result.status = Status::Failed(MessageId::CalibrationTableLineWrong, std::to_string(number));
            // The rows are cleared so that a failed result carries no partial table.
            result.rows.clear();
            return result;
        }
        result.rows.push_back(*row);
    }
    return result;
}

CalibrationTableTextResult ReadCalibrationTable(const std::string& path) {
    CalibrationTableTextResult result;
    std::string bytes;
    if (!ReadBoundedFile(path, kLargestCalibrationFile, bytes)) {
        // A failed read that leaves errno at 0 is reported as a refusal with
        // CalibrationFileMalformed as its reason. Any other errno is reported as not read, with
        // the system's text for it.
        if (errno == 0) {
            result.status = Status::Failed(MessageId::CalibrationFileRefused, path);
            result.status.message.reason.push_back({MessageId::CalibrationFileMalformed});
        } else {
            result.status = Status::Failed(MessageId::CalibrationFileNotRead, path + ": " + std::strerror(errno));
        }
        return result;
    }
    result = ParseCalibrationTable(bytes);
    // On a parse failure, the line message is kept as the reason under a refusal that names the
    // path.
    if (!result.status) {
        Message reason = std::move(result.status.message);
        result.status = Status::Failed(MessageId::CalibrationFileRefused, path);
        result.status.message.reason.push_back(std::move(reason));
    }
    return result;
}
