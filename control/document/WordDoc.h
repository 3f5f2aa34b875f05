// CWordDoc: a word document. One CWordPage holds the whole flowing text with its objects
// and strokes; the document adds the page layout (paper size, margins, one to four
// columns), the header with its rule and the page number, and the ways of opening a file:
// its own ".qiv" form, plain text and RTF (also under a ".doc" name). Word files are
// refused with a message until their reader exists.
//
// The layout and header fields change only by reading a file, by an import's page set-up
// and by the page's undo restore; no dialog edits them.
#pragma once
#include <cstdint>
#include <vector>
#include "control/document/QivDoc.h"
#include "platform/String.h"

class CDC;
class CWordPage;

class CWordDoc : public CQivDoc {
    DECLARE_DYNAMIC(CWordDoc)
public:
    // Paper 200 x 287 mm, black on white, the untitled title "Document%d" and an empty page.
    CWordDoc();
    ~CWordDoc() override;

    bool IsWordDoc() const override { return true; }
    // The single page, whatever the index.
    CQivPage* GetPage(int index) override;
    CQivPage* GetCurrentPage() override;
    CWordPage* GetWordPage() const { return m_pPage; }
    int GetPageCount() override { return 1; }
    // The page's text holds at most its final mark, and it has no object and no stroke.
    bool IsBlank() override;
    void StoreBody(CArchive& ar, int mode) override;
    void ReadBody(CArchive& ar) override;
    bool EditDrawingProperties(const CString& title, uint8_t& layout) override;
    bool EditTableProperties(const CString& title, uint8_t& layout, CString& comment) override;

    // Whether the page tells the user when its text runs out of pages; a document read only
    // to try a file says nothing.
    bool ReportsOverflow() const { return m_reportsOverflow; }

    // Replaces the page by a new empty one.
    void CreatePage();
    void DeletePage();

    // --- opening --------------------------------------------------------------------------
    // By the last four characters of the path (".doc", ".rtf", ".txt", ".qiv"). True when
    // opened; a file that cannot be opened is reported and leaves the document as it was.
    bool Open(const CString& path);
    // Plain text (UTF-16 with its byte-order mark, else code page 936) at the page's caret,
    // with the page's current formats, without an undo step. False when the file cannot
    // be read (nothing is inserted then).
    bool OpenTextFile(const CString& path);
    // RTF at the start of the page, with the file's page set-up. A file the reader gives
    // up on is reported and leaves the document as it was.
    bool OpenRtfFile(const CString& path);
    // ".doc" files: RTF under that name is read as RTF, anything else as a Word 6/95/97
    // document.
    bool OpenDocFile(const CString& path);
    // A Word 6/95/97 document at the start of the page, with its first section's page
    // set-up; a file that cannot be opened as one, or is encrypted, is reported with
    // "<path> was protected, open failure." and leaves the document as it was.
    bool OpenWordFile(const CString& path);
    // After an import: objects sticking out of the used width move left, objects left of
    // the paper move to its left edge; their tops stay. Then the text flows again.
    void FitImportedObjects();

    // --- exports ------------------------------------------------------------------------
    // RTF with the paper size and margins and the page's body; a file that cannot be
    // written is reported.
    bool ExportDoc(const CString& path) override;
    // The HTML file and, beside it, the folder "<file name>.files" of its pictures (emptied
    // first). A path without an extension or a folder writes nothing and is reported.
    bool ExportHtml(const CString& path, const CString& name) override;
    // One JPEG page per printed page, each with its header and page number; the pictures
    // are made in a temporary folder of their own and removed afterwards.
    bool ExportPdf(const CString& path, const CString& name) override;
    // Printed page n (from 0) with its header and page number as a JPEG file.
    bool SavePrintedPage(int n, const CString& path);

    // --- page layout (millimetres, and the column settings) ------------------------------
    // Left, top, right, bottom.
    CRect GetMargins() const { return CRect(m_marginLeft, m_marginTop, m_marginRight, m_marginBottom); }
    void SetMargins(const CRect& margins);
    // 1 to 4 (a value outside is clamped).
    int GetColumnCount() const { return m_columnCount; }
    void SetColumnCount(int count);
    // Space between two columns in units of 420 twips.
    int GetColumnSpacing() const { return m_columnSpacing; }
    void SetColumnSpacing(int spacing) { m_columnSpacing = spacing; }

    // --- header and page number -------------------------------------------------------------
    CString pageNumberFace = L"Times New Roman";
    int32_t pageNumberSize = 180;  // twentieths of a point
    uint8_t pageNumberStyle = 0;   // 0 none, 1 "Page %d / Total %d" style, 2 "Page %d"
    uint8_t pageNumberOnFirst = 0;
    CString headerText;
    CString headerFace = L"Times New Roman";
    int32_t headerSize = 180;
    uint8_t headerRule = 0;  // 0 none, 1 one line, 2 a thin and a thick line
    uint8_t headerOnFirst = 0;

    // The text of the page number of printed page n (from 0); empty when none is drawn
    // there.
    CString GetPageNumberText(int n);
    // Whether the header (its rule and text) is drawn on printed page n.
    bool DrawsHeaderOn(int n) const;
    // The header and page number of printed page n, the page's text area at the zoom moved
    // by (dx, dy) device units.
    void DrawHeaderAndPageNumber(CDC* pDC, int n, double zoom, int dx, int dy);

private:
    bool OpenQiv(const CString& path);
    // After a text import: caret to the start, the text laid out (unless the caller just
    // did), the canvas redrawn.
    void FinishImport(bool layOut = true);

    CWordPage* m_pPage = nullptr;
    int32_t m_marginLeft = 20;
    int32_t m_marginTop = 20;
    int32_t m_marginRight = 20;
    int32_t m_marginBottom = 20;
    int32_t m_columnCount = 1;
    int32_t m_columnSpacing = 1;
    bool m_reportsOverflow = true;
};
