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
    PolygonShape(CQivDoc* document, CDocElement* parent = nullptr, UINT16 id = 0x7f01)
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
// drawing ruler flag and an optional drawing style lent through the board links.
class ShapeWorld : public BoardWorld {
public:
    ShapeWorld() {
        s_world = this;
        DocElementLinks links = GetDocElementLinks();
        links.mediaList = [](CQivDoc* doc) {
            return doc == s_world->other() ? &s_world->otherMedia : &s_world->media;
        };
        SetDocElementLinks(links);
        BoardLinks board = GetBoardLinks();
        board.isDrawingRulerOn = [](CQivDoc*) { return s_world->rulerOn; };
        board.drawStyle = [](CQivDoc*, DrawStyle& style) {
            if (!s_world->hasFrame) return false;
            style = s_world->style;
            return true;
        };
        SetBoardLinks(board);
    }
    ~ShapeWorld() { s_world = nullptr; }

    CQivDoc* other() { return reinterpret_cast<CQivDoc*>(&m_otherTag); }

    CMediaList media;
    CMediaList otherMedia;
    bool rulerOn = false;
    bool hasFrame = false;
    DrawStyle style;

private:
    static inline ShapeWorld* s_world = nullptr;
    int m_otherTag = 0;
};
