// The workbench as a chromatographer meets it: the reference host loads the real module on the demo
// laboratory, and the test works the window with the keyboard and the mouse, answering the message
// boxes, and reads only what a user sees: combo and edit texts, list rows, check boxes and the chart.
#include "DemoDataSet.h"
#include "HostDriving.h"
#include "OpenedPages.h"
#include "ScopedEnvironment.h"
#include "ScrollBarParts.h"
#include "TempFolder.h"
#include "host/HostApplication.h"
#include "texts/SampleRowTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kStandards = 10;  // named standards of the demo's two calibration runs
constexpr const char* kBroadStandardAveragesMissing = "Задайте Mn и Mw широкого стандарта.";
constexpr const char* kDeleteAllQuestion = "Удалить все хроматограммы из списка?";
constexpr const char* kNoPointUsed =
    "Градуировка не построена: используется точек градуировки — 0, а нужно не меньше двух.";

class WorkbenchScenario : public testing::Test {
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
        host = std::make_unique<HostApplication>(HostWithTheModule(set.databasePath, set.profilePath, folder.Path()));
        host->Start();
        window = OpenWorkbench(*host);
        ASSERT_NE(window, nullptr);
    }
    void StopHost() {
        if (!host) return;
        if (window && window->isVisible()) QTest::mouseClick(ButtonWithText(*window, "Закрыть"), Qt::LeftButton);
        QApplication::processEvents();
        host->Shutdown();
        host.reset();
        window = nullptr;
        // A second plug-in folder for the next host: the loaded module keeps its file.
        std::filesystem::remove_all(folder / "plugins");
    }

    QComboBox& Combo(const char* label) { return Found(WorkbenchCombo(*window, label), label); }
    QLineEdit& Beside(const char* label) { return Found(ControlNear<QLineEdit>(*window, label, false), label); }
    // The universal type with the column's curved dependence and the polystyrene standards' constants,
    // typed the Russian way.
    void ChooseUniversalCubicForPolystyrene() {
        ChooseByKeys(Combo("Градуировка:"), 2);
        ChooseByKeys(Combo("Зависимость:"), 2);
        TypeInto(Beside("K стандартов"), "1,14e-4");
        TypeInto(Beside("Alpha стандартов"), "0,716");
    }
    template <typename T>
    static T& Found(T* control, const char* label) {
        if (control == nullptr) throw std::runtime_error(std::string("nothing at ") + label);
        return *control;
    }
    QTreeWidget& Assays() { return *AssaysList(*window); }
    // The points list and the results list by the title of their first column.
    QTreeWidget& Points() { return ListHeaded("№ / Компонент"); }
    QTreeWidget& Results() { return ListHeaded("Имя файла"); }
    QTreeWidget& ListHeaded(const char* title) {
        QTreeWidget* list = ::ListHeaded(*window, title);
        if (list == nullptr) throw std::runtime_error(std::string("no list headed ") + title);
        return *list;
    }
    // The calibration chart, and the distribution chart right of it.
    QWidget& Chart() { return ChartAt(0); }
    QWidget& Distribution() { return ChartAt(1); }
    QWidget& ChartAt(int fromLeft) {
        std::vector<QWidget*> charts;
        for (QWidget* child : window->findChildren<QWidget*>())
            if (QString(child->metaObject()->className()) == "CAutoCtrl") charts.push_back(child);
        std::sort(charts.begin(), charts.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        if (static_cast<size_t>(fromLeft) >= charts.size()) throw std::runtime_error("no such chart");
        return *charts[fromLeft];
    }

    void AddDemoAssays(const std::set<int32_t>& ids) {
        QTimer::singleShot(0, [ids] { ChooseInDialog(ids); });
        QTest::mouseClick(ButtonWithTip(*window, "Добавить хроматограммы"), Qt::LeftButton);
    }
    // Pixels of the fitted curve's red on the chart as it is painted now.
    int CurvePixels() {
        const QImage image = Chart().grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
            }
        return red;
    }
    static void Picture(QWidget& shown, const char* name) {
        shown.grab().save(QString(QUORVEL_BIN_DIR) + "/../" + name + ".png");
    }
    void Picture(const char* name) { Picture(*window, name); }
    // Opens the components dialog with its button and, while it waits for the user, does act; true when
    // the dialog was closed by then.
    bool InComponentsDialog(const std::function<void(QWidget&)>& act) {
        bool closed = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = VisibleWindowTitled("Компоненты");
            if (dialog == nullptr) return;
            act(*dialog);
            closed = !dialog->isVisible();
        });
        QTest::mouseClick(ButtonWithText(*window, "Таблица компонентов"), Qt::LeftButton);
        return closed;
    }
    std::vector<std::string> EditTexts(const std::vector<const char*>& labels) {
        std::vector<std::string> texts;
        for (const char* label : labels) texts.push_back(Beside(label).text().toStdString());
        return texts;
    }
    std::vector<std::string> Averages() { return EditTexts({"Mn", "Mw", "Mw/Mn", "Mz", "Mz + 1", "Mp"}); }
    std::vector<std::string> Coefficients() { return EditTexts({"k0 =", "k1 =", "k2 =", "k3 =", "k4 =", "k5 ="}); }

    TempFolder folder;
    DemoDataSet set;
    ModalWatch unexpected;
    std::unique_ptr<HostApplication> host;
    QWidget* window = nullptr;
};

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The report's files, as the module's temporary folder holds them: every entry whose name starts with "zel".
int ReportEntries(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().rfind("zel", 0) == 0 ? 1 : 0;
    return count;
}

