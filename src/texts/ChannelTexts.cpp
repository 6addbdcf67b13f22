// A channel's entry text: its number, which std::to_string writes without the process locale.
#include "texts/ChannelTexts.h"

std::string ChannelEntryText(const Channel& channel) {
    const std::string number = std::to_string(channel.number);
    return channel.name.empty() ? number : number + kChannelNameSeparator + channel.name;
}
