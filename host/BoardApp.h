// CBoardApp: the application object of the full-screen program. At start it registers the
// whiteboard control that lies beside the program, refuses to run twice, binds the language
// module and creates the hidden full-screen frame; at idle time it keeps the tool panel and
// the page bars in step with the control.
#pragma once
#include <windows.h>
#include "platform/App.h"
#include "uiframework/frames/Workspace.h"

class CBoardMain;

// The named mutex that keeps the program to one instance.
#define BOARD_INSTANCE_MUTEX L"TAVLIX50B_9D27E4C0_6A1B_4E93_B5F2_0C8D7E61A354"

class CBoardApp : public CWinApp, public CKvoPWorkspace {
public:
    CBoardApp();

    BOOL InitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    // Runs the framework's clean-up once, however often it is called.
    int ExitInstance() override;

    // Loads Tavlix51.ocx from the program's folder and has it register itself. FALSE (after
    // a message naming the file) when it is missing or cannot register; FALSE without a
    // message when COM cannot be started fresh.
    BOOL RegisterBoardControl();

    CBoardMain* GetBoardMain() const;
    BOOL IsSecondInstance() const { return m_secondInstance; }

private:
    BOOL m_secondInstance = FALSE;
    HANDLE m_hMutex = nullptr;
    BOOL m_oleInitialized = FALSE;
    BOOL m_exited = FALSE;
};
