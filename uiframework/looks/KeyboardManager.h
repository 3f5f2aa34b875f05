// CKvoPKeyboardManager: the keeper of keyboard shortcuts. Its presence (the process-wide
// kvoKeyboardManager, made by the workspace) switches the shortcut features on; its work
// needs no object state, so the operations are static.
//
// Shortcut texts and key tests read a copy of the frame's accelerator table. Two copies are
// kept, one for the main frame and one for the other frames, each refreshed only when its
// frame's table changed, so asking the main frame and a child frame in turn copies nothing.
#pragma once
#include <windows.h>
#include "platform/String.h"

class CFrameWnd;
class CMultiDocTemplate;

class CKvoPKeyboardManager {
public:
    CKvoPKeyboardManager();
    virtual ~CKvoPKeyboardManager();
    CKvoPKeyboardManager(const CKvoPKeyboardManager&) = delete;
    CKvoPKeyboardManager& operator=(const CKvoPKeyboardManager&) = delete;

    // The text of the first entry of hAccel for the command (table order); FALSE and an empty
    // text when there is none or no table.
    static BOOL FindDefaultAccelerator(UINT uiCmd, CString& str, HACCEL hAccel, BOOL bIsMainFrame);
    // TRUE when an entry of hAccel has this key and exactly these fVirt flags.
    static BOOL IsKeyHandled(WORD nKey, BYTE fVirt, HACCEL hAccel, BOOL bIsMainFrame);
    // TRUE when the key gives a character in the current keyboard layout and state.
    static BOOL IsKeyPrintable(UINT nChar);
    // Numeric-keypad digits give the layout's character (unless Alt is down); letters and any
    // code while Alt is down come back unchanged; other codes upper-cased.
    static UINT TranslateCharToUpper(UINT nChar);
    // The same for a frame's default table; FALSE without a frame or a table.
    static BOOL FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsMainFrame);
    static BOOL IsKeyHandled(WORD nKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsMainFrame);

    // Builds a table from the entries and installs it on the frame (null: the main window
    // when it is a frame); the table is destroyed and FALSE answered when it is not installed.
    static BOOL UpdateAcceleratorTable(const ACCEL* lpAccel, int nSize, CFrameWnd* pWndFrame = nullptr);
    // Installs hAccel on the frame (null: the main window when it is a frame) and destroys the
    // frame's previous table; FALSE when there is no frame.
    static BOOL SetAcceleratorTable(HACCEL hAccelNew, CFrameWnd* pWndFrame = nullptr);
    // The same for a document template's shared table (null: as above): the template takes the
    // new table, the frames of its documents that used the old one use the new one, and the
    // old one is destroyed.
    static BOOL UpdateAcceleratorTable(CMultiDocTemplate* pTemplate, const ACCEL* lpAccel, int nSize,
                                       CFrameWnd* pWndFrame = nullptr);
    static BOOL SetAcceleratorTable(CMultiDocTemplate* pTemplate, HACCEL hAccelNew, CFrameWnd* pWndFrame = nullptr);
    // Puts back every multi-document template's table (of those with a shared menu) and then
    // the main frame's table from their resources (the ids they were loaded with).
    static void ResetAll();

    // Frees both table copies (module exit).
    static void CleanUp();
};

extern CKvoPKeyboardManager* kvoKeyboardManager;
