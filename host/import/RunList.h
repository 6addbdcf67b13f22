// The run list: a CSV table (UTF-8, a header row) saying for each export what run it is: its sample,
// method, whether it calibrates, its standards' peaks, its integration limits, how its times are
// written, and which exports are the channels of one injection.
#pragma once

#include "host/import/TextExport.h"

#include <cstddef>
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
