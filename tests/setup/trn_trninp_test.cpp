// TRNINP: points and directions of every kind moved to ship axes, checked against scipy's
// Rotation (tests/data/config/trninp_refs.txt, made by tools/gen_trninp_refs.py: for a
// shift p, origin o and angles a, x' = o + R (x - o + p) and d' = R d with
// R = Rotation.from_euler('xyz', a / unit)). Absolute tolerance 1e-5 on values below 4.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "setup/validate.hpp"
#include "config/module_spy.hpp"

using namespace zeview;
using namespace zeview::config;

namespace {

// One reference frame: shift p, origin o, angles a and angle unit, with the (input, expected)
// pairs for points and for directions that the reference file lists under it.
struct RefFrame {
    Point3 p{}, o{}, a{};
    float unit = 1.0f;
    std::vector<std::pair<Point3, Point3>> points, dirs;
};

// A missing or unreadable file yields no frames, which the size assertions in the tests below
// catch. Blank lines and lines starting with '#' are skipped. An "F" line opens a new frame. Every
// later line is one input/expected pair for the last frame opened: tag "P" puts it in points, any
// other tag puts it in dirs.
std::vector<RefFrame> load_trninp_refs() {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/config/trninp_refs.txt");
    std::vector<RefFrame> frames;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        std::string tag, arrow;
        s >> tag;
        if (tag == "F") {
            RefFrame f;
            // Nine numbers in the order p, o, a, each read as x, y, z, then the unit.
            for (Point3* v : {&f.p, &f.o, &f.a})
                for (float& x : *v) s >> x;
            s >> f.unit;
            frames.push_back(f);
            continue;
        }
        Point3 x{}, y{};
        // The token between the two triples only separates input from expected and is discarded.
        s >> x[0] >> x[1] >> x[2] >> arrow >> y[0] >> y[1] >> y[2];
        (tag == "P" ? frames.back().points : frames.back().dirs).push_back({x, y});
    }
    return frames;
}

// Each component is checked on its own so that a failure names which one, counted from 1.
void expect_near(const Point3& got, const Point3& want, const char* what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1.0e-5) << what << " component " << k + 1;
}

// Everything TRNINP moves, for up to three ships and two geometry files.
struct Input {
    // The ship tables hold three entries, but run passes only the first nship of them to TRNINP.
    int nship = 1;
    std::vector<Point3> gshift = std::vector<Point3>(3), gorig = std::vector<Point3>(3),
                        grot = std::vector<Point3>(3);
    float unit = 1.0f;
    int nfgeom = 1;
    std::vector<Point3> gshiftf = std::vector<Point3>(2), gorigf = std::vector<Point3>(2),
                        grotf = std::vector<Point3>(2);
    // Each component is assigned to geometry file 1 unless a test changes it. The last test shows
    // that 0 leaves a component as it was read.
    std::vector<int> igfcmp = std::vector<int>(MAXCMP + 20, 1);
    int ncomp0 = 0;
    std::vector<int> ksta = std::vector<int>(MAXCMP + 20, 2), kwl = std::vector<int>(MAXCMP + 20, 2);
    std::vector<ComponentPoints> xyz = std::vector<ComponentPoints>(MAXCMP + 20);
    CONTROL_DATA c;
    int nfenode = 0;
    std::vector<Point3> xyzfe = std::vector<Point3>(4);
    int nbcy = 0;
    std::vector<Point3> xmcy = std::vector<Point3>(4);
    int nbmxy = 0;
    std::vector<Point3> xmsy = std::vector<Point3>(4);

    // aplt_data() is global state shared by all tests. Resetting it here gives each Input default
    // autopilot data, and anything a test sets there must come after the Input is built.
    Input() { aplt_data() = APLT_DATA{}; }
    // The unit is a single value for all ships, so the last call sets the unit for every ship.
    void ship(int s, const RefFrame& f) {
        gshift[s] = f.p;
        gorig[s] = f.o;
        grot[s] = f.a;
        unit = f.unit;
    }
    void file(int i, const RefFrame& f) {
        gshiftf[i] = f.p;
        gorigf[i] = f.o;
        grotf[i] = f.a;
    }
    // iaplt is the autopilot flag. With 0, the last test shows that XPOUT, the transom, the
    // propellers and the input modules are left alone.
    void run(int iaplt) {
        TRNINP(nship, std::span(gshift).first(nship), std::span(gorig).first(nship), std::span(grot).first(nship),
               unit, nfgeom, gshiftf, gorigf, grotf, igfcmp, ncomp0, ksta, kwl, xyz, c, nfenode, xyzfe, nbcy,
               xmcy, nbmxy, xmsy, iaplt);
    }
};

