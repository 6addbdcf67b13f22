// quorvel-calc's samples table: one row per calculated assay, as the window's results list.
#include "CalcSamplesTable.h"

#include "base/NumberText.h"
#include "data/ReplacingFile.h"

#include <cstdio>
#include <cstring>

namespace {

// Returns text unchanged unless it holds a comma, quote, CR or LF; otherwise wraps it in quotes
// and doubles each quote, so a"b,c becomes "a""b,c".
std::string CsvText(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Builds one row: the assay id, its quoted-as-needed sample name, then nine numbers in the
// header's order, each written by FormatShortest.
std::string CsvLine(const CalcSample& sample) {
    const MolarMassAverages& a = sample.results->averages;
    std::string line = std::to_string(sample.assay->id) + "," + CsvText(sample.assay->sample);
    for (const double value : {a.Mn, a.Mw, a.MwMn, a.Mz, a.Mz1, a.Mp, sample.results->outsideRange, sample.constants.K,
                               sample.constants.Alpha})
        line += "," + FormatShortest(value);
    return line + "\n";
}

}  // namespace

std::vector<CalcSample> CalcSamples(const CalcOutcome& outcome) {
    std::vector<CalcSample> samples;
    // outcome.workbench must be non-null; it is null when the run stopped before any assay loaded.
    const CCalibration& calibration = outcome.workbench->Calibration();
    for (const AssayResults& results : calibration.assayResults) {
        const auto index = static_cast<size_t>(results.assayIndex);
        // The pointers refer into the calibration's own vectors, so rerunning the calibration
        // invalidates them.
        samples.push_back({&calibration.Assays[index], &results, calibration.ConstantsOf(index)});
    }
    return samples;
}

bool WriteCalcCsv(const CalcOutcome& outcome, const std::string& path, std::string& error) {
    std::string text = "id,sample,Mn,Mw,MwMn,Mz,Mz1,Mp,outsideRange,K,Alpha\n";
    for (const CalcSample& sample : CalcSamples(outcome)) text += CsvLine(sample);
    ReplacingFile file(path);
    // A short write leaves the stream's error set, which Commit reports.
    if (file.Stream() != nullptr) std::fwrite(text.data(), 1, text.size(), file.Stream());
    // When Stream() is null nothing is written, and the failure is left to Commit to report.
    if (file.Commit()) return true;
    error = std::strerror(file.FailedError());
    return false;
}
