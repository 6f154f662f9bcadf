// Typed prompts in the plot window on the recording back end (a 400-pixel high window:
// 23 lines of 17 pixels, 22 of them for prompt lines): the key editor by mode, paging,
// and where the screen puts its lines.
#include <string>
#include <vector>

#include "graphics/callouts.hpp"
#include "graphics/grafks.hpp"
#include "graphics/recording.hpp"

namespace zeview::graphics::testing {
namespace {

// Records what the prompt hands back to the application: each finished entry's length and text,
// and each key passed on to the keyboard callout. TearDown installs empty callouts because the
// lambdas capture this, which dies with the fixture.
class Prompt : public Recorded {
protected:
    void SetUp() override {
        Recorded::SetUp();
        GraphicsCallouts c;
        c.screen_input = [this](int length, std::string_view text) {
            lengths.push_back(length);
            texts.emplace_back(text);
        };
        c.keyboard = [this](int key, float, float) { keys.push_back(key); };
        install_callouts(std::move(c));
    }
    void TearDown() override {
        install_callouts({});
        Recorded::TearDown();
    }
    void type(std::string_view s) {
        // The cast keeps bytes above 127 from turning into negative key codes.
        for (char c : s) glgksKeyInput(static_cast<unsigned char>(c), 0, 0);
    }
    // The recorded texts of the last screen: baseline and text.
    std::vector<std::pair<int, std::string>> screen() {
        // Cleared first so only the primitives of this one display are parsed. Each text line
        // reads "stroke_text x y '...'"; the substring drops the two quotes, and y is truncated to
        // a whole baseline.
        rec.lines.clear();
        glgksPromptDisplay();
        std::vector<std::pair<int, std::string>> out;
        for (const std::string& l : rec.lines) {
            if (l.rfind("stroke_text", 0) != 0) continue;
            const std::size_t q = l.find('\'');
            std::istringstream in(l);
            std::string word;
            float x = 0, y = 0;
            in >> word >> x >> y;
            out.emplace_back(static_cast<int>(y), l.substr(q + 1, l.size() - q - 2));
        }
        return out;
    }

