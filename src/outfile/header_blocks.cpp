// header_blocks.cpp: the blocks the simulator writes for post-processing: the geometry-file
// list with FILE_PARSING_DATA, the ship choice of old multi-ship files (SelectShip) and
// DERIVED_DATA_ECHO.
//
// Both blocks are read from their comment-free scratch copy, one list-directed read per
// item: a read starts on a new line, takes its values from as many lines as it needs and
// ignores the rest of its last line.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <string_view>

#include "config/config.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "modules/env_modules.hpp"
#include "modules/loadpts.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::outfile {

void fgeomListAlloc(int n, int& ierr) {
    GeometryFileList& g = geometry_file_list();
    const int nfgeom = g.NFGEOM;
    g = GeometryFileList{};
    g.NFGEOM = nfgeom;
    // A damaged count would otherwise zero gigabytes before the read fails: no run names
    // more geometry files than this, each of them echoed in the file.
    constexpr int MAXLIST = 10000;
    if (n > MAXLIST) {
        ierr = 1;
        return;
    }
    const auto m = static_cast<std::size_t>(std::max(n, 0));
    try {
        g.NCOMPR.assign(m, 0);
        g.SYMINPF.assign(m, 0);
        g.GSHIFT.assign(m, {});
        g.GORIG.assign(m, {});
        g.GROT.assign(m, {});
    } catch (const std::bad_alloc&) {
        g = GeometryFileList{};
        g.NFGEOM = nfgeom;
        ierr = 1;
        return;
    }
    g.allocated = static_cast<int>(m);
    ierr = 0;
}

void FreeParsingArrays() {
    GeometryFileList& g = geometry_file_list();
    const int nfgeom = g.NFGEOM;
    g = GeometryFileList{};
    g.NFGEOM = nfgeom;
}

void fgeomListInit() {
    geometry_file_list().NFGEOM = 0;
    int ierr = 0;
    fgeomListAlloc(1, ierr);
    if (ierr != 0) core::STOPRUN(1, msg::LIST_INIT_FAILED.text());
}

namespace {

bool ok(int st) { return st == core::IO_OK; }

// Entries of a list read of `n` values (a count of 0 or less reads an empty list, which
// takes one line).
template <class T>
core::Refs first_n(std::vector<T>& v, int n) {
    core::Refs r;
    for (int i = 0; i < std::min<int>(n, static_cast<int>(v.size())); ++i) r.add(v[static_cast<std::size_t>(i)]);
    return r;
}

}  // namespace

void ReadFileParsingData(int unit, int version, int& nship, int limchk, int& ierr) {
    GeometryFileList& g = geometry_file_list();
    ierr = 0;
    auto failed = [&ierr]() {
        core::write(6, msg::ERR407_PARSING_READ);
        ierr = 1;
    };
    if (!ok(core::read(unit, nship))) return failed();
    if (nship < 0) {
        core::write(6, msg::ERR407_PARSING_READ);
        core::write(6, msg::ILLEGAL_NSHIP);
        ierr = 1;
        return;
    }
    if (nship > config::MAXDYN && limchk == 1) {
        core::write(6, msg::ERR419, nship, config::MAXDYN);
        ierr = 1;
        return;
    }
    int nfgeom = 0;
    if (!ok(core::read(unit, nfgeom))) return failed();
    if (nfgeom < 0) {
        core::write(6, msg::ERR407_PARSING_READ);
        core::write(6, msg::ILLEGAL_NFGEOM);
        ierr = 1;
        return;
    }
    g.NFGEOM = nfgeom;
    if (nfgeom > 1) {
        int aerr = 0;
        fgeomListAlloc(nfgeom, aerr);
        if (aerr != 0) {
            core::write(6, msg::ERR_LIST_ALLOC);
            ierr = 1;
            return;
        }
    }
    if (!ok(core::read_list(unit, first_n(g.NCOMPR, nfgeom)))) return failed();
    bool bad = false;
    for (int i = 0; i < std::min(nfgeom, g.allocated); ++i) {
        if (g.NCOMPR[static_cast<std::size_t>(i)] < 0) {
            if (!bad) core::write(6, msg::ERR407_PARSING_READ);
            core::write(6, msg::ILLEGAL_NCOMPR);
            bad = true;
        }
    }
    if (bad) {
        ierr = 1;
        return;
    }
    if (version < 313) return;
    if (!ok(core::read_list(unit, first_n(g.SYMINPF, nfgeom)))) return failed();
    for (int i = 0; i < std::min(nfgeom, g.allocated); ++i) {
        const int f = g.SYMINPF[static_cast<std::size_t>(i)];
        if (f != 0 && f != 1) {
            if (!bad) core::write(6, msg::ERR407_PARSING_READ);
            core::write(6, msg::ILLEGAL_SYMINPF);
            bad = true;
        }
    }
    if (bad) {
        ierr = 1;
        return;
    }
    for (int i = 0; i < std::min(nfgeom, g.allocated); ++i) {
        const auto k = static_cast<std::size_t>(i);
        for (auto* v : {&g.GSHIFT[k], &g.GORIG[k], &g.GROT[k]}) {
            if (!ok(core::read(unit, (*v)[0], (*v)[1], (*v)[2]))) return failed();
        }
    }
}

