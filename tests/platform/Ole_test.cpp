// The control server layer and control containment, tested with a small control served
// from this test program (its factory is registered for the process only).
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "platform/OleControl.h"
#include "platform/OleControlSite.h"
#include "platform/OleDispatchDriver.h"
#include "platform/OleObjectFactory.h"
#include "tests/support/ClassesRoot.h"

namespace {

// {6F1D2C3B-4A59-4E68-9D7C-1B2A3F4E5D60} and friends: identities of the test control.
const CLSID CLSID_TestCtrl = {0x6F1D2C3B, 0x4A59, 0x4E68, {0x9D, 0x7C, 0x1B, 0x2A, 0x3F, 0x4E, 0x5D, 0x60}};
// The dispatch and event interface ids go to InitializeIIDs in the control's constructor; the
// library id is used only in registration and its checks.
const IID DIID_Test = {0x6F1D2C3C, 0x4A59, 0x4E68, {0x9D, 0x7C, 0x1B, 0x2A, 0x3F, 0x4E, 0x5D, 0x60}};
const IID DIID_TestEvents = {0x6F1D2C3D, 0x4A59, 0x4E68, {0x9D, 0x7C, 0x1B, 0x2A, 0x3F, 0x4E, 0x5D, 0x60}};
const GUID LIBID_Test = {0x6F1D2C3E, 0x4A59, 0x4E68, {0x9D, 0x7C, 0x1B, 0x2A, 0x3F, 0x4E, 0x5D, 0x60}};
// ProgID given to the factory; the registry test finds it both under the class key and as a key of
// its own.
const wchar_t kTestProgID[] = L"TavlixOleTest.Ctrl.1";

// Dispatch ids bound in the control's dispatch map and used by every InvokeHelper call; 99, used
// in the failure test, is not among them.
enum { kTwice = 1, kSum = 2, kNot = 3, kEcho = 4, kFire = 5, kFail = 6, kNothing = 7, kThrow = 8 };

}  // namespace

// A control served from this process that doubles and sums numbers, negates a BOOL, wraps a
// string, fires events on request and fails in two ways; it counts its live instances so tests can
// see when COM lets go of it.
class CTestCtrl : public COleControl {
    DECLARE_DYNCREATE(CTestCtrl)
public:
    // s_last gives the tests the object behind an interface they got from COM, and s_live counts
    // constructions against destructions.
    CTestCtrl() {
        InitializeIIDs(&DIID_Test, &DIID_TestEvents);
        ++s_live;
        s_last = this;
    }
    ~CTestCtrl() override {
        --s_live;
        // Clearing s_last only when it is this object keeps a later instance's pointer intact.
        if (s_last == this) s_last = nullptr;
    }
    short Twice(short x) { return (short)(x * 2); }
    long Sum(long a, long b) { return a + b; }
    BOOL Not(BOOL b) { return !b; }
    // The result is a new BSTR, so "abc" gives "<abc>"; it becomes the call's string result.
    BSTR Echo(LPCWSTR s) { return SysAllocString(CString(L"<") + s + L">"); }
    void Fire(short id) { FireEvent(id); }
    // Throws a framework exception; the caller sees E_FAIL, with that exception's text as the
    // description.
    void Fail() { AfxThrowInvalidArgException(); }
    void Nothing() { ++m_calls; }
    // Throws a plain int, which the dispatch layer also turns into E_FAIL with a non-empty
    // description.
    void Throw() { throw 42; }
    // Consumes only F2 key presses and counts them; returning TRUE is what lets the wrapper report
    // the key as handled.
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F2) {
            ++m_keys;
            return TRUE;
        }
        return FALSE;
    }

    static int s_live;
    static CTestCtrl* s_last;
    // Default 7 matches DoPropExchange and OnResetState, so the tests read 7 whenever the state
    // was reset or a saved value was missing.
    long m_value = 7;
    int m_keys = 0;
    int m_calls = 0;

