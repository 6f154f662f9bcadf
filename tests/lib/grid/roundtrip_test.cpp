// roundtrip_test.cpp: a grid written in every file type, formatted and unformatted, reads back
// with the same blocks, sizes and values (to the precision of the type's records).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

using test::BlockSize;
using test::make_grid;

using test::kUnits;

// The four block layouts the cases are written in. Each make_grid entry is {nI, nJ, nK, nM}, so
// Levels and VolumeLevels carry two levels on nM and Surface keeps nK at 1.
enum class Shape { Volume, Levels, Surface, VolumeLevels };

// Builds the grid for a shape with nV variables. For example, Volume has 3 x 2 x 2 + 2 x 3 x 1 + 1
// = 19 points in three blocks, and Levels has 12 + 12 = 24 points.
MultiBlockGrid shaped(Shape s, int nV) {
    switch (s) {
        case Shape::Volume:
            return make_grid({{3, 2, 2, 1}, {2, 3, 1, 1}, {1, 1, 1, 1}}, nV);
        case Shape::Levels:
            return make_grid({{3, 2, 1, 2}, {2, 3, 1, 2}}, nV);
        case Shape::Surface:
            return make_grid({{3, 2, 1, 1}, {4, 1, 1, 1}}, nV);
        case Shape::VolumeLevels:
            return make_grid({{3, 2, 2, 2}, {2, 2, 1, 2}}, nV);
    }
    // Reached only for a value outside the four enumerators, which gives a default-constructed
    // grid.
    return {};
}

// One write-then-read case: the type string passed to both writer and reader, the file name, the
// grid shape and the check settings.
struct RoundTripCase {
    const char* type;
    // When empty, the test builds a nested path of more than 512 characters whose middle folder
    // holds a dot, so the name must be kept whole.
    const char* file;  // the name written (and read); empty: one past 512 characters
    Shape shape;
    int nV;
    double rel;   // relative tolerance of the values (0: bit for bit)
    bool single;  // read back in single precision
};

// List-directed and unformatted records keep every bit; the E20.12 and E14.6 point records of
// the gsimple, TEVRA, vindel and pelto types keep 12 and 6 digits after the point.
const RoundTripCase kRoundTripCases[] = {
    {"fp3d", "g.xyz", Shape::Volume, 3, 0, false},
    {"up3d", "g.xyz", Shape::Volume, 3, 0, false},
    {"fp3d1", "g.xyz", Shape::Volume, 3, 0, true},
    {"fp3d", "", Shape::Volume, 3, 0, false},
    {"UP3D1", "g.xyz", Shape::Volume, 3, 0, true},
    {"tfp3d", "g.xyz", Shape::Levels, 3, 0, false},
    {"tup3d2", "g.xyz", Shape::Levels, 3, 0, false},
    {"fgrd", "g.grd", Shape::Volume, 3, 0, false},
    {"ugrd1", "g.grd", Shape::Volume, 3, 0, true},
    {"tugrd", "g.grd", Shape::Levels, 3, 0, false},
    {"fgp3d_5", "g.q", Shape::Volume, 5, 0, false},
    {"ugp3d_5_1", "g.q", Shape::Volume, 5, 0, true},
    {"tugp3d_4_2", "g.q", Shape::Levels, 4, 0, false},
    {"fgsimple_4", "g.s", Shape::Volume, 4, 1e-11, false},
    {"fgsimple_4_1", "g.s", Shape::Volume, 4, 1e-5, true},
    {"ugsimple_4_1", "g.s", Shape::Volume, 4, 0, true},
    {"tfgsimple_4_2", "g.s", Shape::Levels, 4, 1e-11, false},
    {"fzema", "g.zema", Shape::Surface, 3, 0, false},
    {"zema", "g.zema", Shape::Surface, 3, 0, false},
    {"ftevra", "case_names", Shape::Levels, 4, 1e-11, false},
    {"utevra", "case.names", Shape::Levels, 4, 0, false},
    {"tevra", "case.names.dat", Shape::Surface, 3, 0, false},
    {"fvindel", "wing_names", Shape::VolumeLevels, 5, 1e-11, false},
    {"uvindel", "wing.names", Shape::VolumeLevels, 4, 0, false},
    {"fpelto", "g.pelto", Shape::Levels, 5, 1e-11, false},
    {"fsp3d_4;2;4;3_rRi_2", "g.x:g.q", Shape::Volume, 6, 0, false},
    {"usp3d_4;2;4;3_rRi_1", "g.x:g.q", Shape::Volume, 6, 0, true},
    {"tusp3d_3;1;0;2_", "g.x:g.q", Shape::Levels, 4, 0, false},
};

