/*
 * Turns mouse input on the canvas window into page edits. A press goes, in order, to a pending
 * creation, to a file picked in the side pane's browser, to the pen bar's tool, to a rubber-band
 * selection, and finally to the page's own hit handling. Drags run local message loops
 * (TrackPress, BeginCreate), which dispatch moves and releases back into this window's handlers
 * until the tracking flag or the pending tracker in the page's edit state clears. During a drag,
 * PaintStep repaints only the area the tracked objects covered before and after each step. That
 * area is measured by drawing them into an off-screen probe with bounds accumulation.
 */
#include "control/shell/QivCanvas.h"
#include <functional>
#include "control/base/Colours.h"
#include "control/shell/CanvasMenus.h"
#include "control/base/EditState.h"
#include "control/base/ToolState.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/base/MemDC.h"
#include "control/base/TextContext.h"
#include "control/text/InlineElement.h"
#include "platform/Dc.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/CreateTracker.h"
#include "control/drawing/InkMask.h"
#include "control/base/HitCodes.h"
#include "control/drawing/SelectionElement.h"
#include "control/text/TableElement.h"
#include "control/widgets/PointerLoop.h"
#include "control/shell/QivMain.h"
#include "control/shell/QivView.h"
#include "control/sidepane/QivCat.h"
#include "control/sidepane/WsFileGrid.h"
#include "control/sidepane/WsGraphTree.h"

IMPLEMENT_DYNAMIC(CQivCanvas, CWnd)

BEGIN_MESSAGE_MAP(CQivCanvas, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

bool CtrlDown() {
    // The key counts as down if either the synchronous or the asynchronous state has its high bit
    // set.
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0 || (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}
// The mouse message's own flags tell the Ctrl state at the moment of the press; the key
// state is asked as well, since the key's own message may have gone to no window of this
// thread.
bool CtrlDown(UINT flags) {
    return (flags & MK_CONTROL) != 0 || CtrlDown();
}

// The press codes of an object's menu mark: a press there opens the object's menu.
bool IsMenuPart(UINT32 code) {
    return hit::IsCornerButton(code);
}

// Presses that change no object and take no undo snapshot: nothing or page text, text box
// text, the parts of table cells.
bool PressKeepsObjects(UINT32 code) {
    // The table margin codes are tested as one contiguous range, from the left margin to the
    // bottom margin.
    return code == hit::kNone || code == hit::kTextBoxText ||
           (code >= hit::kTableLeftMargin && code <= hit::kTableBottomMargin) || code == hit::kTableCell;
}

// The drawing gallery's highlighted cell goes with the object it began: placed or cancelled.
void ClearGallerySelection(CQivDoc* document) {
    // Any missing link (document, frame, pane, or a list that is not a CWsGraphList) leaves the
    // gallery as it is.
    CQivMain* frame = document ? document->GetMainFrame() : nullptr;
    CQivCat* cat = frame ? frame->GetCatPane() : nullptr;
    if (auto* gallery = cat ? DYNAMIC_DOWNCAST(CWsGraphList, cat->GetGraphList()) : nullptr) gallery->ClearSelection();
}

}  // namespace

CQivCanvas::CQivCanvas(CQivView* view) : m_pView(view) {}

CQivCanvas::~CQivCanvas() = default;

BOOL CQivCanvas::Create(CWnd* parent, UINT id) {
    // CS_DBLCLKS lets the window receive WM_LBUTTONDBLCLK; without it, a second quick press
    // arrives as another button down.
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 1, 1, parent->m_hWnd,
                    (HMENU)(UINT_PTR)id);
}

void CQivCanvas::SetCanvasRect(int x, int y, int cx, int cy) {
    // The rectangle is stored even before the window exists; the window itself is moved only once
    // it has a handle.
    m_canvasRect.SetRect(x, y, x + cx, y + cy);
    if (m_hWnd) MoveWindow(x, y, cx, cy, TRUE);
}

