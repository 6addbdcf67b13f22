// One prepared statement of the host database: finalized when the object goes (also when an error
// leaves a row loop by exception), or, when its connection keeps it for the next use of its text,
// reset and handed back.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace DataBase {

// The statements one connection keeps prepared, one per SQL text: preparing costs more than running
// the small queries the workbench repeats for every assay. Shared with the statements handed out, so
// that whichever of them and the connection goes last finalizes them.
struct KeptStatements {
    struct Entry {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;  // handed out and not yet back: a second user of the text prepares its own
    };
    KeptStatements() = default;
    KeptStatements(const KeptStatements&) = delete;
    KeptStatements& operator=(const KeptStatements&) = delete;
    ~KeptStatements();

    std::unordered_map<std::string, Entry> entries;  // by SQL text
};

class Statement {
public:
    // Takes ownership of statement; null stands for a text without any statement (it yields no rows).
    explicit Statement(sqlite3_stmt* statement = nullptr) : statement_(statement) {}
    // Borrows the statement of entry, one of keeper's, until this object goes.
    Statement(std::shared_ptr<KeptStatements> keeper, KeptStatements::Entry& entry);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Binds parameter index (1-based). Throws SqlException when SQLite refuses, since an unbound
    // parameter would silently match nothing.
    void Bind(int index, int64_t value);
    // The SQLite statement; null for an empty text.
    sqlite3_stmt* Native() const { return statement_; }

private:
    void Release();
    void ThrowUnless(int rc) const;

    sqlite3_stmt* statement_ = nullptr;
    std::shared_ptr<KeptStatements> keeper_;  // null for a statement of its own
    KeptStatements::Entry* entry_ = nullptr;  // in keeper_, which keeps it in place
};

}  // namespace DataBase
