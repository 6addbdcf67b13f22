// Storing and restoring the workbench settings in a fake host's profile, with assays from a host
// database and chromatogram files built by the test.
#include "LabDatabaseTest.h"
#include "LinkedHost.h"
#include "base/MessageSink.h"
#include "workbench/AssayLoading.h"
#include "workbench/WorkbenchSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Stores the workbench's settings in a fake host's profile and reads them back, checking both the
// texts the profile holds and what is restored. The fixture builds on the test-database fixture,
// points the host at that database, and writes a small chromatogram file per assay so that
// LoadAssay and RestoreAssaySet find real assays. Stored reaches the text of the numbered "Assay
// N" entry, which holds "id/mark". Tests also write damaged texts straight into host.strings and
// host.ints to see what restoring refuses. Most tests save from one WorkbenchState and restore
// into a fresh one, so that defaults and stale values show.
class WorkbenchSettingsTest : public LabDatabaseTest {
protected:
    void SetUp() override {
        LabDatabaseTest::SetUp();
        // The host's connection names the test database before its environment is asked for the
        // database location.
        host.connectionUri = database->path;
        host.environment.AskDatabaseLocation();
    }

    void AddAssay(int32_t id) {
        // One chromatogram file per id, named "<id>.chr" in the test folder, with one channel and
        // one named table item.
        const std::string file = (folder / (std::to_string(id) + ".chr")).string();
        std::vector<Channel> channels = {LabChannel(1, 2.0, 0.5, {1.0f, 2.0f, 3.0f})};
        channels[0].table = {LabItem("PS-1", 2.5)};
        // ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on.
        ASSERT_TRUE(WriteChromatogram(file, channels));
        database->AddAssay(id, file, "sample", "GPC", true);
    }
    std::string& Stored(int number) {
        // Returns a reference, so a test can read what was saved or write text over it. The
        // parameter name is built the way the profile builds it for "Assay N".
        return host.strings[host.profile.ParameterName("", "Assay " + std::to_string(number))];
    }

    LinkedHost host;
    RecordingMessageSink messages;
};

TEST_F(WorkbenchSettingsTest, StoresAndRestoresOrderAndMarks) {
    std::vector<Assay> assays;
    // Three assays in the order 12, 7, 40, with only 7 included; the index LoadAssay returns is
    // where the assay landed in the list.
    for (const auto& [id, included] : {std::pair{12, 0}, {7, 1}, {40, 0}}) {
        AddAssay(id);
        DataBase::Handle db(database->path);
        const int32_t index = LoadAssay(db, id, assays).index;
        ASSERT_GE(index, 0);
        assays[index].included = included;
    }
    SaveAssaySet(host.profile, assays, {});
    // Entries are numbered from 1 in list order, and each holds the id and the mark joined by "/".
    EXPECT_EQ(Stored(1), "12/0");
    EXPECT_EQ(Stored(2), "7/1");
    EXPECT_EQ(Stored(3), "40/0");

    std::vector<Assay> restored;
    // Both the returned count and the list keep the stored order and marks.
    EXPECT_EQ(RestoreAssaySet(host.profile, host.environment, restored, messages), 3);
    ASSERT_EQ(restored.size(), 3u);
    EXPECT_EQ(restored[0].id, 12);
    EXPECT_EQ(restored[1].id, 7);
    EXPECT_EQ(restored[2].id, 40);
    EXPECT_EQ(restored[0].included, 0);
    EXPECT_EQ(restored[1].included, 1);
    EXPECT_EQ(restored[2].included, 0);
}

TEST_F(WorkbenchSettingsTest, GapEndsRestoreAndVanishedAssayStillCounts) {
    AddAssay(12);
    Stored(1) = "99/1";  // no such assay any more
    Stored(2) = "12/1";
    Stored(4) = "12/0";  // after the gap at 3
    std::vector<Assay> restored;
    // Entry 1 names an assay the database lacks, so it is counted but not loaded, and entry 2
    // loads. Entry 3 is missing, which ends the reading, so entry 4 is never read: a count of 2
    // and one assay.
    EXPECT_EQ(RestoreAssaySet(host.profile, host.environment, restored, messages), 2);
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0].id, 12);
    EXPECT_EQ(restored[0].included, 1);
}

TEST_F(WorkbenchSettingsTest, HundredAssaysStoreNoneAndClearOldEntries) {
    Stored(5) = "3/1";
    host.strings[host.profile.ParameterName("", "AssayConstants 5")] = "1e-4;0.7";
    std::vector<Assay> assays(100);
    // Saving 100 assays stores none of them and removes the earlier "Assay 5" and "AssayConstants
    // 5"; find("Assay") catches both names.
    SaveAssaySet(host.profile, assays, {{0, {1e-4, 0.7}}});
    for (const auto& [name, value] : host.strings) EXPECT_EQ(name.find("Assay"), std::string::npos) << name;
}

