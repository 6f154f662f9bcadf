// input_echo.cpp: ReadInputEcho, the echo of the simulation's input in an output file.
// Each echoed text is copied to a pair of private scratch files and handed to the
// simulator's own input routines in the simulator's order, so that the configuration in
// memory is the one the run used: defaults, control data, input modules, further ships,
// programmer's and autopilot data, geometry, validation, ship choice, option defaults,
// derived values, non-dimensional form and ship axes, then the derived data block.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "setup/validate.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/plotfit.hpp"
#include "core/script.hpp"
#include "modules/env_modules.hpp"
#include "modules/loadpts.hpp"
#include "modules/modules.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::outfile {

namespace {

// Rebuilds, from the input echo in an output file, the configuration the simulator held when it
// wrote that file. ReadInputEcho builds one EchoReader over the program-wide blocks (control data,
// geometry, options, cut loads, seaway, geometry-file list, output header) and calls its steps in
// a fixed order. Each echoed text is consumed from the unit by a scratch copy before its reader
// runs, so the calls must follow the order of texts in the file. version_ gates format
// differences: before 310 there is one ship and one geometry file, before 313 the file
// transformations sit in the control data, and before 307 there is no derived data block.
constexpr float DEGREES_PER_RADIAN = 57.295776F;

// Closes the first n units of the scratch list.
void close_first(int n) { core::CLOSEUL(std::span<const int>(ECHO_UNITS.data(), static_cast<std::size_t>(n))); }
// Closes the two scratch-list units after the first eight; finish_echo_texts calls it after
// close_first(6).
void close_geometry() { core::CLOSEUL(std::span<const int>(ECHO_UNITS.data() + 8, 2)); }

// Geometry files of unstructured surfaces, by the prefix of their name.
enum class GeoKind { Structured, Nastran, Cas };
// The prefix test matches only the all-upper or all-lower form, so a mixed-case "Nastran:" falls
// through to Structured; MORVAIN, SHAPE and CAS names are all read by RDCAS.
GeoKind geometry_kind(std::string_view name) {
    // substr clips at the end of name, so a name shorter than the prefix simply compares unequal.
    const auto starts = [&name](std::string_view p) { return name.substr(0, p.size()) == p; };
    if (starts("NASTRAN:") || starts("nastran:")) return GeoKind::Nastran;
    if (starts("MORVAIN:") || starts("morvain:") || starts("SHAPE:") || starts("shape:") || starts("CAS:") ||
        starts("cas:"))
        return GeoKind::Cas;
    return GeoKind::Structured;
}

// A component code that carries its ship: 0, 1, 2 or -2 of ship s become code + 100 (s - 1).
int code_of_ship(int code, int s) {
    // Example: code 1 of ship 3 becomes 201, while code 5 comes back unchanged for any ship;
    // take_processed_ship_transformation later splits such codes with SPLIT100.
    return (code == 0 || code == 1 || code == 2 || code == -2) ? code + 100 * (s - 1) : code;
}

using Columns = std::array<std::array<float, 3>, config::MAXDYN>;

// The reading of one echo, step by step in the simulator's order. A step that returns
// false has set the status (or found nothing more to read) and ends the reading.
class EchoReader {
public:
    // status, no_loads and geometry_available are references to the caller's outputs, so every
    // step writes its results straight into them and the reader must not outlive them.
    EchoReader(int ship, float vcg, int file_version, int unit, int& status, int& no_loads, bool& geometry_available)
        : ship_(ship),
          vcg_(vcg),
          file_version_(file_version),
          // A file without a version label is of the current format: the gates below
          // compare this program's version then.
          version_(file_version == 0 ? config::PROGRAM_VERSION : file_version),
          unit_(unit),
          status_(status),
          no_loads_(no_loads),
          geometry_available_(geometry_available) {}

    // False for a KVIR file, which has no echo this program reads.
    bool set_defaults();
    bool read_parsing_data();
    bool read_control_data();
    void count_first_components();
    bool read_modules();
    bool read_further_ships();
    void append_added_geometry();
    bool read_programmer_data();
    void read_autopilot_data();
    void read_geometry();
    void finish_echo_texts();
    bool validate();
    bool choose_ship();
    // Options not given take their defaults.
    void set_option_defaults() { modules::OPTIONS_DEFAULTS(ctl_.MIXED, ctl_.CALTYP); }
    void set_load_cut_switches();
    void update_old_programmer_data();
    void derive_and_scale();
    void scale_further_appendages();
    void copy_input_cut_points();
    void mirror_half_hull();
    void move_to_ship_axes();
    void take_processed_ship_transformation();
    void tidy_unstructured_surfaces();
    void forced_velocity_amplitudes();
    bool select_old_file_ship();
    void read_derived_data();

private:
    int read_first_geometry(GeoKind kind);
    int read_further_geometry(int& gstatus);
    void judge_geometry(int ncomp, int gstatus);
    // Both counted and allocated entries, so the spans over the per-file arrays never reach past
    // the allocation even when NFGEOM is larger.
    std::size_t geometry_files() const { return static_cast<std::size_t>(std::min(gl_.NFGEOM, gl_.allocated)); }

