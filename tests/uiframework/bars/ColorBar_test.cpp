/*
 * Tests the colour bar, the colour menu button and its popup through a framework frame that
 * records the colour command and can answer the document-colours message. The fixture builds a
 * frame per test, and its helpers stand bars on it or add toolbars holding a colour button.
 * TearDown closes any active menu and destroys those bars before the frame, then empties the
 * shared colour-name map so names set in one test do not reach the next. The last test stores and
 * reloads button and bar records through an archive, and checks that a damaged colour count is
 * refused.
 */
#include "uiframework/frames/ColorBar.h"
#include <gtest/gtest.h>
#include "tests/uiframework/bars/MenuTestSupport.h"
#include <cstdlib>
#include <vector>
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/Frame.h"
#include "tests/support/GdiCount.h"
#include "uiframework/frames/ColorMenuButton.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/PopupMenu.h"

namespace {

const UINT kColourCmd = 33001;
const UINT kColorBarId = 0xE850;

// A framework frame that records the colour command and can name the document's colours.
class CColourFrame : public CKvoPFrameWnd {
public:
    // Each colour command the frame receives, in order. Tests compare this to a single entry to
    // show that one choice sends the command exactly once.
    std::vector<UINT> commands;
    std::vector<COLORREF> documentColours;
    // While FALSE the message handler leaves the caller's vector untouched, so the popup gets no
    // document colours and shows no document section.
    BOOL answerDocumentColours = FALSE;
    BOOL colourEnabled = TRUE;

protected:
    void OnColour() { commands.push_back(kColourCmd); }
    // Tests clear colourEnabled to see the bar disable its buttons through this update handler.
    void OnUpdateColour(CCmdUI* ui) { ui->Enable(colourEnabled); }
    LRESULT OnGetDocumentColours(WPARAM, LPARAM lParam) {
        // lParam carries the address of the caller's colour vector, which is filled by assignment.
        if (answerDocumentColours) *reinterpret_cast<std::vector<COLORREF>*>(lParam) = documentColours;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourFrame, CKvoPFrameWnd)
ON_COMMAND(kColourCmd, OnColour)
ON_UPDATE_COMMAND_UI(kColourCmd, OnUpdateColour)
ON_REGISTERED_MESSAGE(KVO_TOOLBAR_GETDOCUMENTCOLORS, OnGetDocumentColours)
END_MESSAGE_MAP()

std::vector<COLORREF> Colours(int count) {
    std::vector<COLORREF> colours;
    // The channels grow with i, so colours up to at least count 75 are all distinct: i=3 gives
    // RGB(13, 26, 39).
    for (int i = 0; i < count; i++) colours.push_back(RGB(10 + i, 20 + 2 * i, 30 + 3 * i));
    return colours;
}

CColorButton* Swatch(CKvoPToolBar* bar, int index) {
    // Returns null for a button that is not a colour button, such as a separator, so callers must
    // check the result.
    return DYNAMIC_DOWNCAST(CColorButton, bar->GetButton(index));
}

// Takes a pointer to a BOOL member so one loop can find the first button flagged as other, custom,
// label and so on. It returns null when none is flagged.
CColorButton* Find(CKvoPToolBar* bar, BOOL CColorButton::*flag) {
    for (int i = 0; i < bar->GetCount(); i++)
        if (CColorButton* b = Swatch(bar, i); b && b->*flag) return b;
    return nullptr;
}

BOOL Shown(const CColorButton* b) {
    // A swatch counts as shown only when visible and given a non-empty rectangle, because a hidden
    // custom swatch may keep its flag.
    return b && b->IsVisible() && !b->Rect().IsRectEmpty();
}

// The tooltip the bar gives at a point, empty for none.
CString TipAt(CKvoPToolBar* bar, CPoint pt) {
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    CString text;
    // A result of -1 means no tool at the point. Otherwise the bar hands over an allocated string,
    // which is freed here after copying.
    if (bar->OnToolHitTest(pt, &ti) != -1 && ti.lpszText) {
        text = ti.lpszText;
        free(ti.lpszText);
    }
    return text;
}

// A press and release at a client point of the window, with the cursor put there.
void ClickBar(CWnd* wnd, CPoint pt) {
    CPoint screen = pt;
    wnd->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    wnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    // A second move to a different point follows the first, so the bar has seen motion over the
    // swatch before the press.
    wnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x + 1, pt.y));
    wnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    wnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

class ColourBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CColourFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"colours", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        Pump();
    }
    void TearDown() override {
        // The menu is closed first so no popup outlives the toolbar that opened it.
        CloseActiveMenu();
        DestroyBars(bars);
        frame->DestroyWindow();
        Pump();
        // ColorNames is shared process-wide state, and one test adds a name to it.
        CKvoPColorBar::ColorNames().clear();
    }
    // A standing bar of the colours on the frame, sized to its layout.
    CKvoPColorBar* Standing(const std::vector<COLORREF>& colours, COLORREF selected, LPCWSTR other = nullptr) {
        auto* bar = new CKvoPColorBar;
        // Fields are set before Create so the first layout already uses these colours and the
        // selection.
        bar->m_colors = colours;
        bar->m_ColorSelected = selected;
        if (other) bar->m_strOtherColor = other;
        bar->SetCommandID(kColourCmd);
        EXPECT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, kColorBarId));
        bar->SetOwner(frame);
        // The client area takes the layout's size; the standing bar's border comes around it.
        CRect window, client;
        bar->GetWindowRect(&window);
        bar->GetClientRect(&client);
        // CalcSize gives the client size. The window size is that plus the non-client border,
        // measured here as the window size minus the client size.
        const CSize size = bar->CalcSize(FALSE) + window.Size() - client.Size();
        bar->SetWindowPos(nullptr, 10, 10, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        // Called after resizing so the buttons are placed within the new client area.
        bar->AdjustLocations();
        bars.push_back(bar);
        return bar;
    }
    // A toolbar on the frame holding one colour menu button of the colour command.
    CKvoPToolBar* ToolbarWithColourButton(int x) {
        CKvoPColorMenuButton button(kColourCmd, L"Colour");
        button.m_Colors = Colours(12);
        button.EnableDocumentColors(L"Document colours");
        // x places the toolbar across the frame, so two calls with different x values give two
        // side-by-side toolbars at height 200.
        return AddToolbarWith(frame, bars, button, x, 200);
    }
    CKvoPColorMenuButton* ColourButton(CKvoPToolBar* bar) {
        return DYNAMIC_DOWNCAST(CKvoPColorMenuButton, bar->GetButton(0));
    }
    CColorPopup* OpenPopup(CKvoPToolBar* bar) {
        CKvoPColorMenuButton* button = ColourButton(bar);
        // Null means there was no colour button or the popup did not open. Tests assert on it
        // before use.
        if (!button || !button->OpenPopupMenu()) return nullptr;
        return DYNAMIC_DOWNCAST(CColorPopup, button->GetPopupMenu());
    }

    CColourFrame* frame = nullptr;
    std::vector<CKvoPToolBar*> bars;
};

