// The report of what the workbench shows: the one place that points a report builder at a workbench's
// calculation, for the window and for quorvel-calc.
#pragma once

#include "base/ModuleEnvironment.h"
#include "report/ReportBuilder.h"
#include "workbench/Workbench.h"

// Points report at workbench's last pass (its calibration, assays and points list as shown), the
// components table of environment's documents folder and the saved calibration in use, if any. The
// workbench must outlive the report's use.
void DescribeForReport(const Workbench& workbench, const ModuleEnvironment& environment, ReportBuilder& report);
