/*
 * Tests the document base class through a small document that serialises a count followed by that
 * many 32-bit numbers. Each test gets a new temporary folder and a message box hook that records
 * each text instead of showing it. This lets the tests check both the files on disk and the one
 * message that a failed save or open reports. The helpers read, write, list and delete files with
 * plain Win32 calls, apart from the code under test.
 */
#include "platform/Document.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/MsgBox.h"

namespace {

// A document of a few numbers: a count, then the numbers. It can be told to fail after
// writing part of its data.
class CNumbersDoc : public CDocument {
public:
    std::vector<INT32> numbers;
    int failAfter = -1;  // numbers written before the write throws; -1 never
    int deleted = 0;

    // The truncated-file case depends on this clearing the numbers when an open starts, because
    // loading appends to them.
    void DeleteContents() override {
        numbers.clear();
        ++deleted;
    }
    // Storing writes the count, then each number. With failAfter set to k, exactly k numbers are
    // written before the disk-full exception: for {1, 2, 3} and k = 1, the count and the number 1
    // are written. Loading appends each number it reads.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << (INT32)numbers.size();
            for (size_t i = 0; i < numbers.size(); ++i) {
                if ((int)i == failAfter) AfxThrowFileException(CFileException::diskFull);
                ar << numbers[i];
            }
        } else {
            INT32 count;
            ar >> count;
            for (INT32 i = 0; i < count; ++i) {
                INT32 v;
                ar >> v;
                numbers.push_back(v);
            }
        }
    }
};

// Makes a unique empty folder. GetTempFileNameW with a unique value of 0 creates an empty file
// with a new name; that file is deleted so a directory can take the name.
std::wstring NewTempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    wchar_t name[MAX_PATH];
    GetTempFileNameW(base, L"dct", 0, name);
    DeleteFileW(name);
    CreateDirectoryW(name, nullptr);
    return name;
}

// Whole contents of a file, or the marker <missing> when it cannot be opened, so one expectation
// can compare both contents and absence.
std::string ReadAll(const std::wstring& path) {
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
    CloseHandle(h);
    return bytes;
}

// Replaces a file with the given bytes; CREATE_ALWAYS truncates a file that already exists.
void WriteAll(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done = 0;
    WriteFile(h, bytes.data(), (DWORD)bytes.size(), &done, nullptr);
    CloseHandle(h);
}

// Names in a folder in the order the find calls return them, without . and .., or empty when the
// folder cannot be listed.
std::vector<std::wstring> FilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring n = data.cFileName;
        if (n != L"." && n != L"..") names.push_back(n);
    } while (FindNextFileW(h, &data));
    FindClose(h);
    return names;
}

// Deletes a folder with everything in it. Attributes are reset first so read-only files can be
// deleted, and an entry that DeleteFileW refuses is treated as a folder and removed by recursion.
void RemoveTree(const std::wstring& folder) {
    for (const auto& n : FilesIn(folder)) {
        std::wstring p = folder + L"\\" + n;
        SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!DeleteFileW(p.c_str())) RemoveTree(p);
    }
    RemoveDirectoryW(folder.c_str());
}

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = NewTempFolder();
        AfxSetMessageBoxHook([this](const CString& text, UINT) {
            shown.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override {
        AfxSetMessageBoxHook(nullptr);
        RemoveTree(folder);
    }
    std::wstring folder;
    std::vector<CString> shown;
};

// The title is the part after the last backslash or forward slash; a path that ends in a separator
// gives an empty title.
TEST_F(DocumentTest, PathSetsTheTitleToTheFileName) {
    struct Case {
        const wchar_t* path;
        const wchar_t* title;
    } cases[] = {
        {L"C:\\Work\\Lesson.qiv", L"Lesson.qiv"},
        {L"D:/notes/plan.txt", L"plan.txt"},
        {L"bare", L"bare"},
        {L"C:\\folder\\", L""},
    };
    for (const auto& c : cases) {
        CNumbersDoc doc;
        doc.SetPathName(c.path);
        EXPECT_EQ(doc.GetPathName(), CString(c.path));
        EXPECT_EQ(doc.GetTitle(), CString(c.title)) << c.path;
    }
}

TEST_F(DocumentTest, SavedDocumentOpensWithTheSameContents) {
    std::wstring path = folder + L"\\numbers.bin";
    CNumbersDoc doc;
    // A count and three numbers, four bytes each, make the 16-byte file checked below.
    doc.numbers = {7, -1, 1 << 30};
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadAll(path).size(), 16u);
    // Saving again replaces the file and leaves nothing else in the folder.
    doc.numbers.push_back(3);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"numbers.bin"});

    CNumbersDoc loaded;
    // Starts with other contents and with the modified flag set, so the open has to replace the
    // numbers rather than append to them, and clear the flag.
    loaded.numbers = {99};
    loaded.SetModifiedFlag();
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str()));
    EXPECT_EQ(loaded.numbers, (std::vector<INT32>{7, -1, 1 << 30, 3}));
    EXPECT_EQ(loaded.GetPathName(), CString(path.c_str()));
    EXPECT_EQ(loaded.GetTitle(), CString(L"numbers.bin"));
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_TRUE(shown.empty());
}

