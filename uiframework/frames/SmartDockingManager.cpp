/*
 * Drives the smart docking markers of one owner window through a drag. Create builds four outer
 * markers and a central group, each from an optional runtime class, Start shows the allowed outer
 * markers, OnMouseMove picks the hot marker, and Stop hides everything. The outer markers are
 * owned here, while m_pCentral only borrows pointers into the group's own markers. m_bCreated and
 * m_bShown gate most operations, so calls made before Create or outside Start…Stop do nothing. The
 * highlight window is made once and outlives Destroy; only the destructor destroys it.
 */
#include "uiframework/frames/SmartDockingManager.h"
#include "uiframework/frames/TabbedControlBar.h"

namespace {

// The alignment bit of each side, in marker order left, right, top, bottom.
const DWORD kSideBits[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};

template <class T>
T* MakeFromClass(CRuntimeClass* pClass, CRuntimeClass* pBase) {
    // Falls back to T itself when no class is given, when the class does not derive from the base,
    // or when CreateObject yields null, so an object is always made.
    CObject* object = pClass && pClass->IsDerivedFrom(pBase) ? pClass->CreateObject() : nullptr;
    return object ? static_cast<T*>(object) : new T;
}

}  // namespace

CKvoPSmartDockingManager::~CKvoPSmartDockingManager() {
    Destroy();
    if (m_highlight.m_hWnd) m_highlight.DestroyWindow();
}

CKvoPSmartDockingMarker* CKvoPSmartDockingManager::GetMarker(int nIndex) const {
    // Indices 0 to 3 are the outer markers and 4 to 8 the central group's; for example, index 6
    // reads m_pCentral[2]. Before Create, both arrays hold null.
    if (nIndex >= 0 && nIndex < 4) return m_pOuter[nIndex];
    if (nIndex >= KvoSDCentralLeft && nIndex <= KvoSDCentre) return m_pCentral[nIndex - KvoSDCentralLeft];
    return nullptr;
}

void CKvoPSmartDockingManager::Create(CWnd* pOwner, CRuntimeClass* pMarkerClass, CRuntimeClass* pGroupClass) {
    Destroy();
    m_pCentralGroup = MakeFromClass<CKvoPSDCentralGroup>(pGroupClass, RUNTIME_CLASS(CKvoPSDCentralGroup));
    for (int i = 0; i < 4; ++i) {
        m_pOuter[i] = MakeFromClass<CKvoPSmartDockingMarker>(pMarkerClass, RUNTIME_CLASS(CKvoPSmartDockingMarker));
        m_pOuter[i]->Create(i, pOwner);
    }
    m_pCentralGroup->Create(pOwner);
    // The central pointers are taken only after the group's Create has built its markers.
    for (int i = 0; i < 5; ++i) m_pCentral[i] = m_pCentralGroup->GetMarker(KvoSDCentralLeft + i);
    m_pOwner = pOwner;
    if (!m_highlight.m_hWnd) m_highlight.Create(pOwner);
    m_bCreated = TRUE;
}

void CKvoPSmartDockingManager::Destroy() {
    if (!m_bCreated) return;
    Stop();
    for (CKvoPSmartDockingMarker*& marker : m_pOuter) {
        delete marker;
        marker = nullptr;
    }
    // These point into the group's own marker array, so they are only cleared here; deleting the
    // group below frees them.
    for (auto*& marker : m_pCentral) marker = nullptr;
    delete m_pCentralGroup;
    m_pCentralGroup = nullptr;
    m_bCreated = FALSE;
}

void CKvoPSmartDockingManager::Start(CWnd* pMovingFrame, DWORD dwAllowed) {
    if (!m_bCreated || m_bShown) return;
    m_pMovingFrame = pMovingFrame;
    m_highlight.SetSecondWindow(pMovingFrame);
    m_nHotMarker = -1;
    // Only the four alignment bits are kept, and each outer marker is shown only when its side's
    // bit is set.
    m_dwAllowed = dwAllowed & CBRS_ALIGN_ANY;
    for (int i = 0; i < 4; ++i) {
        m_pOuter[i]->AdjustPos(m_rectOuter);
        m_pOuter[i]->Show((m_dwAllowed & kSideBits[i]) != 0);
    }
    // The group stays hidden until ShowCentralGroup asks for it, even though the markers count as
    // shown.
    m_bCentralGroupShown = FALSE;
    m_bMarkersShown = TRUE;
    m_bShown = TRUE;
}

void CKvoPSmartDockingManager::Stop() {
    if (!m_bShown) return;
    m_nHotMarker = -1;
    m_highlight.Hide();
    for (CKvoPSmartDockingMarker* marker : m_pOuter) marker->Show(FALSE);
    if (m_pCentralGroup) m_pCentralGroup->Show(FALSE);
    m_bShown = FALSE;
}

