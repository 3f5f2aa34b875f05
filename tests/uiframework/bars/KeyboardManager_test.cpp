/*
 * Tests how shortcuts are turned into text and looked up in accelerator tables. CKvoPKeyHelper
 * formats one ACCEL entry as modifiers joined by '+' before the key name. The keyboard manager
 * finds the first entry bound to a command and tells whether an exact key and modifier set is
 * handled. It answers for a main-frame table kept apart from a child's, and for tables installed
 * on a frame. It also covers character helpers and the workspace's single keyboard manager.
 */
#include "uiframework/looks/KeyboardManager.h"
#include <gtest/gtest.h>
#include "platform/Frame.h"
#include "uiframework/core/KeyHelper.h"
#include "uiframework/frames/Workspace.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/Managers.h"

namespace {

CString KeyText(BYTE fVirt, WORD key) {
    // The command id 1 is not used by the formatter checks; only the flags and key matter here.
    ACCEL a{fVirt, key, 1};
    CString s;
    CKvoPKeyHelper(&a).Format(s);
    return s;
}

// The keyboard layout names the Ctrl key: "Ctrl" on Windows, "Control" under an X keymap.
CString CtrlName() {
    // VK_CONTROL on its own formats as just the layout's name for the Ctrl key.
    return KeyText(FVIRTKEY, VK_CONTROL);
}

TEST(KeyHelper, ModifiersThenTheKeyName) {
    const CString ctrl = CtrlName();
    EXPECT_TRUE(ctrl == L"Ctrl" || ctrl == L"Control")
        << "the layout's name, first letter capital: " << ctrl.GetString();
    // Without FVIRTKEY the key is a character: 'a' shows as itself, and code 27 gives no name,
    // leaving only the modifier and '+'.
    struct Case {
        BYTE fVirt;
        WORD key;
        CString want;
    } cases[] = {
        {FVIRTKEY | FCONTROL, 'S', ctrl + L"+S"},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_F5, ctrl + L"+Shift+F5"},
        {FVIRTKEY | FALT, VK_F4, L"Alt+F4"},
        {FVIRTKEY, VK_PAUSE, L"Pause"},
        {FVIRTKEY, VK_F12, L"F12"},
        {0, 'a', L"a"},
        {FCONTROL, 27, ctrl + L"+"},
    };
    for (const auto& t : cases) EXPECT_STREQ(KeyText(t.fVirt, t.key).GetString(), t.want.GetString());
    CString s = L"x";
    // A helper built with no entry formats nothing and clears the text it is given.
    CKvoPKeyHelper().Format(s);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(KeyboardManager, FirstEntryOfACommandGivesItsTextAndKeysAreMatchedExactly) {
    ACCEL entries[] = {
        {FVIRTKEY | FCONTROL, 'S', 100},
        {FVIRTKEY, VK_F12, 100},
        {FVIRTKEY | FCONTROL, 'O', 101},
    };
    HACCEL main = ::CreateAcceleratorTableW(entries, 3);
    HACCEL child = ::CreateAcceleratorTableW(entries + 2, 1);
    CString text;
    EXPECT_TRUE(CKvoPKeyboardManager::FindDefaultAccelerator(100, text, main, TRUE));
    EXPECT_STREQ(text.GetString(), (CtrlName() + L"+S").GetString()) << "only the first binding in table order";
    // Command 100 is not in the child table; the call fails and empties the text.
    EXPECT_FALSE(CKvoPKeyboardManager::FindDefaultAccelerator(100, text, child, FALSE));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(CKvoPKeyboardManager::FindDefaultAccelerator(101, text, child, FALSE));
    EXPECT_STREQ(text.GetString(), (CtrlName() + L"+O").GetString());
    EXPECT_FALSE(CKvoPKeyboardManager::FindDefaultAccelerator(101, text, (HACCEL) nullptr, FALSE));

    EXPECT_TRUE(CKvoPKeyboardManager::IsKeyHandled(VK_F12, FVIRTKEY, main, TRUE));
    // The modifiers must match exactly: F12 with Shift is not the plain F12 entry.
    EXPECT_FALSE(CKvoPKeyboardManager::IsKeyHandled(VK_F12, FVIRTKEY | FSHIFT, main, TRUE));
    EXPECT_FALSE(CKvoPKeyboardManager::IsKeyHandled('S', FVIRTKEY | FCONTROL, child, FALSE));

    // The two copies are kept apart: the main frame's survives questions about the child.
    ::DestroyAcceleratorTable(main);
    // The destroyed handle is still answered from the main frame's kept copy.
    EXPECT_TRUE(CKvoPKeyboardManager::IsKeyHandled('S', FVIRTKEY | FCONTROL, main, TRUE))
        << "answered from the main frame's copy, not copied again";
    CKvoPKeyboardManager::CleanUp();
    // CleanUp drops the kept copies, so the same question now fails.
    EXPECT_FALSE(CKvoPKeyboardManager::IsKeyHandled('S', FVIRTKEY | FCONTROL, main, TRUE));
    ::DestroyAcceleratorTable(child);
}

TEST(KeyboardManager, TablesInstalledOnAFrameAnswerItsShortcuts) {
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"keys"));
    EXPECT_EQ(frame->m_hAccelTable, nullptr);
    CString text;
    EXPECT_FALSE(CKvoPKeyboardManager::FindDefaultAccelerator(100, text, frame, FALSE)) << "no table yet";
    ACCEL entries[] = {{FVIRTKEY, VK_F7, 100}};
    // Updating installs a new table on the frame, which then answers lookups and key checks.
    EXPECT_TRUE(CKvoPKeyboardManager::UpdateAcceleratorTable(entries, 1, frame));
    ASSERT_NE(frame->m_hAccelTable, nullptr) << "kept installed";
    EXPECT_TRUE(CKvoPKeyboardManager::FindDefaultAccelerator(100, text, frame, FALSE));
    EXPECT_STREQ(text.GetString(), L"F7");
    EXPECT_TRUE(CKvoPKeyboardManager::IsKeyHandled(VK_F7, FVIRTKEY, frame, FALSE));
    // An update with no entries is refused.
    EXPECT_FALSE(CKvoPKeyboardManager::UpdateAcceleratorTable(entries, 0, frame));
    EXPECT_FALSE(CKvoPKeyboardManager::FindDefaultAccelerator(100, text, (CFrameWnd*)nullptr, FALSE));
    frame->DestroyWindow();
    CKvoPKeyboardManager::CleanUp();
}

