// plot3d_vtk_test.cpp: the PLOT3D-type files the writer makes are read by VTK's PLOT3D reader
// (an independent implementation of the format, run from Debian's python3-vtk9) with the
// same blocks, dimensions and coordinates.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

using test::kUnits;

// Each case pairs a file type for the writer with the form and precision words handed to
// read_plot3d.py, so VTK is told how to read what was written.
struct VtkCase {
    const char* type;
    const char* form;
    const char* prec;
    double rel;  // VTK keeps single-precision files in single precision
};

const VtkCase kVtkCases[] = {
    {"up3d", "binary", "double", 0},
    {"up3d1", "binary", "single", 0},
    {"fp3d", "ascii", "double", 0},
    {"fp3d1", "ascii", "single", 0},
};

TEST(GridPlot3dVtk, VtkReadsTheSameBlocksAndCoordinates) {
    for (const VtkCase& c : kVtkCases) {
        SCOPED_TRACE(c.type);
        testing::TempDir dir;
        MultiBlockGrid g = test::make_grid({{3, 2, 2, 1}, {2, 3, 1, 1}, {4, 1, 1, 1}}, 3);
        // The copy is taken before the write, so the expected counts and sizes come from the grid
        // as built even if the writer changes g.
        const MultiBlockGrid in = g;
        const std::string file = dir.file("grid.xyz");
        int code = 0;
        core::UnitCapture unit6(6);
        ASSERT_FALSE(WriteGridStructV(kUnits, 31, file, c.type, 0, g, code)) << unit6.text();
        const testing::RunResult r = testing::run_program(
            ZEVIEW_PYTHON, {std::string(ZEVIEW_TEST_DATA) + "/lib/grid/read_plot3d.py", file, c.form, c.prec}, "", "",
            {});
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        std::istringstream out(r.out);
        std::string word;
        int blocks = 0;
        // The script prints "blocks N", then for each block a word, the block number and its three
        // sizes, followed by three coordinates per point.
        out >> word >> blocks;
        ASSERT_EQ(word, "blocks");
        ASSERT_EQ(blocks, in.nB);
        // p runs 1-based over the points of all blocks together, so grid_value(v, p) carries on
        // across a block boundary instead of starting again at 1.
        long long p = 0;
        const bool single = std::string_view(c.prec) == "single";
        for (int b = 1; b <= in.nB; ++b) {
            int nb = 0, ni = 0, nj = 0, nk = 0;
            out >> word >> nb >> ni >> nj >> nk;
            const auto k = static_cast<std::size_t>(b - 1);
            EXPECT_EQ(nb, b);
            EXPECT_EQ(ni, in.nI[k]);
            EXPECT_EQ(nj, in.nJ[k]);
            EXPECT_EQ(nk, in.nK[k]);
            int wrong = 0;
            for (long long q = 0; q < in.block_points(b); ++q) {
                ++p;
                for (int v = 1; v <= 3; ++v) {
                    double x = 0;
                    out >> x;
                    // For single-precision files the expected value is rounded through float
                    // first, which lets the exact comparison below hold.
                    const double want = single ? static_cast<double>(static_cast<float>(test::grid_value(v, p)))
                                               : test::grid_value(v, p);
                    // Mismatches are counted rather than each one asserted, so a wrong block gives
                    // one failure line, not one per coordinate.
                    if (x != want) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

}  // namespace
}  // namespace zeview::grid
