// config_testing.hpp: helpers of the configuration tests: comment removal as the echo
// copy does it, tolerant comparison of records, and a snapshot of the seaway module.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "config/config.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::test {

// The comment-free form the readers see: lines beginning with "!" are dropped, every
// other line is cut before its first "!".
inline std::string strip_comments(std::string_view text) {
    // Works one line at a time, so a text without a final newline still gives its last line, and
    // every kept line comes out ending in a newline. Blank lines are kept. Example: "a !x",
    // "!full", "b" gives "a" and "b": the first line is cut to "a " and trimmed, the second is
    // dropped, and the third gains a newline.
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        // The last line may lack its newline. It then runs to the end of the text and pos passes
        // the size, which ends the loop. A text that ends in a newline therefore yields no extra
        // empty line.
        if (nl == std::string_view::npos) nl = text.size();
        std::string line(text.substr(pos, nl - pos));
        pos = nl + 1;
        // A whole-comment line is dropped, not left blank, so the reader sees no empty line in its
        // place. A line that is already empty is kept.
        if (!line.empty() && line[0] == '!') continue;
        const auto bang = line.find('!');
        // Everything from the first "!" on is removed, then the trailing spaces, so "1 2 ! note"
        // reaches the reader as "1 2".
        if (bang != std::string::npos) line.resize(bang);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

// Reals of the written data sets carry six significant digits: half a unit of the sixth
// digit is at most 5e-6 of the value.
inline ::testing::AssertionResult near6(const char* ea, const char* eb, float a, float b) {
    // The tolerance is relative to the larger magnitude, and the 1e-30 term lets two zeros pass,
    // since 0 <= 1e-30. Example: 1.0 and 1.000004 differ by about 4e-6 against a tolerance of
    // about 5e-6 and pass, while 1.0 and 1.00001 fail.
    const float tol = 5.0e-6f * std::max(std::fabs(a), std::fabs(b)) + 1.0e-30f;
    if (std::fabs(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ea << " = " << a << " but " << eb << " = " << b;
}
// ea and eb receive the source text of the two arguments, so a failure names the fields that were
// compared.
#define EXPECT_NEAR6(a, b) EXPECT_PRED_FORMAT2(::zeview::test::near6, a, b)

// Compares element by element over a.size(). Both sides have the same type A, so their sizes
// agree. Float leaves use the six-digit tolerance and int leaves must be equal. Anything else is
// taken as a nested array, such as a row of a 3x3 matrix, and is compared recursively under the
// same label. The leaves must therefore be float or int, which is why text fields are compared
// with EXPECT_EQ instead.
template <class A>
void expect_same_array(const A& a, const A& b, const char* what) {
    SCOPED_TRACE(what);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Each level adds its index to the trace, so a failure inside a nested array shows the
        // full path of indices.
        SCOPED_TRACE(i);
        if constexpr (std::is_same_v<std::decay_t<decltype(a[0])>, float>) {
            EXPECT_NEAR6(a[i], b[i]);
        } else if constexpr (std::is_same_v<std::decay_t<decltype(a[0])>, int>) {
            EXPECT_EQ(a[i], b[i]);
        } else {
            expect_same_array(a[i], b[i], what);
        }
    }
}

// Uses the names a and b of the calling function. Wrapping the field in std::array lets a lone
// scalar go through the same comparison as an array field, and #f labels the trace with the
// field's name.
#define SAME(f) expect_same_array(std::array{a.f}, std::array{b.f}, #f)

// Every field of ship `s` and of the record itself.
inline void expect_same_ship(const config::ShipControl& a, const config::ShipControl& b) {
    // Only the fields listed here are compared, so a field added to ShipControl needs its own SAME
    // line or it goes unchecked.
    SAME(SMA); SAME(SMI); SAME(RGRAV);
    SAME(IHROLL); SAME(CFROLL); SAME(CFROLL2); SAME(CFROLL3); SAME(CFROLL4); SAME(CFROLL5);
    SAME(CFROLL6); SAME(CRITDAMP);
    SAME(IHLIFT); SAME(cent_hlift); SAME(fact_hlift); SAME(ptransom); SAME(blratio);
    SAME(deadriseang);
    SAME(NFIN); SAME(FINCTR); SAME(FINSPV); SAME(FINCHV); SAME(FINSPAN); SAME(FINCHRD);
    SAME(FINDEFL);
    SAME(NBK); SAME(BKCTR); SAME(BKSPV); SAME(BKCHV); SAME(BKSPAN); SAME(BKCHRD);
}

inline void expect_same_control(const config::CONTROL_DATA& a, const config::CONTROL_DATA& b) {
    // Text fields are compared exactly, and the numeric fields go through SAME.
    EXPECT_EQ(a.DESCR, b.DESCR);
    EXPECT_EQ(a.FPROG, b.FPROG);
    EXPECT_EQ(a.FAPLT, b.FAPLT);
    EXPECT_EQ(a.FGEOM, b.FGEOM);
    EXPECT_EQ(a.FOUT, b.FOUT);
    SAME(POUT); SAME(GOUT); SAME(SOUT); SAME(BOUT); SAME(XPOUT);
    EXPECT_EQ(a.FPOUT, b.FPOUT);
    EXPECT_EQ(a.FGOUT, b.FGOUT);
    EXPECT_EQ(a.FSOUT, b.FSOUT);
    EXPECT_EQ(a.FBOUT, b.FBOUT);
    SAME(AUXOUT); SAME(IVEC);
    SAME(CALTYP); SAME(MOTYPE); SAME(MIXED); SAME(IFSMIX); SAME(NXFS); SAME(NYFS);
    SAME(IMSMIX); SAME(NXMS); SAME(NZMS); SAME(XMIX); SAME(YMIX); SAME(ZMIX);
    EXPECT_EQ(a.FIRF0, b.FIRF0);
    SAME(TINIT); SAME(NSTEP); SAME(DTH); SAME(IRST);
    EXPECT_EQ(a.FRST, b.FRST);
    EXPECT_EQ(a.FBDMEM, b.FBDMEM);
    EXPECT_EQ(a.FWLMEM, b.FWLMEM);
    SAME(USHIP); SAME(UCURNT); SAME(DCURNT); SAME(WDEPTH);
    SAME(PMGIN); SAME(VMGSHP); SAME(AMPM); SAME(OMEGM); SAME(SWTCH);
    SAME(GRAVIN); SAME(RHOIN); SAME(LENIN); SAME(ANGIN);
    SAME(GRAVOUT); SAME(RHOOUT); SAME(LENOUT); SAME(ANGOUT);
    SAME(GSHIFT); SAME(GORIG); SAME(GROT);
    SAME(SYMGEO); SAME(SYMINP);
    SAME(NCOMP0); SAME(KCTYPE0); SAME(NEWWL0); SAME(KSPWL0); SAME(SPWL0); SAME(NEWST0);
    SAME(KSPST0); SAME(SPST0);
    SAME(IVM); SAME(IHM); SAME(ITM); SAME(NBCA); SAME(NBMX);
    SAME(XMC); SAME(XMS); SAME(AIS); SAME(AMI); SAME(AMS); SAME(DWS); SAME(AWS); SAME(EWS);
    SAME(STRDMP); SAME(KINVIS);
    // Every ship slot up to MAXDYN is compared, not just the first one, which is the one the rows
    // set.
    for (int s = 0; s < config::MAXDYN; ++s) {
        SCOPED_TRACE(s);
        expect_same_ship(a.ship[s], b.ship[s]);
    }
}

// The seaway module as it stands.
struct SeawaySnapshot {
    seaway::SeawayDefinition d;
    seaway::WaveComponentArrays w;
    // Taken once after a row's set-up and once after the read, so that the two can be compared.
    static SeawaySnapshot take() { return {seaway::seaway_definition(), seaway::wave_component_arrays()}; }
};

// The seaway fields that record !21 of kind ISEA carries.
inline void expect_same_seaway(const SeawaySnapshot& a, const SeawaySnapshot& b) {
    // The kind is always compared. For kinds outside 1 to 8, such as 9 or 0, nothing further is
    // checked.
    const int isea = a.d.ISEA;
    EXPECT_EQ(isea, b.d.ISEA);
    if (isea < 1 || isea > 8) return;
    EXPECT_EQ(a.d.NWSC, b.d.NWSC);
    for (int i = 0; i < a.d.NWSC; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.w.WSCSTP[i], b.w.WSCSTP[i]);
        EXPECT_NEAR6(a.w.WSCFAC[i], b.w.WSCFAC[i]);
    }
    // The number of spectrum parameters depends on the kind: kind 2 has 2, kind 7 has 6, kinds 6
    // and 8 have 3, and the rest have none. Only kinds with parameters also compare the heading,
    // the spreading and the counts.
    const int nprm = isea == 2 ? 2 : isea == 7 ? 6 : (isea == 6 || isea == 8) ? 3 : 0;
    for (int k = 0; k < nprm; ++k) EXPECT_NEAR6(a.d.SEAPRM[k], b.d.SEAPRM[k]);
    if (nprm > 0) {
        EXPECT_NEAR6(a.d.SEAHD, b.d.SEAHD);
        EXPECT_NEAR6(a.d.SPREAD, b.d.SPREAD);
        EXPECT_EQ(a.d.NFREQ, b.d.NFREQ);
        EXPECT_EQ(a.d.NHEAD, b.d.NHEAD);
        EXPECT_EQ(a.d.IWVRLZ, b.d.IWVRLZ);
    }
    if (isea == 1 || isea == 3) {
        EXPECT_EQ(a.d.NWAVES, b.d.NWAVES);
        // Kind 1 compares NWAVES components. Kind 3 compares a single component, because for that
        // kind NWAVES holds the Stokes order rather than a count.
        const int n = isea == 1 ? a.d.NWAVES : 1;
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR6(a.w.FREQW[i], b.w.FREQW[i]);
            EXPECT_NEAR6(a.w.PHASEW[i], b.w.PHASEW[i]);
            EXPECT_NEAR6(a.w.AMPW0[i], b.w.AMPW0[i]);
            EXPECT_NEAR6(a.w.HEADW[i], b.w.HEADW[i]);
        }
    }
    if (isea == 4 || isea == 5) {
        // The first two slots hold the dimensions as reals, and the count compared includes them.
        // Kind 4 with 2 and 3 gives 6*2*3+2 = 38 values; kind 5 with d1 = 4 gives 3*4+2 = 14.
        const int d1 = static_cast<int>(a.w.WAVEPRM[0]), d2 = static_cast<int>(a.w.WAVEPRM[1]);
        const int n = isea == 4 ? 6 * d1 * d2 + 2 : 3 * d1 + 2;
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR6(a.w.WAVEPRM[k], b.w.WAVEPRM[k]);
        }
    }
}

}  // namespace zeview::test
