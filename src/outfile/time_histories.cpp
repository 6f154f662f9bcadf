// time_histories.cpp: the time-history records of a primary output file or of its
// unformatted companion: the record layouts of every release, the step loop with its time
// check and read failures, the conversion to non-dimensional form and the summary line.
//
// A layout is planned once before the loop as a list of READ statements, each a list of
// segments (time, motion vectors, force groups, sectional loads, rudder values, skipped
// values). Every READ fills one reusable buffer with a single list-directed read and its
// segments are then copied into the store, so the loop makes no allocation per step.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "config/config.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/host.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"

namespace zeview::outfile {

namespace {

enum class Seg : std::uint8_t { T, P, V, A, FG, XF, XM, YF, YM, RC, RA, RN, IAM, IDM, SKIP };

struct Segment {
    Seg kind;
    int n;      // values
    int a = 0;  // force group, load kind or ship
};

// One READ statement of a step.
struct ReadStmt {
    std::vector<Segment> segs;
    std::vector<float> buf;
    core::Refs refs;

    void add(Seg k, int n, int a = 0) {
        if (n > 0) segs.push_back({k, n, a});
    }
    void finish() {
        int n = 0;
        for (const Segment& s : segs) n += s.n;
        buf.assign(static_cast<std::size_t>(n), 0.0F);
        refs = core::Refs(std::span<float>(buf));
    }
};

struct Plan {
    std::vector<ReadStmt> reads;
};

// The store's place of each segment of step i, filled from the READ's values: its buffer,
// or a companion record as it lies in the file (words of the host's order, not aligned
// for floats: copied as bytes).
void scatter(const ReadStmt& r, const char* v, TimeHistoryStore& st, int i) {
    const auto ix = static_cast<std::size_t>(i - 1);
    auto put = [&v](float* to, int n) { std::memcpy(to, v, 4 * static_cast<std::size_t>(n)); };
    for (const Segment& s : r.segs) {
        switch (s.kind) {
            case Seg::T: put(&st.step_time[ix], 1); break;
            case Seg::P: put(st.cg_position[ix].data(), 6); break;
            case Seg::V: put(st.cg_velocity[ix].data(), 6); break;
            case Seg::A: put(st.cg_acceleration[ix].data(), 6); break;
            case Seg::FG: put(st.force_groups[ix][static_cast<std::size_t>(s.a - 1)].data(), 6); break;
            case Seg::XF:
            case Seg::YF: put(&st.section_force(1, s.a, i), s.n); break;
            case Seg::XM:
            case Seg::YM: put(&st.section_moment(1, s.a, i), s.n); break;
            case Seg::RC: put(&st.rudder_command(s.a, i), 1); break;
            case Seg::RA: put(&st.rudder_angle(s.a, i), 1); break;
            case Seg::RN: put(&st.propeller_rps(s.a, i), 1); break;
            case Seg::IAM: put(st.impulse_added_mass[ix].data(), 6); break;
            case Seg::IDM: put(st.impulse_damping[ix].data(), 6); break;
            case Seg::SKIP: break;
        }
        v += 4 * static_cast<std::size_t>(s.n);
    }
}

void scatter(const ReadStmt& r, TimeHistoryStore& st, int i) {
    scatter(r, reinterpret_cast<const char*>(r.buf.data()), st, i);
}

// Steps the step loop zeroes ahead of itself at a time: the values a layout leaves out
// are zero, and the store is allocated unset.
constexpr int ZERO_AHEAD = 4096;

// Values of the X-cut loads of one step: force and moment of every kind carried.
int xc_count(const TimeHistoryStore& st, int nbca) { return 2 * nbca * static_cast<int>(st.x_cut_kinds.size()); }

void add_xc(ReadStmt& r, const TimeHistoryStore& st, int nbca) {
    for (const int k : st.x_cut_kinds) {
        r.add(Seg::XF, nbca, k);
        r.add(Seg::XM, nbca, k);
    }
}

void add_yc(ReadStmt& r, const TimeHistoryStore& st, int nbcy) {
    for (const int k : st.y_cut_kinds) {
        r.add(Seg::YF, nbcy, k);
        r.add(Seg::YM, nbcy, k);
    }
}

void add_motions(ReadStmt& r) {
    r.add(Seg::P, 6);
    r.add(Seg::V, 6);
    r.add(Seg::A, 6);
}

void add_groups(ReadStmt& r, std::initializer_list<int> groups) {
    for (const int g : groups) r.add(Seg::FG, 6, g);
}

// The READ statements of one step, chosen by the file version V and the ships, tested
// in this order: impulsive motion, V = 291, V < 0 (KVIR), 1 <= V <= 298, then by NSHIP.
Plan plan_layout(int version, int motype, int nship, int iship, int nbca, int nbcy, const TimeHistoryStore& st) {
    Plan p;
    if (motype == 1) {
        ReadStmt r;
        r.add(Seg::T, 1);
        r.add(Seg::IAM, 6);
        r.add(Seg::IDM, 6);
        p.reads.push_back(std::move(r));
        return p;
    }
    if (version == 291) {
        ReadStmt t;
        t.add(Seg::T, 1);
        p.reads.push_back(std::move(t));
        for (int s = 1; s <= std::max(nship, 1); ++s) {
            ReadStmt r;
            if (s == iship) {
                add_motions(r);
                add_groups(r, {1, 2, 3});
                add_xc(r, st, nbca);
            } else {
                r.add(Seg::SKIP, 36 + xc_count(st, nbca));
            }
            p.reads.push_back(std::move(r));
        }
        return p;
    }
    const bool early = version >= 1 && version <= 298;
    const bool rudder = version == 0 || version >= 358;  // layouts B and C
    const bool rps = version == 0 || version >= 362;     // layout C
    if (version < 0 || early || nship <= 1) {
        ReadStmt r;
        r.add(Seg::T, 1);
        add_motions(r);
        if (version < 0) {
            add_groups(r, {1, 2, 3, 5});
        } else if (early) {
            add_groups(r, {1, 2, 3});
        } else {
            add_groups(r, {1, 2, 3, 4, 5});
        }
        add_xc(r, st, nbca);
        add_yc(r, st, nbcy);
        if (version >= 0 && !early && rudder) {
            r.add(Seg::RC, 1, 1);
            r.add(Seg::RA, 1, 1);
            if (rps) r.add(Seg::RN, 1, 1);
        }
        p.reads.push_back(std::move(r));
        return p;
    }
    // Multi-ship layouts A (299-357), B (358-361) and C (0 or 362 on): the time alone, then
    // one READ per ship; the sectional loads only in the first ship's.
    ReadStmt t;
    t.add(Seg::T, 1);
    p.reads.push_back(std::move(t));
    for (int s = 1; s <= nship; ++s) {
        ReadStmt r;
        if (s == iship) {
            add_motions(r);
            add_groups(r, {1, 2, 3, 4, 5});
            if (s == 1) add_xc(r, st, nbca);
        } else {
            r.add(Seg::SKIP, 48 + (s == 1 ? xc_count(st, nbca) : 0));
        }
        if (rudder) {
            r.add(Seg::RC, 1, s);
            r.add(Seg::RA, 1, s);
            if (rps) r.add(Seg::RN, 1, s);
        }
        p.reads.push_back(std::move(r));
    }
    return p;
}

// The data record of one step of the companion file: the impulsive vectors, or the
// motions, the force groups (|FOUT_OPT| 1), the sectional loads and ship 1's rudder and
// propeller values.
Plan plan_companion(int motype, bool forces, int nbca, int nbcy, const TimeHistoryStore& st) {
    Plan p;
    ReadStmt r;
    if (motype == 1) {
        r.add(Seg::IAM, 6);
        r.add(Seg::IDM, 6);
    } else {
        add_motions(r);
        if (forces) add_groups(r, {1, 2, 3, 4, 5});
        add_xc(r, st, nbca);
        add_yc(r, st, nbcy);
        r.add(Seg::RC, 1, 1);
        r.add(Seg::RA, 1, 1);
        r.add(Seg::RN, 1, 1);
    }
    p.reads.push_back(std::move(r));
    return p;
}

// Bytes of the file from `at` into `to`; fewer only at the end of the file or on an error.
std::size_t pread_full(int fd, char* to, std::size_t n, std::int64_t at) {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, to + got, n - got, static_cast<off_t>(at + static_cast<std::int64_t>(got)));
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

// The records of an unformatted unit taken from its file in large blocks (pread) with the
// outcomes of core::read_record: every record's leading length marker is checked against
// what is left of the file and against the marker after the record. Bytes from a kept
// position on stay in the block, so a record read before can still be looked at.
class BlockRecords {
public:
    explicit BlockRecords(int unit) : fd_(core::file_descriptor(unit)), pos_(core::tell(unit)) {
        struct stat fs {};
        if (fd_ >= 0 && fstat(fd_, &fs) == 0) size_ = fs.st_size;
        if (pos_ < 0 || size_ < pos_) fd_ = -1;
    }
    bool usable() const { return fd_ >= 0; }
    // Status of the next record (core::IO_OK, IO_EOF, IO_ERR) and its bytes, which stay in
    // the block until the next call (or, when kept, until a later keep).
    int next(std::string_view& rec, std::int64_t& where) {
        if (pos_ >= size_) return core::IO_EOF;
        if (size_ - pos_ < 4) {
            pos_ = size_;
            return core::IO_ERR;  // a cut record marker
        }
        const std::uint32_t len = word(pos_);
        if (len > 0x7fffffffU || std::int64_t{len} + 8 > size_ - pos_) return core::IO_ERR;
        if (!have(pos_, std::int64_t{len} + 8) || word(pos_ + 4 + len) != len) return core::IO_ERR;
        where = pos_ + 4;
        rec = std::string_view(at(where), len);
        pos_ += std::int64_t{len} + 8;
        return core::IO_OK;
    }
    void keep(std::int64_t where) { keep_ = where; }
    const char* at(std::int64_t where) const { return buf_.data() + (where - buf_pos_); }
    int fd() const { return fd_; }
    std::int64_t position() const { return pos_; }
    std::int64_t size() const { return size_; }
    // Goes on at `pos`, the leading marker of a record, after records read elsewhere.
    void restart(std::int64_t pos) {
        pos_ = pos;
        keep_ = -1;
        buf_.clear();
        buf_pos_ = 0;
    }

private:
    std::uint32_t word(std::int64_t where) {
        have(where, 4);
        std::uint32_t w = 0;
        std::memcpy(&w, at(where), 4);
        return w;
    }
    // Makes bytes [where, where + n) present; false on a read error.
    bool have(std::int64_t where, std::int64_t n) {
        if (where >= buf_pos_ && where + n <= buf_pos_ + static_cast<std::int64_t>(buf_.size())) return true;
        const std::int64_t from = keep_ >= 0 ? std::min(keep_, where) : where;
        const std::int64_t want = std::min(size_ - from, std::max<std::int64_t>(where + n - from, BLOCK));
        std::vector<char> next;
        if (spare_.capacity() >= static_cast<std::size_t>(want)) next.swap(spare_);
        next.resize(static_cast<std::size_t>(want));
        // The kept bytes already in the block need not be read again.
        std::int64_t done = 0;
        if (from >= buf_pos_ && from < buf_pos_ + static_cast<std::int64_t>(buf_.size())) {
            done = std::min(want, buf_pos_ + static_cast<std::int64_t>(buf_.size()) - from);
            std::memcpy(next.data(), at(from), static_cast<std::size_t>(done));
        }
        const std::size_t got = pread_full(fd_, next.data() + done, static_cast<std::size_t>(want - done), from + done);
        next.resize(static_cast<std::size_t>(done) + got);
        buf_.swap(next);
        spare_.swap(next);  // the old block, for the next refill
        buf_pos_ = from;
        return where + n <= buf_pos_ + static_cast<std::int64_t>(buf_.size());
    }
    // A megabyte a read: the two blocks are memory the process touches for the first time,
    // which costs more than the extra reads of smaller blocks (8 MB: 0.23 s for 10^6
    // steps, 1 MB: 0.14 s).
    static constexpr std::int64_t BLOCK = std::int64_t{1} << 20;
    int fd_ = -1;
    std::int64_t pos_ = 0, size_ = 0, keep_ = -1;
    std::vector<char> buf_, spare_;
    std::int64_t buf_pos_ = 0;
};

// ---------------------------------------------------------------------------------------
// The formatted records of many steps parsed on several threads.
//
// After the first step the records of the next show how many lines a step takes (L). The
// rest of the file is cut into blocks and the newlines of every block are counted, which
// gives where each step would begin if every step took L lines. A block's steps are those
// whose first line begins after one of its newlines: a thread takes the next block not yet
// taken, parses its steps one after the other from the first one's line and writes them
// into the store by step index. A step counts only when its READs succeed, give every
// place a value and take exactly L lines. The first step that does not (a damaged value, a
// blank or missing line, the end of the file, another layout) and everything after it is
// left to the plain step loop, which reports it as it always has: the steps before it are
// exactly what that loop would have read.

// Runs work(t, p) for the pieces p = 0 .. pieces - 1 on `threads` threads (t = 0 this one),
// each thread taking the next piece as it comes free: a thread the machine holds back
// delays the others by one piece at most. work returns false when its piece stopped short;
// the pieces after the first that did are not begun. Returns that piece (pieces when
// none did): every piece before it has run.
template <class Work>
std::int64_t run_pieces(int threads, std::int64_t pieces, const Work& work) {
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> short_at{pieces};
    auto run = [&](int t) {
        for (std::int64_t p; (p = next.fetch_add(1)) < short_at.load();) {
            if (work(t, p)) continue;
            std::int64_t s = short_at.load();
            while (p < s && !short_at.compare_exchange_weak(s, p)) {
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(run, t);
    run(0);
    for (std::thread& th : pool) th.join();
    return short_at.load();
}

// Parses one step from `text` into the buffers of `plan`: true when every READ succeeded,
// gave every place a value and the step used the whole text.
bool parse_step(Plan& plan, std::string_view text, bool finite) {
    core::TextRecords tr{text, 0, finite, true};
    for (ReadStmt& r : plan.reads) {
        if (core::read_list_records(tr, r.refs) != core::IO_OK || !tr.complete) return false;
    }
    return tr.pos == text.size();
}

constexpr std::size_t COUNT_BLOCK = std::size_t{1} << 20;

// Newlines in n bytes: a line is some tens of bytes, so memchr's wide compares outrun a
// byte-by-byte count by far.
std::int64_t count_newlines(const char* p, std::size_t n) {
    std::int64_t c = 0;
    for (const char* end = p + n; p < end; ++c) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (p == nullptr) break;
        ++p;
    }
    return c;
}

// Where the line after the want-th newline (from 1) of n bytes begins; -1 when they hold fewer.
std::int64_t after_newline(const char* p, std::size_t n, std::int64_t want) {
    for (const char* q = p; want > 0;) {
        q = static_cast<const char*>(std::memchr(q, '\n', n - static_cast<std::size_t>(q - p)));
        if (q == nullptr) return -1;
        ++q;
        if (--want == 0) return q - p;
    }
    return 0;
}

struct LineIndex {
    int fd = -1;
    std::int64_t base = 0;                  // where line 0 begins
    std::vector<std::int64_t> before;       // newlines before each block
    std::vector<std::int64_t> count;        // newlines in each block
    std::int64_t total = 0;

    // Byte position where line j (from 0) begins: after the j-th newline.
    std::int64_t start(std::int64_t j, std::vector<char>& scratch) const {
        if (j <= 0) return base;
        const auto b = static_cast<std::size_t>(
            std::upper_bound(before.begin(), before.end(), j - 1) - before.begin() - 1);
        const std::int64_t at = base + static_cast<std::int64_t>(b * COUNT_BLOCK);
        scratch.resize(COUNT_BLOCK);
        const std::size_t n = pread_full(fd, scratch.data(), COUNT_BLOCK, at);
        const std::int64_t k = after_newline(scratch.data(), n, j - before[b]);
        return k < 0 ? -1 : at + k;
    }
};

// The store's per-step arrays that a step's READs do not fill whole: they are zeroed before
// a step's values go in (a layout leaves out what the file does not carry), while those
// filled are written once, not zeroed first.
// The place of load kind k among those the array holds (past the end when not held).
std::size_t place(const SectionLoads& l, int k) {
    return l.holds(k) ? static_cast<std::size_t>(l.place(k)) : static_cast<std::size_t>(6);
}

StoreArrays unfilled_by(const Plan& plan, const TimeHistoryStore& st) {
    StoreArrays u;
    unsigned groups = 0;
    const auto nsec = static_cast<std::size_t>(st.section_force.nsec());
    std::vector<bool> force(st.section_force.per_step()), moment(st.section_moment.per_step());
    std::vector<bool> command(static_cast<std::size_t>(std::max(st.rudder_command.nship(), 0)));
    std::vector<bool> angle(static_cast<std::size_t>(std::max(st.rudder_angle.nship(), 0)));
    std::vector<bool> rps(static_cast<std::size_t>(std::max(st.propeller_rps.nship(), 0)));
    auto mark = [](std::vector<bool>& v, std::size_t from, int n) {
        for (std::size_t k = from; k < from + static_cast<std::size_t>(n) && k < v.size(); ++k) v[k] = true;
    };
    for (const ReadStmt& r : plan.reads) {
        for (const Segment& s : r.segs) {
            const auto a = static_cast<std::size_t>(std::max(s.a - 1, 0));
            switch (s.kind) {
                case Seg::T: u.time = false; break;
                case Seg::P: u.position = false; break;
                case Seg::V: u.velocity = false; break;
                case Seg::A: u.acceleration = false; break;
                case Seg::FG: groups |= 1U << a; break;
                case Seg::XF:
                case Seg::YF: mark(force, place(st.section_force, s.a) * nsec, s.n); break;
                case Seg::XM:
                case Seg::YM: mark(moment, place(st.section_moment, s.a) * nsec, s.n); break;
                case Seg::RC: mark(command, a, 1); break;
                case Seg::RA: mark(angle, a, 1); break;
                case Seg::RN: mark(rps, a, 1); break;
                case Seg::IAM: u.added_mass = false; break;
                case Seg::IDM: u.damping = false; break;
                case Seg::SKIP: break;
            }
        }
    }
    auto part = [](const std::vector<bool>& v) { return std::find(v.begin(), v.end(), false) != v.end(); };
    u.groups = groups != 0x1FU;
    u.force = part(force);
    u.moment = part(moment);
    u.command = part(command);
    u.angle = part(angle);
    u.rps = part(rps);
    return u;
}

struct ParallelResult {
    int next_step = 0;     // the first step left to the step loop
};

constexpr std::int64_t BLOCK_BYTES = std::int64_t{1} << 20;

template <class MakePlan, class Convert>
ParallelResult read_steps_parallel(int unit, int s0, int last, int threads, bool automatic, Plan& main_plan,
                                   const MakePlan& make_plan, const Convert& convert, TimeHistoryStore& st) {
    ParallelResult out{s0};
    const int fd = core::file_descriptor(unit);
    const std::int64_t base = core::tell(unit);
    struct stat fs {};
    if (fd < 0 || base < 0 || fstat(fd, &fs) != 0 || fs.st_size <= base) return out;
    const bool finite = core::inquire(unit).finite_reals;
    const std::int64_t size = fs.st_size - base;
    // Left to choose, a thread takes eight blocks at least: a small file is not worth the
    // start of the threads.
    if (automatic) threads = static_cast<int>(std::clamp<std::int64_t>(size / (8 * BLOCK_BYTES), 1, threads));
    if (threads < 2) return out;

    // Lines and bytes of one step, from the records of step s0.
    std::int64_t lines = 0;
    std::size_t step_bytes = 0;
    {
        Plan probe = make_plan();
        std::vector<char> buf;
        for (std::size_t cap = std::size_t{1} << 16;; cap *= 4) {
            buf.resize(static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(cap), size)));
            const std::size_t n = pread_full(fd, buf.data(), buf.size(), base);
            core::TextRecords tr{std::string_view(buf.data(), n), 0, finite, true};
            bool ok = true;
            for (ReadStmt& r : probe.reads)
                ok = ok && core::read_list_records(tr, r.refs) == core::IO_OK && tr.complete;
            if (ok && tr.pos > 0 && tr.pos < n && buf[tr.pos - 1] == '\n') {
                lines = count_newlines(buf.data(), tr.pos);
                step_bytes = tr.pos;
                break;
            }
            if (n < cap || cap >= (std::size_t{1} << 24)) return out;
        }
    }

    // A thread's plan and buffer, for both passes over the blocks. A block is read with
    // room for its last steps to run on past its end; each pread fills the part of the
    // buffer it is given, so no zeros are written first.
    const std::size_t room = COUNT_BLOCK + 2 * step_bytes + 4096;
    struct Work {
        std::optional<Plan> plan;
        std::unique_ptr<char[]> text;
        std::size_t cap = 0;
        char* hold(std::size_t n) {
            if (cap < n) {
                text.reset(new char[n]);
                cap = n;
            }
            return text.get();
        }
    };
    std::vector<Work> work(static_cast<std::size_t>(threads));

    // Newlines of every block of the rest of the file.
    const auto nblocks = static_cast<std::int64_t>((size + static_cast<std::int64_t>(COUNT_BLOCK) - 1) /
                                                   static_cast<std::int64_t>(COUNT_BLOCK));
    LineIndex index{fd, base, std::vector<std::int64_t>(static_cast<std::size_t>(nblocks), 0),
                    std::vector<std::int64_t>(static_cast<std::size_t>(nblocks), 0), 0};
    run_pieces(threads, nblocks, [&](int t, std::int64_t b) {
        char* const buf = work[static_cast<std::size_t>(t)].hold(room);
        const std::size_t n = pread_full(fd, buf, COUNT_BLOCK, base + b * static_cast<std::int64_t>(COUNT_BLOCK));
        index.count[static_cast<std::size_t>(b)] = count_newlines(buf, n);
        return true;
    });
    for (std::size_t b = 0; b < index.before.size(); ++b) {
        index.before[b] = index.total;
        index.total += index.count[b];
    }

    // Steps with all their lines in the file; block b holds steps first[b] .. first[b + 1] - 1,
    // those whose first line begins after one of its newlines (and step 0).
    const std::int64_t steps = std::min<std::int64_t>(last - s0 + 1, index.total / lines);
    if (steps < 1) return out;
    auto first_of = [&](std::int64_t b) {
        return b == 0 ? 0 : std::min(steps, index.before[static_cast<std::size_t>(b)] / lines + 1);
    };
    const StoreArrays unfilled = unfilled_by(main_plan, st);
    std::vector<std::int64_t> stop(static_cast<std::size_t>(nblocks));  // first step not taken
    const std::int64_t short_block = run_pieces(threads, nblocks, [&](int t, std::int64_t b) {
        std::int64_t& k = stop[static_cast<std::size_t>(b)];
        k = first_of(b);
        const std::int64_t end = b + 1 < nblocks ? first_of(b + 1) : steps;
        if (k >= end) return true;
        Work& w = work[static_cast<std::size_t>(t)];
        if (!w.plan) w.plan = make_plan();
        std::int64_t at = base + b * static_cast<std::int64_t>(COUNT_BLOCK);
        char* const first = w.hold(room);
        std::size_t n = pread_full(fd, first, w.cap, at);
        std::size_t from = 0;
        if (k > 0) {
            const std::int64_t p = after_newline(w.text.get(), std::min(n, COUNT_BLOCK),
                                                 k * lines - index.before[static_cast<std::size_t>(b)]);
            if (p < 0) return false;
            from = static_cast<std::size_t>(p);
        }
        // Zeroed here, just before the values go in: the pages are touched first by this
        // thread and the steps are still in its cache when they are written.
        st.zero_steps(s0 + static_cast<int>(k), s0 + static_cast<int>(end) - 1, unfilled);
        while (k < end) {
            const std::string_view text(w.text.get() + from, n - from);
            core::TextRecords tr{text, 0, finite, true};
            bool ok = true;
            for (ReadStmt& r : w.plan->reads)
                ok = ok && core::read_list_records(tr, r.refs) == core::IO_OK && tr.complete;
            if (tr.pos == text.size() && (!ok || text.empty() || text.back() != '\n') && n == w.cap &&
                at + static_cast<std::int64_t>(n) < fs.st_size) {
                // The step ran to the end of the bytes read: read on from it with more room.
                at += static_cast<std::int64_t>(from);
                char* const more = w.hold(std::max(w.cap, 2 * (n - from) + 4096));
                n = pread_full(fd, more, w.cap, at);
                from = 0;
                continue;
            }
            if (!ok || tr.records != static_cast<std::size_t>(lines) || text[tr.pos - 1] != '\n') return false;
            const int i = s0 + static_cast<int>(k);
            for (const ReadStmt& r : w.plan->reads) scatter(r, st, i);
            convert(i);
            from += tr.pos;
            ++k;
        }
        return true;
    });

    const std::int64_t taken = short_block < nblocks ? stop[static_cast<std::size_t>(short_block)] : steps;
    std::vector<char> buf;
    const std::int64_t next = index.start(taken * lines, buf);
    if (taken > 0) {
        // The loop's buffers as after the last step taken (every place took a value).
        const std::int64_t prev = index.start((taken - 1) * lines, buf);
        buf.resize(static_cast<std::size_t>(next - prev));
        pread_full(fd, buf.data(), buf.size(), prev);
        parse_step(main_plan, std::string_view(buf.data(), buf.size()), finite);
    }
    core::seek(unit, next);
    out.next_step = s0 + static_cast<int>(taken);
    return out;
}

// ---------------------------------------------------------------------------------------
// The companion's records of many steps copied on several threads.
//
// After the first step every step is a header record and a data record of the lengths
// the first ones had, so step k of the rest lies at a known place. Each thread checks
// the four length markers and the time of each step of its runs and copies the step into
// the store; the first step that differs in any way (another length, a damaged marker, a
// time that is not finite, the end of the file) and everything after it is left to the
// step loop, which reads it as it always has.

struct CompanionRun {
    int next_step = 0;          // the first step left to the step loop
    std::int64_t last_data = -1;  // leading marker of the last data record taken
};

template <class Convert>
CompanionRun read_companion_parallel(int fd, std::int64_t base, std::int64_t size, std::uint32_t data_len, int s0,
                                     int last, int threads, const Plan& plan, bool zero_forces, Convert& convert,
                                     TimeHistoryStore& st) {
    CompanionRun out{s0, -1};
    std::uint32_t head_len = 0;
    if (size - base < 4 || pread_full(fd, reinterpret_cast<char*>(&head_len), 4, base) != 4) return out;
    if (head_len < 8 || head_len > 64) return out;
    const std::int64_t head = std::int64_t{head_len} + 8, pair = head + std::int64_t{data_len} + 8;
    const std::int64_t steps = std::min<std::int64_t>(last - s0 + 1, (size - base) / pair);
    if (steps < 1) return out;
    const std::int64_t per_block = std::max<std::int64_t>(1, BLOCK_BYTES / pair);
    const std::int64_t blocks = core::ceil_div(steps, per_block);
    // The time and, without force groups in the file, the zero groups are written by hand.
    StoreArrays unfilled = unfilled_by(plan, st);
    unfilled.time = false;
    unfilled.groups = unfilled.groups && !zero_forces;
    std::vector<std::unique_ptr<char[]>> bufs(static_cast<std::size_t>(threads));
    std::vector<std::int64_t> stop(static_cast<std::size_t>(blocks));  // first step not taken
    auto word = [](const char* p) {
        std::uint32_t w = 0;
        std::memcpy(&w, p, 4);
        return w;
    };
    const std::int64_t short_block = run_pieces(threads, blocks, [&](int t, std::int64_t b) {
        std::int64_t& k = stop[static_cast<std::size_t>(b)];
        k = b * per_block;
        const std::int64_t n = std::min(per_block, steps - k);
        // Each pread fills the buffer: no zeros written first.
        auto& block = bufs[static_cast<std::size_t>(t)];
        if (!block) block.reset(new char[static_cast<std::size_t>(std::min(per_block, steps) * pair)]);
        const auto want = static_cast<std::size_t>(n * pair);
        if (pread_full(fd, block.get(), want, base + k * pair) != want) return false;
        const int i0 = s0 + static_cast<int>(k);
        st.zero_steps(i0, i0 + static_cast<int>(n) - 1, unfilled);
        for (std::int64_t j = 0; j < n; ++j, ++k) {
            const char* p = block.get() + j * pair;
            float time = 0.0F;
            std::memcpy(&time, p + 8, 4);
            if (word(p) != head_len || word(p + head - 4) != head_len || word(p + head) != data_len ||
                word(p + pair - 4) != data_len || !std::isfinite(time))
                return false;
            const int i = s0 + static_cast<int>(k);
            st.step_time[static_cast<std::size_t>(i - 1)] = time;
            scatter(plan.reads[0], p + head + 4, st, i);
            if (zero_forces) st.force_groups[static_cast<std::size_t>(i - 1)] = ForceGroups{};
            convert(i);
        }
        return true;
    });
    const std::int64_t taken = short_block < blocks ? stop[static_cast<std::size_t>(short_block)] : steps;
    out.next_step = s0 + static_cast<int>(taken);
    if (taken > 0) out.last_data = base + (taken - 1) * pair + head;
    return out;
}

// Factors of the non-dimensional form (single precision, as the histories are kept).
struct Factors {
    float g, L, ang;
    float tfac, vfac, rfac, afac, ffac, mfac;
    float imf, imm, idt;  // impulse responses: added mass, its moment, the damping's time
};

Factors factors_of(const config::CONTROL_DATA& ctl) {
    const float g = ctl.GRAVOUT, rho = ctl.RHOOUT, L = ctl.LENOUT, ang = ctl.ANGOUT;
    Factors f{g, L, ang};
    f.tfac = std::sqrt(g / L);
    f.vfac = 1.0F / std::sqrt(g * L);
    f.rfac = std::sqrt(L / g) / ang;
    f.afac = L / g / ang;
    f.ffac = 1.0F / (rho * g * L * L * L);
    f.mfac = f.ffac / L;
    const bool translation = ctl.SWTCH[0] > 0 || ctl.SWTCH[1] > 0 || ctl.SWTCH[2] > 0;
    f.imf = translation ? 1.0F / (rho * L * L * L) : 1.0F / (rho * L * L * L * L);
    f.imm = f.imf / L;
    f.idt = std::sqrt(L / g);
    return f;
}

// The reading of the time-history records, step by step: the records of a step planned
// once, the step loop with its read failures and time check, the rest of the steps handed
// to other threads after the first, and the end of the read.
class HistoryReader {
public:
    HistoryReader(int unit, int version, int first_step, TimeHistoryStore& st, int& status);
    void choose_threads();
    // The steps before the first one of the file stay zero. The time of a companion's
    // first step is in the store already (OpenCompanionFile).
    void zero_leading_steps();
    void read_steps();
    void finish();

private:
    Plan plan_records() const;
    void zero_ahead(int i);
    int read_companion_step(int i);
    int read_companion_from_blocks(int i);
    int read_companion_records(int i);
    int read_list_step(int i);
    void read_failed(int io, int i);
    void convert(int i) const;
    bool backwards(int i);
    bool backwards_among(int from, int to);
    bool rest_on_threads(int& i);
    int read_reals(std::span<float> to, std::size_t skip);

