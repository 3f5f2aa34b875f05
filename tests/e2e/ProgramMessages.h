// The message boxes a started program shows, as the end-to-end tests of both programs look
// for them: the next one of the process, its text, and the answer after which the program is
// to end without showing another.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/ChildProgram.h"

namespace e2e {

// A visible message box (dialog class) of the process, or null.
inline HWND FindMessageBox(DWORD pid) {
    for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
         box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(box, &owner);
        if (owner == pid && IsWindowVisible(box)) return box;
    }
    return nullptr;
}

// The text of a message box.
inline std::wstring MessageText(HWND box) {
    wchar_t text[2048] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 2048);
    return text;
}

// Answers the box with OK and waits up to ms for the program to end; every other message box
// it shows meanwhile is answered too, and its text kept in `others` (one a line).
inline bool AnswerAndWaitForEnd(ChildProgram& program, HWND box, DWORD ms, std::wstring& others) {
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    const DWORD start = GetTickCount();
    DWORD code = 0;
    while (!program.WaitForExit(50, &code)) {
        if (GetTickCount() - start > ms) return false;
        if (HWND next = FindMessageBox(program.Pid()); next && next != box) {
            others += MessageText(next) + L"\n";
            PostMessageW(next, WM_COMMAND, IDOK, 0);
            box = next;
        }
    }
    return true;
}

// The started program says in one message that the file at `path` is missing, and ends once
// that is answered, without another message.
inline void ExpectOneMessageNamingAndEnd(ChildProgram& program, const std::wstring& path) {
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = FindMessageBox(program.Pid())) != nullptr; })) << "no message";
    const std::wstring text = MessageText(box);
    EXPECT_NE(std::wstring::npos, text.find(path)) << "names the file where it was looked for";
    EXPECT_NE(std::wstring::npos, text.find(L"missing")) << "says it is missing";
    std::wstring others;
    EXPECT_TRUE(AnswerAndWaitForEnd(program, box, 10000, others)) << "the program did not end";
    EXPECT_EQ(L"", others) << "one message, not more";
}

}  // namespace e2e
