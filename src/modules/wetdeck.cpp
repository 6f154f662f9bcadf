// wetdeck.cpp: the WETDECK module, the wet-deck model of ship 1: impact pressure, an air
// cushion with its seals, fans, vents, bag and stern lobes or skirt, and the coupling to an
// outside CFD solution. Its command and file names are stored and echoed, never run.
//
// Where the echo writes records the block reader of the simulator would not read (cushion
// options 5 and 9, IWETDECK 0 and -1), this reader reads what the echo writes, since the
// blocks this program sees are echoes.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "core/fio.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"
#include "modules/options.hpp"

namespace zeview::modules {
namespace {

// Slot of entry i (0-based) of a table of n slots: entries past the end share the last.
std::size_t wetdeck_slot(int i, int n) { return static_cast<std::size_t>(std::clamp(i, 0, n - 1)); }

// Counts a loop over a table may run: never past its slots.
int sections(const WETDECK_DATA& d) { return std::clamp(d.NCUSHSEC, 0, MXCUSHSEC); }
// There is one seal more than there are sections, since each section lies between two seals:
// NCUSHSEC 3 gives 4 seals.
int seals(const WETDECK_DATA& d) { return std::clamp(d.NCUSHSEC + 1, 0, MXSEAL); }
int lobes(const WETDECK_DATA& d) { return std::clamp(d.NLOBE, 0, MXLOBE); }
int skirt(const WETDECK_DATA& d) { return std::clamp(d.NSKIRTCMP, 0, MXSKIRTCMP); }

// A count read from the block, bounded for the places handed to one read.
int bounded(int n) { return std::clamp(n, 0, MAX_LIST_READ); }

// Registers the seven seal fields in read order for NCUSHSEC + 1 seals. Seals past MXSEAL read
// into the last slot, so the statement is still consumed to its end.
void add_seals(core::Refs& r, WETDECK_DATA& d) {
    for (int k = 0; k < bounded(d.NCUSHSEC + 1); ++k) {
        Seal& s = d.seal[wetdeck_slot(k, MXSEAL)];
        r.add(s.XSEAL), r.add(s.YSEAL), r.add(s.ZSEAL), r.add(s.ZEXT), r.add(s.ZGAP), r.add(s.WSEAL), r.add(s.KSEAL);
    }
}

void add_sections(core::Refs& r, std::array<float, MXCUSHSEC>& v, int n) {
    for (int j = 0; j < bounded(n); ++j) r.add(v[wetdeck_slot(j, MXCUSHSEC)]);
}

// The two tables are interleaved by section: a0 b0 a1 b1.
void add_section_pairs(core::Refs& r, std::array<float, MXCUSHSEC>& a, std::array<float, MXCUSHSEC>& b, int n) {
    for (int j = 0; j < bounded(n); ++j) {
        r.add(a[wetdeck_slot(j, MXCUSHSEC)]);
        r.add(b[wetdeck_slot(j, MXCUSHSEC)]);
    }
}

// The whole cushion statement, read again from its ICUSHOPT line.
int read_cushion_statement(int scratch, WETDECK_DATA& d) {
    // Builds one reference list that matches the statement's layout for the option, and reads it
    // in one list read; the result is that read's I/O status.
    const int opt = d.ICUSHOPT;
    core::Refs r;
    r.add(d.ICUSHOPT);
    if (opt == 0 || opt == 1 || opt == 4) {
        // Options 0, 1 and 4 have one section and give no count, so NCUSHSEC is set to 1.
        d.NCUSHSEC = 1;
        r.add(d.PCUSH0[0]);
        r.add(d.NCUSHRAMP);
        if (opt == 4) r.add(d.GAMMA), r.add(d.PATM), r.add(d.RHOATM);
        return core::read_list(scratch, r);
    }
    // The section count decides the length of the rest of the statement.
    int ios = peek_list(scratch, core::Refs(d.ICUSHOPT, d.NCUSHSEC));
    if (ios != core::IO_OK) return ios;
    r.add(d.NCUSHSEC);
    const int n = d.NCUSHSEC;
    if (opt == 2 || opt == 3) {
        // n sections have n - 1 inner boundaries: with n = 3 the statement holds ICUSHOPT,
        // NCUSHSEC, 2 boundaries, 3 pressures and NCUSHRAMP, which makes 8 values.
        add_sections(r, d.XCUSHSEC, n - 1);
        add_sections(r, d.PCUSH0, n);
        r.add(d.NCUSHRAMP);
    } else if (opt == 5) {
        // As the echo writes it: seals, pressures and fans, then the gas law.
        add_seals(r, d);
        add_sections(r, d.PCUSH0, n);
        add_section_pairs(r, d.QFAN0, d.KFAN, n);
        r.add(d.NCUSHRAMP), r.add(d.GAMMA), r.add(d.PATM), r.add(d.RHOATM);
    } else {  // 6, 7, 8, 10, 11
        r.add(d.NSUBT);
        add_seals(r, d);
        add_sections(r, d.PCUSH0, n);
        // Options 6 to 8 give a fan and a vent for each section. Options 10 and 11 give one fan,
        // then the bag pressure, the bag volume and a vent area for each section.
        if (opt <= 8) {
            add_section_pairs(r, d.QFAN0, d.KFAN, n);
            add_section_pairs(r, d.KAVENT, d.CMDVENT, n);
        } else {
            r.add(d.QFAN0[0]), r.add(d.KFAN[0]), r.add(d.PBAG0), r.add(d.VBAG);
            add_sections(r, d.ABAG, n);
        }
        // NLOBE ends the statement; its sign picks the lobe or skirt statement that
        // read_cushion_group reads next.
        r.add(d.NLOBE);
    }
    return core::read_list(scratch, r);
}

// The section boundaries of the seal options: the x of the seals between the sections.
void boundaries_from_seals(WETDECK_DATA& d) {
    // Seals 0 and NCUSHSEC close the ends, so boundary i is the x of seal i + 1: with 3 sections,
    // XCUSHSEC[0] is seal 1's x and XCUSHSEC[1] is seal 2's.
    for (int i = 0; i < std::min(d.NCUSHSEC - 1, MXCUSHSEC); ++i)
        d.XCUSHSEC[static_cast<std::size_t>(i)] = d.seal[wetdeck_slot(i + 1, MXSEAL)].XSEAL;
}

// Group 4 of options 12 to 14. Returns the I/O status of the group (> 0 a failure).
int read_cushion_group(int scratch, WETDECK_DATA& d) {
    int ios = core::read(scratch, d.ICUSHOPT);
    if (ios != core::IO_OK) return ios == core::IO_EOF ? core::IO_ERR : ios;  // the line must be there
    const int opt = d.ICUSHOPT;
    // For these options only the closing ramp and gas-law record is read; a positive status is a
    // failure, while an end of data there counts as a normal end.
    if (opt == 9 || opt < 0 || opt > 11) {
        // The echo writes the closing records of the option: read them where they are.
        ios = core::read(scratch, d.NCUSHRAMP, d.GAMMA, d.PATM, d.RHOATM);
        return ios > 0 ? ios : core::IO_OK;
    }
    // Steps back so the statement is read again, from its ICUSHOPT line, as one list.
    core::backspace(scratch);
    ios = read_cushion_statement(scratch, d);
    // Options 0 to 5 end with this statement; option 5 also takes its boundaries from the seals.
    // An end of data inside the statement is a failure.
    if (opt <= 5) {
        if (opt == 5) boundaries_from_seals(d);
        return ios == core::IO_EOF ? core::IO_ERR : ios;
    }
    // Seal options: the lobe or skirt statement and the gas law follow whatever happened.
    int lobe_ios = core::IO_OK;
    // Positive NLOBE: PRATIO, then each lobe's length and location, then LBANG, all in one list.
    if (d.NLOBE > 0) {
        core::Refs r;
        r.add(d.PRATIO);
        for (int i = 0; i < bounded(d.NLOBE); ++i) {
            const std::size_t k = wetdeck_slot(i, MXLOBE);
            r.add(d.LBLEN[k]);
            r.add(std::span<float>(d.LBLOC[k]));
        }
        r.add(d.LBANG);
        lobe_ios = core::read_list(scratch, r);
    } else if (d.NLOBE < 0) {
        lobe_ios = peek_list(scratch, core::Refs(d.NSKIRTCMP));
        if (lobe_ios == core::IO_OK) {
            core::Refs r;
            r.add(d.NSKIRTCMP);
            for (int i = 0; i < bounded(d.NSKIRTCMP); ++i) r.add(d.KSKIRTCMP[wetdeck_slot(i, MXSKIRTCMP)]);
            lobe_ios = core::read_list(scratch, r);
        }
    }
    (void)lobe_ios;
    ios = core::read(scratch, d.NCUSHRAMP, d.GAMMA, d.PATM, d.RHOATM);
    // Boundaries are set from the seals even when a read above failed.
    boundaries_from_seals(d);
    return ios;
}

// Go: keep reading. End: the data ended where that was allowed, and no further statement is read.
// Fail: a read failed, and the status names its statement.
enum class Flow { Go, End, Fail };

}  // namespace

void INITWETDECK() {
    WETDECK_DATA& d = wetdeck_data();
    WETDECK_DATA fresh;
    // A fresh record keeps the atmospheric density, the bag pressure, the moved CFD reference
    // point and the stored transformation; every other field returns to its default.
    fresh.RHOATM = d.RHOATM;
    fresh.PBAG0 = d.PBAG0;
    fresh.R0CFD_SHIP = d.R0CFD_SHIP;
    fresh.TRN_SHIFT = d.TRN_SHIFT;
    fresh.TRN_ROTATION = d.TRN_ROTATION;
    fresh.TRN_OFFSET = d.TRN_OFFSET;
    d = fresh;
}

void READWETDECK(int scratch, int msgunit, int ship, int limchk, int& status) {
    if (ship > 1) return;
    WETDECK_DATA& d = wetdeck_data();
    d.count += 1;
    // The status names the statement being read, starting with the option line as 1.
    status = 1;
    Flow flow = core::read(scratch, d.IWETDECK) == core::IO_OK ? Flow::Go : Flow::Fail;
    const int iw = d.IWETDECK;
    // For the cushion options 12 to 14, the flags and record 3 must be present.
    const bool cushion = iw >= 12 && iw <= 14;
    // One statement: the end of the data ends the block normally unless it must be there.
    auto statement = [&](int number, bool required, auto&& read) {
        if (flow != Flow::Go) return;
        status = number;
        const int ios = read();
        if (ios == core::IO_OK) return;
        flow = ios > 0 || required ? Flow::Fail : Flow::End;
    };
    // Builds a reader that stores the line, through text_record, only when the line reads.
    auto text = [&](std::string& v) {
        return [&scratch, &v] {
            std::string line;
            const int ios = core::read_line(scratch, line);
            if (ios == core::IO_OK) v = text_record(line);
            return ios;
        };
    };
    statement(2, cushion, [&] { return core::read_list(scratch, core::Refs(std::span<int>(d.WETDECKOUT))); });
    if (iw == 2 || iw == 12) statement(3, cushion, [&] { return core::read(scratch, d.CPMAXWD); });
    if (iw == 4 || iw == 14) statement(3, cushion, [&] { return core::read(scratch, d.V_SOUND); });
    // CFD options, 100 and up, read the reference point as record 3 and the scale factors as
    // record 4.
    if (iw >= 100) statement(3, false, [&] { return core::read_list(scratch, core::Refs(std::span<float>(d.R0CFD))); });
    if (cushion) statement(4, false, [&] { return read_cushion_group(scratch, d); });
    if (iw >= 100) statement(4, false, [&] { return core::read(scratch, d.RHOCFD, d.GRAVCFD, d.LENCFD, d.ANGCFD); });
    // Any failure here just gives IWDFEMOPT 0; the flow then ends, since no later statement
    // applies below option 100.
    if (iw < 100 && flow == Flow::Go) {
        // Optional; read for 0 and -1 too, since the echo writes it for them.
        status = 5;
        if (core::read(scratch, d.IWDFEMOPT) != core::IO_OK) d.IWDFEMOPT = 0;
        flow = Flow::End;
    }
    if (iw >= 100) {
        statement(5, false, text(d.CFDCMD));
        // The five CFD file names are statements 6 to 10, each of them optional.
        for (int k = 0; k < 5; ++k) statement(6 + k, false, text(d.CFDFILE[static_cast<std::size_t>(k)]));
    }

    bool limit = false;
    // Lobe or skirt lists that are too long are cut to their tables, with a message.
    if (limchk != 0) {
        if (d.NLOBE > MXLOBE) {
            core::write(msgunit, "(1x,a)", msg::ERRWETDECK_LOBES);
            core::write(msgunit, "(1x,a,i5,a)", msg::WETDECK_MXLOBE, MXLOBE, msg::DAMPING_ALLOWED);
            d.NLOBE = MXLOBE;
            limit = true;
        }
        if (d.NSKIRTCMP > MXSKIRTCMP) {
            core::write(msgunit, "(1x,a)", msg::ERRWETDECK_SKIRT);
            core::write(msgunit, "(1x,a,i5,a)", msg::WETDECK_MAXCMP, MXSKIRTCMP, msg::DAMPING_ALLOWED);
            d.NSKIRTCMP = MXSKIRTCMP;
            limit = true;
        }
    }
    // The final status is DIMENSION_ERROR after a cut; after a failure, the number of the failing
    // statement; otherwise READ_OK, or GIVEN_TWICE for a repeated block. For example, IWETDECK 12
    // with no flags line ends with status 2, and IWETDECK 0 with no flags line ends with READ_OK.
    if (limit)
        status = DIMENSION_ERROR;
    else if (flow != Flow::Fail)
        status = d.count > 1 ? GIVEN_TWICE : READ_OK;
}

namespace {

// The echo of the module, record by record; `upto(g)` is true while record g is to be
// written (a status of 0, or one at or past g).
class WetdeckEcho {
public:
    WetdeckEcho(int status, int unit) : status_(status), u_(unit) {}

