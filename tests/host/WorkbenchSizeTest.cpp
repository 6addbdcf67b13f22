// The workbench window's size as a user meets it in the reference host, in Russian and in English: at
// its minimum every control and every text is whole inside the window, and a larger window gives the
// points list more room.
#include "DemoDataSet.h"
#include "HostDriving.h"
#include "TempFolder.h"
#include "host/HostApplication.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LanguageCase {
    int language;
    const char* name;  // of the screenshots
    QStringList menu;
    const char* title;
    const char* addTip;  // the add button's tool tip
    const char* pointsTitle;  // the points list's first column
    const char* dependenceLabel;
};

std::string Named(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return "label '" + label->text().toStdString() + "'";
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return "button '" + button->text().toStdString() + "' (" + button->toolTip().toStdString() + ")";
    if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        return "group '" + group->title().toStdString() + "'";
    return control.metaObject()->className() + std::string(" at ") + std::to_string(control.x()) + "," +
           std::to_string(control.y());
}

// The text a control shows in a line of its own: a label's, a group box's title, a button's; empty
// for others.
QString OwnText(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) return group->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    return {};
}

// Whether the text of a control is cut: a label's, a group box's or a button's text wider than the
// control, a read-only edit's wider than its text area (the user cannot widen it to read the rest: a
// coefficient cut before its exponent reads a hundred thousand times too large), or an entry of a combo
// wider than its box.
std::string TextCut(const QWidget& control) {
    const int needed = control.fontMetrics().horizontalAdvance(OwnText(control));
    if (needed > control.width())
        return Named(control) + " needs " + std::to_string(needed) + " pixels, has " + std::to_string(control.width());
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control); edit && edit->isReadOnly()) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect area =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit) - edit->textMargins();
        // Qt keeps two pixels either side of the text inside that area.
        if (edit->fontMetrics().horizontalAdvance(edit->text()) > area.width() - 4)
            return "edit at " + std::to_string(edit->x()) + "," + std::to_string(edit->y()) + " cuts '" +
                   edit->text().toStdString() + "'";
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const int room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        for (int i = 0; i < combo->count(); ++i)
            if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > room)
                return "combo entry '" + combo->itemText(i).toStdString() + "' is wider than its box";
    }
    return {};
}

// Everything cut in window: a control reaching out of it, a text cut, two controls over each other (a
// group box holds its controls whole).
std::vector<std::string> CutControls(QWidget& window) {
    std::vector<QWidget*> shown;
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow() && control->isVisible()) shown.push_back(control);
    std::vector<std::string> cut;
    for (QWidget* control : shown) {
        if (!window.rect().contains(control->geometry())) cut.push_back(Named(*control) + " reaches out of the window");
        if (std::string text = TextCut(*control); !text.empty()) cut.push_back(text);
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const QRect a = shown[i]->geometry();
            const QRect b = shown[j]->geometry();
            const bool framed = (qobject_cast<QGroupBox*>(shown[i]) && a.contains(b)) ||
                                (qobject_cast<QGroupBox*>(shown[j]) && b.contains(a));
            if (a.intersects(b) && !framed) cut.push_back(Named(*shown[i]) + " overlaps " + Named(*shown[j]));
        }
    return cut;
}

// Whether the bottom edge of control is painted in the window's picture: a row of it differing from
// the window's background.
bool BottomPainted(QWidget& window, const QWidget& control) {
    const QImage image = window.grab().toImage();
    const int y = control.geometry().bottom();
    if (y >= image.height()) return false;
    const QColor background = window.palette().color(QPalette::Window);
    for (int x = control.x(); x <= control.geometry().right() && x < image.width(); ++x)
        if (image.pixelColor(x, y) != background) return true;
    return false;
}

class WorkbenchSize : public testing::TestWithParam<LanguageCase> {};

TEST_P(WorkbenchSize, NothingIsCutAtTheMinimumAndThePointsListGrows) {
    const LanguageCase& c = GetParam();
    TempFolder folder;
    const DemoWriteResult demo = WriteDemoData(folder / "lab", 11);
    ASSERT_TRUE(demo.ok) << demo.description;
    HostOptions options = HostWithTheModule(demo.set.databasePath, demo.set.profilePath, folder.Path());
    options.language = c.language;
    // The module's English texts lie beside it, as the build leaves them.
    std::filesystem::copy_file(std::filesystem::path(QUORVEL_BIN_DIR) / "quorvelENU.qm",
                               std::filesystem::path(options.pluginFolder.toStdString()) / "quorvelENU.qm");
    HostApplication host(options);
    ModalWatch unexpected;
    host.Start();
    host.Window().show();
    QAction* entry = FindAction(host.Window().menuBar()->actions(), c.menu);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    QWidget* window = VisibleWindowTitled(c.title);
    ASSERT_NE(window, nullptr);
    QTimer::singleShot(0, [] { ChooseInDialog({1, 2, 3}); });
    QTest::mouseClick(ButtonWithTip(*window, c.addTip), Qt::LeftButton);
    IncludeAll(*AssaysList(*window));
    // Degree 5: the longest coefficients, k4 and k5 with their exponents.
    QComboBox* dependence = WorkbenchCombo(*window, c.dependenceLabel);
    ASSERT_NE(dependence, nullptr);
    ChooseByKeys(*dependence, 4);
    QTreeWidget* points = ListHeaded(*window, c.pointsTitle);
    ASSERT_NE(points, nullptr);
    ASSERT_GT(points->topLevelItemCount(), 0);
    const QString pictures = QString(QUORVEL_BIN_DIR) + "/../window-size-" + c.name;

    window->resize(1, 1);  // as small as the window lets itself be made
    QApplication::processEvents();
    EXPECT_EQ(window->size(), window->minimumSize());
    window->grab().save(pictures + "-minimum.png");
    for (const std::string& cut : CutControls(*window)) ADD_FAILURE() << cut;
    QWidget* lowest = nullptr;
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->isVisible() && !control->isWindow() && control->x() < points->x() &&
            (lowest == nullptr || control->geometry().bottom() > lowest->geometry().bottom()))
            lowest = control;
    ASSERT_NE(lowest, nullptr);
    EXPECT_TRUE(BottomPainted(*window, *lowest)) << Named(*lowest) << " is not painted to its bottom edge";

    const QRect small = points->geometry();
    window->resize(window->size() + QSize(300, 200));
    QApplication::processEvents();
    window->grab().save(pictures + "-larger.png");
    EXPECT_GT(points->height(), small.height() + 50) << "the points list grows down";
    EXPECT_GT(points->width(), small.width() + 100) << "the points list grows across";
    EXPECT_TRUE(CutControls(*window).empty());

    QTest::mouseClick(ButtonWithText(*window, c.language == 1033 ? "Close" : "Закрыть"), Qt::LeftButton);
    host.Shutdown();
    EXPECT_EQ(unexpected.seen, "");
}

INSTANTIATE_TEST_SUITE_P(Languages, WorkbenchSize,
                         testing::Values(LanguageCase{1049,
                                                      "ru",
                                                      {"Данные", "Расчёты", "Гель хроматография"},
                                                      "Гель-проникающая хроматография",
                                                      "Добавить хроматограммы",
                                                      "№ / Компонент",
                                                      "Зависимость:"},
                                         LanguageCase{1033,
                                                      "en",
                                                      {"Data", "Calculations", "Gel chromatography"},
                                                      "Gel permeation chromatography",
                                                      "Add chromatograms",
                                                      "No. / Component",
                                                      "Dependence:"}),
                         [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

}  // namespace
