/*
 * Wraps the UxTheme drawing calls, bound at run time from UxTheme.dll or given as a function
 * table. It keeps one open theme handle per class for the main window, and UpdateThemes closes and
 * reopens every handle. Each draw helper maps its flags to a part and state number and draws
 * through DrawPart, which answers FALSE when the class has no handle. GetStandardWinXPScheme reads
 * the current theme's file and colour names.
 */
#include "uiframework/looks/ThemeHelper.h"
#include <cwchar>
#include <string>
#include "platform/App.h"
#include "platform/Wnd.h"
#include "uiframework/looks/GlobalData.h"

namespace {

// Indexed by ThemeClass, so its order must follow the enum; kOpenOrder only sets the order in
// which classes are opened.
const wchar_t* const kClassNames[CKvoPThemeHelper::ThemeClassCount] = {
    L"TOOLBAR",   L"REBAR",       L"BUTTON",   L"STATUS",     L"WINDOW",   L"COMBOBOX", L"PROGRESS", L"HEADER",
    L"SCROLLBAR", L"EXPLORERBAR", L"TREEVIEW", L"STARTPANEL", L"TASKBAND", L"TASKBAR",  L"SPIN",     L"TAB"};

// The order in which the classes are opened.
const CKvoPThemeHelper::ThemeClass kOpenOrder[] = {
    CKvoPThemeHelper::Toolbar,     CKvoPThemeHelper::Button,   CKvoPThemeHelper::Status,
    CKvoPThemeHelper::Window,      CKvoPThemeHelper::Rebar,    CKvoPThemeHelper::ComboBox,
    CKvoPThemeHelper::Progress,    CKvoPThemeHelper::Header,   CKvoPThemeHelper::ScrollBar,
    CKvoPThemeHelper::ExplorerBar, CKvoPThemeHelper::TreeView, CKvoPThemeHelper::StartPanel,
    CKvoPThemeHelper::TaskBand,    CKvoPThemeHelper::TaskBar,  CKvoPThemeHelper::Spin,
    CKvoPThemeHelper::Tab};

// A missing export leaves fn null, and each caller checks the pointer it needs.
template <class Fn>
void Bind(HMODULE module, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

LPCWSTR CKvoPThemeHelper::ClassName(ThemeClass cls) {
    return kClassNames[cls];
}

// m_bBound is set even when some exports are missing. UpdateThemes then opens nothing unless the
// open, close and draw functions are all present.
CKvoPThemeHelper::CKvoPThemeHelper() {
    m_hThemeDll = ::LoadLibraryW(L"UxTheme.dll");
    if (!m_hThemeDll) return;
    Bind(m_hThemeDll, "OpenThemeData", m_fn.pfOpenThemeData);
    Bind(m_hThemeDll, "CloseThemeData", m_fn.pfCloseThemeData);
    Bind(m_hThemeDll, "DrawThemeBackground", m_fn.pfDrawThemeBackground);
    Bind(m_hThemeDll, "GetThemeColor", m_fn.pfGetThemeColor);
    Bind(m_hThemeDll, "GetThemeSysColor", m_fn.pfGetThemeSysColor);
    Bind(m_hThemeDll, "GetCurrentThemeName", m_fn.pfGetCurrentThemeName);
    Bind(m_hThemeDll, "GetWindowTheme", m_fn.pfGetWindowTheme);
    m_bBound = TRUE;
    UpdateThemes();
}

CKvoPThemeHelper::CKvoPThemeHelper(const KvoThemeFunctions& functions) : m_fn(functions), m_bBound(TRUE) {
    UpdateThemes();
}

// Handles are closed before the library is freed, because the close function lives in that
// library.
CKvoPThemeHelper::~CKvoPThemeHelper() {
    if (m_bBound) CloseThemes();
    if (m_hThemeDll) ::FreeLibrary(m_hThemeDll);
}

void CKvoPThemeHelper::CloseThemes() {
    if (!m_fn.pfCloseThemeData) return;
    for (KvoThemeHandle h : m_hThemes)
        if (h) m_fn.pfCloseThemeData(h);
}

// Every handle is nulled before the function check, so missing functions leave all classes
// undrawable. With no main window, themes are opened for a null window.
void CKvoPThemeHelper::UpdateThemes() {
    if (!m_bBound) return;
    CloseThemes();
    for (KvoThemeHandle& h : m_hThemes) h = nullptr;
    if (!m_fn.pfOpenThemeData || !m_fn.pfCloseThemeData || !m_fn.pfDrawThemeBackground) return;
    CWnd* main = AfxGetMainWnd();
    HWND hwnd = main ? main->m_hWnd : nullptr;
    for (ThemeClass cls : kOpenOrder) m_hThemes[cls] = m_fn.pfOpenThemeData(hwnd, kClassNames[cls]);
}

// Answers TRUE once the call is made; the call's result is not checked.
BOOL CKvoPThemeHelper::DrawPart(ThemeClass cls, CDC* pDC, int part, int state, const CRect& rect) {
    if (!m_hThemes[cls] || !m_fn.pfDrawThemeBackground || !pDC) return FALSE;
    m_fn.pfDrawThemeBackground(m_hThemes[cls], pDC->m_hDC, part, state, &rect, nullptr);
    return TRUE;
}

BOOL CKvoPThemeHelper::DrawPushButton(CDC* pDC, CRect rect, HWND hwndButton, BOOL bPushed, BOOL bHighlighted) {
    if (!m_hThemes[Button] || !m_fn.pfDrawThemeBackground) return FALSE;
    // The first matching case wins: disabled 4, pushed and highlighted or checked 3, highlighted
    // 2, focused 5, otherwise 1. For example, an enabled, unchecked, focused button that is not
    // highlighted gets 5.
    int state = 1;
    if (hwndButton && !::IsWindowEnabled(hwndButton))
        state = 4;
    else if ((bPushed && bHighlighted) || (hwndButton && ::SendMessageW(hwndButton, BM_GETCHECK, 0, 0) != 0))
        state = 3;
    else if (bHighlighted)
        state = 2;
    else if (hwndButton && ::GetFocus() == hwndButton)
        state = 5;
    // The parent's background is painted first, and only when there is a window.
    if (hwndButton) kvoGlobalData.DrawParentBackground(CWnd::FromHandle(hwndButton), pDC, &rect);
    return DrawPart(Button, pDC, 1, state, rect);
}

BOOL CKvoPThemeHelper::DrawStatusBarProgress(CDC* pDC, CRect rect, int nTotal, int nCurr, COLORREF, COLORREF, COLORREF,
                                             BOOL bProgressText) {
    // The three colour arguments are unused. The bar fills the frame inset by 3 pixels, in
    // proportion to nCurr: a 106-pixel rect gives a 100-pixel inner width, and 25 of 50 fills 50
    // pixels and reads 50%. A zero total draws the frame only.
    if (!DrawPart(Progress, pDC, 1, 0, rect)) return FALSE;
    if (nTotal != 0) {
        CRect chunk = rect;
        chunk.DeflateRect(3, 3);
        chunk.right = chunk.left + nCurr * chunk.Width() / nTotal;
        DrawPart(Progress, pDC, 3, 0, chunk);
        if (bProgressText) {
            wchar_t text[32];
            swprintf(text, 32, L"%d%%", nCurr * 100 / nTotal);
            const COLORREF saved = pDC->SetTextColor(kvoGlobalData.m_clrBtnText);
            const int savedMode = pDC->SetBkMode(TRANSPARENT);
            CRect all = rect;
            pDC->DrawText(text, -1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            pDC->SetBkMode(savedMode);
            pDC->SetTextColor(saved);
        }
    }
    return TRUE;
}

BOOL CKvoPThemeHelper::DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted) {
    const int state = bDisabled ? 4 : bIsDropped ? 3 : bIsHighlighted ? 2 : 1;
    return DrawPart(ComboBox, pDC, 1, state, rect);
}

// Draws no theme part and needs only a Window handle. When dropped or highlighted, it outlines
// rect one pixel inside in the highlight colour.
BOOL CKvoPThemeHelper::DrawComboBorder(CDC* pDC, CRect rect, BOOL, BOOL bIsDropped, BOOL bIsHighlighted) {
    if (!m_hThemes[Window] || !pDC) return FALSE;
    if (bIsDropped || bIsHighlighted) {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, kvoGlobalData.m_clrHilite, kvoGlobalData.m_clrHilite);
    }
    return TRUE;
}

BOOL CKvoPThemeHelper::DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled) {
    // Enabled states run 1 to 2 when unchecked and 5 to 6 when checked, so enabled, highlighted
    // and checked gives 6.
    int state;
    if (bEnabled)
        state = (bHighlighted ? 2 : 1) + (bChecked ? 4 : 0);
    else
        state = bChecked ? 8 : 4;
    return DrawPart(Button, pDC, 3, state, rect);
}

