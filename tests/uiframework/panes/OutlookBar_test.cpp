/*
 * Tests an outlook bar's storage of custom pages in the current user's registry hive, and the
 * bar's docking rules. Each test begins and ends with the test key tree deleted. A test plants or
 * reads the raw value KvoPOutlookCustomPages under the bar's state key, then checks what LoadState
 * builds or what SaveState writes. The stored record is an archived int count, then an id and a
 * name for each page, then a stacked count. The docking tests ask CanAcceptBar and
 * DetermineDockTarget about panes and about points in screen coordinates.
 */
#include "uiframework/panes/OutlookBar.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/uiframework/panes/PanesFixture.h"

namespace {

const wchar_t kRoot[] = L"Software\\TavlixPaneTests";
const wchar_t kProfile[] = L"Software\\TavlixPaneTests\\";
const wchar_t kOther[] = L"Software\\TavlixPaneTests\\Other\\";

// The stored record of custom pages.
std::vector<BYTE> Record(const std::vector<std::pair<int, const wchar_t*>>& pages, int stacked = -1) {
    return Archived([&](CArchive& ar) {
        ar << (int)pages.size();
        for (const auto& [id, name] : pages) ar << id << CString(name);
        ar << stacked;
    });
}

struct OutlookBarTest : OutlookFixture {
    // Deleting the tree first keeps a value left by an earlier run from being loaded.
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot); }
    void TearDown() override {
        OutlookFixture::TearDown();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    }
    // With -1 and (UINT)-1 this is the bar's plain key, kProfile plus "KvoPOutlookBar-8193" for
    // the fixture's bar, where LoadState and SaveState keep the value.
    CString Key(const wchar_t* profile) { return bar->GetStateKey(profile, -1, (UINT)-1); }
    // Writes raw bytes of any registry type, so a test can feed LoadState records and value types
    // that SaveState never writes.
    void Plant(const wchar_t* profile, DWORD type, const std::vector<BYTE>& data) {
        HKEY key;
        ASSERT_EQ(
            ::RegCreateKeyExW(HKEY_CURRENT_USER, Key(profile), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        ASSERT_EQ(::RegSetValueExW(key, L"KvoPOutlookCustomPages", 0, type, data.data(), (DWORD)data.size()),
                  ERROR_SUCCESS);
        ::RegCloseKey(key);
    }
    std::vector<BYTE> Stored(const wchar_t* profile) {
        std::vector<BYTE> data;
        HKEY key;
        // A missing key or value yields an empty vector, which no Record output equals, since a
        // record holds at least two ints.
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, Key(profile), 0, KEY_READ, &key) != ERROR_SUCCESS) return data;
        DWORD size = 0;
        // The first query, with no buffer, only yields the size; the second fills the resized
        // buffer.
        if (::RegQueryValueExW(key, L"KvoPOutlookCustomPages", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
            data.resize(size);
            ::RegQueryValueExW(key, L"KvoPOutlookCustomPages", nullptr, nullptr, data.data(), &size);
        }
        ::RegCloseKey(key);
        return data;
    }
    // Collects the tab labels in tab order, so both the order and the names of loaded pages can be
    // compared.
    std::vector<CString> Labels() {
        std::vector<CString> labels;
        for (int i = 0; i < Tabs().GetTabsNum(); ++i) {
            CString label;
            Tabs().GetTabLabel(i, label);
            labels.push_back(label);
        }
        return labels;
    }
};

}  // namespace

TEST_F(OutlookBarTest, TheStateKeyNamesTheBarAndItsSubId) {
    Make();
    EXPECT_EQ(bar->GetStateKey(kProfile, -1, (UINT)-1), CString(kProfile) + L"KvoPOutlookBar-8193");
    EXPECT_EQ(bar->GetStateKey(kProfile, 5, 0x1A), CString(kProfile) + L"sKvoPOutlookBar-51a");
}

