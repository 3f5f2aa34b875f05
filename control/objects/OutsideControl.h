// Helpers for the outside ActiveX controls the media objects host (the media player and
// the Flash player).
#pragma once
#include <windows.h>

// True only when the class's InprocServer32 key under HKEY_CLASSES_ROOT (given as
// "CLSID\{...}\InprocServer32") opens, its default value reads and the file it names exists.
bool IsInprocServerInstalled(const wchar_t* serverKey);

// Saves what the window shows, width x height from its client area's top-left corner on a
// white bitmap, as a picture file (JPEG for ".jpg"); false when nothing could be saved.
bool SaveWindowPicture(HWND window, int width, int height, const wchar_t* path);

// A local message loop (get, translate, dispatch every message of the thread) while the flag
// is nonzero and the window exists. A quit message is posted again and ends the loop.
void RunLoopWhile(const int& flag, const HWND& window);
