/*
 * Checks the tool state that turns a cursor code into a cursor handle and keeps a caret flag for a
 * frame. The table of cases drives both cursor tests. Each code goes to CursorFor, which reports a
 * normalised code through its out parameter. It returns a cursor loaded from the module given to
 * LoadCursorsFrom or a system cursor, and the arrow with code 0 for unlisted codes. SetCursorFor
 * uses the same mapping and is checked for when it skips a repeat. The caret tests make a real
 * window and caret on the test thread and ask the system which window holds it.
 */
#include <gtest/gtest.h>

#include "tests/support/TestFrame.h"

#include "control/base/FileUtil.h"
#include "control/base/ToolState.h"
#include "control/res/CursorIds.h"
#include "platform/Wnd.h"

namespace {

// The tests link the control's own resources into the test program.
HINSTANCE OwnModule() {
    // A null name gives the executable's own handle, the same on every call, so the cursors the
    // state loads and those the checks load come from one module.
    return GetModuleHandleW(nullptr);
}

// Reads a cursor's hot spot through GetIconInfo, returning (-1, -1) if the call fails; that
// matches no table row, so a bad handle fails the check instead of passing as (0, 0).
POINT Hotspot(HCURSOR cursor) {
    ICONINFO info{};
    if (!GetIconInfo(cursor, &info)) return POINT{-1, -1};
    // GetIconInfo hands back bitmaps the caller owns, and both are deleted so running the whole
    // table leaks no GDI objects.
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return POINT{(LONG)info.xHotspot, (LONG)info.yHotspot};
}

// One row of the cursor table: the code given to CursorFor, the cursor it must return and the code
// it must report.
struct CursorCase {
    uint32_t code;
    UINT resource;  // 0: the system cursor below
    LPCWSTR system;
    // The code CursorFor must report; grouped codes share one, so 0x20000003 and 0x20000007 both
    // report 0x20000000.
    uint32_t normalised;
    int hx, hy;  // hot spot of a resource cursor
};

// Rows run from grouped codes whose low bits are dropped, through one row per listed code, to
// codes that fall back to the arrow; a resource of 0 compares with a system cursor and skips the
// hot-spot check.
const CursorCase kCases[] = {
    {0x10000000, IDC_PICTURE_HANDLE, nullptr, 0x10000000, 10, 3},
    {0x10FFFFFF, IDC_PICTURE_HANDLE, nullptr, 0x10000000, 10, 3},
    {0x20000003, IDC_SHAPE_VERTEX, nullptr, 0x20000000, 10, 3},
    {0x20000007, IDC_SHAPE_VERTEX, nullptr, 0x20000000, 10, 3},
    {0x30000002, IDC_TEXTBOX_HANDLE, nullptr, 0x30000000, 10, 3},
    {0x1, IDC_COPY, nullptr, 0x1, 4, 1},
    {0x1000001, IDC_PICTURE_MOVE, nullptr, 0x1000001, 10, 9},
    {0x1000002, IDC_PICTURE_ROTATE, nullptr, 0x1000002, 10, 11},
    {0x1000003, IDC_PICTURE_CORNER, nullptr, 0x1000003, 12, 12},
    {0x2000001, IDC_SHAPE_MOVE, nullptr, 0x2000001, 10, 9},
    {0x2000002, IDC_SHAPE_ROTATE, nullptr, 0x2000002, 10, 11},
    {0x2000003, IDC_SHAPE_SHADOW, nullptr, 0x2000003, 10, 9},
    {0x2000004, 0, IDC_SIZENWSE, 0x2000004, 0, 0},
    {0x2000005, IDC_SHAPE_CORNER, nullptr, 0x2000005, 15, 16},
    {0x3000001, IDC_TEXTBOX_MOVE, nullptr, 0x3000001, 10, 9},
    {0x3000002, IDC_TEXTBOX_ROTATE, nullptr, 0x3000002, 10, 11},
    {0x3000003, IDC_TEXTBOX_SHADOW, nullptr, 0x3000003, 10, 9},
    {0x3000004, IDC_TEXTBOX_HANDLE, nullptr, 0x3000004, 10, 3},
    {0x3000006, IDC_TEXTBOX_CORNER, nullptr, 0x3000006, 13, 14},
    {0x4000001, IDC_TABLE_MOVE, nullptr, 0x4000001, 10, 9},
    {0x4000002, IDC_TABLE_ROW_RIGHT, nullptr, 0x4000002, 7, 7},
    {0x4000003, IDC_TABLE_ROW_LEFT, nullptr, 0x4000003, 7, 7},
    {0x4000004, IDC_TABLE_COLUMN_UP, nullptr, 0x4000004, 7, 7},
    {0x4000005, IDC_TABLE_COLUMN_DOWN, nullptr, 0x4000005, 7, 7},
    {0x4000006, IDC_TABLE_ROW_BORDER, nullptr, 0x4000006, 8, 7},
    {0x4000007, IDC_TABLE_COLUMN_BORDER, nullptr, 0x4000007, 7, 8},
    {0x4000009, IDC_TABLE_CORNER, nullptr, 0x4000009, 13, 14},
    {0x5000001, IDC_CHART_MOVE, nullptr, 0x5000001, 10, 9},
    {0x5000002, IDC_CHART_HANDLE, nullptr, 0x5000002, 10, 3},
    {0x5000003, IDC_CHART_HANDLE, nullptr, 0x5000003, 10, 3},
    {0x5000004, IDC_CHART_CORNER, nullptr, 0x5000004, 15, 16},
    {0x6000001, IDC_AUDIO_MOVE, nullptr, 0x6000001, 10, 9},
    {0x6000002, IDC_AUDIO_HANDLE, nullptr, 0x6000002, 10, 3},
    {0x6000003, IDC_AUDIO_HANDLE, nullptr, 0x6000003, 10, 3},
    {0x6000004, IDC_AUDIO_CORNER, nullptr, 0x6000004, 15, 16},
    {0x7000001, IDC_VIDEO_MOVE, nullptr, 0x7000001, 10, 9},
    {0x7000002, IDC_VIDEO_HANDLE, nullptr, 0x7000002, 10, 3},
    {0x7000003, IDC_VIDEO_HANDLE, nullptr, 0x7000003, 10, 3},
    {0x7000004, IDC_VIDEO_CORNER, nullptr, 0x7000004, 13, 14},
    {0x8000001, IDC_STROKEANIM_MOVE, nullptr, 0x8000001, 10, 9},
    {0x8000002, IDC_STROKEANIM_HANDLE, nullptr, 0x8000002, 10, 3},
    {0x8000003, IDC_STROKEANIM_HANDLE, nullptr, 0x8000003, 10, 3},
    {0x8000004, IDC_STROKEANIM_CORNER, nullptr, 0x8000004, 12, 12},
    {0x9000001, 0, IDC_SIZEALL, 0x9000001, 0, 0},
    {0xA000001, IDC_ROW_SELECT, nullptr, 0xA000001, 0, 0},
    {0xA000002, IDC_COLUMN_SELECT, nullptr, 0xA000002, 0, 0},
    {0xB000001, IDC_PEN, nullptr, 0xB000001, 2, 21},
    {0xC000001, IDC_ERASER_RECT, nullptr, 0xC000001, 15, 18},
    {0xC000002, IDC_ERASER_SMALL, nullptr, 0xC000002, 12, 20},
    {0xC000003, IDC_ERASER_LARGE, nullptr, 0xC000003, 16, 16},
    {0xC000004, IDC_ERASER_STROKE, nullptr, 0xC000004, 8, 14},
    {0xD000001, IDC_PAGE_ZOOM, nullptr, 0xD000001, 15, 16},
    {0xD000002, IDC_PAGE_MOVE, nullptr, 0xD000002, 4, 1},
    {0xF000001, 0, IDC_SIZEALL, 0xF000001, 0, 0},
    // Everything else is the arrow with code 0: gaps in the groups, other top bytes.
    {0x0, 0, IDC_ARROW, 0, 0, 0},
    {0x2A000001, 0, IDC_ARROW, 0, 0, 0},
    {0x4000008, 0, IDC_ARROW, 0, 0, 0},
    {0x3000005, 0, IDC_ARROW, 0, 0, 0},
    {0x5000000, 0, IDC_ARROW, 0, 0, 0},
    {0x1000010, 0, IDC_ARROW, 0, 0, 0},
    {0xE000001, 0, IDC_ARROW, 0, 0, 0},
    {0xFFFFFFFF, 0, IDC_ARROW, 0, 0, 0},
};

// Loads the cursors with no frame and checks every row; normalised starts at 0xDEAD, so a
// CursorFor that never writes it fails even on rows that expect 0.
TEST(ToolState, CursorForMapsEveryCodeToItsCursorAndHotSpot) {
    CToolState state;
    state.LoadCursorsFrom(nullptr, OwnModule());
    for (const CursorCase& c : kCases) {
        // One test runs every row, so each failure is tagged with its code in hex.
        SCOPED_TRACE(testing::Message() << std::hex << "code 0x" << c.code);
        uint32_t normalised = 0xDEAD;
        HCURSOR cursor = state.CursorFor(c.code, normalised);
        EXPECT_EQ(normalised, c.normalised);
        ASSERT_NE(cursor, nullptr);
        if (c.resource) {
            // LoadCursorW returns the shared handle of a cursor already loaded from the same
            // module, so equal handles show the state loaded that very resource.
            EXPECT_EQ(cursor, LoadCursorW(OwnModule(), MAKEINTRESOURCEW(c.resource)));
            POINT hot = Hotspot(cursor);
            EXPECT_EQ(hot.x, c.hx);
            EXPECT_EQ(hot.y, c.hy);
        } else {
            EXPECT_EQ(cursor, LoadCursorW(nullptr, c.system));
        }
    }
}

// A module lacking the cursor resources, and no module at all, must both give the arrow for every
// resource row while the normalised code stays as for a good module, so a failed load never leaves
// a null cursor.
TEST(ToolState, CursorsThatCannotLoadFallBackToTheArrow) {
    // System cursors are shared, so this handle compares equal to the arrow the state falls back
    // to.
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    // A module without the control's cursors (a language module), and no module at all.
    HMODULE noCursors =
        LoadLibraryExW(GetProgramDir() + L"\\langtest\\full\\Tavlix51Eng.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // The language module is mapped as a data file, so its resources can be searched without
    // running its code; without it the first loop pass would test nothing.
    ASSERT_NE(noCursors, nullptr);
    for (HINSTANCE module : {(HINSTANCE)noCursors, (HINSTANCE) nullptr}) {
        CToolState state;
        state.LoadCursorsFrom(nullptr, module);
        for (const CursorCase& c : kCases) {
            uint32_t normalised = 0;
            HCURSOR cursor = state.CursorFor(c.code, normalised);
            EXPECT_EQ(normalised, c.normalised);
            // Only resource rows are checked, because system-cursor rows do not depend on the
            // module.
            if (c.resource) {
                EXPECT_EQ(cursor, arrow) << std::hex << c.code;
            }
        }
    }
    FreeLibrary(noCursors);

    // Before any frame loaded the cursors, every code still gives a visible pointer.
    CToolState fresh;
    uint32_t normalised = 0;
    EXPECT_EQ(fresh.CursorFor(0x1000001, normalised), arrow);
    EXPECT_EQ(normalised, 0x1000001u);
    EXPECT_EQ(fresh.CursorFor(0x9000001, normalised), LoadCursorW(nullptr, IDC_SIZEALL));
}

// SetCursorFor compares the normalised code with the current one and returns whether it set a
// cursor, so a code that normalises to the current one is skipped unless forced.
TEST(ToolState, SetCursorForSkipsTheSameNormalisedCodeUnlessForced) {
    CToolState state;
    state.LoadCursorsFrom(nullptr, OwnModule());
    HCURSOR vertex = LoadCursorW(OwnModule(), MAKEINTRESOURCEW(IDC_SHAPE_VERTEX));
    HCURSOR move = LoadCursorW(OwnModule(), MAKEINTRESOURCEW(IDC_SHAPE_MOVE));
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    // One call in the sequence: the code, the force flag, the expected return, the current code
    // after the call, and the cursor shown if one was set.
    struct Step {
        uint32_t code;
        bool force;
        bool set;
        uint32_t current;
        HCURSOR shown;
    } steps[] = {
        {0x20000003, false, true, 0x20000000, vertex},
        {0x20000007, false, false, 0x20000000, vertex},  // another vertex of the same shape
        {0x2000001, false, true, 0x2000001, move},
        {0x2000001, false, false, 0x2000001, move},
        {0x2000001, true, true, 0x2000001, move},  // force always sets
        {0x2A000001, false, true, 0, arrow},
        {0x4000008, false, false, 0, arrow},  // also the arrow: nothing to do
        {0x20000000, true, true, 0x20000000, vertex},
    };
    // The steps build on each other: each expects the current code that the step before it left.
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << "code 0x" << s.code << " force " << s.force);
        // Clearing the shown cursor before a step that must do nothing makes a stray SetCursor
        // visible, since GetCursor would then be non-null.
        if (!s.set) ::SetCursor(nullptr);  // an untouched cursor shows that nothing was set
        EXPECT_EQ(state.SetCursorFor(s.code, s.force), s.set);
        EXPECT_EQ(state.GetCurrentCursorCode(), s.current);
        EXPECT_EQ(::GetCursor(), s.set ? s.shown : nullptr);
    }
}

