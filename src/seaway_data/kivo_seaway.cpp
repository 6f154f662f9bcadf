// kivo_seaway.cpp: the KIVO seaway file, its writer KIVOSE and its reader, and the title of
// a spectral seaway.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "seaway_data/kivo.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {

namespace {

// The conversion factor is used both ways: the writer turns stored radians into degrees, and the
// reader multiplies the -2 table's phase and heading by it.
constexpr float DEG_PER_RAD = 57.295776F;  // 180/pi as a 32-bit real
// Unit treated as the console: a file written there gets no progress message and a blank line
// before its hints, and an error line is not echoed a second time.
constexpr int CONSOLE = 6;
constexpr int PAIRS_A_LINE = 20;           // wave-scaling pairs on one hint line

// Each spectrum title pairs a lead (COMPUTED, PLUS or PLUS_LOWER) with one spectrum name, and
// value lines follow starting with HEIGHT or another label.
constexpr std::string_view COMPUTED = "Wave components computed from a ";
constexpr std::string_view PLUS = "Plus wave components computed from a ";
constexpr std::string_view PLUS_LOWER = "plus wave components computed from a ";
constexpr std::string_view PM = "Pierson-Moskowitz one-parameter spectrum";
constexpr std::string_view BRETSCHNEIDER = "Bretschneider two-parameter spectrum";
constexpr std::string_view JONSWAP = "JONSWAP three-parameter spectrum";
constexpr std::string_view OCHI3 = "OCHI three-parameter spectrum";
constexpr std::string_view OCHI6 = "OCHI six-parameter spectrum";
constexpr std::string_view HEIGHT = "with significant wave height=";
// Column headings above the component lines; HEADING_STOKES goes with the single Stokes component.
constexpr std::string_view HEADING_COMPONENTS = "  Frequency    Phase (deg)  Amplitude     Heading (deg)";
constexpr std::string_view HEADING_STOKES = "    Frequency      Phase (deg)    Amplitude     Heading (deg)";

// The lines of a file, in the order they are written.
class Lines {
public:
    // Each method writes one record on unit_ through a Fortran-style format, so every call is
    // exactly one line of the file; a fields hold text and g13.5 fields hold 13-wide reals.
    explicit Lines(int unit) : unit_(unit) {}
    void text(std::string_view s) { core::write(unit_, "(a)", s); }
    void two(std::string_view a, std::string_view b) { core::write(unit_, "(2a)", a, b); }
    void value(std::string_view label, float v) { core::write(unit_, "(a,g13.5)", label, v); }
    void values(std::string_view l1, float v1, std::string_view l2, float v2) {
        core::write(unit_, "(a,g13.5,a,g13.5)", l1, v1, l2, v2);
    }
    void value_text(std::string_view label, float v, std::string_view tail) {
        core::write(unit_, "(a,g13.5,a)", label, v, tail);
    }
    // Writes one integer alone on its line, used for the comment count (i3) and for the block code
    // and counts (i5).
    void count(int n, std::string_view format) { core::write(unit_, format, n); }

private:
    int unit_;
};

// Title lines of a spectral band (kind K, parameters q) for NCOM: how many, and their text.
// `lead` is the first words of the band's first line; `period` the label of a period that
// follows a height on one line.
int band_line_count(int kind, const std::array<float, 6>& q) {
    // Counts must match band_lines case by case, because KIVOSE writes the total before the lines
    // and the reader skips exactly that many; kind 7 has two more lines when the second mode's
    // q[3] is positive.
    switch (kind) {
        case 2: return 2;
        case 6: case 8: return 3;
        case 7: return q[3] > 0.0F ? 5 : 3;
        default: return 0;
    }
}

// q holds nondimensional values: heights and fetch are multiplied by L, periods by T and wind
// speed by L/T, while peakedness and shape go out as stored; kinds other than 2, 6, 7 and 8 write
// nothing, matching a count of 0.
void band_lines(Lines& out, int kind, const std::array<float, 6>& q, float L, float T, std::string_view lead,
                std::string_view period) {
    switch (kind) {
        case 2:
            // A zero second parameter selects the one-parameter title, with the height alone on
            // its value line.
            if (q[1] == 0.0F) {
                out.two(lead, PM);
                out.value(HEIGHT, q[0] * L);
            } else {
                out.two(lead, BRETSCHNEIDER);
                out.values(HEIGHT, q[0] * L, period, q[1] * T);
            }
            break;
        case 6:
            out.two(lead, JONSWAP);
            out.values("with Wind speed=", q[0] * L / T, ", fetch=", q[1] * L);
            out.value("and peakedness parameter=", q[2]);
            break;
        case 7:
            if (q[3] <= 0.0F) {
                out.two(lead, OCHI3);
                out.values(HEIGHT, q[0] * L, period, q[1] * T);
                out.value("and shape parameter=", q[2]);
            } else {
                out.two(lead, OCHI6);
                out.values(HEIGHT, q[0] * L, period, q[1] * T);
                out.value_text("and shape parameter=", q[2], "(1st mode)");
                out.values(HEIGHT, q[3] * L, period, q[4] * T);
                out.value_text("and shape parameter=", q[5], "(2nd mode)");
            }
            break;
        case 8:
            out.two(lead, JONSWAP);
            out.values(HEIGHT, q[0] * L, period, q[1] * T);
            out.value("and peakedness parameter=", q[2]);
            break;
        default: break;
    }
}

// Comment lines of the first band after "Seaway file from ", the column heading included.
int first_band_count(int isea, const std::array<float, 6>& q) {
    // Each count includes the "Seaway file from" line; kind 3 gives 4: that line, the Stokes order
    // line, the nominal-frequency note and the column heading, while kinds 0, 4 and 5 write no
    // column heading.
    switch (isea) {
        case 0: case 4: case 5: return 2;
        case 1: return 3;
        case 2: case 3: return 4;
        // Kinds 6, 7 and 8 add the band's title lines to the source line and the column heading;
        // KIVOSE has already refused kinds outside 0..8.
        default: return 2 + band_line_count(isea, q);
    }
}

// Returns 0 when i is at or past the end, so arrays shorter than the count write zeros instead of
// reading beyond them.
float at(std::span<const float> a, int i) { return i < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(i)] : 0.0F; }