TEST_F(OutlookBarTest, CustomPagesComeBackFromTheRegistryAndAreSavedAsTheyCame) {
    Make();
    const std::vector<BYTE> record = Record({{0xF000, L"Mail"}, {0xF001, L"Notes"}});
    Plant(kProfile, REG_BINARY, record);
    ASSERT_TRUE(bar->LoadState(kProfile));
    ASSERT_EQ(bar->GetCustomPages().size(), 2u);
    EXPECT_EQ(Labels(), (std::vector<CString>{L"Mail", L"Notes"}));
    EXPECT_EQ(bar->GetCustomPages()[0]->GetDlgCtrlID(), 0xF000);
    // Custom pages are detachable: each is held by a docking pane around it.
    EXPECT_EQ(bar->GetTabWnd(1, TRUE), bar->GetCustomPages()[1].get());
    EXPECT_TRUE(CKvoPOutlookBar::IsCustomPageIdInUse(0xF000));
    EXPECT_TRUE(CKvoPOutlookBar::IsCustomPageIdInUse(0xF001));
    // Only the ids actually loaded are reported in use; the next id, 0xF002, is not.
    EXPECT_FALSE(CKvoPOutlookBar::IsCustomPageIdInUse(0xF002));

    // Saving under kOther compares the bytes SaveState writes, not the ones planted under
    // kProfile. They must match byte for byte, including the stacked value of -1.
    ASSERT_TRUE(bar->SaveState(kOther));
    EXPECT_EQ(Stored(kOther), record);
}

TEST_F(OutlookBarTest, ABarWithoutCustomPagesSavesACountOfZeroAndTheStackedCount) {
    Make();
    AddPages(2);
    ASSERT_TRUE(bar->SaveState(kProfile));
    // The two pages from AddPages are not custom pages, so the record holds only a count of 0 and
    // stacked -1.
    EXPECT_EQ(Stored(kProfile), Record({}, -1));
    // Loading it makes no page.
    ASSERT_TRUE(bar->LoadState(kProfile));
    EXPECT_TRUE(bar->GetCustomPages().empty());
    EXPECT_EQ(Tabs().GetTabsNum(), 2);
}

TEST_F(OutlookBarTest, ADamagedRecordChangesNothing) {
    const std::vector<BYTE> good = Record({{0xF000, L"Mail"}, {0xF001, L"Notes"}});
    // The cases are: the good record missing its last byte; the good record with a trailing byte
    // added; a count of 0x7FFFFFFF with one page's bytes; a count of -3; a count of 1 with an id
    // but no name; no bytes at all; and a DWORD value. Each must make LoadState fail without
    // adding a page, without dropping the single plain tab and without marking 0xF000.
    std::vector<BYTE> truncated(good.begin(), good.end() - 1);
    std::vector<BYTE> extra = good;
    extra.push_back(0);
    const std::vector<BYTE> huge = Archived([](CArchive& ar) { ar << 0x7FFFFFFF << 0xF000 << CString(L"A") << -1; });
    const std::vector<BYTE> negative = Archived([](CArchive& ar) { ar << -3 << -1; });
    const std::vector<BYTE> shortName = Archived([](CArchive& ar) { ar << 1 << 0xF000; });
    struct Case {
        const char* name;
        DWORD type;
        std::vector<BYTE> data;
    } cases[] = {
        {"truncated", REG_BINARY, truncated},         {"bytes left over", REG_BINARY, extra},
        {"count beyond its bytes", REG_BINARY, huge}, {"negative count", REG_BINARY, negative},
        {"page without name", REG_BINARY, shortName}, {"empty", REG_BINARY, {}},
        {"not binary", REG_DWORD, {1, 0, 0, 0}},
    };
    Make();
    AddPages(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plant(kProfile, c.type, c.data);
        EXPECT_FALSE(bar->LoadState(kProfile));
        EXPECT_TRUE(bar->GetCustomPages().empty());
        EXPECT_EQ(Tabs().GetTabsNum(), 1);
        EXPECT_FALSE(CKvoPOutlookBar::IsCustomPageIdInUse(0xF000));
    }
}

