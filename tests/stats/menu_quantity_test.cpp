// The main menu's quantity items end to end through the console: the quantity list of the
// task, the ship-fixed point of a point quantity, the direction asked again after an
// out-of-range answer, the defaults taken with RETURN, and the plot prepared or the table
// or analysis reached.
#include <gtest/gtest.h>

#include <string>

#include "core/fio.hpp"
#include "stats/loaded_file.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

class MenuQuantity : public ::testing::Test {
protected:
    void SetUp() override {
        shell::StoreStartValues();
        shell::shell_flags().graphics_available = true;  // the plot items are offered; no window opens here
        shell::shell_flags().exit_requested = false;
        outfile::OutputHeader& h = outfile::output_header();
        h.time_history_file = true;
        h.file_name = "a.out";
        h.LENIN = 1.0F;
        h.GRAVOUT = 1.0F;
        plots::OutputScaleFactors& sf = plots::output_scale_factors();
        sf.time_scale = 1.0F;
        for (auto& kind : sf.qnt_scale) kind.fill(1.0F);
    }
    void TearDown() override { shell::shell_flags().graphics_available = false; }

    static LoadedFile calm() {
        LoadedFile f;
        f.isea = 0;
        f.freq.clear();
        return f;
    }
    // One file held alone, or N realisations appended to the ensemble.
    static void hold() { stats::HoldRecordAlone(load(calm())); }
    static void ensemble(int n) {
        empty_list();
        for (int i = 1; i <= n; ++i) {
            LoadedFile f = calm();
            f.tag = static_cast<float>(i);
            stats::AppendRecord(load(f));
        }
    }
    static std::string run(const std::string& answers) {
        core::UnitFeed feed(answers);
        core::UnitCapture cap(6);
        shell::OutputOptionsMenu();
        return cap.text();
    }
};

// The histogram item: the direction re-entered after an out-of-range answer, then the
// three questions answered with RETURN take their defaults; the plot is prepared.
TEST_F(MenuQuantity, HistogramTranscript) {
    hold();
    const std::string out = run("3\n1\n9\n2\n\n\n\n");
    const std::string list_end = " Select option=> <1> ";
    ASSERT_TRUE(has(out, " Quantity for Histogram Plot:\n")) << out;
    const std::size_t at = out.rfind(list_end);
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.substr(at + list_end.size()),
              "\n"
              " Select direction (1-6) for histogram => Index out of range - re-enter\n"
              " Select direction (1-6) for histogram =>\n"
              " Select data to use for histogram:\n"
              "  0 - Use signed values\n"
              "  1 - Use absolute values\n"
              "  2 - Use positive values\n"
              " Select=> <0> \n"
              " The data sampling rate defines the frequency of points used in\n"
              " constructing the histogram (1=every point, 2=every other point, etc.)\n"
              " Enter data sampling rate (integer) => <1> \n"
              " Theoretical distribution overlay options:\n"
              "  0 - no overlay\n"
              "  1 - uniform distribution\n"
              "  2 - Normal (Gaussian) distribution\n"
              "  3 - Gramm-Charlier distribution\n"
              "  4 - Rayleigh (Y>=0.0)\n"
              "  5 - Exponential (Y>=0.0)\n"
              " Select=> <0> ");
    const plots::PlotState& ps = plots::plot_state();
    EXPECT_TRUE(ps.plot_histogram);
    EXPECT_FALSE(ps.plot_history);
    EXPECT_EQ(ps.iqnt, 1);
    EXPECT_EQ(ps.icomp, 2);
    EXPECT_EQ(ps.change_module, 1);
    EXPECT_EQ(shell::shell_flags().pending_choice, 3);
    EXPECT_EQ(plots::histogram_settings().hist_sampling, 1);
}

// A point quantity asks for the point, computes its motion and prepares the plot; a QUIT at
// the point prompt shows the list again.
TEST_F(MenuQuantity, PointQuantityAsksForThePoint) {
    hold();
    std::string out = run("1\n27\nQUIT\n0\n0\n");
    EXPECT_TRUE(has(out, "\n Enter point coordinates in the INPUT coordinate system: <0.000000 0.000000 0.000000> ")) << out;
    EXPECT_FALSE(plots::plot_state().point_motion_valid);
    EXPECT_EQ(plots::plot_state().change_module, 0);
    shell::shell_flags().exit_requested = false;
    out = run("1\n27\n0.5 0 0\n");
    EXPECT_TRUE(has(out, " Calculating motion for ship fixed point...\n")) << out;
    const plots::PlotState& ps = plots::plot_state();
    EXPECT_TRUE(ps.point_motion_valid);
    EXPECT_EQ(ps.iqnt, 27);
    EXPECT_EQ(ps.ncomp, 3);
    EXPECT_TRUE(ps.plot_history);
    EXPECT_EQ(ps.change_module, 1);
    EXPECT_EQ(shell::shell_flags().pending_choice, 1);
    // Back from the plot the item's list comes again at once, the point's quantity the default.
    plots::plot_state().change_module = 0;
    out = run("0\n0\n");
    EXPECT_TRUE(has(out, " Quantity for Time History Plot:\n")) << out;
    EXPECT_TRUE(has(out, " Select option=> <27> ")) << out;
}

