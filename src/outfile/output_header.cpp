// output_header.cpp: the memory, release, size and zeroing of a TimeHistoryStore.
#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>

#include "core/memory.hpp"
#include "outfile/outfile.hpp"

namespace zeview::outfile {

namespace {
// Swapping with a default-constructed V frees the capacity too, which clear() would keep.
template <class V>
void drop(V& v) {
    V().swap(v);
}
// Counts only the elements in use (size, not capacity), times the element size.
template <class V>
std::size_t size_of(const V& v) {
    return v.size() * sizeof(typename V::value_type);
}

}  // namespace

// Plain vectors are dropped so their memory goes back; the sectional and per-ship tables use their
// own clear(). It ends with release_irf, so the impulse-response state is reset too.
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

// Resetting irf_count and irf_matrices_read makes the store read as holding no impulse-response
// data.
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

// Steps are 1-based and inclusive. Example: from=0, to=3 on a 10-element array zeroes indices
// 0..2; if to is past the size, zeroing stops at the array's end.
void TimeHistoryStore::zero_steps(int from, int to, const StoreArrays& which) {
    from = std::max(from, 1);
    auto zero = [from, to](auto& v, bool named) {
        // Clamping to at 0 before the cast keeps a negative to from wrapping to a huge size_t; it
        // then gives end 0, so nothing is zeroed.
        const auto end = std::min(static_cast<std::size_t>(std::max(to, 0)), v.size());
        const auto begin = static_cast<std::size_t>(from - 1);
        if (named && begin < end) std::fill(v.begin() + static_cast<std::ptrdiff_t>(begin), v.begin() + static_cast<std::ptrdiff_t>(end), typename std::remove_reference_t<decltype(v)>::value_type{});
    };
    zero(step_time, which.time);
    zero(cg_position, which.position);
    zero(cg_velocity, which.velocity);
    zero(cg_acceleration, which.acceleration);
    zero(force_groups, which.groups);
    zero(impulse_added_mass, which.added_mass);
    zero(impulse_damping, which.damping);
    // Empty tables are skipped, and to is clipped to each table's nsteps before the call.
    for (auto [l, named] : {std::pair{&section_force, which.force}, std::pair{&section_moment, which.moment}})
        if (named && !l->empty()) l->zero_steps(from, std::min(to, l->nsteps()));
    for (auto [v, named] : {std::pair{&rudder_command, which.command}, std::pair{&rudder_angle, which.angle},
                            std::pair{&propeller_rps, which.rps}})
        if (named && !v->empty()) v->zero_steps(from, std::min(to, v->nsteps()));
}

}  // namespace zeview::outfile
