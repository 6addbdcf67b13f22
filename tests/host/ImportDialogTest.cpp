// The import dialog as a user meets it: exports added, cells typed, the calibration ticked, a standard's
// peak clicked on the preview and named, limits typed with a decimal comma, the list saved and loaded
// back, the runs imported into the demo laboratory's database and imported again, a broken export and a
// broken list told, and the dialog and the host's menu entry in both languages.
#include "AiaFiles.h"
#include "BoxAnswerer.h"
#include "DemoDataSet.h"
#include "SeededChoice.h"
#include "TempFolder.h"
#include "host/ComponentChooserDialog.h"
#include "host/HostApplication.h"
#include "host/HostEvents.h"
#include "host/HostTranslation.h"
#include "host/ImportDialog.h"
#include "host/MainWindow.h"
#include "host/import/ListedRun.h"
#include "host/import/RunStore.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

enum Column { kFile, kSample, kMethod, kCalibration, kFront, kBack, kPeaks };

constexpr int kPoints = 1251;  // 0 to 25 min every 0.02 min
constexpr double kStep = 0.02;

double Gauss(double t, double centre, double width) { return std::exp(-0.5 * std::pow((t - centre) / width, 2)); }

// A standards' mixture as an instrument writes it: a tall peak at 12 min, a lower one at 16 min.
std::string StandardsExport() {
    std::string text = "Sample name: Standards mix\nTime\tRI\n";
    for (int i = 0; i < kPoints; ++i) {
        const double t = i * kStep;
        text += std::to_string(t) + "\t" +
                std::to_string(1.0 + 100.0 * Gauss(t, 12.0, 0.15) + 40.0 * Gauss(t, 16.0, 0.2)) + "\n";
    }
    return text;
}

// A broad sample in an AIA file, sampled every 1.2 s.
AiaFiles::Description SampleExport() {
    std::vector<double> values;
    for (int i = 0; i < kPoints; ++i) values.push_back(2.0 + 30.0 * Gauss(i * kStep, 14.0, 1.5));
    return {
        {AiaFiles::TextAttribute("sample_name", "PMMA lot 5"), AiaFiles::TextAttribute("retention_unit", "seconds")},
        {AiaFiles::Numbers("ordinate_values", NC_FLOAT, {{"point_number", kPoints}}, values),
         AiaFiles::Numbers("actual_sampling_interval", NC_DOUBLE, {}, {kStep * 60.0})}};
}

// The cell's middle, in the table's viewport.
QPoint CellCentre(QTableWidget& table, int row, int column) {
    return table.visualRect(table.model()->index(row, column)).center();
}

// Clicks a cell, opens its editor with F2 and types text over what it held, then Enter.
void TypeIntoCell(QTableWidget& table, int row, int column, const QString& text) {
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, CellCentre(table, row, column));
    QTest::keyClick(&table, Qt::Key_F2);
    // Editors closed before wait for their deletion, hidden.
    QLineEdit* editor = nullptr;
    for (QLineEdit* edit : table.viewport()->findChildren<QLineEdit*>())
        if (edit->isVisible()) editor = edit;
    ASSERT_NE(editor, nullptr) << "no editor opened";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits at the event loop's next pass; a refusal is told at the pass after it.
    QApplication::processEvents();
    QApplication::processEvents();
}

// Clicks the check box of a cell with the mouse.
void ClickCheckBox(QTableWidget& table, int row, int column) {
    QStyleOptionViewItem option;
    option.initFrom(&table);
    option.rect = table.visualRect(table.model()->index(row, column));
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = table.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &table);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, box.center());
}

// Where the curve is drawn highest: the pixel of the tallest peak's apex as the preview paints it.
QPoint HighestCurvePixel(QWidget& preview) {
    const QImage image = preview.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0, 0, 128)) return {x, y};
    return {-1, -1};
}

QPushButton* ButtonWithText(QWidget& window, const QString& text) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

QStringList CellTexts(QTableWidget& table) {
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < table.columnCount(); ++column)
            texts << table.item(row, column)->text() +
                         (table.item(row, column)->checkState() == Qt::Checked ? "+" : "");
    return texts;
}

