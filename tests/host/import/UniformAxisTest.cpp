// Runs put on a uniform axis: printed times kept, uneven ones resampled with the deviation said, and
// every input that cannot give an axis refused before anything large is made.
#include "host/import/UniformAxis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// 0.2 s sampling printed with four decimals of a minute, as instruments write it.
std::vector<double> PrintedTimes(std::size_t count) {
    std::vector<double> times;
    for (std::size_t i = 0; i < count; ++i) times.push_back(std::round((5.0 + i / 300.0) * 1e4) / 1e4);
    return times;
}

TEST(UniformAxis, PrintedTimesAreUniformAndKeepTheirSamples) {
    const std::vector<double> times = PrintedTimes(1000);
    std::vector<double> signal;
    for (std::size_t i = 0; i < times.size(); ++i) signal.push_back(std::sin(i * 0.01) * 1e3 + 0.123456789);
    const UniformRun run = MakeUniform(times, {signal, signal});
    ASSERT_TRUE(run.ok) << run.description;
    EXPECT_FALSE(run.resampled);
    EXPECT_EQ(run.start, 5.0);
    EXPECT_NEAR(run.step, 1.0 / 300.0, 1e-7);
    EXPECT_GT(run.deviation, 0.0) << "the printed digits are told";
    EXPECT_LE(run.deviation, 0.5e-4 + 1e-9);
    ASSERT_EQ(run.channels.size(), 2u);
    ASSERT_EQ(run.channels[0].size(), times.size());
    for (std::size_t i = 0; i < times.size(); ++i) ASSERT_EQ(run.channels[1][i], static_cast<float>(signal[i])) << i;
}

TEST(UniformAxis, UnevenTimesAreResampledOnTheMedianStepAndTheDeviationSaid) {
    // Every fifth step is twice as long: the median step is 0.01 min and the times drift away from it.
    std::vector<double> times{2.0};
    for (int i = 1; i < 501; ++i) times.push_back(times.back() + (i % 5 == 0 ? 0.02 : 0.01));
    std::vector<double> line;
    for (const double t : times) line.push_back(3.0 * t - 1.0);
    const UniformRun run = MakeUniform(times, {line});
    ASSERT_TRUE(run.ok) << run.description;
    EXPECT_TRUE(run.resampled);
    EXPECT_NEAR(run.step, 0.01, 1e-12);
    EXPECT_NEAR(run.deviation, times.back() - (2.0 + 500 * 0.01), 1e-9) << "the last time strays most";
    const auto count = static_cast<std::size_t>(std::floor((times.back() - 2.0) / 0.01 + 1e-9)) + 1;
    ASSERT_EQ(run.channels[0].size(), count);
    // A straight line is interpolated exactly, up to float.
    for (std::size_t k = 0; k < count; ++k) ASSERT_NEAR(run.channels[0][k], 3.0 * (2.0 + k * 0.01) - 1.0, 1e-5) << k;
}

struct Refusal {
    const char* name;
    std::vector<double> times;
    std::vector<std::vector<double>> channels;
    const char* description;
};

std::ostream& operator<<(std::ostream& out, const Refusal& c) { return out << c.name; }

class UniformAxisRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(UniformAxisRefuses, WithAReasonAndNoSamples) {
    const UniformRun run = MakeUniform(GetParam().times, GetParam().channels);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.description.rfind(GetParam().description, 0), 0u) << run.description;
    EXPECT_TRUE(run.channels.empty());
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, UniformAxisRefuses,
    testing::Values(
        Refusal{"OneSample", {1.0}, {{1.0}}, "fewer than two samples"},
        Refusal{"TimeStandsStill", {1.0, 1.1, 1.1}, {{1, 2, 3}}, "time 3 does not come after"},
        Refusal{"TimeGoesBack", {1.0, 1.1, 1.05}, {{1, 2, 3}}, "time 3 does not come after"},
        Refusal{"TimeNotANumber", {1.0, kNaN, 1.2}, {{1, 2, 3}}, "time 2 is not a number"},
        Refusal{"ChannelShort", {1.0, 1.1, 1.2}, {{1, 2, 3}, {1, 2}}, "channel 2 has another length"},
        Refusal{"SampleNotANumber", {1.0, 1.1, 1.2}, {{1, kNaN, 3}}, "channel 1 sample 2 is not a number"},
        // Stored as float32, 1e39 would become infinity in the chromatogram file.
        Refusal{"SampleBeyondFloat",
                {1.0, 1.1, 1.2},
                {{1, 2, 3}, {1, 2, -1e39}},
                "channel 2 sample 3 lies beyond the float32 range"},
        Refusal{"SampleInfinite",
                {1.0, 1.1, 1.2},
                {{1, 2, 3}, {kInfinity, 2, 3}},
                "channel 2 sample 1 lies beyond the float32 range"},
        // On the median step of a microsecond the last time would ask for 6e10 samples.
        Refusal{
            "GapOfAnHour", {0.0, 1e-6 / 60, 2e-6 / 60, 3e-6 / 60, 60.0}, {{1, 2, 3, 4, 5}}, "the sampling leaves gaps"},
        // 1e30 samples: more than any integer type counts.
        Refusal{"GapBeyondEveryInteger",
                {0.0, 1e-30, 2e-30, 1.0},
                {{1, 2, 3, 4}},
                "the sampling leaves gaps: on the median step of 1e-30 min the run would take 1e+30 samples"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
