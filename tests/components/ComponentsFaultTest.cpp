// The components table file under faults and hostile input: a save killed before each of its system
// calls, a documents folder the user cannot write, huge files and lines, and names full of markup and
// control characters.
#include "ChildProcess.h"
#include "ComponentsFolder.h"
#include "components/ComponentsTable.h"
#include "components/Cp1251Codec.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string kHeader = "№;Компонент;Имя компонента;Молярная масса\r\n";

// Adds only a listing of the private folder to the shared fixture, so a test can see whether a
// failed save left any file beside the table.
class ComponentsFault : public ComponentsFolder {
protected:
    // Names come in the order the directory iterator yields them, which the standard leaves
    // unspecified; the one caller expects a single entry, so order never matters there.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }
};

// Lines enough for several writes of the standard library's buffer.
std::vector<Component> ManyComponents() {
    // 600 lines of about 28 code-page bytes each come to some 17 KB, so a save has to write in
    // several pieces and a kill can fall between them.
    std::vector<Component> components;
    for (int32_t id = 1; id <= 600; ++id)
        components.push_back({id, "PS-" + std::to_string(id), "Полистирол", id * 10.0});
    return components;
}

TEST_F(ComponentsFault, SaveKilledAtAnySystemCallLeavesTheOldOrTheNewFile) {
    // The one-line old file; the check after each killed attempt writes exactly these bytes back
    // before the next attempt.
    const std::string oldBytes = codec.FromUtf8(kHeader + "1;PS-1;Полистирол 1000;1000.00\r\n");
    WriteBytes(oldBytes);
    ASSERT_TRUE(table.LoadTable());
    // Replacing the loaded list makes every attempt write the same 600 lines, so one expected new
    // file serves them all.
    table.components = ManyComponents();
    std::string newBytes = codec.FromUtf8(kHeader);
    // The expected file is built by hand: every mass is a whole number (id × 10), so the int cast
    // plus ".00" matches two-decimal output, e.g. id 7 gives "7;PS-7;Полистирол;70.00\r\n".
    for (const Component& c : table.components)
        newBytes += codec.FromUtf8(std::to_string(c.id) + ";" + c.component + ";" + c.componentName + ";" +
                                   std::to_string(static_cast<int>(c.molarMass)) + ".00\r\n");

    // Counts attempts that left the old file whole; at least one must, or no kill ever landed
    // before the file was replaced.
    int oldSeen = 0;
    // The first callback is the save each attempt runs; the second gets the number of calls that
    // attempt was allowed, requires the file to be wholly old or wholly new, and restores the old
    // bytes so every attempt starts from the same file.
    const KillSeries series = KillAtEverySaveStep([this] { return static_cast<bool>(table.SaveTable()); },
                                                  [&](int allowedCalls) {
                                                      const std::string now = Bytes();
                                                      EXPECT_TRUE(now == oldBytes || now == newBytes)
                                                          << "after " << allowedCalls << " calls the file holds "
                                                          << now.size() << " bytes";
                                                      if (now == oldBytes) ++oldSeen;
                                                      WriteBytes(oldBytes);
                                                  });
    // Tracing a child can be refused by the system, and then the test skips rather than fails.
    if (!series.traceable) GTEST_SKIP() << "this system does not let a test trace its child";
    // Besides every attempt leaving a whole file, the series must be complete and no step of the
    // save may have escaped a kill.
    EXPECT_TRUE(series.completed);
    EXPECT_GT(oldSeen, 0);
    EXPECT_TRUE(SaveStepsNeverKilledAt(series).empty()) << "a save step was never cut short";
    // Whatever a killed save left beside the file, the next one writes the new table.
    ASSERT_TRUE(table.SaveTable());
    EXPECT_EQ(Bytes(), newBytes);
}

// Read and execute bits stay on the folder while all write bits go, so the file can be opened and
// the folder listed, yet nothing in it can be created, replaced or removed.
TEST_F(ComponentsFault, ReadOnlyFolderIsReadAndItsSaveSaysWhyAndLosesNothing) {
    const std::string original = codec.FromUtf8(kHeader + "1;PS-1;Полистирол;1000.00\r\n");
    WriteBytes(original);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The body reports its result as text, and the empty optional checked next means no text came
    // back at all.
    const std::optional<std::string> outcome = RunUnprivileged([this] {
        // "not read" and "saved" can never equal the expected message, so either shows up in the
        // failure output.
        if (!table.LoadTable() || table.components.size() != 1) return std::string("not read");
        table.components.push_back({2, "PS-2", "Полистирол", 2000.0});
        const Status result = table.SaveTable();
        return result ? std::string("saved") : result.Description();
    });
    ASSERT_TRUE(outcome);
    // The description joins a fixed prefix, the full path and the system's error text for the
    // refused write.
    EXPECT_EQ(*outcome, "Не удалось записать файл " + table.filePath + ": Permission denied");
    EXPECT_EQ(Bytes(), original);
    // Only the table file is listed, so the refused save left no temporary file behind.
    EXPECT_EQ(Entries(), std::vector<std::string>{kComponentsFileName});
}

// A file far beyond what a table holds, read in memory that does not grow with it.
struct HugeFileCase {
    const char* name;
    std::function<void(std::ofstream&)> write;
    size_t components;
    bool complete;
    size_t memoryBound;  // bytes, without a sanitizer
};

// Prints only the name, so a failing case is reported by name and not by its fields.
std::ostream& operator<<(std::ostream& out, const HugeFileCase& c) { return out << c.name; }

class ComponentsHugeFile : public ComponentsFault, public testing::WithParamInterface<HugeFileCase> {};

constexpr size_t kMegabyte = 1024 * 1024;

TEST_P(ComponentsHugeFile, IsReadInBoundedMemory) {
    {
        // The inner scope closes the stream, so every byte is on disk before the file size is
        // taken.
        std::ofstream out(table.filePath, std::ios::binary);
        out << kHeader;
        GetParam().write(out);
    }
    // Taken before the load, so the later comparison shows that the refused save left the file at
    // its size.
    const uintmax_t fileSize = fs::file_size(table.filePath);
    // The body fails by _exit(1), which ends its process at once, so it must run in a process of
    // its own; an empty growth result is how such a failure comes back.
    const std::optional<size_t> growth = PeakMemoryGrowth([this] {
        if (!table.LoadTable()) ::_exit(1);
        if (table.components.size() != GetParam().components || table.complete != GetParam().complete) ::_exit(1);
        // What was not read could be lost by a save: an incomplete table is never saved.
        if (!table.complete && table.SaveTable()) ::_exit(1);
    });
    ASSERT_TRUE(growth) << "the table read or its save was not as expected";
    EXPECT_EQ(fs::file_size(table.filePath), fileSize);
    // The sanitizer factor widens the bound when memory use is inflated by instrumentation.
    EXPECT_LT(*growth, GetParam().memoryBound * kSanitizerMemoryFactor);
}

// Writes whole copies until at least bytes are out, rounding up: the 28-byte line into 100 MiB
// takes 3744915 copies, while the 1024-byte blocks fill 10 MiB with exactly 10240.
void Repeat(std::ofstream& out, const std::string& text, size_t bytes) {
    for (size_t written = 0; written < bytes; written += text.size()) out << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ComponentsHugeFile,
                         testing::Values(HugeFileCase{"HundredMegabytesOfLines",
                                                      [](std::ofstream& out) {
                                                          // About 3.7 million equal lines; the case expects
                                                          // the load to stop at 100000 components and report
                                                          // the table incomplete.
                                                          Repeat(out, "1;PS-1;Polystyrene;1000.00\r\n",
                                                                 100 * kMegabyte);
                                                      },
                                                      100000, false, 64 * kMegabyte},
                                         HugeFileCase{"TenMegabyteLineWithoutLineEnd",
                                                      [](std::ofstream& out) {
                                                          // No CR LF anywhere, so the 10 MiB line never ends:
                                                          // no component, yet the table counts as complete,
                                                          // and the 4 MiB bound is below the line's length.
                                                          out << "1;";
                                                          Repeat(out, std::string(1024, 'x'), 10 * kMegabyte);
                                                      },
                                                      0, true, 4 * kMegabyte},
                                         HugeFileCase{"TenMegabyteFieldsEndedByLineEnd",
                                                      [](std::ofstream& out) {
                                                          out << "1;";
                                                          Repeat(out, std::string(1024, 'x'), 10 * kMegabyte);
                                                          // Ending the line yields one component, whose key
                                                          // would keep only its first 198 bytes.
                                                          out << ";name;1.00\r\n";
                                                      },
                                                      1, true, 4 * kMegabyte},
                                         HugeFileCase{"TenMegabytesOfSeparators",
                                                      [](std::ofstream& out) {
                                                          // One line of 10485760 separators still yields one
                                                          // component, since fields past the fourth are
                                                          // ignored.
                                                          Repeat(out, std::string(1024, ';'), 10 * kMegabyte);
                                                          out << "\r\n";
                                                      },
                                                      1, true, 4 * kMegabyte},
                                         HugeFileCase{"TenMegabytesOfBareCarriageReturns",
                                                      [](std::ofstream& out) {
                                                          // All the lone CRs belong to one line whose only CR
                                                          // LF is the last; "x;y;z" gives it three fields, too
                                                          // few for a component.
                                                          Repeat(out, std::string(1024, '\r'), 10 * kMegabyte);
                                                          out << "x;y;z\r\n";
                                                      },
                                                      0, true, 4 * kMegabyte}),
                         [](const testing::TestParamInfo<HugeFileCase>& info) { return std::string(info.param.name); });

// The key is ASCII, and its lone CR and lone LF are ordinary field bytes; only a separator or CR
// LF makes a save refuse.
TEST_F(ComponentsFault, MarkupQuotesAndControlCharactersAreKeptByteForByte) {
    const std::string hostile = "<b>&lt &#38 \"q\" 'a' </b>\x01\x07\t\x1b[31m\x7f\rend\n";
    WriteBytes(kHeader);
    ASSERT_TRUE(table.LoadTable());
    table.components = {{1, hostile, "<script>alert(1)</script>", 5.0}};
    const Status saved = table.SaveTable();
    ASSERT_TRUE(saved) << saved.Description();
    // A fresh table reads the saved file, so nothing in the first object's memory can hide a loss.
    ComponentsTable reread;
    reread.filePath = table.filePath;
    ASSERT_TRUE(reread.LoadTable());
    ASSERT_EQ(reread.components.size(), 1u);
    EXPECT_EQ(reread.components[0].component, hostile);
    EXPECT_EQ(reread.components[0].componentName, "<script>alert(1)</script>");
    // FindComponent returns a pointer into components, and the match must be this very element.
    EXPECT_EQ(reread.FindComponent(hostile), &reread.components[0]);
}

TEST_F(ComponentsFault, TenThousandCharacterNameIsReadAsItsFirst198BytesAndNeverSavedWhole) {
    const std::string longName(10000, 'N');
    // Both fields run to 10000 bytes; the load keeps only the first 198 of the key.
    WriteBytes(codec.FromUtf8(kHeader + "1;" + longName + ";" + longName + ";1.00\r\n"));
    ASSERT_TRUE(table.LoadTable());
    ASSERT_EQ(table.components.size(), 1u);
    EXPECT_EQ(table.components[0].component, std::string(198, 'N'));
    // The mass after the long fields still reads as 1.0, so cutting a field drops only the rest of
    // that field, not the rest of the line.
    EXPECT_EQ(table.components[0].molarMass, 1.0);
    const std::string before = Bytes();
    // A 10000-byte name is past the 198-byte save limit, so the save is refused and the file stays
    // byte for byte.
    table.components[0].componentName = longName;
    EXPECT_FALSE(table.SaveTable());
    EXPECT_EQ(Bytes(), before);
}

}  // namespace
