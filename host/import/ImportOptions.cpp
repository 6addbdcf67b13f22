// cds-import's arguments, each option with its value, checked before anything is imported.
#include "host/import/ImportOptions.h"

#include <charconv>
#include <cmath>

namespace {

ImportOptionsResult Wrong(std::string description) {
    ImportOptionsResult result;
    result.description = std::move(description);
    return result;
}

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

bool ParseFlow(const std::string& text, double& flow) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), flow);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(flow) && flow > 0.0;
}

}  // namespace

ImportOptionsResult ParseImportOptions(const std::vector<std::string>& arguments) {
    ImportOptionsResult result;
    ImportOptions& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help") {
            options.help = true;
            continue;
        }
        if (argument.rfind("--", 0) != 0) {
            options.files.push_back(argument);
            continue;
        }
        if (i + 1 >= arguments.size()) return Wrong(argument + " needs a value");
        const std::string& value = arguments[++i];
        if (argument == "--db")
            options.database = value;
        else if (argument == "--chromatograms")
            options.chromatograms = value;
        else if (argument == "--method")
            options.method = value;
        else if (argument == "--unit") {
            if (!ParseUnit(value, options.text.unit)) return Wrong("--unit is minutes, seconds or ml, not " + value);
        } else if (argument == "--flow") {
            if (!ParseFlow(value, options.text.flow))
                return Wrong("--flow is a positive number of mL/min, not " + value);
        } else if (argument == "--decimal") {
            if (value != "." && value != ",") return Wrong("--decimal is . or , not " + value);
            options.text.decimalMark = value[0];
        } else {
            return Wrong("unknown option " + argument);
        }
    }
    if (options.help) {
        result.ok = true;
        return result;
    }
    if (options.database.empty()) return Wrong("--db is needed");
    if (options.chromatograms.empty()) return Wrong("--chromatograms is needed");
    if (options.files.empty()) return Wrong("no export to import");
    if (options.text.unit == TimeUnit::Millilitres && options.text.flow <= 0.0) return Wrong("--unit ml needs --flow");
    result.ok = true;
    return result;
}

const char* ImportUsage() {
    return "Usage: cds-import --db FILE --chromatograms DIR [--method TEXT]\n"
           "                  [--unit minutes|seconds|ml] [--flow ML_PER_MIN] [--decimal .|,] FILE...\n"
           "Adds every export (delimited text: a time column, then one column per channel) to the host's\n"
           "database FILE (created when missing) as a run, its chromatogram file written into DIR, and prints\n"
           "each new assay id on a line of its own. An export that cannot be imported is named on standard\n"
           "error with the reason; the others still come in (exit status 1). The same export imported again\n"
           "is told, not added twice.\n";
}
