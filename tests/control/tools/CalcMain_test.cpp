// The calculator window driven as a user drives it: keys into the expression pane, the
// Type menu's commands, the commands' enable tests, the wheel and clicks, and closing that
// only hides the frame.
#include "control/tools/CalcMain.h"

#include <vector>

#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/ControlSetup.h"
#include "control/res/CommandIds.h"
#include "control/tools/CalcPanes.h"
#include "platform/Dc.h"
#include "tests/control/tools/CalcFixture.h"

namespace {

// Records what an update handler decided.
class CEnableProbe : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override {
        enabled = bOn;
        CCmdUI::Enable(bOn);
    }
    void SetCheck(int nCheck = 1) override { checked = nCheck; }
    BOOL enabled = FALSE;
    int checked = 0;
};

// Writes the render to bin/renders/ for a person to look at.
void SaveRender(CMemDC& canvas, const wchar_t* name) {
    std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders";
    CreateDirectoryW(dir.c_str(), nullptr);
    canvas.DeselectBitmap();
    EXPECT_TRUE(CPictureWriter::SaveBitmap(canvas.GetBitmap(), (dir + L"\\" + name + L".png").c_str()));
}

class CalcWindow : public CalcFixture {
protected:
    void SetUp() override {
        CalcFixture::SetUp();
        SetUpControl();  // as the control does at start
        m_frame = new CCalcMain;
        ASSERT_TRUE(m_frame->Create());
        Pump();
    }
    void TearDown() override {
        if (m_frame && ::IsWindow(m_frame->m_hWnd)) m_frame->DestroyWindow();  // the frame deletes itself
        Pump();
        CalcFixture::TearDown();
    }

    HWND InputPane() { return m_frame->GetInputPane()->m_hWnd; }
    void Char(wchar_t c) { ::SendMessageW(InputPane(), WM_CHAR, c, 1); }
    void Key(UINT vk) {
        ::SendMessageW(InputPane(), WM_KEYDOWN, vk, 1);
        Pump();
    }
    void Keys(const wchar_t* text) {
        for (const wchar_t* c = text; *c; ++c) Char(*c);
    }
    void Command(UINT id) {
        m_frame->SendMessage(WM_COMMAND, id);
        Pump();
    }
    CEnableProbe Probe(UINT id) {
        CEnableProbe probe;
        probe.m_nID = id;
        probe.DoUpdate(m_frame, TRUE);
        return probe;
    }
    std::wstring Shown() { return Describe(m_frame->GetResultRow()); }

    CCalcMain* m_frame = nullptr;
};

