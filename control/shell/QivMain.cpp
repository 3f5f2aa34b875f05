#include "control/shell/QivMain.h"
#include "control/formula/FormulaCommandIds.h"

#include "control/document/PageClipboard.h"
#include "control/document/PageCommands.h"
#include "control/document/QivPage.h"
#include "control/objects/TableObject.h"
#include "control/document/ShowDoc.h"
#include "control/base/FileUtil.h"
#include "control/base/FontList.h"
#include "control/base/ToolState.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/base/UserPort.h"
#include "control/res/CommandIds.h"
#include "control/res/MenuIds.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/res/StringIds.h"
#include "control/shapes/GalleryPages.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/shell/QivCanvas.h"
#include "control/shell/ShowView.h"
#include "control/shell/WordView.h"
#include "uiframework/core/Registry.h"

IMPLEMENT_DYNAMIC(CQivMain, CKvoPFrameWnd)

// A family of the frame's commands: one range of ids run and updated through the command rows.
#define ON_FRAME_COMMAND_FAMILY(idFirst, idLast)       \
    ON_COMMAND_RANGE(idFirst, idLast, OnFamilyCommand) \
    ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, OnUpdateFamilyCommand)

// One range a family, two where its ids lie in two blocks. The frame's ranges are searched
// before routing goes on to the application and the docking framework (the active view is
// asked first), so a range holds only ids that nothing after the frame handles.
BEGIN_MESSAGE_MAP(CQivMain, CKvoPFrameWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_CLOSE()
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
ON_REGISTERED_MESSAGE(KVO_TOOLBAR_RESETTOOLBAR, OnToolbarReset)
// The formula block (palettes, templates, layouts, diagrams, row commands, chemistry) and
// the function names.
ON_COMMAND_RANGE(kFormulaBlockFirst, kFormulaBlockLast, OnFormulaCommand)
ON_UPDATE_COMMAND_UI_RANGE(kFormulaBlockFirst, kFormulaBlockLast, OnUpdateFormulaCommand)
ON_COMMAND_RANGE(kFormulaUpperBlockFirst, kFormulaUpperBlockLast, OnFormulaCommand)
ON_UPDATE_COMMAND_UI_RANGE(kFormulaUpperBlockFirst, kFormulaUpperBlockLast, OnUpdateFormulaCommand)
ON_COMMAND_RANGE(kCmdFunctionNameFirst, kCmdFunctionNameLast, OnFunctionName)
ON_UPDATE_COMMAND_UI_RANGE(kCmdFunctionNameFirst, kCmdFunctionNameLast, OnUpdateFunctionName)
// shapes of the drawing gallery
ON_COMMAND_RANGE(gallerycommand::kFirst, gallerycommand::kLast, OnInsertShape)
ON_UPDATE_COMMAND_UI_RANGE(gallerycommand::kFirst, gallerycommand::kLast, OnUpdateInsertShape)
// File: new and export; the framework's open, close, save and save as.
ON_FRAME_COMMAND_FAMILY(ID_FILE_NEW_DOCUMENT, ID_FILE_EXPORT_HTML)
ON_FRAME_COMMAND_FAMILY(ID_FILE_OPEN, ID_FILE_SAVE_AS)
// Edit: delete, select all and clone, with the exit command among them; the framework's
// copy, cut, find, paste, replace, undo and redo.
ON_FRAME_COMMAND_FAMILY(ID_EDIT_DELETE_SELECTION, ID_EDIT_CLONE)
ON_FRAME_COMMAND_FAMILY(ID_EDIT_COPY, ID_EDIT_REDO)
// Pages; the Windows menu, whose commands the control runs (see OnCommand).
ON_FRAME_COMMAND_FAMILY(ID_PAGE_INSERT, ID_PAGE_RENAME)
ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_DESKTOP_CAPTURE, ID_WINDOW_SHOW_LAST, OnUpdateFamilyCommand)
// View: the panes, bars, rulers and zoom; help and the calculator.
ON_FRAME_COMMAND_FAMILY(ID_VIEW_RESOURCE_BROWSER, ID_VIEW_BEST_FIT)
ON_FRAME_COMMAND_FAMILY(ID_HELP_HOW_TO_USE, ID_VIEW_CALCULATOR)
// The pen: its mode; its kinds, colours, size and recognition.
ON_FRAME_COMMAND_FAMILY(ID_PEN_MODE, ID_PEN_MODE)
ON_FRAME_COMMAND_FAMILY(ID_PEN_PENCIL, ID_PEN_RECOGNIZE)
// Character and paragraph formatting.
ON_FRAME_COMMAND_FAMILY(ID_FORMAT_FONT, ID_FORMAT_RIGHT_INDENT_DEC)
// Insert: pictures, stroke animations, tables and text boxes; dates and pinyin at the caret.
ON_FRAME_COMMAND_FAMILY(ID_INSERT_PICTURE, ID_INSERT_TEXT_BOX)
ON_FRAME_COMMAND_FAMILY(ID_INSERT_DATE, ID_PINYIN_HIDE)
// The page's own commands, run from its lists: arranging, tables, colours, the line and
// border galleries, sizes and vertices; the context menu's picture and media commands.
ON_FRAME_COMMAND_FAMILY(ID_OBJECT_PROPERTIES, ID_VERTEX_SMOOTH)
ON_FRAME_COMMAND_FAMILY(ID_PICTURE_TRANSPARENT, ID_OBJECT_PLAY)
END_MESSAGE_MAP()

