/*
 * Reads, writes and deletes the Run value under the local machine key; each call opens and closes
 * the key itself.
 */
#include "host/AutoStart.h"

BOOL IsAutoStart() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, BOARD_AUTOSTART_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) return FALSE;
    BYTE buffer[1024];
    DWORD size = sizeof(buffer);
    const LONG rc = ::RegQueryValueExW(key, BOARD_AUTOSTART_VALUE, nullptr, nullptr, buffer, &size);
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

BOOL SetAutoStart() {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    // Zero means failure and MAX_PATH means the path was truncated, so neither is written.
    if (n == 0 || n >= MAX_PATH) return FALSE;
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, BOARD_AUTOSTART_KEY, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return FALSE;
    // The size counts the terminating null: a 30-character path is written as 62 bytes.
    const LONG rc = ::RegSetValueExW(key, BOARD_AUTOSTART_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                                     (n + 1) * sizeof(wchar_t));
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

BOOL ClearAutoStart() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, BOARD_AUTOSTART_KEY, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return FALSE;
    const LONG rc = ::RegDeleteValueW(key, BOARD_AUTOSTART_VALUE);
    ::RegCloseKey(key);
    // FALSE also when the value was already absent.
    return rc == ERROR_SUCCESS;
}
