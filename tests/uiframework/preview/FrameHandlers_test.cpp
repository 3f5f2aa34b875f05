/*
 * Tests the handlers that four framework frame kinds share: the customization sheet's requests to
 * create and delete user toolbars, the rerun of the context-help routine when a request has no
 * help data, and blocking commands when a frame is minimized or the toolbars are being customized.
 * CProbe wraps each frame class to record commands, help runs and the help mode at each help
 * request. kKinds lists a factory for each kind, and AskProbe casts a plain frame pointer back to
 * its probe so one generic lambda can check any kind.
 */
#include "uiframework/frames/FrameHandlers.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>
#include "tests/uiframework/preview/InPlaceTestSupport.h"
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/OleIPFrameWnd.h"
#include "uiframework/frames/ToolBar.h"

namespace {

// The only command the probes record and take themselves.
const UINT kRun = 0x3611;

// A frame of any framework kind that records the commands it runs, how often its context-help
// routine starts, and whether the toolbars were in help mode when a help request reached it.
template <class Frame>
class CProbe : public Frame {
public:
    using Frame::OnCommand;
    std::vector<UINT> commands;
    int helpRuns = 0;
    std::vector<BOOL> helpModeAtRequest;
    // Only a plain command notification for kRun is recorded and taken; everything else goes to
    // the base class, so other routing is unchanged.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nCode == CN_COMMAND && !pExtra && !pHandlerInfo && nID == kRun) {
            commands.push_back(nID);
            return TRUE;
        }
        return Frame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    // Counts every start, including one started from inside the routine itself.
    void OnContextHelp() override {
        ++helpRuns;
        Frame::OnContextHelp();
    }
    // Records whether the toolbars were in help mode before the base class handles the request.
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override {
        helpModeAtRequest.push_back(CKvoPToolBar::IsHelpMode());
        Frame::WinHelp(dwData, nCmd);
    }
};

// One frame of each kind, hidden so that no activation other than a test's reaches it, with
// docking on.
struct Kind {
    const char* name;
    std::function<CFrameWnd*()> make;
    // True only for the MDI frame in kKinds.
    bool contextHelpCommand;  // the Context Help command starts the routine
};

template <class Frame>
CFrameWnd* MakeTopFrame() {
    auto* frame = new CProbe<Frame>;
    // Without WS_VISIBLE the frame stays hidden; a failed Create makes the factory return null.
    if (!frame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 340))) return nullptr;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    return frame;
}

template <class Frame>
CFrameWnd* MakeInPlaceFrame() {
    auto* frame = new CProbe<Frame>;
    if (!CreateInPlaceFrame(frame, 10)) return nullptr;
    // In-place frames turn docking on through their dock manager.
    frame->GetDockManager()->EnableDocking(CBRS_ALIGN_ANY);
    return frame;
}

const Kind kKinds[] = {
    {"frame", MakeTopFrame<CKvoPFrameWnd>, false},
    {"MDI frame", MakeTopFrame<CKvoPMDIFrameWnd>, true},
    {"in-place frame", MakeInPlaceFrame<CKvoPOleIPFrameWnd>, false},
    {"document in-place frame", MakeInPlaceFrame<CKvoPOleDocIPFrameWnd>, false},
};

template <class Ask>
auto AskProbe(CFrameWnd* frame, Ask ask) {
    if (auto* mdi = dynamic_cast<CProbe<CKvoPMDIFrameWnd>*>(frame)) return ask(*mdi);
    if (auto* sdi = dynamic_cast<CProbe<CKvoPFrameWnd>*>(frame)) return ask(*sdi);
    if (auto* doc = dynamic_cast<CProbe<CKvoPOleDocIPFrameWnd>*>(frame)) return ask(*doc);
    return ask(*dynamic_cast<CProbe<CKvoPOleIPFrameWnd>*>(frame));
}

CKvoPFrameImpl& Impl(CFrameWnd* frame) {
    return *CKvoPFrameImpl::FromFrame(frame);
}

