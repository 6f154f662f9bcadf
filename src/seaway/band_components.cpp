// band_components.cpp: the wave components of a spectral seaway as the simulator built
// them: the Bretschneider components of the current and the older builder, the band built
// under the spectral options, the short phase tables, the phase file and the ran2 generator.
//
//   ran2: W.H. Press et al., Numerical Recipes, 2nd ed. (1992) sec. 7.1, after P. L'Ecuyer,
//   Comm. ACM 31 (1988) 742-774, with the Bays-Durham shuffle.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/script.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {

namespace {

// Builds the discrete components of a spectral seaway by filling frequency, amplitude, phase and
// heading arrays, one entry per frequency and heading, with the heading as the outer index. The
// current and older Bretschneider builders share one template that picks the frequency band and
// heading widths; they differ only in the phase table they index. ReadWavePhaseFile discretises a
// spectrum through DiscretiseSpectrum, may perturb the frequencies, and takes phases from a file,
// a table or UniformRandom. UniformRandom keeps its shuffle table in the shared
// uniform_random_state, so a restarting seed resets that state for every caller.
constexpr float PI = 3.1415927F;
constexpr float TWO_PI = 6.2831853F;
// The most phases ReadWavePhaseFile accepts from a phase file; any value beyond this stops the run
// once the file has been read.
constexpr int PHASE_CAPACITY = 10000;
// The phase file and its copy without comments.
constexpr int PHASE_FILE_UNIT = 60, PHASE_COPY_UNIT = 62;

// Phase angles in degrees. The current builder starts at entry iwvrlz - 1 and wraps modulo 271, so
// realisation 1 gives component 1 entry 0.
constexpr std::array<float, 271> PHASETAB271{
    -135.1F, -41.3F, -124.8F, -148.3F, -41.2F, 127.0F, -107.4F, 21.3F, 101.0F, -151.4F,
    67.5F, -75.7F, -63.0F, -24.6F, -142.7F, 44.8F, -86.8F, -14.1F, -74.8F, 24.9F,
    -26.5F, 40.5F, 40.4F, -46.9F, 136.8F, -142.5F, 24.1F, -69.4F, 19.8F, 160.2F,
    -5.6F, -25.0F, -52.6F, 20.8F, -56.2F, -21.6F, -4.1F, 173.7F, -56.7F, -18.8F,
    -49.0F, -115.1F, -104.9F, 30.0F, 127.1F, 100.7F, -5.7F, 25.3F, 145.9F, -135.9F,
    -62.4F, 147.7F, -11.0F, 17.1F, -109.4F, -51.6F, 159.2F, 116.7F, -97.6F, 135.1F,
    -61.7F, 18.8F, 45.5F, 20.7F, -98.8F, 41.2F, 105.0F, -153.5F, -53.0F, -170.7F,
    65.9F, 91.0F, 124.9F, -172.3F, -53.1F, 141.2F, -166.8F, 83.5F, -129.8F, -42.8F,
    151.9F, -78.2F, -4.9F, -93.8F, -155.1F, 60.2F, 125.4F, -122.5F, -126.3F, -95.9F,
    57.5F, 54.6F, 118.7F, -132.1F, 119.9F, 135.5F, -92.1F, 24.3F, 92.1F, 97.9F,
    93.1F, -112.7F, -89.5F, 20.4F, -91.0F, -9.3F, -7.7F, -105.2F, 37.7F, -12.3F,
    -95.4F, -176.7F, 74.6F, 53.9F, 46.8F, 93.5F, 16.1F, -41.5F, 37.9F, 86.6F,
    86.5F, 66.5F, -86.0F, -170.0F, -115.3F, 76.4F, -13.2F, -89.4F, 166.9F, 117.0F,
    72.1F, -39.1F, -33.3F, 6.7F, 55.3F, 72.8F, -70.7F, -140.6F, -15.8F, -48.6F,
    -120.0F, 0.4F, -142.5F, 164.4F, 64.7F, 136.8F, 177.6F, -61.4F, -158.5F, 65.3F,
    -164.6F, -180.0F, 22.7F, 61.3F, -41.0F, 48.8F, 125.2F, -6.5F, -149.4F, 83.8F,
    -32.2F, -12.3F, 124.5F, -148.8F, 115.9F, -117.3F, -108.0F, -130.7F, 169.9F, -56.9F,
    -136.1F, 105.2F, -162.0F, 72.7F, 18.0F, 115.2F, -8.9F, -9.2F, 101.1F, -36.0F,
    -1.1F, 137.6F, -105.9F, 155.9F, 66.2F, 9.7F, -51.4F, 72.1F, -172.5F, 172.2F,
    84.7F, -13.1F, 119.2F, -31.4F, -42.6F, 38.4F, -92.0F, 54.0F, 61.2F, 145.1F,
    -25.7F, -25.0F, -78.0F, 4.2F, -71.4F, -80.6F, 123.7F, -75.7F, 161.8F, 99.9F,
    -120.0F, -173.7F, -15.3F, 56.0F, 38.6F, 46.2F, -40.6F, -23.3F, -12.7F, -165.3F,
    37.8F, -150.9F, 151.1F, 65.1F, 68.3F, -24.6F, -12.4F, -74.2F, 48.9F, 103.2F,
    -68.0F, -131.2F, -155.8F, -8.2F, 77.3F, -129.9F, 67.4F, 99.0F, 80.9F, -126.1F,
    -116.7F, 171.9F, -74.5F, 115.6F, -85.8F, -174.9F, -97.3F, -83.4F, -116.3F, -29.0F,
    168.7F, -154.7F, -99.0F, -175.4F, 40.4F, 77.5F, 61.2F, -132.1F, -99.2F, -149.6F,
    63.0F, 96.8F, 122.5F, -157.0F, 0.5F, -25.8F, -122.3F, 138.4F, 68.5F, -146.1F,
    -35.2F,
};

// Entries 40 to 99 of the older table; its first 40 are those of PHASETAB271.
constexpr std::array<float, 60> PHASETAB100_TAIL{
    -29.0F, -136.6F, -73.6F, 118.1F, -93.0F, 178.4F, -12.3F, 135.8F, 127.6F, -1.8F,
    148.8F, 1.7F, 95.3F, 22.6F, 165.5F, 61.9F, 130.6F, -67.1F, 131.0F, 106.5F,
    -173.4F, -167.6F, -72.8F, 122.9F, 121.1F, 15.3F, 79.3F, -66.3F, -28.1F, 134.3F,
    -93.5F, 139.0F, -3.0F, 92.7F, -156.4F, 122.3F, 64.7F, 132.8F, -134.3F, -142.4F,
    -42.7F, -73.0F, 171.1F, -162.6F, 171.8F, -97.9F, 16.0F, 99.8F, 101.2F, -75.7F,
    133.7F, -126.1F, 20.8F, 14.2F, -46.6F, -98.4F, 162.6F, 20.3F, 91.3F, -44.8F,
};

// Built once, on first use, from the first 40 entries of PHASETAB271 followed by the 60 of the
// tail; the returned reference lasts for the life of the program.
const std::array<float, 100>& phasetab100() {
    static const std::array<float, 100> t = [] {
        std::array<float, 100> v{};
        std::copy_n(PHASETAB271.begin(), 40, v.begin());
        std::copy(PHASETAB100_TAIL.begin(), PHASETAB100_TAIL.end(), v.begin() + 40);
        return v;
    }();
    return t;
}

// x mod n in 0..n-1 for any sign of x, so that no realisation number indexes before a table.
std::size_t wrap(long long x, long long n) { return static_cast<std::size_t>(((x % n) + n) % n); }

// The Bretschneider period of a height and period pair (the Pierson-Moskowitz modal period
// of the height when the period is not positive).
float modal_period(float g, float h, float t) {
    // A positive period is used as given. Otherwise the period is derived from the height and g
    // alone, so a zero period needs a positive height.
    return t > 0.0F ? t : TWO_PI * std::sqrt(2.236068F * h / (0.36003873F * g));
}

// Headings: widths B and offsets Q (radians) and the stretch factor F of the cos^2 law.
// spread > 1e-5 (used only when allowed) gives equal widths over nhead x spread degrees;
// otherwise the widths tile -90..90 degrees, growing by 1.1 away from the centre.
void headings(int nhead, float spread, bool use_spread, std::vector<float>& B, std::vector<float>& Q, float& F) {
    // Both vectors are resized to nhead, so the caller may pass vectors of any size.
    B.assign(static_cast<std::size_t>(nhead), 0.0F);
    Q.assign(static_cast<std::size_t>(nhead), 0.0F);
    // nhh is the centre index; with the odd nhead the builders pass, the headings lie symmetric
    // about it.
    const int nhh = nhead / 2;
    // A single heading carries the whole spectrum: both builders then use weight 1, whatever F is.
    if (nhead == 1) {
        B[0] = 1.0F;
        Q[0] = 0.0F;
        F = 0.0F;
        return;
    }
    // Example: nhead 5 and spread 10 give widths of 10 degrees at offsets -20, -10, 0, 10 and 20
    // degrees. F is 180 / 50 = 3.6, so the outer offsets reach F Q = 72 degrees inside the cos^2
    // law.
    if (use_spread && spread > 1.0e-5F) {
        for (int j = 0; j < nhead; ++j) {
            B[static_cast<std::size_t>(j)] = PI * spread / 180.0F;
            Q[static_cast<std::size_t>(j)] = static_cast<float>(j - nhh) * B[static_cast<std::size_t>(j)];
        }
        F = 180.0F / (static_cast<float>(nhead) * spread);
        return;
    }
    const float step = 1.1F - 1.0F;
    // h0 makes the nhead widths sum to pi. For nhead 3 (nhh 1), h0 = (pi/2) / (2.1 - 0.5) = 0.982
    // and the outer widths are 1.080, a total of 3.142.
    const float h0 = (PI / 2.0F) / ((std::pow(1.1F, static_cast<float>(nhh + 1)) - 1.0F) / step - 0.5F);
    B[static_cast<std::size_t>(nhh)] = h0;
    for (int m = 1; m <= nhh; ++m) {
        const float b = std::pow(1.1F, static_cast<float>(m)) * h0;
        B[static_cast<std::size_t>(nhh - m)] = b;
        B[static_cast<std::size_t>(nhh + m)] = b;
    }
    // Each offset is the centre of its width, with the strips laid edge to edge from -pi/2; in the
    // nhead 3 example Q is -1.031, 0 and 1.031.
    Q[0] = -PI / 2.0F + 0.5F * B[0];
    for (int j = 1; j < nhead; ++j)
        Q[static_cast<std::size_t>(j)] = Q[static_cast<std::size_t>(j - 1)] + 0.5F * (B[static_cast<std::size_t>(j - 1)] + B[static_cast<std::size_t>(j)]);
    // F 1 keeps the cos^2 law over the whole -90..90 degree span.
    F = 1.0F;
}

// The Bretschneider components of both builders;  gives the phase of component k
// (1-based).
template <class Phase>
void bretschneider(float g, float height, float period, float seahd, float spread, bool use_spread, int nfreq,
                   int& nhead, int& nwave, std::span<float> freqw, std::span<float> phasew, std::span<float> ampw0,
                   std::span<float> headw, Phase phase) {
    // nhead is made odd before any check, so the caller sees the odd count even when nothing is
    // built; nwave 0 marks a build that did not happen.
    if (nhead % 2 == 0) ++nhead;
    nwave = 0;
    if (nfreq < 2 || nhead < 1) return;
    const std::size_t total = static_cast<std::size_t>(nfreq) * static_cast<std::size_t>(nhead);
    // Arrays shorter than nfreq x nhead entries leave nwave at 0 instead of being written.
    if (freqw.size() < total || phasew.size() < total || ampw0.size() < total || headw.size() < total) return;
    const float T = modal_period(g, height, period);
    const float wm = TWO_PI / T;
    // S1 evaluates the kind-2 spectrum at one frequency through single-element spans.
    auto S1 = [&](float w) {
        float s = 0.0F;
        SPECTR(2, g, std::span<const float>(&w, 1), height, T, 0.0F, std::span<float>(&s, 1));
        return s;
    };
    // Frequency range: widen until both ends are below a thousandth of the peak.
    float wlo = 0.7F * wm, whi = 2.0F * wm;
    const float thr = S1(wm) / 1000.0F;
    // Each round lowers the low end by 20 percent and raises the high end by half the peak
    // frequency, but only at an end still above the threshold. The 1000 rounds bound the search.
    for (int guard = 0; guard < 1000; ++guard) {
        const bool lo = S1(wlo) > thr, hi = S1(whi) > thr;
        if (!lo && !hi) break;
        if (lo) wlo *= 0.8F;
        if (hi) whi += 0.5F * wm;
    }
    // Intervals growing by 1.25 below the peak and by r2 above it.
    const int nh = nfreq / 2;
    // D is 1-based with D[0] unused: D[nh] is the interval at the peak, and smaller indices lie
    // below it.
    std::vector<float> D(static_cast<std::size_t>(nfreq) + 1, 0.0F);  // D[1..nfreq]
    if (nh >= 2) {
        const float r = 1.25F;
        // d0, the interval at the peak, is scaled by the span wm - wlo so that the intervals below
        // the peak, growing by 1.25 a step away from it, fit that span.
        const float d0 = (wm - wlo) / ((std::pow(r, static_cast<float>(nh)) - 1.0F) / (r - 1.0F) -
                                       0.5F * (std::pow(r, static_cast<float>(nh - 1)) + 1.0F));
        D[static_cast<std::size_t>(nh)] = d0;
        for (int m = 1; m <= nh - 1; ++m) D[static_cast<std::size_t>(nh - m)] = d0 * std::pow(r, static_cast<float>(m));
        const int M = nfreq - nh;
        float r2 = 1.25F;
        // r2 rises by 5 percent a round until the frequencies above the peak reach past whi, with
        // at most 10000 rounds.
        for (int guard = 0; guard < 10000; ++guard) {
            const float top = wm - 0.5F * d0 * (std::pow(r2, static_cast<float>(M)) + 1.0F) +
                              d0 * (std::pow(r2, static_cast<float>(M + 1)) - 1.0F) / (r2 - 1.0F);
            if (top > whi) break;
            r2 *= 1.05F;
        }
        for (int m = 1; m <= M; ++m) D[static_cast<std::size_t>(nh + m)] = d0 * std::pow(r2, static_cast<float>(m));
    } else {
        // Two or three frequencies leave no interval law below the peak: equal spacing.
        for (int i = 1; i <= nfreq; ++i) D[static_cast<std::size_t>(i)] = (whi - wlo) / static_cast<float>(nfreq - 1);
    }
    std::vector<float> W(static_cast<std::size_t>(nfreq)), S(static_cast<std::size_t>(nfreq));
    // Each frequency lies half its own interval plus half the next beyond the previous one,
    // starting from wlo.
    W[0] = wlo;
    for (int i = 1; i < nfreq; ++i)
        W[static_cast<std::size_t>(i)] = W[static_cast<std::size_t>(i - 1)] + 0.5F * (D[static_cast<std::size_t>(i)] + D[static_cast<std::size_t>(i + 1)]);
    SPECTR(2, g, W, height, T, 0.0F, S);
    std::vector<float> B, Q;
    float F = 0.0F;
    headings(nhead, spread, use_spread, B, Q, F);
    for (int j = 0; j < nhead; ++j) {
        const auto jj = static_cast<std::size_t>(j);
        const float weight = nhead == 1 ? 1.0F : F * (2.0F / PI) * std::pow(std::cos(F * Q[jj]), 2.0F);
        for (int i = 0; i < nfreq; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            const std::size_t k = jj * static_cast<std::size_t>(nfreq) + ii;
            freqw[k] = W[ii];
            // The amplitude is sqrt(2 S dw dtheta): D[i + 1] is the interval of frequency i, and
            // weight times B[jj] is the directional share.
            ampw0[k] = std::sqrt(2.0F * weight * B[jj] * S[ii] * D[ii + 1]);
            // Component numbers passed to phase are 1-based and heading-major, so heading j and
            // frequency i give j nfreq + i + 1.
            phasew[k] = phase(static_cast<long long>(k) + 1);
            headw[k] = Q[jj] * 180.0F / PI + seahd;
        }
    }
    // nwave is set only after every component has been written.
    nwave = nhead * nfreq;
}

}  // namespace

