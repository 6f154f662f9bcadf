// setcrane_read.cpp: ReadCraneInput, the crane and cargo input file read group by group
// from its comment-free copy, echoed as a file that reads back the same, checked value by
// value and turned into the simulation's non-dimensional units.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/files.hpp"
#include "core/failures.hpp"
#include "core/fio.hpp"
#include "core/script.hpp"
#include "core/text.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/messages.hpp"

namespace zeview::crane {

namespace {

constexpr int WHOLE = CRANE_SCRATCH_WHOLE;
constexpr int CLEAN = CRANE_SCRATCH_CLEAN;
constexpr float DEG = 57.29578f;

std::size_t cables(const CRANE_DATA& d) { return static_cast<std::size_t>(std::clamp(d.CRANE_NCBL, 0, MAXCBL)); }

// The geometry the model makes of lengths and positions (non-dimensional) is finite in single
// precision: each vector's squared length, as the model computes it.
bool squares_finite(std::initializer_list<Vec3> vectors) {
    for (const Vec3& v : vectors)
        if (!std::isfinite(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])) return false;
    return true;
}
Vec3 minus(std::span<const float> a, std::span<const float> b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 along(float length) { return {length, 0.0f, 0.0f}; }

// What keeps an inertia (input units, by columns) from being a rigid body's: its asymmetry,
// a principal moment not above 0, or one above the sum of the other two (the body's second
// moments of mass, tr/2 - moment, are never negative); empty for a rigid body's. The
// relative tolerance lets the rounding of a thin plate's or rod's moments pass.
std::string_view inertia_fault(std::span<const float> I, std::array<double, 3>& moments) {
    constexpr double tol = 1.0e-5;
    double largest = 0.0;
    for (const float v : I) largest = std::max(largest, std::fabs(static_cast<double>(v)));
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = i + 1; j < 3; ++j)
            if (!(std::fabs(static_cast<double>(I[i + 3 * j]) - I[j + 3 * i]) <= tol * largest))
                return msg::ICARGO_SYMMETRIC;
    moments = principal_moments(I);
    if (!(moments[0] > 0.0)) return msg::ICARGO_POSITIVE;
    const double sum = moments[0] + moments[1] + moments[2];
    if (!(moments[2] <= moments[0] + moments[1] + tol * sum)) return msg::ICARGO_TRIANGLE;
    return {};
}

// The model divides by the cargo's mass and its moments of inertia and multiplies by them
// (weights, tensions, rates, the inertia per unit mass, the summary's spring constant). In
// the run's units each is kept within the square root of single precision's normal range,
// 2^-63 to 2^63: a product or a quotient of two such values is then a normal single-precision
// number, and no derived quantity overflows, underflows to zero or turns into NaN.
constexpr double HELD_LEAST = 0x1p-63, HELD_MOST = 0x1p63;

// Writes the refusal of `what` (input units), outside HELD_LEAST..HELD_MOST times `unit`
// (the run's unit of it in input units); false when refused.
bool held_by_the_model(int out, std::string_view name, double what, double unit) {
    if (what >= HELD_LEAST * unit && what <= HELD_MOST * unit) return true;
    core::write(out, msg::HELD_FMT, msg::HELD_1, name, msg::HELD_2, static_cast<float>(what), msg::HELD_3,
                static_cast<float>(HELD_LEAST * unit), msg::HELD_4, static_cast<float>(HELD_MOST * unit));
    core::write(out, msg::LINE, msg::HELD_5);
    return false;
}

// The reading of one file: the echo on `out`, an error ends the reading after its group.
class CraneReader {
public:
    CraneReader(int out, const CraneScales& sc, std::string file)
        : out_(out), sc_(sc), d_(crane_data()), w_(crane_work()), file_(std::move(file)) {}

    // false after an input error (the group's echo and messages are written).
    bool run();

private:
    void index_lines();
    std::size_t clean_line_at(std::int64_t pos) const;
    int header_crossed(int group, std::size_t from, std::size_t last) const;
    bool say_where(int group, std::int64_t start, bool ok);
    // A failed read is told apart from a refused value: the first has no message of its own.
    bool got(int ios) {
        read_failed_ = ios != core::IO_OK;
        return !read_failed_;
    }

    bool group01();
    bool group02();
    bool group03();
    bool group04();
    bool group05();
    bool group06();
    bool group07();
    bool group08();
    bool scale_controls(int opt, std::size_t snc, int nread);
    bool group09();
    bool group10();
    bool cargo_in_range(int opt) const;

    void label(std::string_view text) const { core::write_line(out_, text); }
    void ints(int v) const { core::write(out_, "(i5)", v); }
    void reals(std::span<const float> v) const {
        if (!v.empty()) core::write(out_, "(10e13.5)", v);
    }
    void message(std::string_view text) const { core::write(out_, msg::LINE, text); }
    // An error message composed with the file's name or fields.
    void error(std::string_view text) const {
        core::note_failure();
        message(text);
    }
    void value_message(std::string_view a, int v, std::string_view b) const {
        core::write(out_, msg::INT_VALUE, a, v, b);
    }
    // Reads the option alone (the first value of its line) and steps back to that line.
    bool option(int& opt) const {
        if (core::read(CLEAN, opt) != core::IO_OK) return false;
        core::backspace(CLEAN);
        return true;
    }

