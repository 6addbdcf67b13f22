// The report's sections, its temporary files and the hand-over to the transformation and the desktop.
#include "report/ReportBuilder.h"

#include "base/NumberText.h"
#include "chart/CalibrationChart.h"
#include "chart/DistributionChart.h"
#include "data/AssayDateText.h"
#include "data/ReplacingFile.h"
#include "gpc/CCalibration.h"
#include "report/PictureDataUri.h"
#include "report/XsltTransform.h"
#include "texts/CalibrationNames.h"
#include "texts/ChannelTexts.h"
#include "texts/CoefficientTexts.h"
#include "texts/SampleRowTexts.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The pictures' headings, as the document carries them whatever the language of the page.
constexpr const char* kCalibrationGraphLabel = "График";
constexpr const char* kDistributionGraphLabel = "Молекулярно-массовое распределение";
// The heading of the picture that overlays the samples' distributions; the one above heads the
// picture of a single distribution.
constexpr const char* kDistributionsGraphLabel = "Молекулярно-массовые распределения образцов";
// The broad standard's line, which has no dependence to choose: lg M against the time T.
constexpr const char* kBroadStandardLine = "lg M = k1*T + k0";
// The report's date and time, local.
constexpr const char* kMadeFormat = "%d.%m.%Y %H:%M";
// The calibration picture's time caption on an English page.
constexpr const char* kEnglishTimeCaption = "Time [min]";

// The element of each column of a "samples" row, in the order of SampleColumn.
constexpr std::array<const char*, static_cast<size_t>(SampleColumn::Count)> kSampleElements{
    "file", "sample", "Mn", "Mw", "MwMn", "Mz", "Mz1", "Mp", "outside_range", "k", "alpha"};

// The words every yes/no column of the document carries, whatever the language of the page.
std::string YesNo(bool yes) { return yes ? "Да" : "Нет"; }

// The report leaves the polydisperse type unnamed.
std::string GradText(CalibrationType type) {
    // Every other type takes its name from kCalibrationTypeNames by IndexOf; polydisperse gets an
    // empty text.
    return type == CalibrationType::Polydisperse ? "" : kCalibrationTypeNames[IndexOf(type)];
}

// Percent-encodes what a URL path cannot hold as it is ('#', '%', '?', spaces, non-ASCII bytes), so
// that an unusual temporary folder still gives a working file URL.
std::string FileUrl(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // Works byte by byte, so each byte of a multi-byte UTF-8 character is encoded on its own.
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || std::string_view("-._~/").find(c) != std::string_view::npos;
        if (plain) {
            url += c;
        } else {
            url += '%';
            url += hex[byte >> 4];
            url += hex[byte & 0x0F];
        }
    }
    return url;
}

void AddNumbers(XMLWrapper& document, std::initializer_list<std::pair<const char*, double>> numbers) {
    // Each value under an element of its own name at the document's root, written with four
    // decimals.
    for (const auto& [name, value] : numbers) document.AddText(nullptr, name, FormatFixed(value, 4));
}

// k0 to k3 (to k5 for degree 4 and 5) as the workbench shows them, so that M recomputed from the page is
// the module's.
void AddCoefficients(XMLWrapper& document, const CalibrationResults& results, int32_t fittedDegree) {
    const std::array<std::string, 6> texts = CoefficientTexts(results);
    // Only as many coefficients as the fitted degree prints, taken from the six texts k0 to k5 in
    // order.
    for (size_t i = 0; i < PrintedCoefficientCount(fittedDegree); ++i)
        document.AddText(nullptr, "k" + std::to_string(i), texts[i]);
}

// The picture beside an HTML file: the same name with ".png", as an absolute path for its file URL.
std::string PictureBeside(const std::string& htmlPath) {
    const std::filesystem::path html = std::filesystem::absolute(htmlPath);
    std::filesystem::path picture = html;
    picture.replace_extension(".png");
    // When the HTML path itself ends in .png, replace_extension changes nothing; appending keeps
    // the picture from overwriting the page, so r.png gives r.png.png.
    if (picture == html) picture += ".png";
    return picture.string();
}

