// The workbench's decisions without a window: sequences of user operations, each checked against what
// a user must see afterwards and against a fresh calculation of the state it leaves.
#include "LabDatabaseTest.h"
#include "StandardsLab.h"
#include "base/FixedEnvironment.h"
#include "base/NumberText.h"
#include "texts/CoefficientTexts.h"
#include "workbench/Workbench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Operation = std::function<void(Workbench&)>;

// Types text into K or Alpha one character at a time, as the edit reports it.
Operation TypeK(const std::string& text) {
    // Drives the workbench through user operations with no window. It checks the view the
    // workbench keeps against counts a user would see and against a fresh recalculation of a copy
    // of its state. Each operation is a closure over a Workbench: the typing closures report every
    // prefix of a text the way an edit does, and the TypeAndLeave ones then leave the edit. The
    // fixture fills a test database with a standards run, a sample and an unlisted broad standard
    // run 9. Queued answers in a RecordingMessageSink stand for the user's replies to questions.
    // ExpectViewOfAFreshPass runs Recalculate on a copy of the state with its own sink and
    // compares the points, chart, coefficients, fit texts and sample rows.
    return [text](Workbench& w) {
        // Typing "0.7" reports "0", "0." and "0.7" in turn, so each half-typed value reaches the
        // workbench as it would from the edit.
        for (size_t n = 1; n <= text.size(); ++n) w.TypeK(text.substr(0, n));
    };
}
Operation TypeAlpha(const std::string& text) {
    return [text](Workbench& w) {
        for (size_t n = 1; n <= text.size(); ++n) w.TypeAlpha(text.substr(0, n));
    };
}
// Types into one of the standards' edits one key at a time, then leaves it.
Operation TypeAndLeave(bool (Workbench::*type)(const std::string&), void (Workbench::*finish)(),
                       const std::string& text) {
    return [=](Workbench& w) {
        // Starts at n = 0, so the empty text is reported first; StandardK("") therefore reports
        // only "" and then leaves the edit, which clears the value.
        for (size_t n = 0; n <= text.size(); ++n) (w.*type)(text.substr(0, n));
        (w.*finish)();
    };
}
Operation StandardK(const std::string& text) {
    return TypeAndLeave(&Workbench::TypeStandardK, &Workbench::FinishStandardK, text);
}
Operation StandardAlpha(const std::string& text) {
    return TypeAndLeave(&Workbench::TypeStandardAlpha, &Workbench::FinishStandardAlpha, text);
}
Operation BroadMn(const std::string& text) {
    return TypeAndLeave(&Workbench::TypeBroadMn, &Workbench::FinishBroadMn, text);
}
Operation BroadMw(const std::string& text) {
    return TypeAndLeave(&Workbench::TypeBroadMw, &Workbench::FinishBroadMw, text);
}
Operation Include(int32_t row) {
    // Rows are places in the list of assays, not assay ids.
    return [row](Workbench& w) { w.SetIncluded(row, true); };
}
Operation Exclude(int32_t row) {
    return [row](Workbench& w) { w.SetIncluded(row, false); };
}
Operation Type(int32_t index) {
    return [index](Workbench& w) { w.ChooseType(index); };
}
Operation Dependence(int32_t index) {
    return [index](Workbench& w) { w.ChooseDependence(index); };
}
Operation ChooseChannel(int32_t index) {
    return [index](Workbench& w) { w.ChooseChannel(index); };
}
Operation DropPoint(int32_t row) {
    return [row](Workbench& w) { w.SetPointUsed(row, false); };
}
// The calibration saved to path, taken from it, and left for the standards.
Operation Save(const std::string& path) {
    // The EXPECT inside the closure fails the sequence case when saving or loading is refused.
    return [path](Workbench& w) { EXPECT_TRUE(w.SaveCalibration(path, "saved")); };
}
Operation Load(const std::string& path) {
    return [path](Workbench& w) { EXPECT_TRUE(w.LoadCalibration(path)); };
}
const Operation kStandards = [](Workbench& w) { w.UseStandards(); };
const Operation kDeleteAll = [](Workbench& w) { w.DeleteAllAssays(); };
// DeleteAssays takes assay ids: this removes the sample, assay 2, wherever it is listed.
const Operation kDeleteSample = [](Workbench& w) { w.DeleteAssays({2}); };
const Operation kFinishK = [](Workbench& w) { w.FinishK(); };
// Lists the broad standard (row 2) and includes it.
const Operation kBroadStandard = [](Workbench& w) {
    // Added after assays 1 and 2, assay 9 lands at row 2, the row included next.
    EXPECT_TRUE(w.AddAssays({9}));
    w.SetIncluded(2, true);
};

// A standards run (three named standards on channel 0, two channels) and a sample with one peak; assay 9,
// not listed at the start, a broad standard run (slices 0, 1, 2, 1 at 10 to 11.5 min).
class WorkbenchTest : public LabDatabaseTest {
protected:
    void SetUp() override {
        LabDatabaseTest::SetUp();
        WriteStandardsLab(folder, *database, 2);
        WriteChromatogram(File("b.chr"), {LabChannel(1, 10.0, 0.5, {0, 1, 2, 1, 0})});
        database->AddAssay(9, File("b.chr"), "Широкий ПС", "GPC", true);
        // One peak, bounded by 10 and 12, so this run names at most one peak and can be offered as
        // a broad standard.
        database->AddPeak(9, {"B", 11.0, 1, 10.0, 12.0});
        environment.documentsFolder = folder.string();
        environment.databaseLocation = DatabasePath();
    }

    // Starts w as on a first showing (an empty profile), then lists both assays, none included.
    static void StartWithBothAssays(Workbench& w) {
        // An empty flag list stands for a profile that stored none.
        w.Start({});
        EXPECT_TRUE(w.AddAssays({1, 2}));
    }
    // A started workbench with the standards and the sample included.
    Workbench& Calibrated() {
        // Uses the fixture's workbench, so its messages go to the fixture's sink.
        StartWithBothAssays(workbench);
        workbench.SetIncluded(0, true);
        workbench.SetIncluded(1, true);
        return workbench;
    }

    FixedEnvironment environment{std::nullopt, std::nullopt};
    RecordingMessageSink messages;
    // Declared after environment and messages, so both are built before the workbench that is
    // handed them.
    Workbench workbench{environment, messages};
};

