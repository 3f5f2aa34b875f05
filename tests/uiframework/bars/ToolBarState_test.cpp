// A toolbar's stored state: the record and its keys, refusing damaged values, merging with a
// changed resource, the reset, and the large-icons parameter.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "control/res/CommandIds.h"
#include "control/res/MenuIds.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/uiframework/RegistryFixture.h"
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/core/Registry.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/Workspace.h"

namespace {

// A stored object of a class the toolbar must not create.
class CNotAButton : public CObject {
    DECLARE_SERIAL(CNotAButton)
public:
    // Writes one DWORD and reads one back, so the record is well formed and only the object's
    // class can be the reason the toolbar refuses it.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << (DWORD)1;
        else {
            DWORD v;
            ar >> v;
        }
    }
};
// Registers the class with schema 1, so WriteObject can store it by class name and a reader can
// create it from that name.
IMPLEMENT_SERIAL(CNotAButton, CObject, 1)

const wchar_t kSectionPath[] = L"Software\\TavlixUiTests\\UiTests\\KvoToolBars\\";

// A toolbar whose reset list can be set to its buttons as they are, as a reset under an older
// resource left it.
class CResetKeepingBar : public CKvoPToolBar {
public:
    // Replaces the reset list with copies of the current buttons, leaving out the customize
    // button; each copy is created from the button's runtime class and filled by CopyFrom, so
    // later changes to the bar do not reach the list.
    void KeepButtonsForReset() {
        ClearResetButtons();
        for (CKvoPToolbarButton* button : m_Buttons) {
            if (button == m_pCustomizeBtn) continue;
            auto* copy = static_cast<CKvoPToolbarButton*>(button->GetRuntimeClass()->CreateObject());
            copy->CopyFrom(*button);
            m_OrigResetButtons.push_back(copy);
        }
    }
};

class ToolBarStateTest : public RegistryTest {
protected:
    // The shared toolbar images and command images are cleared so each test loads IDR_STANDARD_BAR
    // fresh; resource keeps the ids as loaded.
    void SetUp() override {
        RegistryTest::SetUp();
        CKvoPToolBar::CleanUpImages();
        KvoGetCommandManager()->ClearAllCmdImages();
        frame = new CKvoPFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"toolbar state", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 300)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        bar = MakeBar();
        ASSERT_NE(bar, nullptr);
        resource = Ids(bar);
    }
    void TearDown() override {
        // Every bar made is destroyed and deleted before the frame, and pending messages are
        // pumped before the registry fixture tears down.
        for (CKvoPToolBar* made : bars) {
            made->DestroyWindow();
            delete made;
        }
        frame->DestroyWindow();
        Pump();
        RegistryTest::TearDown();
    }
    template <class Bar = CKvoPToolBar>
    Bar* MakeBar() {
        auto* made = new Bar;
        bars.push_back(made);
        // The bar is pushed into bars before creation, so TearDown deletes it even when creation
        // fails and null is returned.
        if (!made->CreateEx(frame) || !made->LoadToolBar(IDR_STANDARD_BAR)) return nullptr;
        made->SetWindowText(L"Standard");
        made->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(made, AFX_IDW_DOCKBAR_TOP);
        frame->RecalcLayout();
        return made;
    }
    static std::vector<UINT> Ids(const CKvoPToolBar* toolbar) {
        std::vector<UINT> ids;
        for (int i = 0; i < toolbar->GetCount(); i++) ids.push_back(toolbar->GetItemID(i));
        return ids;
    }
    static CString Key(int index) {
        CString key;
        // Key(5), for example, gives kSectionPath followed by "KvoToolBar-5".
        key.Format(L"%sKvoToolBar-%d", kSectionPath, index);
        return key;
    }
    std::vector<BYTE> Stored(int index, const wchar_t* value) {
        DWORD type = 0;
        std::vector<BYTE> data;
        EXPECT_TRUE(RawValue(Key(index), value, &type, &data)) << value;
        EXPECT_EQ(type, (DWORD)REG_BINARY);
        return data;
    }
    // The archive bytes that fill writes.
    static std::vector<BYTE> Archive(const std::function<void(CArchive&)>& fill) { return archivetest::Store(fill); }

    CKvoPFrameWnd* frame = nullptr;
    CKvoPToolBar* bar = nullptr;
    std::vector<CKvoPToolBar*> bars;
    std::vector<UINT> resource;
};

