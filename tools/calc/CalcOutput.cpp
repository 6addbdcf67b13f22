// quorvel-calc's printed results: text for people, JSON for scripts.
#include "CalcOutput.h"

#include "CalcSamplesTable.h"
#include "base/NumberText.h"
#include "texts/CoefficientTexts.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// The shortest text that reads back as the same double; a quoted word for a non-finite value.
std::string JsonNumber(double value) {
    // JSON has no literal for NaN or infinity, so these become quoted words; NaN is tested first,
    // and the sign of an infinity picks "inf" or "-inf".
    if (std::isnan(value)) return "\"nan\"";
    if (std::isinf(value)) return value > 0 ? "\"inf\"" : "\"-inf\"";
    return FormatShortest(value);
}

// Escapes only what JSON requires: the quote, the backslash and bytes below 0x20; bytes from 0x80
// up are copied unchanged, so UTF-8 text passes through as it is.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Writes each element through write and joins them with commas; an empty vector gives "[]". write
// may be a function such as JsonNumber or a lambda returning std::string.
template <typename T, typename Write>
std::string JsonArray(const std::vector<T>& values, Write write) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + write(values[i]);
    return out + "]";
}

// x and y are written as two separate arrays; their lengths are not compared.
std::string JsonPairs(const std::vector<double>& x, const std::vector<double>& y) {
    return "{\"x\":" + JsonArray(x, JsonNumber) + ",\"y\":" + JsonArray(y, JsonNumber) + "}";
}

std::string JsonOptional(const std::optional<double>& value) { return value ? JsonNumber(*value) : "null"; }

// The text name is what the text output shows; the JSON key differs only for Mw/Mn (MwMn) and Mz+1
// (Mz1).
struct NamedResult {
    const char* textName;
    const char* jsonName;
    double value;
};

// This order fixes the order of the text lines, the JSON keys and the samples table columns, and
// the title line in WriteSamplesAndFit must follow it.
std::vector<NamedResult> Results(const MolarMassAverages& s) {
    return {{"Mn", "Mn", s.Mn}, {"Mw", "Mw", s.Mw},     {"Mw/Mn", "MwMn", s.MwMn},
            {"Mz", "Mz", s.Mz}, {"Mz+1", "Mz1", s.Mz1}, {"Mp", "Mp", s.Mp}};
}

// The six values are brace-initialised, so their order must match the order in which
// MolarMassAverages takes its members.
MolarMassAverages AveragesOf(const CalibrationResults& s) { return {s.Mn, s.Mw, s.MwMn, s.Mz, s.Mz1, s.Mp}; }

// "Mn":...,"Mw":... without braces.
std::string JsonFields(const std::vector<NamedResult>& results) {
    std::string out;
    for (const NamedResult& result : results)
        out += std::string(out.empty() ? "" : ",") + "\"" + result.jsonName + "\":" + JsonNumber(result.value);
    return out;
}

// k0 to k3, and k4 and k5 where the fitted degree has them.
std::vector<double> Coefficients(const CalcOutcome& outcome) {
    const CalibrationResults& s = outcome.workbench->State().results;
    const std::vector<double> all{s.k0, s.k1, s.k2, s.k3, s.k4, s.k5};
    // The count from PrintedCoefficientCount must not exceed six, the size of all, or the slice
    // runs past its end.
    const size_t printed = PrintedCoefficientCount(outcome.workbench->Calibration().fittedDegree);
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(printed)};
}

std::string JsonSample(const CalcSample& sample) {
    // Needs sample.assay and sample.results to point at live data; mwd holds the distribution's
    // three arrays side by side.
    const MolarMassDistribution& d = sample.results->distribution;
    return "{\"id\":" + std::to_string(sample.assay->id) + ",\"sample\":" + JsonString(sample.assay->sample) +
           ",\"isCalibration\":" + (sample.assay->isCalibration ? "true" : "false") + "," +
           JsonFields(Results(sample.results->averages)) +
           ",\"outsideRange\":" + JsonNumber(sample.results->outsideRange) +
           ",\"K\":" + JsonNumber(sample.constants.K) + ",\"Alpha\":" + JsonNumber(sample.constants.Alpha) +
           ",\"mwd\":{\"lgM\":" + JsonArray(d.lgM, JsonNumber) + ",\"w\":" + JsonArray(d.w, JsonNumber) +
           ",\"cumulative\":" + JsonArray(d.cumulative, JsonNumber) + "}}";
}

std::string JsonFit(const FitQuality& fit) {
    return "{\"degree\":" + std::to_string(fit.degree) + ",\"r2\":" + JsonOptional(fit.r2) +
           ",\"stdError\":" + JsonOptional(fit.stdError) + "}";
}

// Fifteen significant digits in general form, as for every number in the text output.
std::string TextOptional(const std::optional<double>& value) { return value ? FormatGeneral(*value, 15) : "undefined"; }

// The samples table and the fit's quality, after everything the text showed before them.
void WriteSamplesAndFit(std::ostream& out, const CalcOutcome& outcome) {
    out << "samples: id  sample  Mn  Mw  Mw/Mn  Mz  Mz+1  Mp  outside range %\n";
    for (const CalcSample& sample : CalcSamples(outcome)) {
        out << "  " << sample.assay->id << "  " << sample.assay->sample;
        for (const NamedResult& result : Results(sample.results->averages))
            out << "  " << FormatGeneral(result.value, 15);
        out << "  " << FormatGeneral(sample.results->outsideRange, 15) << "\n";
    }
    // The fit is printed even when no calibration was fitted; a missing R^2 or standard error
    // prints as "undefined".
    const FitQuality& fit = outcome.workbench->Calibration().fitQuality;
    out << "fit degree = " << fit.degree << "\n";
    out << "fit R^2 = " << TextOptional(fit.r2) << "\n";
    out << "fit standard error = " << TextOptional(fit.stdError) << "\n";
}

}  // namespace