// Views over the static tables, valid for the life of the program.
std::span<const float> phase_table_271() { return PHASETAB271; }
std::span<const float> phase_table_100() { return phasetab100(); }

float UniformRandom(int& seed) {
    // Two multiplicative congruential generators. IQ and IR are the quotient and remainder of IM
    // by IA, which lets each product be formed without overflowing int.
    constexpr int IM1 = 2147483563, IM2 = 2147483399, IA1 = 40014, IA2 = 40692, IQ1 = 53668, IQ2 = 52774,
                  IR1 = 12211, IR2 = 3791, NDIV = 1 + (IM1 - 1) / 32;
    UniformRandomState& st = uniform_random_state();
    auto step1 = [&]() {
        const int k = seed / IQ1;
        seed = IA1 * (seed - k * IQ1) - k * IR1;
        if (seed < 0) seed += IM1;
    };
    // A seed of zero or below restarts the sequence: zero is replaced by a fixed positive seed and
    // a negative seed by its magnitude. Eight warm-up steps are discarded, then the next 32 fill
    // the shuffle table from entry 31 down to 0.
    if (seed <= 0) {
        seed = seed == 0 ? 696969 : -seed;
        st.second = seed;
        for (int j = 39; j >= 0; --j) {
            step1();
            if (j <= 31) st.table[static_cast<std::size_t>(j)] = seed;
        }
        st.last = st.table[0];
    }
    // Each call advances both generators; the first lives in seed and the second in the shared
    // state.
    step1();
    const int k = st.second / IQ2;
    st.second = IA2 * (st.second - k * IQ2) - k * IR2;
    if (st.second < 0) st.second += IM2;
    // last / NDIV falls in 0..31 because last never exceeds IM1 - 1; it chooses the table entry to
    // return.
    const auto j = static_cast<std::size_t>(st.last / NDIV);
    // The difference of the two generators, brought into 1..IM1 - 1, is the output, and the chosen
    // slot is refilled with the first generator's new value.
    int out = st.table[j] - st.second;
    st.table[j] = seed;
    if (out < 1) out += IM1 - 1;
    st.last = out;
    // Scaling by about 1 / IM1 gives a value above 0; the min keeps float rounding from reaching
    // 1.
    return std::min(static_cast<float>(out) * 4.6566134E-10F, 0.9999999F);
}

