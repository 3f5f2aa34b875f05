#include "control/objects/FlashHostWnd.h"

#include <objbase.h>

bool CFlashHostWnd::CheckFlashInstalled() {
    CLSID clsid{};
    if (FAILED(::CLSIDFromProgID(L"ShockwaveFlash.ShockwaveFlash", &clsid))) return false;
    wchar_t text[64] = {};
    if (!::StringFromGUID2(clsid, text, 64)) return false;
    wchar_t key[128] = {};
    wsprintfW(key, L"CLSID\\%s\\InprocServer32", text);
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    ::RegCloseKey(handle);
    return true;
}

bool CFlashHostWnd::MakeThumbnail(const wchar_t*, const wchar_t*, int, int, int, int, int) {
    return false;
}