// What the view must show for the state the workbench holds: a pass run afresh on a copy of it.
void ExpectViewOfAFreshPass(const Workbench& workbench, const ModuleEnvironment& environment) {
    // A copy, so the fresh pass cannot change the workbench under test.
    WorkbenchState state = workbench.State();
    CCalibration calibration;
    ComponentsTable components;
    // A sink of its own keeps the fresh pass's messages apart from the ones a test checks.
    RecordingMessageSink quiet;
    const PassResult fresh = Recalculate(environment, state, components, calibration, quiet);
    const WorkbenchView& view = workbench.View();
    ASSERT_EQ(view.points.size(), fresh.rows.size());
    for (size_t i = 0; i < fresh.rows.size(); ++i) {
        EXPECT_EQ(view.points[i].texts, fresh.rows[i].texts) << "row " << i;
        EXPECT_EQ(view.points[i].used, fresh.rows[i].used) << "row " << i;
    }
    // Without a chart, the view must show no curve and no point markers.
    EXPECT_EQ(view.chart.curveY, fresh.chart ? fresh.chart->curveY : std::vector<double>{});
    EXPECT_EQ(view.chart.pointX, fresh.chart ? fresh.chart->pointX : std::vector<double>{});
    EXPECT_EQ(view.coefficientTexts[1].empty(), !fresh.chart);
    if (!view.coefficientTexts[1].empty()) {
        // The coefficient text holds 10 significant digits, so it is compared with k1 put through
        // the same formatting and read back.
        EXPECT_EQ(ParseWholeDouble(view.coefficientTexts[1]), std::stod(FormatGeneral(state.results.k1, 10)));
    }
    using FitTexts = std::array<std::string, 2>;
    EXPECT_EQ(view.fitTexts, fresh.chart ? FitQualityTexts(calibration.fitQuality) : FitTexts{});
    // Sample rows are expected only when the pass gave a chart.
    const size_t samples = fresh.chart ? calibration.assayResults.size() : 0;
    ASSERT_EQ(view.samples.size(), samples);
    for (size_t i = 0; i < samples; ++i) {
        const AssayResults& results = calibration.assayResults[i];
        // Each row is rebuilt from the assay the result points at, with that assay's own
        // constants.
        EXPECT_EQ(
            view.samples[i].texts,
            SampleRowOf(state.Assays[results.assayIndex], results, calibration.ConstantsOf(results.assayIndex)).texts)
            << "sample " << i;
    }
    // True only when the last included assay was calculated and a chart exists.
    const bool lastCalculated =
        !fresh.status.assays.empty() && fresh.status.assays.back() == AssayOutcome::Calculated && fresh.chart;
    // The averages edits are empty exactly when no sample row is selected.
    EXPECT_EQ(view.averageTexts[0].empty(), view.selectedSample < 0);
    if (lastCalculated) {
        // The row shows Mn rounded to six digits, so it is compared within a relative 1e-5 of the
        // state's Mn.
        EXPECT_NEAR(*ParseWholeDouble(view.samples.back().texts[2]), state.results.Mn, 1e-5 * state.results.Mn)
            << "the last included assay's row is the one the edits showed before there was a list";
    }
}

// One sequence: its operations, the counts and flags a user must see after them, and the replies
// to any boxes they raise.
struct SequenceCase {
    const char* name;
    std::vector<Operation> operations;
    size_t points;  // rows of the points list
    bool averages;  // whether Mn .. Mp show numbers
    bool curve;  // whether the chart shows a curve (and k0 .. k3 numbers)
    std::deque<MessageSink::Answer> answers = {};  // to the boxes the operations show, in order
};

TEST_F(WorkbenchTest, EverySequenceLeavesAViewOfItsOwnState) {
    const std::string saved = File("saved.xml");
    // The points are the standards run's three rows, and a broad standard type shows none. "K over
    // 100" types 1, 14 and 140 key by key without leaving the edit.
    const SequenceCase cases[] = {
        {"standards and sample", {Include(0), Include(1)}, 3, true, true},
        {"standards alone: no peak bounds the averages", {Include(0)}, 3, false, true},
        {"sample alone: no calibration", {Include(1)}, 0, false, false},
        {"nothing included", {}, 0, false, false},
        {"broad standard", {Include(0), Include(1), Type(1)}, 0, false, false},
        {"broad standard and back", {Include(0), Include(1), Type(1), Type(0)}, 3, true, true},
        {"universal", {Include(0), Include(1), Type(2), TypeK("0.000141"), TypeAlpha("0.7")}, 3, true, true},
        {"cubic", {Include(0), Include(1), Dependence(2)}, 3, true, true},
        {"sample deleted", {Include(0), Include(1), kDeleteSample}, 3, false, true},
        {"all deleted", {Include(0), Include(1), kDeleteAll}, 0, false, false, {MessageSink::Answer::Yes}},
        {"all kept", {Include(0), Include(1), kDeleteAll}, 3, true, true, {MessageSink::Answer::No}},
        {"last included excluded", {Include(0), Include(1), Exclude(1), Exclude(0)}, 0, false, false},
        {"a channel without standards", {Include(0), ChooseChannel(1)}, 0, false, false},
        {"channel 1 and back", {Include(0), Include(1), ChooseChannel(1), ChooseChannel(0)}, 3, true, true},
        {"one point dropped", {Include(0), Include(1), DropPoint(1)}, 3, true, true},
        {"every point dropped", {Include(0), Include(1), DropPoint(0), DropPoint(1), DropPoint(2)}, 3, false, false},
        {"K over 100 in the middle", {Include(0), Include(1), Type(2), TypeK("140")}, 3, true, true},
        {"universal with the standards' constants",
         {Include(0), Include(1), Type(2), TypeK("0.0000944"), TypeAlpha("0.719"), StandardK("0.000114"),
          StandardAlpha("0.716")},
         3,
         true,
         true},
        {"standards' constants given, then left out",
         {Include(0), Include(1), Type(2), StandardK("0.000114"), StandardK(""), StandardAlpha("0")},
         3,
         true,
         true},
        {"broad standard of known averages",
         {kBroadStandard, Include(1), Type(1), BroadMn("1000"), BroadMw("1100")},
         0,
         true,
         true},
        {"broad standard without its Mw", {kBroadStandard, Include(1), Type(1), BroadMn("1000")}, 0, false, false},
        {"broad standard of unreachable averages",
         {kBroadStandard, Include(1), Type(1), BroadMn("1000"), BroadMw("900")},
         0,
         false,
         false},
        {"broad standard, then narrow standards",
         {kBroadStandard, Include(0), Include(1), Type(1), BroadMn("1000"), BroadMw("1100"), Type(0)},
         3,
         true,
         true},
        {"saved, then the sample alone with it",
         {Include(0), Include(1), Save(saved), Exclude(0), Load(saved)},
         3,
         true,
         true},
        {"saved; its type, dependence and points are not to be changed",
         {Include(0), Include(1), Save(saved), Load(saved), Type(2), Dependence(2), DropPoint(0)},
         3,
         true,
         true},
        {"saved, then the standards again",
         {Include(0), Include(1), Save(saved), Exclude(0), Load(saved), kStandards},
         0,
         false,
         false},
        {"a broad standard's line saved, then the sample alone with it",
         {kBroadStandard, Include(1), Type(1), BroadMn("1000"), BroadMw("1100"), Save(saved), Exclude(2), Load(saved)},
         0,
         true,
         true},
    };
    // A new workbench and sink for each case, so replies and state do not pass from one case to
    // the next.
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageSink boxes;
        boxes.answers = c.answers;
        Workbench w(environment, boxes);
        StartWithBothAssays(w);
        // Runs the operations in order on a started workbench that lists assays 1 and 2, neither
        // included.
        for (const Operation& operation : c.operations) operation(w);
        EXPECT_EQ(w.View().points.size(), c.points);
        EXPECT_EQ(!w.View().averageTexts[0].empty(), c.averages);
        // A curve on the chart and the first coefficient text appear together or not at all.
        EXPECT_EQ(!w.View().chart.curveX.empty(), c.curve);
        EXPECT_EQ(!w.View().coefficientTexts[0].empty(), c.curve);
        ExpectViewOfAFreshPass(w, environment);
    }
}

