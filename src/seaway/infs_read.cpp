// infs_read.cpp: rdinfs, the reader of one INFS file (versions 1 and 2).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "seaway/infs.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {

namespace {

// Reads one INFS free-surface file, in version 1 or 2 layout, into the InfsData steps and the
// InfsSeaway wave components, and returns a status for rdinfs's caller. rdinfs drives an
// InfsReader through a fixed order: open, find the version and skip the identification records,
// read the header, the seaway and then the time steps with their grids, and finish. Each read
// after the header goes through the sticky Reader, so the first short record stops every later
// read and finish reports the file as truncated. Counts past the InfsLimits, refused ISEA values
// and panel read errors go to fatal, which closes the file, reports and calls STOPRUN.
constexpr std::string_view EXIT_RDINFS = "Exiting ZEMA in rdinfs";

// The first blank-delimited word of the name field.
std::string first_word(const std::string& field) {
    // An empty or all-blank field gives an empty name, which open() treats as an open failure.
    const auto b = field.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    const auto e = field.find(' ', b);
    // For example, "  hull.infs  x" gives "hull.infs".
    return field.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

// The field as the messages show it: 80 characters, blank-padded.
std::string field80(const std::string& field) {
    // Longer fields are cut at 80 characters and shorter ones are padded with blanks, so the
    // messages keep one fixed width.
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
    // The version digits run from column 5 up to the first blank or tab: "INFS2 ..." puts end at 5
    // and reads "2", while "INFS 2" puts end at 4 and falls back to 1.
    const auto end = id.find_first_of(" \t");
    if (end == std::string::npos || end <= 4) return 1;
    int v = 0;
    if (core::read_format_text(id.substr(4, end - 4), "(bn,i6)", core::Refs(v)) != core::IO_OK) return 1;
    // Any number read other than 2, including one the format cannot parse, counts as version 1.
    return v == 2 ? 2 : 1;
}

// Reads of the records after the header: the first failure ends the file.
struct Reader {
    int unit;
    bool ok = true;
    template <class... A>
    bool operator()(A&&... a) {
        // Once a read fails, ok stays false and later calls read nothing, so the loops can test
        // rd_.ok to stop and finish can tell a cut-short file.
        if (ok) ok = core::read_unformatted(unit, std::forward<A>(a)...) == core::IO_OK;
        return ok;
    }
};

// The reading of one INFS file, step by step: opened, its version found, the header, the
// seaway, the time steps with their grids, and the end. A limit past the program's ends
// the run; a file cut short leaves the reader not ok.
class InfsReader {
public:
    InfsReader(const std::string& field, int unit, int msgunit, const InfsLimits& lim, InfsData& d, InfsSeaway& s)
        : name_(first_word(field)), f80_(field80(field)), unit_(unit), msgunit_(msgunit), lim_(lim), d_(d), s_(s),
          rd_{unit} {}

    void open() const;
    // The identification record tells version 2 from 1; the file is left after it.
    void find_version();
    void read_header(std::array<float, 3>& header);
    void read_seaway();
    void read_steps();
    // The status of the reading after the file is closed.
    int finish(int ifile, int& infsstat);

private:
    void fatal(int code) const;
    void refuse_seaway_kind(int k) const;
    void read_wave_components();
    // False when the step's records end the file.
    bool read_step(int it);
    bool read_grid(int it, int ig, InfsGrid& g);
    bool read_panel_grid(int it, int ig, InfsGrid& g, long long nj);

    std::string name_;
    std::string f80_;
    int unit_;
    int msgunit_;
    const InfsLimits& lim_;
    InfsData& d_;
    InfsSeaway& s_;
    Reader rd_;
    int version_ = 1;
    int ierr_ = INFS_READ;
};

void InfsReader::open() const {
    core::write(msgunit_, "(a,a)", "INFS: Reading input Free Surface from ", name_);
    core::OpenRequest how;
    how.file = name_;
    how.status = core::FileStatus::Old;
    how.form = core::FileForm::Unformatted;
    how.action = core::FileAction::Read;
    how.regular_only = true;
    // An empty name skips the open call and takes the ERRINFS21 path with IO_OPEN_FAIL as the
    // status.
    const int ost = name_.empty() ? core::IO_OPEN_FAIL : core::open(unit_, how);
    if (ost != core::IO_OK) {
        core::write(msgunit_, "(a,i5,a,a)", " ERRINFS21: (IOSTAT=", ost, ") opening input free surface file ", name_);
        core::STOPRUN(1, "Exiting...");
    }
    core::hold_read_file("INFS file " + name_, name_);  // no output of the run goes over it
}

void InfsReader::find_version() {
    std::vector<char> rec;
    // The second record decides the version; if either of the first two reads fails, version_
    // keeps its default of 1.
    if (core::read_record(unit_, rec) == core::IO_OK && core::read_record(unit_, rec) == core::IO_OK)
        version_ = file_version(rec);
    core::write(msgunit_, "(a,i6)", "INFS: Reading as INFS Version ", version_);
    // After the probe the file is rewound and its first record skipped, plus the identification
    // record in version 2, so the next read is the four-real header.
    core::rewind(unit_);
    core::read_record(unit_, rec);
    if (version_ == 2) core::read_record(unit_, rec);
    d_.version = version_;
}

void InfsReader::fatal(int code) const {
    core::close(unit_);
    // Code 667 comes only from read_wave_components' count check; every other caller passes 666
    // and gets the generic ERRINFS22 line.
    if (code == 667) {
        core::write(msgunit_, "(a,a)", "ERRINFS??: allocation error while reading input free surface file ", f80_);
    } else {
        core::write(msgunit_, "(a,a)", "ERRINFS22: reading input free surface file ", f80_);
    }
    core::STOPRUN(1, EXIT_RDINFS);
}

void InfsReader::read_header(std::array<float, 3>& header) {
    float h4 = 0.0F;
    // The header record holds four reals: the first three go to the caller's header and the fourth
    // is read into h4 only to consume it.
    rd_(header[0], header[1], header[2], h4);
    if (version_ == 2) {
        // Each span covers the IFVEC vector as it is already sized in d_, so these vectors must be
        // sized before rdinfs runs.
        rd_(std::span<float>(d_.IFVEC1));
        rd_(std::span<float>(d_.IFVEC2));
        rd_(std::span<float>(d_.IFVEC3));
        rd_(std::span<float>(d_.IFVEC4));
    }
}

void InfsReader::refuse_seaway_kind(int k) const {
    const char* no = k == 4 ? "ERRINFS13: Free surface file has ISEA=" :
                     (k == 3 || k == 5) ? "ERRINFS12: Free surface file has ISEA=" :
                                          "ERRINFS14: Free surface file has ISEA=";
    core::write(msgunit_, "(a,i5)", no, k);
    core::write(msgunit_, "(a,a)", "File :", f80_);
    core::write_line(msgunit_, k == 4 ? "Alternate linear wave definition not implemented in INFS module" :
                               (k == 3 || k == 5) ? "Nonlinear waves not implemented for INFS Module" :
                                                    "Invalid ISEA value");
    fatal(666);
}

void InfsReader::read_seaway() {
    // A failed ISEA read leaves rd_ not ok, and every later step then reads nothing.
    if (!rd_(s_.ISEA)) return;
    const int k = s_.ISEA;
    // ISEA 3, 4 and 5 are refused, as is anything outside 0..8; ISEA 0 has no wave records, so
    // NWAVE and the components are read only for the other accepted kinds.
    if (k == 3 || k == 5 || k == 4 || k < 0 || k > 8) refuse_seaway_kind(k);
    if (k != 0 && rd_(s_.NWAVE)) read_wave_components();
}

void InfsReader::read_wave_components() {
    InfsSeaway& s = s_;
    // A count no file can hold is refused as an allocation would fail.
    if (s.NWAVE > MAXWAVEALLOC) {
        core::write(msgunit_, "(a,i5,a)", "ERROR allocating INFS incident wave data arrays (ISTAT=", 1, ")");
        fatal(667);
    }
    // The arrays hold at least one entry even when NWAVE is 0 or negative, while the read loop
    // below reads max(NWAVE, 0) component records.
    const auto n = static_cast<std::size_t>(std::max(s.NWAVE, 1));
    for (auto* v : {&s.FREQW, &s.PHASEW, &s.AMPW0, &s.HEADW, &s.SINHEADW, &s.COSHEADW, &s.WAVNUMW}) v->assign(n, 0.0F);
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(s.NWAVE, 0)) && rd_.ok; ++i)
        rd_(s.FREQW[i], s.PHASEW[i], s.AMPW0[i], s.HEADW[i], s.SINHEADW[i], s.COSHEADW[i], s.WAVNUMW[i]);
    int nsc = 0;
    // The scale records are read as step-and-factor pairs and not kept; reading them moves the
    // file on to the time-step count.
    if (rd_(nsc)) {
        for (int i = 0; i < nsc && rd_.ok; ++i) {
            int step = 0;
            float fac = 0.0F;
            rd_(step, fac);
        }
    }
}

