/*
 * Implements a COM control that a container hosts. COleControl answers QueryInterface for its
 * embedding, in-place, view, persistence, class-info, connection-point and dispatch interfaces on
 * one reference count. A container gives it a client site, then activates it through DoVerb.
 * Activation creates or re-parents the control window and tells the site, frame and document;
 * InPlaceDeactivate and Close undo this. Stream and property-bag persistence both run through the
 * virtual DoPropExchange, fed by a CPropExchange subclass that either reads or writes. Automation
 * calls resolve through chained dispatch maps or the module's type library, and FireEvent sends
 * events to sinks registered on the embedded connection point.
 */
#include "platform/OleControl.h"

#include <cwchar>
#include "platform/OleControlSite.h"

// The runtime record names CWnd as the base class, so IsKindOf on a control also matches CWnd. It
// has no creation function and a schema of 0xFFFF.
IMPLEMENT_DYNAMIC(COleControl, CWnd)

// --- Dispatch helpers -----------------------------------------------------------------

HRESULT AfxDispGetArg(DISPPARAMS* params, UINT index, VARTYPE vt, VARIANT& holder, UINT* puArgErr) {
    // Example: with cArgs 3, the first declared argument (index 0) sits at rgvarg[2] and the last
    // (index 2) at rgvarg[0].
    UINT position = params->cArgs - 1 - index;  // arguments are stored last first
    // The converted copy goes into the caller's holder, which must already be an initialised
    // VARIANT. The caller's rgvarg entries are left as they are.
    HRESULT hr = VariantChangeType(&holder, &params->rgvarg[position], 0, vt);
    // puArgErr gets the stored position, not the declared index, which is what IDispatch::Invoke
    // callers expect.
    if (FAILED(hr) && puArgErr) *puArgErr = position;
    // Overflow and type-mismatch failures pass through unchanged, and every other failure code is
    // reported as DISP_E_TYPEMISMATCH.
    return hr == DISP_E_OVERFLOW || hr == DISP_E_TYPEMISMATCH || SUCCEEDED(hr) ? hr : DISP_E_TYPEMISMATCH;
}

// Releases whatever AfxDispGetArg left in each holder, such as a BSTR from a string conversion.
// Call it once per holder array after the method has used the values.
void AfxDispClearArgs(VARIANT* holders, UINT count) {
    for (UINT i = 0; i < count; ++i) VariantClear(&holders[i]);
}

// --- Property exchange ----------------------------------------------------------------

namespace {

// Binary form: the version (u32), then each long (i32) in exchange order.
class CStreamPropExchange : public CPropExchange {
public:
    // Property names and defaults are ignored in this form, so the load must run the same PX calls
    // in the same order as the save did. Any difference shifts every later value.
    CStreamPropExchange(IStream* stream, BOOL loading) : m_stream(stream) { m_bLoading = loading; }
    BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault) override {
        // When saving, the default is the value written. When loading, the read overwrites it. On
        // a failed move dwVersionLoaded keeps its old value.
        DWORD value = dwVersionDefault;
        if (!Move(&value, sizeof value)) return FALSE;
        m_dwVersion = dwVersionLoaded = value;
        return TRUE;
    }
    BOOL ExchangeLong(LPCWSTR, long& lValue, long) override {
        // long and INT32 are both 32 bits on Windows, so each long takes exactly four bytes. The
        // base control's version plus two extents make 12 bytes.
        INT32 value = (INT32)lValue;
        if (!Move(&value, sizeof value)) return FALSE;
        lValue = value;
        return TRUE;
    }
    // Sticky. Once a move fails, every later move returns FALSE without touching the stream, so
    // callers can check this once after the whole exchange.
    BOOL m_bFailed = FALSE;

private:
    // A short read or write counts as a failure just like a failed HRESULT. For example, a stream
    // that ends after 6 of 12 bytes fails on the second long.
    BOOL Move(void* data, ULONG size) {
        if (m_bFailed) return FALSE;
        ULONG done = 0;
        HRESULT hr = m_bLoading ? m_stream->Read(data, size, &done) : m_stream->Write(data, size, &done);
        if (FAILED(hr) || done != size) m_bFailed = TRUE;
        return !m_bFailed;
    }
    IStream* m_stream;
};