void CKvoPSmartDockingManager::ShowMarkers(BOOL bShow) {
    if (!m_bShown || m_bMarkersShown == bShow) return;
    m_bMarkersShown = bShow;
    if (m_bCentralGroupShown && m_pCentralGroup) m_pCentralGroup->Show(bShow);
    for (int i = 0; i < 4; ++i)
        if (m_dwAllowed & kSideBits[i]) m_pOuter[i]->Show(bShow);
    if (!bShow && !m_highlight.IsTabShaped()) m_highlight.Hide();
}

void CKvoPSmartDockingManager::OnMouseMove(CPoint pt) {
    if (!m_bShown) return;
    m_nHotMarker = -1;
    // Scans from the centre marker down to the left outer marker, so central markers win over
    // outer ones. The first marker containing the point becomes hot, and every other marker is
    // un-highlighted.
    for (int i = KvoSDCentre; i >= 0; --i) {
        CKvoPSmartDockingMarker* marker = GetMarker(i);
        if (!marker) continue;
        // The centre marker can be hit only while the group has its centre switched on.
        const bool testable = i != KvoSDCentre || (m_pCentralGroup && m_pCentralGroup->IsCentreOn());
        if (m_nHotMarker == -1 && testable && marker->IsPtIn(pt)) {
            m_nHotMarker = i;
            marker->Highlight(TRUE);
        } else {
            marker->Highlight(FALSE);
        }
    }
}

void CKvoPSmartDockingManager::SetOuterRect(CRect rect) {
    // The rectangle arrives in client coordinates. For example, with the client origin at screen
    // (100,50), (0,0,800,600) becomes (100,50,900,650).
    if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->ClientToScreen(&rect);
    m_rectOuter = rect;
    if (!m_bShown) return;
    for (CKvoPSmartDockingMarker* marker : m_pOuter) {
        marker->AdjustPos(m_rectOuter);
        marker->Show(TRUE);
    }
    if (m_pCentralGroup) m_pCentralGroup->ShowAt(m_rectOuter, -1);
}

void CKvoPSmartDockingManager::ShowPlace(CRect rect) {
    // A place is shown only while some marker is hot.
    if (m_bShown && m_bMarkersShown && m_nHotMarker != -1) m_highlight.ShowRect(rect);
}

void CKvoPSmartDockingManager::HidePlace() {
    if (m_bShown) m_highlight.Hide();
}

void CKvoPSmartDockingManager::ShowTabbedPlace(CRect rect, int nTabOffset, int nTabWidth, int nTabHeight) {
    if (!m_bShown) return;
    const int left = rect.left + nTabOffset;
    // For rect (100,200,400,500), offset 10, width 60 and height 20, the tab is (110,180,170,200)
    // with tabs on top, or (110,500,170,520) below.
    const BOOL onTop = CKvoPTabbedControlBar::s_tabLocation == CKvoPBaseTabWnd::LOCATION_TOP;
    CRect tab = onTop ? CRect(left, rect.top - nTabHeight, left + nTabWidth, rect.top)
                      : CRect(left, rect.bottom, left + nTabWidth, rect.bottom + nTabHeight);
    m_highlight.ShowTabbedRect(rect, tab, onTop);
}

void CKvoPSmartDockingManager::SetSideMarkers(DWORD dwAlignments) {
    // The sides and their bits are listed in the same order. Callers must have checked
    // m_pCentralGroup, since it is used here without a check.
    const int sides[4] = {KvoSDCentralLeft, KvoSDCentralTop, KvoSDCentralRight, KvoSDCentralBottom};
    const DWORD bits[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};
    for (int i = 0; i < 4; ++i)
        if (CKvoPSDCentralGroupMarker* marker = m_pCentralGroup->GetMarker(sides[i]))
            marker->SetVisible((dwAlignments & bits[i]) != 0, FALSE);
}

void CKvoPSmartDockingManager::PlaceCentralGroup(CRect rect, int nCentre, DWORD dwAlignments) {
    if (!m_bShown || !m_pCentralGroup || !m_pCentralGroup->GetWnd()->m_hWnd) return;
    CRect window;
    m_pCentralGroup->GetWnd()->GetWindowRect(&window);
    // An unchanged window rectangle skips the side update and the move.
    if (window == rect) return;
    SetSideMarkers(dwAlignments);
    // A moved group may have left a different marker under the cursor, so no marker is hot until
    // the next OnMouseMove.
    if (m_pCentralGroup->ShowAt(rect, nCentre)) m_nHotMarker = -1;
}

void CKvoPSmartDockingManager::ShowCentralGroup(BOOL bShow, DWORD dwAlignments) {
    if (m_bShown && m_pCentralGroup && m_bMarkersShown && bShow != m_bCentralGroupShown) {
        SetSideMarkers(dwAlignments);
        m_pCentralGroup->Show(bShow);
    }
    // Recorded even when nothing is shown, so a later ShowMarkers(TRUE) brings the group back.
    m_bCentralGroupShown = bShow;
}

void CKvoPSmartDockingManager::CancelDrag() {
    // WM_CANCELMODE is sent to the frame being dragged so that it ends its own drag.
    if (m_bShown && m_pMovingFrame && m_pMovingFrame->m_hWnd) m_pMovingFrame->SendMessage(WM_CANCELMODE);
}
