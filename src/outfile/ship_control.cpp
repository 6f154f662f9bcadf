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

}  // namespace

void ReadShipControlEcho(int version, int unit, int msgunit, int s,
                         std::array<std::array<float, 3>, config::MAXDYN>& gshift,
                         std::array<std::array<float, 3>, config::MAXDYN>& gorig,
                         std::array<std::array<float, 3>, config::MAXDYN>& grot, int& ncomp0,
                         std::span<int> kctype, std::span<int> newwl, std::span<int> kspwl,
                         std::span<float> spwl, std::span<int> newst, std::span<int> kspst,
                         std::span<float> spst, int limchk, int& status) {
    config::CONTROL_DATA& ctl = config::control_data();
    const int si = std::clamp(s, 1, config::MAXDYN) - 1;
    config::ShipControl& sh = ctl.ship[static_cast<std::size_t>(si)];
    ShipReader rd(unit, status);
    int ivar = 0;
    float rvar = 0.0F;
    std::array<int, 20> iwork{};
    int nbca = 0, nbmx = 0;
    const int ncap = static_cast<int>(std::min({kctype.size(), newwl.size(), kspwl.size(), spwl.size(),
                                                 newst.size(), kspst.size(), spst.size()}));

    auto read_all = [&]() -> bool {
        if (!rd.line(1)) return false;
        for (int rec = 2; rec <= 5; ++rec)
            if (!rd.line(rec)) return false;
        {
            int pout1 = 0;
            Refs r(pout1);
            for (int k = 1; k < 12; ++k) r.add(ivar);
            if (!rd.numeric(6, r)) return false;
            // Pressure output at given points: their coordinates follow on a line of their own.
            if (pout1 == -3 && !rd.skip_values(6, Refs(), 3)) return false;
        }
        for (int rec = 7; rec <= 10; ++rec)
            if (!rd.line(rec)) return false;
        if (!rd.numeric(11, Refs(std::span<int>(iwork)))) return false;
        if (!rd.numeric(12, Refs(ivar))) return false;
        {
            int mixed = 0;
            if (!rd.numeric(13, Refs(ivar, ivar, mixed, ivar, ivar, ivar, ivar, ivar, ivar, rvar, rvar, rvar)))
                return false;
            if ((mixed == 2 || mixed == -2) && !rd.line(13)) return false;
        }
        {
            int irst = 0;
            if (!rd.numeric(14, Refs(rvar, ivar, rvar, irst))) return false;
            if (irst != 0) {
                for (int k = 0; k < 3; ++k)
                    if (!rd.line(14)) return false;
            }
        }
        if (!rd.skip_values(15, Refs(), 4)) return false;
        for (int rec = 16; rec <= 19; ++rec)
            if (!rd.skip_values(rec, Refs(), 6)) return false;
        if (!rd.numeric(20, Refs(std::span<int>(iwork.data(), 6)))) return false;
        // 21: the seaway, in the layout of its kind.
        {
            int isea = 0;
            if (!rd.numeric(21, Refs(isea))) return false;
            if (isea >= 1 && isea <= 8) {
                rd.backspace();
                int n1 = 0, nwsc = 0, nfreq = 0, nhead = 0, iwvrlz = 0;
                float d1 = 0.0F, d2 = 0.0F;
                bool fixed_ok = true;
                long long nrest = 0;  // values after the fixed part, before the scaling
                switch (isea) {
                    case 1:
                        fixed_ok = rd.numeric(21, Refs(isea, n1, nwsc));
                        nrest = 4LL * std::max(n1, 0);
                        break;
                    case 3:
                        fixed_ok = rd.numeric(21, Refs(isea, n1, nwsc));
                        nrest = 4;
                        break;
                    case 2:
                        fixed_ok = rd.numeric(21, Refs(isea, rvar, rvar, rvar, rvar, nfreq, nhead, iwvrlz, nwsc));
                        break;
                    case 6:
                    case 8:
                        fixed_ok = rd.numeric(21, Refs(isea, rvar, rvar, rvar, rvar, rvar, nfreq, nhead, iwvrlz, nwsc));
                        break;
                    case 7:
                        fixed_ok = rd.numeric(21, Refs(isea, rvar, rvar, rvar, rvar, rvar, rvar, rvar, rvar, nfreq,
                                                       nhead, iwvrlz, nwsc));
                        break;
                    case 4:
                    case 5: {
                        // The mode data of these kinds follow their counts, as in ship 1's set.
                        fixed_ok = rd.numeric(21, Refs(isea, d1, d2, nwsc));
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
                rd.backspace_values(nfixed);
                if (!rd.skip_values(21, Refs(), nfixed + nrest + 2LL * std::max(nwsc, 0))) return false;
            }
        }
        if (!rd.skip_values(22, Refs(), 4)) return false;
        if (!rd.skip_values(23, Refs(), 4)) return false;
        {
            const auto k = static_cast<std::size_t>(si);
            Refs r;
            for (auto* v : {&gshift[k], &gorig[k], &grot[k]}) r.add(std::span<float>(*v));
            if (!rd.numeric(24, r)) return false;
            if (version == 310) {
                const auto any = [](const std::array<float, 3>& v) {
                    return std::fabs(v[0]) > 1.0e-6F || std::fabs(v[1]) > 1.0e-6F || std::fabs(v[2]) > 1.0e-6F;
                };
                if (any(gshift[k]) && any(grot[k]))
                    for (int c = 0; c < 3; ++c) gorig[k][static_cast<std::size_t>(c)] += gshift[k][static_cast<std::size_t>(c)];
            }
        }
        if (!rd.skip_values(25, Refs(), 10)) return false;
        if (!rd.skip_values(26, Refs(), 3)) return false;
        if (!rd.numeric(27, Refs(ivar, ivar))) return false;
        // 28: the ship's components.
        if (!rd.numeric(28, Refs(ncomp0))) return false;
        if (ncomp0 <= 0) {
            for (int j = 0; j < ncap; ++j) {
                const auto k = static_cast<std::size_t>(j);
                kctype[k] = newwl[k] = kspwl[k] = newst[k] = kspst[k] = 0;
                spwl[k] = spst[k] = 0.0F;
            }
        } else {
            if (ncomp0 > MAX_RECORD_VALUES / 7 || ncap < 1) return rd.refuse(28);
            rd.backspace();
            Refs r(ncomp0);
            for (long long i = 1; i <= ncomp0; ++i) {
                const auto k = static_cast<std::size_t>(slot(i, ncap));
                r.add(Refs(kctype[k], newwl[k], kspwl[k], spwl[k], newst[k], kspst[k], spst[k]));
            }
            if (!rd.numeric(28, r)) return false;
        }
        // 29: load cuts and weight stations, passed over.
        {
            int ivm = 0, ihm = 0, itm = 0;
            if (!rd.numeric(29, Refs(ivm, ihm, itm, nbca, nbmx))) return false;
            rd.backspace_values(5);
            const long long n = 3LL * std::max(nbca, 0) + 13LL * std::max(nbmx, 0) + 8;
            if (!rd.skip_values(29, Refs(ivm, ihm, itm, nbca, nbmx), n)) return false;
        }
        // 30: roll damping.
        sh.CFROLL = sh.CFROLL2 = sh.CFROLL3 = sh.CFROLL4 = sh.CFROLL5 = sh.CFROLL6 = 0.0F;
        if (!rd.numeric(30, Refs(ctl.KINVIS, sh.IHROLL))) return false;
        if (sh.IHROLL >= 2 && sh.IHROLL <= 8) {
            rd.backspace_values(2);
            Refs r(ctl.KINVIS, sh.IHROLL);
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
            if (!rd.numeric(30, r)) return false;
            if (sh.IHROLL == 7) sh.CFROLL = 0.0F;
        }
        // 31: hull lift, in the layout of ship 1's set.
        if (!rd.numeric(31, Refs(sh.IHLIFT))) return false;
        if (sh.IHLIFT == 2 || sh.IHLIFT == 6 || sh.IHLIFT == 8) {
            rd.backspace();
            Refs r(sh.IHLIFT);
            if (sh.IHLIFT == 8) {
                r.add(std::span<float>(sh.ptransom));
                r.add(Refs(sh.blratio, sh.deadriseang));
            } else {
                r.add(std::span<float>(sh.cent_hlift[0]));
                if (sh.IHLIFT == 6) r.add(std::span<float>(sh.cent_hlift[1]));
                r.add(std::span<float>(sh.fact_hlift));
            }
            if (!rd.numeric(31, r)) return false;
        }
        // 32, 33: fins and bilge keels (entries past the tables land in the last one).
        {
            int nfin = 0;
            if (!rd.numeric(32, Refs(nfin))) return false;
            rd.backspace_values(1);
            if (nfin > MAX_RECORD_VALUES / 12) return rd.refuse(32);
            Refs r(sh.NFIN);
            for (long long i = 1; i <= nfin; ++i) {
                const auto j = static_cast<std::size_t>(slot(i, config::MXFIN));
                r.add(std::span<float>(sh.FINCTR[j]));
                r.add(std::span<float>(sh.FINSPV[j]));
                r.add(std::span<float>(sh.FINCHV[j]));
                r.add(Refs(sh.FINSPAN[j], sh.FINCHRD[j], sh.FINDEFL[j]));
            }
            if (!rd.numeric(32, r)) return false;
        }
        {
            int nbk = 0;
            if (!rd.numeric(33, Refs(nbk))) return false;
            rd.backspace_values(1);
            if (nbk > MAX_RECORD_VALUES / 11) return rd.refuse(33);
            Refs r(sh.NBK);
            for (long long i = 1; i <= nbk; ++i) {
                const auto j = static_cast<std::size_t>(slot(i, config::MXBK));
                r.add(std::span<float>(sh.BKCTR[j]));
                r.add(std::span<float>(sh.BKSPV[j]));
                r.add(std::span<float>(sh.BKCHV[j]));
                r.add(Refs(sh.BKSPAN[j], sh.BKCHRD[j]));
            }
            if (!rd.numeric(33, r)) return false;
        }
        return true;
    };

    const bool good = read_all();
    const int reached = status;
    if (good) {
        status = 0;
    } else if (rd.io() == core::IO_EOF) {
        status = -reached;
    }
    // The tables hold MXFIN fins and MXBK keels: larger counts are cut to them always, so
    // that no later loop over a ship's fins runs past its table.
    if (reached >= 32) sh.NFIN = std::clamp(sh.NFIN, 0, config::MXFIN);
    if (reached >= 33) sh.NBK = std::clamp(sh.NBK, 0, config::MXBK);
    if (limchk == 0) return;
    bool limit = false;
    if (reached >= 28 && ncomp0 > config::MAXCMP) {
        core::write(msgunit, config::msg::ERR141_LIMITED, config::MAXCMP, ncomp0);
        ncomp0 = config::MAXCMP;
        limit = true;
    }
    if (reached >= 29) {
        if (nbca < 0) {
            core::write(msgunit, config::msg::ERR132_NEGATIVE, nbca);
            limit = true;
        } else if (nbca > config::MAXBCA) {
            core::write(msgunit, config::msg::ERR132_LIMITED, nbca, config::MAXBCA);
            limit = true;
        }
        if (nbmx < 0) {
            core::write(msgunit, config::msg::ERR133_NEGATIVE, nbmx);
            limit = true;
        } else if (nbmx > config::MAXBMP) {
            core::write(msgunit, config::msg::ERR133_LIMITED, nbmx, config::MAXBMP);
            limit = true;
        }
    }
    if (limit && good) status = 666;
}

}  // namespace zeview::outfile
