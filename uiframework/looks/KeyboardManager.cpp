/*
 * Answers shortcut queries from a cached copy of an accelerator table, and installs new tables on
 * frames and document templates. The frame overloads fetch the frame's default table and pass it
 * to the handle overloads. Those refresh one of two AccelCache copies and scan it in table order.
 * The setters give the new table to its owner and destroy the table it replaces, and ResetAll
 * reloads tables from resources through them.
 */
#include "uiframework/looks/KeyboardManager.h"
#include <cwctype>
#include <vector>
#include "platform/App.h"
#include "platform/DocTemplate.h"
#include "platform/Frame.h"
#include "platform/Module.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/KeyHelper.h"

// Each constructor sets it. A destructor clears it only while it still points at that object, so a
// newer manager stays published.
CKvoPKeyboardManager* kvoKeyboardManager = nullptr;

namespace {

// A copy of one accelerator table and the handle it was made from.
struct AccelCache {
    std::vector<ACCEL> entries;
    HACCEL hSource = nullptr;

    // Copies only when the handle has changed, so asking twice about one table copies it once.
    // hSource is set before copying, so an empty or failed copy is not retried for that handle.
    void Refresh(HACCEL hAccel) {
        if (hSource == hAccel) return;
        entries.clear();
        hSource = hAccel;
        const int count = ::CopyAcceleratorTableW(hAccel, nullptr, 0);
        if (count <= 0) return;
        entries.resize(count);
        const int copied = ::CopyAcceleratorTableW(hAccel, entries.data(), count);
        entries.resize(copied > 0 ? copied : 0);
    }
};

// Keeps the main frame's table apart from the other frames' table. The first call registers
// CleanUp with the framework's clean-up.
AccelCache& Cache(BOOL bIsMainFrame) {
    static AccelCache mainFrame, otherFrames;
    static bool registered = false;
    if (!registered) {
        registered = true;
        KvoAddCleanUpHandler(CKvoPKeyboardManager::CleanUp);
    }
    return bIsMainFrame ? mainFrame : otherFrames;
}

}  // namespace

CKvoPKeyboardManager::CKvoPKeyboardManager() {
    kvoKeyboardManager = this;
}

CKvoPKeyboardManager::~CKvoPKeyboardManager() {
    if (kvoKeyboardManager == this) kvoKeyboardManager = nullptr;
}

// str is emptied first, so any FALSE answer leaves it empty. When several entries share the
// command, only the first is formatted.
BOOL CKvoPKeyboardManager::FindDefaultAccelerator(UINT uiCmd, CString& str, HACCEL hAccel, BOOL bIsMainFrame) {
    str.Empty();
    if (!hAccel) return FALSE;
    AccelCache& cache = Cache(bIsMainFrame);
    cache.Refresh(hAccel);
    for (const ACCEL& entry : cache.entries) {
        if (entry.cmd == uiCmd) {
            CKvoPKeyHelper(&entry).Format(str);
            return TRUE;
        }
    }
    return FALSE;
}

// fVirt must match exactly: an entry with FVIRTKEY | FCONTROL does not answer a query for FVIRTKEY
// alone.
BOOL CKvoPKeyboardManager::IsKeyHandled(WORD nKey, BYTE fVirt, HACCEL hAccel, BOOL bIsMainFrame) {
    if (!hAccel) return FALSE;
    AccelCache& cache = Cache(bIsMainFrame);
    cache.Refresh(hAccel);
    for (const ACCEL& entry : cache.entries)
        if (entry.key == nKey && entry.fVirt == fVirt) return TRUE;
    return FALSE;
}

namespace {
int TranslateKey(UINT nChar, wchar_t* buffer, UINT flags) {
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    HKL layout = ::GetKeyboardLayout(0);
    const UINT scan = ::MapVirtualKeyExW(nChar, MAPVK_VK_TO_VSC, layout);
    return ::ToUnicodeEx(nChar, scan, state, buffer, 2, flags, layout);
}
}  // namespace

BOOL CKvoPKeyboardManager::IsKeyPrintable(UINT nChar) {
    wchar_t buffer[2] = {};
    return TranslateKey(nChar, buffer, 0) > 0;
}

UINT CKvoPKeyboardManager::TranslateCharToUpper(UINT nChar) {
    const BOOL altDown = ::GetAsyncKeyState(VK_MENU) < 0;
    // Without Alt, numpad digit codes go through the current layout. Only the first translated
    // character is upper-cased, and the code comes back unchanged when nothing translates.
    if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9 && !altDown) {
        wchar_t buffer[3] = {};
        if (TranslateKey(nChar, buffer, 1) > 0) {
            buffer[1] = 0;
            ::CharUpperW(buffer);
            return buffer[0];
        }
        return nChar;
    }
    // Virtual-key codes A to Z are already capitals. Numpad codes equal 'a' to 'i', so they reach
    // this line only with Alt down and come back unchanged.
    if ((nChar >= 'A' && nChar <= 'Z') || altDown) return nChar;
    wchar_t buffer[2] = {(wchar_t)nChar, 0};
    ::CharUpperW(buffer);
    return buffer[0];
}

