// Entry point of the tests that create widgets: one QApplication for the whole run, on the
// offscreen platform unless the caller chose another one (to watch a test on a real display), and
// the reports they make caught instead of opened in a browser.
#include "OpenedPages.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const OpenedPages pages;
    return RUN_ALL_TESTS();
}
