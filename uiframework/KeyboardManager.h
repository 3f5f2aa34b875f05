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

class CWnd;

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
    // Frees both table copies (module exit).
    static void CleanUp();

};

extern CKvoPKeyboardManager* kvoKeyboardManager;