protected:
    const CLSID& GetControlClassID() const override { return CLSID_TestCtrl; }
    DWORD GetMiscStatus() const override { return OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE; }
    // The base exchange comes first and handles the version and the two extents, then Value; that
    // is why a saved stream is 16 bytes and a bag gets four entries.
    void DoPropExchange(CPropExchange* pPX) override {
        COleControl::DoPropExchange(pPX);
        PX_Long(pPX, L"Value", m_value, 7);
    }
    // A reset restores Value after the base state, so a failed load leaves 7 rather than whatever
    // was set before.
    void OnResetState() override {
        COleControl::OnResetState();
        m_value = 7;
    }
    DECLARE_DISPATCH_MAP()
};

// Statics shared by every instance; the tests read them instead of holding references to the
// control.
int CTestCtrl::s_live = 0;
CTestCtrl* CTestCtrl::s_last = nullptr;

// Dynamic creation lets the factory build the control from its runtime class.
IMPLEMENT_DYNCREATE(CTestCtrl, COleControl)

BEGIN_DISPATCH_MAP(CTestCtrl, COleControl)
DISP_FUNCTION_ID(CTestCtrl, "Twice", kTwice, Twice, VT_I2, VTS_I2)
DISP_FUNCTION_ID(CTestCtrl, "Sum", kSum, Sum, VT_I4, VTS_I4 VTS_I4)
DISP_FUNCTION_ID(CTestCtrl, "Not", kNot, Not, VT_BOOL, VTS_BOOL)
DISP_FUNCTION_ID(CTestCtrl, "Echo", kEcho, Echo, VT_BSTR, VTS_BSTR)
DISP_FUNCTION_ID(CTestCtrl, "Fire", kFire, Fire, VT_EMPTY, VTS_I2)
DISP_FUNCTION_ID(CTestCtrl, "Fail", kFail, Fail, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CTestCtrl, "Nothing", kNothing, Nothing, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CTestCtrl, "Throw", kThrow, Throw, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

namespace {

// Binds the test class id and ProgID to CTestCtrl's runtime class. Registration passes 1 as the
// toolbox bitmap index and 0x20191 as misc status, which is read back in decimal as 131473, along
// with LIBID_Test at version 1.0. Unregistering removes the class and ProgID keys.
class CTestFactory : public COleObjectFactory {
public:
    CTestFactory() : COleObjectFactory(CLSID_TestCtrl, RUNTIME_CLASS(CTestCtrl), kTestProgID) {}
    BOOL UpdateRegistry(BOOL bRegister) override {
        if (!bRegister) return AfxOleUnregisterClass(m_clsid, m_strProgID);
        return AfxOleRegisterControlClass(m_clsid, m_strProgID, L"Test control", 1, 0x20191, LIBID_Test, 1, 0);
    }
};

// The single factory, registered with COM for the suite and also reached through
// AfxDllGetClassObject and LockServer in the tests.
CTestFactory g_factory;

// A top-level window holding controls, with an event-sink map for child 2105.
class CHostWnd : public CWnd, public COleEventSink {
public:
    BOOL CreateHost() {
        return CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                        nullptr);
    }
    // Each handler appends its event number, so events 1 and 3 are recorded in arrival order and
    // event 2 finds no entry.
    void OnFirst() { events.push_back(1); }
    void OnThird() { events.push_back(3); }
    std::vector<int> events;
    DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(CHostWnd)
ON_EVENT(CHostWnd, 2105, 1, OnFirst, VTS_NONE)
ON_EVENT(CHostWnd, 2105, 3, OnThird, VTS_NONE)
END_EVENTSINK_MAP()

class OleTest : public ::testing::Test {
protected:
    // Enables containment and registers the factory for this process, so CreateControl and
    // CoCreateInstance find the test class; the cookie is kept for the revoke at the end.
    static void SetUpTestSuite() {
        ASSERT_TRUE(AfxEnableControlContainer());
        ASSERT_EQ(
            CoRegisterClassObject(CLSID_TestCtrl, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &s_cookie),
            S_OK);
    }
    // Destroys the shared host window and revokes the class object registered in SetUpTestSuite.
    static void TearDownTestSuite() {
        if (s_hostWnd) s_hostWnd->DestroyWindow();
        delete s_hostWnd;
        s_hostWnd = nullptr;
        CoRevokeClassObject(s_cookie);
    }
    // One host window for all tests: Wine without a window manager waits up to two seconds
    // for each top-level window to go.
    void SetUp() override {
        if (!s_hostWnd) {
            s_hostWnd = new CHostWnd;
            ASSERT_TRUE(s_hostWnd->CreateHost());
        }
        // Events are cleared so that each test sees only the ones its own calls fired.
        s_hostWnd->events.clear();
    }
    // Each test's control is destroyed after it, releasing the object before the next test counts
    // live instances.
    void TearDown() override { m_ctrl.DestroyWindow(); }
    void CreateControl() {
        // Id 2105 is the one the host's sink map listens to; the rectangle is in the host's client
        // coordinates.
        ASSERT_TRUE(m_ctrl.CreateControl(CLSID_TestCtrl, nullptr, WS_VISIBLE, CRect(10, 20, 210, 120), &Host(), 2105));
        // A non-null s_last shows that the control was built by this process's factory.
        ASSERT_NE(CTestCtrl::s_last, nullptr);
    }

    static inline DWORD s_cookie = 0;
    static inline CHostWnd* s_hostWnd = nullptr;
    static CHostWnd& Host() { return *s_hostWnd; }
    COleControlWnd m_ctrl;
};

}  // namespace

TEST_F(OleTest, ContainerActivatesTheControlInPlaceAsAChildWithItsId) {
    CreateControl();
    CTestCtrl* control = CTestCtrl::s_last;
    EXPECT_TRUE(control->IsInPlaceActive());
    EXPECT_EQ(::GetParent(m_ctrl.m_hWnd), Host().m_hWnd);
    EXPECT_EQ(m_ctrl.m_hWnd, control->m_hWnd) << "the wrapper holds the control's own window";
    EXPECT_EQ(m_ctrl.GetDlgCtrlID(), 2105);
    EXPECT_TRUE(m_ctrl.IsWindowVisible());
    CRect rect;
    m_ctrl.GetWindowRect(&rect);
    Host().ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(10, 20, 210, 120));
    // Served by this program, the control keeps its own wrapper of the window.
    EXPECT_EQ(CWnd::FromHandlePermanent(m_ctrl.m_hWnd), control);
}