#undef ON_FRAME_COMMAND_FAMILY

// The frame's own commands, in the order of the map: the files, the Edit commands (the
// clipboard, undo, find, and what the page's text and selection do with them), the pages and
// the Windows menu, the view, the pen, the formatting of the text being edited and the insert
// dialogs and modes. Each row is a run of ids with its handler and its update rule. The page's
// object, styling, table, picture and pinyin commands have no rows: their ranges run from the
// page's lists (PageCommands.h), which also open the frame's colour pickers and galleries.
const CQivMain::CommandRow CQivMain::kCommandRows[] = {
    // File. New, open, close and exit belong to the control (see OnCommand); their rows also
    // tell the menus that these commands have a handler, so they are never greyed for lack of one.
    {ID_FILE_NEW_DOCUMENT, ID_FILE_NEW_PRESENTATION, nullptr, &CQivMain::ForwardToControl, nullptr},
    {ID_FILE_EXPORT_DOC, ID_FILE_EXPORT_HTML, nullptr, &CQivMain::OnFileExport, &CQivMain::OnUpdateFileExport},
    {ID_FILE_OPEN, ID_FILE_OPEN, nullptr, &CQivMain::ForwardToControl, nullptr},
    {ID_FILE_CLOSE, ID_FILE_CLOSE, nullptr, &CQivMain::ForwardToControl, &CQivMain::OnUpdateFileClose},
    {ID_FILE_SAVE, ID_FILE_SAVE, &CQivMain::OnFileSave, nullptr, nullptr},
    {ID_FILE_SAVE_AS, ID_FILE_SAVE_AS, &CQivMain::OnFileSaveAs, nullptr, nullptr},
    // Edit
    {ID_EDIT_DELETE_SELECTION, ID_EDIT_DELETE_SELECTION, &CQivMain::OnEditDelete, nullptr,
     &CQivMain::OnUpdateEditDelete},
    {ID_EDIT_SELECT_ALL_OBJECTS, ID_EDIT_SELECT_ALL_OBJECTS, &CQivMain::OnEditSelectAll, nullptr,
     &CQivMain::OnUpdateEditSelectAll},
    {ID_FILE_EXIT, ID_FILE_EXIT, nullptr, &CQivMain::ForwardToControl, nullptr},
    {ID_EDIT_CLONE, ID_EDIT_CLONE, &CQivMain::OnEditClone, nullptr, &CQivMain::OnUpdateEditClone},
    {ID_EDIT_COPY, ID_EDIT_COPY, &CQivMain::OnEditCopy, nullptr, &CQivMain::OnUpdateEditCopy},
    {ID_EDIT_CUT, ID_EDIT_CUT, &CQivMain::OnEditCut, nullptr, &CQivMain::OnUpdateEditCut},
    {ID_EDIT_FIND, ID_EDIT_FIND, &CQivMain::OnEditFind, nullptr, &CQivMain::OnUpdateEditFind},
    {ID_EDIT_PASTE, ID_EDIT_PASTE, &CQivMain::OnEditPaste, nullptr, &CQivMain::OnUpdateEditPaste},
    {ID_EDIT_REPLACE, ID_EDIT_REPLACE, &CQivMain::OnEditReplace, nullptr, &CQivMain::OnUpdateEditReplace},
    {ID_EDIT_UNDO, ID_EDIT_UNDO, &CQivMain::OnEditUndo, nullptr, &CQivMain::OnUpdateEditUndo},
    {ID_EDIT_REDO, ID_EDIT_REDO, &CQivMain::OnEditRedo, nullptr, &CQivMain::OnUpdateEditRedo},
    // Pages and the Windows menu
    {ID_PAGE_INSERT, ID_PAGE_INSERT, &CQivMain::OnPageInsert, nullptr, &CQivMain::OnUpdatePageInsert},
    {ID_PAGE_DELETE, ID_PAGE_DELETE, &CQivMain::OnPageDelete, nullptr, &CQivMain::OnUpdatePageDelete},
    {ID_PAGE_FIRST, ID_PAGE_LAST, nullptr, &CQivMain::OnPageNavigate, &CQivMain::OnUpdatePageNavigate},
    {ID_PAGE_RENAME, ID_PAGE_RENAME, &CQivMain::OnPageRename, nullptr, nullptr},
    {ID_WINDOW_DESKTOP_CAPTURE, ID_WINDOW_DESKTOP_CAPTURE, nullptr, nullptr, &CQivMain::OnUpdateWindowBoard},
    {ID_WINDOW_DOCUMENT_FIRST, ID_WINDOW_SHOW_LAST, nullptr, nullptr, &CQivMain::OnUpdateWindowSlot},
    // View
    {ID_VIEW_RESOURCE_BROWSER, ID_VIEW_RESOURCE_BROWSER, &CQivMain::OnToggleSidePane, nullptr,
     &CQivMain::OnUpdateSidePane},
    {ID_VIEW_STANDARD_TOOLBAR, ID_VIEW_STANDARD_TOOLBAR, &CQivMain::OnToggleToolBar, nullptr,
     &CQivMain::OnUpdateToolBar},
    {ID_VIEW_SYMBOL_PANEL, ID_VIEW_SYMBOL_PANEL, &CQivMain::OnToggleSymbolBar, nullptr, &CQivMain::OnUpdateSymbolBar},
    {ID_VIEW_DRAWING_RULER, ID_VIEW_DRAWING_RULER, &CQivMain::OnToggleDrawingRuler, nullptr,
     &CQivMain::OnUpdateDrawingRuler},
    {ID_VIEW_ZOOM_400, ID_VIEW_ZOOM_25, nullptr, &CQivMain::OnZoomCommand, &CQivMain::OnUpdateZoomStep},
    {ID_VIEW_ACTUAL_SIZE, ID_VIEW_ACTUAL_SIZE, nullptr, &CQivMain::OnZoomCommand, &CQivMain::OnUpdateActualSize},
    {ID_VIEW_BEST_FIT, ID_VIEW_BEST_FIT, nullptr, &CQivMain::OnZoomCommand, &CQivMain::OnUpdateBestFit},
    {ID_HELP_HOW_TO_USE, ID_HELP_HOW_TO_USE, &CQivMain::OnHelpHowToUse, nullptr, nullptr},
    {ID_VIEW_CALCULATOR, ID_VIEW_CALCULATOR, &CQivMain::OnToggleCalculator, nullptr, &CQivMain::OnUpdateCalculator},
    // The pen
    {ID_PEN_MODE, ID_PEN_MODE, &CQivMain::OnPenMode, nullptr, &CQivMain::OnUpdatePenMode},
    {ID_PEN_PENCIL, ID_PEN_ERASER, nullptr, &CQivMain::OnPenKind, &CQivMain::OnUpdatePenKind},
    {ID_PEN_COLOR, ID_PEN_COLOR_PICK, nullptr, &CQivMain::OnPenColor, &CQivMain::OnUpdatePenColor},
    {ID_PEN_SIZE, ID_PEN_SIZE, &CQivMain::OnPenSize, nullptr, &CQivMain::OnUpdatePenSize},
    {ID_PEN_RECOGNIZE, ID_PEN_RECOGNIZE, &CQivMain::OnPenRecognize, nullptr, &CQivMain::OnUpdatePenRecognize},
    // Formatting
    {ID_FORMAT_FONT, ID_FORMAT_FONT, &CQivMain::OnFormatFont, nullptr, &CQivMain::OnUpdateFormatFont},
    {ID_FORMAT_BOLD, ID_FORMAT_BOLD, &CQivMain::OnFormatBold, nullptr, &CQivMain::OnUpdateFormatBold},
    {ID_FORMAT_ITALIC, ID_FORMAT_ITALIC, &CQivMain::OnFormatItalic, nullptr, &CQivMain::OnUpdateFormatItalic},
    {ID_FORMAT_UNDERLINE, ID_FORMAT_UNDERLINE_DOT, nullptr, &CQivMain::OnFormatUnderline,
     &CQivMain::OnUpdateFormatUnderline},
    {ID_FORMAT_TEXT_COLOR, ID_FORMAT_TEXT_COLOR, &CQivMain::OnChooseTextColor, nullptr, &CQivMain::OnUpdateTextColor},
    {ID_FORMAT_TEXT_COLOR_PICK, ID_FORMAT_TEXT_COLOR_PICK, &CQivMain::OnFormatTextColor, nullptr,
     &CQivMain::OnUpdateTextColor},
    {ID_FORMAT_SPACE_1_4, ID_FORMAT_SPACE_1_5, nullptr, &CQivMain::OnFormatLineSpacing,
     &CQivMain::OnUpdateFormatLineSpacing},
    {ID_FORMAT_ALIGN_JUSTIFY, ID_FORMAT_ALIGN_RIGHT, nullptr, &CQivMain::OnFormatAlignment,
     &CQivMain::OnUpdateFormatAlignment},
    {ID_FORMAT_VALIGN_TOP, ID_FORMAT_VALIGN_BOTTOM, nullptr, &CQivMain::OnFormatVerticalAlign,
     &CQivMain::OnUpdateFormatVerticalAlign},
    {ID_FORMAT_HEADER_INDENT_INC, ID_FORMAT_RIGHT_INDENT_DEC, nullptr, &CQivMain::OnFormatIndent,
     &CQivMain::OnUpdateFormatIndent},
    // Insert
    {ID_INSERT_PICTURE, ID_INSERT_PICTURE, &CQivMain::OnInsertPicture, nullptr, nullptr},
    {ID_INSERT_STROKE_ANIMATION, ID_INSERT_STROKE_ANIMATION, &CQivMain::OnInsertStrokeAnimation, nullptr,
     &CQivMain::OnUpdateInsertStrokeAnimation},
    {ID_INSERT_TABLE, ID_INSERT_TABLE, &CQivMain::OnInsertTable, nullptr, &CQivMain::OnUpdateInsertPending},
    {ID_INSERT_TEXT_BOX, ID_INSERT_TEXT_BOX, &CQivMain::OnInsertTextBox, nullptr, &CQivMain::OnUpdateInsertPending},
    {ID_INSERT_DATE, ID_INSERT_DATE, &CQivMain::OnInsertDate, nullptr, &CQivMain::OnUpdateInsertDate},
};

