#include "control/shell/Tavlix50Ctrl.h"

#include <gdiplus.h>
#include "control/base/Colours.h"
#include "control/base/FileUtil.h"
#include "control/base/PinyinDict.h"
#include "control/base/Units.h"
#include "control/base/UserPort.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/res/CommandIds.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ids.h"
#include "control/tools/CalcMain.h"
#include "control/tools/ScreenRecorder.h"
#include "uiframework/frames/Workspace.h"

IMPLEMENT_DYNCREATE(CTavlix50Ctrl, COleControl)

BEGIN_MESSAGE_MAP(CTavlix50Ctrl, COleControl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_COMMAND(ID_FILE_NEW_DOCUMENT, OnNewDocument)
ON_COMMAND(ID_FILE_NEW_PRESENTATION, OnNewPresentation)
ON_COMMAND(ID_FILE_OPEN, OnFileOpenCommand)
ON_COMMAND(ID_WHITEBOARD_NEW_PAGE, OnWhiteboardNewPage)
ON_COMMAND(ID_WHITEBOARD_BLANK_PAGE, OnWhiteboardBlankPage)
ON_COMMAND(ID_WHITEBOARD_IMAGE_PAGE, OnInsertImagePage)
ON_COMMAND(ID_WHITEBOARD_PICKED_IMAGE, OnWhiteboardPickedImage)
ON_COMMAND(ID_WINDOW_DESKTOP_CAPTURE, OnActivateBoard)
ON_COMMAND_RANGE(ID_WINDOW_DOCUMENT_FIRST, ID_WINDOW_SHOW_LAST, OnActivateFrame)
ON_COMMAND(ID_FILE_CLOSE, OnFileCloseCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE, OnUpdateFileClose)
ON_COMMAND(ID_FILE_EXIT, OnBoardExit)
END_MESSAGE_MAP()

namespace {

// The most messages one wait pumps: a wait takes what is queued, it never blocks.
constexpr int kMaxPumpedMessages = 1000;

}  // namespace

// --- Construction and destruction -----------------------------------------------------

CTavlix50Ctrl::CTavlix50Ctrl() {
    InitializeIIDs(&DIID__DTavlix50, &DIID__DTavlix50Events);
    SetUntitledDocumentNumber(0);
    m_penSettings[PenPencil] = PenSetting{0, {kColourBlack, kColourRed}, 1};
    m_penSettings[PenTransparent] = PenSetting{0, {kColourYellow, kColourRed}, 10};
    // The other kinds up to the stroke eraser are never used by the frames; they start at zero.
    for (int kind = PenPencil; kind <= PenStrokeEraser; ++kind)
        if (kind != PenPencil && kind != PenTransparent) m_penSettings[kind] = PenSetting{0, {0, 0}, 0};
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr) != Gdiplus::Ok) m_gdiplusToken = 0;
}

CTavlix50Ctrl::~CTavlix50Ctrl() {
    if (m_hWnd) DestroyWindow();  // frames go while GDI+ still runs
    delete m_pRecorder;
    if (m_gdiplusToken) Gdiplus::GdiplusShutdown(m_gdiplusToken);
    delete m_pPinyinDict;
}

const CLSID& CTavlix50Ctrl::GetControlClassID() const {
    return CLSID_Tavlix50;
}

DWORD CTavlix50Ctrl::GetMiscStatus() const {
    return kTavlix50MiscStatus;
}

const CLSID* CTavlix50Ctrl::GetPropPageIDs(ULONG& count) const {
    static const CLSID pages[] = {CLSID_Tavlix50PropPage};
    count = 1;
    return pages;
}

DWORD CTavlix50Ctrl::GetControlVersion() const {
    return kTavlix50Version;
}

void CTavlix50Ctrl::DoPropExchange(CPropExchange* pPX) {
    // No properties of its own: the version and the stock properties.
    COleControl::DoPropExchange(pPX);
}

void CTavlix50Ctrl::OnResetState() {
    COleControl::OnResetState();
}

// --- Window ---------------------------------------------------------------------------

int CTavlix50Ctrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    // The control's messages (save prompts above all) stay in front of the program's frame.
    SetMessageOwner(m_hWnd);
    // The hidden calculator frame, one for the control's life. A frame whose window could
    // not be made deletes itself; the control then has no calculator.
    m_pCalc = new CCalcMain;
    if (!m_pCalc->Create()) m_pCalc = nullptr;

    // Loads GDI+ before the first stroke: one round-capped line in the control's context.
    HDC dc = ::GetDC(m_hWnd);
    if (dc) {
        ::SetGraphicsMode(dc, GM_ADVANCED);
        {
            Gdiplus::Graphics graphics(dc);
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 2.0f);
            pen.SetLineJoin(Gdiplus::LineJoinRound);
            pen.SetStartCap(Gdiplus::LineCapRound);
            pen.SetEndCap(Gdiplus::LineCapRound);
            graphics.DrawLine(&pen, -1, -1, 0, 0);
        }
        ::ReleaseDC(m_hWnd, dc);
    }
    return 0;
}

