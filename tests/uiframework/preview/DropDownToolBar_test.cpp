/*
 * Tests the drop-down toolbar button: a short click runs its default command, holding it past the
 * drop-down delay opens a frame of the source toolbar's buttons, and releasing over one of them
 * runs it and makes it the new default. Further tests cover where that frame is placed, how the
 * button draws, and how a stored button finds its source again. The fixture builds a hidden
 * framework frame holding a hidden source toolbar and an ordinary toolbar with the drop-down
 * button, both owned by a command sink that records what runs. SetUp cuts the static delay to 60
 * and TearDown puts back 500, so every test starts from the same delay.
 */
#include "uiframework/frames/DropDownToolBar.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Gdi.h"
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/DockingDefs.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/PopupMenu.h"

namespace {

// Colours of the strip's three cells, left to right; the drawing test counts pixels equal to
// entries 0 and 1.
const COLORREF kCellColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

// A source toolbar with a resource id of its own, as one loaded from a toolbar resource has.
class CSourceBar : public CKvoPDropDownToolBar {
public:
    // The serialization test changes this id to decide whether a loaded button can find this
    // source.
    void SetResourceId(UINT id) { m_uiOriginalResID = id; }
};

// Three image cells of one colour each, 16 x 15.
HBITMAP MakeStrip() {
    // Width 48 holds three 16-pixel cells, and the negative height makes a top-down 15-row DIB.
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 48;
    bi.bmiHeader.biHeight = -15;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    // The DIB section is selected into a memory DC so GDI can paint it, and the old object is put
    // back before the DC is deleted.
    HBITMAP bmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bmp);
    for (int i = 0; i < 3; i++) {
        HBRUSH brush = ::CreateSolidBrush(kCellColours[i]);
        // Cell i spans x from 16 i to 16 i + 16; cell 2, for example, covers 32 to 48.
        RECT cell{i * 16, 0, i * 16 + 16, 15};
        ::FillRect(dc, &cell, brush);
        ::DeleteObject(brush);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return bmp;
}

// A hidden framework frame holding an ordinary toolbar with one drop-down button, and the
// hidden source toolbar with the buttons 101, 102, a separator and 103.
const int kFiveDelays = 30;  // pump rounds that outlast the fixture's delay five times

class DropDownTest : public ::testing::Test {
protected:
    // A short delay keeps the pump loops brief; kFiveDelays rounds are meant to outlast it.
    void SetUp() override { CKvoPDropDownToolbarButton::s_uiDropDownDelay = 60; }
    // TearDown is also called between the cases of one test, so it must leave every member empty
    // and reusable.
    void TearDown() override {
        if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
        frame = nullptr;
        // Pumping lets messages queued by the frame's destruction run while the sink still exists.
        Pump();
        if (sink.GetSafeHwnd()) sink.DestroyWindow();
        // The bar goes first because the drop-down button it owns points at the source.
        bar.reset();
        source.reset();
        sink.commands.clear();
        CKvoPDropDownToolbarButton::s_uiDropDownDelay = 500;
    }

    // at is the frame's top-left in screen coordinates and align is the ordinary toolbar's
    // alignment.
    void Make(CPoint at = CPoint(80, 80), DWORD align = CBRS_TOP) {
        ASSERT_TRUE(sink.CreateEx(0, nullptr, L"sink", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
        frame = new CKvoPFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"drop-down", WS_POPUP, CRect(at.x, at.y, at.x + 160, at.y + 160)));
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        source = std::make_unique<CSourceBar>();
        bar = std::make_unique<CKvoPToolBar>();

        // Without WS_VISIBLE the source stays hidden; it only supplies buttons and images.
        ASSERT_TRUE(source->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP, CRect(1, 1, 1, 1), 0x3401));
        // Each command's image is id - 101, so 101, 102 and 103 use cells 0, 1 and 2, and 0 marks
        // the separator.
        for (UINT id : {101u, 102u, 0u, 103u}) {
            if (id == 0)
                source->InsertSeparator();
            else
                source->InsertButton(CKvoPToolbarButton(id, (int)(id - 101), nullptr, FALSE, TRUE));
        }
        HBITMAP strip = MakeStrip();
        source->GetStrip()->SetImageSize(CSize(16, 15));
        ASSERT_GE(source->GetStrip()->AddImage(strip), 0);
        ::DeleteObject(strip);
        source->SetOwner(&sink);
        // Commands then go straight to the sink, which is where the tests read them.
        source->m_bRouteCommandsViaFrame = FALSE;

