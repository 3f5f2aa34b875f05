// The built control created by its class id in a real window: in-place activation, its
// dispatch and event ids, safety answers and the methods that must answer at once.
#include <gtest/gtest.h>
#include <objsafe.h>
#include <map>
#include <string>
#include "control/shell/Tavlix50Ids.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/OleObjectFactory.h"
#include "tests/e2e/ControlHost.h"
#include "tests/support/InputPlayer.h"

namespace {

class ControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(AfxEnableControlContainer());
        ASSERT_NE(ControlModule(), nullptr);
        ASSERT_EQ(CallExport("DllRegisterServer"), S_OK);
        // One host window for all tests: Wine without a window manager waits up to two
        // seconds for each top-level window to go.
        s_hostWnd = new CControlHost;
        ASSERT_TRUE(s_hostWnd->CreateHost());
    }
    static void TearDownTestSuite() {
        s_hostWnd->DestroyWindow();
        delete s_hostWnd;
        s_hostWnd = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(s_hostWnd, nullptr);
        s_hostWnd->events.clear();
        // Each test starts with the host as the active window, whatever an earlier test showed.
        ::SetActiveWindow(s_hostWnd->m_hWnd);
        ASSERT_TRUE(
            m_ctrl.CreateControl(CLSID_Tavlix50, nullptr, WS_VISIBLE, CRect(0, 0, 600, 400), s_hostWnd, kControlId));
    }
    void TearDown() override { m_ctrl.DestroyWindow(); }

    BOOL CallBool(DISPID id) {
        BOOL result = 2;
        m_ctrl.InvokeHelper(id, DISPATCH_METHOD, VT_BOOL, &result, (const BYTE*)VTS_NONE);
        return result;
    }
    void CallVoid(DISPID id) { m_ctrl.InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_NONE); }
    template <class T>
    T* Interface(REFIID iid) {
        T* p = nullptr;
        m_ctrl.GetControlUnknown()->QueryInterface(iid, reinterpret_cast<void**>(&p));
        return p;
    }

    static inline CControlHost* s_hostWnd = nullptr;
    COleControlWnd m_ctrl;
};

// Names and dispatch ids of a dispatch interface's type information.
std::map<std::wstring, DISPID> Members(ITypeInfo* info) {
    std::map<std::wstring, DISPID> members;
    TYPEATTR* attr = nullptr;
    if (FAILED(info->GetTypeAttr(&attr))) return members;
    for (UINT i = 0; i < attr->cFuncs; ++i) {
        FUNCDESC* func = nullptr;
        if (FAILED(info->GetFuncDesc(i, &func))) continue;
        BSTR name = nullptr;
        UINT count = 0;
        info->GetNames(func->memid, &name, 1, &count);
        if (name) members[name] = func->memid;
        SysFreeString(name);
        info->ReleaseFuncDesc(func);
    }
    info->ReleaseTypeAttr(attr);
    return members;
}

}  // namespace

TEST_F(ControlTest, TheControlIsAnInPlaceActiveChildOfTheHost) {
    EXPECT_TRUE(::IsWindow(m_ctrl.m_hWnd));
    EXPECT_EQ(::GetParent(m_ctrl.m_hWnd), s_hostWnd->m_hWnd);
    EXPECT_EQ(m_ctrl.GetDlgCtrlID(), (int)kControlId);
    EXPECT_TRUE(m_ctrl.IsWindowVisible());
    CRect rect;
    m_ctrl.GetClientRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(600, 400));
    DWORD misc = 0;
    m_ctrl.GetControlObject()->GetMiscStatus(DVASPECT_CONTENT, &misc);
    EXPECT_EQ(misc, 0x20191u);
}

TEST_F(ControlTest, NamesGiveTheDispatchIdsOfTheInterface) {
    struct Case {
        const wchar_t* name;
        DISPID id;
    } cases[] = {{L"SetBoardMode", 1},   {L"FileOpen", 5},       {L"SetBoardPenStyle", 23},
                 {L"SetViewRatio", 40},  {L"InBoardDialog", 57}, {L"AccelEditCut", 60},
                 {L"AccelPagePrev", 76}, {L"RecordAvi", 77},     {L"RecordStop", 80}};
    IDispatch* dispatch = m_ctrl.GetControlDispatch();
    for (const Case& c : cases) {
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        DISPID id = 0;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK) << c.name;
        EXPECT_EQ(id, c.id) << c.name;
    }

    ITypeInfo* info = nullptr;
    ASSERT_EQ(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info), S_OK);
    std::map<std::wstring, DISPID> members = Members(info);
    info->Release();
    EXPECT_EQ(members.size(), 78u);
    for (const auto& [name, id] : members) {
        EXPECT_TRUE((id >= 1 && id <= 57) || (id >= 60 && id <= 80)) << name.c_str() << " " << id;
    }
    EXPECT_EQ(members[L"GetViewRatio"], 41);
    EXPECT_EQ(members[L"GetCurrentWindowTitle"], 56);
}

