// table_writers.cpp: the time-history file (TimeHistFil) and the statistics table of one
// quantity of the current record (WRSTAT).
//
// The statistics of one component over the points skip+1 .. skip+n of its history, with m
// its mean (the level of every crossing analysis), v = sum (y - m)^2 / (n - 1), top(F) and
// bot(F) the averages of the 1/F highest crests and lowest troughs between crossings of m:
//    1 mean m            2 sqrt(v)           3 v                  24 SSA 2 sqrt(v)
//    4 (top3-bot3)/2     5 top3              6 bot3               7 top3 - bot3
//    8-11 the same with the caller's N (10 in the full table), 20-23 with 100
//   12 minimum          13 maximum          14 max(-minimum, maximum)
//   15 NDTF (top3-bot3)/2/norm(c)   25 transfer function (top3-bot3)/2/zeta
//   16 phase lag behind the incident wave at CG at the encounter frequency, 0..360
//   17 phase lead 360 - lag
//   18, 19 time averages between the first and last up-crossing / crest of m
// 15, 16, 17 and 25 exist only in a regular wave (ISEA 1, one component). A component that
// never crosses its mean gives 0 for the amplitudes and m for crests and troughs.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/series.hpp"
#include "core/text.hpp"
#include "core/vecmat.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway/kivo_files.hpp"
#include "seaway_data/seaway.hpp"
#include "records/messages.hpp"
#include "stats/series.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::stats {

namespace {

constexpr int WRITER_UNIT = 15;  // unit of the files chosen in the dialogues

void KivoTable(int iqnt, int unit, bool unformatted, int& status);

bool blank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

// The console dialogue for a table's file: the unit to write on, or 0 after QUIT.
int AskTableFile(std::string_view prompt_line, std::string& fname, int mode, int& mode_out) {
    core::write_line(6, "");
    core::write(6, "(1x,a)", prompt_line);
    core::write(6, "(1x,a)", msg::BLANK_FOR_SCREEN);
    int lname = 0, status = 0;
    mode_out = mode;
    core::OPNFIL(5, 6, WRITER_UNIT, " ", fname, " ", lname, mode_out, " ", {}, status);
    if (status == 1) return 0;
    return status == 0 ? WRITER_UNIT : 6;
}

void WaitForReturn() {
    std::string answer;
    int quit = 0;
    core::TINPUT(5, 6, msg::HIT_RETURN, answer, " ", quit);
}

namespace {

// A table refused: LINE and WHY on the console, a noted failure.
bool refused(const std::string& line, std::string_view why) {
    core::write_line(6, "");
    core::error_line(6, line);
    core::write_line(6, why);
    return false;
}

}  // namespace

bool FiniteForTable(std::span<const float> values, std::string_view what, std::string_view where) {
    if (std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); })) return true;
    std::string line(" ERR??? - ");
    line.append(what).append(msg::NOT_FINITE).append(where);
    return refused(line, msg::NOT_FINITE_WHY);
}

namespace {

// VALUES (one) in their field FORMAT, judged as every write judges them: one that is no
// finite number gets FiniteForTable's message, one too wide its own and WIDE_WHY (empty:
// the output scale factors' line).
bool fits(const core::Items& values, std::string_view format, std::string_view what, std::string_view where,
          const std::string& wide_why = {}) {
    const std::optional<core::FieldOverflow> lost = core::field_overflow(format, values);
    if (!lost) return true;
    std::string line(" ERR??? - ");
    line.append(what);
    if (!lost->finite) {
        line.append(msg::NOT_FINITE).append(where);
        return refused(line, msg::NOT_FINITE_WHY);
    }
    line.append(" (").append(lost->value).append(")").append(msg::FIELD_TOO_NARROW);
    line.append(format).append(" ").append(where);
    return refused(line, wide_why.empty() ? std::string(msg::FIELD_TOO_NARROW_WHY) : wide_why);
}

// The largest count FORMAT, an integer field, holds.
int largest_count(std::string_view format) {
    int lo = 0, hi = std::numeric_limits<int>::max();
    if (!core::field_overflow(format, core::Items(hi))) return hi;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (core::field_overflow(format, core::Items(mid)) ? hi : lo) = mid;
    }
    return lo;
}

}  // namespace

bool FitsTable(float value, std::string_view format, std::string_view what, std::string_view where) {
    return fits(core::Items(value), format, what, where);
}

bool FitsTable(double value, std::string_view format, std::string_view what, std::string_view where) {
    return fits(core::Items(value), format, what, where);
}

// Integers a table writes are counts, which no output scale factor touches.
bool FitsTable(int value, std::string_view format, std::string_view what, std::string_view where) {
    if (!core::field_overflow(format, core::Items(value))) return true;
    return fits(core::Items(value), format, what, where, core::fmt(msg::COUNT_TOO_WIDE_WHY, largest_count(format)));
}

