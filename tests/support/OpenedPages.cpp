// The file URL handler of a test run.
#include "OpenedPages.h"

#include <QDesktopServices>
#include <QString>

namespace {

OpenedPages* current = nullptr;  // the one that takes the URLs

const QString kScheme = QStringLiteral("file");

}  // namespace

OpenedPages::OpenedPages() : previous_(current) {
    current = this;
    QDesktopServices::setUrlHandler(kScheme, this, "Open");
}

OpenedPages::~OpenedPages() {
    current = previous_;
    if (previous_)
        QDesktopServices::setUrlHandler(kScheme, previous_, "Open");
    else
        QDesktopServices::unsetUrlHandler(kScheme);
}

void OpenedPages::Open(const QUrl& url) { urls.push_back(url); }
