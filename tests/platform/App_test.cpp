/*
 * Tests of CWinApp. Profile values are stored under HKEY_CURRENT_USER at Software, then the
 * registry key given to SetRegistryKey, then the profile name, then the section. Run pumps
 * messages and then idles; PreTranslateMessage routes keys; AfxWinMain and
 * AfxDllInitApp/AfxDllTermApp start and end the application. CTestApp records each call to
 * InitInstance, ExitInstance and OnIdle, and can force their results, while CLoopWnd logs what
 * reaches a window. The AppTest fixture clears the test key before and after each test and drains
 * the queue afterwards, so a quit message left by one test cannot end the next test's Run.
 */
#include "platform/App.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/Wnd.h"

namespace {

// The fixture removes only kTestKey, so RegistryKeyFromStringResource deletes the tree this name
// produces itself.
constexpr UINT IDS_REGISTRY_KEY = 62001;  // "TavlixTestsFromResource" in App_test.rc
// Lies in the WM_APP range, so no system message shares the number.
constexpr UINT WM_TEST_PING = WM_APP + 10;
const wchar_t kTestKey[] = L"Software\\TavlixTests";

// A window that records idle updates, pings and key presses, and can take keys in
// PreTranslateMessage.
class CLoopWnd : public CWnd {
public:
    std::vector<std::string> log;
    // The default 0 matches none of the keys the tests post, so nothing is taken unless a test
    // sets it.
    UINT eatKey = 0;  // PreTranslateMessage takes this key

    // Logs only WM_KEYDOWN. Returning TRUE tells the caller the message is handled and must not be
    // dispatched, which is why the child logs KeyDown only for the key nobody takes.
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message != WM_KEYDOWN) return FALSE;
        log.push_back("Pre " + std::to_string(pMsg->wParam));
        return pMsg->wParam == eatKey;
    }

protected:
    // Reached through WM_IDLEUPDATECMDUI during idle processing; the Run test expects the logged
    // wParam to be 1.
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM) {
        log.push_back("IdleUpdate " + std::to_string(wParam));
        return 0;
    }
    LRESULT OnPing(WPARAM, LPARAM) {
        log.push_back("Ping");
        return 0;
    }
    void OnKeyDown(UINT ch, UINT, UINT) { log.push_back("KeyDown " + std::to_string(ch)); }

    DECLARE_MESSAGE_MAP()
};

// Maps the idle update, the ping and WM_KEYDOWN to the logging handlers, so the tests can see each
// message that is dispatched.
BEGIN_MESSAGE_MAP(CLoopWnd, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
ON_MESSAGE(WM_TEST_PING, OnPing)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    using CWinApp::CWinApp;
    // Each idle count OnIdle receives, in order; the Run test expects 0 and then 1.
    std::vector<LONG> idleCounts;
    int initCalls = 0, exitCalls = 0;
    BOOL initResult = TRUE;
    // The sentinel -100 passes the base class's code through; any other value replaces it.
    int exitCode = -100;  // -100: the base's answer
    // Created and made the main window inside InitInstance, so the failing-init case can check
    // that startup destroys it.
    CWnd* mainToCreate = nullptr;
    bool quitInInit = false;

    // quitInInit posts a quit message with code 9 before the loop starts, so the loop AfxWinMain
    // enters afterwards returns 9 at once.
    BOOL InitInstance() override {
        ++initCalls;
        if (mainToCreate) {
            mainToCreate->CreateEx(0, nullptr, L"main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr);
            m_pMainWnd = mainToCreate;
        }
        if (quitInInit) ::PostQuitMessage(9);
        return initResult;
    }
    int ExitInstance() override {
        ++exitCalls;
        int code = CWinApp::ExitInstance();
        return exitCode == -100 ? code : exitCode;
    }
    // When the base class reports no more idle work, a quit message is posted; Run picks it up on
    // its next pass and returns 5.
    BOOL OnIdle(LONG count) override {
        idleCounts.push_back(count);
        BOOL more = CWinApp::OnIdle(count);
        if (!more) ::PostQuitMessage(5);  // ends Run once the idle work is done
        return more;
    }
};

class AppTest : public ::testing::Test {
protected:
    // Any leftover test key from an earlier run is removed; a missing key is fine here, since the
    // result is ignored.
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey); }
    // Draining dispatches posted messages and any quit message left over, so none of them reaches
    // the next test's loop.
    void TearDown() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }
};

