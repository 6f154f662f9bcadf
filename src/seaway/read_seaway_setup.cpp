// read_seaway_setup.cpp: AllocSpectralWave, the set-up of a seaway just read (spectral
// components, the added band, radians, wave numbers, heading cosines and sines, the
// second-order Stokes coefficients, the order of the wave-scaling breakpoints); the check
// of the echoed components against their rebuild; the seaway as one record of reals.
#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "modules/env_modules.hpp"
#include "modules/options.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {

namespace {

// Degrees to radians: AllocSpectralWave applies it to the component headings and phases and to the
// heading of kind 5 (WAVEPRM[1]).
constexpr float DEG = 3.1415927F / 180.0F;
// Radians back to degrees, so that GetZEMASeaway writes phases and headings in the degrees that
// SetSpectrum reads.
constexpr float RAD_TO_DEG = 57.295776F;
// The first file version whose header holds the derived data (the components as used).
constexpr int FIRST_DERIVED_DATA_VERSION = 307;

bool spectral(int isea) { return SpectralKind(isea); }
int request(int nfreq, int nhead) { return SpectralComponentCount(nfreq, nhead); }

// The message on unit 6, then a second line with the frequency and heading counts that were asked
// for.
void report_alloc(core::ErrorText what, int nfreq, int nhead) {
    core::write(6, "(a)", what);
    core::write(6, "(a,i5,a,i5,a)", "         with ", nfreq, " frequencies and", nhead, " headings");
}

// Phase differences in radians, taken over the whole circle.
float angle_diff(float a, float b) { return std::abs(std::remainder(a - b, 2.0F * 3.1415927F)); }

}  // namespace

// The spectral options of the options module as one SpectralOptions value, for the rebuilds of
// CompareRebuiltComponents, SetUpReadSeaway and SetSpectrum.
SpectralOptions held_spectral_options() {
    const modules::OPTIONS_DATA& o = modules::options_data();
    SpectralOptions s;
    s.distopt = o.SPEC_DISTOPT;
    s.cutoff = o.SPEC_CUTOFF;
    s.phaseoption = o.SPEC_PHASEOPTION;
    s.phasefile = o.SPEC_PHASEFILE;
    s.spreadopt = o.SPEC_SPREADOPT;
    s.range = {o.SPEC_FREQ1, o.SPEC_FREQ2};
    return s;
}

// The ADDSEA module as a SecondBand; its SPECPAR becomes the band's SEAPRM.
SecondBand held_second_band() {
    const modules::ADDSEA_DATA& a = modules::addsea_data();
    SecondBand b;
    b.ISEA = a.ISEA;
    b.NFREQ = a.NFREQ;
    b.NHEAD = a.NHEAD;
    b.IWVRLZ = a.IWVRLZ;
    b.SEAPRM = a.SPECPAR;
    b.SEAHD = a.SEAHD;
    b.SPREAD = a.SPREAD;
    b.range = a.SPEC_FREQ;
    return b;
}

