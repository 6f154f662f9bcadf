// The main menu's table items: the quantity list, then the writer's own dialogue (a blank
// name for the screen, a file name with the format question), and back to the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/fio.hpp"
#include "stats/loaded_file.hpp"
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

}  // namespace
}  // namespace zeview::testing
