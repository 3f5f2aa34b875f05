// CDrawExtSymbolBar: the symbol bar of a document frame, a docking bar with a tab window of
// symbol pages; each page a grid of 5 rows of 20 cells of 20 x 20 pixels. Pointing at a
// cell highlights it; pressing it inserts the symbol at the caret of the page the frame
// shows, when that page is editing text, and gives the keyboard back to the page.
//
// The frame makes the bar window with itself, docks it and keeps it hidden; the bar's
// contents are built on its first showing (Create) and kept. A bar that floats refuses to
// be docked again: dropping it on a dock site hides it (the frame's symbol-bar command).
#pragma once
#include "control/res/CommandIds.h"
#include "control/symbols/SymbolPage.h"
#include "control/widgets/DrawExtBars.h"
#include "uiframework/frames/DockingControlBar.h"

class CSidePaneHost;

class CSymbolGridWnd : public CWnd {
public:
    CSymbolGridWnd() = default;
    void Bind(CSidePaneHost* frame, CSymbolPage* page) {
        m_pFrame = frame;
        m_pPage = page;
    }
    CSymbolPage* GetPage() const { return m_pPage; }
    int GetHoverIndex() const { return m_nHover; }

    static constexpr int kCell = 20;
    // The drawing surface's offset in the window.
    static constexpr int kOffsetX = 1;
    static constexpr int kOffsetY = 3;
    // The cell under a client point: the column is capped at 19; rows past the fifth give
    // indexes of 100 and more, which name no cell.
    static int CellAt(CPoint client);
    // Inserts entry i of the page at the caret when the page edits text; false when
    // nothing was inserted. The focus goes back to the page either way.
    bool InsertEntry(int index);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void SetHover(int index);
    void PostNcDestroy() override {}

    CSymbolPage* m_pPage = nullptr;
    int m_nHover = -1;
    CSidePaneHost* m_pFrame = nullptr;

    DECLARE_MESSAGE_MAP()
};

class CDrawExtSymbolBar : public CKvoPDockingControlBar {
    DECLARE_DYNAMIC(CDrawExtSymbolBar)
public:
    CDrawExtSymbolBar() = default;
    ~CDrawExtSymbolBar() override = default;

    // The bar's id is the command that shows and hides it.
    static constexpr UINT kBarId = ID_VIEW_SYMBOL_PANEL;
    static constexpr int kContentWidth = 410;
    static constexpr int kContentHeight = 135;
    static CSize GetDefaultSize() { return CSize(418, 160); }

    // Builds the tab window and the grids inside the created bar; false when a window
    // could not be made.
    bool Create(CSidePaneHost* frame);
    using CKvoPDockingControlBar::Create;
    bool IsCreated() const { return m_pFrame != nullptr; }

    const CSymbolPageSet& GetPages() const { return m_pages; }
    CDrawExtTabWnd& GetTabWnd() { return m_wndTabs; }
    CSymbolGridWnd& GetGrid(int index) { return m_grids[index]; }

    BOOL DockToBar(CKvoPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    void RecalcLayout() override;

protected:
    void OnSize(UINT nType, int cx, int cy);

    CSidePaneHost* m_pFrame = nullptr;
    CSymbolPageSet m_pages;
    CDrawExtTabWnd m_wndTabs;
    CSymbolGridWnd m_grids[CSymbolPageSet::kPages];

    DECLARE_MESSAGE_MAP()
};
