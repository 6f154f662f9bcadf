// pelto.cpp: ReadDataPelto, the reader of pelto data files (keyword headings "!@", then one
// record per point, time step after time step), in the layout the grid reader uses: every
// point's values contiguous, the steps of a cell one after the other.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <climits>
#include <cstring>
#include <optional>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::trim;
using detail::write_all;

namespace {

// The longest heading kept. Unformatted header records are cut to it, and stored headings are cut
// to it again after indenting.
constexpr std::size_t HEAD_LEN = 256;

// Holds one call's request and running state. run() goes through start, headings, steps and end,
// and the first stage that gives a result ends the call. Reports through own() raise nErr and set
// r.ErrClass. Reports through strings::WriteErrorN carry nErr without a class. ErrCells, ErrVars
// and ErrHead are left for the caller to report.
struct Pelto {
    UnitList units;
    int Unit;
    bool Formatted, R8, CountPass;
    int DimHead, DimV, DimCells, DimPs, DimPd;
    std::string file;
    PeltoRead& r;
    std::span<float> V4;
    std::span<double> V8;
    int& nErr;
    // The values of the last record read. The time checks read the time from it.
    std::vector<double> v;

    // The reader's own error header, then its lines; the class letter is the run's error class.
    bool own(std::string_view stamp, std::string_view cls, std::initializer_list<std::string> lines) {
        // Raises nErr, writes the header and the lines on every unit, and sets the error class. It
        // returns true so a stage can return it as its result.
        ++nErr;
        for (const int u : units) {
            core::write_line(u, "");
            core::write(u, "('>>> ERROR (',a,')',i8,'  in ',a)", stamp, nErr, "Fun.\"ReadDataPelto\"");
            core::write_line(u, "");
            for (const auto& l : lines) core::write_line(u, l);
        }
        r.ErrClass = std::string(cls);
        return true;
    }
    bool reading() { return own("100210.1406", "I", {" *** Error Reading \"" + file + "\" ***", ""}); }

    // One header line, left-adjusted and in lower case; true at a failed read.
    bool line(std::string& text) {
        text.clear();
        int s;
        if (Formatted) {
            s = core::read_line(Unit, text);
        } else {
            std::vector<char> rec;
            s = core::read_record(Unit, rec);
            text.assign(rec.data(), std::min(rec.size(), HEAD_LEN));
        }
        if (s != core::IO_OK) return true;
        // NULs count as blanks, so padded unformatted records trim like text lines.
        std::replace(text.begin(), text.end(), '\0', ' ');
        const auto b = text.find_first_not_of(' ');
        text = b == std::string::npos ? std::string() : text.substr(b);
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return false;
    }

    // A keyword line: "!" and "@" as its first two non-blank characters. Both marks and a
    // trailing "!" comment are blanked.
    static bool keyword_line(std::string& text) {
        const auto a = text.find_first_not_of(' ');
        if (a == std::string::npos || text[a] != '!') return false;
        const auto b = text.find_first_not_of(' ', a + 1);
        if (b == std::string::npos || text[b] != '@') return false;
        // For example, "!@ topo 3 4 5 ! note" becomes "   topo 3 4 5 ", keeping the blanks.
        text[a] = ' ';
        text[b] = ' ';
        const auto c = text.find('!');
        if (c != std::string::npos) text.erase(c);
        return true;
    }

    // Splits on blanks and commas, so "2,3 4" gives three words.
    static std::vector<std::string> words(std::string_view s) {
        std::vector<std::string> w;
        std::size_t p = 0;
        while ((p = s.find_first_not_of(" ,", p)) != std::string_view::npos) {
            const auto e = std::min(s.find_first_of(" ,", p), s.size());
            w.emplace_back(s.substr(p, e - p));
            p = e;
        }
        return w;
    }
    // Accepts only an optional sign and digits. At most 12 characters are allowed, so std::stoll
    // cannot overflow; "1e3" and "" are rejected.
    static bool integer(std::string_view w, long long& x) {
        if (w.empty()) return false;
        std::size_t k = (w[0] == '+' || w[0] == '-') ? 1 : 0;
        if (k == w.size() || w.size() > 12) return false;
        for (std::size_t q = k; q < w.size(); ++q)
            if (!std::isdigit(static_cast<unsigned char>(w[q]))) return false;
        x = std::stoll(std::string(w));
        return true;
    }

