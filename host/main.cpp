// The full-screen whiteboard program Tavlix51B.
#include <windows.h>

#include "host/BoardApp.h"

namespace {
// Built before wWinMain runs, this one application object is what AfxWinMain drives.
CBoardApp theApp;
}

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow) {
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
