// The plug-in's start-up, menu command and shut-down, driven in-process by a fake host.
#include "FakeHost.h"
#include "shell/Plugin.h"
#include "workbench/DlgMain.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// Searches the fake host's call log for an exact entry, such as "Call System/GetLanguage", where
// each entry is a verb followed by the name it was used on.
bool Called(const FakeHost& host, const std::string& entry) {
    return std::find(host.calls.begin(), host.calls.end(), entry) != host.calls.end();
}

// Each test gets a fresh FakeHost. TearDown unloads the module before that host is destroyed, so
// the module's process-wide state (subscription, command, window) never reaches the next test.
class PluginLifecycle : public testing::Test {
protected:
    // Some tests have already unloaded, or never loaded at all, so Unload has to accept being
    // called again.
    void TearDown() override { Unload(); }
    FakeHost host;
};

// Load only subscribes to the start-up event. The command and the menu item appear only once
// System/ModulesLoaded fires, and Fire returns how many handlers it reached, here 1.
TEST_F(PluginLifecycle, StartUpSubscribesRegistersAddsMenuAndStoresLocation) {
    host.connectionUri = "/data/Хроматограммы/host.db";
    ASSERT_EQ(Load(host.Api()), 0);
    ASSERT_EQ(host.subscriptions.size(), 1u);
    EXPECT_EQ(host.subscriptions[0].name, "System/ModulesLoaded");
    EXPECT_FALSE(Called(host, "Exists System/ModulesLoaded"));
    EXPECT_TRUE(host.commands.empty());
    EXPECT_TRUE(host.menus.empty());

    ASSERT_EQ(host.Fire("System/ModulesLoaded"), 1);
    ASSERT_EQ(host.commands.size(), 1u);
    EXPECT_EQ(host.commands[0].name, "quorvel/MenuCommand");
    ASSERT_EQ(host.menus.size(), 1u);
    // The record carries its own size, and its command name matches the registered command, which
    // ties the menu item to that command.
    EXPECT_EQ(host.menus[0].size, sizeof(CreateNewMenuRecord));
    EXPECT_EQ(host.menus[0].path, "Данные/Расчёты/Гель хроматография");
    EXPECT_EQ(host.menus[0].reserved, 0u);
    EXPECT_EQ(host.menus[0].command, "quorvel/MenuCommand");
    EXPECT_FALSE(Called(host, "Exists MainMenu/CreateNewMenu"));
    // The location is read from the host's connection URI when the event fires, and the Cyrillic
    // path has to come back unchanged.
    EXPECT_EQ(PluginEnvironment().DatabaseLocation(), host.connectionUri);
    EXPECT_EQ(WorkbenchWindow(), nullptr);
}

// A host table the module cannot work with: none at all, or one without an entry the module calls.
struct RefusedHostCase {
    const char* name;
    // A case with a null spoil passes no table to Load at all. Any other case nulls one entry in a
    // copy of the whole table.
    void (*spoil)(HostApi& table);  // null: no table is given
};

// Lets a failure message print the case by its name.
std::ostream& operator<<(std::ostream& out, const RefusedHostCase& c) { return out << c.name; }

class RefusedHost : public PluginLifecycle, public testing::WithParamInterface<RefusedHostCase> {};

// The failed Load must record neither a call nor a subscription. Loading again with the whole
// table must then work, which shows the refused load left nothing behind.
TEST_P(RefusedHost, LoadFailsWithoutTouchingTheTableAndUnloadCallsNothing) {
    HostApi table = *host.Api();
    if (GetParam().spoil) GetParam().spoil(table);
    EXPECT_EQ(Load(GetParam().spoil ? &table : nullptr), -1);
    EXPECT_EQ(Unload(), 0);
    EXPECT_TRUE(host.subscriptions.empty());
    EXPECT_TRUE(host.calls.empty());

    // The module loads as ever on a whole table afterwards.
    ASSERT_EQ(Load(host.Api()), 0);
    EXPECT_EQ(host.subscriptions.size(), 1u);
}

// There are seven cases: no table, plus one for each entry removed. The name generator turns each
// one into a test such as Cases/RefusedHost.NoExists.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedHost,
    testing::Values(RefusedHostCase{"NoTable", nullptr},
                    RefusedHostCase{"NoSubscribe", [](HostApi& t) { t.Subscribe = nullptr; }},
                    RefusedHostCase{"NoUnsubscribe", [](HostApi& t) { t.Unsubscribe = nullptr; }},
                    RefusedHostCase{"NoRegisterCommand", [](HostApi& t) { t.RegisterCommand = nullptr; }},
                    RefusedHostCase{"NoUnregisterCommand", [](HostApi& t) { t.UnregisterCommand = nullptr; }},
                    RefusedHostCase{"NoCall", [](HostApi& t) { t.Call = nullptr; }},
                    RefusedHostCase{"NoExists", [](HostApi& t) { t.Exists = nullptr; }}),
    [](const testing::TestParamInfo<RefusedHostCase>& info) { return std::string(info.param.name); });

// 1049 is the language code the fake host reports. The module asks for it at load time, and the
// menu path stays in Russian.
TEST_F(PluginLifecycle, RussianHostLoadsNoTranslation) {
    host.language = 1049;
    Load(host.Api());
    EXPECT_TRUE(Called(host, "Call System/GetLanguage"));
    host.Fire("System/ModulesLoaded");
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(host.menus[0].path, "Данные/Расчёты/Гель хроматография");
}

TEST_F(PluginLifecycle, EnglishHostWithoutTranslationFileKeepsRussianTexts) {
    host.language = 1033;
    Load(host.Api());
    host.Fire("System/ModulesLoaded");
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(host.menus[0].path, "Данные/Расчёты/Гель хроматография");
}

