// The demo laboratory written to a folder: database, chromatograms, components table, stylesheet, profile.
#include "DemoDataSet.h"

#include "DemoExports.h"
#include "DemoRandom.h"
#include "components/ComponentsTable.h"
#include "data/COrbitasFile4.h"
#include "host/AssayDatabase.h"
#include "host/ProfileStore.h"

#include <QFile>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>

namespace fs = std::filesystem;

namespace {

constexpr double kRunMinutes = 30.0;
constexpr double kStep = 0.005;  // minutes between samples: 12 per second
constexpr double kStandardWidth = 0.05;  // standard deviation of a narrow standard's peak, minutes
constexpr double kNoise = 0.0005;  // detector noise, in units of a standard's peak height
constexpr double kDrift = 0.002;  // baseline rise over the whole run
constexpr double kUvResponse = 0.6;  // ultraviolet signal per unit of refractive-index signal
constexpr int64_t kFirstRun = 1793610000;  // 2026-11-02 09:00 UTC, seconds since 1970
constexpr const char* kMethod = "GPC-THF-1";

std::vector<DemoAssay> Plan() {
    std::vector<DemoAssay> plan(6);
    plan[0] = {1, "Калибровка ПС, смесь A", "PS-1, PS-3, PS-5, PS-7, PS-9", kMethod, true, {0, 2, 4, 6, 8}, {}, {}};
    plan[1] = {2, "Калибровка ПС, смесь B", "PS-2, PS-4, PS-6, PS-8, PS-10", kMethod, true, {1, 3, 5, 7, 9}, {}, {}};
    plan[2] = {3,
               "Полистирол широкий, партия 17",
               "",
               kMethod,
               false,
               {},
               DemoPolymer{"Полистирол широкий, партия 17", kMethod, 120000.0, 1.8},
               {}};
    plan[3] = {4, "ПММА, партия 4", "", kMethod, false, {}, DemoPolymer{"ПММА, партия 4", kMethod, 60000.0, 2.4, kPmma},
               {}};
    plan[4] = {
        5, "Полистирол в ДМФА", "", "GPC-DMF-1", false, {}, DemoPolymer{"Полистирол в ДМФА", "GPC-DMF-1", 30000.0, 1.5},
        {}};
    // Certified by its maker: the broad standard of the Hamielec calibration.
    plan[5] = {6,
               "Полистирол широкий стандарт",
               "",
               kMethod,
               true,
               {},
               DemoPolymer{"Полистирол широкий стандарт", kMethod, 250000.0, 2.1},
               {}};
    return plan;
}

// The samples an instrument exported rather than the host stored: one as an AIA file, one as text.
std::vector<DemoAssay> ExportPlan() {
    const DemoPolymer aia{"Полистирол, партия 18", kMethod, 90000.0, 1.7};
    const DemoPolymer text{"Полистирол, партия 19", kMethod, 200000.0, 2.0};
    return {{0, aia.sample, "", kMethod, false, {}, aia, "ps-batch-18.cdf"},
            {0, text.sample, "", kMethod, false, {}, text, "ps-batch-19.txt"}};
}

// The flow the text export's volumes are written at, mL/min.
constexpr double kExportFlow = 1.0;

double StandardSignal(double centre, double minutes) {
    const double z = (minutes - centre) / kStandardWidth;
    return std::exp(-0.5 * z * z);
}

// One detector's samples: the clean signal, a baseline rising linearly, and noise.
std::vector<float> Samples(const std::function<double(double)>& clean, double response, DemoRandom& random) {
    const auto count = static_cast<size_t>(kRunMinutes / kStep);
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * kStep;
        samples[i] = static_cast<float>(response * clean(t) + kDrift * t / kRunMinutes + kNoise * random.Gaussian());
    }
    return samples;
}

TableItem Item(const std::string& name, double time, double front, double back, double height, double area) {
    TableItem item;
    item.name = name;
    item.time = time;
    item.front = front;
    item.back = back;
    item.height = height;
    item.area = area;
    item.concent = name.empty() ? 0.0 : 0.5;
    item.left = static_cast<int32_t>(front / kStep);
    item.right = static_cast<int32_t>(back / kStep);
    return item;
}

