// CTextBoxObject: a framed block of structured text on a page (board object kind 48). Its
// text is a child text frame (kind 48), so every format, formula and inline picture of the
// text model works inside it. The frame has one of eighteen shapes (rectangle, rounded,
// oval, diamond, bevel, callouts with a tail, boxes with a leader line, or no border), a
// line and fill style, an optional drop shadow, a vertical text alignment and a free
// rotation about the origin.
//
// Points are object-local twips: 0 and 1 are opposite corners of the frame box, 2 and up
// the tail or leader points. After every edit the object's box encloses the points and
// everything drawn with a margin of 105 twips.
//
// Record after the base record, little-endian: frame type (u16), points (u32 count, then
// count x (i32 x, i32 y)), leader start and end kinds (2 bytes), line style (u16), line
// colour (u32), fill style (u16), fill colour, second fill colour (2 x u32), fill picture
// key (string), the picture fill's two mirror flags (2 x i32), shadow colour (u32), shadow
// offset (2 x i32), angle (f64), text origin (2 x i32), vertical alignment (byte); in mode
// 3 with a picture fill the path of the store's file for the key (string); then the text
// frame's record in the same mode. A record with fewer than two points is refused as
// damaged; an angle that is no number and shadow offsets beyond +-300 are brought into
// range.
#pragma once
#include <windows.h>
#include <cstdint>
#include "control/base/ControlCodes.h"
#include "control/base/Selectors.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/PointList.h"
#include "control/drawing/WorldRotation.h"

class CTextFrame;

// Frame types.
enum : UINT16 {
    kTextBoxRectangle = 1,
    kTextBoxRectCallout = 2,
    kTextBoxRounded = 3,
    kTextBoxRoundedCallout = 4,
    kTextBoxEllipse = 5,
    kTextBoxOvalCallout = 6,
    kTextBoxDiamond = 7,
    kTextBoxBevel = 8,
    kTextBoxBorderless = 9,
    kTextBoxLeaderFirst = 10,  // 10-12 bordered, 13-15 accent bar, 16-18 borderless
    kTextBoxLeaderLast = 18,
};

// Vertical alignment of the text.
enum : BYTE {
    kTextBoxAlignTop = 16,
    kTextBoxAlignCentre = 32,
    kTextBoxAlignBottom = 64,
};

class CTextBoxObject : public CBoardElement, public LineFillStyle {
public:
    // Frame type 1, no points, no text; layer 8; the second fill colour, fill picture and
    // mirror flags of the control's drawing style when there is one.
    CTextBoxObject(CDocContext* document, CDocElement* parent);
    ~CTextBoxObject() override;

    CTextFrame* GetText() const { return m_text; }
    // Takes the text frame (the object becomes its parent); the old one is deleted.
    void SetText(CTextFrame* text);
    // A new empty text frame of kind 48 when the object has none.
    CTextFrame* EnsureText();

    // --- frame --------------------------------------------------------------------------------
    bool HasBorder() const { return frameType != kTextBoxBorderless; }
    bool HasShadow() const { return shadowColour != kColourNone; }
    // The text rectangle inside the normalised box of points 0 and 1 (object-local twips).
    void GetTextRect(CRect& rect) const;
    // The text origin from the text rectangle, the text height and the vertical alignment.
    void PlaceText();
    // The text frame takes the text rectangle's size; it lays itself out when that changed.
    void FitTextWidth();
    // After a change of frame type: points 0 and 1 from the origin, the type's own extra
    // points, the leader kinds reset (1 for the leader types), then NormalizeFrame.
    void RecalcFrame();
    // Points to the origin of their bounding box (at least 4 x 4), then the bounds fitted
    // to the drawing, the text fitted and placed. Returns 1.
    int NormalizeFrame();
    // The bounding box of everything drawn (the frame, tail, leader and its decorations,
    // the dot of a borderless box) united with the points, widened by 105 twips each way,
    // becomes the object's box; points and origin move so that nothing moves on the page.
    void FitBoundsToDrawing();
    // A fresh frame from the bounding box of device points (creation drag), at least 20
    // twips each way.
    void SetFrameFromPoints(CPointList* devicePoints);