    int out_;
    CraneScales sc_;
    CRANE_DATA& d_;
    CRANE_WORK& w_;
    std::string file_;                   // the input file's name, for the messages
    bool read_failed_ = false;           // the last group ended on a read error
    std::vector<std::int64_t> starts_;   // where each line of the comment-free copy starts
    std::vector<int> number_;            // its line number in the file
    std::vector<std::string> whole_;     // the file's lines, comments and all
    std::int64_t end_ = 0;               // the end of the comment-free copy
};

// The fields of each group, as its messages name them.
constexpr std::array<std::string_view, 10> FIELDS{
    "CRANE_DOF, CRANE_NCBL, CRANE_IFRC, CRANE_ISTP",
    "CRANE_MCARGO, CRANE_ICARGO",
    "CRANE_INCABLE and the cable properties",
    "CRANE_RBASE0",
    "CRANE_INBOOM and the boom positions",
    "CRANE_INCARGO and the cargo position",
    "CRANE_DMPCBL",
    "CRANE_ICNTRL and the control data",
    "CRANE_GTOPT",
    "BOAT_FGEOM",
};

void CraneReader::index_lines() {
    std::string line;
    core::rewind(WHOLE);
    int n = 0;
    while (core::read_line(WHOLE, line) == core::IO_OK) {
        ++n;
        whole_.push_back(line);
        if (line.empty() || line[0] != '!') number_.push_back(n);
    }
    core::rewind(WHOLE);
    core::rewind(CLEAN);
    for (std::int64_t at = core::tell(CLEAN); core::read_line(CLEAN, line) == core::IO_OK; at = core::tell(CLEAN))
        starts_.push_back(at);
    end_ = core::tell(CLEAN);
    core::rewind(CLEAN);
    number_.resize(starts_.size(), n);
}

// The line of the comment-free copy that holds position `pos`; the line count past the end.
std::size_t CraneReader::clean_line_at(std::int64_t pos) const {
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
    return it == starts_.begin() ? 0 : static_cast<std::size_t>(it - starts_.begin() - 1);
}

// The number of the first line of the file after line `from` up to line `last` (both file
// line numbers) that heads a later group ("!04 ..." while group 3 is read), 0 when none:
// a group's values that run past such a line lack a value or a line of their own.
int CraneReader::header_crossed(int group, std::size_t from, std::size_t last) const {
    for (std::size_t k = from; k < last && k < whole_.size(); ++k) {
        const std::string& t = whole_[k];
        if (t.size() < 3 || t[0] != '!' || !std::isdigit(static_cast<unsigned char>(t[1])) ||
            !std::isdigit(static_cast<unsigned char>(t[2])))
            continue;
        if (t.size() > 3 && std::isdigit(static_cast<unsigned char>(t[3]))) continue;
        if (t.compare(3, 7, " (cont)") == 0) continue;  // the echo's labels within a group
        if ((t[1] - '0') * 10 + (t[2] - '0') > group) return static_cast<int>(k + 1);
    }
    return 0;
}

// After group `group` (read from `start` on): where a failed group lies in the file, and a
// group whose values ran into a later group's heading refused. False when the reading ends.
bool CraneReader::say_where(int group, std::int64_t start, bool ok) {
    const std::size_t first = start >= end_ ? starts_.size() : clean_line_at(start);
    const std::int64_t end = core::tell(CLEAN);
    const std::size_t last = std::max(first, end > start ? clean_line_at(end - 1) : first);
    const std::size_t before = first == 0 || number_.empty() ? 0 : static_cast<std::size_t>(number_[first - 1]);
    const int crossed = group < 10 && last < number_.size()
                            ? header_crossed(group, before, static_cast<std::size_t>(number_[last]))
                            : 0;
    if (ok && crossed == 0) return true;
    const std::string file = "ERR??? - Crane input file " + file_;
    const std::string fields(FIELDS[static_cast<std::size_t>(group - 1)]);
    if (first >= number_.size()) {
        error(file + " ends before " + fields + core::fmt("(a,i0)", ", after line ", static_cast<int>(whole_.size())));
        return false;
    }
    const int a = number_[first], b = number_[std::min(last, number_.size() - 1)];
    const std::string lines = a == b ? core::fmt("(a,i0)", ", line ", a) : core::fmt("(a,i0,a,i0)", ", lines ", a, " to ", b);
    if (crossed != 0) {
        error(file + core::fmt("(a,i0)", ", line ", crossed) + ": " + fields +
                " run into this heading of a later group - a value or a line is missing");
    } else if (read_failed_) {
        error(file + lines + ": " + fields + " cannot be read - a word, a bad number or a missing value");
    } else {
        error(file + lines + ": a value of " + fields + " is refused");
    }
    return false;
}

bool CraneReader::run() {
    index_lines();
    using Group = bool (CraneReader::*)();
    static constexpr std::array<Group, 10> GROUPS{&CraneReader::group01, &CraneReader::group02, &CraneReader::group03,
                                                  &CraneReader::group04, &CraneReader::group05, &CraneReader::group06,
                                                  &CraneReader::group07, &CraneReader::group08, &CraneReader::group09,
                                                  &CraneReader::group10};
    for (std::size_t g = 0; g < GROUPS.size(); ++g) {
        const std::int64_t start = core::tell(CLEAN);
        read_failed_ = false;
        const bool ok = (this->*GROUPS[g])();
        if (!say_where(static_cast<int>(g + 1), start, ok)) return false;
    }
    return true;
}

bool CraneReader::group01() {
    d_.CRANE_DOF = 0;
    d_.CRANE_NCBL = 1;
    d_.CRANE_IFRC = 0;
    d_.CRANE_ISTP = 0;
    const int ios = core::read(CLEAN, d_.CRANE_DOF, d_.CRANE_NCBL, d_.CRANE_IFRC, d_.CRANE_ISTP);
    label("!01 - CRANE_DOF - Degrees of freedom in crane & cable model (3/6)");
    ints(d_.CRANE_DOF);
    label("!01 (cont) CRANE_NCBL - Number of cables (each with its own boom)");
    ints(d_.CRANE_NCBL);
    label("!01 (cont) CRANE_IFRC - Flag for including tension force in ZEMA motions");
    ints(d_.CRANE_IFRC);
    label("!01 (cont) CRANE_ISTP - Number of crane & cargo time steps per ZEMA time step");
    ints(d_.CRANE_ISTP);
    if (!got(ios)) return false;
    bool ok = true;
    if (d_.CRANE_DOF != 3 && d_.CRANE_DOF != 6) {
        value_message(msg::UNRECOGNIZED, d_.CRANE_DOF, msg::FOR_DOF);
        ok = false;
    }
    if (d_.CRANE_NCBL < 1) {
        value_message(msg::ILLEGAL, d_.CRANE_NCBL, msg::FOR_NCBL);
        ok = false;
    } else if (d_.CRANE_NCBL > MAXCBL) {
        core::write(out_, msg::INT_VALUE_LIMIT, msg::ILLEGAL, d_.CRANE_NCBL, msg::FOR_NCBL_MAX, MAXCBL);
        ok = false;
    } else if (d_.CRANE_NCBL == 3) {
        // The multi-cable model holds degrees of freedom for 1, 2 or 4 cables only.
        value_message(msg::ILLEGAL, d_.CRANE_NCBL, msg::FOR_NCBL_3);
        ok = false;
    }
    if (d_.CRANE_IFRC != 0 && d_.CRANE_IFRC != 1) {
        value_message(msg::UNRECOGNIZED, d_.CRANE_IFRC, msg::FOR_IFRC);
        ok = false;
    }
    if (d_.CRANE_ISTP < 1) {
        value_message(msg::ILLEGAL_NEG, d_.CRANE_ISTP, msg::FOR_ISTP);
        ok = false;
    } else if (d_.CRANE_ISTP > MAXISTP) {
        // Each sub-step costs four evaluations of the model: past the bound a run takes hours.
        core::write(out_, msg::ISTP_LIMIT, msg::ILLEGAL, d_.CRANE_ISTP, msg::FOR_ISTP_MAX, MAXISTP);
        ok = false;
    }
    return ok;
}

bool CraneReader::group02() {
    d_.CRANE_MCARGO = 0.0f;
    d_.CRANE_ICARGO.fill(0.0f);
    const int ios = core::read(CLEAN, d_.CRANE_MCARGO, std::span<float>(d_.CRANE_ICARGO));
    label("!02 - CRANE_MCARGO - cargo mass");
    reals(std::span<const float>(&d_.CRANE_MCARGO, 1));
    label("!02 - CRANE_ICARGO(3,3) - cargo mass moment of inertia wrt cargo CG");
    for (std::size_t c = 0; c < 3; ++c) reals(std::span<const float>(d_.CRANE_ICARGO).subspan(3 * c, 3));
    if (!got(ios)) return false;
    if (!(d_.CRANE_MCARGO > 0.0f)) {
        message(msg::MCARGO);
        return false;
    }
    // A cargo that turns needs the inertia of a rigid body; a point cargo (3 degrees of
    // freedom) does not use it.
    std::array<double, 3> moments{};
    const std::string_view fault = d_.CRANE_DOF == 6 ? inertia_fault(d_.CRANE_ICARGO, moments) : std::string_view{};
    if (!fault.empty()) {
        core::write(out_, "(1x,2a)", msg::ICARGO, fault);
        if (fault == msg::ICARGO_SYMMETRIC) {
            core::write(out_, "(1x,a,9e13.5)", msg::ICARGO_VALUES, std::span<const float>(d_.CRANE_ICARGO));
        } else {
            core::write(out_, "(1x,a,3e13.5)", msg::ICARGO_MOMENTS, static_cast<float>(moments[0]),
                        static_cast<float>(moments[1]), static_cast<float>(moments[2]));
        }
        return false;
    }
    const double L = sc_.LENIN, mass_unit = sc_.RHOIN * L * L * L;
    if (!held_by_the_model(out_, "CRANE_MCARGO", d_.CRANE_MCARGO, mass_unit)) return false;
    if (d_.CRANE_DOF == 6) {
        const double inertia_unit = mass_unit * L * L;
        const bool least = moments[0] < HELD_LEAST * inertia_unit;
        const std::string_view which =
            least ? "CRANE_ICARGO's least principal moment" : "CRANE_ICARGO's largest principal moment";
        if (!held_by_the_model(out_, which, least ? moments[0] : moments[2], inertia_unit)) return false;
    }
    d_.CRANE_MCARGO = static_cast<float>(d_.CRANE_MCARGO / (sc_.RHOIN * L * L * L));
    for (float& v : d_.CRANE_ICARGO) v = static_cast<float>(v / (sc_.RHOIN * L * L * L * L * L));
    d_.cargo_inertia_cg = d_.CRANE_ICARGO;
    return true;
}

bool CraneReader::group03() {
    d_.CRANE_INCABLE = 0;
    const std::size_t n = cables(d_);
    int opt = 0;
    const bool got_opt = option(opt);
    d_.CRANE_INCABLE = opt;
    label("!03 - CRANE_INCABLE - input option for cable properties");
    ints(d_.CRANE_INCABLE);
    if (!got_opt) { read_failed_ = true; return false; }
    if (opt < 0 || opt > 2) {
        value_message(msg::UNRECOGNIZED, opt, msg::FOR_INCABLE);
        return false;
    }
    auto l0 = std::span<float>(d_.CRANE_LCABL0).first(n);
    auto ac = std::span<float>(d_.CRANE_ACABL).first(n);
    auto ec = std::span<float>(d_.CRANE_ECABL).first(n);
    auto r0 = std::span<float>(d_.CRANE_R0).first(n);
    int ios = core::IO_OK;
    std::fill(l0.begin(), l0.end(), 0.0f);
    if (opt == 1) {
        std::fill(ac.begin(), ac.end(), 0.0f);
        std::fill(ec.begin(), ec.end(), 0.0f);
        ios = core::read(CLEAN, opt, l0, ac, ec);
    } else if (opt == 2) {
        std::fill(r0.begin(), r0.end(), 0.0f);
        ios = core::read(CLEAN, opt, l0, r0);
    } else {
        ios = core::read(CLEAN, opt, l0);
    }
    label("!03 (cont) CRANE_LCABL0 cable length (unloaded)");
    reals(l0);
    if (opt == 1) {
        label("!03 (cont) CRANE_ACABL cable cross-section area");
        reals(ac);
        label("!03 (cont) CRANE_ECABL cable Youngs's modulus");
        reals(ec);
    } else if (opt == 2) {
        label("!03 (cont) CRANE_R0 extension due to static load");
        reals(r0);
    }
    if (!got(ios)) return false;
    bool ok = true;
    const float L = sc_.LENIN;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(l0[i] > 0.0f)) { message(msg::LCABL0); ok = false; }
        if (opt == 1 && !(ac[i] > 0.0f)) { message(msg::ACABL); ok = false; }
        if (opt == 1 && !(ec[i] > 0.0f)) { message(msg::ECABL); ok = false; }
        if (opt == 2 && !(r0[i] > 0.0f)) { message(msg::R0); ok = false; }
        if (!ok) continue;
        l0[i] /= L;
        if (opt == 1) {
            ac[i] /= L * L;
            ec[i] /= sc_.RHOIN * sc_.GRAVIN * L;
        } else if (opt == 2) {
            r0[i] /= L;
        }
    }
    if (!ok) return false;
    // Derived cable quantities: the later conversions need the loaded lengths.
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (opt == 0) {
            d_.CRANE_R0[i] = 0.0f;
        } else if (opt == 1) {
            d_.CRANE_KCABL[i] = ac[i] * ec[i] / l0[i];
            d_.CRANE_R0[i] = d_.CRANE_MCARGO / d_.CRANE_KCABL[i];
        } else {
            d_.CRANE_KCABL[i] = d_.CRANE_MCARGO / r0[i];
        }
        d_.CRANE_LCABL[i] = l0[i] + d_.CRANE_R0[i];
        sum += d_.CRANE_LCABL[i];
        // An elastic cable's stretch is a normal number, and so is the stiffness per unit mass
        // the run scales by the loaded length (its length over its stretch).
        const bool stretch_held = opt == 0 || (std::isfinite(d_.CRANE_KCABL[i]) && std::isnormal(d_.CRANE_R0[i]) &&
                                               std::isfinite(d_.CRANE_LCABL[i] / d_.CRANE_R0[i]));
        if (!(stretch_held && squares_finite({along(d_.CRANE_LCABL[i])}))) {
            message(msg::OUT_OF_RANGE);
            return false;
        }
    }
    d_.CRANE_LCAVG = n > 0 ? static_cast<float>(sum / static_cast<double>(n)) : 0.0f;
    return true;
}