TEST_F(ControlTest, TheEventInterfaceListsItsThreeEvents) {
    IProvideClassInfo2* provide = Interface<IProvideClassInfo2>(IID_IProvideClassInfo2);
    ASSERT_NE(provide, nullptr);
    GUID events{};
    EXPECT_EQ(provide->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
    EXPECT_TRUE(events == DIID__DTavlix50Events);

    ITypeInfo* coclass = nullptr;
    ASSERT_EQ(provide->GetClassInfo(&coclass), S_OK);
    provide->Release();
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(coclass->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->typekind, TKIND_COCLASS);
    ITypeInfo* source = nullptr;
    for (UINT i = 0; i < attr->cImplTypes && !source; ++i) {
        INT flags = 0;
        coclass->GetImplTypeFlags(i, &flags);
        HREFTYPE ref = 0;
        if ((flags & IMPLTYPEFLAG_FSOURCE) && SUCCEEDED(coclass->GetRefTypeOfImplType(i, &ref)))
            coclass->GetRefTypeInfo(ref, &source);
    }
    coclass->ReleaseTypeAttr(attr);
    coclass->Release();
    ASSERT_NE(source, nullptr);
    std::map<std::wstring, DISPID> members = Members(source);
    source->Release();
    EXPECT_EQ(members, (std::map<std::wstring, DISPID>{
                           {L"CurrentWindowChange", 1}, {L"InBoardDialogMode", 2}, {L"BoardExit", 3}}));
}

TEST_F(ControlTest, ObjectSafetyAnswers) {
    IObjectSafety* safety = Interface<IObjectSafety>(IID_IObjectSafety);
    ASSERT_NE(safety, nullptr);
    DWORD supported = 0, enabled = 0;
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
    EXPECT_EQ(supported, 3u);
    EXPECT_EQ(enabled, 3u);
    const IID unsupported = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    supported = enabled = 0;
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(unsupported, &supported, &enabled), E_NOINTERFACE);
    EXPECT_EQ(supported, 3u);
    EXPECT_EQ(enabled, 3u);

    struct Case {
        REFIID iid;
        DWORD mask, options;
        HRESULT want;
    } cases[] = {
        {IID_IDispatch, 3, 3, S_OK}, {IID_IDispatch, 4, 4, E_FAIL},         {IID_IDispatch, 1, 3, E_FAIL},
        {IID_IDispatch, 3, 0, S_OK}, {IID_IPersistPropertyBag, 2, 2, S_OK}, {unsupported, 3, 3, E_NOINTERFACE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(safety->SetInterfaceSafetyOptions(c.iid, c.mask, c.options), c.want)
            << "mask " << c.mask << " options " << c.options;
    safety->Release();
}

TEST_F(ControlTest, DialogStateAndWaitingMethodsAnswerAtOnce) {
    EXPECT_FALSE(CallBool(DISPID_InBoardDialog));
    // No frame can become current: the waiting methods answer FALSE and a quit message
    // taken while they pumped is still there for the host's loop.
    ::PostQuitMessage(7);
    for (DISPID id : {DISPID_IsWordDoc, DISPID_IsBoardDoc, DISPID_CanFileClose, DISPID_CanBoardPrevPage,
                      DISPID_CanBoardEditUndo, DISPID_IsBoardWindowActive})
        EXPECT_FALSE(CallBool(id)) << "dispid " << id;
    MSG msg{};
    EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);

    short ratio = -1;
    m_ctrl.InvokeHelper(DISPID_GetViewRatio, DISPATCH_METHOD, VT_I2, &ratio, (const BYTE*)VTS_NONE);
    EXPECT_EQ(ratio, 0);
    BOOL set = TRUE;
    for (short bad : {0, -5}) {
        m_ctrl.InvokeHelper(DISPID_SetViewRatio, DISPATCH_METHOD, VT_BOOL, &set, (const BYTE*)VTS_I2, bad);
        EXPECT_FALSE(set) << "ratio " << bad << " is refused";
    }
    EXPECT_TRUE(s_hostWnd->events.empty());
}

TEST_F(ControlTest, WindowListAnswersForSlotsOutsideTheRing) {
    for (short slot : {-1, 0, 19, 20}) {
        CString title = L"x";
        m_ctrl.InvokeHelper(DISPID_GetWordWindowTitle, DISPATCH_METHOD, VT_BSTR, &title, (const BYTE*)VTS_I2, slot);
        EXPECT_TRUE(title.IsEmpty()) << "slot " << slot;
        BOOL active = TRUE;
        m_ctrl.InvokeHelper(DISPID_ActiveWordWindow, DISPATCH_METHOD, VT_BOOL, &active, (const BYTE*)VTS_I2, slot);
        EXPECT_FALSE(active) << "slot " << slot;
        m_ctrl.InvokeHelper(DISPID_IsShowWindowActive, DISPATCH_METHOD, VT_BOOL, &active, (const BYTE*)VTS_I2, slot);
        EXPECT_FALSE(active) << "slot " << slot;
    }
    CString board = L"x";
    m_ctrl.InvokeHelper(DISPID_GetBoardWindowTitle, DISPATCH_METHOD, VT_BSTR, &board, (const BYTE*)VTS_NONE);
    EXPECT_TRUE(board.IsEmpty()) << "no whiteboard frame";
}

TEST_F(ControlTest, BoardPenModesAreKeptAndRead) {
    BOOL ok = FALSE;
    m_ctrl.InvokeHelper(DISPID_SetBoardPenStyle, DISPATCH_METHOD, VT_BOOL, &ok, (const BYTE*)(VTS_I4 VTS_I4 VTS_I4), 1L,
                        4L, 0x0000FFL);
    EXPECT_TRUE(ok);
    struct Case {
        long mode;
        BOOL zoom, move;
    } cases[] = {{21, TRUE, FALSE}, {20, FALSE, TRUE}, {5, FALSE, FALSE}};
    for (const Case& c : cases) {
        m_ctrl.InvokeHelper(DISPID_SetBoardDrawMode, DISPATCH_METHOD, VT_BOOL, &ok, (const BYTE*)VTS_I4, c.mode);
        EXPECT_TRUE(ok);
        EXPECT_EQ(CallBool(DISPID_IsBoardPageZoom), c.zoom) << c.mode;
        EXPECT_EQ(CallBool(DISPID_IsBoardPageMove), c.move) << c.mode;
    }
    // Mode 17 clears the current page's strokes: with no page nothing is done.
    m_ctrl.InvokeHelper(DISPID_SetBoardDrawMode, DISPATCH_METHOD, VT_BOOL, &ok, (const BYTE*)VTS_I4, 17L);
    EXPECT_FALSE(ok);
}

TEST_F(ControlTest, RecordingWithoutARecorderAnswersFalse) {
    CallVoid(DISPID_RecordPause);
    CallVoid(DISPID_RecordStop);
    BOOL started = TRUE;
    m_ctrl.InvokeHelper(DISPID_RecordAvi, DISPATCH_METHOD, VT_BOOL, &started, (const BYTE*)(VTS_BSTR VTS_I4 VTS_I4),
                        L"C:\\record.avi", 5L, 0L);
    EXPECT_FALSE(started);
    CallVoid(DISPID_RecordResume);
    CallVoid(DISPID_RecordStop);
    EXPECT_TRUE(::IsWindow(m_ctrl.m_hWnd));
}

TEST_F(ControlTest, EditingKeysReachTheControlThroughTheActiveObject) {
    CRect rect(0, 0, 600, 400);
    ASSERT_EQ(m_ctrl.GetControlObject()->DoVerb(OLEIVERB_UIACTIVATE, nullptr, nullptr, 0, s_hostWnd->m_hWnd, &rect),
              S_OK);
    EXPECT_EQ(::GetFocus(), m_ctrl.m_hWnd);
    struct Case {
        UINT message;
        WPARAM key;
        BOOL taken;
    } cases[] = {{WM_KEYDOWN, VK_LEFT, TRUE}, {WM_KEYDOWN, VK_DELETE, TRUE}, {WM_KEYUP, VK_HOME, TRUE},
                 {WM_CHAR, 'a', TRUE},        {WM_KEYDOWN, 'A', FALSE},      {WM_KEYDOWN, VK_F5, FALSE}};
    for (const Case& c : cases) {
        MSG msg{m_ctrl.m_hWnd, c.message, c.key, 0};
        EXPECT_EQ(m_ctrl.PreTranslateMessage(&msg), c.taken) << c.message << " " << c.key;
    }
    // The host's own walk from the focus up to its window finds the control's wrapper.
    EXPECT_EQ(CWnd::FromHandlePermanent(m_ctrl.m_hWnd), &m_ctrl);
    MSG home{m_ctrl.m_hWnd, WM_KEYDOWN, VK_HOME, 0};
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(s_hostWnd->m_hWnd, &home));
}

