/*
 * Tests CWnd against real Win32 windows. Message-map entries must crack WPARAM and LPARAM into
 * handler arguments and return values, and commands, notifications and registered messages must be
 * matched correctly. Derived maps override base entries, and control notifications are reflected
 * back to the control. CLogWnd writes one line per handler call, and the tests compare those lines
 * with expected ones. Other tests cover lifetime: creation reaching the object during creation,
 * DestroyWindow and delete releasing the handle, self-deletion in PostNcDestroy, failed creation,
 * subclassing, attaching and temporary objects for foreign windows. The fixture registers the
 * message id before each test and replaces message boxes with a recording hook.
 */
#include "platform/Wnd.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <set>
#include <span>
#include <string>
#include <vector>
#include "platform/Dc.h"
#include "platform/Exceptions.h"
#include "platform/MsgBox.h"

namespace {

constexpr UINT ID_FIRST = 1001;
constexpr UINT ID_RANGE_FIRST = 1100;
constexpr UINT ID_RANGE_LAST = 1109;
constexpr UINT ID_THROWS = 1200;
constexpr UINT ID_CONTROL = 1300;
constexpr UINT WM_TEST_APP = WM_APP + 1;
constexpr UINT WM_TEST_UNHANDLED = WM_APP + 2;

// The map entry uses the variable's value at dispatch time, so it must be set before a message
// arrives; while it is zero it matches nothing.
UINT g_registeredMessage = 0;  // set by the tests, after the maps were built

// Drains every queued message of this thread, so posted messages and pending paints run before the
// next step.
void PumpPending() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

std::string Narrow(const CString& s) {
    return AfxToNarrow(s);
}

// Writes one line per handler call.
class CLogWnd : public CWnd {
public:
    std::vector<std::string> log;
    // Filled before the map dispatch, so it also records messages that no entry handles, such as
    // WM_NCCREATE.
    std::set<UINT> seen;  // every message WindowProc got
    int postNcDestroyCalls = 0;
    HDC expectedDC = nullptr;  // the DC a background erase should get
    HWND other = nullptr;      // the other window of focus, activation and scroll messages

