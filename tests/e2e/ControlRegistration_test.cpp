// Loading and self-registration of the built control file.
#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <oleauto.h>
#include "control/shell/Tavlix50Ids.h"
#include "platform/OleObjectFactory.h"
#include "tests/support/ClassesRoot.h"
#include "tests/e2e/ControlHost.h"

namespace {

// The registry keys of the control, its property page and its type library, each being the key
// name followed by the GUID's string form.
const CString kCtrlKey = L"CLSID\\" + AfxStringFromGuid(CLSID_Tavlix50);
const CString kPageKey = L"CLSID\\" + AfxStringFromGuid(CLSID_Tavlix50PropPage);
const CString kLibKey = L"TypeLib\\" + AfxStringFromGuid(LIBID_TAVLIX50Lib);

// The visible top-level windows of this process.
std::set<HWND> VisibleWindowsOfThisProcess() {
    std::set<HWND> windows;
    // Walks every top-level window by passing the previous one back to FindWindowExW; a null
    // parent and a null class and title match all of them.
    for (HWND w = FindWindowExW(nullptr, nullptr, nullptr, nullptr); w;
         w = FindWindowExW(nullptr, w, nullptr, nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(w)) windows.insert(w);
    }
    return windows;
}

}  // namespace

TEST(ControlRegistration, RegisteringTwiceWritesTheKeysAndUnregisteringRemovesThem) {
    ASSERT_NE(ControlModule(), nullptr) << "Tavlix51.ocx with Tavlix51Eng.dll beside it loads";
    // Registering twice checks that DllRegisterServer still succeeds over keys that already exist,
    // before any value is read.
    EXPECT_EQ(CallExport("DllRegisterServer"), S_OK);
    EXPECT_EQ(CallExport("DllRegisterServer"), S_OK) << "a second registration rewrites the same keys";

    // The path that both InprocServer32 default values and the toolbox bitmap entry must name.
    CString ocx = ProgramFolder() + L"\\Tavlix51.ocx";
    struct Case {
        CString key;
        LPCWSTR name;
        CString want;
    } cases[] = {
        {kCtrlKey, nullptr, L"Tavlix51"},
        {kCtrlKey + L"\\InprocServer32", nullptr, ocx},
        {kCtrlKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {kCtrlKey + L"\\ProgID", nullptr, L"TAVLIX50.Tavlix50Ctrl.1"},
        {kCtrlKey + L"\\MiscStatus", nullptr, L"131473"},
        {kCtrlKey + L"\\MiscStatus\\1", nullptr, L"131473"},
        {kCtrlKey + L"\\ToolboxBitmap32", nullptr, ocx + L", 1"},
        {kCtrlKey + L"\\TypeLib", nullptr, AfxStringFromGuid(LIBID_TAVLIX50Lib)},
        {kCtrlKey + L"\\Version", nullptr, L"1.0"},
        {L"TAVLIX50.Tavlix50Ctrl.1\\CLSID", nullptr, AfxStringFromGuid(CLSID_Tavlix50)},
        {kPageKey, nullptr, L"Tavlix51"},
        {kPageKey + L"\\InprocServer32", nullptr, ocx},
        {L"TAVLIX50.Tavlix50PropPage.1\\CLSID", nullptr, AfxStringFromGuid(CLSID_Tavlix50PropPage)},
    };
    // A null value name reads the key's default value; each failure streams its key, so the
    // failing row can be seen.
    for (const Case& c : cases) EXPECT_EQ(ClassesRootValue(c.key, c.name), c.want) << c.key.GetString();
    EXPECT_TRUE(ClassesRootKeyExists(kCtrlKey + L"\\Control"));
    EXPECT_TRUE(ClassesRootKeyExists(kLibKey + L"\\1.0"));

    // The registered library is the one described for the control.
    ITypeLib* lib = nullptr;
    // Loads version 1.0 of the library through the registry, so this only succeeds if the TypeLib
    // key just written leads to a readable library.
    ASSERT_EQ(LoadRegTypeLib(LIBID_TAVLIX50Lib, 1, 0, 0, &lib), S_OK);
    BSTR name = nullptr, doc = nullptr, help = nullptr;
    // Index -1 asks for the library's own documentation; the help file is matched as a substring
    // because the string may hold a path, and a null help string is searched as empty.
    lib->GetDocumentation(-1, &name, &doc, nullptr, &help);
    EXPECT_STREQ(name, L"TAVLIX50Lib");
    EXPECT_STREQ(doc, L"Tavlix50 ActiveX Control module");
    EXPECT_NE(wcsstr(help ? help : L"", L"Tavlix50.hlp"), nullptr);
    SysFreeString(name);
    SysFreeString(doc);
    SysFreeString(help);
    lib->Release();

    // After unregistering, none of the six keys may remain, not even as an empty key.
    EXPECT_EQ(CallExport("DllUnregisterServer"), S_OK);
    for (const CString& key :
         {kCtrlKey, kPageKey, kLibKey, CString(L"TAVLIX50.Tavlix50Ctrl.1"), CString(L"TAVLIX50.Tavlix50PropPage.1"),
          L"Interface\\" + AfxStringFromGuid(DIID__DTavlix50)})
        EXPECT_FALSE(ClassesRootKeyExists(key)) << key.GetString();

    // Registered again for the other tests of this program.
    EXPECT_EQ(CallExport("DllRegisterServer"), S_OK);
}

TEST(ControlRegistration, ToolboxBitmapIsSixteenByFifteenInSixteenColours) {
    ASSERT_NE(ControlModule(), nullptr);
    // Resource id 1 is the one the ToolboxBitmap32 value names after its comma; a bitmap resource
    // begins with its BITMAPINFOHEADER and has no file header.
    HRSRC res = FindResourceW(ControlModule(), MAKEINTRESOURCEW(1), RT_BITMAP);
    ASSERT_NE(res, nullptr);
    const auto* info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(ControlModule(), res)));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->biWidth, 16);
    EXPECT_EQ(info->biHeight, 15);
    EXPECT_EQ(info->biBitCount, 4);
}

