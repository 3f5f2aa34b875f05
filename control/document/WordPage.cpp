// CWordPage: construction, geometry, flow regions, the text flow, the page record and the
// delete commands.
#include "control/document/WordPage.h"

#include <algorithm>
#include "control/base/EditState.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivFile.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPageGeometry.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/PenStroke.h"
#include "control/res/StringIds.h"
#include "control/base/LangBinding.h"
#include "control/text/FormulaBox.h"
#include "control/text/ParaMark.h"
#include "platform/Archive.h"

namespace {

// The kind the constructor stores in m_kind for a word page.
constexpr uint16_t kWordPageKind = 2;
// The line spacing step the constructor gives the page's own paragraph format, together with
// justified alignment.
constexpr uint8_t kWordPageSpacing = 2;

// Paragraph states of the flow.
constexpr int kStateFollowing = 0;  // inside a paragraph, after its first line
// FlowRegion sets the state straight from a word's endKind, so an end kind of 1 leads here and the
// next line is laid out as a paragraph's first line, with the first-line indent.
constexpr int kStateParagraph = 1;  // at a paragraph's start
// Also a first-line state. When FlowRegion returns with it, Relayout skips every remaining region
// of the same page, so the text goes on at the next page's first region.
constexpr int kStatePageBreak = 2;  // at a paragraph's start after a page break

// The pending line of the flow: the elements from its start index to the current index.
struct PendingLine {
    // The index of the first element of the line. The line holds the elements from here up to, but
    // not including, the current index.
    int start = 0;
    // The width, height, ascent and space counts summed over the words joined so far. It is reset
    // to a fresh LayoutWord with every new line.
    LayoutWord metrics;
    // Empty while no element lies before the current index. For example, start 5 with index 5 is
    // empty, and start 5 with index 7 holds two elements.
    bool IsEmpty(int index) const { return start >= index; }
};

// Adds widths and counts. The first word of an empty line sets height and ascent outright, so the
// zeros of a fresh line never take part in MergeExtent.
void JoinWord(LayoutWord& line, const LayoutWord& word, bool empty) {
    line.width += word.width;
    if (empty) {
        line.height = word.height;
        line.ascent = word.ascent;
    } else {
        MergeExtent(line.height, line.ascent, word.height, word.ascent);
    }
    line.nonSpaces += word.nonSpaces;
    line.spaces += word.spaces;
}

}  // namespace

// The end mark is added before the caret is set to index 0, so the caret has an element to stand
// on. Regions are built before Relayout, which returns at once with no regions. ResetUndo comes
// last, after the text and layout exist.
CWordPage::CWordPage(CWordDoc* document) : CQivPage(document), m_objects(document) {
    m_kind = kWordPageKind;
    m_paraFormat.alignment = kAlignJustify;
    m_paraFormat.lineSpacing = kWordPageSpacing;
    auto* mark = new CParaMark(document, this, kCodeEndMark);
    mark->paraFormat = m_paraFormat;
    mark->format = m_charFormat;
    Add(mark);
    m_caret = CTextPos(0, m_path);
    m_anchor = m_caret;
    m_editState.SetActiveObject(this);
    m_regionCursor = m_regions.end();
    BuildRegions();
    Relayout(1);
    ResetUndo();
}

// The edit state drops its pointers to this page and to the target element before the regions and
// objects go, so it keeps nothing that is about to be freed.
CWordPage::~CWordPage() {
    m_editState.SetActiveObject(nullptr);
    m_editState.targetElement = nullptr;
    ClearUndo();
    ClearRegions();
    m_objects.DeleteAll();
}

CWordDoc* CWordPage::GetWordDoc() const {
    return static_cast<CWordDoc*>(GetDoc());
}

// --- geometry ----------------------------------------------------------------------------------

namespace {
// Paper size and margins in twips. Every value stays zero when there is no document.
struct PaperTwips {
    int width = 0;
    int height = 0;
    CRect margins;
};

// Converts the document's page size and margins from millimetres to twips. Every geometry helper
// below calls it afresh, so a change of paper takes effect without any cached state.
PaperTwips PaperOf(CWordDoc* doc) {
    PaperTwips paper;
    if (!doc) return paper;
    int w = 0, h = 0;
    doc->GetPageSize(w, h);
    CPoint size = MmPairToTwips(w, h);
    paper.width = size.x;
    paper.height = size.y;
    CRect m = doc->GetMargins();
    paper.margins = MmRectToTwips(m.left, m.top, m.right, m.bottom);
    return paper;
}
}  // namespace