TEST(FrameHandlers, EveryFrameKindMakesAndDeletesUserToolbarsForTheCustomizationSheet) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        CFrameWnd* frame = kind.make();
        ASSERT_NE(frame, nullptr);
        // Two ids, 0xE830 and 0xE831, are reserved for user toolbars.
        Impl(frame).SetUserToolbarRange(0xE830, 0xE831);
        CKvoPToolBar other;
        ASSERT_TRUE(other.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP, CRect(1, 1, 1, 1), 0x3612));

        // What the sheet's New button asks: a floating toolbar named as the user typed.
        auto* made = (CKvoPToolBar*)frame->SendMessage(KVO_TOOLBAR_CREATE, 0, (LPARAM)L"Mine");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetDlgCtrlID(), 0xE830);
        CString name;
        made->GetWindowText(name);
        EXPECT_STREQ(name.GetString(), L"Mine");
        CKvoPMiniFrameWnd* floating = made->GetParentMiniFrame();
        ASSERT_NE(floating, nullptr) << "a new toolbar floats";
        const HWND floatingWnd = floating->GetSafeHwnd();
        CRect at;
        floating->GetWindowRect(&at);
        // Allows some slack around the screen's centre, since the floating frame's corner, not its
        // middle, is checked.
        EXPECT_NEAR(at.left, ::GetSystemMetrics(SM_CXSCREEN) / 2, 16) << "in the middle of the screen";
        EXPECT_NEAR(at.top, ::GetSystemMetrics(SM_CYSCREEN) / 2, 32);
        auto* second = (CKvoPToolBar*)frame->SendMessage(KVO_TOOLBAR_CREATE, 0, (LPARAM)L"Second");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->GetDlgCtrlID(), 0xE831) << "the next free id of the range";

        // What its Delete button asks: only a user toolbar goes, and its window with it.
        EXPECT_EQ(frame->SendMessage(KVO_TOOLBAR_DELETE, 0, (LPARAM)&other), 0) << "not a user toolbar";
        EXPECT_TRUE(::IsWindow(other.GetSafeHwnd()));
        const HWND madeWnd = made->GetSafeHwnd();
        EXPECT_NE(frame->SendMessage(KVO_TOOLBAR_DELETE, 0, (LPARAM)made), 0);
        EXPECT_FALSE(::IsWindow(madeWnd));
        // The floating frame outlives its toolbar for a while, so the test pumps until its window
        // is gone.
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(floatingWnd); })) << "its floating frame goes with it";
        EXPECT_EQ(frame->SendMessage(KVO_TOOLBAR_DELETE, 0, (LPARAM)made), 0) << "already deleted";
        auto* again = (CKvoPToolBar*)frame->SendMessage(KVO_TOOLBAR_CREATE, 0, (LPARAM)L"Again");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetDlgCtrlID(), 0xE830) << "a deleted toolbar's id is free again";

        other.DestroyWindow();
        frame->DestroyWindow();
    }
}

TEST(FrameHandlers, TheContextHelpRoutineRunsOnceMoreForAPlaceWithoutHelp) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        CFrameWnd* frame = kind.make();
        ASSERT_NE(frame, nullptr);
        AskProbe(frame, [&](auto& probe) {
            // The routine's own request has no help data: it starts the routine again, once,
            // with the toolbars tracking the mouse for help meanwhile.
            probe.OnContextHelp();
            // The first run is the direct call and the second its single rerun.
            EXPECT_EQ(probe.helpRuns, 2) << "re-run once, never in a loop";
            EXPECT_EQ(probe.helpModeAtRequest, std::vector<BOOL>({TRUE}))
                << "the toolbars were in help mode when the routine asked for help";
            probe.helpModeAtRequest.clear();
            EXPECT_FALSE(CKvoPToolBar::IsHelpMode()) << "help mode ends with the routine";
            EXPECT_FALSE(probe.m_bHelpMode);

            // Outside the routine a request without data is the window's own.
            probe.WinHelp(0, HELP_CONTEXT);
            EXPECT_EQ(probe.helpRuns, 2);
            EXPECT_EQ(probe.helpModeAtRequest, std::vector<BOOL>({FALSE}));

            // Only the MDI frame maps the Context Help command to the routine.
            probe.SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
            // Each Context Help command adds the routine and its rerun: 2 + 2 = 4 for the MDI
            // frame.
            EXPECT_EQ(probe.helpRuns, kind.contextHelpCommand ? 4 : 2);
            EXPECT_FALSE(CKvoPToolBar::IsHelpMode());
            return 0;
        });
        frame->DestroyWindow();
    }
}

TEST(FrameHandlers, AcceleratorsOfAMinimizedFrameAndCommandsWhileCustomizingDoNotRun) {
    struct Case {
        const char* name;
        bool minimized;
        bool customizing;
        WORD source;  // 0 a menu, 1 an accelerator
        bool runs;
        bool answer;
    } cases[] = {
        {"a menu command", false, false, 0, true, true},
        {"an accelerator", false, false, 1, true, true},
        {"an accelerator of a minimized frame", true, false, 1, false, true},
        {"a menu command while customizing", false, true, 0, false, false},
        {"an accelerator while customizing", false, true, 1, false, false},
    };
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        CFrameWnd* frame = kind.make();
        ASSERT_NE(frame, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Shown without activation, minimized or not, as the case demands.
            frame->ShowWindow(c.minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
            ASSERT_EQ(::IsIconic(frame->GetSafeHwnd()) != FALSE, c.minimized);
            // Customize mode is global to all toolbars, so it is switched off again after each
            // case.
            CKvoPToolBar::SetCustomizeMode(c.customizing);
            AskProbe(frame, [&](auto& probe) {
                probe.commands.clear();
                // The high word of wParam is the command's source: 0 a menu, 1 an accelerator.
                const LRESULT answer = probe.SendMessage(WM_COMMAND, MAKEWPARAM(kRun, c.source), 0);
                EXPECT_EQ(probe.commands.size(), c.runs ? 1u : 0u);
                // The window procedure answers 0 for a command taken.
                EXPECT_EQ(probe.OnCommand(MAKEWPARAM(kRun, c.source), 0) != FALSE, c.answer);
                return answer;
            });
            CKvoPToolBar::SetCustomizeMode(FALSE);
        }
        frame->ShowWindow(SW_HIDE);
        frame->DestroyWindow();
    }
}

}  // namespace
