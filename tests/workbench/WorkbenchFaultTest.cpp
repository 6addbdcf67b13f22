// The workbench window under faults and hostile data: a host database that is locked, cut short or
// not a database at all, memory that runs out during an operation, a chromatogram file replaced while
// the window is open, and names full of
// markup, control characters or 10,000 characters (assay texts and component names) shown in the
// lists and in the report.
#include "LabDatabaseTest.h"
#include "LinkedHost.h"
#include "RefusedAllocation.h"
#include "TempFolder.h"
#include "components/Cp1251Codec.h"
#include "grid/CGridCtrl.h"
#include "workbench/DlgMain.h"

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Points the host at the test database and writes a component table into the folder that the
// host's string names, encoded from UTF-8 to CP1251. It also writes p.chr with one channel of five
// samples, and adds assay 2 with one peak. Every test starts from this one readable assay.
class WorkbenchFault : public LabDatabaseTest {
protected:
    void SetUp() override {
        LabDatabaseTest::SetUp();
        host.connectionUri = DatabasePath();
        host.environment.AskDatabaseLocation();
        host.strings["plugins\\quorvel\\/PublicDocuments_Quorvel"] = folder.string();
        std::ofstream(folder / "CompsTableQuorvel.csv", std::ios::binary)
            << Cp1251Codec().FromUtf8("№;Компонент;Имя компонента;Молярная масса\r\n1;PS-1;ПС;1000.00\r\n");
        // Later tests expect this file's five samples and value1 of 10.0 whenever it is read.
        ASSERT_TRUE(WriteChromatogram(File("p.chr"), {LabChannel(1, 10.0, 0.5, {0, 1, 2, 1, 0})}));
        database->AddAssay(2, File("p.chr"), "Проба", "GPC");
        database->AddPeak(2, {"P", 11.0, 1, 10.0, 12.0});
    }
    WorkbenchContext Context() const { return {host.link, host.profile, host.environment, texts}; }
    // The host hands back chosenAssays when the window asks which assays to add. Processing events
    // afterwards lets work the window queued finish before the test checks it.
    void Add(DlgMain& dlg, std::vector<int32_t> ids) {
        host.chosenAssays = std::move(ids);
        dlg.AddAssays();
        QApplication::processEvents();
    }
    // The report page the workbench makes of its assays; "" when none was written.
    std::string ReportPage(DlgMain& dlg) {
        // The report is made in the folder named by TMPDIR, so pointing TMPDIR at an empty folder
        // makes the new .html page the only one found there. The stylesheet is copied next to the
        // table file.
        const fs::path reports = folder / "tmp";
        fs::create_directories(reports);
        fs::copy_file(QUORVEL_DOCS_DIR "/gel.xsl", folder / "gel.xsl", fs::copy_options::overwrite_existing);
        const std::string previous = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        ::setenv("TMPDIR", reports.c_str(), 1);
        dlg.MakeReport();
        // A TMPDIR that was unset, or set but empty, is unset again. Any other value is put back,
        // so later tests write their temporary files where they did before.
        if (previous.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", previous.c_str(), 1);
        for (const auto& entry : fs::directory_iterator(reports))
            if (entry.path().extension() == ".html") return FileBytes(entry.path());
        return {};
    }

    LinkedHost host;
    ResourceLibrary texts;
    // Records each text the window shows and gives the queued answers to its questions.
    RecordingMessageSink messages;
};

// A database the workbench cannot read, how to make it so, and SQLite's words for it.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;  // none: a writer holds the lock
    std::string message;
};

std::ostream& operator<<(std::ostream& out, const DamageCase& c) { return out << c.name; }

class DamagedDatabase : public WorkbenchFault, public testing::WithParamInterface<DamageCase> {};

// Another connection that holds the database's write lock until it is closed.
class ExclusiveWriter {
public:
    // Opens a separate connection in exclusive locking mode and begins an exclusive transaction
    // that is never committed. Every other reader is kept out until the destructor closes the
    // connection.
    explicit ExclusiveWriter(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    }
    ~ExclusiveWriter() { sqlite3_close(db_); }

private:
    sqlite3* db_ = nullptr;
};

