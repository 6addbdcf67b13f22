// GridScrollBarStyle: the look of the grid's scroll bars, the application's style with a thumb that
// stands out darker than its groove.
#pragma once

#include <QProxyStyle>

// The application's style for a scroll bar, but for the thumb: a solid bar clearly darker than the
// groove (lighter on a dark palette). The default style paints the thumb lighter than the groove, so
// on a list that shows nearly all its rows the small grey rest of the groove is what a user reads as
// the thumb, and the bar seems to run backwards.
class GridScrollBarStyle : public QProxyStyle {
public:
    // Draws through a fresh instance of the application's style, which it owns.
    GridScrollBarStyle();

    // A scroll bar as the application's style draws it with the thumb painted over; everything else
    // exactly as that style draws it.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