    int ship_;
    float vcg_;
    int file_version_;
    int version_;
    int unit_;
    int& status_;
    int& no_loads_;
    bool& geometry_available_;
    // Set by read_parsing_data and clamped to 0..MAXDYN there, which keeps every ship loop inside
    // the Columns arrays.
    int nship_ = 0;
    // Set by count_first_components and read back by read_geometry.
    GeoKind kind1_ = GeoKind::Structured;
    // These references bind to the program-wide blocks at construction, so each step changes the
    // shared configuration itself.
    config::CONTROL_DATA& ctl_ = config::control_data();
    config::StructuredGeometry& geo_ = config::structured_geometry();
    config::UnstructuredGeometry& ug_ = config::unstructured_geometry();
    modules::OPTIONS_DATA& opt_ = modules::options_data();
    modules::YCUTLOADS_DATA& yc_ = modules::ycutloads_data();
    modules::LOADPTS_DATA& lp_ = modules::loadpts_data();
    seaway::SeawayDefinition& sd_ = seaway::seaway_definition();
    seaway::WaveComponentArrays& waves_ = seaway::wave_component_arrays();
    GeometryFileList& gl_ = geometry_file_list();
    OutputHeader& h_ = output_header();
    // read_further_ships fills columns 1 and up in input units; move_to_ship_axes sets column 0
    // from the control data and scales the others.
    Columns gshift_{}, gorig_{}, grot_{};  // each ship's transformation, ship s in column s
};

// Ship mass data is cleared and geometry counters reset before DEFINP, so nothing from a
// previously read file survives; the result depends only on the sign of version_.
bool EchoReader::set_defaults() {
    for (config::ShipControl& s : ctl_.ship) {
        s.SMA = 0.0F;
        s.SMI = {};
        s.RGRAV = {};
    }
    config::DEFINP(ctl_);
    geometry_available_ = false;
    ug_.NFENODE = 0;
    ug_.NFEELEM = 0;
    geo_.NCOMP0 = 0;
    h_.IGFCMP.fill(0);
    return version_ >= 0;
}

bool EchoReader::read_parsing_data() {
    // The geometry-file list is reset before the parsing data fills it.
    fgeomListInit();
    // Files before 310 have no parsing block: one ship and one geometry file are assumed.
    if (version_ < 310) {
        gl_.NFGEOM = 1;
        h_.NSHIP = 1;
        h_.ISHIP = 1;
    } else {
        core::CopyToScratch(unit_, 30, 31);
        int nship = 0;
        ReadFileParsingData(31, version_, nship, 1, status_);
        close_first(2);
        if (status_ != 0) return false;
        h_.NSHIP = nship;
        h_.ISHIP = 1;
        std::string line;
        // Skips lines up to the INPUT_FILE_ECHO marker; end of file or a read error before it
        // fails with status 1.
        for (;;) {
            if (core::read_line(unit_, line) != core::IO_OK) {
                core::write(6, msg::ERR407_PARSING);
                status_ = 1;
                return false;
            }
            if (line.starts_with("INPUT_FILE_ECHO")) break;
        }
    }
    // The clamp keeps later ship loops and column indexing within MAXDYN even when the file states
    // more ships.
    nship_ = std::clamp(h_.NSHIP, 0, config::MAXDYN);
    return true;
}

// The control data set of ship 1.
bool EchoReader::read_control_data() {
    core::CopyToScratch(unit_, 30, 31);
    config::RDCTL(config::PROGRAM_VERSION, file_version_, 31, 6, ctl_, 1, status_);
    if (status_ == 0) return true;
    // RDCTL_VERSION passes through with no message of its own; any other negative status is made
    // positive before ERR202 is written.
    if (status_ == config::RDCTL_DIMENSION) {
        core::write(6, msg::ERR481);
    } else if (status_ == config::RDCTL_VERSION) {
    } else if (status_ < 0) {
        status_ = -status_;
        core::write(6, msg::ERR202_CONTROL, status_);
    } else {
        core::write(6, msg::ERR201_CONTROL, status_);
    }
    // Scratch units are closed only on failure; on success they stay open for the module and
    // programmer readers until finish_echo_texts closes them.
    close_first(6);
    return false;
}

// The components of the first geometry file.
void EchoReader::count_first_components() {
    // Unstructured first files have no structured components, so NCOMP0 is zeroed; for 310+ files
    // a zero count in the control data is taken from the first entry of the parsing data.
    kind1_ = geometry_kind(ctl_.FGEOM);
    if (kind1_ != GeoKind::Structured) {
        ctl_.NCOMP0 = 0;
    } else if (version_ >= 310 && ctl_.NCOMP0 == 0) {
        ctl_.NCOMP0 = gl_.NCOMPR[0];
    }
}

// The input modules of ship 1.
bool EchoReader::read_modules() {
    modules::READMODULES(31, 32, 6, 0, 1, 1, 2, status_);
    return status_ == 0;
}

// The control data of the further ships; their components are appended when every ship
// has a geometry file of its own. The components of the ADDGEOM blocks follow.
bool EchoReader::read_further_ships() {
    // Files before 310, or with one ship, have no further ship texts, but the ADDGEOM components
    // are still appended.
    if (version_ < 310 || nship_ <= 1) {
        append_added_geometry();
        return true;
    }
    for (int s = 2; s <= nship_; ++s) {
        core::CopyToScratch(unit_, 30, 31);
        int nc = 0, st = 0;
        std::array<int, config::MAXCMP> kct{}, nwl{}, kwl{}, nst{}, kst{};
        std::array<float, config::MAXCMP> swl{}, sst{};
        ReadShipControlEcho(version_, 31, 6, s, gshift_, gorig_, grot_, nc, kct, nwl, kwl, swl, nst, kst, sst, 0, st);
        // A failed ship is reported and kept in status_, yet the loop reads the remaining ships;
        // the function then returns false.
        if (st != 0) {
            core::write(6, msg::ERR201_SHIP, st, s);
            close_first(8);
            status_ = st;
            continue;
        }
        // With a single geometry file the ship's component table is read but not added to the
        // list.
        if (gl_.NFGEOM > 1) {
            // The ship's own count if non-zero, else the parsing data's count for file s, else 0.
            // Example: NCOMP0 4 and count 3 fill slots 4, 5 and 6, and NCOMP0 becomes 7.
            const int count = nc != 0 ? nc : (s <= gl_.allocated ? gl_.NCOMPR[static_cast<std::size_t>(s - 1)] : 0);
            for (int j = 0; j < count; ++j) {
                const int c = ctl_.NCOMP0 + j;  // 0-based slot of the component
                // Slots past MAXCMP are skipped, but NCOMP0 below still grows by the full count.
                if (c >= config::MAXCMP || j >= config::MAXCMP) continue;
                const auto k = static_cast<std::size_t>(c);
                const auto jj = static_cast<std::size_t>(j);
                ctl_.KCTYPE0[k] = code_of_ship(kct[jj], s);
                ctl_.NEWWL0[k] = nwl[jj];
                ctl_.KSPWL0[k] = kwl[jj];
                ctl_.SPWL0[k] = swl[jj];
                ctl_.NEWST0[k] = nst[jj];
                ctl_.KSPST0[k] = kst[jj];
                ctl_.SPST0[k] = sst[jj];
            }
            // max keeps a negative count from lowering NCOMP0.
            ctl_.NCOMP0 += std::max(count, 0);
        }
    }
    append_added_geometry();
    return status_ == 0;
}

// The components of every ADDGEOM block, in block order, after those of the ships, as far
// as the component lists hold them.
void EchoReader::append_added_geometry() {
    const modules::ADDGEOM_DATA& add = modules::addgeom_data();
    // Only blocks actually stored in rec are used, whatever NADDGEOM states.
    const int blocks = std::min<int>(add.NADDGEOM, static_cast<int>(add.rec.size()));
    for (int b = 0; b < blocks; ++b) {
        const modules::AddedGeometry& g = add.rec[static_cast<std::size_t>(b)];
        // Stops at MAXCMP; entries beyond that, in this block and later ones, are dropped.
        for (std::size_t j = 0; j < g.SPWL.size() && ctl_.NCOMP0 < config::MAXCMP; ++j) {
            // A negative NCOMP0 is treated as slot 0, and NCOMP0 then becomes k + 1.
            const auto k = static_cast<std::size_t>(std::max(ctl_.NCOMP0, 0));
            ctl_.KCTYPE0[k] = g.KCTYPE[j];
            ctl_.NEWWL0[k] = g.NEWWL[j];
            ctl_.KSPWL0[k] = g.KSPWL[j];
            ctl_.SPWL0[k] = g.SPWL[j];
            ctl_.NEWST0[k] = g.NEWST[j];
            ctl_.KSPST0[k] = g.KSPST[j];
            ctl_.SPST0[k] = g.SPST[j];
            ctl_.NCOMP0 = static_cast<int>(k) + 1;
        }
    }
}

bool EchoReader::read_programmer_data() {
    core::CopyToScratch(unit_, 32, 33);
    config::RDPROG(33, opt_.NLFS, opt_.ICUTWL, opt_.NLFRC, opt_.IFSDIF, opt_.IGF, opt_.LAYER, opt_.MBEG, opt_.IPDIF,
                   opt_.ICDMS, opt_.ICULPN, opt_.IDYNA, opt_.BEACHRAD, opt_.BEACHAMP, status_);
    if (status_ == 0) return true;
    core::write(6, msg::ERR201_PROG, status_);
    // Eight scratch units are closed on failure; on success they stay open until
    // finish_echo_texts.
    close_first(8);
    return false;
}

// The autopilot data sets: their failures are reported and the reading goes on.
void EchoReader::read_autopilot_data() {
    // Files from 310 hold one autopilot set per ship, older files a single set; a set's status
    // sign only chooses which warning is written.
    const int nsets = version_ >= 310 ? std::max(nship_, 0) : 1;
    for (int s = 1; s <= nsets; ++s) {
        core::CopyToScratch(unit_, 34, 35);
        int st = 0;
        config::RDAPLT(35, 6, file_version_, 0, st);
        if (st < 0) core::write(6, msg::WRN202_APLT, st, s);
        if (st > 0) core::write(6, msg::WRN201_APLT, st, s);
    }
}

// Returns the status of the geometry reader.
int EchoReader::read_first_geometry(GeoKind kind) {
    int gstatus = 0;
    core::CopyToScratch(unit_, 36, 37);
    // The FE nodes and elements fill the unstructured arrays; before 310 the first file's
    // structured count is set to 0.
    if (kind == GeoKind::Nastran) {
        config::RDNASTRAN(37, 6, ug_.NFENODE, ug_.NFEELEM, ug_.IFEELEM, ug_.IDFENODE, ug_.IDFEELEM, ug_.XYZFE, 0,
                          gstatus);
        if (version_ < 310) gl_.NCOMPR[0] = 0;
    } else if (kind == GeoKind::Cas) {
        config::RDCAS(37, 6, geo_.NGEOCMT, geo_.GEOCMT, ug_.NFENODE, ug_.NFEELEM, ug_.IFEELEM, ug_.IDFEELEM,
                      ug_.XYZFE, gstatus);
        if (version_ < 310) gl_.NCOMPR[0] = 0;
    } else {
        // Before 310 the count lands in NCOMP0 and is copied to NCOMPR[0]; from 310 NCOMP0 keeps
        // the control-data value and judge_geometry compares it with the files' total.
        int& count = version_ < 310 ? ctl_.NCOMP0 : gl_.NCOMPR[0];
        config::RDGEOM(37, 6, geo_.NGEOCMT, geo_.GEOCMT, geo_.CMPNAME, count, config::MAXCMP, geo_.KWL, geo_.KSTA,
                       geo_.XYZ, 0, gstatus);
        if (version_ < 310) gl_.NCOMPR[0] = ctl_.NCOMP0;
        // IGFCMP holds, per component slot, the 1-based number of the geometry file it came from;
        // read_further_geometry continues the numbering.
        for (int c = 0; c < std::min(gl_.NCOMPR[0], config::MAXCMP); ++c) h_.IGFCMP[static_cast<std::size_t>(c)] = 1;
    }
    // Old files keep the symmetry and transformation of the files in the control data.
    if (version_ < 313) {
        gl_.SYMINPF[0] = ctl_.SYMINP;
        gl_.GSHIFT[0] = ctl_.GSHIFT;
        gl_.GORIG[0] = ctl_.GORIG;
        gl_.GROT[0] = ctl_.GROT;
    }
    return gstatus;
}

// Returns the components of all files; a failed file sets gstatus.
int EchoReader::read_further_geometry(int& gstatus) {
    // n is the running component total, and each further file's components start at slot n.
    int n = gl_.NCOMPR[0];
    if (gl_.NFGEOM <= 1) return n;
    for (int k = 2; k <= std::min(gl_.NFGEOM, gl_.allocated); ++k) {
        const auto kk = static_cast<std::size_t>(k - 1);
        core::CopyToScratch(unit_, 36, 37);
        // Once the list is full the file is still copied off the echo but not parsed, and its
        // NCOMPR entry is left as it was.
        if (n < config::MAXCMP) {
            int st = 0;
            const auto from = static_cast<std::size_t>(std::max(n, 0));
            // Subspans from slot n make RDGEOM append after the earlier files, with MAXCMP - n
            // slots of room.
            config::RDGEOM(37, 6, geo_.NGEOCMT, geo_.GEOCMT, std::span(geo_.CMPNAME).subspan(from), gl_.NCOMPR[kk],
                           config::MAXCMP - n, std::span(geo_.KWL).subspan(from), std::span(geo_.KSTA).subspan(from),
                           std::span(geo_.XYZ).subspan(from), 1, st);
            if (st != 0) gstatus = 1;
        }
        // Before 313, file k takes the control-data symmetry and the transformation of ship column
        // k, capped at MAXDYN.
        if (version_ < 313) {
            gl_.SYMINPF[kk] = ctl_.SYMINP;
            const auto s = static_cast<std::size_t>(std::min(k, config::MAXDYN) - 1);
            gl_.GSHIFT[kk] = gshift_[s];
            gl_.GORIG[kk] = gorig_[s];
            gl_.GROT[kk] = grot_[s];
        }
        // Example: n 4 and a second file of 3 components set IGFCMP[4..6] to 2.
        for (int c = n; c < std::min(n + gl_.NCOMPR[kk], config::MAXCMP); ++c)
            if (c >= 0) h_.IGFCMP[static_cast<std::size_t>(c)] = k;
        n += gl_.NCOMPR[kk];
    }
    return n;
}

// Whether the geometry read can be used.
void EchoReader::judge_geometry(int ncomp, int gstatus) {
    bool unreadable = false;
    // With several files the total read must equal the control data's NCOMP0; LOGIC_GEOMETRY is
    // written only when every reader succeeded, otherwise the read failure alone makes the
    // geometry unusable.
    if (gl_.NFGEOM > 1 && ncomp != ctl_.NCOMP0) {
        if (gstatus == 0) core::write(6, msg::LOGIC_GEOMETRY, ctl_.NCOMP0, ncomp);
        unreadable = true;
    } else if (gstatus != 0) {
        unreadable = true;
    } else if (ctl_.NCOMP0 > config::MAXCMP) {
        core::write(6, msg::ERR321, ctl_.NCOMP0, config::MAXCMP);
        unreadable = true;
    } else {
        geometry_available_ = true;
    }
    // Unusable geometry zeroes the component and FE counts, so later steps see none, but the
    // reading carries on.
    if (unreadable) {
        geometry_available_ = false;
        ug_.NFENODE = 0;
        ug_.NFEELEM = 0;
        ctl_.NCOMP0 = 0;
        core::write(6, msg::WRN409);
    }
    // Keeps the geometry block's count equal to the control data's, 0 when unusable.
    geo_.NCOMP0 = ctl_.NCOMP0;
}

void EchoReader::read_geometry() {
    int gstatus = read_first_geometry(kind1_);
    const int n = read_further_geometry(gstatus);
    judge_geometry(n, gstatus);
}

// The line after the echoed texts.
void EchoReader::finish_echo_texts() {
    std::string line;
    // The line is consumed unchecked; neither its text nor its read status is looked at.
    core::read_line(unit_, line);
    close_first(6);
    close_geometry();
}

bool EchoReader::validate() {
    int nerr = 0;
    // CHKINP counts errors; any non-zero count becomes status_.
    config::CHKINP(6, ctl_, sd_, waves_, gl_.NFGEOM, std::span<const int>(gl_.SYMINPF.data(), geometry_files()),
                   ug_.NFENODE, ctl_.NCOMP0, 1, nerr);
    if (nerr == 0) return true;
    status_ = nerr;
    return false;
}

// The ship to process.
bool EchoReader::choose_ship() {
    // With one ship, or MOTYPE 1 and MIXED of 2 or -2, ship 1 is processed without asking.
    if (nship_ <= 1 || (ctl_.MOTYPE == 1 && std::abs(ctl_.MIXED) == 2)) {
        h_.ISHIP = 1;
        return true;
    }
    core::write(6, msg::SHIPS, nship_);
    // ship_ 0 asks on the console with a default of 1, repeating until an index in 1..nship_ is
    // given or the user quits.
    if (ship_ == 0) {
        h_.ISHIP = 0;
        for (;;) {
            int quit = 0;
            int idx = 1;
            core::IINPUT(5, 6, msg::SHIP_PROMPT, idx, "1", quit);
            if (quit != 0) {
                core::write(6, msg::ABORTED);
                status_ = 1;
                return false;
            }
            if (idx >= 1 && idx <= nship_) {
                h_.ISHIP = idx;
                return true;
            }
            core::write(6, msg::OUT_OF_RANGE);
        }
    }
    // A preset ship outside 1..nship_ fails with ERR421.
    if (ship_ >= 1 && ship_ <= nship_) {
        h_.ISHIP = ship_;
        return true;
    }
    core::write(6, msg::ERR421, nship_);
    status_ = 1;
    return false;
}

// Old files code the Y-cut loads in the X-cut switches.
void EchoReader::set_load_cut_switches() {
    // map_x turns 11 into 1 and 10 or -1 into 0, leaving other codes; map_y gives 1 for 11, 10 or
    // -1 and 0 otherwise. Example: IVM 11 gives IVMY 1 and IVM 1; IVM 10 gives IVMY 1 and IVM 0.
    auto map_x = [](int x) { return x == 11 ? 1 : (x == 10 || x == -1) ? 0 : x; };
    // IVMY -1 marks a file without Y-cut switches of its own; they are derived from the X-cut
    // codes and the Y-cut points copied from the X-cut points.
    if (yc_.IVMY == -1) {
        auto map_y = [](int x) { return (x == 11 || x == 10 || x == -1) ? 1 : 0; };
        yc_.IVMY = map_y(ctl_.IVM);
        yc_.IHMY = map_y(ctl_.IHM);
        yc_.ITMY = map_y(ctl_.ITM);
        ctl_.IVM = map_x(ctl_.IVM);
        ctl_.IHM = map_x(ctl_.IHM);
        ctl_.ITM = map_x(ctl_.ITM);
        if (yc_.IVMY > 0 || yc_.IHMY > 0 || yc_.ITMY > 0) {
            yc_.NBCY = ctl_.NBCA;
            modules::ALLOCYCUTPTS(yc_.NBCY);
            for (int i = 0; i < std::min(ctl_.NBCA, config::MAXBCA); ++i)
                lp_.XMCY[static_cast<std::size_t>(i)] = ctl_.XMC[static_cast<std::size_t>(i)];
        } else {
            yc_.NBCY = 0;
            modules::ALLOCYCUTPTS(0);
        }
    } else {
        ctl_.IVM = map_x(ctl_.IVM);
        ctl_.IHM = map_x(ctl_.IHM);
        ctl_.ITM = map_x(ctl_.ITM);
    }
    // m is at least 1, so the header tables hold one entry even when NBMXT is 0.
    if (yc_.IVMY > 0 || yc_.IHMY > 0 || yc_.ITMY > 0) {
        h_.NBMXT = std::clamp(ctl_.NBMX, 0, config::MAXBMP);
        const auto m = static_cast<std::size_t>(std::max(h_.NBMXT, 1));
        h_.XMST.assign(ctl_.XMS.begin(), ctl_.XMS.begin() + static_cast<std::ptrdiff_t>(m));
        h_.AMST.assign(ctl_.AMS.begin(), ctl_.AMS.begin() + static_cast<std::ptrdiff_t>(m));
        h_.AIST.assign(ctl_.AIS.begin(), ctl_.AIS.begin() + static_cast<std::ptrdiff_t>(m));
    } else {
        // Without Y-cut loads the tables shrink to one zero entry.
        h_.NBMXT = 0;
        h_.XMST.assign(1, {});
        h_.AMST.assign(1, 0.0F);
        h_.AIST.assign(1, {});
    }
}

// The programmer's data of old versions.
void EchoReader::update_old_programmer_data() {
    // Version 291 is left alone and up to 300 IDWL is 0; for 301-303 the tens of ICUTWL code IDWL.
    // Example: 23 gives ICUTWL 3 and IDWL 2, 14 gives 4 and 0, 5 gives IDWL 1. Later versions are
    // untouched.
    if (version_ == 291) return;
    if (version_ <= 300) {
        opt_.IDWL = 0;
    } else if (version_ <= 303) {
        if (opt_.ICUTWL >= 20) {
            opt_.ICUTWL -= 20;
            opt_.IDWL = 2;
        } else if (opt_.ICUTWL >= 10) {
            opt_.ICUTWL -= 10;
            opt_.IDWL = 0;
        } else {
            opt_.IDWL = 1;
        }
    }
}

// Derived switches, reconciliation and the non-dimensional form.
void EchoReader::derive_and_scale() {
    // Runs after set_load_cut_switches, since it reads the settled X- and Y-cut switches.
    config::DERINP(ctl_.CALTYP, ctl_.USHIP, ctl_.IVM, ctl_.IHM, ctl_.ITM, yc_.IVMY, yc_.IHMY, yc_.ITMY, ctl_.MOTYPE,
                   h_.smoothing_option, h_.derived_switch3, h_.derived_switch2, h_.ILOADS, yc_.IYLOADS, ctl_.MIXED,
                   ctl_.IMSMIX, h_.derived_switch4);
    // A negative first POUT entry has CPOUTQNT set the output quantity; the spans pass only the
    // valid cut points.
    if (ctl_.POUT[0] < 0) {
        std::string name;
        config::CPOUTQNT(name, 80, ctl_.POUT, ctl_.XPOUT, ctl_.IVM, ctl_.IHM, ctl_.ITM,
                         std::span<const config::Point3>(ctl_.XMC.data(), static_cast<std::size_t>(std::clamp(ctl_.NBCA, 0, config::MAXBCA))),
                         yc_.IVMY, yc_.IHMY, yc_.ITMY,
                         std::span<const config::Point3>(lp_.XMCY.data(), std::min<std::size_t>(lp_.XMCY.size(), static_cast<std::size_t>(std::max(yc_.NBCY, 0)))));
    }
    config::CONINP(ctl_, opt_.FOUT_OPT, h_.ILOADS, yc_.IVMY, yc_.IHMY, yc_.ITMY, yc_.IYLOADS, yc_.NBCY, opt_.IDYNA, sd_);
    const std::size_t nfg = geometry_files();
    // Only the nfg allocated geometry-file entries are passed, with the transformations of every
    // file.
    config::NDIMINP(0, ctl_.GRAVIN, ctl_.RHOIN, ctl_.LENIN, ctl_.ANGIN, DEGREES_PER_RADIAN, ctl_, sd_, waves_, yc_.NBCY,
                    lp_.XMCY, h_.NBMXT, h_.XMST, h_.AMST, h_.AIST, gl_.NFGEOM, std::span(gl_.GSHIFT).first(nfg),
                    std::span(gl_.GORIG).first(nfg), std::span(gl_.GROT).first(nfg), geo_.NCOMP0, geo_.KSTA, geo_.KWL,
                    geo_.XYZ, ug_.NFENODE, ug_.XYZFE);
}

// The further ships' appendages in ship lengths.
void EchoReader::scale_further_appendages() {
    // Divides the further ships' appendage positions, spans and chords by LENIN; ship 1's
    // appendages are not changed here.
    for (int s = 2; s <= nship_; ++s) {
        config::ShipControl& sh = ctl_.ship[static_cast<std::size_t>(s - 1)];
        for (int j = 0; j < std::clamp(sh.NFIN, 0, config::MXFIN); ++j) {
            const auto k = static_cast<std::size_t>(j);
            for (float& x : sh.FINCTR[k]) x /= ctl_.LENIN;
            sh.FINSPAN[k] /= ctl_.LENIN;
            sh.FINCHRD[k] /= ctl_.LENIN;
        }
        for (int j = 0; j < std::clamp(sh.NBK, 0, config::MXBK); ++j) {
            const auto k = static_cast<std::size_t>(j);
            for (float& x : sh.BKCTR[k]) x /= ctl_.LENIN;
            sh.BKSPAN[k] /= ctl_.LENIN;
            sh.BKCHRD[k] /= ctl_.LENIN;
        }
    }
}

// Input-frame copies of the cut points.
void EchoReader::copy_input_cut_points() {
    // Taken before move_to_ship_axes, so these copies keep the points as they are before the move;
    // XMCIN holds at least one element even with no cut points.
    const int nbca = std::clamp(ctl_.NBCA, 0, config::MAXBCA);
    lp_.XMCIN.assign(static_cast<std::size_t>(std::max(1, nbca)), {});
    for (int i = 0; i < nbca; ++i) lp_.XMCIN[static_cast<std::size_t>(i)] = ctl_.XMC[static_cast<std::size_t>(i)];
    lp_.XMCYIN = lp_.XMCY;
}

// Half-hull input completed by its mirror image.
void EchoReader::mirror_half_hull() {
    // Only usable geometry input as a half hull (SYMGEO 0, SYMINP 1) is mirrored.
    if (!geometry_available_ || ctl_.SYMGEO != 0 || ctl_.SYMINP != 1) return;
    int st = 0;
    std::vector<int> icmporg(config::MAXCMP, 0);
    config::CHKCMP(6, 1, ctl_.NCOMP0, geo_.KWL, geo_.KSTA, geo_.XYZ, geo_.CMPNAME, ug_.NFENODE, ug_.NFEELEM,
                   ug_.IFEELEM, ug_.XYZFE, ctl_.KCTYPE0, ctl_.NEWWL0, ctl_.KSPWL0, ctl_.SPWL0, ctl_.NEWST0, ctl_.KSPST0,
                   ctl_.SPST0, h_.IGFCMP, std::span<const int>(gl_.SYMINPF.data(), geometry_files()), icmporg, st);
    // Resyncs the geometry count with the control data after CHKCMP.
    geo_.NCOMP0 = ctl_.NCOMP0;
    if (st != 0) {
        geometry_available_ = false;
        core::write(6, msg::NO_GEOMETRY_POST);
    }
}

// Each ship's transformation, and the move to ship axes.
void EchoReader::move_to_ship_axes() {
    // Ship 1's column comes from the control data; further ships, read in input units, are divided
    // by LENIN and ANGIN, and before 310 they copy ship 1's column.
    gshift_[0] = ctl_.GSHIFT;
    gorig_[0] = ctl_.GORIG;
    grot_[0] = ctl_.GROT;
    for (int s = 2; s <= nship_; ++s) {
        const auto k = static_cast<std::size_t>(s - 1);
        if (version_ < 310) {
            gshift_[k] = gshift_[0];
            gorig_[k] = gorig_[0];
            grot_[k] = grot_[0];
        } else {
            for (int c = 0; c < 3; ++c) {
                gshift_[k][static_cast<std::size_t>(c)] /= ctl_.LENIN;
                gorig_[k][static_cast<std::size_t>(c)] /= ctl_.LENIN;
                grot_[k][static_cast<std::size_t>(c)] /= ctl_.ANGIN;
            }
        }
    }
    // At least one ship is passed, so TRNINP gets non-empty columns even when nship_ is 0.
    const auto ns = static_cast<std::size_t>(std::max(nship_, 1));
    const std::size_t nfg = geometry_files();
    config::TRNINP(std::max(nship_, 1), std::span<const config::Point3>(gshift_.data(), ns),
                   std::span<const config::Point3>(gorig_.data(), ns), std::span<const config::Point3>(grot_.data(), ns),
                   1.0F, gl_.NFGEOM, std::span(gl_.GSHIFT).first(nfg), std::span(gl_.GORIG).first(nfg),
                   std::span(gl_.GROT).first(nfg), h_.IGFCMP, geo_.NCOMP0, geo_.KSTA, geo_.KWL, geo_.XYZ, ctl_,
                   ug_.NFENODE, ug_.XYZFE, yc_.NBCY, lp_.XMCY, h_.NBMXT, h_.XMST, 1);
}

// The processed ship's transformation and component codes.
void EchoReader::take_processed_ship_transformation() {
    // Ship 1 already uses the control-data transformation; an ISHIP out of range changes nothing.
    if (h_.ISHIP == 1 || h_.ISHIP < 1 || h_.ISHIP > config::MAXDYN) return;
    const auto k = static_cast<std::size_t>(h_.ISHIP - 1);
    ctl_.GSHIFT = gshift_[k];
    ctl_.GORIG = gorig_[k];
    ctl_.GROT = grot_[k];
    for (int c = 0; c < std::min(ctl_.NCOMP0, config::MAXCMP); ++c) {
        int& code = ctl_.KCTYPE0[static_cast<std::size_t>(c)];
        int s = 0, plain = 0;
        // A code whose ship part is the processed ship becomes its plain code, and ship 1's plain
        // code takes the processed ship's offset. Example with ISHIP 3: plain code 1 of ship 3
        // becomes 1, and ship 1's becomes 201.
        core::SPLIT100(code, s, plain);
        if (plain != 0 && plain != 1 && plain != 2 && plain != -2) continue;
        if (s == h_.ISHIP) {
            code = plain;
        } else if (s == 1) {
            code = plain + 100 * (h_.ISHIP - 1);
        }
    }
}

// Unstructured surfaces: clean-up, orientation and, with forward speed, no transom.
void EchoReader::tidy_unstructured_surfaces() {
    // Nothing is done without FE nodes; the transom step runs only at forward speed.
    if (ug_.NFENODE <= 0) return;
    config::FECULL(0, ug_.NFENODE, ug_.NFEELEM, ug_.IFEELEM, ug_.XYZFE, 1.0F);
    config::FENORM(0, ug_.NFEELEM, ug_.IFEELEM, ug_.XYZFE, opt_.UGEOMNORM);
    if (ctl_.USHIP > 0.0F) config::FETRNSM(0, ug_.NFEELEM, ug_.IFEELEM, ug_.XYZFE);
}

// Forced-motion amplitudes as velocity amplitudes.
void EchoReader::forced_velocity_amplitudes() {
    // Example: AMPM 0.1 at OMEGM 2.0 becomes 0.2; a second call would multiply again.
    for (int k = 0; k < 6; ++k) ctl_.AMPM[static_cast<std::size_t>(k)] *= ctl_.OMEGM[static_cast<std::size_t>(k)];
}

// The ships of old files.
bool EchoReader::select_old_file_ship() {
    // Version 291 files choose the ship through SelectShip with the preset ship and vcg; files up
    // to 309 are set to a single ship.
    if (version_ == 291) {
        int nsel = h_.NSHIP, isel = h_.ISHIP;
        SelectShip(ship_, vcg_, ctl_.NCOMP0, ctl_.KCTYPE0, nsel, isel, ctl_.LENIN, status_);
        h_.NSHIP = nsel;
        h_.ISHIP = isel;
        return status_ == 0;
    }
    if (version_ <= 309) {
        h_.NSHIP = 1;
        h_.ISHIP = 1;
    }
    return true;
}

// Holds the routine installed by SetOldFileDerivedData; read_derived_data tests whether one is set
// before calling it.
OldFileDerivedData& old_file_derived_data() {
    static OldFileDerivedData f;
    return f;
}

// The derived data block; older files carry none: it is computed from the geometry.
void EchoReader::read_derived_data() {
    // 307+ files must have the DERIVED_DATA_ECHO line next; trailing blanks, tabs and carriage
    // returns are ignored, leading ones are not.
    if (version_ >= 307) {
        std::string line;
        core::read_line(unit_, line);
        const std::size_t end = line.find_last_not_of(" \t\r");
        if (end == std::string::npos || std::string_view(line).substr(0, end + 1) != "DERIVED_DATA_ECHO") {
            core::write(6, msg::ERR407_DERIVED_MISSING);
            status_ = 1;
            return;
        }
        core::CopyToScratch(unit_, 30, 31);
        ReadDerivedDataEcho(31, version_, h_.NSHIP, status_);
        close_first(2);
        if (status_ != 0) return;
        // Consumes the line after the derived block unchecked.
        core::read_line(unit_, line);
        // no_loads_ is 1 only when neither X-cut nor Y-cut loads are on.
        no_loads_ = (h_.ILOADS == 0 && yc_.IYLOADS == 0) ? 1 : 0;
        return;
    }
    // Older files need usable geometry, from which the installed routine computes the derived
    // data; without one the reading fails with OLD_DERIVED_NOT_YET.
    if (!geometry_available_) {
        core::write(6, msg::ERR409);
        status_ = 1;
        return;
    }
    if (const OldFileDerivedData& compute = old_file_derived_data()) {
        compute(status_, no_loads_);
        return;
    }
    core::write(6, msg::OLD_DERIVED_NOT_YET);
    status_ = 1;
}

}  // namespace

