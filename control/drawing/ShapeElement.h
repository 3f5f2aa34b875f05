// CShapeElement: the board element (kind 22) from which every library shape derives. It
// keeps what all shapes share: the shape id, the defining points (twips, relative to the
// element's top-left corner in the shape's own unrotated frame), line, fill and shadow
// style, arrow ends, up to four vertex labels and the rotation angle around (x, y). It
// draws the shadow, the picture, gradient and texture fills and the rotation; the outline
// itself is the library class's (DrawShape, AddOutlinePath). It hit-tests through the
// pixels it paints, tracks its rotation, shadow, size and vertex handles, keeps its frame
// fitted 105 twips around its ink, and writes the shape record that follows the base
// record.
//
// Shape record (little-endian, strings in the archive's string form): shape id (u16),
// points (u32 count, count x (i32, i32)), start end (byte), end end (byte), line style
// (u16), line colour (u32), fill style (u16), fill colour (u32), second fill colour
// (u32), fill picture key, mirror x (i32), mirror y (i32), shadow colour (u32), shadow
// offset (2 x i32), angle (f64), label count (u32), four labels; in record mode 3 with a
// picture, tiled-picture or texture fill, the path of the picture's temporary file.
//
// Colours hold an RGB value or a document colour code (0x80000001 automatic foreground,
// 0x80000002 automatic background; as shadow colour 0x80000003 means no shadow and
// 0x80000004 the shape's base colour at half lightness), resolved whenever it paints.
#pragma once
#include <windows.h>
#include <vector>
#include <cstdint>
#include "control/base/ControlCodes.h"
#include "control/base/Selectors.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/PointList.h"
#include "control/drawing/WorldRotation.h"
#include "platform/Geometry.h"
#include "platform/String.h"

constexpr DWORD kShadowNone = kColourNone;
constexpr DWORD kShadowHalfLightness = kColourHalfLightness;

class CShapeElement : public CBoardElement, public LineFillStyle {
public:
    // The vertex edit of the context menu on vertex `index` (the shape library's polylines,
    // light paths and regular polygons take it); others ignore it.
    virtual void EditVertex(VertexEdit edit, int index) {}
    // What a creation drag asks of a tool shape: a new polyline shape (closed or open) of
    // the same document and parent to replace it (by default the shape library's
    // 0x1103 or 0x1102; null leaves the tool shape in place with the points as they are),
    // one smooth flag per point of a polyline (1 draws the run as Bezier curves), the
    // number of corners of a radial star (0 leaves it in place) and the outline of a burst
    // in the rectangle of two points (empty leaves it in place).
    virtual CShapeElement* MakePolyline(bool closed);
    virtual void SetSmoothFlags(const std::vector<BYTE>& flags) {}
    virtual int GetStarCorners() { return 0; }
    virtual void GetBurstOutline(POINT a, POINT b, CPointList* outline) {}
    // Frees labels, key and points.
    ~CShapeElement() override;

