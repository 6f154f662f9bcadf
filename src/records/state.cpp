// state.cpp: the one owner of the statistics records, their accessors and their reset.
#include "records/stats.hpp"

namespace zeview::stats {
namespace {

// Keeps all statistics state in one function-local static object, built on first use. Each
// accessor returns a reference into that single object.
struct StatsState {
    RecordList record_list;
    EnsembleStatsData ensemble_stats_data;
    EnsembleData ensemble_data;
    CIPlotData ci_plot_data;
    TableWriterState table_writer_state;
    EnsembleAutocorrData ensemble_autocorr_data;
};

StatsState& state() {
    static StatsState s;
    return s;
}

}  // namespace

RecordList& record_list() { return state().record_list; }
EnsembleStatsData& ensemble_stats_data() { return state().ensemble_stats_data; }
EnsembleData& ensemble_data() { return state().ensemble_data; }
CIPlotData& ci_plot_data() { return state().ci_plot_data; }
TableWriterState& table_writer_state() { return state().table_writer_state; }
EnsembleAutocorrData& ensemble_autocorr_data() { return state().ensemble_autocorr_data; }

// Assigning a fresh StatsState releases the records and cached arrays. References taken earlier
// stay bound to the same object because it is never destroyed.
void reset_state() { state() = StatsState{}; }

}  // namespace zeview::stats