void InfsReader::read_steps() {
    int nf = 0;
    if (!rd_(nf)) return;
    int n = nf;
    // Extra steps are not an error: with nf = 120 and MXIFSTP = 100, 100 steps are read, the rest
    // of the file is left unread, and finish returns INFS_PARTIAL.
    if (nf > lim_.MXIFSTP) {
        core::write(msgunit_, "(a,i5,a)", "WARNING - Free Surface File has ", nf, " Time Steps");
        core::write(msgunit_, "(a,a)", "File :", f80_);
        core::write(msgunit_, "(a,i5)", "Maximum number of steps MXIFSTP =", lim_.MXIFSTP);
        n = lim_.MXIFSTP;
        ierr_ = INFS_PARTIAL;
    }
    core::write(msgunit_, "(a,i5,a,i5,a)", "INFS: Reading ", n, " out of ", nf, " time steps");
    d_.IFNSTEP = n;
    // A count of zero or less leaves steps empty, and the loop below then reads nothing.
    d_.steps.assign(static_cast<std::size_t>(std::max(n, 0)), InfsStep{});
    for (int it = 1; it <= n && rd_.ok; ++it) {
        if (!read_step(it)) break;
    }
}

bool InfsReader::read_step(int it) {
    // it counts from 1, as the messages show it, and the vector index is it - 1.
    InfsStep& st = d_.steps[static_cast<std::size_t>(it - 1)];
    if (!rd_(st.istep, st.time, st.ngrid)) return false;
    if (st.ngrid > lim_.MXIFGRD) {
        core::write_list(msgunit_, "ERRINFS15: Free surface time step", it, " has ", st.ngrid, " Grids");
        core::write_list(msgunit_, "Maximum number of grids MXIFGRD =", lim_.MXIFGRD);
        fatal(666);
    }
    // st.data is read as its own record, sized as InfsStep already defines it.
    if (!rd_(std::span<float>(st.data))) return false;
    st.grids.assign(static_cast<std::size_t>(std::max(st.ngrid, 0)), InfsGrid{});
    for (int ig = 1; ig <= st.ngrid && rd_.ok; ++ig) {
        if (!read_grid(it, ig, st.grids[static_cast<std::size_t>(ig - 1)])) break;
    }
    // This returns true even if a grid read failed; rd_.ok then carries the failure out to
    // read_steps' loop.
    return true;
}

