/*
 * Tests the pool of tear-off ids held by a CKvoPTearOffManager and the marker that carries such an
 * id inside a menu item's text. While a manager exists it is reachable as kvoTearOffManager, and
 * menu bars use it. Build writes markers into column-break sub-menu items.
 * CKvoPMenuBar::CreateFromMenu reads the markers into each CKvoPToolbarMenuButton's
 * m_uiTearOffBarID and keeps them out of the shown text. CreateMenu and ExportToMenu write the
 * markers back. Ids are counted per user, so Reset, a new menu for the bar or buttons going away
 * give them back to the pool.
 */
#include "uiframework/core/TearOffManager.h"
#include <gtest/gtest.h>
#include <string>
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/PopupMenuBar.h"
#include "uiframework/frames/ToolbarMenuButton.h"

namespace {

// Lays text out the way the marker is checked below: character 1, the decimal id, character 1
// again, then the visible text, so Marked(12, L"Colours") is "\x0001" "12" "\x0001" "Colours".
CString Marked(UINT id, const wchar_t* text) {
    return CString(L'\x0001') + std::to_wstring(id).c_str() + CString(L'\x0001') + text;
}

// Reads an item's text by position into a 128-character buffer, so longer texts come back cut to
// 127 characters.
CString ItemText(HMENU menu, int index) {
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, index, text, 128, MF_BYPOSITION);
    return text;
}

// A menu bar's menu: "Colours" (a column-break sub-menu holding "Shades", another break
// sub-menu), "Plain" (a sub-menu without a break) and a command.
HMENU MakeTearOffMenu() {
    // Each sub-menu becomes part of the item it is appended to, so destroying the top menu with
    // DestroyMenu frees the nested ones too.
    HMENU shades = ::CreatePopupMenu();
    ::AppendMenuW(shades, MF_STRING, 11, L"Dark");
    HMENU colours = ::CreatePopupMenu();
    ::AppendMenuW(colours, MF_STRING, 10, L"Red");
    ::AppendMenuW(colours, MF_STRING | MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)shades, L"Shades");
    HMENU plain = ::CreatePopupMenu();
    ::AppendMenuW(plain, MF_STRING, 12, L"Item");
    HMENU menu = ::CreateMenu();
    ::AppendMenuW(menu, MF_STRING | MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)colours, L"Colours");
    ::AppendMenuW(menu, MF_STRING | MF_POPUP, (UINT_PTR)plain, L"Plain");
    ::AppendMenuW(menu, MF_STRING, 13, L"Go");
    return menu;
}

TEST(TearOffManager, ThePoolHandsOutTheLowestFreeIdAndCountsItsUsers) {
    CKvoPTearOffManager manager;
    EXPECT_EQ(kvoTearOffManager, &manager);
    // Before any Initialize there is no pool, and 0 is the answer for no id, both here and when
    // every id is taken.
    EXPECT_EQ(manager.GetFreeTearOffId(), 0u) << "no pool yet";
    // A first id of 0 and a last id below the first are both refused, and a refused Initialize
    // leaves no pool behind.
    const struct { UINT first, last; } refused[] = {{0, 10}, {10, 0}, {11, 10}};
    for (const auto& r : refused) {
        EXPECT_FALSE(manager.Initialize(r.first, r.last)) << r.first << "-" << r.last;
        EXPECT_EQ(manager.GetFreeTearOffId(), 0u);
    }
    // A pool of two ids; each GetFreeTearOffId call takes the lowest id with no users and counts
    // one user for it.
    ASSERT_TRUE(manager.Initialize(100, 101));
    EXPECT_EQ(manager.GetFreeTearOffId(), 100u);
    EXPECT_EQ(manager.GetFreeTearOffId(), 101u);
    EXPECT_EQ(manager.GetFreeTearOffId(), 0u) << "all used";

    // SetInUse moves a per-id user count up or down; FALSE on a count of zero keeps it at zero,
    // and ids outside 100 to 101 change nothing.
    manager.SetInUse(100, FALSE);
    manager.SetInUse(100, FALSE);  // never below nothing
    manager.SetInUse(99, TRUE);    // outside the pool: ignored
    manager.SetInUse(102, TRUE);
    EXPECT_FALSE(manager.IsInUse(100));
    EXPECT_FALSE(manager.IsInUse(99));
    manager.SetInUse(100, TRUE);
    // Id 100 was freed and then counted in again by one SetInUse(TRUE), so both ids are taken and
    // 0 comes back.
    EXPECT_EQ(manager.GetFreeTearOffId(), 0u) << "one counted-in user keeps the id";
    manager.SetInUse(100, FALSE);
    EXPECT_EQ(manager.GetFreeTearOffId(), 100u);
    // Reset without a menu clears the count of every id in the pool.
    manager.Reset(nullptr);
    EXPECT_FALSE(manager.IsInUse(100));
    EXPECT_FALSE(manager.IsInUse(101));
}

