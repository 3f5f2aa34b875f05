/*
 * Keeps one CWordPage for the whole document: the constructor creates it, the destructor deletes
 * it, and most methods do nothing or return early when it is missing. StoreBody first rebuilds the
 * character-format list and the media-use marks from what the page uses, then writes the layout
 * and header fields and the page. ReadBody reads the layout fields back in the same order, checks
 * them, and loads the page. Open picks a reader by the path's ending; the QIV and RTF readers
 * first run a throwaway CWordDoc on the file so that a bad file leaves this one as it was.
 * DrawHeaderAndPageNumber paints the header rule, the header text and the page number around each
 * printed page's text area.
 */
#include "control/document/MemoryStore.h"
#include "control/document/WordDoc.h"

#include <algorithm>
#include <vector>
#include "control/base/ControlCodes.h"
#include "control/base/UserPort.h"
#include "control/base/EditState.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/document/DocImportSink.h"
#include "control/base/DocumentHost.h"
#include "control/document/PlainTextImport.h"
#include "control/document/QivFile.h"
#include "control/document/WordPage.h"
#include "control/exchange/WordImport.h"
#include "control/drawing/BoardElement.h"
#include "control/res/StringIds.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/File.h"

IMPLEMENT_DYNAMIC(CWordDoc, CQivDoc)

namespace {

// Default paper in millimetres; the constructor copies these into the page width and height.
constexpr int kDefaultPaperWidthMm = 200;
constexpr int kDefaultPaperHeightMm = 287;
// Paper and margins a file may bring (millimetres): 501 stacked pages of the largest
// paper still fit the coordinate range.
constexpr int kMaxWordPaperMm = 5000;
// A plain-text file larger than this is not read into memory.
constexpr uint64_t kMaxTextFileBytes = 256u * 1024 * 1024;
// The header rule and its text keep this distance (twips).
constexpr int kHeaderRuleGap = 52;

}  // namespace

CWordDoc::CWordDoc() {
    m_pageWidth = kDefaultPaperWidthMm;
    m_pageHeight = kDefaultPaperHeightMm;
    m_autoForeColor = 0;
    m_autoBackColor = 0xFFFFFF;
    SetDocPath(CString());
    // Creates the page at once, so a new document already has an empty page to type into.
    CreatePage();
}

CWordDoc::~CWordDoc() {
    DeletePage();
}

// The index is ignored: there is only one page.
CQivPage* CWordDoc::GetPage(int) {
    return m_pPage;
}

CQivPage* CWordDoc::GetCurrentPage() {
    return m_pPage;
}

// Deletes any old page first, so at most one page is ever owned.
void CWordDoc::CreatePage() {
    DeletePage();
    m_pPage = new CWordPage(this);
}

void CWordDoc::DeletePage() {
    delete m_pPage;
    m_pPage = nullptr;
}

// With no page at all the document counts as blank too.
bool CWordDoc::IsBlank() {
    if (!m_pPage) return true;
    return m_pPage->GetCount() <= 1 && m_pPage->GetObjectList()->GetCount() == 0 &&
           m_pPage->GetStrokes()->GetCount() == 0;
}

// The CRect carries four margin widths, not a rectangle; nothing is checked here, and ReadBody
// validates the values before it calls this.
void CWordDoc::SetMargins(const CRect& margins) {
    m_marginLeft = margins.left;
    m_marginTop = margins.top;
    m_marginRight = margins.right;
    m_marginBottom = margins.bottom;
}

// For example, 0 becomes 1 and 7 becomes 4.
void CWordDoc::SetColumnCount(int count) {
    m_columnCount = std::clamp(count, 1, 4);
}

// --- file body -------------------------------------------------------------------------------

