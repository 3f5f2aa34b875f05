// The views the side pane's tabs hold besides the page and object lists, the picture
// browsers (WsFolderTree.h, WsFileGrid.h), the drawing gallery (WsGraphTree.h) and the
// board-mode resource views (WsBoardViews.h). CWsNone is the empty second column of the
// board-mode tab splitters, hidden right after creation.
//
// CWsPageView is the board-mode Content tab: the page list over a strip of three large
// buttons sized for a pen: insert a page or open a document, delete the current page, save
// or export.
#pragma once
#include <vector>
#include "control/widgets/DrawExtButton.h"
#include "control/sidepane/WsPaneMenus.h"
#include "control/sidepane/WsSplitterWnd.h"
#include "platform/View.h"

class CWsPageList;

// Paints a view that holds a splitter over a strip of buttons: the look's dark blue, with a
// white and then a grey line along the top of the strip.
void DrawButtonStripView(CDC* pDC, const CRect& client, int stripHeight);

// An empty view painted in the tab background.
class CWsEmptyView : public CView {
    DECLARE_DYNAMIC(CWsEmptyView)
public:
    void OnDraw(CDC* pDC) override;

protected:
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

#define TAVLIX_EMPTY_PANE_VIEW(name)   \
    class name : public CWsEmptyView { \
        DECLARE_DYNCREATE(name)        \
    }

TAVLIX_EMPTY_PANE_VIEW(CWsNone);

class CWsPageView : public CView {
    DECLARE_DYNCREATE(CWsPageView)
public:
    CWsPageView() = default;

    // Pane (0, 0) of the view's splitter.
    CWsPageList* GetPageList() const;
    // The Delete button is enabled exactly when the document can delete its current page.
    void UpdateButtons();

    // The menu items of the Insert and Save buttons as built now: command (0 a separator),
    // text and check mark.
    using MenuItem = PaneMenuItem;
    std::vector<MenuItem> BuildInsertMenu() const;
    std::vector<MenuItem> BuildSaveMenu() const;

    CDrawExtButton& GetButton(int index) { return m_buttons[index]; }

    // A strip of the view's bottom holds the buttons, 68 pixels above its bottom edge.
    static constexpr int kStripHeight = 100;
    static constexpr int kButtonRise = 68;
    static constexpr int kButtonSize = 36;

    void OnDraw(CDC* pDC) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnInsert();
    void OnDelete();
    void OnSave();

    CWsSplitterWnd m_wndSplitter;
    CDrawExtButton m_buttons[3];  // Insert, Delete, Save

    DECLARE_MESSAGE_MAP()
};
