/*
 * Drives an edit list box as a user would, with synthesized keys and mouse clicks whose messages
 * first pass through the windows' pre-translation, and checks the entries' texts, data, selection,
 * recorded hooks, button state, tips and layout. Each test builds a Fixture, which creates a new
 * list in the one shared frame, adds the standard buttons and three entries, and puts the focus on
 * the inner list view. The list's overridden hooks append strings, so a test can compare the exact
 * sequence of callbacks. The dialog test subclasses a dialog control three times and compares the
 * GDI object count before and after.
 */
#include "uiframework/frames/EditListBox.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <string>
#include <vector>
#include "platform/Dialog.h"
#include "tests/support/GdiCount.h"
#include "tests/support/InputPlayer.h"
#include "uiframework/controls/Button.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/core/KeyHelper.h"

namespace {

// The dialog template and control IDs of the dialog test; OnInitDialog subclasses the
// IDC_EDIT_LIST control into the list.
const UINT IDD_EDIT_LIST = 940;
const UINT IDC_EDIT_LIST = 1001;

// An edit list that records its hooks.
class CRecordingList : public CKvoPEditListBox {
public:
    // Each hook appends its name and the entry index, so one vector comparison fixes which hooks
    // ran, on which entries, and in what order.
    std::vector<std::string> hooks;
    // When TRUE, CanDeleteEntry still records its question but answers FALSE, so the "Delete
    // refused" case expects the hook and an unchanged list.
    BOOL refuseDelete = FALSE;
    void OnEntryAdded(int i) override { hooks.push_back("added " + std::to_string(i)); }
    void OnEntryRelabelled(int i) override { hooks.push_back("relabelled " + std::to_string(i)); }
    void OnEntryMovedUp(int i) override { hooks.push_back("up " + std::to_string(i)); }
    void OnEntryMovedDown(int i) override { hooks.push_back("down " + std::to_string(i)); }
    BOOL CanDeleteEntry(int i) override {
        hooks.push_back("can delete " + std::to_string(i));
        return !refuseDelete;
    }
    void OnEntrySelected() override { ++selections; }
    int selections = 0;
};

// Messages go through the windows' pre-translation as the application's loop sends them.
void PumpListBox(HWND top, DWORD ms = 60) {
    // Every message arriving during ms is offered to WalkPreTranslateTree from top first, so keys
    // the list handles in its pre-translation take effect as they would under the application's
    // loop.
    inputplayer::Pump(nullptr, ms, [top](MSG* msg) { return CWnd::WalkPreTranslateTree(top, msg) != FALSE; });
}

// One shown frame for every test: taking down an active top-level window costs Wine
// seconds under a bare X server.
CKvoPFrameWnd* SharedFrame() {
    // A function-local static is initialised only on the first call, and the frame is never
    // destroyed; each later call only brings it to the foreground again so synthesized input
    // reaches it.
    static CKvoPFrameWnd* frame = [] {
        auto* f = new CKvoPFrameWnd;
        EXPECT_TRUE(f->Create(nullptr, L"edit list", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 400)));
        f->ShowWindow(SW_SHOW);
        return f;
    }();
    ::SetForegroundWindow(frame->m_hWnd);
    return frame;
}

struct Fixture {
    // Declared before list, so the frame exists when the constructor creates the list as its child
    // with ID 100.
    CKvoPFrameWnd* frame = SharedFrame();
    CRecordingList list;

    Fixture() {
        EXPECT_TRUE(list.Create(L"Tools", WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 250), frame, 100));
        list.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), TRUE);
        list.AddStandardButtons();
        // Each entry's data is its text's first character, e.g. L'a' for "alpha";
        // MovedEntriesKeepTheirData reads these values back after a move.
        for (const wchar_t* t : {L"alpha", L"beta", L"gamma"}) list.InsertEntry(t, (DWORD_PTR)t[0]);
        ::SetFocus(list.GetListWindow());
        PumpListBox(frame->m_hWnd);
    }

    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> texts;
        for (int i = 0; i < list.CountEntries(); ++i) {
            CString s;
            list.ReadEntryText(s, i);
            texts.emplace_back((LPCWSTR)s);
        }
        return texts;
    }
    // Presses the key with the modifier held, as the keyboard gives it.
    void Key(WORD vk, WORD modifier = 0) {
        if (modifier) inputplayer::KeyInput(modifier, false);
        inputplayer::KeyInput(vk, false);
        PumpListBox(frame->m_hWnd);
        inputplayer::KeyInput(vk, true);
        if (modifier) inputplayer::KeyInput(modifier, true);
        PumpListBox(frame->m_hWnd);
    }
    // LVM_GETEDITCONTROL returns null when no label editor is open, which the tests use to check
    // that editing has ended.
    HWND Editor() const { return (HWND)::SendMessageW(list.GetListWindow(), LVM_GETEDITCONTROL, 0, 0); }
    // Types the text into the open editor and ends it with Enter.
    void Finish(LPCWSTR text) {
        HWND edit = Editor();
        ASSERT_NE(edit, nullptr);
        ::SetWindowTextW(edit, text);
        Key(VK_RETURN);
    }
};

}  // namespace

