// CKvoPThemeHelper: optional access to the system's visual-style engine. The theme library is
// bound at run time; without it, without one of its functions, or with a theme class the
// current theme lacks, the drawing operations answer FALSE and the caller paints the part in
// its own way.
#pragma once
#include <windows.h>
#include "platform/Dc.h"
#include "platform/Geometry.h"

using KvoThemeHandle = HANDLE;

// The theme library's functions the helper uses; a null entry is a missing function.
struct KvoThemeFunctions {
    KvoThemeHandle(WINAPI* pfOpenThemeData)(HWND, LPCWSTR) = nullptr;
    HRESULT(WINAPI* pfCloseThemeData)(KvoThemeHandle) = nullptr;
    HRESULT(WINAPI* pfDrawThemeBackground)(KvoThemeHandle, HDC, int, int, const RECT*, const RECT*) = nullptr;
    HRESULT(WINAPI* pfGetThemeColor)(KvoThemeHandle, int, int, int, COLORREF*) = nullptr;
    COLORREF(WINAPI* pfGetThemeSysColor)(KvoThemeHandle, int) = nullptr;
    HRESULT(WINAPI* pfGetCurrentThemeName)(LPWSTR, int, LPWSTR, int, LPWSTR, int) = nullptr;
    KvoThemeHandle(WINAPI* pfGetWindowTheme)(HWND) = nullptr;
};

class CKvoPThemeHelper {
public:
    // The theme classes, in the order of the handles.
    enum ThemeClass {
        Toolbar,
        Rebar,
        Button,
        Status,
        Window,
        ComboBox,
        Progress,
        Header,
        ScrollBar,
        ExplorerBar,
        TreeView,
        StartPanel,
        TaskBand,
        TaskBar,
        Spin,
        Tab,
        ThemeClassCount
    };

    // Binds "UxTheme.dll" and opens the themes.
    CKvoPThemeHelper();
    // Uses the given functions instead of the library (for a system with a different engine,
    // or none: a table of null entries).
    explicit CKvoPThemeHelper(const KvoThemeFunctions& functions);
    virtual ~CKvoPThemeHelper();

    // Closes the open themes and opens every class again for the application's main window.
    void UpdateThemes();
    void CloseThemes();

    // A push button window's face: disabled, pressed (or checked), highlighted, focused or
    // normal. The parent's background is painted first.
    virtual BOOL DrawPushButton(CDC* pDC, CRect rect, HWND hwndButton, BOOL bPushed, BOOL bHighlighted);
    virtual BOOL DrawStatusBarProgress(CDC* pDC, CRect rectProgress, int nProgressTotal, int nProgressCurr,
                                       COLORREF clrBar, COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                       BOOL bProgressText);
    virtual BOOL DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted);
    virtual BOOL DrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted);
    virtual BOOL DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled);
    // The colour scheme of the standard theme: 1 blue, 2 olive, 3 silver, 0 another theme or
    // scheme, -1 unknown.
    virtual int GetStandardWinXPScheme();

    KvoThemeHandle GetTheme(ThemeClass cls) const { return m_hThemes[cls]; }
    BOOL IsLibraryBound() const { return m_bBound; }
    const KvoThemeFunctions& Functions() const { return m_fn; }

    static LPCWSTR ClassName(ThemeClass cls);

protected:
    KvoThemeHandle m_hThemes[ThemeClassCount] = {};
    HMODULE m_hThemeDll = nullptr;
    KvoThemeFunctions m_fn;
    BOOL m_bBound = FALSE;  // functions present through the library or given

private:
    BOOL DrawPart(ThemeClass cls, CDC* pDC, int part, int state, const CRect& rect);
};
