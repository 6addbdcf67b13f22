// What the workbench keeps in the host profile between runs of the host: the window rectangle, the
// calibration type, dependence and channel, K and Alpha, what is known of the standards, the points' use
// flags, and the assay set with its inclusion marks ("Assay 1", "Assay 2" ... as "id/included", numbered
// without gaps) and beside each entry the assay's own Mark-Houwink constants ("AssayConstants 1" ... as
// "K;Alpha", absent for an assay without its own).
#pragma once

#include "base/MessageSink.h"
#include "base/ModuleEnvironment.h"
#include "hostlink/Profile.h"
#include "records/Assay.h"
#include "workbench/WorkbenchState.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Window rectangle in screen pixels.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Deletes "Assay 1" to "Assay 100" and their constants, then stores the set when it holds fewer than 100
// assays, each with its own constants when ownConstants (by [assay].id) holds them.
void SaveAssaySet(const Profile& profile, const std::vector<Assay>& assays,
                  const std::map<int32_t, MarkHouwink>& ownConstants);
// Stores the rectangle, the type and dependence (their indexes), ChannelIndex, K, Alpha, the standards' values (texts
// "StandardK", "StandardAlpha", "BroadMn", "BroadMw"; empty when not given), the broad standard the user
// chose ("BroadStandard", its [assay].id; empty when none), the point flags (one "0"
// or "1" per point; an empty text for more than 120 points, which a profile text cannot hold), the file of
// the saved calibration in use ("SavedCalibration 1", "SavedCalibration 2" ... its pieces; none without one)
// and the flow marker's component ("FlowMarker 1" ... likewise).
// Failures are silent.
void SaveWorkbenchValues(const Profile& profile, const WindowRect& rect, const WorkbenchState& state);

// Empties assays and reloads the stored set from the environment's database, each entry through its own
// connection, applying its mark; returns how many entries were counted (also those whose assay no
// longer loads). A database that cannot be opened or read does not stop the next entry; once all are
// done, the last such error is shown as "Ошибка базы данных: %s".
int RestoreAssaySet(const Profile& profile, const ModuleEnvironment& environment, std::vector<Assay>& assays,
                    MessageSink& messages);
// The stored rectangle; zeros when absent.
WindowRect RestoreWindowRect(const Profile& profile);
// The type and dependence (the first when absent or no index of one), ChannelIndex (0), K (1.0), Alpha (0.0), the
// standards' values (not given when absent or not a whole finite number) and the broad standard chosen (none
// when absent or not a whole number; the workbench forgets one that is no included calibration run) and the
// flow marker (none when absent).
void RestoreWorkbenchValues(const Profile& profile, WorkbenchState& state);
// The own constants stored beside the assay set, by [assay].id. An entry is left out when it is not two
// finite numbers, one above 100, or K = 0, which the K edit never keeps; the assay then takes the last
// typed.
std::map<int32_t, MarkHouwink> RestoreOwnConstants(const Profile& profile);
// The stored point flags; empty when absent or when the text holds anything but "0" and "1".
std::vector<int32_t> RestorePointFlags(const Profile& profile);
// The file of the saved calibration in use when the values were stored; empty when the standards were used.
std::string RestoreSavedCalibrationPath(const Profile& profile);
