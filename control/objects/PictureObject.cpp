/*
 * Implements the picture object: a media-store key, two local corner points whose bounding box is
 * its size, and an angle about its origin. HitTest hands out codes that OnMouseMove turns into a
 * rotation, a corner move followed by Normalize, or the base move. Draw, DrawTracking and
 * DrawSelection each set up a rotated device context with BeginRotation, draw in local pixels from
 * (0, 0) and restore it with EndRotation. Load and Store read and write the corner, angle and
 * frame fields in the same order, with mode-specific tails.
 */
#include "control/objects/PictureObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "control/base/ColorPaint.h"
#include "control/base/Colours.h"
#include "control/base/DocumentHost.h"
#include "control/base/DocContext.h"
#include "control/text/ElementFactory.h"
#include "control/base/DocColor.h"
#include "control/base/EditState.h"
#include "control/base/LangBinding.h"
#include "control/base/MediaList.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/drawing/CreateTracker.h"
#include "control/objects/ObjectTurn.h"
#include "control/res/StringIds.h"
#include "control/text/TextFrame.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Exceptions.h"

namespace {

constexpr int kMinimumSide = 4;  // twips
// Upper limit of the bevel's width; the bevel is also never wider than a sixth of the shorter
// side.
constexpr int kFrameInsetTwips = 105;
constexpr int kReservedWords = 4;
constexpr COLORREF kMissingFileColour = kColourGrey;

}  // namespace

CPictureObject::CPictureObject(CDocContext* document, CDocElement* parent, const wchar_t* path)
    : CBoardElement(document, parent) {
    m_kind = kKindPicture;
    attrCode1 = 1;
    // The starting corners span the current size with corner 0 at the top-left, so a new picture
    // is not mirrored.
    corners.Add(0, 0);
    corners.Add(cx, cy);
    // The control's transparent-picture option, from the frame that shows the document.
    CDocumentHost* host = document ? document->GetHost() : nullptr;
    transparent = host && host->UsesTransparentPictures() ? 1 : 0;
    // The class is named explicitly; inside the constructor the call resolves to this class's
    // version in any case.
    if (path && *path) CPictureObject::TakeFile(path);
}

bool CPictureObject::TakeFile(const wchar_t* path) {
    if (CMediaList* media = GetMediaList()) {
        const CString key = media->Add(path, true);
        // An empty key leaves the id unchanged, yet the method still reports true.
        if (!key.IsEmpty()) id = key;
    }
    return true;
}

// --- geometry ----------------------------------------------------------------------------------

CPoint CPictureObject::PageToLocal(int px, int py) const {
    // The page point is taken relative to the origin (x, y) before it is turned.
    return TurnedPageToLocal(angle, x, y, px, py);
}

void CPictureObject::LocalToPage(CPoint& point, int lx, int ly) {
    point = TurnedLocalToPage(angle, lx, ly);
}

void CPictureObject::Normalize() {
    if (corners.GetCount() < 2) return;
    const CPoint a = corners.GetPoint(0), b = corners.GetPoint(1);
    const int mx = (int)std::min(a.x, b.x), my = (int)std::min(a.y, b.y);
    const int Mx = std::max((int)std::max(a.x, b.x), mx + kMinimumSide);
    const int My = std::max((int)std::max(a.y, b.y), my + kMinimumSide);
    // The corners shift by the same amount the origin moves below, so nothing moves on the page.
    // For example, corners (500, 200) and (100, 300) become (400, 0) and (0, 100), the origin
    // moves by (100, 200), and the size is 400 x 100 with corner 0 on the right, so the picture is
    // mirrored.
    for (int i = 0; i < 2; ++i) {
        POINT* p = corners.GetPointRef(i);
        p->x -= mx;
        p->y -= my;
    }
    MoveOriginToLocal(mx, my);
    // The minimum comes from Mx and My, not from the corners. Corners (0, 0) and (2, 0) keep their
    // points but give a size of 4 x 4.
    cx = Mx - mx;
    cy = My - my;
    const CString caption = GetCaption();
    SetCaption(caption, 1);
}

