// CFlashHostWnd: the window that hosts the Shockwave Flash control
// ({D27CDB6E-AE6D-11CF-96B8-444553540000}, driven through CShockwaveFlash) to grab a still
// frame of a movie into a JPEG file, or to play a movie with a Close button in a local modal
// loop. Constructing and destroying the object makes no window by itself. Without the
// control (as under Wine) MakeThumbnail answers false, Play returns at once, and callers
// keep their placeholder pictures.
#pragma once
#include <windows.h>
#include <memory>
#include "platform/OleControlSite.h"
#include "platform/String.h"
#include "platform/Wnd.h"

// The Flash control's dispatch wrapper, by the ids the host uses; failing calls are
// swallowed (the frame then reads 0).
class CShockwaveFlash : public COleControlWnd {
public:
    // Makes the control by its class id as a child of the parent; false when the class is
    // not registered or the control makes no window.
    virtual bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual void LoadMovie(int layer, const wchar_t* url);  // 142
    virtual long GetFrameNum();                             // 107
    virtual void SetFrameNum(long frame);
};

class CFlashHostWnd : public CWnd {
public:
    enum : UINT { kHostId = 100, kPlayerId = 101, kCloseId = 33999 };
    static constexpr UINT_PTR kGrabTimer = 200;
    // Ticks spent moving to the wanted frame before whatever is shown is grabbed.
    static constexpr int kGrabAttempts = 5;

    CFlashHostWnd();
    ~CFlashHostWnd() override;

    // Whether the Flash player control is installed: its class id names an in-process
    // server file that exists.
    static bool CheckFlashInstalled();
    static bool IsFlashInstalled() { return CheckFlashInstalled(); }

    // Loads the movie in a width x height window at the screen point, goes to the frame and
    // saves what it shows as a JPEG file. False without the control, when a window cannot be
    // made, or while another grab runs (its loop dispatches paints, which may ask again).
    // The windows stay until Stop or the destructor.
    bool MakeThumbnail(const wchar_t* moviePath, const wchar_t* jpegPath, int x, int y, int width, int height,
                       int frame);
    // Plays the movie over the rectangle of the parent until the user ends it (Close,
    // Escape, Space, a second Enter, a system key); without the control it returns at once.
    void Play(const RECT& rect, HWND parent, const wchar_t* moviePath);
    // Destroys the host and control windows when active.
    void Stop();
    bool IsActive() const { return m_active != 0; }

    // What the play loop does with a message: pass it on, or end (the message is then not
    // dispatched). `enters` counts the Enter messages seen so far.
    enum class KeyAction { Pass, End };
    static KeyAction PlayKeyAction(const MSG& msg, int& enters);

    // The size of the still grabbed for an object of width x height pixels: the object's
    // size brought up to fit 400 x 300 when it is smaller, then 400 x 300 scaled to fit it.
    static SIZE GrabSize(int width, int height);

protected:
    // The control object; a test hands in a stand-in.
    virtual std::unique_ptr<CShockwaveFlash> NewPlayer();
    virtual bool FlashInstalled() { return CheckFlashInstalled(); }

    void OnTimer(UINT_PTR id);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnCloseButton();
    DECLARE_MESSAGE_MAP()

private:
    bool CreateWindows(CWnd* parent, DWORD hostStyle, const RECT& rect, const RECT& playerRect);

    std::unique_ptr<CShockwaveFlash> m_player;
    int m_active = 0;
    int m_grabWidth = 0;
    int m_grabHeight = 0;
    int m_running = 0;
    int m_attempts = 0;
    int m_wantedFrame = 0;
    CString m_stillPath;
    HWND m_closeButton = nullptr;
};
