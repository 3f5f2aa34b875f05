// The windowed editor as a teacher meets it: started from its folder it registers the
// control beside it, fills a maximized window without a menu with the control in edit mode,
// titles itself after the control's current document, passes its shortcuts to the
// control's shortcut methods, refuses to close while one of the control's dialogs is open,
// and ends with exit code 0 when closed or when the control asks.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/ChildProgram.h"
#include "tests/e2e/edithost/ProbeMessages.h"

namespace {

constexpr int kEditorViewId = 0xE900;
constexpr int kEditorControlId = 1000;
constexpr UINT kAppExit = 57665;
const wchar_t kEditorTitlePrefix[] = L"Tavlix V5.1 -- ";

using e2e::BinFolder;
using e2e::HoldsFor;
using e2e::TextOf;
using e2e::WaitFor;

std::wstring Folder(const wchar_t* name) {
    return BinFolder() + L"\\" + name;
}

struct FindData {
    DWORD pid;
    const wchar_t* className;
    HWND found;
};

// A visible top-level window of the process, of the class given (any class when null).
HWND FindTopWindow(DWORD pid, const wchar_t* className) {
    FindData data{pid, className, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* d = reinterpret_cast<FindData*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner != d->pid || !IsWindowVisible(hwnd)) return TRUE;
            wchar_t cls[64] = {};
            GetClassNameW(hwnd, cls, 64);
            if (d->className && wcscmp(cls, d->className) != 0) return TRUE;
            d->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&data));
    return data.found;
}

class EditorProgram : public e2e::ChildProgram {
public:
    explicit EditorProgram(const std::wstring& folder) : ChildProgram(folder, L"Tavlix51E.exe") {}
    // The frame, once it carries the control.
    HWND WaitForFrame() {
        HWND frame = nullptr;
        WaitFor([&] {
            frame = FindTopWindow(Pid(), nullptr);
            return frame && Control(frame) && TextOf(frame).rfind(kEditorTitlePrefix, 0) == 0;
        });
        return frame;
    }
    // The frame made the foreground window, as a teacher's click does; null when it did not
    // become the foreground window.
    HWND WaitForFrameInFront() {
        HWND frame = WaitForFrame();
        if (!frame) return nullptr;
        SetForegroundWindow(frame);
        return WaitFor([&] { return GetForegroundWindow() == frame; }, 20000) ? frame : nullptr;
    }
    static HWND Control(HWND frame) { return GetDlgItem(GetDlgItem(frame, kEditorViewId), kEditorControlId); }
};

// Gives the control's class id back to the real control in the bin folder.
void RegisterRealControl() {
    if (FAILED(OleInitialize(nullptr))) return;
    const std::wstring real = BinFolder() + L"\\Tavlix51.ocx";
    if (HMODULE module = LoadLibraryW(real.c_str())) {
        using RegisterFn = HRESULT(STDAPICALLTYPE*)();
        if (auto reg = reinterpret_cast<RegisterFn>(GetProcAddress(module, "DllRegisterServer"))) reg();
    }
    OleUninitialize();
}

// The texts of a message box's controls, one a line.
std::wstring BoxText(HWND box) {
    std::wstring message;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM lp) -> BOOL {
            *reinterpret_cast<std::wstring*>(lp) += TextOf(child) + L"\n";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&message));
    return message;
}

// One key pressed and released, as the keyboard gives it to the foreground window.
// The window that shows the caret of the window's thread, and where in it the caret stands.
std::pair<HWND, RECT> CaretOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return {info.hwndCaret, info.rcCaret};
}

void PressKey(WORD key, WORD modifier = 0) {
    std::vector<INPUT> keys;
    auto add = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        keys.push_back(input);
    };
    if (modifier) add(modifier, false);
    add(key, false);
    add(key, true);
    if (modifier) add(modifier, true);
    SendInput((UINT)keys.size(), keys.data(), sizeof(INPUT));
}

// The program started from folder shows a message that says the control is missing and
// names its file there, and ends without a window once it is answered.
void ExpectControlFileMessageAndEnd(const wchar_t* folder) {
    EditorProgram program(Folder(folder));
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = FindTopWindow(program.Pid(), L"#32770")) != nullptr; }));
    const std::wstring message = BoxText(box);
    EXPECT_NE(std::wstring::npos, message.find(Folder(folder) + L"\\Tavlix51.ocx")) << folder;
    EXPECT_NE(std::wstring::npos, message.find(L"whiteboard control")) << "says what is missing";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(10000, &code));
    EXPECT_EQ(nullptr, FindTopWindow(program.Pid(), nullptr));
}

