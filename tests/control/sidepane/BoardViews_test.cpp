// The board-mode views of the side pane's Drawing and Local tabs in real frames of a
// control: their big buttons (places, commands, a narrow pane), the colour swatches and
// toggles the frame's timer keeps in step with the control, the line-style chooser run from
// the Style button (a row chosen and applied with undo, Esc and a press outside), the
// picture toggles, the save menus per document kind and the camera on a machine without one.
#include <string>
#include <vector>
#include "control/drawing/BoardElementList.h"
#include "control/drawing/PresetShape.h"
#include "control/res/DialogIds.h"
#include "control/widgets/ColorPickDlg.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/sidepane/WsFileGrid.h"
#include "control/sidepane/WsChooserDlg.h"
#include "platform/Dialog.h"
#include "platform/MsgBox.h"
#include "tests/support/FakeDialogs.h"
#include "tests/control/sidepane/SidePaneFixture.h"

using namespace sidepanetest;

namespace {

// A preset shape that reports fill and line style as applicable, so the Style, Color and Fill Mode
// commands change it. It draws its points through FillPointList and outlines them as a closed
// path.
class CLineShape : public CPresetShape {
public:
    CLineShape(CDocContext* doc, CDocElement* parent) : CPresetShape(doc, parent, 0x7f01) {}
    bool FillApplies() override { return true; }
    bool LineStyleApplies() override { return true; }
    // The style arguments go to FillPointList in its own order, with the point list last.
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 ls, COLORREF lc, UINT16 fs, COLORREF fc) override {
        FillPointList(pDC, zoom, ls, lc, fs, fc, pts);
    }
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override { AddClosedPath(pDC, zoom, pts); }
};

// Fixture that owns one CTavlix50Ctrl made in SetUp; each frame built by MakeBoardFrame is
// attached to this control.
class BoardViewsTest : public SidePaneTest {
protected:
    void SetUp() override { m_control = new CTavlix50Ctrl; }
    // The dialog hook is cleared first so no later dialog runs a test script. The frame is
    // detached from the control before the fixture's own tear-down, and the control is released
    // only after that tear-down.
    void TearDown() override {
        AfxSetDialogHook(nullptr);
        if (m_frame) m_frame->SetControl(nullptr);
        SidePaneTest::TearDown();
        m_control->Release();
    }
    // A frame of the control for the document, made in board mode.
    CQivMain* MakeBoardFrame(CQivDoc* doc) {
        // The board-mode flag is set before the frame is created.
        SetBoardModeFlag(1);
        auto* frame = new CQivMain;
        frame->AttachDocument(doc);
        frame->SetControl(m_control);
        // Word documents use the Word frame resource and the others use the show frame. On failure
        // nullptr is returned and m_frame stays unset, so tests assert on the result.
        if (!frame->Create(doc->IsWordDoc() ? IDR_WORD_FRAME : IDR_SHOW_FRAME)) return nullptr;
        // The fixed 800 x 700 size gives the views a known client area for the button arithmetic.
        frame->SetWindowPos(&CWnd::wndTop, 0, 0, 800, 700, SWP_SHOWWINDOW);
        m_frame = frame;
        Pump();
        return frame;
    }
    CWsGraphView* GraphView() { return DYNAMIC_DOWNCAST(CWsGraphView, m_frame->GetCatPane()->GetGraphView()); }
    CWsLocalView* LocalView() { return DYNAMIC_DOWNCAST(CWsLocalView, m_frame->GetCatPane()->GetLocalView()); }
    // The button's screen rect in the view's client coordinates, the space the layout formulas
    // use.
    CRect ButtonRect(CWsBoardTabView* view, int index) {
        CRect rect;
        view->GetButton(index).GetWindowRect(&rect);
        view->ScreenToClient(&rect);
        return rect;
    }
    // A three-point shape in the 200..1200 box, already selected, with line style 2; tests set the
    // control's style to match it.
    CLineShape* AddSelectedShape(CQivPage* page) {
        CBoardElementList* objects = page->GetObjectList();
        auto* shape = new CLineShape(page->GetDocument(), objects);
        shape->points.Add(0, 0);
        shape->points.Add(1000, 0);
        shape->points.Add(1000, 1000);
        shape->SetRect(200, 200, 1200, 1200);
        shape->lineStyle = 2;
        shape->selected = 1;
        objects->Add(shape);
        return shape;
    }
    // Runs the Style button with the chooser driven by the script (given its window).
    void RunStyle(const std::function<void(HWND)>& script, CRect* chooserRect = nullptr) {
        bool ran = false;
        AfxSetDialogHook([&](CDialog& dialog) {
            // The hook runs for whatever dialog opens; ran is true only if that dialog is the
            // chooser.
            ran = dynamic_cast<CWsChooserDlg*>(&dialog) != nullptr;
            // The window rect is read before the script runs.
            if (chooserRect) dialog.GetWindowRect(chooserRect);
            // The script posts its input rather than sending it, so the chooser handles that input
            // in its own modal loop once the hook returns.
            script(dialog.m_hWnd);
        });
        GraphView()->SendMessage(WM_COMMAND, CWsGraphView::kCmdStyle);
        // Cleared right after the command returns so later dialogs in the test are not scripted.
        AfxSetDialogHook(nullptr);
        Pump();
        EXPECT_TRUE(ran) << "the chooser opened";
    }

