// The full-screen program beside a control file whose language module is missing: the
// control refuses to load without a word, and the program's own message names the missing
// module where it looked for it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "control/res/ControlFiles.h"
#include "tests/e2e/ChildProgram.h"
#include "tests/e2e/ProgramMessages.h"

TEST(BoardProgramFiles, AControlWithoutItsLanguageModuleIsNamedInOneMessageAndTheProgramEnds) {
    // The program with its own language module and the real control, but not the control's
    // language module.
    const std::wstring bin = e2e::BinFolder();
    const std::wstring folder = bin + L"\\e2e_host_nocontrolmodule";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring sources[][2] = {
        {bin + L"\\e2e_host", L"Tavlix51B.exe"}, {bin + L"\\e2e_host", L"DoskEng51B.dll"}, {bin, kControlFileName}};
    for (const auto& [from, file] : sources)
        ASSERT_TRUE(CopyFileW((from + L"\\" + file).c_str(), (folder + L"\\" + file).c_str(), FALSE)) << file.c_str();
    const std::wstring module = folder + L"\\" + LangModuleFileName(GetSystemDefaultLangID());
    DeleteFileW(module.c_str());

    e2e::ChildProgram program(folder, L"Tavlix51B.exe");
    e2e::ExpectOneMessageNamingAndEnd(program, module);
}