// Replaces any routine installed earlier.
void SetOldFileDerivedData(OldFileDerivedData f) { old_file_derived_data() = std::move(f); }

void ReadInputEcho(int ship, float vcg, int file_version, int unit, int& status, int& no_loads,
                   bool& geometry_available) {
    status = 0;
    EchoReader r(ship, vcg, file_version, unit, status, no_loads, geometry_available);
    // A false result returns with status still 0, before the list-reset guard exists.
    if (!r.set_defaults()) return;
    // Every return after the defaults resets the geometry-file list. A stop of the reset
    // itself goes on to the main program; while a stop unwinds, the run is ending and the
    // list is left as it is.
    struct ListReset {
        ~ListReset() noexcept(false) {
            if (std::uncaught_exceptions() == 0) fgeomListInit();
        }
    } reset;

    // Any false step returns at once with status_ already set; the guard below then resets the
    // geometry-file list.
    if (!r.read_parsing_data() || !r.read_control_data()) return;
    r.count_first_components();
    if (!r.read_modules() || !r.read_further_ships() || !r.read_programmer_data()) return;
    r.read_autopilot_data();
    r.read_geometry();
    r.finish_echo_texts();
    if (!r.validate() || !r.choose_ship()) return;
    // Steps from here have no failure exit until select_old_file_ship, and their order matters:
    // the cut switches precede DERINP, and the cut-point copies precede the move to ship axes.
    r.set_option_defaults();
    r.set_load_cut_switches();
    r.update_old_programmer_data();
    r.derive_and_scale();
    r.scale_further_appendages();
    r.copy_input_cut_points();
    r.mirror_half_hull();
    r.move_to_ship_axes();
    r.take_processed_ship_transformation();
    r.tidy_unstructured_surfaces();
    r.forced_velocity_amplitudes();
    if (!r.select_old_file_ship()) return;
    r.read_derived_data();
}

}  // namespace zeview::outfile
