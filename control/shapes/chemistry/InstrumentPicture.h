// The 48 apparatus pictures of the Chemical Instrument page (test tube in a clamp, graduated
// cylinder, water trough, ... water drop; one class for the ids that the drawn glassware
// leaves free). Each picture is a placeable metafile among the control's own resources
// (type "QIVINST", language 0x0804); a new shape copies its picture into the document's
// media store and keeps only the media key, so the saved document carries the picture.
// The picture fills the box of points 0 and 1, mirrored when the drag runs leftwards and
// flipped when it runs upwards; white shows the page through. Line and fill do not apply.
//
// Own record, after the shape record: media key (string); in document files four 32-bit
// zeros; on the clipboard the path of the media item's file (empty without one).
#pragma once
#include "control/shapes/ShapeKit.h"

// A new apparatus picture of the id, or null for the ids without a picture.
CShapeElement* CreateInstrumentPicture(UINT16 id, CDocContext* document, CDocElement* parent);
// The Chemical Instrument page's family: the drawn glassware, else a picture.
CShapeElement* CreateApparatus(UINT16 id, CDocContext* document, CDocElement* parent);
// The ids served by the pictures, ascending.
const std::vector<UINT16>& InstrumentPictureIds();

class CShapeInstrumentPicture : public CPresetShape {
public:
    // Copies the id's picture into the document's media store (see LoadMetafile).
    CShapeInstrumentPicture(CDocContext* document, CDocElement* parent, UINT16 id);

    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void MarkMediaUsed(int mode) override;
    bool LineColourApplies() override { return false; }
    bool HasRotateHandle() override { return true; }
    bool ShiftKeepsAspect() override { return true; }
    // The picture's natural size (its metafile frame); 1 x 1 without a picture.
    void AspectRef(CSize& size) override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;

    // The resource name of the shape's id; empty for ids without a picture.
    CString& GetResourceName(CString& name) const;
    // Writes the resource into a temporary file, adds it to the document's media store and
    // takes its key (an item with the same bytes is reused). A missing resource, a temporary
    // file that cannot be written or a shape without a document leaves the key empty and
    // adds nothing; nothing here throws, so a document load never stops at a picture.
    void LoadMetafile();

    CString mediaKey;
};
