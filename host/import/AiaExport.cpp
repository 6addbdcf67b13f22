// AIA files read through the netCDF library from memory: a classic file's header is checked against
// the file's size first, and every variable's length is bounded before anything is made for it.
#include "host/import/AiaExport.h"

#include "host/import/ClassicNetcdf.h"
#include "host/import/FieldText.h"
#include "host/import/FileContent.h"

#include <netcdf.h>
#include <netcdf_mem.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <new>
#include <optional>
#include <string_view>

namespace {

// Why a file is refused; thrown inside this file only and caught where the reading starts.
struct Refusal {
    std::string description;
};

constexpr char kValues[] = "ordinate_values";
constexpr char kRetention[] = "raw_data_retention";
constexpr char kInterval[] = "actual_sampling_interval";
constexpr char kDelay[] = "actual_delay_time";
constexpr char kUnit[] = "retention_unit";
constexpr char kPeakTimes[] = "peak_retention_time";
constexpr char kPeakStarts[] = "peak_start_time";
constexpr char kPeakEnds[] = "peak_end_time";
constexpr char kPeakNames[] = "peak_name";

// A data set opened read-only, from a file or from memory, closed on every path.
class OpenNetcdf {
public:
    explicit OpenNetcdf(const std::string& path) { Opened(nc_open(path.c_str(), NC_NOWRITE, &id_)); }
    // headerSize: of a classic file's header, 0 for any other file.
    OpenNetcdf(std::string_view bytes, std::size_t headerSize) {
        // The library reads a classic header in blocks of half the memory it is given and fails on a block
        // that reaches past the end: a header longer than half the file gets a copy of the file followed
        // by zeros, which is what a file read past its end gives. No variable reaches into them
        // (CheckClassicNetcdf).
        if (2 * headerSize > bytes.size()) {
            padded_.assign(bytes);
            padded_.resize(2 * headerSize, '\0');
            bytes = padded_;
        }
        // Read-only, the library neither writes to the memory nor frees it; the name opens nothing.
        Opened(nc_open_mem("aia", NC_NOWRITE, bytes.size(), const_cast<char*>(bytes.data()), &id_));
    }
    ~OpenNetcdf() {
        if (id_ >= 0) nc_close(id_);
    }
    OpenNetcdf(const OpenNetcdf&) = delete;
    OpenNetcdf& operator=(const OpenNetcdf&) = delete;

    int Id() const { return id_; }

private:
    void Opened(int status) {
        if (status != NC_NOERR)
            throw Refusal{std::string("not a netCDF file the library reads (") + nc_strerror(status) + ")"};
    }

    std::string padded_;
    int id_ = -1;
};

void Check(int status, const std::string& what) {
    if (status != NC_NOERR) throw Refusal{what + " cannot be read (" + nc_strerror(status) + ")"};
}

std::string NumberText(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

std::string LengthsDiffer(const char* name, std::size_t length, const char* otherName, std::size_t otherLength) {
    return std::string(name) + " and " + otherName + " differ in length (" + std::to_string(length) + " and " +
           std::to_string(otherLength) + ")";
}

bool IsNumber(nc_type type) { return type >= NC_BYTE && type <= NC_UINT64 && type != NC_CHAR; }

// What a variable or attribute of the type holds, for descriptions. Text is characters; netCDF-4's
// strings of their own length are not read.
std::string Kind(nc_type type) {
    if (type == NC_CHAR) return "text";
    if (type == NC_STRING) return "variable-length strings";
    return IsNumber(type) ? "numbers" : "values of a type of its own";
}

void RequireNumbers(nc_type type, const std::string& what) {
    if (!IsNumber(type)) throw Refusal{what + " holds " + Kind(type) + ", not numbers"};
}

// A name's text: up to its first zero byte (a name may fill its field without one), without blanks around.
std::string NameText(std::string_view text) { return std::string(Trimmed(text.substr(0, text.find('\0')))); }

std::optional<int> VariableId(int file, const char* name) {
    int id = -1;
    const int status = nc_inq_varid(file, name, &id);
    if (status == NC_ENOTVAR) return std::nullopt;
    Check(status, name);
    return id;
}

// A variable's type and the lengths of its dimensions.
struct Shape {
    nc_type type = NC_NAT;
    std::vector<std::size_t> lengths;
};

Shape ShapeOf(int file, int variable, const std::string& name) {
    Shape shape;
    int rank = 0;
    Check(nc_inq_var(file, variable, nullptr, &shape.type, &rank, nullptr, nullptr), name);
    std::vector<int> dimensions(static_cast<std::size_t>(rank));
    Check(nc_inq_vardimid(file, variable, dimensions.data()), name);
    for (const int dimension : dimensions) {
        std::size_t length = 0;
        Check(nc_inq_dimlen(file, dimension, &length), name);
        shape.lengths.push_back(length);
    }
    return shape;
}

// How many values a shape holds; refused, before anything is made for them, beyond kMostAiaValues or
// with a dimension longer than that.
std::size_t ValueCount(const Shape& shape, const std::string& name) {
    std::size_t count = 1;
    for (const std::size_t length : shape.lengths) {
        if (length > kMostAiaValues || (length != 0 && count > kMostAiaValues / length))
            throw Refusal{name + " holds more than " + std::to_string(kMostAiaValues) + " values"};
        count *= length;
    }
    return count;
}

std::vector<double> Numbers(int file, int variable, const std::string& name, std::size_t count) {
    std::vector<double> values(count);
    if (count != 0) Check(nc_get_var_double(file, variable, values.data()), name);
    const auto bad = std::find_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); });
    if (bad != values.end())
        throw Refusal{name + " value " + std::to_string(bad - values.begin() + 1) + " is not a finite number"};
    return values;
}