TEST_F(ColourBarTest, FortyColoursWithoutColumnsMakeSevenColumnsOfSixRows) {
    CKvoPColorBar* bar = Standing(Colours(40), (COLORREF)-1);
    const CSize cell = bar->GetCellSize();
    const CSize image = CKvoPToolBar::GetMenuImageSize();
    EXPECT_EQ(cell, CSize(image.cx + 1, image.cy + 1)) << "a cell is one pixel larger than a menu image";
    // No column count is set, so the bar picks one: 7 columns need 6 rows for 40 colours (7×6=42),
    // while 6 columns would hold only 36 in 6 rows.
    EXPECT_EQ(bar->GetEffectiveColumns(FALSE), 7);
    // The extra 8 is a 4-pixel margin on each side, which matches the 4-pixel origin of the cell
    // rectangles below.
    EXPECT_EQ(bar->CalcSize(FALSE), CSize(7 * cell.cx + 8, 6 * cell.cy + 8));
    ASSERT_EQ(bar->GetCount(), 40);
    for (int i : {0, 6, 7, 20, 39}) {
        SCOPED_TRACE(i);
        // Cells fill rows left to right. For example i=20 lies in column 20%7=6 and row 20/7=2, so
        // its top-left is (4+6·cx, 4+2·cy).
        EXPECT_EQ(bar->GetButton(i)->Rect(), CRect(CPoint(4 + (i % 7) * cell.cx, 4 + (i / 7) * cell.cy), cell));
    }
}