    CTavlix50Ctrl* m_control = nullptr;
};

}  // namespace

TEST_F(BoardViewsTest, TheDrawingViewHasFiveButtonsInTwoRowsUnderTheGallery) {
    ASSERT_NE(MakeBoardFrame(new CShowDoc), nullptr);
    CWsGraphView* view = GraphView();
    ASSERT_NE(view, nullptr);
    CRect client;
    view->GetClientRect(&client);
    CRect splitter;
    view->GetSplitter().GetWindowRect(&splitter);
    // The splitter fills the view's width and all but its lowest 100 pixels, which hold the
    // buttons.
    EXPECT_EQ(splitter.Height(), client.Height() - 100);
    EXPECT_EQ(splitter.Width(), client.Width());
    const UINT commands[5] = {60010, 60011, 60013, 60014, 60015};
    ASSERT_EQ(view->GetButtonCount(), 5);
    // Three 36-pixel columns take 108 pixels; the rest is split into four equal gaps. Column c
    // starts at (c + 1) g + 36 c. For example, a 200-pixel width gives g = 23 and lefts 23, 82 and
    // 141.
    const int g = (client.Width() - 108) / 4;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((UINT)view->GetButton(i).GetDlgCtrlID(), commands[i]);
        const int column = i % 3;
        // Buttons 0-2 form the upper row at height - 91, and buttons 3 and 4 fill the first two
        // columns of the lower row at height - 46.
        const int y = client.Height() - (i < 3 ? 91 : 46);
        EXPECT_EQ(ButtonRect(view, i), CRect(CPoint((column + 1) * g + 36 * column, y), CSize(36, 36)));
    }
    EXPECT_NE(dynamic_cast<CDrawExtButtonPenColor*>(&view->GetButton(0)), nullptr) << "Color is a swatch";
    EXPECT_NE(dynamic_cast<CDrawExtButtonPenColor*>(&view->GetButton(2)), nullptr) << "Fill Mode is a swatch";

    Shot shot = TakeShot(view, L"board_drawing_view");
    // At x 2, the line at height - 100 is white and the one below is grey, marking the top of the
    // button area. Near the bottom is the area's own colour.
    EXPECT_EQ(shot.At(2, client.Height() - 100), RGB(255, 255, 255));
    EXPECT_EQ(shot.At(2, client.Height() - 99), RGB(128, 128, 128));
    EXPECT_EQ(shot.At(2, client.Height() - 5), RGB(187, 208, 238));

    // The frame's timer shows the control's colours on the swatches.
    m_control->GetDrawStyle().lineColour = RGB(255, 0, 0);
    m_control->GetDrawStyle().fillColour = RGB(0, 0, 255);
    // The refresh timer copies the control's line and fill colours onto the two swatches.
    m_frame->SendMessage(WM_TIMER, CQivMain::kRefreshTimer);
    EXPECT_EQ(static_cast<CDrawExtButtonPenColor&>(view->GetButton(0)).GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(static_cast<CDrawExtButtonPenColor&>(view->GetButton(2)).GetColor(), RGB(0, 0, 255));

    // A view narrower than its buttons gives a negative gap: they start left of its edge.
    view->SetWindowPos(nullptr, 0, 0, 80, client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    // With a width of 80, g = (80 - 108) / 4 = -7 (C++ truncates toward zero), so button 0's left
    // edge is at -7.
    EXPECT_EQ(ButtonRect(view, 0).left, (80 - 108) / 4);
    EXPECT_LT(ButtonRect(view, 0).left, 0);
}

TEST_F(BoardViewsTest, TheStyleButtonsChooserSetsTheLineStyleAndAppliesItWithUndo) {
    CShowDoc* doc = new CShowDoc;
    ASSERT_NE(MakeBoardFrame(doc), nullptr);
    CQivPage* page = doc->GetCurrentPage();
    CLineShape* shape = AddSelectedShape(page);
    // Matches the shape's style, so the chooser opens on code 2.
    m_control->GetDrawStyle().lineStyle = 2;

    // Row 3 is code 5; the popup's bottom-left corner is the button's bottom-right one.
    CRect chooser;
    RunStyle(
        [](HWND dialog) {
            // Row 3 is the fourth row; its centre picks code 5.
            const CRect row = CWsChooserDlg::RowRect(3);
            ::PostMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, At(row.CenterPoint()));
        },
        &chooser);
    CRect button;
    GraphView()->GetButton(1).GetWindowRect(&button);
    // The 103 x 255 popup opens with its left edge at the button's right and its bottom at the
    // button's bottom, so its top is 255 above that.
    EXPECT_EQ(chooser.TopLeft(), CPoint(button.right, button.bottom - 255));
    EXPECT_EQ(chooser.Size(), CSize(103, 255));
    EXPECT_EQ(m_control->GetDrawStyle().lineStyle, 5);
    EXPECT_EQ(shape->lineStyle, 5) << "applied to the selected shape";
    // One undo step (the test shape itself is not one the page can rebuild from it).
    ASSERT_TRUE(page->CanUndo());
    // A single Undo empties the history, so applying the style added exactly one step; ClearUndo
    // then gives the next steps a clean start.
    page->Undo();
    EXPECT_FALSE(page->CanUndo());
    page->ClearUndo();

    // Esc ends it with Cancel: nothing changes.
    RunStyle([](HWND dialog) { ::PostMessageW(dialog, WM_KEYDOWN, VK_ESCAPE, 0); });
    EXPECT_EQ(m_control->GetDrawStyle().lineStyle, 5);

    // A press outside the rows (the left strip, below the last row, off the popup) ends it
    // with OK and the value unchanged.
    for (CPoint outside : {CPoint(10, 70), CPoint(50, 254), CPoint(-200, 40)}) {
        RunStyle([outside](HWND dialog) { ::PostMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, At(outside)); });
        EXPECT_EQ(m_control->GetDrawStyle().lineStyle, 5);
    }
}

