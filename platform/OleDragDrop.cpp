/*
 * Wraps OLE drag and drop in plain C++ objects. The drop source and drop target each own one
 * reference to a private COM object built on CComBase. The system calls that object, and it
 * forwards to the owner's virtual methods; the owner's destructor clears the back pointer before
 * releasing, so later calls get fixed answers. COleDataSource::DoDragDrop first runs the drop
 * source's modal OnBeginDrag loop and only then hands the cached global memory blocks to the
 * system. On the receiving side, the target's Impl wraps each incoming IDataObject in a
 * COleDataObject for the overridable handlers.
 */
#include "platform/OleDragDrop.h"
#include <shlobj.h>
#include <utility>
#include <vector>
#include "platform/File.h"
#include "platform/Wnd.h"

namespace {

// Duplicates a global memory block byte for byte, or returns null when the source cannot be locked
// or the copy cannot be allocated. A zero-size source still gets a one-byte block rather than a
// zero-size allocation.
HGLOBAL CopyGlobal(HGLOBAL source) {
    const SIZE_T size = ::GlobalSize(source);
    const void* from = ::GlobalLock(source);
    if (!from) return nullptr;
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (void* to = copy ? ::GlobalLock(copy) : nullptr) {
        memcpy(to, from, size);
        ::GlobalUnlock(copy);
    }
    ::GlobalUnlock(source);
    return copy;
}

// A reference-counted COM object that forwards to its owner; the owner holds one reference
// and clears the back pointer when it goes.
template <class Interface>
class CComBase : public Interface {
public:
    // Answers only IUnknown and the one interface the template wraps; a successful query adds a
    // reference the caller must release.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == __uuidof(Interface)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRefs; }
    // The object deletes itself when the last reference goes, whether that is the owner's or one
    // the system still holds, so the owner must not touch it after its own Release.
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --m_nRefs;
        if (!left) delete this;
        return left;
    }
    virtual ~CComBase() = default;

private:
    // Starts at one: that reference belongs to the owner that created the object.
    ULONG m_nRefs = 1;
};

}  // namespace

// --- data object

void COleDataObject::Attach(IDataObject* data, BOOL autoRelease) {
    // Lets go of any object held before, releasing it only if that one was attached with
    // autoRelease; the new object's reference is taken over, not added.
    Release();
    m_pData = data;
    m_bAutoRelease = autoRelease;
}

IDataObject* COleDataObject::Detach() {
    // Hands the pointer back without releasing it, leaving the wrapper empty.
    return std::exchange(m_pData, nullptr);
}