// Clicks the save-report button and saves as path in the file dialog it opens.
bool SaveReportAs(QWidget& window, const std::string& path, const char* picture) {
    return AnswerFileDialog(*ButtonWithTip(window, "Сохранить отчёт как…"), QString::fromStdString(path), picture);
}

bool AllEmpty(const std::vector<std::string>& texts) {
    return std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return t.empty(); });
}
bool NoneEmpty(const std::vector<std::string>& texts) {
    return std::none_of(texts.begin(), texts.end(), [](const std::string& t) { return t.empty(); });
}

// a, b, c, i: the first showing fits a straight line; realistic constants are typed; a refused K leaves
// one row per point; columns show whole names; results carry no false precision.
TEST_F(WorkbenchScenario, FirstShowingTypingAndTheRefusedK) {
    EXPECT_EQ(Combo("Градуировка:").currentText(), QString("Монодисперсный"));
    EXPECT_EQ(Combo("Зависимость:").currentText(), QString("Y = k1*T + k0"));
    AddDemoAssays({1, 2, 3});
    ASSERT_EQ(Assays().topLevelItemCount(), 3);
    IncludeAll(Assays());
    EXPECT_EQ(Points().topLevelItemCount(), kStandards);
    EXPECT_GT(Beside("Mw/Mn").text().toDouble(), 1.5);  // the broad sample, not a flat line
    EXPECT_NE(Beside("k1 =").text().toDouble(), 0.0);
    EXPECT_EQ(Beside("k2 =").text(), QString("0"));
    // Coefficients carry ten significant digits, in the edit and its tool tip.
    const QString k1 = Beside("k1 =").text();
    EXPECT_EQ(Beside("k1 =").toolTip(), k1);
    EXPECT_EQ(QString(k1).remove(QRegularExpression("[-.]|^0+|0\\.0*")).size(), 10) << k1.toStdString();
    EXPECT_GT(CurvePixels(), 50);
    for (const std::string& text : Averages())  // six significant digits at most, never an exponent
        EXPECT_TRUE(QRegularExpression("^\\d{1,6}(\\.\\d{1,5})?$").match(QString::fromStdString(text)).hasMatch())
            << text;
    // No standard's name is cut beside its check box: the list's own measure of the rows in view, row
    // after row brought into view.
    QTreeWidget& points = Points();
    for (int row = 0; row < points.topLevelItemCount(); ++row) {
        points.scrollToItem(points.topLevelItem(row));
        const int needed = static_cast<const QAbstractItemView&>(points).sizeHintForColumn(0);
        EXPECT_GE(points.columnWidth(0), needed) << points.topLevelItem(row)->text(0).toStdString();
    }
    points.scrollToTop();
    // The thumbs of a list at its start sit at the start of their tracks.
    QScrollBar& across = *Assays().horizontalScrollBar();
    EXPECT_EQ(across.value(), across.minimum());
    const QRect thumb = ScrollBarPart(across, QStyle::SC_ScrollBarSlider);
    EXPECT_LT(thumb.left(), across.width() / 2);
    Picture("scenario-first-showing");

    {
        BoxAnswers passing(QMessageBox::Ok);
        ChooseByKeys(Combo("Градуировка:"), 2);  // universal, by way of the broad standard
        EXPECT_EQ(passing.texts, std::vector<std::string>{kBroadStandardAveragesMissing});
    }
    for (const auto& [label, typed] : std::vector<std::pair<const char*, QString>>{
             {"K", "0.000141"}, {"Alpha", "0.7"}, {"K", "9.44e-5"}, {"Alpha", "0.719"}, {"K", ".000141"}}) {
        TypeInto(Beside(label), typed);
        EXPECT_EQ(Beside(label).text(), typed);
        EXPECT_TRUE(NoneEmpty(Averages())) << label << " " << typed.toStdString();
    }
    EXPECT_EQ(Points().columnCount(), 7);  // MM, K and Alpha, and the fit's two columns

    BoxAnswers ok(QMessageBox::Ok);
    TypeInto(Beside("K"), "150");
    EXPECT_EQ(ok.texts, std::vector<std::string>{"Слишком большое K!"});
    EXPECT_EQ(Beside("K").text(), QString("0.000141"));  // the value the edit had when it was last left
    EXPECT_EQ(Points().topLevelItemCount(), kStandards);
    EXPECT_EQ(Assays().topLevelItemCount(), 3);
}

// A text that is no number is refused with a box while it is typed; the box takes the focus, and with
// it the user's leaving of the edit, which must still give the value in use back to the edit.
TEST_F(WorkbenchScenario, RefusedTextGivesWayToTheValueInUse) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    TypeInto(Beside("Alpha"), "0.5");
    BoxAnswers ok(QMessageBox::Ok);
    QLineEdit& alpha = Beside("Alpha");
    QTest::mouseClick(&alpha, Qt::LeftButton);
    QTest::keyClick(&alpha, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&alpha, "x");
    ClickCell(Assays(), 0, 0);  // the user goes on elsewhere
    EXPECT_EQ(ok.texts, std::vector<std::string>{"Введите число."});
    EXPECT_EQ(alpha.text(), QString("0.5"));
}