TEST_F(WorkbenchTest, FirstShowingFitsTheFirstDependenceOfTheFirstType) {
    Workbench& w = Calibrated();
    // A first showing with an empty profile takes the first type and the first dependence.
    EXPECT_EQ(w.State().Type, CalibrationType::Monodisperse);
    EXPECT_EQ(w.State().Formula, Dependence::Linear);
    EXPECT_EQ(w.View().coefficientTexts[2], "0");  // a straight line, not a constant
    EXPECT_NE(w.View().coefficientTexts[1], "0");
    EXPECT_GT(w.State().results.MwMn, 1.0);
    EXPECT_TRUE(messages.texts.empty());
}

// The results of samples 2 and 3, the user's choice among them kept through a pass and dropped with its
// assay.
TEST_F(WorkbenchTest, ChosenSampleIsShownUntilItsAssayGoes) {
    // A second sample, assay 3, listed at row 2 after the standards run and the first sample.
    WriteChromatogram(File("q.chr"), {LabChannel(1, 10.0, 0.5, {0, 2, 4, 1, 0})});
    database->AddAssay(3, File("q.chr"), "Проба 2", "GPC");
    database->AddPeak(3, {"P", 11.0, 1, 10.0, 12.0});
    Workbench& w = Calibrated();
    ASSERT_TRUE(w.AddAssays({3}));
    w.SetIncluded(2, true);
    // Gives the selected row's sample name, or "none". On the way it checks that the averages
    // edits equal that row's texts from column 2 on, and that the shown distribution is that row's
    // own.
    const auto shownSample = [&w] {
        const WorkbenchView& view = w.View();
        if (view.selectedSample < 0) return std::string("none");
        const auto& texts = view.samples[view.selectedSample].texts;
        EXPECT_TRUE(std::equal(view.averageTexts.begin(), view.averageTexts.end(), texts.begin() + 2));
        EXPECT_EQ(view.distribution.lgM, w.Calibration().assayResults[view.selectedSample].distribution.lgM);
        EXPECT_FALSE(view.distribution.lgM.empty()) << "the shown sample's distribution is built";
        return texts[1];
    };
    ASSERT_EQ(w.View().samples.size(), 2u);
    EXPECT_EQ(shownSample(), "Проба 2") << "the last included assay by default";
    EXPECT_NE(w.View().samples[0].texts[2], w.View().samples[1].texts[2]) << "two samples, two Mn";
    EXPECT_FALSE(w.View().distribution.w.empty());

    w.SelectSample(0);
    EXPECT_EQ(shownSample(), "Проба");
    w.ChooseDependence(1);
    EXPECT_EQ(shownSample(), "Проба") << "a pass keeps the chosen sample";
    w.SelectSample(7);
    EXPECT_EQ(shownSample(), "Проба") << "a row that is not listed changes nothing";
    w.SelectSample(-1);
    EXPECT_EQ(shownSample(), "Проба 2");
    w.SelectSample(0);
    // Deleting assay 2 ends the choice of its row, so the default, the last included assay, is
    // shown again.
    w.DeleteAssays({2});
    EXPECT_EQ(shownSample(), "Проба 2") << "nothing of a deleted assay stays";
    ASSERT_EQ(w.View().samples.size(), 1u);
    // After the deletion, row 1 is assay 3, the last sample left; excluding it leaves no sample to
    // show.
    w.SetIncluded(1, false);
    EXPECT_EQ(shownSample(), "none");
    EXPECT_TRUE(w.View().distribution.lgM.empty());
    ExpectViewOfAFreshPass(w, environment);
}

// The user's choice of a sample lasts while its assay is listed: listed again later, the assay is
// shown as any other, and the last included assay's row is the one shown.
TEST_F(WorkbenchTest, AChoiceEndsWithItsAssay) {
    Workbench& w = Calibrated();
    w.SelectSample(0);  // "Проба", assay 2
    w.DeleteAssays({2});
    // Listed again, assay 2 is a new row with no choice attached to it.
    ASSERT_TRUE(w.AddAssays({2}));
    w.SetIncluded(1, true);
    kBroadStandard(w);  // listed after it and included: the last included assay
    ASSERT_EQ(w.View().samples.size(), 2u);
    EXPECT_EQ(w.View().samples[1].texts[1], "Широкий ПС");
    // The default goes to the last included assay, the broad standard at row 2, whose result row
    // is the second.
    EXPECT_EQ(w.View().selectedSample, 1);
}

// When the last included assay could not be calculated, no row is shown by default: the rows there are
// belong to other assays, and showing one would pass its averages off as the last assay's.
TEST_F(WorkbenchTest, NoDefaultRowWhenTheLastIncludedAssayIsNotCalculated) {
    // One case: the new assay's samples and the peak it names, if any.
    struct Case {
        const char* name;
        std::vector<float> samples;
        std::optional<LabPeak> peak;
    };
    // One sample names no peak; the other has a peak but a flat signal, so nothing lies above its
    // baseline.
    const Case cases[] = {{"without peaks", {0, 2, 4, 1, 0}, std::nullopt},
                          {"without signal above its baseline", {1, 1, 1, 1, 1}, LabPeak{"P", 11.0, 1, 10.0, 12.0}}};
    // A new id for each case, since both cases go into the same database.
    int32_t id = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = File(std::to_string(id) + ".chr");
        WriteChromatogram(file, {LabChannel(1, 10.0, 0.5, c.samples)});
        database->AddAssay(id, file, "Проба " + std::to_string(id), "GPC");
        if (c.peak) database->AddPeak(id, *c.peak);
        // A workbench for each case, all of them reporting to the fixture's sink.
        Workbench w{environment, messages};
        StartWithBothAssays(w);
        w.SetIncluded(0, true);
        w.SetIncluded(1, true);
        ASSERT_EQ(w.View().selectedSample, 0) << "the sample, while it is the last included assay";
        ASSERT_TRUE(w.AddAssays({id}));
        w.SetIncluded(2, true);
        ASSERT_EQ(w.View().samples.size(), 1u);
        // Only the first sample's row exists, and it belongs to another assay, so no row is
        // selected and the averages edits stay empty.
        EXPECT_EQ(w.View().selectedSample, -1);
        EXPECT_EQ(w.View().averageTexts, (std::array<std::string, 6>{}));
        EXPECT_TRUE(w.View().distribution.lgM.empty());
        ++id;
    }
}

