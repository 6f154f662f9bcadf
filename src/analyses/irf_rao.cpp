// irf_rao.cpp: response amplitude operators of the six motions for one wave heading,
// solved at the encounter frequency of each wave frequency from the radiation,
// diffraction and Froude-Krylov impulse responses.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/irf.hpp"
#include "analyses/messages.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/series.hpp"
#include "core/vecmat.hpp"
#include "outfile/outfile.hpp"
#include "records/stats.hpp"
#include "analyses/analyses_internal.hpp"

namespace zeview::analyses {

namespace {

// Unit 15 is the RAO table file. Unit 55 collects the excitation magnitudes of every heading
// transformed during the run.
constexpr int RAO_UNIT = 15;
constexpr int DIAG_UNIT = 55;
constexpr std::array<const char*, 6> MOTIONS{" - Surge", " - Sway", " - Heave", " - Roll", " - Pitch", " - Yaw"};

// A tabulated curve, linear between its points; false outside them.
struct Curve {
    // The abscissae must hold at least n values. With n below 2 there is no interval, so at()
    // always returns false.
    std::span<const float> x;
    int n = 0;
    // Every interval is tried, and the last one holding v wins, so at a shared point the value
    // comes from the later interval. An interval of zero width returns its left value.
    bool at(float v, std::span<const float> y, float& out) const {
        bool found = false;
        for (int u = 0; u + 1 < n; ++u) {
            const float x0 = x[static_cast<std::size_t>(u)], x1 = x[static_cast<std::size_t>(u + 1)];
            if (x0 <= v && v <= x1) {
                const float y0 = y[static_cast<std::size_t>(u)], y1 = y[static_cast<std::size_t>(u + 1)];
                out = x1 > x0 ? y0 + (y1 - y0) * (v - x0) / (x1 - x0) : y0;
                found = true;
            }
        }
        return found;
    }
};

struct RaoData {
    // A motion read in more than one record keeps its last record here, while radiation_list keeps
    // them all.
    std::array<int, 6> radiation{};                          // record of each motion, 0 none
    std::vector<std::array<int, 2>> radiation_list;          // motion, record
    // [motion][component][k]
    std::array<std::array<std::vector<float>, 6>, 6> A, B;
    // Overwritten by each radiation transform, so every motion is interpolated on the frequencies
    // of the last one.
    std::vector<float> w;                                    // radiation abscissae
    int nf = 0;
    // [branch][component][k]
    std::array<std::array<std::vector<float>, 6>, 3> XR, XI;
    std::array<std::vector<float>, 3> W;
    std::array<int, 3> NFP{};
};

// Numbered from 1, matching the index that pick_heading asks for.
void heading_list(const std::vector<IrfHeading>& hs) {
    for (std::size_t k = 0; k < hs.size(); ++k) {
        core::write(6, "(i5,a,f7.2)", static_cast<int>(k + 1),
                    hs[k].head_seas ? " - Head Seas - heading" : " - Following Seas - heading", hs[k].heading * DEGREES);
    }
}

// The count and the wave frequencies of the table (non-dimensional); false to end.
bool frequency_list(float fs, std::vector<float>& list) {
    while (true) {
        core::write_line(6, "");
        line("Enter the number of equally spaced wave frequencies at which to compute RAOs");
        core::write(6, "(1x,a,i5,a)", "(max=", MAXFRQ, "; enter 0 to specify individual frequencies)");
        int n = 0, quit = 0;
        core::IINPUT(5, 6, " ", n, " ", quit);
        if (quit != 0) return false;
        if (n == 0) {
            line("Enter a list of frequencies ended by 0.0(QUIT to abort)");
            std::vector<float> v(MAXFRQ, 0.0F);
            int count = 0;
            core::VLISTR(MAXFRQ, count, v);
            if (count < 1) return false;
            list.assign(v.begin(), v.begin() + count);
        } else if (n < 0 || n > MAXFRQ) {
            line(msg::RAO_ILLEGAL_COUNT);
            continue;
        } else if (n == 1) {
            float f = 0.0F;
            core::RINPUT(5, 6, "Enter frequency =>", f, " ", quit);
            if (quit != 0) return false;
            list.assign(1, f);
        } else {
            std::array<float, 2> v{};
            core::VINPUT(5, 6, "Enter lowest and highest frequencies =>", 2, v, " ", quit);
            if (quit != 0) continue;
            const float lo = std::min(v[0], v[1]), hi = std::max(v[0], v[1]);
            list.resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) list[static_cast<std::size_t>(i)] = lo + static_cast<float>(i) * (hi - lo) / static_cast<float>(n - 1);
        }
        // Dividing by fs makes the frequencies non-dimensional like the transforms, so the table
        // multiplies by fs again on output.
        for (float& f : list) f /= fs;
        return true;
    }
}

// Called again for every table, so the coefficients always come from the current file. A motion
// listed twice has its A and B overwritten by its later record.
void transform_radiation(const outfile::TimeHistoryStore& st, float dt, RaoData& d) {
    IrfSpectrum sp;
    for (const auto& [m, r] : d.radiation_list) {
        line("Transforming radiation impulse response function...");
        for (int c = 1; c <= 6; ++c) {
            IrfRadiation(st, r, c, m, dt, sp, d.A[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(c - 1)],
                         d.B[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(c - 1)]);
            d.w.assign(sp.w.begin(), sp.w.begin() + sp.nf);
            d.nf = sp.nf;
        }
    }
}

void transform_excitation(const outfile::TimeHistoryStore& st, const IrfHeading& h, float dt, RaoData& d) {
    d.NFP = {0, 0, 0};
    const int nb = h.head_seas ? 1 : 3;
    IrfSpectrum sp;
    for (int p = 1; p <= nb; ++p) {
        const int r = h.branch[static_cast<std::size_t>(p - 1)];
        if (r < 1) continue;
        const auto pu = static_cast<std::size_t>(p - 1);
        line("Transforming diffraction & FK impulse response functions...");
        const outfile::IrfBlock& b = st.irf_blocks[static_cast<std::size_t>(r - 1)];
        for (int c = 1; c <= 6; ++c) {
            IrfTransform(dt, IrfSampleTimes(b), IrfSamples(b, c, true), sp);
            auto& xr = d.XR[pu][static_cast<std::size_t>(c - 1)];
            auto& xi = d.XI[pu][static_cast<std::size_t>(c - 1)];
            xr.assign(sp.c.begin(), sp.c.begin() + sp.nf);
            xi.resize(static_cast<std::size_t>(sp.nf));
            // The sign is flipped so that XR + i XI equals c - i s, the excitation on the right of
            // the motion equations.
            for (int k = 0; k < sp.nf; ++k) xi[static_cast<std::size_t>(k)] = -sp.s[static_cast<std::size_t>(k)];
            d.W[pu].assign(sp.w.begin(), sp.w.begin() + sp.nf);
            d.NFP[pu] = sp.nf;
        }
        // Magnitudes of the branch, collected over the run for inspection.
        if (!core::is_open(DIAG_UNIT)) {
            int status = 0;
            core::OPNAUX(DIAG_UNIT, "fort.55", 1, status);
        }
        for (int k = 0; k < d.NFP[pu]; ++k) {
            core::Items it;
            const auto ku = static_cast<std::size_t>(k);
            it.add(d.W[pu][ku]);
            for (std::size_t c = 0; c < 6; ++c) {
                const double a = d.XR[pu][c][ku], bi = d.XI[pu][c][ku];
                it.add(std::sqrt(a * a + bi * bi));
            }
            core::write_items(DIAG_UNIT, "(7d13.5)", it);
        }
    }
    if (!h.head_seas) {
        // Branches 1 and 2 meet at the highest encounter frequency in one value.
        for (std::size_t c = 0; c < 6; ++c) {
            for (std::size_t p = 0; p < 2; ++p) {
                // The tail is replaced from its last extremum at or past the tenth point from the
                // end. For example, NFP = 100 starts at point 90. A branch without a record has
                // NFP 0 and a start below 1.
                ExtendIrfTail(d.NFP[p], d.W[p], d.XR[p][c], d.NFP[p] - 10);
                ExtendIrfTail(d.NFP[p], d.W[p], d.XI[p][c], d.NFP[p] - 10);
            }
            if (d.NFP[0] > 0 && d.NFP[1] > 0) {
                float& r1 = d.XR[0][c][static_cast<std::size_t>(d.NFP[0] - 1)];
                float& r2 = d.XR[1][c][static_cast<std::size_t>(d.NFP[1] - 1)];
                r1 = r2 = 0.5F * (r1 + r2);
                float& i1 = d.XI[0][c][static_cast<std::size_t>(d.NFP[0] - 1)];
                float& i2 = d.XI[1][c][static_cast<std::size_t>(d.NFP[1] - 1)];
                i1 = i2 = 0.5F * (i1 + i2);
            }
        }
    }
}

// The six column titles follow surge to yaw, the order of the RAO values in rao_row.
void table_header(int out, std::string_view name) {
    core::write(out, "(1x,a,a)", "RAO output for ZEMA file ", name);
    core::write(out, "(1x,a9,3x,6(4x,a15))", "Wave     ", "---- Surge ----", "----  Sway ----", "---- Heave ----",
                "----  Roll ----", "---- Pitch ----", "----  Yaw  ----");
    core::Items h2;
    h2.add(std::string_view("Frequency"));
    for (int i = 0; i < 6; ++i) h2.add(std::string_view("Amplitude  Phase"));
    core::write_items(out, "(1x,a9,3x,6(3x,a16))", h2);
}

// The radiation records read, by motion, and what the analysis has: its introduction, the
// motions with radiation IRFs and the headings of the excitation, with a warning for each
// following-sea branch missing.
void report_irfs(const outfile::TimeHistoryStore& st, const std::vector<IrfHeading>& hs, RaoData& d) {
    core::write_line(6, "");
    line("This option will transform time domain radiation, diffraction, and");
    line("Froude-Krylov impulse response functions (IRFs) to get frequency domain");
    line("added mass, damping, and wave excitation coefficients, which will then");
    line("be used to compute linear Response Amplitude Operators (RAOs) for");
    line("the motions for which radiation IRFs have been read");
    const int nrec = std::min({st.irf_count, static_cast<int>(st.irf_kind.size()), static_cast<int>(st.irf_blocks.size())});
    for (int r = 1; r <= nrec; ++r) {
        const int kind = st.irf_kind[static_cast<std::size_t>(r - 1)];
        if (kind >= 1 && kind <= 6) {
            d.radiation_list.push_back({kind, r});
            // A later record of the same motion replaces the earlier one.
            d.radiation[static_cast<std::size_t>(kind - 1)] = r;
        }
    }
    core::write_line(6, "");
    line("Radiation IRFs have been read for");
    for (int m = 0; m < 6; ++m) {
        if (d.radiation[static_cast<std::size_t>(m)] > 0) line(MOTIONS[static_cast<std::size_t>(m)]);
    }
    // Counts records rather than distinct motions.
    if (d.radiation_list.size() < 6) line("Note: RAOs for other motions will be 0.0");
    core::write_line(6, "");
    line("Diffraction and F-K IRFs have been read for the following wave headings:");
    heading_list(hs);
    for (const IrfHeading& h : hs) {
        if (h.head_seas) continue;
        for (int p = 1; p <= 3; ++p) {
            if (h.branch[static_cast<std::size_t>(p - 1)] > 0) continue;
            // One warning per missing branch of each following-seas heading; head-seas headings
            // need only branch 1.
            core::write(6, msg::WRN492, "WRN492 - Following sea diffraction IRF", p, " missing for heading", h.heading * DEGREES);
            core::write(6, "(a)", "         Frequency range will be incomplete");
        }
    }
}

// The heading of the next table: the one there is, or the one picked from two or more.
// False when the user ends (index 0, QUIT, or after a QUIT at "Hit RETURN").
bool pick_heading(const std::vector<IrfHeading>& hs, bool ask_again_only, const IrfHeading*& h) {
    h = nullptr;
    if (hs.size() == 1) {
        h = &hs[0];
    } else if (hs.size() >= 2) {
        core::write_line(6, "");
        line("Diffraction and F-K IRFs have been read for the following wave headings:");
        heading_list(hs);
        if (ask_again_only) return false;
        int pick = 0;
        while (true) {
            int quit = 0;
            // Reset to 1 before each prompt so that an empty answer takes the default of 1.
            pick = 1;
            core::IINPUT(5, 6, "Select heading by index (0 to exit) =>", pick, "1", quit);
            if (quit != 0 || pick == 0) return false;
            if (pick >= 1 && pick <= static_cast<int>(hs.size())) break;
        }
        h = &hs[static_cast<std::size_t>(pick - 1)];
    }
    return true;
}

// What one row of the table needs: the transformed coefficients, the heading, the rigid-body
// mass matrix and the scales.
struct RaoRowInput {
    const outfile::TimeHistoryStore& st;
    const RaoData& d;
    const IrfHeading& h;
    const std::array<std::array<float, 6>, 6>& M;
    float speed, fs, angle_factor, length_scale;
};

// The branch of the encounter frequency WE of wave frequency W: 1 the lower root, 2 the
// upper one, 3 a negative encounter frequency (following seas only).
int encounter_branch(const IrfHeading& h, double tau, float w, float we) {
    if (h.head_seas) return 1;
    if (we < 0.0F) return 3;
    if (std::fabs(tau) > 0.0) {
        // The discriminant is clamped at 0, so an encounter frequency past the peak still yields
        // two equal roots.
        const double rr = std::sqrt(std::max(0.0, 1.0 - 4.0 * tau * std::fabs(we)));
        const double w1 = (1.0 - rr) / (2.0 * tau), w2 = (1.0 + rr) / (2.0 * tau);
        // The root closer to w decides the branch. For example, tau = 0.5 and w = 1.5 give we =
        // 0.375, rr = 0.5 and roots 0.5 and 1.5, so w = 1.5 is on branch 2. A zero tau always
        // gives branch 1.
        if (std::fabs(w2 - w) < std::fabs(w1 - w)) return 2;
    }
    return 1;
}

// The row of wave frequency W on unit OUT: amplitude and phase of each motion, or a message
// when the coefficients are unknown there or the system is singular.
void rao_row(const RaoRowInput& in, float w, int out) {
    const RaoData& d = in.d;
    const double tau = static_cast<double>(in.speed * std::cos(in.h.heading));
    // The encounter frequency may be negative in following seas. The coefficients are then read at
    // its absolute value nu on branch 3.
    const float we = static_cast<float>(w - tau * w * w);
    const float nu = std::fabs(we);
    const int p = encounter_branch(in.h, tau, w, we);
    const auto pu = static_cast<std::size_t>(p - 1);
    // A branch with no record prints no row and no message.
    if (in.h.branch[pu] < 1) return;
    // Outside the transformed frequencies the coefficients are unknown, not zero.
    const Curve rad{d.w, d.nf}, exc{d.W[pu], d.NFP[pu]};
    float probe = 0.0F;
    // Without any radiation record, only the excitation range is checked.
    const bool rad_ok = d.radiation_list.empty() || rad.at(nu, d.w, probe);
    if (!rad_ok || !exc.at(nu, d.W[pu], probe)) {
        core::write(6, msg::RAO_OUTSIDE, msg::RAO_OUTSIDE_1, nu * in.fs, msg::RAO_OUTSIDE_2);
        return;
    }
    // Row i is the equation of force component i, column j the motion j, as in
    // the stiffness and mass matrices: S x = -X with S = C - nu^2 (M + A) + i nu B.
    std::vector<float> S(144, 0.0F), r(12, 0.0F);
    auto at = [&](int i, int j) -> float& { return S[static_cast<std::size_t>(i - 1) + 12 * static_cast<std::size_t>(j - 1)]; };
    for (int i = 1; i <= 6; ++i) {
        const auto iu = static_cast<std::size_t>(i - 1);
        if (d.radiation[iu] == 0) continue;  // a motion without its response stays 0
        for (int j = 1; j <= 6; ++j) {
            const auto ju = static_cast<std::size_t>(j - 1);
            if (d.radiation[ju] == 0) continue;
            float a = 0.0F, b = 0.0F;
            // A[j][i] is force component i due to motion j, which fills row i, column j of S.
            rad.at(nu, d.A[ju][iu], a);
            rad.at(nu, d.B[ju][iu], b);
            const float sr = IrfMatrixElement(in.st, in.st.irf_stiffness, i, j) - nu * nu * (in.M[iu][ju] + a);
            at(i, j) = sr;
            at(i, j + 6) = -nu * b;
            at(i + 6, j) = nu * b;
            at(i + 6, j + 6) = sr;
        }
        float xr = 0.0F, xi = 0.0F;
        exc.at(nu, d.XR[pu][iu], xr);
        exc.at(nu, d.XI[pu][iu], xi);
        r[iu] = -xr;
        r[iu + 6] = -xi;
    }
    // Motions without a radiation record get identity rows and zero right-hand sides, so the
    // system stays square and those motions solve to 0.
    for (int j = 1; j <= 6; ++j) {
        if (d.radiation[static_cast<std::size_t>(j - 1)] != 0) continue;
        at(j, j) = 1.0F;
        at(j + 6, j + 6) = 1.0F;
    }
    std::vector<int> ipvt(12);
    core::LUFACT(12, 12, S, ipvt);
    if (core::LUSOLV(12, 12, S, ipvt, r) != 0) {  // e.g. nu = 0 without surge stiffness
        core::write(6, msg::RAO_OUTSIDE, msg::RAO_SINGULAR_1, w * in.fs, msg::RAO_SINGULAR_2);
        return;
    }
    core::Items it;
    it.add(w * in.fs);
    for (int j = 0; j < 6; ++j) {
        const auto ju = static_cast<std::size_t>(j);
        float amp = 0.0F, ph = 0.0F;
        if (d.radiation[ju] != 0) {
            const double xr = r[ju], xi = r[ju + 6];
            amp = static_cast<float>(std::sqrt(xr * xr + xi * xi));
            ph = core::ATAN2Z(r[ju + 6], r[ju]);
        }
        // Translations are written as solved; rotations are multiplied by angle_factor over
        // length_scale.
        it.add(static_cast<double>(j < 3 ? amp : amp * in.angle_factor / in.length_scale));
        it.add(core::WRAP360(ph * DEGREES));
    }
    core::write_items(out, "(e13.5,6(d13.5,f6.1))", it);
}

}  // namespace

