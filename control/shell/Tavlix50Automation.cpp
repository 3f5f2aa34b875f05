// The control's automation methods (_DTavlix50) and its dispatch map.
#include "control/base/Colours.h"
#include "control/shell/Tavlix50Ctrl.h"

#include "control/base/FileUtil.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/document/ScreenDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/StrokeList.h"
#include "control/res/CommandIds.h"
#include "control/shell/QivMain.h"
#include "control/shell/QivView.h"
#include "control/shell/Tavlix50Ids.h"
#include "control/tools/CalcMain.h"
#include "control/tools/ScreenBlackWnd.h"
#include "control/tools/ScreenCurtainWnd.h"
#include "control/tools/ScreenFocusWnd.h"
#include "control/tools/ScreenRecorder.h"

// Builds each dispatch entry from the method's own spelling, and the ID is DISPID_ followed by
// that same name. The map and the ID constants must therefore use identical names.
#define TAVLIX_DISP(name) DISP_FUNCTION_ID(CTavlix50Ctrl, #name, DISPID_##name, name)

// The order of the entries here does not set the IDs; each ID comes from its DISPID_ constant.
BEGIN_DISPATCH_MAP(CTavlix50Ctrl, COleControl)
TAVLIX_DISP(SetBoardMode)
TAVLIX_DISP(SetEditMode)
TAVLIX_DISP(IsWordDoc)
TAVLIX_DISP(IsBoardDoc)
TAVLIX_DISP(FileOpen)
TAVLIX_DISP(FileSave)
TAVLIX_DISP(FileSaveAs)
TAVLIX_DISP(CanFileExportHtml)
TAVLIX_DISP(FileExportHtml)
TAVLIX_DISP(CanFileExportPDF)
TAVLIX_DISP(FileExportPDF)
TAVLIX_DISP(CanFileExportDOC)
TAVLIX_DISP(FileExportDOC)
TAVLIX_DISP(CanFileClose)
TAVLIX_DISP(FileClose)
TAVLIX_DISP(FileExit)
TAVLIX_DISP(InsertBlankPage)
TAVLIX_DISP(InsertScreenPage)
TAVLIX_DISP(InsertImagePage)
TAVLIX_DISP(IsPanelVisible)
TAVLIX_DISP(ShowPanel)
TAVLIX_DISP(HidePanel)
TAVLIX_DISP(SetBoardPenStyle)
TAVLIX_DISP(SetBoardPenRecognize)
TAVLIX_DISP(SetBoardDrawMode)
TAVLIX_DISP(CanBoardPrevPage)
TAVLIX_DISP(BoardPrevPage)
TAVLIX_DISP(CanBoardNextPage)
TAVLIX_DISP(BoardNextPage)
TAVLIX_DISP(CanBoardEditUndo)
TAVLIX_DISP(BoardEditUndo)
TAVLIX_DISP(CanBoardEditRedo)
TAVLIX_DISP(BoardEditRedo)
TAVLIX_DISP(ScreenBlack)
TAVLIX_DISP(ScreenCuratin)
TAVLIX_DISP(ScreenFocus)
TAVLIX_DISP(IsBoardCalcVisible)
TAVLIX_DISP(BoardShowCalc)
TAVLIX_DISP(BoardHideCalc)
TAVLIX_DISP(SetViewRatio)
TAVLIX_DISP(GetViewRatio)
TAVLIX_DISP(CanBoardPageZoom)
TAVLIX_DISP(IsBoardPageZoom)
TAVLIX_DISP(CanBoardPageMove)
TAVLIX_DISP(IsBoardPageMove)
TAVLIX_DISP(SetBoardDocBkgd)
TAVLIX_DISP(GetBoardWindowTitle)
TAVLIX_DISP(IsBoardWindowActive)
TAVLIX_DISP(ActiveBoardWindow)
TAVLIX_DISP(GetWordWindowTitle)
TAVLIX_DISP(IsWordWindowActive)
TAVLIX_DISP(ActiveWordWindow)
TAVLIX_DISP(GetShowWindowTitle)
TAVLIX_DISP(IsShowWindowActive)
TAVLIX_DISP(ActiveShowWindow)
TAVLIX_DISP(GetCurrentWindowTitle)
TAVLIX_DISP(InBoardDialog)
TAVLIX_DISP(AccelEditCut)
TAVLIX_DISP(AccelEditCopy)
TAVLIX_DISP(AccelEditPaste)
TAVLIX_DISP(AccelEditUndo)
TAVLIX_DISP(AccelEditRedo)
TAVLIX_DISP(AccelEditSelectAll)
TAVLIX_DISP(AccelCharBold)
TAVLIX_DISP(AccelCharItalic)
TAVLIX_DISP(AccelCharUnderline)
TAVLIX_DISP(AccelCharLeft)
TAVLIX_DISP(AccelCharCenter)
TAVLIX_DISP(AccelCharRight)
TAVLIX_DISP(AccelPageInsert)
TAVLIX_DISP(AccelPageHome)
TAVLIX_DISP(AccelPageEnd)
TAVLIX_DISP(AccelPageNext)
TAVLIX_DISP(AccelPagePrev)
TAVLIX_DISP(RecordAvi)
TAVLIX_DISP(RecordPause)
TAVLIX_DISP(RecordResume)
TAVLIX_DISP(RecordStop)
END_DISPATCH_MAP()

