// CKvoPMemDC: off-screen drawing for one paint handler. Made over the target DC of a paint
// handler, it draws into a compatible bitmap as large as the window's client area (moved by
// the scroll positions) and copies the result to the target when it goes, so the screen
// never shows a half-painted window. When the bitmap cannot be made, or memory drawing is
// switched off, drawing goes straight to the target.
//
// CKvoPResourceSwitch: the scope in which the framework's own resources are the current
// ones. The framework's resources are linked into the program's own, so it changes nothing;
// it marks the places (framework dialogs and menus) where the switch belongs.
#pragma once
#include <windows.h>
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"

class CWnd;

class CKvoPMemDC {
public:
    // Process-wide: TRUE (the default) lets every CKvoPMemDC draw off-screen.
    static BOOL m_bUseMemoryDC;

    CKvoPMemDC(CDC& dc, CWnd* pWnd);
    ~CKvoPMemDC();
    CKvoPMemDC(const CKvoPMemDC&) = delete;
    CKvoPMemDC& operator=(const CKvoPMemDC&) = delete;

    // The DC to draw into: the memory DC while off-screen drawing is in use, else the target.
    CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dc; }
    BOOL IsMemDC() const { return m_bMemDC; }
    // The covered rectangle: the client rectangle moved by the scroll positions.
    const CRect& GetRect() const { return m_rect; }

protected:
    CDC& m_dc;
    BOOL m_bMemDC = FALSE;
    CDC m_dcMem;
    CBitmap m_bmp;
    CBitmap* m_pOldBmp = nullptr;
    CRect m_rect;
};

class CKvoPResourceSwitch {
public:
    CKvoPResourceSwitch() = default;
    virtual ~CKvoPResourceSwitch() = default;
};
