// ship_control.cpp: ReadShipControlEcho, the control data set of a further ship (2 or 3)
// of a multi-ship output file. Most records are shared by the whole calculation and are
// read only to pass over them; the ship's transformation, components, roll damping, hull
// lift, fins and bilge keels are kept.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "config/config.hpp"
#include "config/messages.hpp"
#include "core/fio.hpp"
#include "outfile/outfile.hpp"

namespace zeview::outfile {

namespace {

using core::Refs;

// Most values one record of a further ship may hold (a corrupt count is refused instead).
constexpr long long MAX_RECORD_VALUES = 1000000;

class ShipReader {
public:
    ShipReader(int unit, int& status) : unit_(unit), status_(status) {}

    // One record: the status becomes its number before it is read.
    bool numeric(int rec, const Refs& r) {
        status_ = rec;
        io_ = core::read_list(unit_, r);
        return io_ == core::IO_OK;
    }
    bool line(int rec) {
        status_ = rec;
        std::string text;
        io_ = core::read_line(unit_, text);
        return io_ == core::IO_OK;
    }
    // Reads `n` values into one scratch place and drops them.
    bool skip_values(int rec, const Refs& head, long long n) {
        if (n > MAX_RECORD_VALUES) return refuse(rec);
        Refs r = head;
        for (long long k = 0; k < n; ++k) r.add(scratch_);
        return numeric(rec, r);
    }
    // A count that no list could hold: the record fails as a read error would.
    bool refuse(int rec) {
        status_ = rec;
        io_ = core::IO_ERR;
        return false;
    }
    void backspace() { core::backspace(unit_); }
    void backspace_values(int n) { config::BACKSPACEN(n, unit_); }
    int io() const { return io_; }

private:
    int unit_;
    int& status_;
    int io_ = core::IO_OK;
    float scratch_ = 0.0F;
};

int slot(long long i, int dim) { return static_cast<int>(std::min<long long>(i, dim)) - 1; }

using ShipControlColumns = std::array<std::array<float, 3>, config::MAXDYN>;

// The control data set of one further ship, record by record in the file's order. A step
// that returns false has failed its record (the status holds the record's number).
class ShipEcho {
public:
    ShipEcho(int version, int unit, int msgunit, int s, ShipControlColumns& gshift, ShipControlColumns& gorig, ShipControlColumns& grot, int& ncomp0,
             std::span<int> kctype, std::span<int> newwl, std::span<int> kspwl, std::span<float> spwl,
             std::span<int> newst, std::span<int> kspst, std::span<float> spst, int& status)
        : version_(version),
          msgunit_(msgunit),
          si_(std::clamp(s, 1, config::MAXDYN) - 1),
          gshift_(gshift),
          gorig_(gorig),
          grot_(grot),
          ncomp0_(ncomp0),
          kctype_(kctype),
          newwl_(newwl),
          kspwl_(kspwl),
          spwl_(spwl),
          newst_(newst),
          kspst_(kspst),
          spst_(spst),
          status_(status),
          rd_(unit, status),
          ncap_(static_cast<int>(std::min({kctype.size(), newwl.size(), kspwl.size(), spwl.size(), newst.size(),
                                           kspst.size(), spst.size()}))) {}

