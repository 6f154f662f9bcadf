// irf_coefficient_files.cpp: the files of the frequency-domain coefficients: added mass,
// damping and stiffness of one motion, wave excitation of one heading, or the
// frequency-independent matrices; to files or the console.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analyses/irf.hpp"
#include "analyses/messages.hpp"
#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "records/stats.hpp"
#include "analyses/analyses_internal.hpp"

namespace zeview::analyses {

namespace {

// Unit numbers of the up to three output files, taken in prompt order: index 0 for added mass or
// wave excitation, 1 for damping and 2 for stiffness.
constexpr std::array<int, 3> UNITS{15, 16, 17};

// Where one table goes. It stays on the console unless its prompt returned status 0, so a table
// whose prompt was never reached after a QUIT also stays on unit 6.
struct Target {
    int unit = 6;          // 6: the console
    bool created = false;  // nothing was at the name: a QUIT removes it
    std::string name;
};

// The name of the file read, as the titles show it.
std::string file_read() {
    // A name whose significant part is a lone blank shows as nothing in the titles.
    const std::string& n = outfile::output_header().file_name;
    return std::string(core::significant(n)) == " " ? std::string() : std::string(core::significant(n));
}

// Header of a coefficient table: the letter, component i and motion j of each column.
void motion_header(int unit, const char* letter, int j) {
    // Column labels are the letter, then component i, then motion j. For example, letter "b" with
    // j = 3 gives "b13", "b23" up to "b63" after the frequency label.
    core::Items it;
    it.add(std::string_view("   freq. "));
    for (int i = 1; i <= 6; ++i) {
        it.add(std::string_view(letter));
        it.add(i);
        it.add(j);
    }
    core::write_items(unit, "(a13,6(5x,a1,2i1,5x))", it);
}

// Labels are the letter, the component and a literal "j", such as "a1j" to "a6j"; each row of
// matrix_table then starts with its own j.
void matrix_header(int unit, const char* letter) {
    core::Items it;
    it.add(std::string_view("    j"));
    for (int i = 1; i <= 6; ++i) {
        it.add(std::string_view(letter));
        it.add(i);
        it.add(std::string_view("j"));
    }
    core::write_items(unit, "(a5,6(5x,a1,i1,a1,5x))", it);
}

// Writes the NF rows of the last transform kept in irf_tables(). The frequency is made dimensional
// by fs, and each coefficient is divided by mass, so the caller must have ruled out a zero mass.
void motion_table(int unit, const char* title, const char* letter, bool damping, float fs, float mass) {
    const IrfCoefficientTables& tb = irf_tables();
    core::write(unit, "(a,a)", title, file_read());
    motion_header(unit, letter, tb.jmotion);
    for (int k = 0; k < tb.NF; ++k) {
        const auto ku = static_cast<std::size_t>(k);
        core::Items it;
        it.add(tb.W[ku] * fs);
        for (int i = 0; i < 6; ++i) it.add((damping ? tb.B[ku][static_cast<std::size_t>(i)] : tb.A[ku][static_cast<std::size_t>(i)]) / mass);
        core::write_items(unit, "(7e13.5)", it);
    }
}

// A single row at frequency 0, because the stiffness has no frequency. With jmotion 0 (no motion
// found) every column is written as 0.
void stiffness_table(int unit, float mass) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const int j = irf_tables().jmotion;
    core::write(unit, "(a,a,a)", "Stiffness from ZEMA file ", file_read(), " (Frequency Independent)");
    motion_header(unit, "c", j);
    core::Items it;
    it.add(0.0F);
    for (int i = 1; i <= 6; ++i) it.add(j >= 1 ? IrfMatrixElement(st, st.irf_stiffness, i, j) / mass : 0.0F);
    core::write_items(unit, "(7e13.5)", it);
}

// One row per motion j up to m.n, holding column j of the matrix over every component i, divided
// by mass.
void matrix_table(int unit, const char* title, const char* letter, const outfile::IrfMatrix& m, float mass) {
    core::write(unit, "(a,a)", title, file_read());
    matrix_header(unit, letter);
    for (int j = 1; j <= m.n; ++j) {
        core::Items it;
        it.add(j);
        for (int i = 1; i <= m.n; ++i) it.add(m(i, j) / mass);
        // More than four ships: the rest of the column on lines of its own.
        core::write_items(unit, "(i5,24e13.5:/(5x,24e13.5))", it);
    }
}

// p (branch) and k (row) count from 1. Each component adds its amplitude over mass and its phase
// converted to degrees and wrapped by WRAP360.
void excitation_row(int unit, float w, float we, int p, int k, float fs, float mass) {
    const IrfCoefficientTables& tb = irf_tables();
    const auto pu = static_cast<std::size_t>(p - 1), ku = static_cast<std::size_t>(k - 1);
    core::Items it;
    it.add(w * fs);
    it.add(we * fs);
    for (std::size_t c = 0; c < 6; ++c) {
        it.add(tb.X[pu][ku][c] / mass);
        it.add(core::WRAP360(DEGREES * tb.PHI[pu][ku][c]));
    }
    core::write_items(unit, "(2e13.5,6(e13.5,f6.1))", it);
}

void excitation_table(int unit, float fs, float mass) {
    const IrfCoefficientTables& tb = irf_tables();
    core::write(unit, "(a,a)", "Wave Excitation Coefficients from ZEMA file ", file_read());
    core::Items h1;
    h1.add(std::string_view("Wave     "));
    h1.add(std::string_view("Encounter"));
    for (int c = 1; c <= 6; ++c) {
        h1.add(std::string_view("X"));
        h1.add(c);
    }
    core::write_items(unit, "(2(1x,a9,3x),6(9x,a1,i1,8x))", h1);
    core::Items h2;
    h2.add(std::string_view("Frequency"));
    h2.add(std::string_view("Frequency"));
    for (int c = 1; c <= 6; ++c) h2.add(std::string_view("Amplitude  Phase"));
    core::write_items(unit, "(2(1x,a9,3x),6(3x,a16))", h2);

    // Rows whose encounter frequency no wave frequency meets are left out and counted.
    int missing_branch = 0;
    float missing_we = 0.0F;
    // Only the first unmatched row is remembered for the message. In following seas, unmatched
    // rows on branches 1 and 2 with a non-zero tau are left out without being counted.
    auto row = [&](int p, int k) {
        const float we = tb.WE[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(k - 1)];
        float w = 0.0F;
        if (WaveFrequencyOfEncounter(tb.head_seas, p, tb.tau, we, w)) {
            excitation_row(unit, w, we, p, k, fs, mass);
        } else if (tb.head_seas || p == 3 || std::fabs(tb.tau) <= 1.0e-6) {
            if (missing_branch == 0) {
                missing_branch = p;
                missing_we = we;
            }
        }
    };
    if (tb.head_seas) {
        for (int k = 1; k <= tb.NFP[0]; ++k) row(1, k);
    } else {
        for (int k = 1; k <= tb.NFP[0]; ++k) row(1, k);
        // Branch 2 is walked backwards because on the upper root w = (1 + sqrt(1 - 4 tau we)) / (2
        // tau) the wave frequency falls as the encounter frequency rises. Walking it this way
        // keeps the wave frequency rising down the table.
        for (int k = tb.NFP[1]; k >= 1; --k) row(2, k);
        for (int k = 1; k <= tb.NFP[2]; ++k) row(3, k);
    }
    if (missing_branch > 0) {
        core::write(6, msg::NO_WAVE_FREQUENCY, msg::NO_WAVE_FREQUENCY_TEXT_1, missing_branch,
                    msg::NO_WAVE_FREQUENCY_TEXT_2, missing_we * fs);
    }
}

}  // namespace

