// The workbench's lists' scroll bars as a user sees them: the reference host loads the real module on
// the demo laboratory, and in the points list, the results list and the assays list each thumb, found
// by its pixels in the bar as painted, is clearly darker than its groove, sits at the start while the
// first rows or columns show, goes to the end as the mouse drags it there, the content with it, and
// comes back the same way.
#include "DemoDataSet.h"
#include "HostDriving.h"
#include "ScrollBarParts.h"
#include "TempFolder.h"
#include "host/HostApplication.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Pixels a painted thumb may keep from the end of its groove and still sit at that end: the style's
// edge lines and the thumb's rounded ends.
constexpr int kEndSlack = 3;

struct BarCase {
    const char* name;
    const char* firstTitle;  // the title of the list's first column
    Qt::Orientation orientation;
    int widenedColumn;  // the column a user widens first, so the rows run past the list; -1 = none
};

void PrintTo(const BarCase& c, std::ostream* out) { *out << c.name; }

// The workbench on the six demo assays, the first three (the two calibration runs and a broad sample)
// included: ten standards in the points list, three rows of results.
class ListScrollBarTest : public testing::TestWithParam<BarCase> {
protected:
    void SetUp() override {
        const DemoWriteResult demo = WriteDemoData(folder / "lab", 11);
        ASSERT_TRUE(demo.ok) << demo.description;
        host = std::make_unique<HostApplication>(
            HostWithTheModule(demo.set.databasePath, demo.set.profilePath, folder.Path()));
        host->Start();
        window = OpenWorkbench(*host);
        ASSERT_NE(window, nullptr);
        QTimer::singleShot(0, [] { ChooseInDialog({1, 2, 3, 4, 5, 6}); });
        QTest::mouseClick(ButtonWithTip(*window, "Добавить хроматограммы"), Qt::LeftButton);
        QTreeWidget* assays = AssaysList(*window);
        ASSERT_NE(assays, nullptr);
        ASSERT_EQ(assays->topLevelItemCount(), 6);
        for (int row = 0; row < 3; ++row) ToggleRow(*assays, row);
        list = ListHeaded(*window, GetParam().firstTitle);
        ASSERT_NE(list, nullptr);
        if (GetParam().widenedColumn >= 0) WidenColumn(GetParam().widenedColumn, list->width());
        // The bars take their ranges through the event queue, and then, from there, their places.
        QApplication::processEvents();
        QApplication::processEvents();
        list->scrollToTop();
    }
    void TearDown() override {
        if (window && window->isVisible()) QTest::mouseClick(ButtonWithText(*window, "Закрыть"), Qt::LeftButton);
        QApplication::processEvents();
        if (host) host->Shutdown();
        EXPECT_EQ(unexpected.seen, "");
    }

    QScrollBar& Bar() const {
        return *(GetParam().orientation == Qt::Vertical ? list->verticalScrollBar() : list->horizontalScrollBar());
    }

    // Drags the divider at the right of column's title pixels to the right, as a user widens a column.
    void WidenColumn(int column, int pixels) {
        QHeaderView& titles = *list->header();
        const int before = titles.sectionSize(column);
        const QPoint divider(titles.sectionViewportPosition(column) + before - 1, titles.height() / 2);
        QTest::mousePress(titles.viewport(), Qt::LeftButton, {}, divider);
        for (int moves = 1; moves <= 4; ++moves)
            QTest::mouseMove(titles.viewport(), divider + QPoint(pixels * moves / 4, 0));
        QTest::mouseRelease(titles.viewport(), Qt::LeftButton, {}, divider + QPoint(pixels, 0));
        ASSERT_GT(titles.sectionSize(column), before) << "the column did not widen";
    }

    // How far the content has moved: the first row shown, or the pixels scrolled off at the left.
    int ViewOffset() const {
        if (GetParam().orientation == Qt::Vertical) return list->indexAt(QPoint(1, 1)).row();
        return -list->header()->sectionViewportPosition(list->header()->logicalIndex(0));
    }

    // The last row shows whole, or the last column's right edge meets the rows' right edge.
    bool ShowsTheEnd() const {
        if (GetParam().orientation == Qt::Vertical) {
            const QRect lastRow = list->visualRect(list->model()->index(list->topLevelItemCount() - 1, 0));
            return list->viewport()->rect().contains(lastRow);
        }
        const int last = list->header()->logicalIndex(list->columnCount() - 1);
        return list->header()->sectionViewportPosition(last) + list->columnWidth(last) == list->viewport()->width();
    }

