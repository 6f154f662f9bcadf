// fixture_gen.cpp: writer of test output files (see fixture_gen.hpp).
#include "outfile/fixture_gen.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "setup/validate.hpp"
#include "core/fio.hpp"
#include "modules/env_modules.hpp"
#include "modules/loadpts.hpp"
#include "modules/modules.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::testing {

namespace {

// Unit number for every record this file writes; write_output_file and write_records_file open it
// before the first write and close it after the last, so line() and write_values() only work
// between those calls.
constexpr int UNIT = 41;

// Size factor that analytic() multiplies its sinusoid by, chosen per quantity so values are of a
// typical order (forces around 1e6, moments around 1e7). A value outside the listed cases falls
// through to 1.0.
double amplitude(Qty q) {
    switch (q) {
        case Qty::P: return 2.0;
        case Qty::V: return 0.5;
        case Qty::A: return 0.2;
        case Qty::FG: return 3.0e6;
        case Qty::SF: return 2.0e6;
        case Qty::SM: return 4.0e7;
        case Qty::RC: return 10.0;
        case Qty::RA: return 8.0;
        case Qty::RN: return 2.0;
        case Qty::IAM: return 5.0e5;
        case Qty::IDM: return 7.0e4;
        case Qty::IRF: return 4.0e5;
        case Qty::IRFFK: return 2.5e5;
        case Qty::AIJ: return 1.0e6;
    }
    return 1.0;
}

// Writes one text record to UNIT, so UNIT must already be open.
void line(std::string_view text) { core::write_line(UNIT, text); }

// The values of one READ statement, `per_line` to a line; the text `garbage` in place of
// the second when it is given.
void write_values(const std::vector<double>& v, int per_line, std::string_view garbage) {
    // A line is flushed after every per_line-th value and after the last one. For example, 14
    // values with per_line 6 give lines of 6, 6 and 2 values. The modulo needs per_line above
    // zero.
    std::string rec;
    for (std::size_t k = 0; k < v.size(); ++k) {
        // Only index 1 is replaced, so a read with fewer than two values never shows the garbage
        // text.
        if (!garbage.empty() && k == 1) {
            rec += garbage;
        } else {
            rec += core::fmt("(1p,e15.7)", v[k]);
        }
        if (static_cast<int>((k + 1) % static_cast<std::size_t>(per_line)) == 0 || k + 1 == v.size()) {
            line(rec);
            rec.clear();
        }
    }
    // An empty read still takes one blank line.
    if (v.empty()) line("");
}

// Cut-plane kinds present in a step. x holds kinds 1 to 3 for the X cuts' three flags and y holds
// kinds 4 to 6 for the Y cuts. The listed order is the order in which their loads are written.
struct Kinds {
    std::vector<int> x, y;
};

// Impulsive runs (motype 1) get no sectional loads, so both lists come back empty. A kind is
// listed only when its own flag and the matching cut count are both positive.
Kinds cut_kinds(const OutPlan& s) {
    Kinds k;
    if (s.motype == 1) return k;
    if (s.nbca > 0) {
        if (s.ivm > 0) k.x.push_back(1);
        if (s.ihm > 0) k.x.push_back(2);
        if (s.itm > 0) k.x.push_back(3);
    }
    if (s.nbcy > 0) {
        if (s.ivmy > 0) k.y.push_back(4);
        if (s.ihmy > 0) k.y.push_back(5);
        if (s.itmy > 0) k.y.push_back(6);
    }
    return k;
}

// write_records sets all four before its loop and afterwards puts g_bias back to 0 and g_plan back
// to null; add() reads them. g_motion_scale keeps the last value set.
double g_bias = 0.0;  // the description's bias while its records are written
double g_motion_scale = 1.0;  // and its factor on the motions
const OutPlan* g_plan = nullptr;  // and the description itself, for its own values
std::vector<WaveComponent> g_waves;  // with the seaway its derived data hold

// Appends components c = 1..n of quantity q for ship s and group or cut b at time t. Only P, V and
// A are scaled by g_motion_scale. The bias is added to every value, so motion_scale 0 with bias 0
// gives all-zero motions. Values come from the plan while write_records runs, otherwise from
// analytic().
void add(std::vector<double>& v, Qty q, int s, int b, int n, double t) {
    const double f = (q == Qty::P || q == Qty::V || q == Qty::A) ? g_motion_scale : 1.0;
    for (int c = 1; c <= n; ++c) {
        const double x = g_plan != nullptr ? plan_value(*g_plan, g_waves, q, s, b, c, t) : analytic(q, s, b, c, t);
        v.push_back(f * x + g_bias);
    }
}

// The READ statements of step i, as the layout of the version lays them out.
std::vector<std::vector<double>> step_reads(const OutPlan& s, double t) {
    // Appends, for each X-cut kind, the shear forces (SF) at all nbca cuts followed by the moments
    // (SM) at all of them.
    const Kinds kinds = cut_kinds(s);
    const int V = s.version;
    auto xc = [&](std::vector<double>& v, int ship) {
        for (const int k : kinds.x) {
            add(v, Qty::SF, ship, k, s.nbca, t);
            add(v, Qty::SM, ship, k, s.nbca, t);
        }
    };
    auto yc = [&](std::vector<double>& v, int ship) {
        for (const int k : kinds.y) {
            add(v, Qty::SF, ship, k, s.nbcy, t);
            add(v, Qty::SM, ship, k, s.nbcy, t);
        }
    };
    // Eighteen values per ship: six P, then six V, then six A.
    auto motions = [&](std::vector<double>& v, int ship) {
        add(v, Qty::P, ship, 0, 6, t);
        add(v, Qty::V, ship, 0, 6, t);
        add(v, Qty::A, ship, 0, 6, t);
    };
    // Six FG values for each force group listed, in the listed order.
    auto groups = [&](std::vector<double>& v, int ship, std::initializer_list<int> gs) {
        for (const int g : gs) add(v, Qty::FG, ship, g, 6, t);
    };
    std::vector<std::vector<double>> reads;
    // An impulsive run gives a single read: the time, six IAM values and six IDM values, 13 in
    // all, for ship 1 only.
    if (s.motype == 1) {
        std::vector<double> v{t};
        add(v, Qty::IAM, 1, 0, 6, t);
        add(v, Qty::IDM, 1, 0, 6, t);
        reads.push_back(v);
        return reads;
    }
    // Version 291 is always written per ship. Versions from 299 on, and version 0 (treated like
    // the newest layout throughout), are written per ship only with two or more ships.
    const bool per_ship = V == 291 || ((V >= 299 || V == 0) && s.nship >= 2);
    // Single-read layout: time, motions, force groups, X cuts, Y cuts, then the RC, RA and RN
    // values. For example, version 417 with no cuts gives 1 + 18 + 30 + 3 = 52 values.
    if (!per_ship) {
        std::vector<double> v{t};
        motions(v, 1);
        // Negative versions leave out group 4, versions 1 to 298 write only groups 1 to 3, and
        // everything else writes all five groups.
        if (V < 0) {
            groups(v, 1, {1, 2, 3, 5});
        } else if (V >= 1 && V <= 298) {
            groups(v, 1, {1, 2, 3});
        } else {
            groups(v, 1, {1, 2, 3, 4, 5});
        }
        xc(v, 1);
        yc(v, 1);
        // RC and RA appear from version 358 on, RN only from 362 on.
        if (V == 0 || V >= 358) {
            add(v, Qty::RC, 1, 0, 1, t);
            add(v, Qty::RA, 1, 0, 1, t);
            if (V == 0 || V >= 362) add(v, Qty::RN, 1, 0, 1, t);
        }
        reads.push_back(v);
        return reads;
    }
    // Per-ship layout: a first read holding only the time, then one read for each ship. Y cuts are
    // not written in this layout.
    reads.push_back({t});
    for (int ship = 1; ship <= s.nship; ++ship) {
        std::vector<double> v;
        motions(v, ship);
        // Version 291 gives every ship three groups and its own X cuts. Later layouts give five
        // groups, X cuts for ship 1 only, and the RC, RA and RN values per ship.
        if (V == 291) {
            groups(v, ship, {1, 2, 3});
            xc(v, ship);
        } else {
            groups(v, ship, {1, 2, 3, 4, 5});
            if (ship == 1) xc(v, ship);
            if (V == 0 || V >= 358) {
                add(v, Qty::RC, ship, 0, 1, t);
                add(v, Qty::RA, ship, 0, 1, t);
                if (V == 0 || V >= 362) add(v, Qty::RN, ship, 0, 1, t);
            }
        }
        reads.push_back(v);
    }
    return reads;
}

// A box-shaped hull of one component: 3 stations by 3 waterlines, 100 m long.
void box_geometry(config::StructuredGeometry& geo) {
    // Resetting to a default-constructed geometry first clears anything a previous plan's geometry
    // hook left.
    geo = config::StructuredGeometry{};
    geo.NGEOCMT = 1;
    geo.GEOCMT[0] = "Box hull for the reader's tests";
    geo.NCOMP0 = 1;
    geo.CMPNAME[0] = "Box";
    geo.KSTA[0] = 3;
    geo.KWL[0] = 3;
    for (int j = 1; j <= 3; ++j) {
        for (int k = 1; k <= 3; ++k) {
            // Station j lies at x 0, 50 or 100 m. Waterline k lies at y 0, 5 or 10 m and z -5, 0
            // or 5 m, so the side leans outward as it rises.
            geo.XYZ[0](1, j, k) = 50.0F * static_cast<float>(j - 1);
            geo.XYZ[0](2, j, k) = 10.0F * static_cast<float>(k - 1) * 0.5F;
            geo.XYZ[0](3, j, k) = -5.0F + 5.0F * static_cast<float>(k - 1);
        }
    }
}

// The box of the roll-decay tests: three stations along x, the girth round the section
// (port deck edge, keel corners, starboard deck edge, back) so that x-hat x (girth) points
// out of the hull; no ends (they add nothing to volume or waterplane).
void closed_box_geometry(config::StructuredGeometry& geo) {
    geo = config::StructuredGeometry{};
    geo.NGEOCMT = 1;
    geo.GEOCMT[0] = "Closed box hull 100 x 40 x 10 m";
    geo.NCOMP0 = 1;
    geo.CMPNAME[0] = "Box";
    geo.KSTA[0] = 3;
    geo.KWL[0] = 5;
    // Five girth points, the last repeating the first so the section closes. The stations are at x
    // 0, 50 and 100 m.
    const float girth[5][2] = {{20.0F, 5.0F}, {20.0F, -5.0F}, {-20.0F, -5.0F}, {-20.0F, 5.0F}, {20.0F, 5.0F}};
    for (int j = 1; j <= 3; ++j) {
        for (int k = 1; k <= 5; ++k) {
            geo.XYZ[0](1, j, k) = 50.0F * static_cast<float>(j - 1);
            geo.XYZ[0](2, j, k) = girth[k - 1][0];
            geo.XYZ[0](3, j, k) = girth[k - 1][1];
        }
    }
}

// The incident seaway of the control data, in input units.
void set_input_seaway(const OutPlan& s) {
    // Resets the seaway data first so a previous plan's components cannot carry over. Linear
    // components set ISEA 1. A spectral kind then overwrites ISEA and the spectral parameters. The
    // columns of s.waves are frequency, phase, amplitude and heading, stored as given.
    seaway::SeawayDefinition& sd = seaway::seaway_definition();
    seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const int nwave = static_cast<int>(s.waves.size());
    int sst = 0;
    seaway::ResetSeawayData(sst);
    if (nwave > 0) {
        seaway::AllocWaveArrays(nwave, sst);
        sd.ISEA = 1;
        sd.NWAVES = sd.NWAVE = nwave;
        for (int i = 0; i < nwave; ++i) {
            const auto k = static_cast<std::size_t>(i);
            w.FREQW[k] = s.waves[k][0];
            w.PHASEW[k] = s.waves[k][1];
            w.AMPW0[k] = s.waves[k][2];
            w.HEADW[k] = s.waves[k][3];
        }
    }
    if (s.spectral_kind != 0) {
        sd.ISEA = s.spectral_kind;
        sd.SEAPRM = s.seaprm;
        sd.NFREQ = s.nfreq;
        sd.NHEAD = s.nhead;
        sd.IWVRLZ = s.iwvrlz;
        sd.SEAHD = s.seahd;
        sd.SPREAD = s.spread;
    }
}

// The incident wave as the derived data hold it: frequencies times sqrt(L/g), amplitudes
// over L, phases and headings in radians, wave numbers times L; the components of a
// spectral seaway built as the simulator builds them (from the input seaway and the
// OPTIONS and ADDSEA data in force).
struct HeldWaves {
    int isea = 0;
    std::array<std::vector<float>, 7> v;  // freq, phase, amp, head, sin, cos, wave number
};

HeldWaves held_waves(const OutPlan& s) {
    HeldWaves h;
    const float L = s.len;
    auto& [freq, phase, amp, head, sinh, cosh, wavnum] = h.v;
    for (const auto& c4 : s.waves) {
        const float hr = c4[3] / 57.29578F;
        freq.push_back(c4[0] * std::sqrt(L / s.g));
        phase.push_back(c4[1]);
        amp.push_back(c4[2] / L);
        head.push_back(hr);
        sinh.push_back(std::sin(hr));
        cosh.push_back(std::cos(hr));
        wavnum.push_back(c4[0] * c4[0] / s.g * L);
    }
    h.isea = s.waves.empty() ? 0 : 1;
    // Calm water or linear components return here. A spectral seaway replaces all seven lists with
    // the components the seaway module builds.
    if (s.spectral_kind == 0) return h;
    seaway::SeawayDefinition& sd2 = seaway::seaway_definition();
    // The definition is copied and restored at the end, so the program-wide seaway stays in the
    // input units that set_input_seaway left.
    const seaway::SeawayDefinition keep = sd2;
    const float T = std::sqrt(L / s.g);
    sd2.SEAPRM = s.seaprm;
    // Height is made non-dimensional by L and period by sqrt(L/g). For spectral_plan with L 100 m,
    // 4 m becomes 0.04 and 9 s becomes about 2.818.
    sd2.SEAPRM[0] /= L;
    sd2.SEAPRM[1] /= T;
    // The simulator adds the ADDSEA band behind the main one (non-dimensional).
    const modules::ADDSEA_DATA band_input = modules::addsea_data();
    modules::NDIMADDSEA(0, s.rho, s.g, L, 1.0F, 57.29578F);
    const seaway::SecondBand band = seaway::held_second_band();
    modules::addsea_data() = band_input;
    // The band follows the spectral options written (the defaults where none is given).
    const modules::OPTIONS_DATA& opt = modules::options_data();
    seaway::SpectralOptions spectral;
    // Negative option values keep the SpectralOptions defaults.
    if (opt.SPEC_PHASEOPTION >= 0) spectral.phaseoption = opt.SPEC_PHASEOPTION;
    if (opt.SPEC_DISTOPT >= 0) spectral.distopt = opt.SPEC_DISTOPT;
    int ast = 0;
    // AllocSpectralWave fills the program-wide component arrays, and sd2.NWAVE gives how many of
    // them are copied.
    seaway::AllocSpectralWave(0.0F, spectral, band, 0, s.version, ast);
    const seaway::WaveComponentArrays& cw = seaway::wave_component_arrays();
    const auto n = static_cast<std::ptrdiff_t>(sd2.NWAVE);
    freq.assign(cw.FREQW.begin(), cw.FREQW.begin() + n);
    phase.assign(cw.PHASEW.begin(), cw.PHASEW.begin() + n);
    amp.assign(cw.AMPW0.begin(), cw.AMPW0.begin() + n);
    head.assign(cw.HEADW.begin(), cw.HEADW.begin() + n);
    sinh.assign(cw.SINHEADW.begin(), cw.SINHEADW.begin() + n);
    cosh.assign(cw.COSHEADW.begin(), cw.COSHEADW.begin() + n);
    wavnum.assign(cw.WAVNUMW.begin(), cw.WAVNUMW.begin() + n);
    h.isea = s.spectral_kind;
    sd2 = keep;
    return h;
}

void write_records(const OutPlan& s);
void write_irf_section(const OutPlan& s);

}  // namespace

