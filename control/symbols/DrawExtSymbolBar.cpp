/*
 * Implements the symbol bar: a docking bar holding a tab window with one symbol grid per page of
 * the symbol page set. Each grid paints its page's entries into a memory DC and tracks the cell
 * under the pointer. On a left press it inserts that entry into the active text of the frame's
 * shown page, then hands focus back to the frame. The bar is created once against a side pane
 * host, which every grid keeps too. While floating the bar holds fixed sizes, and an attempt to
 * dock it again becomes the frame's symbol panel command.
 */
#include "control/symbols/DrawExtSymbolBar.h"

#include <algorithm>
#include "control/base/EditState.h"
#include "control/base/MemDC.h"
#include "control/base/SymbolGlyph.h"
#include "control/document/QivPage.h"
#include "control/res/CommandIds.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/widgets/DrawExtPaint.h"
#include "control/widgets/PaneColours.h"
#include "control/widgets/SidePaneHost.h"
#include "platform/Dc.h"

namespace {

constexpr UINT kTabWndId = 100;
constexpr UINT kGridId = 100;

// A positive height asks GDI for that cell height in logical units, and a face name longer than
// the LOGFONT field is cut short. The caller owns the returned font and must delete it.
HFONT MakeFont(const wchar_t* face, int height, bool italic) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy_s(lf.lfFaceName, face, _TRUNCATE);
    return ::CreateFontIndirectW(&lf);
}

// Draws one entry centred in its cell.
void DrawEntry(HDC dc, const CRect& cell, const CSymbolPage& page, int i) {
    // Codes marked as symbol codes go through MapSymbolCode. sizes holds four entries, so a
    // glyph's CharCount must not exceed 4.
    const uint16_t code = page.GetCode(i);
    if (page.IsSymbolCode(i)) {
        const SymbolGlyph glyph = MapSymbolCode(code);
        const int n = glyph.CharCount();
        // A glyph with no characters leaves the cell blank, although a hover box may still be
        // drawn.
        if (n == 0) return;
        // The characters side by side, each in the glyph's face with its own italic flag.
        SIZE sizes[4] = {};
        int width = 0, height = 0;
        // The first pass only measures: the widths are summed and the tallest height is kept, so
        // the group is centred as a whole. Each character gets a font of its own because its
        // italic flag can differ.
        for (int k = 0; k < n; ++k) {
            HFONT font = MakeFont(glyph.face, 18, glyph.italic[k] != 0);
            HGDIOBJ old = ::SelectObject(dc, font);
            ::GetTextExtentPoint32W(dc, &glyph.chars[k], 1, &sizes[k]);
            ::SelectObject(dc, old);
            ::DeleteObject(font);
            width += sizes[k].cx;
            height = std::max(height, (int)sizes[k].cy);
        }
        // For example, characters 8 and 10 pixels wide in a 24-pixel cell give a width of 18, so
        // drawing starts 3 pixels in.
        int x = cell.left + (cell.Width() - width) / 2;
        const int y = cell.top + (cell.Height() - height) / 2;
        for (int k = 0; k < n; ++k) {
            HFONT font = MakeFont(glyph.face, 18, glyph.italic[k] != 0);
            HGDIOBJ old = ::SelectObject(dc, font);
            ::TextOutW(dc, x, y, &glyph.chars[k], 1);
            ::SelectObject(dc, old);
            ::DeleteObject(font);
            // Advancing by each measured width sets the characters edge to edge.
            x += sizes[k].cx;
        }
        return;
    }
    // Any other code is a single UTF-16 character, drawn in the entry's own face.
    const wchar_t ch = (wchar_t)code;
    // One code is drawn 15 high instead of 18.
    HFONT font = MakeFont(page.GetFaceName(i), ch == 0x2031 ? 15 : 18, false);
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, &ch, 1, &size);
    ::TextOutW(dc, cell.left + (CSymbolGridWnd::kCell - size.cx) / 2, cell.top + (CSymbolGridWnd::kCell - size.cy) / 2,
               &ch, 1);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
}