    // Presses the thumb where it is painted, moves the mouse distance pixels along the bar and lets go.
    void DragPaintedThumb(const PaintedThumb& thumb, int distance) {
        QScrollBar& bar = Bar();
        const bool vertical = GetParam().orientation == Qt::Vertical;
        const QPoint from =
            vertical ? QPoint(bar.width() / 2, thumb.Middle()) : QPoint(thumb.Middle(), bar.height() / 2);
        QTest::mousePress(&bar, Qt::LeftButton, {}, from);
        EXPECT_TRUE(bar.isSliderDown()) << "the press on the painted thumb missed the thumb";
        const QPoint step = vertical ? QPoint(0, distance / 4) : QPoint(distance / 4, 0);
        for (int moves = 1; moves <= 4; ++moves) QTest::mouseMove(&bar, from + step * moves);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, from + step * 4);
    }

    void Picture(const std::string& moment) const {
        window->grab().save(QString(QUORVEL_BIN_DIR) + "/../scroll-bar-" + GetParam().name + "-" +
                            QString::fromStdString(moment) + "-" + QGuiApplication::platformName() + ".png");
    }

    TempFolder folder;
    ModalWatch unexpected;
    std::unique_ptr<HostApplication> host;
    QWidget* window = nullptr;
    QTreeWidget* list = nullptr;
};

TEST_P(ListScrollBarTest, TheThumbSitsAtTheStartAndFollowsTheContentToTheEndAndBack) {
    QScrollBar& bar = Bar();
    ASSERT_TRUE(bar.isVisible());
    ASSERT_EQ(ViewOffset(), 0);
    ASSERT_FALSE(ShowsTheEnd()) << "the list shows all it holds: nothing to scroll";
    Picture("start");
    const PaintedThumb atStart = FindPaintedThumb(bar);
    ASSERT_TRUE(atStart.Found()) << "no thumb clearly darker than its groove: " << atStart;
    EXPECT_LE(atStart.start - atStart.grooveStart, kEndSlack) << atStart;
    EXPECT_GT(atStart.grooveEnd - atStart.end, kEndSlack) << "the groove's rest shows after the thumb: " << atStart;

    // Dragged forward past the groove's end: the content moves on to its end and the thumb with it.
    DragPaintedThumb(atStart, atStart.grooveEnd - atStart.end + 4 * kEndSlack);
    EXPECT_GT(ViewOffset(), 0);
    EXPECT_TRUE(ShowsTheEnd());
    Picture("end");
    const PaintedThumb atEnd = FindPaintedThumb(bar);
    ASSERT_TRUE(atEnd.Found()) << atEnd;
    EXPECT_GT(atEnd.start, atStart.start) << atEnd;
    EXPECT_LE(atEnd.grooveEnd - atEnd.end, kEndSlack) << atEnd;
    EXPECT_GT(atEnd.start - atEnd.grooveStart, kEndSlack) << "the groove's rest shows before the thumb: " << atEnd;

    // Dragged back past the groove's start: both return to the start.
    DragPaintedThumb(atEnd, -(atEnd.start - atEnd.grooveStart + 4 * kEndSlack));
    EXPECT_EQ(ViewOffset(), 0);
    const PaintedThumb back = FindPaintedThumb(bar);
    ASSERT_TRUE(back.Found()) << back;
    EXPECT_LE(back.start - back.grooveStart, kEndSlack) << back;
}

// The points list shows seven of its ten standards, and its columns run past it; the results list and
// the assays list show all their columns until a user widens one.
INSTANTIATE_TEST_SUITE_P(Lists, ListScrollBarTest,
                         testing::Values(BarCase{"PointsDown", "№ / Компонент", Qt::Vertical, -1},
                                         BarCase{"PointsRight", "№ / Компонент", Qt::Horizontal, -1},
                                         BarCase{"ResultsRight", "Имя файла", Qt::Horizontal, 1},
                                         BarCase{"AssaysRight", "№", Qt::Horizontal, 2}),
                         [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

}  // namespace
