/*
 * Shows a hyperlink as an inline element that owns a formula box of display text and draws a frame
 * or an underline around it. Measure adds frame margins to the box's size, Place sets the box
 * inside them, and Draw paints the frame before the box. Formats, attribute changes, row lookups
 * and hit tests pass to the box. The element deletes the box when it is replaced or destroyed.
 */
#include "control/text/HyperlinkElement.h"

#include <algorithm>

#include "control/base/ColorPaint.h"
#include "control/base/DocColor.h"
#include "control/base/Units.h"
#include "control/text/ElementRow.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

constexpr int kLineInset = 52;      // kind 2: the text and the line start this far in
constexpr int kLineMargin = 105;    // kind 2: added to the box's width and height
constexpr int kLineRise = 78;       // kind 2: the line's height above the bottom
constexpr int kFrameMargin = 420;   // other kinds: added before rounding
constexpr int kFrameStep = 210;     // other kinds: sizes are multiples of this
constexpr int kLinkFrameInset = 2;  // pixels left and right of the frame rectangle

bool IsBareWebPrefix(CString address) {
    address.MakeLower();
    return address.IsEmpty() || address == L"www.";
}

}  // namespace

CHyperlinkElement::CHyperlinkElement(CDocContext* document, CDocElement* parent) : CInlineElement(document, parent) {
    m_kind = kCodeHyperlink;
}

CHyperlinkElement::~CHyperlinkElement() {
    delete m_box;
}

uint8_t CHyperlinkElement::BoxLevel() const {
    CElementRow* row = GetRow();
    return row ? row->GetBodyLevel() : 1;
}

void CHyperlinkElement::ReplaceBox(CFormulaBox* box) {
    delete m_box;
    m_box = box;
}

void CHyperlinkElement::SetDisplayText(const CString& text, const CCharFormat& textFormat, const CString& cjkFace,
                                       const CString& latinFace) {
    auto box = new CFormulaBox(m_pDocument, this, BoxLevel());
    box->InitEmpty(textFormat);
    // The level is 1-3, so the box is a formula row and text starts after its placeholder.
    int index = box->GetStart();
    box->InsertText(index, text, textFormat, cjkFace, latinFace);
    ReplaceBox(box);
}

CString CHyperlinkElement::GetDisplayText() const {
    return m_box ? m_box->GetText(0, m_box->GetCount()) : CString();
}

CString CHyperlinkElement::GetExportAddress() const {
    if (linkType == kLinkTypeWeb && IsBareWebPrefix(address)) return GetDisplayText();
    return address;
}

void CHyperlinkElement::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    INT32 kind = 0, colour = 0;
    WORD type = 0, n2 = 0;
    // Record order: kind (i32), link type (u16), address, a u16, text2, frame colour (i32), then
    // the box.
    ar >> kind >> type >> address >> n2 >> text2 >> colour;
    frameKind = kind;
    linkType = type;
    number2 = n2;
    frameColour = (uint32_t)colour;
    // The box belongs to the element before it reads, so a damaged record deletes it
    // with the element.
    ReplaceBox(new CFormulaBox(m_pDocument, this, BoxLevel()));
    m_box->Load(ar, version);
}

void CHyperlinkElement::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    // A self-contained record writes the export address, so a bare web prefix is replaced by the
    // display text.
    ar << (INT32)frameKind << (WORD)linkType << (version == kRecordSelfContained ? GetExportAddress() : address)
       << (WORD)number2 << text2 << (INT32)frameColour;
    if (m_box) {
        m_box->Store(ar, version);
    } else {
        // With no box, an empty one in the element's format is written, so Load always finds a box
        // record.
        CFormulaBox empty(m_pDocument, this, BoxLevel());
        empty.InitEmpty(format);
        empty.Store(ar, version);
    }
}

void CHyperlinkElement::RegisterFormat(int version) {
    CInlineElement::RegisterFormat(version);
    if (m_box) m_box->RegisterFormats(version);
}

void CHyperlinkElement::Measure() {
    if (!m_box) {
        width = height = ascent = 0;
        return;
    }
    m_box->Measure();
    if (frameKind == kFrameUnderline) {
        width = m_box->width + kLineMargin;
        height = m_box->height + kLineMargin;
        ascent = m_box->ascent;
        return;
    }
    // The size is rounded down to steps of 210 after adding 420, so the margin is 211-420.
    // Example: box width 1000 gives 1420 / 210 = 6 steps, 1260 wide; height 300 gives 3 steps, 630
    // high, and the baseline moves down by half of the 330 added.
    width = ((m_box->width + kFrameMargin) / kFrameStep) * kFrameStep;
    height = ((m_box->height + kFrameMargin) / kFrameStep) * kFrameStep;
    ascent = m_box->ascent + (height - m_box->height) / 2;
}

void CHyperlinkElement::Place(int px, int py) {
    x = px;
    y = py;
    if (!m_box) return;
    // An underlined link sets the box 52 in, on the line's top. A frame centres it, which matches
    // the half margin Measure added to the ascent.
    if (frameKind == kFrameUnderline)
        m_box->Place(px + kLineInset, py);
    else
        m_box->Place(px + (width - m_box->width) / 2, py + (height - m_box->height) / 2);
}

void CHyperlinkElement::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    CRect frame(TwipsToPixels(pDC, zoom, x) + xOffset + kLinkFrameInset, TwipsToPixels(pDC, zoom, y) + yOffset,
                TwipsToPixels(pDC, zoom, x + width) + xOffset - kLinkFrameInset,
                TwipsToPixels(pDC, zoom, y + height) + yOffset);
    // The bevel is a sixth of the frame's shorter side, in pixels.
    const int bevel = std::min(frame.right - frame.left, frame.bottom - frame.top) / 6;
    const int lineX1 = TwipsToPixels(pDC, zoom, x + kLineInset) + xOffset;
    const int lineX2 = TwipsToPixels(pDC, zoom, x + width - kLineInset) + xOffset;
    const int lineY = TwipsToPixels(pDC, zoom, y + height - kLineRise) + yOffset;
    DrawFrame(pDC, frameKind, frame, ResolveDocColor(m_pDocument, frameColour), lineX1, lineY, lineX2, lineY, bevel);
    if (m_box) m_box->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
}

void CHyperlinkElement::SetAttribute(CFormatChange change) {
    CInlineElement::SetAttribute(change);
    if (m_box) m_box->SetAttributeAll(change);
}

CElementRow* CHyperlinkElement::FindRow(CTextPos pos) {
    return m_box ? m_box->FindRow(pos) : nullptr;
}

bool CHyperlinkElement::HitTestPos(int px, int py, CTextPos& pos) {
    if (!m_box) return false;
    if (m_box->HitTest(px, py, pos)) return true;
    // When no element of the box holds the point, the nearest element of the box answers.
    return m_box->HitTestNearest(px, py, pos) != 0;
}