TEST_F(ToolBarStateTest, SavedButtonsComeBackInOrderWithoutPressedOrChecked) {
    ASSERT_TRUE(bar->RemoveButton(bar->CommandToIndex(ID_EDIT_CUT)));
    const int bold = bar->CommandToIndex(ID_FORMAT_BOLD);
    bar->SetButtonStyle(bold, TBBS_CHECKBOX | TBBS_CHECKED);
    const std::vector<UINT> arranged = Ids(bar);
    ASSERT_TRUE(bar->SaveState(nullptr, 5));

    // The record: alignment bits and visible flag, the buttons, text labels and name; no
    // floating length while the data version is unknown.
    const std::vector<BYTE> buttons = Stored(5, L"Buttons");
    ASSERT_GE(buttons.size(), 10u);
    // The record starts with two DWORDs, alignment then visibility, and a WORD button count at
    // byte 8, so a valid record has at least 10 bytes.
    const DWORD* head = reinterpret_cast<const DWORD*>(buttons.data());
    EXPECT_EQ(head[0], (DWORD)CBRS_ALIGN_TOP);
    EXPECT_EQ(head[1], 1u) << "the bar's own visibility";
    EXPECT_EQ(*reinterpret_cast<const WORD*>(buttons.data() + 8), (WORD)arranged.size());
    // The record ends with a zero DWORD and the name; archiving those same values gives the exact
    // tail bytes to compare.
    const std::vector<BYTE> tail = Archive([](CArchive& ar) { ar << (DWORD)0 << CString(L"Standard"); });
    ASSERT_GT(buttons.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), buttons.end() - tail.size()));
    CString name;
    HKEY key;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, Key(5), 0, KEY_READ, &key), ERROR_SUCCESS);
    wchar_t text[64] = {};
    DWORD size = sizeof(text);
    EXPECT_EQ(::RegQueryValueExW(key, L"Name", nullptr, nullptr, (BYTE*)text, &size), ERROR_SUCCESS);
    ::RegCloseKey(key);
    EXPECT_STREQ(text, L"Standard");
    EXPECT_FALSE(Stored(5, L"OrigResetItems").empty()) << "the buttons as loaded from the resource";
    // Beside the buttons, the bar's place and visibility, as every control bar keeps them.
    const CString placeKey = KvoGetBarStateKey(L"KvoControlBars", L"KvoPControlBar", nullptr, 5, (UINT)-1);
    EXPECT_TRUE(KeyExists(placeKey));
    EXPECT_TRUE(KeyExists(KvoGetBarStateKey(L"KvoPBaseControlBars", L"KvoPBaseControlBar", nullptr, 5, (UINT)-1)));

    CKvoPToolBar* other = MakeBar();
    ASSERT_NE(other, nullptr);
    // The text is cleared first, so the name seen later must have come from LoadState.
    other->SetWindowText(L"");
    ASSERT_TRUE(other->LoadState(nullptr, 5));
    EXPECT_TRUE(other->IsRestoredFromRegistry()) << "its place was read too";
    EXPECT_EQ(Ids(other), arranged);
    // Restored button styles drop checked and pressed.
    EXPECT_EQ(other->GetButtonStyle(other->CommandToIndex(ID_FORMAT_BOLD)) & (TBBS_CHECKED | TBBS_PRESSED), 0u);
    CString otherName;
    other->GetWindowText(otherName);
    EXPECT_STREQ(otherName.GetString(), L"Standard");
    // The loaded reset list has one button per resource id, not one per arranged button.
    EXPECT_EQ(other->GetResetButtons().size(), resource.size());

    // Index -1 stands for the control id; removing the state deletes the key.
    ASSERT_TRUE(bar->SaveState());
    EXPECT_TRUE(KeyExists(Key(bar->GetDlgCtrlID())));
    EXPECT_TRUE(bar->RemoveStateFromRegistry());
    EXPECT_FALSE(KeyExists(Key(bar->GetDlgCtrlID())));
    EXPECT_FALSE(bar->LoadState()) << "nothing stored";
}

