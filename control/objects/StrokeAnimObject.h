// CStrokeAnimObject (kind 23): one Chinese character drawn stroke by stroke. Its strokes are
// copied from the stroke dictionary when the character is chosen and from then on travel
// with the object, so a stored character shows and plays without the dictionary.
//
// On the page the strokes are drawn at the stored animation step s. With the period
// P = 2 x flashes + 1, stroke k = s / P is being written and flashes: in the current colour
// when s mod P is odd, in the pending colour when it is even. The strokes before it show in
// the done colour, those after it in the pending colour; step 0 shows every stroke pending.
//
// Record after the base record (little-endian u32): character, done colour, current colour,
// pending colour, step, speed, flashes, then the strokes (u32 count, per stroke u32 point
// count and the points as i32 x, i32 y); mode 1 adds four zero u32.
#pragma once
#include <windows.h>
#include <cstdint>

#include "control/base/StrokeDict.h"
#include "control/objects/MediaObjects.h"

// The default colours of the strokes already written, of the one being written and of those
// still to come.
constexpr COLORREF kStrokesDoneColour = RGB(85, 0, 0);
constexpr COLORREF kStrokeCurrentColour = RGB(255, 85, 0);
constexpr COLORREF kStrokesPendingColour = RGB(170, 170, 170);

class CStrokeAnimObject : public CMediaObjectBase {
public:
    // The defaults below and the strokes of character 0.
    CStrokeAnimObject(CDocContext* document, CDocElement* parent);

    // The strokes of the current character from the stroke dictionary; none when the
    // dictionary is missing or has nothing for it.
    void LoadStrokes();

    bool IsStrokeAnimation() const override { return true; }
    // A resize by a corner fits the caption to the new width.
    int OnMouseUp(int x, int y, UINT32 hitCode) override;
    // Plays the strokes in the stroke-order dialog.
    CDocElement* OnDblClick(int x, int y, UINT32& hitCode) override;
    // A record with more strokes or points than a character holds throws the archive's
    // exception; the object then keeps no strokes.
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) override;
    // The strokes and the caption over the object's rectangle, 32-pixel rounded.
    void RenderToPicture(const CString& path) override { RenderRectToPicture(path); }
    bool EditProperties() override;

    // One stroke filled and outlined in the colour, its 96 x 96 grid over the rectangle.
    static void DrawStroke(CDC* pDC, const CStroke& stroke, const CRect& rect, COLORREF colour);
    // The strokes at the step, as the object draws them (see above).
    static void DrawStrokesAtStep(CDC* pDC, const CStrokeChar& strokes, const CRect& rect, uint32_t step,
                                  uint32_t flashes, COLORREF done, COLORREF current, COLORREF pending);

    uint32_t character = 0;
    uint32_t doneColour = kStrokesDoneColour;
    uint32_t currentColour = kStrokeCurrentColour;
    uint32_t pendingColour = kStrokesPendingColour;
    uint32_t speed = 3;
    uint32_t flashes = 3;
    uint32_t step = 0;
    CStrokeChar strokes;
};
