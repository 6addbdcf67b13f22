// The calibration file: one <calibration format="1"> element with its texts as child elements and its
// numbers as attributes, each double in its shortest text that reads back as the same double.
#include "workbench/SavedCalibration.h"

#include "base/NumberText.h"
#include "data/BoundedFile.h"
#include "data/ReplacingFile.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <utility>

namespace {

// ParseSavedCalibration refuses a document whose top element has any other name.
constexpr const char* kRoot = "calibration";
// The format attribute is compared as exact text with strcmp, so a value such as "1.0" is refused.
constexpr const char* kFormat = "1";

// The values of the fit element, in the order of CalibrationResults' coefficients.
constexpr const char* kCoefficientNames[] = {"k0", "k1", "k2", "k3", "k4", "k5"};

// A table of pointers lets writing and reading loop over the six coefficients by power. power must
// be below 6, and both callers stop at std::size(kCoefficientNames).
double* Coefficient(CalibrationResults& k, size_t power) {
    double* const coefficients[] = {&k.k0, &k.k1, &k.k2, &k.k3, &k.k4, &k.k5};
    return coefficients[power];
}

// FormatShortest gives the text that reads back as the same double.
void SetNumber(pugi::xml_node node, const char* name, double value) {
    node.append_attribute(name).set_value(FormatShortest(value).c_str());
}

// An empty optional writes no attribute at all, and Values::Optional reads that absence back as
// none.
void SetGiven(pugi::xml_node node, const char* name, const std::optional<double>& value) {
    if (value) SetNumber(node, name, *value);
}

void SetText(pugi::xml_node root, const char* name, const std::string& text) {
    root.append_child(name).text().set(text.c_str());
}

// type and dependence are written as indexes. ReadFit turns them back with CalibrationTypeAt and
// DependenceAt and refuses any index those reject.
void WriteFit(pugi::xml_node root, const SavedCalibration& saved) {
    pugi::xml_node fit = root.append_child("fit");
    fit.append_attribute("type").set_value(IndexOf(saved.fit.type));
    fit.append_attribute("dependence").set_value(IndexOf(saved.fit.formula));
    fit.append_attribute("degree").set_value(saved.fit.degree);
    fit.append_attribute("channel").set_value(saved.channel);
    // The coefficients are copied because Coefficient needs non-const results, while saved is
    // const.
    CalibrationResults coefficients = saved.fit.coefficients;
    for (size_t power = 0; power < std::size(kCoefficientNames); ++power)
        SetNumber(fit, kCoefficientNames[power], *Coefficient(coefficients, power));
    SetNumber(fit, "earliest", saved.fit.earliest);
    SetNumber(fit, "latest", saved.fit.latest);
    SetGiven(fit, "r2", saved.quality.r2);
    SetGiven(fit, "standard_error", saved.quality.stdError);
}

void WriteStandards(pugi::xml_node root, const SavedCalibration& saved) {
    // The element is written only when either constant is given. When it is absent, reading it
    // yields a null node with no attributes, so both constants come back empty.
    if (saved.standardK || saved.standardAlpha) {
        pugi::xml_node standards = root.append_child("standards");
        SetGiven(standards, "k", saved.standardK);
        SetGiven(standards, "alpha", saved.standardAlpha);
    }
    if (saved.broadStandard) {
        pugi::xml_node broad = root.append_child("broad_standard");
        // Only the run id is required here. mn and mw follow the optional rule.
        broad.append_attribute("run").set_value(*saved.broadStandard);
        SetGiven(broad, "mn", saved.broadMn);
        SetGiven(broad, "mw", saved.broadMw);
    }
}

// Only a calibration made with a flow marker has the element: the files of one made without stay as they were.
void WriteFlowMarker(pugi::xml_node root, const SavedCalibration& saved) {
    if (!saved.fit.flowMarkerTime) return;
    pugi::xml_node marker = root.append_child("flow_marker");
    marker.append_attribute("component").set_value(saved.fit.flowMarker.c_str());
    SetNumber(marker, "time", *saved.fit.flowMarkerTime);
}

void WritePoints(pugi::xml_node root, const SavedCalibration& saved) {
    pugi::xml_node points = root.append_child("points");
    for (size_t i = 0; i < saved.fit.points.size(); ++i) {
        const CalibrationPoint& point = saved.fit.points[i];
        pugi::xml_node node = points.append_child("point");
        // A point past the end of pointRuns is written with run 0. For example, three points and
        // two runs give the third point run 0.
        node.append_attribute("run").set_value(i < saved.pointRuns.size() ? saved.pointRuns[i] : 0);
        node.append_attribute("component").set_value(point.name.c_str());
        node.append_attribute("name").set_value(point.componentText.c_str());
        SetNumber(node, "time", point.time);
        SetNumber(node, "molar_mass", point.molarMass);
        SetNumber(node, "k", point.K);
        SetNumber(node, "alpha", point.Alpha);
        // used is written as 0 or 1 because ReadPoints refuses any other value.
        node.append_attribute("used").set_value(point.used != 0 ? 1 : 0);
    }
}

// Reads the attributes of one element; the first value missing or no number is kept in missing, as
// "element/attribute", for the message.
class Values {
public:
    // missing is shared by every Values of one parse, so the first miss anywhere in the file is
    // the one reported.
    Values(pugi::xml_node node, std::string label, std::string& missing)
        : node_(node), label_(std::move(label)), missing_(missing) {}