std::span<const CQivMain::CommandRow> CQivMain::CommandRows() {
    return kCommandRows;
}

const CQivMain::CommandRow* CQivMain::FindCommandRow(UINT nID) {
    for (const CommandRow& row : kCommandRows)
        if (nID >= row.first && nID <= row.last) return &row;
    return nullptr;
}

void CQivMain::OnFamilyCommand(UINT nID) {
    // The page's own commands run from their lists; an id between the family's commands runs
    // nothing.
    const CommandRow* row = FindCommandRow(nID);
    if (!row) {
        if (IsPageCommand(nID)) OnPageCommand(nID);
        return;
    }
    if (row->run)
        (this->*row->run)();
    else if (row->runId)
        (this->*row->runId)(nID);
}

void CQivMain::OnUpdateFamilyCommand(CCmdUI* pCmdUI) {
    const CommandRow* row = FindCommandRow(pCmdUI->m_nID);
    if (!row && IsPageCommand(pCmdUI->m_nID))
        OnUpdatePageCommand(pCmdUI);
    else if (!row)
        // Greyed, as menus and toolbars grey an id that has no handler.
        pCmdUI->Enable(FALSE);
    else if (row->update)
        (this->*row->update)(pCmdUI);
    else
        // No rule of its own: the routing after the frame answers, and the item is enabled
        // because the frame runs it.
        pCmdUI->m_bContinueRouting = TRUE;
}

