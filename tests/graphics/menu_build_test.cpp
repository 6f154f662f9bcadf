// The building routines of the menus: every element kind and its limit, the items of a
// button row, the attributes, and each refusal line (list-directed: a leading blank, integers
// in twelve places as gfortran writes them).
#include "graphics/menu_fixture.hpp"

namespace zeview::graphics::testing {
namespace {

// Adds nothing to MenuTest; the tests below read its slot(n), console, rec and text_of, and call
// the menu routines directly.
class MenuBuild : public MenuTest {};

// Element numbers run across all kinds in order of creation, 1 to 7 here. eindex counts within one
// kind, so the second check box is element 7 but check box 2.
TEST_F(MenuBuild, ElementsGetTheirNumbersKindsAndIndices) {
    const int id = gksMenuInitEntry("Build");
    EXPECT_EQ(id, 1);
    gksMenuTextEntry("a text");
    EXPECT_EQ(gksMenuSelectionListEntry(0, 3, 2), 2);
    gksMenuSeparatorEntry(5);
    EXPECT_EQ(gksMenuCheckBoxEntry("check", 5), 4);
    EXPECT_EQ(gksMenuButtonRowEntry(0, 4), 5);
    EXPECT_EQ(gksMenuRunBarEntry(9, 1, 10, 0.0F, 0.0F, 3, 0.0F, 1), 6);
    EXPECT_EQ(gksMenuCheckBoxEntry("second", -1), 7);
    // Slots and their per-element arrays are read from index 1, so etype[1] is the first element
    // and check[2] the second check box.
    const MenuSlot& s = slot(1);
    EXPECT_EQ(s.nelem, 7);
    EXPECT_EQ((std::vector<int>{s.etype[1], s.etype[2], s.etype[3], s.etype[4], s.etype[5], s.etype[6], s.etype[7]}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 4}));
    EXPECT_EQ(s.eindex[7], 2);
    // The check box made with 5 stores state 1 and the one made with -1 stores 0.
    EXPECT_EQ(s.check[1].state, 1);
    EXPECT_EQ(s.check[2].state, 0);
    EXPECT_EQ(s.sepspace[1], 5);
    EXPECT_EQ(s.runbar.timed, 0);  // equal times are accepted, untimed
    EXPECT_EQ(s.list[1].isel, 2);
    EXPECT_EQ(console.text(), "");
}

// Each case pairs a label for SCOPED_TRACE with one call and the exact console text that call must
// print, leading blank and newline included.
struct Refusal {
    const char* what;
    std::function<void()> call;
    const char* line;
};

// The groups run in a fixed order against shared state: no menu pending, then a pending menu with
// no elements, then a current check box, then a two-item row filled case by case, then a full list
// and run bar.
TEST_F(MenuBuild, EveryRefusalHasItsLine) {
    const Refusal cases[] = {
        {"text without definition", [] { gksMenuTextEntry("x"); }, " LOGIC ERROR in gksMenuText: inmenu_pending not set\n"},
        {"separator without", [] { gksMenuSeparator(1); }, " LOGIC ERROR in gksMenuSeparator: inmenu_pending not set\n"},
        {"list without", [] { gksMenuSelectionList(0, 1, 0); }, " LOGIC ERROR in gksMenuSelectionList: inmenu_pending not set\n"},
        {"attribute without", [] { gksMenuSetAttribute(0, 1); }, " LOGIC ERROR in gksMenuSetAttribute: inmenu_pending not set\n"},
        {"start without", [] { gksMenuStart(); }, " LOGIC ERROR in gksMenuStart - inmenu_pending not set\n"},
    };
    // Clearing before each call means only that call's output is compared.
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        console.clear();
        c.call();
        EXPECT_EQ(console.text(), c.line);
    }
    // Opens a pending menu, so the next group hits the checks that follow the pending test.
    gksMenuInitEntry("Refusals");
    // While a menu is pending, a second init returns 0. Item and attribute calls fail on nelem=0
    // before any kind check, and the argument checks of list, row and run bar are reached.
    const Refusal open[] = {
        {"second init", [] { EXPECT_EQ(gksMenuInitEntry("Other"), 0); }, " LOGIC ERROR - gksMenuInit - inmenu_pending already set\n"},
        {"list item first", [] { gksMenuAddListItemEntry("x", 0); }, " LOGIC ERROR in gksMenuAddListItem: nelem=0\n"},
        {"item first", [] { EXPECT_EQ(gksMenuAddItemEntry(1, "x", 0), 0); }, " LOGIC ERROR in gksMenuAddItem: nelem=0\n"},
        {"item I first", [] { gksMenuAddItemI(2, 0); }, " LOGIC ERROR in gksMenuAddItemI: nelem=0\n"},
        {"item F first", [] { gksMenuAddItemF(4, 0.0F); }, " LOGIC ERROR in gksMenuAddItemF: nelem=0\n"},
        {"attribute 1 first", [] { gksMenuSetAttribute(1, 1); }, " ERROR in gksMenuSetAttribute: no elements defined\n"},
        {"attributeS first", [] { gksMenuSetAttributeSEntry(1, "d"); }, " ERROR in gksMenuSetAttributeS: no elements defined\n"},
        {"mitem 0", [] { EXPECT_EQ(gksMenuSelectionList(0, 0, 0), 0); }, " ERROR in gksMenuSelectionList: invalid value for mitem\n"},
        {"mode 4", [] { gksMenuSelectionList(4, 2, 0); }, " ERROR in gksMenuSelectionList: invalid value for mode\n"},
        {"row mitem 0", [] { gksMenuButtonRow(0, 0); }, " ERROR in gksMenuButtonRow: invalid value for mitem\n"},
        {"steps equal", [] { gksMenuRunBar(1, 5, 5, 0.0F, 1.0F, 5, 0.0F, 0); }, " ERROR in gksMenuRunBar: invalid time step indices\n"},
        {"time outside", [] { gksMenuRunBar(1, 1, 5, 0.0F, 1.0F, 2, 2.0F, 0); }, " ERROR in gksMenuRunBar: invalid time values\n"},
    };
    for (const Refusal& c : open) {
        SCOPED_TRACE(c.what);
        console.clear();
        c.call();
        EXPECT_EQ(console.text(), c.line);
    }
    // None of the refused calls above added an element.
    EXPECT_EQ(slot(1).nelem, 0);
    // The check box becomes the current element, so item calls report the wrong kind. The
    // attribute lines print its etype, 4.
    gksMenuCheckBoxEntry("c", 0);
    const Refusal after_check[] = {
        {"list item on a check box", [] { gksMenuAddListItemEntry("x", 0); },
         " LOGIC ERROR in gksMenuAddListItem: current item is not a selection list\n"},
        {"item on a check box", [] { gksMenuAddItemEntry(1, "x", 0); }, " LOGIC ERROR in gksMenuAddItem: current item is not a button row\n"},
        {"item I on a check box", [] { gksMenuAddItemI(2, 0); }, " LOGIC ERROR in gksMenuAddItemI: current item is not a button row\n"},
        {"item F on a check box", [] { gksMenuAddItemF(4, 0.0F); }, " LOGIC ERROR in gksMenuAddItemF: current item is not a button row\n"},
        {"attribute 4 on a check box", [] { gksMenuSetAttribute(4, 1); },
         " ERROR in gksMenuSetAttribute: invalid attrib=           4  for current element type=           4\n"},
        {"text attribute on a check box", [] { gksMenuSetAttributeSEntry(1, "d"); },
         " ERROR in gksMenuSetAttributeS: invalid attrib=           1  for current element type=           4\n"},
    };
    for (const Refusal& c : after_check) {
        SCOPED_TRACE(c.what);
        console.clear();
        c.call();
        EXPECT_EQ(console.text(), c.line);
    }
    // The row has room for two items and starts empty. The cases below share it: the
    // list-attribute case adds "b", "row full" adds "c", and then "d" overflows.
    gksMenuButtonRow(0, 2);
    const Refusal row[] = {
        {"attribute on an empty row", [] { gksMenuSetAttribute(1, 3); }, " ERROR in gksMenuSetAttribute: no items defined\n"},
        {"text attribute on an empty row", [] { gksMenuSetAttributeSEntry(2, "*"); }, " ERROR in gksMenuSetAttributeS: no items defined\n"},
        {"item type 2 by text", [] { gksMenuAddItemEntry(2, "x", 0); }, " ERROR in gksMenuAddItem: Invalid itype\n"},
        {"item type 1 by integer", [] { gksMenuAddItemI(1, 0); }, " ERROR in gksMenuAddItemI: Invalid itype:           1\n"},
        {"item type 3 by real", [] { gksMenuAddItemF(3, 0.0F); }, " ERROR in gksMenuAddItemF: Invalid itype\n"},
        {"list attribute on a row", [] {
             gksMenuAddItemEntry(1, "b", 0);
             gksMenuSetAttribute(4, 1);
         }, " ERROR in gksMenuSetAttribute: invalid attrib=           4  for current element type=           5\n"},
        {"text attribute 3", [] { gksMenuSetAttributeSEntry(3, "x"); },
         " ERROR in gksMenuSetAttributeS: invalid attrib=           3  for current element type=           5\n"},
        {"row full", [] {
             gksMenuAddItemEntry(1, "c", 0);
             gksMenuAddItemEntry(1, "d", 0);
         }, " ERROR in gksMenuAddItem: Too many items\n"},
        {"row full, integer", [] { gksMenuAddItemI(2, 0); }, " ERROR in gksMenuAddItemI: Too many items\n"},
        {"row full, real", [] { gksMenuAddItemF(4, 0.0F); }, " ERROR in gksMenuAddItemF: Too many items\n"},
    };
    for (const Refusal& c : row) {
        SCOPED_TRACE(c.what);
        console.clear();
        c.call();
        EXPECT_EQ(console.text(), c.line);
    }
    // A list made with mitem 1 holds one item, so "two" is refused.
    gksMenuSelectionList(0, 1, 0);
    gksMenuAddListItemEntry("one", 0);
    console.clear();
    gksMenuAddListItemEntry("two", 0);
    EXPECT_EQ(console.text(), " ERROR in gksMenuAddListItem: Too many items\n");
    // The first run bar in this menu is accepted and an identical second one is refused, since a
    // menu allows one.
    gksMenuRunBar(1, 1, 5, 0.0F, 1.0F, 2, 0.5F, 0);
    console.clear();
    gksMenuRunBar(1, 1, 5, 0.0F, 1.0F, 2, 0.5F, 0);
    EXPECT_EQ(console.text(), " ERROR in gksMenuRunBar: too many run bar elements\n");
}

