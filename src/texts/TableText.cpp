// Tab-separated tables for the clipboard.
#include "texts/TableText.h"

#include <cstddef>

namespace {

void AppendCell(std::string& text, const std::string& cell, CellKind kind, char decimalMark) {
    for (const char c : cell) {
        // '\r' is replaced too, so a "\r\n" inside a cell becomes two spaces.
        if (c == '\t' || c == '\n' || c == '\r')
            text += ' ';
        else if (c == '.' && kind == CellKind::Number)
            text += decimalMark;
        else
            text += c;
    }
}

}  // namespace

std::string TabSeparatedTable(const std::vector<TableColumn>& columns,
                              const std::vector<std::vector<std::string>>& rows, char decimalMark) {
    std::string text;
    for (size_t i = 0; i < columns.size(); ++i) {
        // The separator goes before every cell but the first, so no line ends in a tab.
        if (i > 0) text += '\t';
        // Titles are always Text, so a '.' in a title is kept.
        AppendCell(text, columns[i].title, CellKind::Text, decimalMark);
    }
    text += '\n';
    for (const std::vector<std::string>& row : rows) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) text += '\t';
            // The tab is written before this check, so a short row still keeps each later column's
            // place.
            if (i < row.size()) AppendCell(text, row[i], columns[i].kind, decimalMark);
        }
        text += '\n';
    }
    return text;
}
