// COlePropertyPage: a property page served from this module, shown by a container's
// property frame. The page is a dialog made from a template of the current resource
// module (or, when it has none, of this module) as a child of the frame's window.
// The base keeps no properties: Apply has nothing to write and the page is never dirty.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include "platform/OleObjectFactory.h"

class COlePropertyPage : public CObject, public COleCreatable, public IPropertyPage {
    DECLARE_DYNAMIC(COlePropertyPage)
public:
    // The dialog template and the string holding the page's caption.
    COlePropertyPage(UINT idTemplate, UINT idCaption);
    ~COlePropertyPage() override;

    HWND GetSafeHwnd() const { return m_hWnd; }

    // --- IUnknown ---
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override;
    HRESULT ExternalQueryInterface(REFIID riid, void** ppv) override { return QueryInterface(riid, ppv); }
    ULONG ExternalRelease() override { return Release(); }

    // --- IPropertyPage ---
    STDMETHODIMP SetPageSite(IPropertyPageSite* pPageSite) override;
    STDMETHODIMP Activate(HWND hWndParent, LPCRECT pRect, BOOL bModal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* pPageInfo) override;
    STDMETHODIMP SetObjects(ULONG cObjects, IUnknown** ppUnk) override;
    STDMETHODIMP Show(UINT nCmdShow) override;
    STDMETHODIMP Move(LPCRECT pRect) override;
    STDMETHODIMP IsPageDirty() override { return S_FALSE; }
    STDMETHODIMP Apply() override { return S_OK; }
    STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG* pMsg) override;

protected:
    UINT m_idTemplate;
    UINT m_idCaption;

private:
    // The module holding the template: the resource module, else this module.
    HINSTANCE TemplateModule() const;
    void ReleaseObjects();

    ULONG m_refs = 1;
    HWND m_hWnd = nullptr;
    IPropertyPageSite* m_pPageSite = nullptr;
    IUnknown** m_ppObjects = nullptr;
    ULONG m_cObjects = 0;
};