TEST_F(ControlTest, PropertyPageAndPersistence) {
    ISpecifyPropertyPages* specify = Interface<ISpecifyPropertyPages>(IID_ISpecifyPropertyPages);
    ASSERT_NE(specify, nullptr);
    CAUUID pages{};
    EXPECT_EQ(specify->GetPages(&pages), S_OK);
    ASSERT_EQ(pages.cElems, 1u);
    EXPECT_TRUE(pages.pElems[0] == CLSID_Tavlix50PropPage);
    CoTaskMemFree(pages.pElems);
    specify->Release();

    IPropertyPage* page = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Tavlix50PropPage, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, (void**)&page),
              S_OK);
    PROPPAGEINFO info{sizeof info};
    EXPECT_EQ(page->GetPageInfo(&info), S_OK);
    EXPECT_STREQ(info.pszTitle, L"General");
    EXPECT_GT(info.size.cx, 250);
    EXPECT_GT(info.size.cy, 62);
    CoTaskMemFree(info.pszTitle);
    CRect rect(0, 0, info.size.cx, info.size.cy);
    EXPECT_EQ(page->Activate(s_hostWnd->m_hWnd, &rect, TRUE), S_OK);
    EXPECT_EQ(page->Deactivate(), S_OK);
    page->Release();

    IPersistStreamInit* persist = Interface<IPersistStreamInit>(IID_IPersistStreamInit);
    ASSERT_NE(persist, nullptr);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    EXPECT_EQ(persist->Save(stream, TRUE), S_OK);
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    DWORD version = 0;
    stream->Read(&version, 4, nullptr);
    EXPECT_EQ(version, 0x00010000u) << "the stored control version is 1.0";
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(persist->Load(stream), S_OK);
    stream->Release();
    persist->Release();
}

TEST_F(ControlTest, TheModuleMayUnloadOnceTheControlIsGone) {
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_FALSE);
    m_ctrl.DestroyWindow();
    CoFreeUnusedLibraries();
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK);
}

TEST_F(ControlTest, ScreenPageWritesAPictureOfTheScreen) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    CString path = CString(temp) + L"ScreenCapture.jpg";
    DeleteFileW(path);
    CallVoid(DISPID_InsertScreenPage);
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "the capture is written to the temporary folder";
    BYTE head[3] = {};
    DWORD read = 0;
    ReadFile(file, head, 3, &read, nullptr);
    CloseHandle(file);
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(head[0], 0xFF);
    EXPECT_EQ(head[1], 0xD8) << "a JPEG file";
    EXPECT_EQ(head[2], 0xFF);
    DeleteFileW(path);
}

TEST_F(ControlTest, TheCalculatorIsHiddenUntilShownAndClosingOnlyHidesIt) {
    EXPECT_FALSE(CallBool(DISPID_IsBoardCalcVisible));
    HWND calc = ::FindWindowW(nullptr, L"Calculator");
    ASSERT_NE(calc, nullptr) << "the control makes its calculator with its window";
    EXPECT_FALSE(::IsWindowVisible(calc));
    EXPECT_TRUE(CallBool(DISPID_BoardShowCalc));
    EXPECT_TRUE(::IsWindowVisible(calc));
    EXPECT_TRUE(CallBool(DISPID_IsBoardCalcVisible));
    ::SendMessageW(calc, WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(calc));
    EXPECT_FALSE(CallBool(DISPID_IsBoardCalcVisible));
    EXPECT_TRUE(CallBool(DISPID_BoardShowCalc));
    EXPECT_TRUE(CallBool(DISPID_BoardHideCalc));
    EXPECT_FALSE(::IsWindowVisible(calc));
    m_ctrl.DestroyWindow();
    EXPECT_FALSE(::IsWindow(calc)) << "the calculator goes with the control's window";
}

