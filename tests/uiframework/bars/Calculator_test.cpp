/*
 * Tests the framework's calculator: how it writes values, what key sequences give, how keys and
 * extra commands are typed, where its keys sit, the popup a browse edit opens, the popup's shadow,
 * GDI balance and archive records. The fixture makes an unshown frame in SetUp. Standing and Edit
 * create a calculator or a browse edit on it and keep them in fixture fields, so TearDown can
 * delete both before it destroys the frame. Most checks read results straight after a call, and
 * Pump or PumpUntil runs only where the effect comes through messages.
 */
#include "uiframework/frames/Calculator.h"
#include <gtest/gtest.h>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include <string>
#include <vector>
#include "tests/support/GdiCount.h"
#include "uiframework/frames/BrowseEdit.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "uiframework/frames/FrameWnd.h"
#include "tests/uiframework/bars/ShadowSupport.h"

namespace {

// Control id of the browse edit; CEditFrame counts only EN_CHANGE notifications that carry this
// id.
const UINT kEditId = 77;

// A standing calculator that records its extra commands.
class CRecordingCalculator : public CKvoPCalculator {
public:
    // Ids handed to OnUserCommand, in order of arrival; the keyboard test expects FirstExtra + 2
    // for the third extra command.
    std::vector<UINT> commands;
    void OnUserCommand(UINT uiCmd) override { commands.push_back(uiCmd); }
};

// Frame that counts EN_CHANGE from the browse edit, so a test can check that the parent hears of
// text the calculator writes back.
class CEditFrame : public CKvoPFrameWnd {
public:
    int changes = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // In WM_COMMAND from a control, LOWORD is the control id and HIWORD the notification code;
        // the base call keeps the normal command routing.
        if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE) changes++;
        return CKvoPFrameWnd::OnCommand(wParam, lParam);
    }
};

class CalculatorTest : public ::testing::Test {
protected:
    // The frame is created but never shown here; tests that need visible windows show it
    // themselves.
    void SetUp() override {
        frame = new CEditFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"calculator", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 500)));
        Pump();
    }
    // Deleting a null pointer does nothing, so a test that made only one of the two, or deleted
    // and nulled its own, passes through safely.
    void TearDown() override {
        delete edit;
        delete calculator;
        frame->DestroyWindow();
        Pump();
    }
    // The extras are set before CreateControl; the keyboard test relies on five of them giving a
    // sixth row of keys.
    CRecordingCalculator* Standing(const std::vector<CString>& extras = {}) {
        calculator = new CRecordingCalculator;
        calculator->SetAdditionalCommands(extras);
        EXPECT_TRUE(calculator->CreateControl(frame, CRect(10, 10, 260, 260), 0xE900));
        return calculator;
    }
    // Makes a bordered child edit with kEditId at (300,10), 150 by 24 pixels, turns on its
    // calculator button and gives it its starting text.
    CKvoPBrowseEdit* Edit(LPCWSTR text) {
        edit = new CKvoPBrowseEdit;
        EXPECT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(300, 10, 450, 34), frame, kEditId));
        edit->EnableCalculatorButton();
        edit->SetWindowText(text);
        return edit;
    }
    // Presses the keys by their labels.
    void Press(CKvoPCalculator* calc, std::initializer_list<const wchar_t*> labels) {
        // A label that no key has stops the test; the message prints the code of the label's first
        // character.
        for (const wchar_t* label : labels) ASSERT_TRUE(calc->PressKey(label)) << "no key " << (int)label[0];
    }
    // Builds a MSG aimed at the calculator's window with lParam 0 and hands it to
    // PreTranslateMessage, so a key can be tested without a real message loop; the answer tells
    // whether the calculator took the key.
    static BOOL Translate(CKvoPCalculator* calc, UINT message, WPARAM key) {
        MSG msg{calc->m_hWnd, message, key, 0};
        return calc->PreTranslateMessage(&msg);
    }

    CEditFrame* frame = nullptr;
    CRecordingCalculator* calculator = nullptr;
    CKvoPBrowseEdit* edit = nullptr;
};