void IrfToRao(float dt, float mass, const std::array<std::array<float, 3>, 3>& inertia, float speed,
              std::string_view name, int name_len, float gravity_scale, float length_scale, float angle_factor) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    // The same frequency scale sqrt(g/L) as the coefficient tables.
    const float fs = std::sqrt(gravity_scale / length_scale);
    // The name length is clamped to the string, so a negative or oversized length cannot cut
    // outside it.
    const std::string title(name.substr(0, static_cast<std::size_t>(std::clamp(name_len, 0, static_cast<int>(name.size())))));

    RaoData d;
    const std::vector<IrfHeading> hs = IrfHeadings(st);
    report_irfs(st, hs, d);
    std::vector<float> freqs;
    if (!frequency_list(fs, freqs)) return;

    // Rigid-body mass about the centre of gravity; translations and rotations uncoupled.
    std::array<std::array<float, 6>, 6> M{};
    for (int i = 0; i < 3; ++i) M[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = mass;
    // Given inertia[j][i] = I(i+1, j+1), this sets M[3+r][3+s] = I(r+1, s+1).
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t s = 0; s < 3; ++s) M[3 + r][3 + s] = inertia[s][r];

    IrfCoefficientTables& tb = irf_tables();
    bool ask_again_only = false;  // a QUIT at "Hit RETURN" ends at the next heading question
    while (true) {
        const IrfHeading* h = nullptr;
        if (!pick_heading(hs, ask_again_only, h)) return;
        core::write_line(6, "");
        line("Enter file name for motion RAO (BLANK to write to screen)");
        int lname = 0, mode = 1, status = 0;
        const std::string deflt = tb.rao_file.empty() ? std::string(" ") : tb.rao_file;
        core::OPNFIL(5, 6, RAO_UNIT, " ", tb.rao_file, deflt, lname, mode, " ", {}, status);
        // A QUIT at the file name returns to the heading question when there are several headings;
        // otherwise it ends the run.
        if (status == 1) {
            line(msg::RAO_ABORTED);
            if (hs.size() >= 2) continue;
            return;
        }
        const int out = status == 0 ? RAO_UNIT : 6;

        // Transforms are redone for every table, because the excitation depends on the heading
        // picked.
        transform_radiation(st, dt, d);
        if (h != nullptr) transform_excitation(st, *h, dt, d);
        table_header(out, title);
        if (h != nullptr) {  // no excitation: header only
            const RaoRowInput in{st, d, *h, M, speed, fs, angle_factor, length_scale};
            for (const float w : freqs) rao_row(in, w, out);
        }

        if (out == RAO_UNIT) {
            core::close(RAO_UNIT);
            const std::string file = tb.rao_file.substr(0, static_cast<std::size_t>(std::max(lname, 0)));
            core::say_written(file, "(1x,a,a)", "Motion RAOs written to file ", file);
        }
        std::string answer;
        int quit = 0;
        core::TINPUT(5, 6, msg::HIT_RETURN, answer, "", quit, 40);
        // With a single heading, one table ends the run.
        if (hs.size() < 2) return;
        if (quit != 0) ask_again_only = true;
    }
}

}  // namespace zeview::analyses
