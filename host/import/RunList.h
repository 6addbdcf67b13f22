// The run list: a CSV table (UTF-8, a header row) saying for each export what run it is: its sample,
// method, whether it calibrates, its standards' peaks, its integration limits, how its times are
// written, and which exports are the channels of one injection.
#pragma once

#include "host/import/TextExport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A standard's peak as the list gives it: the component's key and about when it comes out (minutes).
struct ListedPeak {
    std::string component;
    double time = 0.0;
};

struct RunListEntry {
    std::size_t line = 0;  // of the list, for messages
    std::string file;  // as the list writes it
    std::optional<std::string> sample;  // the export's own name when absent
    std::optional<std::string> method;  // the command line's when absent
    bool calibration = false;
    std::vector<ListedPeak> peaks;
    std::optional<double> front;  // minutes; a sample's integration limits, both or neither
    std::optional<double> back;
    TextExportOptions text;  // unit and flow of a text export
    std::string injection;  // entries with the same non-empty value are the channels of one run
};

struct RunList {
    bool ok = false;
    std::string description;  // what is wrong, naming the line and the column; "" when ok
    std::vector<RunListEntry> entries;  // in list order
};

// Most entries one list may hold.
inline constexpr std::size_t kMostListedRuns = 10000;

// Reads the list. The header names the columns, in any order: "file" (required), "sample", "method",
// "calibration" (0 or 1), "peaks" ("component@time" separated by ";"), "front" and "back", "unit"
// (minutes, seconds or ml), "flow" (mL/min), "injection"; an unknown column is refused. Fields may be
// quoted ("..." with "" for a quote). Numbers take "." or "," as the decimal mark. Entries start from
// defaults (the command line's text options). Nothing is read, with a description, for a malformed
// row, an empty file name, a bad value, front without back or back before front, or more than
// kMostListedRuns entries.
RunList ReadRunList(std::string_view text, const TextExportOptions& defaults);

// The most bytes a run list file may have.
inline constexpr std::uintmax_t kMostRunListBytes = std::uintmax_t{16} << 20;

// Reads the list in the file at path as ReadRunList does; nothing, with a description naming the
// path, for a file that cannot be read or is larger than kMostRunListBytes.
RunList ReadRunListFile(const std::string& path, const TextExportOptions& defaults);

struct RunListText {
    bool ok = false;
    std::string description;  // which entry cannot be written and why; "" when ok
    std::string text;  // the list's CSV; "" when not ok
};

// The CSV of entries, every column in the header, that ReadRunList reads back to the same entries
// (their lines counted from 2, an empty sample or method read as none, no flow and the decimal mark left
// to the reader's defaults). Fields holding a comma, quote or semicolon are quoted; numbers are written with
// "." in their shortest exact form. Nothing, with a description, for an entry ReadRunList would
// refuse, a field with a line break, or a component key that is empty, holds ";" or starts or ends
// with a blank.
RunListText WriteRunList(const std::vector<RunListEntry>& entries);