    std::string Last() const { return log.empty() ? std::string() : log.back(); }
    // Counts exact matches, so a handler that ran more than once shows up.
    int Count(const std::string& line) const { return (int)std::count(log.begin(), log.end(), line); }
    // Formats into a 256-byte buffer; vsnprintf cuts longer lines short.
    void Add(const char* format, ...) {
        char buffer[256];
        va_list args;
        va_start(args, format);
        vsnprintf(buffer, sizeof(buffer), format, args);
        va_end(args);
        log.push_back(buffer);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        seen.insert(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }

protected:
    // Counts calls without deleting, so tests with stack objects can check that the framework
    // calls it exactly once.
    void PostNcDestroy() override { ++postNcDestroyCalls; }

    int OnCreate(LPCREATESTRUCT cs) {
        Add("Create %s", Narrow(cs->lpszName).c_str());
        return CWnd::OnCreate(cs);
    }
    void OnDestroy() { Add("Destroy"); }
    void OnPaint() {
        // Constructing CPaintDC validates the update region, which PaintComesFromTheSystem checks
        // afterwards.
        CPaintDC dc(this);
        Add("Paint");
    }
    void OnSize(UINT type, int cx, int cy) { Add("Size %u %d %d", type, cx, cy); }
    void OnLButtonDown(UINT flags, CPoint point) { Add("LButtonDown %u %ld %ld", flags, point.x, point.y); }
    void OnMouseMove(UINT flags, CPoint point) { Add("MouseMove %u %ld %ld", flags, point.x, point.y); }
    // Returning TRUE makes the message result TRUE, as the wheel cases expect.
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) {
        Add("MouseWheel %u %d %ld %ld", flags, delta, point.x, point.y);
        return TRUE;
    }
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) { Add("KeyDown %u %u %#x", ch, repeat, flags); }
    void OnChar(UINT ch, UINT repeat, UINT flags) { Add("Char %u %u %#x", ch, repeat, flags); }
    void OnTimer(UINT_PTR id) { Add("Timer %u", (unsigned)id); }
    BOOL OnEraseBkgnd(CDC* pDC) {
        // Logs 1 only when the wrapper carries the same DC handle that came in wParam.
        Add("EraseBkgnd %d", pDC && pDC->m_hDC == expectedDC);
        return TRUE;
    }
    BOOL OnSetCursor(CWnd* pWnd, UINT hitTest, UINT message) {
        Add("SetCursor %d %u %#x", pWnd == this, hitTest, message);
        return TRUE;
    }
    // -1 marks a null old window, 1 a match with other, and 0 any other window.
    void OnSetFocus(CWnd* pOld) { Add("SetFocus %d", pOld ? pOld->m_hWnd == other : -1); }
    void OnActivate(UINT state, CWnd* pOther, BOOL minimized) {
        Add("Activate %u %d %d", state, pOther ? pOther->m_hWnd == other : -1, minimized);
    }
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
        // Same encoding: -1 for no scroll bar window, and 1 when it is other.
        Add("HScroll %u %u %d", code, pos, bar ? reinterpret_cast<CWnd*>(bar)->m_hWnd == other : -1);
    }
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
        Add("VScroll %u %u %d", code, pos, bar ? reinterpret_cast<CWnd*>(bar)->m_hWnd == other : -1);
    }
    void OnContextMenu(CWnd* pWnd, CPoint pos) { Add("ContextMenu %d %ld %ld", pWnd == this, pos.x, pos.y); }
    void OnFirst() { Add("Command First"); }
    void OnRange(UINT id) { Add("Range %u", id); }
    void OnThrows() {
        Add("Throws");
        // Thrown out of the handler, so the dispatcher must catch it and report it through the
        // message box hook.
        AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, L"Lesson.qiv");
    }
    void OnControlChange() { Add("Control change"); }
    void OnClickNotify(NMHDR* hdr, LRESULT* result) {
        // The value stored in *result becomes the return of SendMessage, 42.
        Add("Notify %u", (unsigned)hdr->idFrom);
        *result = 42;
    }
    // The returned 7 passes through the map unchanged as the message result.
    LRESULT OnTestApp(WPARAM wParam, LPARAM lParam) {
        Add("App %u %ld", (unsigned)wParam, (long)lParam);
        return 7;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM) {
        Add("Registered %u", (unsigned)wParam);
        return 8;
    }
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM) {
        Add("IdleUpdate %u", (unsigned)wParam);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

// Each ON_WM_ macro unpacks its message's parameters into the handler's argument types. ON_COMMAND
// and ON_COMMAND_RANGE match by id, while the control and notify entries match by both id and
// code.
BEGIN_MESSAGE_MAP(CLogWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_TIMER()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_SETFOCUS()
ON_WM_ACTIVATE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_FIRST, OnFirst)
ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
ON_COMMAND(ID_THROWS, OnThrows)
ON_CONTROL(EN_CHANGE, ID_CONTROL, OnControlChange)
ON_NOTIFY(NM_CLICK, ID_CONTROL, OnClickNotify)
ON_MESSAGE(WM_TEST_APP, OnTestApp)
ON_REGISTERED_MESSAGE(g_registeredMessage, OnRegistered)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

// Replaces the base's mouse-press entry and adds one of its own.
class CDerivedLogWnd : public CLogWnd {
protected:
    // Handles the same message as a base entry, and the derived map's entry is used instead, so
    // only the derived line is logged.
    void OnLButtonDown(UINT flags, CPoint point) { Add("Derived LButtonDown %u %ld %ld", flags, point.x, point.y); }
    // Has no base counterpart; every message the derived map lacks still falls through to
    // CLogWnd's map.
    void OnRButtonDown(UINT, CPoint point) { Add("Derived RButtonDown %ld %ld", point.x, point.y); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedLogWnd, CLogWnd)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CreateTopLevel(CWnd& wnd, LPCWSTR title = L"Test", DWORD style = WS_OVERLAPPEDWINDOW) {
    // A null class name makes the framework pick its default window class, which the first test
    // checks for CS_DBLCLKS.
    return wnd.CreateEx(0, nullptr, title, style, 10, 10, 300, 200, nullptr, nullptr);
}

// A window class of plain Win32, outside the framework: it answers WM_TEST_UNHANDLED with 77
// and counts the messages it sees.
int g_plainCalls = 0;
int g_plainAppCalls = 0;  // WM_TEST_APP only
UINT g_plainLastMessage = 0;
// The counters are shared by every plain window, so tests reset them just before the sends they
// measure.
LRESULT CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ++g_plainCalls;
    if (message == WM_TEST_APP) ++g_plainAppCalls;
    g_plainLastMessage = message;
    if (message == WM_TEST_UNHANDLED) return 77;
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

HWND CreatePlainWindow(HWND parent = nullptr, UINT id = 0) {
    // The static initializer registers the class once per process, and later calls reuse it.
    static bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TavlixPlainTestWindow";
        return ::RegisterClassW(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    DWORD style = parent ? WS_CHILD : WS_OVERLAPPEDWINDOW;
    // For a child, the HMENU argument carries the control id, so GetDlgItem, SubclassDlgItem and
    // notifications can refer to it.
    return ::CreateWindowExW(0, L"TavlixPlainTestWindow", L"plain", style, 0, 0, 100, 100, parent, (HMENU)(UINT_PTR)id,
                             ::GetModuleHandleW(nullptr), nullptr);
}

// A message sent to a logging window, the line it logs and what the window answers.
struct CrackCase {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* expected;
    LRESULT result;
};

// The log is cleared for each case, so Last is the line that message produced, or "" when nothing
// was logged.
void ExpectCracked(CLogWnd& wnd, std::span<const CrackCase> cases) {
    for (const auto& c : cases) {
        wnd.log.clear();
        LRESULT result = wnd.SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ(wnd.Last(), c.expected) << "message " << std::hex << c.message;
        EXPECT_EQ(result, c.result) << c.expected;
    }
}

class WndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registering the same name again returns the same id, so each test's setup agrees with
        // the first.
        g_registeredMessage = ::RegisterWindowMessageW(L"TavlixWndTestRegistered");
        // Records every report instead of showing a box and answers IDOK, so tests run without
        // user input.
        AfxSetMessageBoxHook([this](const CString& text, UINT type) {
            boxes.push_back(Narrow(text));
            boxTypes.push_back(type);
            return IDOK;
        });
    }
    void TearDown() override {
        AfxSetMessageBoxHook(nullptr);
        // Runs messages the test left queued so that none reach a later test, then frees the
        // temporary wrappers made by FromHandle.
        PumpPending();
        AfxDeleteTempMaps();
    }
    std::vector<std::string> boxes;
    std::vector<UINT> boxTypes;
};

TEST_F(WndTest, CreationReachesTheObjectFromTheFirstMessage) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, L"Board"));
    ASSERT_NE(wnd.m_hWnd, nullptr);
    // The object is in the permanent map as soon as creation returns.
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    // WindowProc saw WM_NCCREATE, so messages reach the object during creation and not only after
    // it.
    EXPECT_TRUE(wnd.seen.count(WM_NCCREATE));
    ASSERT_FALSE(wnd.log.empty());
    EXPECT_EQ(wnd.log.front(), "Create Board");
    // The default framework class gives double clicks.
    EXPECT_TRUE(::GetClassLongPtrW(wnd.m_hWnd, GCL_STYLE) & CS_DBLCLKS);
}

