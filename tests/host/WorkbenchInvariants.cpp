/*
 * Checks a snapshot of the workbench against what the random user's actions should leave and, once
 * the inputs are settled, against a fresh calculation. CheckWorkbench first returns the model's
 * own problem, then runs the structural checks in order, each giving an empty string when its rule
 * holds. Only when no edit is pending does it rebuild WorkbenchInputs from the shown combos, check
 * boxes, edits and the results rows' constants. It then compares the window cell by cell with
 * fresh.Of(inputs). The first non-empty string, worded for the test log, is the broken rule.
 */
#include "WorkbenchInvariants.h"

#include "gpc/MolarMassAverages.h"
#include "texts/SampleRowTexts.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>
#include <regex>

namespace {

constexpr int kBroadStandardType = 1;  // "Полидисперсный": its line has no points
constexpr int kDemoChannels = 2;  // every demo run has a refractive-index and an ultraviolet channel

// The separator goes before each cell once the text is non-empty, so leading empty cells leave no
// trace: {"", "a", "b"} joins to "a | b".
std::string Joined(const std::vector<std::string>& cells) {
    std::string text;
    for (const std::string& cell : cells) text += (text.empty() ? "" : " | ") + cell;
    return text;
}

template <typename Shown, typename Expected>
std::string Differs(const std::string& what, const Shown& shown, const Expected& expected) {
    // Both sides are copied into string vectors, so a std::array of the window and a vector of the
    // calculation compare alike.
    const std::vector<std::string> a(shown.begin(), shown.end());
    const std::vector<std::string> b(expected.begin(), expected.end());
    if (a == b) return {};
    return what + " shows '" + Joined(a) + "', a fresh calculation gives '" + Joined(b) + "'";
}

// The number a user reads in an edit's text: blanks, a sign, digits (grouped by blanks or not) with a
// point or a comma, an exponent, blanks. None when the text is anything else.
std::optional<double> NumberRead(std::string text) {
    // A Russian user writes the decimal mark as a comma and may group digits with blanks ("66 667").
    std::replace(text.begin(), text.end(), ',', '.');
    // The lookahead keeps the next digit unconsumed, so a run such as "1 000 000" collapses fully
    // to "1000000".
    static const std::regex grouping(R"((\d)[ \t]+(?=\d))");
    text = std::regex_replace(text, grouping, "$1");
    // The sign is captured apart because std::from_chars refuses a leading '+': "+1.5e3" gives the
    // digits "1.5e3" and 1500, and only a '-' is put back.
    static const std::regex number(R"(^\s*([+-]?)((\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)\s*$)");
    std::smatch match;
    if (!std::regex_search(text, match, number)) return std::nullopt;
    const std::string digits = match[1].str() == "-" ? "-" + match[2].str() : match[2].str();
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses a parse that stops short of the whole text.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// -1 for a file name that belongs to no demo assay, which then matches no id in the model.
int32_t IdShownAs(const DemoDataSet& set, const std::string& fileName) {
    const DemoAssay* assay = AssayShownAs(set, fileName);
    return assay == nullptr ? -1 : assay->id;
}

// Each row becomes its id with "+" when ticked, so the shown ticks and the modelled ones compare
// in order. For example, rows of assays 1 ticked and 2 unticked give "1+ | 2". The second cell
// holds the file name.
std::string ListedAsDone(const ShownWorkbench& shown, const UserModel& model, const DemoDataSet& set) {
    std::vector<std::string> shownIds;
    std::vector<std::string> doneIds;
    for (const ShownRow& row : shown.assays)
        shownIds.push_back(std::to_string(IdShownAs(set, row.cells.at(1))) + (row.checked ? "+" : ""));
    for (int32_t id : model.listed) doneIds.push_back(std::to_string(id) + (model.included.count(id) ? "+" : ""));
    if (shownIds == doneIds) return {};
    return "the assays list shows ids '" + Joined(shownIds) + "' (+ ticked), the actions leave '" + Joined(doneIds) +
           "'";
}

// The expected count is the named standards of the ticked assays, and it is 0 under the broad
// standard or outside the demo's two channels. For example, two ticked calibration runs holding 10
// standards between them give 10.
std::string PointsOfTheStandards(const ShownWorkbench& shown, const UserModel& model, const DemoDataSet& set) {
    size_t expected = 0;
    const bool withPoints = shown.type != kBroadStandardType && shown.channel >= 0 && shown.channel < kDemoChannels;
    for (const DemoAssay& assay : set.assays)
        if (withPoints && model.included.count(assay.id)) expected += assay.standards.size();
    if (shown.points.size() != expected)
        return "the points list has " + std::to_string(shown.points.size()) + " rows, the ticked runs hold " +
               std::to_string(expected) + " named standards";
    // toggledPoint holds a 0-based row; the message adds 1.
    if (model.toggledPoint) {
        const auto [row, checked] = *model.toggledPoint;
        if (shown.points.at(row).checked != checked)
            return "the toggled points row " + std::to_string(row + 1) + " does not show its new check box";
    }
    return {};
}

// A results row must name a ticked assay in its first cell and that assay's own sample in its
// second.
std::string NothingOfOtherAssays(const ShownWorkbench& shown, const UserModel& model, const DemoDataSet& set) {
    for (const ShownRow& row : shown.results) {
        const DemoAssay* assay = AssayShownAs(set, row.cells.at(0));
        if (assay == nullptr || model.included.count(assay->id) == 0 || row.cells.at(1) != assay->sample)
            return "the results list shows '" + Joined(row.cells) + "', which is no ticked assay";
    }
    for (const ShownRow& row : shown.points) {
        // strtoul reads the leading position and stops at the blank: "1 / Полистирол 37 900" gives
        // 1, which is 1-based into model.listed. A cell without digits gives 0 and is refused.
        const size_t position = std::strtoul(row.cells.at(0).c_str(), nullptr, 10);
        if (position < 1 || position > model.listed.size() || model.included.count(model.listed[position - 1]) == 0)
            return "the points list shows '" + row.cells.at(0) + "', which is no ticked assay";
    }
    return {};
}

// Typing K or Alpha for one sample changes no other's, and nothing else changes any.
std::string ConstantsKept(const ShownWorkbench& shown, const UserModel& model, const DemoDataSet& set) {
    // Rows of assays with no recorded constants are skipped. Each remaining row's K and Alpha must
    // equal, as text, what its row showed after the last action.
    for (const ShownRow& row : shown.results) {
        const DemoAssay* assay = AssayShownAs(set, row.cells.at(0));
        if (assay == nullptr || !model.constantsSeen.contains(assay->id)) continue;
        // While typing is allowed, every row is exempt if anyConstants is set; otherwise only the
        // owners typed for are exempt.
        if (model.typingConstants > 0 && (model.anyConstants || model.constantsOwners.contains(assay->id))) continue;
        const auto& [k, alpha] = model.constantsSeen.at(assay->id);
        const std::string& shownK = row.cells.at(static_cast<size_t>(SampleColumn::K));
        const std::string& shownAlpha = row.cells.at(static_cast<size_t>(SampleColumn::Alpha));
        if (shownK != k || shownAlpha != alpha)
            return "the results row of " + row.cells.at(0) + " shows K " + shownK + ", Alpha " + shownAlpha +
                   "; before the action it showed " + k + ", " + alpha + ", and nobody typed them for it";
    }
    return {};
}

// Fewer than two used points calibrate nothing, and averages no sample has are never shown unmarked.
std::string NothingFromTooLittle(const ShownWorkbench& shown) {
    // Under a type other than the broad standard, fewer than two ticked points must leave no
    // results rows and an empty k0.
    const auto used =
        std::count_if(shown.points.begin(), shown.points.end(), [](const ShownRow& r) { return r.checked; });
    if (shown.type != kBroadStandardType && used < 2 && (!shown.results.empty() || !shown.coefficients[0].empty()))
        return "with " + std::to_string(used) + " used points the window shows results or coefficients";
    for (const ShownRow& row : shown.results) {
        MolarMassAverages averages;
        // The six pointers are filled in the column order starting at SampleColumn::Mn. An
        // unreadable cell becomes -1 for AveragesSound to judge.
        double* values[] = {&averages.Mn, &averages.Mw, &averages.MwMn, &averages.Mz, &averages.Mz1, &averages.Mp};
        for (size_t i = 0; i < std::size(values); ++i) {
            const std::string& text = row.cells.at(static_cast<size_t>(SampleColumn::Mn) + i);
            *values[i] = NumberRead(text).value_or(-1.0);
            // Six digits of a positive mass too small for the decimals shown: "0.00000000000000000".
            if (*values[i] == 0.0 && text.starts_with("0.")) *values[i] = std::numeric_limits<double>::min();
        }
        // A row AveragesSound rejects passes only when it is drawn in its warning colour.
        if (!AveragesSound(averages) && !row.marked)
            return "the results row '" + Joined(row.cells) + "' holds averages no sample has, unmarked";
    }
    return {};
}

// Each calculated assay's constants as its results row shows them.
void ReadOwnConstants(const ShownWorkbench& shown, const DemoDataSet& set, WorkbenchInputs& inputs) {
    // A row with an unknown file, or with a K or Alpha that is no number, adds nothing. A later
    // row of the same id overwrites an earlier one.
    for (const ShownRow& row : shown.results) {
        const DemoAssay* assay = AssayShownAs(set, row.cells.at(0));
        const std::optional<double> k = NumberRead(row.cells.at(static_cast<size_t>(SampleColumn::K)));
        const std::optional<double> alpha = NumberRead(row.cells.at(static_cast<size_t>(SampleColumn::Alpha)));
        if (assay != nullptr && k && alpha) inputs.ownConstants[assay->id] = {*k, *alpha};
    }
}

// Whether a point is placed with constants the window shows only rounded: those of a run without a results
// row (its own or the last typed, which no edit shows while a row is selected), when the universal
// calibration takes the standards' from their runs. Its numbers are then not compared.
bool PointsOfUnshownConstants(const ShownWorkbench& shown, const UserModel& model, const WorkbenchInputs& inputs) {
    constexpr int kUniversalType = 2;
    // Once both of the standards' constants are typed, the points use them and nothing is skipped.
    if (shown.type != kUniversalType || (inputs.standards.K && inputs.standards.Alpha)) return false;
    for (const ShownRow& row : shown.points) {
        const size_t position = std::strtoul(row.cells.at(0).c_str(), nullptr, 10);
        // A point counts as unshown when its run, found by the position before the blank in its
        // first cell, has no constants read from a results row.
        if (position >= 1 && position <= model.listed.size() &&
            !inputs.ownConstants.contains(model.listed[position - 1]))
            return true;
    }
    return false;
}

// The edits' texts as the calculation takes them; a left edit that holds no number is broken.
std::string ReadNumbers(const ShownWorkbench& shown, WorkbenchInputs& inputs) {
    // The tuples hold references into inputs, so each parsed number is written in place. An empty
    // K or Alpha is no number and is reported.
    for (const auto& [label, text, value] :
         {std::tuple<const char*, const std::string&, double&>{"K", shown.kText, inputs.K},
          {"Alpha", shown.alphaText, inputs.Alpha}}) {
        const std::optional<double> number = NumberRead(text);
        if (!number) return std::string("the left edit ") + label + " shows '" + text + "', no number";
        value = *number;
    }
    for (const auto& [label, text, value] :
         {std::tuple<const char*, const std::optional<std::string>&, std::optional<double>&>{
              "K стандартов", shown.standardKText, inputs.standards.K},
          {"Alpha стандартов", shown.standardAlphaText, inputs.standards.Alpha},
          {"Mn стандарта", shown.broadMnText, inputs.standards.broadMn},
          {"Mw стандарта", shown.broadMwText, inputs.standards.broadMw}}) {
        // A hidden or empty edit is skipped and leaves its input none. A non-number is stored as
        // none first and then reported.
        if (!text || text->empty()) continue;
        value = NumberRead(*text);
        if (!value) return std::string("the left edit ") + label + " shows '" + *text + "', no number";
    }
    return {};
}

// The points row's expected cells under the titles the list shows: the point and its time, the
// type's columns by their titles, the fit's two columns last.
std::vector<std::string> PointCells(const PointsListRow& row, const std::vector<std::string>& titles) {
    std::vector<std::string> cells;
    // Columns are mapped by title, not by position, because the universal type adds K and Alpha
    // columns.
    for (size_t column = 0; column < titles.size(); ++column) {
        const std::string& title = titles[column];
        if (column < 2)
            cells.push_back(row.texts[column]);
        else if (title == "MM")
            cells.push_back(row.texts[2]);
        else if (title == "K")
            cells.push_back(row.texts[3]);
        else if (title == "Alpha")
            cells.push_back(row.texts[4]);
        else
            cells.push_back(row.fitTexts.at(column + 2 - titles.size()));
    }
    return cells;
}

// Returns -1 when no row is selected, the row's index when exactly one is, and -2 when several
// are: rows 1 and 3 selected give -2.
int SelectedRow(const std::vector<ShownRow>& rows) {
    int selected = -1;
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].selected) selected = selected == -1 ? static_cast<int>(row) : -2;
    return selected;
}

