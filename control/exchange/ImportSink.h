// What the readers of foreign text formats (RTF, Word) call to build a document: a
// pending character format and paragraph format, runs of text, paragraph ends and page
// setup. The document side implements it; readers never touch pages or elements
// themselves. Sizes are twentieths of a point, lengths twips, colours 0x00BBGGRR.
#pragma once
#include <windows.h>

class CImportSink {
public:
    virtual ~CImportSink() = default;

    // Page setup (whole-file imports only): paper width and height, then the left, right,
    // top and bottom margins.
    virtual void ImportSetPageSetup(int width, int height, int left, int right, int top, int bottom) = 0;
    virtual void ImportSetPageWidth(int twips) = 0;
    virtual void ImportSetPageHeight(int twips) = 0;
    virtual void ImportSetMarginLeft(int twips) = 0;
    virtual void ImportSetMarginRight(int twips) = 0;
    virtual void ImportSetMarginTop(int twips) = 0;
    virtual void ImportSetMarginBottom(int twips) = 0;

    // The pending character format. Underline kinds: 0 none, 1 single, 2 double, 3 dotted.
    virtual void ImportSetCharFormat(const wchar_t* face, int size, int bold, int italic, int underline,
                                     COLORREF colour) = 0;
    virtual void ImportSetFontFace(const wchar_t* face) = 0;
    virtual void ImportSetFontSize(int size) = 0;
    virtual void ImportSetBold(int bold) = 0;
    virtual void ImportSetItalic(int italic) = 0;
    virtual void ImportSetUnderline(int kind) = 0;
    virtual void ImportSetColor(COLORREF colour) = 0;
    // The pending paragraph format: indents (the first-line indent measured from the text
    // edge like the others) and the alignment (1 left, 2 right, 3 centred, 4 justified).
    virtual void ImportSetParagraphFormat(int firstIndent, int leftIndent, int rightIndent, int alignment) = 0;

    // Text in the pending format; each character takes the CJK or the Latin face by its
    // class.
    virtual void ImportInsertText(const wchar_t* cjkFace, const wchar_t* latinFace, const wchar_t* text) = 0;
    // A paragraph mark with the pending formats.
    virtual void ImportEndParagraph() = 0;
    // A link to a web address showing the text, and a date field that updates itself, in
    // the pending format; sinks that keep neither leave these out.
    virtual void ImportInsertHyperlink(const wchar_t* text, const wchar_t* address) {}
    virtual void ImportInsertDateField() {}

    // Tables, described row by row: false from ImportBeginTable when the sink refuses the
    // grid (then text goes on into the page). Widths in twips, one per column. Merge
    // flags: one byte per column, non-zero where the cell continues the one to its left.
    // Alignments: 1 left, 2 right, 3 centred, 4 justified; vertical 16 top, 32 centre,
    // 64 bottom. ImportEndTable places the table; text then goes into the page again.
    virtual bool ImportBeginTable(int rows, int columns, const int* widths) = 0;
    virtual void ImportMergeRowCells(int row, const unsigned char* flags) = 0;
    virtual void ImportSelectCell(int row, int column, int alignment, int verticalAlignment, int continuesMerge) = 0;
    virtual void ImportEndTable() = 0;

    // Pictures from files the reader wrote into the temporary folder; the sink owns the
    // files from here on. Inline: lowered by offset pixels, sized by width x height at the
    // scales (per mille) when all four are given. Floating: wrap 0 none, 1 left, 2 right,
    // 3 both, at the left offset (twips).
    virtual void ImportInsertPicture(const wchar_t* path, int offset, int width, int height, int scaleX,
                                     int scaleY) = 0;
    virtual void ImportInsertFloatingPicture(const wchar_t* path, int width, int height, int wrap, int left) = 0;
};
