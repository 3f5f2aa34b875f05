// CKvoPSmartDockingManager: the markers of smart docking for one frame window. While a
// floating pane is dragged it shows four outer markers near the edges of the docking area
// and the central group over the pane under the cursor, tracks which marker is under the
// cursor and shows the highlight of the place the pane would take. It decides nothing about
// docking: the moving frame places the central group and the docking code reads the hot
// marker and asks for the highlight.
//
// States: not created, created (windows exist, hidden), shown (a drag is in progress).
// Every operation outside its state is ignored.
#pragma once
#include <windows.h>
#include "platform/Wnd.h"
#include "uiframework/frames/DockingDefs.h"
#include "uiframework/frames/SmartDockingMarker.h"

class CKvoPSmartDockingManager : public CObject {
public:
    CKvoPSmartDockingManager() = default;
    ~CKvoPSmartDockingManager() override;
    CKvoPSmartDockingManager(const CKvoPSmartDockingManager&) = delete;
    CKvoPSmartDockingManager& operator=(const CKvoPSmartDockingManager&) = delete;

    // Makes the marker windows, owned by pOwner; the classes default to the framework's.
    void Create(CWnd* pOwner, CRuntimeClass* pMarkerClass = nullptr, CRuntimeClass* pGroupClass = nullptr);
    void Destroy();
    // A drag of pMovingFrame begins; dwAllowed: the alignments its pane may dock to.
    void Start(CWnd* pMovingFrame, DWORD dwAllowed = CBRS_ALIGN_ANY);
    void Stop();
    void ShowMarkers(BOOL bShow);
    // The marker under the screen point becomes the hot one; central markers win.
    void OnMouseMove(CPoint ptScreen);
    // The docking area in the owner's client coordinates.
    void SetOuterRect(CRect rect);
    void ShowPlace(CRect rect);
    void HidePlace();
    // The tab lies above the rectangle when tabbed panes put their tabs at the top, else
    // below it.
    void ShowTabbedPlace(CRect rect, int nTabOffset, int nTabWidth, int nTabHeight);
    void PlaceCentralGroup(CRect rect, int nCentre, DWORD dwAlignments);
    void ShowCentralGroup(BOOL bShow, DWORD dwAlignments);
    void CancelDrag();

    int GetHotMarker() const { return m_nHotMarker; }
    BOOL IsStarted() const { return m_bShown; }
    BOOL IsCreated() const { return m_bCreated; }
    BOOL AreMarkersShown() const { return m_bMarkersShown; }
    BOOL IsCentralGroupShown() const { return m_bCentralGroupShown; }
    CRect GetOuterRect() const { return m_rectOuter; }
    CKvoPSmartDockingMarker* GetMarker(int nIndex) const;
    CKvoPSDCentralGroup* GetCentralGroup() const { return m_pCentralGroup; }
    CKvoPSDHighlightWnd& GetHighlight() { return m_highlight; }

private:
    void SetSideMarkers(DWORD dwAlignments);

    BOOL m_bShown = FALSE;
    BOOL m_bCreated = FALSE;
    BOOL m_bMarkersShown = FALSE;
    BOOL m_bCentralGroupShown = FALSE;
    int m_nHotMarker = -1;
    CWnd* m_pOwner = nullptr;
    CWnd* m_pMovingFrame = nullptr;
    DWORD m_dwAllowed = 0;
    CRect m_rectOuter{0, 0, 0, 0};
    CKvoPSDHighlightWnd m_highlight;
    CKvoPSmartDockingMarker* m_pOuter[4] = {};
    CKvoPSmartDockingMarker* m_pCentral[5] = {};
    CKvoPSDCentralGroup* m_pCentralGroup = nullptr;
};