    bool upto(int g) const { return status_ == 0 || status_ >= g; }
    void heading() {
        line("");
        line("$WETDECK:");
        line("!Wet-deck calculation input module");
    }
    void option() {
        line("!WETDECK01 IWETDECK - wet deck calculations option");
        ints(iw_);
    }
    void output_flags() {
        line("!WETDECK02 WETDECKOUT(5) - flags for optional output");
        // The five flags are written on one line, two columns each.
        core::write(u_, "(2x,5i2)", std::span<const int>(d_.WETDECKOUT));
    }
    void impact_or_reference();
    void scales_or_cushion();
    // Record 5 and on: the hydroelastic option, or the CFD command and its files.
    void hydroelastic_or_cfd();

private:
    void line(std::string_view t) const { core::write_line(u_, t); }
    template <class... A>
    void ints(const A&... v) const {
        core::write(u_, "(12i6)", v...);
    }
    template <class... A>
    void reals(const A&... v) const {
        core::write(u_, "(4g14.6)", v...);
    }
    void text(const std::string& t) const {
        core::write_line(u_, t.empty() ? std::string_view(" ") : std::string_view(t));
    }
    void cushion();
    void ncushsec() const {
        line("!WETDECK04 (cont) NCUSHSEC - Number of sections");
        ints(d_.NCUSHSEC);
    }
    void nsubt() const {
        line("!WETDECK04 (cont) NSUBT - Number of sub-time steps");
        ints(d_.NSUBT);
    }
    void seal_table() const;
    void pressures() const {
        line("!WETDECK04 (cont) PCUSH0 - Nominal cushion pressure for each section");
        for (int j = 0; j < nsec_; ++j) reals(d_.PCUSH0[static_cast<std::size_t>(j)]);
    }
    void fans(int n) const {
        line("!WETDECK04 (cont) QFAN0  KFAN - Nominal supply fan air flow rate, fan slope");
        for (int j = 0; j < n; ++j) reals(d_.QFAN0[static_cast<std::size_t>(j)], d_.KFAN[static_cast<std::size_t>(j)]);
    }
    void lobe_lines(std::string_view skirt_comment) const;
    void cushion_gas() const;

