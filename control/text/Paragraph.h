// CParagraph: an element row that can be edited. It holds any number of paragraphs in the
// everyday sense, separated by paragraph breaks (0xFF12) and page breaks (0xFF10), and ends
// with exactly one end mark (0xFF11). It adds the caret, the selection and the formats new
// text receives, the line layout, mouse and key handling, the clipboard, the search and
// the editing commands. Word pages, text frames, table cells, labels and calculator lines
// are paragraphs.
//
// Positions (CTextPos) name their row by its path; formula structures inside the text
// hold nested rows (boxes). The caret stands before the element at its index and never
// after the end mark. A selection exists when caret and anchor indexes differ.
//
// The paragraph mirrors its current formats into the page's edit state (when the element
// has a document with a current page); the canvas's caret and repaint are reached through
// TextLinks.h.
#pragma once
#include <windows.h>
#include <climits>
#include <cstdint>
#include <cwchar>
#include "control/text/ElementFactory.h"
#include "control/text/ElementRow.h"
#include "control/base/ParaFormat.h"
#include "control/text/TextPos.h"

class CParagraph;
class CRtfFontTable;
class CRtfColorTable;
struct CRtfRunState;

// The state of a search that runs from paragraph to paragraph. The find and replace dialogs
// keep their texts in the state itself (SetSearchText points `text` at its own copy); a copy
// of the state then points at the copy's text.
struct CFindState {
    static constexpr int kTextUnits = 1024;  // room for 1023 units and the terminator

    CParagraph* paragraph = nullptr;  // where the search stands
    int32_t index = 0;                // where the next match attempt starts
    int32_t started = 0;              // the search has reached its starting paragraph
    const wchar_t* text = nullptr;    // NUL-terminated
    wchar_t searchText[kTextUnits] = {};
    wchar_t replaceText[kTextUnits] = {};

    CFindState() = default;
    CFindState(const CFindState& other) { *this = other; }
    CFindState& operator=(const CFindState& other) {
        if (this == &other) return *this;
        paragraph = other.paragraph;
        index = other.index;
        started = other.started;
        wmemcpy(searchText, other.searchText, kTextUnits);
        wmemcpy(replaceText, other.replaceText, kTextUnits);
        text = other.text == other.searchText ? searchText : other.text;
        return *this;
    }
    // The first 1023 units of the texts; null counts as empty.
    void SetSearchText(const wchar_t* value) {
        CopyText(searchText, value);
        text = searchText;
    }
    void SetReplaceText(const wchar_t* value) { CopyText(replaceText, value); }

private:
    static void CopyText(wchar_t* target, const wchar_t* value) {
        int n = 0;
        for (; value && n < kTextUnits - 1 && value[n]; ++n) target[n] = value[n];
        target[n] = 0;
    }
};

// The private clipboard format whose data is the paragraph's clipboard memory (the main
// frame registers it with this name).
inline constexpr wchar_t kTextClipboardFormat[] = L"ORVANTICA40-TEXT";

// Word metrics of the line layout.
struct LayoutWord {
    int32_t width = 0;
    int32_t height = 0;
    int32_t ascent = 0;
    int32_t endKind = 0;  // 0 end of text, 1 paragraph break, 2 page break, 3 a break follows
    int32_t nonSpaces = 0;
    int32_t spaces = 0;
};

// The extra gap between the lines of a paragraph for a spacing step; a step beyond the
// table (only damaged data holds one) counts as step 0.
int LineGapForStep(int step);

class CParagraph : public CElementRow {
public:
    // An empty text (no end mark: the creator adds it and places the caret). New text is
    // 21 points in presentations and on the whiteboard, 10.5 points elsewhere.
    CParagraph(CDocContext* document, CDocElement* parent);

    // --- element operations -------------------------------------------------------------
    // The paragraph itself, with hit code 0.
    CDocElement* HitTest(int x, int y, UINT32& hitCode) override;
    using CElementRow::HitTest;
    // Caret to the hit position; Shift (the keyboard's state) extends the selection.
    CDocElement* OnMouseDown(int x, int y, UINT32& hitCode) override;
    // Extends from the selection origin to the hit position; answers 1.
    int OnMouseMove(int x, int y, UINT32 hitCode) override;
    int OnMouseUp(int x, int y, UINT32 hitCode) override { return OnMouseMove(x, y, hitCode); }
    // The paragraph when an element (a picture, a hyperlink) took the double click, else
    // null after placing the caret and making the paragraph the active text.
    CDocElement* OnDblClick(int x, int y, UINT32& hitCode) override;

