// CTextRuler: the strip above a word page with a centimetre or millimetre scale across the
// page and the three indent markers of the paragraph at the caret; dragging a marker moves a
// dotted guide line down the canvas and, at the release, sets the paragraph's indents (one
// undo step). CUnitRuler: the small box at the ruler's left end that shows "cm" or "mm" and
// switches the scale with a click.
//
// Ruler x positions are ruler client pixels. A marker is 9 pixels wide, starting 4 pixels
// left of its position. No marker may leave the text area, and the left-hand markers and the
// right one always keep 10 pixels apart.
#pragma once
#include <windows.h>
#include <vector>
#include "control/base/Dib.h"
#include "platform/Wnd.h"

class CQivView;
class CTextRuler;

constexpr UINT kRulerId = 8801;
constexpr UINT kUnitBoxId = 8802;

class CUnitRuler : public CWnd {
public:
    explicit CUnitRuler(CTextRuler* ruler) : m_pRuler(ruler) {}
    BOOL Create(CWnd* parent);
    // 0 centimetres, 1 millimetres.
    int GetUnit() const { return m_unit; }
    void SetUnit(int unit) { m_unit = unit; }

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);

    CTextRuler* m_pRuler;
    int m_unit = 0;

    DECLARE_MESSAGE_MAP()
};

// Which marker a drag moves.
enum class RulerDrag : BYTE { kIdle = 1, kFirstLine = 2, kLeft = 3, kRight = 4, kLeftBox = 5 };

// The text area's edges and the three marker positions of a drag (ruler pixels).
struct RulerMarkers {
    int textLeft = 0;
    int textRight = 0;
    int firstX = 0;
    int leftX = 0;
    int rightX = 0;
    bool operator==(const RulerMarkers&) const = default;
};

class CTextRuler : public CWnd {
public:
    explicit CTextRuler(CQivView* view) : m_pView(view), m_unitBox(this) {}

    BOOL Create(CWnd* parent, UINT id, bool visible);
    CUnitRuler& GetUnitBox() { return m_unitBox; }
    RulerDrag GetDragState() const { return m_drag; }
    const RulerMarkers& GetMarkers() const { return m_markers; }

    // The page's band across the ruler and the active text's area on it (y 4 to 16).
    CRect GetBandRect();
    CRect GetTextRect();
    // No creation is running and the page has an active text.
    bool CanEdit();

    // --- the rules, as pure functions -----------------------------------------------------
    // The rectangle of a marker at position p.
    static CRect MarkerRect(RulerDrag marker, int p);
    // One drag step to x: true and the markers moved when the rules allow it; false and
    // nothing changed otherwise.
    static bool TryMove(RulerDrag drag, int x, RulerMarkers& markers);
    // The millimetres at which the scale shows a label (every 10 up to the width) and the
    // label's number in the unit (0 cm, 1 mm).
    struct Label {
        int millimetres;
        int value;
        bool operator==(const Label&) const = default;
    };
    static std::vector<Label> ScaleLabels(int widthMm, int unit);
    // The half ticks: 5, 15, 25 ... up to the width.
    static std::vector<int> HalfTicks(int widthMm);

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    int OnCreate(LPCREATESTRUCT lpcs);

    void BeginDrag(int x);
    void MoveGuide(int x);
    void HideGuide();
    void InvalidateGuide();
    void InvalidateMarker(RulerDrag marker, int p);
    // The markers' positions now: from the page, or those of the drag.
    RulerMarkers CurrentMarkers();
    // Millimetres from the band's left edge, in pixels at the page's zoom.
    int MmToPixels(int millimetres);
    int PageWidthMm();

    CQivView* m_pView;
    CUnitRuler m_unitBox;
    RulerMarkers m_markers;
    RulerDrag m_drag = RulerDrag::kIdle;
    CDib m_bitmaps[4];
    bool m_bitmapsLoaded = false;

    DECLARE_MESSAGE_MAP()
};