void SpectralWaveComponents(float g, const std::array<float, 6>& seaprm, float seahd, float spread, int nfreq,
                            int& nhead, int iwvrlz, int& nwave, std::span<float> freqw, std::span<float> phasew,
                            std::span<float> ampw0, std::span<float> headw) {
    // Component k takes entry iwvrlz + k - 2 modulo 271. iwvrlz 1 starts at entry 0, and iwvrlz 0
    // wraps to the table's end: entry 270 for k 1.
    bretschneider(g, seaprm[0], seaprm[1], seahd, spread, true, nfreq, nhead, nwave, freqw, phasew, ampw0, headw,
                  [iwvrlz](long long k) { return PHASETAB271[wrap(iwvrlz + k - 2, 271)]; });
}

void SpectralWaveComponentsOld(float g, float height, float period, float seahd, int nfreq, int& nhead, int& nwave,
                               std::span<float> freqw, std::span<float> phasew, std::span<float> ampw0,
                               std::span<float> headw) {
    // Headings here always tile -90..90 degrees, and component k takes entry k - 1 of the
    // 100-entry table with no realisation shift, so every call gives the same phases.
    bretschneider(g, height, period, seahd, 0.0F, false, nfreq, nhead, nwave, freqw, phasew, ampw0, headw,
                  [](long long k) { return phasetab100()[wrap(k - 1, 100)]; });
}