// The distribution picture beside the calibration picture: "-distribution" added to its name.
std::string DistributionPictureBeside(const std::string& picturePath) {
    std::filesystem::path picture = picturePath;
    // For /tmp/x/TempGraph.png this gives /tmp/x/TempGraph-distribution.png, in the same folder
    // and with the same extension.
    picture.replace_filename(picture.stem().string() + "-distribution" + picture.extension().string());
    return picture.string();
}

// The calibration's copy of the assay that results belong to; null for an index outside its assays.
const Assay* AssayOf(const CCalibration& calibration, const AssayResults& results) {
    // assayIndex is signed; a negative or too large index gives null instead of reading outside
    // Assays.
    const bool listed = results.assayIndex >= 0 && static_cast<size_t>(results.assayIndex) < calibration.Assays.size();
    return listed ? &calibration.Assays[results.assayIndex] : nullptr;
}

// The line the calibration actually fitted: the broad standard's, or the polynomial of the degree the
// points allowed; "" when nothing was fitted.
std::string FittedDependence(const CCalibration& calibration) {
    // Without points the fit is the broad standard's line, and a positive fittedDegree marks that
    // it was fitted.
    if (!TraitsOf(calibration.usedType).formsPoints) return calibration.fittedDegree > 0 ? kBroadStandardLine : "";
    const int32_t degree = calibration.fittedDegree;
    // Degree 1 names the first dependence and degree 2 the second; 0, a negative degree or one
    // past the list gives an empty text.
    return degree >= 1 && degree <= static_cast<int32_t>(kDependenceNames.size()) ? kDependenceNames[degree - 1] : "";
}

// The channel the calculation read, as the host numbers it: of the first included assay that has it.
std::string ChannelText(const CCalibration& calibration) {
    // A negative ChannelIndex is read as the first channel.
    const auto index = static_cast<size_t>(std::max(calibration.ChannelIndex, 0));
    for (const Assay& assay : calibration.Assays)
        if (assay.included != 0 && index < assay.channels.size()) return ChannelEntryText(assay.channels[index]);
    return {};
}

std::string MadeText(std::time_t madeAt) {
    std::tm local{};
    // localtime_r fails for a time it cannot convert, and the text is empty then.
    if (localtime_r(&madeAt, &local) == nullptr) return {};
    std::array<char, 64> text{};
    // strftime returns the number of characters written, or 0 when they would not fit, so the
    // string is exactly the formatted text; day, month, four-digit year, hours and minutes fit 64
    // with room to spare.
    return std::string(text.data(), std::strftime(text.data(), text.size(), kMadeFormat, &local));
}

// "#RRGGBB" of a chart colour (0xBBGGRR).
std::string CssColour(Colour colour) {
    static const char* hex = "0123456789ABCDEF";
    std::string css = "#";
    // Red sits in the low byte and is emitted first: 0x0000FF gives #FF0000.
    for (const int shift : {0, 8, 16}) {
        const auto byte = static_cast<unsigned>((colour >> shift) & 0xFFU);
        css += hex[byte >> 4];
        css += hex[byte & 0x0FU];
    }
    return css;
}

// The molar masses (g/mol) the calibration covers: of the used standards, or what the broad standard's
// line gives at the ends of its times; {0, 0} when there is none.
std::pair<double, double> CoveredMolarMasses(const CCalibration& calibration) {
    if (!TraitsOf(calibration.usedType).formsPoints) {
        // M = 10^(k0 + k1*T). With k0 6 and k1 -0.2, T 10 gives 10000 and T 20 gives 100; min and
        // max put the pair in order whatever the sign of k1.
        const auto line = [&calibration](double t) {
            return std::pow(10.0, calibration.results.k0 + calibration.results.k1 * t);
        };
        const double a = line(calibration.calibratedTimes.earliest);
        const double b = line(calibration.calibratedTimes.latest);
        return {std::min(a, b), std::max(a, b)};
    }
    std::pair<double, double> range{0.0, 0.0};
    for (const CalibrationPoint& point : calibration.calPoints) {
        if (point.used == 0) continue;
        // 0 marks that no mass has been taken yet, so the first used point sets the lower end
        // instead of min keeping 0.
        range.first = range.first == 0.0 ? point.molarMass : std::min(range.first, point.molarMass);
        range.second = std::max(range.second, point.molarMass);
    }
    return range;
}

