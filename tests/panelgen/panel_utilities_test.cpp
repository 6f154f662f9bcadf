// panel_utilities_test.cpp: CHKASPR, PNLWGT, WRTNAB, PNLMAP, PNLMAPI and RSMPXY. The
// warning and the link file against what gfortran writes with the same edit descriptors
// (panel_utilities_reference.f90, its output committed as panel_utilities_reference.txt);
// weights, maps and resampled values worked by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

// Reads the committed gfortran output one line per element, newline stripped; if the file cannot
// be opened the loop never runs and the vector is empty, so every comparison against it fails.
std::vector<std::string> reference_lines() {
    std::ifstream f(std::string(PANELGEN_TEST_DIR) + "/panel_utilities_reference.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);) lines.push_back(l);
    return lines;
}

// Joins lines [from, to) and ends each with "\n" to match the captured unit text, where every
// written record ends in a newline; to must not exceed lines.size().
std::string join(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t k = from; k < to; ++k) s += lines[k] + "\n";
    return s;
}

TEST(CHKASPR, CountsPanelsMoreThanTenTimesLongerOneWay) {
    struct Case {
        const char* what;
        float a, b;    // sides 1 and 3, sides 2 and 4
        bool counts;
    };
    // Only a ratio strictly above 10 counts: 10 by 1 and 1 by 10 stay silent, and so does a
    // zero-length side pair.
    const Case cases[] = {
        {"ratio exactly 10", 10.0F, 1.0F, false}, {"10.1 by 1", 10.1F, 1.0F, true},
        {"1 by 10.1", 1.0F, 10.1F, true},         {"1 by 10", 1.0F, 10.0F, false},
        {"a side pair of length 0", 0.0F, 5.0F, false}, {"square", 2.0F, 2.0F, false},
    };
    std::vector<float> sidlen;
    int want = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One panel whose four side lengths alternate a and b, so sides 1 and 3 equal a.
        const std::vector<float> one{c.a, c.b, c.a, c.b};
        core::UnitCapture out;
        CHKASPR(6, 1, one);
        // A single counting panel is enough to produce a message; a panel that does not count
        // writes nothing.
        EXPECT_EQ(out.text().empty(), !c.counts);
        sidlen.insert(sidlen.end(), one.begin(), one.end());
        want += c.counts ? 1 : 0;
    }
    // Pins the table at two counting panels, so a change to the cases shows up here before the
    // combined run is compared with the reference line.
    ASSERT_EQ(want, 2);
    core::UnitCapture out;
    // All six panels at once: 24 side lengths, four per panel in case order.
    CHKASPR(6, static_cast<int>(std::size(cases)), sidlen);
    EXPECT_EQ(out.text(), join(reference_lines(), 0, 1));
}

TEST(PNLWGT, WeightZeroForMemberTwoComponents) {
    // Component codes: 102 (group 2, member 2), 101, 2 (group 1, member 2), 198 (member
    // 98), 0 (member 0).
    const std::vector<int> code{102, 101, 2, 198, 0};
    struct Case {
        const char* what;
        int component;
        float want;
    };
    const Case cases[] = {
        {"code 102", 1, 0.0F}, {"code 101", 2, 1.0F}, {"code 2", 3, 0.0F},
        {"code 198", 4, 1.0F}, {"code 0", 5, 1.0F},   {"no component", 0, 1.0F},
    };
    std::vector<int> ipndat;
    // Seven ints per panel, the first being the component number (1-based into code, 0 for none);
    // weights start at -1 so an unwritten weight fails.
    for (const Case& c : cases) ipndat.insert(ipndat.end(), {c.component, 0, 1, 1, 1, 0, 1});
    std::vector<float> w(std::size(cases), -1.0F);
    core::UnitCapture out;
    PNLWGT(static_cast<int>(std::size(cases)), ipndat, code, w);
    // Example: case 1 names component 1, code 102, whose member is 2, so its weight is 0; "no
    // component" keeps 1.
    for (std::size_t k = 0; k < std::size(cases); ++k) EXPECT_EQ(w[k], cases[k].want) << cases[k].what;
    EXPECT_EQ(out.text(), "");
}

