// The host's main window.
#include "host/MainWindow.h"

#include "host/HostEvents.h"

#include <QApplication>
#include <QMenuBar>
#include <QSplitter>

#include <cstdio>

namespace {

// Menu titles are shown literally: "&" would otherwise mark a shortcut.
QString MenuTitle(const std::string& level) {
    // "R&D" becomes "R&&D", which the menu shows as "R&D".
    return QString::fromStdString(level).replace(u'&', QStringLiteral("&&"));
}

// Matches the escaped title, so a level given again finds the menu made before; only actions with
// a submenu count, so a plain entry of the same name is never reused as a menu.
QMenu* FindMenu(const QList<QAction*>& actions, const QString& title) {
    for (QAction* action : actions)
        if (action->menu() != nullptr && action->text() == title) return action->menu();
    return nullptr;
}

}  // namespace

// The list and the panel are made without a parent; the splitter takes them in and the window owns
// them from then on.
MainWindow::MainWindow(const AssayDatabase& database, QWidget* parent)
    : QMainWindow(parent), database_(database), assays_(new AssayTable), messages_(new QPlainTextEdit) {
    setWindowTitle(tr("cds-host"));
    messages_->setReadOnly(true);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(assays_);
    splitter->addWidget(messages_);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    QAction* import = menuBar()->addMenu(tr("File"))->addAction(tr("Import chromatograms…"));
    connect(import, &QAction::triggered, this, &MainWindow::ImportChosen);
    resize(1000, 600);
    // Plug-ins send the event to a window of their own choosing above their dialogs.
    qApp->installEventFilter(this);
    Refresh();
}

void MainWindow::Refresh() {
    std::vector<AssayRow> rows;
    std::string message;
    // With no database open, rows stays empty and the list is cleared.
    if (database_.IsOpen() && !database_.Assays(rows, message)) ShowMessage(QString::fromStdString(message));
    assays_->SetRows(rows);
}

void MainWindow::ShowMessage(const QString& text) {
    messages_->appendPlainText(text);
    std::fprintf(stderr, "cds-host: %s\n", text.toLocal8Bit().constData());
}

// Every level but the last is found or made in turn, so with one level the entry goes straight
// onto the menu bar; the last level is always added anew, so the same levels given twice make two
// entries. {"Tools","Export","CSV"} gives a Tools menu holding an Export submenu with a CSV entry.
bool MainWindow::AddMenuEntry(const std::vector<std::string>& levels, std::function<void()> onChosen) {
    if (levels.empty()) return false;
    QMenu* menu = nullptr;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const QString title = MenuTitle(levels[i]);
        QMenu* found = FindMenu(menu ? menu->actions() : menuBar()->actions(), title);
        if (found == nullptr) found = menu ? menu->addMenu(title) : menuBar()->addMenu(title);
        menu = found;
    }
    const QString title = MenuTitle(levels.back());
    QAction* entry = menu ? menu->addAction(title) : menuBar()->addAction(title);
    connect(entry, &QAction::triggered, this, [onChosen = std::move(onChosen)] { onChosen(); });
    return true;
}

// Because the filter is installed on qApp, it sees every event sent to any object; returning the
// base result lets the event still reach its target.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == kAssaysChangedEventType) Refresh();
    return QMainWindow::eventFilter(watched, event);
}
