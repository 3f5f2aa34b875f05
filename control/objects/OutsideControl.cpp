/*
 * Registry, screen-capture and message-loop helpers for the media objects' outside controls.
 */
#include "control/objects/OutsideControl.h"

#include "control/base/Colours.h"
#include "control/base/FileUtil.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"

bool IsInprocServerInstalled(const wchar_t* serverKey) {
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, serverKey, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    wchar_t file[MAX_PATH] = {};
    // One character is held back, and the buffer starts zeroed, so a stored value without a
    // terminating null still ends in one.
    DWORD size = sizeof file - sizeof(wchar_t), type = 0;
    const LONG read = ::RegQueryValueExW(handle, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(file), &size);
    ::RegCloseKey(handle);
    // A value of any other type, or an empty one, counts as not installed even when the read
    // succeeds.
    return read == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) && file[0] && FileExists(file);
}

bool SaveWindowPicture(HWND window, int width, int height, const wchar_t* path) {
    if (!window || width <= 0 || height <= 0) return false;
    HDC source = ::GetDC(window);
    bool saved = false;
    {
        CMemDC mem(AfxDCFromHandle(source), width, height, kColourWhite);
        ::BitBlt(mem.GetSafeHdc(), 0, 0, width, height, source, 0, 0, SRCCOPY);
        // The bitmap is taken out of the memory DC before it is saved.
        mem.DeselectBitmap();
        saved = CPictureWriter::SaveBitmap(mem.GetBitmap(), path);
    }
    ::ReleaseDC(window, source);
    return saved;
}

void RunLoopWhile(const int& flag, const HWND& window) {
    // Both arguments are references, so a handler run by the dispatch below can clear either one
    // and end the loop.
    while (flag && window) {
        MSG msg;
        // GetMessageW returns 0 only for WM_QUIT; posting it again lets the caller's own loop see
        // the quit as well.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage((int)msg.wParam);
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