CRect CellRect(int i) {
    const int c = CSymbolGridWnd::kCell;
    // Cells fill rows of 20, in reading order: i 23 lies in column 3 of row 1, at (3c, c).
    return CRect(i % 20 * c, i / 20 * c, i % 20 * c + c, i / 20 * c + c);
}

}  // namespace

// --- one page's grid -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSymbolGridWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int CSymbolGridWnd::CellAt(CPoint client) {
    // Points left of or above the grid give -1. x is clamped to the last column, so the right
    // margin counts as that column. y has no upper bound, so the index can pass kEntries;
    // InsertEntry checks the range.
    if (client.x < 0 || client.y < 0) return -1;
    const int column = std::min((int)client.x / kCell, CSymbolPage::kColumns - 1);
    return client.y / kCell * CSymbolPage::kColumns + column;
}

void CSymbolGridWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kLookLight);
    // The etched frame starts one pixel down and ends one pixel short of the right edge.
    CRect edge(0, 1, client.Width() - 1, client.Height());
    ::DrawEdge(dc.m_hDC, &edge, EDGE_ETCHED, BF_RECT);
    // The buffer is 3 pixels narrower and 4 pixels shorter than the client, at least 1 x 1, and is
    // copied to (kOffsetX, kOffsetY).
    const int width = std::max(1, (int)client.Width() - 3), height = std::max(1, (int)client.Height() - 4);
    CMemDC mem(&dc, width, height, kLookLight);
    // A transparent background keeps each character's text from painting over the hover box.
    mem.SetBkMode(TRANSPARENT);
    if (m_pPage) {
        for (int i = 0; i < CSymbolPage::kEntries; ++i) {
            // Code 0 marks an empty entry: it gets neither a character nor a hover box.
            if (!m_pPage->GetCode(i)) continue;
            const CRect cell = CellRect(i);
            // The hover box is the cell moved down one pixel and grown by one pixel on every side.
            // It is drawn before the entry, so the character sits on top of it.
            if (i == m_nHover) {
                CRect box = cell;
                box.OffsetRect(0, 1);
                box.InflateRect(1, 1);
                DrawRaisedBox(mem.m_hDC, box);
            }
            DrawEntry(mem.m_hDC, cell, *m_pPage, i);
        }
    }
    dc.BitBlt(kOffsetX, kOffsetY, width, height, &mem, 0, 0, SRCCOPY);
}

void CSymbolGridWnd::SetHover(int index) {
    if (index == m_nHover) return;
    // Both the old and the new hover cells are invalidated, skipping -1, so the old box is erased
    // and the new one drawn. Each rectangle is shifted by the copy offset and grown by 3 and 5
    // pixels to cover the box around the cell.
    for (int i : {m_nHover, index}) {
        if (i < 0) continue;
        CRect r = CellRect(i);
        r.OffsetRect(kOffsetX, kOffsetY);
        r.InflateRect(3, 5);
        InvalidateRect(&r, TRUE);
    }
    m_nHover = index;
}

void CSymbolGridWnd::OnMouseMove(UINT, CPoint point) {
    SetHover(CellAt(point));
    // After the hover update, the move goes on to default processing.
    Default();
}

void CSymbolGridWnd::OnLButtonDown(UINT, CPoint point) {
    const int index = CellAt(point);
    // A press also sets the hover cell, so a click made without a prior move still shows the box.
    SetHover(index);
    InsertEntry(index);
}

bool CSymbolGridWnd::InsertEntry(int index) {
    bool inserted = false;
    // An insertion needs a bound page, an index within the entries, a non-empty entry and a bound
    // frame; otherwise nothing is inserted.
    if (m_pPage && index >= 0 && index < CSymbolPage::kEntries && m_pPage->GetCode(index) && m_pFrame) {
        CQivPage* page = m_pFrame->GetShownPage();
        // Presses on a page without active text editing are ignored.
        if (page && page->HasActiveText()) {
            const wchar_t code = (wchar_t)m_pPage->GetCode(index);
            // The entry's kind chooses the insertion. Glyph codes and CJK symbols have calls of
            // their own; every other kind is inserted as a character carrying a copy of the edit
            // state's current character format.
            switch (m_pPage->GetKind(index)) {
            case kSymbolGlyphCode: page->InsertSymbolGlyph(code); break;
            case kSymbolCjk: page->InsertCjkSymbol(code); break;
            default: {
                CCharFormat format = page->GetEditState()->charFormat;
                page->InsertSymbolChar(code, format);
            }
            }
            inserted = true;
        }
    }
    // Focus goes back to the frame after every press, whether or not anything was inserted.
    if (m_pFrame) m_pFrame->RestoreFocus();
    return inserted;
}

