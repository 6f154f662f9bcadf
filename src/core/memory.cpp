// memory.cpp: memory of the large arrays, mapped on huge-page boundaries.
#include "core/memory.hpp"

#include <sys/mman.h>

#include <cstdint>

#include "core/geomutil.hpp"

namespace zeview::core {
namespace {

// Arrays from this size on are mapped on their own.
constexpr std::size_t MAPPED = std::size_t{1} << 21;
constexpr std::size_t HUGE_PAGE = std::size_t{1} << 21;
constexpr std::size_t PAGE = 4096;

std::size_t whole_pages(std::size_t bytes) { return ceil_div(bytes, PAGE) * PAGE; }

}  // namespace

void* LargeAllocate(std::size_t bytes) {
    if (bytes < MAPPED) return ::operator new(bytes);
    if (bytes > static_cast<std::size_t>(-1) - 2 * HUGE_PAGE) throw std::bad_alloc();
    // Room to move the start to a huge-page boundary; what lies outside is unmapped again.
    // The end stays at the last small page: a huge page past it would be resident whole.
    const std::size_t len = whole_pages(bytes);
    void* m = mmap(nullptr, len + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t start = ceil_div(at, std::uintptr_t{HUGE_PAGE}) * HUGE_PAGE;
    if (start > at) munmap(m, start - at);
    if (const std::uintptr_t tail = at + len + HUGE_PAGE - (start + len); tail > 0)
        munmap(reinterpret_cast<void*>(start + len), tail);
    auto* p = reinterpret_cast<void*>(start);
#ifdef MADV_HUGEPAGE
    madvise(p, len, MADV_HUGEPAGE);  // a hint: without huge pages the small ones serve
#endif
    return p;
}

void LargeRelease(void* p, std::size_t bytes) noexcept {
    if (p == nullptr) return;
    if (bytes < MAPPED) {
        ::operator delete(p);
        return;
    }
    munmap(p, whole_pages(bytes));
}

}  // namespace zeview::core
