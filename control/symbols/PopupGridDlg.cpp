/*
 * Implements the popup palettes' cells and the modal grid that shows them. CPopupGridBase lays out
 * the cells with a gap around each, runs the dialog with the mouse captured, tracks the hovered
 * cell and paints every valid cell over a gradient into an off-screen bitmap; it reaches the cells
 * only through the subclass's IsValidCell, PaintCell and ReleaseOn. CPopupGridDlg and
 * CPopupGridDlg2 hold one cell object per grid position, row by row, which their Set methods fill
 * before ShowAt. Cells render their picture from the image list on first paint and keep it.
 */
#include "control/symbols/PopupGridDlg.h"

#include <algorithm>
#include "control/base/Cp936.h"
#include "control/base/EditState.h"
#include "control/base/FontSize.h"
#include "control/base/MemDC.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/res/DialogIds.h"
#include "control/widgets/DrawExtPaint.h"
#include "control/widgets/PaneColours.h"
#include "control/widgets/SidePaneHost.h"
#include "platform/Dc.h"
#include "platform/Module.h"
#include "uiframework/looks/DrawManager.h"

namespace {

// The image list's picture in a cell-sized DIB on the grey key colour.
std::unique_ptr<CDib> RenderPicture(CDC* pDC, HIMAGELIST list, int index, int width, int height) {
    // A missing list or an index outside the list gives null; callers do not keep a null, so they
    // try again on every paint.
    if (!list || index < 0 || index >= ImageList_GetImageCount(list)) return nullptr;
    // Width and height are kept at least 1 so that an empty rectangle still gives a bitmap; the
    // bitmap starts in the key colour, which DrawTransparent later leaves out.
    CMemDC mem(pDC, std::max(1, width), std::max(1, height), kColourSilver);
    // The image is drawn at the top-left at its own size, so a cell larger than the image keeps
    // the key colour around it.
    ImageList_Draw(list, index, mem.m_hDC, 0, 0, ILD_NORMAL);
    auto dib = std::make_unique<CDib>();
    dib->FromDC(&mem);
    return dib;
}

// The text centred in the rectangle, in the face and height given; a text wider than the
// rectangle (a long function name in a face the system draws wide) is drawn in narrower
// letters of the same height, so that it stays inside its cell with a pixel to spare on
// each side.
void DrawCentredText(CDC* pDC, const CRect& rect, const CString& text, const wchar_t* face, int height, int bold,
                     COLORREF colour) {
    LOGFONTW lf{};
    // A negative height asks GDI for the character height in pixels rather than the cell height.
    lf.lfHeight = -height;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy_s(lf.lfFaceName, face, _TRUNCATE);
    HFONT font = ::CreateFontIndirectW(&lf);
    HGDIOBJ old = ::SelectObject(pDC->m_hDC, font);
    SIZE size{};
    ::GetTextExtentPoint32W(pDC->m_hDC, text, text.GetLength(), &size);
    // One pixel stays free at each side; a rectangle 2 pixels wide or less gives no room, and the
    // text is then drawn without narrowing.
    const int room = rect.Width() - 2;
    if (size.cx > room && room > 0) {
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(pDC->m_hDC, &metrics);
        // The first width scales the average character width by room over measured width: average
        // 8, room 60 and text 80 give 6. Each later pass narrows by one and measures again,
        // stopping when the text fits or at width 1, so the loop always ends.
        for (lf.lfWidth = std::max<LONG>(1, metrics.tmAveCharWidth * room / size.cx);; --lf.lfWidth) {
            HFONT narrower = ::CreateFontIndirectW(&lf);
            ::SelectObject(pDC->m_hDC, narrower);
            ::DeleteObject(font);
            font = narrower;
            ::GetTextExtentPoint32W(pDC->m_hDC, text, text.GetLength(), &size);
            if (size.cx <= room || lf.lfWidth <= 1) break;
        }
    }
    ::SetBkMode(pDC->m_hDC, TRANSPARENT);
    ::SetTextColor(pDC->m_hDC, colour);
    ::TextOutW(pDC->m_hDC, rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2, text,
               text.GetLength());
    ::SelectObject(pDC->m_hDC, old);
    ::DeleteObject(font);
}

// The frame a cell's owner is, and its current page.
CQivPage* OwnerPage(CWnd* owner) {
    // Gives null unless the owner is a side-pane host with a document that has a current page;
    // callers then do nothing.
    auto* frame = dynamic_cast<CSidePaneHost*>(owner);
    CQivDoc* doc = frame ? frame->GetDocument() : nullptr;
    return doc ? doc->GetCurrentPage() : nullptr;
}

}  // namespace

