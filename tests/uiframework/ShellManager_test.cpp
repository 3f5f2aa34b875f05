/*
 * Tests CKvoPShellManager's item-ID-list helpers on hand-built lists and on a path the shell
 * parses. MakeList lays out each item as a USHORT byte count that includes its own two bytes,
 * followed by its payload. It also reserves two bytes after the last item for the terminating
 * count. The tests check counting, sizing, parent lists and concatenation against those layouts,
 * then path parsing and the refusal of an over-long path.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <string>
#include "uiframework/frames/Managers.h"

namespace {

// A list of items with the given payload sizes, each payload filled with its index.
LPITEMIDLIST MakeList(CKvoPShellManager& shell, std::initializer_list<USHORT> payloads) {
    // Two bytes for the terminating count plus each item's count and payload; for {4, 6, 8} that
    // is 2 + 6 + 8 + 10 = 26.
    UINT bytes = sizeof(USHORT);
    for (USHORT p : payloads) bytes += sizeof(USHORT) + p;
    auto* list = (BYTE*)shell.CreateItem(bytes);
    BYTE* at = list;
    // Each payload is filled with its item's position, starting at 1, so items differ byte for
    // byte.
    BYTE index = 1;
    for (USHORT p : payloads) {
        // The stored count includes its own two bytes, which is what moves `at` to the next item.
        const USHORT cb = (USHORT)(sizeof(USHORT) + p);
        memcpy(at, &cb, sizeof(cb));
        memset(at + sizeof(cb), index++, p);
        at += cb;
    }
    return (LPITEMIDLIST)list;
}

TEST(ShellManagerTest, ItemListsCountSizeAndGiveTheirParent) {
    CKvoPShellManager shell;
    LPITEMIDLIST three = MakeList(shell, {4, 6, 8});
    EXPECT_EQ(CKvoPShellManager::GetItemCount(three), 3u);
    // Sizes include the terminator: 2 + 6 + 8 + 10 = 26.
    EXPECT_EQ(CKvoPShellManager::GetItemSize(three), 2u + 6 + 8 + 10);
    EXPECT_EQ(CKvoPShellManager::GetItemSize(nullptr), 0u);

    struct Case {
        std::initializer_list<USHORT> items;
        int parentCount;
        UINT parentSize;  // 0: no parent list
    };
    // An empty list has no parent (-1). One item's parent is the empty list: 0 items, 2 bytes.
    // Three items give two items of 2 + 6 + 8 = 16 bytes.
    const Case cases[] = {
        {{}, -1, 0},
        {{4}, 0, 2},  // the desktop's empty list
        {{4, 6, 8}, 2, 2 + 6 + 8},
    };
    for (const Case& c : cases) {
        LPITEMIDLIST list = MakeList(shell, c.items);
        LPITEMIDLIST parent = nullptr;
        EXPECT_EQ(shell.GetParentItem(list, parent), c.parentCount);
        EXPECT_EQ(CKvoPShellManager::GetItemSize(parent), c.parentSize);
        // The parent must be the list's leading items byte for byte, not counting its own
        // terminator.
        if (parent && c.parentCount > 0) EXPECT_EQ(memcmp(parent, list, c.parentSize - 2), 0);
        shell.FreeItem(parent);
        shell.FreeItem(list);
    }

    // Joining a list to itself keeps one terminator: 6 items in 2 + 2 × 24 = 50 bytes.
    LPITEMIDLIST joined = shell.ConcatenateItem(three, three);
    EXPECT_EQ(CKvoPShellManager::GetItemCount(joined), 6u);
    EXPECT_EQ(CKvoPShellManager::GetItemSize(joined), 2u + 2 * (6 + 8 + 10));
    shell.FreeItem(joined);
    shell.FreeItem(three);
}

TEST(ShellManagerTest, ItemFromPathParsesFoldersAndRefusesLongPaths) {
    CKvoPShellManager shell;
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    LPITEMIDLIST pidl = nullptr;
    ASSERT_EQ(shell.ItemFromPath(temp, pidl), S_OK);
    wchar_t back[MAX_PATH] = {};
    EXPECT_TRUE(::SHGetPathFromIDListW(pidl, back));
    std::wstring expected(temp);
    // GetTempPathW ends with a backslash, which the path read back from the item list lacks.
    if (!expected.empty() && expected.back() == L'\\') expected.pop_back();
    EXPECT_EQ(_wcsicmp(back, expected.c_str()), 0) << back;
    shell.FreeItem(pidl);

    // MAX_PATH characters leave no room for the terminating null, so parsing is refused. The out
    // pointer, which still held the freed list, is reset to null.
    std::wstring tooLong(MAX_PATH, L'a');
    EXPECT_EQ(shell.ItemFromPath(tooLong.c_str(), pidl), E_INVALIDARG);
    EXPECT_EQ(pidl, nullptr);
}

}  // namespace