// The component block: heading, count, one line per component.
void component_block(Lines& out, int unit, const KivoSeaway& sea, float L, float T, std::string_view heading,
                     int code, int count) {
    out.text(heading);
    // code is what the reader switches on; for -1 the Stokes order NWAVES follows on its own line
    // before the single component.
    out.count(code, "(i5)");
    if (code == -1) out.count(sea.NWAVES, "(i5)");
    for (int i = 0; i < count; ++i) {
        // Frequency is divided by T, amplitude multiplied by L, and phase and heading turned from
        // radians to degrees.
        core::write(unit, "(4g13.5)", at(sea.FREQW, i) / T, at(sea.PHASEW, i) * DEG_PER_RAD, at(sea.AMPW0, i) * L,
                    at(sea.HEADW, i) * DEG_PER_RAD);
    }
}

// Kind 4: WAVEDIM1 x WAVEDIM2 modes of six values from WAVEPRM(3) on.
void kind4_block(Lines& out, int unit, const KivoSeaway& sea, float L, float T) {
    // The two dimensions are the first two table entries truncated to int.
    const int d1 = static_cast<int>(at(sea.WAVEPRM, 0));
    const int d2 = static_cast<int>(at(sea.WAVEPRM, 1));
    out.count(-2, "(i5)");
    core::write(unit, "(2i5)", d1, d2);
    // The mode count is taken in 64 bits with negative dimensions as 0; d1=3 and d2=2 give m=6,
    // but a 20-entry table holds (20-2)/6=3 modes, so three rows are written, and a table under
    // two entries gives a negative held and no rows.
    const long long m = static_cast<long long>(std::max(d1, 0)) * std::max(d2, 0);
    const long long held = (static_cast<long long>(sea.WAVEPRM.size()) - 2) / 6;  // never past the table
    for (long long k = 0; k < std::min(m, held); ++k) {
        const int p = 2 + static_cast<int>(6 * k);
        // In each row the first two values are divided by L, the third multiplied by L, the fifth
        // divided by T, and the fourth and sixth written as stored.
        core::write(unit, "(6g13.5)", at(sea.WAVEPRM, p) / L, at(sea.WAVEPRM, p + 1) / L, at(sea.WAVEPRM, p + 2) * L,
                    at(sea.WAVEPRM, p + 3), at(sea.WAVEPRM, p + 4) / T, at(sea.WAVEPRM, p + 5));
    }
}

