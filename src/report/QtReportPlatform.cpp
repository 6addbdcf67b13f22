// A QImage with a QPainter under the chart's QtCanvas; QDesktopServices for opening.
#include "report/QtReportPlatform.h"

#include "chart/QtCanvas.h"

#include <QDesktopServices>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QUrl>

// Returns false when the image cannot be allocated or saved, and otherwise writes the drawing to
// path as a PNG.
bool QtReportPlatform::SavePicture(int32_t width, int32_t height, const std::function<void(Canvas&)>& draw,
                                   const std::string& path) {
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    // A null image means it could not be allocated, as for a zero or negative width or height;
    // nothing is drawn or saved then.
    if (picture.isNull()) return false;
    // White first, so whatever the drawing leaves uncovered shows white in the PNG.
    picture.fill(Qt::white);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&picture);
        QtCanvas canvas(painter);
        draw(canvas);
    }
    return picture.save(QString::fromStdString(path), "PNG");
}

bool QtReportPlatform::Open(const std::string& path) {
    // The page goes by a file URL to whatever program the desktop opens such files with.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
