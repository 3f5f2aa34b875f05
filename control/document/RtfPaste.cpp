#include "control/document/RtfPaste.h"

#include <windows.h>
#include <algorithm>
#include <memory>
#include <vector>
#include "control/base/MediaList.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/document/DocImportSink.h"
#include "control/document/DocumentHost.h"
#include "control/document/PagePlacement.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/objects/TableObject.h"
#include "control/exchange/ImportSink.h"
#include "control/exchange/RtfReader.h"
#include "control/text/CharFormat.h"
#include "control/text/ElementCodes.h"
#include "control/text/ElementFactory.h"
#include "control/text/InlineElement.h"
#include "control/text/ParaFormat.h"
#include "control/text/ParaMark.h"
#include "control/text/Paragraph.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "control/text/TextPos.h"

namespace {

constexpr uint8_t kSingleSpacing = 4;
// Larger tables, and tables of one cell, come in as text.
constexpr int kMaxImportRows = 59;
constexpr int kMaxImportColumns = 39;
// A table pasted into a word page keeps this far below the text before it.
constexpr int kTableGap = 210;

// Text, paragraph ends and pictures at an index of one row in the pending formats; a table
// is described into a new table object, whose current cell takes the text meanwhile, and
// placed on the page at its end.
class CRtfPasteSink : public CImportSink {
public:
    CRtfPasteSink(CQivPage* page, CElementRow* row, int index)
        : m_page(page), m_document(page ? page->GetDoc() : nullptr), m_target(row), m_targetIndex(index) {}
    ~CRtfPasteSink() override { delete m_table; }
    int GetIndex() const { return m_targetIndex; }

    // A paste takes no page setup.
    void ImportSetPageSetup(int, int, int, int, int, int) override {}
    void ImportSetPageWidth(int) override {}
    void ImportSetPageHeight(int) override {}
    void ImportSetMarginLeft(int) override {}
    void ImportSetMarginRight(int) override {}
    void ImportSetMarginTop(int) override {}
    void ImportSetMarginBottom(int) override {}

    void ImportSetCharFormat(const wchar_t* face, int size, int bold, int italic, int underline,
                             COLORREF colour) override {
        ImportSetFontFace(face);
        ImportSetFontSize(size);
        ImportSetBold(bold);
        ImportSetItalic(italic);
        ImportSetUnderline(underline);
        ImportSetColor(colour);
    }
    void ImportSetFontFace(const wchar_t* face) override {
        if (face) m_char.face = face;
    }
    void ImportSetFontSize(int size) override { m_char.size = (int16_t)size; }
    void ImportSetBold(int bold) override { m_char.bold = (uint8_t)bold; }
    void ImportSetItalic(int italic) override { m_char.italic = (uint8_t)italic; }
    void ImportSetUnderline(int kind) override { m_char.underline = (uint8_t)kind; }
    void ImportSetColor(COLORREF colour) override { m_char.colour = colour; }
    void ImportSetParagraphFormat(int firstIndent, int leftIndent, int rightIndent, int alignment) override {
        m_para.firstIndent = firstIndent;
        m_para.leftIndent = leftIndent;
        m_para.rightIndent = rightIndent;
        m_para.alignment = (uint8_t)alignment;
        m_para.lineSpacing = kSingleSpacing;
        const int16_t size = m_char.size;
        m_char = CCharFormat();
        m_char.size = size;
    }

    void ImportInsertText(const wchar_t* cjkFace, const wchar_t* latinFace, const wchar_t* text) override {
        CElementRow* row = Row();
        if (!row || !text) return;
        row->InsertText(Index(), text, m_char, cjkFace ? cjkFace : L"", latinFace ? latinFace : L"");
    }
    void ImportEndParagraph() override {
        CElementRow* row = Row();
        if (!row) return;
        auto* mark = new CParaMark(m_document, row, kCodeParaBreak);
        mark->format = m_char;
        mark->paraFormat = m_para;
        row->InsertAt(Index()++, mark);
    }