// d, e, k: every change leaves results, coefficients, points and chart of one state; where nothing is
// computed, nothing is shown; deleting all assays leaves nothing of them.
TEST_F(WorkbenchScenario, EveryChangeShowsOneState) {
    AddDemoAssays({1, 2, 3});
    IncludeAll(Assays());
    ASSERT_TRUE(NoneEmpty(Averages()));

    BoxAnswers told(QMessageBox::Ok);
    ChooseByKeys(Combo("Градуировка:"), 1);  // a broad standard without its Mn and Mw: nothing to compute
    EXPECT_TRUE(AllEmpty(Averages()));
    EXPECT_TRUE(AllEmpty(Coefficients()));
    EXPECT_EQ(CurvePixels(), 0);
    EXPECT_EQ(Points().headerItem()->text(2), QString("MM"));
    EXPECT_FALSE(Combo("Зависимость:").isEnabled());
    ChooseByKeys(Combo("Канал:"), 1);
    EXPECT_TRUE(AllEmpty(Averages()));
    EXPECT_EQ(told.texts, std::vector<std::string>{kBroadStandardAveragesMissing}) << "told when the type is chosen";

    ChooseByKeys(Combo("Градуировка:"), 0);
    ChooseByKeys(Combo("Канал:"), 0);
    EXPECT_TRUE(NoneEmpty(Averages()));
    EXPECT_GT(CurvePixels(), 50);
    EXPECT_EQ(Points().topLevelItemCount(), kStandards);

    const std::vector<std::string> sample = Averages();
    ToggleRow(Assays(), 2);  // the sample excluded: the averages are the last standards run's now
    EXPECT_NE(Averages(), sample);
    EXPECT_TRUE(NoneEmpty(Coefficients()));
    ToggleRow(Assays(), 0);
    ToggleRow(Assays(), 1);
    EXPECT_TRUE(AllEmpty(Averages()));
    EXPECT_TRUE(AllEmpty(Coefficients()));
    EXPECT_EQ(Points().topLevelItemCount(), 0);
    EXPECT_EQ(CurvePixels(), 0);
    IncludeAll(Assays());
    EXPECT_EQ(Averages(), sample);
}

// The delete-all button asks first: No keeps the list and what it shows, Yes leaves nothing.
TEST_F(WorkbenchScenario, DeletingAllAsksFirstAndLeavesNothing) {
    AddDemoAssays({1, 2, 3});
    IncludeAll(Assays());
    const std::vector<std::string> sample = Averages();
    ASSERT_TRUE(NoneEmpty(sample));
    QPushButton& deleteAll = Found(ButtonWithTip(*window, "Удалить все хроматограммы"), "the delete-all button");
    {
        BoxAnswers keep(QMessageBox::No);
        QTest::mouseClick(&deleteAll, Qt::LeftButton);
        EXPECT_EQ(keep.texts, std::vector<std::string>{kDeleteAllQuestion});
    }
    EXPECT_EQ(Assays().topLevelItemCount(), 3);
    EXPECT_EQ(Points().topLevelItemCount(), kStandards);
    EXPECT_EQ(Averages(), sample);
    {
        BoxAnswers yes(QMessageBox::Yes);
        QTest::mouseClick(&deleteAll, Qt::LeftButton);
        EXPECT_EQ(yes.texts, std::vector<std::string>{kDeleteAllQuestion});
    }
    EXPECT_EQ(Assays().topLevelItemCount(), 0);
    EXPECT_EQ(Points().topLevelItemCount(), 0);
    EXPECT_TRUE(AllEmpty(Averages()));
    EXPECT_TRUE(AllEmpty(Coefficients()));
    EXPECT_EQ(CurvePixels(), 0);
    Picture("scenario-all-deleted");
}

// The broad standard's line has no points: coming from the universal calibration, whose points list
// has more columns, none of its rows may stay behind.
TEST_F(WorkbenchScenario, TheBroadStandardAfterTheUniversalCalibrationShowsNoPoints) {
    AddDemoAssays({1, 2, 3});
    IncludeAll(Assays());
    BoxAnswers told(QMessageBox::Ok);
    ChooseByKeys(Combo("Градуировка:"), 2);
    ASSERT_EQ(Points().topLevelItemCount(), kStandards);
    ChooseByKeys(Combo("Градуировка:"), 1);
    EXPECT_EQ(Points().topLevelItemCount(), 0);
    EXPECT_EQ(Points().columnCount(), 5) << "the point, its time, MM and the fit's two columns";
}

// The texts of a list row by row, each row's cells joined by tabs as a spreadsheet would take them.
QStringList RowTexts(const QTreeWidget& list) {
    QStringList rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column) cells << list.topLevelItem(row)->text(column);
        rows << cells.join('\t');
    }
    return rows;
}