TEST_F(ToolBarStateTest, DamagedValuesAreRefusedWholeAndTheButtonsKept) {
    ASSERT_TRUE(bar->RemoveButton(bar->CommandToIndex(ID_EDIT_CUT)));
    ASSERT_TRUE(bar->SaveState(nullptr, 7));
    const std::vector<BYTE> good = Stored(7, L"Buttons");
    CKvoPToolBar* other = MakeBar();
    ASSERT_NE(other, nullptr);
    // A value counts as refused only if LoadState fails and the bar still shows its resource
    // buttons, so a value read in part must leave the buttons unchanged.
    auto refused = [&](const std::vector<BYTE>& value) {
        Plant(Key(7), L"Buttons", REG_BINARY, value.data(), (DWORD)value.size());
        return !other->LoadState(nullptr, 7) && Ids(other) == resource;
    };
    // Every cut short, and one byte too many.
    for (size_t length = 0; length < good.size(); length++) {
        std::vector<BYTE> cut(good.begin(), good.begin() + length);
        EXPECT_TRUE(refused(cut)) << "cut at " << length;
    }
    std::vector<BYTE> longer = good;
    longer.push_back(0);
    EXPECT_TRUE(refused(longer)) << "a byte left over";

    // A count far beyond the bytes; a chevron (never stored); one button listed twice; an object
    // that is no button.
    std::vector<BYTE> huge = good;
    // A WORD count of 0xFFFF tells the archive that a DWORD count follows; the four inserted bytes
    // make it 0x0FFFFFFF, far more than the value holds.
    huge[8] = 0xFF;
    huge[9] = 0xFF;
    huge.insert(huge.begin() + 10, {0xFF, 0xFF, 0xFF, 0x0F});
    EXPECT_TRUE(refused(huge)) << "count";
    // Builds a value with the valid head and tail around a button list written by the caller.
    auto record = [&](const std::function<void(CArchive&)>& list) {
        return Archive([&](CArchive& ar) {
            ar << (DWORD)CBRS_ALIGN_TOP << (DWORD)1;
            list(ar);
            ar << (DWORD)0 << CString(L"Standard");
        });
    };
    CCustomizeButton chevron;
    EXPECT_TRUE(refused(record([&](CArchive& ar) {
        ar.WriteCount(1);
        ar.WriteObject(&chevron);
    }))) << "a chevron";
    CKvoPToolbarButton copy(ID_EDIT_COPY, 1);
    // Writing the same object twice stores a back reference the second time, so the list holds one
    // button two times.
    EXPECT_TRUE(refused(record([&](CArchive& ar) {
        ar.WriteCount(2);
        ar.WriteObject(&copy);
        ar.WriteObject(&copy);
    }))) << "the same button twice";
    CNotAButton notAButton;
    EXPECT_TRUE(refused(record([&](CArchive& ar) {
        ar.WriteCount(1);
        ar.WriteObject(&notAButton);
    }))) << "another class";

    // The well-formed value still loads.
    Plant(Key(7), L"Buttons", REG_BINARY, good.data(), (DWORD)good.size());
    EXPECT_TRUE(other->LoadState(nullptr, 7));
    EXPECT_EQ(Ids(other), Ids(bar));
}

