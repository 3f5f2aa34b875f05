// COleControl: the base of an ActiveX control served from this module.
//
// The control is a COM object and a window. A container creates it through its class
// factory (COleObjectFactory), sets its client site and activates it in place; the control
// then makes its window as a child of the site's window (OnActivateInPlace). The COM side:
//   IOleObject, IOleInPlaceObject, IOleInPlaceActiveObject (TranslateAccelerator offers the
//   message to PreTranslateMessage), IOleControl, IViewObject2, IPersistStreamInit and
//   IPersistPropertyBag (DoPropExchange), IProvideClassInfo2, IConnectionPointContainer
//   with one connection point for the event interface, ISpecifyPropertyPages and IDispatch.
// A derived class adds interfaces through QueryExtraInterface.
//
// Automation: the type library held as resource TYPELIB 1 of the module describes the
// dispatch interface (names and dispatch ids for GetIDsOfNames and GetTypeInfo); calls are
// served from the class's dispatch map, whose entries bind a dispatch id to a member
// function. The parameter and result types come from the member's signature:
//   short (VT_I2), long (VT_I4), BOOL (VT_BOOL), BSTR (VT_BSTR; a returned BSTR is handed to
//   the caller, a BSTR parameter belongs to the caller), void (no result).
// Arguments of other types are converted; a framework exception (CException*) thrown by a
// member becomes DISP_E_EXCEPTION with its message.
//
//     BEGIN_DISPATCH_MAP(CMyCtrl, COleControl)
//         DISP_FUNCTION_ID(CMyCtrl, "SetRatio", 40, SetRatio, VT_BOOL, VTS_I2)
//     END_DISPATCH_MAP()
//
// Events: FireEvent calls every connected sink's Invoke with the dispatch id and no
// arguments, on the calling thread; nothing is fired while the container froze events.
//
// Lifetime: objects start with one reference (the factory's); the last Release destroys the
// window and deletes the object. Each living control holds a lock on the module.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <ocidl.h>
#include <olectl.h>
#include <utility>
#include <vector>
#include "platform/Exceptions.h"
#include "platform/OleObjectFactory.h"
#include "platform/Wnd.h"

class COleControl;

// --- Dispatch maps --------------------------------------------------------------------

using AFX_DISPCALL = HRESULT (*)(COleControl* control, DISPPARAMS* params, VARIANT* result, UINT* puArgErr);

struct AFX_DISPMAP_ENTRY {
    LPCWSTR lpszName;
    DISPID dispid;
    AFX_DISPCALL pfn;  // null ends the table
};

struct AFX_DISPMAP {
    const AFX_DISPMAP* (*pfnGetBaseMap)();
    const AFX_DISPMAP_ENTRY* lpEntries;
};

// Argument and result conversions by C++ type.
template <class T>
struct AfxDispType;
template <>
struct AfxDispType<short> {
    static constexpr VARTYPE vt = VT_I2;
    static short From(const VARIANT& v) { return v.iVal; }
    static void To(VARIANT& v, short x) {
        v.vt = VT_I2;
        v.iVal = x;
    }
};
template <>
struct AfxDispType<long> {
    static constexpr VARTYPE vt = VT_I4;
    static long From(const VARIANT& v) { return v.lVal; }
    static void To(VARIANT& v, long x) {
        v.vt = VT_I4;
        v.lVal = x;
    }
};
template <>
struct AfxDispType<BOOL> {
    static constexpr VARTYPE vt = VT_BOOL;
    static BOOL From(const VARIANT& v) { return v.boolVal != VARIANT_FALSE; }
    static void To(VARIANT& v, BOOL x) {
        v.vt = VT_BOOL;
        v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE;
    }
};
template <>
struct AfxDispType<BSTR> {
    static constexpr VARTYPE vt = VT_BSTR;
    static BSTR From(const VARIANT& v) { return v.bstrVal; }
    static void To(VARIANT& v, BSTR x) {
        v.vt = VT_BSTR;
        v.bstrVal = x;
    }
};
template <>
struct AfxDispType<LPCWSTR> {
    static constexpr VARTYPE vt = VT_BSTR;
    static LPCWSTR From(const VARIANT& v) { return v.bstrVal ? v.bstrVal : L""; }
};

