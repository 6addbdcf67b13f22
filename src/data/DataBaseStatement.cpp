// Prepared statements: binding, and their end, finalized or handed back to their connection.
#include "data/DataBaseStatement.h"

#include "data/SqlException.h"

#include <utility>

namespace DataBase {

KeptStatements::~KeptStatements() {
    for (const auto& [sql, entry] : entries) sqlite3_finalize(entry.statement);
}

Statement::Statement(std::shared_ptr<KeptStatements> keeper, KeptStatements::Entry& entry)
    : statement_(entry.statement), keeper_(std::move(keeper)), entry_(&entry) {
    entry_->inUse = true;
}

Statement::Statement(Statement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)),
      keeper_(std::move(other.keeper_)),
      entry_(std::exchange(other.entry_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        Release();
        statement_ = std::exchange(other.statement_, nullptr);
        keeper_ = std::move(other.keeper_);
        entry_ = std::exchange(other.entry_, nullptr);
    }
    return *this;
}

Statement::~Statement() { Release(); }

void Statement::Release() {
    if (entry_ != nullptr) {
        // Ready for the next use of its text: no row pending, no value bound.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        entry_->inUse = false;
        entry_ = nullptr;
        keeper_.reset();
    } else {
        sqlite3_finalize(statement_);
    }
    statement_ = nullptr;
}

void Statement::Bind(int index, int64_t value) { ThrowUnless(sqlite3_bind_int64(Native(), index, value)); }

void Statement::ThrowUnless(int rc) const {
    if (rc == SQLITE_OK) return;
    const char* sql = sqlite3_sql(Native());
    throw SqlException(sqlite3_errstr(rc), sql ? sql : "", rc);
}

}  // namespace DataBase
