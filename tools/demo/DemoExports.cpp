// The demo's instrument exports: an AIA file written with the netCDF library and a text export.
#include "DemoExports.h"

#include "AiaFiles.h"

#include <cstdio>
#include <ctime>
#include <fstream>

namespace {

// AIA times are in seconds while DemoExportRun keeps minutes; each conversion below multiplies by
// this, so a step of 0.01 min becomes a sampling interval of 0.6 s.
constexpr double kSecondsPerMinute = 60.0;

// "YYYYMMDDhhmmss+0000", the AIA time stamp of seconds since 1970 UTC.
std::string TimeStamp(int64_t seconds) {
    // gmtime_r gives UTC fields whatever the machine's time zone, which is why the "+0000" suffix
    // is written literally.
    const std::time_t time = seconds;
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S+0000", &utc);
    return text;
}

// The peak table's times in seconds: one of time, front or back of each peak.
std::vector<double> PeakSeconds(const std::vector<TableItem>& peaks, double TableItem::*time) {
    std::vector<double> seconds;
    for (const TableItem& peak : peaks) seconds.push_back(peak.*time * kSecondsPerMinute);
    return seconds;
}

AiaFiles::Description AiaOf(const DemoExportRun& run) {
    using namespace AiaFiles;
    // Attributes come first, then the signal on a point_number dimension sized by the value count.
    Description file{
        {TextAttribute("sample_name", run.sample), TextAttribute("detector_name", "RI"),
         TextAttribute("detector_unit", "mV"), TextAttribute("injection_date_time_stamp", TimeStamp(run.injected)),
         TextAttribute("retention_unit", "seconds")},
        {Numbers("ordinate_values", NC_FLOAT, {{"point_number", run.values.size()}},
                 std::vector<double>(run.values.begin(), run.values.end())),
         Numbers("actual_delay_time", NC_DOUBLE, {}, {0.0}),
         Numbers("actual_sampling_interval", NC_DOUBLE, {}, {run.step * kSecondsPerMinute})}};
    // Without peaks the file has no peak_number dimension and no peak variables.
    if (run.peaks.empty()) return file;
    // All three peak variables share this one dimension, sized by the peak count.
    const Dimensions peaks = {{"peak_number", run.peaks.size()}};
    file.variables.push_back(
        Numbers("peak_retention_time", NC_DOUBLE, peaks, PeakSeconds(run.peaks, &TableItem::time)));
    file.variables.push_back(Numbers("peak_start_time", NC_DOUBLE, peaks, PeakSeconds(run.peaks, &TableItem::front)));
    file.variables.push_back(Numbers("peak_end_time", NC_DOUBLE, peaks, PeakSeconds(run.peaks, &TableItem::back)));
    return file;
}

}  // namespace

std::string WriteAiaExport(const std::string& path, const DemoExportRun& run) {
    // NC_CLOBBER replaces any file already at path.
    const int status = AiaFiles::Write(path, AiaOf(run), NC_CLOBBER);
    return status == NC_NOERR ? std::string() : "cannot write " + path + ": " + nc_strerror(status);
}

std::string WriteTextExport(const std::string& path, const DemoExportRun& run, double flow) {
    // Binary mode keeps the explicit "\r\n" line endings from being translated.
    std::ofstream out(path, std::ios::binary);
    out << "Образец: " << run.sample << "\r\nОбъём, мл;Сигнал RI, мВ\r\n";
    char line[64];  // float values written with 9 digits read back as the same floats
    for (std::size_t i = 0; i < run.values.size(); ++i) {
        // Row i's volume is i * step * flow: row 100 at a step of 0.01 min and 1 mL/min is
        // "1,0000" after the swap below.
        std::snprintf(line, sizeof line, "%.4f;%.9g\r\n", static_cast<double>(i) * run.step * flow, run.values[i]);
        for (char* c = line; *c; ++c)
            if (*c == '.') *c = ',';
        out << line;
    }
    // Closing before the test makes a failed final flush count as a failed write.
    out.close();
    return out ? std::string() : "cannot write " + path;
}
