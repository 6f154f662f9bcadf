// crane_files.hpp: the crane tests' files: the fixtures of tests/data/crane, the reference
// numbers of crane_refs.py, text edits of a model and the number rows of an output file.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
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

// Models that do not run to the end. A near-rod (1e-3 kg m^2 about its axis, 1000 about the
// others) 1 m below the point of a 10 m rigid cable, swung 20 degrees across that axis, at
// `istp` sub-steps: over examples/regular_wave.out at 117 its fall whips the cable taut at
// 0.112 s, and its rocking stops the run there.
inline std::string near_rod(int istp) {
    return "!01\n6 1 0 " + std::to_string(istp) +
           "\n!02\n2000.0 0.001 0 0 0 1000 0 0 0 1000\n!03\n0 10.0\n!04\n0 0 0\n!05\n0 0 0 25\n!06\n"
           "4 90 20 0  0 0 -1  0 0 0\n!07\n0 0 -1 0 0 0\n!08\n0\n!09\n0\n!10\n";
}
// The elastic cable far too stiff for one sub-step: the input is refused before the run.
inline std::string elastic_too_stiff() {
    return replaced(replaced(crane_file("heave_elastic.crn"), "2 20.0 0.5", "2 20.0 1e-6"), "3 1 1 4", "3 1 1 1");
}

// `path`, written with the record of a ship at rest in calm water for `nstep` steps of `dth` s
// (sailing steadily at `uship` m/s where given; `more` changes the rest of the plan).
inline std::string ship_at_rest(const std::string& path, int nstep, float dth = 0.1F, float uship = 0.0F,
                                const std::function<void(zeview::testing::OutPlan&)>& more = {}) {
    zeview::testing::OutPlan plan;
    plan.nstep = nstep;
    plan.dth = dth;
    plan.uship = uship;
    plan.motion_scale = 0.0;
    if (more) more(plan);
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
