// The registry records and the layout record bars keep between runs, on real windows.
#include <gtest/gtest.h>
#include <vector>
#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/core/Registry.h"

namespace {

// Profile prefix under HKEY_CURRENT_USER. The trailing backslash matters because bars append their
// key names directly, which gives paths such as Software\TavlixBarStateTests\KvoPControlBar-59397.
const wchar_t kProfile[] = L"Software\\TavlixBarStateTests\\";

// Each test starts from an empty test key tree and a 600 by 400 frame that docks on every side.
// Teardown deletes the tree again, so records never carry over from one test to the next.
struct BarStateFixture : FrameFixture {
    void SetUp() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TavlixBarStateTests");
        MakeFrame(600, 400);
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
    void TearDown() override {
        // s_bLayoutRestoring is static and shared by every bar, so it is reset here in case a test
        // stopped between setting and clearing it.
        CKvoPBaseControlBar::s_bLayoutRestoring = FALSE;
        FrameFixture::TearDown();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TavlixBarStateTests");
    }
    // Succeeds only when the value exists and is stored as REG_DWORD. The size starts at four
    // bytes, so a longer value makes the read fail instead of being accepted.
    static bool DwordValue(const wchar_t* key, const wchar_t* name, DWORD& value) {
        DWORD type = 0, size = sizeof(value);
        return ::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY, &type, &value, &size) == ERROR_SUCCESS &&
               type == REG_DWORD;
    }
    // Tests presence only: the key is opened for reading and the handle is closed at once.
    static bool KeyExists(const wchar_t* key) {
        HKEY handle;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
        ::RegCloseKey(handle);
        return true;
    }
};

TEST_F(BarStateFixture, ADockedBarKeepsItsPlaceAndVisibilityUnderItsIdAndSubId) {
    CFixedBar* bar = NewBar(120, 24, 0xE805);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_BOTTOM);
    Pump();
    // Two saves: one keyed by the bar's control id, and one with the extra arguments 7 and 10, so
    // both sets of keys can be checked.
    ASSERT_TRUE(bar->SaveState(kProfile));
    ASSERT_TRUE(bar->SaveState(kProfile, 7, 10));

    DWORD value = 0;
    // 59397 is 0xE805 written in decimal: keys saved without the extra arguments carry the control
    // id in decimal.
    const wchar_t dockKey[] = L"Software\\TavlixBarStateTests\\KvoPControlBar-59397";
    ASSERT_TRUE(DwordValue(dockKey, L"ID", value));
    EXPECT_EQ(value, 0xE805u);
    ASSERT_TRUE(DwordValue(dockKey, L"RecentFrameAlignment", value));
    EXPECT_EQ(value, (DWORD)CBRS_ALIGN_BOTTOM) << "the dock bar it sits in";
    ASSERT_TRUE(DwordValue(dockKey, L"IsFloating", value));
    EXPECT_EQ(value, 0u);
    ASSERT_TRUE(DwordValue(dockKey, L"MRUWidth", value));
    EXPECT_EQ(value, 32767u);
    // Visibility is kept apart from placement, in the base class's own key for the same id.
    ASSERT_TRUE(DwordValue(L"Software\\TavlixBarStateTests\\KvoPBaseControlBar-59397", L"IsVisible", value));
    EXPECT_EQ(value, 1u);
    // With 7 and 10 the key ends in -7a: the 7, followed by 10 in hexadecimal.
    EXPECT_TRUE(KeyExists(L"Software\\TavlixBarStateTests\\KvoPControlBar-7a")) << "the sub id in hexadecimal";
    EXPECT_TRUE(KeyExists(L"Software\\TavlixBarStateTests\\KvoPBaseControlBar-7a"));

    // A new bar of the same id reads it all back.
    CFixedBar* again = NewBar(120, 24, 0xE806);
    // This bar's own id is 0xE806. The id passed in picks the record, so the bar reads the first
    // bar's keys.
    ASSERT_TRUE(again->LoadState(kProfile, 0xE805));
    EXPECT_EQ(again->RecentPlacement().recentAlignment, (DWORD)CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(again->RecentPlacement().dockedRect, bar->RecentPlacement().dockedRect);
    EXPECT_EQ(again->RecentPlacement().recentRowIndex, bar->RecentPlacement().recentRowIndex);
    EXPECT_TRUE(again->GetRecentVisibleState());
    EXPECT_TRUE(again->IsRestoredFromRegistry());
    EXPECT_FALSE(again->GetRecentFloatingState());
}

