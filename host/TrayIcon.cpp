/*
 * Setup fills the notification record and Add hands it to the shell; the destructor removes the
 * icon only if both succeeded, and clears m_added when the removal works.
 */
#include "host/TrayIcon.h"

#include <cwchar>

CTrayIcon::~CTrayIcon() {
    if (m_setUp && m_added && ::Shell_NotifyIconW(NIM_DELETE, &m_data)) m_added = FALSE;
}

BOOL CTrayIcon::Setup(HWND hWnd, UINT id, UINT callbackMessage, HICON hIcon, const wchar_t* tip) {
    if (!tip) tip = L"";
    // The version-1 tip holds 64 characters including the terminator, so 64 or more are refused
    // rather than cut.
    if (wcslen(tip) >= 64) return FALSE;
    m_data = NOTIFYICONDATAW{};
    // The original 152-byte form of the record: window, id, flags, message, icon and tip.
    m_data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    m_data.hWnd = hWnd;
    m_data.uID = id;
    m_data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_data.uCallbackMessage = callbackMessage;
    m_data.hIcon = hIcon;
    wcsncpy_s(m_data.szTip, 64, tip, _TRUNCATE);
    // Each Setup starts as not added, so only a later successful Add makes the destructor remove
    // the icon.
    m_added = FALSE;
    m_setUp = TRUE;
    return TRUE;
}

BOOL CTrayIcon::Add() {
    if (!m_setUp) return FALSE;
    m_added = ::Shell_NotifyIconW(NIM_ADD, &m_data) ? TRUE : FALSE;
    return m_added;
}