// Whether results belong in the samples' overlay: a sample's (not a calibration run's, whose narrow
// peaks would hide the samples) with its distribution built.
bool Overlaid(const CCalibration& calibration, const AssayResults& results) {
    const Assay* assay = AssayOf(calibration, results);
    // Results whose assay is not in the list are never overlaid.
    return assay && !assay->isCalibration && !results.distribution.lgM.empty();
}

// Writes the file at from over to, replacing what is there only once the copy is whole.
Status CopyReplacing(const std::string& from, const std::string& to) {
    const auto notWritten = [&to](int error) {
        // Every failure is FileNotWritten, naming the target and the error's text.
        return Status::Failed(MessageId::FileNotWritten, to + ": " + std::strerror(error));
    };
    std::ifstream source(from, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
    // A whole read stops at end of file; any other stop, such as a source that could not be
    // opened, counts as an input error.
    if (!source.good() && !source.eof()) return notWritten(EIO);
    ReplacingFile file(to);
    if (!file.Stream()) return notWritten(file.FailedError());
    // On a short write the function returns before Commit, so the target is not replaced.
    if (std::fwrite(text.data(), 1, text.size(), file.Stream()) != text.size()) return notWritten(errno);
    if (!file.Commit()) return notWritten(file.FailedError());
    return Status::Ok();
}

void DrawPicture(CAutoPanel& panel, Canvas& surface) {
    surface.SetTransparentBackground();
    // The chart fills the whole kPictureWidth by kPictureHeight picture from its top left corner;
    // the transparent background lets whatever the canvas already holds show through.
    panel.Draw(surface, ChartRect{0, 0, ReportBuilder::kPictureWidth, ReportBuilder::kPictureHeight}, false);
}

}  // namespace

bool IsToldToUser(const Status& outcome) {
    // A successful outcome never counts, whatever its message id.
    return !outcome &&
           (outcome.message.id == MessageId::ReportError || outcome.message.id == MessageId::BrowserNotStarted);
}

ReportBuilder::ReportBuilder(ReportPlatform& platform, const ModuleEnvironment& environment)
    : platform_(platform), environment_(environment) {}

Status ReportBuilder::Build() {
    std::string page;
    // Builds the page among the temporaries and opens it.
    return MakePage(page, true);
}

Status ReportBuilder::SaveAs(const std::string& path) {
    std::string page;
    // The page is made without being opened and then only its HTML is copied to path; the pictures
    // stay where MakePage put them, apart from any the document carries as data URIs.
    if (Status made = MakePage(page, false); !made) return made;
    return CopyReplacing(page, path);
}

Status ReportBuilder::MakePage(std::string& pagePath, bool open) {
    XMLWrapper document;
    // The pictures get a folder of their own. When it cannot be made the path stays empty, every
    // picture is left out, and the report is still made.
    const std::string pictures = temporaries_.Create(".cat", TemporaryKind::Folder);
    if (Status composed = Compose(document, pictures.empty() ? pictures : pictures + "/TempGraph.png"); !composed) {
        temporaries_.Remove(pictures);  // a report that cannot be made leaves nothing behind
        return composed;
    }
    // The page is a separate temporary file, created only once the document is composed.
    pagePath = temporaries_.Create(".html", TemporaryKind::File);
    if (pagePath.empty())
        return Status::Failed(MessageId::ReportError, "no file can be created in the temporary folder");
    const std::optional<std::string> folder = environment_.DocumentsFolder();
    // The stylesheet gel.xsl is taken from the documents folder, so without that folder no page is
    // transformed.
    if (!folder) return Status::Failed(MessageId::ReportFolderMissing);
    return TransformAndOpen(document, *folder + "/gel.xsl", pagePath, open);
}

Status ReportBuilder::WriteReport(const std::string& htmlPath, const std::string& stylesheetPath) {
    XMLWrapper document;
    // Pictures go beside the page (report.html gets report.png), and the page is never opened.
    if (Status composed = Compose(document, PictureBeside(htmlPath)); !composed) return composed;
    return TransformAndOpen(document, stylesheetPath, htmlPath, false);
}

// All three sources must be set before any document is composed.
bool ReportBuilder::HasReferences() const { return calibration && assays && pointsList; }

