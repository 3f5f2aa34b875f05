/*
 * Two side-pane views that each own a shell tree control, whose subclass is chosen in the view's
 * constructor and whose window is made in OnCreate. The local tree passes its children through
 * AcceptShellItem and, in board mode, gets a 20-pixel font. The collect tree roots itself at the
 * favourites folder. Each tree starts at 1 x 1 and is sized to the view on every WM_SIZE.
 * LinkFolderTreeToGrid can tie a tree to a grid's shell list once both views exist.
 */
#include "control/sidepane/WsFolderTree.h"

#include <memory>
#include "control/base/Units.h"
#include "control/widgets/SidePaneHost.h"
#include "control/sidepane/WsFileGrid.h"
#include "uiframework/frames/Managers.h"

bool CDrawExtShellTreeLocal::AcceptChild(LPCITEMIDLIST pidlParent, LPCITEMIDLIST pidlChild) {
    return AcceptShellItem(pidlParent, pidlChild);
}

void CDrawExtShellTreeCollect::FillRootItem() {
    if (!kvoShellManager) return;
    IShellFolder* desktop = nullptr;
    // Stops quietly when the desktop folder cannot be had, which leaves the tree empty.
    if (FAILED(::SHGetDesktopFolder(&desktop)) || !desktop) return;
    CString path = FavoritesFolderPath();
    LPITEMIDLIST pidl = nullptr;
    // GetBuffer supplies the writable pointer that the parameter type asks for, and ReleaseBuffer
    // must follow before path is used again.
    const HRESULT hr = desktop->ParseDisplayName(nullptr, nullptr, path.GetBuffer(), nullptr, &pidl, nullptr);
    path.ReleaseBuffer();
    desktop->Release();
    if (FAILED(hr) || !pidl) return;
    HTREEITEM root = InsertShellItem(nullptr, nullptr, kvoShellManager->CopyItem(pidl), pidl, true);
    // The root is expanded at once, so the favourites show without a click.
    if (root) ExpandItem(root);
}

IMPLEMENT_DYNAMIC(CWsFolderTree, CView)

BEGIN_MESSAGE_MAP(CWsFolderTree, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CWsFolderTree::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    // A missing or failed tree returns -1, which fails the view's own creation.
    if (!m_pTree ||
        !m_pTree->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                         CRect(0, 0, 1, 1), this, kShellTreeId))
        return -1;
    OnTreeCreated();
    return 0;
}

void CWsFolderTree::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    // Keeps the tree filling the view, and does nothing until the tree window exists.
    if (m_pTree && m_pTree->GetSafeHwnd()) m_pTree->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

IMPLEMENT_DYNCREATE(CWsLocalTree, CWsFolderTree)

CWsLocalTree::CWsLocalTree() {
    m_pTree = std::make_unique<CDrawExtShellTreeLocal>();
}

CWsLocalTree::~CWsLocalTree() {
    if (m_hFont) ::DeleteObject(m_hFont);
}

void CWsLocalTree::OnTreeCreated() {
    // Outside board mode the tree keeps its default font and m_hFont stays null.
    if (!IsBoardModeOf(this)) return;
    LOGFONTW lf{};
    lf.lfHeight = 20;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(lf.lfFaceName, L"Times New Roman");
    m_hFont = ::CreateFontIndirectW(&lf);
    m_pTree->SendMessage(WM_SETFONT, (WPARAM)m_hFont, TRUE);
}

IMPLEMENT_DYNCREATE(CWsCollectTree, CWsFolderTree)

CWsCollectTree::CWsCollectTree() {
    m_pTree = std::make_unique<CDrawExtShellTreeCollect>();
}

bool LinkFolderTreeToGrid(CWnd* treeView, CWnd* gridView) {
    auto* tree = dynamic_cast<CWsFolderTree*>(treeView);
    auto* grid = dynamic_cast<CWsFileGrid*>(gridView);
    if (!tree || !grid || !tree->GetShellTree() || !grid->GetShellList()) return false;
    tree->GetShellTree()->SetRelatedList(grid->GetShellList());
    return true;
}
