// output_header.cpp: the release and size of a TimeHistoryStore.
#include "outfile/outfile.hpp"

namespace zeview::outfile {

namespace {
template <class T>
void drop(std::vector<T>& v) {
    std::vector<T>().swap(v);
}
template <class T>
std::size_t size_of(const std::vector<T>& v) {
    return v.size() * sizeof(T);
}
}  // namespace

void TimeHistoryStore::release() {
    drop(step_time);
    drop(cg_position);
    drop(cg_velocity);
    drop(cg_acceleration);
    drop(force_groups);
    section_force.clear();
    section_moment.clear();
    rudder_command.clear();
    rudder_angle.clear();
    propeller_rps.clear();
    drop(impulse_added_mass);
    drop(impulse_damping);
    release_irf();
}

void TimeHistoryStore::release_irf() {
    irf_count = 0;
    drop(irf_blocks);
    drop(irf_kind);
    drop(irf_ship);
    drop(irf_section);
    drop(irf_heading);
    irf_matrices_read = false;
}

std::size_t TimeHistoryStore::bytes() const {
    return size_of(step_time) + size_of(cg_position) + size_of(cg_velocity) + size_of(cg_acceleration) +
           size_of(force_groups) + section_force.bytes() + section_moment.bytes() + rudder_command.bytes() +
           rudder_angle.bytes() + propeller_rps.bytes() + size_of(impulse_added_mass) + size_of(impulse_damping);
}

}  // namespace zeview::outfile
