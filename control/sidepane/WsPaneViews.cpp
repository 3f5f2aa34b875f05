#include "control/sidepane/WsPaneViews.h"

#include <algorithm>
#include "control/base/LangBinding.h"
#include "control/document/ShowDoc.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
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
    pDC->FillSolidRect(&client, kPaneLightColor);
}

IMPLEMENT_DYNCREATE(CWsNone, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsGraphTree, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsGraphList, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsGraphView, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsCollectView, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsLocalView, CWsEmptyView)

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
    if (CView::OnCreate(lpcs) == -1) return -1;
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, kPageViewSplitterId) ||
        !m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CWsPageList), CSize(100, 300), nullptr) ||
        !m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CWsNone), CSize(100, 0), nullptr))
        return -1;
    m_wndSplitter.TogglePane(1);
    struct Button {
        UINT command, bitmap, hot, disabled, tooltip;
    };
    const Button buttons[3] = {{kCmdPageViewInsert, kPageViewInsertBitmap, 0, 0, IDS_PAGE_INSERT},
                               {kCmdPageViewDelete, kPageViewDeleteBitmap, kPageViewDeleteBitmap,
                                kPageViewDeleteDisabledBitmap, IDS_PAGE_DELETE},
                               {kCmdPageViewSave, kPageViewSaveBitmap, 0, 0, IDS_SAVE}};
    for (int i = 0; i < 3; ++i) {
        CDrawExtButton& button = m_buttons[i];
        button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, kButtonSize, kButtonSize), this,
                      buttons[i].command);
        button.SetImage(buttons[i].bitmap, buttons[i].hot, buttons[i].disabled);
        button.m_nFlatStyle = CKvoPButton::BORDER_3D;
        button.SetTooltip(LoadLangString(buttons[i].tooltip));
    }
    return 0;
}

CWsPageList* CWsPageView::GetPageList() const {
    return m_wndSplitter.GetSafeHwnd() ? DYNAMIC_DOWNCAST(CWsPageList, m_wndSplitter.GetPane(0, 0)) : nullptr;
}

void CWsPageView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kPaneDarkColor);
    pDC->FillSolidRect(0, client.bottom - kStripHeight, client.Width(), 1, RGB(255, 255, 255));
    pDC->FillSolidRect(0, client.bottom - kStripHeight + 1, client.Width(), 1, RGB(128, 128, 128));
}