// Kind 5: WAVE_NMODE, WAVE_HEAD in degrees, then amplitude, phase, frequency per mode.
void kind5_block(Lines& out, int unit, const KivoSeaway& sea, float L, float T) {
    // The mode count is entry 0 truncated to int; entry 1 is an angle, written in degrees.
    const int n = static_cast<int>(at(sea.WAVEPRM, 0));
    out.count(-3, "(i5)");
    out.count(n, "(i5)");
    core::write(unit, "(g13.5)", at(sea.WAVEPRM, 1) * DEG_PER_RAD);
    // Rows of three start at entry 2; a count larger than the table holds is cut to the rows
    // present, and a negative count writes none.
    const long long held = (static_cast<long long>(sea.WAVEPRM.size()) - 2) / 3;
    for (long long m = 0; m < std::min<long long>(std::max(n, 0), held); ++m) {
        const int p = 2 + static_cast<int>(3 * m);
        // Per row the first value is multiplied by L, the second written as stored and the third
        // divided by T.
        core::write(unit, "(3g13.5)", at(sea.WAVEPRM, p) * L, at(sea.WAVEPRM, p + 1), at(sea.WAVEPRM, p + 2) / T);
    }
}

// The hints on the message unit.
void hints(int msgunit, int fileunit, int first_step, int stride, const KivoSeaway& sea, float gravout, float L) {
    // On the console a blank line separates the hints from the file's own lines.
    if (fileunit == CONSOLE) core::write_line(msgunit, " ");
    // Calm water needs no gravity or depth, so only the option is named.
    if (sea.ISEA == 0) {
        core::write(msgunit, "(1x,a)", "Read this file with the -sea option");
        return;
    }
    core::write(msgunit, "(1x,a)", "Read this file with the -sea option and gravity set via:");
    core::write(msgunit, "(1x,a,g13.5)", "-grav", gravout);
    // A depth at or below the small threshold counts as none and is not reported.
    if (sea.depth > 1e-6F) {
        core::write(msgunit, "(1x,a)", " and water depth set via:");
        core::write(msgunit, "(1x,a,g13.5)", "-depth", sea.depth * L);
    }
    // Pairs are counted from the shorter scaling array so both indices stay valid.
    const int nwsc = static_cast<int>(std::min(sea.WSCSTP.size(), sea.WSCFAC.size()));
    if (nwsc <= 0) return;
    core::write(msgunit, "(1x,a)", "To duplicate wave scaling, use the KIVO option:");
    // A zero stride is taken as 1 so the frame division never divides by zero.
    const int step = stride != 0 ? stride : 1;
    std::string line = core::fmt("(1x,a,i3)", "-wave_scale", nwsc);
    for (int i = 0; i < nwsc; ++i) {
        // Every 20 pairs the line is flushed and restarted, so the first line carries the option,
        // the count and 20 pairs, and each later line up to 20 pairs.
        if (i > 0 && i % PAIRS_A_LINE == 0) {
            core::write_line(msgunit, line);
            line.clear();
        }
        // Steps become frame numbers counted from 1: first_step 100, stride 10 and step 150 give
        // (150-100)/10+1 = 6.
        const int frame = (sea.WSCSTP[static_cast<std::size_t>(i)] - first_step) / step + 1;
        line += core::fmt("(i6,g13.5)", frame, sea.WSCFAC[static_cast<std::size_t>(i)]);
    }
    core::write_line(msgunit, line);
}

}  // namespace

