// A list as a spreadsheet pastes it: tab-separated text under a line of column titles, the numbers with
// the decimal mark the user's spreadsheet reads. Shared by the workbench's copies of its lists. No Qt.
#pragma once

#include <string>
#include <vector>

// Whether a column holds numbers, whose decimal point a copy writes as the user's decimal mark.
enum class CellKind { Text, Number };

struct TableColumn {
    std::string title;  // UTF-8
    CellKind kind = CellKind::Text;
};

// The rows (UTF-8 cells, in the order of columns) under a line of the column titles, cells separated by
// tabs, each line ending in "\n". A tab or line break inside a cell becomes a space, so that every line
// keeps its columns; in a Number column each '.' becomes decimalMark (texts such as "nan" stay as they
// are). A row short of cells gets empty ones; cells beyond the columns are left out.
std::string TabSeparatedTable(const std::vector<TableColumn>& columns,
                              const std::vector<std::vector<std::string>>& rows, char decimalMark);