    // Records 1-14: titles, output, the run and its restart.
    bool read_run_records();
    // Records 15-20: start values and switches, passed over.
    bool pass_start_records();
    // Record 21: the seaway, in the layout of its kind.
    bool pass_seaway();
    // Records 22-24: the ship's transformation.
    bool read_transformation();
    // Records 25-28: the ship's components.
    bool read_components();
    // Record 29: load cuts and weight stations, passed over.
    bool pass_load_cuts();
    bool read_roll_damping();
    // Record 31: hull lift, in the layout of ship 1's set.
    bool read_hull_lift();
    // Records 32, 33: fins and bilge keels (entries past the tables land in the last one).
    bool read_fins();
    bool read_bilge_keels();
    void settle_status(bool good);
    void check_limits(bool good);

private:
    int version_;
    int msgunit_;
    int si_;
    ShipControlColumns& gshift_;
    ShipControlColumns& gorig_;
    ShipControlColumns& grot_;
    int& ncomp0_;
    std::span<int> kctype_, newwl_, kspwl_;
    std::span<float> spwl_;
    std::span<int> newst_, kspst_;
    std::span<float> spst_;
    int& status_;
    ShipReader rd_;
    int ncap_;
    config::CONTROL_DATA& ctl_ = config::control_data();
    config::ShipControl& sh_ = ctl_.ship[static_cast<std::size_t>(si_)];
    int ivar_ = 0;
    float rvar_ = 0.0F;
    std::array<int, 20> iwork_{};
    int nbca_ = 0, nbmx_ = 0;
    int reached_ = 0;  // the last record tried
};

bool ShipEcho::read_run_records() {
    if (!rd_.line(1)) return false;
    for (int rec = 2; rec <= 5; ++rec)
        if (!rd_.line(rec)) return false;
    {
        int pout1 = 0;
        Refs r(pout1);
        for (int k = 1; k < 12; ++k) r.add(ivar_);
        if (!rd_.numeric(6, r)) return false;
        // Pressure output at given points: their coordinates follow on a line of their own.
        if (pout1 == -3 && !rd_.skip_values(6, Refs(), 3)) return false;
    }
    for (int rec = 7; rec <= 10; ++rec)
        if (!rd_.line(rec)) return false;
    if (!rd_.numeric(11, Refs(std::span<int>(iwork_)))) return false;
    if (!rd_.numeric(12, Refs(ivar_))) return false;
    {
        int mixed = 0;
        if (!rd_.numeric(13, Refs(ivar_, ivar_, mixed, ivar_, ivar_, ivar_, ivar_, ivar_, ivar_, rvar_, rvar_, rvar_)))
            return false;
        if ((mixed == 2 || mixed == -2) && !rd_.line(13)) return false;
    }
    int irst = 0;
    if (!rd_.numeric(14, Refs(rvar_, ivar_, rvar_, irst))) return false;
    if (irst != 0) {
        for (int k = 0; k < 3; ++k)
            if (!rd_.line(14)) return false;
    }
    return true;
}

bool ShipEcho::pass_start_records() {
    if (!rd_.skip_values(15, Refs(), 4)) return false;
    for (int rec = 16; rec <= 19; ++rec)
        if (!rd_.skip_values(rec, Refs(), 6)) return false;
    return rd_.numeric(20, Refs(std::span<int>(iwork_.data(), 6)));
}

bool ShipEcho::pass_seaway() {
    int isea = 0;
    if (!rd_.numeric(21, Refs(isea))) return false;
    if (isea < 1 || isea > 8) return true;
    rd_.backspace();
    int n1 = 0, nwsc = 0, nfreq = 0, nhead = 0, iwvrlz = 0;
    float d1 = 0.0F, d2 = 0.0F;
    float& rvar = rvar_;
    bool fixed_ok = true;
    long long nrest = 0;  // values after the fixed part, before the scaling
    switch (isea) {
        case 1:
            fixed_ok = rd_.numeric(21, Refs(isea, n1, nwsc));
            nrest = 4LL * std::max(n1, 0);
            break;
        case 3:
            fixed_ok = rd_.numeric(21, Refs(isea, n1, nwsc));
            nrest = 4;
            break;
        case 2:
            fixed_ok = rd_.numeric(21, Refs(isea, rvar, rvar, rvar, rvar, nfreq, nhead, iwvrlz, nwsc));
            break;
        case 6:
        case 8:
            fixed_ok = rd_.numeric(21, Refs(isea, rvar, rvar, rvar, rvar, rvar, nfreq, nhead, iwvrlz, nwsc));
            break;
        case 7:
            fixed_ok = rd_.numeric(
                21, Refs(isea, rvar, rvar, rvar, rvar, rvar, rvar, rvar, rvar, nfreq, nhead, iwvrlz, nwsc));
            break;
        case 4:
        case 5: {
            // The mode data of these kinds follow their counts, as in ship 1's set.
            fixed_ok = rd_.numeric(21, Refs(isea, d1, d2, nwsc));
            const long long a = std::isfinite(d1) ? static_cast<long long>(std::clamp(d1, 0.0F, 1.0e6F)) : 0;
            const long long b = std::isfinite(d2) ? static_cast<long long>(std::clamp(d2, 0.0F, 1.0e6F)) : 0;
            nrest = isea == 4 ? 6 * a * b : 3 * a;
            break;
        }
        default:
            break;
    }
    if (!fixed_ok) return false;
    // The whole record again: fixed part, lists and scaling pairs.
    const int nfixed = isea == 1 || isea == 3 ? 3 : isea == 2 ? 9 : isea == 7 ? 13 : isea == 4 || isea == 5 ? 4 : 10;
    rd_.backspace_values(nfixed);
    return rd_.skip_values(21, Refs(), nfixed + nrest + 2LL * std::max(nwsc, 0));
}

bool ShipEcho::read_transformation() {
    if (!rd_.skip_values(22, Refs(), 4)) return false;
    if (!rd_.skip_values(23, Refs(), 4)) return false;
    const auto k = static_cast<std::size_t>(si_);
    Refs r;
    for (auto* v : {&gshift_[k], &gorig_[k], &grot_[k]}) r.add(std::span<float>(*v));
    if (!rd_.numeric(24, r)) return false;
    if (version_ == 310) {
        const auto any = [](const std::array<float, 3>& v) {
            return std::fabs(v[0]) > 1.0e-6F || std::fabs(v[1]) > 1.0e-6F || std::fabs(v[2]) > 1.0e-6F;
        };
        if (any(gshift_[k]) && any(grot_[k]))
            for (int c = 0; c < 3; ++c) gorig_[k][static_cast<std::size_t>(c)] += gshift_[k][static_cast<std::size_t>(c)];
    }
    return true;
}

bool ShipEcho::read_components() {
    if (!rd_.skip_values(25, Refs(), 10)) return false;
    if (!rd_.skip_values(26, Refs(), 3)) return false;
    if (!rd_.numeric(27, Refs(ivar_, ivar_))) return false;
    if (!rd_.numeric(28, Refs(ncomp0_))) return false;
    if (ncomp0_ <= 0) {
        for (int j = 0; j < ncap_; ++j) {
            const auto k = static_cast<std::size_t>(j);
            kctype_[k] = newwl_[k] = kspwl_[k] = newst_[k] = kspst_[k] = 0;
            spwl_[k] = spst_[k] = 0.0F;
        }
        return true;
    }
    if (ncomp0_ > MAX_RECORD_VALUES / 7 || ncap_ < 1) return rd_.refuse(28);
    rd_.backspace();
    Refs r(ncomp0_);
    for (long long i = 1; i <= ncomp0_; ++i) {
        const auto k = static_cast<std::size_t>(slot(i, ncap_));
        r.add(Refs(kctype_[k], newwl_[k], kspwl_[k], spwl_[k], newst_[k], kspst_[k], spst_[k]));
    }
    return rd_.numeric(28, r);
}

bool ShipEcho::pass_load_cuts() {
    int ivm = 0, ihm = 0, itm = 0;
    if (!rd_.numeric(29, Refs(ivm, ihm, itm, nbca_, nbmx_))) return false;
    rd_.backspace_values(5);
    const long long n = 3LL * std::max(nbca_, 0) + 13LL * std::max(nbmx_, 0) + 8;
    return rd_.skip_values(29, Refs(ivm, ihm, itm, nbca_, nbmx_), n);
}

bool ShipEcho::read_roll_damping() {
    config::ShipControl& sh = sh_;
    sh.CFROLL = sh.CFROLL2 = sh.CFROLL3 = sh.CFROLL4 = sh.CFROLL5 = sh.CFROLL6 = 0.0F;
    if (!rd_.numeric(30, Refs(ctl_.KINVIS, sh.IHROLL))) return false;
    if (sh.IHROLL < 2 || sh.IHROLL > 8) return true;
    rd_.backspace_values(2);
    Refs r(ctl_.KINVIS, sh.IHROLL);
    switch (sh.IHROLL) {
        case 2:
        case 3: r.add(Refs(sh.CFROLL, sh.CFROLL2)); break;
        case 4: r.add(sh.CRITDAMP); break;
        case 5: r.add(Refs(sh.CRITDAMP, sh.CFROLL2)); break;
        case 6: r.add(Refs(sh.CFROLL, sh.CFROLL2, sh.CFROLL3, sh.CFROLL4)); break;
        case 7: r.add(Refs(sh.CRITDAMP, sh.CFROLL2, sh.CFROLL5)); break;
        case 8: r.add(Refs(sh.CRITDAMP, sh.CFROLL6)); break;
        default: break;
    }
    if (!rd_.numeric(30, r)) return false;
    if (sh.IHROLL == 7) sh.CFROLL = 0.0F;
    return true;
}

bool ShipEcho::read_hull_lift() {
    config::ShipControl& sh = sh_;
    if (!rd_.numeric(31, Refs(sh.IHLIFT))) return false;
    if (sh.IHLIFT != 2 && sh.IHLIFT != 6 && sh.IHLIFT != 8) return true;
    rd_.backspace();
    Refs r(sh.IHLIFT);
    if (sh.IHLIFT == 8) {
        r.add(std::span<float>(sh.ptransom));
        r.add(Refs(sh.blratio, sh.deadriseang));
    } else {
        r.add(std::span<float>(sh.cent_hlift[0]));
        if (sh.IHLIFT == 6) r.add(std::span<float>(sh.cent_hlift[1]));
        r.add(std::span<float>(sh.fact_hlift));
    }
    return rd_.numeric(31, r);
}

bool ShipEcho::read_fins() {
    config::ShipControl& sh = sh_;
    int nfin = 0;
    if (!rd_.numeric(32, Refs(nfin))) return false;
    rd_.backspace_values(1);
    if (nfin > MAX_RECORD_VALUES / 12) return rd_.refuse(32);
    Refs r(sh.NFIN);
    for (long long i = 1; i <= nfin; ++i) {
        const auto j = static_cast<std::size_t>(slot(i, config::MXFIN));
        r.add(std::span<float>(sh.FINCTR[j]));
        r.add(std::span<float>(sh.FINSPV[j]));
        r.add(std::span<float>(sh.FINCHV[j]));
        r.add(Refs(sh.FINSPAN[j], sh.FINCHRD[j], sh.FINDEFL[j]));
    }
    return rd_.numeric(32, r);
}

bool ShipEcho::read_bilge_keels() {
    config::ShipControl& sh = sh_;
    int nbk = 0;
    if (!rd_.numeric(33, Refs(nbk))) return false;
    rd_.backspace_values(1);
    if (nbk > MAX_RECORD_VALUES / 11) return rd_.refuse(33);
    Refs r(sh.NBK);
    for (long long i = 1; i <= nbk; ++i) {
        const auto j = static_cast<std::size_t>(slot(i, config::MXBK));
        r.add(std::span<float>(sh.BKCTR[j]));
        r.add(std::span<float>(sh.BKSPV[j]));
        r.add(std::span<float>(sh.BKCHV[j]));
        r.add(Refs(sh.BKSPAN[j], sh.BKCHRD[j]));
    }
    return rd_.numeric(33, r);
}

void ShipEcho::settle_status(bool good) {
    reached_ = status_;
    if (good) {
        status_ = 0;
    } else if (rd_.io() == core::IO_EOF) {
        status_ = -reached_;
    }
    // The tables hold MXFIN fins and MXBK keels: larger counts are cut to them always, so
    // that no later loop over a ship's fins runs past its table.
    if (reached_ >= 32) sh_.NFIN = std::clamp(sh_.NFIN, 0, config::MXFIN);
    if (reached_ >= 33) sh_.NBK = std::clamp(sh_.NBK, 0, config::MXBK);
}

void ShipEcho::check_limits(bool good) {
    bool limit = false;
    if (reached_ >= 28 && ncomp0_ > config::MAXCMP) {
        core::write(msgunit_, config::msg::ERR141_LIMITED, config::MAXCMP, ncomp0_);
        ncomp0_ = config::MAXCMP;
        limit = true;
    }
    if (reached_ >= 29) {
        if (nbca_ < 0) {
            core::write(msgunit_, config::msg::ERR132_NEGATIVE, nbca_);
            limit = true;
        } else if (nbca_ > config::MAXBCA) {
            core::write(msgunit_, config::msg::ERR132_LIMITED, nbca_, config::MAXBCA);
            limit = true;
        }
        if (nbmx_ < 0) {
            core::write(msgunit_, config::msg::ERR133_NEGATIVE, nbmx_);
            limit = true;
        } else if (nbmx_ > config::MAXBMP) {
            core::write(msgunit_, config::msg::ERR133_LIMITED, nbmx_, config::MAXBMP);
            limit = true;
        }
    }
    if (limit && good) status_ = 666;
}

}  // namespace

void ReadShipControlEcho(int version, int unit, int msgunit, int s,
                         std::array<std::array<float, 3>, config::MAXDYN>& gshift,
                         std::array<std::array<float, 3>, config::MAXDYN>& gorig,
                         std::array<std::array<float, 3>, config::MAXDYN>& grot, int& ncomp0,
                         std::span<int> kctype, std::span<int> newwl, std::span<int> kspwl,
                         std::span<float> spwl, std::span<int> newst, std::span<int> kspst,
                         std::span<float> spst, int limchk, int& status) {
    ShipEcho e(version, unit, msgunit, s, gshift, gorig, grot, ncomp0, kctype, newwl, kspwl, spwl, newst, kspst, spst,
               status);
    const bool good = e.read_run_records() && e.pass_start_records() && e.pass_seaway() && e.read_transformation() &&
                      e.read_components() && e.pass_load_cuts() && e.read_roll_damping() && e.read_hull_lift() &&
                      e.read_fins() && e.read_bilge_keels();
    e.settle_status(good);
    if (limchk != 0) e.check_limits(good);
}

}  // namespace zeview::outfile
