/*
 * Provides the board-mode combined views that fill the side pane's tabs. Each stacks a tree over a
 * list in a two-row splitter and places a strip of command buttons beneath it. CWsBoardTabView
 * owns the splitter and the buttons made from a ButtonDesc list, finds a button by its command id,
 * and reaches the frame, document and current page through FindSidePaneHost. CWsGraphView's
 * commands edit the frame's DrawStyle through picker dialogs, then apply the change to the current
 * page's selection. CWsFileTabView and its two subclasses act on the picture selected in the grid.
 * A derived OnCreate calls CView::OnCreate, then CreateParts; the order of its list fixes each
 * button's place.
 */
#include "control/sidepane/WsBoardViews.h"

#include <algorithm>
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/objects/VideoCapture.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/widgets/ColorPickDlg.h"
#include "control/widgets/SidePaneHost.h"
#include "control/sidepane/QivCat.h"
#include "control/sidepane/SidePaneIds.h"
#include "control/sidepane/WsChooserDlg.h"
#include "control/sidepane/WsFileGrid.h"
#include "control/sidepane/WsFileItem.h"
#include "control/sidepane/WsFolderTree.h"
#include "control/sidepane/WsGraphTree.h"
#include "control/sidepane/WsPaneMenus.h"
#include "control/sidepane/WsPaneViews.h"
#include "platform/Dc.h"

// --- the common view ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWsBoardTabView, CView)

BEGIN_MESSAGE_MAP(CWsBoardTabView, CView)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CWsBoardTabView::~CWsBoardTabView() {
    // The buttons are allocated with new in CreateParts, and the view frees them.
    for (CDrawExtButton* button : m_buttons) delete button;
}

int CWsBoardTabView::CreateParts(UINT splitterId, CRuntimeClass* tree, SIZE treeSize, CRuntimeClass* list,
                                 SIZE listSize, const std::vector<ButtonDesc>& buttons) {
    // If the splitter or either view fails, -1 is returned before any button is made; the derived
    // OnCreate passes it on to cancel creation.
    if (!m_wndSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, splitterId) ||
        !m_wndSplitter.CreateView(0, 0, tree, treeSize, nullptr) ||
        !m_wndSplitter.CreateView(1, 0, list, listSize, nullptr))
        return -1;
    m_wndSplitter.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    for (const ButtonDesc& desc : buttons) {
        // Swatch entries get the pen-colour button, which UpdateColorButtons later finds by
        // dynamic_cast; the others get a plain button.
        CDrawExtButton* button = desc.swatch ? new CDrawExtButtonPenColor : new CDrawExtButton;
        // Stored before Create, so a button whose window fails is still freed by the destructor,
        // and FindButton and OnSize skip it by its missing window.
        m_buttons.push_back(button);
        button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, kButtonSize, kButtonSize), this,
                       desc.command);
        button->SetImage(desc.image, desc.hot, desc.disabled);
        button->m_nFlatStyle = CKvoPButton::BORDER_3D;
        button->m_bDrawFocus = FALSE;
        button->SetTooltip(LoadLangString(desc.tooltip));
    }
    return 0;
}

CWnd* CWsBoardTabView::GetTreePane() const {
    return m_wndSplitter.GetSafeHwnd() ? m_wndSplitter.GetPane(0, 0) : nullptr;
}

CWnd* CWsBoardTabView::GetListPane() const {
    return m_wndSplitter.GetSafeHwnd() ? m_wndSplitter.GetPane(1, 0) : nullptr;
}

// A linear search by control id; a button without a window never matches.
CDrawExtButton* CWsBoardTabView::FindButton(UINT command) const {
    for (CDrawExtButton* button : m_buttons)
        if (button->GetSafeHwnd() && (UINT)button->GetDlgCtrlID() == command) return button;
    return nullptr;
}

void CWsBoardTabView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    DrawButtonStripView(pDC, client, kStripHeight);
}

