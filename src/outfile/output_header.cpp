// output_header.cpp: the memory, release, size and zeroing of a TimeHistoryStore.
#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>

#include "core/memory.hpp"
#include "outfile/outfile.hpp"

namespace zeview::outfile {

namespace {
template <class V>
void drop(V& v) {
    V().swap(v);
}
template <class V>
std::size_t size_of(const V& v) {
    return v.size() * sizeof(typename V::value_type);
}

}  // namespace

void* store_allocate(std::size_t bytes) { return core::LargeAllocate(bytes); }

void store_release(void* p, std::size_t bytes) noexcept { core::LargeRelease(p, bytes); }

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

void TimeHistoryStore::zero_steps(int from, int to) {
    from = std::max(from, 1);
    auto zero = [from, to](auto& v) {
        const auto end = std::min(static_cast<std::size_t>(std::max(to, 0)), v.size());
        const auto begin = static_cast<std::size_t>(from - 1);
        if (begin < end) std::fill(v.begin() + static_cast<std::ptrdiff_t>(begin), v.begin() + static_cast<std::ptrdiff_t>(end), typename std::remove_reference_t<decltype(v)>::value_type{});
    };
    zero(step_time);
    zero(cg_position);
    zero(cg_velocity);
    zero(cg_acceleration);
    zero(force_groups);
    zero(impulse_added_mass);
    zero(impulse_damping);
    for (SectionLoads* l : {&section_force, &section_moment})
        if (!l->empty()) l->zero_steps(from, std::min(to, l->nsteps()));
    for (ShipValues* v : {&rudder_command, &rudder_angle, &propeller_rps})
        if (!v->empty()) v->zero_steps(from, std::min(to, v->nsteps()));
}

}  // namespace zeview::outfile
