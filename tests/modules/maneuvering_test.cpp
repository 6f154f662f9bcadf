// Tests of the $MANEUVERING: module (manoeuvring force model) and of the data files its
// block names.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

// Exercises the manoeuvring force-model block, together with the powering, propeller-curve and
// engine-map data files that its records name. Blocks are built from the hull, RUDDER and
// propulsion pieces and read with read_block. They are then echoed and read back through the
// output-file reader, checked, scaled to nondimensional form, or passed to inmaneuvering2, which
// opens the named files. DataHere first copies the data files into a scratch working folder,
// because the blocks name them by relative path. Tests reset the shared data with INITMANEUVERING
// before reading. The read status is the number of the failing record, and console text captured
// from unit 6 carries the file-reading reports.
constexpr std::string_view MODULE_MANEUVERING = "MANEUVERING";

// The data files copied into a scratch folder that is the working folder while this lives:
// the blocks name them relative to it, so a clone's own path may be as long as it likes.
class DataHere {
public:
    // dir_ is built before this body runs, so the relative copy targets land in the scratch
    // folder. Only files whose names start with mnvr_ are copied.
    DataHere() {
        for (const auto& e : std::filesystem::directory_iterator(std::string(ZEVIEW_TEST_DATA) + "/modules"))
            if (e.path().filename().string().starts_with("mnvr_")) std::filesystem::copy_file(e.path(), e.path().filename());
    }
    // A copy of data file `name` in a folder whose dotted name makes the whole name longer than
    // the 80 characters of the block's name field.
    static std::string deep(const std::string& name) {
        // The folder name alone is 98 characters long, which pushes the returned path past 80.
        const std::string folder = "data.v1." + std::string(90, 'd');
        std::filesystem::create_directory(folder);
        // name is relative, so this copies from the scratch folder's own copy of the file.
        std::filesystem::copy_file(name, folder + "/" + name);
        return folder + "/" + name;
    }

private:
    zeview::testing::InTempDir dir_;
};

// Records 1 to 26 (hull coefficient k is 10 (k - 10)).
std::string hull() {
    // Records 1 to 5 are fixed. k = 6 gives -40 and k = 26 gives 160.
    std::string s = "0.5\n100\n-5\n2\n0.2\n";
    for (int k = 6; k <= 26; ++k) s += std::to_string(10 * (k - 10)) + "\n";
    return s;
}
// Records 32 to 35.
const std::string RUDDER = "2\n35\n-48\n3\n";

// A block of every propulsion depth: engine map, fuel rates, thrusters.
std::string full_block() {
    // Record 27 set to 1 is followed by the powering file name. The negative Cprop marks an
    // azipod, as the azipod test shows. It is followed by the curve files, two propeller rows, the
    // engine and thruster records, and then the torque map file with its trailing records.
    return hull() + "1\nmnvr_power.dat\n" + RUDDER + "-7\n1\n0\nmnvr_kt.dat\nmnvr_kq.dat" +
           "\n2\n-45 5 -3\n-45 -5 -3\n4.5\n4.0\n1 120\n-1 120\n150\n30\n0.25\n5e6\n2e5\n0.5\n1e5 1e5\n3e4\n2e6 2e6\n" +
           "mnvr_engmap.dat\n1.5\n2\n0 0.5\n100 0.8\n1\n1\n40 0 1e5 2e4\n2\n0 0\n10 5e4\n";
}
// Controllable pitch, three resistance coefficients, no thrusters.
std::string pitch_block() {
    // Record 27 set to 2 is followed by three resistance coefficients instead of a file name. The
    // propulsion records that come after end with no thrusters.
    return hull() + "2\n1.5e3\n20\n0.3\n" + RUDDER +
           "3\n0\n2\n1\n-45 0 -3\n4.5\n4.0\n0.6\n3\n5\n0.1\n2\n0 4\n50 4.5\n1 120\n150\n30\n0.25\n5e6\n0\n";
}
// The smallest valid block has 34 records, with record 27 and the last three records all zero.
const std::string MINIMAL = hull() + "0\n" + RUDDER + "0\n0\n0\n";

