// CKvoPSimpleControlBar: the least of a control bar that a toolbar stands on: the bar style
// word with its alignment, the inner margins (kept in the non-client area, where the gripper
// is painted), the frame's layout request (WM_SIZEPARENT: the bar takes its fixed size off
// the free rectangle at its edge), painting through DoPaint and the idle-time command update
// (WM_IDLEUPDATECMDUI). Docking, floating and dragging belong to the docking layer's bars.
#pragma once
#include <windows.h>
#include "platform/Wnd.h"
#include "uiframework/VisualManager.h"

class CFrameWnd;

#ifndef CBRS_GRIPPER
#define CBRS_GRIPPER 0x00400000L
#endif
#ifndef CBRS_FLOATING
#define CBRS_FLOATING 0x0001
#define CBRS_HIDE_INPLACE 0x0008
#define CBRS_TOOLTIPS 0x0010
#define CBRS_FLYBY 0x0020
#define CBRS_SIZE_DYNAMIC 0x0040
#define CBRS_SIZE_FIXED 0x0080
#endif
#ifndef CBRS_ALIGN_ANY
#define CBRS_ALIGN_ANY 0xF000
#define CBRS_BORDER_ANY 0x0F00
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#endif

// Layout mode bits of CalcDynamicLayout-style requests.
#ifndef LM_STRETCH
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40
#endif

class CKvoPSimpleControlBar : public CWnd {
    DECLARE_DYNAMIC(CKvoPSimpleControlBar)
public:
    CKvoPSimpleControlBar() = default;

    BOOL CreateBar(LPCWSTR lpszClassName, DWORD dwWindowStyle, DWORD dwBarStyle, CWnd* pParentWnd, UINT nID);

    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    DWORD GetCurrentAlignment() const { return m_dwStyle & CBRS_ALIGN_ANY; }
    virtual void SetCurrentAlignment(DWORD dwAlignment) {
        m_dwStyle = (m_dwStyle & ~CBRS_ALIGN_ANY) | (dwAlignment & CBRS_ALIGN_ANY);
    }
    BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    virtual BOOL IsFloating() const { return FALSE; }
    virtual void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment; }
    BOOL IsDialogControl() const { return m_bDialogParent; }

    // The inner margins as offsets of rect (the borders, then 7 pixels of gripper).
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    // The bar's size when docked (bStretch: it may take the whole edge).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void DoPaint(CDC* pDC);
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    // What the look's bar painters read.
    KvoBarFacts GetBarFacts() const;

    // Borders: left, top, right, bottom.
    int m_cxLeftBorder = 6, m_cyTopBorder = 2, m_cxRightBorder = 6, m_cyBottomBorder = 2;

protected:
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    void OnPaint();

    DWORD m_dwStyle = 0;
    DWORD m_dwEnabledAlignment = 0;
    BOOL m_bDialogParent = FALSE;

    DECLARE_MESSAGE_MAP()
};
