/*
 * Implements the shared base of every board element: small helpers that reach the document's host,
 * the caption and its label frame, the base record, caption drawing, the drag tracker and the
 * bounding rectangle. Load reads the fields in the order Store writes them, then rebuilds the
 * caption frame through SetCaption. In self-contained records, the frame's own record then
 * replaces the frame's content. SetCaption sets the caption height that GetBoundRect adds below
 * the element, and Draw places the frame under the element's rectangle.
 */
#include "control/drawing/BoardElement.h"

#include <algorithm>

#include "control/base/Colours.h"
#include "control/base/FileUtil.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/base/DocContext.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/PointList.h"
#include "control/text/TextFrame.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Gdi.h"

namespace {

constexpr BYTE kCaptionAlignment = 3;     // centred
constexpr int kDocumentTrailerWords = 4;  // the zero words after the caption in documents
constexpr int kTrackerBorder = 4;         // pixels of the hatched tracker border

}  // namespace

// Short-circuits so a null document answers false without calling through it.
bool GetPageRectOf(CDocContext* document, CRect& rect) {
    return document && document->GetPageRect(rect);
}

bool GetDocumentDrawStyle(CDocContext* document, DrawStyle& style) {
    // Each host helper answers false, or does nothing, when either the document or its host is
    // null.
    CDocumentHost* host = document ? document->GetHost() : nullptr;
    return host && host->GetDrawStyle(style);
}

bool KeepsPictureProportions(CDocContext* document) {
    CDocumentHost* host = document ? document->GetHost() : nullptr;
    return host && host->KeepsPictureProportions();
}

void RestoreDocumentFocus(CDocContext* document) {
    if (CDocumentHost* host = document ? document->GetHost() : nullptr) host->RestoreFocus();
}

bool IsShiftDown() {
    // GetKeyState sets the high bit of its SHORT result while the key is down, so the value is
    // negative.
    return GetKeyState(VK_SHIFT) < 0;
}

CBoardElement::CBoardElement(CDocContext* document, CDocElement* parent)
    : CDocElement(document, parent), id(NewGuidString()) {}

CBoardElement::~CBoardElement() {
    // The element owns its caption frame; SetCaption deletes the old frame before it makes a new
    // one.
    delete m_captionFrame;
}

CBoardElementList* CBoardElement::GetObjectList() {
    return dynamic_cast<CBoardElementList*>(m_pParent);
}

CDocElement* CBoardElement::HitTest(int, int, UINT32& hitCode) {
    // The base element claims no part of the page; derived elements override this.
    hitCode = hit::kNone;
    return nullptr;
}

CDocElement* CBoardElement::OnMouseDown(int, int, UINT32& hitCode) {
    hitCode = hit::kNone;
    return nullptr;
}

CDocElement* CBoardElement::OnDblClick(int, int, UINT32& hitCode) {
    hitCode = hit::kNone;
    return nullptr;
}

void CBoardElement::SetRect(int left, int top, int right, int bottom) {
    x = left;
    y = top;
    // No normalising: SetRect(100, 50, 40, 80) gives cx -60 and cy 30.
    cx = right - left;
    cy = bottom - top;
}

bool CBoardElement::RunObjectPropertiesDialog(const wchar_t* title) {
    CString caption = GetCaption();
    bool answer = false;
    if (m_pDocument) {
        // The dialog edits a copy, so a cancelled dialog leaves wrap unchanged.
        uint8_t layout = wrap;
        answer = m_pDocument->EditTableProperties(CString(title), layout, caption);
        if (answer) wrap = layout;
    }
    // With mode 0, SetCaption does nothing when the text came back unchanged.
    if (answer) SetCaption(caption, 0);
    RestoreDocumentFocus(m_pDocument);
    return answer;
}

bool CBoardElement::RunDrawingPropertiesDialog(const wchar_t* title) {
    bool answer = false;
    if (m_pDocument) {
        uint8_t layout = wrap;
        answer = m_pDocument->EditDrawingProperties(CString(title), layout);
        if (answer) wrap = layout;
    }
    RestoreDocumentFocus(m_pDocument);
    return answer;
}

void CBoardElement::SetCaption(const CString& text, int mode) {
    // Mode 1 rebuilds the frame even for identical text.
    if (mode != 1 && text == m_caption) return;
    m_caption = text;
    delete m_captionFrame;
    m_captionFrame = nullptr;
    m_captionHeight = 0;
    if (m_caption.IsEmpty()) return;
    // The frame is laid out at the element's width cx, so cx must already hold the right value.
    m_captionFrame = new CLabelFrame(m_pDocument, this, m_caption, cx, cy, kCaptionAlignment);
    m_captionHeight = m_captionFrame->textHeight;
}

