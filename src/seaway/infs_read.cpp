// infs_read.cpp: rdinfs, the reader of one INFS file (versions 1 and 2).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "seaway/infs.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {

namespace {

constexpr std::string_view EXIT_RDINFS = "Exiting ZEMA in rdinfs";

// The first blank-delimited word of the name field.
std::string first_word(const std::string& field) {
    const auto b = field.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    const auto e = field.find(' ', b);
    return field.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

// The field as the messages show it: 80 characters, blank-padded.
std::string field80(const std::string& field) {
    std::string f = field.substr(0, 80);
    f.resize(80, ' ');
    return f;
}

// 2 for an identification record "INFS2 ...", 1 otherwise (a version-1 file's second
// record is its four-real header, too short for the 40 characters).
int file_version(const std::vector<char>& rec) {
    if (rec.size() < 40) return 1;
    const std::string id(rec.begin(), rec.begin() + 40);
    if (id.compare(0, 4, "INFS") != 0) return 1;
    const auto end = id.find_first_of(" \t");
    if (end == std::string::npos || end <= 4) return 1;
    int v = 0;
    if (core::read_format_text(id.substr(4, end - 4), "(bn,i6)", core::Refs(v)) != core::IO_OK) return 1;
    return v == 2 ? 2 : 1;
}

// Reads of the records after the header: the first failure ends the file.
struct Reader {
    int unit;
    bool ok = true;
    template <class... A>
    bool operator()(A&&... a) {
        if (ok) ok = core::read_unformatted(unit, std::forward<A>(a)...) == core::IO_OK;
        return ok;
    }
};

}  // namespace

int rdinfs(int ifile, const std::string& field, int unit, int msgunit, const InfsLimits& lim, InfsData& d,
           InfsSeaway& s, int& infsstat, std::array<float, 3>& header) {
    int ierr = INFS_READ;
    const std::string name = first_word(field);
    const std::string f80 = field80(field);
    core::write(msgunit, "(a,a)", "INFS: Reading input Free Surface from ", name);
    core::OpenRequest how;
    how.file = name;
    how.status = core::FileStatus::Old;
    how.form = core::FileForm::Unformatted;
    how.action = core::FileAction::Read;
    how.regular_only = true;
    const int ost = name.empty() ? core::IO_OPEN_FAIL : core::open(unit, how);
    if (ost != core::IO_OK) {
        core::write(msgunit, "(a,i5,a,a)", " ERRINFS21: (IOSTAT=", ost, ") opening input free surface file ", name);
        core::STOPRUN(1, "Exiting...");
    }
    std::vector<char> rec;
    int version = 1;
    if (core::read_record(unit, rec) == core::IO_OK && core::read_record(unit, rec) == core::IO_OK)
        version = file_version(rec);
    core::write(msgunit, "(a,i6)", "INFS: Reading as INFS Version ", version);
    core::rewind(unit);
    core::read_record(unit, rec);
    if (version == 2) core::read_record(unit, rec);
    d.version = version;

    Reader rd{unit};
    auto fatal = [&](int code) {
        core::close(unit);
        if (code == 667) {
            core::write(msgunit, "(a,a)", "ERRINFS??: allocation error while reading input free surface file ", f80);
        } else {
            core::write(msgunit, "(a,a)", "ERRINFS22: reading input free surface file ", f80);
        }
        core::STOPRUN(1, EXIT_RDINFS);
    };
    float h4 = 0.0F;
    rd(header[0], header[1], header[2], h4);
    if (version == 2) {
        rd(std::span<float>(d.IFVEC1));
        rd(std::span<float>(d.IFVEC2));
        rd(std::span<float>(d.IFVEC3));
        rd(std::span<float>(d.IFVEC4));
    }
    int nf = 0;
    if (rd(s.ISEA)) {
        const int k = s.ISEA;
        if (k == 3 || k == 5 || k == 4 || k < 0 || k > 8) {
            const char* no = k == 4 ? "ERRINFS13: Free surface file has ISEA=" :
                             (k == 3 || k == 5) ? "ERRINFS12: Free surface file has ISEA=" :
                                                  "ERRINFS14: Free surface file has ISEA=";
            core::write(msgunit, "(a,i5)", no, k);
            core::write(msgunit, "(a,a)", "File :", f80);
            core::write_line(msgunit, k == 4 ? "Alternate linear wave definition not implemented in INFS module" :
                                      (k == 3 || k == 5) ? "Nonlinear waves not implemented for INFS Module" :
                                                           "Invalid ISEA value");
            fatal(666);
        }
        if (k != 0 && rd(s.NWAVE)) {
            // A count no file can hold is refused as an allocation would fail.
            if (s.NWAVE > MAXWAVEALLOC) {
                core::write(msgunit, "(a,i5,a)", "ERROR allocating INFS incident wave data arrays (ISTAT=", 1, ")");
                fatal(667);
            }
            const auto n = static_cast<std::size_t>(std::max(s.NWAVE, 1));
            for (auto* v : {&s.FREQW, &s.PHASEW, &s.AMPW0, &s.HEADW, &s.SINHEADW, &s.COSHEADW, &s.WAVNUMW})
                v->assign(n, 0.0F);
            for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(s.NWAVE, 0)) && rd.ok; ++i)
                rd(s.FREQW[i], s.PHASEW[i], s.AMPW0[i], s.HEADW[i], s.SINHEADW[i], s.COSHEADW[i], s.WAVNUMW[i]);
            int nsc = 0;
            if (rd(nsc)) {
                for (int i = 0; i < nsc && rd.ok; ++i) {
                    int step = 0;
                    float fac = 0.0F;
                    rd(step, fac);
                }
            }
        }
    }
    if (rd(nf)) {
        int n = nf;
        if (nf > lim.MXIFSTP) {
            core::write(msgunit, "(a,i5,a)", "WARNING - Free Surface File has ", nf, " Time Steps");
            core::write(msgunit, "(a,a)", "File :", f80);
            core::write(msgunit, "(a,i5)", "Maximum number of steps MXIFSTP =", lim.MXIFSTP);
            n = lim.MXIFSTP;
            ierr = INFS_PARTIAL;
        }
        core::write(msgunit, "(a,i5,a,i5,a)", "INFS: Reading ", n, " out of ", nf, " time steps");
        d.IFNSTEP = n;
        d.steps.assign(static_cast<std::size_t>(std::max(n, 0)), InfsStep{});
        for (int it = 1; it <= n && rd.ok; ++it) {
            InfsStep& st = d.steps[static_cast<std::size_t>(it - 1)];
            if (!rd(st.istep, st.time, st.ngrid)) break;
            if (st.ngrid > lim.MXIFGRD) {
                core::write_list(msgunit, "ERRINFS15: Free surface time step", it, " has ", st.ngrid, " Grids");
                core::write_list(msgunit, "Maximum number of grids MXIFGRD =", lim.MXIFGRD);
                fatal(666);
            }
            if (!rd(std::span<float>(st.data))) break;
            st.grids.assign(static_cast<std::size_t>(std::max(st.ngrid, 0)), InfsGrid{});
            for (int ig = 1; ig <= st.ngrid && rd.ok; ++ig) {
                InfsGrid& g = st.grids[static_cast<std::size_t>(ig - 1)];
                if (!rd(g.kind, g.ni, g.nj)) break;
                const long long nj = std::llabs(static_cast<long long>(g.nj));
                if (g.kind >= 0) {
                    const long long npts = static_cast<long long>(std::max(g.ni, 0)) * nj;
                    if (npts > lim.MXIFPTS) {
                        core::write_list(msgunit, "ERRINFS16: Free surface file  has ", npts, " Points");
                        core::write_list(msgunit, "at time step ", it, " in grid number ", ig);
                        core::write_list(msgunit, "ERRINFS17: Maximum number of points MXIFPTS =", lim.MXIFPTS);
                        fatal(666);
                    }
                    g.pts.assign(static_cast<std::size_t>(npts), {});
                    for (auto& p : g.pts)
                        if (!rd(std::span<float>(p))) break;
                } else {
                    if (g.ni > lim.MXIFPTS || nj > lim.MXIFPNL) {
                        core::write_list(msgunit, "ERRINFS18: Free surface file  has ", nj, " Panels");
                        core::write_list(msgunit, "Free Surface File  has ", g.ni, " Points");
                        core::write_list(msgunit, "at time step ", it, " in grid number ", ig);
                        core::write_list(msgunit, "File: ", f80);
                        core::write_list(msgunit, "Maximum number of Panels MXIFPNL =", lim.MXIFPNL);
                        core::write_list(msgunit, "Maximum number of points MXIFPTS =", lim.MXIFPTS);
                        fatal(666);
                    }
                    g.pts.assign(static_cast<std::size_t>(std::max(g.ni, 0)), {});
                    for (auto& p : g.pts)
                        if (!rd(std::span<float>(p))) break;
                    if (!rd.ok) break;
                    g.pan.assign(static_cast<std::size_t>(nj), {});
                    g.nabor.assign(static_cast<std::size_t>(nj), {});
                    for (auto& p : g.pan) {
                        if (core::read_unformatted(unit, std::span<int>(p)) != core::IO_OK) {
                            core::write_line(msgunit, "ERRINFS20: reading free surface file panels");
                            core::write_list(msgunit, "at time step ", it, " in grid number ", ig);
                            fatal(666);
                        }
                    }
                }
            }
        }
    }
    core::close(unit);
    if (!rd.ok) {
        // A file cut short would leave steps and grids half filled: it is not used.
        core::write(msgunit, "(a,a)", "ERR??? - input free surface file ends before its last record: ", name);
        return INFS_TRUNCATED;
    }
    if (ierr == INFS_READ) {
        static constexpr std::array<const char*, 3> DONE{"Done with first INFS file", "Done with second INFS file",
                                                         "Done with third INFS file"};
        if (ifile >= 1 && ifile <= 3) core::write_line(msgunit, DONE[static_cast<std::size_t>(ifile - 1)]);
    } else {
        core::write_line(msgunit, "Continuing with partially read INFS data");
    }
    infsstat = 2;
    return ierr;
}

}  // namespace zeview::seaway