// Reports each change only once. For example, with a previous count of 3 and a page count of 4 it
// returns true and records 4, and the next call returns false.
bool CWordPage::PageCountChanged() {
    if (m_pageCount == m_previousPageCount) return false;
    m_previousPageCount = m_pageCount;
    return true;
}

// The page index picks one of the stacked pages, which WordPagePaperRect places from the paper
// size alone.
void CWordPage::GetPagePaperRect(CRect& rect, int index) {
    PaperTwips paper = PaperOf(GetWordDoc());
    rect = WordPagePaperRect(index, paper.width, paper.height);
}

void CWordPage::GetPageTextRect(CRect& rect, int index) {
    PaperTwips paper = PaperOf(GetWordDoc());
    rect = WordPageTextRect(index, paper.width, paper.height, paper.margins);
}

void CWordPage::GetPageRegion(CPageRect& region, int index) {
    CRect rect;
    GetPageTextRect(rect, index);
    region = CPageRect(rect.left, rect.top, rect.right, rect.bottom, index);
}

void CWordPage::GetTextAreaSize(CSize& size) {
    CRect rect;
    GetPageTextRect(rect, 0);
    size = CSize(rect.Width(), rect.Height());
}

// The height takes one paper height plus a gap per page, and one more gap. For example, 3 pages
// give 3*(height+gap)+gap. The width adds a gap on each side of the paper.
void CWordPage::GetUsedSize(CSize& size) {
    PaperTwips paper = PaperOf(GetWordDoc());
    size = CSize(paper.width + 2 * kWordPageGap, m_pageCount * (paper.height + kWordPageGap) + kWordPageGap);
}

// Returns the page index from WordPageAtPoint and fills rect with that page's paper. The exports
// treat a negative result as a point beside the pages.
int CWordPage::PageAtPoint(CRect& rect, int x, int y) {
    PaperTwips paper = PaperOf(GetWordDoc());
    return WordPageAtPoint(x, y, paper.width, paper.height, &rect);
}

int CWordPage::PageIndexAtY(int y) {
    return WordPageIndexAtY(y, PaperOf(GetWordDoc()).height);
}

// Page 0's text rect serves every page, because the columns lie at the same x on each page. The
// edges are inclusive, so an x on a shared edge goes to the first column in the list.
bool CWordPage::ColumnAt(int x, CRect& rect) {
    CWordDoc* doc = GetWordDoc();
    if (!doc) return false;
    CRect text;
    GetPageTextRect(text, 0);
    for (const WordColumn& column :
         WordColumns(text.left, text.right, doc->GetColumnCount(), doc->GetColumnSpacing())) {
        if (column.left <= x && x <= column.right) {
            rect.left = column.left;
            rect.right = column.right;
            return true;
        }
    }
    return false;
}

// The lowest of the last element's bottom and every object's bottom. Strokes are not counted here.
int CWordPage::GetContentBottom() {
    int bottom = 0;
    if (GetCount() > 0) {
        CInlineElement* last = GetAt(GetCount() - 1);
        bottom = last->y + last->height;
    }
    for (int i = 0; i < m_objects.GetCount(); ++i) {
        CRect bounds;
        m_objects.GetElement(i)->GetBoundRect(bounds);
        bottom = std::max(bottom, (int)bounds.bottom);
    }
    return bottom;
}

// The rectangle spans the paper width plus two gaps, and kWordPageLimit-1 pages with their gaps in
// height.
void CWordPage::GetPageRect(CRect& rect) {
    PaperTwips paper = PaperOf(GetWordDoc());
    rect.SetRect(0, 0, paper.width + 2 * kWordPageGap,
                 (kWordPageLimit - 1) * (paper.height + kWordPageGap) + kWordPageGap);
}

void CWordPage::GetTextArea(CRect& rect) {
    GetPageTextRect(rect, 0);
}

