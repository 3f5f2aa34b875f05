#include "control/drawing/StrokeList.h"

#include "control/base/Colours.h"
#include "control/base/LoadReserve.h"
#include "control/base/PenTools.h"
#include "control/base/RecordMode.h"
#include "platform/Archive.h"

namespace {

// Documents of this file version hold the older stroke layout.
constexpr int kOldLayoutVersion = 3;

// The dark red of two of the older layout's codes.
constexpr COLORREF kOldDarkRed = RGB(132, 0, 0);

// The older layout fixes kind, width, colour and caps by one code.
struct OldCode {
    int kind;
    int width;
    COLORREF color;
    int startCap, endCap;
};
const OldCode kOldCodes[25] = {
    {PenPencil, 2, kColourRed, 1, 1},           {PenPencil, 2, kColourMagenta, 1, 1},
    {PenPencil, 2, kColourBlue, 1, 1},          {PenPencil, 2, kColourBlack, 1, 1},
    {PenPencil, 4, kColourRed, 1, 1},           {PenPencil, 4, kOldDarkRed, 1, 1},
    {PenPencil, 4, kColourBlue, 1, 1},          {PenPencil, 4, kColourBlack, 1, 1},
    {PenTransparent, 12, kColourYellow, 0, 0},  {PenTransparent, 12, kColourGreen, 0, 0},
    {PenGraph1, 6, kColourYellow, 0, 0},        {PenGraph2, 6, kColourRed, 0, 0},
    {PenStraightLine, 2, kColourBlack, 1, 1},   {PenStraightLine, 2, kColourRed, 1, 1},
    {PenStraightLine, 2, kColourBlue, 1, 1},    {PenStraightLine, 2, RGB(0, 100, 50), 1, 1},
    {PenStraightDotLine, 2, kColourRed, 1, 1},  {PenStraightDotLine, 2, kOldDarkRed, 1, 1},
    {PenStraightDotLine, 2, kColourBlue, 1, 1}, {PenStraightDotLine, 2, kColourBlack, 1, 1},
    {PenThreeColor, 14, kColourRed, 0, 0},      {PenArrowDotLine, 4, kColourRed, 1, 4},
    {PenArrowDotLine, 4, kColourBlue, 1, 4},    {PenDotLine, 4, kColourMagenta, 1, 1},
    {PenDotLine, 4, kColourBlack, 1, 1},
};

}  // namespace

void CStrokeList::Add(std::unique_ptr<CPenStroke> stroke) {
    if (stroke) m_strokes.push_back(std::move(stroke));
}

void CStrokeList::InsertAt(std::unique_ptr<CPenStroke> stroke, int index) {
    if (stroke) m_strokes.insert(m_strokes.begin() + index, std::move(stroke));
}

void CStrokeList::RemoveAt(int index) {
    m_strokes.erase(m_strokes.begin() + index);
}

void CStrokeList::DeleteAll() {
    while (!m_strokes.empty()) m_strokes.pop_back();
}

void CStrokeList::DrawAll(CDC* pDC, double zoom, int dx, int dy, int flag) {
    // Many strokes seen anew, as at a new zoom or position, have a share of their masks made
    // before they are painted.
    CInkMask::Surface surface;
    if (m_strokes.size() >= CInkMask::kMadeTogetherAtLeast && CInkMask::TargetSurface(pDC, surface)) {
        std::vector<CInkMask::Request> requests;
        for (const auto& stroke : m_strokes) stroke->RequestMask(pDC, surface, zoom, dx, dy, requests);
        CInkMask::MakeMasks(pDC, surface, requests);
    }
    for (const auto& stroke : m_strokes) stroke->Draw(pDC, zoom, dx, dy, flag);
}

namespace {

// True when the point lies in the rectangle widened by the margins (right and bottom edges
// excluded), compared wide so that bounds near the ends of the range do not wrap round.
bool InWidened(const CRect& r, int x, int y, int left, int top, int right, int bottom) {
    return (long long)x >= (long long)r.left - left && (long long)x < (long long)r.right + right &&
           (long long)y >= (long long)r.top - top && (long long)y < (long long)r.bottom + bottom;
}

}  // namespace

