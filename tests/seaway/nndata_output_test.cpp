// The NNDATA training-data output of one step: the layout of the text file and of
// nndata.fsgt by format, the output frequency, the wave at ship-fixed points against the
// analytic regular wave, the one-radius sweep, files found written over and the failed
// open that ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "modules/env_modules.hpp"
#include "seaway/evaluation.hpp"
#include "seaway/test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::seaway {
namespace {

namespace fs = std::filesystem;

using test_run::G;
using test_run::L;

// Runs in a directory of its own: the files are written where the program runs.
class NNDataOutput : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(dir_.path);
    }
    void TearDown() override { fs::current_path(home_); }
    std::string file(const char* name) const { return testing::slurp(dir_.file(name)); }
    bool exists(const char* name) const { return fs::exists(dir_.path / name); }

    testing::TempDir dir_;
    fs::path home_;
};

// The block of the layout example, non-dimensional as the nondim entry leaves it: one IMU
// point, two ship-fixed points, one azimuth (0) with three radii from 0.1 to 0.3.
modules::NNDATA_DATA& layout_block(int frmt, int fsgt) {
    modules::NNDATA_DATA& d = modules::nndata_data();
    d = modules::NNDATA_DATA{};
    d.active = true;
    d.count = 1;
    d.NNDATA_FRQ = 5;
    d.NNDATA_FRMT = frmt;
    d.NNDATA_FSGT = fsgt;
    d.NNDATA_FILENAME = "train.dat";
    d.NNDATA_NIPT = 1;
    d.NNDATA_IPT[0] = {0.6F, 0.1F, -0.05F};
    d.NNDATA_NPT = 2;
    d.NNDATA_RPT[0] = {0.6F, 0.0F};
    d.NNDATA_RPT[1] = {0.5F, 0.2F};
    d.NNDATA_RADAR0 = {0.5F, 0.0F, 0.1F};
    d.NNDATA_NAZIM = 1;
    d.NNDATA_AZIM[0] = 0.0F;
    d.NNDATA_NRAD = 3;
    d.NNDATA_RAD = {0.1F, 0.3F};
    d.rudder = 10.0F / 57.29578F;
    return d;
}

// A ship at yaw 90 degrees with its centre of gravity at x = 0.5 in ship axes.
NNDataStep ship_step(int step) {
    NNDataStep s;
    s.step = step;
    s.first_call = step == 1;
    s.ref = {0.5F, 0.0F, 0.0F};
    s.dt = 0.1F;
    s.time = 2.0F;
    s.pmgg = {1.0F, 0.5F, -0.01F, 0.02F, 0.03F, 1.5707964F};
    s.vmg = {0.3F, 0.0F, 0.0F, 0.001F, 0.002F, 0.003F};
    s.body_velocity = s.vmg;
    s.acc = {0.01F, 0.02F, 0.03F, 0.001F, 0.002F, 0.003F};
    s.rot = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    return s;
}

const WaveField calm{};