bool InfsReader::read_grid(int it, int ig, InfsGrid& g) {
    if (!rd_(g.kind, g.ni, g.nj)) return false;
    // The sign of nj does not change the size: ni = 10 and nj = -20 give 200 points. A negative
    // kind instead selects the panel layout, with |nj| panels.
    const long long nj = std::llabs(static_cast<long long>(g.nj));
    if (g.kind < 0) return read_panel_grid(it, ig, g, nj);
    // A negative ni counts as zero points; the product is taken in long long so that large counts
    // do not overflow before the check.
    const long long npts = static_cast<long long>(std::max(g.ni, 0)) * nj;
    if (npts > lim_.MXIFPTS) {
        core::write_list(msgunit_, "ERRINFS16: Free surface file  has ", npts, " Points");
        core::write_list(msgunit_, "at time step ", it, " in grid number ", ig);
        core::write_list(msgunit_, "ERRINFS17: Maximum number of points MXIFPTS =", lim_.MXIFPTS);
        fatal(666);
    }
    g.pts.assign(static_cast<std::size_t>(npts), {});
    for (auto& p : g.pts)
        if (!rd_(std::span<float>(p))) break;
    return true;
}

bool InfsReader::read_panel_grid(int it, int ig, InfsGrid& g, long long nj) {
    // Here ni counts points, checked against MXIFPTS, and |nj| counts panels, checked against
    // MXIFPNL.
    if (g.ni > lim_.MXIFPTS || nj > lim_.MXIFPNL) {
        core::write_list(msgunit_, "ERRINFS18: Free surface file  has ", nj, " Panels");
        core::write_list(msgunit_, "Free Surface File  has ", g.ni, " Points");
        core::write_list(msgunit_, "at time step ", it, " in grid number ", ig);
        core::write_list(msgunit_, "File: ", f80_);
        core::write_list(msgunit_, "Maximum number of Panels MXIFPNL =", lim_.MXIFPNL);
        core::write_list(msgunit_, "Maximum number of points MXIFPTS =", lim_.MXIFPTS);
        fatal(666);
    }
    g.pts.assign(static_cast<std::size_t>(std::max(g.ni, 0)), {});
    for (auto& p : g.pts)
        if (!rd_(std::span<float>(p))) break;
    if (!rd_.ok) return false;
    // nabor is sized to the panel count alongside pan but is not read here.
    g.pan.assign(static_cast<std::size_t>(nj), {});
    g.nabor.assign(static_cast<std::size_t>(nj), {});
    for (auto& p : g.pan) {
        // Panel records bypass rd_, so a short panel record ends the run through fatal instead of
        // marking the file truncated.
        if (core::read_unformatted(unit_, std::span<int>(p)) != core::IO_OK) {
            core::error_line(msgunit_, "ERRINFS20: reading free surface file panels");
            core::write_list(msgunit_, "at time step ", it, " in grid number ", ig);
            fatal(666);
        }
    }
    return true;
}

