// tsv.hpp: the rows of a table under tests/data/lib/strings, '#' lines left out, fields
// split at tabs (an empty last field kept).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zeview::strings {

inline std::vector<std::vector<std::string>> tsv(const char* name) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/lib/strings/" + name);
    std::vector<std::vector<std::string>> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string x; std::getline(ss, x, '\t');) f.push_back(x);
        if (line.back() == '\t') f.emplace_back();
        out.push_back(f);
    }
    return out;
}

}  // namespace zeview::strings