TEST_F(ControlTest, MouseActivationAndTheModesMakeTheControlTheActiveObject) {
    MSG left{m_ctrl.m_hWnd, WM_KEYDOWN, VK_LEFT, 0};
    EXPECT_FALSE(m_ctrl.PreTranslateMessage(&left)) << "only in place, not yet the container's active object";
    m_ctrl.SendMessage(WM_MOUSEACTIVATE, (WPARAM)s_hostWnd->m_hWnd, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_TRUE(m_ctrl.PreTranslateMessage(&left));
    EXPECT_EQ(::GetFocus(), m_ctrl.m_hWnd);

    // The modes leave the control active with the focus, with or without frames.
    ::SetFocus(s_hostWnd->m_hWnd);
    CallVoid(DISPID_SetBoardMode);
    EXPECT_EQ(::GetFocus(), m_ctrl.m_hWnd);
    ::SetFocus(s_hostWnd->m_hWnd);
    CallVoid(DISPID_SetEditMode);
    EXPECT_EQ(::GetFocus(), m_ctrl.m_hWnd);
    EXPECT_TRUE(m_ctrl.PreTranslateMessage(&left));
    EXPECT_FALSE(CallBool(DISPID_InBoardDialog));
}

TEST_F(ControlTest, TheCalculatorIsShownAndHiddenByTheHost) {
    EXPECT_FALSE(CallBool(DISPID_IsBoardCalcVisible)) << "hidden until asked for";
    EXPECT_TRUE(CallBool(DISPID_BoardShowCalc));
    EXPECT_TRUE(CallBool(DISPID_IsBoardCalcVisible));
    EXPECT_TRUE(CallBool(DISPID_BoardShowCalc)) << "showing a shown calculator changes nothing";
    EXPECT_TRUE(CallBool(DISPID_BoardHideCalc));
    EXPECT_FALSE(CallBool(DISPID_IsBoardCalcVisible));
    EXPECT_TRUE(CallBool(DISPID_BoardHideCalc));
}

namespace {

// The document frame the control shows: its visible tool-window child popup.
HWND ShownFrame(HWND control) {
    for (HWND child = ::GetWindow(control, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) && ::IsWindowVisible(child)) return child;
    }
    return nullptr;
}

// The first window below the frame with the child id that `belongs` takes.
HWND FindChildWhere(HWND frame, int id, bool (*belongs)(HWND frame, HWND child)) {
    struct Search {
        HWND frame;
        int id;
        bool (*belongs)(HWND, HWND);
        HWND found;
    } search{frame, id, belongs, nullptr};
    ::EnumChildWindows(
        frame,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (::GetDlgCtrlID(child) != s->id || !s->belongs(s->frame, child)) return TRUE;
            s->found = child;
            return FALSE;
        },
        (LPARAM)&search);
    return search.found;
}

// A window of the frame by its child id: a bar sits in one of the frame's dock bars, or
// right in the frame. Windows of other frames inside it (the calculator's bars) do not count.
HWND FindBar(HWND frame, int id) {
    return FindChildWhere(frame, id, [](HWND frame, HWND child) {
        HWND parent = ::GetParent(child);
        return parent == frame || ::GetParent(parent) == frame;
    });
}

// A window of the frame's client by its child id, however deep it sits in the frame's
// splitter and views; windows inside another frame in it (the calculator) do not count.
HWND FindInFrame(HWND frame, int id) {
    return FindChildWhere(frame, id, [](HWND frame, HWND child) {
        for (HWND up = ::GetParent(child); up != frame; up = ::GetParent(up))
            if (!up || !(::GetWindowLongW(up, GWL_STYLE) & WS_CHILD)) return false;
        return true;
    });
}

// A method's text result (the helper writes a VT_BSTR result into a CString).
CString CallTitle(COleControlWnd& control, DISPID id) {
    CString title = L"?";
    control.InvokeHelper(id, DISPATCH_METHOD, VT_BSTR, &title, (const BYTE*)VTS_NONE);
    return title;
}

}  // namespace

