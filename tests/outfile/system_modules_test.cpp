// A two-ship run with a second-ship block, cables, a fender and fin options: the generated
// output file reads with every block understood, both ships' data are read and used, and
// the configuration rebuilt equals the one written after the documented scaling and move.
//
// Scales (fixture_gen.cpp): L = 100 m, g = 9.80665 m/s^2, rho = 1025 kg/m^3, so
//   F = rho g L^3 = 1.005182e10 N, V = sqrt(g L) = 31.31557 m/s.
// Ship 1's input frame is shifted by GSHIFT = (-50, 0, 0) m, ship 2's by (-50, 30, 0) m,
// without rotation: a point p of ship s becomes p / L + GSHIFT_s / L.
#include <cmath>
#include <string>

#include "config/config.hpp"
#include "modules/system.hpp"
#include "outfile/reader_fixture.hpp"

namespace zeview::testing {
namespace {

using modules::Vec3;

void fill_systems() {
    config::ShipControl& sh = config::control_data().ship[0];
    sh.NFIN = 2;
    for (int i = 0; i < 2; ++i) {
        sh.FINCTR[i] = {90.0F, 4.0F * static_cast<float>(1 - 2 * i), -4.0F};
        sh.FINSPV[i] = {0.0F, 0.0F, -1.0F};
        sh.FINCHV[i] = {1.0F, 0.0F, 0.0F};
        sh.FINCHRD[i] = 1.0F;
    }
    sh.FINSPAN[0] = 2.0F;
    sh.FINSPAN[1] = -1.5F;  // no keelboarding for fin 2

    modules::SECONDSHIP_DATA& two = modules::secondship_data();
    two.N2NDSHIP = 1;
    two.C2NDSHIPFILE[0] = "ship2.ctl";
    two.TADD_OPTION = 2;
    two.TADD_FACTOR = 0.5F;
    two.CONSTRAINT_OPTION = 3;
    two.NCONSTRAINT = 1;
    two.CONSTRAINT_POINT[0] = {60.0F, 5.0F, -2.0F};
    two.CONSTRAINT_POINT2[0] = {40.0F, -5.0F, -2.0F};
    two.CONSTRAINT_MODE[0] = {1, 1, 1, 0, 0, 0};

    modules::CABLE_DATA& cab = modules::cable_data();
    cab.NCABLE = 2;
    modules::CableEntry& a = cab.entry[0];
    a.KTYPECABLE = 3;
    a.CABLE_LENGTH0 = 25.0F;
    a.CABLE_TENSION_MIN = 1.0e4F;
    a.CABLE_COEFF = {2.0e5F, 3.0e5F, 4.0e4F};
    a.KSHIPCABLE = {1, 2};
    a.R0CABLE = {Vec3{70.0F, 8.0F, 2.0F}, Vec3{30.0F, -8.0F, 2.0F}};
    a.CABLEOUT = {1, 0, 0, 0, 0};
    modules::CableEntry& b = cab.entry[1];
    b.KTYPECABLE = 0;
    b.CABLE_TENSION = 5.0e5F;
    b.KSHIPCABLE = {2, 1};
    b.R0CABLE = {Vec3{20.0F, 0.0F, 5.0F}, Vec3{80.0F, 0.0F, 5.0F}};

    modules::FENDER_DATA& fen = modules::fender_data();
    fen.NFNDR = 1;
    modules::FenderEntry& f = fen.entry[0];
    f.KTYPEFNDR = 0;
    f.FENDER_WIDTH = 1.5F;
    f.FENDER_LENGTH = 3.0F;
    f.FENDER_COEFF = {1.0e5F, 2.0e5F, 3.0e5F};
    f.R0FNDR = {50.0F, 10.0F, 0.0F};
    f.VAXFNDR = {0.0F, 1.0F, 0.0F};
    f.VNRFNDR = {0.0F, 0.0F, 2.0F};

    modules::FINOPTS_DATA& fo = modules::finopts_data();
    fo.FINOPTS_NGIVEN[0][0] = fo.FINOPTS_NGIVEN[0][1] = 1;
    fo.FLAPOPT[0][0] = 1;
    fo.FLAPCHORD[0][0] = 0.25F;
    fo.FLAPSPAN[0][0] = 0.5F;
    fo.FINKLBD[0][0] = fo.FINKLBD[0][1] = 2;
    fo.FINNSEC[0][1] = 4;
    fo.FINSTALLANG[0][1] = {30.0F, 20.0F};
}

void expect_point(const Vec3& got, std::array<double, 3> want, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << what << " component " << i + 1;
}

TEST(SystemModules, TwoShipRunReadsBackItsConfiguration) {
    fresh_state();
    TempDir dir;
    OutPlan s;
    s.nship = 2;
    s.nstep = 10;
    s.input_modules = fill_systems;
    write_output_file(dir.file("two.out"), s);
    const modules::FINOPTS_DATA fins_written = modules::finopts_data();
    const modules::SECONDSHIP_DATA two_written = modules::secondship_data();

    const ReadResult r = read_file(dir.file("two.out"), 1);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("not supported"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("could not be properly read"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("ERR"), std::string::npos) << r.out;
    EXPECT_EQ(outfile::output_header().NSHIP, 2);
    EXPECT_EQ(outfile::output_header().ISHIP, 1);

    const double L = 100.0, F = 1025.0 * 9.80665 * 1.0e6, V = std::sqrt(9.80665 * 100.0);
    // Second ship: the options as written, the linkage points of ships 1 and 2 moved.
    const modules::SECONDSHIP_DATA& two = modules::secondship_data();
    EXPECT_EQ(two.N2NDSHIP, 1);
    EXPECT_EQ(two.C2NDSHIPFILE, two_written.C2NDSHIPFILE);
    EXPECT_EQ(two.TADD_OPTION, 2);
    EXPECT_EQ(two.TADD_FACTOR, 0.5F);
    EXPECT_EQ(two.CONSTRAINT_OPTION, 3);
    EXPECT_EQ(two.NCONSTRAINT, 1);
    EXPECT_EQ(two.CONSTRAINT_MODE, two_written.CONSTRAINT_MODE);
    expect_point(two.CONSTRAINT_POINT[0], {0.6 - 0.5, 0.05, -0.02}, "axle on ship 1");
    expect_point(two.CONSTRAINT_POINT2[0], {0.4 - 0.5, -0.05 + 0.3, -0.02}, "axle on ship 2");
    EXPECT_EQ(*config::input_module_links().nblocks_2ndship, 1);  // seen by the validation

    // Cables: type 3 (length / L, minimum / F, coefficients / F, x L/F, x V/F) and type 0.
    const modules::CABLE_DATA& cab = modules::cable_data();
    ASSERT_EQ(cab.NCABLE, 2);
    const modules::CableEntry& a = cab.entry[0];
    EXPECT_EQ(a.KTYPECABLE, 3);
    EXPECT_FLOAT_EQ(a.CABLE_LENGTH0, 0.25F);
    EXPECT_FLOAT_EQ(a.CABLE_TENSION_MIN, static_cast<float>(1.0e4 / F));
    EXPECT_FLOAT_EQ(a.CABLE_COEFF[0], static_cast<float>(2.0e5 / F));
    EXPECT_FLOAT_EQ(a.CABLE_COEFF[1], static_cast<float>(3.0e5 * L / F));
    EXPECT_FLOAT_EQ(a.CABLE_COEFF[2], static_cast<float>(4.0e4 * V / F));
    EXPECT_EQ(a.KSHIPCABLE, (std::array<int, 2>{1, 2}));
    EXPECT_EQ(a.CABLEOUT, (std::array<int, 5>{1, 0, 0, 0, 0}));
    expect_point(a.R0CABLE[0], {0.7 - 0.5, 0.08, 0.02}, "cable 1 on ship 1");
    expect_point(a.R0CABLE[1], {0.3 - 0.5, -0.08 + 0.3, 0.02}, "cable 1 on ship 2");
    const modules::CableEntry& b = cab.entry[1];
    EXPECT_EQ(b.KTYPECABLE, 0);
    EXPECT_FLOAT_EQ(b.CABLE_TENSION, static_cast<float>(5.0e5 / F));
    expect_point(b.R0CABLE[0], {0.2 - 0.5, 0.3, 0.05}, "cable 2 on ship 2");
    expect_point(b.R0CABLE[1], {0.8 - 0.5, 0.0, 0.05}, "cable 2 on ship 1");

    // Fender: sizes / L, coefficients / F, directions of unit length.
    const modules::FENDER_DATA& fen = modules::fender_data();
    ASSERT_EQ(fen.NFNDR, 1);
    const modules::FenderEntry& f = fen.entry[0];
    EXPECT_FLOAT_EQ(f.FENDER_WIDTH, 0.015F);
    EXPECT_FLOAT_EQ(f.FENDER_LENGTH, 0.03F);
    EXPECT_FLOAT_EQ(f.FENDER_COEFF[2], static_cast<float>(3.0e5 / F));
    EXPECT_EQ(f.KSHIPFNDR, (std::array<int, 2>{1, 2}));
    expect_point(f.R0FNDR, {0.0, 0.1, 0.0}, "fender");
    expect_point(f.VNRFNDR, {0.0, 0.0, 1.0}, "fender normal");

    // Fin options as written, but the fin of negative span has its keelboarding turned off.
    modules::FINOPTS_DATA want = fins_written;
    want.FINKLBD[0][1] = 0;
    EXPECT_EQ(modules::finopts_data(), want);
    EXPECT_EQ(fins_written.FINKLBD[0][1], 2);
    EXPECT_NEAR(config::control_data().ship[0].FINSPAN[1], 0.015, 1e-8);
}

}  // namespace
}  // namespace zeview::testing