// Returns 0 when the caret, moved to top-level text, points outside the elements.
int CWordPage::GetCaretLineBottom() {
    CTextPos pos = m_caret;
    ToTopLevelPos(pos);
    if (pos.index < 0 || pos.index >= GetCount()) return 0;
    CInlineElement* element = GetAt(pos.index);
    return element->y + element->height;
}

// --- flow regions ------------------------------------------------------------------------------

void CWordPage::ClearRegions() {
    // Clearing invalidates every iterator, so the cursor must be reset to end.
    m_regions.clear();
    m_regionCursor = m_regions.end();
}

// FirstRegion and NextRegion walk the list through the shared m_regionCursor. BuildRegions also
// moves that cursor.
const CPageRect* CWordPage::FirstRegion() {
    m_regionCursor = m_regions.begin();
    return m_regionCursor == m_regions.end() ? nullptr : &*m_regionCursor;
}

// Once the cursor is at the end, it stays there and every further call returns null.
const CPageRect* CWordPage::NextRegion() {
    if (m_regionCursor == m_regions.end()) return nullptr;
    ++m_regionCursor;
    return m_regionCursor == m_regions.end() ? nullptr : &*m_regionCursor;
}

// Builds one region per column on each of the kWordPageLimit pages, in page order, then cuts each
// object's bounds out of them according to its wrap value.
void CWordPage::BuildRegions() {
    ClearRegions();
    CWordDoc* doc = GetWordDoc();
    if (!doc) return;
    PaperTwips paper = PaperOf(doc);
    for (int i = 0; i < kWordPageLimit; ++i) {
        CRect text = WordPageTextRect(i, paper.width, paper.height, paper.margins);
        for (const WordColumn& column :
             WordColumns(text.left, text.right, doc->GetColumnCount(), doc->GetColumnSpacing()))
            m_regions.emplace_back(column.left, text.top, column.right, text.bottom, i);
    }
    for (int i = 0; i < m_objects.GetCount(); ++i) {
        CBoardElement* object = m_objects.GetElement(i);
        CRect bounds;
        object->GetBoundRect(bounds);
        CutRegions(bounds, object->wrap);
    }
    // CutRegions may have erased the element the old cursor pointed at, so the cursor is set again
    // afterwards.
    m_regionCursor = m_regions.begin();
}

// Replaces each region that overlaps b with up to four pieces: above it, to the left (wrap 1 or
// 3), to the right (wrap 2 or 3), and below it. For example, a region from x 1000 to 9000 cut by
// an object from 4000 to 6000 with wrap 3 keeps 1000..4000-kRegionClearance and
// 6000+kRegionClearance..9000.
void CWordPage::CutRegions(const CRect& b, int wrap) {
    CRect text0;
    GetPageTextRect(text0, 0);
    for (auto it = m_regions.begin(); it != m_regions.end();) {
        const CPageRect g = *it;
        const int left = std::max(g.left, (int32_t)b.left), right = std::min(g.right, (int32_t)b.right);
        const int top = std::max(g.top, (int32_t)b.top), bottom = std::min(g.bottom, (int32_t)b.bottom);
        if (left >= right || top >= bottom) {
            ++it;
            continue;
        }
        const CRect cut(left, top, right, bottom);
        const bool wide = g.right - g.left > 0;
        const bool high = cut.Height() > 0;
        CPageRect pieces[4];
        int n = 0;
        if (g.top != cut.top && wide) pieces[n++] = CPageRect(g.left, g.top, g.right, cut.top, g.pageIndex);
        if ((wrap == 1 || wrap == 3) && high && cut.left != g.left)
            pieces[n++] = CPageRect(g.left, cut.top, cut.left, cut.bottom, g.pageIndex);
        if ((wrap == 2 || wrap == 3) && high && cut.right != g.right)
            pieces[n++] = CPageRect(cut.right, cut.top, g.right, cut.bottom, g.pageIndex);
        if (cut.bottom != g.bottom && wide) pieces[n++] = CPageRect(g.left, cut.bottom, g.right, g.bottom, g.pageIndex);
        // erase returns the following region. The pieces are inserted before it in order, and the
        // loop goes on at that following region, so the new pieces are not cut again.
        auto next = m_regions.erase(it);
        for (int i = 0; i < n; ++i) {
            CPageRect piece = pieces[i];
            // Slivers no wider than kRegionMinWidth or no taller than kRegionMinHeight are
            // dropped. Edges that meet an object are pulled back by kRegionClearance, while edges
            // on page 0's text edges stay where they are.
            if (piece.right - piece.left <= kRegionMinWidth || piece.bottom - piece.top <= kRegionMinHeight) continue;
            if (piece.left != text0.left) piece.left += kRegionClearance;
            if (piece.right != text0.right) piece.right -= kRegionClearance;
            m_regions.insert(next, piece);
        }
        it = next;
    }
}