CQivMain::CQivMain() {
    const wchar_t* names[kFormatCount] = {kTextClipboardFormat, kBlockClipboardFormat, kTableClipboardFormat,
                                          kRtfClipboardFormat};
    for (int i = 0; i < kFormatCount; ++i) m_clipboardFormats[i] = ::RegisterClipboardFormatW(names[i]);
}

CQivMain::~CQivMain() {
    GetToolState().ForgetOwner(this);
    if (m_pDocument && m_pDocument->GetMainFrame() == this) m_pDocument->SetMainFrame(nullptr);
    if (m_pDocument && m_pDocument->GetHost() == this) m_pDocument->SetHost(nullptr);
    if (m_bOwnsDocument) delete m_pDocument;
}

void CQivMain::AttachDocument(CQivDoc* document) {
    if (m_bOwnsDocument && m_pDocument != document) delete m_pDocument;
    m_pDocument = document;
    m_bOwnsDocument = document != nullptr;
    if (document) {
        document->SetMainFrame(this);
        document->SetHost(this);
    }
}

BOOL CQivMain::Create(UINT nIDResource) {
    // Word documents show their sheets in a word view; presentations and the whiteboard
    // their pages in a show view.
    CCreateContext context;
    if (m_pDocument) {
        context.m_pNewViewClass = m_pDocument->IsWordDoc() ? RUNTIME_CLASS(CWordView) : RUNTIME_CLASS(CShowView);
        context.m_pCurrentDoc = m_pDocument;
    }
    if (!LoadFrame(nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, m_pDocument ? &context : nullptr))
        return FALSE;
    if (m_pView) {
        SetActiveView(m_pView);
        if (auto* word = dynamic_cast<CWordView*>(m_pView))
            word->RecalcLayout();
        else
            m_pView->LayoutCanvas();
    }
    return TRUE;
}