        // CalcFixedLayout's second argument asks for a horizontal layout, so a left or right
        // alignment passes FALSE.
        const BOOL vertical = (align & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
        ASSERT_TRUE(bar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | align, CRect(1, 1, 1, 1), 0x3402));
        bar->SetOwner(&sink);
        bar->m_bRouteCommandsViaFrame = FALSE;
        bar->InsertButton(CKvoPToolbarButton(201, -1, L"A", FALSE, TRUE));
        button = new CKvoPDropDownToolbarButton(L"Shapes", source.get());
        ASSERT_GE(bar->InsertButtonObject(button), 0);
        // Sizing the bar to its fixed layout gives the drop-down button a real rectangle for
        // Centre to use.
        const CSize size = bar->CalcFixedLayout(FALSE, !vertical);
        bar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        bar->AdjustLayout();
        Pump();
    }

    // In the bar's client coordinates, which is what the mouse messages below carry.
    CPoint Centre() const { return button->Rect().CenterPoint(); }
    void Press() { bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Centre().x, Centre().y)); }
    void Release() { bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Centre().x, Centre().y)); }
    // Returns false if the pump rounds run out before the delayed drop-down opens a frame.
    bool Drop() {
        Press();
        return PumpUntil([&] { return button->GetDropFrame() != nullptr; });
    }
    // A point over the dropped toolbar's button with the command, in the frame's client area.
    CPoint InFrame(UINT id) {
        // Needs an open drop-down frame; the result is a point in that frame's client area because
        // the tests send their mouse messages to the frame itself.
        CKvoPDropDownFrame* dropped = button->GetDropFrame();
        CKvoPToolBar& shown = dropped->m_wndToolBar;
        CPoint pt = shown.GetButton(shown.CommandToIndex(id))->Rect().CenterPoint();
        ::MapWindowPoints(shown.GetSafeHwnd(), dropped->GetSafeHwnd(), &pt, 1);
        return pt;
    }

    CCommandSink sink;
    CKvoPFrameWnd* frame = nullptr;  // deletes itself with its window
    std::unique_ptr<CSourceBar> source;
    std::unique_ptr<CKvoPToolBar> bar;
    CKvoPDropDownToolbarButton* button = nullptr;  // owned by bar
};

TEST_F(DropDownTest, AShortClickRunsTheDefaultCommandWithoutDropping) {
    // The 60 comes from SetUp.
    EXPECT_EQ(CKvoPDropDownToolbarButton::s_uiDropDownDelay, 60u);  // the fixture's; 500 by default
    Make();
    EXPECT_EQ(button->m_nID, 101u) << "the source's first command is the default";
    Press();
    // The press only schedules the drop-down, and the release before the delay cancels it.
    EXPECT_TRUE(button->IsDropDownPending());
    Release();
    EXPECT_FALSE(button->IsDropDownPending());
    Pump();
    EXPECT_EQ(sink.commands, std::vector<UINT>({101}));
    // The delay was cancelled: waiting longer drops nothing.
    EXPECT_FALSE(PumpUntil([&] { return button->GetDropFrame() != nullptr; }, kFiveDelays));
}