// Fills the component arrays from the seaway definition and then from the added band, and only
// then converts them. status is 0 on success; an allocation failure returns at once with status
// nonzero; a failed second-order fit of kind 5 sets 1 but the breakpoints are still sorted.
void AllocSpectralWave(float depth, const SpectralOptions& opt, const SecondBand& band, int phasefile_switch,
                       int version, int& status) {
    SeawayDefinition& sd = seaway_definition();
    WaveComponentArrays& w = wave_component_arrays();
    status = 0;
    if (spectral(sd.ISEA)) {
        const int n = request(sd.NFREQ, sd.NHEAD);
        // The count restarts at zero, so the builders fill from the first slot; the band below is
        // handed this same count after the main seaway has set it.
        sd.NWAVE = 0;
        AllocWaveArrays(n, status);
        if (status != 0) {
            report_alloc("ERR??? - Memory allocation failed for spectral based incident wave", sd.NFREQ, sd.NHEAD);
            return;
        }
        // Switch 1 reads the phase file with the options; version 0 or above 294 uses the current
        // builder; older versions use the old one, which takes only the first two parameters.
        if (phasefile_switch == 1) {
            ReadWavePhaseFile(1.0F, sd.ISEA, sd.SEAPRM, sd.SEAHD, sd.SPREAD, opt.range, sd.NFREQ, sd.NHEAD, sd.IWVRLZ,
                              sd.NWAVE, w.FREQW, w.PHASEW, w.AMPW0, w.HEADW, opt);
        } else if (version > 294 || version == 0) {
            SpectralWaveComponents(1.0F, sd.SEAPRM, sd.SEAHD, sd.SPREAD, sd.NFREQ, sd.NHEAD, sd.IWVRLZ, sd.NWAVE,
                                   w.FREQW, w.PHASEW, w.AMPW0, w.HEADW);
        } else {
            SpectralWaveComponentsOld(1.0F, sd.SEAPRM[0], sd.SEAPRM[1], sd.SEAHD, sd.NFREQ, sd.NHEAD, sd.NWAVE,
                                      w.FREQW, w.PHASEW, w.AMPW0, w.HEADW);
        }
    }
    if (spectral(band.ISEA)) {
        // A copy passed by reference: whatever the reader does to the heading count stays out of
        // ADDSEA here, and SetUpReadSeaway adjusts the module afterwards.
        int nhead = band.NHEAD;
        ReallocWaveArrays(request(band.NFREQ, nhead), status);
        if (status != 0) {
            report_alloc("ERR??? - Memory allocation failed for adding 2nd spectral based incident wave", band.NFREQ,
                         band.NHEAD);
            return;
        }
        ReadWavePhaseFile(1.0F, band.ISEA, band.SEAPRM, band.SEAHD, band.SPREAD, band.range, band.NFREQ, nhead,
                          band.IWVRLZ, sd.NWAVE, w.FREQW, w.PHASEW, w.AMPW0, w.HEADW, opt);
    }
    const int isea = sd.ISEA;
    // The conversion loop is bounded by MXWAVE, so a count larger than the allocation writes
    // nothing past its end; wave numbers use gravity 1 because all values are non-dimensional
    // here.
    if ((isea == 1 || isea == 3 || spectral(isea)) && sd.NWAVE > 0) {
        const auto n = std::min(static_cast<std::size_t>(sd.NWAVE), static_cast<std::size_t>(std::max(w.MXWAVE, 0)));
        for (std::size_t i = 0; i < n; ++i) {
            w.WAVNUMW[i] = WaveNumberFromFrequency(w.FREQW[i], 1.0F, depth);
            // The heading turns into radians before its cosine and sine are taken.
            w.HEADW[i] *= DEG;
            w.PHASEW[i] *= DEG;
            w.COSHEADW[i] = std::cos(w.HEADW[i]);
            w.SINHEADW[i] = std::sin(w.HEADW[i]);
        }
    }
    // Kind 5 keeps its one heading in WAVEPRM[1]; its cosine and sine go into slot 0 of the
    // heading arrays.
    if (isea == 5 && w.WAVEPRM.size() >= 2 && !w.COSHEADW.empty()) {
        w.WAVEPRM[1] *= DEG;
        w.COSHEADW[0] = std::cos(w.WAVEPRM[1]);
        w.SINHEADW[0] = std::sin(w.WAVEPRM[1]);
        if (!SecondOrderWaveCoefs(w.WAVEPRM, depth)) status = 1;
    }
    // Breakpoints are sorted by step, and each factor moves with its step. The sort is stable, so
    // equal steps keep their order: steps {50, 10, 10} with factors {a, b, c} become {10, 10, 50}
    // with {b, c, a}.
    if (sd.NWSC > 1) {
        const auto n = std::min({static_cast<std::size_t>(sd.NWSC), w.WSCSTP.size(), w.WSCFAC.size()});
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return w.WSCSTP[a] < w.WSCSTP[b]; });
        std::vector<int> stp(n);
        std::vector<float> fac(n);
        for (std::size_t i = 0; i < n; ++i) {
            stp[i] = w.WSCSTP[order[i]];
            fac[i] = w.WSCFAC[order[i]];
        }
        std::copy(stp.begin(), stp.end(), w.WSCSTP.begin());
        std::copy(fac.begin(), fac.end(), w.WSCFAC.begin());
    }
}

