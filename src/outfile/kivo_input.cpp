// kivo_input.cpp: INKIVO, the alternative input from KIVO files: the motion of one ship
// from a KIVO motion file, an optional KIVO seaway file and an optional hull geometry,
// turned into what a read of a primary output file leaves behind.
//
// KIVO motion file (free-form numbers):
//   line 1     comment (80 characters used)
//   line 2     U, the forward speed
//   then       x y z roll pitch yaw t per step (the motion reference point in the global
//              frame, angles in degrees), a record over as many lines as it takes
// in the length and time units that go with the gravitational constant given.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "setup/validate.hpp"
#include "core/console.hpp"
#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/script.hpp"
#include "core/text.hpp"
#include "core/vecmat.hpp"
#include "modules/loadpts.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/kivo_input.hpp"
#include "outfile/outfile.hpp"
#include "seaway_data/kivo.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::outfile {

namespace {

constexpr int NAME_LEN = 80;               // characters of a name taken or asked for
constexpr int SEAWAY_NAME_LEN = 256;       // characters of the seaway file's name
constexpr float ANGIN_DEGREES = 57.29578F; // the input angle unit: degrees
constexpr float KIVO_DEG_PER_RAD = 57.295776F;  // 180/pi as a 32-bit real
// Scratch unit numbers for NASTRAN and CAS geometry: the file on unit_ is copied by CopyToScratch
// onto these, the reader reads SCRATCH_BARE, and both are closed after the read.
constexpr int SCRATCH_WHOLE = 36, SCRATCH_BARE = 37;

// Leading blanks and tabs are dropped before core::significant takes the rest; an empty or
// all-blank input gives an empty string.
std::string trimmed(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return std::string(core::significant(s.substr(b)));
}

// Each text as it came: a literal stays the program's own text (an error message is known
// by its words), a composed one does not.
template <class T>
void say(const T& text) { core::write(6, "(1x,a)", text); }
void blank_line() { core::write_line(6, " "); }

// Geometry file kinds by the qualifier before the colon.
enum class KivoGeoKind { None, Zema, Simple, Nastran, Cas };
// Only all-capital or all-lower-case spellings match, so "Nastran" gives None; CAS and MORVAIN
// both lead to the CAS reader.
KivoGeoKind kind_of(std::string_view q) {
    if (q == "ZEMA" || q == "zema") return KivoGeoKind::Zema;
    if (q == "SIMPLE" || q == "simple") return KivoGeoKind::Simple;
    if (q == "NASTRAN" || q == "nastran") return KivoGeoKind::Nastran;
    if (q == "CAS" || q == "cas" || q == "MORVAIN" || q == "morvain") return KivoGeoKind::Cas;
    return KivoGeoKind::None;
}

// No command of the run writes over a KIVO file it has read.
void hold(std::string_view what, const std::string& name) {
    // The file is registered under a label built as "KIVO <what> <name>" together with its name.
    core::hold_read_file("KIVO " + std::string(what) + " " + name, name);
}

// True only when core::open returns IO_OK for an existing file opened for reading.
bool open_old(int unit, std::string_view name) {
    return core::open(unit, core::OpenRequest{.file = std::string(name), .status = core::FileStatus::Old,
                                           .action = core::FileAction::Read}) == core::IO_OK;
}

// Reads one ship's motion into the store in the order that run() sets. Two passes over the motions
// file size and fill the store. The seaway, geometry, units and points come from the dialogue or
// from KivoFiles. Then the records are moved to the centre of gravity, scaled and differenced. The
// steps share state through h_, ctl_, geo_, ug_ and st_, and the single unit_ is opened and closed
// again by each file-reading step.
class KivoInput {
public:
    KivoInput(const KivoFiles& in, int unit, TimeHistoryStore& st) : in_(in), unit_(unit), st_(st) {
        // Dialogue mode, in which every name and value is asked for on unit 5 rather than taken
        // from in_, is chosen when the motions name is empty or starts with a blank.
        dialogue_ = in.motions.empty() || in.motions[0] == ' ';
    }
    int run();

private:
    int open_motions();
    void set_up_configuration();
    int first_pass();
    int allocate_store();
    int second_pass();
    int seaway();
    int geometry();
    int read_geometry(KivoGeoKind kind, std::string_view name);
    int gravity_and_density();
    int points();
    void reference_point_to_cg();
    void hull_extents();
    void header_fields();
    void non_dimensional();
    void start_vectors();
    void differences();
    static void to_ship_axes(const Vec6& p, Vec6& v, Vec6& a, bool known);