void CTavlix50Ctrl::DestroyFrame(CQivMain*& frame) {
    if (!frame) return;
    // The calculator lives in the frame's window: it must not go with it. It stays a child
    // window, of the control, until the next frame becomes current.
    if (m_pCalc && m_pCalc->GetOwnerFrame() == frame) m_pCalc->SetOwnerFrame(this);
    // The frame the user sees keeps its bars' places for the frames of the next run.
    if (m_pCurrentFrame == frame && frame->GetSafeHwnd())
        if (CKvoPWorkspace* workspace = KvoGetWorkspace()) workspace->OnClosingMainFrame(&frame->m_Impl);
    if (m_pCurrentFrame == frame) m_pCurrentFrame = nullptr;
    if (frame->GetSafeHwnd())
        frame->DestroyWindow();
    else
        delete frame;
    frame = nullptr;
}

void CTavlix50Ctrl::OnDestroy() {
    ClearMessageOwner(m_hWnd);
    // The calculator first: it may live inside one of the frames.
    if (m_pCalc) {
        m_pCalc->SetOwnerFrame(nullptr);
        if (m_pCalc->GetSafeHwnd()) m_pCalc->DestroyWindow();  // it deletes itself with its window
        m_pCalc = nullptr;
    }
    CWnd::OnDestroy();
    // No save prompts here: unsaved documents are discarded.
    for (CQivMain*& frame : m_wordRing) DestroyFrame(frame);
    for (CQivMain*& frame : m_showRing) DestroyFrame(frame);
    DestroyFrame(m_pBoardFrame);
    m_pCurrentFrame = nullptr;
}

void CTavlix50Ctrl::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (m_pCurrentFrame && ::IsWindow(m_pCurrentFrame->GetSafeHwnd())) {
        RECT client;
        GetClientRect(&client);
        m_pCurrentFrame->MoveWindow(0, 0, client.right, client.bottom);
    }
}

bool CTavlix50Ctrl::IsTypedCharacter(UINT nChar) {
    return nChar == 13 || (nChar >= 32 && nChar != 127);
}

bool CTavlix50Ctrl::IsEditingKey(UINT nVirtKey) {
    return nVirtKey == VK_BACK || nVirtKey == VK_TAB || (nVirtKey >= VK_PRIOR && nVirtKey <= VK_DOWN) ||
           nVirtKey == VK_DELETE;
}

namespace {

// Tab in a table: the caret goes to the start of the next cell (the first of the next row
// after the last column); Shift+Tab to the end of the previous one. Elsewhere Tab does nothing.
void StepToNeighbourCell(CQivPage* page, bool backwards) {
    // The keys go to a table when it is the one selected object, as the caret keys do.
    CBoardElementList* list = page->GetObjectList();
    CBoardElement* object = list && list->GetSelectedCount() == 1 ? list->GetSelectedAt(0) : nullptr;
    CTableElement* table = object && object->IsTable() ? object->GetTable() : nullptr;
    CEditState* state = page->GetEditState();
    CTableCell* cell = table ? table->GetCellAt(state->currentCell) : nullptr;
    if (!cell) return;
    // From the cell's edge the caret keys leave the cell.
    state->anchorCell = state->currentCell;
    cell->SetCaretPos(backwards ? cell->GetStartPos() : cell->GetEndPos());
    if (backwards)
        table->MoveCaretLeft(false);
    else
        table->MoveCaretRight(false);
    if (CDocumentHost* host = page->GetHost()) {
        host->Redraw();
        host->RefreshRuler();
    }
}

}  // namespace

void CTavlix50Ctrl::TypeCharacter(CQivPage* page, UINT nChar) {
    if (!page || !IsTypedCharacter(nChar)) return;
    CEditState* state = page->GetEditState();
    if (state->inputLock || !page->HasActiveText()) return;
    const wchar_t text[2] = {(wchar_t)nChar, L'\0'};
    page->InsertTypedText(text, state->cjkFace, state->latinFace, state->charFormat);
}