int InfsReader::finish(int ifile, int& infsstat) {
    core::close(unit_);
    if (!rd_.ok) {
        // A file cut short would leave steps and grids half filled: it is not used.
        core::write(msgunit_, "(a,a)", "ERR??? - input free surface file ends before its last record: ", name_);
        // On this path infsstat is left as the caller had it.
        return INFS_TRUNCATED;
    }
    if (ierr_ == INFS_READ) {
        static constexpr std::array<const char*, 3> DONE{"Done with first INFS file", "Done with second INFS file",
                                                         "Done with third INFS file"};
        // An ifile outside 1..3 prints no completion line.
        if (ifile >= 1 && ifile <= 3) core::write_line(msgunit_, DONE[static_cast<std::size_t>(ifile - 1)]);
    } else {
        core::write_line(msgunit_, "Continuing with partially read INFS data");
    }
    // infsstat is set to 2 for both a full read and a partial one; the return value tells the two
    // apart.
    infsstat = 2;
    return ierr_;
}

}  // namespace

int rdinfs(int ifile, const std::string& field, int unit, int msgunit, const InfsLimits& lim, InfsData& d,
           InfsSeaway& s, int& infsstat, std::array<float, 3>& header) {
    // The calls must run in this order: find_version rewinds and positions the file, and each
    // later step reads on from where the one before it stopped.
    InfsReader r(field, unit, msgunit, lim, d, s);
    r.open();
    r.find_version();
    r.read_header(header);
    r.read_seaway();
    r.read_steps();
    return r.finish(ifile, infsstat);
}

}  // namespace zeview::seaway