    // Counts every heading. Past DimHead it sets ErrHead and gives true to stop. ReadDataPelto
    // makes r.Head hold at least DimHead entries.
    bool head_store(const std::string& text) {
        if (++r.nHead > DimHead) {
            r.ErrHead = true;
            return true;
        }
        r.Head[static_cast<std::size_t>(r.nHead - 1)] = text;
        return false;
    }

    // One point record of step t, point q of the step, point p of the cell-after-cell order
    // (all 1-based; a counting pass gives 1, 1, 1); false at a failed read, and at a place
    // beyond the arrays (reported).
    bool outside = false;
    bool record(long long t, long long q, long long p) {
        // Each record holds r.nV values, 8 bytes each for R8 and 4 otherwise. A failed read
        // returns false with no report, and the steps take that as the end of the data.
        const int size = R8 ? 8 : 4;
        const int st = detail::read_values(Unit, Formatted, r.nV, std::span<const int>(&size, 1), v);
        if (st != core::IO_OK) return false;
        const auto DimT = static_cast<long long>(std::max(r.DimT, 1));
        // With FourArrays, each of the first four values goes to its own array. With TimePnts a
        // point's steps are contiguous at (t-1) + (q-1) * DimT; otherwise the place is p - 1.
        if (r.FourArrays) {
            const auto at = static_cast<std::size_t>(r.TimePnts ? (t - 1) + (q - 1) * DimT : p - 1);
            for (std::size_t c = 0; c < 4; ++c) {
                const std::size_t room = R8 ? r.A8s[c].size() : r.A4s[c].size();
                if (at >= room) return place_error(p);
                if (R8) {
                    r.A8s[c][at] = v[c];
                } else {
                    r.A4s[c][at] = detail::to_float(v[c]);
                }
            }
            return true;
        }
        // Otherwise values go in DimV-wide slots. With TimePnts, point q owns DimT consecutive
        // slots: DimV = 3, DimT = 5, t = 2, q = 4 starts at 3 + 45 = 48.
        const auto base =
            static_cast<std::size_t>(r.TimePnts ? (t - 1) * DimV + (q - 1) * DimV * DimT : (p - 1) * DimV);
        for (int c = 0; c < r.nV; ++c) {
            const auto at = base + static_cast<std::size_t>(c);
            if (at >= (R8 ? V8.size() : V4.size())) return place_error(p);
            if (R8) {
                V8[at] = v[static_cast<std::size_t>(c)];
            } else {
                V4[at] = detail::to_float(v[static_cast<std::size_t>(c)]);
            }
        }
        return true;
    }
    // Reports a place beyond the arrays against DimPd or DimPs and sets outside. The step loops
    // then end the run with true.
    bool place_error(long long p) {
        int count = nErr;
        strings::WriteErrorN("100709.1319", units, count, 1, 1, "F.ReadDataPelto");
        nErr = count;
        detail::write_all(units, "(a,/,/,a,i15,/,a,i15)", R8 ? " *** Nr Pts > DimPd ***" : " *** Nr Pts > DimPs ***",
                          "     Nr Pts = ", static_cast<long long>(p),
                          R8 ? "     DimPd  = " : "     DimPs  = ", static_cast<long long>(R8 ? DimPd : DimPs));
        outside = true;
        return false;
    }

    // A step's answer: empty to go on, else the reader's result.
    using Done = std::optional<bool>;

    // The run's own state between the steps.
    std::string text;
    // topo is set once a topology heading is accepted, and headings() requires it. nPts is the
    // number of points in one step; tolerance is the time tolerance, at least 1e-8.
    bool topo = false;
    long long nPts = 0;
    double tolerance = 0.0;

