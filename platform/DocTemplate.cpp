/*
 * Builds documents and their frame windows from runtime classes and one resource id, keeps a
 * multi-document template's list of open documents, and swaps the shared menu and accelerators
 * across that template's frames. CDocTemplate only points a document back at itself and makes new
 * documents and frames. CMultiDocTemplate adds the document list, loads the menu and accelerators
 * in LoadTemplate, and in OpenDocumentFile goes from new document to new frame to open-or-new to
 * the initial update. CDocManager loads each template as it is added and deletes all of them when
 * it is destroyed.
 */
#include "platform/DocTemplate.h"
#include "platform/App.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/Mdi.h"
#include "platform/Module.h"
#include "platform/View.h"
#include <set>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace {
// A new object of the class when it is a T; null (and nothing left over) otherwise.
template <class T>
T* CreateAs(CRuntimeClass* pClass) {
    // A null class, or an object that is not a T, yields null; the wrong-typed object is deleted
    // so nothing leaks.
    CObject* object = pClass ? pClass->CreateObject() : nullptr;
    auto* made = dynamic_cast<T*>(object);
    if (!made) delete object;
    return made;
}
}  // namespace

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
    // The string is loaded only once; if it loads empty, each later call tries again.
    if (m_strDocStrings.IsEmpty()) m_strDocStrings.LoadString(m_nIDResource);
}

// Fields are separated by newlines, and index counts the newlines to skip. With
// "\nSheet\nSpreadsheet", index 1 starts at 1 and ends at 6, giving "Sheet", while index 0 gives
// an empty field and FALSE. Missing or empty fields answer FALSE.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString.Empty();
    int start = 0;
    for (int i = 0; i < (int)index; i++) {
        const int newline = m_strDocStrings.Find(L'\n', start);
        if (newline < 0) return FALSE;
        start = newline + 1;
    }
    if (start > m_strDocStrings.GetLength()) return FALSE;
    const int end = m_strDocStrings.Find(L'\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    // The base class keeps no list; it only sets the document's back pointer.
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    // The pointer is cleared only when it names this template, so a remove from another template
    // leaves it alone.
    if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    auto* document = CreateAs<CDocument>(m_pDocClass);
    if (!document) return nullptr;
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    auto* frame = CreateAs<CFrameWnd>(m_pFrameClass);
    if (!frame) return nullptr;
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    // A frame that fails to load is gone (deleted with its window).
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
    return frame;
}

// --- multi-document templates

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() {
    // Each listed document is detached before it is deleted, so it no longer points at this
    // template.
    while (!m_docList.IsEmpty()) {
        auto* document = (CDocument*)m_docList.RemoveHead();
        CDocTemplate::RemoveDocument(document);
        delete document;
    }
    // Whatever handles the template holds now are destroyed, including ones set through
    // ReplaceSharedMenu or ReplaceSharedAccelerators.
    if (m_hMenuShared) ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
}

void CMultiDocTemplate::LoadTemplate() {
    CDocTemplate::LoadTemplate();
    HINSTANCE resources = AfxGetResourceHandle();
    // Each handle is loaded only when none is held, so a replaced menu or accelerator table is not
    // overwritten by a later load.
    if (!m_hMenuShared) m_hMenuShared = ::LoadMenuW(resources, MAKEINTRESOURCEW(m_nIDResource));
    if (!m_hAccelTable) m_hAccelTable = ::LoadAcceleratorsW(resources, MAKEINTRESOURCEW(m_nIDResource));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    // The Find check keeps a second add from listing the document twice.
    if (!m_docList.Find(pDoc)) m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
    if (POSITION pos = m_docList.Find(pDoc)) m_docList.RemoveAt(pos);
    CDocTemplate::RemoveDocument(pDoc);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* document = CreateNewDocument();
    if (!document) return nullptr;
    // Until the frame shows it, the document does not go with a view that fails.
    const BOOL autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    document->m_bAutoDelete = autoDelete;
    if (!frame) {
        delete document;
        return nullptr;
    }
    BOOL opened;
    if (lpszPathName) {
        opened = document->OnOpenDocument(lpszPathName);
    } else {
        opened = document->OnNewDocument();
        if (opened) {
            CString name;
            if (!GetDocString(name, docName)) name = L"Untitled";
            CString title;
            // The counter goes up only for new documents that succeed. With docName "Sheet", the
            // first gives "Sheet1" and the next "Sheet2"; opened files leave it alone.
            title.Format(L"%s%u", name.GetString(), ++m_nUntitledCount);
            document->SetTitle(title);
        }
    }
    if (!opened) {
        // The frame takes its views and, with the last one, the document.
        document->m_bAutoDelete = TRUE;
        frame->DestroyWindow();
        if (m_docList.Find(document)) delete document;  // a frame without views
        return nullptr;
    }
    frame->InitialUpdateFrame(document, bMakeVisible);
    // A new child becomes the active one, and its frame shows the shared menu.
    if (auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, frame); child && bMakeVisible) child->ActivateFrame();
    return document;
}

template <class F>
void CMultiDocTemplate::ForEachFrame(F&& f) const {
    // The set makes a frame that shows several views, or views of several documents, get visited
    // only once.
    std::set<CFrameWnd*> seen;
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* document = GetNextDoc(pos);
        for (POSITION view = document->GetFirstViewPosition(); view;)
            if (CFrameWnd* frame = document->GetNextView(view)->GetParentFrame(); frame && seen.insert(frame).second)
                f(frame);
    }
}

// Only children still using the old menu switch to hMenu, so a child with its own menu keeps it.
// The old handle goes back to the caller, and the template will no longer destroy it.
HMENU CMultiDocTemplate::ReplaceSharedMenu(HMENU hMenu) {
    const HMENU old = m_hMenuShared;
    m_hMenuShared = hMenu;
    ForEachFrame([&](CFrameWnd* frame) {
        auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, frame);
        if (child && child->m_hMenuShared == old) child->m_hMenuShared = hMenu;
    });
    return old;
}

HACCEL CMultiDocTemplate::ReplaceSharedAccelerators(HACCEL hAccel) {
    const HACCEL old = m_hAccelTable;
    m_hAccelTable = hAccel;
    ForEachFrame([&](CFrameWnd* frame) {
        // Unlike the menu, this applies to every frame found, not only MDI children.
        if (frame->m_hAccelTable == old) frame->m_hAccelTable = hAccel;
    });
    return old;
}

// --- the application's templates

CDocManager::~CDocManager() {
    while (!m_templateList.IsEmpty()) delete (CDocTemplate*)m_templateList.RemoveHead();
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
    // Null and an already listed template are ignored, and a listed template is not loaded again.
    if (!pTemplate || m_templateList.Find(pTemplate)) return;
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

// Keeps the application's template order and skips templates that are not multi-document. The list
// is empty when there is no application.
std::vector<CMultiDocTemplate*> AfxGetMultiDocTemplates() {
    std::vector<CMultiDocTemplate*> templates;
    CWinApp* app = AfxGetApp();
    if (!app) return templates;
    for (POSITION pos = app->GetFirstDocTemplatePosition(); pos;)
        if (auto* multi = DYNAMIC_DOWNCAST(CMultiDocTemplate, app->GetNextDocTemplate(pos))) templates.push_back(multi);
    return templates;
}
