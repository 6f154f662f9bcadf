// Banners and run summaries byte for byte, and the wild-card search of a numbered series.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/run_stop.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::strings {
namespace {

namespace fs = std::filesystem;
const int kOne[] = {6};

TEST(Banners, Layouts) {
    const std::string pad(30, ' ');
    core::UnitCapture console(6);
    EXPECT_FALSE(BannerTxtN(kOne, "Hello"));
    EXPECT_EQ(console.text(), "\n" + pad + "-----------\n" + pad + "   Hello\n" + pad + "-----------\n\n");
    console.clear();
    EXPECT_FALSE(BannerTxtN(kOne, "   "));
    EXPECT_EQ(console.text(), "\n" + pad + "----\n" + pad + " \n" + pad + "----\n\n");
    console.clear();
    int first = 0, last = 0;
    EXPECT_FALSE(BannerTxt2N(kOne, "  Unit    ", "6", first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 10);
    EXPECT_EQ(console.text(), "\n" + pad + std::string(16, '-') + "\n" + pad + "   Unit     6\n" + pad +
                                  std::string(16, '-') + "\n\n");
    EXPECT_TRUE(BannerTxt2N(kOne, std::string(512, 'x'), "", first, last));
}

TEST(Summaries, CountsAndClosing) {
    const std::string dashes = " " + std::string(39, '-') + "\n";
    const std::string block = "\n" + dashes + "    Errors:     2\n  Warnings:     1\n  Comments:     0\n" + dashes + "\n";
    std::string tmpl = (fs::temp_directory_path() / "zeview_sum_XXXXXX").string();
    const int fd = ::mkstemp(tmpl.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(core::open(42, {tmpl, core::FileStatus::Unknown}), core::IO_OK);
    core::UnitCapture console(6);
    const int units[] = {6, 0};
    const int files[] = {6, 42};
    SummaryCloseN(units, files, 2, 1, 0);
    EXPECT_EQ(console.text(), block);
    EXPECT_FALSE(core::is_open(42));
    fs::remove(tmpl);
    const auto r = zeview::testing::run_to_stop([] { SummaryStop(2, 1, 0); });
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, block);
}

TEST(WildCardSearch, NumberedSeries) {
    std::string tmpl = (fs::temp_directory_path() / "zeview_wc_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path old = fs::current_path();
    fs::current_path(tmpl);
    std::ofstream("data_01.txt") << "x\n";
    std::string out(16, ' ');
    int n = 0, pos[2] = {9, 9}, dig[2] = {9, 9};
    bool err = true;
    EXPECT_FALSE(SearchFileWCNR(kOne, 2, "#", false, "data_##.txt", out, n, pos, dig, err));
    EXPECT_EQ(out, "data_01.txt     ");
    EXPECT_EQ(n, 2);
    EXPECT_EQ(pos[0] * 10 + pos[1], 67);
    EXPECT_EQ(dig[0] * 10 + dig[1], 1);
    EXPECT_FALSE(err);
    EXPECT_FALSE(SearchFileWCNR(kOne, 2, "#", true, "data_##.txt", out, n, pos, dig, err));
    EXPECT_EQ(dig[1], 1);
    EXPECT_TRUE(SearchFileWCNR(kOne, 2, "#", false, "none_##.txt", out, n, pos, dig, err));
    EXPECT_FALSE(err);
    EXPECT_EQ(out, "none_##.txt     ");
    EXPECT_EQ(pos[0] + pos[1] + dig[0] + dig[1], 0);
    EXPECT_FALSE(SearchFileWCNR(kOne, 2, "#", false, "plain.txt", out, n, pos, dig, err));
    EXPECT_EQ(out, "plain.txt       ");
    core::UnitCapture console(6);
    EXPECT_TRUE(SearchFileWCNR(kOne, 1, "#", false, "a##", out, n, pos, dig, err));
    EXPECT_TRUE(err);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(console.text(), "\n>>> ERROR(060418:1901) in Fun.\"SearchFileWCNR\":\n\n\n\n"
                              " *** nWld > dWld: Too many \"#\"`s ***\n\n     dWld =   1\n    FileI = \"a##\"\n\n");
    std::string small(5, ' ');
    EXPECT_TRUE(SearchFileWCNR(kOne, 2, "#", false, "data_##.txt", small, n, pos, dig, err));
    EXPECT_TRUE(err);
    EXPECT_FALSE(SearchFileWCNR(kOne, 2, "#", false, "   ", out, n, pos, dig, err));
    EXPECT_FALSE(err);
    fs::current_path(old);
    fs::remove_all(tmpl);
}

}  // namespace
}  // namespace zeview::strings
