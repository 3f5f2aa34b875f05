// The empty-box marker of formula boxes (0xFF41): it stands at index 0 of every box, takes
// no width, and shows the box as a gray rectangle on screen while the box is empty.
#pragma once
#include "control/base/Colours.h"
#include "control/text/InlineElement.h"

// The document's gray (empty formula slots).
constexpr COLORREF kEmptySlotGray = kColourGrey;

// The gray one-pixel outline, unfilled, that shows an empty formula slot (device units).
void DrawEmptySlotFrame(CDC* pDC, int left, int top, int right, int bottom);

class CEqPlaceholder : public CInlineElement {
public:
    CEqPlaceholder(CDocContext* document, CDocElement* parent) : CInlineElement(document, parent) {
        m_kind = kCodePlaceholder;
    }

    // 0 wide, with the height and ascent of its font.
    void Measure() override;
    // In draw mode 1 only, while its box holds nothing but it and the end mark and half its
    // height is not 0: a gray one-pixel rectangle half its height wide and as high as it,
    // its top two pixels lower.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
};
