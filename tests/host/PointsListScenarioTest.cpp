// A calibration point left out, as a chromatographer meets it in the Russian and in the English window:
// the reference host loads the real module on the demo laboratory, a point's box is unticked with the
// space key, and the test reads what a user sees: the point's row still tells its molar mass by the
// calibration and its deviation, the chart draws it as a hollow circle where the used points are
// crosses, and Ctrl+C or the context menu puts the list, titles first, on the clipboard with the decimal
// mark of the window's language (the results list's copy too). Pictures of the window go to
// build/points-excluded-<language>.png.
#include "LabWindowTest.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A list's titles, then its rows, each line's cells joined by tabs; the numbers of every column but the
// first two of the results list (file, sample) and but the first of the points list with mark for '.'.
QStringList ListTable(const QTreeWidget& list, int textColumns, QChar mark) {
    QStringList titles;
    for (int column = 0; column < list.columnCount(); ++column) titles << list.headerItem()->text(column);
    QStringList lines{titles.join('\t')};
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column) {
            QString text = list.topLevelItem(row)->text(column);
            if (column >= textColumns) text.replace('.', mark);
            cells << text;
        }
        lines << cells.join('\t');
    }
    return lines;
}

// The markers the calibration chart shows, found in its picture: the blue figures of a marker's size
// inside the plot's frame; hollow ones are not blue at their centre (a cross is).
struct Markers {
    int filled = 0;
    int hollow = 0;
};

bool IsMarkerBlue(QRgb p) { return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100; }

Markers MarkersIn(const QImage& image) {
    // The frame: the columns and rows that are black for more than half the picture's height or width.
    const auto black = [&](int x, int y) { return qGray(image.pixel(x, y)) < 40; };
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int x = 0; x < image.width(); ++x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) run += black(x, y) ? 1 : 0;
        if (run > image.height() / 2) left = std::min(left, x), right = std::max(right, x);
    }
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) run += black(x, y) ? 1 : 0;
        if (run > image.width() / 2) top = std::min(top, y), bottom = std::max(bottom, y);
    }
    Markers found;
    if (right - left < 50 || bottom - top < 50) return found;
    std::vector<bool> seen(static_cast<size_t>(image.width() * image.height()), false);
    for (int y = top + 1; y < bottom; ++y)
        for (int x = left + 1; x < right; ++x) {
            if (seen[static_cast<size_t>(y * image.width() + x)] || !IsMarkerBlue(image.pixel(x, y))) continue;
            // The figure's extent, its blue pixels joined by sides or corners.
            int x0 = x, x1 = x, y0 = y, y1 = y;
            std::vector<QPoint> open{QPoint(x, y)};
            seen[static_cast<size_t>(y * image.width() + x)] = true;
            while (!open.empty()) {
                const QPoint p = open.back();
                open.pop_back();
                x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x()), y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        if (q.x() <= left || q.x() >= right || q.y() <= top || q.y() >= bottom) continue;
                        const auto at = static_cast<size_t>(q.y() * image.width() + q.x());
                        if (seen[at] || !IsMarkerBlue(image.pixel(q))) continue;
                        seen[at] = true;
                        open.push_back(q);
                    }
            }
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            if (w < 7 || w > 11 || h < 7 || h > 11) continue;  // overlapping markers, or no marker
            const QPoint centre((x0 + x1) / 2, (y0 + y1) / 2);
            bool blueCentre = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    blueCentre = blueCentre || IsMarkerBlue(image.pixel(centre + QPoint(dx, dy)));
            (blueCentre ? found.filled : found.hollow) += 1;
        }
    return found;
}

class LeftOutPoint : public LabWindowTest {
protected:
    QWidget& Chart() {
        QWidget* leftmost = nullptr;
        for (QWidget* child : window->findChildren<QWidget*>())
            if (QString(child->metaObject()->className()) == "CAutoCtrl" && (!leftmost || child->x() < leftmost->x()))
                leftmost = child;
        if (leftmost == nullptr) throw std::runtime_error("no chart");
        return *leftmost;
    }
    QStringList CopiedByKey(QTreeWidget& list) {
        QGuiApplication::clipboard()->clear();
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    }
    QStringList CopiedByMenu(QTreeWidget& list) {
        QGuiApplication::clipboard()->clear();
        ChooseInContextMenu(list, GetParam().copy);
        return QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    }
};