TEST(EditListBox, KeysEditTheList) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> act;
        std::vector<std::wstring> texts;
        int selected;
        std::vector<std::string> hooks;
    };
    // An empty or escaped label on a new entry leaves no entry and no hook, with the selection on
    // the last entry, 2; emptying an existing label keeps its old text and records no relabelling.
    const Case cases[] = {
        {"Insert and a label",
         [](Fixture& f) { f.Key(VK_INSERT), f.Finish(L"delta"); },
         {L"alpha", L"beta", L"gamma", L"delta"},
         3,
         {"added 3"}},
        {"Insert and an empty label",
         [](Fixture& f) { f.Key(VK_INSERT), f.Finish(L""); },
         {L"alpha", L"beta", L"gamma"},
         2,
         {}},
        {"Insert and Escape",
         [](Fixture& f) { f.Key(VK_INSERT), f.Key(VK_ESCAPE); },
         {L"alpha", L"beta", L"gamma"},
         2,
         {}},
        {"F2 on an entry, emptied",
         [](Fixture& f) { f.Key(VK_F2), f.Finish(L""); },
         {L"alpha", L"beta", L"gamma"},
         0,
         {}},
        {"space on an entry, renamed",
         [](Fixture& f) { f.Key(VK_SPACE), f.Finish(L"first"); },
         {L"first", L"beta", L"gamma"},
         0,
         {"relabelled 0"}},
        {"Alt+Down", [](Fixture& f) { f.Key(VK_DOWN, VK_MENU); }, {L"beta", L"alpha", L"gamma"}, 1, {"down 1"}},
        {"Alt+Up on the first", [](Fixture& f) { f.Key(VK_UP, VK_MENU); }, {L"alpha", L"beta", L"gamma"}, 0, {}},
        {"Alt+Down twice, then Alt+Up",
         [](Fixture& f) {
             // Traced from entry 0: the first Alt+Down moves alpha to 1 ("down 1"), the second to
             // 2 ("down 2"), the third on the last entry moves nothing and records nothing, and
             // Alt+Up brings alpha back to 1 ("up 1").
             f.Key(VK_DOWN, VK_MENU), f.Key(VK_DOWN, VK_MENU), f.Key(VK_DOWN, VK_MENU), f.Key(VK_UP, VK_MENU);
         },
         {L"beta", L"alpha", L"gamma"},
         1,
         {"down 1", "down 2", "up 1"}},
        {"Delete", [](Fixture& f) { f.Key(VK_DELETE); }, {L"beta", L"gamma"}, 0, {"can delete 0"}},
        {"Delete refused",
         [](Fixture& f) { f.list.refuseDelete = TRUE, f.Key(VK_DELETE); },
         {L"alpha", L"beta", L"gamma"},
         0,
         {"can delete 0"}},
        {"Down, then Delete of the last",
         [](Fixture& f) { f.Key(VK_DOWN), f.Key(VK_DOWN), f.Key(VK_DELETE); },
         {L"alpha", L"beta"},
         1,
         {"can delete 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Fixture per case, so every case starts from alpha, beta, gamma with entry 0
        // selected.
        Fixture f;
        ASSERT_EQ(f.list.GetSelectedEntry(), 0) << "the first entry inserted is selected";
        c.act(f);
        EXPECT_EQ(f.Editor(), nullptr) << "the editor is closed";
        EXPECT_EQ(f.Texts(), c.texts);
        EXPECT_EQ(f.list.GetSelectedEntry(), c.selected);
        EXPECT_EQ(f.list.hooks, c.hooks);
        // The open editor disables the buttons, so each case must leave them all enabled again
        // however the edit ended.
        for (int i = 0; i < f.list.GetButtonCount(); ++i)
            EXPECT_TRUE(f.list.GetButton(i)->IsWindowEnabled()) << "buttons are enabled again after editing";
    }
}

TEST(EditListBox, MovedEntriesKeepTheirData) {
    Fixture f;
    f.Key(VK_DOWN, VK_MENU);
    EXPECT_EQ(f.list.ReadEntryData(0), (DWORD_PTR)L'b');
    EXPECT_EQ(f.list.ReadEntryData(1), (DWORD_PTR)L'a');
}

TEST(EditListBox, EditorDisablesTheButtonsWhileOpen) {
    Fixture f;
    f.Key(VK_F2);
    ASSERT_NE(f.Editor(), nullptr);
    for (int i = 0; i < f.list.GetButtonCount(); ++i) EXPECT_FALSE(f.list.GetButton(i)->IsWindowEnabled());
    // The editor keeps the list's width, less the borders and a scroll bar.
    CRect rectList, rectEdit;
    ::GetClientRect(f.list.GetListWindow(), &rectList);
    ::GetWindowRect(f.Editor(), &rectEdit);
    // The editor spans the list's client width less four border widths and one vertical scroll bar
    // width.
    EXPECT_EQ(rectEdit.Width(),
              rectList.Width() - 4 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXVSCROLL));
    f.Key(VK_ESCAPE);
}