bool HeldForTable(double value, std::string_view what, std::string_view where) {
    const auto single = static_cast<float>(value);
    // No number at all (NaN, Infinity) is said to be so; a finite one is named with its bound.
    if (!std::isfinite(value)) return FiniteForTable(std::span<const float>(&single, 1), what, where);
    if (value == 0.0 || std::isnormal(single)) return true;
    std::string line(" ERR??? - ");
    line.append(what).append(" (").append(core::value_text(value)).append(")");
    if (std::isfinite(single)) line.append(msg::BELOW_SINGLE);
    else line.append(core::fmt(msg::BEYOND_SINGLE, std::numeric_limits<float>::max()));
    line.append(where);
    return refused(line, msg::NOT_FINITE_WHY);
}

std::string AtStep(int step) { return "at step " + std::to_string(step); }

namespace {

// The point tables of the time-history writer: the combined point table from the record's
// point motion, or the point's rotations with the ship's. Returns the writer's status.
int PointTables(int iqnt, int out, bool unform, bool point_table) {
    int st = 0;
    if (point_table) {
        const outfile::DerivedHistories& d = Derived(current_record(), outfile::kHeldOnly);
        PointMotionInput p;
        p.Q.reserve(d.point_motion.size());
        for (const outfile::Vec13& m : d.point_motion) p.Q.push_back({m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]});
        p.U.reserve(d.point_motion_input.size());
        for (const outfile::Vec9& m : d.point_motion_input) p.U.push_back({m[0], m[1], m[2], m[3], m[4], m[5]});
        PointMotionTable(iqnt, out, unform, p, st);
        return st;
    }
    SetPlotData(iqnt);
    const plots::PlotArrays& pa = plots::plot_arrays();
    plots::PlotArrays& pw = plots::plot_arrays();
    std::vector<std::vector<float>> y(static_cast<std::size_t>(pa.plot_ncurves));
    for (int j = 1; j <= pa.plot_ncurves; ++j) {
        for (int i = 1; i <= pa.plot_npts; ++i) y[static_cast<std::size_t>(j - 1)].push_back(pw.y(i, j));
    }
    PointRotationTable(iqnt, out, unform, std::span<const float>(pa.plot_x).first(static_cast<std::size_t>(std::max(pa.plot_npts, 0))), y, st);
    return st;
}

}  // namespace

void TimeHistFil(int iqnt, int unit, bool unformatted, int& status) {
    TableWriterState& tw = table_writer_state();
    const outfile::OutputHeader& h = outfile::output_header();
    status = 0;
    // The KIVO and combined point tables have writers of their own.
    const bool special = h.time_history_file && iqnt >= 34 && iqnt <= 38;
    const bool kivo = h.time_history_file && (iqnt == 34 || iqnt == 35);
    const bool point_table = special && !kivo;
    // The point's rotations come with the ship's attitude, rates or accelerations.
    const bool point_rotation = h.time_history_file && iqnt >= 27 && iqnt <= 29;
    // A supplied unit is checked: an IRF file's quantity is one of its IRF records.
    const bool valid = h.irf_file ? iqnt >= 1 && iqnt <= plots::irf_record_names().irf_count
                                  : iqnt >= 1 && iqnt <= 48 && QuantityComponents(iqnt) >= 0;
    if (unit != 0 && !valid) {
        status = 1;
        return;
    }
    if (kivo) return KivoTable(iqnt, unit, unformatted, status);
    setqntlabel(iqnt);
    const plots::PlotLabels& pl = plots::plot_labels();
    const std::string title = pl.qnt_title.substr(0, static_cast<std::size_t>(pl.qnt_title_len));
    int out = unit;
    bool unform = unformatted;
    if (unit == 0) {
        int mode = 0;
        std::string prompt(msg::HISTORY_PROMPT);
        prompt.append(title);
        out = AskTableFile(prompt, tw.history_file, tw.history_unformatted ? 5 : 7, mode);
        if (out == 0) return;
        unform = out == WRITER_UNIT && mode == 3;
        if (out == WRITER_UNIT) tw.history_unformatted = unform;
    } else {
        tw.history_file.assign(1, ' ');
    }
    // The dialogue's end: the file named on the console, closed, and RETURN awaited.
    const auto finish = [&] {
        if (unit != 0) return;
        if (out == WRITER_UNIT) {
            const std::string_view file = core::significant(tw.history_file);
            core::say_written(file, "(/,2a,/,2a)", msg::HISTORY_WRITTEN, title, msg::WRITTEN_TO, file);
            core::close(WRITER_UNIT);
        }
        WaitForReturn();
    };
    // A value the table cannot hold: the file the dialogue opened goes, nothing is written.
    const auto refused = [&] {
        status = 3;
        if (unit != 0) return;
        if (out == WRITER_UNIT) core::close(WRITER_UNIT, true);
        WaitForReturn();
    };
    // A table for the screen is judged as a file is: shown whole, or refused.
    std::optional<core::ScreenTable> screen;
    if (out == 6) screen.emplace();
    if (point_table || point_rotation) {
        const int st = PointTables(iqnt, out, unform, point_table);
        if (screen && !screen->shown()) return refused();
        if (st == 3) return refused();
        if (st != 0) status = st;
        return finish();
    }
    SetPlotData(iqnt);
    const plots::PlotArrays& pa = plots::plot_arrays();
    const int nc = pa.plot_ncurves;
    std::vector<float> row(static_cast<std::size_t>(nc) + 1);
    plots::PlotArrays& pw = plots::plot_arrays();
    const auto fill = [&](int i) {
        row[0] = pa.plot_x[static_cast<std::size_t>(i - 1)];
        for (int j = 1; j <= nc; ++j) row[static_cast<std::size_t>(j)] = pw.y(i, j);
    };
    const int inc = std::max(1, h.step_increment);
    for (int i = 1; i <= pa.plot_npts; ++i) {
        fill(i);
        if (!FiniteForTable(row, title, AtStep(current_record().store.first_step + (i - 1) * inc))) {
            if (screen) screen->shown();  // the refusal it holds
            return refused();
        }
    }
    if (!unform) {
        core::write(out, "(2a)", msg::HISTORY_TITLE, title);
        core::write(out, "(2a)", msg::HISTORY_FOR_FILE, core::significant(h.file_name));
        if (!blank(pl.qnt_sublabel)) core::write(out, "(14x,a)", pl.qnt_sublabel);
        std::vector<std::string> heads{"  Time   "};
        for (int j = 0; j < nc; ++j) heads.push_back(pl.curve_labels[static_cast<std::size_t>(j)]);
        core::write(out, "(51a14)", heads);
    }
    for (int i = 1; i <= pa.plot_npts; ++i) {
        fill(i);
        if (unform) core::write_unformatted(out, row);
        else core::write(out, "(g14.6,50e14.6:/(50e14.6))", row);
    }
    if (screen && !screen->shown()) return refused();
    finish();
}