void SelectShip(int ship, float vcg, int ncomp0, std::span<int> kctype, int& nship, int& iship,
                float lenin, int& ierr) {
    ierr = 0;
    core::write(6, msg::CHECKING_SHIPS);
    const int n = std::clamp(ncomp0, 0, static_cast<int>(kctype.size()));
    int count = 0;
    for (int c = 0; c < n; ++c) {
        const int k = kctype[static_cast<std::size_t>(c)];
        if (k >= 0 && k % 10 <= 2) count = std::max(count, k / 10 + 1);
    }
    nship = count;
    core::write(6, msg::FOUND_SHIPS, count);
    if (count == 0) {
        ierr = 1;
        return;
    }
    if (ship < 0 || ship > count) {
        core::write(6, msg::ERR421, count);
        ierr = 1;
        return;
    }
    // The per-ship data hold MAXDYN ships; a component list that codes more is refused.
    if (count > config::MAXDYN) {
        core::write(6, msg::ERR419, count, config::MAXDYN);
        ierr = 1;
        return;
    }
    if (count == 1) {
        iship = 1;
        return;
    }
    config::CONTROL_DATA& ctl = config::control_data();
    OutputHeader& h = output_header();
    for (int s = 1; s < count; ++s) {
        config::ShipControl& sh = ctl.ship[static_cast<std::size_t>(s)];
        sh.SMA = ctl.ship[0].SMA;
        sh.SMI = ctl.ship[0].SMI;
        sh.RGRAV = {};
        h.PMGREF[static_cast<std::size_t>(s)] = {};
        h.PMG0[static_cast<std::size_t>(s)] = {};
        h.PSTART[static_cast<std::size_t>(s)] = {};
        h.VMG0[static_cast<std::size_t>(s)] = {};
    }
    if (ship >= 1) {
        iship = ship;
        if (iship > 1) ctl.ship[static_cast<std::size_t>(iship - 1)].RGRAV[2] = vcg / lenin;
    } else {
        for (;;) {
            int quit = 0;
            int idx = 1;
            core::IINPUT(5, 6, msg::SHIP_PROMPT, idx, "1", quit);
            if (quit != 0) {
                ierr = 1;
                return;
            }
            if (idx < 1 || idx > nship) {
                core::write(6, msg::OUT_OF_RANGE);
                continue;
            }
            if (idx > 1) {
                float v = 0.0F;
                core::RINPUT(5, 6, msg::VCG_PROMPT, v, "", quit);
                if (quit != 0) continue;
                ctl.ship[static_cast<std::size_t>(idx - 1)].RGRAV[2] = v / lenin;
            }
            iship = idx;
            break;
        }
    }
    core::write(6, msg::READING_SHIP, iship);
    for (int c = 0; c < n; ++c) {
        int& k = kctype[static_cast<std::size_t>(c)];
        if (k < 0 || k % 10 > 2) continue;
        const int r = k % 10;
        const int owner = k / 10 + 1;
        if (owner == iship) {
            k = r;
        } else if (owner == 1) {
            k = r + 100 * (iship - 1);
        } else {
            k = r + 100 * (owner - 1);
        }
    }
}

