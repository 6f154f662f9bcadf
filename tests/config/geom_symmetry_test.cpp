// Symmetry completion of half-hull geometry (CHKCMP) and the check that flagged geometry
// stays on one side of the centreplane (CHKSYMINP).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/geometry.hpp"
#include "core/fio.hpp"

namespace zeview::config {
namespace {

// Bundles CHKCMP's arguments. The per-component tables are MAXCMP long. IGFCMP marks every
// component as coming from file 1, and SYMINPF{1} flags that file as a half geometry.
struct Sym {
    StructuredGeometry g;
    UnstructuredGeometry u;
    std::vector<int> KCTYPE0 = std::vector<int>(MAXCMP), NEWWL0 = std::vector<int>(MAXCMP),
                     KSPWL0 = std::vector<int>(MAXCMP), NEWST0 = std::vector<int>(MAXCMP),
                     KSPST0 = std::vector<int>(MAXCMP), IGFCMP = std::vector<int>(MAXCMP, 1),
                     ICMPORG = std::vector<int>(MAXCMP);
    std::vector<float> SPWL0 = std::vector<float>(MAXCMP), SPST0 = std::vector<float>(MAXCMP);
    std::vector<int> SYMINPF{1};
    int status = -9;
    std::string out;

    // Component c (0-based) of ksta x kwl points: x = station, y = 1 + waterline / 10 + c,
    // z = -waterline.
    void component(int c, int ksta, int kwl, const std::string& name) {
        g.KSTA[c] = ksta;
        g.KWL[c] = kwl;
        g.CMPNAME[c] = name;
        for (int j = 1; j <= ksta; ++j)
            for (int k = 1; k <= kwl; ++k) {
                g.XYZ[c](1, j, k) = static_cast<float>(j);
                // y is at least 1.1 for every point, so each component lies wholly on one side of
                // y = 0.
                g.XYZ[c](2, j, k) = 1.0f + 0.1f * static_cast<float>(k) + static_cast<float>(c);
                g.XYZ[c](3, j, k) = -static_cast<float>(k);
            }
        g.NCOMP0 = std::max(g.NCOMP0, c + 1);
    }

