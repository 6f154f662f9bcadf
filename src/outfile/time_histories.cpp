// time_histories.cpp: the time-history records of a primary output file or of its
// unformatted companion: the record layouts of every release, the step loop with its time
// check and read failures, the conversion to non-dimensional form and the summary line.
//
// A layout is planned once before the loop as a list of READ statements, each a list of
// segments (time, motion vectors, force groups, sectional loads, rudder values, skipped
// values). Every READ fills one reusable buffer with a single list-directed read and its
// segments are then copied into the store, so the loop makes no allocation per step.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "config/config.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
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

// The store's place of each segment of step i, filled from the READ's buffer.
void scatter(const ReadStmt& r, TimeHistoryStore& st, int i) {
    const float* v = r.buf.data();
    const auto ix = static_cast<std::size_t>(i - 1);
    for (const Segment& s : r.segs) {
        switch (s.kind) {
            case Seg::T: st.step_time[ix] = v[0]; break;
            case Seg::P: std::copy_n(v, 6, st.cg_position[ix].begin()); break;
            case Seg::V: std::copy_n(v, 6, st.cg_velocity[ix].begin()); break;
            case Seg::A: std::copy_n(v, 6, st.cg_acceleration[ix].begin()); break;
            case Seg::FG: std::copy_n(v, 6, st.force_groups[ix][static_cast<std::size_t>(s.a - 1)].begin()); break;
            case Seg::XF:
            case Seg::YF:
                for (int j = 1; j <= s.n; ++j) st.section_force(j, s.a, i) = v[j - 1];
                break;
            case Seg::XM:
            case Seg::YM:
                for (int j = 1; j <= s.n; ++j) st.section_moment(j, s.a, i) = v[j - 1];
                break;
            case Seg::RC: st.rudder_command(s.a, i) = v[0]; break;
            case Seg::RA: st.rudder_angle(s.a, i) = v[0]; break;
            case Seg::RN: st.propeller_rps(s.a, i) = v[0]; break;
            case Seg::IAM: std::copy_n(v, 6, st.impulse_added_mass[ix].begin()); break;
            case Seg::IDM: std::copy_n(v, 6, st.impulse_damping[ix].begin()); break;
            case Seg::SKIP: break;
        }
        v += s.n;
    }
}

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

}  // namespace

