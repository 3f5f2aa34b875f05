/*
 * Exercises the platform's file classes against real disk files and memory blocks: CFile for
 * create, read, seek, truncate, status, rename and remove, and CMemFile and CSharedFile for
 * growth, attached buffers and handing over their block. Disk tests run in the FileTest fixture,
 * which makes a scratch folder for each process and records every path handed out through Path so
 * that TearDown can delete it. FileCause turns an expected thrown CFileException into its cause
 * code, so each failure case fits in one EXPECT. The memory tests need no fixture, since they
 * never touch the disk.
 */
#include "platform/File.h"
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// A scratch folder under the temporary folder, removed with its files at the end.
class FileTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps parallel runs of the test binary apart; a failing
    // CreateDirectoryW is ignored, since an existing folder serves just as well.
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_dir.Format(L"%sfile_test_%lu", temp, GetCurrentProcessId());
        CreateDirectoryW(m_dir, nullptr);
    }
    // Files go first because RemoveDirectoryW fails on a folder that isn't empty; only names taken
    // through Path are deleted, so a file made under any other name would leave the folder behind.
    void TearDown() override {
        for (const CString& name : m_made) DeleteFileW(name);
        RemoveDirectoryW(m_dir);
    }
    // Every name is recorded even if it is never created, as with missing.qiv; DeleteFileW simply
    // fails for those in TearDown.
    CString Path(const wchar_t* name) {
        CString p = m_dir + L"\\" + name;
        m_made.push_back(p);
        return p;
    }
    CString m_dir;
    std::vector<CString> m_made;
};

// The CFileException cause that f throws, or -1; the exception's file name goes to *name.
int FileCause(const std::function<void()>& f, CString* name = nullptr) {
    // Exceptions are thrown as heap pointers, so the handler copies the cause and name and then
    // calls Delete; any other exception type passes through and fails the test.
    try {
        f();
    } catch (CFileException* e) {
        int cause = e->m_cause;
        if (name) *name = e->m_strFileName;
        e->Delete();
        return cause;
    }
    // -1 is never a cause, so a call that does not throw makes an EXPECT_EQ against a cause fail
    // visibly.
    return -1;
}

// Trace: "0123456789" is written, positions 2 and 3 are overwritten with "ab", and SetLength(8)
// cuts the tail, leaving "01ab4567", which is what the read after reopening checks.
TEST_F(FileTest, WriteReadSeekAndLength) {
    CString path = Path(L"data.bin");
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary | CFile::shareDenyNone);
        EXPECT_EQ(f.GetFilePath().CompareNoCase(path), 0);
        EXPECT_EQ(f.GetFileName(), L"data.bin");
        f.Write("0123456789", 10);
        EXPECT_EQ(f.GetPosition(), 10u);
        EXPECT_EQ(f.Seek(2, CFile::begin), 2u);
        f.Write("ab", 2);
        EXPECT_EQ(f.SeekToEnd(), 10u);
        f.SetLength(8);
        EXPECT_EQ(f.GetLength(), 8u);
        f.Flush();
        f.Close();
        // After Close the wrapper's handle reads hFileNull.
        EXPECT_EQ(f.m_hFile, CFile::hFileNull);
    }
    CFile f;
    ASSERT_TRUE(f.Open(path, CFile::modeRead | CFile::shareDenyWrite));
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, sizeof buf), 8u);
    EXPECT_EQ(std::string(buf, 8), "01ab4567");
    // At end of file Read returns 0 rather than throwing.
    EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
    // On 8 bytes, -3 from the end lands at 5; reading "56" moves to 7, so -1 from the current
    // position gives 6.
    EXPECT_EQ(f.Seek(-3, CFile::end), 5u);
    EXPECT_EQ(f.Read(buf, 2), 2u);
    EXPECT_EQ(std::string(buf, 2), "56");
    EXPECT_EQ(f.Seek(-1, CFile::current), 6u);

    CFileStatus status;
    ASSERT_TRUE(f.GetStatus(status));
    EXPECT_EQ(status.m_size, 8u);
    f.Close();

    // Creating without modeNoTruncate empties the file; with it the data stay.
    {
        CFile keep(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(keep.GetLength(), 8u);
    }
    {
        CFile trunc(path, CFile::modeCreate | CFile::modeReadWrite);
        EXPECT_EQ(trunc.GetLength(), 0u);
    }
}

