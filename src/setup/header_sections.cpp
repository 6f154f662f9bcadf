// header_sections.cpp: the writers of the FILE_PARSING_DATA and DERIVED_DATA_ECHO sections
// of an output-file header (WRTFPD, WRTDDE) and CPYUNIT. The reader of the header takes
// the values of each line from that line, so the line structure here is a contract:
// integers twelve to a line (I6), reals three to a line (G14.6 or G17.9).
#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "config/echo_read.hpp"
#include "setup/validate.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/loadpts.hpp"
#include "modules/ycutloads.hpp"

namespace zeview::config {
namespace {

// A Point3 has three floats, so each point written with REALS fills exactly one line. A format
// with four values per line would pull the next point's x onto that line and shift every value
// after it.
constexpr std::string_view INTS = "(12i6)";
constexpr std::string_view REALS = "(3g17.9)";

// Writes the label as a single line through the "(a)" format. Each label starts with '!' and comes
// before the values it introduces.
void comment(int unit, std::string_view text) { core::write(unit, "(a)", text); }

// Items 1..count of a span (never past its end).
template <class T>
std::span<const T> first(std::span<const T> s, int count) {
    // Clamps in long long so that a negative count gives an empty span and an oversize count gives
    // the whole span, never past the end. For example, a count of 5 on a span of 3 gives 3 items,
    // and -1 gives none.
    return s.first(static_cast<std::size_t>(std::clamp<long long>(count, 0, static_cast<long long>(s.size()))));
}

// A count limited to 0 and to the entries the arrays hold.
int within(int count, std::initializer_list<std::size_t> sizes) {
    // Takes the smallest of the given sizes, so parallel arrays indexed together all stay in
    // range. For example, count 10 with sizes {4, 6, 4} gives 4. Every call passes at least one
    // size, which std::min of an initializer_list needs.
    return static_cast<int>(std::clamp<long long>(count, 0, static_cast<long long>(std::min(sizes))));
}

// Writes one line per point, up to the clamped count; each point's three coordinates go out as one
// line in `format`.
void points(int unit, std::string_view format, std::span<const Point3> p, int count) {
    for (const Point3& x : first(p, count)) core::write(unit, format, std::span<const float>(x));
}

}  // namespace

// The counts NSHIP and NFGEOM are written as given, while the lists after them stop at their
// span's end. The order of lines is the one the reader walks.
void WRTFPD(int unit, int NSHIP, int NFGEOM, std::span<const int> NCOMPR,
            std::span<const int> SYMINPF, std::span<const Point3> GSHIFTF,
            std::span<const Point3> GORIGF, std::span<const Point3> GROTF) {
    comment(unit, "!Number of ships");
    core::write(unit, INTS, NSHIP);
    comment(unit, "!Number of geometry files");
    core::write(unit, INTS, NFGEOM);
    comment(unit, "!Number of components read from each geometry file");
    // The list wraps after twelve entries. With NFGEOM 14, the first line holds 12 values and the
    // next line holds 2.
    core::write(unit, INTS, first(NCOMPR, NFGEOM));
    comment(unit, "!Input Symmetry flags for each geometry file");
    core::write(unit, INTS, first(SYMINPF, NFGEOM));
    comment(unit, "!Initial geometry transformations each geometry file");
    // nf is bounded by all three transformation spans, so index i is valid in each of them.
    const int nf = within(NFGEOM, {GSHIFTF.size(), GORIGF.size(), GROTF.size()});
    for (int i = 0; i < nf; ++i) {
        // Each file takes three G14.6 lines, always in the order shift, origin, rotation.
        core::write(unit, "(3g14.6)", std::span<const float>(GSHIFTF[i]));
        core::write(unit, "(3g14.6)", std::span<const float>(GORIGF[i]));
        core::write(unit, "(3g14.6)", std::span<const float>(GROTF[i]));
    }
}

void WRTDDE(int unit, float SMA, const std::array<Point3, 3>& SMI, const Point3& RGRAV,
            int IXLOADS, int IVM, int IHM, int ITM, int NBCA, std::span<const Point3> XMC,
            int NBMX, std::span<const Point3> XMS, std::span<const float> AMS,
            std::span<const Point3> AIS, std::span<const Point3> AMI, std::span<const float> DWS,
            std::span<const float> AWS, std::span<const float> EWS, int NBMXY,
            std::span<const Point3> XMSY, std::span<const float> AMSY,
            std::span<const Point3> AISY, float xmax, float xmin, float ymax, float ymin,
            const std::array<std::array<float, 6>, 5>& state, const DerivedWaves& waves,
            int NFIN, std::span<const Point3> FINCTR, std::span<const Point3> FINVEC2, int NBK,
            std::span<const Point3> BKCTR, int FOUT_OPT) {
    // The Y-cut switches and the Y-cut count come from the module data returned by
    // ycutloads_data(), not from the parameters.
    const modules::YCUTLOADS_DATA& ycut = modules::ycutloads_data();
    comment(unit, "!Ship mass, mass moment of inertia");
    core::write(unit, REALS, SMA);
    // SMI is held as three columns, so line i takes element i of each column.
    for (int i = 0; i < 3; ++i) core::write(unit, REALS, SMI[0][i], SMI[1][i], SMI[2][i]);  // by rows
    comment(unit, "!Center of gravity");
    core::write(unit, REALS, std::span<const float>(RGRAV));

    comment(unit, "!Sectional load calculation options and points");
    // All eight load switches go on one line: the four x-cut switches, then the four Y-cut ones.
    core::write(unit, INTS, IXLOADS, IVM, IHM, ITM, ycut.IYLOADS, ycut.IVMY, ycut.IHMY,
                ycut.ITMY);
    // Each count line comes before at most that many point lines, clamped to the span.
    core::write(unit, INTS, NBCA);
    points(unit, REALS, XMC, NBCA);
    const int nbcy = ycut.NBCY;
    core::write(unit, INTS, nbcy);
    // The Y-cut points are read from loadpts_data(), while their count comes from the YCUTLOADS
    // data.
    points(unit, REALS, std::span<const Point3>(modules::loadpts_data().XMCY), nbcy);

    comment(unit, "!Mass distribution for sectional loads");
    // Both station counts go on one line, ahead of both sets.
    core::write(unit, INTS, NBMX, NBMXY);
    const int nst = within(NBMX, {XMS.size(), AMS.size(), AIS.size(), AMI.size(), DWS.size(),
                                  AWS.size(), EWS.size()});
    // Each station takes five lines: XMS, AMS, AIS, AMI, then DWS, AWS and EWS together.
    for (int i = 0; i < nst; ++i) {
        core::write(unit, REALS, std::span<const float>(XMS[i]));
        core::write(unit, REALS, AMS[i]);
        core::write(unit, REALS, std::span<const float>(AIS[i]));
        core::write(unit, REALS, std::span<const float>(AMI[i]));
        core::write(unit, REALS, DWS[i], AWS[i], EWS[i]);
    }
    // xmax and xmin follow the x stations; ymax and ymin follow the y points.
    core::write(unit, REALS, xmax, xmin);
    const int npt = within(NBMXY, {XMSY.size(), AMSY.size(), AISY.size()});
    for (int i = 0; i < npt; ++i) {
        core::write(unit, REALS, std::span<const float>(XMSY[i]));
        core::write(unit, REALS, AMSY[i]);
        core::write(unit, REALS, std::span<const float>(AISY[i]));
    }
    core::write(unit, REALS, ymax, ymin);

    comment(unit, "!Initial position and velocity vectors");
    // Each of the five six-value rows takes two lines of three, so the state takes ten lines.
    for (const std::array<float, 6>& v : state) core::write(unit, REALS, std::span<const float>(v));

    comment(unit, "!Incident Wave");
    // ISEA is always written. Only the kinds handled below add data after it; any other kind goes
    // straight on to NWSC.
    core::write(unit, INTS, waves.ISEA);
    switch (waves.ISEA) {
        case 1:
        case 2:
        case 3:
        case 6:
        case 7:
        case 8: {
            core::write(unit, INTS, waves.NWAVES);
            const std::span<const float> arrays[] = {waves.FREQW, waves.PHASEW,  waves.AMPW0,
                                                     waves.HEADW, waves.SINHEAD, waves.COSHEAD,
                                                     waves.WAVNUM};
            // n starts from NWAVES, never negative, and is cut to the shortest of the seven
            // arrays. For example, NWAVES 5 with a WAVNUM of 3 entries gives 3.
            int n = std::max(waves.NWAVES, 0);
            for (const auto& a : arrays) n = std::min(n, within(n, {a.size()}));
            // The seven values of a component wrap after three per line, so each component takes
            // three lines (3 + 3 + 1).
            for (int i = 0; i < n; ++i)
                core::write(unit, REALS, waves.FREQW[i], waves.PHASEW[i], waves.AMPW0[i],
                            waves.HEADW[i], waves.SINHEAD[i], waves.COSHEAD[i], waves.WAVNUM[i]);
            break;
        }
        case 5: {
            // The component count comes from the first WAVEPAR entry, or 0 when WAVEPAR is empty.
            const int n = waves.WAVEPAR.empty() ? 0 : detail::trunc_count(waves.WAVEPAR[0]);
            core::write(unit, INTS, n);
            // One line holds the first SINHEAD and COSHEAD, with 0 standing in for an empty array.
            core::write(unit, REALS, waves.SINHEAD.empty() ? 0.0f : waves.SINHEAD[0],
                        waves.COSHEAD.empty() ? 0.0f : waves.COSHEAD[0]);
            // WAVEPAR(2) to WAVEPAR((4n + 7) n + 2), one value a line
            const long long last = std::min<long long>((4LL * n + 7) * n + 2,
                                                       static_cast<long long>(waves.WAVEPAR.size()));
            // k is the one-based position, so element k - 1 is written. With n = 2, last = (8 + 7)
            // * 2 + 2 = 32, giving 31 lines. With n = 0, last is 2, so WAVEPAR(2) alone is written
            // if it exists.
            for (long long k = 2; k <= last; ++k) core::write(unit, "(g17.9)", waves.WAVEPAR[k - 1]);
            break;
        }
        default:
            break;
    }
    // The wave-scaling count and its entries are written whatever ISEA is.
    core::write(unit, INTS, waves.NWSC);
    const int nwsc = within(waves.NWSC, {waves.WSCSTP.size(), waves.WSCFAC.size()});
    // Each entry takes one line: the step in an I5 field, then its factor.
    for (int i = 0; i < nwsc; ++i) core::write(unit, "(i5,g17.9)", waves.WSCSTP[i], waves.WSCFAC[i]);

    comment(unit, "!Appendage data");
    core::write(unit, INTS, NFIN);
    // The fin centres and FINVEC2 share one bound. The BK count below is clamped separately inside
    // points().
    const int nfin = within(NFIN, {FINCTR.size(), FINVEC2.size()});
    for (int i = 0; i < nfin; ++i) {
        core::write(unit, REALS, std::span<const float>(FINCTR[i]));
        core::write(unit, REALS, std::span<const float>(FINVEC2[i]));
    }
    core::write(unit, INTS, NBK);
    points(unit, REALS, BKCTR, NBK);
    comment(unit, "!Primary output format option");
    // FOUT_OPT is the last line of the section.
    core::write(unit, INTS, FOUT_OPT);
}

void CPYUNIT(int in, int out) {
    // Rewinding first means a unit that has already been partly read or written is copied from its
    // start.
    core::rewind(in);
    std::string line;
    // The copy stops at the first read that does not return IO_OK. End of file and a read error
    // end it alike.
    while (core::read_line(in, line) == core::IO_OK) {
        // Lines longer than 256 characters lose their tail.
        if (line.size() > 256) line.resize(256);
        if (line.empty()) line = " ";  // a line of the fixed-length form keeps one blank
        core::WRLINE(line, out);
    }
}

}  // namespace zeview::config