// Each calculated sample's results in a list: its row chosen by mouse or arrow key drives the result
// edits and the distribution, Ctrl+C and the context menu copy the list, and a deleted assay leaves it.
TEST_F(WorkbenchScenario, ResultsListShowsTheChosenSampleAndCopies) {
    AddDemoAssays({1, 2, 3});
    IncludeAll(Assays());
    QTreeWidget& results = Results();
    ASSERT_EQ(results.topLevelItemCount(), 3);  // the two standards runs are calculated as samples too
    const auto shownRow = [&results] {
        const QList<QTreeWidgetItem*> selected = results.selectedItems();
        return selected.size() == 1 ? results.indexOfTopLevelItem(selected[0]) : -1;
    };
    const auto editsShowRow = [&](int row) {
        for (const auto& [label, column] : std::vector<std::pair<const char*, int>>{{"Mn", 2}, {"Mw/Mn", 4}, {"Mp", 7}})
            EXPECT_EQ(Beside(label).text(), results.topLevelItem(row)->text(column)) << label << " row " << row;
    };
    EXPECT_EQ(shownRow(), 2) << "the last included assay's by default";
    editsShowRow(2);
    EXPECT_EQ(results.topLevelItem(2)->text(1), Assays().topLevelItem(2)->text(2)) << "the sample's name";
    const QImage broad = Distribution().grab().toImage();

    QTest::mouseClick(results.viewport(), Qt::LeftButton, {}, results.visualItemRect(results.topLevelItem(0)).center());
    EXPECT_EQ(shownRow(), 0);
    editsShowRow(0);
    EXPECT_NE(Distribution().grab().toImage(), broad) << "the chosen sample's distribution";
    QTest::keyClick(&results, Qt::Key_Down);
    EXPECT_EQ(shownRow(), 1);
    editsShowRow(1);
    ChooseByKeys(Combo("Зависимость:"), 1);
    EXPECT_EQ(shownRow(), 1) << "a new calibration keeps the chosen sample";
    editsShowRow(1);

    const QStringList table = QStringList(results.headerItem()->text(0)) + RowTexts(results);
    QGuiApplication::clipboard()->clear();
    results.setFocus();
    QTest::keyClick(&results, Qt::Key_C, Qt::ControlModifier);
    QStringList copied = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), 4);
    EXPECT_TRUE(copied[0].startsWith("Имя файла\tПроба\tMn\tMw\tMw/Mn")) << copied[0].toStdString();
    // The numbers, after the file and sample names, with the Russian decimal comma.
    QStringList commaRows;
    for (const QString& row : RowTexts(results)) {
        QStringList cells = row.split('\t');
        for (qsizetype column = 2; column < cells.size(); ++column) cells[column].replace('.', ',');
        commaRows.push_back(cells.join('\t'));
    }
    EXPECT_EQ(copied.mid(1), commaRows);
    QGuiApplication::clipboard()->clear();
    ChooseInContextMenu(results, "Копировать");
    EXPECT_EQ(QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts), copied);
    Picture("scenario-results");

    const QString chosenFile = results.topLevelItem(1)->text(0);
    Assays().clearSelection();
    Assays().topLevelItem(1)->setSelected(true);
    QTest::mouseClick(ButtonWithTip(*window, "Удалить хроматограмму"), Qt::LeftButton);
    ASSERT_EQ(results.topLevelItemCount(), 2);
    for (int row = 0; row < 2; ++row) EXPECT_NE(results.topLevelItem(row)->text(0), chosenFile);
    EXPECT_EQ(shownRow(), 1) << "back to the last included assay";
    editsShowRow(1);
    {
        BoxAnswers yes(QMessageBox::Yes);
        QTest::mouseClick(ButtonWithTip(*window, "Удалить все хроматограммы"), Qt::LeftButton);
    }
    EXPECT_EQ(results.topLevelItemCount(), 0);
    EXPECT_TRUE(AllEmpty(Averages()));
    EXPECT_EQ(Beside("R² =").text(), QString());
}