void KIVOSE(int msgunit, int fileunit, std::string_view fname, int first_step, int stride, const KivoSeaway& sea,
            std::string_view source, float gravout, float lenout) {
    const float L = lenout;
    // Lengths are scaled by L and times by T = sqrt(L/g); L=100 and g=9.81 give T≈3.19, so a
    // nondimensional frequency of 1 is written as about 0.313.
    const float T = std::sqrt(lenout / gravout);
    // Progress is announced only when the file is not the console and a message unit is given; a
    // blank or space-led name gets the generic text.
    if (fileunit != CONSOLE && msgunit != 0) {
        if (fname.empty() || fname[0] == ' ') {
            core::write(msgunit, "(1x,a)", "Writing KIVO seaway data...");
        } else {
            core::write_line(msgunit, " ");
            core::write(msgunit, "(1x,2a)", "Writing KIVO seaway file ", core::significant(fname));
        }
    }
    Lines out(fileunit);
    // A kind outside 0..8 writes one LOGIC ERROR line, echoed on the console unless the file is
    // the console, and nothing else.
    if (sea.ISEA < 0 || sea.ISEA > 8) {
        const std::string line = core::fmt("(a,i3)", "LOGIC ERROR in KIVOSE : isea=", sea.ISEA);
        core::error_line(fileunit, line);
        if (fileunit != CONSOLE) core::error_line(CONSOLE, line);
        return;
    }
    // The count goes out first, so it is summed from both bands before any comment line is
    // written; the reader reads it and skips that many lines.
    const int ncom = first_band_count(sea.ISEA, sea.SEAPRM) + band_line_count(sea.band_kind, sea.band);
    out.count(ncom, "(i3)");
    out.two("Seaway file from ", source);
    // Kinds 2, 6, 7 and 8 take the default branch; only kind 2 labels its period " and modal
    // period=".
    switch (sea.ISEA) {
        case 0: out.text("Calm Water (no incident wave)"); break;
        case 1: out.text("Specified linear wave components"); break;
        case 3:
            core::write(fileunit, "(a,i3)", "Regular stokes wave of order", sea.NWAVES);
            out.text(" NOTE: frequency is nominal (input) frequency");
            break;
        case 4: out.text("Linear wave (old MIT recon format)"); break;
        case 5: out.text("Long-crested 2nd order Stokes wave"); break;
        default:
            // The first band's period follows ", modal period=" but in the two-parameter title.
            band_lines(out, sea.ISEA, sea.SEAPRM, L, T, COMPUTED, sea.ISEA == 2 ? " and modal period=" : ", modal period=");
            break;
    }
    // An optional second band follows; kind 8 uses the lower-case lead, and a kind outside 2, 6, 7
    // and 8 adds nothing.
    band_lines(out, sea.band_kind, sea.band, L, T, sea.band_kind == 8 ? PLUS_LOWER : PLUS, " and modal period=");
    // Only components present in all four arrays are written.
    const int nwave = static_cast<int>(std::min({sea.FREQW.size(), sea.PHASEW.size(), sea.AMPW0.size(), sea.HEADW.size()}));
    // The block code matches the reader: 0 calm, a positive component count, -1 one Stokes
    // component, -2 the kind-4 table and -3 the kind-5 table.
    switch (sea.ISEA) {
        case 0: out.count(0, "(i5)"); break;
        case 3: component_block(out, fileunit, sea, L, T, HEADING_STOKES, -1, std::min(nwave, 1)); break;
        case 4: kind4_block(out, fileunit, sea, L, T); break;
        case 5: kind5_block(out, fileunit, sea, L, T); break;
        default: component_block(out, fileunit, sea, L, T, HEADING_COMPONENTS, nwave, nwave); break;
    }
    // Hints need a positive message unit, while the progress message skips only unit 0.
    if (msgunit > 0) hints(msgunit, fileunit, first_step, stride, sea, gravout, L);
}

namespace {

// What the reader reports on its message unit (0: nothing); each line after one blank.
class ReadLog {
public:
    // A unit of 0 or less drops every line.
    explicit ReadLog(int unit) : unit_(unit) {}
    template <class... A>
    void line(std::string_view format, const A&... a) {
        if (unit_ > 0) core::write(unit_, format, a...);
    }
    void text(std::string_view s) { line("(1x,a)", s); }

private:
    int unit_;
};

// After a failed allocation the module goes back to calm water.
void calm_after_failure() {
    // Sets calm water and shrinks the component arrays, then the kind-parameter table, to their
    // minimum lengths; the table is touched only when the arrays succeeded.
    SeawayDefinition& sd = seaway_definition();
    sd.ISEA = 0;
    sd.NWAVE = 0;
    int st = 0;
    AllocWaveArrays(0, st);
    if (st == 0) AllocWaveKindParams(0, st);
}

// Arrays of n components and a kind-parameter table of m entries; false (calm water) when
// either cannot be had.
bool allocate(long long n, long long m) {
    int st = 0;
    // Requests are capped at MAXWAVEALLOC+1 before the int cast, so a 64-bit count above the limit
    // still fails instead of wrapping to a small or negative size.
    AllocWaveArrays(static_cast<int>(std::min<long long>(n, MAXWAVEALLOC + 1LL)), st);
    if (st == 0) AllocWaveKindParams(static_cast<int>(std::min<long long>(m, MAXWAVEALLOC + 1LL)), st);
    // On failure the module is returned to calm water, so it is not left holding a kind without
    // its arrays.
    if (st != 0) calm_after_failure();
    return st == 0;
}

// The module's component i (from 0) from one free-form read.
bool read_component(int unit, int i) {
    WaveComponentArrays& w = wave_component_arrays();
    const auto k = static_cast<std::size_t>(i);
    // One free-form read fills frequency, phase, amplitude and heading of slot i; the caller must
    // have allocated at least i+1 entries.
    return core::read(unit, w.FREQW[k], w.PHASEW[k], w.AMPW0[k], w.HEADW[k]) == core::IO_OK;
}

}  // namespace