void SaveScreenshot(QWidget& widget, const std::string& name) {
    fs::create_directories(IMPORT_DIALOG_SCREENSHOTS);
    EXPECT_TRUE(widget.grab().save(QString::fromStdString((fs::path(IMPORT_DIALOG_SCREENSHOTS) / name).string())));
}

// The demo laboratory with a standards' text export, a sample's AIA file and a broken export beside it.
class ImportLab : public testing::Test {
protected:
    void SetUp() override {
        const DemoWriteResult demo = WriteDemoData(folder / "lab", 7);
        ASSERT_TRUE(demo.ok) << demo.description;
        lab = demo.set;
        std::string message;
        ASSERT_TRUE(database.Open(lab.databasePath, message)) << message;
        WriteFileBytes(standards, StandardsExport());
        ASSERT_EQ(AiaFiles::Write(sample, SampleExport(), NC_CLOBBER), NC_NOERR);
        WriteFileBytes(broken, "Time\tRI\n1.0\t2.0\n1.1\tabc\n");
    }

    // The dialog on the demo laboratory's database and components table.
    std::unique_ptr<ImportDialog> Dialog() {
        auto dialog =
            std::make_unique<ImportDialog>(database, ChromatogramsFolderOf(database), ComponentsFile(), nullptr);
        dialog->show();
        return dialog;
    }
    std::string ComponentsFile() const { return (fs::path(lab.documentsFolder) / kComponentsFileName).string(); }
    std::vector<AssayRow> Assays() {
        std::vector<AssayRow> rows;
        std::string message;
        EXPECT_TRUE(database.Assays(rows, message)) << message;
        return rows;
    }
    std::vector<PeakRow> Peaks(const std::string& file) {
        std::vector<PeakRow> rows;
        std::string message;
        EXPECT_TRUE(database.PeaksOfFile(file, rows, message)) << message;
        return rows;
    }

    TempFolder folder;
    DemoDataSet lab;
    AssayDatabase database;
    const std::string standards = folder / "standards.txt";
    const std::string sample = folder / "sample.cdf";
    const std::string broken = folder / "broken.txt";
};

// The laboratory with every message box answered as it shows.
class ImportDialogTest : public ImportLab {
protected:
    SeededChoice choice{1};
    BoxAnswerer boxes{choice};
};