// Packs the code into a terminated byte string, lead byte first for a two-byte code (0xC7E2 gives
// 0xC7, 0xE2, 0), and converts it from code page 936. Only the first UTF-16 unit is kept, and 0
// when the conversion fails; code 0 converts just the terminator, so it gives 0.
wchar_t Cp936CodeToChar(WORD code) {
    char bytes[3] = {};
    if (code > 0xFF) {
        bytes[0] = (char)(code >> 8);
        bytes[1] = (char)(code & 0xFF);
    } else {
        bytes[0] = (char)code;
    }
    // Two units leave room for the converted terminator.
    wchar_t out[2] = {};
    return ::MultiByteToWideChar(kCodePage936, 0, bytes, -1, out, 2) > 0 ? out[0] : 0;
}

// --- CGridCell -------------------------------------------------------------------------------

bool CGridCell::IsValid() const {
    // A cell needs an owner and either a command with something to draw (an image list or a text)
    // or a character; a default cell fails, so unset grid positions are neither painted nor hit.
    return owner && ((commands[0] != 0 && (imageList || !text.IsEmpty())) || character != 0);
}

// Tests the regions in table order and answers the first that holds the point, so where rectangles
// touch the earlier wins. PtInRect leaves out right and bottom edges, so points in the gaps give
// 0. Example, Chinese layout: (5, 15) misses the first four and lands in {0, 10, 10, 20},
// answering 4 with the highlight {0, 0, 10, 20}.
int CGridCell::SplitRegion(CPoint p, bool chinese, CRect* highlight) {
    struct Region {
        CRect rect;
        int answer;
        CRect highlight;
    };
    // Only the Chinese layout has region 5, the character; its top-left column is cut in two, and
    // the lower half highlights the whole column.
    static const Region kChinese[] = {{{12, 0, 32, 20}, 5, {12, 0, 32, 20}},
                                      {{0, 20, 11, 31}, 1, {0, 20, 11, 31}},
                                      {{12, 20, 32, 31}, 2, {12, 20, 32, 31}},
                                      {{0, 0, 10, 10}, 3, {0, 0, 10, 10}},
                                      {{0, 10, 10, 20}, 4, {0, 0, 10, 20}}};
    // Without the character region the top-left block is one region answering 3.
    static const Region kOther[] = {{{13, 0, 31, 20}, 4, {13, 0, 31, 20}},
                                    {{0, 20, 11, 31}, 1, {0, 20, 11, 31}},
                                    {{13, 20, 31, 31}, 2, {13, 20, 31, 31}},
                                    {{0, 0, 12, 20}, 3, {0, 0, 12, 20}}};
    const Region* regions = chinese ? kChinese : kOther;
    // The counts must match the table sizes above.
    const int count = chinese ? 5 : 4;
    for (int i = 0; i < count; ++i)
        if (regions[i].rect.PtInRect(p)) {
            if (highlight) *highlight = regions[i].highlight;
            return regions[i].answer;
        }
    return 0;
}

