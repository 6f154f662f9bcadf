// panel_model_test.cpp: MKPANL, the panel model of one step: the formulations it refuses
// or builds, the edge tables kept between steps, the wave cut in calm water, the count
// limits and their messages, the given free, channel and matching surfaces, and the
// analytic hulls through the whole step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "modules/options.hpp"
#include "panelgen/hulls.hpp"
#include "panelgen/panel_model.hpp"
#include "support/temp_dir.hpp"

namespace zeview::panelgen {
namespace {

using hull::Vec3;
using hull::Waterplane6;

constexpr int kMaxtp = 4000;

// Every argument of one call, with room for small models.
struct StepCall {
    PanelModelSwitches s;
    int imshape = 0;
    SurfaceGridCounts g;
    int nbody = 1;
    std::unique_ptr<ComponentWorkSet> in = std::make_unique<ComponentWorkSet>(12);
    std::vector<int> IEDGSD = std::vector<int>(4 * MAXCMP), IEDGEL = std::vector<int>(4 * MAXPT * MAXCMP);
    std::vector<Vec3> xcut, ycut;
    std::vector<float> xlcut;
    SectionPlanes planes;
    std::vector<float> rref = std::vector<float>(6, 0.0F), bpos = std::vector<float>(12, 0.0F);
    std::vector<float> xadv0 = std::vector<float>(2, 0.0F);
    float uadv = 0.0F;
    std::vector<int> ipfe = std::vector<int>(4 * 10), iedgpn = std::vector<int>(4 * 10);
    std::vector<float> xvfe = std::vector<float>(3 * 10);
    ElementMesh mesh{0, 0, ipfe, xvfe, iedgpn};
    StepWave wave;
    std::unique_ptr<ComponentWorkSet> w = std::make_unique<ComponentWorkSet>(24);
    std::vector<float> rref1 = std::vector<float>(6, 0.0F);
    PanelCounts n;
    PanelArrays pa{kMaxtp}, pa2{kMaxtp};
    std::vector<float> rclb = std::vector<float>(3 * kMaxtp), antb = std::vector<float>(3 * kMaxtp);
    std::vector<int> iwp = std::vector<int>(3 * 500);
    std::vector<float> rwp = std::vector<float>(6 * 500), mid = std::vector<float>(2 * 500),
                       nrm = std::vector<float>(2 * 500), len = std::vector<float>(500);
    WaterlineElementTables wl{0, iwp, rwp, mid, nrm, len};
    // Section results, four rows each.
    std::vector<Waterplane6> body = std::vector<Waterplane6>(4), xwater = body, ywater = body, dlcut = body;
    std::vector<std::array<float, 7>> xsection = std::vector<std::array<float, 7>>(4), ysection = xsection,
                                      lsection = xsection;
    std::vector<std::array<float, 2>> xcuts = std::vector<std::array<float, 2>>(4), ycuts = xcuts;
    std::vector<std::array<Vec3, 2>> xcutp = std::vector<std::array<Vec3, 2>>(4), ycutp = xcutp;
    std::vector<float> slseg = std::vector<float>(4);
    std::vector<Vec3> plseg = std::vector<Vec3>(4);
    VertexModel vm;
    OutputScales sc;
    int ierr = 99;

