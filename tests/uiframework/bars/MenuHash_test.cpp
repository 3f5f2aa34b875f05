// The menu cache: one delete-on-close temporary file per menu, replaced only by a complete new
// one, gone after the clean-up.
#include "uiframework/frames/MenuHash.h"
#include <gtest/gtest.h>
#include <vector>
#include "uiframework/frames/ToolBar.h"

namespace {

bool FileExists(const CString& path) {
    return !path.IsEmpty() && ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

std::vector<UINT> Ids(const CKvoPToolBar& bar) {
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); i++) ids.push_back(bar.GetItemID(i));
    return ids;
}

TEST(MenuHash, OneFilePerMenuReplacedWholeAndGoneAfterCleanUp) {
    CKvoPMenuHash hash;
    HMENU menu = ::CreatePopupMenu();
    CKvoPToolBar bar;
    bar.InsertButton(CKvoPToolbarButton(101, -1, L"One"));
    bar.InsertButton(CKvoPToolbarButton(102, -1, L"Two"));

    ASSERT_TRUE(hash.SaveMenuBar(menu, &bar));
    const CString first = hash.GetFilePath(menu);
    EXPECT_TRUE(FileExists(first)) << first.GetString();
    bar.RemoveButton(0);
    ASSERT_TRUE(hash.SaveMenuBar(menu, &bar));
    const CString second = hash.GetFilePath(menu);
    EXPECT_TRUE(FileExists(second));
    EXPECT_FALSE(FileExists(first)) << "the first file went with the second save";

    // An empty bar is not kept, and the entry stays as it was.
    CKvoPToolBar empty;
    EXPECT_FALSE(hash.SaveMenuBar(menu, &empty));
    EXPECT_EQ(hash.GetFilePath(menu), second);

    // Loading gives the saved items; a menu never saved leaves the bar untouched.
    CKvoPToolBar other;
    other.InsertButton(CKvoPToolbarButton(300, -1));
    HMENU unknown = ::CreatePopupMenu();
    EXPECT_FALSE(hash.LoadMenuBar(unknown, &other));
    EXPECT_EQ(Ids(other), std::vector<UINT>{300});
    ASSERT_TRUE(hash.LoadMenuBar(menu, &other));
    EXPECT_EQ(Ids(other), std::vector<UINT>{102});
    EXPECT_STREQ(other.GetButtonText(0).GetString(), L"Two");
    EXPECT_FALSE(CKvoPMenuHash::IsActive());

    EXPECT_TRUE(hash.RemoveMenu(menu));
    EXPECT_FALSE(hash.RemoveMenu(menu));
    EXPECT_FALSE(FileExists(second));
    ASSERT_TRUE(hash.SaveMenuBar(menu, &bar));
    ASSERT_TRUE(hash.SaveMenuBar(unknown, &bar));
    const CString paths[] = {hash.GetFilePath(menu), hash.GetFilePath(unknown)};
    hash.CleanUp();
    for (const CString& path : paths) EXPECT_FALSE(FileExists(path)) << path.GetString();
    EXPECT_FALSE(hash.LoadMenuBar(menu, &other));
    ::DestroyMenu(menu);
    ::DestroyMenu(unknown);
}

}  // namespace
