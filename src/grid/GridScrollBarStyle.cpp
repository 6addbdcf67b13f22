// The grid's scroll bars: the groove, the arrows and the layout from the application's style, the
// thumb painted here.
#include "grid/GridScrollBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// How much darker than the groove's colour the thumb is painted, as QColor::darker factors: at rest,
// under the mouse, held, and on a disabled bar (still visible, but fainter).
constexpr int kRestShade = 145;
constexpr int kHoverShade = 165;
constexpr int kHeldShade = 185;
constexpr int kDisabledShade = 118;

// The base colour shaded away from itself by factor: darker on a light palette, lighter on a dark one,
// so the thumb always stands out against the groove.
QColor Shaded(const QColor& base, int factor) {
    return base.lightness() < 128 ? base.lighter(factor) : base.darker(factor);
}

}  // namespace

// The base style by the application style's name, so the bars keep the look of everything around them.
GridScrollBarStyle::GridScrollBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void GridScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionSlider withoutThumb(*bar);
    withoutThumb.subControls &= ~SC_ScrollBarSlider;
    QProxyStyle::drawComplexControl(control, &withoutThumb, painter, widget);
    if ((bar->subControls & SC_ScrollBarSlider) == 0) return;

    const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    if (thumb.isEmpty()) return;
    // The groove is drawn in the button colour; the thumb is shaded from it.
    const QColor groove = bar->palette.color(QPalette::Button);
    const bool onThumb = (bar->activeSubControls & SC_ScrollBarSlider) != 0;
    int shade = kRestShade;
    if ((bar->state & State_Enabled) == 0)
        shade = kDisabledShade;
    else if (onThumb && (bar->state & State_Sunken) != 0)
        shade = kHeldShade;
    else if (onThumb && (bar->state & State_MouseOver) != 0)
        shade = kHoverShade;

    // A rounded bar a little narrower than the groove, so the groove frames it on both long sides.
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int across = horizontal ? thumb.height() : thumb.width();
    const int margin = std::max(1, across / 6);
    const QRectF body = QRectF(thumb).adjusted(horizontal ? 1 : margin, horizontal ? margin : 1,
                                               horizontal ? -1 : -margin, horizontal ? -margin : -1);
    const qreal radius = std::min(body.width(), body.height()) / 3.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Shaded(groove, shade));
    painter->drawRoundedRect(body, radius, radius);
    painter->restore();
}
