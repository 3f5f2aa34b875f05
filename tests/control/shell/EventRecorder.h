// An event sink for the control's events in tests: it keeps the dispatch ids it is called with.
#pragma once
#include <vector>
#include "control/shell/Tavlix50Ids.h"

class CEventRecorder : public IDispatch {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
        // Hands out the same IDispatch pointer for the control's event interface as for IUnknown
        // and IDispatch, so the recorder can stand in as that interface.
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID__DTavlix50Events) {
            *ppv = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed and nothing is counted, so Release never deletes the recorder; it lives
    // as long as its owner's scope.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // Keeps only the dispatch id, in call order; the arguments and result are ignored.
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        events.push_back(id);
        return S_OK;
    }
    std::vector<DISPID> events;
};