// A one-dimensional variable of numbers: its id and how many values it holds.
struct Column {
    int variable = -1;
    std::size_t count = 0;
};

// The column of that name; nothing when the file has no variable of that name.
std::optional<Column> ColumnOf(int file, const char* name) {
    const std::optional<int> variable = VariableId(file, name);
    if (!variable) return std::nullopt;
    const Shape shape = ShapeOf(file, *variable, name);
    RequireNumbers(shape.type, name);
    if (shape.lengths.size() != 1)
        throw Refusal{std::string(name) + " has " + std::to_string(shape.lengths.size()) + " dimensions, not one"};
    return Column{*variable, ValueCount(shape, name)};
}

// A column's values; nothing when the file has no variable of that name.
std::optional<std::vector<double>> Series(int file, const char* name) {
    const std::optional<Column> column = ColumnOf(file, name);
    if (!column) return std::nullopt;
    return Numbers(file, column->variable, name, column->count);
}

std::optional<double> NumberAttribute(int file, const char* name) {
    nc_type type = NC_NAT;
    std::size_t length = 0;
    const int status = nc_inq_att(file, NC_GLOBAL, name, &type, &length);
    if (status == NC_ENOTATT) return std::nullopt;
    const std::string what = std::string("attribute ") + name;
    Check(status, what);
    RequireNumbers(type, what);
    if (length != 1) throw Refusal{what + " holds " + std::to_string(length) + " values, not one"};
    double value = 0.0;
    Check(nc_get_att_double(file, NC_GLOBAL, name, &value), what);
    if (!std::isfinite(value)) throw Refusal{what + " is not a finite number"};
    return value;
}

// A number of the sampling: a variable holding one value, as the files have it, or a global attribute;
// nothing when the file has neither.
std::optional<double> SamplingNumber(int file, const char* name) {
    const std::optional<int> variable = VariableId(file, name);
    if (!variable) return NumberAttribute(file, name);
    const Shape shape = ShapeOf(file, *variable, name);
    RequireNumbers(shape.type, name);
    const std::size_t count = ValueCount(shape, name);
    if (count != 1) throw Refusal{std::string(name) + " holds " + std::to_string(count) + " values, not one"};
    return Numbers(file, *variable, name, count).front();
}

// A global text attribute, trimmed; "" when the file does not have it.
std::string TextAttribute(int file, const char* name) {
    nc_type type = NC_NAT;
    std::size_t length = 0;
    const int status = nc_inq_att(file, NC_GLOBAL, name, &type, &length);
    if (status == NC_ENOTATT) return "";
    const std::string what = std::string("attribute ") + name;
    Check(status, what);
    if (type != NC_CHAR) throw Refusal{what + " holds " + Kind(type) + ", not text"};
    if (length > kMostAiaTextLength)
        throw Refusal{what + " holds " + std::to_string(length) + " characters, more than " +
                      std::to_string(kMostAiaTextLength)};
    std::string text(length, '\0');
    Check(nc_get_att_text(file, NC_GLOBAL, name, text.data()), what);
    return NameText(text);
}

// Retention units in a minute: 60 for seconds (also when the file does not say), 1 for minutes.
double UnitsPerMinute(int file) {
    const std::string unit = TextAttribute(file, kUnit);
    std::string lowered = unit;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowered.empty() || lowered == "seconds" || lowered == "s") return 60.0;
    if (lowered == "minutes" || lowered == "min") return 1.0;
    throw Refusal{std::string(kUnit) + " \"" + unit + "\" is neither seconds nor minutes"};
}

