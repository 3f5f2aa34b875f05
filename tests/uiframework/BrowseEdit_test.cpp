/*
 * Tests CKvoPBrowseEdit, an edit control with a button in its non-client area. They cover the
 * button's geometry and hit testing, and the press-and-release cycle that calls OnBrowse. They
 * also cover the calculator mode's character filter, the notifications after an update, how the
 * label is drawn, hover and cancel handling, and the file and folder modes, which open a real
 * dialog. Each test builds the edit as a child of a hidden popup parent. Mouse input is sent
 * directly as messages in client coordinates; non-client messages carry screen coordinates.
 */
#include "uiframework/frames/BrowseEdit.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "tests/platform/DibCanvas.h"
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/looks/VisualManager.h"

namespace {

// Counts OnBrowse calls and then runs the base behaviour, so the file and folder modes still open
// their dialogs.
class CTestEdit : public CKvoPBrowseEdit {
public:
    int browsed = 0;
    void OnBrowse() override {
        ++browsed;
        CKvoPBrowseEdit::OnBrowse();
    }
};

// The edit has id 77, is 150 by 24 pixels with a border, and sits inside a hidden popup.
struct Fixture {
    CWnd parent;
    CTestEdit edit;
    Fixture() {
        EXPECT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
        EXPECT_TRUE(
            edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 160, 34), &parent, 77));
    }
    CRect Client() const {
        CRect rc;
        edit.GetClientRect(&rc);
        return rc;
    }
};

// Packs the point into lParam as client coordinates, with the key-state flags in wParam.
void Send(CWnd& w, UINT msg, CPoint pt, WPARAM keys) {
    w.SendMessage(msg, keys, MAKELPARAM(pt.x, pt.y));
}

}  // namespace

// In the default mode the button takes 20 pixels from the client width. Its right side lines up
// with the window's right edge.
TEST(BrowseEdit, ButtonTakesTheRightStripOfTheWindow) {
    Fixture f;
    const CRect plain = f.Client();
    f.edit.EnableBrowseButton(TRUE, L"...");
    EXPECT_EQ(f.edit.GetMode(), CKvoPBrowseEdit::BrowseMode_Default);
    EXPECT_EQ(f.edit.GetButtonWidth(), 20);
    EXPECT_EQ(f.Client().Width(), plain.Width() - 20) << "the client area gives way";

    CRect window;
    f.edit.GetWindowRect(&window);
    CRect button = f.edit.GetButtonRect();
    // GetButtonRect is relative to the client origin; converting it to screen coordinates lets it
    // be compared with the window rectangle.
    f.edit.ClientToScreen(&button);
    EXPECT_EQ(button.right, window.right);
    EXPECT_EQ(button.Width(), 20);

    // The button answers as a caption; the text part as the edit.
    const CPoint onButton(button.left + 3, button.top + 5);
    // 3 pixels inside the button answers HTCAPTION; 10 pixels inside the window's left edge
    // answers HTCLIENT.
    EXPECT_EQ(f.edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(onButton.x, onButton.y)), HTCAPTION);
    EXPECT_EQ(f.edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 10, onButton.y)), HTCLIENT);

    f.edit.EnableBrowseButton(FALSE);
    EXPECT_EQ(f.Client().Width(), plain.Width());
    // Turning the button off gives the width back and empties the button rectangle.
    EXPECT_TRUE(f.edit.GetButtonRect().IsRectEmpty());
}

