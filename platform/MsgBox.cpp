/*
 * Routes every framework message box through one process-wide hook. The string-id overload loads
 * the text, and the overload without an owner adds the active window and the application's name;
 * both end in the overload that calls the hook or the system box.
 */
#include "platform/MsgBox.h"
#include "platform/App.h"

namespace {

std::function<int(const CString&, UINT)>& Hook() {
    static std::function<int(const CString&, UINT)> hook;
    return hook;
}

}  // namespace

void AfxSetMessageBoxHook(std::function<int(const CString& text, UINT type)> hook) {
    Hook() = std::move(hook);
}

int AfxMessageBox(HWND owner, LPCWSTR lpszText, LPCWSTR caption, UINT nType) {
    CString text(lpszText);
    // A copy, so that a hook may replace itself while it answers.
    if (auto hook = Hook()) return hook(text, nType);
    return ::MessageBoxW(owner, text, caption, nType);
}

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT) {
    CWinApp* app = AfxGetApp();
    return AfxMessageBox(::GetActiveWindow(), lpszText, app ? app->m_pszAppName : nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString text;
    if (!text.LoadString(nIDPrompt)) return 0;
    return AfxMessageBox(text, nType, nIDHelp);
}
