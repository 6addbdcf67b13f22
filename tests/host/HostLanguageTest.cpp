// The reference host speaks the language it is started with: in Russian (1049) its assays list, its
// assay chooser and its file viewer show Russian titles, in English (1033) English ones. Every text
// the host's windows translate has its Russian entry.
#include "DemoDataSet.h"
#include "HostDriving.h"
#include "TempFolder.h"
#include "host/AssayChooserDialog.h"
#include "host/AssayFileWindow.h"
#include "host/HostApplication.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <string>

namespace {

// The column titles of a table, left to right.
QStringList Titles(const QTableWidget& table) {
    QStringList titles;
    for (int column = 0; column < table.columnCount(); ++column) titles << table.horizontalHeaderItem(column)->text();
    return titles;
}

struct LanguageCase {
    int language;
    const char* name;  // of the screenshots
    QStringList assayTitles;  // the main list's and the chooser's
    const char* chooserTitle;
    const char* calibrationType;  // the type column of a calibration run
    const char* viewerTitle;  // of the demo's first run
    QStringList tabs;  // one per channel
    QStringList peakTitles;
};

class HostLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(HostLanguage, ListsChooserAndViewerSpeakTheHostsLanguage) {
    const LanguageCase& c = GetParam();
    TempFolder folder;
    const DemoWriteResult demo = WriteDemoData(folder / "lab", 11);
    ASSERT_TRUE(demo.ok) << demo.description;
    std::filesystem::create_directory(folder / "plugins");
    HostApplication host({QString::fromStdString(demo.set.databasePath), QString::fromStdString(demo.set.profilePath),
                          QString::fromStdString(folder / "plugins"), c.language});
    host.Start();
    host.Window().show();
    // No plug-in is loaded: what the host says of it is in the host's own words.
    EXPECT_FALSE(host.Window().Messages()->toPlainText().contains("Russian texts"))
        << host.Window().Messages()->toPlainText().toStdString();
    const QString pictures = QString(QUORVEL_BIN_DIR) + "/../host-language-" + c.name;

    AssayTable& list = *host.Window().Assays();
    EXPECT_EQ(Titles(list), c.assayTitles);
    ASSERT_GT(list.rowCount(), 0);
    EXPECT_EQ(list.item(0, 6)->text(), QString(c.calibrationType));
    host.Window().grab().save(pictures + "-main.png");

    // The chooser, as the module opens it through the host's command.
    QString chooserTitle;
    QStringList chooserTitles;
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<AssayChooserDialog*>(QApplication::activeModalWidget());
        if (chooser == nullptr) return;
        chooserTitle = chooser->windowTitle();
        chooserTitles = Titles(*chooser->Table());
        chooser->grab().save(pictures + "-chooser.png");
        chooser->reject();
    });
    int32_t ids[4] = {};
    AssayIdList chosen{ids, 4};
    host.Bus().Call(HOST_CMD_OPEN_ASSAY_ID_DLG, reinterpret_cast<intptr_t>(&chosen), 0);
    EXPECT_EQ(chooserTitle, QString(c.chooserTitle));
    EXPECT_EQ(chooserTitles, c.assayTitles);

    const std::u16string file = QString::fromStdString(demo.set.assays.at(0).fileName).toStdU16String();
    ASSERT_EQ(host.Bus().Call(HOST_CMD_OPEN_ASSAY_FILE, 0, reinterpret_cast<intptr_t>(file.c_str())), 1);
    QWidget* viewer = VisibleWindowTitled(c.viewerTitle);
    ASSERT_NE(viewer, nullptr) << c.viewerTitle;
    const auto* tabs = viewer->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QStringList tabTitles;
    for (int tab = 0; tab < tabs->count(); ++tab) tabTitles << tabs->tabText(tab);
    EXPECT_EQ(tabTitles, c.tabs);
    EXPECT_EQ(Titles(*viewer->findChild<QTableWidget*>()), c.peakTitles);
    viewer->grab().save(pictures + "-viewer.png");
    viewer->close();
    host.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HostLanguage,
    testing::Values(LanguageCase{1049,
                                 "ru",
                                 {"Идентификатор", "Дата", "Файл", "Проба", "Смесь", "Метод", "Тип"},
                                 "Выбор анализов",
                                 "Градуировка",
                                 "Файл анализа run1.chr",
                                 {"Канал 1", "Канал 2"},
                                 {"Анализ", "Канал", "Имя", "Код имени", "Время, мин", "Площадь", "Высота",
                                  "Концентрация", "Начало, мин", "Конец, мин"}},
                    LanguageCase{1033,
                                 "en",
                                 {"Identifier", "Date", "File", "Sample", "Mixture", "Method", "Type"},
                                 "Choose assays",
                                 "Calibration",
                                 "Assay file run1.chr",
                                 {"Channel 1", "Channel 2"},
                                 {"Assay", "Channel", "Name", "Name id", "Time, min", "Area", "Height", "Concentration",
                                  "Front, min", "Back, min"}}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

// Every text a host window hands to tr() (its class's, in the file named after the class) is
// translated into Russian, so that no English title shows in a Russian host.
TEST(HostLanguage, EveryTranslatedTextHasItsRussianEntry) {
    QTranslator russian;
    ASSERT_TRUE(russian.load(QStringLiteral(":/host/translations/cdshost_ru.qm")));
    const QRegularExpression call(QStringLiteral(R"re(\btr\("((?:[^"\\]|\\.)*)"\))re"));
    int texts = 0;
    const QDir sources(QStringLiteral(CDS_HOST_SOURCE_DIR));
    for (const QString& name : sources.entryList({QStringLiteral("*.cpp")})) {
        QFile source(sources.filePath(name));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString context = name.chopped(4);
        const QString text = QString::fromUtf8(source.readAll());
        for (auto match = call.globalMatch(text); match.hasNext(); ++texts) {
            const QString english = match.next().captured(1);
            EXPECT_FALSE(russian.translate(context.toUtf8().constData(), english.toUtf8().constData()).isEmpty())
                << context.toStdString() << ": " << english.toStdString();
        }
    }
    EXPECT_GT(texts, 20) << "the host's windows were found";
}

}  // namespace
