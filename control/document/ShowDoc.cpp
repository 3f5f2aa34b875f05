/*
 * Keeps a presentation as an ordered vector of page pointers the document owns, one of them
 * current, and stores, loads, navigates and edits that list. Saving first has the pages mark the
 * formats, media and textures they use, then writes the head and the page records through
 * StoreHeadThenPages. ReadBody reads lists, page size and colours, then pages, checking the size
 * and page count before building pages. Insertions, removals and DeleteAllPages call
 * ForgetPageMoves. Page changes end in ShowCurrentAfterChange, which updates the host. Opening
 * sets the old content aside in ReadHoldingContent so that a failed read restores it.
 */
#include "control/document/MemoryStore.h"
#include "control/document/ShowDoc.h"

#include <algorithm>
#include <functional>
#include <new>
#include <utility>
#include "control/base/BackgroundList.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/document/PptImporter.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/MsgBox.h"

IMPLEMENT_DYNAMIC(CShowDoc, CQivDoc)

namespace {

// The smallest show-page record of a file: strings of one byte, no objects, no strokes.
constexpr int kMinPageRecordBytes =
    1 + 1 + 4 + 1 + 4 + 4 + 1 + 4 + 4 + 4 + 16 + 4 * kPageReservedInts + kReservedStrings;
// Page sizes a sound file can hold, millimetres.
constexpr int kMaxPageMm = 100000;

CString FirstPageName() {
    return CString(LoadLangString(IDS_PAGE_FIRST_NAME));
}

}  // namespace

// 0 and 0xFFFFFF are black and white as COLORREF. ResetPages leaves one current page, so a new
// presentation is never empty.
CShowDoc::CShowDoc() {
    m_pageWidth = 180;
    m_pageHeight = 135;
    m_autoForeColor = 0;
    m_autoBackColor = 0xFFFFFF;
    SetDocPath(CString());
    ResetPages();
}

// The document owns its pages, so they are deleted with it.
CShowDoc::~CShowDoc() {
    DeleteAllPages();
}

CQivPage* CShowDoc::GetPage(int index) {
    return GetShowPage(index);
}

CShowPage* CShowDoc::GetShowPage(int index) const {
    // An out-of-range index gives null rather than failing. SetCurrentPage ignores null, so
    // GoToPage with a bad index does nothing.
    return index >= 0 && index < (int)m_pages.size() ? m_pages[index] : nullptr;
}

// --- file body ------------------------------------------------------------------------------

void CShowDoc::StoreBody(CArchive& ar, int mode) {
    // Only what the pages use goes into the file.
    CBackgroundList& textures = GetBackgroundList();
    // Used marks are cleared and the format list emptied before every page collects for this mode,
    // so stale entries from removed pages are not written.
    CMediaList* media = GetMediaList();
    CCharFormatList* formats = GetCharFormatList();
    textures.ClearUsed();
    formats->DeleteAll();
    media->ClearUsed();
    for (CShowPage* page : m_pages) {
        page->CollectFormats(mode);
        page->CollectMedia(mode);
    }
    media->CountUsed();
    StoreHeadThenPages(
        ar, *formats,
        [&](CArchive& out) {
            StoreBodyLists(out, mode);
            textures.Store(out, mode);
            // These four fields, then the reserved ints and strings, are what ReadBody reads after
            // the palette.
            out << (INT32)m_pageWidth << (INT32)m_pageHeight << (INT32)m_autoForeColor << (INT32)m_autoBackColor;
            StoreReservedInts(out, kBodyReservedInts);
            StoreReservedStrings(out, kReservedStrings);
        },
        [&](CArchive& out) {
            out << (INT32)m_pages.size();
            for (CShowPage* page : m_pages) page->Store(out, mode);
        });
}