    // The checks of the request, then the file opened.
    Done start() {
        r.nTime = 0;
        if (!r.TimePnts && r.DimT != 1)
            return own("100705.2317", "I",
                       {core::fmt("(' *** DimT =',i5,'  <> 1 ***')", r.DimT), "",
                        "  >> TimePnts = .FALSE. requires DimT == 1 "});
        r.ErrCells = r.ErrVars = r.ErrHead = false;
        r.nPts = 0;
        // i_Check_Time_Step is the 1-based value that carries the time, so it must be one of the
        // nV values. With FourArrays it is not checked, because steps() then takes the first
        // value.
        if (!r.FourArrays && r.i_Check_Time_Step > 0 && r.i_Check_Time_Step > r.nV) {
            int count = nErr;
            strings::WriteErrorN("100709.1216", units, count, 1, 1, "F.ReadDataPelto");
            nErr = count;
            write_all(
                units,
                "(' *** i_Check_Time_Step > nV ***',/,'     i_Check_Time_Step =',i5,/,'                    nV >',i5)",
                r.i_Check_Time_Step, r.nV);
            return true;
        }
        tolerance = std::max(r.dtTol, 1.0e-8);
        if (detail::blank(file)) return own("100220.1410", "I", {" *** Empty passed \"FileData\" variable ***", ""});
        // FourArrays always ends with nV = 4. Otherwise a count below 1 becomes 4, and an nvar
        // heading can replace it.
        if (r.FourArrays || r.nV < 1) r.nV = 4;
        r.nCells = 0;
        std::fill(r.nIcell.begin(), r.nIcell.end(), 0);
        std::fill(r.nJcell.begin(), r.nJcell.end(), 0);
        // Unit is closed first so a file still open on it does not stop the open.
        core::close(Unit);
        // An existing file only: a reader creates nothing.
        core::OpenRequest how{file, core::FileStatus::Old,
                              Formatted ? core::FileForm::Formatted : core::FileForm::Unformatted};
        how.action = core::FileAction::Read;
        if (core::open(Unit, how) != 0) return own("100210.1405", "O", {" *** Error Opening \"" + file + "\" ***", ""});
        return {};
    }

    // The heading text after its keyword, the keyword blanked.
    std::string rest(const std::string& kw) const {
        std::string t = text;
        const auto at = t.find(kw);
        // kw comes from words(text), so find always locates it.
        t.replace(at, kw.size(), std::string(kw.size(), ' '));
        return t;
    }
    bool bad_values(const std::string& kw) {
        return own("100715.1426", "I",
                   {" *** Error Reading \"" + file + "\" ***", "", " *** Error Reading \"" + kw + "\" ***", "",
                    " *** Error Reading \"" + std::string(trim(text)) + "\" ***", ""});
    }
    // A cell count too large for the arrays: reported by the caller through ErrCells.
    bool too_many_cells(long long a) {
        if (a <= DimCells) return false;
        r.nCells = static_cast<int>(std::min<long long>(a, INT_MAX));
        r.ErrCells = true;
        return true;
    }

    // The topology heading: three integers (tested without messages), or one followed by a
    // line per cell (tested with them).
    Done topo_heading(const std::string& kw, const std::string& stored) {
        // The heading is stored before it is checked, so a bad one still appears in r.Head.
        if (head_store(stored)) return true;
        const std::string values = rest(kw);
        // typed is true when strings::CheckCILR accepts the values against the type string. The
        // three-integer form is tried first.
        auto typed = [&](std::string_view types, int msg) {
            const std::string rec = std::string(types) + "/" + values;
            std::string t(rec.size() + 8, ' '), d(rec.size() + 8, ' ');
            int n = 0;
            return !strings::CheckCILR(0, msg, rec, t, d, n);
        };
        const auto vals = words(values);
        long long a = 0, b = 0, c = 0;
        const bool three = typed("Iii", 0);
        const bool one = !three && typed("I", 6);
        if (three && (vals.size() != 3 || !integer(vals[0], a) || !integer(vals[1], b) || !integer(vals[2], c)))
            return bad_values(kw);
        if (one && (vals.size() != 1 || !integer(vals[0], a))) return bad_values(kw);
        if (three) {
            if (too_many_cells(a)) return true;
            r.nCells = static_cast<int>(std::max(a, -1LL));
            // For example, "topo 2 3 4" means two cells of 3 by 4 points, so nPts = 24.
            nPts = a < 1 || b < 1 || c < 1 ? 0 : a * b * c;
            for (int k = 0; k < r.nCells; ++k) {
                // Every cell gets b and c clamped to 0 .. 2^30.
                r.nIcell[static_cast<std::size_t>(k)] = static_cast<int>(std::clamp(b, 0LL, 1LL << 30));
                r.nJcell[static_cast<std::size_t>(k)] = static_cast<int>(std::clamp(c, 0LL, 1LL << 30));
            }
        } else if (one) {
            if (too_many_cells(a)) return true;
            r.nCells = static_cast<int>(std::max(a, -1LL));
            // Each cell line is a keyword line holding two sizes between 1 and 2^30. The lines are
            // stored as headings and their products summed into nPts.
            for (int k = 0; k < r.nCells; ++k) {
                std::string cell;
                if (line(cell) || !keyword_line(cell)) return bad_values(kw);
                const auto cv = words(cell);
                if (cv.size() < 2 || !integer(cv[0], b) || !integer(cv[1], c) || b < 1 || c < 1 || b > (1 << 30) ||
                    c > (1 << 30))
                    return bad_values(kw);
                r.nIcell[static_cast<std::size_t>(k)] = static_cast<int>(b);
                r.nJcell[static_cast<std::size_t>(k)] = static_cast<int>(c);
                if (head_store(std::string(trim(cell)))) return true;
                nPts += b * c;
            }
        } else {
            return own("100820.1417", "I", {"", "", " *** Error in Fun.\"ReadDataPelto\" from Fun.CheckCILR ***"});
        }
        // nPts must be positive and fit in an int.
        if (nPts < 1 || nPts > INT_MAX)
            return own("100210.1403", "I",
                       {" *** Error Reading \"" + file + "\" ***", "", " >>> nCells*nIcell*nJcell <=0", "",
                        core::fmt("('     nCells =',i6)", r.nCells)});
        r.nPts = static_cast<int>(nPts);
        topo = true;
        return {};
    }

