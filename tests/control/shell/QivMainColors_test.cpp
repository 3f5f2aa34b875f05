// The frame's line, fill and shadow colour commands on a page with a selected filled shape:
// the pickers they open (driven by clicks), the control's drawing style they change and the
// selection they colour; and where the pickers open.
#include <gtest/gtest.h>

#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/drawing/PresetShape.h"
#include "control/res/CommandIds.h"
#include "control/res/DialogIds.h"
#include "control/res/MenuIds.h"
#include "control/shell/ColorPickDlg.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "tests/control/shell/DialogDriver.h"
#include "tests/support/TestDocument.h"

using namespace dialogdriver;

namespace {

class CFilledShape : public CPresetShape {
public:
    CFilledShape(CQivDoc* doc, CDocElement* parent) : CPresetShape(doc, parent, 0x7f01) {}
    bool FillApplies() override { return true; }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 ls, COLORREF lc, UINT16 fs, COLORREF fc) override {
        FillPointList(pDC, zoom, ls, lc, fs, fc, pts);
    }
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override { AddClosedPath(pDC, zoom, pts); }
};

class CStateUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { enabled = bOn; }
    BOOL enabled = TRUE;
};

POINT CentreOf(HWND dialog, int id) {
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ClickIn(HWND dialog, int id) {
    POINT p = CentreOf(dialog, id);
    ::PostMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
}

class ColorCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
        UseModuleResources();
        SetUpControl();
    }
    static void TearDownTestSuite() { FreeResourceModule(); }
    void SetUp() override {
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
        AfxSetDialogHook(nullptr);
        SetBoardModeFlag(0);
        doc.objects().DeleteAll();
        frame.SetControl(nullptr);
        frame.SetDocument(nullptr);
        doc.SetHost(&doc.frame);
        control->Release();
    }
    DrawStyle& style() { return control->GetDrawStyle(); }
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
    void Command(UINT id) { frame.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    BOOL Enabled(UINT id) {
        CStateUI state;
        state.m_nID = id;
        state.DoUpdate(&frame, FALSE);
        return state.enabled;
    }
    // The next picker: its preset colour read, then the control clicked.
    void NextPicker(int id, DWORD* preset = nullptr, int* presetStyle = nullptr) {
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
    EXPECT_EQ(preset, (DWORD)RGB(0, 85, 0)) << "the selected shape's colour";
    EXPECT_EQ(style().lineColour, (DWORD)RGB(170, 85, 255));
    EXPECT_EQ(shape->lineColour, (DWORD)RGB(170, 85, 255));
    EXPECT_EQ(doc.page().undoSteps, 1);

    // A cancelled picker changes nothing.
    NextPicker(0);
    AfxSetDialogHook([](CDialog& d) { PostKey(d.GetSafeHwnd(), VK_ESCAPE); });
    Command(ID_OBJECT_LINE_COLOR);
    EXPECT_EQ(doc.page().undoSteps, 1);

    // The toolbar button's face applies the current colour.
    style().lineColour = RGB(9, 9, 9);
    Command(ID_OBJECT_LINE_COLOR_PICK);
    EXPECT_EQ(shape->lineColour, (DWORD)RGB(9, 9, 9));
}

TEST_F(ColorCommandsTest, FillOpensWithoutASelectionAndThenOnlySetsTheCurrentFill) {
    CFilledShape* unselected = AddShape(false);
    EXPECT_FALSE(Enabled(ID_OBJECT_FILL_COLOR));
    int presetStyle = 0;
    DWORD preset = 0;
    NextPicker(IDC_HATCH_FIRST + 4, &preset, &presetStyle);  // CROSS
    Command(ID_OBJECT_FILL_COLOR);
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(preset, (DWORD)RGB(2, 2, 2)) << "the current fill";
    EXPECT_EQ(presetStyle, 1001);
    EXPECT_EQ(style().fillStyle, 4);
    EXPECT_EQ(style().fillColour, (DWORD)RGB(2, 2, 2)) << "a style button leaves the colour";
    EXPECT_EQ(unselected->fillStyle, 1001) << "no object changed";
    EXPECT_EQ(doc.page().undoSteps, 0);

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
        doc.objects().DeleteAll();
        style().shadowColour = RGB(3, 3, 3);
        CFilledShape* shape = AddShape(true);
        DWORD preset = 0;
        NextPicker(c.button, &preset);
        Command(ID_OBJECT_SHADOW);
        EXPECT_EQ(preset, (DWORD)RGB(3, 3, 3)) << "the control's shadow colour";
        EXPECT_EQ(shape->shadowColour, c.objects);
        EXPECT_EQ(style().shadowColour, c.current);
    }
    EXPECT_TRUE(Enabled(ID_OBJECT_SHADOW));
    SetBoardModeFlag(1);
    EXPECT_FALSE(Enabled(ID_OBJECT_SHADOW)) << "not in board mode";
    pickers = 0;
    NextPicker(kCell39);
    Command(ID_OBJECT_SHADOW);
    EXPECT_EQ(pickers, 0);
}

TEST_F(ColorCommandsTest, APickerOpensUnderTheToolbarsUndoButton) {
    doc.word = true;  // a frame without a page view
    auto* shown = new CQivMain;  // deletes itself with its window
    shown->SetDocument(&doc);
    shown->SetControl(control);
    ASSERT_TRUE(shown->Create(IDR_WORD_FRAME));
    shown->ShowWindow(SW_SHOW);
    doc.SetHost(shown);
    AddShape(true);

    CKvoPToolBar& bar = shown->GetToolBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    const int undo = bar.CommandToIndex(ID_EDIT_UNDO);
    ASSERT_GE(undo, 0);
    CRect button = bar.GetItemRect(undo);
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
    AfxSetDialogHook(nullptr);
    doc.SetHost(&frame);
    shown->SetControl(nullptr);
    shown->SetDocument(nullptr);
    shown->DestroyWindow();
}