TEST_F(ImportDialogTest, AUserEditsSavesLoadsAndImportsTwoRuns) {
    MainWindow host(database);
    const int before = host.Assays()->rowCount();
    auto dialog = Dialog();
    QTableWidget& table = *dialog->Table();

    dialog->AddFiles(
        {QString::fromStdString(standards), QString::fromStdString(broken), QString::fromStdString(sample)});
    ASSERT_EQ(table.rowCount(), 2) << "the broken export is left out, the others come in";
    EXPECT_EQ(table.item(0, kFile)->text(), "standards.txt");
    EXPECT_EQ(table.item(1, kFile)->text(), "sample.cdf");
    EXPECT_EQ(table.item(1, kSample)->text(), "PMMA lot 5") << "the AIA file's own sample name";
    const QString told = dialog->Messages()->toPlainText();
    EXPECT_TRUE(told.contains(QString::fromStdString(broken) + ": line 3")) << told.toStdString();

    // The standards' run: its sample typed, its calibration ticked, its tallest peak clicked and named.
    TypeIntoCell(table, 0, kSample, "PS mix 7");
    ClickCheckBox(table, 0, kCalibration);
    EXPECT_EQ(table.item(0, kSample)->text(), "PS mix 7");
    EXPECT_EQ(table.item(0, kCalibration)->checkState(), Qt::Checked);
    const QPoint apex = HighestCurvePixel(*dialog->Preview());
    ASSERT_GE(apex.x(), 0) << "no curve is drawn";
    QTest::mouseClick(dialog->Preview(), Qt::LeftButton, {}, apex);
    auto* chooser = dialog->findChild<ComponentChooserDialog*>();
    ASSERT_NE(chooser, nullptr) << "no component chooser after the click";
    ASSERT_TRUE(chooser->isVisible());
    const DemoStandard& standard = DemoLab::Standards().front();
    QTableWidget& components = *chooser->Table();
    int row = 0;
    while (row < components.rowCount() && components.item(row, 0)->text() != QString::fromStdString(standard.key))
        ++row;
    ASSERT_LT(row, components.rowCount());
    EXPECT_EQ(components.item(row, 1)->text(), QString::fromStdString(standard.name));
    EXPECT_EQ(components.item(row, 2)->text().toDouble(), standard.molarMass);
    QTest::mouseClick(components.viewport(), Qt::LeftButton, {}, CellCentre(components, row, 0));
    QTest::mouseClick(chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    const QStringList picked = table.item(0, kPeaks)->text().split(u'@');
    ASSERT_EQ(picked.size(), 2) << table.item(0, kPeaks)->text().toStdString();
    EXPECT_EQ(picked[0], QString::fromStdString(standard.key));
    EXPECT_NEAR(picked[1].toDouble(), 12.0, 0.1) << "the time where the apex is drawn";

    // A choice cancelled adds nothing; a peak picked by mistake goes again.
    const QString first = table.item(0, kPeaks)->text();
    QTest::mouseClick(dialog->Preview(), Qt::LeftButton, {}, apex + QPoint(40, 0));
    dialog->findChildren<ComponentChooserDialog*>().back()->reject();
    EXPECT_EQ(table.item(0, kPeaks)->text(), first);
    QTest::mouseClick(dialog->Preview(), Qt::LeftButton, {}, apex + QPoint(40, 0));
    ComponentChooserDialog& second = *dialog->findChildren<ComponentChooserDialog*>().back();
    QTest::mouseClick(second.Table()->viewport(), Qt::LeftButton, {}, CellCentre(*second.Table(), 1, 0));
    second.accept();
    EXPECT_EQ(table.item(0, kPeaks)->text().count(u'@'), 2) << table.item(0, kPeaks)->text().toStdString();
    QTest::mouseClick(ButtonWithText(*dialog, "Remove last peak"), Qt::LeftButton);
    EXPECT_EQ(table.item(0, kPeaks)->text(), first);

    // The sample's limits, typed with a decimal comma; a bad number and a front past the back refused.
    struct Typed {
        int column;
        QString text;
        QString front;
        QString back;
        QString refusal;  // part of the box's text; empty when taken
    };
    const Typed typed[] = {
        {kFront, "5,5", "5.5", "25", ""},  // the back meets the run's end
        {kBack, "20,25", "5.5", "20.25", ""},    {kFront, "abc", "5.5", "20.25", "minutes: abc"},
        {kFront, "21", "5.5", "20.25", "front"}, {kBack, "4", "5.5", "20.25", "front"},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text.toStdString());
        TypeIntoCell(table, 1, t.column, t.text);
        EXPECT_EQ(table.item(1, kFront)->text(), t.front);
        EXPECT_EQ(table.item(1, kBack)->text(), t.back);
        const auto answers = boxes.TakeAnswers();
        ASSERT_EQ(answers.size(), t.refusal.isEmpty() ? 0u : 1u);
        if (!t.refusal.isEmpty()) {
            EXPECT_NE(answers[0].text.find(t.refusal.toStdString()), std::string::npos) << answers[0].text;
        }
    }

    // Saved and loaded back into a dialog of its own: the same table.
    const std::string list = folder / "runs.csv";
    dialog->SaveList(QString::fromStdString(list));
    EXPECT_TRUE(boxes.TakeAnswers().empty());
    auto loaded = Dialog();
    loaded->LoadList(QString::fromStdString(list));
    EXPECT_EQ(CellTexts(*loaded->Table()), CellTexts(table));
    WriteFileBytes(folder / "wrong.csv", "file,colour\nstandards.txt,red\n");
    loaded->LoadList(QString::fromStdString(folder / "wrong.csv"));
    const auto refused = boxes.TakeAnswers();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].text.find("line 1: unknown column"), std::string::npos) << refused[0].text;
    EXPECT_EQ(CellTexts(*loaded->Table()), CellTexts(table)) << "a list refused changes nothing";
    SaveScreenshot(*dialog, "import-dialog-en.png");

    // Imported from the loaded list, as the user clicks Import.
    QTest::mouseClick(ButtonWithText(*loaded, "Import"), Qt::LeftButton);
    const std::vector<AssayRow> rows = Assays();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(before) + 2) << loaded->Messages()->toPlainText().toStdString();
    EXPECT_EQ(host.Assays()->rowCount(), before + 2) << "the host's assay list is refreshed";
    const AssayRow& calibration = rows[rows.size() - 2];
    const AssayRow& analysis = rows.back();
    EXPECT_EQ(calibration.sample, "PS mix 7");
    EXPECT_TRUE(calibration.isCalibration);
    EXPECT_EQ(analysis.sample, "PMMA lot 5");
    EXPECT_FALSE(analysis.isCalibration);
    EXPECT_EQ(fs::path(calibration.fileName).parent_path(), fs::path(lab.assays.back().fileName).parent_path())
        << "beside the laboratory's own runs";
    const QString imported = loaded->Messages()->toPlainText();
    EXPECT_TRUE(imported.contains(QStringLiteral("standards.txt: assay %1").arg(calibration.id)))
        << imported.toStdString();
    EXPECT_TRUE(imported.contains(QStringLiteral("sample.cdf: assay %1").arg(analysis.id))) << imported.toStdString();

    const std::vector<PeakRow> standardPeaks = Peaks(calibration.fileName);
    ASSERT_EQ(standardPeaks.size(), 1u);
    EXPECT_EQ(standardPeaks[0].name, standard.key);
    EXPECT_NEAR(standardPeaks[0].time, 12.0, 0.005) << "at the apex, not where clicked";
    EXPECT_NEAR(standardPeaks[0].back - standardPeaks[0].front, 2 * kApexWindow, 1e-9);
    const std::vector<PeakRow> samplePeaks = Peaks(analysis.fileName);
    ASSERT_EQ(samplePeaks.size(), 1u);
    EXPECT_EQ(samplePeaks[0].name, "Полимер");
    EXPECT_DOUBLE_EQ(samplePeaks[0].front, 5.5);
    EXPECT_DOUBLE_EQ(samplePeaks[0].back, 20.25);

    // Again: each run told as imported before, nothing added.
    dialog->Import();
    EXPECT_EQ(Assays().size(), rows.size());
    const QString again = dialog->Messages()->toPlainText();
    EXPECT_TRUE(again.contains(QStringLiteral("standards.txt: imported before, as assay %1").arg(calibration.id)))
        << again.toStdString();
    EXPECT_TRUE(again.contains(QStringLiteral("sample.cdf: imported before, as assay %1").arg(analysis.id)));
    EXPECT_TRUE(boxes.TakeAnswers().empty());

    // A list loaded into edited rows comes after them: nothing typed is lost.
    const QStringList edited = CellTexts(table);
    dialog->LoadList(QString::fromStdString(list));
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(CellTexts(table).mid(0, edited.size()), edited);
    EXPECT_EQ(CellTexts(table).mid(edited.size()), edited);
    EXPECT_EQ(table.currentRow(), 2) << "the list's first row is selected";
}

