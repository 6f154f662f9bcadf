// The script command NNDATA: a module file of its own read, echoed and checked, then the
// training data of every step in use written, an IMU point's motion that of the point
// carried by the ship; its refusals.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "modules/env_modules.hpp"
#include "outfile/reader_fixture.hpp"
#include "shell/process.hpp"
#include "shell/rigid_motion.hpp"
#include "shell/script_in_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

class ScriptNNData : public ScriptInDir {
protected:
    void SetUp() override {
        ScriptInDir::SetUp();
        OutPlan s;
        s.nstep = 12;
        write_output_file("r0.out", s);
        fresh_state();
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
        return n;
    }
};

// Every third step, format 0, one ship-fixed point 10 m ahead; as the echo writes it.
const std::string kBlock =
    "$NNDATA:\n"
    "!NNDATA01 NNDATA_FRQ - output frequency (in time steps)\n"
    "3 0 0\n"
    "!NNDATA02 NNDATA_FILENAME - output file name\n"
    "train.dat\n"
    "0\n"
    "1  10.0 0.0\n"
    "0 0 0\n"
    "0\n"
    "0 0 0\n";

TEST_F(ScriptNNData, WritesEveryOutputStepOfTheRecord) {
    spit("nn.inp", kBlock);
    const std::string out = run("READ r0\nNNDATA nn.inp\n");
    EXPECT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, "$NNDATA:\n!Ship-motion and incident wave data output for Neural Network training\n")) << out;
    EXPECT_TRUE(has(out, "\nWriting NNDATA output file for all steps...\n")) << out;
    const std::string text = slurp("train.dat");
    EXPECT_EQ(text.rfind("!NNDATA motion and free surface data\nStep      3 Time=", 0), 0u) << text;
    EXPECT_EQ(count(text, "\nStep "), 4);  // steps 3, 6, 9, 12
    EXPECT_TRUE(has(text, "\nStep     12 Time="));
    EXPECT_EQ(count(text, "Wave-Ship data (z)\n  0.00000E+00\n"), 4);  // calm water
    EXPECT_FALSE(fs::exists("nndata.fsgt"));
}

// The motion an IMU point is written with is the rigid-body motion of the point itself:
// on a ship that surges, sways, heaves, rolls, pitches and yaws at once, its position, its
// velocity in earth axes and its acceleration in ship axes (the frames of the ship's own
// records above them) are those of the point carried by the ship, differenced here in
// double precision from the motion the file was made of.
TEST_F(ScriptNNData, AnImuPointMovesWithTheShip) {
    write_output_file("rigid.out", rigid_plan(200));
    fresh_state();
    spit("imu.inp", "1 1 0\nimu.dat\n1  10.0 8.0 6.0\n0\n0 0 0\n0\n0 0 0\n");
    const std::string out = run("READ rigid\nNNDATA imu.inp\n");
    ASSERT_EQ(status_, 0) << out;
    // The point's offset from the centre of gravity, in ship axes.
    const std::array<float, 3> cg = config::control_data().ship[0].RGRAV;
    const rigid::D3 arm{10.0 - cg[0] * 100.0, 8.0 - cg[1] * 100.0, 6.0 - cg[2] * 100.0};
    auto point = [&](double t) {
        const rigid::M3 r = rigid::attitude(t);
        rigid::D3 p{};
        for (int i = 0; i < 3; ++i) {
            p[i] = rigid::motion(i + 1, 0, t);
            for (int k = 0; k < 3; ++k) p[i] += r[i][k] * arm[k];
        }
        return p;
    };
    std::istringstream in(slurp("imu.dat"));
    std::string line;
    std::getline(in, line);  // the heading
    // The worst difference of each record of the point: position, velocity, acceleration;
    // and of the ship's acceleration.
    std::array<double, 4> worst{}, largest{};
    int steps = 0;
    while (std::getline(in, line) && line.starts_with("Step")) {
        const double t = std::stod(line.substr(line.find("Time=") + 5, 14));
        std::array<std::array<double, 6>, 6> rec{};  // the ship's three records, then the point's
        for (auto& r : rec) {
            std::getline(in, line);
            std::getline(in, line);
            std::istringstream v(line);
            for (double& x : r) v >> x;
        }
        for (int k = 0; k < 2; ++k) std::getline(in, line);  // the rudder
        constexpr double h = 1e-3;
        const rigid::D3 p = point(t), a = point(t + h), b = point(t - h);
        rigid::D3 vel{}, acc{};
        for (int i = 0; i < 3; ++i) {
            vel[i] = (a[i] - b[i]) / (2 * h);
            acc[i] = (a[i] - 2 * p[i] + b[i]) / (h * h);
        }
        const rigid::D3 ship_acc{rigid_value({}, Qty::A, 1, 0, 1, t), rigid_value({}, Qty::A, 1, 0, 2, t),
                                 rigid_value({}, Qty::A, 1, 0, 3, t)};
        const std::array<rigid::D3, 4> want{p, vel, rigid::to_ship(rigid::attitude(t), acc), ship_acc};
        for (std::size_t r = 0; r < 4; ++r) {
            for (std::size_t i = 0; i < 3; ++i) {
                worst[r] = std::max(worst[r], std::fabs(rec[r < 3 ? 3 + r : 2][i] - want[r][i]));
                largest[r] = std::max(largest[r], std::fabs(want[r][i]));
            }
        }
        ++steps;
    }
    EXPECT_EQ(steps, 200);
    // Five digits in the file. The acceleration was off by 0.15 m/s^2 (its parts summed in
    // three frames, and the ship's acceleration that of the step before).
    EXPECT_LT(worst[0], 5e-5 * largest[0]) << worst[0] << " " << largest[0];
    EXPECT_LT(worst[1], 5e-5 * largest[1]) << worst[1] << " " << largest[1];
    EXPECT_LT(worst[2], 5e-5 * largest[2]) << worst[2] << " " << largest[2];
    EXPECT_LT(worst[3], 5e-5 * largest[3]) << worst[3] << " " << largest[3];
}