// Rebuilds the components from the spectrum into the module records, keeps that result, then puts
// back the components that were read, so the read ones stay in use. It warns about the first
// component (1-based) that differs, or the first extra one the rebuild produced.
void CompareRebuiltComponents(float depth, int version) {
    SeawayDefinition& sd = seaway_definition();
    WaveComponentArrays& w = wave_component_arrays();
    if (!spectral(sd.ISEA) || sd.NWAVE <= 0) return;
    const SeawayDefinition read_sd = sd;
    const WaveComponentArrays read_w = w;
    // The rebuild runs on the module's records, which get the components read back after.
    int status = 0;
    AllocSpectralWave(depth, held_spectral_options(), held_second_band(), 0, version, status);
    // A failed rebuild counts as no components; the restore still happens before the return.
    const int built = status == 0 ? sd.NWAVE : 0;
    const WaveComponentArrays rebuilt = w;
    sd = read_sd;
    w = read_w;
    if (status != 0) return;
    const int n = std::min(built, read_sd.NWAVE);
    float amax = 0.0F;
    // The largest read amplitude sets the amplitude tolerance, so small components are measured
    // against it rather than against themselves.
    for (int i = 0; i < n; ++i) amax = std::max(amax, std::abs(read_w.AMPW0[static_cast<std::size_t>(i)]));
    // Relative tolerance 1e-5 of the larger of scale and |a|; with scale 0 it is purely relative.
    // For example, a = 1.0 and b = 1.00002 differ by 2e-5 > 1e-5, so they count as different.
    auto differ = [](float a, float b, float scale) { return std::abs(a - b) > 1.0e-5F * std::max(scale, std::abs(a)); };
    int first = 0;
    for (int i = 0; i < n && first == 0; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (differ(rebuilt.FREQW[k], read_w.FREQW[k], 0.0F) || differ(rebuilt.AMPW0[k], read_w.AMPW0[k], amax) ||
            angle_diff(rebuilt.PHASEW[k], read_w.PHASEW[k]) > 1.0e-4F ||
            angle_diff(rebuilt.HEADW[k], read_w.HEADW[k]) > 1.0e-4F ||
            differ(rebuilt.WAVNUMW[k], read_w.WAVNUMW[k], 0.0F))
            first = i + 1;
    }
    // A rebuild with more components than were read flags the first extra one; fewer components
    // built is not reported.
    if (first == 0 && built > read_sd.NWAVE) first = read_sd.NWAVE + 1;
    if (first == 0) return;
    core::write(6, "(a,i6,a)", "WRN??? - The seaway rebuilt from its spectrum differs from the echoed wave component",
                first, ";");
    core::write(6, "(a)", "         the components of the derived data echo are used");
}

// Version 0 or one at or above 307 with a non-spectral kind: nothing to do. A spectral seaway that
// came with its components: compared against a rebuild. Otherwise the components are built; if
// that fails the seaway data are reset, and the run stops if the reset fails too.
void SetUpReadSeaway(float depth, int version) {
    const SeawayDefinition& sd = seaway_definition();
    // A file older than its derived data block holds the components of the control data
    // only, in degrees and without wave numbers: they are completed here as for a seaway
    // typed in, else the wave would stand still in space.
    const bool echoed_only = version > 0 && version < FIRST_DERIVED_DATA_VERSION;
    if (!spectral(sd.ISEA) && !echoed_only) return;
    if (sd.NWAVE > 0 && !echoed_only) {
        CompareRebuiltComponents(depth, version);
        return;
    }
    int status = 0;
    const SecondBand band = held_second_band();
    AllocSpectralWave(depth, held_spectral_options(), band, 0, version, status);
    if (status == 0) {
        // The band was built with an odd number of headings, as its check announced.
        if (spectral(band.ISEA) && band.NHEAD % 2 == 0) modules::addsea_data().NHEAD = band.NHEAD + 1;
        return;
    }
    ResetSeawayData(status);
    if (status != 0) core::STOPRUN(1, "Severe Memory allocation ERROR - giving up");
    core::write(6, "(a)", "Incident wave data will not be available");
}

// The length of the record GetZEMASeaway writes: the values of the kind, plus one breakpoint
// count, plus two per breakpoint. For example, NWAVE 10 and NWSC 2 give 4·10 + 4 + 1 + 4 = 49.
int GetSeaway() {
    const SeawayDefinition& sd = seaway_definition();
    const WaveComponentArrays& w = wave_component_arrays();
    int n = 0;
    switch (sd.ISEA) {
        // Kind 0 has only ISEA, gravity and depth.
        case 0:
            n = 3;
            break;
        case 1:
        case 2:
        case 6:
        case 7:
        case 8:
            n = 4 * sd.NWAVE + 4;
            break;
        case 3:
            // Kind 3 is the three leading values, the NWAVES count and one component of four.
            n = 8;
            break;
        case 4:
            // Kinds 4 and 5 are the five leading values plus six or three per table entry, capped
            // so the count stays an int.
            n = w.WAVEPRM.size() >= 2 ? static_cast<int>(std::min(6 * table_count(w.WAVEPRM[0]) * table_count(w.WAVEPRM[1]) + 5, 2000000000LL)) : 5;
            break;
        case 5:
            n = w.WAVEPRM.empty() ? 5 : static_cast<int>(std::min(3 * table_count(w.WAVEPRM[0]) + 5, 2000000000LL));
            break;
        default:
            core::STOPRUN(1, "LOGICAL ERROR in GetSeaway");
    }
    return n + 1 + 2 * sd.NWSC;
}

