/*
 * Implements the splitter strip between docked panes and forwards group operations to a container
 * manager. A default slider creates its manager in CreateEx from s_pManagerRTC and deletes it when
 * its window is destroyed. A non-default slider only unregisters from the manager it was given.
 * After each change to the group, a default slider's visibility follows the root container. A drag
 * captures the mouse, takes limits from the manager and draws an inverted outline on the desktop.
 * StopTracking then moves the slider and the panes by the outline's offset. MakeRecord captures
 * the slider, and for a default slider the group's tree, for a saved layout.
 */
#include "uiframework/frames/Slider.h"
#include <algorithm>
#include "platform/Dc.h"
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockLayout.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNCREATE(CKvoPSlider, CKvoPBaseControlBar)

BEGIN_MESSAGE_MAP(CKvoPSlider, CKvoPBaseControlBar)
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

int CKvoPSlider::s_nDefaultWidth = 4;
// These runtime classes can be swapped before sliders are made. CreateEx builds default sliders'
// managers from s_pManagerRTC.
CRuntimeClass* CKvoPSlider::s_pSliderRTC = RUNTIME_CLASS(CKvoPSlider);
CRuntimeClass* CKvoPSlider::s_pManagerRTC = RUNTIME_CLASS(CKvoPBarContainerManager);

CKvoPSlider::CKvoPSlider(BOOL bDefaultSlider, CWnd* pParent)
    : m_bDefaultSlider(bDefaultSlider), m_pParentWndForSerialize(pParent) {}

CKvoPSlider::~CKvoPSlider() {
    // Only a default slider owns its manager. OnNcDestroy normally deletes it and sets the pointer
    // to null first, so this covers a slider whose window never reached that point.
    if (m_bDefaultSlider) delete m_pContainerManager;
}

BOOL CKvoPSlider::CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                           CCreateContext* pContext) {
    m_nID = (int)nID;
    m_dwSliderStyle = dwStyle;
    CRect r = rect;
    // A vertical slider's thickness is the rect's width and a horizontal one's is its height; with
    // neither bit set it is 0. For example, KvoSliderVert with a 4×300 rect gives m_nWidth 4.
    m_nWidth = (dwStyle & KvoSliderVert) ? r.Width() : ((dwStyle & KvoSliderHorz) ? r.Height() : 0);
    if (m_bDefaultSlider && !m_pContainerManager) {
        CObject* object = s_pManagerRTC ? s_pManagerRTC->CreateObject() : nullptr;
        // An object of the wrong class is deleted. The slider then has no manager, and every group
        // call below does nothing.
        m_pContainerManager = DYNAMIC_DOWNCAST(CKvoPBarContainerManager, object);
        if (!m_pContainerManager) delete object;
        if (m_pContainerManager) m_pContainerManager->Create(pParentWnd, this, nullptr);
    }
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd))
        m_pDockSite = frame;
    else
        m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, KvoGetParentFrame(pParentWnd));
    m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    CString cls = KvoRegisterWindowClass(L"KvoPSlider");
    // The orientation bits are kept only in m_dwSliderStyle and are removed from the window style.
    DWORD style = (dwStyle & ~(DWORD)(KvoSliderHorz | KvoSliderVert)) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CWnd::CreateEx(dwStyleEx, cls, nullptr, style, rect, pParentWnd, nID, pContext);
}

BOOL CKvoPSlider::CanBeTornOff() const {
    // A slider without a manager can always be torn off.
    return !m_pContainerManager || m_pContainerManager->CanBeTornOff();
}

CSize CKvoPSlider::CalcFixedLayout(BOOL, BOOL) {
    CRect window;
    GetWindowRect(&window);
    CSize size = window.Size();
    if (m_pContainerManager) {
        CRect root;
        m_pContainerManager->GetWindowRect(root);
        // Both extents are summed. For example, a 4×300 slider with a 200×300 root gives 204×600.
        size.cx += root.Width();
        size.cy += root.Height();
    }
    return size;
}

CKvoPDockingControlBar* CKvoPSlider::GetFirstControlBar() const {
    return m_pContainerManager ? m_pContainerManager->GetFirstControlBar() : nullptr;
}