void CWsBoardTabView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    // The splitter takes the height above the button strip, clamped at zero for a view shorter
    // than the strip.
    if (m_wndSplitter.GetSafeHwnd())
        m_wndSplitter.SetWindowPos(nullptr, 0, 0, cx, std::max(0, cy - kStripHeight), SWP_NOZORDER | SWP_NOACTIVATE);
    // Three buttons a row with equal gaps; a view narrower than them gives a negative gap.
    const int gap = (cx - 3 * kButtonSize) / 4;
    for (int i = 0; i < (int)m_buttons.size(); ++i) {
        if (!m_buttons[i]->GetSafeHwnd()) continue;
        const int column = i % 3;
        // Buttons 0 to 2 make the upper row, kFirstRowRise above the bottom; all later ones use
        // kSecondRowRise, their column taken from i % 3.
        const int y = cy - (i < 3 ? kFirstRowRise : kSecondRowRise);
        m_buttons[i]->SetWindowPos(nullptr, (column + 1) * gap + column * kButtonSize, y, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CWsBoardTabView::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (!KvoDrawOwnerButton(lpDrawItemStruct)) CView::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

CSidePaneHost* CWsBoardTabView::GetFrame() const {
    return FindSidePaneHost(this);
}

// Null when there is no host, no document or no current page; every caller checks.
CQivPage* CWsBoardTabView::GetCurrentPage() const {
    CSidePaneHost* frame = GetFrame();
    CQivDoc* document = frame ? frame->GetDocument() : nullptr;
    return document ? document->GetCurrentPage() : nullptr;
}

void CWsBoardTabView::ShowInsertMenu(UINT command) {
    // The menu opens at the button that carried the command. The insert menu is tracked for the
    // control window, and the save menu below is tracked for the frame window.
    if (CDrawExtButton* button = FindButton(command)) {
        CSidePaneHost* frame = GetFrame();
        TrackPaneMenu(BuildPaneInsertMenu(this), *button, frame ? frame->GetControlWnd() : nullptr);
    }
}

void CWsBoardTabView::ShowSaveMenu(UINT command) {
    if (CDrawExtButton* button = FindButton(command)) {
        CSidePaneHost* frame = GetFrame();
        TrackPaneMenu(BuildPaneSaveMenu(this), *button, frame ? frame->GetFrameWnd() : nullptr);
    }
}

// --- Drawing -------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWsGraphView, CWsBoardTabView)

BEGIN_MESSAGE_MAP(CWsGraphView, CWsBoardTabView)
ON_WM_CREATE()
ON_COMMAND(CWsGraphView::kCmdColor, OnColor)
ON_COMMAND(CWsGraphView::kCmdStyle, OnStyle)
ON_COMMAND(CWsGraphView::kCmdFillMode, OnFillMode)
ON_COMMAND(CWsGraphView::kCmdInsertPage, OnInsertPage)
ON_COMMAND(CWsGraphView::kCmdSave, OnSave)
END_MESSAGE_MAP()

int CWsGraphView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    // Listed in on-screen order: colour, style and fill mode in the upper row, insert page and
    // save in the lower; the colour and fill-mode entries are marked as swatches.
    const std::vector<ButtonDesc> buttons = {
        {kCmdColor, IDS_BAR_COLOR, 210, 0, 0, true},
        {kCmdStyle, IDS_BAR_STYLE, 211, 0, 0, false},
        {kCmdFillMode, IDS_BAR_FILL_MODE, 212, 0, 0, true},
        {kCmdInsertPage, IDS_PAGE_INSERT, 218, 0, 0, false},
        {kCmdSave, IDS_SAVE, 221, 0, 0, false},
    };
    if (CreateParts(kGraphViewSplitterId, RUNTIME_CLASS(CWsGraphTree), CSize(100, 300), RUNTIME_CLASS(CWsGraphList),
                    CSize(100, 100), buttons) == -1)
        return -1;
    // The swatches show the frame's current colours from the start.
    UpdateColorButtons();
    return 0;
}

void CWsGraphView::UpdateColorButtons() {
    CSidePaneHost* frame = GetFrame();
    const DrawStyle* style = frame ? frame->GetControlDrawStyle() : nullptr;
    // With no host or no draw style, the swatches keep what they show.
    if (!style) return;
    CQivDoc* document = frame->GetDocument();
    auto show = [&](UINT command, DWORD colour) {
        auto* swatch = dynamic_cast<CDrawExtButtonPenColor*>(FindButton(command));
        if (!swatch) return;
        // Without a document, the low 24 bits are taken as the RGB value; a swatch is repainted
        // only when the shown colour changed.
        const COLORREF shown = document ? document->ResolveColor(colour) : (COLORREF)(colour & 0xFFFFFF);
        if (swatch->GetColor() == shown) return;
        swatch->SetColor(shown);
        swatch->Invalidate(FALSE);
    };
    show(kCmdColor, style->lineColour);
    show(kCmdFillMode, style->fillColour);
}

void CWsGraphView::OnColor() {
    CSidePaneHost* frame = GetFrame();
    DrawStyle* style = frame ? frame->GetControlDrawStyle() : nullptr;
    if (!style) return;
    CColorPickDlg picker;
    picker.m_color = style->lineColour;
    picker.m_x = 0;
    // The picker opens at the screen's left edge, 100 pixels above its bottom.
    picker.m_y = GetScreenSize().cy - 100;
    if (picker.DoModal() == IDOK) {
        // The shared style changes first, so the swatch and later drawing use the new colour; the
        // selection is recoloured only when GetSelectionLineColor succeeds.
        style->lineColour = picker.m_color;
        UpdateColorButtons();
        DWORD colour = 0;
        CQivPage* page = GetCurrentPage();
        if (page && page->GetSelectionLineColor(colour)) page->ApplyLineColor();
    }
    // Repainted whether the dialog was accepted or cancelled.
    Invalidate(FALSE);
}

void CWsGraphView::OnStyle() {
    CSidePaneHost* frame = GetFrame();
    DrawStyle* style = frame ? frame->GetControlDrawStyle() : nullptr;
    CDrawExtButton* button = FindButton(kCmdStyle);
    if (!style || !button) return;
    CRect rect;
    button->GetClientRect(&rect);
    button->ClientToScreen(&rect);
    // The chooser starts at the current line style and is placed at the style button's
    // bottom-right corner in screen coordinates.
    CWsChooserDlg chooser(style->lineStyle, rect.right, rect.bottom, this);
    if (chooser.DoModal() != IDOK) return;
    // The style keeps the choice even when the page has no selection that can take it.
    style->lineStyle = chooser.GetValue();
    CQivPage* page = GetCurrentPage();
    if (page && page->CanSetLineStyle()) page->ApplyLineStyle(chooser.GetValue());
}

void CWsGraphView::OnFillMode() {
    CSidePaneHost* frame = GetFrame();
    DrawStyle* style = frame ? frame->GetControlDrawStyle() : nullptr;
    if (!style) return;
    DrawStyle& current = *style;
    CHatchPickDlg picker;
    picker.m_color = current.fillColour;
    picker.m_fillStyle = current.fillStyle;
    picker.m_pDocument = frame->GetDocument();
    picker.m_x = 0;
    picker.m_y = GetScreenSize().cy - 100;
    if (picker.DoModal() == IDOK) {
        current.fillColour = picker.m_color;
        // Both fill settings are stored before the page is asked, so new shapes use them even
        // without a selection.
        current.fillStyle = (UINT16)picker.m_fillStyle;
        UpdateColorButtons();
        ObjectLineFill fill;
        CQivPage* page = GetCurrentPage();
        if (page && page->GetSelectionFill(fill)) page->ApplyFill();
    }
    Invalidate(FALSE);
}

// --- Favorites and Local ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWsFileTabView, CWsBoardTabView)

BEGIN_MESSAGE_MAP(CWsFileTabView, CWsBoardTabView)
ON_COMMAND(CWsFileTabView::kCmdTransparent, OnTransparent)
ON_COMMAND(CWsFileTabView::kCmdZoomByRatio, OnZoomByRatio)
ON_COMMAND(CWsFileTabView::kCmdInsertSelected, OnInsertSelected)
ON_COMMAND(CWsFileTabView::kCmdInsertPage, OnInsertPage)
ON_COMMAND(CWsFileTabView::kCmdSave, OnSave)
ON_COMMAND(CWsFileTabView::kCmdVideoCapture, OnVideoCapture)
END_MESSAGE_MAP()

int CWsFileTabView::CreateFileParts(UINT splitterId, CRuntimeClass* tree, CRuntimeClass* list) {
    const std::vector<ButtonDesc> buttons = {
        {kCmdTransparent, IDS_BAR_TRANSPARENT, 217, 0, 0, false},
        {kCmdZoomByRatio, IDS_BAR_ZOOM_BY_RATIO, 216, 0, 0, false},
        {kCmdInsertSelected, IDS_PAGE_INSERT_SELECTED_IMAGE, 214, 214, 215, false},
        {kCmdInsertPage, IDS_PAGE_INSERT, 218, 0, 0, false},
        {kCmdSave, IDS_SAVE, 221, 0, 0, false},
        {kCmdVideoCapture, IDS_VIDEO_CAPTURE, 222, 222, 223, false},
    };
    // The tree is 300 and the grid 150 pixels high at first; the file views pass no sizes of their
    // own.
    if (CreateParts(splitterId, tree, CSize(100, 300), list, CSize(100, 150), buttons) == -1) return -1;
    // Choosing a folder in the tree fills the grid.
    LinkFolderTreeToGrid(GetTreePane(), GetListPane());
    return 0;
}

bool CWsFileTabView::TakeSelectedPicture(CString& path, bool clear) {
    auto* grid = dynamic_cast<CWsFileGrid*>(GetListPane());
    if (!grid) return false;
    CWsFileItem* item = grid->GetSelectedItem();
    // A picture is any selected item that is not flash; path is written only then.
    const bool picture = item && !item->IsFlash();
    if (picture) path = item->GetPath();
    // Clearing happens whether or not the selection held a picture; with no grid, false is
    // returned and nothing is cleared.
    if (clear) grid->ClearSelection();
    return picture;
}

void CWsFileTabView::UpdateButtons() {
    CSidePaneHost* frame = GetFrame();
    if (!frame || !frame->GetControlWnd()) return;
    if (CDrawExtButton* button = FindButton(kCmdTransparent)) button->SetChecked(frame->IsTransparentPicture());
    if (CDrawExtButton* button = FindButton(kCmdZoomByRatio)) button->SetChecked(frame->IsKeepPictureRatio());
    CString path;
    // Reads the selection without clearing it, so insert-selected is enabled only while a picture
    // is selected.
    if (CDrawExtButton* button = FindButton(kCmdInsertSelected)) button->EnableWindow(TakeSelectedPicture(path, false));
}

void CWsFileTabView::OnTransparent() {
    CSidePaneHost* frame = GetFrame();
    if (!frame || !frame->GetControlWnd()) return;
    frame->SetTransparentPicture(!frame->IsTransparentPicture());
    // The toggled option is applied to the current page at once; the zoom-by-ratio toggle below
    // changes only the frame's option.
    if (CQivPage* page = GetCurrentPage()) page->ApplyPictureTransparency();
    UpdateButtons();
}

void CWsFileTabView::OnZoomByRatio() {
    CSidePaneHost* frame = GetFrame();
    if (!frame || !frame->GetControlWnd()) return;
    frame->SetKeepPictureRatio(!frame->IsKeepPictureRatio());
    UpdateButtons();
}

void CWsFileTabView::OnInsertSelected() {
    CSidePaneHost* frame = GetFrame();
    CString path;
    // TakeSelectedPicture runs first, so the selection is cleared even when no host or control
    // window is there to insert into.
    if (!TakeSelectedPicture(path, true) || !frame || !frame->GetControlWnd()) return;
    frame->InsertPickedImage(path);
}

void CWsFileTabView::OnVideoCapture() {
    if (!HasVideoCaptureDevice()) {
        // Without a capture device, only the message is shown.
        DocumentMessageBox(LoadLangString(IDS_NO_VIDEO_DEVICE), MB_OK);
        return;
    }
    // A new name each time, in the temporary folder, deleted once used.
    const CString path = GetTempDir() + NewGuidString() + L".bmp";
    // Nothing is inserted when the capture fails.
    if (!CaptureVideoFrame(path)) return;
    // Inserted at 640 by 480; with no current page, the captured file is just deleted.
    if (CQivPage* page = GetCurrentPage()) page->InsertPicture(path, 640, 480);
    DeleteFileForced(path);
}

IMPLEMENT_DYNCREATE(CWsCollectView, CWsFileTabView)

BEGIN_MESSAGE_MAP(CWsCollectView, CWsFileTabView)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CWsCollectView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    // Both file views use the same splitter id and differ only in their tree and list classes.
    return CreateFileParts(kFileViewSplitterId, RUNTIME_CLASS(CWsCollectTree), RUNTIME_CLASS(CWsCollectList));
}

IMPLEMENT_DYNCREATE(CWsLocalView, CWsFileTabView)

BEGIN_MESSAGE_MAP(CWsLocalView, CWsFileTabView)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CWsLocalView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    return CreateFileParts(kFileViewSplitterId, RUNTIME_CLASS(CWsLocalTree), RUNTIME_CLASS(CWsLocalList));
}
