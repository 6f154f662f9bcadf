// gridjoin_test.cpp: GridManJoin on its own: crossed and turned faces found in contact, the
// slab layout it leaves, the tolerance floors, the temporary file and its refusals.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

namespace fs = std::filesystem;

using test::kUnits;
constexpr int kDV = 4;  // rows of the value arrays; 3 variables used

using Coord = std::function<std::array<double, 3>(int, int, int)>;

// One block of a join: three coordinates plus a spare row per point, kDV doubles each, i fastest
// then j then k. v4 is a float copy of the same values.
struct Blk {
    int nI, nJ, nK, nM = 1;
    std::vector<double> v8;
    std::vector<float> v4;
    Blk(int i, int j, int k, const Coord& xyz) : nI(i), nJ(j), nK(k), v8(static_cast<std::size_t>(kDV * i * j * k)) {
        std::size_t p = 0;
        for (int kk = 1; kk <= k; ++kk)
            for (int jj = 1; jj <= j; ++jj)
                for (int ii = 1; ii <= i; ++ii, ++p) {
                    const auto c = xyz(ii, jj, kk);
                    for (std::size_t v = 0; v < 3; ++v) v8[p * kDV + v] = c[v];
                    v8[p * kDV + 3] = -1.0;  // a row beyond the variables: never touched
                }
        v4.assign(v8.begin(), v8.end());
    }
    // Reads coordinates only from v8. After a single-precision join the test copies v4 into v8
    // first.
    std::array<double, 3> at(int i, int j, int k) const {
        const auto p = static_cast<std::size_t>((i - 1) + nI * ((j - 1) + nJ * (k - 1)));
        return {v8[p * kDV], v8[p * kDV + 1], v8[p * kDV + 2]};
    }
};

struct Joined {
    bool failed;
    JoinFaces out;
    std::string console;
};

// GridManJoin rewrites the sizes and values of both blocks in place, so they are passed by
// reference. work sets the length of both work arrays, and a short one makes the routine use a
// temporary file. del is passed on as the routine's delete flag.
Joined join(Blk& a, int c1, Blk& b, int c2, double eps = 0.0, int style = 0, bool dbl = true, int work = 1000,
            bool del = true) {
    std::vector<double> w8(static_cast<std::size_t>(work));
    std::vector<float> w4(static_cast<std::size_t>(work));
    Joined j{};
    int nErr = 0;
    core::UnitCapture unit6(6);
    j.failed = GridManJoin(kUnits, 31, dbl, eps, del, style, c1, kDV, 3, a.nI, a.nJ, a.nK, a.nM, c2, kDV, 3, b.nI, b.nJ,
                           b.nK, b.nM, a.v8, a.v4, b.v8, b.v4, j.out, nErr, work, w4, work, w8);
    j.console = unit6.text();
    return j;
}

// After a join the last slab of grid 1 and the first of grid 2 hold the same points.
void expect_shared_face(const Blk& a, const Blk& b) {
    // Walks grid 1's i and j ranges and compares its plane k = nK with grid 2's k = 1. This relies
    // on the join having turned both blocks so the slabs run along k.
    for (int q2 = 1; q2 <= a.nJ; ++q2)
        for (int q1 = 1; q1 <= a.nI; ++q1) EXPECT_EQ(a.at(q1, q2, a.nK), b.at(q1, q2, 1)) << q1 << "," << q2;
}

// Each test runs inside its own temporary directory, so the join's temporary files land there. The
// old working directory is restored in TearDown.
class GridJoin : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(dir_.path);
    }
    void TearDown() override { fs::current_path(home_); }
    testing::TempDir dir_;
    fs::path home_;
};

TEST_F(GridJoin, CrossedFacesInContact) {
    // Grid 1's face i = nI spans k (7) fastest and j (5); grid 2's face j = 1 spans i (5) and k (7).
    Blk a(2, 5, 7, [](int i, int j, int k) { return std::array<double, 3>{i - 1.0, j - 1.0, k - 1.0}; });
    Blk b(5, 3, 7, [](int i, int j, int k) { return std::array<double, 3>{1.0 + j - 1, i - 1.0, k - 1.0}; });
    const Joined j = join(a, 2, b, 3);
    ASSERT_FALSE(j.failed) << j.console;
    // Grid 1 is reordered to (k, j, i), giving 7x5x2. Slabs count 2 from grid 1's i extent and 3
    // from grid 2's j extent. The shared face is counted once: 2 + 3 - 1 = 4.
    EXPECT_EQ(j.out.nIa, 7);
    EXPECT_EQ(j.out.nJa, 5);
    EXPECT_EQ(j.out.nSlab1, 2);
    EXPECT_EQ(j.out.nSlab2, 3);
    EXPECT_EQ(j.out.nSlab12, 4);
    EXPECT_EQ((std::array<int, 4>{a.nI, a.nJ, a.nK, b.nK}), (std::array<int, 4>{7, 5, 2, 3}));
    expect_shared_face(a, b);
    // Grid 1's slabs run from its far plane to the face; grid 2's away from it.
    EXPECT_EQ(a.at(3, 2, 1), (std::array<double, 3>{0.0, 1.0, 2.0}));
    EXPECT_EQ(b.at(3, 2, 3), (std::array<double, 3>{3.0, 1.0, 2.0}));
    // The spare fourth row of the first point still holds -1.
    EXPECT_EQ(a.v8[3], -1.0);
    // With a work array long enough, the temporary name stays blank: 128 spaces.
    EXPECT_EQ(j.out.TmpName, std::string(128, ' '));
}

