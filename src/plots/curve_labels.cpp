// curve_labels.cpp: setcrvlabel, the label of one curve of a quantity in legends and menus.
#include <array>
#include <string>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/loadpts.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {
namespace {

// Writes the prefix, then icomp as one digit, then ")"; for example ("pmgg(", 3) gives "pmgg(3)".
std::string numbered(std::string_view prefix, int icomp) { return core::fmt("(a,i1,a)", prefix, icomp, ")"); }

// "X=" or "Y=" and the cut position in output length units.
std::string cut_label(char axis, float position) {
    // The cut position is scaled by the first output scale factor. RTOLAB6 fills the 8-character
    // field and reports the length it used; a negative length leaves just "X=" or "Y=".
    float v = position * output_scale_factors().qnt_scale[0][0];
    std::string text(8, ' ');
    int len = 0;
    core::RTOLAB6(v, text, 1.0e-5F, len);
    return std::string(1, axis) + "=" + text.substr(0, static_cast<std::size_t>(std::max(len, 0)));
}

}  // namespace

// Where no case matches (icomp outside a pick list or cut table, or an impulsive index other than
// 1 and 2), label keeps what the caller passed in, and nlabel is then measured on that text.
void setcrvlabel(int iqnt, int icomp, std::string& label, int& nlabel) {
    const outfile::OutputHeader& h = outfile::output_header();
    const auto pick = [&](std::initializer_list<const char*> names) {
        if (icomp >= 1 && icomp <= static_cast<int>(names.size())) label = *(names.begin() + (icomp - 1));
    };
    if (h.impulsive_file) {
        if (iqnt == 1) label = numbered("tadm(", icomp);
        else if (iqnt == 2) label = numbered("fimp(", icomp);
    } else if (h.irf_file) {
        if (h.NSHIP <= 1) {
            label = numbered("firf(", icomp);
        } else {
            // With several ships, components run six per ship: icomp 8 gives s = 2 and component 8
            // - 6 = 2, so the label is "firf(2,2)".
            const int s = (icomp - 1) / 6 + 1;
            label = core::fmt("(a,i1,a,i1,a)", "firf(", icomp - 6 * (s - 1), ",", s, ")");
        }
    } else {
        const config::CONTROL_DATA& ctl = config::control_data();
        switch (iqnt) {
        case 1: label = numbered("pmgg(", icomp); break;
        case 2: label = numbered("vmg(", icomp); break;
        case 3: label = numbered("acc(", icomp); break;
        case 4: label = numbered("motion(", icomp); break;
        case 5:
            // Uses plain-word legends instead of the array-style name when the plot state asks for
            // value labels.
            if (plot_state().legend_value_labels) {
                pick({"Surge velocity", "Sway velocity", "Heave velocity", "Roll velocity", "Pitch velocity",
                      "Yaw velocity"});
            } else {
                label = numbered("vmgshp(", icomp);
            }
            break;
        case 6: label = numbered("Ftotal(", icomp); break;
        case 7: case 8: case 9: case 10: label = numbered("hdpfor(", icomp); break;
        case 11: label = numbered("othfor(", icomp); break;
        case 12: label = numbered("extfor(", icomp); break;
        case 13: case 14: case 15: case 16: case 17: case 18:
            // X cuts read the first coordinate of the cut table entry; Y cuts below read the
            // second.
            if (icomp >= 1 && icomp <= static_cast<int>(ctl.XMC.size()))
                label = cut_label('X', ctl.XMC[static_cast<std::size_t>(icomp - 1)][0]);
            break;
        case 19: case 20: case 21: case 22: case 23: case 24: {
            const modules::CutPoints& y = modules::loadpts_data().XMCY;
            if (icomp >= 1 && icomp <= static_cast<int>(y.size())) label = cut_label('Y', y[static_cast<std::size_t>(icomp - 1)][1]);
            break;
        }
        case 25: label = "Eta"; break;
        case 26: label = "Eta0"; break;
        case 27: pick({"X", "Y", "Z"}); break;
        case 28: pick({"Vx", "Vy", "Vz", "Vmag"}); break;
        case 29: pick({"Vxdot", "Vydot", "Vzdot", "Vmagdot"}); break;
        case 30: pick({"DeltaZ", "DeltaV", "dDeltaVdT", "Wave Elev"}); break;
        case 31: pick({"X_g", "Y_g", "Z_g", "Vx_inpt", "Vy_inpt", "Vz_inpt", "Ax_inpt", "Ay_inpt", "Az_npt"}); break;
        case 32: pick({"X_g", "Y_g", "Z_g", "Vx_inpt", "Vy_inpt", "Vz_inpt", "g+Ax_inpt", "g+Ay_inpt", "g+Az_npt"}); break;
        case 33: pick({"Speed", "Slip Angle", "Heading", "Rudder Cmd", "Rudder Ang", "Prop RPS"}); break;
        case 39: label = numbered("vmgg(", icomp); break;
        case 40: label = numbered("accg(", icomp); break;
        case 41: label = numbered("Ftotals(", icomp); break;
        case 42: case 43: case 44: case 45: label = numbered("hdpfors(", icomp); break;
        case 46: label = numbered("othfors(", icomp); break;
        case 47: label = numbered("extfors(", icomp); break;
        // Quantities 34-38 and 48, and any unknown index, get a single blank, which gives nlabel
        // 0.
        default: label = " "; break;
        }
    }
    // nlabel is 0 for an empty label or one made only of blanks, tabs and carriage returns;
    // otherwise LASTNB gives the length up to the last non-blank.
    nlabel = label.find_first_not_of(" \t\r") == std::string::npos ? 0 : core::LASTNB(label);
}

}  // namespace zeview::plots