void CKvoPSlider::GetRootContainerRect(CRect& rect) const {
    rect.SetRectEmpty();
    if (m_pContainerManager) m_pContainerManager->GetWindowRect(rect);
}

CKvoPBarContainer* CKvoPSlider::FindContainer(CKvoPDockingControlBar* pBar, BOOL& bLeftBar) const {
    // bLeftBar is cleared first, so the caller reads FALSE when there is no manager or no match.
    bLeftBar = FALSE;
    return m_pContainerManager ? m_pContainerManager->FindContainer(pBar, bLeftBar) : nullptr;
}

void CKvoPSlider::StoreRecentDockSiteInfo(CKvoPDockingControlBar* pBar) {
    if (m_pContainerManager) m_pContainerManager->StoreRecentDockSiteInfo(pBar);
}

// --- The group ------------------------------------------------------------------------------

void CKvoPSlider::AddControlBar(CKvoPDockingControlBar* pBar) {
    if (!m_pContainerManager) return;
    m_pContainerManager->AddControlBar(pBar);
    CheckVisibility();
}

BOOL CKvoPSlider::InsertControlBar(CKvoPDockingControlBar* pBar, CKvoPDockingControlBar* pTargetBar, DWORD dwAlignment,
                                   LPCRECT) {
    if (!m_pContainerManager) return FALSE;
    BOOL done = m_pContainerManager->InsertControlBar(pBar, pTargetBar, dwAlignment);
    CheckVisibility();
    return done;
}

BOOL CKvoPSlider::ReplaceControlBar(CKvoPDockingControlBar* pBarOld, CKvoPDockingControlBar* pBarNew) {
    if (!m_pContainerManager) return FALSE;
    // The new pane is pointed at this slider before it takes the old pane's place.
    pBarNew->SetDefaultSlider(m_hWnd);
    BOOL done = m_pContainerManager->ReplaceControlBar(pBarOld, pBarNew);
    CheckVisibility();
    return done;
}

void CKvoPSlider::RemoveControlBar(CKvoPDockingControlBar* pBar) {
    if (!m_pContainerManager) return;
    m_pContainerManager->RemoveControlBarFromContainer(pBar);
    pBar->RemoveFromDockManager(FALSE, FALSE, m_bAutoHideMode);
    if (!m_pContainerManager->IsEmpty()) {
        // CheckVisibility also returns FALSE for non-default or auto-hide sliders, so those are
        // hidden here whenever panes remain.
        if (!CheckVisibility()) ShowWindow(SW_HIDE);
        return;
    }
    // The group is empty: the slider goes.
    RemoveFromDockManager(TRUE, FALSE, m_bAutoHideMode);
}

BOOL CKvoPSlider::CheckVisibility() {
    // Only a default slider outside auto-hide mode, with a manager, follows the group. Any other
    // slider is left as it is and reports FALSE.
    if (!m_bDefaultSlider || m_bAutoHideMode || !m_pContainerManager) return FALSE;
    BOOL visible = m_pContainerManager->IsRootContainerVisible();
    ShowWindow(visible ? SW_SHOW : SW_HIDE);
    return visible;
}

void CKvoPSlider::OnShowControlBar(CKvoPDockingControlBar* pBar, BOOL bShow) {
    if (!m_pContainerManager || m_bAutoHideMode) return;
    BOOL rootVisible = m_pContainerManager->OnShowControlBar(pBar, bShow);
    // Showing a pane always shows the slider. Hiding one keeps the slider only while the root
    // stays visible, and then the pane's container is told as well.
    if (bShow) {
        ShowWindow(SW_SHOW);
        return;
    }
    ShowWindow(rootVisible ? SW_SHOW : SW_HIDE);
    BOOL left = FALSE;
    if (CKvoPBarContainer* node = m_pContainerManager->FindContainer(pBar, left)) node->OnShowControlBar(pBar, FALSE);
}

BOOL CKvoPSlider::DoesContainFloatingBar() {
    return m_pContainerManager && m_pContainerManager->DoesContainFloatingBar();
}

