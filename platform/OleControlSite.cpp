/*
 * Hosts ActiveX controls inside windows of this program. COleControlWnd::CreateControl builds a
 * COleControlSite, whose Create makes the control in process, initializes it, gives it the site,
 * sizes it in HIMETRIC, connects an event sink and activates it in place through DoVerb. During
 * activation the control calls back into the site (OnInPlaceActivate, GetWindowContext,
 * SetActiveObject), and the site keeps those interfaces. Events pass from the control's connection
 * point to EventSink::Invoke, then to the site's target with the control's id. PreTranslateMessage
 * offers keys to the active object. DestroyWindow and Close undo all of this in reverse order.
 */
#include "platform/OleControlSite.h"

#include <cstdarg>
#include <olectl.h>

IMPLEMENT_DYNAMIC(COleControlWnd, CWnd)

namespace {

// Counts OleInitialize calls made by AfxEnableControlContainer. It stays at 0 or 1, because
// enabling returns early once it is positive; AfxOleTerm undoes one.
int g_oleInitCount = 0;

// Looks up the module that contains this function's own code without changing its reference count,
// and compares it with the executable's handle. The result is true only when this code is linked
// into the .exe, not into a DLL.
bool IsProgramModule() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&IsProgramModule), &self);
    return self == GetModuleHandleW(nullptr);
}

// HIMETRIC (0.01 mm) from screen pixels and back.
LONG PixelsToHimetric(LONG pixels, int dpi) {
    // MulDiv rounds and uses a 64-bit intermediate. For example, 100 pixels at 96 dpi gives 254000
    // / 96 = 2645.8, which rounds to 2646.
    return MulDiv(pixels, 2540, dpi);
}
LONG HimetricToPixels(LONG himetric, int dpi) {
    // For example, 2540 HIMETRIC at 120 dpi gives 120 pixels.
    return MulDiv(himetric, dpi, 2540);
}

