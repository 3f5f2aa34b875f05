// CFlashHostWnd: the outside Flash player control, hosted for a snapshot of a movie.
// Constructing and destroying the object makes no window. The player is only used when its
// control is registered on the machine; without it MakeThumbnail answers false and the
// caller keeps its plain thumbnail.
#pragma once
#include <windows.h>

class CFlashHostWnd {
public:
    CFlashHostWnd() = default;
    virtual ~CFlashHostWnd() = default;

    // Whether the Flash player control is installed: its class id names an in-process
    // server file that exists.
    static bool CheckFlashInstalled();

    // Plays the movie in a width x height window at the screen point, goes to the frame
    // and saves it as a JPEG file. This build hosts no player window, so it answers false,
    // as on a machine without the player, and writes nothing.
    bool MakeThumbnail(const wchar_t* moviePath, const wchar_t* jpegPath, int x, int y, int width, int height,
                       int frame);
    // Plays the movie over the rectangle of the parent until the user ends it; without the
    // player it returns at once.
    void Play(const RECT& rect, HWND parent, const wchar_t* moviePath);

    // The size of the still grabbed for an object of width x height pixels: the object's
    // size brought up to fit 400 x 300 when it is smaller, then 400 x 300 scaled to fit it.
    static SIZE GrabSize(int width, int height);
};
