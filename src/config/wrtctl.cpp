// wrtctl.cpp: WRTCTL, the control data set written as a commented control file.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/messages.hpp"
#include "config/echo_read.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::config {

namespace {

// Entry k (from 0) of an array, or 0 where the array does not reach.
template <class T>
T at(const std::vector<T>& v, long long k) {
    // Negative or past-the-end indices give a value-initialized T, so counts larger than the
    // stored arrays write zeros. With a four-entry WAVEPRM, at(WAVEPRM,5) is 0.
    return k >= 0 && k < static_cast<long long>(v.size()) ? v[static_cast<std::size_t>(k)] : T{};
}

// Writes the 33 control records as comment lines plus values. Only the first ship entry,
// ctl.ship[0], is written. inaccurate_ is set whenever a count passed its table and the last entry
// was repeated.
class ControlWriter {
public:
    // s_ is used for the ship records 25, 26 and 30 to 33; names_ may be empty, which changes the
    // record 28 lines.
    ControlWriter(int unit, const CONTROL_DATA& ctl, std::span<const std::string> names)
        : u_(unit), c_(ctl), s_(ctl.ship[0]), names_(names) {}

    void record(int k);
    bool inaccurate() const { return inaccurate_; }

private:
    void comment(std::string_view text) { core::write_line(u_, text); }
    // A text value on its own line, at least one blank.
    void value(const std::string& text) {
        // Trailing blanks are stripped, and an empty or all-blank value is written as one blank,
        // so the line still exists.
        std::string t = text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        core::write_line(u_, t.empty() ? std::string(" ") : t);
    }
    template <class... A>
    void line(std::string_view format, const A&... a) {
        core::write(u_, format, a...);
    }
    // The warning is written into the control file itself, and the flag makes WRTCTL also report
    // it on the message unit.
    void warn(std::string_view text) {
        comment(text);
        inaccurate_ = true;
    }
    // A comment line and the text value below it.
    void text(std::string_view note, const std::string& v) {
        comment(note);
        value(v);
    }
    void vec3(const std::array<float, 3>& v) { line("(3g14.6)", v[0], v[1], v[2]); }
    void auxout();
    void seaway();
    void roll_damping();
    void hull_lift();

    // The writers of the records, one each, in the file's order.
    void title() { text("!01 DESCR - Descriptive Title (max 80 char)", c_.DESCR); }
    void programmer_file() { text("!02 FPROG - Source file for programmer's input (blank for defaults)", c_.FPROG); }
    void autopilot_file() { text("!03 FAPLT - Source file for autopilot input (blank for defaults)", c_.FAPLT); }
    void geometry_file() { text("!04 FGEOM - Source file for geometry definition", c_.FGEOM); }
    void output_file() { text("!05 FOUT - Destination file for primary output", c_.FOUT); }
    void output_frequency();
    void pressure_file() { text("!07 FPOUT - File for pressure data output", c_.FPOUT); }
    void geometry_output_file() { text("!08 FGOUT - File for geometry output", c_.FGOUT); }
    void balance_file() { text("!09 FSOUT - File for balance check output", c_.FSOUT); }
    void beam_file() { text("!10 FBOUT - File for elastic beam output", c_.FBOUT); }
    void auxiliary_flags();
    void kernel();
    void calculation();
    void time_steps();
    void speed_and_depth();
    void start_position();
    void start_velocity();
    void forced_amplitude();
    void forced_frequency();
    void modes();
    void input_scales();
    void output_scales();
    void transformation();
    void mass();
    void centre_of_gravity();
    void symmetry();
    void components();
    void load_cuts();
    void viscosity_and_roll();
    void hull_lift_option();
    void fins();
    void bilge_keels();

    using Step = void (ControlWriter::*)();
    // Entry k-1 writes record k, so the order here must match the "!NN" numbers in the comments.
    static const std::array<Step, 33> RECORDS;