CQivDoc* CQivCanvas::GetDocument() const {
    return m_pView ? m_pView->GetDocument() : nullptr;
}
bool CQivCanvas::IsBoardMode() const {
    // Without a view, the global board-mode flag decides.
    return m_pView ? m_pView->IsBoardMode() : ::IsBoardMode() != 0;
}
CQivPage* CQivCanvas::GetCurrentPage() const {
    return m_pView ? m_pView->GetCurrentPage() : nullptr;
}
CEditState* CQivCanvas::GetEditState() const {
    return m_pView ? m_pView->GetEditState() : nullptr;
}
CTavlix50Ctrl* CQivCanvas::GetControl() const {
    return m_pView ? m_pView->GetControl() : nullptr;
}

CPoint CQivCanvas::GetScrollPosition() {
    CEditState* state = GetEditState();
    return state ? state->scroll : CPoint(0, 0);
}

void CQivCanvas::ToPageAndTwips(int x, int y, CPoint& page, CPoint& twips) {
    // Client coordinates become page pixels first and then twips. Without a document, the twips
    // keep the pixel values.
    ClientToPage(page, x, y);
    twips = page;
    if (CQivDoc* document = GetDocument()) document->PixelsToTwipsPair(twips, page.x, page.y);
}

bool CQivCanvas::GetPointerContext(CPoint point, PointerContext& c) {
    c.document = GetDocument();
    c.page = GetCurrentPage();
    // Handlers drop the event when either is missing, so every later use of c may rely on
    // document, page and state.
    if (!c.document || !c.page) return false;
    c.state = c.page->GetEditState();
    ToPageAndTwips(point.x, point.y, c.pixels, c.twips);
    return true;
}

CPoint CQivCanvas::CursorInClient() const {
    CPoint point;
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    return point;
}

void CQivCanvas::RestoreFrameFocus() {
    if (CQivDoc* document = GetDocument())
        if (CDocumentHost* host = document->GetHost()) host->RestoreFocus();
}

void CQivCanvas::MarkModified() {
    if (CQivDoc* document = GetDocument()) document->SetModifiedFlag(TRUE);
}

bool CQivCanvas::SetToolCursor(UINT flags) {
    const CanvasPenState pen = GetPenState();
    // A hidden pen bar or a held Ctrl means no tool applies, so Ctrl lets a press reach the
    // objects even while a pen tool is chosen.
    if (!pen.penBarShown || CtrlDown(flags)) return false;
    CToolState& tools = GetToolState();
    // The comma expression sets the cursor and then returns true.
    if (pen.drawPen) return tools.SetCursorFor(hit::kPen, true), true;
    const int kind = pen.kind;
    if (pen.eraser) {
        switch (kind) {
        case PenSmallEraser: tools.SetCursorFor(hit::kSmallEraser, true); break;
        case PenLargeEraser: tools.SetCursorFor(hit::kLargeEraser, true); break;
        case PenStrokeEraser: tools.SetCursorFor(hit::kStrokeEraser, true); break;
        case PenRectEraser: tools.SetCursorFor(hit::kRectEraser, true); break;
        default: break;
        }
        // Eraser mode claims the press even for an unlisted kind, in which case no cursor is set.
        return true;
    }
    if (pen.pageMove) return tools.SetCursorFor(hit::kPageMove, true), true;
    if (pen.pageZoom) return tools.SetCursorFor(hit::kPageZoom, true), true;
    return false;
}

bool CQivCanvas::RunTool(UINT flags) {
    // The tool is chosen in the same order as its cursor (draw pen, eraser, page move, page zoom).
    // A false result lets the press go on to the objects.
    if (!SetToolCursor(flags)) return false;
    const CanvasPenState pen = GetPenState();
    if (pen.drawPen) {
        TrackInk();
    } else if (pen.eraser) {
        switch (pen.kind) {
        case PenSmallEraser:
        case PenLargeEraser:
        case PenStrokeEraser: TrackEraser(); break;
        case PenRectEraser: TrackEraseRect(); break;
        default: break;
        }
    } else if (pen.pageMove) {
        m_pView->DragScroll();
    } else if (pen.pageZoom) {
        m_pView->ZoomAtCursor();
    }
    return true;
}