    // The headings of one value each: read and checked, only the step and value counts kept.
    Done value_heading(const std::string& kw, const std::string& stored, auto match) {
        if (head_store(stored)) return true;
        const std::string values = rest(kw);
        int st;
        // match is a prefix test, so "ntimes" counts as ntime. ntime sets r.nTime and nvar sets
        // r.nV; cenxy and angamp values are only checked.
        if (match("ntime")) {
            st = core::read_text(values, r.nTime);
        } else if (match("nvar")) {
            st = core::read_text(values, r.nV);
        } else if (match("cenxy")) {
            double x = 0, y = 0;
            st = core::read_text(values, x, y);
        } else {
            double x = 0;
            st = core::read_text(values, x);
        }
        if (st != core::IO_OK) return bad_values(kw);
        return {};
    }

    // One "!" line of the file's head; a keyword line goes to its heading.
    Done heading() {
        // A "!" line without "@" is a comment and is skipped.
        if (!keyword_line(text)) return {};
        const auto w = words(text);
        if (w.empty()) {
            own("100712.1123", "-", {" *** Error Reading \"" + file + "\" ***", ""});
            return true;
        }
        const std::string& kw = w[0];
        const std::string stored(trim(text));
        auto match = [&](std::string_view k) { return kw.substr(0, k.size()) == k; };
        if (match("topo")) return topo_heading(kw, stored);
        if (match("ntime") || match("nvar") || match("cenxy") || match("angamp"))
            return value_heading(kw, stored, match);
        return own("100210.1402", "I",
                   {" *** Error Reading \"" + file + "\" ***", "", " >>> Heading flag \"" + kw + "\" not supported",
                    ""});
    }

    // The file's head: its "!" lines, then the checks of what they gave.
    Done headings() {
        r.nHead = 0;
        if (line(text)) return reading();
        // line() has already dropped leading blanks, so text[0] is the first non-blank. The first
        // line not starting with "!" is the first data record, and backspace puts it back for the
        // steps.
        while (!text.empty() && text[0] == '!') {
            if (const Done d = heading()) return d;
            if (line(text)) return reading();
        }
        (void)core::backspace(Unit);
        if (!topo)
            return own("100210.1401", "r",
                       {" >>> Heading read requested from: \"" + file + "\"",
                        "     but no mandatory topology heading \"topo\" found.", ""});
        // A heading-only request ends here with success, skipping the steps and end().
        if (r.HeadOnly) return false;
        if (r.FourArrays) r.nV = 4;  // a "nvar" heading does not change the four values
        if (!r.FourArrays && (r.nV > DimV || r.nV < 1)) {
            r.ErrVars = true;
            return true;
        }
        return {};
    }

    // The time steps' state.
    long long t = 0, records = 0;
    // ok turns false once a record read fails, which ends the steps. t is the current 1-based
    // step, and records counts the records read over all steps.
    bool ok = true;
    // The 1-based value that holds the time, or 0 when times are not checked.
    int tc = 0;
    double prev_time = 0.0, first_time = 0.0;
    std::string file_line;

    // The time of the last record read.
    double time_now() const { return v[static_cast<std::size_t>(tc - 1)]; }
    static std::string e16(double x) { return core::fmt("(e16.8)", x); }

