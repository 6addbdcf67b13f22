// The whole report from the buttons: temporary files and their removal, the documents folder from the
// host profile, opening, saving where the user chose, a document that cannot be built, and which
// outcomes the user is told of.
#include "LinkedHost.h"
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ReportBuild : public testing::Test {
protected:
    void SetUp() override {
        // One used assay and one marked points row are enough for every finished page to show the
        // assay's file name, which the tests below look for.
        report.assays = {ListedAssay(1, "/data/ps1000.chr", "ГПХ ТГФ", 1700000000)};
        report.rows = {PointsListRow{{"1 / ПС 1000", "10.00", "1000.00", "", ""}, true}};
    }

    // The builder reads the documents folder through the host's profile, so storing it in
    // host.strings under that parameter name is how a test chooses it. Tests that never call this
    // leave the folder unset.
    void SetDocumentsFolder(const std::string& folder) {
        host.strings[host.profile.ParameterName("", "PublicDocuments_Quorvel")] = folder;
    }
    // The entries of the temporary folder ending with suffix, as full paths.
    std::vector<std::string> Made(const std::string& suffix) const {
        std::vector<std::string> found;
        // The size test is strict, so an entry named exactly as the suffix is not taken. The path
        // is built with the TempFolder's / operator, so callers can compare it with the paths the
        // platform recorded.
        for (const std::string& name : ZelEntries(temporary.Path()))
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.push_back(temporary / name);
        return found;
    }

    // Members are built in declaration order and destroyed in reverse. TMPDIR is set before the
    // report exists, and the report, destroyed first, takes its temporary files away before the
    // temporary folder itself goes.
    LinkedHost host;
    TempFolder temporary;
    // Points the builder's temporary files into the test's own folder, so Made and ZelEntries see
    // exactly what a build left there.
    ScopedEnvironment tmpdir{"TMPDIR", temporary.Path().string()};
    // Takes the host's environment, so it must follow host. It comes after tmpdir, so it is
    // constructed with TMPDIR already redirected.
    PreparedReport report{host.environment};
};

// Two builds must not reuse names. Each gives its own page and its own .cat picture folder, and
// each of those four entries keeps a .tmp placeholder, hence the count of 4.
TEST_F(ReportBuild, TwoReportsGiveTwoPagesAndTwoPictureFolders) {
    SetDocumentsFolder(QUORVEL_DOCS_DIR);
    const Status first = report.builder.Build();
    const Status second = report.builder.Build();
    EXPECT_TRUE(first) << first.Description();
    EXPECT_TRUE(second) << second.Description();
    const auto pages = Made(".html");
    const auto folders = Made(".cat");
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(Made(".tmp").size(), 4u) << "every placeholder stays while the builder lives";
    std::vector<std::string> opened = report.platform.opened;
    // Both sides are sorted, because the order the pages were opened in need not match the order
    // the folder listing gives.
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, pages);
    std::vector<std::string> pictures = report.platform.pictures;
    std::sort(pictures.begin(), pictures.end());
    // Each build draws its chart into TempGraph.png inside its own picture folder, never beside
    // the page.
    EXPECT_EQ(pictures, (std::vector<std::string>{folders[0] + "/TempGraph.png", folders[1] + "/TempGraph.png"}));
    for (const std::string& page : pages) {
        EXPECT_NE(FileBytes(page).find("/data/ps1000.chr"), std::string::npos) << page;
    }
    for (const std::string& folder : folders) EXPECT_TRUE(fs::exists(folder + "/TempGraph.png")) << folder;
    // A successful build is not reported to the user.
    EXPECT_FALSE(IsToldToUser(first));
}

