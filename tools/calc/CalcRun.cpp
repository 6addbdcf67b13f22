// One quorvel-calc run: the assays loaded into a Workbench and the options given through its operations.
#include "CalcRun.h"

#include "base/NumberText.h"
#include "base/Utf16.h"
#include "data/DataBase.h"
#include "workbench/AssayLoading.h"
#include "workbench/CalibrationTableText.h"

#include <sys/stat.h>

#include <filesystem>
#include <iostream>
#include <optional>

namespace {

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Fails on a file that is not a host database, which loading alone would pass over silently.
void CheckDatabase(DataBase::Handle& db) {
    DataBase::ForEachRow<int64_t>(DataBase::Prepare(db, "SELECT count(*) FROM [assay];"), [](int64_t) {});
}

// The assays with their marks, as the workbench restores a stored set.
void LoadAssays(const CalcOptions& options, const ModuleEnvironment& environment, std::vector<Assay>& assays) {
    DataBase::Handle db(environment.DatabaseLocation());
    CheckDatabase(db);
    for (const CalcAssay& wanted : options.assays) {
        const int32_t index = LoadAssay(db, wanted.id, assays).index;
        if (index < 0) {
            std::cerr << "quorvel-calc: assay " << wanted.id << " not found, skipped\n";
            continue;
        }
        assays[index].included = wanted.included;
    }
}

// Types text into an edit and leaves it, as a user would; false when the edit refused the text.
bool Type(Workbench& workbench, bool (Workbench::*type)(const std::string&), void (Workbench::*finish)(),
          double value) {
    const bool taken = (workbench.*type)(FormatShortest(value));
    (workbench.*finish)();
    return taken;
}

bool TypeGiven(Workbench& workbench, bool (Workbench::*type)(const std::string&), void (Workbench::*finish)(),
               const std::optional<double>& value) {
    return !value || Type(workbench, type, finish, *value);
}

// Each sample's own constants, typed with the sample chosen as a user would choose its row; the choice is
// given back after. The refusal when an id is no listed assay or a value is refused.
std::optional<std::string> TypeOwnConstants(const std::vector<CalcConstants>& constants, Workbench& workbench,
                                            const RecordingMessageSink& messages) {
    for (const CalcConstants& own : constants) {
        if (!workbench.ChooseSample(own.id))
            return "bad value for --constants: " + std::to_string(own.id) + " is no listed assay";
        if (!Type(workbench, &Workbench::TypeK, &Workbench::FinishK, own.k) ||
            !Type(workbench, &Workbench::TypeAlpha, &Workbench::FinishAlpha, own.alpha))
            return messages.texts.back();
    }
    workbench.SelectSample(-1);
    return std::nullopt;
}

// The saved calibration given, loaded as the window loads one: the question of another method is answered
// by --other-method. The refusal when it is not taken.
std::optional<std::string> UseSavedCalibration(const CalcOptions& o, Workbench& workbench,
                                               RecordingMessageSink& messages) {
    if (o.calibration.empty()) return std::nullopt;
    messages.answers.push_back(o.otherMethod ? MessageSink::Answer::Yes : MessageSink::Answer::No);
    const bool taken = workbench.LoadCalibration(o.calibration);
    messages.answers.clear();
    if (taken) return std::nullopt;
    return messages.texts.back();
}

// The calibration's name in its file: the file's name without its folder and extension.
std::string CalibrationName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// The calibration table given, entered as the window's table dialog enters one. The refusal when it is not
// taken.
std::optional<std::string> EnterCalibrationTable(const CalcOptions& o, Workbench& workbench,
                                                 const RecordingMessageSink& messages) {
    if (o.calibrationTable.empty()) return std::nullopt;
    const CalibrationTableTextResult table = ReadCalibrationTable(o.calibrationTable);
    if (!table.status) return MessageText(table.status.message);
    if (workbench.EnterCalibrationTable(table.rows, CalibrationName(o.calibrationTable))) return std::nullopt;
    return messages.texts.back();
}

// Gives the workbench the options as the window's controls would, after the assay set is taken as
// restored. The refusal when one is refused: the window's message, or for a type, dependence or broad
// standard the window does not offer, the option. A channel the included assays do not offer is not chosen, as in the window.
std::optional<std::string> GiveSettings(const CalcOptions& o, Workbench& workbench, RecordingMessageSink& messages) {
    workbench.Start({});
    if (!workbench.ChooseType(o.gradIndex)) return "bad value for --type: " + std::to_string(o.gradIndex);
    if (!workbench.ChooseDependence(o.formulaIndex))
        return "bad value for --dependence: " + std::to_string(o.formulaIndex);
    workbench.ChooseChannel(o.channelIndex);
    workbench.ChooseFlowMarker(o.flowMarker);
    if (o.broadStandard && !workbench.ChooseBroadStandard(*o.broadStandard))
        return "bad value for --broad-standard: " + std::to_string(*o.broadStandard) +
               " is no included calibration run";
    const bool typed =
        Type(workbench, &Workbench::TypeK, &Workbench::FinishK, o.k) &&
        Type(workbench, &Workbench::TypeAlpha, &Workbench::FinishAlpha, o.alpha) &&
        TypeGiven(workbench, &Workbench::TypeStandardK, &Workbench::FinishStandardK, o.standardK) &&
        TypeGiven(workbench, &Workbench::TypeStandardAlpha, &Workbench::FinishStandardAlpha, o.standardAlpha) &&
        TypeGiven(workbench, &Workbench::TypeBroadMn, &Workbench::FinishBroadMn, o.broadMn) &&
        TypeGiven(workbench, &Workbench::TypeBroadMw, &Workbench::FinishBroadMw, o.broadMw);
    if (!typed) return messages.texts.back();
    if (std::optional<std::string> refusal = TypeOwnConstants(o.constants, workbench, messages)) return refusal;
    workbench.UsePoints(o.flags);
    if (std::optional<std::string> refusal = EnterCalibrationTable(o, workbench, messages)) return refusal;
    return UseSavedCalibration(o, workbench, messages);
}

CalcOutcome Stop(CalcOutcome outcome, CalcStatus status, const std::string& error) {
    outcome.status = status;
    outcome.error = error;
    return outcome;
}

}  // namespace

