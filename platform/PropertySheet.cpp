/*
 * Wraps the system property sheet. Each page is a CDialog whose record (m_psp) PreparePage fills,
 * and BuildHeader copies those records into the sheet header that DoModal or Create hands to
 * PropertySheetW. Each record carries its page object's pointer, so AfxPropertyPageProc can attach
 * the object at WM_INITDIALOG and route later notifications to its virtual functions. The modal
 * result lives in the sheet: it starts as IDCANCEL, and only a PSN_APPLY from the OK button or
 * EndDialog changes it. A process-wide hook, reached through a registered message posted after
 * WM_INITDIALOG, lets a test act on each sheet once it exists.
 */
#include "platform/PropertySheet.h"
#include <algorithm>
#include "platform/Controls.h"
#include "platform/Module.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// One function object is shared by the whole process and built on first use; while it is empty, no
// hook runs.
std::function<void(CPropertySheet&)>& SheetHook() {
    static std::function<void(CPropertySheet&)> hook;
    return hook;
}

// Registered once. The same name always gives the same value within the process, so WindowProc can
// recognise the message it posted to itself.
UINT SheetHookMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"TavlixPropertySheetTestHook");
    return message;
}

// The window style a modeless sheet is made with, handed to the creation callback.
thread_local DWORD tlsSheetStyle = (DWORD)-1;

// Runs before the sheet window is made and rewrites the style in the dialog template the system
// passes. It does nothing while tlsSheetStyle is (DWORD)-1, which is how DoModal and a Create
// without a style keep the template's own style.
int CALLBACK SheetCallback(HWND, UINT message, LPARAM lParam) {
    if (message != PSCB_PRECREATE || tlsSheetStyle == (DWORD)-1 || !lParam) return 0;
    // The system hands over either form of dialog template; the extended one starts with
    // version 1 and the signature 0xFFFF and keeps its style at byte 12.
    auto* words = reinterpret_cast<WORD*>(lParam);
    if (words[0] == 1 && words[1] == 0xFFFF)
        *reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(lParam) + 12) = tlsSheetStyle;
    else
        reinterpret_cast<DLGTEMPLATE*>(lParam)->style = tlsSheetStyle;
    return 0;
}

// Null when no CPropertyPage object is attached to hWnd as a permanent window.
CPropertyPage* PageOf(HWND hWnd) {
    return DYNAMIC_DOWNCAST(CPropertyPage, CWnd::FromHandlePermanent(hWnd));
}

}  // namespace

// The dialog procedure of every page: it takes the page window over when the sheet makes it
// and turns the sheet's notifications into the page's virtual functions.
INT_PTR CALLBACK AfxPropertyPageProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
    // lParam is the page's own PROPSHEETPAGE record, whose lParam PreparePage set to the page
    // object, and the object subclasses the window here. Answering TRUE when there is no object
    // lets the system set the default focus.
    if (message == WM_INITDIALOG) {
        auto* record = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        auto* page = record ? reinterpret_cast<CPropertyPage*>(record->lParam) : nullptr;
        if (!page || !page->SubclassWindow(hWnd)) return TRUE;
        return page->OnInitDialog();
    }
    // After creation only WM_NOTIFY is handled; FALSE hands every other message to the default
    // dialog handling.
    if (message != WM_NOTIFY) return FALSE;
    CPropertyPage* page = PageOf(hWnd);
    auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!page || !header) return FALSE;
    LRESULT result = 0;
    // Each answer goes back through DWLP_MSGRESULT. For PSN_SETACTIVE, 0 accepts the page and -1
    // refuses it. For PSN_KILLACTIVE and PSN_QUERYCANCEL, TRUE keeps the page or refuses the
    // cancel, hence the inverted Boolean results.
    switch (header->code) {
    case PSN_SETACTIVE: result = page->OnSetActive() ? 0 : -1; break;
    case PSN_KILLACTIVE: result = page->OnKillActive() ? FALSE : TRUE; break;
    case PSN_APPLY: {
        BOOL applied = page->OnApply();
        // When OnApply fails, this page stays shown and the sheet stays open.
        result = applied ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        if (applied) {
            page->m_bModified = FALSE;
            // The OK button (not Apply) closes the sheet with IDOK.
            if (reinterpret_cast<const PSHNOTIFY*>(lParam)->lParam && page->m_pSheet)
                page->m_pSheet->m_nModalResult = IDOK;
        }
        break;
    }
    case PSN_RESET: page->OnReset(); break;
    case PSN_QUERYCANCEL: result = page->OnQueryCancel() ? FALSE : TRUE; break;
    // Other notifications go to the default handling, and no result is stored for them.
    default: return FALSE;
    }
    ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

