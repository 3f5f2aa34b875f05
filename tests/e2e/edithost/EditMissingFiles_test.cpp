// The windowed editor beside a control file whose language module is missing: the control
// refuses to load without a word, and the program's own message names the missing module
// where it looked for it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "control/res/ControlFiles.h"
#include "tests/e2e/ChildProgram.h"
#include "tests/e2e/ProgramMessages.h"

TEST(EditProgramFiles, AControlWithoutItsLanguageModuleIsNamedInOneMessageAndTheProgramEnds) {
    const std::wstring bin = e2e::BinFolder();
    const std::wstring folder = bin + L"\\e2e_edithost_nocontrolmodule";
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const wchar_t* file : {L"Tavlix51E.exe", kControlFileName})
        ASSERT_TRUE(CopyFileW((bin + L"\\e2e_edithost\\" + file).c_str(), (folder + L"\\" + file).c_str(), FALSE))
            << file;
    const std::wstring module = folder + L"\\" + LangModuleFileName(GetSystemDefaultLangID());
    DeleteFileW(module.c_str());

    e2e::ChildProgram program(folder, L"Tavlix51E.exe");
    e2e::ExpectOneMessageNamingAndEnd(program, module);
}
