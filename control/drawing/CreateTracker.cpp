/*
 * Turns a press, drag and release into the geometry of a new board element. Begin resets the point
 * list and copies the document drawing style into text boxes and most shapes. Move and AddPoint
 * pass each mouse point through Constrain, which applies the Shift and picture-proportion rules.
 * AddPoint decides when the gesture is complete. Finish converts the pixel points to twips and
 * sends them to a per-kind finisher. For arc, star, burst and freehand tools, the finisher swaps
 * the element for a polyline, so the element pointer held by the tracker can change during Finish.
 */
#include "control/drawing/CreateTracker.h"

#include <algorithm>
#include <cstdlib>

#include "control/base/EditState.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Units.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/ShapeElement.h"

namespace {

constexpr double kDegreesPerRadian = 57.295780490442965;
constexpr double kRadiansPerDegree = 0.017453292222222222;
constexpr int kEndClickDistance = 4;  // a click this close to the last point ends a polyline
constexpr int kClickSlop = 2;         // a release this close to the start adds nothing
constexpr int kMinPixels = 10;        // smallest picture, text box and tool drag
constexpr int kMinTablePixels = 100;
constexpr int kTwipsPerColumn = 900;
constexpr int kTwipsPerRow = 400;
constexpr int kMinTextBoxTwips = 20;
constexpr int kMaxStarCorners = 1000;

// The point moved from P0 so that its box keeps the proportions W x H: the shorter side
// in those proportions decides. Signs follow the drag (minus when left of or above P0,
// or level with it).
CPoint KeepAspect(CPoint p0, int x, int y, int refW, int refH) {
    // With no usable reference size the point is returned unconstrained, which also keeps the
    // divisions below from dividing by zero.
    if (refW <= 0 || refH <= 0) return CPoint(x, y);
    int w = std::abs(x - p0.x);
    int h = std::abs(y - p0.y);
    // The side that is shorter relative to its reference decides. For example, from P0 (0,0) to
    // (100,30) with a 4x3 reference, 30/3 = 10 is at most 100/4 = 25, so w becomes 4*30/3 = 40 and
    // the point is (40,30).
    if ((double)h / refH <= (double)w / refW)
        w = (int)((long long)refW * h / refH);
    else
        h = (int)((long long)refH * w / refW);
    return CPoint(x <= p0.x ? p0.x - w : p0.x + w, y <= p0.y ? p0.y - h : p0.y + h);
}

// The point at the same distance from P0, its direction snapped to the nearest 15 degrees.
CPoint SnapDirection(CPoint p0, int x, int y) {
    const int r = PointDistance(p0.x, p0.y, x, y);
    const double degrees = LineAngle(p0.x, p0.y, x, y) * kDegreesPerRadian;
    // Adding 7.5 before the truncating division rounds to the nearest multiple of 15. For example,
    // 52 degrees gives 59.5, then 59/15 = 3, so the direction becomes 45 degrees; 53 degrees gives
    // 60 degrees.
    const int snapped = (int)(degrees + 7.5) / 15 * 15;
    const double radians = snapped * kRadiansPerDegree;
    return CPoint(p0.x + (int)(r * CosQuadrant(radians)), p0.y + (int)(r * SinQuadrant(radians)));
}

// A start point and a second point that lies at least 10 pixels away (in the sum of both
// axes); else the second moves 10 pixels right of the first.
void SpreadPair(CPoint& p0, CPoint& p1) {
    // For example, p0 (0,0) and p1 (3,4) are 7 apart on the summed axes, so p1 becomes (10,4).
    if (std::abs(p0.x - p1.x) + std::abs(p0.y - p1.y) < kMinPixels) p1.x = p0.x + kMinPixels;
}

bool KeepsOwnStyle(UINT16 shapeId) {
    using namespace trackershape;
    // These tools keep their own style in Begin and do not take the document's line and fill.
    return shapeId == kStrokeCharacter || shapeId == kTextGlyph || shapeId == kSymbolGlyph || shapeId == kTextPath ||
           shapeId == kSpacedTextPath || shapeId == kScaledPolygon;
}

int ScreenResolution() {
    HDC dc = ::GetDC(nullptr);
    int dpi = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 0;
    if (dc) ::ReleaseDC(nullptr, dc);
    // Falls back to 96 when no screen DC is available or it reports no resolution.
    return dpi > 0 ? dpi : 96;
}

}  // namespace