// Besides the ship, block and component terms, the quantity's enum index qi shifts both the
// frequency (by 0.011 qi) and the phase (by 0.5 qi). For example, P (qi 0) with s 1, b 0 and c 1
// gives amplitude 2.8, w 0.434 and phi 2.22.
double analytic(Qty q, int s, int b, int c, double t) {
    const double a = amplitude(q) * (1.0 + 0.1 * c + 0.05 * b + 0.3 * s);
    const int qi = static_cast<int>(q);
    const double w = 0.2 + 0.013 * (c + 6 * b + 17 * s) + 0.011 * qi;
    const double phi = 0.37 * (c + 3 * b + 5 * s) + 0.5 * qi;
    return a * std::sin(w * t + phi);
}

double step_time(const OutPlan& s, int i) {
    const int m = std::max(s.fout_step, 1);
    const double tinit = s.tinit + (m - 1) * static_cast<double>(s.dth);
    return tinit + (i - 1) * static_cast<double>(s.dth) * m;
}

// Undoes the held scaling: frequency over sqrt(L/g), amplitude times L, wave number over L. Phase
// and heading stay in radians. A spectral seaway is rebuilt from the program-wide data, so the
// result depends on what write_output_file left behind.
std::vector<WaveComponent> held_wave_components(const OutPlan& s) {
    const HeldWaves h = held_waves(s);
    const double L = s.len, T = std::sqrt(L / s.g);
    std::vector<WaveComponent> out;
    for (std::size_t k = 0; k < h.v[0].size(); ++k) {
        out.push_back({h.v[0][k] / T, h.v[1][k], h.v[2][k] * L, h.v[3][k], h.v[6][k] / L});
    }
    return out;
}