// The per-kind limits and the limit of 100 elements, with the lines of each routine.
TEST_F(MenuBuild, LimitsOfEachKindAndOfTheMenu) {
    // count is how many calls of add succeed silently; the next call must print line.
    struct Limit {
        const char* what;
        int count;
        std::function<void()> add;
        const char* line;
    };
    const Limit limits[] = {
        {"texts", 10, [] { gksMenuTextEntry("t"); }, " ERROR in gksMenuText: too many text elements...\n"},
        {"lists", 4, [] { gksMenuSelectionList(0, 1, 0); }, " ERROR in gksMenuSelectionList: too many list elements\n"},
        {"separators", 20, [] { gksMenuSeparator(0); }, " ERROR in gksMenuSeparator: too many separator elements...\n"},
        {"check boxes", 10, [] { gksMenuCheckBoxEntry("c", 0); }, " ERROR in gksMenuCheckBox: too many checkbox elements\n"},
        {"run bars", 1, [] { gksMenuRunBar(1, 1, 2, 0.0F, 0.0F, 1, 0.0F, 0); }, " ERROR in gksMenuRunBar: too many run bar elements\n"},
    };
    // Each kind gets its own menu, so counts never mix. Start ends the definition before the next
    // init, which would otherwise be refused as a second init while pending.
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.what);
        gksMenuInitEntry(l.what);
        for (int k = 0; k < l.count; ++k) l.add();
        EXPECT_EQ(console.text(), "");
        l.add();
        EXPECT_EQ(console.text(), l.line);
        gksMenuStart();
        gksMenuClose(0);
        console.clear();
    }
    // Rows of one item fill the menu to 100 elements without reaching any per-kind limit.
    gksMenuInitEntry("hundred");
    for (int k = 0; k < 100; ++k) gksMenuButtonRow(0, 1);
    EXPECT_EQ(slot(1).nelem, 100);
    // Text and separator routines return nothing, so their lambdas return 0 to match the others.
    // Each overflow must return 0 and leave nelem at 100.
    const std::pair<std::function<int()>, const char*> over[] = {
        {[] { gksMenuTextEntry("t"); return 0; }, " ERROR in gksMenuText: too many elements...\n"},
        {[] { gksMenuSeparator(0); return 0; }, " ERROR in gksMenuSeparator: too many elements...\n"},
        {[] { return gksMenuSelectionList(0, 1, 0); }, " ERROR in gksMenuSelectionList: too many elements\n"},
        {[] { return gksMenuCheckBoxEntry("c", 0); }, " ERROR in gksMenuCheckBox: too many elements\n"},
        {[] { return gksMenuButtonRow(0, 1); }, " ERROR in gksMenuButtonRow: too many elements\n"},
        {[] { return gksMenuRunBar(1, 1, 2, 0.0F, 0.0F, 1, 0.0F, 0); }, " ERROR in gksMenuRunBar: too many elements\n"},
    };
    for (const auto& [call, line] : over) {
        console.clear();
        EXPECT_EQ(call(), 0);
        EXPECT_EQ(console.text(), line);
        EXPECT_EQ(slot(1).nelem, 100);
    }
}