void CShowDoc::ReadBody(CArchive& ar) {
    GetMediaList()->Load(ar, kRecordModeDocument);
    GetCharFormatList()->DeleteAll();
    GetCharFormatList()->Load(ar, kRecordModeDocument, GetRecordVersion());
    GetPalette()->Load(ar);
    INT32 width, height, fore, back;
    ar >> width >> height >> fore >> back;
    // A size outside 1..100000 mm throws before page size, colours or pages are touched.
    if (width <= 0 || height <= 0 || width > kMaxPageMm || height > kMaxPageMm)
        AfxThrowArchiveException(CArchiveException::genericException);
    m_pageWidth = width;
    m_pageHeight = height;
    m_autoForeColor = fore;
    m_autoBackColor = back;
    SkipReservedInts(ar, kBodyReservedInts);
    SkipReservedStrings(ar, kReservedStrings);
    INT32 count;
    ar >> count;
    // The count is checked against the smallest page record size before any page is allocated.
    if (count > 0) CheckRecordCount(ar, count, kMinPageRecordBytes);
    DeleteAllPages();
    const CString name = FirstPageName();  // each page's record names it
    for (INT32 i = 0; i < count; ++i) {
        auto* page = new CShowPage(this, name);
        // The page is added before Load, so if Load throws, the half-read page is still owned by
        // the list and DeleteAllPages frees it.
        AddPage(page);
        page->Load(ar, kRecordModeDocument);
    }
    // A count of zero or less leaves no page and no current page; ReadHoldingContent's ResetPages
    // then supplies one.
    m_pCurrent = m_pages.empty() ? nullptr : m_pages[0];
}

bool CShowDoc::IsBlank() {
    // A page counts as content with a kind -1 background, any object or any stroke; other
    // background kinds alone leave the document blank. An empty list is blank.
    for (CShowPage* page : m_pages)
        if (page->backgroundKind == -1 || page->GetObjectList()->GetCount() > 0 || page->GetStrokes()->GetCount() > 0)
            return false;
    return true;
}

// --- page list ------------------------------------------------------------------------------

void CShowDoc::AddPage(CShowPage* page) {
    m_pages.push_back(page);
}

void CShowDoc::InsertPageAt(int index, CShowPage* page) {
    ForgetPageMoves();
    // An index past the end appends: index 7 with 3 pages inserts at 3, and -1 inserts at 0.
    index = std::clamp(index, 0, (int)m_pages.size());
    m_pages.insert(m_pages.begin() + index, page);
}

void CShowDoc::RemovePage(CShowPage* page) {
    // The caller keeps ownership; the page is not deleted.
    ForgetPageMoves();
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it != m_pages.end()) m_pages.erase(it);
}

int CShowDoc::IndexOfPage(const CShowPage* page) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : (int)(it - m_pages.begin());
}

void CShowDoc::DeleteAllPages() {
    ForgetPageMoves();
    while (!m_pages.empty()) {
        delete m_pages.back();
        m_pages.pop_back();
    }
    // The current pointer would otherwise dangle after the pages are freed.
    m_pCurrent = nullptr;
}

void CShowDoc::ResetPages() {
    DeleteAllPages();
    auto* page = new CShowPage(this, FirstPageName());
    AddPage(page);
    m_pCurrent = page;
}

bool CShowDoc::PageNameExists(const CString& name) const {
    for (CShowPage* page : m_pages)
        if (page->GetName() == name) return true;
    return false;
}

CString CShowDoc::MakePageName() const {
    CString format = LoadLangString(IDS_PAGE_NAME);
    int count = (int)m_pages.size();
    // Only count names can be taken, so count + 1 tries find a free one; the bound also
    // ends the search when the format yields one name for every number.
    for (int n = count + 1;; ++n) {
        CString name;
        name.Format(format, n);
        // With pages named "Page 1", "Page 4" and "Page 5" the tries are 4, 5, then "Page 6" is
        // returned. With no pages the first try returns at once, since 1 > 0.
        if (!PageNameExists(name) || n > 2 * count) return name;
    }
}

// --- current page and navigation ----------------------------------------------------------------

void CShowDoc::ShowCurrentAfterChange(double zoom) {
    CDocumentHost* host = GetHost();
    if (!host) return;
    // Outside board mode, a zoom of exactly 1.0 picks actual size and any other zoom best fit; in
    // board mode the canvas is laid out instead.
    if (!IsBoardMode())
        host->SendViewCommand(zoom == 1.0 ? ID_VIEW_ACTUAL_SIZE : ID_VIEW_BEST_FIT);
    else
        host->LayoutCanvas();
    host->HideCaret();
    host->Redraw();
    host->RefreshSidePane();
}

