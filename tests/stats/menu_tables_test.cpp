// The main menu's table items: the quantity list, then the writer's own dialogue (a blank
// name for the screen, a file name with the format question), and back to the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/config.hpp"
#include "core/failures.hpp"
#include "core/fio.hpp"
#include "stats/loaded_file.hpp"
#include "stats/tables.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

void hold_file() {
    LoadedFile f;
    f.isea = 0;
    f.freq.clear();
    stats::HoldRecordAlone(load(f));
    outfile::OutputHeader& h = outfile::output_header();
    h.time_history_file = true;
    h.file_name = "a.out";
    plots::OutputScaleFactors& sf = plots::output_scale_factors();
    sf.time_scale = 1.0F;
    for (auto& kind : sf.qnt_scale) kind.fill(1.0F);
    shell::shell_flags().exit_requested = false;
}

TEST(MenuTables, StatisticsTableOnTheScreen) {
    hold_file();
    core::UnitFeed feed("4\n1\n\n\n0\n0\n");
    core::UnitCapture cap(6);
    shell::OutputOptionsMenu();
    const std::string out = cap.text();
    EXPECT_TRUE(has(out, " Quantity for Data Statistics:\n")) << out;
    EXPECT_TRUE(has(out, " Enter file for statistical output\n (BLANK to print to screen, QUIT to abort)\n")) << out;
    EXPECT_TRUE(has(out, "\n Position of CG\n")) << out;
    EXPECT_TRUE(has(out, "\nMean (Average)  ")) << out;
    EXPECT_TRUE(has(out, "Hit RETURN to continue...")) << out;
    EXPECT_FALSE(has(out, "Statistics written to")) << out;
}

TEST(MenuTables, TimeHistoryToAFile) {
    hold_file();
    TempDir dir;
    const std::string name = dir.file("h.txt");
    core::UnitFeed feed("2\n1\n" + name + "\nF\n\n0\n0\n");
    core::UnitCapture cap(6);
    shell::OutputOptionsMenu();
    const std::string out = cap.text();
    EXPECT_TRUE(has(out, " Quantity for Time History File:\n")) << out;
    EXPECT_TRUE(has(out, " Enter time history output file name: Position of CG\n")) << out;
    EXPECT_TRUE(has(out, "\n Time history of Position of CG\n written to " + name + "\n")) << out;
    std::ifstream in(name);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "Time History of Position of CG");
    EXPECT_EQ(second, " for ZEMA file a.out");
}

// The main menu's item 2 for the shear at the X cuts, the table going to NAME (blank: the
// screen), with the cuts' positions at LENOUT; the console's text and the failures noted.
std::pair<std::string, long> shear_table(const std::string& name, float lenout, const std::string& item = "2") {
    hold_file();
    config::control_data().XMC[0][0] = -0.4F;
    config::control_data().XMC[1][0] = 0.3F;
    outfile::output_header().LENOUT = lenout;
    const long before = core::failures_noted();
    core::UnitFeed feed(item + "\n13\n" + name + "\n" + (name.empty() || item != "2" ? "" : "F\n") + "\n0\n0\n");
    core::UnitCapture cap(6);
    shell::OutputOptionsMenu();
    return {cap.text(), core::failures_noted() - before};
}

// A table for the screen is judged as its file is: at a length whose cut positions its
// heading's fields cannot hold, the file is refused and so is the screen, with the same
// message and nothing of the table shown; where they fit, the screen shows what the file holds.
TEST(MenuTables, TimeHistoryOnTheScreenIsJudgedAsItsFileIs) {
    TempDir dir;
    const std::string name = dir.file("h.txt");
    const auto [to_file, file_failed] = shear_table(name, 1.0e7F);
    const std::string lost = " ERR??? - The value -4.0000E+06 is too wide for its field (f14.6) in line 4 of ";
    EXPECT_TRUE(has(to_file, lost + name + "\n          " + name + " is left as it was\n")) << to_file;
    EXPECT_FALSE(std::filesystem::exists(name));
    EXPECT_GT(file_failed, 0);
    const auto [on_screen, screen_failed] = shear_table("", 1.0e7F);
    EXPECT_TRUE(has(on_screen, "\n" + lost + "the table for the screen\n          nothing of it is shown\n Hit RETURN"))
        << on_screen;
    EXPECT_FALSE(has(on_screen, "Time History of")) << on_screen;
    EXPECT_FALSE(has(on_screen, "*")) << on_screen;
    EXPECT_GT(screen_failed, 0);

    const auto [written, written_failed] = shear_table(name, 100.0F);
    EXPECT_EQ(written_failed, 0) << written;
    const std::string held = slurp(name);
    ASSERT_TRUE(has(held, "Time History of")) << held;
    const auto [shown, shown_failed] = shear_table("", 100.0F);
    EXPECT_EQ(shown_failed, 0) << shown;
    EXPECT_TRUE(has(shown, "(BLANK to print to screen, QUIT to abort)\n" + held + " Hit RETURN")) << shown;

    // The statistics table's heading names the cuts the same way.
    const auto [stats_file, stats_file_failed] = shear_table(name, 1.0e7F, "4");
    EXPECT_TRUE(has(stats_file, " is too wide for its field (f14.6) in line 3 of " + name + "\n")) << stats_file;
    const auto [stats_screen, stats_failed] = shear_table("", 1.0e7F, "4");
    EXPECT_TRUE(has(stats_screen, " is too wide for its field (f14.6) in line 3 of the table for the screen\n"
                                  "          nothing of it is shown\n Hit RETURN")) << stats_screen;
    EXPECT_FALSE(has(stats_screen, "*")) << stats_screen;
    EXPECT_GT(stats_failed, 0);
}

// A message naming a component whose label lost its cut's position names the cut by number.
TEST(MenuTables, ACutWhoseLabelLostItsPositionIsNamedByNumber) {
    plots::PlotLabels& pl = plots::plot_labels();
    pl.curve_labels = {"**************", "      0.300000"};
    EXPECT_EQ(stats::ComponentName(1), "cut 1");
    EXPECT_EQ(stats::ComponentName(2), "0.300000");
}

}  // namespace
}  // namespace zeview::testing