namespace {

// One component's history over the statistics window, with its analyses made once.
class Component {
public:
    Component(std::span<const float> t, std::span<const float> y) : t_(t), y_(y) { CalcMean(y, m_); }
    float mean() const { return m_; }
    float variance() {
        if (!var_) {
            float v = 0.0F;
            CalcSumSqDev(y_, m_, v);
            var_ = v;
        }
        return *var_;
    }
    // top(F), bot(F) and whether a crest and a trough exist.
    std::array<float, 2> peaks(int f, bool& found) {
        auto it = peaks_.find(f);
        if (it == peaks_.end()) {
            float top = 0, bot = 0, amp = 0;
            int status = 0;
            CalcLevelCrossings(f, y_, m_, top, bot, amp, work_, status);
            it = peaks_.emplace(f, std::array<float, 3>{top, bot, status == 1 ? 0.0F : 1.0F}).first;
        }
        found = it->second[2] != 0.0F;
        return {it->second[0], it->second[1]};
    }
    std::span<const float> t() const { return t_; }
    std::span<const float> y() const { return y_; }

private:
    std::span<const float> t_, y_;
    float m_ = 0.0F;
    std::optional<float> var_;
    std::map<int, std::array<float, 3>> peaks_;
    CrossingWork work_;
};

// Phase (radians) of the mean-removed values at the frequency W, and whether the
// coefficients are large enough to give one (in output units: the values are in units of
// 2^E of them); `u` holds the mean-removed copy.
float fourier_phase(std::span<const float> t, std::span<const float> y, float mean, float dt, float w, int e,
                    bool& valid, std::vector<float>& u) {
    u.resize(y.size());
    for (std::size_t i = 0; i < y.size(); ++i) u[i] = y[i] - mean;
    std::array<float, 1> a{0.0F}, b{0.0F}, freq{w}, amp{0.0F}, phase{0.0F};
    int nf = 1, nneed = 0;
    float a0 = 0.0F;
    core::FOURTR(3, 2, dt, t, u, 200, nf, -1.0F, a0, a, b, freq, amp, phase, nneed);
    const auto small = [e](float x) { return std::fabs(std::ldexp(static_cast<double>(x), e)) < 1.0e-10F; };
    valid = !(small(a[0]) && small(b[0]));
    return phase[0];
}

// The normalisers are held in double: in output units they may pass single precision's
// range while the transfer functions do not.
struct RegularWave {
    bool on = false;
    float we = 0.0F, pw = 0.0F;
    double zeta = 0.0;
    std::vector<double> norm;  // per component
};

// The normaliser of the transfer functions by quantity and component (0 where none is
// defined).
template <class T>
T ndtf_norm(int q, int c, T zeta, T slope, T we, T force, T moment) {
    const bool lin = c <= 3;
    switch (q) {
    case 1: case 4: case 27: return lin ? zeta : slope;
    case 2: case 5: case 28: return (lin ? zeta : slope) * we;
    case 3: case 29: return (lin ? zeta : slope) * we * we;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: return lin ? force : moment;
    case 13: case 15: case 17: case 19: case 21: case 23: return force;
    case 14: case 16: case 18: case 20: case 22: case 24: return moment;
    case 25: case 26: return c == 1 ? zeta : T(0);
    case 31: case 32: return c <= 3 ? zeta : c <= 6 ? zeta * we : zeta * we * we;
    default: return c == 1 ? zeta : c == 2 ? zeta * we : c == 3 ? zeta * we * we : T(0);
    }
}

// The row labels of the full table, by code.
const std::array<const char*, 25> kRows{
    "Mean (Average)", "Stdev         ", "Variance      ", "1/3rd Amp Avg ", "1/3rd Top Avg ",
    "1/3rd Bot Avg ", "1/3rd Dbl Amp ", "1/10th Amp Avg", "1/10th Top Avg", "1/10th Bot Avg",
    "1/10th Dbl Amp", "Minimum       ", "Maximum       ", "Maximum (ABS) ", "NDTF/RAO      ",
    "Phase         ", "Phase_lead    ", "Avg btw upcrss", "Avg btw +peaks", "1/100th AmpAvg",
    "1/100th TopAvg", "1/100th BotAvg", "1/100th DblAmp", "SSA           ", "Transfer fnctn"};

// The statistics table of one quantity, step by step: the request checked, the regular
// wave's normalisers and phase, the output unit, the window of each curve, the heading,
// the rows and the end. A step that returns false has set the status where it ends.
class StatTable {
public:
    StatTable(int isel, int nfrac, int iqnt, int iunit, std::string_view title, int& istat)
        : isel_(isel), nfrac_(nfrac), iqnt_(iqnt), iunit_(iunit), out_(iunit), title_(title), istat_(istat) {
        istat_ = 0;
    }

