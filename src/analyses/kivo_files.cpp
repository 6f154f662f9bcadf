// kivo_files.cpp: WriteKivoFiles, the loaded run prepared for replay in KIVO: the motion
// file root.m (the origin of the ship's geometry frame, one line a step), the seaway file
// root.sea and the command file root.jvq0 of KIVO's command-line options.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway/kivo_files.hpp"
#include "seaway_data/seaway.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"
#include "analyses/analyses_internal.hpp"

namespace zeview::analyses {

namespace {

constexpr int FILE_UNIT = 11;
constexpr int NAME_LEN = 80;  // characters a KIVO file name is held in
constexpr int KIVO_TAIL = 5;  // the longest extension put behind the root (".jvq0")

// The text as it came (a literal stays the program's own, an error message known by its
// words), then a name.
template <class T>
void say(const T& text, std::string_view name = {}) { core::write(6, "(1x,a,:,a,:,a)", text, name); }

bool open_new(const std::string& name) {
    return core::open(FILE_UNIT, core::OpenRequest{.file = name, .status = core::FileStatus::Replace}) == core::IO_OK;
}

bool nonzero(const std::array<float, 3>& v) { return v[0] != 0.0F || v[1] != 0.0F || v[2] != 0.0F; }

// The KIVO option and the name of the geometry file: a NASTRAN or CAS prefix before the
// first colon chooses the reader, anything else is a ZEMA geometry file.
std::array<std::string, 2> geometry_option(std::string_view fgeom) {
    const int f = core::FIRSTNB(fgeom), l = core::LASTNB(fgeom);
    const std::size_t colon = fgeom.find(':');
    const int c0 = colon == std::string_view::npos ? 0 : static_cast<int>(colon) + 1;
    const std::string whole(fgeom.substr(static_cast<std::size_t>(f - 1), static_cast<std::size_t>(std::max(l - f + 1, 0))));
    if (c0 < f) return {"-zema ", whole};
    const std::string prefix(fgeom.substr(static_cast<std::size_t>(f - 1), static_cast<std::size_t>(c0 - f + 1)));
    const std::string rest = l > c0 ? std::string(fgeom.substr(static_cast<std::size_t>(c0), static_cast<std::size_t>(l - c0))) : "";
    if (prefix == "NASTRAN:" || prefix == "nastran:") return {"-nastran ", rest};
    for (const char* p : {"MORVAIN:", "morvain:", "SHAPE:", "shape:", "CAS:", "cas:"}) {
        if (prefix == p) return {"-cas ", rest};
    }
    return {"-zema ", whole};
}

// The root name: given, or asked for with the output file's root as default. False on QUIT
// or for a root whose names would not fit (refused with its message).
bool root_name(std::string_view given, std::string& root) {
    if (!given.empty() && given[0] != ' ') {
        root = std::string(given);
        return core::root_fits(root, NAME_LEN, KIVO_TAIL);
    }
    const outfile::OutputHeader& h = outfile::output_header();
    const std::string deflt = h.file_name.substr(0, static_cast<std::size_t>(std::clamp<int>(h.root_length, 0, static_cast<int>(h.file_name.size()))));
    root.clear();
    while (root.find_first_not_of(' ') == std::string::npos) {
        core::write_line(6, " ");
        say("Enter root name for KIVO files");
        int quit = 0;
        core::name_input(5, 6, " ", root, deflt.empty() ? " " : deflt, quit, NAME_LEN, KIVO_TAIL);
        if (quit != 0) {
            core::write(6, "(a)", "Option aborted ...");
            return false;
        }
    }
    return true;
}

void motion_file() {
    const outfile::OutputHeader& h = outfile::output_header();
    const stats::DataRecord& rec = stats::current_record();
    const plots::OutputScaleFactors& f = plots::output_scale_factors();
    const config::CONTROL_DATA& ctl = config::control_data();
    const std::array<float, 3>& c = ctl.ship[static_cast<std::size_t>(std::clamp(h.ISHIP, 1, config::MAXDYN) - 1)].RGRAV;
    core::write(FILE_UNIT, "(2a)", "!KIVO motion data from ZEMA output file ", core::significant(h.file_name));
    core::write(FILE_UNIT, "(e14.6)", ctl.USHIP * f.qnt_scale[1][0]);
    for (int k = rec.store.first_step; k <= rec.store.NSTEP; ++k) {
        const std::array<float, 7> row = stats::KivoMotionRow(rec, k, c);
        core::write(FILE_UNIT, "(7d14.6)", std::span<const float>(row));
    }
}

void command_file(const std::string& root) {
    const outfile::OutputHeader& h = outfile::output_header();
    const config::CONTROL_DATA& ctl = config::control_data();
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const float L = h.LENOUT;
    const std::array<std::string, 2> geo = geometry_option(ctl.FGEOM);
    core::write(FILE_UNIT, "(2a)", "!KIVO command file for data from ZEMA output file ", core::significant(h.file_name));
    core::write(FILE_UNIT, "(2a)", "-m ", root + ".m");
    core::write(FILE_UNIT, "(2a)", geo[0], geo[1]);
    if (ctl.SYMINP == 1) core::write(FILE_UNIT, "(a)", "-mirror_zf");
    if (nonzero(ctl.GSHIFT))
        core::write(FILE_UNIT, "(a,3e14.6)", "-gshift ", ctl.GSHIFT[0] * L, ctl.GSHIFT[1] * L, ctl.GSHIFT[2] * L);
    if (nonzero(ctl.GROT)) {
        core::write(FILE_UNIT, "(a,3e14.6)", "-gorig  ", ctl.GORIG[0] * L, ctl.GORIG[1] * L, ctl.GORIG[2] * L);
        core::write(FILE_UNIT, "(a,3e14.6)", "-grot   ", ctl.GROT[0] * DEGREES, ctl.GROT[1] * DEGREES,
                    ctl.GROT[2] * DEGREES);
    }
    if (std::fabs(1.0F - h.LENIN / h.LENOUT) > 0.01F) core::write(FILE_UNIT, "(a,e13.5)", "-zf_scale ", h.LENOUT / h.LENIN);
    core::write(FILE_UNIT, "(a,e14.6,a)", "-view", 3.0F * (h.XMAX - h.XMIN) * L, " 45. 10.");
    core::write(FILE_UNIT, "(a)", "-solid_zf");
    core::write(FILE_UNIT, "(2a)", "-sea ", root + ".sea");
    core::write(FILE_UNIT, "(a,e13.5)", "-grav ", h.GRAVOUT);
    if (ctl.WDEPTH > 1e-6F) core::write(FILE_UNIT, "(a,e13.5)", "-depth ", ctl.WDEPTH * L);
    const int nwsc = std::min({std::max(sd.NWSC, 0), static_cast<int>(w.WSCSTP.size()), static_cast<int>(w.WSCFAC.size())});
    if (nwsc > 0) {
        core::Items items("-wave_scale", nwsc);
        const int k1 = stats::current_record().store.first_step;
        for (int i = 0; i < nwsc; ++i) {
            items.add(w.WSCSTP[static_cast<std::size_t>(i)] - k1 + 1);
            items.add(w.WSCFAC[static_cast<std::size_t>(i)]);
        }
        core::write_items(FILE_UNIT, "(a,i3,20(i6,e13.5):/(20(i6,e13.5)))", items);
    }
    core::write(FILE_UNIT, "(a)", "-grid_local");
}

}  // namespace

void WriteKivoFiles(std::string_view root_arg, int& status) {
    status = 0;
    const outfile::OutputHeader& h = outfile::output_header();
    if (h.impulsive_file) {
        core::write(6, "(a)", "ERROR - KIVO output not relevant for impulsive motion");
        status = 1;
        return;
    }
    if (h.irf_file) {
        core::write(6, "(a)", "ERROR - KIVO output not relevant for IRF calculation");
        status = 1;
        return;
    }
    std::string root;
    if (!root_name(root_arg, root)) {
        status = 1;
        return;
    }
    root = std::string(core::significant(root));
    // The names stand as words on KIVO's command line: one that would split is refused.
    const std::string named = geometry_option(config::control_data().FGEOM)[1];
    const std::string fgeom = named.substr(std::min(named.find_first_not_of(' '), named.size()));
    for (const std::string& word : {root, fgeom}) {
        if (!seaway::KivoWordSafe(word)) {
            say("ERR??? - Name refused for the KIVO command file (one word, no leading -): ", word);
            status = 1;
            return;
        }
    }
    // A motion the file cannot hold refuses all three files before any is opened.
    const config::CONTROL_DATA& ctl = config::control_data();
    if (!stats::KivoMotionsFinite(stats::current_record(), ctl.ship[static_cast<std::size_t>(std::clamp(h.ISHIP, 1, config::MAXDYN) - 1)].RGRAV,
                                  ctl.USHIP * plots::output_scale_factors().qnt_scale[1][0])) {
        status = 1;
        return;
    }
    const std::string mot = root + ".m", sea = root + ".sea", jvq = root + ".jvq0";
    // Each file opened anew, written and closed; a file that cannot be opened ends the call,
    // and the files written before it stay written: where they stand.
    const core::FilesInPlace in_place;
    auto write_file = [&](const std::string& name, std::string_view open_error, std::string_view writing, auto&& body) {
        if (!open_new(name)) {
            core::error_line(6, " " + std::string(open_error) + name);
            status = 1;
            return false;
        }
        say(writing, name);
        body();
        core::close(FILE_UNIT);
        return true;
    };
    if (!write_file(mot, "ERROR opening KIVO motion data file ", "Writing KIVO motion data to ", motion_file)) return;
    if (!write_file(sea, "ERROR opening KIVO seaway data file ", "Writing KIVO seaway data to ", [&] {
            seaway::KIVOSE(0, FILE_UNIT, sea, stats::current_record().store.first_step, 1, seaway::CurrentKivoSeaway(),
                           core::significant(h.file_name), h.GRAVOUT, h.LENOUT);
        }))
        return;
    write_file(jvq, "ERROR opening KIVO command file ", "Writing KIVO commands to ", [&] { command_file(root); });
}

}  // namespace zeview::analyses
