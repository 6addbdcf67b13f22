// The components dialog driven as a user would: clicks, typed cells, the confirmation box; the table
// file lives in a private documents folder that a fake host names.
#include "TempFolder.h"
#include "base/FixedEnvironment.h"
#include "base/MessageSink.h"
#include "components/Component.h"
#include "components/Cp1251Codec.h"
#include "components/Dlg_Components.h"
#include "components/MolarMassText.h"
#include "grid/CGridCtrl.h"
#include "grid/CGridCtrlEditCell.h"
#include "resources/ResourceLibrary.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Header line of the table file, four semicolon-separated fields for the grid's four columns.
// Every file the tests write or expect starts with it, followed by "\r\n".
constexpr const char* kHeader = "Id;Компонент;Имя;ММ";

// Per-test picture path under the screenshot folder the build defines. For example, the name
// "English" gives ".../dlg_components_English.png".
std::string ScreenshotPath(const std::string& name) {
    return std::string(QUORVEL_SCREENSHOT_DIR) + "/dlg_components_" + name + ".png";
}

// Each test gets its own temporary folder, a fake host, a recording message sink and the dialog
// under test. Members are built in declaration order. The dialog comes last because it holds the
// sink, the environment and the library it is given.
class ComponentsDialog : public testing::Test {
protected:
    // SetUp runs after the dialog is constructed. The tests write the table file after that too
    // and still see it after Open, so the dialog reads the documents folder when it is shown.
    void SetUp() override { environment.documentsFolder = folder.string(); }
    // A test may end with the dialog still open. An Ok is queued first so any confirmation
    // question that reject raises is answered and the dialog closes.
    void TearDown() override {
        if (dialog.isVisible()) {
            messages.answers.push_back(MessageSink::Answer::Ok);
            dialog.reject();
        }
    }

    // Name of the running test, used as the screenshot name. In the looping tests every pass saves
    // under the same name, so the last picture is the one kept.
    static std::string TestName() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }
    fs::path FilePath() const { return folder / kComponentsFileName; }
    // Test text is UTF-8 in the source, while the file on disk goes through Cp1251Codec. Writing
    // converts before storing and reading converts back, so comparisons can use plain UTF-8
    // literals.
    void WriteFile(const std::string& utf8Lines) { WriteFileBytes(FilePath(), codec.FromUtf8(utf8Lines)); }
    std::string ReadFile() const { return codec.ToUtf8(FileBytes(FilePath())); }
    void Open() {
        // The same dialog object is shown again after a save or cancel, and each Open reloads the
        // table from the file.
        dialog.show();
        // An ASSERT inside a void helper returns only from the helper, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    // Saves the window's picture into the build folder for a look by eye.
    void Screenshot() { dialog.grab().save(QString::fromStdString(ScreenshotPath(TestName()))); }
    // Opens the editor over a cell, types text and presses Enter.
    void TypeIntoCell(int row, int column, const QString& text) {
        // EditCell returns nullptr when the cell cannot be edited; column 0 is one such cell.
        CGridCtrlEditCell* editor = dialog.Grid().EditCell(row, column);
        ASSERT_NE(editor, nullptr);
        // Selecting all and erasing makes the typed text replace the old value. An empty text
        // leaves the editor blank, which is the "empty" case.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        // Return commits the edit. processEvents lets the commit reach the table before the test
        // reads it.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        // Enter must stay inside the editor; if it went to the dialog, a save would run and the
        // dialog would close mid-test.
        EXPECT_TRUE(dialog.isVisible()) << "Enter in a cell editor must not save and close";
    }
    // Text as the grid shows it, for example "1.50". This differs from the values in Table(),
    // where the molar mass is a double.
    QString Cell(int row, int column) const { return dialog.Grid().ItemText(row, column); }

    const Cp1251Codec codec;
    const TempFolder temporary;
    // Reference into temporary's path; it is valid because temporary is declared just above and
    // lives as long as the fixture.
    const fs::path& folder = temporary.Path();
    // Both fields start empty; SetUp fills documentsFolder, and one test resets it again.
    FixedEnvironment environment{std::nullopt, std::nullopt};
    ResourceLibrary library;
    RecordingMessageSink messages;
    Dlg_Components dialog{messages, environment, library};
};