// Falls back to 96 when no screen DC is available or it reports a non-positive value, so the
// MulDiv divisors above are never zero.
int ScreenDpi(bool horizontal) {
    HDC dc = GetDC(nullptr);
    int dpi = dc ? GetDeviceCaps(dc, horizontal ? LOGPIXELSX : LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

// An IDispatch answered by Invoke alone: no type information and no names.
class CNamelessDispatch : public IDispatch {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override {
        if (pctinfo) *pctinfo = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
        if (ppTInfo) *ppTInfo = nullptr;
        return E_NOTIMPL;
    }
    // Callers must use dispatch ids directly. IUnknown and Invoke are left to the derived classes.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
};

}  // namespace

// Inside a DLL this returns TRUE without initializing OLE, leaving that to the host program. A
// second call doesn't initialize again. If OleInitialize fails, the count stays 0.
BOOL AfxEnableControlContainer() {
    if (!IsProgramModule()) return TRUE;
    if (g_oleInitCount > 0) return TRUE;
    HRESULT hr = OleInitialize(nullptr);
    if (FAILED(hr)) return FALSE;
    ++g_oleInitCount;
    return TRUE;
}

// TRUE when hWndOuter is hWnd itself or any of its ancestors. A null hWndOuter or hWnd gives
// FALSE.
BOOL AfxIsWindowWithin(HWND hWndOuter, HWND hWnd) {
    if (!hWndOuter) return FALSE;
    for (; hWnd; hWnd = ::GetAncestor(hWnd, GA_PARENT))
        if (hWnd == hWndOuter) return TRUE;
    return FALSE;
}

// Uninitializes only an initialization counted above, so an extra call, or one without a
// successful enable, does nothing.
void AfxOleTerm() {
    if (g_oleInitCount > 0) {
        --g_oleInitCount;
        OleUninitialize();
    }
}

// The container's side of one control: one COM object with the site interfaces. The
// ambient properties are answered on IDispatch; the events arrive on a second object.
class COleControlSite final : public IOleClientSite,
                              public IOleInPlaceSite,
                              public IOleInPlaceFrame,
                              public IOleControlSite,
                              public CNamelessDispatch {
public:
    // Starts with one reference, held by the creator. m_sink keeps a back pointer to this site.
    COleControlSite(HWND parent, UINT id, const RECT& rect)
        : m_hWndParent(parent), m_nID(id), m_rect(rect), m_sink(this) {}

    // --- IUnknown ---
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        // IUnknown is always answered through the IOleClientSite base, so identity requests give
        // one pointer. IOleWindow maps to the in-place site and IOleInPlaceUIWindow to the frame.
        // IDispatch serves the ambient properties.
        if (riid == IID_IUnknown || riid == IID_IOleClientSite)
            *ppv = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
            *ppv = static_cast<IOleInPlaceSite*>(this);
        else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame)
            *ppv = static_cast<IOleInPlaceFrame*>(this);
        else if (riid == IID_IOleControlSite)
            *ppv = static_cast<IOleControlSite*>(this);
        else if (riid == IID_IDispatch)
            *ppv = static_cast<IDispatch*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    // The destructor is private, so only this Release can delete the site.
    STDMETHODIMP_(ULONG) Release() override {
        ULONG refs = --m_refs;
        if (refs == 0) delete this;
        return refs;
    }

    // --- IOleClientSite ---
    STDMETHODIMP SaveObject() override { return S_OK; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override {
        if (ppmk) *ppmk = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** ppContainer) override {
        if (ppContainer) *ppContainer = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // --- IOleWindow (site and frame) ---
    STDMETHODIMP GetWindow(HWND* phwnd) override {
        // The site and the frame both report the parent window given to the constructor; the
        // control makes its window as a child of it.
        if (!phwnd) return E_POINTER;
        *phwnd = m_hWndParent;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // --- IOleInPlaceSite ---
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    // Called by the control during DoVerb. The add-ref'ed IOleInPlaceObject it keeps is checked by
    // Create afterwards, and Create fails without it. Only the first call queries.
    STDMETHODIMP OnInPlaceActivate() override {
        if (!m_inPlace && m_object)
            m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_inPlace));
        return S_OK;
    }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                  LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo) override {
        // The site acts as its own frame, add-ref'ed because the caller owns the returned pointer.
        // There is no document window. The position and the clip are both the site's rect, and the
        // frame window reported is the parent's top-level ancestor.
        if (ppFrame) {
            *ppFrame = this;
            AddRef();
        }
        if (ppDoc) *ppDoc = nullptr;
        if (lprcPosRect) *lprcPosRect = m_rect;
        if (lprcClipRect) *lprcClipRect = m_rect;
        if (lpFrameInfo) {
            lpFrameInfo->fMDIApp = FALSE;
            lpFrameInfo->hwndFrame = GetAncestor(m_hWndParent, GA_ROOT);
            lpFrameInfo->haccel = nullptr;
            lpFrameInfo->cAccelEntries = 0;
        }
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    // Releases the in-place object; Close then finds m_inPlace null and skips it.
    STDMETHODIMP OnInPlaceDeactivate() override {
        if (m_inPlace) m_inPlace->Release();
        m_inPlace = nullptr;
        return S_OK;
    }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    // Keeps no undo state, so this only UI-deactivates the control.
    STDMETHODIMP DeactivateAndUndo() override { return m_inPlace ? m_inPlace->UIDeactivate() : S_OK; }
    // Stores the new rect and hands it back to the control as both position and clip, matching
    // GetWindowContext.
    STDMETHODIMP OnPosRectChange(LPCRECT lprcPosRect) override {
        if (!lprcPosRect) return E_POINTER;
        m_rect = *lprcPosRect;
        if (m_inPlace) m_inPlace->SetObjectRects(&m_rect, &m_rect);
        return S_OK;
    }

    // --- IOleInPlaceUIWindow and IOleInPlaceFrame: no tool space, menus or status bar ---
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    // Add-refs the new object before releasing the old one, so setting the same object twice
    // doesn't free it. Null clears it, which stops PreTranslateMessage from routing keys.
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR) override {
        if (pActiveObject) pActiveObject->AddRef();
        if (m_active) m_active->Release();
        m_active = pActiveObject;
        return S_OK;
    }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // --- IOleControlSite ---
    STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
    STDMETHODIMP LockInPlaceActive(BOOL) override { return S_OK; }
    STDMETHODIMP GetExtendedControl(IDispatch** ppDisp) override {
        if (ppDisp) *ppDisp = nullptr;
        return E_NOTIMPL;
    }
    // Container coordinates are screen pixels. With XFORMCOORDS_HIMETRICTOCONTAINER HIMETRIC
    // becomes pixels, otherwise the reverse. On the way back floats are truncated: 10.7 px becomes
    // 10 px, then 265 HIMETRIC at 96 dpi.
    STDMETHODIMP TransformCoords(POINTL* pPtlHimetric, POINTF* pPtfContainer, DWORD dwFlags) override {
        if (!pPtlHimetric || !pPtfContainer) return E_POINTER;
        int dx = ScreenDpi(true), dy = ScreenDpi(false);
        if (dwFlags & XFORMCOORDS_HIMETRICTOCONTAINER) {
            pPtfContainer->x = (float)HimetricToPixels(pPtlHimetric->x, dx);
            pPtfContainer->y = (float)HimetricToPixels(pPtlHimetric->y, dy);
        } else {
            pPtlHimetric->x = PixelsToHimetric((LONG)pPtfContainer->x, dx);
            pPtlHimetric->y = PixelsToHimetric((LONG)pPtfContainer->y, dy);
        }
        return S_OK;
    }
    STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
    STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
    STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

    // --- IDispatch: the ambient properties ---
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* pVarResult, EXCEPINFO*,
                        UINT*) override {
        // With no result slot the call succeeds without answering. UserMode reports run mode,
        // MessageReflect tells the control notifications aren't reflected, and the colours are
        // system COLORREFs in VT_I4.
        if (!pVarResult) return S_OK;
        VariantInit(pVarResult);
        switch (dispIdMember) {
        case DISPID_AMBIENT_USERMODE:
        case DISPID_AMBIENT_MESSAGEREFLECT:
            pVarResult->vt = VT_BOOL;
            pVarResult->boolVal = dispIdMember == DISPID_AMBIENT_USERMODE ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        case DISPID_AMBIENT_UIDEAD:
        case DISPID_AMBIENT_SHOWGRABHANDLES:
        case DISPID_AMBIENT_SHOWHATCHING:
        case DISPID_AMBIENT_DISPLAYASDEFAULT:
            pVarResult->vt = VT_BOOL;
            pVarResult->boolVal = VARIANT_FALSE;
            return S_OK;
        case DISPID_AMBIENT_LOCALEID:
            pVarResult->vt = VT_I4;
            pVarResult->lVal = (LONG)GetUserDefaultLCID();
            return S_OK;
        case DISPID_AMBIENT_BACKCOLOR:
            pVarResult->vt = VT_I4;
            pVarResult->lVal = (LONG)GetSysColor(COLOR_WINDOW);
            return S_OK;
        case DISPID_AMBIENT_FORECOLOR:
            pVarResult->vt = VT_I4;
            pVarResult->lVal = (LONG)GetSysColor(COLOR_WINDOWTEXT);
            return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }

    // Creates the control; on failure everything made is let go again.
    BOOL Create(REFCLSID clsid, DWORD dwStyle);
    // Deactivates, closes and lets go of the control (idempotent).
    void Close();
    // The target may be null; OnEvent then drops events.
    void SetEventSink(COleEventSink* sink) { m_target = sink; }
    void OnEvent(DISPID dispid, DISPPARAMS* params) {
        if (m_target) m_target->OnControlEvent(m_nID, dispid, params);
    }

    // These public members are read by COleControlWnd. The site holds references on the object,
    // dispatch, in-place and active interfaces, but not on the window handle.
    IOleObject* m_object = nullptr;
    IDispatch* m_dispatch = nullptr;
    IOleInPlaceObject* m_inPlace = nullptr;
    IOleInPlaceActiveObject* m_active = nullptr;
    HWND m_hWndCtrl = nullptr;

private:
    virtual ~COleControlSite() = default;

    // Receives the control's events and hands them to the site's target.
    class EventSink : public CNamelessDispatch {
    public:
        explicit EventSink(COleControlSite* site) : m_site(site) {}
        // Also answers the event interface recorded by ConnectEvents. The GUID_NULL guard stops
        // anything matching it before the interface is known.
        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
            if (!ppv) return E_POINTER;
            *ppv = nullptr;
            if (riid == IID_IUnknown || riid == IID_IDispatch || (riid == m_iid && m_iid != GUID_NULL)) {
                *ppv = static_cast<IDispatch*>(this);
                AddRef();
                return S_OK;
            }
            return E_NOINTERFACE;
        }
        // The sink lives inside the site; the site's count keeps both.
        STDMETHODIMP_(ULONG) AddRef() override { return m_site->AddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_site->Release(); }
        // Accepts any dispatch id, empties the result and succeeds whether or not a target is set.
        STDMETHODIMP Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                            EXCEPINFO*, UINT*) override {
            if (pVarResult) VariantInit(pVarResult);
            m_site->OnEvent(dispIdMember, pDispParams);
            return S_OK;
        }
        IID m_iid = GUID_NULL;

    private:
        COleControlSite* m_site;
    };

    void ConnectEvents();
    void DisconnectEvents();

    // One count shared by the site and its embedded sink.
    ULONG m_refs = 1;
    HWND m_hWndParent;
    UINT m_nID;
    RECT m_rect;
    COleEventSink* m_target = nullptr;
    EventSink m_sink;
    // Null when the control offers no events or Advise failed.
    IConnectionPoint* m_point = nullptr;
    DWORD m_cookie = 0;
};