TEST_F(BarStateFixture, ABarSavedFloatingIsFloatingWhenItsLayoutIsRestored) {
    CFixedBar* bar = NewBar(120, 24, 0xE807);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(bar->FloatControlBar(CRect(300, 250, 420, 274), KvoDockByMenu, true));
    Pump();
    // The floating frame's window rect is what the record keeps as recentFloatingRect, and it is
    // compared after the load.
    CKvoPMiniFrameWnd* floating = bar->GetParentMiniFrame();
    ASSERT_NE(floating, nullptr);
    CRect frameRect;
    floating->GetWindowRect(&frameRect);
    ASSERT_TRUE(bar->SaveState(kProfile));

    CFixedBar* again = NewBar(120, 24, 0xE808);
    // This bar is docked at the top, so the floating state can only come from the loaded record.
    frame->DockControlBar(again, AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(again->LoadState(kProfile, 0xE807));
    EXPECT_EQ(again->RecentPlacement().recentFloatingRect, frameRect) << "the floating frame's place";
    // While layouts are being restored, IsFloating answers from the record; otherwise it answers
    // from where the bar actually sits.
    CKvoPBaseControlBar::s_bLayoutRestoring = TRUE;
    EXPECT_TRUE(again->IsFloating()) << "before it is placed, the record says floating";
    CKvoPBaseControlBar::s_bLayoutRestoring = FALSE;
    EXPECT_FALSE(again->IsFloating()) << "once placed, where it is";
}

TEST_F(BarStateFixture, AMissingDockRecordLoadsNothing) {
    CFixedBar* bar = NewBar(120, 24, 0xE809);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    bar->ShowWindow(SW_HIDE);
    // The qualified call writes only the base class's visibility key, so the placement key that
    // the derived LoadState needs is never written.
    ASSERT_TRUE(bar->CKvoPBaseControlBar::SaveState(kProfile));  // the visibility record only

    CFixedBar* again = NewBar(120, 24, 0xE80A);
    // Snapshot taken so the test can show that the failed load leaves the placement unchanged.
    const CKvoPRecentPlacement before = again->RecentPlacement();
    EXPECT_FALSE(again->LoadState(kProfile, 0xE809));
    EXPECT_FALSE(again->IsRestoredFromRegistry()) << "the visibility record is not read either";
    EXPECT_EQ(again->RecentPlacement().dockedRect, before.dockedRect);
    EXPECT_FALSE(again->CKvoPBaseControlBar::LoadState(kProfile, 0xE80B)) << "no such bar";
    // The base-class load on its own finds the visibility key saved under 0xE809.
    ASSERT_TRUE(again->CKvoPBaseControlBar::LoadState(kProfile, 0xE809));
    EXPECT_FALSE(again->GetRecentVisibleState()) << "it was saved hidden";
}

TEST_F(BarStateFixture, APanesLayoutRecordHoldsItsPlacesAndFlags) {
    CKvoPDockingControlBar* pane = NewPane(frame, 150, 200, 0xE80C);
    frame->DockControlBar(pane, AFX_IDW_DOCKBAR_LEFT);
    Pump();
    pane->RecentPlacement().recentFloatingRect = CRect(11, 22, 333, 444);

    CMemFile file;
    {
        // Closing the archive flushes its buffer into the memory file, and this must happen before
        // the length is read.
        CArchive ar(&file, CArchive::store);
        pane->Serialize(ar);
        ar.Close();
    }
    // 44 bytes is 11 four-byte words: alignment 1, visible flag 1, two rectangles 8, floating flag
    // 1.
    ASSERT_EQ(file.GetLength(), 44u) << "alignment, visible, two rectangles, floating flag";
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    // Reads the little-endian four-byte word at the given word index.
    auto word = [&](size_t index) {
        return (DWORD)bytes[4 * index] | (DWORD)bytes[4 * index + 1] << 8 | (DWORD)bytes[4 * index + 2] << 16 |
               (DWORD)bytes[4 * index + 3] << 24;
    };
    EXPECT_EQ(word(0), (DWORD)(pane->GetBarStyle() & CBRS_ALIGN_ANY));
    EXPECT_EQ(word(1), 1u);
    // Words 2 to 5 hold the floating rectangle (left 11 through bottom 444), so it is written
    // before the docked rectangle. Word 10 is the floating flag, which is 0 for a docked pane.
    EXPECT_EQ(word(2), 11u);
    EXPECT_EQ(word(5), 444u);
    EXPECT_EQ(word(10), 0u);

    CKvoPDockingControlBar* again = NewPane(frame, 150, 200, 0xE80D);
    file.SeekToBegin();
    {
        // The load archive sits in its own scope so it is destroyed before the results are
        // checked.
        CArchive ar(&file, CArchive::load);
        again->Serialize(ar);
    }
    EXPECT_EQ(again->RecentPlacement().recentFloatingRect, CRect(11, 22, 333, 444));
    EXPECT_EQ(again->RecentPlacement().dockedRect, pane->RecentPlacement().dockedRect);
    EXPECT_TRUE(again->GetRecentVisibleState());
}

}  // namespace
