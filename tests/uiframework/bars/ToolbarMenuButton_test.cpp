/*
 * Tests the menu toolbar button. It compares the bytes of a stored record with two sub-items
 * against a hand-built expectation, then checks that loading replaces the old sub-items and gives
 * an equal button. It also converts a popup menu into sub-items and back. A command button without
 * items makes no menu unless it is marked menu-only.
 */
#include "uiframework/frames/ToolbarMenuButton.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/Archive.h"
#include "platform/File.h"

namespace {

// Little-endian writers for the expected bytes.
void U32(std::vector<BYTE>& out, DWORD v) {
    // Low byte first.
    for (int i = 0; i < 4; i++) out.push_back((BYTE)(v >> (8 * i)));
}
void U16(std::vector<BYTE>& out, WORD v) {
    out.push_back((BYTE)v);
    out.push_back((BYTE)(v >> 8));
}
void Text(std::vector<BYTE>& out, const wchar_t* text) {
    // MFC's CString archive form for wide text: a 0xFF marker, the 0xFFFE wide tag, a one-byte
    // length and the UTF-16 units. The one-byte length only covers texts shorter than 255
    // characters.
    out.push_back(0xFF);
    U16(out, 0xFFFE);
    out.push_back((BYTE)wcslen(text));
    for (const wchar_t* p = text; *p; p++) U16(out, (WORD)*p);
}
// A toolbar button's record with no workspace: eight fields.
void ButtonRecord(std::vector<BYTE>& out, DWORD id, const wchar_t* text) {
    U32(out, id);
    U32(out, 0);           // style
    U32(out, 0xFFFFFFFF);  // image
    Text(out, text);
    U32(out, 0);  // user image
    U32(out, 0);  // storage
    U32(out, 0);  // show text
    U32(out, 1);  // show image
}

CKvoPToolbarMenuButton* Item(UINT id, const wchar_t* text) {
    // Returns a bare pointer that the test pushes straight into a menu's sub-item list.
    auto* item = new CKvoPToolbarMenuButton;
    item->m_nID = id;
    item->m_strText = text;
    return item;
}

TEST(ToolbarMenuButton, RecordCarriesTheTearOffIdAndTheSubItemsAsObjects) {
    CKvoPToolbarMenuButton menu;
    menu.m_nID = 0xFFFFFFFF;
    menu.m_strText = L"F";
    menu.m_listCommands.push_back(Item(10, L"A"));
    menu.m_listCommands.push_back(Item(11, L"B"));

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        menu.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> want;
    ButtonRecord(want, 0xFFFFFFFF, L"F");
    U32(want, 0);  // tear-off id; no palette fields without a workspace
    U16(want, 2);  // the object list's count
    // MFC's new-class tag, then the schema, the name's length and its bytes, written before the
    // first object of the class.
    U16(want, 0xFFFF);
    U16(want, 1);  // schema
    const std::string name = "CKvoPToolbarMenuButton";
    U16(want, (WORD)name.size());
    want.insert(want.end(), name.begin(), name.end());
    ButtonRecord(want, 10, L"A");
    // Each sub-item's own tear-off id and empty sub-item count follow its button fields.
    U32(want, 0);
    U16(want, 0);
    U16(want, 0x8001);  // the same class again, by reference
    ButtonRecord(want, 11, L"B");
    U32(want, 0);
    U16(want, 0);

    std::vector<BYTE> got((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(got.data(), (UINT)got.size());
    EXPECT_EQ(got, want);

    CKvoPToolbarMenuButton loaded;
    // A stale sub-item, so the load can show that it replaces the list rather than appending to
    // it.
    loaded.m_listCommands.push_back(Item(99, L"old"));
    CMemFile in(want.data(), (UINT)want.size());
    CArchive ar(&in, CArchive::load);
    loaded.Serialize(ar);
    ASSERT_EQ(loaded.m_listCommands.size(), 2u) << "the old sub-items are replaced";
    EXPECT_EQ(loaded.m_listCommands[1]->m_nID, 11u);
    EXPECT_STREQ(loaded.m_listCommands[0]->m_strText.GetString(), L"A");
    // The loaded button compares equal to the one that was stored.
    EXPECT_TRUE(loaded.CompareWith(menu));
}

TEST(ToolbarMenuButton, MenusConvertBothWaysAndCommandsWithoutItemsOpenNothing) {
    HMENU source = ::CreatePopupMenu();
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, 21, L"Inner");
    ::AppendMenuW(source, MF_STRING, 20, L"&Top");
    ::AppendMenuW(source, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(source, MF_STRING | MF_GRAYED, 22, L"Gray");
    ::AppendMenuW(source, MF_POPUP, (UINT_PTR)sub, L"Sub");
    ::SetMenuDefaultItem(source, 20, FALSE);

    // The popup menu becomes four sub-items: Top, the separator, Gray and Sub.
    CKvoPToolbarMenuButton button(0, source, -1, L"Menu");
    const auto& items = button.GetCommands();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1]->m_nStyle, (UINT)TBBS_SEPARATOR);
    EXPECT_NE(items[2]->m_nStyle & TBBS_DISABLED, 0u);
    // A popup entry becomes a sub-item with id 0xFFFFFFFF, and its menu comes back as a submenu in
    // the rebuilt menu.
    EXPECT_EQ(items[3]->m_nID, 0xFFFFFFFFu);
    EXPECT_TRUE(static_cast<CKvoPToolbarMenuButton*>(items[0])->m_bDefault);

    HMENU rebuilt = button.CreateMenu();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(::GetMenuItemCount(rebuilt), 4);
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(rebuilt, 3), 0), 21u);
    // The grayed item became TBBS_DISABLED and returns as a disabled menu item.
    EXPECT_NE(::GetMenuState(rebuilt, 2, MF_BYPOSITION) & MF_DISABLED, 0u);
    EXPECT_EQ(::GetMenuDefaultItem(rebuilt, FALSE, 0), 20u);
    ::DestroyMenu(rebuilt);
    ::DestroyMenu(source);

    CKvoPToolbarMenuButton command(500, nullptr, -1, L"Plain");
    EXPECT_EQ(command.CreateMenu(), nullptr) << "a command with no items has no menu";
    // FALSE leaves the click to the toolbar, which sends the command.
    EXPECT_FALSE(command.OnClick(nullptr, FALSE)) << "the toolbar sends its command";
    command.m_bMenuOnly = TRUE;
    // Marked menu-only, the same itemless button does create a menu.
    HMENU empty = command.CreateMenu();
    EXPECT_NE(empty, nullptr);
    ::DestroyMenu(empty);
}

}  // namespace
