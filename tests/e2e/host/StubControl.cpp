// A stand-in for the whiteboard control's file in the end-to-end folder: it registers
// nothing, so the program starts without a control and every call to it is a no-op.
#include <windows.h>

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
    return S_OK;
}
