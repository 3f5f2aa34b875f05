// Looks for the full-screen program's tool panel "Tavlix-Panel" for up to 30 seconds,
// reports where it is and ends the program through the panel's Exit command. Exit code 0
// when the panel came and the program ended, 1 otherwise.
#include <windows.h>

#include <cstdio>

int wmain() {
    HWND panel = nullptr;
    for (int i = 0; i < 300 && !(panel && IsWindowVisible(panel)); ++i) {
        panel = FindWindowW(nullptr, L"Tavlix-Panel");
        if (!panel) Sleep(100);
    }
    if (!panel) {
        fprintf(stderr, "no tool panel appeared\n");
        return 1;
    }
    RECT r{};
    GetWindowRect(panel, &r);
    printf("tool panel at (%ld, %ld)-(%ld, %ld)\n", r.left, r.top, r.right, r.bottom);
    DWORD pid = 0;
    GetWindowThreadProcessId(panel, &pid);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    PostMessageW(panel, WM_COMMAND, 54000, 0);
    const bool ended = !process || WaitForSingleObject(process, 15000) == WAIT_OBJECT_0;
    if (process) CloseHandle(process);
    if (!ended) fprintf(stderr, "the program did not end after Exit\n");
    return ended ? 0 : 1;
}