// Named values of a property bag; the version is "_Version".
class CBagPropExchange : public CPropExchange {
public:
    // m_log is passed to IPropertyBag::Read only; saving never reports to it.
    CBagPropExchange(IPropertyBag* bag, IErrorLog* log, BOOL loading) : m_bag(bag), m_log(log) { m_bLoading = loading; }
    BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault) override {
        long value = (long)dwVersionDefault;
        // A missing _Version entry loads as dwVersionDefault, so older bags read as the current
        // version.
        BOOL ok = ExchangeLong(L"_Version", value, (long)dwVersionDefault);
        m_dwVersion = dwVersionLoaded = (DWORD)value;
        return ok;
    }
    BOOL ExchangeLong(LPCWSTR pszName, long& lValue, long lDefault) override {
        VARIANT v;
        // The vt is set to VT_I4 before Read as the type hint the bag may use.
        VariantInit(&v);
        if (m_bLoading) {
            v.vt = VT_I4;
            // A missing entry, or one that cannot be turned into a long, quietly gives lDefault.
            // Loading from a bag therefore never reports failure per property.
            if (FAILED(m_bag->Read(pszName, &v, m_log)) || FAILED(VariantChangeType(&v, &v, 0, VT_I4))) {
                VariantClear(&v);
                lValue = lDefault;
                return TRUE;
            }
            // After a successful VT_I4 conversion the variant holds no resource, so no
            // VariantClear is needed on this path.
            lValue = v.lVal;
            return TRUE;
        }
        v.vt = VT_I4;
        v.lVal = lValue;
        // Only the write path can return FALSE here.
        return SUCCEEDED(m_bag->Write(pszName, &v));
    }

private:
    IPropertyBag* m_bag;
    IErrorLog* m_log;
};

}  // namespace

// Dispatches to whichever exchange is active, so one DoPropExchange body serves stream and bag,
// loading and saving.
BOOL PX_Long(CPropExchange* pPX, LPCWSTR pszName, long& lValue, long lDefault) {
    return pPX->ExchangeLong(pszName, lValue, lDefault);
}

// --- Construction ---------------------------------------------------------------------

COleControl::COleControl() {
    // Balanced by AfxOleUnlockApp as the last step of the destructor.
    AfxOleLockApp();
}

COleControl::~COleControl() {
    // The window goes first, so no message reaches the control while its COM pointers are being
    // released below.
    if (m_hWnd) DestroyWindow();
    // Drops the references that XConnectionPoint::Advise took from QueryInterface on each sink.
    for (auto& sink : m_xEvents.m_sinks) sink.second->Release();
    m_xEvents.m_sinks.clear();
    // Releases frame, document and site before the client site they came from.
    ReleaseInPlaceSite();
    if (m_pClientSite) m_pClientSite->Release();
    if (m_pOleAdviseHolder) m_pOleAdviseHolder->Release();
    if (m_pViewAdviseSink) m_pViewAdviseSink->Release();
    if (m_pTypeInfo) m_pTypeInfo->Release();
    AfxOleUnlockApp();
}

// Only the pointers are stored, so the IIDs must outlive the control. QueryInterface,
// FindConnectionPoint, Advise, GetGUID and GetDispatchTypeInfo all read them, and a null one
// disables that feature.
void COleControl::InitializeIIDs(const IID* piidPrimary, const IID* piidEvents) {
    m_piidPrimary = piidPrimary;
    m_piidEvents = piidEvents;
}

const AFX_DISPMAP* COleControl::GetThisDispatchMap() {
    // The one sentinel entry ends the scan at once. The null base-map function stops the chain, so
    // the base control exposes no dispatch members.
    static const AFX_DISPMAP_ENTRY entries[] = {{nullptr, 0, nullptr}};
    static const AFX_DISPMAP map = {nullptr, entries};
    return &map;
}

const AFX_DISPMAP* COleControl::GetDispatchMap() const {
    return GetThisDispatchMap();
}

// Walks the most derived map first, then each base map through pfnGetBaseMap. Each scan stops at
// the entry with a null pfn, so a derived entry hides a base entry with the same dispid.
const AFX_DISPMAP_ENTRY* COleControl::FindDispatchEntry(DISPID dispid) const {
    for (const AFX_DISPMAP* map = GetDispatchMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_DISPMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
            if (e->dispid == dispid) return e;
    }
    return nullptr;
}

// --- Events ---------------------------------------------------------------------------

void COleControl::FireEvent(DISPID dispid) {
    // Events fired while frozen are dropped, not queued.
    if (m_nFreezeEvents > 0) return;
    // A sink may disconnect (or the container may release the control) while it runs.
    std::vector<IDispatch*> sinks;
    // The sinks are copied and AddRef'd first, so Unadvise during an Invoke cannot free a sink
    // still in use or invalidate this loop.
    for (auto& sink : m_xEvents.m_sinks) {
        sink.second->AddRef();
        sinks.push_back(sink.second);
    }
    // Keeps the control alive even if a sink's handler releases the container's last reference.
    AddRef();
    for (IDispatch* sink : sinks) {
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        // Each event is sent with no arguments. Its result and any error are ignored, and a
        // failing sink does not stop the others.
        sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
        sink->Release();
    }
    Release();
}

STDMETHODIMP COleControl::XConnectionPoint::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    // The connection point has no identity of its own beyond these two interfaces.
    // FindConnectionPoint counts the reference it hands out on the control.
    if (riid == IID_IUnknown || riid == IID_IConnectionPoint) {
        *ppv = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP COleControl::XConnectionPoint::GetConnectionInterface(IID* pIID) {
    if (!pIID) return E_POINTER;
    *pIID = m_control->m_piidEvents ? *m_control->m_piidEvents : IID_NULL;
    return S_OK;
}

STDMETHODIMP COleControl::XConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
    if (!ppCPC) return E_POINTER;
    *ppCPC = m_control;
    m_control->AddRef();
    return S_OK;
}