void CGridCell::Paint(CDC* pDC, const CRect& rect, bool hot, CPoint offset) {
    if (!IsValid()) return;
    if (!IsSplit()) {
        CRect frame = rect;
        // The frame lies 4 pixels outside the cell rectangle; a split cell gets no frame of its
        // own, only its hovered region is raised below.
        frame.InflateRect(4, 4);
        // Hover or raised draws a raised box; selected shows sunken only when neither holds.
        if (hot || raised)
            DrawRaisedBox(pDC->m_hDC, frame);
        else if (selected)
            DrawSunkenBox(pDC->m_hDC, frame);
    }
    if (commands[0] != 0 && imageList) {
        // Rendered once at the cell's size and kept; later paints reuse it even if the rectangle
        // changes.
        if (!m_picture) m_picture = RenderPicture(pDC, imageList, imageIndex, rect.Width(), rect.Height());
        // Without a picture nothing more is drawn for this cell.
        if (!m_picture) return;
        m_picture->DrawTransparent(pDC, rect.left, rect.top, rect.Width(), rect.Height(), kColourSilver);
        CRect region;
        // Only the hovered split cell highlights the region under the mouse offset, which is
        // relative to the cell.
        if (IsSplit() && hot && SplitRegion(offset, IsChineseSystem(), &region)) {
            // The picture is drawn again over the dark look colour, so the copied region stands
            // out from the rest of the cell.
            CMemDC mem(pDC, rect.Width(), rect.Height(), kLookDark);
            // A fixed 32 by 32 size, not rect, matching the split layout rectangles.
            m_picture->DrawTransparent(&mem, 0, 0, 32, 32, kColourSilver);
            CRect box = region;
            box.InflateRect(4, 4);
            box.OffsetRect(rect.left, rect.top);
            DrawRaisedBox(pDC->m_hDC, box);
            // Copies just the region's rectangle from the dark bitmap, over the raised box drawn
            // around it.
            pDC->BitBlt(rect.left + region.left, rect.top + region.top, region.Width(), region.Height(), &mem,
                        region.left, region.top, SRCCOPY);
        }
    } else if (commands[0] != 0) {
        DrawCentredText(pDC, rect, text, textFace, textHeight, textBold, kColourBlue);
    } else {
        // A character cell draws its one character at height 20 in a fixed face, not in the text
        // fields.
        DrawCentredText(pDC, rect, CString(character), L"SimSun", 20, 0, kColourBlue);
    }
}

void CGridCell::InsertCharacter() {
    CQivPage* page = OwnerPage(owner);
    // The character goes in with the character format of the page's current edit state.
    if (!page || !character) return;
    page->InsertSymbolChar(character, page->GetEditState()->charFormat);
}

// For a split cell the region picks the command: 1 to 4 map to commands[0] to commands[3], 5
// inserts the character. A plain cell sends commands[0] or, with none, inserts its character.
void CGridCell::Click(CPoint point) {
    if (!IsValid()) return;
    int command = commands[0];
    if (IsSplit()) {
        const int region = SplitRegion(point, IsChineseSystem());
        if (region == 5) {
            InsertCharacter();
            return;
        }
        // Region 2 sends commands[1]; region 0, or a region whose command is 0, sends nothing, and
        // a split cell then does not fall back to its character.
        command = region ? commands[region - 1] : 0;
    }
    // Sent, not posted, so the owner runs the command inside the popup's modal loop, before it
    // closes.
    if (command)
        owner->SendMessage(WM_COMMAND, (WPARAM)command, 0);
    else if (!IsSplit())
        InsertCharacter();
}

// --- CGridCell2 ------------------------------------------------------------------------------

