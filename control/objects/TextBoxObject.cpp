// The text box's model: frame geometry, record, hit test, tracking and commands. Its
// drawing is in TextBoxDrawing.cpp.
#include "control/objects/TextBoxObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "control/base/EditState.h"
#include "control/base/LangBinding.h"
#include "control/base/MediaList.h"
#include "control/base/Picture.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/drawing/CreateTracker.h"
#include "control/objects/ObjectTurn.h"
#include "control/res/StringIds.h"
#include "control/base/ParaFormat.h"
#include "control/text/TextFrame.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Exceptions.h"

namespace {

// Keeps a text box's model in twips relative to its origin (x, y). Points 0 and 1 span the frame
// box, and any later points are a tail tip, leader points or the borderless dot; the owned text
// frame m_text is placed at textOrigin. Geometry changes funnel through NormalizeFrame, which
// moves the points' minimum to the origin, then FitBoundsToDrawing, which widens the bounds to
// cover everything drawn, and then the text is resized and repositioned. Load and Store handle the
// fields in one fixed order followed by the text record. Mouse handlers turn HitTest codes into
// rotation, shadow, vertex, corner or text edits.
constexpr BYTE kTextBoxLayer = 8;
constexpr int kMinimumBoxSide = 4;   // twips, after normalising
constexpr int kMinimumCreated = 20;  // twips, a new frame and the resize handle
constexpr int kDrawingMargin = 105;  // twips around everything drawn
// Shadow offsets are clamped to ±300 twips both on load and while dragging.
constexpr int kShadowLimit = 300;

bool IsLeaderType(UINT16 type) {
    return type >= kTextBoxLeaderFirst && type <= kTextBoxLeaderLast;
}

// Returns the screen's vertical pixels per inch, or 96 when the screen DC is missing or reports
// nothing.
int ScreenResolution() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// Device width of a line style at zoom 1.0 on the screen, in pixels: the widths of the
// solid codes 7-13, 1 for the thin and styled codes.
int LineStylePixels(UINT16 style) {
    static const int widths[] = {2, 4, 6, 8, 10, 12, 16};
    // Example: style 9 maps to 6 pixels at 96 dpi and to 9 pixels at 144 dpi.
    if (style >= 7 && style <= 13) return std::max(1, widths[style - 7] * ScreenResolution() / 96);
    return 1;
}

}  // namespace

// Sets the kind and layer, then takes the second fill colour, fill picture and mirroring from the
// document's drawing style when one is available.
CTextBoxObject::CTextBoxObject(CDocContext* document, CDocElement* parent) : CBoardElement(document, parent) {
    m_kind = kKindTextBox;
    layer = kTextBoxLayer;
    attrCode1 = 1;
    DrawStyle style;
    if (GetDocumentDrawStyle(document, style)) {
        fillColour2 = style.fillColour2;
        fillPictureKey = style.fillPictureKey;
        mirrorX = style.mirrorX;
        mirrorY = style.mirrorY;
    }
}

CTextBoxObject::~CTextBoxObject() {
    // The page may be going away with its objects: the edit state is not consulted here.
    delete m_text;
}

// The active object is cleared first when it is this text, so the edit state is not left pointing
// at the deleted frame.
void CTextBoxObject::ReleaseContent() {
    if (m_text) {
        if (CEditState* state = GetEditState())
            if (state->GetActiveObject() == m_text) state->SetActiveObject(nullptr);
    }
    delete m_text;
    m_text = nullptr;
}

void CTextBoxObject::SetText(CTextFrame* text) {
    // Installing the current frame again must not release it.
    if (text == m_text) return;
    ReleaseContent();
    m_text = text;
    if (m_text) m_text->SetParent(this);
}

CTextFrame* CTextBoxObject::EnsureText() {
    if (m_text) return m_text;
    CRect r;
    GetTextRect(r);
    // The new frame is sized to the text rectangle, with each side at least 1.
    m_text = new CTextFrame(m_pDocument, this, kKindTextBoxParagraph, std::max(1, (int)r.Width()),
                            std::max(1, (int)r.Height()), kAlignLeft);
    return m_text;
}

