// The built control created by its class id in a real window: in-place activation, its
// dispatch and event ids, safety answers and the methods that must answer at once.
#include <gtest/gtest.h>
#include <objsafe.h>
#include <map>
#include <string>
#include "control/shell/Tavlix50Ids.h"
#include "platform/OleObjectFactory.h"
#include "tests/e2e/ControlHost.h"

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
        ASSERT_TRUE(m_ctrl.CreateControl(CLSID_Tavlix50Ctrl, nullptr, WS_VISIBLE, CRect(0, 0, 600, 400), s_hostWnd,
                                         kControlId));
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
    } cases[] = {{L"SetBoardMode", 1},   {L"FileOpen", 5},      {L"SetBoardPenStyle", 23},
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
    EXPECT_TRUE(events == DIID_DTavlix50Events);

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
        {IID_IDispatch, 3, 3, S_OK},   {IID_IDispatch, 4, 4, E_FAIL},         {IID_IDispatch, 1, 3, E_FAIL},
        {IID_IDispatch, 3, 0, S_OK},   {IID_IPersistPropertyBag, 2, 2, S_OK}, {unsupported, 3, 3, E_NOINTERFACE},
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
    m_ctrl.InvokeHelper(DISPID_SetBoardPenStyle, DISPATCH_METHOD, VT_BOOL, &ok, (const BYTE*)(VTS_I4 VTS_I4 VTS_I4),
                        1L, 4L, 0x0000FFL);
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
    ASSERT_EQ(CoCreateInstance(CLSID_Tavlix50PropPage, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                               (void**)&page),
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
    HWND calc = ::FindWindowW(nullptr, L"Caculator");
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
