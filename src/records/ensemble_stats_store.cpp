// ensemble_stats_store.cpp: the store of cached ensemble statistics and autocorrelation,
// its allocation and FreeEnsembleStats, which every change of what the results rest on
// calls.
#include <algorithm>

#include "records/stats.hpp"

namespace zeview::stats {

namespace {

// Sizes and releases the cached ensemble statistics. Two helpers apply one callback to each of the
// twelve per-component-and-record tables and the twenty per-component arrays, so allocate and
// FreeEnsembleStats always act on the same set. allocate zeroes everything for the given extents
// and marks the arrays allocated. FreeEnsembleStats clears the quantity and autocorrelation keys
// and releases the storage.
template <class F>
void each_record_table(EnsembleStatsData& e, F f) {
    for (CompRecTable* t : {&e.rec_xm, &e.rec_xv, &e.rec_xs, &e.rec_xmci, &e.rec_xvci, &e.rec_xsci, &e.rec_xpk3,
                            &e.rec_xpk3b, &e.rec_xpk3t, &e.rec_xpk3ci, &e.rec_xpk3bci, &e.rec_xpk3tci})
        f(*t);
}

template <class F>
void each_ensemble_array(EnsembleStatsData& e, F f) {
    for (std::vector<float>* a :
         {&e.ens_xme, &e.ens_xve, &e.ens_xse, &e.ens_xmeci, &e.ens_xveci, &e.ens_xseci, &e.ens_xmin, &e.ens_xmax,
          &e.ens_xpk3e, &e.ens_xpk3be, &e.ens_xpk3te, &e.ens_xpk3eci, &e.ens_xpk3beci, &e.ens_xpk3teci, &e.ens_xpkNe,
          &e.ens_xpkNbe, &e.ens_xpkNte, &e.ens_xpkNeci, &e.ens_xpkNbeci, &e.ens_xpkNteci})
        f(*a);
}

}  // namespace

// A negative ncomp counts as zero here, and nrec is clamped by CompRecTable::assign itself.
void EnsembleStatsData::allocate(int ncomp, int nrec) {
    const int nc = std::max(ncomp, 0);
    comp_state.assign(static_cast<std::size_t>(nc), 0);
    exponent.assign(static_cast<std::size_t>(nc), 0);
    arrays_allocated = true;
    each_record_table(*this, [&](CompRecTable& t) { t.assign(nc, nrec); });
    each_ensemble_array(*this, [&](std::vector<float>& a) { a.assign(static_cast<std::size_t>(nc), 0.0F); });
}

// The skip-count keys and data_key are left as they are, so a later request still compares against
// them.
void FreeEnsembleStats() {
    EnsembleStatsData& e = ensemble_stats_data();
    e.stat_qnt = 0;
    e.stat_nfrac = 0;
    e.eac_iqnt = 0;
    e.eac_icomp = 0;
    // Swapping with an empty vector releases the capacity, which clear() alone would keep.
    std::vector<int>().swap(e.comp_state);
    std::vector<int>().swap(e.exponent);
    e.arrays_allocated = false;
    each_record_table(e, [](CompRecTable& t) { t.clear(); });
    each_ensemble_array(e, [](std::vector<float>& a) { std::vector<float>().swap(a); });
}

}  // namespace zeview::stats
