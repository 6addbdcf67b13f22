// How the workbench names a detector channel: by the number the host gives it (its file viewer's
// tabs), not by its place in the file, with the detector's name beside it where the file has one.
#pragma once

#include "records/Channel.h"

#include <string>

// Stands between a channel's number and its detector's name: "2 — RI".
inline constexpr const char* kChannelNameSeparator = " — ";

// "2" for channel number 2 without a name, "2 — RI" for one named "RI".
std::string ChannelEntryText(const Channel& channel);
