// A hyperlink in flowing text (0xFF65): a short text of its own, held in a display box and
// shown inside a frame, and the address the link leads to. The element owns its display
// box; caret, selection and formatting reach into the box like into a formula box.
#pragma once
#include "control/base/Colours.h"
#include "control/text/FormulaBox.h"
#include "control/text/InlineElement.h"
#include "platform/String.h"

// The link type that marks a web address (links read from RTF fields carry it).
constexpr uint16_t kLinkTypeWeb = 2;

class CHyperlinkElement : public CInlineElement {
public:
    bool LineColourCounts() override { return frameKind == 1 || frameKind == 2 || frameKind == 8; }
    void SetLineColour(uint32_t colour) override { frameColour = colour; }
    // Frame kind 8 (bevel), frame colour 0xFFFF00, link type 12, no address, no box.
    CHyperlinkElement(CDocContext* document, CDocElement* parent);
    ~CHyperlinkElement() override;

    // The inline record, frame kind (i32), link type (u16), address, second number (u16),
    // second text, frame colour (i32), then the display box's row record; the box is made
    // anew with the body level of the row that holds the link. In version 5 a web link
    // whose address is empty or only "www." writes the box's text as its address.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void RegisterFormat(int version) override;
    // The frame (kind 2: a line under the text), then the box with the same arguments.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    // Kind 2: the box plus 105 each way. Other kinds: the box plus 420, rounded down to a
    // multiple of 210, with the box's baseline centred.
    void Measure() override;
    // Kind 2 puts the box 52 in from the left; other kinds centre it.
    void Place(int px, int py) override;
    void SetAttribute(CFormatChange change) override;
    CElementRow* FindRow(CTextPos pos) override;
    // Always inside the box: the element at the point, else the nearest one.
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    bool HandlesDblClick() override { return true; }

    // Replaces the display box with a new one at the body level of the holding row that
    // shows the text in the format, Chinese characters in the CJK face and others in the
    // Latin face.
    void SetDisplayText(const CString& text, const CCharFormat& textFormat, const CString& cjkFace,
                        const CString& latinFace);
    CFormulaBox* GetDisplayBox() const { return m_box; }
    // The box's text, empty without a box.
    CString GetDisplayText() const;
    // The address version 5 writes.
    CString GetExportAddress() const;

    int32_t frameKind = 8;
    uint32_t frameColour = kColourCyan;
    uint16_t linkType = 12;
    CString address;
    uint16_t number2 = 0;
    CString text2;
    int32_t lastValue = 1;

private:
    uint8_t BoxLevel() const;
    void ReplaceBox(CFormulaBox* box);

    CFormulaBox* m_box = nullptr;
};