// An echo read back through the output-file reader, which also reads the data files: the
// record it rebuilds equals what was written. The reader's console.
std::string echo_reads_back() {
    // The copy is taken before INITMANEUVERING clears the shared data.
    const MANEUVERING_DATA written = maneuvering_data();
    const std::string echo = test::echo_of(MODULE_MANEUVERING, 0);
    INITMANEUVERING();
    const std::string console = test::read_back(echo);
    // The rebuilt data must equal the copy under the == comparison of MANEUVERING_DATA.
    EXPECT_EQ(maneuvering_data(), written) << echo;
    EXPECT_EQ(console.find("ERR"), std::string::npos) << console;
    return console;
}

TEST(MANEUVERING, EchoReadsBackOverEveryOption) {
    const DataHere here;
    // A name longer than the echo's 80-character field is written and read back whole.
    const std::string deep = hull() + "1\n" + DataHere::deep("mnvr_power.dat") + "\n" + RUDDER + "2\n0\n500\n0\n";
    for (const std::string& b :
         {MINIMAL, full_block(), pitch_block(), hull() + "0\n" + RUDDER + "2\n0\n500\n0\n", deep}) {
        SCOPED_TRACE(b);
        INITMANEUVERING();
        // read_back takes the block as a whole input file, so the data files it names are opened
        // too.
        const std::string console = test::read_back("$MANEUVERING:\n" + b);
        EXPECT_EQ(console.find("ERR"), std::string::npos) << console;
        // Each rebuilt state is echoed again and read once more.
        echo_reads_back();
    }
}

TEST(MANEUVERING, RecordsAndStatuses) {
    // 34 records: 1 to 27, 32 to 37 and 72.
    INITMANEUVERING();
    // A successful read sets IMNVR to 1.
    EXPECT_EQ(read_block(MODULE_MANEUVERING, MINIMAL).status, 0);
    EXPECT_EQ(maneuvering_data().IMNVR, 1);
    INITMANEUVERING();
    // The third trailing zero is record 72, so an unreadable value there returns 72.
    EXPECT_EQ(read_block(MODULE_MANEUVERING, hull() + "0\n" + RUDDER + "0\n0\nx\n").status, 72);
    struct Case {
        std::string block;
        int status;
    };
    // An empty block fails record 1, while a block that ends after any whole record returns 0. In
    // every case IMNVR becomes 1.
    for (const Case& c : std::vector<Case>{{"", 1}, {"x\n", 1}, {"0.5\n", 0}, {"0.5\n100\nq\n", 3}}) {
        SCOPED_TRACE(c.block);
        INITMANEUVERING();
        EXPECT_EQ(read_block(MODULE_MANEUVERING, c.block).status, c.status);
        EXPECT_EQ(maneuvering_data().IMNVR, 1);
    }
    INITMANEUVERING();
    // The second block's status is not 0, yet its Tp of 500 is the value that remains stored.
    EXPECT_EQ(test::read_blocks(MODULE_MANEUVERING, {MINIMAL, hull() + "0\n" + RUDDER + "2\n0\n500\n0\n"}).status,
              (std::vector<int>{0, 664}));
    EXPECT_EQ(maneuvering_data().Tp, 500.0f);
    INITMANEUVERING();
    // Blocks for ship 2 return 0 but store nothing.
    EXPECT_EQ(read_block(MODULE_MANEUVERING, MINIMAL, 2).status, 0);
    EXPECT_EQ(maneuvering_data().MNVR_NBLOCKS, 0);
}