STDMETHODIMP COleControl::XConnectionPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie) {
    if (!pUnkSink || !pdwCookie) return E_POINTER;
    *pdwCookie = 0;
    IDispatch* sink = nullptr;
    // The specific event interface is tried first and IDispatch is the fallback. Either way the
    // reference QueryInterface took is stored as an IDispatch* and owned by m_sinks until Unadvise
    // or destruction.
    if ((!m_control->m_piidEvents ||
         FAILED(pUnkSink->QueryInterface(*m_control->m_piidEvents, reinterpret_cast<void**>(&sink)))) &&
        FAILED(pUnkSink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&sink))))
        return CONNECT_E_CANNOTCONNECT;
    *pdwCookie = m_nextCookie++;
    // Cookies come from an increasing counter, so a cookie is not reused while the control lives,
    // even after Unadvise.
    m_sinks.emplace_back(*pdwCookie, sink);
    return S_OK;
}

STDMETHODIMP COleControl::XConnectionPoint::Unadvise(DWORD dwCookie) {
    for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
        if (it->first == dwCookie) {
            IDispatch* sink = it->second;
            // The sink is erased before Release, so a reentrant call made from the sink's Release
            // no longer finds it.
            m_sinks.erase(it);
            sink->Release();
            return S_OK;
        }
    }
    // An unknown or already removed cookie ends up here.
    return CONNECT_E_NOCONNECTION;
}

STDMETHODIMP COleControl::XConnectionPoint::EnumConnections(IEnumConnections** ppEnum) {
    if (ppEnum) *ppEnum = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
    if (ppEnum) *ppEnum = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
    if (!ppCP) return E_POINTER;
    *ppCP = nullptr;
    // Only the event IID from InitializeIIDs has a connection point. A request for IID_IDispatch
    // is refused.
    if (!m_piidEvents || riid != *m_piidEvents) return CONNECT_E_NOCONNECTION;
    *ppCP = &m_xEvents;
    AddRef();
    return S_OK;
}

// --- IUnknown -------------------------------------------------------------------------

STDMETHODIMP COleControl::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // IUnknown always yields the IOleObject pointer, so identity comparisons between interfaces of
    // this object agree.
    if (riid == IID_IUnknown || riid == IID_IOleObject)
        *ppv = static_cast<IOleObject*>(this);
    else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceObject)
        *ppv = static_cast<IOleInPlaceObject*>(this);
    else if (riid == IID_IOleInPlaceActiveObject)
        *ppv = static_cast<IOleInPlaceActiveObject*>(this);
    else if (riid == IID_IOleControl)
        *ppv = static_cast<IOleControl*>(this);
    else if (riid == IID_IViewObject || riid == IID_IViewObject2)
        *ppv = static_cast<IViewObject2*>(this);
    else if (riid == IID_IPersist || riid == IID_IPersistStreamInit)
        *ppv = static_cast<IPersistStreamInit*>(this);
    else if (riid == IID_IPersistPropertyBag)
        *ppv = static_cast<IPersistPropertyBag*>(this);
    else if (riid == IID_IProvideClassInfo || riid == IID_IProvideClassInfo2)
        *ppv = static_cast<IProvideClassInfo2*>(this);
    else if (riid == IID_IConnectionPointContainer)
        *ppv = static_cast<IConnectionPointContainer*>(this);
    else if (riid == IID_ISpecifyPropertyPages)
        *ppv = static_cast<ISpecifyPropertyPages*>(this);
    else if (riid == IID_IDispatch || (m_piidPrimary && riid == *m_piidPrimary))
        *ppv = static_cast<IDispatch*>(this);
    else
        return QueryExtraInterface(riid, ppv);
    AddRef();
    return S_OK;
}