void CGridCell2::Paint(CDC* pDC, const CRect& rect, bool hot, int variant) {
    if (!IsValid()) return;
    CRect frame = rect;
    frame.InflateRect(4, 4);
    // A toggle has no picture: sunken with a black label when on, raised with a blue label when
    // off.
    if (IsToggle()) {
        if (on)
            DrawSunkenBox(pDC->m_hDC, frame);
        else
            DrawRaisedBox(pDC->m_hDC, frame);
        DrawCentredText(pDC, rect, text, L"Times New Roman", 12, 0, on ? kColourBlack : kColourBlue);
        return;
    }
    if (hot || raised) DrawRaisedBox(pDC->m_hDC, frame);
    // Kept in 0 to 3 so that it indexes the four cached pictures.
    variant = std::clamp(variant, 0, 3);
    // Each variant's picture is rendered on first use; a variant whose image index is still -1
    // renders none and shows only its frame.
    if (!m_pictures[variant])
        m_pictures[variant] = RenderPicture(pDC, imageList, imageIndexes[variant], rect.Width(), rect.Height());
    if (m_pictures[variant])
        m_pictures[variant]->DrawTransparent(pDC, rect.left, rect.top, rect.Width(), rect.Height(), kColourSilver);
}

void CGridCell2::Click(int variant) {
    if (!IsValid() || IsToggle() || variant < 0 || variant > 3) return;
    // Posted, so the command runs once the modal loop has ended and the popup is gone.
    if (commands[variant]) owner->PostMessage(WM_COMMAND, (WPARAM)commands[variant], 0);
}

// --- the common popup ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopupGridBase, CDialog)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
ON_MESSAGE(kTakeCaptureMessage, OnTakeCapture)
END_MESSAGE_MAP()

CPopupGridBase::CPopupGridBase(int columns, int rows, int cellWidth, int cellHeight, CWnd* parent)
    : CDialog(IDD_POPUP_GRID, parent),
      m_columns(std::max(0, columns)),
      m_rows(std::max(0, rows)),
      m_cellWidth(cellWidth),
      m_cellHeight(cellHeight),
      m_gap(rows > 10 || columns >= 18 ? 2 : 6) {}

CRect CPopupGridBase::GetCellRect(int column, int row) const {
    // Each cell takes its width plus a gap on both sides: gap 6 and width 24 put column 2 at 6 + 2
    // × 36 = 78.
    const int left = m_gap + column * (m_cellWidth + 2 * m_gap), top = m_gap + row * (m_cellHeight + 2 * m_gap);
    return CRect(left, top, left + m_cellWidth, top + m_cellHeight);
}

CSize CPopupGridBase::GetWindowSize() const {
    // 10 pixels are added for the window frame: gap 6, width 24 and 3 columns give 3 × 36 + 10 =
    // 118.
    return CSize(m_columns * (m_cellWidth + 2 * m_gap) + 10, m_rows * (m_cellHeight + 2 * m_gap) + 10);
}

INT_PTR CPopupGridBase::ShowAt(int x, int y) {
    m_showX = x;
    m_showY = y;
    // Both flags are reset so the same object can be shown again; DoModal's result is dropped and
    // IDOK returned.
    m_closing = false;
    m_captured = false;
    DoModal();
    return IDOK;
}

BOOL CPopupGridBase::OnInitDialog() {
    CDialog::OnInitDialog();
    const CSize size = GetWindowSize();
    // A position of (0, 0) means centred on the primary screen.
    if (m_showX == 0 && m_showY == 0) {
        const int sx = ::GetSystemMetrics(SM_CXSCREEN), sy = ::GetSystemMetrics(SM_CYSCREEN);
        SetWindowPos(nullptr, (sx - size.cx) / 2, (sy - size.cy) / 2, size.cx, size.cy, SWP_NOZORDER);
    } else if (Topmost()) {
        SetWindowPos(&CWnd::wndTopMost, m_showX, m_showY, size.cx, size.cy, SWP_SHOWWINDOW);
    } else {
        SetWindowPos(nullptr, m_showX, m_showY, size.cx, size.cy, SWP_NOZORDER);
    }
    // The popup takes the mouse at once, so that a press and release given while it opens
    // (before it is on screen) come to it. Showing it as the modal run starts may let go of
    // the mouse again, unnoticed: it takes it once more when its loop runs, and only from
    // then on does losing it close the popup.
    SetCapture();
    PostMessage(kTakeCaptureMessage);
    return TRUE;
}