// --- layout -----------------------------------------------------------------------------------

bool CWordPage::FindStartRegion(int start, std::list<CPageRect>::iterator& found) {
    // Takes the first region in list order whose vertical range holds the element's y and which
    // either holds its x or spans the whole text width.
    CInlineElement* element = GetAt(start);
    CRect text0;
    GetPageTextRect(text0, 0);
    const int x = element->x, y = element->y;
    for (auto it = m_regions.begin(); it != m_regions.end(); ++it) {
        const bool holdsY = it->top <= y && y <= it->bottom;
        if (!holdsY) continue;
        if ((it->left <= x && x <= it->right) || (it->left == text0.left && it->right == text0.right)) {
            found = it;
            return true;
        }
    }
    return false;
}

// A nonzero flag lays out all the text from the first region. With zero, only the stretch around
// the selection is measured, and the flow resumes at the region holding the start element.
void CWordPage::Relayout(int flag) {
    const int count = GetCount();
    if (count == 0 || !GetWordDoc()) return;
    int start = 0, stop = count;
    if (!flag) {
        // The stretch from before the earlier end of the selection to after the later one.
        start = std::min(GetRelayoutStart(m_anchor), GetRelayoutStart(m_caret));
        stop = std::max(GetRelayoutEnd(m_anchor), GetRelayoutEnd(m_caret));
    }
    MeasureRange(start, stop);
    MarkBreaks(start, stop);
    // Invalidates FlowFormatAt's cache, because the measuring may have changed the paragraphs.
    m_flowFormatFrom = m_flowFormatTo = -1;

    auto region = m_regions.begin();
    CPageRect current;
    if (region == m_regions.end()) return;
    current = *region;
    if (!flag && start > 0) {
        if (!FindStartRegion(start, region)) {
            if (!m_overflowReported && GetWordDoc()->ReportsOverflow()) {
                m_overflowReported = true;
                DocumentMessageBox(LoadLangString(IDS_OVERFLOW_WARNING), MB_OK);
            }
            return;
        }
        current = *region;
        CParaFormat format = GetParaFormatAt(start);
        // FlowRegion puts the first line at top plus half a gap, so subtracting half a gap here
        // puts the resumed line back on its old lineTop.
        current.top = GetAt(start)->lineTop - LineGapForStep(format.lineSpacing) / 2;
    }

    CRect paper0;
    GetPagePaperRect(paper0, 0);
    int state = kStateParagraph;
    int index = start;
    bool ended = false;
    for (;;) {
        // The column takes page 0's paper height, so columnHeight in FlowRegion is the paper
        // height. Its width comes from the column under the region's middle, or falls back to the
        // region's own edges.
        CRect column(current.left, paper0.top, current.right, paper0.bottom);
        CRect found;
        if (ColumnAt((current.left + current.right) / 2, found)) {
            column.left = found.left;
            column.right = found.right;
        }
        if (FlowRegion(flag, stop, index, state, current, column)) {
            ended = true;
            break;
        }
        const int breakPage = current.pageIndex;
        ++region;
        if (state == kStatePageBreak)
            while (region != m_regions.end() && region->pageIndex == breakPage) ++region;
        // Running out of regions leaves ended false: the rest of the text was not placed.
        if (region == m_regions.end()) break;
        current = *region;
    }
    if (ended) {
        m_overflowReported = false;
    } else if (!m_overflowReported && GetWordDoc()->ReportsOverflow()) {
        // The 501 pages are full: the rest of the text keeps its old places. Said once.
        m_overflowReported = true;
        DocumentMessageBox(LoadLangString(IDS_OVERFLOW_WARNING), MB_OK);
    }
    RecountPages();
    // Text that ran out of pages fills them all, whatever its stale places say.
    if (!ended) m_pageCount = kWordPageLimit;
}

