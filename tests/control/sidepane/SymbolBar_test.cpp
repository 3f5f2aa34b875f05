// The symbol pages per system language, the grid's cell hit test, and the symbol bar in a
// real frame: its tabs per language, its highlight, and insertion at the caret of a text box
// being edited.
#include <algorithm>
#include <vector>
#include "control/base/CharClass.h"
#include "control/base/ControlCodes.h"
#include "control/base/EditState.h"
#include "control/base/FontSize.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/objects/TextBoxObject.h"
#include "tests/support/TextBoxes.h"
#include "control/symbols/DrawExtSymbolBar.h"
#include "control/text/CharElement.h"
#include "control/text/TextFrame.h"
#include "tests/control/sidepane/SidePaneFixture.h"
#include "uiframework/frames/MiniFrameWnd.h"

using namespace sidepanetest;

namespace {

// The system language the pages are chosen by, for one test.
struct SystemLanguage {
    explicit SystemLanguage(LANGID language) { OverrideSystemLanguage(language); }
    ~SystemLanguage() { OverrideSystemLanguage(0); }
};

}  // namespace

TEST(SymbolPages, TenPagesOnOtherSystemsFourteenOnChineseOnes) {
    const int common[] = {55, 72, 66, 69, 46, 48, 45, 91, 59, 65};
    const int chinese[] = {54, 42, 80, 64};
    {
        SystemLanguage english(0x0409);
        CSymbolPageSet pages;
        EXPECT_EQ(pages.GetPageCount(), 10);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(pages.GetPage(i)->GetEntryCount(), common[i]) << "page " << i;
        for (int i = 10; i < 14; ++i) EXPECT_EQ(pages.GetPage(i), nullptr) << "page " << i;
    }
    for (LANGID language : {(LANGID)2052, (LANGID)1028, (LANGID)3076}) {
        SystemLanguage system(language);
        CSymbolPageSet pages;
        ASSERT_EQ(pages.GetPageCount(), 14) << language;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pages.GetPage(10 + i)->GetEntryCount(), chinese[i]) << "page " << 10 + i;
    }
}

TEST(SymbolPages, EntriesCarryTheirCodesKindsAndFaces) {
    SystemLanguage system(2052);
    CSymbolPageSet pages;
    const CSymbolPage& operators = *pages.GetPage(0);
    EXPECT_EQ(operators.GetCode(0), 0x2B);
    EXPECT_EQ(operators.GetCode(20 + 7), 0x2218) << "row 1, column 7";
    EXPECT_EQ(operators.GetCode(20 + 16), 0x2218) << "row 1, column 16";
    EXPECT_EQ(operators.GetCode(20 + 19), 0) << "row 1 has 19 entries";
    EXPECT_EQ(operators.GetFaceName(0), CString(L"Lucida Sans Unicode"));
    const CSymbolPage& geometry = *pages.GetPage(1);
    EXPECT_EQ(geometry.GetCode(5), 0x2225);
    EXPECT_EQ(geometry.GetFaceName(5), CString(L"SimSun")) << "the parallel sign is drawn in SimSun";
    EXPECT_EQ(pages.GetPage(3)->GetKind(14), kSymbolSimSun) << "U+2264";
    EXPECT_EQ(pages.GetPage(3)->GetKind(16), kSymbolUnicode) << "U+2266";
    EXPECT_EQ(pages.GetPage(5)->GetCode(40), 0x3B1) << "alpha opens row 2";
    EXPECT_EQ(pages.GetPage(5)->GetCode(60 + 4), 0x3C3) << "final sigma is left out";
    EXPECT_EQ(pages.GetPage(8)->GetFaceName(60 + 3), CString(L"Times New Roman")) << "U+2122";
    const CSymbolPage& phonetic = *pages.GetPage(9);
    EXPECT_EQ(phonetic.GetCode(0), 0x149);
    EXPECT_TRUE(phonetic.IsSymbolCode(0));
    EXPECT_EQ(phonetic.GetFaceName(0), CString(L"QivSymbol"));
    EXPECT_EQ(phonetic.GetCode(20 + 11), 0) << "the empty cell in row 1";
    EXPECT_EQ(phonetic.GetCode(20 + 12), 0x14A);
    const CSymbolPage& pinyin = *pages.GetPage(10);
    EXPECT_EQ(pinyin.GetCode(43), 0xE7C7) << "the private-use letter";
    EXPECT_TRUE(pinyin.IsCjkSymbol(43));
    EXPECT_EQ(pinyin.GetCode(5), 0) << "two empty cells after the a group";
    EXPECT_EQ(pinyin.GetCode(7), 0x6F);
    EXPECT_EQ(pages.GetPage(12)->GetCode(79), 0x2179) << "the last cell of row 3";
    EXPECT_EQ(pages.GetPage(13)->GetCode(60 + 6), 0x9ADF);
}

TEST(SymbolGrid, CellsAre20PixelsAndTheColumnIsCapped) {
    struct Case {
        CPoint point;
        int cell;
    };
    const Case cases[] = {{{0, 0}, 0},     {{19, 19}, 0},   {{20, 0}, 1},     {{25, 45}, 41}, {{400, 0}, 19},
                          {{409, 30}, 39}, {{395, 99}, 99}, {{10, 100}, 100}, {{-1, 5}, -1}};
    for (const Case& c : cases) EXPECT_EQ(CSymbolGridWnd::CellAt(c.point), c.cell) << c.point.x << ", " << c.point.y;
}

