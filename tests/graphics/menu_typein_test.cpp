// The type-in fields of button rows and the keys of menu windows, and the popups of the plot
// window, on the recording back end.
#include "graphics/menu_fixture.hpp"

namespace zeview::graphics::testing {
namespace {

class MenuTypein : public MenuTest {
protected:
    // A drawn menu with one row: an integer field (42), a real field (2.5) and a text
    // field of at most `max` characters; returns the row's element number.
    int fields(int max, std::string_view text = "") {
        gksMenuInitEntry("Fields");
        const int row = gksMenuButtonRow(0, 3);
        gksMenuAddItemI(3, 42);
        gksMenuAddItemF(4, 2.5F);
        gksMenuAddItemEntry(5, text, max);
        gksMenuStart();
        gksMenuDisplay(1);
        return row;
    }
    GksMenuTypein& t = menu_typein();
};

TEST_F(MenuTypein, IntegerFieldOpensWithItsValueAndDeliversAnInteger) {
    const int row = fields(5);
    press(1, 1);
    EXPECT_EQ(t.ti_mode, 1);
    EXPECT_EQ(t.ti_text.substr(0, 3), "42 ");
    EXPECT_EQ(t.ti_len, 2);
    EXPECT_EQ(t.ti_cursor, 3);
    type(1, "7a.e");  // letters and points are no part of an integer
    EXPECT_EQ(t.ti_text.substr(0, 3), "427");
    type(1, "\r");
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ((std::vector<int>{reports[0].element, reports[0].item, reports[0].value[0]}), (std::vector<int>{row, 1, 427}));
    EXPECT_EQ(reports[0].real, 427.0F);
    EXPECT_EQ(slot(1).row[1].ivalue[1], 427);
    EXPECT_EQ(t.ti_mode, 0);
}

TEST_F(MenuTypein, AnIntegerOutOfRangeIsRefusedWithAMessage) {
    gksMenuInitEntry("Wide");
    gksMenuButtonRow(0, 1);
    gksMenuAddItemI(3, 0);
    gksMenuSetAttribute(1, 14);
    gksMenuStart();
    gksMenuDisplay(1);
    press(1, 1);
    type(1, "\b99999999999\r");
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(slot(1).row[1].ivalue[1], 0);
    EXPECT_EQ(console.text(), " ERR??? - Number out of the integer range: 99999999999\n");
    press(1, 1);
    type(1, "\b-2147483648\r");
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].value[0], -2147483647 - 1);
}

TEST_F(MenuTypein, RealFieldTakesExponentsAndDeliversTheNumber) {
    const int row = fields(5);
    press(1, 2);
    EXPECT_EQ(t.ti_mode, 2);
    EXPECT_EQ(t.ti_text.substr(0, 5), "2.500");
    type(1, "\b\b\b\b\b1.5dE2\r");  // d is dropped
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ((std::vector<int>{reports[0].element, reports[0].item, reports[0].value[0]}), (std::vector<int>{row, 2, 0}));
    EXPECT_EQ(reports[0].real, 150.0F);
}

TEST_F(MenuTypein, TypingPastTheFieldLengthIsRefusedInBothModes) {
    const int row = fields(5);
    press(1, 3);
    EXPECT_EQ(t.ti_mode, 3);
    EXPECT_EQ(t.ti_len, 0);
    type(1, "abcdefg");
    EXPECT_EQ(t.ti_len, 5);
    EXPECT_EQ(t.ti_text.substr(0, 6), "abcde ");
    // Overwrite mode (Insert key) appends behind the last character only within the field.
    gksMenuSpecialKeyCallback(1, 108, 0, 0);
    type(1, "xy");
    EXPECT_EQ(t.ti_len, 5);
    gksMenuSpecialKeyCallback(1, 106, 0, 0);  // Home
    type(1, "Z");
    EXPECT_EQ(t.ti_text.substr(0, 6), "Zbcde ");
    type(1, "\r");
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].element, row);
    EXPECT_EQ(text_of(reports[0].value), "Zbcde");
    EXPECT_EQ(text_of(slot(1).row[1].label[3]), "Zbcde");
}