std::string AsCalculated(const ShownWorkbench& shown, const FreshView& view, const UserModel& model,
                         const DemoDataSet& set) {
    // Lengths are checked before the cells, so the indexing of shown.points and shown.results
    // below stays in range.
    if (shown.points.size() != view.points.size()) return "the points list differs in length from a fresh calculation";
    for (size_t row = 0; row < view.points.size(); ++row) {
        std::string differs = Differs("points row " + std::to_string(row + 1), shown.points[row].cells,
                                      PointCells(view.points[row], shown.pointTitles));
        if (!differs.empty()) return differs;
    }
    if (shown.results.size() != view.samples.size())
        return "the results list has " + std::to_string(shown.results.size()) + " rows, a fresh calculation " +
               std::to_string(view.samples.size());
    // By default the last sample's row is expected selected when the view says it was calculated
    // last. The chosen sample's row overrides that, and the last matching row wins.
    int expectedRow = view.lastCalculated ? static_cast<int>(view.samples.size()) - 1 : -1;
    for (size_t row = 0; row < view.samples.size(); ++row) {
        std::string differs =
            Differs("results row " + std::to_string(row + 1), shown.results[row].cells, view.samples[row].texts);
        if (!differs.empty()) return differs;
        if (model.chosenSample && IdShownAs(set, view.samples[row].texts[0]) == *model.chosenSample)
            expectedRow = static_cast<int>(row);
    }
    const int shownRow = SelectedRow(shown.results);
    // Adding 1 prints none as 0 and several as -1.
    if (shownRow != expectedRow)
        return "the results list selects row " + std::to_string(shownRow + 1) + ", expected " +
               std::to_string(expectedRow + 1) + " (0: none)";
    // With no row expected selected, the average edits must all be empty.
    std::array<std::string, 6> averages{};
    if (expectedRow >= 0) {
        const auto& texts = view.samples[static_cast<size_t>(expectedRow)].texts;
        std::copy(texts.begin() + static_cast<int>(SampleColumn::Mn),
                  texts.begin() + static_cast<int>(SampleColumn::Mn) + 6, averages.begin());
    }
    for (const std::string& differs :
         {Differs("the averages", shown.averages, averages), Differs("k0 .. k5", shown.coefficients, view.coefficients),
          Differs("R² and SE(Y)", shown.fit, view.fit)})
        if (!differs.empty()) return differs;
    return {};
}

}  // namespace

