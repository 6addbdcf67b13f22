// The grid's scroll bars against its rows: a long, wide list starts with both thumbs at the start of
// their grooves, and every way of scrolling (keys, wheel, dragging the thumb, clicking the groove)
// moves the rows and the thumb the same way. The thumb as painted, found by its pixels, is clearly
// darker than its groove, sits at the start while the first rows and columns show, at the end once
// the last ones show, and follows the content when a user drags it; also on a list that shows all
// but one of its rows, where the thumb nearly fills the groove.
#include "GridFixture.h"
#include "ScrollBarParts.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>

#include <string>

namespace {

enum class Way { Keys, Wheel, ThumbDrag, GrooveClick };

struct ScrollCase {
    const char* name;
    Qt::Orientation orientation;
    Way way;
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

// The ways to scroll the 400 x 300 window's grid and to read how far it has scrolled.
class ScrollingGridTest : public GridFixture {
protected:
    // 200 rows under ten columns, far more than the window shows either way.
    void MakeLongAndWide() {
        for (int column = 2; column < 10; ++column) grid->InsertColumn(column, "Wide", Qt::AlignLeft, 150);
        AddRows(std::vector<QString>(200, "row"));
        QApplication::processEvents();  // the bars take their ranges through the event queue
        grid->setFocus();
    }

    QScrollBar& Bar(Qt::Orientation orientation) const {
        return *(orientation == Qt::Vertical ? grid->verticalScrollBar() : grid->horizontalScrollBar());
    }

    static int Start(const QRect& rect, Qt::Orientation orientation) {
        return orientation == Qt::Vertical ? rect.top() : rect.left();
    }
    static int End(const QRect& rect, Qt::Orientation orientation) {
        return orientation == Qt::Vertical ? rect.bottom() : rect.right();
    }
    static QPoint Along(Qt::Orientation orientation, int distance) {
        return orientation == Qt::Vertical ? QPoint(0, distance) : QPoint(distance, 0);
    }

    // How far the rows have moved: the first row shown, or the pixels scrolled off at the left.
    int ViewOffset(Qt::Orientation orientation) const {
        if (orientation == Qt::Vertical) return grid->indexAt(QPoint(1, 1)).row();
        return -grid->header()->sectionViewportPosition(0);
    }

    void DragThumb(Qt::Orientation orientation, int distance) {
        QScrollBar& bar = Bar(orientation);
        const QPoint from = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(&bar, Qt::LeftButton, {}, from);
        EXPECT_TRUE(bar.isSliderDown()) << "the press missed the thumb where it is drawn";
        QTest::mouseMove(&bar, from + Along(orientation, distance / 2));
        QTest::mouseMove(&bar, from + Along(orientation, distance));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, from + Along(orientation, distance));
    }

    void WheelForward(Qt::Orientation orientation) {
        const QPoint at = grid->viewport()->rect().center();
        QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), Along(orientation, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
    }

    // Clicks the groove three quarters of the way along, past the thumb of a list at its start.
    void ClickGroove(Qt::Orientation orientation) {
        QScrollBar& bar = Bar(orientation);
        const QRect groove = ScrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        const QPoint at = orientation == Qt::Vertical
                              ? QPoint(groove.center().x(), groove.top() + groove.height() * 3 / 4)
                              : QPoint(groove.left() + groove.width() * 3 / 4, groove.center().y());
        QTest::mouseClick(&bar, Qt::LeftButton, {}, at);
    }

    // Two key presses: the first Page Down only takes the focus to the foot of the page.
    void PressKeys(Qt::Orientation orientation) {
        for (int press = 0; press < 2; ++press)
            QTest::keyClick(grid, orientation == Qt::Vertical ? Qt::Key_PageDown : Qt::Key_Right);
    }

    void ScrollForward(Qt::Orientation orientation, Way way) {
        switch (way) {
        case Way::Keys: PressKeys(orientation); break;
        case Way::Wheel: WheelForward(orientation); break;
        case Way::ThumbDrag: DragThumb(orientation, 40); break;
        case Way::GrooveClick: ClickGroove(orientation); break;
        }
    }
};

class LongWideGridTest : public ScrollingGridTest {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        MakeLongAndWide();
    }
};