TEST(MANEUVERING, AzipodAndPropellerSpeeds) {
    INITMANEUVERING();
    // Cprop -3 gives an azipod with Cprop 3. Rates given in RPM are divided by 60, so 120 gives
    // propn 2 and 150 gives rpmmax 2.5.
    ASSERT_EQ(read_block(MODULE_MANEUVERING, hull() + "0\n" + RUDDER + "-3\n0\n3\n1\n0 0 0\n4\n4\n1 120\n150\n30\n0.2\n1e6\n0\n").status, 0);
    const MANEUVERING_DATA& d = maneuvering_data();
    EXPECT_TRUE(d.azipod);
    EXPECT_EQ(d.Cprop, 3);
    EXPECT_FLOAT_EQ(d.propn[0], 2.0f);
    EXPECT_FLOAT_EQ(d.rpmmax, 2.5f);
    const std::string e = test::echo_of(MODULE_MANEUVERING, 0);
    // The echo writes Cprop with its sign and the propeller row as it was given.
    EXPECT_NE(e.find("!Cprop (azipod)  =\n   -3\n"), std::string::npos) << e;
    EXPECT_NE(e.find("!propdir,propn=\n            1   120.00    \n"), std::string::npos) << e;
    EXPECT_EQ(test::echo_of(MODULE_MANEUVERING, 0, 2), "WRN??? - Module MANEUVERING ignored in input file for ship    2\n");
}

TEST(MANEUVERING, CountsAreBoundedByTheirTables) {
    struct Case {
        std::string block;
        std::string console;
    };
    const std::string prop = hull() + "0\n" + RUDDER + "3\n0\n3\n", pitch = hull() + "0\n" + RUDDER + "3\n0\n2\n";
    // Limit violations print a line but keep status 0: nprop 0 or 5, npcmd -1, nthr 3, and ntcmd
    // -1 or 11, while npcmd 0 is accepted. Dropping MINIMAL's last 0 turns its record 72 into 1,
    // with thruster rows after it.
    for (const Case& c : std::vector<Case>{
             {prop + "0\n4\n4\n150\n30\n0.2\n1e6\n0\n", "nprop invalid\n"},
             {prop + "5\n1 1 1\n2 2 2\n3 3 3\n4 4 4\n5 5 5\n4\n4\n1 60\n1 60\n1 60\n1 60\n1 600\n150\n30\n0.2\n1e6\n0\n",
              "nprop too big\n"},
             {pitch + "1\n0 0 0\n4\n4\n0.6\n3\n5\n0.1\n0\n1 60\n150\n30\n0.2\n1e6\n0\n", ""},
             {pitch + "1\n0 0 0\n4\n4\n0.6\n3\n5\n0.1\n-1\n1 60\n150\n30\n0.2\n1e6\n0\n", "npcmd invalid\n"},
             {MINIMAL.substr(0, MINIMAL.size() - 2) + "1\n3\n1 1 1 1\n2 2 2 2\n3 3 3 3\n0\n", "nthr too big\n"},
             {MINIMAL.substr(0, MINIMAL.size() - 2) + "1\n1\n1 1 1 1\n-1\n", "ntcmd invalid\n"},
             {MINIMAL.substr(0, MINIMAL.size() - 2) + "1\n1\n1 1 1 1\n11\n" +
                  "0 1\n1 1\n2 1\n3 1\n4 1\n5 1\n6 1\n7 1\n8 1\n9 1\n10 77\n",
              "ntcmd too big\n"}}) {
        SCOPED_TRACE(c.block);
        INITMANEUVERING();
        const test::ReadOutcome r = read_block(MODULE_MANEUVERING, c.block);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.console, c.console);
    }
    // The surplus of a long group is read and dropped: the records after it stay in step.
    INITMANEUVERING();
    // Of five propeller rows, the fifth is read and dropped. xprop[3] keeps 4 from the fourth row,
    // and propd reads 4.5 from the next record.
    ASSERT_EQ(read_block(MODULE_MANEUVERING, prop + "5\n1 1 1\n2 2 2\n3 3 3\n4 4 4\n5 5 5\n4.5\n4\n1 60\n1 60\n1 60\n1 60\n1 600\n150\n30\n0.2\n1e6\n0\n")
                  .status,
              0);
    EXPECT_EQ(maneuvering_data().xprop[3], 4.0f);
    EXPECT_EQ(maneuvering_data().propd, 4.5f);
    // 150 RPM over 60 gives 2.5.
    EXPECT_FLOAT_EQ(maneuvering_data().rpmmax, 2.5f);
}