// Converts argument `index` (0 = first) of params to type vt into holder.
HRESULT AfxDispGetArg(DISPPARAMS* params, UINT index, VARTYPE vt, VARIANT& holder, UINT* puArgErr);
// Frees the holders of a call.
void AfxDispClearArgs(VARIANT* holders, UINT count);

template <auto Fn>
struct AfxDispThunk;
template <class C, class R, class... A, R (C::*Fn)(A...)>
struct AfxDispThunk<Fn> {
    static HRESULT Call(COleControl* control, DISPPARAMS* params, VARIANT* result, UINT* puArgErr) {
        constexpr UINT count = sizeof...(A);
        if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
        if (params->cArgs != count) return DISP_E_BADPARAMCOUNT;
        VARIANT holders[count + 1];
        for (UINT i = 0; i <= count; ++i) VariantInit(&holders[i]);
        constexpr VARTYPE types[count + 1] = {AfxDispType<A>::vt..., VT_EMPTY};
        for (UINT i = 0; i < count; ++i) {
            HRESULT hr = AfxDispGetArg(params, i, types[i], holders[i], puArgErr);
            if (FAILED(hr)) {
                AfxDispClearArgs(holders, count);
                return hr;
            }
        }
        Invoke(static_cast<C*>(control), holders, result, std::index_sequence_for<A...>{});
        AfxDispClearArgs(holders, count);
        return S_OK;
    }

private:
    template <size_t... I>
    static void Invoke(C* self, VARIANT* holders, VARIANT* result, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            (self->*Fn)(AfxDispType<A>::From(holders[I])...);
            (void)holders;
        } else {
            R value = (self->*Fn)(AfxDispType<A>::From(holders[I])...);
            if (result)
                AfxDispType<R>::To(*result, value);
            else if constexpr (std::is_same_v<R, BSTR>)
                SysFreeString(value);
            (void)holders;
        }
    }
};

#define DECLARE_DISPATCH_MAP()                      \
protected:                                          \
    static const AFX_DISPMAP* GetThisDispatchMap(); \
    const AFX_DISPMAP* GetDispatchMap() const override;