// Item numbers are returned in order, except that a type-6 item takes two places: 7 for the field
// and 8 for its button, so the next item is 9.
TEST_F(MenuBuild, ItemTypesStoreTheirValuesAndWidths) {
    gksMenuInitEntry("Items");
    // Mode 7 with room for 12 items, exactly what the twelve places below use.
    gksMenuButtonRow(7, 12);
    EXPECT_EQ(gksMenuAddItemEntry(0, "label", 99), 1);
    EXPECT_EQ(gksMenuAddItemEntry(1, "push", 99), 2);
    EXPECT_EQ(gksMenuAddItemI(2, 7), 3);
    EXPECT_EQ(gksMenuAddItemI(3, 42), 4);
    EXPECT_EQ(gksMenuAddItemF(4, 2.5F), 5);
    EXPECT_EQ(gksMenuAddItemEntry(5, "abc", 30), 6);
    EXPECT_EQ(gksMenuAddItemEntry(6, "dir/f", 8), 7);  // the text field; its button is 8
    EXPECT_EQ(gksMenuAddItemEntry(7, "pick", 12), 9);
    EXPECT_EQ(gksMenuAddItemI(8, 5), 10);
    EXPECT_EQ(gksMenuAddItemI(-1, 6), 11);
    EXPECT_EQ(gksMenuAddItemI(-4, 9), 12);
    const MenuRow& r = slot(1).row[1];
    EXPECT_EQ(r.mode, 7);
    // The type-6 pair is stored as a type-5 field followed by a type-6 button.
    EXPECT_EQ((std::vector<int>(r.itype.begin() + 1, r.itype.end())), (std::vector<int>{0, 1, 2, 3, 4, 5, 5, 6, 7, 8, -1, -4}));
    // The type-2 item given 7 stores 1. Type 8 given 5 stores 0, while types -1 and -4 keep their
    // values 6 and 9.
    EXPECT_EQ((std::vector<int>(r.ivalue.begin() + 1, r.ivalue.end())), (std::vector<int>{0, 0, 1, 42, 0, 30, 8, 0, 12, 0, 6, 9}));
    // Widths traced from the calls: type 3 with 42 gets 5, the real gets 12, type 5 asked for 30
    // keeps 30 as its value but 20 as width, and the pair's field takes 8.
    EXPECT_EQ((std::vector<int>(r.fwidth.begin() + 1, r.fwidth.end())), (std::vector<int>{0, 0, 0, 5, 12, 20, 8, 0, 12, 0, 6, 9}));
    EXPECT_EQ(r.rvalue[5], 2.5F);
    EXPECT_EQ(MenuTest::text_of(r.label[7]), "dir/f");
    // The pair's button carries an empty label; the text stays on the field.
    EXPECT_EQ(r.label[8], CodeArray{0});
    // Attributes after a type-6 pair reach the text field; text attributes its button.
    gksMenuStart();
    // The earlier Start ended menu 1, so this init is accepted and takes slot 2 with id 2.
    ASSERT_EQ(gksMenuInitEntry("Pair"), 2);
    gksMenuButtonRow(0, 3);
    gksMenuAddItemEntry(6, "x", 20);
    // Attribute 10 lands on item 1, the field, and the button at item 2 keeps fsmode 0.
    gksMenuSetAttribute(10, 1);
    // Text attributes 2 and 1 go to item 2, the button, filling its filter and its directory.
    gksMenuSetAttributeSEntry(2, "*.out");
    gksMenuSetAttributeSEntry(1, "/tmp/");
    const MenuRow& p = slot(2).row[1];
    EXPECT_EQ(p.fsmode[1], 1);
    EXPECT_EQ(p.fsmode[2], 0);
    EXPECT_EQ(MenuTest::text_of(p.fsfilter[2]), "*.out");
    EXPECT_EQ(MenuTest::text_of(p.fsdir[2]), "/tmp/");
    // A pair with room for the field alone keeps the field.
    gksMenuAddItemEntry(1, "b", 0);
    console.clear();
    // Room for one item. The pair is refused with a message yet returns 1, and the row keeps only
    // the type-5 field.
    gksMenuButtonRow(0, 1);
    EXPECT_EQ(gksMenuAddItemEntry(6, "x", 5), 1);
    EXPECT_EQ(console.text(), " ERROR in gksMenuAddItem: Too many items\n");
    EXPECT_EQ(slot(2).row[2].nitem, 1);
    EXPECT_EQ(slot(2).row[2].itype[1], 5);
}