TEST(EditListBox, ButtonsClickAndTips) {
    Fixture f;
    ASSERT_EQ(f.list.GetButtonCount(), 4);

    // Tips: the string, then the key's name in brackets.
    const struct {
        int button;
        const wchar_t* text;
        WORD key;
        BYTE mods;
    } tips[] = {{0, L"New", VK_INSERT, 0},
                {1, L"Delete", VK_DELETE, 0},
                {2, L"Move Up", VK_UP, FALT},
                {3, L"Move Down", VK_DOWN, FALT}};
    for (const auto& t : tips) {
        // The expected key text comes from CKvoPKeyHelper formatting the same ACCEL, so the check
        // follows whatever key names that helper produces.
        ACCEL accel{(BYTE)(t.mods | FVIRTKEY), t.key, 0};
        CString key;
        CKvoPKeyHelper(&accel).Format(key);
        const std::wstring want = std::wstring(t.text) + L" (" + (LPCWSTR)key + L")";
        HWND tip = f.list.GetButton(t.button)->GetToolTipCtrl();
        ASSERT_NE(tip, nullptr);
        wchar_t buffer[128] = {};
        TTTOOLINFOW info{};
        info.cbSize = sizeof info;
        info.lpszText = buffer;
        // Index 0 reads the first tool of the button's tip control into buffer; each button's tip
        // is expected to hold its text there.
        ASSERT_TRUE(::SendMessageW(tip, TTM_ENUMTOOLSW, 0, (LPARAM)&info));
        EXPECT_EQ(std::wstring(buffer), want);
        // The key is packed with the virtual key in the low word and the modifier flags in the
        // high word, e.g. MAKELONG(VK_UP, FALT) for Move Up.
        EXPECT_EQ(f.list.GetButtonKey(t.button), MAKELONG(t.key, t.mods));
    }

    // Layout: the buttons in a row at the caption's right, in creation order; the list below.
    const CSize size = f.list.GetButtonSize();
    CRect client;
    f.list.GetClientRect(&client);
    for (int i = 0; i < 4; ++i) {
        CRect r;
        f.list.GetButton(i)->GetWindowRect(&r);
        f.list.ScreenToClient(&r);
        // The row is right-aligned one pixel in from the client's right edge: button i starts (4 -
        // i) button widths left of it, so button 3 starts at client.right - 1 - size.cx.
        EXPECT_EQ(r.left, client.right - 1 - (4 - i) * size.cx) << i;
        EXPECT_EQ(r.top, 1);
        EXPECT_EQ(r.Height(), f.list.GetCaptionRect().Height() - 2);
    }
    CRect rectList;
    ::GetWindowRect(f.list.GetListWindow(), &rectList);
    f.list.ScreenToClient(&rectList);
    EXPECT_EQ(rectList.top, f.list.GetCaptionRect().bottom);
    EXPECT_EQ(rectList.bottom, client.bottom);

    // A click on the down button moves the selection down, by a real mouse click.
    CRect down;
    f.list.GetButton(3)->GetWindowRect(&down);
    // A real cursor move, press and release at the down button's centre; the player pumps messages
    // through the frame's pre-translation.
    inputplayer::Play(
        {{inputplayer::Step::Move, down.CenterPoint()}, {inputplayer::Step::Down}, {inputplayer::Step::Up}}, nullptr,
        [&](MSG* m) { return CWnd::WalkPreTranslateTree(f.frame->m_hWnd, m) != FALSE; });
    EXPECT_EQ(f.Texts(), (std::vector<std::wstring>{L"beta", L"alpha", L"gamma"}));
    EXPECT_EQ(f.list.hooks, std::vector<std::string>{"down 1"});
    EXPECT_EQ(::GetFocus(), f.list.GetListWindow()) << "the click gives the list the focus";
}

