// RDPROG and WRTPROG: the programmer's data set fills only the options still unset.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "config/config.hpp"
#include "config/config_testing.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "config/echo_unit.hpp"
#include "support/temp_dir.hpp"

using namespace zeview;
using namespace zeview::config;

namespace {

// The thirteen options as the OPTIONS module holds them: -1 and -69.69 are "unset".
struct Options {
    std::array<int, 11> i;  // nlfs icutwl nlfrc ifsdif igf layer mbeg ipdif icdms iculpn idyna
    // beachrad and beachamp are the two reals of record 13.
    float beachrad, beachamp;
    // Builds the state RDPROG sees before any OPTIONS block: every integer at -1 and both reals at
    // -69.69.
    static Options unset() {
        Options o;
        o.i.fill(-1);
        o.beachrad = o.beachamp = -69.69f;
        return o;
    }
};

// Feeds text to RDPROG through echo unit 27. status starts at -99 so the test can see that it was
// set: 0 for success or an early end, otherwise the number of the bad record.
int read_prog(const std::string& text, Options& o) {
    test::EchoUnit echo(27, text);
    int status = -99;
    RDPROG(echo.unit(), o.i[0], o.i[1], o.i[2], o.i[3], o.i[4], o.i[5], o.i[6], o.i[7], o.i[8],
           o.i[9], o.i[10], o.beachrad, o.beachamp, status);
    return status;
}

std::string write_prog(const Options& o) {
    // test::written returns what WRTPROG wrote to unit 28.
    return test::written(28, [&](int u) {
        WRTPROG(0, u, o.i[0], o.i[1], o.i[2], o.i[3], o.i[4], o.i[5], o.i[6], o.i[7], o.i[8],
                o.i[9], o.i[10], o.beachrad, o.beachamp);
    });
}

}  // namespace

TEST(ProgRoundTrip, WrittenDataSetFillsUnsetOptions) {
    // The third case contains -1 values. Read back, they mean "not given" and leave the unset -1
    // in place, which equals the source value.
    const Options cases[] = {
        {{1, 2, 0, 1, 3, 4, 500, 1, 2, 1, 7}, 3.5f, 0.25f},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.125f, 12.5f},
        {{4, -1, 2, -1, 1, 2, 2000, 0, 1, 0, -1}, 1.5e-3f, 2.0e4f},
    };
    for (const Options& src : cases) {
        SCOPED_TRACE(src.i[0]);
        const std::string text = write_prog(src);
        Options got = Options::unset();
        EXPECT_EQ(read_prog(test::strip_comments(text), got), 0);
        EXPECT_EQ(got.i, src.i);
        EXPECT_NEAR6(got.beachrad, src.beachrad);
        EXPECT_NEAR6(got.beachamp, src.beachamp);
    }
}

TEST(WRTPROG, Layout) {
    Options o = Options::unset();
    o.i[0] = 1;
    o.i[1] = 2;
    const std::string text = write_prog(o);
    // Each record is a "!NN" comment line followed by a value line. Record 3 (iasym) is always
    // written as -1 and skipped on reading, so eleven integers, iasym and the beach pair make 13
    // records, or 26 lines. Only the first 150 characters are compared.
    EXPECT_EQ(text.substr(0, 150),
              std::string("!01  nlfs    Nonlinear free surface option\n    1\n"
                          "!02  icutwl  method for cutting panelization at the waterline/wave surface\n    2\n"
                          "!03  iasym   switch for axisymmetric calculation (obsolete)\n   -1\n")
                  .substr(0, 150));
    int lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 26);
    EXPECT_NE(text.find("!13  beachrad, beachamp - width and strength of damping beach\n"
                        "  -69.690      -69.690    \n"),  // G13.5: F9.3 and 4 blanks
              std::string::npos);
}

TEST(WRTPROG, RecordLimitEndsTheRun) {
    const zeview::testing::TempDir dir;
    const std::string path = dir.file("prog_limit.txt");
    const zeview::testing::StopResult r = zeview::testing::run_to_stop([&] {
        core::open(29, core::OpenRequest{path, core::FileStatus::Replace});
        // With 5 as the first argument, the run stops with code 1 after ten lines are in the file,
        // and unit 29 is left closed.
        WRTPROG(5, 29, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1.0f, 2.0f);
    });
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(" Read Error - Execution Aborting\n"), std::string::npos) << r.out;
    EXPECT_FALSE(core::is_open(29));
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 10);
}

TEST(RDPROG, OptionsAlreadyGivenWin) {
    Options o = Options::unset();
    o.i[0] = 2;          // NLFS set by an OPTIONS block
    o.beachrad = 0.0f;   // 0.0 is a value, not the unset mark
    // Record 1 is ignored because NLFS is already 2. Record 3 is the skipped iasym record, so
    // record 4 sets i[2]. beachrad 3.0 is ignored because 0.0 is already a value.
    const std::string text = " 1\n -1\n 0\n 1\n 1\n 1\n 1\n 1\n 1\n 1\n 1\n 1\n 3.0 -5.0\n";
    EXPECT_EQ(read_prog(text, o), 0);
    EXPECT_EQ(o.i[0], 2);
    EXPECT_EQ(o.i[1], -1);  // -1 in the data set means "not given"
    EXPECT_EQ(o.i[2], 1);
    EXPECT_FLOAT_EQ(o.beachrad, 0.0f);
    EXPECT_FLOAT_EQ(o.beachamp, -69.69f);  // a value not above zero replaces nothing
}

TEST(RDPROG, EarlyEndIsSuccessAndABadRecordNamesItself) {
    Options o = Options::unset();
    // The data set ends after record 7 and status is 0. Records 4 and 7 land in i[2] and i[5]
    // because record 3 is skipped.
    EXPECT_EQ(read_prog(" 1\n 2\n 0\n 3\n 4\n 5\n 6\n", o), 0);
    EXPECT_EQ(o.i[0], 1);
    EXPECT_EQ(o.i[1], 2);
    EXPECT_EQ(o.i[2], 3);  // record 4
    EXPECT_EQ(o.i[5], 6);  // record 7
    EXPECT_EQ(o.i[6], -1);

    o = Options::unset();
    // Record 9 is not a number, so status is 9 and the records before it stay stored.
    EXPECT_EQ(read_prog(" 1\n 2\n 0\n 3\n 4\n 5\n 6\n 7\n text\n 9\n", o), 9);
    EXPECT_EQ(o.i[6], 7);   // record 8 is stored
    EXPECT_EQ(o.i[7], -1);

    o = Options::unset();
    EXPECT_EQ(read_prog(" ,\n 2\n", o), 0);  // an empty value leaves its option unset
    EXPECT_EQ(o.i[0], -1);
    EXPECT_EQ(o.i[1], 2);
}
