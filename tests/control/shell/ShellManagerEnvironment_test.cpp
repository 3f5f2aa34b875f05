// The program's workspace makes the shell manager at start, before any frame of the control;
// the side pane's folder tree and file list are not made without it. The frames these tests
// make get one for the whole run.
#include <gtest/gtest.h>
#include "uiframework/frames/Managers.h"

namespace {

class ShellManagerEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!kvoShellManager) m_made = new CKvoPShellManager;
    }
    void TearDown() override {
        delete m_made;
        m_made = nullptr;
    }

private:
    CKvoPShellManager* m_made = nullptr;
};

const ::testing::Environment* const g_shellManager = ::testing::AddGlobalTestEnvironment(new ShellManagerEnvironment);

}  // namespace