TEST(EditListBox, ClickOnTheSelectedLabelEdits) {
    Fixture f;
    // The label rectangle is mapped to screen coordinates because the player moves the screen
    // cursor; the point lies 10 pixels inside the label's left edge.
    auto labelCentre = [&](int item) {
        CRect r;
        ListView_GetItemRect(f.list.GetListWindow(), item, &r, LVIR_LABEL);
        ::MapWindowPoints(f.list.GetListWindow(), nullptr, (LPPOINT)&r, 2);
        return CPoint(r.left + 10, (r.top + r.bottom) / 2);
    };
    auto click = [&](CPoint at) {
        inputplayer::Play({{inputplayer::Step::Move, at}, {inputplayer::Step::Down}, {inputplayer::Step::Up}}, nullptr,
                          [&](MSG* m) { return CWnd::WalkPreTranslateTree(f.frame->m_hWnd, m) != FALSE; });
    };
    // A different entry is only selected.
    click(labelCentre(1));
    EXPECT_EQ(f.list.GetSelectedEntry(), 1);
    EXPECT_EQ(f.Editor(), nullptr);
    // The selected one is edited.
    click(labelCentre(1));
    ASSERT_NE(f.Editor(), nullptr);
    f.Finish(L"second");
    EXPECT_EQ(f.Texts(), (std::vector<std::wstring>{L"alpha", L"second", L"gamma"}));
}

TEST(EditListBox, DialogStaticBecomesTheListAndNothingLeaks) {
    // Three rounds of creating and ending the dialog may leave at most two GDI objects more than
    // before.
    const int before = GdiObjects();
    for (int round = 0; round < 3; ++round) {
        class CListDialog : public CDialog {
        public:
            CListDialog() : CDialog(IDD_EDIT_LIST) {}
            CKvoPEditListBox list;
            int entries = -1;
            int buttons = -1;
            BOOL OnInitDialog() override {
                CDialog::OnInitDialog();
                list.SubclassDlgItem(IDC_EDIT_LIST, this);
                // Only the New and Delete flags, so the dialog list gets two buttons, which the
                // round checks.
                list.AddStandardButtons(CKvoPEditListBase::BGNL_BTN_NEW | CKvoPEditListBase::BGNL_BTN_DELETE);
                list.InsertEntry(L"one");
                return TRUE;
            }
        } dlg;
        // The hook reads the list's state while the dialog is up and ends it with IDOK, so DoModal
        // returns without input; resetting it to empty afterwards keeps it off later dialogs.
        AfxSetDialogHook([&](CDialog& d) {
            auto& ld = static_cast<CListDialog&>(d);
            ld.entries = ld.list.CountEntries();
            ld.buttons = ld.list.GetButtonCount();
            // The list takes the dialog's font and the control's whole width.
            EXPECT_EQ(::SendMessageW(ld.list.GetListWindow(), WM_GETFONT, 0, 0), d.SendMessage(WM_GETFONT));
            d.EndDialog(IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        AfxSetDialogHook({});
        EXPECT_EQ(dlg.entries, 1);
        EXPECT_EQ(dlg.buttons, 2);
    }
    // Pumps the messages left after the dialogs closed before the objects are counted again.
    PumpListBox(nullptr);
    EXPECT_LE(GdiObjects(), before + 2) << "windows, pictures and fonts are given back";
}