// Gives each test a real STATIC window wrapped as the canvas CWnd, and two test frames, one
// pointing at that canvas and one with none, both reset before each test.
class CaretTest : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = CreateWindowExW(0, L"STATIC", L"canvas", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(hwnd, nullptr);
        canvas = CWnd::FromHandle(hwnd);
        s_frameWithCanvas.canvas = canvas;
        s_frameWithoutCanvas.canvas = nullptr;
        s_frameWithCanvas.Reset();
        s_frameWithoutCanvas.Reset();
    }
    void TearDown() override {
        // The caret belongs to the thread, not the window, so it is destroyed before the window in
        // case a test left one behind.
        DestroyCaret();
        DestroyWindow(hwnd);
    }
    // Asks the system which window holds this thread's caret; nullptr means there is none.
    HWND CaretWindow() {
        // GetGUIThreadInfo needs cbSize set first, and the braces put sizeof info into that first
        // member.
        GUITHREADINFO info{sizeof info};
        GetGUIThreadInfo(GetCurrentThreadId(), &info);
        return info.hwndCaret;
    }
    // Creates a 2 x 16 caret on the canvas, shows it and confirms the system sees it, so later
    // CaretWindow checks start from a known owner.
    void MakeCaret() {
        ASSERT_TRUE(CreateCaret(hwnd, nullptr, 2, 16));
        ShowCaret(hwnd);
        ASSERT_EQ(CaretWindow(), hwnd);
    }

    HWND hwnd = nullptr;
    CWnd* canvas = nullptr;
    // Frames that show documents: one with its canvas, one without.
    CTestFrame s_frameWithCanvas;
    CTestFrame s_frameWithoutCanvas;
};