// Reads a value with the raw registry API.
bool RawValue(const wchar_t* path, const wchar_t* name, DWORD* type, std::vector<BYTE>* data) {
    HKEY key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    // The first query, with no buffer, only yields the size; the vector is then sized to exactly
    // that before the second query fills it.
    DWORD size = 0;
    bool ok = ::RegQueryValueExW(key, name, nullptr, type, nullptr, &size) == ERROR_SUCCESS;
    if (ok) {
        data->resize(size);
        ok = ::RegQueryValueExW(key, name, nullptr, type, data->data(), &size) == ERROR_SUCCESS;
    }
    ::RegCloseKey(key);
    return ok;
}

TEST_F(AppTest, ProfileValuesLiveUnderTheApplicationKey) {
    CTestApp app(L"Whiteboard");
    EXPECT_EQ(AfxGetApp(), &app);
    app.SetRegistryKey(L"TavlixTests");
    ASSERT_NE(app.m_pszProfileName, nullptr);
    // After SetRegistryKey the profile name is the application name passed to the constructor.
    EXPECT_STREQ(app.m_pszProfileName, L"Whiteboard");

    // The bytes include 0, 0xFE and 0xFF so that a stored blob cut at a zero or changed by text
    // handling would not match.
    const BYTE blob[] = {0, 1, 2, 0xFE, 0xFF};
    EXPECT_TRUE(app.WriteProfileInt(L"Settings", L"PenWidth", -3));
    EXPECT_TRUE(app.WriteProfileString(L"Settings", L"LastFile", L"C:\\Work\\第一课.qiv"));
    EXPECT_TRUE(app.WriteProfileBinary(L"Settings", L"Placement", (LPBYTE)blob, sizeof(blob)));

    const wchar_t* path = L"Software\\TavlixTests\\Whiteboard\\Settings";
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(RawValue(path, L"PenWidth", &type, &data));
    // -3 is stored as REG_DWORD, so the raw 4 bytes read back as -3 when taken as int.
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    ASSERT_EQ(data.size(), 4u);
    EXPECT_EQ(*(const int*)data.data(), -3);
    ASSERT_TRUE(RawValue(path, L"LastFile", &type, &data));
    EXPECT_EQ(type, (DWORD)REG_SZ);
    EXPECT_STREQ((const wchar_t*)data.data(), L"C:\\Work\\第一课.qiv");
    ASSERT_TRUE(RawValue(path, L"Placement", &type, &data));
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    EXPECT_EQ(data, std::vector<BYTE>(blob, blob + sizeof(blob)));

    // GetProfileInt returns an unsigned value, so the cast is needed to compare with -3.
    EXPECT_EQ((int)app.GetProfileInt(L"Settings", L"PenWidth", 7), -3);
    EXPECT_EQ(app.GetProfileString(L"Settings", L"LastFile"), CString(L"C:\\Work\\第一课.qiv"));
    // GetProfileBinary hands over a buffer allocated with new[], which the caller frees with
    // delete[].
    LPBYTE got = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(app.GetProfileBinary(L"Settings", L"Placement", &got, &bytes));
    EXPECT_EQ(std::vector<BYTE>(got, got + bytes), std::vector<BYTE>(blob, blob + sizeof(blob)));
    delete[] got;
}