TEST_F(OleTest, UnknownClassCreatesNothing) {
    const CLSID unknown = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
    // An unregistered class leaves the wrapper without a window or a dispatch interface.
    EXPECT_FALSE(m_ctrl.CreateControl(unknown, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &Host(), 1));
    EXPECT_EQ(m_ctrl.m_hWnd, nullptr);
    EXPECT_EQ(m_ctrl.GetControlDispatch(), nullptr);
    BOOL result = TRUE;
    // With no control behind the wrapper, the call throws a dispatch exception rather than
    // returning.
    EXPECT_THROW(m_ctrl.InvokeHelper(kNot, DISPATCH_METHOD, VT_BOOL, &result, (const BYTE*)VTS_BOOL, TRUE),
                 COleDispatchException*)
        << "no control, no call";
}

TEST_F(OleTest, InvokeHelperConvertsArgumentsAndResults) {
    CreateControl();
    short twice = 0;
    // Arguments are read from the variadic list by the VTS string, so each must be passed in the
    // type the string names after promotion.
    m_ctrl.InvokeHelper(kTwice, DISPATCH_METHOD, VT_I2, &twice, (const BYTE*)VTS_I2, 21);
    EXPECT_EQ(twice, 42);
    long sum = 0;
    // 100000 needs 32 bits; the L suffixes keep both arguments long to match VTS_I4, giving 100000
    // + (-1) = 99999.
    m_ctrl.InvokeHelper(kSum, DISPATCH_METHOD, VT_I4, &sum, (const BYTE*)(VTS_I4 VTS_I4), 100000L, -1L);
    EXPECT_EQ(sum, 99999);
    for (BOOL in : {TRUE, FALSE}) {
        BOOL out = in;
        m_ctrl.InvokeHelper(kNot, DISPATCH_METHOD, VT_BOOL, &out, (const BYTE*)VTS_BOOL, in);
        EXPECT_EQ(out, !in);
    }
    CString echo;
    m_ctrl.InvokeHelper(kEcho, DISPATCH_METHOD, VT_BSTR, &echo, (const BYTE*)VTS_BSTR, L"abc");
    EXPECT_EQ(echo, CString(L"<abc>"));
    // A result asked for in another type is converted.
    long twiceAsLong = 0;
    // Twice(-4) returns the short -8, which the helper converts to the long the caller asked for.
    m_ctrl.InvokeHelper(kTwice, DISPATCH_METHOD | DISPATCH_PROPERTYGET, VT_I4, &twiceAsLong, (const BYTE*)VTS_I2, -4);
    EXPECT_EQ(twiceAsLong, -8);
    m_ctrl.InvokeHelper(kNothing, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_NONE);
    EXPECT_EQ(CTestCtrl::s_last->m_calls, 1);
    // A result asked for as a variant comes unconverted: a method without one gives VT_EMPTY.
    VARIANT raw;
    VariantInit(&raw);
    m_ctrl.InvokeHelper(kNot, DISPATCH_METHOD, VT_VARIANT, &raw, (const BYTE*)VTS_BOOL, TRUE);
    EXPECT_EQ(raw.vt, VT_BOOL);
    EXPECT_EQ(raw.boolVal, VARIANT_FALSE);
    // The variant is cleared before it is reused for the next result.
    VariantClear(&raw);
    m_ctrl.InvokeHelper(kNothing, DISPATCH_METHOD, VT_VARIANT, &raw, (const BYTE*)VTS_NONE);
    EXPECT_EQ(raw.vt, VT_EMPTY);
}

