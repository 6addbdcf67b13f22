// Dialog units to pixels, as the platform the templates come from defines them.
#include "resources/DialogLayout.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

QFont DialogFont(const DialogTemplate& dialog) {
    QFont font;
    // "MS Shell Dlg" stands for Microsoft Sans Serif, whose metrics Arial and Liberation Sans share;
    // the first face found wins.
    font.setFamilies({"MS Shell Dlg", "Microsoft Sans Serif", "Arial", "Liberation Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(dialog.fontPoints);
    return font;
}

DialogLayout::DialogLayout(const DialogTemplate& dialog, const QFont& font) : dialog_(dialog) {
    const QFontMetrics metrics(font);
    // The average width of the 52 Latin letters, rounded, and the font's height.
    baseX_ =
        (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) /
        2;
    baseY_ = metrics.height();
}

QSize DialogLayout::TemplateSize() const { return QSize(dialog_.width * baseX_ / 4, dialog_.height * baseY_ / 8); }

QRect DialogLayout::ItemRect(const DialogItem& item, QSize clientSize) const {
    // The edges are converted, not the width and height, so that controls whose edges line up in
    // dialog units line up in pixels.
    const QSize grow = clientSize - TemplateSize();
    const int left = item.x * baseX_ / 4 + grow.width() * item.moveX / 100;
    const int top = item.y * baseY_ / 8 + grow.height() * item.moveY / 100;
    const int right = (item.x + item.width) * baseX_ / 4 + grow.width() * (item.moveX + item.sizeX) / 100;
    const int bottom = (item.y + item.height) * baseY_ / 8 + grow.height() * (item.moveY + item.sizeY) / 100;
    return QRect(left, top, right - left, bottom - top);
}

void DialogLayout::Add(QWidget* control, const DialogItem& item) { controls_.emplace_back(control, &item); }

QRect DialogLayout::PlacedRect(const QWidget& control, const DialogItem& item, QSize clientSize) const {
    QRect rect = ItemRect(item, clientSize);
    if (item.kind == DialogItemKind::Combo) rect.setHeight(control.sizeHint().height());
    // A translated label longer than the Russian one the template was drawn for is not cut.
    if (item.kind == DialogItemKind::Label) rect.setWidth(std::max(rect.width(), control.sizeHint().width()));
    return rect;
}

void DialogLayout::Place(QSize clientSize) const {
    for (const auto& [control, item] : controls_) control->setGeometry(PlacedRect(*control, *item, clientSize));
}

namespace {

// The span of rect across or down.
std::pair<int, int> Span(const QRect& rect, Qt::Orientation direction) {
    return direction == Qt::Horizontal ? std::pair{rect.left(), rect.right()} : std::pair{rect.top(), rect.bottom()};
}

bool Apart(const QRect& a, const QRect& b, Qt::Orientation direction) {
    const auto [aFirst, aLast] = Span(a, direction);
    const auto [bFirst, bLast] = Span(b, direction);
    return aLast < bFirst || bLast < aFirst;
}

}  // namespace

bool DialogLayout::Whole(QSize clientSize, Qt::Orientation direction, const std::vector<QRect>& drawn) const {
    const auto [clientFirst, clientLast] = Span(QRect(QPoint(0, 0), clientSize), direction);
    const auto length = [direction](QSize size) { return direction == Qt::Horizontal ? size.width() : size.height(); };
    std::vector<QRect> rects;
    for (size_t i = 0; i < controls_.size(); ++i) {
        const auto& [control, item] = controls_[i];
        const QRect rect = PlacedRect(*control, *item, clientSize);
        // A control drawn smaller than its least size keeps the size it was drawn with.
        if (length(rect.size()) < std::min(length(control->minimumSizeHint()), length(drawn[i].size()))) return false;
        const auto [first, last] = Span(rect, direction);
        if (first < clientFirst || last > clientLast) return false;
        rects.push_back(rect);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (Apart(drawn[i], drawn[j], direction) && !Apart(rects[i], rects[j], direction)) return false;
    return true;
}

QSize DialogLayout::MinimumSize(QSize floor) const {
    const QSize size = TemplateSize();
    std::vector<QRect> drawn;
    for (const auto& [control, item] : controls_) drawn.push_back(PlacedRect(*control, *item, size));
    // A width changes nothing down the window, a height nothing across it: each is sought alone.
    int width = floor.width();
    while (width < size.width() && !Whole(QSize(width, size.height()), Qt::Horizontal, drawn)) ++width;
    int height = floor.height();
    while (height < size.height() && !Whole(QSize(size.width(), height), Qt::Vertical, drawn)) ++height;
    return QSize(width, height);
}