void CPictureObject::BeginRotation(CDC* pDC, int ox, int oy) {
    m_rotation.Begin(pDC, angle, ox, oy);
}

void CPictureObject::EndRotation(CDC* pDC) {
    m_rotation.End(pDC);
}

CPicture* CPictureObject::GetPicture() {
    CMediaList* media = GetMediaList();
    CEmbeddedFile* file = media ? media->Find(id) : nullptr;
    CPicture* picture = file ? file->GetPicture() : nullptr;
    // An empty decoded picture counts as none, so callers test only for null.
    return picture && !picture->IsEmpty() ? picture : nullptr;
}

// --- hit test and tracking ---------------------------------------------------------------------

CDocElement* CPictureObject::HitTest(int px, int py, UINT32& hitCode) {
    // The tests run on the local point, so handles are found at any angle, and the first match
    // wins.
    hitCode = hit::kNone;
    const CPoint local = PageToLocal(px, py);
    if (IsBoardMode() && HandleRectLarge(cx, 0).PtInRect(local)) {
        hitCode = hit::kPictureCorner;
    } else if (HitHandle(local, rotateHandle.x, rotateHandle.y)) {
        hitCode = hit::kPictureRotate;
    } else {
        for (int i = 0; i < corners.GetCount() && !hitCode; ++i) {
            const CPoint p = corners.GetPoint(i);
            // The corner index goes in the low bits, so corner 1 gives kPictureHandleBase | 1.
            if (HitHandle(local, p.x, p.y)) hitCode = hit::kPictureHandleBase | (UINT32)i;
        }
        // The body test uses the unturned local box and includes its edges.
        if (!hitCode && local.x >= 0 && local.x <= cx && local.y >= 0 && local.y <= cy) hitCode = hit::kPictureBody;
    }
    return hitCode ? this : nullptr;
}

int CPictureObject::OnMouseMove(int px, int py, UINT32 hitCode) {
    if (hitCode == hit::kPictureRotate) {
        // The angle is measured about the origin, which stays fixed while the picture turns.
        angle = DraggedTurn(x, y, px, py);
        return 1;
    }
    // The top byte marks a corner handle. The body, the corner button and any other code go to the
    // base move.
    if ((hitCode & 0xFF000000u) != hit::kPictureHandleBase) {
        CRect bounds;
        GetBoundRect(bounds);
        return TrackMove(px, py, hitCode, bounds);
    }
    const int index = (int)(hitCode & 0x00FFFFFFu);
    // Any index other than 0 or 1, or a record without two corners, is ignored but still reports
    // 1.
    if (index > 1 || corners.GetCount() < 2) return 1;
    CPoint clamped;
    ClampPoint(clamped, px, py);
    CPoint corner = PageToLocal(clamped.x, clamped.y);
    const bool keepRatio = IsShiftDown() || KeepsPictureProportions(m_pDocument);
    if (keepRatio) {
        CSize natural;
        GetNaturalSize(natural);
        if (natural.cx > 0 && natural.cy > 0) {
            const CPoint anchor = corners.GetPoint(1 - index);
            // Example: with a natural size of 400 x 300, anchor (0, 0) and a drag to (200, 300), t
            // is 200 and u is 300. Since 300 * 400 > 200 * 300, u becomes 200 * 300 / 400 = 150,
            // so the corner lands at (200, 150). The 64-bit values keep the products from
            // overflowing.
            int64_t t = std::abs(anchor.x - corner.x), u = std::abs(anchor.y - corner.y);
            // u / nh > t / nw, compared without division.
            if (u * natural.cx > t * natural.cy)
                u = t * natural.cy / natural.cx;
            else
                t = u * natural.cx / natural.cy;
            // The signs are kept, so the dragged corner can still pass the anchor and mirror the
            // picture.
            corner.x = anchor.x + (corner.x < anchor.x ? -(int)t : (int)t);
            corner.y = anchor.y + (corner.y < anchor.y ? -(int)u : (int)u);
        }
    }
    POINT* p = corners.GetPointRef(index);
    p->x = corner.x;
    p->y = corner.y;
    Normalize();
    return 1;
}