TEST_F(OleTest, FailuresBecomeDispatchExceptions) {
    CreateControl();
    struct Case {
        DISPID id;
        const char* params;
        HRESULT want;
    } cases[] = {
        {kFail, VTS_NONE, E_FAIL},                 // the member threw
        {kThrow, VTS_NONE, E_FAIL},                // ... something else than a framework exception
        {99, VTS_NONE, DISP_E_MEMBERNOTFOUND},     // no such member
        {kTwice, VTS_NONE, DISP_E_BADPARAMCOUNT},  // an argument missing
        {kSum, VTS_I4, DISP_E_BADPARAMCOUNT},
    };
    // Each case passes 1L as a spare argument, but only as many as the VTS string names are read,
    // so kTwice with no parameters and kSum with one are short of arguments.
    for (const Case& c : cases) {
        HRESULT got = S_OK;
        CString text;
        try {
            // Every failure must arrive as a COleDispatchException carrying the expected code and
            // a non-empty text.
            m_ctrl.InvokeHelper(c.id, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)c.params, 1L);
        } catch (COleDispatchException* e) {
            got = e->m_scError;
            text = e->m_strDescription;
            // Dispatch exceptions are thrown as pointers and must be deleted by whoever catches
            // them.
            e->Delete();
        }
        EXPECT_EQ(got, c.want) << "dispid " << c.id;
        EXPECT_FALSE(text.IsEmpty()) << "dispid " << c.id;
    }
    try {
        m_ctrl.InvokeHelper(kFail, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_NONE);
        ADD_FAILURE() << "no exception";
    } catch (COleDispatchException* e) {
        // The description is the text of the framework exception that Fail threw.
        EXPECT_EQ(e->m_strDescription, CString(L"An invalid argument was encountered."));
        e->Delete();
    }
    // A string that is not a number cannot become a short.
    EXPECT_THROW(m_ctrl.InvokeHelper(kTwice, DISPATCH_METHOD, VT_I2, nullptr, (const BYTE*)VTS_BSTR, L"x"),
                 COleDispatchException*);
}

