// The control installs its own fonts when it makes its first frame, before anything draws
// (and, where the system lacks the symbol faces, the stand-in that the prefix's substitutes
// name). A test program that draws with those faces does the same before its first test:
// include this header in one of its files.
#pragma once
#include <gtest/gtest.h>

#include "control/base/FontList.h"

namespace {

class ControlFonts : public ::testing::Environment {
    void SetUp() override { InitFonts(nullptr); }
};
::testing::Environment* const g_controlFonts = ::testing::AddGlobalTestEnvironment(new ControlFonts);

}  // namespace
