// pelto_v1.cpp: ReadDataPelto_V1, the first reader of pelto data files: an optional "!"
// topology heading, then time steps of one record of four reals per point, the first the
// step's time; the steps checked for a constant time step and one time per step.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::trim;
using detail::words_of;
using detail::write_all;

namespace {

struct V1 {
    UnitList units;
    std::string file;
    int& nErr;
    int &nWarn, &nComm;
    std::string_view LineTxt;

    bool report(std::string_view stamp, std::string_view cls, const std::vector<std::string>& lines) {
        if (nErr < 2147483647) ++nErr;
        for (const int u : units) {
            core::write(u, "(/,'>>> ERROR (',a,')',i8,'  in \"',a,'\"',/)", stamp, nErr, "Fun.ReadDataPelto_V1");
            for (const auto& l : lines) core::write_line(u, l);
        }
        std::string primary = LineTxt.empty() ? std::string(" ") : std::string(LineTxt);
        strings::StpRtrn(nErr, nWarn, nComm, units, cls, primary);
        return true;
    }
    std::string file_line() const { return " >>> File \"" + file + "\""; }
};


}  // namespace

bool ReadDataPelto_V1(UnitList units, int Unit, bool HeadOnly, bool ScanOnly, bool InData, bool SepArrays, int dB,
                      int dT, double dtTol, std::string_view FileData, int& nCells, std::span<int> nI,
                      std::span<int> nJ, int& nPoints, double& dt, int& nT, std::array<std::span<double>, 4> Rec,
                      std::span<double> Recs, int& ErrFlag, int& nErr, int& nWarn, int& nComm,
                      std::string_view LineTxt) {
    nPoints = ErrFlag = nCells = 0;
    const std::size_t nb = std::min<std::size_t>({static_cast<std::size_t>(std::max(dB, 0)), nI.size(), nJ.size()});
    std::fill_n(nI.begin(), nb, 0);
    std::fill_n(nJ.begin(), nb, 0);
    const double tol = std::max(dtTol, 1e-8);
    V1 r{units, std::string(trim(FileData)), nErr, nWarn, nComm, LineTxt};
    const std::string& file = r.file;
    if (file.empty()) return r.report("100220.1410", "I", {" *** Empty passed \"FileData\" variable ***", ""});
    const std::string reading = " *** Error Reading \"" + file + "\" ***";
    core::close(Unit);
    // Opened as an existing file: a name that names nothing is not created by reading it.
    if (core::open(Unit, {file, core::FileStatus::Old, core::FileForm::Formatted, core::FilePosition::AsIs,
                          core::FileAction::Read, true}) != 0)
        return r.report("100210.1405", "O", {" *** Error Opening \"" + file + "\" ***", ""});

    std::string line;
    if (core::read_line(Unit, line) != core::IO_OK) return r.report("100210.1406", "I", {reading, ""});
    if (line.size() > 256) line.resize(256);
    bool topo = false;
    const auto bang = line.find_first_not_of(' ');
    if (bang != std::string::npos && line[bang] == '!') {
        line[bang] = ' ';
        const auto c = line.find('!');
        if (c != std::string::npos) line.erase(c);
        const auto w = words_of(line);
        if (!w.empty()) {
            if (w[0].compare(0, 4, "topo") != 0)
                return r.report("100210.1402", "I",
                                {reading, "", " >>> Heading flag \"" + std::string(trim(line)) + "\" not supported",
                                 ""});
            std::string rest;
            for (std::size_t k = 1; k < w.size(); ++k) rest += " " + w[k];
            auto typed = [&](std::string_view types) {
                const std::string rec = std::string(types) + "/" + rest;
                std::string t(rec.size() + 8, ' '), d(rec.size() + 8, ' ');
                int n = 0;
                return !strings::CheckCILR(0, 0, rec, t, d, n);
            };
            long long counts[3] = {0, 0, 0};
            const bool three = typed("Iii");
            const bool one = !three && typed("I  ");
            if (!three && !one)
                return r.report("100820.1417", "I",
                                {"", "", " *** Error in Fun.\"ReadDataPelto_V1\" from Fun.CheckCILR ***", ""});
            for (std::size_t k = 0; k < (three ? 3u : 1u); ++k) {
                int v = 0;
                if (core::read_text(w[k + 1], v) != core::IO_OK) return r.report("100210.1406", "I", {reading, ""});
                counts[k] = v;
            }
            if (counts[0] > dB) {
                nCells = static_cast<int>(counts[0]);
                ErrFlag = -1;
                return true;
            }
            nCells = static_cast<int>(counts[0]);
            long long points = 0;
            if (three) {
                points = counts[0] * counts[1] * counts[2];
                for (int b = 0; b < nCells; ++b) {
                    nI[static_cast<std::size_t>(b)] = static_cast<int>(counts[1]);
                    nJ[static_cast<std::size_t>(b)] = static_cast<int>(counts[2]);
                }
            } else if (nCells > 0) {
                // The blocks' sizes would be read from the heading itself, which holds only nCells.
                return r.report("100210.1406", "I", {reading, ""});
            }
            if (points <= 0 || points > 2147483647) {
                std::vector<std::string> lines{reading, "", " >>> nCells*nIcell*nJcell <=0", ""};
                lines.push_back(core::fmt("('     nCells =',i6)", nCells));
                for (std::size_t b = 0; b < nb; ++b) {
                    lines.push_back(core::fmt("('     nIcell =',i6)", nI[b]));
                    lines.push_back(core::fmt("('     nJcell =',i6)", nJ[b]));
                }
                return r.report("100210.1403", "I", lines);
            }
            nPoints = static_cast<int>(points);
            topo = true;
        }
    }
    if (HeadOnly) {
        if (topo) return false;
        return r.report("100210.1401", "r",
                        {" >>> Heading read requested from: \"" + file + "\"",
                         "     but no mandatory topology heading \"topo\" found.", ""});
    }

    // The value arrays must hold what the steps store.
    const long long per_step = std::max(nPoints, 1);
    const long long slots = ScanOnly ? 1 : static_cast<long long>(std::max(dT, 0)) * per_step;
    auto holds = [&](std::span<double> a, long long n) { return static_cast<long long>(a.size()) >= n; };
    const bool room = SepArrays
                          ? std::all_of(Rec.begin(), Rec.end(), [&](std::span<double> a) { return holds(a, slots); })
                          : holds(Recs, 4 * slots);
    if (!room) {
        write_all(units, "(' ERR??? - ReadDataPelto_V1: the value arrays do not hold',i12,' records of \"',a,'\"')",
                  slots, file);
        core::close(Unit);
        return true;
    }
    const long long ld = ScanOnly ? 1 : std::max(dT, 1);
    auto store = [&](long long s, long long p, const std::array<double, 4>& v) {
        for (std::size_t k = 0; k < 4; ++k) {
            const long long at = (s - 1) + ld * (p - 1);
            if (SepArrays) {
                Rec[k][static_cast<std::size_t>(at)] = v[k];
            } else {
                Recs[static_cast<std::size_t>(static_cast<long long>(k) + 4 * at)] = v[k];
            }
        }
    };
    double t_prev = 0.0, t_first = 0.0;
    dt = 0.0;
    nT = 0;
    auto variable_time = [&](double last) {
        std::vector<std::string> lines{r.file_line(), "", " *** Current data set has a variable time ***", "",
                                       core::fmt("('     Initial Time = ',e16.8)", t_first),
                                       core::fmt("('     Final   Time = ',e16.8)", last), "", "",
                                       " >>> Toplogical data may be incorrect ***", ""};
        std::vector<int> values{nCells};
        for (std::size_t b = 0; b < nb; ++b) values.push_back(nI[b]);
        for (std::size_t b = 0; b < nb; ++b) values.push_back(nJ[b]);
        const char* labels[3] = {"      nCell = ", "     nIcell = ", "     nJcell = "};
        for (std::size_t k = 0; k < values.size(); ++k) {
            lines.push_back(labels[k % 3] + core::fmt("(i0)", values[k]));
            if (k % 3 == 2) lines.emplace_back("");
        }
        return r.report("100210.1409", "I", lines);
    };
    for (;;) {
        ++nT;
        const long long s = ScanOnly ? 1 : nT;
        if (!ScanOnly && nT == dT + 1) break;
        std::array<double, 4> v{};
        if (core::read(Unit, v[0], v[1], v[2], v[3]) != core::IO_OK) break;
        store(s, 1, v);
        const double t1 = v[0];
        if (nT == 1) t_first = t1;
        if (nT == 2) {
            dt = t1 - t_prev;
            if (dt <= tol)
                return r.report("100210.1407", "I",
                                {r.file_line(), "", " *** \"dt\" too small ***", "",
                                 core::fmt("('            dt = ',e16.8)", dt),
                                 core::fmt("('     Prev.Time = ',e16.8)", t_prev),
                                 core::fmt("('     Curr.Time = ',e16.8)", t1), ""});
        } else if (nT > 2 && std::abs(dt - (t1 - t_prev)) > tol) {
            return r.report("100210.1408", "I",
                            {r.file_line(), "", " *** Current and prev.time stpes have different \"dt\" ***", "",
                             core::fmt("('     Prev.  dt = ',e16.8)", t1 - t_prev),
                             core::fmt("('     Curr.  dt = ',e16.8)", dt),
                             core::fmt("('     Prev.Time = ',e16.8)", t_prev),
                             core::fmt("('     Curr.Time = ',e16.8)", t1), ""});
        }
        t_prev = t1;
        bool ended = false;
        for (long long p = 2; p <= nPoints && !ended; ++p) {
            if (core::read(Unit, v[0], v[1], v[2], v[3]) != core::IO_OK) {
                ended = true;
                break;
            }
            store(s, ScanOnly ? 1 : p, v);
        }
        if (ended) break;
        const double last = v[0];
        if (std::abs(last - t_prev) > tol) return variable_time(last);
        t_prev = last;
    }
    --nT;
    if (nT <= 0) return variable_time(t_prev);
    core::close(Unit);
    if (!ScanOnly) return false;
    const std::string label = InData ? "In-Data " : "Out-Data";
    write_all(units,
              "(/,i8,' variables  detected from input ',a,' file \"',a,'\"',/,i8,' time steps detected from input ',a,"
              "' file \"',a,'\"',/)",
              nPoints, label, file, nT, label, file);
    return false;
}

}  // namespace zeview::grid
