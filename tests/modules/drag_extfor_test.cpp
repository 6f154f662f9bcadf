// Tests of the DRAG_ELEMENT and EXTFOR modules. Echo lines by hand from the edit
// descriptors (i6, i5, g14.6).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modules/env_modules.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

using test::ReadResult;

// Returns both the status and the instance number; passing limchk = 0 turns off the limit on the
// number of elements.
ReadResult read_drag(std::string_view text, int ship = 1, int limchk = 1) {
    return test::read_entry(READDRAG_ELEMENT, text, ship, limchk);
}
// Maps the 1-based element number to the zero-based vector.
const DragElement& elem(int k) { return drag_element_data().elem[static_cast<std::size_t>(k - 1)]; }

// The echo header; the instance count follows it in I5.
const std::string DRAG_HEAD = "\n$DRAG_ELEMENT:\n!Drag/added mass element input module specification";

TEST(DRAG_ELEMENT, OnlyTheType) {
    INITDRAG_ELEMENT();
    // A block holding only the type reads cleanly as element 1 and leaves the other fields zero,
    // so the check reports both area and normal, 2 errors.
    EXPECT_EQ(read_drag("1\n"), (ReadResult{0, 1}));
    EXPECT_EQ(elem(1).DRAG_ELEM_TYPE, 1);
    EXPECT_EQ(elem(1).DRAG_ELEM_AREA, 0.0f);
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKDRAG_ELEMENT, nerr),
              " ERRDRAGELEM03 - drag/added mass element area DRAG_ELEM_AREA must be positive\n"
              " ERRDRAGELEM04 - drag/added mass elementnormal DRAG_ELEM_NORM cannot be {0,0,0}\n");
    EXPECT_EQ(nerr, 2);
}

TEST(DRAG_ELEMENT, WholeBlockEchoAndRoundTrip) {
    INITDRAG_ELEMENT();
    // A complete block: type, centre, normal, area, drag coefficient and added-mass volume. The
    // second block is for ship 2, uses commas, and is still numbered 2, so instances count across
    // ships.
    ASSERT_EQ(read_drag("2\n10 -2.5 1\n0 0 2\n0.75\n1.2\n0.125\n"), (ReadResult{0, 1}));
    ASSERT_EQ(read_drag("0\n20, 0, -3\n1 0 0\n2\n0.8\n0\n", 2), (ReadResult{0, 2}));
    const std::string one = DRAG_HEAD + "    1\n" +
                            "!DRAGELEM01 DRAG_ELEM_TYPE - Drag/added mass option\n     2\n"
                            "!DRAGELEM02 DRAG_ELEM_CENT(3) - Center point\n"
                            "   10.0000      -2.50000       1.00000    \n"
                            "!DRAGELEM03 DRAG_ELEM_NORM(3) - Normal vector\n"
                            "   0.00000       0.00000       2.00000    \n"
                            "!DRAGELEM04 DRAG_ELEM_AREA - Projected area\n  0.750000    \n"
                            "!DRAGELEM05 DRAG_ELEM_CD - Drag coefficient\n   1.20000    \n"
                            "!DRAGELEM06 DRAG_ELEM_VADM - Added mass volume\n  0.125000    \n";
    EXPECT_EQ(test::echo_text(ECHODRAG_ELEMENT, 0, 1, 1), one);
    // Instance 0 echoes every element, and its text begins with the echo of instance 1.
    const std::string all = test::echo_text(ECHODRAG_ELEMENT, 0, 1, 0);
    EXPECT_EQ(all.substr(0, one.size()), one);
    const DRAG_ELEMENT_DATA before = drag_element_data();
    EXPECT_EQ(test::read_back_fresh(all), "");
    const DRAG_ELEMENT_DATA& after = drag_element_data();
    ASSERT_EQ(after.count, 2);
    for (int k = 0; k < 2; ++k) {
        const DragElement &a = after.elem[k], &b = before.elem[k];
        EXPECT_EQ(a.DRAG_ELEM_TYPE, b.DRAG_ELEM_TYPE);
        EXPECT_EQ(a.DRAG_ELEM_CENT, b.DRAG_ELEM_CENT);
        EXPECT_EQ(a.DRAG_ELEM_NORM, b.DRAG_ELEM_NORM);
        EXPECT_EQ(a.DRAG_ELEM_AREA, b.DRAG_ELEM_AREA);
        EXPECT_EQ(a.DRAG_ELEM_CD, b.DRAG_ELEM_CD);
        EXPECT_EQ(a.DRAG_ELEM_VADM, b.DRAG_ELEM_VADM);
    }
}

