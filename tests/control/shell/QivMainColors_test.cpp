// The frame's line, fill and shadow colour commands on a page with a selected filled shape:
// the pickers they open (driven by clicks), the control's drawing style they change and the
// selection they colour; and where the pickers open.
#include <gtest/gtest.h>

#include "control/base/Units.h"
#include "control/drawing/PresetShape.h"
#include "control/res/CommandIds.h"
#include "control/res/DialogIds.h"
#include "control/res/MenuIds.h"
#include "control/widgets/ColorPickDlg.h"
#include "control/widgets/DrawExtToolButtons.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "tests/control/shell/DialogDriver.h"
#include "tests/control/widgets/EnglishDialogTest.h"
#include "tests/support/TestDocument.h"

using namespace dialogdriver;

namespace {

// A preset shape that reports that fill applies and draws its points as a filled, closed outline,
// giving the colour commands a shape that takes line, fill and shadow colours.
class CFilledShape : public CPresetShape {
public:
    CFilledShape(CDocContext* doc, CDocElement* parent) : CPresetShape(doc, parent, 0x7f01) {}
    bool FillApplies() override { return true; }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 ls, COLORREF lc, UINT16 fs, COLORREF fc) override {
        FillPointList(pDC, zoom, ls, lc, fs, fc, pts);
    }
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override { AddClosedPath(pDC, zoom, pts); }
};

// Records the last Enable call; starting TRUE means a command whose update handler never calls
// Enable reads as enabled.
class CStateUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { enabled = bOn; }
    BOOL enabled = TRUE;
};

