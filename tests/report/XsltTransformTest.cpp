// The transformation of the report document: its failure paths, what a stylesheet may not reach,
// and the shipped stylesheet gel.xsl with its escaping.
#include "ReportTestSupport.h"
#include "report/XsltTransform.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Prints the document's k0 inside one paragraph. With k0 set to 8.0 in SetUp, the page is
// "<p>8</p>" and a newline, which the success tests compare byte for byte.
constexpr const char* kMinimalStylesheet =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"html\"/>"
    "<xsl:template match=\"/\"><p><xsl:value-of select=\"Document/k0\"/></p></xsl:template>"
    "</xsl:stylesheet>";

// A stylesheet whose only template has body as its content.
std::string StylesheetWith(const std::string& body, const std::string& prologue = {}) {
    // The prologue goes before the root element, so a DOCTYPE carrying entity or DTD declarations
    // can be placed there, as the reach cases do.
    return prologue +
           "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
           "<xsl:output method=\"html\"/><xsl:template match=\"/\">" +
           body + "</xsl:template></xsl:stylesheet>";
}

// SetUp composes the report document once, and Transform forwards to the builder's
// TransformAndOpen. The fake platform's opened list records what would have been opened.
class Transformation : public testing::Test {
protected:
    void SetUp() override {
        // k0 must be set before Compose, because the document is built from the report's state at
        // that moment.
        report.calibration.results.k0 = 8.0;
        report.Compose(document, folder / "graph.png");
    }

    // open defaults to true, so a test that wants nothing opened must pass false.
    Status Transform(const std::string& stylesheet, const std::string& output, bool open = true) {
        return report.builder.TransformAndOpen(document, stylesheet, output, open);
    }

    // Declared before report and document, so the folder is created first and destroyed last.
    TempFolder folder;
    PreparedReport report;
    XMLWrapper document;
};

// With open false the page is written but nothing is opened. With open true, exactly the output
// path is opened, once.
TEST_F(Transformation, WritesTheResultAndOpensItWhenAsked) {
    WriteFileBytes(folder / "gel.xsl", kMinimalStylesheet);
    EXPECT_TRUE(Transform(folder / "gel.xsl", folder / "closed.html", false));
    EXPECT_TRUE(report.platform.opened.empty());
    EXPECT_TRUE(Transform(folder / "gel.xsl", folder / "report.html"));
    EXPECT_EQ(report.platform.opened, std::vector<std::string>{folder / "report.html"});
    EXPECT_EQ(FileBytes(folder / "report.html"), "<p>8</p>\n");
}

// The earlier 1000-byte file is replaced whole. The result equals the short page exactly, with
// none of the old bytes left after it.
TEST_F(Transformation, ReplacesAnEarlierOutput) {
    WriteFileBytes(folder / "gel.xsl", kMinimalStylesheet);
    WriteFileBytes(folder / "report.html", std::string(1000, 'x'));
    EXPECT_TRUE(Transform(folder / "gel.xsl", folder / "report.html"));
    EXPECT_EQ(FileBytes(folder / "report.html"), "<p>8</p>\n");
}

struct FailureCase {
    const char* name;
    std::string stylesheet;  // content of gel.xsl; empty: no file
    std::string outputName;  // inside the test folder
    MessageId message;
    std::string reason;  // how the message's argument starts, FOLDER standing for the test folder
};

// Lets gtest print a case by its name instead of dumping its fields.
std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.name; }

class TransformationFails : public Transformation, public testing::WithParamInterface<FailureCase> {};

