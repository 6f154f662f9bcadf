// rdctl.cpp: RDCTL, the reader of the echoed control data set (records !01 to !33) with its
// version window, the seaway record !21 and the dimension checks.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "config/config.hpp"
#include "config/echo_read.hpp"
#include "config/messages.hpp"
#include "core/fio.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::config {

namespace {

using core::Refs;
using detail::add_all;
using detail::slot;
using detail::trunc_count;

// Values per listed item of records !28, !29 (weight stations), !32 and !33.
constexpr int COMPONENT_VALUES = 7;
// Each of these must equal the values its loop below adds per item, or list_fits checks a size
// other than the list read.
constexpr int LOADCUT_VALUES = 3;
constexpr int STATION_VALUES = 13;
constexpr int FIN_VALUES = 12;
constexpr int KEEL_VALUES = 11;

// Layout differences of the older file versions.
struct Layout {
    bool no_wdepth = false;    // !15 without WDEPTH
    bool old_sea2 = false;     // !21 of kind 2 without IWVRLZ
    bool no_ami = false;       // !29 without AMI
    bool no_strdmp = false;    // !29 without STRDMP
    bool gorig_310 = false;    // !24 rotation origin of version 3.1.0
    // A version of 0 or below matches no window and reads the newest layout; 295 drops WDEPTH and
    // AMI and uses the old !21 kind 2, while 291 keeps WDEPTH but drops AMI and STRDMP.
    explicit Layout(int v)
        : no_wdepth(v == 290 || (v >= 292 && v <= 297)),
          old_sea2(v >= 1 && v <= 304),
          no_ami(v >= 290 && v <= 296),
          no_strdmp(v >= 290 && v <= 293),
          gorig_310(v == 310) {}
};

// Reads the control records in order into ctl and into its first ship through s_; rec_ is the
// record being read and io_ the status that stopped the read, both used by RDCTL for its status.
class ControlReader {
public:
    ControlReader(int fversion, int unit, int msgunit, CONTROL_DATA& ctl)
        : lay_(fversion), unit_(unit), msg_(msgunit), c_(ctl), s_(ctl.ship[0]) {}

    // Reads !01 to !33; false at the first failed record (rec() and io() tell which and how).
    bool read_all();
    int rec() const { return rec_; }
    int io() const { return io_; }
    // Checks of the counts of the records reached; false when one failed.
    bool check_counts(bool correct_only);

private:
    // Always false; IO_OK is stored as IO_ERR so io_ never shows success after a check refused a
    // record.
    bool fail(int io) {
        io_ = io == core::IO_OK ? core::IO_ERR : io;
        return false;
    }
    bool numeric(const Refs& r) {
        const int st = core::read_list(unit_, r);
        return st == core::IO_OK || fail(st);
    }
    // A title or a name is kept whole, however long: this reader opens none of the names,
    // and one that is used elsewhere is refused there, where it would be opened.
    bool text(std::string& field) {
        std::string line;
        const int st = core::read_line(unit_, line);
        if (st != core::IO_OK) return fail(st);
        line.erase(line.find_last_not_of(' ') + 1);  // all blank: npos + 1 erases it all
        field = std::move(line);
        return true;
    }
    // Refuses a list whose counts would need more values than one read may take.
    bool list_fits(long long values) {
        if (values <= detail::MAX_LIST_VALUES) return true;
        core::write(msg_, msg::ERR_CONTROL_RECORD_LIST, rec_, values);
        return fail(core::IO_ERR);
    }
    // The first values of a numeric record, read ahead without moving the unit.
    bool peek(const Refs& first) {
        const int st = detail::peek_list(unit_, first);
        return st == core::IO_OK || fail(st);
    }

    bool record06();
    bool record13();
    bool record14();
    bool record15();
    bool record21();
    bool record24();
    bool record28();
    bool record29();
    bool record30();
    bool record31();
    bool record32();
    bool record33();

    // Writes to unit 6, not to the message unit.
    void report_alloc_failure(int isea, int nwaves, int d1, int d2, int nmode, long long ncoef,
                              int nwsc) const;