// Each case presses on the button and releases either on it or at (5,5) in the text. OnBrowse runs
// only when the release lands on the button, including after the mouse left and came back. Every
// case must end with the button neither pressed, captured nor highlighted.
TEST(BrowseEdit, PressAndReleaseOnTheButtonBrowses) {
    Fixture f;
    f.edit.EnableBrowseButton(TRUE, L"...");
    const CRect button = f.edit.GetButtonRect();
    const CPoint on(button.left + 5, button.top + 5), off(5, 5);
    struct Case {
        const char* name;
        CPoint release;
        BOOL dragOff;
        int browsed;
    } cases[] = {
        {"click", on, FALSE, 1},
        {"dragged off and released", off, TRUE, 0},
        {"dragged off and back", on, TRUE, 1},
    };
    for (const auto& c : cases) {
        f.edit.browsed = 0;
        Send(f.edit, WM_LBUTTONDOWN, on, MK_LBUTTON);
        EXPECT_TRUE(f.edit.IsButtonPressed()) << c.name;
        EXPECT_TRUE(f.edit.IsButtonCaptured()) << c.name;
        if (c.dragOff) {
            Send(f.edit, WM_MOUSEMOVE, off, MK_LBUTTON);
            // Moving off shows the button unpressed. The third case shows that moving back
            // restores the press, since its release browses.
            EXPECT_FALSE(f.edit.IsButtonPressed()) << c.name;
            Send(f.edit, WM_MOUSEMOVE, c.release, MK_LBUTTON);
        }
        Send(f.edit, WM_LBUTTONUP, c.release, 0);
        EXPECT_EQ(f.edit.browsed, c.browsed) << c.name;
        EXPECT_FALSE(f.edit.IsButtonPressed() || f.edit.IsButtonCaptured() || f.edit.IsButtonHighlighted());
    }
    // A press in the text is the edit's own.
    Send(f.edit, WM_LBUTTONDOWN, off, MK_LBUTTON);
    // A press in the text area does not capture for the button. It is released so the next step
    // starts clean.
    EXPECT_FALSE(f.edit.IsButtonCaptured());
    Send(f.edit, WM_LBUTTONUP, off, 0);

    // Alt+Down arrives as WM_SYSKEYDOWN with VK_DOWN. PreTranslateMessage browses and answers
    // TRUE, so the message goes no further.
    MSG alt{f.edit.m_hWnd, WM_SYSKEYDOWN, VK_DOWN, 0};
    f.edit.browsed = 0;
    EXPECT_TRUE(f.edit.PreTranslateMessage(&alt));
    EXPECT_EQ(f.edit.browsed, 1) << "Alt+Down";
}

// Calculator mode keeps the one extra command, Sqrt. Each case sets the text and the caret, then
// checks FilterCalcKey and that PreTranslateMessage swallows exactly the refused characters.
// Digits and backspace pass. After "1" a comma is accepted, but once the text holds a comma or a
// dot, neither is. A minus is accepted only at position 0 of text without one. Letters and spaces
// are refused.
TEST(BrowseEdit, CalculatorFormTakesNumbersOnly) {
    Fixture f;
    const std::vector<CString> extra{L"Sqrt"};
    f.edit.EnableCalculatorButton(&extra);
    EXPECT_EQ(f.edit.GetMode(), CKvoPBrowseEdit::BrowseMode_Calculator);
    ASSERT_EQ(f.edit.GetCalculatorCommands().size(), 1u);
    struct Case {
        LPCWSTR text;
        int selStart;
        wchar_t ch;
        BOOL accepted;
    } cases[] = {
        {L"", 0, L'7', TRUE},     {L"1", 1, L',', TRUE},   {L"1,5", 3, L',', FALSE}, {L"1,5", 3, L'.', FALSE},
        {L"1.5", 3, L',', FALSE}, {L"15", 0, L'-', TRUE},  {L"15", 1, L'-', FALSE},  {L"-15", 0, L'-', FALSE},
        {L"15", 2, L'x', FALSE},  {L"15", 2, L' ', FALSE}, {L"15", 2, L'\b', TRUE},
    };
    for (const auto& c : cases) {
        f.edit.SetWindowText(c.text);
        f.edit.SendMessage(EM_SETSEL, c.selStart, c.selStart);
        EXPECT_EQ(f.edit.FilterCalcKey(c.ch), c.accepted) << (int)c.ch << " after " << (int)wcslen(c.text);
        MSG msg{f.edit.m_hWnd, WM_CHAR, (WPARAM)c.ch, 0};
        EXPECT_EQ(f.edit.PreTranslateMessage(&msg), !c.accepted) << "refused characters are swallowed";
    }
}

