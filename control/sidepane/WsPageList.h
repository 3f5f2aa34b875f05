// CWsPageList: the Content tab's page thumbnails of a presentation or the whiteboard, in
// document order, wrapped into as many columns as fit. A press on another page makes it
// current; pressing the current page and dragging moves it to another place; the right
// button opens the page menu (insert, delete, rename), and renaming happens in place.
//
// The list keeps no page data: every paint and hit test reads the document of its frame.
// Each page keeps its own cached thumbnail; only the current page's is painted again.
//
// A drag runs a loop of its own inside the press; it ends on the release wherever it
// happens, and is cancelled by a right press, a lost capture or a quit message (posted
// again for the outer loop). A page moved by a drag is one undo step of the document, and
// the document is marked modified, as is a rename.
#pragma once
#include <memory>
#include <vector>
#include "control/base/MemDC.h"
#include "control/sidepane/WsThumbGrid.h"
#include "platform/View.h"

class CShowDoc;
class CShowPage;
class CWsPageList;

// An item of the thumbnail lists' context menus: its command (0 a separator), its text and
// whether it is enabled.
struct WsListMenuItem {
    UINT command;
    UINT textId;
    bool enabled;
};

// The picture of a dragged thumbnail, following the pointer.
class CWsDragWnd : public CWnd {
public:
    explicit CWsDragWnd(std::unique_ptr<CMemDC> picture, CSize size);
    BOOL Create(CWnd* parent, const CRect& rect);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void PostNcDestroy() override {}

    std::unique_ptr<CMemDC> m_picture;
    CSize m_size;

    DECLARE_MESSAGE_MAP()
};

// The in-place edit of a page name, a child of the frame over the page's caption. Enter
// and a lost focus accept, Esc cancels; either way the list is told directly.
class CWsRenameEdit : public CWnd {
public:
    explicit CWsRenameEdit(CWsPageList* list) : m_pList(list) {}
    ~CWsRenameEdit() override;
    BOOL Create(CWnd* frame, const CRect& rect, const CString& text);

    bool IsCancelled() const { return m_bCancelled != 0; }
    const CString& GetText() const { return m_text; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    static constexpr int kMaxText = 32;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override {}
    void Finish(bool cancelled);
    void WidenToText();

    CWsPageList* m_pList;
    int m_bCancelled = 1;
    CString m_text;
    HFONT m_hFont = nullptr;
    bool m_bFinished = false;
};

class CWsPageList : public CWsThumbGrid {
    DECLARE_DYNCREATE(CWsPageList)
public:
    CWsPageList() = default;
    ~CWsPageList() override;

    static constexpr int kThumbWidth = 112;
    static constexpr int kCellMargin = 4;

    void ScrollToCurrentPage();
    // Opens the rename edit over the current page's caption.
    void BeginRename();
    // Ends renaming: a text accepted and not empty becomes the page's name.
    void EndRename();
    bool IsRenaming() const { return m_pRename != nullptr; }
    CWsRenameEdit* GetRenameEdit() const { return m_pRename.get(); }
    bool IsDragging() const { return m_pDrag != nullptr; }
    int GetDropIndex() const { return m_nDropIndex; }

    // 112 x (112 x page height / page width), the page size of the document in twips.
    CSize GetThumbSize() const;
    CSize GetCellSize() const override;
    CRect GetThumbRect(CPoint cell) const;
    CRect GetCaptionRect(CPoint cell) const;

    // The caption under page i: its name, or on the whiteboard the page count and then the
    // page number (text 20883).
    CString GetCaption(int index) const;
    // The page menu at a client point; the chosen command goes to the frame.
    void ShowPageMenu(CPoint client);
    // The menu's items as built for the document's state: command ids (0 a separator) and
    // whether each is enabled.
    using MenuItem = WsListMenuItem;
    std::vector<MenuItem> BuildPageMenu() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The pages of the frame's document, -1 without one.
    int GetItemCount() const override;
    bool DrawCell(CDC* target, CMemDC& memory, int index, const CRect& cell) override;
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);
    void OnEndRenameCommand() { EndRename(); }

    CShowDoc* GetShowDoc() const;
    int HitPage(CPoint client) const { return HitCell(client); }
    void BeginDrag(int index);
    void EndDrag(bool drop);

    std::unique_ptr<CWsDragWnd> m_pDrag;
    int m_nDropIndex = 0;
    std::unique_ptr<CWsRenameEdit> m_pRename;

    DECLARE_MESSAGE_MAP()
};

// The drop mark of the thumbnail lists: a red line 3 pixels wide on the cell's top or
// bottom edge in one column, its left or right edge in several, for a drop index at the
// cell (before) or after it.
void DrawDropMark(CDC* pDC, const CRect& cell, int columns, int index, int dropIndex);
// The drop index for a pointer at a client point (already clamped), the count and cells.
int DropIndexAt(CPoint content, int count, int columns, CSize cell);
// Clamps the pointer of a drag the way both lists do.
CPoint ClampDragPoint(CPoint client, int count, int columns, CSize cell);
// Runs a list's drag loop until the release has been dispatched to the list (wherever the
// button went up), the capture is lost or a quit message comes.
void RunDragLoop(CWnd* list);
// Opens a list's context menu at a client point of the list; the chosen command goes to
// the frame. Nothing opens for no items.
void TrackListMenu(CWnd* list, CWnd* frame, const std::vector<WsListMenuItem>& items, CPoint client);
