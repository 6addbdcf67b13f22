// The host's assay database: schema creation, checks and the read queries.
#include "host/AssayDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

// How many milliseconds each connection keeps retrying while another connection holds a lock,
// before a statement fails as busy.
constexpr int BusyTimeoutMs = 2000;

// These deleters let unique_ptr close connections and finalize statements on every return path,
// including early failures.
struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Opens path with flags and sets the busy timeout. sqlite3_open_v2 can hand back a handle even
// when it fails, so the handle is wrapped first and returning nullptr closes it.
Connection OpenConnection(const std::string& path, int flags, std::string& message) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    Connection connection(db);
    if (rc != SQLITE_OK) {
        // Prefers the handle's own error text and falls back to the result code's text when no
        // handle was allocated.
        message = "Cannot open the database \"" + path + "\": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return nullptr;
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    return connection;
}

// A read-only connection to the database opened before; null with a message when none is open.
Connection OpenForReading(const std::string& path, std::string& message) {
    // An empty path means no Open succeeded: Open clears path_ first and sets it only after every
    // check.
    if (path.empty()) {
        message = "No database is open.";
        return nullptr;
    }
    // Read-only, so the read queries cannot change the file.
    return OpenConnection(path, SQLITE_OPEN_READONLY, message);
}

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    // A NULL text column comes back as a null pointer and is read as an empty string.
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Runs sql, binding text to parameter 1 when given, and hands each row to onRow (at most
// AssayDatabase::MaxRows rows). Returns false with a message on failure or when rows were left out.
bool ForEachRow(sqlite3* db, const std::string& sql, const std::string* text,
                const std::function<void(sqlite3_stmt*)>& onRow, std::string& message) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        message = std::string("The database query failed: ") + sqlite3_errmsg(db);
        return false;
    }
    Statement statement(raw);
    // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on text living
    // past this call.
    if (text) sqlite3_bind_text(raw, 1, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    std::size_t count = 0;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // The limit is checked before onRow, so at most MaxRows rows reach it and the next row
        // only proves that more exist. With 100001 matching rows, 100000 are handed over and false
        // is returned.
        if (++count > AssayDatabase::MaxRows) {
            message = "The database holds more than " + std::to_string(AssayDatabase::MaxRows) +
                      " rows here; only the first ones are shown.";
            return false;
        }
        onRow(raw);
    }
    // Any end other than SQLITE_DONE, such as busy after the timeout, is a failure, even though
    // earlier rows were already handed over.
    if (rc != SQLITE_DONE) {
        message = std::string("The database query failed: ") + sqlite3_errmsg(db);
        return false;
    }
    return true;
}

// Runs one or more statements without reading results. The error text that sqlite3_exec allocates
// is copied into message and then freed; sqlite3_free accepts null.
bool Execute(sqlite3* db, const char* sql, std::string& message) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    message = error ? error : "unknown error";
    sqlite3_free(error);
    return false;
}

// Open also prepares this query and PeakQuery, to check that the tables have every column they
// read.
constexpr const char* AssayQuery =
    "SELECT id, date, filename, sample, mixture, method, iscalibration FROM assay ORDER BY id";
// The file name is bound to ?1. Rows of every assay stored with that name come back, each assay's
// peaks grouped by channel and then by time.
constexpr const char* PeakQuery =
    "SELECT peak.assayid, nameid, name, area, time, concentration, height, channel, front, back "
    "FROM peak JOIN assay ON peak.assayid = assay.id WHERE assay.filename = ?1 "
    "ORDER BY peak.assayid, channel, time";

}  // namespace

// Open executes this only on a database without tables and wraps it in BEGIN and COMMIT. A failing
// statement leaves the transaction uncommitted, and closing the connection discards it.
const char* const AssayDatabase::Schema =
    "CREATE TABLE assay (id INTEGER PRIMARY KEY, date INTEGER NOT NULL, filename TEXT NOT NULL,\n"
    "                    sample TEXT, mixture TEXT, method TEXT, iscalibration INTEGER NOT NULL "
    "DEFAULT 0);\n"
    "CREATE TABLE peak  (id INTEGER PRIMARY KEY, assayid INTEGER NOT NULL REFERENCES assay(id) "
    "ON DELETE CASCADE,\n"
    "                    nameid TEXT, name TEXT, area REAL, time REAL, concentration REAL, "
    "height REAL,\n"
    "                    channel INTEGER, front REAL, back REAL);\n"
    "CREATE INDEX peak_assayid ON peak (assayid);\n";