// Writes the seaway in output units: frequencies times sqrt(g/l), amplitudes and depth times l,
// phases and headings in degrees. put goes on counting past the end of rec but drops the values,
// so a short record is truncated, not overrun.
void GetZEMASeaway(std::span<float> rec, float depth, float g, float l) {
    const SeawayDefinition& sd = seaway_definition();
    const WaveComponentArrays& w = wave_component_arrays();
    if (sd.ISEA < 0 || sd.ISEA > 8) core::STOPRUN(1, "LOGICAL ERROR in GetZEMASeaway");
    const float fs = std::sqrt(g / l);
    std::size_t p = 0;
    auto put = [&](float v) {
        if (p < rec.size()) rec[p] = v;
        ++p;
    };
    put(static_cast<float>(sd.ISEA));
    put(g);
    put(depth * l);
    auto component = [&](std::size_t i) {
        put(w.FREQW[i] * fs);
        put(w.PHASEW[i] * RAD_TO_DEG);
        put(w.AMPW0[i] * l);
        put(w.HEADW[i] * RAD_TO_DEG);
    };
    switch (sd.ISEA) {
        case 1:
        case 2:
        case 6:
        case 7:
        case 8:
            put(static_cast<float>(sd.NWAVE));
            for (int i = 0; i < sd.NWAVE; ++i) component(static_cast<std::size_t>(i));
            break;
        case 3:
            put(static_cast<float>(sd.NWAVES));
            component(0);
            break;
        case 4: {
            put(w.WAVEPRM[0]);
            put(w.WAVEPRM[1]);
            const long long m = std::min(table_count(w.WAVEPRM[0]) * table_count(w.WAVEPRM[1]),
                                         static_cast<long long>(w.WAVEPRM.size() - 2) / 6);
            for (long long j = 0; j < m; ++j) {
                // Each kind 4 entry has six values; the first two are divided by l and the third
                // multiplied, the reverse of what SetSpectrum does.
                const float* md = &w.WAVEPRM[static_cast<std::size_t>(6 * j + 2)];
                put(md[0] / l);
                put(md[1] / l);
                put(md[2] * l);
                put(md[3]);
                put(md[4] * fs);
                put(md[5]);
            }
            break;
        }
        case 5: {
            put(w.WAVEPRM[0]);
            put(w.WAVEPRM[1]);
            const long long m = std::min(table_count(w.WAVEPRM[0]), static_cast<long long>(w.WAVEPRM.size() - 2) / 3);
            // Starting at j = 1, each triple sits at 3j−1 .. 3j+1 (2, 3, 4 for the first), after
            // the two table sizes.
            for (long long j = 1; j <= m; ++j) {
                put(w.WAVEPRM[static_cast<std::size_t>(3 * j - 1)] * l);
                put(w.WAVEPRM[static_cast<std::size_t>(3 * j)]);
                put(w.WAVEPRM[static_cast<std::size_t>(3 * j + 1)] * fs);
            }
            break;
        }
        default:
            break;
    }
    put(static_cast<float>(sd.NWSC));
    for (int i = 0; i < sd.NWSC; ++i) {
        put(static_cast<float>(w.WSCSTP[static_cast<std::size_t>(i)]));
        put(w.WSCFAC[static_cast<std::size_t>(i)]);
    }
}