    int u_;
    const CONTROL_DATA& c_;
    const ShipControl& s_;
    std::span<const std::string> names_;
    bool inaccurate_ = false;
};

// Each flag as its shortest decimal text, two blanks before the 1st, 6th, 11th and 16th.
void ControlWriter::auxout() {
    std::string text;
    // Reads AUXOUT[0..19]. Twenty zero flags give "  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0".
    for (int k = 0; k < 20; ++k) {
        text += k % 5 == 0 ? "  " : " ";
        text += core::fmt("(i0)", c_.AUXOUT[k]);
    }
    core::write_line(u_, text);
}

void ControlWriter::seaway() {
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const auto& p = sd.SEAPRM;
    // Shared by ISEA 8, 7 and 6; ISEA 2 writes the same fields with its own format.
    const auto spectral_tail = [&] {
        comment("!21 (cont) SEAHD  SPREAD  NFREQ  NHEAD  IWVRLZ  NWSC");
        line("(2f10.5,4i6)", sd.SEAHD, sd.SPREAD, sd.NFREQ, sd.NHEAD, sd.IWVRLZ, sd.NWSC);
    };
    // Takes `count` values of WAVEPRM starting at `first`, with zero where WAVEPRM ends.
    const auto kind_params = [&](long long first, long long count) {
        std::vector<float> v;
        for (long long k = 0; k < count; ++k) v.push_back(at(w.WAVEPRM, first + k));
        return v;
    };
    switch (sd.ISEA) {
        case 8:
            comment("!21 ISEA  SIGWHT  TOMODAL  PEAKPRM (JONSWAP spectrum)");
            line("(i6,3g14.6)", sd.ISEA, p[0], p[1], p[2]);
            spectral_tail();
            break;
        case 7:
            comment("!21 ISEA SIGWHT1 TMODAL1 SHAPE1 SIGWHT2 TMODAL2 SHAPE2  (OCHI spectrum)");
            line("(i6,3g14.6)", sd.ISEA, p[0], p[1], p[2]);
            line("(6x,3g14.6)", p[3], p[4], p[5]);
            spectral_tail();
            break;
        case 6:
            comment("!21 ISEA  VWIND10  FETCH  PEAKPRM (JONSWAP spectrum)");
            line("(i6,3g14.6)", sd.ISEA, p[0], p[1], p[2]);
            spectral_tail();
            break;
        case 5: {
            // The mode count is stored as a real in WAVEPRM[0]; the mode data start at WAVEPRM[2],
            // three values per mode. Two modes take entries 2 to 7.
            const int n = detail::trunc_count(at(w.WAVEPRM, 0));
            comment("!21 ISEA  WAVE_NMODE  WAVE_HEAD  NWSC  (long-crested 2nd order stokes wave)");
            line("(2i6,g14.6,i6)", sd.ISEA, n, at(w.WAVEPRM, 1), sd.NWSC);
            comment("!21 (cont) MODE_AMP MODE_PHASE MODE_FREQ");
            line("(3g14.6)", kind_params(2, 3LL * n));
            break;
        }
        case 4: {
            const int d1 = detail::trunc_count(at(w.WAVEPRM, 0)), d2 = detail::trunc_count(at(w.WAVEPRM, 1));
            comment("!21 ISEA  WAVEDIM1 WAVEDIM2  NWSC  (Alternative linear wave representation)");
            line("(4i6)", sd.ISEA, d1, d2, sd.NWSC);
            comment("!21 (cont) KX KY AMP PHASE FREQ HEAD");
            // Six values per cell over d1*d2 cells: a 2 by 3 layout takes WAVEPRM[2] to
            // WAVEPRM[37].
            line("(6g14.6)", kind_params(2, 6LL * d1 * d2));
            break;
        }
        case 3:
            comment("!21 ISEA  WSPEC  NWSC  (Regular Stokes wave)");
            line("(3i6)", sd.ISEA, sd.NWAVES, sd.NWSC);
            comment("!21 (cont) FREQW  PHASEW  AMPW0  HEADW");
            // Only the first wave's values are written for ISEA 3.
            line("(4g14.6)", at(w.FREQW, 0), at(w.PHASEW, 0), at(w.AMPW0, 0), at(w.HEADW, 0));
            break;
        case 2:
            comment("!21 ISEA  SIGWHT  TMODAL (Bretschneider/Pierson-Moskowitz spectrum)");
            line("(i6,2g14.6)", sd.ISEA, p[0], p[1]);
            comment("!21 (cont) SEAHD  SPREAD  NFREQ  NHEAD  IWVRLZ  NWSC");
            line("(2f10.5,2i6,i8,i3)", sd.SEAHD, sd.SPREAD, sd.NFREQ, sd.NHEAD, sd.IWVRLZ, sd.NWSC);
            break;
        case 1:
            comment("!21 ISEA  NWAVES  NWSC");
            line("(3i6)", sd.ISEA, sd.NWAVES, sd.NWSC);
            comment("!21 (cont) FREQW  PHASEW  AMPW0  HEADW");
            for (int i = 0; i < sd.NWAVES; ++i)
                line("(4g14.6)", at(w.FREQW, i), at(w.PHASEW, i), at(w.AMPW0, i), at(w.HEADW, i));
            break;
        case 0:
            comment("!21 ISEA (no waves)");
            line("(i6)", 0);
            break;
        // An unknown ISEA is written as it is under an error note, and the scaling block below
        // still follows when ISEA and NWSC are both positive.
        default:
            comment("!21 ISEA (ERROR - Unsupported value)");
            line("(i6)", sd.ISEA);
            break;
    }
    // Scaling pairs appear only for positive ISEA. Entries past MXSPEC repeat the last pair and
    // raise the inaccurate flag.
    if (sd.ISEA > 0 && sd.NWSC > 0) {
        comment("!21 (cont) WSCSTP(i) WSCFAC(i) - wave scaling step/factor");
        for (int i = 1; i <= sd.NWSC; ++i) {
            const int j = std::min(i, MXSPEC) - 1;
            line("(i6,g14.6)", at(w.WSCSTP, j), at(w.WSCFAC, j));
        }
        if (sd.NWSC > MXSPEC) warn(msg::WRN359_MXSPEC);
    }
}

void ControlWriter::roll_damping() {
    const char* crit = "!30 (cont) CRITDAMP - ratio of linear critical damping coefficient";
    // Only IHROLL 2 to 8 have continuation lines; other values write none.
    switch (s_.IHROLL) {
        case 2:
        case 3:
            comment("!30 (cont) CFROLL CFROLL2 - linear, quadratic roll damping coefficients");
            line("(2g14.6)", s_.CFROLL, s_.CFROLL2);
            break;
        case 4:
            comment(crit);
            line("(g14.6)", s_.CRITDAMP);
            break;
        case 5:
            comment(crit);
            line("(g14.6)", s_.CRITDAMP);
            comment("!30 (cont) CFROLL2 - quadratic roll damping coefficient");
            line("(g14.6)", s_.CFROLL2);
            break;
        case 6:
            comment("!30 (cont) CFROLL CFROLL2 - linear, quadratic roll damping coefficients");
            line("(2g14.6)", s_.CFROLL, s_.CFROLL2);
            comment("!30 (cont) CFROLL3 CFROLL4 - added mass, cubic roll damping coefficients");
            line("(2g14.6)", s_.CFROLL3, s_.CFROLL4);
            break;
        case 7:
            comment(crit);
            line("(g14.6)", s_.CRITDAMP);
            comment("!30 (cont) CFROLL2 - quadratic roll damping coefficient, CFROLL5-scale factor (roll >15deg)");
            line("(2g14.6)", s_.CFROLL2, s_.CFROLL5);
            break;
        case 8:
            comment(crit);
            line("(g14.6)", s_.CRITDAMP);
            comment("!30 (cont) CFROLL3 - cubic roll damping factor (accel/rate^3)");
            line("(g14.6)", s_.CFROLL6);
            break;
        default:
            break;
    }
}

void ControlWriter::hull_lift() {
    const auto factors = [&] {
        comment("!31 (cont) fact_hlift(2) - factors for adjusting hull lift");
        line("(2g14.6)", s_.fact_hlift[0], s_.fact_hlift[1]);
    };
    switch (s_.IHLIFT) {
        case 2:
            comment("!31 (cont) cent_hlift(1-3) - Center of hull lift");
            line("(3g14.6)", s_.cent_hlift[0][0], s_.cent_hlift[0][1], s_.cent_hlift[0][2]);
            factors();
            break;
        case 6:
            comment("!31 (cont) cent_hlift(1-3,1) - Center of hull lift (drift vel)");
            line("(3g14.6)", s_.cent_hlift[0][0], s_.cent_hlift[0][1], s_.cent_hlift[0][2]);
            comment("!31 (cont) cent_hlift(1-3,1) - Center of hull lift (yaw rate)");
            line("(3g14.6)", s_.cent_hlift[1][0], s_.cent_hlift[1][1], s_.cent_hlift[1][2]);
            factors();
            break;
        case 8:
            comment("!31 (cont) ptransom(1-3) - coordinates of transom bottom at centerline in INPUT system");
            line("(3g14.6)", s_.ptransom[0], s_.ptransom[1], s_.ptransom[2]);
            comment("!31 (cont) blratio - ratio of average wetted beam at chine to LBP");
            line("(g14.6)", s_.blratio);
            comment("!31 (cont) deadriseang - deadrise angle amidships");
            line("(g14.6)", s_.deadriseang);
            // Only a note in the control file: the stored angle is written unchanged and
            // inaccurate_ is not set.
            if (s_.deadriseang > 30.0f || s_.deadriseang < 10.0f)
                comment("!WRN??? - Deadrise angle amidships will be limited between 10 and 30 degrees "
                        "for maneuvering forces calculations from empirical formulas");
            break;
        default:
            break;
    }
}

const std::array<ControlWriter::Step, 33> ControlWriter::RECORDS = {
    &ControlWriter::title,           &ControlWriter::programmer_file,      &ControlWriter::autopilot_file,
    &ControlWriter::geometry_file,   &ControlWriter::output_file,          &ControlWriter::output_frequency,
    &ControlWriter::pressure_file,   &ControlWriter::geometry_output_file, &ControlWriter::balance_file,
    &ControlWriter::beam_file,       &ControlWriter::auxiliary_flags,      &ControlWriter::kernel,
    &ControlWriter::calculation,     &ControlWriter::time_steps,           &ControlWriter::speed_and_depth,
    &ControlWriter::start_position,  &ControlWriter::start_velocity,       &ControlWriter::forced_amplitude,
    &ControlWriter::forced_frequency, &ControlWriter::modes,               &ControlWriter::seaway,
    &ControlWriter::input_scales,    &ControlWriter::output_scales,        &ControlWriter::transformation,
    &ControlWriter::mass,            &ControlWriter::centre_of_gravity,    &ControlWriter::symmetry,
    &ControlWriter::components,      &ControlWriter::load_cuts,            &ControlWriter::viscosity_and_roll,
    &ControlWriter::hull_lift_option, &ControlWriter::fins,                &ControlWriter::bilge_keels,
};

void ControlWriter::record(int k) {
    // Record numbers outside 1 to 33 write nothing.
    if (k >= 1 && k <= static_cast<int>(RECORDS.size())) (this->*RECORDS[static_cast<std::size_t>(k - 1)])();
}

void ControlWriter::output_frequency() {
    comment("!06 Output frequency for pressure, geometry, etc.");
    comment("!           POUT              GOUT              SOUT              BOUT");
    line("(12i6)", std::span<const int>(c_.POUT), std::span<const int>(c_.GOUT), std::span<const int>(c_.SOUT),
         std::span<const int>(c_.BOUT));
    // XPOUT is written only when the first POUT entry is -3.
    if (c_.POUT[0] == -3) {
        comment("!06 (cont) XPOUT - node point for pressure output at min/max of point motion");
        vec3(c_.XPOUT);
    }
}

void ControlWriter::auxiliary_flags() {
    comment("!11 AUXOUT(20) - Flags for auxiliary output files");
    auxout();
}

void ControlWriter::kernel() {
    comment("!12 IVEC - Use Non-vectorized (0) or vectorized (1) kernel");
    line("(i6)", c_.IVEC);
}

void ControlWriter::calculation() {
    comment("!13 CALTYP (1-4)  MOTYPE (forced/impulsive/free)  MIXED (Rankine/mixed/IRF)");
    line("(3i6)", c_.CALTYP, c_.MOTYPE, c_.MIXED);
    comment("!13 (cont) IFSMIX NXFS NYFS  IMSMIX NXMS NZMS - mixed-source surface points");
    line("(6i6)", c_.IFSMIX, c_.NXFS, c_.NYFS, c_.IMSMIX, c_.NXMS, c_.NZMS);
    comment("!13 (cont) XMIX  YMIX  ZMIX - mixed-source surface extent");
    line("(3g14.6)", c_.XMIX, c_.YMIX, c_.ZMIX);
    // FIRF0 is written only for MIXED 2 or -2.
    if (c_.MIXED == 2 || c_.MIXED == -2) text("!13 (cont) FIRF0 - Root name for impulse response function files", c_.FIRF0);
}

void ControlWriter::time_steps() {
    comment("!14 TINIT NSTEP DTH IRST - Initial Time, Number of Steps, Time Step, Restart");
    line("(g14.6,i6,g14.6,i6)", c_.TINIT, c_.NSTEP, c_.DTH, c_.IRST);
    // With IRST 0, the three restart file names are left out.
    if (c_.IRST == 0) return;
    text("!14 (cont) FRST - Name for restart file", c_.FRST);
    text("!14 (cont) FBDMEM - Name for body panel TGF influence file", c_.FBDMEM);
    text("!14 (cont) FWLMEM - Name for waterline TGF influence file", c_.FWLMEM);
}

void ControlWriter::speed_and_depth() {
    comment("!15 USHIP  UCURNT  DCURNT  WDEPTH - Steady speed, current vel/dir, water depth");
    line("(4g14.6)", c_.USHIP, c_.UCURNT, c_.DCURNT, c_.WDEPTH);
}

void ControlWriter::start_position() {
    comment("!16 PMGIN(1:6) Initial position and orientation in global frame");
    line("(3g14.6)", std::span<const float>(c_.PMGIN));
}

void ControlWriter::start_velocity() {
    comment("!17 VMGSHP(1:6) Initial Velocity and Rotation rate in ship fixed system");
    line("(3g14.6)", std::span<const float>(c_.VMGSHP));
}

void ControlWriter::forced_amplitude() {
    comment("!18 AMPM(1:6) Amplitude for forced sinusoidal motion (if MOTYPE=0)");
    line("(3g14.6)", std::span<const float>(c_.AMPM));
}

void ControlWriter::forced_frequency() {
    comment("!19 OMEGM(1:6) Frequency for forced sinusoidal motion (if MOTYPE=0)");
    line("(3g14.6)", std::span<const float>(c_.OMEGM));
}

void ControlWriter::modes() {
    comment("!20 SWTCH(1:6) Sets which modes of motion will be considered");
    line("(3i6)", std::span<const int>(c_.SWTCH));
}

void ControlWriter::input_scales() {
    comment("!22 GRAVIN  RHOIN  LENIN  ANGIN - Scale Factors for Input");
    line("(4g14.6)", c_.GRAVIN, c_.RHOIN, c_.LENIN, c_.ANGIN);
}

void ControlWriter::output_scales() {
    comment("!23 GRAVOUT  RHOOUT  LENOUT  ANGOUT - Scale Factors for Output");
    line("(4g14.6)", c_.GRAVOUT, c_.RHOOUT, c_.LENOUT, c_.ANGOUT);
}

void ControlWriter::transformation() {
    comment("!24 GSHIFT(3), GORIG(3), GROT(3) - Input geometry transformation");
    vec3(c_.GSHIFT);
    vec3(c_.GORIG);
    vec3(c_.GROT);
}

void ControlWriter::mass() {
    comment("!25 SMA - Ship mass, SMI(1,1),(2,1),(3,1),(1,2)...(3,3) Mom. of Inertia");
    line("(g14.6)", s_.SMA);
    // One line per SMI column, which gives the (1,1),(2,1),(3,1) order named in the comment.
    for (const auto& col : s_.SMI) vec3(col);
}

void ControlWriter::centre_of_gravity() {
    comment("!26 RGRAV - center of gravity in input system");
    vec3(s_.RGRAV);
}

void ControlWriter::symmetry() {
    comment("!27 SYMGEO= 1 for symmetry in calc., SYMINP =1 for symmetry in input");
    line("(2i6)", c_.SYMGEO, c_.SYMINP);
}

void ControlWriter::components() {
    comment("!28 NCOMP0 ...");
    line("(i6)", c_.NCOMP0);
    // A count of 0 or less writes only the count line.
    if (c_.NCOMP0 <= 0) return;
    comment("!28 (cont) KCTYPE0 NEWWL0 KSPWL0 SPWL0 NEWST0 KSPST0 SPST0,1->NCOMP0");
    for (int i = 1; i <= c_.NCOMP0; ++i) {
        const int j = std::min(i, MAXCMP) - 1;
        // Without names, each line ends with "  !" and the component number; with names, the
        // trimmed name follows, and a blank or missing name becomes one blank.
        if (names_.empty()) {
            line("(3i6,g14.6,2i6,g14.6,a,i3)", c_.KCTYPE0[j], c_.NEWWL0[j], c_.KSPWL0[j], c_.SPWL0[j], c_.NEWST0[j],
                 c_.KSPST0[j], c_.SPST0[j], "  !", i);
        } else {
            // j is clamped to MAXCMP but may still pass the end of names_, hence the range check.
            std::string name = j < static_cast<int>(names_.size()) ? names_[j] : "";
            while (!name.empty() && name.back() == ' ') name.pop_back();
            if (name.empty()) name.push_back(' ');
            line("(3i6,g14.6,2i6,g14.6,a,i3,1x,a)", c_.KCTYPE0[j], c_.NEWWL0[j], c_.KSPWL0[j], c_.SPWL0[j],
                 c_.NEWST0[j], c_.KSPST0[j], c_.SPST0[j], "  !", i, name);
        }
    }
    if (c_.NCOMP0 > MAXCMP) warn(msg::WRN359_MAXCMP);
}

void ControlWriter::load_cuts() {
    comment("!29 IVM, IHM, ITM, NBCA, NBMX ...");
    line("(5i6)", c_.IVM, c_.IHM, c_.ITM, c_.NBCA, c_.NBMX);
    if (c_.NBCA > 0) {
        comment("!29 (cont) XMC(123,1->NBCA)");
        // Cuts past MAXBCA repeat the last stored cut and set the inaccurate flag.
        for (int i = 1; i <= c_.NBCA; ++i) vec3(c_.XMC[std::min(i, MAXBCA) - 1]);
        if (c_.NBCA > MAXBCA) warn(msg::WRN359_MAXBCA);
    }
    if (c_.NBMX > 0) {
        comment("!29 (cont) XMS(3,I) AMS(I) AIS(3,I) AMI(3,I) DWS(I) AWS(I) EWS(I) (I=1->NBMX)");
        for (int i = 1; i <= c_.NBMX; ++i) {
            const int j = std::min(i, MAXBMP) - 1;
            // XMS and AMS share one line, with five blanks between them.
            line("(3g14.6,5x,g14.6)", c_.XMS[j][0], c_.XMS[j][1], c_.XMS[j][2], c_.AMS[j]);
            vec3(c_.AIS[j]);
            vec3(c_.AMI[j]);
            line("(3g14.6)", c_.DWS[j], c_.AWS[j], c_.EWS[j]);
        }
        if (c_.NBMX > MAXBMP) warn(msg::WRN359_MAXBMP);
    }
    comment("!29 (cont) STRDMP(2,4) structural damping, fraction of critical in 1st 2 modes");
    comment("!          for vertical, horizontal, torsional, and tension vibration");
    // One line per STRDMP column, holding that column's two values.
    for (const auto& col : c_.STRDMP) line("(2g14.6)", col[0], col[1]);
}

void ControlWriter::viscosity_and_roll() {
    comment("!30 KINVIS (kinematic viscosity)  IHROLL (roll damping option)");
    // KINVIS comes from the control record, while IHROLL comes from the ship entry, and IHROLL
    // picks the lines roll_damping adds.
    line("(g14.6,i6)", c_.KINVIS, s_.IHROLL);
    roll_damping();
}

void ControlWriter::hull_lift_option() {
    comment("!31 IHLIFT (hull lift option)");
    line("(i6)", s_.IHLIFT);
    hull_lift();
}

void ControlWriter::fins() {
    comment("!32 NFIN - Number of wing-like lifting appendages (e.g. rudder, fins)");
    line("(i6)", s_.NFIN);
    if (s_.NFIN <= 0) return;
    comment("!32 (cont) center, span vec, chord vec, span length, chord length, defl angle");
    for (int i = 1; i <= s_.NFIN; ++i) {
        // Fins past MXFIN repeat the last stored fin; bilge keels below do the same with MXBK.
        const int j = std::min(i, MXFIN) - 1;
        vec3(s_.FINCTR[j]);
        vec3(s_.FINSPV[j]);
        vec3(s_.FINCHV[j]);
        line("(3g14.6)", s_.FINSPAN[j], s_.FINCHRD[j], s_.FINDEFL[j]);
    }
    if (s_.NFIN > MXFIN) warn(msg::WRN359_MXFIN);
}

void ControlWriter::bilge_keels() {
    comment("!33 NBK - Number of plate-like lifting appendages (e.g. bilge keels)");
    line("(i6)", s_.NBK);
    if (s_.NBK <= 0) return;
    comment("!33 (cont) center, span vec., chord vec.span length, chord length");
    for (int i = 1; i <= s_.NBK; ++i) {
        const int j = std::min(i, MXBK) - 1;
        vec3(s_.BKCTR[j]);
        vec3(s_.BKSPV[j]);
        vec3(s_.BKCHV[j]);
        line("(3g14.6)", s_.BKSPAN[j], s_.BKCHRD[j]);
    }
    if (s_.NBK > MXBK) warn(msg::WRN359_MXBK);
}

}  // namespace

// With negative limit no record is written and the run stops. With 0, all 33 records are written
// and the function returns. With a positive value, records 1 to min(limit,33) are written and the
// run then stops: limit 21 ends after the seaway record.
void WRTCTL(int limit, int msgunit, int unit, const CONTROL_DATA& ctl,
            std::span<const std::string> cmpnames) {
    ControlWriter wr(unit, ctl, cmpnames);
    if (limit >= 0) {
        for (int k = 1; k <= 33 && (limit == 0 || k <= limit); ++k) wr.record(k);
    }
    // Reported before any stop, so the warning also reaches the message unit on a partial write.
    if (wr.inaccurate()) {
        core::write(msgunit, msg::WRN359_INACCURATE);
    }
    // Every limit except 0 ends the run here.
    if (limit != 0) core::STOPRUN(1, msg::READ_ABORT);
}

}  // namespace zeview::config
