// CHtmlTextWriter: writes laid-out structured text as HTML for the HTML export of word
// pages. Each laid-out line becomes a DIV with the paragraph's alignment, line height and
// indents; character runs become spans of their face, size and colour with <b>, <i> and
// <u>; a floating object with the lines beside it becomes a one-row table of three cells.
// Elements without a plain-text form (formulas, pictures, many mathematical symbols) are
// drawn into JPEG files "./<base>.files/<base>NNNNNNNN.jpg" and referenced by img tags;
// the export prepares that folder.
//
// All sizes are turned from twips into pixels on the export's device context. The output
// is UTF-16 text written to the export's archive. Face names and picture paths are
// escaped, so no name can break an attribute.
#pragma once
#include <windows.h>
#include "control/drawing/BoardElementExport.h"
#include "platform/String.h"

class CArchive;
class CBoardElement;
class CDC;
class CElementRow;
class CInlineElement;
class CParaFormat;
class CDocContext;

class CHtmlTextWriter {
public:
    // folder: where "./<base>.files" is resolved; empty for the current directory.
    CHtmlTextWriter(CDocContext* document, CElementRow* text, CArchive* archive, CDC* pDC, const CString& baseName,
                    const CString& folder = CString());
    virtual ~CHtmlTextWriter() = default;
    CHtmlTextWriter(const CHtmlTextWriter&) = delete;
    CHtmlTextWriter& operator=(const CHtmlTextWriter&) = delete;

    // Writes the laid-out line that starts at index as a DIV and moves index past it.
    // firstLine: 1 when the previous line ended a paragraph. Answers 1 when this line
    // ended its paragraph.
    int WriteParagraph(const CParaFormat& format, int& index, int& pictureCounter, int firstLine);
    // Writes the object with the lines at index that lie beside it (text edges in twips,
    // table bounds in pixels) as a table of three cells. Answers whether the last line
    // written ended its paragraph (paragraphEnded when no line was written).
    int WriteTable(int& index, int& pictureCounter, int paragraphEnded, CBoardElement* object, int textLeft,
                   int textRight, int tableLeft, int tableRight);
    // Switches the span to the character element's format.
    void WriteRun(CInlineElement* element);
    // Closes the open span and opens one of the format when it differs from the current
    // one. colour: 0xRRGGBB, 0 for none. Elements that write themselves call it too.
    void SetSpanFormat(const CString& face, int size, int bold, int italic, int underline, int colour);
    void WriteElements(int from, int to, int& pictureCounter);
    // Draws the element into the next picture file and writes its img tag.
    void WriteElementImage(CInlineElement* element, int& pictureCounter);
    // Raw text into the output (for elements that write themselves).
    void WriteText(const CString& text) { m_output.WriteText(text); }

    // The paragraph format of the paragraph that holds the element at index (that of the
    // mark ending it); the default format when no mark follows.
    CParaFormat ParaFormatAt(int index) const;
    // Text with <, >, &, " (and with apostrophe, ') as entities.
    static CString EscapeText(const CString& text, bool apostrophe);
    // True for the symbols the writer draws as pictures.
    static bool IsPictureSymbol(wchar_t ch);

private:
    void OpenSpan();
    void CloseTags();
    void WriteChar(wchar_t ch, bool apostrophe, CInlineElement* element, int& pictureCounter);
    int Pixels(int twips) const;

    CDocContext* m_pDocument;
    CElementRow* m_pText;
    CDC* m_pDC;
    CString m_baseName;
    CHtmlExportContext m_output;

    CString m_face;
    int m_size = 0;
    int m_colour = 0;
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
};
