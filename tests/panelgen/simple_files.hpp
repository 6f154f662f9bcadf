// simple_files.hpp: a debug grid file read back through the program's own SIMPLE reader.
#pragma once

#include <string>
#include <vector>

#include "config/geometry.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen::testfiles {

struct SimpleSurfaces {
    int n = 0, status = 1;   // surfaces read, RDSIMPLE's status (1 also when the file did not open)
    std::vector<int> kwl = std::vector<int>(MAXCMP), ksta = std::vector<int>(MAXCMP);
    std::vector<config::ComponentPoints> xyz = std::vector<config::ComponentPoints>(MAXCMP);
};

// The surfaces of the file NAME, read on unit 20; the reader's console lines are dropped.
inline SimpleSurfaces read_simple(const std::string& name) {
    SimpleSurfaces s;
    int status = 1;
    core::OPNAUX(20, name, 4, status);
    if (status != 0) return s;
    std::vector<std::string> names(MAXCMP);
    {
        core::UnitCapture quiet;
        config::RDSIMPLE(6, 20, names, s.n, s.kwl, s.ksta, s.xyz, s.status);
    }
    core::close(20);
    return s;
}

}  // namespace zeview::panelgen::testfiles