TEST_P(TransformationFails, SaysWhyAndOpensNothing) {
    // An empty stylesheet writes no file, which makes the MissingStylesheet case.
    if (!GetParam().stylesheet.empty()) WriteFileBytes(folder / "gel.xsl", GetParam().stylesheet);
    fs::create_directory(folder / "folder");
    WriteFileBytes(folder / "elsewhere.html", "kept");
    fs::create_symlink(folder / "elsewhere.html", folder / "link.html");
    const Status status = Transform(folder / "gel.xsl", folder / GetParam().outputName);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.message.id, GetParam().message);
    // Only the first FOLDER is replaced, which is enough because each reason names the folder
    // once. For example, "FOLDER/gel.xsl" becomes the test folder's path followed by "/gel.xsl".
    std::string reason = GetParam().reason;
    if (const std::string::size_type at = reason.find("FOLDER"); at != std::string::npos)
        reason.replace(at, 6, folder.Path().string());
    // rfind with position 0 tests only a prefix. A reason ending in "not a valid stylesheet: "
    // therefore accepts whatever text follows it.
    EXPECT_EQ(status.message.argument.rfind(reason, 0), 0u) << status.Description();
    EXPECT_TRUE(report.platform.opened.empty());
    EXPECT_EQ(FileBytes(folder / "elsewhere.html"), "kept");
    // A failure must leave no report.html behind. The other output names are a folder, a link or a
    // path in a missing folder, and the checks above cover them.
    if (GetParam().outputName == "report.html") {
        EXPECT_FALSE(fs::exists(folder / "report.html"));
    }
}

