/*
 * Gives dialogs the framework's popup-menu handling and a custom background. CKvoPDialogHelper
 * routes keys, clicks and commands to the active popup menu through the function pointers in
 * kvoPopupMenuLink. While a menu is active, it keeps a thread mouse hook so that button presses
 * outside the owner window reach it. It also keeps the dialog's caption active while a window it
 * syncs with is active. CKvoPDialog forwards translation, commands, activation and destruction to
 * its helper, holds a resource switch from DoModal until WM_INITDIALOG, and paints a brush or
 * bitmap background with transparent static and button controls. The hook and its helper pointer
 * are globals, so only one helper is hooked at a time.
 */
#include "uiframework/frames/FrameworkDialog.h"
#include "uiframework/controls/Button.h"
#include "uiframework/frames/Managers.h"
#include "platform/Dc.h"

IMPLEMENT_DYNAMIC(CKvoPDialog, CDialog)

KvoPopupMenuLink kvoPopupMenuLink;

#define KVO_WM_FLOATSTATUS 0x036D
#define KVO_FS_SYNCACTIVE 0x0040

namespace {
HHOOK g_hookMouse = nullptr;
CKvoPDialogHelper* g_pHookedHelper = nullptr;

LRESULT CALLBACK DialogMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
    // Only button presses are handled here, and only while a helper is hooked. Presses inside the
    // owner window's rectangle are left to PreTranslateMessage. Every call is passed on down the
    // hook chain.
    if (nCode == HC_ACTION && g_pHookedHelper) {
        switch (wParam) {
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            CPoint pt;
            ::GetCursorPos(&pt);
            CRect rectOwner;
            g_pHookedHelper->GetOwnerWnd()->GetWindowRect(&rectOwner);
            if (!rectOwner.PtInRect(pt)) g_pHookedHelper->ProcessMouseClick(pt);
            break;
        }
        default: break;
        }
    }
    return ::CallNextHookEx(g_hookMouse, nCode, wParam, lParam);
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Helper

CKvoPDialogHelper* CKvoPDialogHelper::GetHookedHelper() {
    return g_pHookedHelper;
}
BOOL CKvoPDialogHelper::IsMouseHookInstalled() {
    return g_hookMouse != nullptr;
}

HWND CKvoPDialogHelper::GetOpenMenuWnd() {
    // Null when no menu is active, when the link supplies no handle getter, or when the handle is
    // no longer a window.
    if (!kvoActivePopupMenu || !kvoPopupMenuLink.GetHwnd) return nullptr;
    HWND hWnd = kvoPopupMenuLink.GetHwnd(kvoActivePopupMenu);
    return ::IsWindow(hWnd) ? hWnd : nullptr;
}

void CKvoPDialogHelper::OnActivate(UINT nState, CWnd* pWndOther) {
    m_bStayActive = FALSE;
    // The active window is the dialog itself when it activates, otherwise the window taking
    // activation, or null.
    HWND hWndActive = nState != WA_INACTIVE ? m_pDlg->m_hWnd : pWndOther ? pWndOther->m_hWnd : nullptr;
    if (!hWndActive) {
        // Another thread or program became active.
        m_pDlg->SendMessage(WM_NCPAINT, 1);
        return;
    }
    // The caption stays active when the dialog is the active window, or when the newly active
    // window answers nonzero to the float-status message sent with the sync flag.
    if (hWndActive == m_pDlg->m_hWnd || ::SendMessageW(hWndActive, KVO_WM_FLOATSTATUS, KVO_FS_SYNCACTIVE, 0))
        m_bStayActive = TRUE;
}

void CKvoPDialogHelper::OnNcActivate(BOOL& bActive) {
    // The requested state is overridden: it is forced on while m_bStayActive is set and forced off
    // for a disabled dialog; otherwise it is left unchanged.
    if (m_bStayActive)
        bActive = TRUE;
    else if (!m_pDlg->IsWindowEnabled())
        bActive = FALSE;
}

BOOL CKvoPDialogHelper::PreTranslateMessage(MSG* pMsg) {
    HWND hWndMenu = GetOpenMenuWnd();
    switch (pMsg->message) {
    case WM_SYSKEYDOWN:
    case WM_CONTEXTMENU:
        // With a menu open, the Alt key closes it and is swallowed. Without a menu, the message
        // goes on.
        if (hWndMenu && pMsg->wParam == VK_MENU) {
            ::SendMessageW(hWndMenu, WM_CLOSE, 0, 0);
            return TRUE;
        }
        return FALSE;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP: {
        // Non-client coordinates are already screen coordinates. The short casts keep negative
        // values on monitors left of or above the primary one.
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        return ProcessMouseClick(pt);
    }
    case WM_KEYDOWN:
        // Keys go to the open menu instead of the dialog's controls.
        if (hWndMenu) {
            ::SendMessageW(hWndMenu, WM_KEYDOWN, pMsg->wParam, 0);
            return TRUE;
        }
        return FALSE;
    // Releasing Alt is swallowed while a menu is open.
    case WM_SYSKEYUP: return hWndMenu != nullptr;
    case WM_MOUSEMOVE: {
        // Moves outside the open menu do not reach the dialog's controls. (The menu's chain
        // of sub-menus and bars is asked through the menu's own hit test.)
        if (!hWndMenu) return FALSE;
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &pt);
        // Without a hit-test callback, 4 is assumed, so the move is swallowed.
        const int nArea = kvoPopupMenuLink.HitTest ? kvoPopupMenuLink.HitTest(kvoActivePopupMenu, pt) : 4;
        return nArea == 4;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &pt);
        HWND hWnd = pMsg->hwnd;
        // A click that was not taken is still dropped when its target window no longer exists
        // after the menu handling.
        if (ProcessMouseClick(pt)) return TRUE;
        return !::IsWindow(hWnd);
    }
    default: return FALSE;
    }
}

