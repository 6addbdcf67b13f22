// cds-import: instrument exports added to the host's database and chromatograms folder as runs.
#include "host/AssayDatabase.h"
#include "host/import/ImportOptions.h"
#include "host/import/ListedRun.h"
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

// Stores one run read; false when it was refused, told on standard error.
bool Import(ExportRead read, const ImportOptions& options, RunStore& store) {
    for (const std::string& note : read.notes) std::cerr << "cds-import: " << note << "\n";
    if (!read.ok) {
        std::cerr << "cds-import: " << read.description << "\n";
        return false;
    }
    if (read.run.method.empty()) read.run.method = options.method;
    const StoredRun stored = store.Add(read.run);
    if (!stored.ok) {
        std::cerr << "cds-import: " << stored.description << "\n";
        return false;
    }
    std::cout << stored.assayId << "\n";
    return true;
}

// The run list of options, told on standard error when it cannot be read.
bool ReadList(const ImportOptions& options, RunList& list) {
    list = ReadRunListFile(options.runs, options.text);
    if (!list.ok) std::cerr << "cds-import: " << list.description << "\n";
    return list.ok;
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
    RunList list;
    if (!options.runs.empty() && !ReadList(options, list)) return kImportWrongArguments;
    RunStore store(database, options.chromatograms);
    bool allIn = true;
    const std::string listFolder = std::filesystem::path(options.runs).parent_path().string();
    for (const auto& group : Injections(list.entries))
        allIn = Import(ReadListedRun(group, listFolder), options, store) && allIn;
    for (const std::string& file : options.files)
        allIn = Import(ReadRunFromExport(file, options.text), options, store) && allIn;
    return allIn ? kImportOk : kImportSomeRefused;
}