// ComponentPoints is indexed from 1, with the coordinate first and the point's (j, k) position
// after it.
Point3 xyz_point(const ComponentPoints& c, int j, int k) { return {c(1, j, k), c(2, j, k), c(3, j, k)}; }
void set_xyz_point(ComponentPoints& c, int j, int k, const Point3& p) {
    for (int i = 1; i <= 3; ++i) c(i, j, k) = p[i - 1];
}

TEST(TRNINP, EveryPointAndDirectionOfOneShipMatchesScipy) {
    const std::vector<RefFrame> frames = load_trninp_refs();
    // The reference file must hold exactly twelve frames. The other tests index frames up to 9.
    ASSERT_EQ(frames.size(), 12u);
    for (std::size_t n = 0; n < frames.size(); ++n) {
        SCOPED_TRACE(n);
        const RefFrame& f = frames[n];
        const auto& P = f.points;
        const auto& D = f.dirs;
        Input in;
        in.ship(0, f);
        in.file(0, f);
        in.ncomp0 = 1;
        // k % 2 and k / 2 spread the four points over a 2 by 2 grid. For example, k = 3 lands at j
        // = 2, k = 2.
        for (int k = 0; k < 4; ++k) set_xyz_point(in.xyz[0], 1 + k % 2, 1 + k / 2, P[k].first);
        in.nfenode = 4;
        in.nbcy = in.nbmxy = 4;
        in.c.NBCA = in.c.NBMX = 4;
        for (int k = 0; k < 4; ++k) {
            // The same four points go into every point table, so each table must come out equal to
            // the reference.
            in.xyzfe[k] = in.xmcy[k] = in.xmsy[k] = in.c.XMC[k] = in.c.XMS[k] = P[k].first;
        }
        ShipControl& sh = in.c.ship[0];
        sh.RGRAV = P[0].first;
        sh.NFIN = 1;
        sh.FINCTR[0] = P[1].first;
        // The fin and the bilge keel take the two directions in opposite roles. A span or chord
        // field that is treated as a point, or left out, therefore fails against at least one
        // reference.
        sh.FINSPV[0] = D[0].first;
        sh.FINCHV[0] = D[1].first;
        sh.NBK = 1;
        sh.BKCTR[0] = P[2].first;
        sh.BKSPV[0] = D[1].first;
        sh.BKCHV[0] = D[0].first;
        sh.cent_hlift[0] = P[3].first;
        sh.cent_hlift[1] = P[2].first;
        sh.ptransom = P[1].first;
        in.c.XPOUT = P[0].first;
        APLT_DATA& a = aplt_data();
        a.n_prop[0] = 1;
        a.cent_prop[0][0] = P[3].first;
        a.drct_prop[0][0] = D[0].first;
        a.n_wjet = 1;
        a.cent_wjet[0] = P[2].first;
        a.drct_wjet[0] = D[1].first;
        a.intk_wjet[0] = P[1].first;
        // With this thrust option the mooring point is expected to move. Under option 3 in the
        // next test it stays put.
        a.ITHRUST[0] = -4;
        a.NMOOR = 1;
        a.RMOOR0[0][0] = P[3].first;
        in.run(1);

        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            expect_near(xyz_point(in.xyz[0], 1 + k % 2, 1 + k / 2), P[k].second, "XYZ");
            expect_near(in.xyzfe[k], P[k].second, "XYZFE");
            expect_near(in.c.XMC[k], P[k].second, "XMC");
            expect_near(in.c.XMS[k], P[k].second, "XMS");
            expect_near(in.xmcy[k], P[k].second, "XMCY");
            expect_near(in.xmsy[k], P[k].second, "XMSY");
        }
        expect_near(sh.RGRAV, P[0].second, "RGRAV");
        expect_near(sh.FINCTR[0], P[1].second, "FINCTR");
        expect_near(sh.FINSPV[0], D[0].second, "FINSPV");
        expect_near(sh.FINCHV[0], D[1].second, "FINCHV");
        expect_near(sh.BKCTR[0], P[2].second, "BKCTR");
        expect_near(sh.BKSPV[0], D[1].second, "BKSPV");
        expect_near(sh.BKCHV[0], D[0].second, "BKCHV");
        expect_near(sh.cent_hlift[0], P[3].second, "cent_hlift 1");
        expect_near(sh.cent_hlift[1], P[2].second, "cent_hlift 2");
        expect_near(sh.ptransom, P[1].second, "ptransom");
        expect_near(in.c.XPOUT, P[0].second, "XPOUT");
        expect_near(a.cent_prop[0][0], P[3].second, "cent_prop");
        expect_near(a.drct_prop[0][0], D[0].second, "drct_prop");
        expect_near(a.cent_wjet[0], P[2].second, "cent_wjet");
        expect_near(a.drct_wjet[0], D[1].second, "drct_wjet");
        // the intake relative to the moved centre of gravity
        const Point3 intake{P[1].second[0] - P[0].second[0], P[1].second[1] - P[0].second[1],
                            P[1].second[2] - P[0].second[2]};
        expect_near(a.intk_wjet[0], intake, "intk_wjet");
        expect_near(a.RMOOR0[0][0], P[3].second, "RMOOR0");
    }
}

