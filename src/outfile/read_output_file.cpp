// read_output_file.cpp: ReadOutputFile, one primary output file from its header lines to
// its last time step: file version, producer and kind labels, the input echo, the store
// allocated by the kind of run, the step range of the file and the time histories.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <type_traits>

#include "config/config.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::outfile {

namespace {

constexpr std::size_t HEADER_LINE = 80;  // characters of a header line that are looked at

bool has_text(std::string_view line, std::string_view word) { return line.find(word) != std::string_view::npos; }

bool is_delimiter(std::string_view line) {
    return line.starts_with("INPUT_FILE_ECHO") || line.starts_with("FILE_PARSING_DATA") ||
           line.starts_with("END_OF_HEADER");
}

// Bytes of the store for `nstep` steps of a run of this kind, as allocated below.
double store_bytes(long long nstep, int motype, int nsec, int nship) {
    const double per_step = motype == 1 ? 4.0 * 13 : 4.0 * (1 + 18 + 30 + 12.0 * nsec + 3.0 * nship);
    return per_step * static_cast<double>(nstep);
}

bool fits_in_memory(double bytes) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return true;
    return bytes < static_cast<double>(pages) * static_cast<double>(size);
}

// Step 1 of a file without time steps: the start position and velocity; the arrays
// sized for the steps announced hold zeros.
void geometry_only_step(TimeHistoryStore& st, const OutputHeader& h) {
    st.zero_steps(1, std::numeric_limits<int>::max());
    st.step_time.assign(1, 0.0F);
    st.cg_position.assign(1, h.PSTART[0]);
    st.cg_velocity.assign(1, h.VSTART);
    st.cg_acceleration.assign(1, Vec6{});
    st.force_groups.assign(1, ForceGroups{});
}

}  // namespace

bool IsVersionLine(std::string_view line) { return has_text(line, "VERSION   :") || has_text(line, "RELEASE   :"); }

void ReadVersionLine(std::string_view line, int& version, ProducerFlags& flags) {
    flags.qtb = has_text(line, "QTB");
    flags.praxi3d = has_text(line, "PRAXI3D");
    flags.kvir = has_text(line, "KVIR");
    flags.quiveran = has_text(line, "QUIVERAN");
    int count = 0;
    std::array<float, 3> v{};
    core::STRTORN(line, 12, 3, count, v);
    if (count < 2) return;
    const bool shifted = flags.praxi3d && count >= 3;
    const float a = shifted ? v[1] : v[0];
    const float b = shifted ? v[2] : v[1];
    float t = 100.0F * a;
    t = t + 0.5F;
    t = t + 10.0F * b;
    version = std::isfinite(t) ? static_cast<int>(std::clamp(t, -2.0e9F, 2.0e9F)) : version;
}

int FileKindOfLine(std::string_view line, int kind) {
    if (has_text(line, "Output File")) {
        if (has_text(line, "Primary")) return 1;
        if (has_text(line, "Pressure")) return 2;
        if (has_text(line, "Geometry")) return 3;
        if (has_text(line, "Balance Check")) return 4;
        if (has_text(line, "Dynamic Beam") || has_text(line, "Elastic Beam")) return 5;
        return kind;
    }
    if (has_text(line, "Standard Output")) return -1;
    return kind;
}

namespace {

// The reading of one primary output file, step by step in the file's order. A step that
// returns false has closed the file or set the status where the reading ends.
class OutputFileReader {
public:
    OutputFileReader(int unit, int ship, float vcg, std::string_view fname, int mode, int restart,
                     const PreviousRecord& prev, TimeHistoryStore& st, int& status, int& no_loads,
                     bool& geometry_available, int& parts_combined, bool& histories_read)
        : unit_(unit),
          ship_(ship),
          vcg_(vcg),
          fname_(fname),
          name_(fname),
          mode_(mode),
          restart_(restart),
          prev_(prev),
          st_(st),
          status_(status),
          no_loads_(no_loads),
          geometry_available_(geometry_available),
          parts_combined_(parts_combined),
          histories_read_(histories_read) {}

    void start();
    // Header lines up to the first delimiter line.
    void read_header_lines();
    void decide_version();
    bool check_header();
    bool read_echo();
    bool after_echo();
    // A later part of a restarted run: the histories of the record in use are kept until
    // the file's steps are known; otherwise, when handed over, they are released.
    void keep_or_release_previous();
    bool check_step_count();
    bool impulse_response() const { return ctl_.MOTYPE == 1 && std::abs(ctl_.MIXED) == 2; }
    void read_impulse_response();
    bool take_file_steps();
    bool allocate_store();
    void choose_load_kinds();
    bool find_first_step();
    void read_histories();

private:
    bool fail() {
        core::close(unit_);
        status_ = 1;
        return false;
    }
    int read_header_line();
    bool find_first_list_step();

