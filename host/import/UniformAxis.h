// A run's samples on the uniform time axis the host's chromatogram files keep (a start and a step, in
// minutes): an axis that is uniform already is kept as it is, any other is resampled.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct UniformRun {
    bool ok = false;
    std::string description;  // why there is no run; "" when ok
    double start = 0.0;  // minutes, the time of the first sample
    double step = 0.0;  // minutes between two samples, > 0
    std::vector<std::vector<float>> channels;  // one sample per step, each channel as long as the others
    bool resampled = false;  // the axis was not uniform and the samples were interpolated
    // Largest distance of a given time from the axis the run is put on, in minutes.
    double deviation = 0.0;
};

// Times closer than this share of a step to the uniform axis count as uniform: an export prints its
// times rounded (0.2 s as 0.0033 min is 1.5 % of a step off), which means nothing of the sampling.
inline constexpr double kUniformTolerance = 0.25;

// A resampled run takes at most this many samples per given one; more means gaps in the sampling.
inline constexpr std::size_t kMostResampledPerGiven = 4;

// The channels (each as long as times) on a uniform axis. Times are minutes and must rise strictly;
// at least two are needed. A uniform axis (every time within kUniformTolerance of a step of the line
// from the first time to the last) keeps its samples, rounded to float, with the mean step. Any
// other is resampled with the median step from the first time to the last, each new sample linearly
// interpolated between its two neighbours. Either way deviation says how far the given times were
// from the axis. No run, with a description, for fewer than two times, times that do not rise, values that
// are not finite or lie beyond float32's range (the chromatogram file's samples), a channel of another length, or gaps that would take more than kMostResampledPerGiven
// samples per given one.
UniformRun MakeUniform(const std::vector<double>& times, const std::vector<std::vector<double>>& channels);
// The samples of a run sampled every step minutes from start, uniform as they come; no run, with a
// description, for fewer than two samples.
UniformRun SampledRun(double start, double step, std::vector<float> samples);