// With a frame whose canvas is the test window, DisableCaret removes the caret without a redraw,
// and EnableCaret makes the frame redraw exactly once.
TEST_F(CaretTest, DisableDestroysTheCanvasCaretAndEnableRedraws) {
    CToolState state;
    EXPECT_TRUE(state.IsCaretEnabled());
    // LoadCursorsFrom also records the frame, which GetWindow then returns.
    state.LoadCursorsFrom(&s_frameWithCanvas, OwnModule());
    EXPECT_EQ(state.GetWindow(), &s_frameWithCanvas);

    MakeCaret();
    state.DisableCaret();
    EXPECT_FALSE(state.IsCaretEnabled());
    EXPECT_EQ(CaretWindow(), nullptr);
    EXPECT_EQ(s_frameWithCanvas.redraws, 0);

    state.EnableCaret();
    EXPECT_TRUE(state.IsCaretEnabled());
    EXPECT_EQ(s_frameWithCanvas.redraws, 1) << "the canvas repaints";
}

// With no frame, or a frame without a canvas, only the enabled flag toggles: the caret stays with
// its window and nothing redraws.
TEST_F(CaretTest, WithoutAFrameOrCanvasOnlyTheFlagChanges) {
    for (CWnd* owner : {(CWnd*)nullptr, (CWnd*)&s_frameWithoutCanvas}) {
        CToolState state;
        if (owner) state.LoadCursorsFrom(owner, OwnModule());
        MakeCaret();
        state.DisableCaret();
        EXPECT_FALSE(state.IsCaretEnabled());
        EXPECT_EQ(CaretWindow(), hwnd);  // someone else's caret is left alone
        state.EnableCaret();
        EXPECT_TRUE(state.IsCaretEnabled());
        EXPECT_EQ(s_frameWithoutCanvas.redraws, 0);
        // Each loop pass makes its own caret, so the previous one is removed first.
        DestroyCaret();
    }
}

// Other tests in this program load cursors into the process-wide state, so only its
// identity is checked here; a new state's defaults are checked on local instances.
TEST(ToolState, OneProcessWideInstance) {
    // Two calls return the same address, so every caller shares one object.
    EXPECT_EQ(&GetToolState(), &GetToolState());
    // A new state starts with the caret enabled, no window and current cursor code 0.
    CToolState fresh;
    EXPECT_TRUE(fresh.IsCaretEnabled());
    EXPECT_EQ(fresh.GetWindow(), nullptr);
    EXPECT_EQ(fresh.GetCurrentCursorCode(), 0u);
}

}  // namespace
