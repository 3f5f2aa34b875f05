#include "control/objects/VideoCapture.h"

#include <windows.h>
#include <objbase.h>
#include <strmif.h>

namespace {

// The system's device enumerator and its category of video inputs.
const CLSID kSystemDeviceEnum = {0x62BE5D10, 0x60EB, 0x11D0, {0xBD, 0x3B, 0x00, 0xA0, 0xC9, 0x11, 0xCE, 0x86}};
const CLSID kVideoInputCategory = {0x860BB310, 0x5D01, 0x11D0, {0xBD, 0x3B, 0x00, 0xA0, 0xC9, 0x11, 0xCE, 0x86}};
const IID kCreateDevEnum = {0x29840822, 0x5B84, 0x11D0, {0xBD, 0x3B, 0x00, 0xA0, 0xC9, 0x11, 0xCE, 0x86}};

}  // namespace

bool HasVideoCaptureDevice() {
    const HRESULT init = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool found = false;
    ICreateDevEnum* devices = nullptr;
    if (SUCCEEDED(
            ::CoCreateInstance(kSystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, kCreateDevEnum, (void**)&devices)) &&
        devices) {
        IEnumMoniker* monikers = nullptr;
        // S_FALSE (and no enumerator) when the category is empty.
        if (devices->CreateClassEnumerator(kVideoInputCategory, &monikers, 0) == S_OK && monikers) {
            IMoniker* first = nullptr;
            found = monikers->Next(1, &first, nullptr) == S_OK && first;
            if (first) first->Release();
            monikers->Release();
        }
        devices->Release();
    }
    if (SUCCEEDED(init)) ::CoUninitialize();
    return found;
}

bool CaptureVideoFrame(const CString&) {
    return false;
}
