// CPictureObject: a picture file placed on a page (board object kind 18), freely rotated
// about its origin, resized from either corner (mirrored when a corner passes the other),
// optionally framed with a bevel and drawn with white as transparent. The file lives in
// the document's media store; the object keeps its key as its element id.
//
// Geometry: two corner points in object-local twips, the smaller coordinates 0 after every
// edit; the object's size is their bounding box, at least 4 x 4 twips. Corner 0 right of
// corner 1 mirrors the picture left-right, below corner 1 upside down. The angle is in
// radians, counter-clockwise on screen, about the origin (the unrotated top-left corner).
//
// Record after the base record, little-endian: corners (u32 count, then count x (i32 x,
// i32 y)), angle (f64), frame (u32), frame colour (u32), transparent (u32); mode 1 adds 4
// zero u32, mode 3 the path of the media store's file for the key (string), from which a
// clipboard load embeds the file again. A record with other than two corners is refused
// as damaged; an angle that is not a finite number loads as 0.
#pragma once
#include <windows.h>
#include <cstdint>
#include "control/base/Colours.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/PointList.h"
#include "control/drawing/WorldRotation.h"

class CPicture;

class CPictureObject : public CBoardElement {
public:
    bool GetPictureBorder(bool& framed, DWORD& colour) override;
    void SetPictureBorderColour(DWORD colour) override { frameColour = colour; }
    void SetPictureTransparent(bool value) override { transparent = value ? 1 : 0; }
    bool IsPictureTransparent() const override { return transparent != 0; }
    bool GetPictureDescription(PictureDescription& description) override;
    bool TakeFile(const wchar_t* path) override;

    // With a path, the file enters the document's media store and its key becomes the id
    // (a file that cannot be added leaves the new id, which names no file).
    CPictureObject(CDocContext* document, CDocElement* parent, const wchar_t* path = L"");
    ~CPictureObject() override = default;

    // --- geometry --------------------------------------------------------------------------
    // Page twips to object-local twips and back (without the origin for LocalToPage).
    CPoint PageToLocal(int px, int py) const;
    void LocalToPage(CPoint& point, int lx, int ly) override;
    // Corners to their bounding box at the local origin (at least 4 x 4), the origin moved
    // so that the picture stays where it was, the caption rebuilt for the width.
    void Normalize();
    // Device context in the object's rotated frame with the origin at (x, y) device units.
    void BeginRotation(CDC* pDC, int x, int y);
    void EndRotation(CDC* pDC);

    // --- the board object's operations -------------------------------------------------------
    // In this order: corner button (board mode), rotation handle, corner 0, corner 1, body.
    CDocElement* HitTest(int x, int y, UINT32& hitCode) override;
    // Rotation (Shift: steps of 15 degrees), a corner (Shift or the keep-ratio option keep
    // the natural proportions), else the base move. Always 1.
    int OnMouseMove(int x, int y, UINT32 hitCode) override;
    void GetNaturalSize(CSize& size) override;
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void MarkMediaUsed(int mode) override;
    bool IsPicture() const override { return true; }
    int GetPointsNeeded() override { return 2; }
    // The frame, the picture (a thin grey outline when the store has no such file) and the
    // caption, all rotated with the object.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) override;
    bool DrawsInsideRotation() const override { return true; }
    bool CanDrawPlain() override { return angle == 0.0; }
    void DrawTracking(CDC* pDC, double zoom, CPointList* points) override;
    void DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) override;
    void FinishCreation() override;
    bool EditProperties() override;
    // The unrotated, unmirrored, unframed picture at its natural size; nothing is written
    // when the store has no such file.
    void RenderToPicture(const CString& path) override;

    // The decoded picture of the key; null when the store has none.
    CPicture* GetPicture();

    double angle = 0.0;
    CPoint rotateHandle{300, 0};
    CPointList corners;
    DWORD frame = 0;
    DWORD frameColour = kColourCyan;
    DWORD transparent = 0;

private:
    CWorldRotation m_rotation;
};