bool CraneReader::group04() {
    const std::size_t n = cables(d_);
    d_.CRANE_RBASE0[0].fill(0.0f);
    core::Refs refs;
    for (std::size_t i = 0; i < n; ++i) refs.add(std::span<float>(d_.CRANE_RBASE0[i]));
    const int ios = core::read_list(CLEAN, refs);
    label("!04 - CRANE_RBASE0 - initial crane base position");
    core::Items items;
    for (std::size_t i = 0; i < n; ++i) items.add(std::span<const float>(d_.CRANE_RBASE0[i]));
    core::write_items(out_, "(10e13.5)", items);
    if (!got(ios)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        for (float& v : d_.CRANE_RBASE0[i]) v /= sc_.LENIN;
        if (!squares_finite({d_.CRANE_RBASE0[i]})) {
            message(msg::OUT_OF_RANGE);
            return false;
        }
    }
    return true;
}

bool CraneReader::group05() {
    const std::size_t n = cables(d_);
    d_.CRANE_INBOOM = 0;
    int opt = 0;
    const bool got_opt = option(opt);
    d_.CRANE_INBOOM = opt;
    label("!05 - CRANE_INBOOM - option for initial boom position");
    ints(opt);
    if (!got_opt) { read_failed_ = true; return false; }
    if (opt != 0 && opt != 1) {
        value_message(msg::UNRECOGNIZED, opt, msg::FOR_INBOOM);
        return false;
    }
    core::Refs refs(opt);
    core::Items items;
    for (std::size_t i = 0; i < n; ++i) {
        if (opt == 0) {
            refs.add(std::span<float>(d_.CRANE_RTIP[i]).first(3));
        } else {
            refs.add(std::span<float>(d_.CRANE_LBOOM[i]).first(3));
        }
    }
    const int ios = core::read_list(CLEAN, refs);
    for (std::size_t i = 0; i < n; ++i)
        items.add(opt == 0 ? std::span<const float>(d_.CRANE_RTIP[i]).first(3)
                           : std::span<const float>(d_.CRANE_LBOOM[i]).first(3));
    label(opt == 0 ? "!05 (cont) CRANE_RBOOM0(3) - initial boom tip position"
                   : "!05 (cont) CRANE_LBOOM - boom length, rotation, luff angles");
    core::write_items(out_, "(10e13.5)", items);
    if (!got(ios)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (opt == 0) {
            for (std::size_t k = 0; k < 3; ++k) d_.CRANE_RTIP[i][k] /= sc_.LENIN;
        } else {
            d_.CRANE_LBOOM[i][0] /= sc_.LENIN;
            d_.CRANE_LBOOM[i][1] /= DEG;
            d_.CRANE_LBOOM[i][2] /= DEG;
        }
        // The boom from base to tip, and the tip from the ship: with a length and angles the
        // tip lies within the base's distance plus the boom.
        const auto& base = d_.CRANE_RBASE0[i];
        const Vec3 tip{d_.CRANE_RTIP[i][0], d_.CRANE_RTIP[i][1], d_.CRANE_RTIP[i][2]};
        const bool ok = opt == 0 ? squares_finite({tip, minus(tip, base)})
                                 : squares_finite({along(norm(base) + std::fabs(d_.CRANE_LBOOM[i][0]))});
        if (!ok) {
            message(msg::OUT_OF_RANGE);
            return false;
        }
    }
    return true;
}

