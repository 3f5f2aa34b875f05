/*
 * Reads and writes file contents through one interface, backed by a Win32 file handle (CFile), a
 * growable heap block (CMemFile) or a lockable global memory block (CSharedFile). CFile's
 * operations throw a CFileException built from GetLastError and the stored full path; Open instead
 * answers FALSE and fills an optional CFileException. CMemFile grows only through its virtual
 * Alloc, Realloc and Free, which CSharedFile overrides with the Global memory calls, keeping the
 * handle in m_hGlobalMemory beside the locked pointer in m_lpBuffer. m_bAutoDelete tells whether
 * the memory block is owned: Attach borrows a caller's block, and growing it swaps in an owned
 * copy.
 */
#include "platform/File.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

void FillStatusTimes(CFileStatus& status, const FILETIME& created, const FILETIME& accessed, const FILETIME& written) {
    // An all-zero FILETIME is left as a default CTime rather than converted.
    auto toTime = [](const FILETIME& ft) { return ft.dwLowDateTime || ft.dwHighDateTime ? CTime(ft) : CTime(); };
    status.m_ctime = toTime(created);
    status.m_atime = toTime(accessed);
    status.m_mtime = toTime(written);
}

BYTE AttributeBits(DWORD attributes) {
    // Keeps only the bits of the five CFile attribute values and fits them into the status byte.
    return (BYTE)(attributes & (CFile::readOnly | CFile::hidden | CFile::system | CFile::directory | CFile::archive));
}

CString FullPath(LPCWSTR name) {
    // With a zero size the call answers the length needed including the NUL; 0 means the name
    // cannot be resolved, and the name is then used as given.
    DWORD n = GetFullPathNameW(name, 0, nullptr, nullptr);
    if (n == 0) return CString(name);
    CString path;
    DWORD got = GetFullPathNameW(name, n, path.GetBuffer((int)n), nullptr);
    // When the second call answers n or more, the path no longer fits the buffer, so the text is
    // dropped and the given name is used instead.
    path.ReleaseBuffer(got < n ? (int)got : 0);
    return path.IsEmpty() ? CString(name) : path;
}

}  // namespace

CFile::CFile(HANDLE file) : m_hFile(file) {}

CFile::CFile(LPCWSTR fileName, UINT openFlags) {
    CFileException error;
    // The exception repeats the cause, error code and name that Open stored, which is the name as
    // given, not the full path.
    if (!Open(fileName, openFlags, &error)) AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
    // Only a handle this object opened is closed, and Abort ignores a close failure, so the
    // destructor never throws.
    if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete) CFile::Abort();
}

void CFile::ThrowLastError() const {
    CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

BOOL CFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error) {
    // Reopening first drops any handle still held, without reporting errors.
    if (m_hFile != INVALID_HANDLE_VALUE) Abort();
    auto fail = [&](LONG osError) {
        if (error) {
            error->m_lOsError = osError;
            error->m_cause = CFileException::OsErrorToException(osError);
            error->m_strFileName = fileName;
        }
        return FALSE;
    };
    // Null and empty names fail as ERROR_INVALID_NAME, which maps to badPath.
    if (!fileName || !*fileName) return fail(ERROR_INVALID_NAME);

    DWORD access;
    // The low two bits choose the access; the value 3 is no mode and fails as an invalid
    // parameter, which maps to genericException.
    switch (openFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: return fail(ERROR_INVALID_PARAMETER);
    }
    DWORD share;
    switch (openFlags & 0x70) {
    case shareExclusive: share = 0; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    // shareCompat is treated like shareDenyWrite; any other value of the share bits fails.
    case shareCompat:
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    default: return fail(ERROR_INVALID_PARAMETER);
    }
    DWORD disposition = OPEN_EXISTING;
    // modeCreate alone creates or truncates; with modeNoTruncate an existing file keeps its
    // contents; without modeCreate the file must exist.
    if (openFlags & modeCreate) disposition = (openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, (openFlags & modeNoInherit) ? FALSE : TRUE};

    // The full path is stored, so later exceptions and GetFileName still name the file after the
    // current folder changes.
    CString path = FullPath(fileName);
    HANDLE h = CreateFileW(path, access, share, &sa, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return fail((LONG)GetLastError());
    m_hFile = h;
    m_bCloseOnDelete = true;
    m_strFileName = path;
    return TRUE;
}

// At the end of the file fewer bytes or 0 are answered; a zero count never reaches ReadFile.
UINT CFile::Read(void* buffer, UINT count) {
    if (count == 0) return 0;
    DWORD got = 0;
    if (!ReadFile(m_hFile, buffer, count, &got, nullptr)) ThrowLastError();
    return got;
}

void CFile::Write(const void* buffer, UINT count) {
    if (count == 0) return;
    DWORD written = 0;
    if (!WriteFile(m_hFile, buffer, count, &written, nullptr)) ThrowLastError();
    // A write that succeeds but writes short is reported as diskFull.
    if (written < count) AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    LARGE_INTEGER distance, result;
    distance.QuadPart = offset;
    DWORD method = from == begin ? FILE_BEGIN : from == current ? FILE_CURRENT : FILE_END;
    // Origins beyond end are rejected before method is used.
    if (from > end) AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    if (!SetFilePointerEx(m_hFile, distance, &result, method)) ThrowLastError();
    return (ULONGLONG)result.QuadPart;
}

ULONGLONG CFile::GetPosition() const {
    LARGE_INTEGER zero{}, result;
    // A zero move from the current point reports the position without moving it.
    if (!SetFilePointerEx(m_hFile, zero, &result, FILE_CURRENT)) ThrowLastError();
    return (ULONGLONG)result.QuadPart;
}

ULONGLONG CFile::GetLength() const {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size)) ThrowLastError();
    return (ULONGLONG)size.QuadPart;
}