// The retention times of a calibration run's standards: the true calibration with a little scatter.
std::vector<double> StandardTimes(const DemoAssay& assay, DemoRandom& random) {
    std::vector<double> times;
    for (int index : assay.standards)
        times.push_back(DemoLab::RetentionTime(std::log10(DemoLab::Standards()[index].molarMass)) +
                        0.002 * random.Gaussian());
    return times;
}

std::vector<TableItem> StandardTable(const DemoAssay& assay, const std::vector<double>& times, double response) {
    std::vector<TableItem> table;
    for (size_t i = 0; i < times.size(); ++i)
        table.push_back(Item(DemoLab::Standards()[assay.standards[i]].key, times[i], times[i] - 4 * kStandardWidth,
                             times[i] + 4 * kStandardWidth, response,
                             response * kStandardWidth * std::sqrt(2 * std::numbers::pi)));
    return table;
}

std::vector<Channel> Channels(const DemoAssay& assay, const std::vector<double>& times, DemoRandom& random) {
    std::function<double(double)> clean;
    std::vector<TableItem> riTable;
    std::vector<TableItem> uvTable;
    if (assay.polymer) {
        const DemoPolymer polymer = *assay.polymer;
        // Scaled so that the apex stands about as high as a standard's peak.
        const double apex =
            DemoLab::PolymerTime(polymer, (std::log(polymer.Mn()) + std::log(polymer.mw)) / 2 / std::numbers::ln10);
        const double scale = 1.0 / DemoLab::PolymerSignal(polymer, apex);
        clean = [polymer, scale](double t) { return scale * DemoLab::PolymerSignal(polymer, t); };
        riTable = {Item("", apex, DemoLab::PolymerFront(polymer), DemoLab::PolymerBack(polymer), 1.0, 0.0)};
        uvTable = {Item("", apex, DemoLab::PolymerFront(polymer), DemoLab::PolymerBack(polymer), kUvResponse, 0.0)};
    } else {
        clean = [times](double t) {
            double sum = 0.0;
            for (double centre : times) sum += StandardSignal(centre, t);
            return sum;
        };
        riTable = StandardTable(assay, times, 1.0);
        uvTable = StandardTable(assay, times, kUvResponse);
    }
    std::vector<Channel> channels(2);
    const double responses[] = {1.0, kUvResponse};
    for (int c = 0; c < 2; ++c) {
        channels[c].number = c + 1;
        channels[c].value1 = 0.0;
        channels[c].value2 = kStep;
        channels[c].samples = Samples(clean, responses[c], random);
        channels[c].table = c == 0 ? riTable : uvTable;
    }
    return channels;
}

// The run's [assay] row and the [peak] rows of its first channel's table, a polymer's unnamed peak
// named as the host's own sample runs name it.
bool AddRows(AssayDatabase& db, const DemoAssay& assay, const std::vector<TableItem>& table, std::string& message) {
    const AssayRow row{assay.id,         kFirstRun + 3600 * static_cast<int64_t>(assay.id),
                       assay.fileName,   assay.sample,
                       assay.mixture,    assay.method,
                       assay.calibration};
    int32_t id = 0;
    if (!db.AddRun(row, PeakRowsOf(table, 1), id, message)) return false;
    if (id == assay.id) return true;
    message = "assay " + std::to_string(assay.id) + " was stored as " + std::to_string(id);
    return false;
}

std::string WriteComponents(const std::string& folder) {
    ComponentsTable table;
    table.filePath = (fs::path(folder) / kComponentsFileName).string();
    int32_t id = 1;
    for (const DemoStandard& standard : DemoLab::Standards())
        table.components.push_back({id++, standard.key, standard.name, standard.molarMass});
    table.components.push_back({id++, "PMMA-1", "Полиметилметакрилат 10 200", 10200.0});
    table.components.push_back({id++, "PMMA-2", "Полиметилметакрилат 101 000", 101000.0});
    std::ofstream(table.filePath, std::ios::binary);  // an empty file: saving writes the header first
    const Status saved = table.SaveTable();
    return saved.Description();
}