bool CraneReader::group06() {
    const std::size_t n = cables(d_);
    d_.CRANE_INCARGO = 0;
    int opt = 0;
    const bool got_opt = option(opt);
    d_.CRANE_INCARGO = opt;
    label("!06 - CRANE_INCARGO - option for initial cargo position");
    ints(opt);
    if (!got_opt) { read_failed_ = true; return false; }
    if (opt < 0 || opt > 5) {
        value_message(msg::UNRECOGNIZED, opt, msg::FOR_INCARGO);
        return false;
    }
    if (opt == 0) return got(core::read(CLEAN, opt));  // past the option's line
    auto xc = std::span<float>(d_.CRANE_XCARGO);
    auto sw = std::span<float>(w_.CRANE_SWING);
    auto rc = std::span<float>(d_.CRANE_RCARGO);
    auto acg = std::span<float>(d_.CRANE_ACARGO);
    core::Refs refs(opt);
    switch (opt) {
    case 1: d_.CRANE_XCARGO.fill(0.0f); refs.add(xc); break;
    case 2: w_.CRANE_SWING.fill(0.0f); refs.add(sw); break;
    case 3: d_.CRANE_RCARGO.fill(0.0f); refs.add(rc); break;
    case 4:
        w_.CRANE_SWING.fill(0.0f);
        d_.CRANE_RCARGO.fill(0.0f);
        d_.CRANE_ACARGO.fill(0.0f);
        refs.add(sw);
        refs.add(rc);
        refs.add(acg);
        break;
    default:
        w_.CRANE_SWING.fill(0.0f);
        d_.CRANE_RCARGO.fill(0.0f);
        d_.CRANE_ACARGO.fill(0.0f);
        refs.add(sw);
        for (std::size_t i = 0; i < n; ++i) {
            d_.CRANE_RATPT[i].fill(0.0f);
            refs.add(std::span<float>(d_.CRANE_RATPT[i]));
        }
        refs.add(rc);
        refs.add(acg);
        break;
    }
    const int ios = core::read_list(CLEAN, refs);
    switch (opt) {
    case 1:
        label("!06 (cont) - CRANE_XCARGO - cargo ref pt position (initial static coords)");
        reals(xc);
        break;
    case 2:
        label("!06 (cont) - CRANE_SWING - cargo swing (azim & elev) & cable stretch");
        reals(sw);
        break;
    case 3:
        label("!06 (cont) - CRANE_RCARGO - cargo CG wrt reference point");
        reals(rc);
        break;
    case 4:
        label("!06 (cont) - CRANE_SWING - cargo swing (azim & elev) & cable stretch");
        reals(sw);
        label("!06 (cont) - CRANE_RCARGO - cargo CG wrt reference point");
        reals(rc);
        label("!06 (cont) - CRANE_ACARGO - cargo rotation as global Euler angles");
        reals(acg);
        break;
    default:
        label("!07 (cont) - CRANE_SWING - cargo swing (azim & elev) & cable stretch");
        reals(sw);
        label("!07 (cont) - CRANE_RATPT - attachment pt in cargo input system");
        for (std::size_t i = 0; i < n; ++i) reals(d_.CRANE_RATPT[i]);
        label("!07 (cont) - CRANE_RCARGO - cargo CG in carge input system");
        reals(rc);
        label("!07 (cont) - CRANE_ACARGO - cargo rotation as global Euler angles");
        reals(acg);
        break;
    }
    if (!got(ios)) return false;
    const float L = sc_.LENIN;
    if (opt == 1)
        for (float& v : xc) v /= L;
    if (opt == 2 || opt == 4 || opt == 5) {
        sw[0] /= DEG;
        sw[1] /= DEG;
        sw[2] /= L;
    }
    if (opt >= 3)
        for (float& v : rc) v /= L;
    if (opt >= 4)
        for (float& v : acg) v /= sc_.ANGIN;
    if (opt == 5)
        for (std::size_t i = 0; i < n; ++i)
            for (float& v : d_.CRANE_RATPT[i]) v /= L;
    if (!cargo_in_range(opt)) {
        message(msg::OUT_OF_RANGE);
        return false;
    }
    return true;
}