// The missile quantity asks for the point and the four coefficients and turns the missile
// values on; every value is A0 when the other coefficients are 0.
TEST_F(MenuQuantity, MissileDataAsksForTheCoefficients) {
    hold();
    const std::string out = run("1\n48\n0 0 0\n2.5 0 0 0\n");
    EXPECT_TRUE(has(out, " Enter missile data coefficients <0.000000 0.000000 0.000000 0.000000> ")) << out;
    EXPECT_EQ(plots::plot_state().missile_mode, 1);
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(stats::Derived(stats::current_record()).missile_load[static_cast<std::size_t>(s - 1)], 2.5F);
}

// The tables and analyses reached from their items: statistics with confidence intervals
// asks for its probability; the upcrossing item's own menu.
TEST_F(MenuQuantity, TablesAndAnalysesAreReached) {
    hold();
    std::string out = run("8\n1\nQUIT\n0\n0\n");
    EXPECT_TRUE(has(out, " Quantity for Statistics with Confidence Interval:\n")) << out;
    EXPECT_TRUE(has(out, "Enter probability level for the confidence interval calculation:")) << out;
    shell::shell_flags().exit_requested = false;
    out = run("24\n13\n1\n4\n0\n0\n");
    EXPECT_TRUE(has(out, " Quantity for Upcrossings and Exceedances:\n")) << out;
    EXPECT_TRUE(has(out, " Select load plan (1-6) for upcrossings and exceedances =>")) << out;
    EXPECT_TRUE(has(out, " Upcrossings and exceedances:\n  1 - Upcrossing statistics\n")) << out;
    EXPECT_TRUE(has(out, " 4 - Select different quantity\n")) << out;
    EXPECT_TRUE(shell::shell_flags().exit_requested);
}

// Several records: a QUIT at the histogram's direction returns to the list without the
// record-or-ensemble question, which otherwise comes; a QUIT at the autocorrelation's
// direction still selects the quantity.
TEST_F(MenuQuantity, QuitsAtTheDirection) {
    ensemble(2);
    std::string out = run("3\n1\nQUIT\n0\n0\n");
    EXPECT_FALSE(has(out, "Create histogram")) << out;
    shell::shell_flags().exit_requested = false;
    out = run("3\n1\n1\nr\nQUIT\n0\n0\n");
    EXPECT_TRUE(has(out, "\n Create histogram from current Record or Ensemble of all records?\n Ens/Rec=> <Rec> ")) << out;
    EXPECT_EQ(plots::plot_state().ensemble_selected, 0);
    shell::shell_flags().exit_requested = false;
    out = run("23\n2\nq\n0\n0\n");
    EXPECT_TRUE(has(out, " Quantity for Ensemble Averaged Autocorrelation Options:\n")) << out;
    EXPECT_EQ(plots::plot_state().iqnt, 2);
    EXPECT_FALSE(plots::plot_state().plot_histogram);
}

// An IRF-calculation file lists its IRF entries; an entry out of range is asked again.
TEST_F(MenuQuantity, IrfFileListsItsEntries) {
    hold();
    outfile::output_header().irf_file = true;
    plots::IrfRecordNames& irf = plots::irf_record_names();
    irf.irf_count = 2;
    irf.irf_index = {1, -1};
    irf.irf_names = {"Radiation IRF in Surge (ship 1)", "Froude-Krylov IRF"};
    const std::string out = run("2\n5\n0\n0\n");
    std::string a = "Radiation IRF in Surge (ship 1)", b = "Froude-Krylov IRF";
    a.resize(50, ' ');
    b.resize(50, ' ');
    EXPECT_TRUE(has(out, " Select option=>\n Time History File Options:\n 1 - " + a + "\n 2 - " + b +
                             "\n 0 - Return to main menu\n Select => Select =>"))
        << out;
    EXPECT_TRUE(shell::shell_flags().exit_requested);
}

// The ensemble items compute the point's motion for every record; the confidence-interval
// plot is prepared after its statistic question.
TEST_F(MenuQuantity, EnsembleItems) {
    ensemble(2);
    std::string out = run("20\n28\n0.5 0 0\nQUIT\n0\n0\n");
    EXPECT_TRUE(has(out, " Quantity for Ensemble Statistics:\n")) << out;
    EXPECT_TRUE(has(out, " Calculating ensemble motion for ship fixed point...\n")) << out;
    EXPECT_TRUE(stats::record_list().pointMotionSet);
    shell::shell_flags().exit_requested = false;
    out = run("22\n1\n3\n\n");
    EXPECT_TRUE(has(out, " Select statistic to plot:\n")) << out;
    EXPECT_TRUE(has(out, " Select=> <2> ")) << out;
    const plots::PlotState& ps = plots::plot_state();
    EXPECT_TRUE(ps.plot_confint);
    EXPECT_EQ(ps.icomp, 3);
    EXPECT_EQ(ps.ci_statistic, 2);
    EXPECT_EQ(shell::shell_flags().pending_choice, 22);
}

}  // namespace
}  // namespace zeview::testing