CCreateTracker::CCreateTracker(CDocContext* document, CBoardElement* element)
    : m_pElement(element), m_pDocument(document) {}

CCreateTracker::~CCreateTracker() {
    // After DetachElement the pointer is null, so a detached element survives the tracker.
    delete m_pElement;
}

CBoardElement* CCreateTracker::DetachElement() {
    CBoardElement* element = m_pElement;
    m_pElement = nullptr;
    return element;
}

int CCreateTracker::GetPointsNeeded() {
    // Answers -1 with no element. AddPoint then never reports the gesture complete.
    return m_pElement ? m_pElement->GetPointsNeeded() : -1;
}

void CCreateTracker::Begin(int x, int y) {
    // The press point is always the first point, and later constraints measure from it.
    m_points.RemoveAll();
    m_points.Add(x, y);
    m_start = m_current = CPoint(x, y);
    m_active = 1;
    if (!m_pElement) return;
    // A text box takes the whole style. A shape takes only its line and fill through
    // CopyLineFillStyle. Any other element takes nothing.
    if (m_pElement->IsTextBox()) {
        DrawStyle style;
        if (GetDocumentDrawStyle(m_pDocument, style)) m_pElement->TakeDrawStyle(style);
        return;
    }
    auto* shape = dynamic_cast<CShapeElement*>(m_pElement);
    if (!shape || KeepsOwnStyle(shape->shapeId)) return;
    DrawStyle style;
    if (!GetDocumentDrawStyle(m_pDocument, style)) return;
    CopyLineFillStyle(*shape, style);
}

int CCreateTracker::Move(int x, int y) {
    // Before Begin or after Finish the current point is not moved.
    if (!m_active) return 0;
    m_current = Constrain(x, y);
    return 1;
}

CPoint CCreateTracker::Constrain(int x, int y) {
    CPoint point(x, y);
    if (!m_pElement || m_points.GetCount() == 0) return point;
    const CPoint p0 = m_points.GetPoint(0);
    const bool shift = IsShiftDown();
    if (shift) {
        if (auto* shape = dynamic_cast<CShapeElement*>(m_pElement)) {
            // Angle snapping takes priority over keeping proportions when a shape supports both.
            if (shape->ShiftSnapsAngle()) {
                point = SnapDirection(p0, x, y);
            } else if (shape->ShiftKeepsAspect()) {
                CSize ref(1, 1);
                shape->AspectRef(ref);
                point = KeepAspect(p0, x, y, ref.cx, ref.cy);
            }
        } else if (m_pElement->IsTextBox()) {
            // A text box becomes a square on the shorter side. For example, from (0,0) to
            // (30,-50), d = 30 and the point is (30,-30).
            const int d = std::min(std::abs(x - p0.x), std::abs(y - p0.y));
            point = CPoint(x <= p0.x ? p0.x - d : p0.x + d, y <= p0.y ? p0.y - d : p0.y + d);
        }
    }
    // Picture proportions are applied after the Shift rules, to the already constrained point.
    // They apply with Shift held or whenever the document keeps proportions.
    if (m_pElement->IsPicture() && (shift || KeepsPictureProportions(m_pDocument))) {
        CSize natural(1, 1);
        m_pElement->GetNaturalSize(natural);
        point = KeepAspect(p0, point.x, point.y, natural.cx, natural.cy);
    }
    return point;
}

