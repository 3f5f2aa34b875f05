// CVideoHostWnd: a plain child window that hosts the media player control
// ({22D6F312-B0F6-11D0-94AB-0080C74C7E95}, driven through CMediaPlayer2) and, for ".AVI" and
// ".MPG" stills, a Video for Windows MCIWnd. The video object asks it for stills and
// durations, the video play dialog opens a file in it and plays, pauses and seeks.
//
// Every wait (for the control to start playing, for the still time) runs a local message
// loop on the calling thread with the wait cursor. The wait for playing is bounded: a file
// the control never starts makes Open answer false and MakeThumbnail 0, as when the control
// is missing. Without the control (as under Wine) Open and ProbeDuration fail at once with
// nothing created, and stills come only from MCIWnd.
#pragma once
#include <windows.h>
#include <memory>
#include "platform/OleControlSite.h"
#include "platform/String.h"
#include "platform/Wnd.h"

// The media player control's dispatch wrapper, by the ids the host uses. Failing calls are
// swallowed: getters then answer 0.
class CMediaPlayer2 : public COleControlWnd {
public:
    // Makes the control by its class id as a child of the parent; false when the class is
    // not registered or the control makes no window.
    virtual bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    virtual void SetFileName(const wchar_t* path);  // 1026
    virtual double GetDuration();                   // 1003, seconds
    virtual long GetImageSourceWidth();             // 1001
    virtual long GetImageSourceHeight();            // 1002
    virtual double GetCurrentPosition();            // 1027, seconds
    virtual void SetCurrentPosition(double seconds);
    virtual long GetPlayState();                     // 1068; 2 while playing
    virtual void SetSelectionStart(double seconds);  // 15
    virtual void SetSelectionEnd(double seconds);    // 16
    // Set last: the control then starts playing by itself (1017).
    virtual void SetAutoStart(bool start);
    // The flags set false (23, 24, 1021) and the number set 0 (32) before playing.
    virtual void SetFlag(DISPID id, bool value);
    virtual void SetNumber(DISPID id, long value);
    virtual void SetEnabled(bool enabled);  // the standard Enabled property
    virtual void Play();                    // 2001
    virtual void Pause();                   // 2002

protected:
    double GetDouble(DISPID id);
    long GetLong(DISPID id);
    void Put(DISPID id, const BYTE* params, ...);
};

class CVideoHostWnd : public CWnd {
public:
    // Ids of the host and player windows of the play dialog, the still grab and the probe.
    enum : UINT { kHostId = 22200, kPlayerId = 22201, kGrabHostId = 22207, kGrabPlayerId = 22208 };
    static constexpr UINT_PTR kGrabTimer = 200;

    CVideoHostWnd();
    ~CVideoHostWnd() override;

    // Opens the file (or an "http:" or "mms:" address, which is not looked for) in a host at
    // (x, y, width, height) of the parent and starts it, playing from start (0 when
    // negative) to end (the duration when below the start or beyond the duration). False,
    // with nothing left, for a missing file, without the control, or when it never plays.
    bool Open(const wchar_t* path, CWnd* parent, int x, int y, int width, int height, float start, float end);
    // Destroys the player and the host when active.
    void Close();
    bool Play();
    // Pauses only a playing control.
    bool Pause();
    // Sets the position to 0, then to t seconds.
    bool Seek(float t);
    bool IsPlaying();
    bool IsActive() const { return m_active != 0; }
    float GetDuration() const { return m_duration; }
    float GetStartTime() const { return m_startTime; }
    float GetEndTime() const { return m_endTime; }
    double GetPosition();
    void GetNativeSize(CSize& size) const { size = CSize(m_nativeWidth, m_nativeHeight); }
    // The control's window while active, else null.
    CMediaPlayer2* GetPlayer() const { return m_active ? m_player.get() : nullptr; }

    // Reads the file's duration through a hidden player; 1 when the player could be made
    // (the duration then set), 0 with the duration untouched.
    int ProbeDuration(const wchar_t* path, float& duration);
    // The player control is registered and its server file exists.
    static bool IsPlayerInstalled();
    // Saves the frame at the still time as a JPEG (width x height): ".AVI" and ".MPG" (the
    // latter at 2 s at the earliest) through MCIWnd first, then through the player. 1 once
    // a frame is saved, 0 when neither way could start.
    int MakeThumbnail(const wchar_t* path, const wchar_t* stillPath, int width, int height, float stillTime);
    // The MCIWnd way alone: a copy of the file of a name of its own, the width rounded down
    // to a multiple of 8; 1 when the frame is saved.
    int MakeVfwThumbnail(const wchar_t* path, const wchar_t* stillPath, int width, int height, float stillTime);

protected:
    // The player object: the control's wrapper; a test hands in a stand-in.
    virtual std::unique_ptr<CMediaPlayer2> NewPlayer();
    virtual bool PlayerInstalled() { return IsPlayerInstalled(); }

    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

    // How long a wait for playing may last, in milliseconds.
    DWORD m_playWait = 15000;

private:
    // Host and player as children of the parent at the rectangle; false (both gone) when
    // either cannot be made.
    bool CreateWindows(CWnd* parent, DWORD hostStyle, const RECT& rect, UINT hostId, DWORD playerStyle, UINT playerId);
    // A local message loop until the control plays, bounded by the play wait.
    bool WaitForPlaying();
    void GrabStill();

    std::unique_ptr<CMediaPlayer2> m_player;
    std::unique_ptr<CMediaPlayer2> m_probe;
    int m_active = 0;
    int m_nativeWidth = 0;
    int m_nativeHeight = 0;
    float m_duration = 0.0f;
    float m_startTime = 0.0f;
    float m_endTime = 0.0f;
    CString m_stillPath;
    int m_tickCount = 0;
    float m_stillTime = 0.0f;
    int m_grabbing = 0;
};