    int unit_;
    int version_;
    int first_step_;
    TimeHistoryStore& st_;
    int& status_;
    OutputHeader& h_ = output_header();
    const config::CONTROL_DATA& ctl_ = config::control_data();
    modules::YCUTLOADS_DATA& yc_ = modules::ycutloads_data();
    int motype_ = ctl_.MOTYPE;
    int nship_ = h_.NSHIP;
    int fout_opt_ = modules::options_data().FOUT_OPT;
    int nbca_ = std::max(ctl_.NBCA, 0);
    int nbcy_ = std::max(yc_.NBCY, 0);
    // The records of the step come from the companion file when FOUT_OPT is 1 or 2 (or
    // -1, -2): the first step's header record has been read when it was opened.
    bool companion_ = std::abs(fout_opt_) == 1 || std::abs(fout_opt_) == 2;
    bool companion_forces_ = std::abs(fout_opt_) == 1;
    Plan plan_ = plan_records();
    BlockRecords records_{companion_ ? unit_ : -1};
    std::vector<char> record_;
    // The data record of the last step that had one, where it lies in the block.
    std::int64_t last_data_ = -1;
    std::uint32_t first_data_len_ = 0;  // of the first step's data record, read whole
    std::size_t data_bytes_ = companion_ ? plan_.reads[0].buf.size() * sizeof(float) : 0;
    Factors f_ = factors_of(ctl_);
    int threads_ = 1;
    bool one_ship_ = !(motype_ != 1 && fout_opt_ != 0 && nship_ > 1);
    bool parallel_ = false;
    bool companion_parallel_ = false;
    int last_touched_;  // the last step the loop wrote into
    int zeroed_to_ = 0;  // the loop's steps up to here are zeroed
    float first_time_ = 0.0F;
};

HistoryReader::HistoryReader(int unit, int version, int first_step, TimeHistoryStore& st, int& status)
    : unit_(unit), version_(version), first_step_(first_step), st_(st), status_(status), last_touched_(st.NSTEP) {
    status_ = 0;
}

Plan HistoryReader::plan_records() const {
    Plan plan = companion_ ? plan_companion(motype_, companion_forces_, nbca_, nbcy_, st_)
                           : plan_layout(version_, motype_, nship_, h_.ISHIP, nbca_, nbcy_, st_);
    for (ReadStmt& r : plan.reads) r.finish();
    // A companion record is taken whole and its values copied out at once: the file's
    // little-endian words are the host's.
    static_assert(std::endian::native == std::endian::little);
    return plan;
}

int HistoryReader::read_reals(std::span<float> to, std::size_t skip) {
    const int io = core::read_record(unit_, record_);
    if (io != core::IO_OK) return io;
    if (record_.size() < skip + to.size_bytes()) return core::IO_SHORT_RECORD;
    std::memcpy(to.data(), record_.data() + skip, to.size_bytes());
    return core::IO_OK;
}

void HistoryReader::convert(int i) const {
    const auto ix = static_cast<std::size_t>(i - 1);
    TimeHistoryStore& st = st_;
    st.step_time[ix] *= f_.tfac;
    if (motype_ == 1) {
        Vec6& am = st.impulse_added_mass[ix];
        Vec6& dm = st.impulse_damping[ix];
        for (int k = 0; k < 3; ++k) {
            am[k] *= f_.imf;
            am[k + 3] *= f_.imm;
            dm[k] = dm[k] * f_.imf * f_.idt;
            dm[k + 3] = dm[k + 3] * f_.imm * f_.idt;
        }
        return;
    }
    Vec6& p = st.cg_position[ix];
    Vec6& v = st.cg_velocity[ix];
    Vec6& a = st.cg_acceleration[ix];
    for (int k = 0; k < 3; ++k) {
        p[k] /= f_.L;
        p[k + 3] /= f_.ang;
        v[k] *= f_.vfac;
        v[k + 3] *= f_.rfac;
        a[k] /= f_.g;
        a[k + 3] *= f_.afac;
    }
    for (Vec6& fg : st.force_groups[ix]) {
        for (int k = 0; k < 3; ++k) {
            fg[k] *= f_.ffac;
            fg[k + 3] *= f_.mfac;
        }
    }
    for (const int k : st.x_cut_kinds) {
        for (int j = 1; j <= nbca_; ++j) {
            st.section_force(j, k, i) *= f_.ffac;
            st.section_moment(j, k, i) *= f_.mfac;
        }
    }
    for (const int k : st.y_cut_kinds) {
        for (int j = 1; j <= nbcy_; ++j) {
            st.section_force(j, k, i) *= f_.ffac;
            st.section_moment(j, k, i) *= f_.mfac;
        }
    }
}

// A step whose time is before the time of the step before: the read ends there.
bool HistoryReader::backwards(int i) {
    const auto ix = static_cast<std::size_t>(i - 1);
    if (!(i > first_step_ && st_.step_time[ix - 1] > st_.step_time[ix])) return false;
    core::write(6, msg::ERR408, "  time=", st_.step_time[ix - 1], " at step", i - 1, "  time=", st_.step_time[ix],
                " at step", i);
    if (i > 10) {
        core::write(6, msg::ERR408_KEPT);
        st_.NSTEP = i - 1;
    } else {
        core::write(6, msg::ERR408_ABORT);
        status_ = 1;
    }
    return true;
}

// The steps read on other threads, checked in order as the loop checks its own.
bool HistoryReader::backwards_among(int from, int to) {
    for (int j = from; j < to; ++j) {
        if (backwards(j)) {
            last_touched_ = j;
            return true;
        }
    }
    return false;
}

void HistoryReader::choose_threads() {
    threads_ = reader_threads() > 0 ? reader_threads() : core::usable_cores();
    threads_ = std::clamp(threads_, 1, 64);
    parallel_ = !companion_ && threads_ > 1 && one_ship_;
    companion_parallel_ = companion_ && records_.usable() && threads_ > 1 && one_ship_;
}

void HistoryReader::zero_leading_steps() {
    st_.zero_steps(1, first_step_ - 1);
    zeroed_to_ = first_step_ - 1;
    const auto first_ix = static_cast<std::size_t>(first_step_ - 1);
    first_time_ = companion_ && first_ix < st_.step_time.size() ? st_.step_time[first_ix] : 0.0F;
}

void HistoryReader::zero_ahead(int i) {
    if (i <= zeroed_to_) return;
    zeroed_to_ = std::min(i + ZERO_AHEAD - 1, st_.NSTEP);
    st_.zero_steps(i, zeroed_to_);
    const auto first_ix = static_cast<std::size_t>(first_step_ - 1);
    if (i == first_step_ && companion_ && first_ix < st_.step_time.size()) st_.step_time[first_ix] = first_time_;
}

// Records are taken as consecutive steps: the header's step index is not used.
// Header: step index, time, spare word; the time is the second word.
int HistoryReader::read_companion_step(int i) {
    const int io = records_.usable() ? read_companion_from_blocks(i) : read_companion_records(i);
    if (motype_ != 1) {
        if (companion_forces_) {
            st_.force_groups_available = true;
        } else {
            st_.force_groups[static_cast<std::size_t>(i - 1)] = ForceGroups{};
            st_.force_groups_available = false;
        }
    }
    return io;
}

// Straight from the file's blocks into the store: a step whose data record fails keeps
// the values of the last one read, as the buffer of a READ does.
int HistoryReader::read_companion_from_blocks(int i) {
    int io = core::IO_OK;
    std::string_view rec;
    std::int64_t where = 0;
    if (i != first_step_) {
        float& t = st_.step_time[static_cast<std::size_t>(i - 1)];
        io = records_.next(rec, where);
        if (io == core::IO_OK && rec.size() < 8) io = core::IO_SHORT_RECORD;
        if (io == core::IO_OK) std::memcpy(&t, rec.data() + 4, 4);
        if (io == core::IO_OK && !std::isfinite(t)) io = core::IO_ERR;  // a damaged header
    }
    if (io != core::IO_OK) return io;
    io = records_.next(rec, where);
    if (io == core::IO_OK && rec.size() < data_bytes_) io = core::IO_SHORT_RECORD;
    if (io == core::IO_OK) {
        if (i == first_step_) first_data_len_ = static_cast<std::uint32_t>(rec.size());
        records_.keep(where);
        last_data_ = where;
        scatter(plan_.reads[0], rec.data(), st_, i);
    } else {
        scatter(plan_.reads[0],
                last_data_ >= 0 ? records_.at(last_data_) : reinterpret_cast<const char*>(plan_.reads[0].buf.data()),
                st_, i);
    }
    return io;
}

int HistoryReader::read_companion_records(int i) {
    int io = core::IO_OK;
    if (i != first_step_) {
        float& t = st_.step_time[static_cast<std::size_t>(i - 1)];
        io = read_reals(std::span<float>(&t, 1), 4);
        if (io == core::IO_OK && !std::isfinite(t)) io = core::IO_ERR;  // a damaged header
    }
    if (io == core::IO_OK) {
        io = read_reals(plan_.reads[0].buf, 0);
        scatter(plan_.reads[0], st_, i);
    }
    return io;
}

// The step's outcome is its last READ's: with one READ per ship every READ is made.
int HistoryReader::read_list_step(int i) {
    int io = core::IO_OK;
    for (ReadStmt& r : plan_.reads) {
        io = core::read_list(unit_, r.refs);
        scatter(r, st_, i);
    }
    if (motype_ != 1) st_.force_groups_available = true;
    return io;
}

void HistoryReader::read_failed(int io, int i) {
    const bool first = i == first_step_;
    if (io == core::IO_EOF) {
        if (first) {
            core::write(6, msg::ERR417);
            status_ = 1;
        } else {
            st_.NSTEP = i - 1;
            if (version_ >= 0) core::write(6, msg::WRN417, i - 1);
        }
    } else if (first) {
        core::write(6, msg::ERR416);
        status_ = 1;
    } else {
        st_.NSTEP = i - 1;
        core::write(6, msg::WRN416, i - 1);
    }
    last_touched_ = i;
}

// After the first step the others may be read on other threads; the loop goes on after
// the last step they took. False when a step they read goes back in time.
bool HistoryReader::rest_on_threads(int& i) {
    auto convert = [this](int j) { this->convert(j); };
    if (companion_parallel_ && first_data_len_ > 0 && i < st_.NSTEP) {
        const CompanionRun cr =
            read_companion_parallel(records_.fd(), records_.position(), records_.size(), first_data_len_, i + 1,
                                    st_.NSTEP, threads_, plan_, motype_ != 1 && !companion_forces_, convert, st_);
        if (backwards_among(i + 1, cr.next_step)) return false;
        if (cr.last_data >= 0) {
            // The loop goes on after the last step taken, its data record kept as the
            // values a failing step is left with.
            records_.restart(cr.last_data);
            std::string_view rec;
            records_.next(rec, last_data_);
            records_.keep(last_data_);
        }
        i = cr.next_step - 1;
        zeroed_to_ = i;
    }
    if (i == first_step_ && parallel_ && i < st_.NSTEP) {
        auto make_plan = [this] {
            Plan p = plan_layout(version_, motype_, nship_, h_.ISHIP, nbca_, nbcy_, st_);
            for (ReadStmt& r : p.reads) r.finish();
            return p;
        };
        const ParallelResult pr = read_steps_parallel(unit_, i + 1, st_.NSTEP, threads_, reader_threads() <= 0, plan_,
                                                      make_plan, convert, st_);
        if (backwards_among(i + 1, pr.next_step)) return false;
        i = pr.next_step - 1;
        zeroed_to_ = i;
    }
    return true;
}

void HistoryReader::read_steps() {
    for (int i = first_step_; i <= st_.NSTEP; ++i) {
        if (!one_ship_) core::STOPRUN(1, msg::MULTI_SHIP_FOUT_OPT.text());
        zero_ahead(i);
        const int io = companion_ ? read_companion_step(i) : read_list_step(i);
        if (io != core::IO_OK) {
            read_failed(io, i);
            break;
        }
        convert(i);
        if (backwards(i)) {
            last_touched_ = i;
            break;
        }
        if (i == first_step_ && !rest_on_threads(i)) break;
    }
}

void HistoryReader::finish() {
    // Past the step where the read stopped every step is zero, whatever the threads wrote.
    st_.zero_steps(last_touched_ + 1, std::numeric_limits<int>::max());
    core::close(unit_);
    if (status_ != 0) return;
    if (nship_ > 1 && h_.ISHIP > 1) {
        yc_.NBCY = 0;
        config::control_data().NBCA = 0;
    }
    if (h_.smoothing_option == 2) {
        SmoothReadData(st_.section_moment.nsec(), ctl_.NBCA, yc_.NBCY, first_step_, st_.NSTEP, st_.section_moment);
        SmoothReadData(st_.section_force.nsec(), ctl_.NBCA, yc_.NBCY, first_step_, st_.NSTEP, st_.section_force);
    }
    core::write(6, msg::SUMMARY, "Time steps", first_step_, " through", st_.NSTEP, " read from ZEMA output file ");
}

}  // namespace

void ReadTimeHistories(int unit, int version, int first_step, TimeHistoryStore& st, int& status) {
    HistoryReader r(unit, version, first_step, st, status);
    r.choose_threads();
    r.zero_leading_steps();
    r.read_steps();
    r.finish();
}

}  // namespace zeview::outfile