// Written by gfortran from the same step (real*4, the formats of the file); the IMU point's
// acceleration, A + alpha x r + omega x (omega x r) in ship axes with r = (0.1, 0.1, -0.05),
// by numpy: (0.0941637, 0.199623, 0.293330) m/s^2.
const std::string kHeader = "!NNDATA motion and free surface data\n";
const std::string kStep5 =
    "Step      5 Time=  0.638551E+01 DTime=  0.159638E+01\n"
    "PMGG\n"
    "  0.10000E+03  0.50000E+02 -0.10000E+01  0.20000E-01  0.30000E-01  0.15708E+01\n"
    "VMG\n"
    "  0.93963E+01  0.00000E+00  0.00000E+00  0.31321E-03  0.62642E-03  0.93963E-03\n"
    "ACC\n"
    "  0.98100E-01  0.19620E+00  0.29430E+00  0.98100E-04  0.19620E-03  0.29430E-03\n"
    "PMGG\n"
    "  0.90000E+02  0.60000E+02 -0.60000E+01  0.20000E-01  0.30000E-01  0.15708E+01\n"
    "VMG\n"
    "  0.93837E+01 -0.78302E-02  0.93963E-02  0.31321E-03  0.62642E-03  0.93963E-03\n"
    "ACC\n"
    "  0.94164E-01  0.19962E+00  0.29333E+00  0.98100E-04  0.19620E-03  0.29430E-03\n"
    "RUDDER\n"
    "  0.10000E+02\n"
    "Wave-Ship data (x,y,z)\n"
    "  0.10000E+03  0.60000E+02  0.00000E+00\n"
    "  0.80000E+02  0.50000E+02  0.00000E+00\n"
    "Wave-Radar      0.00 sweep-angle data (x,y,z,v)\n"
    "  0.10000E+03  0.60000E+02  0.00000E+00  0.00000E+00\n"
    "  0.10000E+03  0.70000E+02  0.00000E+00  0.00000E+00\n"
    "  0.10000E+03  0.80000E+02  0.00000E+00  0.00000E+00\n";

TEST_F(NNDataOutput, InactiveModuleWritesNothing) {
    modules::nndata_data() = modules::NNDATA_DATA{};
    modules::nndata_data().NNDATA_FILENAME = "train.dat";
    for (int k = 1; k <= 5; ++k) OUTNNDATA(6, ship_step(k), calm, 0.0F, 0.0F, G, L);
    EXPECT_FALSE(exists("train.dat"));
    EXPECT_FALSE(exists("nndata.fsgt"));
}

TEST_F(NNDataOutput, EveryFifthStepInTheLayoutOfFormatOne) {
    layout_block(1, 0);
    for (int k = 1; k <= 12; ++k) OUTNNDATA(6, ship_step(k), calm, 0.0F, 0.0F, G, L);
    std::string step10 = kStep5;
    step10.replace(0, 11, "Step     10");
    EXPECT_EQ(file("train.dat"), kHeader + kStep5 + step10);
    EXPECT_FALSE(exists("nndata.fsgt"));
}

TEST_F(NNDataOutput, FormatsZeroAndThreeWriteElevationsAndRadarValuesOnly) {
    for (const int frmt : {0, 3}) {
        layout_block(frmt, 0);
        OUTNNDATA(6, ship_step(1), calm, 0.0F, 0.0F, G, L);
        OUTNNDATA(6, ship_step(5), calm, 0.0F, 0.0F, G, L);
        const std::string text = file("train.dat");
        EXPECT_NE(text.find("RUDDER\n  0.10000E+02\nWave-Ship data (z)\n  0.00000E+00\n  0.00000E+00\n"
                            "Wave-Radar      0.00 sweep-angle data (z,v)\n"
                            "  0.00000E+00  0.00000E+00\n  0.00000E+00  0.00000E+00\n  0.00000E+00  0.00000E+00\n"),
                  std::string::npos)
            << text;
    }
}

TEST_F(NNDataOutput, FormatTwoWritesOnlyTheFsgtFile) {
    layout_block(2, 1);
    for (int k = 1; k <= 5; ++k) OUTNNDATA(6, ship_step(k), calm, 0.0F, 0.0F, G, L);
    EXPECT_FALSE(exists("train.dat"));
    EXPECT_EQ(file("nndata.fsgt"),
              "!NNDATA free surface elevations\n"
              "    5\n"
              "  0.10000E+03  0.60000E+02  0.00000E+00  0.0\n"
              "  0.80000E+02  0.50000E+02  0.00000E+00  1.0\n"
              "  0.10000E+03  0.60000E+02  0.00000E+00  0.0\n"
              "  0.10000E+03  0.70000E+02  0.00000E+00  1.0\n"
              "  0.10000E+03  0.80000E+02  0.00000E+00  1.0\n");
}