    StepCall() {
        s.lim = {kMaxtp, kMaxtp, kMaxtp, kMaxtp, 500};
        s.iform = 7;   // body panels only
        g.NXFS = 0, g.NYFS = 5, g.NXMS = 9, g.NZMS = 3;
        auto& o = modules::options_data();
        o.IDWL = 0, o.ICUTWL = 2, o.IFSCNTOPT = 1, o.IGMMATCH = 0;
    }
    void call() {
        planes = {xcut, ycut, 0, 0, xlcut};
        const SectionCutResults sections{body, xwater, ywater, xsection, ysection, xcuts, ycuts,
                                         xcutp, ycutp, dlcut, lsection, slseg, plseg};
        MKPANL(s, imshape, g, nbody, *in, IEDGSD, IEDGEL, planes, rref, bpos, xadv0, uadv, mesh, wave, *w, rref1, n,
               pa, pa2, rclb, antb, wl, sections, vm, sc, ierr);
    }
};

// A rectangular plate of kind KIND at height Z over [x0, x1] x [y0, y1].
void add_plate(ComponentWorkSet& w, int kind, float x0, float x1, float y0, float y1, float z, int nx, int ny) {
    hullgen::add_component(w, nx + 1, ny + 1, kind, [=](int j, int i) {
        return std::array<float, 3>{x0 + (x1 - x0) * static_cast<float>(j - 1) / static_cast<float>(nx),
                                    y0 + (y1 - y0) * static_cast<float>(i - 1) / static_cast<float>(ny), z};
    });
}

// The box with given surfaces: a matching wall at y = 4 (x from -4 to 4, z from 0 down to
// -2) under the code WALL (none when 0), the free surface beside the box when FREE, and
// the channel bottom at z = -2 when CHANNEL.
void given_surfaces(StepCall& r, int wall, bool free, bool channel) {
    hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
    if (wall != 0) {
        hullgen::add_component(*r.in, 9, 3, wall, [](int j, int i) {
            return std::array<float, 3>{-4.0F + static_cast<float>(j - 1), 4.0F, -static_cast<float>(i - 1)};
        });
    }
    if (free) add_plate(*r.in, 3, -4.0F, 4.0F, 0.5F, 4.0F, 0.0F, 8, 2);
    if (channel) add_plate(*r.in, 5, -4.0F, 4.0F, -4.0F, 4.0F, -2.0F, 4, 4);
}

// Box L = 2, B = 1, T = 0.4 at its refinement r: wetted area 4.4, volume 0.8.
constexpr double kBoxArea = 4.4, kBoxVolume = 0.8;

TEST(Mkpanl, RefusedFormulationsLeaveEveryCountAtZero) {
    struct Case {
        int iform, isecsw, ierr;
    };
    for (const Case c : {Case{3, 0, -1}, Case{3, 1, -1}, Case{0, 1, -1}, Case{0, 0, 0}, Case{-3, 1, 0}}) {
        SCOPED_TRACE("iform " + std::to_string(c.iform) + " isecsw " + std::to_string(c.isecsw));
        StepCall r;
        hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
        r.s.iform = c.iform;
        r.s.isecsw = c.isecsw;
        r.n = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
        r.call();
        EXPECT_EQ(r.ierr, c.ierr);
        if (c.ierr == -1) {
            EXPECT_EQ(r.n.nbp + r.n.nfp + r.n.ncp + r.n.nmp + r.n.ntp + r.n.nvb + r.n.nvf + r.n.nvt, 0);
        } else {
            EXPECT_EQ(r.n.ntp, r.n.nbp);
            EXPECT_GT(r.n.nbp, 0);
        }
        // The cut geometry only with isecsw 0: the box's waterplane is 2 by 1.
        EXPECT_NEAR(std::abs(r.body[0][0]), c.isecsw == 0 ? 2.0F : 0.0F, 1e-5F);
    }
}

// The box and the catamaran through the whole step, cut three ways: no corner above the
// plane, the wetted area and the displaced volume exact, a symmetric neighbour table.
TEST(Mkpanl, AnalyticHullsThroughTheStep) {
    struct Case {
        std::string name;
        int boxes;
        int icutwl;
    };
    for (const Case& c : {Case{"box", 1, 0}, Case{"box", 1, 1}, Case{"box", 1, 2}, Case{"catamaran", 2, 0},
                          Case{"catamaran", 2, 1}, Case{"catamaran", 2, 2}}) {
        for (const int level : {1, 2}) {
            if (c.boxes == 2 && level == 2) continue;   // the routines' own tests refine further
            SCOPED_TRACE(c.name + " ICUTWL " + std::to_string(c.icutwl) + " level " + std::to_string(level));
            StepCall r;
            if (c.boxes == 1) {
                hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, level);
            } else {
                hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, -1.5F, level);
                hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 1.5F, level);
            }
            modules::options_data().ICUTWL = c.icutwl;
            // The section counts are asked for the component cut; resplined first they
            // would round the bilge.
            if (c.icutwl > 0) std::fill(r.in->NEWWL.begin(), r.in->NEWWL.end(), 0);
            core::UnitCapture console;
            r.call();
            ASSERT_EQ(r.ierr, 0) << console.text();
            const hullgen::BodySums sums = hullgen::body_sums(r.pa, r.n.nbp);
            EXPECT_LE(sums.zmax, 1e-5);
            EXPECT_NEAR(sums.area, c.boxes * kBoxArea, 1e-4 * c.boxes);
            EXPECT_NEAR(sums.volume, c.boxes * kBoxVolume, 1e-4 * c.boxes);
            int linked = 0;
            for (int p = 1; p <= r.n.nbp; ++p) {
                for (int k = 1; k <= 4; ++k) {
                    const int q = r.pa.sides(p)[k - 1];
                    if (q <= 0) continue;
                    ++linked;
                    const int* back = r.pa.sides(q);
                    EXPECT_TRUE(back[0] == p || back[1] == p || back[2] == p || back[3] == p)
                        << "panel " << p << " side " << k << " -> " << q;
                }
            }
            EXPECT_GT(linked, 2 * r.n.nbp);
        }
    }
}