TEST(BrowseEdit, AfterUpdateTellsTheParent) {
    Fixture f;
    MSG drain;
    // Older WM_COMMAND messages are drained first, so only those posted by OnAfterUpdate are
    // counted. They must be EN_CHANGE then EN_UPDATE, each with id 77 and the edit's handle.
    while (::PeekMessageW(&drain, f.parent.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {}
    f.edit.OnAfterUpdate();
    std::vector<WORD> codes;
    MSG msg;
    while (::PeekMessageW(&msg, f.parent.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
        EXPECT_EQ(LOWORD(msg.wParam), 77);
        EXPECT_EQ((HWND)msg.lParam, f.edit.m_hWnd);
        codes.push_back(HIWORD(msg.wParam));
    }
    EXPECT_EQ(codes, (std::vector<WORD>{EN_CHANGE, EN_UPDATE}));
}

TEST(BrowseEdit, ButtonLabelMovesWhenPressed) {
    Fixture f;
    const COLORREF text = RGB(1, 2, 200);
    // A look made on first use refreshes the global colours; make it before they are set.
    CKvoPVisualManager::GetInstance();
    // The global button-text colour is swapped for RGB(1, 2, 200) so the label's pixels stand
    // apart from the face. It is restored before any assertion can end the test.
    const COLORREF saved = kvoGlobalData.m_clrBtnText;
    kvoGlobalData.m_clrBtnText = text;
    // Draws the button into a 20 by 22 DIB and answers the bounding box of the pixels in the text
    // colour, with right and bottom inclusive.
    auto box = [&](LPCWSTR label, BOOL pressed) {
        f.edit.EnableBrowseButton(TRUE, label);
        DibCanvas canvas(20, 22);
        f.edit.OnDrawBrowseButton(&canvas.dc, CRect(0, 0, 20, 22), pressed, FALSE);
        // The box starts inverted, as (100,100)-(-1,-1). A drawing with no text pixels therefore
        // keeps left at 100, which the empty-label check relies on.
        CRect found(100, 100, -1, -1);
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 20; ++x)
                if (canvas.At(x, y) == text) {
                    found.left = std::min<int>(found.left, x);
                    found.top = std::min<int>(found.top, y);
                    found.right = std::max<int>(found.right, x);
                    found.bottom = std::max<int>(found.bottom, y);
                }
        return found;
    };
    const CRect normal = box(L"...", FALSE), pressed = box(L"...", TRUE), none = box(L"", FALSE);
    kvoGlobalData.m_clrBtnText = saved;
    ASSERT_LT(normal.left, 20) << "the label is drawn";
    EXPECT_GT(normal.left, 2);
    EXPECT_LT(normal.right, 18) << "centred";
    // Adding a CPoint to a CRect offsets all four sides, so the pressed label is the normal one
    // moved one pixel right and down.
    EXPECT_EQ(pressed, normal + CPoint(1, 1)) << "one pixel right and down while pressed";
    EXPECT_EQ(none.left, 100) << "an empty label draws no text";
}

// A non-client move over the button highlights it and captures the mouse. The client move to (5,5)
// therefore reaches the edit, clears the highlight and releases the capture. WM_CANCELMODE during
// a press clears all three states, and the release that follows browses nothing.
TEST(BrowseEdit, HoverOverTheButtonAndCancelMode) {
    Fixture f;
    f.edit.EnableBrowseButton(TRUE, L"...");
    CRect button = f.edit.GetButtonRect();
    CPoint onScreen(button.left + 4, button.top + 4);
    f.edit.ClientToScreen(&onScreen);
    f.edit.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(onScreen.x, onScreen.y));
    EXPECT_TRUE(f.edit.IsButtonHighlighted());
    EXPECT_EQ(::GetCapture(), f.edit.m_hWnd) << "the edit follows the mouse off the button";
    Send(f.edit, WM_MOUSEMOVE, CPoint(5, 5), 0);
    EXPECT_FALSE(f.edit.IsButtonHighlighted());
    EXPECT_NE(::GetCapture(), f.edit.m_hWnd);

    Send(f.edit, WM_LBUTTONDOWN, CPoint(button.left + 4, button.top + 4), MK_LBUTTON);
    ASSERT_TRUE(f.edit.IsButtonCaptured());
    f.edit.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(f.edit.IsButtonPressed() || f.edit.IsButtonCaptured() || f.edit.IsButtonHighlighted());
    EXPECT_NE(::GetCapture(), f.edit.m_hWnd);
    f.edit.browsed = 0;
    Send(f.edit, WM_LBUTTONUP, CPoint(button.left + 4, button.top + 4), 0);
    EXPECT_EQ(f.edit.browsed, 0) << "a cancelled press browses nothing";
}

namespace {

// Answers the first dialog of this thread that opens: types a file name into it when one is
// given, then presses the button.
struct DialogAnswer {
    // Shared with the timer callback, which has no context argument: the button to press, the name
    // to type, and how many dialogs were answered.
    static inline int button = IDCANCEL;
    static inline std::wstring fileName;
    static inline int shown = 0;
    // Runs on this thread's timer inside the dialog's modal loop. While no dialog window of this
    // thread exists it returns and the timer keeps firing. Once one is found it kills its own
    // timer, so each run answers one dialog.
    static void CALLBACK Answer(HWND, UINT, UINT_PTR id, DWORD) {
        HWND box = ::FindWindowW(L"#32770", nullptr);
        if (!box || ::GetWindowThreadProcessId(box, nullptr) != ::GetCurrentThreadId()) return;
        ::KillTimer(nullptr, id);
        shown++;
        constexpr int kFileNameCombo = 0x47c, kFileNameEdit = 0x480;
        // Tries the combo box first and falls back to the edit when SetDlgItemTextW fails for the
        // combo.
        if (!fileName.empty() && !::SetDlgItemTextW(box, kFileNameCombo, fileName.c_str()))
            ::SetDlgItemTextW(box, kFileNameEdit, fileName.c_str());
        ::PostMessageW(box, WM_COMMAND, button, 0);
    }
};

// Counts the change notifications of the edit.
class CChangeParent : public CWnd {
public:
    int changes = 0;

protected:
    // Counts EN_CHANGE notifications and passes every command on.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (HIWORD(wParam) == EN_CHANGE) changes++;
        return CWnd::OnCommand(wParam, lParam);
    }
};

}  // namespace

