#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "control/base/FontList.h"
#include "control/base/ToolState.h"
#include "control/res/FontIds.h"
#include "platform/Module.h"
#include "platform/Wnd.h"

namespace {

std::vector<BYTE> FontResource(UINT id = IDR_QIVSYMBOL_FONT) {
    HINSTANCE module = AfxGetInstanceHandle();
    HRSRC res = ::FindResourceW(module, MAKEINTRESOURCEW(id), QIVFONT_RESOURCE_TYPE);
    if (!res) return {};
    const BYTE* data = static_cast<const BYTE*>(::LockResource(::LoadResource(module, res)));
    return std::vector<BYTE>(data, data + ::SizeofResource(module, res));
}

std::vector<BYTE> FileBytes(const wchar_t* path) {
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::vector<BYTE> bytes(::GetFileSize(file, nullptr));
    DWORD read = 0;
    if (!bytes.empty()) ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    ::CloseHandle(file);
    return bytes;
}

// The face GDI actually picks for a request, as the text context asks for it.
CString MatchedFace(const wchar_t* face) {
    HDC screen = ::GetDC(nullptr);
    HFONT font = ::CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ previous = ::SelectObject(screen, font);
    wchar_t name[LF_FACESIZE] = {};
    ::GetTextFaceW(screen, LF_FACESIZE, name);
    ::SelectObject(screen, previous);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
    return name;
}

int CALLBACK CountFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return 1;
}

// Whether the face is installed, asked without a font lookup (Wine remembers a lookup
// that failed, even after the face is installed).
bool IsFaceInstalled(const wchar_t* face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    int count = 0;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &lf, CountFace, reinterpret_cast<LPARAM>(&count), 0);
    ::ReleaseDC(nullptr, screen);
    return count > 0;
}

constexpr wchar_t kChildVariable[] = L"TAVLIX_FONT_TEST_CHILD";

bool IsChild() {
    return ::GetEnvironmentVariableW(kChildVariable, nullptr, 0) > 0;
}

// Runs tests of this program in a new process: one that started without the symbol
// font, as on a fresh machine (a process keeps the fonts it found at its start).
DWORD RunChild(const wchar_t* filter) {
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    CString command;
    command.Format(L"\"%s\" --gtest_filter=%s", exe, filter);
    ::SetEnvironmentVariableW(kChildVariable, L"1");
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    BOOL started = ::CreateProcessW(nullptr, command.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    &startup, &process);
    command.ReleaseBuffer();
    ::SetEnvironmentVariableW(kChildVariable, nullptr);
    if (!started) return 0xFFFFFFFF;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0xFFFFFFFF;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return exitCode;
}

