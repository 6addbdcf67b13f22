// AIA files written with the netCDF library, for the demo, the tests and the fuzz seeds: a file described by its
// global attributes and variables, written in any format the library writes.
#pragma once

#include <netcdf.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace AiaFiles {

// Name and length of each dimension of a variable; variables naming the same dimension share it (the
// first length counts), and length 0 is the unlimited dimension.
using Dimensions = std::vector<std::pair<std::string, std::size_t>>;

struct Attribute {
    std::string name;
    std::string text;  // a text attribute when numbers is empty
    std::vector<double> numbers;  // else an attribute of doubles
};

struct Variable {
    std::string name;
    nc_type type = NC_DOUBLE;
    Dimensions dimensions;
    std::vector<double> numbers;  // converted to type by the library; left unwritten when empty
    std::string text;  // the characters of an NC_CHAR variable
};

struct Description {
    std::vector<Attribute> attributes;
    std::vector<Variable> variables;
};

inline Attribute TextAttribute(const std::string& name, const std::string& text) { return {name, text, {}}; }
inline Attribute NumberAttribute(const std::string& name, const std::vector<double>& numbers) {
    return {name, "", numbers};
}

inline Variable Numbers(const std::string& name, nc_type type, const Dimensions& dimensions,
                        const std::vector<double>& numbers = {}) {
    return {name, type, dimensions, numbers, ""};
}
inline Variable Characters(const std::string& name, const Dimensions& dimensions, const std::string& text) {
    return {name, NC_CHAR, dimensions, {}, text};
}

// The description with a variable or global attribute of this name in place of the one it had, or added.
inline Description With(Description file, const Variable& variable) {
    std::erase_if(file.variables, [&](const Variable& v) { return v.name == variable.name; });
    file.variables.push_back(variable);
    return file;
}
inline Description With(Description file, const Attribute& attribute) {
    std::erase_if(file.attributes, [&](const Attribute& a) { return a.name == attribute.name; });
    file.attributes.push_back(attribute);
    return file;
}

// The description without the variables and global attributes of these names.
inline Description Without(Description file, const std::vector<std::string>& names) {
    const auto named = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::erase_if(file.variables, [&](const Variable& v) { return named(v.name); });
    std::erase_if(file.attributes, [&](const Attribute& a) { return named(a.name); });
    return file;
}

// Three values sampled from 30 s on, every 15 s, with every text the reader takes.
inline Description Chromatogram() {
    return {{TextAttribute("sample_name", "PS 37 900"), TextAttribute("detector_name", "RI"),
             TextAttribute("detector_unit", "mV"), TextAttribute("injection_date_time_stamp", "20240312093000+0200"),
             TextAttribute("retention_unit", "seconds")},
            {Numbers("ordinate_values", NC_FLOAT, {{"point_number", 3}}, {0.1f, -2.5f, 3.75f}),
             Numbers("actual_delay_time", NC_DOUBLE, {}, {30.0}),
             Numbers("actual_sampling_interval", NC_DOUBLE, {}, {15.0})}};
}

// Two peaks in seconds, one name padded with a blank and one filling its field without a zero byte.
inline Description WithPeaks(const Description& file) {
    const Dimensions peaks = {{"peak_number", 2}};
    return With(With(With(With(file, Numbers("peak_retention_time", NC_DOUBLE, peaks, {45.0, 75.0})),
                          Numbers("peak_start_time", NC_DOUBLE, peaks, {30.0, 60.0})),
                     Numbers("peak_end_time", NC_DOUBLE, peaks, {60.0, 90.0})),
                Characters("peak_name", {{"peak_number", 2}, {"peak_name_length", 8}}, "PS 2000 dimer AB"));
}

// Defines the dimensions, the variables (their ids appended to variables) and the global attributes.
inline int Define(int id, const Description& file, std::vector<int>& variables) {
    std::map<std::string, int> dimensions;
    for (const Variable& variable : file.variables) {
        std::vector<int> ids;
        for (const auto& [name, length] : variable.dimensions) {
            if (!dimensions.contains(name)) {
                if (const int status = nc_def_dim(id, name.c_str(), length, &dimensions[name])) return status;
            }
            ids.push_back(dimensions[name]);
        }
        variables.push_back(-1);
        const int status = nc_def_var(id, variable.name.c_str(), variable.type, static_cast<int>(ids.size()),
                                      ids.data(), &variables.back());
        if (status != NC_NOERR) return status;
    }
    for (const Attribute& attribute : file.attributes) {
        const int status =
            attribute.numbers.empty()
                ? nc_put_att_text(id, NC_GLOBAL, attribute.name.c_str(), attribute.text.size(), attribute.text.data())
                : nc_put_att_double(id, NC_GLOBAL, attribute.name.c_str(), NC_DOUBLE, attribute.numbers.size(),
                                    attribute.numbers.data());
        if (status != NC_NOERR) return status;
    }
    return NC_NOERR;
}

// Writes the values of each variable that has them.
inline int Fill(int id, const Description& file, const std::vector<int>& variables) {
    for (std::size_t i = 0; i < file.variables.size(); ++i) {
        const Variable& variable = file.variables[i];
        int status = NC_NOERR;
        if (variable.type == NC_CHAR && !variable.text.empty())
            status = nc_put_var_text(id, variables[i], variable.text.data());
        else if (variable.type != NC_CHAR && !variable.numbers.empty())
            status = nc_put_var_double(id, variables[i], variable.numbers.data());
        if (status != NC_NOERR) return status;
    }
    return NC_NOERR;
}

// Writes file to path in the format of mode (NC_CLOBBER for the classic format, or with NC_64BIT_OFFSET,
// NC_64BIT_DATA or NC_NETCDF4); the library's status, NC_NOERR when written.
inline int Write(const std::string& path, const Description& file, int mode) {
    int id = -1;
    if (const int status = nc_create(path.c_str(), mode, &id)) return status;
    std::vector<int> variables;
    int status = Define(id, file, variables);
    if (status == NC_NOERR) status = nc_enddef(id);
    if (status == NC_NOERR) status = Fill(id, file, variables);
    const int closed = nc_close(id);
    return status != NC_NOERR ? status : closed;
}

}  // namespace AiaFiles