TEST_F(MenuBuild, AttributesOfTheMenuTheListAndTheRow) {
    gksMenuInitEntry("Attributes");
    gksMenuSetAttribute(3, 0);  // menu-wide: no element needed
    // Each attribute number sets one menu-wide field to a+100: 0 kind, 5 scrollto, 7 minchars, 8
    // minlines, 11 confirmpick, 12 atclick, 13 resize_opt.
    for (int a : {0, 5, 7, 8, 11, 12, 13}) gksMenuSetAttribute(a, a + 100);
    const MenuSlot& s = slot(1);
    EXPECT_EQ(s.passkeys, 0);
    EXPECT_EQ((std::vector<int>{s.kind, s.scrollto, s.minchars, s.minlines, s.confirmpick, s.atclick, s.resize_opt}),
              (std::vector<int>{100, 105, 107, 108, 111, 112, 113}));
    gksMenuSelectionList(0, 3, 0);
    gksMenuSetAttribute(2, 5);  // no item yet: ignored
    gksMenuAddListItemEntry("one", 1);
    // Once the list has an item, attributes 2 and 6 set that item's colour and frame.
    gksMenuSetAttribute(2, 5);
    gksMenuSetAttribute(6, 2);
    gksMenuSetAttribute(4, 2);
    gksMenuSetAttribute(4, 3);  // nshow already set
    gksMenuSetAttribute(9, 0);  // inactive whatever the value
    const MenuList& l = slot(1).list[1];
    EXPECT_EQ(l.item_colour[1], 5);
    EXPECT_EQ(l.item_frame[1], 2);
    // The mark comes from the second argument of AddListItemEntry, not from an attribute.
    EXPECT_EQ(l.item_mark[1], 1);
    EXPECT_EQ(l.nshow, 2);
    EXPECT_EQ(s.einactive[1], 1);
    gksMenuButtonRow(0, 2);
    gksMenuAddItemEntry(1, "b", 0);
    // On a row, the same numbers reach the current item rather than the element. Attribute 9, for
    // example, sets iinactive here but set einactive on the list.
    for (int a : {1, 2, 6, 9, 10}) gksMenuSetAttribute(a, a + 20);
    const MenuRow& r = slot(1).row[1];
    EXPECT_EQ((std::vector<int>{r.fwidth[1], r.colour[1], r.frame[1], r.iinactive[1], r.fsmode[1]}),
              (std::vector<int>{21, 22, 26, 29, 30}));
    EXPECT_EQ(console.text(), "");
}

