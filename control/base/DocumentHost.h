// What documents and pages call on the windows that show them: the document's main frame,
// its view and the view's canvas. The control's frame implements it; a document without
// one (being loaded, or used off screen) simply draws and refreshes nothing.
//
// Every call comes from the user-interface thread while the document is attached.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"
#include "platform/String.h"

class CWnd;
struct DrawStyle;

class CDocumentHost {
public:
    virtual ~CDocumentHost() = default;

    // --- canvas -------------------------------------------------------------------------
    // The canvas window that shows the current page (for carets and device contexts).
    virtual CWnd* GetCanvas() = 0;
    // The view around the canvas.
    virtual CWnd* GetView() = 0;
    // Invalidates the canvas and has it painted.
    virtual void Redraw() = 0;
    // Places the text caret again after a change of the text or of the selection.
    virtual void UpdateCaret() = 0;
    // Hides the text caret (a page change, a redraw from scratch).
    virtual void HideCaret() = 0;
    // The page rectangle on the canvas, pixels.
    virtual void GetPageRect(CRect& rect) = 0;
    // The view's scroll position, pixels; a frame that does not scroll stays at (0, 0).
    virtual void GetScrollOrigin(CPoint& pixels) { pixels = CPoint(0, 0); }
    // Scrolls the canvas so that the point (pixels, page origin) is visible.
    virtual void ScrollIntoView(CPoint pixels) {}

    // --- view ---------------------------------------------------------------------------
    // Sends a command to the view and returns when it is done (35121 Actual Size, 35122
    // Best Fit Size).
    virtual void SendViewCommand(UINT id) = 0;
    // Centres and sizes the canvas in the view again (board mode).
    virtual void LayoutCanvas() = 0;
    // Repaints the view's text ruler.
    virtual void RefreshRuler() = 0;

    // --- frame --------------------------------------------------------------------------
    // Sends a command to the main frame window as WM_COMMAND and returns when it is done.
    virtual void SendFrameCommand(UINT id) = 0;

    // --- side pane ------------------------------------------------------------------------
    // The side pane's page list of a show document: whether it exists and is shown.
    virtual bool HasPageList() = 0;
    virtual bool IsPageListShown() = 0;
    // Refreshes the side pane's block list and page list after an edit.
    virtual void RefreshSidePane() = 0;
    // Scrolls the page list to the page's thumbnail.
    virtual void ScrollPageListTo(int pageIndex) = 0;
    // Rebuilds every thumbnail of the page list (after a page was deleted).
    virtual void RebuildPageList() = 0;

    // --- the control's options and focus ---------------------------------------------------
    // The frame takes the keyboard focus back (after a dialog, or a click in a browser).
    virtual void RestoreFocus() {}
    // Tells the control's host that a modal dialog of the page opens (0) or has closed (1).
    virtual void NotifyDialogState(int state) {}
    // The control's current drawing style, which new shapes and text boxes take; false
    // when the frame keeps none (they keep their own defaults).
    virtual bool GetDrawStyle(DrawStyle& style) { return false; }
    // The drawing-ruler flag: the measuring marks of shapes show only while it is set.
    virtual bool IsDrawingRulerOn() { return false; }
    // The keep-picture-proportions option: a picture's corner drags keep its proportions.
    virtual bool KeepsPictureProportions() { return false; }
    // The transparent-picture option (toggled by the side pane's resource lists).
    virtual bool UsesTransparentPictures() { return false; }
    // The picture file as it is inserted: a large one re-encoded as a temporary JPEG no
    // larger than the screen, which the caller deletes; the path itself when it is kept.
    virtual CString FitPictureToScreen(const CString& path) { return path; }
};
