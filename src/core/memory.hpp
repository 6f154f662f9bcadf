// memory.hpp: memory of the large arrays (the time-history store, the plot arrays).
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace zeview::core {

// Memory of a large array: from 2 MiB on mapped on its own, starting on a huge-page
// boundary and marked for huge pages, so the first touch costs a fault per 2 MiB instead
// of one per 4 KiB; smaller arrays come from the heap. Released with the same size. Memory
// that cannot be had throws std::bad_alloc.
void* LargeAllocate(std::size_t bytes);
void LargeRelease(void* p, std::size_t bytes) noexcept;

// A container's allocator on LargeAllocate.
template <class T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(LargeAllocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { LargeRelease(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargeAllocator<U>&) const noexcept {
        return true;
    }
};

// The same, whose resize() leaves the new entries unset: for arrays their users fill
// before they read them, so that pages never filled are never touched.
template <class T>
struct LargeUnsetAllocator : LargeAllocator<T> {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = LargeUnsetAllocator<U>;
    };
    LargeUnsetAllocator() = default;
    template <class U>
    LargeUnsetAllocator(const LargeUnsetAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

}  // namespace zeview::core