CWnd* CQivMain::GetCanvas() {
    return m_pView ? m_pView->GetCanvas() : nullptr;
}

CWnd* CQivMain::GetView() {
    return m_pView;
}

void CQivMain::Redraw() {
    if (CQivCanvas* canvas = m_pView ? m_pView->GetCanvas() : nullptr) canvas->Redraw();
}

void CQivMain::UpdateCaret() {
    if (CQivCanvas* canvas = m_pView ? m_pView->GetCanvas() : nullptr) canvas->UpdateCaret();
}

void CQivMain::HideCaret() {
    if (CQivCanvas* canvas = m_pView ? m_pView->GetCanvas() : nullptr)
        if (canvas->m_hWnd) canvas->CWnd::HideCaret();
}

void CQivMain::ScrollIntoView(CPoint pixels) {
    if (CQivCanvas* canvas = m_pView ? m_pView->GetCanvas() : nullptr) canvas->ScrollIntoView(pixels.x, pixels.y);
}

void CQivMain::RefreshRuler() {
    CWnd* ruler = m_pView ? m_pView->GetRuler() : nullptr;
    if (ruler && ruler->m_hWnd) ruler->Invalidate();
}

void CQivMain::GetPageRect(CRect& rect) {
    if (CQivCanvas* canvas = m_pView ? m_pView->GetCanvas() : nullptr)
        canvas->GetPageRect(rect);
    else
        rect.SetRect(0, 0, 1, 1);
}

void CQivMain::GetScrollOrigin(CPoint& pixels) {
    if (m_pView)
        m_pView->GetScrollOrigin(pixels);
    else
        pixels = CPoint(0, 0);
}

void CQivMain::SendViewCommand(UINT id) {
    if (m_pView) m_pView->SendMessage(WM_COMMAND, id);
}

