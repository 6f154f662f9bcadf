// seaway_data.cpp: the seaway module's reset to calm water and the allocation and growth
// of the wave arrays.
#include <algorithm>
#include <climits>
#include <new>
#include <string_view>

#include "core/fio.hpp"
#include "seaway_data/messages.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {

namespace {

// Code reported for a request above MAXWAVEALLOC or refused by the allocator.
constexpr int ALLOC_STAT = 1;

// `v` becomes `n` zeros; false when the request is refused.
template <class T>
bool allocate_seaway_data(std::vector<T>& v, long long n) {
    // v is emptied first, so a refused request leaves it without storage; negative sizes and sizes
    // above MAXWAVEALLOC are refused without trying, and a bad_alloc from assign is caught.
    std::vector<T>().swap(v);
    if (n < 0 || n > MAXWAVEALLOC) return false;
    try {
        v.assign(static_cast<std::size_t>(n), T{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void report(std::string_view what) {
    // Written list-directed on unit 6, with the fixed code 1 between the message and what.
    core::write_list(6, msg::ALLOC_ERROR, ALLOC_STAT, what);
}

// The eight per-component arrays, in the order they are freed and allocated.
auto component_arrays(WaveComponentArrays& w) {
    // The first four are the defined component data that ReallocWaveArrays keeps.
    return std::array<std::vector<float>*, 8>{&w.FREQW, &w.PHASEW,   &w.AMPW0,    &w.HEADW,
                                              &w.AMPW,  &w.SINHEADW, &w.COSHEADW, &w.WAVNUMW};
}

void free_components(WaveComponentArrays& w) {
    for (auto* a : component_arrays(w)) std::vector<float>().swap(*a);
    w.MXWAVE = 0;
}

// Gives the per-component arrays `n` entries each; on failure all are freed.
bool allocate_components(WaveComponentArrays& w, long long n) {
    // All or nothing: if any array fails, every one is freed and MXWAVE set to 0, so MXWAVE
    // matches the sizes.
    for (auto* a : component_arrays(w)) {
        if (!allocate_seaway_data(*a, n)) {
            free_components(w);
            return false;
        }
    }
    w.MXWAVE = static_cast<int>(n);
    return true;
}

}  // namespace

void ResetSeawayData(int& status) {
    // Arrays never allocated (MX* 0) are left alone, and the first failure returns at once,
    // leaving later arrays as they were.
    seaway_definition() = SeawayDefinition{};
    WaveComponentArrays& w = wave_component_arrays();
    status = 0;
    if (w.MXWAVE != 0 && !allocate_components(w, 1)) {
        report(msg::ALLOCATING);
        status = 1;
        return;
    }
    if (w.MXWAVEPRM != 0) {
        if (!allocate_seaway_data(w.WAVEPRM, 2)) {
            w.MXWAVEPRM = 0;
            report(msg::ALLOCATING);
            status = 1;
            return;
        }
        w.MXWAVEPRM = 2;
    }
    if (w.MXWSC != 0) {
        // The scaling arrays are handled as a pair; if either fails both are freed.
        if (!allocate_seaway_data(w.WSCSTP, 1) || !allocate_seaway_data(w.WSCFAC, 1)) {
            std::vector<int>().swap(w.WSCSTP);
            std::vector<float>().swap(w.WSCFAC);
            w.MXWSC = 0;
            report(msg::ALLOCATING);
            status = 1;
            return;
        }
        w.MXWSC = 1;
    }
}

void AllocWaveArrays(int n, int& status) {
    WaveComponentArrays& w = wave_component_arrays();
    status = 0;
    // Equal length returns with contents intact; any other n reallocates and zeroes every array,
    // so n=0 with MXWAVE=1 still gives one fresh zero entry.
    if (n == w.MXWAVE) return;
    if (!allocate_components(w, std::max(n, 1))) {
        report(msg::ALLOCATING);
        status = 1;
    }
}

void AllocWaveKindParams(int n, int& status) {
    WaveComponentArrays& w = wave_component_arrays();
    status = 0;
    if (n == w.MXWAVEPRM) return;
    const int m = std::max(n, 2);
    if (!allocate_seaway_data(w.WAVEPRM, m)) {
        w.MXWAVEPRM = 0;
        report(msg::ALLOCATING);
        status = 1;
        return;
    }
    w.MXWAVEPRM = m;
}

void AllocWaveScaling(int n, int& status) {
    WaveComponentArrays& w = wave_component_arrays();
    status = 0;
    if (n == w.MXWSC) return;
    const int m = std::max(n, 1);
    if (!allocate_seaway_data(w.WSCSTP, m) || !allocate_seaway_data(w.WSCFAC, m)) {
        std::vector<int>().swap(w.WSCSTP);
        std::vector<float>().swap(w.WSCFAC);
        w.MXWSC = 0;
        report(msg::ALLOCATING);
        status = 1;
        return;
    }
    w.MXWSC = m;
}

void ReallocWaveArrays(int nadd, int& status) {
    WaveComponentArrays& w = wave_component_arrays();
    status = 0;
    if (nadd <= 0) return;
    const int nwave = seaway_definition().NWAVE;
    const long long n = static_cast<long long>(std::max(nwave, 0)) + nadd;
    // Only the components that are both defined and held can be kept.
    const std::size_t keep = static_cast<std::size_t>(std::clamp<long long>(nwave, 0, w.MXWAVE));
    std::array<std::vector<float>, 4> kept;
    auto arrays = component_arrays(w);
    // Copies of the kept prefix survive the reallocation, which zeroes all arrays: NWAVE 10,
    // MXWAVE 8 and nadd 5 give 15 entries with the first 8 of FREQW, PHASEW, AMPW0 and HEADW
    // restored, and the other four zeroed.
    for (int a = 0; a < 4; ++a) kept[a].assign(arrays[a]->begin(), arrays[a]->begin() + keep);
    // On failure every array is freed and the kept values are dropped.
    if (!allocate_components(w, n)) {
        report(msg::REALLOCATING);
        status = 1;
        return;
    }
    for (int a = 0; a < 4; ++a) std::copy(kept[a].begin(), kept[a].end(), arrays[a]->begin());
}

bool SpectralKind(int isea) { return isea == 2 || isea == 6 || isea == 7 || isea == 8; }

int SpectralComponentCount(int nfreq, int nhead) {
    // An even head count is made odd: nfreq 80 and nhead 4 give 80*5 = 400; the 64-bit product is
    // then clamped to [-1, INT_MAX].
    const long long h = nhead % 2 == 0 ? static_cast<long long>(nhead) + 1 : nhead;
    return static_cast<int>(std::clamp(static_cast<long long>(nfreq) * h, -1LL, static_cast<long long>(INT_MAX)));
}

}  // namespace zeview::seaway
