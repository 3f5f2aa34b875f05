/*
 * Tests the framework exceptions. They are thrown as pointers, caught as CException* and released
 * with Delete. Each throw helper must give its own runtime class and a non-empty message. The
 * memory exception is a single shared object reused from one throw to the next. File exceptions
 * map OS error codes to causes and keep both the code and the file name.
 */
#include "platform/Exceptions.h"
#include <gtest/gtest.h>

namespace {

TEST(ExceptionsTest, ThrownAsPointersAndCaughtAsCException) {
    // Each thrower is a lambda with no captures, converted to a function pointer and paired with
    // the runtime class its exception must have.
    struct Case {
        void (*thrower)();
        CRuntimeClass* cls;
    };
    const Case cases[] = {
        {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
        {[] { AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, L"a.qiv"); },
         RUNTIME_CLASS(CFileException)},
        {[] { AfxThrowArchiveException(CArchiveException::endOfFile, L"b.qiv"); }, RUNTIME_CLASS(CArchiveException)},
    };
    for (const auto& c : cases) {
        bool caught = false;
        try {
            c.thrower();
        } catch (CException* e) {
            caught = true;
            EXPECT_TRUE(e->IsKindOf(c.cls)) << c.cls->m_lpszClassName;
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
            EXPECT_FALSE(e->GetErrorMessage().IsEmpty()) << c.cls->m_lpszClassName;
            e->Delete();
        }
        EXPECT_TRUE(caught) << c.cls->m_lpszClassName;
    }
}

// Both throws must hand out the same object, and it must still be usable after Delete, since the
// last check reads it after both Delete calls.
TEST(ExceptionsTest, MemoryExceptionIsSharedAndSurvivesDelete) {
    CException* first = nullptr;
    CException* second = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        first = e;
        e->Delete();
    }
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        second = e;
        e->Delete();
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CMemoryException)));
}

TEST(ExceptionsTest, FileExceptionCarriesCauseErrorAndName) {
    try {
        CFileException::ThrowOsError(ERROR_SHARING_VIOLATION, L"C:\\docs\\lesson.qiv");
        FAIL() << "nothing thrown";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::sharingViolation);
        EXPECT_EQ(e->m_lOsError, ERROR_SHARING_VIOLATION);
        EXPECT_EQ(e->m_strFileName, L"C:\\docs\\lesson.qiv");
        wchar_t buffer[256];
        EXPECT_TRUE(e->GetErrorMessage(buffer, 256));
        EXPECT_NE(wcsstr(buffer, L"lesson.qiv"), nullptr) << buffer;
        // Six characters hold five characters plus the terminator, so a longer message is cut to
        // five and the call still reports success.
        wchar_t tiny[6];
        EXPECT_TRUE(e->GetErrorMessage(tiny, 6));
        EXPECT_EQ(wcslen(tiny), 5u);
        e->Delete();
    }
}

TEST(ExceptionsTest, OsErrorsMapToCauses) {
    // ERROR_NOT_ENOUGH_MEMORY has no cause of its own and is expected to map to genericException.
    const struct {
        LONG os;
        int cause;
    } cases[] = {
        {NO_ERROR, CFileException::none},
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_NOT_ENOUGH_MEMORY, CFileException::genericException},
    };
    for (const auto& c : cases) EXPECT_EQ(CFileException::OsErrorToException(c.os), c.cause) << c.os;
}

}  // namespace