// Creating the hidden calculator leaves the keyboard where it was.
TEST(CalcWindowFocus, CreatingTheHiddenFrameTakesNoFocus) {
    const bool keep = GetLangModule() != nullptr;  // bound for the whole run: left bound
    ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
    UseModuleResources();
    CFrameWnd* host = new CFrameWnd;
    ASSERT_TRUE(host->Create(nullptr, L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    host->SetFocus();
    Pump();
    const HWND focus = ::GetFocus();
    CCalcMain* frame = new CCalcMain;
    ASSERT_TRUE(frame->Create());
    Pump();
    EXPECT_EQ(focus, ::GetFocus());
    frame->DestroyWindow();
    host->DestroyWindow();
    Pump();
    if (!keep) FreeResourceModule();
}

TEST_F(CalcWindow, KeysBuildAMixedNumberAndEnterCalculates) {
    EXPECT_FALSE(m_frame->IsWindowVisible());
    wchar_t title[64] = {};
    ::GetWindowTextW(m_frame->m_hWnd, title, 64);
    EXPECT_EQ(std::wstring(L"Calculator"), title);
    EXPECT_EQ(CCalcMain::kWidth, [&] {
        CRect r;
        m_frame->GetWindowRect(&r);
        return r.Width();
    }());
    Command(ID_CALC_FRACTIONAL);
    Keys(L"1\\2");
    Key(VK_DOWN);
    Keys(L"3");
    Key(VK_RIGHT);
    Keys(L"+4");
    EXPECT_EQ(std::wstring(L"1{2/3}+4"), Describe(m_frame->GetInputRow()));
    EXPECT_EQ(std::wstring(L""), Shown());
    Key(VK_RETURN);  // posted to the frame
    EXPECT_EQ(std::wstring(L"5{2/3}"), Shown());
    for (CCalcPane* pane : {(CCalcPane*)m_frame->GetInputPane(), (CCalcPane*)m_frame->GetOutputPane()}) {
        CRect client;
        pane->GetClientRect(&client);
        CClientDC screen(pane);
        CMemDC canvas(&screen, client.Width(), client.Height(), RGB(0, 0, 255));
        pane->OnDraw(&canvas);
        SaveRender(canvas, pane == m_frame->GetInputPane() ? L"calculator_mixed_input" : L"calculator_mixed_result");
    }

    // The Type menu switches the mode and shows the result again at once.
    Command(ID_CALC_DECIMAL);
    EXPECT_EQ(std::wstring(L"5.666667"), Shown());
    EXPECT_EQ(1, Probe(ID_CALC_DECIMAL).checked);
    EXPECT_EQ(0, Probe(ID_CALC_FRACTIONAL).checked);
    Command(ID_CALC_FORMULA);
    EXPECT_EQ(std::wstring(L"=1{2/3}+4\n=5{2/3}\n"), Shown());
    Command(ID_CALC_DIAGRAM);
    EXPECT_EQ(std::wstring(L"<1{2/3}|+|4=5{2/3}>"), Shown());
    // Mode 0 has no menu entry: nothing is calculated in it.
    Command(ID_CALC_MODE_NONE);
    EXPECT_EQ(std::wstring(L""), Shown());
    EXPECT_FALSE(Probe(ID_CALC_CALCULATE).enabled);
    Command(ID_CALC_DECIMAL);
    EXPECT_EQ(std::wstring(L"5.666667"), Shown());

    // Any typed character empties the result, even one that inserts nothing.
    Keys(L"x");
    EXPECT_EQ(std::wstring(L"1{2/3}+4"), Describe(m_frame->GetInputRow()));
    EXPECT_EQ(std::wstring(L""), Shown());
}

TEST_F(CalcWindow, WideAndRaisedDigitsEnterAsPlainOnes) {
    Command(ID_CALC_DECIMAL);
    Keys(L"\xFF11\x2082\x00B3\x00FA\x2074");  // full-width 1, subscript 2, "³" is no digit, ú, superscript 4
    EXPECT_EQ(std::wstring(L"12\u00D74"), Describe(m_frame->GetInputRow()));
    Key(VK_RETURN);
    EXPECT_EQ(std::wstring(L"48"), Shown());
    Keys(L"\xFF0B(");
    Keys(L"p");
    Key(VK_RIGHT);
    Keys(L"#");
    EXPECT_EQ(std::wstring(L"12\u00D74+(\u03C0)^3"), Describe(m_frame->GetInputRow()));
}

TEST_F(CalcWindow, CommandsRunOnlyWhileTheirUpdateEnablesThem) {
    // An empty line: nothing to calculate, clear, delete or step back over.
    EXPECT_FALSE(Probe(ID_CALC_CALCULATE).enabled);
    EXPECT_FALSE(Probe(ID_CALC_CLEAR).enabled);
    EXPECT_FALSE(Probe(ID_CALC_DELETE).enabled);
    EXPECT_FALSE(Probe(ID_CALC_BACK).enabled);
    EXPECT_FALSE(Probe(ID_CALC_SQUARE).enabled);
    EXPECT_TRUE(Probe(ID_CALC_FRACTION).enabled);
    EXPECT_TRUE(Probe(ID_CALC_DIGIT_7).enabled);
    Key(VK_RETURN);
    EXPECT_EQ(std::wstring(L""), Shown());

    Command(ID_CALC_DIGIT_7);
    Command(ID_CALC_MINUS);
    EXPECT_FALSE(Probe(ID_CALC_CALCULATE).enabled);  // ends with an operator
    // A power after an operator inserts nothing.
    Command(ID_CALC_SQUARE);
    Keys(L"@#");
    EXPECT_EQ(std::wstring(L"7\u2212"), Describe(m_frame->GetInputRow()));
    Command(ID_CALC_DIGIT_9);
    Command(ID_CALC_CALCULATE);
    EXPECT_EQ(std::wstring(L"Error:Subtraction less than 0----7-9"), Shown());

    // Inside a numerator: no second fraction, Down but not Up.
    Command(ID_CALC_CLEAR);
    Command(ID_CALC_FRACTION);
    EXPECT_FALSE(Probe(ID_CALC_FRACTION).enabled);
    EXPECT_TRUE(Probe(ID_CALC_DOWN).enabled);
    EXPECT_FALSE(Probe(ID_CALC_UP).enabled);
    Key(VK_UP);  // refused: the caret stays in the numerator
    Keys(L"3");
    Key(VK_DOWN);
    Keys(L"0");
    Key(VK_HOME);
    EXPECT_EQ(0, m_frame->GetInputRow()->caret.index);
    Key(VK_RETURN);
    EXPECT_EQ(std::wstring(L"Error:Invalid Fractional----numerator(3); denominator(0)"), Shown());
    Key(VK_DELETE);
    Key(VK_ESCAPE);
    EXPECT_EQ(std::wstring(L""), Describe(m_frame->GetInputRow()));
}

TEST_F(CalcWindow, ClosingOnlyHidesAndTheExpressionStays) {
    Keys(L"2+3");
    m_frame->ShowWindow(SW_SHOW);
    Pump();
    EXPECT_TRUE(m_frame->IsWindowVisible());
    m_frame->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_TRUE(::IsWindow(m_frame->m_hWnd));
    EXPECT_FALSE(m_frame->IsWindowVisible());
    m_frame->ShowWindow(SW_SHOW);
    Command(ID_CALC_EXIT);
    ASSERT_TRUE(::IsWindow(m_frame->m_hWnd));
    EXPECT_FALSE(m_frame->IsWindowVisible());
    EXPECT_EQ(std::wstring(L"2+3"), Describe(m_frame->GetInputRow()));

    // The owner frame becomes the parent window, and none gives none.
    CFrameWnd* owner = new CFrameWnd;
    ASSERT_TRUE(owner->Create(nullptr, L"owner"));
    m_frame->SetOwnerFrame(owner);
    EXPECT_EQ(owner->m_hWnd, ::GetAncestor(m_frame->m_hWnd, GA_PARENT));
    EXPECT_EQ(owner, m_frame->GetOwnerFrame());
    EXPECT_EQ(nullptr, m_frame->GetOwnerDocument());
    m_frame->SetOwnerFrame(nullptr);
    EXPECT_EQ(::GetDesktopWindow(), ::GetAncestor(m_frame->m_hWnd, GA_PARENT));
    owner->DestroyWindow();
}

TEST_F(CalcWindow, TheWheelOverTheExpressionScrollsTheResult) {
    m_frame->ShowWindow(SW_SHOW);
    Pump();
    Keys(L"1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1");
    Key(VK_RETURN);
    Pump();
    CCalcOutputWnd* output = m_frame->GetOutputPane();
    ASSERT_GT(output->GetTotalSize().cy, 400);
    EXPECT_EQ(0, output->GetScrollPosition().y);
    ::SendMessageW(InputPane(), WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0);
    EXPECT_EQ(WHEEL_DELTA, output->GetScrollPosition().y);
    ::SendMessageW(InputPane(), WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)WHEEL_DELTA), 0);
    EXPECT_EQ(0, output->GetScrollPosition().y);

    // A click in the result pane gives the focus back to the expression, caret unmoved.
    const CTextPos caret = m_frame->GetInputRow()->caret;
    ::SetFocus(output->m_hWnd);
    ::SendMessageW(output->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(InputPane(), ::GetFocus());
    EXPECT_EQ(caret, m_frame->GetInputRow()->caret);
}

// The result pane draws the formula steps with the step in red on white.
TEST_F(CalcWindow, TheResultPaneDrawsTheStepInRed) {
    m_frame->ShowWindow(SW_SHOW);
    Keys(L"2+3*4");
    Key(VK_RETURN);
    CCalcOutputWnd* output = m_frame->GetOutputPane();
    CRect client;
    output->GetClientRect(&client);
    CClientDC screen(output);
    CMemDC canvas(&screen, client.Width(), client.Height(), RGB(0, 0, 255));
    output->OnDraw(&canvas);
    int red = 0, dark = 0, white = 0;
    for (int y = 0; y < client.Height(); y += 1)
        for (int x = 0; x < client.Width(); x += 1) {
            const COLORREF c = canvas.GetPixel(x, y);
            if (GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90)
                ++red;
            else if (GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90)
                ++dark;
            else if (c == RGB(255, 255, 255))
                ++white;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(dark, 20);
    EXPECT_GT(white, client.Width() * client.Height() / 2);
    SaveRender(canvas, L"calculator_formula_steps");

    // The tree of 2+3x4-1 for a person to look at.
    Keys(L"-1");
    Command(ID_CALC_DIAGRAM);
    CMemDC tree(&screen, client.Width(), client.Height(), RGB(0, 0, 255));
    output->OnDraw(&tree);
    SaveRender(tree, L"calculator_diagram");
}

// The bars of the frame: the menu bar takes over the calculator menu, the three toolbars
// carry their resources' buttons, a click on a button runs its command and, at idle, a
// button follows its command's update handler.
TEST_F(CalcWindow, MenuBarAndToolbarsDriveTheCommands) {
    EXPECT_EQ(m_frame->GetMenu(), nullptr) << "the menu bar shows the menu instead";
    EXPECT_EQ(m_frame->m_Impl.GetMenuBar(), m_frame->GetMenuBar());
    ASSERT_EQ(m_frame->GetMenuBar()->GetCount(), 3);
    EXPECT_STREQ(m_frame->GetMenuBar()->GetButtonText(2).GetString(), L"&Type");
    EXPECT_TRUE(CKvoPMenuBar::IsShowAllCommands());

    const struct {
        CKvoPToolBar* bar;
        const wchar_t* title;
        std::vector<UINT> ids;  // 0: separator
    } bars[] = {
        {m_frame->GetDigitBar(),
         L"Digit Toolbar",
         {ID_CALC_DIGIT_1, ID_CALC_DIGIT_2, ID_CALC_DIGIT_3, ID_CALC_DIGIT_4, ID_CALC_DIGIT_5, ID_CALC_DIGIT_6,
          ID_CALC_DIGIT_7, ID_CALC_DIGIT_8, ID_CALC_DIGIT_9, ID_CALC_DIGIT_0, ID_CALC_POINT, ID_CALC_PI,
          ID_CALC_PERCENT}},
        {m_frame->GetOperatorBar(),
         L"Operator Toolbar",
         {ID_CALC_PLUS, ID_CALC_MINUS, ID_CALC_TIMES, ID_CALC_DIVIDE, ID_CALC_FRACTION, ID_CALC_SQUARE, ID_CALC_CUBE,
          ID_CALC_PARENTHESES, ID_CALC_BRACKETS}},
        {m_frame->GetCalculateBar(),
         L"Calculate Toolbar",
         {ID_CALC_BACK, ID_CALC_DELETE, ID_CALC_CLEAR, 0, ID_CALC_CALCULATE, 0, ID_CALC_COPY_TO_DOCUMENT}},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.title);
        ASSERT_TRUE(::IsWindow(b.bar->GetSafeHwnd()));
        EXPECT_EQ(b.bar->GetDlgCtrlID(), 0xE800);
        EXPECT_EQ(b.bar->GetImageSize(), CSize(18, 18));
        EXPECT_TRUE(b.bar->GetBarStyle() & CBRS_TOOLTIPS);
        CString title;
        b.bar->GetWindowText(title);
        EXPECT_STREQ(title.GetString(), b.title);
        ASSERT_EQ(b.bar->GetCount(), (int)b.ids.size());
        for (int i = 0; i < (int)b.ids.size(); ++i) EXPECT_EQ(b.bar->GetItemID(i), b.ids[i]) << "button " << i;
    }
    // Docked at the top, one under the other below the menu bar.
    m_frame->RecalcLayout();
    Pump();
    CRect menu, digits, operators, calculate;
    m_frame->GetMenuBar()->GetWindowRect(&menu);
    m_frame->GetDigitBar()->GetWindowRect(&digits);
    m_frame->GetOperatorBar()->GetWindowRect(&operators);
    m_frame->GetCalculateBar()->GetWindowRect(&calculate);
    EXPECT_LE(menu.bottom, digits.top + 1);
    EXPECT_LE(digits.top, operators.top);
    EXPECT_LE(operators.top, calculate.top);

    // The digit bar draws a picture on every button: each holds dark pixels on its light face.
    CKvoPToolBar* digitBar = m_frame->GetDigitBar();
    CRect client;
    digitBar->GetClientRect(&client);
    CClientDC screen(digitBar);
    CMemDC canvas(&screen, client.Width(), client.Height(), RGB(0, 0, 255));
    digitBar->DoPaint(&canvas);
    for (int i = 0; i < digitBar->GetCount(); ++i) {
        const CRect button = digitBar->GetItemRect(i);
        ASSERT_LE(button.right, client.right) << "all digit buttons fit";
        int dark = 0;
        for (int y = button.top; y < button.bottom; ++y)
            for (int x = button.left; x < button.right; ++x) {
                const COLORREF c = canvas.GetPixel(x, y);
                dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100;
            }
        EXPECT_GT(dark, 0) << "button " << i;  // the point is a dot of a few pixels
    }
    SaveRender(canvas, L"calculator_digit_bar");

    auto click = [&](CKvoPToolBar* bar, UINT id) {
        const CPoint at = bar->GetItemRect(bar->CommandToIndex(id)).CenterPoint();
        bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        Pump();
    };
    auto disabled = [&](CKvoPToolBar* bar, UINT id) {
        return (bar->GetButtonStyle(bar->CommandToIndex(id)) & TBBS_DISABLED) != 0;
    };

    // An empty line: calculate, clear and square are disabled at idle, digits are not.
    m_frame->UpdateToolbars();
    EXPECT_TRUE(disabled(m_frame->GetCalculateBar(), ID_CALC_CALCULATE));
    EXPECT_TRUE(disabled(m_frame->GetCalculateBar(), ID_CALC_CLEAR));
    EXPECT_TRUE(disabled(m_frame->GetCalculateBar(), ID_CALC_COPY_TO_DOCUMENT));
    EXPECT_TRUE(disabled(m_frame->GetOperatorBar(), ID_CALC_SQUARE));
    EXPECT_FALSE(disabled(m_frame->GetDigitBar(), ID_CALC_DIGIT_7));
    EXPECT_FALSE(disabled(m_frame->GetOperatorBar(), ID_CALC_FRACTION));

    click(m_frame->GetOperatorBar(), ID_CALC_SQUARE);  // disabled: nothing happens
    EXPECT_EQ(std::wstring(L""), Describe(m_frame->GetInputRow()));
    click(m_frame->GetDigitBar(), ID_CALC_DIGIT_7);
    EXPECT_EQ(std::wstring(L"7"), Describe(m_frame->GetInputRow()));

    m_frame->UpdateToolbars();
    EXPECT_FALSE(disabled(m_frame->GetCalculateBar(), ID_CALC_CALCULATE));
    EXPECT_FALSE(disabled(m_frame->GetOperatorBar(), ID_CALC_SQUARE));
    click(m_frame->GetOperatorBar(), ID_CALC_PLUS);
    click(m_frame->GetDigitBar(), ID_CALC_DIGIT_2);
    m_frame->UpdateToolbars();
    click(m_frame->GetCalculateBar(), ID_CALC_CALCULATE);
    const std::wstring shown = Shown();
    EXPECT_NE(shown.find(L'9'), std::wstring::npos) << "the calculate button calculated: " << shown;
}

}  // namespace
