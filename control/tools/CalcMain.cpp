/*
 * Implements the calculator frame: window and bar creation, the splitter panes, and the command
 * handlers that drive the input and result lines held by its CCalcDoc. Key and button commands are
 * translated into calls on the input row, and each edit is followed by AfterEdit, which re-checks
 * the line, clears the stale result and refreshes both panes. Calculate clears the result line and
 * evaluates into it. A mode change stores the mode and recalculates when the line is ready. Update
 * handlers enable commands from the input row's Can... queries, and menus and toolbars share those
 * handlers.
 */
#include "control/tools/CalcMain.h"

#include "control/base/LangBinding.h"
#include "control/document/QivDoc.h"
#include "control/res/CommandIds.h"
#include "control/res/MenuIds.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/res/StringIds.h"
#include "control/tools/CalcDoc.h"
#include "control/tools/CalcInputRow.h"
#include "control/tools/CalcPanes.h"
#include "control/tools/CalcResultRow.h"
#include "platform/View.h"
#include "uiframework/frames/DockingDefs.h"

namespace {

constexpr int kInputPaneHeight = 100;
constexpr int kOutputPaneHeight = 400;
constexpr UINT kMenuBarId = 0xE806;
constexpr UINT kToolBarId = 0xE800;
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_BORDER_BOTTOM;
constexpr DWORD kBarTips = CBRS_TOOLTIPS | CBRS_FLYBY;
constexpr wchar_t kMinus = 0x2212, kTimes = 0x00D7, kDivide = 0x00F7, kPi = 0x03C0;

// The character a key of the digit and operator bars inserts.
wchar_t InsertedBy(UINT id) {
    // Relies on the ten digit ids being consecutive; for example, ID_CALC_DIGIT_0 + 7 gives '7'.
    if (id >= ID_CALC_DIGIT_0 && id <= ID_CALC_DIGIT_9) return (wchar_t)(L'0' + (id - ID_CALC_DIGIT_0));
    switch (id) {
    case ID_CALC_POINT: return L'.';
    case ID_CALC_PI: return kPi;
    case ID_CALC_PERCENT: return L'%';
    case ID_CALC_PLUS: return L'+';
    case ID_CALC_TIMES: return kTimes;
    case ID_CALC_MINUS: return kMinus;
    case ID_CALC_DIVIDE: return kDivide;
    // Any other id in the insert range inserts nothing; OnInsertCommand still runs AfterEdit.
    default: return 0;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CCalcMain, CKvoPFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
AFX_MSG_ENTRY(WM_INITMENUPOPUP, afxThis->OnInitMenuPopup((HMENU)wParam))
ON_COMMAND_RANGE(ID_CALC_DIGIT_0, ID_CALC_DIVIDE, OnInsertCommand)
ON_COMMAND(ID_CALC_FRACTION, OnFraction)
ON_COMMAND_RANGE(ID_CALC_SQUARE, ID_CALC_CUBE, OnPower)
ON_COMMAND_RANGE(ID_CALC_PARENTHESES, ID_CALC_BRACKETS, OnBrackets)
ON_COMMAND(ID_CALC_DELETE, OnDelete)
ON_COMMAND(ID_CALC_BACK, OnBack)
ON_COMMAND(ID_CALC_CLEAR, OnClear)
ON_COMMAND(ID_CALC_CALCULATE, OnCalculate)
ON_COMMAND_RANGE(ID_CALC_HOME, ID_CALC_DOWN, OnMove)
ON_COMMAND_RANGE(ID_CALC_MODE_NONE, ID_CALC_DIAGRAM, OnMode)
ON_COMMAND(ID_CALC_EXIT, OnExit)
ON_UPDATE_COMMAND_UI_RANGE(ID_CALC_DIGIT_0, ID_CALC_DIVIDE, OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ID_CALC_FRACTION, OnUpdateFraction)
ON_UPDATE_COMMAND_UI_RANGE(ID_CALC_SQUARE, ID_CALC_CUBE, OnUpdatePower)
ON_UPDATE_COMMAND_UI_RANGE(ID_CALC_PARENTHESES, ID_CALC_BRACKETS, OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ID_CALC_DELETE, OnUpdateDelete)
ON_UPDATE_COMMAND_UI(ID_CALC_BACK, OnUpdateBack)
ON_UPDATE_COMMAND_UI(ID_CALC_CLEAR, OnUpdateClear)
ON_UPDATE_COMMAND_UI(ID_CALC_CALCULATE, OnUpdateCalculate)
ON_UPDATE_COMMAND_UI_RANGE(ID_CALC_HOME, ID_CALC_DOWN, OnUpdateMove)
ON_UPDATE_COMMAND_UI_RANGE(ID_CALC_MODE_NONE, ID_CALC_DIAGRAM, OnUpdateMode)
ON_UPDATE_COMMAND_UI(ID_CALC_EXIT, OnUpdateAlways)
ON_COMMAND(ID_CALC_COPY, OnCopy)
ON_COMMAND(ID_CALC_COPY_TO_DOCUMENT, OnCopyToDocument)
ON_UPDATE_COMMAND_UI_RANGE(ID_CALC_COPY, ID_CALC_COPY_TO_DOCUMENT, OnUpdateCopy)
END_MESSAGE_MAP()

CCalcMain::CCalcMain() : m_pDoc(new CCalcDoc) {
    // The two lines exist before any window, so the update handlers can query them as soon as bars
    // are created.
    m_pDoc->CreateRows(this);
}

CCalcMain::~CCalcMain() {
    delete m_pDoc;
}

BOOL CCalcMain::Create() {
    return LoadFrame(IDR_CALC_MENU, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr);
}

BOOL CCalcMain::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CKvoPFrameWnd::PreCreateWindow(cs)) return FALSE;
    cs.cx = kWidth;
    cs.cy = kHeight;
    // Without WS_VISIBLE the frame starts hidden, at a fixed size that cannot be minimized or
    // maximized.
    cs.style &= ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE);
    return TRUE;
}

