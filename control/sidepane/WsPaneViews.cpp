/*
 * Implements the side pane's empty filler views and the board-mode Content tab view. CWsPageView
 * builds a one-row splitter holding the page list in column 0 and an empty CWsNone in column 1,
 * hiding column 1 at once. It then creates three owner-drawn buttons, which OnSize spreads along
 * the strip under the splitter. Each button looks up the side pane host when pressed: Insert's
 * menu goes to the host's control window, while Save's menu and Delete go to its frame window. The
 * Delete button changes state only through UpdateButtons.
 */
#include "control/sidepane/WsPaneViews.h"

#include <algorithm>
#include "control/base/LangBinding.h"
#include "control/document/ShowDoc.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/widgets/PaneColours.h"
#include "control/widgets/SidePaneHost.h"
#include "control/sidepane/QivCat.h"
#include "control/sidepane/SidePaneIds.h"
#include "control/sidepane/WsPageList.h"
#include "platform/Dc.h"

IMPLEMENT_DYNAMIC(CWsEmptyView, CView)

BEGIN_MESSAGE_MAP(CWsEmptyView, CView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CWsEmptyView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    // The whole client is filled in the light look colour; because OnEraseBkgnd returns TRUE, this
    // fill is the only background painting.
    pDC->FillSolidRect(&client, kLookLight);
}

IMPLEMENT_DYNCREATE(CWsNone, CWsEmptyView)

IMPLEMENT_DYNCREATE(CWsPageView, CView)

BEGIN_MESSAGE_MAP(CWsPageView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_DRAWITEM()
ON_COMMAND(kCmdPageViewInsert, OnInsert)
ON_COMMAND(kCmdPageViewDelete, OnDelete)
ON_COMMAND(kCmdPageViewSave, OnSave)
END_MESSAGE_MAP()

int CWsPageView::OnCreate(LPCREATESTRUCT lpcs) {
    // Any failure, in the base view, the splitter or either pane, returns -1 and aborts the
    // window's creation.
    if (CView::OnCreate(lpcs) == -1) return -1;
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, kPageViewSplitterId) ||
        !m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CWsPageList), CSize(100, 300), nullptr) ||
        !m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CWsNone), CSize(100, 0), nullptr))
        return -1;
    // Column 1 is hidden at once, which leaves the page list as the only visible pane. The
    // splitter keeps the hidden pane's window and width so the column can be shown again.
    m_wndSplitter.TogglePane(1);
    struct Button {
        UINT command, bitmap, hot, disabled, tooltip;
    };
    // Insert and Save pass 0 for their hot and disabled pictures. Only Delete has a disabled
    // picture, and it is also the only button that UpdateButtons disables.
    const Button buttons[3] = {{kCmdPageViewInsert, kPageViewInsertBitmap, 0, 0, IDS_PAGE_INSERT},
                               {kCmdPageViewDelete, kPageViewDeleteBitmap, kPageViewDeleteBitmap,
                                kPageViewDeleteDisabledBitmap, IDS_PAGE_DELETE},
                               {kCmdPageViewSave, kPageViewSaveBitmap, 0, 0, IDS_SAVE}};
    for (int i = 0; i < 3; ++i) {
        CDrawExtButton& button = m_buttons[i];
        // Each button's child id is its command, so its click arrives as WM_COMMAND and reaches
        // the ON_COMMAND entries above. The buttons are created at the origin, and OnSize moves
        // them into place.
        button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, kButtonSize, kButtonSize), this,
                      buttons[i].command);
        button.SetImage(buttons[i].bitmap, buttons[i].hot, buttons[i].disabled);
        button.m_nFlatStyle = CKvoPButton::BORDER_3D;
        button.SetTooltip(LoadLangString(buttons[i].tooltip));
    }
    return 0;
}

CWsPageList* CWsPageView::GetPageList() const {
    // This returns null before the splitter exists, or when pane (0, 0) is not a CWsPageList.
    return m_wndSplitter.GetSafeHwnd() ? DYNAMIC_DOWNCAST(CWsPageList, m_wndSplitter.GetPane(0, 0)) : nullptr;
}

void DrawButtonStripView(CDC* pDC, const CRect& client, int stripHeight) {
    pDC->FillSolidRect(&client, kLookDark);
    // The strip starts stripHeight above the bottom. For a 400-pixel client with a 100-pixel
    // strip, the white row is at y 300 and the grey row at y 301.
    pDC->FillSolidRect(0, client.bottom - stripHeight, client.Width(), 1, kColourWhite);
    pDC->FillSolidRect(0, client.bottom - stripHeight + 1, client.Width(), 1, kColourGrey);
}

void CWsPageView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    DrawButtonStripView(pDC, client, kStripHeight);
}

void CWsPageView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    // The splitter takes the full width and all of the height above the strip, clamped at 0. A
    // view only 80 pixels high therefore gets a splitter of height 0 rather than a negative
    // height.
    if (m_wndSplitter.GetSafeHwnd())
        m_wndSplitter.SetWindowPos(nullptr, 0, 0, cx, std::max(0, cy - kStripHeight), SWP_NOZORDER | SWP_NOACTIVATE);
    // Three buttons with equal gaps before, between and after them (overlapping when the
    // view is narrower than the buttons).
    const int gap = (cx - 3 * kButtonSize) / 4;
    // For example, with cx 200 the gap is (200 - 108) / 4 = 23, and the buttons sit at x 23, 82
    // and 141, leaving 23 pixels after the last. All three tops are 68 pixels above the bottom,
    // inside the 100-pixel strip.
    for (int i = 0; i < 3; ++i)
        if (m_buttons[i].GetSafeHwnd())
            m_buttons[i].SetWindowPos(nullptr, (i + 1) * gap + i * kButtonSize, cy - kButtonRise, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWsPageView::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // Items the shared owner-draw helper does not draw (it returns false) fall back to the default
    // handling.
    if (!KvoDrawOwnerButton(lpDrawItemStruct)) CView::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CWsPageView::UpdateButtons() {
    CSidePaneHost* frame = FindSidePaneHost(this);
    // When there is no host, or the document is not a CShowDoc, doc stays null and Delete is
    // disabled.
    auto* doc = frame ? dynamic_cast<CShowDoc*>(frame->GetDocument()) : nullptr;
    if (m_buttons[1].GetSafeHwnd()) m_buttons[1].EnableWindow(doc && doc->CanDeletePage());
}

std::vector<CWsPageView::MenuItem> CWsPageView::BuildInsertMenu() const {
    return BuildPaneInsertMenu(this);
}

std::vector<CWsPageView::MenuItem> CWsPageView::BuildSaveMenu() const {
    return BuildPaneSaveMenu(this);
}

void CWsPageView::OnInsert() {
    CSidePaneHost* frame = FindSidePaneHost(this);
    // Without a host the owner is null, and TrackPaneMenu then shows nothing.
    TrackPaneMenu(BuildInsertMenu(), m_buttons[0], frame ? frame->GetControlWnd() : nullptr);
}

void CWsPageView::OnDelete() {
    // SendMessage runs the frame's delete command before OnDelete returns; without a host the
    // click does nothing.
    if (CSidePaneHost* frame = FindSidePaneHost(this)) frame->GetFrameWnd()->SendMessage(WM_COMMAND, ID_PAGE_DELETE, 0);
}

void CWsPageView::OnSave() {
    CSidePaneHost* frame = FindSidePaneHost(this);
    TrackPaneMenu(BuildSaveMenu(), m_buttons[2], frame ? frame->GetFrameWnd() : nullptr);
}
