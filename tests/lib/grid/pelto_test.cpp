// pelto_test.cpp: the pelto data file reader on small files worked by hand: the headings, the
// two forms of the topology, time steps counted and checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

using test::kUnits;

struct Pass {
    bool failed = false;
    PeltoRead r;
    std::string console;
    int nErr = 0;
};

// A counting pass over `text` with room for 8 cells, 8 headings and 6 values.
Pass count(const std::string& text, PeltoRead r = {}) {
    testing::TempDir dir;
    const std::string name = dir.file("p.pelto");
    testing::spit(name, text);
    Pass p;
    p.r = r;
    std::vector<float> v4(6);
    std::vector<double> v8(6);
    core::UnitCapture unit6(6);
    p.failed = ReadDataPelto(kUnits, 35, true, true, true, 8, 6, 8, 1, 1, name, p.r, v4, v8, p.nErr);
    p.console = unit6.text();
    core::close(35);
    return p;
}

std::string steps(int n, int points, double dt, int nv = 4) {
    std::string s;
    for (int t = 0; t < n; ++t)
        for (int q = 0; q < points; ++q) {
            s += core::fmt("(f8.3)", t * dt);
            for (int v = 1; v < nv; ++v) s += " 1.5";
            s += "\n";
        }
    return s;
}

TEST(ReadDataPelto, Headings) {
    // Blanks between the marks and capitals: 2 cells of 3 x 4.
    Pass p = count("!  @ TOPO 2 3 4\n" + steps(1, 24, 0));
    ASSERT_FALSE(p.failed) << p.console;
    EXPECT_EQ(p.r.nCells, 2);
    EXPECT_EQ(p.r.nPts, 24);
    EXPECT_EQ(p.r.nT, 1);
    // One integer and a line per cell: 12 + 30 points, three headings.
    p = count("!@ topo 2\n!@ 3 4\n!@ 5 6\n" + steps(2, 42, 1));
    ASSERT_FALSE(p.failed) << p.console;
    EXPECT_EQ(p.r.nHead, 3);
    EXPECT_EQ(p.r.nPts, 84);
    EXPECT_EQ(p.r.nT, 2);
    EXPECT_EQ(p.r.Head[1], "   3 4");
    // "topology" is "topo"; a comment after "!" and a comment line are passed over.
    p = count("! a comment\n!@ topology 1 2 2\n!@ nvar 3 ! three\n" + steps(1, 4, 0, 3));
    ASSERT_FALSE(p.failed) << p.console;
    EXPECT_EQ(p.r.nV, 3);
    // Refusals.
    p = count("!@ topo 1 2\n" + steps(1, 2, 0));
    EXPECT_TRUE(p.failed);
    EXPECT_NE(p.console.find(">>> ERROR (100820.1417)       1  in Fun.\"ReadDataPelto\""), std::string::npos)
        << p.console;
    p = count("!@ top 1 2 2\n" + steps(1, 4, 0));
    EXPECT_TRUE(p.failed);
    EXPECT_NE(p.console.find(" >>> Heading flag \"top\" not supported"), std::string::npos);
    p = count("!@ nvar 4\n" + steps(1, 4, 0));
    EXPECT_TRUE(p.failed);
    EXPECT_NE(p.console.find("     but no mandatory topology heading \"topo\" found."), std::string::npos);
    EXPECT_EQ(p.r.ErrClass, "r");
    p = count("!@ topo 9 1 1\n" + steps(1, 9, 0));
    EXPECT_TRUE(p.failed);
    EXPECT_TRUE(p.r.ErrCells);
    EXPECT_EQ(p.console, "");
}

