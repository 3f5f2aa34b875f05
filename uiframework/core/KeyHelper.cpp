/*
 * Builds an accelerator's display text: Format appends each set modifier through AppendKeyName,
 * then the key or character, and the keyboard layout supplies the key names.
 */
#include "uiframework/core/KeyHelper.h"
#include <cwctype>

void CKvoPKeyHelper::Format(CString& str) const {
    str.Empty();
    if (!m_lpAccel) return;
    if (m_lpAccel->fVirt & FCONTROL) AppendKeyName(str, VK_CONTROL);
    if (m_lpAccel->fVirt & FSHIFT) AppendKeyName(str, VK_SHIFT);
    if (m_lpAccel->fVirt & FALT) AppendKeyName(str, VK_MENU);
    if (m_lpAccel->fVirt & FVIRTKEY) {
        AppendKeyName(str, m_lpAccel->key, TRUE);
    } else {
        // Without FVIRTKEY the key is a character code; only its low byte is shown, and one
        // character value is left out.
        const wchar_t ch = (wchar_t)(m_lpAccel->key & 0xFF);
        if (ch != 27) str += CString(ch, 1);
    }
}

void CKvoPKeyHelper::AppendKeyName(CString& str, UINT uiVirtKey, BOOL bLast) {
    CString name;
    if (uiVirtKey == VK_PAUSE) {
        name = L"Pause";
    } else {
        const UINT scan = ::MapVirtualKeyExW(uiVirtKey, MAPVK_VK_TO_VSC, ::GetKeyboardLayout(0));
        // GetKeyNameTextW reads the scan code from bits 16 to 23 of this parameter.
        LONG param = (LONG)((scan & 0xFF) << 16) | 1;
        // Page keys, End, Home, arrows, Select, Print, Execute, Snapshot, Insert, Delete, Help.
        if (uiVirtKey >= 33 && uiVirtKey <= 47) param |= 1 << 24;
        wchar_t buffer[51] = {};
        ::GetKeyNameTextW(param, buffer, 50);
        name = buffer;
        // The layout's name is lowered and then its first letter raised, so "CTRL" becomes "Ctrl"
        // and "PAGE UP" becomes "Page up".
        name.MakeLower();
        for (int i = 0; i < name.GetLength(); i++) {
            if (std::iswlower(name[i])) {
                name.SetAt(i, (wchar_t)std::towupper(name[i]));
                break;
            }
        }
    }
    str += name;
    if (!bLast) str += L"+";
}