namespace {

// Callers get an allocated empty BSTR, not null, when there is no title.
BSTR EmptyTitle() {
    return SysAllocString(L"");
}

}  // namespace

// Waits for a current frame, pumping queued messages, then sends it the command synchronously.
// TRUE means only that a frame received the message, not that the command did anything.
BOOL CTavlix50Ctrl::SendFrameCommand(UINT nID) {
    CQivMain* frame = WaitCurrentFrame();
    if (!frame) return FALSE;
    frame->SendMessage(WM_COMMAND, nID, 0);
    return TRUE;
}

// Slots outside 0..kRingSize-1 give null, so every ring accessor answers empty or FALSE for an
// out-of-range index from the host.
CQivMain* CTavlix50Ctrl::RingFrame(CQivMain* const* ring, int slot) {
    return slot >= 0 && slot < kRingSize ? ring[slot] : nullptr;
}

// Appends an asterisk when asked and the document is modified, so Notes becomes Notes*. No frame
// or no document gives an empty string.
BSTR CTavlix50Ctrl::FrameTitle(CQivMain* frame, bool markModified) {
    CQivDoc* document = frame ? frame->GetDocument() : nullptr;
    if (!document) return EmptyTitle();
    CString title = document->GetTitle();
    if (markModified && document->IsModified()) title += L"*";
    return SysAllocString(title);
}

BSTR CTavlix50Ctrl::RingFrameTitle(CQivMain* const* ring, int slot) {
    return FrameTitle(RingFrame(ring, slot), true);
}

// A slot counts as active only when it holds a frame and that frame is the current one.
BOOL CTavlix50Ctrl::IsRingFrameActive(CQivMain* const* ring, int slot) {
    CQivMain* frame = RingFrame(ring, slot);
    if (!frame) return FALSE;
    return WaitCurrentFrame() == frame;
}

// Switching goes through the control's own command handler, using the ring's first ID plus the
// slot; slot 2 sends firstCommand + 2. An empty slot, or a frame that is already current, answers
// FALSE and nothing is sent.
BOOL CTavlix50Ctrl::ActivateRingFrame(CQivMain* const* ring, int slot, UINT firstCommand) {
    CQivMain* frame = RingFrame(ring, slot);
    if (!frame || WaitCurrentFrame() == frame) return FALSE;
    SendMessage(WM_COMMAND, firstCommand + slot, 0);
    return TRUE;
}

// --- Modes and documents (1-16) -------------------------------------------------------

void CTavlix50Ctrl::SetBoardMode() {
    // The mode flag is set first, before the command that opens the board page. The control is
    // then activated in place and takes the focus.
    SetBoardModeFlag(1);
    SendMessage(WM_COMMAND, ID_WHITEBOARD_NEW_PAGE, 0);
    OnActivateInPlace(TRUE, nullptr);
    ActivateAndFocus();
}

void CTavlix50Ctrl::SetEditMode() {
    // The edit-mode counterpart of SetBoardMode: it clears the flag and opens a new document.
    SetBoardModeFlag(0);
    SendMessage(WM_COMMAND, ID_FILE_NEW_DOCUMENT, 0);
    OnActivateInPlace(TRUE, nullptr);
    ActivateAndFocus();
}

BOOL CTavlix50Ctrl::IsWordDoc() {
    CQivDoc* document = WaitCurrentDocument();
    return document && document->IsWordDoc();
}

// The board document is recognised by its frame: the current frame must be the control's board
// frame.
BOOL CTavlix50Ctrl::IsBoardDoc() {
    CQivMain* frame = WaitCurrentFrame();
    return frame && frame == m_pBoardFrame;
}