TEST_F(DropDownTest, HoldingDropsTheSourceButtonsAndChoosingOneMakesItTheDefault) {
    Make();
    ASSERT_TRUE(Drop());
    CKvoPDropDownFrame* dropped = button->GetDropFrame();
    // Below the button, one pixel left of it, sized to the toolbar + 6.
    CPoint corner(button->Rect().left - 1, button->Rect().bottom);
    bar->ClientToScreen(&corner);
    CRect placed;
    dropped->GetWindowRect(&placed);
    EXPECT_EQ(placed.TopLeft(), corner);
    // The dropped toolbar is laid out vertically, matching the column checked below.
    const CSize shown = dropped->m_wndToolBar.CalcFixedLayout(FALSE, FALSE);
    EXPECT_EQ(placed.Size(), CSize(shown.cx + 6, shown.cy + 6));
    EXPECT_EQ(dropped->m_wndToolBar.GetCount(), source->GetCount());
    EXPECT_FALSE(dropped->m_wndToolBar.IsHorizontal()) << "below a horizontal toolbar the buttons stand in a column";
    // The frame holds the mouse capture, so it also receives a release made outside its window.
    EXPECT_EQ(::GetCapture(), dropped->GetSafeHwnd());

    // Moving over 103 makes it hot and pressed; releasing there chooses it.
    const CPoint over = InFrame(103);
    dropped->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(over.x, over.y));
    CKvoPToolbarButton* hot = dropped->m_wndToolBar.GetHotButton();
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->m_nID, 103u);
    EXPECT_TRUE(hot->m_nStyle & TBBS_PRESSED);
    dropped->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(over.x, over.y));
    Pump();
    EXPECT_EQ(button->GetDropFrame(), nullptr);
    EXPECT_EQ(sink.commands, std::vector<UINT>({103})) << "only the chosen command, not the old default";
    EXPECT_EQ(button->m_nID, 103u);
    EXPECT_EQ(button->GetDefaultImage(), 2) << "its place among the non-separators";
    EXPECT_EQ(bar->GetPressedIndex(), -1) << "the press that dropped the frame has ended";
    EXPECT_FALSE(source->GetButton(source->CommandToIndex(103))->m_nStyle & TBBS_PRESSED);
    EXPECT_EQ(source->GetCount(), 4) << "the shared buttons stay with the source";

    // The next short click runs the new default.
    Press();
    Release();
    Pump();
    EXPECT_EQ(sink.commands, std::vector<UINT>({103, 103}));
}

TEST_F(DropDownTest, ReleasingOutsideTheFrameOrOnADisabledButtonRunsNothing) {
    Make();
    // 102 is disabled on the source, whose buttons the frame shows.
    source->SetButtonStyle(source->CommandToIndex(102), TBBS_DISABLED);
    ASSERT_TRUE(Drop());
    CKvoPDropDownFrame* dropped = button->GetDropFrame();
    const CPoint disabled = InFrame(102);
    dropped->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(disabled.x, disabled.y));
    Pump();
    EXPECT_EQ(button->GetDropFrame(), dropped) << "a disabled button keeps the frame open";
    // A point outside the frame's client area.
    dropped->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
    Pump();
    EXPECT_EQ(button->GetDropFrame(), nullptr);
    EXPECT_TRUE(sink.commands.empty());
    EXPECT_EQ(button->m_nID, 101u);
}

TEST_F(DropDownTest, APressEndedOffTheButtonNeverDropsLater) {
    Make();
    Press();
    // The release lands away from the button, so neither the default command nor a drop-down may
    // follow.
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-30, -30));
    EXPECT_FALSE(PumpUntil([&] { return button->GetDropFrame() != nullptr; }, kFiveDelays));
    EXPECT_FALSE(button->IsDropDownPending());
    EXPECT_TRUE(sink.commands.empty());
}

// Where the frame opens for a button near the screen's edges and on a vertical toolbar.
TEST_F(DropDownTest, PlacementKeepsTheFrameInsideTheWorkArea) {
    const CRect work = KvoGetWorkAreaNear(CPoint(0, 0));
    struct Case {
        const char* name;
        CPoint at;
        DWORD align;
    } cases[] = {
        {"below the button", CPoint(80, 80), CBRS_TOP},
        {"near the bottom: above the button", CPoint(80, work.bottom - 40), CBRS_TOP},
        {"near the right edge", CPoint(work.right - 30, 80), CBRS_TOP},
        {"right of a vertical toolbar", CPoint(80, 80), CBRS_ALIGN_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.at, c.align);
        // OpenDropDown opens the frame at once, without a press or a delay.
        ASSERT_TRUE(button->OpenDropDown());
        CKvoPDropDownFrame* dropped = button->GetDropFrame();
        ASSERT_NE(dropped, nullptr);
        EXPECT_FALSE(button->OpenDropDown()) << "one frame at a time";
        CRect placed, bounds;
        dropped->GetWindowRect(&placed);
        CRect screenButton = button->Rect();
        bar->ClientToScreen(&screenButton);
        EXPECT_TRUE(work.PtInRect(placed.TopLeft()));
        EXPECT_LE(placed.bottom, work.bottom);
        EXPECT_LE(placed.right, work.right);
        if (c.align == CBRS_ALIGN_LEFT) {
            EXPECT_EQ(placed.TopLeft(), CPoint(screenButton.right + 1, screenButton.top));
            EXPECT_TRUE(dropped->m_wndToolBar.IsHorizontal());
        } else if (c.at.y > 100) {
            // The frame sits above the button with a 4-pixel gap.
            EXPECT_EQ(placed.top, screenButton.top - placed.Height() - 4);
        } else if (c.at.x > 100) {
            // The frame's right edge is one pixel inside the work area's width.
            EXPECT_EQ(placed.left, work.Width() - placed.Width() - 1);
        } else {
            EXPECT_EQ(placed.TopLeft(), CPoint(screenButton.left - 1, screenButton.bottom));
        }
        button->CloseDropDown();
        Pump();
        EXPECT_EQ(button->GetDropFrame(), nullptr);
        // Each case rebuilds the whole fixture, so the next Make starts from empty members.
        TearDown();
        SetUp();
    }
}

