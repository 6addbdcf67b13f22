// Uniform axes: the check by the line through the end times, the median step and linear interpolation.
#include "host/import/UniformAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr const char* kTooFewSamples = "fewer than two samples";

// Why the input cannot be put on an axis; "" when it can.
std::string Refusal(const std::vector<double>& times, const std::vector<std::vector<double>>& channels) {
    if (times.size() < 2) return kTooFewSamples;
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (!std::isfinite(times[i])) return "time " + std::to_string(i + 1) + " is not a number";
        if (i > 0 && !(times[i] > times[i - 1]))
            return "time " + std::to_string(i + 1) + " does not come after the one before it";
    }
    for (std::size_t c = 0; c < channels.size(); ++c) {
        if (channels[c].size() != times.size()) return "channel " + std::to_string(c + 1) + " has another length";
        // The chromatogram file keeps float32 samples: a larger number would be stored as infinity.
        const auto bad = std::find_if(channels[c].begin(), channels[c].end(),
                                      [](double v) { return !(std::abs(v) <= std::numeric_limits<float>::max()); });
        if (bad != channels[c].end())
            return "channel " + std::to_string(c + 1) + " sample " + std::to_string(bad - channels[c].begin() + 1) +
                   (std::isnan(*bad) ? " is not a number" : " lies beyond the float32 range of chromatogram files");
    }
    return {};
}

double MedianStep(const std::vector<double>& times) {
    std::vector<double> steps(times.size() - 1);
    for (std::size_t i = 0; i + 1 < times.size(); ++i) steps[i] = times[i + 1] - times[i];
    const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
    std::nth_element(steps.begin(), middle, steps.end());
    return *middle;
}

// Largest distance of a time from start + i * step.
double Deviation(const std::vector<double>& times, double start, double step) {
    double largest = 0.0;
    for (std::size_t i = 0; i < times.size(); ++i)
        largest = std::max(largest, std::abs(times[i] - (start + static_cast<double>(i) * step)));
    return largest;
}

std::vector<float> Rounded(const std::vector<double>& values) {
    return std::vector<float>(values.begin(), values.end());
}

// values (at times) at start + k * step for every k up to the last time, linearly interpolated.
std::vector<float> Interpolated(const std::vector<double>& times, const std::vector<double>& values, double start,
                                double step, std::size_t count) {
    std::vector<float> out(count);
    std::size_t right = 1;
    for (std::size_t k = 0; k < count; ++k) {
        const double t = std::min(start + static_cast<double>(k) * step, times.back());
        while (right + 1 < times.size() && times[right] < t) ++right;
        const double share = (t - times[right - 1]) / (times[right] - times[right - 1]);
        out[k] = static_cast<float>(values[right - 1] + share * (values[right] - values[right - 1]));
    }
    return out;
}

}  // namespace

UniformRun MakeUniform(const std::vector<double>& times, const std::vector<std::vector<double>>& channels) {
    UniformRun run;
    run.description = Refusal(times, channels);
    if (!run.description.empty()) return run;
    run.ok = true;
    run.start = times.front();
    const double meanStep = (times.back() - times.front()) / static_cast<double>(times.size() - 1);
    run.deviation = Deviation(times, run.start, meanStep);
    if (run.deviation <= kUniformTolerance * meanStep) {
        run.step = meanStep;
        for (const std::vector<double>& channel : channels) run.channels.push_back(Rounded(channel));
        return run;
    }
    run.resampled = true;
    run.step = MedianStep(times);
    run.deviation = Deviation(times, run.start, run.step);
    const double count = std::floor((times.back() - run.start) / run.step + 1e-9) + 1.0;
    // A gap of many steps would be filled by a straight line that no detector drew, and a huge one
    // would ask for memory without bound.
    if (count > static_cast<double>(kMostResampledPerGiven * times.size())) {
        // The count may lie beyond every integer type: it is told as a floating number.
        char text[96];
        std::snprintf(text, sizeof text, "on the median step of %.6g min the run would take %.3g samples", run.step,
                      count);
        run = UniformRun{};
        run.description =
            "the sampling leaves gaps: " + std::string(text) + " for the " + std::to_string(times.size()) + " given";
        return run;
    }
    for (const std::vector<double>& channel : channels)
        run.channels.push_back(Interpolated(times, channel, run.start, run.step, static_cast<std::size_t>(count)));
    return run;
}

UniformRun SampledRun(double start, double step, std::vector<float> samples) {
    UniformRun run;
    if (samples.size() < 2) {
        run.description = kTooFewSamples;
        return run;
    }
    run.ok = true;
    run.start = start;
    run.step = step;
    run.channels.push_back(std::move(samples));
    return run;
}