// The first load stores a location. After the host stops serving the language and the URI, the
// second load asks for neither, and the location from the first load survives Unload.
TEST_F(PluginLifecycle, HostWithoutLanguageOrDatabaseIsAccepted) {
    host.connectionUri = "/earlier/location.db";
    Load(host.Api());
    host.Fire("System/ModulesLoaded");
    Unload();
    host.calls.clear();
    host.menus.clear();
    host.served.erase("System/GetLanguage");
    host.served.erase("DB/GetConnectionUri");
    ASSERT_EQ(Load(host.Api()), 0);
    host.Fire("System/ModulesLoaded");
    EXPECT_FALSE(Called(host, "Call System/GetLanguage"));
    EXPECT_FALSE(Called(host, "Call DB/GetConnectionUri"));
    EXPECT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(PluginEnvironment().DatabaseLocation(), "/earlier/location.db");
}

// Each start-up event adds another menu record, so there are 2, and it overwrites the stored
// location with the latest URI.
TEST_F(PluginLifecycle, SecondStartUpEventReplacesTheLocation) {
    Load(host.Api());
    host.connectionUri = "/first.db";
    host.Fire("System/ModulesLoaded");
    host.connectionUri = "/second.db";
    host.Fire("System/ModulesLoaded");
    EXPECT_EQ(host.menus.size(), 2u);
    EXPECT_EQ(PluginEnvironment().DatabaseLocation(), "/second.db");
}

// The command's argument is the parent window's pointer, cast to intptr_t. A second command reuses
// the hidden workbench and shows it again instead of creating a new one.
TEST_F(PluginLifecycle, MenuCommandsCreateOneWorkbenchWithStartValues) {
    QWidget hostWindow;
    Load(host.Api());
    host.Fire("System/ModulesLoaded");

    ASSERT_TRUE(host.RunCommand("quorvel/MenuCommand", reinterpret_cast<intptr_t>(&hostWindow)));
    DlgMain* first = WorkbenchWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), &hostWindow);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QString("Гель-проникающая хроматография"));

    first->hide();
    host.RunCommand("quorvel/MenuCommand", reinterpret_cast<intptr_t>(&hostWindow));
    EXPECT_EQ(WorkbenchWindow(), first);
    EXPECT_TRUE(first->isVisible());

    // An empty profile restores the defaults: K 1, Alpha 0, the first calibration type and dependence.
    const WorkbenchState& s = first->State();
    EXPECT_EQ(s.K, 1.0);
    EXPECT_EQ(s.Alpha, 0.0);
    for (double v : {s.results.Mn, s.results.Mw, s.results.MwMn, s.results.Mz, s.results.Mz1, s.results.Mp,
                     s.results.k0, s.results.k1, s.results.k2, s.results.k3})
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(s.Type, CalibrationType::Monodisperse);
    EXPECT_EQ(s.Formula, Dependence::Linear);
    EXPECT_TRUE(s.Assays.empty());
    EXPECT_TRUE(s.PointFlags.empty());

    // The workbench keeps its settings under the module's own part of the host profile.
    first->close();  // the close box: closing stores the settings
    // The key is the module's section "plugins\\quorvel\\" joined to "/ComboGrad_CurSel". The bare
    // key must not be written.
    EXPECT_EQ(host.ints.count("plugins\\quorvel\\/ComboGrad_CurSel"), 1u);
    EXPECT_EQ(host.ints.count("/ComboGrad_CurSel"), 0u);
}

// A default-constructed state has Alpha 1, while the state restored from an empty profile above
// has Alpha 0.
TEST(WorkbenchState, NewStateHoldsTheStartValues) {
    const WorkbenchState s;
    EXPECT_EQ(s.K, 1.0);
    EXPECT_EQ(s.Alpha, 1.0);
    for (double v : {s.results.Mn, s.results.Mw, s.results.MwMn, s.results.Mz, s.results.Mz1, s.results.Mp,
                     s.results.k0, s.results.k1, s.results.k2, s.results.k3})
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(s.Type, CalibrationType::Monodisperse);
    EXPECT_EQ(s.Formula, Dependence::Linear);
    EXPECT_EQ(s.ChannelIndex, 0);
}

// After Unload, the fake host keeps its records but marks them not live. Firing the event then
// reaches 0 handlers and the command no longer runs.
TEST_F(PluginLifecycle, UnloadDropsSubscriptionRegistrationAndWindow) {
    Load(host.Api());
    host.Fire("System/ModulesLoaded");
    host.RunCommand("quorvel/MenuCommand", 0);
    ASSERT_NE(WorkbenchWindow(), nullptr);

    EXPECT_EQ(Unload(), 0);
    EXPECT_FALSE(host.subscriptions[0].live);
    EXPECT_FALSE(host.commands[0].live);
    EXPECT_EQ(WorkbenchWindow(), nullptr);
    EXPECT_EQ(host.Fire("System/ModulesLoaded"), 0);
    EXPECT_FALSE(host.RunCommand("quorvel/MenuCommand", 0));
}

// Deleting the parent widget also deletes the workbench it owns. WorkbenchWindow must then report
// null, and Unload must still succeed without touching the deleted window.
TEST_F(PluginLifecycle, HostDestroyingTheParentLeavesNoDanglingWorkbench) {
    auto* hostWindow = new QWidget;
    Load(host.Api());
    host.Fire("System/ModulesLoaded");
    host.RunCommand("quorvel/MenuCommand", reinterpret_cast<intptr_t>(hostWindow));
    ASSERT_NE(WorkbenchWindow(), nullptr);
    delete hostWindow;
    EXPECT_EQ(WorkbenchWindow(), nullptr);
    EXPECT_EQ(Unload(), 0);
}

}  // namespace
