// fixture_gen.hpp: builds ZEMA primary output files for the reader's tests and benchmark.
//
// The header blocks and the echoed input are written by the system's own writers from a
// configuration set up here: WRTFPD (file parsing data), WRTCTL (control data of each
// ship), ECHOMODULES (the OPTIONS and YCUTLOADS blocks), WRTPROG, WRTAPLT, WRTGEOM (a box
// hull) and WRTDDE (derived data). The time histories follow in the record layout of the
// file version, every value an analytic sinusoid of time in output units (analytic()),
// written in 1PE15.7 fields six to a line.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zeview::testing {

// The kinds of value of one time step, and of the impulse-response section: the forces of
// a block and their Froude-Krylov part, the elements of the three matrices.
enum class Qty { P, V, A, FG, SF, SM, RC, RA, RN, IAM, IDM, IRF, IRFFK, AIJ };

// The value in output units (metres, seconds, kg, the file's angle unit) of component c
// (1-based) of quantity q at time t (seconds) for ship s: a sinusoid
//   amp(q) * (1 + 0.1 c + 0.05 b + 0.3 s) * sin(w t + phi),  w = 0.2 + 0.013 (c + 6 b + 17 s),
//   phi = 0.37 (c + 3 b + 5 s)
// where b is the force group or the cut plane, and amp(q) a size typical of the quantity.
// In the impulse-response section b is the block (1-based, in the order written) and s
// the ship; element (i, j) of matrix m (1 added mass, 2 damping, 3 stiffness) is
// analytic(Qty::AIJ, m, i, j, 0.5).
double analytic(Qty q, int s, int b, int c, double t);

// One block of the impulse-response section.
struct IrfBlockPlan {
    std::string header;  // its header line ("!" first; columns 17-96 the label)
    int points = 0;      // points written; an added-mass block without points has no matrices
};

// One component of a plan's incident seaway as the derived data of its file hold it, in
// dimensional units: frequency [rad/s], phase [rad], amplitude [m], heading [rad] and wave
// number [1/m].
struct WaveComponent {
    double freq = 0.0, phase = 0.0, amp = 0.0, head = 0.0, wavnum = 0.0;
};

// A plan's own values in place of analytic(): the seaway of the file, then the arguments
// of analytic().
using ValueFunction = std::function<double(std::span<const WaveComponent> waves, Qty q, int s, int b, int c, double t)>;

struct OutPlan {
    // Header lines before the first delimiter; the version label gives the file version.
    std::string title = "ZEMA - Time domain ship motions";
    std::string version_line = "VERSION   : 4.1.7 / April 28, 2022";
    std::string kind_line = "ZEMA Primary Output File";
    int version = 417;           // layout of the blocks and records written
    bool delimiters = true;      // false: no FILE_PARSING_DATA/INPUT_FILE_ECHO line at all

    int nship = 1;               // ships of the run (1 to 3)
    int motype = 2;              // 0 forced, 1 impulsive, 2 free
    int mixed = 1;
    int nstep = 20;              // steps planned (control data)
    float tinit = 0.0F;          // seconds
    float dth = 0.5F;            // seconds
    float uship = 5.0F;          // m/s
    // Scale factors: gravity, density, length, angle units per radian (input = output).
    float g = 9.80665F, rho = 1025.0F, len = 100.0F, ang = 57.29578F;
    // Sectional loads: X cuts of the control data, Y cuts of the YCUTLOADS module.
    int nbca = 0, ivm = 0, ihm = 0, itm = 0;
    int nbcy = 0, ivmy = 0, ihmy = 0, itmy = 0;
    int fout_step = 1;           // OPTIONS FOUT_STEP (1: not given)
    int fout_opt = 0;            // OPTIONS FOUT_OPT (0: not given)
    int swtch1 = 1;              // SWTCH(1); the impulsive scaling depends on it
    // Derived data of ship 1 written in the header (non-dimensional, as held).
    float pstart_z = -0.01F;
    float pstart_roll = 0.0F;    // radians
    // Incident seaway of one ship's run: calm water when empty, else linear components
    // (ISEA 1), each frequency [rad/s], phase [rad], amplitude [m] and heading [deg].
    std::vector<std::array<float, 4>> waves;
    // Or a spectral seaway (kind 2, 6, 7 or 8; kind 0: none) with its parameters in input
    // units, NFREQ, NHEAD and IWVRLZ: the derived data echo it with the components built as
    // the simulator builds them.
    int spectral_kind = 0;
    std::array<float, 6> seaprm{};
    int nfreq = 80, nhead = 1, iwvrlz = 1;
    float seahd = 180.0F, spread = 0.0F;
    std::string fgeom = "hull.geo";  // geometry file name of the control data
    // A closed-girth box hull of one component in place of the default inclined side:
    // x 0..100 m, y -20..20 m, z -5..5 m (before the shift of the control data).
    bool box_hull = false;
    int irst = 0;                // restart flag of the control data (2: a restarted part)

    // Impulse-response runs (motype 1, mixed 2): the blocks behind the echo, each point a
    // line with the time (seconds) and the point's number, then the six forces of each
    // ship (and six Froude-Krylov forces for diffraction blocks), per_line to a line.
    std::vector<IrfBlockPlan> irf;

    // Records.
    int first_step = 1;          // first step written (a later part of a restarted run)
    int last_step = -1;          // last step written; -1: all (nstep / fout_step)
    int per_line = 6;            // values per line of the records
    int cut_inside = 0;          // > 0: the file ends after the first line of this step
    int time_back_at = 0;        // > 0: this step's time lies before the step before
    int garbage_at = 0;          // > 0: a value of this step is no number
    std::string garbage = "      x.yzE+01";  // the text written in its place
    double bias = 0.0;           // added to every value but the time (tells parts of a run apart)
    double motion_scale = 1.0;   // factor on the motions (0: every step at rest, all zero)
    // Fills further input-module records (input units) after OPTIONS and YCUTLOADS; their
    // blocks are echoed with the others. It may also set further control data (such as the
    // fins of the ships), written before the modules.
    std::function<void()> input_modules;
    // Replaces the box hull in config::structured_geometry() before the echo is written.
    std::function<void()> geometry;
    // Replaces analytic() for the values of the records when given.
    ValueFunction values;
};

// Writes the output file `path`. The configuration it leaves in the program-wide data is
// the one written (not the one read back). With FOUT_OPT 1, 2, -1 or -2 the time-history
// records are left out (they belong in the companion file, which is not written here).
void write_output_file(const std::string& path, const OutPlan& desc);

// Writes only the time-history records of `desc` (no header, no echo).
void write_records_file(const std::string& path, const OutPlan& desc);

// The components of the plan's seaway as its file's derived data hold them, built from the
// program-wide configuration that write_output_file(s) leaves (call it after that).
std::vector<WaveComponent> held_wave_components(const OutPlan& s);

// The value of a record as the plan writes it: its own values, or analytic().
double plan_value(const OutPlan& s, std::span<const WaveComponent> waves, Qty q, int ship, int b, int c, double t);

// Time (seconds) of step i of the file as written.
double step_time(const OutPlan& desc, int i);

// A Bretschneider seaway of 4 m and 9 s from 150 degrees, 40 x 3 components (realisation 3).
OutPlan spectral_plan(int nstep);

// Sets the ADDSEA band of a plan's input modules: JONSWAP of 2 m, 8 s and gamma 3.3 from 120
// degrees, 6 frequencies over 0.4 to 1.2 rad/s, one heading, the given realisation.
void added_jonswap_band(int iwvrlz);

}  // namespace zeview::testing
