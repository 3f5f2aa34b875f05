// The fixtures of the tests that run on the English language module: its resources in use and
// the control set up, as the control runs.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "platform/Dialog.h"

// The English module bound and the control set up for the whole suite.
class EnglishModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
        UseModuleResources();
        SetUpControl();
    }
    static void TearDownTestSuite() { FreeResourceModule(); }
};

// The dialog tests: a dialog hook a test sets goes with the test.
class EnglishDialogTest : public EnglishModuleTest {
protected:
    void TearDown() override { AfxSetDialogHook(nullptr); }
};