// The two ships and the two geometry files each get a different reference frame. This way, a point
// moved by the wrong frame misses its expected value.
TEST(TRNINP, ShipsAndGeometryFilesHaveTheirOwnFrames) {
    const std::vector<RefFrame> f = load_trninp_refs();
    Input in;
    in.nship = 2;
    in.ship(0, f[4]);
    in.ship(1, f[7]);
    in.nfgeom = 2;
    in.file(0, f[8]);
    in.file(1, f[9]);
    in.ncomp0 = 2;
    // Component 1 belongs to file 2 and so follows frame 9. Component 2 belongs to file 1 and
    // follows frame 8.
    in.igfcmp[0] = 2;
    in.igfcmp[1] = 1;
    set_xyz_point(in.xyz[0], 1, 1, f[9].points[0].first);
    set_xyz_point(in.xyz[1], 2, 2, f[8].points[1].first);
    in.c.NBCA = 1;
    in.c.XMC[0] = f[4].points[2].first;
    in.c.ship[0].RGRAV = f[4].points[0].first;
    in.c.ship[1].RGRAV = f[7].points[0].first;
    in.c.ship[1].NFIN = 1;
    in.c.ship[1].FINCTR[0] = f[7].points[1].first;
    in.c.ship[1].FINSPV[0] = f[7].dirs[0].first;
    in.c.ship[1].ptransom = f[7].points[3].first;
    aplt_data().n_prop[1] = 1;
    aplt_data().cent_prop[1][0] = f[7].points[2].first;
    aplt_data().ITHRUST[1] = 3;  // no moorings for this thrust option
    aplt_data().NMOOR = 1;
    // This value must come through bit for bit, so it is checked with EXPECT_EQ rather than a
    // tolerance.
    aplt_data().RMOOR0[1][0] = {9.0f, 9.0f, 9.0f};
    in.run(1);
    expect_near(xyz_point(in.xyz[0], 1, 1), f[9].points[0].second, "component of file 2");
    expect_near(xyz_point(in.xyz[1], 2, 2), f[8].points[1].second, "component of file 1");
    expect_near(in.c.XMC[0], f[4].points[2].second, "cut of ship 1");
    expect_near(in.c.ship[0].RGRAV, f[4].points[0].second, "RGRAV of ship 1");
    expect_near(in.c.ship[1].RGRAV, f[7].points[0].second, "RGRAV of ship 2");
    expect_near(in.c.ship[1].FINCTR[0], f[7].points[1].second, "fin of ship 2");
    expect_near(in.c.ship[1].FINSPV[0], f[7].dirs[0].second, "fin span of ship 2");
    expect_near(in.c.ship[1].ptransom, f[7].points[3].second, "transom of ship 2");
    expect_near(aplt_data().cent_prop[1][0], f[7].points[2].second, "propeller of ship 2");
    EXPECT_EQ(aplt_data().RMOOR0[1][0], (Point3{9.0f, 9.0f, 9.0f}));
}