LRESULT CPopupGridBase::OnTakeCapture(WPARAM, LPARAM) {
    // Skipped when the popup closed before the message came; otherwise m_captured turns on, which
    // arms OnCaptureChanged.
    if (m_closing) return 0;
    SetCapture();
    m_captured = true;
    return 0;
}

bool CPopupGridBase::HitCell(CPoint point, int& column, int& row) const {
    CRect client;
    GetClientRect(&client);
    // While the mouse is captured, points outside the window arrive too; the client check makes
    // them miss.
    if (!client.PtInRect(point)) return false;
    // Every valid cell is tried in row order; points in gaps or on invalid cells hit nothing.
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            if (IsValidCell(c, r) && GetCellRect(c, r).PtInRect(point)) {
                column = c;
                row = r;
                return true;
            }
    return false;
}

void CPopupGridBase::Close() {
    // Guards against a second run, since releasing the mouse sends WM_CAPTURECHANGED back to this
    // window.
    if (m_closing) return;
    m_closing = true;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    EndDialog(IDOK);
}

void CPopupGridBase::OnMouseMove(UINT, CPoint point) {
    // Hover is cleared first, so leaving every cell drops the highlight of the last one.
    m_hoverColumn = m_hoverRow = -1;
    m_hoverOffset = CPoint(0, 0);
    int c = 0, r = 0;
    if (HitCell(point, c, r)) {
        m_hoverColumn = c;
        m_hoverRow = r;
        const CRect cell = GetCellRect(c, r);
        // The offset is in cell pixels and drives the split-region highlight in CGridCell::Paint.
        m_hoverOffset = CPoint(point.x - cell.left, point.y - cell.top);
    }
    // No erase is needed, since OnPaint fills the whole client area.
    Invalidate(FALSE);
    Default();
}

void CPopupGridBase::OnLButtonUp(UINT, CPoint point) {
    int c = 0, r = 0;
    // A release on a valid cell lets the subclass act; false (a toggle) keeps the popup open and
    // repaints it. A release in a gap, on an invalid cell or outside the window closes without a
    // command.
    if (HitCell(point, c, r)) {
        const CRect cell = GetCellRect(c, r);
        if (!ReleaseOn(c, r, CPoint(point.x - cell.left, point.y - cell.top))) {
            Invalidate(FALSE);
            return;
        }
    }
    Close();
}

LRESULT CPopupGridBase::OnCaptureChanged(WPARAM, LPARAM lParam) {
    // The popup lives only while it holds the mouse; losing it (another window took it, a
    // system menu, Alt+Tab) closes it without a command.
    if (m_captured && (HWND)lParam != m_hWnd && !m_closing) Close();
    return Default();
}

void CPopupGridBase::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Drawn in a memory bitmap and copied once to the screen, so hover repaints do not flicker.
    CMemDC mem(&dc, std::max(1, client.Width()), std::max(1, client.Height()), kColourNearWhite);
    CKvoPDrawManager(mem).FillGradient(client, kLookLight, kLookDark, TRUE);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            if (IsValidCell(c, r)) PaintCell(&mem, c, r, GetCellRect(c, r), c == m_hoverColumn && r == m_hoverRow);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
}

// --- CPopupGridDlg -----------------------------------------------------------------------------

CPopupGridDlg::CPopupGridDlg(int columns, int rows, int cellWidth, int cellHeight, CWnd* parent)
    : CPopupGridBase(columns, rows, cellWidth, cellHeight, parent) {
    // One cell per position, row by row: column c of row r sits at c + r × columns.
    for (int i = 0; i < m_columns * m_rows; ++i) m_cells.push_back(std::make_unique<CGridCell>());
}

