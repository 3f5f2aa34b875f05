// The folder trees of the Local and Favorites tabs: CWsLocalTree shows the shell namespace
// from the desktop down, without the items the item filter refuses; CWsCollectTree has the
// favourites folder as its single root. Each view hosts its shell tree (id 9000), which
// fills the view; a tree linked to a grid's hidden shell list makes the grid show the
// folder chosen in it.
#pragma once
#include "platform/View.h"
#include "uiframework/views/ShellControls.h"

class CDrawExtShellTreeLocal : public CKvoPShellTree {
protected:
    bool AcceptChild(LPCITEMIDLIST pidlParent, LPCITEMIDLIST pidlChild) override;
};

class CDrawExtShellTreeCollect : public CKvoPShellTree {
protected:
    // The favourites folder as the root, expanded; nothing when it cannot be parsed.
    void FillRootItem() override;
};

class CWsFolderTree : public CView {
    DECLARE_DYNAMIC(CWsFolderTree)
public:
    CKvoPShellTree* GetShellTree() const { return m_pTree.get(); }

    static constexpr UINT kShellTreeId = 9000;

protected:
    CWsFolderTree() = default;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    // Called once the tree window exists.
    virtual void OnTreeCreated() {}

    std::unique_ptr<CKvoPShellTree> m_pTree;

    DECLARE_MESSAGE_MAP()
};

class CWsLocalTree : public CWsFolderTree {
    DECLARE_DYNCREATE(CWsLocalTree)
public:
    CWsLocalTree();
    ~CWsLocalTree() override;

protected:
    // In board mode the tree gets a larger font for the pen.
    void OnTreeCreated() override;
    HFONT m_hFont = nullptr;
};

class CWsCollectTree : public CWsFolderTree {
    DECLARE_DYNCREATE(CWsCollectTree)
public:
    CWsCollectTree();
};

// Links the tree of a folder-tree view to the hidden shell list of a grid; false when
// either is not what it should be.
bool LinkFolderTreeToGrid(CWnd* treeView, CWnd* gridView);
