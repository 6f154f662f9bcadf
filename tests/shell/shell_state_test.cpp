// Start values of the shell's program-wide records.
#include <gtest/gtest.h>

#include "shell/shell_state.hpp"

namespace zeview::shell {
namespace {

// f is a copy, so these checks read the start values once; units 12 to 15 are the four script
// units.
TEST(ShellState, StartValuesOfTheFlags) {
    const ShellFlags f = shell_flags();
    EXPECT_EQ(f.aux_unit, 11);
    EXPECT_EQ(f.script_units, (std::array<int, 4>{12, 13, 14, 15}));
    EXPECT_EQ(f.plot_suboption, 0);
    EXPECT_EQ(f.pending_choice, 0);
    EXPECT_EQ(f.initial_plot, 0);
    EXPECT_FALSE(f.exit_requested);
    EXPECT_FALSE(f.script_pending);
    EXPECT_FALSE(f.continue_after_script);
}

TEST(ShellState, OneTableOfScriptVariablesForTheRun) {
    EXPECT_EQ(script_variables().count, 0);
    script_variables().entry[0] = {"ROOT", "run1"};
    script_variables().count = 1;
    // Both calls give the same object, so a write through one is seen through the next.
    EXPECT_EQ(&script_variables(), &script_variables());
    EXPECT_EQ(script_variables().entry[0].value, "run1");
    // Assigning a default-built table empties it for later tests, while entry keeps its fixed 100
    // slots.
    script_variables() = ScriptVariables{};
    EXPECT_EQ(script_variables().count, 0);
    EXPECT_EQ(script_variables().entry.size(), 100u);
}

}  // namespace
}  // namespace zeview::shell
