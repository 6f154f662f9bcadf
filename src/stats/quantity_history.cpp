// quantity_history.cpp: one quantity of the current record as the tables and statistics see
// it: which quantities the file holds, their labels, and their history in output units.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/step_range.hpp"
#include "core/text.hpp"
#include "modules/loadpts.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "stats/incident_wave.hpp"
#include "stats/point_motion.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::stats {

int QuantityComponents(int q) {
    const outfile::OutputHeader& h = outfile::output_header();
    if (h.impulsive_file) return q >= 1 && q <= 2 ? 6 : -1;
    if (h.irf_file) return -1;
    const config::CONTROL_DATA& ctl = config::control_data();
    const modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    const bool forces = current_record().store.force_groups_available;
    const bool point = plots::plot_state().point_motion_valid;
    // A cut quantity exists only when there are cuts and its IVM/IHM/ITM (or IVMY/IHMY/ITMY) flag
    // is non-zero; e.g. NBCA = 5 with IVM = 1 gives 5 curves for quantities 13 and 14, and NBCA =
    // 0 gives -1 whatever the flag.
    const auto x_cut = [&](int kind) { return ctl.NBCA != 0 && kind != 0 ? ctl.NBCA : -1; };
    const auto y_cut = [&](int kind) { return yc.NBCY != 0 && kind != 0 ? yc.NBCY : -1; };
    // Quantities 1-6 answer here, so quantity 6 gives 6 curves ahead of the force-group check
    // below.
    if (q >= 1 && q <= 6) return 6;
    if ((q >= 7 && q <= 12) || (q >= 41 && q <= 47)) return forces ? 6 : -1;
    if (q == 13 || q == 14) return x_cut(ctl.IVM);
    if (q == 15 || q == 16) return x_cut(ctl.IHM);
    if (q == 17 || q == 18) return x_cut(ctl.ITM);
    if (q == 19 || q == 20) return y_cut(yc.IVMY);
    if (q == 21 || q == 22) return y_cut(yc.IHMY);
    if (q == 23 || q == 24) return y_cut(yc.ITMY);
    if (q == 25 || q == 26) return 1;
    // Point quantities need valid point histories: 3 position curves, 4 for velocity, acceleration
    // and relative motion, and 9 for the combined ones.
    if (q == 27) return point ? 3 : -1;
    if (q >= 28 && q <= 30) return point ? 4 : -1;
    if (q == 31 || q == 32) return point ? 9 : -1;
    if (q >= 33 && q <= 40) return 6;
    if (q == 48) return point ? 1 : -1;
    return -1;
}

namespace {

// Labels of one six-component quantity: short name, title, and one text per curve.
struct Title {
    const char* shortname;
    const char* title;
    std::array<const char*, 6> comps;
};

constexpr std::array<const char*, 6> kForces{"Fx", "Fy", "Fz", "Mx", "My", "Mz"};

// Quantities 1-12 and 33, 39, 40 (index q-1 up to 12; 33, 39, 40 after).
const std::array<Title, 12> kTitles{{
    {"PMGG", "Position of CG", {"Xcg", "Ycg", "Zcg", "Rot_X", "Rot_Y", "Rot_Z"}},
    {"VMG", "Velocity of CG", {"V_x", "V_y", "V_z", "V_Roll", "V_Pitch", "V_Yaw"}},
    {"ACC", "Acceleration in ship coordinates", {"a_x", "a_y", "a_z", "a_Roll", "a_Pitch", "a_Yaw"}},
    {"Motion", "Unsteady motion in global coordinates", {"Surge", "Sway", "Heave", "Roll", "Pitch", "Yaw"}},
    {"VMGSHP", "Velocity in ship coordinates", {"V_Surge", "V_Sway", "V_Heave", "V_Roll", "V_Pitch", "V_Yaw"}},
    {"Ftot", "Total force/moment in global coordinates", kForces},
    {"Fhyd", "Hydrodynamic force in global coordinates", kForces},
    {"Flin", "Linear Hydrodynamic force in global coordinates", kForces},
    {"Fnlin", "Nonlinear Hydrodynamic force in global coordinates", kForces},
    {"Fhsfk", "HS+FK Hydrodynamic force in global coordinates", kForces},
    {"Foth", "Other pressure force in global coordinates", kForces},
    {"Fext", "External (non-press) force in global coordinates", kForces},
}};
// Quantity 33; kVelGlobal and kAccGlobal below serve quantities 39 and 40.
const Title kManeuvering{"VMNVR", "Maneuvering", {"Speed", "Slip", "Heading", "Rudder Cmd", "Rudder Ang", "Prop RPS"}};
const Title kVelGlobal{"VMG", "Velocity in global coordinates", {"V_x", "V_y", "V_z", "Vrot_xg", "Vrot_yg", "Vrot_zg"}};
const Title kAccGlobal{"ACCG", "Acceleration in global coordinates",
                       {"A_xg", "A_yg", "A_zg", "Arot_xg", "Arot_yg", "Arot_zg"}};
// Cut load titles indexed by (q - 13) % 6, so even indices are forces and odd ones moments,
// matching the force/moment pairs 13/14, 15/16 and so on; kCutShort follows the same order.
const std::array<const char*, 6> kCutTitles{"Vertical Shear Force", "Vertical Bending Moment", "Horizontal Shear Force",
                                            "Horizontal Bending Moment", "Compression Force", "Torsional Moment"};
const std::array<const char*, 6> kCutShort{"VSF", "VBM", "HSF", "HBM", "CmpF", "TorM"};

// A component label: three blanks and the text, 14 characters.
std::string comp_label(std::string_view text) {
    std::string s = "   " + std::string(text);
    s.resize(14, ' ');
    return s;
}

void set_texts(plots::PlotLabels& pl, std::string_view shortname, std::string_view title) {
    pl.qnt_short = std::string(shortname);
    pl.qnt_title = std::string(title);
}

}  // namespace