// Caches the format from the asked index up to the next mark. For example, asking at 10 with a
// mark at 14 caches 10..14, so 12 is a hit and 8 is measured again.
CParaFormat CWordPage::FlowFormatAt(int index) {
    if (index >= m_flowFormatFrom && index <= m_flowFormatTo) return m_flowFormat;
    // Every element up to the paragraph's mark finds the same marks after it.
    const int count = GetCount();
    int mark = std::max(index, 0);
    while (mark < count && !IsMarkCode(GetAt(mark)->m_kind)) ++mark;
    m_flowFormat = GetParaFormatAt(index);
    m_flowFormatFrom = index;
    m_flowFormatTo = mark;
    return m_flowFormat;
}

// Fills region g inside column c from index on. It returns true when the text ends or PlaceLine
// reports the stop. It returns false so that the caller moves to the next region, with index at
// the first element not yet placed and state set for it.
bool CWordPage::FlowRegion(int full, int stop, int& index, int& state, const CPageRect& g, const CRect& c) {
    const int count = GetCount();
    if (index >= count) return true;
    CParaFormat format = FlowFormatAt(index);
    int gap = LineGapForStep(format.lineSpacing);
    int half = gap / 2;
    const int columnHeight = c.bottom - c.top;
    const int columnWidth = c.right - c.left;
    const int regionWidth = g.right - g.left;
    const bool fullWidth = regionWidth == columnWidth;
    int x = 0, available = 0;

    // There are three cases. A region as wide as the column takes both indents. A region starting
    // at the column's left takes the left indent and runs up to an object. A region beside an
    // object shifts only by the first-line indent, and takes the right indent only if it reaches
    // the column's right edge.
    auto firstLineFrame = [&] {
        const bool first = state == kStateParagraph || state == kStatePageBreak;
        const int indent = first ? format.firstIndent : format.leftIndent;
        if (fullWidth) {
            x = g.left + indent;
            available = columnWidth - format.rightIndent - indent;
        } else if (g.left == c.left) {
            x = g.left + indent;
            available = regionWidth - indent;
        } else {
            const int shift = first ? format.firstIndent : 0;
            x = g.left + shift;
            available = regionWidth - shift - (g.right == c.right ? format.rightIndent : 0);
        }
    };
    firstLineFrame();
    int y = g.top + half;

    // A word wider than the column and the line is split wherever it lies: measuring it
    // stops there.
    LayoutWord word;
    // Measuring is limited to the wider of the column and the line, which is where an over-wide
    // word gets split.
    int next = MeasureWord(index, word, std::max(columnWidth, available));
    // These early refusals cover three cases: a word too tall for any column, a word with no room
    // below in this region, and a word too wide for this narrow region that would still fit a full
    // column.
    if (word.height + gap > columnHeight) return false;
    if (y + word.height + half > g.bottom) return false;
    if (word.width > available && word.width <= columnWidth && !fullWidth) return false;

    PendingLine line;
    line.start = index;
    // PlaceLine returns nonzero to stop the flow, and each caller then returns true.
    auto place = [&](int end, const LayoutWord& m, int endKind) {
        return PlaceLine(full, stop, line.start, end, m.width, m.height, m.ascent, endKind, m.nonSpaces, m.spaces,
                         state, x, y, format.alignment, available) != 0;
    };
    // Moves down by the finished line's height and a full gap, and frames a following line, which
    // has no first-line indent.
    auto followingLine = [&] {
        state = kStateFollowing;
        y += line.metrics.height + gap;
        line = PendingLine();
        line.start = index;
        if (fullWidth) {
            x = g.left + format.leftIndent;
            available = columnWidth - format.rightIndent - format.leftIndent;
        } else if (g.left == c.left) {
            x = g.left + format.leftIndent;
            available = regionWidth - format.leftIndent;
        } else {
            x = g.left;
            available = regionWidth - (g.right == c.right ? format.rightIndent : 0);
        }
    };

    for (;;) {
        if (index >= count) {
            if (!line.IsEmpty(index)) place(index, line.metrics, 0);
            return true;
        }
        next = MeasureWord(index, word, std::max(columnWidth, available));
        const bool pending = !line.IsEmpty(index);
        // A word as tall as a column: alone on a line of a whole column, or on to the next.
        if (word.height + gap >= columnHeight) {
            if (pending) {
                place(index, line.metrics, word.endKind);
                state = kStateFollowing;
                return false;
            }
            if (g.bottom - g.top < columnHeight) {
                state = kStateFollowing;
                return false;
            }
            line.metrics = word;
            place(next, word, word.endKind);
            index = next;
            if (word.endKind == 0) return true;
            state = word.endKind == 1 || word.endKind == 2 ? word.endKind : kStateFollowing;
            return false;
        }
        // No room below: index goes back to the line's start, so the unplaced pending line is
        // flowed again in the next region.
        if (y + word.height + half > g.bottom) {
            index = line.start;
            return false;
        }
        const bool first = state == kStateParagraph || state == kStatePageBreak;
        const bool indented = (first ? format.firstIndent != 0 : format.leftIndent != 0) || format.rightIndent != 0;
        if (word.width >= columnWidth || (word.width > available && indented)) {
            // Over-wide: it starts a line of its own and is split where it stops fitting.
            if (pending) {
                if (place(index, line.metrics, word.endKind)) return true;
                followingLine();
            }
            // A narrow region beside an object cannot hold an over-wide word, so the flow moves
            // on.
            if (regionWidth < columnWidth) {
                state = kStateFollowing;
                return false;
            }
            // A single element is placed alone. A longer word goes through FitElements, which
            // returns where the fitted part stops, and the rest continues on the next pass.
            if (next - index == 1) {
                line.metrics = word;
                place(next, word, word.endKind);
                index = next;
            } else {
                LayoutWord fitted;
                index = FitElements(index, fitted, available);
                line.metrics = fitted;
            }
            continue;
        }
        if (word.width > available) {
            index = line.start;
            return false;
        }
        // An end kind of 3 only adds to the line while it fits. Otherwise the line is placed as a
        // wrapped line and the word starts the next line.
        if (word.endKind == 3) {
            if (line.metrics.width + word.width <= available) {
                JoinWord(line.metrics, word, !pending);
                index = next;
            } else {
                if (place(index, line.metrics, 3)) return true;
                followingLine();
            }
            continue;
        }
        // The word does not fit the current line: any pending line is placed as wrapped, and the
        // word is tried again on a fresh line.
        if (line.metrics.width + word.width > available) {
            if (pending && place(index, line.metrics, 3)) return true;
            followingLine();
            continue;
        }
        // The word ends the line. An end kind of 0 ends the flow. Otherwise the state becomes the
        // end kind, and the gap below uses half of the old spacing and half of the new one. For
        // example, gaps of 100 and 60 add the height plus 50 plus 30.
        JoinWord(line.metrics, word, !pending);
        if (place(next, line.metrics, word.endKind)) return true;
        if (word.endKind == 0) return true;
        state = word.endKind;
        index = next;
        y += line.metrics.height + half;
        format = FlowFormatAt(index < count ? index : count - 1);
        gap = LineGapForStep(format.lineSpacing);
        half = gap / 2;
        y += half;
        firstLineFrame();
        line = PendingLine();
        line.start = index;
        // A page break returns, so that Relayout skips the rest of this page's regions.
        if (state == kStatePageBreak) return false;
    }
}