// In calm water the wave cut gives the panels of the placed hull without it.
TEST(Mkpanl, WaveCutInCalmWaterIsThePlacedFrame) {
    const hullgen::RegularWave calm_sea(0.0F, 1.0F, 1.0F, 0.3F);   // holds what the wave field points at
    auto run = [&](int iwave) {
        auto r = std::make_unique<StepCall>();
        hullgen::add_box(*r->in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
        r->rref = {0.1F, 0.0F, -0.1F, 0, 0, 0};
        r->bpos = {3.0F, -1.0F, 0.05F, 0.03F, -0.02F, 0.6F, 0, 0, 0, 0, 0, 0};
        r->wave = calm_sea.wave();
        r->s.iwave = iwave;
        r->s.time = 2.5F;
        r->call();
        return r;
    };
    const auto calm = run(2), placed = run(7), axes = run(0);
    ASSERT_EQ(calm->ierr, 0);
    ASSERT_EQ(placed->ierr, 0);
    ASSERT_EQ(calm->n.nbp, placed->n.nbp);
    ASSERT_GT(calm->n.nbp, 0);
    for (int k = 0; k < 12 * calm->n.nbp; ++k) {
        ASSERT_EQ(calm->pa.rcrnl[static_cast<std::size_t>(k)], placed->pa.rcrnl[static_cast<std::size_t>(k)]) << k;
        ASSERT_EQ(calm->pa2.rcrnl[static_cast<std::size_t>(k)], calm->pa.rcrnl[static_cast<std::size_t>(k)]) << k;
    }
    // Placing turns the hull by roll and pitch: its panels differ from the input axes'.
    EXPECT_NE(axes->n.nbp == placed->n.nbp &&
                  std::equal(axes->pa.rcrnl.begin(), axes->pa.rcrnl.begin() + 12 * axes->n.nbp, placed->pa.rcrnl.begin()),
              true);
    // A real wave moves the cut.
    const hullgen::RegularWave sea(0.05F, 1.0F, 1.0F, 0.3F);
    StepCall wavy;
    hullgen::add_box(*wavy.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
    wavy.bpos = placed->bpos;
    wavy.rref = placed->rref;
    wavy.wave = sea.wave();
    wavy.s.iwave = 2;
    wavy.s.time = 2.5F;
    wavy.call();
    ASSERT_EQ(wavy.ierr, 0);
    EXPECT_LE(hullgen::body_sums(wavy.pa, wavy.n.nbp).zmax, 1e-5);
    EXPECT_GT(std::abs(hullgen::body_sums(wavy.pa, wavy.n.nbp).volume - hullgen::body_sums(placed->pa, placed->n.nbp).volume), 1e-3);
    EXPECT_FLOAT_EQ(placed->rref1[2], 0.05F);
    EXPECT_FLOAT_EQ(axes->rref1[2], -0.1F);
}

// Edge tables: built or cleared on a first step, kept by the caller after it.
TEST(Mkpanl, EdgeTablesAreMadeOnAFirstStepOnly) {
    struct Case {
        int istep;
        bool lfirst, surfaces, kept;
    };
    for (const Case c : {Case{1, false, false, false}, Case{2, false, false, true}, Case{2, true, false, false},
                         Case{1, false, true, false}, Case{2, false, true, true}, Case{5, true, true, false}}) {
        SCOPED_TRACE("istep " + std::to_string(c.istep) + (c.lfirst ? " lfirst" : "") + (c.surfaces ? " S" : ""));
        StepCall r;
        hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
        if (c.surfaces) {
            // A given free surface keeps the generators out of the step.
            add_plate(*r.in, 3, -3.0F, 3.0F, 0.5F, 3.0F, 0.0F, 6, 3);
            r.s.iform = -1;
            modules::options_data().IDWL = 1;
        }
        std::fill(r.IEDGSD.begin(), r.IEDGSD.end(), 7);
        std::fill(r.IEDGEL.begin(), r.IEDGEL.end(), 7);
        r.s.istep = c.istep;
        r.s.lfirst = c.lfirst;
        core::UnitCapture console;
        r.call();
        ASSERT_EQ(r.ierr, 0) << console.text();
        // The words of the input components: the mark stays, or none of it is left.
        const int ncmp0 = r.in->ncmp;
        const auto marks = [](const std::vector<int>& t, std::size_t words) {
            return std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(words), 7);
        };
        EXPECT_EQ(marks(r.IEDGSD, 4 * ncmp0), c.kept ? 4 * ncmp0 : 0);
        EXPECT_EQ(marks(r.IEDGEL, 4 * MAXPT * ncmp0), c.kept ? 4 * MAXPT * ncmp0 : 0);
        // Made by the edge table routine, the box's top edges are free.
        if (c.surfaces && !c.kept) {
            EXPECT_GT(std::count(r.IEDGSD.begin(), r.IEDGSD.begin() + 4 * ncmp0, 1), 0);
        }
    }
}

TEST(Mkpanl, CutWaterline3ResplinesBeforeTheComponentCut) {
    StepCall r;
    hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
    std::fill(r.in->NEWWL.begin(), r.in->NEWWL.end(), 0);
    r.in->NEWST[0] = 11;
    r.in->KSPST[0] = 1;
    modules::options_data().ICUTWL = 3;
    core::UnitCapture console;
    r.call();
    ASSERT_EQ(r.ierr, 0) << console.text();
    for (int c = 0; c < r.w->ncmp; ++c) EXPECT_EQ(r.w->NEWST[static_cast<std::size_t>(c)], 0);
    // The long side in 10 panels along x, at 0.2 apart.
    int stations = 0;
    for (int p = 1; p <= r.n.nbp; ++p) {
        if (r.pa.record(p)[0] == 1) stations = std::max(stations, r.pa.record(p)[3]);
    }
    EXPECT_EQ(stations, 10);
    EXPECT_LE(hullgen::body_sums(r.pa, r.n.nbp).zmax, 1e-5);
}

TEST(Mkpanl, BodyCountsPastTheirLimitsAreReported) {
    StepCall r;
    hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
    r.s.lim.MAXBP = 10;
    r.s.lim.MAXTP = 12;
    modules::options_data().ICUTWL = 0;   // sides 20 x 18, ends 10 x 4 panels
    core::UnitCapture console;
    r.call();
    EXPECT_EQ(r.ierr, 1);
    EXPECT_EQ(r.n.nbp, 440);
    EXPECT_EQ(r.n.ntp, 440);
    EXPECT_EQ(console.text(),
              " ERR308 - More panels than space allocated:\n"
              "   Body panelization for hydrodynamics requires   440 panels\n"
              "    but is limited to    10 by the dimensioning parameter MAXBP\n"
              "   Body panelization for hydrodynamics requires   440 panels\n"
              "    but is limited to    12 by the dimensioning parameter MAXTP\n");
    // Nothing stored past the limit: the slots after it keep what they held.
    EXPECT_EQ(r.pa.area[12], 0.0F);
    // Quiet below isolve 0, and the call still fails.
    StepCall q;
    hullgen::add_box(*q.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
    q.s.lim.MAXBP = 10;
    q.s.isolve = -1;
    core::UnitCapture quiet;
    q.call();
    EXPECT_EQ(q.ierr, 1);
    EXPECT_EQ(quiet.text(), "");
}

// After a failed body count the surfaces are only estimated from the grid counts.
TEST(Mkpanl, SurfaceCountsAreEstimatedAfterABodyFailure) {
    struct Case {
        int iform, isym, nfp, nmp;
    };
    for (const Case c : {Case{-1, 0, 400, 0}, Case{1, 0, 400, 2 * 20 * 2}, Case{1, 1, 200, 20 * 2}}) {
        SCOPED_TRACE("iform " + std::to_string(c.iform) + " isym " + std::to_string(c.isym));
        StepCall r;
        hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
        r.s.iform = c.iform;
        r.s.isym = c.isym;
        r.s.lim.MAXBP = 10;
        r.g.NXFS = 0, r.g.NXMS = 21, r.g.NYFS = 11, r.g.NZMS = 3;
        core::UnitCapture console;
        r.call();
        EXPECT_EQ(r.ierr, 1);
        EXPECT_EQ(r.n.nfp, c.nfp);
        EXPECT_EQ(r.n.nmp, c.nmp);
        EXPECT_EQ(r.n.ntp, r.n.nbp + c.nfp + c.nmp);
        EXPECT_EQ(r.w->ncmp, 3);   // nothing generated
        // Only the body lines: the total check keeps quiet after a failure.
        EXPECT_EQ(console.text().find("Body, free"), std::string::npos);
    }
}

// Given free, channel and matching components: panelled after the body in that order.
TEST(Mkpanl, GivenSurfacesFollowTheBodyInTheirOrder) {
    struct Case {
        int iform;
        bool matching;
    };
    for (const Case c : {Case{1, true}, Case{-1, false}, Case{4, true}, Case{2, false}}) {
        SCOPED_TRACE("iform " + std::to_string(c.iform));
        StepCall r;
        // The wall's code carries a second body in its hundreds: its kind is still 4.
        given_surfaces(r, 104, true, true);
        r.s.iform = c.iform;
        r.imshape = 2;
        modules::options_data().BDVRTOPT = 1;   // coincident vertices combined
        core::UnitCapture console;
        r.call();
        if (c.iform == 2) {   // no surfaces without the sub-option or lfsurf
            EXPECT_EQ(r.n.ntp, r.n.nbp);
            continue;
        }
        ASSERT_EQ(r.ierr, 0) << console.text();
        EXPECT_EQ(r.imshape, -1);
        EXPECT_EQ(r.n.nfp, 16);
        EXPECT_EQ(r.n.ncp, 16);
        EXPECT_EQ(r.n.nmp, c.matching ? 16 : 0);
        EXPECT_EQ(r.n.ntp, r.n.nbp + 32 + r.n.nmp);
        auto kind = [&](int p) { return r.w->KCTYPE[static_cast<std::size_t>(r.pa.record(p)[2] - 1)]; };
        for (int p = 1; p <= r.n.ntp; ++p) {
            const int want = p <= r.n.nbp ? 0 : p <= r.n.nbp + 16 ? 3 : p <= r.n.nbp + 32 ? 5 : 4;
            ASSERT_EQ(kind(p), want) << p;
        }
        if (std::abs(c.iform) == 4) {
            EXPECT_EQ(r.vm.nqt, r.vm.nqb + r.vm.nqf + r.vm.nqc + r.vm.nqm);
            EXPECT_GT(r.vm.nqf, 0);
        } else {
            // The free surface's neighbours inside its own set.
            EXPECT_GT(r.pa.sides(r.n.nbp + 6)[0], 0);
        }
    }
}

TEST(Mkpanl, MovingMatchingSurfaceFollowsTheAdvancingFrame) {
    StepCall r;
    given_surfaces(r, 4, true, false);
    r.s.iform = 1;
    r.s.istep = 3;
    r.s.DTH = 0.5F;
    r.uadv = 2.0F;
    r.xadv0 = {1.0F, 0.25F};
    r.g.imsmove = 1;
    core::UnitCapture console;
    r.call();
    ASSERT_EQ(r.ierr, 0) << console.text();
    // Shifted by (2 x 0.5 x 2 + 1, 0.25) = (3, 0.25); the free surface stays.
    const int first = r.n.nbp + r.n.nfp + r.n.ncp + 1;
    EXPECT_FLOAT_EQ(r.pa.corners(first)[0], -1.0F);
    EXPECT_FLOAT_EQ(r.pa.corners(first)[1], 4.25F);
    EXPECT_FLOAT_EQ(r.pa.corners(r.n.nbp + 1)[0], -4.0F);
}

TEST(Mkpanl, WaterlineElementsOfTheMatchingSurface) {
    StepCall r;
    given_surfaces(r, 4, true, false);
    r.s.iform = 1;
    r.s.isolve = 1;
    core::UnitCapture console;
    r.call();
    ASSERT_EQ(r.ierr, 0) << console.text();
    // The wall's top edge: 8 elements of length 1 along y = 4.
    EXPECT_EQ(r.wl.nwp, 8);
    double length = 0.0;
    for (int k = 0; k < r.wl.nwp; ++k) length += r.len[static_cast<std::size_t>(k)];
    EXPECT_NEAR(length, 8.0, 1e-5);
    // Too few rooms for them: ERR167 ends the call before the second copy.
    StepCall t;
    given_surfaces(t, 4, true, false);
    t.s.iform = 1;
    t.s.isolve = 1;
    t.s.lim.MAXWP = 5;
    core::UnitCapture err;
    t.call();
    EXPECT_EQ(t.ierr, 1);
    EXPECT_NE(err.text().find("ERR167 - Too many waterline elements:"), std::string::npos);
    EXPECT_EQ(t.pa2.area[0], 0.0F);
}

TEST(Mkpanl, TotalCountsPastTheirLimitsAreReported) {
    auto setup = [](StepCall& r) {
        given_surfaces(r, 0, true, false);
        r.s.iform = -1;
    };
    StepCall whole;
    setup(whole);
    core::UnitCapture quiet;
    whole.call();
    ASSERT_EQ(whole.ierr, 0);
    ASSERT_EQ(whole.n.nfp, 16);
    const int nbp = whole.n.nbp;
    StepCall r;
    setup(r);
    r.s.lim.MAXTP = nbp + 10;
    r.s.lim.MAXFP = 12;
    core::UnitCapture console;
    r.call();
    EXPECT_EQ(r.ierr, 1);
    EXPECT_EQ(r.n.ntp, nbp + 16);
    auto i6 = [](int v) {
        std::string t = std::to_string(v);
        return std::string(6 - t.size(), ' ') + t;
    };
    EXPECT_EQ(console.text(), " ERR308 - More panels than space allocated:\n"
                              "   Body, free and matching surfaces requires" + i6(nbp + 16) + " panels\n"
                              "    but is limited to" + i6(nbp + 10) + " by the dimensioning parameter MAXTP\n"
                              "   Free surface panelization requires    16 panels\n"
                              "    but is limited to    12 by the dimensioning parameter MAXFP\n");
    // The panels within the limit are stored, those past it are not.
    EXPECT_GT(r.pa.area[static_cast<std::size_t>(nbp + 9)], 0.0F);
    EXPECT_EQ(r.pa.area[static_cast<std::size_t>(nbp + 10)], 0.0F);
}

// Generated matching surfaces around the centre IFSCNTOPT picks.
TEST(Mkpanl, GeneratedMatchingSurfaceIsCentredByTheOption) {
    struct Case {
        int option, nbody, isym;
        float xc, yc;
    };
    for (const Case c : {Case{1, 1, 0, 1.0F, 3.0F}, Case{0, 1, 0, 1.0F, 3.0F}, Case{0, 2, 0, 0.0F, 0.0F},
                         Case{2, 1, 0, 0.0F, 0.0F}, Case{1, 2, 0, 1.0F, 4.0F}, Case{1, 1, 1, 1.0F, 0.0F}}) {
        SCOPED_TRACE("IFSCNTOPT " + std::to_string(c.option) + " nbody " + std::to_string(c.nbody) + " isym " +
                     std::to_string(c.isym));
        StepCall r;
        hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 3.0F, 1);
        if (c.nbody == 2) {
            const int first = r.in->ncmp + 1;
            hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 5.0F, 1);
            for (int k = first; k <= r.in->ncmp; ++k) r.in->KCTYPE[static_cast<std::size_t>(k - 1)] = 100;
        }
        // The hulls from x = 0 to 2.
        for (int k = 1; k <= r.in->ncmp; ++k) {
            for (int i = 1; i <= r.in->KWL[static_cast<std::size_t>(k - 1)]; ++i) {
                for (int j = 1; j <= r.in->KSTA[static_cast<std::size_t>(k - 1)]; ++j) r.in->point(j, i, k)[0] += 1.0F;
            }
        }
        add_plate(*r.in, 3, -4.0F, 4.0F, 0.5F, 4.0F, 0.0F, 8, 2);
        add_plate(*r.in, 5, -4.0F, 4.0F, -4.0F, 4.0F, -2.0F, 4, 4);
        r.nbody = c.nbody;
        r.s.iform = 1;
        r.s.isym = c.isym;
        r.imshape = 0;
        r.g.NXMS = 21, r.g.NZMS = 5;
        r.g.msdim = {10.0F, 4.0F, 3.0F};
        modules::options_data().IFSCNTOPT = c.option;
        core::UnitCapture console;
        r.call();
        ASSERT_EQ(r.ierr, 0) << console.text();
        ASSERT_GT(r.n.nmp, 0);
        EXPECT_EQ(r.n.nmp, 20 * 4 * (c.isym == 1 ? 1 : 2));
        // Free surface, channel, then the matching panels.
        EXPECT_EQ(r.n.nfp, 16);
        EXPECT_EQ(r.n.ncp, 16);
        for (int p = r.n.nbp + 1; p <= r.n.nbp + 32; ++p) {
            ASSERT_EQ(r.w->KCTYPE[static_cast<std::size_t>(r.pa.record(p)[2] - 1)], p <= r.n.nbp + 16 ? 3 : 5);
        }
        double x = 0.0, y = 0.0, ymin = 1e30;
        for (int p = r.n.nbp + r.n.nfp + r.n.ncp + 1; p <= r.n.ntp; ++p) {
            ASSERT_EQ(r.w->KCTYPE[static_cast<std::size_t>(r.pa.record(p)[2] - 1)], 4);
            for (int k = 0; k < 4; ++k) {
                x += r.pa.corners(p)[3 * k];
                y += r.pa.corners(p)[3 * k + 1];
                ymin = std::min(ymin, static_cast<double>(r.pa.corners(p)[3 * k + 1]));
            }
        }
        x /= 4.0 * r.n.nmp;
        y /= 4.0 * r.n.nmp;
        EXPECT_NEAR(x, c.xc, 1e-4);
        if (c.isym == 1) {
            EXPECT_NEAR(ymin, 0.0, 1e-5);   // the half on y >= 0 of a surface about y = 0
        } else {
            EXPECT_NEAR(y, c.yc, 1e-4);
        }
    }
}

