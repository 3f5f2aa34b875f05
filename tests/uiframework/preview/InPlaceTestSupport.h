// A container's frame as a server sees it (its window, border and what it was asked), a
// server document that counts its border renegotiations, and in-place frames showing a view
// of such a document.
#pragma once
#include <windows.h>
#include <oleidl.h>
#include <gtest/gtest.h>
#include <vector>
#include "platform/OleServerDoc.h"
#include "platform/View.h"
#include "uiframework/OleIPFrameWnd.h"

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

class CCountingServerDoc : public COleServerDoc {
public:
    int renegotiations = 0;
    void OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL bFrame) override {
        if (!lpRectBorder && bFrame) renegotiations++;
        COleServerDoc::OnResizeBorder(lpRectBorder, lpUIWindow, bFrame);
    }
};

class CServerView : public CView {
    DECLARE_DYNCREATE(CServerView)
};

// Creates the frame (disabled, so that the activations a test sends stay the only ones) with
// a view of doc as its active view when doc is given.
inline BOOL CreateInPlaceFrame(CKvoPOleIPFrameWnd* frame, int x, CDocument* doc = nullptr) {
    CCreateContext context;
    context.m_pNewViewClass = doc ? RUNTIME_CLASS(CServerView) : nullptr;
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, L"in place", WS_POPUP | WS_DISABLED, CRect(x, 10, x + 200, 150), nullptr, nullptr, 0,
                       doc ? &context : nullptr))
        return FALSE;
    if (doc) frame->SetActiveView(DYNAMIC_DOWNCAST(CView, frame->GetDlgItem(AFX_IDW_PANE_FIRST)), FALSE);
    return TRUE;
}

// A container's own frame window: another program's window, without a framework object.
inline HWND NewContainerWindow(int width = 400, int height = 300) {
    return ::CreateWindowExW(0, L"STATIC", L"container", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr,
                             nullptr);
}