// ordinate_values as float32; a value that float32 cannot hold is refused, not stored as infinity.
std::vector<float> Values(int file) {
    const std::optional<Column> column = ColumnOf(file, kValues);
    if (!column) throw Refusal{std::string("the file has no ") + kValues};
    if (column->count == 0) throw Refusal{std::string(kValues) + " holds no value"};
    std::vector<float> values(column->count);
    const int status = nc_get_var_float(file, column->variable, values.data());
    if (status == NC_ERANGE) throw Refusal{std::string(kValues) + " holds a value beyond float32's range"};
    Check(status, kValues);
    const auto bad = std::find_if(values.begin(), values.end(), [](float v) { return !std::isfinite(v); });
    if (bad != values.end())
        throw Refusal{std::string(kValues) + " value " + std::to_string(bad - values.begin() + 1) +
                      " is not a finite number"};
    return values;
}

// Times can still run out of numbers, or fail to rise past a huge delay: time(i) for i below count
// must be finite and rise.
template <typename Time>
void RequireRising(std::size_t count, Time time) {
    double before = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = time(i);
        if (!std::isfinite(t)) throw Refusal{"time " + std::to_string(i + 1) + " is not a finite number"};
        if (i > 0 && !(t > before))
            throw Refusal{"time " + std::to_string(i + 1) + " does not come after the one before it"};
        before = t;
    }
}

// The run's times in minutes: its retention times where the file has them, else its start and step
// from the delay and the sampling interval, whose times are checked as they come, never stored.
void ReadTimes(int file, std::size_t count, double perMinute, AiaExport& result) {
    if (std::optional<std::vector<double>> times = Series(file, kRetention)) {
        if (times->size() != count) throw Refusal{LengthsDiffer(kRetention, times->size(), kValues, count)};
        for (double& time : *times) time /= perMinute;
        RequireRising(count, [&](std::size_t i) { return (*times)[i]; });
        result.times = std::move(*times);
        return;
    }
    const std::optional<double> interval = SamplingNumber(file, kInterval);
    if (!interval) throw Refusal{std::string("the file has neither ") + kRetention + " nor " + kInterval};
    if (!(*interval > 0.0))
        throw Refusal{std::string(kInterval) + " is " + NumberText(*interval) + ", not a positive time"};
    const double start = SamplingNumber(file, kDelay).value_or(0.0) / perMinute;
    const double step = *interval / perMinute;
    // In minutes the tiniest intervals become 0, which a run of one value would never show as times
    // that fail to rise.
    if (!(step > 0.0))
        throw Refusal{std::string(kInterval) + " is " + NumberText(*interval) + ", too short to keep in minutes"};
    // The times as the run's axis gives them, start plus so many steps.
    RequireRising(count, [&](std::size_t i) { return start + static_cast<double>(i) * step; });
    result.start = start;
    result.step = step;
}

// The peak names, the rows of a table of characters; nothing when the file names no peaks.
std::optional<std::vector<std::string>> PeakNames(int file) {
    const std::optional<int> variable = VariableId(file, kPeakNames);
    if (!variable) return std::nullopt;
    const Shape shape = ShapeOf(file, *variable, kPeakNames);
    if (shape.type != NC_CHAR) throw Refusal{std::string(kPeakNames) + " holds " + Kind(shape.type) + ", not text"};
    if (shape.lengths.size() != 2)
        throw Refusal{std::string(kPeakNames) + " is not a table with a row of characters per peak"};
    std::string characters(ValueCount(shape, kPeakNames), '\0');
    if (!characters.empty()) Check(nc_get_var_text(file, *variable, characters.data()), kPeakNames);
    const std::size_t width = shape.lengths[1];
    std::vector<std::string> names;
    for (std::size_t row = 0; row < shape.lengths[0]; ++row)
        names.push_back(NameText(std::string_view(characters).substr(row * width, width)));
    return names;
}

template <typename T>
void RequirePeakCount(const std::optional<std::vector<T>>& array, const char* name, std::size_t count) {
    if (array && array->size() != count) throw Refusal{LengthsDiffer(name, array->size(), kPeakTimes, count)};
}

std::vector<AiaPeak> Peaks(int file, double perMinute) {
    const std::optional<std::vector<double>> times = Series(file, kPeakTimes);
    const std::optional<std::vector<double>> starts = Series(file, kPeakStarts);
    const std::optional<std::vector<double>> ends = Series(file, kPeakEnds);
    const std::optional<std::vector<std::string>> names = PeakNames(file);
    const std::size_t count = times ? times->size() : 0;
    RequirePeakCount(starts, kPeakStarts, count);
    RequirePeakCount(ends, kPeakEnds, count);
    RequirePeakCount(names, kPeakNames, count);
    std::vector<AiaPeak> peaks(count);
    for (std::size_t i = 0; i < count; ++i) {
        peaks[i].time = (*times)[i] / perMinute;
        if (starts) peaks[i].front = (*starts)[i] / perMinute;
        if (ends) peaks[i].back = (*ends)[i] / perMinute;
        if (names) peaks[i].name = (*names)[i];
    }
    return peaks;
}