    const KivoFiles& in_;
    int unit_;
    TimeHistoryStore& st_;
    bool dialogue_ = false;
    std::string name_;
    // Number of motion records; set by the first pass and lowered by the second if it reads fewer.
    int nstep_ = 0;
    float speed_ = 0.0F;
    // Motion reference point in input coordinates, from the dialogue or in_.reference; used only
    // by reference_point_to_cg.
    std::array<float, 3> ref_{};
    OutputHeader& h_ = output_header();
    config::CONTROL_DATA& ctl_ = config::control_data();
    config::StructuredGeometry& geo_ = config::structured_geometry();
    config::UnstructuredGeometry& ug_ = config::unstructured_geometry();
};

int KivoInput::open_motions() {
    if (dialogue_) {
        blank_line();
        say("Beginning alternative data input (QUIT to abort)");
        say("Enter an KIVO format motions file");
        for (;;) {
            int lname = 0, mode = 0, result = 0;
            core::OPNFIL(5, 6, unit_, " ", name_, " ", lname, mode, ".mot", {}, result);
            // OPNFIL result -1 asks again; any other non-zero result ends the input with status 1.
            if (result == -1) continue;
            if (result != 0) return 1;
            break;
        }
    } else {
        // A given name longer than NAME_LEN characters ends the input with status 1 before any
        // open.
        if (!core::name_fits(in_.motions, NAME_LEN)) return 1;
        name_ = std::string(core::significant(in_.motions));
        if (!open_old(unit_, name_)) {
            core::error_line(6, " ERROR opening KIVO motions file " + name_);
            return 1;
        }
    }
    hold("motions file", name_);
    blank_line();
    say("Reading motions data from KIVO file " + name_);
    return 0;
}

// Makes the run a single ship and clears mass, inertia and centre of gravity of every ship before
// DEFINP, so no value from an earlier file survives; the cut-plane and mass-station tables are
// reduced to empty or single zero entries and the store is released before allocate_store fills
// it.
void KivoInput::set_up_configuration() {
    h_.ISHIP = 1;
    h_.NSHIP = 1;
    for (config::ShipControl& s : ctl_.ship) {
        s.SMA = 0.0F;
        s.SMI = {};
        s.RGRAV = {};
    }
    config::DEFINP(ctl_);
    modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    yc.IVMY = yc.IHMY = yc.ITMY = yc.NBCY = 0;
    modules::ALLOCYCUTPTS(0);
    h_.NBMXT = 0;
    h_.XMST.assign(1, {});
    h_.AMST.assign(1, 0.0F);
    h_.AIST.assign(1, {});
    st_.release();
}

// Counting pass: the comment line, the speed, then seven-value records until a read fails; the
// file stays open on success for the second pass and is closed on each error return.
int KivoInput::first_pass() {
    std::string comment;
    core::read_line(unit_, comment);
    core::write(6, "(2a)", "Comment line: ", core::significant(comment));
    nstep_ = 0;
    bool increasing = true;
    const bool speed = core::read(unit_, speed_) == core::IO_OK;
    if (speed) {
        std::array<float, 7> rec{};
        float last = 0.0F;
        while (core::read(unit_, std::span<float>(rec)) == core::IO_OK) {
            // Times must rise strictly from the second record on; for times 0, 0.5, 0.5 the third
            // record clears increasing, and a NaN time does so too because the comparison is
            // false.
            if (nstep_ > 0 && !(rec[6] > last)) increasing = false;
            last = rec[6];
            ++nstep_;
        }
    }
    // A missing speed line is reported with the same message as a file with no records.
    if (!speed || nstep_ == 0) {
        core::close(unit_);
        core::write(6, "(a)", "ERROR - no time steps read from file");
        return 1;
    }
    if (!increasing) {
        core::close(unit_);
        core::write(6, "(a)", "ERROR - time values in specified motion data file not increasing.");
        core::write(6, "(a)", "        File may be of incorrect format.");
        return 1;
    }
    return 0;
}

int KivoInput::allocate_store() {
    try {
        // Every per-step table gets nstep_ entries, all zero; the velocity and acceleration left
        // at zero here are what differences() keeps when it cannot difference.
        const auto n = static_cast<std::size_t>(nstep_);
        st_.step_time.assign(n, 0.0F);
        st_.cg_position.assign(n, Vec6{});
        st_.cg_velocity.assign(n, Vec6{});
        st_.cg_acceleration.assign(n, Vec6{});
        st_.force_groups.assign(n, ForceGroups{});
        // One cut plane of zeros a step, so that whatever reads a step finds it.
        st_.section_force.assign(1, nstep_);
        st_.section_moment.assign(1, nstep_);
        st_.rudder_command.assign(1, nstep_);
        st_.rudder_angle.assign(1, nstep_);
        st_.propeller_rps.assign(1, nstep_);
    } catch (const std::bad_alloc&) {
        // On a failed allocation the partly filled store is released and the motion file closed;
        // the istat shown is the fixed value 1.
        st_.release();
        core::close(unit_);
        core::write(6, "(a,i4)", "ERROR allocating time history data, istat=", 1);
        return 1;
    }
    return 0;
}

int KivoInput::second_pass() {
    // Second pass: after the comment and speed are skipped, the first six values of each record go
    // into cg_position, still at the reference point in input units and degrees, and the seventh
    // into step_time.
    core::rewind(unit_);
    std::string comment;
    core::read_line(unit_, comment);
    float u = 0.0F;
    core::read(unit_, u);
    int nread = 0;
    std::array<float, 7> rec{};
    while (nread < nstep_ && core::read(unit_, std::span<float>(rec)) == core::IO_OK) {
        const auto i = static_cast<std::size_t>(nread);
        std::copy_n(rec.begin(), 6, st_.cg_position[i].begin());
        st_.step_time[i] = rec[6];
        ++nread;
    }
    // Closing here frees unit_ for the seaway and geometry files opened next.
    core::close(unit_);
    core::write(6, "(1x,i6,a)", nread, " Time steps read");
    if (nread == 0) {
        nstep_ = 0;
        say("LOGIC ERROR in INKIVO() - file re-read failed");
        return 1;
    }
    // A shorter re-read keeps the steps it got: nstep_ shrinks to nread and the input goes on.
    if (nread < nstep_) {
        nstep_ = nread;
        say("LOGIC ERROR in INKIVO() - file re-read incomplete");
    }
    return 0;
}

int KivoInput::seaway() {
    int status = 0;
    std::string name;
    if (dialogue_) {
        blank_line();
        say("Enter an KIVO seaway file name, CALM for no wave, or QUIT to abort");
        const std::vector<std::string> reserved{"CALM", "calm"};
        for (;;) {
            int lname = 0, mode = 0, result = 0;
            core::OPNFIL(5, 6, unit_, " ", name, " ", lname, mode, ".sea", reserved, result);
            if (result == -1) continue;
            // Result 1 aborts; a result below -1 is taken as the calm choice: ISEA 0 and no file
            // read.
            if (result == 1) return 1;
            if (result < -1) {
                seaway::seaway_definition().ISEA = 0;
                return 0;
            }
            break;
        }
    } else {
        if (!core::name_fits(in_.seaway, SEAWAY_NAME_LEN)) return 1;
        name = trimmed(in_.seaway);
        // A blank name, CALM or calm gives a calm sea with status 0; only another name is opened
        // and passed to ReadKivoSeawayFile, whose status is returned.
        if (name.empty() || name == "CALM" || name == "calm") {
            blank_line();
            say("CALM or blank name specified for Seaway file: incident wave set to calm");
            seaway::seaway_definition().ISEA = 0;
            return 0;
        }
        if (!open_old(unit_, name)) {
            core::error_line(6, " ERROR opening Seaway file: " + name);
            return 1;
        }
    }
    hold("seaway file", name);
    seaway::ReadKivoSeawayFile(6, unit_, name, 1, status);
    core::close(unit_);
    return status;
}

// Reads one geometry file of the given kind from unit_ and closes unit_ in every case; on a failed
// read the component or element counts are set back to 0, so later steps see no geometry.
int KivoInput::read_geometry(KivoGeoKind kind, std::string_view name) {
    int status = 0;
    const std::string shown(name);
    switch (kind) {
        case KivoGeoKind::Zema: {
            say("Reading ZEMA input geometry file: " + shown);
            int ncomp = 0;
            config::RDGEOM(unit_, 6, geo_.NGEOCMT, geo_.GEOCMT, geo_.CMPNAME, ncomp, config::MAXCMP, geo_.KWL, geo_.KSTA,
                           geo_.XYZ, 0, status);
            // NCOMP0 takes the component count only when RDGEOM succeeds.
            geo_.NCOMP0 = status == 0 ? ncomp : 0;
            if (status == 0) core::write(6, "(1x,i3,a)", geo_.NCOMP0, " component(s) read from ZEMA geometry file");
            break;
        }
        case KivoGeoKind::Simple:
            say("Reading SIMPLE geometry file: " + shown);
            geo_.NCOMP0 = 0;
            config::RDSIMPLE(6, unit_, geo_.CMPNAME, geo_.NCOMP0, geo_.KWL, geo_.KSTA, geo_.XYZ, status);
            if (status == 0) core::write(6, "(1x,i3,a)", geo_.NCOMP0, " component(s) read from SIMPLE geometry file");
            else geo_.NCOMP0 = 0;
            break;
        case KivoGeoKind::Nastran:
        case KivoGeoKind::Cas: {
            const bool nastran = kind == KivoGeoKind::Nastran;
            say(std::string(nastran ? "Reading NASTRAN geometry file: " : "Reading CAS/MORVAIN geometry file: ") + shown);
            core::CopyToScratch(unit_, SCRATCH_WHOLE, SCRATCH_BARE);
            if (nastran) {
                config::RDNASTRAN(SCRATCH_BARE, 6, ug_.NFENODE, ug_.NFEELEM, ug_.IFEELEM, ug_.IDFENODE, ug_.IDFEELEM,
                                  ug_.XYZFE, 1, status);
            } else {
                config::RDCAS(SCRATCH_BARE, 6, geo_.NGEOCMT, geo_.GEOCMT, ug_.NFENODE, ug_.NFEELEM, ug_.IFEELEM,
                              ug_.IDFEELEM, ug_.XYZFE, status);
            }
            // Both scratch units are closed whatever the reader's status.
            const std::array<int, 2> scratch{SCRATCH_WHOLE, SCRATCH_BARE};
            core::CLOSEUL(scratch);
            if (status != 0) ug_.NFENODE = ug_.NFEELEM = 0;
            else if (!nastran) core::write(6, "(1x,i6,a)", ug_.NFEELEM, " elements read from CAS/MORVAIN geometry file");
            break;
        }
        case KivoGeoKind::None: break;
    }
    core::close(unit_);
    return status;
}

int KivoInput::geometry() {
    // The counts are cleared first, so a skipped or failed geometry read leaves none behind for
    // hull_extents and points.
    geo_.NCOMP0 = 0;
    ug_.NFENODE = 0;
    ug_.NFEELEM = 0;
    blank_line();
    for (;;) {
        std::string answer;
        if (dialogue_) {
            say("Enter a ZEMA input geometry file name");
            say("  -or-  a SIMPLE format mesh file as SIMPLE:filename");
            say("  -or-  a NASTRAN mesh file as NASTRAN:filename");
            say("  -or-  a CAS/MORVAIN geometry input file as CAS:filename");
            say("  -or-  NONE to continue without geometry");
            say("  -or-  QUIT to abort");
            int quit = 0;
            core::name_input(5, 6, " ", answer, " ", quit, NAME_LEN);
            if (quit != 0) return 1;
        } else {
            if (!core::name_fits(in_.geometry, NAME_LEN)) return 1;
            answer = in_.geometry;
        }
        const std::string whole = trimmed(answer);
        if (whole.empty() || whole == "NONE" || whole == "none") {
            say("NONE or blank name specified for geometry file: skipping geometry input");
            return 0;
        }
        // Without a qualifier the whole trimmed answer is taken as a ZEMA file name.
        KivoGeoKind kind = KivoGeoKind::Zema;
        std::string name = whole;
        bool recognised = true;
        int kb = 0, ke = 0, vb = 0, ve = 0;
        if (core::KEYVAL(answer, kb, ke, vb, ve)) {
            // KEYVAL positions are 1-based and inclusive; for "SIMPLE:hull.dat" with kb 1, ke 6,
            // vb 8, ve 15, q is answer.substr(0, 6) = "SIMPLE" and name is answer.substr(7, 8) =
            // "hull.dat".
            const std::string q = answer.substr(static_cast<std::size_t>(kb - 1), static_cast<std::size_t>(ke - kb + 1));
            name = answer.substr(static_cast<std::size_t>(vb - 1), static_cast<std::size_t>(ve - vb + 1));
            core::write(6, "(5a)", "Format qualifier >", q, "< name >", name, "<");
            kind = kind_of(q);
            if (kind == KivoGeoKind::None) {
                recognised = false;
                core::error_line(6, " ERROR - unrecognzied format qualifier (" + q + ") for geometry input file");
            }
        }
        // The file is opened before an unknown qualifier is acted on. In dialogue mode a failed
        // open asks again, while an unknown qualifier closes the file and ends the input even
        // there.
        if (!open_old(unit_, name)) {
            core::error_line(6, " ERROR opening geometry file: " + name);
            if (dialogue_) continue;
            return 1;
        }
        if (!recognised) {
            core::close(unit_);
            return 1;
        }
        hold("geometry file", name);
        const int status = read_geometry(kind, name);
        if (status == 0) return 0;
        // In dialogue mode a read status of 1 asks for another file; any other failing status is
        // returned.
        if (dialogue_ && status == 1) continue;
        return status;
    }
}

int KivoInput::gravity_and_density() {
    if (dialogue_) {
        blank_line();
        int quit = 0;
        for (;;) {
            float g = 0.0F;
            core::RINPUT(5, 6, "Enter gravitational constant =>", g, "9.806", quit);
            if (quit != 0) return 1;
            if (g > 0.0F) {
                ctl_.GRAVIN = g;
                break;
            }
            core::write(6, "(a)", "Illegal value - re-enter");
        }
        blank_line();
        const float g = ctl_.GRAVIN;
        // The density offered as default follows the gravity entered: within 0.5 of 9.8 gives
        // "1025.1", within 1.0 of 32.2 gives "1.99", within 0.1 of 1.0 gives "1.0", otherwise no
        // default.
        const char* deflt = std::fabs(g - 9.8F) < 0.5F    ? "1025.1"
                            : std::fabs(g - 32.2F) < 1.0F ? "1.99"
                            : std::fabs(g - 1.0F) < 0.1F  ? "1.0"
                                                          : " ";
        for (;;) {
            float rho = 0.0F;
            core::RINPUT(5, 6, "Enter water density =>", rho, deflt, quit);
            if (quit != 0) return 1;
            if (rho > 0.0F) {
                ctl_.RHOIN = rho;
                break;
            }
            core::write(6, "(a)", "Illegal value - re-enter");
        }
    } else {
        // A gravitational constant of 0 would make every time 0: refused with the negative.
        if (!(in_.gravity > 0.0F)) {
            core::write(6, "(a,g13.5)", "ERROR - illegal value specified for gravitational constant:", in_.gravity);
            return 1;
        }
        ctl_.GRAVIN = in_.gravity;
        // A density of 0 is accepted; only a negative value or NaN is refused.
        if (!(in_.density >= 0.0F)) {
            core::write(6, "(a,g13.5)", "ERROR - illegal value specified for water density :", in_.density);
            return 1;
        }
        ctl_.RHOIN = in_.density;
    }
    return 0;
}

int KivoInput::points() {
    config::Point3& cg = ctl_.ship[0].RGRAV;
    if (dialogue_) {
        // The prompts mention geometry coordinates only when structured components or finite
        // elements were read.
        const bool geometry = geo_.NCOMP0 > 0 || ug_.NFEELEM > 0;
        int quit = 0;
        blank_line();
        say(geometry ? "Enter position of motion reference point in geometry coordinates=>"
                     : "Enter position of motion reference point=>");
        core::VINPUT(5, 6, " ", 3, ref_, " ", quit);
        if (quit != 0) return 1;
        // The centre of gravity is zeroed before input, so a short entry leaves the unset
        // coordinates at 0.
        cg = {};
        blank_line();
        say(geometry ? "Enter position of center of gravity in geometry coordinates=>"
                     : "Enter position of center of gravity=>");
        core::VINPUT(5, 6, " ", 3, cg, " ", quit);
        if (quit != 0) return 1;
    } else {
        ref_ = in_.reference;
        cg = in_.cg;
    }
    return 0;
}

// The records give the motion reference point; the store holds the centre of gravity.
void KivoInput::reference_point_to_cg() {
    // The offset d from reference point to centre of gravity is fixed in ship axes and turned each
    // step by the rotation r for that step's angles. With no rotation, ref (0,0,0) and cg
    // (10,0,1), each position gains (10,0,1). The angles themselves are unchanged, and ANGIN must
    // already hold the degree unit that run() sets.
    const config::Point3& cg = ctl_.ship[0].RGRAV;
    const std::array<float, 3> d{cg[0] - ref_[0], cg[1] - ref_[1], cg[2] - ref_[2]};
    std::array<float, 9> r{}, rt{};
    std::array<float, 3> rd{};
    for (int i = 0; i < nstep_; ++i) {
        Vec6& p = st_.cg_position[static_cast<std::size_t>(i)];
        const std::array<float, 6> x{p[0], p[1], p[2], p[3] / ctl_.ANGIN, p[4] / ctl_.ANGIN, p[5] / ctl_.ANGIN};
        core::ROTM6T(x, r, rt);
        core::MATVEC(r, 3, 3, d, rd);
        for (int k = 0; k < 3; ++k) p[static_cast<std::size_t>(k)] += rd[static_cast<std::size_t>(k)];
    }
}

void KivoInput::hull_extents() {
    // Without geometry the hull is taken as 1 long from -0.5 to 0.5, and the y extents and SYMINP
    // keep their earlier values.
    if (geo_.NCOMP0 <= 0 && ug_.NFEELEM <= 0) {
        h_.XMAX = 0.5F;
        h_.XMIN = -0.5F;
        ctl_.LENIN = 1.0F;
        return;
    }
    float xmax = -1e20F, xmin = 1e20F, ymax = -1e20F, ymin = 1e20F;
    auto take = [&](float x, float y) {
        xmax = std::max(xmax, x);
        xmin = std::min(xmin, x);
        ymax = std::max(ymax, y);
        ymin = std::min(ymin, y);
    };
    // Node and component counts are clamped to the arrays' sizes, so a count larger than the
    // stored data reads only what is stored.
    const int nodes = std::clamp(ug_.NFENODE, 0, static_cast<int>(ug_.XYZFE.size()));
    for (int n = 0; n < nodes; ++n) take(ug_.XYZFE[static_cast<std::size_t>(n)][0], ug_.XYZFE[static_cast<std::size_t>(n)][1]);
    const int ncomp = std::clamp(geo_.NCOMP0, 0, geo_.capacity());
    for (int c = 0; c < ncomp; ++c) {
        const auto k = static_cast<std::size_t>(c);
        const config::ComponentPoints& xyz = geo_.XYZ[k];
        for (int j = 1; j <= std::clamp(geo_.KSTA[k], 0, config::MAXSTA); ++j)
            for (int w = 1; w <= std::clamp(geo_.KWL[k], 0, config::MAXWL); ++w) take(xyz(1, j, w), xyz(2, j, w));
    }
    h_.XMAX = xmax;
    h_.XMIN = xmin;
    h_.YMAX = ymax;
    h_.YMIN = ymin;
    ctl_.LENIN = xmax - xmin;
    const float big = std::max(std::fabs(ymax), std::fabs(ymin)), small = std::min(std::fabs(ymax), std::fabs(ymin));
    // Symmetric input (SYMINP 0) is assumed only when the hull spans both sides of y = 0 with
    // neither side more than ten times the other: ymax 5, ymin -5 gives 0; ymax 5, ymin -0.2 gives
    // 1, as 5 > 2.
    ctl_.SYMINP = (big > 10.0F * small || ymax * ymin > 0.0F) ? 1 : 0;
}

void KivoInput::header_fields() {
    h_.file_name = name_;
    // Output units are made equal to input units, so the header reads as if the output file had
    // been written in the units given here.
    ctl_.GRAVOUT = ctl_.GRAVIN;
    ctl_.RHOOUT = ctl_.RHOIN;
    ctl_.LENOUT = ctl_.LENIN;
    ctl_.ANGOUT = ctl_.ANGIN;
    ctl_.CALTYP = 2;
    ctl_.MOTYPE = 2;
    ctl_.MIXED = 0;
    ctl_.USHIP = speed_;
    ctl_.VMGSHP = {speed_, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    ctl_.TINIT = st_.step_time[0];
    // DTH is the spacing of the first two times, 0 for a single step; differences() uses this one
    // spacing for every step.
    ctl_.DTH = nstep_ > 1 ? st_.step_time[1] - st_.step_time[0] : 0.0F;
    ctl_.SWTCH.fill(1);
    ctl_.ship[0].SMA = 1.0F;
    ctl_.ship[0].SMI = {};
    ctl_.SYMGEO = 1;
    ctl_.NSTEP = nstep_;
    st_.first_step = 1;
    st_.NSTEP = nstep_;
    h_.steps_planned = nstep_;
    h_.steps_announced = nstep_;
    h_.GRAVIN = h_.GRAVOUT = ctl_.GRAVIN;
    h_.RHOIN = h_.RHOOUT = ctl_.RHOIN;
    h_.LENIN = h_.LENOUT = ctl_.LENIN;
    h_.ANGIN = h_.ANGOUT = ctl_.ANGIN;
    config::DEFAPLT(ctl_.GRAVIN, ctl_.RHOIN, ctl_.LENIN, ctl_.ANGIN);
}

void KivoInput::non_dimensional() {
    seaway::SeawayDefinition& sd = seaway::seaway_definition();
    seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    modules::LOADPTS_DATA& lp = modules::loadpts_data();
    // The scaling takes the components of kind 1 by its component count.
    if (sd.ISEA == 1) sd.NWAVES = sd.NWAVE;
    config::NDIMINP(0, ctl_.GRAVIN, ctl_.RHOIN, ctl_.LENIN, ctl_.ANGIN, KIVO_DEG_PER_RAD, ctl_, sd, w, yc.NBCY, lp.XMCY,
                    h_.NBMXT, h_.XMST, h_.AMST, h_.AIST, 0, {}, {}, {}, geo_.NCOMP0, geo_.KSTA, geo_.KWL, geo_.XYZ,
                    ug_.NFENODE, ug_.XYZFE);
    // Times are scaled by sqrt(g/L), lengths divided by L and angles by ANGIN; with g 9.81 and L
    // 100 the factor is about 0.313, so t 10 becomes 3.13, x 50 becomes 0.5 and 5 degrees becomes
    // about 0.0873.
    const float tscale = std::sqrt(ctl_.GRAVIN / ctl_.LENIN);
    for (int i = 0; i < nstep_; ++i) {
        const auto k = static_cast<std::size_t>(i);
        st_.step_time[k] *= tscale;
        Vec6& p = st_.cg_position[k];
        for (int c = 0; c < 3; ++c) p[static_cast<std::size_t>(c)] /= ctl_.LENIN;
        for (int c = 3; c < 6; ++c) p[static_cast<std::size_t>(c)] /= ctl_.ANGIN;
    }
    config::DERINP(ctl_.CALTYP, ctl_.USHIP, ctl_.IVM, ctl_.IHM, ctl_.ITM, yc.IVMY, yc.IHMY, yc.ITMY, ctl_.MOTYPE,
                   h_.smoothing_option, h_.derived_switch3, h_.derived_switch2, h_.ILOADS, yc.IYLOADS, ctl_.MIXED,
                   ctl_.IMSMIX, h_.derived_switch4);
}

// Runs after non_dimensional so the start positions carry the scaled first-step position.
void KivoInput::start_vectors() {
    h_.PMGREF = {};
    h_.PMG0 = {};
    h_.PSTART = {};
    h_.VMG0 = {};
    h_.VSTART = {ctl_.USHIP, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    h_.PMGREF[0] = st_.cg_position[0];
    h_.PMG0[0] = st_.cg_position[0];
    h_.PSTART[0] = st_.cg_position[0];
    h_.VMG0[0] = h_.VSTART;
}

// Velocities and accelerations by central differences of the positions (one-sided at the
// ends), then put as the store holds them: the acceleration in ship axes, and in place of
// the angles' rates the body rates p, q, r with their derivative.
void KivoInput::differences() {
    // With P at steps i-1, i, i+1 of 0, 1, 4 and dt 1, the central velocity is 2 and the
    // acceleration 2. The first step's acceleration is 0, and the last step's comes from the last
    // two velocities only when there are more than two steps. With one step or dt 0 the zero
    // velocities and accelerations from allocate_store stay.
    const int n = nstep_;
    const float dt = ctl_.DTH;
    auto& P = st_.cg_position;
    auto& V = st_.cg_velocity;
    auto& A = st_.cg_acceleration;
    auto at = [](int i) { return static_cast<std::size_t>(i); };
    if (n >= 2 && dt != 0.0F) {
        for (int i = 1; i < n - 1; ++i) {
            for (std::size_t c = 0; c < 6; ++c) {
                V[at(i)][c] = (P[at(i + 1)][c] - P[at(i - 1)][c]) / (2.0F * dt);
                A[at(i)][c] = (P[at(i + 1)][c] - 2.0F * P[at(i)][c] + P[at(i - 1)][c]) / (dt * dt);
            }
        }
        for (std::size_t c = 0; c < 6; ++c) {
            V[0][c] = (P[1][c] - P[0][c]) / dt;
            A[0][c] = 0.0F;
            V[at(n - 1)][c] = (P[at(n - 1)][c] - P[at(n - 2)][c]) / dt;
            A[at(n - 1)][c] = n > 2 ? (V[at(n - 1)][c] - V[at(n - 2)][c]) / dt : 0.0F;
        }
    }
    // The first step and every step of a two-step file are passed as not known, so their angular
    // acceleration is not converted.
    for (int i = 0; i < n; ++i) to_ship_axes(P[at(i)], V[at(i)], A[at(i)], i > 0 && n > 2);
}

// One step's differences as the store holds them. With the angles e = (phi, theta, psi),
// the body rates are w = R^T M e', M e' being the angular velocity in earth axes, and as
// e' = W w, their derivative is w' = R^T M (e'' - W' w). KNOWN: e'' is a derivative (the
// first step's and a two-step file's are not: their acceleration stays 0).
void KivoInput::to_ship_axes(const Vec6& p, Vec6& v, Vec6& a, bool known) {
    // The translational velocity is left as differenced. The angular velocity is replaced by the
    // body rates in every case, the angular acceleration only when known, and the translational
    // acceleration is turned by rt into ship axes at every step.
    std::array<float, 9> r{}, rt{}, m{}, wd{};
    const std::span<const float> ang(p.data() + 3, 3);
    core::ROTM6T(p, r, rt);
    core::EULRTM(m, ang);
    // x turned from the angles' rates to body axes: R^T M x.
    auto body = [&](std::span<const float> x, std::span<float> out) {
        std::array<float, 3> earth{};
        core::MATVEC(m, 3, 3, x, earth);
        core::MATVEC(rt, 3, 3, earth, out);
    };
    std::array<float, 3> w{}, rhs{}, out{};
    body(std::span<const float>(v.data() + 3, 3), w);
    if (known) {
        // Only the first two angle rates go to WDOT; a non-zero return leaves W' as zero, so w'
        // reduces to R^T M e''.
        if (core::WDOT(ang, std::span<const float>(v.data() + 3, 2), wd) != 0) wd = {};
        core::MATVEC(wd, 3, 3, w, rhs);
        // rhs is a separate array, so the differenced e'' in a is read before body() writes over
        // it.
        for (std::size_t c = 0; c < 3; ++c) rhs[c] = a[c + 3] - rhs[c];
        body(rhs, std::span<float>(a.data() + 3, 3));
    }
    std::copy(w.begin(), w.end(), v.begin() + 3);
    core::MATVEC(rt, 3, 3, std::span<const float>(a.data(), 3), out);
    std::copy(out.begin(), out.end(), a.begin());
}

// Each step runs only when the one before returned 0, and the first non-zero status is returned
// unchanged. ANGIN is set to degrees before points() because reference_point_to_cg and
// non_dimensional divide the angles by it.
int KivoInput::run() {
    if (int s = open_motions(); s != 0) return s;
    set_up_configuration();
    if (int s = first_pass(); s != 0) return s;
    if (int s = allocate_store(); s != 0) return s;
    if (int s = second_pass(); s != 0) return s;
    if (int s = seaway(); s != 0) return s;
    if (int s = geometry(); s != 0) return s;
    if (int s = gravity_and_density(); s != 0) return s;
    ctl_.ANGIN = ANGIN_DEGREES;
    if (int s = points(); s != 0) return s;
    reference_point_to_cg();
    hull_extents();
    header_fields();
    non_dimensional();
    start_vectors();
    differences();
    blank_line();
    say("Text file data input complete...");
    return 0;
}

}  // namespace

void INKIVO(const KivoFiles& in, int unit, TimeHistoryStore& st, int& status) {
    KivoInput input(in, unit, st);
    status = input.run();
    // Whatever status run() returned, including an early stop, ANGIN is left as the degree unit.
    config::control_data().ANGIN = ANGIN_DEGREES;
}

}  // namespace zeview::outfile
