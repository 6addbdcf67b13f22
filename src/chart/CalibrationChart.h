// The calibration chart as the workbench and the report show it: a closed frame without grid,
// blue captions, the fitted curve as a red line (series 0), solid over the calibrated times and dashed
// where it extrapolates, the calibration points as blue diagonal crosses (series 1) and the points left
// out of the fit as hollow blue circles (series 2). x is the retention time in minutes, y the decimal
// logarithm.
#pragma once

#include "chart/CAutoPanel.h"

#include <string>
#include <vector>

constexpr int32_t kCalibrationCurveSeries = 0;
constexpr int32_t kCalibrationPointSeries = 1;
constexpr int32_t kCalibrationExcludedSeries = 2;

// The report picture's time axis caption; the workbench window's is a window text of resources/, since
// it goes through the translation.
constexpr const char* kReportTimeCaption = "Время [мин]";
// The y axis captions: lg M, and lg(K * M^Alpha * M) of the universal calibration.
constexpr const char* kMolarMassCaption = "LG(MM)";
constexpr const char* kUniversalMolarMassCaption = "LG(K*MM^ALPHA*MM)";

// Points series s at the arrays (not copied), taking the shorter length of the two.
void PointSeriesAt(CAutoSeries& s, const std::vector<double>& x, const std::vector<double>& y);

// The frame and captions (UTF-8) the module's charts share: a closed frame without grid, blue
// captions of 25 pixels.
void SetUpChartFrame(CAutoPanel& panel, const std::string& xCaption, const std::string& yCaption);

// Styles an empty panel as the calibration chart with the given captions (UTF-8) and adds its two
// series. Call once per panel.
void SetUpCalibrationChart(CAutoPanel& panel, const std::string& xCaption, const std::string& yCaption);

// What the calibration chart shows, as arrays it points at (not copied: the vectors must stay alive
// and unchanged while the chart may paint). Each series takes the shorter length of its x and y.
struct CalibrationPicture {
    const std::vector<double>& curveX;
    const std::vector<double>& curveY;
    const std::vector<double>& pointX;  // the points placed into the fit
    const std::vector<double>& pointY;
    const std::vector<double>& excludedX;  // the points the user left out of it
    const std::vector<double>& excludedY;
    // The times the calibration was fitted over, minutes: the curve is solid from earliest to latest
    // and dashed outside; solid throughout when earliest > latest (no range known).
    double earliest = 1.0;
    double latest = 0.0;
};

// Points the three series at the picture's arrays; a series without points is hidden. Nothing happens
// to a panel that was not set up with SetUpCalibrationChart.
void ShowCalibration(CAutoPanel& panel, const CalibrationPicture& picture);
// The same with every point used and no calibrated range: the curve solid throughout.
void ShowCalibration(CAutoPanel& panel, const std::vector<double>& curveX, const std::vector<double>& curveY,
                     const std::vector<double>& pointX, const std::vector<double>& pointY);
