// irf_record_names.cpp: SetIrfRecordNames, the plottable records of an impulse-response
// file and their names.
#include <algorithm>
#include <array>
#include <new>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"

namespace zeview::outfile {

namespace {

// Builds the list of plottable records of an impulse-response file and a name for each, in the
// shared IrfRecordNames. The block count is capped by the shortest per-block array of the store;
// records_of counts the records first so both lists are reserved before any name is added. Each
// block adds one record, or two for diffraction blocks when the header has a Froude-Krylov part,
// the second with the negated block number as its index. Names are cut to NAME_LENGTH characters.
constexpr std::size_t NAME_LENGTH = 50;

constexpr std::array<const char*, 6> kModes{"Surge", "Sway", "Heave", "Roll", "Pitch", "Yaw"};

// Records of a block: kinds 0-6 and 12 one, diffraction kinds 7-10 one and one more for
// the Froude-Krylov part, the matrices (11) and unknown blocks (-1) none.
int records_of(int kind, bool froude_krylov) {
    if ((kind >= 0 && kind <= 6) || kind == 12) return 1;
    if (kind >= 7 && kind <= 10) return froude_krylov ? 2 : 1;
    return 0;
}

std::string cut50(std::string s) {
    if (s.size() > NAME_LENGTH) s.resize(NAME_LENGTH);
    return s;
}

}  // namespace

void SetIrfRecordNames(const TimeHistoryStore& st) {
    const OutputHeader& h = output_header();
    plots::IrfRecordNames& rn = plots::irf_record_names();
    // Taking the minimum keeps every per-block index below in range.
    const int nblock = std::min({st.irf_count, static_cast<int>(st.irf_kind.size()),
                                 static_cast<int>(st.irf_ship.size()), static_cast<int>(st.irf_section.size()),
                                 static_cast<int>(st.irf_heading.size())});
    int count = 0;
    for (int k = 0; k < nblock; ++k) count += records_of(st.irf_kind[static_cast<std::size_t>(k)], h.froude_krylov);
    try {
        // The old list is dropped before reserving; an allocation failure stops the run through
        // STOPRUN.
        rn = plots::IrfRecordNames{};
        rn.irf_index.reserve(static_cast<std::size_t>(count));
        rn.irf_names.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        core::write(6, "(1x,a)", msg::ERR_MEMORY);
        core::STOPRUN(1, "");
    }
    auto add = [&](int index, std::string name) {
        rn.irf_index.push_back(index);
        rn.irf_names.push_back(cut50(std::move(name)));
    };
    for (int k = 1; k <= nblock; ++k) {
        const auto ix = static_cast<std::size_t>(k - 1);
        const int kind = st.irf_kind[ix];
        // The heading is turned into degrees with deg_per_rad for the name.
        const float beta = st.irf_heading[ix] * h.deg_per_rad;
        if (kind == 0) {
            add(k, "Steady forward speed potential");
        } else if (kind >= 1 && kind <= 6) {
            const std::string head = std::string("Radiation IRF in ") + kModes[static_cast<std::size_t>(kind - 1)];
            // The ship appears only with two or more ships, giving for example "Radiation IRF in
            // Heave (ship 2 of 3)".
            if (h.NSHIP < 2) {
                add(k, head);
            } else {
                add(k, core::fmt("(a,i2,a,i2,a)", head + " (ship", st.irf_ship[ix], " of", h.NSHIP, ")"));
            }
        } else if (kind == 7) {
            add(k, core::fmt("(a,f7.2)", "Diffraction IRF - Beta", beta));
            // The negative index marks block k's Froude-Krylov record.
            if (h.froude_krylov) add(-k, core::fmt("(a,f7.2)", "Froude-Krylov IRF - Beta", beta));
        } else if (kind >= 8 && kind <= 10) {
            // Example: kind 9 with a heading of 30 gives "Diffraction IRF 2 - Beta" followed by
            // 30.00 in a seven-wide field.
            add(k, core::fmt("(a,i2,a,f7.2)", "Diffraction IRF", kind - 7, " - Beta", beta));
            if (h.froude_krylov) add(-k, core::fmt("(a,i2,a,f7.2)", "Froude-Krylov IRF", kind - 7, " - Beta", beta));
        } else if (kind == 12) {
            add(k, core::fmt("(a,i2,a,i2)", "Air cushion pressure IRF - section", st.irf_section[ix][0], " of",
                             st.irf_section[ix][1]));
        }
    }
    // Kinds 11 and unknown ones add nothing, as records_of counts them, so irf_count equals the
    // reserved count.
    rn.irf_count = static_cast<int>(rn.irf_index.size());
}

}  // namespace zeview::outfile