// The point in output units as "(x,y,z)" with 8-character fields. Each coordinate is scaled by
// LENOUT/LENIN (1 when LENIN is zero) and its axis conversion factor, then written into positions
// 1-8, 10-17 and 19-26 of the 28-character template, leaving the commas at 9 and 18.
std::string fmtpointlabel(const std::array<float, 3>& point) {
    const outfile::OutputHeader& h = outfile::output_header();
    const float f = h.LENIN != 0.0F ? h.LENOUT / h.LENIN : 1.0F;
    const auto& c = plots::plot_state().conv_factor;
    std::string text = "(        ,        ,        )";
    for (std::size_t k = 0; k < 3; ++k) {
        std::string v(8, ' ');
        core::RTOLAB(point[k] * f * c[k], v, 1.0e-8F);
        text.replace(1 + 9 * k, 8, v.substr(0, 8));
    }
    return text;
}

// Sets the short name, title, sublabel and curve labels of quantity Q, then the lengths that
// addcomplabel uses to cut them. The file kind is tested first, so impulsive and IRF files never
// reach the quantity tables.
void setqntlabel(int q) {
    plots::PlotLabels& pl = plots::plot_labels();
    const outfile::OutputHeader& h = outfile::output_header();
    pl.qnt_sublabel.clear();
    // Grows the label list to at least N (new entries are 14 blanks) and overwrites the first N;
    // labels past N keep whatever the previous quantity set.
    const auto labels = [&](const std::array<const char*, 6>& c, int n) {
        if (static_cast<int>(pl.curve_labels.size()) < n) pl.curve_labels.resize(static_cast<std::size_t>(n), std::string(14, ' '));
        for (int k = 0; k < n; ++k) pl.curve_labels[static_cast<std::size_t>(k)] = comp_label(c[static_cast<std::size_t>(k)]);
    };
    const auto use_comps = [&](const Title& t) { labels(t.comps, 6); };
    const auto use = [&](const Title& t) {
        set_texts(pl, t.shortname, t.title);
        labels(t.comps, 6);
    };
    if (h.impulsive_file) {
        set_texts(pl, q == 1 ? "Tadm" : "Fimp", q == 1 ? "Transient Added Mass" : "Impulse Response Function");
        const char* p = q == 1 ? "Tadm" : "Fimp";
        // The strings live in NAMES while C points into them, so the pointers stay valid through
        // the call to labels; Q = 1 gives Tadm1..Tadm6.
        std::array<std::string, 6> names;
        std::array<const char*, 6> c{};
        for (std::size_t k = 0; k < 6; ++k) {
            names[k] = p + std::to_string(k + 1);
            c[k] = names[k].c_str();
        }
        labels(c, 6);
    } else if (h.irf_file) {
        // An IRF entry: its name, and one label per force of each ship ("Firf(k)" or
        // "Firf(k,s)"), flush left.
        const plots::IrfRecordNames& irf = plots::irf_record_names();
        // An entry past the held names gets a blank title.
        const bool named = q >= 1 && q <= static_cast<int>(irf.irf_names.size());
        set_texts(pl, "Firf", named ? irf.irf_names[static_cast<std::size_t>(q - 1)] : std::string(" "));
        const int nship = std::max(1, h.NSHIP);
        const int n = 6 * nship;
        if (static_cast<int>(pl.curve_labels.size()) < n) pl.curve_labels.resize(static_cast<std::size_t>(n));
        // A label lands at index 6(s-1)+k-1: ship 2, force 3 goes to index 8 as "Firf(3,2)", while
        // a single ship gives "Firf(3)".
        for (int s = 1; s <= nship; ++s)
            for (int k = 1; k <= 6; ++k) {
                std::string l = h.NSHIP <= 1 ? core::fmt("(A,I1,A)", "Firf(", k, ")")
                                             : core::fmt("(A,I1,A,I1,A)", "Firf(", k, ",", s, ")");
                l.resize(14, ' ');
                pl.curve_labels[static_cast<std::size_t>(6 * (s - 1) + k - 1)] = l;
            }
    } else if (q >= 1 && q <= 12) {
        use(kTitles[static_cast<std::size_t>(q - 1)]);
    } else if (q >= 13 && q <= 24) {
        // Q = 13 gives k = 0 (vertical shear force), Q = 14 gives k = 1 (vertical bending moment),
        // and Q = 19 gives k = 0 again with " (Y cut)" added.
        const int k = (q - 13) % 6;
        std::string title = kCutTitles[static_cast<std::size_t>(k)];
        if (q >= 19) title += " (Y cut)";
        set_texts(pl, kCutShort[static_cast<std::size_t>(k)], title);
        const bool force = k % 2 == 0;
        pl.qnt_sublabel = std::string(force ? "Force, " : "Moment, ") + (q >= 19 ? "Y=..." : "X=...");
        // X cut labels are each cut's first coordinate in output lengths. Y cut labels use the
        // second coordinate of the Y cut points, never more of them than NBCY or the points held.
        if (q <= 18) {
            const config::CONTROL_DATA& ctl = config::control_data();
            if (static_cast<int>(pl.curve_labels.size()) < ctl.NBCA) pl.curve_labels.resize(static_cast<std::size_t>(ctl.NBCA));
            for (int j = 0; j < ctl.NBCA; ++j) {
                pl.curve_labels[static_cast<std::size_t>(j)] =
                    core::fmt("(f14.6)", ctl.XMC[static_cast<std::size_t>(j)][0] * h.LENOUT);
            }
        } else {
            const modules::CutPoints& y = modules::loadpts_data().XMCY;
            const int nbcy = std::min(modules::ycutloads_data().NBCY, static_cast<int>(y.size()));
            if (static_cast<int>(pl.curve_labels.size()) < nbcy) pl.curve_labels.resize(static_cast<std::size_t>(nbcy));
            for (int j = 0; j < nbcy; ++j) {
                pl.curve_labels[static_cast<std::size_t>(j)] = core::fmt("(f14.6)", y[static_cast<std::size_t>(j)][1] * h.LENOUT);
            }
        }
    } else if (q == 34 || q == 35) {
        // Quantity 35 leaves the curve labels as the previous quantity set them; 34 takes the
        // component names of the CG position.
        set_texts(pl, " ", q == 34 ? "KIVO motions file" : "KIVO seaway file");
        if (q == 34) use_comps(kTitles[0]);
    } else if (q >= 36 && q <= 38) {
        // Quantities 36-38 set only the title; their curve labels stay as they were.
        set_texts(pl, " ", "Motion of point " + fmtpointlabel(plots::plot_state().point_xyz));
    } else if (q == 25 || q == 26) {
        set_texts(pl, q == 25 ? "Eta" : "Eta0", q == 25 ? "Incident Wave Elevation at CG" : "Incident Wave Elevation at Origin");
        labels({q == 25 ? "Eta" : "Eta0", "", "", "", "", ""}, 1);
    } else if (q == 33) {
        use(kManeuvering);
    } else if (q == 39) {
        use(kVelGlobal);
    } else if (q == 40) {
        use(kAccGlobal);
    } else if (q >= 41 && q <= 47) {
        // Q = 41..47 maps to kTitles[5..11] (Ftot..Fext). Each of those titles contains "in global
        // coordinates", so find always succeeds here.
        const Title& t = kTitles[static_cast<std::size_t>(q - 36)];
        std::string title = t.title;
        const std::string g = "in global coordinates";
        title.replace(title.find(g), g.size(), "in ship-fixed coords");
        set_texts(pl, t.shortname, title);
        labels(t.comps, 6);
    } else if (q == 48) {
        set_texts(pl, " ", "Missile motion/load");
        labels({"", "", "", "", "", ""}, 1);
    } else if (q >= 27 && q <= 32) {
        static const std::array<Title, 6> kPoint{{
            {"Pos", "Motion of point ", {"X", "Y", "Z", "", "", ""}},
            {"Vel", "Velocity of point ", {"Vx", "Vy", "Vz", "", "", ""}},
            {"Acc", "Acceleration of point ", {"dVx/dt", "dVy/dt", "dVz/dt", "dVmag", "", ""}},
            {"Rel Mot", "Relative motion of point ", {"deltaZ", "deltaVz", "deltadVz/dt", "Wave Elev", "", ""}},
            {" ", "Combined motion of point ", {"X_g", "Y_g", "Z_g", "Vx_inpt", "Vy_inpt", "Vz_inpt"}},
            {" ", "Combined motion+gravity of point ", {"X_g", "Y_g", "Z_g", "Vx_inpt", "Vy_inpt", "Vz_inpt"}},
        }};
        // Q = 27 names 3 curves and 28-30 name 4. Quantities 31-32 name 6 here and 3 acceleration
        // labels below, 9 in all, as QuantityComponents gives.
        const Title& t = kPoint[static_cast<std::size_t>(q - 27)];
        set_texts(pl, t.shortname, std::string(t.title) + fmtpointlabel(plots::plot_state().point_xyz));
        labels(t.comps, q == 27 ? 3 : q <= 30 ? 4 : 6);
        // The fourth velocity curve is the speed magnitude; its label replaces the blank table
        // entry.
        if (q == 28) pl.curve_labels[3] = comp_label(" Vmag").substr(0, 14);
        if (q >= 31) {
            const bool g = q == 32;
            // Q = 32 marks its acceleration curves with a "g+" prefix, as they include gravity.
            const std::array<const char*, 3> acc{g ? "g+Ax_inpt" : "Ax_inpt", g ? "g+Ay_inpt" : "Ay_inpt",
                                                 g ? "g+Az_inpt" : "Az_inpt"};
            if (pl.curve_labels.size() < 9) pl.curve_labels.resize(9, std::string(14, ' '));
            for (std::size_t k = 0; k < 3; ++k) pl.curve_labels[6 + k] = comp_label(acc[k]);
        }
    } else {
        set_texts(pl, " ", " ");
    }
    // The stored lengths come from LASTNB and let addcomplabel cut the texts without their
    // trailing blanks.
    pl.qnt_short_len = core::LASTNB(pl.qnt_short);
    pl.qnt_title_len = core::LASTNB(pl.qnt_title);
    pl.qnt_sublabel_len = core::LASTNB(pl.qnt_sublabel);
}