// Reads a record in GetZEMASeaway's layout back into the module; values past the end of rec read
// as 0. Every spectral kind comes back as kind 1, explicit components; any kind other than 1–4,
// kind 5 among them, ends with no components and no kind parameters.
void SetSpectrum(std::span<const float> rec, float& depth, float g, float l, int first_step, int& status) {
    SeawayDefinition& sd = seaway_definition();
    WaveComponentArrays& w = wave_component_arrays();
    status = 0;
    std::size_t p = 0;
    auto next = [&]() { return p < rec.size() ? rec[p++] : 0.0F; };
    auto inext = [&]() { return core::NINTR(next()); };
    sd.ISEA = inext();
    const float grec = next();
    bool failed = false;
    if (grec <= 0.0F) {
        core::write(6, "(a,f10.5)", "ERROR in SetSpectrum : illegal value for gravity constant=", grec);
        failed = true;
    } else if (std::abs(grec - g) > 0.1F * g) {
        core::write(6, "(a,f10.5)", "ERROR in SetSpectrum : gravity constant in seaway definition =", grec);
        core::write(6, "(a,f10.5)", "             does not match gravity constant in simulation setup  =", g);
        failed = true;
    } else if (std::abs(grec - g) > 0.01F * g) {
        core::write(6, "(a,f10.5)", "WARNING in SetSpectrum : gravity constant in seaway definition =", grec);
        core::write(6, "(a,f10.5)", "         does not exactly match gravity constant in simulation setup  =", g);
    }
    depth = next() / l;
    // sqrt(l/g) undoes the write's sqrt(g/l) on frequencies.
    const float fs = std::sqrt(l / g);
    int st = 0;
    auto component = [&](std::size_t i) {
        w.FREQW[i] = next() * fs;
        w.PHASEW[i] = next();
        w.AMPW0[i] = next() / l;
        // Phases and headings stay in degrees here; the closing AllocSpectralWave converts them
        // and adds the wave numbers.
        w.HEADW[i] = next();
    };
    switch (sd.ISEA) {
        case 1:
        case 2:
        case 6:
        case 7:
        case 8: {
            sd.ISEA = 1;
            sd.NWAVE = std::max(inext(), 0);
            AllocWaveArrays(sd.NWAVE, st);
            if (st == 0) AllocWaveKindParams(0, st);
            sd.NWAVES = 0;
            if (st == 0)
                for (int i = 0; i < sd.NWAVE; ++i) component(static_cast<std::size_t>(i));
            break;
        }
        case 3:
            sd.NWAVE = 1;
            AllocWaveArrays(1, st);
            if (st == 0) AllocWaveKindParams(0, st);
            sd.NWAVES = inext();
            if (st == 0) component(0);
            break;
        case 4: {
            AllocWaveArrays(0, st);
            sd.NWAVE = 0;
            const float d1 = next(), d2 = next();
            // The table size is held between 0 and one million entries before it sizes the
            // allocation.
            const int m = static_cast<int>(std::clamp(table_count(d1) * table_count(d2), 0LL, 1000000LL));
            if (st == 0) AllocWaveKindParams(6 * m + 2, st);
            if (st == 0) {
                w.WAVEPRM[0] = d1;
                w.WAVEPRM[1] = d2;
                for (int j = 0; j < m; ++j) {
                    float* md = &w.WAVEPRM[static_cast<std::size_t>(6 * j + 2)];
                    md[0] = next() * l;
                    md[1] = next() * l;
                    md[2] = next() / l;
                    md[3] = next();
                    md[4] = next() * fs;
                    md[5] = next();
                }
            }
            break;
        }
        default:
            sd.NWAVE = 0;
            sd.NWAVES = 0;
            AllocWaveKindParams(0, st);
            break;
    }
    // Breakpoint steps are made relative to first_step: step 100 with first_step 91 becomes 10.
    // They are computed wide and clamped to the int range.
    if (sd.ISEA > 0 && first_step > 0) {
        sd.NWSC = std::max(inext(), 0);
        int s2 = 0;
        AllocWaveScaling(sd.NWSC, s2);
        if (s2 != 0) st = 1;
        for (int i = 0; i < sd.NWSC && s2 == 0; ++i) {
            const long long step = static_cast<long long>(inext()) - first_step + 1;
            w.WSCSTP[static_cast<std::size_t>(i)] = static_cast<int>(std::clamp<long long>(step, INT_MIN, INT_MAX));
            w.WSCFAC[static_cast<std::size_t>(i)] = next();
        }
    } else {
        sd.NWSC = 0;
    }
    int s3 = 0;
    SpectralOptions opt = held_spectral_options();
    AllocSpectralWave(depth, opt, SecondBand{}, 1, 0, s3);
    // One status for a gravity refusal, any allocation failure, or a failed set-up.
    status = (failed || st != 0 || s3 != 0) ? 1 : 0;
}

}  // namespace zeview::seaway
