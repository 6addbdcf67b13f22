// The distribution chart settings shared by the workbench and the report.
#include "chart/DistributionChart.h"

#include "chart/CalibrationChart.h"

#include <array>

void SetUpDistributionChart(CAutoPanel& panel, const std::string& xCaption, const std::string& yCaption) {
    SetUpChartFrame(panel, xCaption, yCaption);
    CAutoSeries& differential = panel.series[panel.AddSeries()];
    differential.colour = 0xFF0000;
    differential.lineKind = CAutoSeries::LinePolyline;
    // The differential series is fully styled before this second AddSeries call, because adding a
    // series may move the ones before it and leave that earlier reference stale.
    CAutoSeries& cumulative = panel.series[panel.AddSeries()];
    cumulative.colour = 0x008000;
    cumulative.lineKind = CAutoSeries::LinePolyline;
}

void ShowDistribution(CAutoPanel& panel, const std::vector<double>& lgM, const std::vector<double>& w,
                      const std::vector<double>& cumulative) {
    // A panel with fewer than two series was never set up by SetUpDistributionChart, so it is left
    // untouched.
    if (panel.series.size() <= kCumulativeSeries) return;
    PointSeriesAt(panel.series[kDifferentialSeries], lgM, w);
    PointSeriesAt(panel.series[kCumulativeSeries], lgM, cumulative);
}

Colour OverlayColour(size_t index) {
    // Blue, red, green, orange, violet, teal, brown and grey, dark enough for a white page.
    static constexpr std::array<Colour, 8> kColours{0xB45F1F, 0x2827D6, 0x2CA02C, 0x0E7FFF,
                                                    0xBD6794, 0x8C8C17, 0x4B568C, 0x7F7F7F};
    // Indices wrap modulo 8; for example, index 9 gives 9 % 8 = 1, the second colour again.
    return kColours[index % kColours.size()];
}

void AddOverlayLine(CAutoPanel& panel, const std::vector<double>& lgM, const std::vector<double>& w, size_t index) {
    CAutoSeries& line = panel.series[panel.AddSeries()];
    line.colour = OverlayColour(index);
    line.lineKind = CAutoSeries::LinePolyline;
    // Pointing the series at the arrays comes last because its UpdateMapping call re-chooses the
    // maps from the stored count and arrays and makes both ranges automatic again.
    PointSeriesAt(line, lgM, w);
}