// 1e22 is still written out in full while 1e23 switches to exponent form with six decimals; other
// values lose their trailing zeros, so 2.5 stays 2.5 and 100 stays 100.
TEST(CalculatorDisplay, ValuesAreWrittenWithoutTrailingZerosAndLargeOnesInExponentForm) {
    struct Case {
        double value;
        const wchar_t* text;
    } cases[] = {{1e23, L"1.000000e+23"}, {-2e30, L"-2.000000e+30"},         {2.5, L"2.5"}, {100, L"100"}, {0, L"0"},
                 {-0.25, L"-0.25"},       {1e22, L"10000000000000000000000"}};
    for (const Case& c : cases) EXPECT_STREQ(CKvoPCalculator::FormatValue(c.value).GetString(), c.text);
}

// A second = repeats the last operation on the result: 5-3 gives 2, and = again gives 2-3 = -1. In
// 200+50%, the % turns 50 into 50% of 200, so the display reads 100. After an error, digits and
// operators keep Error until CE or C.
TEST_F(CalculatorTest, KeySequencesGiveTheirResults) {
    struct Case {
        std::vector<const wchar_t*> keys;
        const wchar_t* display;
    } cases[] = {
        {{L"5", L"-", L"3", L"="}, L"2"},
        {{L"5", L"-", L"3", L"=", L"="}, L"-1"},
        {{L"8", L"/", L"2", L"="}, L"4"},
        {{L"8", L"/", L"2", L"=", L"="}, L"2"},
        {{L"2", L"0", L"0", L"+", L"5", L"0", L"%"}, L"100"},
        {{L"0", L"7"}, L"7"},
        {{L"2", L".", L"5", L"*", L"4", L"="}, L"10"},
        {{L"1", L"2", L"3", L"<-"}, L"12"},
        {{L"5", L"<-"}, L"0"},
        {{L"5", L"+", L"<-"}, L"5"},
        {{L"9", L"Sqrt"}, L"3"},
        {{L"4", L"1/x"}, L"0.25"},
        {{L"6", L"+/-", L"+", L"1", L"="}, L"-5"},
        {{L"5", L"M+", L"C", L"MR", L"*", L"2", L"="}, L"10"},
        {{L"1", L"/", L"0", L"="}, L"Error"},
        {{L"4", L"+/-", L"Sqrt"}, L"Error"},
        {{L"0", L"1/x"}, L"Error"},
        {{L"0", L"1/x", L"5", L"+", L"="}, L"Error"},
        {{L"0", L"1/x", L"CE"}, L"0"},
        {{L"0", L"1/x", L"C", L"3"}, L"3"},
    };
    Standing();
    for (const Case& c : cases) {
        // C and MC before each case clear the entry and the memory, so every case starts from 0
        // with an empty memory.
        calculator->PressKey(L"C");
        calculator->PressKey(L"MC");
        for (const wchar_t* key : c.keys) calculator->PressKey(key);
        // Narrows the ASCII labels into one string for the failure message, so a failing case
        // names its keys.
        std::string keys;
        for (const wchar_t* key : c.keys)
            for (const wchar_t* k = key; *k; k++) keys += (char)*k;
        EXPECT_STREQ(calculator->GetDisplayText().GetString(), c.display) << keys;
    }
}