bool CQivCanvas::TakeBrowserEntry(const PointerContext& c) {
    CQivMain* frame = c.document->GetMainFrame();
    // Only a shown side panel can supply an entry.
    CQivCat* cat = frame && frame->IsPanelShown() ? frame->GetCatPane() : nullptr;
    if (!cat) return false;
    CWsFileGrid* grid = nullptr;
    // The local tab's grid is tried first; the favourites grid is used only when its folder exists
    // and its tab is active.
    if (cat->IsLocalTabActive())
        grid = dynamic_cast<CWsFileGrid*>(cat->GetLocalList());
    else if (CQivCat::FavoritesFolderExists() && cat->IsCollectTabActive())
        grid = dynamic_cast<CWsFileGrid*>(cat->GetCollectList());
    CWsFileItem* item = grid ? grid->GetSelectedItem() : nullptr;
    if (!item) return false;
    const CString path = item->GetPath();
    const bool flash = item->IsFlash();
    // The path and the flash flag are copied before the selection is cleared, and clearing it
    // means the next press finds no selected entry to insert again.
    grid->ClearSelection();
    // On success the page holds a pending creation for the file, and the caller begins it at the
    // press point.
    return c.page->BeginInsertFileItem(path, flash);
}

void CQivCanvas::OnLButtonDown(UINT nFlags, CPoint point) {
    RestoreFrameFocus();
    PointerContext c;
    if (!GetPointerContext(point, c)) return;

    if (CCreateTracker* tracker = c.state->GetPendingObject()) {
        // A multi-point creation takes its points at the releases.
        if (!tracker->IsActive()) BeginCreate(c.pixels.x, c.pixels.y);
        return;
    }
    // The browser entry is tried before the tools, so a picked file is placed even while a pen
    // tool is active.
    if (TakeBrowserEntry(c)) {
        BeginCreate(c.pixels.x, c.pixels.y);
        return;
    }
    if (RunTool(nFlags)) return;

    const bool ctrl = CtrlDown(nFlags);
    GetToolState().SetCursorFor(ctrl ? hit::kCtrlOverEmpty : hit::kNone, false);
    CBoardElementList* objects = c.page->GetObjectList();
    UINT32 code = 0;
    // A rubber band starts when Ctrl is held, or in a show document when the press hits nothing.
    // The tracker wraps a selection element over the page's objects.
    if (objects && (ctrl || (c.document->IsShowDoc() && !c.page->HitTest(c.twips.x, c.twips.y, code)))) {
        c.state->SetPendingObject(new CCreateTracker(c.document, new CSelectionElement(c.document, objects)));
        // The old selection and active object are cleared before the band begins.
        objects->ClearSelection();
        c.state->SetActiveObject(nullptr);
        BeginCreate(c.pixels.x, c.pixels.y);
        return;
    }

    // Tracking is set before the page sees the press: TrackPress loops while it stays set, and
    // OnMouseMove forwards drags to m_pPressed only then.
    c.state->tracking = 1;
    c.state->hitCode = 0;
    c.state->dragPoint = c.twips;
    UINT32 hit = 0;
    // The page returns the element under the press, which may be null, and fills the hit code that
    // later moves and the release are given.
    m_pPressed = c.page->OnLButtonDown(c.twips.x, c.twips.y, hit);
    c.state->hitCode = (int32_t)hit;
    // Null when the pressed element is not a board element.
    c.state->targetElement = dynamic_cast<CBoardElement*>(m_pPressed);
    GetToolState().SetCursorFor(hit, false);
    // A press on the menu mark ends tracking at once and opens the object menu instead of a drag.
    if (IsMenuPart(hit)) {
        c.state->tracking = 0;
        ShowObjectMenu();
        return;
    }
    // The undo snapshot is taken before any drag step, and only for presses that can change
    // objects.
    if (!PressKeepsObjects(hit)) c.page->PushUndo();
    TrackPress();
}

