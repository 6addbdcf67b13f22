// The plug-in's exports and the host's calls into it: start-up, menu command and shut-down, none of
// which lets an exception cross into the host.
#include "shell/Plugin.h"

#include "base/Utf16.h"
#include "hostlink/HostEnvironment.h"
#include "hostlink/LanguageTable.h"
#include "hostlink/Profile.h"
#include "resources/ResourceLibrary.h"
#include "resources/StringTable.h"
#include "workbench/DlgMain.h"
#include "workbench/QtMessageSink.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

const PluginInfo kPluginInfo = {
    sizeof(PluginInfo),
    u"quorvel",
    0x01000001,
    u"Расчет 907: Гель хроматография",
    u"Quorvel GPC project",
    u"gpc-module@quorvel.invalid",
    u"Copyright (c) 2026 the Quorvel GPC project",
    u"https://quorvel.invalid/gpc",
    {0x6A1C0E37, 0x5B2D, 0x4F91, {0x9C, 0x3E, 0x27, 0x41, 0x8D, 0x0B, 0x65, 0xF2}},
};

// Everything the module keeps between calls of its host, the only state of the process it holds.
struct PluginState {
    HostLink host;
    Profile profile{host};
    HostEnvironment environment{host, profile};
    ResourceLibrary texts;
    int32_t subscriptionId = 0;
    int32_t registrationId = 0;
    QPointer<DlgMain> workbench;  // guarded: the host may destroy the parent window, and the dialog with it
    std::unique_ptr<QTranslator> qtTexts;  // Qt's own texts in Russian; installed while it lives
};

PluginState state;

// Full path of this module's file, "" when the loader cannot tell.
std::string ModuleFilePath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&GetPluginInfo), &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

void LoadTranslationFor(uint16_t language) {
    const std::optional<std::string> abbreviation = LanguageAbbreviation(language);
    if (!abbreviation) return;
    state.texts.LoadTranslation(ResourceLibrary::TranslationPath(ModuleFilePath(), *abbreviation));
}

// Qt's own texts, such as the buttons of the message boxes, in Russian while the module speaks Russian:
// for a Russian host, and for any other whose translation of the module is missing. Qt speaks English
// by itself; without Qt's translation file the buttons stay English.
void InstallQtTranslation() {
    state.qtTexts.reset();
    if (state.texts.IsTranslated() || QCoreApplication::instance() == nullptr) return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
    QCoreApplication::installTranslator(translator.get());
    state.qtTexts = std::move(translator);
}

// What an entry of the module returns when it failed. The host knows only 0 as success; its loader
// counts an exception leaving an entry as -1 as well.
constexpr int32_t kEntryFailed = -1;

// The entries the module calls on the host's table. Exists and Call are asked through HostLink, which
// copes with their absence; the module still needs them to be of any use.
bool HasNeededEntries(const HostApi* host) {
    return host && host->Subscribe && host->Unsubscribe && host->RegisterCommand && host->UnregisterCommand &&
           host->Call && host->Exists;
}

// Where a failure goes in a process without widgets, which no message box can be shown in.
class StandardErrorSink : public MessageSink {
public:
    Answer Show(const Message& message, std::optional<MessageId>, Buttons, Icon) override {
        std::fprintf(stderr, "quorvel: %s\n", MessageText(message).c_str());
        return Answer::Ok;
    }
};

// Runs the work of an entry the host calls. An exception must not cross the C interface into the
// host: it is shown as the module's message box over parent (null: none) and the entry fails.
template <typename Work>
int32_t Entry(QWidget* parent, Work&& work) noexcept {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        StandardErrorSink messages;
        return ShowingFailures(messages, std::forward<Work>(work)) ? 0 : kEntryFailed;
    }
    QtMessageSink messages(parent, state.texts);
    return ShowingFailures(messages, std::forward<Work>(work)) ? 0 : kEntryFailed;
}

void AddMenuEntry() {
    const std::u16string menuPath = ToUtf16(state.texts.String(kMenuPathString));
    CreateNewMenuRecord record{sizeof(CreateNewMenuRecord), menuPath.c_str(), 0, QUORVEL_MENU_COMMAND};
    state.host.Call(HOST_CMD_CREATE_NEW_MENU, 0, reinterpret_cast<intptr_t>(&record));
}

}  // namespace

// Where pointers are 4 bytes the host reads the record at these offsets.
static_assert(sizeof(void*) != 4 || (sizeof(PluginInfo) == 48 && offsetof(PluginInfo, id) == 32 &&
                                     offsetof(PluginInfo, version) == 8 && sizeof(CreateNewMenuRecord) == 16));

extern "C" {

const PluginInfo* GetPluginInfo(void) { return &kPluginInfo; }

int32_t Load(const HostApi* host) {
    if (!HasNeededEntries(host)) {
        // The host calls Unload after a refusal, which must then call nothing on this table.
        state.host = HostLink();
        return kEntryFailed;
    }
    return Entry(nullptr, [host] {
        state.host = HostLink(host);
        state.texts.FreeTranslation();
        state.subscriptionId = host->Subscribe(HOST_EVENT_MODULES_LOADED, &OnModulesLoaded);
        state.environment.AskLanguage();
        if (state.environment.Language() != kModuleLanguage) LoadTranslationFor(state.environment.Language());
        InstallQtTranslation();
    });
}

int32_t Unload(void) {
    return Entry(nullptr, [] {
        const HostApi* host = state.host.Api();
        if (host) {
            host->Unsubscribe(state.subscriptionId);
            host->UnregisterCommand(state.registrationId);
        }
        // A host that removes the library next must find no window of ours left to send messages to.
        delete state.workbench.data();
        state.profile.SetBasePath("");
        state.texts.FreeTranslation();
        state.qtTexts.reset();  // a destroyed translator leaves the application by itself
    });
}

}  // extern "C"

int32_t OnModulesLoaded(intptr_t) {
    return Entry(nullptr, [] {
        state.registrationId = state.host.Api()->RegisterCommand(QUORVEL_MENU_COMMAND, &OnMenuCommand);
        AddMenuEntry();
        state.environment.AskDatabaseLocation();
    });
}

int32_t OnMenuCommand(intptr_t parentWidget) {
    auto* parent = reinterpret_cast<QWidget*>(parentWidget);
    return Entry(parent, [parent] {
        if (!state.workbench) {
            state.profile.SetBasePath(kModuleProfileBasePath);
            state.workbench = new DlgMain(parent, {state.host, state.profile, state.environment, state.texts});
        }
        state.workbench->showNormal();
    });
}

DlgMain* WorkbenchWindow() { return state.workbench.data(); }

const ModuleEnvironment& PluginEnvironment() { return state.environment; }
