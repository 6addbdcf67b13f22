// The Russian names of the calibration types and of the dependences, as the workbench lists them and
// the report prints them.
#pragma once

#include "gpc/CalibrationType.h"

#include <array>

// By IndexOf(CalibrationType), the index the type combo box and the profile hold.
inline constexpr std::array<const char*, 3> kCalibrationTypeNames{"Монодисперсный", "Полидисперсный", "Универсальный"};
// By IndexOf(Dependence): the polynomial of degree 1 to 5, the two highest shortened to fit the box
// the cubic fills. A formula reads the same in every language.
inline constexpr std::array<const char*, 5> kDependenceNames{
    "Y = k1*T + k0", "Y = k2*T^2 + k1*T + k0", "Y = k3*T^3 + k2*T^2 + k1*T + k0", "Y = k4*T^4 + ... + k1*T + k0",
    "Y = k5*T^5 + ... + k1*T + k0"};
static_assert(kDependenceNames.size() == kDependenceCount && kCalibrationTypeNames.size() == kCalibrationTypeCount);