TEST_F(DocumentTest, FailedSaveKeepsThePreviousFileAndTheModifiedFlag) {
    const std::string old = "previous contents";
    struct Case {
        const char* name;
        std::wstring path;
        int failAfter;
    } cases[] = {
        {"write fails half-way", folder + L"\\doc.bin", 1},
        {"folder is gone", folder + L"\\gone\\doc.bin", -1},
        {"a file stands where the folder should be", folder + L"\\doc.bin\\inner.bin", -1},
        {"the target is a folder", folder + L"\\sub", -1},
        {"the target is read-only", folder + L"\\locked.bin", -1},
    };
    // The folder holds a read-only file, a file of old contents and a subfolder. Every case must
    // leave all three untouched and add no file.
    WriteAll(folder + L"\\locked.bin", old);
    SetFileAttributesW((folder + L"\\locked.bin").c_str(), FILE_ATTRIBUTE_READONLY);
    WriteAll(folder + L"\\doc.bin", old);
    CreateDirectoryW((folder + L"\\sub").c_str(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto before = FilesIn(folder);
        shown.clear();
        CNumbersDoc doc;
        doc.numbers = {1, 2, 3};
        doc.failAfter = c.failAfter;
        doc.SetModifiedFlag();
        EXPECT_FALSE(doc.OnSaveDocument(c.path.c_str()));
        EXPECT_TRUE(doc.IsModified());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].Find(L"not saved"), -1) << (LPCWSTR)shown[0];
        EXPECT_EQ(ReadAll(folder + L"\\doc.bin"), old);
        EXPECT_EQ(ReadAll(folder + L"\\locked.bin"), old);
        EXPECT_EQ(FilesIn(folder), before);  // no half-written file left behind
        EXPECT_EQ(GetFileAttributesW((folder + L"\\sub").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
                  (DWORD)FILE_ATTRIBUTE_DIRECTORY);
    }
}

TEST_F(DocumentTest, FileThatCannotBeOpenedOrReadIsReported) {
    std::wstring truncated = folder + L"\\short.bin";
    WriteAll(truncated, std::string("\x05\x00\x00\x00\x01\x00\x00\x00", 8));  // 5 numbers announced, 1 there
    struct Case {
        std::wstring path;
        std::vector<INT32> left;  // a file that is there but short empties the document
    } cases[] = {{truncated, {}}, {folder + L"\\missing.bin", {4}}};
    for (const auto& c : cases) {
        shown.clear();
        CNumbersDoc doc;
        doc.numbers = {4};
        EXPECT_FALSE(doc.OnOpenDocument(c.path.c_str()));
        EXPECT_EQ(doc.numbers, c.left);
        EXPECT_TRUE(doc.GetPathName().IsEmpty());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].Find(L"not opened"), -1) << (LPCWSTR)shown[0];
    }
}

TEST_F(DocumentTest, NewDocumentForgetsPathAndChanges) {
    CNumbersDoc doc;
    doc.numbers = {1};
    doc.SetPathName(L"C:\\a.bin");
    doc.SetModifiedFlag();
    // One call must clear the contents, the path and the modified flag together.
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.numbers.empty());
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace
