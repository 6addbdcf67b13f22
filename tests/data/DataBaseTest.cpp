// The database layer against real SQLite files built here.
#include "data/DataBase.h"

#include "CommaLocale.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using DataBase::ForEachRow;
using DataBase::Handle;
using DataBase::Prepare;
using DataBase::SqlException;

// Fixture giving each test a temporary folder for its database files.
class DataBaseTest : public testing::Test {
protected:
    // A database file holding the reference [assay] table with one complete row (id 1) and one of NULLs (id 2).
    std::string MakeDatabase() {
        const std::string path = directory / "host.db";
        Handle db(path);
        const char* script =
            "CREATE TABLE assay (id INTEGER PRIMARY KEY, date INTEGER, filename TEXT, sample TEXT, area REAL);"
            "INSERT INTO assay VALUES (1, 1700000000123, '/data/run 1.stg', 'Полистирол', 2.5);"
            "INSERT INTO assay VALUES (2, NULL, NULL, NULL, NULL);";
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(sqlite3_exec(db.Native(), script, nullptr, nullptr, nullptr), SQLITE_OK);
        return path;
    }

    TempFolder directory;
};

using Row = std::tuple<int32_t, int64_t, double, std::string>;

// Column order in the query must match the template order: id, date, area, sample.
std::vector<Row> ReadRows(Handle& db, const char* sql) {
    std::vector<Row> rows;
    ForEachRow<int32_t, int64_t, double, std::string>(
        Prepare(db, sql), [&](int32_t id, int64_t date, double area, const std::string& sample) {
            rows.emplace_back(id, date, area, sample);
        });
    return rows;
}

TEST_F(DataBaseTest, TypedRowsWithNullColumnsAsZeroAndEmptyText) {
    Handle db(MakeDatabase());
    const std::vector<Row> rows = ReadRows(db, "SELECT id, date, area, sample FROM [assay] ORDER BY id;");
    // Row 2's NULLs come back as 0, 0.0 and an empty string.
    EXPECT_EQ(rows, (std::vector<Row>{{1, 1700000000123, 2.5, "Полистирол"}, {2, 0, 0.0, ""}}));
    // No statement is left on the connection, so ForEachRow finalized its statement after the last
    // row.
    EXPECT_EQ(sqlite3_next_stmt(db.Native(), nullptr), nullptr);
}

TEST_F(DataBaseTest, QueryWithoutRowsNeverCallsBackAndFinalizes) {
    Handle db(MakeDatabase());
    int calls = 0;
    // Id 99 matches nothing, so the callback is never called.
    ForEachRow<std::string>(Prepare(db, "SELECT filename FROM [assay] WHERE id = ?;", {99}),
                            [&](const std::string&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sqlite3_next_stmt(db.Native(), nullptr), nullptr);
}

TEST_F(DataBaseTest, BoundParameterSelectsTheRow) {
    Handle db(MakeDatabase());
    std::vector<std::string> names;
    ForEachRow<std::string>(Prepare(db, "SELECT filename FROM [assay] WHERE id = ?;", {1}),
                            [&](const std::string& name) { names.push_back(name); });
    EXPECT_EQ(names, std::vector<std::string>{"/data/run 1.stg"});
}

struct ErrorCase {
    const char* name;
    // Does what must fail, given the path of a database made by MakeDatabase and a folder.
    std::function<void(const std::string& database, const std::string& folder)> act;
    int code;
    const char* what;
    const char* sql;  // the statement's text, "" when the error came before there was a statement
};

// Lets gtest print the case's name in failure messages.
std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.name; }

// Combines the fixture's folder and MakeDatabase with a parameter per case.
class DataBaseError : public DataBaseTest, public testing::WithParamInterface<ErrorCase> {};