    bool check_request();
    bool set_regular_wave();
    bool choose_output();
    // The values of each component over the window, held while the codes are computed.
    bool take_window();
    // Every value the table holds, before a line of it is written; false after a value that
    // is not finite (the output file dropped).
    bool compute_rows();
    void write_heading();
    void write_rows();
    void finish();
    bool to_screen() const { return out_ == 6; }

private:
    void wave_phase();
    std::span<const float> window(int c, int n) const;
    // The power of two of component ic's values: they are held in units of 2^e output units.
    int exponent(std::size_t ic) const { return exps_[static_cast<std::size_t>(comps_[ic] - 1)]; }
    // Statistic CODE of component ic in the units its values are held in (15 and 25: the
    // amplitude they divide), and in output units, in double, as the table writes it.
    float value(int code, int N, std::size_t ic);
    double written(int code, int N, std::size_t ic);
    // 0 amp, 1 top, 2 bot, 3 double amplitude of the 1/f highest crests and lowest troughs
    float crest(Component& s, int f, int which);
    float phase_lag(std::size_t ic);

    int isel_;
    int nfrac_;
    int iqnt_;
    int iunit_;
    int out_;
    std::string_view title_;
    int& istat_;
    const outfile::OutputHeader& h_ = outfile::output_header();
    const plots::PlotState& ps_ = plots::plot_state();
    const plots::OutputScaleFactors& sf_ = plots::output_scale_factors();
    int skip_ = ps_.skip_begin;
    int trim_ = ps_.skip_end;
    float dt_ = 0.0F;
    RegularWave rw_;
    bool own_file_ = false;
    std::vector<int> comps_;
    std::vector<int> exps_;  // per curve of the plot data
    std::vector<Component> series_;
    std::vector<std::optional<float>> lags_;  // per component, once computed
    std::vector<std::pair<int, std::vector<float>>> rows_;  // code and its value per component
    int n_ = 0;                                              // points of the window
    std::vector<float> work_;                 // the mean-removed copy of a history
    std::string sep_;
    std::string ttl_;
};

bool StatTable::check_request() {
    if (iqnt_ < 1 || iqnt_ > 48) {
        core::write(6, msg::LOGIC_WRSTAT, msg::LOGIC_WRSTAT_TEXT, iqnt_);
        istat_ = 1;
        return false;
    }
    // The KIVO and combined point tables (34 to 38) have no statistics, and the total force
    // has them only with the force breakdown.
    const bool no_forces = iqnt_ == 6 && !current_record().store.force_groups_available;
    if (QuantityComponents(iqnt_) < 0 || (iqnt_ >= 34 && iqnt_ <= 38) || no_forces ||
        outfile::output_header().impulsive_file || outfile::output_header().irf_file) {
        istat_ = 1;
        return false;
    }
    const int inc = std::max(1, h_.step_increment);
    dt_ = config::control_data().DTH * sf_.time_scale * static_cast<float>(inc);
    return true;
}

bool StatTable::set_regular_wave() {
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& wc = seaway::wave_component_arrays();
    RegularWave& rw = rw_;
    rw.on = sd.ISEA == 1 && sd.NWAVE == 1 && !wc.FREQW.empty() && !wc.AMPW0.empty();
    if (!rw.on && (isel_ == 15 || isel_ == 16 || isel_ == 17 || isel_ == 25)) {
        core::write(6, "(1x,a)", msg::ERR494);
        istat_ = 2;
        return false;
    }
    if (!rw.on) return true;
    const outfile::OutputHeader& h = h_;
    const float omega = wc.FREQW[0], k = wc.WAVNUMW.empty() ? omega * omega : wc.WAVNUMW[0];
    const float cosh = wc.COSHEADW.empty() ? 1.0F : wc.COSHEADW[0];
    const float L = h.LENOUT, g = h.GRAVOUT;
    const float fscale = std::sqrt(g / L);
    rw.we = std::fabs(omega - config::control_data().USHIP * cosh * k) * fscale;
    if (rw.we < 0.000001F) rw.we = omega * fscale;
    // The normalisers of each component in single precision, and in double where single
    // precision does not hold them.
    const auto norms = [&](auto one) {
        using T = decltype(one);
        const T zeta = T(wc.AMPW0[0]) * T(L), slope = T(h.ANGOUT) * T(k) * T(wc.AMPW0[0]);
        const T B = sf_.ndtf_beam > 0.0F ? T(sf_.ndtf_beam) : (T(h.YMAX) - T(h.YMIN)) * T(L);
        const T Lr = sf_.ndtf_length > 0.0F ? T(sf_.ndtf_length) : T(L);
        const T force = T(h.RHOOUT) * T(g) * zeta * B * Lr, moment = force * Lr;
        std::vector<T> n{zeta};
        const int nc = std::max(QuantityComponents(iqnt_), 1);
        for (int c = 1; c <= nc; ++c) n.push_back(ndtf_norm<T>(iqnt_, c, zeta, slope, T(rw.we), force, moment));
        return n;
    };
    const std::vector<float> single = norms(0.0F);
    const std::vector<double> wide = norms(0.0);
    for (std::size_t i = 0; i < single.size(); ++i) {
        const double x = std::isnormal(single[i]) ? single[i] : wide[i];
        if (i == 0) rw.zeta = x;
        else rw.norm.push_back(x);
    }
    if (isel_ == 0 || isel_ == 16 || isel_ == 17) wave_phase();
    return true;
}

// The phase of the incident wave at the CG over the window, the reference of the lags.
void StatTable::wave_phase() {
    SetPlotData(25);
    const plots::PlotArrays& pa = plots::plot_arrays();
    const int n = pa.plot_npts - trim_ - skip_;
    if (n < 1) return;
    const std::span<const float> y = window(1, n);
    float m = 0.0F;
    CalcMean(y, m);
    bool valid = false;
    rw_.pw = fourier_phase(
        std::span<const float>(pa.plot_x).subspan(static_cast<std::size_t>(skip_), static_cast<std::size_t>(n)), y, m,
        dt_, rw_.we, 0, valid, work_);
}

// The n values of curve c of the plot data from point skip + 1, where they lie.
std::span<const float> StatTable::window(int c, int n) const {
    const plots::PlotArrays& pa = plots::plot_arrays();
    const std::size_t at = static_cast<std::size_t>(c - 1) * pa.plot_stride + static_cast<std::size_t>(skip_);
    return std::span<const float>(pa.plot_y).subspan(at, static_cast<std::size_t>(n));
}

bool StatTable::choose_output() {
    if (iunit_ <= 0) {
        int mode = 0;
        out_ = AskTableFile(msg::STAT_FILE_PROMPT, table_writer_state().stat_file, 1, mode);
        if (out_ == 0) {
            istat_ = 1;
            return false;
        }
    }
    own_file_ = iunit_ <= 0 && out_ == WRITER_UNIT;
    return true;
}

bool StatTable::take_window() {
    SetPlotData(iqnt_, false, &exps_);
    setqntlabel(iqnt_);
    const plots::PlotArrays& pa = plots::plot_arrays();
    comps_ = SelectedCurves();
    const int n = pa.plot_npts - trim_ - skip_;
    if (n < 1) {
        core::error_line(6, msg::ERR495);
        istat_ = 2;
        if (own_file_) core::close(WRITER_UNIT, true);
        return false;
    }
    // The plot data stay as they are while the rows are computed: the values are read there.
    const std::span<const float> t =
        std::span<const float>(pa.plot_x).subspan(static_cast<std::size_t>(skip_), static_cast<std::size_t>(n));
    n_ = n;
    for (const int c : comps_) series_.emplace_back(t, window(c, n));
    lags_.assign(comps_.size(), std::nullopt);
    sep_ = std::string(1, ps_.column_delimiter);
    ttl_ = blank(title_) ? std::string() : std::string(title_);
    return true;
}

void StatTable::write_heading() {
    if (isel_ != 0) return;
    const plots::PlotLabels& pl = plots::plot_labels();
    if (!ttl_.empty()) core::write(out_, "(1x,a)", ttl_);
    core::write(out_, "(1x,a)", pl.qnt_title.substr(0, static_cast<std::size_t>(pl.qnt_title_len)));
    if (!blank(pl.qnt_sublabel)) core::write(out_, "(14x,a)", pl.qnt_sublabel);
    // The first 13 characters of each label; where a label's number was lost to its field the
    // labels go whole, so that the line holds what the field watch knows as lost and the table
    // is refused.
    const auto label = [&](int c) { return std::string_view(pl.curve_labels[static_cast<std::size_t>(c - 1)]); };
    const bool lost = std::any_of(comps_.begin(), comps_.end(), [&](int c) {
        return !label(c).empty() && label(c).find_first_not_of('*') == std::string_view::npos;
    });
    core::Items head;
    for (const int c : comps_) {
        head.add(sep_);
        head.add(lost ? label(c) : label(c).substr(0, 13));
    }
    core::write_items(out_, lost ? "(14x,30(a,a14))" : "(14x,30(a,a13))", head);
}

float StatTable::crest(Component& s, int f, int which) {
    bool found = false;
    const auto tb = s.peaks(f, found);
    if (!found) return which == 1 || which == 2 ? s.mean() : 0.0F;
    switch (which) {
    case 0: return (tb[0] - tb[1]) / 2.0F;
    case 1: return tb[0];
    case 2: return tb[1];
    default: return tb[0] - tb[1];
    }
}

float StatTable::phase_lag(std::size_t ic) {
    if (lags_[ic]) return *lags_[ic];
    Component& s = series_[ic];
    bool valid = false;
    const float p = fourier_phase(s.t(), s.y(), s.mean(), dt_, rw_.we, exponent(ic), valid, work_);
    float lag = 0.0F;
    if (valid) {
        // A component exactly in phase with the wave lags by a full turn (360, lead 0).
        const float d = p > rw_.pw ? p - rw_.pw : p + (6.2831855F - rw_.pw);
        lag = core::WRAP360(d * 57.295776F);
    }
    lags_[ic] = lag;
    return lag;
}

float StatTable::value(int code, int N, std::size_t ic) {
    Component& s = series_[ic];
    switch (code) {
    case 1: return s.mean();
    case 2: return std::sqrt(std::max(s.variance(), 0.0F));
    case 3: return s.variance();
    case 4: case 5: case 6: case 7: return crest(s, 3, code - 4);
    case 8: case 9: case 10: case 11: return crest(s, N, code - 8);
    case 12: case 13: case 14: {
        float lo = 0, hi = 0;
        CalcMinMax(s.y(), lo, hi);
        return code == 12 ? lo : code == 13 ? hi : MaxAbs(lo, hi);
    }
    case 15: case 25: return crest(s, 3, 0);
    case 16: return phase_lag(ic);
    case 17: return 360.0F - phase_lag(ic);
    case 18: case 19: {
        float up = 0, pk = 0;
        int st = 0;
        CalcUpcrossPeaks(s.t(), s.y(), s.mean(), up, pk, st);
        return code == 18 ? up : pk;
    }
    case 20: case 21: case 22: case 23: return crest(s, 100, code - 20);
    case 24: return 2.0F * std::sqrt(std::max(s.variance(), 0.0F));
    default: return 0.0F;
    }
}

double StatTable::written(int code, int N, std::size_t ic) {
    const double r = value(code, N, ic);
    const int e = exponent(ic);
    const auto c = static_cast<std::size_t>(comps_[ic] - 1);
    switch (code) {
    case 3: return std::ldexp(r, 2 * e);
    case 15: {
        const double norm = c < rw_.norm.size() ? rw_.norm[c] : 0.0;
        return norm != 0.0 ? std::ldexp(r, e) / norm : 0.0;
    }
    case 16: case 17: return r;
    case 25: return rw_.zeta != 0.0 ? std::ldexp(r, e) / rw_.zeta : 0.0;
    default: return std::ldexp(r, e);
    }
}

bool StatTable::compute_rows() {
    const int first = isel_ == 0 ? 1 : isel_, last = isel_ == 0 ? 25 : isel_;
    const int N = isel_ == 0 ? 10 : std::max(nfrac_, 1);
    const int inc = std::max(1, h_.step_increment);
    const int from = current_record().store.first_step + skip_ * inc;
    const std::string where = "over steps " + std::to_string(from) + " to " + std::to_string(from + (n_ - 1) * inc);
    for (int code = first; code <= last; ++code) {
        if (!rw_.on && (code == 15 || code == 16 || code == 17 || code == 25)) continue;
        std::vector<float> v;
        for (std::size_t ic = 0; ic < comps_.size(); ++ic) {
            const double x = written(code, N, ic);
            v.push_back(static_cast<float>(x));
            if (HeldForTable(x, StatisticName(code, comps_[ic]), where)) continue;
            istat_ = 2;
            if (own_file_) core::close(WRITER_UNIT, true);
            return false;
        }
        rows_.emplace_back(code, std::move(v));
    }
    return true;
}

void StatTable::write_rows() {
    for (const auto& [code, v] : rows_) {
        core::Items row;
        if (isel_ == 0) {
            row.add(std::string_view(comps_.size() > 1 && code == 25 ? "Trnsfr fnctn  " : kRows[static_cast<std::size_t>(code - 1)]));
            for (const float x : v) {
                row.add(sep_);
                row.add(x);
            }
            core::write_items(out_, "(a14,31(a,g13.6))", row);
        } else if (ttl_.empty()) {
            for (std::size_t ic = 0; ic < v.size(); ++ic) {
                if (ic > 0) row.add(sep_);
                row.add(v[ic]);
            }
            core::write_items(out_, "(g13.6,30(a,g13.6))", row);
        } else {
            row.add(ttl_);
            for (const float x : v) {
                row.add(sep_);
                row.add(x);
            }
            core::write_items(out_, "(a,31(a,g13.6))", row);
        }
    }
}

void StatTable::finish() {
    if (iunit_ > 0) return;  // a supplied unit stays open for its caller
    if (own_file_) {
        core::close(WRITER_UNIT);
        const std::string_view file = core::significant(table_writer_state().stat_file);
        core::say_written(file, "(1x,2a)", msg::STAT_WRITTEN, file);
    }
    WaitForReturn();
}

}  // namespace