TEST(MANEUVERING, EchoAfterAFailedReadEndsWithTheFailingRecord) {
    INITMANEUVERING();
    // The failing x sits in record 50, the record that holds propd.
    ASSERT_EQ(read_block(MODULE_MANEUVERING, hull() + "0\n" + RUDDER + "3\n0\n2\n1\n0 0 0\nx\n").status, 50);
    // Given status 50, the echo stops after record 50's heading and writes nothing later, such as
    // pdes.
    const std::string e = test::echo_of(MODULE_MANEUVERING, 50);
    const std::string tail = "!propd   =\n";
    ASSERT_NE(e.find(tail), std::string::npos) << e;
    EXPECT_EQ(e.find("!pdes"), std::string::npos) << e;
}

TEST(MANEUVERING, Scaling) {
    const float rho = 1025.0f, g = 9.81f, len = 100.0f;
    INITMANEUVERING();
    ASSERT_EQ(read_block(MODULE_MANEUVERING, hull() + "0\n" + RUDDER + "2\n0\n500\n1\n1\n40 0 1e5 2e4\n0\n").status, 0);
    // With L = 100, zH of -5 becomes -0.05 and Lpp of 100 becomes 1. Forces are divided by rho g
    // L**3 = 1.005525e10.
    NDIMMANEUVERING(0, rho, g, len, 1.0f, 57.29578f);
    const MANEUVERING_DATA& d = maneuvering_data();
    EXPECT_FLOAT_EQ(d.hull[0], -0.0004f);  // Xvv entered as -40
    EXPECT_NEAR(d.Tp, 4.9725268e-05f, 1e-10);  // 500 kN over rho g L^3
    EXPECT_FLOAT_EQ(d.zH, -0.05f);             // a fraction of Lpp
    EXPECT_FLOAT_EQ(d.Lpp, 1.0f);
    EXPECT_NEAR(d.thrmax[0], 1e5 / (1025.0 * 9.81 * 1e6), 1e-12);  // once, with no command
    // The thruster rate is a force per unit time, so it takes an extra factor of sqrt(L/g) =
    // 3.193.
    EXPECT_NEAR(d.thrdot[0], 2e4 * std::sqrt(100 / 9.81) / (1025.0 * 9.81 * 1e6), 1e-12);
    // 40 over 100 gives 0.4.
    EXPECT_FLOAT_EQ(d.xthr[0], 0.4f);
    // No model: nothing scaled.
    INITMANEUVERING();
    // With no block read, scaling changes nothing and the check is silent.
    const MANEUVERING_DATA before = maneuvering_data();
    NDIMMANEUVERING(0, rho, g, len, 1.0f, 57.29578f);
    EXPECT_EQ(maneuvering_data(), before);
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_MANEUVERING, nerr), "");
    // IMNVR 3 is rejected, and the error is counted in nerr.
    maneuvering_data().IMNVR = 3;
    EXPECT_EQ(test::check_of(MODULE_MANEUVERING, nerr), " ERR??? - Illegal maneuvering force model option IMNVR =     3\n");
    EXPECT_EQ(nerr, 1);
}

