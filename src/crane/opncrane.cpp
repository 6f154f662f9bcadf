// opncrane.cpp: OPNCRANE, the crane model's set-up for a caller that drives it step by
// step with a ship motion of its own.
#include <array>
#include <cmath>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/messages.hpp"

namespace zeview::crane {

void OPNCRANE(std::string_view name, int msgunit, int inunit, std::span<int> units, float DTH, int outswitch,
              std::span<const float> RGRAV, std::span<const float> P, std::span<const float> V, float ushp,
              int& crane_switch, const CraneScales& sc) {
    const std::string nm(core::significant(name));
    crane_switch = 0;
    if (nm == " ") return;
    core::OpenRequest how;
    how.file = nm;
    how.status = core::FileStatus::Old;
    how.action = core::FileAction::Read;
    if (core::open(inunit, how) != 0) {
        core::write(msgunit, msg::LINE, std::string(msg::OPN_MISSING_1) + nm + std::string(msg::OPN_MISSING_2));
        return;
    }
    core::write(msgunit, msg::LINE, std::string(msg::OPN_READING) + nm);
    int status = 0;
    SETCRANE(msgunit, inunit, DTH, RGRAV, P, V, sc.RHOIN, sc.GRAVIN, sc.LENIN, sc.ANGIN, sc.RHOOUT, sc.GRAVOUT,
             sc.LENOUT, sc.ANGOUT, status);
    // The caller's first acceleration is not known here: the ship's taken as at rest.
    const std::array<float, 6> still{};
    if (status == 0 && !CraneStartFollowed(msgunit, 0.0f, DTH, ushp, P, V, still, sc)) status = 1;
    if (status == 1) core::STOPRUN(1, msg::OPN_ABORT);
    crane_switch = 1;

    // The root: the name up to and including the "." of its extension, or the whole name.
    const std::size_t dot = core::extension_dot(nm);
    const std::string root = dot == std::string::npos ? nm : nm.substr(0, dot + 1);
    if (outswitch <= 0) return;
    constexpr std::array<std::string_view, 4> ext{".crane_out", "crane_.gt", ".crane_mot", ".crane_frc"};
    constexpr std::array<std::string_view, 4> report{msg::OPN_MOTION, msg::OPN_GEOMETRY, msg::OPN_CARGO,
                                                     msg::OPN_FORCE};
    CRANE_DATA& d = crane_data();
    // Names held in their length whole: a root they would not fit in opens none of them.
    if (!core::root_fits(root, CRANE_PATHLEN, static_cast<int>(ext[0].size()), "Crane output root")) {
        for (int& u : units) u = 0;
        return;
    }
    for (std::size_t i = 0; i < 4 && i < units.size(); ++i) {
        if (units[i] <= 0) continue;
        const std::string file = root + std::string(ext[i]);
        int st = 0;
        core::OPNAUX(units[i], file, 1, st);
        if (st != 0) {
            units[i] = 0;
            continue;
        }
        core::write(msgunit, msg::LINE, std::string(report[i]) + std::string(core::significant(file)));
        if (i < 3) {
            write_crane_header(i, units[i], d);
        } else {
            core::write_line(units[i], msg::HDR_CABLE_FORCE);
            core::write(units[i], "(e13.5)", ushp * std::sqrt(sc.LENOUT * sc.GRAVOUT));
        }
    }
}

}  // namespace zeview::crane