BOOL CTavlix50Ctrl::FileSave() {
    return SendFrameCommand(ID_FILE_SAVE);
}

BOOL CTavlix50Ctrl::FileSaveAs() {
    return SendFrameCommand(ID_FILE_SAVE_AS);
}

// Export needs a current document that is not blank; PDF export uses the same test.
BOOL CTavlix50Ctrl::CanFileExportHtml() {
    CQivDoc* document = WaitCurrentDocument();
    return document && !document->IsBlank();
}

// The export methods answer FALSE when nothing was exported (their test failed).
BOOL CTavlix50Ctrl::FileExportHtml() {
    return CanFileExportHtml() && SendFrameCommand(ID_FILE_EXPORT_HTML);
}

BOOL CTavlix50Ctrl::CanFileExportPDF() {
    return CanFileExportHtml();
}

BOOL CTavlix50Ctrl::FileExportPDF() {
    return CanFileExportPDF() && SendFrameCommand(ID_FILE_EXPORT_PDF);
}

// DOC export also requires a word document.
BOOL CTavlix50Ctrl::CanFileExportDOC() {
    CQivDoc* document = WaitCurrentDocument();
    return document && document->IsWordDoc() && !document->IsBlank();
}

BOOL CTavlix50Ctrl::FileExportDOC() {
    return CanFileExportDOC() && SendFrameCommand(ID_FILE_EXPORT_DOC);
}

// The board frame can never be closed this way; any other current frame can.
BOOL CTavlix50Ctrl::CanFileClose() {
    CQivMain* frame = WaitCurrentFrame();
    return frame && frame != m_pBoardFrame;
}

// --- Pages and side pane (17-22) ------------------------------------------------------

CString CTavlix50Ctrl::CaptureScreen() {
    // Copies the whole screen area into a memory bitmap and saves it as ScreenCapture.jpg in the
    // temp folder, replacing any earlier capture. An empty path means the desktop DC or the save
    // failed.
    CSize screen = GetScreenSize();
    CMemDC memory(screen.cx, screen.cy, kColourNearWhite);
    HDC desktop = ::GetDC(nullptr);
    if (!desktop) return CString();
    ::BitBlt(memory.GetSafeHdc(), 0, 0, screen.cx, screen.cy, desktop, 0, 0, SRCCOPY);
    ::ReleaseDC(nullptr, desktop);
    // The bitmap is taken out of the memory DC before it is handed to the writer.
    memory.DeselectBitmap();
    CString path;
    path.Format(L"%s\\ScreenCapture.jpg", GetTempDir().GetString());
    return CPictureWriter::SaveBitmap(memory.GetBitmap(), path) ? path : CString();
}

void CTavlix50Ctrl::InsertScreenPage() {
    CString path = CaptureScreen();
    // A failed capture inserts nothing.
    if (!path.IsEmpty()) InsertImagePage(path);
}

// The side pane and page navigation belong to the frame; without one they answer FALSE.
BOOL CTavlix50Ctrl::IsPanelVisible() {
    CQivMain* frame = WaitCurrentFrame();
    return frame && frame->IsPanelShown();
}

void CTavlix50Ctrl::ShowPanel() {
    if (CQivMain* frame = WaitCurrentFrame()) frame->ShowPanel();
}

void CTavlix50Ctrl::HidePanel() {
    if (CQivMain* frame = WaitCurrentFrame()) frame->HidePanel();
}

// --- Pen and drawing mode (23-25) -----------------------------------------------------

BOOL CTavlix50Ctrl::SetBoardPenStyle(long penStyle, long penWidth, long penColor) {
    // Changes only the board-mode pen; the frames' per-kind settings stay as they were. All three
    // values are stored as given.
    m_nBoardPenKind = (int)penStyle;
    m_nBoardPenWidth = (int)penWidth;
    m_nBoardPenColor = (COLORREF)penColor;
    return TRUE;
}

BOOL CTavlix50Ctrl::SetBoardPenRecognize(long bPenRecognize) {
    // Any non-zero value turns recognition on.
    m_bRecognize = bPenRecognize != 0;
    return TRUE;
}

