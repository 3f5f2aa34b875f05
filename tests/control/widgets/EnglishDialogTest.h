// The fixture of the dialog tests: the English language module's resources in use and the
// control set up, as the control runs; a dialog hook a test sets goes with the test.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"

class EnglishDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
        UseModuleResources();
        SetUpControl();
    }
    static void TearDownTestSuite() { FreeResourceModule(); }
    void TearDown() override { AfxSetDialogHook(nullptr); }
};