// --- With the real control ----------------------------------------------------------------

TEST(EditProgram, StartsMaximizedWithoutAMenuAroundTheControlAndClosesWithCodeZero) {
    EditorProgram program(Folder(L"e2e_edithost"));
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
    HWND frame = program.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(IsZoomed(frame));
    EXPECT_EQ(nullptr, GetMenu(frame));
    EXPECT_FALSE(GetWindowLongW(frame, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // Edit mode opens a new word document, whose title the frame carries.
    EXPECT_EQ(std::wstring(kEditorTitlePrefix) + L"Document1", TextOf(frame));

    HWND view = GetDlgItem(frame, kEditorViewId);
    HWND control = EditorProgram::Control(frame);
    ASSERT_NE(nullptr, control);
    EXPECT_TRUE(IsWindowVisible(control));
    EXPECT_FALSE(GetWindowLongW(view, GWL_STYLE) & WS_BORDER);
    EXPECT_TRUE(GetWindowLongW(view, GWL_STYLE) & WS_CLIPCHILDREN);
    RECT viewClient{}, frameClient{}, controlRect{};
    const auto measure = [&] {
        GetClientRect(view, &viewClient);
        GetClientRect(frame, &frameClient);
        GetWindowRect(control, &controlRect);
        MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&controlRect), 2);
    };
    // Under Wine the maximized size reaches the frame's own rectangle a moment after its
    // children were laid out for it: measure once the frame's client and its view agree.
    WaitFor([&] {
        measure();
        return frameClient.right == viewClient.right && frameClient.bottom == viewClient.bottom;
    });
    measure();
    EXPECT_TRUE(EqualRect(&viewClient, &controlRect));
    EXPECT_EQ(frameClient.right, viewClient.right);
    EXPECT_EQ(frameClient.bottom, viewClient.bottom);

    PostMessageW(frame, WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(15000, &code));
    EXPECT_EQ(0u, code);
}

// Ctrl+O asks for a file to open, as the File menu's Open does.
TEST(EditProgram, CtrlOAsksForAFileToOpen) {
    EditorProgram program(Folder(L"e2e_edithost"));
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
    HWND frame = program.WaitForFrameInFront();
    ASSERT_NE(nullptr, frame) << "the editor's frame did not come in front";
    PressKey('O', VK_CONTROL);
    HWND dialog = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (dialog = FindTopWindow(program.Pid(), L"#32770")) != nullptr; }));
    if (dialog) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    WaitFor([&] { return FindTopWindow(program.Pid(), L"#32770") == nullptr; }, 5000);
    PostMessageW(frame, WM_CLOSE, 0, 0);
    DWORD code = 99;
    EXPECT_TRUE(program.WaitForExit(15000, &code));
}

