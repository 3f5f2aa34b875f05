// The button menu of toolbar customization (a right click on a button while customizing),
// its commands, the quick Alt drag that customizes without the sheet, and the cursors a
// button drag shows.
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <thread>
#include "platform/Dialog.h"
#include "platform/Module.h"
#include "tests/uiframework/customize/CustomizeFixture.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/looks/ToolBarImages.h"
#include "uiframework/frames/ToolbarDragDrop.h"
#include "uiframework/frames/ToolbarMenuButton.h"

namespace customize_test {
namespace {

using inputplayer::KeyInput;
using inputplayer::MouseInput;
using inputplayer::Send;

// Turns customize mode on after the base fixture's SetUp, so clicks in these tests select buttons
// instead of running them. The test for no menu outside customization turns it off again itself.
struct ButtonMenu : ToolbarsFixture {
    void SetUp() override {
        ToolbarsFixture::SetUp();
        CKvoPToolBar::SetCustomizeMode(TRUE);
    }

    // Right-clicks the button; once the menu shows, `inspect` gets it on the input thread and
    // `key` (a letter of an item, or Escape) ends it. The test thread runs the menu meanwhile.
    void RightClick(CKvoPToolBar* bar, int index, const std::function<void(HMENU)>& inspect, WORD key,
                    int waitMs = 2000) {
        // The player thread sets this flag and the test thread reads it while pumping, so it is
        // atomic.
        std::atomic<bool> done{false};
        const POINT at = OnButton(bar, index);
        inputplayer::WatchThisThread();
        // The player captures locals by reference, so it is joined before this method returns. The
        // test thread stays free to run the menu's modal loop.
        std::thread player([&] {
            Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at));
            Send(MouseInput(MOUSEEVENTF_RIGHTDOWN));
            Send(MouseInput(MOUSEEVENTF_RIGHTUP));
            HWND menuWnd = nullptr;
            inputplayer::WaitUntil(
                [&] {
                    // #32768 is the system class of popup menu windows. A hidden window of that
                    // class does not count, so only a menu that is actually on screen ends the
                    // wait.
                    menuWnd = ::FindWindowW(L"#32768", nullptr);
                    if (menuWnd && !::IsWindowVisible(menuWnd)) menuWnd = nullptr;
                    return menuWnd != nullptr;
                },
                waitMs);
            // If no menu shows within waitMs, `inspect` is never called. A test's flag set inside
            // it then stays false, which is how the locked and non-customizing cases prove that no
            // button menu opened.
            if (menuWnd && inspect) {
                DWORD_PTR menu = 0;
                ::SendMessageTimeoutW(menuWnd, MN_GETHMENU, 0, 0, SMTO_NORMAL, 10000, &menu);
                inspect((HMENU)menu);
            }
            if (menuWnd) {
                // A letter picks the item with that mnemonic and Escape closes the menu. Either
                // way, press and release are both sent.
                KeyInput(key, false);
                KeyInput(key, true);
                // Waits for the menu to be destroyed or hidden, so any chosen command has been
                // dispatched before `done` is set.
                inputplayer::WaitUntil([&] { return !::IsWindow(menuWnd) || !::IsWindowVisible(menuWnd); });
            }
            inputplayer::Settle();
            done = true;
        });
        // Keeps the test thread's messages flowing. The right click, the menu loop and the chosen
        // command are all handled here, on the thread that owns the toolbar.
        inputplayer::Pump([&] { return done.load(); }, 100);
        player.join();
        // Handles whatever the menu's end left posted, before the caller checks the toolbar.
        Pump(100);
    }

    // Selects the button with a click and gives the toolbar a command of its button menu.
    void Command(CKvoPToolBar* bar, int index, UINT id) {
        // In customize mode a plain left click selects the button rather than running it.
        inputplayer::Play(
            {{inputplayer::Step::Move, OnButton(bar, index)}, {inputplayer::Step::Down}, {inputplayer::Step::Up}},
            frame->m_hWnd);
        // A failed ASSERT here returns only from this helper, so the command is not sent but the
        // test continues.
        ASSERT_EQ(bar->GetSelectedIndex(), index);
        // Sent as a menu would send it: the id in wParam and a zero lParam.
        bar->SendMessage(WM_COMMAND, id);
    }
};