void ReadTimeHistories(int unit, int version, int first_step, TimeHistoryStore& st, int& status) {
    OutputHeader& h = output_header();
    const config::CONTROL_DATA& ctl = config::control_data();
    modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    const int motype = ctl.MOTYPE;
    const int nship = h.NSHIP;
    const int fout_opt = modules::options_data().FOUT_OPT;
    status = 0;

    const int nbca = std::max(ctl.NBCA, 0);
    const int nbcy = std::max(yc.NBCY, 0);
    // The records of the step come from the companion file when FOUT_OPT is 1 or 2 (or
    // -1, -2): the first step's header record has been read when it was opened.
    const bool companion = std::abs(fout_opt) == 1 || std::abs(fout_opt) == 2;
    const bool companion_forces = std::abs(fout_opt) == 1;
    Plan plan = companion ? plan_companion(motype, companion_forces, nbca, nbcy, st)
                          : plan_layout(version, motype, nship, h.ISHIP, nbca, nbcy, st);
    for (ReadStmt& r : plan.reads) r.finish();
    // A companion record is taken whole and its values copied out at once: the file's
    // little-endian words are the host's.
    static_assert(std::endian::native == std::endian::little);
    std::vector<char> record;
    auto read_reals = [&](std::span<float> to, std::size_t skip) {
        const int io = core::read_record(unit, record);
        if (io != core::IO_OK) return io;
        if (record.size() < skip + to.size_bytes()) return core::IO_SHORT_RECORD;
        std::memcpy(to.data(), record.data() + skip, to.size_bytes());
        return core::IO_OK;
    };

    // Factors of the non-dimensional form (single precision, as the histories are kept).
    const float g = ctl.GRAVOUT, rho = ctl.RHOOUT, L = ctl.LENOUT, ang = ctl.ANGOUT;
    const float tfac = std::sqrt(g / L);
    const float vfac = 1.0F / std::sqrt(g * L);
    const float rfac = std::sqrt(L / g) / ang;
    const float afac = L / g / ang;
    const float ffac = 1.0F / (rho * g * L * L * L);
    const float mfac = ffac / L;
    const bool translation = ctl.SWTCH[0] > 0 || ctl.SWTCH[1] > 0 || ctl.SWTCH[2] > 0;
    const float imf = translation ? 1.0F / (rho * L * L * L) : 1.0F / (rho * L * L * L * L);
    const float imm = imf / L;
    const float idt = std::sqrt(L / g);

    auto convert = [&](int i) {
        const auto ix = static_cast<std::size_t>(i - 1);
        st.step_time[ix] *= tfac;
        if (motype == 1) {
            Vec6& am = st.impulse_added_mass[ix];
            Vec6& dm = st.impulse_damping[ix];
            for (int k = 0; k < 3; ++k) {
                am[k] *= imf;
                am[k + 3] *= imm;
                dm[k] = dm[k] * imf * idt;
                dm[k + 3] = dm[k + 3] * imm * idt;
            }
            return;
        }
        Vec6& p = st.cg_position[ix];
        Vec6& v = st.cg_velocity[ix];
        Vec6& a = st.cg_acceleration[ix];
        for (int k = 0; k < 3; ++k) {
            p[k] /= L;
            p[k + 3] /= ang;
            v[k] *= vfac;
            v[k + 3] *= rfac;
            a[k] /= g;
            a[k + 3] *= afac;
        }
        for (Vec6& f : st.force_groups[ix]) {
            for (int k = 0; k < 3; ++k) {
                f[k] *= ffac;
                f[k + 3] *= mfac;
            }
        }
        for (const int k : st.x_cut_kinds) {
            for (int j = 1; j <= nbca; ++j) {
                st.section_force(j, k, i) *= ffac;
                st.section_moment(j, k, i) *= mfac;
            }
        }
        for (const int k : st.y_cut_kinds) {
            for (int j = 1; j <= nbcy; ++j) {
                st.section_force(j, k, i) *= ffac;
                st.section_moment(j, k, i) *= mfac;
            }
        }
    };

    for (int i = first_step; i <= st.NSTEP; ++i) {
        if (motype != 1 && fout_opt != 0 && nship > 1) core::STOPRUN(1, msg::MULTI_SHIP_FOUT_OPT);
        int io = core::IO_OK;
        if (companion) {
            // Records are taken as consecutive steps: the header's step index is not used.
            // Header: step index, time, spare word; the time is the second word.
            if (i != first_step) {
                float& t = st.step_time[static_cast<std::size_t>(i - 1)];
                io = read_reals(std::span<float>(&t, 1), 4);
                if (io == core::IO_OK && !std::isfinite(t)) io = core::IO_ERR;  // a damaged header
            }
            if (io == core::IO_OK) {
                io = read_reals(plan.reads[0].buf, 0);
                scatter(plan.reads[0], st, i);
            }
            if (motype != 1) {
                if (companion_forces) {
                    st.force_groups_available = true;
                } else {
                    st.force_groups[static_cast<std::size_t>(i - 1)] = ForceGroups{};
                    st.force_groups_available = false;
                }
            }
        } else {
            // The step's outcome is its last READ's: with one READ per ship every READ is made.
            for (ReadStmt& r : plan.reads) {
                io = core::read_list(unit, r.refs);
                scatter(r, st, i);
            }
            if (motype != 1) st.force_groups_available = true;
        }
        if (io != core::IO_OK) {
            const bool first = i == first_step;
            if (io == core::IO_EOF) {
                if (first) {
                    core::write(6, msg::ERR417);
                    status = 1;
                } else {
                    st.NSTEP = i - 1;
                    if (version >= 0) core::write(6, msg::WRN417, i - 1);
                }
            } else if (first) {
                core::write(6, msg::ERR416);
                status = 1;
            } else {
                st.NSTEP = i - 1;
                core::write(6, msg::WRN416, i - 1);
            }
            break;
        }
        convert(i);
        const auto ix = static_cast<std::size_t>(i - 1);
        if (i > first_step && st.step_time[ix - 1] > st.step_time[ix]) {
            core::write(6, msg::ERR408, "  time=", st.step_time[ix - 1], " at step", i - 1, "  time=",
                        st.step_time[ix], " at step", i);
            if (i > 10) {
                core::write(6, msg::ERR408_KEPT);
                st.NSTEP = i - 1;
            } else {
                core::write(6, msg::ERR408_ABORT);
                status = 1;
            }
            break;
        }
    }
    core::close(unit);
    if (status != 0) return;
    if (nship > 1 && h.ISHIP > 1) {
        yc.NBCY = 0;
        config::control_data().NBCA = 0;
    }
    if (h.smoothing_option == 2) {
        const config::CONTROL_DATA& ctl = config::control_data();
        SmoothReadData(st.section_moment.nsec(), ctl.NBCA, yc.NBCY, first_step, st.NSTEP, st.section_moment);
        SmoothReadData(st.section_force.nsec(), ctl.NBCA, yc.NBCY, first_step, st.NSTEP, st.section_force);
    }
    core::write(6, msg::SUMMARY, "Time steps", first_step, " through", st.NSTEP, " read from ZEMA output file ");
}

}  // namespace zeview::outfile