TEST_P(DamagedDatabase, GivesTheDatabaseMessageAndTheWorkbenchGoesOn) {
    const std::string goodCopy = File("good.db");
    // The fixture's database object is released before its file is copied, damaged or locked.
    database.reset();
    fs::copy_file(DatabasePath(), goodCopy);
    host.strings["plugins\\quorvel\\/Assay 1"] = "2/1";
    host.strings["plugins\\quorvel\\/Assay 2"] = "2/0";
    // Every failure must show the database-error prefix followed by SQLite's own text for the
    // case.
    const std::string expected = "Ошибка базы данных: " + GetParam().message;
    std::unique_ptr<DlgMain> dlg;
    {
        // The writer lives only inside this block, so the lock ends before the good copy is put
        // back.
        std::unique_ptr<ExclusiveWriter> writer;
        if (GetParam().damage)
            GetParam().damage(DatabasePath());
        else
            writer = std::make_unique<ExclusiveWriter>(DatabasePath());
        // A snapshot of the damaged bytes, compared after the window's reads to show the file was
        // not written.
        const std::string damagedBytes = FileBytes(DatabasePath());
        dlg = std::make_unique<DlgMain>(nullptr, Context(), &messages);  // restores both stored entries: one message
        EXPECT_EQ(messages.texts, std::vector<std::string>{expected});
        Add(*dlg, {2});
        EXPECT_TRUE(dlg->State().Assays.empty());
        EXPECT_EQ(dlg->AssaysList().RowCount(), 0);
        // Adding again gives the same message a second time and still adds no assay.
        EXPECT_EQ(messages.texts, (std::vector<std::string>{expected, expected}));
        EXPECT_EQ(FileBytes(DatabasePath()), damagedBytes) << "the module only reads the host's database";
    }
    // The same window loads the assay once the database is whole and free again.
    fs::copy_file(goodCopy, DatabasePath(), fs::copy_options::overwrite_existing);
    Add(*dlg, {2});
    ASSERT_EQ(dlg->State().Assays.size(), 1u);
    EXPECT_EQ(dlg->AssaysList().ItemText(0, 2), QString("Проба"));
    // The successful load adds no message to the two from the damaged reads.
    EXPECT_EQ(messages.texts.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedDatabase,
                         testing::Values(DamageCase{"LockedByAnotherWriter", nullptr, "database is locked"},
                                         DamageCase{"CutShort",
                                                    [](const std::string& path) {
                                                        // Half a database file: SQLite reports it as
                                                        // malformed.
                                                        fs::resize_file(path, fs::file_size(path) / 2);
                                                    },
                                                    "database disk image is malformed"},
                                         DamageCase{"NotADatabase",
                                                    [](const std::string& path) {
                                                        // 8192 bytes of 'x' replace the whole file, so it
                                                        // has no database header.
                                                        std::ofstream(path, std::ios::binary | std::ios::trunc)
                                                            << std::string(8192, 'x');
                                                    },
                                                    "file is not a database"}),
                         [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// An operation of the window during which memory runs out.
struct OutOfMemoryCase {
    const char* name;
    std::function<void(DlgMain&)> operation;
};

std::ostream& operator<<(std::ostream& out, const OutOfMemoryCase& c) { return out << c.name; }

class OutOfMemory : public WorkbenchFault, public testing::WithParamInterface<OutOfMemoryCase> {};

// RefuseNext makes the next allocation fail, and Pending being false proves the operation did
// allocate. The failure must come out as a single internal-error message, not as an exception.
// Deleting all assays afterwards, after answering Yes, shows the window still works.
TEST_P(OutOfMemory, IsShownAsAnInternalErrorAndTheWindowTakesTheNextOperation) {
    DlgMain dlg(nullptr, Context(), &messages);
    Add(dlg, {2});
    ASSERT_EQ(dlg.AssaysList().RowCount(), 1);
    messages.texts.clear();
    RefusedAllocation::RefuseNext();
    EXPECT_NO_THROW(GetParam().operation(dlg));
    ASSERT_FALSE(RefusedAllocation::Pending()) << "the operation asked for no memory";
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Внутренняя ошибка модуля: std::bad_alloc"});

    messages.answers = {MessageSink::Answer::Yes};
    dlg.DeleteAllAssays();
    EXPECT_TRUE(dlg.State().Assays.empty());
    EXPECT_EQ(dlg.AssaysList().RowCount(), 0);
    EXPECT_EQ(messages.texts.size(), 2u) << "the error, then the question before deleting";
}

INSTANTIATE_TEST_SUITE_P(Cases, OutOfMemory,
                         testing::Values(OutOfMemoryCase{"Recalculation", [](DlgMain& dlg) { dlg.Recalculate(); }},
                                         OutOfMemoryCase{"Deletion", [](DlgMain& dlg) { dlg.DeleteSelectedAssays(); }},
                                         OutOfMemoryCase{"TypeChoice",
                                                         [](DlgMain& dlg) {
                                                             // Sends the combo's activated signal for item 1, the
                                                             // way a user's choice would arrive.
                                                             auto& combo = *static_cast<QComboBox*>(
                                                                 dlg.Control(WorkbenchControl::kTypeCombo));
                                                             Q_EMIT combo.activated(1);
                                                         }}),
                         [](const testing::TestParamInfo<OutOfMemoryCase>& info) {
                             return std::string(info.param.name);
                         });

// After the first load, p.chr is replaced with three samples and value1 20. Recalculating,
// unchecking and checking again keep the five samples and 10.0 already held. Only deleting the
// assay and adding it anew reads the replaced file.
TEST_F(WorkbenchFault, ReplacedChromatogramIsReadAfreshOnlyOnTheNextLoad) {
    DlgMain dlg(nullptr, Context(), &messages);
    Add(dlg, {2});
    ASSERT_EQ(dlg.State().Assays.size(), 1u);
    dlg.AssaysList().SetCheck(0, true);
    ASSERT_TRUE(WriteChromatogram(File("p.chr"), {LabChannel(1, 20.0, 1.0, {7, 7, 7})}));
    dlg.Recalculate();
    dlg.AssaysList().SetCheck(0, false);
    dlg.AssaysList().SetCheck(0, true);
    ASSERT_EQ(dlg.State().Assays[0].channels.size(), 1u);
    EXPECT_EQ(dlg.State().Assays[0].channels[0].samples.size(), 5u);
    EXPECT_EQ(dlg.State().Assays[0].channels[0].value1, 10.0);

    messages.answers = {MessageSink::Answer::Yes};
    dlg.DeleteAllAssays();
    Add(dlg, {2});
    ASSERT_EQ(dlg.State().Assays.size(), 1u);
    ASSERT_EQ(dlg.State().Assays[0].channels.size(), 1u);
    EXPECT_EQ(dlg.State().Assays[0].channels[0].samples.size(), 3u);
    EXPECT_EQ(dlg.State().Assays[0].channels[0].value1, 20.0);
}

// Texts of the host database shown in the assays list exactly as stored, without being read as markup.
struct HostileNamesCase {
    const char* name;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const HostileNamesCase& c) { return out << c.name; }

class HostileNames : public WorkbenchFault, public testing::WithParamInterface<HostileNamesCase> {};

TEST_P(HostileNames, AreListedAsPlainTextAndEscapedInTheReport) {
    const std::string& text = GetParam().text;
    // The chromatogram's file name also carries markup characters and quotes, and column 1 must
    // show it unchanged.
    const std::string fileName = "<i>&amp \"q\" 'a'.chr";
    database->AddAssay(5, File(fileName), text, text, false, 1700000000, text);
    DlgMain dlg(nullptr, Context(), &messages);
    Add(dlg, {5});
    ASSERT_EQ(dlg.AssaysList().RowCount(), 1);
    EXPECT_EQ(dlg.AssaysList().ItemText(0, 1).toStdString(), fileName);
    // Columns 2, 3 and 6 must show the hostile text exactly as stored.
    for (const int column : {2, 3, 6})
        EXPECT_EQ(dlg.AssaysList().ItemText(0, column).toStdString(), text) << "column " << column;
    // Rendering the window with these texts in its list must still give a picture.
    const QImage picture = dlg.grab().toImage();
    EXPECT_FALSE(picture.isNull());

    const std::string page = ReportPage(dlg);
    // No raw script tag may reach the page. The escaped form shows < and & escaped while the
    // quotes stay as they are.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert('x')&lt;/script&gt; &amp; \"q\""), std::string::npos);
    EXPECT_TRUE(messages.texts.empty());
}

const std::string kMarkup = "<script>alert('x')</script> & \"q\"";

// The long case is the same markup followed by 10,000 'W' characters.
INSTANTIATE_TEST_SUITE_P(Cases, HostileNames,
                         testing::Values(HostileNamesCase{"Markup", kMarkup},
                                         HostileNamesCase{"TenThousandCharacters", kMarkup + std::string(10000, 'W')}),
                         [](const testing::TestParamInfo<HostileNamesCase>& info) {
                             return std::string(info.param.name);
                         });

// The text holds control characters, an escape sequence and a tab. The list shows it as stored,
// but no report page is written. The one message shown starts with the report-error prefix, which
// rfind from position 0 checks.
TEST_F(WorkbenchFault, ControlCharactersAreListedAndTheReportRefusesThemWithAMessage) {
    const std::string text = "a\x01\x07\x1b[31m\tb";
    database->AddAssay(5, File("c.chr"), text, text);
    DlgMain dlg(nullptr, Context(), &messages);
    Add(dlg, {5});
    ASSERT_EQ(dlg.AssaysList().RowCount(), 1);
    EXPECT_EQ(dlg.AssaysList().ItemText(0, 2).toStdString(), text);
    EXPECT_EQ(ReportPage(dlg), "");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].rfind("Ошибка построения отчёта: ", 0), 0u) << messages.texts[0];
}

// Component keys and names that are markup, in the table file, the chromatogram's peak table, the
// points list and the report.
TEST_F(WorkbenchFault, HostileComponentNamesAreListedAsPlainTextAndEscapedInTheReport) {
    const std::string keys[] = {"<k1>&\"'", "<k2>&amp"};
    // Each component name is the markup with "1" or "2" appended, and each key holds markup too.
    std::ofstream(folder / "CompsTableQuorvel.csv", std::ios::binary | std::ios::trunc)
        << "Id;Key;Name;Mass\r\n1;" << keys[0] << ";" << kMarkup << "1;1000.00\r\n2;" << keys[1] << ";" << kMarkup
        << "2;100.00\r\n";
    std::vector<Channel> standards = {LabChannel(1, 8.0, 0.5, std::vector<float>(20, 0.0f))};
    // The standards channel carries two peak table items, at times 10 and 12, keyed by those
    // markup keys.
    standards[0].table = {LabItem(keys[0], 10.0), LabItem(keys[1], 12.0)};
    ASSERT_TRUE(WriteChromatogram(File("s.chr"), standards));
    database->AddAssay(1, File("s.chr"), "Стандарты", "GPC", true);
    DlgMain dlg(nullptr, Context(), &messages);
    // Each combo gets index 0 and its activated signal, as a user choosing the first item would
    // produce.
    for (const auto& [combo, index] :
         {std::pair{WorkbenchControl::kTypeCombo, 0}, std::pair{WorkbenchControl::kDependenceCombo, 0}}) {
        auto& box = *static_cast<QComboBox*>(dlg.Control(combo));
        box.setCurrentIndex(index);
        Q_EMIT box.activated(index);
    }
    Add(dlg, {1});
    dlg.AssaysList().SetCheck(0, true);
    ASSERT_EQ(dlg.PointsList().RowCount(), 2);
    // Each point row shows text, then " / ", then the component name, and the part after the
    // separator must be the exact name from the table file.
    for (int row = 0; row < 2; ++row) {
        const std::string shown = dlg.PointsList().ItemText(row, 0).toStdString();
        const std::string name = kMarkup + std::to_string(row + 1);
        EXPECT_EQ(shown.substr(shown.find(" / ") + 3), name) << shown;
    }
    const std::string page = ReportPage(dlg);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // Both names must appear escaped in the report, each with its own trailing number.
    for (const char* number : {"1", "2"})
        EXPECT_NE(page.find("&lt;script&gt;alert('x')&lt;/script&gt; &amp; \"q\"" + std::string(number)),
                  std::string::npos)
            << number;
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
}

}  // namespace