void CBoardElement::Load(CArchive& ar, int mode) {
    CString caption;
    // The read order must match Store field for field. cx and cy are read before SetCaption runs,
    // so the frame is built at the loaded width.
    ar >> id >> wrap >> layer >> x >> y >> cx >> cy >> attrCode1 >> attrText1 >> attrCode2 >> attrText2 >>
        attrNumber1 >> attrNumber2 >> caption;
    SetCaption(caption, 0);
    switch (mode) {
    case kRecordModeDocument:
        // The trailer words are read only to advance the archive; their values are dropped.
        for (int i = 0; i < kDocumentTrailerWords; ++i) {
            DWORD zero;
            ar >> zero;
        }
        break;
    case kRecordModeSnapshot: ar >> selected >> snapshotValue; break;
    // A pasted copy gets its own identifier instead of the source's.
    case kRecordModeClipboard: id = NewGuidString(); break;
    case kRecordModeSelfContained:
        // The frame's own record replaces the text the caption was laid out from.
        if (m_captionFrame) {
            // The frame exists only for a non-empty caption, which is exactly when Store wrote the
            // frame's record. This keeps the reads aligned with the writes.
            m_captionFrame->DeleteAll();
            m_captionFrame->Load(ar, mode);
        }
        break;
    default: break;
    }
}

void CBoardElement::Store(CArchive& ar, int mode) {
    ar << id << wrap << layer << x << y << cx << cy << attrCode1 << attrText1 << attrCode2 << attrText2 << attrNumber1
       << attrNumber2 << m_caption;
    switch (mode) {
    case kRecordModeDocument:
        for (int i = 0; i < kDocumentTrailerWords; ++i) ar << (DWORD)0;
        break;
    case kRecordModeSnapshot: ar << selected << snapshotValue; break;
    case kRecordModeSelfContained:
        // This condition mirrors Load, which reads the frame record only when it has a frame.
        if (!m_caption.IsEmpty() && m_captionFrame) m_captionFrame->Store(ar, mode);
        break;
    default: break;
    }
}

void CBoardElement::RegisterFormats(int value) {
    if (m_captionFrame) m_captionFrame->RegisterFormats(value);
}

void CBoardElement::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) {
    if (m_caption.IsEmpty() || !m_captionFrame) return;
    // The caption's top-left is (x, y + cy) in twips, just under the element, converted to device
    // units and shifted by the offsets.
    m_captionFrame->Draw(pDC, zoom, xOffset + TwipsToPixels(pDC, zoom, x), yOffset + TwipsToPixels(pDC, zoom, y + cy),
                         flag, tc);
}

void CBoardElement::DrawTracking(CDC* pDC, double, CPointList* points) {
    // An empty or missing point list draws nothing.
    if (!pDC || !points || points->GetCount() == 0) return;
    CPoint first = points->GetPoint(0);
    CRect box(first.x, first.y, first.x, first.y);
    for (int i = 1; i < points->GetCount(); ++i) {
        CPoint p = points->GetPoint(i);
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    HDC hdc = pDC->GetSafeHdc();
    // A solid outline with a hatched band outside it, as a resizable tracker shows itself.
    HPEN pen = CreatePen(PS_SOLID, 1, kColourBlack);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    // Rectangle leaves out its right and bottom edges, so +1 makes the outline include the box's
    // last row and column.
    Rectangle(hdc, box.left, box.top, box.right + 1, box.bottom + 1);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);

    HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, kColourBlack);
    // Transparent mode lets the gaps in the hatching show what lies beneath.
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    const int b = kTrackerBorder;
    // Each band is b wide. The top and bottom bands span the corners; the side bands fill only
    // between them.
    RECT bands[4] = {
        {box.left - b, box.top - b, box.right + 1 + b, box.top},
        {box.left - b, box.bottom + 1, box.right + 1 + b, box.bottom + 1 + b},
        {box.left - b, box.top, box.left, box.bottom + 1},
        {box.right + 1, box.top, box.right + 1 + b, box.bottom + 1},
    };
    for (const RECT& r : bands) FillRect(hdc, &r, hatch);
    SetBkMode(hdc, oldMode);
    DeleteObject(hatch);

    // The resize handles, outside the rectangle on the band: the corners and the middle
    // of each side.
    const int right = box.right + 1, bottom = box.bottom + 1;
    // Subtracting b centres a b-wide handle: left 10, right 21, b 4 gives midX 13, a handle
    // spanning 13 to 17.
    const int midX = (box.left + right - b) / 2, midY = (box.top + bottom - b) / 2;
    const POINT handles[8] = {
        {box.left - b, box.top - b},
        {midX, box.top - b},
        {right, box.top - b},
        {right, midY},
        {right, bottom},
        {midX, bottom},
        {box.left - b, bottom},
        {box.left - b, midY},
    };
    HBRUSH solid = CreateSolidBrush(kColourBlack);
    for (const POINT& h : handles) {
        RECT r{h.x, h.y, h.x + b, h.y + b};
        FillRect(hdc, &r, solid);
    }
    DeleteObject(solid);
}

void CBoardElement::GetBoundRect(CRect& rect) {
    // The caption height extends the local height, so the caption counts in the bound.
    const int bottom = cy + m_captionHeight;
    CPoint corners[4];
    // All four corners pass through LocalToPage, which an override may transform, and their min
    // and max form the bound.
    LocalToPage(corners[0], 0, 0);
    LocalToPage(corners[1], cx, 0);
    LocalToPage(corners[2], 0, bottom);
    LocalToPage(corners[3], cx, bottom);
    rect = CRect(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const CPoint& p : corners) {
        rect.left = std::min(rect.left, p.x);
        rect.top = std::min(rect.top, p.y);
        rect.right = std::max(rect.right, p.x);
        rect.bottom = std::max(rect.bottom, p.y);
    }
    // The local bound becomes the parent's coordinates by moving it by the element's origin.
    rect.OffsetRect(x, y);
}