TEST_F(ToolBarStateTest, ChangedResourcesAreMergedIntoTheUsersButtons) {
    // The user's layout was stored against a resource without Copy and with a command that is
    // gone now.
    const UINT gone = 0x7F00;
    // stored stands for the layout kept against the old resource: no Copy, and the gone command at
    // its end.
    std::vector<UINT> stored = resource;
    const int copyAt = (int)(std::find(stored.begin(), stored.end(), (UINT)ID_EDIT_COPY) - stored.begin());
    stored.erase(stored.begin() + copyAt);
    stored.push_back(gone);
    ASSERT_TRUE(bar->RemoveButton(bar->CommandToIndex(ID_EDIT_COPY)));
    bar->InsertButton(CKvoPToolbarButton(gone, -1));

    // SmartUpdate compares the stored ids with the bar's resource: Copy is new, so it goes in at
    // copyAt, and gone is no longer in the resource, so it leaves. It returns TRUE because
    // something changed.
    EXPECT_TRUE(bar->SmartUpdate(stored));
    EXPECT_TRUE(bar->IsResourceChanged());
    EXPECT_EQ(bar->CommandToIndex(ID_EDIT_COPY), copyAt) << "a new command at its resource place";
    EXPECT_EQ(bar->CommandToIndex(gone), -1) << "a dropped command leaves";
    EXPECT_EQ(Ids(bar), resource);
    // Equal lists change nothing, so FALSE comes back.
    EXPECT_FALSE(bar->SmartUpdate(resource)) << "nothing changed";

    // A shorter toolbar gets the new command at its end.
    while (bar->GetCount() > 3) bar->RemoveButton(bar->GetCount() - 1);
    std::vector<UINT> withoutLast(resource.begin(), resource.end() - 1);
    // withoutLast lacks the resource's last id, so that id is the new one and lands at the end of
    // the 3-button bar.
    EXPECT_TRUE(bar->SmartUpdate(withoutLast));
    EXPECT_EQ(bar->GetItemID(bar->GetCount() - 1), resource.back());

    // Through the registry, when the workspace follows resource changes.
    CKvoPWorkspace workspace(TRUE);
    CKvoPToolBar* other = MakeBar();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->SaveState(nullptr, 3));
    EXPECT_FALSE(Stored(3, L"OriginalItems").empty());
    const std::vector<UINT> saved = Ids(other);
    other->RemoveButton(other->CommandToIndex(ID_EDIT_PASTE));
    // LoadState brings back the saved buttons, Paste included.
    ASSERT_TRUE(other->LoadState(nullptr, 3));
    EXPECT_EQ(Ids(other), saved);
    EXPECT_FALSE(other->IsResourceChanged());
}

