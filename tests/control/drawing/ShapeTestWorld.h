// Test helper: a preset shape whose outline is the polygon of its points, and a board world
// whose documents have media lists and a switchable drawing ruler and drawing style.
#pragma once
#include <windows.h>

#include "control/base/MediaList.h"
#include "control/base/Picture.h"  // the media list holds pictures by value
#include "control/drawing/PresetShape.h"
#include "tests/control/drawing/BoardTestWorld.h"

// A closed polygon through the points, filled when the fill applies.
class PolygonShape : public CPresetShape {
public:
    PolygonShape(CDocContext* document, CDocElement* parent = nullptr, UINT16 id = 0x7f01)
        : CPresetShape(document, parent, id) {}
    bool FillApplies() override { return fills; }
    bool HasRotateHandle() override { return true; }
    bool HasSizeHandle() override { return true; }
    bool ShiftSnapsAngle() override { return snaps; }
    bool ShiftKeepsAspect() override { return keepsAspect; }
    void AspectRef(CSize& size) override { size = aspect; }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 ls, COLORREF lc, UINT16 fs, COLORREF fc) override {
        FillPointList(pDC, zoom, ls, lc, fs, fc, pts);
    }
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override { AddClosedPath(pDC, zoom, pts); }

    // Replaces the points and sets the frame (twips).
    void Set(std::initializer_list<POINT> pts, int left, int top, int width, int height) {
        points.RemoveAll();
        for (const POINT& p : pts) points.Add(p.x, p.y);
        SetRect(left, top, left + width, top + height);
    }

    bool fills = true;
    bool snaps = false;
    bool keepsAspect = false;
    CSize aspect{1, 1};
};

// BoardWorld with two documents (the world's own and `other`), each with a media list, the
// drawing ruler flag and an optional drawing style of the frame that shows the first.
class ShapeWorld : public BoardWorld {
public:
    CQivDoc* other() { return &otherDoc; }

    CTestDocument otherDoc;
    CMediaList& media = *doc.GetMediaList();
    CMediaList& otherMedia = *otherDoc.GetMediaList();
    bool& rulerOn = doc.frame.drawingRuler;
    bool& hasFrame = doc.frame.hasDrawStyle;
    DrawStyle& style = doc.frame.drawStyle;
};