void CFile::SetLength(ULONGLONG newLength) {
    // The file pointer is left at newLength; SetEndOfFile cuts or extends the file there.
    Seek((LONGLONG)newLength, begin);
    if (!SetEndOfFile(m_hFile)) ThrowLastError();
}

void CFile::Flush() {
    if (m_hFile != INVALID_HANDLE_VALUE && !FlushFileBuffers(m_hFile)) ThrowLastError();
}

void CFile::Close() {
    HANDLE h = m_hFile;
    bool owned = m_bCloseOnDelete;
    // The handle is forgotten before CloseHandle, so a failed close that throws is not followed by
    // a second close from Abort or the destructor.
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = false;
    if (h != INVALID_HANDLE_VALUE && owned && !CloseHandle(h)) ThrowLastError();
    // The name is emptied only after a successful close, so the exception of a failed close still
    // names the file.
    m_strFileName.Empty();
}

void CFile::Abort() {
    // Like Close, but a close failure is ignored, which suits catch blocks and the destructor.
    if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete) CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = false;
    m_strFileName.Empty();
}

CString CFile::GetFileName() const {
    // ReverseFind answers -1 when there is no separator, so the whole stored name is answered.
    int slash = std::max(m_strFileName.ReverseFind(L'\\'), m_strFileName.ReverseFind(L'/'));
    return m_strFileName.Mid(slash + 1);
}

BOOL CFile::GetStatus(CFileStatus& status) const {
    // The status is reset first, so a FALSE answer leaves it in its default state.
    status = CFileStatus{};
    BY_HANDLE_FILE_INFORMATION info;
    if (m_hFile == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(m_hFile, &info)) return FALSE;
    FillStatusTimes(status, info.ftCreationTime, info.ftLastAccessTime, info.ftLastWriteTime);
    status.m_size = ((ULONGLONG)info.nFileSizeHigh << 32) | info.nFileSizeLow;
    status.m_attribute = AttributeBits(info.dwFileAttributes);
    wcsncpy(status.m_szFullName, m_strFileName, MAX_PATH - 1);
    return TRUE;
}

BOOL CFile::GetStatus(LPCWSTR fileName, CFileStatus& status) {
    status = CFileStatus{};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!fileName || !*fileName || !GetFileAttributesExW(fileName, GetFileExInfoStandard, &data)) return FALSE;
    CString full = FullPath(fileName);
    // A full path of MAX_PATH characters or more fails rather than being cut.
    if (full.GetLength() >= MAX_PATH) return FALSE;
    wcscpy(status.m_szFullName, full);
    FillStatusTimes(status, data.ftCreationTime, data.ftLastAccessTime, data.ftLastWriteTime);
    status.m_size = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    status.m_attribute = AttributeBits(data.dwFileAttributes);
    return TRUE;
}

void CFile::Remove(LPCWSTR fileName) {
    if (!DeleteFileW(fileName)) CFileException::ThrowOsError((LONG)GetLastError(), fileName);
}