BOOL CTavlix50Ctrl::SetBoardDrawMode(long drawMode) {
    // PenClearStrokes is an action, not a pen kind, so it never becomes the current kind. Any
    // other value is stored as the board pen kind as given.
    if (drawMode == PenClearStrokes) {
        // Clears every pen stroke of the current page after an undo snapshot; the objects
        // stay. Without a current page nothing is done.
        CQivPage* page = WaitCurrentPage();
        if (!page) return FALSE;
        // The snapshot is taken before the deletion, so an undo brings the strokes back.
        page->PushUndo();
        page->GetStrokes()->DeleteAll();
        if (CDocumentHost* host = page->GetHost()) host->Redraw();
        return TRUE;
    }
    m_nBoardPenKind = (int)drawMode;
    return TRUE;
}

// --- Navigation, undo and redo (26-33) ------------------------------------------------

BOOL CTavlix50Ctrl::CanBoardPrevPage() {
    CQivMain* frame = WaitCurrentFrame();
    return frame && frame->CanGoToPreviousPage();
}

// Both steps answer TRUE once there is a frame, whether or not a page was there to go to.
BOOL CTavlix50Ctrl::BoardPrevPage() {
    CQivMain* frame = WaitCurrentFrame();
    if (!frame) return FALSE;
    frame->GoToPreviousPage();
    return TRUE;
}

BOOL CTavlix50Ctrl::CanBoardNextPage() {
    CQivMain* frame = WaitCurrentFrame();
    return frame && frame->CanGoToNextPage();
}

BOOL CTavlix50Ctrl::BoardNextPage() {
    CQivMain* frame = WaitCurrentFrame();
    if (!frame) return FALSE;
    frame->GoToNextPage();
    return TRUE;
}

BOOL CTavlix50Ctrl::CanBoardEditUndo() {
    CQivPage* page = WaitCurrentPage();
    return page && page->CanUndo();
}

// Undo and redo run the frame's own command handlers.
BOOL CTavlix50Ctrl::BoardEditUndo() {
    // The check comes first, so an empty undo stack answers FALSE and no command is sent.
    if (!CanBoardEditUndo()) return FALSE;
    return SendFrameCommand(ID_EDIT_UNDO);
}

BOOL CTavlix50Ctrl::CanBoardEditRedo() {
    CQivPage* page = WaitCurrentPage();
    return page && page->CanRedo();
}

BOOL CTavlix50Ctrl::BoardEditRedo() {
    if (!CanBoardEditRedo()) return FALSE;
    return SendFrameCommand(ID_EDIT_REDO);
}

// --- Screen tools and calculator (34-39) ----------------------------------------------
// The screen tools run modally and leave the dialog state alone.

BOOL CTavlix50Ctrl::ScreenBlack() {
    // The tool object lives only for its loop, which returns when the user leaves the tool; the
    // answer is always TRUE.
    CScreenBlackWnd tool;
    tool.RunModalLoop();
    return TRUE;
}

BOOL CTavlix50Ctrl::ScreenCuratin() {
    CScreenCurtainWnd tool;
    tool.RunModalLoop();
    return TRUE;
}

BOOL CTavlix50Ctrl::ScreenFocus() {
    CScreenFocusWnd tool;
    tool.RunModalLoop();
    return TRUE;
}

// Without a calculator window (its creation failed) these answer FALSE.
BOOL CTavlix50Ctrl::IsBoardCalcVisible() {
    // IsWindowVisible also needs every parent window to be visible. A shown calculator inside a
    // hidden control therefore answers FALSE here.
    return m_pCalc && m_pCalc->GetSafeHwnd() && m_pCalc->IsWindowVisible();
}