std::vector<float> ReadWavePhases(const std::string& name, int capacity) {
    std::string trimmed = name;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    // Trailing blanks are dropped first, so a blank-padded name opens its file, while an all-blank
    // name fails the open check and reaches STOPRUN.
    core::OpenRequest how;
    how.file = trimmed;
    how.status = core::FileStatus::Old;
    how.action = core::FileAction::Read;
    how.regular_only = true;  // a device's one line would never end
    if (trimmed.empty() || !core::readable_input(trimmed) || core::open(PHASE_FILE_UNIT, how) != 0) {
        core::write_list(6, "ERR??? - error opening phase file ", trimmed);
        core::STOPRUN(1, "Wave phase setup/read error");
    }
    core::hold_read_file("phase file " + trimmed, trimmed);  // no output of the run goes over it
    // The copy without comments ends at END_OF_FILE and keeps lines whole, as every reader's.
    core::CopyToScratch(PHASE_FILE_UNIT, 0, PHASE_COPY_UNIT);
    // Only the copy without comments is read from here on.
    core::close(PHASE_FILE_UNIT);
    core::write_list(6, "Reading phase file ", trimmed);
    std::vector<float> phases;
    bool overflow = false;
    std::string line;
    // Only the first value of each line counts; a line whose first value does not read is skipped
    // without a message.
    while (core::read_line(PHASE_COPY_UNIT, line) == core::IO_OK) {
        const auto b = line.find_first_not_of(" \t\r");
        // A line that starts with a separator holds no value of its own: skipped.
        if (b == std::string::npos || line[b] == ',' || line[b] == '/') continue;
        // The free-format read of the first value (integer, decimal, E or D exponent).
        float v = 0.0F;
        if (core::read_text(line, v) != core::IO_OK) continue;
        // Past capacity, each further value writes its own message and reading continues, so every
        // excess line shows in the output before the run is stopped below.
        if (static_cast<int>(phases.size()) < capacity) {
            phases.push_back(v);
        } else {
            core::write(6, "(a,a,a,i6)", "ERR??? - too many phases in phase file: ", trimmed, "; limit=", capacity);
            overflow = true;
        }
    }
    core::close(PHASE_COPY_UNIT);
    // An empty result stops the run before the capacity check.
    if (phases.empty()) {
        core::write_list(6, "ERR??? - no phases read from phase file: ", trimmed);
        core::STOPRUN(1, "Wave phase setup/read error");
    }
    if (overflow) core::STOPRUN(1, "Wave phase setup/read error");
    return phases;
}