Status ReportBuilder::Compose(XMLWrapper& document, const std::string& picturePath) const {
    // Checked before the template is loaded, so a builder without its sources does not touch the
    // document.
    if (!HasReferences()) return Status::Failed(MessageId::ReportError, "nothing to report on");
    try {
        document.LoadTemplate();  // a rejected template surfaces as the first element that cannot be added
        BuildDocument(document, picturePath);
        return Status::Ok();
    } catch (const std::exception& error) {
        // Any exception from loading or building, such as an element that cannot be added, becomes
        // a ReportError that carries its message.
        return Status::Failed(MessageId::ReportError, error.what());
    }
}

void ReportBuilder::BuildDocument(XMLWrapper& document, const std::string& picturePath) const {
    // Elements are added at the root in this order, from the files list to the samples' overlay.
    AddFiles(document);
    document.AddText(nullptr, "grad_string", GradText(calibration->usedType));
    document.AddText(nullptr, "dependence_string", kDependenceNames[IndexOf(calibration->usedFormula)]);
    AddCalcTable(document);
    const CalibrationResults& c = calibration->results;
    AddCoefficients(document, c, calibration->fittedDegree);
    AddGraph(document, picturePath);
    AddNumbers(document, {{"Mn", c.Mn}, {"Mw", c.Mw}, {"MwMn", c.MwMn}, {"Mz", c.Mz}, {"Mz1", c.Mz1}, {"Mp", c.Mp}});
    AddLanguage(document);
    AddFitQuality(document);
    AddSamples(document);
    AddDistributionGraph(document, picturePath);
    AddBroadStandard(document);
    AddAnalysis(document);
    AddDistributionsGraph(document, picturePath);
}

void ReportBuilder::AddFiles(XMLWrapper& document) const {
    // With no assays there is no files element at all.
    if (assays->empty()) return;
    xmlNodePtr files = document.AddElement(nullptr, "files");
    int32_t position = 1;
    for (const Assay& assay : *assays) {
        xmlNodePtr row = document.AddElement(files, "fill_data");
        document.AddInteger(row, "name", position++);
        // Each row carries several name children in order: the position counted from 1, included
        // as yes or no, the file name and the method.
        document.AddText(row, "name", YesNo(assay.included != 0));
        document.AddText(row, "name", assay.fileName);
        document.AddText(row, "name", assay.method);
        document.AddText(row, "analyse_time", AssayDateText(assay.date));
        document.AddText(row, "sample", assay.sample);
    }
}

void ReportBuilder::AddCalcTable(XMLWrapper& document) const {
    xmlNodePtr table = document.AddElement(nullptr, "calc_table");
    int32_t number = 1;
    // Unlike files, calc_table is added even when the list is empty.
    for (const PointsListRow& point : *pointsList) {
        xmlNodePtr row = document.AddElement(table, "fill_data");
        document.AddInteger(row, "name", number++);
        document.AddText(row, "name", YesNo(point.used));
        for (const std::string& text : point.texts) document.AddText(row, "name", text);
        // fitTexts holds the fitted molar mass first and the deviation second.
        document.AddText(row, "fit_molar_mass", point.fitTexts[0]);
        document.AddText(row, "deviation", point.fitTexts[1]);
    }
}

void ReportBuilder::AddLanguage(XMLWrapper& document) const {
    document.AddInteger(nullptr, "language", environment_.Language());
}

void ReportBuilder::AddFitQuality(XMLWrapper& document) const {
    xmlNodePtr fit = document.AddElement(nullptr, "fit");
    document.AddInteger(fit, "degree", calibration->fitQuality.degree);
    const std::array<std::string, 2> texts = FitQualityTexts(calibration->fitQuality);
    document.AddText(fit, "r2", texts[0]);
    document.AddText(fit, "std_error", texts[1]);
}

void ReportBuilder::AddSamples(XMLWrapper& document) const {
    xmlNodePtr table = document.AddElement(nullptr, "samples");
    for (const AssayResults& results : calibration->assayResults) {
        const Assay* assay = AssayOf(*calibration, results);
        // Results that point outside the assay list are left out of the table.
        if (!assay) continue;
        const SampleRow sample =
            SampleRowOf(*assay, results, calibration->ConstantsOf(static_cast<size_t>(results.assayIndex)));
        xmlNodePtr row = document.AddElement(table, "fill_data");
        // assayIndex counts from 0, while the document numbers assays from 1.
        document.AddInteger(row, "assay", results.assayIndex + 1);
        // The element names follow the order of SampleColumn, so texts[i] lands under the element
        // of its own column.
        for (size_t i = 0; i < kSampleElements.size(); ++i) document.AddText(row, kSampleElements[i], sample.texts[i]);
        document.AddText(row, "outside_marked", YesNo(sample.outsideMarked));
    }
}

