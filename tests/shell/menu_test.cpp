// The console main menu: its items for the state of the run, the choice, and the items
// whose functions are still to come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"

namespace zeview::shell {
namespace {

// A loaded record of `nstep` steps (none for 0), held alone as a file outside an ensemble.
void hold_steps(int nstep) {
    stats::ReleaseRecords();
    if (nstep <= 0) return;
    stats::DataRecord r;
    r.store.NSTEP = nstep;
    stats::HoldRecordAlone(std::move(r));
}

// The menu as the console shows it: rule, title, the enabled items, the exit line, prompt.
std::string menu(const std::vector<std::string>& items) {
    std::string text = std::string(70, '_') + "\n ZEMA Output Options:\n";
    for (const std::string& i : items) text += " " + i + "\n";
    return text + "  0 - Exit ZEVIEW\n Select option=>";
}

// No file loaded, no graphics, no geometry: the items that still work.
const std::vector<std::string> kNoFile{
    " 2 - Write time history file(s)",
    " 4 - Write statistics of time history data",
    " 8 - Statistics with confidence interval",
    " 9 - Read new output file",
    "10 - Change output dimensionalization (scale) factors",
    "11 - Trim time record for statistics or output files",
    "13 - Run script file",
    "17 - Write KIVO motion, seaway and command files",
    "18 - Set data smoothing option",
    "19 - Wave field output",
    "23 - Write autocorrelation",
    "24 - Upcrossings and exceedances",
    "25 - Sensor view analysis",
    "26 - Crane and cargo simulation",
};

class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        StoreStartValues();
        shell_flags().graphics_available = false;  // the console alone, with a display or without
        outfile::output_header() = outfile::OutputHeader{};
        stats::ReleaseRecords();
        shell_flags().exit_requested = false;
        shell_flags().pending_choice = 0;
    }
};

// Item 25 with no sensor set and GRAVIN unknown: the sensor view's introduction and its first
// question, where QUIT goes back to the main menu.
const std::string kSensorViewQuit =
    "\n"
    " ======================================================================\n"
    " ======>              ZEVIEW - Sensor View Analysis             <======\n"
    " ======================================================================\n"
    "\n"
    " This module calculates line-of-sight view data for a ship-mounted sensor.\n"
    " The calculation considers:\n"
    "  - sensor position above the mean free surface, including the\n"
    "    ships 6-DOF motion in waves\n"
    "  - sensors \"look down\" angle, correct for ship motion assuming\n"
    "    sensor is fixed to ship\n"
    "  - curvature of the earth, assuming constant earth radius\n"
    " The earth radius will be inferred from GRAVIN if standard units are used,\n"
    " but can be specified if non-standard units are used or if a modified radius\n"
    " is to be used to correct for refraction.\n"
    "\n"
    " =================================\n"
    " Sensor parameters have not been set\n"
    " Earth radius cannot be inferred from GRAVIN - it will need to be specified\n"
    "\n"
    " Enter sensor position in the INPUT coordinate system\n";

TEST_F(Menu, ChoicesEndTheMenuOrShowItAgain) {
    struct Case {
        const char* what;
        const char* answers;
        std::string out;
        int nstep = 0;  // steps of the loaded record; 0 none loaded
    };
    const std::string m = menu(kNoFile);
    const auto no_data = [](const std::string& item) {
        return "\n ERROR - " + item + " : cannot be run until an output\n    file has been read\n";
    };
    const Case cases[] = {
        {"exit item", "0\n", m},
        {"q as the exit item", "q\n", m},
        {"end of input as the exit item", "", m},
        {"hidden item", "1\n0\n", m + " Invalid option - please reenter\n Select option=>"},
        {"beyond the list", "27\n0\n", m + " Selection out of range - please reenter\n Select option=>"},
        {"sensor view, quit at the first question", "25\nquit\n0\n", m + kSensorViewQuit + m, 20},
        {"crane without time steps", "26\n0\n", m + " ERR??? - Crane and cargo run: the record has no time steps\n" + m, 20},
        {"item still to come, no data", "2\n0\n", m + no_data("Write time history file(s)") + m},
        {"crane, no data", "26\n0\n", m + no_data("Crane and cargo simulation") + m},
        {"trim, no data", "11\n0\n", m + no_data("Trim time record for statistics or output files") + m},
        {"smoothing needs no data", "18\n0\n0\n",
         m + "\n Data Smoothing Options:\n  1 - Small window least-squares fits\n"
             "  3 - Cubic polynomial fits over specified window\n  0 - No smoothing\n Select => <0> " + m},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hold_steps(c.nstep);
        shell_flags().exit_requested = false;
        core::UnitFeed feed(c.answers);
        core::UnitCapture cap(6);
        OutputOptionsMenu();
        EXPECT_EQ(cap.text(), c.out);
        EXPECT_TRUE(shell_flags().exit_requested);
        EXPECT_EQ(plots::plot_state().change_module, 0);
    }
}

