// CBoardElement: the base of every drawable object that a page or a group holds (library
// shapes, pictures, tables, text boxes, media objects, charts, groups and the rubber-band
// selection). It adds to the document element an identity, a rectangle in twips (of the
// page, or of the group for a group's children), a layer 0-14, the selection flag, the
// text-wrapping byte, an optional caption drawn below the object, a few stored attributes,
// the virtual operations pages, lists, trackers, exporters and commands call, and the base
// record that starts every stored object.
//
// Base record (little-endian, strings in the archive's string form): id, wrap (byte),
// layer (byte), x, y, cx, cy (4 x i32), attribute code 1 (u16), attribute text 1, attribute
// code 2 (u16), attribute text 2, attribute numbers 1 and 2 (2 x i32), caption; then by
// record mode: 1 four zero u32 (skipped when read), 2 the selected byte and the snapshot
// value (i32), 3 nothing (a loaded element gets a new id), 5 the caption frame's own
// record when the caption is not empty (and read back the same way).
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include "control/base/Colours.h"
#include "control/base/DocElement.h"
#include "control/base/ControlCodes.h"
#include "control/base/RecordMode.h"
#include "control/base/Selectors.h"
#include "control/base/HitCodes.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CArchive;
class CEditState;
class CParagraph;
class CTableElement;
struct PictureDescription;
class CDC;
class CTextContext;
class CPointList;
class CLabelFrame;
class CBoardElement;
struct CFindState;
class CHtmlExportContext;

// Colours of selection marks and handles.
constexpr COLORREF kSelectionColor = kColourRed;
constexpr COLORREF kHandleColor = 0xFFCF0F;
constexpr COLORREF kHandleColor2 = 0x808040;
constexpr COLORREF kBlueHandleColor = kColourBlue;

// The line and fill of a shape or a text box: the control's drawing style, the shapes, the
// text boxes and their styles hold these fields.
struct LineFillStyle {
    UINT16 lineStyle = 2;
    DWORD lineColour = kColourAutoForeground;
    UINT16 fillStyle = kFillSolid;
    DWORD fillColour = kColourAutoBackground;
    DWORD fillColour2 = 0;
    CString fillPictureKey;  // the fill picture's key in the media store
    int32_t mirrorX = 0;     // the fill picture mirrored
    int32_t mirrorY = 0;
};

// The control's current line, fill and shadow style, which the creation tracker and new
// shapes copy.
struct DrawStyle : LineFillStyle {
    DWORD shadowColour = kColourHalfLightness;  // the base colour lightened by half
};

// The style the control starts with: black lines and a yellow fill with red as its partner.
inline DrawStyle ControlDrawStyleDefaults() {
    DrawStyle style;
    style.lineColour = kColourBlack;
    style.fillStyle = kFillNone;
    style.fillColour = kColourYellow;
    style.fillColour2 = kColourRed;
    return style;
}

// Copies the fill fields (style, both colours, picture and its mirroring), keeping the line.
inline void CopyFillStyle(LineFillStyle& to, const LineFillStyle& from) {
    const UINT16 lineStyle = to.lineStyle;
    const DWORD lineColour = to.lineColour;
    to = from;
    to.lineStyle = lineStyle;
    to.lineColour = lineColour;
}

// Copies the line and the fill: what a new shape or text box takes of the drawing style.
inline void CopyLineFillStyle(LineFillStyle& to, const LineFillStyle& from) {
    to = from;
}

// The line, fill, shadow and arrow fields that a text box shares with the shapes.
struct ObjectLineFill : LineFillStyle {
    BYTE startEnd = 0;
    BYTE endEnd = 0;
    DWORD shadowColour = kColourNone;
};

// The frame type of a text box that draws no border.
constexpr UINT16 kTextBoxNoBorder = 9;

// The vertex edits of the context menu on a polyline, light path or regular polygon.
enum class VertexEdit { Insert, Remove, ToggleSmooth };

// What the delete key does with a single selected element, as its CanDelete answers.
enum DeleteKind : int {
    kDeleteNothing = 0,  // nothing to delete: the command is greyed
    kDeleteText = 1,     // the element's active text deletes forward from its caret
    kDeleteElement = 2,  // the element itself leaves the page
    kDeleteContent = 3,  // its selected content goes (a table's cells), the element stays
};

// The caret keys a page routes.
enum class PageKey { CtrlHome, CtrlEnd, Home, End, Left, Right, Up, Down, PageUp, PageDown };

