// Input-line checks: a line of a unit or a held text against one or several type patterns,
// where the unit is left, what each unit of the list is told, and the class "I" recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::strings {
namespace {

constexpr int kChecksUnit = 36;
using test::kConsole;

class Checks : public ::testing::Test {
protected:
    void SetUp() override { reset_state(); }
    // The text is written to a fresh file opened as old on kChecksUnit. The ASSERT only returns
    // from this helper, so a failed open still lets the calling test go on.
    void open_with(const std::string& text) {
        const std::string f = dir_.file("in.txt");
        testing::spit(f, text);
        core::OpenRequest how;
        how.file = f;
        how.status = core::FileStatus::Old;
        ASSERT_EQ(core::open(kChecksUnit, how), 0);
    }
    std::string next() {
        std::string s;
        EXPECT_EQ(core::read_line(kChecksUnit, s), 0);
        return s;
    }
    void TearDown() override { core::close(kChecksUnit); }
    testing::TempDir dir_;
    // cod starts as one blank. A failed check sets it to "I", and a passing check leaves it alone.
    std::string cod = " ";
};

TEST_F(Checks, ReadTrueLeavesTheUnitInFrontOfTheLine) {
    open_with("! c\n1 2\nnext\n");
    // With read true the checker passes over the comment "! c", checks "1 2" and leaves the unit
    // in front of it. With read false on the next call it checks the same record and leaves the
    // unit after it.
    EXPECT_FALSE(CheckInputData(kChecksUnit, kConsole, true, "ii", "pair", "", cod));
    EXPECT_EQ(next(), "1 2");
    EXPECT_FALSE(CheckInputData(kChecksUnit, kConsole, false, "ii", "pair", "", cod));  // just read: left after it
    EXPECT_EQ(next(), "next");
    EXPECT_EQ(cod, " ");
}

TEST_F(Checks, FailureTellsEveryUnitAndRecordsTheClass) {
    open_with("1 2\n");
    testing::TempDir d;
    core::OpenRequest how;
    how.file = d.file("second.txt");
    how.status = core::FileStatus::Replace;
    ASSERT_EQ(core::open(37, how), 0);
    const int units[] = {6, 37};
    core::UnitCapture out(6);
    // "ir" fails on "1 2" at its second field. Case 1, not verbose, sends only the detail lines to
    // unit 6, while unit 37 gets the full report with its "CheckCILR" header.
    EXPECT_TRUE(CheckInputData_(1, false, kChecksUnit, units, true, "ir", "pair", "two numbers", cod));
    EXPECT_EQ(cod, "I");
    EXPECT_EQ(out.text().find(">>> ERROR(040210.1702)"), std::string::npos);  // not verbose: detail lines only
    EXPECT_NE(out.text().find("   2nd field of string:"), std::string::npos);
    EXPECT_NE(out.text().find(" >>> Line:    \"pair\"\n  >> Comment: \"two numbers\"\n"), std::string::npos);
    core::close(37);
    const std::string second = testing::slurp(d.file("second.txt"));
    EXPECT_NE(second.find(">>> ERROR(040210.1702) in subroutine \"CheckCILR\""), std::string::npos);  // full report
}

TEST_F(Checks, CaseTwoSkipsCommentBlocksAndOtherCasesFail) {
    open_with("$d\nx y\n$c\n3\n");
    // The "CD" form also passes over the "$d" ... "$c" block and checks "3", leaving the unit in
    // front of it. Case 3 fails and still records "I".
    EXPECT_FALSE(CheckInputDataCD(kChecksUnit, kConsole, true, "i", "", "", cod));
    EXPECT_EQ(next(), "3");
    core::UnitCapture out(6);
    EXPECT_TRUE(CheckInputData_(3, true, kChecksUnit, kConsole, true, "i", "", "", cod));
    EXPECT_NE(out.text().find(" *** Case    3 not supported ***"), std::string::npos);
    EXPECT_EQ(cod, "I");
}

TEST_F(Checks, SeveralPatterns) {
    open_with("1 2.\nx y\n");
    next();
    int itype = -1;
    const std::vector<std::string> types{"ii", "ir"};
    // The patterns are tried in order, and itype is the 1-based index of the first that matches, 0
    // when none does. "1 2." fails "ii" and matches "ir", so itype is 2.
    EXPECT_FALSE(CheckInputSData(1, kChecksUnit, kConsole, false, types, "", "", itype, cod));
    EXPECT_EQ(itype, 2);
    EXPECT_EQ(next(), "1 2.");  // the second pattern matched: in front of the record
    next();
    core::UnitCapture out(6);
    // "x y" matches neither pattern. The report names the line as "xy" and lists both patterns in
    // their compact forms.
    EXPECT_TRUE(CheckInputSData(1, kChecksUnit, kConsole, false, {std::vector<std::string>{"2i", "i r"}}, "xy", "", itype, cod));
    EXPECT_EQ(itype, 0);
    const std::string t = out.text();
    EXPECT_NE(t.find("-> ERROR(050516.1100) Fun.\"CheckInputSData\":"), std::string::npos) << t;
    // the blank inside "i r" is a group of its own in the compact form
    EXPECT_NE(t.find("   Neither \"2i\"\n       nor \"i   r\"\n   schema types read."), std::string::npos) << t;
    EXPECT_NE(t.find("  >>> Line Name \"xy\":"), std::string::npos);
}

TEST_F(Checks, HeldText) {
    open_with("x\n");
    // The held-text forms check the given string and never read a unit, so "x" is still next.
    EXPECT_FALSE(CheckInputData0_(true, "1 2", kConsole, "2i", "", "", cod));
    EXPECT_EQ(next(), "x");  // no unit touched
    int itype = 0;
    EXPECT_FALSE(CheckInputSData0("1 2.", kConsole, {std::vector<std::string>{"ii", "ir"}}, "", "", itype, cod));
    EXPECT_EQ(itype, 2);
    core::UnitCapture out(6);
    EXPECT_TRUE(CheckInputData0_(true, std::string(1999, '1'), kConsole, "i", "n", "", cod));
    EXPECT_NE(out.text().find(" *** Length of \"TypesIn\" to short ***"), std::string::npos);
    std::string o(8, '#');
    int n = 0;
    bool err = true;
    // The count 2 repeats r and the inner blank stays, giving "rr i" with n = 4, blank-padded to
    // o's 8 places. "9r", which would need nine places where o has eight, sets err. An all-blank
    // input gives false with n = 1.
    EXPECT_TRUE(BuildSchemaN(" 2r i ", o, n, err));
    EXPECT_EQ(o, "rr i    ");
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(err);
    EXPECT_TRUE(BuildSchemaN("9r", o, n, err));
    EXPECT_TRUE(err);
    EXPECT_FALSE(BuildSchemaN("  ", o, n, err));
    EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace zeview::strings