// Each case is named by its name field, so failures read as Cases/MissingStylesheet and so on. In
// TooLarge, kMaxStylesheetBytes spaces plus the surrounding markup exceed that limit.
// OutputIsALink expects the error text for too many levels of symbolic links, so the output link
// must be refused, not followed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformationFails,
    testing::Values(
        FailureCase{"MissingStylesheet", "", "report.html", MessageId::TransformFailed,
                    "the stylesheet FOLDER/gel.xsl cannot be read: No such file or directory"},
        FailureCase{"NotWellFormed", "<xsl:stylesheet version=\"1.0\"", "report.html", MessageId::TransformFailed,
                    "the stylesheet FOLDER/gel.xsl is not well-formed: Couldn't find end of Start Tag"},
        FailureCase{"NotAStylesheet", "<html><body/></html>", "report.html", MessageId::TransformFailed,
                    "the stylesheet FOLDER/gel.xsl is not a valid stylesheet: "},
        FailureCase{"BrokenExpression", StylesheetWith("<xsl:value-of select=\"Document/[\"/>"), "report.html",
                    MessageId::TransformFailed, "the stylesheet FOLDER/gel.xsl is not a valid stylesheet: "},
        FailureCase{"TerminatingMessage", StylesheetWith("<xsl:message terminate=\"yes\">stop</xsl:message>"),
                    "report.html", MessageId::TransformFailed, "the transformation failed: stop"},
        FailureCase{"ImportsAnotherStylesheet",
                    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                    "<xsl:import href=\"other.xsl\"/></xsl:stylesheet>",
                    "report.html", MessageId::TransformFailed,
                    "the stylesheet FOLDER/gel.xsl imports or includes another stylesheet"},
        FailureCase{"TooLarge", StylesheetWith("<!--" + std::string(kMaxStylesheetBytes, ' ') + "-->"), "report.html",
                    MessageId::TransformFailed, "the stylesheet FOLDER/gel.xsl is larger than 4194304 bytes"},
        FailureCase{"OutputInMissingFolder", kMinimalStylesheet, "missing/report.html", MessageId::FileNotWritten,
                    "FOLDER/missing/report.html: No such file or directory"},
        FailureCase{"OutputIsAFolder", kMinimalStylesheet, "folder", MessageId::FileNotWritten,
                    "FOLDER/folder: Is a directory"},
        FailureCase{"OutputIsALink", kMinimalStylesheet, "link.html", MessageId::FileNotWritten,
                    "FOLDER/link.html: Too many levels of symbolic links"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A folder and a FIFO both fail with "not a regular file". The file's type is checked before any
// read, because reading a FIFO that has no writer would wait.
TEST_F(Transformation, StylesheetThatIsAFolderOrAPipeFailsWithoutWaiting) {
    fs::create_directory(folder / "folder.xsl");
    // 0600 gives the owner read and write. ASSERT stops the test if the pipe could not be made,
    // since the second check needs it.
    ASSERT_EQ(::mkfifo((folder / "pipe.xsl").c_str(), 0600), 0);
    EXPECT_EQ(Transform(folder / "folder.xsl", folder / "report.html").message.argument,
              "the stylesheet " + (folder / "folder.xsl") + " cannot be read: not a regular file");
    EXPECT_EQ(Transform(folder / "pipe.xsl", folder / "report.html").message.argument,
              "the stylesheet " + (folder / "pipe.xsl") + " cannot be read: not a regular file");
    EXPECT_TRUE(report.platform.opened.empty());
}

// An XMLWrapper holding no document fails before any stylesheet work. Description returns the
// message's text, then ": ", then the argument.
TEST_F(Transformation, WithoutADocumentFails) {
    WriteFileBytes(folder / "gel.xsl", kMinimalStylesheet);
    XMLWrapper empty;
    EXPECT_EQ(report.builder.TransformAndOpen(empty, folder / "gel.xsl", folder / "report.html", true).Description(),
              "Не удалось преобразовать отчёт: there is no document");
    EXPECT_TRUE(report.platform.opened.empty());
}

// Whatever a stylesheet asks for, the secret file's content never reaches the page, and nothing is
// written beside it.
struct ReachCase {
    const char* name;
    // May contain FOLDER, replaced at every occurrence before the file is written.
    std::string stylesheet;
};

std::ostream& operator<<(std::ostream& out, const ReachCase& c) { return out << c.name; }

class StylesheetCannotReach : public Transformation, public testing::WithParamInterface<ReachCase> {};

TEST_P(StylesheetCannotReach, OtherFiles) {
    WriteFileBytes(folder / "secret.xml", "<s>TOP-SECRET</s>");
    std::string stylesheet = GetParam().stylesheet;
    // Unlike the failure cases, every FOLDER is replaced here, since one stylesheet may name the
    // folder more than once. at is assigned in the condition before it is used.
    for (std::string::size_type at; (at = stylesheet.find("FOLDER")) != std::string::npos;)
        stylesheet.replace(at, 6, folder.Path().string());
    WriteFileBytes(folder / "gel.xsl", stylesheet);
    // Refused or not, the transform must not have reached the other files.
    static_cast<void>(Transform(folder / "gel.xsl", folder / "report.html", false));
    EXPECT_EQ(FileBytes(folder / "report.html").find("TOP-SECRET"), std::string::npos);
    // written.html is the path the WritingADocument case's xsl:document names.
    EXPECT_FALSE(fs::exists(folder / "written.html"));
}

// Five routes to another file are tried: an external entity, an external DTD, document(),
// xsl:include and xsl:document. The last is an XSLT 1.1 element, hence version 1.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StylesheetCannotReach,
    testing::Values(
        ReachCase{"ExternalEntity",
                  StylesheetWith("<p>&secret;</p>",
                                 "<!DOCTYPE xsl:stylesheet [<!ENTITY secret SYSTEM \"file://FOLDER/secret.xml\">]>")},
        ReachCase{"ExternalDtd",
                  StylesheetWith("<p>x</p>", "<!DOCTYPE xsl:stylesheet SYSTEM \"file://FOLDER/secret.xml\">")},
        ReachCase{"DocumentFunction",
                  StylesheetWith("<p><xsl:value-of select=\"document('FOLDER/secret.xml')/s\"/></p>")},
        ReachCase{"IncludedStylesheet",
                  "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                  "<xsl:include href=\"FOLDER/secret.xml\"/></xsl:stylesheet>"},
        ReachCase{"WritingADocument",
                  "<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                  "<xsl:template match=\"/\"><xsl:document href=\"FOLDER/written.html\"><p>x</p></xsl:document>"
                  "</xsl:template></xsl:stylesheet>"}),
    [](const testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

class ShippedStylesheetPage : public testing::Test {
protected:
    // The page of the prepared report, transformed with stylesheet (docs/gel.xsl unless named).
    std::string Page(PreparedReport& from, const std::string& stylesheet = ShippedStylesheet()) {
        // Each call builds a fresh document, so a page reflects the report as it is at that call.
        // Tests can change the report between pages, and each page overwrites the same
        // report.html.
        XMLWrapper document;
        from.Compose(document, folder / "graph.png");
        EXPECT_TRUE(from.builder.TransformAndOpen(document, stylesheet, folder / "report.html", false));
        return FileBytes(folder / "report.html");
    }
    std::string Page() { return Page(report); }

    static void ExpectAll(const std::string& page, const std::vector<std::string>& texts) {
        // Each missing text fails on its own, with the text as the failure message.
        for (const std::string& text : texts) EXPECT_NE(page.find(text), std::string::npos) << text;
    }

    TempFolder folder;
    PreparedReport report;
};

TEST_F(ShippedStylesheetPage, EscapesEveryValue) {
    // Holds both markup and an ampersand, so both escapes are checked.
    const std::string hostile = "<script>alert(1)</script> & Co";
    report.assays = {ListedAssay(1, hostile, hostile, 0)};
    report.rows = {PointsListRow{{"1 / " + hostile, "10.00", "1000.00", "", ""}, true}};
    const std::string page = Page();
    EXPECT_EQ(page.find("<script"), std::string::npos);
    size_t escaped = 0;
    // Searching again from one past each hit counts every occurrence. Three are expected: the
    // hostile text is placed twice in the assay and once in the row, and each must come out
    // escaped.
    for (size_t at = 0; (at = page.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co", at)) != std::string::npos;
         ++at)
        ++escaped;
    EXPECT_EQ(escaped, 3u) << page;
}

TEST_F(ShippedStylesheetPage, ShowsEverySection) {
    // Two assays are listed, so the page shows the table's rows, including the no-answer cell the
    // expected texts name.
    report.assays = {ListedAssay(1, "/data/ps1000.chr", "ГПХ ТГФ", 0), ListedAssay(0, "/data/x.chr", "ГПХ ТГФ", 0)};
    report.rows = {PointsListRow{{"1 / ПС 1000", "10.00", "1000.00", "", ""}, true}};
    report.calibration.usedType = CalibrationType::Monodisperse;
    // The page prints Mz+1 with four decimals, so 4321.0 appears as "4321.0000".
    report.calibration.results.Mz1 = 4321.0;
    const std::string page = Page();
    ExpectAll(page,
              {"<!DOCTYPE html", "<html lang=\"ru\"", "Гель-проникающая хроматография", "Хроматограммы",
               "/data/ps1000.chr", "Нет", "Монодисперсный", "Y = k1*T + k0", "1 / ПС 1000", "1000.00", "k3", "<img",
               "src=\"data:image/png;base64,cGljdHVyZQ==\"", "Mw/Mn", "Mz+1", "4321.0000", "@media print"});
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

// The coefficients' table has a column per coefficient the fitted degree has: k0 to k3 for a cubic or
// lower, as always, k4 and k5 added for degree 5, each with its value in its own cell.
TEST_F(ShippedStylesheetPage, ShowsTheHigherCoefficientsOfTheDegreeFitted) {
    CalibrationResults& k = report.calibration.results;
    // Each value must appear in its own cell with the digits exactly as given, for example
    // -0.02743815557 for k4.
    k = {.k0 = -216.3587283,
         .k1 = 83.52690509,
         .k2 = -11.91489281,
         .k3 = 0.8190168778,
         .k4 = -0.02743815557,
         .k5 = 0.000360092639};
    report.calibration.usedFormula = Dependence::Quintic;
    report.calibration.fittedDegree = 5;
    const std::string quintic = Page();
    ExpectAll(quintic, {"Y = k5*T^5 + ... + k1*T + k0", "<th class=\"num\">k4</th>\n<th class=\"num\">k5</th>\n</tr>",
                        "<td class=\"num\">-0.02743815557</td>", "<td class=\"num\">0.000360092639</td>"});
    // usedFormula stays Quintic, yet with degree 3 the header ends at k3 and k5's value is gone.
    // The table's columns follow fittedDegree, not the formula.
    report.calibration.fittedDegree = 3;
    const std::string cubic = Page();
    EXPECT_NE(cubic.find("<th class=\"num\">k3</th>\n</tr>"), std::string::npos) << cubic;
    EXPECT_EQ(cubic.find("0.000360092639"), std::string::npos);
}

TEST_F(ShippedStylesheetPage, SaysSoWhenThereIsNothingToList) {
    // With nothing listed and platform.saves false, the page gives the three empty-section notices
    // and contains no image.
    report.platform.saves = false;
    const std::string page = Page();
    EXPECT_NE(page.find("Хроматограммы не выбраны"), std::string::npos);
    EXPECT_NE(page.find("Калибровочных точек нет"), std::string::npos);
    EXPECT_NE(page.find("Рассчитанных образцов нет"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
}

// The hand-worked run on a Russian page: the samples, the fit's quality, the three pictures from their
// data URIs, and the texts the page has always had.
TEST_F(ShippedStylesheetPage, ShowsTheSamplesTheFitAndBothPicturesInRussian) {
    // Fills a whole calculated run; the expected numbers such as 926.12, 0.986842 and 25228.6 come
    // from that run.
    SetCalculatedRun(report, "Стандарты ПС", "ПС широкий");
    const std::string page = Page();
    ExpectAll(page, {"<html lang=\"ru\"",
                     "Хроматограммы",
                     "Калибровочные точки",
                     "Коэффициенты калибровки",
                     "<h2>График</h2>",
                     "alt=\"График калибровки\"",
                     "Результаты",
                     "Среднечисловая",
                     "Да",
                     "Монодисперсный",
                     "Стандарты ПС",
                     "ПС широкий",
                     "MM по калибровке, г/моль",
                     "926.12",
                     "16.59",
                     "Качество подгонки",
                     "0.986842",
                     "0.08165",
                     "Результаты по образцам",
                     "broad.chr",
                     "25228.6",
                     "2.06550",
                     "120000",
                     "<td class=\"num warn\">1.50</td>",
                     "<td class=\"num\">0.00</td>",
                     "<h2>Молекулярно-массовое распределение</h2>",
                     "Образец: ПС широкий (broad.chr)",
                     "Синяя линия"});
    size_t pictures = 0;
    for (size_t at = 0; (at = page.find("src=\"data:image/png;base64,cGljdHVyZQ==\"", at)) != std::string::npos; ++at)
        ++pictures;
    EXPECT_EQ(pictures, 3u) << "the calibration, the chosen sample's distribution and every sample's";
    EXPECT_EQ(page.find("file://"), std::string::npos) << "the page needs no picture folder";
}

// Not one Cyrillic character reaches the English page, though the document carries "Да", "Нет",
// "Монодисперсный" and "График"; the data of this run are in Latin letters.
TEST_F(ShippedStylesheetPage, EnglishHostGetsAnEnglishPage) {
    PreparedReport english(EnglishHost());
    // The same run as the Russian test, with Latin names, so any Cyrillic on the page can only
    // come from untranslated texts.
    SetCalculatedRun(english, "PS standards", "PS broad");
    english.assays.push_back(ListedAssay(0, "/data/x.chr", "GPC THF", 0));
    const std::string page = Page(english);
    ExpectAll(page, {"<html lang=\"en\"",
                     "<title>Report: gel permeation chromatography</title>",
                     "Chromatograms",
                     "Included",
                     "Yes",
                     "No",
                     "Analysis date",
                     "Monodisperse",
                     "Calibration points",
                     "Fitted M, g/mol",
                     "Deviation, %",
                     "Quality of the fit",
                     "Standard error of Y",
                     "0.986842",
                     "<h2>Calibration chart</h2>",
                     "Number-average molar mass, g/mol",
                     "Results of the samples",
                     "Outside calibration, %",
                     "<h2>Molar-mass distribution</h2>",
                     "Sample: PS broad (broad.chr)",
                     "Blue line"});
    // Any single byte matching fails the test, whether it sits in text, an attribute or a style.
    const bool cyrillic = std::any_of(page.begin(), page.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0xD0 || byte == 0xD1;  // the lead bytes of U+0400 to U+047F in UTF-8
    });
    EXPECT_FALSE(cyrillic) << page;
}

// The parts of the document that came after the first sections: the language mark, the fit's quality,
// the samples table, the distribution pictures, each assay's sample, each point's fit, each picture's data
// URI, the broad standard's run and how the numbers were made.
void RemoveAdditions(xmlNodePtr parent) {
    // A name in this list is removed at any depth, together with its whole subtree.
    static const std::vector<std::string> additions = {
        "language",           "fit",       "samples",  "distribution_graph", "sample",
        "fit_molar_mass",     "deviation", "data_uri", "broad_standard",     "analysis",
        "distributions_graph"};
    for (xmlNodePtr node = parent->children; node;) {
        // next is read before the node may be freed, because node->next cannot be read after
        // xmlFreeNode.
        xmlNodePtr next = node->next;
        // Text, comment and other non-element nodes get an empty name, which never matches, so
        // they are kept and not descended into.
        const std::string name = node->type == XML_ELEMENT_NODE ? reinterpret_cast<const char*>(node->name) : "";
        if (std::find(additions.begin(), additions.end(), name) != additions.end()) {
            xmlUnlinkNode(node);
            xmlFreeNode(node);
        } else if (node->type == XML_ELEMENT_NODE) {
            // Only kept elements are descended into; a removed element's children go with it.
            RemoveAdditions(node);
        }
        node = next;
    }
}

// The polydisperse calibration's facts name the run taken as its broad standard, in either language.
TEST_F(ShippedStylesheetPage, NamesTheBroadStandardOfThePolydisperseCalibration) {
    SetCalculatedRun(report, "Стандарты ПС", "ПС широкий стандарт");
    // Setting the second assay's id equal to broadStandard, both 6, names it on the page as "2 / "
    // plus its sample name and file.
    report.calibration.Assays[1].id = 6;
    report.calibration.usedType = CalibrationType::Polydisperse;
    report.calibration.Standards.broadStandard = 6;
    ExpectAll(Page(), {"Широкий стандарт", "2 / ПС широкий стандарт (broad.chr)"});
    PreparedReport english(EnglishHost());
    SetCalculatedRun(english, "PS standards", "PS broad standard");
    english.calibration.Assays[1].id = 6;
    english.calibration.usedType = CalibrationType::Polydisperse;
    english.calibration.Standards.broadStandard = 6;
    ExpectAll(Page(english), {"<dd>Polydisperse</dd>", "Broad standard", "2 / PS broad standard (broad.chr)"});
    // Back to monodisperse, the broad-standard fact disappears from the Russian page.
    report.calibration.usedType = CalibrationType::Monodisperse;
    EXPECT_EQ(Page().find("Широкий стандарт"), std::string::npos);
}

// How the numbers were made, for a reader of the printout: the type named (the broad standard's too),
// the line actually fitted with its degree, the standard's certified and fitted averages, the channel,
// the calibrated ranges, the components file, the date and the version.
TEST_F(ShippedStylesheetPage, SaysHowTheBroadStandardsNumbersWereMade) {
    SetCalculatedRun(report, "Стандарты ПС", "ПС широкий стандарт");
    CCalibration& c = report.calibration;
    c.Assays[1].id = 6;
    c.usedType = CalibrationType::Polydisperse;
    c.usedFormula = Dependence::Cubic;
    c.fittedDegree = 1;
    c.calibratedTimes = {10.0, 12.0};
    // Two empty optionals, then the certified pair printed as "25000; 52000", then the broad
    // standard's id 6, matching Assays[1].id.
    c.Standards = {std::nullopt, std::nullopt, 25000.0, 52000.0, 6};
    report.builder.componentsFile = "/lab/CompsTableQuorvel.csv";
    const std::string page = Page();
    ExpectAll(page, {"<dd>Полидисперсный</dd>", "Построенная зависимость", "lg M = k1*T + k0 (степень 1)",
                     "Mn и Mw стандарта (паспорт)", "25000; 52000", "Mn и Mw стандарта по построенной прямой",
                     "25228.6; 52111.1", "Калиброванные времена, мин", "10.00 – 12.00", "92.61 – 926.12",
                     "/lab/CompsTableQuorvel.csv", "Отчёт составлен ", std::string("версии ") + QUORVEL_VERSION});
    EXPECT_EQ(page.find("k3*T^3"), std::string::npos) << "no dependence was chosen for the broad standard's line";
    EXPECT_EQ(page.find("<dd>—</dd>"), std::string::npos) << "no fact left as a dash";
}

// A degree lowered for want of points is said beside the line fitted; a point left out of the fit is
// marked as excluded and keeps its deviation; the universal type names the standards' constants (or that
// each sample's own stand in) and each sample's K and Alpha.
TEST_F(ShippedStylesheetPage, SaysTheLoweredDegreeTheExcludedPointAndEveryConstant) {
    SetCalculatedRun(report, "Стандарты ПС", "ПС широкий");
    CCalibration& c = report.calibration;
    c.usedType = CalibrationType::Universal;
    c.usedFormula = Dependence::Cubic;
    c.fittedDegree = 1;
    // Constants for two samples; the second sample's K and Alpha appear as 9.44e-05 and 0.719.
    c.AssayConstants = {{1.14e-4, 0.716}, {9.44e-5, 0.719}};
    c.Assays[0].channels.resize(1);
    c.Assays[0].channels[0].number = 1;
    c.Assays[0].channels[0].name = "RI";
    // The second point is excluded from the fit. It is still listed, marked excluded, and keeps
    // its deviation of 16.59.
    report.rows[1].used = false;
    std::string page = Page();
    ExpectAll(page,
              {"Y = k1*T + k0 (степень 1)", "степень понижена", "<dd>1 — RI</dd>", "<td class=\"warn\">Исключена</td>",
               "16.59", "K и Alpha стандартов", "собственная каждого образца; собственная каждого образца",
               "<td class=\"num\">9.44e-05</td>", "<td class=\"num\">0.719</td>"});
    // With the standards' constants set and the degree back at 3, the constants print as
    // "0.000114; 0.716" and the lowered-degree note disappears.
    c.Standards.K = 1.14e-4;
    c.Standards.Alpha = 0.716;
    c.fittedDegree = 3;
    page = Page();
    ExpectAll(page, {"0.000114; 0.716", "(степень 3)"});
    EXPECT_EQ(page.find("степень понижена"), std::string::npos);
    c.usedType = CalibrationType::Monodisperse;
    EXPECT_EQ(Page().find("<th class=\"num\">Alpha</th>"), std::string::npos)
        << "K and Alpha make no narrow-standard numbers";
}

// Calculated with a saved calibration, the page names its file and date, and the standards' constants are
// the file's, not those the window's edits hold now; a saved broad standard's line names no run of today's.
TEST_F(ShippedStylesheetPage, NamesTheSavedCalibrationItsNumbersCameFrom) {
    SetCalculatedRun(report, "Стандарты ПС", "ПС широкий");
    CCalibration& c = report.calibration;
    c.usedType = CalibrationType::Universal;
    // The constants held by the edits, 9 and 0.5, must not appear; the saved note's 1.14e-4 and
    // 0.716 are printed instead.
    c.Standards.K = 9.0;
    c.Standards.Alpha = 0.5;
    report.builder.savedCalibration = ReportBuilder::SavedCalibrationNote{
        "ПС неделя 50", "2026-12-11 09:30:00", "/lab/Calibrations/ПС неделя 50.xml", 1.14e-4, 0.716};
    std::string page = Page();
    ExpectAll(page, {"Градуировка из файла", "ПС неделя 50 (2026-12-11 09:30:00)", "/lab/Calibrations/ПС неделя 50.xml",
                     "0.000114; 0.716"});
    EXPECT_EQ(page.find("9; 0.5"), std::string::npos) << "the edits' constants made none of these numbers";

    c.Assays[1].id = 6;
    c.usedType = CalibrationType::Polydisperse;
    c.Standards = {std::nullopt, std::nullopt, 25000.0, 52000.0, 6};
    // While a saved calibration is set, the certified-averages fact is absent. It returns once the
    // note is reset.
    EXPECT_EQ(Page().find("Mn и Mw стандарта (паспорт)"), std::string::npos);
    report.builder.savedCalibration.reset();
    page = Page();
    EXPECT_NE(page.find("Mn и Mw стандарта (паспорт)"), std::string::npos);
    EXPECT_EQ(page.find("Градуировка из файла"), std::string::npos);
}

// Printed, the page is A4 portrait with the report's date and "page N of M" at the foot of each page, and
// no table, list of facts, picture or row split across pages; every sample's line has its legend entry.
TEST_F(ShippedStylesheetPage, PrintsOnA4WithTheDateAndPageNumbers) {
    SetCalculatedRun(report, "Стандарты ПС", "ПС широкий");
    const std::string page = Page();
    // The foot must hold a date in the form dd.dd.dddd followed by hh:mm, matched by pattern
    // because the time varies.
    EXPECT_TRUE(std::regex_search(page, std::regex(R"(@bottom-left \{ content: "\d\d\.\d\d\.\d{4} \d\d:\d\d")")))
        << "the report's date at the foot";
    ExpectAll(page, {"size: A4 portrait", "content: \"Стр. \" counter(page) \" из \" counter(pages)",
                     "section.chart, figure, table, .facts, tr { break-inside: avoid; }", "background: #1F5FB4",
                     "background: #D62728", "1 / Стандарты ПС (standards.chr)"});
    ExpectAll(page, {"<h2>Молекулярно-массовые распределения образцов</h2>"});
}

// The first-sections stylesheet must give the same page from the full document as from one
// stripped of every addition, so it ignores the additions entirely.
TEST_F(ShippedStylesheetPage, StylesheetOfTheFirstSectionsMakesTheSamePage) {
    const std::string firstSections = std::string(QUORVEL_TEST_DATA) + "/gel-first-sections.xsl";
    SetCalculatedRun(report, "Стандарты ПС", "ПС широкий");
    report.rows[1].used = false;
    const std::string grown = Page(report, firstSections);
    XMLWrapper document;
    report.Compose(document, folder / "graph.png");
    RemoveAdditions(xmlDocGetRootElement(document.Document()));
    ASSERT_TRUE(report.builder.TransformAndOpen(document, firstSections, folder / "first.html", false));
    EXPECT_EQ(grown, FileBytes(folder / "first.html"));
    ExpectAll(grown,
              {"<html lang=\"ru\"", "standards.chr", "Да", "1 / PS 250", "Нет", "Монодисперсный", "7.966666667", "-0.5",
               "<h2>График</h2>", "src=\"file://" + folder.Path().string() + "/graph.png\"", "25228.5710"});
    // None of the additions' values may appear: the samples' names, the fitted mass, the fit
    // quality, inline data or the distribution.
    for (const char* addition : {"Стандарты ПС", "926.12", "0.986842", "base64", "distribution"})
        EXPECT_EQ(grown.find(addition), std::string::npos) << addition;
    EXPECT_EQ(grown.find("<th class=\"num\">K</th>"), std::string::npos) << "the fit's texts are not K and Alpha";
}

}  // namespace