// Builds the title of one curve: the quantity title, then the label of component ICOMP in
// brackets, opened by " (X=" or " (Y=" when the sublabel names a cut. It relies on setqntlabel
// having run for the same quantity. An ICOMP outside the labels gives a blank label.
void addcomplabel(int icomp) {
    plots::PlotLabels& pl = plots::plot_labels();
    std::string t = pl.qnt_title.substr(0, static_cast<std::size_t>(pl.qnt_title_len));
    const std::string sub = pl.qnt_sublabel.substr(0, static_cast<std::size_t>(pl.qnt_sublabel_len));
    t += sub.find("X=") != std::string::npos ? " (X=" : sub.find("Y=") != std::string::npos ? " (Y=" : " (";
    std::string c;
    if (icomp >= 1 && icomp <= static_cast<int>(pl.curve_labels.size())) c = pl.curve_labels[static_cast<std::size_t>(icomp - 1)];
    const int f = core::FIRSTNB(c);
    const int l = core::LASTNB(c);
    // A blank label still takes one place, as its first and last positions are 1.
    c.resize(static_cast<std::size_t>(std::max(l, 1)), ' ');
    t += c.substr(static_cast<std::size_t>(f - 1), static_cast<std::size_t>(l - f + 1)) + ")";
    // The result never exceeds 80 characters, so a long title can lose its closing bracket.
    if (t.size() > 80) t.resize(80);
    pl.qnt_title_comp_len = static_cast<int>(t.size());
    pl.qnt_title_comp = t;
}

