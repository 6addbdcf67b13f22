// cds-import: instrument exports added to the host's database and chromatograms folder as runs.
#include "host/AssayDatabase.h"
#include "host/import/ImportOptions.h"
#include "host/import/RunFromExport.h"
#include "host/import/RunStore.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace {

// The database at path, made empty first when there is none; false with a message.
bool OpenDatabase(const std::string& path, AssayDatabase& database, std::string& message) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) std::ofstream(path, std::ios::binary);
    return database.Open(path, message);
}

// Imports one export; false when it was refused, told on standard error.
bool Import(const std::string& file, const ImportOptions& options, RunStore& store) {
    ExportRead read = ReadRunFromExport(file, options.text);
    for (const std::string& note : read.notes) std::cerr << "cds-import: " << note << "\n";
    if (!read.ok) {
        std::cerr << "cds-import: " << read.description << "\n";
        return false;
    }
    read.run.method = options.method;
    const StoredRun stored = store.Add(read.run);
    if (!stored.ok) {
        std::cerr << "cds-import: " << stored.description << "\n";
        return false;
    }
    std::cout << stored.assayId << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const ImportOptionsResult parsed = ParseImportOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.ok && parsed.options.help) {
        std::cout << ImportUsage();
        return kImportOk;
    }
    if (!parsed.ok) {
        std::cerr << "cds-import: " << parsed.description << "\n\n" << ImportUsage();
        return kImportWrongArguments;
    }
    const ImportOptions& options = parsed.options;
    AssayDatabase database;
    std::string message;
    std::error_code error;
    std::filesystem::create_directories(options.chromatograms, error);
    if (error || !OpenDatabase(options.database, database, message)) {
        std::cerr << "cds-import: " << (error ? options.chromatograms + ": " + error.message() : message) << "\n";
        return kImportWrongArguments;
    }
    RunStore store(database, options.chromatograms);
    bool allIn = true;
    for (const std::string& file : options.files) allIn = Import(file, options, store) && allIn;
    return allIn ? kImportOk : kImportSomeRefused;
}
