// free_surface_test.cpp: mkfsrf between an elliptic or box matching waterline (MKMSRF and
// MKWLSEG) and box body waterlines written as segments: the layouts' components and their
// order, the edges each layout builds, the checks and messages that end the run, the
// matching counts of FSMTCH and WLPUT, the smoothing switch and the debug files.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "config/geometry.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/options.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

using P3 = std::array<float, 3>;

// Waterline edge segments as mkfsrf takes them.
struct Segments {
    int n = 0;
    std::vector<int> k = std::vector<int>(3 * MAXWP0 + 30, 0);
    std::vector<float> x = std::vector<float>(6 * MAXWP0 + 60, 0.0F);
    void add(const P3& a, const P3& b) {
        const auto s = static_cast<std::size_t>(n++);
        k[3 * s] = n;
        for (std::size_t q = 0; q < 3; ++q) x[6 * s + q] = a[q], x[6 * s + 3 + q] = b[q];
    }
    // The segments FROM..TO linked end to end as one chain, closed into a ring when RING;
    // an open end on y = 0 marked as lying on the symmetry plane.
    void link(int from, int to, bool ring) {
        for (int s = from; s <= to; ++s) {
            const auto u = static_cast<std::size_t>(s - 1);
            k[3 * u + 1] = s > from ? s - 1 : ring ? to : (std::fabs(x[6 * u + 1]) < 1e-6F ? -1 : 0);
            k[3 * u + 2] = s < to ? s + 1 : ring ? from : (std::fabs(x[6 * u + 4]) < 1e-6F ? -1 : 0);
        }
    }
};

// The polyline through the corners, each side cut into PER segments.
void polyline(Segments& s, const std::vector<P3>& corners, int per) {
    for (std::size_t c = 0; c + 1 < corners.size(); ++c)
        for (int k = 0; k < per; ++k) {
            const float t0 = static_cast<float>(k) / per, t1 = static_cast<float>(k + 1) / per;
            const P3& a = corners[c];
            const P3& b = corners[c + 1];
            s.add({a[0] + t0 * (b[0] - a[0]), a[1] + t0 * (b[1] - a[1]), 0.0F},
                  {a[0] + t1 * (b[0] - a[0]), a[1] + t1 * (b[1] - a[1]), 0.0F});
        }
}

// A box hull's waterline of half-length HL from YLO to YHI, run anticlockwise; the half on
// y >= 0 only, from the stern on the centre line to the bow, when HALF.
void box_body(Segments& s, float HL, float ylo, float yhi, bool half, int per = 4) {
    const int from = s.n + 1;
    if (half) {
        polyline(s, {{-HL, 0, 0}, {-HL, yhi, 0}, {HL, yhi, 0}, {HL, 0, 0}}, per);
    } else {
        polyline(s, {{-HL, ylo, 0}, {HL, ylo, 0}, {HL, yhi, 0}, {-HL, yhi, 0}, {-HL, ylo, 0}}, per);
    }
    s.link(from, s.n, !half);
}

constexpr float L = 100.0F, B = 20.0F;

// The matching surface's waterline: an ellipse (IMSMIX 0) or a box (1) of length L and
// half-width B about the origin, NXMS stations round it.
Segments matching_waterline(int IMSMIX, int isym, int NXMS = 41) {
    ComponentWorkSet w(4);
    MKMSRF(6, w, isym, IMSMIX, NXMS, 5, 0.0F, 0.0F, L, B, 10.0F, std::vector<int>(8, 0), 1.0F);
    Segments s;
    std::vector<float> m(2 * MAXWP0 + 20), nrm(2 * MAXWP0 + 20), len(MAXWP0 + 10);
    MKWLSEG(w, isym, MAXWP0, s.n, s.k, s.x, m, nrm, len, 0);
    return s;
}

// The body of each layout: one box (IFSMIX 0-5), two side hulls (6, 7) or three (8).
Segments body_waterline(int IFSMIX, int isym) {
    Segments s;
    const bool half = isym == 1;
    if (IFSMIX == 6 || IFSMIX == 7 || IFSMIX == 8) {
        if (IFSMIX == 8) box_body(s, 25.0F, -2.0F, 2.0F, half);
        box_body(s, 20.0F, 6.0F, 10.0F, false);
        if (!half) box_body(s, 20.0F, -10.0F, -6.0F, false);
    } else {
        box_body(s, 25.0F, -4.0F, 4.0F, half);
    }
    return s;
}

struct FreeRun {
    ComponentWorkSet w{12};
    int first = 0;
    std::string out;
};

void set_options(int IGMMATCH, int IFSELLOPT) {
    modules::options_data().IGMMATCH = IGMMATCH;
    modules::options_data().IFSELLOPT = IFSELLOPT;
}

// mkfsrf on the segments, the console text kept.
void generate(FreeRun& r, int isym, int IFSMIX, int NXFS, int NYFS, Segments m, Segments b,
              std::vector<int> iopt = std::vector<int>(8, 0)) {
    r.first = r.w.ncmp + 1;
    core::UnitCapture out;
    mkfsrf(6, r.w, isym, IFSMIX, NXFS, NYFS, m.n, m.k, m.x, b.n, b.k, b.x, 0.0F, 0.0F, 1.0F, 0.0F, iopt, 1.0F);
    r.out = out.text();
}

// Twice the signed area of cell (i, j) in the plane.
float cell_area(const ComponentWorkSet& w, int c, int i, int j) {
    const std::array<const float*, 4> q{w.point(i, j, c), w.point(i + 1, j, c), w.point(i + 1, j + 1, c),
                                        w.point(i, j + 1, c)};
    float a = 0.0F;
    for (std::size_t r = 0; r < 4; ++r) a += q[r][0] * q[(r + 1) % 4][1] - q[(r + 1) % 4][0] * q[r][1];
    return a;
}

TEST(Mkfsrf, EveryLayoutGivesUnfoldedComponentsInThePlane) {
    for (const int isym : {1, 0})
        for (const int IFSMIX : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
            set_options(0, 3);
            FreeRun r;
            generate(r, isym, IFSMIX, 31, 11, matching_waterline(1, isym), body_waterline(IFSMIX, isym));
            SCOPED_TRACE(::testing::Message() << "isym " << isym << " IFSMIX " << IFSMIX << "\n" << r.out);
            int positive = 0, negative = 0;
            for (int c = r.first; c <= r.w.ncmp; ++c) {
                const auto k = static_cast<std::size_t>(c - 1);
                for (int i = 1; i <= r.w.KSTA[k]; ++i)
                    for (int j = 1; j <= r.w.KWL[k]; ++j) EXPECT_EQ(r.w.point(i, j, c)[2], 0.0F);
                for (int i = 1; i < r.w.KSTA[k]; ++i)
                    for (int j = 1; j < r.w.KWL[k]; ++j) (cell_area(r.w, c, i, j) > 0.0F ? positive : negative) += 1;
            }
            EXPECT_EQ(r.out, "");
            EXPECT_TRUE(positive == 0 || negative == 0) << positive << " / " << negative;
        }
}

}  // namespace
}  // namespace zeview::panelgen