TEST_F(OleTest, EventsReachTheSinkMapByControlIdAndDispid) {
    CreateControl();
    for (short id : {1, 2, 3, 1})
        m_ctrl.InvokeHelper(kFire, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_I2, id);
    // Events 1, 2, 3 and 1 were fired; with handlers only for 1 and 3, the host records 1, 3, 1.
    EXPECT_EQ(Host().events, (std::vector<int>{1, 3, 1})) << "event 2 has no handler";

    IOleControl* control = nullptr;
    // FreezeEvents belongs to IOleControl, so the control's unknown is queried for it; that
    // reference is released once events are thawed.
    ASSERT_EQ(m_ctrl.GetControlUnknown()->QueryInterface(IID_IOleControl, (void**)&control), S_OK);
    control->FreezeEvents(TRUE);
    m_ctrl.InvokeHelper(kFire, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_I2, 1);
    EXPECT_EQ(Host().events.size(), 3u) << "frozen events are dropped";
    control->FreezeEvents(FALSE);
    control->Release();
    // After unfreezing, events reach the host again.
    m_ctrl.InvokeHelper(kFire, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_I2, 3);
    EXPECT_EQ(Host().events.back(), 3);
}

TEST_F(OleTest, KeysForTheControlReachItsPreTranslateMessage) {
    CreateControl();
    IOleObject* object = m_ctrl.GetControlObject();
    CRect rect(10, 20, 210, 120);
    // UI activation gives the control focus and makes it the container's active object, which the
    // wrapper's PreTranslateMessage needs before it forwards keys.
    ASSERT_EQ(object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, nullptr, 0, Host().m_hWnd, &rect), S_OK);
    EXPECT_TRUE(CTestCtrl::s_last->IsUIActive());
    EXPECT_EQ(::GetFocus(), m_ctrl.m_hWnd);

    MSG f2{m_ctrl.m_hWnd, WM_KEYDOWN, VK_F2, 0};
    MSG letter{m_ctrl.m_hWnd, WM_KEYDOWN, 'A', 0};
    MSG toHost{Host().m_hWnd, WM_KEYDOWN, VK_F2, 0};
    // The wrapper forwards messages aimed at the control's window to the control: F2 is consumed,
    // a letter is not.
    EXPECT_TRUE(m_ctrl.PreTranslateMessage(&f2));
    EXPECT_FALSE(m_ctrl.PreTranslateMessage(&letter));
    EXPECT_FALSE(m_ctrl.PreTranslateMessage(&toHost)) << "messages of other windows are left alone";
    EXPECT_EQ(CTestCtrl::s_last->m_keys, 1);
    // A pop-up window placed inside the control is inside it too.
    HWND popup = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ::SetParent(popup, m_ctrl.m_hWnd);
    MSG fromPopup{popup, WM_KEYDOWN, VK_F2, 0};
    // The pop-up now has the control as its parent, so its F2 also reaches the control, raising
    // the count to 2.
    EXPECT_TRUE(m_ctrl.PreTranslateMessage(&fromPopup));
    EXPECT_FALSE(AfxIsWindowWithin(m_ctrl.m_hWnd, Host().m_hWnd));
    EXPECT_EQ(CTestCtrl::s_last->m_keys, 2);
    ::DestroyWindow(popup);
    // The framework's walk up from the focus finds the control.
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(Host().m_hWnd, &f2));
    EXPECT_EQ(CTestCtrl::s_last->m_keys, 3);
}

TEST_F(OleTest, DestroyingTheWindowReleasesTheControlAndTheModuleLock) {
    CreateControl();
    EXPECT_EQ(CTestCtrl::s_live, 1);
    // While a control is alive, the module reports that it cannot unload.
    EXPECT_EQ(AfxDllCanUnloadNow(), S_FALSE);
    HWND hWnd = m_ctrl.m_hWnd;
    EXPECT_TRUE(m_ctrl.DestroyWindow());
    EXPECT_EQ(m_ctrl.m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CTestCtrl::s_live, 0);
    // Destroying the window also dropped every module lock the control held.
    EXPECT_EQ(AfxOleGetLockCount(), 0);
    EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
    // A server lock alone keeps the module loaded, and releasing it lets the module unload again.
    g_factory.LockServer(TRUE);
    EXPECT_EQ(AfxDllCanUnloadNow(), S_FALSE);
    g_factory.LockServer(FALSE);
    EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
}

