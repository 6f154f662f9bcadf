// The framed error box, its front ends and the stops of the library: the box byte for byte
// as its layout gives it, and a stop that ends a program with exit code 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/strings/strings.hpp"
#include "shell/process.hpp"

namespace zeview::strings {
namespace {

using testing::run_to_stop;

// A frame line is a leading blank, n dashes and a line end.
std::string dashes(int n) { return " " + std::string(static_cast<std::size_t>(n), '-') + "\n"; }

// The box for a text with a routine part of 17 characters (F.ReadGridStructV): 17 + 34 dashes.
const std::string kRoutine = "F.ReadGridStructV";
// The part before the first colon is the routine, and the part after it is the detail line.
const std::string kText = "F.ReadGridStructV:<>Lg1.AND.<>Lg2";
const std::string kDetail = "\n          *** <>Lg1.AND.<>Lg2 ***\n\n\n";
// Only the PROGRAM ERROR kind ends with this request line.
const std::string kReport = "     --- Please, report this error ---\n\n\n";

// The frame width is 29 (the length of "  PROGRAM ERROR(110126.1748):"), plus 5 for "  in ", plus
// the routine length: 29 + 5 + 17 = 51. The other kinds, whose heads are shorter, keep the same
// width.
std::string box(const std::string& head, const std::string& tail) {
    return "\n\n" + dashes(51) + head + "(110126.1748):  in " + kRoutine + "\n" + dashes(51) + "\n\n" + kDetail + tail;
}

TEST(ErrorBox, ThreeKindsByteForByte) {
    struct Case {
        int caso;
        std::string want;
    };
    const Case cases[] = {
        {0, box("  PROGRAM ERROR", kReport)},
        {1, box("  FOUND ERROR", "")},
        {2, box("  STOP COMMENT", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        core::UnitCapture out(6);
        // HitErr returns true for each of kinds 0, 1 and 2.
        EXPECT_TRUE(HitErr(c.caso, 6, "110126.1748", kText));
        EXPECT_EQ(out.text(), c.want);
    }
    // The two fixed-kind forms.
    core::UnitCapture out(6);
    EXPECT_TRUE(HitErrProg(6, "110126.1748", kText));
    EXPECT_EQ(out.text(), cases[0].want);
    // The capture is cleared so the second fixed-kind box is compared on its own.
    out.clear();
    EXPECT_TRUE(HitErrFound(6, "110126.1748", kText));
    EXPECT_EQ(out.text(), cases[1].want);
}

TEST(ErrorBox, SplitsAndFrames) {
    struct Case {
        const char* what;
        int caso, unit;
        std::string text, want;
    };
    // With an empty routine the " in" part is left out and the frame is the base width of 29.
    const std::string short_head = "\n\n" + dashes(29) + "  PROGRAM ERROR(050411.1601):\n" + dashes(29) + "\n\n";
    // A text without a colon is all routine, with no detail line: "Sub.X" gives a frame of 29 + 5
    // + 5 = 39. The split is at the first colon, so "a:b" stays whole as detail. Units 0 and -5
    // still write to the captured unit 6. Kind 7 first writes a note with the kind in four columns
    // and then draws a program-error box.
    const Case cases[] = {
        {"no colon: all routine, no detail", 0, 6, "  Sub.X  ",
         "\n\n" + dashes(39) + "  PROGRAM ERROR(050411.1601):  in Sub.X\n" + dashes(39) + "\n\n" + kReport},
        {"leading colon: short frame and detail", 0, 6, " :bad", short_head + "\n          *** bad ***\n\n\n" + kReport},
        {"two colons split at the first", 1, 0, "R:a:b",
         "\n\n" + dashes(35) + "  FOUND ERROR(050411.1601):  in R\n" + dashes(35) + "\n\n\n          *** a:b ***\n\n\n"},
        {"blank text", 0, -5, "   ", short_head + kReport},
        {"unsupported kind", 7, 6, "R:d",
         "\n\n  PROGRAM ERROR(050805.1400) in Fun.\"HitErr\":\n    *** Unsuported \"Caso\"=   7 ***\n\n" + dashes(35) +
             "  PROGRAM ERROR(050411.1601):  in R\n" + dashes(35) + "\n\n\n          *** d ***\n\n\n" + kReport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::UnitCapture out(6);
        HitErr(c.caso, c.unit, "050411.1601", c.text);
        EXPECT_EQ(out.text(), c.want);
    }
}

TEST(ErrorBox, StampFieldIsElevenColumns) {
    core::UnitCapture out(6);
    // The text ":" gives an empty routine and an empty detail, so the head line ends at the colon.
    HitErr(2, 6, "123456789", ":");
    HitErr(2, 6, "1234567890123", ":");
    const std::string t = out.text();
    EXPECT_NE(t.find("  STOP COMMENT(  123456789):\n"), std::string::npos);
    EXPECT_NE(t.find("  STOP COMMENT(12345678901):\n"), std::string::npos);
}

TEST(ErrorBox, TxtNJoinsTrimmedRoutineAndMessage) {
    core::UnitCapture out(6);
    const int units[] = {6};
    // The routine and the message are trimmed and joined, and the box has the FOUND ERROR head.
    EXPECT_TRUE(HitErrTxtN(units, 1, "050411.1601", "  Rtn  ", "  the msg  "));
    EXPECT_NE(out.text().find("  FOUND ERROR(050411.1601):  in Rtn\n"), std::string::npos);
    EXPECT_NE(out.text().find("          *** the msg ***\n"), std::string::npos);
}

TEST(ErrorBox, NoStopFormsReturnAndWriteOncePerUnit) {
    core::UnitCapture out(6);
    const int two[] = {6, 6};
    // With no unit the no-stop form returns false and writes nothing.
    EXPECT_FALSE(HitErrNoStopN({}, "050411.1601", kText));
    EXPECT_EQ(out.text(), "");
    EXPECT_TRUE(HitErrNoStopN(two, "050411.1601", kText));
    EXPECT_FALSE(ProgErrTxtN({}, "050411.1601", "R", "M"));
    EXPECT_TRUE(ProgErrTxtN(std::span<const int>(two, 1), "050411.1601", "R", "M"));
    const std::string t = out.text();
    std::size_t n = 0;
    // Two units give two boxes and a one-unit span gives one, so three heads are counted in all.
    for (std::size_t p = t.find("PROGRAM ERROR("); p != std::string::npos; p = t.find("PROGRAM ERROR(", p + 1)) ++n;
    EXPECT_EQ(n, 3U);
}

// Every stop writes its box (or nothing with no unit) and ends the run with code 1.
TEST(LibraryStops, EndTheRunWithCodeOne) {
    const int two[] = {6, 6};
    struct Case {
        const char* what;
        std::function<void()> stop;
        int boxes;
        const char* head;
    };
    // A box is counted by its head. HitErrStopN and HitErrN with no unit still stop with code 1
    // but write no box. HitErrStop_b with unit 0 writes one box. SpcL with option 3 stops with its
    // own program-error box.
    const Case cases[] = {
        {"HitErrStop", [] { HitErrStop(6, "050411.1601", "R:d"); }, 1, "  PROGRAM ERROR("},
        {"HitErrStop1", [] { HitErrStop1(6, "050411.1601", "R:d"); }, 1, "  FOUND ERROR("},
        {"HitErrStopMsg", [] { HitErrStopMsg("050411.1601", "R", "d"); }, 1, "  PROGRAM ERROR("},
        {"HitErrStopN two units", [&] { HitErrStopN(two, "050411.1601", "R", "d"); }, 2, "  PROGRAM ERROR("},
        {"HitErrStopN no unit", [] { HitErrStopN({}, "050411.1601", "R", "d"); }, 0, "  PROGRAM ERROR("},
        {"StopCommentN", [&] { StopCommentN(std::span<const int>(two, 1), "050411.1601", "R", "d"); }, 1,
         "  STOP COMMENT("},
        {"HitErrStop_b", [] { HitErrStop_b(0, "050411.1601", "R:d"); }, 1, "  PROGRAM ERROR("},
        {"HitErrN", [&] { HitErrN(two, "050411.1601", "R:d"); }, 2, "  PROGRAM ERROR("},
        {"HitErrN no unit", [] { HitErrN({}, "050411.1601", "R:d"); }, 0, "  PROGRAM ERROR("},
        {"SpcL bad option", [] {
             bool b = true;
             SpcL(3, true, b);
         }, 1, "  PROGRAM ERROR(040401.1100):  in Error in \"SpcL\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = run_to_stop(c.stop);
        // A missing code means the callable returned instead of stopping, and that case is ended
        // here.
        ASSERT_TRUE(r.code.has_value());
        EXPECT_EQ(*r.code, 1);
        std::size_t n = 0;
        for (std::size_t p = r.out.find(c.head); p != std::string::npos; p = r.out.find(c.head, p + 1)) ++n;
        EXPECT_EQ(n, static_cast<std::size_t>(c.boxes));
    }
}

// A program that ends in a library stop exits with code 1 and the box on its console.
TEST(LibraryStops, ProgramExitsWithCodeOneAndTheBox) {
    // The whole output must equal the box, so the probe writes nothing else before exiting.
    const auto r = testing::run_program(STRINGS_STOP_PROBE, {"HitErrStop"}, "", "", {});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, box("  PROGRAM ERROR", kReport));
    const auto cat = testing::run_program(STRINGS_STOP_PROBE, {"CAT_C0"}, "", "", {});
    EXPECT_EQ(cat.code, 1);
    EXPECT_NE(cat.out.find(">>> ERROR(080916.1401) in SUBROUTINE CAT_C0"), std::string::npos);
    const auto none = testing::run_program(STRINGS_STOP_PROBE, {"HitErrStopN0"}, "", "", {});
    EXPECT_EQ(none.code, 1);
    // Stopping with no unit exits with code 1 but prints no error head at all.
    EXPECT_EQ(none.out.find("ERROR("), std::string::npos);
}

TEST(StpRtrn, RecordsAClassAndSummarises) {
    core::UnitCapture out(6);
    const int console[] = {6};
    std::string primary = " ";
    // With all counts zero, a blank letter returns false and leaves primary unchanged.
    EXPECT_FALSE(StpRtrn(0, 0, 0, console, " ", primary));
    EXPECT_TRUE(StpRtrn(0, 0, 0, console, "O", primary));
    EXPECT_EQ(primary, "O");
    EXPECT_EQ(out.text(), "");
    // The summary names "O", the letter recorded earlier, not "S". The description is followed by
    // 30 blanks, and the two frames are 39 and 41 dashes wide.
    EXPECT_TRUE(StpRtrn(2, 1, 0, console, "S", primary));
    const std::string d39 = dashes(39), d41 = dashes(41);
    EXPECT_EQ(out.text(), "\n" + d39 + "    Errors:     2\n  Warnings:     1\n  Comments:     0\n" + d39 + "\n\n" + d41 +
                              " Tevra primary error code: \"O\"  --> Opening File Error" + std::string(30, ' ') + "\n" +
                              d41 + "\n\n");
}

TEST(StpRtrn, UnknownLetterListsTheClasses) {
    core::UnitCapture out(6);
    const int console[] = {6};
    std::string primary = "x";
    // An unknown letter still returns true and sets primary to "p".
    EXPECT_TRUE(StpRtrn(0, 0, 0, console, "x", primary));
    EXPECT_EQ(primary, "p");
    const std::string t = out.text();
    EXPECT_NE(t.find(" Program Error (040329.1110) in Fun. \"StpRtrn\": \n"), std::string::npos);
    EXPECT_NE(t.find(" *** \"Cod\" flag \"x\"  not recognized ***\n"), std::string::npos);
    EXPECT_NE(t.find("     \"C\"   ---> No convergence associated to input data"), std::string::npos);
    EXPECT_NE(t.find("     \"y\"   ---> System Error"), std::string::npos);
    std::size_t rows = 0;
    for (std::size_t p = t.find("   ---> "); p != std::string::npos; p = t.find("   ---> ", p + 1)) ++rows;
    // The list of classes has 21 rows, each marked by "   ---> ".
    EXPECT_EQ(rows, 21U);
}

}  // namespace
}  // namespace zeview::strings