class GridScrollTest : public LongWideGridTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(GridScrollTest, TheThumbStartsAtTheStartAndMovesWithTheRows) {
    const ScrollCase& c = GetParam();
    QScrollBar& bar = Bar(c.orientation);
    ASSERT_TRUE(bar.isVisible());
    ASSERT_EQ(ViewOffset(c.orientation), 0);
    EXPECT_EQ(bar.value(), bar.minimum());
    EXPECT_EQ(Start(ScrollBarPart(bar, QStyle::SC_ScrollBarSlider), c.orientation),
              Start(ScrollBarPart(bar, QStyle::SC_ScrollBarGroove), c.orientation));

    ScrollForward(c.orientation, c.way);
    const int offset = ViewOffset(c.orientation);
    EXPECT_GT(offset, 0);
    EXPECT_EQ(bar.value(), offset) << "the bar counts rows down and pixels to the right";
    EXPECT_GT(Start(ScrollBarPart(bar, QStyle::SC_ScrollBarSlider), c.orientation),
              Start(ScrollBarPart(bar, QStyle::SC_ScrollBarGroove), c.orientation));
}

INSTANTIATE_TEST_SUITE_P(Ways, GridScrollTest,
                         testing::Values(ScrollCase{"DownByKeys", Qt::Vertical, Way::Keys},
                                         ScrollCase{"DownByWheel", Qt::Vertical, Way::Wheel},
                                         ScrollCase{"DownByThumbDrag", Qt::Vertical, Way::ThumbDrag},
                                         ScrollCase{"DownByGrooveClick", Qt::Vertical, Way::GrooveClick},
                                         ScrollCase{"RightByKeys", Qt::Horizontal, Way::Keys},
                                         ScrollCase{"RightByWheel", Qt::Horizontal, Way::Wheel},
                                         ScrollCase{"RightByThumbDrag", Qt::Horizontal, Way::ThumbDrag},
                                         ScrollCase{"RightByGrooveClick", Qt::Horizontal, Way::GrooveClick}),
                         [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST_F(LongWideGridTest, AThumbDraggedToTheEndShowsTheLastRowAndTheRightEdge) {
    DragThumb(Qt::Vertical, grid->height());
    QScrollBar& down = Bar(Qt::Vertical);
    EXPECT_EQ(down.value(), down.maximum());
    EXPECT_EQ(End(ScrollBarPart(down, QStyle::SC_ScrollBarSlider), Qt::Vertical),
              End(ScrollBarPart(down, QStyle::SC_ScrollBarGroove), Qt::Vertical));
    const QRect lastRow = grid->visualRect(grid->model()->index(grid->RowCount() - 1, 0));
    EXPECT_TRUE(grid->viewport()->rect().contains(lastRow)) << "the last row is shown whole";

    DragThumb(Qt::Horizontal, grid->width());
    QScrollBar& across = Bar(Qt::Horizontal);
    EXPECT_EQ(across.value(), across.maximum());
    EXPECT_EQ(End(ScrollBarPart(across, QStyle::SC_ScrollBarSlider), Qt::Horizontal),
              End(ScrollBarPart(across, QStyle::SC_ScrollBarGroove), Qt::Horizontal));
    const int last = grid->columnCount() - 1;
    EXPECT_EQ(grid->header()->sectionViewportPosition(last) + grid->columnWidth(last), grid->viewport()->width());
}

// Pixels a painted thumb may keep from the end of its groove and still sit at that end: the style's
// edge lines and the thumb's rounded ends.
constexpr int kEndSlack = 3;

enum class Shape { NearlyAllShown, LongAndWide };

struct ThumbCase {
    const char* name;
    Shape shape;
    Qt::Orientation orientation;
};

void PrintTo(const ThumbCase& c, std::ostream* out) { *out << c.name; }

class PaintedThumbTest : public ScrollingGridTest, public testing::WithParamInterface<ThumbCase> {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        if (GetParam().shape == Shape::LongAndWide)
            MakeLongAndWide();
        else
            MakeNearlyAllShown();
    }

    // Columns 30 pixels wider than the rows' area, and one row more than it shows.
    void MakeNearlyAllShown() {
        grid->InsertColumn(2, "C", Qt::AlignLeft, grid->viewport()->width() - 200 + 30);
        AddRows({"row"});
        QApplication::processEvents();
        const int shown = grid->viewport()->height() / grid->visualRect(grid->model()->index(0, 0)).height();
        AddRows(std::vector<QString>(shown, "row"));
        // The bars take their ranges through the event queue, and then, from there, their places.
        QApplication::processEvents();
        QApplication::processEvents();
        grid->setFocus();
    }

    // Presses the thumb where it is painted, moves the mouse distance pixels along the bar and lets go.
    void DragPaintedThumb(const PaintedThumb& thumb, int distance) {
        QScrollBar& bar = Bar(GetParam().orientation);
        const bool vertical = GetParam().orientation == Qt::Vertical;
        const QPoint from =
            vertical ? QPoint(bar.width() / 2, thumb.Middle()) : QPoint(thumb.Middle(), bar.height() / 2);
        QTest::mousePress(&bar, Qt::LeftButton, {}, from);
        EXPECT_TRUE(bar.isSliderDown()) << "the press on the painted thumb missed the thumb";
        const QPoint step = Along(GetParam().orientation, distance / 4);
        for (int moves = 1; moves <= 4; ++moves) QTest::mouseMove(&bar, from + step * moves);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, from + step * 4);
    }

    // The last row shows whole, or the last column's right edge meets the rows' right edge.
    bool ShowsTheEnd() const {
        if (GetParam().orientation == Qt::Vertical) {
            const QRect lastRow = grid->visualRect(grid->model()->index(grid->RowCount() - 1, 0));
            return grid->viewport()->rect().contains(lastRow);
        }
        const int last = grid->columnCount() - 1;
        return grid->header()->sectionViewportPosition(last) + grid->columnWidth(last) == grid->viewport()->width();
    }
};