TEST_F(NNDataOutput, SweepWithoutShipPointsCountsAzimuthsTimesRadii) {
    modules::NNDATA_DATA& d = layout_block(0, 1);
    d.NNDATA_NPT = 0;
    d.NNDATA_NIPT = 0;
    d.NNDATA_NAZIM = 2;
    d.NNDATA_AZIM[1] = 1.5707964F;
    d.NNDATA_NRAD = 4;
    OUTNNDATA(6, ship_step(1), calm, 0.0F, 0.0F, G, L);
    OUTNNDATA(6, ship_step(5), calm, 0.0F, 0.0F, G, L);
    const std::string g = file("nndata.fsgt");
    EXPECT_EQ(g.substr(0, g.find('\n', g.find('\n') + 1) + 1), "!NNDATA free surface elevations\n    8\n");
    std::istringstream in(g);
    std::string line;
    std::vector<std::string> pens;
    while (std::getline(in, line))
        if (line.size() == 44) pens.push_back(line.substr(39));
    EXPECT_EQ(pens, (std::vector<std::string>{"  0.0", "  1.0", "  1.0", "  1.0", "  0.0", "  1.0", "  1.0", "  1.0"}));
    // No IMU points: the rudder follows the ship's accelerations at once.
    EXPECT_NE(file("train.dat").find("0.29430E-03\nRUDDER\n"), std::string::npos);
    EXPECT_NE(file("train.dat").find("Wave-Radar     90.00 sweep-angle data (z,v)\n"), std::string::npos);
}

// One regular wave: amplitude a, frequency w, deep water k = w^2, heading b, phase p.
struct Regular {
    std::vector<float> f{0.8F}, p{0.3F}, a{0.02F}, s{0.5F}, c{0.8660254F}, k{0.64F}, prm;
    WaveField field() const {
        WaveField w;
        w.ISEA = 1;
        w.NWAVES = 1;
        w.NWAVE = 1;
        w.FREQW = f, w.PHASEW = p, w.AMPW = a, w.SINHEADW = s, w.COSHEADW = c, w.WAVNUMW = k, w.WAVEPRM = prm;
        return w;
    }
};

TEST_F(NNDataOutput, ShipPointElevationAndRadarValueOfARegularWave) {
    modules::NNDATA_DATA& d = layout_block(1, 0);
    d.NNDATA_NIPT = 0;
    d.NNDATA_NPT = 1;
    d.NNDATA_RPT[0] = {0.6F, 0.0F};  // dx = 0.1 ahead of the CG: at yaw 90 it lies at y + 0.1
    d.NNDATA_NRAD = 1;               // one radius: at the minimum, nothing divided by zero
    d.NNDATA_RAD = {0.25F, 0.25F};
    const Regular wave;
    OUTNNDATA(6, ship_step(5), wave.field(), 0.0F, 0.0F, G, L);
    std::istringstream in(file("train.dat"));
    std::string line;
    while (std::getline(in, line) && line != "Wave-Ship data (x,y,z)") {
    }
    double x = 0, y = 0, eta = 0;
    in >> x >> y >> eta;
    // By hand: the point (1.0, 0.6) at t = 2: eta = a cos(k (x cos b + y sin b) - w t + p).
    const double ph = 0.64 * (1.0 * 0.8660254 + 0.6 * 0.5) - 0.8 * 2.0 + 0.3;
    EXPECT_NEAR(x, 100.0, 1e-3);
    EXPECT_NEAR(y, 60.0, 1e-3);
    EXPECT_NEAR(eta, 0.02 * std::cos(ph) * 100.0, 1e-4);
    while (std::getline(in, line) && line.rfind("Wave-Radar", 0) != 0) {
    }
    double rx = 0, ry = 0, reta = 0, v = 0;
    ASSERT_TRUE(in >> rx >> ry >> reta >> v);
    // The radar at (1.0, 0.5, 0.09); azimuth 0 at yaw 90: the point 0.25 along y.
    EXPECT_NEAR(rx, 100.0, 1e-3);
    EXPECT_NEAR(ry, 75.0, 1e-3);
    // Deep-water linear wave at z = 0: u = a w cos b cos(th), v = a w sin b cos(th),
    // w = a w sin(th); slopes -a k cos b sin(th), -a k sin b sin(th); V = |(u.n)(n.e)| sqrt(gL).
    const double th = 0.64 * (1.0 * 0.8660254 + 0.75 * 0.5) - 1.6 + 0.3;
    const double aw = 0.02 * 0.8, ak = 0.02 * 0.64;
    const double u[3] = {aw * 0.8660254 * std::cos(th), aw * 0.5 * std::cos(th), aw * std::sin(th)};
    const double ex = -ak * 0.8660254 * std::sin(th), ey = -ak * 0.5 * std::sin(th);
    const double nn = std::sqrt(1 + ex * ex + ey * ey);
    const double n[3] = {-ex / nn, -ey / nn, 1 / nn};
    const double e[3] = {0.0, 0.25 / std::sqrt(0.25 * 0.25 + 0.09 * 0.09), -0.09 / std::sqrt(0.25 * 0.25 + 0.09 * 0.09)};
    const double want = std::abs((u[0] * n[0] + u[1] * n[1] + u[2] * n[2]) * (n[0] * e[0] + n[1] * e[1] + n[2] * e[2])) *
                        std::sqrt(9.81 * 100.0);
    EXPECT_NEAR(reta, 0.02 * std::cos(th) * 100.0, 1e-4);
    EXPECT_NEAR(v, want, 1e-4 * std::max(want, 1e-3));
    EXPECT_EQ(file("train.dat").find("NaN"), std::string::npos);
}