void CWordDoc::StoreBody(CArchive& ar, int mode) {
    // Only what the page uses goes into the file.
    CMediaList* media = GetMediaList();
    // The format list is emptied and the media-use marks are cleared before the page collects, so
    // entries left from an earlier store are not written; CountUsed must follow the collection.
    CCharFormatList* formats = GetCharFormatList();
    formats->DeleteAll();
    media->ClearUsed();
    if (m_pPage) {
        m_pPage->CollectFormats(mode);
        m_pPage->CollectMedia(mode);
    }
    media->CountUsed();
    StoreHeadThenPages(
        ar, *formats,
        [&](CArchive& out) {
            StoreBodyLists(out, mode);
            // These fields follow the lists in exactly the order ReadBody reads them; adding or
            // moving one breaks reading of existing files.
            out << (INT32)m_pageWidth << (INT32)m_pageHeight;
            out << (INT32)m_marginLeft << (INT32)m_marginTop << (INT32)m_marginRight << (INT32)m_marginBottom;
            out << (INT32)m_columnCount << (INT32)m_columnSpacing;
            // The casts fix the width of each field: the flags and style go out as single bytes
            // because ReadBody reads them into BYTE.
            out << pageNumberFace << (INT32)pageNumberSize << (BYTE)pageNumberStyle << (BYTE)pageNumberOnFirst;
            out << headerText << headerFace << (INT32)headerSize << (BYTE)headerRule << (BYTE)headerOnFirst;
            out << (INT32)m_autoForeColor << (INT32)m_autoBackColor;
            StoreReservedInts(out, kBodyReservedInts);
            StoreReservedStrings(out, kReservedStrings);
        },
        [&](CArchive& out) {
            if (m_pPage) m_pPage->Store(out, mode);
        });
}

void CWordDoc::ReadBody(CArchive& ar) {
    GetMediaList()->Load(ar, kRecordModeDocument);
    GetCharFormatList()->DeleteAll();
    GetCharFormatList()->Load(ar, kRecordModeDocument, GetRecordVersion());
    GetPalette()->Load(ar);
    // Everything is read into locals and checked before any member changes, so a throw leaves the
    // layout fields as they were; the media, format and palette lists are already replaced by
    // then.
    INT32 width, height, left, top, right, bottom, columns, spacing;
    ar >> width >> height >> left >> top >> right >> bottom >> columns >> spacing;
    auto sane = [](INT32 mm) { return mm >= 0 && mm <= kMaxWordPaperMm; };
    // For example, width 210 with margins 20 and 20 passes (40 < 210), but left 100 with right 110
    // fails (210 >= 210). Zero or negative paper also fails.
    if (width <= 0 || height <= 0 || !sane(width) || !sane(height) || !sane(left) || !sane(top) || !sane(right) ||
        !sane(bottom) || left + right >= width || top + bottom >= height || spacing < 0 || spacing > kMaxWordPaperMm)
        AfxThrowArchiveException(CArchiveException::genericException);
    CString numberFace, text, face;
    INT32 numberSize, size, fore, back;
    BYTE numberStyle, numberFirst, rule, headerFirst;
    ar >> numberFace >> numberSize >> numberStyle >> numberFirst;
    ar >> text >> face >> size >> rule >> headerFirst;
    ar >> fore >> back;
    SkipReservedInts(ar, kBodyReservedInts);
    SkipReservedStrings(ar, kReservedStrings);

    m_pageWidth = width;
    m_pageHeight = height;
    SetMargins(CRect(left, top, right, bottom));
    // A count outside 1-4 would leave the text no column to flow in.
    SetColumnCount(columns);
    m_columnSpacing = spacing;
    pageNumberFace = numberFace;
    pageNumberSize = numberSize;
    pageNumberStyle = numberStyle;
    pageNumberOnFirst = numberFirst;
    headerText = text;
    headerFace = face;
    headerSize = size;
    headerRule = rule;
    headerOnFirst = headerFirst;
    m_autoForeColor = fore;
    m_autoBackColor = back;
    if (!m_pPage) CreatePage();
    // Undo snapshots of the previous content would not fit the page that is about to be loaded.
    m_pPage->ClearUndo();
    m_pPage->Load(ar, kRecordModeDocument);
}