int CCalcMain::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPFrameWnd::OnCreate(lpcs) == -1) return -1;
    SetWindowText(LoadLangString(IDS_CALC_TITLE));
    // A failure to create the bars makes window creation fail.
    return CreateBars() ? 0 : -1;
}

// The menu bar over the digit, operator and calculate toolbars, all docked at the top.
BOOL CCalcMain::CreateBars() {
    CKvoPMenuBar::SetShowAllCommands(TRUE);
    if (!m_wndMenuBar.CreateEx(this, TBSTYLE_FLAT, kBarStyle, CRect(1, 1, 1, 1), kMenuBarId)) return FALSE;
    m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    m_wndMenuBar.SetWindowText(LoadLangString(IDS_CALC_MENU_TITLE));

    struct Toolbar {
        CKvoPToolBar* bar;
        UINT resource, hotImages, title;
    };
    const Toolbar toolbars[] = {
        {&m_wndDigitBar, IDR_CALC_DIGIT_BAR, IDB_CALC_DIGIT_BAR_HOT, IDS_CALC_DIGIT_BAR_TITLE},
        {&m_wndOperatorBar, IDR_CALC_OPERATOR_BAR, IDB_CALC_OPERATOR_BAR_HOT, IDS_CALC_OPERATOR_BAR_TITLE},
        {&m_wndCalculateBar, IDR_CALC_EDIT_BAR, IDB_CALC_EDIT_BAR_HOT, IDS_CALC_EDIT_BAR_TITLE},
    };
    for (const Toolbar& t : toolbars) {
        if (!t.bar->CreateEx(this, TBSTYLE_FLAT, kBarStyle | kBarTips | CBRS_SIZE_DYNAMIC, CRect(1, 1, 1, 1),
                             kToolBarId) ||
            !t.bar->LoadToolBar(t.resource, 0, 0, FALSE, 0, 0, t.hotImages))
            return FALSE;
        // Buttons are 24x24 pixels with 18x18 images.
        t.bar->SetSizes(CSize(24, 24), CSize(18, 18));
        t.bar->SetWindowText(LoadLangString(t.title));
        t.bar->SetBarStyle(t.bar->GetBarStyle() | kBarTips);
    }

    // In MFC, each bar and the frame must allow docking before DockControlBar is called.
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_TOP);
    for (const Toolbar& t : toolbars) t.bar->EnableDocking(CBRS_ALIGN_TOP);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndMenuBar, AFX_IDW_DOCKBAR_TOP);
    for (const Toolbar& t : toolbars) DockControlBar(t.bar, AFX_IDW_DOCKBAR_TOP);
    return TRUE;
}