// The cargo's start (option `opt`) as the geometry takes it: its position and its distance
// from tip 1 (within the tip's reach from the ship's origin), the cable it hangs on, its
// offsets and the inertia they add.
bool CraneReader::cargo_in_range(int opt) const {
    const auto& base = d_.CRANE_RBASE0[0];
    const auto& tip = d_.CRANE_RTIP[0];
    const float reach = d_.CRANE_INBOOM == 0 ? norm(Vec3{tip[0], tip[1], tip[2]})
                                             : norm(base) + std::fabs(d_.CRANE_LBOOM[0][0]);
    const Vec3& rc = d_.CRANE_RCARGO;
    const Vec3& sw = w_.CRANE_SWING;
    bool ok = true;
    if (opt == 1) ok = squares_finite({d_.CRANE_XCARGO, along(norm(d_.CRANE_XCARGO) + reach)});
    if (opt == 2 || opt == 4 || opt == 5)
        ok = ok && squares_finite({along(d_.CRANE_LCABL0[0] + std::fabs(sw[2]) + d_.CRANE_R0[0])});
    if (opt >= 3) ok = ok && squares_finite({rc}) && std::isfinite(d_.CRANE_MCARGO * (rc[0] * rc[0] + rc[1] * rc[1] + rc[2] * rc[2]));
    if (opt == 5)
        for (std::size_t i = 0; i < cables(d_); ++i) ok = ok && squares_finite({d_.CRANE_RATPT[i]});
    return ok;
}