TEST_F(ColourBarTest, AColourOutsideThePaletteShowsTheCheckedCustomSwatchUntilAPaletteColourIsChosen) {
    const std::vector<COLORREF> colours = Colours(20);
    const COLORREF outside = RGB(1, 2, 3);
    CKvoPColorBar* bar = Standing(colours, outside, L"More colours...");
    CColorButton* other = Find(bar, &CColorButton::m_bIsOther);
    CColorButton* custom = Find(bar, &CColorButton::m_bIsOtherColor);
    ASSERT_TRUE(other && custom);
    EXPECT_TRUE(Shown(custom));
    EXPECT_TRUE(custom->m_bHighlight);
    EXPECT_EQ(custom->m_Color, outside);
    // The custom swatch takes one cell at the right end of the other button's row.
    EXPECT_EQ(custom->Rect().left, other->Rect().right) << "the swatch follows the other button";

    // Choosing a palette colour hides the custom swatch and moves the check to that swatch.
    bar->SetColor(colours[5]);
    EXPECT_FALSE(Shown(custom));
    EXPECT_TRUE(Swatch(bar, 5)->m_bHighlight);
    const int widthWithout = other->Rect().Width();

    bar->SetColor(RGB(200, 1, 1));
    EXPECT_TRUE(Shown(custom));
    EXPECT_FALSE(Swatch(bar, 5)->m_bHighlight);
    EXPECT_EQ(custom->m_Color, RGB(200, 1, 1));
    // With the custom swatch back, the other button gives up exactly one cell's width.
    EXPECT_EQ(other->Rect().Width(), widthWithout - bar->GetCellSize().cx) << "the other button makes room";
}

TEST_F(ColourBarTest, TooltipsNameTheColourOrShowItsHexValues) {
    std::vector<COLORREF> colours = {RGB(255, 128, 0), RGB(0, 0, 255)};
    CKvoPColorBar* bar = Standing(colours, (COLORREF)-1);
    // The automatic button takes index 0, so the palette colours shift to indices 1 and 2.
    bar->SetAutomaticButton(L"Automatic", RGB(0, 0, 0));
    bar->AdjustLocations();
    CKvoPColorBar::ColorNames()[RGB(0, 0, 255)] = L"Blue";
    struct Case {
        int index;
        const wchar_t* tip;
    } cases[] = {{0, L"Automatic"}, {1, L"Hex={FF,80,00}"}, {2, L"Blue"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_STREQ(TipAt(bar, bar->GetButton(c.index)->Rect().CenterPoint()).GetString(), c.tip);
    }
    frame->colourEnabled = FALSE;
    // The update pass runs the frame's handler for the bar's command, which now disables the
    // command.
    bar->OnUpdateCmdUI(frame, TRUE);
    EXPECT_TRUE(bar->GetButton(1)->m_nStyle & TBBS_DISABLED) << "the command's update handler disables the bar";
    EXPECT_TRUE(TipAt(bar, bar->GetButton(1)->Rect().CenterPoint()).IsEmpty()) << "no tooltip while disabled";
}

TEST_F(ColourBarTest, AStandingBarGivesTheChosenColourToTheCommandsButtonsAndSendsTheCommand) {
    CKvoPToolBar* toolbar = ToolbarWithColourButton(300);
    const std::vector<COLORREF> colours = Colours(16);
    CKvoPColorBar* bar = Standing(colours, (COLORREF)-1);
    // Index 3 is the fourth palette swatch here, since a standing bar with no automatic button
    // puts the palette first.
    ClickBar(bar, bar->GetButton(3)->Rect().CenterPoint());
    Pump();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kColourCmd});
    EXPECT_EQ(bar->GetColor(), colours[3]);
    EXPECT_EQ(ColourButton(toolbar)->GetColor(), colours[3]);
    // The colour of a command can also be read by command ID alone, without reaching any one
    // button.
    EXPECT_EQ(CKvoPColorMenuButton::GetColorByCmdID(kColourCmd), colours[3]);
}

