// Framework exceptions. They are thrown as pointers and the catcher frees them:
//
//     try { ... } catch (CException* e) { e->ReportError() or GetErrorMessage; e->Delete(); }
//
// Each carries a cause code and a message a user can be shown.
#pragma once
#include "platform/Object.h"
#include "platform/String.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(bool autoDelete = true) : m_bAutoDelete(autoDelete) {}
    // Frees the exception unless it is a shared static one.
    void Delete();
    // Copies the message (truncated, NUL-terminated) into buffer; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPWSTR buffer, UINT maxChars, PUINT helpContext = nullptr) const;
    CString GetErrorMessage() const;

protected:
    virtual CString Message() const { return CString(); }

private:
    bool m_bAutoDelete;
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(bool autoDelete = true) : CException(autoDelete) {}

protected:
    CString Message() const override;
};

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    using CException::CException;

protected:
    CString Message() const override;
};

// A wrong argument, such as an index outside a collection.
class CInvalidArgException : public CException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    using CException::CException;

protected:
    CString Message() const override;
};

class CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
public:
    using CException::CException;

protected:
    CString Message() const override;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };
    explicit CFileException(int cause = none, LONG osError = -1, LPCWSTR fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

    // Maps a Win32 error code to a cause.
    static int OsErrorToException(LONG osError);
    [[noreturn]] static void ThrowOsError(LONG osError, LPCWSTR fileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;

protected:
    CString Message() const override;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
    };
    explicit CArchiveException(int cause = none, LPCWSTR fileName = nullptr)
        : m_cause(cause), m_strFileName(fileName) {}

    int m_cause;
    CString m_strFileName;

protected:
    CString Message() const override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCWSTR fileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCWSTR fileName = nullptr);
