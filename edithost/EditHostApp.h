// CEditHostApp: the application object of the windowed editor Tavlix51E. At start it
// registers the whiteboard control lying beside the program and creates the frame that
// holds it.
#pragma once
#include <windows.h>
#include "platform/App.h"
#include "platform/String.h"

class CEditHostApp : public CWinApp {
public:
    CEditHostApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Loads Tavlix51.ocx from the program's folder and has it register itself. FALSE, after
    // a message naming the file, when it is missing or cannot register.
    BOOL RegisterBoardControl();
    // The control file beside the program.
    static CString ControlPath();

private:
    // The message that the control cannot start (ControlFailureText): the path of the
    // control's file that is missing when it did not load, else `whatFailed` with its path.
    static void ShowControlFailure(bool loaded, const wchar_t* whatFailed);

    BOOL m_oleStarted = FALSE;
};