HRESULT COleControl::QueryExtraInterface(REFIID, void** ppv) {
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleControl::AddRef() {
    return ++m_refs;
}

STDMETHODIMP_(ULONG) COleControl::Release() {
    // The return is the count after the decrement, so the caller sees 0 exactly when the object
    // was deleted.
    ULONG refs = --m_refs;
    if (refs == 0) {
        m_refs = 1;  // guards against re-entry while the object goes
        delete this;
    }
    return refs;
}

// --- IOleObject -----------------------------------------------------------------------

STDMETHODIMP COleControl::SetClientSite(IOleClientSite* pClientSite) {
    // The new site is AddRef'd before the old one is released, so passing the current site again
    // cannot drop it to zero.
    if (pClientSite) pClientSite->AddRef();
    // Clearing the site also drops the in-place frame, document and site taken from it.
    if (!pClientSite) ReleaseInPlaceSite();
    if (m_pClientSite) m_pClientSite->Release();
    m_pClientSite = pClientSite;
    return S_OK;
}

STDMETHODIMP COleControl::GetClientSite(IOleClientSite** ppClientSite) {
    if (!ppClientSite) return E_POINTER;
    *ppClientSite = m_pClientSite;
    if (m_pClientSite) m_pClientSite->AddRef();
    return S_OK;
}

STDMETHODIMP COleControl::Close(DWORD) {
    // Keeps the control alive if the container releases it from inside SendOnClose or a
    // deactivation callback.
    AddRef();
    InPlaceDeactivate();
    if (m_hWnd) DestroyWindow();
    if (m_pOleAdviseHolder) m_pOleAdviseHolder->SendOnClose();
    Release();
    return S_OK;
}

STDMETHODIMP COleControl::GetMoniker(DWORD, DWORD, IMoniker** ppmk) {
    if (ppmk) *ppmk = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::GetClipboardData(DWORD, IDataObject** ppDataObject) {
    if (ppDataObject) *ppDataObject = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::DoVerb(LONG iVerb, LPMSG lpmsg, IOleClientSite* pActiveSite, LONG, HWND hwndParent, LPCRECT) {
    // A site passed with the verb is adopted only when no client site was set. An existing site is
    // kept.
    if (!m_pClientSite && pActiveSite) SetClientSite(pActiveSite);
    switch (iVerb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    // For example, OLEIVERB_PRIMARY from a double click both in-place and UI activates, while
    // OLEIVERB_INPLACEACTIVATE leaves UI state alone.
    case OLEIVERB_UIACTIVATE: return OnActivateInPlace(TRUE, lpmsg);
    case OLEIVERB_INPLACEACTIVATE: return OnActivateInPlace(FALSE, lpmsg);
    case OLEIVERB_HIDE:
        UIDeactivate();
        // Hiding keeps the window and the in-place state; only UI activation is dropped.
        if (m_hWnd) ShowWindow(SW_HIDE);
        return S_OK;
    case OLEIVERB_PROPERTIES: return OnProperties(hwndParent);
    // Unknown negative verbs give E_NOTIMPL. Unknown positive ones give OLEOBJ_S_INVALIDVERB, a
    // success code.
    default: return iVerb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
    }
}

STDMETHODIMP COleControl::EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) {
    // Verbs and the user type come from the registry entries for GetControlClassID, not from this
    // object.
    return OleRegEnumVerbs(GetControlClassID(), ppEnumOleVerb);
}

STDMETHODIMP COleControl::GetUserClassID(CLSID* pClsid) {
    if (!pClsid) return E_POINTER;
    *pClsid = GetControlClassID();
    return S_OK;
}

STDMETHODIMP COleControl::GetUserType(DWORD dwFormOfType, LPOLESTR* pszUserType) {
    return OleRegGetUserType(GetControlClassID(), dwFormOfType, pszUserType);
}

STDMETHODIMP COleControl::SetExtent(DWORD dwDrawAspect, SIZEL* psizel) {
    if (!psizel) return E_POINTER;
    // Only the content aspect has an extent. It is kept in m_extent, which DoPropExchange saves as
    // _ExtentX and _ExtentY.
    if (dwDrawAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    m_extent = *psizel;
    return S_OK;
}

STDMETHODIMP COleControl::GetExtent(DWORD dwDrawAspect, SIZEL* psizel) {
    if (!psizel) return E_POINTER;
    if (dwDrawAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    *psizel = m_extent;
    return S_OK;
}

STDMETHODIMP COleControl::Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection) {
    // The advise holder is created on first use. Any creation failure is reported as
    // E_OUTOFMEMORY.
    if (!m_pOleAdviseHolder && FAILED(CreateOleAdviseHolder(&m_pOleAdviseHolder))) return E_OUTOFMEMORY;
    return m_pOleAdviseHolder->Advise(pAdvSink, pdwConnection);
}

STDMETHODIMP COleControl::Unadvise(DWORD dwConnection) {
    // Before any Advise there is no holder, so every connection number is unknown.
    return m_pOleAdviseHolder ? m_pOleAdviseHolder->Unadvise(dwConnection) : OLE_E_NOCONNECTION;
}

STDMETHODIMP COleControl::EnumAdvise(IEnumSTATDATA** ppenumAdvise) {
    if (!ppenumAdvise) return E_POINTER;
    *ppenumAdvise = nullptr;
    return m_pOleAdviseHolder ? m_pOleAdviseHolder->EnumAdvise(ppenumAdvise) : E_FAIL;
}

STDMETHODIMP COleControl::GetMiscStatus(DWORD, DWORD* pdwStatus) {
    if (!pdwStatus) return E_POINTER;
    *pdwStatus = GetMiscStatus();
    return S_OK;
}

HRESULT COleControl::OnProperties(HWND hWndParent) {
    ULONG count = 0;
    const CLSID* pages = GetPropPageIDs(count);
    // With no property pages the verb succeeds without showing anything.
    if (!pages || count == 0) return S_OK;
    IUnknown* self = static_cast<IOleObject*>(this);
    // The control's own window becomes the parent when none is given. The frame edits this one
    // object through its IOleObject pointer.
    return OleCreatePropertyFrame(hWndParent ? hWndParent : m_hWnd, 0, 0, nullptr, 1, &self, count,
                                  const_cast<CLSID*>(pages), LOCALE_USER_DEFAULT, 0, nullptr);
}

// --- In-place activation --------------------------------------------------------------

BOOL COleControl::CreateControlWindow(HWND hWndParent, const RECT& rcPos) {
    // Double clicks are enabled and the arrow cursor is used.
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    // The rect is turned into origin and size; for example, (10, 20, 110, 70) gives a 100 by 50
    // window at (10, 20).
    return CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rcPos.left, rcPos.top,
                    rcPos.right - rcPos.left, rcPos.bottom - rcPos.top, hWndParent, nullptr);
}

HRESULT COleControl::OnActivateInPlace(BOOL bUIActivate, LPMSG) {
    if (!m_pClientSite) return E_UNEXPECTED;
    // Balanced by a Release on every return path below, so callbacks into the site cannot free the
    // control mid-activation.
    AddRef();
    HRESULT result = S_OK;
    if (!m_bInPlaceActive) {
        if (!m_pInPlaceSite &&
            FAILED(m_pClientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&m_pInPlaceSite)))) {
            m_pInPlaceSite = nullptr;
            Release();
            return E_NOINTERFACE;
        }
        // Anything other than S_OK, including S_FALSE, refuses activation.
        if (m_pInPlaceSite->CanInPlaceActivate() != S_OK) {
            ReleaseInPlaceSite();
            Release();
            return E_FAIL;
        }
        m_pInPlaceSite->OnInPlaceActivate();
        HWND parent = nullptr;
        m_pInPlaceSite->GetWindow(&parent);
        RECT pos{0, 0, 0, 0}, clip{0, 0, 0, 0};
        OLEINPLACEFRAMEINFO frameInfo{};
        frameInfo.cb = sizeof frameInfo;
        // References left from an earlier context are dropped first, so a second activation does
        // not leak them.
        if (m_pInPlaceFrame) m_pInPlaceFrame->Release();
        if (m_pInPlaceDoc) m_pInPlaceDoc->Release();
        m_pInPlaceFrame = nullptr;
        m_pInPlaceDoc = nullptr;
        // The result is not checked. If the call fails, pos stays all zero and the window is made
        // empty at the parent's origin.
        m_pInPlaceSite->GetWindowContext(&m_pInPlaceFrame, &m_pInPlaceDoc, &pos, &clip, &frameInfo);
        if (!m_hWnd) {
            if (!CreateControlWindow(parent, pos)) {
                // Tells the site it is no longer active, since OnInPlaceActivate was already sent.
                m_pInPlaceSite->OnInPlaceDeactivate();
                ReleaseInPlaceSite();
                Release();
                return E_FAIL;
            }
        } else {
            // A window that already exists may belong to another parent from an earlier
            // activation, so it is moved under the current one.
            if (::GetParent(m_hWnd) != parent) ::SetParent(m_hWnd, parent);
            MoveWindow(&pos);
            // Shown without taking activation away from the container.
            ShowWindow(SW_SHOWNA);
        }
        m_bInPlaceActive = TRUE;
    }
    // UI activation needs a site. The first branch either set one or had one already, since
    // in-place active implies a site.
    if (bUIActivate && m_pInPlaceSite) {
        if (!m_bUIActive) {
            m_bUIActive = TRUE;
            m_pInPlaceSite->OnUIActivate();
            IOleInPlaceActiveObject* active = this;
            if (m_pInPlaceFrame) m_pInPlaceFrame->SetActiveObject(active, nullptr);
            if (m_pInPlaceDoc) m_pInPlaceDoc->SetActiveObject(active, nullptr);
            // A null border space tells the frame the control needs no toolbar space.
            if (m_pInPlaceFrame) m_pInPlaceFrame->SetBorderSpace(nullptr);
        }
        // Focus moves only when it is outside the control and its children, so a focused child
        // keeps it.
        if (m_hWnd && !AfxIsWindowWithin(m_hWnd, ::GetFocus())) ::SetFocus(m_hWnd);
    }
    Release();
    return result;
}

