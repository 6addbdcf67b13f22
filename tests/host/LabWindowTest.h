// A scenario in the Russian or the English window: the reference host loads the real module on the demo
// laboratory (seed 11) in a fresh folder, the English translation beside the module, and opens the
// workbench from its menu; the host can be stopped and started again on the same laboratory and profile.
#pragma once

#include "DemoDataSet.h"
#include "HostDriving.h"
#include "TempFolder.h"
#include "host/HostApplication.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

// What differs between the windows of the two languages.
struct WindowLanguage {
    int language;
    const char* name;  // for pictures and test names
    QStringList menu;
    QString title;
    QString addTip;  // the tool tip of the button that adds assays
    QString pointsTitle;  // the points list's first column
    QString resultsTitle;  // the results list's first column
    QString copy;  // the context menu's entry
    QChar decimalMark;
    QString close;
    QString typeLabel;
    QString dependenceLabel;
    QString saveCalibration;  // the buttons of a calibration kept in a file
    QString loadCalibration;
    QString useStandards;
    QString flowMarkerLabel;
    QString noFlowMarker;  // the flow marker combo's first entry
};

inline std::ostream& operator<<(std::ostream& out, const WindowLanguage& l) { return out << l.name; }

inline const WindowLanguage kRussianWindow{1049,
                                           "ru",
                                           {"Данные", "Расчёты", "Гель хроматография"},
                                           "Гель-проникающая хроматография",
                                           "Добавить хроматограммы",
                                           "№ / Компонент",
                                           "Имя файла",
                                           "Копировать",
                                           ',',
                                           "Закрыть",
                                           "Градуировка:",
                                           "Зависимость:",
                                           "Сохранить градуировку…",
                                           "Загрузить градуировку…",
                                           "По стандартам",
                                           "Маркер потока:",
                                           "(нет)"};
inline const WindowLanguage kEnglishWindow{1033,
                                           "en",
                                           {"Data", "Calculations", "Gel chromatography"},
                                           "Gel permeation chromatography",
                                           "Add chromatograms",
                                           "No. / Component",
                                           "File name",
                                           "Copy",
                                           '.',
                                           "Close",
                                           "Calibration:",
                                           "Dependence:",
                                           "Save calibration…",
                                           "Load calibration…",
                                           "Use standards",
                                           "Flow marker:",
                                           "(none)"};

class LabWindowTest : public testing::TestWithParam<WindowLanguage> {
protected:
    void SetUp() override {
        const DemoWriteResult demo = WriteDemoData(folder / "lab", 11);
        ASSERT_TRUE(demo.ok) << demo.description;
        set = demo.set;
        StartHost();
    }
    void TearDown() override {
        StopHost();
        EXPECT_EQ(unexpected.seen, "");
    }

    void StartHost() {
        HostOptions options = HostWithTheModule(set.databasePath, set.profilePath, folder.Path());
        options.language = GetParam().language;
        std::filesystem::copy_file(std::filesystem::path(QUORVEL_BIN_DIR) / "quorvelENU.qm",
                                   folder.Path() / "plugins" / "quorvelENU.qm");
        host = std::make_unique<HostApplication>(options);
        host->Start();
        window = OpenWorkbench(*host, GetParam().menu, GetParam().title);
        if (window == nullptr) throw std::runtime_error("no workbench window");
    }
    // Closes the workbench with its button, as a user does, and shuts the host down.
    void StopHost() {
        if (!host) return;
        if (window && window->isVisible()) QTest::mouseClick(ButtonWithText(*window, GetParam().close), Qt::LeftButton);
        QApplication::processEvents();
        host->Shutdown();
        host.reset();
        window = nullptr;
        // A second plug-in folder for the next host: the loaded module keeps its file.
        std::filesystem::remove_all(folder / "plugins");
    }

    QTreeWidget& ListHeaded(const QString& title) {
        QTreeWidget* list = ::ListHeaded(*window, title);
        if (list == nullptr) throw std::runtime_error("no list headed " + title.toStdString());
        return *list;
    }

    TempFolder folder;
    DemoDataSet set;
    ModalWatch unexpected;
    std::unique_ptr<HostApplication> host;
    QWidget* window = nullptr;
};