// OLEMISC_SETCLIENTSITEFIRST decides whether the site is set before or after InitNew. The extent
// comes from the rect: 200x100 pixels at 96 dpi gives 5292x2646 HIMETRIC. m_dispatch stays null if
// the control has no IDispatch. If CoCreateInstance fails, the caller's Release deletes the site.
BOOL COleControlSite::Create(REFCLSID clsid, DWORD dwStyle) {
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(&m_object))))
        return FALSE;
    DWORD misc = 0;
    m_object->GetMiscStatus(DVASPECT_CONTENT, &misc);
    if (misc & OLEMISC_SETCLIENTSITEFIRST) m_object->SetClientSite(this);

    IPersistStreamInit* persist = nullptr;
    if (SUCCEEDED(m_object->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist)))) {
        persist->InitNew();
        persist->Release();
    }
    if (!(misc & OLEMISC_SETCLIENTSITEFIRST)) m_object->SetClientSite(this);

    SIZEL extent{PixelsToHimetric(m_rect.right - m_rect.left, ScreenDpi(true)),
                 PixelsToHimetric(m_rect.bottom - m_rect.top, ScreenDpi(false))};
    m_object->SetExtent(DVASPECT_CONTENT, &extent);
    m_object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_dispatch));
    ConnectEvents();

    // m_inPlace is filled only by the OnInPlaceActivate callback during DoVerb, so a null value
    // here means activation never reached the site.
    if (FAILED(m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_hWndParent, &m_rect)) || !m_inPlace ||
        FAILED(m_inPlace->GetWindow(&m_hWndCtrl)) || !m_hWndCtrl) {
        Close();
        return FALSE;
    }
    // Sets the control window's id to nID and shows it without activating it.
    SetWindowLongPtrW(m_hWndCtrl, GWLP_ID, (LONG_PTR)m_nID);
    ShowWindow(m_hWndCtrl, (dwStyle & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    return TRUE;
}

// The default source interface comes from IProvideClassInfo2. Any failure leaves m_point null, and
// the control then works without events. The sink's AddRef goes to the site, so a live connection
// keeps the site alive until DisconnectEvents.
void COleControlSite::ConnectEvents() {
    IProvideClassInfo2* info = nullptr;
    if (FAILED(m_object->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&info)))) return;
    IID events = GUID_NULL;
    HRESULT hr = info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events);
    info->Release();
    if (FAILED(hr)) return;
    IConnectionPointContainer* container = nullptr;
    if (FAILED(m_object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)))) return;
    if (SUCCEEDED(container->FindConnectionPoint(events, &m_point))) {
        // Recorded before Advise, because Advise may query the sink for this interface.
        m_sink.m_iid = events;
        if (FAILED(m_point->Advise(&m_sink, &m_cookie))) {
            m_point->Release();
            m_point = nullptr;
        }
    }
    container->Release();
}

