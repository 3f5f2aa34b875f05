// The document side of imports: pending formats, text and marks at the insertion point,
// tables described cell by cell, inline and floating pictures, and the page set-up of a
// word document.
#include "control/document/DocImportSink.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/document/PagePlacement.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/exchange/RtfReader.h"
#include "control/exchange/WordImport.h"
#include "control/objects/PictureObject.h"
#include "control/objects/TableObject.h"
#include "control/text/DateField.h"
#include "control/text/ElementCodes.h"
#include "control/text/HyperlinkElement.h"
#include "control/text/ParaMark.h"
#include "control/text/PictureElement.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"

namespace {

// The line-spacing value every imported paragraph format gets, whatever spacing the reader
// reports.
constexpr int kSingleSpacing = 4;
constexpr int kPictureLoweringBase = 8;  // pixels of an offset that do not lower a picture
// Page set-up from a file stays within these millimetres, so that a damaged file cannot
// leave the text no room to flow.
constexpr int kMinPaperMm = 50;
// The page-size setters clamp each dimension to this range, so a file asking for 1000 twips (18
// mm) gets 50 mm.
constexpr int kMaxPaperMm = 1000;

// Millimetres to the nearest whole one: exports write truncated twips, so truncating
// again here would shrink the paper and margins by a millimetre on every round trip.
int TwipsToNearestMm(int twips) {
    // 11906 twips give 11906 x 25.4 / 1440 = 210.009, so 210 mm; 566 twips give 9.98, rounded to
    // 10 where truncation would give 9.
    return (int)std::lround((double)twips * 25.4 / 1440.0);
}

// The starting format of a sink and the format each new paragraph falls back to.
CCharFormat DefaultCharFormat() {
    CCharFormat format;  // "Times New Roman", size 210, no attributes, the automatic colour
    return format;
}

CString Face(const wchar_t* face) {
    // A null face becomes an empty string for InsertText.
    return face ? CString(face) : CString();
}

CWordDoc* AsWordDoc(CQivDoc* document) {
    // Null for a null document or a document that is not a word document; this gates the page
    // set-up and picks the word-page placement paths.
    return document && document->IsWordDoc() ? static_cast<CWordDoc*>(document) : nullptr;
}

}  // namespace

// Without an explicit page the document's current page is used; the page is null only when both
// are missing.
CDocImportSink::CDocImportSink(CQivDoc* document, CParagraph* target, int index, Mode mode, CQivPage* page)
    : m_pDocument(document),
      m_pPage(page       ? page
              : document ? document->GetCurrentPage()
                         : nullptr),
      m_pTarget(target),
      m_index(index),
      m_mode(mode),
      m_charFormat(DefaultCharFormat()) {}

CDocImportSink::~CDocImportSink() {
    // ImportEndTable hands a finished table to its object and nulls this pointer, so only an
    // unfinished table is deleted here.
    delete m_pTable;  // a table still being described when the reader stopped
}

// --- page set-up ----------------------------------------------------------------------------

bool CDocImportSink::TakesPageSetup() const {
    // Pastes and non-word documents ignore every page set-up call.
    return m_mode == kFileImport && AsWordDoc(m_pDocument) != nullptr;
}

void CDocImportSink::ImportSetPageSetup(int width, int height, int left, int right, int top, int bottom) {
    if (!TakesPageSetup()) return;
    // Width and height go first because each margin is limited by the page size then in effect.
    ImportSetPageWidth(width);
    ImportSetPageHeight(height);
    ImportSetMarginLeft(left);
    ImportSetMarginRight(right);
    ImportSetMarginTop(top);
    ImportSetMarginBottom(bottom);
}

void CDocImportSink::ImportSetPageWidth(int twips) {
    if (!TakesPageSetup()) return;
    int w = 0, h = 0;
    // The current size is read so that only the width changes and the height stays as it is.
    m_pDocument->GetPageSize(w, h);
    m_pDocument->SetPageSize(std::clamp(TwipsToNearestMm(twips), kMinPaperMm, kMaxPaperMm), h);
}

