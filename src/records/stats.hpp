// stats.hpp: the records of the statistics: the record list (one record per file read,
// the realisations of one case together forming the ensemble, one record current) and the
// store of cached ensemble statistics. A record holds the histories of its file once (the
// store with its step range, the derived histories, made at their first use, with the
// incident wave and the ship-fixed point), its wave components and its label; selecting a
// record changes which one is current and copies nothing.
//
// Records hold their histories in the units of the TimeHistoryStore (non-dimensional).
// Steps count from 1; a per-step array of a record has last_step_read entries, entry s-1
// holding step s, and only steps first_step_read..last_step_read are filled.
#pragma once
#ifndef ZEVIEW_SEES_RECORDS
#error "stats.hpp belongs to zeview_records, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <vector>

#include "outfile/outfile.hpp"

namespace zeview::stats {

// One file read.
struct DataRecord {
    outfile::TimeHistoryStore store;    // the histories as read, with the step range
    // Other views, the incident wave, the ship-fixed point: computed from the store at
    // their first use, so they are read through Derived() only.
    mutable outfile::DerivedHistories derived_held;
    int iwvrlz = 0;                     // wave realisation number IWVRLZ
    // Wave components, max(NWAVE, 1) entries each.
    std::vector<float> freqw, phasew, ampw0, headCos, headSin;
    std::string label;  // file label of the header, 60 characters

