// Banners and run summaries byte for byte, and the wild-card search of a numbered series.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/run_stop.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::strings {
namespace {

namespace fs = std::filesystem;
using test::kConsole;

// Each banner line is indented by 30 blanks. The dash frame is the length of the printed text line
// plus 3: "   Hello" has 8 characters and gets 11 dashes, and "   Unit     6" has 13 and gets 16.
TEST(Banners, Layouts) {
    const std::string pad(30, ' ');
    core::UnitCapture console(6);
    EXPECT_FALSE(BannerTxtN(kConsole, "Hello"));
    EXPECT_EQ(console.text(), "\n" + pad + "-----------\n" + pad + "   Hello\n" + pad + "-----------\n\n");
    console.clear();
    EXPECT_FALSE(BannerTxtN(kConsole, "   "));
    // A blank text prints as a single blank, framed by 4 dashes.
    EXPECT_EQ(console.text(), "\n" + pad + "----\n" + pad + " \n" + pad + "----\n\n");
    console.clear();
    int first = 0, last = 0;
    // The first text keeps its trailing blanks before the second one. first and last come back as
    // 1 and 10, the length of "  Unit    ".
    EXPECT_FALSE(BannerTxt2N(kConsole, "  Unit    ", "6", first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 10);
    EXPECT_EQ(console.text(), "\n" + pad + std::string(16, '-') + "\n" + pad + "   Unit     6\n" + pad +
                                  std::string(16, '-') + "\n\n");
    // A first text of 512 characters is refused with a true return.
    EXPECT_TRUE(BannerTxt2N(kConsole, std::string(512, 'x'), "", first, last));
}

TEST(Summaries, CountsAndClosing) {
    // A 39-dash frame around the error, warning and comment counts, each right-aligned under a
    // label.
    const std::string dashes = " " + std::string(39, '-') + "\n";
    const std::string block = "\n" + dashes + "    Errors:     2\n  Warnings:     1\n  Comments:     0\n" + dashes + "\n";
    const test::ScratchDir dir;
    const std::string tmpl = dir.path + "/summary";
    // Unit 42 is opened on a scratch file so that SummaryCloseN has a file to close.
    ASSERT_EQ(core::open(42, {tmpl, core::FileStatus::Unknown}), core::IO_OK);
    core::UnitCapture console(6);
    // With units 6 and 0 listed, the block appears once on the console. Unit 42 of the files list
    // is closed afterwards.
    const int units[] = {6, 0};
    const int files[] = {6, 42};
    SummaryCloseN(units, files, 2, 1, 0);
    EXPECT_EQ(console.text(), block);
    EXPECT_FALSE(core::is_open(42));
    // The stopping form writes the same block and then halts with exit code 1.
    const auto r = zeview::testing::run_to_stop([] { SummaryStop(2, 1, 0); });
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, block);
    // The stopping form also closes the message units other than the console, keeping their files.
    const std::string log = tmpl + ".log";
    ASSERT_EQ(core::open(42, {tmpl, core::FileStatus::Unknown}), core::IO_OK);
    ASSERT_EQ(core::open(43, {log, core::FileStatus::Unknown}), core::IO_OK);
    const int to[] = {6, 43};
    const int kept[] = {42};
    const auto s = zeview::testing::run_to_stop([&] { SummaryCloseStopN(to, kept, 2, 1, 0); });
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.out, block);
    EXPECT_FALSE(core::is_open(42));
    EXPECT_FALSE(core::is_open(43));
    // The log unit received the same block before it was closed.
    EXPECT_EQ(zeview::testing::slurp(log), block);
    EXPECT_TRUE(fs::exists(tmpl));
}