// Starts from the page under the last element's centre. An object or stroke whose bottom passes
// the current last page's paper raises the count to the page of that bottom less one gap. The
// result is clamped to 1..kWordPageLimit.
void CWordPage::RecountPages() {
    int count = 1;
    if (GetCount() > 0) count = PageIndexAtY(GetAt(GetCount() - 1)->GetCenter().y) + 1;
    CRect paper;
    auto extend = [&](int bottom) {
        GetPagePaperRect(paper, count - 1);
        if (bottom > paper.bottom) count = PageIndexAtY(bottom - kWordPageGap) + 1;
    };
    for (int i = 0; i < m_objects.GetCount(); ++i) {
        CRect bounds;
        m_objects.GetElement(i)->GetBoundRect(bounds);
        extend(bounds.bottom);
    }
    for (int i = 0; i < m_strokes.GetCount(); ++i) {
        CRect bounds;
        m_strokes.GetAt(i)->GetBounds(bounds);
        extend(bounds.bottom);
    }
    m_pageCount = (uint16_t)std::clamp(count, 1, kWordPageLimit);
}

// --- storage ------------------------------------------------------------------------------------

void CWordPage::Store(CArchive& ar, int mode) {
    // The order is text, objects, strokes and reserved values, and Load reads them back in the
    // same order.
    CParagraph::Store(ar, mode);
    m_objects.Store(ar, mode);
    m_strokes.Store(ar, mode);
    StoreReservedInts(ar, kBodyReservedInts);
    StoreReservedStrings(ar, kReservedStrings);
}

