// CDocImportSink: builds a document from what a foreign-format reader reports. Each
// import makes its own sink, so nothing of one import survives into the next: the pending
// formats, the insertion point, the table being described and the placement of floating
// objects all live and die with the driver call.
//
// Text goes into the target text (the word page itself for a file, the active text for a
// paste) or, while a table is described, into its current cell. Tables and floating
// pictures become objects of the page, each placed below the previous one.
#pragma once
#include <cstdint>
#include "control/exchange/ImportSink.h"
#include "control/exchange/WordReader.h"
#include "control/base/CharFormat.h"
#include "control/base/ParaFormat.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CQivDoc;
class CQivPage;
class CElementRow;
class CWordPage;
class CParagraph;
class CTableElement;
class CTableCell;

// The largest table an import builds; larger ones and single cells are read as text.
constexpr int kImportMaxTableRows = 59;
constexpr int kImportMaxTableColumns = 39;
// Gap between the text at the insertion point and an object placed below it (twips).
constexpr int kImportObjectGap = 210;

class CDocImportSink : public CImportSink {
public:
    enum Mode { kFileImport = 1, kPaste = 3 };

    // The target text may be null; the insertion index starts there. Objects go to the page
    // (the document's current page when none is given).
    CDocImportSink(CQivDoc* document, CParagraph* target, int index, Mode mode, CQivPage* page = nullptr);
    ~CDocImportSink() override;

    int GetInsertionIndex() const { return m_index; }
    const CCharFormat& GetCharFormat() const { return m_charFormat; }
    const CParaFormat& GetParaFormat() const { return m_paraFormat; }

    void ImportSetPageSetup(int width, int height, int left, int right, int top, int bottom) override;
    void ImportSetPageWidth(int twips) override;
    void ImportSetPageHeight(int twips) override;
    void ImportSetMarginLeft(int twips) override;
    void ImportSetMarginRight(int twips) override;
    void ImportSetMarginTop(int twips) override;
    void ImportSetMarginBottom(int twips) override;

    void ImportSetCharFormat(const wchar_t* face, int size, int bold, int italic, int underline,
                             COLORREF colour) override;
    void ImportSetFontFace(const wchar_t* face) override;
    void ImportSetFontSize(int size) override;
    void ImportSetBold(int bold) override;
    void ImportSetItalic(int italic) override;
    void ImportSetUnderline(int kind) override;
    void ImportSetColor(COLORREF colour) override;
    // Sets the indents and alignment with single spacing, and puts the character format
    // back to the defaults but for its size.
    void ImportSetParagraphFormat(int firstIndent, int leftIndent, int rightIndent, int alignment) override;

    void ImportInsertText(const wchar_t* cjkFace, const wchar_t* latinFace, const wchar_t* text) override;
    void ImportEndParagraph() override;
    void ImportInsertHyperlink(const wchar_t* text, const wchar_t* address) override;
    void ImportInsertDateField() override;

    // Refuses more than 59 rows, more than 39 columns and a single cell.
    bool ImportBeginTable(int rows, int columns, const int* widths) override;
    void ImportMergeRowCells(int row, const unsigned char* flags) override;
    void ImportSelectCell(int row, int column, int alignment, int verticalAlignment, int continuesMerge) override;
    void ImportEndTable() override;

    // Scaled pictures measure width x scale / 1000 x 11 / 10 (likewise the height).
    void ImportInsertPicture(const wchar_t* path, int offset, int width, int height, int scaleX, int scaleY) override;
    // A word document's own text (a file, or a paste into the word page) takes the given
    // size at the left offset below the text; a paste into another text of a word document
    // fits the picture's own size into two thirds of the text area (at most what the
    // canvas shows) at the text area's left edge; a presentation fits it into two thirds of
    // what the canvas shows, centred there.
    void ImportInsertFloatingPicture(const wchar_t* path, int width, int height, int wrap, int left) override;

private:
    // The row that takes content now and its index: the current cell, else the target.
    CElementRow* ContentRow(int*& index);
    bool TakesPageSetup() const;
    // Where an object placed now starts: below the text at the insertion point, or below
    // the previous object when that is lower.
    int NextObjectTop();
    // The top of the line the insertion point stands on, or the previous object's bottom
    // when that is lower.
    int InsertionLineTop(CWordPage* page);
    // Lays the word page out far enough to know where the text at the insertion point
    // stands: in full the first time, then on from where the last layout reached, so that
    // a file of many tables and pictures is laid out about once and not once for each.
    void LayOutTextSoFar(CWordPage* page);
    // The size of the page the canvas shows, in twips; the page's own without a canvas.
    CSize ShownPageSize();

    CQivDoc* m_pDocument;
    CQivPage* m_pPage;
    CParagraph* m_pTarget;
    int m_index;
    Mode m_mode;
    CCharFormat m_charFormat;
    CParaFormat m_paraFormat;
    CTableElement* m_pTable = nullptr;  // owned until ImportEndTable hands it to the page
    CTableCell* m_pCell = nullptr;
    int m_cellIndex = 0;
    int m_nextObjectTop = 0;
    int m_laidOutTo = -1;  // the insertion index of the last layout, -1 before the first
};

// Reads an RTF file into the document's current page at its start (a whole-file import:
// the file's page set-up replaces a word document's). The reader's result: 1 read, 0 failed.
int ImportRtfFile(CQivDoc* document, const wchar_t* path);
// Reads RTF bytes (a paste) at the target's caret (at the top level of the text), which
// ends with the anchor after the inserted content; without a target only tables and
// pictures arrive, on the page (the current page when none is given). The reader's result.
int ImportRtfData(CQivDoc* document, const void* data, size_t length, CParagraph* target, CQivPage* page = nullptr);
// Reads a Word 6/95/97 file into the document's current page at its start (a whole-file
// import); a file that cannot be opened or is encrypted changes nothing. A table still
// being described when the reader stops is dropped.
WordOpenResult ImportWordFile(CQivDoc* document, const wchar_t* path);