double plan_value(const OutPlan& s, std::span<const WaveComponent> waves, Qty q, int ship, int b, int c, double t) {
    return s.values ? s.values(waves, q, ship, b, c, t) : analytic(q, ship, b, c, t);
}

// DEFINP resets the control data to its defaults before the plan's values are set. The order of
// the steps matters: control data, seaway, modules and geometry are all in place before the echo
// writers read them.
void write_output_file(const std::string& path, const OutPlan& s) {
    config::CONTROL_DATA& c = config::control_data();
    config::DEFINP(c);
    modules::OPTIONS_DATA& opt = modules::options_data();
    modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    modules::LOADPTS_DATA& lp = modules::loadpts_data();

    // The control data set of ship 1, in input units.
    c.DESCR = "Generated case for the output-file reader";
    c.FPROG = "prog.dat";
    c.FAPLT = "aplt.dat";
    c.FGEOM = s.fgeom;
    c.FOUT = "run.out";
    c.MOTYPE = s.motype;
    c.MIXED = s.mixed;
    c.TINIT = s.tinit;
    c.NSTEP = s.nstep;
    c.DTH = s.dth;
    c.IRST = s.irst;
    // Restart file names are given only for a restarted run.
    if (s.irst != 0) {
        c.FRST = "run.rst";
        c.FBDMEM = "run.bdm";
        c.FWLMEM = "run.wlm";
    }
    // The IRF file name is given only for mixed 2 or -2, the runs that get an impulse-response
    // section.
    if (s.mixed == 2 || s.mixed == -2) c.FIRF0 = "irf";
    c.USHIP = s.uship;
    c.WDEPTH = 0.0F;
    // Input and output scales are set to the same values, so the echo and the records share one
    // set of units.
    c.GRAVIN = c.GRAVOUT = s.g;
    c.RHOIN = c.RHOOUT = s.rho;
    c.LENIN = c.LENOUT = s.len;
    c.ANGIN = c.ANGOUT = s.ang;
    c.SWTCH = {s.swtch1, 1, 1, 1, 1, 1};
    c.PMGIN = {0.0F, 0.0F, -0.5F, 0.0F, 1.0F, 0.0F};
    c.VMGSHP = {s.uship, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    c.GSHIFT = {-50.0F, 0.0F, 0.0F};
    c.SYMGEO = 0;
    c.SYMINP = 0;
    // Every MAXDYN ship slot is filled, not only nship of them. Mass grows with the slot: 2.5e6 kg
    // for ship 1, 5.0e6 kg for ship 2.
    for (int k = 0; k < config::MAXDYN; ++k) {
        config::ShipControl& sh = c.ship[static_cast<std::size_t>(k)];
        sh.SMA = 2.5e6F * static_cast<float>(k + 1);
        sh.SMI = {};
        sh.SMI[0][0] = 6.0e7F;
        sh.SMI[1][1] = 1.5e9F;
        sh.SMI[2][2] = 1.6e9F;
        sh.RGRAV = {50.0F, 0.0F, 1.0F};
    }
    // From 3.1.0 on each ship's own control data lists its components, one a ship here.
    c.NCOMP0 = (s.version >= 310 || s.version == 0) ? 1 : s.nship;
    for (int k = 0; k < s.nship; ++k) {
        const auto j = static_cast<std::size_t>(k);
        c.KCTYPE0[j] = 0;
        c.NEWWL0[j] = 5;
        c.KSPWL0[j] = 1;
        c.SPWL0[j] = 1.0F;
        c.NEWST0[j] = 11;
        c.KSPST0[j] = 1;
        c.SPST0[j] = 1.0F;
    }
    c.NBCA = s.nbca;
    c.IVM = s.ivm;
    c.IHM = s.ihm;
    c.ITM = s.itm;
    // X cuts sit at x 20, 40, 60 m and so on along the hull.
    for (int i = 0; i < s.nbca; ++i) c.XMC[static_cast<std::size_t>(i)] = {20.0F * static_cast<float>(i + 1), 0.0F, 0.0F};
    c.NBMX = 2;
    // Two mass segments, centred at x 25 m and 75 m.
    for (int i = 0; i < 2; ++i) {
        const auto j = static_cast<std::size_t>(i);
        c.XMS[j] = {25.0F + 50.0F * static_cast<float>(i), 0.0F, 1.0F};
        c.AMS[j] = 1.25e6F;
        c.AIS[j] = {3.0e7F, 1.0e8F, 1.0e8F};
        c.DWS[j] = 50.0F;
    }
    // Incident seaway, in input units.
    set_input_seaway(s);
    // Input modules: OPTIONS and YCUTLOADS.
    modules::INITMODULES();
    // A plan at its defaults (FOUT_STEP 1, FOUT_OPT 0) leaves the values INITMODULES set.
    if (s.fout_step != 1) opt.FOUT_STEP = s.fout_step;
    if (s.fout_opt != 0) opt.FOUT_OPT = s.fout_opt;
    if (s.nbcy > 0) {
        yc.count = 1;
        yc.IVMY = s.ivmy;
        yc.IHMY = s.ihmy;
        yc.ITMY = s.itmy;
        yc.NBCY = s.nbcy;
        modules::ALLOCYCUTPTS(s.nbcy);
        // Y-cut points at x 50 m and y 2, 4, 6 m and so on.
        for (int i = 0; i < s.nbcy; ++i) lp.XMCY[static_cast<std::size_t>(i)] = {50.0F, 2.0F * static_cast<float>(i + 1), 0.0F};
    }
    // The hooks run after the built-in module data and the box hull, so they can add to or replace
    // either before the echo.
    if (s.input_modules) s.input_modules();
    config::StructuredGeometry& geo = config::structured_geometry();
    if (s.box_hull) {
        closed_box_geometry(geo);
    } else {
        box_geometry(geo);
    }
    if (s.geometry) s.geometry();

    core::open(UNIT, core::OpenRequest{.file = path, .status = core::FileStatus::Replace});
    line(s.title);
    if (!s.version_line.empty()) line(s.version_line);
    if (!s.kind_line.empty()) line(s.kind_line);
    line("Run started 13-Dec-2025 08:00:00");
    // Without delimiters the file holds only the header lines and a note, and nothing else.
    if (!s.delimiters) {
        line("This file holds no echo of the input");
        core::close(UNIT);
        return;
    }
    const int V = s.version;
    // A negative version writes no echo and no derived data: the records follow the header
    // straight away.
    if (V < 0) {
        // A file labelled by KVIR: its records follow the header.
        line("END_OF_HEADER");
        write_records(s);
        core::close(UNIT);
        return;
    }
    if (V >= 310 || V == 0) {
        line("FILE_PARSING_DATA");
        std::vector<int> ncompr(static_cast<std::size_t>(s.nship), 1), sym(static_cast<std::size_t>(s.nship), 0);
        // With one ship, the component count comes from the geometry, so a hull that the geometry
        // hook built from several components is described correctly.
        if (s.nship == 1) ncompr[0] = std::max(geo.NCOMP0, 1);  // a hull of several components
        std::vector<config::Point3> zero(static_cast<std::size_t>(s.nship), config::Point3{});
        std::vector<config::Point3> shift(static_cast<std::size_t>(s.nship), c.GSHIFT);
        config::WRTFPD(UNIT, s.nship, s.nship, ncompr, sym, shift, zero, zero);
        line("END_OF_FILE");
    }
    line("INPUT_FILE_ECHO");
    config::WRTCTL(0, 6, UNIT, c);
    modules::ECHOMODULES(UNIT);
    line("END_OF_FILE");
    // From version 310 on, each further ship echoes a copy of ship 1's control data with its own
    // ship slot and one component, shifted 30 m in y per ship (ship 3 at 60 m).
    for (int ship = 2; ship <= s.nship && (V >= 310 || V == 0); ++ship) {
        config::CONTROL_DATA c2 = c;
        c2.ship[0] = c.ship[static_cast<std::size_t>(ship - 1)];
        c2.NCOMP0 = 1;
        c2.GSHIFT = {-50.0F, 30.0F * static_cast<float>(ship - 1), 0.0F};
        config::WRTCTL(0, 6, UNIT, c2);
        line("END_OF_FILE");
    }
    config::WRTPROG(0, UNIT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0F, 0.0F);
    line("END_OF_FILE");
    // From version 310 on, the aplt and geometry blocks are echoed once per ship; earlier versions
    // echo them once.
    for (int ship = 1; ship <= ((V >= 310 || V == 0) ? s.nship : 1); ++ship) {
        config::WRTAPLT(0, 6, UNIT);
        line("END_OF_FILE");
    }
    for (int ship = 1; ship <= ((V >= 310 || V == 0) ? s.nship : 1); ++ship) {
        config::WRTGEOM(5, 6, UNIT, geo.NGEOCMT, geo.GEOCMT, geo.CMPNAME, geo.NCOMP0, geo.KWL, geo.KSTA, geo.XYZ,
                        1.0F, 0);
        line("END_OF_FILE");
    }
    line(" END OF INPUT FILE ECHO");
    if (V >= 307 || V == 0) {
        line("DERIVED_DATA_ECHO");
        const float L = s.len;
        // rho·L³ is the mass unit of the derived data: 1.025e9 kg with the defaults, so ship 1's
        // 2.5e6 kg is held as about 0.00244.
        const float mscale = s.rho * L * L * L;
        const Kinds kinds = cut_kinds(s);
        // IXLOADS is the largest X-cut kind present, or 0 when there is none. IYLOADS is stored in
        // the module data and is written in the multi-ship block too.
        const int ixloads = kinds.x.empty() ? 0 : *std::max_element(kinds.x.begin(), kinds.x.end());
        yc.IYLOADS = kinds.y.empty() ? 0 : 1;
        std::array<std::array<float, 6>, 5> state{};
        state[0] = {0.0F, 0.0F, s.pstart_z, s.pstart_roll, 0.0F, 0.0F};                       // PMGREF
        state[1] = state[0];                                                         // PMG0
        state[2] = state[0];                                                         // PSTART
        // Surge speed held as the Froude number U/sqrt(gL): 5 m/s over 31.3 m/s is about 0.160.
        state[3] = {s.uship / std::sqrt(s.g * L), 0.0F, 0.0F, 0.0F, 0.0F, 0.0F};      // VMG0
        state[4] = state[3];                                                         // VSTART
        std::vector<config::Point3> xmc(c.XMC.begin(), c.XMC.begin() + std::max(s.nbca, 0));
        // Cut positions are held as x/L - 0.5, so a cut at 20 m becomes -0.3.
        for (auto& p : xmc) p = {p[0] / L - 0.5F, 0.0F, 0.0F};
        std::vector<config::Point3> xms(c.XMS.begin(), c.XMS.begin() + 2), ais(c.AIS.begin(), c.AIS.begin() + 2),
            ami(2, config::Point3{});
        std::vector<float> ams(c.AMS.begin(), c.AMS.begin() + 2), dws(c.DWS.begin(), c.DWS.begin() + 2),
            aws(2, 0.0F), ews(2, 0.0F);
        for (int i = 0; i < 2; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // Segments at 25 m and 75 m become -0.25 and 0.25, and the 50 m segment length becomes
            // 0.5.
            xms[k] = {xms[k][0] / L - 0.5F, 0.0F, 0.0F};
            ams[k] /= mscale;
            dws[k] /= L;
        }
        const int nbmxy = kinds.y.empty() ? 0 : 2;
        // The incident wave as held (non-dimensional, in radians).
        const HeldWaves held = held_waves(s);
        config::DerivedWaves waves;
        waves.ISEA = held.isea;
        waves.NWAVES = static_cast<int>(held.v[0].size());
        const auto& [freq, phase, amp, head, sinh, cosh, wavnum] = held.v;
        waves.FREQW = freq;
        waves.PHASEW = phase;
        waves.AMPW0 = amp;
        waves.HEADW = head;
        waves.SINHEAD = sinh;
        waves.COSHEAD = cosh;
        waves.WAVNUM = wavnum;
        std::vector<config::Point3> none;
        if (s.nship == 1) {
            const config::ShipControl& sh = c.ship[0];
            std::array<config::Point3, 3> smi{};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) smi[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = sh.SMI[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] / (mscale * L * L);
            config::WRTDDE(UNIT, sh.SMA / mscale, smi, {0.0F, 0.0F, 1.0F / L}, ixloads, c.IVM, c.IHM, c.ITM, s.nbca,
                           xmc, 2, xms, ams, ais, ami, dws, aws, ews, nbmxy, xms, ams, ais, 0.5F, -0.5F, 0.05F,
                           -0.05F, state, waves, 0, none, none, 0, none, s.fout_opt);
        } else {
            // WRTDDE writes one ship: a multi-ship block is written here in its layout.
            auto reals = [](std::initializer_list<float> v) {
                std::string r;
                for (const float x : v) r += core::fmt("(g17.9)", x);
                line(r);
            };
            line("!Ship mass, mass moment of inertia");
            for (int ship = 1; ship <= s.nship; ++ship) {
                const config::ShipControl& sh = c.ship[static_cast<std::size_t>(ship - 1)];
                reals({sh.SMA / mscale});
                reals({sh.SMI[0][0] / (mscale * L * L), 0.0F, 0.0F});
                reals({0.0F, sh.SMI[1][1] / (mscale * L * L), 0.0F});
                reals({0.0F, 0.0F, sh.SMI[2][2] / (mscale * L * L)});
                // In ship axes: the input centre moved by the ship's own shift (its y 30 m a ship).
                line("!Center of gravity");
                // 0.3 is the 30 m shift per ship over the default length of 100 m.
                reals({0.0F, 0.3F * static_cast<float>(ship - 1), 1.0F / L});
            }
            line("!Sectional load calculation options and points");
            core::write(UNIT, "(8i6)", ixloads, c.IVM, c.IHM, c.ITM, yc.IYLOADS, yc.IVMY, yc.IHMY, yc.ITMY);
            core::write(UNIT, "(i6)", s.nbca);
            for (const auto& p : xmc) reals({p[0], p[1], p[2]});
            core::write(UNIT, "(i6)", s.nbcy);
            // Y-cut points held as 2 m times (i+1), over the default length of 100 m.
            for (int i = 0; i < s.nbcy; ++i) reals({0.0F, 0.02F * static_cast<float>(i + 1), 0.0F});
            line("!Mass distribution for sectional loads");
            core::write(UNIT, "(2i6)", 0, 0);
            reals({0.5F, -0.5F});
            reals({0.05F, -0.05F});
            line("!Initial position and velocity vectors");
            // Each ship gets four state rows (PMGREF, PMG0, PSTART, VMG0), with y shifted by 0.3
            // per ship. VSTART follows once, after all ships.
            for (int ship = 1; ship <= s.nship; ++ship) {
                for (int k = 0; k < 4; ++k) {
                    const auto& v = state[static_cast<std::size_t>(k)];
                    reals({v[0], v[1] + 0.3F * static_cast<float>(ship - 1), v[2]});
                    reals({v[3], v[4], v[5]});
                }
            }
            reals({state[4][0], state[4][1], state[4][2]});
            reals({state[4][3], state[4][4], state[4][5]});
            // The seaway all ships lie in, its components as WRTDDE writes them (none in calm
            // water), then no wave scaling.
            line("!Incident Wave");
            // Component lines are written only for ISEA 1, 2, 3 or 6 and above; any other kind is
            // written as 0 with no components.
            const bool components = waves.ISEA == 1 || waves.ISEA == 2 || waves.ISEA == 3 || waves.ISEA >= 6;
            core::write(UNIT, "(i6)", components ? waves.ISEA : 0);
            if (components) {
                core::write(UNIT, "(i6)", waves.NWAVES);
                for (int i = 0; i < waves.NWAVES; ++i) {
                    const auto k = static_cast<std::size_t>(i);
                    core::write(UNIT, "(3g17.9)", freq[k], phase[k], amp[k], head[k], sinh[k], cosh[k], wavnum[k]);
                }
            }
            core::write(UNIT, "(i6)", 0);
            line("!Appendage data");
            // Two zero counts per ship in the appendage section.
            for (int ship = 1; ship <= s.nship; ++ship) {
                core::write(UNIT, "(i6)", 0);
                core::write(UNIT, "(i6)", 0);
            }
            line("!Primary output format option");
            core::write(UNIT, "(i6)", s.fout_opt);
        }
        line("END_OF_FILE");
        line(" END OF DERIVED DATA ECHO");
    }

    // The impulse-response section replaces the records only for impulsive runs with mixed ±2.
    // Otherwise records are written unless FOUT_OPT is 1, 2, -1 or -2.
    if (s.motype == 1 && (s.mixed == 2 || s.mixed == -2)) {
        write_irf_section(s);
    } else if (s.fout_opt < -2 || s.fout_opt > 2 || s.fout_opt == 0) {
        write_records(s);
    }
    core::close(UNIT);
}

// All other fields keep the OutPlan defaults, so there are no linear components. seaprm[0] and
// seaprm[1] are height and period in input units, scaled later in held_waves.
OutPlan spectral_plan(int nstep) {
    OutPlan s;
    s.nstep = nstep;
    s.spectral_kind = 2;
    s.seaprm = {4.0F, 9.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    s.nfreq = 40;
    s.nhead = 3;
    s.seahd = 150.0F;
    s.iwvrlz = 3;
    return s;
}

// Writes the program-wide ADDSEA record directly. In write_output_file it can only follow
// INITMODULES when called from the plan's input_modules hook.
void added_jonswap_band(int iwvrlz) {
    modules::ADDSEA_DATA& a = modules::addsea_data();
    a.NADDSEA = 1;
    a.ISEA = 8;
    a.SPECPAR = {2.0F, 8.0F, 3.3F, 0, 0, 0};
    a.SEAHD = 120.0F;
    a.NFREQ = 6;
    a.NHEAD = 1;
    a.IWVRLZ = iwvrlz;
    a.SPEC_FREQ = {0.4F, 1.2F};
}

// Sets the globals through write_records only; the configuration and the seaway data are left
// untouched.
void write_records_file(const std::string& path, const OutPlan& s) {
    core::open(UNIT, core::OpenRequest{.file = path, .status = core::FileStatus::Replace});
    write_records(s);
    core::close(UNIT);
}

namespace {
// Blocks are numbered from 1 in list order; that number becomes b in the forces. g_plan is null
// and g_bias is 0 whenever this runs, so every value is a plain analytic() value.
void write_irf_section(const OutPlan& s) {
    for (std::size_t k = 0; k < s.irf.size(); ++k) {
        const IrfBlockPlan& b = s.irf[k];
        const int block = static_cast<int>(k) + 1;
        line(b.header);
        // An added-mass block is recognised from its header text. With points, it writes a 0.0
        // followed by three (6·nship)² matrices, row index i running fastest. One ship gives 109
        // values on 19 lines.
        if (b.header.find("added mass") != std::string::npos) {
            if (b.points > 0) {
                std::vector<double> v{0.0};
                const int n = 6 * s.nship;
                for (int m = 1; m <= 3; ++m)
                    for (int j = 1; j <= n; ++j)
                        for (int i = 1; i <= n; ++i) v.push_back(analytic(Qty::AIJ, m, i, j, 0.5));
                write_values(v, 6, {});
            }
            line(" End of the frequency independent coefficients");
            continue;
        }
        const bool fk = b.header.find("diffraction") != std::string::npos;
        // Each point writes a line with its time (from step_time) and its number, then six forces
        // per ship. A diffraction block also writes six Froude-Krylov forces per ship.
        for (int j = 1; j <= b.points; ++j) {
            const double t = step_time(s, j);
            for (int ship = 1; ship <= s.nship; ++ship) {
                write_values({t, static_cast<double>(j)}, 6, {});
                std::vector<double> f, ffk;
                add(f, Qty::IRF, ship, block, 6, t);
                write_values(f, s.per_line, {});
                if (fk) {
                    add(ffk, Qty::IRFFK, ship, block, 6, t);
                    write_values(ffk, s.per_line, {});
                }
            }
        }
    }
}

void write_records(const OutPlan& s) {
    g_bias = s.bias;
    g_motion_scale = s.motion_scale;
    g_plan = &s;
    if (s.values) g_waves = held_wave_components(s);
    // Writes nstep / FOUT_STEP steps by default: 20 steps at FOUT_STEP 2 give 10.
    const int nfile = s.nstep / std::max(s.fout_step, 1);
    const int last = s.last_step < 0 ? nfile : s.last_step;
    for (int i = s.first_step; i <= last; ++i) {
        double t = step_time(s, i);
        // The step's time is put a quarter dth before the previous step's time. For example, with
        // dth 0.5, step 5 gets 1.375, against 1.5 for step 4.
        if (i == s.time_back_at) t = step_time(s, i - 1) - 0.25 * s.dth;
        const auto reads = step_reads(s, t);
        // A cut step writes only the first per_line values of its first read, and then both loops
        // stop, leaving the file ending in the middle of a step.
        bool first_line_only = i == s.cut_inside;
        for (const auto& r : reads) {
            if (first_line_only) {
                std::vector<double> head(r.begin(), r.begin() + std::min<std::ptrdiff_t>(std::ssize(r), s.per_line));
                write_values(head, s.per_line, {});
                break;
            }
            // A read holding only the time is written alone on its line. The garbage text replaces
            // the second value of each read of its step, so the one-value time read never shows
            // it.
            write_values(r, r.size() == 1 ? 1 : s.per_line, i == s.garbage_at ? std::string_view(s.garbage) : std::string_view());
        }
        if (first_line_only) break;
    }
    // Resets the bias and the plan so that later add() calls, such as those of the
    // impulse-response section, use plain analytic() values.
    g_bias = 0.0;
    g_plan = nullptr;
}
}  // namespace

}  // namespace zeview::testing