TEST(MANEUVERING, NonDimensionalValuesDoNotDependOnTheUnits) {
    using U = test::OtherUnits;
    // run builds one block, converting every dimensional value by U::factor for its dimension when
    // other is true. It then scales the block with reference values given in the same units.
    auto run = [](bool other) {
        auto v = [other](double x, test::Dim d) { return core::fmt("(g16.9)", x * (other ? U::factor(d) : 1.0)) + "\n"; };
        const test::Dim power{2, 1, -3, 0}, moment{2, 1, -2, 0}, rate{0, 0, -1, 0};
        std::string b = v(0.5, test::LENGTH) + v(100, test::LENGTH) + v(-5, test::LENGTH) + v(2, test::LENGTH) + "0.2\n";
        // Hull records 6 to 26 are neither converted here nor compared below.
        for (int k = 6; k <= 26; ++k) b += "1\n";
        b += "2\n" + v(1.5e3, test::per(test::FORCE, test::SPEED)) + v(20, test::per(test::FORCE, {2, 0, -2, 0})) +
             v(0.3, test::per(test::FORCE, {3, 0, -3, 0})) + "2\n35\n" + v(-48, test::LENGTH) + v(3, test::LENGTH) +
             "6\n0\n3\n1\n" + v(-45, test::LENGTH) + v(0, test::LENGTH) + v(-3, test::LENGTH) + v(4.5, test::LENGTH) +
             v(4, test::LENGTH) + "1 " + v(120, {0, 0, -1, 0}).substr(0) + v(150, rate) + v(30, rate) + "0.25\n" +
             v(5e6, power) + v(2e5, moment) + v(0.5, rate) + v(1e5, moment) + v(3e4, test::INERTIA) + v(2e6, power) +
             "1\n1\n" + v(40, test::LENGTH) + v(0, test::LENGTH) + v(1e5, test::FORCE) +
             v(2e4, test::per(test::FORCE, {0, 0, 1, 0})) + "0\n";
        INITMANEUVERING();
        EXPECT_EQ(read_block(MODULE_MANEUVERING, b).status, 0) << b;
        if (other)
            NDIMMANEUVERING(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
        else
            NDIMMANEUVERING(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
        return maneuvering_data();
    };
    const MANEUVERING_DATA si = run(false), o = run(true);
    // The tolerance is relative, 3e-6 of b, plus 1e-30 so that two zeros still compare as equal.
    auto same = [](float a, float b) { EXPECT_NEAR(a, b, 3e-6 * std::fabs(b) + 1e-30); };
    for (auto f : {&MANEUVERING_DATA::Xmid, &MANEUVERING_DATA::Lpp, &MANEUVERING_DATA::zH, &MANEUVERING_DATA::xR,
                   &MANEUVERING_DATA::A1, &MANEUVERING_DATA::A2, &MANEUVERING_DATA::A3, &MANEUVERING_DATA::propd,
                   &MANEUVERING_DATA::rpmmax, &MANEUVERING_DATA::maxengpwr, &MANEUVERING_DATA::Qengmax,
                   &MANEUVERING_DATA::tdot, &MANEUVERING_DATA::ISystem})
        same(o.*f, si.*f);
    same(o.propn[0], si.propn[0]);
    same(o.Pengset[0], si.Pengset[0]);
    same(o.throtst1[0], si.throtst1[0]);
    same(o.thrmax[0], si.thrmax[0]);
    same(o.thrdot[0], si.thrdot[0]);
    same(o.xthr[0], si.xthr[0]);
}

// --- the data files ---

std::string files_of(const std::string& block, int& status) {
    // The block is read first, so its file names and options are stored before the files are
    // opened.
    INITMANEUVERING();
    const test::ReadOutcome r = read_block(MODULE_MANEUVERING, block);
    status = r.status;
    std::array<int, 3> units{};
    // Three units are taken for the file reads and released afterwards. status carries in the
    // block's read status and comes back updated.
    core::GETUNITS(3, units);
    // The capture starts after read_block, so it holds only the output of the file reads.
    core::UnitCapture console(6);
    inmaneuvering2(units, 6, 1, status);
    core::FREEUNITS(units);
    return console.text();
}

TEST(MANEUVERING_FILES, PoweringTable) {
    const DataHere here;
    // A name past the block's 80-character field is taken whole.
    for (const std::string& name : {std::string("mnvr_power.dat"), DataHere::deep("mnvr_power.dat")}) {
        SCOPED_TRACE(name);
        int status = 0;
        const std::string console = files_of(hull() + "1\n" + name + "\n" + RUDDER + "2\n0\n500\n0\n", status);
        EXPECT_EQ(status, 0);
        // Both the short name and the over-long name are reported whole, followed by the speed
        // count.
        EXPECT_EQ(console, "Reading powering data from \n" + name + "\nPowering data read for   2 speeds\n");
        const MANEUVERING_DATA& d = maneuvering_data();
        EXPECT_EQ(d.nPowSpeed, 2);
        EXPECT_FLOAT_EQ(d.PowRes[0], 50000.0f);
        EXPECT_FLOAT_EQ(d.PowRes[1], 150000.0f);
    }
}

TEST(MANEUVERING_FILES, ATableEndsAtItsCapacity) {
    const DataHere here;
    int status = 0;
    const std::string console =
        files_of(hull() + "1\nmnvr_power_101.dat\n" + RUDDER + "2\n0\n500\n0\n", status);
    // The file has 101 rows, and reading stops at MXNMVRPTS. The 100th row's value of 1000 is
    // kept, and the status stays 0 despite the message.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(maneuvering_data().nPowSpeed, MXMNVRPTS);
    EXPECT_FLOAT_EQ(maneuvering_data().PowRes[99], 1000.0f);
    EXPECT_NE(console.find(" ERR??? - Too many rows in maneuvering data file, only  100 are read\n"), std::string::npos)
        << console;
}

TEST(MANEUVERING_FILES, MissingOrDamagedFilesAreReportedWithStatusOne) {
    const DataHere here;
    for (const std::string name : {"mnvr_damaged.dat", "no_such_file.dat"}) {
        SCOPED_TRACE(name);
        int status = 0;
        const std::string console = files_of(hull() + "1\n" + name + "\n" + RUDDER + "2\n0\n500\n0\n", status);
        // A missing or unreadable file sets status 1 but leaves the block's own values, here Tp,
        // in place.
        EXPECT_EQ(status, 1);
        EXPECT_EQ(maneuvering_data().Tp, 500.0f);  // the block itself stays read
        if (name.find("damaged") != std::string::npos)
            EXPECT_NE(console.find(" ERROR - no data read from powering data file \n " + name + "\n"), std::string::npos)
                << console;
        else
            EXPECT_NE(console.find(") opening powering data file \n " + name + "\n"), std::string::npos) << console;
    }
    // Through the reader: the block is reported as failing in its first record.
    INITMANEUVERING();
    const std::string console = test::read_back("$MANEUVERING:\n" + hull() + "1\nno_such_file.dat\n" + RUDDER + "0\n0\n0\n");
    EXPECT_NE(console.find("ERR201 - Error reading data set"), std::string::npos) << console;
}

TEST(MANEUVERING_FILES, PropellerCurves) {
    // Four sets of which only the first exists: error lines for the others, all tried.
    const DataHere here;
    const std::string kt = "mnvr_kt.dat", kq = "mnvr_kq.dat";
    int status = 0;
    // The 1 after the prefix is followed by four kt and kq file pairs. Only the first pair exists.
    const std::string console = files_of(hull() + "0\n" + RUDDER + "3\n0\n1\n" + kt + "\n" + kq +
                                             "\nnone2t\nnone2q\nnone3t\nnone3q\nnone4t\nnone4q\n0\n4\n4\n150\n30\n0.2\n1e6\n0\n",
                                         status);
    EXPECT_EQ(status, 1);
    const MANEUVERING_DATA& d = maneuvering_data();
    EXPECT_EQ(d.nJprop[0][0], 3);
    EXPECT_EQ(d.nJprop[0][1], 3);
    EXPECT_FLOAT_EQ(d.KQprop[2][0], 0.010f);
    EXPECT_FLOAT_EQ(d.Jprop[1][1][0], 0.5f);
    std::size_t opened = 0, failed = 0;
    for (std::size_t p = console.find("Reading propeller data from"); p != std::string::npos;
         p = console.find("Reading propeller data from", p + 1))
        ++opened;
    for (std::size_t p = console.find(") opening propeller data file"); p != std::string::npos;
         p = console.find(") opening propeller data file", p + 1))
        ++failed;
    // All eight names are tried even after failures: six of them fail, and the status ends at 1.
    EXPECT_EQ(opened, 8u);
    EXPECT_EQ(failed, 6u);
    EXPECT_NE(console.find("Propeller data read for   3 advance ratios\n"), std::string::npos);
}

TEST(MANEUVERING_FILES, TorqueMap) {
    auto block = [](const std::string& map) {
        // Cprop 7 needs the engine records before the torque map name, and the map name sits in
        // its own record.
        return hull() + "0\n" + RUDDER + "7\n0\n2\n1\n0 0 0\n4\n4\n0.6\n3\n5\n0.1\n0\n1 60\n150\n30\n0.2\n1e6\n1e5\n0.5\n1e4\n3e4\n1e6\n" +
               map + "\n1.5\n1\n0 1\n0\n";
    };
    const DataHere here;
    int status = 0;
    std::string console = files_of(block("mnvr_engmap.dat"), status);
    EXPECT_EQ(status, 0) << console;
    const MANEUVERING_DATA& d = maneuvering_data();
    EXPECT_EQ(d.nEngMapFuel, 2);
    EXPECT_EQ(d.nEngMapRPM, 2);  // the rows after END_OF_FILE are not read
    // Column 0 holds a row's speed divided by 60, and the later columns hold its torques, one for
    // each fuel rate.
    EXPECT_FLOAT_EQ(d.EngMap[0][0], 20.0f);
    EXPECT_FLOAT_EQ(d.EngMap[0][1], 1355.818f);
    EXPECT_FLOAT_EQ(d.EngMap[0][2], 2711.636f);
    EXPECT_NE(console.find("Engine torque map map read with   2 fuel rates and    2 RPMs\n"), std::string::npos);
    console = files_of(block("mnvr_engmap_wide.dat"), status);  // a fuel rate past column 256
    EXPECT_EQ(status, 0) << console;
    EXPECT_EQ(d.nEngMapFuel, 2);
    EXPECT_FLOAT_EQ(d.EngMap[0][2], 2711.636f);
    console = files_of(block("mnvr_engmap_eleven.dat"), status);
    EXPECT_EQ(status, 0) << console;
    // Eleven fuel rates is the most accepted. EngMap[8][11] is the torque for the eleventh rate,
    // because column 0 holds the speed.
    EXPECT_EQ(d.nEngMapFuel, 11);
    EXPECT_EQ(d.nEngMapRPM, 9);  // rows past the ninth are not read
    EXPECT_FLOAT_EQ(d.EngMap[8][0], 900.0f / 60.0f);
    EXPECT_FLOAT_EQ(d.EngMap[8][11], 11.0f * 1355.818f);
    // Twelve rates: the twelfth torque of a row would be read as the next row's speed.
    console = files_of(block("mnvr_engmap_big.dat"), status);
    // Twelve rates are refused outright: status 1, no read report, and both counts 0.
    EXPECT_EQ(status, 1);
    EXPECT_NE(console.find(" ERR??? - Engine torque map has more than 11 fuel rates on its first line; the map is not "
                           "read from file\n mnvr_engmap_big.dat\n"),
              std::string::npos)
        << console;
    EXPECT_EQ(console.find("Engine torque map map read with"), std::string::npos) << console;
    EXPECT_EQ(d.nEngMapFuel, 0);
    EXPECT_EQ(d.nEngMapRPM, 0);
    console = files_of(block("mnvr_engmap_header.dat"), status);
    // A header with no rows counts 11 rates and 0 speeds, then reports the map as incomplete with
    // status 1.
    EXPECT_EQ(status, 1);
    EXPECT_NE(console.find("Engine torque map map read with  11 fuel rates and    0 RPMs\n"
                           " ERROR - icomplete engine torque map read from file \n mnvr_engmap_header.dat\n"),
              std::string::npos)
        << console;
}

}  // namespace
}  // namespace zeview::modules