STDMETHODIMP COleControl::InPlaceDeactivate() {
    if (!m_bInPlaceActive) return S_OK;
    // UI deactivation must come before the in-place site hears OnInPlaceDeactivate.
    UIDeactivate();
    m_bInPlaceActive = FALSE;
    // The window is hidden, not destroyed, so the next activation reuses it.
    if (m_hWnd) ShowWindow(SW_HIDE);
    if (m_pInPlaceSite) m_pInPlaceSite->OnInPlaceDeactivate();
    ReleaseInPlaceSite();
    return S_OK;
}

STDMETHODIMP COleControl::UIDeactivate() {
    // Returns early when the control is not UI active, so repeated calls send nothing to the
    // container.
    if (!m_bUIActive) return S_OK;
    m_bUIActive = FALSE;
    if (m_pInPlaceFrame) m_pInPlaceFrame->SetActiveObject(nullptr, nullptr);
    if (m_pInPlaceDoc) m_pInPlaceDoc->SetActiveObject(nullptr, nullptr);
    if (m_pInPlaceSite) m_pInPlaceSite->OnUIDeactivate(FALSE);
    return S_OK;
}

// Each pointer is set to null after its Release, so calling this again does nothing.
void COleControl::ReleaseInPlaceSite() {
    if (m_pInPlaceFrame) m_pInPlaceFrame->Release();
    if (m_pInPlaceDoc) m_pInPlaceDoc->Release();
    if (m_pInPlaceSite) m_pInPlaceSite->Release();
    m_pInPlaceFrame = nullptr;
    m_pInPlaceDoc = nullptr;
    m_pInPlaceSite = nullptr;
}