// --- the bar ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDrawExtSymbolBar, CKvoPDockingControlBar)

BEGIN_MESSAGE_MAP(CDrawExtSymbolBar, CKvoPDockingControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

bool CDrawExtSymbolBar::Create(CSidePaneHost* frame) {
    // A bar already created returns true at once; a bar without a window, or a call without a
    // frame, returns false.
    if (IsCreated() || !m_hWnd || !frame) return IsCreated();
    // On a failure the bar returns false, and any grids made so far stay.
    if (!m_wndTabs.Create(CKvoPTabWnd::STYLE_3D, CRect(0, 0, kContentWidth, kContentHeight), this, kTabWndId,
                          CKvoPBaseTabWnd::LOCATION_TOP))
        return false;
    m_wndTabs.SetImageList(IDB_SYMBOL_TABS, 14, kColourWhite);
    for (int i = 0; i < CSymbolPageSet::kPages; ++i) {
        CSymbolPage* page = m_pages.GetPage(i);
        // Pages missing from the set are skipped. The tab count can then fall below kPages, but
        // each tab's image index still follows its page number.
        if (!page) continue;
        if (!m_grids[i].CreateEx(0, nullptr, nullptr, WS_CHILD, CRect(0, 0, kContentWidth, kContentHeight), &m_wndTabs,
                                 kGridId))
            return false;
        m_grids[i].Bind(frame, page);
        m_wndTabs.AddTab(&m_grids[i], L"", (UINT)i, TRUE);
        // GetTabsNum() - 1 is the tab just added.
        m_wndTabs.SetTabBkColor(m_wndTabs.GetTabsNum() - 1, kLookLight);
    }
    m_wndTabs.SetActiveTab(0);
    // DockToBar reaches the frame's window through m_pFrame.
    m_pFrame = frame;
    CRect client;
    GetClientRect(&client);
    // The tab window is never smaller than the content size: a 100 x 50 client still gets a tab
    // window of kContentWidth x kContentHeight.
    m_wndTabs.MoveWindow(0, 0, std::max(kContentWidth, (int)client.Width()),
                         std::max(kContentHeight, (int)client.Height()));
    return true;
}

void CDrawExtSymbolBar::OnSize(UINT nType, int cx, int cy) {
    // The base handling runs first; then the tab window fills the new client exactly, with none of
    // the minimum that Create applies.
    Default();
    if (m_wndTabs.GetSafeHwnd()) m_wndTabs.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDrawExtSymbolBar::DockToBar(CKvoPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) {
    // A floating bar with its contents is never docked again: the frame's command hides it.
    if (IsCreated() && GetParentMiniFrame()) {
        // The posted command runs after DockToBar returns. TRUE reports the request as handled,
        // although nothing was docked.
        m_pFrame->GetFrameWnd()->PostMessage(WM_COMMAND, ID_VIEW_SYMBOL_PANEL, 0);
        return TRUE;
    }
    return CKvoPDockingControlBar::DockToBar(pDockBar, lpRect, nMethod);
}

void CDrawExtSymbolBar::RecalcLayout() {
    // Floating: the mini frame (the bar's parent) and the bar keep their fixed sizes.
    if (!GetParentMiniFrame()) {
        CKvoPDockingControlBar::RecalcLayout();
        return;
    }
    const CSize size = GetDefaultSize();
    ::SetWindowPos(::GetParent(m_hWnd), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(nullptr, 0, 0, kContentWidth, kContentHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