TEST_F(WndTest, MessageMapCracksWindowMessages) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    // MK_LBUTTON|MK_SHIFT is 1|4 = 5. The key lParam 0x014B0001 gives repeat count 1 from its low
    // word and flags 0x14b from its high word. The wheel wParam packs MK_CONTROL (8) with delta
    // -120, which must come back signed, like the y of -2.
    const CrackCase cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 9), "LButtonDown 5 5 9", 0},
        // Coordinates left of or above the client area are negative.
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, -40), "LButtonDown 1 -3 -40", 0},
        {WM_MOUSEMOVE, 0, MAKELPARAM(300, 2), "MouseMove 0 300 2", 0},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -120), MAKELPARAM(640, -2), "MouseWheel 8 -120 640 -2", TRUE},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, 240), MAKELPARAM(1, 1), "MouseWheel 0 240 1 1", TRUE},
        {WM_KEYDOWN, VK_LEFT, 0x014B0001, "KeyDown 37 1 0x14b", 0},
        {WM_CHAR, L'a', 0x001E0003, "Char 97 3 0x1e", 0},
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80), "Size 0 120 80", 0},
        {WM_TIMER, 12, 0, "Timer 12", 0},
        {WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1), "ContextMenu 0 -1 -1", 0},
        {WM_TEST_APP, 3, 4, "App 3 4", 7},
    };
    ExpectCracked(wnd, cases);
    // The owner window of a context menu is cracked into its object.
    wnd.log.clear();
    // wParam names the window itself, so the cracked CWnd is this and the handler logs 1.
    wnd.SendMessage(WM_CONTEXTMENU, (WPARAM)wnd.m_hWnd, MAKELPARAM(10, 20));
    EXPECT_EQ(wnd.Last(), "ContextMenu 1 10 20");
}

TEST_F(WndTest, MessageMapCracksHandlesIntoObjects) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    HWND other = CreatePlainWindow(wnd.m_hWnd, 5);
    wnd.other = other;
    // The DC goes in wParam, and the cracked CDC must wrap exactly this handle.
    HDC dc = ::GetDC(wnd.m_hWnd);
    wnd.expectedDC = dc;
    // WA_CLICKACTIVE is 2, with the minimized flag 1 in the high word. SB_THUMBTRACK is 5 with
    // position 300, and SB_LINEDOWN is 1. HTCLIENT is 1 and WM_MOUSEMOVE is 0x200. A zero handle
    // becomes a null object, logged as -1.
    const CrackCase cases[] = {
        {WM_ERASEBKGND, (WPARAM)dc, 0, "EraseBkgnd 1", TRUE},
        {WM_SETCURSOR, (WPARAM)wnd.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "SetCursor 1 1 0x200", TRUE},
        {WM_SETFOCUS, (WPARAM)other, 0, "SetFocus 1", 0},
        {WM_SETFOCUS, 0, 0, "SetFocus -1", 0},
        {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), (LPARAM)other, "Activate 2 1 1", 0},
        {WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0, "Activate 0 -1 0", 0},
        {WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), (LPARAM)other, "HScroll 5 300 1", 0},
        {WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0, "VScroll 1 0 -1", 0},
    };
    ExpectCracked(wnd, cases);
    ::ReleaseDC(wnd.m_hWnd, dc);
}

