// OLE drag and drop: a data object wrapper for reading what is dragged, a data source that
// offers global memory blocks and runs a drag, a drop source that decides how a drag goes on
// and what the cursor shows, and a drop target registered for a window that turns the
// system's calls into overridable operations in the window's client coordinates.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <memory>
#include "platform/Geometry.h"

class CFile;
class CWnd;

// What a drop does: DROPEFFECT_NONE, _COPY, _MOVE, _LINK and _SCROLL combined.
using DROPEFFECT = DWORD;

class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject() { Release(); }
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // With autoRelease the wrapper releases the object when it lets go of it.
    void Attach(IDataObject* data, BOOL autoRelease = TRUE);
    IDataObject* Detach();
    void Release();
    IDataObject* GetIDataObject() const { return m_pData; }
    BOOL IsDataAvailable(CLIPFORMAT format) const;
    // A memory file holding a copy of the format's global memory; null when the object does not
    // offer it. The caller deletes the file.
    CFile* GetFileData(CLIPFORMAT format) const;
    // A copy of the format's data in global memory, which the caller frees; null when the
    // object does not offer it.
    HGLOBAL GetGlobalData(CLIPFORMAT format) const;

private:
    IDataObject* m_pData = nullptr;
    BOOL m_bAutoRelease = TRUE;
};

class COleDropSource {
public:
    COleDropSource();
    virtual ~COleDropSource();
    COleDropSource(const COleDropSource&) = delete;
    COleDropSource& operator=(const COleDropSource&) = delete;

    // Escape cancels, releasing the buttons drops, otherwise the drag goes on.
    virtual SCODE QueryContinueDrag(BOOL escapePressed, DWORD keyState);
    // The system's cursors.
    virtual SCODE GiveFeedback(DROPEFFECT effect);
    // Whether the mouse left the start rectangle (screen coordinates; the system's drag
    // rectangle around the cursor when empty) before the button was released.
    virtual BOOL OnBeginDrag(CWnd* wnd);
    IDropSource* GetInterface();

    CRect m_rectStartDrag;
    // Set by OnBeginDrag when the drag started, cleared when DoDragDrop ends.
    BOOL m_bDragStarted = FALSE;

private:
    class Impl;
    Impl* m_pImpl;
};

class COleDataSource {
public:
    COleDataSource();
    virtual ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The block belongs to the source from then on; a format offered again replaces the old
    // block.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL data);
    void Empty();
    // Runs the drag once the mouse left the start rectangle; DROPEFFECT_NONE when it did not or
    // the drag was cancelled.
    DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE, LPCRECT startRect = nullptr,
                          COleDropSource* dropSource = nullptr);
    // Not add-referenced: valid while the source lives.
    IDataObject* GetInterface();
    IDataObject* GetDataObject() { return GetInterface(); }

private:
    class Impl;
    Impl* m_pImpl;
};

class COleDropTarget {
public:
    COleDropTarget();
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Registers the target for the window (OLE is initialized on the thread first).
    BOOL Register(CWnd* wnd);
    void Revoke();
    CWnd* GetWindow() const { return m_pWnd; }
    BOOL IsRegistered() const { return m_pWnd != nullptr; }

    // Points are in the window's client coordinates.
    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point);
    // (DROPEFFECT)-1 lets OnDrop decide with the default effect.
    virtual DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual void OnDragLeave(CWnd* wnd);
    // A scroll effect when the point asks for scrolling, else DROPEFFECT_NONE.
    virtual DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point);
    IDropTarget* GetInterface();

private:
    class Impl;
    friend class Impl;
    Impl* m_pImpl;
    CWnd* m_pWnd = nullptr;
};