void ReportBuilder::AddGraph(XMLWrapper& document, const std::string& picturePath) const {
    // When pictures are left out there is no graph element.
    if (picturePath.empty()) return;
    const auto draw = [this](Canvas& surface) { RenderChart(surface); };
    AddPicture(document, "graph", kCalibrationGraphLabel, picturePath, draw);
}

const AssayResults* ReportBuilder::DistributionResults() const {
    const std::vector<AssayResults>& all = calibration->assayResults;
    if (all.empty()) return nullptr;
    const bool listed = distributionSample >= 0 && static_cast<size_t>(distributionSample) < all.size();
    // An unset or out-of-range distributionSample falls back to the last results: with three
    // results and distributionSample 5 (or -1), index 2 is drawn.
    return &all[listed ? static_cast<size_t>(distributionSample) : all.size() - 1];
}

void ReportBuilder::AddDistributionGraph(XMLWrapper& document, const std::string& picturePath) const {
    const AssayResults* results = DistributionResults();
    const Assay* assay = results ? AssayOf(*calibration, *results) : nullptr;
    // Nothing is drawn for results without an assay, or when pictures are left out.
    if (!assay || picturePath.empty()) return;
    const auto draw = [this, results](Canvas& surface) { RenderDistribution(surface, results->distribution); };
    xmlNodePtr graph = AddPicture(document, "distribution_graph", kDistributionGraphLabel,
                                  DistributionPictureBeside(picturePath), draw);
    // A picture that could not be saved leaves no element, so nothing is attached to it.
    if (!graph) return;
    document.AddInteger(graph, "assay", results->assayIndex + 1);
    document.AddText(graph, "file", ShownFileName(assay->fileName));
    document.AddText(graph, "sample", assay->sample);
}

void ReportBuilder::AddBroadStandard(XMLWrapper& document) const {
    // A saved line was fitted to its standard elsewhere: the run and averages listed now are not its.
    if (TraitsOf(calibration->usedType).formsPoints || !calibration->Standards.broadStandard || savedCalibration)
        return;
    const std::vector<Assay>& runs = calibration->Assays;
    const auto standard = std::find_if(runs.begin(), runs.end(), [this](const Assay& assay) {
        return assay.id == *calibration->Standards.broadStandard;
    });
    // A broad standard id that matches no listed run adds nothing.
    if (standard == runs.end()) return;
    // The standard's position in Assays, which the document shows counted from 1.
    const auto index = static_cast<int32_t>(standard - runs.begin());
    xmlNodePtr element = document.AddElement(nullptr, "broad_standard");
    document.AddInteger(element, "assay", index + 1);
    document.AddText(element, "file", ShownFileName(standard->fileName));
    document.AddText(element, "sample", standard->sample);
    const CalibrationStandards& certified = calibration->Standards;
    if (certified.broadMn) document.AddText(element, "Mn_certified", TypedValueText(*certified.broadMn));
    if (certified.broadMw) document.AddText(element, "Mw_certified", TypedValueText(*certified.broadMw));
    const std::vector<AssayResults>& all = calibration->assayResults;
    const auto own = std::find_if(all.begin(), all.end(),
                                  [index](const AssayResults& results) { return results.assayIndex == index; });
    // Without results for that run the certified values stand alone, with no fitted averages.
    if (own == all.end()) return;
    document.AddText(element, "Mn_fitted", AverageText(own->averages.Mn));
    document.AddText(element, "Mw_fitted", AverageText(own->averages.Mw));
}