// --- opening -----------------------------------------------------------------------------------

namespace {

CString PathEnding(const CString& path) {
    // Upper-cased so that ".doc" and ".DOC" match alike.
    CString ending = path.Right(4);
    ending.MakeUpper();
    return ending;
}

void ReportUnreadable(const CString& path) {
    DocumentMessageBox(QivOpenErrorText(QivOpenError::cannotRead, path), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

bool CWordDoc::Open(const CString& path) {
    const CString ending = PathEnding(path);
    bool opened = false;
    // DOC and RTF failures are reported inside their readers; plain text is reported here, because
    // OpenTextFile says nothing itself.
    if (ending == L".DOC") {
        opened = OpenDocFile(path);
    } else if (ending == L".RTF") {
        opened = OpenRtfFile(path);
    } else if (ending == L".TXT") {
        opened = OpenTextFile(path);
        if (!opened) ReportUnreadable(path);
    } else if (ending == L".QIV") {
        // Returns directly: OpenQiv sets the path and the modified flag itself.
        return OpenQiv(path);
    } else {
        DocumentMessageBox(QivOpenErrorText(QivOpenError::notQiv, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // An imported file is saved under a new name: the path makes Save ask for one.
    if (opened) SetDocPath(path);
    return opened;
}

bool CWordDoc::OpenQiv(const CString& path) {
    std::vector<BYTE> bytes;
    QivOpenError error = QivOpenError::none;
    if (!ReadWholeFile(path, bytes, kMaxQivFileBytes)) {
        error = QivOpenError::cannotRead;
    } else {
        // A trial read first: nothing of this document is touched unless the file is sound.
        CWordDoc trial;
        trial.m_reportsOverflow = false;
        error = trial.LoadFromBytes(bytes, kQivKindWord);
    }
    // The same bytes are loaded into this document only after the trial succeeded; an error from
    // this second load is still reported.
    if (error == QivOpenError::none) error = LoadFromBytes(bytes, kQivKindWord);
    if (error != QivOpenError::none) {
        DocumentMessageBox(QivOpenErrorText(error, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetDocPath(path);
    SetModifiedFlag(FALSE);
    if (CDocumentHost* host = GetHost()) host->Redraw();
    return true;
}

bool CWordDoc::OpenDocFile(const CString& path) {
    // An RTF file under a ".doc" name is read as RTF; only the bytes actually there count.
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
        ReportUnreadable(path);
        return false;
    }
    // RTF files begin with "{\rtf", so bytes 2 to 4 are "rtf". A read that throws leaves got at 0,
    // and the file then goes to the Word reader, as a file shorter than five bytes does.
    BYTE bytes[5] = {};
    UINT got = 0;
    try {
        got = file.Read(bytes, sizeof bytes);
    } catch (CException* e) {
        e->Delete();
    }
    file.Close();
    if (got >= 5 && bytes[2] == 'r' && bytes[3] == 't' && bytes[4] == 'f') return OpenRtfFile(path);
    return OpenWordFile(path);
}

bool CWordDoc::OpenWordFile(const CString& path) {
    if (!m_pPage) return false;
    // The reader checks the file before it reports anything, so a refused file leaves this
    // document untouched.
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // The wait cursor is restored whatever the result.
    const WordOpenResult result = ImportWordFile(this, path);
    SetCursor(previous);
    if (result != WordOpenResult::ok) {
        // Every result other than ok gets the same message.
        DocumentMessageBox(WordProtectedText(path), MB_OK);
        return false;
    }
    // Both calls lay the text out again: FitImportedObjects moves objects, and the text then has
    // to reflow around their new places.
    FinishImport();
    FitImportedObjects();
    SetModifiedFlag(FALSE);
    return true;
}

bool CWordDoc::OpenRtfFile(const CString& path) {
    if (!m_pPage) return false;
    // A trial read first: a file the reader gives up on leaves this document untouched.
    {
        // The trial lives only in this block, so it is destroyed before the real read starts.
        CWordDoc trial;
        trial.m_reportsOverflow = false;
        if (!ImportRtfFile(&trial, path)) {
            ReportUnreadable(path);
            return false;
        }
    }
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const int read = ImportRtfFile(this, path);
    SetCursor(previous);
    if (!read) {
        // The file changed between the two reads: what was read stays, as an import.
        ReportUnreadable(path);
    }
    FinishImport();
    FitImportedObjects();
    SetModifiedFlag(FALSE);
    return read != 0;
}

bool CWordDoc::OpenTextFile(const CString& path) {
    if (!m_pPage) return false;
    std::vector<uint8_t> bytes;
    // A file that cannot be read in full within the size limit inserts nothing.
    if (!ReadWholeFile(path, bytes, kMaxTextFileBytes)) return false;
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const std::vector<CString> runs = SplitPlainText(bytes.data(), bytes.size());
    CEditState* state = m_pPage->GetEditState();
    // When another object's text is active, the page's own flowing text is made active so the runs
    // go into it.
    if (m_pPage->GetActiveText() != m_pPage) state->SetActiveObject(m_pPage);
    // Every run is inserted between this call and EndTextPaste, each with the faces and character
    // format the edit state holds now.
    m_pPage->BeginTextPaste(false);
    for (const CString& run : runs)
        m_pPage->InsertFormattedText(run, state->cjkFace, state->latinFace, state->charFormat);
    m_pPage->EndTextPaste();
    SetCursor(previous);
    FinishImport();
    SetModifiedFlag(FALSE);
    return true;
}

void CWordDoc::FinishImport() {
    // The selection collapses to the start of the text, whatever the import inserted.
    m_pPage->SetSelection(m_pPage->GetStartPos(), m_pPage->GetStartPos());
    // Regions are built before the relayout, which flows the text using them.
    m_pPage->BuildRegions();
    m_pPage->Relayout(1);
    if (CDocumentHost* host = GetHost()) {
        host->Redraw();
        host->RefreshRuler();
        host->UpdateCaret();
    }
}

void CWordDoc::FitImportedObjects() {
    if (!m_pPage) return;
    CSize used;
    m_pPage->GetUsedSize(used);
    const int w = used.cx;
    CBoardElementList* objects = m_pPage->GetObjectList();
    for (int i = 0; i < objects->GetCount(); ++i) {
        CBoardElement* object = objects->GetElement(i);
        CRect b;
        object->GetBoundRect(b);
        int left = b.left;
        // Worked example with a used width of 10000: an object spanning 9000 to 11000 (width 2000)
        // moves to 8000. One of width 12000 ending at 12500, or one starting left of 200, goes to
        // 200.
        if (b.right > w && b.Width() < w) left = w - b.Width();
        if ((b.Width() >= w && b.right > w) || left < 200) left = 200;
        // Only the horizontal position changes.
        object->Offset(left - b.left, 0);
    }
    m_pPage->BuildRegions();
    m_pPage->Relayout(1);
    if (CDocumentHost* host = GetHost()) {
        host->Redraw();
        host->RefreshRuler();
        host->RestoreFocus();
    }
}

// --- the property dialogs of objects ----------------------------------------------------------

bool CWordDoc::EditDrawingProperties(const CString& title, uint8_t& layout) {
    // The dialog edits a copy; undo is pushed only after the user accepts and before the value
    // changes, so the snapshot holds the old layout. On cancel the layout stays untouched and
    // false is returned.
    uint8_t chosen = layout;
    if (!GetUserPort().EditDrawingLayout(title, chosen)) return false;
    if (m_pPage) m_pPage->PushUndo();
    layout = chosen;
    return true;
}

bool CWordDoc::EditTableProperties(const CString& title, uint8_t& layout, CString& comment) {
    uint8_t chosen = layout;
    CString text = comment;
    if (!GetUserPort().EditTableLayout(title, chosen, text)) return false;
    if (m_pPage) m_pPage->PushUndo();
    layout = chosen;
    comment = text;
    return true;
}

// --- header and page number ----------------------------------------------------------------------

CString CWordDoc::GetPageNumberText(int n) {
    CString text;
    // Page numbers count from 1: n = 0 gives 1. A style other than 1 or 2 also gives an empty
    // text.
    if (pageNumberStyle == 0 || (n == 0 && !pageNumberOnFirst)) return text;
    if (pageNumberStyle == 1) {
        // The total is 1 when there is no page.
        const int total = m_pPage ? m_pPage->GetPageCount() : 1;
        text = LoadLangPageFormat(n + 1, total);
    } else if (pageNumberStyle == 2) {
        text.Format(LoadLangString(IDS_PAGE_NUMBER), n + 1);
    }
    return text;
}

bool CWordDoc::DrawsHeaderOn(int n) const {
    // Without a rule, the header text is not drawn either.
    return headerRule != 0 && (n != 0 || headerOnFirst);
}

void CWordDoc::DrawHeaderAndPageNumber(CDC* pDC, int n, double zoom, int dx, int dy) {
    if (!pDC || !m_pPage) return;
    CRect text;
    m_pPage->GetPageTextRect(text, n);
    CRect r = RectTwipsToPixels(pDC, zoom, text.left, text.top, text.right, text.bottom);
    r.OffsetRect(dx, dy);
    CTextContext tc(this, pDC);
    const UINT align = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    // With bottomAligned, top is where the text's bottom sits; otherwise the text starts a quarter
    // of its height below top.
    auto drawCentred = [&](const CString& s, const CString& face, int size, int top, bool bottomAligned) {
        tc.SelectFont(pDC, zoom, face, size, 0, 0, 0);
        tc.SetTextColor(pDC, kColourAutoForeground);
        const CSize extent = pDC->GetTextExtent(s, s.GetLength());
        const int x = r.left + (r.Width() - extent.cx) / 2;
        const int y = bottomAligned ? top - extent.cy : top + extent.cy / 4;
        pDC->TextOut(x, y, s);
    };
    const CString number = GetPageNumberText(n);
    // The page number goes below the bottom of the text area.
    if (!number.IsEmpty()) drawCentred(number, pageNumberFace, pageNumberSize, r.bottom, false);
    if (DrawsHeaderOn(n)) {
        const COLORREF colour = ResolveColor(kColourAutoForeground);
        const int gap = ::TwipsToPixels(pDC, zoom, kHeaderRuleGap);
        // The lowest rule line sits one gap above the top of the text area.
        const int y0 = r.top - ::TwipsToPixels(pDC, zoom, kHeaderRuleGap);
        const int thin = std::max(1, ScaleLineWidth(pDC, zoom, 2));
        // Draws count one-pixel lines, from lowest upward.
        auto rows = [&](int lowest, int count) {
            CPen pen(PS_SOLID, 1, colour);
            CPen* old = pDC->SelectObject(&pen);
            for (int i = 0; i < count; ++i) {
                pDC->MoveTo(r.left, lowest - i);
                pDC->LineTo(r.right, lowest - i);
            }
            pDC->SelectObject(old);
        };
        rows(y0, thin);
        int textBottom = y0 - thin - gap;
        if (headerRule == 2) {
            const int thick = std::max(2, ScaleLineWidth(pDC, zoom, 4));
            // The thick line starts one thin width above the thin line, leaving a gap of thin
            // pixels. For example, with thin 1 and thick 2, the thin line is at y0, and the thick
            // one covers y0 - 2 and y0 - 3.
            const int lowest = y0 - 2 * thin;
            rows(lowest, thick);
            textBottom = lowest - thick - gap;
        }
        if (!headerText.IsEmpty()) drawCentred(headerText, headerFace, headerSize, textBottom, true);
    }
    // Restores the DC's text alignment and the context's font and colour, which the drawing
    // changed.
    pDC->SetTextAlign(align);
    tc.Restore(pDC);
}
