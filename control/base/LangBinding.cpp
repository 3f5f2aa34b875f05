/*
 * Holds one process-wide binding to a language resource module: the path it formed, the loaded
 * module, the control's own resource handle saved at the first bind, and three exported text
 * functions. BindResourceModuleFrom frees any earlier binding, loads the file and resolves the
 * exports, and unloads the module again when an export is missing. The text getters call through
 * the resolved pointers. The Use functions and FreeResourceModule move the framework's resource
 * handle between the module and the saved own handle.
 */
#include "control/base/LangBinding.h"

#include "control/base/FileUtil.h"
#include "control/base/UserPort.h"
#include "platform/Module.h"

namespace {

using GetResStringFn = const wchar_t*(WINAPI*)(UINT32 id);
using GetResDateFn = const wchar_t*(WINAPI*)(UINT32 format);
using GetResPageFormatFn = const wchar_t*(WINAPI*)(INT32 page, INT32 pageCount);

// The single state shared by every function here; Unload clears only the module and its exports,
// so the path still reports the last bind and the saved own handle stays.
struct Binding {
    CString path;
    HMODULE module = nullptr;
    HINSTANCE own = nullptr;
    // Set at the first bind and never cleared, so later binds keep the handle from before any
    // switch rather than one that points at a language module.
    bool ownSaved = false;
    GetResStringFn getString = nullptr;
    GetResDateFn getDate = nullptr;
    GetResPageFormatFn getPageFormat = nullptr;
};

Binding g_binding;

template <class Fn>
Fn Export(HMODULE module, const char* name) {
    // A missing export gives null, which each caller checks before use.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

void Unload() {
    if (g_binding.module) FreeLibrary(g_binding.module);
    g_binding.module = nullptr;
    g_binding.getString = nullptr;
    g_binding.getDate = nullptr;
    g_binding.getPageFormat = nullptr;
}

}  // namespace

bool BindResourceModule() {
    return BindResourceModuleFrom(GetSystemDefaultLangID(), GetProgramDir());
}

bool BindResourceModuleFrom(LANGID language, const wchar_t* folder) {
    // Freeing first puts the resource handle back if it points at the old module, before that
    // module is unloaded.
    FreeResourceModule();
    if (!g_binding.ownSaved) {
        g_binding.own = AfxGetResourceHandle();
        g_binding.ownSaved = true;
    }
    // With folder "C:\X" the path is "C:\X\" followed by the module's file name; a null folder
    // leaves only the leading backslash.
    g_binding.path.Format(L"%s\\%s", folder ? folder : L"", LangModuleFileName(language));

    // Only the module's resources and its three small exports are used; the loader still
    // runs its start-up code, which a resource module keeps trivial.
    g_binding.module = LoadLibraryW(g_binding.path);
    if (!g_binding.module) return false;
    g_binding.getString = Export<GetResStringFn>(g_binding.module, "GetResString");
    if (!g_binding.getString) {
        Unload();
        return false;
    }
    g_binding.getDate = Export<GetResDateFn>(g_binding.module, "GetResDate");
    g_binding.getPageFormat = Export<GetResPageFormatFn>(g_binding.module, "GetResPageFormat");
    if (!g_binding.getDate || !g_binding.getPageFormat) {
        Unload();
        CString text;
        text.Format(L"Invalidate %s", g_binding.path.GetString());
        GetUserPort().ShowProgramMessage(text, MB_OK);
        return false;
    }
    return true;
}

void FreeResourceModule() {
    // The handle is moved only when it points at the module about to be freed, so the framework is
    // never left holding an unloaded module.
    if (g_binding.module && AfxGetResourceHandle() == g_binding.module) AfxSetResourceHandle(GetOwnResourceHandle());
    Unload();
}

CString GetLangModulePath() {
    return g_binding.path;
}

HMODULE GetLangModule() {
    return g_binding.module;
}

HINSTANCE GetOwnResourceHandle() {
    // Before any bind, the framework's current handle counts as the control's own.
    return g_binding.ownSaved ? g_binding.own : AfxGetResourceHandle();
}

const wchar_t* LoadLangString(UINT id) {
    const wchar_t* text = g_binding.getString ? g_binding.getString(id) : nullptr;
    // A null answer from the export is turned into an empty string as well, so callers never get
    // null.
    return text ? text : L"";
}

const wchar_t* LoadLangDate(UINT format) {
    const wchar_t* text = g_binding.getDate ? g_binding.getDate(format) : nullptr;
    return text ? text : L"";
}

const wchar_t* LoadLangPageFormat(int page, int pageCount) {
    const wchar_t* text = g_binding.getPageFormat ? g_binding.getPageFormat(page, pageCount) : nullptr;
    return text ? text : L"";
}

void UseModuleResources() {
    // Without a bound module this falls back to the control's own handle, as UseOwnResources does.
    AfxSetResourceHandle(g_binding.module ? g_binding.module : GetOwnResourceHandle());
}

void UseOwnResources() {
    AfxSetResourceHandle(GetOwnResourceHandle());
}
