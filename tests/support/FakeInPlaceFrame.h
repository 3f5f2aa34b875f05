// A container's frame as a server active in place sees it: its window and border rectangle,
// the border space it was asked for and was told, and whether it refuses the space. Lives on
// the stack; the reference count shows whether a server still holds it.
#pragma once
#include <windows.h>
#include <oleidl.h>
#include <vector>

class CContainerFrame : public IOleInPlaceFrame {
public:
    explicit CContainerFrame(HWND hwndFrame) : hwnd(hwndFrame) { ::GetClientRect(hwnd, &border); }
    HWND hwnd;
    RECT border{};
    BOOL refuse = FALSE;
    std::vector<BORDERWIDTHS> requested, set;
    LONG refs = 1;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
        if (riid == IID_IUnknown || riid == IID_IOleWindow || riid == IID_IOleInPlaceUIWindow ||
            riid == IID_IOleInPlaceFrame) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    STDMETHODIMP_(ULONG) Release() override { return --refs; }
    STDMETHODIMP GetWindow(HWND* phwnd) override {
        *phwnd = hwnd;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetBorder(LPRECT lprectBorder) override {
        *lprectBorder = border;
        return S_OK;
    }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS widths) override {
        requested.push_back(*widths);
        return refuse ? INPLACE_E_NOTOOLSPACE : S_OK;
    }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override {
        set.push_back(widths ? *widths : BORDERWIDTHS{});
        return S_OK;
    }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }
};
