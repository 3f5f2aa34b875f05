// A control file for the editor's test folder that registers no control: it removes the
// control's class registration, so the program finds the file but cannot create the
// control from it.
#include <windows.h>

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
    const wchar_t key[] = L"Software\\Classes\\CLSID\\{5C3E9A71-2B84-4F0D-9E61-7A2C48D0B3F5}";
    ::RegDeleteTreeW(HKEY_CURRENT_USER, key);
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, key);
    return S_OK;
}