BOOL CTavlix50Ctrl::BoardShowCalc() {
    if (!m_pCalc || !m_pCalc->GetSafeHwnd()) return FALSE;
    // Showing an already visible calculator is skipped; the answer is TRUE either way.
    if (!m_pCalc->IsWindowVisible()) m_pCalc->ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CTavlix50Ctrl::BoardHideCalc() {
    if (!m_pCalc || !m_pCalc->GetSafeHwnd()) return FALSE;
    if (m_pCalc->IsWindowVisible()) m_pCalc->ShowWindow(SW_HIDE);
    return TRUE;
}

// --- Zoom, background and window list (40-56) -----------------------------------------

BOOL CTavlix50Ctrl::SetViewRatio(short viewRatio) {
    // A ratio of 0 or below would divide by zero in the scroll rescale: refused.
    if (viewRatio <= 0) return FALSE;
    CQivPage* page = WaitCurrentPage();
    if (!page) return FALSE;
    CEditState* state = page->GetEditState();
    // The ratio is in thousandths: 1000 is 100 % and 1500 is 150 %.
    double zoom = viewRatio / 1000.0;
    // A stored zoom of zero or less counts as 1.0, so the rescale below has a valid divisor.
    double old = state->zoom > 0 ? state->zoom : 1.0;
    // The scroll offset is scaled by new zoom over old zoom so the same page spot stays at the
    // window's origin. For example, scroll.x 300 at zoom 1.0 becomes 450 at ratio 1500.
    state->scroll.x = (int)(state->scroll.x * zoom / old);
    state->scroll.y = (int)(state->scroll.y * zoom / old);
    state->zoom = zoom;
    if (CDocumentHost* host = page->GetHost()) {
        // The layout runs before the redraw, so the canvas size matches the new zoom when it is
        // painted.
        host->LayoutCanvas();
        host->Redraw();
    }
    return TRUE;
}

short CTavlix50Ctrl::GetViewRatio() {
    CQivPage* page = WaitCurrentPage();
    // The inverse of SetViewRatio: zoom 1.25 reads back as 1250, and no page gives 0.
    return page ? (short)(page->GetEditState()->zoom * 1000) : 0;
}

BOOL CTavlix50Ctrl::CanBoardPageZoom() {
    CQivPage* page = WaitCurrentPage();
    // Zooming in is offered only below 4.0, that is, below ratio 4000.
    return page && page->GetEditState()->zoom < 4.0;
}

BOOL CTavlix50Ctrl::IsBoardPageZoom() {
    return IsPageZoomMode();
}

BOOL CTavlix50Ctrl::CanBoardPageMove() {
    CQivMain* frame = WaitCurrentFrame();
    const CQivView* view = frame ? frame->GetPageView() : nullptr;
    // Moving the page needs a page view that can scroll; a frame without a page view answers
    // FALSE.
    return view && view->CanScroll();
}

BOOL CTavlix50Ctrl::IsBoardPageMove() {
    return IsPageMoveMode();
}

BOOL CTavlix50Ctrl::SetBoardDocBkgd(long bkgdColor) {
    CQivMain* frame = WaitCurrentFrame();
    if (!frame) return FALSE;
    // Only the whiteboard takes a colour from the host; other documents are left alone.
    auto* board = frame == m_pBoardFrame ? DYNAMIC_DOWNCAST(CScreenDoc, frame->GetDocument()) : nullptr;
    CShowPage* page = board ? board->GetCurrentShowPage() : nullptr;
    // A frame that is not the board, or a board with no current show page, still answers TRUE.
    if (!page) return TRUE;
    // The page's background kind is set to -2 and its first colour to the host's value. Only the
    // current page changes.
    page->backgroundKind = -2;
    page->colour1 = (int32_t)bkgdColor;
    if (CDocumentHost* host = board->GetHost()) {
        host->Redraw();
        // The side pane is refreshed only while the page list shows, so the list reflects the new
        // background.
        if (host->IsPageListShown()) host->RefreshSidePane();
    }
    return TRUE;
}

BSTR CTavlix50Ctrl::GetBoardWindowTitle() {
    // The board title is read from the board frame directly, whether or not it is current, and
    // carries the modified mark.
    return FrameTitle(m_pBoardFrame, true);
}

BOOL CTavlix50Ctrl::IsBoardWindowActive() {
    CQivMain* frame = WaitCurrentFrame();
    return frame && frame == m_pBoardFrame;
}

BOOL CTavlix50Ctrl::ActiveBoardWindow() {
    CQivMain* frame = WaitCurrentFrame();
    if (!frame) return FALSE;
    // Switching to the board goes through the control's own command. If the board is already
    // current, the answer is still TRUE.
    if (frame != m_pBoardFrame) SendMessage(WM_COMMAND, ID_WINDOW_DESKTOP_CAPTURE, 0);
    return TRUE;
}

BSTR CTavlix50Ctrl::GetWordWindowTitle(short nWord) {
    return RingFrameTitle(m_wordRing, nWord);
}

BOOL CTavlix50Ctrl::IsWordWindowActive(short nWord) {
    return IsRingFrameActive(m_wordRing, nWord);
}

BOOL CTavlix50Ctrl::ActiveWordWindow(short nWord) {
    return ActivateRingFrame(m_wordRing, nWord, ID_WINDOW_DOCUMENT_FIRST);
}

BSTR CTavlix50Ctrl::GetShowWindowTitle(short nShow) {
    return RingFrameTitle(m_showRing, nShow);
}

BOOL CTavlix50Ctrl::IsShowWindowActive(short nShow) {
    return IsRingFrameActive(m_showRing, nShow);
}

BOOL CTavlix50Ctrl::ActiveShowWindow(short nShow) {
    return ActivateRingFrame(m_showRing, nShow, ID_WINDOW_SHOW_FIRST);
}

// The current title has no modified mark, unlike the board and ring titles.
BSTR CTavlix50Ctrl::GetCurrentWindowTitle() {
    return FrameTitle(WaitCurrentFrame(), false);
}

// --- Dialog state (57) ----------------------------------------------------------------

BOOL CTavlix50Ctrl::InBoardDialog() {
    // NotifyDialogState sets m_bNoDialog from a non-zero state, so this answers TRUE when the last
    // reported state was zero.
    return !m_bNoDialog;
}

// --- Keyboard shortcuts (60-76) -------------------------------------------------------

void CTavlix50Ctrl::AccelEditCut() {
    // The shortcut methods return nothing. Each sends its command to the current frame, waiting
    // for one if needed, and does nothing when there is no frame.
    SendFrameCommand(ID_EDIT_CUT);
}
void CTavlix50Ctrl::AccelEditCopy() {
    SendFrameCommand(ID_EDIT_COPY);
}
void CTavlix50Ctrl::AccelEditPaste() {
    SendFrameCommand(ID_EDIT_PASTE);
}
void CTavlix50Ctrl::AccelEditUndo() {
    SendFrameCommand(ID_EDIT_UNDO);
}
void CTavlix50Ctrl::AccelEditRedo() {
    SendFrameCommand(ID_EDIT_REDO);
}
void CTavlix50Ctrl::AccelEditSelectAll() {
    SendFrameCommand(ID_EDIT_SELECT_ALL_OBJECTS);
}
void CTavlix50Ctrl::AccelCharBold() {
    SendFrameCommand(ID_FORMAT_BOLD);
}
void CTavlix50Ctrl::AccelCharItalic() {
    SendFrameCommand(ID_FORMAT_ITALIC);
}
void CTavlix50Ctrl::AccelCharUnderline() {
    SendFrameCommand(ID_FORMAT_UNDERLINE_SINGLE);
}
void CTavlix50Ctrl::AccelCharLeft() {
    SendFrameCommand(ID_FORMAT_ALIGN_LEFT);
}
void CTavlix50Ctrl::AccelCharCenter() {
    SendFrameCommand(ID_FORMAT_ALIGN_CENTER);
}
void CTavlix50Ctrl::AccelCharRight() {
    SendFrameCommand(ID_FORMAT_ALIGN_RIGHT);
}
// The page shortcuts use the frame's page commands, not the board navigation methods above.
void CTavlix50Ctrl::AccelPageInsert() {
    SendFrameCommand(ID_PAGE_INSERT);
}
void CTavlix50Ctrl::AccelPageHome() {
    SendFrameCommand(ID_PAGE_FIRST);
}
void CTavlix50Ctrl::AccelPageEnd() {
    SendFrameCommand(ID_PAGE_LAST);
}
void CTavlix50Ctrl::AccelPageNext() {
    SendFrameCommand(ID_PAGE_NEXT);
}
void CTavlix50Ctrl::AccelPagePrev() {
    SendFrameCommand(ID_PAGE_PREVIOUS);
}

// --- Recording (77-80) ----------------------------------------------------------------

// The recorder lives from the first RecordAvi to the control's end. Without the outside
// recording component (always so under Wine) Start answers FALSE.
BOOL CTavlix50Ctrl::RecordAvi(LPCWSTR pFileName, long videoFPS, long audioFormat) {
    // The recorder is created on the first call and then reused; later calls start the same object
    // again.
    if (!m_pRecorder) m_pRecorder = new CScreenRecorder;
    // A null name becomes an empty BSTR. The copy is freed after Start returns, so Start must not
    // keep it.
    BSTR file = SysAllocString(pFileName ? pFileName : L"");
    BOOL started = m_pRecorder->Start(this, file, (int)videoFPS, (int)audioFormat);
    SysFreeString(file);
    return started;
}

void CTavlix50Ctrl::RecordPause() {
    // Pause, resume and stop do nothing before the first RecordAvi.
    if (m_pRecorder) m_pRecorder->Pause();
}

void CTavlix50Ctrl::RecordResume() {
    if (m_pRecorder) m_pRecorder->Resume();
}

void CTavlix50Ctrl::RecordStop() {
    if (m_pRecorder) m_pRecorder->Stop();
}