// Matching and free surfaces both generated round the box (elliptic matching surface of
// length 10 and half-width 3).
void generated_surfaces(StepCall& r, int iform, int isym) {
    hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
    r.s.iform = iform;
    r.s.isym = isym;
    r.s.ifsopt = 0;
    r.imshape = 0;
    r.g.NXFS = 0, r.g.NYFS = 5, r.g.NXMS = 41, r.g.NZMS = 5;
    r.g.msdim = {10.0F, 3.0F, 2.0F};
}

TEST(Mkpanl, GeneratedSurfacesWithoutMatchingPanels) {
    // The body waterline from the open sides of the body panels (IDWL 0) or from the body
    // components' edges and cells (IDWL 1): the same free surface.
    for (const int idwl : {0, 1}) {
        SCOPED_TRACE("IDWL " + std::to_string(idwl));
        StepCall r;
        generated_surfaces(r, -1, 0);
        modules::options_data().IDWL = idwl;
        core::UnitCapture console;
        r.call();
        ASSERT_EQ(r.ierr, 0) << console.text();
        int kinds[6] = {};
        for (int c = 0; c < r.w->ncmp; ++c) ++kinds[r.w->KCTYPE[static_cast<std::size_t>(c)]];
        EXPECT_EQ(kinds[4], 2);   // the matching surface was made, both sides
        EXPECT_GT(kinds[3], 0);
        EXPECT_EQ(matching_edge_count(), 80);   // its waterline went to the free surface
        EXPECT_EQ(r.n.nmp, 0);
        EXPECT_GT(r.n.nfp, 0);
        EXPECT_EQ(r.n.ntp, r.n.nbp + r.n.nfp);
        EXPECT_EQ(r.wl.nwp, 0);
        // The free surface fills the ellipse round the box's waterplane.
        double area = 0.0, zmax = 0.0;
        for (int p = r.n.nbp + 1; p <= r.n.ntp; ++p) {
            area += r.pa.area[static_cast<std::size_t>(p - 1)];
            for (int k = 0; k < 4; ++k) zmax = std::max(zmax, static_cast<double>(std::abs(r.pa.corners(p)[3 * k + 2])));
        }
        EXPECT_NEAR(area, std::numbers::pi * 5.0 * 3.0 - 2.0, 0.01 * area);
        EXPECT_LT(zmax, 1e-5);
        if (idwl == 1) { EXPECT_GT(body_waterline_count(), 0); }
    }
}

