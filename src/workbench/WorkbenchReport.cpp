// A report builder pointed at a workbench.
#include "workbench/WorkbenchReport.h"

#include "components/ComponentsTable.h"

// Points the report builder at the workbench's calibration, its assay list and the points rows as
// the view shows them, sets the components table path, and replaces any earlier saved-calibration
// note with one for the saved calibration now in use.
void DescribeForReport(const Workbench& workbench, const ModuleEnvironment& environment, ReportBuilder& report) {
    const WorkbenchState& state = workbench.State();
    report.calibration = &workbench.Calibration();
    report.assays = &state.Assays;
    report.pointsList = &workbench.View().points;  // as the list shows them
    report.componentsFile = ComponentsFilePath(environment, kComponentsFileName);
    // Cleared first, so a builder reused after the saved calibration was dropped keeps no note
    // from an earlier call.
    report.savedCalibration.reset();
    if (const std::optional<SavedCalibration>& saved = state.SavedInUse)
        report.savedCalibration = ReportBuilder::SavedCalibrationNote{saved->name, saved->made, state.SavedInUsePath,
                                                                      saved->standardK, saved->standardAlpha};
}