// Each assay's own constants are stored beside its entry and read back as the same doubles; an assay
// without its own has no entry, and a stale one of an earlier, longer set is gone.
TEST_F(WorkbenchSettingsTest, OwnConstantsStandBesideTheirEntries) {
    // A stale constants entry for place 3, left from an earlier, longer set.
    host.strings[host.profile.ParameterName("", "AssayConstants 3")] = "5e-5;0.6";
    std::vector<Assay> assays(2);
    assays[0].id = 12;
    assays[1].id = 7;
    // Id 7 is listed at place 2; id 99 is not listed at all, so it is stored nowhere.
    const std::map<int32_t, MarkHouwink> own{{7, {9.44e-5, 0.719}}, {99, {1.0, 1.0}}};
    SaveAssaySet(host.profile, assays, own);
    EXPECT_FALSE(host.strings.contains(host.profile.ParameterName("", "AssayConstants 1")));
    // The text is "K;Alpha", here with the exponent written as "e-05". Place 1, id 12, has no
    // constants of its own and gets no entry.
    EXPECT_EQ(host.strings[host.profile.ParameterName("", "AssayConstants 2")], "9.44e-05;0.719");
    EXPECT_FALSE(host.strings.contains(host.profile.ParameterName("", "AssayConstants 3")));
    // Restored keyed by assay id: only 7 comes back, as the same two doubles.
    const std::map<int32_t, MarkHouwink> restored = RestoreOwnConstants(host.profile);
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored.at(7), (MarkHouwink{9.44e-5, 0.719}));
}

// A stored pair that the K and Alpha edits would not keep is left out: the assay takes the last typed.
TEST_F(WorkbenchSettingsTest, OwnConstantsThatNoEditKeepsAreLeftOut) {
    // Only "0.000141;0.7" and "1e-4;-0.5" are kept, so a negative Alpha is taken. A K of 0 or 101
    // is refused, as are an Alpha of 100.5, one or three fields, NaN, infinity, a decimal comma
    // and an empty field.
    const struct {
        const char* stored;
        bool kept;
    } cases[] = {
        {"0.000141;0.7", true}, {"1e-4;-0.5", true}, {"0;0.7", false},      {"101;0.7", false},
        {"1e-4;100.5", false},  {"1e-4", false},     {"1e-4;0.7;1", false}, {"1e-4;nan", false},
        {"inf;0.7", false},     {"1e-4;0,7", false}, {";0.7", false},       {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Place 1 names assay 12, so the constants stored at place 1 belong to id 12.
        Stored(1) = "12/1";
        host.strings[host.profile.ParameterName("", "AssayConstants 1")] = c.stored;
        EXPECT_EQ(RestoreOwnConstants(host.profile).contains(12), c.kept);
    }
}

// A stored index names a type and a dependence, or none, and then the first is taken.
TEST_F(WorkbenchSettingsTest, StoredIndexesNameTheTypeAndDependenceOrTheFirst) {
    // Each stored index goes to both combos' keys. There are three types and five dependences, so
    // index 3 keeps Quartic but falls back to the first type, while 5, -1 and 404 fall back for
    // both.
    const struct {
        int32_t stored;
        CalibrationType type;
        Dependence formula;
    } rows[] = {
        {0, CalibrationType::Monodisperse, Dependence::Linear},
        {1, CalibrationType::Polydisperse, Dependence::Quadratic},
        {2, CalibrationType::Universal, Dependence::Cubic},
        // Three types, five dependences.
        {3, CalibrationType::Monodisperse, Dependence::Quartic},
        {4, CalibrationType::Monodisperse, Dependence::Quintic},
        {5, CalibrationType::Monodisperse, Dependence::Linear},
        {-1, CalibrationType::Monodisperse, Dependence::Linear},
        {404, CalibrationType::Monodisperse, Dependence::Linear},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        host.ints[host.profile.ParameterName("", "ComboGrad_CurSel")] = row.stored;
        host.ints[host.profile.ParameterName("", "ComboFormula_CurSel")] = row.stored;
        WorkbenchState state;
        // Starting from values that are not the defaults shows that restoring writes the fallback
        // instead of leaving what was there.
        state.Type = CalibrationType::Universal;
        state.Formula = Dependence::Quadratic;
        RestoreWorkbenchValues(host.profile, state);
        EXPECT_EQ(state.Type, row.type);
        EXPECT_EQ(state.Formula, row.formula);
    }
}

TEST_F(WorkbenchSettingsTest, EmptyProfileGivesDefaults) {
    WorkbenchState state;
    // With nothing stored, restoring gives the first type and dependence, channel 0, K 1, Alpha 0,
    // no standards values, no flags, a zero rectangle and no assays.
    RestoreWorkbenchValues(host.profile, state);
    EXPECT_EQ(state.Type, CalibrationType::Monodisperse);
    EXPECT_EQ(state.Formula, Dependence::Linear);
    EXPECT_EQ(state.ChannelIndex, 0);
    EXPECT_EQ(state.K, 1.0);
    EXPECT_EQ(state.Alpha, 0.0);
    EXPECT_FALSE(state.Standards.K);
    EXPECT_FALSE(state.Standards.Alpha);
    EXPECT_FALSE(state.Standards.broadMn);
    EXPECT_FALSE(state.Standards.broadMw);
    EXPECT_TRUE(RestorePointFlags(host.profile).empty());
    const WindowRect rect = RestoreWindowRect(host.profile);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, 0);
    std::vector<Assay> restored;
    EXPECT_EQ(RestoreAssaySet(host.profile, host.environment, restored, messages), 0);
    EXPECT_TRUE(restored.empty());
}