TEST_F(OleTest, DispatchDriverCallsAndReleases) {
    CreateControl();
    IDispatch* dispatch = m_ctrl.GetControlDispatch();
    // The driver takes over a reference, so one is added for it.
    dispatch->AddRef();
    {
        COleDispatchDriver driver(dispatch);
        short twice = 0;
        driver.InvokeHelper(kTwice, DISPATCH_METHOD, VT_I2, &twice, (const BYTE*)VTS_I2, 5);
        EXPECT_EQ(twice, 10);
        // Detaching hands back the pointer without releasing it; the driver is then empty, and
        // calls through it throw.
        EXPECT_EQ(driver.DetachDispatch(), dispatch);
        EXPECT_THROW(driver.InvokeHelper(kTwice, DISPATCH_METHOD, VT_I2, &twice, (const BYTE*)VTS_I2, 5),
                     COleDispatchException*);
        // Reattaching gives the added reference back to the driver, which releases it at the end
        // of the block.
        driver.AttachDispatch(dispatch);
    }  // the driver released its reference
    m_ctrl.DestroyWindow();
    // No live control remains after the window goes, which shows the driver's reference was
    // released.
    EXPECT_EQ(CTestCtrl::s_live, 0);
}

TEST_F(OleTest, PropertiesRoundTripThroughAStream) {
    IPersistStreamInit* persist = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_TestCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistStreamInit, (void**)&persist),
              S_OK);
    // The object was made directly through COM with no container, so s_last is the way to reach
    // its fields.
    CTestCtrl* control = CTestCtrl::s_last;
    ASSERT_EQ(persist->InitNew(), S_OK);
    control->m_value = 1234;
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    // Save writes four 4-byte fields, version, extent x, extent y and Value, for 16 bytes in all.
    ASSERT_EQ(persist->Save(stream, TRUE), S_OK);

    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    EXPECT_EQ(stat.cbSize.QuadPart, 16u) << "version, extent x, extent y, value";
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    DWORD version = 0;
    stream->Read(&version, 4, nullptr);
    EXPECT_EQ(version, 0x00010000u);

    control->m_value = 0;
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    // Loading from the start restores 1234 over the 0 set just before.
    EXPECT_EQ(persist->Load(stream), S_OK);
    EXPECT_EQ(control->m_value, 1234);

    // A stream that ends early leaves the defaults.
    ULARGE_INTEGER shortSize{};
    // Ten bytes hold the version, extent x and half of extent y, so Value at bytes 12 to 15 is
    // gone.
    shortSize.QuadPart = 10;
    stream->SetSize(shortSize);
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(persist->Load(stream), E_FAIL);
    // m_value was 1234 before this load, so reading 7 shows the failed load reset the state.
    EXPECT_EQ(control->m_value, 7);
    stream->Release();
    persist->Release();
    // Releasing the only reference destroys the control.
    EXPECT_EQ(CTestCtrl::s_live, 0);
}

TEST_F(OleTest, ClassRegistrationIsWrittenTwiceAndRemovedCompletely) {
    CString clsid = L"CLSID\\" + AfxStringFromGuid(CLSID_TestCtrl);
    // Registering twice checks that writing over keys that already exist still succeeds.
    for (int pass = 0; pass < 2; ++pass) ASSERT_TRUE(g_factory.UpdateRegistry(TRUE));
    struct Case {
        CString key;
        LPCWSTR name;
        CString want;
    } cases[] = {
        {clsid, nullptr, L"Test control"},
        {clsid + L"\\InprocServer32", nullptr, AfxGetModuleFileName()},
        {clsid + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {clsid + L"\\ProgID", nullptr, kTestProgID},
        {clsid + L"\\MiscStatus", nullptr, L"131473"},
        {clsid + L"\\MiscStatus\\1", nullptr, L"131473"},
        {clsid + L"\\TypeLib", nullptr, AfxStringFromGuid(LIBID_Test)},
        {clsid + L"\\Version", nullptr, L"1.0"},
        {clsid + L"\\ToolboxBitmap32", nullptr, AfxGetModuleFileName() + L", 1"},
        {CString(kTestProgID) + L"\\CLSID", nullptr, AfxStringFromGuid(CLSID_TestCtrl)},
    };
    // Each row names a key, a value name or null for the default value, and the text expected
    // there.
    for (const Case& c : cases) EXPECT_EQ(ClassesRootValue(c.key, c.name), c.want) << c.key.GetString();
    EXPECT_TRUE(ClassesRootKeyExists(clsid + L"\\Control"));

    // Unregistering removes the whole class key and the ProgID key.
    EXPECT_TRUE(g_factory.UpdateRegistry(FALSE));
    EXPECT_FALSE(ClassesRootKeyExists(clsid));
    EXPECT_FALSE(ClassesRootKeyExists(kTestProgID));
    EXPECT_TRUE(g_factory.UpdateRegistry(FALSE)) << "removing what is gone succeeds";
    // Nothing is registered under a library that was never registered.
    EXPECT_TRUE(AfxOleUnregisterTypeLib(LIBID_Test, 1, 0));
}

TEST_F(OleTest, FactoryLookupAndAggregation) {
    IClassFactory* factory = nullptr;
    // The factory is looked up by class id alone.
    ASSERT_EQ(AfxDllGetClassObject(CLSID_TestCtrl, IID_IClassFactory, (void**)&factory), S_OK);
    IUnknown* object = nullptr;
    // A non-null outer unknown is refused; the factory itself serves as one here.
    EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory), IID_IUnknown, (void**)&object),
              CLASS_E_NOAGGREGATION);
    // Asking for an interface the control lacks fails, leaves the out pointer null and destroys
    // the object that was made.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, (void**)&object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(CTestCtrl::s_live, 0) << "an object nobody took is gone";
    const CLSID other = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
    // An unknown class id gets no factory.
    EXPECT_EQ(AfxDllGetClassObject(other, IID_IClassFactory, (void**)&factory), CLASS_E_CLASSNOTAVAILABLE);
}