void CDocImportSink::ImportSetPageHeight(int twips) {
    if (!TakesPageSetup()) return;
    int w = 0, h = 0;
    m_pDocument->GetPageSize(w, h);
    m_pDocument->SetPageSize(w, std::clamp(TwipsToNearestMm(twips), kMinPaperMm, kMaxPaperMm));
}

namespace {

// A margin of at most a third of the paper, so the text keeps a third of it.
void SetMargin(CWordDoc* doc, int which, int twips) {
    int w = 0, h = 0;
    doc->GetPageSize(w, h);
    CRect m = doc->GetMargins();
    // Left and right are limited by the width, top and bottom by the height: on a 210 mm page a
    // left margin is at most 70 mm, and a negative one becomes 0.
    const int limit = (which == 0 || which == 2) ? w / 3 : h / 3;
    const int mm = std::clamp(TwipsToNearestMm(twips), 0, limit);
    // which is 0 for left, 1 for top, 2 for right, and anything else for bottom.
    switch (which) {
    case 0: m.left = mm; break;
    case 1: m.top = mm; break;
    case 2: m.right = mm; break;
    default: m.bottom = mm; break;
    }
    doc->SetMargins(m);
}

}  // namespace

void CDocImportSink::ImportSetMarginLeft(int twips) {
    if (TakesPageSetup()) SetMargin(AsWordDoc(m_pDocument), 0, twips);
}
void CDocImportSink::ImportSetMarginTop(int twips) {
    if (TakesPageSetup()) SetMargin(AsWordDoc(m_pDocument), 1, twips);
}
void CDocImportSink::ImportSetMarginRight(int twips) {
    if (TakesPageSetup()) SetMargin(AsWordDoc(m_pDocument), 2, twips);
}
void CDocImportSink::ImportSetMarginBottom(int twips) {
    if (TakesPageSetup()) SetMargin(AsWordDoc(m_pDocument), 3, twips);
}

// --- formats --------------------------------------------------------------------------------

void CDocImportSink::ImportSetCharFormat(const wchar_t* face, int size, int bold, int italic, int underline,
                                         COLORREF colour) {
    ImportSetFontFace(face);
    ImportSetFontSize(size);
    ImportSetBold(bold);
    ImportSetItalic(italic);
    ImportSetUnderline(underline);
    ImportSetColor(colour);
}

void CDocImportSink::ImportSetFontFace(const wchar_t* face) {
    // A null or empty face keeps the face already in the format.
    if (face && *face) m_charFormat.face = face;
}
void CDocImportSink::ImportSetFontSize(int size) {
    // The format holds 16 bits; a size out of range must not turn negative.
    m_charFormat.size = (int16_t)std::clamp(size, 1, 32767);
}
void CDocImportSink::ImportSetBold(int bold) {
    m_charFormat.bold = (uint8_t)bold;
}
void CDocImportSink::ImportSetItalic(int italic) {
    m_charFormat.italic = (uint8_t)italic;
}
void CDocImportSink::ImportSetUnderline(int kind) {
    m_charFormat.underline = (uint8_t)kind;
}
void CDocImportSink::ImportSetColor(COLORREF colour) {
    m_charFormat.colour = colour;
}

void CDocImportSink::ImportSetParagraphFormat(int firstIndent, int leftIndent, int rightIndent, int alignment) {
    // A new paragraph format resets the character format to the defaults but keeps its size, so
    // bold, italic, underline, face and colour do not carry into the next paragraph.
    m_paraFormat.firstIndent = firstIndent;
    m_paraFormat.leftIndent = leftIndent;
    m_paraFormat.rightIndent = rightIndent;
    m_paraFormat.alignment = (uint8_t)alignment;
    m_paraFormat.lineSpacing = kSingleSpacing;
    const int16_t size = m_charFormat.size;
    m_charFormat = DefaultCharFormat();
    m_charFormat.size = size;
}

// --- content --------------------------------------------------------------------------------