// The page rectangle in twips; false without a page.
bool GetPageRectOf(CDocContext* document, CRect& rect);
// The control's current drawing style from the frame that shows the document; false
// without one (new shapes keep their own defaults).
bool GetDocumentDrawStyle(CDocContext* document, DrawStyle& style);
// The frame that shows the document takes the keyboard focus back after a dialog.
void RestoreDocumentFocus(CDocContext* document);
// The control's keep-picture-proportions option, from the frame that shows the document.
bool KeepsPictureProportions(CDocContext* document);

class CBoardElementList;

class CBoardElement : public CDocElement {
public:
    // Kind code 0 (the derived constructor sets it), a new identifier text as id, the
    // defaults of every field.
    CBoardElement(CDocContext* document, CDocElement* parent);
    // Deletes the caption frame.
    ~CBoardElement() override;

    // --- the document element's operations -------------------------------------------
    // The list or group list that holds the element (its parent), or null.
    CBoardElementList* GetObjectList() override;
    CDocElement* HitTest(int x, int y, UINT32& hitCode) override;
    CDocElement* OnMouseDown(int x, int y, UINT32& hitCode) override;
    int OnMouseMove(int x, int y, UINT32 hitCode) override { return Track(x, y, hitCode); }
    int OnMouseUp(int x, int y, UINT32 hitCode) override { return 1; }
    CDocElement* OnDblClick(int x, int y, UINT32& hitCode) override;

    // --- operations of every board element ---------------------------------------------
    virtual int PrepareThumbnail() { return 0; }
    virtual void ReleaseContent() {}
    // The natural size that Shift-resizing keeps the proportions of; 1 x 1 here.
    virtual void GetNaturalSize(CSize& size) { size = CSize(1, 1); }
    // The base record. A record that ends early throws the archive's exception.
    virtual void Load(CArchive& ar, int mode);
    virtual void Store(CArchive& ar, int mode);
    // Registers the caption's character formats in the document's format list.
    virtual void RegisterFormats(int value);
    virtual void MarkMediaUsed(int mode) {}
    virtual bool IsTextBox() const { return false; }
    virtual bool IsPicture() const { return false; }
    virtual bool IsAudio() const { return false; }
    virtual bool IsVideo() const { return false; }  // video, FLC and Flash
    virtual bool IsChart() const { return false; }
    virtual bool IsShape() const { return false; }
    virtual bool IsTable() const { return false; }
    // The text that becomes the page's active text when the element is pressed (a text
    // box's text frame); null for elements without one.
    virtual CDocElement* GetPressedText() { return nullptr; }
    // Selects every cell of the element's table (first cell to last) in the edit state;
    // elements without a table do nothing.
    virtual void SelectWholeTable(CEditState* state) {}

    // --- what pages ask of tables, text boxes and pictures (others answer nothing) -----------
    // The table a table object shows; null without one.
    virtual CTableElement* GetTable() const { return nullptr; }
    // A caret key for the object's table: its cell caret moves.
    virtual void MoveTableCaret(PageKey key, bool shift) {}
    // Lays the object's table out again (flag 1: every cell) and answers its laid-out size
    // in twips; false without a table. The object keeps its size.
    virtual bool RelayoutTable(int flag, CSize& size) { return false; }
    // The text frame of a text box.
    virtual CParagraph* GetBoxText() { return nullptr; }
    // A text box takes the vertical alignment (16 top, 32 centre, 64 bottom) and places its
    // text again.
    virtual void SetTextVerticalAlign(BYTE value) {}
    // The text rectangle of a text box in its own twips.
    virtual bool GetBoxTextRect(CRect& rect) { return false; }
    // A text box's line, fill, shadow and arrow fields.
    virtual bool GetLineFill(ObjectLineFill& style) { return false; }
    virtual void SetLineFill(const ObjectLineFill& style) {}
    // A text box's frame type; setting it fits the text width, places the text and
    // recomputes the frame.
    virtual UINT16 GetFrameType() { return 0; }
    virtual void SetFrameType(UINT16 type) {}
    // Origin to the bounding box of the corner points (at least 4 units each way), the
    // text laid out again.
    virtual void NormalizeBoxFrame() {}
    // A text box's corner point list (point 0 the first corner, point 1 the second).
    virtual CPointList* GetCorners() { return nullptr; }
    // A picture's border flag and colour, its border colour and transparent flag set, and
    // what a picture element of flowing text is made from.
    virtual bool GetPictureBorder(bool& framed, DWORD& colour) { return false; }
    virtual void SetPictureBorderColour(DWORD colour) {}
    virtual void SetPictureTransparent(bool transparent) {}
    virtual bool IsPictureTransparent() const { return false; }
    virtual bool GetPictureDescription(PictureDescription& description) { return false; }

