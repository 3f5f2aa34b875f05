// CFormulaToolWnd: the Math tab of the side pane. Sixteen category icons (32 x 32 in
// 36 x 36 cells, wrapped to the pane's width); a click on a category posts its palette
// command to the document's main frame when the category's templates can go where the
// caret of the current page stands, and does nothing otherwise. Categories are not greyed:
// availability is decided at the click.
//
// The window acts when the button goes up: it captures the mouse on the press and uses the
// cell under the press point at the release (a lost capture drops the click).
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <vector>
#include "platform/Wnd.h"

class CDC;
class CQivPage;

class CIconCell {
public:
    CIconCell(int command, HIMAGELIST imageList, int image)
        : m_nCommand(command), m_hImageList(imageList), m_nImage(image) {}
    virtual ~CIconCell() = default;

    // The cell's frame, its white inside and its picture at the inside's top left.
    void Draw(CDC* pDC, const CRect& rect, CQivPage* page) const;
    // Posts the command to the main frame of the page's document when available.
    void Click(CQivPage* page) const;
    bool IsAvailable(CQivPage* page) const;
    int GetCommand() const { return m_nCommand; }

private:
    int m_nCommand;
    HIMAGELIST m_hImageList;  // the window's
    int m_nImage;
};

class CIconCellList {
public:
    CIconCellList(int cellWidth, int cellHeight) : m_nCellWidth(cellWidth), m_nCellHeight(cellHeight) {}
    void Add(std::unique_ptr<CIconCell> cell) { m_cells.push_back(std::move(cell)); }
    int GetCount() const { return (int)m_cells.size(); }
    CIconCell* GetAt(int index) const { return m_cells[index].get(); }
    int GetCellWidth() const { return m_nCellWidth; }
    int GetCellHeight() const { return m_nCellHeight; }

private:
    std::vector<std::unique_ptr<CIconCell>> m_cells;
    int m_nCellWidth;
    int m_nCellHeight;
};

class CFormulaToolWnd : public CWnd {
public:
    CFormulaToolWnd();
    ~CFormulaToolWnd() override;

    static constexpr int kCellSize = 36;
    static constexpr int kCategories = 16;

    // The command of category i (0 .. kCategories - 1): the palette it opens.
    static UINT CategoryCommand(int index);
    // Cells per row for a client width (at least one).
    static int CellsPerRow(int clientWidth);
    // Cell i's rectangle for a client width.
    static CRect CellRect(int index, int clientWidth);
    // The cell under a client point, -1 for none.
    int HitCell(CPoint point) const;
    const CIconCellList& GetCells() const { return m_cells; }
    // The page the window works on: the current page of its document frame.
    CQivPage* GetCurrentPage() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);
    void PostNcDestroy() override {}

    CIconCellList m_cells;
    HIMAGELIST m_hImages = nullptr;
    int m_nPressed = -1;

    DECLARE_MESSAGE_MAP()
};