// With only a header there are no rows. Add then makes a placeholder row: row number 1, a prompt
// in the key column, "-" as name and "0.00" as mass. Its id is 0 and nextId moves to 1.
TEST_F(ComponentsDialog, AddingOnAnEmptyTableGivesThePlaceholderRow) {
    WriteFile(std::string(kHeader) + "\r\n");
    Open();
    QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
    Screenshot();
    ASSERT_EQ(dialog.Grid().RowCount(), 1);
    // Column 0 shows the row's position, not the stored id: here id 0 is shown as "1".
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(0, 1), QString::fromUtf8("Задайте имя компонента!"));
    EXPECT_EQ(Cell(0, 2), "-");
    EXPECT_EQ(Cell(0, 3), "0.00");
    ASSERT_EQ(dialog.Table().components.size(), 1u);
    EXPECT_EQ(dialog.Table().components[0].id, 0);
    EXPECT_EQ(dialog.Grid().RowData(0)->key, 0);
    EXPECT_EQ(dialog.Table().nextId, 1);
}

// "1,5" is read as 1.5, shown as "1.50", and saved with a point. Reopening shows the same text.
TEST_F(ComponentsDialog, MolarMassTypedWithACommaIsShownWithTwoDigitsAfterReopening) {
    WriteFile(std::string(kHeader) + "\r\n3;PS;Полистирол;100.00\r\n");
    Open();
    TypeIntoCell(0, 3, "1,5");
    // Exact comparison works because 1.5 is exactly representable as a double.
    EXPECT_EQ(dialog.Table().components[0].molarMass, 1.5);
    EXPECT_EQ(Cell(0, 3), "1.50");
    QTest::mouseClick(&dialog.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Save closes the dialog with Accepted.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadFile(), std::string(kHeader) + "\r\n3;PS;Полистирол;1.50\r\n");
    Open();
    Screenshot();
    EXPECT_EQ(Cell(0, 3), "1.50");
}

// Both "---" and an empty cell become kNoMolarMass; the loop runs each on a freshly written file.
TEST_F(ComponentsDialog, DashesOrAnEmptyCellGiveTheNoValueMark) {
    struct Row {
        const char* name;
        QString typed;
    };
    const Row rows[] = {{"dashes", "---"}, {"empty", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFile(std::string(kHeader) + "\r\n0;PS;Полистирол;100.00\r\n");
        Open();
        TypeIntoCell(0, 3, row.typed);
        EXPECT_EQ(dialog.Table().components[0].molarMass, kNoMolarMass);
        // Adding redraws every row from the table, so column 3 then shows the formatted no-value
        // mark rather than whatever was typed.
        QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);  // rebuilds the list
        EXPECT_EQ(Cell(0, 3), "---");
        Screenshot();
        dialog.Grid().SetRowSelected(1, true);  // the added row goes again: it has no key of its own
        QTest::mouseClick(&dialog.DeleteButton(), Qt::LeftButton);
        EXPECT_EQ(Cell(0, 3), "---");
        QTest::mouseClick(&dialog.SaveButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible()) << "no molar mass is no reason to refuse a save";
        // The no-value mark is written as an empty last field.
        EXPECT_EQ(ReadFile(), std::string(kHeader) + "\r\n0;PS;Полистирол;\r\n");
    }
}

// Column 0 opens no editor, neither through EditCell nor through a user's double-click, while
// columns 1 to 3 each do.
TEST_F(ComponentsDialog, ColumnZeroIsNeverEditable) {
    WriteFile(std::string(kHeader) + "\r\n0;PS;Полистирол;100.00\r\n");
    Open();
    EXPECT_EQ(dialog.Grid().EditCell(0, 0), nullptr);
    const QRect cell = dialog.Grid().visualRect(dialog.Grid().model()->index(0, 0));
    // A double-click at the cell's centre on the viewport is how a user would open an editor.
    QTest::mouseDClick(dialog.Grid().viewport(), Qt::LeftButton, {}, cell.center());
    // findChild searches all descendants of the viewport for any editor.
    EXPECT_EQ(dialog.Grid().viewport()->findChild<CGridCtrlEditCell*>(), nullptr);
    for (int column = 1; column <= 3; ++column) {
        SCOPED_TRACE(column);
        CGridCtrlEditCell* editor = dialog.Grid().EditCell(0, column);
        ASSERT_NE(editor, nullptr);
        // Escape dismisses each editor without committing, so the next column opens on an
        // unchanged row.
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
    }
    Screenshot();
}

