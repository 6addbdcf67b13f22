// The reference host with the real module when the module fails inside a call of the host: memory
// running out in the menu command is told by the module's own message box, the host hears of no
// exception and goes on, and the next menu command opens the workbench.
#include "DemoDataSet.h"
#include "HostDriving.h"
#include "RefusedAllocation.h"
#include "TempFolder.h"
#include "host/HostApplication.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

// Answers the first message box that comes up with its default button, remembering its text.
class BoxReader {
public:
    BoxReader() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            text = box->text().toStdString();
            box->done(QMessageBox::Ok);
            timer_.stop();
        });
        timer_.start(10);
    }
    std::string text;

private:
    QTimer timer_;
};

TEST(ModuleFault, MemoryRunningOutInTheMenuCommandIsToldByTheModuleAndTheHostGoesOn) {
    TempFolder folder;
    const DemoWriteResult demo = WriteDemoData(folder / "lab", 11);
    ASSERT_TRUE(demo.ok) << demo.description;
    HostApplication host(HostWithTheModule(demo.set.databasePath, demo.set.profilePath, folder.Path()));
    host.Start();
    host.Window().show();
    QAction* entry = FindAction(host.Window().menuBar()->actions(), {"Данные", "Расчёты", "Гель хроматография"});
    ASSERT_NE(entry, nullptr);

    {
        BoxReader box;
        RefusedAllocation::RefuseNextFrom("quorvel.so");
        entry->trigger();
        ASSERT_FALSE(RefusedAllocation::Pending()) << "the module asked for no memory";
        EXPECT_EQ(box.text, "Внутренняя ошибка модуля: std::bad_alloc");
    }
    EXPECT_EQ(host.Window().Messages()->toPlainText().toStdString(), "");

    ModalWatch unexpected;
    entry->trigger();
    EXPECT_NE(VisibleWindowTitled("Гель-проникающая хроматография"), nullptr);
    host.Shutdown();
    EXPECT_EQ(unexpected.seen, "");
    EXPECT_EQ(host.Window().Messages()->toPlainText().toStdString(), "");
}

}  // namespace