    std::vector<int> lengths;
    std::vector<std::string> texts;
    std::vector<int> keys;
};

TEST_F(Prompt, KeysByMode) {
    struct Case {
        int mode;
        std::string keys;
        std::string typed;
    };
    // Mode 2 keeps only digits and the minus sign, mode 3 also takes the point and the exponent
    // letter, and mode 1 takes any text, with 0x7f deleting the character before it. The literal
    // is split so that d is not read as part of the hex escape.
    const Case cases[] = {
        {2, "12a-.", "12-"},
        {3, "1.5e-3", "1.5e-3"},
        {2, "1.5e-3", "15-3"},
        {1, "ab c\x7f" "d", "ab d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        lengths.clear();
        texts.clear();
        glgksPromptInitEntry(c.mode, "Value:", "<1>");
        type(c.keys);
        glgksKeyInput(13, 0, 0);
        ASSERT_EQ(lengths.size(), 1U);
        EXPECT_EQ(lengths[0], static_cast<int>(c.typed.size()));
        // The text comes back padded with blanks to 256 characters, while the length counts only
        // what was typed.
        EXPECT_EQ(texts[0], c.typed + std::string(256 - c.typed.size(), ' '));
        EXPECT_EQ(prompt_state().mode, -1);
    }
}

TEST_F(Prompt, SingleKeyEscAndAnyKey) {
    // Mode 4 ends on the first printable key, Esc in mode 1 ends with length 0 and a blank text,
    // and mode 0 sends its key to the keyboard callout instead, so the lengths stay at three.
    glgksPromptInitEntry(4, "Overwrite (y/n)?", " ");
    glgksKeyInput(13, 0, 0);  // Enter with nothing typed ends the prompt with length 0
    ASSERT_EQ(lengths, (std::vector<int>{0}));
    glgksPromptInitEntry(4, "Overwrite (y/n)?", " ");
    glgksKeyInput(1105, 0, 0);  // not printable: ignored
    glgksKeyInput('y', 0, 0);
    ASSERT_EQ(lengths, (std::vector<int>{0, 1}));
    EXPECT_EQ(texts[1][0], 'y');
    glgksPromptInitEntry(1, "Name:", " ");
    type("abc");
    glgksKeyInput(27, 0, 0);
    EXPECT_EQ(lengths.back(), 0);
    EXPECT_EQ(texts.back(), std::string(256, ' '));
    glgksPromptInitEntry(0, "Any key", " ");
    glgksKeyInput('q', 0, 0);
    EXPECT_EQ(keys, (std::vector<int>{'q'}));
    EXPECT_EQ(prompt_state().mode, -1);
    EXPECT_EQ(lengths.size(), 3U);
}

TEST_F(Prompt, LinesAboutTheMiddleAndTheInputLine) {
    glgksPromptLineEntry("one", 0);
    glgksPromptLineEntry("two", 1);
    glgksPromptLineEntry("three", 1);
    glgksPromptInitEntry(1, "File name:", "<plot.dat>");
    type("x.dat");
    // Baselines step down by 17 pixels, with the default answer on the line below the input line.
    const auto s = screen();
    // 3 lines: the first baseline at 200 - 15 = 185
    const std::vector<std::pair<int, std::string>> want = {
        {185, "one"}, {202, "two"}, {219, "three"}, {236, "File name: x.dat"}, {253, "<plot.dat>"}};
    EXPECT_EQ(s, want);
    EXPECT_EQ(rec.lines.back(), "swap");
    // With no lines the input line is at the middle.
    glgksPromptLineEntry("", 0);
    // The lines are emptied directly so that the screen holds only the input line and its default.
    prompt_state().lines.clear();
    const auto t = screen();
    ASSERT_EQ(t.size(), 2U);
    EXPECT_EQ(t[0].first, 200);
    EXPECT_EQ(t[1].first, 217);
}

TEST_F(Prompt, PagesMoveOnlyOnAKey) {
    // The first line starts a new set (0) and the rest are appended (1). Of the window's 23 lines,
    // a page shows 22 prompt lines and gives the last to the continue note or to the input line.
    for (int k = 1; k <= 40; ++k) glgksPromptLineEntry("line " + std::to_string(k), k == 1 ? 0 : 1);
    glgksPromptInitEntry(1, "Name:", " ");
    auto s = screen();
    ASSERT_EQ(s.size(), 23U);
    EXPECT_EQ(s.front(), (std::pair<int, std::string>{17, "line 1"}));
    EXPECT_EQ(s[21].second, "line 22");
    EXPECT_EQ(s.back().second, "Hit RETURN to continue...");
    glgksKeyInput(13, 0, 0);
    EXPECT_TRUE(lengths.empty());
    s = screen();
    EXPECT_EQ(s.front().second, "line 19");
    EXPECT_EQ(s[21].second, "line 40");
    EXPECT_EQ(s[22].second, "Name:");
    // Another redisplay keeps the page.
    s = screen();
    EXPECT_EQ(s.front().second, "line 19");
    // Key 1104 goes back to the first page and completes nothing.
    glgksKeyInput(1104, 0, 0);
    s = screen();
    EXPECT_EQ(s.front().second, "line 1");
    EXPECT_EQ(s[21].second, "line 22");
    s = screen();
    EXPECT_EQ(s.front().second, "line 1");
    // Enter pages forward again instead of completing the prompt.
    glgksKeyInput(13, 0, 0);
    EXPECT_TRUE(lengths.empty());
    s = screen();
    EXPECT_EQ(s.front().second, "line 19");
    // On the last page, Enter completes the prompt.
    glgksKeyInput(13, 0, 0);
    EXPECT_EQ(lengths.size(), 1U);
}

}  // namespace
}  // namespace zeview::graphics::testing
