// Which channels the included assays offer, and the one-method check with its question.
#include "workbench/ChannelList.h"

#include "texts/ChannelTexts.h"

#include <algorithm>
#include <string>

namespace {

void ExcludeAll(std::vector<Assay>& assays) {
    for (Assay& assay : assays) assay.included = 0;
}

Assay* AssayAt(std::vector<Assay>& assays, int32_t row) {
    return row >= 0 && static_cast<size_t>(row) < assays.size() ? &assays[row] : nullptr;
}

int32_t ChannelCount(const Assay* assay) { return assay ? static_cast<int32_t>(assay->channels.size()) : 0; }

// The channel at index of the first of assays (of the included ones only, when includedOnly) that has
// one; null when none has.
const Channel* ChannelAt(const std::vector<Assay>& assays, size_t index, bool includedOnly) {
    for (const Assay& assay : assays)
        if ((!includedOnly || assay.included != 0) && index < assay.channels.size()) return &assay.channels[index];
    return nullptr;
}

ChannelListResult Entries(WorkbenchState& state, int32_t entries) {
    state.ChannelIndex = 0;
    return {true, entries};
}

}  // namespace

ChannelListResult RebuildChannels(WorkbenchState& state, int32_t changedRow, MessageSink& messages) {
    Assay* changed = AssayAt(state.Assays, changedRow);
    int32_t entries = 0;
    bool first = true;
    std::string method;
    for (Assay& assay : state.Assays) {
        if (assay.included == 0) continue;
        if (!first && assay.method != method) {
            if (changedRow == -1) {
                // The first included assay's method rules; every other one is left out by name.
                assay.included = 0;
                messages.Show({MessageId::OtherMethodLeftOut, assay.sample});
                continue;
            } else {
                const MessageSink::Answer answer =
                    messages.Show(MessageId::OtherMethodQuestion, MessageId::OtherMethodCaption,
                                  MessageSink::Buttons::OkCancel, MessageSink::Icon::Question);
                if (answer == MessageSink::Answer::Cancel) {
                    if (changed) changed->included = 0;
                    return {};
                }
                if (answer == MessageSink::Answer::Ok) {
                    ExcludeAll(state.Assays);
                    if (changed) changed->included = 1;
                }
                return Entries(state, entries);
            }
        }
        method = assay.method;
        first = false;
        entries = std::max(entries, changedRow != -1 ? ChannelCount(changed) : ChannelCount(&assay));
    }
    return Entries(state, entries);
}

std::vector<std::string> ChannelEntryTexts(const std::vector<Assay>& assays, int32_t entries) {
    std::vector<std::string> texts;
    for (size_t index = 0; index < static_cast<size_t>(std::max(entries, 0)); ++index) {
        const Channel* channel = ChannelAt(assays, index, true);
        if (channel == nullptr) channel = ChannelAt(assays, index, false);
        // Entries come from the listed assays' channel counts; an index none of them has keeps its place.
        texts.push_back(channel ? ChannelEntryText(*channel) : std::to_string(index));
    }
    return texts;
}
