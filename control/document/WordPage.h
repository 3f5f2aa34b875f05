// CWordPage: the single page of a word document. It holds the document's whole flowing
// text (the page is its own paragraph), the floating objects and the pen strokes, and lays
// the text out over printed pages stacked one below the other (WordPageGeometry.h), each
// cut into one to four columns, and the columns cut again around the objects by their wrap
// setting so that text flows beside, above or below them.
//
// Flow regions are the rectangles text may fill, in flow order: the columns of all 501
// pages with the objects cut out. They are rebuilt (BuildRegions) whenever the page set-up,
// the objects or their wrap settings change; Relayout then gives every element its place.
// Typing lays out only around the caret (Relayout(0)) and stops as soon as a following
// paragraph lands where it stood.
#pragma once
#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <vector>
#include "control/base/DocElement.h"
#include "control/document/QivPage.h"
#include "control/document/UndoRing.h"
#include "control/drawing/BoardElementList.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CArchive;
class CBoardElement;
class CDC;
class CRtfColorTable;
class CRtfFontTable;
class CWordDoc;

// A flow region survives a cut only when it is wider and higher than these (twips), and
// keeps this clearance from the object it was cut around.
constexpr int kRegionMinWidth = 420;
constexpr int kRegionMinHeight = 210;
constexpr int kRegionClearance = 105;

class CWordPage : public CQivPage {
public:
    // An empty text (its end mark only) in justified paragraphs of spacing step 2, the
    // page as the active text, laid out.
    explicit CWordPage(CWordDoc* document);
    ~CWordPage() override;

    CWordDoc* GetWordDoc() const;
    CBoardElementList* GetObjectList() override { return &m_objects; }

    // --- geometry (twips of the whole document) --------------------------------------------
    int GetPageCount() const { return m_pageCount; }
    // True once after the page count changed since the last call.
    bool PageCountChanged();
    void GetPagePaperRect(CRect& rect, int index);
    void GetPageTextRect(CRect& rect, int index);
    void GetPageRegion(CPageRect& region, int index);
    // Width and height of the text rectangle of page 0.
    void GetTextAreaSize(CSize& size);
    // Paper width + 400 by the height of the pages the content reaches.
    void GetUsedSize(CSize& size);
    // Blocks copied from a word page record, and blocks pasted into it stay within, its
    // used size.
    CSize GetClipboardExtent() override {
        CSize size;
        GetUsedSize(size);
        return size;
    }
    // The first of the 501 pages that holds the point, with its paper rectangle; -1 for a
    // point beside the pages, in a gap between two or below the last.
    int PageAtPoint(CRect& rect, int x, int y);
    // The first page whose paper bottom lies below y (the last of the 501 further down).
    int PageIndexAtY(int y);
    // The column of page 0 whose edges hold x (its left and right in rect); false when none.
    bool ColumnAt(int x, CRect& rect);
    // The bottom of the text's last element or of the lowest object, whichever is lower.
    int GetContentBottom();
    // The canvas: paper width + 400 by 501 pages.
    void GetPageRect(CRect& rect) override;
    void GetTextArea(CRect& rect) override;
    int GetCaretLineBottom() override;

    // --- flow regions and layout ------------------------------------------------------------
    void BuildRegions() override;
    void ClearRegions();
    const CPageRect* FirstRegion();
    const CPageRect* NextRegion();
    int GetRegionCount() const { return (int)m_regions.size(); }
    const std::list<CPageRect>& GetRegions() const { return m_regions; }
    // flag 1: the whole text; 0: around the selection, stopping early.
    void Relayout(int flag) override;
    void RecountPages();

    // --- storage: the page's record in document files ------------------------------------
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void CollectFormats(int mode) override;
    void CollectMedia(int mode) override;

    // --- drawing ---------------------------------------------------------------------------
    // Text, underlines, objects and (when asked) strokes within the clip rectangle (twips
    // of the document); x and y are device origins added to every position. Mode 1 draws
    // on screen, any other mode for print (runs of Latin letters as one string).
    using CQivPage::Draw;
    void DrawContent(CDC* pDC, double zoom, int x, int y, int mode, const CRect& clip, int withStrokes);
    // The overlay: the object being created, the selection marks, or the text's selection
    // and caret.
    void Draw(CDC* pDC, double zoom, int x, int y) override;

