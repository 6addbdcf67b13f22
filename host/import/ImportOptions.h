// cds-import's command line: the database, the chromatograms folder, the method text, how text
// exports write their times and numbers, and the exports to import.
#pragma once

#include "host/import/TextExport.h"

#include <string>
#include <vector>

struct ImportOptions {
    std::string database;
    std::string chromatograms;
    std::string method;  // the method text of every imported run the run list gives none
    std::string runs;  // the run list; "" for none
    TextExportOptions text;
    std::vector<std::string> files;
    bool help = false;
};

struct ImportOptionsResult {
    bool ok = false;
    std::string description;  // what is wrong with the arguments; "" when ok
    ImportOptions options;
};

// Exit codes: every run imported; some refused (the others are in); the arguments or the database
// refused, nothing imported.
inline constexpr int kImportOk = 0;
inline constexpr int kImportSomeRefused = 1;
inline constexpr int kImportWrongArguments = 2;

// The options of arguments (without the program's name). --db, --chromatograms and a run list (--runs)
// or at least one file are needed unless --help is given; --unit minutes|seconds|ml, --flow (mL/min, needed for ml) and
// --decimal . or , describe text exports.
ImportOptionsResult ParseImportOptions(const std::vector<std::string>& arguments);
// The usage text printed for --help and after wrong arguments.
const char* ImportUsage();