TEST_F(DropDownTest, TheButtonShowsTheDefaultImageAndTheCornerTriangle) {
    Make();
    // A command's image is its place among the source's non-separator buttons: 102 is second, so
    // its image is 1.
    button->SetDefaultCommand(102);
    EXPECT_EQ(button->GetDefaultImage(), 1);
    button->SetDefaultCommand(999);
    EXPECT_EQ(button->GetDefaultImage(), 0) << "an id the source lacks falls back to the first image";
    button->SetDefaultCommand(102);

    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    // A 40 x 30 bitmap like the screen's, for OnDraw to paint into.
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, 40, 30);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    CDC dc;
    dc.Attach(mem);
    const CRect rect(0, 0, 40, 30);
    button->OnDraw(&dc, rect, nullptr, TRUE, FALSE, FALSE, FALSE);
    // Counts the pixels that are exactly the green cell colour and exactly the red one.
    int green = 0, red = 0;
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++) {
            const COLORREF c = ::GetPixel(mem, x, y);
            green += c == kCellColours[1];
            red += c == kCellColours[0];
        }
    EXPECT_GT(green, 100) << "the chosen command's cell";
    EXPECT_EQ(red, 0);
    LOGBRUSH black{};
    ::GetObjectW(kvoGlobalData.m_brBlack.GetSafeHandle(), sizeof(black), &black);
    // This point, 5 pixels left of and 4 above the bottom-right corner, lies in the triangle.
    EXPECT_EQ(::GetPixel(mem, rect.right - 5, rect.bottom - 4), black.lbColor) << "inside the corner triangle";
    dc.Detach();
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
}

TEST_F(DropDownTest, StoredButtonsFindTheirSourceOrStayWithoutOne) {
    Make();
    source->SetResourceId(4242);
    button->SetDefaultCommand(103);
    struct Case {
        const char* name;
        UINT storedId;
        bool found;
    } cases[] = {{"the source is alive", 4242, true}, {"the source is gone", 777, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored id decides the case: 4242 is the live source's id again at load time, while
        // no source has 777.
        source->SetResourceId(c.storedId);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            button->Serialize(ar);
            ar.Close();
        }
        // Restored before loading, so that only the "gone" case stores an id that matches no
        // source.
        source->SetResourceId(4242);
        file.SeekToBegin();
        CKvoPDropDownToolbarButton loaded;
        {
            CArchive ar(&file, CArchive::load);
            loaded.Serialize(ar);
        }
        EXPECT_EQ(loaded.GetName(), CString(L"Shapes"));
        EXPECT_EQ(loaded.m_nID, 103u);
        // The loaded button gets its source back only when the stored id matches a live source's
        // id.
        EXPECT_EQ(loaded.GetSource(), c.found ? source.get() : nullptr);
        if (c.found) {
            EXPECT_EQ(loaded.GetDefaultImage(), 2) << "recomputed for the stored command";
        } else {
            EXPECT_FALSE(loaded.OpenDropDown(bar.get())) << "without a source nothing drops";
        }
    }
}

}  // namespace