    int status_;
    int u_;
    // d_ must stay declared before iw_, whose initialiser reads it.
    const WETDECK_DATA& d_ = wetdeck_data();
    int iw_ = d_.IWETDECK;
    // Set by cushion(); while it is 0, pressures() and fans(nsec_) write nothing.
    int nsec_ = 0;
};

void WetdeckEcho::impact_or_reference() {
    // Record 3 follows the same option rules as statement 3 of READWETDECK; other options write
    // nothing.
    if (iw_ == 2 || iw_ == 12) {
        line("!WETDECK03 CPMAXWD - maximum impact pressure coefficient");
        reals(d_.CPMAXWD);
    } else if (iw_ == 4 || iw_ == 14) {
        line("!WETDECK03 V_SOUND - speed of sound in the impact zone");
        reals(d_.V_SOUND);
    } else if (iw_ >= 100) {
        line("!WETDECK03 R0CFD - reference point for motions/forces");
        reals(std::span<const float>(d_.R0CFD));
    }
}

void WetdeckEcho::scales_or_cushion() {
    if (iw_ >= 100) {
        line("!WETDECK04 RHOCFD GRAVCFD LENCFD ANGCFD - scale factors for CFD I/O");
        reals(d_.RHOCFD, d_.GRAVCFD, d_.LENCFD, d_.ANGCFD);
    } else if (iw_ >= 12 && iw_ <= 14) {
        cushion();
    }
}

void WetdeckEcho::seal_table() const {
    line("!WETDECK04 (cont) XSEAL  YSEAL  ZSEAL  ZEXT  ZGAP  WSEAL  KSEAL -");
    line("!                 seals locations, z-flexibility limit, seal gap,");
    line("!                 seal width, seal orifice constant");
    // Each seal is written on two lines: its position, then its extension, gap, width and orifice
    // constant.
    for (int k = 0; k < seals(d_); ++k) {
        const Seal& s = d_.seal[static_cast<std::size_t>(k)];
        reals(s.XSEAL, s.YSEAL, s.ZSEAL);
        reals(s.ZEXT, s.ZGAP, s.WSEAL, s.KSEAL);
    }
}

void WetdeckEcho::lobe_lines(std::string_view skirt_comment) const {
    const WETDECK_DATA& d = d_;
    line("!WETDECK04 (cont) NLOBE - Number of stern seal lobes");
    ints(d.NLOBE);
    if (d.NLOBE > 0) {
        line("!WETDECK04 (cont) PRATIO - ratio of the pressure inside the seal to cushion pressure");
        reals(d.PRATIO);
        line("!WETDECK04 (cont) LBLEN  LBLOC - length and relative location of stern seal lobes");
        for (int i = 0; i < lobes(d); ++i) {
            const auto k = static_cast<std::size_t>(i);
            reals(d.LBLEN[k], std::span<const float>(d.LBLOC[k]));
        }
        line("!WETDECK04 (cont) LBANG - angle of the top stern seal lobe");
        reals(d.LBANG);
    } else if (d.NLOBE < 0) {
        line("!WETDECK04 (cont) NSKIRTCMP - number of geometry components defining skirt/seal");
        ints(d.NSKIRTCMP);
        line(skirt_comment);
        const auto n = static_cast<std::size_t>(skirt(d));
        // An empty skirt list still gets a blank line, so the record is not lost.
        if (n == 0)
            line("");
        else
            ints(std::span<const int>(d.KSKIRTCMP).first(n));
    }
}

void WetdeckEcho::cushion_gas() const {
    line("!WETDECK04 (cont) GAMMA - Exponent for adiabatic gas law");
    reals(d_.GAMMA);
    line("!WETDECK04 (cont) PATM - Atmospheric pressure");
    reals(d_.PATM);
    line("!WETDECK04 (cont) RHOATM - Atmospheric air density");
    reals(d_.RHOATM);
}

// The air cushion, in the layout of its option.
void WetdeckEcho::cushion() {
    const WETDECK_DATA& d = d_;
    const int opt = d.ICUSHOPT;
    // Later loops use the section count clamped to 0..MXCUSHSEC.
    nsec_ = sections(d);
    line("!WETDECK04 ICUSHOPT - Air-cushion option");
    ints(opt);
    switch (opt) {
    case 0:
    case 1:
    case 4:
        line("!WETDECK04 (cont) PCUSH0 - Nominal cushion pressure");
        reals(d.PCUSH0[0]);
        break;
    case 2:
    case 3:
        ncushsec();
        // One section needs no boundaries, and a count below 1 writes no pressures either.
        if (d.NCUSHSEC > 1) {
            line("!WETDECK04 (cont) XCUSHSEC - Section sub-division X values");
            for (int i = 0; i < std::min(d.NCUSHSEC - 1, MXCUSHSEC); ++i) reals(d.XCUSHSEC[static_cast<std::size_t>(i)]);
        }
        if (d.NCUSHSEC >= 1) pressures();
        break;
    case 5:
        ncushsec();
        seal_table();
        pressures();
        fans(nsec_);
        break;
    case 6:
    case 7:
    case 8:
        ncushsec();
        nsubt();
        seal_table();
        pressures();
        fans(nsec_);
        line("!WETDECK04 (cont) KAVENT  CMDVENT - vent valve orifice constant,");
        line("!                 initial position command");
        for (int j = 0; j < nsec_; ++j) reals(d.KAVENT[static_cast<std::size_t>(j)], d.CMDVENT[static_cast<std::size_t>(j)]);
        lobe_lines("!WETDECK04 (cont) KSKIRTCMP() - component indices defining skirt/seal");
        break;
    case 10:
    case 11:
        ncushsec();
        nsubt();
        seal_table();
        pressures();
        // Options 10 and 11 have a single fan.
        fans(1);
        line("!WETDECK04 (cont) PBAG0,VBAG ABAG - pressure, volume and vent areas of the bag");
        reals(d.PBAG0, d.VBAG, std::span<const float>(d.ABAG).first(static_cast<std::size_t>(nsec_)));
        lobe_lines("!WETDECK04 (cont) KSKIRTCMP() - indices of geometry components defining skirt/seal");
        break;
    default:
        break;
    }
    // Every option, unknown ones included, ends with the ramp count, and options 4 to 11 also end
    // with the gas law. Option 9 is therefore written as the values that read_cushion_group reads
    // for it.
    line("!WETDECK04 (cont) NCUSHRAMP - Number of steps to ramp-up cushion pressure");
    ints(d.NCUSHRAMP);
    if (opt >= 4 && opt <= 11) cushion_gas();
}

void WetdeckEcho::hydroelastic_or_cfd() {
    // Below option 100, record 5 is the hydroelastic option alone.
    if (iw_ < 100) {
        line("!WETDECK05 IWDFEMOPT - wet deck hydroelastic response option");
        ints(d_.IWDFEMOPT);
        return;
    }
    line("!WETDECK05 CFDCMD - command for invoking CFD solution");
    text(d_.CFDCMD);
    constexpr std::string_view files[] = {
        "!WETDECK06 CFDFILE1 - file for motion output", "!WETDECK07 CFDFILE2 - file for force input",
        "!WETDECK08 CFDFILE3 - file for initial grid input", "!WETDECK09 CFDFILE4 - file for cushion pressure input",
        "!WETDECK10 CFDFILE5 - file for free surface elevation output"};
    for (int k = 0; k < 5; ++k) {
        // Each file needs its own record number admitted: status 7 writes CFDCMD and files 1 and 2
        // only.
        if (!upto(6 + k)) return;
        line(files[k]);
        text(d_.CFDFILE[static_cast<std::size_t>(k)]);
    }
}

}  // namespace

void ECHOWETDECK(int status, int echounit, int ship, int instance) {
    const WETDECK_DATA& d = wetdeck_data();
    // Nothing is written when no block was read and instance is 0.
    if (instance == 0 && d.count == 0) return;
    if (echo_other_ship(echounit, ship, msg::WRN_WETDECK_SHIP)) return;
    WetdeckEcho e(status, echounit);
    e.heading();
    // A negative status writes the heading alone.
    if (status < 0) return;
    e.option();
    if (!e.upto(2)) return;
    e.output_flags();
    if (!e.upto(3)) return;
    e.impact_or_reference();
    if (!e.upto(4)) return;
    e.scales_or_cushion();
    if (!e.upto(5)) return;
    e.hydroelastic_or_cfd();
}

void CHKWETDECK(int msgunit, int& nerr) {
    const WETDECK_DATA& d = wetdeck_data();
    auto say = [&](const auto& t) {
        core::write(msgunit, "(1x,a)", t);
        ++nerr;
    };
    auto say_value = [&](const auto& t, int v) {
        core::write(msgunit, "(1x,a,i6)", t, v);
        ++nerr;
    };
    const int iw = d.IWETDECK;
    // These are the options accepted for checking. Option -1 is neither reported nor checked
    // further, and option 1 is reported with a note of its own.
    const bool accepted = iw == 0 || iw == 2 || iw == 3 || iw == 4 || (iw >= 12 && iw <= 14) || iw == 100 || iw == 101;
    if (iw == 1) {
        say_value(msg::ERRWETDECK01, iw);
        core::write(msgunit, "(1x,a)", msg::ERRWETDECK01_REMOVED);
    } else if (iw != -1 && !accepted) {
        say_value(msg::ERRWETDECK01, iw);
    } else if (accepted) {
        const int idyna = options_data().IDYNA;
        // These four dynamics options are refused together with the wet deck.
        if (idyna == -4 || idyna == -3 || idyna == 3 || idyna == 4) say_value(msg::ERRWETDECK_IDYNA, idyna);
        if (iw >= 12 && iw <= 14) {
            const int opt = d.ICUSHOPT;
            // Only the first of the option and section-count errors is reported.
            if (opt < 0 || opt > 11)
                say_value(msg::ERRWETDECK03, opt);
            else if (d.NCUSHSEC <= 0)
                say(msg::ERRWETDECK_NSEC);
            else if (d.NCUSHSEC > MXCUSHSEC)
                say(msg::ERRWETDECK_MANYSEC);
            if (opt >= 4 && opt <= 11) {
                if (d.GAMMA <= 0.0f) say(msg::ERRWETDECK_GAMMA);
                const int n = d.NCUSHSEC;
                // The first two seals must not decrease in x; for one or two sections the last
                // pair must not either: with n = 2, seal 1's x may not exceed seal 2's.
                const bool order = d.seal[0].XSEAL > d.seal[1].XSEAL ||
                                   ((n == 1 || n == 2) && d.seal[wetdeck_slot(n - 1, MXSEAL)].XSEAL > d.seal[wetdeck_slot(n, MXSEAL)].XSEAL);
                if (order) say(msg::ERRWETDECK_SEALS);
                if (d.RHOATM <= 0.0f) say(msg::ERRWETDECK_RHOATM);
                if (d.PATM <= 0.0f) say(msg::ERRWETDECK_PATM);
                if (d.NLOBE < 0) {
                    // The skirt count must lie in 1..MXSKIRTCMP before its indices are looked at;
                    // each index not above 0 counts one error.
                    if (d.NSKIRTCMP < 1 || d.NSKIRTCMP > MXSKIRTCMP)
                        say(msg::ERRWETDECK_NSKIRT);
                    else
                        for (int i = 0; i < d.NSKIRTCMP; ++i)
                            if (d.KSKIRTCMP[static_cast<std::size_t>(i)] <= 0) say(msg::ERRWETDECK_KSKIRT);
                }
            }
        }
        if (iw == 100 || iw == 101) {
            if (d.RHOCFD <= 0.0f) say(msg::ERRWETDECK_RHOCFD);
            if (d.GRAVCFD <= 0.0f) say(msg::ERRWETDECK_GRAVCFD);
            if (d.LENCFD <= 0.0f) say(msg::ERRWETDECK_LENCFD);
            if (d.ANGCFD <= 0.0f) say(msg::ERRWETDECK_ANGCFD);
            // The CFD command and every CFD file name must be given; each empty one counts as an
            // error.
            if (d.CFDCMD.empty()) say(msg::ERRWETDECK_CFDCMD);
            for (const std::string& f : d.CFDFILE)
                if (f.empty()) say(msg::ERRWETDECK_CFDFILE);
        }
    }
    // The hydroelastic option is checked for every IWETDECK, and must lie in the range 0 to 2.
    if (d.IWDFEMOPT < 0 || d.IWDFEMOPT > 2) say_value(msg::ERRWETDECK_IWDFEMOPT, d.IWDFEMOPT);
}

void TRNWETDECK(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    TRNMODULE_HOOK(s1, r, s2, "WETDECK");
    WETDECK_DATA& d = wetdeck_data();
    for (int i = 0; i < std::min(d.NCUSHSEC - 1, MXCUSHSEC); ++i) {
        // A boundary is moved as a point on the x axis, with y and z set to minus the first
        // shift's y and z, and only its new x is kept.
        Vec3 p{d.XCUSHSEC[static_cast<std::size_t>(i)], -s1[0][1], -s1[0][2]};
        TRNPOINT(p, s1, r, s2, 0);
        d.XCUSHSEC[static_cast<std::size_t>(i)] = p[0];
    }
    // Seals move only when at least one section exists.
    if (d.NCUSHSEC >= 1)
        for (int k = 0; k < seals(d); ++k) {
            Seal& s = d.seal[static_cast<std::size_t>(k)];
            Vec3 p{s.XSEAL, s.YSEAL, s.ZSEAL};
            TRNPOINT(p, s1, r, s2, 0);
            s.XSEAL = p[0], s.YSEAL = p[1], s.ZSEAL = p[2];
        }
    if (d.IWETDECK >= 100) {
        // R0CFD keeps the input point. The moved copy and the first shift, rotation and offset are
        // stored, and INITWETDECK keeps them.
        d.R0CFD_SHIP = d.R0CFD;
        TRNPOINT(d.R0CFD_SHIP, s1, r, s2, 0);
        d.TRN_SHIFT = s1[0];
        d.TRN_ROTATION = r[0];
        d.TRN_OFFSET = s2[0];
    }
}

// Pressures by rho g L, flows by L**2 sqrt(gL), fan slopes by L sqrt(gL)/(rho g), areas by
// L**2, volumes by L**3, lengths by L, densities by rho, the lobe angle by the angle scale.
void NDIMWETDECK(int first, float rho, float grav, float len, float angscale, float angfac) {
    NDIMMODULE_HOOK(first, rho, grav, len, angscale, angfac, "WETDECK");
    WETDECK_DATA& d = wetdeck_data();
    // p = rho g L scales pressures, u = sqrt(g L) speeds and l2 areas. A fan slope is a flow per
    // pressure, so l2 u / p = L u / (rho g), the divisor used below.
    const float p = rho * grav * len, u = std::sqrt(grav * len), l2 = len * len;
    if (d.IWETDECK == 4 || d.IWETDECK == 14) d.V_SOUND /= u;
    if (d.IWETDECK >= 12 && d.IWETDECK <= 14) {
        if (d.NCUSHSEC >= 1) {
            for (int j = 0; j < sections(d); ++j) {
                const auto k = static_cast<std::size_t>(j);
                d.PCUSH0[k] /= p;
                d.QFAN0[k] /= l2 * u;
                d.KFAN[k] /= len * u / (rho * grav);
                d.KAVENT[k] /= l2;
            }
            for (int k = 0; k < seals(d); ++k) {
                Seal& s = d.seal[static_cast<std::size_t>(k)];
                // The six lengths of a seal are scaled; KSEAL stays as read.
                for (float* x : {&s.XSEAL, &s.YSEAL, &s.ZSEAL, &s.ZEXT, &s.ZGAP, &s.WSEAL}) *x /= len;
            }
        }
        d.PBAG0 /= p;
        d.VBAG /= l2 * len;
        if (d.NCUSHSEC >= 1) {
            for (int j = 0; j < sections(d); ++j) d.ABAG[static_cast<std::size_t>(j)] /= l2;
            for (int i = 0; i < std::min(d.NCUSHSEC - 1, MXCUSHSEC); ++i) d.XCUSHSEC[static_cast<std::size_t>(i)] /= len;
        }
        d.PATM /= p;
        d.RHOATM /= rho;
        // Lobes are scaled only for positive NLOBE, the case in which they were read.
        if (d.NLOBE >= 1) {
            for (int i = 0; i < lobes(d); ++i) {
                const auto k = static_cast<std::size_t>(i);
                d.LBLEN[k] /= len;
                for (float& x : d.LBLOC[k]) x /= len;
            }
            d.LBANG /= angscale;
        }
    }
    if (d.IWETDECK >= 100)
        for (float& x : d.R0CFD) x /= len;
}

void RFLCTWETDECK(int msgunit, int n, std::span<const int> mirror, int&) {
    WETDECK_DATA& d = wetdeck_data();
    // Only the skirt mode, negative NLOBE, has components to mirror.
    if (d.NLOBE >= 0) return;
    // The count is fixed before the loop, so the mirrored components added below are not mirrored
    // again.
    const int entries = skirt(d);
    for (int i = 0; i < entries; ++i) {
        const int k = d.KSKIRTCMP[static_cast<std::size_t>(i)];
        if (k == 0) continue;
        if (k < 0 || k > n || k > static_cast<int>(mirror.size())) {
            core::write(msgunit, "(a)", msg::WRN_RFLCTWETDECK);
            continue;
        }
        // mirror is indexed by the 1-based component: KSKIRTCMP {12} with mirror[11] = 13 becomes
        // {12, 13}, with NSKIRTCMP 2.
        const int m = mirror[static_cast<std::size_t>(k - 1)];
        // The list holds at most its slots: a copy that does not fit is left out.
        if (m > 0 && d.NSKIRTCMP < MXSKIRTCMP) d.KSKIRTCMP[static_cast<std::size_t>(d.NSKIRTCMP++)] = m;
    }
}

}  // namespace zeview::modules
