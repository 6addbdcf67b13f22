// quorvel-calc's command line: the options, their values and the usage text.
#include "CalcOptions.h"

#include "base/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// CalcUsage hands out this text unchanged; each option it lists is matched by a branch of
// ParseCalcOptions, so a new option needs both a line here and a branch there.
const char kUsage[] =
    "usage: quorvel-calc --db FILE --docs DIR [--type N] [--dependence N] [--channel N] [--k X]\n"
    "                    [--alpha X] [--standard-k X] [--standard-alpha X] [--broad-mn X]\n"
    "                    [--constants ID=K,ALPHA]... [--broad-mw X] [--broad-standard ID]\n"
    "                    [--flags 1,0,...] [--calibration FILE [--other-method]]\n"
    "                    [--calibration-table FILE.csv] [--save-calibration FILE]\n"
    "                    [--flow-marker NAME] [--json]\n"
    "                    [--report FILE.html] [--csv FILE] [--language N] ASSAY...\n"
    "\n"
    "Computes what the GPC workbench shows for a set of assays of a host database: the calibration\n"
    "points, the coefficients k0 to k3 (to k5) and Mn, Mw, Mw/Mn, Mz, Mz+1 and Mp; then, with the final\n"
    "calibration, the averages of every calculated assay, the share of its area outside the times of\n"
    "the used points, and how well the calibration fits its points.\n"
    "\n"
    "  --db FILE        the host database (SQLite, tables [assay] and [peak])\n"
    "  --docs DIR       the documents folder with CompsTableQuorvel.csv (and gel.xsl for --report)\n"
    "  --type N         calibration type: 0 monodisperse (default), 1 polydisperse, 2 universal\n"
    "  --dependence N   0 linear (default), 1 quadratic, 2 cubic, 3 and 4 degree 4 and 5\n"
    "  --channel N      channel index of every included assay (default 0; an index the included\n"
    "                   assays do not offer keeps 0)\n"
    "  --k X            Mark-Houwink K of every sample (default 1; 0 becomes 1; above 100 refused);\n"
    "                   every number may be written with \",\" as the decimal mark (9,44e-5)\n"
    "  --alpha X        Mark-Houwink Alpha of every sample (default 0; above 100 refused)\n"
    "  --constants ID=K,ALPHA\n"
    "                   the own K and Alpha of the listed assay ID, in place of --k and --alpha;\n"
    "                   may be repeated; with \",\" as the decimal mark write ID=K;ALPHA\n"
    "  --standard-k X   Mark-Houwink K of the narrow standards for the universal calibration\n"
    "                   (default: the sample's K; 0 leaves it out; above 100 refused)\n"
    "  --standard-alpha X\n"
    "                   Mark-Houwink Alpha of the narrow standards (default: the sample's Alpha;\n"
    "                   0 leaves it out; above 100 refused)\n"
    "  --broad-mn X     Mn of the broad standard (g/mol)\n"
    "  --broad-mw X     Mw of the broad standard (g/mol); type 1 needs both\n"
    "  --broad-standard ID\n"
    "                   the broad standard: the assay ID, an included calibration run naming at\n"
    "                   most one peak (default: the first included calibration run that does)\n"
    "  --flags 1,0,...  use flags of the calibration points, overriding them entry by entry\n"
    "  --calibration FILE\n"
    "                   every included assay is calculated with the calibration saved in FILE (its\n"
    "                   type and dependence in place of --type and --dependence), no standards needed;\n"
    "                   one made for another method or channel is refused unless --other-method is given\n"
    "  --calibration-table FILE.csv\n"
    "                   every included assay is calculated with lg M fitted with --dependence through\n"
    "                   the table's rows of time (min) and molar mass (g/mol), \"time,M\" (or separated\n"
    "                   by a tab or \";\" with a decimal comma), named as FILE without folder and extension\n"
    "  --save-calibration FILE\n"
    "                   also write the calibration of this run to FILE, named as FILE without its folder\n"
    "                   and extension\n"
    "  --flow-marker NAME\n"
    "                   the component whose peak every run carries as the flow marker: its peak is no\n"
    "                   point and bounds no slices, and each assay's times are scaled by the standards'\n"
    "                   mean marker time (a saved calibration's own) over its own; an assay without\n"
    "                   the marker's peak is not calculated\n"
    "  --json           print one JSON object instead of text\n"
    "  --report FILE    also write the HTML report made with DIR/gel.xsl, its chart picture beside\n"
    "                   it as FILE with the extension .png; the report is not opened\n"
    "  --csv FILE       also write the samples table (UTF-8, \".\" as the decimal mark): id, sample,\n"
    "                   Mn, Mw, MwMn, Mz, Mz1, Mp, outsideRange (%), K, Alpha\n"
    "  --language N     the host's language identifier (0 to 65535, default 1049 Russian): 1033\n"
    "                   (English) makes the report English\n"
    "  ASSAY            an assay identifier with an optional mark: 12/1 included, 7/0 listed\n"
    "                   but not included, 40 included; unknown identifiers are skipped\n"
    "\n"
    "A value the workbench window refuses is refused with the window's message.\n"
    "\n"
    "Exit status: 0 the calculation ran, 2 wrong arguments or a refused value, 3 the database failed,\n"
    "4 the calculation cannot run (no assay loaded, or no components file), 5 the report could not\n"
    "be written, 6 the samples table could not be written, 7 the calibration could not be saved.\n";