TEST(PNLWGT, AComponentPastTheCodesIsReported) {
    const std::vector<int> code{102};
    const std::vector<int> ipndat{2, 0, 1, 1, 1, 0, 1};
    std::vector<float> w{-1.0F};
    core::UnitCapture out;
    // Component 2 lies past the single code, so the weight stays 1 and the message names both
    // counts.
    PNLWGT(1, ipndat, code, w);
    EXPECT_EQ(w[0], 1.0F);
    EXPECT_EQ(out.text(), " ERR??? - PNLWGT: panel       1 names component       2 but there are       1 component codes\n");
}

// Panels 1-3 all neighbours of each other, and panel 4 outside the range written.
const std::vector<int> kNabor{2, 0, 3, 0, 1, 3, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0};
// Three floats per panel for four panels; the 12 values are what the "4 panels of the arrays" in
// the messages below count.
const std::vector<float> kRcl{0.05F, -1.5F, 123456.7F, 2.25F, 0.0F, -0.003F, -99999.0F, 7.0F, 1.0e-7F, 5, 5, 5};

TEST(WRTNAB, LinksToHigherPanelsAsPenMovesMatchFortran) {
    const auto ref = reference_lines();
    core::UnitCapture out;
    WRTNAB(6, 1, 3, kNabor, kRcl, 2.0F);
    WRTNAB(6, 3, 3, kNabor, kRcl, 2.0F);   // its neighbours all lie below it
    // Both calls' output together equals the reference from its second line to the end.
    EXPECT_EQ(out.text(), join(ref, 1, ref.size()));
}

TEST(WRTNAB, EmptyRangeAndBadLinks) {
    core::UnitCapture out;
    // A start of 3 and end of 2 is an empty range and writes only a zero count.
    WRTNAB(6, 3, 2, kNabor, kRcl, 1.0F);
    EXPECT_EQ(out.text(), "    0\n");
    out.clear();
    std::vector<int> nabor = kNabor;
    nabor[1] = 9;   // panel 1 names panel 9, past the arrays
    WRTNAB(6, 1, 2, nabor, kRcl, 1.0F);
    EXPECT_EQ(out.text(), " ERR??? - WRTNAB: panel       1 has neighbour       9 past the       4 panels of the arrays\n");
    out.clear();
    WRTNAB(6, 1, 5, kNabor, kRcl, 1.0F);
    EXPECT_EQ(out.text(), " ERR??? - WRTNAB was given       5 panels but the arrays hold       4\n");
}

