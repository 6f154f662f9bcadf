// reflections_test.cpp: RFLPNL: element panels paired half and half, a mirrored pair of
// components with the first index reversed, a misplaced mirror panel warned about, and the
// middle one of three components without a partner.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

struct Set {
    std::vector<int> ipndat;
    std::vector<float> rcl;
    void add(std::array<int, 7> r, std::array<float, 3> c) {
        ipndat.insert(ipndat.end(), r.begin(), r.end());
        rcl.insert(rcl.end(), c.begin(), c.end());
    }
    int n() const { return static_cast<int>(rcl.size() / 3); }
};

TEST(RFLPNL, ElementPanelsPairHalfAndHalf) {
    Set s;
    for (int e = 1; e <= 3; ++e) s.add({0, 0, 0, e, 0, 0, 1}, {float(e), 0.5F, -1});
    for (int e = 1; e <= 3; ++e) s.add({0, 0, 0, e, 0, 0, 1}, {float(e), -0.5F, -1});
    std::vector<int> irefl(6, -1);
    core::UnitCapture out;
    RFLPNL(s.n(), s.ipndat, s.rcl, irefl);
    EXPECT_EQ(irefl, (std::vector<int>{4, 5, 6, -1, -1, -1}));
    EXPECT_EQ(out.text(), "");
    Set one;
    one.add({0, 0, 0, 1, 0, 0, 1}, {1, 1, 1});
    std::vector<int> r1(1, -1);
    RFLPNL(1, one.ipndat, one.rcl, r1);
    EXPECT_EQ(r1[0], -1);
}

// Component 1 (first indices 2..4, second 1..2) and its mirror, component 2, whose first index
// runs the other way; panel (4, 2) of the mirror lies 2e-4 off its place.
Set mirrored_pair() {
    Set s;
    for (int p = 2; p <= 4; ++p) {
        for (int q = 1; q <= 2; ++q) s.add({1, 0, 1, p, q, 0, 1}, {float(p), float(q), -1});
    }
    for (int p = 2; p <= 4; ++p) {
        for (int q = 1; q <= 2; ++q) {
            const int pm = 4 - (p - 2);   // the mirror of first index p
            const float off = (p == 4 && q == 2) ? 2e-4F : 0.0F;
            s.add({2, 0, 2, p, q, 0, 1}, {float(pm), -float(q) - off, -1});
        }
    }
    return s;
}

TEST(RFLPNL, MirroredComponentsRunTheFirstIndexBackwards) {
    const Set s = mirrored_pair();
    std::vector<int> irefl(12, -1);
    core::UnitCapture out;
    RFLPNL(s.n(), s.ipndat, s.rcl, irefl);
    // Panel (p, q) of component 1 (number 2 (p - 2) + q) faces (6 - p, q) of component 2.
    EXPECT_EQ(std::vector<int>(irefl.begin(), irefl.begin() + 6), (std::vector<int>{11, 12, 9, 10, 7, 8}));
    // Panel 2 is (2, 2); its mirror (4, 2) is panel 12, 2e-4 off: the warning, from gfortran's
    // 2(I5,3F8.4).
    EXPECT_EQ(out.text(), "WRN242 - Incorrect panel reflection found:\n"
                          "    2  2.0000  2.0000 -1.0000   12  2.0000 -2.0002 -1.0000\n");
}

TEST(RFLPNL, TheMiddleOfThreeComponentsHasNoPartner) {
    Set s = mirrored_pair();
    // Renumber: component 1, a lone component 3 in the middle, component 2.
    Set t;
    for (int p = 1; p <= 6; ++p) {
        t.add({1, 0, 1, s.ipndat[7 * (p - 1) + 3], s.ipndat[7 * (p - 1) + 4], 0, 1},
              {s.rcl[3 * (p - 1)], s.rcl[3 * (p - 1) + 1], s.rcl[3 * (p - 1) + 2]});
    }
    t.add({3, 0, 3, 1, 1, 0, 1}, {9, 9, -1});
    t.add({3, 0, 3, 1, 2, 0, 1}, {9, 9, -1});
    for (int p = 7; p <= 12; ++p) {
        t.add({2, 0, 2, s.ipndat[7 * (p - 1) + 3], s.ipndat[7 * (p - 1) + 4], 0, 1},
              {s.rcl[3 * (p - 1)], s.rcl[3 * (p - 1) + 1], s.rcl[3 * (p - 1) + 2]});
    }
    std::vector<int> irefl(14, -1);
    core::UnitCapture out;
    RFLPNL(t.n(), t.ipndat, t.rcl, irefl);
    EXPECT_EQ(std::vector<int>(irefl.begin(), irefl.begin() + 7), (std::vector<int>{13, 14, 11, 12, 9, 10, 0}));
    EXPECT_NE(out.text().find("WRN242 - Reflection not found for panel    7\n"), std::string::npos);
}

// RFLPNL2 on the list of the mirrored pair, given in reverse within each half: the same
// pairs by list position, and the mirror panel 2e-4 off draws no warning at its tolerance.
TEST(RFLPNL2, PairsTheListsPositions) {
    const Set s = mirrored_pair();
    const std::vector<int> list{6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 8, 7};
    std::vector<int> irefl(12, -1);
    core::UnitCapture out;
    RFLPNL2(12, list, s.ipndat, s.rcl, irefl);
    // Position i holds panel 7 - i; its mirror panel (RFLPNL's pairs) stands at 19 - that.
    const std::array<int, 7> mirror{0, 11, 12, 9, 10, 7, 8};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(irefl[static_cast<std::size_t>(i - 1)], 19 - mirror[static_cast<std::size_t>(7 - i)]) << i;
    EXPECT_EQ(out.text(), "");
}

}  // namespace
}  // namespace zeview::panelgen