TEST_F(ImportDialogTest, PeaksArePickedOnCalibrationRunsWithAComponentsTable) {
    auto dialog = Dialog();
    dialog->AddFiles({QString::fromStdString(standards)});
    const QPoint apex = HighestCurvePixel(*dialog->Preview());
    QTest::mouseClick(dialog->Preview(), Qt::LeftButton, {}, apex);
    auto answers = boxes.TakeAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].text.find("calibration"), std::string::npos) << answers[0].text;

    ImportDialog without(database, ChromatogramsFolderOf(database), (folder / "none.csv"), nullptr);
    without.show();
    without.AddFiles({QString::fromStdString(standards)});
    ClickCheckBox(*without.Table(), 0, kCalibration);
    QTest::mouseClick(without.Preview(), Qt::LeftButton, {}, HighestCurvePixel(*without.Preview()));
    answers = boxes.TakeAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].text.find("No components table"), std::string::npos) << answers[0].text;
    EXPECT_TRUE(without.Table()->item(0, kPeaks)->text().isEmpty());
    EXPECT_FALSE(fs::exists(folder / "none.csv")) << "looking for a table makes none";

    without.LoadComponents(QString::fromStdString(ComponentsFile()));
    QTest::mouseClick(without.Preview(), Qt::LeftButton, {}, HighestCurvePixel(*without.Preview()));
    EXPECT_TRUE(boxes.TakeAnswers().empty());
    EXPECT_NE(without.findChild<ComponentChooserDialog*>(), nullptr) << "the chosen table names the peak";
}