TEST_F(ControlTest, BoardModeShowsTheWhiteboardFrameAndMarksItModifiedByANewPage) {
    CallVoid(DISPID_SetBoardMode);
    EXPECT_EQ(s_hostWnd->events, (std::vector<int>{1})) << "CurrentWindowChange, once";
    EXPECT_TRUE(CallBool(DISPID_IsBoardDoc));
    HWND frame = ShownFrame(m_ctrl.m_hWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(::GetWindowLongW(frame, GWL_STYLE) & (WS_POPUP | WS_CHILD | WS_CAPTION), (LONG)WS_POPUP);
    CRect client, rect;
    m_ctrl.GetClientRect(&client);
    ::GetWindowRect(frame, &rect);
    m_ctrl.ScreenToClient(&rect);
    EXPECT_EQ(rect, client) << "the frame covers the control";
    for (int bar : {0xE806, 0xE800, 0xE801}) {
        ASSERT_NE(FindBar(frame, bar), nullptr) << std::hex << bar;
        EXPECT_FALSE(::IsWindowVisible(FindBar(frame, bar))) << "board mode: no menu bar, toolbar or pen bar";
    }

    EXPECT_EQ(CallTitle(m_ctrl, DISPID_GetBoardWindowTitle), CString(L"WhiteBoard"));
    CallVoid(DISPID_SetBoardMode);
    EXPECT_EQ(CallTitle(m_ctrl, DISPID_GetBoardWindowTitle), CString(L"WhiteBoard"));
    CallVoid(DISPID_InsertBlankPage);
    EXPECT_EQ(CallTitle(m_ctrl, DISPID_GetBoardWindowTitle), CString(L"WhiteBoard*"));
    EXPECT_EQ(CallTitle(m_ctrl, DISPID_GetCurrentWindowTitle), CString(L"WhiteBoard"));
    EXPECT_FALSE(CallBool(DISPID_CanFileClose)) << "the whiteboard stays";
    EXPECT_EQ(ShownFrame(m_ctrl.m_hWnd), frame);
}

TEST_F(ControlTest, EditModeTitlesAndClosingTheLastDocument) {
    CallVoid(DISPID_SetEditMode);
    EXPECT_TRUE(CallBool(DISPID_IsWordDoc));
    CString title;
    m_ctrl.InvokeHelper(DISPID_GetWordWindowTitle, DISPATCH_METHOD, VT_BSTR, &title, (const BYTE*)VTS_I2, 0);
    EXPECT_EQ(title, CString(L"Document1"));
    EXPECT_EQ(CallTitle(m_ctrl, DISPID_GetCurrentWindowTitle), CString(L"Document1"));
    BOOL active = TRUE;
    m_ctrl.InvokeHelper(DISPID_ActiveWordWindow, DISPATCH_METHOD, VT_BOOL, &active, (const BYTE*)VTS_I2, 0);
    EXPECT_FALSE(active) << "already current";
    m_ctrl.InvokeHelper(DISPID_IsWordWindowActive, DISPATCH_METHOD, VT_BOOL, &active, (const BYTE*)VTS_I2, 0);
    EXPECT_TRUE(active);
    HWND frame = ShownFrame(m_ctrl.m_hWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(::IsWindowVisible(FindBar(frame, 0xE806))) << "the menu bar";
    EXPECT_TRUE(::IsWindowVisible(FindBar(frame, 0xE800))) << "the toolbar";
    EXPECT_FALSE(::IsWindowVisible(FindBar(frame, 0xE801))) << "the pen bar starts hidden";

    EXPECT_TRUE(CallBool(DISPID_CanFileClose));
    EXPECT_TRUE(CallBool(DISPID_FileClose)) << "unmodified: no prompt";
    EXPECT_EQ(ShownFrame(m_ctrl.m_hWnd), nullptr);
    EXPECT_FALSE(CallBool(DISPID_IsWordDoc)) << "no frame left, and no waiting";
    EXPECT_EQ(s_hostWnd->events, (std::vector<int>{1}));
}

namespace {

// Answers the next dialog of this process with that title (any dialog for null) from another
// thread, as a user would: with a path, the file name typed into the dialog and OK pressed;
// else the button given pressed (Cancel by default).
class CDialogDriver {
public:
    CDialogDriver(const wchar_t* title, const CString& path, int button = IDCANCEL)
        : m_title(title), m_path(path), m_button(button) {
        m_thread = ::CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    ~CDialogDriver() {
        ::WaitForSingleObject(m_thread, 15000);
        ::CloseHandle(m_thread);
    }
    bool answered = false;

private:
    static DWORD WINAPI Run(void* param) {
        auto* self = static_cast<CDialogDriver*>(param);
        for (int n = 0; n < 1000; ++n) {
            HWND dialog = ::FindWindowW(L"#32770", self->m_title);
            if (dialog && ::IsWindowVisible(dialog)) {
                int button = self->m_button;
                if (!self->m_path.IsEmpty()) {
                    // The file name box: the combo box of the explorer dialog, else the edit.
                    HWND name = ::GetDlgItem(dialog, 0x47C);
                    if (!name) name = ::GetDlgItem(dialog, 0x480);
                    ::SendMessageW(name, WM_SETTEXT, 0, (LPARAM)self->m_path.GetString());
                    button = IDOK;
                }
                ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                               (LPARAM)::GetDlgItem(dialog, button));
                self->answered = true;
                return 0;
            }
            ::Sleep(10);
        }
        return 0;
    }
    const wchar_t* m_title;
    CString m_path;
    int m_button;
    HANDLE m_thread = nullptr;
};

// The open dialog answered with a path (Cancel for an empty one).
class COpenDialogDriver : public CDialogDriver {
public:
    explicit COpenDialogDriver(const CString& path) : CDialogDriver(L"Open File", path) {}
};

// A file in the temporary folder: a document header with the magic text and the kind.
CString WriteHeaderFile(const wchar_t* name, const char* magic, int kind) {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    CString path = CString(folder) + name;
    BYTE bytes[102] = {};
    memcpy(bytes, magic, strlen(magic));
    bytes[16] = 4;
    bytes[18] = (BYTE)kind;
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes, sizeof bytes, &written, nullptr);
    ::CloseHandle(file);
    return path;
}

// A whole empty word document: the header, the body's tables and layout, and a page
// whose text is its closing mark alone.
CString WriteWordFile(const wchar_t* name) {
    CString path = WriteHeaderFile(name, "ORVANTICA-GB", 1);
    CFile file;
    if (!file.Open(path, CFile::modeWrite)) return path;
    file.SeekToEnd();
    CArchive ar(&file, CArchive::store);
    const CString face = L"Times New Roman", none, row = L"{5F0C1A52-6E7D-4B2A-9C31-0D8E4F2B7A10}";
    ar << (DWORD)0 << (INT32)0;                          // media, character formats
    for (int i = 0; i < 62; ++i) ar << (INT32)0xFFFFFF;  // palette
    ar << (INT32)200 << (INT32)287 << (INT32)20 << (INT32)20 << (INT32)20 << (INT32)20 << (INT32)1 << (INT32)1;
    ar << face << (INT32)180 << (BYTE)0 << (BYTE)0 << none << face << (INT32)180 << (BYTE)0 << (BYTE)0;
    ar << (INT32)0 << (INT32)0xFFFFFF;
    for (int i = 0; i < 16; ++i) ar << (INT32)0;
    for (int i = 0; i < 16; ++i) ar << none;
    // The page's text: its format, paragraph format, caret and anchor, then its row.
    ar << face << (int16_t)210 << (BYTE)0 << (BYTE)0 << (BYTE)0 << (BYTE)0 << (INT32)0x80000001;
    for (int i = 0; i < 8; ++i) ar << (INT32)0;
    ar << (BYTE)4 << (BYTE)2 << (INT32)0 << (INT32)0 << (INT32)0;
    ar << (INT32)0 << row << (INT32)0 << row;
    ar << row << (BYTE)0 << (INT32)1;
    ar << (WORD)0xFF11 << (INT32)0 << row << (INT32)4 << (INT32)1000;  // the closing mark
    for (int i = 0; i < 4; ++i) ar << (INT32)0;
    ar << (BYTE)4 << (BYTE)2 << (INT32)0 << (INT32)0 << (INT32)0;
    ar << (DWORD)0 << (INT32)0;  // objects, strokes
    for (int i = 0; i < 16; ++i) ar << (INT32)0;
    for (int i = 0; i < 16; ++i) ar << none;
    ar.Close();
    file.Close();
    return path;
}

}  // namespace

TEST_F(ControlTest, OpeningFilesByTheirHeaderThroughTheOpenDialog) {
    CString word = WriteWordFile(L"e2e_word.QIV");
    CString wrong = WriteHeaderFile(L"e2e_wrong.qiv", "ORVANTICA-XX", 1);
    CallVoid(DISPID_SetBoardMode);
    HWND board = ShownFrame(m_ctrl.m_hWnd);
    ASSERT_NE(board, nullptr);
    s_hostWnd->events.clear();

    {
        COpenDialogDriver driver(word);
        EXPECT_TRUE(CallBool(DISPID_FileOpen));
    }
    EXPECT_TRUE(CallBool(DISPID_IsWordDoc)) << "kind 1 opens as a word document";
    EXPECT_EQ(CallTitle(m_ctrl, DISPID_GetCurrentWindowTitle), CString(L"e2e_word"));
    HWND wordFrame = ShownFrame(m_ctrl.m_hWnd);
    EXPECT_NE(wordFrame, board);
    EXPECT_FALSE(::IsWindowVisible(board));
    EXPECT_EQ(s_hostWnd->events, (std::vector<int>{2, 2, 1})) << "the dialog bracket, then the switch";

    {
        COpenDialogDriver driver(wrong);
        EXPECT_FALSE(CallBool(DISPID_FileOpen)) << "a wrong magic opens nothing";
    }
    EXPECT_EQ(ShownFrame(m_ctrl.m_hWnd), wordFrame) << "the previous frame is shown again";
    EXPECT_TRUE(CallBool(DISPID_IsWordDoc));

    // The open document in other letter case: activated, not opened twice.
    CallVoid(DISPID_ActiveBoardWindow);
    EXPECT_TRUE(CallBool(DISPID_IsBoardDoc));
    CString lower = word;
    lower.MakeLower();
    {
        COpenDialogDriver driver(lower);
        EXPECT_FALSE(CallBool(DISPID_FileOpen));
    }
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    EXPECT_TRUE(CallBool(DISPID_IsWordDoc)) << "the posted activation ran";
    EXPECT_EQ(ShownFrame(m_ctrl.m_hWnd), wordFrame);
    CString second;
    m_ctrl.InvokeHelper(DISPID_GetWordWindowTitle, DISPATCH_METHOD, VT_BSTR, &second, (const BYTE*)VTS_I2, 1);
    EXPECT_TRUE(second.IsEmpty());

    {
        COpenDialogDriver driver(CString{});
        EXPECT_FALSE(CallBool(DISPID_FileOpen)) << "cancelled";
        EXPECT_TRUE(driver.answered);
    }
    EXPECT_EQ(ShownFrame(m_ctrl.m_hWnd), wordFrame);
    ::DeleteFileW(word);
    ::DeleteFileW(wrong);
}

TEST_F(ControlTest, BoardExitOffersTheModifiedWhiteboardBeforeTheEvent) {
    CallVoid(DISPID_SetBoardMode);
    CallVoid(DISPID_InsertBlankPage);
    HWND board = ShownFrame(m_ctrl.m_hWnd);
    ASSERT_NE(board, nullptr);
    s_hostWnd->events.clear();
    {
        // The frame's Exit command; the save prompt is answered No.
        CDialogDriver prompt(nullptr, CString{}, IDNO);
        ::SendMessageW(board, WM_COMMAND, 35012, 0);
        // The frame posts the command to the control: it runs once the queue is pumped.
        inputplayer::Pump([&] { return !s_hostWnd->events.empty(); });
        EXPECT_TRUE(prompt.answered) << "a modified whiteboard is offered for saving";
    }
    EXPECT_EQ(s_hostWnd->events, (std::vector<int>{3})) << "then BoardExit";
    EXPECT_EQ(ShownFrame(m_ctrl.m_hWnd), nullptr);
    EXPECT_TRUE(::IsWindow(board)) << "the whiteboard waits for the host to destroy the control";
}

// A teacher's first stroke: in board mode a red pen drag across the whiteboard leaves a red
// trail on the screen, the whiteboard can undo, and one undo takes the whole stroke away.
TEST_F(ControlTest, ABoardPenDragLeavesARedTrailThatOneUndoRemoves) {
    using namespace inputplayer;
    CallVoid(DISPID_SetBoardMode);
    BOOL ok = FALSE;
    m_ctrl.InvokeHelper(DISPID_SetBoardPenStyle, DISPATCH_METHOD, VT_BOOL, &ok, (const BYTE*)(VTS_I4 VTS_I4 VTS_I4), 1L,
                        4L, 0x0000FFL);
    ASSERT_TRUE(ok);
    HWND frame = ShownFrame(m_ctrl.m_hWnd);
    ASSERT_NE(frame, nullptr);
    HWND canvas = FindInFrame(frame, 8803);
    ASSERT_NE(canvas, nullptr) << "the whiteboard frame shows its page in a canvas";
    Pump(nullptr, 200);
    EXPECT_FALSE(CallBool(DISPID_CanBoardEditUndo));

    CRect rect;
    ::GetWindowRect(canvas, &rect);
    const int y = rect.top + rect.Height() / 2;
    auto redAt = [](POINT p) {
        HDC screen = ::GetDC(nullptr);
        const COLORREF c = ::GetPixel(screen, p.x, p.y);
        ::ReleaseDC(nullptr, screen);
        return GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80;
    };
    const POINT middle{rect.left + rect.Width() / 2, y};
    EXPECT_FALSE(redAt(middle));
    Play(Drag(Line({rect.left + rect.Width() / 4, y}, {rect.right - rect.Width() / 4, y}, 20)), canvas);
    Pump(nullptr, 300);
    EXPECT_TRUE(redAt(middle)) << "the stroke is on the screen";
    EXPECT_TRUE(CallBool(DISPID_CanBoardEditUndo));

    EXPECT_TRUE(CallBool(DISPID_BoardEditUndo));
    Pump(nullptr, 300);
    EXPECT_FALSE(redAt(middle)) << "one undo takes the whole stroke";
    EXPECT_FALSE(CallBool(DISPID_CanBoardEditUndo));
}

// The save sequence end to end: a red stroke on the whiteboard, Save As through the real
// save dialog writes a ".qiv" whiteboard file, and a fresh control opens it showing the
// stroke in the same place.
TEST_F(ControlTest, SaveAsWritesAWhiteboardThatAFreshControlShowsAgain) {
    using namespace inputplayer;
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const CString path = CString(folder) + L"e2e_saved_board.qiv";
    ::DeleteFileW(path);

    CallVoid(DISPID_SetBoardMode);
    BOOL ok = FALSE;
    m_ctrl.InvokeHelper(DISPID_SetBoardPenStyle, DISPATCH_METHOD, VT_BOOL, &ok, (const BYTE*)(VTS_I4 VTS_I4 VTS_I4), 1L,
                        4L, 0x0000FFL);
    HWND canvas = FindInFrame(ShownFrame(m_ctrl.m_hWnd), 8803);
    ASSERT_NE(canvas, nullptr);
    Pump(nullptr, 200);
    CRect rect;
    ::GetWindowRect(canvas, &rect);
    const int y = rect.top + rect.Height() / 2;
    const POINT middle{rect.left + rect.Width() / 2, y};
    auto redAt = [](POINT p) {
        HDC screen = ::GetDC(nullptr);
        const COLORREF c = ::GetPixel(screen, p.x, p.y);
        ::ReleaseDC(nullptr, screen);
        return GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80;
    };
    Play(Drag(Line({rect.left + rect.Width() / 4, y}, {rect.right - rect.Width() / 4, y}, 20)), canvas);
    Pump(nullptr, 300);
    ASSERT_TRUE(redAt(middle));

    s_hostWnd->events.clear();
    {
        CDialogDriver save(L"Save", path);
        EXPECT_TRUE(CallBool(DISPID_FileSaveAs));
        EXPECT_TRUE(save.answered);
    }
    // The dialog state before and after, then the new title for the host (the whiteboard's
    // frame is current and its document is now named after the file).
    EXPECT_EQ(s_hostWnd->events, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(CallTitle(m_ctrl, DISPID_GetBoardWindowTitle), CString(L"e2e_saved_board")) << "saved: no \"*\"";
    BYTE header[20] = {};
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD read = 0;
    ::ReadFile(file, header, sizeof header, &read, nullptr);
    ::CloseHandle(file);
    ASSERT_EQ(read, sizeof header);
    EXPECT_EQ(std::string((const char*)header, 16), std::string("ORVANTICA-GB\0\0\0\0", 16));
    EXPECT_EQ(header[18] | header[19] << 8, 2);

    // A fresh control: nothing red until the file is open.
    m_ctrl.DestroyWindow();
    Pump(nullptr, 200);
    ASSERT_TRUE(
        m_ctrl.CreateControl(CLSID_Tavlix50, nullptr, WS_VISIBLE, CRect(0, 0, 600, 400), s_hostWnd, kControlId));
    CallVoid(DISPID_SetBoardMode);
    Pump(nullptr, 300);
    EXPECT_FALSE(redAt(middle));
    {
        COpenDialogDriver open(path);
        EXPECT_TRUE(CallBool(DISPID_FileOpen));
    }
    Pump(nullptr, 300);
    EXPECT_EQ(CallTitle(m_ctrl, DISPID_GetCurrentWindowTitle), CString(L"e2e_saved_board"));
    EXPECT_TRUE(redAt(middle)) << "the stroke is back";
    ::DeleteFileW(path);
}

// A teacher's first words: in edit mode the word document's first sheet is painted white on
// grey below the ruler, the keys typed appear on it as dark text next to the caret, one undo
// takes them away again, and at 25 % the whole sheet shows with its drop shadow.
TEST_F(ControlTest, AWordDocumentShowsItsSheetAndTheTextTyped) {
    using namespace inputplayer;
    CallVoid(DISPID_SetEditMode);
    ASSERT_TRUE(CallBool(DISPID_IsWordDoc));
    HWND frame = ShownFrame(m_ctrl.m_hWnd);
    ASSERT_NE(frame, nullptr);
    HWND canvas = FindBar(frame, 8803);
    HWND ruler = FindBar(frame, 8801);
    ASSERT_NE(canvas, nullptr) << "the word frame shows its sheets in a canvas";
    ASSERT_NE(ruler, nullptr) << "and the text ruler above them";
    EXPECT_TRUE(::IsWindowVisible(canvas));
    EXPECT_TRUE(::IsWindowVisible(ruler));
    Pump(nullptr, 300);
    CRect canvasRect, rulerRect;
    ::GetWindowRect(canvas, &canvasRect);
    ::GetWindowRect(ruler, &rulerRect);
    EXPECT_GE(canvasRect.top, rulerRect.bottom) << "the canvas starts below the ruler";
    EXPECT_EQ(rulerRect.Height(), 20);

    auto pixel = [&](int x, int y) {
        HDC screen = ::GetDC(nullptr);
        const COLORREF c = ::GetPixel(screen, canvasRect.left + x, canvasRect.top + y);
        ::ReleaseDC(nullptr, screen);
        return c;
    };
    // The dark pixels of the first line of the text area (the sheet at 100 %: paper from 200
    // twips, text from 200 twips + 20 mm, about 13 and 89 pixels), right of where the
    // blinking caret stands before anything is typed.
    auto darkInFirstLine = [&]() {
        HDC screen = ::GetDC(nullptr);
        int n = 0;
        for (int y = 86; y < 120; ++y)
            for (int x = 94; x < 200; ++x) {
                const COLORREF c = ::GetPixel(screen, canvasRect.left + x, canvasRect.top + y);
                n += GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
            }
        ::ReleaseDC(nullptr, screen);
        return n;
    };
    EXPECT_EQ(pixel(4, 4), 0x808080u) << "grey around the sheet";
    EXPECT_EQ(pixel(50, 50), 0xFFFFFFu) << "the white sheet";
    const int before = darkInFirstLine();

    ::SetFocus(m_ctrl.m_hWnd);
    for (WORD key : {'A', 'B', 'C'}) {
        KeyInput(key, false);
        KeyInput(key, true);
        Pump(nullptr, 50);
    }
    Pump(nullptr, 300);
    const int typed = darkInFirstLine();
    EXPECT_GT(typed, before + 20) << "the letters are on the sheet";
    POINT caret{};
    EXPECT_TRUE(::GetCaretPos(&caret));
    EXPECT_GT(caret.x, 89 + 10) << "the caret stands after the text";
    EXPECT_TRUE(CallBool(DISPID_CanBoardEditUndo));

    // Each typed character is one undo step: the first takes the "c" off the screen, the
    // rest the other two.
    EXPECT_TRUE(CallBool(DISPID_BoardEditUndo));
    Pump(nullptr, 300);
    EXPECT_LT(darkInFirstLine(), typed) << "one letter less on the screen";
    int undos = 1;
    while (CallBool(DISPID_CanBoardEditUndo) && undos < 10) {
        CallBool(DISPID_BoardEditUndo);
        ++undos;
    }
    EXPECT_EQ(undos, 3);
    Pump(nullptr, 300);
    EXPECT_LE(darkInFirstLine(), before) << "undo took the letters away";

    // 25 %: the whole sheet is in sight with its black shadow to the right and below.
    ::SendMessageW(frame, WM_COMMAND, 35119, 0);
    Pump(nullptr, 300);
    ::GetWindowRect(canvas, &canvasRect);
    // The sheet from 200 twips to 200 twips + 200 x 287 mm, at a quarter of 15 twips a pixel.
    const int sheetLeft = 3, sheetTop = 3, sheetRight = 192, sheetBottom = 274;
    EXPECT_EQ(pixel(sheetLeft + 20, sheetTop + 20), 0xFFFFFFu);
    EXPECT_EQ(pixel(sheetRight - 2, sheetBottom - 2), 0xFFFFFFu);
    EXPECT_EQ(pixel(sheetRight + 1, sheetTop + 40), 0x000000u) << "shadow right";
    EXPECT_EQ(pixel(sheetLeft + 40, sheetBottom + 1), 0x000000u) << "shadow below";
    EXPECT_EQ(pixel(sheetRight + 1, sheetTop + 2), 0x808080u) << "grey above the right shadow";

    // At 100 % the sheet is taller than the window. The ruler command hides the ruler and the
    // canvas moves up into its place; the command again shows it.
    ::SendMessageW(frame, WM_COMMAND, 35116, 0);
    ::SendMessageW(frame, WM_COMMAND, 35104, 0);
    Pump(nullptr, 200);
    EXPECT_FALSE(::IsWindowVisible(ruler));
    CRect without;
    ::GetWindowRect(canvas, &without);
    EXPECT_LT(without.top, rulerRect.bottom) << "the canvas may start where the ruler was";
    ::SendMessageW(frame, WM_COMMAND, 35104, 0);
    Pump(nullptr, 200);
    EXPECT_TRUE(::IsWindowVisible(ruler));
    ::GetWindowRect(canvas, &canvasRect);
    EXPECT_GE(canvasRect.top, rulerRect.bottom);
}
