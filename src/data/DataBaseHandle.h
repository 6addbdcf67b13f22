// One open connection to the host database, closed when the object goes.
#pragma once

#include "data/DataBaseStatement.h"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

namespace DataBase {

class Handle {
public:
    // Opens (creating it when missing) the database at location (UTF-8); with none, a private temporary
    // database. Throws SqlException with SQLite's message and code; nothing stays open then.
    explicit Handle(const std::optional<std::string>& location);
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // The SQLite connection; never null.
    sqlite3* Native() const { return db_; }
    // A statement of sql, prepared at the connection's first use of the text and kept for the next
    // (while it is in use, a second user gets one of its own); null for a text without a statement.
    // Throws SqlException with the connection's message and code when sql does not prepare.
    Statement Prepare(const char* sql);

private:
    sqlite3* db_ = nullptr;
    std::shared_ptr<KeptStatements> kept_ = std::make_shared<KeptStatements>();
};

}  // namespace DataBase