void CTavlix50Ctrl::PressEditingKey(CQivPage* page, UINT nVirtKey, bool shift, bool ctrl, int pageStep) {
    if (!page || page->GetEditState()->inputLock) return;
    switch (nVirtKey) {
    case VK_BACK:
        if (page->CanBackspace()) page->Backspace();
        break;
    case VK_PRIOR: page->OnKeyPageUp(shift, pageStep); break;
    case VK_NEXT: page->OnKeyPageDown(shift, pageStep); break;
    case VK_END:
        if (ctrl)
            page->OnKeyCtrlEnd(shift);
        else
            page->OnKeyEnd(shift);
        break;
    case VK_HOME:
        if (ctrl)
            page->OnKeyCtrlHome(shift);
        else
            page->OnKeyHome(shift);
        break;
    case VK_LEFT: page->OnKeyLeft(shift); break;
    case VK_UP: page->OnKeyUp(shift); break;
    case VK_RIGHT: page->OnKeyRight(shift); break;
    case VK_DOWN: page->OnKeyDown(shift); break;
    case VK_DELETE:
        if (page->CanDelete()) page->Delete();
        break;
    case VK_TAB: StepToNeighbourCell(page, shift); break;
    default: break;
    }
}

CQivDoc* CTavlix50Ctrl::WaitCurrentDocument() {
    CQivMain* frame = WaitCurrentFrame();
    return frame ? frame->GetDocument() : nullptr;
}

CQivPage* CTavlix50Ctrl::WaitCurrentPage() {
    CQivDoc* document = WaitCurrentDocument();
    return document ? document->GetCurrentPage() : nullptr;
}

void CTavlix50Ctrl::OnChar(UINT nChar, UINT, UINT) {
    TypeCharacter(WaitCurrentPage(), nChar);
}

void CTavlix50Ctrl::OnKeyDown(UINT nChar, UINT, UINT) {
    CQivPage* page = WaitCurrentPage();
    if (!page) return;
    // Page Up and Down move by 200 pixels of the current zoom.
    int step = page->GetDoc() ? page->GetDoc()->PixelsToTwips(200) : 0;
    PressEditingKey(page, nChar, ::GetKeyState(VK_SHIFT) < 0, ::GetKeyState(VK_CONTROL) < 0, step);
}

BOOL CTavlix50Ctrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    // The current document's view scrolls or zooms.
    CQivDoc* document = WaitCurrentDocument();
    CWnd* view = document ? document->GetView() : nullptr;
    if (view && view->GetSafeHwnd())
        view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y));
    return TRUE;
}

LRESULT CTavlix50Ctrl::OnMouseActivate(WPARAM, LPARAM) {
    OnActivateInPlace(TRUE, nullptr);
    return Default();
}

BOOL CTavlix50Ctrl::PreTranslateMessage(MSG* pMsg) {
    // No waiting here: pumping inside the host's translation would run later input before
    // this message.
    CQivMain* frame = m_pCurrentFrame;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (!IsEditingKey((UINT)pMsg->wParam)) break;
        [[fallthrough]];
    case WM_CHAR:
    case WM_MOUSEWHEEL: SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam); return TRUE;
    default: break;
    }
    return frame ? frame->PreTranslateMessage(pMsg) : FALSE;
}

// --- Frames, dialogs and shared objects -----------------------------------------------

void CTavlix50Ctrl::ActivateAndFocus() {
    if (m_hWnd) ::SetFocus(m_hWnd);
    OnActivateInPlace(TRUE, nullptr);
}

