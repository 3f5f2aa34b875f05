// A stand-in for a control language module, built in several variants for the binder's
// tests. STUB_TAG names the variant; STUB_NO_STRING, STUB_NO_DATE and STUB_NO_PAGE leave
// out one export each.
#include <windows.h>
#include <cwchar>

#ifndef STUB_TAG
#define STUB_TAG L"stub"
#endif

extern "C" {

#ifndef STUB_NO_STRING
__declspec(dllexport) const wchar_t* WINAPI GetResString(UINT32 id) {
    static wchar_t g_string[64];
    swprintf(g_string, 64, L"%ls %u", STUB_TAG, (unsigned)id);
    return g_string;
}
#endif

#ifndef STUB_NO_DATE
__declspec(dllexport) const wchar_t* WINAPI GetResDate(UINT32 format) {
    static wchar_t g_date[64];
    swprintf(g_date, 64, L"%ls date %u", STUB_TAG, (unsigned)format);
    return g_date;
}
#endif

#ifndef STUB_NO_PAGE
__declspec(dllexport) const wchar_t* WINAPI GetResPageFormat(INT32 page, INT32 count) {
    static wchar_t g_page[64];
    swprintf(g_page, 64, L"Page %d / Total %d", (int)page, (int)count);
    return g_page;
}
#endif
}