TEST_F(WorkbenchTest, AveragesShowSixDigitsAndCoefficientsTen) {
    Workbench& w = Calibrated();
    // Mn near 291.41 is shown with six significant digits, as "291.412"; the first coefficient is
    // shown with ten.
    EXPECT_NEAR(w.State().results.Mn, 291.41, 0.01);
    EXPECT_EQ(w.View().averageTexts[0], "291.412");
    EXPECT_EQ(w.View().coefficientTexts[0], FormatGeneral(w.State().results.k0, 10));
}

struct TypingCase {
    const char* typed;
    bool alpha;
    double value;
};

TEST_F(WorkbenchTest, RealisticConstantsTypeOneKeyAtATime) {
    // Both a point and a comma serve as the decimal mark, and a leading "." is taken; the edit
    // keeps the text exactly as typed, commas included.
    const TypingCase cases[] = {
        {"0.000141", false, 0.000141}, {".000141", false, 0.000141},
        {"9.44e-5", false, 9.44e-5},   {"0.7", true, 0.7},
        {"0.719", true, 0.719},        {"0,000141", false, 0.000141},
        {"9,44e-5", false, 9.44e-5},   {"0,719", true, 0.719},
    };
    Workbench& w = Calibrated();
    // IndexOf gives a type's combo index, here for the universal calibration, whose K and Alpha
    // are typed.
    w.ChooseType(IndexOf(CalibrationType::Universal));
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.typed);
        (c.alpha ? TypeAlpha(c.typed) : TypeK(c.typed))(w);
        // Both edits are left after each case, so the next case starts from settled values.
        w.FinishK();
        w.FinishAlpha();
        EXPECT_EQ(c.alpha ? w.State().Alpha : w.State().K, c.value);
        EXPECT_EQ(c.alpha ? w.View().alphaText : w.View().kText, c.typed);
        ExpectViewOfAFreshPass(w, environment);
    }
    EXPECT_TRUE(messages.texts.empty());
}

// A value above the limit gives way to the one the edit held when it was last left, not to a value of
// the keys typed on the way ("1", "14") or to a default.
TEST_F(WorkbenchTest, AValueAbove100IsRefusedOnceAndTheLastLeftValueComesBack) {
    Workbench& w = Calibrated();
    w.ChooseType(IndexOf(CalibrationType::Universal));
    // Sets the values to return to, typed with decimal commas: K 0.5, Alpha 0.7 and the standards'
    // K 0.25.
    TypeAndLeave(&Workbench::TypeK, &Workbench::FinishK, "0,5")(w);
    TypeAndLeave(&Workbench::TypeAlpha, &Workbench::FinishAlpha, "0,7")(w);
    StandardK("0,25")(w);
    messages.texts.clear();
    // Typed key by key, each edit first passes values under 100 before the last key lifts it
    // above. Only that last value is refused, with one message per edit, and leaving the edit
    // brings back its earlier value.
    TypeAndLeave(&Workbench::TypeK, &Workbench::FinishK, "140")(w);
    TypeAndLeave(&Workbench::TypeAlpha, &Workbench::FinishAlpha, "200")(w);
    StandardK("300")(w);
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"Слишком большое K!", "Слишком большое Alpha!", "Слишком большое K!"}));
    EXPECT_EQ(w.State().K, 0.5);
    // The restored K is shown as "0.5", with a point, not as it was typed.
    EXPECT_EQ(w.View().kText, "0.5");
    EXPECT_EQ(w.State().Alpha, 0.7);
    EXPECT_EQ(w.State().Standards.K, 0.25);
    EXPECT_EQ(w.View().standardKText, "0.25");
    ExpectViewOfAFreshPass(w, environment);
}

struct FinishCase {
    const char* typed;
    bool alpha;
    double value;
    const char* shown;
};

// Leaving an edit settles what is still being typed. K of 0 means 1 (no polymer has K = 0), while Alpha 0
// is an exponent like any other and stays; the limit itself, 100, is taken.
TEST_F(WorkbenchTest, LeavingKOrAlphaSettlesWhatIsStillTyped) {
    // A K of "0", "0." or "" settles as 1, and a trailing "e" is dropped, so "2e" gives 2. Alpha
    // keeps 0, and 100 is taken for both.
    const FinishCase cases[] = {
        {"0", false, 1.0, "1"},     {"0.", false, 1.0, "1"},      {"", false, 1.0, "1"}, {"2e", false, 2.0, "2"},
        {"0.5", false, 0.5, "0.5"}, {"100", false, 100.0, "100"}, {"0", true, 0.0, "0"}, {"0.", true, 0.0, "0"},
        {"", true, 0.0, "0"},       {"100", true, 100.0, "100"},
    };
    Workbench& w = Calibrated();
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(std::string(c.alpha ? "Alpha " : "K ") + c.typed);
        // Member pointers pick the K or the Alpha edit. "3" is typed first, so each case replaces
        // a number the edit already held.
        const auto type = c.alpha ? &Workbench::TypeAlpha : &Workbench::TypeK;
        (w.*type)("3");
        (w.*type)(c.typed);
        c.alpha ? w.FinishAlpha() : w.FinishK();
        EXPECT_EQ(c.alpha ? w.State().Alpha : w.State().K, c.value);
        EXPECT_EQ(c.alpha ? w.View().alphaText : w.View().kText, c.shown);
    }
    EXPECT_TRUE(messages.texts.empty());
}

// Leaving brings back the value the edit had when it was last left, also over a number taken on the way
// ("2" of "2x"), and the results are those of that value again.
TEST_F(WorkbenchTest, TextThatIsNoNumberIsToldAndLeavingRestoresTheValue) {
    Workbench& w = Calibrated();
    // 0.5 becomes the value the edit was last left with.
    w.TypeK("0.5");
    w.FinishK();
    // Mn for K 0.5, to be matched after the bad texts are left.
    const std::string mn = w.View().averageTexts[0];
    w.TypeK("abc");
    // "abc" holds no number, so it is told at once and K keeps 0.5.
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Введите число."});
    EXPECT_EQ(w.State().K, 0.5);
    w.FinishK();
    EXPECT_EQ(w.View().kText, "0.5");
    w.TypeK("2");
    // The 2 taken on the way lasts only until "2x" is typed, which is told as well.
    w.TypeK("2x");
    EXPECT_EQ(messages.texts.size(), 2u);
    w.FinishK();
    // Leaving restores 0.5, the value last left, not the 2 taken on the way.
    EXPECT_EQ(w.State().K, 0.5);
    EXPECT_EQ(w.View().kText, "0.5");
    EXPECT_EQ(w.View().averageTexts[0], mn);
    ExpectViewOfAFreshPass(w, environment);
}