void CPictureObject::GetNaturalSize(CSize& size) {
    CMediaList* media = GetMediaList();
    CEmbeddedFile* file = media ? media->Find(id) : nullptr;
    // The size is known once the picture has been decoded.
    CPicture* picture = file ? file->GetPicture() : nullptr;
    size = picture && !picture->IsEmpty() ? file->GetPictureSize() : CSize(0, 0);
    // Without the file its proportions are the object's own.
    if (size.cx <= 0 || size.cy <= 0) size = CSize(std::max(cx, 1), std::max(cy, 1));
}

// --- records -----------------------------------------------------------------------------------

void CPictureObject::Load(CArchive& ar, int mode) {
    CBoardElement::Load(ar, mode);
    corners.Load(ar);
    // The corner tests elsewhere assume exactly two points, so any other count is thrown as a
    // damaged archive.
    if (corners.GetCount() != 2) throw new CArchiveException(CArchiveException::genericException);
    ar >> angle >> frame >> frameColour >> transparent;
    if (!std::isfinite(angle)) angle = 0.0;
    if (mode == kRecordModeDocument) {
        for (int i = 0; i < kReservedWords; ++i) {
            DWORD reserved;
            // These four words are read and discarded; Store writes them as zeros.
            ar >> reserved;
        }
    } else if (mode == kRecordModeClipboard) {
        CString path;
        ar >> path;
        CMediaList* media = GetMediaList();
        // The path is used only when the store lacks the key, so a paste into the document that
        // already holds the file keeps that entry.
        if (media && !media->Find(id)) {
            // Only the media store's own extracted files are taken from a pasted record.
            const CString key = media->AddPasted(path);
            // When nothing is added, the id still names no file, and Draw shows the grey outline.
            if (!key.IsEmpty()) id = key;
        }
    }
}

void CPictureObject::Store(CArchive& ar, int mode) {
    CBoardElement::Store(ar, mode);
    corners.Store(ar);
    ar << angle << frame << frameColour << transparent;
    if (mode == kRecordModeDocument) {
        for (int i = 0; i < kReservedWords; ++i) ar << (DWORD)0;
    } else if (mode == kRecordModeClipboard) {
        CMediaList* media = GetMediaList();
        ar << (media ? media->GetFilePath(id) : CString());
    }
}

void CPictureObject::MarkMediaUsed(int) {
    // The mode is ignored, so the key is marked in every mode.
    if (CMediaList* media = GetMediaList()) media->MarkUsed(id);
}

// --- drawing -----------------------------------------------------------------------------------

void CPictureObject::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) {
    if (!pDC) return;
    const int px = TwipsToPixels(pDC, zoom, x) + xOffset;
    // The position is converted to device pixels and becomes the rotation's origin, so everything
    // after this is drawn relative to (0, 0).
    const int py = TwipsToPixels(pDC, zoom, y) + yOffset;
    int w = TwipsToPixels(pDC, zoom, cx);
    int h = TwipsToPixels(pDC, zoom, cy);
    BeginRotation(pDC, px, py);
    int inset = 0;
    if (frame) {
        const int limit = TwipsToPixels(pDC, zoom, kFrameInsetTwips);
        // Example: for a 120 x 60 pixel object whose limit converts to 7 pixels, the inset is
        // min(10, 7) = 7, and the picture gets 106 x 46 pixels inside the bevel.
        inset = std::min(w, h) / 6 < limit ? std::min(w, h) / 6 : limit;
        DrawBevel(pDC, 0, 0, w, h, ResolveDocColor(m_pDocument, frameColour), inset);
        w -= 2 * inset;
        h -= 2 * inset;
    }
    if (CPicture* picture = GetPicture()) {
        if (w > 0 && h > 0 && corners.GetCount() == 2) {
            const CPoint a = corners.GetPoint(0), b = corners.GetPoint(1);
            picture->DrawTransparentPart(pDC, inset, inset, w, h, a.x, a.y, b.x, b.y, transparent != 0);
        }
    } else {
        // The store has no such file (a paste whose file is gone): an outline keeps the
        // object visible and selectable.
        HDC hdc = pDC->GetSafeHdc();
        HPEN pen = ::CreatePen(PS_SOLID, 1, kMissingFileColour);
        HGDIOBJ oldPen = ::SelectObject(hdc, pen);
        // A hollow brush leaves the inside of the outline undrawn. The pen is deleted only after
        // the old one is selected back in.
        HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hdc, inset, inset, inset + std::max(w, 1), inset + std::max(h, 1));
        ::SelectObject(hdc, oldBrush);
        ::SelectObject(hdc, oldPen);
        ::DeleteObject(pen);
    }
    if (!GetCaption().IsEmpty() && GetCaptionFrame())
        GetCaptionFrame()->Draw(pDC, zoom, 0, TwipsToPixels(pDC, zoom, cy), flag, tc);
    EndRotation(pDC);
}

