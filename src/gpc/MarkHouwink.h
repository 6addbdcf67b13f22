// The Mark-Houwink constants of one polymer: its intrinsic viscosity [η] = K · M^Alpha (K in dL/g, M in
// g/mol), which the universal calibration uses to place the polymer's molar mass.
#pragma once

struct MarkHouwink {
    double K = 1.0;
    double Alpha = 1.0;

    bool operator==(const MarkHouwink&) const = default;
};
