// Binary files: CFile over a Win32 file handle, CMemFile over a growing block of memory,
// CSharedFile over a movable global memory block (for the clipboard and drag and drop).
//
// Failures throw CFileException with the cause, the system error and the file's path,
// except Open (which returns FALSE and fills the optional exception) and GetStatus
// (which returns FALSE).
#pragma once
#include <windows.h>
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/Time.h"

struct CFileStatus {
    CTime m_ctime;  // creation
    CTime m_mtime;  // last write
    CTime m_atime;  // last access
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;  // CFile::Attribute bits
    wchar_t m_szFullName[MAX_PATH] = {};
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static const HANDLE hFileNull;

    CFile() = default;
    // Wraps a handle the caller keeps owning.
    explicit CFile(HANDLE file);
    // Opens or throws CFileException.
    CFile(LPCWSTR fileName, UINT openFlags);
    // Closes an open file, ignoring errors.
    ~CFile() override;

    // modeCreate truncates an existing file unless modeNoTruncate is given.
    virtual BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // The number of bytes read; 0 at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG newLength);
    virtual void Flush();
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();

    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    virtual void SetFilePath(LPCWSTR path) { m_strFileName = path; }

    BOOL GetStatus(CFileStatus& status) const;
    static BOOL GetStatus(LPCWSTR fileName, CFileStatus& status);
    static void Remove(LPCWSTR fileName);
    static void Rename(LPCWSTR oldName, LPCWSTR newName);

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

protected:
    [[noreturn]] void ThrowLastError() const;
    CString m_strFileName;
    bool m_bCloseOnDelete = false;
};

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    // The block grows to a multiple of growBytes, at least twice what it held, so that
    // writing n bytes in small pieces costs time linear in n.
    explicit CMemFile(UINT growBytes = 1024);
    // Works on the caller's buffer, which stays the caller's; see Attach.
    CMemFile(BYTE* buffer, UINT size, UINT growBytes = 0);
    ~CMemFile() override;

    // With growBytes 0 the file cannot grow beyond size (a write past it throws
    // CFileException diskFull) and its length starts at size. With growBytes > 0 the
    // length starts at 0 and, when a write needs more room, the data move to a new block
    // that the file owns; the caller's buffer is never freed or reallocated.
    void Attach(BYTE* buffer, UINT size, UINT growBytes = 0);
    // Hands the block to the caller (who frees it with free(), or with the deriving
    // class's own rule) and leaves the file empty.
    BYTE* Detach();

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG newLength) override;
    void Flush() override {}
    void Close() override;
    void Abort() override;

protected:
    // Memory management a deriving class may replace; Alloc and Realloc return null when
    // memory runs out.
    virtual BYTE* Alloc(SIZE_T bytes);
    virtual BYTE* Realloc(BYTE* block, SIZE_T bytes);
    virtual void Free(BYTE* block);
    void GrowFile(SIZE_T newSize);
    void FreeBuffer();

    UINT m_nGrowBytes;
    SIZE_T m_nPosition = 0;
    SIZE_T m_nBufferSize = 0;
    SIZE_T m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    bool m_bAutoDelete = true;  // the block is this file's own
};

// A memory file over a movable, shareable global memory block, for clipboard and OLE data.
class CSharedFile : public CMemFile {
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT allocFlags = GMEM_MOVEABLE | GMEM_SHARE, UINT growBytes = 4096);
    ~CSharedFile() override;

    // Takes a global memory block over; the file owns and may grow it.
    void SetHandle(HGLOBAL memory, BOOL allowGrow = TRUE);
    // Hands the global block to the caller (its size may exceed the data) and leaves the file empty.
    HGLOBAL Detach();

protected:
    BYTE* Alloc(SIZE_T bytes) override;
    BYTE* Realloc(BYTE* block, SIZE_T bytes) override;
    void Free(BYTE* block) override;

    UINT m_nAllocFlags;
    HGLOBAL m_hGlobalMemory = nullptr;
};