// Not a fixture test, because the report must be destroyed in an inner scope while the temporary
// and saved folders outlive it.
TEST(ReportBuildLifetime, TemporaryFilesGoWithTheBuilder) {
    LinkedHost host;
    host.strings[host.profile.ParameterName("", "PublicDocuments_Quorvel")] = QUORVEL_DOCS_DIR;
    TempFolder temporary;
    ScopedEnvironment tmpdir{"TMPDIR", temporary.Path().string()};
    TempFolder saved;
    {
        PreparedReport report{host.environment};
        report.assays = {ListedAssay(1, "/data/ps1000.chr", "ГПХ ТГФ", 1700000000)};
        // Five builds and one SaveAs, each leaving a page and a picture folder with a placeholder
        // for each: 6 × 4 = 24 entries, and the builder's own list holds the same 24.
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(report.builder.Build());
        ASSERT_TRUE(report.builder.SaveAs(saved / "kept.html"));
        EXPECT_EQ(ZelEntries(temporary.Path()).size(), 24u) << "a page and a picture folder, each with its placeholder";
        EXPECT_EQ(report.builder.Temporaries().Paths().size(), 24u);
        // The user cleaned the folder up meanwhile, or a picture folder holds a link to what is not ours.
        fs::remove(report.platform.opened[0]);
        // The link sits inside one of the builder's temporary entries and points at the folder
        // holding the saved page. Cleanup must remove the link, not what it points to.
        fs::create_symlink(saved.Path(), fs::path(report.builder.Temporaries().Paths()[1]) / "link");
    }
    // Once the report is destroyed, nothing of the builder's is left in the temporary folder.
    EXPECT_TRUE(ZelEntries(temporary.Path()).empty());
    EXPECT_TRUE(fs::exists(saved / "kept.html")) << "the saved page is the user's, and the link was not followed";
}

// The platform is told to fail on Open. The page is still written whole, and the status names its
// path so the user can find it. Unlike a plain failure, this outcome is told to the user.
TEST_F(ReportBuild, ABrowserThatCannotStartIsToldWithThePagesPath) {
    SetDocumentsFolder(QUORVEL_DOCS_DIR);
    report.platform.opens = false;
    const Status status = report.builder.Build();
    const auto pages = Made(".html");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(FileBytes(pages[0]).find("/data/ps1000.chr"), std::string::npos) << "the page is whole";
    EXPECT_EQ(status.message.id, MessageId::BrowserNotStarted);
    // The description is the fixed message followed directly by the full path of the page that was
    // written.
    EXPECT_EQ(status.Description(), "Не удалось открыть отчёт в браузере. Отчёт записан в файл " + pages[0]);
    EXPECT_TRUE(IsToldToUser(status));
}

// The target already holds a file, which SaveAs replaces. The chart goes into the page as a data
// URI, so only the page appears in the chosen folder, and saving opens nothing.
TEST_F(ReportBuild, SavedWhereTheUserChoseWithThePicturesInside) {
    SetDocumentsFolder(QUORVEL_DOCS_DIR);
    TempFolder out;
    const std::string path = out / "отчёт 1.html";
    WriteFileBytes(path, "an earlier report");
    const Status saved = report.builder.SaveAs(path);
    ASSERT_TRUE(saved) << saved.Description();
    const std::string page = FileBytes(path);
    EXPECT_NE(page.find("/data/ps1000.chr"), std::string::npos);
    EXPECT_NE(page.find("src=\"data:image/png;base64,cGljdHVyZQ==\""), std::string::npos) << "the picture inside";
    EXPECT_EQ(page.find("file://"), std::string::npos) << "the page needs no picture file";
    std::vector<std::string> besides;
    for (const auto& entry : fs::directory_iterator(out.Path())) besides.push_back(entry.path().filename().string());
    // Listing the whole folder also proves that no picture file or placeholder was left beside the
    // saved page.
    EXPECT_EQ(besides, std::vector<std::string>{"отчёт 1.html"}) << "nothing beside it";
    EXPECT_TRUE(report.platform.opened.empty());
}

// One way SaveAs can fail. told is the message id the status must carry.
struct SaveFailure {
    const char* name;
    std::function<std::string(const TempFolder& out)> target;  // prepares the place and names the path
    bool stylesheet;  // whether the documents folder holds gel.xsl
    MessageId told;
};

// Prints only the case name, so gtest's failure output shows which case failed.
std::ostream& operator<<(std::ostream& out, const SaveFailure& c) { return out << c.name; }

// Reuses the ReportBuild fixture, so each case has the host, the redirected temporary folder and
// the prepared report with its one assay.
class ReportSaveFails : public ReportBuild, public testing::WithParamInterface<SaveFailure> {};