TEST_P(PaintedThumbTest, SitsAtTheStartAndFollowsTheContentToTheEndAndBack) {
    const Qt::Orientation orientation = GetParam().orientation;
    QScrollBar& bar = Bar(orientation);
    ASSERT_TRUE(bar.isVisible());
    ASSERT_EQ(ViewOffset(orientation), 0);
    const PaintedThumb atStart = FindPaintedThumb(bar);
    ASSERT_TRUE(atStart.Found()) << "no thumb clearly darker than its groove: " << atStart;
    EXPECT_LE(atStart.start - atStart.grooveStart, kEndSlack) << atStart;
    EXPECT_GT(atStart.grooveEnd - atStart.end, kEndSlack) << "the groove's rest shows after the thumb: " << atStart;

    // Dragged forward past the groove's end: the content moves on to its end and the thumb with it.
    DragPaintedThumb(atStart, atStart.grooveEnd - atStart.end + 4 * kEndSlack);
    EXPECT_GT(ViewOffset(orientation), 0);
    EXPECT_TRUE(ShowsTheEnd());
    const PaintedThumb atEnd = FindPaintedThumb(bar);
    ASSERT_TRUE(atEnd.Found()) << atEnd;
    EXPECT_GT(atEnd.start, atStart.start) << atEnd;
    EXPECT_LE(atEnd.grooveEnd - atEnd.end, kEndSlack) << atEnd;
    EXPECT_GT(atEnd.start - atEnd.grooveStart, kEndSlack) << "the groove's rest shows before the thumb: " << atEnd;

    // Dragged back past the groove's start: both return to the start.
    DragPaintedThumb(atEnd, -(atEnd.start - atEnd.grooveStart + 4 * kEndSlack));
    EXPECT_EQ(ViewOffset(orientation), 0);
    const PaintedThumb back = FindPaintedThumb(bar);
    ASSERT_TRUE(back.Found()) << back;
    EXPECT_LE(back.start - back.grooveStart, kEndSlack) << back;
}

INSTANTIATE_TEST_SUITE_P(Lists, PaintedThumbTest,
                         testing::Values(ThumbCase{"NearlyAllRowsShown", Shape::NearlyAllShown, Qt::Vertical},
                                         ThumbCase{"NearlyAllColumnsShown", Shape::NearlyAllShown, Qt::Horizontal},
                                         ThumbCase{"ManyRows", Shape::LongAndWide, Qt::Vertical},
                                         ThumbCase{"ManyColumns", Shape::LongAndWide, Qt::Horizontal}),
                         [](const testing::TestParamInfo<ThumbCase>& info) { return std::string(info.param.name); });

}  // namespace
