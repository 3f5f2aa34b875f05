// CQivCanvas: the child window of a page view on which the current page is painted and
// through which every mouse or pen action reaches the page: pen strokes, the erasers, the
// board's page-move and page-zoom tools, the creation of objects, the rubber-band
// selection, moving and resizing objects and double clicks. The subclasses (CShowCanvas,
// the word canvas) add the page geometry and the painting.
//
// Coordinates: client pixels (the window's), page pixels (client pixels through
// ClientToPage; the creation tracker and scrolling use them) and twips (page pixels
// through the document's conversion at the page's zoom; objects and strokes use them).
//
// The pointer state lives in the current page's CEditState, so it follows the page. The
// modal loops started here (creation, object tracking, ink, erasers) run on the
// user-interface thread and end on the release, on a lost capture or on quit.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include "control/base/PenTools.h"
#include "control/drawing/InkCanvas.h"
#include "control/shell/CanvasPen.h"
#include "platform/Wnd.h"

class CBoardElement;
class CCreateTracker;
class CDocElement;
class CMemDC;
class CPaintDC;
class CEditState;
class CQivDoc;
class CQivPage;
class CQivView;
class CTavlix50Ctrl;

// The canvas's child id in its view.
constexpr UINT kCanvasId = 8803;

// The squares of the erasers, in pixels.
namespace pentool {
constexpr int kSmallEraserPixels = 12;
constexpr int kLargeEraserPixels = 40;
constexpr int kStrokeEraserPixels = 2;
}  // namespace pentool

class CQivCanvas : public CWnd, public CInkCanvas {
    DECLARE_DYNAMIC(CQivCanvas)
public:
    // The view that owns the canvas; it never changes.
    explicit CQivCanvas(CQivView* view);
    ~CQivCanvas() override;

    // Stores the rectangle (parent client coordinates) and moves the window to it.
    void SetCanvasRect(int x, int y, int cx, int cy);
    const CRect& GetCanvasRect() const { return m_canvasRect; }
    BOOL Create(CWnd* parent, UINT id);

    // --- what the subclasses provide ------------------------------------------------------
    // The drawing area in client pixels.
    void GetPageRect(CRect& rect) override { rect.SetRect(0, 0, 1, 1); }
    virtual void ClientToPage(CPoint& out, int x, int y) { out = CPoint(x, y); }
    virtual void ScrollIntoView(int x, int y) {}
    virtual void UpdateCaret() {}
    virtual void Redraw() {}
    virtual void RefreshSidePane() {}
    // Paints the page into the target DC; with strokes or without them (the erasers paint
    // the page under the ink once).
    virtual void DrawPage(CDC* pWindowDC, CDC* pTargetDC, int left, int top, int right, int bottom, BOOL withStrokes) {}

    CPoint GetScrollPosition() override;

    // --- modal operations -------------------------------------------------------------------
    // Places a pending creation, starting at P (page pixels); returns when the element is
    // complete or cancelled.
    void BeginCreate(int x, int y);
    // The pen loop, the area and stroke erasers and the rectangle eraser; each reads the
    // cursor itself and returns when the button is released.
    void TrackInk();
    void TrackEraser();
    void TrackEraseRect();

    CQivView* GetView() const { return m_pView; }
    CQivDoc* GetDocument() const;
    // Whether the view's document is on the full-screen board.
    bool IsBoardMode() const;
    CQivPage* GetCurrentPage() const;
    CEditState* GetEditState() const;
    CTavlix50Ctrl* GetControl() const;
    // The control's pen state now.
    CanvasPenState GetPenState() const { return ReadCanvasPenState(GetControl()); }

    // The area (client pixels) that what the pointer moves paints now: the object being
    // created, or the objects the current press tracks with their selection marks (the
    // pressed object and the selected ones, or the selection that a block move carries).
    // False when the press tracks anything else (the text of the page or of a box), which
    // repaints the whole canvas at every step.
    bool GetTrackedArea(CRect& area);

protected:
    // While a ruler marker is dragged, the dotted grey guide line down the canvas at the
    // edit state's guide position.
    void DrawGuideLine(CDC& dc);
    // Has the canvas painted again: only the drag step's area while one is set, else the
    // whole canvas.
    void InvalidateCanvas();
    // Paints the part of the page that the paint message asks for through a memory DC
    // filled with the colour, and the guide line over it.
    void PaintPage(CPaintDC& dc, COLORREF fill);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);

    // What a pointer message works on: the document, its current page and edit state, and
    // the message's point in page pixels and twips.
    struct PointerContext {
        CQivDoc* document = nullptr;
        CQivPage* page = nullptr;
        CEditState* state = nullptr;
        CPoint pixels;
        CPoint twips;
    };
    // False without a document or a current page.
    bool GetPointerContext(CPoint point, PointerContext& context);
    // Ends a complete creation: the element's geometry, the capture released; the caller
    // owns the element.
    CBoardElement* FinishCreation(CCreateTracker* tracker);
    // The point in page pixels and in twips.
    void ToPageAndTwips(int x, int y, CPoint& page, CPoint& twips);
    // The cursor position in client pixels.
    CPoint CursorInClient() const;
    // Starts the tool of the pen state; false when no tool is active (Ctrl held, the pen
    // bar hidden, or no drawing pen, eraser, page move or zoom selected).
    bool RunTool(UINT flags);
    // The Local or Favorites entry chosen in the shown side pane (its tab active) becomes
    // the page's pending object, placed from the press on; the list's choice is cleared.
    // False when no entry is chosen or no object could be made of it.
    bool TakeBrowserEntry(const PointerContext& c);
    // Forces the cursor of the active tool; false when no tool is active. flags: of the
    // mouse message (MK_CONTROL).
    bool SetToolCursor(UINT flags);
    // Runs one step of a creation or a drag (false: nothing changed), keeps P (page pixels)
    // in sight and paints what the step changed.
    void PaintStep(CPoint P, const std::function<bool()>& step);
    // The press loop of object tracking, until the release.
    void TrackPress();
    // The completed element joins the current page as one undo step (CQivPage::JoinNewObject),
    // the canvas is redrawn and the gallery's cell let go; answers the element, or null for a
    // stroke character, which joined as its strokes.
    CBoardElement* PlaceElement(CBoardElement* element);
    void RestoreFrameFocus();
    void MarkModified();
    // The popup menus of a press on an object's menu mark and of a right click (client
    // pixels), owned by the frame, which runs the chosen command; the focus goes back to
    // the frame afterwards.
    void ShowObjectMenu();
    void ShowContextMenu(CPoint point);
    void TrackMenu(HMENU menu, CPoint client);

    CQivView* m_pView;
    CRect m_canvasRect;
    // The element pressed by the last press (it may be the object list itself for a block
    // move); the edit state holds it too when it is a board element.
    CDocElement* m_pPressed = nullptr;
    // While a drag step repaints: what it changed, client pixels; empty otherwise.
    CRect m_stepArea;
    // Where GetTrackedArea draws the tracked objects to learn what they cover; kept at the
    // page's size between steps.
    std::unique_ptr<CMemDC> m_probe;
    CSize m_probeSize;

    DECLARE_MESSAGE_MAP()
};
