// points_test.cpp: the re-ordering of a block's point list against numpy's transposes and flips
// of the same array, and the thick-point markers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

using test::kUnits;

// A 2 x 3 x 4 block whose point (i, j, k) holds (i, j, k) scaled apart: x = i, y = 10 j, z = 100 k.
std::vector<double> block(int nI, int nJ, int nK) {
    // Points go i fastest, then j, then k, three values each, so point (i, j, k) starts at 3((i-1)
    // + nI((j-1) + nJ(k-1))); for 2 x 3 x 4 that is 24 points, and point (2, 1, 1) is values 3 to
    // 5, (2, 10, 100).
    std::vector<double> w;
    for (int k = 1; k <= nK; ++k)
        for (int j = 1; j <= nJ; ++j)
            for (int i = 1; i <= nI; ++i) w.insert(w.end(), {double(i), 10.0 * j, 100.0 * k});
    return w;
}

// numpy holds the block as [k, j, i, 3], so reshape(-1) lists it i fastest like block(), and
// printing shape[2], shape[1], shape[0] gives the new nI, nJ, nK.
TEST(SwitchGrid_R8, AgreesWithNumpy) {
    // numpy: the block as an array [k, j, i, 3]; each option's transpose and flips, written out
    // in the new order with i fastest.
    const char* options[] = {"IJ", "ij", "Ij", "iJ", "JI", "IK", "ik", "Ki", "JK",
                             "jk", "-i", "-j", "-k", "xy", "zx", "yz", "ijx"};
    // The script's rules: in an ij, ik or jk pair a lowercase letter flips that axis before the
    // two are swapped (so "iJ" flips i, then swaps i and j, making 3 x 2 x 4); "-i" style options
    // flip one axis; xy, zx, yz swap two coordinates of every point; only the first two characters
    // count, so "ijx" acts as "ij".
    std::string script =
        "import numpy as np\n"
        "nI, nJ, nK = 2, 3, 4\n"
        "a = np.zeros((nK, nJ, nI, 3))\n"
        "for k in range(nK):\n"
        "  for j in range(nJ):\n"
        "    for i in range(nI):\n"
        "      a[k, j, i] = (i + 1, 10.0 * (j + 1), 100.0 * (k + 1))\n"
        "import sys\n"
        "for opt in sys.argv[1:]:\n"
        "  two = opt[:2]; low = two.lower()\n"
        "  pair = ''.join(sorted(low)) if low[0] != '-' else low\n"
        "  b = a\n"
        "  if pair in ('ij', 'ik', 'jk'):\n"
        "    ax = {'i': 2, 'j': 1, 'k': 0}\n"
        "    for c in two:\n"
        "      if c in 'ijk': b = np.flip(b, axis=ax[c])\n"
        "    p, q = ax[pair[0]], ax[pair[1]]\n"
        "    b = np.swapaxes(b, p, q)\n"
        "  elif low[0] == '-':\n"
        "    b = np.flip(b, axis={'i': 2, 'j': 1, 'k': 0}[low[1]])\n"
        "  else:\n"
        "    c = {'x': 0, 'y': 1, 'z': 2}\n"
        "    b = b.copy(); s, t = c[low[0]], c[low[1]]\n"
        "    b[..., [s, t]] = b[..., [t, s]]\n"
        "  print(opt, b.shape[2], b.shape[1], b.shape[0], ' '.join(repr(float(x)) for x in b.reshape(-1)))\n";
    testing::TempDir dir;
    testing::spit(dir.file("ref.py"), script);
    std::vector<std::string> args{dir.file("ref.py")};
    for (const char* o : options) args.emplace_back(o);
    const testing::RunResult py = testing::run_program(ZEVIEW_PYTHON, args, "", "", {});
    ASSERT_EQ(py.code, 0) << py.out << py.err;
    std::istringstream lines(py.out);
    for (const char* o : options) {
        SCOPED_TRACE(o);
        std::string name;
        int wI = 0, wJ = 0, wK = 0;
        // Lines come in the order of the options passed: name, new sizes, then all 72 coordinates.
        lines >> name >> wI >> wJ >> wK;
        ASSERT_EQ(name, o);
        std::vector<double> want(72);
        for (double& x : want) lines >> x;
        // The sixth argument is room in points (24 here); the result is written back into w, and g
        // is a work array of the same length.
        std::vector<double> w = block(2, 3, 4), g(72, -1.0);
        int nI = 2, nJ = 3, nK = 4;
        // false means success; nI, nJ and nK are changed in place to the new order's sizes.
        ASSERT_FALSE(SwitchGrid_R8(kUnits, o, nI, nJ, nK, 24, w, g));
        EXPECT_EQ(nI, wI);
        EXPECT_EQ(nJ, wJ);
        EXPECT_EQ(nK, wK);
        EXPECT_EQ(w, want);
    }
}

