/*
 * Keeps the instance and resource handles as process-wide values that stay null until set. The
 * resource getter falls back to the instance handle, and that getter falls back to the module
 * containing this code, found once by address.
 */
#include "platform/Module.h"

namespace {

HINSTANCE g_instance = nullptr;
HINSTANCE g_resource = nullptr;

HINSTANCE ThisModule() {
    static HMODULE module = [] {
        HMODULE m = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&ThisModule), &m);
        return m ? m : GetModuleHandleW(nullptr);
    }();
    return module;
}

}  // namespace

HINSTANCE AfxGetInstanceHandle() {
    return g_instance ? g_instance : ThisModule();
}

void AfxSetInstanceHandle(HINSTANCE module) {
    g_instance = module;
}

HINSTANCE AfxGetResourceHandle() {
    return g_resource ? g_resource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE module) {
    g_resource = module;
}
