// A Chinese character placed as separate strokes. CShapeStrokeCharacter (shape id 27) holds
// the strokes of one character read from the stroke dictionary and exists only while it is
// being placed; when it joins the page each stroke becomes a CShapeScaledPolygon (shape id
// 0x3014), which stands where the stroke stood and is the shape that lives on pages and in
// files.
//
// Scaled polygon record, after the shape record: u32 point count, the reference points as
// i32 x, i32 y, then the reference box as i32 left, top, width, height.
#pragma once
#include <memory>

#include "control/base/StrokeDict.h"
#include "control/drawing/PresetShape.h"

class CShapeScaledPolygon : public CPresetShape {
public:
    // No reference points: draws nothing until GetStrokePolygon or Load fills it.
    CShapeScaledPolygon(CDocContext* document, CDocElement* parent);

    bool FillApplies() override { return true; }
    bool LineStyleApplies() override { return true; }
    bool HasRotateHandle() override { return true; }
    // The reference points stretched from the reference box over the box of points 0 and
    // 1, closed and filled. Nothing without points or with a reference width or height of
    // 0 or less.
    void DrawShape(CDC* pDC, double zoom, CPointList* points, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* points) override;
    // A point count the record cannot hold throws the archive's exception.
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;

    CPointList referencePoints;
    int32_t referenceLeft = 0;
    int32_t referenceTop = 0;
    int32_t referenceWidth = 0;
    int32_t referenceHeight = 0;

private:
    // The reference points in the box of points 0 and 1; false when nothing is drawn.
    bool ScaledOutline(CPointList* points, CPointList& outline) const;
};

// The load factory's maker of the stroke polygons (0x3014); null for other ids.
CShapeElement* CreateStrokePolygon(UINT16 id, CDocContext* document, CDocElement* parent);

class CShapeStrokeCharacter : public CPresetShape {
public:
    // Reads the strokes of the dictionary entry (the character's GB 2312 ordinal). A
    // dictionary that is missing, or an entry without strokes, gives a character of no
    // strokes, which draws and splits into nothing.
    CShapeStrokeCharacter(CDocContext* document, CDocElement* parent, int index);

    // Every stroke fitted into the box of points 0 and 1 (96 grid units across), filled in
    // the line colour.
    void DrawShape(CDC* pDC, double zoom, CPointList* points, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;

    int GetStrokeCount() const { return m_strokes->strokeCount; }
    // The dictionary entry the strokes were read from.
    int GetDictionaryIndex() const { return m_index; }
    // Fills the polygon with the stroke: its reference points relative to the stroke's own
    // extent, its rectangle where the stroke lies in this character's box on the page.
    void GetStrokePolygon(int stroke, CShapeScaledPolygon* polygon) const;
    const CStrokeChar& GetStrokes() const { return *m_strokes; }

private:
    // The character's box on the page (twips): the box of points 0 and 1 at the element.
    CRect CharacterBox() const;

    std::unique_ptr<CStrokeChar> m_strokes;
    int m_index = 0;
};
