/*
 * Holds the process-wide active port and message owner, and gives the base port its system
 * behaviour. GetUserPort answers the installed port or, before any install and after a null
 * install, a static base instance. Message boxes go to the top-level window of the last owner set.
 * File dialogs are built over a double-nul filter and a 4096-character path buffer. The clipboard
 * members pass straight to the system calls and turn their results into bool.
 */
#include "control/base/UserPort.h"

#include <commdlg.h>
#include "control/base/LangBinding.h"
#include "control/res/StringIds.h"
#include "platform/App.h"
#include "platform/MsgBox.h"

namespace {

CUserPort g_basePort;
CUserPort* g_port = &g_basePort;
HWND g_messageOwner = nullptr;

// The filter of a file dialog: the label/pattern pairs, each ended by a nul, and one more.
std::vector<wchar_t> FilterOf(const std::vector<const wchar_t*>& parts) {
    // For {L"Text", L"*.txt"} the result is Text\0*.txt\0\0: each part keeps its own terminator
    // and the final nul ends the list.
    std::vector<wchar_t> filter;
    for (const wchar_t* part : parts) {
        filter.insert(filter.end(), part, part + wcslen(part));
        filter.push_back(0);
    }
    filter.push_back(0);
    return filter;
}

}  // namespace

CUserPort& GetUserPort() {
    return *g_port;
}

void InstallUserPort(CUserPort* port) {
    g_port = port ? port : &g_basePort;
}

void SetMessageOwner(HWND window) {
    g_messageOwner = window;
}

void ClearMessageOwner(HWND window) {
    // Only the owner set last can clear itself, so a window that goes away after another has
    // registered leaves the newer owner in place.
    if (g_messageOwner == window) g_messageOwner = nullptr;
}

HWND GetMessageOwnerFrame() {
    // IsWindow drops a handle whose window is already destroyed; GA_ROOT climbs to the top-level
    // window, so the box is owned by the frame and not by the child control.
    return g_messageOwner && ::IsWindow(g_messageOwner) ? ::GetAncestor(g_messageOwner, GA_ROOT) : nullptr;
}

int CUserPort::ShowMessage(const CString& text, UINT type) {
    return AfxMessageBox(GetMessageOwnerFrame(), text, LoadLangString(IDS_MESSAGE_CAPTION), type);
}

int CUserPort::ShowProgramMessage(const CString& text, UINT type) {
    CWinApp* app = AfxGetApp();
    return AfxMessageBox(GetMessageOwnerFrame(), text, app ? app->m_pszAppName : nullptr, type);
}

bool CUserPort::AskSavePath(const SaveDialogKind& kind, const CString& proposedName, CString& chosenPath) {
    std::vector<wchar_t> filter = FilterOf({kind.filterLabel, kind.filterPattern});
    std::vector<wchar_t> file(4096, 0);
    // Copies at most 4095 characters, so the last slot stays nul and a longer proposed name is cut
    // but still terminated.
    wcsncpy(file.data(), proposedName, file.size() - 1);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = (DWORD)file.size();
    ofn.lpstrDefExt = kind.defaultExtension;
    ofn.lpstrTitle = kind.title;
    ofn.lpstrInitialDir = kind.initialFolder;
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    // False both when the user cancels and when the dialog fails; otherwise the buffer holds the
    // chosen full path.
    if (!GetSaveFileNameW(&ofn)) return false;
    chosenPath = file.data();
    return true;
}

bool CUserPort::AskOpenPath(const std::vector<const wchar_t*>& filterParts, const wchar_t* title, CString& chosenPath) {
    std::vector<wchar_t> filter = FilterOf(filterParts);
    std::vector<wchar_t> file(4096, 0);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = (DWORD)file.size();
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!GetOpenFileNameW(&ofn)) return false;
    chosenPath = file.data();
    return true;
}

bool CUserPort::OpenClipboard(HWND owner) {
    return ::OpenClipboard(owner) != 0;
}

void CUserPort::CloseClipboard() {
    ::CloseClipboard();
}

bool CUserPort::EmptyClipboard() {
    return ::EmptyClipboard() != 0;
}

bool CUserPort::IsClipboardFormatAvailable(UINT format) {
    return ::IsClipboardFormatAvailable(format) != 0;
}

HANDLE CUserPort::GetClipboardData(UINT format) {
    return ::GetClipboardData(format);
}

bool CUserPort::SetClipboardData(UINT format, HANDLE data) {
    return ::SetClipboardData(format, data) != nullptr;
}