// The comma counts as a decimal point, so 7 + 2,5 followed by Enter gives 9.5. An uppercase 'X'
// picks "E&xchange", the third extra, whose letter is marked by '&'.
TEST_F(CalculatorTest, KeysAreTypedAsCharactersOrVirtualKeysAndExtraCommandsByTheirLetter) {
    Standing({L"Tax", L"Tip", L"E&xchange", L"Round", L"Half"});
    EXPECT_EQ(calculator->GetRows(), 6) << "five extra keys make a sixth row";
    EXPECT_TRUE(Translate(calculator, WM_CHAR, '7'));
    EXPECT_TRUE(Translate(calculator, WM_CHAR, '+'));
    EXPECT_TRUE(Translate(calculator, WM_CHAR, '2'));
    EXPECT_TRUE(Translate(calculator, WM_CHAR, ','));
    EXPECT_TRUE(Translate(calculator, WM_CHAR, '5'));
    EXPECT_TRUE(Translate(calculator, WM_KEYDOWN, VK_RETURN));
    EXPECT_STREQ(calculator->GetDisplayText().GetString(), L"9.5");
    // A bare 'P' key-down is not taken, and the memory check after it confirms that nothing was
    // added.
    EXPECT_FALSE(Translate(calculator, WM_KEYDOWN, 'P')) << "M+ needs Ctrl";
    EXPECT_EQ(calculator->GetMemory(), 0.0);
    EXPECT_TRUE(Translate(calculator, WM_KEYDOWN, VK_DELETE));
    EXPECT_STREQ(calculator->GetDisplayText().GetString(), L"0");
    EXPECT_TRUE(Translate(calculator, WM_CHAR, 'X'));
    EXPECT_EQ(calculator->commands, std::vector<UINT>{CKvoPCalculator::FirstExtra + 2});
    EXPECT_TRUE(Translate(calculator, WM_KEYDOWN, VK_ESCAPE)) << "Esc is C when no edit holds the calculator";
}

// There are 27 buttons: the display at index 0 and 26 keys. The display ends 6 pixels before the
// backspace, which shares its column with CE. The size check allows five key pitches of 31 pixels
// plus that 6-pixel gap.
TEST_F(CalculatorTest, KeysFillFiveColumnsUnderTheDisplayWithBackspaceOverTheLastColumn) {
    Standing();
    ASSERT_EQ(calculator->GetCount(), 27);
    CCalculatorButton* seven = calculator->FindKey(CKvoPCalculator::Digit, 7);
    CCalculatorButton* multiply = calculator->FindKey(CKvoPCalculator::Multiply);
    CCalculatorButton* backspace = calculator->FindKey(CKvoPCalculator::Backspace);
    CCalculatorButton* reciprocal = calculator->FindKey(CKvoPCalculator::Reciprocal);
    CCalculatorButton* memoryClear = calculator->FindKey(CKvoPCalculator::MemoryClear);
    ASSERT_TRUE(seven && multiply && backspace && reciprocal && memoryClear);
    const CRect display = calculator->GetDisplayRect();
    CKvoPToolbarButton* displayButton = calculator->GetButton(0);
    EXPECT_FALSE(displayButton->m_nStyle & TBBS_SEPARATOR) << "the display paints as a key, not as a separator";
    EXPECT_EQ(displayButton->Rect(), display);
    EXPECT_EQ(memoryClear->Rect().left, display.left) << "MC opens the first row under the display";
    EXPECT_GT(memoryClear->Rect().top, display.bottom);
    EXPECT_EQ(backspace->Rect().left, calculator->FindKey(CKvoPCalculator::ClearEntry)->Rect().left);
    EXPECT_EQ(backspace->Rect().right, calculator->FindKey(CKvoPCalculator::ClearEntry)->Rect().right);
    EXPECT_EQ(display.right, backspace->Rect().left - 6) << "two spacings of 3 pixels before the backspace";
    EXPECT_EQ(multiply->Rect().top, seven->Rect().top);
    EXPECT_EQ(reciprocal->Rect().right, multiply->Rect().right) << "1/x ends the fifth row";
    EXPECT_GE(seven->Rect().Width(), 19);
    // CalcSize(FALSE) asks for the size the keys need; both sides are checked as lower bounds
    // only.
    const CSize size = calculator->CalcSize(FALSE);
    EXPECT_GE(size.cx, 5 * 31 + 6);
    EXPECT_GE(size.cy, 5 * 31);
}