// Bit set of derived histories that Derived must build before QuantityColumn reads quantity Q;
// e.g. 41-47 all need the force groups in ship axes.
unsigned DerivedPartsOf(int q) {
    switch (q) {
    case 4: return outfile::kUnsteadyMotion;
    case 5: return outfile::kVelocityShip;
    case 33: return outfile::kManeuvering;
    case 39: return outfile::kVelocityGlobal;
    case 40: return outfile::kAccelerationGlobal;
    case 41: case 42: case 43: case 44: case 45: case 46: case 47: return outfile::kForceGroupsShip;
    default: return outfile::kHeldOnly;  // the store, or arrays filled by their own routines
    }
}

// Keeps a column given in units of 2^E within reach of single precision, judged by its largest
// magnitude times 2^E. Inside [2^-30, 2^62] the column returns to plain output units and E becomes
// 0. Outside it, the column is rescaled so that its largest value lies in [0.5, 1), and E takes
// the new power. E.g. E = 3 with largest 0.5 gives 4, so values are multiplied by 8 and E = 0,
// while E = 70 with largest 0.75 stays as it is.
void HoldColumn(std::span<float> values, int& e) {
    float top = 0.0F;
    for (const float v : values) top = std::max(top, std::fabs(v));
    if (!std::isfinite(top)) return;  // no unit holds it: the tables refuse what it gives
    const double largest = std::ldexp(static_cast<double>(top), e);
    int to = 0;
    if (top != 0.0F && (largest < 0x1p-30 || largest > 0x1p62)) std::frexp(largest, &to);
    if (to == e) return;
    for (float& v : values) v = std::ldexp(v, e - to);
    e = to;
}

