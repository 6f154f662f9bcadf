// stats.hpp: time-history statistics and ensembles: the case matching that decides whether
// a new file joins the ensemble of the record list (records/records.hpp), and the store of
// cached ensemble statistics.
#pragma once

#include <string>
#include <vector>

#include "records/records.hpp"

namespace zeview::stats {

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

EnsembleStatsData& ensemble_stats_data();

// Compares the file just read (`r`, its histories filled; the header, the control data and
// the seaway describe it) with the case of the records held, writes the verdict, empties
// the list when the verdict resets the ensemble, appends the file and drops the cached
// ensemble statistics. ensembleMode 1: the caller vouches for a realisation (case
// description, ISEA, NWAVE compared); 3 (and any other value): the case description, speed
// and wave components decide.
void MatchEnsembleCase(int ensembleMode, DataRecord&& r);

// Drops the cached ensemble results: both quantity keys 0 and the arrays released; the
// skip-count keys stay.
void FreeEnsembleStats();

}  // namespace zeview::stats
