// Menu windows on the recording back end with freeglut's font widths: size, first place
// beside the plot window, list scroll offsets, the size rules of a reshape, and the drawing
// with the hit zones it leaves. Expected figures are worked by hand from the font metrics
// of level 1 (Helvetica 10: character height 10, width 7, line 15).
#include <algorithm>

#include "graphics/menu_fixture.hpp"

namespace zeview::graphics::testing {
namespace {

class MenuWindow : public MenuTest {
protected:
    // The text lines drawn: "x y 'text'".
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const std::string& l : rec.lines) {
            if (l.rfind("bitmap_text ", 0) != 0) continue;
            std::istringstream in(l.substr(12));
            std::string x, y, font;
            in >> x >> y >> font;
            std::string rest;
            std::getline(in, rest);
            t.push_back(x + " " + y + rest);
        }
        return t;
    }
};

TEST_F(MenuWindow, ThreeTextMenuHasTheSizeAndZonesOfItsElements) {
    const int id = gksMenuInitEntry("Three");
    gksMenuTextEntry("one");
    gksMenuTextEntry("two");
    gksMenuTextEntry("three");
    gksMenuStart();
    MenuSlot& s = slot(1);
    EXPECT_EQ(s.width, 15 * 7 + 14);
    EXPECT_EQ(s.height, 4 * 15 + 3);
    EXPECT_EQ(s.status, 2);
    // Room on the right of the plot window (100 + 500) on the 1280-pixel screen.
    EXPECT_EQ(s.xpos, 100 + 500 + 25 - 15);
    EXPECT_EQ(s.ypos, 100);
    EXPECT_NE(std::find(rec.lines.begin(), rec.lines.end(), "create_menu_window 'Three' 610 100 119 63 slot 1"), rec.lines.end());
    rec.lines.clear();
    gksMenuDisplay(1);
    EXPECT_EQ(s.status, 3);
    EXPECT_EQ(s.hcontent, 63);
    EXPECT_EQ(s.nzone, 1);
    EXPECT_EQ(s.titlezone, 1);
    const int cx = 119 / 2;
    EXPECT_EQ(s.zone_rect[1], (std::array<int, 4>{cx - 35, 63 - 60, cx + 35, 63 - 46}));
    const std::vector<std::string> t = texts();
    ASSERT_EQ(t.size(), 4U);
    EXPECT_EQ(t[0], "6 52 'one'");  // baselines at height - 11, - 26, - 41
    EXPECT_EQ(t[1], "6 37 'two'");
    EXPECT_EQ(t[2], "6 22 'three'");
    const int close_width = 8 + 2 + 6 + 5 + 5;  // "Close" in Helvetica 10
    EXPECT_EQ(t[3], std::to_string(cx - close_width / 2) + " 7 'Close'");
    EXPECT_EQ(rec.lines.back(), "swap");
    // A click on "Close" reports button 0 of the bar and closes the menu.
    press(1, 1);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].id, id);
    EXPECT_EQ(reports[0].element, 0);
    EXPECT_EQ(reports[0].item, 0);
    EXPECT_EQ(s.window, 0);
    EXPECT_EQ(s.xpos, 610);
}

TEST_F(MenuWindow, SizeRulesOfListsRowsAndKinds) {
    gksMenuInitEntry("List");
    gksMenuSelectionList(0, 25, 24);
    for (int k = 1; k <= 25; ++k) gksMenuAddListItemEntry("item", 0);
    gksMenuSetAttribute(0, -4);
    int w = 0, h = 0, wn = 0, hn = 0, wx = 0, hx = 0;
    menu_detail::set_font_metrics();
    gksMenuCalcWindowSize(1, w, h, wn, hn, wx, hx);
    EXPECT_EQ(slot(1).list[1].nshow, 10);
    EXPECT_EQ(w, 45 * 7 + 14);
    EXPECT_EQ(h, 10 * 15 + 15 + 3);
    EXPECT_EQ(hn, 3 * 15 + 15 + 3);
    EXPECT_EQ(hx, 25 * 15 + 15 + 3);
    gksMenuStart();
    EXPECT_EQ(slot(1).list[1].itop, 15);  // item 24 > 25 - 5: the last ten rows
    EXPECT_EQ(slot(1).curlist, 1);
    gksMenuInitEntry("Kind 100");
    gksMenuSetAttribute(0, -100);
    gksMenuSetAttribute(7, 4);
    gksMenuButtonRow(0, 4);
    gksMenuAddItemEntry(1, "ab", 0);  // 3 + (7 + 6) + 14 + 3 = 33
    gksMenuAddItemI(-3, 50);           // continue at 50: 53
    gksMenuAddItemI(3, 1);             // + 7 x 7 + 3 = 105
    menu_detail::set_font_metrics();
    gksMenuCalcWindowSize(2, w, h, wn, hn, wx, hx);
    EXPECT_EQ(w, 105 + 14);
    EXPECT_EQ(h, 15 + 3);
    gksMenuStart();
}