TEST_F(NNDataOutput, FailedOpenEndsTheRun) {
    modules::NNDATA_DATA& d = layout_block(1, 0);
    d.NNDATA_FILENAME = "no_such_dir/train.dat";
    const testing::StopResult r =
        testing::run_to_stop([&] { OUTNNDATA(6, ship_step(5), calm, 0.0F, 0.0F, G, L); });
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("ERROR opening neural network training data fileno_such_dir/train.dat\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("ERROR opening NNDATA output file"), std::string::npos);
}

TEST_F(NNDataOutput, FailedOpenOfTheFsgtFileEndsTheRun) {
    layout_block(2, 1);
    fs::create_directory(dir_.path / "nndata.fsgt");  // a directory in the file's place
    const testing::StopResult r =
        testing::run_to_stop([&] { OUTNNDATA(6, ship_step(5), calm, 0.0F, 0.0F, G, L); });
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("ERROR opening FS geometry output file nndata.fsgt\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ERROR opening NNDATA FS geometry output file"), std::string::npos);
}

// Both files are opened new at the first step, an existing file written over: a second
// run over the same steps leaves what the first left.
TEST_F(NNDataOutput, FilesFoundAreWrittenOverAndASecondRunLeavesTheSameFiles) {
    layout_block(1, 1);
    std::ofstream(dir_.path / "train.dat") << "the user's own data\n";
    std::ofstream(dir_.path / "nndata.fsgt") << "the user's own points\n";
    std::string text, points;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        for (int k = 1; k <= 5; ++k) OUTNNDATA(6, ship_step(k), calm, 0.0F, 0.0F, G, L);
        EXPECT_EQ(file("train.dat"), kHeader + kStep5);
        EXPECT_EQ(file("nndata.fsgt").rfind("!NNDATA free surface elevations\n    5\n", 0), 0U) << file("nndata.fsgt");
        if (run == 1) {
            EXPECT_EQ(file("train.dat"), text);
            EXPECT_EQ(file("nndata.fsgt"), points);
        }
        text = file("train.dat");
        points = file("nndata.fsgt");
    }
}

