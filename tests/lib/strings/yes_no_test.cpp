// Yes/no answers and character positions: the worked examples as tables.
#include <gtest/gtest.h>

#include <string>

#include "lib/strings/strings.hpp"

namespace zeview::strings {
namespace {

TEST(YesNo, AnswersAndTexts) {
    struct Case {
        const char* text;
        int answer;  // 1 yes, 0 no, -1 neither
    };
    const Case cases[] = {{"No, yes", 1}, {"eyes", 1}, {"nobody", 0}, {"snow", 0}, {"YES", 1}, {"maybe", -1}, {"", -1}};
    for (const Case& c : cases) {
        // Both flags start at the opposite of a "neither" result, so each expectation below shows
        // the routine actually wrote its flag.
        bool err = false, ans = true;
        EXPECT_EQ(TrimLowC(c.text, err), c.answer == 1) << c.text;
        EXPECT_EQ(err, c.answer < 0) << c.text;
        // TrimLowC_ swaps the roles: its return reports "neither" and the yes/no answer comes back
        // through ans.
        EXPECT_EQ(TrimLowC_(c.text, ans), c.answer < 0) << c.text;
        EXPECT_EQ(ans, c.answer == 1) << c.text;
    }
    EXPECT_EQ(YesNoLC(true) + YesNoUC(true) + YesNoCap(true), "yesYESYes");
    // The "no" texts are padded with a trailing space to the three characters of "yes".
    EXPECT_EQ(YesNoLC(false) + YesNoUC(false) + YesNoCap(false), "no NO No ");
    EXPECT_EQ(YesNoCase(true, false, true, false), "yEs");
    EXPECT_EQ(UpFirstChar("abc") + UpFirstChar("") + UpFirstChar("1"), "A 1");
}

TEST(YesNo, Positions) {
    // p starts at 7, so reading 3 shows the call overwrote it with the 1-based position of '3'.
    int p = 7;
    FirstDigitPos("ab3c4", p);
    EXPECT_EQ(p, 3);
    EXPECT_EQ(FirstDigitPosF("abc"), 0);
    FirstDigitDotPos("ab.3", p);
    EXPECT_EQ(p, 3);
    p = 99;
    // With no digit in the text, LastDigitPos leaves p at 99.
    LastDigitPos("abc", p);
    EXPECT_EQ(p, 99);
    LastDigitPos("a1b2c", p);
    EXPECT_EQ(p, 4);
    // The word is trimmed to "cd" and its first match in "abcdcd" starts at 3; a blank word or one
    // longer than the text gives 0.
    EXPECT_EQ(IndexTrimmedWord("  cd ", "abcdcd"), 3);
    EXPECT_EQ(IndexTrimmedWord("   ", "abc"), 0);
    EXPECT_EQ(IndexTrimmedWord("abcd", "abc"), 0);
}

}  // namespace
}  // namespace zeview::strings