// Compares the read grid with the written copy: block sizes, variable count and precision flag,
// then the point count for the precision read. After that it checks every value of every variable
// except row skip. A value counts as wrong when it is farther than rel times its size from the
// expected value. With rel 0 this means exact equality.
void expect_same(const MultiBlockGrid& in, const MultiBlockGrid& out, double rel, bool single, int skip) {
    ASSERT_EQ(out.nB, in.nB);
    for (int b = 0; b < in.nB; ++b) {
        SCOPED_TRACE(b + 1);
        const auto k = static_cast<std::size_t>(b);
        EXPECT_EQ(out.nI[k], in.nI[k]);
        EXPECT_EQ(out.nJ[k], in.nJ[k]);
        EXPECT_EQ(out.nK[k], in.nK[k]);
        EXPECT_EQ(out.nM[k], in.nM[k]);
    }
    ASSERT_EQ(out.nV, in.nV);
    EXPECT_EQ(out.LogDouble, !single);
    // The total number of points, taken from points_before one past the last block.
    const long long points = in.points_before(in.nB + 1);
    EXPECT_EQ(single ? out.nIJKMs : out.nIJKMd, points);
    int wrong = 0;
    for (long long p = 1; p <= points; ++p)
        for (int v = 1; v <= in.nV; ++v) {
            if (v == skip) continue;  // the integer variable's row, held in ValuesU
            const double want =
                single ? static_cast<double>(static_cast<float>(test::grid_value(v, p))) : test::grid_value(v, p);
            const double got = out.value(v, p);
            // With rel 1e-11 and a value near 10.43, a gap of up to about 1e-10 passes. A wanted
            // value of 0 must come back exactly.
            if (std::abs(got - want) > rel * std::abs(want)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

// Every case gets its own temporary directory, so the files of one case never meet those of
// another.
TEST(GridRoundTrip, EveryTypeReadsBackWhatWasWritten) {
    for (const RoundTripCase& c : kRoundTripCases) {
        SCOPED_TRACE(c.type);
        testing::TempDir dir;
        MultiBlockGrid g = shaped(c.shape, c.nV);
        // A name is taken whole: cut to 512 characters it would name a folder of its path.
        std::string name = *c.file != '\0' ? c.file
                                             : std::string(200, 'a') + "/b.v1." + std::string(200, 'b') + "/" +
                                                   std::string(200, 'c') + "/g.xyz";
        // A name with a colon is a grid and solution pair: only the grid part is put inside the
        // directory, and the part after the colon is passed on unchanged.
        std::string file;
        if (const auto colon = name.find(':'); colon != std::string::npos) {
            file = dir.file(name.substr(0, colon).c_str()) + ":" + name.substr(colon + 1);
        } else {
            file = dir.file(name.c_str());
            // The long nested name needs its folders to exist before the writer can open it.
            std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        }
        // For the s types, each block's first additional value of each kind is set. The stride is
        // the capacity's dR4, dR8 or dI4. The checks further down read at b * 4.
        if (std::string_view(c.type).substr(0, 3) == "fsp" || std::string_view(c.type).substr(0, 3) == "usp") {
            for (int b = 0; b < g.nB; ++b) {
                g.AddData4[static_cast<std::size_t>(b * g.cap.dR4)] = 0.5F + static_cast<float>(b);
                g.AddData8[static_cast<std::size_t>(b * g.cap.dR8)] = 1.0 / 7.0 + b;
                g.AddDataI[static_cast<std::size_t>(b * g.cap.dI4)] = 40 + b;
            }
        }
        // Copied before writing because the writer may change g, for example its nV or its sizes
        // while it works.
        const MultiBlockGrid in = g;
        int code = -1;
        core::UnitCapture unit6(6);
        ASSERT_FALSE(WriteGridStructV(kUnits, 30, file, c.type, 0, g, code)) << unit6.text();
        EXPECT_EQ(code, 0);
        // The reader fills a grid sized like the input but without its values.
        MultiBlockGrid out = test::empty_like(in);
        ReadStatus st;
        // Success, code 0 and an empty unit 6 are all required, so any reader warning fails the
        // case.
        ASSERT_FALSE(ReadGridStructV(kUnits, 30, file, c.type, 0, true, out, st)) << unit6.text();
        EXPECT_EQ(st.ErrCode, 0);
        EXPECT_EQ(unit6.text(), "");
        expect_same(in, out, c.rel, c.single,
                    std::string_view(c.type).find("sp3d_4") != std::string_view::npos ? 4 : 0);
        const std::string t = c.type;
        if (t.find("sp3d_4") != std::string::npos) {
            // The "rRi" field gives one real, one double and one integer additional value per
            // block. Integer values are compared point by point in ValuesU.
            EXPECT_EQ(out.nU, 1);
            EXPECT_EQ(out.nIJKMi, in.points_before(in.nB + 1));
            for (long long p = 0; p < out.nIJKMi; ++p)
                EXPECT_EQ(out.ValuesU[static_cast<std::size_t>(p)], in.ValuesU[static_cast<std::size_t>(p)]);
            EXPECT_EQ(out.nR4, 1);
            EXPECT_EQ(out.nR8, 1);
            EXPECT_EQ(out.nI4, 1);
            for (int b = 0; b < in.nB; ++b) {
                EXPECT_EQ(out.AddData4[static_cast<std::size_t>(b * 4)], 0.5F + static_cast<float>(b));
                EXPECT_EQ(out.AddData8[static_cast<std::size_t>(b * 4)], 1.0 / 7.0 + b);
                EXPECT_EQ(out.AddDataI[static_cast<std::size_t>(b * 4)], 40 + b);
            }
        }
        if (t.find("tevra") != std::string::npos || t.find("vindel") != std::string::npos) {
            // Blank names were given the defaults, and these came back.
            EXPECT_EQ(out.VarNames[0], "x");
            EXPECT_EQ(out.VarNames[2], "z");
            if (c.nV >= 5) {
                // The fifth default name is "p" for TEVRA files and "v5" for vindel files.
                EXPECT_EQ(out.VarNames[4], t.find("tevra") != std::string::npos ? "p" : "v5");
            }
            EXPECT_EQ(out.Title, "NO_TITLE");
            const bool vin = t.find("vindel") != std::string::npos;
            // vindel block names come back with the " S" that the zone line carries.
            EXPECT_EQ(out.BlockNames[0], vin ? "Block01 S" : "Block01");
        }
        if (t.find("zema") != std::string::npos) {
            // zema blocks without a name come back with the ('Block:',I5) name.
            EXPECT_EQ(out.BlockNames[0], "Block:    1");
        }
    }
}

}  // namespace
}  // namespace zeview::grid
