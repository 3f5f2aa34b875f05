// The layout the media players' dialogs share: checked the same way for each player.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include "control/base/Units.h"
#include "tests/control/shell/DialogDriver.h"

// Expects the player's dialog to fill the screen with its picture area 4 pixels in from the top
// left and as wide as the screen less 14; answers the picture area.
inline HWND ExpectFullScreenPlayer(HWND dialog, int previewId) {
    const CSize screen = GetScreenSize();
    CRect window;
    ::GetWindowRect(dialog, &window);
    EXPECT_EQ(window, CRect(0, 0, screen.cx, screen.cy)) << "full screen";
    HWND preview = ::GetDlgItem(dialog, previewId);
    EXPECT_EQ(dialogdriver::PlaceIn(preview, dialog).TopLeft(), CPoint(4, 4));
    EXPECT_EQ(dialogdriver::PlaceIn(preview, dialog).Width(), screen.cx - 14);
    return preview;
}