// Rows B and D are selected together and removed by one click. A, C and E remain and are
// renumbered 1 to 3, whatever their stored ids 10, 12 and 14.
TEST_F(ComponentsDialog, DeletingRowsTwoAndFourRenumbersTheRest) {
    // Five rows with ids 10 to 14; selection is by grid row index, so indexes 1 and 3 are B and D.
    WriteFile(std::string(kHeader) + "\r\n10;A;a;1.00\r\n11;B;b;2.00\r\n12;C;c;3.00\r\n13;D;d;4.00\r\n14;E;e;5.00\r\n");
    Open();
    dialog.Grid().SetRowSelected(1, true);
    dialog.Grid().SetRowSelected(3, true);
    QTest::mouseClick(&dialog.DeleteButton(), Qt::LeftButton);
    Screenshot();
    ASSERT_EQ(dialog.Grid().RowCount(), 3);
    const char* keys[] = {"A", "C", "E"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(row, 0), QString::number(row + 1));
        EXPECT_EQ(Cell(row, 1), keys[row]);
    }
}

// Changing the key makes the table unsaved. Cancel asks the question, and a Cancel answer keeps
// the dialog open. Escape then asks again, an Ok answer closes the dialog as Rejected, and the
// file stays as written.
TEST_F(ComponentsDialog, CancelAsksAndLeavesTheFileUntouched) {
    const std::string content = std::string(kHeader) + "\r\n0;PS;Полистирол;100.00\r\n";
    WriteFile(content);
    Open();
    TypeIntoCell(0, 1, "PMMA");
    Screenshot();
    messages.answers = {MessageSink::Answer::Cancel};
    QTest::mouseClick(&dialog.CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Выйти без сохранения изменений?");
    EXPECT_EQ(messages.captions[0], "Подтверждение выхода");
    messages.answers = {MessageSink::Answer::Ok};
    // Escape takes the same confirmation path as the Cancel button; the edit is still unsaved, so
    // a second question is counted.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(ReadFile(), content);
}

// One thing done before closing, and whether closing afterwards must ask.
struct LeavingCase {
    const char* name;
    std::function<void()> edit;
    bool asks;
};

// One way of closing the dialog.
struct ClosingWay {
    const char* name;
    std::function<void()> close;
};

// Only unsaved changes are worth a question when the dialog is closed, whichever way the user closes
// it. An edit undone back to the stored value leaves nothing to lose, so it asks nothing either.
TEST_F(ComponentsDialog, LeavingAsksOnlyAboutUnsavedChanges) {
    // Selects one row by grid index and clicks Delete.
    const auto selectAndDelete = [this](int row) {
        dialog.Grid().SetRowSelected(row, true);
        QTest::mouseClick(&dialog.DeleteButton(), Qt::LeftButton);
    };
    const LeavingCase cases[] = {
        {"nothing done", [] {}, false},
        {"a cell typed again as it was", [this] { TypeIntoCell(0, 1, "PS"); }, false},
        {"a cell changed", [this] { TypeIntoCell(0, 2, "Polystyrene"); }, true},
        {"a cell changed and typed back",
         [this] {
             TypeIntoCell(0, 1, "PMMA");
             TypeIntoCell(0, 1, "PS");
         },
         false},
        {"the molar mass typed as the same number", [this] { TypeIntoCell(0, 3, "100"); }, false},
        {"the molar mass changed", [this] { TypeIntoCell(0, 3, "100,5"); }, true},
        {"a row added", [this] { QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton); }, true},
        {"a row added and deleted again",
         [&] {
             // The added row lands at index 1, after the stored row, so index 1 is the one
             // deleted.
             QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
             selectAndDelete(1);
         },
         false},
        {"a row deleted", [&] { selectAndDelete(0); }, true},
        {"a save that failed",
         [this] {
             // A failed save leaves the edit unsaved, so closing afterwards still asks.
             TypeIntoCell(0, 2, "a;b");  // the table refuses a separator inside a field
             QTest::mouseClick(&dialog.SaveButton(), Qt::LeftButton);
         },
         true},
        {"a change saved, the dialog shown again",
         [this] {
             // A successful save closes the dialog, and Open shows it again from the saved file.
             // That counts as nothing unsaved.
             TypeIntoCell(0, 2, "Polystyrene");
             QTest::mouseClick(&dialog.SaveButton(), Qt::LeftButton);
             Open();
         },
         false},
    };
    const ClosingWay ways[] = {
        {"Escape", [this] { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"Cancel button", [this] { QTest::mouseClick(&dialog.CancelButton(), Qt::LeftButton); }},
        {"close box", [this] { dialog.close(); }},
    };
    // Every way is crossed with every case: 3 ways × 11 cases gives 33 runs.
    for (const ClosingWay& way : ways) {
        for (const LeavingCase& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            // Rewriting the file each run matters because the last case saves "Polystyrene", which
            // would otherwise leak into the next run.
            WriteFile(std::string(kHeader) + "\r\n0;PS;Полистирол;100.00\r\n");
            Open();
            c.edit();
            // Clearing the sink drops messages from the edit step, such as the failed-save error.
            // Only the closing question is then counted, and it gets a single Ok.
            messages = {};
            messages.answers = {MessageSink::Answer::Ok};
            way.close();
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(messages.texts, c.asks ? std::vector<std::string>{"Выйти без сохранения изменений?"}
                                             : std::vector<std::string>{});
        }
    }
}

// A name with a separator cannot be saved. The dialog stays open with an error, the edit stays in
// both the table and the grid, and the file keeps its old content.
TEST_F(ComponentsDialog, FailingSaveKeepsTheDialogOpenWithTheEdits) {
    WriteFile(std::string(kHeader) + "\r\n0;PS;Полистирол;100.00\r\n");
    Open();
    TypeIntoCell(0, 2, "a;b");  // a separator inside a field: the table refuses to write it
    QTest::mouseClick(&dialog.SaveButton(), Qt::LeftButton);
    Screenshot();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.texts.size(), 1u);
    // The error is only checked to quote the separator; the rest of its wording is free.
    EXPECT_NE(messages.texts[0].find("\";\""), std::string::npos);
    EXPECT_EQ(messages.captions[0], "Компоненты");
    EXPECT_EQ(dialog.Table().components[0].componentName, "a;b");
    EXPECT_EQ(Cell(0, 2), "a;b");
    EXPECT_EQ(ReadFile(), std::string(kHeader) + "\r\n0;PS;Полистирол;100.00\r\n");
}