void CKvoPSlider::ReleaseIfEmpty() {
    if (m_pContainerManager && m_pContainerManager->IsEmpty()) RemoveFromDockManager(TRUE, FALSE, m_bAutoHideMode);
}

// --- Layout and moving ----------------------------------------------------------------------

HDWP CKvoPSlider::RepositionBars(CRect& rectNew, HDWP& hdwp) {
    CRect slider = rectNew, rest = rectNew;
    // The strip lies on the group's inner edge. For example, a left-docked group from x 0 to 200
    // with width 4 gives a slider from 196 to 200 and the rest from 0 to 196. Any other alignment
    // leaves both rects equal to rectNew.
    switch (GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT:
        slider.left = rectNew.right - m_nWidth;
        rest.right = slider.left;
        break;
    case CBRS_ALIGN_TOP:
        slider.top = rectNew.bottom - m_nWidth;
        rest.bottom = slider.top;
        break;
    case CBRS_ALIGN_RIGHT:
        slider.right = rectNew.left + m_nWidth;
        rest.left = slider.right;
        break;
    case CBRS_ALIGN_BOTTOM:
        slider.bottom = rectNew.top + m_nWidth;
        rest.top = slider.bottom;
        break;
    }
    CWnd* parent = GetParent();
    if (parent) {
        // Both rects come in screen coordinates and are moved into the parent's client coordinates
        // for the child moves.
        parent->ScreenToClient(&slider);
        parent->ScreenToClient(&rest);
    }
    // The move is only deferred into hdwp; the caller ends the deferral.
    hdwp = CKvoPBaseControlBar::MoveWindow(slider, TRUE, hdwp);
    if (m_pContainerManager) m_pContainerManager->ResizeBarContainers(rest, hdwp);
    return hdwp;
}