TEST_F(ToolBarStateTest, AQuickCustomizedBarsResetFollowsTheMergedResource) {
    // The reset list is what the add-or-remove menu resets to: a dropped command leaves it and
    // a new one comes in at its resource place. Without quick customization it stays as it was.
    const UINT gone = 0x7F00;
    std::vector<UINT> stored = resource;
    const int copyAt = (int)(std::find(stored.begin(), stored.end(), (UINT)ID_EDIT_COPY) - stored.begin());
    stored.erase(stored.begin() + copyAt);
    stored.push_back(gone);
    auto resetIds = [](const CKvoPToolBar* toolbar) {
        std::vector<UINT> ids;
        for (const CKvoPToolbarButton* button : toolbar->GetResetButtons()) ids.push_back(button->m_nID);
        return ids;
    };
    // Each mode runs on a fresh bar, and the reset list changes only under quick customization.
    for (const BOOL quick : {TRUE, FALSE}) {
        SCOPED_TRACE(quick ? "quick customize" : "no quick customize");
        auto* other = MakeBar<CResetKeepingBar>();
        ASSERT_NE(other, nullptr);
        other->EnableCustomizeButton(TRUE, -1, L"", quick);
        // The user's bar and its reset list as the old resource made them.
        ASSERT_TRUE(other->RemoveButton(other->CommandToIndex(ID_EDIT_COPY)));
        // gone is inserted at index stored.size() - 1, its place in stored.
        other->InsertButton(CKvoPToolbarButton(gone, -1), (int)stored.size() - 1);
        other->KeepButtonsForReset();
        const std::vector<UINT> before = resetIds(other);
        ASSERT_NE(std::find(before.begin(), before.end(), gone), before.end());

        EXPECT_TRUE(other->SmartUpdate(stored));
        const std::vector<UINT> after = resetIds(other);
        if (!quick) {
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(std::find(after.begin(), after.end(), gone), after.end()) << "a dropped command leaves the reset";
        ASSERT_GT(after.size(), (size_t)copyAt);
        EXPECT_EQ(after[copyAt], (UINT)ID_EDIT_COPY) << "a new command comes in at its resource place";
        // One command leaves and one comes in, so the reset list keeps its length.
        EXPECT_EQ(after.size(), before.size());
    }
}

// Answers the next message box of this thread with the button given, and keeps its text.
struct MessageBoxAnswer {
    static inline int button = IDOK;
    static inline CString text;
    static inline int shown = 0;
    // Called on each timer tick: it waits until a box owned by this thread exists, then stops the
    // timer, keeps the text, counts the box and posts the chosen button's command to close it.
    static void CALLBACK Answer(HWND, UINT, UINT_PTR id, DWORD) {
        HWND box = ::FindWindowW(L"#32770", nullptr);
        if (!box || ::GetWindowThreadProcessId(box, nullptr) != ::GetCurrentThreadId()) return;
        ::KillTimer(nullptr, id);
        wchar_t buffer[256] = {};
        ::GetDlgItemTextW(box, 0xFFFF, buffer, 256);
        text = buffer;
        shown++;
        ::PostMessageW(box, WM_COMMAND, button, 0);
    }
};

TEST_F(ToolBarStateTest, TheResetAsksFirstAndBringsBackTheResourcesButtons) {
    EXPECT_EQ(bar->GetResetButtons().size(), resource.size());
    ASSERT_TRUE(bar->RemoveButton(bar->CommandToIndex(ID_EDIT_CUT)));
    const std::vector<UINT> arranged = Ids(bar);

    struct Case {
        int answer;
        bool restored;
    } cases[] = {{IDCANCEL, false}, {IDOK, true}};
    for (const auto& t : cases) {
        MessageBoxAnswer::button = t.answer;
        MessageBoxAnswer::shown = 0;
        // A thread timer with no window; its callback runs while messages are dispatched,
        // including inside the message box's own loop.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, MessageBoxAnswer::Answer);
        // The prompt is posted, so it runs inside Pump, where the timer can answer it.
        bar->PostMessage(KVO_TOOLBAR_RESETRPROMPT);
        Pump();
        ::KillTimer(nullptr, timer);
        EXPECT_EQ(MessageBoxAnswer::shown, 1);
        EXPECT_NE(MessageBoxAnswer::text.Find(L"Standard"), -1) << MessageBoxAnswer::text.GetString();
        EXPECT_EQ(Ids(bar), t.restored ? resource : arranged) << "answer " << t.answer;
    }

    // A toolbar without a name is named by the framework's text; one without a resource
    // cannot be restored.
    bar->SetWindowText(L"  ");
    EXPECT_NE(bar->GetResetPromptText().Find(L"'Toolbar'"), -1);
    CKvoPToolBar plain;
    // A bar never loaded from a resource has nothing to restore, so both calls fail.
    EXPECT_FALSE(plain.CanBeRestored());
    EXPECT_FALSE(plain.RestoreOriginalState());
}

TEST_F(ToolBarStateTest, ADockedBarResetToItsResourceTakesItsSizeAgain) {
    // The frame is shown and pumped so that the docked bar gets real window sizes before it is
    // measured.
    frame->ShowWindow(SW_SHOWNA);
    Pump();
    CRect before;
    bar->GetWindowRect(&before);
    // Its window no longer has the size of its buttons.
    bar->SetWindowPos(nullptr, 0, 0, before.Width() + 80, before.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(bar->RestoreOriginalState());
    Pump();
    CRect after;
    bar->GetWindowRect(&after);
    // Restoring lays the bar out again, so its window returns to the fixed layout size, which is
    // its width before the change.
    EXPECT_EQ(after.Size(), bar->CalcFixedLayout(FALSE, TRUE));
    EXPECT_EQ(after.Width(), before.Width());
}

TEST_F(ToolBarStateTest, LargeIconsComeFromTheParametersKey) {
    const CString key = CString(kSectionPath) + L"KvoToolbarParameters";
    // Without the parameters key nothing is loaded and FALSE comes back.
    EXPECT_FALSE(CKvoPToolBar::LoadParameters()) << "no key";
    DWORD on = 1;
    Plant(key, L"LargeIcons", REG_DWORD, &on, sizeof(on));
    EXPECT_TRUE(CKvoPToolBar::LoadParameters());
    EXPECT_TRUE(CKvoPToolBar::IsLargeIcons());
    // With large icons set, the bar's button size becomes 48 by 48.
    EXPECT_EQ(bar->GetButtonSize(), CSize(48, 48)) << "the sizes in effect follow";
    const wchar_t text[] = L"0";
    // A string value is refused, and the large-icons setting read earlier stays in effect.
    Plant(key, L"LargeIcons", REG_SZ, text, sizeof(text));
    EXPECT_FALSE(CKvoPToolBar::LoadParameters()) << "only a number counts";
    EXPECT_TRUE(CKvoPToolBar::IsLargeIcons());
    // The static setting is put back so later tests start with small icons.
    CKvoPToolBar::SetLargeIcons(FALSE);
}

}  // namespace