// Each failure is told, and a file the user had at that path keeps its content.
TEST_P(ReportSaveFails, IsToldAndKeepsWhatWasThere) {
    TempFolder out;
    const std::string path = GetParam().target(out);
    // When the stylesheet is not wanted, the documents folder is set to a path inside out that
    // does not exist, so gel.xsl cannot be read there.
    SetDocumentsFolder(GetParam().stylesheet ? std::string(QUORVEL_DOCS_DIR) : out / "no documents");
    // Checked before SaveAs. Only a regular file counts as something the user had there; a missing
    // path or a folder does not, so only the StylesheetMissing case compares contents.
    const bool earlier = fs::is_regular_file(path);
    const Status status = report.builder.SaveAs(path);
    EXPECT_EQ(status.message.id, GetParam().told) << status.Description();
    if (GetParam().told == MessageId::FileNotWritten) {
        // rfind at position 0 is a prefix test. The message starts with the exact path, and
        // whatever the system gives as the reason follows the colon.
        EXPECT_EQ(status.Description().rfind("Не удалось записать файл " + path + ": ", 0), 0u) << status.Description();
    }
    if (earlier) {
        EXPECT_EQ(FileBytes(path), "an earlier report");
    }
    // A failed save never opens anything.
    EXPECT_TRUE(report.platform.opened.empty());
}

// The last argument names each case after its name field, so a failure reads as, for example,
// Cases/ReportSaveFails.IsToldAndKeepsWhatWasThere/PathIsAFolder.
INSTANTIATE_TEST_SUITE_P(Cases, ReportSaveFails,
                         testing::Values(SaveFailure{"FolderMissing",
                                                     [](const TempFolder& out) { return out / "missing/report.html"; },
                                                     true, MessageId::FileNotWritten},
                                         SaveFailure{"PathIsAFolder",
                                                     [](const TempFolder& out) {
                                                         // A folder at the target path cannot be replaced by
                                                         // a file, so the write fails with FileNotWritten.
                                                         fs::create_directory(out / "report.html");
                                                         return out / "report.html";
                                                     },
                                                     true, MessageId::FileNotWritten},
                                         SaveFailure{"StylesheetMissing",
                                                     [](const TempFolder& out) {
                                                         // The earlier report is written first, so the test
                                                         // can check that it survives a failed transformation
                                                         // untouched.
                                                         WriteFileBytes(out / "report.html", "an earlier report");
                                                         return out / "report.html";
                                                     },
                                                     false, MessageId::TransformFailed}),
                         [](const testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.name); });

// No documents folder is set. The profile lookup is the last host call, the page's placeholder
// exists but stays empty, and the chart folder was already made. Nothing opens, and the status is
// not shown to the user.
TEST_F(ReportBuild, MissingDocumentsFolderStopsBeforeTheTransformation) {
    const Status status = report.builder.Build();
    EXPECT_EQ(host.calls.back(), "Call Profile/GetString");
    const auto pages = Made(".html");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(FileBytes(pages[0]), "");
    EXPECT_EQ(Made(".cat").size(), 1u) << "the picture is made before";
    EXPECT_TRUE(report.platform.opened.empty());
    EXPECT_EQ(status.Description(), "Не задана папка документов: отчёт не построен.");
    EXPECT_FALSE(IsToldToUser(status));
}

// The stored text "404" is handled exactly as an unset folder: an empty page, nothing opened and
// ReportFolderMissing.
TEST_F(ReportBuild, DocumentsFolderStoredAs404IsMissingToo) {
    SetDocumentsFolder("404");
    const Status status = report.builder.Build();
    ASSERT_EQ(Made(".html").size(), 1u);
    EXPECT_EQ(FileBytes(Made(".html")[0]), "");
    EXPECT_TRUE(report.platform.opened.empty());
    EXPECT_EQ(status.message.id, MessageId::ReportFolderMissing);
}

// The folder is named but holds no gel.xsl. The status carries the stylesheet's path and the
// system's reason, yet the user is not told and nothing is opened.
TEST_F(ReportBuild, StylesheetMissingFromTheFolderOpensNothingAndSaysNothing) {
    SetDocumentsFolder(temporary / "documents");
    const Status status = report.builder.Build();
    ASSERT_EQ(Made(".html").size(), 1u);
    EXPECT_EQ(FileBytes(Made(".html")[0]), "");
    EXPECT_TRUE(report.platform.opened.empty());
    EXPECT_EQ(status.Description(), "Не удалось преобразовать отчёт: the stylesheet " + (temporary / "documents") +
                                        "/gel.xsl cannot be read: No such file or directory");
    EXPECT_FALSE(IsToldToUser(status));
}

