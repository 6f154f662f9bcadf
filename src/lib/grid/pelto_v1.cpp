// pelto_v1.cpp: ReadDataPelto_V1, the first reader of pelto data files: an optional "!"
// topology heading, then time steps of one record of four reals per point, the first the
// step's time; the steps checked for a constant time step and one time per step.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::trim;
using detail::words_of;
using detail::write_all;

namespace {

// The reader's file, its units and counts, and the results it fills as it goes.
struct V1 {
    UnitList units;
    int Unit;
    std::string file;
    int& nErr;
    int &nWarn, &nComm;
    std::string_view LineTxt;
    int dB;
    int& nCells;
    std::span<int> nI, nJ;
    std::size_t nb;   // the block entries cleared and listed
    int& nPoints;
    int& ErrFlag;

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
    std::string reading() const { return " *** Error Reading \"" + file + "\" ***"; }
};

// A step's outcome: nothing while the reading goes on, else the reader's result.
using Outcome = std::optional<bool>;

// Value k of point p at step s into Rec[k](s, p) or Recs(k, s, p), ld steps a point.
struct StepStore {
    bool sep;
    long long ld;
    std::array<std::span<double>, 4> Rec;
    std::span<double> Recs;
    void operator()(long long s, long long p, const std::array<double, 4>& v) const {
        for (std::size_t k = 0; k < 4; ++k) {
            const long long at = (s - 1) + ld * (p - 1);
            if (sep) {
                Rec[k][static_cast<std::size_t>(at)] = v[k];
            } else {
                Recs[static_cast<std::size_t>(static_cast<long long>(k) + 4 * at)] = v[k];
            }
        }
    }
};

// The empty name, then the file opened as an existing one: a name that names nothing is not
// created by reading it.
Outcome open_file(V1& r) {
    if (r.file.empty()) return r.report("100220.1410", "I", {" *** Empty passed \"FileData\" variable ***", ""});
    core::close(r.Unit);
    if (core::open(r.Unit, {r.file, core::FileStatus::Old, core::FileForm::Formatted, core::FilePosition::AsIs,
                            core::FileAction::Read, true}) != 0)
        return r.report("100210.1405", "O", {" *** Error Opening \"" + r.file + "\" ***", ""});
    return std::nullopt;
}

// The counts after "topo": three (cells, and the points of each cell along I and J) or one.
Outcome topology_counts(V1& r, const std::vector<std::string>& w, bool& topo) {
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
        if (core::read_text(w[k + 1], v) != core::IO_OK) return r.report("100210.1406", "I", {r.reading(), ""});
        counts[k] = v;
    }
    r.nCells = static_cast<int>(counts[0]);
    if (counts[0] > r.dB) {
        r.ErrFlag = -1;
        return true;
    }
    long long points = 0;
    if (three) {
        points = counts[0] * counts[1] * counts[2];
        for (int b = 0; b < r.nCells; ++b) {
            r.nI[static_cast<std::size_t>(b)] = static_cast<int>(counts[1]);
            r.nJ[static_cast<std::size_t>(b)] = static_cast<int>(counts[2]);
        }
    } else if (r.nCells > 0) {
        // The blocks' sizes would be read from the heading itself, which holds only nCells.
        return r.report("100210.1406", "I", {r.reading(), ""});
    }
    if (points <= 0 || points > 2147483647) {
        // nCells, then every block's nI, then every block's nJ, through one three-value
        // layout taken again from its start while values remain.
        std::vector<int> values{r.nCells};
        values.insert(values.end(), r.nI.begin(), r.nI.begin() + static_cast<std::ptrdiff_t>(r.nb));
        values.insert(values.end(), r.nJ.begin(), r.nJ.begin() + static_cast<std::ptrdiff_t>(r.nb));
        const std::string text =
            core::fmt("(' *** Error Reading \"',a,'\" ***',/,/)", r.file) + "\n" +
            core::fmt("(' >>> nCells*nIcell*nJcell <=0',/,/,'     nCells =',i6,/,'     nIcell =',i6,/,"
                      "'     nJcell =',i6,/)",
                      values);
        std::vector<std::string> lines;
        for (std::size_t at = 0, end = 0; end != std::string::npos; at = end + 1) {
            end = text.find('\n', at);
            lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        }
        return r.report("100210.1403", "I", lines);
    }
    r.nPoints = static_cast<int>(points);
    topo = true;
    return std::nullopt;
}

// The first line: a "!" heading (what follows a second "!" a comment) naming the topology,
// or the first line of the steps, which is passed over all the same.
Outcome read_heading(V1& r, bool& topo) {
    std::string line;
    if (core::read_line(r.Unit, line) != core::IO_OK) return r.report("100210.1406", "I", {r.reading(), ""});
    if (line.size() > 256) line.resize(256);
    const auto bang = line.find_first_not_of(' ');
    if (bang == std::string::npos || line[bang] != '!') return std::nullopt;
    line[bang] = ' ';
    const auto c = line.find('!');
    if (c != std::string::npos) line.erase(c);
    const auto w = words_of(line);
    if (w.empty()) return std::nullopt;
    if (w[0].compare(0, 4, "topo") != 0)
        return r.report("100210.1402", "I",
                        {r.reading(), "", " >>> Heading flag \"" + std::string(trim(line)) + "\" not supported", ""});
    return topology_counts(r, w, topo);
}