// Returns the first demo assay whose name as shown matches, or null.
const DemoAssay* AssayShownAs(const DemoDataSet& set, const std::string& fileName) {
    for (const DemoAssay& assay : set.assays)
        if (ShownFileName(assay.fileName) == fileName) return &assay;
    return nullptr;
}

// Renders the snapshot for a failure message: a hidden edit appears as "(hidden)", and each row
// line carries its list's name, [x] or [ ], and * when selected.
std::string ShownText(const ShownWorkbench& shown) {
    std::string text = "type " + std::to_string(shown.type) + ", dependence " + std::to_string(shown.dependence) +
                       ", channel " + std::to_string(shown.channel) + "\nK '" + shown.kText + "', Alpha '" +
                       shown.alphaText + "', standards' K '" + shown.standardKText.value_or("(hidden)") + "', Alpha '" +
                       shown.standardAlphaText.value_or("(hidden)") + "', broad Mn '" +
                       shown.broadMnText.value_or("(hidden)") + "', Mw '" + shown.broadMwText.value_or("(hidden)") +
                       "'\naverages " + Joined({shown.averages.begin(), shown.averages.end()}) + "\nk " +
                       Joined({shown.coefficients.begin(), shown.coefficients.end()}) + ", fit " +
                       Joined({shown.fit.begin(), shown.fit.end()}) + "\n";
    for (const auto& [name, rows] : {std::pair<const char*, const std::vector<ShownRow>&>{"assays", shown.assays},
                                     {"points", shown.points},
                                     {"results", shown.results}})
        for (const ShownRow& row : rows)
            text += std::string(name) + (row.checked ? " [x] " : " [ ] ") + (row.selected ? "* " : "") +
                    Joined(row.cells) + "\n";
    return text;
}