std::string ComponentName(int c) {
    const plots::PlotLabels& pl = plots::plot_labels();
    if (c < 1 || c > static_cast<int>(pl.curve_labels.size())) return {};
    const std::string_view l = core::significant(pl.curve_labels[static_cast<std::size_t>(c - 1)]);
    // A cut whose position its label's field lost is named by its number.
    if (!l.empty() && l.find_first_not_of('*') == std::string_view::npos) return "cut " + std::to_string(c);
    return std::string(l.substr(static_cast<std::size_t>(core::FIRSTNB(l) - 1)));
}

std::string ComponentTitle(int iqnt, int icomp) {
    setqntlabel(iqnt);
    addcomplabel(icomp);
    const plots::PlotLabels& pl = plots::plot_labels();
    return pl.qnt_title_comp.substr(0, static_cast<std::size_t>(std::max(pl.qnt_title_comp_len, 0)));
}

std::string StatisticName(int code, int c) {
    const plots::PlotLabels& pl = plots::plot_labels();
    std::string name(code >= 1 && code <= 25 ? core::significant(kRows[static_cast<std::size_t>(code - 1)]) : "Statistic");
    name.append(" of ").append(pl.qnt_title.substr(0, static_cast<std::size_t>(std::max(pl.qnt_title_len, 0))));
    if (const std::string comp = ComponentName(c); !comp.empty()) name.append(" (").append(comp).append(")");
    return name;
}

