// state.cpp: the one owner of the statistics records, their accessors and their reset.
#include "stats/stats.hpp"

namespace zeview::stats {
namespace {

struct StatsState {
    RecordList record_list;
    EnsembleStatsData ensemble_stats_data;
};

StatsState& state() {
    static StatsState s;
    return s;
}

}  // namespace

RecordList& record_list() { return state().record_list; }
EnsembleStatsData& ensemble_stats_data() { return state().ensemble_stats_data; }

void reset_state() { state() = StatsState{}; }

}  // namespace zeview::stats
