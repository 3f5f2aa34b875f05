/*
 * Checks a property sheet whose pages are reached through a navigation tree of categories:
 * selecting a tree item activates a page, opens the categories on its path and closes the others.
 * Tree builds one fixed hierarchy, and each test runs inside RunHiddenSheet with the sheet window
 * up, creating the navigation tree first. Image asks the sheet for an item's picture by sending it
 * the TVN_GETDISPINFOW notification the tree would send.
 */
#include "uiframework/panes/FrameworkPropertySheet.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include "tests/uiframework/customize/SheetRunner.h"

namespace {

const UINT IDD_TEST_PAGE = 950;

class CRefusingPage : public CKvoPPropertyPage {
public:
    CRefusingPage() : CKvoPPropertyPage(IDD_TEST_PAGE) {}
    BOOL refuse = FALSE;
    // With refuse set, the page will not be left, so the sheet must keep it active and the tree on
    // its node.
    BOOL OnKillActive() override { return refuse ? FALSE : CKvoPPropertyPage::OnKillActive(); }
};

// A tree: A (p1, p2), B (B1 (p3)), and p4 at the top.
struct Tree {
    CKvoPPropertySheet sheet{L"Options"};
    CRefusingPage p1, p2, p3, p4;
    CKvoPPropSheetCategory *a, *b, *b1;
    Tree() {
        // The two numbers are a category's closed and open images, a page's inactive and active
        // ones; the checks expect B open to show 3, A closed 0, p3 active 15 and p1 inactive 10.
        a = sheet.AddTreeCategory(L"A", 0, 1);
        b = sheet.AddTreeCategory(L"B", 2, 3);
        b1 = sheet.AddTreeCategory(L"B1", 4, 5, b);
        sheet.AddPageToTree(a, &p1, 10, 11);
        sheet.AddPageToTree(a, &p2, 12, 13);
        sheet.AddPageToTree(b1, &p3, 14, 15);
        sheet.AddPageToTree(nullptr, &p4, 16, 17);
    }
    CTreeCtrl& tree() { return sheet.GetNavigationTree(); }
    BOOL Expanded(CKvoPPropSheetCategory* c) {
        return (TreeView_GetItemState(tree().m_hWnd, c->m_hTreeItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    }
    int Image(HTREEITEM item) {
        NMTVDISPINFOW info{};
        info.hdr.hwndFrom = tree().m_hWnd;
        info.hdr.idFrom = CKvoPPropertySheet::IdTree;
        info.hdr.code = TVN_GETDISPINFOW;
        info.item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        info.item.hItem = item;
        info.item.lParam = tree().GetItemData(item);
        sheet.SendMessage(WM_NOTIFY, CKvoPPropertySheet::IdTree, (LPARAM)&info);
        // The sheet fills both image fields with the same value, so one of them is returned.
        EXPECT_EQ(info.item.iImage, info.item.iSelectedImage);
        return info.item.iImage;
    }
};

}  // namespace

TEST(FrameworkPropertySheet, TreeSelectionActivatesPages) {
    Tree t;
    RunHiddenSheet(t.sheet, [&] {
        ASSERT_TRUE(t.sheet.CreateNavigationTree(CRect(0, 0, 100, 200)));
        struct Case {
            const char* what;
            HTREEITEM item;
            CPropertyPage* active;
            bool aOpen, bOpen;
        };
        // Traced: B, never chosen before, leads through B1 to p3, opening B and closing A; A then
        // opens on p2, the page last chosen under it.
        const Case cases[] = {
            {"page p2", t.p2.m_hTreeNode, &t.p2, true, false},
            // B has no last selection: its first sub-category's first page.
            {"category B", t.b->m_hTreeItem, &t.p3, false, true},
            // A remembers p2.
            {"category A", t.a->m_hTreeItem, &t.p2, true, false},
            {"page p4 at the top", t.p4.m_hTreeNode, &t.p4, false, false},
            {"category B again", t.b->m_hTreeItem, &t.p3, false, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            t.tree().SelectItem(c.item);
            EXPECT_EQ(t.sheet.GetActivePage(), c.active);
            EXPECT_EQ(t.Expanded(t.a), c.aOpen);
            EXPECT_EQ(t.Expanded(t.b), c.bOpen);
            EXPECT_FALSE(t.sheet.IsInSelectTree());
        }
        // Choosing a page remembers the way down to it.
        EXPECT_EQ(t.b->m_hLastSelectedItem, nullptr);
        t.tree().SelectItem(t.p1.m_hTreeNode);
        t.tree().SelectItem(t.p3.m_hTreeNode);
        EXPECT_EQ(t.b->m_hLastSelectedItem, t.b1->m_hTreeItem);
        EXPECT_EQ(t.b1->m_hLastSelectedItem, t.p3.m_hTreeNode);

        // Images: the active page its selected image; a category its expanded image when open.
        EXPECT_EQ(t.Image(t.p3.m_hTreeNode), 15);
        EXPECT_EQ(t.Image(t.p1.m_hTreeNode), 10);
        EXPECT_EQ(t.Image(t.b->m_hTreeItem), 3);
        EXPECT_EQ(t.Image(t.a->m_hTreeItem), 0);
    });
}

TEST(FrameworkPropertySheet, RefusedPageChangeKeepsTheTreeOnTheOldPage) {
    Tree t;
    RunHiddenSheet(t.sheet, [&] {
        ASSERT_TRUE(t.sheet.CreateNavigationTree(CRect(0, 0, 100, 200)));
        t.tree().SelectItem(t.p2.m_hTreeNode);
        t.p2.refuse = TRUE;
        // p2 refuses to be left, so selecting p4 changes nothing: p2 stays active, its node
        // selected and A open.
        t.tree().SelectItem(t.p4.m_hTreeNode);
        EXPECT_EQ(t.sheet.GetActivePage(), &t.p2);
        EXPECT_EQ(t.tree().GetSelectedItem(), t.p2.m_hTreeNode);
        EXPECT_TRUE(t.Expanded(t.a));
        t.p2.refuse = FALSE;
    });
}

TEST(FrameworkPropertySheet, APageActivatedByTheProgramIsSelectedInTheTree) {
    Tree t;
    RunHiddenSheet(t.sheet, [&] {
        ASSERT_TRUE(t.sheet.CreateNavigationTree(CRect(0, 0, 100, 200)));
        // Pages activated by the program in mixed order, each moving the tree selection to its
        // node.
        for (CRefusingPage* page : {&t.p3, &t.p1, &t.p4}) {
            ASSERT_TRUE(t.sheet.SetActivePage(page));
            EXPECT_EQ(t.sheet.GetActivePage(), page);
            EXPECT_EQ(t.tree().GetSelectedItem(), page->m_hTreeNode);
            EXPECT_FALSE(t.sheet.IsInSelectTree());
        }
        // The page's dialog helper belongs to the page.
        EXPECT_EQ(t.p1.GetDialogHelper().GetOwnerWnd(), &t.p1);
    });
}