// Answers -1 without the function or when the call fails. It answers 0 for a theme file other than
// Luna or a failing colour check, and 1 to 3 for the three named colour schemes.
int CKvoPThemeHelper::GetStandardWinXPScheme() {
    if (!m_fn.pfGetCurrentThemeName) return -1;
    wchar_t file[256] = {}, colour[256] = {};
    if (FAILED(m_fn.pfGetCurrentThemeName(file, 255, colour, 255, nullptr, 0))) return -1;
    // The file title: the name without its folder and extension.
    const wchar_t* title = file;
    // For example, a\b\Luna.msstyles gives the title Luna, which is compared without regard to
    // case.
    for (const wchar_t* p = file; *p; ++p)
        if (*p == L'\\' || *p == L'/' || *p == L':') title = p + 1;
    std::wstring name(title);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    if (_wcsicmp(name.c_str(), L"Luna") != 0) return 0;
    if (m_fn.pfGetThemeColor && m_hThemes[Button]) {
        COLORREF c = 0;
        if (FAILED(m_fn.pfGetThemeColor(m_hThemes[Button], 1, 0, 3823, &c)) || c == 1) return 0;
    }
    if (_wcsicmp(colour, L"normalcolor") == 0) return 1;
    if (_wcsicmp(colour, L"homestead") == 0) return 2;
    if (_wcsicmp(colour, L"metallic") == 0) return 3;
    return 0;
}