// Run first, before anything in this process draws with the symbol font.
TEST(FontList, AFreshMachineGetsTheSymbolFont) {
    if (IsChild()) GTEST_SKIP() << "runs the child tests";
    const std::vector<BYTE> resource = FontResource();
    ASSERT_GT(resource.size(), 1000u) << "the QIVFONT resource is linked into the test";
    const CString installed = GetFontsFolder() + L"\\" + QIVSYMBOL_FILE_NAME;
    ::RemoveFontResourceW(installed);
    ::DeleteFileW(installed);
    ASSERT_EQ(::GetFileAttributesW(installed), INVALID_FILE_ATTRIBUTES);

    EXPECT_EQ(RunChild(L"FontListChild.PrivateInstallWhenTheFontsFolderIsClosed"), 0u);
    EXPECT_EQ(::GetFileAttributesW(installed), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(RunChild(L"FontListChild.InitFontsWritesTheMissingFont"), 0u);
    EXPECT_EQ(FileBytes(installed), resource);
}

// Without the right to write the fonts folder the font is still installed, for this
// process only, from a copy in the temporary folder.
TEST(FontListChild, PrivateInstallWhenTheFontsFolderIsClosed) {
    if (!IsChild()) GTEST_SKIP() << "runs in a process started without the symbol font";
    ASSERT_FALSE(IsFaceInstalled(QIVSYMBOL_FACE_NAME));
    EXPECT_EQ(InstallResourceFontTo(L"C:\\no such folder\\fonts", IDR_QIVSYMBOL_FONT, QIVSYMBOL_FILE_NAME),
              FontInstallResult::kInstalledPrivately);
    EXPECT_EQ(MatchedFace(QIVSYMBOL_FACE_NAME), CString(QIVSYMBOL_FACE_NAME));
    // A second frame finds the private copy and does not make another.
    EXPECT_EQ(InitFonts(nullptr), 1);
    EXPECT_TRUE(IsSymbolFontPresent());
    EXPECT_EQ(::GetFileAttributesW(GetFontsFolder() + L"\\" + QIVSYMBOL_FILE_NAME), INVALID_FILE_ATTRIBUTES);
}

// A registration whose file is missing from the fonts folder is dropped, and the file
// is written again from the resource and registered.
TEST(FontListChild, InitFontsWritesTheMissingFont) {
    if (!IsChild()) GTEST_SKIP() << "runs in a process started without the symbol font";
    ASSERT_FALSE(IsFaceInstalled(QIVSYMBOL_FACE_NAME));
    EXPECT_EQ(InitFonts(nullptr), 1);
    EXPECT_TRUE(IsSymbolFontPresent());
    EXPECT_EQ(FileBytes(GetFontsFolder() + L"\\" + QIVSYMBOL_FILE_NAME), FontResource());
    EXPECT_EQ(MatchedFace(QIVSYMBOL_FACE_NAME), CString(QIVSYMBOL_FACE_NAME));
    EXPECT_EQ(GetFontList().Find(QIVSYMBOL_FACE_NAME), nullptr);
    EXPECT_EQ(InitFonts(nullptr), 1);  // a second frame finds it in place
    EXPECT_TRUE(IsSymbolFontPresent());
}

// The system's font substitute of the face, or an empty text.
CString SubstituteOf(const wchar_t* face) {
    wchar_t value[LF_FACESIZE] = {};
    DWORD bytes = sizeof value - sizeof(wchar_t);
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, kFontSubstitutesKey, face, RRF_RT_REG_SZ, nullptr, value, &bytes) !=
        ERROR_SUCCESS)
        return CString();
    return value;
}

bool SystemHasTheSymbolFaces() {
    int count = 0;
    const SymbolStandIn* standIns = GetSymbolStandIns(count);
    for (int i = 0; i < count; ++i)
        if (!FaceHasCharacters(standIns[i].face, standIns[i].characters)) return false;
    return true;
}

// The control's stand-ins for the symbol faces, with their files and resources.
struct StandInFont {
    const wchar_t* face;
    const wchar_t* fileName;
    UINT id;
};
constexpr StandInFont kStandInFonts[] = {
    {QIVWEBDINGS_FACE_NAME, QIVWEBDINGS_FILE_NAME, IDR_QIVWEBDINGS_FONT},
    {QIVWINGDINGS_FACE_NAME, QIVWINGDINGS_FILE_NAME, IDR_QIVWINGDINGS_FONT},
    {QIVWINGDINGS3_FACE_NAME, QIVWINGDINGS3_FILE_NAME, IDR_QIVWINGDINGS3_FONT},
};

// Run before anything in this process draws with a symbol face.
TEST(FontList, AMachineWithoutTheSymbolFacesGetsTheStandIn) {
    if (IsChild()) GTEST_SKIP() << "runs the child tests";
    // As on a machine the control never ran on: no stand-in installed and no substitutes.
    for (const StandInFont& font : kStandInFonts) {
        ASSERT_GT(FontResource(font.id).size(), 1000u) << "the QIVFONT resource is linked into the test";
        const CString installed = GetFontsFolder() + L"\\" + font.fileName;
        ::RemoveFontResourceW(installed);
        ::DeleteFileW(installed);
    }
    int count = 0;
    const SymbolStandIn* standIns = GetSymbolStandIns(count);
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFontSubstitutesKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    for (int i = 0; i < count; ++i) ::RegDeleteValueW(key, standIns[i].face);
    ::RegCloseKey(key);

    EXPECT_EQ(RunChild(L"FontListChild.InitFontsRegistersTheStandIn"), 0u);
    EXPECT_EQ(RunChild(L"FontListChild.TheStandInDrawsForTheFacesFromTheNextStart"), 0u);
}