TEST(KeyboardManager, CharactersAndTheWorkspacesManager) {
    EXPECT_EQ(CKvoPKeyboardManager::TranslateCharToUpper('A'), (UINT)'A');
    // Codes that are not letters are upper-cased as characters, so 0xE4 becomes 0xC4.
    EXPECT_EQ(CKvoPKeyboardManager::TranslateCharToUpper(0xE4), 0xC4u) << "other codes upper-cased as characters";
    const UINT digit = CKvoPKeyboardManager::TranslateCharToUpper(VK_NUMPAD7);
    EXPECT_TRUE(digit == '7' || digit == VK_NUMPAD7) << "the layout's character (NumLock decides)";
    EXPECT_TRUE(CKvoPKeyboardManager::IsKeyPrintable('A'));
    EXPECT_FALSE(CKvoPKeyboardManager::IsKeyPrintable(VK_F5));

    {
        CKvoPWorkspace workspace;
        EXPECT_TRUE(workspace.InitKeyboardManager());
        EXPECT_NE(kvoKeyboardManager, nullptr);
        // A second init fails while the workspace still owns the manager.
        EXPECT_FALSE(workspace.InitKeyboardManager()) << "once";
    }
    EXPECT_EQ(kvoKeyboardManager, nullptr) << "the workspace deletes it";
    KvoCleanUp();
    KvoCleanUp();
}

}  // namespace