void ReportBuilder::AddAnalysis(XMLWrapper& document) const {
    const CCalibration& c = *calibration;
    const CalibrationTypeTraits traits = TraitsOf(c.usedType);
    xmlNodePtr analysis = document.AddElement(nullptr, "analysis");
    document.AddInteger(analysis, "type_index", IndexOf(c.usedType));
    document.AddText(analysis, "type", kCalibrationTypeNames[IndexOf(c.usedType)]);
    document.AddText(analysis, "universal", YesNo(traits.universal));
    // The broad standard's line has no dependence to choose.
    document.AddText(analysis, "dependence", traits.formsPoints ? kDependenceNames[IndexOf(c.usedFormula)] : "");
    document.AddText(analysis, "fitted_dependence", FittedDependence(c));
    document.AddInteger(analysis, "fitted_degree", c.fittedDegree);
    // The degree counts as lowered when the points allowed less than the formula's degree: a
    // degree 3 formula fitted with degree 2 reads yes, and an unfitted degree of 0 never does.
    const bool lowered = traits.formsPoints && c.fittedDegree > 0 && c.fittedDegree < DegreeOf(c.usedFormula);
    document.AddText(analysis, "degree_lowered", YesNo(lowered));
    document.AddText(analysis, "channel", ChannelText(c));
    // A saved calibration brings its own K and alpha, and otherwise the current standards' are
    // used; each is written only for a universal type and only when present.
    const std::optional<double>& standardK = savedCalibration ? savedCalibration->standardK : c.Standards.K;
    const std::optional<double>& standardAlpha = savedCalibration ? savedCalibration->standardAlpha : c.Standards.Alpha;
    if (traits.universal && standardK) document.AddText(analysis, "standards_k", TypedValueText(*standardK));
    if (traits.universal && standardAlpha)
        document.AddText(analysis, "standards_alpha", TypedValueText(*standardAlpha));
    if (savedCalibration) {
        xmlNodePtr saved = document.AddElement(analysis, "saved_calibration");
        document.AddText(saved, "name", savedCalibration->name);
        document.AddText(saved, "made", savedCalibration->made);
        document.AddText(saved, "file", savedCalibration->file);
    }
    // The flow marker is reported only when a reference time exists, with three decimals.
    if (c.flowReference) {
        xmlNodePtr marker = document.AddElement(analysis, "flow_marker");
        document.AddText(marker, "component", c.FlowMarker);
        document.AddText(marker, "reference", FormatFixed(*c.flowReference, 3));
    }
    AddCalibratedRanges(document, analysis);
    if (!componentsFile.empty()) document.AddText(analysis, "components_file", componentsFile);
    // madeAt 0 means no time was set, and the moment of building is used instead.
    document.AddText(analysis, "made", MadeText(madeAt != 0 ? madeAt : std::time(nullptr)));
    document.AddText(analysis, "module_version", QUORVEL_VERSION);
}

void ReportBuilder::AddCalibratedRanges(XMLWrapper& document, xmlNodePtr analysis) const {
    const CCalibration::TimeRange& times = calibration->calibratedTimes;
    // Skipped when the range is empty (earliest after latest) or nothing was fitted.
    if (times.earliest > times.latest || calibration->fittedDegree < 1) return;
    xmlNodePtr timeRange = document.AddElement(analysis, "calibrated_times");
    document.AddText(timeRange, "from", FormatFixed(times.earliest, 2));
    document.AddText(timeRange, "to", FormatFixed(times.latest, 2));
    const auto [least, most] = CoveredMolarMasses(*calibration);
    // The mass range is dropped when its low end is 0 or NaN, as with no used point, or its high
    // end is infinite, as pow can overflow to; the times are kept either way.
    if (!(least > 0.0) || !std::isfinite(most)) return;
    xmlNodePtr massRange = document.AddElement(analysis, "molar_masses");
    document.AddText(massRange, "from", FormatFixed(least, 2));
    document.AddText(massRange, "to", FormatFixed(most, 2));
}

