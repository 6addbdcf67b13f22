// The pages a test run asks the desktop to open, caught before any browser starts: while one lives,
// QDesktopServices hands every file URL to it instead of to xdg-open.
#pragma once

#include <QObject>
#include <QUrl>

#include <vector>

class OpenedPages : public QObject {
    Q_OBJECT

public:
    // Takes the file URLs from now on; the one made before it takes them again once this one is gone.
    OpenedPages();
    ~OpenedPages() override;
    OpenedPages(const OpenedPages&) = delete;
    OpenedPages& operator=(const OpenedPages&) = delete;

    std::vector<QUrl> urls;  // every URL asked to be opened, in order

public Q_SLOTS:
    void Open(const QUrl& url);

private:
    OpenedPages* previous_;
};