TEST_F(MenuWindow, FirstPlaceBesideThePlotWindow) {
    rec.geometry[1] = {100, 100, 500, 400};
    struct Case {
        int screen_w, screen_h, width, slot, x, y;
    };
    const Case cases[] = {
        {1000, 800, 200, 2, 635, 150},    // right of the plot window
        {1000, 0, 200, 2, 620, 150},      // no screen size known
        {1000, 800, 50, 3, 20, 200},      // room on the left
        {700, 800, 200, 1, 0, 100},       // no room: the screen's left edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        rec.screen_width = c.screen_w;
        rec.screen_height = c.screen_h;
        MenuSlot& s = slot(c.slot);
        s.xpos = s.ypos = 0;
        s.width = c.width;
        gksMenuSetInitPosition(c.slot);
        EXPECT_EQ(s.xpos, c.x);
        EXPECT_EQ(s.ypos, c.y);
    }
}

TEST_F(MenuWindow, ReshapeFollowsTheResizeOption) {
    gksMenuInitEntry("Reshape");
    gksMenuSelectionList(3, 25, 0);
    for (int k = 1; k <= 25; ++k) gksMenuAddListItemEntry("i", 0);
    gksMenuSetAttribute(13, 2);
    gksMenuStart();
    MenuSlot& s = slot(1);
    const int w = s.width;
    rec.lines.clear();
    gksMenuReshapeCallback(1, w - 30, 1000);  // narrower than the minimum: snapped back
    EXPECT_EQ(s.width, w);
    EXPECT_EQ(s.height, 1000);
    EXPECT_NE(std::find(rec.lines.begin(), rec.lines.end(), "reshape " + std::to_string(w) + " 1000"), rec.lines.end());
    s.resize_opt = 1;
    rec.lines.clear();
    gksMenuReshapeCallback(1, w + 40, 300);
    EXPECT_NE(std::find(rec.lines.begin(), rec.lines.end(), "reshape " + std::to_string(s.width) + " 1000"), rec.lines.end());
}

TEST_F(MenuWindow, ATallerWindowShowsMoreRows) {
    gksMenuInitEntry("Rows");
    gksMenuSelectionList(3, 25, 0);
    for (int k = 1; k <= 25; ++k) gksMenuAddListItemEntry("i", 0);
    gksMenuStart();
    MenuSlot& s = slot(1);
    gksMenuDisplay(1);
    const int shown = s.list[1].nshow;
    ASSERT_EQ(shown, 10);
    // From a window that fits its contents: 31 pixels taller adds two rows (one pixel is
    // left over), 4 pixels lower takes one row, 3 pixels lower none.
    struct Step {
        int change, rows;
    };
    for (const Step& st : {Step{31, shown + 2}, Step{-4, shown + 1}, Step{-3, shown + 1}}) {
        gksMenuReshapeCallback(1, s.width, s.hcontent);
        gksMenuDisplay(1);
        gksMenuReshapeCallback(1, s.width, s.height + st.change);
        gksMenuDisplay(1);
        EXPECT_EQ(s.list[1].nshow, st.rows) << st.change;
    }
}