bool CStrokeList::EraseInRect(int x, int y, int width, int height) {
    const int left = x - width / 2, top = y - height / 2;
    const CRect eraser(left, top, left + width, top + height);
    for (int i = 0; i < GetCount(); ++i) {
        CPenStroke* stroke = GetAt(i);
        CRect bounds;
        stroke->GetBounds(bounds);
        if (eraser.PtInRect(bounds.TopLeft()) && eraser.PtInRect(bounds.BottomRight())) {
            RemoveAt(i);
            return true;
        }
        // Every centre whose eraser square can touch the stroke passes: the square
        // includes its own top and left edges, so the widened bounds include their
        // right and bottom ones.
        if (InWidened(bounds, x, y, width / 2, height / 2, width / 2 + 1, height / 2 + 1) &&
            stroke->CutByEraser(x, y, width, height, *this, i))
            return true;
    }
    return false;
}

bool CStrokeList::EraseAtPoint(int x, int y, int tolerance) {
    for (int i = 0; i < GetCount(); ++i) {
        CPenStroke* stroke = GetAt(i);
        CRect bounds;
        stroke->GetBounds(bounds);
        if (InWidened(bounds, x, y, tolerance, tolerance, tolerance, tolerance) && stroke->HitTest(x, y, tolerance)) {
            RemoveAt(i);
            return true;
        }
    }
    return false;
}

void CStrokeList::Store(CArchive& ar, int mode) const {
    if (mode == kRecordModeSelfContained) return;
    ar << (DWORD)m_strokes.size();
    for (const auto& stroke : m_strokes) {
        ar << (DWORD)stroke->GetKind();
        stroke->Store(ar);
    }
}

void CStrokeList::Load(CArchive& ar, int mode, int fileVersion) {
    DeleteAll();
    if (mode == kRecordModeSelfContained) return;
    DWORD count;
    ar >> count;
    const bool oldLayout = mode == kRecordModeDocument && fileVersion == kOldLayoutVersion;
    // The smallest record: code, extra value, empty text and point count in the old layout;
    // kind, width, colour, caps, point count, extra value and empty text in the new one.
    m_strokes.reserve(ReservableCount(ar, count, oldLayout ? 13 : 29));
    for (DWORD i = 0; i < count; ++i) {
        if (oldLayout) {
            LoadOldRecord(ar);
            continue;
        }
        DWORD kind;
        ar >> kind;
        std::unique_ptr<CPenStroke> stroke =
            kind <= (DWORD)PenGraph2 ? CreatePenStroke((int)kind, 0, 0, 1, 1, 0, CString()) : nullptr;
        // A record of a kind we do not know has a length we cannot know either.
        if (!stroke) AfxThrowArchiveException(CArchiveException::genericException);
        stroke->Load(ar);
        if (stroke->GetPoints().GetCount() > 0) Add(std::move(stroke));
    }
}

void CStrokeList::LoadOldRecord(CArchive& ar) {
    DWORD code;
    INT32 extraValue;
    CString extraText;
    ar >> code;
    if (code < 1 || code > 25) AfxThrowArchiveException(CArchiveException::genericException);
    ar >> extraValue >> extraText;
    const OldCode& c = kOldCodes[code - 1];
    std::unique_ptr<CPenStroke> stroke =
        CreatePenStroke(c.kind, c.width, c.color, c.startCap, c.endCap, extraValue, extraText);
    CPointList points;
    points.Load(ar);
    for (int i = 0; i < points.GetCount(); ++i) {
        CPoint p = points.GetPoint(i);
        stroke->AddPoint(CPointItem(p.x, p.y, 0));
    }
    if (stroke->GetPoints().GetCount() > 0) Add(std::move(stroke));
}