TEST_F(FileTest, FailuresThrowWithCauseAndName) {
    CString missing = Path(L"missing.qiv");
    CString name;
    EXPECT_EQ(FileCause([&] { CFile f(missing, CFile::modeRead); }, &name), CFileException::fileNotFound);
    EXPECT_NE(name.Find(L"missing.qiv"), -1) << name.GetString();
    // A path through folders that don't exist reports badPath, which is distinct from fileNotFound
    // for a missing file in an existing folder.
    EXPECT_EQ(FileCause([&] { CFile f(m_dir + L"\\no\\such\\dir\\x.qiv", CFile::modeRead); }), CFileException::badPath);
    EXPECT_EQ(FileCause([&] { CFile::Remove(missing); }, &name), CFileException::fileNotFound);
    EXPECT_EQ(name, missing);
    EXPECT_EQ(FileCause([&] { CFile::Rename(missing, Path(L"other.qiv")); }), CFileException::fileNotFound);

    // An exclusive open shuts others out.
    CString locked = Path(L"locked.qiv");
    // holder stays open to the end of the test, so the open inside the lambda is refused while it
    // holds the file.
    CFile holder(locked, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
    EXPECT_EQ(FileCause([&] { CFile f(locked, CFile::modeRead | CFile::shareDenyNone); }),
              CFileException::sharingViolation);

    // Open reports through the optional exception instead of throwing.
    CFile f;
    CFileException error;
    // Given an exception object, Open fills in the cause and the raw OS error and returns FALSE
    // instead of throwing; without one, and for an empty path, it just returns FALSE.
    EXPECT_FALSE(f.Open(missing, CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(f.Open(missing, CFile::modeRead));
    EXPECT_FALSE(f.Open(L"", CFile::modeRead));

    // Reading a file that is not open.
    char b;
    // f is still unopened after the failed Opens, so Read throws invalidFile.
    EXPECT_EQ(FileCause([&] { f.Read(&b, 1); }), CFileException::invalidFile);
}

TEST_F(FileTest, StatusRemoveAndRename) {
    CString a = Path(L"a.txt"), b = Path(L"b.txt");
    CFileStatus status;
    EXPECT_FALSE(CFile::GetStatus(a, status));
    // Two seconds of slack on either side allow for timestamp rounding between the clock and the
    // file system.
    CTime before = CTime::GetCurrentTime().GetTime() - 2;
    {
        CFile f(a, CFile::modeCreate | CFile::modeWrite);
        f.Write("hello", 5);
    }
    ASSERT_TRUE(CFile::GetStatus(a, status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(CString(status.m_szFullName).CompareNoCase(a), 0);
    EXPECT_GE(status.m_mtime, before);
    EXPECT_LE(status.m_mtime.GetTime(), CTime::GetCurrentTime().GetTime() + 2);
    EXPECT_FALSE(status.m_attribute & CFile::directory);
    // The same static GetStatus works on a folder and sets the directory attribute.
    ASSERT_TRUE(CFile::GetStatus(m_dir, status));
    EXPECT_TRUE(status.m_attribute & CFile::directory);

    // Rename and Remove throw on failure, so reaching the next checks means both succeeded.
    CFile::Rename(a, b);
    EXPECT_FALSE(CFile::GetStatus(a, status));
    EXPECT_TRUE(CFile::GetStatus(b, status));
    CFile::Remove(b);
    EXPECT_FALSE(CFile::GetStatus(b, status));
}

TEST(MemFileTest, GrowsInStepsAndReadsBack) {
    CMemFile f;  // steps of 1024
    std::vector<BYTE> data(3000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = (BYTE)i;
    f.Write(data.data(), 1000);
    f.Write(data.data() + 1000, 2000);
    EXPECT_EQ(f.GetLength(), 3000u);
    EXPECT_EQ(f.GetPosition(), 3000u);
    f.SeekToBegin();
    std::vector<BYTE> back(4000);
    // Asking for more than remains returns only the 3000 bytes that are there.
    EXPECT_EQ(f.Read(back.data(), 4000), 3000u);
    back.resize(3000);
    EXPECT_EQ(back, data);

    // Writing past the end leaves zeros in the gap.
    f.Seek(3010, CFile::begin);
    f.Write("Z", 1);
    EXPECT_EQ(f.GetLength(), 3011u);
    f.Seek(3000, CFile::begin);
    BYTE gap[11];
    EXPECT_EQ(f.Read(gap, 11), 11u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(gap[i], 0) << i;
    EXPECT_EQ(gap[10], 'Z');

    // Shrinking below the current position pulls the position back to the new end, 10.
    f.SetLength(10);
    EXPECT_EQ(f.GetLength(), 10u);
    EXPECT_EQ(f.GetPosition(), 10u);
    // From a length of 10, -11 from the end would be -1, which is before the start, so it throws
    // badSeek, as does any negative absolute position.
    EXPECT_EQ(FileCause([&] { f.Seek(-11, CFile::end); }), CFileException::badSeek);
    EXPECT_EQ(FileCause([&] { f.Seek(-1, CFile::begin); }), CFileException::badSeek);

    // Detach hands the block to the caller, who frees it with free, and leaves the file empty.
    BYTE* block = f.Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[9], 9);
    free(block);
    EXPECT_EQ(f.GetLength(), 0u);
}

// Written in small pieces, a memory file moves its data a few times in all: its block at
// least doubles at each growth, in whole steps of growBytes, so writing n bytes costs time
// linear in n (a block grown by one step at a time made saving a lesson quadratic).
TEST(MemFileTest, BlockGrowsGeometricallyInWholeSteps) {
    struct CountingFile : CMemFile {
        CountingFile() : CMemFile(1024) {}
        // Every growth of the block passes through Realloc, so sizes records each block size
        // requested, in order.
        BYTE* Realloc(BYTE* block, SIZE_T bytes) override {
            sizes.push_back(bytes);
            return CMemFile::Realloc(block, bytes);
        }
        std::vector<SIZE_T> sizes;
    } f;
    std::vector<BYTE> piece(100);
    for (int i = 0; i < 40000; ++i) {
        piece[0] = (BYTE)i;
        f.Write(piece.data(), (UINT)piece.size());
    }
    EXPECT_EQ(f.GetLength(), 4000000u);
    // 40000 pieces of 100 bytes make 4,000,000; a block doubling from 1024 gets there after 13
    // requests (1024·2^12 = 4,194,304), so 14 leaves one request of slack.
    EXPECT_LE(f.sizes.size(), 14u);
    size_t irregular = 0;  // not whole steps, or less than twice the block before
    for (size_t i = 0; i < f.sizes.size(); ++i)
        if (f.sizes[i] % 1024 != 0 || (i > 0 && f.sizes[i] < 2 * f.sizes[i - 1])) ++irregular;
    EXPECT_EQ(irregular, 0u);
    // 3999900 is the start of piece 39999, whose first byte was set to (BYTE)39999.
    f.Seek(3999900, CFile::begin);
    BYTE last = 0;
    EXPECT_EQ(f.Read(&last, 1), 1u);
    EXPECT_EQ(last, (BYTE)39999);
}

TEST(MemFileTest, AttachedBuffers) {
    BYTE fixed[4] = {1, 2, 3, 4};
    {
        CMemFile f(fixed, sizeof fixed);  // no growth: the buffer is the whole file
        EXPECT_EQ(f.GetLength(), 4u);
        BYTE b[4];
        EXPECT_EQ(f.Read(b, 4), 4u);
        f.SeekToBegin();
        f.Write("xy", 2);
        EXPECT_EQ(fixed[0], 'x');
        // Only 2 bytes remain after position 2, so the three-byte write throws diskFull and writes
        // nothing; fixed[2] keeps its 3.
        EXPECT_EQ(FileCause([&] { f.Write("abc", 3); }), CFileException::diskFull);
        EXPECT_EQ(fixed[2], 3);
        // Detach gives back the caller's own buffer, not a copy.
        EXPECT_EQ(f.Detach(), fixed);
    }

    BYTE start[4] = {9, 9, 9, 9};
    {
        CMemFile f;
        f.Attach(start, sizeof start, 16);  // growing: starts empty, moves out when full
        EXPECT_EQ(f.GetLength(), 0u);
        f.Write("abcd", 4);
        EXPECT_EQ(start[0], 'a');
        // The second write overflows the 4-byte buffer, so the data move to a new block, which
        // Detach returns and the test must free.
        f.Write("efgh", 4);
        EXPECT_EQ(f.GetLength(), 8u);
        BYTE* block = f.Detach();
        EXPECT_NE(block, start);
        EXPECT_EQ(memcmp(block, "abcdefgh", 8), 0);
        free(block);
    }
    EXPECT_EQ(start[3], 'd');  // the caller's buffer is left alone
}

TEST(MemFileTest, SharedFileHandsOverAGlobalBlock) {
    CSharedFile f;
    std::vector<BYTE> data(5000, 0x5A);
    f.Write(data.data(), (UINT)data.size());
    // Detach returns the global handle and leaves the file empty; the block may be larger than
    // what was written, and it is not left locked.
    HGLOBAL h = f.Detach();
    ASSERT_NE(h, nullptr);
    EXPECT_GE(GlobalSize(h), 5000u);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    EXPECT_EQ(p[4999], 0x5A);
    GlobalUnlock(h);
    EXPECT_EQ(f.GetLength(), 0u);

    CSharedFile reader;
    // Taking the handle lets a second file read the same bytes.
    reader.SetHandle(h, FALSE);
    BYTE b = 0;
    reader.Seek(4999, CFile::begin);
    EXPECT_EQ(reader.Read(&b, 1), 1u);
    EXPECT_EQ(b, 0x5A);
}  // reader frees the block

}  // namespace