// The universal calibration with the standards' own constants gives the PMMA run its true averages;
// the broad standard's line, once its certified Mn and Mw are typed, gives the standard exactly those.
TEST_F(WorkbenchScenario, UniversalAndBroadStandardCalibrationsFromTheirEdits) {
    AddDemoAssays({1, 2, 4});
    IncludeAll(Assays());
    {
        BoxAnswers passing(QMessageBox::Ok);  // the arrow key passes the broad standard, which asks for Mn and Mw
        ChooseByKeys(Combo("Градуировка:"), 2);
        EXPECT_EQ(passing.texts, std::vector<std::string>{kBroadStandardAveragesMissing});
    }
    ChooseByKeys(Combo("Зависимость:"), 2);  // the column's curved calibration
    TypeInto(Beside("K"), "9.44e-5");
    TypeInto(Beside("Alpha"), "0.719");
    EXPECT_TRUE(Beside("K стандартов").isEnabled());
    const double withoutStandards = Beside("Mn").text().toDouble();
    TypeInto(Beside("K стандартов"), "1.14e-4");
    TypeInto(Beside("Alpha стандартов"), "0.716");
    const double mn = Beside("Mn").text().toDouble();
    EXPECT_NEAR(mn, 25000.0, 0.01 * 25000.0) << "the PMMA run's true Mn";
    EXPECT_NEAR(Beside("Mw").text().toDouble(), 60000.0, 0.01 * 60000.0) << "the PMMA run's true Mw";
    EXPECT_GT(std::abs(mn - withoutStandards), 0.01 * mn) << "the standards' constants count";
    EXPECT_EQ(Points().topLevelItem(0)->text(3), QString("0.000114")) << "the points show the standards' K";
    Picture("scenario-universal");

    {
        BoxAnswers yes(QMessageBox::Yes);
        QTest::mouseClick(ButtonWithTip(*window, "Удалить все хроматограммы"), Qt::LeftButton);
    }
    AddDemoAssays({3, 6});
    {
        BoxAnswers noCalibration(QMessageBox::Ok);  // said once, though each tick runs a pass
        IncludeAll(Assays());
        EXPECT_EQ(noCalibration.texts, std::vector<std::string>{kNoPointUsed});
    }
    BoxAnswers told(QMessageBox::Ok);
    ChooseByKeys(Combo("Градуировка:"), 1);

    EXPECT_EQ(told.texts, std::vector<std::string>{kBroadStandardAveragesMissing});
    EXPECT_TRUE(AllEmpty(Averages()));
    EXPECT_EQ(ControlNear<QLineEdit>(*window, "K стандартов", false), nullptr) << "the universal pair is hidden";
    TypeInto(Beside("Mn стандарта"), "119047.6");
    TypeInto(Beside("Mw стандарта"), "250000");
    EXPECT_EQ(told.texts.size(), 1u) << "typing the two masses in asks nothing more";
    QTreeWidget& results = Results();
    ASSERT_EQ(results.topLevelItemCount(), 2);
    const int standard = results.topLevelItem(0)->text(1).contains("стандарт") ? 0 : 1;
    EXPECT_EQ(results.topLevelItem(standard)->text(2), QString("119048")) << "the standard's own Mn";
    EXPECT_EQ(results.topLevelItem(standard)->text(3), QString("250000")) << "the standard's own Mw";
    EXPECT_TRUE(NoneEmpty(Averages()));
    EXPECT_GT(CurvePixels(), 50);
    Picture("scenario-broad-standard");
}