TEST_F(ScriptNNData, Refusals) {
    // No name: argument error.
    std::string out = run("NNDATA\n");
    EXPECT_EQ(status_, 4) << out;
    EXPECT_TRUE(has(out, "ERROR - Blank file name for NNDATA command")) << out;
    // No such file.
    out = run("NNDATA none.inp\n");
    EXPECT_EQ(status_, 5) << out;
    EXPECT_TRUE(has(out, "ERROR opening NNDATA module file")) << out;
    // A block that fails its check: the check's own messages, nothing written.
    spit("bad.inp", "0 7 0\n../train.dat\n");
    out = run("NNDATA bad.inp\n");
    EXPECT_EQ(status_, 5) << out;
    EXPECT_TRUE(has(out, " ERRNNDATA01 - Invalid output frequency NNDATA_FRQ : must be >0")) << out;
    EXPECT_TRUE(has(out, " ERRNNDATA02 - Invalid output format NNDATA_FRMT : must be 0-4")) << out;
    EXPECT_TRUE(has(out, "ERRNNDATA08")) << out;
    EXPECT_FALSE(has(out, "Writing NNDATA output file"));
    EXPECT_FALSE(fs::exists("../train.dat"));
}

// The example's block with its sweep line or its radii changed: an azimuth that F10.2 cannot
// hold and a radius far past where the waves can be evaluated are input, known before the
// first step: the command is refused before anything is written (a file found stays byte
// for byte), the message names the value, its field or limit, and the files; the run exits
// 1 with no success line.
TEST_F(ScriptNNData, ValuesKnownBeforeTheFirstStepAreRefusedBeforeAnythingIsWritten) {
    const std::string example = slurp(std::string(ZEVIEW_EXAMPLES) + "/nndata.inp");
    struct Row {
        const char* what;
        const char* line;  // the example's line
        const char* with;  // in its place
        std::vector<std::string> says;
    };
    const Row rows[] = {
        {"an azimuth of 1.5e7 degrees", "3  -30.0 0.0 30.0", "3  -30.0 0.0 1.5e7",
         {" ERR??? - The azimuth 3 of the radar sweep (1.5000E+07) is too wide for its field (f10.2) in the "
          "Wave-Radar lines of nndata_train.dat",
          "          in the NNDATA block of az.inp; nothing is written"}},
        {"a radius of 1e20 m", "4  100.0 400.0", "4  100.0 1e20",
         {" ERR??? - The radar sweep reaches 1.0000E+20 output lengths from the origin, past the limit of ",
          "          farther out the phase k*x of the shortest wave is not held to 0.01 radian in single precision",
          "          in the NNDATA block of az.inp; nothing is written"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string block = example;
        const std::size_t at = block.find(r.line);
        ASSERT_NE(at, std::string::npos);
        block.replace(at, std::string(r.line).size(), r.with);
        spit("az.inp", block);
        spit("nndata_train.dat", "the user's own data\n");
        const RunResult res = run_zeview({std::string(ZEVIEW_EXAMPLES) + "/regular_wave.out", "-command", "NNDATA az.inp"},
                                         "", dir_.path.string());
        EXPECT_EQ(res.code, 1) << res.out;
        for (const std::string& line : r.says) EXPECT_TRUE(has(res.out, line)) << res.out;
        EXPECT_EQ(count(res.out, "ERR???"), 1) << res.out;
        EXPECT_FALSE(has(res.out, "Writing NNDATA output file")) << res.out;
        EXPECT_FALSE(has(res.out, "ZEVIEW is done")) << res.out;
        EXPECT_EQ(slurp("nndata_train.dat"), "the user's own data\n");
        EXPECT_FALSE(fs::exists("nndata.fsgt"));
    }
}

}  // namespace
}  // namespace zeview::testing