TEST_F(BoardViewsTest, ColorAndFillModeSetTheControlsStyleTheSwatchesAndTheSelection) {
    CShowDoc* doc = new CShowDoc;
    ASSERT_NE(MakeBoardFrame(doc), nullptr);
    CLineShape* shape = AddSelectedShape(doc->GetCurrentPage());
    // Starting values that differ from the palette colours picked below, so the changes show.
    shape->lineColour = RGB(0, 0, 0);
    shape->fillStyle = 1000;
    // The picker opens at the screen's left edge, 100 pixels above its bottom; a click on a
    // cell (or a style button, then a cell) chooses.
    auto clickCell = [](HWND dialog, int id) {
        RECT rect{};
        ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        ::PostMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON,
                       MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    };
    CRect picker;
    // The hook records where the picker opened, then picks cell 39.
    AfxSetDialogHook([&](CDialog& dialog) {
        dialog.GetWindowRect(&picker);
        clickCell(dialog.m_hWnd, IDC_COLOR_CELL_FIRST + 39);
    });
    GraphView()->SendMessage(WM_COMMAND, CWsGraphView::kCmdColor);
    Pump();
    // Opens at the screen's left edge, 100 pixels above its bottom.
    EXPECT_EQ(picker.TopLeft(), CPoint(0, GetScreenSize().cy - 100));
    EXPECT_EQ(m_control->GetDrawStyle().lineColour, ColorPaletteEntry(39));
    EXPECT_EQ(shape->lineColour, ColorPaletteEntry(39)) << "the selection takes it";
    EXPECT_EQ(static_cast<CDrawExtButtonPenColor&>(GraphView()->GetButton(0)).GetColor(), ColorPaletteEntry(39));
    // Applying the colour to the selected shape records an undo step.
    EXPECT_TRUE(doc->GetCurrentPage()->CanUndo());

    // Fill Mode uses the same picker, here with cell 12, and sets the fill colour.
    AfxSetDialogHook([&](CDialog& dialog) { clickCell(dialog.m_hWnd, IDC_COLOR_CELL_FIRST + 12); });
    GraphView()->SendMessage(WM_COMMAND, CWsGraphView::kCmdFillMode);
    Pump();
    EXPECT_EQ(m_control->GetDrawStyle().fillColour, ColorPaletteEntry(12));
    EXPECT_EQ(shape->fillColour, ColorPaletteEntry(12));
    EXPECT_EQ(static_cast<CDrawExtButtonPenColor&>(GraphView()->GetButton(2)).GetColor(), ColorPaletteEntry(12));

    // Cancelled pickers change nothing.
    AfxSetDialogHook([](CDialog& dialog) { ::PostMessageW(dialog.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0); });
    GraphView()->SendMessage(WM_COMMAND, CWsGraphView::kCmdColor);
    GraphView()->SendMessage(WM_COMMAND, CWsGraphView::kCmdFillMode);
    Pump();
    EXPECT_EQ(m_control->GetDrawStyle().lineColour, ColorPaletteEntry(39));
    EXPECT_EQ(m_control->GetDrawStyle().fillColour, ColorPaletteEntry(12));
}