// Can run more than once: a second call finds m_point null.
void COleControlSite::DisconnectEvents() {
    if (m_point) {
        m_point->Unadvise(m_cookie);
        m_point->Release();
    }
    m_point = nullptr;
    m_cookie = 0;
}

// The target is cleared first so no event reaches it during teardown. Unadvising drops the
// connection's reference on the site. InPlaceDeactivate may call OnInPlaceDeactivate, which nulls
// m_inPlace, hence the second check. SetClientSite(nullptr) lets the control drop the site.
void COleControlSite::Close() {
    m_target = nullptr;
    DisconnectEvents();
    if (m_active) m_active->Release();
    m_active = nullptr;
    if (m_inPlace) m_inPlace->InPlaceDeactivate();
    if (m_inPlace) m_inPlace->Release();
    m_inPlace = nullptr;
    if (m_dispatch) m_dispatch->Release();
    m_dispatch = nullptr;
    if (m_object) {
        m_object->Close(OLECLOSE_NOSAVE);
        m_object->SetClientSite(nullptr);
        m_object->Release();
    }
    m_object = nullptr;
    m_hWndCtrl = nullptr;
}

// --- COleControlWnd -------------------------------------------------------------------

COleControlWnd::~COleControlWnd() {
    // Tears the site down through DestroyWindow.
    DestroyWindow();
}

