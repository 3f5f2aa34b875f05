// CPrintInfo: what a print job tells the object that draws its pages: the print dialog's
// settings (page range and flags), the page being printed and the drawing rectangle of the
// page in device units.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include "platform/Geometry.h"
#include "platform/String.h"

class CPrintInfo {
public:
    CPrintInfo() {
        m_pd.lStructSize = sizeof(m_pd);
        m_pd.nMinPage = m_pd.nFromPage = 1;
        m_pd.nMaxPage = m_pd.nToPage = 0xFFFF;
    }
    void SetMinPage(UINT page) { m_pd.nMinPage = (WORD)page; }
    void SetMaxPage(UINT page) { m_pd.nMaxPage = (WORD)page; }
    UINT GetMinPage() const { return m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pd.nMaxPage; }

    PRINTDLGW m_pd{};
    UINT m_nCurPage = 1;
    BOOL m_bPreview = FALSE;
    CRect m_rectDraw;
    // The page text of print preview: the one-page and the several-pages format, separated by
    // a line feed ("%u" the page; "%u" and "%u" the first and last page).
    CString m_strPageDesc;
};
