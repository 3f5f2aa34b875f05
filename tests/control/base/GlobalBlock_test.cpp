#include <gtest/gtest.h>

#include <cstring>

#include "control/base/GlobalBlock.h"
#include "platform/File.h"

// The whole file goes into the block, from its first byte, whatever position the writes
// left it at, and the block can travel to the clipboard.
TEST(GlobalBlock, HoldsTheFileFromItsStart) {
    CMemFile file(16);
    const char text[] = "a clipboard block longer than one growth step";
    file.Write(text, sizeof text);
    HGLOBAL block = CopyFileToGlobal(file);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(::GlobalSize(block), sizeof text);
    EXPECT_EQ(::GlobalFlags(block) & GMEM_DISCARDED, 0u);
    const void* bytes = ::GlobalLock(block);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, text, sizeof text), 0);
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    EXPECT_EQ(file.GetPosition(), sizeof text);
}
