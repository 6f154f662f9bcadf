// stats.hpp: time-history statistics and ensembles: the record list (one record per file
// read, one of them current, the realisations of one case together forming the ensemble),
// the case matching that decides whether a new file joins the ensemble, and the store of
// cached ensemble statistics.
//
// Records hold their histories in the units of the TimeHistoryStore (non-dimensional).
// Steps count from 1; a per-step array of a record has nstep0 entries, entry s-1 holding
// step s, and only steps firstStored..nstep0 are ever filled.
#pragma once
#ifndef ZEVIEW_SEES_RECORDS
#error "stats.hpp belongs to zeview_records, which this library does not link"
#endif

#include <array>
#include <string>
#include <vector>

#include "outfile/outfile.hpp"

namespace zeview::stats {

using outfile::ForceGroups;
using outfile::SectionLoads;
using outfile::ShipValues;
using outfile::Vec6;

// One file read: its own copies of the histories, the wave components and the step range.
struct DataRecord {
    int lastStep = 0;     // last step in use, after trimming (the file's NSTEP)
    int firstStep = 0;    // first step in use
    int nstep0 = 0;       // last step stored: the extent of every per-step array
    int firstStored = 0;  // first step stored; entries below it are never filled
    int iwvrlz = 0;       // wave realisation number IWVRLZ
    bool waveAtCGSet = false;
    bool waveAtOriginSet = false;
    std::vector<float> time;
    // Wave components, max(NWAVE, 1) entries each.
    std::vector<float> freqw, phasew, ampw0, headCos, headSin;
    std::vector<Vec6> posCG;           // quantity 1
    std::vector<Vec6> unsteadyMotion;  // quantity 4
    std::vector<Vec6> velCG;           // quantity 2
    std::vector<Vec6> velShip;         // quantity 5
    std::vector<Vec6> velGlobal;       // quantity 39
    std::vector<Vec6> accShip;         // quantity 3
    std::vector<Vec6> accGlobal;       // quantity 40
    std::vector<ForceGroups> forceGroups;      // global axes, quantities 6 to 12
    std::vector<ForceGroups> forceGroupsShip;  // ship axes, quantities 41 to 47
    SectionLoads secMoments;  // (ncut, 6, nstep0): kinds 1-3 at the X cuts, 4-6 at the Y cuts
    SectionLoads secForces;
    std::vector<float> waveAtCG;       // quantity 25
    std::vector<float> waveAtOrigin;   // quantity 26
    std::vector<Vec6> maneuvering;     // quantity 33
    std::vector<std::array<float, 13>> pointMotion;      // quantities 27 to 30
    std::vector<std::array<float, 9>> pointInputMotion;  // quantities 31, 32
    std::vector<float> missileData;                      // quantity 48
    // Rudder command, rudder angle and propeller revolutions of every ship, as read.
    ShipValues rudderCommand, rudderAngle, propellerRps;
    std::string label;  // file label of the header, 60 characters
};

// The records read, in order. Case keys describe the last file appended and are compared
// with the next one (MatchEnsembleCase).
struct RecordList {
    std::vector<DataRecord> records;  // maxrec entries; records[i-1] is record i, 1..nrec in use
    int nrec = 0;                     // records held; 0 when the list is empty
    int currec = 0;                   // the current record; 0 when the list is empty
    int maxrec = 0;                   // entries allocated; 0 when none
    std::string keyFGEOM;             // geometry file name (significant part)
    int keyNBCA = 0, keyIHM = 0, keyIVM = 0, keyITM = 0;
    int keyNBCY = 0, keyIHMY = 0, keyIVMY = 0, keyITMY = 0;
    float keyUSHIP = 0.0F;
    int keyISEA = 0, keyNWAVE = 0;
    bool pointMotionSet = false;  // the ship-fixed-point arrays of every record are filled
    int alloc_nstep = 0;          // steps the working arrays of the store are allocated for
    std::array<int, 4> match_words{0, -1, -1, -1};  // start-up words kept beside the list
};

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

    // The 33 arrays together for ncomp components and nrec records (a negative extent
    // counts as 0), all zero.
    void allocate(int ncomp, int nrec);
    bool arrays_allocated = false;
};

RecordList& record_list();
EnsembleStatsData& ensemble_stats_data();

// The data just read (TimeHistoryStore, OutputHeader, seaway) become the new last record
// and the current one; the case keys are taken from them and the cached ensemble
// statistics dropped. Called by MatchEnsembleCase only.
void AppendRecord();
// Releases every record and the list: nrec, currec and maxrec become 0.
void FreeRecords();
// Makes record irec current: its histories, wave components and step range go back into
// the store, the header and the seaway. An irec outside 1..nrec writes
// "LOGIC ERROR - invalid irec=" and changes nothing; a longer record than the store holds
// writes "Reallocating: alloc_nstep=" first. Memory that cannot be had ends the run.
void SelectRecord(int irec);
// Stores the first step in use and NSTEP of the header in the current record (nothing
// when the list is empty).
void SaveRecordSteps();

// Drops the cached ensemble results: both quantity keys 0 and the arrays released; the
// skip-count keys stay.
void FreeEnsembleStats();

}  // namespace zeview::stats
