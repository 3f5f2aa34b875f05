// CWsPageBlockList: under the page thumbnails (outside board mode), one small thumbnail per
// object of the current page, in the order of the page's object list. It mirrors and edits
// the page's selection: a press selects an object (Shift toggles it without a drag), a
// drag moves the selected object to another place in the list, a double press selects it
// and gives the keyboard back to the page, and the right button opens the object menu.
//
// A move by drag is one undo step of the page and marks the document modified.
#pragma once
#include <memory>
#include <vector>
#include "control/sidepane/WsPageList.h"
#include "platform/View.h"

class CQivPage;
class CShowDoc;

class CWsPageBlockList : public CWsThumbGrid {
    DECLARE_DYNCREATE(CWsPageBlockList)
public:
    CWsPageBlockList() = default;
    ~CWsPageBlockList() override;

    static constexpr int kCellWidth = 60;
    static constexpr int kCellHeight = 47;

    CSize GetCellSize() const override { return CSize(kCellWidth, kCellHeight); }
    bool IsDragging() const { return m_pDrag != nullptr; }
    int GetDropIndex() const { return m_nDropIndex; }

    // The object menu as built for the page's selection: commands (0 a separator), their
    // texts and whether each is enabled.
    using MenuItem = WsListMenuItem;
    std::vector<MenuItem> BuildObjectMenu() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The objects of the current page, -1 without a page; a document lays the grid out.
    int GetItemCount() const override;
    bool CanLayOut() const override { return GetShowDoc() != nullptr; }
    bool DrawCell(CDC* target, CMemDC& memory, int index, const CRect& cell) override;
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);

    CShowDoc* GetShowDoc() const;
    CQivPage* GetPage() const;
    int HitObject(CPoint client) const { return HitCell(client); }
    // Selects object i (toggles it with shift), clears the active text and the caret, gives
    // a lone table its whole grid, redraws.
    void SelectObject(int index, bool toggle);
    void EndDrag(bool drop);

    std::unique_ptr<CWsDragWnd> m_pDrag;
    int m_nDropIndex = 0;

    DECLARE_MESSAGE_MAP()
};
