// irf_frequency_domain.cpp: the console transform of the impulse responses of an
// impulsive-motion or IRF file into added mass, damping and wave excitation.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analyses/irf.hpp"
#include "analyses/messages.hpp"
#include "config/config.hpp"
#include "core/console.hpp"
#include "core/fio.hpp"
#include "core/series.hpp"
#include "outfile/outfile.hpp"
#include "records/stats.hpp"
#include "analyses/analyses_internal.hpp"

namespace zeview::analyses {

namespace {

// The lower-case mode names go into running text, and the capitalised ones into the menu entries.
constexpr std::array<const char*, 6> MODE_NAMES{"surge", "sway", "heave", "roll", "pitch", "yaw"};
constexpr std::array<const char*, 6> MODE_TITLES{"Surge", "Sway", "Heave", "Roll", "Pitch", "Yaw"};
// The width each menu line is padded or cut to, and the same width passed to SELOPT.
constexpr int ENTRY_LEN = 50;

// Only waits for the user; a QUIT typed here is ignored.
void hit_return() {
    std::string answer;
    int quit = 0;
    core::TINPUT(5, 6, msg::HIT_RETURN, answer, "", quit);
}

// Prints the count the cut-off asked for and the MAXFRQ limit it was held to, or nothing when the
// cut-off fitted.
void skipped_warning(int skipped) {
    if (skipped <= 0) return;
    core::write(6, msg::WRN434, msg::WRN434_1, skipped, msg::WRN434_2);
    core::write(6, msg::WRN434, msg::WRN434_3, MAXFRQ, ".");
}

// Added mass and damping of motion j (record r) from its radiation responses.
void radiation(const outfile::TimeHistoryStore& st, int r, int j, float dt) {
    IrfCoefficientTables& tb = irf_tables();
    line("Transforming radiation impulse response function...");
    IrfSpectrum sp;
    std::vector<float> a, b;
    // Each component reruns the transform on the same record, so W is rewritten with the same
    // frequencies each time. NF and the skipped count come from the last component.
    for (int c = 1; c <= 6; ++c) {
        IrfRadiation(st, r, c, j, dt, sp, a, b);
        const auto cu = static_cast<std::size_t>(c - 1);
        for (std::size_t k = 0; k < a.size(); ++k) {
            tb.A[k][cu] = a[k];
            tb.B[k][cu] = b[k];
            tb.W[k] = sp.w[k];
        }
    }
    tb.NF = sp.nf;
    tb.skipped = sp.wanted;
    tb.jmotion = j;
}

// Wave excitation of one heading, every branch it has a record for.
void excitation(const outfile::TimeHistoryStore& st, const IrfHeading& h, float dt) {
    IrfCoefficientTables& tb = irf_tables();
    // tau = U cos(heading) is the factor of the encounter relation we = w - tau w^2 that the
    // excitation table later inverts.
    tb.tau = static_cast<double>(config::control_data().USHIP * std::cos(h.heading));
    tb.head_seas = h.head_seas;
    // Zeroed so that a branch without a record contributes no rows.
    tb.NFP = {0, 0, 0};
    tb.skipped = 0;
    line("Transforming diffraction impulse response function(s)...");
    const int nb = h.head_seas ? 1 : 3;
    IrfSpectrum sp;
    for (int p = 1; p <= nb; ++p) {
        const int r = h.branch[static_cast<std::size_t>(p - 1)];
        if (r < 1) continue;
        const outfile::IrfBlock& b = st.irf_blocks[static_cast<std::size_t>(r - 1)];
        const auto pu = static_cast<std::size_t>(p - 1);
        for (int c = 1; c <= 6; ++c) {
            // Diffraction and Froude-Krylov samples are summed into one excitation response before
            // the transform.
            IrfTransform(dt, IrfSampleTimes(b), IrfSamples(b, c, true), sp);
            const auto cu = static_cast<std::size_t>(c - 1);
            for (int k = 0; k < sp.nf; ++k) {
                const auto ku = static_cast<std::size_t>(k);
                tb.WE[pu][ku] = sp.w[ku];
                const double cc = sp.c[ku], ss = sp.s[ku];
                tb.X[pu][ku][cu] = static_cast<float>(std::sqrt(cc * cc + ss * ss));
                // The phase comes from the pair (s, -c), while the amplitude is sqrt(c^2 + s^2).
                tb.PHI[pu][ku][cu] = core::ATAN2Z(sp.s[ku], -sp.c[ku]);
            }
        }
        tb.NFP[pu] = sp.nf;
        // The largest count wanted over the branches, so a single warning covers them all.
        tb.skipped = std::max(tb.skipped, sp.wanted);
    }
}

// A menu line. Radiation entries carry their record, and diffraction heading h is kept as kind -h
// so that -kind - 1 indexes the heading list.
struct Entry {
    std::string text;
    int kind = 0;    // 1-6 radiation, 11 matrices, -h diffraction heading h
    int record = 0;  // radiation record
};

}  // namespace

void IrfToFrequencyDomain() {
    const outfile::OutputHeader& h = outfile::output_header();
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const config::CONTROL_DATA& ctl = config::control_data();
    IrfCoefficientTables& tb = irf_tables();
    // Scales the non-dimensional frequencies of the tables into dimensional ones for output.
    const float fs = std::sqrt(h.GRAVOUT / h.LENOUT);
    const float dt = ctl.DTH;
    bool end = false;
    // A file that does not start at step 1 is refused. The introduction is still printed, and the
    // return happens after it.
    if (st.first_step > 1) {
        blank();
        line(msg::ERR478_1);
        line(msg::ERR478_2);
        line(msg::ERR478_3);
        hit_return();
        end = true;
    }
    const int mixed = std::abs(ctl.MIXED);
    if (mixed != 2) {
        int j = 0;
        if (mixed < 2) {
            // j is the last motion whose switch is on, and it labels the tables. MIXED above 2
            // skips this step, leaving j at 0.
            for (int m = 1; m <= 6; ++m) {
                if (ctl.SWTCH[static_cast<std::size_t>(m - 1)] > 0) j = m;
            }
            blank();
            line("This option will transform the computed impulse response function for");
            if (j > 0) {
                line(std::string("impulsive acceleration in ") + MODE_NAMES[static_cast<std::size_t>(j - 1)] +
                     " and compute the corresponding frequency ");
            } else {
                core::write(6, "(1x,a,i5)", "LOGIC error - qtb=", 0);
            }
            line("domain added mass and damping coefficients");
            blank();
        }
        if (end) return;
        // The force per step after the impulse, and the transient added mass at its start.
        line("Transforming impulse response function...");
        // The shortest of the step count and the two arrays, so no index runs past any of them.
        const int n = std::min({st.NSTEP, static_cast<int>(st.impulse_damping.size()),
                                static_cast<int>(st.step_time.size())});
        std::vector<float> t(static_cast<std::size_t>(std::max(n, 0)));
        for (int i = 0; i < n; ++i) t[static_cast<std::size_t>(i)] = st.step_time[static_cast<std::size_t>(i)];
        IrfSpectrum sp;
        for (int c = 1; c <= 6; ++c) {
            const auto cu = static_cast<std::size_t>(c - 1);
            std::vector<float> y(t.size());
            for (std::size_t i = 0; i < y.size(); ++i) y[i] = st.impulse_damping[i][cu];
            const float tam0 = st.impulse_added_mass.empty() ? 0.0F : st.impulse_added_mass[0][cu];
            IrfTransform(dt, t, y, sp);
            for (int k = 0; k < sp.nf; ++k) {
                const auto ku = static_cast<std::size_t>(k);
                // Added mass is c(k) plus the transient added mass at the first step, and damping
                // is w(k) s(k). For example, w = 0.5 and s = 2 give B = 1.
                tb.A[ku][cu] = sp.c[ku] + tam0;
                tb.B[ku][cu] = sp.w[ku] * sp.s[ku];
                tb.W[ku] = sp.w[ku];
            }
        }
        tb.NF = sp.nf;
        tb.skipped = sp.wanted;
        tb.jmotion = j;
        skipped_warning(tb.skipped);
        // j doubles as the file kind, so kind 0 to 6 asks for the added mass and damping files
        // only.
        IrfCoefficientFiles(j, false, fs);
        return;
    }

    blank();
    line("This option will transform selected computed radiation impulse response ");
    line("functions (IRFs) to get the corresponding frequency domain added mass");
    line("and damping coefficients -or- transform selected diffraction &");
    line("Froude-Krylov IRFs to get the corresponding frequency domain wave excitation");
    // Records beyond any of the three counts are ignored.
    const int nrec = std::min({st.irf_count, static_cast<int>(st.irf_kind.size()), static_cast<int>(st.irf_blocks.size())});
    std::vector<Entry> entries;
    for (int r = 1; r <= nrec; ++r) {
        const int kind = st.irf_kind[static_cast<std::size_t>(r - 1)];
        if (kind >= 1 && kind <= 6) {
            entries.push_back({std::string(" - Radiation IRF in ") + MODE_TITLES[static_cast<std::size_t>(kind - 1)], kind, r});
        }
    }
    const bool radiation_entries = !entries.empty();
    // The matrix entry is added after the radiation entries and before the headings, so menu
    // numbers follow that order.
    if (st.irf_matrices_read) {
        entries.push_back({" - Infinite Frequency Added Mass", 11, 0});
        blank();
        line("If the infinite frequency added mass is selected, the frequency independent");
        line("added mass, damping, and stiffness matrices will be output");
    } else if (radiation_entries) {
        blank();
        line("NOTE: The added mass and damping coefficients will NOT include");
        line("      the frequency independent terms as they were not read from the");
        line("      ZEMA output file.");
    }
    const std::vector<IrfHeading> headings = IrfHeadings(st);
    for (std::size_t k = 0; k < headings.size(); ++k) {
        entries.push_back({core::fmt("(a,f7.2)", " - Diffraction IRF - heading", headings[k].heading * DEGREES),
                           -static_cast<int>(k + 1), 0});
    }
    if (end) return;

    std::vector<std::string> texts;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        std::string t = core::fmt("(i2,a)", static_cast<int>(k + 1), entries[k].text);
        t.resize(ENTRY_LEN, ' ');
        texts.push_back(std::move(t));
    }
    // Every entry stays enabled for the whole menu. The extra element keeps the array non-empty
    // when there are no entries.
    const auto on = std::make_unique<bool[]>(entries.size() + 1);
    std::fill_n(on.get(), entries.size(), true);
    while (true) {
        int choice = 0, quit = 0;
        core::SELOPT("IRFs Available for Transformation:", static_cast<int>(entries.size()),
                     std::span<const bool>(on.get(), entries.size()), texts, ENTRY_LEN, " 0 - Return to main menu", "0",
                     choice, quit);
        // A QUIT, a 0 or an out-of-range number returns to the main menu; otherwise the menu comes
        // back after each set of files.
        if (quit != 0 || choice < 1 || choice > static_cast<int>(entries.size())) return;
        const Entry& e = entries[static_cast<std::size_t>(choice - 1)];
        int kind = e.kind;
        if (e.kind >= 1 && e.kind <= 6) {
            radiation(st, e.record, e.kind, dt);
        } else if (e.kind == 11) {
            // The matrices need no transform, so a warning left over from an earlier choice is
            // cleared.
            tb.skipped = 0;
        } else {
            excitation(st, headings[static_cast<std::size_t>(-e.kind - 1)], dt);
            kind = 7;
        }
        skipped_warning(tb.skipped);
        // With the matrices read, radiation choices also ask for a stiffness file.
        IrfCoefficientFiles(kind, st.irf_matrices_read, fs);
        hit_return();
    }
}

}  // namespace zeview::analyses
