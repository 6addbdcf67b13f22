// cds-import's arguments, each option with its value, checked before anything is imported.
#include "host/import/ImportOptions.h"

#include "host/import/FieldText.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace {

// Every refusal goes through here: ok stays false and the options are left as built, so a caller
// reads ok and description before the options.
ImportOptionsResult Wrong(std::string description) {
    ImportOptionsResult result;
    result.description = std::move(description);
    return result;
}

// Only the exact lowercase words are taken; on any other text unit is left as it was and false is
// returned, so "Minutes" or "mL" is refused.
bool ParseUnit(const std::string& text, TimeUnit& unit) {
    if (text == "minutes")
        unit = TimeUnit::Minutes;
    else if (text == "seconds")
        unit = TimeUnit::Seconds;
    else if (text == "ml")
        unit = TimeUnit::Millilitres;
    else
        return false;
    return true;
}

// What each option with a value sets: "" or what is wrong with the value.
using Setter = std::function<std::string(const std::string&, ImportOptions&)>;

// Built once, on the first call, and shared by every later parse. An option is matched as a whole
// argument, so "--db=x" is an unknown option rather than --db with a value.
const std::map<std::string, Setter>& Options() {
    static const std::map<std::string, Setter> options = {
        {"--db", [](const std::string& v, ImportOptions& o) { return o.database = v, std::string(); }},
        {"--chromatograms", [](const std::string& v, ImportOptions& o) { return o.chromatograms = v, std::string(); }},
        {"--method", [](const std::string& v, ImportOptions& o) { return o.method = v, std::string(); }},
        {"--runs", [](const std::string& v, ImportOptions& o) { return o.runs = v, std::string(); }},
        {"--unit",
         [](const std::string& v, ImportOptions& o) {
             return ParseUnit(v, o.text.unit) ? std::string() : "--unit is minutes, seconds or ml, not " + v;
         }},
        {"--flow",
         [](const std::string& v, ImportOptions& o) {
             // Only '.' is the decimal mark here, unlike the run list's flow column, so "0,5" is
             // refused; text around the number, infinities and NaN are refused by DecimalNumber,
             // zero and negative flows here.
             const std::optional<double> flow = DecimalNumber(v, '.');
             if (!flow || *flow <= 0.0) return "--flow is a positive number of mL/min, not " + v;
             o.text.flow = *flow;
             return std::string();
         }},
        {"--decimal",
         [](const std::string& v, ImportOptions& o) {
             // Only the one-character strings pass, so v[0] is the mark itself.
             if (v != "." && v != ",") return "--decimal is . or , not " + v;
             o.text.decimalMark = v[0];
             return std::string();
         }},
    };
    return options;
}

}  // namespace

// One pass: an option with a value takes the next argument whatever it looks like, so "--db
// --help" names a database called "--help"; an option given twice keeps its last value, and the
// first bad argument ends the parse.
ImportOptionsResult ParseImportOptions(const std::vector<std::string>& arguments) {
    ImportOptionsResult result;
    ImportOptions& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // --help does not end the walk: an unknown option after it still refuses the arguments.
        if (argument == "--help") {
            options.help = true;
        } else if (argument.rfind("--", 0) != 0) {
            options.files.push_back(argument);
        } else if (!Options().contains(argument)) {
            return Wrong("unknown option " + argument);
        } else if (i + 1 >= arguments.size()) {
            return Wrong(argument + " needs a value");
        } else if (const std::string wrong = Options().at(argument)(arguments[++i], options); !wrong.empty()) {
            return Wrong(wrong);
        }
    }
    // With --help the needed options are not checked, so "--help" alone is ok.
    if (options.help) {
        result.ok = true;
        return result;
    }
    if (options.database.empty()) return Wrong("--db is needed");
    if (options.chromatograms.empty()) return Wrong("--chromatograms is needed");
    if (options.files.empty() && options.runs.empty()) return Wrong("no export to import");
    // A millilitre unit needs a positive flow; --flow is the only option that sets one, and it
    // stores nothing that is not positive.
    if (options.text.unit == TimeUnit::Millilitres && options.text.flow <= 0.0) return Wrong("--unit ml needs --flow");
    result.ok = true;
    return result;
}

const char* ImportUsage() {
    return "Usage: cds-import --db FILE --chromatograms DIR [--runs LIST.csv] [--method TEXT]\n"
           "                  [--unit minutes|seconds|ml] [--flow ML_PER_MIN] [--decimal .|,] [FILE...]\n"
           "Adds every export (delimited text: a time column, then one column per channel) to the host's\n"
           "database FILE (created when missing) as a run, its chromatogram file written into DIR, and prints\n"
           "each new assay id on a line of its own. The run list (CSV with a header row: file, sample, method,\n"
           "calibration, peaks as component@time;..., front, back, unit, flow, injection) says what each\n"
           "export is; files named on the command line come in as samples. An export that cannot be imported\n"
           "is named on standard error with the reason; the others still come in (exit status 1). The same\n"
           "export imported again is told, not added twice.\n";
}
