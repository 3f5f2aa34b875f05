/*
 * Hosts the whiteboard control as the editor frame's child. OnCreate creates the control in edit
 * mode over the client area, OnSize keeps it filling the view, and OnDestroy or the destructor
 * deletes it. Shortcut commands are mapped through kAccelCommands to the control's Accel method.
 * The control's events set the frame's title or post the exit command.
 */
#include "edithost/EditHostView.h"

#include "edithost/QivMain.h"
#include "edithost/res/EditHostIds.h"
#include "platform/App.h"

IMPLEMENT_DYNAMIC(CEditHostView, CWnd)

BEGIN_MESSAGE_MAP(CEditHostView, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CEditHostView)
ON_EVENT(CEditHostView, IDC_EDIT_CONTROL, DISPID_CurrentWindowChange, OnCurrentWindowChange, VTS_NONE)
ON_EVENT(CEditHostView, IDC_EDIT_CONTROL, DISPID_InBoardDialogMode, OnInBoardDialogMode, VTS_NONE)
ON_EVENT(CEditHostView, IDC_EDIT_CONTROL, DISPID_BoardExit, OnBoardExit, VTS_NONE)
END_EVENTSINK_MAP()

namespace {

struct AccelCommand {
    UINT command;
    DISPID method;
};
// Each frame command and the control method it calls; commands not listed take the normal route.
const AccelCommand kAccelCommands[] = {
    {ID_EDIT_CUT, DISPID_AccelEditCut},
    {ID_EDIT_COPY, DISPID_AccelEditCopy},
    {ID_EDIT_PASTE, DISPID_AccelEditPaste},
    {ID_EDIT_UNDO, DISPID_AccelEditUndo},
    {ID_EDIT_REDO, DISPID_AccelEditRedo},
    {ID_ACCEL_SELECT_ALL, DISPID_AccelEditSelectAll},
    {ID_ACCEL_CHAR_BOLD, DISPID_AccelCharBold},
    {ID_ACCEL_CHAR_ITALIC, DISPID_AccelCharItalic},
    {ID_ACCEL_CHAR_UNDERLINE, DISPID_AccelCharUnderline},
    {ID_ACCEL_CHAR_LEFT, DISPID_AccelCharLeft},
    {ID_ACCEL_CHAR_CENTER, DISPID_AccelCharCenter},
    {ID_ACCEL_CHAR_RIGHT, DISPID_AccelCharRight},
    {ID_ACCEL_PAGE_INSERT, DISPID_AccelPageInsert},
    {ID_ACCEL_PAGE_HOME, DISPID_AccelPageHome},
    {ID_ACCEL_PAGE_END, DISPID_AccelPageEnd},
    {ID_ACCEL_PAGE_NEXT, DISPID_AccelPageNext},
    {ID_ACCEL_PAGE_PREV, DISPID_AccelPagePrev},
};

}  // namespace

CEditHostView::~CEditHostView() {
    DeleteControl();
}

DISPID CEditHostView::AccelMethodOf(UINT nID) {
    // A linear search that returns 0 when no entry matches; OnCmdMsg reads 0 as not a shortcut.
    for (const AccelCommand& entry : kAccelCommands)
        if (entry.command == nID) return entry.method;
    return 0;
}

BOOL CEditHostView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode == CN_COMMAND) {
        if (DISPID method = AccelMethodOf(nID)) {
            // A non-null pHandlerInfo only asks whether a handler exists, so the control is called
            // only on a real dispatch. The command is claimed either way, which keeps it enabled.
            if (!pHandlerInfo && m_pControl) m_pControl->Accel(method);
            return TRUE;
        }
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CEditHostView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs)) return FALSE;
    // No border, and the view paints over neither its child control nor its siblings.
    cs.style &= ~WS_BORDER;
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                       (HBRUSH)(COLOR_WINDOW + 1));
    // Creation fails when the class could not be registered.
    return cs.lpszClass != nullptr;
}

int CEditHostView::OnCreate(LPCREATESTRUCT) {
    // The default handling runs first, and a -1 from it ends the creation.
    if (Default() == -1) return -1;
    CRect client;
    GetClientRect(&client);
    m_pControl = new CTavlix50;
    // Without its control the editor has nothing to show: the view, and so the frame, fail.
    if (!m_pControl->Create(WS_CHILD | WS_VISIBLE, client, this, IDC_EDIT_CONTROL)) {
        DeleteControl();
        return -1;
    }
    m_pControl->SetEditMode();
    return 0;
}

// The control covers the view, so the area is only validated, which stops WM_PAINT from repeating.
void CEditHostView::OnPaint() {
    ::ValidateRect(m_hWnd, nullptr);
}

void CEditHostView::OnSize(UINT, int cx, int cy) {
    Default();
    if (m_pControl && m_pControl->m_hWnd)
        m_pControl->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CEditHostView::OnDestroy() {
    // The control is deleted before the default handling, while the view still exists as its
    // parent.
    DeleteControl();
    Default();
}

void CEditHostView::DeleteControl() {
    delete m_pControl;  // destroys the control's window
    // Nulling the pointer makes later calls, such as the destructor's after OnDestroy, do nothing.
    m_pControl = nullptr;
}

void CEditHostView::OnCurrentWindowChange() {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd && m_pControl)
        app->m_pMainWnd->SetWindowText(CQivMain::FormatTitle(m_pControl->GetCurrentWindowTitle()));
}

void CEditHostView::OnBoardExit() {
    // Posting lets the exit run after the control's event call has returned.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) app->m_pMainWnd->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
}