BOOL CCalcMain::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
    CCreateContext context;
    context.m_pCurrentDoc = m_pDoc;
    context.m_pCurrentFrame = this;
    // Two rows, one column: the input pane above, the output pane below.
    if (!m_wndSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
    // The context hands both views m_pDoc, so both panes show the lines of the same document.
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CCalcInputWnd), CSize(100, kInputPaneHeight), &context) ||
        !m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CCalcOutputWnd), CSize(100, kOutputPaneHeight), &context))
        return FALSE;
    InitialUpdateFrame(m_pDoc, FALSE);
    // The input pane is made active so that keys reach the expression editor.
    SetActiveView(GetInputPane(), FALSE);
    return TRUE;
}

void CCalcMain::OnClose() {
    // Closing only hides the window, so the frame, its document and both lines survive.
    ShowWindow(SW_HIDE);
}

void CCalcMain::SetOwnerFrame(CWnd* frame) {
    m_pOwnerFrame = frame;
    // Without a window only the owner is remembered; the window is not re-parented here.
    if (!m_hWnd) return;
    // Inside a frame the calculator is a child window: it can never become the active or
    // foreground window (hidden, it would take the keys meant for the page). Without one it
    // is a window of its own again.
    const HWND parent = frame ? frame->GetSafeHwnd() : nullptr;
    // WS_CHILD is set before SetParent when a parent is given and removed after it when there is
    // none. WS_POPUP is not restored.
    if (parent) ModifyStyle(WS_POPUP, WS_CHILD);
    ::SetParent(m_hWnd, parent);
    if (!parent) ModifyStyle(WS_CHILD, 0);
}

CQivDoc* CCalcMain::GetOwnerDocument() const {
    auto* frame = dynamic_cast<CFrameWnd*>(m_pOwnerFrame);
    // Null also when the owner is not a CFrameWnd or its active document is not a CQivDoc.
    return frame ? dynamic_cast<CQivDoc*>(frame->GetActiveDocument()) : nullptr;
}

void CCalcMain::UpdateToolbars() {
    for (CKvoPToolBar* bar : {&m_wndDigitBar, &m_wndOperatorBar, &m_wndCalculateBar})
        if (bar->GetSafeHwnd()) bar->OnUpdateCmdUI(this, TRUE);
}

void CCalcMain::OnInitMenuPopup(HMENU menu) {
    if (!menu) return;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        CCmdUI state;
        state.m_nID = ::GetMenuItemID(menu, i);
        state.m_hMenu = menu;
        state.m_nIndex = (UINT)i;
        state.m_nIndexMax = (UINT)count;
        // Items with id (UINT)-1 (submenus) get no update; every other item runs its command's
        // update handler.
        if (state.m_nID != (UINT)-1) state.DoUpdate(this, TRUE);
    }
}

CCalcInputRow* CCalcMain::GetInputRow() const {
    return m_pDoc->GetInputRow();
}
CCalcResultRow* CCalcMain::GetResultRow() const {
    return m_pDoc->GetResultRow();
}

CCalcInputWnd* CCalcMain::GetInputPane() const {
    // Null before the splitter window exists, as during creation.
    return m_wndSplitter.m_hWnd ? dynamic_cast<CCalcInputWnd*>(m_wndSplitter.GetPane(0, 0)) : nullptr;
}

CCalcOutputWnd* CCalcMain::GetOutputPane() const {
    return m_wndSplitter.m_hWnd ? dynamic_cast<CCalcOutputWnd*>(m_wndSplitter.GetPane(1, 0)) : nullptr;
}

void CCalcMain::RefreshInput() {
    if (CCalcInputWnd* pane = GetInputPane()) pane->Refresh();
}

void CCalcMain::RefreshOutput() {
    if (CCalcOutputWnd* pane = GetOutputPane()) pane->Refresh();
}

void CCalcMain::AfterEdit() {
    // The return value is ignored; the call only refreshes the error marks before the pane is
    // redrawn.
    GetInputRow()->IsReady();
    RefreshInput();
    GetResultRow()->Clear();
    RefreshOutput();
}