// A whole decimal int32; false for anything else (blanks, signs only, trailing text, overflow).
bool ToInt(const std::string& text, int32_t& value) {
    const char* end = text.data() + text.size();
    // std::from_chars reads base 10 with an optional leading '-' but no '+' or blanks; an
    // out-of-range value sets ec, so "3000000000" fails instead of wrapping.
    const auto result = std::from_chars(text.data(), end, value);
    // Comparing ptr with end rejects trailing text: for "12x" parsing stops at 'x', and the result
    // is false even though 12 was read.
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

// A whole finite number with "." or, as a Russian user writes it, "," as the decimal mark; false otherwise.
bool ToDouble(std::string text, double& value) {
    // Every comma becomes a dot before parsing, so "9,44e-5" reads as 9.44e-5, "1,000" reads as 1,
    // and "1,2,3" fails at its second dot.
    std::replace(text.begin(), text.end(), ',', '.');
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan", and the isfinite test refuses them; a value beyond the
    // range of double already fails on ec.
    return result.ec == std::errc() && result.ptr == end && !text.empty() && std::isfinite(value);
}

// Parses into a local first, so a bad value leaves the optional as it was; a good one engages it,
// and that is how later code tells a given value, even 0, from an absent one.
bool ToGiven(const std::string& text, std::optional<double>& value) {
    double number = 0.0;
    if (!ToDouble(text, number)) return false;
    value = number;
    return true;
}

// The same pattern as ToGiven, for the broad standard's assay id; any int32, negative ones
// included, passes here.
bool ToAssayId(const std::string& text, std::optional<int32_t>& id) {
    int32_t number = 0;
    if (!ToInt(text, number)) return false;
    id = number;
    return true;
}

bool ToAssay(const std::string& text, CalcAssay& assay) {
    // Without a '/', the whole text is the id and included keeps its default 1 from CalcAssay:
    // "40" gives {40, 1} and "7/0" gives {7, 0}.
    const std::string::size_type slash = text.find('/');
    if (!ToInt(text.substr(0, slash), assay.id)) return false;
    if (slash == std::string::npos) return true;
    // The mark must be exactly 0 or 1, so "7/2" and "7/" fail; an empty id, as in "/1", already
    // fails in ToInt.
    return ToInt(text.substr(slash + 1), assay.included) && (assay.included == 0 || assay.included == 1);
}

// "ID=K,ALPHA", or "ID=K;ALPHA" where the numbers carry a decimal comma.
bool ToConstants(const std::string& text, std::vector<CalcConstants>& all) {
    const std::string::size_type equals = text.find('=');
    if (equals == std::string::npos) return false;
    const std::string numbers = text.substr(equals + 1);
    // The separator is ';' whenever one appears after '=': "5=9,44e-5;0,7" splits into K 9.44e-5
    // and Alpha 0.7, while "5=1e-4,0.7" splits at ','.
    const char separator = numbers.find(';') != std::string::npos ? ';' : ',';
    const std::string::size_type split = numbers.find(separator);
    // Exactly one separator is allowed, so "5=0,1,0,7" is refused, because a comma cannot be both
    // the decimal mark and the separator.
    if (split == std::string::npos || numbers.find(separator, split + 1) != std::string::npos) return false;
    CalcConstants constants;
    // The id is the text before the first '='; all three parts must parse, or nothing is appended.
    if (!ToInt(text.substr(0, equals), constants.id) || !ToDouble(numbers.substr(0, split), constants.k) ||
        !ToDouble(numbers.substr(split + 1), constants.alpha))
        return false;
    // Appended, not merged: a repeated --constants with the same id adds a second entry, and the
    // entries keep the order given.
    all.push_back(constants);
    return true;
}

bool ToFlags(const std::string& text, std::vector<int32_t>& flags) {
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type comma = text.find(',', start);
        int32_t flag = 0;
        // Each comma-separated piece must be 0 or 1, so "1,,0", a trailing comma and an empty
        // value all fail; once no comma is left, comma - start is huge, but substr clamps it to
        // the rest of the text.
        if (!ToInt(text.substr(start, comma - start), flag) || (flag != 0 && flag != 1)) return false;
        // Flags go straight into the options' vector, so a second --flags appends to the first:
        // "--flags 1,0 --flags 1" gives {1, 0, 1}.
        flags.push_back(flag);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

// The failure carries default options, so nothing parsed before the bad argument reaches the
// caller.
CalcOptionsResult Wrong(const std::string& description) { return {false, description, {}}; }

bool IndexInRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// A whole decimal language identifier, which the host gives in 16 bits.
bool ToLanguage(const std::string& text, uint16_t& language) {
    int32_t value = 0;
    // The range is checked on the int32 before narrowing, so 65536 or -1 cannot wrap into a
    // valid-looking identifier; 1033 passes and 70000 fails.
    if (!ToInt(text, value) || !IndexInRange(value, 0, UINT16_MAX)) return false;
    language = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

const char* CalcUsage() { return kUsage; }

// One pass from left to right: a single-valued option given twice keeps its last value, while
// --constants, --flags and assays accumulate in order.
CalcOptionsResult ParseCalcOptions(const std::vector<std::string>& arguments) {
    CalcOptionsResult result{true, {}, {}};
    CalcOptions& o = result.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // --help ends parsing at once and skips the required checks below, so "--help" alone
        // succeeds and any later arguments go unread.
        if (argument == "--help" || argument == "-h") {
            o.help = true;
            return result;
        }
        // --other-method and --json take no value and may stand anywhere; --other-method is
        // accepted even without --calibration.
        if (argument == "--other-method") {
            o.otherMethod = true;
            continue;
        }
        if (argument == "--json") {
            o.json = true;
            continue;
        }
        // Anything not starting with "--" is an assay, including a single dash: "-5" becomes assay
        // id -5, and "-x" fails as no identifier.
        if (argument.rfind("--", 0) != 0) {
            CalcAssay assay;
            if (!ToAssay(argument, assay)) return Wrong("not an assay identifier: " + argument);
            o.assays.push_back(assay);
            continue;
        }
        if (i + 1 >= arguments.size()) return Wrong(argument + " needs a value");
        // The next argument is taken as the value whatever it looks like, so "--db --json" makes
        // "--json" the database path and never sets json.
        const std::string& value = arguments[++i];
        bool good = true;
        // Path and name options take any text. Numeric ones are checked only for form, except
        // --channel, which must also be non-negative; the workbench checks --type and --dependence
        // later.
        if (argument == "--db")
            o.database = value;
        else if (argument == "--docs")
            o.documents = value;
        else if (argument == "--report")
            o.report = value;
        else if (argument == "--csv")
            o.csv = value;
        else if (argument == "--calibration")
            o.calibration = value;
        else if (argument == "--calibration-table")
            o.calibrationTable = value;
        else if (argument == "--flow-marker")
            o.flowMarker = value;
        else if (argument == "--save-calibration")
            o.saveCalibration = value;
        else if (argument == "--type")
            good = ToInt(value, o.gradIndex);
        else if (argument == "--dependence")
            good = ToInt(value, o.formulaIndex);
        else if (argument == "--channel")
            good = ToInt(value, o.channelIndex) && o.channelIndex >= 0;
        else if (argument == "--k")
            good = ToDouble(value, o.k);
        else if (argument == "--alpha")
            good = ToDouble(value, o.alpha);
        else if (argument == "--constants")
            good = ToConstants(value, o.constants);
        else if (argument == "--standard-k")
            good = ToGiven(value, o.standardK);
        else if (argument == "--standard-alpha")
            good = ToGiven(value, o.standardAlpha);
        else if (argument == "--broad-mn")
            good = ToGiven(value, o.broadMn);
        else if (argument == "--broad-mw")
            good = ToGiven(value, o.broadMw);
        else if (argument == "--broad-standard")
            good = ToAssayId(value, o.broadStandard);
        else if (argument == "--flags")
            good = ToFlags(value, o.flags);
        else if (argument == "--language")
            good = ToLanguage(value, o.language);
        else
            return Wrong("unknown option: " + argument);
        // A parse failure is reported first, so an empty number gives "bad value" rather than
        // "needs a value".
        if (!good) return Wrong("bad value for " + argument + ": " + value);
        // This catches the text options: --db "" or --report "" fails, so an earlier --report
        // cannot be cleared this way.
        if (value.empty()) return Wrong(argument + " needs a value");
    }
    // Required options are checked only after the whole list, in this order, so only the first one
    // missing is reported.
    if (o.database.empty()) return Wrong("--db is required");
    if (o.documents.empty()) return Wrong("--docs is required");
    if (o.assays.empty()) return Wrong("no assay given");
    // Only one source of a ready calibration is allowed; either one may still be combined with
    // --save-calibration.
    if (!o.calibration.empty() && !o.calibrationTable.empty())
        return Wrong("--calibration and --calibration-table cannot both be given");
    return result;
}