// Reaches the locked flag that loading a locked toolbar resource sets.
struct LockAccess : CKvoPToolBar {
    // Sets the flag directly, without loading a locked resource; LockAccess adds no members of its
    // own.
    static void Lock(CKvoPToolBar* bar, BOOL locked) { static_cast<LockAccess*>(bar)->m_bLocked = locked; }
};

// Masks off everything but grayed and checked, so other bits such as MF_POPUP don't disturb
// comparisons. A missing item gives (UINT)-1, which masks to MF_GRAYED|MF_CHECKED (0x1|0x8 = 0x9),
// so it fails every expectation.
UINT State(HMENU menu, UINT id) {
    return ::GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
}

TEST_F(ButtonMenu, ARightClickSelectsTheButtonAndShowsItsMenuGrayedAndCheckedForIt) {
    struct Case {
        int index;
        UINT group;  // the state of "begin a group"
    };
    // Pen is first (no group can begin there), Eraser has a separator in front of it.
    for (const Case& c : {Case{0, MF_GRAYED}, Case{1, 0}, Case{3, MF_CHECKED}}) {
        SCOPED_TRACE(c.index);
        bool shown = false;
        RightClick(
            top, c.index,
            [&](HMENU menu) {
                // Records that a menu handle reached the callback, since a menu that never showed
                // leaves this false.
                shown = menu != nullptr;
                EXPECT_EQ(State(menu, ID_KVOP_BUTTON_START_GROUP), c.group);
                // Text buttons without a picture: no image to copy, "text only" checked.
                EXPECT_EQ(State(menu, ID_KVOP_BUTTON_COPY_IMAGE), (UINT)MF_GRAYED);
                EXPECT_EQ(State(menu, ID_KVOP_BUTTON_TEXT), (UINT)MF_CHECKED);
                EXPECT_EQ(State(menu, ID_KVOP_BUTTON_IMAGE), 0u);
                EXPECT_EQ(State(menu, ID_KVOP_BUTTON_RESET), 0u);
                EXPECT_EQ(State(menu, ID_KVOP_BUTTON_DELETE), 0u);
            },
            VK_ESCAPE);
        EXPECT_TRUE(shown);
        EXPECT_EQ(top->GetSelectedIndex(), c.index);
        EXPECT_EQ(CKvoPToolBar::GetSelectedToolbar(), top);
    }
    // The item's key runs it on the selected button: "Delete" takes Marker away.
    RightClick(top, 1, nullptr, 'D');
    // Deleting the selected button also clears the selection to -1.
    EXPECT_EQ(Ids(top), (std::vector<UINT>{kPen, 0, kEraser}));
    EXPECT_EQ(top->GetSelectedIndex(), -1);
}

// The first pass right-clicks top outside customization. The second pass customizes but
// right-clicks a locked bottom. Whatever menu shows, if any, is closed with Escape.
TEST_F(ButtonMenu, OutsideCustomizationOrOnALockedToolbarNoButtonMenuOpens) {
    for (bool customizing : {false, true}) {
        SCOPED_TRACE(customizing);
        CKvoPToolBar::SetCustomizeMode(customizing);
        CKvoPToolBar* bar = top;
        if (customizing) {
            LockAccess::Lock(bottom, TRUE);
            bar = bottom;
        }
        bool shownButtonMenu = false;
        RightClick(
            bar, 0,
            [&](HMENU menu) {
                // GetMenuState answers (UINT)-1 for an id the menu lacks, so the Delete item's
                // presence tells the button menu apart from any other menu.
                shownButtonMenu = ::GetMenuState(menu, ID_KVOP_BUTTON_DELETE, MF_BYCOMMAND) != (UINT)-1;
            },
            VK_ESCAPE);
        EXPECT_FALSE(shownButtonMenu);
        EXPECT_EQ(bar->GetSelectedIndex(), -1);
    }
    // Unlocks bottom, which the second pass locked.
    LockAccess::Lock(bottom, FALSE);
}

