// Document frames made as the control makes them (menus, bars and texts from the English
// language module), shown on the screen with their side pane, for the side pane's tests.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/document/ScreenDoc.h"
#include "control/document/ShowDoc.h"
#include "control/document/WordDoc.h"
#include "control/res/CommandIds.h"
#include "control/res/MenuIds.h"
#include "control/shell/QivMain.h"
#include "control/shell/QivView.h"
#include "control/sidepane/QivCat.h"
#include "control/sidepane/WsPageBlockList.h"
#include "control/sidepane/WsPageList.h"
#include "control/sidepane/WsBoardViews.h"
#include "control/sidepane/WsGraphTree.h"
#include "control/sidepane/WsPaneViews.h"
#include "uiframework/frames/Managers.h"
#include "tests/control/base/ScreenShot.h"

namespace sidepanetest {

inline void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

inline LPARAM At(CPoint p) {
    return MAKELPARAM(p.x, p.y);
}

class SidePaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
        UseModuleResources();
        SetUpControl();
        // The program's workspace makes the shell manager at start; the shell trees and
        // lists of the side pane are not made without it.
        if (!kvoShellManager) s_shellManager = new CKvoPShellManager;
    }
    static void TearDownTestSuite() {
        delete s_shellManager;
        s_shellManager = nullptr;
        FreeResourceModule();
    }
    static inline CKvoPShellManager* s_shellManager = nullptr;
    void TearDown() override {
        if (m_frame) m_frame->DestroyWindow();  // the frame deletes itself and its document
        m_frame = nullptr;
        SetBoardModeFlag(0);
    }

    // A frame for the document (handed over), shown at 800 x 700 with its side pane.
    CQivMain* MakeFrame(CQivDoc* doc, bool board = false) {
        SetBoardModeFlag(board ? 1 : 0);
        auto* frame = new CQivMain;
        frame->AttachDocument(doc);
        if (!frame->Create(doc->IsWordDoc() ? IDR_WORD_FRAME : IDR_SHOW_FRAME)) return nullptr;
        frame->SetWindowPos(&CWnd::wndTop, 0, 0, 800, 700, SWP_SHOWWINDOW);
        ::SetForegroundWindow(frame->m_hWnd);
        m_frame = frame;
        Pump();
        return frame;
    }
    // A presentation of n pages, page 1 current.
    CShowDoc* MakeShow(int pages) {
        auto* doc = new CShowDoc;
        for (int i = 1; i < pages; ++i) doc->InsertPageAfterCurrent();
        MakeFrame(doc);
        doc->GoToPage(0);
        doc->SetModifiedFlag(FALSE);
        Pump();
        return doc;
    }
    CShowCat* Cat() { return m_frame->GetShowCat(); }
    CWsPageList* Pages() { return Cat()->GetPageList(); }
    CWsPageBlockList* Blocks() { return Cat()->GetBlockList(); }

    // What a window shows on the screen now.
    using Shot = ScreenShot;
    static Shot TakeShot(CWnd* wnd, const wchar_t* name) {
        Pump();
        wnd->Invalidate(FALSE);
        ::UpdateWindow(wnd->m_hWnd);
        // Wine hands what a window painted on to the display when its thread waits for
        // messages: the screen shows the paint only then.
        Pump();
        return ShootClient(wnd->m_hWnd, 0x123456, name);
    }

    CQivMain* m_frame = nullptr;
};

}  // namespace sidepanetest
