// Imported runs stored as the host stores its own: the chromatogram file in the chromatograms folder,
// then the [assay] and [peak] rows in one transaction. A run that fails leaves neither behind.
#pragma once

#include "host/AssayDatabase.h"
#include "host/import/ImportedRun.h"

#include <string>

struct StoredRun {
    bool ok = false;
    std::string description;  // why the run was not stored; "" when ok
    int32_t assayId = 0;  // the new [assay] row's id; the earlier one's when alreadyImported
    bool alreadyImported = false;  // an earlier import stored the same export
};

class RunStore {
public:
    // database must be open and outlive the store; chromatograms is the folder the files go to.
    RunStore(AssayDatabase& database, std::string chromatograms);

    // Writes the run's file "<source's name>-<fingerprint>.chr" (whole or not at all) and adds its
    // rows. Refused, with nothing written, when an [assay] row already names that file (the same
    // export imported before) or a file of that name exists without one; a failing transaction
    // removes the file again.
    StoredRun Add(const ImportedRun& run);
    // The file Add stores run in.
    std::string FileOf(const ImportedRun& run) const;

private:
    AssayDatabase& database_;
    std::string chromatograms_;
};

// The folder database's runs keep their chromatogram files in: that of its last [assay] row's file
// when it exists, else "chromatograms" beside the database file, which the caller makes before storing.
std::string ChromatogramsFolderOf(const AssayDatabase& database);
