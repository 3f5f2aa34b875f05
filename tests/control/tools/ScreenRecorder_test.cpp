/*
 * Tests CScreenRecorder against a control served inside this process under CLSID_Screen2Video,
 * with its class factory registered through CoRegisterClassObject. CFakeRecorderCtrl writes every
 * property put, property get and method call to g_setup.log as short text. It answers list
 * properties with CFakeList objects and answers method 38 from g_setup.startResults in order. The
 * fixture resets g_setup, creates a temporary folder holding the component files, registers the
 * factory and creates a parent window to host the control. Each test runs Start, Pause, Resume or
 * Stop and compares the logged call sequence, the hidden child window left behind and the count of
 * live controls.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "control/base/FileUtil.h"
#include "control/base/Units.h"
#include "control/tools/ScreenRecorder.h"
#include "platform/OleControl.h"
#include "platform/OleObjectFactory.h"
#include "tests/control/tools/ToolsTestSupport.h"

namespace {

// One call the component received: "put 5 = TRUE", "get 22", "call 38".
using CallLog = std::vector<std::string>;

// A short is printed plain, a long gets an L suffix, a BOOL prints as TRUE/FALSE and a BSTR is
// quoted; any other type prints as "vt" plus its type number. So put 30 with a long 0 logs "put 30
// = 0L".
std::string Text(const VARIANT& v) {
    switch (v.vt) {
    case VT_I2: return std::to_string(v.iVal);
    case VT_I4: return std::to_string(v.lVal) + "L";
    case VT_BOOL: return v.boolVal ? "TRUE" : "FALSE";
    case VT_BSTR: {
        std::string s;
        // Each UTF-16 unit is cast to char, which leaves ASCII text such as the file path used
        // here unchanged.
        for (const wchar_t* p = v.bstrVal; p && *p; ++p) s += static_cast<char>(*p);
        return "\"" + s + "\"";
    }
    default: return "vt" + std::to_string(v.vt);
    }
}

// A minimal automation object: AddRef/Release/QueryInterface and Invoke by the subclass.
class CFakeDispatch : public IDispatch {
public:
    virtual ~CFakeDispatch() = default;
    // Only IUnknown and IDispatch are offered; every other interface gets E_NOINTERFACE and a null
    // pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    // The object deletes itself when the count reaches zero. Since the count starts at 1, the
    // creator's reference is the one handed out.
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    // With no type information and no name lookup, callers must address members by dispatch id.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

private:
    ULONG m_refs = 1;
};

// A list of names: property 1 is the count, method 2 the index of a name.
class CFakeList : public CFakeDispatch {
public:
    explicit CFakeList(std::vector<std::wstring> names) : m_names(std::move(names)) {}
    // Property 1 returns the name count as a short. Method 2, given one BSTR, returns that name's
    // index as a short, or -1 if absent; for devices {"Microphone", "Line in"}, "Line in" gives 1.
    // Any other request gets DISP_E_MEMBERNOTFOUND.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override {
        if (id == 1 && (flags & DISPATCH_PROPERTYGET)) {
            result->vt = VT_I2;
            result->iVal = static_cast<short>(m_names.size());
            return S_OK;
        }
        if (id == 2 && (flags & DISPATCH_METHOD) && params->cArgs == 1 && params->rgvarg[0].vt == VT_BSTR) {
            result->vt = VT_I2;
            result->iVal = -1;
            for (size_t i = 0; i < m_names.size(); ++i)
                if (m_names[i] == params->rgvarg[0].bstrVal) result->iVal = static_cast<short>(i);
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    std::vector<std::wstring> m_names;
};

// The stand-in recording component, set up by each test.
struct FakeSetup {
    std::vector<std::wstring> devices;
    // Consumed front first; once the list is empty, method 38 answers FALSE.
    std::vector<BOOL> startResults;  // what method 38 answers, call after call
    CallLog log;
    // Raised by each control's constructor and lowered by its destructor, so it counts the
    // controls still alive.
    int live = 0;
} g_setup;

// The stand-in recording component: a control served from this test program under the
// recorder's class id, answering every dispatch id generically.
class CFakeRecorderCtrl : public COleControl {
    DECLARE_DYNCREATE(CFakeRecorderCtrl)
public:
    CFakeRecorderCtrl() {
        InitializeIIDs(&kFakeDispatchIid, &kFakeEventsIid);
        ++g_setup.live;
    }
    ~CFakeRecorderCtrl() override { --g_setup.live; }

    // Every dispatch id ends up here. A pure property put is logged with its value, gets of 2, 8
    // and 22 return name lists, and any method call is logged. Anything else, including gets of
    // other ids, is DISP_E_MEMBERNOTFOUND.
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        CallLog& log = g_setup.log;
        if (flags == DISPATCH_PROPERTYPUT) {
            // The single argument must be named DISPID_PROPERTYPUT, as property puts through
            // IDispatch pass it; otherwise the put is rejected and nothing is logged.
            if (params->cArgs != 1 || params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
                return DISP_E_PARAMNOTOPTIONAL;
            log.push_back("put " + std::to_string(id) + " = " + Text(params->rgvarg[0]));
            return S_OK;
        }
        // & binds tighter than &&, so this reads as "is a get" and "id is 2, 8 or 22".
        if (flags & DISPATCH_PROPERTYGET && (id == 2 || id == 8 || id == 22)) {
            log.push_back("get " + std::to_string(id));
            // Ids 2 and 8 return fixed lists; id 22 returns the devices the current test set.
            std::vector<std::wstring> names =
                id == 2   ? std::vector<std::wstring>{L"Cinepak", L"Microsoft Video 1"}
                : id == 8 ? std::vector<std::wstring>{L"PCM", L"Microsoft ADPCM", L"MPEG Layer-3"}
                          : g_setup.devices;
            result->vt = VT_DISPATCH;
            // The list starts with one reference, which passes to the caller through the VARIANT.
            result->pdispVal = new CFakeList(names);
            return S_OK;
        }
        if (flags & DISPATCH_METHOD) {
            log.push_back("call " + std::to_string(id));
            if (id == 38) {
                BOOL started = FALSE;
                if (!g_setup.startResults.empty()) {
                    started = g_setup.startResults.front();
                    g_setup.startResults.erase(g_setup.startResults.begin());
                }
                // A caller that ignores the result may pass a null result pointer.
                if (result) {
                    result->vt = VT_BOOL;
                    result->boolVal = started ? VARIANT_TRUE : VARIANT_FALSE;
                }
            }
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

protected:
    // Reports the same class id that CFakeFactory serves.
    const CLSID& GetControlClassID() const override { return CLSID_Screen2Video; }

private:
    static constexpr IID kFakeDispatchIid = {
        0x5C1A2B3D, 0x4E5F, 0x4061, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};
    static constexpr IID kFakeEventsIid = {
        0x5C1A2B3E, 0x4E5F, 0x4061, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};
};

IMPLEMENT_DYNCREATE(CFakeRecorderCtrl, COleControl)

class CFakeFactory : public COleObjectFactory {
public:
    // Each creation request for the class id builds a CFakeRecorderCtrl. UpdateRegistry reports
    // success without writing anything.
    CFakeFactory() : COleObjectFactory(CLSID_Screen2Video, RUNTIME_CLASS(CFakeRecorderCtrl), nullptr) {}
    BOOL UpdateRegistry(BOOL) override { return TRUE; }
};

// A folder with the three component files, which the stand-in component serves.
class ScreenRecorderComponent : public ::testing::Test {
protected:
    void SetUp() override {
        // g_setup is global, so each test starts with an empty log, no devices, no queued answers
        // and a live count of 0.
        g_setup = FakeSetup{};
        folder = GetTempDir() + NewGuidString();
        ASSERT_TRUE(::CreateDirectoryW(folder, nullptr));
        // Empty files are enough, since the control itself comes from the registered factory.
        for (const wchar_t* name : CScreenRecorder::kComponentFiles) WriteFile(name);
        // REGCLS_MULTIPLEUSE lets every Start create a fresh control from the one registration.
        ASSERT_EQ(
            ::CoRegisterClassObject(CLSID_Screen2Video, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"control", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    }
    void TearDown() override {
        ::SysFreeString(file);
        ::CoRevokeClassObject(cookie);
        // The files go first, because RemoveDirectoryW only removes an empty folder.
        for (const wchar_t* name : CScreenRecorder::kComponentFiles) DeleteFileForced(folder + L"\\" + name);
        ::RemoveDirectoryW(folder);
    }
    void WriteFile(const wchar_t* name) {
        HANDLE h = ::CreateFileW(folder + L"\\" + name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        ::CloseHandle(h);
    }
    // The calls that every start makes after the audio set-up, for the given frame rate.
    static CallLog VideoCalls(int fps) {
        // Only the size, frame rate and file path come from Start's arguments. For example, Start
        // with 15 fps on a 1920x1080 screen gives put 14 = 1920, put 15 = 1080 and put 18 = 15.
        const CSize screen = GetScreenSize();
        return {"put 4 = TRUE",
                "get 2",
                "put 1 = 1",
                "put 12 = 0",
                "put 13 = 0",
                "put 14 = " + std::to_string(screen.cx),
                "put 15 = " + std::to_string(screen.cy),
                "put 18 = " + std::to_string(fps),
                "put 17 = TRUE",
                "put 3 = \"C:\\lesson.avi\"",
                "call 38"};
    }

    CString folder;
    CFakeFactory factory;
    DWORD cookie = 0;
    CWnd parent;
    // Freed in TearDown.
    BSTR file = ::SysAllocString(L"C:\\lesson.avi");
};

CallLog Join(CallLog a, const CallLog& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// No factory is registered and no folder is prepared. Start fails for each audio choice 0 to 3
// without leaving a control or child window, and Pause, Resume and Stop must then do nothing
// harmful.
TEST(ScreenRecorder, WithoutTheComponentStartAnswersFalseAndTheRestDoNothing) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"control", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CScreenRecorder beside;  // the "Screen2Video" folder beside the control: absent here, as under Wine
    EXPECT_EQ(beside.GetComponentFolder(), GetProgramDir() + L"\\Screen2Video");
    BSTR file = ::SysAllocString(L"C:\\lesson.avi");
    for (int audio = 0; audio <= 3; ++audio) EXPECT_FALSE(beside.Start(&parent, file, 5, audio));
    EXPECT_EQ(beside.GetComponent(), nullptr);
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, kRecorderControlId), nullptr) << "no window is left behind";
    beside.Pause();
    beside.Resume();
    beside.Stop();

    // An explicit folder that does not exist also makes Start fail.
    CScreenRecorder elsewhere(L"C:\\no such folder\\Screen2Video");
    EXPECT_FALSE(elsewhere.Start(&parent, file, 10, 1));
    ::SysFreeString(file);
}

TEST_F(ScreenRecorderComponent, AMissingFileOrAnUncreatableComponentAnswersFalse) {
    for (const wchar_t* missing : CScreenRecorder::kComponentFiles) {
        SCOPED_TRACE(testing::Message() << "without file " << (&missing - CScreenRecorder::kComponentFiles));
        DeleteFileForced(folder + L"\\" + missing);
        CScreenRecorder recorder(folder);
        EXPECT_FALSE(recorder.Start(&parent, file, 5, 0));
        EXPECT_EQ(recorder.GetComponent(), nullptr);
        // The empty log shows that the file check comes before any control is created.
        EXPECT_TRUE(g_setup.log.empty());
        // The file is restored, so each pass has exactly one file missing.
        WriteFile(missing);
    }
    ::CoRevokeClassObject(cookie);
    cookie = 0;
    CScreenRecorder recorder(folder);
    EXPECT_FALSE(recorder.Start(&parent, file, 5, 0)) << "the component cannot be created";
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, kRecorderControlId), nullptr);
}

TEST_F(ScreenRecorderComponent, CallsFollowTheAudioChoiceAndTheInputDevices) {
    const struct {
        const char* name;
        int audio;
        std::vector<std::wstring> devices;
        CallLog audioCalls;
    } cases[] = {
        {"silent", 0, {L"Microphone"}, {"put 5 = FALSE"}},
        {"mp3", 1, {L"Microphone"}, {"put 5 = TRUE", "put 7 = TRUE", "put 21 = 0", "put 20 = 0", "get 8", "put 6 = 2"}},
        {"adpcm",
         2,
         {L"Microphone", L"Line in"},
         {"put 5 = TRUE", "put 7 = TRUE", "put 21 = 0", "put 20 = 0", "get 8", "put 6 = 1"}},
        {"pcm", 3, {L"Microphone"}, {"put 5 = TRUE", "put 7 = TRUE", "put 21 = 0", "put 20 = 0", "get 8", "put 6 = 0"}},
        {"no input device", 1, {}, {"put 5 = FALSE"}},
        {"unknown choice", 7, {L"Microphone"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_setup.log.clear();
        g_setup.devices = c.devices;
        g_setup.startResults = {TRUE};
        CScreenRecorder recorder(folder);
        EXPECT_TRUE(recorder.Start(&parent, file, 15, c.audio));
        // Each case expects put 30 and get 22, then its audio calls, then VideoCalls(15). Choices
        // 1, 2 and 3 set property 6 to 2, 1 and 0. Choice 0, or choice 1 with no input device,
        // just puts 5 = FALSE. An unknown choice makes no audio calls, yet Start still succeeds.
        CallLog expected = Join(Join({"put 30 = 0L", "get 22"}, c.audioCalls), VideoCalls(15));
        EXPECT_EQ(g_setup.log, expected);

        ASSERT_NE(recorder.GetComponent(), nullptr);
        HWND host = recorder.GetComponent()->m_hWnd;
        EXPECT_EQ(::GetDlgItem(parent.m_hWnd, kRecorderControlId), host);
        // The host window is a hidden child: WS_CHILD is set, WS_VISIBLE is clear and the client
        // area is 1 by 1.
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(host, GWL_STYLE)) & (WS_CHILD | WS_VISIBLE),
                  static_cast<DWORD>(WS_CHILD));
        CRect rect;
        ::GetClientRect(host, &rect);
        EXPECT_EQ(rect, CRect(0, 0, 1, 1));
    }
    // Each recorder is destroyed at the end of its pass, releasing its control.
    EXPECT_EQ(g_setup.live, 0) << "every component was released";
}

TEST_F(ScreenRecorderComponent, AFailedStartRetriesOnceWithAdpcmWhenThereIsAnInputDevice) {
    g_setup.devices = {L"Microphone"};
    // The first call 38 fails. The retry reads list 8 again, sets 6 = 1 as the adpcm choice does,
    // then calls 38 a second time.
    g_setup.startResults = {FALSE, TRUE};
    CScreenRecorder recorder(folder);
    EXPECT_TRUE(recorder.Start(&parent, file, 5, 1));
    const CallLog tail(g_setup.log.end() - 3, g_setup.log.end());
    EXPECT_EQ(tail, (CallLog{"get 8", "put 6 = 1", "call 38"}));

    g_setup.log.clear();
    g_setup.startResults = {FALSE, FALSE};
    EXPECT_FALSE(recorder.Start(&parent, file, 5, 1)) << "the retry's answer is the result";

    g_setup.log.clear();
    g_setup.devices = {};
    g_setup.startResults = {FALSE, TRUE};
    // With no input device, 38 is called once and its FALSE is returned, leaving the queued TRUE
    // unused.
    EXPECT_FALSE(recorder.Start(&parent, file, 5, 1)) << "no retry without an input device";
    EXPECT_EQ(g_setup.log.back(), "call 38");
    EXPECT_EQ(std::count(g_setup.log.begin(), g_setup.log.end(), "call 38"), 1);
}

TEST_F(ScreenRecorderComponent, PauseResumeAndStopReachTheCurrentComponentAndASecondStartStopsTheFirst) {
    CScreenRecorder recorder(folder);
    recorder.Pause();
    recorder.Stop();
    EXPECT_TRUE(g_setup.log.empty()) << "nothing before a start";

    g_setup.startResults = {TRUE, TRUE};
    ASSERT_TRUE(recorder.Start(&parent, file, 5, 0));
    g_setup.log.clear();
    recorder.Pause();
    recorder.Resume();
    recorder.Stop();
    // In the log, Pause, Resume and Stop appear as method calls 43, 44 and 39.
    EXPECT_EQ(g_setup.log, (CallLog{"call 43", "call 44", "call 39"}));

    g_setup.log.clear();
    ASSERT_TRUE(recorder.Start(&parent, file, 5, 0));
    // A second Start stops the old control with call 39 first; the live count of 1 and the child
    // window then show that only the new control remains.
    EXPECT_EQ(g_setup.log.front(), "call 39") << "the first recording is stopped before its component goes";
    EXPECT_EQ(g_setup.live, 1);
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, kRecorderControlId), recorder.GetComponent()->m_hWnd);
}