// Fills OUT with component J of quantity Q for steps FIRST, FIRST+INC, ... of REC, in output units
// or, when EXPONENT is given, in units of 2^*EXPONENT. Single-valued, point and missile histories
// give 0 for steps past their end.
void QuantityColumn(const DataRecord& rec, int q, int j, int first, int inc, std::span<float> out, int* exponent) {
    const plots::PlotState& ps = plots::plot_state();
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    const outfile::TimeHistoryStore& st = rec.store;
    const outfile::DerivedHistories& d = Derived(rec, DerivedPartsOf(q));
    // The column's one factor, P(kind-1, slot-1); with EXPONENT its mantissa, the power of
    // two going there, so that the column holds values whose output units single precision
    // cannot hold. Without it a factor single precision does not hold (a moment scale past
    // its range) is taken the same way and the values go back to output units at the end,
    // each one as large as it is, held where single precision holds it.
    if (exponent != nullptr) *exponent = 0;
    // Power of two set aside when a factor is taken as a mantissa without EXPONENT; every value
    // gets it back at the end.
    int own = 0;
    // Each case calls P at most once per column, so the exponent it writes belongs to the column.
    // Cases that never call it, such as missile values and zero columns, leave the exponent at 0.
    const auto P = [&](std::size_t kind, std::size_t slot) {
        const float f = sf.qnt_scale[kind][slot];
        if (exponent == nullptr && std::isnormal(f)) return f;
        return static_cast<float>(std::frexp(sf.wide(kind, slot), exponent != nullptr ? exponent : &own));
    };
    const auto& C = ps.conv_factor;
    const auto ju = static_cast<std::size_t>(j - 1);
    // One value per point from its step s (from 1) and array index si = s - 1; the choice
    // of array and factors is made once, outside the loop over the points.
    const auto fill = [&](auto value) {
        for (std::size_t k = 0; k < out.size(); ++k) {
            // FIRST = 1 with INC = 2 reads steps 1, 3, 5, ..., at array indices 0, 2, 4.
            const int s = first + static_cast<int>(k) * inc;
            out[k] = value(s, static_cast<std::size_t>(s - 1));
        }
    };
    const auto zero = [&] { fill([](int, std::size_t) { return 0.0F; }); };
    // Six-component history: scale row KIND-1 and the conversion factor of axis J; an absent
    // history gives zeros.
    const auto vec6 = [&](const auto& a, int kind) {
        if (a.empty()) return zero();
        const float p = P(static_cast<std::size_t>(kind - 1), ju), c = C[ju];
        fill([&](int, std::size_t si) { return a[si][ju] * p * c; });
    };
    // Sum of force groups G0..G1 (counted from 1) for component J. Q = 6 sums groups 1-5, Q = 7
    // groups 1-2, and Q = 8..12 the single group Q-7. P is taken before the empty check, so the
    // exponent is set even for an absent history.
    const auto groups = [&](const auto& a, int g0, int g1) {
        const float p = P(4, ju), c = C[ju];
        if (a.empty()) return fill([&](int, std::size_t) { return 0.0F * p * c; });
        const auto h0 = static_cast<std::size_t>(g0 - 1), h1 = static_cast<std::size_t>(g1 - 1);
        fill([&](int, std::size_t si) {
            float sum = 0.0F;
            for (std::size_t g = h0; g <= h1; ++g) sum += a[si][g][ju];
            return sum * p * c;
        });
    };
    // Section load at cut J, load kind KIND and step S; cut loads take no axis conversion factor.
    const auto cut = [&](const outfile::SectionLoads& a, int kind, float p) {
        if (a.empty()) return zero();
        fill([&](int s, std::size_t) { return a(j, kind, s) * p; });
    };
    const auto single = [&](const auto& a, float p) {
        fill([&](int, std::size_t si) { return si < a.size() ? a[si] * p : 0.0F; });
    };
    const auto& pm = d.point_motion;
    // Component K (counted from 1) of the point histories, as the cases below read them: 1-3
    // position, 4-6 velocity, 7-9 acceleration and 10-13 relative motion.
    const auto point = [&](std::size_t si, int k) { return si < pm.size() ? pm[si][static_cast<std::size_t>(k - 1)] : 0.0F; };
    switch (q) {
    case 1: vec6(st.cg_position, 1); break;
    case 2: vec6(st.cg_velocity, 2); break;
    case 3: vec6(st.cg_acceleration, 4); break;
    case 4: vec6(d.unsteady_motion, 1); break;
    case 5: vec6(d.velocity_ship, 2); break;
    case 6: groups(st.force_groups, 1, 5); break;
    case 7: groups(st.force_groups, 1, 2); break;
    case 8: case 9: case 10: case 11: case 12: groups(st.force_groups, q - 7, q - 7); break;
    // Kind (Q-13)/2+1 gives 1-3 for the X cuts 13-17 and 4-6 for the Y cuts 19-23. Moments count
    // the same way from Q-14 and use their own scale slot.
    case 13: case 15: case 17: case 19: case 21: case 23: cut(st.section_force, (q - 13) / 2 + 1, P(4, 0)); break;
    case 14: case 16: case 18: case 20: case 22: case 24: cut(st.section_moment, (q - 14) / 2 + 1, P(4, 3)); break;
    case 25: single(d.wave_cg, P(0, 0)); break;
    case 26: single(d.wave_origin, P(0, 0)); break;
    case 27: {
        const float p = P(0, 0), c = C[ju];
        fill([&](int, std::size_t si) { return point(si, j) * p * c; });
        break;
    }
    case 28: case 29: {
        // Velocity reads point components 4-6 and acceleration 7-9. J = 4 is the magnitude without
        // axis conversion; e.g. components (3, 4, 0) give 5 times the factor.
        const int base = q == 28 ? 3 : 6;
        const float f = P(q == 28 ? 1 : 3, 0);
        if (j <= 3) {
            const float c = C[ju];
            fill([&](int, std::size_t si) { return point(si, base + j) * f * c; });
        } else {
            fill([&](int, std::size_t si) {
                const float a = point(si, base + 1), b = point(si, base + 2), c = point(si, base + 3);
                return std::sqrt(a * a + b * b + c * c) * f;
            });
        }
        break;
    }
    case 30: {
        const float p = P(7, ju);
        // J = 1..4 reads relative-motion components 10-13, each with its own scale slot.
        fill([&](int, std::size_t si) { return point(si, 9 + j) * p; });
        break;
    }
    case 31: case 32: {
        const auto& pi = d.point_motion_input;
        const auto in = [&](std::size_t si, int k) { return si < pi.size() ? pi[si][static_cast<std::size_t>(k - 1)] : 0.0F; };
        // J 1-3 gives the earth-axes position; J 4-6 the input-axes velocity (input components
        // 1-3); J 7-9 the input-axes acceleration, from components 4-6 for Q = 31 and 7-9 for Q =
        // 32.
        if (j <= 3) {
            const float p = P(0, ju), c = C[ju];
            fill([&](int, std::size_t si) { return point(si, j) * p * c; });
        } else if (j <= 6) {
            const float p = P(1, 0), c = C[static_cast<std::size_t>(j - 4)];
            fill([&](int, std::size_t si) { return in(si, j - 3) * p * c; });
        } else {
            const float p = P(3, 0), c = C[static_cast<std::size_t>(j - 7)];
            const int k = q == 31 ? j - 3 : j;
            fill([&](int, std::size_t si) { return in(si, k) * p * c; });
        }
        break;
    }
    case 33: {
        if (d.maneuvering.empty()) return zero();
        const float p = P(2, ju);
        fill([&](int, std::size_t si) { return d.maneuvering[si][ju] * p; });
        break;
    }
    case 39: vec6(d.velocity_global, 2); break;
    case 40: vec6(d.acceleration_global, 4); break;
    case 41: groups(d.force_groups_ship, 1, 5); break;
    case 42: groups(d.force_groups_ship, 1, 2); break;
    case 43: case 44: case 45: case 46: case 47: groups(d.force_groups_ship, q - 42, q - 42); break;
    // Missile values are stored ready to plot and take no factor.
    case 48: fill([&](int, std::size_t si) { return si < d.missile_load.size() ? d.missile_load[si] : 0.0F; }); break;
    // Quantities 34-38 and any unknown quantity fill zeros.
    default: zero(); break;
    }
    // Values taken with a mantissa factor return to output units, all by the same power of two.
    if (own != 0)
        for (float& v : out) v = std::ldexp(v, own);
}

