// The quantity catalogue: titles, list lines, availability per use and file; curve labels.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/loadpts.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {
namespace {

// Pads with blanks to exactly n characters, or cuts a longer string to n, giving the fixed field
// widths the catalogue returns: 55 for list lines, 26 for medium titles and 50 for long titles.
std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

TEST(Catalogue, TitlesAndListLines) {
    struct Case {
        int q;
        const char* list;
        const char* medium;
        const char* long_title;
    };
    const Case cases[] = {
        {1, " 1 - Position of CG", "Position of CG", "Position of CG"},
        {4, " 4 - Unsteady motion", "Unsteady motion", "Unsteady motion in global coordinates"},
        {10, "10 - HS + FK   Hydrodynamic force", "HS+FK force", "HS + FK   Hydrodynamic force"},
        {22, "22 - Horizontal Bending Moment (Y cut)", "Horizontal Bending (Y cut)", "Horizontal Bending Moment (Y cut)"},
        {41, "41 - Total force/moment in ship-fixed coordinates", "Total force/moment (ship)",
         "Total force/moment in ship-fixed coords"},
        {48, "48 - Missile data based on point motion", "Missile Motion/Load", "Missile Motion/Load"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cQntList(c.q), padded(c.list, 55)) << c.q;
        EXPECT_EQ(cQntMed(c.q), padded(c.medium, 26)) << c.q;
        EXPECT_EQ(cQntLong(c.q), padded(c.long_title, 50)) << c.q;
    }
    // Quantity 0 has a list line, the menu's way back, but no medium or long title.
    EXPECT_EQ(cQntList(0), padded(" 0 - Return to main menu", 55));
    // Captures unit 6: each out-of-range call returns a blank field and writes one "Logic ERROR"
    // line with iqnt right-justified in five columns, so 0 and 49 both fall outside the 1 to 48
    // catalogue.
    core::UnitCapture cap(6);
    EXPECT_EQ(cQntMed(0), std::string(26, ' '));
    EXPECT_EQ(cQntLong(49), std::string(50, ' '));
    EXPECT_EQ(cap.text(), "Logic ERROR in cQntMed: iqnt=    0\nLogic ERROR in cQntLong: iqnt=   49\n");
}

// An impulsive file narrows the catalogue to two quantities with their own titles; for codes 1, 3
// and 5 only quantities 1 and 2 are on.
TEST(Catalogue, ImpulsiveFileHasItsTwoQuantities) {
    outfile::output_header().impulsive_file = true;
    EXPECT_EQ(cQntMed(1), padded("Transient Added Mass", 26));
    EXPECT_EQ(cQntLong(2), padded("Impulse Response Function", 50));
    EXPECT_EQ(cQntList(2), padded(" 2 - Impulse Response Function", 55));
    for (const int code : {1, 3, 5}) {
        std::array<bool, 48> on{};
        SetQntAvailability(code, on);
        for (int q = 1; q <= 48; ++q) EXPECT_EQ(on[static_cast<std::size_t>(q - 1)], q <= 2) << code << " " << q;
    }
}

// The availability rules on an ordinary file: forces, file versions, cut kinds and uses.
TEST(Catalogue, AvailabilityTable) {
    // One record, made current through the 1-based currec, so current_record() reads the
    // force-group flag set next.
    stats::record_list().records.resize(1);
    stats::record_list().currec = 1;
    stats::current_record().store.force_groups_available = true;
    config::CONTROL_DATA& ctl = config::control_data();
    // Cut settings the table below reflects: IVM 0 leaves 13 and 14 off, and among the Y-cut
    // quantities IVMY 1 keeps 20 on while 22 stays off with IHMY 0.
    ctl.NBCA = 2;
    ctl.IVM = 0;
    ctl.IHM = 1;
    ctl.ITM = 1;
    modules::ycutloads_data().NBCY = 1;
    modules::ycutloads_data().IVMY = 1;
    modules::ycutloads_data().IHMY = 0;
    modules::ycutloads_data().ITMY = 0;
    // Renders the 48 flags as a string of '1' and '0', quantity 1 leftmost, so one string checks
    // the whole table.
    const auto table = [](int code) {
        std::array<bool, 48> on{};
        SetQntAvailability(code, on);
        std::string s;
        for (const bool b : on) s += b ? '1' : '0';
        return s;
    };
    //                    1   5    10   15   20   25   30   35   40   45
    outfile::output_header().file_version = 0;
    EXPECT_EQ(table(1), "111111111111001111110000111111111000001111111111");
    // Code 3 differs from code 1 only in 34 to 38, which it turns on.
    EXPECT_EQ(table(3), "111111111111001111110000111111111111111111111111");
    EXPECT_EQ(table(5), "000000000000001111000000000000000000000000000000");
    // Code 7 matches code 1 except that 41 to 47 are off.
    EXPECT_EQ(table(7), "111111111111001111110000111111111000001100000001");
    outfile::output_header().file_version = 293;  // 11, 12, 46, 47 missing
    EXPECT_EQ(table(1), "111111111100001111110000111111111000001111111001");
    outfile::output_header().file_version = -1;  // 11 and 46 missing
    EXPECT_EQ(table(1), "111111111101001111110000111111111000001111111011");
    // Without force groups, 6 to 12 and 41 to 47 go off whatever the file version.
    stats::current_record().store.force_groups_available = false;
    outfile::output_header().file_version = 407;
    EXPECT_EQ(table(1), "111110000000001111110000111111111000001100000001");
}

TEST(CurveLabels, LegendLabels) {
    // Quantity 14, curve 2 reads XMC[1], the second cut: 0.22 comes out as "X=22.00", a factor of
    // 100.
    output_scale_factors().qnt_scale[0][0] = 100.0F;
    config::control_data().XMC[1] = {0.22F, 0.0F, 0.0F};
    struct Case {
        int q, k;
        const char* label;
    };
    const Case cases[] = {
        {1, 3, "pmgg(3)"}, {4, 6, "motion(6)"}, {5, 2, "vmgshp(2)"}, {7, 1, "hdpfor(1)"},
        {14, 2, "X=22.00"}, {25, 1, "Eta"},     {29, 4, "Vmagdot"},  {33, 2, "Slip Angle"},
        {41, 5, "Ftotals(5)"}, {47, 1, "extfors(1)"},
    };
    for (const Case& c : cases) {
        // setcrvlabel writes into the given string and returns its length in n; only the first n
        // characters are compared, so the blanks after them do not matter.
        std::string label(70, ' ');
        int n = -1;
        setcrvlabel(c.q, c.k, label, n);
        EXPECT_EQ(label.substr(0, static_cast<std::size_t>(n)), c.label) << c.q;
    }
    // Value labels replace the short names with descriptive ones, and the whole string is
    // replaced: label started empty and compares equal to "Heave velocity".
    plot_state().legend_value_labels = true;
    std::string label;
    int n = 0;
    setcrvlabel(5, 3, label, n);
    EXPECT_EQ(label, "Heave velocity");
    // Quantity 34 gives no label, only a length of 0.
    setcrvlabel(34, 1, label, n);
    EXPECT_EQ(n, 0);
    // Quantity 33 beyond its six curves keeps the caller's label.
    label = "kept";
    setcrvlabel(33, 7, label, n);
    EXPECT_EQ(label, "kept");
    // n still follows the kept label, 4 characters, not the 0 left by the call for quantity 34.
    EXPECT_EQ(n, 4);
}

TEST(QuantityLabels, CutPositionsPointTitlesAndKivoTitles) {
    // With both lengths 100, the Y-cut positions 0.05 and -0.125 become 5.000000 and -12.500000,
    // each right-justified in a 14-character label.
    outfile::output_header().LENOUT = 100.0F;
    outfile::output_header().LENIN = 100.0F;
    modules::ycutloads_data().NBCY = 2;
    modules::loadpts_data().XMCY = {{0.0F, 0.05F, 0.0F}, {0.0F, -0.125F, 0.0F}};
    stats::setqntlabel(20);
    const PlotLabels& pl = plot_labels();
    EXPECT_EQ(pl.qnt_title, "Vertical Bending Moment (Y cut)");
    EXPECT_EQ(pl.curve_labels[0], "      5.000000");
    EXPECT_EQ(pl.curve_labels[1], "    -12.500000");
    stats::setqntlabel(34);
    EXPECT_EQ(pl.qnt_title, "KIVO motions file");
    // KIVO labels are names in a 14-character field, three blanks before "Zcg".
    EXPECT_EQ(pl.curve_labels[2], "   Zcg        ");
    stats::setqntlabel(35);
    EXPECT_EQ(pl.qnt_title, "KIVO seaway file");
    plot_state().point_xyz = {10.0F, 0.0F, -2.0F};
    for (const int q : {27, 36}) {
        stats::setqntlabel(q);
        const std::string& t = pl.qnt_title;
        // The title is "Motion of point (" then x, y and z in 8-character fields split by commas
        // and closed by ")": 17 + 8 + 1 + 8 + 1 + 8 + 1 = 44 characters, with the commas at 25 and
        // 34.
        ASSERT_EQ(t.size(), 16U + 28U) << t;
        EXPECT_EQ(t.substr(0, 17), "Motion of point (") << t;
        EXPECT_EQ(t[25], ',');
        EXPECT_EQ(t[34], ',');
        EXPECT_EQ(t.back(), ')');
        EXPECT_NE(t.substr(17, 8).find("10"), std::string::npos) << t;
        EXPECT_NE(t.substr(35, 8).find("-2"), std::string::npos) << t;
    }
}

// addcomplabel appends the component in parentheses to the title setqntlabel built and stores its
// length; for cut quantities the component picks the cut, so 13 with 2 shows XMC[1] as
// X=22.000000.
TEST(QuantityLabels, ComponentInTitle) {
    outfile::OutputHeader& h = outfile::output_header();
    h.impulsive_file = false;
    h.irf_file = false;
    h.LENOUT = 100.0F;
    h.LENIN = 100.0F;
    config::control_data().NBCA = 2;
    config::control_data().XMC[0] = {0.10F, 0.0F, 0.0F};
    config::control_data().XMC[1] = {0.22F, 0.0F, 0.0F};
    modules::ycutloads_data().NBCY = 2;
    modules::loadpts_data().XMCY = {{0.0F, 0.05F, 0.0F}, {0.0F, -0.125F, 0.0F}};
    struct Case {
        int q;
        int icomp;
        const char* title;
    };
    const Case cases[] = {
        {1, 3, "Position of CG (Zcg)"},
        {6, 4, "Total force/moment in global coordinates (Mx)"},
        {13, 2, "Vertical Shear Force (X=22.000000)"},
        {14, 1, "Vertical Bending Moment (X=10.000000)"},
        {20, 2, "Vertical Bending Moment (Y cut) (Y=-12.500000)"},
        {25, 1, "Incident Wave Elevation at CG (Eta)"},
        {48, 1, "Missile motion/load ( )"},
    };
    const PlotLabels& pl = plot_labels();
    for (const Case& c : cases) {
        stats::setqntlabel(c.q);
        stats::addcomplabel(c.icomp);
        EXPECT_EQ(pl.qnt_title_comp, c.title) << c.q;
        EXPECT_EQ(pl.qnt_title_comp_len, static_cast<int>(std::string(c.title).size())) << c.q;
    }
}

TEST(QuantityLabels, ComponentInTitleOfTwoShipIrfFile) {
    outfile::OutputHeader& h = outfile::output_header();
    h.impulsive_file = false;
    h.irf_file = true;
    h.NSHIP = 2;
    // In an IRF file the title comes from the IRF names instead of the catalogue.
    irf_record_names().irf_names = {"IRF entry one"};
    stats::setqntlabel(1);
    stats::addcomplabel(8);
    EXPECT_EQ(plot_labels().qnt_title_comp, "IRF entry one (Firf(2,2))");
    // The header is global, so the flags go back to an ordinary single-ship file for the tests
    // that follow.
    h.irf_file = false;
    h.NSHIP = 1;
}

}  // namespace
}  // namespace zeview::plots
