// CDocument: the data side of a document window: path, title, the modified flag, and the
// reading and writing of a whole file through Serialize.
//
// Saving never destroys the previous file: the new contents go to a new file in the same
// folder, which replaces the old one only when it was written completely; a file marked
// read-only is never replaced. A failed save
// leaves the old file as it was and the document modified, and says so in a message box.
#pragma once
#include <windows.h>
#include "platform/CmdTarget.h"
#include "platform/Collections.h"
#include "platform/String.h"

class CArchive;
class CDocTemplate;
class CException;
class CFile;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    // Views still showing the document forget it.
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCWSTR title);
    // Empty until the document was opened from or saved to a file.
    const CString& GetPathName() const { return m_strPathName; }
    // Stores the path; the title becomes its file name (the text after the last backslash
    // or slash).
    virtual void SetPathName(LPCWSTR path);

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    // Empties the document (DeleteContents) and forgets path and modified flag.
    virtual BOOL OnNewDocument();
    // Empties the document and reads the file through Serialize; then the path is set and
    // the modified flag cleared. A file that cannot be opened is reported and the document
    // stays as it was; one that cannot be read is reported and the document left empty.
    virtual BOOL OnOpenDocument(LPCWSTR path);
    // Writes the document through Serialize into a new file beside the path and then puts
    // it in the path's place. TRUE when the file at the path holds the new contents; the
    // modified flag is then cleared. On failure the message is shown, the file at the path
    // is what it was, the modified flag is unchanged and FALSE is answered.
    virtual BOOL OnSaveDocument(LPCWSTR path);
    // Frees the contents; the base holds none.
    virtual void DeleteContents() {}

    void Serialize(CArchive& ar) override {}

    // The template that made the document, or null.
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    // The views showing the document; a view adds itself when it is created for the document
    // and goes when its window goes. When the last view of a document that belongs to a
    // template goes, the template lets the document go and, with m_bAutoDelete, deletes it.
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const { return (CView*)m_viewList.GetNext(rPosition); }
    void AddView(CView* pView);
    void RemoveView(CView* pView);

    BOOL m_bAutoDelete = TRUE;

    // The writing part of OnSaveDocument, without message or flag: calls write with a new
    // file in the path's folder and, when it returns, closes that file and moves it over
    // the path. Any failure removes the new file and throws (the framework's exception,
    // a CFileException for the file system); the file at the path is then unchanged.
    template <class Writer>
    static void WriteFileReplacing(LPCWSTR path, Writer&& write) {
        WriteReplacing(path, &write, [](void* w, CFile& file) { (*static_cast<Writer*>(w))(file); });
    }

protected:
    // Shows what went wrong with the file in a message box (AfxMessageBox).
    virtual void ReportSaveLoadException(LPCWSTR path, CException* e, BOOL saving);

private:
    friend class CDocTemplate;
    static void WriteReplacing(LPCWSTR path, void* writer, void (*call)(void*, CFile&));

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    CDocTemplate* m_pDocTemplate = nullptr;
    CPtrList m_viewList;
};