    // ipanel goes straight to CHKCMP. The tests show that 1 copies each component's panelling
    // settings to its twin, while 0 copies only the type.
    void run(int ipanel) {
        core::UnitCapture cap(6);
        CHKCMP(6, ipanel, g.NCOMP0, g.KWL, g.KSTA, g.XYZ, g.CMPNAME, u.NFENODE, u.NFEELEM, u.IFEELEM, u.XYZFE,
               KCTYPE0, NEWWL0, KSPWL0, SPWL0, NEWST0, KSPST0, SPST0, IGFCMP, SYMINPF, ICMPORG, status);
        out = cap.text();
    }
};

TEST(CHKCMP, ComponentGetsAMirroredTwinWithStationsReversed) {
    Sym s;
    s.component(0, 21, 11, "HULL");
    s.KCTYPE0[0] = 4;
    s.NEWWL0[0] = 15;
    s.SPST0[0] = 0.5f;
    s.KSPST0[0] = 2;
    // A 21 x 11 component: its twin goes into slot 1, with station j taken from station 22 - j and
    // y negated.
    s.run(1);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.out, "");
    ASSERT_EQ(s.g.NCOMP0, 2);
    EXPECT_EQ(s.g.KSTA[1], 21);
    EXPECT_EQ(s.g.KWL[1], 11);
    for (int j = 1; j <= 21; ++j)
        for (int k = 1; k <= 11; ++k) {
            EXPECT_EQ(s.g.XYZ[1](1, j, k), s.g.XYZ[0](1, 22 - j, k));
            EXPECT_EQ(s.g.XYZ[1](2, j, k), -s.g.XYZ[0](2, 22 - j, k));
            EXPECT_EQ(s.g.XYZ[1](3, j, k), s.g.XYZ[0](3, 22 - j, k));
        }
    // The twin's first station is the original's last, at x = 21.
    EXPECT_EQ(s.g.XYZ[1](1, 1, 1), 21.0f);
    EXPECT_EQ(s.g.CMPNAME[1], "HULL (ref)");
    // ICMPORG holds the 1-based slot of the component each slot comes from, so both entries are 1.
    EXPECT_EQ(s.ICMPORG[0], 1);
    EXPECT_EQ(s.ICMPORG[1], 1);
    EXPECT_EQ(s.KCTYPE0[1], 4);
    EXPECT_EQ(s.NEWWL0[1], 15);
    EXPECT_EQ(s.SPST0[1], 0.5f);
    // Spacing kind 2 becomes 3 in the twin (see the swap test below).
    EXPECT_EQ(s.KSPST0[1], 3);
    EXPECT_EQ(s.IGFCMP[1], 1);
}

// Twins follow the components read, the twin of the last flagged component first; a
// component of a file not flagged gets none.
TEST(CHKCMP, OnlyFlaggedFilesLastComponentFirst) {
    Sym s;
    s.component(0, 3, 2, "HULL");
    s.component(1, 3, 2, "SKEG");
    s.component(2, 4, 2, "DECKHOUSE");
    // File 2 is not flagged, so SKEG gets no twin. The twins are appended in reverse: DECKHOUSE's
    // in slot 3, then HULL's in slot 4.
    s.IGFCMP = {1, 2, 1};
    s.IGFCMP.resize(MAXCMP);
    s.SYMINPF = {1, 0};
    s.run(1);
    ASSERT_EQ(s.status, 0);
    ASSERT_EQ(s.g.NCOMP0, 5);
    EXPECT_EQ(s.g.CMPNAME[3], "DECKHOUSE (ref)");
    EXPECT_EQ(s.g.CMPNAME[4], "HULL (ref)");
    EXPECT_EQ(s.ICMPORG[0], 1);
    EXPECT_EQ(s.ICMPORG[1], 2);
    EXPECT_EQ(s.ICMPORG[2], 3);
    EXPECT_EQ(s.ICMPORG[3], 3);
    EXPECT_EQ(s.ICMPORG[4], 1);
    EXPECT_EQ(s.g.KSTA[3], 4);
}

TEST(CHKCMP, SpacingKindsThatDependOnDirectionSwap) {
    const int from[] = {0, 1, 2, 3, 4, 5, 6, 7};
    // Kinds 2 and 3, and 5 and 6, swap; the others stay. Because twins are appended in reverse,
    // component c's twin sits in slot 15 - c.
    const int to[] = {0, 1, 3, 2, 4, 6, 5, 7};
    Sym s;
    for (int c = 0; c < 8; ++c) {
        s.component(c, 2, 2, "C" + std::to_string(c));
        s.KSPST0[c] = from[c];
    }
    s.run(1);
    ASSERT_EQ(s.g.NCOMP0, 16);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(s.KSPST0[15 - c], to[c]) << from[c];
}

TEST(CHKCMP, WithoutPanellingOnlyTheTypeIsCopied) {
    Sym s;
    s.component(0, 2, 2, "HULL");
    // Slot 1 gets a marker name; with ipanel 0 the twin's name and its spacing and waterline
    // settings stay as they were.
    s.g.CMPNAME[1] = "left as it was";
    s.KCTYPE0[0] = 3;
    s.KSPST0[0] = 2;
    s.NEWWL0[0] = 9;
    s.run(0);
    ASSERT_EQ(s.g.NCOMP0, 2);
    EXPECT_EQ(s.g.CMPNAME[1], "left as it was");
    EXPECT_EQ(s.KCTYPE0[1], 3);
    EXPECT_EQ(s.KSPST0[1], 0);
    EXPECT_EQ(s.NEWWL0[1], 0);
}

TEST(CHKCMP, LongNameCutToMakeRoomForTheMark) {
    Sym s;
    // 79 characters in: the result is 74 A's plus " (ref)", 80 characters, so the name is cut
    // before the mark is added.
    s.component(0, 2, 2, std::string(78, 'A') + "Z");
    s.run(1);
    EXPECT_EQ(s.g.CMPNAME[1], std::string(74, 'A') + " (ref)");
}

TEST(CHKCMP, TooManyComponents) {
    Sym s;
    // 60 components would double to 120, above 100. Nothing is added and status is 1.
    for (int c = 0; c < 60; ++c) s.component(c, 2, 2, "S");
    s.run(1);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.g.NCOMP0, 60);
    EXPECT_EQ(s.out,
              " ERR147 - Too many surfaces will be in the input geometry after reflection:\n"
              "          MAXCMP=  100 while complete geometry requires=  120 components\n");
}