CQivMain* CTavlix50Ctrl::WaitCurrentFrame() {
    MSG msg;
    for (int n = 0; !m_pCurrentFrame && n < kMaxPumpedMessages; ++n) {
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) break;
        if (msg.message == WM_QUIT) {
            // The host's loop must still see it.
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return m_pCurrentFrame;
}

void CTavlix50Ctrl::NotifyDialogState(int state) {
    m_bNoDialog = state ? TRUE : FALSE;
    if (IsBoardMode()) FireEvent(DISPID_InBoardDialogMode);
}

CPinyinDict* CTavlix50Ctrl::GetPinyinDict() {
    if (!m_pPinyinDict) m_pPinyinDict = new CPinyinDict(true);
    return m_pPinyinDict;
}

CString CTavlix50Ctrl::GetBaseFolder() {
    return GetProgramDir();
}

void CTavlix50Ctrl::ToggleCalculator() {
    if (!m_pCalc || !m_pCalc->GetSafeHwnd()) return;
    // The calculator's own shown state, whether or not the control itself is on screen.
    m_pCalc->ShowWindow((m_pCalc->GetStyle() & WS_VISIBLE) ? SW_HIDE : SW_SHOW);
}

void CTavlix50Ctrl::RefreshCalculator() {
    if (m_pCalc && m_pCalc->GetSafeHwnd() && m_pCalc->IsWindowVisible()) m_pCalc->UpdateToolbars();
}

// --- Pen state ------------------------------------------------------------------------

int CTavlix50Ctrl::GetPenKind() const {
    return IsBoardMode() ? m_nBoardPenKind : m_nFramePenKind;
}

void CTavlix50Ctrl::SetPenKind(int kind) {
    m_nFramePenKind = kind;
}

int CTavlix50Ctrl::GetPenWidth() const {
    if (IsBoardMode()) return m_nBoardPenWidth;
    return m_nFramePenKind >= 0 && m_nFramePenKind < kPenKinds ? m_penSettings[m_nFramePenKind].width : -1;
}

void CTavlix50Ctrl::SetPenWidth(int width) {
    if (m_nFramePenKind >= 0 && m_nFramePenKind < kPenKinds) m_penSettings[m_nFramePenKind].width = width;
    ActivateAndFocus();
}

COLORREF CTavlix50Ctrl::GetPenColor() const {
    if (IsBoardMode()) return m_nBoardPenColor;
    return GetPenSlotColor(GetPenColorSlot());
}

int CTavlix50Ctrl::GetPenColorSlot() const {
    return m_nFramePenKind >= 0 && m_nFramePenKind < kPenKinds ? m_penSettings[m_nFramePenKind].selectedSlot : -1;
}

void CTavlix50Ctrl::SetPenColorSlot(int slot) {
    if (m_nFramePenKind >= 0 && m_nFramePenKind < kPenKinds) m_penSettings[m_nFramePenKind].selectedSlot = slot;
}

COLORREF CTavlix50Ctrl::GetPenSlotColor(int slot) const {
    // A kind without colours (slot -1) draws black.
    if (m_nFramePenKind < 0 || m_nFramePenKind >= kPenKinds || slot < 0 || slot > 1) return 0;
    return m_penSettings[m_nFramePenKind].colors[slot];
}

void CTavlix50Ctrl::SetPenSlotColor(int slot, COLORREF color) {
    if (m_nFramePenKind < 0 || m_nFramePenKind >= kPenKinds || slot < 0 || slot > 1) return;
    m_penSettings[m_nFramePenKind].colors[slot] = color;
}

BOOL CTavlix50Ctrl::IsDrawPenSelected() const {
    if (IsBoardMode()) return IsPenTool(m_nBoardPenKind);
    return m_nFramePenKind == PenPencil || m_nFramePenKind == PenTransparent;
}

BOOL CTavlix50Ctrl::IsEraserSelected() const {
    if (IsBoardMode()) return IsEraserTool(m_nBoardPenKind);
    return m_nFramePenKind == PenRectEraser;
}

BOOL CTavlix50Ctrl::IsPenBarShown() const {
    if (IsBoardMode()) return TRUE;
    // Outside board mode the current frame's pen bar decides; without a frame none shows.
    CQivMain* frame = m_pCurrentFrame;
    return frame && frame->GetPenBar().GetSafeHwnd() && frame->GetPenBar().IsVisible();
}

// --- IObjectSafety --------------------------------------------------------------------

HRESULT CTavlix50Ctrl::QueryExtraInterface(REFIID riid, void** ppv) {
    if (riid == IID_IObjectSafety) {
        *ppv = static_cast<IObjectSafety*>(&m_xObjectSafety);
        AddRef();
        return S_OK;
    }
    return COleControl::QueryExtraInterface(riid, ppv);
}

BOOL CTavlix50Ctrl::XObjectSafety::Supports(REFIID riid) {
    IUnknown* unknown = nullptr;
    if (FAILED(m_control->QueryInterface(riid, reinterpret_cast<void**>(&unknown)))) return FALSE;
    unknown->Release();
    return TRUE;
}

STDMETHODIMP CTavlix50Ctrl::XObjectSafety::GetInterfaceSafetyOptions(REFIID riid, DWORD* pdwSupportedOptions,
                                                                     DWORD* pdwEnabledOptions) {
    if (!pdwSupportedOptions || !pdwEnabledOptions) return E_POINTER;
    constexpr DWORD kSafe = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
    *pdwSupportedOptions = kSafe;
    *pdwEnabledOptions = kSafe;
    return Supports(riid) ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP CTavlix50Ctrl::XObjectSafety::SetInterfaceSafetyOptions(REFIID riid, DWORD dwOptionSetMask,
                                                                     DWORD dwEnabledOptions) {
    if (!Supports(riid)) return E_NOINTERFACE;
    return dwEnabledOptions < 4 && dwEnabledOptions == (dwEnabledOptions & dwOptionSetMask & 3) ? S_OK : E_FAIL;
}