    // --- what a creation drag asks of the new element ----------------------------------------
    // A text box takes the control's drawing style when the drag begins.
    virtual void TakeDrawStyle(const DrawStyle& style) {}
    // A text box builds itself from its corner points (canvas pixels): its frame, its new
    // text frame, the text placed and the frame recalculated. False for elements that leave
    // it to the tracker (the points' bounding box in twips).
    virtual bool FinishFromCorners(CPointList* points) { return false; }
    // A table object takes a new table of rows x columns and answers its laid-out size in
    // twips; false when no table can be made (the object keeps the dragged extent).
    virtual bool MakeTableModel(int rows, int columns, CSize& size) { return false; }
    // An object made from a file (a picture, a Flash film) takes the file: its data enter
    // the document's media store. False for elements that take no file.
    virtual bool TakeFile(const wchar_t* path) { return false; }
    virtual bool IsStrokeAnimation() const { return false; }
    virtual bool IsGroup() const { return false; }
    virtual bool IsSelection() const { return false; }
    // Library shapes answer their shape id, which the list writes after the kind code.
    virtual UINT16 GetShapeId() const { return 0; }
    // -1: not made from dragged points.
    virtual int GetPointsNeeded() { return -1; }
    // Draws the caption below the element. Offsets are device units.
    virtual void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc);
    // True when Draw does all its drawing between its rotation's Begin and End, so that it
    // draws the same whatever graphics mode the context has when it is called.
    virtual bool DrawsInsideRotation() const { return false; }
    virtual bool CanDrawPlain() { return true; }
    // The hatched tracker rectangle around the points (device units).
    virtual void DrawTracking(CDC* pDC, double zoom, CPointList* points);
    virtual void DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) {}
    // The local corners (caption included) through LocalToPage, moved by (x, y).
    virtual void GetBoundRect(CRect& rect);
    virtual void LocalToPage(CPoint& point, int lx, int ly) { point = CPoint(lx, ly); }
    virtual void FinishCreation() {}
    // The double-click action; an element that handles it sets `handled` non-zero.
    virtual int Activate(int px, int py, int& handled) { return 1; }
    virtual int CanCopy() { return 2; }
    virtual HGLOBAL CopyContent() { return nullptr; }
    virtual void PasteContent(HGLOBAL block) {}
    // What the delete key does to this element when it is the only one selected (DeleteKind).
    virtual int CanDelete() { return kDeleteElement; }
    virtual void DeleteContent() {}
    virtual int CanBackspace() { return 0; }
    virtual int HasTextSelection() { return 0; }
    virtual int FindNext(CFindState* state) { return 0; }
    virtual int IsEditingText() { return 0; }
    virtual int IsTextTarget() { return 0; }
    // Runs the element's properties dialog; true when something changed.
    virtual bool EditProperties() { return false; }
    // The document's properties dialogs that EditProperties runs, under the title (null
    // reads as empty): the object dialog on the wrap byte and the caption, the drawing
    // dialog on the wrap byte alone. True when the user changed something; either way the
    // keyboard focus goes back to the document's frame.
    bool RunObjectPropertiesDialog(const wchar_t* title);
    bool RunDrawingPropertiesDialog(const wchar_t* title);
    virtual int ReservedQuery(int value) { return 0; }
    // Pictures of the element and its export fragments (defined with the exporters).
    virtual void RenderToPicture(const CString& path);
    // The picture of the objects that draw themselves over their rectangle (chart, sound,
    // stroke animation): the rectangle in desktop pixels at zoom 1.0, its width rounded up
    // to a multiple of 32 (the added strip stays 0xFEFEFE), drawn by Draw with a text
    // context and the frame flag 0.
    void RenderRectToPicture(const CString& path);
    virtual void ExportHtml(CHtmlExportContext* context, int& counter);
    virtual int ExportRtfPicture(FILE* file, int unused1, int unused2);
    virtual int ExportRtfShape(FILE* file, int xOrigin, int yOrigin, int unused1, int unused2);

    // --- geometry and layers -----------------------------------------------------------
    // x = left, y = top, cx = right - left, cy = bottom - top (not normalised).
    void SetRect(int left, int top, int right, int bottom);
    void GetRect(CRect& rect) const { rect = CRect(x, y, x + cx, y + cy); }
    CRect GetRect() const { return CRect(x, y, x + cx, y + cy); }
    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    // Moves the origin to the local point, by the page offset LocalToPage gives it; the
    // caller moves the local points that are to keep their place on the page.
    void MoveOriginToLocal(int lx, int ly) {
        CPoint shift;
        LocalToPage(shift, lx, ly);
        Offset(shift.x, shift.y);
    }
    void GetSize(CSize& size) const { size = CSize(cx, cy); }
    bool CanRaise() const { return layer < kTopLayer; }
    bool CanLower() const { return layer > 0; }
    bool IsNotTop() const { return layer != kTopLayer; }
    void Raise() {
        if (layer < kTopLayer) ++layer;
    }
    void Lower() {
        if (layer > 0) --layer;
    }
    void ToTop() { layer = kTopLayer; }
    void ToBottom() { layer = 0; }

    // --- caption -------------------------------------------------------------------------
    // Mode other than 1 and the same text: nothing. Otherwise the caption takes the text,
    // the old frame goes, and a non-empty caption gets a new centred frame of the element's
    // width, whose laid-out text height becomes the caption height.
    void SetCaption(const CString& text, int mode);
    const CString& GetCaption() const { return m_caption; }
    CLabelFrame* GetCaptionFrame() const { return m_captionFrame; }
    int GetCaptionHeight() const { return m_captionHeight; }

    // --- handles, hit regions and tracking (twips; offsets in device units) --------------
    // The default mouse move: moves the element for the body codes of tables, media,
    // charts, stroke animations and groups, resizes for the media handles (Shift keeps the
    // natural proportions at the bottom-right handle); always 1.
    int Track(int px, int py, UINT32 hitCode);
    // Moves by the drag for the body codes of pictures, shapes and text boxes, limited so
    // that `bounds` stays inside the page; always 1.
    int TrackMove(int px, int py, UINT32 hitCode, const CRect& bounds);
    // The point limited to the current page's rectangle (unchanged without one).
    void ClampPoint(CPoint& point, int px, int py);
    // The offset reduced so that the rectangle stays inside the page's rectangle.
    void ClampMove(CPoint& offset, const CRect& rect, int dx, int dy);
    // The corner button's box: +-135 twips around the top-right corner of the normalised rectangle.
    void GetCornerBox(CRect& box) const;
    // The part of a box-shaped object under the point: its corner button (board mode only),
    // its top-left or bottom-right handle, or its body (hit::kMedia* codes); 0 outside.
    UINT32 HitBoxPart(int px, int py) const;
    void DrawCornerButton(CDC* pDC, double zoom, int xOffset, int yOffset);
    void DrawMoveGrip(CDC* pDC, double zoom, int xOffset, int yOffset, int px, int py);
    void DrawHandle(CDC* pDC, double zoom, int unused1, int unused2, int px, int py);
    void DrawHandle2(CDC* pDC, double zoom, int unused1, int unused2, int px, int py, int dx, int dy);
    void DrawBlueHandle(CDC* pDC, double zoom, int px, int py);
    void DrawVertexHandles(CDC* pDC, double zoom, int unused1, int unused2, CPointList* points, int first);
    void DrawCornerHandles(CDC* pDC, double zoom, int xOffset, int yOffset, int x1, int y1, int x2, int y2);

    // --- thumbnail ---------------------------------------------------------------------------
    // The element centred in the cell (device pixels) on white, at zoom 1.0 when it fits,
    // otherwise scaled down with its proportions to fit.
    void DrawThumbnail(CDC* pDC, int left, int top, int right, int bottom);

    static constexpr BYTE kTopLayer = 14;
    static constexpr BYTE kDefaultLayer = 7;

    // --- fields ----------------------------------------------------------------------------
    CString id;
    BYTE wrap = 0;  // 0 none, 1 left, 2 right, 3 both; 4 a picture in line with text
    BYTE layer = kDefaultLayer;
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 1;
    int32_t cy = 1;
    BYTE selected = 0;
    BYTE vertexHit = 0;
    UINT16 attrCode1 = 0;
    CString attrText1;
    UINT16 attrCode2 = 0;
    CString attrText2;
    int32_t snapshotValue = 0;  // kept only in undo snapshots
    int32_t attrNumber1 = 4;
    int32_t attrNumber2 = 1000;
    int32_t ungroupMark = 0;  // scratch flag of the page's ungroup command; never stored

private:
    CString m_caption;
    CLabelFrame* m_captionFrame = nullptr;
    int32_t m_captionHeight = 0;
};

// True while the Shift key is down (the keyboard state of this thread).
bool IsShiftDown();
