// ensemble_match.cpp: MatchEnsembleCase, whether the file just read is one more realisation
// of the case the record list holds (same geometry, load cuts, speed and seaway, other
// random phases) or starts the list afresh; the file is appended either way.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/ycutloads.hpp"
#include "seaway_data/seaway.hpp"
#include "records/messages.hpp"
#include "stats/ensemble.hpp"
#include "records/stats.hpp"

namespace zeview::stats {

namespace {

// Reals match when they differ by strictly less than this, in the units they are held in.
constexpr float TOL = 0.0001F;

bool near(float a, float b) { return std::fabs(a - b) < TOL; }

// Names compared whole: trailing blanks do not count, case does.
std::string_view unpadded_name(std::string_view s) {
    const std::size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string_view{} : s.substr(0, e + 1);
}

// Entry i (from 1) of a record's copy or of a working array; a missing entry never matches.
bool near_at(const std::vector<float>& a, const std::vector<float>& b, int i) {
    const auto k = static_cast<std::size_t>(i - 1);
    return k < a.size() && k < b.size() && near(a[k], b[k]);
}

bool same_description(const RecordList& rl) {
    const config::CONTROL_DATA& ctl = config::control_data();
    const modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    return unpadded_name(ctl.FGEOM) == unpadded_name(rl.keyFGEOM) && ctl.NBCA == rl.keyNBCA && ctl.IHM == rl.keyIHM &&
           ctl.IVM == rl.keyIVM && ctl.ITM == rl.keyITM && yc.NBCY == rl.keyNBCY && yc.IHMY == rl.keyIHMY &&
           yc.IVMY == rl.keyIVMY && yc.ITMY == rl.keyITMY;
}

bool same_seaway_kind(const RecordList& rl) {
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    return sd.ISEA == rl.keyISEA && sd.NWAVE == rl.keyNWAVE;
}

// Frequencies, amplitudes and headings against record 1's copies.
bool same_components(const RecordList& rl) {
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const DataRecord& r1 = rl.records.front();
    for (int i = 1; i <= sd.NWAVE; ++i) {
        if (!near_at(r1.freqw, w.FREQW, i) || !near_at(r1.ampw0, w.AMPW0, i) || !near_at(r1.headCos, w.COSHEADW, i) ||
            !near_at(r1.headSin, w.SINHEADW, i))
            return false;
    }
    return true;
}

// Phases against the last record appended.
bool same_phases(const RecordList& rl) {
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const DataRecord& last = rl.records[static_cast<std::size_t>(rl.nrec - 1)];
    for (int i = 1; i <= sd.NWAVE; ++i) {
        if (!near_at(last.phasew, w.PHASEW, i)) return false;
    }
    return true;
}

}  // namespace

void MatchEnsembleCase(int ensembleMode, DataRecord&& r) {
    RecordList& rl = record_list();
    if (rl.nrec > 0 && std::ssize(rl.records) >= rl.nrec) {
        std::string_view verdict;
        bool reset = true;
        if (ensembleMode == 1) {
            reset = !(same_description(rl) && same_seaway_kind(rl));
            verdict = reset ? msg::CASE_CANNOT_MATCH : msg::CASE_ASSUMED_REALIZATION;
        } else {
            const bool match = same_description(rl) && near(rl.keyUSHIP, config::control_data().USHIP) &&
                               same_seaway_kind(rl) && same_components(rl);
            if (!match) {
                verdict = msg::CASE_NO_MATCH;
            } else if (same_phases(rl)) {
                verdict = msg::CASE_IDENTICAL;
            } else {
                verdict = msg::CASE_NEW_REALIZATION;
                reset = false;
            }
        }
        core::write(6, msg::VERDICT, verdict);
        if (reset) FreeRecords();
    } else if (rl.nrec > 0) {
        FreeRecords();  // a list that lost its records cannot be compared with
    }
    AppendRecord(std::move(r));
    // Ensemble results are computed afresh for the new set of records.
    FreeEnsembleStats();
}

}  // namespace zeview::stats