TEST_F(WndTest, RegisteredMessageIsMatchedByItsRuntimeId) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    ASSERT_NE(g_registeredMessage, 0u);
    EXPECT_EQ(wnd.SendMessage(g_registeredMessage, 5, 0), 8);
    EXPECT_EQ(wnd.Last(), "Registered 5");
    // WM_NULL is not taken for a registered message.
    wnd.log.clear();
    // Cleared to show that an entry whose id is 0 does not match WM_NULL, whose value is also 0;
    // it is restored at once.
    UINT saved = g_registeredMessage;
    g_registeredMessage = 0;
    wnd.SendMessage(WM_NULL);
    g_registeredMessage = saved;
    EXPECT_TRUE(wnd.log.empty());
}

TEST_F(WndTest, PaintComesFromTheSystem) {
    CLogWnd wnd;
    // Shown without activation: hiding an activated window makes Wine wait for a window
    // manager that Xvfb does not have.
    ASSERT_TRUE(wnd.CreateEx(WS_EX_NOACTIVATE, nullptr, L"Paint", WS_POPUP, 10, 10, 300, 200, nullptr, nullptr));
    wnd.ShowWindow(SW_SHOWNOACTIVATE);
    // Pumping first handles the paint from showing, so the count covers only the invalidation
    // below.
    PumpPending();
    wnd.log.clear();
    wnd.Invalidate();
    // UpdateWindow sends WM_PAINT directly when the update region is not empty, so no pump is
    // needed.
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.Count("Paint"), 1);
    RECT update;
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &update, FALSE)) << "the paint handler validated";
}

TEST_F(WndTest, CommandsFromMenusAcceleratorsAndControls) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    HWND control = CreatePlainWindow(wnd.m_hWnd, ID_CONTROL);
    ASSERT_NE(control, nullptr);
    struct Case {
        WPARAM wParam;
        LPARAM lParam;
        const char* expected;  // "" when nothing handles it
    };
    // The range includes both of its ends and nothing outside them. With a control in lParam, only
    // the mapped EN_CHANGE code reaches its entry, while BN_CLICKED, being 0, is taken like a menu
    // command.
    const Case cases[] = {
        {MAKEWPARAM(ID_FIRST, 0), 0, "Command First"},
        {MAKEWPARAM(ID_FIRST, 1), 0, "Command First"},  // from an accelerator
        {MAKEWPARAM(ID_RANGE_FIRST, 0), 0, "Range 1100"},
        {MAKEWPARAM(ID_RANGE_LAST, 0), 0, "Range 1109"},
        {MAKEWPARAM(ID_RANGE_LAST + 1, 0), 0, ""},
        {MAKEWPARAM(ID_RANGE_FIRST - 1, 0), 0, ""},
        {MAKEWPARAM(ID_CONTROL, EN_CHANGE), (LPARAM)control, "Control change"},
        {MAKEWPARAM(ID_CONTROL, EN_SETFOCUS), (LPARAM)control, ""},
        // A button's click (code 0) is a command.
        {MAKEWPARAM(ID_FIRST, BN_CLICKED), (LPARAM)control, "Command First"},
    };
    for (const auto& c : cases) {
        wnd.log.clear();
        wnd.SendMessage(WM_COMMAND, c.wParam, c.lParam);
        EXPECT_EQ(wnd.Last(), c.expected) << "id " << LOWORD(c.wParam) << " code " << HIWORD(c.wParam);
    }
}

TEST_F(WndTest, PostedMessagesRunWhenPumped) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    PumpPending();
    wnd.log.clear();
    // Posted rather than sent, so both calls return at once and the messages queue in order.
    ASSERT_TRUE(wnd.PostMessage(WM_COMMAND, MAKEWPARAM(ID_FIRST, 0)));
    ASSERT_TRUE(wnd.PostMessage(WM_TEST_APP, 1, 2));
    EXPECT_TRUE(wnd.log.empty());
    PumpPending();
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"Command First", "App 1 2"}));
}

TEST_F(WndTest, NotifyReachesItsEntryWithResult) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    HWND control = CreatePlainWindow(wnd.m_hWnd, ID_CONTROL);
    // The entry matches on idFrom and on the code in the third field.
    NMHDR hdr{control, ID_CONTROL, (UINT)NM_CLICK};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, ID_CONTROL, (LPARAM)&hdr), 42);
    EXPECT_EQ(wnd.Last(), "Notify 1300");
    // Another code or another control is not taken.
    wnd.log.clear();
    // Each change on its own misses the entry, so the map returns 0 and logs nothing.
    hdr.code = (UINT)NM_DBLCLK;
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, ID_CONTROL, (LPARAM)&hdr), 0);
    hdr.code = (UINT)NM_CLICK;
    hdr.idFrom = ID_CONTROL + 1;
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, ID_CONTROL + 1, (LPARAM)&hdr), 0);
    EXPECT_TRUE(wnd.log.empty());
}