bool CraneReader::group07() {
    const std::size_t n = cables(d_);
    d_.CRANE_DMPCBL[0].fill(0.0f);
    core::Refs refs;
    for (std::size_t i = 0; i < n; ++i) refs.add(std::span<float>(d_.CRANE_DMPCBL[i]));
    const int ios = core::read_list(CLEAN, refs);
    label("!07 - CRANE_DMPCBL - damping coeffs in 2 swing, 1 stretch, 3 rotation modes");
    for (std::size_t i = 0; i < n; ++i) {
        reals(std::span<const float>(d_.CRANE_DMPCBL[i]).first(3));
        reals(std::span<const float>(d_.CRANE_DMPCBL[i]).subspan(3, 3));
    }
    return got(ios);
}

bool CraneReader::group08() {
    d_.CRANE_ICNTRL = 0;
    d_.CRANE_NCTRL = 0;
    int opt = 0;
    const bool got_opt = option(opt);
    d_.CRANE_ICNTRL = opt;
    label("!08 - CRANE_ICNTRL - crane/cargo control option");
    ints(opt);
    if (!got_opt) { read_failed_ = true; return false; }
    if (opt < 0 || opt > 5) {
        value_message(msg::UNRECOGNIZED, opt, msg::FOR_ICNTRL);
        return false;
    }
    if (opt == 0) return got(core::read(CLEAN, opt));  // past the option's line
    const int nc = (opt == 3 || opt == 4) ? 2 : 3;
    d_.CRANE_NCTRL = nc;
    const auto snc = static_cast<std::size_t>(nc);
    auto rt = std::span<float>(d_.CRANE_RTLIM).first(snc);
    auto ac = std::span<float>(d_.CRANE_ACLIM).first(snc);
    core::Refs head(opt, rt, ac);
    int ios = core::IO_OK;
    int nread = 0;  // commands read
    if (opt == 1) {
        // The count of commands is read in the statement that reads them: read up to it,
        // then read the whole statement again with the commands it names.
        const std::int64_t start = core::tell(CLEAN);
        head.add(d_.CRANE_NBANG);
        ios = core::read_list(CLEAN, head);
        if (ios == core::IO_OK) {
            nread = std::clamp(d_.CRANE_NBANG, 0, MXBANG);
            core::seek(CLEAN, start);
            core::Refs all(opt, rt, ac, d_.CRANE_NBANG);
            for (int j = 0; j < nread; ++j)
                all.add(std::span<float>(d_.CRANE_BANG[static_cast<std::size_t>(j)]).first(4));
            ios = core::read_list(CLEAN, all);
        }
    } else {
        for (std::size_t k = 0; k < snc; ++k) head.add(std::span<float>(d_.CRANE_LIMIT[k]));
        ios = core::read_list(CLEAN, head);
    }
    // The echo.
    if (opt == 1 || opt == 2 || opt == 5) {
        label("!08 (cont) - CRANE_RTLIM(3) - Max rates for boom slew, luff, cable extension");
        reals(rt);
        label("!08 (cont) - CRANE_ACLIM(3) - Max accel. for boom slew, luff, cable extension");
        reals(ac);
    } else if (opt == 3) {
        label("!08 (cont) - CRANE_RTLIM(2) - Max rates for boom trolly, cable extension");
        reals(rt);
        label("!08 (cont) - CRANE_ACLIM(2) - Max accel. for boom trolly, cable extension");
        reals(ac);
    } else {
        label("!08 (cont) - CRANE_RTLIM(2) - Max rates for boom luff angle, cable extension");
        reals(rt);
        label("!08 (cont) - CRANE_ACLIM(2) - Max accel. for boom luff angle, cable extension");
        reals(ac);
    }
    if (opt == 1) {
        label("!08 (cont) - CRANE_NBANG - number of boom angle commands");
        ints(d_.CRANE_NBANG);
        label("!08 (cont) - CRANE_BANG(4) - command time, slew angle, luff angle, cable length");
        for (int j = 0; j < nread; ++j) reals(std::span<const float>(d_.CRANE_BANG[static_cast<std::size_t>(j)]).first(4));
    } else {
        label(opt == 3   ? "!08 (cont) - CRANE_LIMIT(2,2) - Limits for boom trolly, cable length"
              : opt == 4 ? "!08 (cont) - CRANE_LIMIT(2,2) - Limits for boom luff angle, cable length"
                         : "!08 (cont) - CRANE_LIMIT(2,3) - Limits for boom slew, boom luff, cable length");
        for (std::size_t k = 0; k < snc; ++k) reals(d_.CRANE_LIMIT[k]);
    }
    if (!got(ios)) return false;
    // The laws divide by the acceleration limits and move at most at the rate limits.
    bool ok = true;
    for (std::size_t k = 0; k < snc; ++k) {
        if (!(rt[k] > 0.0f)) { message(msg::RTLIM); ok = false; }
        if (!(ac[k] > 0.0f)) { message(msg::ACLIM); ok = false; }
    }
    if (opt == 1) {
        for (int j = 0; j < nread; ++j)
            if (!(d_.CRANE_BANG[static_cast<std::size_t>(j)][3] > 0.0f)) {
                message(msg::BANG4);
                ok = false;
            }
        if (d_.CRANE_NBANG > MXBANG) {
            message(msg::MXBANG);
            ok = false;
        }
    }
    if (!ok) return false;
    return scale_controls(opt, snc, nread);
}