// j: a restarted host shows the channel and the points' use flags the user left.
TEST_F(WorkbenchScenario, RestartKeepsTheChannelAndThePointFlags) {
    AddDemoAssays({1, 2, 3});
    IncludeAll(Assays());
    ChooseByKeys(Combo("Канал:"), 1);
    const int points = Points().topLevelItemCount();
    ASSERT_GT(points, 2);
    ToggleRow(Points(), 1);
    EXPECT_EQ(Points().topLevelItem(1)->checkState(0), Qt::Unchecked);
    const std::vector<std::string> coefficients = Coefficients();

    StopHost();
    StartHost();
    // The second entry, named by its channel's number as the host's file viewer names the tab.
    EXPECT_EQ(Combo("Канал:").currentIndex(), 1);
    EXPECT_EQ(Combo("Канал:").currentText(), QString("2"));
    ASSERT_EQ(Points().topLevelItemCount(), points);
    EXPECT_EQ(Points().topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Points().topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(Coefficients(), coefficients);
}

// Degree 5 chosen with the keys: k4 and k5 are shown beside k0 to k3, the broad polystyrene keeps its
// true Mn, a restarted host brings the choice back, and with five points left it is lowered to 4 and told.
TEST_F(WorkbenchScenario, DegreeFiveShowsItsCoefficientsAndComesBackWithTheHost) {
    AddDemoAssays({1, 2, 3});
    IncludeAll(Assays());
    ASSERT_EQ(Points().topLevelItemCount(), 10);
    ChooseByKeys(Combo("Зависимость:"), 2);
    EXPECT_EQ(Coefficients()[4], "0") << "a cubic has no k4";
    ChooseByKeys(Combo("Зависимость:"), 4);
    EXPECT_EQ(Combo("Зависимость:").currentText(), QString("Y = k5*T^5 + ... + k1*T + k0"));
    const std::vector<std::string> quintic = Coefficients();
    EXPECT_TRUE(NoneEmpty(quintic));
    EXPECT_NE(quintic[4], "0");
    EXPECT_NE(quintic[5], "0");
    QLabel* degree = ControlNear<QLabel>(*window, "СКО(Y) =", false);
    ASSERT_NE(degree, nullptr);
    EXPECT_EQ(degree->text(), QString());
    const double mn = Results().topLevelItem(2)->text(static_cast<int>(SampleColumn::Mn)).toDouble();
    EXPECT_NEAR(mn, 66667.0, 0.02 * 66667.0) << "the broad polystyrene's true Mn";
    Picture("scenario-degree-five");

    StopHost();
    StartHost();
    EXPECT_EQ(Combo("Зависимость:").currentIndex(), 4);
    EXPECT_EQ(Coefficients(), quintic);

    BoxAnswers told(QMessageBox::Ok);
    for (int row = 0; row < 5; ++row) ClickCheckBox(Points(), row);
    degree = ControlNear<QLabel>(*window, "СКО(Y) =", false);  // of the restarted window
    ASSERT_NE(degree, nullptr);
    EXPECT_EQ(degree->text(), QString("Построена степень 4"));
    EXPECT_EQ(told.texts, std::vector<std::string>{"Для выбранной зависимости мало точек градуировки: построен "
                                                   "полином степени 4."});
    EXPECT_EQ(Coefficients()[5], "0");
    EXPECT_NE(Coefficients()[4], "0");
}

// The components dialog from the workbench: closed untouched it leaves without a word; with a row
// added it asks, in Russian down to the buttons that are Qt's own.
TEST_F(WorkbenchScenario, ComponentsDialogAsksOnlyAboutChangesInRussian) {
    BoxAnswers ok(QMessageBox::Ok);
    EXPECT_TRUE(InComponentsDialog([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }));
    EXPECT_TRUE(ok.texts.empty());

    EXPECT_TRUE(InComponentsDialog([](QWidget& dialog) {
        QTest::mouseClick(ButtonWithText(dialog, "Добавить компонент"), Qt::LeftButton);
        Picture(dialog, "scenario-components");
        QTest::mouseClick(ButtonWithText(dialog, "Отмена"), Qt::LeftButton);
    }));
    EXPECT_EQ(ok.texts, std::vector<std::string>{"Выйти без сохранения изменений?"});
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm"))
        GTEST_SKIP() << "Qt's Russian translation (qt6-translations-l10n) is not installed";
    EXPECT_EQ(ok.buttons, (std::vector<std::set<std::string>>{{"OK", "Отмена"}}));
}

// The polydisperse calibration with the narrow mixtures ticked first: the broad standard is the run shown
// in its combo, by default the certified standard, never a mixture; a mixture chosen with the keys is
// refused by name and nothing is calculated; the run chosen again gives the broad polystyrene
// of batch 17 its true Mn; the choice comes back with the host.
TEST_F(WorkbenchScenario, TheBroadStandardIsTheRunChosenInItsCombo) {
    AddDemoAssays({1, 2, 3, 4, 6});
    IncludeAll(Assays());
    BoxAnswers told(QMessageBox::Ok);
    ChooseByKeys(Combo("Градуировка:"), 1);
    TypeInto(Beside("Mn стандарта"), "119047.6");
    TypeInto(Beside("Mw стандарта"), "250000");
    EXPECT_EQ(told.texts, std::vector<std::string>{kBroadStandardAveragesMissing});
    QComboBox& standard = Combo("Широкий стандарт:");
    QStringList entries;
    for (int i = 0; i < standard.count(); ++i) entries << standard.itemText(i);
    EXPECT_EQ(entries, QStringList({"1 / Калибровка ПС, смесь A", "2 / Калибровка ПС, смесь B",
                                    "5 / Полистирол широкий стандарт"}));
    EXPECT_EQ(standard.currentText(), QString("5 / Полистирол широкий стандарт")) << "shown, not silent";
    // Batch 17's Mn in the results list: its row by its sample's name.
    const auto batchMn = [this]() -> double {
        QTreeWidget& results = Results();
        for (int row = 0; row < results.topLevelItemCount(); ++row)
            if (results.topLevelItem(row)->text(1) == "Полистирол широкий, партия 17")
                return results.topLevelItem(row)->text(2).toDouble();
        return 0.0;
    };
    EXPECT_NEAR(batchMn(), 66667.0, 0.05 * 66667.0);
    Picture("scenario-broad-standard-chosen");

    ChooseByKeys(standard, 0);  // by way of mixture B, refused as mixture A is
    const auto refused = [](const char* mixture) {
        return std::string("В хроматограмме Калибровка ПС, смесь ") + mixture +
               " назван больше чем один пик: она не может быть широким стандартом.";
    };
    EXPECT_EQ(told.texts, (std::vector<std::string>{kBroadStandardAveragesMissing, refused("B"), refused("A")}));
    EXPECT_EQ(standard.currentIndex(), 0);
    EXPECT_EQ(Results().topLevelItemCount(), 0) << "no run is calculated against another standard";
    EXPECT_TRUE(AllEmpty(Averages()));
    EXPECT_EQ(CurvePixels(), 0);

    StopHost();
    StartHost();
    EXPECT_EQ(Combo("Широкий стандарт:").currentText(), QString("1 / Калибровка ПС, смесь A"));
    EXPECT_EQ(Results().topLevelItemCount(), 0);
    ChooseByKeys(Combo("Широкий стандарт:"), 2);
    EXPECT_EQ(Combo("Широкий стандарт:").currentText(), QString("5 / Полистирол широкий стандарт"));
    EXPECT_NEAR(batchMn(), 66667.0, 0.05 * 66667.0);
    EXPECT_GT(CurvePixels(), 50);
}

// The points list's row of a standard by its text; -1 when it is not listed.
int PointRow(QTreeWidget& points, const QString& text) {
    for (int row = 0; row < points.topLevelItemCount(); ++row)
        if (points.topLevelItem(row)->text(0) == text) return row;
    return -1;
}

// A standard the user left out stays out through every change that keeps its point: another assay
// ticked or unticked, one deleted; the calibration stays the one fitted without it.
TEST_F(WorkbenchScenario, AnExcludedStandardStaysExcluded) {
    AddDemoAssays({1, 2, 3, 4});
    IncludeAll(Assays());
    const QString excluded = "1 / Полистирол 37 900";
    ASSERT_GE(PointRow(Points(), excluded), 0);
    ClickCheckBox(Points(), PointRow(Points(), excluded));
    ASSERT_EQ(Points().topLevelItem(PointRow(Points(), excluded))->checkState(0), Qt::Unchecked);
    const std::vector<std::string> fitted = Coefficients();
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the PMMA run unticked", [this] { ToggleRow(Assays(), 3); }},
        {"the PMMA run ticked again", [this] { ToggleRow(Assays(), 3); }},
        {"the sample unticked", [this] { ToggleRow(Assays(), 2); }},
        {"the PMMA run deleted",
         [this] {
             ClickCell(Assays(), 3, 1);
             QTest::mouseClick(ButtonWithTip(*window, "Удалить хроматограмму"), Qt::LeftButton);
         }},
    };
    for (const auto& [change, act] : changes) {
        SCOPED_TRACE(change);
        act();
        const int row = PointRow(Points(), excluded);
        ASSERT_GE(row, 0);
        EXPECT_EQ(Points().topLevelItem(row)->checkState(0), Qt::Unchecked);
        EXPECT_EQ(Coefficients(), fitted);
    }
    EXPECT_EQ(Assays().topLevelItemCount(), 3);
}

