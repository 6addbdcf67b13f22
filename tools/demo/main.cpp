// cds-demo-data: writes the demo laboratory's data set (host database, chromatograms, components
// table, report stylesheet, host profile) and prints the true averages of its broad samples.
#include "DemoDataSet.h"

#include "base/NumberText.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// One line of what was written: the run, its sample and method, and a broad sample's true averages.
void PrintAssay(const std::string& what, const DemoAssay& assay) {
    std::cout << what << "  " << assay.sample << "  (" << assay.method << ")";
    if (assay.polymer)
        std::cout << "  true Mn " << FormatFixed(assay.polymer->Mn(), 0) << "  true Mw "
                  << FormatFixed(assay.polymer->mw, 0);
    std::cout << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: cds-demo-data DIR [SEED]\n"
                     "Writes DIR/host.db, DIR/chromatograms/, DIR/documents/, DIR/profile.txt and DIR/exports/.\n";
        return argc == 2 ? 0 : 2;
    }
    const uint64_t seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 2026;
    const DemoWriteResult result = WriteDemoData(argv[1], seed);
    if (!result.ok) {
        std::cerr << "cds-demo-data: " << result.description << "\n";
        return 1;
    }
    std::cout << "database   " << result.set.databasePath << "\n"
              << "documents  " << result.set.documentsFolder << "\n"
              << "profile    " << result.set.profilePath << "\n";
    for (const DemoAssay& assay : result.set.assays) PrintAssay("assay " + std::to_string(assay.id), assay);
    for (const DemoAssay& run : result.set.exports) PrintAssay("export " + run.fileName, run);
    std::cout << "run list   " << result.set.runListPath << "\n";
    return 0;
}
