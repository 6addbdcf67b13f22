// Exports read into runs: file bytes, the text reader, the uniform axis and the whole-run peak.
#include "host/import/RunFromExport.h"

#include "host/import/UniformAxis.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

ExportRead Refused(const std::string& path, const std::string& reason) {
    ExportRead read;
    read.description = path + ": " + reason;
    return read;
}

// The file's bytes; false with the reason when it cannot be read or is too large.
bool ReadBytes(const std::string& path, std::string& bytes, std::string& reason) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        reason = error.message();
        return false;
    }
    if (size > kMostExportBytes) {
        reason =
            std::to_string(size) + " bytes, more than the " + std::to_string(kMostExportBytes) + " an export may have";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
        reason = "cannot be read";
        return false;
    }
    return true;
}

int64_t ModificationTime(const std::string& path) {
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(path, error);
    if (error) return 0;
    const auto since = fs::file_time_type::clock::to_sys(written).time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

// One unnamed peak from the first sample to the last, at the highest one.
TableItem WholeRunPeak(const Channel& channel) {
    TableItem peak;
    const std::vector<float>& samples = channel.samples.Values();
    const auto highest = std::max_element(samples.begin(), samples.end());
    const auto last = static_cast<double>(samples.size() - 1);
    peak.front = channel.value1;
    peak.back = channel.value1 + last * channel.value2;
    peak.time = channel.value1 + static_cast<double>(highest - samples.begin()) * channel.value2;
    peak.height = *highest;
    peak.left = 0;
    peak.right = static_cast<int32_t>(samples.size() - 1);
    return peak;
}

std::string Minutes(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

uint64_t Fingerprint(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

ExportRead ReadRunFromExport(const std::string& path, const TextExportOptions& options) {
    std::string bytes;
    std::string reason;
    if (!ReadBytes(path, bytes, reason)) return Refused(path, reason);
    const TextExport text = ReadTextExport(bytes, options);
    if (!text.ok) return Refused(path, text.description);
    const UniformRun uniform = MakeUniform(text.times, text.channels);
    if (!uniform.ok) return Refused(path, uniform.description);
    ExportRead read;
    read.ok = true;
    if (uniform.resampled)
        read.notes.push_back(path + ": the times were not evenly spaced (up to " + Minutes(uniform.deviation) +
                             " min off); resampled on a step of " + Minutes(uniform.step) + " min");
    ImportedRun& run = read.run;
    run.source = path;
    run.sample = text.sampleName.empty() ? fs::path(path).stem().string() : text.sampleName;
    run.date = ModificationTime(path);
    run.fingerprint = Fingerprint(bytes);
    for (std::size_t c = 0; c < uniform.channels.size(); ++c) {
        Channel channel;
        channel.number = static_cast<int32_t>(c + 1);
        channel.value1 = uniform.start;
        channel.value2 = uniform.step;
        channel.samples = SampleBuffer<float>(uniform.channels[c]);
        run.channels.push_back(std::move(channel));
    }
    run.channels.front().table = {WholeRunPeak(run.channels.front())};
    return read;
}
