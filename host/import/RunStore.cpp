// Storing imported runs: the file first, then the rows, each undone when the next step fails.
#include "host/import/RunStore.h"

#include "data/COrbitasFile4.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

StoredRun Refused(std::string description) {
    StoredRun stored;
    stored.description = std::move(description);
    return stored;
}

// The run's [peak] rows: its first channel's table.
std::vector<PeakRow> PeakRows(const ImportedRun& run) {
    // Only the first channel's table gives peak rows; a run without channels adds its assay with
    // no peaks.
    if (run.channels.empty()) return {};
    return PeakRowsOf(run.channels.front().table, run.channels.front().number);
}

}  // namespace

RunStore::RunStore(AssayDatabase& database, std::string chromatograms)
    : database_(database), chromatograms_(std::move(chromatograms)) {}

// Names the file after the source's stem and its fingerprint as 16 zero-padded hex digits (the
// buffer holds those and the terminator); source "C:/x/run1.txt" with fingerprint 0x2a gives
// "run1-000000000000002a.chr" in the absolute chromatograms folder.
std::string RunStore::FileOf(const ImportedRun& run) const {
    char fingerprint[17];
    std::snprintf(fingerprint, sizeof fingerprint, "%016llx", static_cast<unsigned long long>(run.fingerprint));
    const std::string name = fs::path(run.source).stem().string() + "-" + fingerprint + ".chr";
    return (fs::absolute(chromatograms_) / name).string();
}

StoredRun RunStore::Add(const ImportedRun& run) {
    const std::string path = FileOf(run);
    std::string message;
    int32_t earlier = 0;
    // The lookup is by the full path FileOf gives, so the same source stem and fingerprint find
    // the earlier row; a failing lookup refuses with the database's message.
    if (!database_.AssayOfFile(path, earlier, message)) return Refused(message);
    if (earlier != 0) {
        StoredRun stored = Refused(run.source + " was imported before, as assay " + std::to_string(earlier));
        stored.assayId = earlier;
        stored.alreadyImported = true;
        return stored;
    }
    std::error_code error;
    if (fs::exists(path, error))
        return Refused(path + " exists, but no assay names it; move it away to import " + run.source + " again");
    COrbitasFile4 file;
    file.passport.sample = run.sample;
    file.passport.method = run.method;
    file.passport.graduation = run.calibration;
    file.passport.date = run.date;
    file.channels = run.channels;
    // The file is written before the rows, so no [assay] row is added when writing fails.
    if (const COrbitasFile4::Outcome written = file.Write(path); !written) return Refused(written.Description());
    StoredRun stored;
    // Id 0 goes in; the id AddRun gives back lands in stored.assayId.
    const AssayRow row{0, run.date, path, run.sample, "", run.method, run.calibration};
    if (!database_.AddRun(row, PeakRows(run), stored.assayId, message)) {
        fs::remove(path, error);  // a file no row names would be told as a stray at the next import
        return Refused(message);
    }
    stored.ok = true;
    return stored;
}

std::string ChromatogramsFolderOf(const AssayDatabase& database) {
    std::vector<AssayRow> rows;
    std::string message;
    std::error_code error;
    // Used only when the rows can be read, there is at least one, and its folder still exists.
    if (database.Assays(rows, message) && !rows.empty()) {
        const fs::path folder = fs::path(rows.back().fileName).parent_path();
        if (!folder.empty() && fs::is_directory(folder, error)) return folder.string();
    }
    // A database at "D:/lab/assays.db" gives "D:/lab/chromatograms".
    return (fs::absolute(database.Path(), error).parent_path() / "chromatograms").string();
}