TEST_F(ButtonMenu, CommandsActOnTheSelectedButton) {
    // One after the other on the same toolbar, which starts as Pen, Marker, |, Eraser.
    struct Step {
        const char* what;
        int index;
        UINT id;
        std::vector<UINT> ids;
        int selected;
    };
    // The steps share one toolbar, so each index refers to the layout the previous step left.
    // Start group at Marker (1) inserts a separator before it, moving Marker to 2. On Eraser (now
    // 4) it removes the separator in front, leaving Eraser at 3. Delete at 2 removes Marker and
    // clears the selection.
    for (const Step& s : {
             Step{"a group begins at Marker", 1, ID_KVOP_BUTTON_START_GROUP, {kPen, 0, kMarker, 0, kEraser}, 2},
             Step{"the group before Eraser ends", 4, ID_KVOP_BUTTON_START_GROUP, {kPen, 0, kMarker, kEraser}, 3},
             Step{"delete", 2, ID_KVOP_BUTTON_DELETE, {kPen, 0, kEraser}, -1},
         }) {
        SCOPED_TRACE(s.what);
        Command(top, s.index, s.id);
        EXPECT_EQ(Ids(top), s.ids);
        EXPECT_EQ(top->GetSelectedIndex(), s.selected);
    }
}

TEST_F(ButtonMenu, ResetGivesTheButtonItsCommandsImageAndName) {
    // A command with a standard image (from its toolbar's layout) and the name "Open".
    const UINT open = 33010;
    bottom->SetButtons(&open, 1);
    bottom->AdjustLayout();
    CKvoPToolbarButton* button = bottom->GetButton(0);
    const int standard = CKvoPToolBar::GetDefaultImage(open);
    // The test depends on the command having a standard image; without one there is nothing for
    // Reset to restore.
    ASSERT_GE(standard, 0);
    // Makes the button fully custom: user image 3, text only, text "Mine". Reset must undo each of
    // these.
    button->m_bUserButton = TRUE;
    button->m_iUserImage = 3;
    button->m_bImage = FALSE;
    button->m_bText = TRUE;
    button->m_strText = L"Mine";
    Command(bottom, 0, ID_KVOP_BUTTON_RESET);
    EXPECT_FALSE(button->m_bUserButton);
    EXPECT_TRUE(button->m_bImage);
    EXPECT_EQ(button->GetImage(), standard);
    EXPECT_EQ(button->m_strText, CString(L"Open"));
    EXPECT_EQ(KvoGetCmdImage(open, TRUE), -1);
}

TEST_F(ButtonMenu, ShowingOnlyTextOrAnImageKeepsTheButtonShowingSomething) {
    // Pen gets no text of its own and its command supplies none. Switching it to text only would
    // leave it showing nothing, so the command leaves it as it is.
    CKvoPToolbarButton* pen = top->GetButton(0);
    // No text and none from the command: the button keeps showing its (missing) image.
    pen->m_strText.Empty();
    pen->m_bText = FALSE;
    pen->m_bImage = TRUE;
    Command(top, 0, ID_KVOP_BUTTON_TEXT);
    EXPECT_FALSE(pen->m_bText);
    EXPECT_TRUE(pen->m_bImage);

    // Image only for a button without an image asks for one; cancelling keeps the text.
    CKvoPToolbarButton* marker = top->GetButton(1);
    // Counts the dialogs that open. Posting IDCANCEL ends each dialog's modal loop as soon as it
    // starts.
    int dialogs = 0;
    AfxSetDialogHook([&](CDialog& d) {
        dialogs++;
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    // Marker has no picture, so both image-only and image-and-text open the dialog. After the
    // cancel, Marker stays text only. Two ids means two dialogs.
    for (UINT id : {ID_KVOP_BUTTON_IMAGE, ID_KVOP_BUTTON_IMAGE_TEXT}) {
        SCOPED_TRACE(id);
        Command(top, 1, id);
        EXPECT_TRUE(marker->m_bText);
        EXPECT_FALSE(marker->m_bImage);
    }
    // Removes the hook so later dialogs run normally.
    AfxSetDialogHook({});
    EXPECT_EQ(dialogs, 2);
}

TEST_F(ButtonMenu, ANewMenuGoesInAtTheSelectionOnlyWhenTheDialogEndsWithOk) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // Fills the text box before closing, so an OK carries the name "Shapes".
        AfxSetDialogHook([&](CDialog& d) {
            ::SetDlgItemTextW(d.m_hWnd, IDC_KVOP_APPEAR_TEXT, L"Shapes");
            d.PostMessage(WM_COMMAND, ok ? IDOK : IDCANCEL);
        });
        Command(top, 1, ID_KVOP_BUTTON_NEW_MENU);
        AfxSetDialogHook({});
        Pump(100);
        if (!ok) {
            EXPECT_EQ(Ids(top), (std::vector<UINT>{kPen, kMarker, 0, kEraser}));
            continue;
        }
        // On OK, the menu button goes in at the selection (index 1), pushing Marker to 2. The
        // count goes from 4 to 5.
        ASSERT_EQ(top->GetCount(), 5);
        auto* menu = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, top->GetButton(1));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_strText, CString(L"Shapes"));
        EXPECT_TRUE(menu->m_bText);
        EXPECT_EQ(top->GetSelectedIndex(), 1);
        EXPECT_EQ(top->GetItemID(2), kMarker);
    }
}

