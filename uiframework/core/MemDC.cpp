#include "uiframework/core/MemDC.h"
#include "platform/Wnd.h"

BOOL CKvoPMemDC::m_bUseMemoryDC = TRUE;

CKvoPMemDC::CKvoPMemDC(CDC& dc, CWnd* pWnd) : m_dc(dc) {
    pWnd->GetClientRect(&m_rect);
    // A scrolled window draws its content at the scroll positions; the bitmap follows them.
    m_rect.right += ::GetScrollPos(pWnd->m_hWnd, SB_HORZ);
    m_rect.bottom += ::GetScrollPos(pWnd->m_hWnd, SB_VERT);

    if (!m_bUseMemoryDC || m_rect.Width() <= 0 || m_rect.Height() <= 0) return;
    if (!m_dcMem.CreateCompatibleDC(&m_dc)) return;
    if (!m_bmp.CreateCompatibleBitmap(&m_dc, m_rect.Width(), m_rect.Height())) {
        m_dcMem.DeleteDC();
        return;
    }
    m_pOldBmp = m_dcMem.SelectObject(&m_bmp);
    m_bMemDC = TRUE;
}

CKvoPMemDC::~CKvoPMemDC() {
    if (!m_bMemDC) return;
    CRect rectClip;
    const int nClip = m_dc.GetClipBox(&rectClip);
    if (nClip != NULLREGION && nClip != ERROR) {
        // A simple region copies only its box; anything else the whole covered area.
        const CRect rectCopy = nClip == SIMPLEREGION ? rectClip : m_rect;
        m_dc.BitBlt(rectCopy.left, rectCopy.top, rectCopy.Width(), rectCopy.Height(), &m_dcMem, rectCopy.left,
                    rectCopy.top, SRCCOPY);
    }
    m_dcMem.SelectObject(m_pOldBmp);
    m_bmp.DeleteObject();
    m_dcMem.DeleteDC();
}