// Kind 7 asks for one file. Kind 11, or any kind when the matrices were read, asks for three; the
// rest ask for two. Each prompt offers the name last given at that position, and the name given is
// stored back into tb.file_names.
bool IrfCoefficientFiles(int kind, bool matrices, float fs) {
    IrfCoefficientTables& tb = irf_tables();
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const float mass = config::control_data().ship[0].SMA;
    int nfiles = 1;
    std::array<std::string_view, 3> prompts{"Enter file name for wave excitation coefficients (BLANK to write to screen)", "", ""};
    if (kind != 7) {
        prompts = {"Enter file name for added mass coefficients (BLANK to write to screen)",
                   "Enter file name for damping coefficients (BLANK to write to screen)",
                   "Enter file name for stiffness coefficients (BLANK to write to screen)"};
        nfiles = kind == 11 || matrices ? 3 : 2;
    }
    std::array<Target, 3> to;
    bool quit = false;
    // The prompts stop at the first QUIT, so the later targets keep unit 6 and are skipped when
    // closing.
    for (int f = 0; f < nfiles && !quit; ++f) {
        const auto fu = static_cast<std::size_t>(f);
        core::write_line(6, " ");
        core::write(6, "(1x,a)", prompts[fu]);
        std::string& name = tb.file_names[fu];
        const std::string deflt = name.empty() ? std::string(" ") : name;
        int lname = 0, mode = 1, status = 0;
        // Status 1 is a QUIT and status 0 an opened file; any other status leaves that table on
        // the console.
        core::OPNFIL(5, 6, UNITS[fu], " ", name, deflt, lname, mode, " ", {}, status);
        if (status == 1) {
            quit = true;
        } else if (status == 0) {
            to[fu].unit = UNITS[fu];
            to[fu].name = name.substr(0, static_cast<std::size_t>(std::max(lname, 0)));
            // This is recorded now so that, if nothing gets written, the message below can say the
            // new file was removed.
            to[fu].created = core::inquire(UNITS[fu]).created;
        }
    }
    // Every value written is divided by the mass: a zero mass writes nothing.
    const bool no_mass = !quit && !(std::fabs(mass) > 0.0F);
    if (no_mass) core::write(6, "(1x,a)", msg::ZERO_MASS);
    // Nothing is written after a QUIT or with a zero mass; files opened by earlier prompts are
    // still closed below.
    if (!quit && !no_mass) {
        if (kind == 7) {
            excitation_table(to[0].unit, fs, mass);
        } else if (kind == 11) {
            matrix_table(to[0].unit, "Frequency Independent Added Mass from ZEMA file ", "a", st.irf_added_mass, mass);
            matrix_table(to[1].unit, "Frequency Independent Damping from ZEMA file ", "b", st.irf_damping, mass);
            matrix_table(to[2].unit, "Frequency Independent Stiffness from ZEMA file ", "c", st.irf_stiffness, mass);
        } else {
            motion_table(to[0].unit, "Added Mass Coefficients from ZEMA file ", "a", false, fs, mass);
            motion_table(to[1].unit, "Damping Coefficients from ZEMA file ", "b", true, fs, mass);
            if (matrices) stiffness_table(to[2].unit, mass);
        }
    }
    core::write_line(6, " ");
    // The messages are indexed like the prompts, so the first one depends on whether the
    // excitation or the added mass went to file 0.
    const std::array<const char*, 3> done{kind == 7 ? "Wave Excitation coefficients written to file "
                                                    : "Added Mass coefficients written to file ",
                                          "Damping coefficients written to file ", "Stiffness coefficients written to file "};
    // The loop goes over all three slots because unreached and console targets are skipped by
    // their unit of 6.
    for (std::size_t f = 0; f < 3; ++f) {
        if (to[f].unit == 6) continue;
        const bool written = !quit && !no_mass;
        // A file this call made and left empty does not stay behind.
        core::close(to[f].unit, !written);
        if (written) {
            core::say_written(to[f].name, "(1x,a,a)", done[f], to[f].name);
        } else if (to[f].created) {
            core::write(6, "(1x,a,a)", msg::EMPTY_REMOVED, to[f].name);
        }
    }
    if (quit) core::write(6, "(1x,a)", msg::IMPULSE_ABORTED);
    // True only when a prompt was quit; a zero mass still returns false.
    return quit;
}

}  // namespace zeview::analyses