TEST_F(CalculatorTest, TheBrowseEditsCalculatorStartsFromItsNumberAndEqualsWritesTheResultBack) {
    // "12,5" is read with the comma as a decimal point, so the calculator opens on 12.5.
    Edit(L"12,5");
    // The count is reset after Edit's own SetWindowText, so only the write-back on = is counted.
    frame->changes = 0;
    edit->OnBrowse();
    CKvoPCalculatorPopup* popup = edit->GetCalculatorPopup();
    ASSERT_NE(popup, nullptr);
    CKvoPCalculator* calc = popup->GetCalculator();
    EXPECT_EQ(calc->GetValue(), 12.5);
    EXPECT_STREQ(calc->GetDisplayText().GetString(), L"12.5");
    CRect editRect, popupRect;
    edit->GetWindowRect(&editRect);
    popup->GetWindowRect(&popupRect);
    EXPECT_EQ(popupRect.left, editRect.left);
    // The popup opens under the edit, aligned to its left edge; it may overlap the edit's bottom
    // by one pixel.
    EXPECT_GE(popupRect.top, editRect.bottom - 1);

    Press(calc, {L"*", L"2", L"="});
    // Closing after = happens through messages, so the test pumps until the edit no longer holds a
    // popup: 12.5 * 2 = 25.
    ASSERT_TRUE(PumpUntil([&] { return edit->GetCalculatorPopup() == nullptr; }));
    CString text;
    edit->GetWindowText(text);
    EXPECT_STREQ(text.GetString(), L"25");
    EXPECT_GE(frame->changes, 1) << "the parent hears of the new text";

    // Esc closes without a change; a second press of the button closes an open calculator.
    edit->OnBrowse();
    ASSERT_NE(edit->GetCalculatorPopup(), nullptr);
    calc = edit->GetCalculatorPopup()->GetCalculator();
    Press(calc, {L"9"});
    // Esc is taken by the calculator and closes the popup without writing the 9 back.
    EXPECT_TRUE(Translate(calc, WM_KEYDOWN, VK_ESCAPE));
    ASSERT_TRUE(PumpUntil([&] { return edit->GetCalculatorPopup() == nullptr; }));
    edit->GetWindowText(text);
    EXPECT_STREQ(text.GetString(), L"25");

    edit->OnBrowse();
    ASSERT_NE(edit->GetCalculatorPopup(), nullptr);
    // A second OnBrowse while the popup is open closes it; one Pump is enough here.
    edit->OnBrowse();
    Pump();
    EXPECT_EQ(edit->GetCalculatorPopup(), nullptr);

    // A division by zero keeps the popup open and the edit's text.
    edit->OnBrowse();
    ASSERT_NE(edit->GetCalculatorPopup(), nullptr);
    calc = edit->GetCalculatorPopup()->GetCalculator();
    // The error case leaves the popup open and the edit still reading 25.
    Press(calc, {L"/", L"0", L"="});
    Pump();
    ASSERT_NE(edit->GetCalculatorPopup(), nullptr);
    EXPECT_STREQ(calc->GetDisplayText().GetString(), L"Error");
    edit->GetWindowText(text);
    EXPECT_STREQ(text.GetString(), L"25");
}

namespace {

// A window that counts its paints.
int g_backdropPaints = 0;

// Child window procedure that fills its dirty area white and counts each WM_PAINT; every other
// message goes to DefWindowProcW.
LRESULT CALLBACK BackdropProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd, &ps);
    ::FillRect(dc, &ps.rcPaint, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::EndPaint(hwnd, &ps);
    g_backdropPaints++;
    return 0;
}

// RegisterClassW's result is ignored: a repeat call finds the class already registered, and the
// window is still created from it.
HWND CreateBackdrop(HWND parent, const RECT& rect) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = BackdropProc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"CalculatorBackdrop";
    ::RegisterClassW(&cls);
    return ::CreateWindowExW(0, cls.lpszClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, cls.hInstance, nullptr);
}

}  // namespace