CGridCell* CPopupGridDlg::GetCell(int column, int row) const {
    // Positions outside the grid give null, so each Set method answers FALSE for them.
    return InGrid(column, row) ? m_cells[column + row * m_columns].get() : nullptr;
}

BOOL CPopupGridDlg::SetIconCell(CWnd* owner, int command, HIMAGELIST imageList, int image, int column, int row,
                                int selected, int raised) {
    CGridCell* cell = GetCell(column, row);
    if (!cell) return FALSE;
    cell->owner = owner;
    // The other three commands stay as they were (0 on a new cell), so such a cell is not split.
    cell->commands[0] = command;
    cell->imageList = imageList;
    cell->imageIndex = image;
    cell->selected = selected;
    cell->raised = raised;
    return TRUE;
}

BOOL CPopupGridDlg::SetImageCell(CWnd* owner, HIMAGELIST imageList, int image, int command1, int command2, int command3,
                                 int command4, int column, int row) {
    CGridCell* cell = GetCell(column, row);
    if (!cell) return FALSE;
    cell->owner = owner;
    cell->imageList = imageList;
    cell->imageIndex = image;
    const int commands[4] = {command1, command2, command3, command4};
    // A nonzero command2 makes the cell split; the picture's regions then choose among the four.
    std::copy(commands, commands + 4, cell->commands);
    return TRUE;
}

BOOL CPopupGridDlg::SetImageCharCell(CWnd* owner, HIMAGELIST imageList, int image, int command1, int command2,
                                     int command3, int command4, WORD character, int column, int row) {
    if (!SetImageCell(owner, imageList, image, command1, command2, command3, command4, column, row)) return FALSE;
    // GetCell cannot be null here, since SetImageCell succeeded for the same position.
    GetCell(column, row)->character = Cp936CodeToChar(character);
    return TRUE;
}

BOOL CPopupGridDlg::SetCharCell(CWnd* owner, WORD character, int column, int row) {
    CGridCell* cell = GetCell(column, row);
    if (!cell) return FALSE;
    cell->owner = owner;
    // With no command the cell is a character cell: drawn as text and inserted on release.
    cell->character = Cp936CodeToChar(character);
    return TRUE;
}

BOOL CPopupGridDlg::SetTextCell(GridTextCellDesc desc) {
    CGridCell* cell = GetCell(desc.column, desc.row);
    if (!cell) return FALSE;
    cell->owner = desc.owner;
    // A text cell is valid only with a nonzero command.
    cell->commands[0] = desc.command;
    cell->text = desc.text;
    cell->textFace = desc.face;
    cell->textHeight = desc.height;
    cell->textBold = desc.bold;
    return TRUE;
}

bool CPopupGridDlg::IsValidCell(int column, int row) const {
    CGridCell* cell = GetCell(column, row);
    return cell && cell->IsValid();
}

void CPopupGridDlg::PaintCell(CDC* pDC, int column, int row, const CRect& rect, bool hot) {
    // Called only for valid cells, so GetCell is not null here.
    GetCell(column, row)->Paint(pDC, rect, hot, m_hoverOffset);
}

bool CPopupGridDlg::ReleaseOn(int column, int row, CPoint offset) {
    // The popup closes after every click, a character insert included.
    GetCell(column, row)->Click(offset);
    return true;
}

// --- CPopupGridDlg2 ----------------------------------------------------------------------------

CPopupGridDlg2::CPopupGridDlg2(int columns, int rows, int cellWidth, int cellHeight, CWnd* parent)
    : CPopupGridBase(columns, rows, cellWidth, cellHeight, parent) {
    for (int i = 0; i < m_columns * m_rows; ++i) m_cells.push_back(std::make_unique<CGridCell2>());
}

CGridCell2* CPopupGridDlg2::GetCell(int column, int row) const {
    return InGrid(column, row) ? m_cells[column + row * m_columns].get() : nullptr;
}