TEST(WildCardSearch, NumberedSeries) {
    // Runs in a temporary working directory, so relative names such as data_01.txt are made and
    // looked up there.
    const zeview::testing::InTempDir dir;
    std::ofstream("data_01.txt") << "x\n";
    std::string out(16, ' ');
    int n = 0, pos[2] = {9, 9}, dig[2] = {9, 9};
    bool err = true;
    // Two '#' wild cards at positions 6 and 7 are filled with digits until a file exists.
    // data_01.txt matches, so pos holds 6 and 7, dig holds 0 and 1, and the name comes back padded
    // to the 16 characters of out.
    EXPECT_FALSE(SearchFileWCNR(kConsole, 2, "#", false, "data_##.txt", out, n, pos, dig, err));
    EXPECT_EQ(out, "data_01.txt     ");
    EXPECT_EQ(n, 2);
    EXPECT_EQ(pos[0] * 10 + pos[1], 67);
    EXPECT_EQ(dig[0] * 10 + dig[1], 1);
    EXPECT_FALSE(err);
    // With the fourth argument true, the same single file is found again, with its last digit
    // still 1.
    EXPECT_FALSE(SearchFileWCNR(kConsole, 2, "#", true, "data_##.txt", out, n, pos, dig, err));
    EXPECT_EQ(dig[1], 1);
    // When no file matches, the call returns true without setting err, out gets the template back,
    // and pos and dig are zeroed.
    EXPECT_TRUE(SearchFileWCNR(kConsole, 2, "#", false, "none_##.txt", out, n, pos, dig, err));
    EXPECT_FALSE(err);
    EXPECT_EQ(out, "none_##.txt     ");
    EXPECT_EQ(pos[0] + pos[1] + dig[0] + dig[1], 0);
    EXPECT_FALSE(SearchFileWCNR(kConsole, 2, "#", false, "plain.txt", out, n, pos, dig, err));
    EXPECT_EQ(out, "plain.txt       ");
    core::UnitCapture console(6);
    // Two '#' in "a##" exceed the one wild card allowed. err is set and n still counts 2.
    EXPECT_TRUE(SearchFileWCNR(kConsole, 1, "#", false, "a##", out, n, pos, dig, err));
    EXPECT_TRUE(err);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(console.text(), "\n>>> ERROR(060418:1901) in Fun.\"SearchFileWCNR\":\n\n\n\n"
                              " *** nWld > dWld: Too many \"#\"`s ***\n\n     dWld =   1\n    FileI = \"a##\"\n\n\n");
    std::string small(5, ' ');
    console.clear();
    // Five characters cannot hold the 11-character name, so the call fails and writes the report.
    EXPECT_TRUE(SearchFileWCNR(kConsole, 2, "#", false, "data_##.txt", small, n, pos, dig, err));
    EXPECT_TRUE(err);
    // the layout gfortran writes for the report's format
    EXPECT_EQ(console.text(), "\n>>> ERROR(060418:1901) in Fun.\"SearchFileWCNR\":\n\n\n\n *** LEN(FileO) < ie ***\n\n"
                              "     LEN(FileO) =   5\n         FileI last character position: ie =  11\n"
                              "         FileI = \"data_##.txt\"\n\n\n");
    // A blank template is neither a match failure nor an error.
    EXPECT_FALSE(SearchFileWCNR(kConsole, 2, "#", false, "   ", out, n, pos, dig, err));
    EXPECT_FALSE(err);

    // each wild card with its own set, and a series stepped through from a starting name
    std::ofstream("xb") << "x\n";
    std::ofstream("run_a2.out") << "x\n";
    std::ofstream("run_b1.out") << "x\n";
    // One set per wild card: '#' takes "abc  ", whose trailing blanks are dropped (nset 3), and
    // '&' takes "123".
    std::vector<std::string> sets = {"abc  ", "123"};
    std::vector<int> nset = {-1, -1}, ipos = {7, 7}, iind = {7, 7};
    std::string found(12, '#');
    // The last wild card moves fastest: run_a1 is missing, so run_a2.out is found. ipos holds the
    // wild cards' positions 5 and 6, and iind holds the indices of 'a' and '2' in their sets.
    EXPECT_FALSE(SearchFileWC(kConsole, 2, "#&", false, nset, sets, "run_#&.out", "", found, n, ipos, iind, err));
    EXPECT_EQ(found, "run_a2.out  ");
    EXPECT_EQ(nset, (std::vector<int>{3, 3}));
    EXPECT_EQ(ipos, (std::vector<int>{5, 6}));
    EXPECT_EQ(iind, (std::vector<int>{1, 2}));
    // Passing the found name as the starting name continues the series after it: a3 is missing, so
    // b1 follows.
    EXPECT_FALSE(SearchFileWC(kConsole, 2, "#&", true, nset, sets, "run_#&.out", found, found, n, ipos, iind, err));
    EXPECT_EQ(found, "run_b1.out  ");  // the next one of the series
    // Past run_b1 nothing exists. The call returns true without an error, restores the template
    // and zeroes ipos.
    EXPECT_TRUE(SearchFileWC(kConsole, 2, "#&", true, nset, sets, "run_#&.out", found, found, n, ipos, iind, err));
    EXPECT_FALSE(err);
    EXPECT_EQ(found, "run_#&.out  ");
    EXPECT_EQ(ipos, (std::vector<int>{0, 0}));
    std::vector<std::string> one = {"abc"};
    std::vector<int> n1 = {-1}, p1 = {0}, i1 = {0};
    std::string o2(4, ' ');
    EXPECT_FALSE(SearchFileWC(kConsole, 1, "#", false, n1, one, "x#", "", o2, n, p1, i1, err));
    EXPECT_EQ(o2, "xb  ");
    EXPECT_TRUE(SearchFileWC(kConsole, 1, "#", true, n1, one, "x#", "xb", o2, n, p1, i1, err));  // xc is missing
    EXPECT_FALSE(err);
    EXPECT_EQ(o2, "x#  ");
    console.clear();
    // A starting name whose wild-card character 'z' is not in the set "abc" is an error, and the
    // report points at the character.
    EXPECT_TRUE(SearchFileWC(kConsole, 1, "#", false, n1, one, "x#", "xz", o2, n, p1, i1, err));
    EXPECT_TRUE(err);
    EXPECT_EQ(console.text(), "\n>>> ERROR(060418:1901) in Fun.\"SearchFileWC\":\n\n\n *** Inconsistent Initial File Name ***\n\n"
                              "      FileI = \"x#\"\n      File0 = \"xz\"\n" + std::string(16, ' ') + "^\n"
                              "       1st wild-card character \"z\" does not match any\n"
                              "     of the the wild-card characters passed, chr( 1)= \"abc\"\n\n\n");
    // A name without wild cards is copied as it stands, padded to the six characters of o6.
    std::string o6(6, '#');
    EXPECT_FALSE(SearchFileWC(kConsole, 1, "#", false, n1, one, "plain", "", o6, n, p1, i1, err));
    EXPECT_EQ(o6, "plain ");
    std::vector<int> nset9 = {-1, -1, -1};
    EXPECT_TRUE(SearchFileWC(kConsole, 9, "#", false, nset9, sets, "###", "", found, n, ipos, iind, err));  // two sets only
    EXPECT_TRUE(err);
}

}  // namespace
}  // namespace zeview::strings