TEST(ReadDataPelto, TimeSteps) {
    // ntime 3 on a file of ten steps: three, the rest not read.
    Pass p = count("!@ topo 1 2 1\n!@ ntime 3\n" + steps(10, 2, 0.1));
    ASSERT_FALSE(p.failed) << p.console;
    EXPECT_EQ(p.r.nT, 3);
    // A cut last step is dropped; with ntime given that is an error.
    p = count("!@ topo 1 2 1\n" + steps(3, 2, 0.1) + " 0.3 1 1 1\n");
    ASSERT_FALSE(p.failed);
    EXPECT_EQ(p.r.nT, 3);
    p = count("!@ topo 1 2 1\n!@ ntime 4\n" + steps(3, 2, 0.1) + " 0.3 1 1 1\n");
    EXPECT_TRUE(p.failed);
    // Time checks on value 1: steps at 0.0, 0.1, 0.2 give dt = 0.1; 0.0, 0.1, 0.3 fail at step 3.
    PeltoRead checks;
    checks.i_Check_Time_Step = 1;
    checks.dtTol = 1e-6;
    checks.nV = 4;  // the check of the time value's number is against the count passed in
    p = count("!@ topo 1 2 1\n" + steps(3, 2, 0.1), checks);
    ASSERT_FALSE(p.failed) << p.console;
    EXPECT_NEAR(p.r.dt, 0.1, 1e-12);
    p = count("!@ topo 1 1 1\n 0.0 1 1 1\n 0.1 1 1 1\n 0.3 1 1 1\n", checks);
    EXPECT_TRUE(p.failed);
    EXPECT_NE(p.console.find(" *** Current and prev.time stpes have different \"dt\" ***"), std::string::npos);
    // The summary of a counting pass.
    PeltoRead say;
    say.MsgFlag = 1;
    p = count("!@ topo 1 2 1\n" + steps(2, 2, 0.1), say);
    EXPECT_NE(p.console.find("       4 points     detected from input In-Data  file \""), std::string::npos)
        << p.console;
    EXPECT_NE(p.console.find("       2 time steps detected from input In-Data  file \""), std::string::npos);
}

TEST(ReadDataPelto, LayoutsOfTheDataPass) {
    testing::TempDir dir;
    const std::string name = dir.file("p.pelto");
    testing::spit(name, "!@ topo 1 2 1\n" + steps(3, 2, 0.25));
    std::vector<float> v4(4);
    std::vector<double> v8(4);
    int nErr = 0;
    core::UnitCapture unit6(6);
    PeltoRead counted;
    ASSERT_FALSE(ReadDataPelto(kUnits, 36, true, true, true, 8, 4, 8, 1, 1, name, counted, v4, v8, nErr));
    ASSERT_EQ(counted.nT, 3);
    // Four arrays along a time dimension: A1(t, q) is the time of step t.
    PeltoRead four;
    four.nT = 3;
    four.FourArrays = four.TimePnts = true;
    four.DimT = 3;
    std::vector<double> a1(6), a2(6), a3(6), a4(6);
    four.A8s = {a1, a2, a3, a4};
    ASSERT_FALSE(ReadDataPelto(kUnits, 36, true, true, false, 8, 4, 8, 1, 6, name, four, {}, {}, nErr)) << unit6.text();
    EXPECT_EQ(a1, (std::vector<double>{0, 0.25, 0.5, 0, 0.25, 0.5}));
    EXPECT_EQ(a4, (std::vector<double>(6, 1.5)));
    // The variable array along a time dimension: V(1:4, t, q).
    PeltoRead var;
    var.nT = 3;
    var.TimePnts = true;
    var.DimT = 3;
    std::vector<float> v(4 * 3 * 2);
    ASSERT_FALSE(ReadDataPelto(kUnits, 36, true, false, false, 8, 4, 8, 6, 1, name, var, v, {}, nErr)) << unit6.text();
    EXPECT_EQ(v[4 * (2 + 3 * 1)], 0.5F);  // step 3, point 2
    // Without a time dimension DimT must be 1.
    PeltoRead bad;
    bad.nT = 3;
    bad.DimT = 2;
    EXPECT_TRUE(ReadDataPelto(kUnits, 36, true, false, false, 8, 4, 8, 6, 1, name, bad, v, {}, nErr));
    EXPECT_NE(unit6.text().find(" *** DimT =    2  <> 1 ***"), std::string::npos) << unit6.text();
    // Places beyond the arrays are refused, not written.
    PeltoRead small;
    small.nT = 3;
    small.TimePnts = true;
    small.DimT = 3;
    std::vector<float> few(4 * 3);
    EXPECT_TRUE(ReadDataPelto(kUnits, 36, true, false, false, 8, 4, 8, 3, 1, name, small, few, {}, nErr));
    EXPECT_NE(unit6.text().find(" *** Nr Pts > DimPs ***"), std::string::npos);
}

}  // namespace
}  // namespace zeview::grid
