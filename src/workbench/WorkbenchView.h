// What the workbench window shows after an operation, all of it derived from the workbench's state and
// its last pass, so that nothing shown can outlive the data it came from.
#pragma once

#include "gpc/MolarMassDistribution.h"
#include "texts/PointRowTexts.h"
#include "texts/SampleRowTexts.h"
#include "workbench/RecalculationPass.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One run the broad standard combo offers.
struct BroadStandardEntry {
    int32_t assayId = 0;
    std::string text;
};

struct WorkbenchView {
    // The channel combo's entries, ChannelEntryTexts: entry i stands for ChannelIndex i.
    std::vector<std::string> channels;
    bool dependenceChoosable = true;  // the broad standard's line has no degree to choose
    // A saved calibration is in use: type and dependence are its own, its points are as it was saved and
    // what is known of the standards plays no part.
    bool savedCalibrationInUse = false;
    std::string savedCalibrationText;  // its name and the day it was made, "ps-week50, 2026-12-13"
    std::string savedCalibrationMade;  // when it was made, "2026-12-13 10:15:00"
    std::string savedCalibrationPath;  // the file it was read from
    // The polynomial's degree actually fitted when too few points lowered it below the dependence's
    // ("1"); empty otherwise.
    std::string loweredDegreeText;
    std::string kText;  // what the K edit holds: the user's own text while it is a number or being typed
    std::string alphaText;
    // The universal calibration's edits of the standards' K and Alpha, and the broad standard's edits of
    // its Mn and Mw (g/mol): the user's own text while it is a number or being typed; empty when not given.
    std::string standardKText;
    std::string standardAlphaText;
    std::string broadMnText;
    std::string broadMwText;
    bool standardConstantsShown = false;  // the universal calibration is chosen
    bool broadStandardShown = false;  // the broad standard is chosen
    // The broad standard combo: one entry per included calibration run in list order, "N / sample" with N
    // its row number in the assays list, and the entry of the run the calculation takes (-1: none).
    std::vector<BroadStandardEntry> broadStandards;
    int32_t broadStandardEntry = -1;
    // The flow marker combo after its "none" entry: the components table's keys in its order (as the runs'
    // peaks name them, short where display names are not), the one chosen kept even when the table no
    // longer lists it; the chosen one's entry, -1 for none.
    std::vector<std::string> flowMarkers;
    int32_t flowMarkerEntry = -1;
    // Mn, Mw, Mw/Mn, Mz, Mz+1, Mp of the selected sample; all empty when none is selected.
    std::array<std::string, 6> averageTexts;
    // k0 .. k5 with 10 significant digits; all empty when no calibration was fitted.
    std::array<std::string, 6> coefficientTexts;
    // R^2 and the standard error of Y over the plotted points; empty when no calibration was fitted or
    // the measure is undefined.
    std::array<std::string, 2> fitTexts;
    // The results list: one row per included assay the last pass calculated, in list order, each from
    // the fitted calibration; empty when no calibration was fitted.
    std::vector<SampleRow> samples;
    // The row of samples whose averages and distribution are shown: the one the user chose while it
    // is listed, else the last included assay's when it was calculated; -1 for none.
    int32_t selectedSample = -1;
    MolarMassDistribution distribution;  // of the selected sample; empty when none
    std::vector<PointsListRow> points;  // one row per calibration point of the included assays
    std::array<bool, 3> pointColumns{};  // whether the points list shows MM, K and Alpha (columns 2 to 4)
    ChartData chart;  // empty series: no curve, no points
    const char* yCaption = nullptr;  // the chart's y caption, UTF-8
};