// Nodes 1 and 4 lie on the centreplane and are their own mirrors; 2 and 3 get 5 and 6.
Sym plate() {
    // Node 4's y of 5e-7 counts as on the centreplane. Element 2 repeats node 1 as a triangle.
    Sym s;
    UnstructuredGeometry& u = s.u;
    u.NFENODE = 4;
    u.XYZFE[0] = {0, 0, 0};
    u.XYZFE[1] = {0, 1, 0};
    u.XYZFE[2] = {1, 1, 0};
    u.XYZFE[3] = {1, 5.0e-7f, 0};
    u.NFEELEM = 2;
    u.IFEELEM[0] = {1, 2, 3, 4};
    u.IFEELEM[1] = {1, 2, 3, 1};
    return s;
}

TEST(CHKCMP, UnstructuredMirrorSharesCentreplaneNodes) {
    Sym s = plate();
    s.run(1);
    EXPECT_EQ(s.status, 0);
    ASSERT_EQ(s.u.NFENODE, 6);
    ASSERT_EQ(s.u.NFEELEM, 4);
    EXPECT_EQ(s.u.XYZFE[4], (Point3{0, -1, 0}));
    EXPECT_EQ(s.u.XYZFE[5], (Point3{1, -1, 0}));
    // Nodes 2 and 3 map to 5 and 6, while 1 and 4 stay. The mirrored corners run the other way
    // round from the originals.
    EXPECT_EQ(s.u.IFEELEM[2], (Corners{1, 4, 6, 5}));
    EXPECT_EQ(s.u.IFEELEM[3], (Corners{1, 6, 5, 1}));
}

TEST(CHKCMP, UnstructuredOnlyWhenTheFirstFileIsFlagged) {
    Sym s = plate();
    s.SYMINPF = {0};
    // Unstructured nodes follow the flag of the first file only, so with it unset nothing is
    // mirrored.
    s.run(1);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.u.NFENODE, 4);
    EXPECT_EQ(s.u.NFEELEM, 2);
}

// 3000 nodes off the centreplane need 6000: the unstructured part stays a half, the
// structured part is still completed.
TEST(CHKCMP, TooManyNodesLeavesTheUnstructuredHalf) {
    Sym s;
    s.u.NFENODE = 3000;
    // Each node has y = 1, so none is its own mirror. Doubling to 6000 nodes exceeds the MAXFEG of
    // 5000 in the message.
    for (int i = 0; i < 3000; ++i) s.u.XYZFE[i] = {static_cast<float>(i), 1.0f, 0.0f};
    s.u.NFEELEM = 100;
    for (int k = 0; k < 100; ++k) s.u.IFEELEM[k] = {k + 1, k + 2, k + 3, k + 1};
    s.component(0, 2, 2, "HULL");
    s.run(1);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.u.NFENODE, 3000);
    EXPECT_EQ(s.u.NFEELEM, 100);
    EXPECT_EQ(s.g.NCOMP0, 2);
    EXPECT_EQ(s.out,
              " ERR375 - Too many nodes and/or elements in the input geometry after reflection:\n"
              " MAXFEG= 5000 while NFENODE= 6000 and NFEELEM=  200\n");
}