TEST_F(MenuTypein, EditingKeysEscapeAndUnchangedEnter) {
    fields(10, "abc");
    press(1, 3);
    type(1, "\r");  // not changed: nothing delivered
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(t.ti_mode, 0);
    press(1, 3);
    gksMenuSpecialKeyCallback(1, 106, 0, 0);
    type(1, "\b");  // at the start: nothing
    EXPECT_EQ(t.ti_len, 3);
    gksMenuSpecialKeyCallback(1, 107, 0, 0);
    type(1, "\x7f");  // behind the last: nothing
    EXPECT_EQ(t.ti_len, 3);
    gksMenuSpecialKeyCallback(1, 100, 0, 0);
    type(1, "\x7f");
    EXPECT_EQ(t.ti_text.substr(0, 3), "ab ");
    type(1, "\x1b");
    EXPECT_EQ(t.ti_mode, 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(text_of(slot(1).row[1].label[3]), "abc");
}

TEST_F(MenuTypein, ALiveFieldReportsEveryCharacter) {
    gksMenuInitEntry("Live");
    gksMenuButtonRow(0, 1);
    gksMenuAddItemEntry(5, "", 20);
    gksMenuSetAttribute(10, 1);
    gksMenuStart();
    gksMenuDisplay(1);
    press(1, 1);
    type(1, "ab");
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_EQ(text_of(reports[0].value), "a");
    EXPECT_EQ(text_of(reports[1].value), "ab");
}

TEST_F(MenuTypein, ClosingTheMenuCancelsTheTypeinAndAPressElsewhereDelivers) {
    fields(10, "abc");
    press(1, 3);
    type(1, "d");
    gksMenuClose(1);
    EXPECT_EQ(t.ti_mode, 0);
    EXPECT_TRUE(reports.empty());
    fields(10, "abc");
    press(1, 3);
    type(1, "d");
    press(1, 1);  // the integer field: the text field delivers, the integer one opens
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(text_of(reports[0].value), "abcd");
    EXPECT_EQ(t.ti_mode, 1);
}

TEST_F(MenuTypein, KeysOfListsAndTheMenu) {
    gksMenuInitEntry("Keys");
    const int list = gksMenuSelectionList(0, 30, 0);
    for (int k = 1; k <= 30; ++k) gksMenuAddListItemEntry("i", 0);
    gksMenuSetAttribute(11, 1);
    gksMenuSetAttribute(0, -2);
    gksMenuStart();
    gksMenuDisplay(1);
    MenuList& l = slot(1).list[1];
    gksMenuSpecialKeyCallback(1, 103, 0, 0);  // down with nothing selected scrolls
    EXPECT_EQ(l.itop, 1);
    EXPECT_TRUE(reports.empty());
    gksMenuSpecialKeyCallback(1, 107, 0, 0);  // end
    EXPECT_EQ(l.itop, 20);
    l.isel = 30;
    gksMenuSpecialKeyCallback(1, 103, 0, 0);  // down on the last item: nothing
    EXPECT_TRUE(reports.empty());
    gksMenuSpecialKeyCallback(1, 101, 0, 0);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ((std::vector<int>{reports[0].element, reports[0].item}), (std::vector<int>{list, 29}));
    type(1, "\r");  // confirm pick: report of the menu; kind -2 keeps it open
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_EQ((std::vector<int>{reports[1].element, reports[1].item, reports[1].value[0]}), (std::vector<int>{0, 0, 0}));
    EXPECT_NE(slot(1).window, 0);
    type(1, "q");  // q closes whatever the kind
    ASSERT_EQ(reports.size(), 3U);
    EXPECT_EQ((std::vector<int>{reports[2].element, reports[2].item}), (std::vector<int>{0, 1}));
    EXPECT_EQ(slot(1).window, 0);
}

TEST_F(MenuTypein, DisabledMenusAndUndrawnMenusRefuseInput) {
    fields(5);
    gksMenuDisable(slot(1).id);
    press(1, 1);
    EXPECT_EQ(console.text(), " Input disabled due to pending sub-menu\n");
    EXPECT_EQ(t.ti_mode, 0);
    gksMenuEnableEntry(slot(1).id);
    console.clear();
    gksMenuInitEntry("Fields");
    gksMenuTextEntry("x");
    gksMenuStart();
    type(1, "q");
    EXPECT_EQ(console.text(),
              " Menu input received during menu update and might be ignored - It may be\n"
              "  necessary to pause animation (mouse click in main window) to access menu options\n");
    EXPECT_TRUE(reports.empty());
}

TEST_F(MenuTypein, MarkingListsScrollBarsAndTheRunBar) {
    gksMenuInitEntry("Marks");
    const int list = gksMenuSelectionList(1, 30, 3);
    for (int k = 1; k <= 30; ++k) gksMenuAddListItemEntry("i", 0);
    const int bar = gksMenuRunBar(1, 1, 11, 0.0F, 10.0F, 1, 0.0F, 0);
    gksMenuSetAttribute(0, -7);
    gksMenuStart();
    gksMenuDisplay(1);
    MenuSlot& s = slot(1);
    MenuList& l = s.list[1];
    // Shift and a press on the line of item 7: items 3 to 7 marked, the selection cleared.
    rec.modifier_bits = 1 | 2;  // Ctrl does not count
    press(1, 2 * 7 - 1);
    std::vector<int> marks(l.item_mark.begin() + 1, l.item_mark.begin() + 9);
    EXPECT_EQ(marks, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(l.isel, 0);
    press(1, 2 * 2 - 1);  // again with nothing selected: item 2 alone
    marks.assign(l.item_mark.begin() + 1, l.item_mark.begin() + 9);
    EXPECT_EQ(marks, (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0}));
    rec.modifier_bits = 0;
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_EQ(reports[1].element, list);
    EXPECT_EQ(reports[1].value.size(), 30U);
    // The scroll bar: a press below the middle pages down.
    const int bar_zone = s.ezone1[static_cast<std::size_t>(list)] + l.scrollzone - 1;
    const std::array<int, 4> sb = s.zone_rect[static_cast<std::size_t>(bar_zone)];
    gksMenuMouseCallback(1, 0, 0, sb[0] + 1, s.height - (sb[1] + 2));
    EXPECT_EQ(l.itop, l.nshow - 1);
    // The first button of kind -7 takes no clicks; the second reports item 1 and stays open.
    gksMenuDisplay(1);
    reports.clear();
    press(1, s.titlezone);
    EXPECT_TRUE(reports.empty());
    press(1, s.titlezone + 1);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ((std::vector<int>{reports[0].element, reports[0].item}), (std::vector<int>{0, 1}));
    EXPECT_NE(s.window, 0);
    // The run bar: "-Step" at the first step sends nothing; the slider's right edge the last
    // step with its time.
    reports.clear();
    gksMenuDisplay(1);
    const int z = s.ezone1[static_cast<std::size_t>(bar)];
    press(1, z + 1);
    EXPECT_TRUE(reports.empty());
    const std::array<int, 4> slider = s.zone_rect[static_cast<std::size_t>(z + 3)];
    gksMenuMouseCallback(1, 0, 0, slider[2], s.height - slider[1]);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ((std::vector<int>{reports[0].element, reports[0].item, reports[0].value[0]}), (std::vector<int>{bar, 3, 11}));
    EXPECT_EQ(reports[0].real, 10.0F);
}

class Popup : public Recorded {};

TEST_F(Popup, BoxPlaceAndLines) {
    GSWN(1, 0.0F, 500.0F, 400.0F, 0.0F);  // world = pixels, y down
    GSVP(1, 0.0F, 1.0F, 0.0F, 0.8F);
    GSWKWN(1, 0.0F, 1.0F, 0.0F, 0.8F);
    GSELNT(1);
    struct Case {
        float x, y;
        std::array<int, 4> box;
    };
    const Case cases[] = {
        {10.0F, 30.0F, {10, 1, 135, 60}},     // near the top: from the top
        {10.0F, 100.0F, {10, 41, 135, 100}},  // above the point
        {450.0F, 100.0F, {374, 41, 499, 100}},  // pushed left to the window's edge
    };
    for (const Case& c : cases) {
        menu_records().menudepth = 5.0F;  // left by an earlier drawing
        gksPopupInitEntry(c.x, c.y, 4, 17);
        EXPECT_LT(menu_records().menudepth, 0.01F);
        EXPECT_EQ(menu_records().popup_box, c.box);
    }
    int isel = -1;
    gksPopupSelectionEntry(400.0F, 41.0F, isel);
    EXPECT_EQ(isel, 1);
    gksPopupSelection(400.0F, 100.0F, isel);
    EXPECT_EQ(isel, 4);
    gksPopupSelection(400.0F, 102.0F, isel);
    EXPECT_EQ(isel, 0);
    // Another transformation selected after the popup was drawn: the box stays where it is.
    GSWN(2, 0.0F, 1.0F, 0.0F, 1.0F);
    GSVP(2, 0.0F, 1.0F, 0.0F, 0.8F);
    GSELNT(2);
    float wx = 0.0F, wy = 0.0F;
    glgksPixelToWorld(400, 80, wx, wy);
    gksPopupSelection(wx, wy, isel);
    EXPECT_EQ(isel, 3);
    gksPopupStringEntry("a");
    gksPopupStringEntry("b");
    gksPopupStringEntry("c");
    gksPopupStringEntry("d");
    console.clear();
    gksPopupStringEntry("e");
    EXPECT_EQ(console.text(), " LOGIC ERROR in  gksPopupString: nline=           4  but           5  strings specified\n");
}

TEST_F(Popup, NothingBeforeTheFirstPopup) {
    gksPopupStringEntry("a");
    int isel = 5;
    gksPopupSelection(1.0F, 1.0F, isel);
    EXPECT_EQ(isel, 0);
    EXPECT_EQ(console.text(),
              " LOGIC ERROR in gksPopupString: gksPopupInit must be called first\n"
              " LOGIC ERROR in gksPopupSelection: gksPopupInit must be called first\n");
    EXPECT_TRUE(primitives().empty());
}

}  // namespace
}  // namespace zeview::graphics::testing
