// The channel choice of the workbench: which channel indexes the included assays offer, and the
// check that every included assay was measured with one method.
#pragma once

#include "base/MessageSink.h"
#include "workbench/WorkbenchState.h"

#include <cstdint>
#include <string>
#include <vector>

struct ChannelListResult {
    bool rebuilt = false;  // the channel entries were rebuilt and ChannelIndex set to 0
    int32_t entries = 0;  // entries 0 .. entries-1, when rebuilt
};

// Walks the included assays. On a method differing from the first included assay's: with changedRow -1
// that assay is excluded and named in a message; otherwise the user is asked whether to switch to the assay of
// changedRow (OK keeps only it included, Cancel excludes it and keeps the channel entries as they
// were). The entries are the channel counts of the included assays (of the changed row's assay when
// changedRow is not -1).
ChannelListResult RebuildChannels(WorkbenchState& state, int32_t changedRow, MessageSink& messages);

// The texts of the channel combo's entries 0 .. entries-1: entry i names the channel at index i of the
// first included assay that has one (of the first listed one when no included assay has it) as the host
// numbers it (ChannelEntryText); the entry's index stays what the state and the profile keep.
std::vector<std::string> ChannelEntryTexts(const std::vector<Assay>& assays, int32_t entries);