TEST_F(MenuWindow, ZonesOfListsCheckBoxesRowsAndTheRunBar) {
    gksMenuInitEntry("Zones");
    const int list = gksMenuSelectionList(0, 25, 0);
    for (int k = 1; k <= 25; ++k) gksMenuAddListItemEntry("item", 0);
    gksMenuSetAttribute(4, 10);
    const int check = gksMenuCheckBoxEntry("check", 1);
    const int row = gksMenuButtonRow(0, 4);
    gksMenuAddItemEntry(1, "push", 0);
    gksMenuAddItemI(8, 0);
    const int bar = gksMenuRunBar(1, 1, 101, 0.0F, 0.0F, 51, 0.0F, 0);
    gksMenuSetAttribute(5, 20);
    gksMenuStart();
    MenuSlot& s = slot(1);
    s.list[1].itop = 15;
    gksMenuDisplay(1);
    EXPECT_EQ(s.ezone1[list], 1);
    EXPECT_EQ(s.ezone2[list], 21);  // ten rows of line and square, then the scroll bar
    EXPECT_EQ(s.list[1].scrollzone, 21);
    EXPECT_EQ(s.ezone1[check], 22);
    EXPECT_EQ(s.ezone2[check], 23);
    EXPECT_EQ(s.ezone1[row], 24);
    EXPECT_EQ(s.ezone2[row], 26);  // the push button, the lower and the upper square
    EXPECT_EQ((std::vector<int>{s.zone_code[24], s.zone_code[25], s.zone_code[26]}), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(s.ezone1[bar], 27);
    EXPECT_EQ(s.ezone2[bar], 31);
    EXPECT_EQ(s.titlezone, 32);
    // The thumb of 25 items, 10 shown from 15: the lower part of the bar (150 pixels).
    const int yt = s.height;
    bool thumb = false;
    for (const std::string& l : rec.lines) {
        if (l.find("polygon " + std::to_string(s.width - 10) + "," + std::to_string(yt - 150)) == 0) thumb = true;
    }
    EXPECT_TRUE(thumb);
    // Presses: the square of the check box toggles it; the upper square of the stepper
    // reports +1; the slider's left edge gives the first step.
    press(1, 23);
    press(1, 26);
    press(1, 25);
    const std::array<int, 4> slider = s.zone_rect[30];
    gksMenuMouseCallback(1, 0, 0, slider[0], s.height - slider[1]);
    ASSERT_EQ(reports.size(), 4U);
    EXPECT_EQ((std::vector<int>{reports[0].element, reports[0].item}), (std::vector<int>{check, 0}));
    EXPECT_EQ((std::vector<int>{reports[1].element, reports[1].item, reports[1].value[0]}), (std::vector<int>{row, 2, 1}));
    EXPECT_EQ(reports[2].value[0], -1);
    EXPECT_EQ((std::vector<int>{reports[3].element, reports[3].item, reports[3].value[0]}), (std::vector<int>{bar, 2, 1}));
    // A list line: pick item 16 (the first visible one), then again: marks(1) tells.
    press(1, 1);
    press(1, 1);
    ASSERT_EQ(reports.size(), 6U);
    EXPECT_EQ(reports[4].item, 16);
    EXPECT_EQ(reports[4].value[0], 0);
    EXPECT_EQ(reports[5].value[0], 1);
}

TEST_F(MenuWindow, ZonesOfAnEarlierDrawingAnswerNothingAfterARebuild) {
    gksMenuInitEntry("Rebuilt");
    gksMenuButtonRow(0, 1);
    gksMenuAddItemEntry(1, "push", 0);
    gksMenuStart();
    gksMenuDisplay(1);
    int x = 0, y = 0;
    centre(1, 1, x, y);
    gksMenuInitEntry("Rebuilt");
    gksMenuTextEntry("no button now");
    gksMenuStart();
    console.clear();
    gksMenuMouseCallback(1, 0, 0, x, y);
    EXPECT_TRUE(reports.empty());
    EXPECT_NE(console.text().find("Menu input received during menu update"), std::string::npos);
}

TEST_F(MenuWindow, ClosedByTheWindowManagerOnlyThatMenuEnds) {
    gksMenuInitEntry("First");
    gksMenuStart();
    gksMenuInitEntry("Second");
    gksMenuStart();
    const int w = slot(2).window;
    gksMenuWindowClosed(2, w);
    EXPECT_EQ(slot(2).window, 0);
    EXPECT_EQ(slot(2).status, 0);
    EXPECT_NE(slot(1).window, 0);
    EXPECT_EQ(window_state().window_id, plot_);
    // The report of a window the layer destroyed itself changes nothing.
    gksMenuWindowClosed(1, w);
    EXPECT_NE(slot(1).window, 0);
}

TEST_F(MenuWindow, PrimitivesAndRealFields) {
    menu_detail::set_font_metrics();
    rec.lines.clear();
    gksMenuDrawBox(10, 8, 2, 1, 1.0F, 0.0F, 0.0F, 0);
    const std::vector<std::string> p = primitives();
    ASSERT_EQ(p.size(), 2U);
    EXPECT_EQ(p[0], "polygon 2,1 10,1 10,8 2,8");
    EXPECT_EQ(p[1], "line_strip 2,1 2,8 10,8 10,1 2,1");
    struct Real {
        float value;
        int width;
        const char* text;
    };
    const Real reals[] = {{9.999F, 5, "10.00"}, {10.5F, 5, " 10.5"}, {-123.4F, 5, "-123."}, {123456.0F, 5, "*****"},
                          {3.5F, 12, "   3.500    "}, {12345.0F, 12, "  0.1234E+05"},  // gfortran: halves to even
                          // Width 8: the axis-number text right-justified (gfortran F5.3, I5, F3.1/F4.1 with
                          // the exponent).
                          {2.5F, 8, "   2.500"}, {-0.5F, 8, "   -.500"}, {1234.0F, 8, "    1234"},
                          {1.0e6F, 8, "  1.0e+6"}, {-2.5e-4F, 8, " -2.5e-4"}, {0.0F, 8, "    0.00"}};
    for (const Real& r : reals) EXPECT_EQ(gksMenuRealString(r.value, r.width, r.width), r.text) << r.value;
    // Contrast text: yellow gets black, blue white.
    gks_state().colours[3] = {1.0F, 1.0F, 0.0F};
    gks_state().colours[4] = {0.0F, 0.0F, 1.0F};
    rec.lines.clear();
    gksMenuDrawString("a", 1, 0, 0, -3);
    gksMenuDrawString("a", 1, 0, 0, -4);
    EXPECT_EQ(rec.lines[0], "color 0 0 0");
    EXPECT_EQ(rec.lines[2], "color 1 1 1");
    EXPECT_EQ(gksMenuDrawString("   ", 0, 0, 0, 1), 3);  // one blank of Helvetica 10
}

TEST_F(MenuWindow, TextLevelsStopAtTheirEnds) {
    glgksMenuTextSmaller();
    EXPECT_EQ(menu_records().text_level, 1);
    for (int k = 0; k < 4; ++k) glgksMenuTextBiggerEntry();
    EXPECT_EQ(menu_records().text_level, 3);
}

}  // namespace
}  // namespace zeview::graphics::testing