STDMETHODIMP COleControl::GetWindow(HWND* phwnd) {
    if (!phwnd) return E_POINTER;
    *phwnd = m_hWnd;
    // Without a window, *phwnd is still written as null and E_FAIL is returned.
    return m_hWnd ? S_OK : E_FAIL;
}

STDMETHODIMP COleControl::SetObjectRects(LPCRECT lprcPosRect, LPCRECT) {
    if (!lprcPosRect) return E_POINTER;
    // The clip rect is ignored and only the position is applied.
    if (m_hWnd) MoveWindow(lprcPosRect);
    return S_OK;
}

STDMETHODIMP COleControl::TranslateAccelerator(LPMSG lpmsg) {
    if (!lpmsg) return E_POINTER;
    // S_OK tells the container the message was used; S_FALSE passes it on.
    return PreTranslateMessage(lpmsg) ? S_OK : S_FALSE;
}

// --- IOleControl ----------------------------------------------------------------------

STDMETHODIMP COleControl::GetControlInfo(CONTROLINFO* pCI) {
    if (!pCI) return E_POINTER;
    // A smaller structure from the container is refused, not partly filled.
    if (pCI->cb < sizeof(CONTROLINFO)) return E_INVALIDARG;
    // The control reports no accelerators or mnemonics.
    pCI->hAccel = nullptr;
    pCI->cAccel = 0;
    pCI->dwFlags = 0;
    return S_OK;
}

STDMETHODIMP COleControl::FreezeEvents(BOOL bFreeze) {
    // Freezes nest. For example, two freezes and one unfreeze leave events still frozen. An
    // unfreeze at zero is ignored.
    if (bFreeze)
        ++m_nFreezeEvents;
    else if (m_nFreezeEvents > 0)
        --m_nFreezeEvents;
    return S_OK;
}

// --- IViewObject2 ---------------------------------------------------------------------

void COleControl::OnDraw(HDC hdc, const RECT& rcBounds) {
    if (m_hWnd) {
        // Saving and restoring the DC undoes the origin and clip changes, so the caller's DC is
        // unchanged afterwards.
        int saved = ::SaveDC(hdc);
        ::SetViewportOrgEx(hdc, rcBounds.left, rcBounds.top, nullptr);
        ::IntersectClipRect(hdc, 0, 0, rcBounds.right - rcBounds.left, rcBounds.bottom - rcBounds.top);
        ::SendMessageW(m_hWnd, WM_PRINT, (WPARAM)hdc, PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
        ::RestoreDC(hdc, saved);
        // With a window, it paints itself through WM_PRINT at the bounds' top-left corner, clipped
        // to the bounds' size.
        return;
    }
    ::FillRect(hdc, &rcBounds, ::GetSysColorBrush(COLOR_WINDOW));
}

STDMETHODIMP COleControl::Draw(DWORD dwDrawAspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw, LPCRECTL lprcBounds,
                               LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
    // Only the content aspect is drawn. Target device, info DC and the continue callback are
    // ignored.
    if (dwDrawAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!hdcDraw || !lprcBounds) return E_INVALIDARG;
    // RECTL and RECT have the same fields, so this is a plain member copy.
    RECT bounds{lprcBounds->left, lprcBounds->top, lprcBounds->right, lprcBounds->bottom};
    OnDraw(hdcDraw, bounds);
    return S_OK;
}

STDMETHODIMP COleControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** ppColorSet) {
    if (ppColorSet) *ppColorSet = nullptr;
    // S_FALSE with a null set means the control uses no particular palette.
    return S_FALSE;
}

STDMETHODIMP COleControl::SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* pAdvSink) {
    // Only one view sink is kept. A new call replaces the old one, and a null sink clears it.
    if (pAdvSink) pAdvSink->AddRef();
    if (m_pViewAdviseSink) m_pViewAdviseSink->Release();
    m_pViewAdviseSink = pAdvSink;
    m_viewAdviseAspects = aspects;
    m_viewAdviseFlags = advf;
    return S_OK;
}

STDMETHODIMP COleControl::GetAdvise(DWORD* pAspects, DWORD* pAdvf, IAdviseSink** ppAdvSink) {
    // Each out parameter is optional. The sink is returned with its own reference.
    if (pAspects) *pAspects = m_viewAdviseAspects;
    if (pAdvf) *pAdvf = m_viewAdviseFlags;
    if (ppAdvSink) {
        *ppAdvSink = m_pViewAdviseSink;
        if (m_pViewAdviseSink) m_pViewAdviseSink->AddRef();
    }
    return S_OK;
}

