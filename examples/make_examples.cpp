// make_examples.cpp: writes the sample output files of examples/ with the reader's fixture
// generator (tests/outfile/fixture_gen.hpp), so that they keep the format the program reads.
//   build/tools/make_examples examples
// Their values are sinusoids of time (see analytic() in the generator), not a simulation.
#include <algorithm>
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

// A box barge 100 m long, 20 m wide and 10 m deep, its keel 5 m below the waterline, as
// one closed surface: each station goes round the section from the deck's centre down the
// port side, over the keel and up the starboard side back to the deck's centre (the order
// that makes the surface face outwards), and a station of
// zero breadth at each end closes the transom and the bow.
constexpr int kBargeStations = 13;
constexpr int kBargeWaterlines = 9;

void barge() {
    zeview::config::StructuredGeometry& geo = zeview::config::structured_geometry();
    geo.GEOCMT[0] = "Box barge 100 x 20 x 10 m, closed";
    geo.CMPNAME[0] = "Barge";
    geo.KSTA[0] = kBargeStations;
    geo.KWL[0] = kBargeWaterlines;
    const float y[kBargeWaterlines] = {0.0F, 10.0F, 10.0F, 10.0F, 0.0F, -10.0F, -10.0F, -10.0F, 0.0F};
    const float z[kBargeWaterlines] = {5.0F, 5.0F, 0.0F, -5.0F, -5.0F, -5.0F, 0.0F, 5.0F, 5.0F};
    for (int j = 1; j <= kBargeStations; ++j) {
        const bool end = j == 1 || j == kBargeStations;
        const float x = 10.0F * static_cast<float>(std::clamp(j - 2, 0, 10));
        for (int k = 1; k <= kBargeWaterlines; ++k) {
            geo.XYZ[0](1, j, k) = x;
            geo.XYZ[0](2, j, k) = end ? 0.0F : y[k - 1];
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

// A roll-decay run of 200 steps of 0.5 s in calm water.
OutPlan roll_decay() {
    OutPlan s;
    s.nstep = 200;
    s.geometry = barge;
    return s;
}

void write(const std::filesystem::path& dir, const char* name, const OutPlan& s) {
    zeview::shell::reset_program_state();
    zeview::testing::write_output_file((dir / name).string(), s);
    std::printf("wrote %s\n", (dir / name).c_str());
}

constexpr const char* kUsage =
    "usage : make_examples [folder]\n"
    "  Writes the sample output files (regular_wave.out, regular_wave_u.out with its\n"
    "  companion regular_wave_u.outu, roll_decay.out, irregular_1.out to irregular_3.out)\n"
    "  into the folder (the working folder when none is given), creating it when needed.\n";

}  // namespace

int main(int argc, char** argv) {
    // An option is never taken for a folder name: only the usage text, and no file touched.
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "-h" || first == "-help" || first == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc > 2 || first.starts_with('-')) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    const std::filesystem::path dir = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(dir);
    write(dir, "regular_wave.out", regular_wave());
    // The same run with its histories in the unformatted companion file.
    OutPlan c = regular_wave();
    c.fout_opt = 1;
    write(dir, "regular_wave_u.out", c);
    std::ofstream(dir / "regular_wave_u.outu", std::ios::binary) << zeview::testing::long_companion_bytes(c);
    std::printf("wrote %s\n", (dir / "regular_wave_u.outu").c_str());
    write(dir, "roll_decay.out", roll_decay());
    for (int k = 1; k <= 3; ++k) {
        const std::string name = "irregular_" + std::to_string(k) + ".out";
        write(dir, name.c_str(), spectral(k));
    }
    return 0;
}
