/*
 * Draws the side pane's sixteen formula categories as icon cells that wrap to the client width,
 * and turns a press and release on a cell into a posted palette command. The constructor loads one
 * image strip and gives cell i the command and picture i, so the strip's picture order must follow
 * kCategoryCommands. Painting and clicking both reach the current page through the side-pane host.
 * The pressed cell is held in m_nPressed from button down until button up or a capture loss.
 */
#include "control/symbols/FormulaToolWnd.h"

#include <algorithm>
#include "control/base/Units.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/formula/FormulaCommands.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/widgets/SidePaneHost.h"
#include "control/widgets/PaneColours.h"
#include "control/formula/FormulaCommandIds.h"
#include "platform/Dc.h"
#include "platform/Module.h"

namespace {

// The categories in window order; image index = position.
constexpr UINT kCategoryCommands[CFormulaToolWnd::kCategories] = {
    kCmdPaletteScripts,   kCmdPaletteFractions,   kCmdPaletteRadicals,        kCmdPaletteFences,
    kCmdPaletteMatrices,  kCmdPaletteDivision,    kCmdPaletteBraces,          kCmdPaletteMappings,
    kCmdPaletteSets,      kCmdPaletteDecorations, kCmdPaletteArrows,          kCmdPaletteLargeOperators,
    kCmdPaletteFunctions, kCmdPaletteChemistry,   kCmdPaletteChemistryLimits, kCmdPaletteElements};

}  // namespace

// --- cells -----------------------------------------------------------------------------------

void CIconCell::Draw(CDC* pDC, const CRect& rect, CQivPage*) const {
    // The outer fill shows as a 2-pixel frame around the white inside; a 36-pixel cell leaves a
    // 32-pixel inside, the size the strip's pictures are loaded at.
    pDC->FillSolidRect(&rect, kCellColor);
    CRect inner = rect;
    inner.DeflateRect(2, 2);
    pDC->FillSolidRect(&inner, kColourWhite);
    if (m_hImageList) ImageList_Draw(m_hImageList, m_nImage, pDC->GetSafeHdc(), inner.left, inner.top, ILD_NORMAL);
}

bool CIconCell::IsAvailable(CQivPage* page) const {
    // Where the formula list offers the category's palette, which is where the frame opens it.
    return page && IsFormulaCommandOffered(page->GetActiveParagraph(), (UINT)m_nCommand);
}

void CIconCell::Click(CQivPage* page) const {
    if (!IsAvailable(page)) return;
    CQivDoc* document = page->GetDoc();
    CSidePaneHost* frame = FindSidePaneHost(document);
    CWnd* frameWnd = frame ? frame->GetFrameWnd() : nullptr;
    // Posting queues the command, so it runs after this mouse handler has returned; wParam carries
    // the command id with a zero notification code.
    if (frameWnd && frameWnd->GetSafeHwnd()) frameWnd->PostMessage(WM_COMMAND, m_nCommand, 0);
}

// --- the window ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFormulaToolWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

CFormulaToolWnd::CFormulaToolWnd() : m_cells(kCellSize, kCellSize) {
    // The strip is cut into 32-pixel pictures, and kColourNearWhite is taken as its transparent
    // colour.
    m_hImages = ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_FORMULA_CATEGORIES), 32, 1,
                                     kColourNearWhite, IMAGE_BITMAP, LR_CREATEDIBSECTION);
    for (int i = 0; i < kCategories; ++i)
        m_cells.Add(std::make_unique<CIconCell>((int)kCategoryCommands[i], m_hImages, i));
}

CFormulaToolWnd::~CFormulaToolWnd() {
    // The cells only borrow this handle; the window alone destroys it.
    if (m_hImages) ImageList_Destroy(m_hImages);
}

BOOL CFormulaToolWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs)) return FALSE;
    cs.lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

UINT CFormulaToolWnd::CategoryCommand(int index) {
    return kCategoryCommands[index];
}

int CFormulaToolWnd::CellsPerRow(int clientWidth) {
    // The floor of one keeps CellRect from dividing by zero. For example, a width of 100 gives 2
    // cells per row, and any width of 36 or less gives 1.
    return clientWidth > kCellSize ? clientWidth / kCellSize : 1;
}

CRect CFormulaToolWnd::CellRect(int index, int clientWidth) {
    const int perRow = CellsPerRow(clientWidth);
    // For example, index 5 at width 100: perRow is 2, so x = 36 * 1 = 36 and y = 36 * 2 = 72.
    const int x = kCellSize * (index % perRow), y = kCellSize * (index / perRow);
    return CRect(x, y, x + kCellSize, y + kCellSize);
}

int CFormulaToolWnd::HitCell(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    for (int i = 0; i < m_cells.GetCount(); ++i)
        if (CellRect(i, client.Width()).PtInRect(point)) return i;
    return -1;
}

CQivPage* CFormulaToolWnd::GetCurrentPage() const {
    CSidePaneHost* frame = FindSidePaneHost(this);
    CQivDoc* document = frame ? frame->GetDocument() : nullptr;
    return document ? document->GetCurrentPage() : nullptr;
}

void CFormulaToolWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The erase message is swallowed, so this fill is what clears the whole client area before the
    // cells are drawn.
    dc.FillSolidRect(&client, kColourWhite);
    CQivPage* page = GetCurrentPage();
    for (int i = 0; i < m_cells.GetCount(); ++i) m_cells.GetAt(i)->Draw(&dc, CellRect(i, client.Width()), page);
}

void CFormulaToolWnd::OnSize(UINT nType, int cx, int cy) {
    // The wrapping depends on the width, so the whole window is repainted on a resize.
    RefreshWindow(this);
    CWnd::OnSize(nType, cx, cy);
}

void CFormulaToolWnd::OnLButtonDown(UINT, CPoint point) {
    m_nPressed = HitCell(point);
    // The capture makes sure the release reaches this window even when it happens outside it.
    SetCapture();
}

void CFormulaToolWnd::OnLButtonUp(UINT, CPoint) {
    // The index is copied before the capture is released, because ReleaseCapture sends
    // WM_CAPTURECHANGED, which resets m_nPressed. The release point is ignored; the cell that acts
    // is the one under the press.
    const int pressed = m_nPressed;
    m_nPressed = -1;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // The range check also drops a press that missed every cell (-1).
    if (pressed >= 0 && pressed < m_cells.GetCount()) m_cells.GetAt(pressed)->Click(GetCurrentPage());
}

LRESULT CFormulaToolWnd::OnCaptureChanged(WPARAM, LPARAM) {
    // When the capture goes to another window, the pending click is dropped.
    m_nPressed = -1;
    return 0;
}
