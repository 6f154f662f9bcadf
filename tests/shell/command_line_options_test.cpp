// The options of the command line, one row each: the option, spelled in any case, sets its
// setting. A -help after it ends the parse before any file or prompt, so the settings the
// options made can be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/host.hpp"
#include "plotstate/plots.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"

namespace zeview::testing {
namespace {

using Flags = shell::ShellFlags;
using Plot = plots::PlotState;

// Each row pairs an option word with a check of the one setting it should change; the check
// receives both the shell flags and the plot state because different options write to different
// ones.
struct Case {
    const char* option;
    bool (*holds)(const Flags& f, const Plot& ps);
};

// Mixed spellings such as -Plot_Anim, -GUI and -White exercise case-blind matching; several words
// share a setting, e.g. -anim, -animation and -Plot_Anim all give initial_plot 2.
const Case kCases[] = {
    {"-anim", [](const Flags& f, const Plot&) { return f.initial_plot == 2; }},
    {"-animation", [](const Flags& f, const Plot&) { return f.initial_plot == 2; }},
    {"-trajectory", [](const Flags& f, const Plot&) { return f.initial_plot == 3; }},
    {"-plot", [](const Flags& f, const Plot&) { return f.initial_plot == 1; }},
    {"-Plot_Anim", [](const Flags& f, const Plot&) { return f.initial_plot == 2; }},
    {"-plot_traj", [](const Flags& f, const Plot&) { return f.initial_plot == 3; }},
    {"-plot_geometry", [](const Flags& f, const Plot&) { return f.initial_plot == 4; }},
    {"-menu", [](const Flags&, const Plot& ps) { return ps.options_menu_pending; }},
    {"-GUI", [](const Flags&, const Plot& ps) { return ps.options_menu_pending; }},
    {"-do_eta", [](const Flags& f, const Plot&) { return f.do_eta; }},
    {"-debug_flow", [](const Flags&, const Plot& ps) { return ps.debug_flow; }},
    {"-deg", [](const Flags& f, const Plot&) { return f.output_degrees; }},
    {"-r", [](const Flags&, const Plot& ps) { return ps.background_mode == 1; }},
    {"-black_bg", [](const Flags&, const Plot& ps) { return ps.background_mode == 2; }},
    {"-White", [](const Flags&, const Plot& ps) { return ps.background_mode == 3; }},
};

TEST(CommandLineOptions, EachOptionSetsItsSetting) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.option);
        // -help comes after the option, so the option is applied before the parse stops and no
        // file is read.
        std::vector<std::string> words{"zeview", c.option, "-help"};
        std::vector<char*> argv;
        // argv points into the strings held by words, so words must outlive the parse.
        for (std::string& w : words) argv.push_back(w.data());
        core::set_command_line(static_cast<int>(argv.size()), argv.data());
        // Both global settings are reset on every row, so one option's effect cannot satisfy the
        // next row's check.
        shell::shell_flags() = Flags{};
        plots::plot_state() = Plot{};
        shell::CommandScript script;
        core::UnitCapture unit6(6);
        try {
            shell::ProcessCommandLine(script);
            // Reached only if the parse returned instead of stopping at -help.
            ADD_FAILURE() << "-help did not end the parse";
        } catch (const core::RunStop& stop) {
            EXPECT_EQ(stop.code(), 0);
        }
        EXPECT_TRUE(c.holds(shell::shell_flags(), plots::plot_state()));
        EXPECT_EQ(unit6.text().find("Unrecognized"), std::string::npos);
    }
    // Clears the command line so later tests in the process do not see these words.
    core::set_command_line(0, nullptr);
}

}  // namespace
}  // namespace zeview::testing
