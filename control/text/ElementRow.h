// An element row: an ordered run of inline elements ending with an end mark (0xFF11). It is
// the body of a paragraph or text frame, a box of a formula structure and a calculator
// line. A row carries a path, the unique identifier text positions use to name it, and a
// level: 0 body text, 1-3 a formula box of that size level.
//
// In a formula row (level 1-3) child 0 is the box's placeholder (0xFF41) and content starts
// at index 1; in a text row content starts at 0. Indexes passed to the operations are
// trusted: callers keep them in range.
#pragma once
#include <windows.h>
#include <cstdint>
#include "control/text/CharElement.h"
#include "control/text/InlineElement.h"
#include "control/base/ParaFormat.h"
#include "platform/String.h"

class CRtfFontTable;
class CRtfColorTable;

class CElementRow : public CElementContainer {
public:
    // An empty row with a new path.
    CElementRow(CDocContext* document, CDocElement* parent, uint8_t level);

    // Row record: path (string), level (byte), i32 count, then per child its u16 code and
    // its own record. Versions 1 and 2 take the stored path, 3, 4 and 5 read it and keep
    // the row's own (a pasted row keeps a new identifier). Children are appended to those
    // present. A count that cannot fit in what is left of the archive, or a code without a
    // class, stops the load with an archive exception; what was read stays, and a text
    // row is closed with an end mark when the damaged record left it without one.
    virtual void Load(CArchive& ar, int version);
    virtual void Store(CArchive& ar, int version);
    // The coded records of the children [from, to), as Store writes them.
    void StoreChildren(CArchive& ar, int from, int to, int version);
    virtual void RegisterFormats(int version);
    virtual void CollectMedia(int version);
    // Mode 1: every child draws itself, then its underline. Other modes draw runs of ASCII
    // letters in one format on one baseline as one string centred in the space of its
    // elements.
    virtual void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc);
    // Draw over a band of the row (twips): elements whose line ends above top are skipped,
    // and drawing ends at the first element whose top lies below stopBelow.
    void DrawBand(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc, int top, int stopBelow);
    virtual void Measure();
    virtual void Place(int x, int y) {}
    virtual void SetAttributeAll(CFormatChange change);
    // The faces and colours an RTF export of the row's elements refers to: Latin classes
    // and formula text add their face as Latin, CJK classes as Chinese, a date field both
    // ways; those and the date field add their colour. Nested boxes are pictures in RTF
    // and add nothing.
    void CollectRtfFonts(CRtfFontTable* fonts);
    void CollectRtfColors(CRtfColorTable* colours);

    CInlineElement* GetAt(int index) const { return static_cast<CInlineElement*>(m_children[index]); }
    CInlineElement* RemoveAt(int index) { return static_cast<CInlineElement*>(CElementContainer::RemoveAt(index)); }

    CString GetPath() const { return m_path; }
    uint8_t GetLevel() const { return m_level; }
    void SetLevel(uint8_t level) { m_level = level; }
    bool IsTextRow() const { return m_level == 0; }
    bool IsFormulaRow() const { return m_level != 0; }
    // The first content index: 1 in formula rows (after the placeholder), else 0.
    int GetStart() const { return IsFormulaRow() ? 1 : 0; }
    // Size level of structures created in the row: the level when 1-3, else 1.
    uint8_t GetBodyLevel() const;
    // Size level of scripts and limits created in the row: 3 in rows of level 2 or 3, else 2.
    uint8_t GetScriptLevel() const;

    // This row when the path is its own, else the first row found inside its children.
    CElementRow* FindRow(CTextPos pos);
    // The caret position for a point: true when a child holds it (a box inside a structure
    // may answer), the nearest element in text rows, false in formula rows.
    using CDocElement::HitTest;
    bool HitTest(int x, int y, CTextPos& pos);
    // The element nearest the point, preferring the clicked line; always 1.
    int HitTestNearest(int x, int y, CTextPos& pos);
    // The characters of [from, to): line feeds for breaks, the text of characters and date
    // fields, nothing for other elements.
    CString GetText(int from, int to);
    bool HasCode(WORD code);

    // A character element with this row as parent, not inserted. A CJK face that is no
    // Chinese font becomes "SimSun"; in the Latin face "Wingdings" a byte code (up to 0xFF)
    // makes a symbol code. A symbol face's private-use character (0xF000-0xF0FF, its code
    // 0xF000 + code) is of the Latin class in the Latin face, in any face.
    CCharElement* CreateCharElement(wchar_t c, CCharFormat format, const CString& cjkFace, const CString& latinFace);
    // Inserts at the index and advances it; the result is the number of elements inserted:
    // a tab four spaces, CR or LF a paragraph break, other control characters nothing.
    int InsertChar(int& index, wchar_t c, CCharFormat format, const CString& cjkFace, const CString& latinFace);
    // Every character up to the NUL; CR directly followed by LF is one break.
    int InsertText(int& index, const wchar_t* text, CCharFormat format, const CString& cjkFace,
                   const CString& latinFace);

    // Moves [min, max) of the two positions' indexes into the target at t (t advances);
    // placeholders are deleted, an end mark is never moved. Both positions end at min.
    void MoveRangeTo(CElementRow* target, int t, CTextPos& from, CTextPos& to);
    void MoveElementTo(CElementRow* target, int t, CTextPos pos);
    // Takes every child of the source and inserts it at pos.index (which advances); end
    // marks and placeholders of the source are deleted. The source ends empty.
    void TakeElementsFrom(CElementRow* source, CTextPos& pos);
    // Moves every child of the source except its end mark to this row from the index on;
    // the result is the source's former child count.
    int MoveAllFrom(CElementRow* source, int index);

    // Paste: i32 count, then count coded elements inserted at the index, which advances.
    // A count beyond what the archive holds, or a code without a class, stops with an
    // archive exception after what was inserted; end marks in the data are dropped, since a
    // row holds exactly one.
    void LoadRange(CArchive& ar, int version, int& index);
    // Copy: i32 count, then the count elements from start as coded version-3 records.
    void StoreRange(CArchive& ar, int start, int count);

    // The paragraph format in force at the index: that of the first mark at or after it. A
    // mark of alignment 0 takes the format in force after it, which is also stored into
    // it; with no mark the all-zero format.
    CParaFormat GetParaFormatAt(int index);

    CTextPos GetStartPos() const { return CTextPos(0, m_path); }
    CTextPos GetEndPos() const { return CTextPos(GetCount() - 1, m_path); }

    // Appends a new end mark with the format when the last child is none.
    void EnsureEndMark(const CCharFormat& format);

protected:
    // Reads one child: its code, then its record; an unknown code is a damaged record.
    CInlineElement* LoadChild(CArchive& ar, int version);
    void DrawUnderline(CDC* pDC, double zoom, int xOffset, int yOffset, CInlineElement* child, CTextContext* tc);

    CString m_path;
    uint8_t m_level;

private:
    // CreateCharElement and InsertChar with the CJK face already settled (a Chinese font
    // or SimSun), so that a run of text looks its faces up once.
    CCharElement* MakeCharElement(wchar_t c, const CCharFormat& format, const CString& cjk, const CString& latinFace);
    int InsertMadeChar(int& index, wchar_t c, const CCharFormat& format, const CString& cjk, const CString& latinFace);
};
