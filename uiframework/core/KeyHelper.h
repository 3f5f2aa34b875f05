// CKvoPKeyHelper: the display text of one accelerator entry, such as "Ctrl+Shift+F5": the
// modifier names (Ctrl, Shift, Alt) each followed by "+", then the key's name as the keyboard
// layout spells it, or the entry's character for entries without FVIRTKEY.
#pragma once
#include <windows.h>
#include "platform/Object.h"
#include "platform/String.h"

class CKvoPKeyHelper : public CObject {
public:
    // The entry is borrowed, not owned.
    explicit CKvoPKeyHelper(const ACCEL* lpAccel = nullptr) : m_lpAccel(lpAccel) {}
    void SetAccelerator(const ACCEL* lpAccel) { m_lpAccel = lpAccel; }
    // An empty text for no entry.
    void Format(CString& str) const;

protected:
    // Appends the key's name ("Pause" for VK_PAUSE), lower case with its first letter
    // upper-cased; with bLast FALSE a "+" follows.
    static void AppendKeyName(CString& str, UINT uiVirtKey, BOOL bLast = FALSE);

    const ACCEL* m_lpAccel;
};