// zema_state.out comes with a generated free surface when the eighth debug switch is set
// (the generators' own debug files with it), never with a given one.
TEST(Mkpanl, StateFileComesWithAGeneratedFreeSurface) {
    const zeview::testing::InTempDir dir;
    for (const bool given : {true, false}) {
        StepCall r;
        generated_surfaces(r, 1, 0);
        if (given) add_plate(*r.in, 3, -4.0F, 4.0F, 0.5F, 4.0F, 0.0F, 8, 2);
        r.s.idebug[7] = 1;
        r.s.istep = 4;
        r.s.time = 2.0F;
        r.bpos = {1, 2, 3, 0.1F, 0.2F, 0.3F, 0, 0, 0, 0, 0, 0};
        core::UnitCapture console;
        r.call();
        EXPECT_EQ(r.ierr, 0) << console.text();
        EXPECT_EQ(std::filesystem::exists("zema_state.out"), !given);
    }
    std::ifstream in("zema_state.out");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), " Step=    4 Time=  0.200000D+01\n"
                          "  0.100000D+01  0.200000D+01  0.300000D+01  0.100000D+00  0.200000D+00  0.300000D+00\n");
}

// The matching surface's waterline as handed to the free surface: a closed loop with
// every end joined to one other edge, or with ISYM 1 a half whose two ends on y = 0 are
// marked -1.
TEST(Mkpanl, MatchingWaterlineLinks) {
    for (const int isym : {0, 1}) {
        SCOPED_TRACE("isym " + std::to_string(isym));
        StepCall r;
        generated_surfaces(r, 1, isym);
        core::UnitCapture console;
        r.call();
        ASSERT_EQ(r.ierr, 0) << console.text();
        const int m = matching_edge_count();
        ASSERT_EQ(m, isym == 1 ? 40 : 80);
        const auto k = matching_edge_links();
        int marked = 0;
        for (int e = 1; e <= m; ++e) {
            for (int end = 1; end <= 2; ++end) {
                const int f = k[static_cast<std::size_t>(3 * (e - 1) + end)];
                if (f == -1) {
                    ++marked;
                    continue;
                }
                ASSERT_GT(f, 0) << e;
                const int back = static_cast<int>((k[static_cast<std::size_t>(3 * (f - 1) + 1)] == e) +
                                                  (k[static_cast<std::size_t>(3 * (f - 1) + 2)] == e));
                EXPECT_EQ(back, 1) << e << " -> " << f;
            }
        }
        EXPECT_EQ(marked, isym == 1 ? 2 : 0);
        // Matching panels after the (generated) free surface, their waterline elements.
        EXPECT_EQ(r.n.nmp, isym == 1 ? 160 : 320);
    }
}