#define BEGIN_DISPATCH_MAP(theClass, baseClass)           \
    const AFX_DISPMAP* theClass::GetDispatchMap() const { \
        return GetThisDispatchMap();                      \
    }                                                     \
    const AFX_DISPMAP* theClass::GetThisDispatchMap() {   \
        using TheBaseDispClass = baseClass;               \
        static const AFX_DISPMAP_ENTRY afxDispEntries[] = {
// The result and parameter codes after the member are accepted for readers' sake; the
// member's signature decides the conversions.
#define DISP_FUNCTION_ID(theClass, szExternalName, dispid, pfnMember, ...) \
    {L##szExternalName, (DISPID)(dispid), &AfxDispThunk<&theClass::pfnMember>::Call},

#define END_DISPATCH_MAP()                                                                         \
    { nullptr, 0, nullptr }                                                                        \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_DISPMAP afxDispMap = {&TheBaseDispClass::GetThisDispatchMap, afxDispEntries}; \
    return &afxDispMap;                                                                            \
    }

// --- Property exchange ----------------------------------------------------------------

// Moves the control's persistent properties between the object and a stream or a property
// bag, in one order for loading and saving.
class CPropExchange {
public:
    virtual ~CPropExchange() = default;
    BOOL IsLoading() const { return m_bLoading; }
    // The version read from storage (the control's own while saving).
    DWORD GetVersion() const { return m_dwVersion; }
    // Stores dwVersion, or reads the stored one (dwVersion when there is none).
    virtual BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault) = 0;
    // A missing value on load gives lDefault.
    virtual BOOL ExchangeLong(LPCWSTR pszName, long& lValue, long lDefault) = 0;

protected:
    BOOL m_bLoading = FALSE;
    DWORD m_dwVersion = 0;
};

BOOL PX_Long(CPropExchange* pPX, LPCWSTR pszName, long& lValue, long lDefault);

// --- The control ----------------------------------------------------------------------

class COleControl : public CWnd,
                    public COleCreatable,
                    public IOleObject,
                    public IOleInPlaceObject,
                    public IOleInPlaceActiveObject,
                    public IOleControl,
                    public IViewObject2,
                    public IPersistStreamInit,
                    public IPersistPropertyBag,
                    public IProvideClassInfo2,
                    public IConnectionPointContainer,
                    public ISpecifyPropertyPages,
                    public IDispatch {
    DECLARE_DYNAMIC(COleControl)
public:
    COleControl();
    ~COleControl() override;

    // The dispatch interface and the event interface of the type library.
    void InitializeIIDs(const IID* piidPrimary, const IID* piidEvents);

    // Calls every connected event sink with dispid and no arguments.
    void FireEvent(DISPID dispid);

    // Makes the window inside the site's window when needed and activates the control in
    // place; with bUIActivate also makes it the active object of the container's frame
    // and gives it the focus. S_OK when active.
    HRESULT OnActivateInPlace(BOOL bUIActivate, LPMSG pMsg);
    BOOL IsInPlaceActive() const { return m_bInPlaceActive; }
    BOOL IsUIActive() const { return m_bUIActive; }

    // The client site, not add-ref'ed (null before the container set it).
    IOleClientSite* GetClientSite() const { return m_pClientSite; }

    // Runs the property frame with the control's pages (the "Properties" verb).
    virtual HRESULT OnProperties(HWND hWndParent);

    // --- IUnknown ---
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    HRESULT ExternalQueryInterface(REFIID riid, void** ppv) override { return QueryInterface(riid, ppv); }
    ULONG ExternalRelease() override { return Release(); }

    // --- IOleObject ---
    STDMETHODIMP SetClientSite(IOleClientSite* pClientSite) override;
    STDMETHODIMP GetClientSite(IOleClientSite** ppClientSite) override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD dwSaveOption) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override;
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** ppDataObject) override;
    STDMETHODIMP DoVerb(LONG iVerb, LPMSG lpmsg, IOleClientSite* pActiveSite, LONG lindex, HWND hwndParent,
                        LPCRECT lprcPosRect) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) override;
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* pClsid) override;
    STDMETHODIMP GetUserType(DWORD dwFormOfType, LPOLESTR* pszUserType) override;
    STDMETHODIMP SetExtent(DWORD dwDrawAspect, SIZEL* psizel) override;
    STDMETHODIMP GetExtent(DWORD dwDrawAspect, SIZEL* psizel) override;
    STDMETHODIMP Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection) override;
    STDMETHODIMP Unadvise(DWORD dwConnection) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** ppenumAdvise) override;
    STDMETHODIMP GetMiscStatus(DWORD dwAspect, DWORD* pdwStatus) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // --- IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject ---
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT lprcPosRect, LPCRECT lprcClipRect) override;
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(LPMSG lpmsg) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // --- IOleControl ---
    STDMETHODIMP GetControlInfo(CONTROLINFO* pCI) override;
    STDMETHODIMP OnMnemonic(MSG*) override { return S_OK; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
    STDMETHODIMP FreezeEvents(BOOL bFreeze) override;

    // --- IViewObject2 ---
    STDMETHODIMP Draw(DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd, HDC hdcTargetDev,
                      HDC hdcDraw, LPCRECTL lprcBounds, LPCRECTL lprcWBounds,
                      BOOL(STDMETHODCALLTYPE* pfnContinue)(ULONG_PTR), ULONG_PTR dwContinue) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** ppColorSet) override;
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* pAdvSink) override;
    STDMETHODIMP GetAdvise(DWORD* pAspects, DWORD* pAdvf, IAdviseSink** ppAdvSink) override;
    STDMETHODIMP GetExtent(DWORD dwDrawAspect, LONG lindex, DVTARGETDEVICE* ptd, LPSIZEL lpsizel) override;

    // --- IPersist, IPersistStreamInit, IPersistPropertyBag ---
    STDMETHODIMP GetClassID(CLSID* pClassID) override;
    STDMETHODIMP IsDirty() override { return m_bModified ? S_OK : S_FALSE; }
    STDMETHODIMP Load(LPSTREAM pStm) override;
    STDMETHODIMP Save(LPSTREAM pStm, BOOL fClearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* pCbSize) override;
    STDMETHODIMP InitNew() override;
    STDMETHODIMP Load(IPropertyBag* pPropBag, IErrorLog* pErrorLog) override;
    STDMETHODIMP Save(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL fSaveAllProperties) override;

    // --- IProvideClassInfo2 ---
    STDMETHODIMP GetClassInfo(ITypeInfo** ppTI) override;
    STDMETHODIMP GetGUID(DWORD dwGuidKind, GUID* pGUID) override;

    // --- IConnectionPointContainer ---
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

    // --- ISpecifyPropertyPages ---
    STDMETHODIMP GetPages(CAUUID* pPages) override;

    // --- IDispatch ---
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