// --- geometry ------------------------------------------------------------------------------------

CPoint CTextBoxObject::PageToLocal(int px, int py) const {
    return TurnedPageToLocal(angle, x, y, px, py);
}

void CTextBoxObject::LocalToPage(CPoint& point, int lx, int ly) {
    point = TurnedLocalToPage(angle, lx, ly);
}

// Converts a page point to the text frame's own coordinates: it undoes the turn, then subtracts
// textOrigin.
CPoint CTextBoxObject::TextPoint(int px, int py) const {
    const CPoint local = PageToLocal(px, py);
    return CPoint(local.x - textOrigin.x, local.y - textOrigin.y);
}

void CTextBoxObject::BeginRotation(CDC* pDC, int ox, int oy) {
    m_rotation.Begin(pDC, angle, ox, oy);
}

void CTextBoxObject::EndRotation(CDC* pDC) {
    m_rotation.End(pDC);
}

// Computes the text area inside the frame shape, in local twips, from points 0 and 1, or from 0,0
// to cx,cy when those points are missing.
void CTextBoxObject::GetTextRect(CRect& rect) const {
    CRect box(0, 0, cx, cy);
    if (points.GetCount() >= 2) {
        box = CRect(points.GetPoint(0), points.GetPoint(1));
        box.NormalizeRect();
    }
    const int L = box.left, T = box.top, R = box.right, B = box.bottom;
    const int w = R - L, h = B - T;
    switch (frameType) {
    case 1:
    // Types 1 and 2 leave 80 at each side and 160 at the top.
    case 2: rect = CRect(L + 80, T + 160, R - 80, B); break;
    case 3:
    case 4: {
        const int d = std::min(w, h) / 18;
        rect = CRect(L + d, T + d, R - d, B - d);
        break;
    }
    case 5:
    case 6: {
        const int mx = (L + R) / 2, my = (T + B) / 2;
        // Each half side times √2/2 gives the rectangle inscribed in the ellipse at its 45-degree
        // points. Example: w 1000 and h 600 give half sides of 353 and 212 around the centre.
        const int hw = (int)((w / 2) * std::sqrt(2.0) * 0.5), hh = (int)((h / 2) * std::sqrt(2.0) * 0.5);
        rect = CRect(mx - hw, my - hh, mx + hw, my + hh);
        break;
    }
    case 7: {
        const int mx = (L + R) / 2, my = (T + B) / 2;
        // Half of each half side gives the rectangle inscribed in the diamond through its edge
        // midpoints. Example: w 1000 gives mx ± 250.
        rect = CRect(mx - (w / 2) / 2, my - (h / 2) / 2, mx + (w / 2) / 2, my + (h / 2) / 2);
        break;
    }
    case 8: {
        // The bevel keeps 5/18 of the shorter side clear on each side.
        const int d = 5 * std::min(w, h) / 18;
        rect = CRect(L + d, T + d, R - d, B - d);
        break;
    }
    default:
        if (frameType >= 9 && frameType <= 18)
            rect = CRect(L + 40, T, R - 40, B);
        else
            rect = box;
        break;
    }
}

// Puts textOrigin at the left of the text rectangle and at its top, middle or bottom according to
// textHeight; an unknown alignment keeps the old origin. Example: top 0, bottom 1000 and a text
// 400 tall, centred, give y 300.
void CTextBoxObject::PlaceText() {
    CRect r;
    GetTextRect(r);
    const int height = m_text ? m_text->textHeight : 0;
    switch (verticalAlign) {
    case kTextBoxAlignTop: textOrigin = CPoint(r.left, r.top); break;
    case kTextBoxAlignCentre: textOrigin = CPoint(r.left, r.top + (r.bottom - height - r.top) / 2); break;
    case kTextBoxAlignBottom: textOrigin = CPoint(r.left, r.bottom - height); break;
    default: break;
    }
}

