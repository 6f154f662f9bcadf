// Tests of the TEVRA module.
#include <gtest/gtest.h>

#include <string>

#include "modules/env_modules.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

using test::ReadResult;

// Reads one block through READTEVRA. The ship defaults to 1 and the limit check to on.
ReadResult read_tevra(std::string_view text, int ship = 1, int limchk = 1) {
    return test::read_entry(READTEVRA, text, ship, limchk);
}

// The echo expected for one group: its own $TEVRA: block, with the name on the line after the
// record comment.
std::string tevra_block(std::string_view name) {
    return "\n$TEVRA:\n!TEVRA integrated vortex lattice calculation input module\n"
           "!TEVRA01 TEVRA_GROUPNAME - identifier for vortex lattice group\n" +
           std::string(name) + "\n";
}

TEST(TEVRA, ThreeGroupsEchoAndRoundTrip) {
    INITTEVRA();
    // With no group read, the echo is empty.
    EXPECT_EQ(test::echo_text(ECHOTEVRA, 0, 1, 0), "");
    // The instance is the group's number, one per block read.
    EXPECT_EQ(read_tevra("foil fwd\n"), (ReadResult{0, 1}));
    EXPECT_EQ(read_tevra("foil aft\n"), (ReadResult{0, 2}));
    EXPECT_EQ(read_tevra("$HOME/rudder\n"), (ReadResult{0, 3}));
    const std::string text = test::echo_text(ECHOTEVRA, 0, 1, 0);
    EXPECT_EQ(text, tevra_block("foil fwd") + tevra_block("foil aft") + tevra_block("$HOME/rudder"));
    // Instance 2 echoes only the second group.
    EXPECT_EQ(test::echo_text(ECHOTEVRA, 0, 1, 2), tevra_block("foil aft"));
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_EQ(tevra_data().count, 3);
    EXPECT_EQ(tevra_data().TEVRA_GROUPNAME[2], "$HOME/rudder");
}

TEST(TEVRA, ElevenBlocks) {
    INITTEVRA();
    for (int k = 1; k <= 10; ++k) ASSERT_EQ(read_tevra("g" + std::to_string(k) + "\n"), (ReadResult{0, k}));
    core::UnitCapture console(6);
    // The eleventh block reports the dimension error as instance 10 and overwrites the tenth name.
    EXPECT_EQ(read_tevra("g11\n"), (ReadResult{DIMENSION_ERROR, 10}));
    EXPECT_EQ(console.text(), " ERRTEVRA01 - Too many vortex lattice groups defined\n"
                              "          Only TEVRA_DGROUPS=   10 are allowed\n");
    EXPECT_EQ(tevra_data().count, 10);
    EXPECT_EQ(tevra_data().TEVRA_GROUPNAME[9], "g11");
    // The echo of all eleven blocks, read back: ten groups, the last the eleventh's name.
    const std::string text = test::echo_text(ECHOTEVRA, 0, 1, 0);
    // Reading back the echo rebuilds the ten groups as they stand.
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_EQ(tevra_data().count, 10);
    EXPECT_EQ(tevra_data().TEVRA_GROUPNAME[9], "g11");
}

TEST(TEVRA, BlankNameAndOtherShip) {
    INITTEVRA();
    EXPECT_EQ(read_tevra(""), (ReadResult{0, 1}));  // the parser's blank line: a blank name
    int nerr = 0;
    // The check rejects a blank name and counts it as one error.
    EXPECT_EQ(test::check_text(CHKTEVRA, nerr), "ERRTEVRA?? - Blank groupname not allowed\n");
    EXPECT_EQ(nerr, 1);
    // A block for another ship takes no group: the instance is 0 and the count stays 1.
    EXPECT_EQ(read_tevra("x\n", 2), (ReadResult{0, 0}));
    EXPECT_EQ(tevra_data().count, 1);
    EXPECT_EQ(test::echo_text(ECHOTEVRA, 0, 2, 1), "WRN??? - Module TEVRA ignored in input file for ship    2\n");
}

}  // namespace
}  // namespace zeview::modules