// A teacher's session: File > New Document makes a new document and the keys typed next
// reach it (not a hidden window); closing asks about it, Escape on that question keeps the
// program and the document, and No then ends the program.
TEST(EditProgram, TypedKeysReachANewDocumentAndEscapeOnTheExitQuestionKeepsIt) {
    EditorProgram program(Folder(L"e2e_edithost"));
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
    HWND frame = program.WaitForFrameInFront();
    ASSERT_NE(nullptr, frame) << "the editor's frame did not come in front";
    ASSERT_EQ(GetForegroundWindow(), frame);
    constexpr UINT kNewDocument = 35000;  // the frames' File menu sends it to the control
    PostMessageW(EditorProgram::Control(frame), WM_COMMAND, kNewDocument, 0);
    ASSERT_TRUE(WaitFor([&] { return TextOf(frame) == std::wstring(kEditorTitlePrefix) + L"Document2"; }, 5000));
    // The new document shows its caret, and it stays where it is until a key comes.
    std::pair<HWND, RECT> caret;
    auto sameCaret = [&] {
        const auto now = CaretOf(frame);
        return now.first == caret.first && EqualRect(&now.second, &caret.second);
    };
    ASSERT_TRUE(WaitFor([&] {
        caret = CaretOf(frame);
        return caret.first && IsWindowVisible(caret.first) && HoldsFor(sameCaret, 300);
    })) << "the new document shows its caret";
    PressKey('X');
    ASSERT_TRUE(WaitFor([&] {
        const auto now = CaretOf(frame);
        return now.first == caret.first && now.second.left > caret.second.left;
    })) << "the typed key moved the caret on";

    auto askToClose = [&] {
        PostMessageW(frame, WM_CLOSE, 0, 0);
        HWND box = nullptr;
        WaitFor([&] { return (box = FindTopWindow(program.Pid(), L"#32770")) != nullptr; }, 10000);
        return box;
    };
    HWND box = askToClose();
    ASSERT_NE(nullptr, box) << "the typed key modified the new document, so closing asks";
    EXPECT_NE(std::wstring::npos, BoxText(box).find(L"File <Document2> is modified")) << BoxText(box);
    // The question in front with the keyboard focus in it: the key pressed next reaches it.
    SetForegroundWindow(box);
    ASSERT_TRUE(WaitFor([&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetForegroundWindow() == box && GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info) &&
               (info.hwndFocus == box || IsChild(box, info.hwndFocus));
    })) << "the question takes the keys";
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return FindTopWindow(program.Pid(), L"#32770") == nullptr; }, 5000));
    EXPECT_TRUE(HoldsFor([&] { return program.Running(); }, 500)) << "Escape keeps the program open";
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(std::wstring(kEditorTitlePrefix) + L"Document2", TextOf(frame)) << "with the document shown";

    box = askToClose();
    ASSERT_NE(nullptr, box) << "still modified: asked again";
    PostMessageW(box, WM_COMMAND, IDNO, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(15000, &code));
    EXPECT_EQ(0u, code);
}

TEST(EditProgram, WithoutTheControlFileItNamesTheFileAndEndsWithoutAWindow) {
    ExpectControlFileMessageAndEnd(L"e2e_edithost_bare");
}

TEST(EditProgram, WhenTheControlCannotBeCreatedItNamesTheFileAndEnds) {
    ExpectControlFileMessageAndEnd(L"e2e_edithost_nocontrol");
    RegisterRealControl();
}

// --- With the probe control ---------------------------------------------------------------