// The limit is that of the tables given when they are smaller (a crane keeps four slots).
TEST(CHKCMP, FewerSlotsThanMaxcmp) {
    // Four slots: three components would need six. Empty spans are passed for panelling tables
    // that ipanel 0 does not use, and the message reports 4 as MAXCMP.
    StructuredGeometry g(4);
    std::vector<int> i4(4), igf(4, 1), org(4), syminpf{1};
    std::vector<float> r4(4);
    for (int c = 0; c < 3; ++c) {
        g.KSTA[c] = 2;
        g.KWL[c] = 2;
    }
    int ncomp = 3, nn = 0, ne = 0, status = -9;
    UnstructuredGeometry u;
    core::UnitCapture cap(6);
    CHKCMP(6, 0, ncomp, g.KWL, g.KSTA, g.XYZ, g.CMPNAME, nn, ne, u.IFEELEM, u.XYZFE, i4, {}, {}, {}, {}, {}, {}, igf,
           syminpf, org, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ncomp, 3);
    EXPECT_EQ(cap.text(),
              " ERR147 - Too many surfaces will be in the input geometry after reflection:\n"
              "          MAXCMP=    4 while complete geometry requires=    6 components\n");
}

// ---------------------------------------------------------------------------------------
// CHKSYMINP

const std::string kWRN247 =
    "\n"
    "WRN247 - All or some of the input geometry has been specifed as being\n"
    "         1/2 of a symmetric configuration (SYMINP=1) but this geometry\n"
    "         includes points on both sides of Y=0. This is usually an incorrect\n"
    "         specfication of SYMINP in the input control file or an ADDGEOM module.\n"
    "         It could also be an unusual (but not necessarily wrong) use of\n"
    "         the initial geometry transform (GSHIFT, etc.) to specify geometry in a\n"
    "         non-traditional coordinate system.\n";

TEST(CHKSYMINP, WarnsWhenFlaggedGeometrySpansTheCentreplane) {
    struct Case {
        const char* what;
        float ylow;
        int file;      // the component's geometry file
        bool warn;
    };
    const Case kCases[] = {
        {"just below zero", -5.0e-5f, 1, false},
        {"clearly across", -0.5f, 1, true},
        {"across, file not flagged", -0.5f, 2, false},
    };
    // -5e-5 is within the tolerance and -0.5 is not. A component whose file is not flagged is
    // never checked.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Sym s;
        s.component(0, 2, 2, "HULL");
        s.g.XYZ[0](2, 1, 1) = c.ylow;
        s.g.XYZ[0](2, 2, 2) = 5.0f;
        s.IGFCMP[0] = c.file;
        const std::vector<int> syminpf{1, 0};
        core::UnitCapture cap(6);
        // One structured component is checked, and no unstructured nodes (count 0).
        CHKSYMINP(6, 1, s.g.KWL, s.g.KSTA, s.g.XYZ, 0, s.u.XYZFE, s.IGFCMP, syminpf);
        EXPECT_EQ(cap.text(), c.warn ? kWRN247 : "");
    }
}

TEST(CHKSYMINP, UnstructuredNodesOfTheFirstFile) {
    Sym s = plate();
    // Only node 1 is below y = 0. Whether it warns follows SYMINPF's first entry alone.
    s.u.XYZFE[0][1] = -0.3f;
    for (const auto& [flag, warn] : {std::pair{1, true}, std::pair{0, false}}) {
        const std::vector<int> syminpf{flag};
        core::UnitCapture cap(6);
        CHKSYMINP(6, 0, s.g.KWL, s.g.KSTA, s.g.XYZ, s.u.NFENODE, s.u.XYZFE, s.IGFCMP, syminpf);
        EXPECT_EQ(cap.text(), warn ? kWRN247 : "");
    }
}

}  // namespace
}  // namespace zeview::config