CElementRow* CDocImportSink::ContentRow(int*& index) {
    // While a table cell is selected, content goes into it at its own counter; otherwise into the
    // target at m_index. The counter is handed back by pointer, so each caller advances the right
    // one.
    if (m_pCell) {
        index = &m_cellIndex;
        return m_pCell;
    }
    index = &m_index;
    return m_pTarget;
}

void CDocImportSink::ImportInsertText(const wchar_t* cjkFace, const wchar_t* latinFace, const wchar_t* text) {
    int* index = nullptr;
    CElementRow* row = ContentRow(index);
    // Without a target or a cell, or with null text, nothing is inserted.
    if (!row || !text) return;
    row->InsertText(*index, text, m_charFormat, Face(cjkFace), Face(latinFace));
}

void CDocImportSink::ImportEndParagraph() {
    int* index = nullptr;
    CElementRow* row = ContentRow(index);
    if (!row) return;
    // Each paragraph end is a mark carrying the current character and paragraph formats; the
    // counter moves past it.
    auto mark = new CParaMark(m_pDocument, row, kCodeParaBreak);
    mark->format = m_charFormat;
    mark->paraFormat = m_paraFormat;
    row->InsertAt((*index)++, mark);
}

void CDocImportSink::ImportInsertHyperlink(const wchar_t* text, const wchar_t* address) {
    int* index = nullptr;
    CElementRow* row = ContentRow(index);
    if (!row) return;
    auto link = new CHyperlinkElement(m_pDocument, row);
    link->linkType = kLinkTypeWeb;
    // A null address or text becomes an empty string.
    link->address = address ? address : L"";
    link->format = m_charFormat;
    row->InsertAt((*index)++, link);
    link->SetDisplayText(text ? text : L"", m_charFormat, L"SimSun", L"Times New Roman");
}

void CDocImportSink::ImportInsertDateField() {
    int* index = nullptr;
    CElementRow* row = ContentRow(index);
    if (!row) return;
    auto field = new CDateField(m_pDocument, row);
    field->format = m_charFormat;
    row->InsertAt((*index)++, field);
}

// --- tables ---------------------------------------------------------------------------------

bool CDocImportSink::ImportBeginTable(int rows, int columns, const int* widths) {
    // Empty tables, tables over the import limits and single-cell tables are all refused.
    if (rows < 1 || columns < 1 || rows > kImportMaxTableRows || columns > kImportMaxTableColumns ||
        (rows == 1 && columns == 1))
        return false;
    // A page is needed because ImportEndTable places the table as an object on it.
    if (!m_pPage) return false;
    // An unfinished earlier table is dropped, and the cell pointer is cleared so that no content
    // goes into the deleted table.
    delete m_pTable;
    m_pTable = nullptr;
    m_pCell = nullptr;
    auto table = new CTableElement(m_pDocument, nullptr);
    std::vector<int32_t> w;
    // Exactly `columns` widths are copied; without widths Create receives null.
    if (widths) w.assign(widths, widths + columns);
    if (!table->Create(rows, columns, widths ? w.data() : nullptr)) {
        delete table;
        return false;
    }
    m_pTable = table;
    return true;
}

void CDocImportSink::ImportMergeRowCells(int row, const unsigned char* flags) {
    // Only the row index is checked; flags is passed on as given.
    if (!m_pTable || !flags || row < 0 || row >= m_pTable->rowCount) return;
    m_pTable->MergeRowCells(row, flags);
}

void CDocImportSink::ImportSelectCell(int row, int column, int alignment, int verticalAlignment, int continuesMerge) {
    if (!m_pTable) return;
    // A cell out of range clears the cell, so the content that follows goes to the target at
    // m_index.
    if (row < 0 || column < 0 || row >= m_pTable->rowCount || column >= m_pTable->columnCount) {
        m_pCell = nullptr;
        return;
    }
    m_pCell = m_pTable->SelectCell(row, column, (uint8_t)alignment, (uint8_t)verticalAlignment, continuesMerge);
    // Each newly selected cell is filled from its start.
    m_cellIndex = 0;
}