// GetWindowRect gives screen coordinates; mapping the RECT as two POINTs turns both corners into
// the dialog's client coordinates, so a control at (10, 20)-(30, 40) gives (20, 30).
POINT CentreOf(HWND dialog, int id) {
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Only a button-down is posted, to the dialog rather than the control, so it waits in the queue
// until the picker's modal loop runs after the hook returns; the picker has to choose on that
// press alone.
void ClickIn(HWND dialog, int id) {
    POINT p = CentreOf(dialog, id);
    ::PostMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
}

// SetUp links frame, document and control and seeds the control's style with colours no shape
// uses, so a preset shows whether it came from the style or from a selected shape.
class ColorCommandsTest : public EnglishDialogTest {
protected:
    void SetUp() override {
        // Board mode is cleared before and after each test, so a test that turns it on leaves no
        // trace.
        SetBoardModeFlag(0);
        control = new CTavlix50Ctrl;
        frame.SetDocument(&doc);
        frame.SetControl(control);
        doc.SetHost(&frame);
        style().lineColour = RGB(1, 1, 1);
        style().fillStyle = 1001;
        style().fillColour = RGB(2, 2, 2);
        style().shadowColour = RGB(3, 3, 3);
    }
    void TearDown() override {
        // The base teardown runs first; then the objects are deleted and the links undone before
        // the control's reference is released.
        EnglishDialogTest::TearDown();
        SetBoardModeFlag(0);
        doc.objects().DeleteAll();
        frame.SetControl(nullptr);
        frame.SetDocument(nullptr);
        // The document goes back to its own frame so it refers to no fixture member once the
        // fixture is gone.
        doc.SetHost(&doc.frame);
        control->Release();
    }
    // A reference into the control's style: writes here change what the commands read and set.
    DrawStyle& style() { return control->GetDrawStyle(); }
    // Three points in a 1000-twip box placed at 200, with line and fill colours unlike every
    // seeded style colour; the shape goes into the document's object list, which TearDown empties.
    CFilledShape* AddShape(bool selected) {
        auto* shape = new CFilledShape(&doc, &doc.objects());
        shape->points.Add(0, 0);
        shape->points.Add(1000, 0);
        shape->points.Add(1000, 1000);
        shape->SetRect(200, 200, 1200, 1200);
        shape->lineColour = RGB(0, 85, 0);
        shape->fillStyle = 1001;
        shape->fillColour = RGB(0, 0, 85);
        shape->shadowColour = RGB(0, 0, 0);
        shape->selected = selected ? 1 : 0;
        doc.objects().Add(shape);
        return shape;
    }
    // Routes the id as a menu command would; any picker it opens runs modally and has closed again
    // by the time this returns.
    void Command(UINT id) { frame.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // DoUpdate with FALSE leaves a command that has no update handler enabled, so a FALSE result
    // can only come from a handler.
    BOOL Enabled(UINT id) {
        CStateUI state;
        state.m_nID = id;
        state.DoUpdate(&frame, FALSE);
        return state.enabled;
    }
    // The next picker: its preset colour read, then the control clicked.
    void NextPicker(int id, DWORD* preset = nullptr, int* presetStyle = nullptr) {
        // The hook stays installed for every later dialog until replaced; it captures id and the
        // pointers by value, so they must still point at live variables when a picker opens, and
        // pickers counts each dialog it sees.
        AfxSetDialogHook([=](CDialog& d) {
            if (auto* picker = dynamic_cast<CColorPickerBase*>(&d); picker && preset) *preset = picker->m_color;
            if (auto* hatch = dynamic_cast<CHatchPickDlg*>(&d); hatch && presetStyle) *presetStyle = hatch->m_fillStyle;
            ++pickers;
            ClickIn(d.GetSafeHwnd(), id);
        });
    }

    CTestDocument doc;
    CQivMain frame;
    CTavlix50Ctrl* control = nullptr;
    int pickers = 0;
};

constexpr int kCell39 = IDC_COLOR_CELL_FIRST + 39;  // RGB(170, 85, 255)

}  // namespace

TEST_F(ColorCommandsTest, LineColourPicksFromTheSelectionAndBecomesTheCurrentOne) {
    NextPicker(kCell39);
    Command(ID_OBJECT_LINE_COLOR);
    // With nothing selected the command opens no picker, and the style keeps RGB(1, 1, 1).
    EXPECT_EQ(pickers, 0) << "nothing selected takes a line colour: no picker";
    EXPECT_FALSE(Enabled(ID_OBJECT_LINE_COLOR));
    EXPECT_EQ(style().lineColour, (DWORD)RGB(1, 1, 1));

    CFilledShape* shape = AddShape(true);
    EXPECT_TRUE(Enabled(ID_OBJECT_LINE_COLOR));
    EXPECT_TRUE(Enabled(ID_OBJECT_LINE_COLOR_PICK));
    DWORD preset = 0;
    NextPicker(kCell39, &preset);
    Command(ID_OBJECT_LINE_COLOR);
    EXPECT_EQ(pickers, 1);
    // The preset is the shape's RGB(0, 85, 0), not the style's RGB(1, 1, 1); the chosen cell then
    // goes to both style and shape as one undo step.
    EXPECT_EQ(preset, (DWORD)RGB(0, 85, 0)) << "the selected shape's colour";
    EXPECT_EQ(style().lineColour, (DWORD)RGB(170, 85, 255));
    EXPECT_EQ(shape->lineColour, (DWORD)RGB(170, 85, 255));
    EXPECT_EQ(doc.page().undoSteps, 1);

    // A cancelled picker changes nothing.
    NextPicker(0);
    // Escape cancels the picker; the undo count staying at 1 shows nothing was applied.
    AfxSetDialogHook([](CDialog& d) { PostKey(d.GetSafeHwnd(), VK_ESCAPE); });
    Command(ID_OBJECT_LINE_COLOR);
    EXPECT_EQ(doc.page().undoSteps, 1);

    // The toolbar button's face applies the current colour.
    style().lineColour = RGB(9, 9, 9);
    // The shape gets the style's RGB(9, 9, 9) although the installed hook would cancel any picker,
    // so the colour comes from the style itself.
    Command(ID_OBJECT_LINE_COLOR_PICK);
    EXPECT_EQ(shape->lineColour, (DWORD)RGB(9, 9, 9));
}

TEST_F(ColorCommandsTest, FillOpensWithoutASelectionAndThenOnlySetsTheCurrentFill) {
    CFilledShape* unselected = AddShape(false);
    // The fill command is greyed with no selection, yet run directly it still opens a picker,
    // preset with the style's fill colour and fill style.
    EXPECT_FALSE(Enabled(ID_OBJECT_FILL_COLOR));
    int presetStyle = 0;
    DWORD preset = 0;
    // The fifth hatch button sets fill style 4 and leaves the colour; with nothing selected only
    // the style changes and no undo step is made.
    NextPicker(IDC_HATCH_FIRST + 4, &preset, &presetStyle);  // CROSS
    Command(ID_OBJECT_FILL_COLOR);
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(preset, (DWORD)RGB(2, 2, 2)) << "the current fill";
    EXPECT_EQ(presetStyle, 1001);
    EXPECT_EQ(style().fillStyle, 4);
    EXPECT_EQ(style().fillColour, (DWORD)RGB(2, 2, 2)) << "a style button leaves the colour";
    EXPECT_EQ(unselected->fillStyle, 1001) << "no object changed";
    EXPECT_EQ(doc.page().undoSteps, 0);

    // Once the shape is selected the preset comes from it, and picking a colour also copies its
    // fill style 1001 into the style, replacing the 4 set above.
    unselected->selected = 1;
    EXPECT_TRUE(Enabled(ID_OBJECT_FILL_COLOR));
    NextPicker(kCell39, &preset, &presetStyle);
    Command(ID_OBJECT_FILL_COLOR);
    EXPECT_EQ(preset, (DWORD)RGB(0, 0, 85)) << "the selected shape's fill";
    EXPECT_EQ(presetStyle, 1001);
    EXPECT_EQ(style().fillColour, (DWORD)RGB(170, 85, 255));
    EXPECT_EQ(style().fillStyle, 1001) << "the shape's style, taken over";
    EXPECT_EQ(unselected->fillColour, (DWORD)RGB(170, 85, 255));
    EXPECT_EQ(doc.page().undoSteps, 1);
}

TEST_F(ColorCommandsTest, AutomaticShadowGoesToTheSelectionButNotIntoTheCurrentStyle) {
    // objects is the shadow the selected shape gets and current the style's shadow afterwards:
    // Auto reaches the shape as 0x80000004 while the style keeps RGB(3, 3, 3); None and a cell go
    // to both.
    const struct {
        const char* name;
        int button;
        DWORD objects;
        DWORD current;
    } cases[] = {
        {"Auto", IDC_COLOR_AUTO, 0x80000004, RGB(3, 3, 3)},
        {"None", IDC_COLOR_NONE, 0x80000003, 0x80000003},
        {"a colour", kCell39, RGB(170, 85, 255), RGB(170, 85, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty page and the seeded shadow, so no case sees the previous
        // one's result.
        doc.objects().DeleteAll();
        style().shadowColour = RGB(3, 3, 3);
        CFilledShape* shape = AddShape(true);
        DWORD preset = 0;
        NextPicker(c.button, &preset);
        Command(ID_OBJECT_SHADOW);
        // The preset is the style's shadow, not the shape's RGB(0, 0, 0).
        EXPECT_EQ(preset, (DWORD)RGB(3, 3, 3)) << "the control's shadow colour";
        EXPECT_EQ(shape->shadowColour, c.objects);
        EXPECT_EQ(style().shadowColour, c.current);
    }
    EXPECT_TRUE(Enabled(ID_OBJECT_SHADOW));
    // In board mode the shadow command is greyed and opens no picker; pickers is reset so only
    // this call is counted.
    SetBoardModeFlag(1);
    EXPECT_FALSE(Enabled(ID_OBJECT_SHADOW)) << "not in board mode";
    pickers = 0;
    NextPicker(kCell39);
    Command(ID_OBJECT_SHADOW);
    EXPECT_EQ(pickers, 0);
}

// --- the split colour buttons of the standard toolbar -----------------------------------------

namespace {

// A frame made from the word frame's resources and shown, with the test's document.
class ShownFrameTest : public ColorCommandsTest {
protected:
    // The frame is shown topmost at 800 by 600 and laid out so its toolbar has real button
    // rectangles and pixels that BarPixel and the cursor tests can read; the document is then
    // hosted by it.
    void SetUp() override {
        ColorCommandsTest::SetUp();
        doc.word = true;       // a frame without a page view
        shown = new CQivMain;  // deletes itself with its window
        shown->SetDocument(&doc);
        shown->SetControl(control);
        ASSERT_TRUE(shown->Create(IDR_WORD_FRAME));
        ::SetWindowPos(shown->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 800, 600, SWP_SHOWWINDOW);
        shown->RecalcLayout();
        doc.SetHost(shown);
    }
    // The hook is cleared first; the document returns to the fixture's frame, and the shown frame
    // is detached from control and document before its window is destroyed, so the base teardown
    // still finds both.
    void TearDown() override {
        AfxSetDialogHook(nullptr);
        doc.SetHost(&frame);
        if (shown) {
            shown->SetControl(nullptr);
            shown->SetDocument(nullptr);
            shown->DestroyWindow();
        }
        ColorCommandsTest::TearDown();
    }
    // DYNAMIC_DOWNCAST gives null when the button at that command's index is not a colour button.
    CDrawExtColorButton* ColorButton(UINT id) {
        CKvoPToolBar& bar = shown->GetToolBar();
        return DYNAMIC_DOWNCAST(CDrawExtColorButton, bar.GetButton(bar.CommandToIndex(id)));
    }
    BOOL ShownEnabled(UINT id) {
        CStateUI state;
        state.m_nID = id;
        state.DoUpdate(shown, FALSE);
        return state.enabled;
    }
    // The middle of the button's colour bar on the screen.
    COLORREF BarPixel(UINT id) {
        // An erased, synchronous repaint makes the bar draw the current colours before the pixel
        // is read; the frame being topmost keeps other windows off the bar.
        CKvoPToolBar& bar = shown->GetToolBar();
        ::RedrawWindow(bar.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        CRect strip = CDrawExtColorButton::ColorBarRect(bar.GetItemRect(bar.CommandToIndex(id)));
        HDC dc = ::GetDC(bar.GetSafeHwnd());
        const COLORREF pixel = ::GetPixel(dc, (strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2);
        ::ReleaseDC(bar.GetSafeHwnd(), dc);
        return pixel;
    }

    CQivMain* shown = nullptr;
};

}  // namespace

TEST_F(ShownFrameTest, TheStandardToolbarGetsTheSplitColourButtons) {
    const struct {
        UINT id;
        UINT dropDown;
    } buttons[] = {{ID_FORMAT_TEXT_COLOR_PICK, ID_FORMAT_TEXT_COLOR},
                   {ID_OBJECT_LINE_COLOR_PICK, ID_OBJECT_LINE_COLOR},
                   {ID_OBJECT_FILL_COLOR_PICK, ID_OBJECT_FILL_COLOR}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.id);
        CDrawExtColorButton* button = ColorButton(b.id);
        ASSERT_NE(button, nullptr);
        // The drop-down id is the colour command without _PICK, and the shown frame owns each
        // button.
        EXPECT_EQ(button->GetDropDownId(), b.dropDown);
        EXPECT_EQ(button->GetOwnerWnd(), shown);
        EXPECT_TRUE(button->m_bDrawDownArrow) << "a drop-down arrow beside its face";
    }
    // A reset of the standard toolbar brings them back; of another bar, nothing changes.
    CKvoPToolBar& bar = shown->GetToolBar();
    // A plain button replaces the line colour button; resetting the pen bar leaves it plain, and
    // only resetting the standard bar puts the split button back.
    bar.ReplaceButton(ID_OBJECT_LINE_COLOR_PICK, CKvoPToolbarButton(ID_OBJECT_LINE_COLOR_PICK, 0));
    shown->SendMessage(KVO_TOOLBAR_RESETTOOLBAR, IDR_PEN_BAR);
    EXPECT_EQ(ColorButton(ID_OBJECT_LINE_COLOR_PICK), nullptr);
    shown->SendMessage(KVO_TOOLBAR_RESETTOOLBAR, IDR_STANDARD_BAR);
    EXPECT_NE(ColorButton(ID_OBJECT_LINE_COLOR_PICK), nullptr);
}

TEST_F(ShownFrameTest, TheButtonsShowTheCurrentColoursAndGreyWithoutATakingSelection) {
    style().lineColour = RGB(170, 85, 255);
    // The fill is an automatic value; the second colour passed to SetAutoColours is what the fill
    // button is expected to show.
    style().fillColour = 0x80000002;
    doc.SetAutoColours(RGB(0, 0, 0), RGB(255, 255, 0));
    // The update passes run for their effect on the buttons; with nothing selected the line button
    // holds no colour and its bar draws grey.
    ShownEnabled(ID_OBJECT_LINE_COLOR_PICK);
    ShownEnabled(ID_OBJECT_FILL_COLOR_PICK);
    EXPECT_FALSE(ColorButton(ID_OBJECT_LINE_COLOR_PICK)->HasColor());
    EXPECT_EQ(BarPixel(ID_OBJECT_LINE_COLOR_PICK), RGB(128, 128, 128)) << "nothing selected: grey";

    AddShape(true);  // its own line colour is RGB(0, 85, 0)
    EXPECT_TRUE(ShownEnabled(ID_OBJECT_LINE_COLOR_PICK));
    EXPECT_TRUE(ShownEnabled(ID_OBJECT_FILL_COLOR_PICK));
    EXPECT_EQ(ColorButton(ID_OBJECT_LINE_COLOR_PICK)->GetColor(), RGB(170, 85, 255))
        << "the control's, not the shape's";
    EXPECT_EQ(ColorButton(ID_OBJECT_FILL_COLOR_PICK)->GetColor(), RGB(255, 255, 0)) << "the document's automatic fill";
    EXPECT_EQ(BarPixel(ID_OBJECT_LINE_COLOR_PICK), RGB(170, 85, 255));
    EXPECT_EQ(BarPixel(ID_OBJECT_FILL_COLOR_PICK), RGB(255, 255, 0));
}

TEST_F(ShownFrameTest, TheArrowOpensTheDialogAndTheFaceIsLeftToTheCommand) {
    AddShape(true);
    CKvoPToolBar& bar = shown->GetToolBar();
    CDrawExtColorButton* button = ColorButton(ID_OBJECT_LINE_COLOR_PICK);
    ASSERT_NE(button, nullptr);
    int opened = 0;
    // Each picker is counted and closed with Escape, so every OnClick returns with no colour
    // applied.
    AfxSetDialogHook([&](CDialog& d) {
        opened += dynamic_cast<CColorPickDlg*>(&d) != nullptr;
        PostKey(d.GetSafeHwnd(), VK_ESCAPE);
    });
    const CRect rect = button->Rect();
    // OnClick decides by the real cursor position, so moveTo puts the screen cursor at a point
    // given in the bar's client coordinates.
    auto moveTo = [&](int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(bar.GetSafeHwnd(), &p);
        ::SetCursorPos(p.x, p.y);
    };
    // Four pixels from the left lies on the face, two from the right on the arrow.
    moveTo(rect.left + 4, rect.top + rect.Height() / 2);
    EXPECT_FALSE(button->OnClick(&bar, FALSE)) << "the face: the bar runs the button's command";
    EXPECT_EQ(opened, 0);
    moveTo(rect.right - 2, rect.top + rect.Height() / 2);
    EXPECT_TRUE(button->OnClick(&bar, FALSE));
    EXPECT_EQ(opened, 1) << "the arrow: the line colour dialog";
    moveTo(rect.left + 4, rect.top + rect.Height() / 2);
    EXPECT_TRUE(button->OnClick(&bar, TRUE)) << "a delayed click always drops down";
    EXPECT_EQ(opened, 2);
}

TEST_F(ShownFrameTest, APickerOpensUnderTheToolbarsUndoButton) {
    AddShape(true);
    CKvoPToolBar& bar = shown->GetToolBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    const int undo = bar.CommandToIndex(ID_EDIT_UNDO);
    ASSERT_GE(undo, 0);
    CRect button = bar.GetItemRect(undo);
    // The picker's top-left corner is expected at the undo button's left edge, two pixels below
    // its bottom, in screen coordinates.
    POINT expected{button.left, button.bottom + 2};
    ::ClientToScreen(bar.GetSafeHwnd(), &expected);

    RECT at{};
    AfxSetDialogHook([&](CDialog& d) {
        ::GetWindowRect(d.GetSafeHwnd(), &at);
        PostKey(d.GetSafeHwnd(), VK_ESCAPE);
    });
    shown->OnCmdMsg(ID_OBJECT_LINE_COLOR, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(at.left, expected.x);
    EXPECT_EQ(at.top, expected.y);

    // With the toolbar hidden, the picker is expected centred within 2 pixels on its visible
    // owner, or on the work area when there is none.
    shown->ShowControlBar(&bar, FALSE, FALSE, FALSE);
    RECT owner{};
    AfxSetDialogHook([&](CDialog& d) {
        ::GetWindowRect(d.GetSafeHwnd(), &at);
        HWND ownerWindow = ::GetWindow(d.GetSafeHwnd(), GW_OWNER);
        if (ownerWindow && ::IsWindowVisible(ownerWindow))
            ::GetWindowRect(ownerWindow, &owner);
        else
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &owner, 0);
        PostKey(d.GetSafeHwnd(), VK_ESCAPE);
    });
    shown->OnCmdMsg(ID_OBJECT_SHADOW, CN_COMMAND, nullptr, nullptr);
    EXPECT_NEAR((at.left + at.right) / 2, (owner.left + owner.right) / 2, 2) << "toolbar hidden: centred";
    EXPECT_NEAR((at.top + at.bottom) / 2, (owner.top + owner.bottom) / 2, 2);
}
