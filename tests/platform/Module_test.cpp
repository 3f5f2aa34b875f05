/*
 * Checks the instance and resource handles: both default to the executable, a resource handle set
 * on its own overrides only resources, null restores the default, and CResourceSwitch sets a
 * handle for a scope and restores the previous one on exit.
 */
#include "platform/Module.h"
#include <gtest/gtest.h>

namespace {

TEST(ModuleTest, HandlesDefaultToTheModuleHoldingTheCode) {
    // In the test program the code lives in the executable itself.
    EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleW(nullptr));
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));

    HINSTANCE other = GetModuleHandleW(L"kernel32.dll");
    ASSERT_NE(other, nullptr);
    // Any loaded module serves as a second handle; kernel32 is loaded in every Win32 process.
    AfxSetResourceHandle(other);
    EXPECT_EQ(AfxGetResourceHandle(), other);
    EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleW(nullptr));
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));

    // Without a resource handle of its own, resources follow the instance handle.
    AfxSetInstanceHandle(other);
    EXPECT_EQ(AfxGetResourceHandle(), other);
    AfxSetInstanceHandle(nullptr);
    EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleW(nullptr));
}

TEST(ModuleTest, ResourceSwitchesNestAndRestore) {
    HINSTANCE own = AfxGetResourceHandle();
    HINSTANCE a = GetModuleHandleW(L"kernel32.dll");
    HINSTANCE b = GetModuleHandleW(L"user32.dll");
    {
        CResourceSwitch outer(a);
        EXPECT_EQ(AfxGetResourceHandle(), a);
        {
            CResourceSwitch inner(b);
            EXPECT_EQ(AfxGetResourceHandle(), b);
        }
        // The inner switch restored a, the handle it replaced, not the default.
        EXPECT_EQ(AfxGetResourceHandle(), a);
    }
    EXPECT_EQ(AfxGetResourceHandle(), own);
}

}  // namespace