int CDocImportSink::NextObjectTop() {
    CQivPage* page = m_pPage;
    int top = 0;
    CWordPage* wordPage = AsWordDoc(m_pDocument) ? AsWordDoc(m_pDocument)->GetWordPage() : nullptr;
    // On the word page body, the top is the bottom of the element at the insertion point plus the
    // gap: an element at y 2000 with height 300 gives 2300 plus kImportObjectGap. Elsewhere it is
    // below the caret line.
    if (wordPage && (m_mode != kPaste || m_pTarget == wordPage)) {
        // Below the text laid out so far at the insertion point.
        const int i = std::min(m_index, wordPage->GetCount() - 1);
        if (i >= 0) {
            CInlineElement* e = wordPage->GetAt(i);
            top = e->y + e->height + kImportObjectGap;
        }
    } else if (page && m_pTarget) {
        top = page->GetCaretLineBottom() + kImportObjectGap;
    }
    // Never above the bottom of the last object placed, so successive objects stack downward.
    return std::max(top, m_nextObjectTop);
}

int CDocImportSink::InsertionLineTop(CWordPage* page) {
    const int i = std::min(m_index, page->GetCount() - 1);
    // The top of the element at the insertion point (0 on an empty page), but not above the last
    // object placed.
    return std::max(i >= 0 ? (int)page->GetAt(i)->y : 0, m_nextObjectTop);
}

void CDocImportSink::LayOutTextSoFar(CWordPage* page) {
    page->BuildRegions();
    // Text goes in at the insertion point only, so what lies before the last layout's
    // insertion point stands where that layout put it.
    if (m_pTarget != page || m_laidOutTo < 0 || m_laidOutTo > m_index || m_index >= page->GetCount()) {
        page->Relayout(1);
    } else {
        CTextPos caret, anchor;
        page->GetSelection(caret, anchor);
        // The range from the last laid-out point to the insertion point is selected around
        // Relayout(0), and the previous selection is restored after it.
        page->SetSelection(CTextPos(m_index, page->GetPath()), CTextPos(m_laidOutTo, page->GetPath()));
        page->Relayout(0);
        page->SetSelection(caret, anchor);
    }
    // Remembered so that the next layout starts from here.
    m_laidOutTo = m_index;
}

void CDocImportSink::ImportEndTable() {
    if (!m_pTable) return;
    CTableElement* table = m_pTable;
    // The pointers are cleared before the object takes the table, so the destructor will not
    // delete a table that is now owned.
    m_pTable = nullptr;
    m_pCell = nullptr;
    // Not checked for null: ImportBeginTable refused to start a table without a page.
    CQivPage* page = m_pPage;
    auto object = new CTableObject(m_pDocument, page->GetObjectList());
    object->SetTable(table);
    // The table is laid out and the object sized to it before the bounds are measured.
    table->RecalcLayout(1);
    object->FollowTableSize(1);
    CRect bounds;
    object->GetBoundRect(bounds);
    int left = 0, top = 0;
    if (CWordDoc* doc = AsWordDoc(m_pDocument)) {
        CWordPage* wordPage = doc->GetWordPage();
        LayOutTextSoFar(wordPage);
        CRect text;
        wordPage->GetPageTextRect(text, 0);
        // Centred in the text: with text from 1440 and 9000 wide and a table 6000 wide, left is
        // 1440 + 1500 = 2940.
        left = text.left + (text.Width() - bounds.Width()) / 2;
        // A file's table stands on the line where the text goes on, so that the text after it
        // flows below it; a pasted one below that line.
        top = m_mode == kPaste ? NextObjectTop() : InsertionLineTop(wordPage);
    } else {
        CRect pageRect;
        page->GetPageRect(pageRect);
        left = pageRect.left + (pageRect.Width() - bounds.Width()) / 2;
        // Other documents: at the top of the page, or below the last object placed.
        top = std::max((int)pageRect.top, m_nextObjectTop);
    }
    // Moves the object so that the top-left of its bounds lands on (left, top).
    object->Offset(left - bounds.left, top - bounds.top);
    page->GetObjectList()->Add(object);
    object->GetBoundRect(bounds);
    // The next table or picture goes below this one.
    m_nextObjectTop = bounds.bottom;
}