// Given matching components whose two sides meet 1e-5 apart are joined there; 1e-3
// apart they are not.
TEST(Mkpanl, MatchingEdgesJoinWithinTheirTolerance) {
    for (const float gap : {1e-5F, 1e-3F}) {
        SCOPED_TRACE("gap " + std::to_string(gap));
        StepCall r;
        generated_surfaces(r, 1, 0);
        ComponentWorkSet m(4);
        MKMSRF(6, m, 0, 0, 41, 5, 0.0F, 0.0F, 10.0F, 3.0F, 2.0F, std::vector<int>(8, 0), 1.0F);
        ASSERT_EQ(m.ncmp, 2);
        for (int c = 1; c <= 2; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            hullgen::add_component(*r.in, m.KSTA[k], m.KWL[k], 4, [&](int j, int i) {
                const float* p = m.point(j, i, c);
                return std::array<float, 3>{p[0] + (c == 2 ? gap : 0.0F), p[1], p[2]};
            });
        }
        core::UnitCapture console;
        try {
            r.call();
        } catch (const core::RunStop&) {
            // A waterline left open may stop the free surface; the links were made before.
        }
        ASSERT_EQ(matching_edge_count(), 80);
        const auto k = matching_edge_links();
        int open = 0;
        for (int e = 0; e < 80; ++e) open += (k[static_cast<std::size_t>(3 * e + 1)] == 0) + (k[static_cast<std::size_t>(3 * e + 2)] == 0);
        EXPECT_EQ(open, gap < 1e-4F ? 0 : 4);
        if (gap < 1e-4F) { EXPECT_EQ(r.ierr, 0) << console.text(); }
    }
}

