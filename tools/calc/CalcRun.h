// One run of quorvel-calc: what the workbench shows after restoring an assay set and settings.
#pragma once

#include "CalcOptions.h"
#include "base/MessageSink.h"
#include "base/ModuleEnvironment.h"
#include "workbench/Workbench.h"

#include <memory>
#include <string>
#include <vector>

// Exit statuses of quorvel-calc.
enum CalcStatus : int {
    kCalcOk = 0,
    kCalcWrongArguments = 2,
    kCalcDatabaseFailed = 3,
    kCalcCannotRun = 4,
    kCalcReportFailed = 5,
    kCalcTableFailed = 6,
    kCalcCalibrationNotSaved = 7,
};

struct CalcOutcome {
    CalcStatus status = kCalcOk;
    std::string error;  // why the run stopped, for stderr; "" when it ran
    // Every message box text, in order.
    std::unique_ptr<RecordingMessageSink> messages = std::make_unique<RecordingMessageSink>();
    // The workbench the run drove: its state (assays, settings, the ten results), its view (the points
    // list, the chart series) and its calibration; null when the run stopped before any assay loaded.
    std::unique_ptr<Workbench> workbench;
};

// Loads the assays from the environment's database with their marks, as the workbench restores a stored
// set, then gives the workbench the options as a user gives the window its choices and typed values,
// with one pass at the end over the components table of its documents folder. A value the window
// refuses stops the run with the window's message and kCalcWrongArguments. Never throws: database
// failures give kCalcDatabaseFailed with SQLite's text. environment must outlive the outcome.
CalcOutcome RunCalc(const CalcOptions& options, const ModuleEnvironment& environment);