// --- pictures -------------------------------------------------------------------------------

void CDocImportSink::ImportInsertPicture(const wchar_t* path, int offset, int width, int height, int scaleX,
                                         int scaleY) {
    if (!path) return;
    int* index = nullptr;
    CElementRow* row = ContentRow(index);
    // Without a row the picture floats instead, with its own size, no wrap and centred.
    if (!row) {
        ImportInsertFloatingPicture(path, width, height, 0, 0);
        return;
    }
    auto picture = new CPictureElement(m_pDocument, row, CString(path));
    if (width && height && scaleX && scaleY) {
        // Both values must be nonzero. For width 2000 and scaleX 500: 2000 x 500 / 1000 = 1000,
        // then x 11 / 10 = 1100. The 64-bit product keeps large values from overflowing.
        picture->width = (int32_t)((long long)width * scaleX / 1000 * 11 / 10);
        picture->height = (int32_t)((long long)height * scaleY / 1000 * 11 / 10);
        // The whole height stands above the baseline until an offset lowers it.
        picture->ascent = picture->height;
    }
    if (offset != 0) {
        CWnd* desktop = CWnd::GetDesktopWindow();
        // Pixels past 8 lower the picture: an offset of 12 on a 96-dpi desktop is 4 pixels, or 60
        // twips taken off the ascent; an offset below 8 raises it.
        picture->ascent -= WndPixelsToTwips(desktop, 1.0, offset - kPictureLoweringBase);
    }
    picture->format = m_charFormat;
    row->InsertAt((*index)++, picture);
    // The picture file is deleted once the element is in the row, as on every path that takes a
    // path.
    DeleteFileForced(path);
}

CSize CDocImportSink::ShownPageSize() {
    CRect shown(0, 0, 0, 0);
    // The host's page rectangle in pixels, converted to twips by the document.
    if (CDocumentHost* host = m_pPage->GetHost()) host->GetPageRect(shown);
    CPoint size(0, 0);
    if (shown.Width() > 0 && shown.Height() > 0) m_pDocument->PixelsToTwipsPair(size, shown.Width(), shown.Height());
    // Falls back to the page's own rectangle when there is no host or the converted size is not
    // positive.
    if (size.x > 0 && size.y > 0) return CSize(size.x, size.y);
    CRect pageRect;
    m_pPage->GetPageRect(pageRect);
    return CSize(pageRect.Width(), pageRect.Height());
}