void COleDataObject::Release() {
    IDataObject* data = Detach();
    // Detach runs first, so the wrapper is empty even when the object is not released here.
    if (data && m_bAutoRelease) data->Release();
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const {
    if (!m_pData) return FALSE;
    // Asks only about content in global memory for all indexes (-1); S_FALSE and errors both mean
    // not available.
    FORMATETC fe{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return m_pData->QueryGetData(&fe) == S_OK;
}

// Fetches the medium, copies its bytes into a new memory file positioned at the start, and
// releases the medium, so the file no longer depends on the data object. A medium that comes back
// as something other than global memory yields null, but it is still released.
CFile* COleDataObject::GetFileData(CLIPFORMAT format) const {
    if (!m_pData) return nullptr;
    FORMATETC fe{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (m_pData->GetData(&fe, &medium) != S_OK) return nullptr;
    CFile* file = nullptr;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        const SIZE_T size = ::GlobalSize(medium.hGlobal);
        if (const BYTE* data = static_cast<const BYTE*>(::GlobalLock(medium.hGlobal))) {
            auto* memory = new CMemFile(4096);
            memory->Write(data, (UINT)size);
            memory->SeekToBegin();
            file = memory;
            ::GlobalUnlock(medium.hGlobal);
        }
    }
    ::ReleaseStgMedium(&medium);
    return file;
}

// Uses the same fetch as GetFileData, but the bytes go into a fresh movable block, because
// ReleaseStgMedium frees the block the object returned.
HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) const {
    if (!m_pData) return nullptr;
    FORMATETC fe{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (m_pData->GetData(&fe, &medium) != S_OK) return nullptr;
    HGLOBAL copy = nullptr;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        const SIZE_T size = ::GlobalSize(medium.hGlobal);
        const void* data = ::GlobalLock(medium.hGlobal);
        copy = data ? ::GlobalAlloc(GMEM_MOVEABLE, size) : nullptr;
        if (void* target = copy ? ::GlobalLock(copy) : nullptr) {
            memcpy(target, data, size);
            ::GlobalUnlock(copy);
        }
        if (data) ::GlobalUnlock(medium.hGlobal);
    }
    ::ReleaseStgMedium(&medium);
    return copy;
}

// --- drop source

class COleDropSource::Impl : public CComBase<IDropSource> {
public:
    explicit Impl(COleDropSource* owner) : m_pOwner(owner) {}
    // Once the owner is gone, the drag is cancelled at the next poll.
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keyState) override {
        return m_pOwner ? m_pOwner->QueryContinueDrag(escape, keyState) : DRAGDROP_S_CANCEL;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override {
        return m_pOwner ? m_pOwner->GiveFeedback(effect) : DRAGDROP_S_USEDEFAULTCURSORS;
    }
    // Cleared by the owner's destructor; every forwarding call checks it.
    COleDropSource* m_pOwner;
};

COleDropSource::COleDropSource() : m_pImpl(new Impl(this)) {}

// Clears the back pointer before releasing, since the system may still hold a reference during a
// drag and call in after the owner is destroyed.
COleDropSource::~COleDropSource() {
    m_pImpl->m_pOwner = nullptr;
    m_pImpl->Release();
}

IDropSource* COleDropSource::GetInterface() {
    return m_pImpl;
}

SCODE COleDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    if (escapePressed) return DRAGDROP_S_CANCEL;
    // With neither mouse button down, the button was released, so the drop happens where the
    // cursor is.
    if (!(keyState & (MK_LBUTTON | MK_RBUTTON))) return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) {
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// Runs a modal loop with mouse capture. Leaving the start rectangle counts as starting the drag; a
// button event, WM_CANCELMODE, Escape, lost capture or WM_QUIT ends the loop without one.
BOOL COleDropSource::OnBeginDrag(CWnd* wnd) {
    if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return FALSE;
    CRect start = m_rectStartDrag;
    if (start.IsRectEmpty()) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        start = CRect(cursor, cursor);
        // Example: with drag metrics of 4 by 4 and the cursor at (100,100), the rectangle becomes
        // (96,96)-(104,104), so the drag needs a move of about four pixels.
        start.InflateRect(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    }
    HWND hwnd = wnd->GetSafeHwnd();
    ::SetCapture(hwnd);
    BOOL started = FALSE;
    // The loop also ends when another window takes the capture.
    for (bool tracking = true; tracking && ::GetCapture() == hwnd;) {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            CPoint point;
            ::GetCursorPos(&point);
            // The position comes from GetCursorPos in screen coordinates, matching the start
            // rectangle, not from the message's client coordinates.
            if (!start.PtInRect(point)) started = TRUE, tracking = false;
            break;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_CANCELMODE: tracking = false; break;
        case WM_KEYDOWN:
            // Other keys are swallowed rather than dispatched while tracking.
            if (msg.wParam == VK_ESCAPE) tracking = false;
            break;
        // Everything else is dispatched as usual; mouse moves inside the rectangle and the
        // messages handled above are not.
        default: ::DispatchMessageW(&msg); break;
        }
    }
    // Capture is released only if this window still holds it, so a capture taken by another window
    // is left alone.
    if (::GetCapture() == hwnd) ::ReleaseCapture();
    m_bDragStarted = started;
    return started;
}

// --- data source