void ReadKivoSeawayFile(int msgunit, int fileunit, std::string_view fname, int quiet, int& status) {
    constexpr int COMMENT_LEN = 80;
    ReadLog log(msgunit);
    log.line("(a)", " ");
    log.line("(1x,3a)", "Reading KIVO seaway file ", core::significant(fname), "...");
    SeawayDefinition& sd = seaway_definition();
    WaveComponentArrays& w = wave_component_arrays();
    // status 1 until the module changes, 2 after.
    status = 1;
    // read_error returns void, so each failure reports and leaves with return read_error(); quiet
    // suppresses only the second line, whose text depends on status.
    auto read_error = [&] {
        log.text("ERROR reading KIVO seaway file");
        if (quiet == 0) {
            log.text(status == 1 ? "      Wave definition unchanged" : "      Wave definition may be corrupted");
        }
    };
    int ncom = 0;
    if (core::read(fileunit, ncom) != core::IO_OK) return read_error();
    for (int i = 0; i < ncom; ++i) {
        std::string line;
        if (core::read_line(fileunit, line) != core::IO_OK) return read_error();
        // Short lines are blank-padded to 80 characters before trailing blanks are dropped for the
        // log.
        line.resize(COMMENT_LEN, ' ');
        log.line("(1x,2a)", "Comment line: ", core::significant(line));
    }
    int code = 0;
    // Below -3 no branch matches and the read error reports the definition unchanged.
    if (core::read(fileunit, code) != core::IO_OK) return read_error();
    if (code == 0) {
        log.text("Calm Water");
        sd.ISEA = 0;
        sd.NWAVE = 0;
        if (!allocate(0, 0)) return;
        status = 0;
    } else if (code >= 1) {
        if (code == 1) log.text("Regular linear wave");
        else log.line("(1x,a,i5,a)", "Superposition of", code, " regular linear waves");
        sd.ISEA = 1;
        sd.NWAVE = code;
        // status becomes 2 before allocating since ISEA and NWAVE have already changed; a refused
        // allocation returns with status 1.
        status = 2;
        if (!allocate(code, 0)) {
            status = 1;
            return;
        }
        for (int i = 0; i < code; ++i) {
            if (!read_component(fileunit, i)) return read_error();
        }
        status = 0;
    } else if (code == -1) {
        log.text("Regular stokes wave");
        sd.ISEA = 3;
        status = 2;
        // The Stokes order is read before allocating; a failed allocation after a good read
        // returns with status 1, and a failed order or component read is a read error.
        const bool order = core::read(fileunit, sd.NWAVES) == core::IO_OK;
        sd.NWAVE = 1;
        if (!allocate(1, 0) && order) {
            status = 1;
            return;
        }
        if (!order || !read_component(fileunit, 0)) return read_error();
        status = 0;
    } else if (code == -2) {
        int d1 = 0, d2 = 0;
        const bool dims = core::read(fileunit, d1, d2) == core::IO_OK;
        // The product is taken in 64 bits, so 3 and 4 give 12 modes; a failed read or a product
        // below 1 returns with status 1 and the module untouched.
        const long long m = static_cast<long long>(d1) * d2;
        if (!dims || m < 1) {
            log.text("ERROR - Could not parse number of wave components from KIVO file");
            return;
        }
        sd.ISEA = 1;
        log.text("Linear wave (old MIT recon style)");
        // NWAVE is capped at MAXWAVEALLOC+1 so the cast cannot wrap; such a count then fails in
        // allocate.
        sd.NWAVE = static_cast<int>(std::min<long long>(m, MAXWAVEALLOC + 1LL));
        status = 2;
        if (!allocate(m, 0)) {
            status = 1;
            return;
        }
        // Each mode is six values from one read; only the last four are kept, with the fourth and
        // sixth multiplied by DEG_PER_RAD.
        std::array<float, 6> mode{};
        for (int i = 0; i < sd.NWAVE; ++i) {
            if (core::read(fileunit, std::span<float>(mode)) != core::IO_OK) return read_error();
            const auto k = static_cast<std::size_t>(i);
            w.AMPW0[k] = mode[2];
            w.PHASEW[k] = mode[3] * DEG_PER_RAD;
            w.FREQW[k] = mode[4];
            w.HEADW[k] = mode[5] * DEG_PER_RAD;
        }
        status = 0;
    } else if (code == -3) {
        int n = 0;
        if (core::read(fileunit, n) != core::IO_OK || n < 1) {
            log.text("ERROR - Could not parse number of wave components from KIVO file");
            return;
        }
        sd.ISEA = 5;
        status = 2;
        // A count whose table would pass the allocation limit is refused as that would be.
        const long long nn = std::min(n, MAXWAVEALLOC);
        // The table size grows with the square of the count: n = 2 asks for 4*4 + 14 + 2 = 32
        // entries.
        if (!allocate(0, 4 * nn * nn + 7 * nn + 2)) {
            status = 1;
            return;
        }
        log.text("Long crested 2nd order Stokes wave");
        // Entry 0 holds the count; the read fills entries 1 to 3n+1, so 7 values for n = 2.
        w.WAVEPRM[0] = static_cast<float>(n);
        if (core::read(fileunit, std::span<float>(w.WAVEPRM).subspan(1, static_cast<std::size_t>(3 * nn + 1))) !=
            core::IO_OK)
            return read_error();
        status = 0;
    } else {
        read_error();
    }
}

