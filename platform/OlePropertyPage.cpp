/*
 * Serves a property page as a modeless dialog. The frame calls SetPageSite and SetObjects, then
 * Activate creates the dialog from TemplateModule's template as a child of the frame's window,
 * Show and Move place it, and Deactivate destroys it. GetPageInfo reads the caption and the
 * template's size without creating the dialog. The page holds a reference on its site and on each
 * object it was given until they are replaced or the page is deleted.
 */
#include "platform/OlePropertyPage.h"

#include "platform/Module.h"

IMPLEMENT_DYNAMIC(COlePropertyPage, CObject)

namespace {

INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

HINSTANCE ModuleWithDialog(HINSTANCE first, HINSTANCE second, UINT id) {
    // Resource type 5 is RT_DIALOG; the resource module is chosen only when it holds this
    // template, so one lacking it falls back to second.
    if (first && FindResourceW(first, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5))) return first;
    return second;
}

// The template's size in dialog units (classic and extended templates).
SIZE TemplateSize(HINSTANCE module, UINT id) {
    SIZE size{0, 0};
    HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));
    HGLOBAL data = res ? LoadResource(module, res) : nullptr;
    const BYTE* p = data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
    DWORD bytes = res ? SizeofResource(module, res) : 0;
    if (!p || bytes < 18) return size;
    const WORD* w = reinterpret_cast<const WORD*>(p);
    // An extended template starts with version 1 and signature 0xFFFF, and its cx sits after
    // version, signature, help id, two style words, item count, x and y (byte 22). A classic one's
    // cx comes after style, extended style, item count, x and y (byte 14).
    bool extended = w[0] == 1 && w[1] == 0xFFFF;
    size_t offset = extended ? 22 : 14;  // cx follows x and y
    if (bytes < offset + 4) return size;
    size.cx = *reinterpret_cast<const short*>(p + offset);
    size.cy = *reinterpret_cast<const short*>(p + offset + 2);
    return size;
}

}  // namespace

COlePropertyPage::COlePropertyPage(UINT idTemplate, UINT idCaption) : m_idTemplate(idTemplate), m_idCaption(idCaption) {
    // Each live page counts as a server lock, so AfxDllCanUnloadNow refuses while a frame still
    // holds a page; the destructor undoes it.
    AfxOleLockApp();
}

COlePropertyPage::~COlePropertyPage() {
    if (m_hWnd) DestroyWindow(m_hWnd);
    ReleaseObjects();
    if (m_pPageSite) m_pPageSite->Release();
    AfxOleUnlockApp();
}

STDMETHODIMP COlePropertyPage::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IPropertyPage) {
        *ppv = static_cast<IPropertyPage*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COlePropertyPage::Release() {
    ULONG refs = --m_refs;
    // The count starts at 1 for the creator's reference, so deletion waits for ExternalRelease and
    // every container reference.
    if (refs == 0) delete this;
    return refs;
}

HINSTANCE COlePropertyPage::TemplateModule() const {
    return ModuleWithDialog(AfxGetResourceHandle(), AfxGetInstanceHandle(), m_idTemplate);
}

void COlePropertyPage::ReleaseObjects() {
    for (ULONG i = 0; i < m_cObjects; ++i)
        if (m_ppObjects[i]) m_ppObjects[i]->Release();
    delete[] m_ppObjects;
    m_ppObjects = nullptr;
    m_cObjects = 0;
}

STDMETHODIMP COlePropertyPage::SetPageSite(IPropertyPageSite* pPageSite) {
    // The new site is AddRef'd before the old one is released, so passing the current site again
    // never drops it to zero; null only releases.
    if (pPageSite) pPageSite->AddRef();
    if (m_pPageSite) m_pPageSite->Release();
    m_pPageSite = pPageSite;
    return S_OK;
}

STDMETHODIMP COlePropertyPage::Activate(HWND hWndParent, LPCRECT pRect, BOOL) {
    if (m_hWnd) return E_UNEXPECTED;
    m_hWnd = CreateDialogParamW(TemplateModule(), MAKEINTRESOURCEW(m_idTemplate), hWndParent, &PageProc, 0);
    if (!m_hWnd) return E_OUTOFMEMORY;
    if (pRect) Move(pRect);
    return S_OK;
}

STDMETHODIMP COlePropertyPage::Deactivate() {
    if (m_hWnd) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    return S_OK;
}

STDMETHODIMP COlePropertyPage::GetPageInfo(PROPPAGEINFO* pPageInfo) {
    if (!pPageInfo) return E_POINTER;
    HINSTANCE module = TemplateModule();
    wchar_t caption[256] = {};
    if (!LoadStringW(AfxGetResourceHandle(), m_idCaption, caption, 256))
        LoadStringW(AfxGetInstanceHandle(), m_idCaption, caption, 256);
    size_t bytes = (wcslen(caption) + 1) * sizeof(wchar_t);
    pPageInfo->pszTitle = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
    if (!pPageInfo->pszTitle) return E_OUTOFMEMORY;
    memcpy(pPageInfo->pszTitle, caption, bytes);
    SIZE units = TemplateSize(module, m_idTemplate);
    LONG base = GetDialogBaseUnits();
    // The horizontal dialog unit is a quarter of the base width and the vertical unit an eighth of
    // the base height. A 200 x 100 template with base units 8 x 16 gives 400 x 200 pixels.
    pPageInfo->size.cx = MulDiv(units.cx, LOWORD(base), 4);
    pPageInfo->size.cy = MulDiv(units.cy, HIWORD(base), 8);
    pPageInfo->pszDocString = nullptr;
    pPageInfo->pszHelpFile = nullptr;
    pPageInfo->dwHelpContext = 0;
    return S_OK;
}

STDMETHODIMP COlePropertyPage::SetObjects(ULONG cObjects, IUnknown** ppUnk) {
    if (cObjects && !ppUnk) return E_POINTER;
    // Each call replaces the whole set: previous objects are released first, and a count of zero
    // only clears.
    ReleaseObjects();
    if (cObjects == 0) return S_OK;
    m_ppObjects = new IUnknown*[cObjects];
    for (ULONG i = 0; i < cObjects; ++i) {
        m_ppObjects[i] = ppUnk[i];
        if (m_ppObjects[i]) m_ppObjects[i]->AddRef();
    }
    m_cObjects = cObjects;
    return S_OK;
}

STDMETHODIMP COlePropertyPage::Show(UINT nCmdShow) {
    if (!m_hWnd) return E_UNEXPECTED;
    ShowWindow(m_hWnd, nCmdShow);
    return S_OK;
}

STDMETHODIMP COlePropertyPage::Move(LPCRECT pRect) {
    if (!pRect) return E_POINTER;
    if (!m_hWnd) return E_UNEXPECTED;
    MoveWindow(m_hWnd, pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top, TRUE);
    return S_OK;
}

STDMETHODIMP COlePropertyPage::TranslateAccelerator(MSG* pMsg) {
    if (!pMsg || !m_hWnd) return S_FALSE;
    // S_OK tells the frame the dialog consumed the keystroke; S_FALSE lets the frame handle it.
    return IsDialogMessageW(m_hWnd, pMsg) ? S_OK : S_FALSE;
}