TEST(SwitchGrid_R8, RefusalsAndRoom) {
    std::vector<double> w = block(2, 3, 4), g(72, 0.0);
    const std::vector<double> before = w;
    int nI = 2, nJ = 3, nK = 4;
    // An all-blank option is no request: false, with w left as it was.
    EXPECT_FALSE(SwitchGrid_R8(kUnits, "   ", nI, nJ, nK, 24, w, g));
    EXPECT_EQ(w, before);
    core::UnitCapture unit6(6);
    // With a leading blank the option is refused, and the message quotes it without the blank.
    EXPECT_TRUE(SwitchGrid_R8(kUnits, " ij", nI, nJ, nK, 24, w, g));
    EXPECT_NE(unit6.text().find("ERROR(091212.0101):     1, in F.SwitchGrid_R8"), std::string::npos) << unit6.text();
    EXPECT_NE(unit6.text().find(" *** Swch option \"ij\" not supported ***"), std::string::npos) << unit6.text();
    // Room for 23 points is less than 2 x 3 x 4 = 24, so the call fails before w is touched.
    EXPECT_TRUE(SwitchGrid_R8(kUnits, "-k", nI, nJ, nK, 23, w, g));
    EXPECT_NE(unit6.text().find(" *** w-dimension     23 exceeded ***"), std::string::npos) << unit6.text();
    EXPECT_EQ(w, before);
    EXPECT_FALSE(SwitchGrid_R8(kUnits, "-k", nI, nJ, nK, 24, w, g));
    EXPECT_EQ(g, before);  // the old order
}

