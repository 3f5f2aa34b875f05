// The small player of a sound object: CAudioPlayerWnd holds a Video for Windows player
// (MCIWnd) with its play bar on a temporary copy of a ".WAV", ".MID", ".RMI" or ".MP3"
// file, and CAudioInfoDlg (template 731) shows it with the sound's duration and the
// position, refreshed ten times a second. The copy is deleted when the player closes.
#pragma once
#include "platform/Dialog.h"
#include "platform/String.h"
#include "platform/Wnd.h"

// Milliseconds as seconds with two decimals, truncated to hundredths ("65.43").
CString AudioTimeText(int milliseconds);

class CAudioPlayerWnd : public CWnd {
public:
    ~CAudioPlayerWnd() override;

    // A child window of the parent at the rectangle playing a copy of the file from the
    // start (when it lies inside the sound); 0 for a file of another kind.
    int Open(const wchar_t* path, CWnd* parent, const RECT& rect, int start, int end);
    void Close();
    void Stop();
    int GetPosition();
    int GetLastPosition() const { return m_length - 1; }
    int GetLength() const { return m_length; }
    int GetStart() const { return m_start; }
    const CString& GetCopyPath() const { return m_copyPath; }
    HWND GetPlayer() const { return m_player; }

private:
    int m_length = 0;
    int m_start = 0;
    HWND m_player = nullptr;
    CString m_copyPath;
};

class CAudioInfoDlg : public CDialog {
public:
    explicit CAudioInfoDlg(CWnd* pParent = nullptr);

    CString m_path;
    int m_start = 0;
    int m_end = 0;

    CAudioPlayerWnd& GetPlayer() { return m_player; }

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    CAudioPlayerWnd m_player;
};
