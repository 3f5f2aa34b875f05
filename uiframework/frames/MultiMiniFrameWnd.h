// CKvoPMultiMiniFrameWnd: the floating frame of docking panes that float together. It holds
// a tree of panes with sliders between them (the container tree a frame edge holds too):
// more panes dock into it beside one another, and the group docks back as a whole.
//
// With one visible pane the frame's caption shows that pane's text and the pane's own caption
// is off; with more, the frame's caption is empty and every pane shows its own. A double-click
// on the frame's caption sends every visible pane back to its recent docked place, and the
// emptied frame goes.
//
// A pane with CBRS_FLOAT_MULTI in its bar style floats into one of these.
#pragma once
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/MiniFrameWnd.h"

class CKvoPDockingControlBar;

class CKvoPMultiMiniFrameWnd : public CKvoPMiniFrameWnd {
    DECLARE_DYNCREATE(CKvoPMultiMiniFrameWnd)
public:
    CKvoPMultiMiniFrameWnd();

    CKvoPBarContainerManager& GetContainerManager() { return m_barContainerManager; }

    // Docks a pane into this frame beside a pane it holds (on the side given); FALSE when the
    // target is not here or the tree refuses it.
    BOOL DockPaneBeside(CKvoPDockingControlBar* pPane, CKvoPDockingControlBar* pTarget, DWORD dwAlignment);
    // Captions: the one visible pane's is off (the frame shows its text), else all are on.
    void UpdatePaneCaptions();
    // One pane of the group (a double-click on its caption) goes back to its docked place.
    void DockPaneToRecentPos(CKvoPDockingControlBar* pPane);
    // A pane that left this frame comes back into the node it left, on its side and with its
    // share; FALSE, with nothing changed, when the frame no longer holds that node or its side
    // is taken.
    BOOL AddRecentControlBar(CKvoPDockingControlBar* pPane);

    // --- The whole group docks somewhere (MultiMiniFrameGroups.cpp) ---
    // Only the shown panes of the group dock; hidden ones stay in this frame, which hides until
    // one of them is shown again.
    // Beside a pane on the side given: a pane docked at a frame edge takes the group's tree
    // into its own group; a pane floating in another group frame takes it into that frame.
    // The emptied frame goes on the next loop turn. FALSE, with nothing changed, otherwise.
    BOOL DockGroupBeside(CKvoPDockingControlBar* pTarget, DWORD dwAlignment);
    // At a frame edge: the group's tree becomes a new edge group of its own (at the outer
    // edge, or inside the bars already docked there).
    BOOL DockGroupAtEdge(DWORD dwAlignment, BOOL bOuterEdge);
    // Every pane of the group becomes a tab of a docked pane (or of its tabbed pane).
    BOOL DockGroupAsTabs(CKvoPDockingControlBar* pTarget);
    // Merges another group frame's tree into this one beside a pane it holds.
    BOOL DockFrameInto(CKvoPMultiMiniFrameWnd* pOther, CKvoPDockingControlBar* pTarget, DWORD dwAlignment);
    // At the drop: a group of two or more panes docks as a whole beside or into the pane
    // under the cursor; elsewhere as a single floating frame does.
    CKvoPBaseControlBar* DockByMouse(BOOL& bDocked) override;
    // A marker drop: a group of two or more panes docks as a whole at that side.
    BOOL DockAtFrameSide(DWORD dwSide, BOOL bOuterEdge) override;
    // A group of two or more panes becomes tabs of the target as a whole.
    BOOL DockAsTabOf(CKvoPDockingControlBar* pTarget) override;
    BOOL DockBesidePane(CKvoPDockingControlBar* pTarget, DWORD dwSide) override;
    CKvoPBaseControlBar* BarFromPoint(CPoint point, int nSensitivity, BOOL bVisibleOnly) override;
    // Beside or into a pane of the tree; nothing while rolled up.
    void CalcExpectedDockedRect(CWnd* pWndToDock, CPoint point, CRect& rect, BOOL& bDrawTab,
                                CKvoPDockingControlBar** ppTarget) override;

    // --- Operations of the floating frame, over the tree ---
    BOOL CanDockTo(CKvoPBaseControlBar* pTarget) override;
    int GetBarCount() const override;
    int GetVisibleBarCount() const override;
    CKvoPBaseControlBar* GetFirstBar() const override;
    CKvoPBaseControlBar* GetFirstVisibleBar() const override;
    // Only when every pane may be tabbed.
    BOOL CanBeAttached() const override;
    // Hides the frame and every pane and slider of its tree.
    void CloseFrame() override;
    // Panes that are no longer windows with ids of their own (or tabbed panes with tabs)
    // leave the tree.
    void RemoveInvalidBars() override;
    std::vector<CKvoPBaseControlBar*> GetBars() const override;
    // The frame hides with its last visible pane and shows with its first; the others
    // make room for a pane or take its place.
    void OnShowControlBar(CKvoPBaseControlBar* pBar, BOOL bShow) override;
    void GetCaptionText(CString& strText) const override;
    void AddControlBar(CKvoPBaseControlBar* pBar) override;
    void RemoveControlBar(CKvoPBaseControlBar* pBar, BOOL bDestroyNow = FALSE, BOOL bHide = FALSE) override;
    void ReplaceControlBar(CKvoPBaseControlBar* pBarOrg, CKvoPBaseControlBar* pBarReplaceWith) override;
    void ArrangeBars() override;
    void RecalcLayout() override {}
    // The frame's size is the user's: it never shrinks to one of its panes.
    void SizeToContent() override {}
    void DockToRecentPos() override;
    BOOL SetDockState(CKvoPDockManager* pDockManager) override;
    // The saved record carries the frame's tree; after a layout was read the frame builds the
    // same tree again from the panes that still exist (MultiMiniFrameState.cpp).
    KvoMiniFrameRecord MakeRecord() const override;
    BOOL CreateFromRecord(const KvoMiniFrameRecord& record, CWnd* pOwnerFrame) override;

protected:
    // Without panes the frame goes as any floating frame; with hidden panes only, it hides.
    void OnCheckEmpty() override;
    // After the group's panes left for another home: the frame lets go and closes.
    void GroupLeft();
    // Notes the frame as the pane's floating place and docks the pane where it was docked.
    void SendPaneBack(CKvoPDockingControlBar* pPane);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CKvoPBarContainerManager m_barContainerManager;
    std::shared_ptr<KvoSliderRecord> m_pSavedGroup;  // read with the layout, until it is applied
    // Rebuilds the saved tree around the frame's first pane; TRUE when it held any pane.
    BOOL RestoreGroup(CKvoPDockManager* pDockManager, const KvoSliderRecord& group);
};