    void ImportInsertHyperlink(const wchar_t* text, const wchar_t* address) override {
        InsertImportedHyperlink(m_document, Row(), Index(), text, address, m_char);
    }
    void ImportInsertDateField() override { InsertImportedDateField(m_document, Row(), Index(), m_char); }

    bool ImportBeginTable(int rows, int columns, const int* widths) override {
        CBoardElementList* list = m_page ? m_page->GetObjectList() : nullptr;
        if (!list || rows > kMaxImportRows || columns > kMaxImportColumns || (rows == 1 && columns == 1)) return false;
        std::unique_ptr<CBoardElement> made(CreateBoardElement(kKindTable, list));
        auto* object = dynamic_cast<CTableObject*>(made.get());
        if (!object) return false;
        std::vector<int32_t> columnWidths;
        if (widths) columnWidths.assign(widths, widths + columns);
        auto* table = new CTableElement(m_document, object);
        if (!table->Create(rows, columns, widths ? columnWidths.data() : nullptr)) {
            delete table;
            return false;
        }
        object->SetTable(table);
        delete m_table;
        m_table = static_cast<CTableObject*>(made.release());
        m_cell = nullptr;
        return true;
    }
    void ImportMergeRowCells(int row, const unsigned char* flags) override {
        if (m_table && flags) m_table->GetTable()->MergeRowCells(row, flags);
    }
    void ImportSelectCell(int row, int column, int alignment, int verticalAlign, int mergeUp) override {
        if (!m_table) return;
        m_cell = m_table->GetTable()->SelectCell(row, column, (uint8_t)alignment, (uint8_t)verticalAlign, mergeUp);
        m_cellIndex = 0;
    }
    // Show pages: centred at the top of the page. Word pages: centred in the text area,
    // 210 twips below the line at the caret or below the object placed before.
    void ImportEndTable() override {
        if (!m_table) return;
        CBoardElementList* list = m_page->GetObjectList();
        m_table->GetTable()->RecalcLayout(1);
        m_table->FollowTableSize(1);
        CRect area;
        int top = 0;
        if (m_document && m_document->IsWordDoc()) {
            m_page->GetTextArea(area);
            top = std::max(m_page->GetCaretLineBottom() + kTableGap, m_nextTop);
        } else {
            m_page->GetPageRect(area);
            top = area.top;
        }
        m_table->x = area.left + (area.Width() - m_table->cx) / 2;
        m_table->y = top;
        list->Add(m_table);
        m_nextTop = m_table->y + m_table->cy;
        m_table = nullptr;
        m_cell = nullptr;
        m_page->RelayoutIfWordDoc();
    }