    // The checks at a step's first record (false: the step's times are wrong, reported).
    bool first_record() {
        // The second step fixes dt, which must exceed tolerance; later steps must keep it within
        // tolerance. Times 0, 0.5 and 1.0 give dt = 0.5; a next step at 1.6 differs by 0.1 and
        // fails unless tolerance is at least that.
        if (tc <= 0) return true;
        const double now = time_now();
        first_time = now;
        if (t == 2) {
            r.dt = now - prev_time;
            if (r.dt <= tolerance) {
                own("100210.1407", "I",
                    {file_line, "", " *** \"dt\" too small ***", "            dt = " + e16(r.dt),
                     "     Prev.Time = " + e16(prev_time), "     Curr.Time = " + e16(now)});
                return false;
            }
        } else if (t > 2 && std::abs(r.dt - (now - prev_time)) > tolerance) {
            own("100210.1408", "I",
                {file_line, "", " *** Current and prev.time stpes have different \"dt\" ***",
                 "     Prev.  dt = " + e16(r.dt), "     Curr.  dt = " + e16(now - prev_time),
                 "     Prev.Time = " + e16(prev_time), "     Curr.Time = " + e16(now)});
            return false;
        }
        prev_time = now;
        return true;
    }
    // The check at a step's last record: every record of a step at the same time.
    bool last_record() {
        if (tc <= 0) return true;
        const double now = time_now();
        // Produces the same report as own(), with stamp 100210.1409.
        if (std::abs(now - first_time) > tolerance) {
            std::vector<std::string> lines{file_line,
                                           "",
                                           "",
                                           " *** Different Time for current Time Step ***",
                                           "",
                                           "     Initial Time = " + e16(first_time),
                                           "     New     Time = " + e16(now),
                                           "",
                                           " >>> Toplogical data may be incorrect ***",
                                           "",
                                           core::fmt("('      nCell = ',i6)", r.nCells)};
            ++nErr;
            for (const int u : units) {
                core::write_line(u, "");
                core::write(u, "('>>> ERROR (',a,')',i8,'  in ',a)", "100210.1409", nErr, "Fun.\"ReadDataPelto\"");
                core::write_line(u, "");
                for (const auto& l : lines) core::write_line(u, l);
            }
            r.ErrClass = "I";
            return false;
        }
        prev_time = now;
        return true;
    }

    // A counting pass's step: its records read and checked, nothing stored.
    Done count_step() {
        // Every record is written to the place of step 1, point 1, so the arrays need room for
        // only one point. A short step leaves ok false and returns to steps().
        for (long long q = 0; q < nPts && ok; ++q) {
            ok = record(1, 1, 1);
            if (outside) return true;
            records += ok;
            if (ok && q == 0 && !first_record()) return true;
        }
        if (ok && !last_record()) return true;
        return {};
    }

    // A storing pass's step: cell after cell, each point at its place.
    Done store_step() {
        // Without TimePnts, the points go cell by cell and each cell's steps follow one another,
        // using r.nT from the counting pass. With r.nT = 3 and cells of 4 and 6 points, step 2
        // fills points 5..8 and 19..24.
        const long long per_cell0 = static_cast<long long>(r.nIcell[0]) * r.nJcell[0];
        const int DimP = R8 ? DimPd : DimPs;
        // The step's first point must fit before any record is read.
        if (!r.TimePnts && (t - 1) * per_cell0 + 1 > DimP) {
            int count = nErr;
            strings::WriteErrorN("100709.1219", units, count, 1, 1, "F.ReadDataPelto");
            nErr = count;
            return true;
        }
        long long off = 0, q = 0;
        for (int c = 0; c < r.nCells && ok; ++c) {
            const long long per =
                static_cast<long long>(r.nIcell[static_cast<std::size_t>(c)]) * r.nJcell[static_cast<std::size_t>(c)];
            for (long long k = 1; k <= per; ++k) {
                const long long p = off + (t - 1) * per + k;
                // q runs from 1 to nPts through the step across all cells; it is the place index
                // under TimePnts.
                ++q;
                if (!r.TimePnts && p > DimP) {
                    int count = nErr;
                    strings::WriteErrorN("100709.1319", units, count, 1, 1, "F.ReadDataPelto");
                    nErr = count;
                    return true;
                }
                ok = record(t, q, p);
                if (outside) return true;
                if (!ok) break;
                ++records;
                if (c == 0 && k == 1 && !first_record()) return true;
            }
            off += r.nT * per;
        }
        if (ok && !last_record()) return true;
        return {};
    }

