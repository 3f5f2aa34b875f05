// The document and object tests' environment: the English language module (page names,
// titles and prompts) bound once for the whole test program, and the control set up as
// the product sets it up.
#include <gtest/gtest.h>

#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/ControlSetup.h"
#include "tests/support/FakeDialogs.h"

namespace {

class DocumentEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()))
            << "the English language module beside the test program";
        SetUpControl(&m_dialogs);
        SetBoardModeFlag(0);
    }
    void TearDown() override {
        SetUpControlWithoutDialogs();
        FreeResourceModule();
    }

private:
    CFakeDialogs m_dialogs;  // no dialog opens in these tests
};

[[maybe_unused]] auto* g_environment = ::testing::AddGlobalTestEnvironment(new DocumentEnvironment);

}  // namespace