BOOL CKvoPDialogHelper::ProcessMouseClick(POINT pt) {
    HWND hWndMenu = GetOpenMenuWnd();
    if (!hWndMenu) return FALSE;
    const int nArea = kvoPopupMenuLink.HitTest ? kvoPopupMenuLink.HitTest(kvoActivePopupMenu, pt) : 4;
    switch (nArea) {
    // Areas 1 and 2 close the menu, return the focus to the dialog and take the click. Areas other
    // than 1, 2 and 4 leave the menu open and the click untaken.
    case 1:
    case 2:
        ::SendMessageW(hWndMenu, WM_CLOSE, 0, 0);
        m_pDlg->SetFocus();
        return TRUE;
    case 4:
        // Outside: the menu closes and the click goes on to its window.
        ::SendMessageW(hWndMenu, WM_CLOSE, 0, 0);
        return FALSE;
    default: return FALSE;
    }
}

BOOL CKvoPDialogHelper::OnCommand(WPARAM wParam, LPARAM) {
    // Only accelerator commands (notification code 1) are handled. With a menu open, the
    // accelerator becomes Escape for the menu; otherwise its id is tried as a user tool, which is
    // FALSE without a tools manager.
    if (HIWORD(wParam) != 1) return FALSE;
    if (HWND hWndMenu = GetOpenMenuWnd()) {
        ::SendMessageW(hWndMenu, WM_KEYDOWN, VK_ESCAPE, 0);
        return TRUE;
    }
    return kvoUserToolsManager && kvoUserToolsManager->InvokeTool(LOWORD(wParam));
}

void CKvoPDialogHelper::SetActiveMenu(CKvoPPopupMenu* pMenu) {
    kvoActivePopupMenu = pMenu;
    if (pMenu) {
        // The thread hook is installed once; later menus only retarget g_pHookedHelper. If
        // installation fails, the handle stays null and the next active menu tries again.
        if (!g_hookMouse)
            g_hookMouse = ::SetWindowsHookExW(WH_MOUSE, DialogMouseHookProc, nullptr, ::GetCurrentThreadId());
        g_pHookedHelper = this;
    } else {
        if (g_hookMouse) {
            ::UnhookWindowsHookEx(g_hookMouse);
            g_hookMouse = nullptr;
        }
        g_pHookedHelper = nullptr;
    }
}

void CKvoPDialogHelper::OnDestroy() {
    // The pointer is cleared only when it belongs to this dialog's window; the hook itself stays
    // installed.
    if (g_pHookedHelper && g_pHookedHelper->m_pDlg->m_hWnd == m_pDlg->m_hWnd) g_pHookedHelper = nullptr;
}

// ---------------------------------------------------------------------------------------
// Dialog

CKvoPDialog::CKvoPDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CKvoPDialog::~CKvoPDialog() {
    delete m_pResSwitch;
    // Clearing the pointer stops the hook procedure from calling into a destroyed helper.
    if (g_pHookedHelper == &m_Impl) g_pHookedHelper = nullptr;
}

INT_PTR CKvoPDialog::DoModal() {
    // The switch lives from before the template is loaded until WM_INITDIALOG deletes it.
    if (m_bUseFrameworkResources) m_pResSwitch = new CKvoPResourceSwitch;
    const INT_PTR result = CDialog::DoModal();
    delete m_pResSwitch;  // when the dialog never got as far as its controls
    m_pResSwitch = nullptr;
    return result;
}

void CKvoPDialog::PreInitDialog() {
    delete m_pResSwitch;
    m_pResSwitch = nullptr;
}

void CKvoPDialog::SetBackgroundImage(HBITMAP hBitmap, int location, BOOL bAutoDestroy) {
    // The old bitmap is deleted only if it was owned and differs from the new one, so setting the
    // same bitmap again keeps it.
    if (m_bAutoDestroyBmp && m_hBkgrBitmap && m_hBkgrBitmap != hBitmap) ::DeleteObject(m_hBkgrBitmap);
    m_hBkgrBitmap = hBitmap;
    m_nBkgrLocation = location;
    m_bAutoDestroyBmp = bAutoDestroy;
    // A failed GetObjectW leaves a size of 0, which the tiled drawing then skips.
    m_nBkgrWidth = m_nBkgrHeight = 0;
    BITMAP bm{};
    if (hBitmap && ::GetObjectW(hBitmap, sizeof bm, &bm)) {
        m_nBkgrWidth = bm.bmWidth;
        m_nBkgrHeight = bm.bmHeight;
    }
}