// K and Alpha typed the Russian way, with a decimal comma, give what the point gives; a text that is no
// number is refused with a box and the value last left stays, with its results.
TEST_F(WorkbenchScenario, DecimalCommaIsADecimalMark) {
    AddDemoAssays({1, 2, 4});
    IncludeAll(Assays());
    {
        BoxAnswers passing(QMessageBox::Ok);  // the arrow key passes the broad standard
        ChooseUniversalCubicForPolystyrene();
    }
    TypeInto(Beside("K"), "9,44e-5");
    TypeInto(Beside("Alpha"), "0,719");
    EXPECT_EQ(Beside("K").text(), QString("9,44e-5"));
    const double mn = Beside("Mn").text().toDouble();
    EXPECT_NEAR(mn, 25000.0, 0.01 * 25000.0) << "the PMMA run's true Mn";
    const std::vector<std::string> averages = Averages();
    BoxAnswers told(QMessageBox::Ok);
    TypeInto(Beside("Alpha"), "0,7x");
    EXPECT_EQ(told.texts, std::vector<std::string>{"Введите число."});
    EXPECT_EQ(Beside("Alpha").text(), QString("0.719"));
    EXPECT_EQ(Averages(), averages);
}

// K and Alpha belong to the chosen sample: typing the PMMA run's constants leaves the polystyrene run as it
// was, and each run's own give it its true averages.
TEST_F(WorkbenchScenario, EachSampleKeepsItsOwnConstants) {
    AddDemoAssays({1, 3, 4});
    IncludeAll(Assays());
    // The standards' run, placed with the constants 1 and 0 no polymer has, is told to give no sample's
    // averages at every pass.
    BoxAnswers passing(QMessageBox::Ok);
    ChooseUniversalCubicForPolystyrene();
    QTreeWidget& results = Results();
    ASSERT_EQ(results.topLevelItemCount(), 3);
    const auto cell = [&results](int row, SampleColumn column) {
        return results.topLevelItem(row)->text(static_cast<int>(column));
    };
    const auto choose = [&results](int row) {
        QTest::mouseClick(results.viewport(), Qt::LeftButton, {},
                          results.visualItemRect(results.topLevelItem(row)).center());
    };
    choose(2);
    TypeInto(Beside("K"), "9,44e-5");
    TypeInto(Beside("Alpha"), "0,719");
    EXPECT_EQ(cell(2, SampleColumn::K), "9.44e-05");
    EXPECT_EQ(cell(2, SampleColumn::Alpha), "0.719");
    EXPECT_NEAR(cell(2, SampleColumn::Mn).toDouble(), 25000.0, 0.01 * 25000.0) << "the PMMA run's true Mn";
    const QString polystyreneK = cell(1, SampleColumn::K);
    const QString polystyreneMn = cell(1, SampleColumn::Mn);
    EXPECT_NE(polystyreneK, "9.44e-05") << "the polystyrene run kept its own";

    choose(1);
    EXPECT_EQ(Beside("K").text(), polystyreneK) << "the edits show the chosen sample's constants";
    TypeInto(Beside("K"), "1,14e-4");
    TypeInto(Beside("Alpha"), "0,716");
    EXPECT_NEAR(cell(1, SampleColumn::Mn).toDouble(), 66667.0, 0.01 * 66667.0) << "the polystyrene run's true Mn";
    EXPECT_NE(cell(1, SampleColumn::Mn), polystyreneMn);
    EXPECT_NEAR(cell(2, SampleColumn::Mn).toDouble(), 25000.0, 0.01 * 25000.0) << "the PMMA run is left as it was";
    EXPECT_EQ(cell(2, SampleColumn::K), "9.44e-05");
    choose(2);
    EXPECT_EQ(Beside("K").text(), QString("9.44e-05"));
    EXPECT_EQ(Beside("Alpha").text(), QString("0.719"));
    Picture("scenario-own-constants");
}

