// The AIA import and its floor on one generated 100 MiB run.
#include "AiaImportBench.h"

#include "AiaFiles.h"
#include "data/COrbitasFile4.h"
#include "host/AssayDatabase.h"
#include "host/import/RunFromExport.h"
#include "host/import/RunStore.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The sampling interval in seconds. It goes into the export as actual_sampling_interval, and Floor
// divides it by 60. For 13,107,200 values it makes a run of 131,072 s.
constexpr double kIntervalSeconds = 0.01;  // 100 samples a second

// A slow drift and one broad peak, so that the run is no constant the library could store specially.
std::vector<double> Signal(std::size_t values) {
    std::vector<double> signal(values);
    // The peak is centred at 60% of the samples. With the 0.01 s step, this is the 0.6 * seconds
    // that the constructor writes as the peak's retention time.
    const double centre = 0.6 * static_cast<double>(values);
    // z is measured in widths from the centre. For 1,000 values, centre is 600 and width is 50.
    // Sample 650 then has z = 1, so its value is exp(-0.5) ≈ 0.607 plus a drift of 6.5e-4.
    const double width = 0.05 * static_cast<double>(values);
    for (std::size_t i = 0; i < values; ++i) {
        const double z = (static_cast<double>(i) - centre) / width;
        // The drift rises linearly from 0 to just under 1e-3 over the run, under a Gaussian whose
        // top is 1.
        signal[i] = 1e-3 * static_cast<double>(i) / static_cast<double>(values) + std::exp(-0.5 * z * z);
    }
    return signal;
}

}  // namespace

// The three paths come from the folder. The export is written once here, so generating it never
// counts in the timed Import or Floor.
AiaImportBench::AiaImportBench(const std::string& folder, std::size_t values)
    : folder_(folder),
      export_((fs::path(folder) / "big.cdf").string()),
      database_((fs::path(folder) / "import.db").string()),
      chromatograms_((fs::path(folder) / "imported").string()) {
    using namespace AiaFiles;
    // The run's length in seconds. The peak's start, retention and end times are 0.4, 0.6 and 0.8
    // of it, which puts the start and end two widths either side of the Gaussian in Signal.
    const double seconds = kIntervalSeconds * static_cast<double>(values);
    const Description file{{TextAttribute("sample_name", "PS 100 MiB"), TextAttribute("detector_name", "RI"),
                            TextAttribute("retention_unit", "seconds")},
                           {Numbers("ordinate_values", NC_DOUBLE, {{"point_number", values}}, Signal(values)),
                            Numbers("actual_delay_time", NC_DOUBLE, {}, {0.0}),
                            Numbers("actual_sampling_interval", NC_DOUBLE, {}, {kIntervalSeconds}),
                            Numbers("peak_retention_time", NC_DOUBLE, {{"peak_number", 1}}, {0.6 * seconds}),
                            Numbers("peak_start_time", NC_DOUBLE, {{"peak_number", 1}}, {0.4 * seconds}),
                            Numbers("peak_end_time", NC_DOUBLE, {{"peak_number", 1}}, {0.8 * seconds})}};
    // A non-zero status is a netCDF error code, which nc_strerror turns into text. NC_CLOBBER lets
    // a rerun overwrite an earlier big.cdf.
    if (const int status = Write(export_, file, NC_CLOBBER | NC_64BIT_OFFSET))
        throw std::runtime_error("cannot write " + export_ + ": " + nc_strerror(status));
}

void AiaImportBench::Prepare() {
    // Removing everything and recreating it gives each timed call an empty folder and an empty
    // database, whatever the last call left.
    fs::remove_all(chromatograms_);
    fs::remove(database_);
    fs::create_directories(chromatograms_);
    // The temporary stream creates a zero-length database file and closes it at the end of the
    // statement.
    std::ofstream(database_, std::ios::binary);
}

// The database, the read and the store are all built inside the call, so their setup counts in the
// timing. Any failure throws with the component's own description rather than timing a run that
// did less.
void AiaImportBench::Import() {
    AssayDatabase database;
    std::string message;
    if (!database.Open(database_, message)) throw std::runtime_error(message);
    const ExportRead read = ReadRunFromExport(export_, TextExportOptions{});
    if (!read.ok) throw std::runtime_error(read.description);
    RunStore store(database, chromatograms_);
    const StoredRun stored = store.Add(read.run);
    if (!stored.ok) throw std::runtime_error(stored.description);
}

void AiaImportBench::Floor() {
    int id = -1;
    int variable = -1;
    std::size_t count = 0;
    int dimension = -1;
    // The calls are chained with ||, so each inquiry runs only after the earlier ones succeeded.
    // netCDF returns 0 (NC_NOERR) on success, so any non-zero status ends up in the throw.
    if (nc_open(export_.c_str(), NC_NOWRITE, &id) != NC_NOERR || nc_inq_varid(id, "ordinate_values", &variable) ||
        nc_inq_vardimid(id, variable, &dimension) || nc_inq_dimlen(id, dimension, &count))
        throw std::runtime_error("the library cannot open " + export_);
    // The count is the length of ordinate_values' dimension: 13,107,200 floats, or 50 MiB, for the
    // benchmark's run.
    std::vector<float> values(count);
    const int status = nc_get_var_float(id, variable, values.data());
    // The file is closed before the status is checked, so a failed read still closes it.
    nc_close(id);
    if (status != NC_NOERR) throw std::runtime_error(nc_strerror(status));
    COrbitasFile4 file;
    file.channels.resize(1);
    file.channels[0].number = 1;
    // value2 takes the interval converted from seconds to minutes: 0.01 / 60 ≈ 0.000167.
    file.channels[0].value2 = kIntervalSeconds / 60.0;
    // The samples are moved in, so the floor pays for no copy.
    file.channels[0].samples = std::move(values);
    if (!file.Write((fs::path(chromatograms_) / "floor.chr").string()))
        throw std::runtime_error("cannot write the floor's chromatogram file");
}
