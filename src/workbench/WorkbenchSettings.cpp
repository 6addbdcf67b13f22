// Storing and restoring the workbench's settings in the host profile; stored values are checked on restore.
#include "workbench/WorkbenchSettings.h"

#include "base/NumberText.h"
#include "data/DataBase.h"
#include "workbench/AssayLoading.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kStoredAssaysLimit = 100;  // a set this large is not stored
constexpr int kRestoredAssaysLimit = 1024;
// Flags stored: the host returns at most 127 characters of a text, so a longer set is not stored (an
// empty text instead) and a text that long may be cut short and is not restored.
constexpr size_t kPointFlagsLimit = 120;

// The standards' values: kept as texts, so that a value not given is an empty one.
constexpr std::pair<const char*, std::optional<double> CalibrationStandards::*> kStandardsKeys[] = {
    {"StandardK", &CalibrationStandards::K},
    {"StandardAlpha", &CalibrationStandards::Alpha},
    {"BroadMn", &CalibrationStandards::broadMn},
    {"BroadMw", &CalibrationStandards::broadMw},
};

// The [assay].id of the broad standard the user chose; an empty text when none was.
constexpr const char* kBroadStandardKey = "BroadStandard";

// A text of any length in pieces of at most 60 characters (120 UTF-16 units, within what the host returns
// of a text), "<name> 1" on; no piece for an empty text. The file of the saved calibration in use
// ("SavedCalibration"; none while the standards are used) and the flow marker's component ("FlowMarker";
// none without a marker) are kept so.
constexpr size_t kPieceCharacters = 60;
constexpr int kPiecesLimit = 80;  // 4,800 characters, beyond any path the system opens
constexpr const char* kSavedCalibrationKey = "SavedCalibration";
constexpr const char* kFlowMarkerKey = "FlowMarker";
std::string PieceKey(const char* name, int number) { return std::string(name) + " " + std::to_string(number); }

// text cut after every kPieceCharacters characters, never inside one.
std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces;
    size_t characters = 0;
    for (const char byte : text) {
        const bool starts = (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        if (starts && characters++ % kPieceCharacters == 0) pieces.emplace_back();
        pieces.back() += byte;
    }
    return pieces;
}

void SavePieces(const Profile& profile, const char* name, const std::string& text) {
    for (int n = 1; n <= kPiecesLimit; ++n) profile.DeleteParameter("", PieceKey(name, n));
    const std::vector<std::string> pieces = Pieces(text);
    if (pieces.size() > static_cast<size_t>(kPiecesLimit)) return;
    for (size_t i = 0; i < pieces.size(); ++i)
        profile.SetString("", PieceKey(name, static_cast<int>(i) + 1), pieces[i]);
}

// The text stored in pieces; empty when there is none or it has no end within the limit (not one this
// module stored).
std::string RestorePieces(const Profile& profile, const char* name) {
    std::string text;
    for (int n = 1; n <= kPiecesLimit; ++n) {
        const std::string piece = profile.GetString("", PieceKey(name, n), "");
        if (piece.empty()) return text;
        text += piece;
    }
    return {};
}

std::string AssayKey(int number) { return "Assay " + std::to_string(number); }
std::string ConstantsKey(int number) { return "AssayConstants " + std::to_string(number); }
// "K;Alpha", each the shortest text that reads back as the same double.
std::string ConstantsText(const MarkHouwink& constants) {
    return FormatShortest(constants.K) + ";" + FormatShortest(constants.Alpha);
}

std::optional<double> ReadGiven(const std::string& text) {
    const std::optional<double> value = ParseWholeDouble(text);
    if (value && std::isfinite(*value)) return value;
    return std::nullopt;
}

// A whole decimal [assay].id; none for anything else.
std::optional<int32_t> ReadAssayId(const std::string& text) {
    int32_t id = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, id);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return id;
}

std::optional<MarkHouwink> ReadConstants(const std::string& text) {
    const std::string::size_type separator = text.find(';');
    if (separator == std::string::npos) return std::nullopt;
    const std::optional<double> k = ReadGiven(text.substr(0, separator));
    const std::optional<double> alpha = ReadGiven(text.substr(separator + 1));
    if (!k || !alpha || *k == 0.0 || *k > kLargestConstant || *alpha > kLargestConstant) return std::nullopt;
    return MarkHouwink{*k, *alpha};
}

// The id widened with its sign to 64 bits and printed unsigned, then the mark: "%llu/%d".
std::string AssayEntry(const Assay& assay) {
    const auto widened = static_cast<unsigned long long>(static_cast<long long>(assay.id));
    return std::to_string(widened) + "/" + std::to_string(assay.included);
}

// Loads one stored entry; false when it names no assay to load (empty, no "/", no identifier). The
// database is opened at the first entry that needs it and kept in db for the rest of the set; a
// database error is left in databaseError.
bool RestoreEntry(const ModuleEnvironment& environment, const std::string& entry, std::optional<DataBase::Handle>& db,
                  std::vector<Assay>& assays, Status& databaseError) {
    const std::string::size_type slash = entry.find('/');
    if (entry.empty() || slash == std::string::npos || slash == 0) return false;
    try {
        if (!db) db.emplace(environment.DatabaseLocation());
        const AssayLoad load = LoadAssay(*db, ParseLeadingInt(entry.substr(0, slash)), assays);
        if (load.index >= 0) assays[load.index].included = ParseLeadingInt(entry.substr(slash + 1));
        if (!load.status) databaseError = load.status;
    } catch (const DataBase::SqlException& e) {
        databaseError = Status::Failed(MessageId::DatabaseError, e.what());
    }
    return true;
}

}  // namespace

