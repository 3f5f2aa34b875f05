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
};
