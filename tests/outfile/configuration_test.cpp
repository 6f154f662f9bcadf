// The road "output file -> rebuilt configuration": the configuration in memory after a
// read equals the one the generator wrote, after the documented scaling and transform.
//
// The generator's input (fixture_gen.cpp) uses g = 9.80665 m/s^2, L = 100 m, rho = 1025
// kg/m^3 and angles in degrees (A = 57.29578 per radian), a shift GSHIFT = (-50, 0, 0) m
// and no rotation. Expected values by hand:
//   speeds / sqrt(gL) = / 31.31557; times * sqrt(g/L) = * 0.03131557; lengths / 100;
//   angles / 57.29578; a point p of the input becomes p / L + GSHIFT / L.
// Values of the derived data block are kept as written (non-dimensional already).
#include <cmath>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "modules/loadpts.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/reader_fixture.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::testing {

TEST(Configuration, ReadBackEqualsTheWrittenOneAfterScalingAndTransform) {
    fresh_state();
    TempDir dir;
    OutPlan s;
    s.nstep = 20;
    s.nbca = 2;
    s.ivm = 1;
    s.itm = 1;
    s.nbcy = 1;
    s.ivmy = 1;
    s.fout_step = 2;
    write_output_file(dir.file("run.out"), s);
    const ReadResult r = read_file(dir.file("run.out"));
    ASSERT_EQ(r.status, 0) << r.out;

    const config::CONTROL_DATA& c = config::control_data();
    const outfile::OutputHeader& h = outfile::output_header();
    const double sqrtgl = std::sqrt(9.80665 * 100.0), tfac = std::sqrt(9.80665 / 100.0);
    struct Value {
        const char* name;
        double got, want;
    };
    const Value values[] = {
        // control data: counts and switches as written
        {"NSTEP (planned, thinned by FOUT_STEP 2)", static_cast<double>(h.steps_planned), 10},
        {"MOTYPE", static_cast<double>(c.MOTYPE), 2},
        {"MIXED", static_cast<double>(c.MIXED), 1},
        {"NCOMP0", static_cast<double>(c.NCOMP0), 1},
        {"KCTYPE0(1)", static_cast<double>(c.KCTYPE0[0]), 0},
        {"NEWST0(1)", static_cast<double>(c.NEWST0[0]), 11},
        {"NBCA", static_cast<double>(c.NBCA), 2},
        {"IVM", static_cast<double>(c.IVM), 1},
        {"IHM", static_cast<double>(c.IHM), 0},
        {"ITM", static_cast<double>(c.ITM), 1},
        {"ILOADS", static_cast<double>(h.ILOADS), 3},
        {"SWTCH(1)", static_cast<double>(c.SWTCH[0]), 1},
        // scale factors as written
        {"GRAVOUT", c.GRAVOUT, 9.80665},
        {"RHOOUT", c.RHOOUT, 1025.0},
        {"LENOUT", c.LENOUT, 100.0},
        {"ANGOUT", c.ANGOUT, 57.29578},
        {"header LENOUT", h.LENOUT, 100.0},
        // non-dimensional control data: speed, times (DTH and TINIT after FOUT_STEP 2)
        {"USHIP", c.USHIP, 5.0 / sqrtgl},
        {"DTH", c.DTH, 2 * 0.5 * tfac},
        {"TINIT", c.TINIT, 0.5 * tfac},
        {"PMGIN(3)", c.PMGIN[2], -0.5 / 100.0},
        {"PMGIN(5)", c.PMGIN[4], 1.0 / 57.29578},
        {"GSHIFT(1)", c.GSHIFT[0], -0.5},
        // geometry: station 2, waterline 2 at (50, 5, 0) m moves by the shift
        {"XYZ(1,2,2)", config::structured_geometry().XYZ[0](1, 2, 2), 0.5 - 0.5},
        {"XYZ(2,2,2)", config::structured_geometry().XYZ[0](2, 2, 2), 0.05},
        {"XYZ(3,3,3)", config::structured_geometry().XYZ[0](3, 3, 3), 0.05},
        // derived data block, as written: mass, centre, cuts, start state
        {"SMA", c.ship[0].SMA, 2.5e6 / (1025.0 * 1.0e6)},
        {"SMI(2,2)", c.ship[0].SMI[1][1], 1.5e9 / (1025.0 * 1.0e10)},
        {"RGRAV(3)", c.ship[0].RGRAV[2], 0.01},
        {"XMC(1,2)", c.XMC[1][0], 40.0 / 100.0 - 0.5},
        {"NBMX", static_cast<double>(c.NBMX), 2},
        {"XMS(1,1)", c.XMS[0][0], 0.25 - 0.5},
        {"XMAX", h.XMAX, 0.5},
        {"YMIN", h.YMIN, -0.05},
        {"PSTART(3)", h.PSTART[0][2], -0.01},
        {"VSTART(1)", h.VSTART[0], 5.0 / sqrtgl},
        {"NSHIP", static_cast<double>(h.NSHIP), 1},
        {"ISHIP", static_cast<double>(h.ISHIP), 1},
        // input modules
        {"FOUT_STEP", static_cast<double>(modules::options_data().FOUT_STEP), 2},
        {"FOUT_OPT", static_cast<double>(modules::options_data().FOUT_OPT), 0},
        {"IVMY", static_cast<double>(modules::ycutloads_data().IVMY), 1},
        {"NBCY", static_cast<double>(modules::ycutloads_data().NBCY), 1},
        {"IYLOADS", static_cast<double>(modules::ycutloads_data().IYLOADS), 1},
        {"XMCY(2,1)", modules::loadpts_data().XMCY[0][1], 2.0},
        {"NBMXT", static_cast<double>(h.NBMXT), 2},
        // seaway: calm water
        {"ISEA", static_cast<double>(seaway::seaway_definition().ISEA), 0},
    };
    for (const Value& v : values) {
        EXPECT_NEAR(v.got, v.want, 1e-6 * std::max(1.0, std::fabs(v.want))) << v.name;
    }
    EXPECT_EQ(c.DESCR, "Generated case for the output-file reader");
    EXPECT_EQ(c.FGEOM, "hull.geo");
    EXPECT_EQ(config::structured_geometry().CMPNAME[0], "Box");
    EXPECT_TRUE(shell::shell_flags().geometry_available);
    EXPECT_EQ(h.IGFCMP[0], 1);
}

}  // namespace zeview::testing