TEST_F(WorkbenchTest, ChosenChannelStaysWhileTheIncludedAssaysOfferIt) {
    StartWithBothAssays(workbench);
    workbench.SetIncluded(0, true);
    // Including the standards run offers both of its channels.
    ASSERT_EQ(workbench.View().channels.size(), 2u);
    workbench.ChooseChannel(1);
    workbench.SetIncluded(0, false);
    // Excluding and then including the same run keeps channel 1, since the included assays still
    // offer it.
    workbench.SetIncluded(0, true);
    EXPECT_EQ(workbench.State().ChannelIndex, 1);
    workbench.SetIncluded(1, true);  // the sample offers one channel only
    // The sample has one channel only, so with it included the choice falls back to 0.
    EXPECT_EQ(workbench.State().ChannelIndex, 0);
    ExpectViewOfAFreshPass(workbench, environment);
}

TEST_F(WorkbenchTest, StoredPointFlagsAreKeptOnlyWhenTheyFitThePoints) {
    // Three flags fit three points and are kept as given; two flags for three points, or none at
    // all, give every point flag 1.
    for (const auto& [stored, expected] : std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>>{
             {{1, 0, 1}, {1, 0, 1}}, {{0, 0}, {1, 1, 1}}, {{}, {1, 1, 1}}}) {
        RecordingMessageSink boxes;
        Workbench w(environment, boxes);
        ASSERT_TRUE(w.AddAssays({1, 2}));
        // The marks are set directly, as restored settings would leave them, before Start runs the
        // first pass.
        w.State().Assays[0].included = 1;
        w.State().Assays[1].included = 1;
        w.Start(stored);
        EXPECT_EQ(w.State().PointFlags, expected);
        ExpectViewOfAFreshPass(w, environment);
    }
}

// A chromatogram file spoilt after the assay was stored, and what the reader says of it.
struct UnreadableFileCase {
    const char* name;
    std::function<void(const std::string& path)> spoil;
    std::function<std::string(const std::string& path)> why;  // the reader's words, naming the file
};

std::ostream& operator<<(std::ostream& out, const UnreadableFileCase& c) { return out << c.name; }

class UnreadableFile : public WorkbenchTest, public testing::WithParamInterface<UnreadableFileCase> {};

TEST_P(UnreadableFile, IncludingTheAssayTellsWhyItHasNoInformation) {
    const std::string path = File("u.chr");
    ASSERT_TRUE(WriteChromatogram(path, {LabChannel(1, 10.0, 0.5, {0, 1, 2, 1, 0})}));
    GetParam().spoil(path);
    database->AddAssay(7, path, "Испорченный файл", "GPC");
    workbench.Start({});
    // Listing succeeds without a message; the file's fault shows only when the assay is included.
    ASSERT_TRUE(workbench.AddAssays({7}));
    ASSERT_TRUE(messages.texts.empty());
    workbench.SetIncluded(0, true);
    // The failed include leaves the mark at 0 and tells the general error followed by the reader's
    // own text, which names the path.
    EXPECT_EQ(workbench.State().Assays[0].included, 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Ошибка при выборе хроматограммы: Отсутствует информация.\n" +
                                                       GetParam().why(path)});
}

// Four spoilt files: removed, cut to 10 bytes inside the header, overwritten by 64 "x" bytes, and
// cut by its last 10 bytes inside the XML part.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFile,
    testing::Values(
        UnreadableFileCase{"Missing", [](const std::string& path) { fs::remove(path); },
                           [](const std::string& path) { return "Не удалось открыть файл хроматограммы " + path; }},
        UnreadableFileCase{"CutInItsHeader", [](const std::string& path) { fs::resize_file(path, 10); },
                           [](const std::string& path) { return "Файл " + path + " короче заголовка хроматограммы."; }},
        UnreadableFileCase{
            "NoChromatogram",
            [](const std::string& path) {
                std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(64, 'x');
            },
            [](const std::string& path) { return "Файл " + path + " не является файлом хроматограммы."; }},
        UnreadableFileCase{"CutInItsXml",
                           [](const std::string& path) { fs::resize_file(path, fs::file_size(path) - 10); },
                           [](const std::string& path) {
                               return "XML-часть файла хроматограммы " + path + " отсутствует или повреждена.";
                           }}),
    [](const testing::TestParamInfo<UnreadableFileCase>& info) { return std::string(info.param.name); });

// Deleting every assay asks first and deletes only on Yes; with nothing listed there is nothing to ask.
TEST_F(WorkbenchTest, DeletingAllAsksFirst) {
    const struct {
        MessageSink::Answer answer;
        bool deleted;
    } cases[] = {{MessageSink::Answer::Yes, true}, {MessageSink::Answer::No, false}};
    for (const auto& [answer, deleted] : cases) {
        SCOPED_TRACE(deleted ? "Yes" : "No");
        RecordingMessageSink boxes;
        Workbench w(environment, boxes);
        StartWithBothAssays(w);
        // Clears what starting and listing told, so only the deletion box is compared.
        boxes.texts.clear();
        boxes.captions.clear();
        boxes.answers = {answer};
        // Yes deletes both assays and returns true; No keeps both and returns false.
        EXPECT_EQ(w.DeleteAllAssays(), deleted);
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"Удалить все хроматограммы из списка?"});
        EXPECT_EQ(boxes.captions, std::vector<std::string>{"Подтверждение удаления"});
        EXPECT_EQ(w.State().Assays.size(), deleted ? 0u : 2u);
        boxes.texts.clear();
        if (deleted) {
            // With the list already empty, the call returns true without showing a box.
            EXPECT_TRUE(w.DeleteAllAssays());
            EXPECT_TRUE(boxes.texts.empty()) << "an empty list asks nothing";
        }
    }
}

TEST_F(WorkbenchTest, AnotherMethodCancelledLeavesTheViewOfTheRest) {
    WriteChromatogram(File("q.chr"), {LabChannel(1, 10.0, 0.5, {0, 1, 2, 1, 0})});
    // Method "SEC" differs from that of the GPC assays, so including row 2 asks first, and the
    // Cancel reply leaves the assay out.
    database->AddAssay(3, File("q.chr"), "Другой метод", "SEC");
    Workbench& w = Calibrated();
    ASSERT_TRUE(w.AddAssays({3}));
    messages.answers = {MessageSink::Answer::Cancel};
    w.SetIncluded(2, true);
    EXPECT_EQ(w.State().Assays[2].included, 0);
    // The standards run's three points remain, so the other assays still calibrate.
    EXPECT_EQ(w.View().points.size(), 3u);
    ExpectViewOfAFreshPass(w, environment);
}

}  // namespace