TEST_F(ImportDialogTest, TheHostsMenuOpensItInRussian) {
    fs::create_directory(folder / "plugins");
    HostApplication host({QString::fromStdString(lab.databasePath), QString::fromStdString(lab.profilePath),
                          QString::fromStdString((folder / "plugins")), kRussianLanguage});
    host.Start();
    QAction* entry = nullptr;
    for (QAction* menu : host.Window().menuBar()->actions())
        if (menu->text() == "Файл")
            for (QAction* action : menu->menu()->actions())
                if (action->text() == "Импорт хроматограмм…") entry = action;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    auto* dialog = host.Window().findChild<ImportDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Импорт хроматограмм");
    EXPECT_NE(ButtonWithText(*dialog, "Импорт"), nullptr);
    EXPECT_NE(ButtonWithText(*dialog, "Добавить файлы…"), nullptr);
    EXPECT_EQ(dialog->Table()->horizontalHeaderItem(kSample)->text(), "Проба");
    const QString components = QString::fromStdString(ComponentsFile());
    bool found = false;
    for (QLabel* label : dialog->findChildren<QLabel*>()) found = found || label->text() == "Компоненты: " + components;
    EXPECT_TRUE(found) << "the components table of the profile's documents folder";

    dialog->AddFiles(
        {QString::fromStdString(standards), QString::fromStdString(sample), QString::fromStdString(broken)});
    TypeIntoCell(*dialog->Table(), 0, kSample, "PS mix 7");
    ClickCheckBox(*dialog->Table(), 0, kCalibration);
    QTest::mouseClick(dialog->Preview(), Qt::LeftButton, {}, HighestCurvePixel(*dialog->Preview()));
    auto* chooser = dialog->findChild<ComponentChooserDialog*>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), "Выбор компонента пика");
    SaveScreenshot(*chooser, "component-chooser-ru.png");
    chooser->reject();
    SaveScreenshot(*dialog, "import-dialog-ru.png");
    host.Shutdown();
}

// Answers the next message box by clicking button, as a user does, and keeps its text in told; a box
// that never shows leaves told empty.
void AnswerNextBox(QMessageBox::StandardButton button, QString& told) {
    QTimer::singleShot(0, [button, &told] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        told = box->text();
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
}

// Closing asks while the rows hold changes neither saved nor imported, and only then.
TEST_F(ImportLab, ClosingAsksWhileTheListIsNeitherSavedNorImported) {
    const QString standardsFile = QString::fromStdString(standards);
    ImportDialog dialog(database, ChromatogramsFolderOf(database), "", nullptr);
    const auto close = [&](QMessageBox::StandardButton answer) {
        QString told;
        AnswerNextBox(answer, told);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QApplication::processEvents();  // a box that never showed: its answer runs out here
        return told;
    };

    dialog.show();
    EXPECT_TRUE(close(QMessageBox::No).isEmpty()) << "nothing to lose, nothing asked";
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    dialog.AddFiles({standardsFile});
    EXPECT_TRUE(close(QMessageBox::No).contains("neither saved nor imported"));
    EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog and its rows";
    EXPECT_EQ(dialog.Table()->rowCount(), 1);
    QString told;
    AnswerNextBox(QMessageBox::Yes, told);
    QTest::mouseClick(ButtonWithText(dialog, "Close"), Qt::LeftButton);
    EXPECT_FALSE(told.isEmpty()) << "the Close button asks as well";
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    dialog.SaveList(QString::fromStdString(folder / "runs.csv"));
    EXPECT_TRUE(close(QMessageBox::No).isEmpty()) << "a saved list is not lost";
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    TypeIntoCell(*dialog.Table(), 0, kSample, "PS mix 8");
    EXPECT_FALSE(close(QMessageBox::No).isEmpty()) << "an edit after the save is";
    dialog.Import();
    EXPECT_TRUE(close(QMessageBox::No).isEmpty()) << "an imported run is in the database";
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
