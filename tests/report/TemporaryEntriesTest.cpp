// The record of a builder's temporary entries: what one removal takes, and what it never touches.
#include "ReportTestSupport.h"
#include "report/TemporaryEntries.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder with TMPDIR pointed at it, so the folder's listing shows exactly
// what Create made and Remove took. Members are built in declaration order: the folder first, then
// the variable, then the entries.
class TemporaryEntriesTest : public testing::Test {
protected:
    TempFolder folder;
    ScopedEnvironment tmpdir{"TMPDIR", folder.Path().string()};
    TemporaryEntries entries;
};

TEST_F(TemporaryEntriesTest, RemovingAnEntryTakesItsPlaceholderAndNothingElse) {
    const std::string page = entries.Create(".html", TemporaryKind::File);
    const std::string pictures = entries.Create(".cat", TemporaryKind::Folder);
    ASSERT_FALSE(page.empty());
    ASSERT_FALSE(pictures.empty());
    WriteFileBytes(pictures + "/TempGraph.png", "picture");
    // The page ends in ".html", five characters, so cutting five gives its name without the
    // suffix; the test expects that name to be a separate recorded entry of its own.
    const std::string placeholder = page.substr(0, page.size() - 5);
    // The placeholder, a path never created and an empty string: removing any of them must leave
    // the folder's count at 4.
    for (const std::string& other : {placeholder, folder / "elsewhere.html", std::string()}) {
        entries.Remove(other);
        EXPECT_EQ(ZelEntries(folder.Path()).size(), 4u) << "'" << other << "' is no entry";
    }
    // Removing the folder entry also takes the picture written inside it. The page and its
    // placeholder remain, and Paths still lists them in creation order.
    entries.Remove(pictures);
    EXPECT_EQ(ZelEntries(folder.Path()), (std::vector<std::string>{fs::path(placeholder).filename().string(),
                                                                   fs::path(page).filename().string()}));
    EXPECT_EQ(entries.Paths(), (std::vector<std::string>{placeholder, page}));
    entries.RemoveAll();
    EXPECT_TRUE(ZelEntries(folder.Path()).empty());
    EXPECT_TRUE(entries.Paths().empty());
}

TEST_F(TemporaryEntriesTest, NothingRecordedWhenNothingIsMade) {
    // With TMPDIR naming a folder that does not exist, Create returns an empty string and records
    // nothing.
    ScopedEnvironment missing("TMPDIR", folder / "missing");
    EXPECT_EQ(entries.Create(".html", TemporaryKind::File), "");
    EXPECT_TRUE(entries.Paths().empty());
}

}  // namespace