TEST(TRNINP, HandWorkedFrames) {
    Input in;
    // This is a quarter turn about z around origin (0.5, 0, 0). The point (1, 0, 0) gives x - o =
    // (0.5, 0, 0), which rotates to (0, 0.5, 0), and adding o back gives (0.5, 0.5, 0). The
    // direction (1, 0, 0) only rotates, giving (0, 1, 0).
    in.ship(0, {{0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.5707964f}, 1.0f, {}, {}});
    in.c.NBCA = 1;
    in.c.XMC[0] = {1.0f, 0.0f, 0.0f};
    in.c.ship[0].NFIN = 1;
    in.c.ship[0].FINSPV[0] = {1.0f, 0.0f, 0.0f};
    in.run(0);
    expect_near(in.c.XMC[0], {0.5f, 0.5f, 0.0f}, "point");
    expect_near(in.c.ship[0].FINSPV[0], {0.0f, 1.0f, 0.0f}, "direction");

    Input sh;
    // A pure shift of 0.1 in x moves the point (2, 3, 4) to (2.1, 3, 4). The direction must come
    // back exactly as given, because a shift does not apply to directions.
    sh.ship(0, {{0.1f, 0.0f, 0.0f}, {}, {}, 1.0f, {}, {}});
    sh.c.NBMX = 1;
    sh.c.XMS[0] = {2.0f, 3.0f, 4.0f};
    sh.c.ship[0].NBK = 1;
    sh.c.ship[0].BKCHV[0] = {0.0f, 0.6f, 0.8f};
    sh.run(0);
    expect_near(sh.c.XMS[0], {2.1f, 3.0f, 4.0f}, "shifted point");
    EXPECT_EQ(sh.c.ship[0].BKCHV[0], (Point3{0.0f, 0.6f, 0.8f}));

    // Motions, inertias and the mooring directions are not moved.
    Input still;
    // A frame that is not the identity makes sure the fields expected unchanged really are
    // skipped, and do not merely pass through an identity transform.
    still.ship(0, {{0.1f, 0.2f, 0.3f}, {0.5f, 0.0f, 0.0f}, {0.1f, 0.2f, 0.3f}, 1.0f, {}, {}});
    still.c.PMGIN = {1, 2, 3, 4, 5, 6};
    still.c.VMGSHP = {1, 2, 3, 4, 5, 6};
    still.c.NBMX = 1;
    still.c.AIS[0] = {1, 2, 3};
    still.c.ship[0].SMI[0] = {1, 2, 3};
    aplt_data().NMOOR = 1;
    aplt_data().MVMOOR[0] = {1, 2, 3};
    still.run(1);
    EXPECT_EQ(still.c.PMGIN, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(still.c.VMGSHP, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(still.c.AIS[0], (Point3{1, 2, 3}));
    EXPECT_EQ(still.c.ship[0].SMI[0], (Point3{1, 2, 3}));
    EXPECT_EQ(aplt_data().MVMOOR[0], (Point3{1, 2, 3}));
}

// These hold the arguments of the last module_trn call. module_calls counts how many calls were
// made.
modules::ShipVectors got_t1, got_t2;
modules::ShipRotations got_r;
int module_calls = 0;
void module_trn(const modules::ShipVectors& t1, const modules::ShipRotations& r,
                const modules::ShipVectors& t2) {
    got_t1 = t1;
    got_r = r;
    got_t2 = t2;
    ++module_calls;
}

TEST(TRNINP, InputModulesGetEveryShipsFrame) {
    const std::vector<RefFrame> f = load_trninp_refs();
    modules::ModuleOps ops;
    ops.trn = module_trn;
    // The spy receives ops whose trn hook is module_trn, so TRNINP's call to the input modules is
    // recorded here.
    test::ModuleSpy spy(ops);
    module_calls = 0;
    Input in;
    in.ship(0, f[4]);
    in.run(1);
    EXPECT_EQ(module_calls, 1);
    // Ship 1: a point through R (x + T1) + T2, a direction through R.
    const auto apply = [](int s, const Point3& x, bool point) {
        Point3 y{};
        for (int i = 0; i < 3; ++i) {
            // The rotation is read as got_r[s][j][i]. Output component i sums column i of the
            // stored matrix times x + T1. T1 and T2 apply only to points.
            for (int j = 0; j < 3; ++j) y[i] += got_r[s][j][i] * (x[j] + (point ? got_t1[s][j] : 0.0f));
            if (point) y[i] += got_t2[s][i];
        }
        return y;
    };
    expect_near(apply(0, f[4].points[0].first, true), f[4].points[0].second, "point of ship 1");
    expect_near(apply(0, f[4].dirs[1].first, false), f[4].dirs[1].second, "direction of ship 1");
    // Ships 2 and 3 beyond NSHIP: the identity.
    for (int s = 1; s < 3; ++s) {
        // Ship slots past nship must receive zero shifts and the identity rotation.
        EXPECT_EQ(got_t1[s], (Point3{0, 0, 0}));
        EXPECT_EQ(got_t2[s], (Point3{0, 0, 0}));
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) EXPECT_EQ(got_r[s][j][i], i == j ? 1.0f : 0.0f);
    }

    // Without the autopilot flag neither XPOUT nor the modules move.
    module_calls = 0;
    // This run repeats the setup with the autopilot flag off (run(0)). XPOUT, the transom and the
    // propeller must stay as set, and no module call may be made.
    Input off;
    off.ship(0, f[4]);
    off.c.XPOUT = {1.0f, 2.0f, 3.0f};
    off.c.ship[0].ptransom = {1.0f, 2.0f, 3.0f};
    aplt_data().n_prop[0] = 1;
    aplt_data().cent_prop[0][0] = {1.0f, 2.0f, 3.0f};
    off.run(0);
    EXPECT_EQ(module_calls, 0);
    EXPECT_EQ(off.c.XPOUT, (Point3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(off.c.ship[0].ptransom, (Point3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(aplt_data().cent_prop[0][0], (Point3{1.0f, 2.0f, 3.0f}));
}

TEST(TRNINP, CountsAreLimitedToTheTables) {
    Input in;
    in.ship(0, {{0.5f, 0.0f, 0.0f}, {}, {}, 1.0f, {}, {}});
    in.file(0, {{0.5f, 0.0f, 0.0f}, {}, {}, 1.0f, {}, {}});
    // 120 components are given, but the later checks show only the first 100 are moved. Those go
    // from x = 1 to 1.5, and components 100 to 119 keep 1.
    in.ncomp0 = 120;
    for (int c = 0; c < 120; ++c) set_xyz_point(in.xyz[c], 1, 1, {1.0f, 0.0f, 0.0f});
    in.igfcmp[5] = 0;  // no geometry file known: left as read
    // The cut count asks for 40. XMC entries start at zero, so a cut that was processed reads 0 +
    // 0.5 = 0.5 in x.
    in.c.NBCA = 40;
    in.run(0);
    // 1.0 + 0.5 is exact in float, so exact equality is used here.
    EXPECT_EQ(xyz_point(in.xyz[0], 1, 1)[0], 1.5f);
    EXPECT_EQ(xyz_point(in.xyz[99], 1, 1)[0], 1.5f);
    EXPECT_EQ(xyz_point(in.xyz[100], 1, 1)[0], 1.0f);
    EXPECT_EQ(xyz_point(in.xyz[119], 1, 1)[0], 1.0f);
    EXPECT_EQ(xyz_point(in.xyz[5], 1, 1)[0], 1.0f);
    EXPECT_EQ(in.c.XMC[24][0], 0.5f);  // all 25 cuts held, nothing beyond
}

}  // namespace