// When the calculator opens, its shadow is taken again from the window under it: that window
// paints what it owes under the shadow before the popup's shadow is taken, and the popup stays
// where it opened, open, with its shadow kept.
TEST_F(CalculatorTest, TheOpenedPopupTakesItsShadowFromTheWindowUnderItAsItIsNow) {
    const CMenuShadowsOn shadows;
    CKvoPFrameWnd* under = NewFrameUnderPopups();
    ASSERT_NE(under, nullptr);
    HWND backdrop = CreateBackdrop(under->m_hWnd, CRect(0, 0, 500, 400));
    edit = new CKvoPBrowseEdit;
    ASSERT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 10, 170, 34), under, kEditId));
    ::SetWindowPos(edit->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    edit->EnableCalculatorButton();
    edit->SetWindowText(L"6");
    under->ShowWindow(SW_SHOWNA);
    Pump();

    // The window under the popup has changed and not painted yet.
    ::InvalidateRect(backdrop, nullptr, FALSE);
    g_backdropPaints = 0;
    edit->OnBrowse();
    CKvoPCalculatorPopup* popup = edit->GetCalculatorPopup();
    ASSERT_NE(popup, nullptr);
    // A depth of 0 means the popup has no shadow, so the paint check applies only when there is a
    // shadow.
    const int depth = popup->GetShadowSize();
    if (depth > 0) {
        EXPECT_GT(g_backdropPaints, 0) << "the window under the shadow painted before the shadow was taken";
    }
    CRect opened;
    popup->GetWindowRect(&opened);
    Pump();
    ASSERT_EQ(edit->GetCalculatorPopup(), popup) << "the popup stays open";
    CRect now;
    popup->GetWindowRect(&now);
    EXPECT_EQ(now, opened);
    Press(popup->GetCalculator(), {L"/", L"0", L"="});
    Pump();
    EXPECT_EQ(edit->GetCalculatorPopup(), popup) << "a division by zero keeps the popup open";
    edit->OnBrowse();
    Pump();
    EXPECT_EQ(edit->GetCalculatorPopup(), nullptr);
    // Deletes and nulls the edit so TearDown's delete does nothing; the skip comes last so this
    // cleanup still runs.
    delete edit;
    edit = nullptr;
    under->DestroyWindow();
    Pump();
    if (depth == 0) GTEST_SKIP() << "no shadow at this colour depth";
}

TEST_F(CalculatorTest, PopupsComeAndGoWithoutLeakingGdiObjects) {
    frame->ShowWindow(SW_SHOWNA);
    Edit(L"3");
    // The first two rounds make what stays for the process (glyphs, shadows, the caret).
    int before = 0;
    // Rounds 0 and 1 warm up; the count is taken as round 2 begins, so rounds 2 and 3 must leave
    // it unchanged.
    for (int round = 0; round < 4; round++) {
        if (round == 2) before = GdiObjects();
        edit->OnBrowse();
        ASSERT_NE(edit->GetCalculatorPopup(), nullptr);
        // UpdateWindow forces the popup and its calculator to paint now, so objects made while
        // painting are part of each round.
        edit->GetCalculatorPopup()->UpdateWindow();
        edit->GetCalculatorPopup()->GetCalculator()->UpdateWindow();
        edit->OnBrowse();
        Pump();
    }
    EXPECT_EQ(GdiObjects(), before);
}

// The calculator is never created as a window here; only its archive record is saved and read
// back.
TEST(CalculatorRecords, ALoadedCalculatorMakesItsKeysAgain) {
    CKvoPCalculator calculator;
    calculator.SetAdditionalCommands({L"&Tax"});
    CMemFile file;
    {
        // The store archive lives in its own block and is closed, so everything is written to the
        // memory file before it is rewound and read.
        CArchive ar(&file, CArchive::store);
        calculator.Serialize(ar);
        ar.Close();
    }
    file.SeekToBegin();
    CKvoPCalculator loaded;
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    // The loaded calculator has 27 buttons, like the standing one in the layout test, including an
    // Equals key.
    EXPECT_EQ(loaded.GetCount(), 27) << "the display and the 26 keys";
    EXPECT_NE(loaded.FindKey(CKvoPCalculator::Equals), nullptr);
}

}  // namespace
