// crane_files.hpp: the crane tests' files: the fixtures of tests/data/crane, the reference
// numbers of crane_refs.py, text edits of a model and the number rows of an output file.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "outfile/fixture_gen.hpp"

namespace zeview::crane::testing_support {

inline std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fixture of tests/data/crane.
inline std::string crane_file(const std::string& name) {
    return slurp(std::string(ZEVIEW_TEST_DATA) + "/crane/" + name);
}

// The reference numbers that crane_refs.py (or the script named) wrote, by name.
inline std::map<std::string, double> refs(const std::string& file = "crane_refs.txt") {
    std::map<std::string, double> m;
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/crane/" + file);
    std::string key;
    double v = 0;
    while (in >> key >> v) m[key] = v;
    return m;
}

// `text` with its first `from` replaced by `to` (a failure when `from` is missing).
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Models that do not run to the end. Four cables alike, each damped in swing by `c` (the
// fixture without its figure): past the explicit step's limit the run ends at its first
// sub-step, saying the damping and the count that would follow it.
inline std::string four_cables_swing_damped(const std::string& c) {
    std::string text = replaced(crane_file("four_cables.crn"), "!09\n2", "!09\n0");
    const std::string none = "0.0 0.0 -1.0 0.0 0.0 0.0";
    for (std::size_t at; (at = text.find(none)) != std::string::npos;)
        text.replace(at, none.size(), c + " " + c + " -1.0 0.0 0.0 0.0");
    return text;
}
// The elastic cable damped in stretch by `c`: past what the step holds the solution goes
// unstable.
inline std::string elastic_stretch_damped(const std::string& c) {
    return replaced(crane_file("heave_elastic.crn"), "\n0.0 0.0 0.0 0.0 0.0 0.0", "\n0.0 0.0 " + c + " 0.0 0.0 0.0");
}
// The elastic cable far too stiff for one sub-step: the input is refused before the run.
inline std::string elastic_too_stiff() {
    return replaced(replaced(crane_file("heave_elastic.crn"), "2 20.0 0.5", "2 20.0 1e-6"), "3 1 1 4", "3 1 1 1");
}

// `path`, written with the record of a ship at rest in calm water for `nstep` steps of `dth` s.
inline std::string ship_at_rest(const std::string& path, int nstep, float dth = 0.1F) {
    zeview::testing::OutPlan plan;
    plan.nstep = nstep;
    plan.dth = dth;
    plan.uship = 0.0F;
    plan.motion_scale = 0.0;
    zeview::testing::write_output_file(path, plan);
    return path;
}

// The numbers of the records of a crane file (the lines after `header` header lines).
inline std::vector<std::vector<double>> records(const std::string& path, int header) {
    std::ifstream in(path);
    std::string line;
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < header && std::getline(in, line); ++i) {
    }
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::vector<double> row;
        double x = 0;
        while (s >> x) row.push_back(x);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace zeview::crane::testing_support
