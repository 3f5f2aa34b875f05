// The board-mode views of the side pane's resource tabs: each holds its tab's tree above
// its grid, in a two-row splitter, over a strip of big 36-pixel buttons sized for a pen.
//
// CWsGraphView (Drawing): line colour, line style, fill / Insert page, Save.
// CWsCollectView (Favorites) and CWsLocalView (Local): transparent pictures, keep
// proportions, insert the selected picture as a page / Insert page, Save, camera snapshot.
//
// The buttons change the control's shared drawing style and picture flags and apply them to
// the selection of the frame's current page; the views keep no state of their own.
#pragma once
#include <vector>
#include "control/widgets/DrawExtButton.h"
#include "control/sidepane/WsSplitterWnd.h"
#include "platform/View.h"

class CSidePaneHost;
class CQivPage;

class CWsBoardTabView : public CView {
    DECLARE_DYNAMIC(CWsBoardTabView)
public:
    // The tree (pane (0, 0)) and the grid (pane (1, 0)) of the view's splitter.
    CWnd* GetTreePane() const;
    CWnd* GetListPane() const;
    CWsSplitterWnd& GetSplitter() { return m_wndSplitter; }

    int GetButtonCount() const { return (int)m_buttons.size(); }
    CDrawExtButton& GetButton(int index) { return *m_buttons[index]; }
    // The button of a command; null when the view has none.
    CDrawExtButton* FindButton(UINT command) const;

    // The strip of buttons at the bottom; the two rows of buttons stand 91 and 46 pixels
    // above the bottom edge, three to a row with equal gaps (negative in a narrow view).
    static constexpr int kStripHeight = 100;
    static constexpr int kFirstRowRise = 91;
    static constexpr int kSecondRowRise = 46;
    static constexpr int kButtonSize = 36;

    void OnDraw(CDC* pDC) override;

protected:
    struct ButtonDesc {
        UINT command;
        UINT tooltip;
        UINT image, hot, disabled;
        bool swatch;  // a colour swatch under the picture
    };
    CWsBoardTabView() = default;
    ~CWsBoardTabView() override;

    // The splitter with its tree and grid, then the buttons; -1 on a failure.
    int CreateParts(UINT splitterId, CRuntimeClass* tree, SIZE treeSize, CRuntimeClass* list, SIZE listSize,
                    const std::vector<ButtonDesc>& buttons);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);

    CSidePaneHost* GetFrame() const;
    CQivPage* GetCurrentPage() const;
    // Insert page: the window and file menu with the control as owner; Save: the save and
    // export menu with the frame as owner.
    void ShowInsertMenu(UINT command);
    void ShowSaveMenu(UINT command);

    CWsSplitterWnd m_wndSplitter;
    std::vector<CDrawExtButton*> m_buttons;

    DECLARE_MESSAGE_MAP()
};

class CWsGraphView : public CWsBoardTabView {
    DECLARE_DYNCREATE(CWsGraphView)
public:
    // The Color swatch shows the control's line colour, the Fill Mode swatch its fill colour.
    void UpdateColorButtons();

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnColor();
    void OnStyle();
    void OnFillMode();
    void OnInsertPage() { ShowInsertMenu(kCmdInsertPage); }
    void OnSave() { ShowSaveMenu(kCmdSave); }

public:
    static constexpr UINT kCmdColor = 60010;
    static constexpr UINT kCmdStyle = 60011;
    static constexpr UINT kCmdFillMode = 60013;
    static constexpr UINT kCmdInsertPage = 60014;
    static constexpr UINT kCmdSave = 60015;

    DECLARE_MESSAGE_MAP()
};

// The common part of the Favorites and Local views.
class CWsFileTabView : public CWsBoardTabView {
    DECLARE_DYNAMIC(CWsFileTabView)
public:
    // Transparent and Zoom by ratio show the control's flags as checked; Insert selected
    // image page is enabled while the grid has a selected picture (not a Flash film).
    void UpdateButtons();

    static constexpr UINT kCmdTransparent = 60020;
    static constexpr UINT kCmdZoomByRatio = 60021;
    static constexpr UINT kCmdInsertSelected = 60022;
    static constexpr UINT kCmdInsertPage = 60023;
    static constexpr UINT kCmdSave = 60024;
    static constexpr UINT kCmdVideoCapture = 60025;

protected:
    CWsFileTabView() = default;
    int CreateFileParts(UINT splitterId, CRuntimeClass* tree, CRuntimeClass* list);
    void OnTransparent();
    void OnZoomByRatio();
    void OnInsertSelected();
    void OnInsertPage() { ShowInsertMenu(kCmdInsertPage); }
    void OnSave() { ShowSaveMenu(kCmdSave); }
    void OnVideoCapture();
    // The grid's selected picture file; clear also ends the selection (a Flash film's too).
    // False when no picture is selected.
    bool TakeSelectedPicture(CString& path, bool clear);

    DECLARE_MESSAGE_MAP()
};

class CWsCollectView : public CWsFileTabView {
    DECLARE_DYNCREATE(CWsCollectView)

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

class CWsLocalView : public CWsFileTabView {
    DECLARE_DYNCREATE(CWsLocalView)

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};