void CKvoPDialog::SetBackgroundColor(COLORREF color) {
    m_brBkgr.DeleteObject();
    // (COLORREF)-1 leaves no brush, so the system erases the background.
    if (color != (COLORREF)-1) m_brBkgr.CreateSolidBrush(color);
}

BOOL CKvoPDialog::PreTranslateMessage(MSG* pMsg) {
    if (m_Impl.PreTranslateMessage(pMsg)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CKvoPDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_Impl.OnCommand(wParam, lParam)) return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CKvoPDialog::OnEraseBkgnd(CDC* pDC) {
    const BOOL bBrush = m_brBkgr.m_hObject != nullptr;
    // With neither a brush nor a picture, the system erases as usual.
    if (!bBrush && !m_hBkgrBitmap) return (BOOL)Default();
    CRect rectClient;
    GetClientRect(&rectClient);
    // Under a picture that does not tile, and without a picture, the brush (or the
    // system's erasing) fills the client area first.
    if (m_nBkgrLocation != BACKGR_TILE || !m_hBkgrBitmap) {
        if (bBrush)
            ::FillRect(pDC->m_hDC, &rectClient, (HBRUSH)m_brBkgr.m_hObject);
        else
            Default();
    }
    if (!m_hBkgrBitmap) return TRUE;

    const CSize size(m_nBkgrWidth, m_nBkgrHeight);
    if (m_nBkgrLocation == BACKGR_TILE) {
        // A zero size would make the tiling loop endless. Example: a 100x50 client with a 40x30
        // bitmap draws at x 0, 40, 80 and y 0, 30, which is 6 copies, the last ones clipped.
        if (size.cx <= 0 || size.cy <= 0) return TRUE;
        for (int y = rectClient.top; y < rectClient.bottom; y += size.cy)
            for (int x = rectClient.left; x < rectClient.right; x += size.cx)
                pDC->DrawState(CPoint(x, y), size, m_hBkgrBitmap, DST_BITMAP);
        return TRUE;
    }
    CPoint pt = rectClient.TopLeft();
    switch (m_nBkgrLocation) {
    // Example: a 300-wide client with a 64-wide bitmap puts it at x 236. Any other location value
    // draws at the top left.
    case BACKGR_TOPRIGHT: pt.x = rectClient.right - size.cx; break;
    case BACKGR_BOTTOMLEFT: pt.y = rectClient.bottom - size.cy; break;
    case BACKGR_BOTTOMRIGHT: pt = CPoint(rectClient.right - size.cx, rectClient.bottom - size.cy); break;
    default: break;
    }
    pDC->DrawState(pt, size, m_hBkgrBitmap, DST_BITMAP);
    return TRUE;
}

LRESULT CKvoPDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // PreInitDialog runs, and the message then falls through so the base handling still runs.
    case WM_INITDIALOG: PreInitDialog(); break;
    // Activation is handled only by the helper; the base dialog's handler is not called.
    case WM_ACTIVATE: m_Impl.OnActivate(LOWORD(wParam), CWnd::FromHandle((HWND)lParam)); return 0;
    case WM_NCACTIVATE: {
        BOOL bActive = (BOOL)wParam;
        m_Impl.OnNcActivate(bActive);
        // The possibly changed flag goes to the default handling, which draws the caption as
        // active or inactive.
        return CWnd::DefWindowProc(WM_NCACTIVATE, bActive, 0);
    }
    case WM_ERASEBKGND: return OnEraseBkgnd(CDC::FromHandle((HDC)wParam));
    case WM_CTLCOLORSTATIC:
        // Only when a custom background is set do Static and Button controls (names compared
        // case-insensitively) get a transparent mode and a hollow brush, so the background shows
        // through.
        if (m_brBkgr.m_hObject || m_hBkgrBitmap) {
            wchar_t szClass[256] = {};
            ::GetClassNameW((HWND)lParam, szClass, 255);
            if (lstrcmpiW(szClass, L"Static") == 0 || lstrcmpiW(szClass, L"Button") == 0) {
                ::SetBkMode((HDC)wParam, TRANSPARENT);
                return (LRESULT)::GetStockObject(HOLLOW_BRUSH);
            }
        }
        break;
    case WM_DESTROY:
        if (m_bAutoDestroyBmp && m_hBkgrBitmap) ::DeleteObject(m_hBkgrBitmap);
        // The handle is cleared so that a later SetBackgroundImage cannot delete the bitmap a
        // second time.
        m_hBkgrBitmap = nullptr;
        m_Impl.OnDestroy();
        break;
    case WM_DRAWITEM:
        // The framework's owner-drawn buttons paint themselves.
        if (KvoDrawOwnerButton((LPDRAWITEMSTRUCT)lParam)) return TRUE;
        break;
    default: break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