void SpectrumTitle(int isea, const std::array<float, 6>& seaprm, float g, float L, std::string& title) {
    struct Field {
        int column;  // first column, from 1
        float value;
    };
    // T = sqrt(L/g) scales periods, and wind speed is scaled by L/T.
    const float T = std::sqrt(L / g);
    const auto& p = seaprm;
    // Each template marks 8-character fields with XXXXXXXX and Field.column is the 1-based column
    // where one starts; "Pierson-Moskowitz spectrum: H1/3=" is 33 characters, so the height goes
    // at column 34.
    std::string_view templ;
    std::vector<Field> fields;
    switch (isea) {
        case 2:
            if (p[1] == 0.0F) {
                templ = "Pierson-Moskowitz spectrum: H1/3=XXXXXXXX";
                fields = {{34, p[0] * L}};
            } else {
                templ = "Bretschneider spectrum: H1/3=XXXXXXXX T0=XXXXXXXX";
                fields = {{30, p[0] * L}, {42, p[1] * T}};
            }
            break;
        case 6:
            templ = "JONSWAP spectrum: Vwind=XXXXXXXX Fetch=XXXXXXXX Peakns=XXXXXXXX";
            fields = {{25, p[0] * L / T}, {40, p[1] * L}, {56, p[2]}};
            break;
        case 7:
            if (p[3] > 0.0F) {
                templ = "Ochi spectrum: H1/3=XXXXXXXX,XXXXXXXX T0=XXXXXXXX,XXXXXXXX";
                fields = {{21, p[0] * L}, {30, p[3] * L}, {42, p[1] * T}, {51, p[4] * T}};
            } else {
                templ = "Ochi spectrum: H1/3=XXXXXXXX T0=XXXXXXXX Shape=XXXXXXXX";
                fields = {{21, p[0] * L}, {33, p[1] * T}, {48, p[2]}};
            }
            break;
        case 8:
            templ = "JONSWAP spectrum: H1/3=XXXXXXXX T0=XXXXXXXX Peakns=XXXXXXXX";
            fields = {{24, p[0] * L}, {36, p[1] * T}, {52, p[2]}};
            break;
        // Any other kind leaves the template empty and no fields, so the title ends up all blanks.
        default: break;
    }
    // A title too short for the longest template is lengthened, so that no field is cut.
    constexpr std::size_t LONGEST = 63;
    // Earlier contents are overwritten with blanks; a title longer than 63 keeps its length.
    title.assign(std::max(title.size(), LONGEST), ' ');
    title.replace(0, templ.size(), templ);
    for (const Field& f : fields) {
        std::string label(8, ' ');
        // Each value is formatted into an 8-character label whose first 8 characters replace the
        // field at column-1.
        core::RTOLAB(f.value, label, 1e-10F);
        title.replace(static_cast<std::size_t>(f.column - 1), 8, label.substr(0, 8));
    }
}

}  // namespace zeview::seaway