namespace {

TEST_F(WorkbenchTest, StandardsConstantsTurnTheSampleFromPolystyreneEquivalent) {
    Workbench& w = Calibrated();
    // Index 2 is the universal calibration, which shows the standards' constants and hides the
    // broad standard.
    w.ChooseType(2);
    TypeK("0.0000944")(w);
    TypeAlpha("0.719")(w);
    EXPECT_TRUE(w.View().standardConstantsShown);
    EXPECT_FALSE(w.View().broadStandardShown);
    // Mn with K and Alpha typed for the sample and none given for the standards.
    const double equivalent = w.State().results.Mn;
    StandardK("0.000114")(w);
    StandardAlpha("0.716")(w);
    EXPECT_EQ(w.View().standardKText, "0.000114");
    // Point columns 3 and 4 hold the standards' K and Alpha once they are given.
    EXPECT_EQ(w.View().points[0].texts[3], "0.000114") << "the points carry the standards' constants";
    EXPECT_EQ(w.View().points[0].texts[4], "0.716");
    EXPECT_NE(w.State().results.Mn, equivalent);
    // Empty texts left in the edits clear both values, so Mn returns exactly to the earlier one.
    StandardK("")(w);
    StandardAlpha("")(w);
    EXPECT_FALSE(w.State().Standards.K);
    EXPECT_FALSE(w.State().Standards.Alpha);
    EXPECT_EQ(w.State().results.Mn, equivalent) << "left out, the standards take their run's own again";
    EXPECT_TRUE(messages.texts.empty());

    // Typed in one go, 140 is above 100 with no earlier value to return to, so the edit is emptied
    // and no value is set.
    w.TypeStandardK("140");
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Слишком большое K!"});
    EXPECT_FALSE(w.State().Standards.K);
    EXPECT_EQ(w.View().standardKText, "");
}

// K and Alpha belong to the chosen sample: every other listed assay keeps its own, one listed later takes the
// last typed, and the results list shows each sample's.
TEST_F(WorkbenchTest, ConstantsBelongToTheChosenSample) {
    // Assay 3 is a second sample with one peak; listed at row 2, it is the last included assay and
    // is selected at first.
    database->AddAssay(3, (folder / "p.chr").string(), "Проба 2", "GPC");
    database->AddPeak(3, {"P", 11.0, 1, 10.0, 12.0});
    workbench.Start({});
    ASSERT_TRUE(workbench.AddAssays({1, 2, 3}));
    for (int32_t row = 0; row < 3; ++row) workbench.SetIncluded(row, true);
    workbench.ChooseType(2);
    // Reads the K and Alpha columns of one sample row.
    const auto constants = [this](size_t row) {
        const auto& texts = workbench.View().samples.at(row).texts;
        return std::pair{texts[static_cast<size_t>(SampleColumn::K)], texts[static_cast<size_t>(SampleColumn::Alpha)]};
    };
    ASSERT_EQ(workbench.View().samples.size(), 2u);
    ASSERT_EQ(workbench.View().selectedSample, 1) << "the last included assay's row";
    const std::string firstMn = workbench.View().samples[0].texts[static_cast<size_t>(SampleColumn::Mn)];

    TypeK("0.0000944")(workbench);
    TypeAlpha("0.719")(workbench);
    // Typed while row 1 is selected, the constants go to assay 3 only and are shown as "9.44e-05"
    // and "0.719".
    EXPECT_EQ(constants(1), (std::pair<std::string, std::string>{"9.44e-05", "0.719"}));
    EXPECT_EQ(constants(0), (std::pair<std::string, std::string>{"1", "1"})) << "the other sample keeps its own";
    EXPECT_EQ(workbench.View().samples[0].texts[static_cast<size_t>(SampleColumn::Mn)], firstMn);

    // Selecting row 0 makes the edits show assay 2's own constants, 1 and 1; typing now changes
    // that row and its Mn.
    workbench.SelectSample(0);
    EXPECT_EQ(workbench.View().kText, "1") << "the edits show the chosen sample's";
    EXPECT_EQ(workbench.View().alphaText, "1");
    TypeK("0.000114")(workbench);
    TypeAlpha("0.716")(workbench);
    EXPECT_EQ(constants(0), (std::pair<std::string, std::string>{"0.000114", "0.716"}));
    EXPECT_EQ(constants(1), (std::pair<std::string, std::string>{"9.44e-05", "0.719"}));
    EXPECT_NE(workbench.View().samples[0].texts[static_cast<size_t>(SampleColumn::Mn)], firstMn);
    workbench.SelectSample(1);
    EXPECT_EQ(workbench.View().kText, "9.44e-05");

    ASSERT_TRUE(workbench.AddAssays({9}));
    // Assay 9, listed after both samples, takes the constants typed last, which are assay 2's.
    EXPECT_EQ(ConstantsOf(workbench.State(), 9), (MarkHouwink{0.000114, 0.716})) << "listed later: the last typed";
    workbench.DeleteAssays({2});
    EXPECT_FALSE(workbench.State().OwnConstants.contains(2)) << "a deleted assay's own are forgotten";
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
}

// Averages no sample has are named once when they become so, not at every pass while they stay so.
TEST_F(WorkbenchTest, AveragesNoSampleHasAreToldOncePerChange) {
    // A flat signal of 1, raised to 2 at samples 15 to 20 and lowered to 0.5 at samples 35 to 45;
    // the test expects this to mark the sample's averages.
    std::vector<float> samples(101, 1.0f);
    for (size_t i = 15; i <= 20; ++i) samples[i] = 2.0f;
    for (size_t i = 35; i <= 45; ++i) samples[i] = 0.5f;
    WriteChromatogram((folder / "u.chr").string(), {LabChannel(1, 10.0, 0.1, samples)});
    database->AddAssay(6, (folder / "u.chr").string(), "Под базовой линией", "GPC");
    database->AddPeak(6, {"U", 12.0, 1, 11.0, 15.0});
    workbench.Start({});
    ASSERT_TRUE(workbench.AddAssays({1, 6}));
    workbench.SetIncluded(0, true);
    workbench.SetIncluded(1, true);
    ASSERT_EQ(workbench.View().samples.size(), 1u);
    ASSERT_TRUE(workbench.View().samples[0].averagesMarked);
    // MessageText builds the expected text from the message id and the sample name.
    const std::vector<std::string> once{MessageText({MessageId::AveragesOutOfOrder, "Под базовой линией"})};
    EXPECT_EQ(messages.texts, once);
    // A plain recalculation and a new dependence leave the averages as they were, so nothing new
    // is told.
    workbench.Recalculate();
    workbench.ChooseDependence(1);
    EXPECT_EQ(messages.texts, once) << "still so: not told again";
    workbench.SetIncluded(1, false);
    workbench.SetIncluded(1, true);
    // Excluding the assay ends the marked state and including it again starts it anew, so it is
    // told a second time.
    EXPECT_EQ(messages.texts.size(), 2u) << "so again after it was not: told again";
}

// A mass half typed would give a dispersity no chromatogram has: it is taken when the edit is left.
TEST_F(WorkbenchTest, BroadStandardMassesAreTakenWhenTheEditIsLeft) {
    StartWithBothAssays(workbench);
    Workbench& w = workbench;
    kBroadStandard(w);
    w.SetIncluded(1, true);
    messages.texts.clear();
    // Choosing the broad type with neither mass given tells the user to give both.
    w.ChooseType(1);
    EXPECT_TRUE(w.View().broadStandardShown);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Задайте Mn и Mw широкого стандарта."});
    messages.texts.clear();
    for (const char* typed : {"1", "10", "100", "1000"}) w.TypeBroadMn(typed);
    EXPECT_TRUE(messages.texts.empty()) << "no pass while typing";
    EXPECT_FALSE(w.State().Standards.broadMn);
    EXPECT_EQ(w.View().broadMnText, "1000");
    // Leaving the edit takes 1000; Mw, still missing, is not told again.
    w.FinishBroadMn();
    EXPECT_EQ(w.State().Standards.broadMn, 1000.0);
    EXPECT_TRUE(messages.texts.empty()) << "Mw still missing is told only when the type is chosen";
    messages.texts.clear();

    // Mw 900 below Mn 1000 asks for Mw/Mn = 0.9, which the run cannot give: this is told, and
    // there is no curve and there are no sample rows.
    BroadMw("900")(w);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Хроматограмма широкого стандарта не может дать Mw/Mn = 0.9."});
    EXPECT_TRUE(w.View().chart.curveX.empty()) << "no flat line";
    EXPECT_TRUE(w.View().samples.empty());
    messages.texts.clear();

    // With Mw 1100 the curve is drawn, but there are no point markers, since a broad standard
    // gives no points.
    BroadMw("1100")(w);
    EXPECT_TRUE(messages.texts.empty());
    ASSERT_EQ(w.View().samples.size(), 2u) << "the standard and the sample";
    EXPECT_EQ(w.View().samples[1].texts[2], "1000.00") << "the standard's own Mn";
    EXPECT_EQ(w.View().samples[1].texts[3], "1100.00");
    EXPECT_FALSE(w.View().chart.curveX.empty());
    EXPECT_TRUE(w.View().chart.pointX.empty());

    // Not a number: told at once, and leaving the edit brings back 1100.
    w.TypeBroadMw("abc");
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Введите число."});
    w.FinishBroadMw();
    EXPECT_EQ(w.View().broadMwText, "1100");
    EXPECT_EQ(w.State().Standards.broadMw, 1100.0);
}

TEST_F(WorkbenchTest, StartShowsTheStoredStandardsValues) {
    // Stored values are set before Start, as restored settings would be, and Start shows them as
    // edit texts.
    workbench.State().Standards = {1.14e-4, std::nullopt, 25000.0, 52500.0, std::nullopt};
    workbench.Start({});
    EXPECT_EQ(workbench.View().standardKText, "0.000114");
    EXPECT_EQ(workbench.View().standardAlphaText, "");
    EXPECT_EQ(workbench.View().broadMnText, "25000");
    EXPECT_EQ(workbench.View().broadMwText, "52500");
}

// The broad standard combo lists the included calibration runs; while none is chosen it offers the first
// that names at most one peak, never the standards run with its three. A choice lasts through other
// operations while its run is listed, and one that is not listed is refused.
TEST_F(WorkbenchTest, BroadStandardIsTheRunChosenWhileItIsListed) {
    Workbench& w = Calibrated();
    kBroadStandard(w);
    w.ChooseType(1);
    BroadMn("1000")(w);
    BroadMw("1100")(w);
    // Each entry as "id: text", so the whole combo is compared in one step.
    const auto entries = [&w] {
        std::vector<std::string> texts;
        for (const BroadStandardEntry& entry : w.View().broadStandards)
            texts.push_back(std::to_string(entry.assayId) + ": " + entry.text);
        return texts;
    };
    EXPECT_EQ(entries(), (std::vector<std::string>{"1: 1 / Стандарты", "9: 3 / Широкий ПС"}));
    EXPECT_EQ(w.View().broadStandardEntry, 1) << "the default is shown";
    EXPECT_FALSE(w.State().BroadStandardChoice) << "and is no choice of the user's";
    // Both included calibration runs are listed. The default is run 9, the one that names at most
    // one peak, and its id is what the calculation takes as broad standard.
    EXPECT_EQ(w.State().Standards.broadStandard, 9);
    ASSERT_EQ(w.View().samples.size(), 2u);
    EXPECT_EQ(w.View().samples[1].texts[2], "1000.00") << "the standard's own Mn";
    messages.texts.clear();

    // ChooseBroadStandard takes an assay id. Id 1 is the standards run, and its three peaks are
    // refused with a message and leave nothing calculated, while the choice itself stays.
    ASSERT_TRUE(w.ChooseBroadStandard(1));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"В хроматограмме Стандарты назван больше чем один пик: она не "
                                                       "может быть широким стандартом."});
    EXPECT_EQ(w.View().broadStandardEntry, 0);
    EXPECT_TRUE(w.View().samples.empty()) << "nothing is calculated with another run in its stead";
    EXPECT_TRUE(w.View().chart.curveX.empty());
    ExpectViewOfAFreshPass(w, environment);

    // Other operations, including excluding and re-including the standards run, keep the choice
    // and its entry.
    for (const Operation& other : {Dependence(2), TypeK("2"), Exclude(1), Include(1), Type(0), Type(1)}) {
        other(w);
        EXPECT_EQ(w.State().BroadStandardChoice, 1);
        EXPECT_EQ(w.View().broadStandardEntry, 0);
    }
    messages.texts.clear();
    // Id 2 is a sample and 42 is not listed: both are refused, and no pass is run.
    for (const int32_t notListed : {2, 42}) {
        SCOPED_TRACE(notListed);
        EXPECT_FALSE(w.ChooseBroadStandard(notListed)) << "a sample, an assay not listed";
        EXPECT_EQ(w.State().BroadStandardChoice, 1);
        EXPECT_TRUE(messages.texts.empty()) << "no pass";
    }

    // Choosing 9 makes the broad run the user's own choice, shown at entry 1.
    ASSERT_TRUE(w.ChooseBroadStandard(9));
    EXPECT_EQ(w.View().broadStandardEntry, 1);
    ASSERT_EQ(w.View().samples.size(), 2u);
    ExpectViewOfAFreshPass(w, environment);

    // Excluded, the choice goes; included again, the default stands until the user chooses anew.
    Exclude(2)(w);
    EXPECT_FALSE(w.State().BroadStandardChoice);
    EXPECT_EQ(entries(), std::vector<std::string>{"1: 1 / Стандарты"});
    // Only the standards run is left, and it names three peaks, so no entry qualifies.
    EXPECT_EQ(w.View().broadStandardEntry, -1) << "no run qualifies";
    EXPECT_FALSE(w.State().Standards.broadStandard);
    EXPECT_EQ(messages.texts.back(),
              "Широкий стандарт не выбран: включите калибровочную хроматограмму, в которой "
              "назван не более чем один пик.");
    Include(2)(w);
    // Included again, run 9 is the default once more, not a restored choice.
    EXPECT_FALSE(w.State().BroadStandardChoice);
    EXPECT_EQ(w.View().broadStandardEntry, 1);
    ExpectViewOfAFreshPass(w, environment);
}