TEST_F(AppTest, MissingOrMistypedProfileValuesGiveDefaults) {
    CTestApp app(L"Whiteboard");
    app.SetRegistryKey(L"TavlixTests");
    ASSERT_TRUE(app.WriteProfileString(L"Settings", L"Text", L"12"));
    ASSERT_TRUE(app.WriteProfileInt(L"Settings", L"Number", 12));
    struct Case {
        const wchar_t* section;
        const wchar_t* entry;
    };
    const Case missing[] = {
        {L"Settings", L"Absent"},
        {L"NoSuchSection", L"Text"},
    };
    for (const auto& c : missing) {
        EXPECT_EQ(app.GetProfileInt(c.section, c.entry, 44), 44u);
        EXPECT_EQ(app.GetProfileString(c.section, c.entry, L"dflt"), CString(L"dflt"));
        EXPECT_EQ(app.GetProfileString(c.section, c.entry), CString());
        // The outputs start as non-null garbage to show that a failed read resets them to null and
        // 0.
        LPBYTE data = (LPBYTE)1;
        UINT bytes = 99;
        EXPECT_FALSE(app.GetProfileBinary(c.section, c.entry, &data, &bytes));
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(bytes, 0u);
    }
    // Reading does not make the section.
    HKEY key;
    // The missing section was only read, never written, so opening it must still fail.
    EXPECT_NE(
        ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\TavlixTests\\Whiteboard\\NoSuchSection", 0, KEY_READ, &key),
        ERROR_SUCCESS);
    // A value of another type is not converted.
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"Text", 1), 1u);
    EXPECT_EQ(app.GetProfileString(L"Settings", L"Number", L"x"), CString(L"x"));
    LPBYTE data = nullptr;
    UINT bytes = 0;
    EXPECT_FALSE(app.GetProfileBinary(L"Settings", L"Text", &data, &bytes));
}

// The value holds 6 bytes and no NUL; reading it whole gives the 3 units "abc" without running
// past them.
TEST_F(AppTest, StringValueWithoutTerminatorIsReadWhole) {
    CTestApp app(L"Whiteboard");
    app.SetRegistryKey(L"TavlixTests");
    // The key comes back open from GetSectionKey, and the test closes it after writing.
    HKEY key = app.GetSectionKey(L"Settings");
    ASSERT_NE(key, nullptr);
    const wchar_t raw[] = {L'a', L'b', L'c'};  // written by another program without a NUL
    ASSERT_EQ(::RegSetValueExW(key, L"Raw", 0, REG_SZ, (const BYTE*)raw, sizeof(raw)), ERROR_SUCCESS);
    ::RegCloseKey(key);
    EXPECT_EQ(app.GetProfileString(L"Settings", L"Raw"), CString(L"abc"));
}

// A null value deletes one entry, and a null entry deletes the whole section. Writing a binary of
// length 0 succeeds and reads back with 0 bytes; data is freed anyway in case a buffer was
// allocated.
TEST_F(AppTest, DeletingEntriesAndSectionsAndEmptyBinary) {
    CTestApp app(L"Whiteboard");
    app.SetRegistryKey(L"TavlixTests");
    ASSERT_TRUE(app.WriteProfileString(L"Bars", L"A", L"1"));
    ASSERT_TRUE(app.WriteProfileString(L"Bars", L"B", L"2"));
    EXPECT_TRUE(app.WriteProfileString(L"Bars", L"A", nullptr));
    EXPECT_EQ(app.GetProfileString(L"Bars", L"A", L"gone"), CString(L"gone"));
    EXPECT_EQ(app.GetProfileString(L"Bars", L"B"), CString(L"2"));
    EXPECT_TRUE(app.WriteProfileString(L"Bars", nullptr, nullptr));
    EXPECT_EQ(app.GetProfileString(L"Bars", L"B", L"gone"), CString(L"gone"));

    ASSERT_TRUE(app.WriteProfileBinary(L"Bars", L"Empty", nullptr, 0));
    LPBYTE data = nullptr;
    UINT bytes = 7;
    EXPECT_TRUE(app.GetProfileBinary(L"Bars", L"Empty", &data, &bytes));
    EXPECT_EQ(bytes, 0u);
    delete[] data;
}