class ProbeProgram : public ::testing::Test {
protected:
    // Give the class id back to the real control for every other test.
    static void TearDownTestSuite() { RegisterRealControl(); }
    void SetUp() override {
        DeleteFileW(LogPath().c_str());
        program_ = std::make_unique<EditorProgram>(Folder(L"e2e_edithost_probe"));
        ASSERT_TRUE(program_->Started());
        frame_ = program_->WaitForFrame();
        ASSERT_NE(nullptr, frame_);
        control_ = EditorProgram::Control(frame_);
        ASSERT_NE(nullptr, control_);
    }
    static std::wstring LogPath() { return Folder(L"e2e_edithost_probe") + L"\\probe_calls.txt"; }
    static std::vector<std::string> Calls() {
        std::vector<std::string> lines;
        std::ifstream file(LogPath().c_str());
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
    static bool Called(const std::string& line) {
        for (const std::string& call : Calls())
            if (call == line) return true;
        return false;
    }
    static bool WaitForCall(const std::string& line) {
        return WaitFor([&] { return Called(line); }, 5000);
    }
    void Fire(int event) { SendMessageW(control_, kProbeFire, event, 0); }

    std::unique_ptr<EditorProgram> program_;
    HWND frame_ = nullptr;
    HWND control_ = nullptr;
};

TEST_F(ProbeProgram, TheControlIsPutInEditModeAndTheTitleFollowsItsCurrentDocument) {
    EXPECT_TRUE(WaitForCall("2"));
    EXPECT_EQ(std::wstring(kEditorTitlePrefix), TextOf(frame_));
    for (const wchar_t* document : {L"Lesson 1.qiv", L"Plan.doc"}) {
        SendMessageW(control_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(document));
        Fire(1);
        EXPECT_EQ(kEditorTitlePrefix + std::wstring(document), TextOf(frame_));
    }
    // The dialog-mode event changes nothing.
    SendMessageW(control_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Other"));
    Fire(2);
    EXPECT_EQ(kEditorTitlePrefix + std::wstring(L"Plan.doc"), TextOf(frame_));
    EXPECT_TRUE(program_->Running());
}

TEST_F(ProbeProgram, EachShortcutCommandCallsItsControlMethod) {
    const struct {
        UINT command;
        int method;
    } shortcuts[] = {{57635, 60}, {57634, 61}, {57637, 62}, {57643, 63}, {57644, 64}, {34030, 65},
                     {34000, 66}, {34001, 67}, {34002, 68}, {34010, 69}, {34011, 70}, {34012, 71},
                     {34020, 72}, {34021, 73}, {34024, 74}, {34023, 75}, {34022, 76}};
    for (const auto& shortcut : shortcuts) {
        SendMessageW(frame_, WM_COMMAND, shortcut.command, 0);
        EXPECT_TRUE(Called(std::to_string(shortcut.method))) << shortcut.command;
    }
}

TEST_F(ProbeProgram, PageKeysGoToThePageMethodsAndNeverReachTheControlAsKeys) {
    const struct {
        UINT key;
        const char* method;
    } keys[] = {{VK_HOME, "73"}, {VK_END, "74"}, {VK_NEXT, "75"}, {VK_PRIOR, "76"}};
    for (const auto& key : keys) {
        PostMessageW(control_, WM_KEYDOWN, key.key, 1);
        EXPECT_TRUE(WaitForCall(key.method)) << key.key;
        EXPECT_FALSE(Called("key " + std::to_string(key.key)));
    }
    // A key without a shortcut reaches the control.
    PostMessageW(control_, WM_KEYDOWN, VK_F5, 1);
    EXPECT_TRUE(WaitForCall("key " + std::to_string(VK_F5)));
}

TEST_F(ProbeProgram, ControlLetterShortcutsTypedOnTheKeyboardCallTheirMethods) {
    SetForegroundWindow(frame_);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == frame_; }, 20000)) << "the frame in front";
    const struct {
        WORD letter;
        const char* method;
    } keys[] = {{'X', "60"}, {'C', "61"}, {'V', "62"}, {'Z', "63"}, {'Y', "64"}, {'A', "65"}, {'B', "66"},
                {'I', "67"}, {'U', "68"}, {'L', "69"}, {'E', "70"}, {'R', "71"}, {'N', "72"}};
    for (const auto& key : keys) {
        INPUT input[4] = {};
        for (INPUT& i : input) i.type = INPUT_KEYBOARD;
        input[0].ki.wVk = VK_CONTROL;
        input[1].ki.wVk = key.letter;
        input[2].ki.wVk = key.letter;
        input[2].ki.dwFlags = KEYEVENTF_KEYUP;
        input[3].ki.wVk = VK_CONTROL;
        input[3].ki.dwFlags = KEYEVENTF_KEYUP;
        ASSERT_EQ(4u, SendInput(4, input, sizeof(INPUT)));
        EXPECT_TRUE(WaitForCall(key.method)) << (char)key.letter;
    }
}

TEST_F(ProbeProgram, ClosingIsIgnoredWhileAControlDialogIsOpen) {
    SendMessageW(control_, kProbeDialog, 1, 0);
    SendMessageW(frame_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program_->Running());
    EXPECT_TRUE(IsWindowVisible(frame_));
    EXPECT_FALSE(Called("16"));

    SendMessageW(control_, kProbeDialog, 0, 0);
    PostMessageW(frame_, WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(program_->WaitForExit(10000, &code));
    EXPECT_EQ(0u, code);
    EXPECT_TRUE(Called("16"));  // the control closed its documents first
}

TEST_F(ProbeProgram, BoardExitEndsTheProgramThroughTheExitCommand) {
    PostMessageW(control_, kProbeFire, 3, 0);
    DWORD code = 99;
    ASSERT_TRUE(program_->WaitForExit(10000, &code));
    EXPECT_EQ(0u, code);
    EXPECT_TRUE(Called("16"));
}

TEST_F(ProbeProgram, TheExitCommandWaitsForAnOpenDialogToo) {
    SendMessageW(control_, kProbeDialog, 1, 0);
    SendMessageW(frame_, WM_COMMAND, kAppExit, 0);
    EXPECT_TRUE(program_->Running());
    SendMessageW(control_, kProbeDialog, 0, 0);
    SendMessageW(frame_, WM_COMMAND, kAppExit, 0);
    DWORD code = 99;
    ASSERT_TRUE(program_->WaitForExit(10000, &code));
    EXPECT_EQ(0u, code);
}

}  // namespace