void CWsPageView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    if (m_wndSplitter.GetSafeHwnd())
        m_wndSplitter.SetWindowPos(nullptr, 0, 0, cx, std::max(0, cy - kStripHeight), SWP_NOZORDER | SWP_NOACTIVATE);
    // Three buttons with equal gaps before, between and after them (overlapping when the
    // view is narrower than the buttons).
    const int gap = (cx - 3 * kButtonSize) / 4;
    for (int i = 0; i < 3; ++i)
        if (m_buttons[i].GetSafeHwnd())
            m_buttons[i].SetWindowPos(nullptr, (i + 1) * gap + i * kButtonSize, cy - kButtonRise, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWsPageView::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (!KvoDrawOwnerButton(lpDrawItemStruct)) CView::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CWsPageView::UpdateButtons() {
    CQivMain* frame = FindDocumentFrame(this);
    auto* doc = frame ? dynamic_cast<CShowDoc*>(frame->GetDocument()) : nullptr;
    if (m_buttons[1].GetSafeHwnd()) m_buttons[1].EnableWindow(doc && doc->CanDeletePage());
}

namespace {

// The title of a frame's document as the Insert menu lists it.
CString MenuTitle(CQivMain* frame) {
    CQivDoc* doc = frame->GetDocument();
    if (!doc) return CString();
    CString title = doc->GetTitle();
    if (doc->IsModified()) title += L"*";
    return title;
}

}  // namespace

std::vector<CWsPageView::MenuItem> CWsPageView::BuildInsertMenu() const {
    std::vector<MenuItem> items;
    items.push_back({ID_WHITEBOARD_BLANK_PAGE, LoadLangString(IDS_PAGE_INSERT_BLANK), false});
    items.push_back({0, CString(), false});
    items.push_back({ID_WHITEBOARD_IMAGE_PAGE, LoadLangString(IDS_PAGE_INSERT_IMAGE), false});
    items.push_back({0, CString(), false});
    items.push_back({ID_FILE_OPEN, LoadLangString(IDS_OPEN_FILE_DOTS), false});
    CQivMain* frame = FindDocumentFrame(this);
    CTavlix50Ctrl* control = frame ? frame->GetControl() : nullptr;
    if (!control) return items;
    CQivMain* current = control->WaitCurrentFrame();
    // A separator is owed after a group and set only before the next item, so the menu
    // never ends with one.
    bool owed = true;
    auto add = [&](CQivMain* document, UINT command) {
        if (owed) items.push_back({0, CString(), false});
        owed = false;
        items.push_back({command, MenuTitle(document), document == current});
    };
    if (CQivMain* board = control->GetBoardFrame()) {
        add(board, ID_WINDOW_DESKTOP_CAPTURE);
        owed = true;
    }
    for (int slot = 0; slot < CTavlix50Ctrl::kRingSize; ++slot)
        if (CQivMain* word = control->GetWordFrame(slot)) add(word, ID_WINDOW_DOCUMENT_FIRST + slot);
    owed = true;
    for (int slot = 0; slot < CTavlix50Ctrl::kRingSize; ++slot)
        if (CQivMain* show = control->GetShowFrame(slot)) add(show, ID_WINDOW_SHOW_FIRST + slot);
    return items;
}

std::vector<CWsPageView::MenuItem> CWsPageView::BuildSaveMenu() const {
    std::vector<MenuItem> items;
    items.push_back({ID_FILE_SAVE, LoadLangString(IDS_SAVE), false});
    items.push_back({ID_FILE_SAVE_AS, LoadLangString(IDS_SAVE_AS), false});
    items.push_back({0, CString(), false});
    items.push_back({ID_FILE_EXPORT_HTML, LoadLangString(IDS_EXPORT_HTML_DOCUMENT), false});
    items.push_back({ID_FILE_EXPORT_PDF, LoadLangString(IDS_EXPORT_PDF_DOCUMENT), false});
    CQivMain* frame = FindDocumentFrame(this);
    CQivDoc* doc = frame ? frame->GetDocument() : nullptr;
    if (!doc || !doc->IsScreenDoc()) {
        items.push_back({0, CString(), false});
        items.push_back({ID_FILE_CLOSE, LoadLangString(IDS_CLOSE), false});
    }
    return items;
}

void CWsPageView::TrackMenu(const std::vector<MenuItem>& items, CWnd& button, CWnd* owner) {
    if (!owner || !owner->GetSafeHwnd()) return;
    HMENU menu = ::CreatePopupMenu();
    for (const MenuItem& item : items) {
        if (!item.command)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuW(menu, MF_STRING | (item.checked ? MF_CHECKED : 0), item.command, item.text);
    }
    CRect rect;
    button.GetClientRect(&rect);
    button.ClientToScreen(&rect);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN, rect.right, rect.top, 0, owner->m_hWnd, nullptr);
    ::DestroyMenu(menu);
}

void CWsPageView::OnInsert() {
    CQivMain* frame = FindDocumentFrame(this);
    TrackMenu(BuildInsertMenu(), m_buttons[0], frame ? (CWnd*)frame->GetControl() : nullptr);
}

void CWsPageView::OnDelete() {
    if (CQivMain* frame = FindDocumentFrame(this)) frame->SendMessage(WM_COMMAND, ID_PAGE_DELETE, 0);
}

void CWsPageView::OnSave() {
    TrackMenu(BuildSaveMenu(), m_buttons[2], FindDocumentFrame(this));
}
