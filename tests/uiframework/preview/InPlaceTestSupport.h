// A server document that counts its border renegotiations, and in-place frames showing a
// view of such a document, in the container's frame of tests/support/FakeInPlaceFrame.h.
#pragma once
#include <windows.h>
#include <oleidl.h>
#include <gtest/gtest.h>
#include <vector>
#include "platform/OleServerDoc.h"
#include "platform/View.h"
#include "tests/support/FakeInPlaceFrame.h"
#include "uiframework/frames/OleIPFrameWnd.h"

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
