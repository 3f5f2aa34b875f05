#include "platform/OleDragDrop.h"
#include <map>
#include "platform/Wnd.h"

namespace {

HGLOBAL CopyGlobal(HGLOBAL hSource) {
    const SIZE_T size = ::GlobalSize(hSource);
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!copy) return nullptr;
    const void* from = ::GlobalLock(hSource);
    void* to = ::GlobalLock(copy);
    if (from && to && size) memcpy(to, from, size);
    if (to) ::GlobalUnlock(copy);
    if (from) ::GlobalUnlock(hSource);
    if (!from || !to) {
        ::GlobalFree(copy);
        return nullptr;
    }
    return copy;
}

// The IDataObject of a data source: global memory blocks by clipboard format.
class CDataObjectImpl : public IDataObject {
public:
    std::map<CLIPFORMAT, HGLOBAL> blocks;

    ~CDataObjectImpl() { Clear(); }
    void Clear() {
        for (auto& entry : blocks) ::GlobalFree(entry.second);
        blocks.clear();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDataObject) {
            *ppv = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The object lives as long as its data source; OLE's references do not own it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* fmt, STGMEDIUM* medium) override {
        if (!fmt || !medium) return E_INVALIDARG;
        auto it = blocks.find(fmt->cfFormat);
        if (it == blocks.end()) return DV_E_FORMATETC;
        if (!(fmt->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
        HGLOBAL copy = CopyGlobal(it->second);
        if (!copy) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* fmt) override {
        if (!fmt) return E_INVALIDARG;
        if (!blocks.count(fmt->cfFormat)) return DV_E_FORMATETC;
        return (fmt->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_TYMED;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        if (out) out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
};

// The IDropSource that hands OLE's questions to a COleDropSource.
class CDropSourceImpl : public IDropSource {
public:
    explicit CDropSourceImpl(COleDropSource* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDropSource) {
            *ppv = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override {
        return m_owner->QueryContinueDrag(fEscapePressed, grfKeyState);
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD dwEffect) override { return m_owner->GiveFeedback(dwEffect); }

private:
    COleDropSource* m_owner;
};

}  // namespace

// --- data object

COleDataObject::~COleDataObject() {
    Release();
}

void COleDataObject::Attach(IDataObject* lpDataObject, BOOL bAutoRelease) {
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

IDataObject* COleDataObject::Detach() {
    IDataObject* object = m_lpDataObject;
    m_lpDataObject = nullptr;
    m_bAutoRelease = FALSE;
    return object;
}

void COleDataObject::Release() {
    if (m_lpDataObject && m_bAutoRelease) m_lpDataObject->Release();
    m_lpDataObject = nullptr;
    m_bAutoRelease = FALSE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const {
    if (!m_lpDataObject) return FALSE;
    FORMATETC fmt{cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return m_lpDataObject->QueryGetData(&fmt) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat) const {
    if (!m_lpDataObject) return nullptr;
    FORMATETC fmt{cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(m_lpDataObject->GetData(&fmt, &medium))) return nullptr;
    if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) {
        ::ReleaseStgMedium(&medium);
        return nullptr;
    }
    // A medium with a releasing object belongs to that object: take a copy.
    if (medium.pUnkForRelease) {
        HGLOBAL copy = CopyGlobal(medium.hGlobal);
        ::ReleaseStgMedium(&medium);
        return copy;
    }
    return medium.hGlobal;
}

// --- data source

struct COleDataSource::Impl {
    CDataObjectImpl data;
};

COleDataSource::COleDataSource() : m_pImpl(new Impl) {}

COleDataSource::~COleDataSource() {
    delete m_pImpl;
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal) {
    if (!hGlobal) return;
    auto& blocks = m_pImpl->data.blocks;
    auto it = blocks.find(cfFormat);
    if (it != blocks.end()) ::GlobalFree(it->second);
    blocks[cfFormat] = hGlobal;
}

void COleDataSource::Empty() {
    m_pImpl->data.Clear();
}

IDataObject* COleDataSource::GetDataObject() {
    return &m_pImpl->data;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource) {
    COleDropSource defaultSource;
    COleDropSource* source = pDropSource ? pDropSource : &defaultSource;
    source->m_rectStartDrag = lpRectStartDrag ? CRect(*lpRectStartDrag) : CRect(0, 0, 0, 0);
    source->m_bDragStarted = FALSE;
    if (!source->OnBeginDrag(CWnd::GetCapture())) return DROPEFFECT_NONE;
    CDropSourceImpl dropSource(source);
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT hr = ::DoDragDrop(GetDataObject(), &dropSource, dwEffects, &effect);
    source->m_bDragStarted = FALSE;
    return hr == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

// --- drop source

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
    if (bEscapePressed) return DRAGDROP_S_CANCEL;
    if (!(dwKeyState & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) {
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

BOOL COleDropSource::OnBeginDrag(CWnd*) {
    m_bDragStarted = TRUE;
    return TRUE;
}

// --- drop target

namespace {

class CDropTargetImpl : public IDropTarget {
public:
    CDropTargetImpl(COleDropTarget* owner, HWND hWnd) : m_owner(owner), m_hWnd(hWnd) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDropTarget) {
            *ppv = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override {
        if (!effect) return E_INVALIDARG;
        m_data = data;
        if (m_data) m_data->AddRef();
        COleDataObject object;
        object.Attach(data, FALSE);
        *effect &= m_owner->OnDragEnter(Wnd(), &object, keys, Client(pt));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL pt, DWORD* effect) override {
        if (!effect) return E_INVALIDARG;
        COleDataObject object;
        object.Attach(m_data, FALSE);
        *effect &= m_owner->OnDragOver(Wnd(), &object, keys, Client(pt));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        m_owner->OnDragLeave(Wnd());
        ReleaseData();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override {
        if (!effect) return E_INVALIDARG;
        COleDataObject object;
        object.Attach(data, FALSE);
        const DWORD allowed = *effect;
        const CPoint point = Client(pt);
        const DROPEFFECT dropDefault = m_owner->OnDragOver(Wnd(), &object, keys, point) & allowed;
        DROPEFFECT result = m_owner->OnDropEx(Wnd(), &object, dropDefault, allowed, point);
        if (result == (DROPEFFECT)-1)
            result = dropDefault != DROPEFFECT_NONE && m_owner->OnDrop(Wnd(), &object, dropDefault, point)
                         ? dropDefault
                         : DROPEFFECT_NONE;
        *effect = result & allowed;
        ReleaseData();
        return S_OK;
    }

private:
    CWnd* Wnd() const { return CWnd::FromHandle(m_hWnd); }
    CPoint Client(POINTL pt) const {
        POINT p{pt.x, pt.y};
        ::ScreenToClient(m_hWnd, &p);
        return CPoint(p.x, p.y);
    }
    void ReleaseData() {
        if (m_data) m_data->Release();
        m_data = nullptr;
    }
    COleDropTarget* m_owner;
    HWND m_hWnd;
    IDataObject* m_data = nullptr;
};

}  // namespace

struct COleDropTarget::Impl {
    CDropTargetImpl* target = nullptr;
};

COleDropTarget::COleDropTarget() : m_pImpl(new Impl) {}

COleDropTarget::~COleDropTarget() {
    Revoke();
    delete m_pImpl;
}

BOOL COleDropTarget::Register(CWnd* pWnd) {
    if (!pWnd || !pWnd->m_hWnd || m_hWnd) return FALSE;
    auto* target = new CDropTargetImpl(this, pWnd->m_hWnd);
    if (FAILED(::RegisterDragDrop(pWnd->m_hWnd, target))) {
        delete target;
        return FALSE;
    }
    m_pImpl->target = target;
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    if (!m_hWnd) return;
    ::RevokeDragDrop(m_hWnd);
    delete m_pImpl->target;
    m_pImpl->target = nullptr;
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
    return (DROPEFFECT)-1;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) {
    return FALSE;
}