// Without SetRegistryKey there is no application key, so writers fail and readers fall back to
// their defaults.
TEST_F(AppTest, WithoutRegistryKeyReadersGiveDefaultsAndWritersFail) {
    CTestApp app(L"Whiteboard");
    EXPECT_EQ(app.GetAppRegistryKey(), nullptr);
    EXPECT_FALSE(app.WriteProfileInt(L"Settings", L"A", 1));
    EXPECT_FALSE(app.WriteProfileString(L"Settings", L"A", L"x"));
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"A", 3), 3u);
}

TEST_F(AppTest, RegistryKeyFromStringResource) {
    CTestApp app(L"Whiteboard");
    app.SetRegistryKey(IDS_REGISTRY_KEY);
    ASSERT_NE(app.m_pszRegistryKey, nullptr);
    EXPECT_STREQ(app.m_pszRegistryKey, L"TavlixTestsFromResource");
    EXPECT_TRUE(app.WriteProfileInt(L"S", L"V", 1));
    HKEY key;
    ASSERT_EQ(
        ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\TavlixTestsFromResource\\Whiteboard\\S", 0, KEY_READ, &key),
        ERROR_SUCCESS);
    ::RegCloseKey(key);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TavlixTestsFromResource");
}

// The ping is posted before Run, so it is dispatched before any idle work. Idle runs with count 0
// and then 1, and the count-1 round sends WM_IDLEUPDATECMDUI to both the main window and its
// child. The temporary CWnd that FromHandle makes for the plain window is deleted during idle. Run
// returns 5, the code OnIdle posted, after calling ExitInstance once.
TEST_F(AppTest, RunPumpsThenIdlesThenQuits) {
    CTestApp app(L"Loop");
    CLoopWnd main, child;
    // Shown without activation: hiding an activated window makes Wine wait for a window
    // manager that Xvfb does not have.
    ASSERT_TRUE(main.CreateEx(WS_EX_NOACTIVATE, nullptr, L"main", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 20, 20), &main, 1));
    main.ShowWindow(SW_SHOWNOACTIVATE);
    app.m_pMainWnd = &main;
    // A STATIC window has no permanent CWnd, so FromHandle must create a temporary one.
    HWND plain = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    CWnd* temp = CWnd::FromHandle(plain);
    ASSERT_EQ(AfxGetWndHandleMap().LookupTemporary(plain), temp);

    main.PostMessage(WM_TEST_PING);
    EXPECT_EQ(app.Run(), 5);  // the WM_QUIT code
    EXPECT_EQ(app.exitCalls, 1);
    ASSERT_GE(main.log.size(), 2u);
    EXPECT_EQ(main.log.front(), "Ping") << "messages first";
    EXPECT_EQ(main.log.back(), "IdleUpdate 1");
    EXPECT_EQ(child.log.back(), "IdleUpdate 1");
    ASSERT_GE(app.idleCounts.size(), 2u);
    EXPECT_EQ(app.idleCounts[0], 0);
    EXPECT_EQ(app.idleCounts[1], 1);
    EXPECT_EQ(AfxGetWndHandleMap().LookupTemporary(plain), nullptr) << "temporaries deleted at idle";
    ::DestroyWindow(plain);
}

