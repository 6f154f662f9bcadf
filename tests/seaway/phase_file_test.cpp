// The wave phase file: a round trip of written phases, the lines skipped, the end marker,
// the capacity and the stops of a file that cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "core/device_copy.hpp"
#include "seaway/evaluation.hpp"
#include "support/temp_dir.hpp"

namespace zeview::seaway {
namespace {

TEST(PhaseFile, RoundTrip) {
    testing::TempDir dir;
    const std::string name = dir.file("phases.dat");
    // Written as a user would: one angle a line in the (F8.1) layout, then some of them
    // list-directed and in exponent form.
    const std::vector<float> phases{-135.1F, -41.3F, 0.0F, 177.6F, -180.0F, 12.5F, 359.9F, -720.25F};
    ASSERT_EQ(core::open(40, {name, core::FileStatus::Replace}), 0);
    for (std::size_t i = 0; i < 5; ++i) core::write(40, "(f8.1)", phases[i]);
    core::write(40, "(a)", " 1.25E1 ! a comment after the value");
    core::write(40, "(a)", "359.9, 7, 8");
    core::write(40, "(a)", "-7.2025D2");
    core::close(40);
    std::vector<float> back;
    const auto s = testing::run_to_stop([&] { back = ReadWavePhases(name + "   ", 10000); });
    ASSERT_FALSE(s.code.has_value()) << s.out;
    EXPECT_EQ(s.out, " Reading phase file " + name + "\n");
    ASSERT_EQ(back.size(), phases.size());
    for (std::size_t i = 0; i < phases.size(); ++i) EXPECT_FLOAT_EQ(back[i], phases[i]) << i;
}

TEST(PhaseFile, SkippedLinesAndEndMarker) {
    testing::TempDir dir;
    const std::string name = dir.file("p.txt");
    std::ofstream(name) << "! heading\n     12.5\n-170,33\nabc\n\nEND_OF_FILE\n99\n";
    std::vector<float> back;
    const auto s = testing::run_to_stop([&] { back = ReadWavePhases(name, 100); });
    ASSERT_FALSE(s.code.has_value());
    EXPECT_EQ(back, (std::vector<float>{12.5F, -170.0F}));
}

// Lines are taken whole: a value that begins past column 256 is read, and a comment of any
// length is dropped with what follows its "!".
TEST(PhaseFile, LongLinesAreReadWhole) {
    testing::TempDir dir;
    const std::string name = dir.file("long.txt");
    std::ofstream(name) << std::string(300, ' ') << "-33.5\n" << "10 !" << std::string(500, 'c') << " 99\n"
                        << std::string(2000, ' ') << "7.25e1, 8\n";
    std::vector<float> back;
    const auto s = testing::run_to_stop([&] { back = ReadWavePhases(name, 10); });
    ASSERT_FALSE(s.code.has_value()) << s.out;
    EXPECT_EQ(back, (std::vector<float>{-33.5F, 10.0F, 72.5F}));
}

TEST(PhaseFile, CapacityAndStops) {
    testing::TempDir dir;
    const std::string many = dir.file("many.txt");
    {
        std::ofstream out(many);
        for (int i = 0; i < 10003; ++i) out << (i % 360) - 180 << "\n";
    }
    auto s = testing::run_to_stop([&] { ReadWavePhases(many, 10000); });
    EXPECT_EQ(s.code, 1);
    const std::string line = "ERR??? - too many phases in phase file: " + many + "; limit= 10000\n";
    std::size_t count = 0;
    for (auto at = s.out.find(line); at != std::string::npos; at = s.out.find(line, at + 1)) ++count;
    EXPECT_EQ(count, 3U);
    EXPECT_NE(s.out.find("Wave phase setup/read error"), std::string::npos);
    std::vector<float> back;
    s = testing::run_to_stop([&] { back = ReadWavePhases(many, 10003); });
    EXPECT_FALSE(s.code.has_value());
    EXPECT_EQ(back.size(), 10003U);

    const std::string empty = dir.file("empty.txt");
    std::ofstream(empty) << "! only a comment\n\n   \n";
    s = testing::run_to_stop([&] { ReadWavePhases(empty, 10); });
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.out.find(" ERR??? - no phases read from phase file: " + empty), std::string::npos);

    s = testing::run_to_stop([&] { ReadWavePhases(dir.file("missing.txt"), 10); });
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.out.find(" ERR??? - error opening phase file " + dir.file("missing.txt")), std::string::npos);

    // A device is no phase file: its one line would never end.
    if (const std::string zero = testing::device_copy(dir.path, "zero"); !zero.empty()) {
        s = testing::run_to_stop([&] { ReadWavePhases(zero, 10); });
        EXPECT_EQ(s.code, 1);
        EXPECT_NE(s.out.find(" ERR??? - error opening phase file " + zero), std::string::npos) << s.out;
    }
}

}  // namespace
}  // namespace zeview::seaway