    // The time steps, until the asked count, the arrays' room or the file's end.
    Done steps() {
        // Estimates one step's bytes: one character a value when formatted, otherwise 8 bytes a
        // record beyond its values.
        const double step_bytes = static_cast<double>(nPts) * (Formatted ? r.nV : 8.0 + r.nV * (R8 ? 8 : 4));
        // With FourArrays the time is taken from the first value.
        tc = r.i_Check_Time_Step > 0 ? (r.FourArrays ? 1 : r.i_Check_Time_Step) : 0;
        file_line = " >>> File \"" + file + "\"";
        while (true) {
            // A storing pass stops at the counted r.nT. A counting pass stops at a positive nTime
            // from an ntime heading, otherwise it reads until the data run out.
            if (!CountPass && t == r.nT) {
                r.nTime = r.nT;
                break;
            }
            if (CountPass && r.nTime > 0 && t == r.nTime) break;
            ++t;
            // With TimePnts, a storing pass stops after DimT steps and reports DimT.
            if (!CountPass && r.TimePnts && t == r.DimT + 1) {
                r.nTime = r.DimT;
                t = r.DimT;
                break;
            }
            // A step the rest of the file cannot hold ends the steps as a failed read would.
            if (step_bytes > static_cast<double>(detail::bytes_left(Unit))) {
                // bytes_left gives -1 when the size cannot be found, which also ends the steps
                // here.
                ok = false;
            } else if (const Done d = CountPass ? count_step() : store_step()) {
                return d;
            }
            if (!ok) break;
        }
        if (!ok) {
            // The failed step is not counted, so 3 complete steps and a failed fourth give t = 3.
            // A count that disagrees with an ntime heading is an error.
            --t;
            if (r.nTime != 0 && r.nTime != t) {
                own("100712.1122", "-", {" *** Error Reading \"" + file + "\" ***", ""});
                return true;
            }
            r.nTime = static_cast<int>(t);
        }
        if (!CountPass && t < 1) return reading();  // the file changed since its counting pass
        return {};
    }

    // The counts kept (and told after a counting pass), the headings indented.
    bool end() {
        core::close(Unit);
        // Without TimePnts, nPts counts every record read over every step.
        if (!r.TimePnts) r.nPts = static_cast<int>(std::min<long long>(records, INT_MAX));
        if (CountPass) {
            // The storing pass that follows reads this r.nT as its step count.
            r.nT = static_cast<int>(t);
            if (r.MsgFlag != 0) {
                // A positive MsgFlag names the file In-Data and a negative one Out-Data.
                const std::string_view word = r.MsgFlag > 0 ? "In-Data " : "Out-Data";
                for (const int u : units) {
                    core::write_line(u, "");
                    core::write(u, "(i8,' points     detected from input ',a,' file \"',a,'\"')", r.nPts, word, file);
                    core::write(u, "(i8,' time steps detected from input ',a,' file \"',a,'\"')", static_cast<int>(t),
                                word, file);
                }
            }
        }
        for (int h = 0; h < std::min(r.nHead, static_cast<int>(r.Head.size())); ++h) {
            std::string& s = r.Head[static_cast<std::size_t>(h)];
            // Each stored heading is indented by three blanks and cut back to HEAD_LEN.
            s = ("   " + s).substr(0, HEAD_LEN);
        }
        return false;
    }

    bool run() {
        if (const Done d = start()) return *d;
        if (const Done d = headings()) return *d;
        if (const Done d = steps()) return *d;
        return end();
    }
};

}  // namespace

bool ReadDataPelto(UnitList units, int Unit, bool Formatted, bool R8, bool CountPass, int DimHead, int DimV,
                   int DimCells, int DimPs, int DimPd, std::string_view FileData, PeltoRead& r, std::span<float> V4,
                   std::span<double> V8, int& nErr) {
    // Grows the cell and heading lists to at least DimCells and DimHead. They never shrink, and a
    // negative size counts as 0.
    if (static_cast<int>(r.nIcell.size()) < DimCells) r.nIcell.resize(static_cast<std::size_t>(std::max(DimCells, 0)));
    if (static_cast<int>(r.nJcell.size()) < DimCells) r.nJcell.resize(static_cast<std::size_t>(std::max(DimCells, 0)));
    if (static_cast<int>(r.Head.size()) < DimHead) r.Head.resize(static_cast<std::size_t>(std::max(DimHead, 0)));
    // The file name is trimmed once here. v starts empty, and read_values sizes it for each
    // record.
    Pelto p{units, Unit, Formatted, R8,   CountPass, DimHead, DimV, DimCells, DimPs, DimPd, std::string(trim(FileData)),
            r,     V4,   V8,        nErr, {}};
    return p.run();
}

}  // namespace zeview::grid