// Refused when this object already holds a site or window, or the parent has no window. The event
// target is the parent only when it is a COleEventSink; otherwise it is null. On failure,
// releasing the site's first reference deletes it.
BOOL COleControlWnd::CreateControl(REFCLSID clsid, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                   CWnd* pParentWnd, UINT nID) {
    if (m_pSite || m_hWnd || !pParentWnd || !pParentWnd->GetSafeHwnd()) return FALSE;
    auto* site = new COleControlSite(pParentWnd->m_hWnd, nID, rect);
    site->SetEventSink(dynamic_cast<COleEventSink*>(pParentWnd));
    if (!site->Create(clsid, dwStyle)) {
        site->Release();
        return FALSE;
    }
    m_pSite = site;
    // A control served by this same module already has its own wrapper of the window;
    // this object then only holds the handle.
    if (!Attach(site->m_hWndCtrl)) m_hWnd = site->m_hWndCtrl;
    // Sets the window text only when lpszWindowName isn't null.
    if (lpszWindowName) SetWindowText(lpszWindowName);
    return TRUE;
}

// Without a site this is a plain window. Otherwise m_pSite is cleared first and the handle is
// detached, not destroyed. Close then lets the control go, and Release drops the reference taken
// in CreateControl.
BOOL COleControlWnd::DestroyWindow() {
    if (!m_pSite) return CWnd::DestroyWindow();
    COleControlSite* site = m_pSite;
    m_pSite = nullptr;
    Detach();
    site->Close();
    site->Release();
    return TRUE;
}

// Does nothing before a control exists.
void COleControlWnd::SetEventSink(COleEventSink* pSink) {
    if (m_pSite) m_pSite->SetEventSink(pSink);
}

// Not add-ref'ed; valid only while the site holds the control.
IDispatch* COleControlWnd::GetControlDispatch() const {
    return m_pSite ? m_pSite->m_dispatch : nullptr;
}

IOleObject* COleControlWnd::GetControlObject() const {
    return m_pSite ? m_pSite->m_object : nullptr;
}

// The IOleObject pointer, which need not be the pointer QueryInterface(IID_IUnknown) gives.
IUnknown* COleControlWnd::GetControlUnknown() const {
    return GetControlObject();
}

// va_end runs on both the normal and the exception path, since the helper may throw.
void COleControlWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                                  ...) {
    va_list args;
    va_start(args, pbParamInfo);
    try {
        AfxInvokeHelperV(GetControlDispatch(), dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

// Only keyboard and wheel messages aimed at the control window or one of its descendants reach the
// active object. TRUE only on S_OK, meaning the object used the message; any other answer leaves
// it to normal dispatch.
BOOL COleControlWnd::PreTranslateMessage(MSG* pMsg) {
    if (!m_pSite || !m_pSite->m_active || !m_hWnd) return FALSE;
    bool keyboard = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    if (!keyboard && pMsg->message != WM_MOUSEWHEEL) return FALSE;
    if (!AfxIsWindowWithin(m_hWnd, pMsg->hwnd)) return FALSE;
    return m_pSite->m_active->TranslateAccelerator(pMsg) == S_OK;
}