void CShowDoc::SetCurrentPage(CShowPage* page) {
    // Null and pages not in the list are ignored, so a stale pointer cannot become current.
    if (!page || IndexOfPage(page) < 0) return;
    double zoom = 1.0;
    if (!m_pCurrent) {
        m_pCurrent = page;
    } else {
        // Outside board mode the new page takes the old page's zoom; with no previous current page
        // the zoom stays 1.0.
        zoom = m_pCurrent->GetEditState()->zoom;
        m_pCurrent = page;
        if (!IsBoardMode()) page->GetEditState()->zoom = zoom;
    }
    if (CDocumentHost* host = GetHost()) host->ScrollPageListTo(GetCurrentPageIndex());
    ShowCurrentAfterChange(zoom);
}

void CShowDoc::GoToPage(int index) {
    SetCurrentPage(GetShowPage(index));
}

bool CShowDoc::HasNextPage() const {
    int i = GetCurrentPageIndex();
    return i >= 0 && i + 1 < (int)m_pages.size();
}

void CShowDoc::GoToFirstPage() {
    // With no current page the index is -1 and nothing happens; GoToLastPage, by contrast, then
    // goes to the last page.
    if (GetCurrentPageIndex() > 0) GoToPage(0);
}

void CShowDoc::GoToPreviousPage() {
    int i = GetCurrentPageIndex();
    if (i > 0) GoToPage(i - 1);
}

void CShowDoc::GoToNextPage() {
    if (HasNextPage()) GoToPage(GetCurrentPageIndex() + 1);
}

void CShowDoc::GoToLastPage() {
    int last = (int)m_pages.size() - 1;
    if (GetCurrentPageIndex() < last) GoToPage(last);
}

// --- editing the page list ------------------------------------------------------------------------

bool CShowDoc::HasPageList() const {
    return GetHost() && GetHost()->HasPageList();
}

void CShowDoc::InsertPageAfterCurrent() {
    int index = GetCurrentPageIndex();
    // No current page, nothing inserted.
    if (index < 0) return;
    auto* page = new CShowPage(this, MakePageName());
    InsertPageAt(index + 1, page);
    // The background is copied from m_pCurrent, which still is the old page until SetCurrentPage
    // below.
    page->CopyBackground(*m_pCurrent);
    SetModifiedFlag();
    SetCurrentPage(page);
    if (CDocumentHost* host = GetHost()) host->ScrollPageListTo(index + 1);
}

bool CShowDoc::CanDeletePage() const {
    CDocumentHost* host = GetHost();
    if (!host || !host->HasPageList() || !host->IsPageListShown()) return false;
    // A single page can be deleted only when it holds content, since deleting it replaces it with
    // a fresh page.
    return m_pages.size() > 1 || (m_pages.size() == 1 && !m_pages[0]->IsBlank());
}

void CShowDoc::CopyBackgroundForReplacement(CShowPage& page, const CShowPage& old) const {
    page.CopyBackground(old);
}

void CShowDoc::DeleteCurrentPage() {
    CShowPage* old = m_pCurrent;
    if (!old) return;
    // Only a page with content asks; any answer but yes leaves everything as it was.
    if (!old->IsBlank() && DocumentMessageBox(LoadLangString(IDS_PAGE_DELETE_CONFIRM), MB_YESNO) != IDYES) return;
    double zoom = old->GetEditState()->zoom;
    int index = IndexOfPage(old);
    CDocumentHost* host = GetHost();
    if (m_pages.size() > 1) {
        RemovePage(old);
        delete old;
        // The next page takes the deleted one's place; deleting index 2 of 3 leaves 2 pages, and
        // min(2, 1) selects index 1.
        m_pCurrent = m_pages[std::min(index, (int)m_pages.size() - 1)];
    } else {
        auto* page = new CShowPage(this, FirstPageName());
        // The virtual call lets a subclass decide what background the fresh page keeps.
        CopyBackgroundForReplacement(*page, *old);
        RemovePage(old);
        delete old;
        AddPage(page);
        m_pCurrent = page;
    }
    // The deleted page's zoom carries over to the page now current.
    m_pCurrent->GetEditState()->zoom = zoom;
    SetModifiedFlag();
    ShowCurrentAfterChange(zoom);
    if (host) {
        // The page list is rebuilt because a page left it.
        host->RebuildPageList();
        host->ScrollPageListTo(GetCurrentPageIndex());
    }
}