// A stored choice comes back at the start while its run is an included calibration run; otherwise the
// workbench offers its default and forgets the stored one.
TEST_F(WorkbenchTest, StoredBroadStandardIsKeptOnlyWhileListed) {
    struct Row {
        const char* name;
        std::optional<int32_t> stored;
        int32_t entry;  // shown
        std::optional<int32_t> kept;
    };
    // Ids 1 and 9 are included calibration runs and are kept. Id 2 is a sample and 77 is not in
    // the database, so both are forgotten and the default entry 1, run 9, is shown.
    const Row rows[] = {
        {"the standards run", 1, 0, 1},
        {"the broad run", 9, 1, 9},
        {"a sample", 2, 1, std::nullopt},
        {"gone from the database", 77, 1, std::nullopt},
        {"none stored", std::nullopt, 1, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingMessageSink boxes;
        Workbench w(environment, boxes);
        ASSERT_TRUE(w.AddAssays({1, 2, 9}));
        // All three assays are included and the broad type is set before Start, as restored
        // settings would leave them.
        for (Assay& assay : w.State().Assays) assay.included = 1;
        w.State().Type = CalibrationType::Polydisperse;
        w.State().BroadStandardChoice = row.stored;
        w.Start({});
        EXPECT_EQ(w.View().broadStandardEntry, row.entry);
        EXPECT_EQ(w.State().BroadStandardChoice, row.kept);
    }
}

// While a saved calibration is in use the choices it fixes are refused, its points keep their marks, and
// what it gives does not move; going back to the standards gives them their own choices again. A saved file
// that vanished by the next start is told, and the standards are used.
TEST_F(WorkbenchTest, SavedCalibrationFixesWhatItWasMadeWith) {
    Workbench& w = Calibrated();
    // A quadratic fit is saved and then a linear one chosen, so loading shows that the file brings
    // back its own dependence.
    ASSERT_TRUE(w.ChooseDependence(1));
    const std::string path = File("quadratic.xml");
    ASSERT_TRUE(w.SaveCalibration(path, "quadratic"));
    ASSERT_TRUE(w.ChooseDependence(0));
    ASSERT_TRUE(w.LoadCalibration(path));
    EXPECT_EQ(w.State().Formula, Dependence::Quadratic) << "the file's dependence";
    const std::array<std::string, 6> averages = w.View().averageTexts;
    // Type and dependence choices return false while the file is in use.
    EXPECT_FALSE(w.ChooseType(2));
    EXPECT_FALSE(w.ChooseDependence(2));
    // Dropping a point is ignored: the point stays used and the averages do not move.
    w.SetPointUsed(0, false);
    EXPECT_EQ(w.State().Type, CalibrationType::Monodisperse);
    EXPECT_EQ(w.State().Formula, Dependence::Quadratic);
    EXPECT_TRUE(w.View().points.at(0).used);
    EXPECT_EQ(w.View().averageTexts, averages);
    EXPECT_TRUE(w.View().savedCalibrationInUse);
    // rfind with position 0 checks that the text starts with the calibration's name and a comma.
    EXPECT_EQ(w.View().savedCalibrationText.rfind("quadratic, ", 0), 0u) << w.View().savedCalibrationText;

    w.UseStandards();
    EXPECT_FALSE(w.View().savedCalibrationInUse);
    // Back on the standards, the dependence can be chosen again.
    EXPECT_TRUE(w.ChooseDependence(0));
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();

    std::filesystem::remove(path);
    Workbench restarted(environment, messages);
    // The removed file cannot be read: one CalibrationFileNotRead message is shown, and the
    // standards are used.
    restarted.RestoreCalibration(path);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].id, MessageId::CalibrationFileNotRead);
    EXPECT_FALSE(restarted.State().SavedInUse);
}