STDMETHODIMP COleControl::GetExtent(DWORD dwDrawAspect, LONG, DVTARGETDEVICE*, LPSIZEL lpsizel) {
    // Target device and index are ignored; the view extent is the same as the IOleObject extent.
    return GetExtent(dwDrawAspect, lpsizel);
}

// --- Persistence ----------------------------------------------------------------------

void COleControl::DoPropExchange(CPropExchange* pPX) {
    DWORD version = GetControlVersion();
    // The same PX calls run for loading and saving. The stream form depends on this order, version
    // then ExchangeX then ExchangeY.
    pPX->ExchangeVersion(version, GetControlVersion());
    // When saving, the current extent is written. When loading, it is replaced by what the
    // exchange reads.
    long cx = m_extent.cx, cy = m_extent.cy;
    PX_Long(pPX, L"_ExtentX", cx, 2540);
    PX_Long(pPX, L"_ExtentY", cy, 2540);
    // Non-positive extents read from storage fall back to the default. For example, a stream
    // holding cx 0 and cy 500 loads as 2540 by 500.
    if (pPX->IsLoading()) {
        m_extent.cx = cx > 0 ? cx : 2540;
        m_extent.cy = cy > 0 ? cy : 2540;
    }
}

void COleControl::OnResetState() {
    // 2540 in both directions; OLE extents are in HIMETRIC, 0.01 mm units, so this is one inch
    // square.
    m_extent = SIZEL{2540, 2540};
}

STDMETHODIMP COleControl::GetClassID(CLSID* pClassID) {
    if (!pClassID) return E_POINTER;
    *pClassID = GetControlClassID();
    return S_OK;
}

STDMETHODIMP COleControl::InitNew() {
    // A new control starts from the default state, the same one Load uses before reading.
    OnResetState();
    m_bModified = FALSE;
    return S_OK;
}

STDMETHODIMP COleControl::Load(LPSTREAM pStm) {
    if (!pStm) return E_POINTER;
    // Resetting first means values the exchange does not reach keep their defaults.
    OnResetState();
    CStreamPropExchange px(pStm, TRUE);
    DoPropExchange(&px);
    if (px.m_bFailed) {
        OnResetState();  // a short or unreadable stream leaves the defaults
        return E_FAIL;
    }
    m_bModified = FALSE;
    return S_OK;
}

STDMETHODIMP COleControl::Save(LPSTREAM pStm, BOOL fClearDirty) {
    if (!pStm) return E_POINTER;
    CStreamPropExchange px(pStm, FALSE);
    DoPropExchange(&px);
    // A failed write may still have left part of the data in the stream. The dirty flag is not
    // cleared.
    if (px.m_bFailed) return STG_E_CANTSAVE;
    if (fClearDirty) m_bModified = FALSE;
    return S_OK;
}

STDMETHODIMP COleControl::GetSizeMax(ULARGE_INTEGER* pCbSize) {
    if (!pCbSize) return E_POINTER;
    // A fixed bound that is well above the 12 bytes the base control writes. Subclasses that write
    // more must stay within it.
    pCbSize->QuadPart = 256;
    return S_OK;
}

STDMETHODIMP COleControl::Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog) {
    if (!pPropBag) return E_POINTER;
    OnResetState();
    CBagPropExchange px(pPropBag, pErrorLog, TRUE);
    DoPropExchange(&px);
    // Always succeeds once the bag is non-null, since the bag exchange turns missing values into
    // defaults.
    m_bModified = FALSE;
    return S_OK;
}

STDMETHODIMP COleControl::Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL) {
    if (!pPropBag) return E_POINTER;
    CBagPropExchange px(pPropBag, nullptr, FALSE);
    DoPropExchange(&px);
    if (fClearDirty) m_bModified = FALSE;
    // Write failures in the bag are not reported; the save returns S_OK.
    return S_OK;
}

// --- Type information -----------------------------------------------------------------

HRESULT COleControl::GetTypeLib(LCID, ITypeLib** ppTypeLib) {
    CString path = AfxGetModuleFileName();
    // The type library is read from the module's own file. REGKIND_NONE means loading does not
    // register it.
    return path.IsEmpty() ? TYPE_E_CANTLOADLIBRARY : LoadTypeLibEx(path, REGKIND_NONE, ppTypeLib);
}

HRESULT COleControl::GetDispatchTypeInfo(ITypeInfo** ppTI) {
    *ppTI = nullptr;
    // The first successful lookup is cached in m_pTypeInfo until the destructor. Failures are not
    // cached, so later calls try again. ppTI must not be null.
    if (!m_pTypeInfo) {
        if (!m_piidPrimary) return TYPE_E_ELEMENTNOTFOUND;
        ITypeLib* lib = nullptr;
        HRESULT hr = GetTypeLib(LOCALE_USER_DEFAULT, &lib);
        if (FAILED(hr)) return hr;
        hr = lib->GetTypeInfoOfGuid(*m_piidPrimary, &m_pTypeInfo);
        lib->Release();
        if (FAILED(hr)) return hr;
    }
    *ppTI = m_pTypeInfo;
    // The caller gets its own reference, separate from the cached one.
    m_pTypeInfo->AddRef();
    return S_OK;
}

