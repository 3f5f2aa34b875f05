// CKvoPKeyboardPage: the keyboard page of the customization sheet (keys of the frame's
// accelerator table assigned to catalogued commands).
#pragma once
#include <windows.h>
#include "platform/Frame.h"
#include "platform/PropertySheet.h"
#include "uiframework/CustomizeSheetIds.h"

class CKvoPKeyboardPage : public CPropertyPage {
public:
    explicit CKvoPKeyboardPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE)
        : CPropertyPage(IDD_KVO_KEYBOARD_PAGE), m_pParentFrame(pParentFrame), m_bAutoSet(bAutoSet) {}
    void SetAllCommandsCategory(LPCWSTR lpszCategory) { m_strAllCommands = lpszCategory; }

protected:
    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSet;
    CString m_strAllCommands;
};