TEST_F(Menu, ImpulseResponseFileHidesTheStatisticsItems) {
    outfile::output_header().irf_file = true;
    config::control_data().MIXED = 2;
    hold_steps(20);
    shell_flags().geometry_available = true;
    core::UnitFeed feed("3\n0\n0\n");
    core::UnitCapture cap(6);
    OutputOptionsMenu();
    const std::string m = menu({" 2 - Write time history file(s)", " 3 - Frequency domain coefficients",
                                " 9 - Read new output file", "10 - Change output dimensionalization (scale) factors",
                                "11 - Trim time record for statistics or output files", "12 - Plot geometry",
                                "13 - Run script file", "18 - Set data smoothing option"});
    // Item 3 is the transform of the impulse responses; with no record it lists none.
    const std::string out = cap.text();
    EXPECT_EQ(out.rfind(m, 0), 0U) << out;
    EXPECT_NE(out.find(" This option will transform selected computed radiation impulse response \n"), std::string::npos);
    EXPECT_NE(out.find("IRFs Available for Transformation:"), std::string::npos) << out;
    EXPECT_EQ(out.substr(out.size() - m.size()), m);
    shell_flags().geometry_available = false;
}

TEST_F(Menu, WaveFieldGridCountsPastTheLimitAreAskedAgain) {
    // Counted before any array is sized: the largest ints would wrap, 100000 cubed would
    // ask for petabytes. QUIT at the extents goes back to the menus.
    hold_steps(20);
    core::UnitFeed feed("19\n2\n1\n0\n2147483647 2147483647 2\n100000 100000 100000\n1 3 3\n3 3 3\nQUIT\n0\n0\n");
    core::UnitCapture cap(6);
    OutputOptionsMenu();
    const std::string out = cap.text();
    const std::string ask = " Enter number of grid lines in x,y,z:\n";
    const std::string refused = " ERR??? - At most 10000000 grid nodes (nx*ny*nz) in the wave field\n";
    const std::size_t at = out.find(ask);
    ASSERT_NE(at, std::string::npos) << out;
    const std::string rest = out.substr(at);
    std::size_t n = 0;
    for (std::size_t p = rest.find(refused); p != std::string::npos; p = rest.find(refused, p + 1)) ++n;
    EXPECT_EQ(n, 2U) << rest;
    EXPECT_NE(rest.find("Illegal value(s) : dimensions must be > 1"), std::string::npos) << rest;
    EXPECT_NE(rest.find(" Enter grid extent (xmin,xmax,ymin,ymax,zmin,zmax) in CFD grid coordinates:\n"),
              std::string::npos) << rest;
}

TEST_F(Menu, SeveralRecordsShowTheEnsembleItems) {
    stats::RecordList& rl = stats::record_list();
    rl.records.resize(2);
    rl.nrec = 2;
    rl.currec = 2;
    core::UnitFeed feed("0\n");
    core::UnitCapture cap(6);
    OutputOptionsMenu();
    std::vector<std::string> items = kNoFile;
    items.insert(items.begin() + 10, {"20 - Ensemble statistics", "21 - Ensemble statistics with confidence interval"});
    items[12] = "23 - Write ensemble averaged autocorrelation";
    EXPECT_EQ(cap.text(), menu(items));
}

TEST_F(Menu, GeometryItemStartsTheGeometryView) {
    shell_flags().geometry_available = true;
    {
        core::UnitFeed feed("12\n");
        core::UnitCapture cap(6);
        OutputOptionsMenu();
    }
    EXPECT_EQ(plots::plot_state().change_module, 3);
    EXPECT_EQ(shell_flags().pending_choice, 12);
    // Back from the view the item only clears the pending choice and the menu shows.
    plots::plot_state().change_module = 0;
    {
        core::UnitFeed feed("0\n");
        core::UnitCapture cap(6);
        OutputOptionsMenu();
    }
    EXPECT_EQ(shell_flags().pending_choice, 0);
    EXPECT_TRUE(shell_flags().exit_requested);
    shell_flags().geometry_available = false;
}

// Back from a plot without data (a script read a file that failed), the item of the plot
// is refused and the full menu shows.
TEST_F(Menu, PendingItemWithoutDataShowsTheFullMenu) {
    shell_flags().pending_choice = 6;
    core::UnitFeed feed("0\n");
    core::UnitCapture cap(6);
    OutputOptionsMenu();
    EXPECT_EQ(cap.text(), "\n ERROR - Plot trajectory : cannot be run until an output\n    file has been read\n" +
                              menu(kNoFile));
    EXPECT_EQ(shell_flags().pending_choice, 0);
    EXPECT_EQ(plots::plot_state().change_module, 0);
}

TEST_F(Menu, ReturnsAtOnceWhenAModuleIsActiveOrTheEndIsAsked) {
    core::UnitCapture cap(6);
    plots::plot_state().change_module = 2;
    OutputOptionsMenu();
    plots::plot_state().change_module = 0;
    shell_flags().exit_requested = true;
    OutputOptionsMenu();
    EXPECT_EQ(cap.text(), "");
}

TEST_F(Menu, ReadingAFileWhileNoneIsLoadedEndsAsQuit) {
    core::UnitFeed feed("9\nQUIT\n");
    core::UnitCapture cap(6);
    OutputOptionsMenu();
    EXPECT_EQ(cap.text(), menu(kNoFile) +
                              " \n Enter ZEMA output file name (KIVO for alternate input, QUIT to abort)\n");
    EXPECT_TRUE(shell_flags().exit_requested);
}

}  // namespace
}  // namespace zeview::shell
