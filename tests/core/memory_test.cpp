// The memory of the large arrays in a container: the plot arrays' allocator.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/memory.hpp"

namespace zeview::core {
namespace {

constexpr std::size_t kHugePage = std::size_t{1} << 21;

TEST(LargeMemory, AContainerGrowsOntoAHugePageAndKeepsItsValues) {
    std::vector<float, LargeAllocator<float>> v(1000, 2.5F);
    v[999] = 7.0F;
    // 4 MB: past the size from which arrays are mapped on their own.
    v.resize(1000000);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % kHugePage, 0U);
    EXPECT_EQ(v[0], 2.5F);
    EXPECT_EQ(v[999], 7.0F);
    EXPECT_EQ(v[1000], 0.0F);
    EXPECT_EQ(v[999999], 0.0F);
    v[999999] = 1.0F;
    EXPECT_EQ(v[999999], 1.0F);
    std::vector<float, LargeAllocator<float>>().swap(v);
    EXPECT_EQ(v.capacity(), 0U);
}

}  // namespace
}  // namespace zeview::core