TEST_F(WndTest, DerivedMapReplacesBaseEntryAndKeepsTheRest) {
    CDerivedLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, L"Derived"));
    EXPECT_EQ(wnd.log.front(), "Create Derived");  // base entry, reached during creation
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* expected;
    };
    const Case cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 2), "Derived LButtonDown 1 1 2"},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 4), "Derived RButtonDown 3 4"},
        {WM_MOUSEMOVE, 0, MAKELPARAM(5, 6), "MouseMove 0 5 6"},
        {WM_COMMAND, MAKEWPARAM(ID_FIRST, 0), 0, "Command First"},
    };
    for (const auto& c : cases) {
        wnd.log.clear();
        wnd.SendMessage(c.message, c.wParam, c.lParam);
        // Exactly one line per case, so an overridden base handler does not also run.
        EXPECT_EQ(wnd.log, std::vector<std::string>{c.expected});
    }
}

TEST_F(WndTest, ExceptionFromAHandlerIsReportedWhereDispatched) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    // The exception does not escape SendMessage.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_THROWS, 0));
    EXPECT_EQ(wnd.Last(), "Throws");
    ASSERT_EQ(boxes.size(), 1u);
    // Built with the same arguments as in OnThrows, so its message text is what the report must
    // show.
    CFileException expected(CFileException::accessDenied, ERROR_ACCESS_DENIED, L"Lesson.qiv");
    EXPECT_EQ(boxes[0], Narrow(expected.GetErrorMessage()));
    EXPECT_TRUE(boxTypes[0] & MB_ICONEXCLAMATION);
    // The window keeps working.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FIRST, 0));
    EXPECT_EQ(wnd.Last(), "Command First");
}

// --- Lifetime ------------------------------------------------------------------------

class CSelfDeletingWnd : public CWnd {
public:
    // Counts destructor runs across all instances, and tests reset it first.
    static inline int deleted = 0;
    ~CSelfDeletingWnd() override { ++deleted; }

protected:
    // Runs last for the window, so deleting here frees the object whichever way the window was
    // destroyed.
    void PostNcDestroy() override { delete this; }
};

