// CBoardPageBar: a narrow button bar at the right edge of the full-screen frame for the
// pages of the current document: previous and next page, undo and redo, zoom steps with the
// next step as tooltip, actual size, zoom by selection, page move, shape recognition and the
// page background. Bar A serves board and presentation documents; bar B, without the page
// and background buttons, word documents. The top and bottom 10 pixels drag the bar.
#pragma once
#include <windows.h>
#include "control/base/Dib.h"
#include "host/DrawExtButton.h"
#include "platform/Wnd.h"

class CBoardMain;

class CBoardPageBar : public CWnd {
public:
    enum Kind { kBarA, kBarB };
    explicit CBoardPageBar(Kind kind) : m_kind(kind) {}

    BOOL Create(CBoardMain* pOwner);
    // Button states from the control and the panel's tool.
    void RefreshPageBar();
    BOOL GetRecognizeFlag() const { return m_recognize; }
    Kind GetKind() const { return m_kind; }

protected:
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);

    void OnPreviousPage();
    void OnNextPage();
    void OnUndo();
    void OnRedo();
    void OnZoomIn();
    void OnZoomOut();
    void OnActualSize();
    void OnPageMove();
    void OnZoomSelection();
    void OnRecognize();
    void OnBackground();

private:
    bool InDragStrip(CPoint point) const;

    Kind m_kind;
    CBoardMain* m_pOwner = nullptr;
    CDib m_background;
    int m_width = 0, m_height = 0;
    CBoardButton m_previous, m_next, m_pageMove, m_zoomIn, m_zoomOut, m_zoomSelection, m_actualSize;
    CBoardPenColorButton m_backgroundButton;
    CBoardButton m_undo, m_redo, m_recognizeButton;
    BOOL m_recognize = FALSE;

    DECLARE_MESSAGE_MAP()
};
