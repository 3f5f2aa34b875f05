#include "platform/Document.h"

#include <algorithm>
#include <new>
#include "platform/Archive.h"
#include "platform/DocTemplate.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/MsgBox.h"
#include "platform/View.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace {

// Documents are written and read through an archive buffer of this size: the file system
// is asked a few times per megabyte instead of a few hundred.
constexpr int kDocumentArchiveBuffer = 64 * 1024;

CString FolderOf(const CString& path) {
    int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    if (slash < 0) return CString(L".");
    if (slash == 0) return path.Left(1);
    return path.Left(slash);
}

[[noreturn]] void ThrowLastError(LPCWSTR path) {
    LONG error = (LONG)GetLastError();
    AfxThrowFileException(CFileException::OsErrorToException(error), error, path);
}

// The document's Serialize through the archive; a failure aborts the archive, so that
// nothing more is read or a half-filled buffer written, before it travels on.
void SerializeOrAbort(CDocument& document, CArchive& ar) {
    try {
        document.Serialize(ar);
    } catch (...) {
        ar.Abort();
        throw;
    }
}

}  // namespace

CDocument::~CDocument() {
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;)
        static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::AddView(CView* pView) {
    if (pView && !m_viewList.Find(pView)) m_viewList.AddTail(pView);
}

void CDocument::RemoveView(CView* pView) {
    POSITION pos = m_viewList.Find(pView);
    if (!pos) return;
    m_viewList.RemoveAt(pos);
    if (!m_viewList.IsEmpty() || !m_pDocTemplate) return;
    m_pDocTemplate->RemoveDocument(this);
    if (m_bAutoDelete) delete this;
}

void CDocument::SetTitle(LPCWSTR title) {
    m_strTitle = title;
}

void CDocument::SetPathName(LPCWSTR path) {
    m_strPathName = path;
    int slash = std::max(m_strPathName.ReverseFind(L'\\'), m_strPathName.ReverseFind(L'/'));
    SetTitle(m_strPathName.Mid(slash + 1));
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCWSTR path) {
    CFile file;
    CFileException openError;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &openError)) {
        ReportSaveLoadException(path, &openError, FALSE);
        return FALSE;
    }
    DeleteContents();
    try {
        CArchive ar(&file, CArchive::load, kDocumentArchiveBuffer);
        SerializeOrAbort(*this, ar);
        ar.Close();
        file.Close();
    } catch (CException* e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(path, e, FALSE);
        e->Delete();
        return FALSE;
    } catch (const std::bad_alloc&) {
        file.Abort();
        DeleteContents();
        CMemoryException memory(false);
        ReportSaveLoadException(path, &memory, FALSE);
        return FALSE;
    }
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCWSTR path) {
    try {
        WriteFileReplacing(path, [this](CFile& file) {
            CArchive ar(&file, CArchive::store, kDocumentArchiveBuffer);
            SerializeOrAbort(*this, ar);
            ar.Close();
        });
    } catch (CException* e) {
        ReportSaveLoadException(path, e, TRUE);
        e->Delete();
        return FALSE;
    } catch (const std::bad_alloc&) {
        CMemoryException memory(false);
        ReportSaveLoadException(path, &memory, TRUE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::WriteReplacing(LPCWSTR path, void* writer, void (*call)(void*, CFile&)) {
    // A file marked read-only is not to be replaced (some file systems would let the move
    // do it).
    DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, path);
    // A name the system makes unique in the target's folder, so the new file lands on the
    // same volume and the final move is a rename.
    wchar_t temp[MAX_PATH + 16] = {};
    if (!GetTempFileNameW(FolderOf(path), L"~sv", 0, temp)) ThrowLastError(path);

    CFile file;
    CFileException openError;
    if (!file.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &openError)) {
        DeleteFileW(temp);
        AfxThrowFileException(openError.m_cause, openError.m_lOsError, path);
    }
    try {
        call(writer, file);
        file.Flush();
        file.Close();
    } catch (...) {
        file.Abort();
        DeleteFileW(temp);
        throw;
    }
    if (!MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        LONG error = (LONG)GetLastError();
        DeleteFileW(temp);
        AfxThrowFileException(CFileException::OsErrorToException(error), error, path);
    }
}

void CDocument::ReportSaveLoadException(LPCWSTR path, CException* e, BOOL saving) {
    // The framework's messages name the file themselves.
    CString reason = e ? e->GetErrorMessage() : CString();
    if (reason.IsEmpty()) reason.Format(L"The file \"%s\" could not be %s.", path, saving ? L"written" : L"read");
    CString text = reason;
    text +=
        saving ? L"\nThe document was not saved; the file on disk was not changed." : L"\nThe document was not opened.";
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