void CQivMain::LayoutCanvas() {
    // A word view lays out its sheets, ruler and scroll sizes for the page's zoom.
    if (auto* word = dynamic_cast<CWordView*>(m_pView))
        word->RecalcLayout();
    else if (m_pView)
        m_pView->LayoutCanvas();
}

void CQivMain::SendFrameCommand(UINT id) {
    SendMessage(WM_COMMAND, id);
}

bool CQivMain::GetDrawStyle(DrawStyle& style) {
    if (!m_pControl) return false;
    style = m_pControl->GetDrawStyle();
    return true;
}

BOOL CQivMain::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CKvoPFrameWnd::PreCreateWindow(cs)) return FALSE;
    // A borderless tool popup in place of the overlapped window asked for.
    cs.style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    cs.dwExStyle = WS_EX_TOOLWINDOW;
    // The menu goes into the frame's menu bar, never onto the window itself.
    cs.hMenu = nullptr;
    return TRUE;
}

namespace {

// Bar styles: child, gripper, top, bottom border; visible or not; the toolbars add tooltips,
// fly-by help and dynamic sizing.
constexpr DWORD kMenuBarStyle = 0x50402800;
constexpr DWORD kToolBarStyle = 0x50402834;
constexpr DWORD kPenBarStyle = 0x40402835;
constexpr DWORD kDynamicSize = 0x0004;

// A word view goes back to where it stood when the restored snapshot was taken.
void ReturnToStoredScroll(CQivView* view, CQivPage* page) {
    auto* word = dynamic_cast<CWordView*>(view);
    if (!word || !word->GetSafeHwnd()) return;
    const CPoint stored = page->GetEditState()->savedScroll;
    word->ScrollToPos(stored.x, stored.y);
}

// Whether the page takes the keyboard back after the command ran: renaming a page types
// into the page list's own edit box.
bool KeepsPageFocusAfter(UINT nID) {
    return nID != ID_PAGE_RENAME;
}

}  // namespace

int CQivMain::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPFrameWnd::OnCreate(lpcs) == -1) return -1;
    CKvoPMenuBar::SetShowAllCommands(TRUE);
    if (!CreateBars() || !CreateSymbolBar()) return -1;
    // Board mode shows neither menu bar nor toolbar; the pen bar starts hidden everywhere.
    if (IsBoardMode()) {
        ShowControlBar(&m_wndMenuBar, FALSE, FALSE, FALSE);
        ShowControlBar(&m_wndToolBar, FALSE, FALSE, FALSE);
    }
    ShowControlBar(&m_wndPenBar, FALSE, FALSE, FALSE);
    // The font list, the symbol font and the tool cursors, with this frame as their owner.
    InitFonts(this);
    StartRefreshTimer();
    return 0;
}

BOOL CQivMain::CreateBars() {
    if (!m_wndMenuBar.CreateEx(this, TBSTYLE_FLAT, kMenuBarStyle, CRect(1, 1, 1, 1), kMenuBarId)) return FALSE;
    m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | kDynamicSize);
    m_wndMenuBar.SetWindowText(LoadLangString(IDS_MENU_TITLE));
    if (m_hMenuDefault) m_wndMenuBar.CreateFromMenu(m_hMenuDefault, TRUE);

    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, CRect(1, 1, 1, 1), kToolBarId) ||
        !m_wndToolBar.LoadToolBar(IDR_STANDARD_BAR, 0, 0, FALSE, 0, 0, IDB_STANDARD_BAR_HOT))
        return FALSE;
    m_wndToolBar.SetSizes(CSize(24, 24), CSize(18, 18));
    m_wndToolBar.SetWindowText(LoadLangString(IDS_TOOLBAR_TITLE));

    if (!m_wndPenBar.CreateEx(this, TBSTYLE_FLAT, kPenBarStyle, CRect(1, 1, 1, 1), kPenBarId) ||
        !m_wndPenBar.LoadToolBar(IDR_PEN_BAR, 0, 0, FALSE, 0, 0, IDB_PEN_BAR_HOT))
        return FALSE;
    m_wndPenBar.SetSizes(CSize(24, 24), CSize(18, 18));
    m_wndPenBar.SetWindowText(LoadLangString(IDS_PEN_PANEL_TITLE));

    m_wndMenuBar.EnableDocking(CBRS_ALIGN_TOP);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_TOP);
    m_wndPenBar.EnableDocking(CBRS_ALIGN_LEFT);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndMenuBar);
    DockControlBar(&m_wndToolBar);
    DockControlBar(&m_wndPenBar);
    return TRUE;
}

