// StringList: set-up, growth by the increment, cutting at 256 characters, deletion.
#include <gtest/gtest.h>

#include <string>

#include "core/fio.hpp"
#include "core/strlist.hpp"

namespace zeview::core {
namespace {

TEST(StringList, GrowsByItsIncrementWhenFull) {
    StringList list;
    UnitCapture unit6(6);
    // Capacity and increment are both 3, and debug on makes set-up and each growth write a trace
    // line to unit 6.
    ASSERT_EQ(initStringList(list, 3, true), 0);
    // Trace lines: "m=" and "istat=" each with an i5 field, worked out by hand.
    EXPECT_EQ(unit6.text(), "initStringList: m=    3 istat=    0\n");
    // Cleared so that only trace lines written after set-up are compared.
    unit6.clear();
    for (const char* t : {"a", "b", "c"}) EXPECT_EQ(addStringList(list, t), 0);
    EXPECT_EQ(unit6.text(), "");
    // The fourth entry exceeds capacity 3, so the list grows by the increment to 6 and traces
    // once.
    EXPECT_EQ(addStringList(list, "d"), 0);
    EXPECT_EQ(unit6.text(), "addStringList: m=    6 istat=    0\n");
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list.capacity, 6);
    EXPECT_EQ(list.texts[0], "a");
    EXPECT_EQ(list.texts[3], "d");
}

TEST(StringList, QuietWithoutDebug) {
    StringList list;
    UnitCapture unit6(6);
    ASSERT_EQ(initStringList(list, 1, false), 0);
    EXPECT_EQ(addStringList(list, "x"), 0);
    EXPECT_EQ(addStringList(list, "y"), 0);
    EXPECT_EQ(unit6.text(), "");
    // Increment 1: the second entry grows capacity from 1 to 2 without any trace, since debug is
    // off.
    EXPECT_EQ(list.capacity, 2);
}

TEST(StringList, EntriesKeepTheirSignificantLength) {
    StringList list;
    ASSERT_EQ(initStringList(list, 2, false), 0);
    // Trailing blanks and the tab are trimmed, and the stored length counts up to the last
    // nonblank.
    EXPECT_EQ(addStringList(list, "abc  \t"), 0);
    EXPECT_EQ(list.lengths[0], 3);
    EXPECT_EQ(list.texts[0], "abc");
    EXPECT_EQ(addStringList(list, ""), 0);  // an empty text counts as one blank
    EXPECT_EQ(list.lengths[1], 1);
    EXPECT_EQ(list.texts[1], " ");
    // Status 2 reports the cut to 256 characters, and the entry is still stored at index 2 after
    // growth to capacity 4.
    EXPECT_EQ(addStringList(list, std::string(300, 'x')), 2);
    EXPECT_EQ(list.lengths[2], 256);
    EXPECT_EQ(list.texts[2], std::string(256, 'x'));
}

TEST(StringList, DeletingClosesTheGap) {
    StringList list;
    ASSERT_EQ(initStringList(list, 4, false), 0);
    for (const char* t : {"a", "b", "c"}) addStringList(list, t);
    UnitCapture unit6(6);
    // Indices start at 1, so 2 removes "b" and "c" moves down into its place.
    delStringList(list, 2);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.texts[0], "a");
    EXPECT_EQ(list.texts[1], "c");
    EXPECT_EQ(unit6.text(), "");
    // 0 and 3, past the count of 2, are refused with a message and change nothing.
    for (const int bad : {0, 3}) {
        delStringList(list, bad);
        EXPECT_EQ(list.count, 2);
    }
    EXPECT_EQ(unit6.text(),
              "ERROR: invalid entry index in delStringList\n"
              "ERROR: invalid entry index in delStringList\n");
    delStringList(list, 2);  // the last entry
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.texts[0], "a");
}

TEST(StringList, RefusesUseWithoutSetUp) {
    StringList list;
    UnitCapture unit6(6);
    EXPECT_EQ(addStringList(list, "a"), 1);
    // Size 0 is refused and leaves the increment at 0, so the list stays unusable.
    EXPECT_EQ(initStringList(list, 0, false), 1);
    EXPECT_EQ(list.increment, 0);
    ASSERT_EQ(initStringList(list, 2, false), 0);
    EXPECT_EQ(addStringList(list, "a"), 0);
    // After freeing, count and capacity are 0 and the list must be set up again before adding.
    freeStringList(list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.capacity, 0);
    EXPECT_EQ(addStringList(list, "b"), 1);
    EXPECT_EQ(unit6.text(),
              "ERROR: addStringList() called without prior call to initStringList()\n"
              "ERROR: Illegal size value in initStringList\n"
              "ERROR: addStringList() called without prior call to initStringList()\n");
}

TEST(StringList, SettingUpAgainStartsAFreshList) {
    StringList list;
    ASSERT_EQ(initStringList(list, 2, false), 0);
    addStringList(list, "old");
    // Setting up again discards "old" and takes 5 as both capacity and increment.
    ASSERT_EQ(initStringList(list, 5, false), 0);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.capacity, 5);
    EXPECT_EQ(list.increment, 5);
}

}  // namespace
}  // namespace zeview::core
