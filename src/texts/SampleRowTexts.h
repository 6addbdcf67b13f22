// Texts of the samples table (each calculated assay's results), shared by the workbench's results list,
// the printed report and the headless tool. Numbers are formatted with '.' whatever the process locale.
#pragma once

#include "gpc/AssayResults.h"
#include "gpc/MarkHouwink.h"
#include "gpc/MolarMassAverages.h"
#include "records/Assay.h"

#include <array>
#include <string>
#include <vector>

// Share of the area outside the calibrated times above which a sample's averages rest on an
// extrapolated calibration and its row is marked, %.
constexpr double kOutsideRangeMarked = 1.0;

// The columns of a samples table row, in order.
enum class SampleColumn { FileName, Sample, Mn, Mw, MwMn, Mz, Mz1, Mp, OutsideRange, K, Alpha, Count };

// One row of the samples table as it is shown: the texts of its columns, whether its share outside the
// calibrated times is above kOutsideRangeMarked (NaN is not), and whether its averages are unsound.
struct SampleRow {
    std::array<std::string, static_cast<size_t>(SampleColumn::Count)> texts;  // UTF-8
    bool outsideMarked = false;
    bool averagesMarked = false;  // the averages are no sample's (AveragesSound fails): they must not be read
    int32_t assayIndex = 0;  // into the calibration's assays
};

// The part of a stored file name after its last "\" or "/".
std::string ShownFileName(const std::string& path);

// Fixed notation with six significant digits, never an exponent: 25228.6, 1.05234, 0 for 0. The
// averages are good to a few per cent; more digits would be noise.
std::string AverageText(double value);
// Mn, Mw, Mw/Mn, Mz, Mz+1, Mp, each as AverageText writes it.
std::array<std::string, 6> AverageTexts(const MolarMassAverages& averages);

// A value the user types (K, Alpha, the broad standard's Mn and Mw) as the workbench writes it: up to 15
// significant digits, so that what was typed reads back whole (0.000141, 9.44e-05).
std::string TypedValueText(double value);

// The row of assay (the calibration's copy) with its results and the constants it was calculated with: the
// shown file name, the sample name, the six averages, the share outside "%.2f" (%), K and Alpha.
SampleRow SampleRowOf(const Assay& assay, const AssayResults& results, const MarkHouwink& constants);

// The rows under a line of column titles as tab-separated text, one line per row ending in "\n", for
// pasting into a spreadsheet (TabSeparatedTable): a tab or line break inside a text (a sample name)
// becomes a space, and the numbers (every column after the sample name) take decimalMark for '.'.
std::string TabSeparatedSamples(const std::array<std::string, static_cast<size_t>(SampleColumn::Count)>& titles,
                                const std::vector<SampleRow>& rows, char decimalMark = '.');
