// grid_fixture.hpp: small multi-block grids for the grid library's tests, with values that
// tell every block, point and variable apart; the console units, the data files and the
// result of a grid tool run the tests share.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "lib/grid/grid.hpp"

namespace zeview::grid::test {

// The console units the routines write their messages on.
inline const int kUnits[] = {6};

// A file under the grid tests' data folder.
inline std::string fixture(const char* name) { return std::string(ZEVIEW_TEST_DATA) + "/lib/grid/" + name; }

// What one run of the grid tool gave: failed or not, its result, its console, its error count.
struct Ran {
    bool failed = false;
    GridManResult out;
    std::string console;
    int nErr = 0;
};

struct BlockSize {
    int ni, nj, nk, nm;
};

// Value v of global point p: distinct for every pair, not a short binary fraction.
inline double grid_value(int v, long long p) {
    return 10.0 * v + 0.1 * static_cast<double>(p) + 1.0 / 3.0;
}

// A grid of the given blocks and nV variables in both precisions, capacities with room to spare.
inline MultiBlockGrid make_grid(std::initializer_list<BlockSize> blocks, int nV, int spare = 4) {
    long long points = 0;
    for (const auto& b : blocks) points += static_cast<long long>(b.ni) * b.nj * b.nk * b.nm;
    GridCapacity c;
    c.dB = static_cast<int>(blocks.size()) + spare;
    c.dV = nV + spare;
    c.dU = 1;
    c.dIJKMi = c.dIJKMs = c.dIJKMd = static_cast<int>(points) + spare;
    c.dR4 = c.dR8 = c.dI4 = 4;
    c.dCH = 8;
    MultiBlockGrid g(c);
    g.nB = static_cast<int>(blocks.size());
    int b = 0;
    for (const auto& s : blocks) {
        g.nI[static_cast<std::size_t>(b)] = s.ni;
        g.nJ[static_cast<std::size_t>(b)] = s.nj;
        g.nK[static_cast<std::size_t>(b)] = s.nk;
        g.nM[static_cast<std::size_t>(b)] = s.nm;
        ++b;
    }
    g.nV = nV;
    for (long long p = 1; p <= points; ++p) {
        for (int v = 1; v <= nV; ++v) {
            const auto at = static_cast<std::size_t>((v - 1) + (p - 1) * c.dV);
            g.Values8[at] = grid_value(v, p);
            g.Values4[at] = static_cast<float>(grid_value(v, p));
        }
        g.ValuesU[static_cast<std::size_t>(p - 1)] = static_cast<int>(p % 3);
    }
    return g;
}

// An empty grid of the same capacities, to read into.
inline MultiBlockGrid empty_like(const MultiBlockGrid& g) {
    return MultiBlockGrid(g.cap);
}

}  // namespace zeview::grid::test