TEST(PNLMAP, EachStepOfTheMapping) {
    // New panels: (component, station, waterline) and centroids; old panels likewise.
    const std::vector<int> ipn{0, 0, 1, 1, 1, 0, 1,  0, 0, 1, 2, 1, 0, 1,  0, 0, 2, 1, 1, 0, 1};
    const std::vector<float> rcl{0, 0, 0,  1, 0, 0,  5, 0, 0};
    // Old: (1,2,1) twice, (1,1,1), (3,1,1); centroids at x = 0.9, 0.5, -0.5, 5.
    const std::vector<int> ipo{0, 0, 1, 2, 1, 0, 1,  0, 0, 1, 2, 1, 0, 1,  0, 0, 1, 1, 1, 0, 1,  0, 0, 3, 1, 1, 0, 1};
    const std::vector<float> rco{0.9F, 0, 0,  0.5F, 0, 0,  -0.5F, 0, 0,  5, 0, 0};
    struct Case {
        const char* what;
        int a1, a2, a3, m;
        std::vector<int> want;
    };
    const std::vector<Case> cases{
        {"a3 = 1: itself", 5, 1, 1, 4, {1, 2, 3}},
        {"a1 = 0: itself", 0, 1, 0, 4, {1, 2, 3}},
        {"a1 = 1: itself", 1, 1, 0, 4, {1, 2, 3}},
        {"negative a1, a2 = 1: same origin, the last wins, 0 for none", -1, 1, 0, 4, {3, 2, 0}},
        {"a2 = 2 likewise", 2, 2, 0, 4, {3, 2, 0}},
        {"same counts: itself", 2, 0, 0, 3, {1, 2, 3}},
        // Panel 1 at 0 is 0.5 from old 2 and old 3: the lower wins.
        {"nearest centroid", 2, 0, 0, 4, {2, 1, 4}},
        {"no old panels: left unset", 2, 0, 0, 0, {-9, -9, -9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Prefilled with -9 so entries the call never writes stay visible.
        std::vector<int> map(3, -9);
        // In the nearest-centroid case new panel 2 at x = 1 is 0.1 from old 1 at 0.9, and new
        // panel 3 at x = 5 sits on old 4.
        PNLMAP(c.a1, c.a2, c.a3, 3, ipn, rcl, c.m, ipo, rco, map);
        EXPECT_EQ(map, c.want);
    }
    std::vector<int> map(3, -9);
    // PNLMAPI takes no centroids; with the same a1 and counts that gave the nearest-centroid map
    // above, the expected map here is the identity.
    PNLMAPI(2, 0, 0, 3, ipn, rcl, 4, ipo, map);
    EXPECT_EQ(map, (std::vector<int>{1, 2, 3}));
}

TEST(RSMPXY, LinearByIndexWithTheEndsKept) {
    struct Case {
        const char* what;
        std::vector<float> x;
        int m, n;
        std::vector<float> want;   // the first n values of x after the call
    };
    // Three to five: the new points fall at old indices 0, 0.5, 1, 1.5, 2, giving 0, 5, 10, 25,
    // 40; five to three takes indices 0, 2, 4.
    const std::vector<Case> cases{
        {"same count: unchanged", {3, 1, 2}, 3, 3, {3, 1, 2}},
        {"one value copied", {7, 0, 0, 0}, 1, 4, {7, 7, 7, 7}},
        {"three to five", {0, 10, 40, 0, 0}, 3, 5, {0, 5, 10, 25, 40}},
        {"five to three", {1, 2, 3, 4, 5}, 5, 3, {1, 3, 5}},
        {"n = 2 keeps the ends", {1, 2, 3, 4}, 4, 2, {1, 4}},
        {"n = 1 keeps the last", {1, 2, 3, 4}, 4, 1, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> x = c.x, y = c.x;
        // With y = -2x, resampling that is linear by index keeps y at -2 times the new x, checking
        // that y is resampled with the same weights as x.
        for (float& v : y) v = -2.0F * v;
        RSMPXY(x, y, c.m, c.n);
        for (std::size_t k = 0; k < c.want.size(); ++k) {
            EXPECT_FLOAT_EQ(x[k], c.want[k]) << k;
            EXPECT_FLOAT_EQ(y[k], -2.0F * c.want[k]) << k;
        }
    }
}

TEST(RSMPXY, MoreValuesThanItsStorageAreRefused) {
    std::vector<float> x(MAXRSMP + 1, 1.0F), y(MAXRSMP + 1, 2.0F);
    x[0] = 0.0F;
    core::UnitCapture out;
    // The refused call must leave x untouched, so x[2] is still 1.
    RSMPXY(x, y, 2, MAXRSMP + 1);
    EXPECT_EQ(out.text(), " ERR??? - RSMPXY: n =    1153 exceeds its working storage of  1152 values\n");
    EXPECT_EQ(x[2], 1.0F);
    out.clear();
    // Two values 0 and 1 spread over MAXRSMP points, so x[k] = k / (MAXRSMP - 1) and the last is
    // 1.
    RSMPXY(x, y, 2, MAXRSMP);   // fills the storage exactly
    EXPECT_EQ(out.text(), "");
    EXPECT_FLOAT_EQ(x[MAXRSMP - 1], 1.0F);
    EXPECT_NEAR(x[1], 1.0 / (MAXRSMP - 1), 1e-7);
    out.clear();
    std::vector<float> s(4), t(4);
    // Vectors of 4 cannot take n = 5, so the call is refused.
    RSMPXY(s, t, 2, 5);
    EXPECT_EQ(out.text(), " ERR??? - RSMPXY: m =       2, n =       5 do not fit arrays of       4 values\n");
}

}  // namespace
}  // namespace zeview::panelgen