// The first frame installs the stand-ins and makes each the substitute of its face where that
// face lacks its characters; the system reads the substitutes when a program starts.
TEST(FontListChild, InitFontsRegistersTheStandIn) {
    if (!IsChild()) GTEST_SKIP() << "runs in a process started without the stand-in";
    if (SystemHasTheSymbolFaces()) GTEST_SKIP() << "the system has the symbol faces";
    EXPECT_EQ(InitFonts(nullptr), 1);
    for (const StandInFont& font : kStandInFonts) {
        EXPECT_EQ(FileBytes(GetFontsFolder() + L"\\" + font.fileName), FontResource(font.id))
            << std::wstring(font.face);
        EXPECT_EQ(GetFontList().Find(font.face), nullptr) << "the stand-in is never listed";
    }
    int count = 0;
    const SymbolStandIn* standIns = GetSymbolStandIns(count);
    ASSERT_EQ(count, (int)std::size(kStandInFonts));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(SubstituteOf(standIns[i].face), CString(standIns[i].standIn));
        EXPECT_TRUE(std::any_of(std::begin(kStandInFonts), std::end(kStandInFonts),
                                [&](const StandInFont& font) { return wcscmp(font.face, standIns[i].standIn) == 0; }))
            << "the stand-in of " << std::wstring(standIns[i].face) << " is one of the control's fonts";
    }
    EXPECT_EQ(RegisterSymbolSubstitutes(), count) << "this process started without the substitutes";
}

TEST(FontListChild, TheStandInDrawsForTheFacesFromTheNextStart) {
    if (!IsChild()) GTEST_SKIP() << "runs in a process started with the substitutes";
    EXPECT_EQ(InitFonts(nullptr), 1);
    int count = 0;
    const SymbolStandIn* standIns = GetSymbolStandIns(count);
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(FaceHasCharacters(standIns[i].face, standIns[i].characters)) << std::wstring(standIns[i].face);
    EXPECT_EQ(RegisterSymbolSubstitutes(), 0);
}

// A font file the control installed in an earlier version (other bytes under the same name)
// is written again from the resource when a frame is made.
TEST(FontList, AnOutOfDateInstalledFontIsReplaced) {
    if (IsChild()) GTEST_SKIP() << "runs the child test";
    const std::vector<BYTE> resource = FontResource(IDR_QIVWINGDINGS3_FONT);
    ASSERT_GT(resource.size(), 1000u);
    const CString installed = GetFontsFolder() + L"\\" + QIVWINGDINGS3_FILE_NAME;
    ::RemoveFontResourceW(installed);
    std::vector<BYTE> older = resource;
    older.insert(older.end(), 4, 0);  // the same face, other bytes
    HANDLE file = ::CreateFileW(installed, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, older.data(), (DWORD)older.size(), &written, nullptr);
    ::CloseHandle(file);
    ASSERT_EQ(written, older.size());

    EXPECT_EQ(RunChild(L"FontListChild.InitFontsReplacesTheOutOfDateFont"), 0u);
    EXPECT_EQ(FileBytes(installed), resource);
}

TEST(FontListChild, InitFontsReplacesTheOutOfDateFont) {
    if (!IsChild()) GTEST_SKIP() << "runs in a process started with an out-of-date font";
    EXPECT_EQ(InitFonts(nullptr), 1);
    EXPECT_EQ(FileBytes(GetFontsFolder() + L"\\" + QIVWINGDINGS3_FILE_NAME), FontResource(IDR_QIVWINGDINGS3_FONT));
    EXPECT_EQ(MatchedFace(QIVWINGDINGS3_FACE_NAME), CString(QIVWINGDINGS3_FACE_NAME));
}