bool CCreateTracker::AddPoint(int x, int y) {
    const CPoint p = Constrain(x, y);
    const int needed = GetPointsNeeded();
    const int count = m_points.GetCount();
    // A shape with any number of points ends on a release within 4 pixels of its last point, once
    // at least three points exist. That final click is not added.
    if (needed == 0 && count >= 3) {
        const CPoint last = m_points.GetPoint(count - 1);
        if (PointDistance(p.x, p.y, last.x, last.y) < kEndClickDistance) return true;
    }
    // A release within 2 pixels of the press adds nothing, so a click-and-release leaves a
    // two-point tool waiting for another click. Selections always add the point.
    const bool click = std::abs(p.x - m_start.x) <= kClickSlop && std::abs(p.y - m_start.y) <= kClickSlop;
    if (!click || (m_pElement && m_pElement->IsSelection())) {
        m_points.Add(p.x, p.y);
        m_current = p;
    }
    // For example, a two-point tool has 1 point after Begin; a release that has moved makes 2 and
    // the gesture completes.
    return needed > 0 && m_points.GetCount() == needed;
}

void CCreateTracker::Draw(CDC* pDC, int xOffset, int yOffset) {
    if (!m_pElement || !pDC) return;
    CPointList feedback;
    for (int i = 0; i < m_points.GetCount(); ++i) {
        const CPoint p = m_points.GetPoint(i);
        feedback.Add(p.x + xOffset, p.y + yOffset);
    }
    // The live current point follows the collected points, so the element shows the segment still
    // being dragged.
    feedback.Add(m_current.x + xOffset, m_current.y + yOffset);
    CEditState* state = m_pElement->GetEditState();
    // A missing state or a zoom that is not positive draws at zoom 1.
    const double zoom = state && state->zoom > 0 ? state->zoom : 1.0;
    m_pElement->DrawTracking(pDC, zoom, &feedback);
}

int CCreateTracker::ToTwips(int pixels) {
    CEditState* state = m_pElement ? m_pElement->GetEditState() : nullptr;
    const double zoom = state && state->zoom > 0 ? state->zoom : 1.0;
    // Converts pixels to twips at the screen's vertical resolution and the element's zoom, with
    // zoom 1 when none is usable.
    return PixelsToTwipsAt(ScreenResolution(), zoom, pixels);
}

CRect CCreateTracker::NormalizedTwips(CPoint a, CPoint b) {
    CRect r(a.x, a.y, b.x, b.y);
    // Normalised before conversion, so a drag up or to the left still gives left <= right and top
    // <= bottom.
    r.NormalizeRect();
    return CRect(ToTwips(r.left), ToTwips(r.top), ToTwips(r.right), ToTwips(r.bottom));
}

CPoint CCreateTracker::AtLeastTenPixels(CPoint point) const {
    // Applies only when both axes are within 10 pixels. For example, start (50,50) and point
    // (53,47) become (60,40): the point moves away from the start on each axis, toward its own
    // side.
    if (std::abs(point.x - m_start.x) < kMinPixels && std::abs(point.y - m_start.y) < kMinPixels) {
        point.x = point.x <= m_start.x ? m_start.x - kMinPixels : m_start.x + kMinPixels;
        point.y = point.y <= m_start.y ? m_start.y - kMinPixels : m_start.y + kMinPixels;
    }
    return point;
}

void CCreateTracker::Finish() {
    if (!m_active) return;
    // Cleared first, so a second Finish or a later Move does nothing.
    m_active = 0;
    if (!m_pElement) return;
    // The order matters: the kind tests come before the shape cast, and any other element just
    // takes the dragged rectangle.
    if (m_pElement->IsPicture()) {
        FinishPicture();
    } else if (m_pElement->IsTextBox()) {
        FinishTextBox();
    } else if (m_pElement->IsTable()) {
        FinishTable();
    } else if (m_pElement->IsSelection()) {
        const CRect r = NormalizedTwips(m_start, m_current);
        m_pElement->SetRect(r.left, r.top, r.right, r.bottom);
    } else if (auto* shape = dynamic_cast<CShapeElement*>(m_pElement)) {
        FinishShape(shape);
    } else {
        const CRect r = NormalizedTwips(m_start, m_current);
        m_pElement->SetRect(r.left, r.top, r.right, r.bottom);
    }
}

void CCreateTracker::FinishPicture() {
    m_current = AtLeastTenPixels(m_current);
    const CRect r = NormalizedTwips(m_start, m_current);
    m_pElement->SetRect(r.left, r.top, r.right, r.bottom);
    m_pElement->FinishCreation();
}

