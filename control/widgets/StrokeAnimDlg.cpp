/*
 * Drives the stroke-order animation its dialogs share. Play starts timer 1, and each tick moves
 * m_position one step. Refresh moves the slider and repaints the owner-drawn preview, whose
 * WM_DRAWITEM reaches the subclass's DrawPreview. The slider, ToStart and ToEnd all go through
 * Pause, so any manual move stops playback. The subclass supplies the strokes and calls
 * SetUpButtons and SetSliderRange itself.
 */
#include "control/widgets/StrokeAnimDlg.h"

#include <commctrl.h>

#include <algorithm>

#include "control/objects/StrokeAnimObject.h"
#include "control/res/ModuleBitmapIds.h"

BEGIN_MESSAGE_MAP(CStrokeAnimDlg, CDrawExtDialog)
ON_WM_TIMER()
ON_WM_HSCROLL()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CStrokeAnimDlg::CStrokeAnimDlg(UINT templateId, const ControlIds& ids, CWnd* pParent)
    : CDrawExtDialog(templateId, pParent), m_ids(ids) {}

int CStrokeAnimDlg::GetEndPosition() const {
    // The stroke count is clamped to 0..kMaxCharStrokes; e.g. 3 blinks and 4 strokes give (2 x 3 +
    // 1) x 4 = 28.
    const int strokes = std::clamp(GetStrokes().strokeCount, 0, kMaxCharStrokes);
    return (2 * m_blinks + 1) * strokes;
}

UINT CStrokeAnimDlg::GetPeriod() const {
    // The speed is clamped to 1-9 before dividing, so 0 cannot divide by zero: 3 gives 333 ms, 0
    // gives 1000 ms, 20 gives 111 ms.
    return 1000u / (UINT)std::clamp(m_ticksPerSecond, 1, 9);
}

void CStrokeAnimDlg::DrawCharacter(CDC* pDC, const CRect& square) const {
    // Negative step or blink values become 0 before the unsigned casts.
    CStrokeAnimObject::DrawStrokesAtStep(pDC, GetStrokes(), square, (uint32_t)std::max(m_position, 0),
                                         (uint32_t)std::max(m_blinks, 0), m_finishedColor, m_currentColor,
                                         m_unfinishedColor);
}

void CStrokeAnimDlg::SetUpButtons() {
    const struct {
        CDrawExtButton* button;
        int id;
        UINT bitmap;
    } buttons[] = {{&m_btnPlay, m_ids.play, IDB_PLAY},
                   {&m_btnPause, m_ids.pause, IDB_PLAY_PAUSE},
                   {&m_btnHome, m_ids.home, IDB_PLAY_TO_START},
                   {&m_btnEnd, m_ids.end, IDB_PLAY_TO_END}};
    for (const auto& b : buttons) {
        // A button already attached is not subclassed again, so a second call only sets the
        // bitmaps anew.
        if (!b.button->GetSafeHwnd()) b.button->SubclassDlgItem(b.id, this);
        b.button->SetBitmap(b.bitmap, CKvoPButton::BORDER_FLAT);
    }
}

void CStrokeAnimDlg::SetSliderRange(int last) {
    ::SendDlgItemMessageW(m_hWnd, m_ids.slider, TBM_SETRANGEMIN, FALSE, 0);
    ::SendDlgItemMessageW(m_hWnd, m_ids.slider, TBM_SETRANGEMAX, TRUE, last);
}

void CStrokeAnimDlg::Refresh() {
    ::SendDlgItemMessageW(m_hWnd, m_ids.slider, TBM_SETPOS, TRUE, m_position);
    // UpdateWindow paints the preview at once rather than when the queue is idle, so every timer
    // step is shown.
    if (HWND preview = ::GetDlgItem(m_hWnd, m_ids.preview)) {
        ::InvalidateRect(preview, nullptr, FALSE);
        ::UpdateWindow(preview);
    }
}

void CStrokeAnimDlg::Play() {
    m_playing = 1;
    // SetTimer with the same id replaces a running timer, so pressing Play twice still leaves one
    // timer.
    SetTimer(kAnimationTimer, GetPeriod());
}

void CStrokeAnimDlg::Pause() {
    m_playing = 0;
    KillTimer(kAnimationTimer);
    Refresh();
}

void CStrokeAnimDlg::ToStart() {
    Pause();
    m_position = 0;
    Refresh();
}

void CStrokeAnimDlg::ToEnd() {
    Pause();
    m_position = GetEndPosition();
    Refresh();
}

BOOL CStrokeAnimDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // A nonzero lParam means the click came from a control rather than a menu or accelerator.
    if (HIWORD(wParam) == BN_CLICKED && lParam) {
        if (id == m_ids.play) {
            Play();
            return TRUE;
        }
        if (id == m_ids.pause) {
            Pause();
            return TRUE;
        }
        if (id == m_ids.home) {
            ToStart();
            return TRUE;
        }
        if (id == m_ids.end) {
            ToEnd();
            return TRUE;
        }
    }
    return CDrawExtDialog::OnCommand(wParam, lParam);
}

void CStrokeAnimDlg::OnTimer(UINT_PTR id) {
    if (id != kAnimationTimer) {
        Default();
        return;
    }
    if (m_playing) {
        ++m_position;
        // This fires one tick past the end: with an end of 28, step 29 is never shown; the
        // position goes back to 0 and the timer stops.
        if (m_position >= GetEndPosition() + 1) {
            m_position = 0;
            m_playing = 0;
            KillTimer(kAnimationTimer);
        }
    }
    Refresh();
}

void CStrokeAnimDlg::OnHScroll(UINT, UINT, CScrollBar*) {
    // The position is read before Pause, because Pause's Refresh writes m_position back into the
    // slider.
    m_position = (int)::SendDlgItemMessageW(m_hWnd, m_ids.slider, TBM_GETPOS, 0, 0);
    Pause();
}

void CStrokeAnimDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (id != m_ids.preview || !item) {
        Default();
        return;
    }
    CDC* pDC = CDC::FromHandle(item->hDC);
    DrawPreview(pDC, CRect(item->rcItem));
}