class COleDataSource::Impl : public CComBase<IDataObject> {
public:
    // The Impl owns the blocks, so they are freed when the last reference goes, which can be after
    // the COleDataSource itself is destroyed.
    ~Impl() override { Empty(); }
    void Empty() {
        for (auto& entry : m_Blocks) ::GlobalFree(entry.second);
        m_Blocks.clear();
    }
    // A linear search; formats are unique because CacheGlobalData replaces an existing entry.
    HGLOBAL Find(CLIPFORMAT format) const {
        for (const auto& entry : m_Blocks)
            if (entry.first == format) return entry.second;
        return nullptr;
    }
    // Hands out a copy with no pUnkForRelease, so the receiver frees it with ReleaseStgMedium
    // while the cached block stays for further requests.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* fe, STGMEDIUM* medium) override {
        if (!fe || !medium) return E_POINTER;
        HGLOBAL block = (fe->tymed & TYMED_HGLOBAL) ? Find(fe->cfFormat) : nullptr;
        if (!block) return DV_E_FORMATETC;
        HGLOBAL copy = CopyGlobal(block);
        if (!copy) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    // Only global memory is offered, so a request for another medium fails even for a cached
    // format.
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* fe) override {
        if (!fe) return E_POINTER;
        return (fe->tymed & TYMED_HGLOBAL) && Find(fe->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        if (out) out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    // Lists only the get direction, one entry per cached format in the order they were cached.
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (direction != DATADIR_GET) return E_NOTIMPL;
        std::vector<FORMATETC> formats;
        for (const auto& entry : m_Blocks)
            formats.push_back({entry.first, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
        return ::SHCreateStdEnumFmtEtc((UINT)formats.size(), formats.data(), out);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    std::vector<std::pair<CLIPFORMAT, HGLOBAL>> m_Blocks;
};

COleDataSource::COleDataSource() : m_pImpl(new Impl) {}

COleDataSource::~COleDataSource() {
    // Releases only the owner's reference; a drop target still holding the data object keeps the
    // blocks alive.
    m_pImpl->Release();
}

// Example: caching a text block and then a second text block frees the first and keeps the entry's
// position in the list.
void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL data) {
    for (auto& entry : m_pImpl->m_Blocks)
        if (entry.first == format) {
            ::GlobalFree(entry.second);
            entry.second = data;
            return;
        }
    m_pImpl->m_Blocks.emplace_back(format, data);
}

void COleDataSource::Empty() {
    m_pImpl->Empty();
}

IDataObject* COleDataSource::GetInterface() {
    return m_pImpl;
}

// Uses a temporary drop source when none is given, and a startRect replaces the source's start
// rectangle. The start loop runs on the focus window, or on the capture window when nothing has
// focus.
DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, LPCRECT startRect, COleDropSource* dropSource) {
    COleDropSource fallback;
    COleDropSource* source = dropSource ? dropSource : &fallback;
    if (startRect) source->m_rectStartDrag = *startRect;
    source->m_bDragStarted = FALSE;
    if (!source->OnBeginDrag(CWnd::GetFocus() ? CWnd::GetFocus() : CWnd::GetCapture())) return DROPEFFECT_NONE;
    DWORD effect = DROPEFFECT_NONE;
    // Blocks until the drop or cancel, calling the source's QueryContinueDrag and GiveFeedback
    // along the way.
    const HRESULT result = ::DoDragDrop(m_pImpl, source->GetInterface(), effects, &effect);
    source->m_bDragStarted = FALSE;
    // A cancelled drag returns DROPEFFECT_NONE even if the target reported an effect.
    return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

// --- drop target

class COleDropTarget::Impl : public CComBase<IDropTarget> {
public:
    explicit Impl(COleDropTarget* owner) : m_pOwner(owner) {}
    // Converts the screen point the system passes into the registered window's client coordinates;
    // without a window, it stays in screen coordinates.
    CPoint Client(POINTL pt) const {
        CPoint point(pt.x, pt.y);
        if (m_pOwner && m_pOwner->m_pWnd) m_pOwner->m_pWnd->ScreenToClient(&point);
        return point;
    }
    // Keeps its own reference to the dragged object in m_Data for the DragOver calls that follow,
    // replacing any left from an earlier drag.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) override {
        if (!effect) return E_POINTER;
        m_Data.Release();
        if (data) data->AddRef();
        m_Data.Attach(data);
        DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        // Without an owner, the drag is refused but not reported as an error.
        if (!m_pOwner) return S_OK;
        // A nonzero scroll effect wins, and the enter handler is not called for this point.
        DROPEFFECT scroll = m_pOwner->OnDragScroll(m_pOwner->m_pWnd, keyState, Client(pt));
        m_dwLast = scroll ? scroll : m_pOwner->OnDragEnter(m_pOwner->m_pWnd, &m_Data, keyState, Client(pt));
        *effect = m_dwLast & (allowed | DROPEFFECT_SCROLL);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL pt, DWORD* effect) override {
        if (!effect) return E_POINTER;
        DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        if (!m_pOwner) return S_OK;
        DROPEFFECT scroll = m_pOwner->OnDragScroll(m_pOwner->m_pWnd, keyState, Client(pt));
        // m_dwLast keeps the latest answer, which Drop uses as the default effect.
        m_dwLast = scroll ? scroll : m_pOwner->OnDragOver(m_pOwner->m_pWnd, &m_Data, keyState, Client(pt));
        *effect = m_dwLast & (allowed | DROPEFFECT_SCROLL);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        if (m_pOwner) m_pOwner->OnDragLeave(m_pOwner->m_pWnd);
        m_Data.Release();
        return S_OK;
    }
    // Uses the object the system passes to Drop, wrapped in a local COleDataObject whose
    // destructor releases the added reference when Drop returns.
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) override {
        if (!effect) return E_POINTER;
        DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        if (!m_pOwner) return S_OK;
        COleDataObject object;
        if (data) data->AddRef();
        object.Attach(data);
        // The default is the last effect from enter or over, without scrolling and limited to what
        // the source allows.
        DROPEFFECT dropDefault = m_dwLast & allowed & ~DROPEFFECT_SCROLL;
        DROPEFFECT result = m_pOwner->OnDropEx(m_pOwner->m_pWnd, &object, dropDefault, allowed, Client(pt));
        // The base OnDropEx returns (DROPEFFECT)-1, so by default OnDrop decides, and its TRUE
        // means the default effect.
        if (result == (DROPEFFECT)-1)
            result =
                m_pOwner->OnDrop(m_pOwner->m_pWnd, &object, dropDefault, Client(pt)) ? dropDefault : DROPEFFECT_NONE;
        *effect = result;
        m_Data.Release();
        return S_OK;
    }

    COleDropTarget* m_pOwner;
    COleDataObject m_Data;
    DWORD m_dwLast = DROPEFFECT_NONE;
};

