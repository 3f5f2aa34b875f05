// The system's HTML Help viewer as a program under test opens it: its window, found by its
// title (the help file's own), and the topics its contents tree lists.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

// The viewer window with the title, waited for up to the time while this thread's messages
// are dispatched (the viewer runs in the thread that opened it); null when none shows.
inline HWND WaitForHelpViewer(const wchar_t* title, DWORD milliseconds = 15000) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (HWND viewer = ::FindWindowW(L"HH Parent", title)) return viewer;
        if (::GetTickCount() - start > milliseconds) return nullptr;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(20);
    }
}

// The names of the top-level entries of the viewer's contents tree, in order.
inline std::vector<std::wstring> HelpContents(HWND viewer) {
    HWND tree = nullptr;
    ::EnumChildWindows(
        viewer,
        [](HWND child, LPARAM found) {
            wchar_t name[64] = {};
            ::GetClassNameW(child, name, 64);
            if (lstrcmpiW(name, WC_TREEVIEWW) != 0) return TRUE;
            *reinterpret_cast<HWND*>(found) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&tree));
    std::vector<std::wstring> names;
    if (!tree) return names;
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item)) {
        wchar_t text[256] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = 256;
        ::SendMessageW(tree, TVM_GETITEMW, 0, (LPARAM)&tv);
        names.push_back(text);
    }
    return names;
}
