/*
 * Sizes a whiteboard's pages to the desktop and adds pages after the current one.
 * NewPageAfterCurrent works out the new page's name, its index and the page it follows.
 * AppendBlankPage and AppendImagePage then set the new page's background, either from that page or
 * from an embedded picture file. ShowAddedPage finishes both: it inserts the page, marks the
 * document changed and makes the page current. Background kind -1 is the kind AppendImagePage
 * gives a picture background.
 */
#include "control/document/ScreenDoc.h"

#include "control/base/LangBinding.h"
#include "control/base/MediaList.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/res/StringIds.h"

IMPLEMENT_DYNAMIC(CScreenDoc, CShowDoc)

CScreenDoc::CScreenDoc() {
    SetTitle(LoadLangString(IDS_WHITEBOARD));
    // Desktop pixels become twips at the desktop's vertical pixels per inch, falling back to 96
    // when the device reports none, and the twips become millimetres.
    CSize screen = GetScreenSize();
    HDC dc = GetDC(nullptr);
    int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    if (ppi <= 0) ppi = 96;
    m_pageWidth = TwipsToMm(PixelsToTwipsAt(ppi, 1.0, screen.cx));
    m_pageHeight = TwipsToMm(PixelsToTwipsAt(ppi, 1.0, screen.cy));
}

CShowPage* CScreenDoc::NewPageAfterCurrent(CShowPage*& previous, int& index) {
    // With an empty list m_pCurrent is not used at all, so the first page is always made at index
    // 0.
    previous = m_pages.empty() ? nullptr : m_pCurrent;
    if (!previous) {
        index = 0;
        return new CShowPage(this, LoadLangString(IDS_PAGE_FIRST_NAME));
    }
    // IndexOfPage gives -1 for a page not in the list, so such a page puts the new one at index 0.
    index = IndexOfPage(previous) + 1;
    return new CShowPage(this, MakePageName());
}

void CScreenDoc::ShowAddedPage(CShowPage* page, int index) {
    InsertPageAt(index, page);
    SetModifiedFlag();
    SetCurrentPage(page);
    if (CDocumentHost* host = GetHost()) host->ScrollPageListTo(index);
}

void CScreenDoc::AppendBlankPage() {
    CShowPage* previous;
    int index;
    CShowPage* page = NewPageAfterCurrent(previous, index);
    if (previous) {
        // Kind -2 passes on only its colour, and other kinds pass on kind, key and colour. A kind
        // -1 picture background leaves the new page's defaults.
        if (previous->backgroundKind == -2) {
            page->backgroundKind = -2;
            page->colour1 = previous->colour1;
        } else if (previous->backgroundKind != -1) {
            page->backgroundKind = previous->backgroundKind;
            page->backgroundKey = previous->backgroundKey;
            page->colour1 = previous->colour1;
        }
    }
    ShowAddedPage(page, index);
}

bool CScreenDoc::AppendImagePage(const CString& path) {
    // The file is embedded first; an empty key means it could not be, and then no page is made.
    CString key = GetMediaList()->Add(path, true);
    if (key.IsEmpty()) return false;
    CShowPage* previous;
    int index;
    CShowPage* page = NewPageAfterCurrent(previous, index);
    if (previous) page->colour1 = previous->colour1;
    page->backgroundKind = -1;
    page->backgroundKey = key;
    ShowAddedPage(page, index);
    return true;
}

void CScreenDoc::CopyBackgroundForReplacement(CShowPage& page, const CShowPage& old) const {
    page.CopyBackground(old);
    // Kind -2 stays -2 and kind -1 becomes 0, with the key and gradient flag cleared, so a picture
    // background never reaches the replacement page.
    if (old.backgroundKind == -2 || old.backgroundKind == -1) {
        page.backgroundKind = old.backgroundKind == -2 ? -2 : 0;
        page.backgroundKey.Empty();
        page.gradientFlag = 0;
    }
}
