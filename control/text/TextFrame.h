// Text frames: paragraphs with a fixed width and height. Kind 48 is the text of a text
// box, a calculator line or an imported slide shape, 25 a table cell, 31 a caption of a
// board element (CLabelFrame).
#pragma once
#include "control/base/ControlCodes.h"
#include "control/text/Paragraph.h"

// Kind codes 25 and 48 are kKindTextFrame and kKindTextBoxParagraph (EditState.h).

class CTextFrame : public CParagraph {
public:
    // The current paragraph format gets the alignment and spacing step 1. A frame with a
    // size gets its end mark (same alignment and step, the current character format), the
    // caret at its start and a layout; one of size 0 x 0 stays empty for its creator.
    CTextFrame(CDocContext* document, CDocElement* parent, UINT16 kind, int32_t frameWidth, int32_t frameHeight,
               uint8_t alignment);

    // width, height, text height (3 x i32), then the paragraph record; every version.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    // The layout pass with the frame's width; sets the text height. Unless full, and once a
    // whole pass at this width has laid the text out, it lays out only the paragraphs around
    // the caret and anchor (where every edit of the text happens) and those the edit moved.
    void Relayout(int full) override;

    int32_t width = 0;
    int32_t height = 0;
    int32_t textHeight = 0;

private:
    int32_t m_laidOutWidth = -1;  // the width of the last whole pass, -1 before one
};

// The caption of a board element: "Times New Roman" 10.5 pt for Latin text and "SimSun" for
// Chinese text.
class CLabelFrame : public CTextFrame {
public:
    CLabelFrame(CDocContext* document, CDocElement* parent, const CString& caption, int32_t frameWidth,
                int32_t frameHeight, uint8_t alignment);
};