    // Record: current character format, current paragraph format, caret, anchor, the
    // active flag (version 2 only), then the row record. Version 1 puts the caret at the
    // start; 3 and 4 put it at the start of this row; 2 makes the paragraph the active text
    // when the flag is set. The loaded text replaces what the paragraph held. A caret or
    // anchor that names no element of its row afterwards is put at the start. A damaged
    // record throws: one too short to reach the text leaves the paragraph as it was, one
    // damaged inside the text keeps what could be read, closed by an end mark.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void Place(int x, int y) override {}

    // Draws the caret (on the canvas window) or inverts the selection, one band per line;
    // only while the caret switch is on and no dialog is open. x and y are the paragraph's
    // origin in pixels.
    virtual void DrawWithCaret(CDC* pDC, double zoom, int x, int y);
    // Lays the text out again; the base does nothing. full: the whole text.
    virtual void Relayout(int full) {}
    // The range to lay out after an edit at the position (lifted to the top-level row).
    virtual int GetRelayoutStart(CTextPos pos);
    virtual int GetRelayoutEnd(CTextPos pos);

    // --- positions ----------------------------------------------------------------------
    CTextPos GetCaretPos() const { return m_caret; }
    void GetSelection(CTextPos& caret, CTextPos& anchor) const;
    void SetCaretPos(CTextPos pos);
    void SetSelection(CTextPos caret, CTextPos anchor);
    // Puts both ends into one row: a selection that crosses formula boxes covers whole
    // structures.
    void SetSelectionNormalized(CTextPos caret, CTextPos anchor);
    bool HasSelection() const { return m_caret.index != m_anchor.index; }
    // [smaller, larger) of the two indexes; the single element at the caret without a
    // selection.
    void GetSelectionRange(int& from, int& to) const;
    // The element at the caret (and its index), null when the caret's row is not found.
    CInlineElement* GetCaretElement(int& index);
    // Height and position (x, y) of the element at the caret.
    bool GetCaretInfo(int& caretHeight, CPoint& position);
    // The caret lifted to the top-level row, after the outermost structure that holds it.
    CTextPos GetTopLevelCaret();
    // Lifts a position to the top-level row, before the outermost structure that holds it;
    // a position whose row is not found stays as it is.
    void ToTopLevelPos(CTextPos& pos);
    // Page twips of the top-level element that holds the position.
    CPoint GetPosPoint(CTextPos pos);
    bool IsEmpty() const { return GetCount() == 1; }
    bool HasElementCount(int n) const { return GetCount() == n + 1; }
    // Walking up from other (row to enclosing row through structures) reaches row.
    bool IsAncestorRow(CElementRow* row, CElementRow* other);
    // The current formats from the caret's surroundings, into the edit state too.
    void SyncFormatsAtCaret(bool withCharFormat);

    // --- stretches of paragraphs ---------------------------------------------------------
    // A stretch is the part of the top-level text from the paragraph two before a position
    // to the paragraph two after another, closed by a break or by the closing mark.
    // The first index of the stretch around pos: after the third paragraph or page break
    // before it, else 0.
    int StretchStartBefore(CTextPos pos);
    // The index of the stretch's closing mark: the third break after pos, else the last
    // element; -1 for a text without elements.
    int StretchEndAfter(CTextPos pos);
    // The index of the break or closing mark with the id at or after start; -1 when none.
    int FindMarkFrom(int start, const CString& id);
    // While a stretch is set, storing the paragraph writes only the stretch's elements
    // [first, last] as its elements, and notes where in the archive's file the count and
    // the end of those records came to lie.
    struct StoredStretch {
        int first = 0;
        int last = -1;
        ULONGLONG countAt = 0;
        ULONGLONG endAt = 0;
        bool written = false;
    };
    void SetStoredStretch(StoredStretch* stretch) { m_storedStretch = stretch; }