    // The sink owns the reader's picture files.
    void ImportInsertPicture(const wchar_t* path, int offset, int width, int height, int scaleX, int scaleY) override {
        if (!path) return;
        InsertPicture(path, offset, width, height, scaleX, scaleY);
        ::DeleteFileW(path);
    }
    void ImportInsertFloatingPicture(const wchar_t* path, int, int, int wrap, int) override {
        if (!path) return;
        PlaceFloatingPicture(path, wrap);
        ::DeleteFileW(path);
    }

private:
    // An inline picture of the file: the given size at the scales (per mille, enlarged by a
    // tenth) when all four are given, else the picture's own; lowered by the offset less 8
    // pixels.
    void InsertPicture(const wchar_t* path, int offset, int width, int height, int scaleX, int scaleY) {
        CMediaList* media = m_document ? m_document->GetMediaList() : nullptr;
        CElementRow* row = Row();
        if (!row || !media) return;
        PictureDescription description;
        description.mediaKey = media->Add(path, true);
        if (description.mediaKey.IsEmpty()) return;
        const int ppi = DesktopPixelsPerInch();
        if (width && height && scaleX && scaleY) {
            description.width = width * scaleX / 1000 * 11 / 10;
            description.height = height * scaleY / 1000 * 11 / 10;
        } else {
            CEmbeddedFile* file = media->Find(description.mediaKey);
            CPicture* picture = file ? file->GetPicture() : nullptr;
            if (!picture || picture->IsEmpty()) return;
            const CSize size = picture->GetSize();
            description.width = PixelsToTwipsAt(ppi, 1.0, size.cx);
            description.height = PixelsToTwipsAt(ppi, 1.0, size.cy);
        }
        CInlineElement* element = CreateTextElement(kCodePicture, row);
        if (!element) return;
        element->format = m_char;
        element->SetPicture(description);
        if (offset) element->ascent -= PixelsToTwipsAt(ppi, 1.0, offset - 8);
        row->InsertAt(Index()++, element);
    }
    // A picture object on the page at its own size fitted into two thirds of what the canvas
    // shows: from the page's corner on show pages; on word pages at the text area's left
    // edge + 200 twips, 105 twips below the line at the caret.
    void PlaceFloatingPicture(const wchar_t* path, int wrap) {
        CBoardElementList* list = m_page ? m_page->GetObjectList() : nullptr;
        if (!list || !m_document) return;
        std::unique_ptr<CBoardElement> picture(CreateBoardElement(kKindPicture, list));
        if (!picture || !picture->TakeFile(path)) return;
        picture->wrap = (BYTE)wrap;
        CSize natural;
        picture->GetNaturalSize(natural);
        CDocumentHost* host = m_page->GetHost();
        const CPoint size = WndPointPixelsToTwips(host ? host->GetCanvas() : nullptr, 1.0, natural.cx, natural.cy);
        CRect shown(0, 0, 0, 0);
        if (host) host->GetPageRect(shown);
        CPoint box;
        m_document->PixelsToTwipsPair(box, shown.Width(), shown.Height());
        CPoint origin(0, 0);
        if (m_document->IsWordDoc()) {
            CRect area;
            m_page->GetTextArea(area);
            origin = CPoint(area.left + kWordObjectIndent, m_page->GetCaretLineBottom() + kNewObjectGap);
        }
        CSize fitted((LONG)size.x, (LONG)size.y);
        if (box.x > 0 && box.y > 0) FitRect(size.x, size.y, box.x * 2 / 3, box.y * 2 / 3, origin, fitted);
        picture->x = origin.x;
        picture->y = origin.y;
        picture->cx = std::max<LONG>(fitted.cx, 1);
        picture->cy = std::max<LONG>(fitted.cy, 1);
        list->Add(picture.get());
        m_nextTop = picture->y + picture->cy;
        picture.release();
    }
    // Where content goes: the current cell of a table being described, else the target.
    CElementRow* Row() { return m_cell ? static_cast<CElementRow*>(m_cell) : m_target; }
    int& Index() { return m_cell ? m_cellIndex : m_targetIndex; }
    static int DesktopPixelsPerInch() {
        HDC dc = ::GetDC(nullptr);
        const int ppi = ::GetDeviceCaps(dc, LOGPIXELSY);
        ::ReleaseDC(nullptr, dc);
        return ppi > 0 ? ppi : 96;
    }

    CQivPage* m_page;
    CQivDoc* m_document;
    CElementRow* m_target;
    int m_targetIndex;
    CTableObject* m_table = nullptr;  // being described, not yet on the page
    CTableCell* m_cell = nullptr;
    int m_cellIndex = 0;
    int m_nextTop = 0;  // the bottom of the last table placed
    CCharFormat m_char;
    CParaFormat m_para;
};

}  // namespace

bool PasteRtfAtCaret(CQivPage* page, const void* data, size_t length, CParagraph* target) {
    CTextPos caret = target ? target->GetCaretPos() : CTextPos();
    CElementRow* row = target ? target->FindRow(caret) : nullptr;
    bool read = false;
    int index = 0;
    {
        CRtfPasteSink sink(page, row, row ? caret.index : 0);
        CRtfReader reader(sink);
        read = data && length > 0 && reader.ParseMemory(data, length) != 0;
        index = sink.GetIndex();
    }
    if (target && row) {
        caret.index = index;
        target->SetSelection(caret, caret);
    }
    return read;
}