InvariantCheck CheckWorkbench(const ShownWorkbench& shown, const UserModel& model, const DemoDataSet& set,
                              FreshCalculation& fresh) {
    // An error found within the action itself takes precedence over every check of the window.
    if (!model.problem.empty()) return {model.problem};
    for (const std::string& broken :
         {ListedAsDone(shown, model, set), PointsOfTheStandards(shown, model, set),
          NothingOfOtherAssays(shown, model, set), ConstantsKept(shown, model, set), NothingFromTooLittle(shown)})
        if (!broken.empty()) return {broken};
    // With an edit typed into and not left, its value is unsettled, so the comparison with a fresh
    // calculation is skipped.
    if (!model.pendingEdits.empty()) return {};
    WorkbenchInputs inputs;
    inputs.ids = model.listed;
    // included runs parallel to ids, one flag per listed assay.
    for (int32_t id : model.listed) inputs.included.push_back(model.included.count(id) != 0);
    inputs.type = shown.type;
    inputs.dependence = shown.dependence;
    inputs.channel = shown.channel;
    for (const ShownRow& row : shown.points) inputs.pointsUsed.push_back(row.checked);
    // The broad standard is the run its combo shows, by the row number the entry starts with.
    const size_t row = std::strtoul(shown.broadStandardText.c_str(), nullptr, 10);
    if (row >= 1 && row <= model.listed.size()) inputs.standards.broadStandard = model.listed[row - 1];
    if (std::string broken = ReadNumbers(shown, inputs); !broken.empty()) return {broken};
    ReadOwnConstants(shown, set, inputs);
    // Points placed with constants that are shown only rounded cannot be compared digit by digit,
    // so the check ends here, passing.
    if (PointsOfUnshownConstants(shown, model, inputs)) return {};
    // The edits show the constants of the sample whose row is selected.
    const int selected = SelectedRow(shown.results);
    if (selected >= 0) {
        // A selected row whose file or constants cannot be read is not compared.
        const DemoAssay* assay = AssayShownAs(set, shown.results[static_cast<size_t>(selected)].cells.at(0));
        // Compared as the list writes them: an edit may hold more digits than the list shows.
        if (assay != nullptr && inputs.ownConstants.contains(assay->id) &&
            (TypedValueText(inputs.ownConstants.at(assay->id).K) != TypedValueText(inputs.K) ||
             TypedValueText(inputs.ownConstants.at(assay->id).Alpha) != TypedValueText(inputs.Alpha)))
            return {"the K and Alpha edits show '" + shown.kText + "', '" + shown.alphaText +
                    "', not the constants of the selected sample's row"};
    }
    // The second member is set to true only on this path, after the window has been compared with
    // a fresh calculation.
    return {AsCalculated(shown, fresh.Of(inputs), model, set), true};
}