// One used point is no calibration: a box says so once, and nothing is computed; two points under a
// cubic dependence fit a line, which the window says beside R² and in one box per change.
TEST_F(WorkbenchScenario, TooFewPointsAreSaidAndNothingIsComputedFromOne) {
    AddDemoAssays({1, 3});
    IncludeAll(Assays());
    ASSERT_EQ(Points().topLevelItemCount(), 5);
    {
        BoxAnswers told(QMessageBox::Ok);
        for (int row = 1; row < 5; ++row) ClickCheckBox(Points(), row);
        EXPECT_EQ(told.texts, std::vector<std::string>{"Градуировка не построена: используется точек градуировки — "
                                                       "1, а нужно не меньше двух."});
    }
    EXPECT_EQ(Results().topLevelItemCount(), 0);
    EXPECT_TRUE(AllEmpty(Averages()));
    EXPECT_TRUE(AllEmpty(Coefficients()));
    EXPECT_EQ(CurvePixels(), 0);
    Picture("scenario-one-point");

    BoxAnswers told(QMessageBox::Ok);
    ClickCheckBox(Points(), 1);
    ChooseByKeys(Combo("Зависимость:"), 2);  // by way of the quadratic: one box for each lowering
    QLabel* degree = ControlNear<QLabel>(*window, "СКО(Y) =", false);
    ASSERT_NE(degree, nullptr);
    EXPECT_EQ(degree->text(), QString("Построена степень 1"));
    ClickCheckBox(Points(), 2);
    EXPECT_EQ(degree->text(), QString("Построена степень 2"));
    Picture("scenario-lowered-degree");
    ClickCheckBox(Points(), 3);
    EXPECT_EQ(degree->text(), QString());
    const std::string lowered = "Для выбранной зависимости мало точек градуировки: построен полином степени ";
    EXPECT_EQ(told.texts, (std::vector<std::string>{lowered + "1.", lowered + "2."}));
    EXPECT_EQ(Results().topLevelItemCount(), 2);
}

// Samples listed before the calibration runs get their results from the final calibration.
TEST_F(WorkbenchScenario, SamplesBeforeTheStandardsAreCalculated) {
    AddDemoAssays({3});
    AddDemoAssays({1, 2});
    ASSERT_EQ(Assays().topLevelItemCount(), 3);
    {
        BoxAnswers noCalibration(QMessageBox::Ok);
        IncludeAll(Assays());
        EXPECT_EQ(noCalibration.texts, std::vector<std::string>{kNoPointUsed});
    }
    ASSERT_EQ(Results().topLevelItemCount(), 3);
    EXPECT_EQ(Results().topLevelItem(0)->text(1).toStdString(), set.assays[2].sample);
    EXPECT_GT(Results().topLevelItem(0)->text(2).toDouble(), 0.0);
}

// The report saved where the user chooses holds its pictures and opens nothing; replacing a file asks
// first; a failure is told and keeps the file that was there; the pages shown before leave nothing in
// the temporary folder once the module unloads.
TEST_F(WorkbenchScenario, TheReportIsSavedWhereTheUserChoosesAndNothingIsLeftBehind) {
    const std::filesystem::path temporary = folder.Path() / "tmp";
    std::filesystem::create_directory(temporary);
    const ScopedEnvironment tmpdir("TMPDIR", temporary.string());
    const OpenedPages pages;
    AddDemoAssays({1, 2, 3, 4});
    IncludeAll(Assays());
    Picture("report-save-button");
    for (int i = 0; i < 3; ++i) QTest::mouseClick(ButtonWithTip(*window, "Отчет"), Qt::LeftButton);
    EXPECT_EQ(pages.urls.size(), 3u);
    EXPECT_EQ(ReportEntries(temporary), 12) << "each page and picture folder beside its placeholder";

    const std::filesystem::path saved = folder.Path() / "Отчёт о пробе.html";
    ASSERT_TRUE(SaveReportAs(*window, saved.string(), "report-save-dialog"));
    const std::string page = FileText(saved);
    EXPECT_NE(page.find(set.assays[2].sample), std::string::npos);
    EXPECT_NE(page.find("Mn"), std::string::npos);
    EXPECT_NE(page.find("src=\"data:image/png;base64,"), std::string::npos) << "the pictures inside the page";
    EXPECT_EQ(pages.urls.size(), 3u) << "saving opens nothing";
    {
        std::ofstream(saved, std::ios::trunc) << "an earlier report";
        BoxAnswers replace(QMessageBox::Yes);
        ASSERT_TRUE(SaveReportAs(*window, saved.string(), "report-save-dialog"));
        EXPECT_EQ(replace.texts.size(), 1u) << "the dialog asks before it replaces a file";
        EXPECT_NE(FileText(saved).find(set.assays[2].sample), std::string::npos);
    }
    std::ofstream(saved, std::ios::trunc) << "an earlier report";
    std::filesystem::rename(std::filesystem::path(set.documentsFolder) / "gel.xsl", folder.Path() / "gel.xsl");
    {
        BoxAnswers told(QMessageBox::Yes);
        ASSERT_TRUE(SaveReportAs(*window, saved.string(), "report-save-dialog"));
        ASSERT_EQ(told.texts.size(), 2u) << "replace the file?, then the failure";
        EXPECT_EQ(told.texts[1].rfind("Не удалось преобразовать отчёт: the stylesheet ", 0), 0u) << told.texts[1];
    }
    EXPECT_EQ(FileText(saved), "an earlier report");

    StopHost();
    EXPECT_EQ(ReportEntries(temporary), 0) << "the module took its temporary files away when it unloaded";
}

}  // namespace
