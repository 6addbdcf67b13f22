// The calibration types and dependences, their stored indexes, and everything that sets one type apart
// from another: whether standards form points, and how a polymer's Y is formed and turned back into M.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

// The stored index of each (profile, combo, report) is its value.
enum class CalibrationType : int32_t {
    Monodisperse = 0,  // narrow standards, Y = lg M
    Polydisperse = 1,  // one broad standard of known Mn and Mw, a line
    Universal = 2,  // narrow standards, Y = lg(K * M^Alpha * M), each polymer with its own constants
};
inline constexpr int32_t kCalibrationTypeCount = 3;

// The polynomial Y(T) fitted to the points; its stored index is its degree minus one.
enum class Dependence : int32_t { Linear = 0, Quadratic = 1, Cubic = 2, Quartic = 3, Quintic = 4 };
inline constexpr int32_t kDependenceCount = 5;

// The type or dependence stored as index; none for an index that names none.
inline std::optional<CalibrationType> CalibrationTypeAt(int32_t index) {
    if (index < 0 || index >= kCalibrationTypeCount) return std::nullopt;
    return static_cast<CalibrationType>(index);
}
inline std::optional<Dependence> DependenceAt(int32_t index) {
    if (index < 0 || index >= kDependenceCount) return std::nullopt;
    return static_cast<Dependence>(index);
}
inline constexpr int32_t IndexOf(CalibrationType type) { return static_cast<int32_t>(type); }
inline constexpr int32_t IndexOf(Dependence dependence) { return static_cast<int32_t>(dependence); }
inline constexpr int32_t DegreeOf(Dependence dependence) { return IndexOf(dependence) + 1; }

// What a calibration of one type is made of.
struct CalibrationTypeTraits {
    // The standards' named peaks are calibration points, fitted with the chosen dependence; otherwise
    // the calibration is the line of one broad standard, which has no points and no dependence to choose.
    bool formsPoints = true;
    // Y is the universal quantity lg(K * M^(Alpha+1)): each polymer's Mark-Houwink constants (K in dL/g)
    // place it on the calibration, the standards' with theirs and a sample with its own. Otherwise Y = lg M
    // and the constants play no part.
    bool universal = false;
};

inline constexpr CalibrationTypeTraits TraitsOf(CalibrationType type) {
    switch (type) {
    case CalibrationType::Monodisperse: return {true, false};
    case CalibrationType::Polydisperse: return {false, false};
    case CalibrationType::Universal: return {true, true};
    }
    return {};
}

// How the calibration of a type places a polymer of Mark-Houwink constants K and Alpha: the Y of its
// molar mass M (g/mol), and the M, lg M and d lg M / dT of a Y and its slope dY/dT.
class PolymerScale {
public:
    PolymerScale(CalibrationType type, double k, double alpha)
        : universal_(TraitsOf(type).universal), k_(k), alpha_(alpha) {}

    double YOf(double molarMass) const {
        if (!universal_) return std::log10(molarMass);
        return std::log10(std::pow(molarMass, alpha_) * molarMass * k_);
    }
    double MolarMassOf(double y) const {
        if (!universal_) return std::pow(10.0, y);
        return std::pow(std::pow(10.0, y) * (1.0 / k_), 1.0 / (alpha_ + 1.0));
    }
    double LgMolarMassOf(double y) const {
        if (!universal_) return y;
        return (y - std::log10(k_)) / (alpha_ + 1.0);
    }
    double LgMolarMassSlope(double ySlope) const { return universal_ ? ySlope / (alpha_ + 1.0) : ySlope; }

private:
    bool universal_;
    double k_;
    double alpha_;
};
