// records.hpp: the record list of the statistics: one record per file read, the realisations
// of one case together forming the ensemble, one record current. A record holds the histories
// of its file once (the store with its step range, the derived histories with the incident
// wave and the ship-fixed point), its wave components and its label; selecting a record
// changes which one is current and copies nothing.
//
// Records hold their histories in the units of the TimeHistoryStore (non-dimensional).
// Steps count from 1; a per-step array of a record has last_step_read entries, entry s-1
// holding step s, and only steps first_step_read..last_step_read are filled.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "outfile/outfile.hpp"

namespace zeview::stats {

// One file read.
struct DataRecord {
    outfile::TimeHistoryStore store;    // the histories as read, with the step range
    outfile::DerivedHistories derived;  // other views, the incident wave, the ship-fixed point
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
    int alloc_nstep = 0;          // steps the plot's work arrays are allocated for
    std::array<int, 4> match_words{0, -1, -1, -1};  // start-up words kept beside the list
};

RecordList& record_list();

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

}  // namespace zeview::stats
