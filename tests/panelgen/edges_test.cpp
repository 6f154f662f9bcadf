// edges_test.cpp: EDGTAB, the free edges of the body: component sides continued by other
// components, shared element edges, triangles, the symmetry plane, the edge file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/state.hpp"
#include "panelgen/hulls.hpp"
#include "panelgen/panelgen.hpp"
#include "support/temp_dir.hpp"

namespace zeview::panelgen {
namespace {

struct EdgeTables {
    std::vector<int> sd, el, pn;
    EdgeTables(int ncmp, int npfe)
        : sd(4 * static_cast<std::size_t>(ncmp), -1), el(4 * MAXPT * static_cast<std::size_t>(ncmp), -1),
          pn(4 * static_cast<std::size_t>(std::max(npfe, 1)), -1) {}
    std::vector<int> sides(int c) const { return {sd.begin() + 4 * (c - 1), sd.begin() + 4 * c}; }
};

const std::vector<int> no_debug(8, 0);

TEST(Edgtab, ABoxHasFreeEdgesOnlyAlongItsTop) {
    ComponentWorkSet w(3);
    hullgen::add_box(w, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
    EdgeTables t(3, 0);
    EDGTAB(1, w, 0, 0, {}, {}, t.sd, t.el, t.pn, no_debug, 1.0F);
    EXPECT_EQ(t.sides(1), (std::vector<int>{0, 1, 0, 1}));   // the sides' tops
    EXPECT_EQ(t.sides(2), (std::vector<int>{0, 0, 1, 0}));   // the forward end's top
    EXPECT_EQ(t.sides(3), (std::vector<int>{0, 0, 0, 1}));   // the aft end's top
    // Every element of a free side is free, and nothing past the side's elements.
    for (int k = 1; k <= 20; ++k) EXPECT_EQ(t.el[static_cast<std::size_t>(MAXPT * 1 + k - 1)], 1) << k;
    EXPECT_EQ(t.el[static_cast<std::size_t>(MAXPT * 1 + 20)], 0);
}

TEST(Edgtab, ElementEdgesSharedTheOtherWayRoundAreNotFree) {
    // Elements 1 and 2 share vertices 2-3 in opposite directions; element 3 repeats a
    // vertex (a triangle) and shares 5-6 with element 2 in the same direction.
    const std::vector<float> xv{0, 0, -1, 1, 0, -1, 1, 1, -1, 0, 1, -1, 2, 0, -1, 2, 1, -1, 3, 0, -1};
    const std::vector<int> el{1, 2, 3, 4, 2, 5, 6, 3, 5, 6, 7, 7};
    ComponentWorkSet w(1);
    EdgeTables t(1, 3);
    EDGTAB(1, w, 0, 3, el, xv, t.sd, t.el, t.pn, no_debug, 1.0F);
    EXPECT_EQ(t.pn, (std::vector<int>{1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1}));
    // With a symmetry plane at y = 0, edges lying in it are not free.
    EdgeTables s(1, 3);
    EDGTAB(1, w, 1, 3, el, xv, s.sd, s.el, s.pn, no_debug, 1.0F);
    EXPECT_EQ(s.pn, (std::vector<int>{0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 0}));
}

TEST(Edgtab, IdwlTwoOnlyClearsTheBodyComponents) {
    ComponentWorkSet w(2);
    hullgen::add_component(w, 3, 3, 0, [](int j, int i) { return std::array<float, 3>{float(j), float(i), -1}; });
    hullgen::add_component(w, 3, 3, 3, [](int j, int i) { return std::array<float, 3>{float(j), float(i), 0}; });
    EdgeTables t(2, 0);
    EDGTAB(2, w, 0, 0, {}, {}, t.sd, t.el, t.pn, no_debug, 1.0F);
    EXPECT_EQ(t.sides(1), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(t.sides(2), (std::vector<int>{-1, -1, -1, -1}));
}

TEST(Edgtab, TheEdgeFileListsTheFreeEdges) {
    const zeview::testing::InTempDir dir;
    const std::vector<float> xv{0, 0, -1, 1, 0, -1, 1, 1, -1};
    const std::vector<int> el{1, 2, 3, 3};
    ComponentWorkSet w(1);
    EdgeTables t(1, 1);
    std::vector<int> debug(8, 0);
    debug[7] = 1;
    EDGTAB(1, w, 0, 1, el, xv, t.sd, t.el, t.pn, debug, 2.0F);
    core::reset_state();   // closes the units
    std::ifstream f("zema_body.edges");
    std::stringstream text;
    text << f.rdbuf();
    EXPECT_EQ(text.str(), " 1 2 element    1 edge 1\n"
                          "   0.00000   0.00000  -2.00000\n"
                          "   2.00000   0.00000  -2.00000\n"
                          " 1 2 element    1 edge 2\n"
                          "   2.00000   0.00000  -2.00000\n"
                          "   2.00000   2.00000  -2.00000\n"
                          " 1 2 element    1 edge 4\n"
                          "   2.00000   2.00000  -2.00000\n"
                          "   0.00000   0.00000  -2.00000\n");
}

}  // namespace
}  // namespace zeview::panelgen