HDWP CKvoPSlider::Move(CPoint ptOffset, BOOL) {
    CRect rect;
    GetWindowRect(&rect);
    CWnd* parent = GetParent();
    if (parent) parent->ScreenToClient(&rect);
    int offset;
    if (m_dwSliderStyle & KvoSliderVert) {
        offset = ptOffset.x;
        // A vertical slider moves along x, and in a right-to-left parent x is mirrored, so the
        // offset is negated. A horizontal slider moves along y. A slider with neither bit does
        // nothing and returns null.
        if (parent && (parent->GetExStyle() & WS_EX_LAYOUTRTL)) offset = -offset;
        rect.OffsetRect(offset, 0);
    } else if (m_dwSliderStyle & KvoSliderHorz) {
        offset = ptOffset.y;
        rect.OffsetRect(0, offset);
    } else {
        return nullptr;
    }
    m_nLastMoveOffset = offset;
    // 50 is only the initial window count for the deferral.
    HDWP hdwp = ::BeginDeferWindowPos(50);
    if (m_pContainerManager) m_pContainerManager->OnSliderMove(this, 0, offset, hdwp);
    // The panes move together before the docking layout runs, and the slider's own window moves
    // last.
    if (hdwp) ::EndDeferWindowPos(hdwp);
    AdjustDockingLayout();
    return CKvoPBaseControlBar::SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                             SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- Dragging -------------------------------------------------------------------------------

void CKvoPSlider::DrawOutline(const CRect* pNew, const CRect* pOld) {
    // The outline is drawn on the desktop window's DC so it can cross other windows.
    // AfxDrawDragRect inverts pixels, so drawing the same rect again erases it.
    HDC hdc = ::GetDCEx(::GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (!hdc) return;
    CDC dc;
    dc.Attach(hdc);
    // The outline is half the slider's width thick. For example, width 4 gives 2 pixels; widths 0
    // and 1 give 1.
    CSize half(m_nWidth / 2, m_nWidth / 2);
    if (half.cx == 0) half = CSize(1, 1);
    // A null pNew with a zero size only erases the old outline, as StopTracking needs.
    AfxDrawDragRect(&dc, pNew, pNew ? half : CSize(0, 0), pOld, half);
    dc.Detach();
    ::ReleaseDC(::GetDesktopWindow(), hdc);
}

void CKvoPSlider::OnLButtonDown(UINT, CPoint) {
    // The flag ignores a second button-down during a drag, so capture and limits are set only
    // once.
    if (!m_bCaptured) {
        m_bCaptured = TRUE;
        SetCapture();
        GetWindowRect(&m_rectDragBounds);
        m_rectLimit = m_rectDragBounds;
        DrawOutline(&m_rectDragBounds, nullptr);
        if (m_pContainerManager) {
            // The offsets from the manager are added to the slider's edges along the drag axis.
            // For example, top 100, bottom 104, min -50 and max 80 give limits from 50 to 184.
            m_pContainerManager->GetMinMaxOffset(this, m_nMinOffset, m_nMaxOffset, m_nStep);
            CRect slider;
            GetWindowRect(&slider);
            if (IsHorizontal()) {
                m_rectLimit.top = slider.top + m_nMinOffset;
                m_rectLimit.bottom = slider.bottom + m_nMaxOffset;
            } else {
                m_rectLimit.left = slider.left + m_nMinOffset;
                m_rectLimit.right = slider.right + m_nMaxOffset;
            }
            // This notice is paired with the FALSE sent in StopTracking.
            m_pContainerManager->NotifyAboutSliderDrag(TRUE);
        }
    }
    Default();
}

void CKvoPSlider::OnMouseMove(UINT, CPoint) {
    if (!m_bCaptured) {
        Default();
        return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect previous = m_rectDragBounds, rect = m_rectDragBounds;
    if (IsHorizontal()) {
        // The outline is centred on the cursor and then pushed back inside the limits. For
        // example, width 4, cursor y 40 and limit top 50 give top 50 and bottom 54.
        rect.top = pt.y - m_nWidth / 2;
        rect.bottom = rect.top + m_nWidth;
        if (rect.top < m_rectLimit.top) {
            rect.top = m_rectLimit.top;
            rect.bottom = rect.top + m_nWidth;
        }
        if (rect.bottom > m_rectLimit.bottom) {
            rect.bottom = m_rectLimit.bottom;
            rect.top = rect.bottom - m_nWidth;
        }
    } else {
        rect.left = pt.x - m_nWidth / 2;
        rect.right = rect.left + m_nWidth;
        if (rect.left < m_rectLimit.left) {
            rect.left = m_rectLimit.left;
            rect.right = rect.left + previous.Width();
        }
        if (rect.right > m_rectLimit.right) {
            rect.right = m_rectLimit.right;
            rect.left = rect.right - previous.Width();
        }
    }
    // The old outline is erased and the new one drawn in one call, and only then is the new one
    // stored.
    DrawOutline(&rect, &previous);
    m_rectDragBounds = rect;
}

void CKvoPSlider::StopTracking(BOOL bMoveSlider) {
    if (!m_bCaptured) return;
    CRect window;
    GetWindowRect(&window);
    // This is the offset from the window to the last outline. Move reads only the axis that
    // matches the slider's orientation.
    CPoint offset(m_rectDragBounds.left - window.left, m_rectDragBounds.top - window.top);
    // The outline is erased before the move, so the inverted pixels leave no trace.
    DrawOutline(nullptr, &m_rectDragBounds);
    if (bMoveSlider) Move(offset, TRUE);
    m_rectDragBounds.SetRectEmpty();
    m_bCaptured = FALSE;
    // Capture is released only while this window still holds it.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (m_pContainerManager) m_pContainerManager->NotifyAboutSliderDrag(FALSE);
}

void CKvoPSlider::OnLButtonUp(UINT, CPoint) {
    StopTracking(TRUE);
    Default();
}

LRESULT CKvoPSlider::OnCancelMode(WPARAM, LPARAM) {
    // A cancelled drag erases the outline without moving anything.
    StopTracking(FALSE);
    return Default();
}

BOOL CKvoPSlider::OnSetCursor(CWnd*, UINT nHitTest, UINT) {
    if (nHitTest == HTCLIENT) {
        ::SetCursor(::LoadCursorW(nullptr, (m_dwSliderStyle & KvoSliderHorz) ? IDC_SIZENS : IDC_SIZEWE));
        return TRUE;
    }
    return (BOOL)Default();
}

void CKvoPSlider::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CRect work;
    // Without a parent the work rect stays empty.
    if (CWnd* parent = GetParent()) parent->GetClientRect(&work);
    CKvoPVisualManager::GetInstance()->OnDrawSlider(&dc, GetFacts(), client, m_bAutoHideMode, GetCurrentAlignment(),
                                                    work);
}

void CKvoPSlider::OnNcDestroy() {
    if (m_pContainerManager) {
        // In both cases the pointer is set to null, so the destructor deletes nothing again.
        if (m_bDefaultSlider) {
            delete m_pContainerManager;
        } else {
            m_pContainerManager->RemoveSlider(this);
        }
        m_pContainerManager = nullptr;
    }
    CWnd::OnNcDestroy();
}

// --- Saved layout ---------------------------------------------------------------------------

namespace {

std::unique_ptr<KvoSliderRecord::Node> NodeRecord(const CKvoPBarContainer* node) {
    auto record = std::make_unique<KvoSliderRecord::Node>();
    if (!node) return record;
    // A tabbed pane stands under its first tab's id, with its own record; one without tabs
    // is left out.
    auto side = [](CKvoPDockingControlBar* bar, int& id, std::shared_ptr<KvoTabbedRecord>& tabs) {
        if (!bar) return;
        auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, bar);
        if (!tabbed) {
            id = bar->GetDlgCtrlID();
            return;
        }
        tabs = KvoMakeTabbedRecord(*tabbed);
        // When no tabbed record can be made, tabs stays null and the id is 0.
        id = tabs ? tabs->ids.front() : 0;
    };
    side(node->GetLeftBar(), record->leftId, record->leftTabs);
    side(node->GetRightBar(), record->rightId, record->rightTabs);
    if (CKvoPSlider* slider = node->GetSlider()) {
        record->slider = std::make_unique<KvoSliderRecord>();
        slider->MakeRecord(*record->slider);
    }
    // Each child container is recorded recursively, so record->left and record->right hold whole
    // subtrees.
    if (node->GetLeftContainer()) record->left = NodeRecord(node->GetLeftContainer());
    if (node->GetRightContainer()) record->right = NodeRecord(node->GetRightContainer());
    return record;
}

}  // namespace

void CKvoPSlider::MakeRecord(KvoSliderRecord& record) const {
    record.alignment = GetCurrentAlignment();
    record.barVisible = IsVisible();
    record.id = GetDlgCtrlID();
    record.step = m_nStep;
    GetWindowRect(&record.rect);
    // The rect is stored in the parent's client coordinates.
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&record.rect);
    record.visible = (GetStyle() & WS_VISIBLE) != 0;
    // Only the orientation bits and the current WS_VISIBLE bit are stored.
    record.style = (m_dwSliderStyle & (KvoSliderHorz | KvoSliderVert)) | (record.visible ? WS_VISIBLE : 0);
    record.width = m_nWidth;
    record.isDefault = m_bDefaultSlider;
    record.minOffset = m_nMinOffset;
    record.maxOffset = m_nMaxOffset;
    // Only a default slider carries the group's tree.
    if (m_bDefaultSlider && m_pContainerManager) MakeTreeRecord(*m_pContainerManager, record);
}

void CKvoPSlider::MakeTreeRecord(const CKvoPBarContainerManager& manager, KvoSliderRecord& record) {
    record.root = NodeRecord(manager.GetRoot());
    // Panes are listed in the manager's order. A tabbed pane stands under its first tab's id in
    // both lists, and one whose record cannot be made is skipped.
    for (CKvoPDockingControlBar* bar : manager.Bars()) {
        auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, bar);
        if (!tabbed) {
            record.paneIds.push_back(bar->GetDlgCtrlID());
        } else if (std::shared_ptr<KvoTabbedRecord> tabs = KvoMakeTabbedRecord(*tabbed)) {
            record.paneIds.push_back(tabs->ids.front());
            record.tabbedIds.push_back(tabs->ids.front());
        }
    }
}
