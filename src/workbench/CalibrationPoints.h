// Which peak-table items of the included assays are calibration points, each point's identity, and the
// use flags the calibration takes (one per point, in point order) from the points the user left out.
#pragma once

#include "records/Assay.h"

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

// A calibration point as the user knows it: its assay ([assay].id), the channel and the item of that
// channel's peak table. Its use flag belongs to it and lasts while the point exists, whatever else
// changes in the assay list.
struct PointKey {
    int32_t assayId = 0;
    int32_t channel = 0;
    int32_t item = 0;
    friend bool operator==(const PointKey&, const PointKey&) = default;
    friend bool operator<(const PointKey& a, const PointKey& b) {
        return std::tie(a.assayId, a.channel, a.item) < std::tie(b.assayId, b.channel, b.item);
    }
};

// The keys of the calibration points the included assays form, in the calibration's point order: the
// assays in list order, each one's table of channel channelIndex; an assay without it adds none.
std::vector<PointKey> CalibrationPointKeys(const std::vector<Assay>& assays, int32_t channelIndex);

// One flag per calibration point of the included assays in point order: 0 for the points in unused, 1
// for the others.
std::vector<int32_t> RebuildPointFlags(const std::vector<Assay>& assays, int32_t channelIndex,
                                       const std::set<PointKey>& unused = {});

// Takes flags given by their place (a stored profile text, quorvel-calc's --flags) into unused: entry j
// for the j-th point of keys, as far as both go; a point without an entry keeps its own.
void TakePositionalFlags(const std::vector<int32_t>& flags, const std::vector<PointKey>& keys,
                         std::set<PointKey>& unused);
