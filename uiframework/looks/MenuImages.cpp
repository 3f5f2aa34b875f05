/*
 * Draws the framework's small glyphs, either through a replacement painter or from five tinted
 * strips copied from one black strip loaded from a bitmap resource. Initialize builds the strips
 * lazily. CleanUp clears them on system colour changes and at module exit, so the next draw
 * rebuilds them. Draw picks a strip by tint, and a set s_painter bypasses the strips entirely.
 */
#include "uiframework/looks/MenuImages.h"
#include <algorithm>
#include "platform/Module.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/ToolBarImages.h"

CKvoPMenuImages::Painter CKvoPMenuImages::s_painter = nullptr;
CSize CKvoPMenuImages::s_size(9, 9);

namespace {

const COLORREF kTransparent = RGB(255, 0, 255);
// Strip order differs from the Tint values: LightGray is tint 2 but strip 3, and StripOfTint maps
// between them.
enum StripIndex { StripBlack, StripGray, StripDarkGray, StripLightGray, StripWhite, StripCount };
// The tints the copies of the black strip take, in the order they are made.
const COLORREF kTints[StripCount] = {RGB(0, 0, 0), RGB(0x80, 0x80, 0x80), RGB(0x48, 0x48, 0x48), RGB(0xC0, 0xC0, 0xC0),
                                     RGB(0xFF, 0xFF, 0xFF)};

// The strips live as long as the process and are built on first use.
CKvoPToolBarImages* Strips() {
    static CKvoPToolBarImages strips[StripCount];
    return strips;
}

void DropStripsOnColourChange(CKvoPGlobalData&) {
    CKvoPMenuImages::CleanUp();
}

// Tint White (3) and any unknown value, such as 7, give StripWhite.
int StripOfTint(int tint) {
    switch (tint) {
    case CKvoPMenuImages::Black: return StripBlack;
    case CKvoPMenuImages::Gray: return StripGray;
    case CKvoPMenuImages::LightGray: return StripLightGray;
    case CKvoPMenuImages::DarkGray: return StripDarkGray;
    default: return StripWhite;
    }
}

}  // namespace

BOOL CKvoPMenuImages::Initialize() {
    CKvoPToolBarImages* strips = Strips();
    CKvoPToolBarImages& black = strips[StripBlack];
    // A loaded black strip marks the set as built. Once CleanUp has cleared it, the next call
    // rebuilds all five strips.
    if (black.GetImageWell()) return TRUE;
    static bool listening = false;
    if (!listening) {
        listening = true;
        kvoGlobalData.AddSysColorListener(DropStripsOnColourChange);
        KvoAddCleanUpHandler(CleanUp);
    }
    black.SetImageSize(CSize(9, 9));
    if (!black.LoadResourceBitmap(IDB_KVO_MENU_IMAGES, AfxGetResourceHandle())) return FALSE;
    if (CKvoPToolBarImages::IsMirrorMode()) black.Mirror();
    // Transparency is fixed before copying, so every tinted copy inherits it.
    if (black.GetTransparentColor() != kTransparent) {
        black.SetTransparentColor(kTransparent);
        black.UpdateFadedImage();
    }
    for (int i = StripGray; i < StripCount; i++) {
        black.CopyTo(strips[i]);
        strips[i].MapColors(FALSE, RGB(0, 0, 0), kTints[i]);
    }
    // Standard colours follow the system's, blue first (the strips were loaded as DIBs).
    for (int i = 0; i < StripCount; i++) strips[i].MapColors(TRUE);
    return TRUE;
}

// With a painter, its size comes back without building any strips. Otherwise 9 by 9 comes back
// even when building failed.
CSize CKvoPMenuImages::Size() {
    if (s_painter) return s_size;
    Initialize();
    return CSize(9, 9);
}

BOOL CKvoPMenuImages::Draw(CDC* pDC, int glyph, CPoint pt, int tint, CSize size) {
    if (!pDC) return FALSE;
    if (s_painter) {
        // A requested size of, say, 0 by 12 falls back to s_size.
        s_painter(pDC, glyph, CRect(pt, size.cx < 1 || size.cy < 1 ? s_size : size), tint);
        return TRUE;
    }
    if (!Initialize()) return FALSE;
    CKvoPToolBarImages& strip = Strips()[StripOfTint(tint)];
    CKvoPDrawState ds;
    if (!strip.BeginDraw(ds, size, FALSE)) return FALSE;
    const BOOL drawn = strip.Draw(pDC, pt.x, pt.y, glyph);
    strip.EndDraw(ds);
    return drawn;
}

// Centres by integer halving: a rect 20 pixels wide and a 9-pixel cell place the glyph 5 pixels
// in. Draw's answer is dropped.
void CKvoPMenuImages::Draw(CDC* pDC, int glyph, const CRect& rect, int tint) {
    const CSize cell = Size();
    Draw(pDC, glyph, CPoint(rect.left + (rect.Width() - cell.cx) / 2, rect.top + (rect.Height() - cell.cy) / 2), tint);
}

void CKvoPMenuImages::CleanUp() {
    CKvoPToolBarImages* strips = Strips();
    if (strips[StripBlack].GetCount() < 1) return;
    for (int i = 0; i < StripCount; i++) strips[i].Clear();
}

BOOL CKvoPMenuImages::DrawIconCentered(CDC* pDC, CRect rect, HICON hIcon) {
    if (!pDC || !hIcon) return FALSE;
    int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
    // When rect is narrower or shorter than the small-icon size, the icon takes rect's full size
    // in both directions, so a 12 by 20 rect stretches it to 12 by 20.
    if (rect.Width() < cx || rect.Height() < cy) {
        cx = rect.Width();
        cy = rect.Height();
    }
    const int x = rect.left + std::max(0, (rect.Width() - cx) / 2);
    const int y = rect.top + std::max(0, (rect.Height() - cy) / 2);
    return ::DrawIconEx(*pDC, x, y, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
}

void CKvoPMenuImages::SetPainter(Painter painter, CSize size) {
    s_painter = painter;
    s_size = size;
}
