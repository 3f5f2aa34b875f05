#include "platform/Dialog.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/Exceptions.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"

namespace {

// The template in Dialog_test.rc.
constexpr UINT IDD_EXCHANGE = 910;
constexpr UINT IDD_MISSING = 911;
enum : int {
    IDC_NAME = 1001,
    IDC_NUMBER,
    IDC_CHECK,
    IDC_ONE,
    IDC_TWO,
    IDC_THREE,
    IDC_COMBO,
    IDC_LIST,
    IDC_COUNT,
    IDC_DRAWN,
};

class CExchangeDlg : public CDialog {
public:
    explicit CExchangeDlg(CWnd* parent = nullptr, UINT id = IDD_EXCHANGE) : CDialog(id, parent) {}

    CString name = L"Tavlix";
    int number = 7;
    int check = 1;
    int radio = 2;
    int combo = 1;
    int list = 0;

    int counted = 0;          // clicks of the Count button
    int drawn = 0;            // paints of the owner-drawn button
    int measured = -1;        // the control id of the last WM_MEASUREITEM, or -1
    int shown = 0;            // times the dialog became visible
    int endAtInit = 0;        // non-zero: the dialog ends with this code while it initialises
    bool failAtInit = false;  // the initialisation throws

    BOOL OnInitDialog() override {
        for (const wchar_t* item : {L"red", L"green", L"blue"})
            ::SendDlgItemMessageW(m_hWnd, IDC_COMBO, CB_ADDSTRING, 0, (LPARAM)item);
        for (const wchar_t* item : {L"pen", L"chalk", L"ink", L"brush"})
            ::SendDlgItemMessageW(m_hWnd, IDC_LIST, LB_ADDSTRING, 0, (LPARAM)item);
        BOOL result = CDialog::OnInitDialog();
        if (endAtInit) EndDialog(endAtInit);
        if (failAtInit) AfxThrowResourceException();
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SHOWWINDOW && wParam) ++shown;
        return CDialog::WindowProc(message, wParam, lParam);
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_NAME, name);
        DDX_Text(pDX, IDC_NUMBER, number);
        DDV_MinMaxInt(pDX, number, 0, 100);
        DDX_Check(pDX, IDC_CHECK, check);
        DDX_Radio(pDX, IDC_ONE, radio);
        DDX_CBIndex(pDX, IDC_COMBO, combo);
        DDX_LBIndex(pDX, IDC_LIST, list);
    }
    void OnCount() { ++counted; }
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
        if (id == IDC_DRAWN && item->CtlType == ODT_BUTTON) {
            ++drawn;
            ::FillRect(item->hDC, &item->rcItem, (HBRUSH)::GetStockObject(BLACK_BRUSH));
        }
    }
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
        measured = id;
        item->itemHeight = 20;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CExchangeDlg, CDialog)
ON_COMMAND(IDC_COUNT, OnCount)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

// What the controls of a running dialog show.
struct Shown {
    std::wstring name, number;
    int check = -1, radio = -1, combo = -1, list = -1;
};

Shown Read(CDialog& dialog) {
    Shown s;
    wchar_t text[64] = {};
    ::GetDlgItemTextW(dialog, IDC_NAME, text, 64);
    s.name = text;
    ::GetDlgItemTextW(dialog, IDC_NUMBER, text, 64);
    s.number = text;
    s.check = (int)dialog.IsDlgButtonChecked(IDC_CHECK);
    for (int id = IDC_ONE; id <= IDC_THREE; ++id)
        if (dialog.IsDlgButtonChecked(id)) s.radio = id - IDC_ONE;
    s.combo = (int)::SendDlgItemMessageW(dialog, IDC_COMBO, CB_GETCURSEL, 0, 0);
    s.list = (int)::SendDlgItemMessageW(dialog, IDC_LIST, LB_GETCURSEL, 0, 0);
    return s;
}

// Changes every control: new texts, the check box cleared, the first radio button on, the
// lists with a new selection.
void Change(CDialog& dialog) {
    ::SetDlgItemTextW(dialog, IDC_NAME, L"Board");
    ::SetDlgItemTextW(dialog, IDC_NUMBER, L"42");
    dialog.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
    for (int id = IDC_ONE; id <= IDC_THREE; ++id)
        dialog.CheckDlgButton(id, id == IDC_ONE ? BST_CHECKED : BST_UNCHECKED);
    ::SendDlgItemMessageW(dialog, IDC_COMBO, CB_SETCURSEL, 2, 0);
    ::SendDlgItemMessageW(dialog, IDC_LIST, LB_SETCURSEL, 3, 0);
}