TEST_P(LeftOutPoint, KeepsItsFitColumnsIsHollowInTheChartAndCopiesWithTheWindowsDecimalMark) {
    const WindowLanguage& language = GetParam();
    QTimer::singleShot(0, [] { ChooseInDialog({1, 2, 3}); });
    QTest::mouseClick(ButtonWithTip(*window, language.addTip), Qt::LeftButton);
    IncludeAll(*AssaysList(*window));
    QTreeWidget& points = ListHeaded(language.pointsTitle);
    ASSERT_GT(points.topLevelItemCount(), 3);
    const int columns = points.columnCount();
    ASSERT_EQ(columns, 5) << "the point, its time, MM and the fit's two columns";
    const Markers allUsed = MarkersIn(Chart().grab().toImage());
    EXPECT_EQ(allUsed.hollow, 0);
    EXPECT_GT(allUsed.filled, 3);

    const int left = 1;
    ToggleRow(points, left);
    ASSERT_EQ(points.topLevelItem(left)->checkState(0), Qt::Unchecked);
    for (const int row : {0, left}) {
        bool massRead = false, deviationRead = false;
        points.topLevelItem(row)->text(columns - 2).toDouble(&massRead);
        points.topLevelItem(row)->text(columns - 1).toDouble(&deviationRead);
        EXPECT_TRUE(massRead) << "row " << row << ": '" << points.topLevelItem(row)->text(columns - 2).toStdString()
                              << "'";
        EXPECT_TRUE(deviationRead) << "row " << row << ": '"
                                   << points.topLevelItem(row)->text(columns - 1).toStdString() << "'";
    }
    EXPECT_TRUE(points.topLevelItem(left)->text(columns - 2).contains('.')) << "the window keeps its own texts";
    const Markers oneLeftOut = MarkersIn(Chart().grab().toImage());
    EXPECT_EQ(oneLeftOut.hollow, 1);
    EXPECT_EQ(oneLeftOut.filled, allUsed.filled - 1);
    const std::string language_ = std::to_string(language.language);
    Chart().grab().save(QString(QUORVEL_BIN_DIR) + "/../points-chart-" + QString::fromStdString(language_) + ".png");
    window->grab().save(QString(QUORVEL_BIN_DIR) + "/../points-excluded-" + QString::fromStdString(language_) + ".png");

    const QStringList expectedPoints = ListTable(points, 1, language.decimalMark);
    const QStringList copiedPoints = CopiedByKey(points);
    EXPECT_EQ(copiedPoints, expectedPoints);
    ASSERT_EQ(copiedPoints.size(), points.topLevelItemCount() + 1);
    EXPECT_TRUE(copiedPoints[0].startsWith(language.pointsTitle + "\t")) << copiedPoints[0].toStdString();
    const QStringList leftOutCells = copiedPoints[left + 1].split('\t');
    ASSERT_EQ(leftOutCells.size(), columns);
    for (int column = 1; column < columns; ++column) {
        EXPECT_TRUE(leftOutCells[column].contains(language.decimalMark)) << leftOutCells[column].toStdString();
        EXPECT_EQ(leftOutCells[column].contains(language.decimalMark == ',' ? '.' : ','), false)
            << leftOutCells[column].toStdString();
    }
    EXPECT_EQ(CopiedByMenu(points), expectedPoints);

    QTreeWidget& results = ListHeaded(language.resultsTitle);
    ASSERT_GT(results.topLevelItemCount(), 0);
    const QStringList expectedResults = ListTable(results, 2, language.decimalMark);
    EXPECT_EQ(CopiedByKey(results), expectedResults);
    EXPECT_EQ(CopiedByMenu(results), expectedResults);
    EXPECT_TRUE(expectedResults[1].split('\t').value(4).contains(language.decimalMark)) << "Mw/Mn";
}

INSTANTIATE_TEST_SUITE_P(Languages, LeftOutPoint, testing::Values(kRussianWindow, kEnglishWindow),
                         [](const testing::TestParamInfo<WindowLanguage>& info) {
                             return info.param.language == 1049 ? std::string("Russian") : std::string("English");
                         });

}  // namespace
