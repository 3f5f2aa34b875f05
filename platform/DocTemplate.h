// CDocTemplate and CMultiDocTemplate: what makes the documents of one kind, with their frames
// and views, and what those frames share.
//
// A template is named by a resource id. The string of that id holds the document strings,
// separated by newlines (window title, document name, file-new name, filter name, filter
// extension, registry file type id, registry file type name). A multi-document template also
// loads the menu and the accelerator table of that id from the current resource module: its
// shared menu and accelerators, which every child frame of its documents shows and uses. The
// template owns both and destroys them; child frames hold them without owning them.
//
// CDocManager keeps the application's templates (CWinApp::AddDocTemplate) and deletes them with
// itself; a template deletes the documents it still holds when it is deleted.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Collections.h"
#include "platform/CmdTarget.h"
#include "platform/String.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    // Reads the document strings (and, in derived templates, the other resources of the id)
    // from the current resource module; AddDocTemplate calls it.
    virtual void LoadTemplate();
    // The document string of that index; FALSE and an empty text when the strings hold none.
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;

    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    // The template keeps the document (and the document knows its template).
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);

    // A new document of the document class, added to the template; null when the class cannot
    // be created.
    virtual CDocument* CreateNewDocument();
    // A new frame of the frame class for the document, with a view of the view class, made by
    // LoadFrame with the template's resource id; null on failure.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    // A new document in a new frame: empty (null path) or read from the file. Null when the
    // document, its frame or the file failed; nothing of the attempt is left then.
    virtual CDocument* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;

    UINT GetResourceId() const { return m_nIDResource; }

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

    CString m_strDocStrings;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    // The document strings, then the shared menu and accelerators of the resource id (each
    // left null when the resources have none).
    void LoadTemplate() override;

    POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
    CDocument* GetNextDoc(POSITION& rPos) const override { return (CDocument*)m_docList.GetNext(rPos); }
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;

    CDocument* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) override;

    // Make the menu (the accelerator table) the shared one: the child frames of the template's
    // documents that held the old one hold the new one from now on. Each answers the old
    // handle, which the template no longer owns: the caller destroys it.
    HMENU ReplaceSharedMenu(HMENU hMenu);
    HACCEL ReplaceSharedAccelerators(HACCEL hAccel);

    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

protected:
    // Every frame that shows a view of one of the template's documents, once each.
    template <class F>
    void ForEachFrame(F&& f) const;

    CPtrList m_docList;
    UINT m_nUntitledCount = 0;
};

// The application's list of templates.
class CDocManager {
public:
    CDocManager() = default;
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // Takes the template (loading its resources); it is deleted with the manager.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const { return (CDocTemplate*)m_templateList.GetNext(pos); }
    int GetDocTemplateCount() const { return (int)m_templateList.GetCount(); }

protected:
    CPtrList m_templateList;
};

// The application's multi-document templates, in the order they were added; none without an
// application.
std::vector<CMultiDocTemplate*> AfxGetMultiDocTemplates();