// A table entered by hand is the calibration in use, as a loaded one is: its points read only, a lowered
// degree told once; a refused table is told and leaves the calibration in use as it was.
TEST_F(WorkbenchTest, EnteredTableIsUsedLikeASavedCalibration) {
    Workbench& w = Calibrated();
    ASSERT_TRUE(w.ChooseDependence(1));
    messages.texts.clear();
    messages.shown.clear();
    // Two points: time 10 with molar mass 1e5, and time 14 with 1e3.
    const std::vector<TablePoint> rows = {{10.0, 1e5}, {14.0, 1e3}};
    // Two points cannot carry the quadratic degree that was chosen, so the degree is lowered to 1,
    // and that is the only message shown.
    ASSERT_TRUE(w.EnterCalibrationTable(rows, "Таблица"));
    ASSERT_EQ(messages.shown.size(), 1u) << "only the lowered degree";
    EXPECT_EQ(messages.shown[0].id, MessageId::DegreeLowered);
    EXPECT_EQ(messages.shown[0].argument, "1");
    EXPECT_TRUE(w.View().savedCalibrationInUse);
    EXPECT_EQ(w.View().savedCalibrationText.rfind("Таблица, ", 0), 0u) << w.View().savedCalibrationText;
    ASSERT_EQ(w.View().points.size(), 2u);
    // Point rows are numbered from 1, so the second row shows "2".
    EXPECT_EQ(w.View().points[1].texts[0], "2");
    // The points of an entered table are read only, so dropping one is ignored.
    w.SetPointUsed(0, false);
    EXPECT_TRUE(w.View().points[0].used);
    const std::array<std::string, 6> averages = w.View().averageTexts;

    messages.shown.clear();
    // A negative time makes the table refused with GivenCalibrationPointWrong; the earlier table
    // stays in use, with the same averages.
    EXPECT_FALSE(w.EnterCalibrationTable({{10.0, 1e5}, {-1.0, 1e4}}, "Другая"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].id, MessageId::GivenCalibrationPointWrong);
    EXPECT_EQ(w.State().SavedInUse->name, "Таблица");
    EXPECT_EQ(w.View().averageTexts, averages);

    // Saved and loaded again, it gives the same numbers, and no method is asked about: a table has none.
    ASSERT_TRUE(w.SaveCalibration(File("table.xml"), "Таблица"));
    w.UseStandards();
    messages.shown.clear();
    ASSERT_TRUE(w.LoadCalibration(File("table.xml")));
    EXPECT_EQ(w.View().averageTexts, averages);
    // A table names no method, so loading it raises no method question.
    for (const Message& shown : messages.shown) EXPECT_NE(shown.id, MessageId::CalibrationOtherMethodQuestion);
}

}  // namespace
