// cpoutqnt.cpp: CPOUTQNT, the readable name of the quantity whose extremes trigger the
// pressure output (POUT(1) = -1 motion mode, -2 sectional load, -3 motion of the point
// XPOUT, -4 sectional impact).
#include <string>
#include <string_view>

#include "setup/validate.hpp"
#include "setup/validate_messages.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"

namespace zeview::config {
namespace {

// Indexed by POUT(3) - 1 for a motion mode.
constexpr std::string_view MODE[] = {"surge", "sway", "heave", "roll", "pitch", "yaw"};
constexpr std::string_view MOTION[] = {" motion", " velocity", " acceleration"};
constexpr std::string_view LOAD[] = {"vertical shear force",      "vertical bending moment",
                                     "horiztonal shear force",    "horiztonal bending moment",
                                     "axial (compression) force", "torsional moment"};
// Indexed directly by POUT(3) from 0 to 6, so 0 gives "Magnitude of".
constexpr std::string_view COMPONENT[] = {"Magnitude of", "Axial", "Lateral", "vertical",
                                          "X",            "Y",     "Z"};
constexpr std::string_view POINT_MOTION[] = {"motion", "velocity", "acceleration"};
// Indexed by POUT(2) from 0 to 4.
constexpr std::string_view IMPACT[] = {"Sectional Impact Force Magnitude",
                                       "Sectional Impact Horizontal Force",
                                       "Sectional Impact Vertical Force",
                                       "Sectional Impact Torsional Moment",
                                       "Sectional Impact Pressure"};

// Writes the numbered message with the three POUT values to unit 6 and stops the run. It never
// returns, so the table lookups after each check stay in range.
[[noreturn]] void logic_error(int number, const std::array<int, 3>& pout) {
    const std::string text = core::fmt(msg::CPOUTQNT_LOGIC_NUMBER, number);
    core::write(6, msg::CPOUTQNT_LOGIC, text + " - pout=", std::span<const int>(pout));
    core::STOPRUN(1, text + std::string(msg::EXECUTION_ABORTING));
}

// A position as an 8-character label; values within 1e-6 of zero are written as zero.
std::string label(float value) {
    std::string text(8, ' ');
    // RTOLAB fills the 8-character buffer.
    core::RTOLAB(value, text, 1.0e-6f);
    return text;
}

// A cut number in I3, in an 8-character field.
std::string cut_field(int cut) {
    // For example, cut 5 gives "  5" in I3, padded to "  5     ".
    std::string text = core::fmt("(i3)", cut);
    text.resize(8, ' ');
    return text;
}

}  // namespace

void CPOUTQNT(std::string& name, int len, const std::array<int, 3>& POUT, const Point3& XPOUT,
              int IVM, int IHM, int ITM, std::span<const Point3> XMC, int IVMY, int IHMY,
              int ITMY, std::span<const Point3> XMCY) {
    // kind is POUT(2) and which is POUT(3); any other POUT(1) leaves the name empty.
    const int kind = POUT[1], which = POUT[2];
    std::string s;
    switch (POUT[0]) {
        case -1:
            if (which < 1 || which > 6) logic_error(1, POUT);
            if (kind < 1 || kind > 3) logic_error(2, POUT);
            s = std::string(MODE[which - 1]) + std::string(MOTION[kind - 1]);
            break;
        case -2: {
            if (kind < 1 || kind > 6) logic_error(3, POUT);
            // Kinds 1 and 2 give pair 0, 3 and 4 give pair 1, and 5 and 6 give pair 2.
            const int pair = (kind - 1) / 2;
            const int xopt[3] = {IVM, IHM, ITM}, yopt[3] = {IVMY, IHMY, ITMY};
            // For example, kind 4 with IHM = 0 and IHMY = 1 chooses the Y cuts, labelled by y from
            // XMCY.
            const bool ycut = xopt[pair] == 0 && yopt[pair] > 0;
            s = LOAD[kind - 1];
            const std::span<const Point3> cuts = ycut ? XMCY : XMC;
            if (which == 0) {
                s += ycut ? " at all Y planes" : " at all X planes";
            } else if (which < 0 || which > static_cast<int>(cuts.size())) {
                s += " at cut" + cut_field(which);  // the cut's position is not held
            } else {
                const Point3& p = cuts[static_cast<std::size_t>(which - 1)];
                s += ycut ? " at Y=" + label(p[1]) : " at X=" + label(p[0]);
            }
            break;
        }
        case -3:
            if (which < 0 || which > 6) logic_error(4, POUT);
            if (kind < 1 || kind > 3) logic_error(5, POUT);
            // For example, which 3 and kind 2 give "vertical velocity at (" followed by the three
            // labels.
            s = std::string(COMPONENT[which]) + " " + std::string(POINT_MOTION[kind - 1]) + " at (" +
                label(XPOUT[0]) + "," + label(XPOUT[1]) + "," + label(XPOUT[2]) + ")";
            break;
        case -4:
            if (kind < 0 || kind > 4) logic_error(4, POUT);
            s = IMPACT[kind];
            // A positive POUT(3) names one cut; zero or a negative value means all cuts.
            s += which > 0 ? " at cut" + cut_field(which) : std::string(" over all cuts");
            break;
        default:
            break;
    }
    // A negative len means no limit. For example, len 10 cuts "heave velocity" to "heave velo",
    // and then trailing blanks are dropped.
    if (len >= 0 && static_cast<int>(s.size()) > len) s.resize(static_cast<std::size_t>(len));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    name = s;
}

}  // namespace zeview::config