TEST_F(ButtonMenu, CopyImagePutsTheButtonsPictureOnTheClipboard) {
    // One user image, a solid colour.
    CKvoPToolBarImages images;
    // Fills the only user image (index 0) with one colour, so any pixel of the copy can be checked
    // against it.
    images.SetImageSize(CSize(16, 15));
    {
        CClientDC screen(nullptr);
        HBITMAP hbmp = ::CreateCompatibleBitmap(screen.m_hDC, 16, 15);
        HDC dc = ::CreateCompatibleDC(screen.m_hDC);
        HGDIOBJ old = ::SelectObject(dc, hbmp);
        CDC::FromHandle(dc)->FillSolidRect(0, 0, 16, 15, RGB(0, 128, 255));
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ASSERT_EQ(images.AddImage(hbmp), 0);
        ::DeleteObject(hbmp);
    }
    CKvoPToolBar::SetUserImages(&images);
    CKvoPToolbarButton* pen = top->GetButton(0);
    pen->m_bUserButton = TRUE;
    pen->m_iUserImage = 0;
    pen->m_bImage = TRUE;
    // Empties the clipboard first, so a bitmap left from earlier can't make the test pass.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();

    Command(top, 0, ID_KVOP_BUTTON_COPY_IMAGE);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HBITMAP copied = (HBITMAP)::GetClipboardData(CF_BITMAP);
    BITMAP bm{};
    COLORREF centre = CLR_INVALID;
    if (copied && ::GetObjectW(copied, sizeof bm, &bm)) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, copied);
        // (8, 7) is the centre of the 16 by 15 image.
        centre = ::GetPixel(dc, 8, 7);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    ::EmptyClipboard();
    ::CloseClipboard();
    // Clean-up runs before the assertions, because a failing ASSERT returns early. The user images
    // pointer is cleared before the local `images` is destroyed.
    CKvoPToolBar::SetUserImages(nullptr);
    // Selecting the button recorded its user image as the command's: the next test starts clean.
    KvoGetCommandManager()->ClearUserImage(kPen);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 15);
    EXPECT_EQ(centre, RGB(0, 128, 255));
}

// --- the quick Alt drag

struct AltDrag : ToolbarsFixture {
    // Quick customization is switched off after each test, because steps enable it.
    void TearDown() override {
        CKvoPToolBar::EnableQuickCustomization(FALSE);
        ToolbarsFixture::TearDown();
    }
    // A drag with Alt held from the press to the release.
    void DragWithAlt(POINT from, POINT to) {
        std::atomic<bool> done{false};
        inputplayer::WatchThisThread();
        std::thread player([&] {
            Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from));
            // Alt goes down before the press, so the press itself carries Alt.
            inputplayer::HoldKey(VK_MENU);
            Send(MouseInput(MOUSEEVENTF_LEFTDOWN));
            // Six steps along the line, 15 ms apart, so the toolbar sees a real drag rather than a
            // jump.
            for (const POINT& pt : inputplayer::Line(from, to, 6)) {
                Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt));
                ::Sleep(15);  // a hand's pace
            }
            Send(MouseInput(MOUSEEVENTF_LEFTUP));
            KeyInput(VK_MENU, true);
            DWORD_PTR result = 0;
            ::SendMessageTimeoutW(frame->m_hWnd, WM_CANCELMODE, 0, 0, SMTO_NORMAL, 10000, &result);
            inputplayer::Settle();
            done = true;
        });
        inputplayer::Pump([&] { return done.load(); }, 100);
        player.join();
        Pump(100);
    }
};

