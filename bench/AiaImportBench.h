// Figure 7: importing a 100 MiB AIA run with cds-import's reader and store, against its floor, the
// netCDF library reading the run's ordinate_values plus the chromatogram file written from them.
#pragma once

#include <cstddef>
#include <string>

class AiaImportBench {
public:
    // Writes folder/big.cdf: values float64 samples of a uniform run (100 MiB for 13,107,200), with
    // its sample's name and one peak.
    AiaImportBench(const std::string& folder, std::size_t values);

    // The import as cds-import does it: the export read into a run and stored into a fresh database
    // and chromatograms folder (made and removed outside the timing by the caller's Prepare).
    void Prepare();
    void Import();
    // The least an import must do: open the file with the library, read ordinate_values as floats,
    // write them as a chromatogram file.
    void Floor();

private:
    std::string folder_;
    std::string export_;
    std::string database_;
    std::string chromatograms_;
};
