// CKvoPGlobalData: the framework's process-wide drawing record. Every framework window and
// look paints with the colours, brushes, pens and fonts held here and lays out with its
// metrics. One instance, kvoGlobalData, is made when the module starts (before any window
// exists) and refreshed only by its three Update operations.
//
// Everything the record reads from the system goes through a CKvoPSystemSource, so that a
// test can stand in for the display (colour depth, system colours, menu font, monitors).
//
// Besides the record this unit holds the framework's free helpers KvoRegisterWindowClass,
// KvoGetParentFrame, KvoGetCaptionButtonSize and KvoCleanUp.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/Wnd.h"

// What the global data reads from the system. The defaults ask the real system.
class CKvoPSystemSource {
public:
    virtual ~CKvoPSystemSource() = default;
    virtual COLORREF GetSysColor(int index) const;
    virtual HBRUSH GetSysColorBrush(int index) const;
    virtual int GetSystemMetrics(int index) const;
    // Bits per pixel of the whole screen.
    virtual int GetScreenBitsPerPixel() const;
    // The character set of a screen DC's current font.
    virtual BYTE GetScreenCharset() const;
    // The non-client metrics in the 500-byte layout every system version fills (no padded
    // border field); FALSE when the system refuses.
    virtual BOOL GetNonClientMetrics(NONCLIENTMETRICSW& metrics) const;
    // TRUE when an installed font family has exactly this name (case-sensitive).
    virtual BOOL HasFontFamily(LPCWSTR faceName) const;
    // The work areas of all display monitors; FALSE when they cannot be enumerated.
    virtual BOOL GetMonitorWorkAreas(std::vector<CRect>& areas) const;
    // The primary work area (the fallback when the monitors cannot be enumerated).
    virtual BOOL GetPrimaryWorkArea(CRect& area) const;
    // The version of the running system.
    virtual void GetVersion(DWORD& platformId, DWORD& major, DWORD& minor) const;
};

// The system source the global data uses unless it was given another.
CKvoPSystemSource& KvoGetSystemSource();

class CKvoPGlobalData {
public:
    // Fills everything from the source (the system when null); the source must outlive the
    // record.
    explicit CKvoPGlobalData(const CKvoPSystemSource* source = nullptr);
    ~CKvoPGlobalData();
    CKvoPGlobalData(const CKvoPGlobalData&) = delete;
    CKvoPGlobalData& operator=(const CKvoPGlobalData&) = delete;

    // Reloads the colour sets, recreates the owned brushes and pens, re-reads the colour
    // depth and the high-contrast flag, then tells the listeners (menu glyph strips, docking
    // bars) that cached colours are stale.
    void UpdateSysColors();
    // Recreates the ten fonts and the text heights, then tells the listeners (toolbars).
    void UpdateFonts();
    // The union of all monitors' work areas, always including the origin.
    void UpdateWorkArea();