// A table file that cannot be read is told on opening, and the empty grid is never saved over it.
TEST_F(ComponentsDialog, UnreadableFileIsToldOnOpeningAndNotSavedOver) {
    // A folder at the file's path makes reading fail.
    fs::create_directory(FilePath());
    Open();
    const std::string told = "Не удалось прочитать таблицу компонентов " + FilePath().string();
    ASSERT_EQ(messages.texts.size(), 1u);
    // rfind at position 0 checks that the message starts with the prefix; any detail after the
    // path is allowed.
    EXPECT_EQ(messages.texts[0].rfind(told, 0), 0u) << messages.texts[0];
    EXPECT_EQ(messages.captions[0], "Компоненты");
    EXPECT_EQ(dialog.Grid().RowCount(), 0);
    // Add followed by Save reports the same read failure again, and the folder is left in place,
    // so the empty grid never replaces the unreadable file.
    QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
    QTest::mouseClick(&dialog.SaveButton(), Qt::LeftButton);
    Screenshot();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[1].rfind(told, 0), 0u) << messages.texts[1];
    EXPECT_TRUE(fs::is_directory(FilePath()));
}

TEST_F(ComponentsDialog, WithoutADocumentsFolderTheGridIsEmptyAndSavingWritesNothing) {
    WriteFile(std::string(kHeader) + "\r\n0;PS;Полистирол;100.00\r\n");
    // This must come before Open because the folder is looked up when the dialog is shown.
    environment.documentsFolder.reset();
    Open();
    EXPECT_EQ(dialog.Grid().RowCount(), 0);
    QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
    QTest::mouseClick(&dialog.SaveButton(), Qt::LeftButton);
    Screenshot();
    EXPECT_TRUE(dialog.isVisible());
    // The one message is the refused save; no file is written anywhere.
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(ReadFile(), std::string(kHeader) + "\r\n0;PS;Полистирол;100.00\r\n");
}

