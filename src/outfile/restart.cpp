// restart.cpp: the parts of a restarted run joined into one record, and SetTransientSkip,
// the report of the forcing period with the default count of initial steps that
// statistics skip.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/console.hpp"
#include "core/fio.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"

namespace zeview::outfile {

bool RestartCandidate(const PreviousRecord& prev, int irst, int motype, int nbca, int nbcy) {
    return prev.last > 0 && irst >= 2 && motype == 2 && motype == prev.motype && nbca == prev.nbca &&
           nbcy == prev.nbcy;
}

void CombineRestartParts(const PreviousRecord& prev, const TimeHistoryStore& saved, TimeHistoryStore& st,
                         int restart, int& parts_combined) {
    const int f = st.first_step;
    const int nstep = st.NSTEP;
    if (nstep <= prev.last || f <= 0) return;
    bool combine = restart == 1;
    if (restart == -1) {
        core::write(6, msg::RESTART_QUESTION, prev.first, prev.last);
        std::string answer;
        int quit = 0;
        core::TINPUT(5, 6, msg::RESTART_PROMPT, answer, "L", quit);
        combine = quit == 0 && !answer.empty() && (answer[0] == 'c' || answer[0] == 'C');
    }
    if (!combine) return;

    parts_combined = -1;
    // Steps up to and including f come from the previous part, the later ones from the new.
    const int last = std::min(f, prev.last);
    const bool loads = !st.section_force.empty() && !saved.section_force.empty();
    const int nsec = std::min(st.section_force.nsec(), saved.section_force.nsec());
    const int nship = std::min(st.rudder_command.nship(), saved.rudder_command.nship());
    auto within = [](const auto& v, int i) { return i >= 1 && static_cast<std::size_t>(i) <= v.size(); };
    for (int i = std::max(prev.first, 1); i <= last; ++i) {
        // The record in use may be shorter than its step range says (a record put back by
        // the statistics): only steps both records hold are copied.
        if (!within(saved.step_time, i) || !within(st.step_time, i)) break;
        const auto ix = static_cast<std::size_t>(i - 1);
        st.step_time[ix] = saved.step_time[ix];
        if (within(saved.cg_position, i) && within(st.cg_position, i)) st.cg_position[ix] = saved.cg_position[ix];
        if (within(saved.cg_velocity, i) && within(st.cg_velocity, i)) st.cg_velocity[ix] = saved.cg_velocity[ix];
        if (within(saved.cg_acceleration, i) && within(st.cg_acceleration, i))
            st.cg_acceleration[ix] = saved.cg_acceleration[ix];
        if (within(saved.force_groups, i) && within(st.force_groups, i)) st.force_groups[ix] = saved.force_groups[ix];
        if (loads && i <= saved.section_force.nsteps() && i <= st.section_force.nsteps()) {
            for (int k = 1; k <= 6; ++k) {
                for (int j = 1; j <= nsec; ++j) {
                    st.section_force(j, k, i) = saved.section_force(j, k, i);
                    st.section_moment(j, k, i) = saved.section_moment(j, k, i);
                }
            }
        }
        if (i <= saved.rudder_command.nsteps() && i <= st.rudder_command.nsteps()) {
            for (int s = 1; s <= nship; ++s) {
                st.rudder_command(s, i) = saved.rudder_command(s, i);
                st.rudder_angle(s, i) = saved.rudder_angle(s, i);
                st.propeller_rps(s, i) = saved.propeller_rps(s, i);
            }
        }
    }
    core::write(6, msg::COMBINED, prev.first, nstep);
    if (prev.last < f - 1) {
        core::write(6, msg::COMBINED_GAP, prev.last + 1, f - 1);
        // The gap's times lie on the line between the parts' neighbouring steps.
        if (prev.last >= 1 && within(st.step_time, f)) {
            const float t0 = st.step_time[static_cast<std::size_t>(prev.last - 1)];
            const float t1 = st.step_time[static_cast<std::size_t>(f - 1)];
            const auto span = static_cast<float>(f - prev.last);
            for (int g = prev.last + 1; g <= f - 1; ++g) {
                st.step_time[static_cast<std::size_t>(g - 1)] =
                    (static_cast<float>(f - g) * t0 + static_cast<float>(g - prev.last) * t1) / span;
            }
        }
    }
    st.first_step = prev.first;
}

namespace {

constexpr float TWO_PI = 6.2831853F;

// trunc(tr / dth) as a step count; a count past the integer range takes its nearer end.
int steps_in(float tr, float dth) {
    const double n = static_cast<double>(tr) / static_cast<double>(dth);
    if (std::isnan(n)) return 0;
    return static_cast<int>(std::clamp(std::trunc(n), static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// Encounter frequency of waves of frequency w from heading cosine c at forward speed u
// (deep water, gravity 1): we = w - u w^2 cos(beta).
float encounter(float w, float u, float c) { return w - u * w * w * c; }

}  // namespace

void SetTransientSkip(int mode, int& skip, int nstep, float dth, int motype, float u,
                      const std::array<int, 6>& swtch, const std::array<float, 6>& ampm,
                      const std::array<float, 6>& omegm, int isea, float modal, float seahd,
                      int nwave, std::span<const float> freqw, std::span<const float> ampw0,
                      std::span<const float> cosheadw, float gravout, float lenout) {
    // Impulsive motion starts from rest: nothing to skip.
    if (motype == 1) {
        skip = 0;
        return;
    }
    const bool quiet = mode == 3;
    core::write(6, mode == 2 ? msg::SKIP_HEAD_PERIOD : quiet ? msg::SKIP_HEAD_NONE : msg::SKIP_HEAD_SET);
    const float ts = std::sqrt(lenout / gravout);
    auto period = [&](std::string_view text, float value) {
        if (!quiet) core::write(6, msg::PERIOD_LINE, text, ts * value);
    };
    const int ncomp = std::min({std::max(nwave, 0), static_cast<int>(freqw.size()), static_cast<int>(ampw0.size()),
                                static_cast<int>(cosheadw.size())});

    // Wave period T and encounter period Te by the kind of seaway.
    float t = 0.0F, te = 0.0F;
    if (isea == 2 || isea == 6 || isea == 7 || isea == 8) {
        const float wm = modal;
        t = TWO_PI / wm;
        const float we = encounter(wm, u, std::cos(seahd * 3.1415927F / 180.0F));
        te = we != 0.0F ? TWO_PI / we : 0.0F;
        period(msg::PERIOD_SPECTRAL, t);
    } else if (isea == 3 || (isea == 1 && nwave == 1)) {
        if (ncomp >= 1) {
            const float w = freqw[0];
            t = TWO_PI / w;
            const float we = encounter(w, u, cosheadw[0]);
            te = we != 0.0F ? TWO_PI / we : 0.0F;
        }
        period(msg::PERIOD_REGULAR, t);
    } else if (isea == 1 && nwave >= 2) {
        // The largest amplitude wins, the first of equal ones; an encounter frequency of 0
        // keeps the encounter period of a component met before.
        float amax = 0.0F;
        for (int i = 0; i < ncomp; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (ampw0[k] > amax) {
                amax = ampw0[k];
                t = TWO_PI / freqw[k];
                const float we = encounter(freqw[k], u, cosheadw[k]);
                if (we != 0.0F) te = TWO_PI / we;
            }
        }
        period(msg::PERIOD_COMPOSITE, t);
    } else if (isea == 4) {
        if (!quiet) core::write(6, msg::PERIOD_NO_CLUE);
    }
    if (isea > 0 && u != 0.0F) period(msg::PERIOD_ENCOUNTER, te);

    // Longest period of the forced modes.
    float tf = 0.0F;
    if (motype == 0) {
        for (std::size_t j = 0; j < 6; ++j) {
            if (swtch[j] > 0 && ampm[j] > 0.0F) tf = std::max(tf, TWO_PI / omegm[j]);
        }
        period(msg::PERIOD_FORCED, tf);
    }
    const float tr = u != 0.0F ? std::max(te, tf) : std::max(t, tf);
    if (isea != 4 && !quiet) core::write(6, msg::PERIOD_RELEVANT, ts * tr, steps_in(tr, dth));
    core::write(6, msg::SIMULATION_STEPS, nstep);

    if (mode == 0 || mode == 3) {
        skip = nstep > 500 ? 300 : nstep < 100 ? 0 : nstep / 2;
        core::write(6, msg::SKIPPING, skip);
    } else if (mode == 1) {
        int answer = skip;
        int quit = 0;
        core::IINPUT(5, 6, msg::SKIP_PROMPT, answer, core::fmt("(i10)", skip), quit);
        if (quit == 0) skip = std::max(answer, 0);
    }
}

}  // namespace zeview::outfile
