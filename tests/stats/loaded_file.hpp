// loaded_file.hpp: what a read leaves behind (the record the reader filled, with its step
// range and histories; the cut planes, speed and seaway), set directly so that the record
// list and the case matching can be tried without files. The histories of a file are
// marked by its `tag`.
#pragma once

#include <string>
#include <vector>

#include "config/config.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway_data/seaway.hpp"
#include "stats/ensemble.hpp"
#include "records/stats.hpp"

namespace zeview::testing {

struct LoadedFile {
    std::string fgeom = "hull.geo";
    int nbca = 2, ivm = 1, ihm = 0, itm = 1;
    int nbcy = 1, ivmy = 1, ihmy = 0, itmy = 0;
    float uship = 0.05F;
    int isea = 1;
    std::vector<float> freq{0.5F, 0.7F}, phase{0.1F, 0.2F}, amp{0.01F, 0.02F};
    std::vector<float> cosh{-1.0F, -0.9F}, sinh{0.0F, 0.43F};
    int iwvrlz = 1;
    int first_stored = 1, last_stored = 10;  // steps read
    int first_step = 1, nstep = 10;          // steps in use
    int allocated = 10;                      // steps the reader allocated the store for
    int nship = 1;
    bool waves_ready = true;  // the incident-wave elevations are evaluated
    float tag = 1.0F;
    std::string label = "ZEMA file a.out";
};

// Values of the histories of a file with tag t at step s (component c, group or cut g).
inline float v_time(float t, int s) { return 100.0F * t + static_cast<float>(s); }
inline float v_six(float t, int s, int c, int kind) { return 1000.0F * t + 10.0F * s + c + 0.25F * kind; }
inline float v_group(float t, int s, int g, int c) { return 1000.0F * t + 10.0F * s + c + 0.01F * g; }
inline float v_cut(float t, int s, int j, int k, int kind) { return 1000.0F * t + 10.0F * s + j + 0.1F * k + 0.5F * kind; }
inline float v_ship(float t, int s, int ship, int kind) { return 1000.0F * t + 10.0F * s + ship + 0.3F * kind; }
inline float v_wave(float t, int s, int place) { return 100.0F * t + static_cast<float>(s) + 0.5F * place; }

// The record of `f` as the reader and the work after the read leave it; the program-wide
// data describe the file.
inline stats::DataRecord load(const LoadedFile& f) {
    config::CONTROL_DATA& c = config::control_data();
    c.FGEOM = f.fgeom;
    c.NBCA = f.nbca;
    c.IVM = f.ivm;
    c.IHM = f.ihm;
    c.ITM = f.itm;
    c.USHIP = f.uship;
    c.MOTYPE = 2;
    modules::YCUTLOADS_DATA& y = modules::ycutloads_data();
    y.NBCY = f.nbcy;
    y.IVMY = f.ivmy;
    y.IHMY = f.ihmy;
    y.ITMY = f.itmy;

    seaway::SeawayDefinition& sd = seaway::seaway_definition();
    seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    sd.ISEA = f.isea;
    sd.NWAVE = static_cast<int>(f.freq.size());
    sd.IWVRLZ = f.iwvrlz;
    const std::size_t nw = std::max<std::size_t>(f.freq.size(), 1);
    w.FREQW.assign(nw, 0.0F);
    w.PHASEW.assign(nw, 0.0F);
    w.AMPW0.assign(nw, 0.0F);
    w.COSHEADW.assign(nw, 0.0F);
    w.SINHEADW.assign(nw, 0.0F);
    for (std::size_t i = 0; i < f.freq.size(); ++i) {
        w.FREQW[i] = f.freq[i];
        w.PHASEW[i] = f.phase[i];
        w.AMPW0[i] = f.amp[i];
        w.COSHEADW[i] = f.cosh[i];
        w.SINHEADW[i] = f.sinh[i];
    }

    stats::DataRecord r;
    outfile::TimeHistoryStore& st = r.store;
    st.first_step_read = f.first_stored;
    st.last_step_read = f.last_stored;
    st.first_step = f.first_step;
    st.NSTEP = f.nstep;
    r.label = f.label;
    r.label.resize(60, ' ');

    const auto n = static_cast<std::size_t>(f.allocated);
    const int ncut = std::max({f.nbca, f.nbcy, 1});
    st.step_time.assign(n, -1.0F);
    st.cg_position.assign(n, {});
    st.cg_velocity.assign(n, {});
    st.cg_acceleration.assign(n, {});
    st.force_groups.assign(n, {});
    st.section_force.assign(ncut, f.allocated);
    st.section_moment.assign(ncut, f.allocated);
    st.rudder_command.assign(f.nship, f.allocated);
    st.rudder_angle.assign(f.nship, f.allocated);
    st.propeller_rps.assign(f.nship, f.allocated);
    st.force_groups_available = true;
    outfile::DerivedHistories& dh = stats::Derived(r);
    for (outfile::Rows<outfile::Vec6>* a : {&dh.unsteady_motion, &dh.velocity_ship, &dh.velocity_global,
                                            &dh.acceleration_global, &dh.maneuvering})
        a->assign(n, {});
    dh.force_groups_ship.assign(n, {});
    dh.point_motion.assign(n, {});
    dh.point_motion_input.assign(n, {});
    dh.missile_load.assign(n, 0.0F);
    dh.wave_cg.assign(n, -1.0F);
    dh.wave_origin.assign(n, -1.0F);
    dh.wave_at_cg_ready = dh.wave_at_origin_ready = f.waves_ready;
    for (int s = f.first_stored; s <= f.last_stored; ++s) {
        const auto i = static_cast<std::size_t>(s - 1);
        st.step_time[i] = v_time(f.tag, s);
        for (int c = 1; c <= 6; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            st.cg_position[i][k] = v_six(f.tag, s, c, 1);
            st.cg_velocity[i][k] = v_six(f.tag, s, c, 2);
            st.cg_acceleration[i][k] = v_six(f.tag, s, c, 3);
            for (int g = 1; g <= 5; ++g) {
                st.force_groups[i][static_cast<std::size_t>(g - 1)][k] = v_group(f.tag, s, g, c);
                dh.force_groups_ship[i][static_cast<std::size_t>(g - 1)][k] = v_group(f.tag, s, g + 5, c);
            }
            dh.unsteady_motion[i][k] = v_six(f.tag, s, c, 4);
            dh.velocity_ship[i][k] = v_six(f.tag, s, c, 5);
            dh.velocity_global[i][k] = v_six(f.tag, s, c, 6);
            dh.acceleration_global[i][k] = v_six(f.tag, s, c, 7);
            dh.maneuvering[i][k] = v_six(f.tag, s, c, 8);
        }
        if (f.waves_ready) {
            dh.wave_cg[i] = v_wave(f.tag, s, 1);
            dh.wave_origin[i] = v_wave(f.tag, s, 2);
        }
        for (int j = 1; j <= ncut; ++j) {
            for (int k = 1; k <= 6; ++k) {
                st.section_force(j, k, s) = v_cut(f.tag, s, j, k, 1);
                st.section_moment(j, k, s) = v_cut(f.tag, s, j, k, 2);
            }
        }
        for (int ship = 1; ship <= f.nship; ++ship) {
            st.rudder_command(ship, s) = v_ship(f.tag, s, ship, 1);
            st.rudder_angle(ship, s) = v_ship(f.tag, s, ship, 2);
            st.propeller_rps(ship, s) = v_ship(f.tag, s, ship, 3);
        }
    }
    return r;
}

// Nothing loaded, the list empty and the ensemble caches dropped.
inline void empty_list() {
    stats::ReleaseRecords();
    stats::FreeEnsembleStats();
    stats::record_list().alloc_nstep = 0;
}

}  // namespace zeview::testing