    // The cached value for the indexes held here (COLOR_WINDOW answers the bar window
    // colour); the system's value for every other index.
    COLORREF GetSysColor(int index) const;
    // Through the run-time bound SetLayeredWindowAttributes; FALSE where the system lacks it.
    BOOL SetLayeredAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags) const;
    // Paints the parent's background under pWnd into pDC (clipped to lpRect when given),
    // through the theme function when bound, else by a WM_ERASEBKGND to the parent whose DC
    // origin is moved to the child's place. TRUE when something was painted.
    BOOL DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT lpRect = nullptr) const;
    // The accessibility hooks; nothing sets them, so both do nothing by default.
    void NotifyAccessibilityEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) const;
    LRESULT GetAccessibleObjectResult(WPARAM wParam, LPARAM lParam) const;

    // True when the screen shows at least 16 bits per pixel, high-colour images are allowed
    // and the black high-contrast scheme is off.
    BOOL IsHighColorImages() const { return m_bUseHighColorImages && m_nBitsPerPixel >= 16 && !m_bIsBlackHighContrast; }

    // Frees the fonts, the light brush and the bound modules (first half of the clean-up).
    void CleanUp();

    // --- borrowed system brushes
    HBRUSH m_hbrBtnHighlight = nullptr;
    HBRUSH m_hbrBtnShadow = nullptr;
    HBRUSH m_hbrWindow = nullptr;

    // --- system colour set
    COLORREF m_clrBtnFace = 0, m_clrBtnShadow = 0, m_clrBtnHilite = 0, m_clrBtnText = 0, m_clrWindowFrame = 0,
             m_clrBtnDkShadow = 0, m_clrBtnLight = 0, m_clrGrayedText = 0, m_clrHilite = 0, m_clrTextHilite = 0,
             m_clrHotLinkText = 0, m_clrWindow = 0;
    // --- bar colour set (a look may overwrite it after each refresh)
    COLORREF m_clrBarFace = 0, m_clrBarShadow = 0, m_clrBarHilite = 0, m_clrBarDkShadow = 0, m_clrBarLight = 0,
             m_clrBarText = 0, m_clrBarWindow = 0;
    // --- caption and text colours
    COLORREF m_clrWindowText = 0, m_clrCaptionText = 0, m_clrMenuText = 0, m_clrActiveCaption = 0,
             m_clrInactiveCaption = 0, m_clrInactiveCaptionText = 0, m_clrActiveBorder = 0, m_clrInactiveBorder = 0;

    // --- owned brushes
    CBrush m_brBtnFace, m_brHilite, m_brLight, m_brBlack, m_brActiveCaption, m_brInactiveCaption, m_brBarWindow,
        m_brBarFace;
    // --- owned pens, solid, 1 pixel
    CPen m_penHilite, m_penBarFace, m_penBarShadow;

    // Shared cursors, loaded by the components that first need them and kept here.
    HCURSOR m_hcurStretch = nullptr, m_hcurStretchVert = nullptr, m_hcurHand = nullptr, m_hcurSizeAll = nullptr,
            m_hcurMoveTab = nullptr, m_hcurNoMoveTab = nullptr, m_hcurSelectRow = nullptr, m_hiconTool = nullptr;

    int m_sizeSmallIcon_cx = 0, m_sizeSmallIcon_cy = 0;

    // --- fonts
    CFont m_fontRegular, m_fontStatus, m_fontBold, m_fontBoldGui, m_fontUnderline, m_fontUnderlineGui, m_fontVertDown,
        m_fontVertUp, m_fontSmall, m_fontMarlett;

    // --- system flags and settings
    BOOL m_bIsWindowsNT4 = FALSE;
    BOOL m_bIsWindows9x = FALSE;
    int m_nBitsPerPixel = 0;
    BOOL m_bIsRemoteSession = FALSE;
    BOOL m_bIsNewerSystem = FALSE;
    int m_nDragFrameThicknessFloat = 4;
    int m_nDragFrameThicknessDock = 3;
    int m_nAutoHideToolBarSpacing = 14;
    int m_nAutoHideToolBarMargin = 4;
    int m_nMaxDockedBarPercent = 50;
    int m_nMaxToolTipWidth = -1;  // -1: tooltips keep their own default
    BOOL m_bIsBlackHighContrast = FALSE;
    BOOL m_bUseHighColorImages = TRUE;

    CRect m_rectVirtual;  // the work area

    int m_nTextHeightHorz = 0;
    int m_nTextHeightVert = 0;

    // --- run-time bindings
    HMODULE m_hinstUXThemeDLL = nullptr;
    HMODULE m_hinstUser32 = nullptr;
    HMODULE m_hinstAccDLL = nullptr;  // nothing loads it; freed at clean-up if set
    using SetLayeredAttribFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    using NotifyWinEventFn = void(WINAPI*)(DWORD, HWND, LONG, LONG);
    using AccessibleResultFn = LRESULT(WINAPI*)(WPARAM, LPARAM);
    using DrawThemeParentBackgroundFn = HRESULT(WINAPI*)(HWND, HDC, const RECT*);
    SetLayeredAttribFn m_pfSetLayeredWindowAttributes = nullptr;
    NotifyWinEventFn m_pfNotifyWinEvent = nullptr;
    AccessibleResultFn m_pfAccessibleObjectResult = nullptr;
    DrawThemeParentBackgroundFn m_pfDrawThemeParentBackground = nullptr;

    // Components that keep copies of what this record holds register here: colour
    // listeners run at the end of UpdateSysColors, font listeners at the end of
    // UpdateFonts. A listener gets the record that changed.
    using Listener = void (*)(CKvoPGlobalData&);
    void AddSysColorListener(Listener fn) { m_sysColorListeners.push_back(fn); }
    void AddFontListener(Listener fn) { m_fontListeners.push_back(fn); }

private:
    void MakeLightBrush();
    const CKvoPSystemSource& m_source;
    std::vector<Listener> m_sysColorListeners;
    std::vector<Listener> m_fontListeners;
};

// The face names the font refresh chooses from.
extern const wchar_t kKvoFaceTahoma[];
extern const wchar_t kKvoFaceMsSansSerif[];
extern const wchar_t kKvoFaceArial[];
extern const wchar_t kKvoFaceMarlett[];

// The small font's height for a regular height h: two thirds of |h| + 1, with h's sign.
int KvoSmallFontHeight(int height);

// The process's record.
extern CKvoPGlobalData kvoGlobalData;

// Registers (once per module) the framework window class named
// "<prefix>:<instance>:<style>:<cursor>:<background>" (hexadecimal) and returns its name;
// throws CResourceException when the class cannot be registered.
CString KvoRegisterWindowClass(LPCWSTR lpszClassNamePrefix);

// A window's rectangle and its client area, both in window coordinates (the window's top-left
// at 0, 0): what non-client painting works in.
void KvoGetNonClientRects(const CWnd* pWnd, CRect& rectWindow, CRect& rectClient);
// The nearest frame window above pWnd: each step goes to the parent, except that a floating
// mini frame steps to the frame it was created for. Null when the chain ends first.
CWnd* KvoGetParentFrame(CWnd* pWnd);
// The mini frames install this: for a floating mini frame it answers the handle of the
// frame the mini frame was created for, for any other window null.
void KvoSetMiniFrameCreatorLookup(HWND (*lookup)(CWnd* pWnd));

// The size of one caption button of docking panes and mini frames in the active look.
void KvoGetCaptionButtonSize(CSize& size);

// Module-exit clean-up: the record's fonts, brush and modules, every registered clean-up
// handler (menu cache, image strips, command and keyboard managers), then the look if it
// was created automatically.
void KvoCleanUp();
// Components with process-wide caches register their clean-up here; handlers run in order.
void KvoAddCleanUpHandler(void (*handler)());
