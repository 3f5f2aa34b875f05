// Control containment: a window that holds an ActiveX control by its class id.
//
// COleControlWnd::CreateControl makes the control, gives it a site (client site, in-place
// site and frame, control site, ambient properties), activates it in place as a child
// window of the parent with the given id, and connects an event sink to the control's
// default event interface. The COleControlWnd object becomes the permanent wrapper of the
// control's window (its messages stay the control's own), unless the control is served by
// the same module and wraps its window itself. Methods are called through
// InvokeHelper (see OleDispatchDriver.h for the parameter codes and the exceptions).
//
// Events go to an event target, by default the parent window when it derives from
// COleEventSink. An event-sink map implements it:
//
//     class CMainFrame : public CFrameWnd, public COleEventSink {
//         DECLARE_EVENTSINK_MAP()
//         void OnBoardExit();
//     };
//     BEGIN_EVENTSINK_MAP(CMainFrame)
//         ON_EVENT(CMainFrame, 2105, 3, OnBoardExit, VTS_NONE)
//     END_EVENTSINK_MAP()
//
// Handlers take no arguments (the events of the controls used here have none).
//
// Keyboard messages reach the control's accelerator handling when the container's message
// loop offers them to PreTranslateMessage of the windows above the focus, as the framework's
// application loop does (CWinApp::PreTranslateMessage).
//
// The process must have initialised OLE on this thread (AfxEnableControlContainer).
#pragma once
#include <windows.h>
#include <ole2.h>
#include <ocidl.h>
#include "platform/OleDispatchDriver.h"
#include "platform/Wnd.h"

// Initialises OLE for the calling thread once (a program's user-interface thread);
// AfxOleTerm undoes it. Inside a DLL the host owns OLE and nothing is initialised.
BOOL AfxEnableControlContainer();
void AfxOleTerm();

// TRUE when hWnd is hWndOuter or lies inside it through parent links, whatever the
// windows' styles: a pop-up window re-parented into a control counts as inside it.
BOOL AfxIsWindowWithin(HWND hWndOuter, HWND hWnd);

class COleEventSink {
public:
    virtual ~COleEventSink() = default;
    // TRUE when a handler took the event of the control with child id nCtrlID.
    virtual BOOL OnControlEvent(UINT nCtrlID, DISPID dispid, DISPPARAMS* pParams) = 0;
};

class COleControlSite;

class COleControlWnd : public CWnd {
    DECLARE_DYNAMIC(COleControlWnd)
public:
    COleControlWnd() = default;
    ~COleControlWnd() override;

    // Creates and activates the control; FALSE (nothing left behind) when the class is not
    // registered, creation fails or the control makes no window. WS_VISIBLE in dwStyle shows
    // it.
    BOOL CreateControl(REFCLSID clsid, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID);
    // Deactivates and closes the control and lets go of it and of its window.
    BOOL DestroyWindow() override;

    // The event target in place of the parent (null: events are dropped).
    void SetEventSink(COleEventSink* pSink);

    // The control's interfaces (not add-ref'ed), null without a control.
    IDispatch* GetControlDispatch() const;
    IOleObject* GetControlObject() const;
    IUnknown* GetControlUnknown() const;

    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);

    // Keyboard and wheel messages for the control or a window inside it go to the control's
    // in-place active object; TRUE when it took the message.
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    COleControlSite* m_pSite = nullptr;
};

// --- Event-sink maps --------------------------------------------------------------------

#define DECLARE_EVENTSINK_MAP() \
public:                         \
    BOOL OnControlEvent(UINT nCtrlID, DISPID dispid, DISPPARAMS* pParams) override;

#define BEGIN_EVENTSINK_MAP(theClass)                                              \
    BOOL theClass::OnControlEvent(UINT afxCtrlID, DISPID afxDispid, DISPPARAMS*) { \
        using ThisClass = theClass;                                                \
        struct AfxEventEntry {                                                     \
            UINT nCtrlID;                                                          \
            DISPID dispid;                                                         \
            void (ThisClass::*pfn)();                                              \
        };                                                                         \
        static const AfxEventEntry afxEntries[] = {
// The parameter codes after the handler are accepted for readers' sake and not used.
#define ON_EVENT(theClass, id, dispid, memberFxn, ...) {(UINT)(id), (DISPID)(dispid), &theClass::memberFxn},

#define END_EVENTSINK_MAP()                                             \
    { 0, 0, nullptr }                                                   \
    }                                                                   \
    ;                                                                   \
    for (const AfxEventEntry& e : afxEntries) {                         \
        if (e.pfn && e.nCtrlID == afxCtrlID && e.dispid == afxDispid) { \
            (this->*e.pfn)();                                           \
            return TRUE;                                                \
        }                                                               \
    }                                                                   \
    return FALSE;                                                       \
    }
