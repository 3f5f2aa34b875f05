#include "control/objects/FlashHostWnd.h"

#include "control/base/FileUtil.h"
#include "control/base/Units.h"

namespace {

const wchar_t kFlashServerKey[] = L"CLSID\\{D27CDB6E-AE6D-11cf-96B8-444553540000}\\InprocServer32";
constexpr int kGrabWidth = 400;
constexpr int kGrabHeight = 300;

}  // namespace

bool CFlashHostWnd::CheckFlashInstalled() {
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, kFlashServerKey, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    wchar_t file[MAX_PATH] = {};
    DWORD size = sizeof file - sizeof(wchar_t), type = 0;
    const LONG read = ::RegQueryValueExW(handle, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(file), &size);
    ::RegCloseKey(handle);
    return read == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) && file[0] && FileExists(file);
}

bool CFlashHostWnd::MakeThumbnail(const wchar_t*, const wchar_t*, int, int, int, int, int) {
    return false;
}

void CFlashHostWnd::Play(const RECT&, HWND, const wchar_t*) {}

SIZE CFlashHostWnd::GrabSize(int width, int height) {
    CPoint origin;
    CSize size(width, height);
    if (width < kGrabWidth || height < kGrabHeight)
        FitRectCentered(width, height, kGrabWidth, kGrabHeight, origin, size);
    CSize grab;
    origin = CPoint(0, 0);
    FitRectCentered(kGrabWidth, kGrabHeight, size.cx, size.cy, origin, grab);
    return SIZE{grab.cx, grab.cy};
}
