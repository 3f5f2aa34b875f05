// CKvoPSplitterWnd: the splitter window painted by the active look: its bars, boxes and
// borders follow the look instead of the fixed system colours. Everything else is the
// splitter's own behaviour.
#pragma once
#include "platform/Splitter.h"

class CKvoPSplitterWnd : public CSplitterWnd {
public:
    CKvoPSplitterWnd() = default;
    ~CKvoPSplitterWnd() override = default;

    // Without a DC only invalidates the rectangle (no erase, children untouched). A border
    // is framed and never filled; a box is framed and then filled inside what the look
    // left of the rectangle; bars and intersections are filled.
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;
};