TEST(DRAG_ELEMENT, EleventhBlockReplacesTheTenth) {
    INITDRAG_ELEMENT();
    // Ten blocks fill the table, each returned as instance k.
    for (int k = 1; k <= 10; ++k) ASSERT_EQ(read_drag("1\n" + std::to_string(k) + " 0 0\n"), (ReadResult{0, k}));
    core::UnitCapture console(6);
    // The eleventh block is still read but replaces element 10, whose centre becomes 99; the
    // status is DIMENSION_ERROR and the count stays 10.
    EXPECT_EQ(read_drag("2\n99 0 0\n"), (ReadResult{DIMENSION_ERROR, 10}));
    EXPECT_EQ(console.text(), " ERRDRAGELEM01 - Too many DRAG_ELEMENT modules specified\n"
                              "          Only MDRAG_ELEM=   10 are allowed\n");
    EXPECT_EQ(drag_element_data().count, 10);
    EXPECT_EQ(elem(10).DRAG_ELEM_CENT[0], 99.0f);
    // Without the limit check the count grows; the check then reports it.
    EXPECT_EQ(read_drag("2\n98 0 0\n", 1, 0), (ReadResult{0, 10}));
    EXPECT_EQ(drag_element_data().count, 11);
    int nerr = 0;
    const std::string text = test::check_text(CHKDRAG_ELEMENT, nerr);
    EXPECT_EQ(text.substr(0, 57), " ERRDRAGELEM01 - Too many DRAG_ELEMENT modules specified\n");
    // Status -1 writes only the header, which carries the count 11.
    EXPECT_EQ(test::echo_text(ECHODRAG_ELEMENT, -1, 1, 10), DRAG_HEAD + "   11\n");
}

TEST(DRAG_ELEMENT, ChecksOfTypeAndArea) {
    struct Case {
        std::string block;
        std::string out;
    };
    // Types 3 and -1 are rejected; type 0 with area 1 passes; type 0 with area 0 fails only the
    // area check.
    const Case cases[] = {
        {"3\n0 0 0\n0 0 1\n1\n", " ERRDRAGELEM02 - Invalid drag/added masstype DRAG_ELEM_TYPE =     3\n"},
        {"-1\n0 0 0\n0 0 1\n1\n", " ERRDRAGELEM02 - Invalid drag/added masstype DRAG_ELEM_TYPE =    -1\n"},
        {"0\n0 0 0\n0 0 1\n1\n", ""},
        {"0\n0 0 0\n0 0 1\n0\n", " ERRDRAGELEM03 - drag/added mass element area DRAG_ELEM_AREA must be positive\n"},
    };
    for (const Case& c : cases) {
        INITDRAG_ELEMENT();
        ASSERT_EQ(read_drag(c.block).status, 0);
        int nerr = 0;
        EXPECT_EQ(test::check_text(CHKDRAG_ELEMENT, nerr), c.out) << c.block;
    }
}

TEST(DRAG_ELEMENT, StatusesAndPartialEcho) {
    INITDRAG_ELEMENT();
    // An empty block fails its first read with status 1 yet takes instance 1. The bad value on the
    // normal line gives status 3 and instance 2.
    EXPECT_EQ(read_drag(""), (ReadResult{1, 1}));
    EXPECT_EQ(read_drag("1\n1 2 3\n0 x 1\n"), (ReadResult{3, 2}));
    // The echo with status 3 stops after the normal line, which shows as zeros because that read
    // failed.
    EXPECT_EQ(test::echo_text(ECHODRAG_ELEMENT, 3, 1, 2),
              DRAG_HEAD + "    2\n!DRAGELEM01 DRAG_ELEM_TYPE - Drag/added mass option\n     1\n"
                          "!DRAGELEM02 DRAG_ELEM_CENT(3) - Center point\n"
                          "   1.00000       2.00000       3.00000    \n"
                          "!DRAGELEM03 DRAG_ELEM_NORM(3) - Normal vector\n"
                          "   0.00000       0.00000       0.00000    \n");
}

