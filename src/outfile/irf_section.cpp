// irf_section.cpp: ReadIrfSection, the impulse-response section of an IRF run (MOTYPE 1,
// MIXED 2 or -2) behind the input echo: its blocks of points and the frequency-independent
// added-mass, damping and stiffness matrices.
//
// A block begins with a header line whose first character is "!"; its columns 17 to 96
// are the label, and texts anywhere in it give the kind (first match in the order of the
// table below). Points of a block: for each ship, one record whose first value is the
// time in seconds, then six forces (list-directed, over as many records as needed), for
// diffraction blocks six Froude-Krylov forces more. The added-mass block holds one value
// that is not used, then the three matrices of order 6 NSHIP by columns, then a line.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/text.hpp"
#include "config/config.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::outfile {

namespace {

constexpr float DEG_PER_RAD = 57.295776F;

struct KindText {
    std::string_view text;
    int kind;
    int capacity;  // points, in multiples of NSTEP
};

// Kinds in the order their texts are tried.
constexpr std::array<KindText, 13> KINDS{{
    {"steady forward speed", 0, 2},
    {"radiation in surge", 1, 1},
    {"radiation in sway", 2, 1},
    {"radiation in heave", 3, 1},
    {"radiation in roll", 4, 1},
    {"radiation in pitch", 5, 1},
    {"radiation in yaw", 6, 1},
    {"diffraction head", 7, 2},
    {"diffraction follow 1", 8, 4},
    {"diffraction follow 2", 9, 4},
    {"diffraction follow 3", 10, 2},
    {"added mass", 11, 0},
    {"air cushion pressure", 12, 1},
}};

bool header(std::string_view line) { return !line.empty() && line[0] == '!'; }

// Columns 17 to 96 of the header line, blank-padded to 80 characters.
std::string label_of(std::string_view line) {
    std::string label = line.size() > 16 ? std::string(line.substr(16, 80)) : std::string();
    label.resize(80, ' ');
    return label;
}

bool contains(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

// The reading of the impulse-response section, step by step: the blocks counted, the
// tables for them, each block by its kind (header, matrices or points), and the end.
class IrfReader {
public:
    IrfReader(int unit, std::string_view fname, TimeHistoryStore& st, int& status)
        : unit_(unit), fname_(fname), st_(st), status_(status) {
        status_ = 0;
    }

    // One column of motion: the start position and velocity.
    void set_start_motion();
    // Header lines from where the echo reading stopped to the end; the file is left at
    // the start of the section.
    void count_blocks();
    // Tables for the blocks counted.
    bool allocate_tables();
    void read_blocks();
    void finish();

private:
    bool fail_allocation();
    // The kind of block k from its header line and what the line gives for it; false for
    // a block of no known kind.
    bool read_header(std::size_t ix, const std::string& label, int& kind, int& capacity);
    void read_matrices(int k, const std::string& label);
    void read_points(std::size_t ix, int k, const std::string& label, int kind, int capacity);

    int unit_;
    std::string_view fname_;
    TimeHistoryStore& st_;
    int& status_;
    OutputHeader& h_ = output_header();
    int nship_ = std::max(h_.NSHIP, 1);
    int nstep_ = std::max(st_.NSTEP, 0);
    std::string line_;
    int nheaders_ = 0;
    float tfac_ = 0.0F;
    float default_heading_ = 0.0F;
    bool added_mass_met_ = false;
    int ios_ = core::IO_OK;
};

void IrfReader::set_start_motion() {
    st_.cg_position.assign(1, h_.PSTART[0]);
    st_.cg_velocity.assign(1, h_.VSTART);
    st_.cg_acceleration.assign(1, Vec6{});
}

void IrfReader::count_blocks() {
    long long nrest = 0;
    while (core::read_line(unit_, line_) == core::IO_OK) {
        ++nrest;
        if (header(line_)) ++nheaders_;
    }
    // The section follows "END OF INPUT FILE ECHO"; the derived data after
    // that line were read with the echo, and their comment lines are no blocks: the scan
    // starts where the count began, so it never meets more headers than were counted.
    core::rewind(unit_);
    long long echo_end = 0, total = 0;
    while (core::read_line(unit_, line_) == core::IO_OK) {
        ++total;
        if (echo_end == 0 && contains(line_, "END OF INPUT FILE ECHO")) echo_end = total;
    }
    if (echo_end == 0) core::STOPRUN(1, msg::IRF_NO_ECHO_END.text());
    core::rewind(unit_);
    const long long skip = std::max(echo_end, total - nrest);
    for (long long k = 0; k < skip; ++k) core::read_line(unit_, line_);
}

bool IrfReader::fail_allocation() {
    st_.release_irf();
    core::close(unit_);
    status_ = 1;
    core::write(6, msg::IRF_ALLOC, 1);
    return false;
}

bool IrfReader::allocate_tables() {
    if (nheaders_ == 0) {
        core::write(6, msg::ERR490);
        core::close(unit_);
        status_ = 1;
        return false;
    }
    try {
        const auto n = static_cast<std::size_t>(nheaders_);
        st_.irf_blocks.assign(n, IrfBlock{});
        st_.irf_kind.assign(n, -1);
        st_.irf_ship.assign(n, 1);
        st_.irf_section.assign(n, {1, 1});
        st_.irf_heading.assign(n, 0.0F);
    } catch (const std::bad_alloc&) {
        return fail_allocation();
    }
    return true;
}

bool IrfReader::read_header(std::size_t ix, const std::string& label, int& kind, int& capacity) {
    const std::string& line = line_;
    kind = -1;
    capacity = 0;
    for (const KindText& kt : KINDS) {
        if (contains(line, kt.text)) {
            kind = kt.kind;
            capacity = kt.capacity * nstep_;
            break;
        }
    }
    st_.irf_kind[ix] = kind;
    st_.irf_ship[ix] = 1;
    std::array<float, 2> num{};
    int count = 0;
    if (kind >= 1 && kind <= 6) {
        if (contains(line, "ship")) {
            int value = 0, pos = 1, fail = 0;
            core::NEXTINT(line, value, pos, fail);
            const std::string_view used = std::string_view(line).substr(0, static_cast<std::size_t>(core::LASTNB(line)));
            if (fail != 0) {
                core::write(6, msg::IRF_SHIP_PARSE, used);
            } else if (value < 1 || value > nship_) {
                core::write(6, msg::IRF_SHIP_RANGE, nship_, used);
            } else {
                st_.irf_ship[ix] = value;
            }
        }
    } else if (kind == 7) {
        core::STRTORN(line, 1, 1, count, num);
        st_.irf_heading[ix] = count >= 1 ? num[0] / DEG_PER_RAD : default_heading_;
    } else if (kind >= 8 && kind <= 10) {
        core::STRTORN(line, 1, 2, count, num);
        st_.irf_heading[ix] = count >= 2 ? num[1] / DEG_PER_RAD : default_heading_;
    } else if (kind == 12) {
        core::STRTORN(line, 1, 2, count, num);
        st_.irf_section[ix] =
            count == 2 ? std::array<int, 2>{core::NINTR(num[0]), core::NINTR(num[1])} : std::array<int, 2>{1, 1};
    } else if (kind == -1) {
        core::write(6, msg::ERR489, label);
        return false;
    }
    return true;
}

// The three matrices, replacing those of an earlier file.
void IrfReader::read_matrices(int k, const std::string& label) {
    const int order = 6 * nship_;
    st_.irf_added_mass.assign(order);
    st_.irf_damping.assign(order);
    st_.irf_stiffness.assign(order);
    float unused = 0.0F;
    ios_ = core::read(unit_, unused, st_.irf_added_mass.v, st_.irf_damping.v, st_.irf_stiffness.v);
    st_.irf_matrices_read = ios_ == core::IO_OK;
    added_mass_met_ = true;
    if (st_.irf_matrices_read) {
        core::write(6, msg::IRF_MATRICES_READ, k, label, 1);
        ios_ = core::read_line(unit_, line_);
    } else {
        core::write(6, msg::IRF_MATRICES_MISSING, k, label, 1);
    }
}

// The points, up to the block's capacity; a point counts once every ship's values of it
// are read.
void IrfReader::read_points(std::size_t ix, int k, const std::string& label, int kind, int capacity) {
    const int nship = nship_;
    int& ios = ios_;
    IrfBlock& b = st_.irf_blocks[ix];
    const bool fk = kind >= 7 && kind <= 10;
    b.capacity = capacity;
    b.force.assign(static_cast<std::size_t>(nship), {});
    if (fk) b.force_fk.assign(static_cast<std::size_t>(nship), {});
    Vec6 f{}, ffk{};
    std::vector<Vec6> point(static_cast<std::size_t>(nship)), point_fk(static_cast<std::size_t>(nship));
    while (b.npts < capacity) {
        float t = 0.0F;
        for (int s = 0; s < nship && ios == core::IO_OK; ++s) {
            ios = core::read(unit_, t);
            if (ios == core::IO_OK) ios = core::read(unit_, std::span<float>(f));
            if (ios == core::IO_OK && fk) ios = core::read(unit_, std::span<float>(ffk));
            point[static_cast<std::size_t>(s)] = f;
            point_fk[static_cast<std::size_t>(s)] = ffk;
        }
        if (ios != core::IO_OK) break;
        for (int s = 0; s < nship; ++s) {
            const auto si = static_cast<std::size_t>(s);
            b.force[si].push_back(point[si]);
            if (fk) b.force_fk[si].push_back(point_fk[si]);
        }
        b.time.push_back(t * tfac_);
        ++b.npts;
    }
    // The record that stopped the points (usually the next header) is read again.
    if (ios != core::IO_OK && ios != core::IO_EOF) {
        core::backspace(unit_);
        ios = core::IO_OK;
    }
    core::write(6, msg::IRF_BLOCK, k, label, b.npts);
}

void IrfReader::read_blocks() {
    const std::string name(fname_);
    core::write(6, msg::IRF_READING, "Reading IRF output from ", name, "...");
    const config::CONTROL_DATA& ctl = config::control_data();
    tfac_ = std::sqrt(ctl.GRAVOUT / ctl.LENOUT);
    // Diffraction blocks without a heading of their own take that of the first wave
    // component, or the seaway's main heading when there is no component.
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    default_heading_ = sd.NWAVE >= 1 && !w.HEADW.empty() ? w.HEADW[0] : sd.SEAHD / DEG_PER_RAD;
    st_.irf_count = 0;
    while (ios_ == core::IO_OK) {
        // Lines that are no header are passed over one by one.
        ios_ = core::read_line(unit_, line_);
        if (ios_ != core::IO_OK || !header(line_)) continue;
        if (st_.irf_count == nheaders_) break;  // never more blocks than counted
        const int k = ++st_.irf_count;
        const auto ix = static_cast<std::size_t>(k - 1);
        const std::string label = label_of(line_);
        int kind = -1, capacity = 0;
        if (!read_header(ix, label, kind, capacity)) continue;
        if (kind == 11) {
            read_matrices(k, label);
        } else {
            read_points(ix, k, label, kind, capacity);
        }
    }
}

void IrfReader::finish() {
    core::close(unit_);
    if (st_.irf_count == 0) {
        core::write(6, msg::ERR490);
        status_ = 1;
    } else if (st_.irf_count == 1 && added_mass_met_ && !st_.irf_matrices_read) {
        core::write(6, msg::WRN491);
        status_ = 1;
    }
}

}  // namespace

void ReadIrfSection(int unit, std::string_view fname, TimeHistoryStore& st, int& status) {
    IrfReader r(unit, fname, st, status);
    r.set_start_motion();
    r.count_blocks();
    if (!r.allocate_tables()) return;
    r.read_blocks();
    r.finish();
}

}  // namespace zeview::outfile