TEST(BrowseEdit, FileAndFolderButtonsWriteTheChoiceIntoTheEdit) {
    CKvoPShellManager shell;
    wchar_t temp[MAX_PATH] = {}, longTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    ::GetLongPathNameW(temp, longTemp, MAX_PATH);
    // A per-process folder under the long form of the temporary path, holding two empty files to
    // choose between.
    const std::wstring dir = std::wstring(longTemp) + L"browseedit" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(dir.c_str(), nullptr);
    const std::wstring first = dir + L"\\first.txt", second = dir + L"\\second.txt";
    for (const std::wstring& path : {first, second}) {
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ::CloseHandle(file);
    }

    CChangeParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    CTestEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 260, 34), &parent, 77));

    struct Case {
        const char* name;
        bool folder;
        std::wstring text;  // before the button is pressed
        int answer;
        std::wstring typed;     // into the file dialog
        std::wstring expected;  // after
    };
    const Case cases[] = {
        // The folder picker opens; under Wine its selection settles too late to be answered
        // reliably, so only its cancel is driven here.
        {"folder cancelled", true, dir, IDCANCEL, L"", dir},
        {"file chosen", false, first, IDOK, second, second},
        {"file cancelled", false, first, IDCANCEL, second, first},
    };
    for (const Case& c : cases) {
        if (c.folder)
            edit.EnableFolderBrowseButton();
        else
            edit.EnableFileBrowseButton(L"txt", L"Text|*.txt|All|*.*|");
        EXPECT_EQ(edit.GetMode(), c.folder ? CKvoPBrowseEdit::BrowseMode_Folder : CKvoPBrowseEdit::BrowseMode_File);
        edit.SetWindowText(c.text.c_str());
        // Pumping before the counter is reset keeps the change notifications caused by
        // SetWindowText out of the count.
        Pump();
        parent.changes = 0;
        DialogAnswer::button = c.answer;
        DialogAnswer::fileName = c.typed;
        DialogAnswer::shown = 0;
        // A 50 ms thread timer with no window answers the dialog that the release opens. The
        // release returns only once the dialog has closed, so the timer is killed afterwards.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, DialogAnswer::Answer);
        const CRect button = edit.GetButtonRect();
        const CPoint on(button.left + 5, button.top + 5);
        Send(edit, WM_LBUTTONDOWN, on, MK_LBUTTON);
        Send(edit, WM_LBUTTONUP, on, 0);
        ::KillTimer(nullptr, timer);
        Pump();
        EXPECT_EQ(DialogAnswer::shown, 1) << c.name;
        CString text;
        edit.GetWindowText(text);
        // Compared case-insensitively. A cancelled dialog leaves the text as it was, and only an
        // accepted choice raises change notifications.
        EXPECT_EQ(_wcsicmp(text, c.expected.c_str()), 0) << c.name << ": " << (LPCWSTR)text;
        EXPECT_EQ(parent.changes > 0, c.answer == IDOK) << c.name;
    }
    parent.DestroyWindow();
    // Removes the files and then the folder, which RemoveDirectoryW deletes only once it is empty.
    for (const std::wstring& path : {first, second}) ::DeleteFileW(path.c_str());
    ::RemoveDirectoryW(dir.c_str());
}