// When one of the two files cannot be opened at the first step, neither is written: the
// other keeps what it held, and the first output step's open ends the run.
TEST_F(NNDataOutput, AFileThatCannotBeOpenedLeavesTheOtherAsItWas) {
    const std::string own = "the user's own file\n";
    struct Row {
        const char* what;
        const char* text_name;
        bool fsgt_dir;           // a directory in nndata.fsgt's place
        const char* kept;        // the file found, which stays as it was
        const char* says;
    };
    const Row rows[] = {
        {"text file in a missing folder", "no_such_dir/train.dat", false, "nndata.fsgt",
         "ERROR opening neural network training data fileno_such_dir/train.dat\n"},
        {"nndata.fsgt a directory", "train.dat", true, "train.dat",
         "ERROR opening FS geometry output file nndata.fsgt\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fs::remove_all(dir_.path / "nndata.fsgt");
        fs::remove_all(dir_.path / "train.dat");
        modules::NNDATA_DATA& d = layout_block(1, 1);
        d.NNDATA_FILENAME = r.text_name;
        if (r.fsgt_dir) fs::create_directory(dir_.path / "nndata.fsgt");
        std::ofstream(dir_.path / r.kept) << own;
        for (int k = 1; k <= 4; ++k) OUTNNDATA(6, ship_step(k), calm, 0.0F, 0.0F, G, L);  // no output step yet
        EXPECT_EQ(file(r.kept), own);
        const testing::StopResult stop =
            testing::run_to_stop([&] { OUTNNDATA(6, ship_step(5), calm, 0.0F, 0.0F, G, L); });
        EXPECT_EQ(stop.code, 1);
        EXPECT_NE(stop.out.find(r.says), std::string::npos) << stop.out;
        EXPECT_EQ(file(r.kept), own);
    }
}

// A step whose value is lost on its way to a file (here its position overflows single
// precision in output lengths) reaches neither file: both end at the last whole step, with
// no asterisks, NaN or Infinity, and the message names the value, its field, its line and
// file and where each file ends. The writer reports it, and the caller writes no more.
TEST_F(NNDataOutput, AStepThatLosesAValueEndsTheFilesAtTheLastWholeStep) {
    struct Row {
        const char* what;
        int lost_at;            // the output step that loses its value
        const char* ends;       // what the message says of the text file
        const char* line;       // the value's field and line
    };
    const Row rows[] = {
        {"after a whole step", 10, "train.dat ends at step 5, the last whole step written",
         "is not a finite number, in its field (e13.5) in line 26 of train.dat"},
        {"at the first output step", 5, "train.dat holds no step: none was written whole",
         "is not a finite number, in its field (e13.5) in line 4 of train.dat"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        layout_block(1, 1);
        core::UnitCapture console;
        bool wrote = true;
        for (int k = 1; k <= 15 && wrote; ++k) {
            NNDataStep s = ship_step(k);
            if (k == r.lost_at) s.pmgg[0] = 1.0e37F;  // times L = 100: past single precision
            wrote = OUTNNDATA(6, s, calm, 0.0F, 0.0F, G, L);
            EXPECT_EQ(wrote, k != r.lost_at) << k;
        }
        const std::string said = console.text();
        const std::string text = file("train.dat"), points = file("nndata.fsgt");
        EXPECT_EQ(text, r.lost_at == 10 ? kHeader + kStep5 : kHeader);
        for (const std::string* f : {&text, &points}) {
            EXPECT_EQ(f->find('*'), std::string::npos) << *f;
            EXPECT_EQ(f->find("NaN"), std::string::npos) << *f;
            EXPECT_EQ(f->find("Infinity"), std::string::npos) << *f;
        }
        // nndata.fsgt: its header and, after a whole step, that step's 2 + 3 points alone.
        EXPECT_EQ(std::count(points.begin(), points.end(), '\n'), r.lost_at == 10 ? 7 : 1) << points;
        EXPECT_NE(said.find(" ERR??? - The value Infinity " + std::string(r.line)), std::string::npos) << said;
        EXPECT_NE(said.find(r.ends), std::string::npos) << said;
        EXPECT_NE(said.find(r.lost_at == 10 ? "nndata.fsgt ends at step 5" : "nndata.fsgt holds no step"),
                  std::string::npos)
            << said;
    }
}

// The azimuth in radians that the heading line writes as DEGREES (held as the nondim entry
// leaves it, radians in single precision).
float radians_written_as(float degrees) {
    constexpr float DEG = 57.29578F;
    float a = degrees / DEG;
    for (int i = 0; i < 64 && a * DEG != degrees; ++i)
        a = std::nextafter(a, (a * DEG < degrees) ? INFINITY : -INFINITY);
    return a;
}

// What is known before the first step is judged before it: each limit is written whole and
// the next value single precision holds past it is refused, named with its field, its file
// and the file the block came from. A count of points past 32 bits is refused, not wrapped.
TEST_F(NNDataOutput, WhatIsKnownBeforeTheFirstStepIsJudgedThere) {
    constexpr float DEG = 57.29578F;
    struct Row {
        const char* what;
        float azimuth;     // degrees
        int nrad;
        int last;          // the last step written
        float radius;      // the sweep's far radius (non-dimensional)
        const char* says;  // empty: taken
        float g = G;       // output gravity (with L = 100)
    };
    const Row rows[] = {
        {"largest azimuth written", 9999999.0F, 3, 5, 0.3F, ""},
        {"next azimuth", 10000000.0F, 3, 5, 0.3F,
         " ERR??? - The azimuth 1 of the radar sweep (1.0000E+07) is too wide for its field (f10.2) in the Wave-Radar lines of train.dat"},
        {"a negative azimuth too wide", -1000000.0F, 3, 5, 0.3F, "(-1.0000E+06) is too wide for its field (f10.2)"},
        {"largest count written", 0.0F, 99999 - 2, 5, 0.3F, ""},
        {"next count", 0.0F, 99998, 5, 0.3F,
         " ERR??? - The number of points of a step (100000) is too wide for its field (i5) in the count lines of nndata.fsgt"},
        {"count past 32 bits", 0.0F, 2000000000, 5, 0.3F, "(2000000002) is too wide for its field (i5)"},
        {"largest step written", 0.0F, 3, 9999999, 0.3F, ""},
        {"next step", 0.0F, 3, 10000000, 0.3F, "The number of the last step (10000000) is too wide for its field (i7)"},
        {"sweep far out", 0.0F, 3, 5, 1.0e18F, " ERR??? - The radar sweep reaches 1.0000E+20 output lengths"},
        {"velocity scale past single precision", 0.0F, 3, 5, 0.3F,
         " ERR??? - A time, velocity or acceleration scale of the NNDATA files is not a finite number", 4.0e36F},
    };
    const Regular wave;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        modules::NNDATA_DATA& d = layout_block(1, 1);
        d.NNDATA_AZIM[0] = radians_written_as(r.azimuth);
        d.NNDATA_NRAD = r.nrad;
        d.NNDATA_RAD[1] = r.radius;
        // An azimuth is held in radians: the one written is the one judged.
        if (*r.says == '\0') {
            ASSERT_EQ(d.NNDATA_AZIM[0] * DEG, r.azimuth);
        }
        core::UnitCapture console;
        const bool taken = NNDATAJudged(r.last, 1.0F, {0.5F, 0.0F, 0.0F}, wave.field(), r.g, L, "block.inp");
        const std::string said = console.text();
        EXPECT_EQ(taken, *r.says == '\0') << said;
        if (*r.says != '\0') {
            EXPECT_NE(said.find(r.says), std::string::npos) << said;
            EXPECT_NE(said.find("in the NNDATA block of block.inp; nothing is written"), std::string::npos) << said;
        }
        EXPECT_FALSE(exists("train.dat"));
        EXPECT_FALSE(exists("nndata.fsgt"));
    }
}

}  // namespace
}  // namespace zeview::seaway