namespace {

// The reads of the derived data block; the first failure ends the block.
class DerivedReader {
public:
    explicit DerivedReader(int unit) : unit_(unit) {}
    template <class... A>
    bool read(A&&... a) {
        return core::read(unit_, std::forward<A>(a)...) == core::IO_OK;
    }
    bool read3(std::array<float, 3>& v) { return read(v[0], v[1], v[2]); }
    bool read6(Vec6& v) { return read(v[0], v[1], v[2], v[3], v[4], v[5]); }

private:
    int unit_;
};

// True when the next line with text holds one integer and nothing else, as the count line
// before a list does; the unit stays where it was. At the end of the unit: true, so that
// the read of the count meets the end and reports it.
bool count_line_follows(int unit) {
    std::string line;
    int lines = 0;
    std::size_t b = std::string::npos;
    while (b == std::string::npos) {
        if (core::read_line(unit, line) != core::IO_OK) return true;
        ++lines;
        b = line.find_first_not_of(" \t\r");
    }
    for (int k = 0; k < lines; ++k) core::backspace(unit);
    std::string_view word(line);
    word = word.substr(b, line.find_last_not_of(" \t\r") + 1 - b);
    if (word.front() == '+' || word.front() == '-') word.remove_prefix(1);
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// The derived data block after the echo, step by step in the simulator's order. A step that
// returns false has reported the failure and ends the block.
class DerivedEcho {
public:
    DerivedEcho(int unit, int version, int nship, int& ierr)
        : unit_(unit), version_(version), ns_(std::clamp(nship, 0, config::MAXDYN)), ierr_(ierr), rd_(unit) {
        ierr_ = 0;
    }

    // Mass properties of each ship.
    bool read_mass_properties();
    // Sectional-load switches and cut points.
    bool read_load_cuts();
    // Mass distributions and hull extents.
    bool read_mass_distributions();
    bool read_initial_state();
    bool read_incident_wave();
    bool read_wave_scaling();
    // Appendages of each ship: their centres (the further vector is not used).
    bool read_appendages();
    // Format of the principal output file.
    void read_output_format() {
        if (version_ >= 407 && !rd_.read(modules::options_data().FOUT_OPT)) failed();
    }

private:
    bool failed() {
        core::write(6, msg::ERR407_DERIVED);
        ierr_ = 1;
        return false;
    }
    bool alloc_failed() {
        core::write(6, msg::ERR_DERIVED_ALLOC);
        ierr_ = 1;
        return false;
    }
    bool read_wave_components();
    bool read_stokes_modes();

    int unit_;
    int version_;
    int ns_;
    int& ierr_;
    DerivedReader rd_;
    config::CONTROL_DATA& ctl_ = config::control_data();
    OutputHeader& h_ = output_header();
    modules::YCUTLOADS_DATA& yc_ = modules::ycutloads_data();
    modules::LOADPTS_DATA& lp_ = modules::loadpts_data();
    seaway::SeawayDefinition& sd_ = seaway::seaway_definition();
    seaway::WaveComponentArrays& w_ = seaway::wave_component_arrays();
};

bool DerivedEcho::read_mass_properties() {
    for (int s = 0; s < ns_; ++s) {
        config::ShipControl& sh = ctl_.ship[static_cast<std::size_t>(s)];
        if (!rd_.read(sh.SMA)) return failed();
        for (int i = 0; i < 3; ++i) {
            if (!rd_.read(sh.SMI[0][i], sh.SMI[1][i], sh.SMI[2][i])) return failed();
        }
        if (!rd_.read3(sh.RGRAV)) return failed();
    }
    return true;
}

bool DerivedEcho::read_load_cuts() {
    if (version_ >= 400 &&
        !rd_.read(h_.ILOADS, ctl_.IVM, ctl_.IHM, ctl_.ITM, yc_.IYLOADS, yc_.IVMY, yc_.IHMY, yc_.ITMY))
        return failed();
    int nx = 0;
    if (!rd_.read(nx) || nx != ctl_.NBCA || nx < 0 || nx > config::MAXBCA) return failed();
    for (int i = 0; i < nx; ++i) {
        if (!rd_.read3(ctl_.XMC[static_cast<std::size_t>(i)])) return failed();
    }
    int ny = 0;
    if (!rd_.read(ny) || ny != yc_.NBCY || ny < 0) return failed();
    if (version_ >= 308) {
        if (static_cast<int>(lp_.XMCY.size()) < ny) return failed();
        for (int i = 0; i < ny; ++i) {
            if (!rd_.read3(lp_.XMCY[static_cast<std::size_t>(i)])) return failed();
        }
    } else if (version_ == 307) {
        // Files of this version hold NBCA vectors here; the Y-cut points stay as the echo set them.
        std::array<float, 3> skip{};
        for (int i = 0; i < ctl_.NBCA; ++i) {
            if (!rd_.read3(skip)) return failed();
        }
    }
    return true;
}

bool DerivedEcho::read_mass_distributions() {
    config::CONTROL_DATA& ctl = ctl_;
    OutputHeader& h = h_;
    int nbmx = 0;
    int nbmxt = h.NBMXT;
    if (version_ >= 400 ? !rd_.read(nbmx, nbmxt) : !rd_.read(nbmx)) return failed();
    if (nbmx < 0 || nbmx > config::MAXBMP || nbmxt < 0 || nbmxt > config::MAXBMP) return failed();
    ctl.NBMX = nbmx;
    for (int i = 0; i < nbmx; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!rd_.read3(ctl.XMS[k]) || !rd_.read(ctl.AMS[k]) || !rd_.read3(ctl.AIS[k]) || !rd_.read3(ctl.AMI[k]) ||
            !rd_.read(ctl.DWS[k], ctl.AWS[k], ctl.EWS[k]))
            return failed();
    }
    if (!rd_.read(h.XMAX, h.XMIN)) return failed();
    h.NBMXT = nbmxt;
    h.XMST.assign(static_cast<std::size_t>(std::max(nbmxt, 1)), {});
    h.AMST.assign(static_cast<std::size_t>(std::max(nbmxt, 1)), 0.0F);
    h.AIST.assign(static_cast<std::size_t>(std::max(nbmxt, 1)), {});
    for (int i = 0; i < nbmxt; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!rd_.read3(h.XMST[k]) || !rd_.read(h.AMST[k]) || !rd_.read3(h.AIST[k])) return failed();
    }
    if (!rd_.read(h.YMAX, h.YMIN)) return failed();
    return true;
}

