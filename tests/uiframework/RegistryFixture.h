// An application object with its own registry key in the test prefix; the key tree is
// removed before and after every test.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "platform/App.h"

// Every test key sits under this root, so a single tree delete clears everything the tests wrote.
inline const wchar_t kUiTestRoot[] = L"Software\\TavlixUiTests";
inline const wchar_t kUiTestApp[] = L"Software\\TavlixUiTests\\UiTests";

class RegistryTest : public ::testing::Test {
protected:
    // Deletes any tree left over from earlier runs, then points the application's registry key at
    // the test prefix.
    void SetUp() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kUiTestRoot);
        m_app.SetRegistryKey(L"TavlixUiTests");
    }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kUiTestRoot); }

    // Raw registry access, for checking stored forms and planting damaged values.
    static bool RawValue(const wchar_t* path, const wchar_t* name, DWORD* type, std::vector<BYTE>* data) {
        HKEY key;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        DWORD size = 0;
        // The first query passes no buffer and only fetches the size. The second reads into a
        // buffer of that size, then trims it to the number of bytes actually returned.
        bool ok = ::RegQueryValueExW(key, name, nullptr, type, nullptr, &size) == ERROR_SUCCESS;
        if (ok) {
            data->resize(size);
            ok = ::RegQueryValueExW(key, name, nullptr, type, data->data(), &size) == ERROR_SUCCESS;
            data->resize(size);
        }
        ::RegCloseKey(key);
        return ok;
    }
    static void Plant(const wchar_t* path, const wchar_t* name, DWORD type, const void* data, DWORD size) {
        HKEY key;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        ::RegCloseKey(key);
    }
    static bool KeyExists(const wchar_t* path) {
        HKEY key;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        ::RegCloseKey(key);
        return true;
    }

    // The profile name, which makes the application key path end at kUiTestApp.
    CWinApp m_app{L"UiTests"};
};
