// Samples table texts through the module's locale-independent number formatter.
#include "texts/SampleRowTexts.h"

#include "base/NumberText.h"
#include "texts/TableText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAverageDigits = 6;
constexpr int kOutsideDigits = 2;
constexpr int kTypedValueDigits = 15;

// The enum's order is the order of the row's texts, so an enumerator is used directly as the
// index.
constexpr size_t Column(SampleColumn column) { return static_cast<size_t>(column); }

// Every column but the file name and the sample name is numeric, so a copy writes its '.' as the
// decimal mark.
bool HoldsNumbers(size_t column) {
    return column != Column(SampleColumn::FileName) && column != Column(SampleColumn::Sample);
}

}  // namespace

std::string ShownFileName(const std::string& path) {
    // A path with no separator is returned whole; a path ending in a separator gives "".
    const std::string::size_type slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string AverageText(double value) {
    // Zero and non-finite values skip log10, which has no finite value there, and are written with
    // no decimals.
    if (!std::isfinite(value) || value == 0.0) return FormatFixed(value, 0);
    // This counts the digits before the point. For 25228.6 it is 5, so 1 decimal; for 0.0123 it is
    // -1, so 7 decimals give 0.0123000.
    int leading = static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1;
    // A value just below a power of ten rounds up to it (0.99999999 to 1): count the digits of the
    // rounded value, or it shows one digit more than its neighbour a hair above the power (1.00000).
    const double scale = std::pow(10.0, kAverageDigits - leading);
    // For 999999.7 the count is 6, the rounded value 1000000 reaches 1e6, and the count becomes 7,
    // giving "1000000".
    if (std::abs(std::round(value * scale)) >= std::pow(10.0, kAverageDigits)) ++leading;
    // Values of a million or more get no decimals, never a negative count.
    return FormatFixed(value, std::max(0, kAverageDigits - leading));
}

std::array<std::string, 6> AverageTexts(const MolarMassAverages& averages) {
    const double values[] = {averages.Mn, averages.Mw, averages.MwMn, averages.Mz, averages.Mz1, averages.Mp};
    std::array<std::string, 6> texts;
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = AverageText(values[i]);
    return texts;
}

std::string TypedValueText(double value) { return FormatGeneral(value, kTypedValueDigits); }

SampleRow SampleRowOf(const Assay& assay, const AssayResults& results, const MarkHouwink& constants) {
    SampleRow row;
    row.assayIndex = results.assayIndex;
    row.texts[Column(SampleColumn::FileName)] = ShownFileName(assay.fileName);
    row.texts[Column(SampleColumn::Sample)] = assay.sample;
    const std::array<std::string, 6> averages = AverageTexts(results.averages);
    // The six averages fill consecutive columns from Mn, so Mn to Mp must stay adjacent and in
    // AverageTexts' order.
    std::copy(averages.begin(), averages.end(), row.texts.begin() + Column(SampleColumn::Mn));
    row.texts[Column(SampleColumn::OutsideRange)] = FormatFixed(results.outsideRange, kOutsideDigits);
    row.texts[Column(SampleColumn::K)] = TypedValueText(constants.K);
    row.texts[Column(SampleColumn::Alpha)] = TypedValueText(constants.Alpha);
    // A NaN share compares false and is not marked.
    row.outsideMarked = results.outsideRange > kOutsideRangeMarked;
    row.averagesMarked = !AveragesSound(results.averages);
    return row;
}

std::string TabSeparatedSamples(const std::array<std::string, static_cast<size_t>(SampleColumn::Count)>& titles,
                                const std::vector<SampleRow>& rows, char decimalMark) {
    std::vector<TableColumn> columns;
    for (size_t i = 0; i < titles.size(); ++i)
        columns.push_back({titles[i], HoldsNumbers(i) ? CellKind::Number : CellKind::Text});
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    // Every row holds one text per column, so no row is short of cells.
    for (const SampleRow& row : rows) cells.emplace_back(row.texts.begin(), row.texts.end());
    return TabSeparatedTable(columns, cells, decimalMark);
}
