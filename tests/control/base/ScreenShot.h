// What a window shows on the screen, copied into a memory DC for its pixels to be read and kept
// as a render beside the test program for a person to look at.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include "control/base/FileUtil.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"

struct ScreenShot {
    std::unique_ptr<CMemDC> dc;
    COLORREF At(int x, int y) const { return ::GetPixel(*dc, x, y); }
};

// Copies the client area of the window as the screen shows it now into a memory DC first filled
// with `background`, and saves it as renders\<name>.png in the test program's folder.
inline ScreenShot ShootClient(HWND wnd, COLORREF background, const wchar_t* name) {
    RECT client{};
    ::GetClientRect(wnd, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    ScreenShot shot;
    shot.dc = std::make_unique<CMemDC>(width, height, background);
    POINT origin{0, 0};
    ::ClientToScreen(wnd, &origin);
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(*shot.dc, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    const std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders";
    ::CreateDirectoryW(dir.c_str(), nullptr);
    CPictureWriter::SaveBitmap(shot.dc->GetBitmap(), (dir + L"\\" + name + L".png").c_str());
    return shot;
}
