/*
 * Holds one process-wide binding to a language module: the path it came from, its handle, its
 * GetResString entry and the program's own resource handle. A bind fills the binding once; text
 * lookup and the two resource switches only read it afterwards.
 */
#include "host/HostLanguage.h"

#include "platform/Module.h"

namespace {

using GetResStringFn = const wchar_t*(WINAPI*)(unsigned int);

struct Binding {
    int index = 0;
    wchar_t path[MAX_PATH] = {};
    HMODULE module = nullptr;
    GetResStringFn getText = nullptr;
    HINSTANCE programResources = nullptr;
};

Binding& TheBinding() {
    static Binding binding;
    return binding;
}

}  // namespace

int HostLanguageIndex(LANGID language) {
    if (language == 1028 || language == 3076) return 2;
    return language == 2052 ? 1 : 0;
}

const wchar_t* HostLanguageModuleName(int index) {
    switch (index) {
    case 1: return L"DoskChn51B.dll";
    case 2: return L"DoskChns51B.dll";
    default: return L"DoskEng51B.dll";
    }
}

BOOL BindLanguageModuleFrom(LANGID language, const wchar_t* const* folders, int folderCount) {
    Binding& b = TheBinding();
    if (b.getText) return TRUE;
    b.index = HostLanguageIndex(language);
    // Saved on the first bind, before UseLanguageResources can change the source, so
    // UseProgramResources can switch back.
    if (!b.programResources) b.programResources = AfxGetResourceHandle();
    const CString name = HostLanguageModuleName(b.index);
    // Stops at the first folder whose module loads; a path too long for path[] is skipped.
    for (int i = 0; i < folderCount && !b.module; ++i) {
        CString path = CString(folders[i]) + L"\\" + name;
        if (path.GetLength() >= MAX_PATH) continue;
        HMODULE module = ::LoadLibraryW(path);
        if (!module) continue;
        b.module = module;
        wcscpy_s(b.path, path);
    }
    if (!b.module) return FALSE;
    // When the module lacks GetResString it stays bound, so a later call skips the search and asks
    // the same module again.
    b.getText = reinterpret_cast<GetResStringFn>(::GetProcAddress(b.module, "GetResString"));
    return b.getText != nullptr;
}

BOOL BindLanguageModule() {
    wchar_t current[MAX_PATH] = {};
    DWORD n = ::GetCurrentDirectoryW(MAX_PATH, current);
    if (n > 0 && n < MAX_PATH && current[n - 1] == L'\\') current[n - 1] = 0;
    const CString program = GetProgramDir();
    const wchar_t* folders[2] = {program, current};
    // The current folder is searched only when it was read and fit, since GetCurrentDirectoryW
    // returns 0 on failure and the needed size when the buffer is too small.
    return BindLanguageModuleFrom(::GetSystemDefaultLangID(), folders, n > 0 && n < MAX_PATH ? 2 : 1);
}

CString GetLanguageModulePath() {
    return TheBinding().path;
}
HMODULE GetLanguageModule() {
    return TheBinding().module;
}

const wchar_t* GetHostText(UINT id) {
    const Binding& b = TheBinding();
    if (!b.getText) return L"";
    const wchar_t* text = b.getText(id);
    return text ? text : L"";
}

void UseLanguageResources() {
    if (TheBinding().module) AfxSetResourceHandle(TheBinding().module);
}

void UseProgramResources() {
    Binding& b = TheBinding();
    // Falls back to the program's instance when no bind has recorded a handle.
    AfxSetResourceHandle(b.programResources ? b.programResources : AfxGetInstanceHandle());
}

SIZE GetPrimaryScreenSize() {
    // The lambda runs only on the first call; later calls return the stored size even if the
    // display changes.
    static SIZE size = [] {
        HDC dc = ::GetDC(nullptr);
        SIZE s{::GetDeviceCaps(dc, HORZRES), ::GetDeviceCaps(dc, VERTRES)};
        ::ReleaseDC(nullptr, dc);
        return s;
    }();
    return size;
}
