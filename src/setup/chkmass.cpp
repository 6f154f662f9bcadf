// chkmass.cpp: CHKMASS, the check and correction of the mass distribution for sectional
// loads, and the sorts SRTMDX and SRTMDY.
//
// Sums over the weight stations i (m = AMS(i), (x, y, z) = XMS(., i), (xG, yG, zG) the
// ship's centre of gravity):
//   S = sum m,  Xc = sum m x / S,  Yc = sum m y / S,  Zc = sum m z / S
//   kxx^2 = sum(((y-yG)^2 + (z-zG)^2) m + AIS(1,i)) / S   (kyy, kzz alike)
//   rxx^2 = SMI(1,1) / SMA                                (ryy, rzz alike)
// Linear correction: factors f(x) = a x + b with
//   D = Sxx S - Sx^2,  a = (S xG - Sx) SMA / D,  b = (Sxx - Sx xG) SMA / D
// give sum m f = SMA and sum m x f = SMA xG (Sx = sum m x, Sxx = sum m x^2).
// Sums are carried in double precision.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "setup/validate.hpp"
#include "setup/validate_messages.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"

namespace zeview::config {
namespace {

// Bubble passes over neighbouring pairs, exchanging a pair (and every array with it) only
// when the first key is strictly greater; repeated until a pass exchanges nothing. Equal
// keys keep their order; a key that is not a number is never exchanged.
template <class Key, class Swap>
void bubble_sort(int n, Key&& key, Swap&& swap) {
    for (int pass = 0; pass < n; ++pass) {
        bool swapped = false;
        for (int i = 0; i + 1 < n; ++i) {
            // Strict comparison keeps equal keys in order. For example, keys 3, 1, 2: the first
            // pass swaps to 1, 3, 2 and then to 1, 2, 3; the second pass swaps nothing and ends
            // the sort. With n of 0 or 1 the inner loop never runs, and the first pass ends it.
            if (key(i) > key(i + 1)) {
                swap(i, i + 1);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

// Holds spans over the caller's station arrays, so sorting permutes the caller's data in place. n
// is the count in use, not the span size.
struct Stations {  // the longitudinal set
    int n;
    std::span<Point3> XMS;
    std::span<float> AMS;
    std::span<Point3> AIS, AMI;
    std::span<float> DWS, AWS, EWS;
    void sort() {
        // The key is the x coordinate. The swap moves all seven arrays together, so each station
        // keeps its own mass, inertias and lengths at its new position.
        bubble_sort(n, [&](int i) { return XMS[i][0]; }, [&](int i, int j) {
            std::swap(XMS[i], XMS[j]);
            std::swap(AMS[i], AMS[j]);
            std::swap(AIS[i], AIS[j]);
            std::swap(AMI[i], AMI[j]);
            std::swap(DWS[i], DWS[j]);
            std::swap(AWS[i], AWS[j]);
            std::swap(EWS[i], EWS[j]);
        });
    }
};

struct PointMasses {  // the transverse copy
    int n;
    std::span<Point3> XMS;
    std::span<float> AMS;
    std::span<Point3> AIS;
    void sort() {
        // The key is the y coordinate, and only the three arrays of the copy move.
        bubble_sort(n, [&](int i) { return XMS[i][1]; }, [&](int i, int j) {
            std::swap(XMS[i], XMS[j]);
            std::swap(AMS[i], AMS[j]);
            std::swap(AIS[i], AIS[j]);
        });
    }
};

// Clamps count to the range 0 up to the smaller of MAXBMP and the shortest span. For example, a
// count of 50 with spans of 40 and 60 gives 40, and a negative count gives 0.
int held(int count, std::initializer_list<std::size_t> sizes) {
    return std::clamp(count, 0, static_cast<int>(std::min<std::size_t>(std::min(sizes), MAXBMP)));
}

// Sums of a point-mass set about the centre of gravity g.
struct Sums {
    // S is the total mass and Sx, Sy, Sz the first moments about the origin; Sxx is the second
    // moment in x about the origin. Ixx, Iyy and Izz are moments of inertia about axes through g,
    // each including the stations' own inertias.
    double S = 0, Sx = 0, Sy = 0, Sz = 0, Sxx = 0, Ixx = 0, Iyy = 0, Izz = 0;
};
// Every product is formed and summed in double from the float inputs. The first moments use
// absolute coordinates, while the inertias use offsets from g.
Sums sums(int n, std::span<const Point3> x, std::span<const float> m, std::span<const Point3> ai,
          const Point3& g) {
    Sums s;
    for (int i = 0; i < n; ++i) {
        const double mi = m[i], xi = x[i][0], yi = x[i][1], zi = x[i][2];
        const double dx = xi - g[0], dy = yi - g[1], dz = zi - g[2];
        s.S += mi;
        s.Sx += mi * xi;
        s.Sy += mi * yi;
        s.Sz += mi * zi;
        s.Sxx += mi * xi * xi;
        // Parallel-axis term about the x axis through g, plus the station's own inertia about its
        // x axis.
        s.Ixx += (dy * dy + dz * dz) * mi + ai[i][0];
        s.Iyy += (dx * dx + dz * dz) * mi + ai[i][1];
        s.Izz += (dx * dx + dy * dy) * mi + ai[i][2];
    }
    return s;
}

float as_float(double v) { return static_cast<float>(v); }

// The report on the console unit; silent unless asked for.
struct Report {
    int unit;
    bool on;
    // Every method writes nothing when on is false; values are narrowed to float before writing.
    void value(std::string_view label, double v) const {
        if (on) core::write(unit, msg::MASS_VALUE, label, as_float(v));
    }
    void percent(std::string_view label, double v, std::string_view unit_text) const {
        if (on) core::write(unit, msg::MASS_PERCENT, label, as_float(v), unit_text);
    }
    void text(std::string_view line) const {
        if (on) core::write(unit, msg::MASS_TEXT, line);
    }
    void message(std::string_view format) const {
        if (on) core::write(unit, format);
    }
};

// Multiplies the masses and inertias of a set by `factor(i)`.
template <class Factor>
void rescale(int n, std::span<float> m, std::span<Point3> ai, Factor&& factor) {
    // The mass and all three inertia components of a station take the same factor, so the
    // station's own radii of gyration stay the same.
    for (int i = 0; i < n; ++i) {
        const float f = factor(i);
        m[i] *= f;
        for (float& v : ai[i]) v *= f;
    }
}

// A corrected-distribution file: root + extension on a pool unit; skipped silently when
// it cannot be opened.
template <class Rows>
void write_file(int unit, std::string_view root, std::string_view ext, std::string_view what,
                Rows&& rows) {
    int u = 0;
    // A unit is taken from the pool and freed again below, whether or not the open succeeds.
    core::GETUNIT(u);
    int st = 0;
    std::string name(root);
    // Trailing blanks, tabs and carriage returns are cut from the root; for example "hull  " with
    // ".mdist" names the file hull.mdist.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r'))
        name.pop_back();
    core::OPNAUX2(u, name, ext, 1, st);
    if (st == 0) {
        // The announcement goes to the console unit even when the report is off.
        core::write(unit, msg::MASS_TEXT,
                    "Writing corrected mass distribution " + std::string(what) + name + std::string(ext));
        rows(u);
    }
    core::FREEUNIT(u);
}

// Header record of the file for one record per station; FULL_ROWS is written instead when fileopt
// is 2.
constexpr std::string_view SHORT_ROWS = "!29 (cont) XMS(123,I) AMS(I) AIS(123,I), (I=1->NBMX)";
constexpr std::string_view FULL_ROWS =
    "!29 (cont) XMS(123,I) AMS(I) AIS(123,I) AMI(123,I) DWS(I) AWS(I) EWS(I), (I=1->NBMX)";

// The check of one mass distribution, step by step: the totals, the centres and radii of
// gyration, the longitudinal set sorted, corrected, fitted to the ship's length and
// written, then the transverse copy alike. A step that returns false has set the status.
class MassCheck {
public:
    // lout scales lengths, mo = RHOOUT LENOUT^3 scales masses and io = mo LENOUT^2 scales
    // inertias. The report is on for mode 0 or 2. loa and beam come from the extents in double,
    // while xmin and xmax stay bound by reference, so their widening reaches the caller.
    MassCheck(int unit, int NBMX, std::span<Point3> XMS, std::span<float> AMS, std::span<Point3> AIS,
              std::span<Point3> AMI, std::span<float> DWS, std::span<float> AWS, std::span<float> EWS, float SMA,
              const std::array<Point3, 3>& SMI, const Point3& RGRAV, float& xmax, float& xmin, float ymax, float ymin,
              float RHOOUT, float GRAVOUT, float LENOUT, int mode, int MASSDISTOPT, std::string_view root,
              int fileopt, int& status)
        : unit_(unit),
          XMS(XMS),
          AMS(AMS),
          AIS(AIS),
          AMI(AMI),
          DWS(DWS),
          AWS(AWS),
          EWS(EWS),
          SMI(SMI),
          RGRAV(RGRAV),
          xmax_(xmax),
          xmin_(xmin),
          RHOOUT(RHOOUT),
          GRAVOUT(GRAVOUT),
          LENOUT(LENOUT),
          MASSDISTOPT(MASSDISTOPT),
          root_(root),
          fileopt_(fileopt),
          status_(status),
          lout(LENOUT),
          mo(RHOOUT * LENOUT * LENOUT * LENOUT),
          io(mo * LENOUT * LENOUT),
          rep{unit, mode == 0 || mode == 2},
          xg(RGRAV[0]),
          yg(RGRAV[1]),
          zg(RGRAV[2]),
          sma(SMA),
          st_{held(NBMX, {XMS.size(), AMS.size(), AIS.size(), AMI.size(), DWS.size(), AWS.size(), EWS.size()}),
              XMS, AMS, AIS, AMI, DWS, AWS, EWS},
          n(st_.n),
          loa(static_cast<double>(xmax) - xmin),
          beam(static_cast<double>(ymax) - ymin) {}

    // Total mass; without any, nothing can be checked.
    bool check_total();
    // Reads the sums stored by check_total, so it must follow a successful check_total.
    void report_centres();
    // Longitudinal set, sorted by x, with its correction by MASSDISTOPT.
    bool correct_longitudinal();
    // Station lengths: the stations join end to end from the smallest to the largest x.
    void fit_station_lengths();
    void write_longitudinal_file();
    // The transverse copy, sorted by y.
    bool check_transverse(int NBMXY, std::span<Point3> XMSY, std::span<float> AMSY, std::span<Point3> AISY,
                          bool after_longitudinal);
    // Correction of the copy; false when MASSDISTOPT asks for none.
    bool correct_transverse();
    void write_transverse_file();
    // Completed runs end here with status 0; every refusal has set status 1 instead.
    void done() { status_ = 0; }

private:
    // The error is written even with the report off. Returning false lets each step hand the
    // refusal straight back.
    bool refuse_empty() {
        core::write(unit_, msg::ERR185);
        status_ = 1;
        return false;
    }
    void report_corrected_longitudinal();

    int unit_;
    std::span<Point3> XMS;
    std::span<float> AMS;
    std::span<Point3> AIS, AMI;
    std::span<float> DWS, AWS, EWS;
    // Only the diagonal is read, as the roll, pitch and yaw inertias of the ship.
    const std::array<Point3, 3>& SMI;
    const Point3& RGRAV;
    // Bound to the caller's extents, which fit_station_lengths may widen.
    float& xmax_;
    float& xmin_;
    float RHOOUT, GRAVOUT, LENOUT;
    int MASSDISTOPT;
    std::string_view root_;
    int fileopt_;
    int& status_;
    const float lout, mo, io;
    const Report rep;
    const double xg, yg, zg, sma;
    // Spans into the caller's longitudinal arrays, with the count already clamped by held.
    Stations st_;
    const int n;
    const double loa, beam;
    // Holds the longitudinal sums until check_transverse replaces them with the copy's sums;
    // correct_transverse scales by the latter.
    Sums s_;
    // Set by report_centres; xc stays the centre before any correction.
    double xc = 0, yc = 0, zc = 0, kxx = 0, kyy = 0, kzz = 0, rxx = 0, ryy = 0, rzz = 0;
    // Empty until check_transverse points it at the transverse arrays.
    PointMasses pm_{0, {}, {}, {}};
    double yt = 0;
};

bool MassCheck::check_total() {
    if (rep.on) core::write(unit_, "(/1x,a)", "Checking mass distribution for sectional loads calculations:");
    // The sums are kept in s_ for the later steps.
    const Sums& s = s_ = sums(n, XMS, AMS, AIS, RGRAV);
    rep.value("Sum of mass distribution (AMS) ......    = ", s.S * mo);
    rep.value("Ship mass (input or hydrostatics) ...    = ", sma * mo);
    // The totals are reported before the empty test, so the discrepancy appears even for a set
    // that is then refused.
    rep.percent(" Discrepancy in mass dist. total ....    = ", (s.S - sma) * 100.0 / sma, "% of ship mass");
    // The negated test also refuses a negative total and a NaN total.
    if (n < 1 || !(s.S > 0.0)) return refuse_empty();
    return true;
}

void MassCheck::report_centres() {
    const Sums& s = s_;
    // Division by S is sound here because check_total passed only with S > 0.
    xc = s.Sx / s.S, yc = s.Sy / s.S, zc = s.Sz / s.S;
    kxx = std::sqrt(s.Ixx / s.S), kyy = std::sqrt(s.Iyy / s.S), kzz = std::sqrt(s.Izz / s.S);
    // Radii from the ship's own inertia, for example SMI(2,2) = 0.0025 with SMA = 1 gives ryy =
    // 0.05.
    rxx = std::sqrt(SMI[0][0] / sma), ryy = std::sqrt(SMI[1][1] / sma), rzz = std::sqrt(SMI[2][2] / sma);
    rep.value("Long. center (mass distribution) ....    = ", xc * lout);
    rep.value("Long. center (input or hydrostatics)     = ", xg * lout);
    // X, pitch and yaw discrepancies are given in percent of Loa, the others in percent of the
    // beam. For example, xc = 0.51 and xg = 0.50 with Loa = 1 give 1%.
    rep.percent(" Discrepancy in mass dist. X center .    = ", (xc - xg) * 100.0 / loa, "% of Loa");
    rep.value("Tran. center (mass distribution) ....    = ", yc * lout);
    rep.value("Tran. center (input or hydrostatics)     = ", yg * lout);
    rep.percent(" Discrepancy in mass dist. Y center .    = ", (yc - yg) * 100.0 / beam, "% of max Beam");
    rep.value("Vert. center (mass distribution) ....    = ", zc * lout);
    rep.value("Vert. center (input)                     = ", zg * lout);
    rep.percent(" Discrepancy in mass dist. Z center .    = ", (zc - zg) * 100.0 / beam, "% of max Beam");
    rep.value("Roll  radius of gyration (mass dist)     = ", kxx * lout);
    rep.value("Roll  radius of gyration (from SMI) .    = ", rxx * lout);
    rep.percent(" Discrepancy in roll gyration radius     = ", (kxx - rxx) * 100.0 / beam, "% of max Beam");
    rep.value("Pitch radius of gyration (mass dist)     = ", kyy * lout);
    rep.value("Pitch radius of gyration (from SMI) .    = ", ryy * lout);
    rep.percent(" Discrepancy in pitch gyration radius    = ", (kyy - ryy) * 100.0 / loa, "% of Loa");
    rep.value("Yaw   radius of gyration (mass dist)     = ", kzz * lout);
    rep.value("Yaw   radius of gyration (from SMI) .    = ", rzz * lout);
    rep.percent(" Discrepancy in yaw   gyration radius    = ", (kzz - rzz) * 100.0 / loa, "% of Loa");
}

bool MassCheck::correct_longitudinal() {
    const Sums& s = s_;
    // Sorted before any option is tested, so the set leaves sorted even with no correction. The
    // stored sums remain valid because sorting does not change them.
    st_.sort();
    // Warnings fire when the x centre is off by more than 2% of Loa, or the pitch radius by more
    // than 10% of Loa.
    if (std::fabs(xc - xg) > 0.02 * loa) rep.message(msg::WRN186_X);
    if (std::fabs(kyy - ryy) > 0.1 * loa) rep.message(msg::WRN187_X);
    if (MASSDISTOPT == 0) {
        rep.text("NOT adjusting mass distribution to match ship mass and/or center");
        rep.text("for longitudinal sectional loads calculations:");
        return true;
    }
    rep.text("Adjusting mass distribution for longitudinal sectional loads calculations:");
    rep.text("to match ship mass...");
    if (MASSDISTOPT == 2 || MASSDISTOPT == 3) {
        // A uniform factor makes the total equal the ship mass; S = 0.95 and SMA = 1 give f of
        // about 1.0526. The centres do not move.
        const float f = as_float(sma / s.S);
        if (rep.on) core::write(unit_, msg::MASS_VALUE, "Scaling point masses by", f);
        rescale(n, AMS, AIS, [&](int) { return f; });
        if (MASSDISTOPT == 3) {
            // Uses the centre found before scaling, which uniform scaling leaves unchanged, so the
            // shift brings the x and y centres onto xg and yg. z is not shifted.
            const float dx = as_float(xg - xc), dy = as_float(yg - yc);
            if (rep.on) core::write(unit_, msg::MASS_SHIFT, "and shifting  masses by X=", dx, " and Y=", dy);
            for (int i = 0; i < n; ++i) {
                XMS[i][0] += dx;
                XMS[i][1] += dy;
            }
        }
    } else {  // -1 (not given), 1 and any other value: linear factor
        // d is S squared times the mass-weighted variance of x, so it is zero when every station
        // has the same x.
        const double d = s.Sxx * s.S - s.Sx * s.Sx;
        bool ok = std::fabs(d) > 1.0e-20;
        // For example, unit masses at x = 0 and 1 with SMA = 2 and xg = 0.6 give S = 2, Sx = 1,
        // Sxx = 1, d = 1, a = 0.4 and b = 0.8. The factors 0.8 and 1.2 give a total of 2 and a
        // moment of 1.2 = 2 * 0.6.
        const double a = ok ? (s.S * xg - s.Sx) * sma / d : 0.0;
        const double b = ok ? (s.Sxx - s.Sx * xg) * sma / d : 0.0;
        const auto factor = [&](int i) { return a * XMS[i][0] + b; };
        // Every factor must be positive so that no corrected mass becomes zero or negative; a
        // degenerate d fails here too.
        for (int i = 0; ok && i < n; ++i) ok = factor(i) > 0.0;
        if (!ok) {  // the set keeps its sorted, uncorrected values
            // The error text appears only with the report on, but status 1 is set either way and
            // CHKMASS stops.
            rep.message(msg::ERR467);
            status_ = 1;
            return false;
        }
        if (rep.on)
            core::write(unit_, msg::MASS_LINEAR, "Scaling point masses by", as_float(b), " + ", as_float(a), " * x");
        // Each factor is formed in double and narrowed per station.
        rescale(n, AMS, AIS, [&](int i) { return as_float(factor(i)); });
    }
    report_corrected_longitudinal();
    return true;
}

void MassCheck::report_corrected_longitudinal() {
    if (!rep.on) return;
    // The corrected set is summed again only for the report; its total discrepancy is relative to
    // the corrected total c.S.
    const Sums c = sums(n, XMS, AMS, AIS, RGRAV);
    const double x1 = c.Sx / c.S, k1 = std::sqrt(c.Iyy / c.S);
    rep.value("Ship mass (corrected mass distr) ....    = ", c.S * mo);
    rep.percent(" Discrepancy in point mass total ....    = ", (c.S - sma) * 100.0 / c.S, "% of ship mass");
    rep.value("Long. center (corrected point masses)    = ", x1 * lout);
    rep.percent(" Discrepancy in point mass center ...    = ", (x1 - xg) * 100.0 / loa, "% of Loa");
    rep.value("Pitch radius of gyration (corr. masses)  = ", k1 * lout);
    rep.percent(" Discrepancy in radius of gyration ..    = ", (k1 - ryy) * 100.0 / loa, "% of Loa");
}

// Needs n of at least 1, which check_total ensures, and stations sorted by x. For example,
// stations at x = 0 and 3 with DWS 2, xmin = -2 and xmax = 5 give lo = (-1, 2) and hi = (1, 4).
// The ends then become -2 and 5, the shared boundary becomes 1.5, and DWS becomes (3.5, 3.5).
void MassCheck::fit_station_lengths() {
    float& xmin = xmin_;
    float& xmax = xmax_;
    rep.text("Adjusting mass station lengths (DWS) to match overall length...");
    std::vector<float> lo(static_cast<std::size_t>(n)), hi(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        lo[i] = XMS[i][0] - DWS[i] / 2.0f;
        hi[i] = XMS[i][0] + DWS[i] / 2.0f;
    }
    // Warns when an end station lies more than 1% of Loa outside the extents.
    if (XMS[0][0] < xmin - 0.01 * loa || XMS[n - 1][0] > xmax + 0.01 * loa) rep.message(msg::WRN468);
    // An end station reaching past the extent widens the caller's extent; otherwise the end
    // station is stretched to it. Either way the stations span exactly xmin to xmax afterwards.
    if (lo[0] < xmin) xmin = lo[0];
    else lo[0] = xmin;
    if (hi[n - 1] > xmax) xmax = hi[n - 1];
    else hi[n - 1] = xmax;
    // Each shared boundary is the midpoint of the neighbours' ends, which closes gaps and splits
    // overlaps evenly.
    for (int i = 0; i + 1 < n; ++i) hi[i] = lo[i + 1] = (hi[i] + lo[i + 1]) / 2.0f;
    // The lengths add up to hi[n-1] - lo[0], which equals the final xmax - xmin.
    for (int i = 0; i < n; ++i) DWS[i] = hi[i] - lo[i];
}

void MassCheck::write_longitudinal_file() {
    if (fileopt_ <= 0) return;
    const int fileopt = fileopt_;
    // Runs even when MASSDISTOPT is 0, writing the sorted, uncorrected masses.
    write_file(unit_, root_, ".mdist", "for longitudinal (X-cut) loads to ", [&](int u) {
        core::write(u, "(a)", "Corrected mass distribution:");
        core::write(u, "(a)", fileopt == 2 ? FULL_ROWS : SHORT_ROWS);
        for (int i = 0; i < n; ++i) {
            const Point3 x{XMS[i][0] * lout, XMS[i][1] * lout, XMS[i][2] * lout};
            const Point3 ai{AIS[i][0] * io, AIS[i][1] * io, AIS[i][2] * io};
            // Any fileopt other than 2 writes one record of seven values per station; fileopt 2
            // writes four records per station.
            if (fileopt != 2) {
                core::write(u, "(7g14.6)", std::span<const float>(x), AMS[i] * mo, std::span<const float>(ai));
                continue;
            }
            const float l4 = lout * lout * lout * lout;
            // AMI is scaled by the length to the fourth power, DWS by the length, AWS by its
            // square, and EWS by RHOOUT GRAVOUT LENOUT.
            const Point3 ami{AMI[i][0] * l4, AMI[i][1] * l4, AMI[i][2] * l4};
            core::write(u, "(3g14.6,5x,g14.6)", std::span<const float>(x), AMS[i] * mo);
            core::write(u, "(3g14.6)", std::span<const float>(ai));
            core::write(u, "(3g14.6)", std::span<const float>(ami));
            core::write(u, "(3g14.6)", DWS[i] * lout, AWS[i] * lout * lout, EWS[i] * RHOOUT * GRAVOUT * LENOUT);
        }
    });
}

bool MassCheck::check_transverse(int NBMXY, std::span<Point3> XMSY, std::span<float> AMSY, std::span<Point3> AISY,
                                 bool after_longitudinal) {
    // A blank line separates this part from the longitudinal report.
    if (rep.on && after_longitudinal) core::write(unit_, "()");
    pm_ = PointMasses{held(NBMXY, {XMSY.size(), AMSY.size(), AISY.size()}), XMSY, AMSY, AISY};
    // The copy is summed before sorting, about the same centre of gravity as the longitudinal set.
    const Sums t = sums(pm_.n, XMSY, AMSY, AISY, RGRAV);
    // Nothing to scale to the ship's mass: refused like an empty set of stations.
    if (pm_.n < 1 || !(t.S > 0.0)) return refuse_empty();
    yt = t.Sy / t.S;
    const double kt = std::sqrt(t.Ixx / t.S);
    pm_.sort();
    // Warnings fire when the y centre is off by more than 5% of the beam, or the roll radius by
    // more than 10% of the beam.
    if (std::fabs(yt - yg) > 0.05 * beam) rep.message(msg::WRN186_Y);
    if (std::fabs(kt - rxx) > 0.1 * beam) rep.message(msg::WRN187_Y);
    // From here on s_ holds the copy's sums, not the longitudinal ones.
    s_ = t;
    return true;
}

bool MassCheck::correct_transverse() {
    // Returning false also skips the transverse file.
    if (MASSDISTOPT == 0) {
        rep.text("NOT Adjusting mass distribution to match ship mass and/or center");
        rep.text("for transverse sectional loads calculations:");
        return false;
    }
    rep.text("Adjusting mass distribution for transverse sectional loads calculations:");
    rep.text("to match ship mass...");
    // Every option other than 0, including 1, applies a uniform factor here; there is no linear
    // correction for the copy.
    const float f = as_float(sma / s_.S);
    if (rep.on) core::write(unit_, msg::MASS_VALUE, "Scaling point masses by", f);
    rescale(pm_.n, pm_.AMS, pm_.AIS, [&](int) { return f; });
    if (MASSDISTOPT == 3) {
        // The x shift is the longitudinal set's, from its centre before any correction.
        const float dx = as_float(xg - xc), dy = as_float(yg - yt);
        if (rep.on) core::write(unit_, msg::MASS_SHIFT, "and shifting  masses by X=", dx, " and Y=", dy);
        for (int i = 0; i < pm_.n; ++i) {
            pm_.XMS[i][0] += dx;
            pm_.XMS[i][1] += dy;
        }
    }
    if (rep.on) {
        // Summed again only for the report.
        const Sums c = sums(pm_.n, pm_.XMS, pm_.AMS, pm_.AIS, RGRAV);
        const double y1 = c.Sy / c.S, k1 = std::sqrt(c.Ixx / c.S);
        rep.value("Ship mass (corrected mass dist.) ....    = ", c.S * mo);
        rep.percent(" Discrepancy in mass dist. total ....    = ", (c.S - sma) * 100.0 / c.S, "% of ship mass");
        rep.value("Tran. center (corrected mass dist.) .    = ", y1 * lout);
        rep.percent(" Discrepancy in mass dist Y-center ..    = ", (y1 - yg) * 100.0 / beam, "% of max Beam");
        rep.value("Roll  radius of gyr. (corr mass dist)    = ", k1 * lout);
        rep.percent(" Discrepancy in roll gyration radius     = ", (k1 - rxx) * 100.0 / beam, "% of max Beam");
    }
    return true;
}

void MassCheck::write_transverse_file() {
    if (fileopt_ <= 0) return;
    write_file(unit_, root_, ".mdisty", "for transverse (Y-cut) loads to ", [&](int u) {
        core::write(u, "(a)", "Corrected mass distribution (transverse loads):");
        // The copy is always written in the short layout, whatever fileopt is.
        core::write(u, "(a)", SHORT_ROWS);
        for (int i = 0; i < pm_.n; ++i) {
            const Point3 x{pm_.XMS[i][0] * lout, pm_.XMS[i][1] * lout, pm_.XMS[i][2] * lout};
            const Point3 ai{pm_.AIS[i][0] * io, pm_.AIS[i][1] * io, pm_.AIS[i][2] * io};
            core::write(u, "(7g14.6)", std::span<const float>(x), pm_.AMS[i] * mo, std::span<const float>(ai));
        }
    });
}

}  // namespace

void SRTMDX(int NBMX, std::span<Point3> XMS, std::span<float> AMS, std::span<Point3> AIS,
            std::span<Point3> AMI, std::span<float> DWS, std::span<float> AWS,
            std::span<float> EWS) {
    // Sorts the longitudinal arrays by x without any check, with the count clamped like CHKMASS's.
    const int n = held(NBMX, {XMS.size(), AMS.size(), AIS.size(), AMI.size(), DWS.size(), AWS.size(),
                              EWS.size()});
    Stations{n, XMS, AMS, AIS, AMI, DWS, AWS, EWS}.sort();
}

void SRTMDY(int n, std::span<Point3> XMSY, std::span<float> AMSY, std::span<Point3> AISY) {
    PointMasses{held(n, {XMSY.size(), AMSY.size(), AISY.size()}), XMSY, AMSY, AISY}.sort();
}

// Runs the steps in their needed order. The totals and centres are always checked from the
// longitudinal arrays, even when IXLOADS is 0. A false step leaves status 1 and returns; otherwise
// status ends 0. xmin and xmax may come back widened.
void CHKMASS(int unit, int IXLOADS, int NBMX, std::span<Point3> XMS, std::span<float> AMS,
             std::span<Point3> AIS, std::span<Point3> AMI, std::span<float> DWS,
             std::span<float> AWS, std::span<float> EWS, int IYLOADS, int NBMXY,
             std::span<Point3> XMSY, std::span<float> AMSY, std::span<Point3> AISY, float SMA,
             const std::array<Point3, 3>& SMI, const Point3& RGRAV, float& xmax, float& xmin,
             float ymax, float ymin, float RHOOUT, float GRAVOUT, float LENOUT, int mode,
             int MASSDISTOPT, std::string_view root, int fileopt, int& status) {
    MassCheck m(unit, NBMX, XMS, AMS, AIS, AMI, DWS, AWS, EWS, SMA, SMI, RGRAV, xmax, xmin, ymax, ymin, RHOOUT,
                GRAVOUT, LENOUT, mode, MASSDISTOPT, root, fileopt, status);
    if (!m.check_total()) return;
    m.report_centres();
    if (IXLOADS > 0) {
        if (!m.correct_longitudinal()) return;
        m.fit_station_lengths();
        m.write_longitudinal_file();
    }
    if (IYLOADS <= 0) return m.done();
    if (!m.check_transverse(NBMXY, XMSY, AMSY, AISY, IXLOADS > 0)) return;
    // The transverse file is written only after a correction.
    if (m.correct_transverse()) m.write_transverse_file();
    m.done();
}

}  // namespace zeview::config
