#include "control/document/ScreenDoc.h"

#include "control/base/LangBinding.h"
#include "control/base/MediaList.h"
#include "control/base/Units.h"
#include "control/document/DocumentHost.h"
#include "control/res/StringIds.h"

IMPLEMENT_DYNAMIC(CScreenDoc, CShowDoc)

CScreenDoc::CScreenDoc() {
    SetTitle(LoadLangString(IDS_WHITEBOARD));
    CSize screen = GetScreenSize();
    HDC dc = GetDC(nullptr);
    int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    if (ppi <= 0) ppi = 96;
    m_pageWidth = TwipsToMm(PixelsToTwipsAt(ppi, 1.0, screen.cx));
    m_pageHeight = TwipsToMm(PixelsToTwipsAt(ppi, 1.0, screen.cy));
}

void CScreenDoc::AppendBlankPage() {
    CShowPage* current = m_pCurrent;
    CShowPage* page;
    int index;
    if (m_pages.empty() || !current) {
        page = new CShowPage(this, LoadLangString(IDS_PAGE_FIRST_NAME));
        index = 0;
    } else {
        page = new CShowPage(this, MakePageName());
        index = IndexOfPage(current) + 1;
        if (current->backgroundKind == -2) {
            page->backgroundKind = -2;
            page->colour1 = current->colour1;
        } else if (current->backgroundKind != -1) {
            page->backgroundKind = current->backgroundKind;
            page->backgroundKey = current->backgroundKey;
            page->colour1 = current->colour1;
        }
    }
    InsertPageAt(index, page);
    SetModifiedFlag();
    SetCurrentPage(page);
    if (CDocumentHost* host = GetHost()) host->ScrollPageListTo(index);
}

bool CScreenDoc::AppendImagePage(const CString& path) {
    CString key = GetMediaList()->Add(path, true);
    if (key.IsEmpty()) return false;
    CShowPage* current = m_pCurrent;
    CShowPage* page;
    int index;
    if (m_pages.empty() || !current) {
        page = new CShowPage(this, LoadLangString(IDS_PAGE_FIRST_NAME));
        index = 0;
    } else {
        page = new CShowPage(this, MakePageName());
        index = IndexOfPage(current) + 1;
        page->colour1 = current->colour1;
    }
    page->backgroundKind = -1;
    page->backgroundKey = key;
    InsertPageAt(index, page);
    SetModifiedFlag();
    SetCurrentPage(page);
    if (CDocumentHost* host = GetHost()) host->ScrollPageListTo(index);
    return true;
}

void CScreenDoc::CopyBackgroundForReplacement(CShowPage& page, const CShowPage& old) const {
    page.CopyBackground(old);
    if (old.backgroundKind == -2 || old.backgroundKind == -1) {
        page.backgroundKind = old.backgroundKind == -2 ? -2 : 0;
        page.backgroundKey.Empty();
        page.gradientFlag = 0;
    }
}