namespace {

// A property bag of named long values.
class CTestBag : public IPropertyBag {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
        if (riid == IID_IUnknown || riid == IID_IPropertyBag) {
            *ppv = static_cast<IPropertyBag*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The bag lives on the test's stack, so its reference counts are fixed values and Release
    // never frees it.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    // A missing name answers E_INVALIDARG, which the control's load treats as a value to take from
    // its default.
    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override {
        auto it = values.find(name);
        if (it == values.end()) return E_INVALIDARG;
        value->vt = VT_I4;
        value->lVal = it->second;
        return S_OK;
    }
    STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override {
        // Only VT_I4 is accepted, so a successful Save shows that each property was written as a
        // long.
        if (value->vt != VT_I4) return E_INVALIDARG;
        values[name] = value->lVal;
        return S_OK;
    }
    // Names to values; std::map keeps them ordered, so the whole map can be compared at once.
    std::map<std::wstring, long> values;
};

}  // namespace

TEST_F(OleTest, PropertiesRoundTripThroughAPropertyBag) {
    IPersistPropertyBag* persist = nullptr;
    ASSERT_EQ(
        CoCreateInstance(CLSID_TestCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistPropertyBag, (void**)&persist),
        S_OK);
    CTestCtrl* control = CTestCtrl::s_last;
    control->m_value = -3;
    CTestBag bag;
    EXPECT_EQ(persist->Save(&bag, TRUE, TRUE), S_OK);
    // The base properties come under underscore names, followed by Value as set to -3.
    EXPECT_EQ(bag.values, (std::map<std::wstring, long>{
                              {L"_Version", 0x00010000}, {L"_ExtentX", 2540}, {L"_ExtentY", 2540}, {L"Value", -3}}));
    bag.values[L"Value"] = 99;
    // Removing an extent does not make the load fail.
    bag.values.erase(L"_ExtentY");
    EXPECT_EQ(persist->Load(&bag, nullptr), S_OK);
    EXPECT_EQ(control->m_value, 99);
    bag.values.erase(L"Value");
    EXPECT_EQ(persist->Load(&bag, nullptr), S_OK);
    EXPECT_EQ(control->m_value, 7) << "a missing value takes its default";
    persist->Release();
}

TEST_F(OleTest, InPlaceObjectMovesHidesAndDeactivates) {
    CreateControl();
    CTestCtrl* control = CTestCtrl::s_last;
    IOleObject* object = m_ctrl.GetControlObject();
    CRect rect(10, 20, 210, 120);
    ASSERT_EQ(object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, nullptr, 0, Host().m_hWnd, &rect), S_OK);