bool DerivedEcho::read_initial_state() {
    for (int s = 0; s < ns_; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (!rd_.read6(h_.PMGREF[k]) || !rd_.read6(h_.PMG0[k]) || !rd_.read6(h_.PSTART[k]) || !rd_.read6(h_.VMG0[k]))
            return failed();
    }
    if (!rd_.read6(h_.VSTART)) return failed();
    return true;
}

bool DerivedEcho::read_incident_wave() {
    if (version_ >= 348 && !rd_.read(sd_.ISEA)) return failed();
    switch (sd_.ISEA) {
        case 1:
        case 2:
        case 3:
        case 6:
        case 7:
        case 8: return read_wave_components();
        case 5: return read_stokes_modes();
        default: return true;
    }
}

// The simulator writes the component count on a line of its own; files without that line
// list the components held at once: those of the spectral set-up (the main band and the
// ADDSEA band) for a spectral kind, else NWAVE. A count line holds one integer, a
// component seven reals.
bool DerivedEcho::read_wave_components() {
    seaway::SeawayDefinition& sd = sd_;
    seaway::WaveComponentArrays& w = w_;
    int nwave = sd.NWAVE;
    if (seaway::SpectralKind(sd.ISEA)) {
        const modules::ADDSEA_DATA& band = modules::addsea_data();
        const long long n = static_cast<long long>(std::max(seaway::SpectralComponentCount(sd.NFREQ, sd.NHEAD), 0)) +
                            (seaway::SpectralKind(band.ISEA)
                                 ? std::max(seaway::SpectralComponentCount(band.NFREQ, band.NHEAD), 0)
                                 : 0);
        nwave = static_cast<int>(std::min<long long>(n, seaway::MAXWAVEALLOC + 1LL));
    }
    if (count_line_follows(unit_) && (!rd_.read(nwave) || nwave < 0)) return failed();
    int st = 0;
    seaway::AllocWaveArrays(nwave, st);
    if (st == 0) seaway::AllocWaveKindParams(0, st);
    if (st != 0) return alloc_failed();
    sd.NWAVE = nwave;
    for (int i = 0; i < nwave; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!rd_.read(w.FREQW[k], w.PHASEW[k], w.AMPW0[k], w.HEADW[k], w.SINHEADW[k], w.COSHEADW[k], w.WAVNUMW[k]))
            return failed();
    }
    return true;
}