void CTextBoxObject::FitTextWidth() {
    if (!m_text) return;
    CRect r;
    GetTextRect(r);
    // The text is laid out again only when its size has changed.
    if (m_text->width == r.Width() && m_text->height == r.Height()) return;
    m_text->width = r.Width();
    m_text->height = r.Height();
    m_text->Relayout(1);
}

// Rebuilds the default frame for frameType from the box of points 0 and 1. It moves the origin
// onto point 0, replaces any tail or leader points with defaults below or to the left of the box,
// and resets the end kinds. Example: a 900 by 400 box of type 11 gets points (300, 500) and (150,
// 500).
void CTextBoxObject::RecalcFrame() {
    startKind = endKind = 0;
    while (points.GetCount() < 2) points.Add(cx, cy);
    const CPoint p0 = points.GetPoint(0), p1 = points.GetPoint(1);
    MoveOriginToLocal(p0.x, p0.y);
    points.RemoveAll();
    points.Add(0, 0);
    const int w = p1.x - p0.x, h = p1.y - p0.y;
    points.Add(w, h);
    switch (frameType) {
    case 2:
    case 4:
    case 6:
    case 10:
    case 13:
    case 16: points.Add(0, h * 5 / 4); break;
    case 9: points.Add(-160, 0); break;
    case 11:
    case 14:
    case 17:
        points.Add(w / 3, h * 5 / 4);
        points.Add(w / 6, h * 5 / 4);
        break;
    case 12:
    case 15:
    case 18:
        points.Add(w / 3, h * 5 / 4);
        points.Add(w / 6, h * 5 / 4);
        points.Add(0, h * 9 / 8);
        break;
    default: break;
    }
    // Leader types start with end kind 1 at both ends; all other types keep 0.
    if (IsLeaderType(frameType)) startKind = endKind = 1;
    NormalizeFrame();
    PlaceText();
}

// Subtracts (lx, ly) from every point and passes the same offset to MoveOriginToLocal.
void CTextBoxObject::MoveFrameOriginTo(int lx, int ly) {
    for (int i = 0; i < points.GetCount(); ++i) {
        POINT* p = points.GetPointRef(i);
        p->x -= lx;
        p->y -= ly;
    }
    MoveOriginToLocal(lx, ly);
}

// Moves the smallest x and y of all points to 0,0 and sets cx and cy to the span, with the 4-twip
// minimum. It then widens the bounds to the drawn extent and refits the text. The result is always
// 1, and an empty list returns at once.
int CTextBoxObject::NormalizeFrame() {
    if (points.GetCount() == 0) return 1;
    CPoint first = points.GetPoint(0);
    int mx = first.x, my = first.y, Mx = first.x, My = first.y;
    for (int i = 1; i < points.GetCount(); ++i) {
        const CPoint p = points.GetPoint(i);
        mx = std::min(mx, (int)p.x);
        my = std::min(my, (int)p.y);
        Mx = std::max(Mx, (int)p.x);
        My = std::max(My, (int)p.y);
    }
    MoveFrameOriginTo(mx, my);
    // Example: points spanning x 100 to 102 give cx 4.
    cx = std::max(Mx, mx + kMinimumBoxSide) - mx;
    cy = std::max(My, my + kMinimumBoxSide) - my;
    FitBoundsToDrawing();
    FitTextWidth();
    PlaceText();
    return 1;
}

