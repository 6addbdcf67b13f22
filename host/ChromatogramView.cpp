// The chromatogram chart of the file viewer and the import dialog's preview.
#include "host/ChromatogramView.h"

#include <QMouseEvent>

#include <cstdlib>

namespace {

// A release this close to its press (pixels each way) is a click; the chart zooms only beyond it.
constexpr int kClickSlack = 2;

}  // namespace

ChromatogramView::ChromatogramView(const Channel& channel, QWidget* parent) : CAutoCtrl(parent) {
    SetCaptions(tr("Time, min").toStdString(), tr("Signal").toStdString());
    CAutoSeries& curve = series[AddSeries()];
    curve.colour = 0x800000;
    curve.lineKind = CAutoSeries::LinePolyline;
    if (channel.value2 > 0.0) {
        signal_.assign(channel.samples.begin(), channel.samples.end());
        curve.xStart = channel.value1;
        curve.xIncrement = channel.value2;
    }
    curve.count = static_cast<int32_t>(signal_.size());
    curve.yValues = signal_.data();
    curve.UpdateMapping();
}

void ChromatogramView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = event->position().toPoint();
    CAutoCtrl::mousePressEvent(event);
}

void ChromatogramView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const ChartRect& plot = Panel().rect;
    const bool click = event->button() == Qt::LeftButton && std::abs(at.x() - pressed_.x()) <= kClickSlack &&
                       std::abs(at.y() - pressed_.y()) <= kClickSlack;
    const bool inside = at.x() >= plot.left && at.x() < plot.right && at.y() >= plot.top && at.y() < plot.bottom;
    CAutoCtrl::mouseReleaseEvent(event);
    // The same pixel-to-value map the zoom rectangle is measured with.
    if (click && inside && !signal_.empty() && plot.right - plot.left > 1)
        Q_EMIT TimeClicked(xMin + (at.x() - xOffset - plot.left) * (xMax - xMin) / (plot.right - plot.left - 1));
}
