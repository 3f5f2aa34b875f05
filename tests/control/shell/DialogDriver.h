// Drives the control's real modal dialogs without a person: a script runs once the modal
// run has started, works the dialog's controls with the messages a user's clicks and keys
// would send, and the dialog's own loop handles what it posts. A dialog the script leaves
// open ends with kDriverTimeout after a few seconds, so a fault never hangs the test.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include "platform/Dialog.h"

namespace dialogdriver {

constexpr int kDriverTimeout = 99;

inline HWND& RunningDialog() {
    static HWND dialog = nullptr;
    return dialog;
}

inline void CALLBACK EndStuckDialog(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    if (::IsWindow(RunningDialog())) ::EndDialog(RunningDialog(), kDriverTimeout);
}

// The dialog's modal result; the script gets the dialog once its run has started.
template <class Dialog>
INT_PTR RunDialog(Dialog& dialog, std::function<void(HWND)> script) {
    UINT_PTR timer = 0;
    AfxSetDialogHook([&](CDialog& d) {
        RunningDialog() = d.GetSafeHwnd();
        timer = ::SetTimer(nullptr, 0, 5000, EndStuckDialog);
        script(d.GetSafeHwnd());
    });
    const INT_PTR result = dialog.DoModal();
    AfxSetDialogHook(nullptr);
    if (timer) ::KillTimer(nullptr, timer);
    RunningDialog() = nullptr;
    return result;
}

// Handles what is queued the way the dialog's own loop would.
inline void Pump(HWND dialog) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (::IsWindow(dialog) && ::IsDialogMessageW(dialog, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A click on a push button: the notification its parent gets (only an enabled button
// sends it).
inline void Click(HWND dialog, int id) {
    HWND button = ::GetDlgItem(dialog, id);
    if (!button || !::IsWindowEnabled(button)) return;
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
}

// Typing into an edit: its text replaced, the change notified as the edit notifies it.
inline void Type(HWND dialog, int id, const wchar_t* text) {
    ::SetWindowTextW(::GetDlgItem(dialog, id), text);
}

// A key pressed in the window that has the focus (the dialog when none of its controls
// has it), handled by the dialog's loop.
inline void PostKey(HWND dialog, UINT key) {
    HWND focus = ::GetFocus();
    HWND target = focus && (focus == dialog || ::IsChild(dialog, focus)) ? focus : dialog;
    ::PostMessageW(target, WM_KEYDOWN, key, 1);
    ::PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

inline bool IsEnabled(HWND dialog, int id) {
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

// The text of a control of the dialog.
inline std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

// The window's rectangle in the client coordinates of another window.
inline CRect PlaceIn(HWND child, HWND parent) {
    CRect r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace dialogdriver
