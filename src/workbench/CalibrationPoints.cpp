// Calibration points among the peak-table items, their identities and their use flags.
#include "workbench/CalibrationPoints.h"

#include "gpc/CalibrationPoint.h"

// Keys are built by walking the assays in list order and each qualifying table in item order,
// which is the order the calibration's use flags must follow.
std::vector<PointKey> CalibrationPointKeys(const std::vector<Assay>& assays, int32_t channelIndex) {
    std::vector<PointKey> keys;
    // A negative channel gives no keys, so RebuildPointFlags then returns an empty flag list.
    if (channelIndex < 0) return keys;
    for (const Assay& assay : assays) {
        // Excluded assays, and assays with no channel at channelIndex, add no keys and take no
        // place in the point order.
        if (assay.included == 0 || static_cast<size_t>(channelIndex) >= assay.channels.size()) continue;
        const std::vector<TableItem>& table = assay.channels[channelIndex].table;
        for (size_t i = 0; i < table.size(); ++i)
            if (FormsCalibrationPoint(table[i])) keys.push_back({assay.id, channelIndex, static_cast<int32_t>(i)});
    }
    return keys;
}

std::vector<int32_t> RebuildPointFlags(const std::vector<Assay>& assays, int32_t channelIndex,
                                       const std::set<PointKey>& unused) {
    std::vector<int32_t> flags;
    for (const PointKey& key : CalibrationPointKeys(assays, channelIndex))
        flags.push_back(unused.contains(key) ? 0 : 1);
    return flags;
}

void TakePositionalFlags(const std::vector<int32_t>& flags, const std::vector<PointKey>& keys,
                         std::set<PointKey>& unused) {
    // The loop stops at the shorter list. Five flags with three keys touch only keys 0 to 2, and a
    // key past the last flag keeps whatever it had in unused.
    for (size_t j = 0; j < flags.size() && j < keys.size(); ++j) {
        if (flags[j] == 0)
            unused.insert(keys[j]);
        else
            unused.erase(keys[j]);
    }
}