// Each key posted to the child is offered first to the child's PreTranslateMessage and then to the
// main window's, stopping at the first that takes it. The child takes F6, so the main window never
// sees it; the main window takes F5 after the child saw it; nobody takes F7, so it is dispatched
// to the child's OnKeyDown. The quit message comes after the three keys are processed, so Run
// returns 0.
TEST_F(AppTest, PreTranslateWalksFromTheWindowUpToTheMainWindow) {
    CTestApp app(L"Loop");
    CLoopWnd main, child;
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, L"", 0, CRect(0, 0, 20, 20), &main, 1));
    app.m_pMainWnd = &main;
    child.eatKey = VK_F6;
    main.eatKey = VK_F5;
    for (UINT key : {VK_F5, VK_F6, VK_F7}) child.PostMessage(WM_KEYDOWN, key, 1);
    ::PostQuitMessage(0);
    EXPECT_EQ(app.Run(), 0);
    auto n = [](UINT key) { return std::to_string(key); };
    EXPECT_EQ(child.log, (std::vector<std::string>{"Pre " + n(VK_F5), "Pre " + n(VK_F6), "Pre " + n(VK_F7),
                                                   "KeyDown " + n(VK_F7)}));
    EXPECT_EQ(main.log, (std::vector<std::string>{"Pre " + n(VK_F5), "Pre " + n(VK_F7)}));

    // A message for another top-level window is offered to the main window as well.
    CLoopWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    main.log.clear();
    // The fields are window, message, wParam and lParam. The other window is not a child of the
    // main window, yet the main window is still offered the key after it.
    MSG msg{other.m_hWnd, WM_KEYDOWN, VK_F5, 1};
    EXPECT_TRUE(app.PreTranslateMessage(&msg));
    EXPECT_EQ(other.log, std::vector<std::string>{"Pre " + n(VK_F5)});
    EXPECT_EQ(main.log, std::vector<std::string>{"Pre " + n(VK_F5)});
}

// In the first block the app has no name, so it takes the module's name, which is the test
// executable's; the command line and show flag are kept as passed. In the second block
// InitInstance fails, yet ExitInstance still runs once and its code 3 is returned, and the main
// window created in InitInstance is destroyed.
TEST_F(AppTest, WinMainRunsInitInstanceThenTheLoop) {
    {
        CTestApp app;  // no name: it comes from the module
        app.quitInInit = true;
        HINSTANCE module = ::GetModuleHandleW(nullptr);
        wchar_t cmdLine[] = L"/embedding";
        EXPECT_EQ(AfxWinMain(module, nullptr, cmdLine, SW_HIDE), 9);
        EXPECT_EQ(app.initCalls, 1);
        EXPECT_EQ(app.exitCalls, 1);
        EXPECT_EQ(app.m_hInstance, module);
        EXPECT_EQ(app.m_nCmdShow, SW_HIDE);
        EXPECT_STREQ(app.m_lpCmdLine, L"/embedding");
        ASSERT_NE(app.m_pszAppName, nullptr);
        EXPECT_STREQ(app.m_pszAppName, L"test_platform");
    }
    {
        CTestApp app(L"Failing");
        CLoopWnd main;
        app.mainToCreate = &main;
        app.initResult = FALSE;
        app.exitCode = 3;
        EXPECT_EQ(AfxWinMain(::GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW), 3);
        EXPECT_EQ(app.exitCalls, 1);
        EXPECT_EQ(main.m_hWnd, nullptr) << "the main window is destroyed";
        EXPECT_STREQ(app.m_pszAppName, L"Failing") << "a given name is kept";
    }
    // Once both apps have been destroyed, no current application is left.
    EXPECT_EQ(AfxGetApp(), nullptr);
}

// A second AfxDllInitApp does not run InitInstance again, and a second AfxDllTermApp returns 0
// without calling ExitInstance. When init fails, ExitInstance runs during init, so the later term
// call returns 0 and does not call it again.
TEST_F(AppTest, DllHostedApplicationStartsAndEndsOnce) {
    HINSTANCE module = ::GetModuleHandleW(nullptr);
    {
        CTestApp app(L"Control");
        EXPECT_TRUE(AfxDllInitApp(module));
        EXPECT_TRUE(AfxDllInitApp(module));
        EXPECT_EQ(app.initCalls, 1);
        app.exitCode = 4;
        EXPECT_EQ(AfxDllTermApp(), 4);
        EXPECT_EQ(AfxDllTermApp(), 0);
        EXPECT_EQ(app.exitCalls, 1);
    }
    {
        CTestApp app(L"Control");
        app.initResult = FALSE;
        EXPECT_FALSE(AfxDllInitApp(module));
        EXPECT_EQ(app.exitCalls, 1);
        EXPECT_EQ(AfxDllTermApp(), 0);
        EXPECT_EQ(app.exitCalls, 1);
    }
}

}  // namespace
