// The temporary files and folders one report builder made (pages, their placeholders, picture
// folders), removed together when it goes: a page the browser shows must outlive its report, but
// not the module that made it.
#pragma once

#include "report/TemporaryFiles.h"

#include <string>
#include <vector>

class TemporaryEntries {
public:
    TemporaryEntries() = default;
    // Removes every entry made, as RemoveAll.
    ~TemporaryEntries();
    TemporaryEntries(const TemporaryEntries&) = delete;
    TemporaryEntries& operator=(const TemporaryEntries&) = delete;

    // A new entry as CreateTemporaryEntry makes it, kept with its placeholder for removal; "" when
    // none could be made.
    std::string Create(const std::string& suffix, TemporaryKind kind);
    // Removes entry, one that Create made, with its placeholder, and forgets both; nothing for any
    // other path.
    void Remove(const std::string& entry) noexcept;
    // Removes every entry made so far (a folder with what it holds) and forgets them. An entry that is
    // already gone is no fault; one that cannot be removed is left behind.
    void RemoveAll() noexcept;
    // Every entry made and not yet removed, each placeholder before its entry.
    const std::vector<std::string>& Paths() const { return paths_; }

private:
    std::vector<std::string> paths_;
};
