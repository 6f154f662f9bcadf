// The statistics library's diagnostic trace and files, and the continuation of long table
// rows, in the layouts given for them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "stats/series.hpp"
#include "support/temp_dir.hpp"

namespace zeview::stats {
namespace {

// Runs in a scratch folder: the diagnostic files go to the working directory.
class InScratch : public ::testing::Test {
protected:
    // Switches the working directory to the scratch folder and keeps the old path, so the .covx
    // and peak files the library writes land in the temporary folder and TearDown can return.
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path);
    }
    void TearDown() override {
        // Unit 66 is closed before leaving the folder, so a unit one test left open does not carry
        // into the next test.
        core::close(66);
        std::filesystem::current_path(old_);
    }
    testing::TempDir dir_;
    std::filesystem::path old_;
};

// Counts the lines of a file; a file that cannot be opened gives 0.
int line_count(const std::string& name) {
    std::ifstream in(name);
    int n = 0;
    std::string line;
    while (std::getline(in, line)) ++n;
    return n;
}

// A fixed test signal of two sinusoids at unrelated frequencies, so each run sees the same
// samples; for example, sample 0 is 0.3.
std::vector<float> wave(int n) {
    std::vector<float> x;
    for (int i = 0; i < n; ++i) x.push_back(static_cast<float>(std::sin(0.7 * i) + 0.3 * std::cos(2.1 * i)));
    return x;
}

TEST_F(InScratch, RecordStatsTraceAndLagFile) {
    RecordStats r;
    int ierr = 0;
    core::UnitCapture cap(6);
    // With 6 as the last unit, the trace goes to standard output and the auto-covariance is
    // written to RecordStats.covx.
    CalcRecordStats(1, wave(100), 0.5F, 0.95F, 6, 6, r, ierr);
    core::close(66);
    const std::string out = cap.text();
    // The count sits in a field six wide, so "np=" plus "   100" plus the newline plus "prob="
    // makes 15 characters.
    EXPECT_EQ(out.substr(0, 15), "np=   100\nprob=");
    EXPECT_NE(out.find("\nm =    10\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nAuto-covariance for mean written to RecordStats.covx\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nxshi="), std::string::npos) << out;
    EXPECT_EQ(line_count("RecordStats.covx"), 51);  // lags 0 to 50
}

TEST_F(InScratch, UnitSixtySixTakesTheTraceAndNoFile) {
    RecordStats r;
    int ierr = 0;
    core::UnitCapture cap(66);
    // Given 66 as the last unit, the trace goes there and no covariance file is written.
    CalcRecordStats(2, wave(100), 0.5F, 0.95F, 6, 66, r, ierr);
    EXPECT_NE(cap.text().find("xmci="), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("RecordStats.covx"));
}

TEST_F(InScratch, PeakFilesWithRecordHeaders) {
    RecordPeakStats p;
    int ierr = 0;
    core::UnitCapture cap(6);
    CalcRecordPeakStats(3, 0, wave(100), 100, 0.5F, 0.95F, 6, 6, p, ierr);
    const std::string out = cap.text();
    EXPECT_NE(out.find("\n- Peaks written to GetPeaks.pksb\n+ Peaks written to GetPeaks.pkst\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("\nndti="), std::string::npos) << out;
    std::ifstream in("GetPeaks.pkst");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "Record    1");
    EXPECT_EQ(second.substr(0, 3), "  1");
    EXPECT_EQ(line_count("RecordPeakStats.covx"), 51);
}

TEST(TableRows, LongRowsContinueOnNewLines) {
    // A time and 60 values: 51 fields, then 10; a row of 50 values ends without an empty line.
    std::vector<float> row(61, 1.5F);
    const std::string two = core::fmt("(g14.6,50e14.6:/(50e14.6))", row);
    // The first line holds 51 fields of 14, which is 714 characters, then a newline and the
    // remaining 10 values, which are 140 characters: 855 in all.
    EXPECT_EQ(two.size(), 51U * 14U + 1U + 10U * 14U);
    row.resize(51);
    // 51 values fill the first line exactly, and the colon stops the format before the slash, so
    // no newline follows.
    EXPECT_EQ(core::fmt("(g14.6,50e14.6:/(50e14.6))", row).size(), 51U * 14U);
    // Statistics rows: 31 values a line, the continuation beginning with the separator.
    core::Items items;
    items.add(std::string_view("Mean (Average)"));
    for (int k = 0; k < 33; ++k) {
        items.add(std::string_view(","));
        items.add(2.0F);
    }
    const std::string t = core::format_items("(a14,31(a,g13.6))", items);
    // 33 pairs give 31 on the first line and 2 on the continuation; each pair is one separator and
    // a number 13 wide, so 28 characters.
    EXPECT_EQ(t.substr(t.find('\n') + 1), ",  2.00000    ,  2.00000    ");
}

}  // namespace
}  // namespace zeview::stats