    // Unlike Optional, an absent attribute counts as a miss here. The value 0 is returned so that
    // reading goes on, and the file is refused afterwards.
    double Number(const char* name) {
        const std::optional<double> value = Optional(name);
        if (!value) Miss(name);
        return value.value_or(0.0);
    }
    // Absent gives none; present, it must be a finite number.
    std::optional<double> Optional(const char* name) {
        const pugi::xml_attribute attribute = node_.attribute(name);
        if (!attribute) return std::nullopt;
        // A present value that fails ParseWholeDouble, or is infinite or NaN, is recorded as a
        // miss. The caller gets none, the same as for an absent value.
        const std::optional<double> value = ParseWholeDouble(attribute.value());
        if (value && std::isfinite(*value)) return value;
        Miss(name);
        return std::nullopt;
    }
    int32_t Integer(const char* name) {
        // Integer has no absent case of its own: whatever ParseWholeInt rejects gives 0 and a
        // miss.
        const std::optional<int32_t> value = ParseWholeInt(node_.attribute(name).value());
        if (!value) Miss(name);
        return value.value_or(0);
    }
    // Text never records a miss: an absent attribute gives empty text.
    std::string Text(const char* name) const { return node_.attribute(name).value(); }
    void Miss(const char* name) {
        // For example, a bad fit/k2 followed by a bad point 3/time reports only "fit/k2".
        if (missing_.empty()) missing_ = label_ + "/" + name;
    }

private:
    pugi::xml_node node_;
    std::string label_;
    std::string& missing_;
};

void ReadFit(pugi::xml_node root, SavedCalibration& saved, std::string& missing) {
    Values fit(root.child("fit"), "fit", missing);
    // Integer may already have recorded "fit/type". The later Miss then changes nothing, because
    // only the first miss is kept.
    const std::optional<CalibrationType> type = CalibrationTypeAt(fit.Integer("type"));
    const std::optional<Dependence> dependence = DependenceAt(fit.Integer("dependence"));
    if (!type) fit.Miss("type");
    if (!dependence) fit.Miss("dependence");
    // Defaults keep the fields defined, even though a miss makes the file refused.
    saved.fit.type = type.value_or(CalibrationType::Monodisperse);
    saved.fit.formula = dependence.value_or(Dependence::Linear);
    saved.fit.degree = fit.Integer("degree");
    saved.channel = fit.Integer("channel");
    for (size_t power = 0; power < std::size(kCoefficientNames); ++power)
        *Coefficient(saved.fit.coefficients, power) = fit.Number(kCoefficientNames[power]);
    saved.fit.earliest = fit.Number("earliest");
    saved.fit.latest = fit.Number("latest");
    // The file holds no separate degree for quality, so it is taken from the fit.
    saved.quality.degree = saved.fit.degree;
    saved.quality.r2 = fit.Optional("r2");
    saved.quality.stdError = fit.Optional("standard_error");
}

void ReadStandards(pugi::xml_node root, SavedCalibration& saved, std::string& missing) {
    Values standards(root.child("standards"), "standards", missing);
    saved.standardK = standards.Optional("k");
    saved.standardAlpha = standards.Optional("alpha");
    const pugi::xml_node broadNode = root.child("broad_standard");
    if (!broadNode) return;
    Values broad(broadNode, "broad_standard", missing);
    // broadStandard is set only when the element exists, so whether a broad standard was given
    // survives the round trip.
    saved.broadStandard = broad.Integer("run");
    saved.broadMn = broad.Optional("mn");
    saved.broadMw = broad.Optional("mw");
}

void ReadFlowMarker(pugi::xml_node root, SavedCalibration& saved, std::string& missing) {
    const pugi::xml_node node = root.child("flow_marker");
    if (!node) return;
    Values marker(node, "flow_marker", missing);
    saved.fit.flowMarker = marker.Text("component");
    // Once the element is present, its time is required. Its presence alone is what sets
    // flowMarkerTime.
    saved.fit.flowMarkerTime = marker.Number("time");
}

void ReadPoints(pugi::xml_node root, SavedCalibration& saved, std::string& missing) {
    for (const pugi::xml_node node : root.child("points").children("point")) {
        // Labels count from 1, so the first point is reported as "point 1".
        Values values(node, "point " + std::to_string(saved.fit.points.size() + 1), missing);
        CalibrationPoint point;
        point.name = values.Text("component");
        point.componentText = values.Text("name");
        point.time = values.Number("time");
        point.molarMass = values.Number("molar_mass");
        // The file keeps a single molar mass per point, so the fitted one starts equal to it.
        point.fitMolarMass = point.molarMass;
        point.K = values.Number("k");
        point.Alpha = values.Number("alpha");
        const int32_t used = values.Integer("used");
        // Any value other than 0 or 1 is recorded as a miss of used.
        if (used != 0 && used != 1) values.Miss("used");
        point.used = used;
        // A point read from the file belongs to no assay of the workbench, hence -1.
        point.assayIndex = -1;
        saved.fit.points.push_back(point);
        // One run per point is pushed, keeping pointRuns aligned with fit.points.
        saved.pointRuns.push_back(values.Integer("run"));
    }
}

// The given reason is nested under CalibrationFileRefused, and the calibration is left default.
SavedCalibrationResult Refused(const std::string& path, Message reason) {
    SavedCalibrationResult result;
    result.status = Status::Failed(MessageId::CalibrationFileRefused, path);
    result.status.message.reason.push_back(std::move(reason));
    return result;
}

}  // namespace

