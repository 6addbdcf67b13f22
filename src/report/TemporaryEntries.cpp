// The record of a builder's temporary entries and their removal.
#include "report/TemporaryEntries.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

TemporaryEntries::~TemporaryEntries() { RemoveAll(); }

std::string TemporaryEntries::Create(const std::string& suffix, TemporaryKind kind) {
    paths_.reserve(paths_.size() + 2);  // nothing made is left unrecorded for want of memory
    std::string entry = CreateTemporaryEntry(suffix, kind);
    if (entry.empty()) return entry;
    paths_.push_back(entry.substr(0, entry.size() - suffix.size()));
    paths_.push_back(entry);
    return entry;
}

namespace {

void RemoveEntry(const std::string& path) noexcept {
    std::error_code ignored;  // the user may have moved or removed it, or a folder may refuse it
    // A link put in a picture folder is removed, never followed.
    std::filesystem::remove_all(path, ignored);
}

}  // namespace

void TemporaryEntries::Remove(const std::string& entry) noexcept {
    // Each entry follows its placeholder: placeholders stand at even positions, entries at odd ones.
    const auto at = std::find(paths_.begin(), paths_.end(), entry);
    if (at == paths_.end() || (at - paths_.begin()) % 2 == 0) return;
    RemoveEntry(*at);
    RemoveEntry(*(at - 1));
    paths_.erase(at - 1, at + 1);
}

void TemporaryEntries::RemoveAll() noexcept {
    for (const std::string& path : paths_) RemoveEntry(path);
    paths_.clear();
}