    // The formats at the caret, handed to the edit state when the text becomes active.
    bool GetActiveFormats(CCharFormat& charFormat, CParaFormat& paraFormat) override;
    CCharFormat& GetCurrentCharFormat() { return m_charFormat; }
    CParaFormat& GetCurrentParaFormat() { return m_paraFormat; }
    void SetCurrentCharFormat(const CCharFormat& format) { m_charFormat = format; }

    // --- line layout --------------------------------------------------------------------
    // Gives marks the format of the text before them and measures [from, to).
    void MeasureRange(int from, int to);
    // Sets the break-before flags of [from, to) by the classes of neighbouring elements.
    void MarkBreaks(int from, int to);
    // One word from the index; answers the index after it. Measuring stops once the word
    // is wider than maxWidth (an end of kind 3): the word is then split by FitElements.
    int MeasureWord(int index, LayoutWord& word, int maxWidth = INT_MAX);
    // As many elements as fit strictly below maxWidth (at least one); answers the index
    // after them.
    int FitElements(int index, LayoutWord& word, int maxWidth);
    // Positions the line [start, end); answers 1 when an incremental pass may stop.
    int PlaceLine(int full, int stopIndex, int start, int end, int lineWidth, int lineHeight, int lineAscent,
                  int endKind, int nonSpaces, int spaces, int firstLine, int x, int lineTop, int alignment,
                  int availableWidth);
    // The layout pass over a frame of the width; answers the height of the text. Without a
    // stop it lays out the whole text. With one it relies on the text standing as a whole
    // pass at this width left it except in the paragraphs from `from` (a paragraph start)
    // to `stop` (the end of one): it starts at `from`, measures the paragraphs after
    // `stop` as it reaches them, and answers -1 as soon as one of them starts where it
    // stood, since it and the rest then stand as they were.
    int LayoutLines(int frameWidth, int from = 0, int stop = -1);
    // The index after the first paragraph or page break from the index, else the count.
    int ParagraphEndAfter(int index);

    // --- input --------------------------------------------------------------------------
    BOOL IsPointInText(int x, int y, UINT flags);
    void MoveToStart(bool shift);
    void MoveToEnd(bool shift);
    void MoveToLineStart(bool shift);
    void MoveToLineEnd(bool shift);
    void MoveLeft(bool shift);
    void MoveRight(bool shift);
    void MoveUp(bool shift);
    void MoveDown(bool shift);
    void PageUp(bool shift, int step);
    void PageDown(bool shift, int step);
    CTextPos PosFromPoint(int x, int y);
    bool CanDeleteForward();
    bool CanDeleteBackward();
    void DeleteSelection();
    void DeleteForward();
    void DeleteBackward();
    // Clipboard memory with the selection (a movable, shareable global block holding the
    // copied run); null without a selection or when memory runs out.
    HGLOBAL CopyToGlobal();
    CString GetSelectionText();
    // Inserts the run of a clipboard block at the caret. The block may come from another
    // process: a count beyond the block or an unknown code ends the paste after what could
    // be inserted. False when nothing could be read from the block.
    bool PasteText(HGLOBAL memory, int version);
    int FindNext(CFindState& state);
    int MatchAt(CFindState& state);

    // --- RTF export -----------------------------------------------------------------------
    // Output goes to an open C stream; the caller writes the header with both tables.
    // Null tables refer to font 0 and colour 0 throughout.
    // The selection, or the element at the caret without one.
    virtual void WriteRtf(FILE* file, CRtfFontTable* fonts, CRtfColorTable* colours);
    // The elements [from, to) of this row: the paragraph's properties and a complete
    // character format first, then runs that write only the properties that change.
    // Breaks end a paragraph ("\par") and start the next one's properties; the end mark
    // ends a table cell's text with "\cell", any other text with "\par". Elements without
    // a text form (structures, pictures, hyperlinks) become embedded JPEG pictures.
    void WriteRtfRange(FILE* file, int from, int to, CRtfFontTable* fonts, CRtfColorTable* colours);
    // Alignment, indents and line height of the paragraph in force at the index, and a
    // line feed.
    void WriteRtfParagraph(FILE* file, int index);
    // Font, colour and size of the element and bold, italic and underline off; the run
    // state takes them.
    void WriteRtfCharFormat(FILE* file, CDocContext* document, CRtfFontTable* fonts, CRtfColorTable* colours,
                            CInlineElement* element, CRtfRunState& state);
    // The properties that differ from the run state, then the text with RTF's specials
    // escaped and everything outside ASCII as \u with a code page 936 fallback.
    void WriteRtfRun(FILE* file, CDocContext* document, CRtfFontTable* fonts, CRtfColorTable* colours,
                     CInlineElement* element, const CString& face, const CString& text, CRtfRunState& state);
    // The element drawn at zoom 1.0 and embedded as a JPEG picture, lowered by its descent
    // plus two pixels. A picture that cannot be made leaves an empty picture group.
    void WriteRtfPicture(FILE* file, CDocContext* document, CInlineElement* element);