// --- commands ---------------------------------------------------------------------------

void CCalcMain::OnInsertCommand(UINT id) {
    if (const wchar_t ch = InsertedBy(id)) GetInputRow()->InsertChar(ch);
    AfterEdit();
}

void CCalcMain::OnFraction() {
    GetInputRow()->InsertFraction();
    AfterEdit();
}

void CCalcMain::OnPower(UINT id) {
    GetInputRow()->InsertPower(id == ID_CALC_CUBE ? L'3' : L'2');
    AfterEdit();
}

void CCalcMain::OnBrackets(UINT id) {
    GetInputRow()->InsertBrackets(id == ID_CALC_PARENTHESES ? 1 : 2);
    AfterEdit();
}

void CCalcMain::OnDelete() {
    GetInputRow()->Delete();
    AfterEdit();
}

void CCalcMain::OnBack() {
    GetInputRow()->Back();
    AfterEdit();
}

void CCalcMain::OnClear() {
    GetInputRow()->Clear();
    AfterEdit();
}

// There is no readiness check here; the command is enabled only when OnUpdateCalculate finds the
// line ready.
void CCalcMain::OnCalculate() {
    GetResultRow()->Clear();
    GetInputRow()->Calculate(GetResultRow());
    RefreshOutput();
}

void CCalcMain::OnMove(UINT id) {
    CCalcInputRow* line = GetInputRow();
    switch (id) {
    case ID_CALC_HOME: line->MoveHome(); break;
    case ID_CALC_END: line->MoveEnd(); break;
    case ID_CALC_LEFT: line->MoveLeft(); break;
    case ID_CALC_RIGHT: line->MoveRight(); break;
    case ID_CALC_UP: line->MoveUp(); break;
    default: line->MoveDown(); break;
    }
    // Caret moves leave the expression and its result unchanged, so only the input pane is
    // refreshed.
    RefreshInput();
}

void CCalcMain::OnMode(UINT id) {
    // The mode is the id's offset from ID_CALC_MODE_NONE, for example the third mode id after it
    // gives 3 (Formula).
    GetInputRow()->mode = (uint16_t)(id - ID_CALC_MODE_NONE);
    AfterEdit();
    // AfterEdit has already cleared the result. The calculation is sent as a command, so it passes
    // its update handler; in mode None nothing is calculated.
    if (GetInputRow()->IsReady()) SendMessage(WM_COMMAND, ID_CALC_CALCULATE);
}

void CCalcMain::OnExit() {
    ShowWindow(SW_HIDE);
}

// --- update handlers --------------------------------------------------------------------

void CCalcMain::OnUpdateAlways(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

void CCalcMain::OnUpdateFraction(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetInputRow()->CanInsertFraction());
}

void CCalcMain::OnUpdatePower(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetInputRow()->CanInsertPower());
}

void CCalcMain::OnUpdateDelete(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetInputRow()->CanDelete());
}

void CCalcMain::OnUpdateBack(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetInputRow()->CanBack());
}

void CCalcMain::OnUpdateClear(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!GetInputRow()->IsEmpty());
}

void CCalcMain::OnUpdateCalculate(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetInputRow()->IsReady());
}

void CCalcMain::OnUpdateMove(CCmdUI* pCmdUI) {
    CCalcInputRow* line = GetInputRow();
    switch (pCmdUI->m_nID) {
    case ID_CALC_HOME:
    // Left shares Home's test and Right shares End's, so inside a box Left and Right are always
    // enabled.
    case ID_CALC_LEFT: pCmdUI->Enable(line->CanMoveHome()); break;
    case ID_CALC_END:
    case ID_CALC_RIGHT: pCmdUI->Enable(line->CanMoveEnd()); break;
    case ID_CALC_UP: pCmdUI->Enable(line->CanMoveUp()); break;
    default: pCmdUI->Enable(line->CanMoveDown()); break;
    }
}

void CCalcMain::OnUpdateMode(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    // A mode item is checked when the current mode equals its offset from ID_CALC_MODE_NONE.
    pCmdUI->SetCheck(GetInputRow()->mode == pCmdUI->m_nID - ID_CALC_MODE_NONE ? 1 : 0);
}