void WRSTAT(int isel, int nfrac, int iqnt, int iunit, std::string_view title, int& istat) {
    StatTable t(isel, nfrac, iqnt, iunit, title, istat);
    if (!t.check_request() || !t.set_regular_wave() || !t.choose_output() || !t.take_window() || !t.compute_rows()) return;
    // A table for the screen is judged as a file is: shown whole, or refused.
    std::optional<core::ScreenTable> screen;
    if (t.to_screen()) screen.emplace();
    t.write_heading();
    t.write_rows();
    if (screen && !screen->shown()) istat = 2;
    t.finish();
}

// The KIVO motion data (quantity 34) and seaway data (35) of the current record.
namespace {

constexpr float KIVO_DEG_PER_RAD = 57.295776F;  // 180/pi as a 32-bit real: degrees whatever ANGOUT is

// The option lines KIVO needs when the ZEMA geometry was shifted, rotated or scaled on
// input; they begin without a blank, to be copied onto KIVO's command line.
void geometry_hint() {
    const config::CONTROL_DATA& ctl = config::control_data();
    const outfile::OutputHeader& h = outfile::output_header();
    auto nonzero = [](const std::array<float, 3>& v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2] > 0.0F; };
    const bool scaled = std::fabs(h.LENIN / h.LENOUT - 1.0F) > 0.01F;
    if (!nonzero(ctl.GSHIFT) && !nonzero(ctl.GROT) && !scaled) return;
    const float L = h.LENOUT, deg = KIVO_DEG_PER_RAD;
    core::write(6, "(a)", " To use this file with geometry specified in ZEMA input coordinates,");
    core::write(6, "(a)", " an initial transformation must be specified:");
    if (nonzero(ctl.GSHIFT)) core::write(6, "(a,3g13.5)", "-gshift", ctl.GSHIFT[0] * L, ctl.GSHIFT[1] * L, ctl.GSHIFT[2] * L);
    if (nonzero(ctl.GROT)) {
        if (nonzero(ctl.GORIG)) core::write(6, "(a,3g13.5)", "-gorig ", ctl.GORIG[0] * L, ctl.GORIG[1] * L, ctl.GORIG[2] * L);
        core::write(6, "(a,3g13.5)", "-grot  ", ctl.GROT[0] * deg, ctl.GROT[1] * deg, ctl.GROT[2] * deg);
    }
    if (scaled) core::write(6, "(a,g13.5)", "-zf_scale ", h.LENOUT / h.LENIN);
}

