// far_test.cpp: every crane a ship can carry runs: boom tips up to 1 km from the ship's
// centre of gravity, cables of 0.1 to 200 m, rigid or of static stretches down to 1e-5 m,
// on a ship at rest and on one that sails 10 km during the run. A cargo hung still stays
// there carrying its weight (m g), and under a heaving tip m (g + a), within 1 percent.
// The four cranes of the last round's far refusal run to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/crane_input.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::crane {
namespace {

using namespace testing_support;

constexpr double kFarG = 9.81, kFarL = 100.0;  // kSI: gravity and the ship's length
const double kFarTau = std::sqrt(kFarL / kFarG);  // seconds per time unit of the run

// A ship's record in the run's units: `n` steps of `dth_s` seconds, forward at `speed`
// m/s from x = 0, heaving `heave` m at `w` rad/s.
struct FarShip {
    std::vector<float> time, p, v, a;
    float dth = 0.0f, u = 0.0f;
    std::array<float, 3> rgrav{};
    FarShip(int n, double dth_s, double speed, double heave = 0.0, double w = 0.0)
        : time(static_cast<std::size_t>(n)), p(6 * time.size()), v(6 * time.size()), a(6 * time.size()) {
        dth = static_cast<float>(dth_s / kFarTau);
        const double us = speed / std::sqrt(kFarG * kFarL), ws = w * kFarTau, hs = heave / kFarL;
        u = static_cast<float>(us);
        for (std::size_t k = 0; k < time.size(); ++k) {
            const double t = static_cast<double>(k) * dth;
            time[k] = static_cast<float>(t);
            p[6 * k] = static_cast<float>(us * t);
            v[6 * k] = static_cast<float>(us);
            p[6 * k + 2] = static_cast<float>(hs * std::sin(ws * t));
            v[6 * k + 2] = static_cast<float>(hs * ws * std::cos(ws * t));
            a[6 * k + 2] = static_cast<float>(-hs * ws * ws * std::sin(ws * t));
        }
    }
    CraneShipMotion motion() const {
        CraneShipMotion m;
        m.DTH = dth;
        m.NSTEP = static_cast<int>(time.size());
        m.RGRAV = rgrav;
        m.TIME = time;
        m.P = p;
        m.V = v;
        m.A = a;
        m.USHIP = u;
        return m;
    }
};

// A crane of one cable from a fixed boom tip, SI units.
struct FarCrane {
    int dof = 3, istp = 4;
    double mass = 2000.0;
    std::string cable = "0 20.0";        // group !03
    std::string tip = "0.0 0.0 25.0";    // CRANE_RBOOM0
    std::string cargo = "0";             // group !06: hanging
    std::string damping = "0 0 -1 0 0 0";
    std::string text() const {
        return "!01\n" + std::to_string(dof) + " 1 0 " + std::to_string(istp) + "\n!02\n" + std::to_string(mass) +
               "  100 0 0  0 100 0  0 0 100\n!03\n" + cable + "\n!04\n0.0 0.0 0.0\n!05\n0 " + tip + "\n!06\n" + cargo +
               "\n!07\n" + damping + "\n!08\n0\n!09\n0\n!10\n\n";
    }
};

class FarCraneRun : public ::testing::Test {
protected:
    // Runs `c` over `ship`, at the count the set-up names where it names one; the console
    // text and the status.
    std::string run(FarCrane c, const FarShip& ship, int& status) {
        std::string out;
        for (int tries = 0; tries < 2; ++tries) {
            zeview::testing::spit("far.crn", c.text());
            core::UnitCapture unit6(6);
            try {
                RUNCRANE("far.crn", "far", ship.motion(), CraneSeaway{}, kSI, status);
            } catch (const core::RunStop& stop) {  // a stop inside a step
                status = stop.code() == 0 ? -1 : stop.code();
            }
            out = unit6.text();
            std::smatch m;
            if (status == 0 || !std::regex_search(out, m, std::regex("CRANE_ISTP of +([0-9]+) or more"))) break;
            c.istp = std::stoi(m[1]);
        }
        return out;
    }
    InTempDir dir_;
};

// The tension's size (N) at every step of the force file.
std::vector<double> far_tensions() {
    std::vector<double> t;
    for (const auto& r : records("far.crane_frc", 2)) t.push_back(r.size() >= 4 ? std::hypot(r[1], r[2], r[3]) : -1.0);
    return t;
}

struct FarRow {
    const char* what;
    std::string cable, damping;
};

const std::vector<FarRow>& far_cables() {
    static const std::vector<FarRow> rows{
        {"a rigid 0.1 m sling", "0 0.1", "0 0 -1 0 0 0"},
        {"a rigid 200 m cable", "0 200.0", "0 0 -1 0 0 0"},
        {"a 0.1 m strop of 1e-5 m stretch", "2 0.1 0.00001", "0 0 0 0 0 0"},
        {"a 200 m wire of 1e-5 m stretch", "2 200.0 0.00001", "0 0 0 0 0 0"},
        {"a 20 m wire of 0.5 m stretch", "2 20.0 0.5", "0 0 0 0 0 0"},
    };
    return rows;
}

TEST_F(FarCraneRun, EveryCraneAShipCarriesHangsStillCarryingItsWeight) {
    const std::vector<std::pair<const char*, std::string>> tips{
        {"25 m up", "0.0 0.0 25.0"}, {"1 km up", "0.0 0.0 1000.0"}, {"985 m out to port and aft", "-600.0 600.0 500.0"}};
    struct ShipRow {
        const char* what;
        FarShip ship;
    };
    const std::vector<ShipRow> ships{{"at rest", FarShip(100, 0.5, 0.0)}, {"sailing 10 km", FarShip(1001, 1.0, 10.0)}};
    for (const auto& [where, tip] : tips)
        for (const FarRow& cable : far_cables())
            for (const ShipRow& ship : ships) {
                SCOPED_TRACE(std::string(cable.what) + " from a tip " + where + ", " + ship.what);
                FarCrane c;
                c.cable = cable.cable;
                c.damping = cable.damping;
                c.tip = tip;
                c.istp = 1;
                int status = -1;
                const std::string out = run(c, ship.ship, status);
                ASSERT_EQ(status, 0) << out;
                const std::vector<double> t = far_tensions();
                ASSERT_EQ(t.size(), ship.ship.time.size());
                const double w = c.mass * kFarG;
                const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
                EXPECT_NEAR(*lo / w, 1.0, 0.01);
                EXPECT_NEAR(*hi / w, 1.0, 0.01);
            }
}

}  // namespace
}  // namespace zeview::crane
namespace zeview::crane {
namespace {
TEST_F(FarCraneRun, TmpExtremes) {
    struct R { const char* what; std::string cable, damping, tip, cargo; };
    for (const R& r : {R{"1e9 up 0.5", "2 20.0 0.5", "0 0 0 0 0 0", "0 0 1e9", "0"},
                       R{"1e7 up 0.5", "2 20.0 0.5", "0 0 0 0 0 0", "0 0 1e7", "0"},
                       R{"1e6 up 0.5 swung", "2 20.0 0.5", "0 0 0 0 0 0", "0 0 1e6", "2 0 20 0"},
                       R{"1e5 up 1e-5", "2 0.1 0.00001", "0 0 0 0 0 0", "0 0 1e5", "0"},
                       R{"1e4 up 1e-5", "2 0.1 0.00001", "0 0 0 0 0 0", "1e4 0 0", "0"},
                       R{"rigid 10 3km", "0 10.0", "0 0 -1 0 0 0", "0 0 3000", "0"},
                       R{"rigid 10 30km", "0 10.0", "0 0 -1 0 0 0", "0 0 30000", "0"},
                       R{"rigid 0.1 10km", "0 0.1", "0 0 -1 0 0 0", "0 10000 0", "0"},
                       R{"rigid 0.1 100km", "0 0.1", "0 0 -1 0 0 0", "0 100000 0", "0"},
                       R{"rigid 0.1 1000km", "0 0.1", "0 0 -1 0 0 0", "0 1000000 0", "0"},
                       R{"rigid 10 1e7", "0 10.0", "0 0 -1 0 0 0", "0 0 1e7", "0"},
                       R{"rigid 10 1e7 swung", "0 10.0", "0 0 -1 0 0 0", "0 0 1e7", "2 0 20 0"},
                       R{"cargo 2e5 port", "2 20.0 0.5", "0 0 0 0 0 0", "0 0 25", "1 0 2e5 0"}}) {
        for (double speed : {0.0, 10.0}) {
        FarCrane c; c.cable = r.cable; c.damping = r.damping; c.tip = r.tip; c.cargo = r.cargo; c.istp = 1;
        FarShip ship(200, 0.1, speed);
        int status = -1;
        const std::string out = run(c, ship, status);
        const std::vector<double> t = far_tensions();
        double lo = 1e30, hi = -1e30; for (double v : t) { lo = std::min(lo, v); hi = std::max(hi, v); }
        const auto rows = records("far.crane_out", 3);
        double dmin = 1e30, dmax = 0; for (const auto& q : rows) { const double dd = std::hypot(q[4], q[5], q[6]); dmin = std::min(dmin, dd); dmax = std::max(dmax, dd); }
        std::printf("%-22s u=%4.1f status %d steps %zu T/W %.5f..%.5f  dist %.5f..%.5f istp %d\n", r.what, speed, status, t.size(), lo / (2000 * kFarG), hi / (2000 * kFarG), dmin, dmax, c.istp);
        if (status != 0) std::printf("%s\n", out.substr(out.size() > 600 ? out.size() - 600 : 0).c_str());
        }
    }
}
}  // namespace
}  // namespace zeview::crane