TEST_F(BoardViewsTest, TheChoosersRowsAndPictures) {
    struct Case {
        CPoint at;
        UINT16 code;
    };
    // Rows start at y 1 and are 21 pixels tall, with codes 2 to 13. So y 1-21 is code 2, y 22
    // starts code 3, y 64 = 1 + 3 × 21 starts code 5, and y 252 is the last pixel of code 13.
    // Points at x 23 or 101, y 0 or 253, or negative give 0.
    const Case cases[] = {{{24, 1}, 2},  {{100, 21}, 2}, {{50, 22}, 3}, {{50, 64}, 5},  {{50, 252}, 13},
                          {{23, 30}, 0}, {{101, 30}, 0}, {{50, 0}, 0},  {{50, 253}, 0}, {{-5, -5}, 0}};
    for (const Case& c : cases) EXPECT_EQ(CWsChooserDlg::CodeAt(c.at), c.code) << c.at.x << "," << c.at.y;
    // The bitmap id depends on the code and on whether the row is current; codes outside 2-13 give
    // 0.
    EXPECT_EQ(CWsChooserDlg::SampleBitmap(2, false), 7033u);
    EXPECT_EQ(CWsChooserDlg::SampleBitmap(2, true), 7034u);
    EXPECT_EQ(CWsChooserDlg::SampleBitmap(12, true), 7040u);
    EXPECT_EQ(CWsChooserDlg::SampleBitmap(1, true), 0u) << "outside 2-13 no row is highlighted";
    EXPECT_EQ(CWsChooserDlg::SampleBitmap(14, true), 0u);

    // The rows as drawn: the current one's sample differs from the same row not current.
    auto render = [](UINT16 value) {
        std::vector<COLORREF> row;
        AfxSetDialogHook([&](CDialog& dialog) {
            dialog.UpdateWindow();
            HDC dc = ::GetDC(dialog.m_hWnd);
            const CRect box = CWsChooserDlg::RowRect(3);
            for (int x = box.left; x < box.right; x += 3)
                for (int y = box.top; y < box.bottom; y += 2) row.push_back(::GetPixel(dc, x, y));
            ::ReleaseDC(dialog.m_hWnd, dc);
            ::PostMessageW(dialog.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        CWsChooserDlg chooser(value, 200, 400);
        EXPECT_EQ(chooser.DoModal(), IDCANCEL);
        AfxSetDialogHook(nullptr);
        return row;
    };
    // Value 5 makes row 3 current and changes its pixels; values 1 and 7 both leave it plain.
    EXPECT_NE(render(5), render(7)) << "row 3 highlighted only for code 5";
    EXPECT_EQ(render(1), render(7)) << "a value outside 2-13 highlights nothing";
}

TEST_F(BoardViewsTest, TheLocalViewsTogglesFollowTheControlAndTheCameraIsMissing) {
    CShowDoc* doc = new CShowDoc;
    ASSERT_NE(MakeBoardFrame(doc), nullptr);
    CWsLocalView* view = LocalView();
    ASSERT_NE(view, nullptr);
    // The splitter and both panes are shared with the side pane's Local tree and list.
    EXPECT_EQ(view->GetSplitter().GetDlgCtrlID(), 10006);
    EXPECT_EQ(view->GetTreePane(), m_frame->GetCatPane()->GetLocalTree());
    EXPECT_EQ(view->GetListPane(), m_frame->GetCatPane()->GetLocalList());
    const UINT commands[6] = {60020, 60021, 60022, 60023, 60024, 60025};
    ASSERT_EQ(view->GetButtonCount(), 6);
    CRect client;
    view->GetClientRect(&client);
    // The same gap layout as the Drawing view, with six buttons in two full rows of three.
    const int g = (client.Width() - 108) / 4;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ((UINT)view->GetButton(i).GetDlgCtrlID(), commands[i]);
        EXPECT_EQ(ButtonRect(view, i).TopLeft(),
                  CPoint((i % 3 + 1) * g + 36 * (i % 3), client.Height() - (i < 3 ? 91 : 46)));
    }

    // Transparent and Zoom by ratio toggle the control's flags, which the frame answers
    // for its pictures; the timer shows them pressed.
    EXPECT_FALSE(m_frame->UsesTransparentPictures());
    // Transparent sets the control's flag, and the frame reports its pictures as transparent from
    // then on.
    view->SendMessage(WM_COMMAND, 60020);
    EXPECT_TRUE(m_control->IsTransparentPicture());
    EXPECT_TRUE(m_frame->UsesTransparentPictures());
    // Zoom by ratio toggles: on here and off again below, with the timer showing each state as the
    // button's check.
    view->SendMessage(WM_COMMAND, 60021);
    EXPECT_TRUE(m_frame->KeepsPictureProportions());
    m_frame->SendMessage(WM_TIMER, CQivMain::kRefreshTimer);
    EXPECT_TRUE(view->GetButton(0).IsChecked());
    EXPECT_TRUE(view->GetButton(1).IsChecked());
    // Insert Selected Image stays disabled while the list has no selected picture.
    EXPECT_FALSE(view->GetButton(2).IsWindowEnabled()) << "no picture selected";
    view->SendMessage(WM_COMMAND, 60021);
    m_frame->SendMessage(WM_TIMER, CQivMain::kRefreshTimer);
    EXPECT_FALSE(m_frame->KeepsPictureProportions());
    EXPECT_FALSE(view->GetButton(1).IsChecked());
    EXPECT_TRUE(view->GetButton(0).IsChecked());

    // No camera: the message, and nothing inserted.
    CBoxAnswers boxes;
    const std::vector<CString>& messages = boxes.shown;
    const int before = doc->GetCurrentPage()->GetObjectList()->GetCount();
    // The camera command shows one message and adds no object.
    view->SendMessage(WM_COMMAND, 60025);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(std::wstring(messages[0]), L"Not found video device.");
    EXPECT_EQ(doc->GetCurrentPage()->GetObjectList()->GetCount(), before);
}

TEST_F(BoardViewsTest, SaveMenusFollowTheDocumentKind) {
    struct Case {
        const char* name;
        CQivDoc* (*make)();
        bool exportWord;
        bool close;
    };
    const Case cases[] = {
        {"presentation", [] { return (CQivDoc*)new CShowDoc; }, false, true},
        {"whiteboard", [] { return (CQivDoc*)new CScreenDoc; }, false, false},
        {"word document", [] { return (CQivDoc*)new CWordDoc; }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(MakeBoardFrame(c.make()), nullptr);
        std::vector<PaneMenuItem> save = BuildPaneSaveMenu(GraphView());
        std::vector<UINT> ids;
        for (const PaneMenuItem& item : save) ids.push_back(item.command);
        // A command of 0 is a separator. For example, a whiteboard gives {57603, 57604, 0, 35008,
        // 35007}, while a Word document adds 35006 before 35008 and ends with 0 and 57602.
        std::vector<UINT> expected = {57603, 57604, 0};
        if (c.exportWord) expected.push_back(35006);
        expected.insert(expected.end(), {35008, 35007});
        if (c.close) expected.insert(expected.end(), {0, 57602});
        EXPECT_EQ(ids, expected);
        std::vector<PaneMenuItem> insert = BuildPaneInsertMenu(LocalView());
        ASSERT_GE(insert.size(), 5u);
        EXPECT_EQ(insert[0].command, 35003u);
        EXPECT_EQ(insert[2].command, 35004u);
        EXPECT_EQ(insert[4].command, 57601u);
        // The insert menu's last entry is a command, never a separator.
        EXPECT_NE(insert.back().command, 0u) << "never ends with a separator";
        // Each frame is detached and destroyed, and m_frame is cleared, so the next case builds a
        // fresh frame and TearDown never touches a destroyed one.
        m_frame->SetControl(nullptr);
        m_frame->DestroyWindow();
        m_frame = nullptr;
    }
}

TEST_F(BoardViewsTest, InsertSelectedImagePageTakesTheGridsPictureForTheWhiteboard) {
    ASSERT_NE(MakeBoardFrame(new CShowDoc), nullptr);
    CWsLocalView* view = LocalView();
    auto* grid = dynamic_cast<CWsFileGrid*>(view->GetListPane());
    ASSERT_NE(grid, nullptr);
    // A GUID-named bitmap in the temp folder, so runs do not collide; it is deleted at the end.
    const CString path = GetTempDir() + NewGuidString() + L".bmp";
    {
        // The red 40 x 30 picture is written inside a scope so its memory DC is gone before the
        // grid reads the file.
        CMemDC picture(40, 30, RGB(200, 0, 0));
        ASSERT_TRUE(CPictureWriter::SaveBitmap(picture.GetBitmap(), path));
    }
    grid->AddFile(path);
    grid->Refresh();
    ASSERT_EQ(grid->GetCount(), 1);
    // The timer updates the button state: disabled with no selected cell, enabled once cell 0 is
    // pressed.
    m_frame->SendMessage(WM_TIMER, CQivMain::kRefreshTimer);
    EXPECT_FALSE(view->GetButton(2).IsWindowEnabled()) << "nothing selected yet";
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(grid->GetCellRect(0).CenterPoint()));
    ASSERT_EQ(grid->GetCurrentIndex(), 0);
    m_frame->SendMessage(WM_TIMER, CQivMain::kRefreshTimer);
    EXPECT_TRUE(view->GetButton(2).IsWindowEnabled());

    // The command hands the selected file's path to the control and clears the grid's selection.
    view->SendMessage(WM_COMMAND, 60022);
    EXPECT_EQ(std::wstring(m_control->GetImagePath()), std::wstring(path));
    EXPECT_EQ(grid->GetCurrentIndex(), -1) << "the selection is used up";
    m_frame->SendMessage(WM_TIMER, CQivMain::kRefreshTimer);
    EXPECT_FALSE(view->GetButton(2).IsWindowEnabled());
    // With nothing selected the button changes nothing.
    m_control->SetImagePath(L"");
    view->SendMessage(WM_COMMAND, 60022);
    EXPECT_TRUE(m_control->GetImagePath().IsEmpty());
    ::DeleteFileW(path);
}
