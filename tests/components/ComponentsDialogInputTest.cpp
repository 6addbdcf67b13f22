// The components dialog as a user types into it: keys and double-clicks that open a cell's editor,
// Enter in the list, molar masses shown as the list shows them, and saves refused for rows that are
// not filled in, answered in real message boxes.
#include "TempFolder.h"
#include "base/FixedEnvironment.h"
#include "components/Cp1251Codec.h"
#include "components/Dlg_Components.h"
#include "grid/CGridCtrl.h"
#include "grid/CGridCtrlEditCell.h"
#include "resources/ResourceLibrary.h"
#include "workbench/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "Id;Компонент;Имя;ММ";
// Two filled rows; the first one's molar mass is what an edited mass must look like.
constexpr const char* kTwoRows = "0;PS;Полистирол;97000.00\r\n1;PMMA;ПММА;120000.00\r\n";

std::string PicturePath(const std::string& name) {
    return std::string(QUORVEL_SCREENSHOT_DIR) + "/components_input_" + name + ".png";
}

// Answers every message box the moment it shows by clicking its OK button, as a user who has read
// it, and keeps its text and caption; the box's picture is saved when a name is given for it.
class BoxReader : public QObject {
public:
    BoxReader() { QApplication::instance()->installEventFilter(this); }
    ~BoxReader() override { QApplication::instance()->removeEventFilter(this); }
    BoxReader(const BoxReader&) = delete;
    BoxReader& operator=(const BoxReader&) = delete;

    std::vector<QString> texts;
    std::vector<QString> captions;
    std::string pictureName;  // "" = no picture of the next box

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box == nullptr || event->type() != QEvent::Show) return false;
        // Answered from the box's own event loop, once it is on the screen.
        QTimer::singleShot(0, box, [this, box] {
            texts.push_back(box->text());
            captions.push_back(box->windowTitle());
            if (!pictureName.empty()) box->grab().save(QString::fromStdString(PicturePath(pictureName)));
            pictureName.clear();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        return false;
    }
};

class ComponentsDialogInput : public testing::Test {
public:  // the cases' moves are lambdas that drive the fixture
    void SetUp() override { environment.documentsFolder = folder.string(); }
    void TearDown() override {
        if (dialog->isVisible()) dialog->reject();  // a question, if any, is answered OK
    }

    fs::path FilePath() const { return folder / kComponentsFileName; }
    std::string FileText() const { return codec.ToUtf8(FileBytes(FilePath())); }
    // Writes the table file and shows the dialog, active, as the workbench's button does.
    void Open(const std::string& rows) {
        WriteFileBytes(FilePath(), codec.FromUtf8(std::string(kHeader) + "\r\n" + rows));
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Clicks "Сохранить". A box that showed took the activation; when it is gone the window system
    // gives it back to the dialog, as the offscreen platform does not by itself.
    void ClickSave() {
        const size_t shown = boxes.texts.size();
        QTest::mouseClick(&dialog->SaveButton(), Qt::LeftButton);
        if (boxes.texts.size() == shown || !dialog->isVisible()) return;
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    CGridCtrl& Grid() { return dialog->Grid(); }
    QString Cell(int row, int column) { return Grid().ItemText(row, column); }
    QRect CellRect(int row, int column) { return Grid().visualRect(Grid().model()->index(row, column)); }
    void Click(int row, int column) {
        ASSERT_TRUE(CellRect(row, column).isValid());
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellRect(row, column).center());
    }
    // Two presses in quick succession, which the window system turns into a double-click.
    void DoubleClick(int row, int column) {
        const QPoint at = Grid().viewport()->mapTo(dialog.get(), CellRect(row, column).center());
        QTest::mouseDClick(dialog->windowHandle(), Qt::LeftButton, {}, at);
    }
    // A key pressed and released on whichever widget holds the focus.
    static void Press(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key);
    }
    // Types text one key at a time, each into whichever widget holds the focus then.
    static void Type(const QString& text) {
        for (const QChar character : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, target, key, QString(character), Qt::NoModifier);
        }
    }
    // The open cell editor; null when none is.
    CGridCtrlEditCell* Editor() {
        auto* editor = Grid().viewport()->findChild<CGridCtrlEditCell*>();
        return editor != nullptr && editor->isVisible() ? editor : nullptr;
    }
    void Picture(const std::string& name) { dialog->grab().save(QString::fromStdString(PicturePath(name))); }

    const Cp1251Codec codec;
    const TempFolder temporary;
    const fs::path& folder = temporary.Path();
    FixedEnvironment environment{std::nullopt, std::nullopt};
    ResourceLibrary library;
    BoxReader boxes;
    QtMessageSink messages{nullptr, library};
    std::unique_ptr<Dlg_Components> dialog = std::make_unique<Dlg_Components>(messages, environment, library);
};