void WriteCalcText(std::ostream& out, const CalcOutcome& outcome) {
    // Order: assays, calibration source, flow marker, points, then coefficients and averages when
    // calibrated, messages, and last the samples and the fit.
    const WorkbenchState& s = outcome.workbench->State();
    out << "assays:\n";
    for (const Assay& assay : s.Assays)
        out << "  [" << (assay.included ? 'x' : ' ') << "] " << assay.id << "  " << assay.sample << "  ("
            << assay.method << ", " << assay.channels.size() << " channels)\n";
    if (s.SavedInUse) {
        // A table entered here has no file yet.
        const bool entered = s.SavedInUsePath.empty();
        // Only a calibration read from a file shows its path after its made text.
        out << (entered ? "entered calibration: " : "saved calibration: ") << s.SavedInUse->name << "  ("
            << s.SavedInUse->made << (entered ? "" : ", " + s.SavedInUsePath) << ")\n";
    }
    if (const std::optional<double> reference = outcome.workbench->Calibration().flowReference)
        out << "flow marker: " << s.FlowMarker << " at " << FormatGeneral(*reference, 15) << " min\n";
    out << "points:\n";
    for (const PointsListRow& row : outcome.workbench->View().points) {
        out << "  [" << (row.used ? 'x' : ' ') << "]";
        for (const std::string& text : row.texts)
            if (!text.empty()) out << "  " << text;
        out << "\n";
    }
    // Without a fitted calibration there are no coefficients or averages to print, only the message why.
    const bool calibrated = !outcome.workbench->View().coefficientTexts.front().empty();
    // The coefficients are always taken, but the loop condition prints them only when calibrated.
    const std::vector<double> k = Coefficients(outcome);
    for (size_t i = 0; calibrated && i < k.size(); ++i) out << "k" << i << " = " << FormatGeneral(k[i], 15) << "\n";
    for (const NamedResult& result : Results(AveragesOf(s.results)))
        if (calibrated) out << result.textName << " = " << FormatGeneral(result.value, 15) << "\n";
    // Messages print whether or not a calibration was fitted, so a run that could not fit still
    // shows why.
    for (const std::string& message : outcome.messages->texts) out << "message: " << message << "\n";
    WriteSamplesAndFit(out, outcome);
}

void WriteCalcJson(std::ostream& out, const CalcOutcome& outcome) {
    const WorkbenchState& s = outcome.workbench->State();
    const std::string assays = JsonArray(s.Assays, [](const Assay& a) {
        return "{\"id\":" + std::to_string(a.id) + ",\"included\":" + (a.included ? "true" : "false") +
               ",\"sample\":" + JsonString(a.sample) + ",\"method\":" + JsonString(a.method) +
               ",\"channels\":" + std::to_string(a.channels.size()) + "}";
    });
    const std::vector<CalibrationPoint>& calPoints = outcome.workbench->Calibration().calPoints;
    const std::string points = JsonArray(outcome.workbench->View().points, [&calPoints](const PointsListRow& row) {
        // Copied into a vector because JsonArray takes a std::vector, whatever container row.texts
        // is.
        const std::vector<std::string> texts(row.texts.begin(), row.texts.end());
        // row.point indexes calPoints, so every view row must name an existing point.
        const CalibrationPoint& point = calPoints[row.point];
        // The keys keep their meaning for scripts: an unused point's are null, although the window shows
        // it measured against the calibration it was left out of.
        const auto measure = [&row](const std::optional<double>& value) {
            return row.used ? JsonOptional(value) : std::string("null");
        };
        return "{\"row\":" + JsonArray(texts, JsonString) + ",\"used\":" + (row.used ? "true" : "false") +
               ",\"fitMolarMass\":" + measure(point.curveMolarMass) + ",\"deviation\":" + measure(point.deviation) +
               "}";
    });
    // Unlike the text output, the JSON always carries results and k, even without a fitted
    // calibration.
    const std::string results = "{" + JsonFields(Results(AveragesOf(s.results))) + "}";
    const ChartData& chart = outcome.workbench->View().chart;
    // The keys come in a fixed order, with the two optional objects only at the end.
    out << "{\"assays\":" << assays << ",\"points\":" << points
        << ",\"k\":" << JsonArray(Coefficients(outcome), JsonNumber) << ",\"results\":" << results
        << ",\"curve\":" << JsonPairs(chart.curveX, chart.curveY)
        << ",\"plotted\":" << JsonPairs(chart.pointX, chart.pointY)
        << ",\"messages\":" << JsonArray(outcome.messages->texts, JsonString)
        << ",\"samples\":" << JsonArray(CalcSamples(outcome), JsonSample)
        << ",\"fit\":" << JsonFit(outcome.workbench->Calibration().fitQuality);
    // Only a run that took a saved calibration says so: every other run's output stays as it always was.
    if (s.SavedInUse)
        out << ",\"savedCalibration\":{\"file\":" << JsonString(s.SavedInUsePath)
            << ",\"name\":" << JsonString(s.SavedInUse->name) << ",\"made\":" << JsonString(s.SavedInUse->made) << "}";
    // Likewise a run that corrected the flow: the marker and the time every sample was corrected to.
    if (const std::optional<double> reference = outcome.workbench->Calibration().flowReference)
        out << ",\"flowMarker\":{\"component\":" << JsonString(s.FlowMarker)
            << ",\"reference\":" << JsonNumber(*reference) << "}";
    // Every control byte inside strings is escaped, so the whole object is one line ended by this
    // newline.
    out << "}\n";
}
