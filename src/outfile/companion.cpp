// companion.cpp: the unformatted companion file that holds the time histories of runs
// whose FOUT_OPT is 1, 2, -1 or -2: its name, its version record and the header record of
// its first step. The step records themselves are read by the step loop (time_histories.cpp).
//
// Layout: sequential records framed by 4-byte little-endian lengths, integers 32-bit,
// reals IEEE single precision:
//   version record       version (INTEGER, > 0)
//   per output step      header: step index (simulation steps), time (output units), spare
//                        data:   12 impulsive values, or P V A (18), the five force groups
//                                (30, |FOUT_OPT| 1 only), the sectional loads, rudder
//                                command, rudder angle and propeller rps of ship 1
#include <algorithm>
#include <cmath>

#include "config/config.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/options.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"

namespace zeview::outfile {

std::string CompanionFileName(std::string_view fname) {
    fname = fname.substr(0, static_cast<std::size_t>(core::LASTNB(fname)));
    if (const std::size_t x = fname.find(".XML"); x != std::string_view::npos) {
        return std::string(fname.substr(0, x)) + "u.XML";
    }
    return std::string(fname) + "u";
}

void OpenCompanionFile(int unit, std::string_view fname, int version, TimeHistoryStore& st, int& first_step,
                       int& status) {
    status = 0;
    core::close(unit);
    std::string cname = CompanionFileName(fname);
    cname.resize(static_cast<std::size_t>(core::LASTNB(cname)));
    int ost = 0;
    core::OPNAUX(unit, cname, 5, ost);
    if (ost != 0) {
        core::write(6, msg::COMPANION_OPEN_ERROR, cname);
        status = 1;
        return;
    }
    core::write(6, msg::COMPANION_TRYING, cname);
    int cversion = 0;
    if (core::read_unformatted(unit, cversion) != core::IO_OK || cversion <= 0) {
        core::write(6, msg::COMPANION_PARSE_ERROR, cname);
        core::close(unit);
        status = 1;
        return;
    }
    // Files labelled QUIVERAN carry a version of their own.
    if (cversion != version && version != 407) core::write(6, msg::COMPANION_VERSION_MISMATCH, version, cversion);

    int step = 0, spare = 0;
    float time = 0.0F;
    // A header whose time is not a finite number is damaged.
    if (core::read_unformatted(unit, step, time, spare) != core::IO_OK || !std::isfinite(time)) {
        core::write(6, msg::ERR487);
        core::close(unit);
        st.NSTEP = 0;
        return;
    }
    // Step indices count simulation steps; the file holds every FOUT_STEP-th.
    const int m = std::max(modules::options_data().FOUT_STEP, 1);
    const int r = step / m;
    if (r >= 1 && r <= st.NSTEP) {
        first_step = r;
    } else {
        core::write(6, msg::COMPANION_BAD_STEP);
        first_step = 1;
    }
    if (static_cast<std::size_t>(first_step) <= st.step_time.size()) st.step_time[static_cast<std::size_t>(first_step - 1)] = time;
    core::write(6, msg::READING_HISTORIES, msg::READING_HISTORIES_TEXT, cname, "...");
}

}  // namespace zeview::outfile
