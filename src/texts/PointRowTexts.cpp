// Points list texts through the module's locale-independent number formatter.
#include "texts/PointRowTexts.h"

#include "base/NumberText.h"
#include "texts/TableText.h"

#include <cstdint>

std::array<std::string, 5> PointRowTexts(const CalibrationPoint& point, const std::string& componentName) {
    // A point of a saved calibration is held by no listed run.
    const int64_t position = static_cast<int64_t>(point.assayIndex) + 1;
    const std::string run = position > 0 ? std::to_string(position) + " / " : std::string();
    return {run + componentName, FormatFixed(point.time, 2), FormatFixed(point.fitMolarMass, 2),
            FormatFixed(point.K, 6), FormatFixed(point.Alpha, 3)};
}

std::array<std::string, 2> PointFitTexts(const CalibrationPoint& point) {
    const auto text = [](const std::optional<double>& value) {
        if (!value) return std::string();
        // A deviation that rounds to nothing has no side: "-0.00" would read as a fault of the point.
        std::string shown = FormatFixed(*value, 2);
        return shown == "-0.00" ? shown.substr(1) : shown;
    };
    return {text(point.curveMolarMass), text(point.deviation)};
}

std::vector<std::string> PointCells(const PointsListRow& row, const std::array<bool, 3>& shown) {
    std::vector<std::string> cells{row.texts[0], row.texts[1]};
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i]) cells.push_back(row.texts[i + 2]);
    cells.insert(cells.end(), row.fitTexts.begin(), row.fitTexts.end());
    return cells;
}

std::string TabSeparatedPoints(const std::vector<std::string>& titles, const std::vector<PointsListRow>& rows,
                               const std::array<bool, 3>& shown, char decimalMark) {
    std::vector<TableColumn> columns;
    for (size_t i = 0; i < titles.size(); ++i)
        columns.push_back({titles[i], i == 0 ? CellKind::Text : CellKind::Number});
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    for (const PointsListRow& row : rows) cells.push_back(PointCells(row, shown));
    return TabSeparatedTable(columns, cells, decimalMark);
}
