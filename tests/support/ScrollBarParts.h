// Where a scroll bar's style puts a part of the bar (the thumb, the grooves), and where the thumb is
// painted, found by its pixels as a user finds it.
#pragma once

#include <QImage>
#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// The rectangle of part in bar's own coordinates, from the state the bar paints itself with.
inline QRect ScrollBarPart(const QScrollBar& bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    const bool mirrored = bar.orientation() == Qt::Horizontal && bar.layoutDirection() == Qt::RightToLeft;
    option.upsideDown = mirrored != bar.invertedAppearance();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// How many steps of lightness (of 255) a thumb lies below its groove at least, to be told apart at a
// glance; and how many pixels long it is at least, a shorter run being an edge line of the style.
inline constexpr int kThumbContrast = 24;
inline constexpr int kThumbMinimum = 6;

// The thumb as the bar paints it, along the bar (y of a vertical bar, x of a horizontal one, in the
// bar's coordinates): on the bar's middle line within the groove, the groove is the lightest tone and
// the thumb the longest run, of kThumbMinimum pixels or more, at least kThumbContrast darker than it.
struct PaintedThumb {
    int start = -1;  // the run's first and last pixel; -1 when there is no such run
    int end = -1;
    int grooveStart = 0;  // the groove's first and last pixel on the line
    int grooveEnd = 0;
    std::string line;  // the line's lightness, run by run ("tone x pixels"), to show in a failure

    bool Found() const { return start >= 0; }
    int Middle() const { return (start + end) / 2; }
};

// Finds the thumb in what bar paints now (QWidget::grab); the groove's place comes from the style.
inline PaintedThumb FindPaintedThumb(QScrollBar& bar) {
    const QImage image = bar.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect groove = ScrollBarPart(bar, QStyle::SC_ScrollBarGroove);
    const bool vertical = bar.orientation() == Qt::Vertical;
    PaintedThumb thumb;
    thumb.grooveStart = vertical ? groove.top() : groove.left();
    thumb.grooveEnd = vertical ? groove.bottom() : groove.right();
    const int middle = vertical ? groove.center().x() : groove.center().y();
    std::vector<int> tones;
    for (int along = thumb.grooveStart; along <= thumb.grooveEnd; ++along) {
        const QPoint at = vertical ? QPoint(middle, along) : QPoint(along, middle);
        tones.push_back(image.pixelColor((QPointF(at) * ratio).toPoint()).lightness());
    }
    if (tones.empty()) return thumb;
    const int grooveTone = *std::max_element(tones.begin(), tones.end());
    int runStart = -1;
    for (size_t i = 0; i <= tones.size(); ++i) {
        const bool dark = i < tones.size() && tones[i] <= grooveTone - kThumbContrast;
        if (dark && runStart < 0) runStart = static_cast<int>(i);
        if (dark || runStart < 0) continue;
        const int length = static_cast<int>(i) - runStart;
        if (length >= kThumbMinimum && (!thumb.Found() || length > thumb.end - thumb.start + 1)) {
            thumb.start = thumb.grooveStart + runStart;
            thumb.end = thumb.grooveStart + static_cast<int>(i) - 1;
        }
        runStart = -1;
    }
    for (size_t i = 0, count = 1; i < tones.size(); ++i, ++count) {
        if (i + 1 < tones.size() && tones[i + 1] == tones[i]) continue;
        thumb.line += std::to_string(tones[i]) + "x" + std::to_string(count) + " ";
        count = 0;
    }
    return thumb;
}

inline std::ostream& operator<<(std::ostream& out, const PaintedThumb& thumb) {
    return out << "thumb " << thumb.start << ".." << thumb.end << " in groove " << thumb.grooveStart << ".."
               << thumb.grooveEnd << ", lightness along the middle: " << thumb.line;
}