TEST_F(WorkbenchSettingsTest, ChannelAndPointFlagsComeBack) {
    WorkbenchState state;
    state.ChannelIndex = 1;
    state.PointFlags = {1, 0, 1, 1};
    SaveWorkbenchValues(host.profile, {}, state);
    WorkbenchState restored;
    RestoreWorkbenchValues(host.profile, restored);
    EXPECT_EQ(restored.ChannelIndex, 1);
    // The four flags come back through the profile in their order.
    EXPECT_EQ(RestorePointFlags(host.profile), (std::vector<int32_t>{1, 0, 1, 1}));

    state.PointFlags.assign(200, 1);  // more than a profile text holds: an empty entry, rebuilt flags
    SaveWorkbenchValues(host.profile, {}, state);
    EXPECT_TRUE(RestorePointFlags(host.profile).empty());
}

// A path longer than a profile text, with characters of two UTF-16 units among Cyrillic ones, comes back
// whole; going back to the standards leaves no piece of it.
TEST_F(WorkbenchSettingsTest, SavedCalibrationInUseComesBackWhateverItsLength) {
    WorkbenchState state;
    state.SavedInUse = SavedCalibration{};
    // The loop adds a Cyrillic piece holding a four-byte UTF-8 character until the path is at
    // least 700 bytes long, longer than one profile text.
    std::string path = "/home/лаборант";
    while (path.size() < 700) path += "/Градуировки \xF0\x9F\x98\x80 недели";
    path += "/ps.xml";
    state.SavedInUsePath = path;
    SaveWorkbenchValues(host.profile, {}, state);
    // The path comes back byte for byte, although it is stored over numbered entries, as the check
    // for "SavedCalibration 2" below shows.
    EXPECT_EQ(RestoreSavedCalibrationPath(host.profile), path);

    state.SavedInUse.reset();
    SaveWorkbenchValues(host.profile, {}, state);
    // Back on the standards, the path reads empty and its second piece is removed, not just
    // emptied.
    EXPECT_EQ(RestoreSavedCalibrationPath(host.profile), "");
    EXPECT_EQ(host.strings.count(host.profile.ParameterName("", "SavedCalibration 2")), 0u);

    state.SavedInUse = SavedCalibration{};
    state.SavedInUsePath = std::string(6000, 'a');  // beyond any path: not stored
    SaveWorkbenchValues(host.profile, {}, state);
    EXPECT_EQ(RestoreSavedCalibrationPath(host.profile), "");
}

// The flow marker's component comes back as chosen, a name longer than a profile text too; none chosen
// leaves none.
TEST_F(WorkbenchSettingsTest, FlowMarkerComesBackAsChosen) {
    // Three markers: a Cyrillic name, a name of over 130 characters ending in a four-byte
    // character, and none at all.
    for (const std::string& marker :
         {std::string("Толуол"), std::string(130, 'x') + "Серы \xF0\x9F\x98\x80", std::string()}) {
        WorkbenchState state;
        state.FlowMarker = marker;
        SaveWorkbenchValues(host.profile, {}, state);
        WorkbenchState restored;
        // A value that must be overwritten, so that an empty stored marker clears it instead of
        // being skipped.
        restored.FlowMarker = "earlier";
        RestoreWorkbenchValues(host.profile, restored);
        EXPECT_EQ(restored.FlowMarker, marker);
    }
    // After the last marker, which is empty, no first-piece entry is left in the profile.
    EXPECT_EQ(host.strings.count(host.profile.ParameterName("", "FlowMarker 1")), 0u);
}

