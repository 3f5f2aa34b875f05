#include "control/document/RtfPaste.h"

#include <windows.h>
#include "control/base/MediaList.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/document/QivDoc.h"
#include "control/exchange/ImportSink.h"
#include "control/exchange/RtfReader.h"
#include "control/text/CharFormat.h"
#include "control/text/ElementCodes.h"
#include "control/text/ElementFactory.h"
#include "control/text/InlineElement.h"
#include "control/text/ParaFormat.h"
#include "control/text/ParaMark.h"
#include "control/text/Paragraph.h"
#include "control/text/TextPos.h"

namespace {

constexpr uint8_t kSingleSpacing = 4;

// Text and paragraph ends at an index of one row, in the pending formats.
class CRtfPasteSink : public CImportSink {
public:
    CRtfPasteSink(CQivDoc* document, CElementRow* row, int index) : m_document(document), m_row(row), m_index(index) {}
    int GetIndex() const { return m_index; }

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
        if (!m_row || !text) return;
        m_row->InsertText(m_index, text, m_char, cjkFace ? cjkFace : L"", latinFace ? latinFace : L"");
    }
    void ImportEndParagraph() override {
        if (!m_row) return;
        auto* mark = new CParaMark(m_document, m_row, kCodeParaBreak);
        mark->format = m_char;
        mark->paraFormat = m_para;
        m_row->InsertAt(m_index++, mark);
    }

    // Tables are refused: the reader then gives their cells' text as paragraphs.
    bool ImportBeginTable(int, int, const int*) override { return false; }
    void ImportMergeRowCells(int, const unsigned char*) override {}
    void ImportSelectCell(int, int, int, int, int) override {}
    void ImportEndTable() override {}

    // The sink owns the reader's picture files.
    void ImportInsertPicture(const wchar_t* path, int offset, int width, int height, int scaleX, int scaleY) override {
        if (!path) return;
        InsertPicture(path, offset, width, height, scaleX, scaleY);
        ::DeleteFileW(path);
    }
    void ImportInsertFloatingPicture(const wchar_t* path, int, int, int, int) override {
        if (path) ::DeleteFileW(path);
    }

private:
    // An inline picture of the file: the given size at the scales (per mille, enlarged by a
    // tenth) when all four are given, else the picture's own; lowered by the offset less 8
    // pixels.
    void InsertPicture(const wchar_t* path, int offset, int width, int height, int scaleX, int scaleY) {
        CMediaList* media = m_document ? m_document->GetMediaList() : nullptr;
        if (!m_row || !media) return;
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
        CInlineElement* element = CreateTextElement(kCodePicture, m_row);
        if (!element) return;
        element->format = m_char;
        element->SetPicture(description);
        if (offset) element->ascent -= PixelsToTwipsAt(ppi, 1.0, offset - 8);
        m_row->InsertAt(m_index++, element);
    }
    static int DesktopPixelsPerInch() {
        HDC dc = ::GetDC(nullptr);
        const int ppi = ::GetDeviceCaps(dc, LOGPIXELSY);
        ::ReleaseDC(nullptr, dc);
        return ppi > 0 ? ppi : 96;
    }

    CQivDoc* m_document;
    CElementRow* m_row;
    int m_index;
    CCharFormat m_char;
    CParaFormat m_para;
};

}  // namespace

bool PasteRtfAtCaret(CQivDoc* document, const void* data, size_t length, CParagraph* target) {
    CTextPos caret = target ? target->GetCaretPos() : CTextPos();
    CElementRow* row = target ? target->FindRow(caret) : nullptr;
    CRtfPasteSink sink(document, row, row ? caret.index : 0);
    CRtfReader reader(sink);
    const bool read = data && length > 0 && reader.ParseMemory(data, length) != 0;
    if (target && row) {
        caret.index = sink.GetIndex();
        target->SetSelection(caret, caret);
    }
    return read;
}