    Layout lay_;
    int unit_, msg_;
    CONTROL_DATA& c_;
    ShipControl& s_;
    int rec_ = 0;
    int io_ = core::IO_OK;
    // Counts of record !21 held as reals, as the first read took them.
    float wavedim1_ = 0.0f, wavedim2_ = 0.0f;
};

// rec_ is set before each record so a failure leaves it at that record; records 1 to 5 and 7 to 10
// are text lines read through member pointers.
bool ControlReader::read_all() {
    using F = std::string CONTROL_DATA::*;
    const F first_texts[] = {&CONTROL_DATA::DESCR, &CONTROL_DATA::FPROG, &CONTROL_DATA::FAPLT,
                             &CONTROL_DATA::FGEOM, &CONTROL_DATA::FOUT};
    for (int k = 0; k < 5; ++k) {
        rec_ = k + 1;
        if (!text(c_.*first_texts[k])) return false;
    }
    rec_ = 6;
    if (!record06()) return false;
    const F out_texts[] = {&CONTROL_DATA::FPOUT, &CONTROL_DATA::FGOUT, &CONTROL_DATA::FSOUT,
                           &CONTROL_DATA::FBOUT};
    for (int k = 0; k < 4; ++k) {
        rec_ = 7 + k;
        if (!text(c_.*out_texts[k])) return false;
    }
    rec_ = 11;
    {
        Refs r;
        add_all(r, c_.AUXOUT);
        if (!numeric(r)) return false;
    }
    rec_ = 12;
    if (!numeric(Refs(c_.IVEC))) return false;
    rec_ = 13;
    if (!record13()) return false;
    rec_ = 14;
    if (!record14()) return false;
    rec_ = 15;
    if (!record15()) return false;
    // Records 16 to 19 are one six-value array each.
    std::array<float, 6>* six[] = {&c_.PMGIN, &c_.VMGSHP, &c_.AMPM, &c_.OMEGM};
    for (int k = 0; k < 4; ++k) {
        rec_ = 16 + k;
        Refs r;
        add_all(r, *six[k]);
        if (!numeric(r)) return false;
    }
    rec_ = 20;
    {
        Refs r;
        add_all(r, c_.SWTCH);
        if (!numeric(r)) return false;
    }
    rec_ = 21;
    if (!record21()) return false;
    rec_ = 22;
    if (!numeric(Refs(c_.GRAVIN, c_.RHOIN, c_.LENIN, c_.ANGIN))) return false;
    rec_ = 23;
    if (!numeric(Refs(c_.GRAVOUT, c_.RHOOUT, c_.LENOUT, c_.ANGOUT))) return false;
    rec_ = 24;
    if (!record24()) return false;
    rec_ = 25;
    {
        Refs r(s_.SMA);
        for (auto& col : s_.SMI) add_all(r, col);
        if (!numeric(r)) return false;
    }
    rec_ = 26;
    {
        Refs r;
        add_all(r, s_.RGRAV);
        if (!numeric(r)) return false;
    }
    rec_ = 27;
    if (!numeric(Refs(c_.SYMGEO, c_.SYMINP))) return false;
    rec_ = 28;
    if (!record28()) return false;
    rec_ = 29;
    if (!record29()) return false;
    rec_ = 30;
    if (!record30()) return false;
    rec_ = 31;
    if (!record31()) return false;
    rec_ = 32;
    if (!record32()) return false;
    rec_ = 33;
    return record33();
}

bool ControlReader::record06() {
    Refs r;
    add_all(r, c_.POUT);
    add_all(r, c_.GOUT);
    add_all(r, c_.SOUT);
    add_all(r, c_.BOUT);
    if (!numeric(r)) return false;
    // XPOUT follows as a list of its own only when POUT[0] is -3.
    if (c_.POUT[0] != -3) return true;
    Refs x;
    add_all(x, c_.XPOUT);
    return numeric(x);
}

bool ControlReader::record13() {
    if (!numeric(Refs(c_.CALTYP, c_.MOTYPE, c_.MIXED, c_.IFSMIX, c_.NXFS, c_.NYFS, c_.IMSMIX,
                      c_.NXMS, c_.NZMS, c_.XMIX, c_.YMIX, c_.ZMIX)))
        return false;
    // FIRF0 is a text line that follows only for MIXED of 2 or -2.
    if (c_.MIXED != 2 && c_.MIXED != -2) return true;
    return text(c_.FIRF0);
}

bool ControlReader::record14() {
    if (!numeric(Refs(c_.TINIT, c_.NSTEP, c_.DTH, c_.IRST))) return false;
    // A nonzero IRST adds three file-name lines.
    if (c_.IRST == 0) return true;
    return text(c_.FRST) && text(c_.FBDMEM) && text(c_.FWLMEM);
}

bool ControlReader::record15() {
    if (lay_.no_wdepth) {
        if (!numeric(Refs(c_.USHIP, c_.UCURNT, c_.DCURNT))) return false;
        // Old layouts have no WDEPTH in the file, so it is set to 0.
        c_.WDEPTH = 0.0f;
        return true;
    }
    return numeric(Refs(c_.USHIP, c_.UCURNT, c_.DCURNT, c_.WDEPTH));
}

// Record !21: ISEA alone, then the fixed part of its kind, the arrays allocated for the
// counts of that part, and the whole record again with the lists.
bool ControlReader::record21() {
    seaway::SeawayDefinition& sd = seaway::seaway_definition();
    seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    // The counts start from the current WAVEPRM when it has two entries; otherwise the values held
    // from an earlier call stay.
    if (w.WAVEPRM.size() >= 2) {
        wavedim1_ = w.WAVEPRM[0];
        wavedim2_ = w.WAVEPRM[1];
    }
    if (!numeric(Refs(sd.ISEA))) return false;
    const int isea = sd.ISEA;
    // A kind outside 1 to 8 has nothing more to read: the record is that one value.
    if (isea < 1 || isea > 8) return true;

    // The fixed part, from the record's first line.
    core::backspace(unit_);
    // The unit stepped back one record above, so the fixed part is read again with ISEA first;
    // nfixed is the number of its values.
    int nfixed = 0;
    Refs fixed;
    switch (isea) {
        case 8:
        case 6:
            fixed = Refs(sd.ISEA, sd.SEAPRM[0], sd.SEAPRM[1], sd.SEAPRM[2], sd.SEAHD, sd.SPREAD,
                         sd.NFREQ, sd.NHEAD, sd.IWVRLZ, sd.NWSC);
            nfixed = 10;
            break;
        case 7:
            fixed = Refs(sd.ISEA);
            add_all(fixed, sd.SEAPRM);
            fixed.add(Refs(sd.SEAHD, sd.SPREAD, sd.NFREQ, sd.NHEAD, sd.IWVRLZ, sd.NWSC));
            nfixed = 13;
            break;
        case 5:
        case 4:
            fixed = Refs(sd.ISEA, wavedim1_, wavedim2_, sd.NWSC);
            nfixed = 4;
            break;
        case 3:
        case 1:
            // Kind 3 keeps its Stokes order WSPEC in NWAVES.
            fixed = Refs(sd.ISEA, sd.NWAVES, sd.NWSC);
            nfixed = 3;
            break;
        case 2:
            fixed = Refs(sd.ISEA, sd.SEAPRM[0], sd.SEAPRM[1], sd.SEAHD, sd.SPREAD, sd.NFREQ,
                         sd.NHEAD);
            if (!lay_.old_sea2) fixed.add(sd.IWVRLZ);
            fixed.add(sd.NWSC);
            nfixed = lay_.old_sea2 ? 8 : 9;
            break;
    }
    const int st = core::read_list(unit_, fixed);
    // IWVRLZ is set to 1 for old kind 2 files before the status is checked, so it holds even after
    // a failed read.
    if (isea == 2 && lay_.old_sea2) sd.IWVRLZ = 1;
    if (st != core::IO_OK) return fail(st);
    if (sd.ISEA != isea) return fail(core::IO_ERR);  // the second look found another kind

    // The arrays for the counts of the fixed part.
    const int nwsc = sd.NWSC;
    // For kinds 4 and 5 the first two values are reals turned into counts here; kind 5 uses only
    // the first, as its mode count.
    const int d1 = trunc_count(wavedim1_), d2 = trunc_count(wavedim2_);
    const int nmode = d1;  // kind 5: WAVE_NMODE
    // Formed in double and cut, since products of counts near the 32-bit range do not fit
    // 64 bits; any count this large is refused by list_fits below.
    const auto count = [](double v) {
        return static_cast<long long>(std::clamp(v, -1.0e18, 1.0e18));
    };
    long long ncomp = 0, nmodeval = 0, ncoef = 0;
    // Components are NWAVES for kind 1 and one for kind 3. Kind 4 reads 6*d1*d2 mode values, so d1
    // = 3, d2 = 4 give 72 and 74 coefficients; kind 5 reads 3*nmode, so nmode 2 gives 6 values and
    // 16 + 14 + 2 = 32 coefficients.
    if (isea == 1) ncomp = sd.NWAVES;
    if (isea == 3) ncomp = 1;
    if (isea == 4) {
        nmodeval = count(6.0 * d1 * d2);
        ncoef = nmodeval + 2;
    }
    if (isea == 5) {
        const double n = nmode;
        nmodeval = 3LL * nmode;
        ncoef = count(4.0 * n * n + 7.0 * n + 2.0);
    }
    // Values in the second read: the fixed part, four per component, the mode values and a pair
    // per scaling entry; kind 1 with 5 waves and NWSC 2 gives 3 + 20 + 4 = 27.
    const long long nlist = nfixed + 4 * std::max(ncomp, 0LL) + std::max(nmodeval, 0LL) +
                            2LL * std::max(nwsc, 0);
    if (!list_fits(nlist)) return false;
    // Converts a size to int without wrapping: anything above MAXWAVEALLOC becomes MAXWAVEALLOC +
    // 1.
    const auto as_request = [](long long n) {
        return static_cast<int>(std::clamp<long long>(n, INT_MIN, seaway::MAXWAVEALLOC + 1LL));
    };
    int ast = 0;
    // Each allocation runs only when the one before it succeeded; a failure is reported by kind
    // and fails the record.
    seaway::AllocWaveArrays(as_request(ncomp), ast);
    if (ast == 0) seaway::AllocWaveKindParams(as_request(ncoef), ast);
    if (ast == 0) seaway::AllocWaveScaling(nwsc, ast);
    if (ast != 0) {
        report_alloc_failure(isea, sd.NWAVES, d1, d2, nmode, ncoef, nwsc);
        return fail(core::IO_ERR);
    }

    // Steps 5 to 7: back to the record's first line and the whole record at once.
    BACKSPACEN(nfixed, unit_);
    // The switch, NWSC and, for kind 1, NWAVES are read again into locals, so the counts that
    // sized the arrays are not replaced before the comparison below; kind 3 reads its NWAVES
    // straight into the definition.
    int isea2 = 0, nwsc2 = 0, nwaves2 = sd.NWAVES;
    Refs all;
    switch (isea) {
        case 8:
        case 6:
            all = Refs(isea2, sd.SEAPRM[0], sd.SEAPRM[1], sd.SEAPRM[2], sd.SEAHD, sd.SPREAD,
                       sd.NFREQ, sd.NHEAD, sd.IWVRLZ, nwsc2);
            break;
        case 7:
            all = Refs(isea2);
            add_all(all, sd.SEAPRM);
            all.add(Refs(sd.SEAHD, sd.SPREAD, sd.NFREQ, sd.NHEAD, sd.IWVRLZ, nwsc2));
            break;
        case 5:
        case 4:
            all = Refs(isea2, w.WAVEPRM[0], w.WAVEPRM[1], nwsc2);
            // The mode values follow the two dimension values in WAVEPRM.
            for (long long k = 0; k < nmodeval; ++k) all.add(w.WAVEPRM[2 + k]);
            break;
        case 3:
            // Kind 3 has exactly one component, at index 0.
            all = Refs(isea2, sd.NWAVES, nwsc2, w.FREQW[0], w.PHASEW[0], w.AMPW0[0], w.HEADW[0]);
            break;
        case 1:
            all = Refs(isea2, nwaves2, nwsc2);
            for (long long i = 0; i < ncomp; ++i)
                all.add(Refs(w.FREQW[i], w.PHASEW[i], w.AMPW0[i], w.HEADW[i]));
            break;
        case 2:
            all = Refs(isea2, sd.SEAPRM[0], sd.SEAPRM[1], sd.SEAHD, sd.SPREAD, sd.NFREQ, sd.NHEAD);
            if (!lay_.old_sea2) all.add(sd.IWVRLZ);
            all.add(nwsc2);
            break;
    }
    // Scaling pairs close the list for every kind, using the NWSC of the first read; a negative
    // NWSC adds none.
    for (int i = 0; i < nwsc; ++i) all.add(Refs(w.WSCSTP[i], w.WSCFAC[i]));
    const int st2 = core::read_list(unit_, all);
    if (st2 != core::IO_OK) return fail(st2);
    // A second read that does not see the first one's counts has read another record.
    bool same = isea2 == isea && nwsc2 == nwsc && nwaves2 == sd.NWAVES;
    // For kinds 4 and 5 the dimensions read again must give the counts that sized WAVEPRM.
    if (isea == 4) same = same && trunc_count(w.WAVEPRM[0]) == d1 && trunc_count(w.WAVEPRM[1]) == d2;
    if (isea == 5) same = same && trunc_count(w.WAVEPRM[0]) == nmode;
    return same || fail(core::IO_ERR);
}

void ControlReader::report_alloc_failure(int isea, int nwaves, int d1, int d2, int nmode,
                                         long long ncoef, int nwsc) const {
    switch (isea) {
        case 8:
        case 7:
        case 6: core::write(6, msg::ERR325_INCIDENT, nwsc); break;
        case 5: core::write(6, msg::ERR325_STOKES2, nmode, ncoef, nwsc); break;
        case 4: core::write(6, msg::ERR325_ALTERNATIVE, d1, d2, nwsc); break;
        case 3: core::write(6, msg::ERR325_REGULAR_STOKES, nwsc); break;
        case 2: core::write(6, lay_.old_sea2 ? msg::ERR325_INCIDENT_OLD : msg::ERR325_INCIDENT, nwsc); break;
        case 1: core::write(6, msg::ERR325_LINEAR, nwaves, nwsc); break;
    }
}

bool ControlReader::record24() {
    Refs r;
    add_all(r, c_.GSHIFT);
    add_all(r, c_.GORIG);
    add_all(r, c_.GROT);
    if (!numeric(r)) return false;
    if (!lay_.gorig_310) return true;
    // A component counts as set when its magnitude exceeds 1e-6.
    const auto any = [](const std::array<float, 3>& v) {
        return std::fabs(v[0]) > 1.0e-6f || std::fabs(v[1]) > 1.0e-6f || std::fabs(v[2]) > 1.0e-6f;
    };
    if (any(c_.GSHIFT) && any(c_.GROT)) {
        // With both a shift and a rotation the shift is added to the rotation origin: GSHIFT
        // (1,0,0), GORIG (0,0,0) and GROT (0,0,5) give GORIG (1,0,0).
        for (int k = 0; k < 3; ++k) c_.GORIG[k] += c_.GSHIFT[k];
        core::write(msg_, msg::WRN260);
    }
    return true;
}

bool ControlReader::record28() {
    if (!numeric(Refs(c_.NCOMP0))) return false;
    // A count of 0 or below clears every component table and reads nothing more.
    if (c_.NCOMP0 <= 0) {
        c_.KCTYPE0.fill(0);
        c_.NEWWL0.fill(0);
        c_.KSPWL0.fill(0);
        c_.SPWL0.fill(0.0f);
        c_.NEWST0.fill(0);
        c_.KSPST0.fill(0);
        c_.SPST0.fill(0.0f);
        return true;
    }
    const long long n = c_.NCOMP0;
    if (!list_fits(1 + COMPONENT_VALUES * n)) return false;
    // The count is read again as the first value of the whole list; slot() maps each item index
    // into the MAXCMP table.
    core::backspace(unit_);
    Refs r(c_.NCOMP0);
    for (long long i = 1; i <= n; ++i) {
        const int j = slot(i, MAXCMP);
        r.add(Refs(c_.KCTYPE0[j], c_.NEWWL0[j], c_.KSPWL0[j], c_.SPWL0[j], c_.NEWST0[j],
                   c_.KSPST0[j], c_.SPST0[j]));
    }
    return numeric(r);
}

bool ControlReader::record29() {
    int nbca = c_.NBCA, nbmx = c_.NBMX, ivm = c_.IVM, ihm = c_.IHM, itm = c_.ITM;
    // The five leading values are peeked into locals so the list is sized without changing the
    // stored counts; negative counts read no cuts or stations.
    if (!peek(Refs(ivm, ihm, itm, nbca, nbmx))) return false;
    const long long ncut = std::max(nbca, 0), nsta = std::max(nbmx, 0);
    // Files without AMI have 3 values fewer per station.
    const int per_station = STATION_VALUES - (lay_.no_ami ? 3 : 0);
    if (!list_fits(5 + LOADCUT_VALUES * ncut + per_station * nsta + 8)) return false;
    Refs r(c_.IVM, c_.IHM, c_.ITM, c_.NBCA, c_.NBMX);
    for (long long i = 1; i <= ncut; ++i) add_all(r, c_.XMC[slot(i, MAXBCA)]);
    for (long long i = 1; i <= nsta; ++i) {
        const int j = slot(i, MAXBMP);
        add_all(r, c_.XMS[j]);
        r.add(c_.AMS[j]);
        add_all(r, c_.AIS[j]);
        if (!lay_.no_ami) add_all(r, c_.AMI[j]);
        r.add(Refs(c_.DWS[j], c_.AWS[j], c_.EWS[j]));
    }
    if (!lay_.no_strdmp)
        for (auto& col : c_.STRDMP) add_all(r, col);
    if (!numeric(r)) return false;
    if (lay_.no_ami) {
        // Area moments of old files, from the mass moments of the weight stations.
        const int n = std::min(c_.NBMX, MAXBMP);
        // Limited to the table, since a count above MAXBMP is not yet cut by check_counts; a
        // negative count gives no station.
        for (int j = 0; j < n; ++j) {
            // A station with DWS, AMS and AWS all positive gets AMI = AWS * AIS / AMS, so AWS 2,
            // AIS (10, 20, 30) and AMS 4 give AMI (5, 10, 15); any other station gets zeros.
            if (c_.DWS[j] > 0.0f && c_.AMS[j] > 0.0f && c_.AWS[j] > 0.0f) {
                for (int k = 0; k < 3; ++k) c_.AMI[j][k] = c_.AWS[j] * c_.AIS[j][k] / c_.AMS[j];
            } else {
                c_.AMI[j] = {0.0f, 0.0f, 0.0f};
            }
        }
    }
    return true;
}

bool ControlReader::record30() {
    if (!numeric(Refs(c_.KINVIS, s_.IHROLL))) return false;
    // The roll coefficients are cleared before the option is looked at, so options without
    // parameters leave them 0; CRITDAMP is not cleared.
    s_.CFROLL = s_.CFROLL2 = s_.CFROLL3 = s_.CFROLL4 = s_.CFROLL5 = s_.CFROLL6 = 0.0f;
    const int opt = s_.IHROLL;
    if (opt < 2 || opt > 8) return true;
    // The option's parameters are read in one list that starts again with KINVIS and IHROLL.
    BACKSPACEN(2, unit_);
    Refs r(c_.KINVIS, s_.IHROLL);
    switch (opt) {
        case 2:
        case 3: r.add(Refs(s_.CFROLL, s_.CFROLL2)); break;
        case 4: r.add(s_.CRITDAMP); break;
        case 5: r.add(Refs(s_.CRITDAMP, s_.CFROLL2)); break;
        case 6: r.add(Refs(s_.CFROLL, s_.CFROLL2, s_.CFROLL3, s_.CFROLL4)); break;
        case 7: r.add(Refs(s_.CRITDAMP, s_.CFROLL2, s_.CFROLL5)); break;
        case 8: r.add(Refs(s_.CRITDAMP, s_.CFROLL6)); break;
    }
    return numeric(r);
}

bool ControlReader::record31() {
    if (!numeric(Refs(s_.IHLIFT))) return false;
    const int opt = s_.IHLIFT;
    // Only options 2, 6 and 8 carry parameters: 8 a transom point with two scalars, 6 two centres
    // and 2 one centre, each of these two followed by fact_hlift.
    if (opt != 2 && opt != 6 && opt != 8) return true;
    core::backspace(unit_);
    Refs r(s_.IHLIFT);
    if (opt == 8) {
        add_all(r, s_.ptransom);
        r.add(Refs(s_.blratio, s_.deadriseang));
    } else {
        add_all(r, s_.cent_hlift[0]);
        if (opt == 6) add_all(r, s_.cent_hlift[1]);
        add_all(r, s_.fact_hlift);
    }
    return numeric(r);
}

bool ControlReader::record32() {
    int nfin = s_.NFIN;
    // NFIN is peeked into a local to size the list at 1 + 12 values per fin, so 3 fins give 37.
    if (!peek(Refs(nfin))) return false;
    const long long n = std::max(nfin, 0);
    if (!list_fits(1 + FIN_VALUES * n)) return false;
    Refs r(s_.NFIN);
    for (long long i = 1; i <= n; ++i) {
        const int j = slot(i, MXFIN);
        add_all(r, s_.FINCTR[j]);
        add_all(r, s_.FINSPV[j]);
        add_all(r, s_.FINCHV[j]);
        r.add(Refs(s_.FINSPAN[j], s_.FINCHRD[j], s_.FINDEFL[j]));
    }
    return numeric(r);
}

bool ControlReader::record33() {
    int nbk = s_.NBK;
    // Same for the keels at 11 values each: 2 keels give 23.
    if (!peek(Refs(nbk))) return false;
    const long long n = std::max(nbk, 0);
    if (!list_fits(1 + KEEL_VALUES * n)) return false;
    Refs r(s_.NBK);
    for (long long i = 1; i <= n; ++i) {
        const int j = slot(i, MXBK);
        add_all(r, s_.BKCTR[j]);
        add_all(r, s_.BKSPV[j]);
        add_all(r, s_.BKCHV[j]);
        r.add(Refs(s_.BKSPAN[j], s_.BKCHRD[j]));
    }
    return numeric(r);
}

// The checks of the counts of the records reached. With `silent` the counts above their
// tables are only cut to the tables (the caller did not ask for the checks).
bool ControlReader::check_counts(bool silent) {
    // Only records the read reached are checked, since rec_ stays at the failing record, or at 33
    // after a full read; a record that failed part way is still checked.
    const int r = rec_;
    bool ok = true;
    // The silent pass only cuts counts above their tables; negative counts and the seaway counts
    // stay as they are.
    if (silent) {
        if (r >= 28) c_.NCOMP0 = std::min(c_.NCOMP0, MAXCMP);
        if (r >= 29) c_.NBCA = std::min(c_.NBCA, MAXBCA);
        if (r >= 29) c_.NBMX = std::min(c_.NBMX, MAXBMP);
        if (r >= 32) s_.NFIN = std::min(s_.NFIN, MXFIN);
        if (r >= 33) s_.NBK = std::min(s_.NBK, MXBK);
        return true;
    }
    // Each fault is reported and corrected, a negative count to 0 and an excess to the table, and
    // the checks go on so every fault of the call is reported.
    if (r >= 21) {
        seaway::SeawayDefinition& sd = seaway::seaway_definition();
        if (sd.ISEA == 1 && sd.NWAVES < 0) {
            core::write(msg_, msg::ERR105_NEGATIVE, sd.NWAVES);
            sd.NWAVES = 0;
            ok = false;
        }
        if (sd.ISEA >= 1 && sd.NWSC < 0) {
            core::write(msg_, msg::ERR154_NEGATIVE, sd.NWSC);
            sd.NWSC = 0;
            ok = false;
        }
        if (sd.ISEA == 4) {
            const int d1 = trunc_count(wavedim1_), d2 = trunc_count(wavedim2_);
            if (d1 <= 0) {
                core::write(msg_, msg::ERR326_WAVEDIM1_NEGATIVE, d1);
                ok = false;
            }
            if (d2 <= 0) {
                core::write(msg_, msg::ERR326_WAVEDIM2_NEGATIVE, d2);
                ok = false;
            }
        }
        if (sd.ISEA == 5 && trunc_count(wavedim1_) <= 0) {
            core::write(msg_, msg::ERR326_NMODE_NEGATIVE, trunc_count(wavedim1_));
            ok = false;
        }
    }
    // NCOMP0 is checked only above its table; record28 already treats 0 or below as no components.
    if (r >= 28 && c_.NCOMP0 > MAXCMP) {
        core::write(msg_, msg::ERR141_LIMITED, MAXCMP, c_.NCOMP0);
        c_.NCOMP0 = MAXCMP;
        ok = false;
    }
    if (r >= 29) {
        if (c_.NBCA < 0) {
            core::write(msg_, msg::ERR132_NEGATIVE, c_.NBCA);
            c_.NBCA = 0;
            ok = false;
        } else if (c_.NBCA > MAXBCA) {
            core::write(msg_, msg::ERR132_LIMITED, c_.NBCA, MAXBCA);
            c_.NBCA = MAXBCA;
            ok = false;
        }
        if (c_.NBMX < 0) {
            core::write(msg_, msg::ERR133_NEGATIVE, c_.NBMX);
            c_.NBMX = 0;
            ok = false;
        } else if (c_.NBMX > MAXBMP) {
            core::write(msg_, msg::ERR133_LIMITED, c_.NBMX, MAXBMP);
            c_.NBMX = MAXBMP;
            ok = false;
        }
    }
    if (r >= 32) {
        if (s_.NFIN < 0) {
            core::write(msg_, msg::ERR175_NEGATIVE, s_.NFIN);
            s_.NFIN = 0;
            ok = false;
        } else if (s_.NFIN > MXFIN) {
            core::write(msg_, msg::ERR175_LIMITED, s_.NFIN, MXFIN);
            s_.NFIN = MXFIN;
            ok = false;
        }
    }
    if (r >= 33) {
        if (s_.NBK < 0) {
            core::write(msg_, msg::ERR176_NEGATIVE, s_.NBK);
            s_.NBK = 0;
            ok = false;
        } else if (s_.NBK > MXBK) {
            core::write(msg_, msg::ERR176_LIMITED, s_.NBK, MXBK);
            s_.NBK = MXBK;
            ok = false;
        }
    }
    return ok;
}

}  // namespace

