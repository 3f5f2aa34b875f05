// CTrayIcon: one icon in the notification area, removed again when the object goes. An
// icon that the system will not add (no notification area) changes nothing else.
#pragma once
#include <windows.h>
#include <shellapi.h>

class CTrayIcon {
public:
    CTrayIcon() = default;
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // FALSE when the tip has 64 or more characters (the icon then stays not set up).
    BOOL Setup(HWND hWnd, UINT id, UINT callbackMessage, HICON hIcon, const wchar_t* tip);
    // FALSE when not set up or when the system refused the icon.
    BOOL Add();
    BOOL IsSetUp() const { return m_setUp; }
    BOOL IsAdded() const { return m_added; }

private:
    BOOL m_setUp = FALSE;
    BOOL m_added = FALSE;
    NOTIFYICONDATAW m_data{};
};