bool AssayDatabase::Open(const std::string& path, std::string& message) {
    // Cleared first, so a failed Open leaves the object closed even when an earlier Open
    // succeeded.
    path_.clear();
    std::error_code error;
    if (path.empty()) {
        message = "No database was given (option --db).";
        return false;
    }
    // The error_code overload keeps the check from throwing; a path that cannot be examined counts
    // as missing.
    if (!std::filesystem::is_regular_file(path, error)) {
        message = "The database file \"" + path + "\" does not exist.";
        return false;
    }
    // Opened without SQLITE_OPEN_CREATE, so that a path that vanished meanwhile is not created.
    Connection db = OpenConnection(path, SQLITE_OPEN_READWRITE, message);
    if (!db) return false;
    int tableCount = 0;
    std::string reason;
    // Counting tables is the first real read, so a file that is not an SQLite database fails here
    // rather than at open.
    if (!ForEachRow(
            db.get(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'", nullptr,
            [&](sqlite3_stmt* row) { tableCount = sqlite3_column_int(row, 0); }, reason)) {
        message = "\"" + path + "\" is not a usable database: " + reason;
        return false;
    }
    const std::string schema = std::string("BEGIN;\n") + Schema + "COMMIT;";
    // Only a database with no tables at all gets the schema. One that has other tables but no
    // [assay] or [peak] reaches the checks below and is rejected there.
    if (tableCount == 0 && !Execute(db.get(), schema.c_str(), reason)) {
        message = "Cannot create the tables in \"" + path + "\": " + reason;
        return false;
    }
    // Preparing without stepping checks that the tables and every column the queries name exist,
    // without reading a row.
    for (const char* check : {AssayQuery, PeakQuery}) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(db.get(), check, -1, &raw, nullptr);
        Statement statement(raw);
        if (rc != SQLITE_OK) {
            message = "\"" + path + "\" is not an assay database: " + sqlite3_errmsg(db.get());
            return false;
        }
    }
    // Set last, so IsOpen becomes true only after every check has passed.
    path_ = path;
    return true;
}

bool AssayDatabase::Assays(std::vector<AssayRow>& rows, std::string& message) const {
    rows.clear();
    // Each read opens and closes its own read-only connection on path_.
    Connection db = OpenForReading(path_, message);
    if (!db) return false;
    return ForEachRow(
        db.get(), AssayQuery, nullptr,
        [&](sqlite3_stmt* row) {
            // The columns follow AssayQuery's order, and any nonzero iscalibration reads as true.
            rows.push_back(AssayRow{sqlite3_column_int(row, 0), sqlite3_column_int64(row, 1), Text(row, 2),
                                    Text(row, 3), Text(row, 4), Text(row, 5), sqlite3_column_int(row, 6) != 0});
        },
        message);
}

bool AssayDatabase::PeaksOfFile(const std::string& fileName, std::vector<PeakRow>& rows, std::string& message) const {
    rows.clear();
    Connection db = OpenForReading(path_, message);
    if (!db) return false;
    return ForEachRow(
        db.get(), PeakQuery, &fileName,
        [&](sqlite3_stmt* row) {
            // The columns follow PeakQuery's order; peak.id is not selected.
            rows.push_back(
                PeakRow{sqlite3_column_int(row, 0), Text(row, 1), Text(row, 2), sqlite3_column_double(row, 3),
                        sqlite3_column_double(row, 4), sqlite3_column_double(row, 5), sqlite3_column_double(row, 6),
                        sqlite3_column_int(row, 7), sqlite3_column_double(row, 8), sqlite3_column_double(row, 9)});
        },
        message);
}

bool AssayDatabase::AssayOfFile(const std::string& fileName, int32_t& id, std::string& message) const {
    id = 0;
    Connection db = OpenForReading(path_, message);
    if (!db) return false;
    // ORDER BY id LIMIT 1 picks the lowest id when several assays share the file name. With no
    // match onRow never runs, so id stays 0 and the call still returns true.
    return ForEachRow(
        db.get(), "SELECT id FROM assay WHERE filename = ?1 ORDER BY id LIMIT 1", &fileName,
        [&](sqlite3_stmt* row) { id = sqlite3_column_int(row, 0); }, message);
}

