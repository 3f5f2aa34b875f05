/*
 * Tests the file helpers: GUID text from NewGuidString, its fallback when creation fails,
 * temporary path building, the program folder, existence checks and forced deletion, media kinds
 * by extension, and a help file that is missing. SetGuidSources swaps in the functions that create
 * GUIDs, so both failure paths can be driven. Those functions are process-wide, so the test that
 * sets them resets them to null at its end, leaving the default sources for later tests.
 */
#include <gtest/gtest.h>

#include <set>

#include "control/base/FileUtil.h"

namespace {

// Accepts only the 8-4-4-4-12 form, with hyphens at 8, 13, 18 and 23 and lower-case hex digits
// everywhere else; an upper-case digit fails.
bool IsGuidText(const CString& s) {
    if (s.GetLength() != 36) return false;
    for (int i = 0; i < 36; ++i) {
        wchar_t c = s[i];
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != L'-' : !((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))) return false;
    }
    return true;
}

TEST(FileUtil, GuidStringsAreLowerCaseAndNew) {
    std::set<std::wstring> seen;
    // Fifty calls must give fifty distinct strings in the set.
    for (int i = 0; i < 50; ++i) {
        CString id = NewGuidString();
        EXPECT_TRUE(IsGuidText(id)) << id.GetString();
        seen.insert(id.str());
    }
    EXPECT_EQ(seen.size(), 50u);
}

bool Fails(GUID*) {
    return false;
}
bool Fixed(GUID* g) {
    *g = GUID{0x0A1B2C3D, 0x4E5F, 0x6A7B, {0x8C, 0x9D, 0xAE, 0xBF, 0xC0, 0xD1, 0xE2, 0xF3}};
    return true;
}

// A failed identifier creation never yields an empty key or a name without an id.
TEST(FileUtil, FailedGuidCreationFallsBackOrRefuses) {
    SetGuidSources(Fixed, Fails);
    // The fixed GUID's fields appear in order as lower-case hex, Data1 as eight digits first.
    EXPECT_EQ(NewGuidString(), CString(L"0a1b2c3d-4e5f-6a7b-8c9d-aebfc0d1e2f3"));

    SetGuidSources(Fails, nullptr);  // the system's random source stands in
    CString id = NewGuidString();
    EXPECT_TRUE(IsGuidText(id)) << id.GetString();
    // Position 14 is the first digit of the third group, which holds the version of a random GUID.
    EXPECT_EQ(id[14], L'4');

    // With both sources failing, the string is empty, and both path makers return false and clear
    // their output instead of leaving the old value.
    SetGuidSources(Fails, Fails);
    EXPECT_TRUE(NewGuidString().IsEmpty());
    CString path = L"stale";
    EXPECT_FALSE(MakeTempPath(path));
    EXPECT_TRUE(path.IsEmpty());
    path = L"stale";
    EXPECT_FALSE(MakeTempTmpPath(path));
    EXPECT_TRUE(path.IsEmpty());

    // Restores the default sources.
    SetGuidSources(nullptr, nullptr);
}

TEST(FileUtil, TempPathsAreTempFolderDoubledBackslashAndId) {
    CString temp = GetTempDir();
    ASSERT_FALSE(temp.IsEmpty());
    // The folder ends in a backslash, yet the paths below put another one after it.
    EXPECT_EQ(temp.Right(1), CString(L"\\"));

    CString plain, tmp;
    ASSERT_TRUE(MakeTempPath(plain));
    ASSERT_TRUE(MakeTempTmpPath(tmp));
    EXPECT_EQ(plain.Left(temp.GetLength() + 1), temp + L"\\");
    EXPECT_TRUE(IsGuidText(plain.Mid(temp.GetLength() + 1)));
    // Worked length: folder, one backslash, 36 characters of id, and 4 for ".tmp".
    EXPECT_EQ(tmp.GetLength(), temp.GetLength() + 1 + 36 + 4);
    EXPECT_EQ(tmp.Left(temp.GetLength() + 1), temp + L"\\");
    EXPECT_TRUE(IsGuidText(tmp.Mid(temp.GetLength() + 1, 36)));
    EXPECT_EQ(tmp.Right(4), CString(L".tmp"));
    // The two paths get different ids.
    EXPECT_NE(plain.Mid(temp.GetLength() + 1), tmp.Mid(temp.GetLength() + 1, 36));
}

TEST(FileUtil, ProgramDirIsTheFolderOfTheCodeNotTheCurrentFolder) {
    wchar_t exe[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, exe, MAX_PATH), 0u);  // tests link the code in
    CString want(exe);
    want = want.Left(want.ReverseFind(L'\\'));

    wchar_t saved[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, saved);
    // The current folder is moved away, so a result taken from it would fail the comparison; it is
    // restored before the checks.
    SetCurrentDirectoryW(GetTempDir());
    CString dir = GetProgramDir();
    SetCurrentDirectoryW(saved);
    EXPECT_EQ(dir.CompareNoCase(want), 0) << dir.GetString();
    EXPECT_NE(dir.Right(1), CString(L"\\"));
}

TEST(FileUtil, ExistsAndForcedDeleteOfReadOnlyFile) {
    CString path;
    ASSERT_TRUE(MakeTempTmpPath(path));
    EXPECT_FALSE(FileExists(path));
    // Deleting a file that does not exist reports failure.
    EXPECT_FALSE(DeleteFileForced(path));

    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(DeleteFileW(path));  // the plain delete refuses a read-only file
    EXPECT_TRUE(DeleteFileForced(path));
    EXPECT_FALSE(FileExists(path));
}

TEST(FileUtil, MediaKindByLastExtensionOnly) {
    enum Kind { None, Image, Video, Audio, Flc, Flash };
    struct Case {
        const wchar_t* name;
        Kind kind;
    } cases[] = {
        {L"PHOTO.Jpg", Image},  {L"c:\\a\\archive.tar.gif", Image},
        {L"x.bmp", Image},      {L"x.DIB", Image},
        {L"x.emf", Image},      {L"photo.jpeg", None},
        {L"clip.mpeg", None},   {L"scan.tiff", None},
        {L"noextension", None}, {L"", None},
        {L"BMP", None},         {L"x.", None},
        {L"movie.wmv", Video},  {L"vcd.DAT", Video},
        {L"song.mp3", Audio},   {L"tune.rmi", Audio},
        {L"anim.fli", Flc},     {L"anim.FLC", Flc},
        {L"game.swf", Flash},   {L"c:\\dir.jpg\\file", None},
        {L"x.jpg.txt", None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AfxToNarrow(c.name));
        EXPECT_EQ(IsImageFile(c.name), c.kind == Image);
        EXPECT_EQ(IsVideoFile(c.name), c.kind == Video);
        EXPECT_EQ(IsAudioFile(c.name), c.kind == Audio);
        EXPECT_EQ(IsFlcFile(c.name), c.kind == Flc);
        EXPECT_EQ(IsFlashFile(c.name), c.kind == Flash);
        EXPECT_EQ(IsMediaFile(c.name), c.kind != None);
    }
    // A null name is no media.
    EXPECT_FALSE(IsMediaFile(nullptr));
}

}  // namespace

TEST(FileUtil, HelpForAMissingFileIsSkippedWithoutAWindow) {
    // Under test no help file stands beside the control: nothing opens, nothing waits.
    const CString path = GetProgramDir() + L"\\NoSuchHelp.chm";
    EXPECT_FALSE(ShowHelpFile(::GetDesktopWindow(), path));
    // No help window of that class was left behind.
    EXPECT_EQ(nullptr, ::FindWindowW(L"HH Parent", nullptr));
}