void CQivCanvas::TrackPress() {
    CEditState* state = GetEditState();
    if (CQivDoc* document = GetDocument())
        if (CDocumentHost* host = document->GetHost()) host->HideCaret();
    // Capture keeps the moves and the release coming here when the pointer leaves the canvas.
    SetCapture();
    Redraw();
    CPointerLoop loop(m_hWnd, nullptr, true);
    MSG msg;
    // The loop ends when OnLButtonUp, dispatched from inside it, clears tracking, or when the
    // pointer loop stops.
    while (state->tracking && loop.Next(msg)) {
        // Key presses are dropped during the drag, so no keyboard edit reaches the page while it
        // lasts.
        if (msg.message == WM_KEYDOWN) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // The release never came (capture lost, button reported up): end the tracking where
    // the pointer is, as a release there would.
    if (state->tracking && !loop.QuitSeen()) {
        const CPoint at = CursorInClient();
        OnLButtonUp(0, at);
    }
    // Cleared in every case, whether or not a release was handled.
    state->tracking = 0;
}

// Starts the pending tracker at page pixels. A one-point element is finished and placed at once;
// otherwise a captured loop runs until a release, double click or right click leaves no pending
// object.
void CQivCanvas::BeginCreate(int x, int y) {
    CQivDoc* document = GetDocument();
    CQivPage* page = GetCurrentPage();
    if (!document || !page) return;
    CEditState* state = page->GetEditState();
    CCreateTracker* tracker = state->GetPendingObject();
    if (!tracker) return;
    CBoardElementList* objects = page->GetObjectList();
    state->tracking = 1;
    state->targetElement = nullptr;
    m_pPressed = nullptr;
    if (objects) objects->ClearSelection();
    tracker->Begin(x, y);
    CDocumentHost* host = document->GetHost();
    if (host) host->HideCaret();

    // An element needing one point is finished and placed without capture or a loop.
    if (tracker->GetPointsNeeded() == 1) {
        tracker->Finish();
        PlaceElement(tracker->DetachElement());
        return;
    }

    SetCapture();
    CPointerLoop loop(m_hWnd, nullptr, false);
    MSG msg;
    while (loop.Next(msg)) {
        if (msg.message == WM_KEYDOWN) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        // The test follows the dispatch, so the handler has already run. A release that only added
        // a point keeps the tracker, and the loop goes on.
        if ((msg.message == WM_LBUTTONUP || msg.message == WM_LBUTTONDBLCLK || msg.message == WM_RBUTTONDOWN) &&
            !state->GetPendingObject())
            break;
    }
    if (state->GetPendingObject() && !loop.QuitSeen()) {
        // The capture went away in the middle of the creation: it is cancelled, as a right
        // click would.
        state->DropPendingObject();
        state->tracking = 0;
        Redraw();
    }
    // Capture may already have been released by FinishCreation or by the right-click cancel;
    // checking first leaves another window's capture alone.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

// Ends the tracker's input, releases capture and hands over the element, which the caller must
// then place or delete.
CBoardElement* CQivCanvas::FinishCreation(CCreateTracker* tracker) {
    tracker->Finish();
    if (CEditState* state = GetEditState()) state->tracking = 0;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    return tracker->DetachElement();
}

CBoardElement* CQivCanvas::PlaceElement(CBoardElement* element) {
    // The page may return another pointer or null; callers use the returned one.
    CBoardElement* placed = GetCurrentPage()->JoinNewObject(element, true);
    Redraw();
    ClearGallerySelection(GetDocument());
    return placed;
}

void CQivCanvas::OnMouseMove(UINT nFlags, CPoint point) {
    CQivPage* page = GetCurrentPage();
    if (!page) return;
    CEditState* state = page->GetEditState();
    // P is in page pixels, for trackers and scrolling; T is in twips, for elements.
    CPoint P, T;
    ToPageAndTwips(point.x, point.y, P, T);
    if (CCreateTracker* tracker = state->GetPendingObject()) {
        // Move returns nonzero only when the shape changed, and only then is the step painted.
        if (tracker->IsActive()) PaintStep(P, [&] { return tracker->Move(P.x, P.y) != 0; });
        return;
    }
    if (state->tracking) {
        // Drags that began on no element change nothing.
        if (m_pPressed) {
            PaintStep(P, [&] {
                m_pPressed->OnMouseMove(T.x, T.y, (UINT32)state->hitCode);
                // dragPoint follows the pointer from the press point set in OnLButtonDown.
                state->dragPoint = T;
                return true;
            });
        }
        return;
    }
    // While hovering, a tool cursor wins. Otherwise the hit code under the pointer picks the
    // cursor, and Ctrl over empty space shows its own cursor.
    if (SetToolCursor(nFlags)) return;
    UINT32 code = 0;
    page->HitTest(T.x, T.y, code);
    if (code == 0 && CtrlDown(nFlags)) code = hit::kCtrlOverEmpty;
    GetToolState().SetCursorFor(code, true);
}

void CQivCanvas::OnLButtonUp(UINT, CPoint point) {
    // The window's default handling sees the release before any edit.
    Default();
    if (CWnd* ruler = m_pView ? m_pView->GetRuler() : nullptr) ruler->Invalidate(FALSE);
    PointerContext c;
    if (!GetPointerContext(point, c)) return;

    if (CCreateTracker* tracker = c.state->GetPendingObject()) {
        // A false AddPoint means the shape wants more points, so creation continues in
        // BeginCreate's loop.
        if (!tracker->IsActive() || !tracker->AddPoint(c.pixels.x, c.pixels.y)) return;
        CBoardElement* element = FinishCreation(tracker);
        CBoardElementList* objects = c.page->GetObjectList();
        if (element->IsSelection()) {
            // The band rectangle is copied before the element is deleted.
            const CRect band = element->GetRect();
            c.state->DropPendingObject();
            c.state->SetActiveObject(nullptr);
            delete element;
            CRect rect(band.left, band.top, band.left + band.Width(), band.top + band.Height());
            // A band dragged up and to the left has negative width: left 200 and right 100 become
            // 100 to 200.
            rect.NormalizeRect();
            c.page->SelectInRect(rect);
            // In a word document, an empty selection makes the page itself the active object.
            if (c.document->IsWordDoc() && (!objects || objects->GetSelectedCount() == 0))
                c.state->SetActiveObject(c.page);
            Redraw();
            RestoreFrameFocus();
            return;
        }
        // A stroke character comes back null: it was split into its strokes.
        element = PlaceElement(element);
        if (element && element->IsTextBox()) {
            // A new text box makes its inner text the active object.
            if (CDocElement* text = (CDocElement*)element->GetBoxText()) c.state->SetActiveObject(text);
        } else if (element && element->IsTable()) {
            // A new table starts with both its anchor and its current cell at the top-left.
            c.state->anchorCell = CCellCoord(0, 0);
            c.state->currentCell = CCellCoord(0, 0);
            // The first cell takes the keys at once.
            if (CTableElement* table = element->GetTable()) table->ActivateCurrentCell();
        }
        RefreshSidePane();
        RestoreFrameFocus();
        return;
    }

    // Releases that do not end a tracked press are ignored.
    if (!c.state->tracking) return;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    const UINT32 code = (UINT32)c.state->hitCode;
    if (m_pPressed) m_pPressed->OnMouseUp(c.twips.x, c.twips.y, code);
    // Releasing the table grip with exactly one object selected selects that object's whole table.
    if (code == hit::kTableGrip && c.page->GetObjectList() && c.page->GetObjectList()->GetSelectedCount() == 1)
        c.page->GetObjectList()->GetSelectedAt(0)->SelectWholeTable(c.state);
    // Any nonzero hit code may have changed something, so word documents relay out and the
    // document is marked modified. A press on nothing does neither.
    if (code != 0) {
        c.page->RelayoutIfWordDoc();
        MarkModified();
    }
    Redraw();
    RefreshSidePane();
    // Clearing tracking is what ends TrackPress's loop.
    c.state->tracking = 0;
}

void CQivCanvas::OnLButtonDblClk(UINT, CPoint point) {
    PointerContext c;
    if (!GetPointerContext(point, c)) return;
    // In board mode the page sees the double click first; if it handles it, nothing else runs.
    if (IsBoardMode()) {
        int extra = 0;
        if (c.page->OnBoardDoubleClick(c.twips.x, c.twips.y, extra)) {
            RestoreFrameFocus();
            return;
        }
    }
    CCreateTracker* tracker = c.state->GetPendingObject();
    if (!tracker) {
        c.page->OnLButtonDblClk(c.twips.x, c.twips.y);
        return;
    }
    // A double click adds a point just as a release does; a false result keeps the creation going.
    if (!tracker->IsActive() || !tracker->AddPoint(c.pixels.x, c.pixels.y)) return;
    PlaceElement(FinishCreation(tracker));
    RefreshSidePane();
}

void CQivCanvas::OnRButtonDown(UINT, CPoint point) {
    RestoreFrameFocus();
    CEditState* state = GetEditState();
    if (!state) return;
    CCreateTracker* tracker = state->GetPendingObject();
    // A right click during an active creation cancels it instead of opening a menu. An inactive
    // pending tracker leaves the menu to show.
    if (tracker && tracker->IsActive()) {
        // Cancels the whole element under creation.
        state->DropPendingObject();
        state->tracking = 0;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        Redraw();
        ClearGallerySelection(GetDocument());
        return;
    }
    ShowContextMenu(point);
}

void CQivCanvas::ShowObjectMenu() {
    Redraw();
    CQivDoc* document = GetDocument();
    CQivMain* frame = document ? document->GetMainFrame() : nullptr;
    // Keep-ratio is false when there is no frame.
    const bool keepRatio = frame && frame->IsKeepPictureRatio();
    // The object menu opens at the current cursor position, not at the press point.
    if (document) TrackMenu(BuildObjectMenu(GetCurrentPage(), document->IsWordDoc(), keepRatio), CursorInClient());
    RestoreFrameFocus();
}

void CQivCanvas::ShowContextMenu(CPoint point) {
    PointerContext c;
    if (GetPointerContext(point, c))
        TrackMenu(BuildContextMenu(c.page, c.document->IsWordDoc(), IsBoardMode(), c.twips), point);
    RestoreFrameFocus();
}

// The menu is tracked in screen coordinates with the frame as its owner, so its commands go to the
// frame. It is destroyed in every case, even when there is no frame to show it.
void CQivCanvas::TrackMenu(HMENU menu, CPoint client) {
    if (!menu) return;
    CQivDoc* document = GetDocument();
    CQivMain* frame = document ? document->GetMainFrame() : nullptr;
    if (frame && frame->GetSafeHwnd()) {
        ::ClientToScreen(m_hWnd, &client);
        ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, client.x, client.y, 0, frame->m_hWnd, nullptr);
    }
    ::DestroyMenu(menu);
}

void CQivCanvas::PaintStep(CPoint P, const std::function<bool()>& step) {
    // Only what the step changed is painted again: where the tracked objects (or the object
    // being created) were and where they are now; a scroll repaints everything.
    CRect before, after;
    // The before area must be measured before the step runs. A false result from GetTrackedArea
    // makes the step repaint everything.
    const bool partial = GetTrackedArea(before);
    // A step that reports no change paints nothing.
    if (!step()) return;
    CPoint origin, scrolled;
    ClientToPage(origin, 0, 0);
    // The union covers both where the objects were and where they are now.
    if (partial && GetTrackedArea(after)) m_stepArea.UnionRect(before, after);
    ScrollIntoView(P.x, P.y);
    ClientToPage(scrolled, 0, 0);
    // If ScrollIntoView moved the page origin, every pixel has shifted, so the step area is
    // emptied and the whole canvas repaints.
    if (scrolled != origin) m_stepArea.SetRectEmpty();
    Redraw();
    // The step area holds a value only during a step.
    m_stepArea.SetRectEmpty();
}

// Returns false when only a full repaint will do: no document, object list or window, an inactive
// tracker, or a press that is neither on a board element nor on the object list.
bool CQivCanvas::GetTrackedArea(CRect& area) {
    area.SetRectEmpty();
    CQivDoc* document = GetDocument();
    CQivPage* page = GetCurrentPage();
    CBoardElementList* objects = page ? page->GetObjectList() : nullptr;
    if (!document || !objects || !m_hWnd) return false;
    CCreateTracker* tracker = page->GetEditState()->GetPendingObject();
    if (tracker && !tracker->IsActive()) return false;
    auto* pressed = dynamic_cast<CBoardElement*>(m_pPressed);
    if (!tracker && !pressed && m_pPressed != static_cast<CDocElement*>(objects)) return false;
    CRect client;
    GetPageRect(client);
    if (client.Width() <= 0 || client.Height() <= 0) return false;
    // The probe is kept between calls and rebuilt only when the page size changes.
    if (!m_probe || m_probeSize != client.Size()) {
        m_probe.reset();
        CClientDC ref(this);
        m_probe = std::make_unique<CMemDC>(&ref, client.Width(), client.Height(), kColourWhite);
        m_probeSize = client.Size();
    }
    // The objects are drawn as the page draws them, and the device context reports the
    // rectangle its drawing touched.
    CPoint origin;
    ClientToPage(origin, 0, 0);
    const double zoom = page->GetEditState()->zoom;
    CDC* probe = m_probe.get();
    ::SetBoundsRect(*probe, nullptr, DCB_ENABLE | DCB_RESET);
    auto paint = [&](CBoardElement* element) {
        CTextContext tc(document, probe);
        // Drawing at the negative origin makes the probe's coordinates match the canvas's client
        // coordinates.
        element->Draw(probe, zoom, -origin.x, -origin.y, kDrawScreen, &tc);
        tc.Restore(probe);
        if (element->selected) element->DrawSelection(probe, zoom, -origin.x, -origin.y);
    };
    if (tracker) {
        tracker->Draw(probe, -origin.x, -origin.y);
    } else {
        if (pressed) paint(pressed);
        // The pressed element is skipped here, so it is drawn only once even if it is also
        // selected.
        for (int i = 0; i < objects->GetSelectedCount(); ++i)
            if (CBoardElement* element = objects->GetSelectedAt(i); element && element != pressed) paint(element);
    }
    RECT touched{};
    const UINT result = ::GetBoundsRect(*probe, &touched, DCB_RESET);
    ::SetBoundsRect(*probe, nullptr, DCB_DISABLE);
    // If nothing was drawn, true is still returned with an empty area, and PaintStep's union then
    // covers only the other rectangle.
    if (result & DCB_SET) {
        area = CRect(touched);
        // A pixel of anti-aliasing or rounding either side.
        area.InflateRect(2, 2);
    }
    return true;
}

void CQivCanvas::InvalidateCanvas() {
    if (!m_hWnd) return;
    // Outside a step, the whole window is refreshed.
    if (m_stepArea.IsRectEmpty()) {
        RefreshWindow(this);
        return;
    }
    // Several invalidations of one step (the scroll check redraws too) make one paint.
    ::InvalidateRect(m_hWnd, &m_stepArea, FALSE);
}

void CQivCanvas::PaintPage(CPaintDC& dc, COLORREF fill) {
    CRect area;
    GetPageRect(area);
    if (area.Width() <= 0 || area.Height() <= 0) return;
    CRect dirty;
    // The dirty part is clipped to the page: rcPaint 0,0,800,600 on a 640 by 480 page gives
    // 0,0,640,480.
    dirty.IntersectRect(dc.m_ps.rcPaint, CRect(0, 0, area.Width(), area.Height()));
    if (dirty.IsRectEmpty()) return;
    // The whole page is drawn into a memory buffer, and only the dirty part is then copied to the
    // screen.
    CDibMemDC buffer(&dc, area.Width(), area.Height(), fill);
    // Only the asked part is painted: the objects outside it draw into nothing.
    ::IntersectClipRect(buffer, dirty.left, dirty.top, dirty.right, dirty.bottom);
    // Strokes seen at a new zoom may show by their masks of the old one, scaled, in this
    // frame; the next one, painted at once, shows them exactly.
    CInkMask::FirstFrameScope firstFrame;
    DrawPage(&dc, &buffer, 0, 0, area.Width(), area.Height(), TRUE);
    ::BitBlt(dc, dirty.left, dirty.top, dirty.Width(), dirty.Height(), buffer, dirty.left, dirty.top, SRCCOPY);
    // The guide line is drawn on the screen after the copy, so it lies over the page and never
    // enters the buffer.
    DrawGuideLine(dc);
    if (firstFrame.Approximated()) InvalidateRect(&dirty, FALSE);
}

void CQivCanvas::DrawGuideLine(CDC& dc) {
    CEditState* state = GetEditState();
    if (!state || !state->guideLineShown) return;
    CRect client;
    GetClientRect(&client);
    // The line is dotted grey, vertical at the x position held in guideLineY, and spans the whole
    // client height.
    HPEN pen = ::CreatePen(PS_DOT, 1, kColourGrey);
    // The old pen is put back before the new one is deleted, since GDI does not delete a pen still
    // selected into a device context.
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, state->guideLineY, client.top, nullptr);
    ::LineTo(dc, state->guideLineY, client.bottom);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}
