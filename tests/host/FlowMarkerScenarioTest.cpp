// The flow marker chosen in the Russian and the English window on the demo laboratory: its combo offers
// the components table, the chosen component's peak leaves the points, each run without it is named in a
// box and left without results, a restarted host brings the choice back, and "none" gives every run its
// results again. Pictures go to build/flow-marker-<language>.png.
#include "LabWindowTest.h"

#include <QComboBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class FlowMarkerScenario : public LabWindowTest {
protected:
    QComboBox& Marker() {
        QComboBox* combo = WorkbenchCombo(*window, GetParam().flowMarkerLabel);
        if (combo == nullptr) throw std::runtime_error("no flow marker combo");
        return *combo;
    }
    int Points() { return ListHeaded(GetParam().pointsTitle).topLevelItemCount(); }
    int Results() { return ListHeaded(GetParam().resultsTitle).topLevelItemCount(); }
};

// Polystyrene 1 050 (PS-1) stands for a marker: only run 1 carries its peak, so it gives the reference, and
// run 2 (the other standards) and run 3 (the sample) have none to be corrected by.
TEST_P(FlowMarkerScenario, ChosenToldRestoredAndLeft) {
    QTimer::singleShot(0, [] { ChooseInDialog({1, 2, 3}); });
    QTest::mouseClick(ButtonWithTip(*window, GetParam().addTip), Qt::LeftButton);
    IncludeAll(*AssaysList(*window));
    ASSERT_EQ(Points(), 10);
    ASSERT_EQ(Results(), 3);
    ASSERT_EQ(Marker().currentText(), GetParam().noFlowMarker);
    ASSERT_GT(Marker().count(), 10) << "none, then every component of the table";
    ASSERT_EQ(Marker().itemText(1), "PS-1");

    {
        BoxAnswers ok(QMessageBox::Ok);
        ChooseByKeys(Marker(), 1);
        ASSERT_EQ(ok.texts.size(), 2u) << "runs 2 and 3 have no marker peak";
        EXPECT_NE(ok.texts[0].find("смесь B"), std::string::npos) << ok.texts[0];
        EXPECT_NE(ok.texts[1].find("партия 17"), std::string::npos) << ok.texts[1];
    }
    EXPECT_EQ(Points(), 9) << "the marker is no point";
    EXPECT_EQ(Results(), 1);
    window->grab().save(QString(QUORVEL_BIN_DIR) + "/../flow-marker-" + GetParam().name + ".png");

    StopHost();
    {
        BoxAnswers ok(QMessageBox::Ok);
        StartHost();
        EXPECT_EQ(ok.texts.size(), 2u) << "the restored choice tells the same runs";
    }
    EXPECT_EQ(Marker().currentText(), "PS-1");
    EXPECT_EQ(Points(), 9);

    ChooseByKeys(Marker(), 0);
    EXPECT_EQ(Marker().currentText(), GetParam().noFlowMarker);
    EXPECT_EQ(Points(), 10);
    EXPECT_EQ(Results(), 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, FlowMarkerScenario, testing::Values(kRussianWindow, kEnglishWindow),
                         [](const testing::TestParamInfo<WindowLanguage>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
