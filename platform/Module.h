// The module handles the framework uses: the instance handle of the module that holds the
// code (the program or the DLL this library is linked into) and the resource handle that
// strings, dialogs, menus and bitmaps are loaded from. Both default to the module that
// contains this code, so they are right inside a DLL too. The resource handle may be
// pointed at a resource-only language module.
#pragma once
#include <windows.h>

HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE module);
HINSTANCE AfxGetResourceHandle();
// A null handle puts back the default: the instance handle.
void AfxSetResourceHandle(HINSTANCE module);

// Loads resources from another module for the lifetime of the object, then puts back the
// handle that was current when it was made.
class CResourceSwitch {
public:
    explicit CResourceSwitch(HINSTANCE module) : m_previous(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
    ~CResourceSwitch() { AfxSetResourceHandle(m_previous); }
    CResourceSwitch(const CResourceSwitch&) = delete;
    CResourceSwitch& operator=(const CResourceSwitch&) = delete;

private:
    HINSTANCE m_previous;
};