BOOL CPopupGridDlg2::SetIconCell(CWnd* owner, int command, HIMAGELIST imageList, int image, int column, int row,
                                 int raised) {
    CGridCell2* cell = GetCell(column, row);
    if (!cell) return FALSE;
    cell->owner = owner;
    cell->raised = raised;
    cell->imageList = imageList;
    // The one command and image go to all four variants, so the cell looks and acts the same
    // whatever the toggles say.
    for (int v = 0; v < 4; ++v) {
        cell->commands[v] = command;
        cell->imageIndexes[v] = image;
    }
    return TRUE;
}

BOOL CPopupGridDlg2::SetImageCell(CWnd* owner, int command0, int command1, HIMAGELIST imageList, int image0, int image1,
                                  int column, int row) {
    CGridCell2* cell = GetCell(column, row);
    if (!cell) return FALSE;
    cell->owner = owner;
    cell->imageList = imageList;
    // Only variants 0 and 1 are set: with group 1 on and group 2 off, image1 and command1 apply.
    cell->commands[0] = command0;
    cell->commands[1] = command1;
    cell->imageIndexes[0] = image0;
    cell->imageIndexes[1] = image1;
    return TRUE;
}

BOOL CPopupGridDlg2::SetImageCell4(CWnd* owner, const int commands[4], HIMAGELIST imageList, const int images[4],
                                   int column, int row) {
    CGridCell2* cell = GetCell(column, row);
    if (!cell) return FALSE;
    cell->owner = owner;
    cell->imageList = imageList;
    // Both arrays must hold four entries; variant v, that is group 1 + 2 × group 2, picks entry v.
    for (int v = 0; v < 4; ++v) {
        cell->commands[v] = commands[v];
        cell->imageIndexes[v] = images[v];
    }
    return TRUE;
}

BOOL CPopupGridDlg2::SetTextCell(int group, const CString& label, int column, int row, int on) {
    CGridCell2* cell = GetCell(column, row);
    // Only groups 1 and 2 exist; the cell keeps no owner, which is what makes a toggle valid in
    // IsValid.
    if (!cell || (group != 1 && group != 2)) return FALSE;
    cell->group = group;
    cell->text = label;
    // The group's state takes the cell's start value, so of two toggles set in one group the last
    // wins.
    cell->on = on ? 1 : 0;
    (group == 1 ? m_group1 : m_group2) = cell->on;
    return TRUE;
}

bool CPopupGridDlg2::IsValidCell(int column, int row) const {
    CGridCell2* cell = GetCell(column, row);
    return cell && cell->IsValid();
}

void CPopupGridDlg2::PaintCell(CDC* pDC, int column, int row, const CRect& rect, bool hot) {
    // Every cell paints with the current variant, so a flipped toggle changes every picture in the
    // grid.
    GetCell(column, row)->Paint(pDC, rect, hot, GetVariant());
}

bool CPopupGridDlg2::ReleaseOn(int column, int row, CPoint) {
    CGridCell2* cell = GetCell(column, row);
    // A toggle flips its own state and its group's and keeps the popup open: group 1 on and group
    // 2 off give variant 1, then turning group 2 on gives 3.
    if (cell->IsToggle()) {
        cell->on = cell->on ? 0 : 1;
        (cell->group == 1 ? m_group1 : m_group2) = cell->on;
        return false;
    }
    cell->Click(GetVariant());
    return true;
}

HIMAGELIST LoadGridImages(LPCWSTR bitmap, int cellSize) {
    // Each image is cellSize wide, the list grows by 1 at a time, and pixels of kColourNearWhite
    // become transparent.
    return ImageList_LoadImageW(AfxGetResourceHandle(), bitmap, cellSize, 1, kColourNearWhite, IMAGE_BITMAP,
                                LR_CREATEDIBSECTION);
}