std::string WriteStylesheet(const std::string& folder) {
    QFile source(QStringLiteral(":/demo/gel.xsl"));
    const QString target = QString::fromStdString((fs::path(folder) / "gel.xsl").string());
    QFile::remove(target);
    return source.copy(target) ? std::string() : "cannot write " + target.toStdString();
}

std::string WriteProfile(const DemoDataSet& set) {
    ProfileStore profile;
    std::string message;
    if (!profile.Load(set.profilePath, message)) return message;
    profile.Set(kModuleDocumentsParameter, set.documentsFolder);
    return profile.Save(message) ? std::string() : message;
}

DemoWriteResult Failed(const std::string& description) { return {false, description, {}}; }

// Writes the exports into folder and the run list that imports them: the AIA file's own peak table
// gives its limits; the text export has none, so the list gives its limits and its volume unit.
std::string WriteExports(const fs::path& folder, DemoDataSet& set, DemoRandom& random) {
    std::string list = "file,method,front,back,unit,flow\n";
    for (DemoAssay assay : ExportPlan()) {
        const Channel ri = Channels(assay, {}, random).front();
        // Injected an hour after the run before, as the database's runs are.
        const auto hour = static_cast<int64_t>(set.assays.size() + set.exports.size() + 1);
        const DemoExportRun run{assay.sample, kFirstRun + 3600 * hour, kStep, ri.samples.Values(), ri.table};
        const bool aia = assay.fileName.ends_with(".cdf");
        const std::string name = assay.fileName;
        assay.fileName = (folder / name).string();
        const std::string problem =
            aia ? WriteAiaExport(assay.fileName, run) : WriteTextExport(assay.fileName, run, kExportFlow);
        if (!problem.empty()) return problem;
        char limits[96];
        std::snprintf(limits, sizeof limits, ",%.3f,%.3f,ml,%g", ri.table.front().front, ri.table.front().back,
                      kExportFlow);
        list += name + "," + assay.method + (aia ? std::string(",,,,") : std::string(limits)) + "\n";
        set.exports.push_back(assay);
    }
    set.runListPath = (folder / "runs.csv").string();
    std::ofstream out(set.runListPath, std::ios::binary);
    out << list;
    out.close();
    return out ? std::string() : "cannot write " + set.runListPath;
}

// An empty file at path: the host's database makes its tables in it.
void CreateEmptyFile(const std::string& path) { std::ofstream(path, std::ios::binary); }

}  // namespace

DemoWriteResult WriteDemoData(const std::string& folder, uint64_t seed) {
    DemoDataSet set;
    const fs::path root = fs::absolute(folder);
    set.databasePath = (root / "host.db").string();
    set.documentsFolder = (root / "documents").string();
    set.profilePath = (root / "profile.txt").string();
    if (fs::exists(set.databasePath)) return Failed(set.databasePath + " already exists; choose an empty folder");
    std::error_code error;
    fs::create_directories(root / "chromatograms", error);
    fs::create_directories(set.documentsFolder, error);
    if (error) return Failed("cannot create folders in " + root.string() + ": " + error.message());

    DemoRandom random(seed);
    CreateEmptyFile(set.databasePath);
    AssayDatabase db;
    std::string message;
    if (!db.Open(set.databasePath, message)) return Failed(message);
    for (DemoAssay assay : Plan()) {
        assay.fileName = (root / "chromatograms" / ("run" + std::to_string(assay.id) + ".chr")).string();
        COrbitasFile4 file;
        const std::vector<double> times = StandardTimes(assay, random);
        file.channels = Channels(assay, times, random);
        file.passport.sample = assay.sample;
        file.passport.method = assay.method;
        file.passport.graduation = assay.calibration;
        if (file.Write(assay.fileName).code != COrbitasFile4::Ok) return Failed("cannot write " + assay.fileName);
        if (!AddRows(db, assay, file.channels[0].table, message)) return Failed(message);
        set.assays.push_back(assay);
    }
    fs::create_directories(root / "exports", error);
    if (error) return Failed("cannot create " + (root / "exports").string() + ": " + error.message());
    for (const std::string& problem :
         {WriteExports(root / "exports", set, random), WriteComponents(set.documentsFolder),
          WriteStylesheet(set.documentsFolder), WriteProfile(set)})
        if (!problem.empty()) return Failed(problem);
    return {true, {}, set};
}