    // --- editing commands ----------------------------------------------------------------
    void ApplyFormatChange(bool wholeText, CFormatChange change);
    void SetAlignment(bool wholeText, uint8_t alignment);
    void SetLineSpacing(bool wholeText, uint8_t step);
    void SetIndents(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent);
    // The indent commands 34080-34089 on the paragraph at the caret: one step of 420
    // twips; an increase goes no further than the text width less the opposite indent
    // less 210, a decrease no lower than 0. False for any other command.
    bool ApplyIndentCommand(UINT command, int32_t textWidth);
    bool IsCaretOnFirstLine();
    bool SelectionHasLineColor(bool wholeText);
    bool SelectionHasLineStyle(bool wholeText);
    void ApplyLineColor(bool wholeText, uint32_t colour);
    void ApplyLineStyle(bool wholeText, int style);
    // At the caret, after deleting the selection; the anchor stays at the start of the
    // inserted text.
    int InsertText(const wchar_t* text, CCharFormat format, const CString& cjkFace, const CString& latinFace);
    using CElementRow::InsertText;
    void InsertDateField(int choice);
    void InsertPicture(PictureDescription description);
    void InsertFormula36002(bool upper, bool lower);
    void InsertFormula36005(bool upper, bool lower);
    void InsertFormula36008(bool upper, bool lower);
    // Structures built in code (control/formula/FormulaBuilder.h): the caret row after the
    // selection is deleted, which a new structure is built for (null without a caret row);
    // then the insertion of the built structure at the caret, leaving the caret at index 1
    // of the given box, or directly after the structure when the box is null.
    CElementRow* BeginStructureInsert();
    void InsertStructure(CInlineElement* structure, CElementRow* caretBox);

protected:
    CElementRow* CaretRow() { return FindRow(m_caret); }
    // The structure that owns a nested row and the row that holds that structure.
    static CInlineElement* OwnerOf(CElementRow* row);
    static CElementRow* EnclosingRow(CElementRow* row);
    // Lifts one level: the index of the row's structure in its enclosing row.
    bool LiftOnce(CTextPos& pos);
    // Up and Down first offer the caret to the structure of its box, but only while the
    // anchor lies in a nested row too: the caret's box, or null.
    CElementRow* StructureRowForVerticalMove();
    // Without Shift the anchor follows the caret; with it the selection is normalised.
    void FinishMove(bool shift, bool withCharFormat = true);
    // After a deletion: the anchor joins the caret, the formats follow it and the text is
    // laid out again.
    void FinishDeletion();
    // False for a text without elements, where no key has anything to do.
    bool LiftAnchorAndCaret();
    // The affected range of the line colour and style commands: [from, to] inclusive.
    bool GetLineCommandRange(bool wholeText, int& from, int& to);
    void InsertScriptStructure(WORD code, bool upper, bool lower);
    // The top-level walk of SetAlignment and SetLineSpacing.
    template <class Apply>
    void ApplyToMarks(bool wholeText, Apply apply);

    CTextPos m_caret;
    CTextPos m_anchor;
    CTextPos m_origin;         // where the current mouse selection began
    CCharFormat m_charFormat;  // the format text typed next takes
    CParaFormat m_paraFormat;  // of the paragraph at the caret, as last synchronised
    StoredStretch* m_storedStretch = nullptr;
};
