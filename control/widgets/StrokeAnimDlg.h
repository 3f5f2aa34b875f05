// CStrokeAnimDlg: what the two dialogs that play a character's stroke order share: the
// animation state, its preview, slider and timer, and the buttons play (P), pause (S), to
// start (H) and to end (E) with their bitmaps.
//
// Each stroke takes 2B + 1 steps for B blinks: dark, lit, dark, ... dark; step 0 shows
// every stroke unfinished and step (2B + 1) x n the whole character finished. While
// playing, timer 1 advances one step per tick; the tick after the last step goes back to 0
// and stops.
#pragma once
#include <windows.h>

#include "control/base/StrokeDict.h"
#include "control/objects/StrokeAnimObject.h"
#include "control/widgets/DrawExtButton.h"
#include "control/widgets/DrawExtDialog.h"

class CStrokeAnimDlg : public CDrawExtDialog {
public:
    // The last step, at which the whole character is finished.
    int GetEndPosition() const;
    // The timer's period in milliseconds for the speed (ticks per second, 1-9).
    UINT GetPeriod() const;
    // The strokes at the current step in the square (the 96 x 96 grid scaled to its width).
    void DrawCharacter(CDC* pDC, const CRect& square) const;

    int m_position = 0;
    int m_blinks = 3;          // 0-9
    int m_ticksPerSecond = 3;  // 1-9
    COLORREF m_finishedColor = kStrokesDoneColour;
    COLORREF m_currentColor = kStrokeCurrentColour;
    COLORREF m_unfinishedColor = kStrokesPendingColour;
    int m_playing = 0;

    static constexpr UINT_PTR kAnimationTimer = 1;

    // The ids of the shared controls in a template.
    struct ControlIds {
        int preview, slider, play, pause, home, end;
    };

protected:
    CStrokeAnimDlg(UINT templateId, const ControlIds& ids, CWnd* pParent);

    // The strokes being played.
    virtual const CStrokeChar& GetStrokes() const = 0;
    // Draws the preview (owner-drawn) into its device context.
    virtual void DrawPreview(CDC* pDC, const CRect& client) = 0;

    // Subclasses the four buttons and gives them their bitmaps.
    void SetUpButtons();
    void SetSliderRange(int last);
    // Slider to the step, preview drawn again (without erasing).
    void Refresh();

    void Play();
    void Pause();
    void ToStart();
    void ToEnd();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);

    DECLARE_MESSAGE_MAP()

    ControlIds m_ids;
    CDrawExtButton m_btnPlay;
    CDrawExtButton m_btnPause;
    CDrawExtButton m_btnHome;
    CDrawExtButton m_btnEnd;
};