// Every step of the record: the origin of the ship axes in earth axes, the attitude in
// degrees and the time, in output units; no convention, smoothing or step increment.
void kivo_motions(int out, bool unform) {
    const outfile::OutputHeader& h = outfile::output_header();
    const DataRecord& rec = current_record();
    const plots::OutputScaleFactors& f = plots::output_scale_factors();
    const int ship = std::clamp(h.ISHIP, 1, config::MAXDYN);
    const std::array<float, 3>& g = config::control_data().ship[static_cast<std::size_t>(ship - 1)].RGRAV;
    if (!unform) {
        core::write(out, "(2a)", "KIVO motions data for ZEMA file ", core::significant(h.file_name));
        core::write(out, "(g14.6)", h.VSTART[0] * f.qnt_scale[1][0]);
    }
    core::write(6, "(a)", " Writing KIVO motion data...");
    for (int s = rec.store.first_step; s <= rec.store.NSTEP; ++s) {
        const std::array<float, 7> row = KivoMotionRow(rec, s, g);
        const std::span<const float> values(row);
        if (unform) core::write_unformatted(out, values);
        else core::write(out, "(7e14.6)", values);
    }
}

}  // namespace

std::array<float, 7> KivoMotionRow(const DataRecord& rec, int s, const std::array<float, 3>& c) {
    const plots::OutputScaleFactors& f = plots::output_scale_factors();
    const outfile::Vec6& p = rec.store.cg_position[static_cast<std::size_t>(s - 1)];
    std::array<float, 9> r{}, rt{};
    std::array<float, 3> rc{};
    core::ROTM6T(p, r, rt);
    core::MATVEC(r, 3, 3, c, rc);
    std::array<float, 7> row{};
    for (std::size_t k = 0; k < 3; ++k) row[k] = (p[k] - rc[k]) * f.qnt_scale[0][k];
    for (std::size_t k = 3; k < 6; ++k) row[k] = p[k] * KIVO_DEG_PER_RAD;
    row[6] = rec.store.step_time[static_cast<std::size_t>(s - 1)] * f.time_scale;
    return row;
}

