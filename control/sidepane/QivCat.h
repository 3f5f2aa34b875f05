// CQivCat: the side pane of a document frame, in column 0 of the frame's splitter: a header
// strip with a grip and a close button over a tab window. CShowCat (presentations and the
// whiteboard) has the Content tab with the page thumbnails and the current page's objects;
// CWordCat (word documents) has none. Then come Math (outside board mode), Drawing,
// Favorites (only when the favourites folder exists) and Local.
//
// The pane is built in one of two layouts, by the board-mode flag when it is created: in
// board mode each tab holds one combined view (and a hidden empty second column); outside
// it the tab holds the bare windows in two rows. The layout is recorded, and the accessors
// answer by that record, so a pane made under the other flag never hands out windows it
// does not have. Accessors answer null for what the layout lacks.
#pragma once
#include "control/widgets/DrawExtBars.h"
#include "control/widgets/DrawExtButton.h"
#include "control/sidepane/WsSplitterWnd.h"
#include "control/symbols/FormulaToolWnd.h"
#include "platform/View.h"

class CWsPageList;
class CWsPageBlockList;
class CWsPageView;

class CQivCat : public CView {
    DECLARE_DYNAMIC(CQivCat)
public:
    CQivCat() = default;

    // The favourites folder (text 20840 in the control's folder) exists; asked once per
    // process and remembered.
    static bool FavoritesFolderExists();

    virtual bool IsLocalTabActive() const { return false; }
    virtual bool IsCollectTabActive() const { return false; }

    CWnd* GetGraphView() const;
    CWnd* GetGraphList() const;
    CWnd* GetCollectView() const;
    CWnd* GetCollectTree() const;
    CWnd* GetCollectList() const;
    CWnd* GetLocalView() const;
    CWnd* GetLocalTree() const;
    CWnd* GetLocalList() const;

    // The layout the pane was built in.
    bool IsBoardLayout() const { return m_bBoardLayout; }
    CDrawExtTabWnd& GetTabWnd() { return m_wndTabs; }
    // The Math tab's window; it has no window in the board layout.
    CFormulaToolWnd& GetFormulaToolWnd() { return m_wndFormulaTool; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }

    // The grip: three white and three grey lines across the header.
    void OnDraw(CDC* pDC) override;

    static constexpr int kHeaderHeight = 24;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnClosePane();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);

    // The common part of creation: header button, tab window, and the tabs after
    // Content in their order. False when a window could not be made.
    bool CreateHeaderAndTabs();
    bool CreateCommonTabs();
    // A tab splitter of the layout: board mode one row of the combined view and a hidden
    // empty column; otherwise the two windows in two rows.
    bool CreateTabSplitter(CWsSplitterWnd& splitter, UINT id, CRuntimeClass* boardView, SIZE boardSize, SIZE noneSize,
                           CRuntimeClass* top, SIZE topSize, CRuntimeClass* bottom, SIZE bottomSize);
    bool TabIsActive(int index) const;

    CDrawExtTabWnd m_wndTabs;
    CFormulaToolWnd m_wndFormulaTool;
    CWsSplitterWnd m_wndDrawing;
    CWsSplitterWnd m_wndLocal;
    CWsSplitterWnd m_wndFavorites;
    CDrawExtButton m_btnClose;
    int m_nCloseWidth = 0;
    int m_nHeaderHeight = 0;
    int m_nLocalTab = -1;
    int m_nFavoritesTab = -1;
    bool m_bBoardLayout = false;

    DECLARE_MESSAGE_MAP()
};

class CShowCat : public CQivCat {
    DECLARE_DYNCREATE(CShowCat)
public:
    CShowCat() = default;

    CWsPageView* GetPageView() const;
    CWsPageList* GetPageList() const;
    CWsPageBlockList* GetBlockList() const;

    bool IsLocalTabActive() const override { return TabIsActive(m_nLocalTab); }
    bool IsCollectTabActive() const override { return TabIsActive(m_nFavoritesTab); }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);

    CWsSplitterWnd m_wndContent;

    DECLARE_MESSAGE_MAP()
};

class CWordCat : public CQivCat {
    DECLARE_DYNCREATE(CWordCat)
public:
    CWordCat() = default;

    bool IsLocalTabActive() const override { return TabIsActive(m_nLocalTab); }
    bool IsCollectTabActive() const override { return TabIsActive(m_nFavoritesTab); }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);

    DECLARE_MESSAGE_MAP()
};