TEST_F(GridJoin, TurnedAndMirroredSquareFacesAreFound) {
    // Grid 2's face (k, j) is grid 1's (j, k) turned by a quarter and mirrored in every way.
    const std::vector<std::function<std::array<double, 2>(int, int)>> turns = {
        [](int j, int k) { return std::array<double, 2>{k - 1.0, 4.0 - j}; },
        [](int j, int k) { return std::array<double, 2>{4.0 - k, j - 1.0}; },
        [](int j, int k) { return std::array<double, 2>{4.0 - j, k - 1.0}; },
        [](int j, int k) { return std::array<double, 2>{4.0 - j, 4.0 - k}; },
        [](int j, int k) { return std::array<double, 2>{4.0 - k, 4.0 - j}; },
    };
    for (std::size_t t = 0; t < turns.size(); ++t)
        for (const bool dbl : {true, false}) {
            SCOPED_TRACE(std::to_string(t) + (dbl ? " double" : " single"));
            Blk a(3, 4, 4, [](int i, int j, int k) { return std::array<double, 3>{i - 1.0, j - 1.0, k - 1.0}; });
            Blk b(2, 4, 4, [&](int i, int j, int k) {
                const auto yz = turns[t](j, k);
                return std::array<double, 3>{2.0 + i - 1, yz[0], yz[1]};
            });
            const Joined j = join(a, 2, b, 1, 1e-9, 0, dbl);
            ASSERT_FALSE(j.failed) << j.console;
            // A single-precision join moves only v4, so v4 is copied into v8 before comparing
            // through at().
            if (!dbl) {
                a.v8.assign(a.v4.begin(), a.v4.end());
                b.v8.assign(b.v4.begin(), b.v4.end());
            }
            expect_shared_face(a, b);
        }
    // A face that matches in no orientation.
    Blk a(3, 4, 4, [](int i, int j, int k) { return std::array<double, 3>{i - 1.0, j - 1.0, k - 1.0}; });
    // Halving z gives grid 2's face a different extent, so no turn or mirror can match it within
    // 1e-3.
    Blk b(2, 4, 4, [](int i, int j, int k) { return std::array<double, 3>{2.0 + i - 1, j - 1.0, 0.5 * (k - 1)}; });
    const Joined j = join(a, 2, b, 1, 1e-3);
    EXPECT_TRUE(j.failed);
    EXPECT_NE(j.console.find("ERROR(110224.1109)"), std::string::npos) << j.console;
    EXPECT_NE(j.console.find(" >>> Joining faces are not in contact with tolerance =    0.100000E-02"),
              std::string::npos)
        << j.console;
    EXPECT_NE(j.console.find("  nI1,nJ1,nK1  =     3     4     4"), std::string::npos) << j.console;
}

