// output_header.cpp: the memory, release, size and zeroing of a TimeHistoryStore.
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>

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

// Arrays from this size on are mapped on their own.
constexpr std::size_t MAPPED = std::size_t{1} << 21;
constexpr std::size_t HUGE_PAGE = std::size_t{1} << 21;
constexpr std::size_t PAGE = 4096;

std::size_t whole_pages(std::size_t bytes) { return (bytes + PAGE - 1) / PAGE * PAGE; }

}  // namespace

void* store_allocate(std::size_t bytes) {
    if (bytes < MAPPED) return ::operator new(bytes);
    // Room to move the start to a huge-page boundary; what lies outside is unmapped again.
    // The end stays at the last small page: a huge page past it would be resident whole.
    const std::size_t len = whole_pages(bytes);
    void* m = mmap(nullptr, len + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t start = (at + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    if (start > at) munmap(m, start - at);
    if (const std::uintptr_t tail = at + len + HUGE_PAGE - (start + len); tail > 0)
        munmap(reinterpret_cast<void*>(start + len), tail);
    auto* p = reinterpret_cast<void*>(start);
#ifdef MADV_HUGEPAGE
    madvise(p, len, MADV_HUGEPAGE);  // a hint: without huge pages the small ones serve
#endif
    return p;
}

void store_release(void* p, std::size_t bytes) noexcept {
    if (p == nullptr) return;
    if (bytes < MAPPED) {
        ::operator delete(p);
        return;
    }
    munmap(p, whole_pages(bytes));
}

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

void TimeHistoryStore::zero_steps(int from, int to, const StoreArrays& which) {
    from = std::max(from, 1);
    auto zero = [from, to](auto& v, bool named) {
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
    for (auto [l, named] : {std::pair{&section_force, which.force}, std::pair{&section_moment, which.moment}})
        if (named && !l->empty()) l->zero_steps(from, std::min(to, l->nsteps()));
    for (auto [v, named] : {std::pair{&rudder_command, which.command}, std::pair{&rudder_angle, which.angle},
                            std::pair{&propeller_rps, which.rps}})
        if (named && !v->empty()) v->zero_steps(from, std::min(to, v->nsteps()));
}

}  // namespace zeview::outfile