namespace {

// Runs one prepared statement with its parameters bound by bind; false with the database's reason.
bool Run(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& bind, std::string& reason) {
    // Steps once and expects no rows: only SQLITE_DONE is success, so a statement that returns a
    // row counts as a failure.
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    Statement statement(raw);
    // The binder runs after prepare and before the single step.
    bind(raw);
    if (sqlite3_step(raw) == SQLITE_DONE) return true;
    reason = sqlite3_errmsg(db);
    return false;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // The explicit byte length binds the whole string, and SQLITE_TRANSIENT copies it.
    sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool InsertAssay(sqlite3* db, const AssayRow& assay, std::string& reason) {
    // The id column is left out so SQLite assigns the rowid; AddRun reads it back with
    // sqlite3_last_insert_rowid.
    return Run(
        db,
        "INSERT INTO assay (date, filename, sample, mixture, method, iscalibration) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        [&](sqlite3_stmt* s) {
            sqlite3_bind_int64(s, 1, assay.date);
            BindText(s, 2, assay.fileName);
            BindText(s, 3, assay.sample);
            BindText(s, 4, assay.mixture);
            BindText(s, 5, assay.method);
            sqlite3_bind_int(s, 6, assay.isCalibration ? 1 : 0);
        },
        reason);
}

bool InsertPeak(sqlite3* db, sqlite3_int64 assayId, const PeakRow& peak, std::string& reason) {
    return Run(
        db,
        "INSERT INTO peak (assayid, nameid, name, area, time, concentration, height, channel, front, back)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
        [&](sqlite3_stmt* s) {
            // The assay id comes from the caller, not from peak.assayId, so every peak lands under
            // the assay just inserted.
            sqlite3_bind_int64(s, 1, assayId);
            BindText(s, 2, peak.nameId);
            BindText(s, 3, peak.name);
            sqlite3_bind_double(s, 4, peak.area);
            sqlite3_bind_double(s, 5, peak.time);
            sqlite3_bind_double(s, 6, peak.concentration);
            sqlite3_bind_double(s, 7, peak.height);
            sqlite3_bind_int(s, 8, peak.channel);
            sqlite3_bind_double(s, 9, peak.front);
            sqlite3_bind_double(s, 10, peak.back);
        },
        reason);
}

}  // namespace

bool AssayDatabase::AddRun(const AssayRow& assay, const std::vector<PeakRow>& peaks, int32_t& id,
                           std::string& message) {
    id = 0;
    if (path_.empty()) {
        message = "No database is open.";
        return false;
    }
    // Opened read-write without SQLITE_OPEN_CREATE, as in Open.
    Connection db = OpenConnection(path_, SQLITE_OPEN_READWRITE, message);
    if (!db) return false;
    std::string reason;
    // BEGIN IMMEDIATE takes the write lock up front, waiting up to the busy timeout. The && chain
    // stops at the first failure and leaves its text in reason.
    bool added = Execute(db.get(), "BEGIN IMMEDIATE", reason) && InsertAssay(db.get(), assay, reason);
    // Read even when the insert failed; added is then already false, so the value is never used.
    const sqlite3_int64 assayId = sqlite3_last_insert_rowid(db.get());
    // Stops at the first peak that fails; the peaks already inserted stay inside the open
    // transaction.
    for (std::size_t i = 0; added && i < peaks.size(); ++i) added = InsertPeak(db.get(), assayId, peaks[i], reason);
    // An id above INT32_MAX fails the run with reason still empty. The message below turns that
    // empty reason into its too-large text.
    added = added && assayId <= INT32_MAX && Execute(db.get(), "COMMIT", reason);
    if (!added) {
        std::string ignored;
        Execute(db.get(), "ROLLBACK", ignored);  // nothing of the run stays; fails harmlessly when nothing began
        message = "Cannot add the run to \"" + path_ + "\": " + (reason.empty() ? "its id is too large" : reason);
        return false;
    }
    id = static_cast<int32_t>(assayId);
    return true;
}

std::vector<PeakRow> PeakRowsOf(const std::vector<TableItem>& table, int32_t channel) {
    std::vector<PeakRow> rows;
    for (const TableItem& item : table) {
        // An empty name becomes kUnnamedPeak and is used as both nameId and name. assayId is 0
        // because AddRun supplies the real one.
        const std::string name = item.name.empty() ? kUnnamedPeak : item.name;
        rows.push_back(
            PeakRow{0, name, name, item.area, item.time, item.concent, item.height, channel, item.front, item.back});
    }
    return rows;
}