// --- CPropertyPage -------------------------------------------------------------------

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate) {
    // dwSize identifies the record's layout to the system; PreparePage sets it again before the
    // record is used.
    m_psp.dwSize = sizeof(m_psp);
    if (nIDCaption) m_strCaption.LoadString(nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

// Loads the page's template from the current resource module and points the record at it in memory
// (PSP_DLGINDIRECT). The record's lParam carries this object to AfxPropertyPageProc. Flags the
// caller already put in m_psp are kept and only ORed with more.
BOOL CPropertyPage::PreparePage() {
    HINSTANCE resources = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(resources, MAKEINTRESOURCEW(m_nIDTemplate), (LPCWSTR)RT_DIALOG);
    HGLOBAL loaded = found ? ::LoadResource(resources, found) : nullptr;
    auto* dialogTemplate = loaded ? static_cast<LPCDLGTEMPLATEW>(::LockResource(loaded)) : nullptr;
    if (!dialogTemplate) return FALSE;
    m_psp.dwSize = sizeof(m_psp);
    m_psp.dwFlags |= PSP_DLGINDIRECT;
    m_psp.hInstance = resources;
    m_psp.pResource = dialogTemplate;
    m_psp.pfnDlgProc = &AfxPropertyPageProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    if (!m_strCaption.IsEmpty()) {
        m_psp.dwFlags |= PSP_USETITLE;
        // pszTitle points into m_strCaption's buffer, so the caption must not change while the
        // sheet uses the record.
        m_psp.pszTitle = m_strCaption;
    }
    return TRUE;
}

void CPropertyPage::SetModified(BOOL bChanged) {
    m_bModified = bChanged;
    // The page window's parent is the sheet. Before the page has a window, only the flag changes.
    HWND sheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!sheet) return;
    ::SendMessageW(sheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

BOOL CPropertyPage::OnSetActive() {
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    // Reads the controls back; a validation failure (FALSE) keeps the page active.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

// --- CPropertySheet ------------------------------------------------------------------

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage) {
    if (nIDCaption) m_strCaption.LoadString(nIDCaption);
}

CPropertySheet::CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption ? pszCaption : L""), m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage) {}

// Destroys the window first, then clears each page's back-pointer so that a page outliving the
// sheet no longer refers to it.
CPropertySheet::~CPropertySheet() {
    if (m_hWnd) DestroyWindow();
    for (CPropertyPage* page : m_pages) page->m_pSheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
    // A null or already listed page is ignored. Before the sheet window exists, the page is only
    // listed and BuildHeader prepares it later. Afterwards it is added to the live sheet at once,
    // and a handle the sheet rejects is destroyed.
    if (!pPage || GetPageIndex(pPage) >= 0) return;
    m_pages.push_back(pPage);
    pPage->m_pSheet = this;
    if (!m_hWnd || !pPage->PreparePage()) return;
    if (HPROPSHEETPAGE handle = ::CreatePropertySheetPageW(&pPage->m_psp)) {
        if (!PropSheet_AddPage(m_hWnd, handle)) ::DestroyPropertySheetPage(handle);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) {
    RemovePage(GetPageIndex(pPage));
}

void CPropertySheet::RemovePage(int nPage) {
    // An index of -1, as GetPageIndex gives for an unknown page, is rejected here.
    if (nPage < 0 || nPage >= GetPageCount()) return;
    if (m_hWnd) PropSheet_RemovePage(m_hWnd, nPage, nullptr);
    m_pages[nPage]->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + nPage);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[nPage] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
    auto found = std::find(m_pages.begin(), m_pages.end(), pPage);
    return found == m_pages.end() ? -1 : (int)(found - m_pages.begin());
}

int CPropertySheet::GetActiveIndex() const {
    // Before the window exists, this is the requested start page, even when it is out of range.
    // Afterwards it is -1 when the sheet has no current page.
    if (!m_hWnd) return (int)m_nStartPage;
    HWND current = PropSheet_GetCurrentPageHwnd(m_hWnd);
    return current ? PropSheet_HwndToIndex(m_hWnd, current) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
    // Before creation, the index only becomes the start page that BuildHeader uses.
    if (!m_hWnd) {
        m_nStartPage = nPage;
        return TRUE;
    }
    return PropSheet_SetCurSel(m_hWnd, nullptr, nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) {
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCWSTR lpszText) {
    m_strCaption = lpszText ? lpszText : L"";
    if (m_hWnd) PropSheet_SetTitle(m_hWnd, 0, (LPCWSTR)m_strCaption);
}

CWnd* CPropertySheet::GetTabControl() const {
    HWND tab = m_hWnd ? PropSheet_GetTabControl(m_hWnd) : nullptr;
    return tab ? CWnd::FromHandle(tab) : nullptr;
}

// Copies every page record into pages. DoModal and Create keep that vector alive across the
// PropertySheetW call because m_psh.ppsp points into it. One page without a template fails the
// whole build. The owner is the top-level ancestor of the parent window or, without one, of the
// active window.
BOOL CPropertySheet::BuildHeader(std::vector<PROPSHEETPAGEW>& pages) {
    pages.clear();
    for (CPropertyPage* page : m_pages) {
        if (!page->PreparePage()) return FALSE;
        pages.push_back(page->m_psp);
    }
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
    if (owner) owner = ::GetAncestor(owner, GA_ROOT);
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    m_psh.hwndParent = owner;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = (UINT)pages.size();
    // A start page past the end falls back to the first: m_nStartPage 5 with 3 pages starts at 0.
    m_psh.nStartPage = m_nStartPage < pages.size() ? m_nStartPage : 0;
    m_psh.ppsp = pages.data();
    m_psh.pfnCallback = &SheetCallback;
    return TRUE;
}

// A sheet whose window already exists, or one with no pages, is refused with -1.
INT_PTR CPropertySheet::DoModal() {
    if (m_hWnd) return -1;
    std::vector<PROPSHEETPAGEW> pages;
    if (m_pages.empty() || !BuildHeader(pages)) return -1;
    AfxInitCommonControls();
    m_psh.dwFlags &= ~PSH_MODELESS;
    m_bModeless = FALSE;
    // IDCANCEL stays the result unless a PSN_APPLY from the OK button sets IDOK or EndDialog
    // stores another value.
    m_nModalResult = IDCANCEL;
    INT_PTR system = -1;
    // Clears any style left for the callback, so the modal sheet keeps its template's style.
    tlsSheetStyle = (DWORD)-1;
    BOOL hooked = AfxCreateHooked(this, [&] { system = ::PropertySheetW(&m_psh); });
    // PropertySheetW answers a negative value on failure. Otherwise the answer comes from
    // m_nModalResult, not from the system's return value.
    if (!hooked || system < 0) return -1;
    return m_nModalResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
    if (m_hWnd) return FALSE;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    std::vector<PROPSHEETPAGEW> pages;
    if (m_pages.empty() || !BuildHeader(pages)) return FALSE;
    AfxInitCommonControls();
    m_psh.dwFlags |= PSH_MODELESS;
    m_bModeless = TRUE;
    // (DWORD)-1 keeps the template's style; any other style has DS_3DLOOK, DS_CONTEXTHELP and
    // DS_SETFONT ORed in.
    tlsSheetStyle = dwStyle == (DWORD)-1 ? (DWORD)-1 : dwStyle | DS_3DLOOK | DS_CONTEXTHELP | DS_SETFONT;
    HWND created = nullptr;
    BOOL hooked = AfxCreateHooked(this, [&] { created = (HWND)::PropertySheetW(&m_psh); });
    // Reset straight after creation, so no later sheet on this thread picks up this style.
    tlsSheetStyle = (DWORD)-1;
    if (!hooked || !created) return FALSE;
    // The extended style is applied to the finished window because the creation callback only
    // rewrites the style field.
    if (dwExStyle) ModifyStyleEx(0, dwExStyle);
    return TRUE;
}

// Does nothing without a window. Any nEndID other than IDOK presses Cancel, and the value is
// stored after the press, so EndDialog(IDABORT) makes DoModal answer IDABORT.
void CPropertySheet::EndDialog(int nEndID) {
    if (!m_hWnd) return;
    PressButton(nEndID == IDOK ? PSBTN_OK : PSBTN_CANCEL);
    m_nModalResult = nEndID;
}

BOOL CPropertySheet::OnInitDialog() {
    return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    // A modeless sheet has no modal loop of its own, so its keyboard handling depends on the
    // application's loop passing messages through here.
    if (m_bModeless && m_hWnd && PropSheet_IsDialogMessage(m_hWnd, pMsg)) return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The default handling runs first, so the sheet and its first page exist before OnInitDialog.
    // The hook is posted rather than called, so it runs from the message loop once a modal sheet's
    // loop is going.
    if (message == WM_INITDIALOG) {
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        OnInitDialog();
        if (SheetHook()) PostMessage(SheetHookMessage());
        return result;
    }
    if (message == SheetHookMessage()) {
        // The hook is copied before the call, so a hook that replaces or clears itself through
        // AfxSetPropertySheetHook still runs to its end.
        if (auto hook = SheetHook()) hook(*this);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void AfxSetPropertySheetHook(std::function<void(CPropertySheet& sheet)> hook) {
    SheetHook() = std::move(hook);
}
