/*
 * Builds a paragraph of fixed width and height that is used as a frame for text. The constructor
 * sets the frame's paragraph format. A frame with a size also gets its end mark, caret and first
 * layout. Load and Store put the three sizes in front of the paragraph record. Relayout chooses
 * between a whole pass and a pass over only the paragraphs near the selection. CLabelFrame is a
 * frame that fills itself with a caption in the caption faces and size.
 */
#include "control/text/TextFrame.h"

#include <algorithm>

#include "control/text/ParaMark.h"
#include "platform/Archive.h"

namespace {

constexpr uint8_t kFrameSpacingStep = 1;
const wchar_t kCaptionLatinFace[] = L"Times New Roman";
const wchar_t kCaptionCjkFace[] = L"SimSun";
constexpr int16_t kCaptionSize = 210;

}  // namespace

CTextFrame::CTextFrame(CDocContext* document, CDocElement* parent, UINT16 kind, int32_t frameWidth, int32_t frameHeight,
                       uint8_t alignment)
    : CParagraph(document, parent), width(frameWidth), height(frameHeight) {
    m_kind = kind;
    m_paraFormat.alignment = alignment;
    m_paraFormat.lineSpacing = kFrameSpacingStep;
    if (frameWidth == 0 && frameHeight == 0) return;
    auto mark = new CParaMark(document, this, kCodeEndMark);
    mark->paraFormat.alignment = alignment;
    mark->paraFormat.lineSpacing = kFrameSpacingStep;
    mark->format = m_charFormat;
    Add(mark);
    // The caret goes to index 0 of the frame's own row, and the anchor copies it, so a new frame
    // starts with an empty selection before its end mark.
    m_caret = CTextPos(0, m_path);
    m_anchor = m_caret;
    Relayout(0);
}

void CTextFrame::Load(CArchive& ar, int version) {
    INT32 w = 0, h = 0, t = 0;
    ar >> w >> h >> t;
    width = w;
    height = h;
    textHeight = t;
    // The loaded text has not been laid out yet, so resetting the width forces the next Relayout
    // into a whole pass.
    m_laidOutWidth = -1;
    CParagraph::Load(ar, version);
}

void CTextFrame::Store(CArchive& ar, int version) {
    ar << (INT32)width << (INT32)height << (INT32)textHeight;
    CParagraph::Store(ar, version);
}

void CTextFrame::Relayout(int full) {
    // A frame with no elements, such as one made at 0 x 0, has nothing to lay out and keeps its
    // stored text height.
    if (GetCount() == 0) return;
    if (full || m_laidOutWidth != width) {
        textHeight = LayoutLines(width);
        m_laidOutWidth = width;
        return;
    }
    // The paragraphs around the selection, from before its earlier end to after its later one.
    const int from = std::min(GetRelayoutStart(m_anchor), GetRelayoutStart(m_caret));
    const int stop = std::max(GetRelayoutEnd(m_anchor), GetRelayoutEnd(m_caret));
    const int laidOutHeight = LayoutLines(width, from, stop);
    // Only a non-negative height from the partial pass replaces the stored text height.
    if (laidOutHeight >= 0) textHeight = laidOutHeight;
}

CLabelFrame::CLabelFrame(CDocContext* document, CDocElement* parent, const CString& caption, int32_t frameWidth,
                         int32_t frameHeight, uint8_t alignment)
    : CTextFrame(document, parent, kKindLabelFrame, frameWidth, frameHeight, alignment) {
    // The face and size are set before InsertText so the caption is inserted with them; the CJK
    // and Latin faces are passed on for the two kinds of characters.
    m_charFormat.face = kCaptionLatinFace;
    m_charFormat.size = kCaptionSize;
    InsertText(caption, m_charFormat, kCaptionCjkFace, kCaptionLatinFace);
}
