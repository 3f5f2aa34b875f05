// Reading HKEY_CLASSES_ROOT in registration tests.
#pragma once
#include <windows.h>
#include "platform/String.h"

inline bool ClassesRootKeyExists(const CString& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// A string value (the default value when name is null), or "<missing>".
inline CString ClassesRootValue(const CString& path, LPCWSTR name = nullptr) {
    wchar_t text[MAX_PATH] = {};
    DWORD bytes = sizeof text;
    if (RegGetValueW(HKEY_CLASSES_ROOT, path, name, RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
        return L"<missing>";
    return text;
}