// What a push button tells its dialog when it is clicked. (A click through the button
// itself would focus, and so activate, the dialog, and a shown dialog that was active makes
// Wine wait when it goes; see the fixture.)
void Click(CDialog& dialog, int id) {
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The parent stays hidden: it is activated again when a modal dialog ends, and a
        // shown window that was active makes Wine wait for a window manager, which Xvfb does
        // not have, when it goes away.
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, L"Dialog parent", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300, nullptr, nullptr));
        AfxSetMessageBoxHook([this](const CString& text, UINT) {
            m_messages.push_back(text.str());
            return IDOK;
        });
    }
    void TearDown() override {
        AfxSetDialogHook(nullptr);
        AfxSetMessageBoxHook(nullptr);
        m_parent.DestroyWindow();
    }
    CWnd m_parent;
    std::vector<std::wstring> m_messages;
};

TEST_F(DialogTest, OkReadsTheControlsBackIntoTheMembers) {
    CExchangeDlg dlg(&m_parent);
    Shown before;
    bool visible = false, ownerDisabled = false;
    int listItemHeight = 0;
    HWND owner = nullptr;
    wchar_t caption[64] = {};
    AfxSetDialogHook([&](CDialog& d) {
        EXPECT_EQ(&d, &dlg);
        // Shown here so that its owner-drawn button paints (the system would show it once
        // the loop ran out of messages). Without activation: no one types into it.
        EXPECT_FALSE(d.IsWindowVisible());
        d.ShowWindow(SW_SHOWNOACTIVATE);
        d.UpdateWindow();
        visible = d.IsWindowVisible();
        owner = ::GetWindow(d, GW_OWNER);
        ownerDisabled = !m_parent.IsWindowEnabled();
        ::GetWindowTextW(d, caption, 64);
        before = Read(d);
        listItemHeight = (int)::SendDlgItemMessageW(d, IDC_LIST, LB_GETITEMHEIGHT, 0, 0);
        Change(d);
        Click(d, IDC_COUNT);
        Click(d, IDC_COUNT);
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);

    // The members reached the controls when the dialog opened.
    EXPECT_EQ(before.name, L"Tavlix");
    EXPECT_EQ(before.number, L"7");
    EXPECT_EQ(before.check, 1);
    EXPECT_EQ(before.radio, 2);
    EXPECT_EQ(before.combo, 1);
    EXPECT_EQ(before.list, 0);
    // And came back changed.
    EXPECT_EQ(dlg.name, CString(L"Board"));
    EXPECT_EQ(dlg.number, 42);
    EXPECT_EQ(dlg.check, 0);
    EXPECT_EQ(dlg.radio, 0);
    EXPECT_EQ(dlg.combo, 2);
    EXPECT_EQ(dlg.list, 3);

    // A real window of the template, owned by the parent, which was disabled while it ran.
    EXPECT_TRUE(visible);
    EXPECT_EQ(dlg.shown, 1);
    EXPECT_STREQ(caption, L"Exchange test");
    EXPECT_EQ(owner, m_parent.m_hWnd);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(m_parent.IsWindowEnabled());
    // Its own button and owner-drawn control went through its message map.
    EXPECT_EQ(dlg.counted, 2);
    EXPECT_GT(dlg.drawn, 0);
    EXPECT_EQ(listItemHeight, 20);
    // The window is gone and the object let go of it.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DialogTest, EveryWayOfLeavingGivesItsCodeAndOnlyOkKeepsTheChanges) {
    struct Case {
        const char* how;
        int result;
        void (*end)(CDialog&);
    } cases[] = {
        {"OK button", IDOK, [](CDialog& d) { Click(d, IDOK); }},
        {"Cancel button", IDCANCEL, [](CDialog& d) { Click(d, IDCANCEL); }},
        // Keys pass through the dialog's key handling in the modal loop.
        {"Enter in the name", IDOK,
         [](CDialog& d) { ::PostMessageW(::GetDlgItem(d, IDC_NAME), WM_KEYDOWN, VK_RETURN, 1); }},
        {"Escape in the list", IDCANCEL,
         [](CDialog& d) { ::PostMessageW(::GetDlgItem(d, IDC_LIST), WM_KEYDOWN, VK_ESCAPE, 1); }},
        {"close box", IDCANCEL, [](CDialog& d) { ::PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"EndDialog with a code of its own", 77, [](CDialog& d) { d.EndDialog(77); }},
    };
    for (const Case& c : cases) {
        CExchangeDlg dlg(&m_parent);
        AfxSetDialogHook([&](CDialog& d) {
            Change(d);
            c.end(d);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.how;
        const bool kept = c.result == IDOK;
        EXPECT_EQ(dlg.name, CString(kept ? L"Board" : L"Tavlix")) << c.how;
        EXPECT_EQ(dlg.number, kept ? 42 : 7) << c.how;
        EXPECT_EQ(dlg.radio, kept ? 0 : 2) << c.how;
        EXPECT_EQ(dlg.list, kept ? 3 : 0) << c.how;
        EXPECT_TRUE(m_parent.IsWindowEnabled()) << c.how;
    }
}

TEST_F(DialogTest, ARefusedNumberKeepsTheDialogOpenWithTheFocusOnIt) {
    // Text that is no number leaves the member alone; a number out of range was read before
    // it was checked and stays in the member. All in one run of the dialog.
    struct Refused {
        const wchar_t* text;
        int member;
    } refused[] = {{L"12x", 7}, {L"", 7}, {L"101", 101}, {L"-1", -1}, {L"99999999999", -1}};
    CExchangeDlg dlg(&m_parent);
    AfxSetDialogHook([&](CDialog& d) {
        // Shown, so that an end would hide it.
        d.ShowWindow(SW_SHOWNOACTIVATE);
        for (const Refused& r : refused) {
            std::string what = AfxToNarrow(CString(r.text));
            m_messages.clear();
            ::SetDlgItemTextW(d, IDC_NUMBER, r.text);
            Click(d, IDOK);
            EXPECT_TRUE(d.IsWindowVisible()) << what;
            EXPECT_EQ(m_messages.size(), 1u) << what;
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, IDC_NUMBER)) << what;
            EXPECT_EQ(dlg.number, r.member) << what;
        }
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);

    struct Accepted {
        const wchar_t* text;
        int value;
    } accepted[] = {{L" 100 ", 100}, {L"0", 0}, {L"+5", 5}, {L"-0", 0}};
    for (const Accepted& a : accepted) {
        m_messages.clear();
        CExchangeDlg ok(&m_parent);
        AfxSetDialogHook([&](CDialog& d) {
            ::SetDlgItemTextW(d, IDC_NUMBER, a.text);
            Click(d, IDOK);
        });
        std::string what = AfxToNarrow(CString(a.text));
        EXPECT_EQ(ok.DoModal(), IDOK) << what;
        EXPECT_EQ(ok.number, a.value) << what;
        EXPECT_TRUE(m_messages.empty()) << what;
    }
}

TEST_F(DialogTest, AnEndDuringInitialisationNeverShowsTheDialog) {
    CExchangeDlg dlg(&m_parent);
    dlg.endAtInit = IDCANCEL;
    int hookCalls = 0;
    AfxSetDialogHook([&](CDialog& d) {
        ++hookCalls;
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.shown, 0);
    EXPECT_EQ(hookCalls, 0);
    // The owner-drawn list asked its item height while the controls were made, before the
    // dialog initialised: the message map sees the window's messages from the first on.
    EXPECT_EQ(dlg.measured, IDC_LIST);
}

TEST_F(DialogTest, AFailedInitialisationIsReportedAndEndsTheDialog) {
    CExchangeDlg dlg(&m_parent);
    dlg.failAtInit = true;
    int hookCalls = 0;
    AfxSetDialogHook([&](CDialog& d) {
        ++hookCalls;
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(dlg.shown, 0);
    EXPECT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_TRUE(m_parent.IsWindowEnabled());
}

// The items a template carries for its lists are in them when OnInitDialog runs; a record
// that claims more than the resource holds ends the items, other messages are skipped.
TEST_F(DialogTest, ListsGetTheItemsTheTemplateCarries) {
    std::vector<std::wstring> combo, list;
    AfxSetDialogHook([&](CDialog& d) {
        auto items = [&](int id, UINT countMessage, UINT textMessage) {
            std::vector<std::wstring> texts;
            const int count = (int)::SendDlgItemMessageW(d.GetSafeHwnd(), id, countMessage, 0, 0);
            for (int i = 0; i < count; ++i) {
                wchar_t text[64] = {};
                ::SendDlgItemMessageW(d.GetSafeHwnd(), id, textMessage, i, (LPARAM)text);
                texts.push_back(text);
            }
            return texts;
        };
        combo = items(IDC_COMBO, CB_GETCOUNT, CB_GETLBTEXT);
        list = items(IDC_LIST, LB_GETCOUNT, LB_GETTEXT);
        d.EndDialog(IDOK);
    });
    CDialog dialog(912, &m_parent);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(combo, std::vector<std::wstring>({L"Alpha", L"Beta"}));
    EXPECT_EQ(list, std::vector<std::wstring>({L"pen"}));
}

TEST_F(DialogTest, TheTemplateComesFromTheCurrentResourceModule) {
    int hookCalls = 0;
    AfxSetDialogHook([&](CDialog& d) {
        ++hookCalls;
        d.EndDialog(IDOK);
    });
    // A template the module does not have.
    CExchangeDlg missing(&m_parent, IDD_MISSING);
    EXPECT_EQ(missing.DoModal(), -1);
    {
        // A module without the test's templates.
        CResourceSwitch other(::GetModuleHandleW(L"kernel32.dll"));
        CExchangeDlg elsewhere(&m_parent);
        EXPECT_EQ(elsewhere.DoModal(), -1);
    }
    EXPECT_EQ(hookCalls, 0);
    CExchangeDlg here(&m_parent);
    EXPECT_EQ(here.DoModal(), IDOK);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_TRUE(m_parent.IsWindowEnabled());
}

}  // namespace
