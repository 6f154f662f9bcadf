// moves_test.cpp: reversal, counters, inserting and moving one element or a run, and
// shifting a run by an offset. Expected arrays and messages by hand.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "../../core/run_stop.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/test_util.hpp"

namespace zeview::numeric {
namespace {

using zeview::testing::run_to_stop;
using test::V;
using I = std::vector<int>;

TEST(Reverse, InPlaceAndCopies) {
    I a{1, 2, 3, 4, 5};
    ReverseArrI(5, a);
    EXPECT_EQ(a, (I{5, 4, 3, 2, 1}));
    // Counts of 1, 0 and a negative value leave the array as it was.
    for (const int n : {1, 0, -4}) {
        ReverseArrI_b(n, a);
        EXPECT_EQ(a, (I{5, 4, 3, 2, 1}));
    }
    V r{1.5, 2.5, 3.5, 4.5};
    ReverseArrR8(4, r);
    EXPECT_EQ(r, (V{4.5, 3.5, 2.5, 1.5}));
    // RevCopyVecR8 copies the first three of r in reverse order into b and leaves r itself
    // untouched.
    V b(3);
    RevCopyVecR8(r, b, 3);
    EXPECT_EQ(b, (V{2.5, 3.5, 4.5}));
    EXPECT_EQ(r[0], 4.5);
    I c(3), d(3);
    RevCopyVecI(I{7, 8, 9, 10}, c, 3);
    EXPECT_EQ(c, (I{9, 8, 7}));
    // Only two elements are copied in reverse, {9, 8} into {8, 9}, so d's third element keeps its
    // 0.
    RevCopyVecI_b(c, d, 2);
    EXPECT_EQ(d, (I{8, 9, 0}));
    ReverseArrI_c(3, c);
    EXPECT_EQ(c, (I{7, 8, 9}));
    std::vector<std::string> t{"abcd", "efgh"};
    std::string w(2, ' ');
    // The work text w has room for two characters, so "abcd" passes through it as "ab" and comes
    // back padded to four characters.
    ReverseArrC(2, t, w);
    EXPECT_EQ(t, (std::vector<std::string>{"efgh", "ab  "}));  // a short work text cuts
}

TEST(Reverse, RowsOrColumnsOfATwoIndexArray) {
    // The values are stored column by column with leading dimension dI = 3. The third entry of
    // each column lies outside nI = 2 and must stay 0.0 under both reversals.
    const V start{1.5, 2.5, 0.0, 3.5, 4.5, 0.0, 5.5, 6.5, 0.0};  // dI = 3, nI = 2, nJ = 3
    V a = start;
    // Mode 0 reverses the order of the three columns. Mode -1 reverses the two entries inside each
    // column instead.
    InvArray22R(0, 3, 2, 3, a);
    EXPECT_EQ(a, (V{5.5, 6.5, 0.0, 3.5, 4.5, 0.0, 1.5, 2.5, 0.0}));
    a = start;
    InvArray22R(-1, 3, 2, 3, a);
    EXPECT_EQ(a, (V{2.5, 1.5, 0.0, 4.5, 3.5, 0.0, 6.5, 5.5, 0.0}));
    I ai(6);
    // In this call dI = 2 and nI = 3: nI exceeds dI, so the run stops before ai is touched.
    const auto stop = run_to_stop([&] { InvArray22I(-1, 2, 3, 1, ai); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out.substr(0, stop.out.find("\n\n")), " nI,dI =    3    2");
    EXPECT_NE(stop.out.find("PROGRAM ERROR(091230.1702):  in Sub.InvArray22I()"), std::string::npos);
    EXPECT_NE(stop.out.find("*** nI > dI ***"), std::string::npos);
}

TEST(Counters, IncrementsAndTheirChecks) {
    // p1Cap raises i only up to the cap. The first call reaches 5 and clears flag, and the second,
    // already at the cap, stays at 5 and sets flag.
    int i = 4;
    bool flag = true;
    EXPECT_EQ(p1Cap(i, 5, flag), 5);
    EXPECT_FALSE(flag);
    EXPECT_EQ(p1Cap(i, 5, flag), 5);
    EXPECT_TRUE(flag);
    i = 5;
    // p1Flag still moves i past the limit, to 6, while returning 5 and setting flag.
    EXPECT_EQ(p1Flag(i, 5, flag), 5);
    EXPECT_EQ(i, 6);
    EXPECT_TRUE(flag);
    i = 2;
    EXPECT_EQ(p1Stp(i, 3), 3);
    i = INT_MAX;
    EXPECT_EQ(p1I_b(i), INT_MIN);  // wraps like 4-byte integers
    int n = 0;
    // p1IfL_b counts only when the word reads as true: 2 leaves n at 0, and the odd -1 raises it
    // to 1.
    EXPECT_EQ(p1IfL_b(2, n), 0);
    EXPECT_EQ(p1IfL_b(-1, n), 1);
    // p1R0 raises n, here to 2, and returns 0.0.
    EXPECT_EQ(p1R0(n), 0.0f);
    EXPECT_EQ(n, 2);
    // MergeI picks its second argument for the odd word 1 and its third for the even word 2.
    EXPECT_EQ(MergeI(1, 7, 8), 7);
    EXPECT_EQ(MergeI(2, 7, 8), 8);
    const auto stop = run_to_stop([] {
        // Going from 3 to 4 passes the limit 3, so p1Stp stops the run and prints i = 4, j = 3.
        int k = 3;
        p1Stp(k, 3);
    });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out.substr(0, stop.out.find("\n\n")), "  i =           4\n  j =           3");
    EXPECT_NE(stop.out.find("PROGRAM ERROR(100516.1200):  in Fun.p1Stp"), std::string::npos);
}

TEST(Counters, DimensionReports) {
    const std::vector<int> units{6};
    core::UnitCapture out(6);
    int i = 10;
    // Each call raises i from 10 to 11, past the dimension 10, and returns true. The choice of
    // names picks the report: a blank dimension name gives the one-line form, two names give the
    // form that lists both values, and two empty names give the form with numbers only.
    EXPECT_TRUE(p1DIM(i, " nPts ", 1, units, 10, "   "));
    EXPECT_EQ(i, 11);
    EXPECT_EQ(out.text(), "\n >>> ERROR(080306.1802) in Fun p1DIM():\n\n *** nPts =     11 exceeded dimension =     10 ***\n\n");
    out.clear();
    i = 10;
    EXPECT_TRUE(p1DIM(i, "nPts", 1, units, 10, "MaxPts"));
    EXPECT_EQ(out.text(), "\n >>> ERROR(080306.1801) in Fun p1DIM():\n\n *** Dimension exceeded:nPts > MaxPts ***\n\n"
                          "          nPts =     11\n          MaxPts =     10\n\n");
    out.clear();
    i = 10;
    EXPECT_TRUE(p1DIM(i, "", 1, units, 10, ""));
    EXPECT_EQ(out.text(), "\n >>> ERROR(080306.1804) in Fun p1DIM():\n\n *** Dimension =     10 exceeded (     11 >     10) ***\n\n");
    out.clear();
    i = 10;
    // With a unit count of 0 the result is still true but nothing is written.
    EXPECT_TRUE(p1DIM(i, "x", 0, units, 10, ""));  // no units: silent
    EXPECT_EQ(out.text(), "");
    i = 3;
    EXPECT_FALSE(p1DIM(i, "x", 1, units, 10, ""));
}

TEST(InsertMove, OneElement) {
    I a{10, 20, 30, 40, 50};
    // Insert_At_I moves the element at 5 to place 1 and shifts the others up one. The reverse call
    // sends the first element to the end.
    Insert_At_I(a, 5, 5, 1);
    EXPECT_EQ(a, (I{50, 10, 20, 30, 40}));
    a = {10, 20, 30, 40, 50};
    Insert_At_I(a, 5, 1, 5);
    EXPECT_EQ(a, (I{20, 30, 40, 50, 10}));
    a = {10, 20, 30, 40, 50};
    // Moving 40 from 4 to 2 shifts 20 and 30 up. Moving 20 from 2 to 4 shifts 30 and 40 down.
    EXPECT_FALSE(Move_I_TO_J_I(4, 2, 5, a));
    EXPECT_EQ(a, (I{10, 40, 20, 30, 50}));
    a = {10, 20, 30, 40, 50};
    EXPECT_FALSE(Move_I_TO_J_I(2, 4, 5, a));
    EXPECT_EQ(a, (I{10, 30, 40, 20, 50}));
    V r{1, 2, 3, 4};
    // Input_At_R inserts 9 at place 2, and the old last value 4 falls off the end. At the last
    // place it just overwrites, 3 becoming 7.
    Input_At_R(9.0, 2, r, 4);
    EXPECT_EQ(r, (V{1, 9, 2, 3}));
    Input_At_R(7.0, 4, r, 4);
    EXPECT_EQ(r, (V{1, 9, 2, 7}));
    std::vector<std::string> t(3, "????");
    EXPECT_FALSE(Input_At_C_("abcdef", 1, t, 3));
    Input_At_C("xy", 2, t, 3);
    EXPECT_EQ(t, (std::vector<std::string>{"abcd", "xy  ", "????"}));  // the last fell off
}

// The integer, logical and single-precision members of the family, a row each.
TEST(InsertMove, OtherKindsOfElement) {
    // The lambdas capture nothing, so they convert to the function pointer in run. Each returns
    // its result widened to double so that one table can hold all element kinds.
    struct Row {
        const char* name;
        V (*run)();
        V want;
    };
    const Row rows[] = {
        {"Move_I_TO_J_R4",
         [] {
             std::vector<float> f{10, 20, 30, 40, 50};
             EXPECT_FALSE(Move_I_TO_J_R4(4, 2, 5, f));
             return V(f.begin(), f.end());
         },
         {10, 40, 20, 30, 50}},
        {"Input_At_I",
         [] {
             I a{1, 2, 3, 4};
             Input_At_I(9, 2, a, 4);
             return V(a.begin(), a.end());
         },
         {1, 9, 2, 3}},
        {"Input_At_I_ at the last place",
         [] {
             I a{1, 2, 3, 4};
             EXPECT_FALSE(Input_At_I_(7, 4, a, 4));
             return V(a.begin(), a.end());
         },
         {1, 2, 3, 7}},
        {"Input_At_L",
         [] {
             // Input_At_L inserts -1 at place 1 and shifts {0, -1} along. The last 0 falls off.
             I a{0, -1, 0};
             Input_At_L(-1, 1, a, 3);
             return V(a.begin(), a.end());
         },
         {-1, 0, -1}},
        {"Input_At_L_",
         [] {
             I a{-1, -1, 0};
             EXPECT_FALSE(Input_At_L_(0, 2, a, 3));
             return V(a.begin(), a.end());
         },
         {-1, 0, -1}},
    };
    for (const Row& r : rows) EXPECT_EQ(r.run(), r.want) << r.name;
    I a{1, 2};
    // Inserting at 3 in an array of 2 stops the run, and the message is headed Input_At_L_, so
    // Input_At_L goes through it.
    EXPECT_NE(run_to_stop([&] { Input_At_L(0, 3, a, 2); }).out.find("Error (050107.1611) in Sub. \"Input_At_L_\""),
              std::string::npos);
}

TEST(InsertMove, BadIndicesAreReported) {
    I a{10, 20, 30, 40, 50};
    // An index past Dim stops the run, with exit code 1 and exactly this text.
    const auto stop = run_to_stop([&] { Insert_At_I(a, 5, 6, 7); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out, "\n\nError (031003.1611) in Sub. \"Insert_At_I\"\n\n *** i > Dim *** \n\n"
                        "     i =        6\n   Dim =        5\n\n\n");
    EXPECT_NE(run_to_stop([&] { Insert_At_R({}, 5, 0, 0); }).out.find("Error (031003.1713) in Sub. \"Insert_At_R\"\n\n *** i < 1 *** \n\n     i =        0\n"),
              std::string::npos);
    EXPECT_NE(run_to_stop([&] { Input_At_R(1.0, 5, {}, 4); }).out.find("Error (031003.1611) in Sub. \"Input_At_R_\""),
              std::string::npos);
    V r{1, 2};
    {
        core::UnitCapture out(6);
        // Move_I_TO_J_R does not stop on a bad index: it reports, returns true and leaves r
        // unchanged.
        EXPECT_TRUE(Move_I_TO_J_R(3, 1, 2, r));
        EXPECT_EQ(out.text(), "\n\nError (100710.1411) in Sub. \"Move_I_TO_J_R\"\n\n *** i > Dim *** \n\n"
                              "     i =        3\n   Dim =        2\n\n\n");
        EXPECT_EQ(r, (V{1, 2}));
    }
    // The messages below put LEN(v1) at 512. Text elements of 512 characters move, and elements of
    // 513 are reported and refused.
    std::vector<std::string> t512(2, std::string(512, 'a')), t513(2, std::string(513, 'b'));
    EXPECT_FALSE(Move_I_TO_J_C(1, 2, 2, t512));
    core::UnitCapture out(6);
    EXPECT_TRUE(Move_I_TO_J_C(1, 2, 2, t513));
    EXPECT_NE(out.text().find(" *** LEN(v1) < LEN(v) *** \n\n     LEN(v1) =      512\n     LEN(v ) =      513\n"),
              std::string::npos);
}

V six() { return {1, 2, 3, 4, 5, 6}; }

struct RunCase {
    const char* what;
    bool move;
    int i1, i2, j;
    V want;
};

// A copy reads the run before it writes, so copying 2..4 onto 3..5 yields 2, 3, 4 and not repeats
// of 2. An end of 0 names the last place, 6, an end of -1 the one before it, and -10 is raised to
// 1. A move of 2..4 to 3 puts the run at 3..5 and sends the displaced 5 into the place left at 2.
const RunCase kRuns[] = {
    {"copy over its own tail", false, 2, 4, 3, {1, 2, 2, 3, 4, 6}},
    {"copy, ends given the other way", false, 4, 2, 3, {1, 2, 2, 3, 4, 6}},
    {"copy to the front", false, 4, 6, 1, {4, 5, 6, 4, 5, 6}},
    {"end 0 is the last", false, 0, 0, 1, {6, 2, 3, 4, 5, 6}},
    {"end -1 is the one before", false, -1, -1, 1, {5, 2, 3, 4, 5, 6}},
    {"end -10 becomes 1", false, -10, 1, 2, {1, 1, 3, 4, 5, 6}},
    {"run 2..6 to 1", false, 2, 0, 1, {2, 3, 4, 5, 6, 6}},
    {"move up over the next", true, 2, 4, 3, {1, 5, 2, 3, 4, 6}},
    {"move to the front", true, 4, 5, 1, {4, 5, 1, 2, 3, 6}},
    {"move to the end", true, 1, 2, 5, {3, 4, 5, 6, 1, 2}},
    {"a run at j stays", true, 3, 4, 3, {1, 2, 3, 4, 5, 6}},
};

TEST(Runs, CopiesAndMovesOfIndexRanges) {
    for (const RunCase& c : kRuns) {
        SCOPED_TRACE(c.what);
        V a = six();
        // The same case drives the double-precision copy or move, and below that the
        // single-precision and work-array variants, which must all give the same array.
        const bool failed = c.move ? Move_i1i2_TO_J_R(c.i1, c.i2, c.j, 6, a) : Copy_i1i2_TO_J_R(c.i1, c.i2, c.j, 6, a);
        EXPECT_FALSE(failed);
        EXPECT_EQ(a, c.want);
        if (!c.move) {
            std::vector<float> f4(6);
            std::iota(f4.begin(), f4.end(), 1.0f);
            EXPECT_FALSE(Copy_i1i2_TO_J_R4(c.i1, c.i2, c.j, 6, f4));
            EXPECT_EQ(V(f4.begin(), f4.end()), c.want);
        }
        if (c.move) {
            V f = six(), w(6);
            EXPECT_FALSE(Move_i1i2_TO_J_fast_R(c.i1, c.i2, c.j, 6, f, w));
            EXPECT_EQ(f, c.want);
            if (c.want != six()) { EXPECT_EQ(w, six()); }  // W holds the old A after a move
            std::vector<float> f4(6);
            std::iota(f4.begin(), f4.end(), 1.0f);
            EXPECT_FALSE(Move_i1i2_TO_J_R4(c.i1, c.i2, c.j, 6, f4));
            EXPECT_EQ(V(f4.begin(), f4.end()), c.want);
        }
    }
}

TEST(Runs, LimitsAreReported) {
    V a = six();
    core::UnitCapture out(6);
    // Copying 1..3 to 5 is refused because the message's j+i2-i1+1 = 8 exceeds Dim 6. The check is
    // done in MoveCopyLimits and the array stays as it was.
    EXPECT_TRUE(Copy_i1i2_TO_J_R(1, 3, 5, 6, a));
    EXPECT_EQ(out.text(), "\n\nError(110228.0210) in Fun.MoveCopyLimits()\n\n *** j+i2-i1+1 > Dim *** \n\n"
                          "     i1=        1\n     i2=        3\n     j =        5\n j+i2-i1+1=        8\n"
                          "    Dim=        6\n\n\n\n *** Error(110227.1450) in Sub.Copy_i1i2_TO_J_R() from "
                          "Fun.MoveCopyLimits() ***\n\n\n");
    EXPECT_EQ(a, six());
    out.clear();
    int lo = 0, hi = 0, jo = 0, jEnd = 0;
    bool ovl = false;
    // Dim 0 and i1 = 7 above Dim 6 are each reported with true.
    EXPECT_TRUE(MoveCopyLimits(0, 7, 7, 1, lo, hi, jo, jEnd, ovl));
    EXPECT_EQ(out.text(), "\n\nError(110227.1413) in Sub.Copy_i1i2_TO_J_R()\n\n *** Dim < 1 *** \n\n    Dim=        0\n\n\n");
    out.clear();
    EXPECT_TRUE(MoveCopyLimits(6, 7, 1, 1, lo, hi, jo, jEnd, ovl));
    EXPECT_EQ(out.text(), "\n\nError(110227.1411) in Sub.Copy_i1i2_TO_J_R()\n\n *** i1 > Dim *** \n\n"
                          "     i1=        7\n    Dim=        6\n\n\n");
    // For the run 2..4 sent to 3 the target ends at jEnd = 3 + 2 = 5. It overlaps the source 2..4,
    // so ovl is set.
    EXPECT_FALSE(MoveCopyLimits(6, 2, 4, 3, lo, hi, jo, jEnd, ovl));
    EXPECT_EQ(std::make_tuple(lo, hi, jo, jEnd, ovl), std::make_tuple(2, 4, 3, 5, true));
}

TEST(Offsets, ShiftsWithArbitraryLowerBounds) {
    const auto fresh = [] {
        V a(10);
        std::iota(a.begin(), a.end(), 0.0);  // A(k) = k, k = 0..9
        return a;
    };
    // OffSetR copies A(i0..ie) to A(i0+Di..ie+Di) on an array indexed from 0 to 9. Here A(2..4)
    // lands on A(5..7).
    V a = fresh();
    OffSetR(a, 2, 4, 3, 0, 9);
    EXPECT_EQ(a, (V{0, 1, 2, 3, 4, 2, 3, 4, 8, 9}));
    I ai(10);
    std::iota(ai.begin(), ai.end(), 0);
    OffSetI(ai, 2, 4, 3, 0, 9);
    EXPECT_EQ(ai, (I{0, 1, 2, 3, 4, 2, 3, 4, 8, 9}));
    a = fresh();
    // With Di = 1 the target A(3..5) overlaps the source, and the result still holds 2, 3, 4, so
    // the copy does not read over what it has already written.
    OffSetR(a, 2, 4, 1, 0, 9);
    EXPECT_EQ(a, (V{0, 1, 2, 2, 3, 4, 6, 7, 8, 9}));
    a = fresh();
    OffSetR(a, 6, 7, 2, 0, 9);
    EXPECT_EQ(a[9], 7.0);
    a = fresh();
    // 9 + 2 exceeds 9, so OffSetClipR keeps only what fits: A(7) goes to A(9) and nothing else
    // changes.
    OffSetClipR(a, 7, 9, 2, 0, 9);
    EXPECT_EQ(a, (V{0, 1, 2, 3, 4, 5, 6, 7, 8, 7}));
    a = fresh();
    OffSetR(a, 5, 5, 4, 0, 9);
    EXPECT_EQ(a[9], 5.0);
    a = fresh();
    OffSetR(a, -3, 2, 0, 0, 9);  // Di = 0: nothing, no check
    EXPECT_EQ(a, fresh());
    a = fresh();
    OffSetR(a, 4, 2, -2, 0, 9);  // top end first: A(0..2) = (2, 3, 4)
    EXPECT_EQ(a, (V{2, 3, 4, 3, 4, 5, 6, 7, 8, 9}));
    std::vector<std::string> t{"a", "b", "c"};
    // With an array indexed from 1, t(1) is copied onto t(2).
    OffSetC(t, 1, 1, 1, 1, 3);
    EXPECT_EQ(t, (std::vector<std::string>{"a", "a", "c"}));
    // The check is ie + Di = 10 against DimT = 9, and it stops the run.
    const auto stop = run_to_stop([&] { OffSetR(a, 6, 8, 2, 0, 9); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out, "\n\n>>> ERROR(030321:1812) in subroutine \"OffSetR\" \n\n  *** Dimension exceeded (ie+Di > DimT) ***\n\n"
                        "          ie        =       8\n               Di   =       2\n          ie + Di   =      10\n"
                        "               DimT =       9\n\n\n");
    // Ends given in reverse order stop the run when Di is positive, although the same order was
    // accepted with Di = -2 above.
    const auto order = run_to_stop([&] { OffSetClipR(a, 5, 4, 1, 0, 9); });
    EXPECT_NE(order.out.find(">>> ERROR(071216:1813) in subroutine \"OffSetR\" "), std::string::npos);
    EXPECT_NE(order.out.find("      i0 must be <  ie, for Di > zero\n\n\n"), std::string::npos);
}

}  // namespace
}  // namespace zeview::numeric
