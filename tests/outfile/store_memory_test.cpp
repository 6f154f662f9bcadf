// The memory of the store's arrays: large ones mapped on their own from a huge-page
// boundary, small ones from the heap; every byte asked for can be written and kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/memory.hpp"
#include "outfile/outfile.hpp"

namespace zeview::outfile {
namespace {

constexpr std::size_t kHugePage = std::size_t{1} << 21;

TEST(StoreMemory, LargeArraysStartOnAHugePageAndHoldWhatIsWritten) {
    // Sizes on and off the page and huge-page boundaries.
    for (const std::size_t bytes : {kHugePage, kHugePage + 1, 3 * kHugePage + 4096 + 12, std::size_t{40} << 20}) {
        SCOPED_TRACE(bytes);
        auto* p = static_cast<unsigned char*>(core::LargeAllocate(bytes));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % kHugePage, 0U);
        std::memset(p, 0xA5, bytes);
        EXPECT_EQ(p[0], 0xA5);
        EXPECT_EQ(p[bytes / 2], 0xA5);
        EXPECT_EQ(p[bytes - 1], 0xA5);
        core::LargeRelease(p, bytes);
    }
}

TEST(StoreMemory, SmallArraysComeFromTheHeap) {
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{24}, kHugePage - 1}) {
        SCOPED_TRACE(bytes);
        auto* p = static_cast<unsigned char*>(core::LargeAllocate(bytes));
        ASSERT_NE(p, nullptr);
        std::memset(p, 0x5A, bytes);
        EXPECT_EQ(p[bytes - 1], 0x5A);
        core::LargeRelease(p, bytes);
    }
    core::LargeRelease(nullptr, 0);
}

TEST(StoreMemory, RowsGrowAndKeepTheirValues) {
    // A per-step array that passes the mapping size on the way keeps what it held.
    Rows<Vec6> rows;
    rows.assign(1000, Vec6{1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F});
    rows.resize(200000);
    rows[199999] = Vec6{7.0F, 7.0F, 7.0F, 7.0F, 7.0F, 7.0F};
    EXPECT_EQ(rows[999][5], 6.0F);
    EXPECT_EQ(rows[199999][0], 7.0F);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(rows.data()) % kHugePage, 0U);
}

}  // namespace
}  // namespace zeview::outfile