    // --- the board element's operations ------------------------------------------------------
    CDocElement* HitTest(int x, int y, UINT32& hitCode) override;
    int OnMouseMove(int x, int y, UINT32 hitCode) override { return Track(x, y, hitCode); }
    int OnMouseUp(int x, int y, UINT32 hitCode) override;
    // The base record, then the shape record. A record that ends early throws the archive's
    // exception; the fields read so far stay. A label count above 4 reads as 4 and an angle
    // that is no number as 0.
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void MarkMediaUsed(int mode) override;
    bool IsShape() const override { return true; }
    UINT16 GetShapeId() const override { return shapeId; }
    int GetPointsNeeded() override { return 2; }
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) override;
    bool DrawsInsideRotation() const override { return true; }
    bool CanDrawPlain() override;
    void DrawTracking(CDC* pDC, double zoom, CPointList* points) override;
    void DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) override;
    void LocalToPage(CPoint& point, int lx, int ly) override;
    bool EditProperties() override;
    void RenderToPicture(const CString& path) override;

    // --- what the library classes answer --------------------------------------------------------
    // The page's line-colour command takes a selected shape's colour only when true.
    virtual bool LineColourApplies() { return true; }
    // The fill commands and the fill paths of Draw apply only when true.
    virtual bool FillApplies() { return false; }
    // False without a fill and for the algebra shapes 0x1804, 0x1805 and the plane-geometry
    // shapes 0x1909 to 0x1911.
    virtual bool ShadowApplies();
    virtual bool LineStyleApplies() { return false; }
    virtual bool HasRotateHandle() { return false; }
    virtual bool HasSizeHandle() { return false; }
    // Shift on a vertex drag snaps the direction from point 0 to point 1 to 15 degrees.
    virtual bool ShiftSnapsAngle() { return false; }
    // Shift on a vertex drag keeps the box of points 0 and 1 in the proportions of AspectRef.
    virtual bool ShiftKeepsAspect() { return false; }
    virtual void AspectRef(CSize& size) { size = CSize(1, 1); }
    // No labels here; library classes set their letters.
    virtual void DefaultLabels();
    // Draws the outline and fill of the points (device units, relative to the shape's
    // origin) with the given style; the colours are already resolved.
    virtual void DrawShape(CDC* pDC, double zoom, CPointList* points, UINT16 lineStyle, COLORREF lineColour,
                           UINT16 fillStyle, COLORREF fillColour) {}
    // Adds the closed outline of the points to the open path of the device context.
    virtual void AddOutlinePath(CDC* pDC, double zoom, CPointList* points) {}
    // Takes the points the creation tracker collected (screen pixels): the shape's points
    // relative to their bounding box, the element's rectangle around them, then the fit.
    virtual int SetBoundsFromPoints(CPointList* points);
    // Moves the points so the bounding box starts at (0, 0), moves the element to match,
    // takes the box's size and fits the frame. Nothing without points.
    virtual int RecalcBounds();

    // --- geometry -------------------------------------------------------------------------------
    // The page point in the shape's frame.
    void ToLocal(CPoint& local, int px, int py) const;
    // Turns the device context into the shape's rotated frame with its origin at (ox, oy)
    // (device units); EndTransform gives back the transform and graphics mode it had.
    void BeginTransform(CDC* pDC, int ox, int oy);
    void EndTransform(CDC* pDC);
    // Fits the frame 105 twips around the pixels the shape paints (line width, arrow ends,
    // shadow and labels included) and clears the vertex-hit flag. The margin is the room
    // (pixels) left around the shape while it is measured.
    void FitBoundsToDrawing(int margin);
    // True when a pixel painted by the shape lies within 3 pixels of the point (twips in
    // the shape's frame); points within 3 pixels of the frame's edge always hit.
    bool PixelHitTest(int lx, int ly);
    bool HasShadow() const { return shadowColour != kShadowNone; }
    // The mouse move on a shape handle (see the hit codes); always 1.
    int Track(int px, int py, UINT32 hitCode);

    // The mouse's rotation step and the Shift snap of angles to 15 degrees.
    static double SnapAngle(double radians);

    // --- fields ---------------------------------------------------------------------------------
    UINT16 shapeId;
    CPointList points;
    BYTE startEnd = 0;
    BYTE endEnd = 0;
    DWORD shadowColour = kShadowNone;
    CPoint shadowOffset{80, 80};
    uint32_t labelCount = 0;
    CString labels[4];
    double angle = 0.0;
    CPoint handleArm{300, 0};  // the rotation handle; the shadow handle is anchored at -arm

protected:
    // Layer 8, attribute code 1 set to 1, the defaults above; with a frame the control's
    // current drawing style replaces line, fill and picture fields.
    CShapeElement(CDocContext* document, CDocElement* parent, UINT16 id);

    // The document's conversion of screen pixels at the current zoom into twips.
    int DocPixelsToTwips(int pixels);

private:
    // The fill of Draw by fill style (w x h the frame in device units), then the outline.
    void DrawFill(CDC* pDC, double zoom, CPointList* outline, int w, int h, COLORREF line, COLORREF fill,
                  COLORREF fill2);
    // Runs `paint` clipped to the outline (in the current transform).
    template <class Paint>
    void ClipToOutline(CDC* pDC, double zoom, CPointList* outline, Paint paint);

    CWorldRotation m_rotation;
};