void CCreateTracker::FinishTextBox() {
    CPointList corners;
    for (int i = 0; i < m_points.GetCount(); ++i) {
        const CPoint p = m_points.GetPoint(i);
        corners.Add(p.x, p.y);
    }
    const CPoint last = AtLeastTenPixels(m_current);
    corners.Add(last.x, last.y);
    // The element may place itself from the corners. The bounding box below is used only when it
    // declines.
    if (m_pElement->FinishFromCorners(&corners)) return;
    CRect box(last.x, last.y, last.x, last.y);
    for (int i = 0; i < corners.GetCount(); ++i) {
        const CPoint p = corners.GetPoint(i);
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    CRect r(ToTwips(box.left), ToTwips(box.top), ToTwips(box.right), ToTwips(box.bottom));
    // Keeps the box at least 20 twips wide and high, so a zero-size box cannot be created.
    r.right = std::max(r.right, r.left + kMinTextBoxTwips);
    r.bottom = std::max(r.bottom, r.top + kMinTextBoxTwips);
    m_pElement->SetRect(r.left, r.top, r.right, r.bottom);
}

void CCreateTracker::FinishTable() {
    CRect r(m_start.x, m_start.y, m_current.x, m_current.y);
    r.NormalizeRect();
    // The drag is first widened to at least 100 pixels each way.
    if (r.Width() < kMinTablePixels) r.right = r.left + kMinTablePixels;
    if (r.Height() < kMinTablePixels) r.bottom = r.top + kMinTablePixels;
    const int width = ToTwips(r.Width());
    const int height = ToTwips(r.Height());
    // One column per 900 twips and one row per 400 twips, at least one of each. For example, 2000
    // x 700 twips gives 2 columns and 1 row. A 1500 x 600 drag gives 1 x 1, which the next line
    // turns into 3 x 3.
    int columns = std::max(1, width / kTwipsPerColumn);
    int rows = std::max(1, height / kTwipsPerRow);
    if (columns < 2 && rows < 2) columns = rows = 3;
    // The table model holds at most 60 rows and 40 columns.
    rows = std::min(rows, kTrackerMaxTableRows);
    columns = std::min(columns, kTrackerMaxTableColumns);
    const int left = ToTwips(r.left);
    const int top = ToTwips(r.top);
    CSize size(width, height);
    // The model may resize the table. On failure the size is reset to the dragged size in case the
    // call changed it.
    if (!m_pElement->MakeTableModel(rows, columns, size)) size = CSize(width, height);
    m_pElement->SetRect(left, top, left + size.cx, top + size.cy);
}

CShapeElement* CCreateTracker::MakeReplacement(CShapeElement* tool, bool closed) {
    // Delegates to the tool, which chooses the polyline and whether it is closed.
    return tool->MakePolyline(closed);
}

void CCreateTracker::FinishShape(CShapeElement* shape) {
    using namespace trackershape;
    CPointList points;
    for (int i = 0; i < m_points.GetCount(); ++i) {
        const CPoint p = m_points.GetPoint(i);
        points.Add(p.x, p.y);
    }
    CShapeElement* result = shape;
    std::vector<BYTE> smooth;
    bool setFlags = false;
    bool takePoints = true;

    const int needed = shape->GetPointsNeeded();
    if (needed == 0) {
        if (points.GetCount() < 2) {
            // With fewer than two points the shape keeps its current bounds.
            takePoints = false;
        } else if (shape->shapeId == kPolyline || shape->shapeId == kClosedPolyline) {
            // Plain polylines get corner flags (0) at every point. Freehand input gets smooth
            // flags (1).
            smooth.assign(points.GetCount(), 0);
            setFlags = true;
        } else if (shape->shapeId == kFreehandLine || shape->shapeId == kFreehandShape) {
            // When no replacement is made, the freehand tool keeps its points and takes no flags.
            if (CShapeElement* made = MakeReplacement(shape, shape->shapeId == kFreehandShape)) {
                result = made;
                smooth.assign(points.GetCount(), 1);
                setFlags = true;
            }
        }
    } else if (needed == 2 && points.GetCount() >= 2) {
        CPoint p0 = points.GetPoint(0);
        CPoint p1 = points.GetPoint(1);
        if (shape->shapeId == kArc) {
            SpreadPair(p0, p1);
            if (CShapeElement* made = MakeReplacement(shape, false)) {
                const int d = PointDistance(p0.x, p0.y, p1.x, p1.y);
                // The two control points come from the chord length d. For example, d = 90 gives
                // offsets (-60,30) and (-30,-30), passed to RotateOffset in the frame of p0 to p1.
                // The result is a four-point smooth curve from p0 to p1.
                const CPoint c1 = RotateOffset(p0.x, p0.y, p1.x, p1.y, -2 * d / 3, d / 3);
                const CPoint c2 = RotateOffset(p0.x, p0.y, p1.x, p1.y, -d / 3, -d / 3);
                points.RemoveAll();
                points.Add(p0.x, p0.y);
                points.Add(c1.x, c1.y);
                points.Add(c2.x, c2.y);
                points.Add(p1.x, p1.y);
                result = made;
                smooth.assign(4, 1);
                setFlags = true;
            }
        } else if (shape->shapeId == kRadialStar) {
            const int n = shape->GetStarCorners();
            // The corner count must lie between 3 and 1000; outside that range the tool keeps its
            // two points.
            if (n >= 3 && n <= kMaxStarCorners) {
                SpreadPair(p0, p1);
                if (CShapeElement* made = MakeReplacement(shape, true)) {
                    const int r = PointDistance(p0.x, p0.y, p1.x, p1.y);
                    const double a0 = LineAngle(p0.x, p0.y, p1.x, p1.y);
                    const double step = kTwoPi / n;
                    std::vector<CPoint> outer(n);
                    // The drag end is the first tip. The other tips follow at equal angles around
                    // p0 at the same radius, and angles past a full turn wrap back.
                    outer[0] = p1;
                    for (int i = 1; i < n; ++i) {
                        double a = a0 + i * step;
                        if (a > kTwoPi) a -= kTwoPi;
                        outer[i] = CPoint(p0.x + (int)(r * CosQuadrant(a)), p0.y + (int)(r * SinQuadrant(a)));
                    }
                    points.RemoveAll();
                    for (int k = 0; k < n; ++k) {
                        const CPoint& a = outer[k];
                        const CPoint& b = outer[(k + 2) % n];
                        const CPoint& c = outer[(k + 1) % n];
                        const CPoint& d = outer[(k + n - 1) % n];
                        // The inner vertex after tip k is where chord k→k+2 crosses chord k+1→k-1.
                        // For example, with n = 5 and k = 0, tip 0 to tip 2 meets tip 1 to tip 4.
                        // Tips and inner vertices alternate, giving 2n corner points.
                        const CPoint inner = LineIntersection(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
                        points.Add(a.x, a.y);
                        points.Add(inner.x, inner.y);
                    }
                    result = made;
                    smooth.assign(2 * n, 0);
                    setFlags = true;
                }
            }
        } else if (shape->shapeId == kExplosion) {
            CPointList outline;
            shape->GetBurstOutline(p0, p1, &outline);
            // An empty outline leaves the burst tool with its two dragged points as bounds.
            if (outline.GetCount() > 0) {
                if (CShapeElement* made = MakeReplacement(shape, true)) {
                    points.RemoveAll();
                    for (int i = 0; i < outline.GetCount(); ++i) {
                        const CPoint p = outline.GetPoint(i);
                        points.Add(p.x, p.y);
                    }
                    result = made;
                    smooth.assign(points.GetCount(), 0);
                    setFlags = true;
                }
            }
        }
    }

    // Flags are set before the bounds, on the replacement when one was made.
    if (setFlags) result->SetSmoothFlags(smooth);
    if (takePoints) result->SetBoundsFromPoints(&points);
    if (result != shape) {
        // The tool shape is deleted only after its data was used. The tracker then owns the
        // polyline, which DetachElement hands out.
        delete shape;
        m_pElement = result;
    }
    result->vertexHit = 0;
}
