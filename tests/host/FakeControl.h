// A stand-in for the whiteboard control's automation object: it records each call with its
// arguments and answers a preset result per dispatch id (VT_EMPTY when none is set), or
// fails every call.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <map>
#include <string>
#include <vector>

// Pretends to be an IDispatch automation object for tests. Invoke appends each call to calls in
// argument order, then answers from the argument-keyed table, else from the dispatch-id table,
// else leaves the result alone. The Set helpers fill those two tables, which own their VARIANTs
// until they are replaced or the fake is destroyed. Setting answer to a failure code makes every
// later Invoke record its call and then fail. CountOf and LastOf read back what was recorded.
class FakeControl : public IDispatch {
public:
    // One recorded Invoke: types lists every argument's VARTYPE, values holds only the VT_I4 and
    // VT_I2 ones, and text holds the last string argument.
    struct Call {
        DISPID dispid;
        WORD flags;
        std::vector<VARTYPE> types;
        std::vector<long> values;  // integer arguments in call order
        std::wstring text;
    };
    std::vector<Call> calls;
    HRESULT answer = S_OK;
    // Starts at 1 and only counts, because Release never deletes; the test that owns the fake
    // decides its lifetime.
    LONG refs = 1;

    ~FakeControl() {
        for (auto& [id, v] : m_results) VariantClear(&v);
        for (auto& [key, v] : m_argumentResults) VariantClear(&v);
    }
    void SetBool(DISPID id, bool value) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BOOL;
        v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        Set(id, v);
    }
    void SetShort(DISPID id, short value) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I2;
        v.iVal = value;
        Set(id, v);
    }
    void SetText(DISPID id, const wchar_t* text) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(text);
        Set(id, v);
    }
    // Answers for calls whose first argument is `argument` (slot numbers, for example);
    // they come before the answer set for the dispatch id alone.
    void SetTextFor(DISPID id, long argument, const wchar_t* text) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(text);
        SetFor(id, argument, v);
    }
    void SetBoolFor(DISPID id, long argument, bool value) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BOOL;
        v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        SetFor(id, argument, v);
    }
    int CountOf(DISPID id) const {
        int n = 0;
        for (const auto& c : calls) n += c.dispid == id;
        return n;
    }
    // The pointer points into calls, so a later Invoke that grows the vector can leave it
    // dangling; copy what is needed before calling again.
    const Call* LastOf(DISPID id) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->dispid == id) return &*it;
        return nullptr;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    // With no type information and no GetIDsOfNames, callers can reach the fake only by dispatch
    // id.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* pResult,
                                     EXCEPINFO* excep, UINT*) override {
        Call call{dispid, flags, {}, {}, {}};
        for (int i = (int)params->cArgs - 1; i >= 0; --i) {  // the last argument comes first
            const VARIANT& v = params->rgvarg[i];
            call.types.push_back(v.vt);
            if (v.vt == VT_I4) call.values.push_back(v.lVal);
            if (v.vt == VT_I2) call.values.push_back(v.iVal);
            // A call with two strings keeps only the later one in call order.
            if (v.vt == VT_BSTR) call.text = v.bstrVal;
        }
        calls.push_back(call);
        // The call is recorded before failing, so tests can still check what was attempted;
        // pResult is left untouched.
        if (FAILED(answer)) {
            if (excep) excep->bstrDescription = SysAllocString(L"refused");
            return answer;
        }
        if (!call.values.empty()) {
            // The key is the first integer argument, not necessarily the first argument: for
            // arguments (L"a", 3) the key is 3.
            auto byArgument = m_argumentResults.find({dispid, call.values[0]});
            if (byArgument != m_argumentResults.end()) {
                // A match answers even when pResult is null, so the dispatch-id answer is never
                // consulted for that call.
                if (pResult) VariantCopy(pResult, &byArgument->second);
                return S_OK;
            }
        }
        auto it = m_results.find(dispid);
        // With no answer set for the id, pResult keeps whatever the caller put there.
        if (pResult && it != m_results.end()) VariantCopy(pResult, &it->second);
        return S_OK;
    }

private:
    // Frees the VARIANT an earlier answer for the same id held, such as its BSTR, before the map
    // takes ownership of the new one.
    void Set(DISPID id, VARIANT v) {
        auto it = m_results.find(id);
        if (it != m_results.end()) VariantClear(&it->second);
        m_results[id] = v;
    }
    void SetFor(DISPID id, long argument, VARIANT v) {
        auto it = m_argumentResults.find({id, argument});
        if (it != m_argumentResults.end()) VariantClear(&it->second);
        m_argumentResults[{id, argument}] = v;
    }
    std::map<DISPID, VARIANT> m_results;
    std::map<std::pair<DISPID, long>, VARIANT> m_argumentResults;
};