// The control group's rates, accelerations, limits and commands in the model's units, and
// whether the lengths they let the cable and the trolley reach stay within single precision.
bool CraneReader::scale_controls(int opt, std::size_t snc, int nread) {
    auto rt = std::span<float>(d_.CRANE_RTLIM).first(snc);
    auto ac = std::span<float>(d_.CRANE_ACLIM).first(snc);
    bool ok = true;
    // Channel kinds: options 1, 2, 5 slew, luff, cable; 3 trolley, cable; 4 luff, cable.
    const double g = sc_.GRAVIN, L = sc_.LENIN;
    const float lc0 = d_.CRANE_LCABL0[0];
    for (std::size_t k = 0; k < snc; ++k) {
        const bool cable = k + 1 == snc;
        const bool angle = !cable && opt != 3;
        d_.CRANE_RTSCL[k] = static_cast<float>(angle ? DEG * std::sqrt(g / L) : std::sqrt(g * L));
        rt[k] /= d_.CRANE_RTSCL[k];
        ac[k] = static_cast<float>(angle ? ac[k] / DEG * (L / g) : ac[k] / g);
        if (opt == 1) continue;
        for (float& v : d_.CRANE_LIMIT[k]) {
            if (angle) {
                v /= DEG;
            } else if (cable) {
                v = static_cast<float>(v / L) - lc0;
            } else {
                v = static_cast<float>(v / L);
            }
        }
    }
    if (opt == 1) {
        for (int j = 0; j < nread; ++j) {
            auto& b = d_.CRANE_BANG[static_cast<std::size_t>(j)];
            b[0] = static_cast<float>(b[0] * std::sqrt(g / L));
            b[1] /= DEG;
            b[2] /= DEG;
            b[3] = static_cast<float>(b[3] / L) - lc0;
            ok = ok && squares_finite({along(b[3] + lc0)});
        }
    } else {
        // The lengths the limits let the cable and the trolley reach.
        for (std::size_t k = 0; k < snc; ++k) {
            const bool cable = k + 1 == snc, length = cable || opt == 3;
            for (const float v : d_.CRANE_LIMIT[k]) ok = ok && (!length || squares_finite({along(cable ? v + lc0 : v)}));
        }
    }
    if (!ok) message(msg::OUT_OF_RANGE);
    return ok;
}

