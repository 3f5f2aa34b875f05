// The combo-box button's item list is stored with the short count of object lists, and the
// records of earlier builds (a 32-bit count) still load.
#include <gtest/gtest.h>
#include <functional>
#include "platform/Archive.h"
#include "platform/File.h"
#include "uiframework/frames/ToolbarComboBoxButton.h"

namespace {

constexpr UINT kCommand = 0x8431;

// A record written by hand: the base button's fields, the combo's own, then the items with
// the count the writer gives.
void WriteRecord(CMemFile& file, const std::function<void(CArchive&)>& count, int items) {
    CArchive ar(&file, CArchive::store);
    CKvoPToolbarButton plain(kCommand, -1);
    plain.Serialize(ar);
    ar << (int)150 << (DWORD)CBS_DROPDOWN << (int)1 << CString(L"x") << (int)150;
    count(ar);
    const wchar_t* names[] = {L"circle", L"square", L"hexagon"};
    for (int i = 0; i < items; ++i) ar << CString(names[i]);
    for (int i = 0; i < items; ++i) ar << (DWORD)(10 + i);
}

// Loads a record; answers the button's item count, -1 when the record was refused.
int Load(CMemFile& file, CKvoPToolbarComboBoxButton& loaded, ULONGLONG* left = nullptr) {
    file.SeekToBegin();
    try {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
        if (left) *left = ar.GetBytesLeft();
        return loaded.GetCount();
    } catch (CException* e) {
        e->Delete();
        return -1;
    }
}

}  // namespace

TEST(ComboItemCountTest, TheItemCountIsStoredInSixteenBits) {
    CKvoPToolbarComboBoxButton combo(kCommand, -1, CBS_DROPDOWN, 150);
    combo.AddItem(L"circle", 1);
    combo.AddItem(L"square", 2);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        combo.Serialize(ar);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CKvoPToolbarButton base;
    base.Serialize(ar);
    int width = 0, selection = 0, height = 0;
    DWORD style = 0;
    CString text;
    ar >> width >> style >> selection >> text >> height;
    WORD count = 0, next = 0;
    ar >> count >> next;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(next, 0xFEFF) << "the first item's string follows at once";
}

TEST(ComboItemCountTest, RecordsWithTheFormerCountStillLoad) {
    struct Case {
        const char* what;
        std::function<void(CArchive&)> count;
        int items;
        BOOL former;  // read as a toolbar reads a record again after a failure
        int expected;
    } cases[] = {
        {"short count", [](CArchive& ar) { ar.WriteCount(3); }, 3, FALSE, 3},
        {"32-bit count", [](CArchive& ar) { ar << (DWORD)3; }, 3, FALSE, 3},
        {"short count, empty", [](CArchive& ar) { ar.WriteCount(0); }, 0, FALSE, 0},
        {"32-bit count, empty, read again", [](CArchive& ar) { ar << (DWORD)0; }, 0, TRUE, 0},
        {"32-bit count, read again", [](CArchive& ar) { ar << (DWORD)2; }, 2, TRUE, 2},
    };
    for (const Case& c : cases) {
        CMemFile file;
        WriteRecord(file, c.count, c.items);
        CKvoPToolbarComboBoxButton loaded;
        CKvoPToolbarComboBoxButton::s_bFormerItemCount = c.former;
        ULONGLONG left = 99;
        EXPECT_EQ(Load(file, loaded, &left), c.expected) << c.what;
        CKvoPToolbarComboBoxButton::s_bFormerItemCount = FALSE;
        EXPECT_EQ(left, 0u) << c.what;
        if (c.expected > 1) {
            EXPECT_EQ(loaded.GetItem(1), CString(L"square")) << c.what;
            EXPECT_EQ(loaded.GetItemData(1), 11u) << c.what;
        }
    }
}