// Traced cases: with 15 colours, 16 and 30 both give 2, while 15, 1 and 0 stay and -3 gives 1. A
// count of 0 leaves 20 unchanged, and a count of 1 turns 9 into 1.
TEST_F(MenuBuild, ColourOfTheAttributeEntryCyclesThroughTheGraphColours) {
    struct Case {
        int count, value, want;
    };
    const Case cases[] = {{15, 15, 15}, {15, 16, 2}, {15, 30, 2}, {15, -3, 1}, {15, 0, 0}, {15, 1, 1}, {0, 20, 20}, {1, 9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The count is set before each init, since the attribute entry reads it when the colour is
        // stored.
        gksMenuSetColorCount(c.count);
        gksMenuInitEntry("Colours");
        gksMenuButtonRow(0, 1);
        gksMenuAddItemEntry(1, "b", 0);
        gksMenuSetAttributeEntry(2, c.value);
        EXPECT_EQ(slot(1).row[1].colour[1], c.want);
        // Ending the definition lets the next pass's init with the same title be accepted and
        // rebuild slot 1, so slot(1) is read each time.
        gksMenuStart();
    }
}

// Eight slots exist. Each menu needs an element and Start before the next init, and the ninth
// title finds no slot and gets 0.
TEST_F(MenuBuild, SlotsAreFoundByTitleAndRunOutAtEight) {
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(gksMenuInitEntry("Menu " + std::to_string(k)), k);
        gksMenuTextEntry("x");
        gksMenuStart();
    }
    EXPECT_EQ(gksMenuInitEntry("Ninth"), 0);
    EXPECT_EQ(console.text(), " ERROR - gksMenuInit - no menus available\n");
    // Trailing blanks do not matter; the rebuilt menu keeps the slot and its window.
    const int window = slot(3).window;
    // The title matches "Menu 3" despite the trailing blanks, so slot 3 is rebuilt with a new id,
    // 9, one past the eight issued.
    EXPECT_EQ(gksMenuInitEntry("Menu 3    "), 9);
    EXPECT_EQ(slot(3).id, 9);
    EXPECT_EQ(slot(3).window, window);
    EXPECT_EQ(slot(3).nelem, 0);
    EXPECT_EQ(slot(3).status, 1);
    gksMenuStart();
    // Ids are not reused, so the old id 3 matches no menu after the rebuild.
    EXPECT_EQ(gksMenuIsOpen(3), 0);  // the id of before the rebuild finds nothing
    EXPECT_EQ(gksMenuIsOpenEntry(9), -1);
}

// Each started menu gets a window after the plot window 1: menu 1 gets 2 and menu 2 gets 3.
// Closing id 2 therefore destroys window 3 and clears slot 2.
TEST_F(MenuBuild, ClosingByIdNegatesTheId) {
    gksMenuInitEntry("One");
    gksMenuStart();
    gksMenuInitEntry("Two");
    gksMenuStart();
    gksMenuCloseById(2);
    EXPECT_EQ(slot(1).window, 2);  // recorded ids: the plot window is 1
    EXPECT_EQ(slot(2).window, 0);
    EXPECT_EQ(slot(2).status, 0);
    EXPECT_NE(std::find(rec.lines.begin(), rec.lines.end(), "destroy_window 3"), rec.lines.end());
    // Close(0) then takes down the remaining menu in slot 1.
    gksMenuClose(0);
    EXPECT_EQ(slot(1).window, 0);
}

}  // namespace
}  // namespace zeview::graphics::testing