TEST(ControlRegistration, ExportsCarryTheirOrdinals) {
    ASSERT_NE(ControlModule(), nullptr);
    const char* names[] = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"};
    // Ordinals 1 to 4 map in order onto the names array, and each must resolve to the same address
    // as its name.
    for (int ordinal = 1; ordinal <= 4; ++ordinal)
        EXPECT_EQ(GetProcAddress(ControlModule(), MAKEINTRESOURCEA(ordinal)),
                  GetProcAddress(ControlModule(), names[ordinal - 1]))
            << names[ordinal - 1];
}

TEST(ControlRegistration, WithoutTheLanguageModuleTheFileFailsToLoadAtOnceWithoutAWindow) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    CString folder = CString(temp) + L"TavlixNoLanguage";
    CreateDirectoryW(folder, nullptr);
    CString copy = folder + L"\\Tavlix51Alone.ocx";
    CString language = folder + L"\\Tavlix51Eng.dll";
    ASSERT_TRUE(CopyFileW(ProgramFolder() + L"\\Tavlix51.ocx", copy, FALSE));
    ASSERT_TRUE(CopyFileW(ProgramFolder() + L"\\Tavlix51Eng.dll", language, FALSE));

    // Beside its language module the copy loads ...
    HMODULE module = LoadLibraryW(copy);
    // This first load shows that the copy itself works, so the later failure comes only from the
    // missing language module.
    EXPECT_NE(module, nullptr);
    if (module) FreeLibrary(module);
    // ... and without it the load is refused at once, so no class object can be had from
    // it; nothing is shown meanwhile, since a window here would hold up every process that
    // loads the file (a silent registration, a script host).
    ASSERT_TRUE(DeleteFileW(language));
    // Windows already visible before the load are recorded, so that only a window the load brings
    // up counts.
    const std::set<HWND> before = VisibleWindowsOfThisProcess();
    struct Load {
        std::atomic<bool> done{false};
        std::atomic<HMODULE> module{nullptr};
    };
    // Shared ownership and atomics let the loader thread outlive this test if it is detached below
    // while LoadLibraryW is still blocked.
    auto load = std::make_shared<Load>();
    std::thread loader([load, copy] {
        load->module = LoadLibraryW(copy);
        load->done = true;
    });
    HWND shown = nullptr;
    auto newWindow = [&] {
        for (HWND w : VisibleWindowsOfThisProcess())
            if (!before.count(w)) return w;
        return HWND(nullptr);
    };
    const DWORD start = GetTickCount();
    // Polls every 20 ms for up to 10 s, until the load ends or a new visible window appears,
    // whichever comes first.
    while (!load->done && !shown && GetTickCount() - start < 10000) {
        shown = newWindow();
        if (!shown) Sleep(20);
    }
    // One last look catches a window that was shown just as the load ended.
    if (!shown) shown = newWindow();
    // A window shown by the load is answered, so that the load can end.
    for (DWORD answered = GetTickCount(); shown && !load->done && GetTickCount() - answered < 5000; Sleep(20))
        PostMessageW(shown, WM_COMMAND, IDOK, 0);
    // A load that never ended cannot be joined without hanging the test, so its thread is detached
    // and only its shared state stays alive.
    const bool ended = load->done;
    if (ended)
        loader.join();
    else
        loader.detach();
    EXPECT_EQ(shown, nullptr) << "a window was shown while the file loaded";
    ASSERT_TRUE(ended) << "the load did not end within 10 s";
    module = load->module;
    // A module that loaded anyway is freed before the copied files are removed.
    EXPECT_EQ(module, nullptr);
    if (module) FreeLibrary(module);
    DeleteFileW(copy);
    RemoveDirectoryW(folder);
}