    int unit_;
    int ship_;
    float vcg_;
    std::string_view fname_;
    std::string name_;
    int mode_;
    int restart_;
    const PreviousRecord& prev_;
    TimeHistoryStore& st_;
    int& status_;
    int& no_loads_;
    bool& geometry_available_;
    int& parts_combined_;
    bool& histories_read_;
    OutputHeader& h_ = output_header();
    config::CONTROL_DATA& ctl_ = config::control_data();
    modules::YCUTLOADS_DATA& yc_ = modules::ycutloads_data();
    int version_ = 0;
    int kind_ = 0;
    ProducerFlags flags_;
    std::string line_;
    int ios_ = core::IO_OK;
    bool might_match_ = false;
    bool companion_ = false;
};

void OutputFileReader::start() {
    // Every number of the file is a value of the run: NaN, Infinity or a number past the
    // range of a real is a damaged value, a read error where it stands (the scratch copies
    // of the echo inherit the rule).
    core::set_finite_reals(unit_);
    status_ = 0;
    parts_combined_ = 0;
    histories_read_ = false;
}

int OutputFileReader::read_header_line() {
    const int ios = core::read_line(unit_, line_);
    if (line_.size() > HEADER_LINE) line_.resize(HEADER_LINE);
    return ios;
}

void OutputFileReader::read_header_lines() {
    ios_ = read_header_line();
    if (ios_ == core::IO_OK && is_delimiter(line_)) return;
    for (;;) {
        if (ios_ != core::IO_OK) break;
        if (IsVersionLine(line_)) {
            ReadVersionLine(line_, version_, flags_);
        } else {
            kind_ = FileKindOfLine(line_, kind_);
        }
        ios_ = read_header_line();
        if (ios_ == core::IO_OK && is_delimiter(line_)) break;
    }
}

void OutputFileReader::decide_version() {
    if (flags_.qtb && version_ > 0) {
        core::write(6, msg::LABEL_QTB, version_);
        version_ = 293;
    } else if (flags_.praxi3d) {
        core::write(6, msg::LABEL_PRAXI3D, version_);
        version_ = 0;
    } else if (flags_.kvir) {
        core::write(6, msg::LABEL_KVIR, version_);
        version_ = -1;
    } else if (flags_.quiveran) {
        core::write(6, msg::LABEL_QUIVERAN, version_);
        version_ = 407;
    } else if (version_ > 0) {
        core::write(6, msg::LABEL_VERSION, version_);
    } else {
        // No label, or one that reads as no version (0 or a negative number): the
        // current version, as the message says.
        if (ios_ == core::IO_OK) core::write(6, msg::NO_LABEL);
        version_ = 0;
    }
    h_.file_version = version_;
}

bool OutputFileReader::check_header() {
    if (ios_ != core::IO_OK) {
        core::write(6, msg::ERR407_DELIMITERS, name_);
        return fail();
    }
    if (mode_ != 0 && kind_ != 0 && kind_ != 1) {
        core::write(6, msg::ERR485, name_);
        return fail();
    }
    return true;
}

bool OutputFileReader::read_echo() {
    core::write(6, msg::READING_ECHO);
    ReadInputEcho(ship_, vcg_, version_, unit_, status_, no_loads_, geometry_available_);
    if (status_ != 0) return fail();
    h_.GRAVIN = ctl_.GRAVIN;
    h_.RHOIN = ctl_.RHOIN;
    h_.LENIN = ctl_.LENIN;
    h_.ANGIN = ctl_.ANGIN;
    h_.GRAVOUT = ctl_.GRAVOUT;
    h_.RHOOUT = ctl_.RHOOUT;
    h_.LENOUT = ctl_.LENOUT;
    h_.ANGOUT = ctl_.ANGOUT;
    st_.NSTEP = ctl_.NSTEP;
    return true;
}

bool OutputFileReader::after_echo() {
    if (mode_ == 3 && !geometry_available_) {
        core::close(unit_);
        return false;
    }
    if (version_ < 0) {
        h_.ILOADS = 0;
        st_.NSTEP = 10000;
        yc_.IYLOADS = 0;
        h_.PSTART[0] = {};
        h_.VSTART = {};
    }
    if (mode_ == 1 && ctl_.MOTYPE == 1) {
        core::write(6, msg::ERR486);
        return fail();
    }
    if (kind_ >= 2) {
        core::write(6, msg::NOT_PRIMARY);
        st_.NSTEP = 0;
    }
    return true;
}

void OutputFileReader::keep_or_release_previous() {
    might_match_ = prev_.histories != nullptr && RestartCandidate(prev_, ctl_.IRST, ctl_.MOTYPE, ctl_.NBCA, yc_.NBCY);
    if (!might_match_ && prev_.release && prev_.histories != nullptr) prev_.histories->release();
    st_.force_groups_available = false;
    h_.froude_krylov = true;
}

bool OutputFileReader::check_step_count() {
    h_.steps_planned = st_.NSTEP;
    if (st_.NSTEP < 0) {
        core::write(6, msg::ERR425, st_.NSTEP);
        return fail();
    }
    if (st_.NSTEP == 0) {
        geometry_only_step(st_, h_);
        core::close(unit_);
        return false;
    }
    return true;
}

void OutputFileReader::read_impulse_response() {
    // An impulse-response run has no steps of its own: its record counts from 1.
    st_.first_step = 1;
    // Its step count still sizes the plot tables and the blocks (up to four times the
    // count): a damaged count is refused here, as for the time histories.
    const double table_bytes = 4.0 * (5.0 + 6.0 * std::max(h_.NSHIP, 1)) * static_cast<double>(st_.NSTEP);
    if (st_.NSTEP > std::numeric_limits<int>::max() / 4 || !fits_in_memory(table_bytes)) {
        core::write(6, msg::ERR_NO_MEMORY_HISTORIES, st_.NSTEP);
        fail();
        return;
    }
    ReadIrfSection(unit_, name_, st_, status_);
}

// The file holds every FOUT_STEP-th step of the run.
bool OutputFileReader::take_file_steps() {
    const int m = modules::options_data().FOUT_STEP;
    if (m <= 1) return true;
    const int run_steps = st_.NSTEP;
    ctl_.TINIT += static_cast<float>(m - 1) * ctl_.DTH;
    ctl_.DTH *= static_cast<float>(m);
    st_.NSTEP /= m;
    h_.steps_planned = st_.NSTEP;
    seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const int nwsc = std::min<int>(seaway::seaway_definition().NWSC, static_cast<int>(w.WSCSTP.size()));
    for (int i = 0; i < nwsc; ++i) w.WSCSTP[static_cast<std::size_t>(i)] /= m;
    if (st_.NSTEP != 0) return true;
    core::write(6, msg::ERR_FOUT_STEP_PAST_RUN, m, run_steps);
    geometry_only_step(st_, h_);
    core::close(unit_);
    return false;
}

bool OutputFileReader::allocate_store() {
    // The sectional loads take memory for the kinds the file carries alone, and a file that
    // carries none gets no arrays for them: the loads it does not hold read as zero.
    const bool loads = !st_.x_cut_kinds.empty() || !st_.y_cut_kinds.empty();
    const int nsec = loads ? std::max({ctl_.NBCA, yc_.NBCY, 1}) : 0;
    const int nship = std::max(h_.NSHIP, 1);
    if (!fits_in_memory(store_bytes(st_.NSTEP, ctl_.MOTYPE, nsec, nship))) {
        core::write(6, msg::ERR_NO_MEMORY_HISTORIES, st_.NSTEP);
        return fail();
    }
    TimeHistoryStore& st = st_;
    try {
        const auto n = static_cast<std::size_t>(st.NSTEP);
        // Sized unset: the step loop writes or zeroes every step, on the threads that parse
        // them, so the pages are touched once, where the values go in.
        auto fresh = [n](auto& v) {
            std::remove_reference_t<decltype(v)>().swap(v);
            v.resize(n);
        };
        fresh(st.step_time);
        if (ctl_.MOTYPE == 0 || ctl_.MOTYPE == 2) {
            fresh(st.cg_position);
            fresh(st.cg_velocity);
            fresh(st.cg_acceleration);
            fresh(st.force_groups);
            st.section_force.clear();
            st.section_moment.clear();
            if (loads) {
                std::vector<int> kinds = st.x_cut_kinds;
                kinds.insert(kinds.end(), st.y_cut_kinds.begin(), st.y_cut_kinds.end());
                st.section_force.size_unset(nsec, st.NSTEP, kinds);
                st.section_moment.size_unset(nsec, st.NSTEP, kinds);
            }
            st.rudder_command.size_unset(nship, st.NSTEP);
            st.rudder_angle.size_unset(nship, st.NSTEP);
            st.propeller_rps.size_unset(nship, st.NSTEP);
        } else {
            fresh(st.impulse_added_mass);
            fresh(st.impulse_damping);
        }
        if (ctl_.MOTYPE != 0 && ctl_.MOTYPE != 2) {
            st.cg_position.assign(1, h_.PSTART[0]);
            st.cg_velocity.assign(1, h_.VSTART);
            st.cg_acceleration.assign(1, Vec6{});
        }
    } catch (const std::bad_alloc&) {
        st.release();
        core::write(6, msg::ERR_NO_MEMORY_HISTORIES, st.NSTEP);
        return fail();
    }
    return true;
}

// The sectional-load kinds the file carries.
void OutputFileReader::choose_load_kinds() {
    st_.x_cut_kinds.clear();
    st_.y_cut_kinds.clear();
    if (ctl_.MOTYPE == 1) return;
    if (h_.ILOADS != 0 && ctl_.NBCA > 0) {
        if (ctl_.IVM > 0) st_.x_cut_kinds.push_back(1);
        if (ctl_.IHM > 0) st_.x_cut_kinds.push_back(2);
        if (ctl_.ITM > 0) st_.x_cut_kinds.push_back(3);
    }
    if (yc_.IYLOADS != 0 && yc_.NBCY > 0) {
        if (yc_.IVMY > 0) st_.y_cut_kinds.push_back(4);
        if (yc_.IHMY > 0) st_.y_cut_kinds.push_back(5);
        if (yc_.ITMY > 0) st_.y_cut_kinds.push_back(6);
    }
}

// First step of the file: from the companion file's first record, or from the time of
// the first record of the time-history section.
bool OutputFileReader::find_first_step() {
    const int fout_opt = modules::options_data().FOUT_OPT;
    companion_ = std::abs(fout_opt) == 1 || std::abs(fout_opt) == 2;
    if (companion_) {
        OpenCompanionFile(unit_, fname_, version_, st_, st_.first_step, status_);
        if (status_ != 0) {
            st_.zero_steps(1, std::numeric_limits<int>::max());
            return false;
        }
        if (st_.NSTEP == 0) {
            geometry_only_step(st_, h_);
            return false;
        }
        return true;
    }
    if (ctl_.DTH > 0.0F) return find_first_list_step();
    st_.first_step = 1;
    return true;
}

// The record is read again by the step loop: step back over the lines looked at.
bool OutputFileReader::find_first_list_step() {
    int nlines = 0;
    float t = 0.0F;
    int got = core::IO_EOF;
    while (core::read_line(unit_, line_) == core::IO_OK) {
        ++nlines;
        if (line_.find_first_not_of(" \t\r") == std::string::npos) continue;
        got = core::read_text(line_, t);
        break;
    }
    if (got != core::IO_OK) {
        core::write(6, msg::ERR487);
        st_.NSTEP = 0;
        geometry_only_step(st_, h_);
        core::close(unit_);
        return false;
    }
    for (int k = 0; k < nlines; ++k) core::backspace(unit_);
    const float s = (t * std::sqrt(ctl_.GRAVOUT / ctl_.LENOUT) - ctl_.TINIT) / ctl_.DTH + 0.5F;
    int& first_step = st_.first_step;
    first_step = std::isfinite(s) ? static_cast<int>(std::clamp(s, -2.0e9F, 2.0e9F)) + 1 : 1;
    if (first_step < 1) first_step = 1;
    return true;
}

void OutputFileReader::read_histories() {
    if (st_.NSTEP <= 0) return;
    if (!companion_) core::write(6, msg::READING_HISTORIES, msg::READING_HISTORIES_TEXT, name_, "...");
    ReadTimeHistories(unit_, version_, st_.first_step, st_, status_);
    if (status_ != 0) return;
    if (might_match_) CombineRestartParts(prev_, *prev_.histories, st_, restart_, parts_combined_);
    histories_read_ = true;
}

}  // namespace

void ReadOutputFile(int unit, int ship, float vcg, std::string_view fname, int mode, int restart,
                    const PreviousRecord& prev, TimeHistoryStore& st, int& status, int& no_loads,
                    bool& geometry_available, int& parts_combined, bool& histories_read) {
    OutputFileReader r(unit, ship, vcg, fname, mode, restart, prev, st, status, no_loads, geometry_available,
                       parts_combined, histories_read);
    r.start();
    r.read_header_lines();
    r.decide_version();
    if (!r.check_header() || !r.read_echo() || !r.after_echo()) return;
    r.keep_or_release_previous();
    if (!r.check_step_count()) return;
    if (r.impulse_response()) {
        r.read_impulse_response();
        return;
    }
    r.choose_load_kinds();
    if (!r.take_file_steps() || !r.allocate_store()) return;
    if (!r.find_first_step()) return;
    r.read_histories();
}

}  // namespace zeview::outfile