STDMETHODIMP COleControl::GetClassInfo(ITypeInfo** ppTI) {
    if (!ppTI) return E_POINTER;
    *ppTI = nullptr;
    ITypeLib* lib = nullptr;
    // The class type info is not cached; the library is loaded on each call.
    HRESULT hr = GetTypeLib(LOCALE_USER_DEFAULT, &lib);
    if (FAILED(hr)) return hr;
    hr = lib->GetTypeInfoOfGuid(GetControlClassID(), ppTI);
    lib->Release();
    return hr;
}

STDMETHODIMP COleControl::GetGUID(DWORD dwGuidKind, GUID* pGUID) {
    if (!pGUID) return E_POINTER;
    // Only the default source dispatch IID is supported, and only when an event IID was given.
    if (dwGuidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID || !m_piidEvents) {
        *pGUID = GUID_NULL;
        return E_INVALIDARG;
    }
    *pGUID = *m_piidEvents;
    return S_OK;
}

STDMETHODIMP COleControl::GetPages(CAUUID* pPages) {
    if (!pPages) return E_POINTER;
    ULONG count = 0;
    const CLSID* ids = GetPropPageIDs(count);
    pPages->cElems = 0;
    pPages->pElems = nullptr;
    if (!ids || count == 0) return S_OK;
    // The caller owns this array and frees it with CoTaskMemFree. With no pages, cElems is 0 and
    // pElems null.
    pPages->pElems = static_cast<GUID*>(CoTaskMemAlloc(count * sizeof(GUID)));
    if (!pPages->pElems) return E_OUTOFMEMORY;
    for (ULONG i = 0; i < count; ++i) pPages->pElems[i] = ids[i];
    pPages->cElems = count;
    return S_OK;
}

// --- IDispatch ------------------------------------------------------------------------

STDMETHODIMP COleControl::GetTypeInfoCount(UINT* pctinfo) {
    if (!pctinfo) return E_POINTER;
    ITypeInfo* info = nullptr;
    *pctinfo = SUCCEEDED(GetDispatchTypeInfo(&info)) ? 1 : 0;
    if (info) info->Release();
    return S_OK;
}

STDMETHODIMP COleControl::GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo) {
    if (!ppTInfo) return E_POINTER;
    *ppTInfo = nullptr;
    // Only index 0 exists, the primary dispatch interface.
    if (iTInfo != 0) return DISP_E_BADINDEX;
    return GetDispatchTypeInfo(ppTInfo);
}

STDMETHODIMP COleControl::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!rgszNames || !rgDispId || cNames == 0) return E_INVALIDARG;
    ITypeInfo* info = nullptr;
    if (SUCCEEDED(GetDispatchTypeInfo(&info))) {
        // The type library wins when it loads. The dispatch map is only used without one.
        HRESULT hr = DispGetIDsOfNames(info, rgszNames, cNames, rgDispId);
        info->Release();
        return hr;
    }
    // Without a type library the map's names answer (methods have no named parameters).
    for (UINT i = 0; i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
    for (const AFX_DISPMAP* map = GetDispatchMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_DISPMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            // Names match without regard to case, derived maps first. Only the first name is
            // looked up and the other slots stay DISPID_UNKNOWN.
            if (_wcsicmp(e->lpszName, rgszNames[0]) == 0) {
                rgDispId[0] = e->dispid;
                return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
            }
        }
    }
    return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP COleControl::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                                 VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    // Property puts are not handled by the map and are answered with member-not-found.
    if (!(wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
    const AFX_DISPMAP_ENTRY* entry = FindDispatchEntry(dispIdMember);
    if (!entry) return DISP_E_MEMBERNOTFOUND;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // The result starts as VT_EMPTY, so a method that sets nothing returns an empty variant.
    if (pVarResult) VariantInit(pVarResult);
    AddRef();  // a method may make the container release the control
    HRESULT hr;
    CString error;
    try {
        // A null DISPPARAMS is replaced by an empty one, so map functions may always read cArgs.
        hr = entry->pfn(this, pDispParams ? pDispParams : &none, pVarResult, puArgErr);
    } catch (CException* e) {
        error = e->GetErrorMessage();
        // CException objects are thrown by pointer and must be deleted by whoever catches them.
        e->Delete();
        hr = DISP_E_EXCEPTION;
    } catch (...) {
        // Nothing may unwind into the caller's COM frames.
        hr = DISP_E_EXCEPTION;
    }
    Release();
    // Only DISP_E_EXCEPTION fills the EXCEPINFO. A method returning that code itself, or throwing
    // something other than a CException, gets the generic text.
    if (hr == DISP_E_EXCEPTION && pExcepInfo) {
        *pExcepInfo = EXCEPINFO{};
        pExcepInfo->scode = E_FAIL;
        // The caller owns the description BSTR and frees it with SysFreeString.
        pExcepInfo->bstrDescription = SysAllocString(error.IsEmpty() ? L"The method failed." : error.GetString());
    }
    return hr;
}