// More matching-surface waterline edges than the 500 stored: counted in full, and the
// free-surface generator refuses them.
TEST(Mkpanl, MoreMatchingEdgesThanStoredAreRefused) {
    StepCall r;
    generated_surfaces(r, 1, 0);
    for (int wall = 0; wall < 5; ++wall) {
        hullgen::add_component(*r.in, 121, 2, 4, [=](int j, int i) {
            return std::array<float, 3>{-6.0F + 0.1F * static_cast<float>(j - 1), 4.0F + static_cast<float>(wall),
                                        -static_cast<float>(i - 1)};
        });
    }
    core::UnitCapture console;
    EXPECT_THROW(r.call(), core::RunStop);
    EXPECT_EQ(matching_edge_count(), 600);
    EXPECT_EQ(matching_edge_links().size(), 3U * 500U);
    EXPECT_NE(console.text().find("ERR167"), std::string::npos) << console.text();
}

// Per-panel arrays smaller than MAXTP bound what is stored; the message names their size.
TEST(Mkpanl, PanelTablesSmallerThanTheLimitBoundIt) {
    StepCall r;
    hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
    modules::options_data().ICUTWL = 0;
    r.pa = PanelArrays(100);
    core::UnitCapture console;
    r.call();
    EXPECT_EQ(r.ierr, 1);
    EXPECT_EQ(r.n.nbp, 440);
    EXPECT_EQ(console.text(),
              " ERR308 - More panels than space allocated:\n"
              "   Body panelization for hydrodynamics requires   440 panels\n"
              "    but is limited to   100 by the dimensioning parameter MAXTP\n");
}