TEST_F(AltDrag, WithQuickCustomizationAnAltDragMovesOrRemovesAButtonAndEndsTheMode) {
    CRect client;
    // This is the window rect in screen coordinates; its centre lies off every toolbar.
    pane.GetWindowRect(&client);
    // One after the other on the same toolbars.
    struct Step {
        const char* what;
        bool enabled;
        POINT from, to;
        std::vector<UINT> topAfter, bottomAfter;
    };
    // The steps share the toolbars. Marker moves to the right half of Circle and goes in after it,
    // leaving top as Pen, |, Eraser. Eraser, now index 2, is then dropped in the pane and removed,
    // and only Pen remains. After every step, neither customize mode nor the Alt mode is left on.
    for (const Step& s : {Step{"not enabled: nothing moves",
                               false,
                               OnButton(top, 1),
                               OnButton(bottom, 0, 6, 0),
                               {kPen, kMarker, 0, kEraser},
                               {kCircle, kLine}},
                          Step{"Marker moved after Circle",
                               true,
                               OnButton(top, 1),
                               OnButton(bottom, 0, 6, 0),
                               {kPen, 0, kEraser},
                               {kCircle, kMarker, kLine}},
                          Step{"Eraser dropped off the toolbars",
                               true,
                               OnButton(top, 2),
                               client.CenterPoint(),
                               {kPen},
                               {kCircle, kMarker, kLine}}}) {
        SCOPED_TRACE(s.what);
        CKvoPToolBar::EnableQuickCustomization(s.enabled);
        DragWithAlt(s.from, s.to);
        EXPECT_EQ(Ids(top), s.topAfter);
        EXPECT_EQ(Ids(bottom), s.bottomAfter);
        EXPECT_FALSE(CKvoPToolBar::IsCustomizeMode());
        EXPECT_FALSE(CKvoPToolbarButton::s_bAltCustomizeMode);
    }
}

// --- the cursors of a drag

TEST(DragCursors, EachDropEffectShowsItsOwnCursor) {
    CKvoPToolbarDropSource& source = CKvoPToolbarDropSource::Instance();
    // A drag is begun with no button before feedback is asked for.
    source.OnBeginDrag(nullptr);
    const HINSTANCE module = AfxGetResourceHandle();
    struct Case {
        DROPEFFECT effect;
        UINT cursor;
    };
    for (const Case& c : {Case{DROPEFFECT_COPY, IDC_KVOP_DRAG_COPY}, Case{DROPEFFECT_MOVE, IDC_KVOP_DRAG_MOVE},
                          Case{DROPEFFECT_NONE, IDC_KVOP_DRAG_DELETE}}) {
        SCOPED_TRACE(c.cursor);
        const HCURSOR expected = ::LoadCursorW(module, MAKEINTRESOURCEW(c.cursor));
        ASSERT_NE(expected, nullptr);
        // S_OK means the source set the cursor itself instead of asking OLE for the default
        // cursors. A drop effect of none shows the delete cursor, matching a drop off the toolbars
        // removing the button.
        EXPECT_EQ(source.GiveFeedback(c.effect), S_OK);
        EXPECT_EQ(::GetCursor(), expected);
    }
    // Four different pictures, the stretch cursor among them.
    const HCURSOR stretch = ::LoadCursorW(module, MAKEINTRESOURCEW(IDC_KVOP_STRETCH));
    ASSERT_NE(stretch, nullptr);
    const HCURSOR all[] = {::LoadCursorW(module, MAKEINTRESOURCEW(IDC_KVOP_DRAG_COPY)),
                           ::LoadCursorW(module, MAKEINTRESOURCEW(IDC_KVOP_DRAG_MOVE)),
                           ::LoadCursorW(module, MAKEINTRESOURCEW(IDC_KVOP_DRAG_DELETE)), stretch};
    // Compares each pair once: six comparisons over four cursors.
    for (int i = 0; i < 4; i++)
        for (int j = i + 1; j < 4; j++) EXPECT_NE(all[i], all[j]);
}

}  // namespace
}  // namespace customize_test