Status WriteSavedCalibration(const std::string& path, const SavedCalibration& calibration) {
    const std::string text = SavedCalibrationText(calibration);
    ReplacingFile file(path);
    // A stream that failed to open, or a short write, counts as not written.
    const bool written = file.Stream() && std::fwrite(text.data(), 1, text.size(), file.Stream()) == text.size();
    if (!written || !file.Commit()) {
        // The file object's own error is preferred. errno is used only when it reports none.
        const int error = file.FailedError() != 0 ? file.FailedError() : errno;
        return Status::Failed(MessageId::FileNotWritten, path + ": " + std::strerror(error));
    }
    return Status::Ok();
}

SavedCalibrationResult ReadSavedCalibration(const std::string& path) {
    std::string bytes;
    // A failure that leaves errno at 0 is refused as malformed rather than reported as a system
    // read error.
    if (ReadBoundedFile(path, kLargestCalibrationFile, bytes)) return ParseSavedCalibration(bytes, path);
    if (errno == 0) return Refused(path, MessageId::CalibrationFileMalformed);
    SavedCalibrationResult result;
    result.status = Status::Failed(MessageId::CalibrationFileNotRead, path + ": " + std::strerror(errno));
    return result;
}

std::string SavedCalibrationText(const SavedCalibration& calibration) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRoot);
    root.append_attribute("format").set_value(kFormat);
    SetText(root, "name", calibration.name);
    SetText(root, "made", calibration.made);
    SetText(root, "module_version", calibration.moduleVersion);
    SetText(root, "method", calibration.method);
    WriteFit(root, calibration);
    WriteStandards(root, calibration);
    WriteFlowMarker(root, calibration);
    WritePoints(root, calibration);
    std::ostringstream text;
    // Saved with two-space indentation in UTF-8.
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

SavedCalibrationResult ParseSavedCalibration(std::string_view text, const std::string& path) {
    // pugixml's parser does not recurse; a text of any size costs at most a few times its bytes.
    if (static_cast<int64_t>(text.size()) > kLargestCalibrationFile)
        return Refused(path, MessageId::CalibrationFileMalformed);
    // The size check above lets a text passed in directly be bounded the same way as a file read
    // from disk.
    pugi::xml_document document;
    const bool parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    const pugi::xml_node calibration = document.child(kRoot);
    // A parse error, a different top element and an unexpected format all give the same refusal.
    if (!parsed || !calibration || std::strcmp(calibration.attribute("format").value(), kFormat) != 0)
        return Refused(path, MessageId::CalibrationFileMalformed);
    SavedCalibrationResult result;
    SavedCalibration& saved = result.calibration;
    // An absent text element gives empty text, not a refusal.
    saved.name = calibration.child("name").text().get();
    saved.made = calibration.child("made").text().get();
    saved.moduleVersion = calibration.child("module_version").text().get();
    saved.method = calibration.child("method").text().get();
    // Fit, standards, flow marker and points are all read before missing is checked, so a miss is
    // named in that order.
    std::string missing;
    ReadFit(calibration, saved, missing);
    ReadStandards(calibration, saved, missing);
    ReadFlowMarker(calibration, saved, missing);
    ReadPoints(calibration, saved, missing);
    if (!missing.empty()) return Refused(path, {MessageId::CalibrationFileValueMissing, missing});
    // The values are checked against each other only once all of them are present and numeric.
    if (Status check = CheckGivenCalibration(saved.fit); !check) return Refused(path, check.message);
    return result;
}