// --- opening --------------------------------------------------------------------------------------

bool CShowDoc::Open(const CString& path) {
    // The ending is compared in upper case, so ".ppt" and ".PPT" match. Any other ending returns
    // false without a message.
    CString ending = path.Right(4);
    ending.MakeUpper();
    if (ending == L".PPT") {
        int result = 0;
        ReadHoldingContent([&] {
            // A presentation without slides is no damage: it opens as one blank page of
            // its slide size.
            bool noSlides = false;
            result = ImportPpt(path, &noSlides);
            if (!result && noSlides) {
                ResetPages();
                // Setting result to 1 makes the read count as done, so the blank page stays
                // instead of the old content coming back.
                result = 1;
            }
            return result != 0;
        });
        if (!result) {
            // An existing file that failed is reported as damaged, a missing one as unreadable.
            const QivOpenError error = FileExists(path) ? QivOpenError::damaged : QivOpenError::cannotRead;
            DocumentMessageBox(QivOpenErrorText(error, path), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        SetDocPath(path);
        return true;
    }
    if (ending == L".QIV") return OpenQiv(path);
    return false;
}

bool CShowDoc::ReadHoldingContent(const std::function<bool()>& read) {
    // What the document held waits in a scratch document meanwhile and comes back
    // unchanged when the read fails; otherwise its pages are deleted, as a load deletes
    // the pages it replaces.
    CShowDoc kept;
    // The scratch document's constructor made a page; it is deleted so only the swapped-in content
    // ends up there.
    kept.DeleteAllPages();
    SwapLoadedContent(kept);
    std::swap(m_pages, kept.m_pages);
    std::swap(m_pCurrent, kept.m_pCurrent);
    std::swap(m_moveUndo, kept.m_moveUndo);
    std::swap(m_moveRedo, kept.m_moveRedo);
    const bool done = read();
    // On failure the pages the read made are freed, then content, pages, current page and move
    // stacks are swapped back exactly.
    if (!done) {
        DeleteAllPages();
        SwapLoadedContent(kept);
        std::swap(m_pages, kept.m_pages);
        std::swap(m_pCurrent, kept.m_pCurrent);
        std::swap(m_moveUndo, kept.m_moveUndo);
        std::swap(m_moveRedo, kept.m_moveRedo);
    } else {
        // On success the scratch document holds the old pages, which are freed here.
        kept.DeleteAllPages();
    }
    // Either way at least one page remains afterwards.
    if (m_pages.empty()) ResetPages();
    return done;
}

bool CShowDoc::OpenQiv(const CString& path) {
    std::vector<BYTE> bytes;
    QivOpenError error = QivOpenError::none;
    // A file larger than kMaxQivFileBytes or unreadable fails here without touching the document.
    if (!ReadWholeFile(path, bytes, kMaxQivFileBytes)) {
        error = QivOpenError::cannotRead;
    } else {
        // The file is read once, into this document.
        ReadHoldingContent([&] {
            error = LoadFromBytes(bytes, kQivKindShow);
            return error == QivOpenError::none;
        });
    }
    if (error != QivOpenError::none) {
        if (m_pages.empty()) ResetPages();
        DocumentMessageBox(QivOpenErrorText(error, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetDocPath(path);
    // A freshly opened file starts unmodified.
    SetModifiedFlag(FALSE);
    return true;
}

int CShowDoc::ImportPpt(const CString& path, bool* noSlides) {
    // The importer appends into an empty list.
    DeleteAllPages();
    int result = 0;
    {
        // The importer's working state goes with it, before the pages are looked at.
        CPptImporter importer(this);
        result = importer.Import(path);
        // noSlides is only ever true when the importer itself succeeded.
        if (noSlides) *noSlides = result && importer.HoldsNoSlides();
    }
    // An import that succeeded but produced no pages still returns 0.
    if (!result || m_pages.empty()) return 0;
    GoToPage(0);
    return result;
}