// ni * 100 + nj checks both marker sizes in one number: "pyr2x12" gives ni 2 and nj 12, so 212.
TEST(GenThickPnt24, ShapesAndRecords) {
    std::array<double, 72> p{};
    int ni = 0, nj = 0;
    auto point = [&](int n) { return std::array<double, 3>{p[3 * (n - 1)], p[3 * (n - 1) + 1], p[3 * (n - 1) + 2]}; };
    ASSERT_FALSE(GenThickPnt24(0, false, "pyr2x12", 1, 0, 0, 0, -1e20, ni, nj, p));
    EXPECT_EQ(ni * 100 + nj, 212);
    EXPECT_EQ(point(1), (std::array<double, 3>{1, 0, 0}));
    for (int n = 3; n <= 5; ++n) EXPECT_EQ(point(n), (std::array<double, 3>{0, 1, 0}));
    EXPECT_EQ(point(13), (std::array<double, 3>{-1, 0, 0}));
    EXPECT_EQ(point(24), (std::array<double, 3>{-1, 0, 0}));
    // With size 2 and centre (1, 1, 1) the first six points sit together at the top, (1, 1, 3),
    // and text after the style name is ignored.
    ASSERT_FALSE(GenThickPnt24(0, false, "ball6x4 and more", 2, 1, 1, 1, -1e20, ni, nj, p));
    EXPECT_EQ(ni * 100 + nj, 604);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(point(n), (std::array<double, 3>{1, 1, 3}));
    EXPECT_NEAR(point(8)[0], 1 + std::sqrt(3.0), 1e-8);
    EXPECT_EQ(point(8)[2], 2);
    for (int n = 7; n <= 18; ++n) {  // the rings lie on the sphere
        const auto q = point(n);
        EXPECT_NEAR(std::hypot(q[0] - 1, q[1] - 1, q[2] - 1), 2.0, 1e-8) << n;
    }
    for (int n = 19; n <= 24; ++n) EXPECT_EQ(point(n), (std::array<double, 3>{1, 1, -1}));
    // The petal shape with its centre moved to (10, 0, 0) is checked through one point of its
    // third row.
    ASSERT_FALSE(GenThickPnt24(0, false, "4petals8x3", 1, 10, 0, 0, -1e20, ni, nj, p));
    EXPECT_EQ(point(17), (std::array<double, 3>{9, -1.5, -1}));
    std::array<double, 72> cyl{};
    ASSERT_FALSE(GenThickPnt24(0, false, "cyl6x4", 1, 0, 0, 0, -1e20, ni, nj, cyl));
    EXPECT_EQ(ni * 100 + nj, 604);
    ASSERT_FALSE(GenThickPnt24(0, false, "pentflat12x2", 1, 0, 0, 0, -1e20, ni, nj, p));
    EXPECT_EQ(ni * 100 + nj, 1202);
    // Two styles of different shape, 12 x 2 and 6 x 4, lay out the same 72 values.
    EXPECT_EQ(p, cyl);

    // Failed calls must leave the point array as it was; this copy is checked after them.
    const std::array<double, 72> kept = p;
    core::UnitCapture unit6(6);
    // A leading blank, capitals and a name without sizes are all refused; only the capitals'
    // message is looked for.
    for (const char* bad : {" noth", "NOTH", "pyr"})
        EXPECT_TRUE(GenThickPnt24(0, false, bad, 1, 0, 0, 0, 0, ni, nj, p)) << bad;
    EXPECT_NE(unit6.text().find(" *** Style \"NOTH\" not supported ***"), std::string::npos) << unit6.text();
    // An empty style is a separate program error with its own stamp.
    EXPECT_TRUE(GenThickPnt24(0, false, "  ", 1, 0, 0, 0, 0, ni, nj, p));
    EXPECT_NE(unit6.text().find("PROGRAM ERROR(080820.1601):     1, in Fun.GenThickPnt24"), std::string::npos)
        << unit6.text();
    EXPECT_NE(unit6.text().find(" *** Empty \"Style\" string ***"), std::string::npos);
    EXPECT_EQ(p, kept);

    // Records: three values without an attribute, four with one; grid order i outer.
    testing::TempDir dir;
    // -1e20 leaves the attribute off; any greater value, here 0, is written as a fourth number on
    // each record.
    for (const double value : {-1e20, 0.0}) {
        // The file is replaced on each pass, so the second pass's lines do not follow the first's.
        ASSERT_EQ(core::open(31, {dir.file("m.txt"), core::FileStatus::Replace}), 0);
        ASSERT_FALSE(GenThickPnt24(31, true, "pyr2x12", 1, 0, 0, 0, value, ni, nj, p));
        core::close(31);
        const auto lines = testing::text_lines(testing::slurp(dir.file("m.txt")));
        // One record per point of the 2 x 12 pyramid.
        ASSERT_EQ(lines.size(), 24u);
        std::istringstream first(lines[0]), second(lines[1]);
        std::vector<double> a, b;
        for (double x; first >> x;) a.push_back(x);
        for (double x; second >> x;) b.push_back(x);
        EXPECT_EQ(a.size(), value > -1e20 ? 4u : 3u);
        EXPECT_EQ(b[0], 0.0);  // the second record is point 1 + 1 x 2 = 3, (0, 1, 0)
        EXPECT_EQ(b[1], 1.0);
    }
}

}  // namespace
}  // namespace zeview::grid