bool DerivedEcho::read_stokes_modes() {
    seaway::WaveComponentArrays& w = w_;
    int n = 0;
    if (!rd_.read(n) || n < 0) return failed();
    // A kind the control data did not give has no wave arrays to read into.
    if (w.SINHEADW.empty() || w.COSHEADW.empty()) return failed();
    if (!rd_.read(w.SINHEADW[0], w.COSHEADW[0])) return failed();
    const long long nval = version_ >= 391 ? 4LL * n * n + 7LL * n + 1 : 4LL * n * n + n + 1;
    // The kind parameters were sized by the control data for its own mode count.
    if (nval + 1 > static_cast<long long>(w.WAVEPRM.size())) return failed();
    for (long long i = 1; i <= nval; ++i) {
        if (!rd_.read(w.WAVEPRM[static_cast<std::size_t>(i)])) return failed();
    }
    return true;
}

bool DerivedEcho::read_wave_scaling() {
    int nwsc = 0;
    if (!rd_.read(nwsc) || nwsc < 0) return failed();
    int st = 0;
    seaway::AllocWaveScaling(nwsc, st);
    if (st != 0) {
        ierr_ = 1;
        return false;
    }
    sd_.NWSC = nwsc;
    for (int i = 0; i < nwsc; ++i) {
        if (!rd_.read(w_.WSCSTP[static_cast<std::size_t>(i)], w_.WSCFAC[static_cast<std::size_t>(i)])) return failed();
    }
    return true;
}

bool DerivedEcho::read_appendages() {
    for (int s = 0; s < ns_; ++s) {
        config::ShipControl& sh = ctl_.ship[static_cast<std::size_t>(s)];
        int nfin = 0;
        if (!rd_.read(nfin) || nfin < 0 || nfin > config::MXFIN) return failed();
        sh.NFIN = nfin;
        for (int j = 0; j < nfin; ++j) {
            std::array<float, 3> further{};
            if (!rd_.read3(sh.FINCTR[static_cast<std::size_t>(j)])) return failed();
            if (version_ >= 385 ? !rd_.read3(further) : !rd_.read(further[0])) return failed();
        }
        int nbk = 0;
        if (!rd_.read(nbk) || nbk < 0 || nbk > config::MXBK) return failed();
        sh.NBK = nbk;
        for (int j = 0; j < nbk; ++j) {
            if (!rd_.read3(sh.BKCTR[static_cast<std::size_t>(j)])) return failed();
        }
    }
    return true;
}

}  // namespace

void ReadDerivedDataEcho(int unit, int version, int nship, int& ierr) {
    DerivedEcho e(unit, version, nship, ierr);
    if (!e.read_mass_properties() || !e.read_load_cuts() || !e.read_mass_distributions()) return;
    if (!e.read_initial_state() || !e.read_incident_wave() || !e.read_wave_scaling()) return;
    if (!e.read_appendages()) return;
    e.read_output_format();
}

}  // namespace zeview::outfile