void CFile::Rename(LPCWSTR oldName, LPCWSTR newName) {
    if (!MoveFileW(oldName, newName)) CFileException::ThrowOsError((LONG)GetLastError(), oldName);
}

// ---------------------------------------------------------------------------------------

CMemFile::CMemFile(UINT growBytes) : m_nGrowBytes(growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT growBytes) : m_nGrowBytes(0) {
    Attach(buffer, size, growBytes);
}

CMemFile::~CMemFile() {
    FreeBuffer();
}

// An owned block is freed; afterwards the file is empty and owns nothing, so the next growth
// allocates a fresh block.
void CMemFile::FreeBuffer() {
    if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = true;
}

// The caller keeps the block. With growBytes 0 its whole size is the file and it cannot grow:
// Attach(buf, 100, 0) reads 100 bytes. With growBytes nonzero the file starts empty and writes
// fill the block in place until growth moves them to an owned copy, leaving buf untouched.
void CMemFile::Attach(BYTE* buffer, UINT size, UINT growBytes) {
    FreeBuffer();
    m_lpBuffer = buffer;
    m_nBufferSize = buffer ? size : 0;
    m_nFileSize = growBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = growBytes;
    m_bAutoDelete = false;
}

// The block goes to the caller whatever its ownership, and the file is empty afterwards.
BYTE* CMemFile::Detach() {
    BYTE* block = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = true;
    return block;
}

BYTE* CMemFile::Alloc(SIZE_T bytes) {
    return static_cast<BYTE*>(malloc(bytes));
}

BYTE* CMemFile::Realloc(BYTE* block, SIZE_T bytes) {
    return static_cast<BYTE*>(realloc(block, bytes));
}

void CMemFile::Free(BYTE* block) {
    free(block);
}

// The size is rounded up to whole growBytes steps, then raised to at least twice the current
// buffer: with growBytes 1024, a 4096-byte buffer and 4100 bytes needed, steps is 5, giving 5120,
// and twice gives 8192. growBytes 0 forbids growth and throws diskFull; sizes that would overflow
// throw a memory exception.
void CMemFile::GrowFile(SIZE_T newSize) {
    if (newSize <= m_nBufferSize) return;
    if (m_nGrowBytes == 0) AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL);
    SIZE_T steps = newSize / m_nGrowBytes + (newSize % m_nGrowBytes ? 1 : 0);
    if (steps > std::numeric_limits<SIZE_T>::max() / m_nGrowBytes) AfxThrowMemoryException();
    SIZE_T newBufferSize = steps * m_nGrowBytes;
    // At least twice the block held so far, so that a file written in small pieces is moved
    // a few times in all rather than once every growBytes.
    if (m_nBufferSize <= std::numeric_limits<SIZE_T>::max() / 2 - m_nGrowBytes) {
        const SIZE_T twice = (m_nBufferSize * 2 + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
        if (twice > newBufferSize) newBufferSize = twice;
    }
    BYTE* block;
    // An owned block is reallocated and stays in place when realloc fails; a borrowed one is
    // copied into a new owned block and left to its owner.
    if (m_bAutoDelete && m_lpBuffer) {
        block = Realloc(m_lpBuffer, newBufferSize);
        if (!block) AfxThrowMemoryException();
    } else {
        block = Alloc(newBufferSize);
        if (!block) AfxThrowMemoryException();
        if (m_lpBuffer && m_nFileSize) memcpy(block, m_lpBuffer, m_nFileSize);
        m_bAutoDelete = true;
    }
    m_lpBuffer = block;
    m_nBufferSize = newBufferSize;
}

