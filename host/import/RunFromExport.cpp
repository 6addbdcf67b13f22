// Exports read into runs: file bytes, the text reader, the uniform axis and the whole-run peak.
#include "host/import/RunFromExport.h"

#include "host/import/AiaExport.h"
#include "host/import/FileContent.h"
#include "host/import/UniformAxis.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

ExportRead Refused(std::string description) {
    ExportRead read;
    read.description = std::move(description);
    return read;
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

// What the two readers give alike: a sample's name and the channels on a uniform axis, and for an AIA
// file its detector, injection time and peak table.
struct Sampled {
    std::string sampleName;
    std::string detectorName;
    int64_t injected = 0;
    UniformRun axis;
    std::vector<TableItem> peaks;
};

// The bytes that tell a netCDF file.
constexpr std::uintmax_t kMagicBytes = 8;

// Whether the bytes are a netCDF file: classic (CDF 1, 2 or 5) or netCDF-4 (HDF5).
bool IsNetcdf(std::string_view bytes) {
    return bytes.starts_with("CDF\x01") || bytes.starts_with("CDF\x02") || bytes.starts_with("CDF\x05") ||
           bytes.starts_with("\x89HDF\r\n\x1A\n");
}

// The AIA file's channel on its axis: as sampled, or its retention times resampled where they are
// not uniform.
UniformRun AxisOf(AiaExport& aia) {
    if (aia.times.empty()) return SampledRun(aia.start, aia.step, std::move(aia.values));
    std::vector<std::vector<double>> channels;
    channels.emplace_back(aia.values.begin(), aia.values.end());
    return MakeUniform(aia.times, channels);
}

// The AIA file's content; false with the reason.
bool ReadAia(const std::string& path, Sampled& sampled, std::string& reason) {
    AiaExport aia = ReadAiaExport(path);
    if (!aia.ok) {
        reason = aia.description;
        return false;
    }
    sampled.sampleName = aia.sampleName;
    sampled.detectorName = aia.detectorName;
    sampled.injected = aia.injected;
    sampled.axis = AxisOf(aia);
    for (const AiaPeak& peak : aia.peaks) {
        TableItem item;
        item.name = peak.name;
        item.time = peak.time;
        item.front = peak.front;
        item.back = peak.back;
        sampled.peaks.push_back(item);
    }
    return true;
}

bool ReadText(std::string_view bytes, const TextExportOptions& options, Sampled& sampled, std::string& reason) {
    const TextExport text = ReadTextExport(bytes, options);
    if (!text.ok) {
        reason = text.description;
        return false;
    }
    sampled.sampleName = text.sampleName;
    sampled.axis = MakeUniform(text.times, text.channels);
    return true;
}

// The fingerprint of a file's bytes given in pieces, each but the last a whole number of eight-byte
// words: one multiplication per word, where a byte at a time took a tenth of a second for 100 MiB.
class Fingerprinter {
public:
    explicit Fingerprinter(uint64_t size) : hash_(Mix(14695981039346656037ull, size)) {}
    void Add(std::string_view bytes) {
        std::size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at, 8);
            hash_ = Mix(hash_, word);
        }
        tail_ = 0;
        if (at < bytes.size()) std::memcpy(&tail_, bytes.data() + at, bytes.size() - at);
    }
    uint64_t Value() const { return Mix(hash_, tail_); }

private:
    static uint64_t Mix(uint64_t hash, uint64_t word) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        return hash ^ (hash >> 32);  // the product carries bits only upwards
    }

    uint64_t hash_;
    uint64_t tail_ = 0;
};

// The fingerprint of the file at path (size bytes), read in pieces; nothing when it cannot be read whole.
std::optional<uint64_t> FileFingerprint(const std::string& path, std::uintmax_t size) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;  // a whole number of words
    std::ifstream in(path, std::ios::binary);
    const std::unique_ptr<char[]> piece(new char[kPiece]);
    Fingerprinter fingerprint(size);
    for (std::uintmax_t left = size; left > 0;) {
        const auto count = static_cast<std::size_t>(std::min<std::uintmax_t>(left, kPiece));
        if (!in.read(piece.get(), static_cast<std::streamsize>(count))) return std::nullopt;
        fingerprint.Add({piece.get(), count});
        left -= count;
    }
    return fingerprint.Value();
}

}  // namespace

uint64_t Fingerprint(std::string_view bytes) {
    Fingerprinter fingerprint(bytes.size());
    fingerprint.Add(bytes);
    return fingerprint.Value();
}

ExportRead ReadRunFromExport(const std::string& path, const TextExportOptions& options) {
    // An AIA file is read by the netCDF library from the file and fingerprinted in pieces, never held
    // whole; a text export is read whole.
    FileContent file = ReadFileContent(path, kMostExportBytes, kMagicBytes);
    const bool aia = file.ok && IsNetcdf(file.View());
    if (file.ok && !aia) file = ReadFileContent(path, kMostExportBytes);
    if (!file.ok) return Refused(std::move(file.description));
    std::string reason;
    Sampled sampled;
    const bool read = aia ? ReadAia(path, sampled, reason) : ReadText(file.View(), options, sampled, reason);
    if (!read) return Refused(path + ": " + reason);
    const std::optional<uint64_t> fingerprint = aia ? FileFingerprint(path, file.fileSize) : Fingerprint(file.View());
    if (!fingerprint) return Refused(path + ": cannot be read");
    UniformRun& uniform = sampled.axis;
    if (!uniform.ok) return Refused(path + ": " + uniform.description);
    ExportRead result;
    result.ok = true;
    if (uniform.resampled)
        result.notes.push_back(path + ": the times were not evenly spaced (up to " + Minutes(uniform.deviation) +
                               " min off); resampled on a step of " + Minutes(uniform.step) + " min");
    ImportedRun& run = result.run;
    run.source = path;
    run.sample = sampled.sampleName.empty() ? fs::path(path).stem().string() : sampled.sampleName;
    run.date = sampled.injected != 0 ? sampled.injected : ModificationTime(path);
    run.fingerprint = *fingerprint;
    for (std::size_t c = 0; c < uniform.channels.size(); ++c) {
        Channel channel;
        channel.number = static_cast<int32_t>(c + 1);
        channel.name = sampled.detectorName;
        channel.value1 = uniform.start;
        channel.value2 = uniform.step;
        channel.samples = SampleBuffer<float>(std::move(uniform.channels[c]));
        run.channels.push_back(std::move(channel));
    }
    Channel& first = run.channels.front();
    first.table = sampled.peaks.empty() ? std::vector<TableItem>{WholeRunPeak(first)} : sampled.peaks;
    return result;
}