bool CraneReader::group09() {
    d_.CRANE_GTOPT = 0;
    const int ios = core::read(CLEAN, d_.CRANE_GTOPT);
    label("!09 - CRANE_GTOPT - crane/cable geometry option");
    ints(d_.CRANE_GTOPT);
    if (!got(ios)) return false;
    if (d_.CRANE_GTOPT < 0 || d_.CRANE_GTOPT > 5) {
        value_message(msg::UNRECOGNIZED, d_.CRANE_GTOPT, msg::FOR_GTOPT);
        return false;
    }
    return true;
}

// The line of the whole copy that the comment-free copy's line `index` (0-based) came from:
// the comment-free copy has every line of the file except those that begin with "!".
std::string whole_line(int index) {
    core::rewind(WHOLE);
    std::string line;
    int seen = -1;
    while (core::read_line(WHOLE, line) == core::IO_OK) {
        if (!line.empty() && line[0] == '!') continue;
        if (++seen == index) return line;
    }
    return {};
}

bool CraneReader::group10() {
    w_.BOAT_FGEOM.clear();
    // Which line of the comment-free copy holds the name, to find it in the whole copy.
    const std::int64_t at = core::tell(CLEAN);
    int index = 0;
    std::string line;
    core::rewind(CLEAN);
    while (core::tell(CLEAN) < at && core::read_line(CLEAN, line) == core::IO_OK) ++index;
    core::seek(CLEAN, at);
    const int ios = core::read_line(CLEAN, line);
    std::string name;
    if (ios == core::IO_OK) {
        const std::size_t end = line.find_last_not_of(" \t\r");
        if (end != std::string::npos) name = line.substr(0, end + 1);
    }
    label("!10 - BOAT_FGEOM - cargo geometry file");
    core::write_line(out_, name);
    bool ok = true;
    if (!name.empty()) {
        const std::string whole = whole_line(index);
        const std::size_t bang = whole.find('!');
        // A comment after the name is parted from it by a blank; a "!" right after the
        // name's last character belongs to the name, which the comment rule would cut.
        if (bang != std::string::npos && bang > 0 && bang == name.size() && whole[bang - 1] != ' ' &&
            whole[bang - 1] != '\t') {
            const std::size_t stop = whole.find_first_of(" \t", bang);
            error(std::string(msg::BOAT_NAME_BANG.text()) + whole.substr(0, stop));
            ok = false;
        } else if (name.size() > static_cast<std::size_t>(BOATFGEOMLEN)) {
            error(std::string(msg::BOAT_NAME_LONG.text()) + name);
            ok = false;
        }
    }
    if (ok) w_.BOAT_FGEOM = name;
    return ok;
}

}  // namespace

bool claim_crane_unit(int msgunit, int unit) {
    const core::UNITLIST& pool = core::unitlist();
    const auto idx = static_cast<std::size_t>(unit - 10);
    const bool handed_out = unit >= 10 && idx < pool.inuse.size() && pool.inuse[idx];
    if (core::is_open(unit) || handed_out) {
        core::write(msgunit, msg::UNIT_IN_USE, msg::UNIT_IN_USE_1, unit, msg::UNIT_IN_USE_2);
        return false;
    }
    core::RSVUNIT(unit);  // the pool hands it to no one while the crane uses it
    return true;
}

void release_crane_unit(int unit) { core::FREEUNIT(unit); }

void ReadCraneInput(int msgunit, int inunit, const CraneScales& sc, int& status) {
    status = 0;
    core::write(msgunit, msg::LINE, msg::ECHO_HEADER);
    const bool whole = claim_crane_unit(msgunit, WHOLE);
    const bool clean = whole && claim_crane_unit(msgunit, CLEAN);
    if (!clean) {
        if (whole) release_crane_unit(WHOLE);
        core::close(inunit);
        core::write(msgunit, msg::LINE, msg::ABORTED);
        status = 1;
        return;
    }
    // The file holds the values of a model: NaN or a number past the reals' range is a read
    // error of its group, never a value of the model.
    core::set_finite_reals(inunit);
    std::string file = core::inquire(inunit).name;
    core::CopyToScratch(inunit, WHOLE, CLEAN);
    core::close(inunit);
    core::rewind(WHOLE);
    CraneReader reader(msgunit, sc, std::move(file));
    const bool ok = reader.run();
    release_crane_unit(WHOLE);
    release_crane_unit(CLEAN);
    if (!ok) {
        core::write(msgunit, msg::LINE, msg::ABORTED);
        status = 1;
    }
}

}  // namespace zeview::crane