TEST(TearOffManager, TheMarkerCarriesTheIdBeforeTheVisibleText) {
    const struct {
        CString text;
        UINT id;
        const wchar_t* visible;
    } cases[] = {
        {Marked(12, L"Colours"), 12, L"Colours"},
        {Marked(40001, L""), 40001, L""},
        {L"&Colours", 0, L"&Colours"},
        {L"", 0, L""},
        {CString(L'\x0001') + L"7Rest", 7, L"Rest"},                    // no closing marker
        {Marked(0, L"Zero"), 0, L"Zero"},                               // marked, but no id
        {CString(L'\x0001') + CString(L'\x0001') + L"Big", 0, L"Big"},  // both markers, nothing between
        {CString(L'\x0001') + L"99999999999" + CString(L'\x0001') + L"Big", 0, L"Big"},  // beyond any id
    };
    // ParseTearOffId removes the marker from the text in place even when it returns 0, as for an
    // id too large for a UINT, so each case runs on a copy of its text.
    for (const auto& c : cases) {
        CString text = c.text;
        EXPECT_EQ(CKvoPTearOffManager::ParseTearOffId(text), c.id) << (LPCWSTR)c.visible;
        EXPECT_STREQ(text.GetString(), c.visible);
    }
    CString text = L"&Shapes";
    // SetTearOffId puts the marker before the text, so parsing it again gives back both 305 and
    // the original "&Shapes".
    CKvoPTearOffManager::SetTearOffId(305, text);
    EXPECT_STREQ(text.GetString(), Marked(305, L"&Shapes").GetString());
    EXPECT_EQ(CKvoPTearOffManager::ParseTearOffId(text), 305u);
    EXPECT_STREQ(text.GetString(), L"&Shapes");
}

TEST(TearOffManager, BuildMarksColumnBreakSubMenusAndResetFreesTheirIds) {
    CKvoPTearOffManager manager;
    ASSERT_TRUE(manager.Initialize(200, 209));
    HMENU menu = MakeTearOffMenu();
    HMENU colours = ::GetSubMenu(menu, 0);
    // Build walks nested menus and marks only items that have both a sub-menu and MF_MENUBARBREAK,
    // taking ids in walk order: Colours gets 200, then its nested Shades gets 201.
    manager.Build(menu);
    EXPECT_STREQ(ItemText(menu, 0).GetString(), Marked(200, L"Colours").GetString());
    EXPECT_STREQ(ItemText(colours, 1).GetString(), Marked(201, L"Shades").GetString()) << "nested menus too";
    EXPECT_STREQ(ItemText(menu, 1).GetString(), L"Plain") << "no column break: no tear-off";
    EXPECT_EQ(::GetSubMenu(menu, 0), colours) << "the item keeps its sub-menu";
    EXPECT_NE(::GetMenuState(menu, 0, MF_BYPOSITION) & MF_MENUBARBREAK, 0u) << "and its break";

    // A second Build leaves items that are already marked alone and takes no new id, so the next
    // free id is 202.
    manager.Build(menu);
    EXPECT_STREQ(ItemText(menu, 0).GetString(), Marked(200, L"Colours").GetString()) << "marked once";
    EXPECT_EQ(manager.GetFreeTearOffId(), 202u);

    // Reset with a menu frees only the ids found in its markers; 202 was taken through
    // GetFreeTearOffId, so it stays counted.
    manager.Reset(menu);
    EXPECT_FALSE(manager.IsInUse(200));
    EXPECT_FALSE(manager.IsInUse(201));
    EXPECT_TRUE(manager.IsInUse(202)) << "an id the menu does not carry stays taken";
    ::DestroyMenu(menu);

    // A pool used up leaves the rest unmarked.
    ASSERT_TRUE(manager.Initialize(300, 300));
    menu = MakeTearOffMenu();
    manager.Build(menu);
    EXPECT_STREQ(ItemText(menu, 0).GetString(), Marked(300, L"Colours").GetString());
    EXPECT_STREQ(ItemText(::GetSubMenu(menu, 0), 1).GetString(), L"Shades");
    ::DestroyMenu(menu);
}

