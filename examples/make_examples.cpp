// make_examples.cpp: writes the sample output files of examples/ with the reader's fixture
// generator (tests/outfile/fixture_gen.hpp), so that they keep the format the program reads.
//   build/bin/make_examples examples
// Their values are sinusoids of time (see analytic() in the generator), not a simulation.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/geometry.hpp"
#include "outfile/fixture_gen.hpp"
#include "outfile/reader_fixture.hpp"
#include "shell/shell.hpp"

namespace {

using zeview::testing::OutPlan;

// A box barge of one side, 100 m long, 20 m wide and 10 m deep, its keel 5 m below the
// waterline: 11 stations, each from the keel's centre to the bilge, the waterline and the
// deck edge.
void barge() {
    zeview::config::StructuredGeometry& geo = zeview::config::structured_geometry();
    geo.GEOCMT[0] = "Box barge 100 x 20 x 10 m";
    geo.CMPNAME[0] = "Barge";
    geo.KSTA[0] = 11;
    geo.KWL[0] = 4;
    const float y[4] = {0.0F, 10.0F, 10.0F, 10.0F}, z[4] = {-5.0F, -5.0F, 0.0F, 5.0F};
    for (int j = 1; j <= 11; ++j) {
        for (int k = 1; k <= 4; ++k) {
            geo.XYZ[0](1, j, k) = 10.0F * static_cast<float>(j - 1);
            geo.XYZ[0](2, j, k) = y[k - 1];
            geo.XYZ[0](3, j, k) = z[k - 1];
        }
    }
}

// A run of 2000 steps of 0.05 s in a regular head sea, with the vertical and torsional
// loads at two X cuts and the vertical load at one Y cut.
OutPlan regular_wave() {
    OutPlan s = zeview::testing::long_plan(2000);
    s.waves = {{0.6F, 0.0F, 1.5F, 180.0F}};
    s.geometry = barge;
    return s;
}

// Realisation k (1 to 3) of one irregular sea (spectral kind 2, Hs 4 m, Tp 9 s): the
// components' phases differ, and so do the lengths.
OutPlan spectral(int k) {
    OutPlan s;
    s.nstep = 1200 + 200 * k;
    s.dth = 0.1F;
    s.spectral_kind = 2;
    s.seaprm = {4.0F, 9.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    s.iwvrlz = k;
    s.geometry = barge;
    return s;
}

void write(const std::filesystem::path& dir, const char* name, const OutPlan& s) {
    zeview::shell::reset_program_state();
    zeview::testing::write_output_file((dir / name).string(), s);
    std::printf("wrote %s\n", (dir / name).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(dir);
    write(dir, "regular_wave.out", regular_wave());
    // The same run with its histories in the unformatted companion file.
    OutPlan c = regular_wave();
    c.fout_opt = 1;
    write(dir, "regular_wave_u.out", c);
    std::ofstream(dir / "regular_wave_u.outu", std::ios::binary) << zeview::testing::long_companion_bytes(c);
    std::printf("wrote %s\n", (dir / "regular_wave_u.outu").c_str());
    for (int k = 1; k <= 3; ++k) {
        const std::string name = "irregular_" + std::to_string(k) + ".out";
        write(dir, name.c_str(), spectral(k));
    }
    return 0;
}