void RDCTL(int iversion, int fversion, int iunit, int msgunit, CONTROL_DATA& ctl, int icheck,
           int& status) {
    // Files older than OLDEST_FILE_VERSION are refused before anything is read; a version of 0 or
    // below is not tested and is read with the newest layout.
    if (fversion >= 1 && fversion < OLDEST_FILE_VERSION) {
        core::write(msgunit, msg::ERR230, fversion, iversion);
        status = RDCTL_VERSION;
        return;
    }
    if (fversion > iversion) {
        // A newer file only warns and is read with the newest layout.
        core::write(msgunit, msg::WRN231, fversion, iversion);
    }
    ControlReader rd(fversion, iunit, msgunit, ctl);
    const bool read_ok = rd.read_all();
    // The counts are checked even after a failed read, so the counts of the records reached are
    // still cut to their tables.
    const bool counts_ok = rd.check_counts(icheck == 0);
    if (read_ok) {
        // Status 0 means all was read and checked, RDCTL_DIMENSION a full read with a corrected
        // count; otherwise the failing record, negated for an end of file, so an end of file in
        // record 14 gives -14.
        status = counts_ok ? 0 : RDCTL_DIMENSION;
    } else {
        status = rd.io() == core::IO_EOF ? -rd.rec() : rd.rec();
    }
}

}  // namespace zeview::config