CalcOutcome RunCalc(const CalcOptions& options, const ModuleEnvironment& environment) {
    CalcOutcome outcome;
    // The module reads the documents folder from a profile value of at most 127 characters.
    if (ToUtf16(options.documents).size() > 127)
        return Stop(std::move(outcome), kCalcWrongArguments, "--docs is longer than 127 characters");
    if (!IsRegularFile(options.database))
        return Stop(std::move(outcome), kCalcDatabaseFailed, "no database file " + options.database);
    outcome.workbench = std::make_unique<Workbench>(environment, *outcome.messages, Distributions::Every);
    Workbench& workbench = *outcome.workbench;
    try {
        LoadAssays(options, environment, workbench.State().Assays);
    } catch (const DataBase::SqlException& e) {
        return Stop(std::move(outcome), kCalcDatabaseFailed, e.what());
    }
    if (workbench.State().Assays.empty()) return Stop(std::move(outcome), kCalcCannotRun, "no assay loaded");
    const std::string components = ComponentsFilePath(environment, kComponentsFileName);
    if (!IsRegularFile(components)) return Stop(std::move(outcome), kCalcCannotRun, "no components file " + components);

    std::optional<std::string> refusal;
    workbench.Batch([&] {
        refusal = GiveSettings(options, workbench, *outcome.messages);
        return !refusal;
    });
    if (refusal) return Stop(std::move(outcome), kCalcWrongArguments, *refusal);
    if (!options.saveCalibration.empty() &&
        !workbench.SaveCalibration(options.saveCalibration, CalibrationName(options.saveCalibration))) {
        const std::string why = outcome.messages->texts.back();
        return Stop(std::move(outcome), kCalcCalibrationNotSaved, why);
    }
    return outcome;
}
