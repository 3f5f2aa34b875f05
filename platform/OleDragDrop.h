// OLE drag and drop: a data source that offers blocks of global memory by clipboard format,
// the data object a drop target reads, a drop source that decides how a drag goes on, and a
// drop target bound to one window.
//
// OLE must be initialised on the thread (OleInitialize) for windows to be registered as drop
// targets and for DoDragDrop to run; without it Register answers FALSE and DoDragDrop
// answers DROPEFFECT_NONE at once.
#pragma once
#include <windows.h>
#include <ole2.h>
#include "platform/Geometry.h"

class CWnd;
class COleDropSource;

using DROPEFFECT = DWORD;

// A data object borrowed from OLE (or from a data source) for the time of one call.
class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // With bAutoRelease the object releases the interface when it goes or is re-attached.
    void Attach(IDataObject* lpDataObject, BOOL bAutoRelease = TRUE);
    IDataObject* Detach();
    void Release();
    IDataObject* GetIDataObject() const { return m_lpDataObject; }

    BOOL IsDataAvailable(CLIPFORMAT cfFormat) const;
    // A copy of the data in global memory, which the caller frees; null when not offered.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat) const;

private:
    IDataObject* m_lpDataObject = nullptr;
    BOOL m_bAutoRelease = FALSE;
};

// Offers blocks of global memory, one per clipboard format, to a drag.
class COleDataSource {
public:
    COleDataSource();
    virtual ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source takes the block over (a second block of a format replaces the first).
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal);
    void Empty();
    // The source's own data object (no reference is added).
    IDataObject* GetDataObject();

    // Runs the modal drag loop; the effect the target chose, DROPEFFECT_NONE when the drag was
    // cancelled, dropped nowhere or could not start. The drop source (a default one when null)
    // decides when the drag starts, goes on and ends.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE, LPCRECT lpRectStartDrag = nullptr,
                          COleDropSource* pDropSource = nullptr);

private:
    struct Impl;
    Impl* m_pImpl;
};

// Decides how a drag goes on.
class COleDropSource {
public:
    COleDropSource() = default;
    virtual ~COleDropSource() = default;

    // Esc cancels; no mouse button held drops; otherwise the drag goes on (S_OK).
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // The system's cursors (DRAGDROP_S_USEDEFAULTCURSORS).
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // Called before the loop; FALSE cancels the drag. The default starts it at once.
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    BOOL m_bDragStarted = FALSE;
    CRect m_rectStartDrag{0, 0, 0, 0};
};

// The drop target of one window. Points are in the window's client coordinates.
class COleDropTarget {
public:
    COleDropTarget();
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // FALSE when OLE is not initialised on the thread or the window has a target already.
    BOOL Register(CWnd* pWnd);
    void Revoke();
    BOOL IsRegistered() const { return m_hWnd != nullptr; }

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // The effect the drop took; (DROPEFFECT)-1 (the default) leaves it to OnDrop, which runs
    // with the default effect and answers whether it took the data.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

private:
    struct Impl;
    Impl* m_pImpl;
    HWND m_hWnd = nullptr;
};