protected:
    // The class id of the control.
    virtual const CLSID& GetControlClassID() const = 0;
    // OLEMISC_ flags reported to containers.
    virtual DWORD GetMiscStatus() const { return 0; }
    // The class ids of the property pages; count gets their number.
    virtual const CLSID* GetPropPageIDs(ULONG& count) const {
        count = 0;
        return nullptr;
    }
    // Loads the type library (default: resource TYPELIB 1 of this module).
    virtual HRESULT GetTypeLib(LCID lcid, ITypeLib** ppTypeLib);
    // Interfaces beyond the base's (E_NOINTERFACE by default); add-ref the answer.
    virtual HRESULT QueryExtraInterface(REFIID riid, void** ppv);
    // Persistent properties: the version, then the stock ones (the extent).
    virtual void DoPropExchange(CPropExchange* pPX);
    // Properties back to their defaults (a new control, or before a load).
    virtual void OnResetState();
    // Paints the control into a device context for IViewObject::Draw (default: the window
    // prints itself there, or the window colour without a window).
    virtual void OnDraw(HDC hdc, const RECT& rcBounds);
    // The version that DoPropExchange stores.
    virtual DWORD GetControlVersion() const { return 0x00010000; }

    static const AFX_DISPMAP* GetThisDispatchMap();
    virtual const AFX_DISPMAP* GetDispatchMap() const;
    // The entry of a dispatch id, searching the class's map and its bases'.
    const AFX_DISPMAP_ENTRY* FindDispatchEntry(DISPID dispid) const;

    void PostNcDestroy() override {}

    // The window that OnActivateInPlace makes: a child of parent at pos.
    virtual BOOL CreateControlWindow(HWND hWndParent, const RECT& rcPos);

    HRESULT GetDispatchTypeInfo(ITypeInfo** ppTI);
    void ReleaseInPlaceSite();

    ULONG m_refs = 1;
    const IID* m_piidPrimary = nullptr;
    const IID* m_piidEvents = nullptr;
    IOleClientSite* m_pClientSite = nullptr;
    IOleInPlaceSite* m_pInPlaceSite = nullptr;
    IOleInPlaceFrame* m_pInPlaceFrame = nullptr;
    IOleInPlaceUIWindow* m_pInPlaceDoc = nullptr;
    IOleAdviseHolder* m_pOleAdviseHolder = nullptr;
    IAdviseSink* m_pViewAdviseSink = nullptr;
    DWORD m_viewAdviseAspects = 0;
    DWORD m_viewAdviseFlags = 0;
    ITypeInfo* m_pTypeInfo = nullptr;
    BOOL m_bInPlaceActive = FALSE;
    BOOL m_bUIActive = FALSE;
    BOOL m_bModified = FALSE;
    int m_nFreezeEvents = 0;
    SIZEL m_extent{2540, 2540};  // HIMETRIC

private:
    // The connection point of the event interface.
    class XConnectionPoint : public IConnectionPoint {
    public:
        explicit XConnectionPoint(COleControl* control) : m_control(control) {}
        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
        STDMETHODIMP_(ULONG) AddRef() override { return m_control->AddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_control->Release(); }
        STDMETHODIMP GetConnectionInterface(IID* pIID) override;
        STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
        STDMETHODIMP Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
        STDMETHODIMP Unadvise(DWORD dwCookie) override;
        STDMETHODIMP EnumConnections(IEnumConnections** ppEnum) override;

        std::vector<std::pair<DWORD, IDispatch*>> m_sinks;
        DWORD m_nextCookie = 1;

    private:
        COleControl* m_control;
    };
    XConnectionPoint m_xEvents{this};
};