TEST_F(SidePaneTest, TheSymbolBarShowsItsPagesAsTabsPerLanguage) {
    for (LANGID language : {(LANGID)0x0409, (LANGID)2052}) {
        SystemLanguage system(language);
        MakeShow(1);
        CDrawExtSymbolBar& bar = m_frame->GetSymbolBar();
        EXPECT_FALSE(bar.IsVisible()) << "hidden with the frame";
        EXPECT_FALSE(bar.IsCreated());
        m_frame->SendMessage(WM_COMMAND, ID_VIEW_SYMBOL_PANEL);
        EXPECT_TRUE(bar.IsVisible());
        ASSERT_TRUE(bar.IsCreated());
        EXPECT_EQ(bar.GetTabWnd().GetTabsNum(), language == 2052 ? 14 : 10) << language;
        m_frame->SendMessage(WM_COMMAND, ID_VIEW_SYMBOL_PANEL);
        EXPECT_FALSE(bar.IsVisible()) << "the command hides it again";
        m_frame->DestroyWindow();
        m_frame = nullptr;
    }
}

TEST_F(SidePaneTest, PressingASymbolInsertsItAtTheCaret) {
    SystemLanguage english(0x0409);
    CShowDoc* doc = MakeShow(1);
    CShowPage* page = doc->GetCurrentShowPage();
    CBoardElementList* objects = page->GetObjectList();
    auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, objects));
    ASSERT_NE(box, nullptr);
    CTextFrame* text = PlaceTypedTextBox(box, objects);
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_SYMBOL_PANEL);
    CDrawExtSymbolBar& bar = m_frame->GetSymbolBar();
    ASSERT_TRUE(bar.IsCreated());

    // Without a text being edited nothing goes in.
    CSymbolGridWnd& greek = bar.GetGrid(5);
    greek.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 45));
    EXPECT_EQ(text->GetText(0, text->GetCount() - 1), CString(L"ab"));
    EXPECT_FALSE(doc->IsModified());

    page->GetEditState()->SetActiveObject(text);
    const CTextPos start = text->GetStartPos();
    text->SetSelection(CTextPos(1, start.path), CTextPos(1, start.path));
    greek.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 45));
    EXPECT_EQ(greek.GetHoverIndex(), 40);
    EXPECT_EQ(text->GetText(0, text->GetCount() - 1), CString(L"a\x03B1"
                                                              L"b"))
        << "alpha at the caret";
    EXPECT_TRUE(doc->IsModified());

    // A phonetic cell inserts a symbol-code element.
    bar.GetGrid(9).SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    auto* symbol = dynamic_cast<CCharElement*>(text->GetAt(2));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->m_kind, kRoleSymbolCode);
    EXPECT_EQ(symbol->ch, 0x149);
    // An empty cell and a point below the fifth row insert nothing.
    const int count = text->GetCount();
    bar.GetGrid(9).SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(235, 25));
    bar.GetGrid(9).SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 110));
    EXPECT_EQ(text->GetCount(), count);
}

TEST_F(SidePaneTest, ThePointedCellIsARaisedBox) {
    SystemLanguage english(0x0409);
    MakeShow(1);
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_SYMBOL_PANEL);
    CDrawExtSymbolBar& bar = m_frame->GetSymbolBar();
    ASSERT_TRUE(bar.IsCreated());
    // Floated near the frame's right edge in a floating frame of its default size.
    CKvoPMiniFrameWnd* floating = bar.GetParentMiniFrame();
    ASSERT_NE(floating, nullptr);
    CRect floatingRect;
    floating->GetWindowRect(&floatingRect);
    EXPECT_EQ(floatingRect.Width(), CDrawExtSymbolBar::GetDefaultSize().cx);
    // Docked at the left, at its default width as far as the frame allows (at most half its
    // client area), the bar is drawn inside the frame's own window.
    const CRect wanted(CPoint(0, 0), CDrawExtSymbolBar::GetDefaultSize());
    ASSERT_TRUE(bar.DockToFrameWindow(CBRS_ALIGN_LEFT, &wanted));
    Pump();
    EXPECT_EQ(bar.GetParentMiniFrame(), nullptr);
    bar.GetTabWnd().SetActiveTab(5);
    CSymbolGridWnd& grid = bar.GetGrid(5);
    ASSERT_TRUE(grid.IsWindowVisible());
    CRect barRect;
    bar.GetWindowRect(&barRect);
    EXPECT_EQ(barRect.Width(), std::min<int>(CDrawExtSymbolBar::GetDefaultSize().cx, 800 / 2));
    // Tests running beside this one share the display: its pointer moving over the grid
    // points at another cell, and their windows can cover it while the shot is read from
    // the screen. The shot is taken again then, up to three times.
    Shot shot;
    for (int attempt = 0; attempt < 3; ++attempt) {
        grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(25, 5));
        ASSERT_EQ(grid.GetHoverIndex(), 1);
        shot = TakeShot(&grid, L"symbol_bar_greek");
        if (grid.GetHoverIndex() == 1 && shot.At(1 + 22, 3 + 18) == RGB(187, 208, 238)) break;
    }
    EXPECT_EQ(grid.GetHoverIndex(), 1);
    // The cell (20..40, 0..20) drawn at (1, 3): its face is the dark blue, the next cell's
    // background the light one.
    EXPECT_EQ(shot.At(1 + 22, 3 + 18), RGB(187, 208, 238)) << "raised box face";
    EXPECT_EQ(shot.At(1 + 62, 3 + 18), RGB(234, 239, 245)) << "plain cell";
}
