// The base of every element that flows in structured text: characters, marks, formula
// structures, date fields, pictures and hyperlinks. An element carries its element code
// (m_kind), its own character format and the geometry the layout gives it; it belongs to
// the row (or box) that holds it, which deletes it.
//
// Geometry is in twips, relative to the page or to the frame that draws the row; it is
// valid only after Measure, the line layout and Place.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <vector>
#include "control/base/DocElement.h"
#include "control/base/CharFormat.h"
#include "control/text/ElementCodes.h"
#include "control/text/TextPos.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CArchive;
class CDC;
class CTextContext;
class CElementRow;
class CParagraph;
class CHtmlTextWriter;
class CRtfFontTable;
class CRtfColorTable;
struct CRtfRunState;
class CFormulaBox;
class CFramedBox;
struct PictureDescription;

// Draw modes: 1 the on-screen editing view, 0 pictures, thumbnails and exports.
constexpr int kDrawExport = 0;
constexpr int kDrawScreen = 1;

class CInlineElement : public CDocElement {
public:
    CInlineElement(CDocContext* document, CDocElement* parent) : CDocElement(document, parent) {}

    // The inline record, by record version: 1 the i32 index of the format in the
    // document's format list (a format not yet listed is registered first, so nothing is
    // stored under another format's index); 2, 3, 4 the whole character format; 5 the
    // index and the geometry (x, y, width, height, ascent, line height, advance). Loading
    // version 1 resolves the index: one at or above the list's count becomes 0, a negative
    // one, or any index while the list is empty, gives the default format.
    virtual void Load(CArchive& ar, int version);
    virtual void Store(CArchive& ar, int version);
    // Adds the element's format to the document's format list, then lets every box the
    // element owns register the formats of its elements (so that a formatted character
    // inside a structure is never written under another format's index).
    virtual void RegisterFormat(int version);
    // The boxes (nested rows) the element owns, in the order of its fields, absent ones
    // left out; none for elements without boxes.
    virtual void GetBoxes(std::vector<CElementRow*>& boxes) {}
    virtual void CollectMedia(int version) {}
    virtual void ExportHtml(CHtmlTextWriter* writer) {}
    virtual void ExportRtf(CParagraph* paragraph, FILE* writer, CDocContext* document, CRtfFontTable* fonts,
                           CRtfColorTable* colours, CRtfRunState& state) {}
    // Offsets are device pixels; zoom 1.0 is 100 %.
    virtual void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {}
    // Sets width, height and ascent.
    virtual void Measure() {}
    // Stores x and y; structures also place their boxes.
    virtual void Place(int px, int py);
    // A face applies by class: Latin classes take only non-Chinese faces, CJK classes only
    // Chinese ones, pinyin letters and Unicode-face symbols never, everything else always.
    virtual void SetAttribute(CFormatChange change);
    // The row (box) with the position's path inside this element; structures search their
    // boxes.
    virtual CElementRow* FindRow(CTextPos pos) { return nullptr; }
    // True when a box inside the element took the point (pos set there).
    virtual bool HitTestPos(int px, int py, CTextPos& pos) { return false; }
    virtual bool IsPointInText(int px, int py, UINT flags) { return true; }
    virtual bool HandlesDblClick() { return false; }
    // Structures move the caret into a neighbouring box and answer true; false lets the
    // caret leave the element.
    virtual bool CaretLeftFrom(CTextPos& caret, CElementRow* box) { return false; }
    virtual bool CaretRightFrom(CTextPos& caret, CElementRow* box) { return false; }
    virtual bool CaretUpFrom(CTextPos& caret, CElementRow* box) { return false; }
    virtual bool CaretDownFrom(CTextPos& caret, CElementRow* box) { return false; }
    // The element's code equals it; structures also search their boxes.
    virtual bool HasCode(WORD code) { return m_kind == code; }

    // --- what the text asks of the element classes (elements of other classes answer
    // nothing and take nothing) ------------------------------------------------------------
    // The current text of a date field (0xFF61).
    virtual CString GetFieldText() { return CString(); }
    // A new date field takes the date format choice.
    virtual void SetDateFormat(int choice) {}
    // A new picture element (0xFF63) takes its media key, size and fields.
    virtual void SetPicture(const PictureDescription& description) {}
    // A new script or limit structure (0xFF45-0xFF47) takes its boxes (upper and lower may
    // be null) and owns them from then on; false (the boxes stay the caller's) for classes
    // without boxes.
    virtual bool SetScriptBoxes(CFormulaBox* base, CFormulaBox* upper, CFormulaBox* lower) { return false; }
    // The root node of a one-to-many map (0xFF55).
    virtual CFramedBox* GetMapRootNode() { return nullptr; }
    // Line colour and style of set diagrams, set mappings, pictures and hyperlinks: whether
    // the element's line colour counts for enabling the command (a framed picture, a
    // hyperlink of frame kind 1, 2 or 8, any set element) and the setters.
    virtual bool LineColourCounts() { return false; }
    virtual void SetLineColour(uint32_t colour) {}
    virtual void SetLineStyle(int style) {}

    WORD GetCode() const { return m_kind; }
    CRect GetRect() const { return CRect(x, y, x + width, y + height); }
    // Right and bottom edges excluded.
    bool ContainsPoint(POINT point) const;
    CPoint GetCenter() const { return CPoint(x + width / 2, lineTop + lineHeight / 2); }
    // The row (or box) that holds the element, null when its parent is no row.
    CElementRow* GetRow() const;
    // Level of the holding row, 0 without one.
    int GetRowLevel() const;
    // The format size for a row level: 0 and 1 the size, 2 two thirds, 3 half.
    int ScaleSizeForLevel(int level) const;
    int GetLevelFontSize() const { return ScaleSizeForLevel(GetRowLevel()); }
    // (3 x size) / 2 in rows of level 0 or 1 (large operators), else the size.
    int GetEnlargedSize() const;
    // Height and ascent of the element's font measured on the desktop in MM_TEXT with the
    // level-scaled size as pixel height, so the numbers are twips.
    void GetFontMetrics(int& fontHeight, int& fontAscent) const;
    int GetTextHeight() const;

    int32_t x = 0, y = 0;
    int32_t width = 0, height = 0;
    int32_t ascent = 0;   // top to baseline
    int32_t lineTop = 0;  // of the line that holds the element
    uint16_t lineHeight = 0;
    uint16_t advance = 0;     // the space the line gave the element (justification widens it)
    uint8_t breakBefore = 0;  // a line may or must break before this element
    CCharFormat format;

protected:
    // Measures the element as the character ch in its format through the shared width
    // tables, setting width, height and ascent.
    void MeasureAsChar(wchar_t ch);
    void LoadInline(CArchive& ar, int version);
    void StoreInline(CArchive& ar, int version);
};