// Drops both copies and their source handles, so the next query copies again whatever handle it
// gets.
void CKvoPKeyboardManager::CleanUp() {
    for (BOOL main : {TRUE, FALSE}) {
        AccelCache& cache = Cache(main);
        cache.entries.clear();
        cache.entries.shrink_to_fit();
        cache.hSource = nullptr;
    }
}

BOOL CKvoPKeyboardManager::FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsMainFrame) {
    str.Empty();
    if (!pWndFrame) return FALSE;
    return FindDefaultAccelerator(uiCmd, str, pWndFrame->GetDefaultAccelerator(), bIsMainFrame);
}

BOOL CKvoPKeyboardManager::IsKeyHandled(WORD nKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsMainFrame) {
    if (!pWndFrame) return FALSE;
    return IsKeyHandled(nKey, fVirt, pWndFrame->GetDefaultAccelerator(), bIsMainFrame);
}

namespace {
CFrameWnd* MainFrame() {
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    return main && main->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(main) : nullptr;
}
}  // namespace

// If no frame takes the new table, it is destroyed here, so a FALSE answer leaves the caller
// nothing to free.
BOOL CKvoPKeyboardManager::UpdateAcceleratorTable(const ACCEL* lpAccel, int nSize, CFrameWnd* pWndFrame) {
    if (!lpAccel || nSize <= 0) return FALSE;
    HACCEL hAccel = ::CreateAcceleratorTableW(const_cast<ACCEL*>(lpAccel), nSize);
    if (!hAccel) return FALSE;
    if (!SetAcceleratorTable(hAccel, pWndFrame)) {
        ::DestroyAcceleratorTable(hAccel);
        return FALSE;
    }
    return TRUE;
}

// The frame owns the new table from here on. The old table is destroyed only when it differs, so
// installing the current table again keeps it.
BOOL CKvoPKeyboardManager::SetAcceleratorTable(HACCEL hAccelNew, CFrameWnd* pWndFrame) {
    if (!pWndFrame) pWndFrame = MainFrame();
    if (!pWndFrame) return FALSE;
    HACCEL hAccelOld = pWndFrame->m_hAccelTable;
    pWndFrame->m_hAccelTable = hAccelNew;
    if (hAccelOld && hAccelOld != hAccelNew) ::DestroyAcceleratorTable(hAccelOld);
    return TRUE;
}

// A table created here is never destroyed here, because the template overload of
// SetAcceleratorTable always answers TRUE.
BOOL CKvoPKeyboardManager::UpdateAcceleratorTable(CMultiDocTemplate* pTemplate, const ACCEL* lpAccel, int nSize,
                                                  CFrameWnd* pWndFrame) {
    if (!pTemplate) return UpdateAcceleratorTable(lpAccel, nSize, pWndFrame);
    if (!lpAccel || nSize <= 0) return FALSE;
    HACCEL hAccel = ::CreateAcceleratorTableW(const_cast<ACCEL*>(lpAccel), nSize);
    if (!hAccel) return FALSE;
    return SetAcceleratorTable(pTemplate, hAccel, pWndFrame);
}

BOOL CKvoPKeyboardManager::SetAcceleratorTable(CMultiDocTemplate* pTemplate, HACCEL hAccelNew, CFrameWnd* pWndFrame) {
    if (!pTemplate) return SetAcceleratorTable(hAccelNew, pWndFrame);
    HACCEL hAccelOld = pTemplate->ReplaceSharedAccelerators(hAccelNew);
    if (hAccelOld && hAccelOld != hAccelNew) ::DestroyAcceleratorTable(hAccelOld);
    return TRUE;
}

// Templates without a shared menu are skipped. The main frame is reset only when it already has a
// table and a nonzero m_nIDHelp, which serves as its resource id; a failed load keeps the current
// table.
void CKvoPKeyboardManager::ResetAll() {
    for (CMultiDocTemplate* multi : AfxGetMultiDocTemplates()) {
        if (!multi->m_hMenuShared) continue;
        HACCEL hAccel = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(multi->GetResourceId()));
        if (hAccel) SetAcceleratorTable(multi, hAccel);
    }
    CFrameWnd* pFrame = MainFrame();
    if (!pFrame || !pFrame->m_hAccelTable || pFrame->m_nIDHelp == 0) return;
    HACCEL hAccel = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(pFrame->m_nIDHelp));
    if (hAccel && !SetAcceleratorTable(hAccel, pFrame)) ::DestroyAcceleratorTable(hAccel);
}