// L = 100: centre / L, normal to unit length, area / L**2, volume / L**3; then moved to
// ship axes of ship 2 (its own transform), with a 90 degree turn about z.
TEST(DRAG_ELEMENT, ScaleAndMove) {
    INITDRAG_ELEMENT();
    // The element for ship 2 scales to a centre of (0.5, 0.1, -0.05), a normal of (0, 0, 2) / 2,
    // an area of 200 / 1e4 = 0.02 and a volume of 3000 / 1e6 = 0.003.
    ASSERT_EQ(read_drag("1\n50 10 -5\n0 0 2\n200\n1\n3000\n", 2).status, 0);
    ASSERT_EQ(read_drag("1\n0 0 0\n0 0 0\n1\n", 1).status, 0);
    NDIMDRAG_ELEMENT(0, 1025.0f, 9.81f, 100.0f, 57.29578f, 57.29578f);
    EXPECT_EQ(elem(1).DRAG_ELEM_CENT, (Vec3{0.5f, 0.1f, -0.05f}));
    EXPECT_EQ(elem(1).DRAG_ELEM_NORM, (Vec3{0, 0, 1}));
    // A zero normal is left as zero, not normalised.
    EXPECT_EQ(elem(2).DRAG_ELEM_NORM, (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(elem(1).DRAG_ELEM_AREA, 0.02f);
    EXPECT_FLOAT_EQ(elem(1).DRAG_ELEM_VADM, 0.003f);
    ShipVectors s1{}, s2{};
    ShipRotations r{};
    // Every ship gets the identity rotation except ship 2, at index 1.
    for (auto& m : r) m = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    s1[1] = {-0.5f, 0, 0};
    s2[1] = {0, 0, 1};
    r[1] = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};  // columns: x -> y, y -> -x
    // The centre is turned as R (p + s1) + s2: (0.5, 0.1, -0.05) + (-0.5, 0, 0) = (0, 0.1, -0.05);
    // the turn gives (-0.1, 0, -0.05), and adding 1 to z gives 0.95.
    TRNDRAG_ELEMENT(s1, r, s2);
    EXPECT_FLOAT_EQ(elem(1).DRAG_ELEM_CENT[0], -0.1f);
    EXPECT_FLOAT_EQ(elem(1).DRAG_ELEM_CENT[1], 0.0f);
    EXPECT_FLOAT_EQ(elem(1).DRAG_ELEM_CENT[2], 0.95f);
    // A normal along z is unchanged by a turn about z.
    EXPECT_EQ(elem(1).DRAG_ELEM_NORM, (Vec3{0, 0, 1}));
}

// --- EXTFOR ---------------------------------------------------------------------------------

ReadResult read_ext(std::string_view text, int ship = 1) { return test::read_entry(READEXTFOR, text, ship); }
// Entries are kept per ship, both indices 1-based.
const ExtForce& entry(int ship, int k) {
    return extfor_data().entry[static_cast<std::size_t>(ship - 1)][static_cast<std::size_t>(k - 1)];
}
const std::string EXT_HEAD = "\n$EXTFOR:\n!User specified external force input module entry ";

TEST(EXTFOR, OptionWithoutParameters) {
    INITEXTFOR();
    // An option with no following values reads as nval 0 and echoes only the option.
    EXPECT_EQ(read_ext("3\n"), (ReadResult{0, 1}));
    EXPECT_EQ(entry(1, 1).nval, 0);
    EXPECT_EQ(test::echo_text(ECHOEXTFOR, 0, 1, 1), EXT_HEAD + "    1\n!EXTFOR01 EXTFOROPT - force option\n     3\n");
}

TEST(EXTFOR, ParametersOverLinesAndRoundTrip) {
    INITEXTFOR();
    // The values continue over lines, and the labelled values "A=4, B=5" still give 4 and 5, so
    // nval is 5; the echo prints three values to a line.
    ASSERT_EQ(read_ext("2\n1 2 3\nA=4, B=5\n"), (ReadResult{0, 1}));
    EXPECT_EQ(entry(1, 1).nval, 5);
    const std::string text = test::echo_text(ECHOEXTFOR, 0, 1, 0);
    EXPECT_EQ(text, EXT_HEAD + "    1\n!EXTFOR01 EXTFOROPT - force option\n     2\n"
                               "!EXTFOR02 EXTFORVAL - parameter values\n"
                               "   1.00000       2.00000       3.00000    \n"
                               "   4.00000       5.00000    \n");
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_EQ(entry(1, 1).nval, 5);
    EXPECT_EQ(entry(1, 1).EXTFORVAL[4], 5.0f);
}

TEST(EXTFOR, ThirteenValuesAtMost) {
    INITEXTFOR();
    std::string line;
    for (int i = 1; i <= 20; ++i) line += std::to_string(i) + " ";
    // Twenty values on one line and two on the next give only the first 13.
    ASSERT_EQ(read_ext("1\n" + line + "\n21 22\n"), (ReadResult{0, 1}));
    EXPECT_EQ(entry(1, 1).nval, 13);
    EXPECT_EQ(entry(1, 1).EXTFORVAL[12], 13.0f);
}

// A parameter past column 256 is a parameter of its line.
TEST(EXTFOR, ParameterPastColumn256Counts) {
    INITEXTFOR();
    // The 3 after 300 blanks is still read, as the third value.
    ASSERT_EQ(read_ext("2\n1 2" + std::string(300, ' ') + "3\n"), (ReadResult{0, 1}));
    EXPECT_EQ(entry(1, 1).nval, 3);
    EXPECT_EQ(entry(1, 1).EXTFORVAL[2], 3.0f);
}

TEST(EXTFOR, ElevenBlocksAndShipsApart) {
    INITEXTFOR();
    // Ten option blocks fill ship 1; ship 2 keeps its own count and starts at instance 1.
    for (int k = 1; k <= 10; ++k) ASSERT_EQ(read_ext(std::to_string(k) + "\n"), (ReadResult{0, k}));
    EXPECT_EQ(read_ext("7\n1\n", 2), (ReadResult{0, 1}));
    core::UnitCapture console(6);
    // The eleventh block for ship 1 replaces entry 10 with option 11 and returns DIMENSION_ERROR
    // at instance 10.
    EXPECT_EQ(read_ext("11\n"), (ReadResult{DIMENSION_ERROR, 10}));
    EXPECT_EQ(console.text(), " ERREXTFOR01 - Too many external forces EXTFOR specified, only MEXTFOR=   10 are allowed\n");
    EXPECT_EQ(extfor_data().count[0], 10);
    EXPECT_EQ(entry(1, 10).EXTFOROPT, 11);
    EXPECT_EQ(extfor_data().count[1], 1);
    EXPECT_EQ(entry(2, 1).EXTFOROPT, 7);
    // Once ship 1 is full, even an empty block is answered with DIMENSION_ERROR, not with a read
    // status.
    EXPECT_EQ(read_ext(""), (ReadResult{DIMENSION_ERROR, 10}));
    INITEXTFOR();
    // Failed reads still take an instance: the empty block gets 1 and the bad option gets 2.
    EXPECT_EQ(read_ext(""), (ReadResult{1, 1}));
    EXPECT_EQ(read_ext("x\n"), (ReadResult{1, 2}));
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKEXTFOR, nerr), "");
    // A negative value count is reported as a logic error and counts once.
    extfor_data().entry[0][1].nval = -1;
    EXPECT_EQ(test::check_text(CHKEXTFOR, nerr), " LOGIC ERROR in external force input\n");
    EXPECT_EQ(nerr, 1);
}

}  // namespace
}  // namespace zeview::modules
