// Tests of the chart widget: zoom drags, mouse forwarding, scroll actions and scroll bars.
#include "chart/CAutoCtrl.h"
#include "chart/CalibrationChart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace {

// The chart's own scroll bar of an orientation, as the window holds it; null when it has none.
QScrollBar* Bar(const CAutoCtrl& chart, Qt::Orientation orientation) {
    // Only direct children are searched, and the first bar of the requested orientation in the
    // list that findChildren returns wins.
    for (QScrollBar* bar : chart.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (bar->orientation() == orientation) return bar;
    return nullptr;
}

// One recorded mouse event: its type, its position in the receiving widget rounded to whole
// pixels, and the button that changed, which is NoButton for a move.
struct SeenMouseEvent {
    QEvent::Type type;
    QPoint position;
    Qt::MouseButton button;
};

// A parent window that records the mouse events it receives.
class RecordingParent : public QWidget {
public:
    // Kept in arrival order, so tests can check both which events were passed on and their
    // sequence.
    std::vector<SeenMouseEvent> seen;

protected:
    // All four handlers go through Record, so presses, releases, moves and double-clicks end up in
    // one shared sequence.
    void mousePressEvent(QMouseEvent* e) override { Record(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { Record(e); }
    void mouseMoveEvent(QMouseEvent* e) override { Record(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Record(e); }

private:
    // position() is a QPointF and toPoint() rounds it; tests compare the result with the integer
    // points they sent.
    void Record(QMouseEvent* e) { seen.push_back({e->type(), e->position().toPoint(), e->button()}); }
};

// A 600 x 400 chart at (50, 60) in its parent over data 0 .. 10 on both axes.
class ChartWindowTest : public testing::Test {
protected:
    // The parent is 700 x 500, so the 600 x 400 chart placed at (50, 60) fits inside it. The
    // notification handler is connected before the first paint, so every notification the chart
    // emits after setup is collected.
    void SetUp() override {
        parent.resize(700, 500);
        chart = new CAutoCtrl(&parent);
        chart->setGeometry(50, 60, 600, 400);
        // Tests expect this value back as idFrom in each notification.
        chart->controlId = 1031;
        SetUpCalibrationChart(chart->Panel(), "Время,мин", "LG(MM)");
        ShowCalibration(chart->Panel(), x, y, x, y);
        // The lambda captures the fixture and keeps a copy of each header in emission order.
        QObject::connect(chart, &CAutoCtrl::Notify, [this](const ChartNotifyHeader& h) { notifications.push_back(h); });
        parent.show();
        // This first grab lays out the view, so xMin, xMax, the tick steps and the panel rect all
        // hold values before any test reads them.
        Paint();
    }

    // Paints the chart as the window system would.
    QImage Paint() { return chart->grab().toImage(); }

    // sendEvent delivers the event to the chart synchronously, without going through the window
    // system. The local position is in chart coordinates, and the global one is derived from it.
    // `button` is the button that changed, while `held` is the button state after the event, so a
    // release passes NoButton as held.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(chart->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(chart, &event);
    }

    // A single move between press and release, so the chart sees only the start and end corners of
    // the band.
    void Drag(QPoint from, QPoint to) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // The chart pixel of a value pair in the current view.
    QPoint PixelOf(double vx, double vy) {
        // Both mappers take the panel and the full value pair, and the point is computed from the
        // view set by the most recent paint.
        CAutoPanel& panel = chart->Panel();
        return {panel.mapX(panel, vx, vy), panel.mapY(panel, vx, vy)};
    }

    // Value width of one pixel on each axis.
    double PixelWidthX() { return (chart->xMax - chart->xMin) / (chart->Panel().rect.Width() - 1); }
    // This divides by the number of pixel steps, one less than the extent, so the result works as
    // the tolerance for a corner that lands one pixel off after rounding to pixels.
    double PixelHeightY() { return (chart->yMax - chart->yMin) / (chart->Panel().rect.Height() - 1); }

    // The chart is created as a child of this window and is deleted with it, so the raw pointer
    // below does not own it.
    RecordingParent parent;
    CAutoCtrl* chart = nullptr;
    // ShowCalibration keeps pointers to the data of these vectors, as the panel tests check
    // against data(). They therefore live as fixture members, and a test that reassigns one calls
    // ShowCalibration again before painting.
    std::vector<double> x{0.0, 10.0};
    std::vector<double> y{0.0, 10.0};
    std::vector<ChartNotifyHeader> notifications;
};

// Zoom button 0 selects the left button; RightButtonZoomsWhenChosen switches to the right button
// with 1.
TEST_F(ChartWindowTest, NewWindowHasTheDefaults) {
    const CAutoCtrl fresh;
    EXPECT_TRUE(fresh.zoomEnabled);
    EXPECT_TRUE(fresh.hScrollEnabled);
    EXPECT_TRUE(fresh.vScrollEnabled);
    EXPECT_TRUE(fresh.trackFullX);
    EXPECT_FALSE(fresh.dragging);
    EXPECT_EQ(fresh.zoomButton, 0);
    // With Qt::WA_OpaquePaintEvent set, Qt does not clear the widget before painting, so the chart
    // must cover every pixel itself.
    EXPECT_TRUE(fresh.testAttribute(Qt::WA_OpaquePaintEvent)) << "no background erase";
}

// After the setup paint, the view is exactly the data extent 0 .. 10 and the full range ends at 10
// too. Nothing lies outside the view, so both scroll bars stay hidden.
TEST_F(ChartWindowTest, PaintLaysOutTheWholeView) {
    EXPECT_DOUBLE_EQ(chart->xMin, 0.0);
    EXPECT_DOUBLE_EQ(chart->xMax, 10.0);
    EXPECT_DOUBLE_EQ(chart->fullXMax, 10.0);
    EXPECT_GT(chart->Panel().rect.Width(), 400);
    EXPECT_TRUE(Bar(*chart, Qt::Horizontal)->isHidden());
    EXPECT_TRUE(Bar(*chart, Qt::Vertical)->isHidden());
}

// With no points at all, the chart falls back to 0 .. 30 on x and 0 .. 10 on y. The last tick and
// the full range land on the same ends.
TEST_F(ChartWindowTest, AChartWithoutPointsPaintsZeroToThirtyAndZeroToTen) {
    ShowCalibration(chart->Panel(), {}, {}, {}, {});
    Paint();
    EXPECT_EQ(chart->xMin, 0.0);
    EXPECT_EQ(chart->xMax, 30.0);
    EXPECT_EQ(chart->yMin, 0.0);
    EXPECT_EQ(chart->yMax, 10.0);
    EXPECT_EQ(chart->xLastTick, 30.0);
    EXPECT_EQ(chart->yLastTick, 10.0);
    EXPECT_EQ(chart->fullXMax, 30.0);
    EXPECT_EQ(chart->fullYMax, 10.0);
    EXPECT_TRUE(Bar(*chart, Qt::Horizontal)->isHidden()) << "the whole range is in view";
    EXPECT_TRUE(Bar(*chart, Qt::Vertical)->isHidden());
}

// The drag runs from (2, 8) down to (5, 3), yet the fixed ranges come out sorted, with y from 3 to
// 8. They are only accurate to one pixel because the corners pass through pixel positions. A
// single zoom notification carries the control id and the sending chart.
TEST_F(ChartWindowTest, DragOfThreePixelsZoomsAndNotifies) {
    const QPoint from = PixelOf(2.0, 8.0);
    const QPoint to = PixelOf(5.0, 3.0);
    const double pixelX = PixelWidthX();
    const double pixelY = PixelHeightY();
    Drag(from, to);
    EXPECT_FALSE(chart->dragging);
    EXPECT_FALSE(chart->autoScaleX);
    EXPECT_FALSE(chart->autoScaleY);
    EXPECT_NEAR(chart->fixedXMin, 2.0, pixelX);
    EXPECT_NEAR(chart->fixedXMax, 5.0, pixelX);
    EXPECT_NEAR(chart->fixedYMin, 3.0, pixelY);
    EXPECT_NEAR(chart->fixedYMax, 8.0, pixelY);
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].code, CAutoCtrl::kNotifyZoom);
    EXPECT_EQ(notifications[0].idFrom, 1031);
    EXPECT_EQ(notifications[0].from, chart);

    // Here the view is the zoomed one, so PixelOf maps (3, 5) inside it. Three pixels on each axis
    // is the smallest drag that still zooms.
    notifications.clear();
    const QPoint corner = PixelOf(3.0, 5.0);
    Drag(corner, corner + QPoint(3, 3));
    EXPECT_EQ(notifications.size(), 1u) << "three pixels each way is a zoom";
}

// The name becomes the suffix of the test's name, so it must contain only letters and digits.
struct SmallDragCase {
    const char* name;
    int dx, dy;
};

class SmallDrags : public ChartWindowTest, public testing::WithParamInterface<SmallDragCase> {};

// In each case one axis moves less than three pixels, whatever the sign. The case is treated as a
// click: both axes stay automatic and no notification is sent.
TEST_P(SmallDrags, AreClicksNotZooms) {
    const QPoint from = PixelOf(3.0, 5.0);
    Drag(from, from + QPoint(GetParam().dx, GetParam().dy));
    EXPECT_TRUE(chart->autoScaleX);
    EXPECT_TRUE(chart->autoScaleY);
    EXPECT_TRUE(notifications.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallDrags,
                         testing::Values(SmallDragCase{"TwoAcross", 2, 50}, SmallDragCase{"TwoDown", 50, 2},
                                         SmallDragCase{"TwoBackwards", -50, -2}, SmallDragCase{"Click", 0, 0}),
                         [](const testing::TestParamInfo<SmallDragCase>& info) {
                             return std::string(info.param.name);
                         });

// The start corner (-3, 12) lies outside the data, so it is clamped to the view's corner. The
// clamped ends are exactly 0 and 10, which is why DOUBLE_EQ is used there instead of a pixel
// tolerance.
TEST_F(ChartWindowTest, DragBeyondThePlotIsClampedToTheView) {
    const QPoint from = PixelOf(-3.0, 12.0);
    const QPoint to = PixelOf(4.0, 6.0);
    const double pixelX = PixelWidthX();
    const double pixelY = PixelHeightY();
    Drag(from, to);
    EXPECT_DOUBLE_EQ(chart->fixedXMin, 0.0);
    EXPECT_NEAR(chart->fixedXMax, 4.0, pixelX);
    EXPECT_NEAR(chart->fixedYMin, 6.0, pixelY);
    EXPECT_DOUBLE_EQ(chart->fixedYMax, 10.0);
    EXPECT_EQ(notifications.size(), 1u);
}

// Both x positions lie right of the plot, so x has no span left. The x range goes back to
// automatic, while y is still fixed from 3 to 4.5 and one zoom notification is sent.
TEST_F(ChartWindowTest, DragRightOfThePlotMakesXAutomaticAndZoomsY) {
    chart->ApplyZoom(2.0, 2.0, 5.0, 5.0);
    Paint();
    const int right = chart->Panel().rect.right;
    const QPoint from(right + 5, PixelOf(0, 4.5).y());
    const QPoint to(right + 15, PixelOf(0, 3.0).y());
    const double pixelY = PixelHeightY();
    Drag(from, to);
    EXPECT_TRUE(chart->autoScaleX) << "both ends clamp to the upper end, reversed";
    EXPECT_FALSE(chart->autoScaleY);
    EXPECT_NEAR(chart->fixedYMin, 3.0, pixelY);
    EXPECT_NEAR(chart->fixedYMax, 4.5, pixelY);
    EXPECT_EQ(notifications.size(), 1u);
}

// The first call clamps x to 10 .. 10; the second has a span of 1e-9. Both are refused, and both
// axes stay automatic.
TEST_F(ChartWindowTest, ZoomWithoutSpanIsRefused) {
    EXPECT_FALSE(chart->ApplyZoom(10.0, 2.0, 15.0, 5.0)) << "x clamps to 10 .. 10";
    EXPECT_FALSE(chart->ApplyZoom(2.0, 2.0, 2.0 + 1e-9, 5.0));
    EXPECT_TRUE(chart->autoScaleX);
    EXPECT_TRUE(chart->autoScaleY);
}

// A move reporting no held button ends the drag without zooming, as if the release had been lost.
// Until then, `current` follows the latest move.
TEST_F(ChartWindowTest, MoveWithoutTheButtonEndsTheDrag) {
    const QPoint from = PixelOf(2.0, 8.0);
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, from + QPoint(40, 40), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(chart->dragging);
    EXPECT_EQ(chart->current, from + QPoint(40, 40));
    Mouse(QEvent::MouseMove, from + QPoint(80, 80), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(chart->dragging);
    EXPECT_TRUE(chart->autoScaleX);
    EXPECT_TRUE(notifications.empty());
}

// The move goes 100 pixels right and 100 pixels down. Fifty pixels along the top edge is therefore
// on the band, and fifty pixels in along both axes is inside it.
TEST_F(ChartWindowTest, RubberBandIsPaintedWhileDragging) {
    const QPoint from = PixelOf(2.0, 8.0);
    const QImage before = Paint();
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, from + QPoint(100, 100), Qt::NoButton, Qt::LeftButton);
    const QImage during = Paint();
    const QPoint onBand = from + QPoint(50, 0);
    EXPECT_NE(during.pixel(onBand), before.pixel(onBand));
    EXPECT_EQ(during.pixel(from + QPoint(50, 50)), before.pixel(from + QPoint(50, 50))) << "the band is hollow";
}

// With 1 selected, a full left-button drag leaves the view automatic, and the same drag with the
// right button zooms.
TEST_F(ChartWindowTest, RightButtonZoomsWhenChosen) {
    chart->zoomButton = 1;
    const QPoint from = PixelOf(2.0, 8.0);
    const QPoint to = PixelOf(5.0, 3.0);
    Drag(from, to);
    EXPECT_TRUE(chart->autoScaleX) << "the left button no longer zooms";
    Mouse(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
    Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
    Mouse(QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(chart->autoScaleX);
}

// Six events are sent and five are recorded: the right-button double-click is the one that does
// not reach the parent. Positions stay in chart coordinates and are not shifted by the chart's
// (50, 60) offset.
TEST_F(ChartWindowTest, MouseEventsReachTheParentInChartCoordinates) {
    chart->zoomEnabled = false;
    parent.setMouseTracking(true);
    Mouse(QEvent::MouseButtonPress, {30, 40}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, {30, 40}, Qt::LeftButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonDblClick, {31, 41}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonPress, {32, 42}, Qt::MiddleButton, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, {33, 43}, Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonDblClick, {34, 44}, Qt::RightButton, Qt::RightButton);
    // The chart posts what it passes on instead of sending it, so nothing reaches the parent until
    // the posted events are flushed.
    QCoreApplication::sendPostedEvents(&parent);
    ASSERT_EQ(parent.seen.size(), 5u);
    EXPECT_EQ(parent.seen[0].type, QEvent::MouseButtonPress);
    EXPECT_EQ(parent.seen[0].position, QPoint(30, 40)) << "not the parent's (80, 100)";
    EXPECT_EQ(parent.seen[1].type, QEvent::MouseButtonRelease);
    EXPECT_EQ(parent.seen[2].type, QEvent::MouseButtonDblClick);
    EXPECT_EQ(parent.seen[3].button, Qt::MiddleButton);
    EXPECT_EQ(parent.seen[4].type, QEvent::MouseMove);
    EXPECT_EQ(parent.seen[4].position, QPoint(33, 43));
    EXPECT_FALSE(chart->dragging);
}

// While zooming, the chart keeps the press and the release for itself but still passes the move on
// to the parent.
TEST_F(ChartWindowTest, ZoomDragIsNotForwardedButItsMovesAre) {
    Drag(PixelOf(2.0, 8.0), PixelOf(5.0, 3.0));
    QCoreApplication::sendPostedEvents(&parent);
    ASSERT_EQ(parent.seen.size(), 1u);
    EXPECT_EQ(parent.seen[0].type, QEvent::MouseMove);
}

// The test checks that zooming in makes both scroll bars appear and that their ranges are counted
// in tick steps.
TEST_F(ChartWindowTest, ScrollBarsAppearAfterZoomingIn) {
    chart->ApplyZoom(2.0, 2.0, 5.0, 5.0);
    Paint();
    // A paint sets the bars from the tick steps of the paint before it.
    Paint();
    EXPECT_FALSE(Bar(*chart, Qt::Horizontal)->isHidden());
    EXPECT_FALSE(Bar(*chart, Qt::Vertical)->isHidden());
    // The bars take room from the chart, so the client area shrinks below the 600 pixel width.
    EXPECT_LT(chart->ClientRect().width(), 600);
    // Ranges in steps: the part of the full extent outside the view, the thumb at the view.
    const double xStep = chart->xStep;
    const double hidden = 10.0 - (chart->xMax - chart->xMin);
    // Suppose the view were 2 .. 5 with a step of 0.5. The maximum would then be ceil(7 / 0.5) =
    // 14 and the value ceil(2 / 0.5) = 4. The vertical value counts down from the top of the full
    // range.
    EXPECT_EQ(Bar(*chart, Qt::Horizontal)->maximum(), static_cast<int>(std::ceil(hidden / xStep)));
    EXPECT_EQ(Bar(*chart, Qt::Horizontal)->value(), static_cast<int>(std::ceil(chart->xMin / xStep)));
    EXPECT_EQ(Bar(*chart, Qt::Vertical)->value(), static_cast<int>(std::ceil((10.0 - chart->yMax) / chart->yStep)));

    // With both flags off, the next paint hides the bars and returns the whole 600 x 400 client
    // area.
    chart->hScrollEnabled = false;
    chart->vScrollEnabled = false;
    Paint();
    EXPECT_TRUE(Bar(*chart, Qt::Horizontal)->isHidden());
    EXPECT_EQ(chart->ClientRect(), QRect(0, 0, 600, 400));
}

// Each line step moves the view by one x tick step and keeps its span. Scrolling stops at 0 and at
// 10, and a scroll that moves nothing sends nothing. The fixed range follows the view, so x stays
// non-automatic. Every notification here is a horizontal one.
TEST_F(ChartWindowTest, HorizontalLineScrollingStopsAtTheDataEnds) {
    chart->ApplyZoom(2.0, 2.0, 5.0, 5.0);
    Paint();
    const double span = chart->xMax - chart->xMin;
    const double step = chart->xStep;
    chart->HScroll(CAutoCtrl::ScrollLineBack, 0);
    EXPECT_NEAR(chart->xMin, 2.0 - step, 1e-9);
    for (int i = 0; i < 1000; ++i) chart->HScroll(CAutoCtrl::ScrollLineBack, 0);
    EXPECT_DOUBLE_EQ(chart->xMin, 0.0);
    EXPECT_NEAR(chart->xMax - chart->xMin, span, 1e-9);
    const size_t atStart = notifications.size();
    chart->HScroll(CAutoCtrl::ScrollPageBack, 0);
    EXPECT_EQ(notifications.size(), atStart) << "nothing moves, nothing is sent";
    for (int i = 0; i < 1000; ++i) chart->HScroll(CAutoCtrl::ScrollPageForward, 0);
    EXPECT_DOUBLE_EQ(chart->xMax, 10.0);
    EXPECT_FALSE(chart->autoScaleX);
    EXPECT_DOUBLE_EQ(chart->fixedXMax, 10.0);
    for (const ChartNotifyHeader& h : notifications) EXPECT_EQ(h.code, CAutoCtrl::kNotifyHScroll);
}

// A thumb position is counted in steps, so position 1 puts xMin at one xStep. A position past the
// end is clamped so that the view ends at 10 with its span unchanged.
TEST_F(ChartWindowTest, HorizontalThumbTrackingStaysInsideTheExtent) {
    chart->ApplyZoom(2.0, 2.0, 5.0, 5.0);
    Paint();
    const double span = chart->xMax - chart->xMin;
    chart->HScroll(CAutoCtrl::ScrollThumbTrack, 1);
    EXPECT_DOUBLE_EQ(chart->xMin, chart->xStep);
    chart->HScroll(CAutoCtrl::ScrollThumbTrack, 1000000);
    EXPECT_DOUBLE_EQ(chart->xMin, 10.0 - span);
    const double before = chart->xMin;
    chart->HScroll(CAutoCtrl::ScrollThumbPosition, 0);
    chart->HScroll(CAutoCtrl::ScrollEnd, 0);
    EXPECT_DOUBLE_EQ(chart->xMin, before) << "other actions change nothing";
}

// Line back on the vertical axis raises the view, and it may pass the data: after 20 steps from 7,
// yMin is 7 + 20 steps, above 10. A thumb position, by contrast, is clamped to the full extent,
// with 0 at the top showing yMax 10. Page forward below 0 is not limited.
TEST_F(ChartWindowTest, VerticalLineScrollingIsNotLimited) {
    chart->ApplyZoom(2.0, 7.0, 5.0, 9.0);
    Paint();
    const double step = chart->yStep;
    const double span = chart->yMax - chart->yMin;
    for (int i = 0; i < 20; ++i) chart->VScroll(CAutoCtrl::ScrollLineBack, 0);
    EXPECT_NEAR(chart->yMin, 7.0 + 20 * step, 1e-9);
    EXPECT_GT(chart->yMax, 10.0);
    chart->VScroll(CAutoCtrl::ScrollThumbTrack, 0);
    EXPECT_DOUBLE_EQ(chart->yMax, 10.0) << "the thumb at the top shows the largest values";
    chart->VScroll(CAutoCtrl::ScrollThumbTrack, 1000000);
    EXPECT_DOUBLE_EQ(chart->yMin, 0.0);
    EXPECT_NEAR(chart->yMax - chart->yMin, span, 1e-9);
    chart->VScroll(CAutoCtrl::ScrollPageForward, 0);
    EXPECT_LT(chart->yMin, 0.0);
    ASSERT_FALSE(notifications.empty());
    EXPECT_EQ(notifications.back().code, CAutoCtrl::kNotifyVScroll);
}

// The bars' own actions go through the chart's scroll handling. A single step right moves x
// forward one step, and a single step up raises yMax by one y step. Each action sends one
// notification, in the order they happen.
TEST_F(ChartWindowTest, ScrollBarActionsScrollTheView) {
    chart->ApplyZoom(2.0, 2.0, 5.0, 5.0);
    Paint();
    const double xMin = chart->xMin;
    Bar(*chart, Qt::Horizontal)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_NEAR(chart->xMin, xMin + chart->xStep, 1e-9);
    const double yMax = chart->yMax;
    Bar(*chart, Qt::Vertical)->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_NEAR(chart->yMax, yMax + chart->yStep, 1e-9) << "up shows larger values";
    ASSERT_EQ(notifications.size(), 2u);
    EXPECT_EQ(notifications[0].code, CAutoCtrl::kNotifyHScroll);
    EXPECT_EQ(notifications[1].code, CAutoCtrl::kNotifyVScroll);
}

// On a log x axis, the view and ApplyZoom work in log10 units: data from 10 to 100000 gives the
// full range 1 .. 5. The fixed ranges store the data values, so 2 .. 3 becomes 100 .. 1000. After
// a scroll, log10 of fixedXMin still equals xMin.
TEST_F(ChartWindowTest, LogAxesZoomAndScrollInLogarithms) {
    x = {10.0, 100000.0};
    ShowCalibration(chart->Panel(), x, y, x, y);
    chart->flags = CAutoCoordObject::kFlagLogX;
    Paint();
    EXPECT_NEAR(chart->fullXMin, 1.0, 1e-12);
    EXPECT_NEAR(chart->fullXMax, 5.0, 1e-12);
    ASSERT_TRUE(chart->ApplyZoom(2.0, 2.0, 3.0, 5.0));
    EXPECT_NEAR(chart->fixedXMin, 100.0, 1e-9) << "fixed ranges hold data values";
    EXPECT_NEAR(chart->fixedXMax, 1000.0, 1e-9);
    Paint();
    EXPECT_NEAR(chart->xMin, 2.0, 1e-12) << "the view is in axis units";
    EXPECT_NEAR(chart->xMax, 3.0, 1e-12);
    chart->HScroll(CAutoCtrl::ScrollLineForward, 0);
    EXPECT_NEAR(chart->xMin, 2.0 + chart->xStep, 1e-12);
    EXPECT_NEAR(std::log10(chart->fixedXMin), chart->xMin, 1e-12);
}

// A zero step set before the paint is replaced by a positive one during the paint. The black pixel
// just left of the plot shows the frame was still drawn.
TEST_F(ChartWindowTest, ZeroTickStepStillPaintsAndRecovers) {
    chart->xStep = 0.0;
    const QImage image = Paint();
    EXPECT_GT(chart->xStep, 0.0);
    const ChartRect& plot = chart->Panel().rect;
    EXPECT_EQ(image.pixel(plot.left - 1, plot.top + 20), qRgb(0, 0, 0)) << "the frame is there";
}

// CreateInPlaceOf takes over the placeholder's parent, geometry, layout slot, object name and
// controlId property, then shows itself. The QPointer turning null shows that the placeholder is
// destroyed at once.
TEST_F(ChartWindowTest, ChartTakesThePlaceOfAPlaceholder) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* placeholder = new QLabel("frame", &host);
    placeholder->setObjectName("chartFrame");
    placeholder->setProperty("controlId", 1031);
    layout->addWidget(placeholder);
    host.resize(300, 200);
    host.show();
    const QRect geometry = placeholder->geometry();
    QPointer<QLabel> watch(placeholder);
    auto* inPlace = new CAutoCtrl;
    ASSERT_TRUE(inPlace->CreateInPlaceOf(placeholder));
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(inPlace->parentWidget(), &host);
    EXPECT_EQ(inPlace->geometry(), geometry);
    EXPECT_EQ(inPlace->controlId, 1031);
    EXPECT_EQ(inPlace->objectName(), "chartFrame");
    EXPECT_GE(layout->indexOf(inPlace), 0);
    EXPECT_TRUE(inPlace->isVisible());

    // Replacing fails without a placeholder, and also when the placeholder has no parent.
    CAutoCtrl orphan;
    EXPECT_FALSE(orphan.CreateInPlaceOf(nullptr));
    QLabel lonely;
    EXPECT_FALSE(orphan.CreateInPlaceOf(&lonely));
}

// The chart sits at (100, 100) in the parent with no layout. The press is posted to the parent at
// (10, 20), in chart coordinates, and no drag starts.
TEST_F(ChartWindowTest, ChartInPlaceWithoutZoomPostsClicksToItsParent) {
    auto* placeholder = new QLabel(&parent);
    placeholder->setGeometry(100, 100, 300, 200);
    auto* inPlace = new CAutoCtrl;
    ASSERT_TRUE(inPlace->CreateInPlaceOf(placeholder));
    inPlace->zoomEnabled = false;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(inPlace->mapToGlobal(QPoint(10, 20))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(inPlace, &press);
    QCoreApplication::sendPostedEvents(&parent);
    ASSERT_EQ(parent.seen.size(), 1u);
    EXPECT_EQ(parent.seen[0].type, QEvent::MouseButtonPress);
    EXPECT_EQ(parent.seen[0].position, QPoint(10, 20));
    EXPECT_FALSE(inPlace->dragging);
}

}  // namespace
