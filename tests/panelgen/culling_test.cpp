// culling_test.cpp: degenerate and neighbourless body panels culled with their warnings,
// zero areas reported, and the panel counts compared with their limits (ERR308 lines).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

// Panel p: a rectangle of w x 1 at x = 10 p in z = -1 (its record names p).
void rectangle(PanelArrays& pa, int p, float w) {
    // Spacing the rectangles 10 apart in x means no two panels share a corner.
    const float x = 10.0F * static_cast<float>(p);
    // The corners run (x, 0), (x, 1), (x + w, 1), (x + w, 0), giving a panel w wide in x and 1
    // long in y.
    const float c[12] = {x, 0, -1, x, 1, -1, x + w, 1, -1, x + w, 0, -1};
    std::copy(c, c + 12, pa.corners(p));
    // Writing the panel's own number into record slot 3 lets survivors read back which panels are
    // left after culling has moved them.
    pa.record(p)[3] = p;
    pa.properties(0, p);
}

// This helper returns the recorded numbers of panels 1 to nbp, in their current order.
std::vector<int> survivors(PanelArrays& pa, int nbp) {
    std::vector<int> out;
    for (int p = 1; p <= nbp; ++p) out.push_back(pa.record(p)[3]);
    return out;
}

TEST(Culling, DegeneratePanelsGoAndThePlaceIsTestedAgain) {
    // Widths: a square, two slivers in a row (ratio 2 w / (1 + w^2) below 1/30), a square,
    // a panel of no area, and a square.
    const std::vector<float> widths{1.0F, 0.01F, 0.01F, 1.0F, 0.0F, 1.0F};
    PanelArrays pa(8);
    for (int p = 1; p <= 6; ++p) rectangle(pa, p, widths[static_cast<std::size_t>(p - 1)]);
    int nbp = 6;
    core::UnitCapture out;
    CLPAREA(6, nbp, pa);
    // Panel 3 is culled even though it moves into panel 2's slot, so the slot is tested again.
    // Panels 2, 3 and 5 go, for a count of 3.
    EXPECT_EQ(survivors(pa, nbp), (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(out.text(), " WRN240 -     3 degenerate body panels culled in CLPAREA\n");
}

TEST(Culling, NeighbourlessPanelsGoWithTheirNeighbourEntries) {
    PanelArrays pa(4);
    for (int p = 1; p <= 3; ++p) rectangle(pa, p, 1.0F);
    // Panels 1 and 3 name each other as neighbours. Panel 2 has no such entry and is culled.
    pa.sides(1)[2] = 3;
    pa.sides(3)[0] = 1;
    int nbp = 3;
    core::UnitCapture out;
    CLPNAB(6, nbp, pa);
    EXPECT_EQ(survivors(pa, nbp), (std::vector<int>{1, 3}));
    // Panel 3 now sits in slot 2 and still names panel 1 on side 0.
    EXPECT_EQ(pa.sides(2)[0], 1);   // panel 3's entries moved with it
    EXPECT_EQ(out.text(), " WRN241 -     1 neighborless body panels culled in CLPNAB\n");
    // A body of one panel loses it.
    PanelArrays one(1);
    rectangle(one, 1, 1.0F);
    int n1 = 1;
    out.clear();
    CLPNAB(6, n1, one);
    EXPECT_EQ(n1, 0);
    EXPECT_EQ(out.text(), " WRN241 -     1 neighborless body panels culled in CLPNAB\n");
}

TEST(Culling, ZeroAreasAreReportedPanelByPanel) {
    // The areas 0, 1e-16 and -1 are reported. 2e-16 is not.
    const std::vector<float> area{1.0F, 0.0F, 1e-16F, -1.0F, 2e-16F};
    int flag = 0;
    core::UnitCapture out;
    CHKAREA(6, 5, area, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(out.text(), " ERR310 - Panel     2 has zero area\n"
                          " ERR310 - Panel     3 has zero area\n"
                          " ERR310 - Panel     4 has zero area\n");
}

struct CountCase {
    const char* name;
    int isolve;
    PanelCounts n;
    std::string text;
    int ierr;
};

TEST(Counts, BodyChecksNameEveryLimitPassed) {
    // The limits for MAXBP, MAXFP, MAXMP and MAXTP are 100, 50, 40 and 200, as the messages below
    // show.
    const PanelLimits lim{100, 50, 40, 200, 30};
    // The first count is the body panels and the last is the total. isolve 1 also checks MAXTP.
    // isolve -1 sets ierr but writes nothing.
    const std::vector<CountCase> cases{
        {"within the limits", 0, {100, 0, 0, 0, 100}, "", 0},
        {"MAXBP passed", 0, {101, 0, 0, 0, 101},
         " ERR308 - More panels than space allocated:\n"
         "   Body panelization for hydrodynamics requires   101 panels\n"
         "    but is limited to   100 by the dimensioning parameter MAXBP\n",
         1},
        {"MAXBP and MAXTP passed", 1, {201, 0, 0, 0, 201},
         " ERR308 - More panels than space allocated:\n"
         "   Body panelization for hydrodynamics requires   201 panels\n"
         "    but is limited to   100 by the dimensioning parameter MAXBP\n"
         "   Body panelization for hydrodynamics requires   201 panels\n"
         "    but is limited to   200 by the dimensioning parameter MAXTP\n",
         1},
        {"quiet below isolve 0", -1, {101, 0, 0, 0, 101}, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int ierr = 0;
        core::UnitCapture out;
        CheckBodyCounts(6, c.isolve, c.n, lim, ierr);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_EQ(out.text(), c.text);
    }
}

TEST(Counts, TotalAndSolverChecks) {
    const PanelLimits lim{100, 50, 40, 200, 30};
    {
        // Here the counts are 100 body, 60 free and 45 matching panels, with 205 in total.
        PanelCounts n{100, 60, 0, 45, 205};
        int ierr = 0;
        core::UnitCapture out;
        // The total (205 > 200), free surface (60 > 50) and matching surface (45 > 40) counts each
        // get a line under one header. Body 100 is within its limit and gets no line.
        CheckTotalCounts(6, 0, n, lim, ierr);
        EXPECT_EQ(ierr, 1);
        EXPECT_EQ(out.text(), " ERR308 - More panels than space allocated:\n"
                              "   Body, free and matching surfaces requires   205 panels\n"
                              "    but is limited to   200 by the dimensioning parameter MAXTP\n"
                              "   Free surface panelization requires    60 panels\n"
                              "    but is limited to    50 by the dimensioning parameter MAXFP\n"
                              "   Matching surface panelization requires    45 panels\n"
                              "    but is limited to    40 by the dimensioning parameter MAXMP\n");
    }
    {
        PanelCounts n{10, 60, 0, 45, 115};
        const std::vector<float> area(115, 1.0F);
        int ierr = 0;
        core::UnitCapture out;
        // In the solver check, each overflow gets its own header, followed by the note that only
        // the solver is stopped. The total of 115 is within 200 and gets no line.
        CheckSolverCounts(6, 1, n, lim, area, ierr);
        EXPECT_EQ(ierr, 1);
        EXPECT_EQ(out.text(), " ERR308 - More panels than space allocated:\n"
                              "   Free surface panelization requires    60 panels\n"
                              "    but is limited to    50 by the dimensioning parameter MAXFP\n"
                              " ERR308 - More panels than space allocated:\n"
                              "   Matching surface panelization requires    45 panels\n"
                              "    but is limited to    40 by the dimensioning parameter MAXMP\n"
                              " NOTE that this error does not prevent the geometry from being generated or\n"
                              "      the geometry output file (FGOUT) from being written, but will prevent\n"
                              "      the solver from running\n");
    }
}

}  // namespace
}  // namespace zeview::panelgen