TEST_F(ColourBarTest, ColourButtonsOfOneCommandShareTheColourChosenInEitherPopup) {
    CKvoPToolBar* first = ToolbarWithColourButton(20);
    CKvoPToolBar* second = ToolbarWithColourButton(300);
    CKvoPColorBar* standing = Standing(Colours(16), (COLORREF)-1);

    CColorPopup* popup = OpenPopup(second);
    ASSERT_NE(popup, nullptr);
    CKvoPColorBar* items = popup->GetColorBar();
    // No frame answer means no caption label, which leaves the 12 palette swatches alone in the
    // popup.
    EXPECT_EQ(Find(items, &CColorButton::m_bIsLabel), nullptr) << "a frame answering nothing: no document colours";
    EXPECT_EQ(items->GetCount(), 12);
    const COLORREF chosen = Swatch(items, 7)->m_Color;
    ClickBar(items, items->GetButton(7)->Rect().CenterPoint());
    // A choice closes the popup asynchronously, so the test pumps messages until no menu is active
    // before it checks the results.
    ASSERT_TRUE(PumpUntil([&] { return CKvoPPopupMenu::GetActiveMenu() == nullptr; }));
    EXPECT_EQ(ColourButton(first)->GetColor(), chosen);
    EXPECT_EQ(ColourButton(second)->GetColor(), chosen);
    EXPECT_EQ(standing->GetColor(), chosen) << "standing bars of the command select it too";
    EXPECT_EQ(frame->commands, std::vector<UINT>{kColourCmd});

    // With the frame naming two document colours the popup shows them under their caption.
    frame->answerDocumentColours = TRUE;
    // One of the two document colours equals the chosen one, and it is still counted as a document
    // swatch.
    frame->documentColours = {RGB(9, 9, 9), chosen};
    popup = OpenPopup(first);
    ASSERT_NE(popup, nullptr);
    items = popup->GetColorBar();
    CColorButton* caption = Find(items, &CColorButton::m_bIsLabel);
    ASSERT_NE(caption, nullptr);
    EXPECT_STREQ(caption->m_strText.GetString(), L"Document colours");
    int documents = 0;
    for (int i = 0; i < items->GetCount(); i++)
        if (CColorButton* b = Swatch(items, i); b && b->m_bIsDocument && !b->m_bIsLabel) documents++;
    EXPECT_EQ(documents, 2);
    const CSize cell = items->GetCellSize();
    // The terms are the three palette rows plus the 8-pixel margins, a 4-pixel gap, a row for the
    // caption, a document row and a final 4 pixels.
    EXPECT_EQ(items->CalcSize(TRUE).cy, 3 * cell.cy + 8 + 4 + cell.cy + items->m_nRowHeight + 4)
        << "twelve colours in three rows of four, then the caption and one row of document colours";
    popup->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(ColourBarTest, EnterChoosesTheHotSwatchAndATornOffCopyKeepsTheColoursAndTheCommand) {
    CKvoPToolBar* toolbar = ToolbarWithColourButton(20);
    CColorPopup* popup = OpenPopup(toolbar);
    ASSERT_NE(popup, nullptr);
    CKvoPColorBar* items = popup->GetColorBar();

    // The tear-off is made from the open popup before any key press, and it is expected to come
    // out as a standing colour bar.
    CKvoPToolBar* torn = popup->CreateTearOffBar(frame, 0xE860, L"Colours");
    auto* copy = DYNAMIC_DOWNCAST(CKvoPColorBar, torn);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetColors(), items->GetColors());
    EXPECT_EQ(copy->GetCommandID(), kColourCmd);
    EXPECT_TRUE(copy->IsStanding());
    // The tear-off joins the fixture's list so TearDown destroys it with the other bars.
    bars.push_back(copy);

    popup->SendMessage(WM_KEYDOWN, VK_DOWN);
    popup->SendMessage(WM_KEYDOWN, VK_DOWN);
    // The two Down presses must leave some swatch hot. The test reads whichever one it is rather
    // than assuming an index.
    const int hot = items->GetHotIndex();
    ASSERT_GE(hot, 0);
    const COLORREF chosen = Swatch(items, hot)->m_Color;
    popup->SendMessage(WM_KEYDOWN, VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return CKvoPPopupMenu::GetActiveMenu() == nullptr; }));
    EXPECT_EQ(ColourButton(toolbar)->GetColor(), chosen);
    EXPECT_EQ(copy->GetColor(), chosen) << "the torn-off bar of the command selects it";
    EXPECT_EQ(frame->commands, std::vector<UINT>{kColourCmd});
}