void ReportBuilder::AddDistributionsGraph(XMLWrapper& document, const std::string& picturePath) const {
    if (picturePath.empty()) return;
    // drawn is the same test RenderDistributions applies, so the legend lists exactly the lines of
    // the picture.
    const auto drawn = [this](const AssayResults& results) { return Overlaid(*calibration, results); };
    const std::vector<AssayResults>& all = calibration->assayResults;
    // With no overlaid sample there is neither a picture nor an element.
    if (std::none_of(all.begin(), all.end(), drawn)) return;
    const auto draw = [this](Canvas& surface) { RenderDistributions(surface); };
    std::filesystem::path path = picturePath;
    // TempGraph.png becomes TempGraph-distributions.png in the same folder.
    path.replace_filename(path.stem().string() + "-distributions" + path.extension().string());
    xmlNodePtr graph = AddPicture(document, "distributions_graph", kDistributionsGraphLabel, path.string(), draw);
    if (!graph) return;
    xmlNodePtr legend = document.AddElement(graph, "legend");
    size_t line = 0;
    for (const AssayResults& results : all) {
        if (!drawn(results)) continue;
        const Assay* assay = AssayOf(*calibration, results);
        xmlNodePtr entry = document.AddElement(legend, "entry");
        document.AddInteger(entry, "assay", results.assayIndex + 1);
        // assay is not null here, because drawn already required AssayOf to find it.
        document.AddText(entry, "file", ShownFileName(assay->fileName));
        document.AddText(entry, "sample", assay->sample);
        // line counts only the drawn entries, in the same order RenderDistributions counts them,
        // so each legend colour matches its curve.
        document.AddText(entry, "colour", CssColour(OverlayColour(line++)));
    }
}

xmlNodePtr ReportBuilder::AddPicture(XMLWrapper& document, const char* element, const char* label,
                                     const std::string& picturePath, const std::function<void(Canvas&)>& draw) const {
    // The picture is saved before its element exists, so a failed save leaves the document without
    // that element.
    if (!platform_.SavePicture(kPictureWidth, kPictureHeight, draw, picturePath)) return nullptr;
    xmlNodePtr graph = document.AddElement(nullptr, element);
    xmlNodePtr header = document.AddElement(graph, "header");
    document.AddText(header, "label", label);
    document.AddText(graph, "path", FileUrl(picturePath));
    // When PngDataUri gives an empty text, no data_uri element is added.
    if (const std::string uri = PngDataUri(picturePath); !uri.empty()) document.AddText(graph, "data_uri", uri);
    return graph;
}

void ReportBuilder::RenderChart(Canvas& surface) const {
    CAutoPanel panel;
    // The molar-mass caption follows calibration->Type, while the time caption follows the host's
    // language.
    const bool universal = TraitsOf(calibration->Type).universal;
    const bool english = environment_.Language() == kEnglishLanguage;
    SetUpCalibrationChart(panel, english ? kEnglishTimeCaption : kReportTimeCaption,
                          universal ? kUniversalMolarMassCaption : kMolarMassCaption);
    // The broad standard's line has no points; it is drawn all the same.
    if (!calibration->curveX.empty()) {
        const CCalibration& c = *calibration;
        ShowCalibration(panel, {c.curveX, c.curveY, c.pointX, c.pointY, c.excludedX, c.excludedY,
                                c.calibratedTimes.earliest, c.calibratedTimes.latest});
    }
    DrawPicture(panel, surface);
}

void ReportBuilder::RenderDistributions(Canvas& surface) const {
    CAutoPanel panel;
    SetUpChartFrame(panel, kDistributionXCaption, kDistributionDifferentialCaption);
    // Calibration runs and samples without a distribution are passed over and do not advance line.
    size_t line = 0;
    for (const AssayResults& results : calibration->assayResults)
        if (Overlaid(*calibration, results))
            AddOverlayLine(panel, results.distribution.lgM, results.distribution.w, line++);
    DrawPicture(panel, surface);
}

void ReportBuilder::RenderDistribution(Canvas& surface, const MolarMassDistribution& distribution) const {
    CAutoPanel panel;
    SetUpDistributionChart(panel, kDistributionXCaption, kDistributionYCaption);
    // Draws w and its cumulative curve against lgM.
    ShowDistribution(panel, distribution.lgM, distribution.w, distribution.cumulative);
    DrawPicture(panel, surface);
}

Status ReportBuilder::TransformAndOpen(const XMLWrapper& document, const std::string& stylesheetPath,
                                       const std::string& outputPath, bool open) {
    try {
        // A failed transformation is returned as TransformToFile reported it, and nothing is
        // opened.
        if (Status transformed = TransformToFile(document.Document(), stylesheetPath, outputPath); !transformed)
            return transformed;
    } catch (const std::exception& error) {
        return Status::Failed(MessageId::TransformFailed, error.what());  // out of memory reading or writing
    }
    // The page is opened only when asked. If no program can be started for it, the result is
    // BrowserNotStarted, naming the page.
    if (open && !platform_.Open(outputPath)) return Status::Failed(MessageId::BrowserNotStarted, outputPath);
    return Status::Ok();
}