    DataRecord() = default;
    DataRecord(DataRecord&&) noexcept = default;
    DataRecord& operator=(DataRecord&&) noexcept = default;
    // A record is held once: it moves, it is never copied.
    DataRecord(const DataRecord&) = delete;
    DataRecord& operator=(const DataRecord&) = delete;
};

// The records held, in order. Records 1..nrec form the ensemble. A file that forms none
// (impulsive motion, no steps) or the current record of an emptied ensemble is held alone
// outside it: records holds it as record 1 with nrec 0. Case keys describe the last file
// appended and are compared with the next one (MatchEnsembleCase).
struct RecordList {
    std::vector<DataRecord> records;  // records[i-1] is record i
    int nrec = 0;                     // records of the ensemble; 0 when it is empty
    int currec = 0;                   // the current record; 0 when none is loaded
    int maxrec = 0;                   // entries reserved for the ensemble; 0 when none
    std::string keyFGEOM;             // geometry file name (significant part)
    int keyNBCA = 0, keyIHM = 0, keyIVM = 0, keyITM = 0;
    int keyNBCY = 0, keyIHMY = 0, keyIVMY = 0, keyITMY = 0;
    float keyUSHIP = 0.0F;
    int keyISEA = 0, keyNWAVE = 0;
    bool pointMotionSet = false;  // the ship-fixed-point arrays of every record are filled
    std::array<float, 3> pointMotionPoint{};  // the point they were filled for (input coordinates)
    bool pointMissileSet = false;  // the missile values of every record follow pointMissileCoef
    std::array<float, 4> pointMissileCoef{};
    int alloc_nstep = 0;          // steps the plot's work arrays are allocated for
    std::array<int, 4> match_words{0, -1, -1, -1};  // start-up words kept beside the list
};

RecordList& record_list();

// The derived histories of a record with the parts `parts` (outfile::DerivedPart bits)
// computed from its store, each at its first call; the other parts are what earlier calls
// made (empty when none did). Without `parts`, every part.
inline const outfile::DerivedHistories& Derived(const DataRecord& r, unsigned parts = outfile::kAllDerived) {
    if (r.derived_held.pending) outfile::EnsureDerivedParts(r.store, r.derived_held, parts);
    return r.derived_held;
}
inline outfile::DerivedHistories& Derived(DataRecord& r, unsigned parts = outfile::kAllDerived) {
    if (r.derived_held.pending) outfile::EnsureDerivedParts(r.store, r.derived_held, parts);
    return r.derived_held;
}

// The current record; an empty one (no steps, NSTEP 0) when none is loaded.
DataRecord& current_record();

// Appends `r`, the file just read (its histories filled; the header, the control data and
// the seaway describe it), to the ensemble and makes it current: its wave components and
// realisation and the case keys are taken from the seaway and the control data. A record
// held outside the ensemble is released first. Called by MatchEnsembleCase only.
void AppendRecord(DataRecord&& r);
// Empties the ensemble: every record but the current one is released; the current one
// stays loaded, held alone outside the ensemble (nrec and maxrec 0).
void FreeRecords();
// Releases every record, the current one too: nothing is loaded.
void ReleaseRecords();
// Holds `r` alone, outside any ensemble, as the current record; the others are released.
void HoldRecordAlone(DataRecord&& r);
// After a failed read nothing is current: a record held outside the ensemble is released;
// the ensemble stays and a record of it can be made current again.
void UnloadRecord();
// Makes record irec of the ensemble current. An irec outside 1..nrec writes
// "LOGIC ERROR - invalid irec=" and changes nothing; a longer record than the plot's work
// arrays take writes "Reallocating: alloc_nstep=" and they grow. Memory that cannot be had
// ends the run.
void SelectRecord(int irec);


// Values of one component and record: T(c, irec), both from 1.
class CompRecTable {
public:
    void assign(int ncomp, int nrec) {
        ncomp_ = ncomp < 0 ? 0 : ncomp;
        nrec_ = nrec < 0 ? 0 : nrec;
        v_.assign(static_cast<std::size_t>(ncomp_) * static_cast<std::size_t>(nrec_), 0.0F);
    }
    void clear() { ncomp_ = nrec_ = 0; std::vector<float>().swap(v_); }
    bool empty() const { return v_.empty(); }
    int ncomp() const { return ncomp_; }
    int nrec() const { return nrec_; }
    float& operator()(int c, int irec) { return v_[index(c, irec)]; }
    float operator()(int c, int irec) const { return v_[index(c, irec)]; }

private:
    std::size_t index(int c, int irec) const {
        return static_cast<std::size_t>(c - 1) + static_cast<std::size_t>(ncomp_) * static_cast<std::size_t>(irec - 1);
    }
    int ncomp_ = 0, nrec_ = 0;
    std::vector<float> v_;
};

// Cached results of the ensemble statistics and of the ensemble autocorrelation. A result
// is valid only while its key matches the request; a key of 0 holds nothing.
struct EnsembleStatsData {
    int stat_qnt = 0;    // quantity of the ensemble statistics held
    int stat_nfrac = 0;  // N of the 1/N averages held
    int cache_skip_initial = 0;   // skip counts of the plot state at the last ensemble request
    int cache_skip_terminal = 0;
    int eac_iqnt = 0;    // quantity and component of the ensemble autocorrelation held
    int eac_icomp = 0;
    // Per component: 0 nothing, 1 ensemble estimates, 2 with half-widths, 3 ensemble and
    // record estimates, 4 both with half-widths.
    std::vector<int> comp_state;
    // Per component and record.
    CompRecTable rec_xm, rec_xv, rec_xs, rec_xmci, rec_xvci, rec_xsci;
    CompRecTable rec_xpk3, rec_xpk3b, rec_xpk3t, rec_xpk3ci, rec_xpk3bci, rec_xpk3tci;
    // Per component.
    std::vector<float> ens_xme, ens_xve, ens_xse, ens_xmeci, ens_xveci, ens_xseci;
    std::vector<float> ens_xmin, ens_xmax;
    std::vector<float> ens_xpk3e, ens_xpk3be, ens_xpk3te, ens_xpk3eci, ens_xpk3beci, ens_xpk3teci;
    std::vector<float> ens_xpkNe, ens_xpkNbe, ens_xpkNte, ens_xpkNeci, ens_xpkNbeci, ens_xpkNteci;
    // Per component: the estimates are in units of 2^exponent output units (those of the
    // gathered data they were computed from), a variance in the square of them.
    std::vector<int> exponent;

    // What the gathered data rest on besides the keys (scale factors, smoothing, coordinate
    // convention, abscissa, scheme): a change of any drops the cached results.
    std::vector<double> data_key;