void CDocImportSink::ImportInsertFloatingPicture(const wchar_t* path, int width, int height, int wrap, int left) {
    if (!path) return;
    if (!m_pPage) {
        // The file is deleted even when there is no page to place the picture on.
        DeleteFileForced(path);
        return;
    }
    CQivPage* page = m_pPage;
    auto object = new CPictureObject(m_pDocument, page->GetObjectList(), path);
    // Wrap values outside 0..3 are clamped to the nearest end.
    object->wrap = (BYTE)std::clamp(wrap, 0, 3);
    CSize natural;
    object->GetNaturalSize(natural);
    CDocumentHost* host = page->GetHost();
    // The natural size in pixels becomes twips at zoom 1, measured on the host's canvas, or on the
    // desktop without a host.
    const CPoint own =
        WndPointPixelsToTwips(host ? host->GetCanvas() : CWnd::GetDesktopWindow(), 1.0, natural.cx, natural.cy);
    int w = own.x, h = own.y;
    CRect placed;
    CWordDoc* doc = AsWordDoc(m_pDocument);
    CWordPage* wordPage = doc ? doc->GetWordPage() : nullptr;
    if (wordPage && (m_mode != kPaste || m_pTarget == wordPage)) {
        LayOutTextSoFar(wordPage);
        CRect text;
        wordPage->GetPageTextRect(text, 0);
        // On the word page body, a size given by the file overrides the natural size and is not
        // fitted; a nonzero left is taken from the text's left edge, otherwise the picture is
        // centred.
        if (width > 0 && height > 0) {
            w = width;
            h = height;
        }
        const int x = left != 0 ? text.left + left : text.left + (text.Width() - w) / 2;
        // A file's picture stands on the line where the text goes on, so that the text after
        // it flows below or beside it as its wrap says; a pasted one below that line.
        const int y = m_mode == kPaste ? NextObjectTop() : InsertionLineTop(wordPage);
        placed.SetRect(x, y, x + w, y + h);
    } else if (wordPage) {
        // A text box or a table cell of a word page: below the line at the caret.
        CRect text;
        wordPage->GetPageTextRect(text, 0);
        const CSize shown = ShownPageSize();
        CPoint origin(0, 0);
        CSize size(w, h);
        // In a text box or a cell, the picture is fitted without enlarging into two thirds of the
        // text area, and never beyond the shown page.
        FitRect(w, h, std::min(text.Width() * 2 / 3, (int)shown.cx), std::min(text.Height() * 2 / 3, (int)shown.cy),
                origin, size);
        const int x = text.left + kWordObjectIndent;
        const int y = std::max(page->GetCaretLineBottom() + kNewObjectGap, m_nextObjectTop);
        // Each side is at least 1 twip.
        placed.SetRect(x, y, x + std::max((int)size.cx, 1), y + std::max((int)size.cy, 1));
    } else {
        CRect pageRect;
        page->GetPageRect(pageRect);
        const CSize shown = ShownPageSize();
        CPoint origin(0, 0);
        CSize size(w, h);
        // Other documents: a shown page of 12000 x 9000 gives an 8000 x 6000 box, and a 4000 x
        // 3000 picture keeps its size with origin (2000, 1500), centred in that box.
        FitRect(w, h, shown.cx * 2 / 3, shown.cy * 2 / 3, origin, size);
        placed.SetRect(pageRect.left + origin.x, pageRect.top + origin.y,
                       pageRect.left + origin.x + std::max((int)size.cx, 1),
                       pageRect.top + origin.y + std::max((int)size.cy, 1));
    }
    object->SetRect(placed.left, placed.top, placed.right, placed.bottom);
    page->GetObjectList()->Add(object);
    DeleteFileForced(path);
    // The next table or picture goes below this one.
    m_nextObjectTop = placed.bottom;
}

// --- drivers ----------------------------------------------------------------------------------

int ImportRtfFile(CQivDoc* document, const wchar_t* path) {
    // Without a document or current page nothing is read and 0 is answered.
    if (!document || !document->GetCurrentPage()) return 0;
    // File import into the current page from its start, so a word document also takes the file's
    // page set-up.
    CDocImportSink sink(document, document->GetCurrentPage(), 0, CDocImportSink::kFileImport);
    CRtfReader reader(sink);
    return reader.ParseFile(path);
}

int ImportRtfData(CQivDoc* document, const void* data, size_t length, CParagraph* target, CQivPage* page) {
    if (!document) return 0;
    // A paste starts at the target's caret, or at 0 without a target.
    const int start = target ? target->GetCaretPos().index : 0;
    CDocImportSink sink(document, target, start, CDocImportSink::kPaste, page);
    CRtfReader reader(sink);
    const int result = reader.ParseMemory(data, length);
    if (target) {
        CTextPos pos = target->GetCaretPos();
        // After parsing, the caret is put after the pasted content and the selection collapses
        // onto it.
        pos.index = sink.GetInsertionIndex();
        target->SetSelection(pos, pos);
    }
    return result;
}

WordOpenResult ImportWordFile(CQivDoc* document, const wchar_t* path) {
    // Without a document or current page, cannotOpen is answered and no file is read.
    if (!document || !document->GetCurrentPage()) return WordOpenResult::cannotOpen;
    CDocImportSink sink(document, document->GetCurrentPage(), 0, CDocImportSink::kFileImport);
    return ImportWordDocument(sink, path);
}
