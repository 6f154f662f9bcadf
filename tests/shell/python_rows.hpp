// python_rows.hpp: runs a python3 script and reads back the numbers of each line it prints.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/process.hpp"

namespace zeview::testing {

inline std::vector<std::vector<double>> python_rows(const std::string& script, const std::vector<std::string>& args) {
    std::vector<std::string> a{script};
    a.insert(a.end(), args.begin(), args.end());
    const RunResult r = run_program("/usr/bin/python3", a, "", "", {});
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<std::vector<double>> out;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream is(line);
        std::vector<double> v;
        for (double x = 0; is >> x;) v.push_back(x);
        out.push_back(v);
    }
    return out;
}

}  // namespace zeview::testing
