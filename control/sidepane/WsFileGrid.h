// The thumbnail grids of the Favorites and Local tabs: CWsCollectList and CWsLocalList,
// one class of behaviour (CWsFileGrid) with a paint lock of their own each.
//
// A grid holds a hidden shell list (one pixel square) that a folder tree is linked to: a
// folder chosen in the tree is enumerated by that list, which feeds every accepted file to
// the grid. Cells are 60 x 63 pixels, wrapped to the width; each shows a 52 x 39 thumbnail
// over its caption. A press on a cell makes it current; a press on the current cell (or a
// double click on any) puts its file on the current page as a picture (or a Flash film)
// in one undo step. The canvas can take the current entry instead, to place it by a drag.
//
// Painting builds thumbnails, and a Flash snapshot would pump messages; the paint lock
// makes a nested paint return at once and a folder change asked for meanwhile refuse, so
// entries are never deleted under the painter.
#pragma once
#include <memory>
#include "control/sidepane/WsFileItem.h"
#include "control/sidepane/WsThumbGrid.h"
#include "platform/View.h"
#include "uiframework/views/ShellControls.h"

class CWsFileGrid : public CWsThumbGrid {
    DECLARE_DYNAMIC(CWsFileGrid)
public:
    ~CWsFileGrid() override;

    static constexpr int kCellWidth = 60;
    static constexpr int kCellHeight = 63;
    static constexpr UINT kShellListId = 9003;

    // Appends an entry when the path's type is accepted; nothing else.
    void AddFile(const CString& path);
    // No current cell and no entries.
    void ClearItems();
    // The scroll extent for the entries (ceil(count / columns) x 63), at the top, repainted.
    void Refresh();
    CSize GetCellSize() const override { return CSize(kCellWidth, kCellHeight); }
    CWsFileItem* GetSelectedItem() const { return m_items.GetAt(m_nCurrent); }
    void ClearSelection();
    CKvoPShellList* GetShellList() const { return m_pShellList.get(); }

    int GetCount() const { return m_items.GetCount(); }
    CWsFileItem* GetItem(int index) const { return m_items.GetAt(index); }
    int GetCurrentIndex() const { return m_nCurrent; }
    bool IsFlashAvailable() const { return m_bFlashAvailable != 0; }
    // The thumbnail and caption parts of a cell.
    static CRect ThumbRect(const CRect& cell) {
        return CRect(cell.left + 4, cell.top + 4, cell.left + 56, cell.top + 43);
    }
    static CRect CaptionRect(const CRect& cell) {
        return CRect(cell.left + 4, cell.top + 47, cell.left + 56, cell.top + 59);
    }
    // Held while the grid paints.
    bool IsPainting() const { return PaintLock(); }

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;

protected:
    CWsFileGrid();
    // The process-wide lock of the grid's class.
    virtual bool& PaintLock() const = 0;
    int GetItemCount() const override { return GetCount(); }
    bool DrawCell(CDC* target, CMemDC& memory, int index, const CRect& cell) override;
    // The Local grid hands the focus back to the page's text in word documents only, as
    // the Favorites grid does (a presentation page has no text of its own).
    void ReleaseCanvasEditing();
    void InsertEntry(int index);

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);

    std::unique_ptr<CKvoPShellList> m_pShellList;
    CWsFileItemList m_items;
    int m_nCurrent = -1;
    int m_bFlashAvailable = 0;

    DECLARE_MESSAGE_MAP()
};

class CWsLocalList : public CWsFileGrid {
    DECLARE_DYNCREATE(CWsLocalList)
public:
    CWsLocalList();

protected:
    bool& PaintLock() const override;
};

class CWsCollectList : public CWsFileGrid {
    DECLARE_DYNCREATE(CWsCollectList)
public:
    CWsCollectList();

protected:
    bool& PaintLock() const override;
};

// The hidden shell lists: they add no rows and feed the grid that is their parent.
class CDrawExtShellListLocal : public CKvoPShellList {
public:
    using CKvoPShellList::DisplayFolder;
    HRESULT DisplayFolder(CKvoPShellItemInfo* info) override;

protected:
    HRESULT EnumObjects(IShellFolder* folder, LPCITEMIDLIST pidlParent) override;
    CWsFileGrid* GetGrid() const;
};

// The favourites list lists the favourites folder itself by its files (not its
// subfolders); its subfolders are enumerated like any folder.
class CDrawExtShellListCollect : public CDrawExtShellListLocal {
public:
    using CKvoPShellList::DisplayFolder;
    HRESULT DisplayFolder(CKvoPShellItemInfo* info) override;
};

// The favourites folder: text 20840 in the control's folder.
CString FavoritesFolderPath();
// The shell item filter of the trees and lists: refuses the items whose display name is
// text 20870 or 20871 of the language module or contains "A:".
bool AcceptShellItem(LPCITEMIDLIST pidlParent, LPCITEMIDLIST pidlChild);