// The value arrays must hold what the steps store.
Outcome check_room(V1& r, bool ScanOnly, bool SepArrays, int dT, const std::array<std::span<double>, 4>& Rec,
                   std::span<double> Recs) {
    const long long per_step = std::max(r.nPoints, 1);
    const long long slots = ScanOnly ? 1 : static_cast<long long>(std::max(dT, 0)) * per_step;
    auto holds = [&](std::span<double> a, long long n) { return static_cast<long long>(a.size()) >= n; };
    const bool room = SepArrays
                          ? std::all_of(Rec.begin(), Rec.end(), [&](std::span<double> a) { return holds(a, slots); })
                          : holds(Recs, 4 * slots);
    if (room) return std::nullopt;
    write_all(r.units, "(' ERR??? - ReadDataPelto_V1: the value arrays do not hold',i12,' records of \"',a,'\"')",
              slots, r.file);
    core::close(r.Unit);
    return true;
}

// A step whose records do not share one time, with the topology that may be wrong.
bool variable_time(V1& r, double first, double last) {
    std::vector<std::string> lines{r.file_line(), "", " *** Current data set has a variable time ***", "",
                                   core::fmt("('     Initial Time = ',e16.8)", first),
                                   core::fmt("('     Final   Time = ',e16.8)", last), "", "",
                                   " >>> Toplogical data may be incorrect ***", ""};
    std::vector<int> values{r.nCells};
    for (std::size_t b = 0; b < r.nb; ++b) values.push_back(r.nI[b]);
    for (std::size_t b = 0; b < r.nb; ++b) values.push_back(r.nJ[b]);
    const char* labels[3] = {"      nCell = ", "     nIcell = ", "     nJcell = "};
    for (std::size_t k = 0; k < values.size(); ++k) {
        lines.push_back(labels[k % 3] + core::fmt("(i0)", values[k]));
        if (k % 3 == 2) lines.emplace_back("");
    }
    return r.report("100210.1409", "I", lines);
}

// The time T1 of step nT's first record: the second sets dt, which must exceed the
// tolerance; every later step keeps it.
Outcome check_step_time(V1& r, int nT, double t1, double t_prev, double& dt, double tol) {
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
                         core::fmt("('     Prev.Time = ',e16.8)", t_prev), core::fmt("('     Curr.Time = ',e16.8)", t1),
                         ""});
    }
    return std::nullopt;
}

// "Reading " and the file's own name, 56 characters: the label of the progress wheel.
std::string progress_label(const std::string& file) {
    const auto slash = file.find_last_of("/\\");
    std::string label = "Reading " + file.substr(slash == std::string::npos ? 0 : slash + 1);
    label.resize(56, ' ');
    return label;
}

// The steps up to dT (every one into slot 1 when counting), to the end of the file or of
// the last whole step; nT the steps read. The wheel turns every 100 steps.
Outcome read_steps(V1& r, const StepStore& store, bool ScanOnly, int dT, double tol, double& dt, int& nT) {
    double t_prev = 0.0, t_first = 0.0;
    dt = 0.0;
    nT = 0;
    const std::string label = progress_label(r.file);
    for (;;) {
        strings::WheelCount(6, label, nT, 100);
        ++nT;
        const long long s = ScanOnly ? 1 : nT;
        if (!ScanOnly && nT == dT + 1) break;
        std::array<double, 4> v{};
        if (core::read(r.Unit, v[0], v[1], v[2], v[3]) != core::IO_OK) break;
        store(s, 1, v);
        const double t1 = v[0];
        if (nT == 1) t_first = t1;
        if (const Outcome bad = check_step_time(r, nT, t1, t_prev, dt, tol)) return bad;
        t_prev = t1;
        bool ended = false;
        for (long long p = 2; p <= r.nPoints && !ended; ++p) {
            if (core::read(r.Unit, v[0], v[1], v[2], v[3]) != core::IO_OK) {
                ended = true;
                break;
            }
            store(s, ScanOnly ? 1 : p, v);
        }
        if (ended) break;
        const double last = v[0];
        if (std::abs(last - t_prev) > tol) return variable_time(r, t_first, last);
        t_prev = last;
    }
    --nT;
    if (nT <= 0) return variable_time(r, t_first, t_prev);
    return std::nullopt;
}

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
    V1 r{units, Unit, std::string(trim(FileData)), nErr, nWarn, nComm, LineTxt, dB, nCells, nI, nJ, nb, nPoints,
         ErrFlag};
    if (const Outcome bad = open_file(r)) return *bad;
    bool topo = false;
    if (const Outcome bad = read_heading(r, topo)) return *bad;
    if (HeadOnly) {
        if (topo) return false;
        return r.report("100210.1401", "r",
                        {" >>> Heading read requested from: \"" + r.file + "\"",
                         "     but no mandatory topology heading \"topo\" found.", ""});
    }
    if (const Outcome bad = check_room(r, ScanOnly, SepArrays, dT, Rec, Recs)) return *bad;
    const StepStore store{SepArrays, ScanOnly ? 1 : std::max(dT, 1), Rec, Recs};
    if (const Outcome bad = read_steps(r, store, ScanOnly, dT, tol, dt, nT)) return *bad;
    core::close(Unit);
    if (!ScanOnly) return false;
    const std::string label = InData ? "In-Data " : "Out-Data";
    write_all(units,
              "(/,i8,' variables  detected from input ',a,' file \"',a,'\"',/,i8,' time steps detected from input ',a,"
              "' file \"',a,'\"',/)",
              nPoints, label, r.file, nT, label, r.file);
    return false;
}

}  // namespace zeview::grid