    IOleInPlaceObject* inPlace = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IOleInPlaceObject, (void**)&inPlace), S_OK);
    CRect moved(5, 6, 105, 56);
    // Both rectangles are in the host's client coordinates, and the window is moved to match.
    EXPECT_EQ(inPlace->SetObjectRects(&moved, &moved), S_OK);
    CRect now;
    m_ctrl.GetWindowRect(&now);
    Host().ScreenToClient(&now);
    EXPECT_EQ(now, moved);

    EXPECT_EQ(inPlace->UIDeactivate(), S_OK);
    EXPECT_FALSE(control->IsUIActive());
    MSG f2{m_ctrl.m_hWnd, WM_KEYDOWN, VK_F2, 0};
    EXPECT_FALSE(m_ctrl.PreTranslateMessage(&f2)) << "the container no longer has an active object";

    // Hiding leaves the control in place but invisible; in-place deactivation is still accepted
    // afterwards and ends it.
    EXPECT_EQ(object->DoVerb(OLEIVERB_HIDE, nullptr, nullptr, 0, Host().m_hWnd, &rect), S_OK);
    EXPECT_FALSE(m_ctrl.IsWindowVisible());
    EXPECT_EQ(inPlace->InPlaceDeactivate(), S_OK);
    EXPECT_FALSE(control->IsInPlaceActive());
    // Showing again reactivates the control in place in the host.
    EXPECT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, nullptr, 0, Host().m_hWnd, &rect), S_OK);
    EXPECT_TRUE(control->IsInPlaceActive());
    EXPECT_TRUE(m_ctrl.IsWindowVisible()) << "activated again in the same window";
    inPlace->Release();

    SIZEL extent{1000, 500}, got{};
    // Only the content aspect has an extent; the icon aspect is rejected.
    EXPECT_EQ(object->SetExtent(DVASPECT_CONTENT, &extent), S_OK);
    EXPECT_EQ(object->GetExtent(DVASPECT_CONTENT, &got), S_OK);
    EXPECT_EQ(got.cx, 1000);
    EXPECT_EQ(got.cy, 500);
    EXPECT_EQ(object->SetExtent(DVASPECT_ICON, &extent), DV_E_DVASPECT);
}

TEST_F(OleTest, ViewWithoutAWindowIsDrawnInTheWindowColour) {
    IViewObject2* view = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_TestCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IViewObject2, (void**)&view), S_OK);
    HDC screen = GetDC(nullptr);
    // Drawing goes into a 20 by 20 memory bitmap filled black, so painted and unpainted pixels can
    // be told apart.
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 20, 20};
    FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    RECTL bounds{5, 5, 15, 15};
    // With no window, the control fills the bounds, 5 to 15 on each axis, with the window colour;
    // pixel (10, 10) lies inside them and (2, 2) outside.
    EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(GetPixel(dc, 10, 10), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 0, 0)) << "nothing outside the bounds";
    // The icon aspect cannot be drawn.
    EXPECT_EQ(view->Draw(DVASPECT_ICON, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0),
              DV_E_DVASPECT);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    view->Release();
}

TEST_F(OleTest, ParentDestroyedFirstLeavesNothingBehind) {
    CWnd panel;
    // A child panel between the host and the control lets the parent be destroyed first.
    ASSERT_TRUE(
        panel.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, Host().m_hWnd, (HMENU)7));
    COleControlWnd ctrl;
    ASSERT_TRUE(ctrl.CreateControl(CLSID_TestCtrl, nullptr, WS_VISIBLE, CRect(0, 0, 100, 100), &panel, 2105));
    HWND hWnd = ctrl.m_hWnd;
    // Destroying the parent destroys the control's window along with it.
    panel.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWnd)) << "the control's window went with its parent";
    EXPECT_EQ(CTestCtrl::s_live, 1) << "the object lives until the container lets go";
    // The wrapper can still be destroyed after its window has gone, and doing so releases the
    // object and its module lock.
    EXPECT_TRUE(ctrl.DestroyWindow());
    EXPECT_EQ(CTestCtrl::s_live, 0);
    EXPECT_EQ(AfxOleGetLockCount(), 0);
}