    // The 33 arrays together for ncomp components and nrec records (a negative extent
    // counts as 0), all zero.
    void allocate(int ncomp, int nrec);
    bool arrays_allocated = false;
};

EnsembleStatsData& ensemble_stats_data();

// One quantity gathered from every record of the ensemble: point n (from 1) of record irec
// is a step in use, with its abscissa and the value of each component in output units.
// Only points 1..np(irec) of a record are meaningful.
struct EnsembleData {
    int maxstep = 0;  // leading extent: the largest last step in use over the records
    int ncomp = 0;
    std::vector<int> np;     // points of each record
    std::vector<int> first;  // the record's own step of point 1
    std::vector<float> time;  // (maxstep, nrec)
    std::vector<float> data;  // (maxstep, nrec, ncomp)
    // Per component: its values are in units of 2^exponent output units (all 0 unless the
    // statistics gathered them so, to hold values past single precision's range).
    std::vector<int> exponent;
    int nrec() const { return static_cast<int>(np.size()); }
    float& value(int n, int irec, int k) { return data[index(n, irec, k)]; }
    float value(int n, int irec, int k) const { return data[index(n, irec, k)]; }
    float& abscissa(int n, int irec) { return time[index(n, irec, 1)]; }
    // Component k of every record: record irec starts at (irec - 1) * maxstep.
    std::span<const float> component(int k) const {
        const std::size_t block = static_cast<std::size_t>(maxstep) * np.size();
        return std::span<const float>(data).subspan(block * static_cast<std::size_t>(k - 1), block);
    }

private:
    std::size_t index(int n, int irec, int k) const {
        return static_cast<std::size_t>(n - 1) +
               static_cast<std::size_t>(maxstep) * (static_cast<std::size_t>(irec - 1) +
                                                    np.size() * static_cast<std::size_t>(k - 1));
    }
};
EnsembleData& ensemble_data();

// The ensemble-averaged autocorrelation of the quantity and component of the keys
// eac_iqnt, eac_icomp (EnsembleStatsData), with the independence level of the plot state.
struct EnsembleAutocorrData {
    int nlag = 0;                             // largest lag held
    std::vector<float> Rax;                   // averaged autocovariance, lags 0..nlag
    std::vector<std::array<float, 2>> Raxe;   // envelope points: lag in steps, value
    int ndti = 0;                             // dependence length in steps
    float dti = 0.0F;                         // dependence time, output units
    std::vector<std::array<float, 2>> eac_plot;     // lag time, Rax(k)/Rax(0)
    std::vector<std::array<float, 2>> eac_envplot;  // lag time, envelope value
};
EnsembleAutocorrData& ensemble_autocorr_data();

// The confidence-interval plot: per record, then the ensemble, the estimate less its
// half-width, the estimate, and the estimate plus its half-width.
struct CIPlotData {
    std::vector<std::array<float, 3>> ciplot_data;
    std::vector<std::array<double, 3>> ciplot_wide;  // the same as computed, in double
};
CIPlotData& ci_plot_data();

// What the table writers keep between calls: the file chosen in each one's last console
// dialogue (80 characters), and whether the last time-history file chosen there was
// unformatted (the default answer of the next format question).
struct TableWriterState {
    std::string history_file;
    std::string stat_file;
    std::string ensemble_file;  // the file of the ensemble statistics dialogue
    std::string ci_file;        // the file of the confidence-interval table of a record
    std::string autocorr_file;  // the file of the ensemble autocorrelation dialogue
    std::string crossing_file;  // the file of the upcrossing and exceedance dialogues
    std::string loaddist_file;  // the files of the load distribution, histogram and
    std::string histogram_file; // autocorrelation writers
    std::string acf_file;
    bool history_unformatted = false;
};
TableWriterState& table_writer_state();
// Brings the record list and the ensemble statistics store back to their start values.
void reset_state();

// Drops the cached ensemble results: both quantity keys 0 and the arrays released; the
// skip-count keys stay.
void FreeEnsembleStats();

}  // namespace zeview::stats
