// The windowed editor Tavlix51E.
#include <windows.h>

#include "edithost/EditHostApp.h"

namespace {
CEditHostApp theApp;
}

// Hands startup to the framework, which runs the application object's initialisation and message
// loop.
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow) {
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