TEST_F(WorkbenchSettingsTest, DamagedPointFlagsAreNotRestored) {
    std::string& stored = host.strings[host.profile.ParameterName("", "PointFlags")];
    for (const std::string& damaged :
         {std::string("1 0"), std::string("12"), std::string("x"), std::string(5000, '1')}) {
        // A blank, a digit other than 0 or 1, a letter, and a 5000-character text: each of them
        // restores no flags at all.
        stored = damaged;
        EXPECT_TRUE(RestorePointFlags(host.profile).empty()) << damaged.substr(0, 10);
    }
}

TEST_F(WorkbenchSettingsTest, StandardsValuesComeBackAndThoseNotGivenStayEmpty) {
    WorkbenchState state;
    // In order: K, Alpha, broad Mn, broad Mw, and a last value left empty.
    state.Standards = {1.14e-4, std::nullopt, 25000.0, 52500.5, std::nullopt};
    SaveWorkbenchValues(host.profile, {}, state);
    const auto stored = [this](const char* key) { return host.strings[host.profile.ParameterName("", key)]; };
    // 1.14e-4 is stored as "0.000114" and 25000 without a fraction; an absent value is stored as
    // an empty text.
    EXPECT_EQ(stored("StandardK"), "0.000114");
    EXPECT_EQ(stored("StandardAlpha"), "");
    EXPECT_EQ(stored("BroadMn"), "25000");
    EXPECT_EQ(stored("BroadMw"), "52500.5");
    WorkbenchState restored;
    RestoreWorkbenchValues(host.profile, restored);
    EXPECT_EQ(restored.Standards.K, 1.14e-4);
    EXPECT_FALSE(restored.Standards.Alpha);
    EXPECT_EQ(restored.Standards.broadMn, 25000.0);
    EXPECT_EQ(restored.Standards.broadMw, 52500.5);
}

TEST_F(WorkbenchSettingsTest, DamagedStandardsValuesAreNotGiven) {
    std::string& stored = host.strings[host.profile.ParameterName("", "BroadMw")];
    // Text that does not parse whole as a finite number gives no value: letters, the overflowing
    // 1e999, NaN, a leading blank, trailing text, a decimal comma.
    for (const std::string& damaged : {std::string("abc"), std::string("1e999"), std::string("nan"), std::string(" 5"),
                                       std::string("5x"), std::string("1,5")}) {
        stored = damaged;
        WorkbenchState restored;
        RestoreWorkbenchValues(host.profile, restored);
        EXPECT_FALSE(restored.Standards.broadMw) << damaged.substr(0, 10);
    }
}

// Only a run the user chose is stored; a damaged or missing value restores as no choice.
TEST_F(WorkbenchSettingsTest, ChosenBroadStandardComesBackAndDamagedOnesAreNone) {
    struct Row {
        const char* name;
        std::optional<int32_t> chosen;  // stored from the state
        std::optional<std::string> damaged;  // written over the stored text, when given
        std::string stored;
        std::optional<int32_t> restored;
    };
    // Ids are stored as plain decimal text, negative ones included, and no choice is stored as an
    // empty text. Letters, trailing text, a blank, a value beyond int32 and a fraction all restore
    // as no choice.
    const Row rows[] = {
        {"chosen", 6, std::nullopt, "6", 6},
        {"negative id", -3, std::nullopt, "-3", -3},
        {"none chosen", std::nullopt, std::nullopt, "", std::nullopt},
        {"letters", std::nullopt, "abc", "abc", std::nullopt},
        {"trailing text", std::nullopt, "6x", "6x", std::nullopt},
        {"leading blank", std::nullopt, " 6", " 6", std::nullopt},
        {"beyond int32", std::nullopt, "4294967302", "4294967302", std::nullopt},
        {"a fraction", std::nullopt, "6.5", "6.5", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WorkbenchState state;
        state.BroadStandardChoice = row.chosen;
        SaveWorkbenchValues(host.profile, {}, state);
        std::string& stored = host.strings[host.profile.ParameterName("", "BroadStandard")];
        // The damaged text replaces what saving wrote, before the profile is restored.
        if (row.damaged) stored = *row.damaged;
        EXPECT_EQ(stored, row.stored);
        WorkbenchState restored;
        // Starts from 99, so each row shows whether restoring sets the choice or clears it.
        restored.BroadStandardChoice = 99;
        RestoreWorkbenchValues(host.profile, restored);
        EXPECT_EQ(restored.BroadStandardChoice, row.restored);
    }
    // A profile that never held the key.
    host.strings.erase(host.profile.ParameterName("", "BroadStandard"));
    WorkbenchState restored;
    RestoreWorkbenchValues(host.profile, restored);
    // With the key erased, the choice also comes back empty.
    EXPECT_FALSE(restored.BroadStandardChoice);
}

}  // namespace
