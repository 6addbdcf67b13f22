// The molecular-weight averages of one sample, g/mol (MwMn has no unit).
#pragma once

#include <initializer_list>
#include <limits>

struct MolarMassAverages {
    double Mn = 0.0;  // number average
    double Mw = 0.0;  // weight average
    double MwMn = 0.0;  // dispersity Mw / Mn
    double Mz = 0.0;  // z average
    double Mz1 = 0.0;  // z+1 average
    double Mp = 0.0;  // at the highest slice
};

// Whether the averages can be those of a real sample: every one positive and finite, and
// Mn <= Mw <= Mz <= Mz+1. Slices dipping under the baseline can give negative or disordered sums,
// which are no molar masses at all.
inline bool AveragesSound(const MolarMassAverages& a) {
    for (const double m : {a.Mn, a.Mw, a.Mz, a.Mz1, a.Mp})
        if (!(m > 0.0) || !(m < std::numeric_limits<double>::infinity())) return false;
    return a.Mn <= a.Mw && a.Mw <= a.Mz && a.Mz <= a.Mz1;
}