COleDropTarget::COleDropTarget() : m_pImpl(new Impl(this)) {}

// Revokes first so no new calls arrive, then clears the back pointer for any calls the system
// still makes, then releases.
COleDropTarget::~COleDropTarget() {
    Revoke();
    m_pImpl->m_pOwner = nullptr;
    m_pImpl->Release();
}

IDropTarget* COleDropTarget::GetInterface() {
    return m_pImpl;
}

// OleInitialize runs on every call. The window is remembered only when registration succeeds, and
// that is what IsRegistered reports.
BOOL COleDropTarget::Register(CWnd* wnd) {
    if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return FALSE;
    ::OleInitialize(nullptr);
    if (::RegisterDragDrop(wnd->GetSafeHwnd(), m_pImpl) != S_OK) return FALSE;
    m_pWnd = wnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    // A window that is already destroyed is only forgotten, not revoked.
    if (m_pWnd && ::IsWindow(m_pWnd->GetSafeHwnd())) ::RevokeDragDrop(m_pWnd->GetSafeHwnd());
    m_pWnd = nullptr;
}

// The base handlers accept nothing, so a derived target must override enter or over to produce any
// effect.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) {
    return FALSE;
}
DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
    return (DROPEFFECT)-1;
}
void COleDropTarget::OnDragLeave(CWnd*) {}
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}