    CPoint PageToLocal(int px, int py) const;
    void LocalToPage(CPoint& point, int lx, int ly) override;
    bool GetHeldTextOffset(const CDocElement* text, int& x, int& y) override;
    // The page point in the text frame's coordinates.
    CPoint TextPoint(int px, int py) const;
    void BeginRotation(CDC* pDC, int x, int y);
    void EndRotation(CDC* pDC);

    // --- drawing (device units, object-local inside the rotation) -------------------------------
    void DrawFrameShape(CDC* pDC, double zoom, const CPointList& points, UINT16 style, DWORD lineColourCode,
                        UINT16 fill, COLORREF fillColourValue);
    void AddFrameShapePath(CDC* pDC, double zoom, const CPointList& points);
    void DrawLeaderStart(CDC* pDC, int x0, int y0, int x1, int y1, int kind, COLORREF colour, int size);
    void DrawLeaderEnd(CDC* pDC, int x0, int y0, int x1, int y1, int kind, COLORREF colour, int size);
    void FillOutline(CDC* pDC, double zoom, UINT16 style, COLORREF lineColourValue, UINT16 fill,
                     COLORREF fillColourValue, const POINT* pts, int count);
    // The frame on device points with the object's styles, unrotated (creation feedback).
    void DrawOutline(CDC* pDC, double zoom, CPointList* devicePoints);

    // --- the board object's operations -------------------------------------------------------
    CDocElement* HitTest(int x, int y, UINT32& hitCode) override;
    CDocElement* OnMouseDown(int x, int y, UINT32& hitCode) override;
    int OnMouseMove(int x, int y, UINT32 hitCode) override;
    int OnMouseUp(int x, int y, UINT32 hitCode) override;
    void ReleaseContent() override;
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void RegisterFormats(int value) override;
    void MarkMediaUsed(int mode) override;
    bool IsTextBox() const override { return true; }
    CDocElement* GetPressedText() override;
    CParagraph* GetBoxText() override;
    void SetTextVerticalAlign(BYTE value) override;
    bool GetBoxTextRect(CRect& rect) override;
    bool GetLineFill(ObjectLineFill& style) override;
    void SetLineFill(const ObjectLineFill& style) override;
    UINT16 GetFrameType() override { return frameType; }
    void SetFrameType(UINT16 type) override;
    void NormalizeBoxFrame() override { NormalizeFrame(); }
    CPointList* GetCorners() override { return &points; }
    void TakeDrawStyle(const DrawStyle& style) override;
    bool FinishFromCorners(CPointList* corners) override;
    int GetPointsNeeded() override { return 2; }
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) override;
    bool DrawsInsideRotation() const override { return true; }
    bool CanDrawPlain() override { return fillStyle < kFillPicture || fillStyle > kFillGradientLast; }
    void DrawTracking(CDC* pDC, double zoom, CPointList* points) override { DrawOutline(pDC, zoom, points); }
    void DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) override;
    int CanCopy() override;
    int CanDelete() override;
    int CanBackspace() override;
    int HasTextSelection() override;
    int FindNext(CFindState* state) override;
    int IsEditingText() override;
    int IsTextTarget() override { return selected; }
    bool EditProperties() override;

    UINT16 frameType = kTextBoxRectangle;
    CPointList points;
    BYTE startKind = 0;
    BYTE endKind = 0;
    DWORD shadowColour = kColourNone;
    CPoint shadowOffset{80, 80};
    CPoint textOrigin{0, 0};
    BYTE verticalAlign = kTextBoxAlignCentre;
    uint8_t GetTextVerticalAlign() const override { return verticalAlign; }
    double angle = 0.0;
    CPoint rotateHandle{300, 0};

private:
    bool IsTextActive();
    // Moves the origin to the local point, the frame's points keeping their place.
    void MoveFrameOriginTo(int lx, int ly);
    // The side of the box of points 0 and 1 facing the point (0 right, 1 top, 2 left,
    // 3 bottom) and where the line from the centre to the point crosses it.
    static int FacingSide(const CRect& box, CPoint toward, CPoint& crossing);
    void DrawLeader(CDC* pDC, double zoom, const CPointList& pts, const CRect& box, UINT16 style, COLORREF colour,
                    bool accentBar);
    void DrawFilledFrame(CDC* pDC, double zoom, const CPointList& pts, int w, int h, COLORREF line, COLORREF fill);

    CTextFrame* m_text = nullptr;  // owned
    CWorldRotation m_rotation;
};
