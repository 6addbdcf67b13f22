// libFuzzer target: any bytes as an instrument's delimited text export, read in minutes and put on a
// uniform axis as cds-import does. A read gives a description and no rows, or rows of finite numbers,
// one value per channel in every row; written back as tab-separated text with every digit, it reads to
// the same numbers. The uniform axis of a read run has channels as long as each other, a positive step
// and at most kMostResampledPerGiven samples per row, or is refused with a description.
#include "FuzzChecks.h"

#include "host/import/TextExport.h"
#include "host/import/UniformAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string Written(const TextExport& read) {
    std::string text;
    char number[32];
    for (std::size_t row = 0; row < read.times.size(); ++row) {
        std::snprintf(number, sizeof number, "%.17g", read.times[row]);
        text += number;
        for (const std::vector<double>& channel : read.channels) {
            std::snprintf(number, sizeof number, "\t%.17g", channel[row]);
            text += number;
        }
        text += '\n';
    }
    return text;
}

void CheckRows(const TextExport& read) {
    Require(read.description.empty(), "a read has no description");
    Require(!read.times.empty() && !read.channels.empty() && read.channels.size() <= kMostTextChannels,
            "a read has rows and between one and the most channels");
    for (const std::vector<double>& channel : read.channels)
        Require(channel.size() == read.times.size(), "every channel has a value in every row");
    for (std::size_t row = 0; row < read.times.size(); ++row) {
        Require(std::isfinite(read.times[row]), "a time is finite");
        for (const std::vector<double>& channel : read.channels)
            Require(std::isfinite(channel[row]), "a value is finite");
    }
}

void CheckAxis(const TextExport& read) {
    const UniformRun run = MakeUniform(read.times, read.channels);
    if (!run.ok) {
        Require(!run.description.empty() && run.channels.empty(), "a refused axis says why and holds nothing");
        return;
    }
    Require(run.step > 0.0 && std::isfinite(run.start) && run.channels.size() == read.channels.size(),
            "an axis has a positive step and every channel");
    for (const std::vector<float>& channel : run.channels) {
        Require(channel.size() == run.channels.front().size() &&
                    channel.size() <= kMostResampledPerGiven * read.times.size(),
                "the channels are as long as each other and bounded by the rows");
        Require(std::all_of(channel.begin(), channel.end(), [](float v) { return std::isfinite(v); }),
                "every sample stored is finite as float32");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TextExport read = ReadTextExport(bytes, {});
    if (!read.ok) {
        Require(!read.description.empty() && read.times.empty(), "a refusal says why and holds no rows");
        return 0;
    }
    CheckRows(read);
    const TextExport again = ReadTextExport(Written(read), {TimeUnit::Minutes, 0.0, '.'});
    Require(again.ok && again.times == read.times && again.channels == read.channels,
            "written back with every digit, the rows read the same");
    CheckAxis(read);
    return 0;
}