// Widens the bounds to cover everything drawn. The points' box, enlarged by the pen or decoration
// reach converted to twips at zoom 1 and by kDrawingMargin, becomes the new origin and size.
void CTextBoxObject::FitBoundsToDrawing() {
    if (points.GetCount() == 0) return;
    // Everything drawn lies on the points' box, the frame shapes inside the box of points
    // 0 and 1 and tails and leaders on their points; strokes, decorations and the dot of a
    // borderless box reach past them by at most `reach` twips.
    CRect box(points.GetPoint(0), points.GetPoint(0));
    for (int i = 1; i < points.GetCount(); ++i) {
        const CPoint p = points.GetPoint(i);
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    if (points.GetCount() >= 2) {
        // A degenerate frame box still takes its 4 x 4 minimum.
        box.right = std::max(box.right, box.left + kMinimumBoxSide);
        box.bottom = std::max(box.bottom, box.top + kMinimumBoxSide);
    }
    const int dpi = ScreenResolution();
    const int pen = LineStylePixels(lineStyle);
    // A pen centred on the frame reaches half its width past it; a one-pixel line stays on it.
    int reachPixels = pen / 2;
    if (IsLeaderType(frameType)) {
        // With end kinds 2 to 5 the reach becomes 7 × (pen width + 1) pixels. Example: a 1-pixel
        // line gives 14 pixels.
        const int s = pen + 1;
        if ((startKind >= 2 && startKind <= 5) || (endKind >= 2 && endKind <= 5))
            reachPixels = std::max(reachPixels, 6 * s + s);
    }
    // Covers the borderless dot's radius, 4 pixels at 96 dpi, plus one.
    if (frameType == kTextBoxBorderless) reachPixels = std::max(reachPixels, 4 * dpi / 96 + 1);
    // A reach of zero adds no twips; any other reach gets one extra twip after conversion.
    const int reach = reachPixels > 0 ? PixelsToTwipsAt(dpi, 1.0, reachPixels) + 1 : 0;
    box.InflateRect(reach + kDrawingMargin, reach + kDrawingMargin);
    // Moving the origin to the inflated box's corner leaves every point at least reach +
    // kDrawingMargin inside the cx by cy bounds.
    MoveFrameOriginTo(box.left, box.top);
    cx = box.Width();
    cy = box.Height();
}

// Sets the frame from tracked device points. Their bounding box is converted to twips at the
// current zoom (1 when there is none), kept at least 20 twips on each side, and becomes the object
// rectangle with points at 0,0 and its size.
void CTextBoxObject::SetFrameFromPoints(CPointList* devicePoints) {
    if (!devicePoints || devicePoints->GetCount() == 0) return;
    CRect box(devicePoints->GetPoint(0), devicePoints->GetPoint(0));
    for (int i = 1; i < devicePoints->GetCount(); ++i) {
        const CPoint p = devicePoints->GetPoint(i);
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    CEditState* state = GetEditState();
    const double zoom = state && state->zoom > 0 ? state->zoom : 1.0;
    const int dpi = ScreenResolution();
    auto twips = [&](int pixels) { return PixelsToTwipsAt(dpi, zoom, pixels); };
    CRect r(twips(box.left), twips(box.top), twips(box.right), twips(box.bottom));
    r.right = std::max(r.right, r.left + kMinimumCreated);
    r.bottom = std::max(r.bottom, r.top + kMinimumCreated);
    points.RemoveAll();
    points.Add(0, 0);
    points.Add(r.Width(), r.Height());
    SetRect(r.left, r.top, r.right, r.bottom);
}

// --- records -------------------------------------------------------------------------------------

void CTextBoxObject::Load(CArchive& ar, int mode) {
    // Fields are read in exactly the order Store writes them, so any change must be made to both.
    CBoardElement::Load(ar, mode);
    ar >> frameType;
    points.Load(ar);
    // Fewer than two points cannot describe a frame, so the record is rejected.
    if (points.GetCount() < 2) throw new CArchiveException(CArchiveException::genericException);
    int32_t sx, sy, ox, oy;
    ar >> startKind >> endKind >> lineStyle >> lineColour >> fillStyle >> fillColour >> fillColour2 >> fillPictureKey >>
        mirrorX >> mirrorY >> shadowColour >> sx >> sy >> angle >> ox >> oy >> verticalAlign;
    shadowOffset = CPoint(std::clamp(sx, -kShadowLimit, kShadowLimit), std::clamp(sy, -kShadowLimit, kShadowLimit));
    textOrigin = CPoint(ox, oy);
    if (!std::isfinite(angle)) angle = 0.0;
    // Clipboard records with a picture fill carry an extra file path after the fields. It is read
    // only in that case, matching Store, which writes it only then.
    if (mode == kRecordModeClipboard && fillStyle == kFillPicture) {
        CString path;
        ar >> path;
        CMediaList* media = GetMediaList();
        // A key already in the store is kept. Otherwise the pasted file is added, and its new key
        // replaces the old one when the store accepts the file.
        if (media && !media->Find(fillPictureKey)) {
            // Only the media store's own extracted files are taken from a pasted record.
            const CString key = media->AddPasted(path);
            if (!key.IsEmpty()) fillPictureKey = key;
        }
    }
    // The old text is released first. If the new text fails to load, it is deleted and the
    // exception is rethrown, which leaves m_text null.
    ReleaseContent();
    auto* text = new CTextFrame(m_pDocument, this, kKindTextBoxParagraph, 0, 0, kAlignLeft);
    try {
        text->Load(ar, mode);
    } catch (...) {
        delete text;
        throw;
    }
    m_text = text;
    m_text->Relayout(1);
}

void CTextBoxObject::Store(CArchive& ar, int mode) {
    CBoardElement::Store(ar, mode);
    ar << frameType;
    points.Store(ar);
    ar << startKind << endKind << lineStyle << lineColour << fillStyle << fillColour << fillColour2 << fillPictureKey
       << mirrorX << mirrorY << shadowColour << (int32_t)shadowOffset.x << (int32_t)shadowOffset.y << angle
       << (int32_t)textOrigin.x << (int32_t)textOrigin.y << verticalAlign;
    if (mode == kRecordModeClipboard && fillStyle == kFillPicture) {
        CMediaList* media = GetMediaList();
        // An empty path is written when there is no media list, so the record keeps the same
        // layout.
        ar << (media ? media->GetFilePath(fillPictureKey) : CString());
    }
    if (m_text) {
        m_text->Store(ar, mode);
    } else {
        // Readers expect the text's record: an empty text stands in.
        CTextFrame empty(m_pDocument, this, kKindTextBoxParagraph, 1, 1, kAlignLeft);
        empty.Store(ar, mode);
    }
}

void CTextBoxObject::RegisterFormats(int value) {
    CBoardElement::RegisterFormats(value);
    if (m_text) m_text->RegisterFormats(value);
}

void CTextBoxObject::MarkMediaUsed(int mode) {
    if (m_text) m_text->CollectMedia(mode);
    if (!fillPictureKey.IsEmpty())
        if (CMediaList* media = GetMediaList()) media->MarkUsed(fillPictureKey);
}

// --- hit test and mouse ----------------------------------------------------------------------------

CDocElement* CTextBoxObject::HitTest(int px, int py, UINT32& hitCode) {
    // Checks hits in priority order: board corner button, shadow handle, rotate handle, the points
    // in order, and finally the text rectangle; the first match wins. A point hit encodes its
    // index, so point 3 gives kTextBoxPointBase | 3.
    hitCode = hit::kNone;
    const CPoint local = PageToLocal(px, py);
    const bool board = IsBoardMode();
    if (board && HandleRectLarge(cx, 0).PtInRect(local)) {
        hitCode = hit::kTextBoxCorner;
    } else if (!board && HasShadow() &&
               HitHandle(local, shadowOffset.x - rotateHandle.x, shadowOffset.y - rotateHandle.y)) {
        hitCode = hit::kTextBoxShadow;
    } else if (HitHandle(local, rotateHandle.x, rotateHandle.y)) {
        hitCode = hit::kTextBoxRotate;
    } else {
        for (int i = 0; i < points.GetCount() && !hitCode; ++i) {
            const CPoint p = points.GetPoint(i);
            if (!HitHandle(local, p.x, p.y)) continue;
            hitCode = i == 0   ? hit::kTextBoxMove
                      : i == 1 ? hit::kTextBoxSecondCorner
                               : hit::kTextBoxPointBase | (UINT32)i;
        }
        if (!hitCode) {
            CRect r;
            GetTextRect(r);
            r.NormalizeRect();
            if (local.x >= r.left && local.x <= r.right && local.y >= r.top && local.y <= r.bottom)
                hitCode = hit::kTextBoxText;
        }
    }
    return hitCode ? this : nullptr;
}

// Any press selects the box. When it has text, the text is made active and receives the press in
// text coordinates, along with a copy of the hit code.
CDocElement* CTextBoxObject::OnMouseDown(int px, int py, UINT32& hitCode) {
    selected = 1;
    if (!m_text) return this;
    if (CEditState* state = GetEditState()) state->SetActiveObject(m_text);
    const CPoint t = TextPoint(px, py);
    UINT32 code = hitCode;
    m_text->OnMouseDown(t.x, t.y, code);
    return this;
}

int CTextBoxObject::OnMouseMove(int px, int py, UINT32 hitCode) {
    if (hitCode == hit::kTextBoxRotate) {
        // The angle is recomputed from (x, y) to the pointer on every move.
        angle = DraggedTurn(x, y, px, py);
        return 1;
    }
    // Vertex codes carry kTextBoxPointBase in the top byte and the point index in the low 24 bits.
    const bool vertex = (hitCode & 0xFF000000u) == hit::kTextBoxPointBase;
    if (!vertex && hitCode != hit::kTextBoxShadow && hitCode != hit::kTextBoxText &&
        hitCode != hit::kTextBoxSecondCorner) {
        CRect bounds;
        GetBoundRect(bounds);
        // Every code other than vertex, shadow, text and second corner moves the whole box.
        return TrackMove(px, py, hitCode, bounds);
    }
    CPoint clamped;
    // The pointer is clamped first, then turned into local twips.
    ClampPoint(clamped, px, py);
    const CPoint local = PageToLocal(clamped.x, clamped.y);
    if (hitCode == hit::kTextBoxShadow) {
        // The offset is measured from the rotate handle, as in HitTest, and clamped to ±300.
        shadowOffset = CPoint(std::clamp((int)(rotateHandle.x + local.x), -kShadowLimit, kShadowLimit),
                              std::clamp((int)(rotateHandle.y + local.y), -kShadowLimit, kShadowLimit));
    } else if (hitCode == hit::kTextBoxText) {
        if (m_text) m_text->OnMouseMove(local.x - textOrigin.x, local.y - textOrigin.y, hitCode);
    } else if (hitCode == hit::kTextBoxSecondCorner) {
        if (points.GetCount() < 2) return 1;
        const CPoint p0 = points.GetPoint(0);
        // The second corner stays at least 20 twips to the right of and below point 0; with Shift
        // held, the smaller side is used for both. Example: 500 by 300 becomes 300 by 300.
        int dx = std::max((int)(local.x - p0.x), kMinimumCreated);
        int dy = std::max((int)(local.y - p0.y), kMinimumCreated);
        if (IsShiftDown()) dx = dy = std::min(dx, dy);
        POINT* p1 = points.GetPointRef(1);
        p1->x = p0.x + dx;
        p1->y = p0.y + dy;
        NormalizeFrame();
    } else {
        // An index past the last point is ignored. Vertices are not normalised while they are
        // dragged; OnMouseUp does that.
        const int index = (int)(hitCode & 0x00FFFFFFu);
        if (index < points.GetCount()) {
            POINT* p = points.GetPointRef(index);
            p->x = local.x;
            p->y = local.y;
        }
    }
    return 1;
}

int CTextBoxObject::OnMouseUp(int px, int py, UINT32 hitCode) {
    if (hitCode == hit::kTextBoxText) {
        if (m_text) {
            const CPoint t = TextPoint(px, py);
            m_text->OnMouseUp(t.x, t.y, hitCode);
        }
        return 1;
    }
    // A finished vertex drag renormalises the frame, while a finished move only refits the drawing
    // bounds.
    if ((hitCode & 0xFF000000u) == hit::kTextBoxPointBase)
        NormalizeFrame();
    else if (hit::Group(hitCode) == (hit::kTextBoxMove & 0xFF000000u))
        FitBoundsToDrawing();
    return 1;
}

// --- commands --------------------------------------------------------------------------------------

bool CTextBoxObject::IsTextActive() {
    CEditState* state = GetEditState();
    return m_text && state && state->GetActiveObject() == m_text;
}

int CTextBoxObject::CanCopy() {
    // Returns 2 when the text is not being edited; otherwise 1 with a text selection and 0
    // without.
    if (!IsTextActive()) return 2;
    return m_text->HasSelection() ? 1 : 0;
}

int CTextBoxObject::CanDelete() {
    // Without active text, the whole element is deleted.
    if (!IsTextActive()) return kDeleteElement;
    return m_text->CanDeleteForward() ? kDeleteText : kDeleteNothing;
}

int CTextBoxObject::CanBackspace() {
    // IsEditingText requires m_text, so the text is consulted only when it exists.
    return IsEditingText() && m_text->CanDeleteBackward() ? 1 : 0;
}

int CTextBoxObject::HasTextSelection() {
    return m_text && m_text->HasSelection() ? 1 : 0;
}

int CTextBoxObject::FindNext(CFindState* state) {
    if (!m_text || !state) return 0;
    if (!m_text->FindNext(*state)) return 0;
    // A match makes the text active so the found selection can be shown.
    if (CEditState* edit = GetEditState()) edit->SetActiveObject(m_text);
    return 1;
}

int CTextBoxObject::IsEditingText() {
    return selected && IsTextActive() ? 1 : 0;
}

bool CTextBoxObject::EditProperties() {
    return RunDrawingPropertiesDialog(LoadLangString(IDS_TEXT_PROPERTIES));
}

CDocElement* CTextBoxObject::GetPressedText() {
    return m_text;
}

CParagraph* CTextBoxObject::GetBoxText() {
    return m_text;
}

void CTextBoxObject::SetTextVerticalAlign(BYTE value) {
    verticalAlign = value;
    PlaceText();
}

bool CTextBoxObject::GetBoxTextRect(CRect& rect) {
    GetTextRect(rect);
    return true;
}

bool CTextBoxObject::GetLineFill(ObjectLineFill& style) {
    style.startEnd = startKind;
    style.endEnd = endKind;
    style.lineStyle = lineStyle;
    style.lineColour = lineColour;
    style.fillStyle = fillStyle;
    style.fillColour = fillColour;
    style.fillColour2 = fillColour2;
    style.fillPictureKey = fillPictureKey;
    style.mirrorX = mirrorX;
    style.mirrorY = mirrorY;
    style.shadowColour = shadowColour;
    return true;
}

void CTextBoxObject::SetLineFill(const ObjectLineFill& style) {
    startKind = style.startEnd;
    endKind = style.endEnd;
    lineStyle = style.lineStyle;
    lineColour = style.lineColour;
    fillStyle = style.fillStyle;
    fillColour = style.fillColour;
    fillColour2 = style.fillColour2;
    fillPictureKey = style.fillPictureKey;
    mirrorX = style.mirrorX;
    mirrorY = style.mirrorY;
    shadowColour = style.shadowColour;
}

void CTextBoxObject::SetFrameType(UINT16 type) {
    frameType = type;
    FitTextWidth();
    PlaceText();
    // RecalcFrame replaces any tail or leader points with the new type's defaults and resets the
    // end kinds.
    RecalcFrame();
}

void CTextBoxObject::TakeDrawStyle(const DrawStyle& style) {
    CopyLineFillStyle(*this, style);
}

bool CTextBoxObject::FinishFromCorners(CPointList* corners) {
    // The frame comes from the tracked corners first, so that EnsureText can size a new text to
    // the text rectangle before the default tail or leader points are added.
    SetFrameFromPoints(corners);
    EnsureText();
    RecalcFrame();
    PlaceText();
    return true;
}