bool KivoMotionsFinite(const DataRecord& rec, const std::array<float, 3>& c, float speed) {
    if (!FiniteForTable(std::span<const float>(&speed, 1), "The speed of the KIVO motion data", "at the start")) return false;
    for (int s = rec.store.first_step; s <= rec.store.NSTEP; ++s) {
        if (!FiniteForTable(KivoMotionRow(rec, s, c), "The KIVO motion data", AtStep(s))) return false;
    }
    return true;
}

namespace {

void KivoTable(int iqnt, int unit, bool unformatted, int& status) {
    TableWriterState& tw = table_writer_state();
    const outfile::OutputHeader& h = outfile::output_header();
    const bool motions = iqnt == 34;
    const int ship = std::clamp(h.ISHIP, 1, config::MAXDYN);
    if (motions && !KivoMotionsFinite(current_record(), config::control_data().ship[static_cast<std::size_t>(ship - 1)].RGRAV,
                                      h.VSTART[0] * plots::output_scale_factors().qnt_scale[1][0])) {
        status = 3;
        return;
    }
    int out = unit;
    bool unform = unformatted;
    if (unit == 0) {
        int mode = 0;
        out = AskTableFile(motions ? "Enter file name for KIVO motions data:" : "Enter file name for KIVO seaway data:",
                       tw.history_file, tw.history_unformatted ? 5 : 7, mode);
        if (out == 0) return;
        unform = out == WRITER_UNIT && mode == 3;
        if (out == WRITER_UNIT) tw.history_unformatted = unform;
        // The seaway file is text whatever was answered.
        if (!motions && unform) {
            core::close(WRITER_UNIT);
            core::open(WRITER_UNIT, core::OpenRequest{.file = std::string(core::significant(tw.history_file)),
                                                 .status = core::FileStatus::Replace});
        }
    } else {
        tw.history_file.assign(1, ' ');
    }
    const std::string fname(core::significant(tw.history_file));
    if (motions) {
        kivo_motions(out, unform);
        if (out != 6) {
            if (unit == 0) core::say_written(fname, "(2a)", " KIVO motion data written to ", fname);
            geometry_hint();
        }
    } else {
        const std::string name(unit == 0 && out == WRITER_UNIT ? fname : std::string(" "));
        seaway::KIVOSE(6, out, name, current_record().store.first_step, 1, seaway::CurrentKivoSeaway(),
                       core::significant(h.file_name), h.GRAVOUT, h.LENOUT);
        if (unit == 0 && out == WRITER_UNIT) core::say_written(fname, "(2a)", " KIVO seaway data written to ", fname);
    }
    if (unit != 0) return;
    if (out == WRITER_UNIT) core::close(WRITER_UNIT);
    WaitForReturn();
}

}  // namespace

}  // namespace zeview::stats