namespace {

// Edit frames keep their bars under the framework's own sections, board frames apart.
CString BarsProfile() {
    return IsBoardMode() ? KvoGetRegistryPath(L"KvoBoardBars") : CString();
}

}  // namespace

void CQivMain::RestoreBarsLayout() {
    const CString profile = BarsProfile();
    if (!m_dockManager.LoadBarsState(profile.IsEmpty() ? nullptr : (LPCWSTR)profile)) return;
    // Stored buttons lose their menus and owners: the toolbars take their own back.
    OnToolbarReset(IDR_STANDARD_BAR, 0);
    OnToolbarReset(IDR_PEN_BAR, 0);
    // The pen bar shows with the pen command only, where the user left it.
    ShowControlBar(&m_wndPenBar, FALSE, FALSE, FALSE);
    // A symbol bar that comes back visible gets its pages now.
    if (m_wndSymbolBar.IsVisible() && !m_wndSymbolBar.IsCreated()) m_wndSymbolBar.Create(this);
    RecalcLayout();
}

BOOL CQivMain::SaveBarsLayout() {
    if (!m_hWnd) return FALSE;
    const CString profile = BarsProfile();
    return m_dockManager.SaveBarsState(profile.IsEmpty() ? nullptr : (LPCWSTR)profile);
}

bool CQivMain::IsControlCommand(UINT nID) {
    switch (nID) {
    case ID_FILE_NEW_DOCUMENT:
    case ID_FILE_NEW_PRESENTATION:
    case ID_FILE_OPEN:
    case ID_FILE_CLOSE:
    case ID_FILE_EXIT: return true;
    default: return nID >= ID_WINDOW_DESKTOP_CAPTURE && nID <= ID_WINDOW_SHOW_LAST;
    }
}

BOOL CQivMain::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) <= 1 && lParam == 0 && IsControlCommand(nID) && m_pControl && m_pControl->GetSafeHwnd()) {
        ForwardToControl(nID);
        return TRUE;
    }
    if (!CKvoPFrameWnd::OnCommand(wParam, lParam)) return FALSE;
    // A command from a menu, a toolbar button or a shortcut gives the keyboard back to the
    // page; a notification of a bar's own control (a combo box, say) keeps its focus.
    if (HIWORD(wParam) <= 1 && lParam == 0 && KeepsPageFocusAfter(nID) && m_pControl &&
        m_pControl->GetCurrentFrame() == this)
        RestoreFocus();
    return TRUE;
}

void CQivMain::StartRefreshTimer() {
    if (m_hWnd && SetTimer(kRefreshTimer, kRefreshPeriod, nullptr)) m_bTimerRunning = true;
}

void CQivMain::StopRefreshTimer() {
    if (m_hWnd && m_bTimerRunning) KillTimer(kRefreshTimer);
    m_bTimerRunning = false;
}

void CQivMain::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kRefreshTimer) {
        CKvoPFrameWnd::OnTimer(nIDEvent);
        return;
    }
    // Stopped while it works, so that a slow refresh queues no ticks.
    StopRefreshTimer();
    if (m_wndToolBar.GetSafeHwnd()) {
        m_wndToolBar.OnUpdateCmdUI(this, TRUE);
        m_wndToolBar.TrackTooltip();
    }
    if (m_wndPenBar.GetSafeHwnd() && m_wndPenBar.IsVisible()) {
        m_wndPenBar.OnUpdateCmdUI(this, TRUE);
        m_wndPenBar.TrackTooltip();
    }
    if (m_pControl) m_pControl->RefreshCalculator();
    if (IsBoardMode()) UpdateSidePaneButtons();
    StartRefreshTimer();
}

void CQivMain::OnToggleToolBar() {
    ShowControlBar(&m_wndToolBar, !m_wndToolBar.IsVisible(), FALSE, FALSE);
    RecalcLayout();
}