// A second dialog is built after the translation is loaded, because the fixture's dialog was
// constructed before it.
TEST_F(ComponentsDialog, ShowsEnglishTextsWithTheTranslationLoaded) {
    ASSERT_TRUE(library.LoadTranslation(QUORVEL_QM_FILE));
    RecordingMessageSink englishMessages;
    Dlg_Components english(englishMessages, environment, library);
    english.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&english));
    english.grab().save(QString::fromStdString(ScreenshotPath("English")));
    EXPECT_EQ(english.windowTitle(), "Components");
    EXPECT_EQ(english.SaveButton().text(), "Save");
    EXPECT_EQ(english.CancelButton().text(), "Cancel");
    EXPECT_EQ(english.AddButton().text(), "Add component");
    EXPECT_EQ(english.DeleteButton().text(), "Delete component(s)");
    EXPECT_EQ(english.Grid().headerItem()->text(3), "Molar mass");
    // The box itself speaks English through the sink, which translates messages by their names.
    QTest::mouseClick(&english.AddButton(), Qt::LeftButton);
    QTest::mouseClick(&english.CancelButton(), Qt::LeftButton);
    // The sink records message ids, so the check does not depend on the translated wording.
    ASSERT_EQ(englishMessages.shown.size(), 1u);
    EXPECT_EQ(englishMessages.shown[0].id, MessageId::LeaveWithoutSavingQuestion);
    // Unloaded so later tests see the untranslated texts. An ASSERT failing above would skip this
    // line.
    library.FreeTranslation();
}

// The lenient parse reads a leading number and drops the rest, so "12abc" gives 12. No number,
// inf, nan or overflow give 0.0. Dashes or empty text give kNoMolarMass.
TEST(MolarMassText, ParsesTheTypedText) {
    struct Row {
        const char* name;
        const char* text;
        double expected;
    };
    const Row rows[] = {
        {"comma", "1,5", 1.5},       {"point", "2.25", 2.25},     {"dashes", "---", kNoMolarMass},
        {"empty", "", kNoMolarMass}, {"trailing", "12abc", 12.0}, {"no number", "abc", 0.0},
        {"infinite", "inf", 0.0},    {"nan", "nan", 0.0},         {"overflow", "1e999", 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ParseMolarMass(row.text), row.expected);
    }
    // FormatMolarMass shows the no-value mark as "---" and otherwise prints the given number of
    // digits after the point.
    EXPECT_EQ(FormatMolarMass(kNoMolarMass, 2), "---");
    EXPECT_EQ(FormatMolarMass(1.5, 2), "1.50");
}

// The typed text read whole, as a save needs it: only one number, or the no-value mark, is a molar mass.
TEST(MolarMassText, ReadsOnlyAWholeNumber) {
    struct Row {
        const char* name;
        const char* text;
        // nullopt unless the whole text, blanks around aside, is one finite number or the no-value
        // mark.
        std::optional<double> read;
        bool savable;
    };
    const Row rows[] = {
        {"comma", "1,5", 1.5, true},
        {"point", "97000.00", 97000.0, true},
        {"blanks around", " 250 ", 250.0, true},
        {"exponent", "9.7e4", 97000.0, true},
        {"dashes", "---", kNoMolarMass, true},
        {"blanks only", "  ", kNoMolarMass, true},
        {"zero", "0", 0.0, false},
        {"negative", "-5", -5.0, false},
        {"letters", "abc", std::nullopt, false},
        {"trailing letters", "12abc", std::nullopt, false},
        {"two commas", "1,5,0", std::nullopt, false},
        {"blank inside", "97 000", std::nullopt, false},
        {"infinite", "inf", std::nullopt, false},
        {"nan", "nan", std::nullopt, false},
        {"overflow", "1e999", std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<double> read = ReadMolarMass(row.text);
        EXPECT_EQ(read, row.read);
        // A value is savable only when read: the no-value mark and positive numbers pass, while
        // zero and -5 are read but not savable.
        EXPECT_EQ(read && IsSavableMolarMass(*read), row.savable);
    }
}

}  // namespace