TEST_F(ColourBarTest, TheStripShowsTheColourTheAutomaticColourOrTheShadowWhenDisabled) {
    CKvoPColorMenuButton button(kColourCmd, L"Colour");
    button.EnableAutomaticButton(L"Automatic", RGB(7, 8, 9));
    struct Case {
        COLORREF colour;
        BOOL disabled;
        COLORREF strip;
    } cases[] = {{RGB(1, 2, 3), FALSE, RGB(1, 2, 3)},
                 {(COLORREF)-1, FALSE, RGB(7, 8, 9)},
                 {RGB(1, 2, 3), TRUE, kvoGlobalData.m_clrBtnShadow}};
    for (const Case& c : cases) {
        button.m_Color = c.colour;
        button.m_nStyle = c.disabled ? TBBS_DISABLED : 0;
        EXPECT_EQ(button.GetStripColor(), c.strip);
    }
}

TEST_F(ColourBarTest, OnlyEightBitScreensGetAPaletteOfAtMostAHundredColours) {
    CKvoPColorBar bar;
    bar.m_colors = Colours(120);
    // The argument is the screen's bit depth. At 8 bits the 120 colours give a palette capped at
    // 100 entries, and at 24 bits no palette is kept.
    bar.RebuildPalette(8);
    ASSERT_NE(bar.GetPalette(), nullptr);
    EXPECT_EQ(::GetPaletteEntries((HPALETTE)bar.GetPalette()->GetSafeHandle(), 0, 0, nullptr), 100u);
    bar.RebuildPalette(24);
    EXPECT_EQ(bar.GetPalette(), nullptr);
}