void CQivMain::OnUpdateToolBar(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndToolBar.IsVisible());
}

void CQivMain::OnToggleCalculator() {
    if (m_pControl) m_pControl->ToggleCalculator();
}

void CQivMain::OnHelpHowToUse() {
    // The help file named by the language module, beside the control, owned by the desktop.
    const CString path = GetProgramDir() + L"\\" + LoadLangString(IDS_HELP_FILE);
    if (ShowHelpFile(::GetDesktopWindow(), path)) return;
    // Help that cannot be shown says so, naming the file.
    CString text;
    text.Format(LoadLangString(IDS_FILE_CANNOT_READ), (LPCWSTR)path);
    GetUserPort().ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
}

void CQivMain::OnUpdateCalculator(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_pControl && m_pControl->IsBoardCalcVisible());
}

double CQivMain::ZoomStepFactor(UINT nID) {
    static const double factors[] = {4, 3, 2.5, 2, 1.5, 1.25, 1, 0.75, 0.5, 0.25};
    return nID >= ID_VIEW_ZOOM_400 && nID <= ID_VIEW_ZOOM_25 ? factors[nID - ID_VIEW_ZOOM_400] : 0;
}

double CQivMain::CurrentZoom() const {
    CQivPage* page = m_pDocument ? m_pDocument->GetCurrentPage() : nullptr;
    return page ? page->GetEditState()->zoom : 0;
}

void CQivMain::OnZoomCommand(UINT nID) {
    CWnd* view = m_pDocument ? m_pDocument->GetView() : nullptr;
    if (view && view->GetSafeHwnd()) view->SendMessage(WM_COMMAND, nID, 0);
}

void CQivMain::OnUpdateZoomStep(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(CurrentZoom() == ZoomStepFactor(pCmdUI->m_nID));
}

void CQivMain::OnUpdateActualSize(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(CurrentZoom() == 1.0);
}

void CQivMain::OnUpdateBestFit(CCmdUI* pCmdUI) {
    if (IsBoardMode()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->SetCheck(CurrentZoom() != 1.0);
}

void CQivMain::OnToggleDrawingRuler() {
    if (m_pControl) m_pControl->SetDrawingRulerOn(!m_pControl->IsDrawingRulerOn());
}

void CQivMain::OnUpdateDrawingRuler(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_pControl && m_pControl->IsDrawingRulerOn());
}

void CQivMain::OnClose() {
    // Frames are closed by the control (close, exit, victims), never by the window itself.
}

BOOL CQivMain::CanGoToPreviousPage() const {
    auto* show = dynamic_cast<CShowDoc*>(m_pDocument);
    return show && show->GetCurrentPageIndex() > 0;
}

void CQivMain::GoToPreviousPage() {
    if (CanGoToPreviousPage()) static_cast<CShowDoc*>(m_pDocument)->GoToPreviousPage();
}

BOOL CQivMain::CanGoToNextPage() const {
    auto* show = dynamic_cast<CShowDoc*>(m_pDocument);
    return show && show->HasNextPage();
}

void CQivMain::GoToNextPage() {
    if (CanGoToNextPage()) static_cast<CShowDoc*>(m_pDocument)->GoToNextPage();
}

void CQivMain::NotifyDialogState(int state) {
    if (m_pControl) m_pControl->NotifyDialogState(state);
}

void CQivMain::RestoreFocus() {
    if (m_wndMenuBar.GetSafeHwnd()) m_wndMenuBar.CloseOpenMenu();
    if (m_pControl) m_pControl->ActivateAndFocus();
}

// --- Edit commands: the current page decides and takes its own undo snapshots ----------

CQivPage* CQivMain::CurrentPage() const {
    return m_pDocument ? m_pDocument->GetCurrentPage() : nullptr;
}

void CQivMain::OnEditUndo() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanUndo()) return;
    page->Undo();
    ReturnToStoredScroll(m_pView, page);
    Redraw();
}

void CQivMain::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->CanUndo());
}

void CQivMain::OnEditRedo() {
    CQivPage* page = CurrentPage();
    if (!page || !page->CanRedo()) return;
    page->Redo();
    ReturnToStoredScroll(m_pView, page);
    Redraw();
}

void CQivMain::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->CanRedo());
}