// Formulation 5 ends with the fast method's grid round all the panels.
TEST(Mkpanl, Formulation5SetsUpTheFastMethodGrid) {
    StepCall r;
    given_surfaces(r, 0, true, false);
    r.s.iform = 5;
    auto& o = modules::options_data();
    const PfftOptions not_given;
    o.NNL = not_given.NNL, o.NNW = not_given.NNW, o.NND = not_given.NND, o.DEBUG_PFFT = not_given.DEBUG_PFFT;
    o.XBGRID = not_given.XBGRID, o.YBGRID = not_given.YBGRID, o.ZBGRID = not_given.ZBGRID;
    o.XBGRIDC = not_given.XBGRIDC, o.YBGRIDC = not_given.YBGRIDC, o.ZBGRIDC = not_given.ZBGRIDC;
    o.DNEAR = not_given.DNEAR;
    core::UnitCapture console;
    r.call();
    ASSERT_EQ(r.ierr, 0) << console.text();
    EXPECT_EQ(r.n.nmp, 0);
    EXPECT_EQ(r.n.ntp, r.n.nbp + 16);
    const pFFTGridData& g = pfft_grid();
    EXPECT_GT(g.nbgrid, 0);
    // The grid spans every panel: the free surface's far corner (4, 4) included.
    EXPECT_NEAR(g.xbgrido + static_cast<float>(g.nnl - 1) * g.dxbgrid, 4.0F, 1e-4F);
    for (int p = 0; p < r.n.ntp; ++p) EXPECT_GT(g.pcell[static_cast<std::size_t>(p)], 0) << p;
}

// Counts that pass their tables end the run with a message; nothing is read past them
// on the way (the cut geometry and the rotations come before the gathering refuses).
TEST(Mkpanl, CountsPastTheirTablesAreRefused) {
    struct Case {
        std::string what;
        int nv, ne, nbody;
    };
    for (const Case& c : {Case{"vertices", 1000, 0, 1}, Case{"elements", 4, 1000, 1}, Case{"bodies", 0, 0, 1000000000}}) {
        SCOPED_TRACE(c.what);
        StepCall r;
        hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
        r.mesh.nv = c.nv;
        r.mesh.ne = c.ne;
        r.nbody = c.nbody;
        r.s.iform = c.nbody == 1 ? 0 : 7;   // with the cut geometry for the mesh
        r.s.isecsw = c.nbody == 1 ? 0 : 1;
        core::UnitCapture console;
        EXPECT_THROW(r.call(), core::RunStop);
        EXPECT_NE(console.text().find("ERR"), std::string::npos) << console.text();
    }
}

TEST(Mkpanl, MoreComponentsThanTheWorkSetHoldsEndTheRun) {
    StepCall r;
    r.w = std::make_unique<ComponentWorkSet>(2);
    hullgen::add_box(*r.in, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, 1);
    core::UnitCapture console;
    EXPECT_THROW(r.call(), core::RunStop);
    EXPECT_NE(console.text().find("ERR"), std::string::npos);
}

}  // namespace
}  // namespace zeview::panelgen
