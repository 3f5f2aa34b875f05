// A view's double-click command goes to the active in-place frame while there is one.
#include <gtest/gtest.h>
#include "platform/Frame.h"
#include "uiframework/core/MouseManager.h"
#include "uiframework/frames/OleIPFrameWnd.h"
#include "uiframework/frames/Workspace.h"

namespace {

// A frame that counts the commands it receives.
class CCommandFrame : public CFrameWnd {
public:
    UINT last = 0;
    int count = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            ++count;
            last = LOWORD(wParam);
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Sets the process's active in-place frame, as in-place activation does.
struct CActiveInPlace : CKvoPOleIPFrameWnd {
    static void Set(CFrameWnd* pFrame) { s_pActiveFrame = pFrame; }
};

}  // namespace

TEST(ViewDoubleClickTest, TheActiveInPlaceFrameTakesTheCommandWhileThereIsOne) {
    CKvoPWorkspace workspace;
    CKvoPMouseManager mouse;
    mouse.SetViewCommand(4, 35030);
    // Frames delete themselves with their windows.
    auto* top = new CCommandFrame;
    auto* inPlace = new CCommandFrame;
    ASSERT_TRUE(top->Create(nullptr, L"top", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100)));
    ASSERT_TRUE(inPlace->Create(nullptr, L"in place", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100)));
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, top->m_hWnd, nullptr));

    CActiveInPlace::Set(inPlace);
    EXPECT_TRUE(workspace.OnViewDoubleClick(&view, 4));
    CActiveInPlace::Set(nullptr);
    EXPECT_EQ(inPlace->count, 1);
    EXPECT_EQ(inPlace->last, 35030u);
    EXPECT_EQ(top->count, 0);

    EXPECT_TRUE(workspace.OnViewDoubleClick(&view, 4));
    EXPECT_EQ(top->count, 1) << "without one, the view's own frame";
    view.DestroyWindow();
    inPlace->DestroyWindow();
    top->DestroyWindow();
}