// The number the text's digits write; nothing unless every character is a digit.
std::optional<int> Digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "YYYYMMDDhhmmss", with "+hhmm" or "-hhmm" after it when the clock was off UTC, as seconds since 1970
// UTC; 0 for any other text.
std::int64_t SecondsSince1970(std::string_view stamp) {
    const bool zoned = stamp.size() == 19 && (stamp[14] == '+' || stamp[14] == '-');
    if (stamp.size() != 14 && !zoned) return 0;
    const std::optional<int> date = Digits(stamp.substr(0, 8));
    const std::optional<int> clock = Digits(stamp.substr(8, 6));
    const std::optional<int> offset = zoned ? Digits(stamp.substr(15, 4)) : 0;
    if (!date || !clock || !offset) return 0;
    const std::chrono::year_month_day day{std::chrono::year{*date / 10000},
                                          std::chrono::month{static_cast<unsigned>(*date / 100 % 100)},
                                          std::chrono::day{static_cast<unsigned>(*date % 100)}};
    const int hours = *clock / 10000, minutes = *clock / 100 % 100, seconds = *clock % 100;
    if (!day.ok() || hours > 23 || minutes > 59 || seconds > 59 || *offset / 100 > 23 || *offset % 100 > 59) return 0;
    const std::int64_t offsetSeconds =
        (zoned && stamp[14] == '-' ? -1 : 1) * (*offset / 100 * 3600 + *offset % 100 * 60);
    const std::int64_t days = std::chrono::sys_days{day}.time_since_epoch().count();
    return days * 86400 + hours * 3600 + minutes * 60 + seconds - offsetSeconds;
}

AiaExport Read(int file) {
    AiaExport result;
    result.values = Values(file);
    const double perMinute = UnitsPerMinute(file);
    ReadTimes(file, result.values.size(), perMinute, result);
    result.peaks = Peaks(file, perMinute);
    result.sampleName = TextAttribute(file, "sample_name");
    result.detectorName = TextAttribute(file, "detector_name");
    result.detectorUnit = TextAttribute(file, "detector_unit");
    result.injected = SecondsSince1970(TextAttribute(file, "injection_date_time_stamp"));
    result.ok = true;
    return result;
}

// The library tells an empty file differently as a file and in memory.
constexpr const char* kEmpty = "the file is empty, not a netCDF file";

// The bytes of a file read first for its header's check; most files' headers take a few kilobytes.
constexpr std::uintmax_t kFirstHeaderBytes = 64 * 1024;

AiaExport Refused(std::string description) {
    AiaExport result;
    result.description = std::move(description);
    return result;
}

}  // namespace

AiaExport ReadAiaExport(const std::string& path) {
    try {
        // Only the header is checked before the library reads the file itself: a 100 MiB run is never
        // held whole beside its values. More of the file is read when the header runs past what was.
        for (std::uintmax_t prefix = kFirstHeaderBytes;; prefix *= 4) {
            const FileContent start = ReadFileContent(path, kMostAiaFileBytes, prefix);
            if (!start.ok) return Refused(start.description);
            if (start.fileSize == 0) return Refused(kEmpty);
            const ClassicNetcdfCheck header = CheckClassicNetcdf(start.View(), start.fileSize);
            if (header.ok) break;
            if (start.size == start.fileSize) return Refused(header.description);
        }
        const OpenNetcdf file(path);
        return Read(file.Id());
    } catch (const Refusal& refusal) {
        return Refused(refusal.description);
    } catch (const std::bad_alloc&) {
        return Refused(path + " does not fit in memory");
    }
}

AiaExport ReadAiaExportFromMemory(const void* data, std::size_t size) {
    try {
        if (size == 0) return Refused(kEmpty);
        const std::string_view bytes(static_cast<const char*>(data), size);
        const ClassicNetcdfCheck header = CheckClassicNetcdf(bytes);
        if (!header.ok) return Refused(header.description);
        const OpenNetcdf file(bytes, header.headerSize);
        return Read(file.Id());
    } catch (const Refusal& refusal) {
        return Refused(refusal.description);
    } catch (const std::bad_alloc&) {
        return Refused("the file's values do not fit in memory");
    }
}