TEST_F(OutlookBarTest, AStoredIdOutsideTheMarkedRangeKeepsItsPageWithoutAMark) {
    Make();
    // All three ids load as pages in stored order. Of them only 0xF063 is reported in use; 0xF064
    // and 0x1234 are not.
    Plant(kProfile, REG_BINARY, Record({{0x1234, L"Odd"}, {0xF063, L"Last"}, {0xF064, L"Past"}}));
    ASSERT_TRUE(bar->LoadState(kProfile));
    EXPECT_EQ(Labels(), (std::vector<CString>{L"Odd", L"Last", L"Past"}));
    EXPECT_TRUE(CKvoPOutlookBar::IsCustomPageIdInUse(0xF063));
    EXPECT_FALSE(CKvoPOutlookBar::IsCustomPageIdInUse(0xF064));
    EXPECT_FALSE(CKvoPOutlookBar::IsCustomPageIdInUse(0x1234));
}

TEST_F(OutlookBarTest, WhatMayDockIntoTheBar) {
    // A bar that cannot float takes only outlook panes and outlook bars.
    Make(200, 300, KvoBarCanResize);
    CKvoPOutlookBarPane pane;
    ASSERT_TRUE(pane.Create(frame, WS_CHILD | CBRS_ALIGN_TOP, 0xF020));
    CKvoPOutlookBar other;
    ASSERT_TRUE(other.Create(L"Other", frame, CRect(0, 0, 100, 100), 0x2002, WS_CHILD, KvoBarCanResize));
    CKvoPDockingControlBar docking;
    ASSERT_TRUE(docking.Create(L"Pane", frame, CRect(0, 0, 100, 100), TRUE, 0x2003, WS_CHILD | CBRS_ALIGN_LEFT));
    EXPECT_TRUE(bar->CanAcceptBar(&pane));
    EXPECT_TRUE(bar->CanAcceptBar(&other));
    EXPECT_FALSE(bar->CanAcceptBar(&docking));
    EXPECT_FALSE(bar->CanAcceptBar(nullptr));
    // A bar without pages takes a dropped pane as a page; off its client area none docks
    // beside it.
    CRect window;
    // The window rectangle is already in screen coordinates, as DetermineDockTarget takes them.
    // Its centre gives 3 both before and after pages are added.
    bar->GetWindowRect(&window);
    EXPECT_EQ(bar->DetermineDockTarget(window.CenterPoint(), 4), 3);
    AddPages(2);
    EXPECT_EQ(bar->DetermineDockTarget(window.CenterPoint(), 4), 3) << "the whole client is its tab area";
    EXPECT_EQ(bar->DetermineDockTarget(CPoint(window.left + 1, window.top + 1), -1), 3);
    EXPECT_NE(bar->DetermineDockTarget(CPoint(window.right + 50, window.top), 4), 2);
    // Tearing off the last page is refused.
    EXPECT_TRUE(bar->CanDetachPage(0) == FALSE);
    pane.DestroyWindow();
    other.DestroyWindow();
    docking.DestroyWindow();
}

TEST_F(OutlookBarTest, AFloatingBarTakesPagesOverItsButtonsAndDocksBesideElsewhere) {
    Make(200, 300);
    AddPages(3);
    ASSERT_TRUE(Tabs().SetActiveTab(0));
    CRect button;
    // GetTabRect gives the outlook window's client coordinates, so the rectangle is converted to
    // the screen before asking.
    Tabs().GetTabRect(2, button);
    Tabs().ClientToScreen(&button);
    EXPECT_EQ(bar->DetermineDockTarget(button.CenterPoint(), 4), 3);
    // Just above the bottom stack, within the sensitivity.
    EXPECT_EQ(bar->DetermineDockTarget(CPoint(button.CenterPoint().x, button.top - 3), 4), 3);
    CPoint page = Tabs().GetPageArea().CenterPoint();
    Tabs().ClientToScreen(&page);
    // The centre of the page area, converted to the screen, gives 0 instead of the 3 given over
    // the buttons.
    EXPECT_EQ(bar->DetermineDockTarget(page, 4), 0);
    // With two pages or more a page may be torn off a floating bar.
    EXPECT_TRUE(bar->CanDetachPage(0) == FALSE) << "plain windows are not detachable";
}