// Texts that XML cannot carry: bytes that are not UTF-8, an embedded NUL (hence the explicit
// length 3 in its case) and an escape control character.
struct BrokenText {
    const char* name;
    std::string fileName;
    std::string method;
    std::string rowText;
};

std::ostream& operator<<(std::ostream& out, const BrokenText& c) { return out << c.name; }

class ReportBuildRefuses : public ReportBuild, public testing::WithParamInterface<BrokenText> {};

TEST_P(ReportBuildRefuses, TextsXmlCannotCarryWithAMessageAndNoFiles) {
    SetDocumentsFolder(QUORVEL_DOCS_DIR);
    report.assays[0].fileName = GetParam().fileName;
    report.assays[0].method = GetParam().method;
    // The file name, the method and the row texts are all written as name elements of the
    // document, so the message names that element whichever text is broken.
    report.rows[0].texts[0] = GetParam().rowText;
    const Status status = report.builder.Build();
    EXPECT_TRUE(IsToldToUser(status));
    EXPECT_EQ(status.Description().rfind("Ошибка построения отчёта: the text of element \"name\"", 0), 0u)
        << status.Description();
    // The refusal comes before any output: no temporary entries, no picture drawn and nothing
    // opened.
    EXPECT_TRUE(ZelEntries(temporary.Path()).empty());
    EXPECT_TRUE(report.platform.pictures.empty());
    EXPECT_TRUE(report.platform.opened.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportBuildRefuses,
                         testing::Values(BrokenText{"FileNameNotUtf8", "/data/\xC0\xC1.chr", "m", "1 / A"},
                                         BrokenText{"MethodWithNul", "/data/a.chr", std::string("m\0x", 3), "1 / A"},
                                         BrokenText{"RowWithControlCharacter", "/data/a.chr", "m", "1 / A\x1B[31m"}),
                         [](const testing::TestParamInfo<BrokenText>& info) { return std::string(info.param.name); });

// With pointsList null, Build, SaveAs and WriteReport all refuse with the same description, and
// none of them writes a file or draws a picture.
TEST_F(ReportBuild, WithoutReferencesDoesNothing) {
    SetDocumentsFolder(QUORVEL_DOCS_DIR);
    report.builder.pointsList = nullptr;
    for (const Status& status : {report.builder.Build(), report.builder.SaveAs(temporary / "saved.html"),
                                 report.builder.WriteReport(temporary / "report.html", ShippedStylesheet())})
        EXPECT_EQ(status.Description(), "Ошибка построения отчёта: nothing to report on");
    EXPECT_TRUE(ZelEntries(temporary.Path()).empty());
    EXPECT_FALSE(fs::exists(temporary / "report.html"));
    EXPECT_FALSE(fs::exists(temporary / "saved.html"));
    EXPECT_TRUE(report.platform.pictures.empty());
}

// No documents folder is set here. WriteReport takes the stylesheet as an argument, uses no
// temporary files, and names the picture after the page with .png in place of .html.
TEST_F(ReportBuild, WritesAReportWhereAskedWithThePictureBeside) {
    TempFolder out;
    const Status written = report.builder.WriteReport(out / "run.html", ShippedStylesheet());
    EXPECT_TRUE(written) << written.Description();
    EXPECT_EQ(report.platform.pictures, std::vector<std::string>{out / "run.png"});
    const std::string page = FileBytes(out / "run.html");
    EXPECT_NE(page.find("src=\"data:image/png;base64,cGljdHVyZQ==\""), std::string::npos) << "the picture's bytes";
    EXPECT_EQ(page.find("file://"), std::string::npos) << "the page needs no picture file";
    EXPECT_TRUE(report.platform.opened.empty());
    EXPECT_TRUE(ZelEntries(temporary.Path()).empty()) << "nothing in the temporary folder";
    // A missing target folder and a missing stylesheet fail with different ids: FileNotWritten
    // versus TransformFailed.
    EXPECT_EQ(report.builder.WriteReport(out / "missing/run.html", ShippedStylesheet()).message.id,
              MessageId::FileNotWritten);
    EXPECT_EQ(report.builder.WriteReport(out / "other.html", out / "missing.xsl").message.id,
              MessageId::TransformFailed);
}

}  // namespace
