/*
 * Gives each framework exception its user message and supplies the throw helpers. Message() is the
 * one virtual each class overrides, and both GetErrorMessage forms read it, so a new exception
 * class needs only that override. File and archive exceptions build their message from the stored
 * file name and a phrase picked by cause code. OsErrorToException turns a Win32 error into such a
 * cause. Every throw helper except the memory one allocates with new, so the catcher's Delete
 * frees it; the memory one throws a shared static made with autoDelete false, which Delete leaves
 * alone.
 */
#include "platform/Exceptions.h"
#include <cwchar>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

void CException::Delete() {
    // Only the shared memory exception is built with autoDelete false; the others come from new in
    // the throw helpers and are freed here.
    if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPWSTR buffer, UINT maxChars, PUINT helpContext) const {
    // helpContext is set before the buffer checks, so a caller that reads it gets 0 even when
    // FALSE is answered.
    if (helpContext) *helpContext = 0;
    CString text = Message();
    // maxChars is checked for 0 before maxChars - 1 is used below, where 0 would wrap to a huge
    // count.
    if (!buffer || maxChars == 0) return FALSE;
    // The copy is the message clipped to maxChars - 1, leaving room for the NUL: "Out of memory."
    // (14 characters) with maxChars 10 copies 9 characters and then the NUL.
    UINT n = (UINT)text.GetLength() < maxChars - 1 ? (UINT)text.GetLength() : maxChars - 1;
    wmemcpy(buffer, text.GetString(), n);
    buffer[n] = L'\0';
    // A clipped message still answers TRUE; only an empty message, a null buffer or a zero size
    // answers FALSE.
    return !text.IsEmpty();
}

CString CException::GetErrorMessage() const {
    return Message();
}

CString CMemoryException::Message() const {
    return L"Out of memory.";
}

CString CNotSupportedException::Message() const {
    return L"The operation is not supported.";
}

CString CInvalidArgException::Message() const {
    return L"An invalid argument was encountered.";
}

CString CResourceException::Message() const {
    return L"A required resource was unavailable.";
}

namespace {

// Each phrase continues "The file ..." as WithName builds it; none, genericException and any
// unknown cause take the default wording.
const wchar_t* FileCauseText(int cause) {
    switch (cause) {
    case CFileException::fileNotFound: return L"was not found";
    case CFileException::badPath: return L"has an invalid path";
    case CFileException::tooManyOpenFiles: return L"could not be opened because too many files are open";
    case CFileException::accessDenied: return L"could not be accessed";
    case CFileException::invalidFile: return L"was used through an invalid handle";
    case CFileException::removeCurrentDir: return L"is the current folder and cannot be removed";
    case CFileException::directoryFull: return L"could not be created because the folder is full";
    case CFileException::badSeek: return L"could not be positioned";
    case CFileException::hardIO: return L"could not be read or written because of a hardware error";
    case CFileException::sharingViolation: return L"is in use by another program";
    case CFileException::lockViolation: return L"is locked";
    case CFileException::diskFull: return L"could not be written because the disk is full";
    case CFileException::endOfFile: return L"ended unexpectedly";
    default: return L"could not be read or written";
    }
}

const wchar_t* ArchiveCauseText(int cause) {
    switch (cause) {
    case CArchiveException::readOnly: return L"was written through an archive opened for reading";
    case CArchiveException::writeOnly: return L"was read through an archive opened for writing";
    case CArchiveException::endOfFile: return L"ended unexpectedly";
    case CArchiveException::badIndex: return L"contains an invalid object reference";
    case CArchiveException::badClass: return L"contains an object of an unexpected class";
    case CArchiveException::badSchema: return L"contains an object of an unsupported version";
    default: return L"has an unexpected format";
    }
}

// With a name: The file "a.txt" was not found. With an empty name the quoted part is dropped: The
// file was not found.
CString WithName(const CString& name, const wchar_t* text) {
    CString s;
    if (name.IsEmpty())
        s.Format(L"The file %s.", text);
    else
        s.Format(L"The file \"%s\" %s.", name, text);
    return s;
}

}  // namespace

CString CFileException::Message() const {
    return WithName(m_strFileName, FileCauseText(m_cause));
}

CString CArchiveException::Message() const {
    return WithName(m_strFileName, ArchiveCauseText(m_cause));
}

// Several Win32 codes fold into one cause, and the message then follows the cause:
// ERROR_FILE_EXISTS becomes accessDenied and reads "could not be accessed". Codes not listed
// become genericException, which reads "could not be read or written".
int CFileException::OsErrorToException(LONG osError) {
    switch (osError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_SECTOR_NOT_FOUND: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(LONG osError, LPCWSTR fileName) {
    AfxThrowFileException(OsErrorToException(osError), osError, fileName);
}

void AfxThrowMemoryException() {
    // Allocating the exception itself could fail when memory runs out; use a shared one.
    static CMemoryException shared(false);
    // Thrown as a pointer like the others, so the usual catch (CException*) handlers and their
    // Delete calls work unchanged.
    throw &shared;
}

void AfxThrowNotSupportedException() {
    throw new CNotSupportedException();
}

void AfxThrowResourceException() {
    throw new CResourceException();
}

void AfxThrowInvalidArgException() {
    throw new CInvalidArgException();
}

// The cause is stored as given, not re-derived from osError, so a caller can pick a cause that
// differs from the mapping.
void AfxThrowFileException(int cause, LONG osError, LPCWSTR fileName) {
    throw new CFileException(cause, osError, fileName);
}

void AfxThrowArchiveException(int cause, LPCWSTR fileName) {
    throw new CArchiveException(cause, fileName);
}