    // --- exports -------------------------------------------------------------------------
    // Faces and colours of the text and of the tables, for the RTF header.
    void CollectExportTables(CRtfFontTable& fonts, CRtfColorTable& colours);
    // The text in order; an object is written before the first element it stands above
    // (or level with and left of), together with every further object whose corner lies on
    // the same page. Objects left over follow the text, in position order.
    void WriteRtfBody(FILE* file, CRtfFontTable* fonts, CRtfColorTable* colours);
    // The text as HTML lines in a table as wide as the text, an object with the lines
    // beside it as a table of its own where it stands, objects left over after the text.
    // Pictures go to "./<baseName>.files/" beside the file in the folder; the counter
    // numbers them.
    void WriteHtmlBody(CArchive& ar, const CString& folder, const CString& baseName, int& pictureCounter);
    // The object not marked exported with the smallest top, then the smallest left, then
    // the first in list order; -1 when none is left.
    int NextObjectByPosition(const std::vector<bool>& exported);
    // The origin of the object's RTF position: the corner of the page holding its corner
    // (the nearest page when none does) moved by page 0's text corner less 400 twips.
    // False when no page holds the corner.
    bool ObjectOrigin(CBoardElement* object, CPoint& origin);

    // --- undo ring --------------------------------------------------------------------------
    void PushUndo() override;
    bool CanUndo() override { return m_undo.CanUndo(); }
    void Undo() override;
    bool CanRedo() override { return m_undo.CanRedo(); }
    void Redo() override;
    void ClearUndo() override;
    const CString& GetStateId() const { return m_stateId; }
    const CUndoRing& GetUndoRing() const { return m_undo; }
    // The bounds of a new snapshot: the index after the third paragraph or page break
    // before the selection (0 with fewer), and the id of the third such break after it (the
    // closing mark's id with fewer).
    int GetRangeStart(CTextPos pos);
    CString GetRangeEndId(CTextPos pos);

    // --- delete, backspace, select all ----------------------------------------------------------
    bool CanBackspace() override;
    void Backspace() override;
    bool CanSelectAll() override;
    void SelectAll() override;

    // --- find and replace --------------------------------------------------------------------
    bool CanFind() override;
    bool CanReplace() override { return CanFind(); }
    void InitFindState(CFindState& state) override;
    // Selects the next occurrence in the text, then in the tables and text boxes; at the
    // end asks whether to start again from the top.
    bool FindNext(CFindState& state);
    // Every occurrence in the text, the table cells and the text boxes, as one undo step.
    void ReplaceAll(CFindState& state, const wchar_t* replacement);
    // The find and replace dialogs' steps: FindNext, and ReplaceAll with the state's
    // replacement text.
    int FindNextInPage(CFindState& state) override { return FindNext(state) ? 1 : 0; }
    void ReplaceAllInPage(CFindState& state) override { ReplaceAll(state, state.replaceText); }

protected:
    // Delete with no object selected works in the active text (a cell's or a text box's) or
    // the page's own; the text re-flows around the objects that stay and takes the caret back.
    bool CanDeleteInOwnText() override;
    void DeleteInOwnText() override { DeleteForward(); }
    void ReflowAroundObjects() override {
        BuildRegions();
        Relayout(1);
    }
    CDocElement* TextAfterObjectsGo() override { return this; }

private:
    // One region filled with lines; true when the text ended or an incremental layout
    // found a paragraph where it stood.
    bool FlowRegion(int full, int stop, int& index, int& state, const CPageRect& region, const CRect& column);
    // The paragraph format at the index, looked up once for each paragraph of a layout
    // pass: a paragraph that runs over many regions is not searched again for each.
    CParaFormat FlowFormatAt(int index);
    // Cuts every region the rectangle touches by the wrap setting.
    void CutRegions(const CRect& bounds, int wrap);
    // The region list's start for an incremental layout at the element; false when no
    // region holds it.
    bool FindStartRegion(int start, std::list<CPageRect>::iterator& found);
    void ResetUndo();
    std::unique_ptr<CMemFile> TakeSnapshot(int start, const CString& endId);
    void WriteRangeSnapshot(CArchive& ar, int start, const CString& endId);
    void ReadRangeSnapshot(CArchive& ar);
    void GetEntryRange(int& start, CString& endId);
    void SaveForRedo();
    void RestoreSnapshot();
    // Replaces every occurrence in one text from its start; true when any was replaced.
    bool ReplaceIn(CParagraph* text, CFindState& state, const wchar_t* replacement, const CCharFormat& format,
                   const CString& cjkFace, const CString& latinFace);

    CBoardElementList m_objects;
    uint16_t m_pageCount = 1;
    uint16_t m_previousPageCount = 0;
    std::list<CPageRect> m_regions;
    std::list<CPageRect>::iterator m_regionCursor;
    CUndoRing m_undo;
    CString m_stateId;
    // An overflow has been reported once; further ones stay quiet.
    bool m_overflowReported = false;
    // FlowFormatAt's last answer and the elements [from, to] it holds for.
    CParaFormat m_flowFormat;
    int m_flowFormatFrom = -1, m_flowFormatTo = -1;
};