TEST_F(GridJoin, TolerancesStylesAndRefusals) {
    // Two unit cubes, the second shifted by 1 + gap in x, so grid 1's face i = 2 and grid 2's face
    // i = 1 lie gap apart.
    auto pair = [](double gap) {
        return std::array<Blk, 2>{
            Blk(2, 2, 2, [](int i, int j, int k) { return std::array<double, 3>{i - 1.0, j - 1.0, k - 1.0}; }),
            Blk(2, 2, 2, [gap](int i, int j, int k) {
                return std::array<double, 3>{1.0 + gap + i - 1, j - 1.0, k - 1.0};
            })};
    };
    struct Case {
        const char* name;
        double gap, eps;
        bool dbl, failed;
    };
    // An eps of 0 uses a floor of 1e-13 in double and 1e-7 in single. -1e-13 still tests against
    // 1e-13, while -1e-12 skips the test, so even a 0.5 gap passes. A positive eps is used as
    // given.
    for (const Case& c : std::vector<Case>{{"floor 1e-13 met", 5e-14, 0.0, true, false},
                                           {"floor 1e-13 missed", 1e-12, -1e-13, true, true},
                                           {"no test below -1e-13", 0.5, -1e-12, true, false},
                                           {"eps itself", 1e-4, 1e-3, true, false},
                                           {"single floor 1e-7", 1e-8, 0.0, false, false},
                                           {"single floor missed", 1e-5, 0.0, false, true}}) {
        SCOPED_TRACE(c.name);
        auto g = pair(c.gap);
        EXPECT_EQ(join(g[0], 2, g[1], 1, c.eps, 0, c.dbl).failed, c.failed);
    }
    // Styles on faces whose first coordinate differs by 1e-4: 1 and 2 copy, 3 averages.
    for (const int style : {-1, 1, 2, 3}) {
        auto g = pair(1e-4);
        ASSERT_FALSE(join(g[0], 2, g[1], 1, 1e-3, style).failed);
        const double x1 = g[0].at(1, 1, 2)[0], x2 = g[1].at(1, 1, 1)[0];
        const double want1 = style == 2 ? 1.0001 : style == 3 ? 1.00005 : 1.0;
        const double want2 = style == 1 ? 1.0 : style == 3 ? 1.00005 : 1.0001;
        EXPECT_DOUBLE_EQ(x1, want1) << style;
        EXPECT_DOUBLE_EQ(x2, want2) << style;
    }
    struct Refusal {
        const char* name;
        int c1, c2, style;
        const char* text;
    };
    for (const Refusal& r : std::vector<Refusal>{
             {"style 4", 2, 1, 4, " *** Joining Style =   4 not supported ***"},
             {"face code 7", 7, 1, 0, " *** Caso1_=     7 not supported ***"},
             {"face code -2 of grid 2", 2, -2, 0, " *** Caso2_=    -2 not supported ***"}}) {
        SCOPED_TRACE(r.name);
        auto g = pair(0.0);
        const Joined j = join(g[0], r.c1, g[1], r.c2, 0.0, r.style);
        EXPECT_TRUE(j.failed);
        EXPECT_NE(j.console.find(r.text), std::string::npos) << j.console;
    }
    // Face code 0: nothing is tested, changed or set.
    auto g = pair(0.5);
    const auto before = g[0].v8;
    const Joined j = join(g[0], 0, g[1], 1);
    EXPECT_FALSE(j.failed);
    EXPECT_EQ(g[0].v8, before);
    EXPECT_EQ(j.out.nSlab1, 0);
    // Faces of other sizes, with the index letter of each count.
    Blk a(5, 7, 2, [](int, int, int) { return std::array<double, 3>{0, 0, 0}; });
    Blk b(6, 7, 2, [](int, int, int) { return std::array<double, 3>{0, 0, 0}; });
    const Joined k = join(a, 6, b, 5);
    EXPECT_TRUE(k.failed);
    EXPECT_NE(k.console.find("     nIa -> nIa =     5\n     nJa -> nJa =     7\n\n     nIb -> nIb =     6"),
              std::string::npos)
        << k.console;
}

TEST_F(GridJoin, TemporaryFileWhenTheWorkArrayIsShort) {
    auto make = [] {
        return std::array<Blk, 2>{
            Blk(3, 2, 2, [](int i, int j, int k) { return std::array<double, 3>{i - 1.0, j - 1.0, k - 1.0}; }),
            Blk(2, 2, 2, [](int i, int j, int k) { return std::array<double, 3>{2.0 + i - 1, 2.0 - j, k - 1.0}; })};
    };
    // The first run fits the 1000-entry work arrays and gives the values the file runs must match.
    auto in_memory = make();
    ASSERT_FALSE(join(in_memory[0], 2, in_memory[1], 1).failed);
    // Occupying gridmanjoin_0001.tmp makes the routine move on to 0002 without touching the
    // existing file.
    testing::spit("gridmanjoin_0001.tmp", "taken");
    auto on_file = make();
    // A work length of 10 forces the temporary file, and del false keeps it afterwards.
    const Joined j = join(on_file[0], 2, on_file[1], 1, 0.0, 0, true, 10, false);
    ASSERT_FALSE(j.failed) << j.console;
    EXPECT_EQ(j.out.TmpName, "gridmanjoin_0002.tmp");
    EXPECT_TRUE(fs::exists("gridmanjoin_0002.tmp"));  // kept: DelTmp false
    EXPECT_EQ(testing::slurp("gridmanjoin_0001.tmp"), "taken");
    EXPECT_EQ(on_file[0].v8, in_memory[0].v8);
    EXPECT_EQ(on_file[1].v8, in_memory[1].v8);
    auto again = make();
    // With del true no file is left behind. Since 0002 already exists, the name this run would
    // take, 0003, is checked.
    ASSERT_FALSE(join(again[0], 2, again[1], 1, 0.0, 0, true, 10, true).failed);
    EXPECT_FALSE(fs::exists("gridmanjoin_0003.tmp"));
    EXPECT_EQ(again[1].v8, in_memory[1].v8);
}

}  // namespace
}  // namespace zeview::grid
