#include "platform/OleControlModule.h"

IMPLEMENT_DYNAMIC(COleControlModule, CWinApp)

BOOL COleControlModule::DllMainHelper(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved) {
    switch (dwReason) {
    case DLL_PROCESS_ATTACH: DisableThreadLibraryCalls(hInstance); return AfxDllInitApp(hInstance);
    case DLL_PROCESS_DETACH:
        // At process exit the system reclaims everything; only an unload cleans up.
        if (!lpReserved) AfxDllTermApp();
        return TRUE;
    default: return TRUE;
    }
}
