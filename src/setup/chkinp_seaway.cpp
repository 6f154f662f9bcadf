// chkinp_seaway.cpp: the checks of CHKINP on the seaway of record !21, the additional
// seaway, the free-surface differencing, the kernel switch, time stepping and memory.
#include <algorithm>
#include <string_view>

#include "setup/chkinp_internal.hpp"
#include "config/echo_read.hpp"
#include "setup/validate_messages.hpp"
#include "config/dims.hpp"

namespace zeview::config::detail {
namespace {

// The spectral kinds, which are also tested on the additional seaway's ISEA.
bool is_spectral(int isea) { return isea == 2 || isea == 6 || isea == 7 || isea == 8; }

// WAVEPAR(i), 1-based, as a count cut towards zero; 0 when the array is shorter.
int wave_count(const seaway::WaveComponentArrays& w, std::size_t i) {
    // `i` is 1-based; for example with one WAVEPRM entry, i = 2 gives 0.
    return i <= w.WAVEPRM.size() ? trunc_count(w.WAVEPRM[i - 1]) : 0;
}

// The spectral parameters: the header line before the first failing one, then one error
// with its parameter and rule lines per failing parameter. Comparisons are written so
// that a value that is not a number passes.
struct SpectrumCheck {
    // Shared by every failure of one call; the header is a note, so only the parameter errors add
    // to the counter.
    InputCheck& k;
    bool header = false;
    void fail(std::string_view label, float value, std::string_view rule) {
        if (!header) k.note(msg::ERR108);
        header = true;
        k.error(msg::ERR108_PARAMETER, label, value, rule);
    }
};

// The meaning of each SEAPRM slot depends on ISEA; kinds other than 2, 6, 7 and 8 check nothing.
void check_spectrum(InputCheck& k) {
    const std::array<float, 6>& p = k.sea.SEAPRM;
    SpectrumCheck s{k};
    switch (k.sea.ISEA) {
        case 7:
            // Kind 7 has two components, each with a height, a modal period and a shape held in
            // the range 0.1 to 10.
            if (p[0] <= 0.0f) s.fail(msg::SIGWHT1, p[0], msg::MUST_BE_POSITIVE);
            if (p[1] < 0.0f) s.fail(msg::TMODAL1, p[1], msg::POSITIVE_OR_ZERO);
            if (p[2] < 0.1f || p[2] > 10.0f) s.fail(msg::SHAPE1, p[2], msg::SHAPE_RANGE);
            if (p[3] < 0.0f) s.fail(msg::SIGWHT2, p[3], msg::POSITIVE_OR_ZERO);
            if (p[3] > 0.0f) {  // the second component only when it has a height
                if (p[4] < 0.0f) s.fail(msg::TMODAL2, p[4], msg::POSITIVE_OR_ZERO);
                if (p[5] < 0.1f || p[5] > 10.0f) s.fail(msg::SHAPE2, p[5], msg::SHAPE_RANGE);
            }
            break;
        case 8:
            if (p[0] <= 0.0f) s.fail(msg::SIGWHT, p[0], msg::MUST_BE_POSITIVE);
            if (p[1] <= 0.0f) s.fail(msg::TMODAL, p[1], msg::MUST_BE_POSITIVE);
            if (p[2] < 1.0f || p[2] > 7.0f) s.fail(msg::PEAKPRM, p[2], msg::PEAK_RANGE);
            break;
        case 6:
            if (p[0] <= 0.0f) s.fail(msg::VWIND10, p[0], msg::MUST_BE_POSITIVE);
            if (p[1] <= 0.0f) s.fail(msg::FETCH, p[1], msg::MUST_BE_POSITIVE);
            if (p[2] < 1.0f || p[2] > 7.0f) s.fail(msg::PEAKPRM, p[2], msg::PEAK_RANGE);
            break;
        case 2:
            if (p[0] <= 0.0f) s.fail(msg::SIGWHT, p[0], msg::MUST_BE_POSITIVE);
            // Kind 2 allows a zero modal period but needs a positive height.
            if (p[1] < 0.0f) s.fail(msg::TMODAL, p[1], msg::POSITIVE_OR_ZERO);
            break;
        default:
            break;
    }
}

// Frequencies and headings of a spectral seaway. NHEAD is only made odd when the
// components are built; here it is a warning.
void check_discretisation(InputCheck& k) {
    const int nfreq = k.sea.NFREQ, nhead = k.sea.NHEAD;
    if (nfreq <= 1) k.error(msg::ERR138_NFREQ);
    if (nhead <= 0) k.error(msg::ERR138_NHEAD);
    // NHEAD 0 or a negative even value also gets this warning, next to the error above.
    if (nhead % 2 == 0) k.note(msg::WRN139_ODD);
    if (nfreq < 5) k.note(msg::WRN139_NFREQ);
    if (nhead == 2 || nhead == 3) k.note(msg::WRN139_NHEAD);
    // For example NHEAD 5 with SPREAD 90 covers 450 degrees and warns.
    if (nhead > 1 && static_cast<float>(nhead) * k.sea.SPREAD > 360.0f) k.note(msg::WRN139_SPREAD);
}

void check_kind(InputCheck& k) {
    const seaway::SeawayDefinition& sea = k.sea;
    const int mixed = k.c.MIXED;
    switch (sea.ISEA) {
        case 0:
            break;
        case 1: {
            // A non-positive count ends the case before any frequency is read.
            if (sea.NWAVES <= 0) {
                k.error(msg::ERR105, sea.NWAVES);
                break;
            }
            // Only frequencies that are actually present are counted, but ERR199 reports them
            // against the full NWAVES.
            const int n = std::min<int>(sea.NWAVES, static_cast<int>(k.waves.FREQW.size()));
            const int nbad = static_cast<int>(
                std::count_if(k.waves.FREQW.begin(), k.waves.FREQW.begin() + n,
                              [](float f) { return f <= 0.0f; }));
            if (nbad != 0) k.error(msg::ERR199, nbad, sea.NWAVES);
            break;
        }
        case 2:
        case 6:
        case 7:
        case 8:
            check_spectrum(k);
            check_discretisation(k);
            break;
        case 3: {
            const int wspec = sea.NWAVES;  // the Stokes order of kind 3
            if (wspec < 0 || wspec > 5) k.error(msg::ERR107, wspec);
            // Any depth above 1e-6 is refused for kind 3.
            if (k.c.WDEPTH > 1.0e-6f) k.error(msg::ERR191);
            if (k.NLFS >= 2 && k.NLFS <= 4) k.error(msg::ERR192);
            if (is_irf(mixed)) k.error(msg::ERR198_STOKES);
            break;
        }
        case 4: {
            // Kind 4 needs the first two WAVEPRM counts to be positive; a missing entry reads as 0
            // and fails.
            const int dim1 = wave_count(k.waves, 1), dim2 = wave_count(k.waves, 2);
            if (dim1 <= 0) k.error(msg::ERR326_DIM1, dim1);
            if (dim2 <= 0) k.error(msg::ERR326_DIM2, dim2);
            if (is_irf(mixed)) k.error(msg::ERR198_ALTLIN);
            break;
        }
        case 5: {
            const int nmode = wave_count(k.waves, 1);
            if (nmode <= 0) k.error(msg::ERR326_NMODE, nmode);
            if (is_irf(mixed)) k.error(msg::ERR198_STOKES2);
            break;
        }
        default:
            // Any ISEA below 0 or above 8 reaches this case.
            k.error(msg::ERR104, sea.ISEA);
            break;
    }
}

// MIXED 0 and 3 have no differencing to check.
void check_ifsdif(InputCheck& k) {
    const int mixed = k.c.MIXED, caltyp = k.c.CALTYP, ifsdif = k.IFSDIF;
    if (mixed == 0 || mixed == 3) return;
    constexpr int known[] = {-1, 0, 1, 3, 4, 5, 6, 10, 11, 12};
    const bool source_based = ifsdif == 0 || ifsdif == 10 || ifsdif == 11 || ifsdif == 12;
    // Only the first failing rule is reported; for example MIXED -1, CALTYP 1, IFSDIF 0 passes the
    // first two and gets ERR189.
    if (std::find(std::begin(known), std::end(known), ifsdif) == std::end(known))
        k.error(msg::ERR113, ifsdif);
    else if (caltyp == 4 && source_based)
        k.error(msg::ERR168, ifsdif);
    else if (mixed < 0 && caltyp != 4 && ifsdif == 0)
        k.error(msg::ERR189, ifsdif);
}

}  // namespace

// The seaway kind is checked first, then the additional seaway, the wave-component count, time
// stepping and memory.
void check_seaway(InputCheck& k) {
    const CONTROL_DATA& c = k.c;
    const int isea = k.sea.ISEA;
    check_kind(k);
    // An additional spectral seaway cannot combine with kinds 3, 4 or 5.
    if (is_spectral(k.addsea_isea) && (isea == 3 || isea == 4 || isea == 5)) k.error(msg::ERRADDSEA05);
    if (isea > 0 && (k.sea.NWSC < 0 || k.sea.NWSC > MXSPEC)) k.error(msg::ERR154, k.sea.NWSC, MXSPEC);
    // A non-IRF impulsive case refuses every seaway except ISEA 0.
    if (isea != 0 && !is_irf(c.MIXED) && c.MOTYPE == 1) k.error(msg::ERR111);
    if (k.complete) check_ifsdif(k);
    if (k.complete && (c.IVEC < 0 || c.IVEC > 1)) k.error(msg::ERR114, c.IVEC);
    // NSTEP is checked even under relaxed checking.
    if (c.NSTEP < 0) k.error(msg::ERR117, c.NSTEP);
    if (k.complete && c.DTH <= 0.0f) k.error(msg::ERR118, c.DTH);
    // MBEG -1 passes, 0 to 299 only get advice, and 300 or more passes silently.
    if (k.complete && (c.MIXED == 1 || (c.MIXED == 2 && c.MOTYPE == 1))) {
        if (k.MBEG < -1)
            k.error(msg::ERR119_NEGATIVE, k.MBEG);
        else if (k.MBEG >= 0 && k.MBEG < 300)
            k.note(msg::ERR119_SMALL, k.MBEG);  // advice only: not counted
    }
}

}  // namespace zeview::config::detail