class CFailingWnd : public CLogWnd {
protected:
    // Returning -1 makes window creation fail.
    int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingWnd, CLogWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(WndTest, DeletingTheObjectDestroysItsWindow) {
    auto* wnd = new CLogWnd;
    ASSERT_TRUE(CreateTopLevel(*wnd));
    HWND hWnd = wnd->m_hWnd;
    // The destructor destroys a window that is still attached and removes the handle from the
    // permanent map.
    delete wnd;
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(WndTest, DestroyWindowLetsGoOfTheHandle) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_EQ(wnd.Last(), "Destroy");
    EXPECT_EQ(wnd.postNcDestroyCalls, 1);
    // With no handle left, a second call reports FALSE.
    EXPECT_FALSE(wnd.DestroyWindow()) << "no window any more";
    // The object can make a new window.
    EXPECT_TRUE(CreateTopLevel(wnd));
}

TEST_F(WndTest, SelfDeletingWindowDeletesItselfOnce) {
    CSelfDeletingWnd::deleted = 0;
    auto* wnd = new CSelfDeletingWnd;
    ASSERT_TRUE(CreateTopLevel(*wnd));
    HWND hWnd = wnd->m_hWnd;
    ::DestroyWindow(hWnd);  // from outside the object
    // Destruction from outside the object still reaches PostNcDestroy, which deletes it exactly
    // once.
    EXPECT_EQ(CSelfDeletingWnd::deleted, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

    wnd = new CSelfDeletingWnd;
    ASSERT_TRUE(CreateTopLevel(*wnd));
    wnd->DestroyWindow();
    EXPECT_EQ(CSelfDeletingWnd::deleted, 2);
}

TEST_F(WndTest, FailedCreationLeavesNoHandleAndCallsPostNcDestroyOnce) {
    {
        CFailingWnd wnd;  // refuses in OnCreate
        EXPECT_FALSE(CreateTopLevel(wnd));
        EXPECT_EQ(wnd.m_hWnd, nullptr);
        // Creation failed after a window had begun to exist, and PostNcDestroy still ran once.
        EXPECT_EQ(wnd.postNcDestroyCalls, 1);
    }
    {
        CLogWnd wnd;  // a class that does not exist
        EXPECT_FALSE(wnd.CreateEx(0, L"TavlixNoSuchClass", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
        EXPECT_EQ(wnd.m_hWnd, nullptr);
        // No window was made at all, and PostNcDestroy is still called once.
        EXPECT_EQ(wnd.postNcDestroyCalls, 1);
    }
    {
        CLogWnd wnd;  // a child without a parent
        // Create makes a child window; without a parent it fails and leaves no handle.
        EXPECT_FALSE(wnd.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 5));
        EXPECT_EQ(wnd.m_hWnd, nullptr);
    }
}

// Creates a child window from its own OnCreate.
class CParentWnd : public CLogWnd {
public:
    CLogWnd child;

protected:
    int OnCreate(LPCREATESTRUCT) {
        // Does not call CLogWnd::OnCreate, so the parent logs no "Create" line. A failed child
        // makes the parent fail too.
        return child.Create(nullptr, L"Child", WS_VISIBLE, CRect(0, 0, 50, 50), this, 77) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CLogWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(WndTest, WindowCreatedDuringCreationGetsItsOwnObject) {
    CParentWnd parent;
    ASSERT_TRUE(CreateTopLevel(parent));
    ASSERT_NE(parent.child.m_hWnd, nullptr);
    EXPECT_NE(parent.child.m_hWnd, parent.m_hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(parent.m_hWnd), &parent);
    EXPECT_EQ(CWnd::FromHandlePermanent(parent.child.m_hWnd), &parent.child);
    // The child's own OnCreate ran, so the nested creation went to the child object and not to the
    // parent that was still being created.
    EXPECT_EQ(parent.child.log.front(), "Create Child");
    // GetDlgItem finds the child by the id 77 given at creation.
    EXPECT_EQ(parent.GetDlgItem(77), &parent.child);
    EXPECT_EQ(parent.child.GetParent(), &parent);
}

// --- Wrapping windows the framework did not make -------------------------------------

TEST_F(WndTest, FromHandleOnForeignWindowGivesTemporary) {
    HWND plain = CreatePlainWindow();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    // The plain window has no object, so FromHandle makes a temporary one and keeps it in the
    // temporary map.
    CWnd* temp = CWnd::FromHandle(plain);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, plain);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    EXPECT_EQ(CWnd::FromHandle(plain), temp) << "one temporary per handle";
    EXPECT_EQ(AfxGetWndHandleMap().LookupTemporary(plain), temp);
    // Frees every temporary wrapper; the fixture's teardown does the same.
    AfxDeleteTempMaps();
    EXPECT_EQ(AfxGetWndHandleMap().LookupTemporary(plain), nullptr);
    EXPECT_TRUE(::IsWindow(plain)) << "deleting a temporary leaves its window";

    CLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd) << "a permanent object is preferred";
    ::DestroyWindow(plain);
}

class CSubclassWnd : public CLogWnd {
public:
    int preSubclassCalls = 0;

protected:
    // Counted so the test can check that SubclassWindow calls it once.
    void PreSubclassWindow() override { ++preSubclassCalls; }
    void OnKeyDown(UINT ch, UINT, UINT) {
        Add("Sub KeyDown %u", ch);
        Default();  // the window's own procedure sees it too
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclassWnd, CLogWnd)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST_F(WndTest, SubclassingAPlainWindowKeepsItsProcedure) {
    HWND plain = CreatePlainWindow();
    ASSERT_NE(plain, nullptr);
    // Saved to check that unsubclassing restores exactly this procedure.
    auto original = ::GetWindowLongPtrW(plain, GWLP_WNDPROC);
    CSubclassWnd sub;
    ASSERT_TRUE(sub.SubclassWindow(plain));
    EXPECT_EQ(sub.preSubclassCalls, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), &sub);

    g_plainCalls = 0;
    ::SendMessageW(plain, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 3));
    EXPECT_EQ(sub.Last(), "LButtonDown 0 2 3");
    EXPECT_EQ(g_plainCalls, 0) << "a handled message stays with the map";
    EXPECT_EQ(::SendMessageW(plain, WM_TEST_UNHANDLED, 0, 0), 77) << "the rest reaches the old procedure";
    ::SendMessageW(plain, WM_KEYDOWN, 'Q', 1);
    // 'Q' is 81.
    EXPECT_EQ(sub.Last(), "Sub KeyDown 81");
    EXPECT_EQ(g_plainLastMessage, (UINT)WM_KEYDOWN) << "Default passes the message on";

    CSubclassWnd second;
    EXPECT_FALSE(second.SubclassWindow(plain)) << "already wrapped";
    // A null handle is refused as well.
    EXPECT_FALSE(second.SubclassWindow(nullptr));

    EXPECT_EQ(sub.UnsubclassWindow(), plain);
    EXPECT_EQ(sub.m_hWnd, nullptr);
    EXPECT_EQ(::GetWindowLongPtrW(plain, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    sub.log.clear();
    ::SendMessageW(plain, WM_LBUTTONDOWN, 0, 0);
    // After unsubclassing, messages go only to the original procedure.
    EXPECT_TRUE(sub.log.empty());
    ::DestroyWindow(plain);
}

TEST_F(WndTest, SubclassedWindowDestroyedFromOutsideLetsGo) {
    CLogWnd parent;
    ASSERT_TRUE(CreateTopLevel(parent));
    HWND plain = CreatePlainWindow(parent.m_hWnd, 300);
    CSubclassWnd sub;
    // Finds the child with id 300 under parent and subclasses it.
    ASSERT_TRUE(sub.SubclassDlgItem(300, &parent));
    EXPECT_EQ(sub.m_hWnd, plain);
    EXPECT_FALSE(CSubclassWnd().SubclassDlgItem(301, &parent)) << "no such control";
    g_plainLastMessage = 0;
    ::DestroyWindow(plain);
    EXPECT_EQ(g_plainLastMessage, (UINT)WM_NCDESTROY) << "the old procedure saw the end";
    EXPECT_EQ(sub.m_hWnd, nullptr);
    // The object lets go at the end of the window and calls PostNcDestroy once, as it does for its
    // own windows.
    EXPECT_EQ(sub.postNcDestroyCalls, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
}

TEST_F(WndTest, AttachedWindowIsWrappedWithoutItsMessages) {
    HWND plain = CreatePlainWindow();
    CLogWnd wnd;
    // Attach only enters the handle into the map; it leaves the window procedure in place.
    ASSERT_TRUE(wnd.Attach(plain));
    EXPECT_EQ(CWnd::FromHandle(plain), &wnd);
    ::SendMessageW(plain, WM_LBUTTONDOWN, 0, 0);
    EXPECT_TRUE(wnd.log.empty()) << "messages still go to the window's own procedure";
    EXPECT_EQ(wnd.Detach(), plain);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    ASSERT_TRUE(wnd.Attach(plain));
    // DestroyWindow works on an attached window and clears the handle.
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
}

// --- Window tree and helpers ---------------------------------------------------------

TEST_F(WndTest, ParentsOwnersAndTopLevel) {
    CLogWnd top, child, grandchild, popup;
    ASSERT_TRUE(CreateTopLevel(top));
    EXPECT_EQ(top.GetParent(), nullptr);
    EXPECT_EQ(top.GetParent()->GetSafeHwnd(), nullptr) << "safe on a null window";
    // Style 0 still yields a child of top, as GetParent and GetDlgItem show.
    ASSERT_TRUE(child.Create(nullptr, L"", 0, CRect(0, 0, 50, 50), &top, 10));
    ASSERT_TRUE(grandchild.Create(nullptr, L"", 0, CRect(0, 0, 20, 20), &child, 11));
    // A popup whose owner is top, not a child of it.
    ASSERT_TRUE(popup.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 20, 20, top.m_hWnd, nullptr));
    EXPECT_EQ(grandchild.GetSafeHwnd(), grandchild.m_hWnd);
    EXPECT_EQ(grandchild.GetParent(), &child);
    EXPECT_EQ(grandchild.GetTopLevelParent(), &top);
    EXPECT_EQ(popup.GetTopLevelParent(), &top) << "through the owner";
    EXPECT_EQ(top.GetTopLevelParent(), &top);
    EXPECT_EQ(top.GetDlgItem(10), &child);
    EXPECT_EQ(top.GetDlgItem(11), nullptr) << "not a direct child";
    // With no owner set, a child's owner is its parent.
    EXPECT_EQ(grandchild.GetOwner(), &child);
    grandchild.SetOwner(&top);
    EXPECT_EQ(grandchild.GetOwner(), &top);

    // SetParent returns the previous parent.
    EXPECT_EQ(grandchild.SetParent(&top), &child);
    EXPECT_EQ(grandchild.GetParent(), &top);
    EXPECT_EQ(CWnd::GetDesktopWindow()->m_hWnd, ::GetDesktopWindow());
}

TEST_F(WndTest, TextAndStyle) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    const wchar_t* texts[] = {L"", L"Lesson 1", L"第一课 — 白板"};
    for (const wchar_t* text : texts) {
        wnd.SetWindowText(text);
        // Starts with other text so that even an empty title must overwrite it.
        CString got(L"stale");
        wnd.GetWindowText(got);
        EXPECT_EQ(got, CString(text));
    }
    // WS_CAPTION is already part of WS_OVERLAPPEDWINDOW, so nothing changes and FALSE comes back.
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_CAPTION)) << "already set: no change";
    // The third argument is passed on as SetWindowPos flags, so the frame is redrawn without the
    // thick border.
    EXPECT_TRUE(wnd.ModifyStyle(WS_THICKFRAME, WS_CLIPCHILDREN, SWP_FRAMECHANGED));
    EXPECT_EQ(wnd.GetStyle() & (WS_THICKFRAME | WS_CLIPCHILDREN), (DWORD)WS_CLIPCHILDREN);
    EXPECT_TRUE(wnd.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    EXPECT_TRUE(wnd.GetExStyle() & WS_EX_TOOLWINDOW);
}

TEST_F(WndTest, SendMessageToDescendants) {
    struct Case {
        BOOL deep;
        BOOL onlyPermanent;
        int childCalls, grandchildCalls, plainCalls;
    };
    // A deep walk reaches the grandchild under the plain window. onlyPermanent skips the plain
    // window, which has no object, but still walks below it. A shallow walk stops at direct
    // children.
    const Case cases[] = {
        {TRUE, FALSE, 1, 1, 1},
        {TRUE, TRUE, 1, 1, 0},
        {FALSE, FALSE, 1, 0, 1},
    };
    for (const auto& c : cases) {
        CLogWnd top, child, grandchild;
        ASSERT_TRUE(CreateTopLevel(top));
        HWND plain = CreatePlainWindow(top.m_hWnd, 20);
        ASSERT_TRUE(child.Create(nullptr, L"", 0, CRect(0, 0, 5, 5), &top, 21));
        // Under the plain window, so that a deep walk must go through it.
        ASSERT_TRUE(grandchild.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 5, 5, plain, (HMENU)22));
        g_plainAppCalls = 0;
        // wParam 9 and lParam 0 make each CLogWnd that receives it log "App 9 0".
        top.SendMessageToDescendants(WM_TEST_APP, 9, 0, c.deep, c.onlyPermanent);
        std::string label = "deep " + std::to_string(c.deep) + " perm " + std::to_string(c.onlyPermanent);
        EXPECT_EQ(child.Count("App 9 0"), c.childCalls) << label;
        EXPECT_EQ(grandchild.Count("App 9 0"), c.grandchildCalls) << label;
        EXPECT_EQ(g_plainAppCalls, c.plainCalls) << label;
        EXPECT_EQ(top.Count("App 9 0"), 0) << "not the window itself";
        grandchild.DestroyWindow();
    }
}

// A control that takes some of its own notifications back from its parent.
class CReflectingWnd : public CWnd {
public:
    std::vector<std::string> log;
    // A null brush lets the parent handle the colour message, as the second half of the test
    // shows.
    HBRUSH brush = nullptr;  // what CtlColor answers

