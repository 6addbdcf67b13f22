// A calibration kept in a file, as a chromatographer meets it in the Russian and the English window: the
// reference host loads the real module on the demo laboratory; the cubic of the standards' runs is saved
// into the documents folder's "Calibrations", a damaged file is refused, the saved one is loaded with only
// the sample included (its results row as beside the standards, the file named beside the type, its points
// shown as saved and not to be unticked), a restarted host brings it back, and the standards are taken
// again. Pictures go to build/saved-calibration-*-<language>.png.
#include "LabWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

QStringList RowTexts(const QTreeWidget& list, int row) {
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column) texts << list.topLevelItem(row)->text(column);
    return texts;
}

class SavedCalibrationScenario : public LabWindowTest {
protected:
    QTreeWidget& Results() { return ListHeaded(GetParam().resultsTitle); }
    QTreeWidget& Points() { return ListHeaded(GetParam().pointsTitle); }
    QComboBox& Combo(const QString& label) {
        QComboBox* combo = WorkbenchCombo(*window, label);
        if (combo == nullptr) throw std::runtime_error("no combo under " + label.toStdString());
        return *combo;
    }
    // The saved calibration's name, beside the type's label.
    QString ShownName() {
        QLabel* name = ControlNear<QLabel>(*window, GetParam().typeLabel, false);
        return name == nullptr ? QString() : name->text();
    }
    QPushButton& Button(const QString& text) {
        QPushButton* button = ButtonWithText(*window, text);
        if (button == nullptr) throw std::runtime_error("no button " + text.toStdString());
        return *button;
    }
    void Picture(const std::string& name) {
        window->grab().save(QString(QUORVEL_BIN_DIR) + "/../saved-calibration-" + QString::fromStdString(name) + "-" +
                            GetParam().name + ".png");
    }
};

TEST_P(SavedCalibrationScenario, SavedRefusedLoadedRestoredAndLeftForTheStandards) {
    QTimer::singleShot(0, [] { ChooseInDialog({1, 2, 3}); });
    QTest::mouseClick(ButtonWithTip(*window, GetParam().addTip), Qt::LeftButton);
    IncludeAll(*AssaysList(*window));
    ChooseByKeys(Combo(GetParam().dependenceLabel), 2);
    ASSERT_EQ(Results().topLevelItemCount(), 3);
    const QStringList beside = RowTexts(Results(), 2);
    EXPECT_EQ(ShownName(), QString());
    EXPECT_FALSE(Button(GetParam().useStandards).isEnabled());

    // A bare name lands in the documents folder's Calibrations, which the dialog opens in.
    const std::string picture = std::string("saved-calibration-save-dialog-") + GetParam().name;
    ASSERT_TRUE(AnswerFileDialog(Button(GetParam().saveCalibration), "ПС неделя 50", picture.c_str()));
    const std::filesystem::path calibrations = std::filesystem::path(set.documentsFolder) / "Calibrations";
    const std::filesystem::path saved = calibrations / "ПС неделя 50.xml";
    ASSERT_TRUE(std::filesystem::exists(saved));

    {
        BoxAnswers ok(QMessageBox::Ok);
        ToggleRow(*AssaysList(*window), 0);
        ToggleRow(*AssaysList(*window), 1);
        EXPECT_EQ(ok.texts.size(), 1u) << "no calibration without the standards: told once";
    }
    EXPECT_EQ(Results().topLevelItemCount(), 0);

    std::ofstream(calibrations / "damaged.xml") << "<calibration format=\"1\"><fit type=\"0\"/></calibration>";
    {
        BoxAnswers ok(QMessageBox::Ok);
        const std::string refusedPicture = std::string("saved-calibration-refused-") + GetParam().name;
        ASSERT_TRUE(AnswerFileDialog(Button(GetParam().loadCalibration),
                                     QString::fromStdString((calibrations / "damaged.xml").string()),
                                     refusedPicture.c_str()));
        ASSERT_EQ(ok.texts.size(), 1u);
        EXPECT_NE(ok.texts[0].find("damaged.xml"), std::string::npos) << ok.texts[0];
    }
    EXPECT_EQ(ShownName(), QString());
    EXPECT_EQ(Results().topLevelItemCount(), 0);

    const std::string loadPicture = std::string("saved-calibration-load-dialog-") + GetParam().name;
    ASSERT_TRUE(AnswerFileDialog(Button(GetParam().loadCalibration), QString::fromStdString(saved.string()),
                                 loadPicture.c_str()));
    ASSERT_EQ(Results().topLevelItemCount(), 1);
    EXPECT_EQ(RowTexts(Results(), 0), beside) << "the sample alone, as beside its standards";
    EXPECT_TRUE(ShownName().startsWith("ПС неделя 50")) << ShownName().toStdString();
    EXPECT_FALSE(Combo(GetParam().typeLabel).isEnabled());
    EXPECT_FALSE(Combo(GetParam().dependenceLabel).isEnabled());
    EXPECT_EQ(Combo(GetParam().dependenceLabel).currentIndex(), 2);
    EXPECT_TRUE(Button(GetParam().useStandards).isEnabled());
    ASSERT_EQ(Points().topLevelItemCount(), 10);
    ClickCheckBox(Points(), 0);
    EXPECT_EQ(Points().topLevelItem(0)->checkState(0), Qt::Checked) << "a saved point stays as it was saved";
    EXPECT_EQ(RowTexts(Results(), 0), beside);
    Picture("in-use");

    StopHost();
    StartHost();
    ASSERT_EQ(Results().topLevelItemCount(), 1);
    EXPECT_EQ(RowTexts(Results(), 0), beside);
    EXPECT_TRUE(ShownName().startsWith("ПС неделя 50")) << ShownName().toStdString();

    {
        BoxAnswers ok(QMessageBox::Ok);
        QTest::mouseClick(&Button(GetParam().useStandards), Qt::LeftButton);
        EXPECT_EQ(ok.texts.size(), 1u) << "no standards' run included: told";
    }
    EXPECT_EQ(ShownName(), QString());
    EXPECT_EQ(Results().topLevelItemCount(), 0);
    EXPECT_TRUE(Combo(GetParam().typeLabel).isEnabled());
    EXPECT_FALSE(Button(GetParam().useStandards).isEnabled());
    ToggleRow(*AssaysList(*window), 0);
    ToggleRow(*AssaysList(*window), 1);
    ASSERT_EQ(Results().topLevelItemCount(), 3);
    EXPECT_EQ(RowTexts(Results(), 2), beside) << "the standards give what they gave";
    Picture("standards-again");

    StopHost();
    StartHost();
    EXPECT_EQ(ShownName(), QString()) << "the standards stay in use";
    EXPECT_EQ(Results().topLevelItemCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, SavedCalibrationScenario, testing::Values(kRussianWindow, kEnglishWindow),
                         [](const testing::TestParamInfo<WindowLanguage>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