// Every failure throws SqlException with SQLite's code, its text, and the statement's text when there is one.
TEST_P(DataBaseError, CarriesCodeTextAndStatement) {
    const ErrorCase& c = GetParam();
    try {
        // A database file is made for every case, even those whose act ignores it.
        c.act(MakeDatabase(), directory.Path().string());
        // Reached only when act threw nothing.
        FAIL() << "no error";
    } catch (const SqlException& error) {
        EXPECT_EQ(error.code, c.code);
        EXPECT_STREQ(error.what(), c.what);
        EXPECT_EQ(error.sql, c.sql);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DataBaseError,
                         testing::Values(ErrorCase{"NoLocationOpensAnEmptyDatabase",
                                                   [](const std::string&, const std::string&) {
                                                       // No location opens a database with no tables, so
                                                       // Prepare fails before any statement exists; sql is
                                                       // therefore "".
                                                       Handle db(std::nullopt);
                                                       Prepare(db, "SELECT id FROM [assay];");
                                                   },
                                                   SQLITE_ERROR, "no such table: assay", ""},
                                         ErrorCase{
                                             "FolderOpenedAsADatabase",
                                             [](const std::string&, const std::string& folder) { Handle db(folder); },
                                             SQLITE_CANTOPEN, "unable to open database file", ""},
                                         ErrorCase{"MissingColumn",
                                                   [](const std::string& database, const std::string&) {
                                                       Handle db(database);
                                                       Prepare(db, "SELECT nosuchcolumn FROM [assay];");
                                                   },
                                                   SQLITE_ERROR, "no such column: nosuchcolumn", ""},
                                         ErrorCase{"MoreColumnsAskedThanSelected",
                                                   [](const std::string&, const std::string&) {
                                                       Handle db(std::nullopt);
                                                       // Two columns are asked of a one-column result. The
                                                       // statement exists, so the error carries its text.
                                                       ForEachRow<int32_t, int32_t>(Prepare(db, "SELECT 1;"),
                                                                                    [](int32_t, int32_t) {});
                                                   },
                                                   SQLITE_RANGE, "column index out of range", "SELECT 1;"},
                                         ErrorCase{"ParameterTheStatementLacks",
                                                   [](const std::string&, const std::string&) {
                                                       Handle db(std::nullopt);
                                                       // Two parameters for one placeholder give the same
                                                       // range error SQLite reports for columns.
                                                       Prepare(db, "SELECT ?;", {1, 5});
                                                   },
                                                   SQLITE_RANGE, "column index out of range", "SELECT ?;"}),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(DataBaseTest, MissingFileIsCreatedEmpty) {
    const std::string path = directory / "missing.db";
    // Opening a missing path creates the file, but it holds no tables.
    Handle db(path);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_THROW(Prepare(db, "SELECT id FROM [assay];"), SqlException);
}

TEST_F(DataBaseTest, FileNamePrefixIsPartOfAPlainName) {
    // As a URI, "mode=ro" would forbid creating the missing file and the name would lose its prefix.
    const std::string name = "file:quorvel-test-" + std::to_string(::getpid()) + ".db?mode=ro";
    {
        Handle db(name);
        // The query needs no table; its four values match Row's types.
        ReadRows(db, "SELECT 1, 2, 3.0, 'x';");
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(name));
    std::filesystem::remove(name);
}

TEST_F(DataBaseTest, StepErrorCarriesStatementTextAndFinalizesIt) {
    // abs of the smallest 64-bit integer overflows while stepping, after Prepare has succeeded, so
    // the failure comes from the row loop.
    const char* sql = "SELECT abs(-9223372036854775807 - 1), 0, 0.0, '';";
    std::optional<SqlException> caught;
    {
        Handle db(std::nullopt);
        try {
            ReadRows(db, sql);
        } catch (const SqlException& error) {
            // Copied out so it can be checked after the statement and connection are gone.
            caught = error;
        }
        // The throw still leaves no statement on the connection.
        EXPECT_EQ(sqlite3_next_stmt(db.Native(), nullptr), nullptr);
    }
    ASSERT_TRUE(caught.has_value());
    EXPECT_EQ(caught->code, SQLITE_ERROR);
    // A step failure carries SQLite's generic text for the code, not a more specific message.
    EXPECT_STREQ(caught->what(), sqlite3_errstr(SQLITE_ERROR));
    EXPECT_EQ(caught->sql, sql);  // still readable with statement and connection gone
}

TEST_F(DataBaseTest, CallbackExceptionFinalizesStatement) {
    Handle db(std::nullopt);
    // An exception from the callback passes through ForEachRow unchanged and still finalizes the
    // statement.
    EXPECT_THROW(ForEachRow<int32_t>(Prepare(db, "SELECT 1;"), [](int32_t) { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    EXPECT_EQ(sqlite3_next_stmt(db.Native(), nullptr), nullptr);
}

TEST_F(DataBaseTest, NestedRowLoopsShareTheConnection) {
    Handle db(MakeDatabase());
    std::vector<std::string> samples;
    // The inner query is prepared and run on the same connection while the outer one is between
    // rows. Row 2's NULL sample arrives as "".
    ForEachRow<int32_t>(Prepare(db, "SELECT id FROM [assay] ORDER BY id;"), [&](int32_t id) {
        ForEachRow<std::string>(Prepare(db, "SELECT sample FROM [assay] WHERE id = ?;", {id}),
                                [&](const std::string& sample) { samples.push_back(sample); });
    });
    EXPECT_EQ(samples, (std::vector<std::string>{"Полистирол", ""}));
}

TEST_F(DataBaseTest, TextIsTakenAsItIsAndParametersAsNumbersWhateverTheLocale) {
    // Under a comma decimal locale, 2.5 still comes back as 2.5 and 7 as 7. "%d %s" comes back
    // unchanged, since it is never used as a format.
    const CommaLocale locale;  // where it is installed; the text must not be formatted under any locale
    Handle db(std::nullopt);
    std::vector<double> values;
    std::string text;
    ForEachRow<int32_t, double, std::string>(Prepare(db, "SELECT ?, 2.5, '%d %s';", {7}),
                                             [&](int32_t first, double second, const std::string& third) {
                                                 values = {double(first), second};
                                                 text = third;
                                             });
    EXPECT_EQ(values, (std::vector<double>{7.0, 2.5}));
    EXPECT_EQ(text, "%d %s");
}

TEST_F(DataBaseTest, EmptyTextYieldsNoRows) {
    Handle db(std::nullopt);
    int calls = 0;
    // Text holding only a comment yields no statement, so ForEachRow neither calls back nor
    // throws.
    ForEachRow<int32_t>(Prepare(db, "-- nothing"), [&](int32_t) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