bool ReadWavePhaseFile(float g, int isea, const std::array<float, 6>& seaprm, float seahd, float spread,
                       std::array<float, 2> range, int nfreq, int& nhead, int iwvrlz, int& nwave,
                       std::span<float> freqw, std::span<float> phasew, std::span<float> ampw0,
                       std::span<float> headw, const SpectralOptions& opt) {
    // R is the realisation number without its sign; a negative iwvrlz only forces equal spacing.
    const int R = iwvrlz < 0 ? -iwvrlz : iwvrlz;
    // mode 2 asks DiscretiseSpectrum for equal spacing and 1 for clustering; DiscretiseSpectrum
    // sets it to 2 when a range is given.
    int mode = (iwvrlz < 0 || opt.distopt == 1 || opt.distopt == 3) ? 2 : 1;
    // nhead is made odd before the early returns, so it changes even when false is returned.
    if (nhead % 2 == 0) ++nhead;
    // A phase file is used only when its name is non-empty and does not start with a blank.
    const bool file = !opt.phasefile.empty() && opt.phasefile[0] != ' ';
    const int popt = opt.phaseoption;
    const bool perturb = opt.distopt == 2 || opt.distopt == 3;
    // Options 1 and 3 take their phases from the long table and perturb by the short one;
    // the others the other way round (option 4 perturbs by the short one too).
    const bool long_phases = popt == 1 || popt == 3;
    const std::span<const float> phase_table = long_phases ? phase_table_1009() : phase_table_271();
    // Option 0 takes phases from the 271 table and perturbs by the 1009. Any option outside 0..3
    // takes both tables from the 271 entries.
    const std::span<const float> perturb_table = popt == 0 || popt == 2 ? phase_table_1009() : phase_table_271();
    if (nfreq < 2 || nhead < 1) return false;
    // base is where the band starts: the components already held stay, and the band is appended
    // after them.
    const std::size_t base = static_cast<std::size_t>(std::max(nwave, 0));
    const std::size_t total = static_cast<std::size_t>(nfreq) * static_cast<std::size_t>(nhead);
    if (freqw.size() < base + total || phasew.size() < base + total || ampw0.size() < base + total ||
        headw.size() < base + total)
        return false;
    const auto nf = static_cast<std::size_t>(nfreq);
    std::vector<float> W(nf), dW(nf), S(nf);
    DiscretiseSpectrum(g, isea, seaprm, nfreq, W, S, mode, opt.cutoff, range);
    auto intervals = [&]() {
        // The intervals are one-sided at the ends and central inside, so W = 1, 2, 4 gives dW = 1,
        // 1.5, 2. The nfreq check above guarantees at least two frequencies.
        dW[0] = W[1] - W[0];
        for (std::size_t i = 1; i + 1 < nf; ++i) dW[i] = (W[i + 1] - W[i - 1]) / 2.0F;
        dW[nf - 1] = W[nf - 1] - W[nf - 2];
    };
    intervals();
    // Realisation R reads entries (R - 1) nfreq + i, giving each realisation its own block. Only
    // interior frequencies move, by 0.4 dW p / 180, so a table angle of 90 shifts one by 0.2 dW;
    // the ends stay. The intervals are then recomputed from the moved frequencies.
    if (perturb) {
        const auto LT = static_cast<long long>(perturb_table.size());
        for (std::size_t i = 1; i + 1 < nf; ++i) {
            const float p = perturb_table[wrap(static_cast<long long>(R - 1) * nfreq + static_cast<long long>(i), LT)];
            W[i] += dW[i] * 0.4F * p / 180.0F;
        }
        intervals();
    }
    std::vector<float> B, Q;
    float F = 0.0F;
    // Spread is always allowed here, unlike in the older builder.
    headings(nhead, spread, true, B, Q, F);
    std::vector<float> list;
    int seed = 0;
    // Option 4 draws phases from UniformRandom restarted with seed -R, so equal realisation
    // numbers repeat the same phases. A file is read, or the chosen table copied, only for the
    // other options.
    if (popt == 4) {
        seed = -R;
    } else if (file) {
        list = ReadWavePhases(opt.phasefile, PHASE_CAPACITY);
    } else {
        list.assign(phase_table.begin(), phase_table.end());
    }
    const auto L = static_cast<long long>(list.size());
    long long k = 0;
    for (int i = 0; i < nhead; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        float G = 1.0F;
        if (nhead > 1) {
            const float c = std::cos(F * Q[ii]);
            // 0.63661975 is 2 / pi and 0.84882635 is 8 / (3 pi), the reciprocals of the integrals
            // of cos^2 and cos^4 over -pi/2..pi/2. With F 1 the weights therefore integrate to 1
            // over the heading span.
            G = opt.spreadopt == 2 ? 0.84882635F * F * c * c * c * c : 0.63661975F * F * c * c;
        }
        for (std::size_t j = 0; j < nf; ++j, ++k) {
            const std::size_t n = base + static_cast<std::size_t>(k);
            freqw[n] = W[j];
            // The same amplitude law as the Bretschneider builder: sqrt(2 S G B dW).
            ampw0[n] = std::sqrt(S[j] * 2.0F * G * B[ii] * dW[j]);
            if (popt == 4) {
                // Phases are uniform over -180..180 degrees.
                phasew[n] = (UniformRandom(seed) - 0.5F) * 360.0F;
            } else if (popt == 0 || popt == 1) {
                phasew[n] = list[wrap(k + R - 1, L)];
            } else {
                phasew[n] = list[wrap(k + static_cast<long long>(R - 1) * nfreq, L)];
            }
            headw[n] = Q[ii] * 180.0F / PI + seahd;
        }
        // nwave grows once per heading, so a full pass raises it by nfreq x nhead.
        nwave += nfreq;
    }
    return true;
}

}  // namespace zeview::seaway