TEST_F(ColourBarTest, PopupsAndBarsComeAndGoWithoutLeakingGdiObjects) {
    CKvoPToolBar* toolbar = ToolbarWithColourButton(20);
    // A first round makes the fonts and brushes that stay for the process.
    CColorPopup* popup = OpenPopup(toolbar);
    ASSERT_NE(popup, nullptr);
    popup->SendMessage(WM_CLOSE);
    Pump();
    // The baseline is taken after the first open and close, so objects made once per process are
    // not counted as leaks.
    const int before = GdiObjects();
    for (int round = 0; round < 3; round++) {
        popup = OpenPopup(toolbar);
        ASSERT_NE(popup, nullptr);
        popup->UpdateWindow();
        popup->SendMessage(WM_CLOSE);
        Pump();
        auto* bar = new CKvoPColorBar;
        ASSERT_TRUE(bar->CreateControl(frame, CRect(0, 0, 200, 150), kColourCmd));
        bar->UpdateWindow();
        bar->DestroyWindow();
        // The bar is deleted by hand here, as nothing else owns it after DestroyWindow.
        delete bar;
        Pump();
    }
    EXPECT_EQ(GdiObjects(), before);
}

// --- records

std::vector<BYTE> Bytes(CMemFile& file) {
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    // Serialize has already moved the position to the end, so the file is rewound before the bytes
    // are read back.
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

TEST(ColourRecords, ButtonAndBarRecordsRoundTripAndRefuseACountBeyondTheirBytes) {
    CKvoPColorMenuButton button(kColourCmd, L"Colour");
    button.m_Colors = {RGB(1, 2, 3), RGB(4, 5, 6)};
    button.EnableAutomaticButton(L"Auto", RGB(7, 8, 9));
    // The FALSE argument still loads back as m_bStdColorDlg TRUE in the check below.
    button.EnableOtherButton(L"More", FALSE);
    button.m_nColumns = 4;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        button.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes = Bytes(file);
    {
        CKvoPColorMenuButton loaded;
        CMemFile in(bytes.data(), (UINT)bytes.size());
        CArchive ar(&in, CArchive::load);
        loaded.Serialize(ar);
        EXPECT_EQ(loaded.m_Colors, button.m_Colors);
        EXPECT_EQ(loaded.m_nColumns, 4);
        EXPECT_TRUE(loaded.m_bIsAutomaticButton && loaded.m_bIsOtherButton && loaded.m_bStdColorDlg);
        EXPECT_STREQ(loaded.m_strOtherButtonLabel.GetString(), L"More");
        EXPECT_EQ(loaded.m_colorAutomatic, RGB(7, 8, 9));
    }

    CKvoPColorBar bar;
    bar.m_colors = {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)};
    bar.m_strOtherColor = L"Other";
    bar.SetCommandID(kColourCmd);
    bar.m_nNumColumns = 2;
    CMemFile barFile;
    {
        CArchive ar(&barFile, CArchive::store);
        bar.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> barBytes = Bytes(barFile);
    {
        CKvoPColorBar loaded;
        CMemFile in(barBytes.data(), (UINT)barBytes.size());
        CArchive ar(&in, CArchive::load);
        loaded.Serialize(ar);
        EXPECT_EQ(loaded.GetColors(), bar.GetColors());
        EXPECT_EQ(loaded.GetCommandID(), kColourCmd);
        EXPECT_EQ(loaded.GetColumns(), 2);
        // Three swatches plus three extras: the separator, the other button and the custom swatch.
        EXPECT_EQ(loaded.GetCount(), 3 + 3) << "the swatches, a separator, the other button and the custom swatch";
    }

    // The colour count is the last number before the colours: a huge one is refused and the bar
    // keeps what it had.
    std::vector<BYTE> damaged(barBytes.begin(), barBytes.end() - 12);
    damaged[damaged.size() - 4] = 0xFF;
    damaged[damaged.size() - 3] = 0xFF;
    CKvoPColorBar kept;
    kept.m_colors = {RGB(9, 9, 9)};
    CMemFile in(damaged.data(), (UINT)damaged.size());
    CArchive ar(&in, CArchive::load);
    bool refused = false;
    try {
        kept.Serialize(ar);
    } catch (CArchiveException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
    // The refused load must leave the bar's earlier colour list as it was.
    EXPECT_EQ(kept.GetColors(), std::vector<COLORREF>{RGB(9, 9, 9)});
}

}  // namespace