void CWordPage::Load(CArchive& ar, int mode) {
    // The record version decides below whether strokes were written. Without a document, the
    // current version is assumed.
    const int version = m_pDocument ? m_pDocument->GetRecordVersion() : kQivCurrentVersion;
    // Nothing may keep pointing at the elements and objects about to be replaced.
    m_editState.SetActiveObject(nullptr);
    m_editState.targetElement = nullptr;
    CParagraph::Load(ar, mode);
    // A damaged count can leave the text without its closing mark, which every text has.
    EnsureEndMark(m_charFormat);
    // A loaded caret or anchor outside the new text is moved back to the start, or to the caret.
    if (m_caret.index < 0 || m_caret.index >= GetCount()) m_caret = GetStartPos();
    if (m_anchor.index < 0 || m_anchor.index >= GetCount()) m_anchor = m_caret;
    m_objects.DeleteAll();
    m_objects.Load(ar, mode);
    // Old-version records hold no strokes, so the stroke list is only emptied.
    if (version != kQivOldVersion)
        m_strokes.Load(ar, mode, version);
    else
        m_strokes.DeleteAll();
    SkipReservedInts(ar, kBodyReservedInts);
    SkipReservedStrings(ar, kReservedStrings);
    m_editState.SetActiveObject(this);
    // The objects were replaced, so the regions are rebuilt before a full layout.
    BuildRegions();
    Relayout(1);
}

void CWordPage::CollectFormats(int mode) {
    RegisterFormats(mode);
    m_objects.RegisterFormats(mode);
}

void CWordPage::CollectMedia(int mode) {
    CParagraph::CollectMedia(mode);
    m_objects.MarkMediaUsed(mode);
}

// --- delete, backspace, select all ----------------------------------------------------------------

bool CWordPage::CanDeleteInOwnText() {
    // Asks the active text paragraph, or the page's own text when no paragraph is active.
    auto* text = dynamic_cast<CParagraph*>(GetActiveText());
    return (text ? text : this)->CanDeleteForward();
}

// Never while tracking. With no object selected, the text decides. With one selected object, that
// object decides. Two or more selected objects refuse.
bool CWordPage::CanBackspace() {
    if (m_editState.tracking) return false;
    const int n = m_objects.GetSelectedCount();
    if (n == 0) {
        auto* text = dynamic_cast<CParagraph*>(GetActiveText());
        return (text ? text : this)->CanDeleteBackward();
    }
    if (n == 1) return m_objects.GetSelectedAt(0)->CanBackspace() != 0;
    return false;
}

// PushUndo comes before the change, so the undo step holds the text as it was. Only the owner of
// the edited text is laid out again.
void CWordPage::Backspace() {
    if (!CanBackspace()) return;
    auto* text = dynamic_cast<CParagraph*>(GetActiveText());
    if (!text) text = this;
    PushUndo();
    text->DeleteBackward();
    RelayoutActiveOwner(text, 1);
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) host->UpdateCaret();
}

// A page with only its end mark has a count of 1, so there is nothing to select.
bool CWordPage::CanSelectAll() {
    return GetCount() > 1;
}

// Object selection is cleared, so only the text range from start to end is selected and the page
// becomes the active object again.
void CWordPage::SelectAll() {
    if (!CanSelectAll()) return;
    m_objects.ClearSelection();
    SetSelection(GetEndPos(), GetStartPos());
    m_editState.SetActiveObject(this);
    RedrawCanvas();
}