UINT CMemFile::Read(void* buffer, UINT count) {
    // A position at or past the end reads nothing.
    if (count == 0 || m_nPosition >= m_nFileSize) return 0;
    SIZE_T n = m_nFileSize - m_nPosition;
    if (n > count) n = count;
    memcpy(buffer, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return (UINT)n;
}

void CMemFile::Write(const void* buffer, UINT count) {
    if (count == 0) return;
    // A write whose end would overflow SIZE_T throws before anything is grown.
    if (m_nPosition > std::numeric_limits<SIZE_T>::max() - count) AfxThrowMemoryException();
    SIZE_T endPos = m_nPosition + count;
    GrowFile(endPos);
    // After a Seek past the end the gap is zero-filled: size 10, position 20, writing 5 bytes
    // zeroes bytes 10 to 19 and leaves the size at 25.
    if (m_nPosition > m_nFileSize) memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    memcpy(m_lpBuffer + m_nPosition, buffer, count);
    m_nPosition = endPos;
    if (endPos > m_nFileSize) m_nFileSize = endPos;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    LONGLONG base = from == begin     ? 0
                    : from == current ? (LONGLONG)m_nPosition
                    : from == end     ? (LONGLONG)m_nFileSize
                                      : -1;
    // A position past the end is allowed and grows nothing until written; a negative result, an
    // unknown origin or an overflowing sum throws badSeek.
    if (base < 0 || (offset > 0 && base > std::numeric_limits<LONGLONG>::max() - offset) || base + offset < 0 ||
        (ULONGLONG)(base + offset) > std::numeric_limits<SIZE_T>::max())
        AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK);
    m_nPosition = (SIZE_T)(base + offset);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG newLength) {
    if (newLength > std::numeric_limits<SIZE_T>::max()) AfxThrowMemoryException();
    SIZE_T n = (SIZE_T)newLength;
    GrowFile(n);
    // Extending zero-fills the new bytes; shrinking moves a position beyond the new end back to
    // it.
    if (n > m_nFileSize) memset(m_lpBuffer + m_nFileSize, 0, n - m_nFileSize);
    m_nFileSize = n;
    if (m_nPosition > n) m_nPosition = n;
}

// The contents are discarded, and an owned block released; Abort does the same.
void CMemFile::Close() {
    FreeBuffer();
}

void CMemFile::Abort() {
    FreeBuffer();
}

// ---------------------------------------------------------------------------------------

CSharedFile::CSharedFile(UINT allocFlags, UINT growBytes) : CMemFile(growBytes), m_nAllocFlags(allocFlags) {}

CSharedFile::~CSharedFile() {
    // The base destructor would call the base Free; release the global block here.
    FreeBuffer();
}

// The block is allocated with the flags given at construction and kept locked while the file uses
// it; its handle is stored for Realloc, Free and Detach.
BYTE* CSharedFile::Alloc(SIZE_T bytes) {
    HGLOBAL h = GlobalAlloc(m_nAllocFlags, bytes);
    if (!h) return nullptr;
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    if (!p) {
        GlobalFree(h);
        return nullptr;
    }
    m_hGlobalMemory = h;
    return p;
}

// The pointer argument is not used; the stored handle is unlocked, reallocated as movable and
// locked again. On failure the old block is locked again and null answered, so GrowFile throws.
BYTE* CSharedFile::Realloc(BYTE*, SIZE_T bytes) {
    GlobalUnlock(m_hGlobalMemory);
    HGLOBAL h = GlobalReAlloc(m_hGlobalMemory, bytes, GMEM_MOVEABLE);
    if (!h) {
        GlobalLock(m_hGlobalMemory);
        return nullptr;
    }
    m_hGlobalMemory = h;
    return static_cast<BYTE*>(GlobalLock(h));
}

void CSharedFile::Free(BYTE*) {
    if (!m_hGlobalMemory) return;
    GlobalUnlock(m_hGlobalMemory);
    GlobalFree(m_hGlobalMemory);
    m_hGlobalMemory = nullptr;
}

// The file takes ownership of memory, which is freed with it, and GlobalSize becomes the file
// size. allowGrow keeps growBytes, or uses 4096 when it is 0; without it writes cannot grow the
// file. A null handle or a failed lock leaves the file empty.
void CSharedFile::SetHandle(HGLOBAL memory, BOOL allowGrow) {
    FreeBuffer();
    BYTE* p = memory ? static_cast<BYTE*>(GlobalLock(memory)) : nullptr;
    if (!p) return;
    m_hGlobalMemory = memory;
    m_lpBuffer = p;
    m_nBufferSize = m_nFileSize = GlobalSize(memory);
    m_bAutoDelete = true;
    m_nGrowBytes = allowGrow ? (m_nGrowBytes ? m_nGrowBytes : 4096) : 0;
}

// The handle is unlocked and handed to the caller, who then owns it; the file is left empty.
HGLOBAL CSharedFile::Detach() {
    HGLOBAL h = m_hGlobalMemory;
    if (h) GlobalUnlock(h);
    m_hGlobalMemory = nullptr;
    CMemFile::Detach();
    return h;
}
