// CWordPage drawing: the laid-out text, underlines, objects and strokes within a clip
// rectangle, and the overlay of selection marks, selection and caret.
#include "control/base/PaintPass.h"
#include "control/base/TextContext.h"
#include "control/document/ShowPage.h"
#include "control/document/WordPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/CreateTracker.h"
#include "platform/Dc.h"

namespace {

constexpr int kLayers = 15;

// Whether an object is drawn for the clip: a corner inside it, one of its horizontal
// edges crossing the object, or either centre inside the other.
bool TouchesClip(const CRect& o, const CRect& clip) {
    auto inClip = [&](int px, int py) {
        return clip.left <= px && px <= clip.right && clip.top <= py && py <= clip.bottom;
    };
    auto inObject = [&](int px, int py) { return o.left <= px && px <= o.right && o.top <= py && py <= o.bottom; };
    if (inClip(o.left, o.top) || inClip(o.right, o.bottom)) return true;
    if ((o.top < clip.top && clip.top < o.bottom) || (o.top < clip.bottom && clip.bottom < o.bottom)) return true;
    if (inObject(clip.CenterPoint().x, clip.CenterPoint().y)) return true;
    return inClip(o.CenterPoint().x, o.CenterPoint().y);
}

}  // namespace

void CWordPage::DrawContent(CDC* pDC, double zoom, int x, int y, int mode, const CRect& clip, int withStrokes) {
    const CPaintPass pass;  // what this paint draws stays cached for the next one
    if (!pDC) return;
    CTextContext tc(m_pDocument, pDC);
    CSize area;
    GetTextAreaSize(area);
    // On screen, lines of a later column may stand above text drawn before them, so the
    // text is walked a text height further than the clip reaches.
    const int stopBelow = mode == kDrawScreen ? clip.bottom + area.cy : clip.bottom;
    DrawBand(pDC, zoom, x, y, mode, &tc, clip.top, stopBelow);
    for (int layer = 0; layer < kLayers; ++layer)
        for (int i = 0; i < m_objects.GetCount(); ++i) {
            CBoardElement* object = m_objects.GetElement(i);
            if (object->layer != layer) continue;
            CRect bounds;
            object->GetBoundRect(bounds);
            if (TouchesClip(bounds, clip)) object->Draw(pDC, zoom, x, y, mode, &tc);
        }
    if (withStrokes) m_strokes.DrawAll(pDC, zoom, x, y, mode);
    tc.Restore(pDC);
}

void CWordPage::Draw(CDC* pDC, double zoom, int x, int y) {
    // An object being created shows itself instead of the selection marks and the caret.
    if (CCreateTracker* tracker = m_editState.GetPendingObject()) {
        if (tracker->IsActive()) tracker->Draw(pDC, x, y);
        return;
    }
    const int n = m_objects.GetSelectedCount();
    if (n > 0) {
        for (int i = 0; i < n; ++i)
            if (CBoardElement* object = m_objects.GetSelectedAt(i)) object->DrawSelection(pDC, zoom, x, y);
        return;
    }
    DrawWithCaret(pDC, zoom, x, y);
}