void SaveAssaySet(const Profile& profile, const std::vector<Assay>& assays,
                  const std::map<int32_t, MarkHouwink>& ownConstants) {
    for (int n = 1; n <= kStoredAssaysLimit; ++n) {
        profile.DeleteParameter("", AssayKey(n));
        profile.DeleteParameter("", ConstantsKey(n));
    }
    if (assays.size() >= kStoredAssaysLimit) return;
    for (size_t j = 0; j < assays.size(); ++j) {
        const int number = static_cast<int>(j) + 1;
        profile.SetString("", AssayKey(number), AssayEntry(assays[j]));
        const auto own = ownConstants.find(assays[j].id);
        if (own != ownConstants.end()) profile.SetString("", ConstantsKey(number), ConstantsText(own->second));
    }
}

void SaveWorkbenchValues(const Profile& profile, const WindowRect& rect, const WorkbenchState& state) {
    profile.SetInt("", "WindowRect_btx", rect.right);
    profile.SetInt("", "WindowRect_bty", rect.bottom);
    profile.SetInt("", "WindowRect_tlx", rect.left);
    profile.SetInt("", "WindowRect_tly", rect.top);
    profile.SetInt("", "ComboGrad_CurSel", IndexOf(state.Type));
    profile.SetInt("", "ComboFormula_CurSel", IndexOf(state.Formula));
    profile.SetInt("", "ComboChannel_CurSel", state.ChannelIndex);
    std::string flags;
    for (int32_t flag : state.PointFlags) flags += flag != 0 ? '1' : '0';
    profile.SetString("", "PointFlags", flags.size() <= kPointFlagsLimit ? flags : std::string());
    profile.SetDouble("", "K", state.K);
    profile.SetDouble("", "Alpha", state.Alpha);
    for (const auto& [key, value] : kStandardsKeys) {
        const std::optional<double>& given = state.Standards.*value;
        profile.SetString("", key, given ? FormatShortest(*given) : std::string());
    }
    // Only the user's own choice: a run the workbench offered in its stead is offered afresh.
    profile.SetString("", kBroadStandardKey,
                      state.BroadStandardChoice ? std::to_string(*state.BroadStandardChoice) : std::string());
    SavePieces(profile, kSavedCalibrationKey, state.SavedInUse ? state.SavedInUsePath : std::string());
    SavePieces(profile, kFlowMarkerKey, state.FlowMarker);
}

int RestoreAssaySet(const Profile& profile, const ModuleEnvironment& environment, std::vector<Assay>& assays,
                    MessageSink& messages) {
    assays.clear();
    int counted = 0;
    Status databaseError;
    std::optional<DataBase::Handle> db;  // opened at the first entry with an identifier, for the whole set
    for (int n = 1; n <= kRestoredAssaysLimit; ++n) {
        const std::string entry = profile.GetString("", AssayKey(n), "404");
        if (entry == "404") break;
        if (RestoreEntry(environment, entry, db, assays, databaseError)) ++counted;
    }
    // One box for the whole set: a damaged database would otherwise raise one per stored entry.
    if (!databaseError)
        messages.Show(databaseError.message, std::nullopt, MessageSink::Buttons::Ok, MessageSink::Icon::Error);
    return counted;
}

WindowRect RestoreWindowRect(const Profile& profile) {
    WindowRect rect;
    rect.right = profile.GetInt("", "WindowRect_btx", 0);
    rect.bottom = profile.GetInt("", "WindowRect_bty", 0);
    rect.left = profile.GetInt("", "WindowRect_tlx", 0);
    rect.top = profile.GetInt("", "WindowRect_tly", 0);
    return rect;
}

void RestoreWorkbenchValues(const Profile& profile, WorkbenchState& state) {
    state.Type = CalibrationTypeAt(profile.GetInt("", "ComboGrad_CurSel", 0)).value_or(CalibrationType::Monodisperse);
    state.Formula = DependenceAt(profile.GetInt("", "ComboFormula_CurSel", 0)).value_or(Dependence::Linear);
    state.ChannelIndex = profile.GetInt("", "ComboChannel_CurSel", 0);
    state.K = profile.GetDouble("", "K", 1.0);
    state.Alpha = profile.GetDouble("", "Alpha", 0.0);
    for (const auto& [key, value] : kStandardsKeys) state.Standards.*value = ReadGiven(profile.GetString("", key, ""));
    state.BroadStandardChoice = ReadAssayId(profile.GetString("", kBroadStandardKey, ""));
    state.FlowMarker = RestorePieces(profile, kFlowMarkerKey);
}

std::map<int32_t, MarkHouwink> RestoreOwnConstants(const Profile& profile) {
    std::map<int32_t, MarkHouwink> constants;
    for (int n = 1; n <= kRestoredAssaysLimit; ++n) {
        const std::string entry = profile.GetString("", AssayKey(n), "404");
        if (entry == "404") break;
        const std::string::size_type slash = entry.find('/');
        const std::optional<MarkHouwink> own = ReadConstants(profile.GetString("", ConstantsKey(n), ""));
        // The entry's id as the set itself is restored.
        if (slash != std::string::npos && slash != 0 && own) constants[ParseLeadingInt(entry.substr(0, slash))] = *own;
    }
    return constants;
}

std::vector<int32_t> RestorePointFlags(const Profile& profile) {
    const std::string stored = profile.GetString("", "PointFlags", "");
    if (stored.size() > kPointFlagsLimit || stored.find_first_not_of("01") != std::string::npos) return {};
    std::vector<int32_t> flags;
    for (char flag : stored) flags.push_back(flag == '1' ? 1 : 0);
    return flags;
}

std::string RestoreSavedCalibrationPath(const Profile& profile) { return RestorePieces(profile, kSavedCalibrationKey); }