void CPictureObject::DrawTracking(CDC* pDC, double zoom, CPointList* points) {
    if (!pDC || !points) return;
    // With fewer than two points or no picture, the base class draws its own tracking shape.
    CPicture* picture = points->GetCount() >= 2 ? GetPicture() : nullptr;
    if (!picture) {
        CBoardElement::DrawTracking(pDC, zoom, points);
        return;
    }
    const CPoint a = points->GetPoint(0), b = points->GetPoint(1);
    CRect r(a, b);
    r.NormalizeRect();
    // A box less than one unit wide or high draws nothing and never enters the rotation.
    if (r.Width() < 1 || r.Height() < 1) return;
    // The preview is turned by the current angle about the dragged box's top-left corner.
    BeginRotation(pDC, r.left, r.top);
    picture->DrawTransparentPart(pDC, 0, 0, r.Width(), r.Height(), a.x, a.y, b.x, b.y, transparent != 0);
    EndRotation(pDC);
}

void CPictureObject::DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) {
    if (!pDC) return;
    BeginRotation(pDC, TwipsToPixels(pDC, zoom, x) + xOffset, TwipsToPixels(pDC, zoom, y) + yOffset);
    // The handles are drawn in the turned frame, so they sit on the rotated corners.
    DrawHandle(pDC, zoom, 0, 0, rotateHandle.x, rotateHandle.y);
    DrawVertexHandles(pDC, zoom, 0, 0, &corners, 0);
    if (IsBoardMode())
        if (CEditState* state = GetEditState()) {
            const CRect box = HandleRectLarge(cx, 0);
            const CRect r = RectTwipsToPixels(pDC, zoom, box.left, box.top, box.right, box.bottom);
            const_cast<CDib&>(state->GetCornerButton()).DrawRect(pDC, r.left, r.top, r.right, r.bottom);
        }
    EndRotation(pDC);
}

void CPictureObject::FinishCreation() {
    // The corners are reset to the unmirrored box (0, 0)–(cx, cy), whatever order the creation
    // drag left them in.
    corners.RemoveAll();
    corners.Add(0, 0);
    corners.Add(cx, cy);
}

bool CPictureObject::EditProperties() {
    return RunObjectPropertiesDialog(LoadLangString(IDS_PICTURE_PROPERTIES));
}

void CPictureObject::RenderToPicture(const CString& path) {
    CPicture* picture = GetPicture();
    if (!picture) return;
    CSize size;
    GetNaturalSize(size);
    CMemDC mem(size.cx, size.cy, kColourNearWhite);
    // The fixed corners (0, 0) and (1, 1) are passed instead of the object's own, so the output
    // ignores the object's corner order.
    picture->DrawTransparentPart(&mem, 0, 0, size.cx, size.cy, 0, 0, 1, 1, false);
    mem.DeselectBitmap();
    CPictureWriter::SaveBitmap(mem.GetBitmap(), path);
}

bool CPictureObject::GetPictureBorder(bool& framed, DWORD& colour) {
    framed = frame != 0;
    colour = frameColour;
    // This always reports true, since a picture always has a border setting to give.
    return true;
}

bool CPictureObject::GetPictureDescription(PictureDescription& description) {
    description.mediaKey = id;
    // The size is the object's size in twips, not the picture's natural size.
    description.width = cx;
    description.height = cy;
    description.frameFlag = (int32_t)frame;
    description.frameColour = frameColour;
    description.transparent = (int32_t)transparent;
    return true;
}