    void OnReflectClick(NMHDR* hdr, LRESULT* result) {
        log.push_back("click " + std::to_string(hdr->idFrom));
        *result = 5;
    }
    void OnReflectChange() { log.push_back("change"); }
    void DrawItem(LPDRAWITEMSTRUCT item) { log.push_back("draw " + std::to_string(item->itemID)); }
    // Sets 33 in the struct, which the parent's sender reads back.
    void MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = 33; }
    HBRUSH CtlColor(CDC*, UINT nCtlColor) {
        log.push_back("colour " + std::to_string(nCtlColor));
        return brush;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingWnd, CWnd)
ON_NOTIFY_REFLECT(NM_CLICK, OnReflectClick)
ON_CONTROL_REFLECT(EN_CHANGE, OnReflectChange)
ON_WM_DRAWITEM_REFLECT()
ON_WM_MEASUREITEM_REFLECT()
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST_F(WndTest, ControlTakesItsOwnNotificationsBackBeforeTheParent) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    CReflectingWnd control;
    ASSERT_TRUE(control.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 50, 20), &wnd, ID_CONTROL));
    wnd.log.clear();

    // Taken by the control: the parent's own entries for the same codes never run.
    NMHDR hdr{control.m_hWnd, ID_CONTROL, (UINT)NM_CLICK};
    // The reflected handler's *result of 5 is what the parent's SendMessage returns.
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, ID_CONTROL, (LPARAM)&hdr), 5);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CONTROL, EN_CHANGE), (LPARAM)control.m_hWnd);
    DRAWITEMSTRUCT draw{ODT_BUTTON, ID_CONTROL, 3};
    draw.hwndItem = control.m_hWnd;
    // A reflected draw returns TRUE to the parent's sender.
    EXPECT_EQ(wnd.SendMessage(WM_DRAWITEM, ID_CONTROL, (LPARAM)&draw), TRUE);
    MEASUREITEMSTRUCT measure{ODT_LISTBOX, ID_CONTROL, 0, 0, 10};
    wnd.SendMessage(WM_MEASUREITEM, ID_CONTROL, (LPARAM)&measure);
    EXPECT_EQ(measure.itemHeight, 33u);
    control.brush = (HBRUSH)::GetStockObject(GRAY_BRUSH);
    HDC dc = ::GetDC(control.m_hWnd);
    EXPECT_EQ(wnd.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)control.m_hWnd), (LRESULT)control.brush);
    // 6 is the CTLCOLOR_STATIC code that the control's CtlColor receives.
    EXPECT_EQ(control.log, (std::vector<std::string>{"click 1300", "change", "draw 3", "colour 6"}));
    EXPECT_TRUE(wnd.log.empty()) << wnd.Last();

    // Not taken: other codes, a null brush and menu items reach the parent as before.
    control.log.clear();
    control.brush = nullptr;
    // The control still sees the colour message and logs "colour 6" again, but its null brush
    // passes it on to the parent.
    wnd.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)control.m_hWnd);
    ::ReleaseDC(control.m_hWnd, dc);
    hdr.code = (UINT)NM_DBLCLK;
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, ID_CONTROL, (LPARAM)&hdr), 0);
    // A menu item is not reflected, so the height stays at 10.
    measure = MEASUREITEMSTRUCT{ODT_MENU, 0, 0, 0, 10};
    wnd.SendMessage(WM_MEASUREITEM, 0, (LPARAM)&measure);
    EXPECT_EQ(measure.itemHeight, 10u);
    EXPECT_EQ(control.log, (std::vector<std::string>{"colour 6"}));
    // A control without a framework object leaves everything to the parent.
    HWND plain = CreatePlainWindow(wnd.m_hWnd, ID_CONTROL + 1);
    // The plain window has no object to reflect to, so the parent's ON_CONTROL entry runs. It
    // matches on the ID_CONTROL in wParam even though the window's own id differs.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CONTROL, EN_CHANGE), (LPARAM)plain);
    EXPECT_EQ(wnd.Last(), "Control change");
}

}  // namespace