TEST(TearOffManager, MenusAreLeftAloneWithoutAManager) {
    // Each earlier manager was a local whose destruction cleared the global pointer, so no manager
    // is present here.
    ASSERT_EQ(kvoTearOffManager, nullptr);
    HMENU menu = MakeTearOffMenu();
    CKvoPMenuBar bar;
    bar.CreateFromMenu(menu);
    EXPECT_STREQ(ItemText(menu, 0).GetString(), L"Colours");
    ::ModifyMenuW(menu, 0, MF_BYPOSITION | MF_STRING | MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)::GetSubMenu(menu, 0),
                  Marked(5, L"Colours").GetString());
    // The marked text is shown unchanged, because without a manager no marker is read or removed.
    bar.CreateFromMenu(menu, FALSE, TRUE);
    auto* colours = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar.GetButton(0));
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->m_uiTearOffBarID, 0u) << "no id is read without a manager";
    EXPECT_STREQ(colours->m_strText.GetString(), Marked(5, L"Colours").GetString());
    bar.CreateFromMenu(nullptr, FALSE, TRUE);
    ::DestroyMenu(menu);
}

TEST(TearOffManager, MenuButtonsTakeTheirIdsFromTheMenuAndGiveThemBack) {
    HMENU menu = MakeTearOffMenu();
    {
        CKvoPTearOffManager manager;
        ASSERT_TRUE(manager.Initialize(400, 409));
        {
            CKvoPMenuBar bar;
            // CreateFromMenu marks the menu itself when a manager exists (400 for Colours, 401 for
            // the nested Shades), and the buttons take those ids.
            bar.CreateFromMenu(menu);
            auto* colours = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar.GetButton(0));
            ASSERT_NE(colours, nullptr);
            EXPECT_EQ(colours->m_uiTearOffBarID, 400u);
            EXPECT_STREQ(colours->m_strText.GetString(), L"Colours") << "the marker is not shown";
            // Colours holds Red and then Shades, so Shades is the second command.
            ASSERT_EQ(colours->GetCommands().size(), 2u);
            auto* shades = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, colours->GetCommands()[1]);
            ASSERT_NE(shades, nullptr);
            EXPECT_EQ(shades->m_uiTearOffBarID, 401u);
            EXPECT_STREQ(shades->m_strText.GetString(), L"Shades");

            // The menu the button opens carries the marks again, for the popup to read back.
            HMENU built = colours->CreateMenu();
            ASSERT_NE(built, nullptr);
            // CreateMenu builds a menu from the buttons and writes each button's tear-off id back
            // into its text as a marker.
            EXPECT_STREQ(ItemText(built, 1).GetString(), Marked(401, L"Shades").GetString());
            CKvoPPopupMenuBar items;
            ASSERT_TRUE(items.ImportFromMenu(built));
            auto* imported = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, items.GetButton(1));
            ASSERT_NE(imported, nullptr);
            EXPECT_EQ(imported->m_uiTearOffBarID, 401u);
            EXPECT_STREQ(imported->m_strText.GetString(), L"Shades");
            HMENU exported = items.ExportToMenu();
            EXPECT_STREQ(ItemText(exported, 1).GetString(), Marked(401, L"Shades").GetString());
            ::DestroyMenu(exported);
            ::DestroyMenu(built);
            // Destroying the built and exported menus gives nothing back; the buttons still count
            // 401 as in use.
            EXPECT_TRUE(manager.IsInUse(401));

            // Another menu for the bar: the old menu's ids are free again.
            HMENU other = ::CreateMenu();
            ::AppendMenuW(other, MF_STRING, 20, L"Only");
            // Building the bar from a menu with no tear-offs releases the ids held by its old
            // buttons, so 400 is free again.
            bar.CreateFromMenu(other);
            EXPECT_FALSE(manager.IsInUse(400));
            bar.CreateFromMenu(nullptr, FALSE, TRUE);
            ::DestroyMenu(other);
        }
        // Destroying the bar and its buttons counted their last users out of 401.
        EXPECT_FALSE(manager.IsInUse(401)) << "the buttons that went counted their ids out";
    }
    // The manager's destructor cleared the global pointer again.
    EXPECT_EQ(kvoTearOffManager, nullptr);
    ::DestroyMenu(menu);
}

}  // namespace