// The codes the control draws from the symbol font have glyphs of their own.
TEST(FontList, SymbolFontHoldsTheGlyphsTheControlUses) {
    InitFonts(nullptr);
    HDC screen = ::GetDC(nullptr);
    HFONT font = ::CreateFontW(-32, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, QIVSYMBOL_FACE_NAME);
    HGDIOBJ previous = ::SelectObject(screen, font);
    std::vector<wchar_t> codes;
    for (wchar_t c = 0x21; c <= 0x6C; ++c) codes.push_back(c);
    for (wchar_t c = 0x70; c <= 0x7C; ++c) codes.push_back(c);
    for (wchar_t c = 0xA1; c <= 0xA6; ++c) codes.push_back(c);
    codes.push_back(0x7E);
    std::vector<WORD> indices(codes.size());
    ASSERT_EQ(::GetGlyphIndicesW(screen, codes.data(), static_cast<int>(codes.size()), indices.data(),
                                 GGI_MARK_NONEXISTING_GLYPHS),
              static_cast<DWORD>(codes.size()));
    for (size_t i = 0; i < codes.size(); ++i) EXPECT_NE(indices[i], 0xFFFF) << std::hex << static_cast<int>(codes[i]);
    // Shaft pieces of the labelled arrows are as wide as their advance, so they join.
    ABC abc{};
    ASSERT_TRUE(::GetCharABCWidthsW(screen, 0x56, 0x56, &abc));
    EXPECT_LE(abc.abcA, 0);
    EXPECT_LE(abc.abcC, 0);
    ::SelectObject(screen, previous);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
}

TEST(FontList, FamiliesAnswerByCharacterSet) {
    InitFonts(nullptr);
    CFontList& list = GetFontList();
    ASSERT_GT(list.GetCount(), 0);
    const int count = list.GetCount();
    InitFonts(nullptr);  // a second main frame adds nothing twice
    EXPECT_EQ(list.GetCount(), count);

    for (int i = 0; i < list.GetCount(); ++i) {
        EXPECT_NE(list.GetAt(i)->face[0], L'@');
        EXPECT_EQ(list.Find(list.GetAt(i)->face), list.GetAt(i)) << "listed once";
    }
    // WenQuanYi Zen Hei is installed with the build machine's packages; it covers GB 2312
    // and Latin alike and counts as Chinese. QivSymbol itself is never listed.
    EXPECT_TRUE(FontIsChinese(L"WenQuanYi Zen Hei"));
    EXPECT_FALSE(FontIsAnsi(L"WenQuanYi Zen Hei"));
    EXPECT_FALSE(FontIsChinese(L"wenquanyi zen hei"));  // the name must match exactly
    EXPECT_FALSE(FontIsChinese(L"No Such Face"));
    EXPECT_FALSE(FontIsAnsi(L"No Such Face"));
    EXPECT_FALSE(FontIsAnsi(nullptr));
    EXPECT_EQ(list.Find(QIVSYMBOL_FACE_NAME), nullptr);
    if (IsFaceInstalled(L"Liberation Sans")) {  // a Latin-only face, when the machine has it
        EXPECT_TRUE(FontIsAnsi(L"Liberation Sans"));
        EXPECT_FALSE(FontIsChinese(L"Liberation Sans"));
    }
}

// Each main frame's creation loads the tool cursors with that frame as owner.
TEST(FontList, InitFontsLoadsTheToolCursorsForTheFrame) {
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    CWnd* frame = CWnd::FromHandle(hWnd);
    EXPECT_EQ(InitFonts(frame), 1);
    EXPECT_EQ(GetToolState().GetWindow(), frame);
    uint32_t normalised = 0;
    EXPECT_NE(GetToolState().CursorFor(1, normalised), ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(normalised, 1u);
    InitFonts(nullptr);
    ::DestroyWindow(hWnd);
}

TEST(FontList, ListAddsAndFindsTheFirstEntry) {
    CFontList list;
    LOGFONTW lf{};
    lstrcpyW(lf.lfFaceName, L"Face");
    lf.lfCharSet = 134;
    list.Add(lf);
    lf.lfCharSet = 0;
    list.Add(lf);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Find(L"Face")->charSet, 134);
    EXPECT_EQ(list.Find(L"face"), nullptr);
}

TEST(FontList, AMissingResourceInstallsNothing) {
    EXPECT_EQ(InstallResourceFontTo(GetFontsFolder(), 64998, L"Missing.ttf"), FontInstallResult::kFailed);
    EXPECT_EQ(::GetFileAttributesW(GetFontsFolder() + L"\\Missing.ttf"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
