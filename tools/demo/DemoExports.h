// Runs as instruments export them, for the demo laboratory's import: an AIA (netCDF) file and a
// delimited text file of one detector channel.
#pragma once

#include "records/TableItem.h"

#include <string>
#include <vector>

struct DemoExportRun {
    std::string sample;
    int64_t injected = 0;  // seconds since 1970 UTC
    double step = 0.0;  // minutes between samples, the first at 0
    std::vector<float> values;  // the refractive-index detector's signal
    std::vector<TableItem> peaks;  // time, front and back in minutes; unnamed peaks keep no name
};

// Writes run as a classic netCDF AIA file: sample, detector and injection time as global attributes,
// times in seconds, values as floats, the peak table when there is one. "" when written, else why not.
std::string WriteAiaExport(const std::string& path, const DemoExportRun& run);
// Writes run as a text export as a Russian instrument writes it: a header naming the sample, then
// "volume;signal" rows separated by ";" with "," as the decimal mark, the volume in mL at flow mL/min.
// "" when written, else why not.
std::string WriteTextExport(const std::string& path, const DemoExportRun& run, double flow);