struct StartCase {
    const char* name;
    std::function<void(ComponentsDialogInput&)> start;  // the user's first moves, up to an open editor
    int row;
    int column;
    QString editorText;  // what the editor holds once open
    QString typed;  // typed into the editor afterwards, then Enter
    QString shown;  // the cell afterwards
};

// F2, any printable key and the first double-click on a cell all open its editor; Enter ends the edit,
// and a further Enter in the list neither saves nor closes the dialog.
TEST_F(ComponentsDialogInput, KeysAndTheFirstDoubleClickStartEditing) {
    using T = ComponentsDialogInput;
    const StartCase cases[] = {
        {"F2 on a clicked cell",
         [](T& t) {
             t.Click(0, 2);
             Press(Qt::Key_F2);
         },
         0, 2, QString::fromUtf8("Полистирол"), "Polystyrene", "Polystyrene"},
        {"a typed Russian letter",
         [](T& t) {
             t.Click(1, 1);
             Type(QString::fromUtf8("П"));
         },
         1, 1, QString::fromUtf8("П"), QString::fromUtf8("Э"), QString::fromUtf8("ПЭ")},
        {"a typed digit in the molar mass",
         [](T& t) {
             t.Click(1, 3);
             Type("5");
         },
         1, 3, "5", "00", "500.00"},
        {"a key on the number column edits the key",
         [](T& t) {
             t.Click(0, 0);
             Type("X");
         },
         0, 1, "X", "Y", "XY"},
        {"F2 on the number column edits the key",
         [](T& t) {
             t.Click(1, 0);
             Press(Qt::Key_F2);
         },
         1, 1, "PMMA", "PE", "PE"},
        {"the first double-click on a row", [](T& t) { t.DoubleClick(1, 2); }, 1, 2, QString::fromUtf8("ПММА"), "Q",
         "Q"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.texts.clear();
        Open(kTwoRows);
        const std::string stored = FileText();
        c.start(*this);
        CGridCtrlEditCell* editor = Editor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Row(), c.row);
        EXPECT_EQ(editor->Column(), c.column);
        EXPECT_EQ(editor->text(), c.editorText);
        EXPECT_EQ(QApplication::focusWidget(), editor);
        if (std::string(c.name) == "a typed Russian letter") Picture("typing_starts_editing");
        Type(c.typed);
        Press(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(Cell(c.row, c.column), c.shown);
        Press(Qt::Key_Return);  // now in the list
        Press(Qt::Key_Enter);
        QApplication::processEvents();
        EXPECT_TRUE(dialog->isVisible()) << "Enter in the list must not press Save";
        EXPECT_TRUE(boxes.texts.empty());
        EXPECT_EQ(FileText(), stored);
        dialog->reject();
    }
}

// A molar mass the user edits is painted exactly as one read from the file: two digits after the point.
TEST_F(ComponentsDialogInput, AnEditedMolarMassIsPaintedAsTheOthers) {
    const QString typings[] = {"97000", "97000,0", "97000.000", " 97000 "};
    for (const QString& typed : typings) {
        SCOPED_TRACE(typed.toStdString());
        Open(kTwoRows);
        Click(1, 3);
        Press(Qt::Key_F2);
        Press(Qt::Key_Backspace);
        Type(typed);
        Press(Qt::Key_Return);
        // Neither row marked, nothing under the mouse: both cells are painted alike but for their text.
        Grid().clearSelection();
        Grid().setCurrentIndex(QModelIndex());
        QTest::mouseMove(dialog.get(), dialog->SaveButton().geometry().center());
        QApplication::processEvents();
        const QImage painted = Grid().viewport()->grab().toImage();
        const QRect fromFile = CellRect(0, 3);
        const QRect edited = CellRect(1, 3);
        ASSERT_EQ(edited.size(), fromFile.size());
        EXPECT_TRUE(painted.copy(edited) == painted.copy(fromFile)) << "the edited mass is painted otherwise";
        EXPECT_EQ(dialog->Table().components[1].molarMass, 97000.0);
        if (typed == "97000") Picture("edited_molar_mass");
        dialog->reject();
        QApplication::processEvents();
    }
}

struct RefusalCase {
    const char* name;
    std::function<void(ComponentsDialogInput&)> edit;
    const char* told;
    int row;  // the row named, 0-based
};

// A row without a key of its own or without a positive molar mass is never written: the box names
// its row as the list numbers it, the file stays as it was and the dialog stays open on that row.
TEST_F(ComponentsDialogInput, SavingRefusesAnUnfilledRowNamingIt) {
    using T = ComponentsDialogInput;
    const auto edit = [](int row, int column, const QString& typed) {
        return [=](T& t) {
            t.Click(row, column);
            Press(Qt::Key_F2);
            Press(Qt::Key_Backspace);
            Type(typed);
            Press(Qt::Key_Return);
        };
    };
    const auto add = [](T& t) { QTest::mouseClick(&t.dialog->AddButton(), Qt::LeftButton); };
    const char* noKey = "В строке %1 не задано имя компонента: таблица не сохранена.";
    const char* badMass = "В строке %1 молярная масса не является положительным числом: таблица не сохранена.";
    const RefusalCase cases[] = {
        {"an added row as it is", add, noKey, 2},
        {"an added row with a molar mass only",
         [&](T& t) {
             add(t);
             edit(2, 3, "5000")(t);
         },
         noKey, 2},
        {"a key cleared", edit(1, 1, ""), noKey, 1},
        {"a key of blanks", edit(0, 1, "   "), noKey, 0},
        {"an added row named, its molar mass left at zero",
         [&](T& t) {
             add(t);
             edit(2, 1, "PE")(t);
         },
         badMass, 2},
        {"letters for a molar mass", edit(1, 3, "abc"), badMass, 1},
        {"a number followed by letters", edit(1, 3, "12abc"), badMass, 1},
        {"two commas", edit(0, 3, "1,5,0"), badMass, 0},
        {"zero", edit(1, 3, "0"), badMass, 1},
        {"a negative number", edit(0, 3, "-5"), badMass, 0},
        {"infinity", edit(0, 3, "inf"), badMass, 0},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.texts.clear();
        boxes.captions.clear();
        Open(kTwoRows);
        const std::string stored = FileText();
        c.edit(*this);
        if (std::string(c.name) == "letters for a molar mass") boxes.pictureName = "box_refused_mass_Russian";
        ClickSave();
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], QString::fromUtf8(c.told).arg(c.row + 1));
        EXPECT_EQ(boxes.captions[0], QString::fromUtf8("Компоненты"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(FileText(), stored);
        EXPECT_EQ(Grid().SelectedRows(), std::vector<int>{c.row});
        EXPECT_EQ(Grid().FocusedRow(), c.row);
        if (std::string(c.name) == "letters for a molar mass") {
            EXPECT_EQ(Cell(1, 3), "abc") << "the typed text stays for the user to correct";
            Picture("dialog_refused_mass_Russian");
        }
        boxes.texts.clear();
        dialog->reject();  // the question is answered OK
    }
}

// Once the row is put right the same table is saved, the comma read as the decimal point.
TEST_F(ComponentsDialogInput, ARefusedRowPutRightIsSaved) {
    Open(kTwoRows);
    QTest::mouseClick(&dialog->AddButton(), Qt::LeftButton);
    ClickSave();
    ASSERT_EQ(boxes.texts.size(), 1u);
    // Each refusal leaves the cell to put right current: F2 edits the key, typing replaces the mass.
    Press(Qt::Key_F2);
    Type("PE");
    Press(Qt::Key_Return);
    ClickSave();
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[1], QString::fromUtf8("В строке 3 молярная масса не является положительным числом: "
                                                "таблица не сохранена."));
    Type("28000,5");
    Press(Qt::Key_Return);
    ClickSave();
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(FileText(), std::string(kHeader) + "\r\n" + kTwoRows + "2;PE;-;28000.50\r\n");
}

// With the English translation the placeholder key is English, and it is refused all the same.
TEST_F(ComponentsDialogInput, EnglishPlaceholderIsRefusedInEnglish) {
    ASSERT_TRUE(library.LoadTranslation(QUORVEL_QM_FILE));
    dialog = std::make_unique<Dlg_Components>(messages, environment, library);  // its texts in English
    Open(kTwoRows);
    const std::string stored = FileText();
    QTest::mouseClick(&dialog->AddButton(), Qt::LeftButton);
    EXPECT_EQ(Cell(2, 1), "Enter the component name!");
    boxes.pictureName = "box_refused_key_English";
    ClickSave();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Row 3 has no component name: the table was not saved.");
    EXPECT_EQ(boxes.captions[0], "Components");
    Picture("dialog_refused_key_English");
    Click(1, 3);
    Type("abc");
    Press(Qt::Key_Return);
    Click(2, 1);
    Type("PE");
    Press(Qt::Key_Return);
    ClickSave();
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[1], "In row 2 the molar mass is not a positive number: the table was not saved.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(FileText(), stored);
    library.FreeTranslation();
}

}  // namespace
