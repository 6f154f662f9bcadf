// listing_test.cpp: LSTPANL (and WritePanelGeometry) against the listing that gfortran
// writes with the same edit descriptors (listing_reference.f90, its output committed as
// listing_reference.txt): panel mode with an empty surface left out and an ipndat entry too
// wide for its field, vertex mode; counts past the arrays refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

std::string reference() {
    std::ifstream f(std::string(PANELGEN_TEST_DIR) + "/listing_reference.txt");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Panels 1..4 (two body, one free-surface, one matching panel) with values the reference
// program writes for panel p.
struct Panels {
    std::vector<int> ipndat, nabor;
    std::vector<float> rcl, antl, dmax2, area, rcrnl;
    Panels() {
        for (int p = 1; p <= 4; ++p) {
            const auto f = static_cast<float>(p);
            ipndat.insert(ipndat.end(), {p == 4 ? 123456 : p, 0, 1, p, 3, 0, 1});
            nabor.insert(nabor.end(), {p + 1, 0, -1, 0});
            rcl.insert(rcl.end(), {0.5F * f, -0.25F, -1.0F});
            antl.insert(antl.end(), {1, 0, 0, 0, 1, 0, 0.0F, 0.6F, -0.8F});
            dmax2.push_back(1.25F * f);
            area.push_back(0.5F * f);
            for (int q = 1; q <= 4; ++q) {
                const auto g = static_cast<float>(q);
                rcrnl.insert(rcrnl.end(), {f + 0.1F * g, 0.2F * g, -0.3F * g});
            }
        }
    }
};

const std::vector<float> kPos{1.5F, -0.02F, 123456.0F, 0.1F, 12.5F, -0.5F};

TEST(LSTPANL, PanelAndVertexListingsMatchFortran) {
    const Panels a;
    const std::vector<float> xv{1.0F, 2.0F, -0.5F, -1.0F, 0.25F, 0.0F};
    std::vector<int> kqv, rq{1, 0, 1, 1, 1, 0, 1, 2, 0, 4, 3, 1, 0, 1};
    for (int k = 1; k <= 9; ++k) kqv.push_back(k);
    for (int k = 11; k <= 19; ++k) kqv.push_back(k);
    core::UnitCapture out;
    LSTPANL(6, 12, kPos, 2, 1, 0, 1, a.ipndat, a.nabor, a.rcl, a.antl, a.dmax2, a.area, a.rcrnl, false, 0, {}, 0, 0, 0,
            0, {}, {}, 2.0F, 10.0F);
    // The generator's name: the same listing, the second copy not in it.
    WritePanelGeometry(6, 12, kPos, 0, 0, 0, 0, a.ipndat, a.nabor, a.rcl, a.antl, a.dmax2, a.area, a.rcrnl, a.rcl,
                       a.rcrnl, true, 2, xv, 1, 0, 0, 1, kqv, rq, 2.0F, 10.0F);
    EXPECT_EQ(out.text(), reference());
}

TEST(LSTPANL, NoPanelsStillGivesTheBodyHeader) {
    const Panels a;
    core::UnitCapture out;
    LSTPANL(6, 1, kPos, 0, 0, 0, 0, a.ipndat, a.nabor, a.rcl, a.antl, a.dmax2, a.area, a.rcrnl, false, 0, {}, 0, 0, 0, 0,
            {}, {}, 1.0F, 1.0F);
    const std::string text = out.text();
    EXPECT_NE(text.find("\nGeometry has     0 body panels:\n ibp,area,dmax2"), std::string::npos);
    EXPECT_EQ(text.find("free surface"), std::string::npos);
}

TEST(LSTPANL, CountsPastTheArraysAreRefused) {
    const Panels a;
    core::UnitCapture out;
    LSTPANL(6, 1, kPos, 4, 1, 0, 0, a.ipndat, a.nabor, a.rcl, a.antl, a.dmax2, a.area, a.rcrnl, false, 0, {}, 0, 0, 0, 0,
            {}, {}, 1.0F, 1.0F);
    EXPECT_NE(out.text().find(" ERR??? - LSTPANL was given       5 panels but the arrays hold       4"), std::string::npos);
    EXPECT_EQ(out.text().find("Geometry has"), std::string::npos);
}

}  // namespace
}  // namespace zeview::panelgen