// One value at step S in full output units: no exponent is passed, so a factor out of
// single-precision range is undone inside QuantityColumn.
float QuantityValue(const DataRecord& rec, int q, int j, int s) {
    float v = 0.0F;
    QuantityColumn(rec, q, j, s, 1, std::span<float>(&v, 1));
    return v;
}

// Curves to use: all of them when ICOMP is 0, otherwise the one ICOMP names, clamped to the curve
// count (ICOMP = 5 with 3 curves gives curve 3). A single curve is always curve 1.
std::vector<int> SelectedCurves() {
    const plots::PlotArrays& pa = plots::plot_arrays();
    const int icomp = plots::plot_state().icomp;
    std::vector<int> comps;
    if (icomp == 0) {
        for (int c = 1; c <= pa.plot_ncurves; ++c) comps.push_back(c);
    } else {
        comps.push_back(pa.plot_ncurves == 1 ? 1 : std::min(icomp, pa.plot_ncurves));
    }
    return comps;
}

// Fills the plot arrays with quantity Q of the current record: first the x axis, then one column
// per curve. With SHOWN_ONLY and more than one curve, hidden curves are skipped and marked
// unfilled. With EXPONENTS, each column may be held in units of its own power of two, one entry
// per curve.
void SetPlotData(int q, bool shown_only, std::vector<int>* exponents) {
    // The incident wave at CG and origin is evaluated when first needed.
    const outfile::OutputHeader& oh = outfile::output_header();
    // Quantities 34-38, impulsive files and IRF files need neither the wave nor the point
    // histories.
    if (!oh.impulsive_file && !oh.irf_file && !(q >= 34 && q <= 38)) {
        if (q == 25 || plots::plot_state().plot_incident_wave != 0) IncidentWaveCGandOrigin(1, true);
        if (q == 26) IncidentWaveCGandOrigin(2, true);
        // The point's histories are left behind when the point changes: made again here.
        if (((q >= 27 && q <= 32) || q == 48) && !plots::plot_state().point_motion_valid) {
            NodePointMot(plots::plot_state().point_xyz);
        }
    }
    plots::PlotArrays& pa = plots::plot_arrays();
    const plots::PlotState& ps = plots::plot_state();
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    const DataRecord& rec = current_record();
    const outfile::TimeHistoryStore& st = rec.store;
    const int inc = std::max(1, outfile::output_header().step_increment);
    const int n = core::StepCount(st.first_step, st.NSTEP, inc);
    int nc = QuantityComponents(q);
    if (q >= 13 && q <= 24 && nc < 0) nc = 0;
    // At least one curve is always sized and filled, even when QuantityComponents gives -1.
    nc = std::max(nc, 1);
    plots::SizePlotCurves(n, nc);
    pa.plot_ncurves = nc;
    pa.plot_npts = n;
    const auto& P = sf.qnt_scale;  // P[kind-1][slot-1]
    if (outfile::output_header().irf_file) {  // an IRF entry has points and curves of its own
        FinishPlotData(q);
        pa.curve_filled.assign(static_cast<std::size_t>(std::max(pa.plot_ncurves, 0)), true);
        pa.filled_quantity = q;
        return;
    }
    const auto un = static_cast<std::size_t>(n);
    for (std::size_t i = 0; i < un; ++i) {
        const int s = st.first_step + static_cast<int>(i) * inc;
        // The x axis is the step time multiplied by the time scale when plotting against time,
        // otherwise the step number itself.
        pa.plot_x[i] = ps.plot_time_axis ? st.step_time[static_cast<std::size_t>(s - 1)] * sf.time_scale : static_cast<float>(s);
    }
    std::vector<bool> filled(static_cast<std::size_t>(nc), true);
    if (exponents != nullptr) exponents->assign(static_cast<std::size_t>(nc), 0);
    // A single curve is always filled, whatever CurveShown says.
    for (int j = 1; shown_only && nc > 1 && j <= nc; ++j) {
        filled[static_cast<std::size_t>(j - 1)] = plots::CurveShown(ps, j);
    }
    for (int j = 1; j <= nc; ++j) {
        if (!filled[static_cast<std::size_t>(j - 1)]) continue;
        const std::span<float> column = pa.curve(j, un);
        if (!outfile::output_header().impulsive_file) {
            int* e = exponents != nullptr ? &(*exponents)[static_cast<std::size_t>(j - 1)] : nullptr;
            QuantityColumn(rec, q, j, st.first_step, inc, column, e);
            // HoldColumn may return the column to output units and set its exponent back to 0.
            if (e != nullptr) HoldColumn(column, *e);
            continue;
        }
        const auto ju = static_cast<std::size_t>(j - 1);
        // For impulsive files, Q = 1 reads impulse_added_mass and other quantities
        // impulse_damping, each with the plain qnt_scale entry of row 5 or 6. A Q above 2 or an
        // absent array gives zeros.
        const outfile::Rows<outfile::Vec6>& a = q == 1 ? st.impulse_added_mass : st.impulse_damping;
        const float p = P[q == 1 ? 5 : 6][ju];
        for (std::size_t i = 0; i < un; ++i) {
            const auto si = static_cast<std::size_t>(st.first_step + static_cast<int>(i) * inc - 1);
            column[i] = a.empty() || q > 2 ? 0.0F : a[si][ju] * p;
        }
    }
    FinishPlotData(q, filled);
    pa.curve_filled = std::move(filled);
    // Curves in units of their own powers of two are no plot's data.
    const bool reduced = exponents != nullptr && std::any_of(exponents->begin(), exponents->end(), [](int e) { return e != 0; });
    // With filled_quantity 0, FillShownCurves finds no match for any quantity and refills on its
    // next call.
    pa.filled_quantity = reduced ? 0 : q;
}

// Refills the plot arrays once if any shown curve is missing or the arrays hold another quantity.
// One call to SetPlotData fills every shown curve, so the loop stops there.
void FillShownCurves(int q) {
    const plots::PlotArrays& pa = plots::plot_arrays();
    const plots::PlotState& ps = plots::plot_state();
    for (int k = 1; k <= pa.plot_ncurves; ++k) {
        if (plots::CurveShown(ps, k) && (pa.filled_quantity != q || !pa.filled(k))) {
            SetPlotData(q, true);
            return;
        }
    }
}

}  // namespace zeview::stats
