// Clean-up and orientation on generated surfaces: a closed box of quadrilaterals, a
// triangulated sphere (tools/gen_sphere_mesh.py) and a half hull (tools/gen_half_hull_mesh.py),
// spoiled with flipped, duplicated and degenerate elements and coincident nodes. After
// FECULL and FENORM every normal points inward and the divergence-theorem volume is the
// polyhedron's; the half hull completed by CHKCMP holds twice its volume. The fast
// searches are also checked against the plain pairwise ones on the same surfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "config/geom_helpers.hpp"
#include "config/geom_mesh_builder.hpp"
#include "config/geometry.hpp"
#include "core/fio.hpp"

namespace zeview::config {
namespace {

using geomtest::Mesh;
using geomtest::Vec;

double reference_volume(const std::string& name) {
    std::ifstream f(geomtest::data_path(name));
    double v = 0.0;
    f >> v;
    return v;
}

Mesh load_sphere() {
    UnstructuredGeometry g;
    std::vector<std::string> titles(2);
    int ncmt = 0, status = -9;
    geomtest::open_fixture(geomtest::IN, "geom_sphere.cas");
    RDCAS(geomtest::IN, 6, ncmt, titles, g.NFENODE, g.NFEELEM, g.IFEELEM, g.IDFEELEM, g.XYZFE, status);
    core::close(geomtest::IN);
    EXPECT_EQ(status, 0);
    return Mesh{{g.XYZFE.begin(), g.XYZFE.begin() + g.NFENODE}, {g.IFEELEM.begin(), g.IFEELEM.begin() + g.NFEELEM}};
}

Mesh load_half_hull() {
    UnstructuredGeometry g;
    int status = -9;
    geomtest::open_fixture(geomtest::IN, "geom_half_hull.bdf");
    RDNASTRAN(geomtest::IN, 6, g.NFENODE, g.NFEELEM, g.IFEELEM, g.IDFENODE, g.IDFEELEM, g.XYZFE, 0, status);
    core::close(geomtest::IN);
    EXPECT_EQ(status, 0);
    return Mesh{{g.XYZFE.begin(), g.XYZFE.begin() + g.NFENODE}, {g.IFEELEM.begin(), g.IFEELEM.begin() + g.NFEELEM}};
}

// Spoils a clean surface: every third element reversed, a corner of every fifth moved to
// a new node within 4e-7 of its own, a copy (reversed or rotated) after every eleventh,
// and degenerate elements in between: a corner pair, and three corners whose diagonals
// (P3 - P1, P4 - P2 with P4 = P2) give no area.
Mesh spoil(const Mesh& clean) {
    Mesh m{clean.xyz, {}};
    for (int k = 0; k < clean.nelem(); ++k) {
        Corners e = clean.elems[static_cast<std::size_t>(k)];
        if (k % 5 == 1) {
            const Point3 p = m.xyz[static_cast<std::size_t>(e[1] - 1)];
            e[1] = m.node(p[0] + 3.0e-7f, p[1] - 2.0e-7f, p[2] + 1.0e-7f);
        }
        if (k % 3 == 0) e = {e[0], e[3], e[2], e[1]};
        m.elems.push_back(e);
        if (k % 11 == 4) m.elems.push_back(k % 2 ? Corners{e[0], e[3], e[2], e[1]} : Corners{e[1], e[2], e[3], e[0]});
        if (k % 13 == 6) m.elems.push_back({e[0], e[0], e[2], e[2]});
        if (k % 17 == 8) {
            const int far = 1 + (e[0] - 1 + clean.nnode() / 2) % clean.nnode();
            if (far != e[0] && far != e[2]) m.elems.push_back({e[0], e[2], far, e[2]});
        }
    }
    return m;
}

std::multiset<std::set<int>> corner_sets(const std::vector<Corners>& elems) {
    std::multiset<std::set<int>> s;
    for (const Corners& e : elems) s.insert(std::set<int>(e.begin(), e.end()));
    return s;
}

void clean_and_orient(Mesh& m) {
    int n = m.nelem();
    FECULL(0, m.nnode(), n, m.elems, m.xyz, 1.0f);
    m.elems.resize(static_cast<std::size_t>(n));
    FENORM(0, n, m.elems, m.xyz, 1);
}

// Each element's normal against the direction into the body at its centroid.
template <class Inward>
int count_outward(const Mesh& m, Inward inward) {
    int bad = 0;
    for (const Corners& e : m.elems) {
        Vec a, c;
        geomtest::area_and_centroid(m, e, a, c);
        if (geomtest::dot(geomtest::diagonal_normal(m, e), inward(c)) <= 0) ++bad;
    }
    return bad;
}

TEST(GeneratedMesh, ClosedBoxOfQuadrilaterals) {
    Mesh clean;
    geomtest::add_box(clean, 0.0f, 2.0f, 1.0f, 4.0f, -1.0f, 3.0f, 4);  // faces meet at coincident nodes
    ASSERT_EQ(clean.nelem(), 96);
    Mesh m = spoil(clean);
    clean_and_orient(m);
    ASSERT_EQ(m.nelem(), 96);
    const Vec centre{1.0, 2.5, 1.0};
    EXPECT_EQ(count_outward(m, [&](const Vec& c) { return geomtest::sub(centre, c); }), 0);
    EXPECT_NEAR(geomtest::volume_closed(m, m.nelem()), 2.0 * 3.0 * 4.0, 1e-9);  // exact for flat faces
}

TEST(GeneratedMesh, TriangulatedSphere) {
    const Mesh clean = load_sphere();
    ASSERT_EQ(clean.nelem(), 1280);
    Mesh m = spoil(clean);
    ASSERT_GT(m.nelem(), 1280 + 200);
    clean_and_orient(m);
    ASSERT_EQ(m.nelem(), 1280);
    EXPECT_EQ(corner_sets(m.elems), corner_sets(clean.elems));
    const Vec centre{1.0, 0.5, -0.5};
    EXPECT_EQ(count_outward(m, [&](const Vec& c) { return geomtest::sub(centre, c); }), 0);
    const double v = reference_volume("geom_sphere_volume.txt");
    EXPECT_NEAR(geomtest::volume_closed(m, m.nelem()), v, 1e-5 * v);
}

TEST(GeneratedMesh, HalfHullAndItsMirrorImage) {
    const Mesh clean = load_half_hull();
    ASSERT_EQ(clean.nnode(), 225);
    ASSERT_EQ(clean.nelem(), 384);
    Mesh m = spoil(clean);
    clean_and_orient(m);
    ASSERT_EQ(m.nelem(), 384);
    EXPECT_EQ(corner_sets(m.elems), corner_sets(clean.elems));
    // The hull side lies at y >= 0; into the hull is towards the centreplane.
    EXPECT_EQ(count_outward(m, [](const Vec&) { return Vec{0, -1, 0}; }), 0);
    const double v = reference_volume("geom_half_hull_volume.txt");
    EXPECT_NEAR(geomtest::volume_y(m, m.nelem()), v, 1e-5 * v);

    // Mirror image: nodes on the centreplane are shared, the port side faces inward too.
    UnstructuredGeometry g;
    std::copy(m.xyz.begin(), m.xyz.end(), g.XYZFE.begin());
    std::copy(m.elems.begin(), m.elems.end(), g.IFEELEM.begin());
    g.NFENODE = m.nnode();
    g.NFEELEM = m.nelem();
    int ncomp = 0, status = -9;
    std::vector<int> none(MAXCMP), syminpf{1};
    std::vector<float> rnone(MAXCMP);
    StructuredGeometry sg;
    CHKCMP(6, 1, ncomp, sg.KWL, sg.KSTA, sg.XYZ, sg.CMPNAME, g.NFENODE, g.NFEELEM, g.IFEELEM, g.XYZFE, none, none,
           none, rnone, none, none, rnone, none, syminpf, none, status);
    ASSERT_EQ(status, 0);
    int on_centreplane = 0;
    for (const Point3& p : m.xyz) on_centreplane += std::fabs(p[1]) < 1.0e-6f;
    EXPECT_GE(on_centreplane, 9 + 9 + 25 - 2);  // bow, stern and keel
    EXPECT_EQ(g.NFENODE, 2 * m.nnode() - on_centreplane);
    ASSERT_EQ(g.NFEELEM, 2 * 384);
    Mesh full{{g.XYZFE.begin(), g.XYZFE.begin() + g.NFENODE}, {g.IFEELEM.begin(), g.IFEELEM.begin() + g.NFEELEM}};
    EXPECT_EQ(count_outward(full, [](const Vec& c) { return Vec{0, c[1] > 0 ? -1.0 : 1.0, 0}; }), 0);
    EXPECT_NEAR(geomtest::volume_y(full, full.nelem()), 2 * v, 2e-5 * v);
    // The whole hull is one surface now: orienting it again changes nothing.
    const std::vector<Corners> before = full.elems;
    FENORM(0, full.nelem(), full.elems, full.xyz, 1);
    EXPECT_EQ(full.elems, before);
}

// ---------------------------------------------------------------------------------------
// The plain pairwise searches, step by step as the clean-up and the orientation are
// described, as oracles for the fast ones.

void plain_fecull(Mesh& m) {
    const int nn = m.nnode();
    std::vector<Corners>& el = m.elems;
    std::vector<char> used(static_cast<std::size_t>(nn) + 1, 0);
    for (const Corners& e : el)
        for (int c : e)
            if (c >= 1 && c <= nn) used[static_cast<std::size_t>(c)] = 1;
    const float tol = 1.0e-6f, tol2 = tol * tol;
    for (int i = 1; i < nn; ++i) {
        if (!used[static_cast<std::size_t>(i)]) continue;
        for (int j = i + 1; j <= nn; ++j) {
            if (!used[static_cast<std::size_t>(j)]) continue;
            const Point3 &a = m.xyz[static_cast<std::size_t>(i - 1)], &b = m.xyz[static_cast<std::size_t>(j - 1)];
            const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
            if (dx * dx + dy * dy + dz * dz <= tol2) {
                for (Corners& e : el)
                    for (int& c : e)
                        if (c == j) c = i;
                used[static_cast<std::size_t>(j)] = 0;
            }
        }
    }
    auto pack = [&] { std::erase_if(el, [](const Corners& e) { return e[0] <= 0; }); };
    for (Corners& e : el) {
        int d = 1;
        if (e[1] > 0 && e[1] != e[0]) ++d;
        if (e[2] > 0 && e[2] != e[0] && e[2] != e[1]) ++d;
        if (e[3] > 0 && e[3] != e[0] && e[3] != e[1] && e[3] != e[2]) ++d;
        if (d < 3) e[0] = 0;
    }
    pack();
    for (std::size_t i = 0; i + 1 < el.size(); ++i) {
        if (el[i][0] <= 0) continue;
        for (std::size_t j = i + 1; j < el.size(); ++j) {
            if (el[j][0] <= 0) continue;
            bool all = true;
            for (int c : el[i]) all = all && std::find(el[j].begin(), el[j].end(), c) != el[j].end();
            if (all) el[j][0] = 0;
        }
    }
    pack();
    for (Corners& e : el) {  // in single precision, as the test is defined
        auto p = [&](int c) { return m.xyz[static_cast<std::size_t>(e[static_cast<std::size_t>(c)] - 1)]; };
        const float ax = p(2)[0] - p(0)[0], ay = p(2)[1] - p(0)[1], az = p(2)[2] - p(0)[2];
        const float bx = p(3)[0] - p(1)[0], by = p(3)[1] - p(1)[1], bz = p(3)[2] - p(1)[2];
        const float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        if (std::sqrt(nx * nx + ny * ny + nz * nz) < 1.0e-16f) e[0] = 0;
    }
    pack();
}

void plain_fenorm_connectivity(Mesh& m) {
    const int ne = m.nelem();
    std::vector<std::array<int, 4>> nb(static_cast<std::size_t>(ne), {0, 0, 0, 0});
    auto edge = [&](int e, int k) {
        const Corners& c = m.elems[static_cast<std::size_t>(e)];
        return std::pair{c[static_cast<std::size_t>(k)], c[static_cast<std::size_t>((k + 1) % 4)]};
    };
    for (int i = 0; i + 1 < ne; ++i)
        for (int k = 0; k < 4; ++k) {
            const auto [a, b] = edge(i, k);
            if (a == b || nb[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] != 0) continue;
            for (int j = i + 1; j < ne; ++j)
                for (int l = 0; l < 4; ++l) {
                    const auto [c, d] = edge(j, l);
                    if (c == d || nb[static_cast<std::size_t>(j)][static_cast<std::size_t>(l)] != 0) continue;
                    const int s = (c == b && d == a) ? 1 : (c == a && d == b) ? -1 : 0;
                    if (s == 0) continue;
                    nb[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = s * (j + 1);
                    nb[static_cast<std::size_t>(j)][static_cast<std::size_t>(l)] = s * (i + 1);
                }
        }
    std::vector<float> w(static_cast<std::size_t>(ne));
    for (int e = 0; e < ne; ++e) {
        const Corners& c = m.elems[static_cast<std::size_t>(e)];
        float cy = 0;
        for (int k : c) cy += m.xyz[static_cast<std::size_t>(k - 1)][1];
        w[static_cast<std::size_t>(e)] = static_cast<float>(-(cy / 4) * geomtest::diagonal_normal(m, c)[1] / 2);
    }
    std::vector<int> flag(static_cast<std::size_t>(ne), 0);
    for (int seed = 0; seed < ne; ++seed) {
        if (flag[static_cast<std::size_t>(seed)] != 0) continue;
        flag[static_cast<std::size_t>(seed)] = 1;
        bool conflict = false, reached = true;
        while (reached) {
            reached = false;
            for (int e = 0; e < ne; ++e) {
                const int fe = flag[static_cast<std::size_t>(e)];
                if (fe != 1 && fe != -1) continue;
                for (int link : nb[static_cast<std::size_t>(e)]) {
                    if (link == 0) continue;
                    int& fm = flag[static_cast<std::size_t>(std::abs(link) - 1)];
                    const int want = link > 0 ? fe : -fe;
                    if (fm == 0) {
                        fm = want;
                        reached = true;
                    } else if (fm != want) {
                        conflict = true;
                    }
                }
            }
        }
        double s = 0;
        for (int e = 0; e < ne; ++e) {
            const int f = flag[static_cast<std::size_t>(e)];
            if (f == 1 || f == -1) s += f * static_cast<double>(w[static_cast<std::size_t>(e)]);
        }
        for (int e = 0; e < ne; ++e) {
            int& f = flag[static_cast<std::size_t>(e)];
            if (f != 1 && f != -1) continue;
            if (conflict) f = w[static_cast<std::size_t>(e)] >= 0 ? 1 : -1;
            else if (s < 0) f = -f;
            if (f == -1) {
                Corners& c = m.elems[static_cast<std::size_t>(e)];
                std::swap(c[1], c[3]);
            }
            f *= 2;
        }
    }
}

TEST(GeneratedMesh, FastSearchesAgreeWithThePairwiseOnes) {
    std::vector<Mesh> surfaces;
    surfaces.push_back(spoil(load_sphere()));
    surfaces.push_back(spoil(load_half_hull()));
    Mesh box;
    geomtest::add_box(box, -1.0f, 1.0f, 0.5f, 1.5f, 0.0f, 1.0f, 5);
    surfaces.push_back(spoil(box));
    // A cloud of nodes on a coarse lattice, each repeated up to four times within the
    // tolerance and at distances around it, joined by random quadrilaterals and triangles.
    std::mt19937 rng(12345);
    Mesh cloud;
    std::uniform_int_distribution<int> cell(0, 5);
    std::uniform_real_distribution<float> jitter(-8.0e-7f, 8.0e-7f);
    for (int i = 0; i < 400; ++i) {
        const float x = 0.01f * cell(rng), y = 0.5f + 0.01f * cell(rng), z = 0.01f * cell(rng);
        cloud.node(x + jitter(rng), y + jitter(rng), z + jitter(rng));
    }
    std::uniform_int_distribution<int> pick(1, cloud.nnode());
    for (int k = 0; k < 900; ++k) {
        const int a = pick(rng), b = pick(rng), c = pick(rng), d = k % 3 ? pick(rng) : a;
        cloud.quad(a, b, c, d);
    }
    surfaces.push_back(cloud);

    for (std::size_t s = 0; s < surfaces.size(); ++s) {
        SCOPED_TRACE(s);
        Mesh fast = surfaces[s];
        Mesh plain = surfaces[s];
        int n = fast.nelem();
        FECULL(0, fast.nnode(), n, fast.elems, fast.xyz, 1.0f);
        fast.elems.resize(static_cast<std::size_t>(n));
        plain_fecull(plain);
        ASSERT_EQ(fast.elems, plain.elems);
        if (s + 1 == surfaces.size()) continue;  // the cloud is no surface to orient
        FENORM(0, n, fast.elems, fast.xyz, 1);
        plain_fenorm_connectivity(plain);
        EXPECT_EQ(fast.elems, plain.elems);
    }
}

// A torus exported as a soup: every position's nodes merge into the first node there, the
// copies and the elements of two corners go, and what is left is the torus's grid in the
// soup's order. Expected from the parametrisation alone: the first node of each position
// by its exact coordinates, the grid's corner sets, and the volume of the tube.
TEST(GeneratedMesh, TorusSoupCleansToItsGrid) {
    const int nu = 48, nv = 30;
    const geomtest::TorusSoup soup = geomtest::torus_soup(nu, nv);
    Mesh m = soup.mesh;
    std::map<Point3, int> first;
    for (int i = 1; i <= m.nnode(); ++i) first.emplace(m.xyz[static_cast<std::size_t>(i - 1)], i);
    ASSERT_EQ(first.size(), static_cast<std::size_t>(nu * nv));
    std::multiset<std::set<int>> grid;
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j)
            grid.insert({first.at(soup.at(i, j)), first.at(soup.at(i + 1, j)), first.at(soup.at(i + 1, j + 1)),
                         first.at(soup.at(i, j + 1))});

    core::UnitCapture out(6);
    int n = m.nelem();
    ASSERT_EQ(n, nu * nv + (nu * nv + 12) / 20 + (nu * nv + 38) / 50);  // the copies and the pairs
    FECULL(6, m.nnode(), n, m.elems, m.xyz, 1.0f);
    ASSERT_EQ(n, nu * nv);
    m.elems.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(corner_sets(m.elems), grid);
    const std::string text = out.text();
    EXPECT_NE(text.find(" WRN376    4320 node point(s)"), std::string::npos);  // three nodes in four

    FENORM(6, n, m.elems, m.xyz, 1);
    EXPECT_EQ(out.text().find("WRN379"), std::string::npos);  // one patch
    const double pi = std::acos(-1.0);
    EXPECT_EQ(count_outward(m, [](const Vec& c) {
                  const double u = std::atan2(c[1], c[0]);
                  return geomtest::sub(Vec{10.0 * std::cos(u), 10.0 * std::sin(u), 0.0}, c);
              }),
              0);
    // The faceted tube holds a little less than 2 pi^2 R r^2.
    const double v = geomtest::volume_closed(m, n);
    EXPECT_LT(v, 2.0 * pi * pi * 10.0 * 9.0);
    EXPECT_GT(v, 0.98 * 2.0 * pi * pi * 10.0 * 9.0);
}

// Nodes spread far wider than cells of the tolerance's size can be numbered: the search
// then takes wider cells, and finds what the pairwise search finds. Copies that round
// onto their node, nodes just apart, and a cluster near the origin spaced about the
// tolerance, so that some merge and some do not.
TEST(GeneratedMesh, WidelySpreadNodesMergeAsThePairwiseSearch) {
    Mesh m;
    std::mt19937 rng(4711);
    std::uniform_real_distribution<float> place(-4.0e6f, 4.0e6f);
    std::uniform_real_distribution<float> near(-0.6e-6f, 0.6e-6f);
    std::vector<int> ids;
    for (int k = 0; k < 300; ++k) {
        const float x = place(rng), y = place(rng), z = k % 7 == 0 ? 0.0f : place(rng);
        ids.push_back(m.node(x, y, z));
        ids.push_back(m.node(x + near(rng), y, z));  // rounds onto x at this size
        ids.push_back(m.node(x, y + 8.0e-6f, z));    // apart where y is small
    }
    for (int k = 0; k < 40; ++k) {  // close to one another near the origin
        const float x = 1.0e-6f * static_cast<float>(k % 5), y = 0.9e-6f * static_cast<float>(k / 5);
        ids.push_back(m.node(x, y, 0.0f));
    }
    for (std::size_t k = 0; k + 3 < ids.size(); k += 2) m.quad(ids[k], ids[k + 1], ids[k + 2], ids[k + 3]);
    Mesh fast = m, plain = m;
    int n = fast.nelem();
    FECULL(0, fast.nnode(), n, fast.elems, fast.xyz, 1.0f);
    fast.elems.resize(static_cast<std::size_t>(n));
    plain_fecull(plain);
    EXPECT_EQ(fast.elems, plain.elems);
    EXPECT_LT(n, m.nelem());
}

// Node numbers spread far wider than the elements' sides are matched by sorting them
// rather than by counting them: the orientation is the same.
TEST(GeneratedMesh, SparseNodeNumbersOrientAsThePairwiseMatch) {
    Mesh box;
    geomtest::add_box(box, -1.0f, 1.0f, 0.5f, 1.5f, 0.0f, 1.0f, 3);
    Mesh spoilt = spoil(box);
    clean_and_orient(spoilt);  // a clean box to start from
    // Reversed here and there, and renumbered: node i becomes 997 i.
    Mesh sparse;
    sparse.xyz.assign(static_cast<std::size_t>(997 * spoilt.nnode()), Point3{0.0f, 0.0f, 0.0f});
    for (int i = 1; i <= spoilt.nnode(); ++i)
        sparse.xyz[static_cast<std::size_t>(997 * i - 1)] = spoilt.xyz[static_cast<std::size_t>(i - 1)];
    for (std::size_t k = 0; k < spoilt.elems.size(); ++k) {
        Corners e = spoilt.elems[k];
        for (int& c : e) c *= 997;
        if (k % 4 == 1) std::swap(e[1], e[3]);
        sparse.elems.push_back(e);
    }
    Mesh plain = sparse;
    FENORM(0, sparse.nelem(), sparse.elems, sparse.xyz, 1);
    plain_fenorm_connectivity(plain);
    EXPECT_EQ(sparse.elems, plain.elems);
    EXPECT_EQ(sparse.elems, [&] {
        std::vector<Corners> v = spoilt.elems;
        for (Corners& e : v)
            for (int& c : e) c *= 997;
        return v;
    }());
}

}  // namespace
}  // namespace zeview::config
