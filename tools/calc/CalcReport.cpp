// quorvel-calc's HTML report, built by the module's report builder from the run's workbench.
#include "CalcReport.h"

#include "report/QtReportPlatform.h"
#include "report/ReportBuilder.h"
#include "workbench/WorkbenchReport.h"

#include <filesystem>

Status WriteCalcReport(CalcOutcome& outcome, const ModuleEnvironment& environment, const std::string& htmlPath) {
    QtReportPlatform platform;
    ReportBuilder builder(platform, environment);
    DescribeForReport(*outcome.workbench, environment, builder);
    // Without a documents folder, the path falls back to a bare "gel.xsl", resolved against the
    // working directory.
    const std::filesystem::path documents = environment.DocumentsFolder().value_or("");
    const std::string stylesheet = (documents / "gel.xsl").string();
    const Status status = builder.WriteReport(htmlPath, stylesheet);
    // A status meant for the user also goes to the message sink as an error box; the status is
    // returned either way.
    if (IsToldToUser(status))
        outcome.messages->Show(status.message, std::nullopt, MessageSink::Buttons::Ok, MessageSink::Icon::Error);
    return status;
}
