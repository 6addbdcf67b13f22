// The calibration chart settings shared by the workbench and the report.
#include "chart/CalibrationChart.h"

#include <algorithm>
#include <limits>

namespace {

constexpr Colour kPointColour = 0xFF0000;  // the standards, used or left out

}  // namespace

void PointSeriesAt(CAutoSeries& s, const std::vector<double>& x, const std::vector<double>& y) {
    s.count = static_cast<int32_t>(std::min(x.size(), y.size()));
    s.xValues = x.data();
    s.yValues = y.data();
    s.UpdateMapping();
}

void SetUpChartFrame(CAutoPanel& panel, const std::string& xCaption, const std::string& yCaption) {
    panel.style = CAutoAxis::kStyleClosedFrame;
    panel.captionColour = 0xFF0000;
    panel.captionFont = FontDescription{};
    panel.captionFont.height = 25;
    panel.captionFont.charSet = 204;
    panel.captionFont.face = "Arial";
    panel.SetCaptions(xCaption, yCaption);
}

void SetUpCalibrationChart(CAutoPanel& panel, const std::string& xCaption, const std::string& yCaption) {
    SetUpChartFrame(panel, xCaption, yCaption);

    // Each series is set up before the next is added: adding one may move those before it.
    CAutoSeries& curve = panel.series[panel.AddSeries()];
    curve.colour = 0x0000FF;
    curve.lineKind = CAutoSeries::LinePolyline;
    CAutoSeries& points = panel.series[panel.AddSeries()];
    points.colour = kPointColour;
    points.lineKind = CAutoSeries::LineNone;
    points.markerKind = CAutoSeries::MarkerDiagonalCross;
    // The series draws with a null brush: a circle is its outline only.
    CAutoSeries& excluded = panel.series[panel.AddSeries()];
    excluded.colour = kPointColour;
    excluded.lineKind = CAutoSeries::LineNone;
    excluded.markerKind = CAutoSeries::MarkerCircle;
    excluded.hidden = 1;
}

void ShowCalibration(CAutoPanel& panel, const CalibrationPicture& picture) {
    if (panel.series.size() <= kCalibrationExcludedSeries) return;
    CAutoSeries& curve = panel.series[kCalibrationCurveSeries];
    PointSeriesAt(curve, picture.curveX, picture.curveY);
    const bool ranged = picture.earliest <= picture.latest;
    curve.solidFromX = ranged ? picture.earliest : -std::numeric_limits<double>::infinity();
    curve.solidToX = ranged ? picture.latest : std::numeric_limits<double>::infinity();
    curve.outsidePenStyle = PenDash;
    PointSeriesAt(panel.series[kCalibrationPointSeries], picture.pointX, picture.pointY);
    CAutoSeries& excluded = panel.series[kCalibrationExcludedSeries];
    PointSeriesAt(excluded, picture.excludedX, picture.excludedY);
    // An empty series would still select its pen and brush: hidden, the picture stays as it was.
    excluded.hidden = excluded.count == 0 ? 1 : 0;
}

void ShowCalibration(CAutoPanel& panel, const std::vector<double>& curveX, const std::vector<double>& curveY,
                     const std::vector<double>& pointX, const std::vector<double>& pointY) {
    static const std::vector<double> kNone;
    ShowCalibration(panel, {curveX, curveY, pointX, pointY, kNone, kNone});
}
