// The control's document frames: the word and show rings, the whiteboard frame, and the
// operations that create, open, switch, close and leave them.
#include "control/shell/Tavlix50Ctrl.h"

#include <vector>
#include "control/base/LangBinding.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivFile.h"
#include "control/document/ScreenDoc.h"
#include "control/document/ShowDoc.h"
#include "control/document/WordDoc.h"
#include "control/res/CommandIds.h"
#include "control/res/MenuIds.h"
#include "control/res/StringIds.h"
#include "control/shell/PictureFilter.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ids.h"
#include "control/tools/CalcMain.h"

namespace {

CString PathEnding(const CString& path) {
    CString ending = path.Right(4);
    ending.MakeUpper();
    return ending;
}

}  // namespace

// --- File kinds -----------------------------------------------------------------------

BOOL CTavlix50Ctrl::IsWordFile(const CString& path) {
    CString ending = PathEnding(path);
    if (ending == L".DOC" || ending == L".RTF" || ending == L".TXT") return TRUE;
    // A ".qiv" file that cannot be read or has no magic is of neither kind.
    return ending == L".QIV" && ReadQivFileKind(path) == kQivKindWord;
}

BOOL CTavlix50Ctrl::IsShowFile(const CString& path) {
    CString ending = PathEnding(path);
    if (ending == L".PPT") return TRUE;
    return ending == L".QIV" && ReadQivFileKind(path) == kQivKindShow;
}

CQivMain* CTavlix50Ctrl::FindOpenFrame(const CString& path, UINT& activateCommand) const {
    struct Ring {
        CQivMain* const* frames;
        UINT first;
    } rings[] = {{m_wordRing, ID_WINDOW_DOCUMENT_FIRST}, {m_showRing, ID_WINDOW_SHOW_FIRST}};
    for (const Ring& ring : rings) {
        for (int slot = 0; slot < kRingSize; ++slot) {
            CQivMain* frame = ring.frames[slot];
            CQivDoc* document = frame ? frame->GetDocument() : nullptr;
            if (!document || document->GetPathName().IsEmpty()) continue;
            if (document->GetPathName().CompareNoCase(path) == 0) {
                activateCommand = ring.first + slot;
                return frame;
            }
        }
    }
    return nullptr;
}

// --- Switching frames -----------------------------------------------------------------

void CTavlix50Ctrl::CloseToolBars() {
    // Outside board mode a shown pen bar is closed with its frame. (The symbol bar, when a
    // frame has one, closes the same way.)
    CQivMain* frame = m_pCurrentFrame;
    if (!frame || IsBoardMode()) return;
    CDrawExtPenBar& penBar = frame->GetPenBar();
    if (penBar.GetSafeHwnd() && penBar.IsVisible()) frame->ShowControlBar(&penBar, FALSE, FALSE, FALSE);
}

void CTavlix50Ctrl::HideCurrentFrame() {
    CQivMain* frame = m_pCurrentFrame;
    if (!frame) return;
    CloseToolBars();
    frame->StopRefreshTimer();
    if (frame->GetSafeHwnd()) frame->ShowWindow(SW_HIDE);
    m_pCurrentFrame = nullptr;
}

void CTavlix50Ctrl::ReshowFrame(CQivMain* previous) {
    if (!previous || m_pCurrentFrame) return;
    // Only a frame that is still in its slot.
    bool held = previous == m_pBoardFrame;
    for (int slot = 0; slot < kRingSize && !held; ++slot)
        held = m_wordRing[slot] == previous || m_showRing[slot] == previous;
    if (held) ShowFrame(previous);
}

bool CTavlix50Ctrl::MayDiscard(CQivMain* frame) {
    CQivDoc* document = frame ? frame->GetDocument() : nullptr;
    return !document || !document->IsModified() || document->PromptSaveYesNo();
}

void CTavlix50Ctrl::ShowKeptFrame(CQivMain* frame) {
    if (!frame || frame == m_pCurrentFrame) return;
    HideCurrentFrame();
    ShowFrame(frame);
}

CQivMain** CTavlix50Ctrl::TakeSlot(CQivMain** ring, int& victimCounter) {
    for (int slot = 0; slot < kRingSize; ++slot)
        if (!ring[slot]) return &ring[slot];
    CQivMain*& victim = ring[victimCounter];
    // A victim whose prompt was not answered keeps its slot, and stays the next victim.
    if (!MayDiscard(victim)) return nullptr;
    victimCounter = (victimCounter + 1) % kRingSize;
    // The calculator may live in the victim: it moves to the control before the frame goes.
    if (m_pCalc && m_pCalc->GetOwnerFrame() == victim) m_pCalc->SetOwnerFrame(this);
    DestroyFrame(victim);
    return &victim;
}

CQivMain* CTavlix50Ctrl::CreateFrame(CQivMain*& slot, CQivDoc* document, UINT nIDResource) {
    auto* frame = new CQivMain;
    frame->SetControl(this);
    frame->AttachDocument(document);
    if (!frame->Create(nIDResource)) return nullptr;  // the frame and its document are gone
    slot = frame;
    ::SetParent(frame->GetSafeHwnd(), m_hWnd);
    const SIZE sizes[] = {{10, 10}, {100, 100}, {400, 100}};
    for (const SIZE& size : sizes)
        frame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return frame;
}

void CTavlix50Ctrl::ShowFrame(CQivMain* frame) {
    RECT client{};
    if (m_hWnd) GetClientRect(&client);
    frame->SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pCurrentFrame = frame;
    frame->ShowWindow(SW_SHOW);
    frame->StartRefreshTimer();
    frame->HidePanel();
    if (CQivDoc* document = frame->GetDocument())
        if (CDocumentHost* host = document->GetHost()) host->Redraw();
    ActivateAndFocus();
    OnCurrentFrameChanged();
}

void CTavlix50Ctrl::OnCurrentFrameChanged() {
    FireEvent(DISPID_CurrentWindowChange);
    if (!m_pCurrentFrame) return;
    RECT client{};
    if (m_hWnd) GetClientRect(&client);
    m_pCurrentFrame->MoveWindow(0, 0, client.right, client.bottom);
    if (m_pCalc && m_pCalc->GetSafeHwnd()) m_pCalc->SetOwnerFrame(m_pCurrentFrame);
}

void CTavlix50Ctrl::ActivateFirstFrame() {
    for (int slot = 0; slot < kRingSize; ++slot)
        if (m_wordRing[slot]) {
            PostMessage(WM_COMMAND, ID_WINDOW_DOCUMENT_FIRST + slot, 0);
            return;
        }
    for (int slot = 0; slot < kRingSize; ++slot)
        if (m_showRing[slot]) {
            PostMessage(WM_COMMAND, ID_WINDOW_SHOW_FIRST + slot, 0);
            return;
        }
}

// --- New documents and whiteboard pages -----------------------------------------------

void CTavlix50Ctrl::NewRingDocument(CQivMain** ring, int& victimCounter, CQivDoc* document, UINT nIDResource) {
    CQivMain* previous = m_pCurrentFrame;
    HideCurrentFrame();
    CQivMain** slot = TakeSlot(ring, victimCounter);
    CQivMain* frame = slot ? CreateFrame(*slot, document, nIDResource) : nullptr;
    if (!slot) delete document;
    if (frame)
        ShowFrame(frame);
    else
        ReshowFrame(previous);
}

// The untitled count rises before the document takes its title from it.
void CTavlix50Ctrl::OnNewDocument() {
    NextUntitledDocumentNumber();
    NewRingDocument(m_wordRing, m_nWordVictim, new CWordDoc, IDR_WORD_FRAME);
}

void CTavlix50Ctrl::OnNewPresentation() {
    NextUntitledDocumentNumber();
    NewRingDocument(m_showRing, m_nShowVictim, new CShowDoc, IDR_SHOW_FRAME);
}

void CTavlix50Ctrl::AppendWhiteboardPage(const CString& imagePath) {
    CQivMain* previous = m_pCurrentFrame;
    HideCurrentFrame();
    if (!m_pBoardFrame) {
        auto* board = new CScreenDoc;
        if (CreateFrame(m_pBoardFrame, board, IDR_SHOW_FRAME)) board->DeleteAllPages();
    }
    auto* board = m_pBoardFrame ? DYNAMIC_DOWNCAST(CScreenDoc, m_pBoardFrame->GetDocument()) : nullptr;
    if (!board) {
        ReshowFrame(previous);
        return;
    }
    bool added = true;
    if (imagePath.IsEmpty())
        board->AppendBlankPage();
    else
        added = board->AppendImagePage(imagePath);
    // A picture that could not be taken adds no page and changes nothing.
    if (added) board->SetModifiedFlag(TRUE);
    ShowFrame(m_pBoardFrame);
}

void CTavlix50Ctrl::InsertBlankPage() {
    AppendWhiteboardPage(CString());
}

void CTavlix50Ctrl::InsertImagePage(LPCWSTR pImageFile) {
    if (!pImageFile || !*pImageFile) {
        if (CQivMain* frame = WaitCurrentFrame()) {
            frame->RestoreFocus();
            frame->StartRefreshTimer();
        }
        return;
    }
    AppendWhiteboardPage(pImageFile);
}

void CTavlix50Ctrl::OnWhiteboardNewPage() {
    InsertBlankPage();
    if (m_pBoardFrame && m_pBoardFrame->GetDocument()) m_pBoardFrame->GetDocument()->SetModifiedFlag(FALSE);
}

void CTavlix50Ctrl::OnInsertImagePage() {
    NotifyDialogState(0);
    CString path;
    bool chosen = AskPictureFilePath(LoadLangString(IDS_FILTER_ALL_IMAGES), LoadLangString(IDS_INSERT_IMAGE), path);
    NotifyDialogState(1);
    if (m_pCurrentFrame && m_pCurrentFrame->GetDocument())
        if (CDocumentHost* host = m_pCurrentFrame->GetDocument()->GetHost()) host->Redraw();
    ActivateAndFocus();
    if (!chosen) return;
    // A file that does not load as a picture is ignored.
    CPicture picture;
    if (!picture.Load(path)) return;
    picture.Release();
    InsertImagePage(path);
}

// --- Activation -----------------------------------------------------------------------

void CTavlix50Ctrl::OnActivateBoard() {
    if (!m_pBoardFrame) return;
    HideCurrentFrame();
    ShowFrame(m_pBoardFrame);
}

void CTavlix50Ctrl::OnActivateFrame(UINT nID) {
    CQivMain* frame = nID <= ID_WINDOW_DOCUMENT_LAST ? RingFrame(m_wordRing, (int)(nID - ID_WINDOW_DOCUMENT_FIRST))
                                                     : RingFrame(m_showRing, (int)(nID - ID_WINDOW_SHOW_FIRST));
    if (!frame) return;
    HideCurrentFrame();
    ShowFrame(frame);
}

// --- Opening --------------------------------------------------------------------------

bool CTavlix50Ctrl::AskOpenPath(CString& path) {
    NotifyDialogState(0);
    bool chosen =
        AskOpenFilePath({LoadLangString(IDS_FILTER_ALL_DOCUMENTS), L"*.qiv;*.doc;*.rtf;*.txt;*.ppt",
                         LoadLangString(IDS_FILTER_QIV), L"*.qiv", L"MsWord Files(*.doc,*.rtf)", L"*.doc;*.rtf",
                         L"Text Files(*.txt)", L"*.txt", L"Powerpoint Files(*.ppt)", L"*.ppt"},
                        LoadLangString(IDS_OPEN_FILE_TITLE), path);
    NotifyDialogState(1);
    return chosen;
}

BOOL CTavlix50Ctrl::FileOpen() {
    CString path;
    if (!AskOpenPath(path)) {
        if (CQivMain* frame = WaitCurrentFrame()) {
            frame->RestoreFocus();
            frame->StartRefreshTimer();
        }
        return FALSE;
    }
    UINT activate = 0;
    if (FindOpenFrame(path, activate)) {
        PostMessage(WM_COMMAND, activate, 0);
        return FALSE;
    }
    // The probes read the file before anything changes: a file of neither kind (or one
    // that cannot be read) leaves the current frame as it was.
    bool word = IsWordFile(path) != FALSE;
    bool show = !word && IsShowFile(path);
    if (!word && !show) return FALSE;

    CQivMain* previous = m_pCurrentFrame;
    HideCurrentFrame();
    CQivMain** slot = word ? TakeSlot(m_wordRing, m_nWordVictim) : TakeSlot(m_showRing, m_nShowVictim);
    if (!slot) {
        // The full ring's victim stays open: nothing is opened.
        ReshowFrame(previous);
        return FALSE;
    }
    CQivDoc* document = word ? static_cast<CQivDoc*>(new CWordDoc) : new CShowDoc;
    CQivMain* frame = CreateFrame(*slot, document, word ? IDR_WORD_FRAME : IDR_SHOW_FRAME);
    bool opened =
        frame && (word ? static_cast<CWordDoc*>(document)->Open(path) : static_cast<CShowDoc*>(document)->Open(path));
    if (!opened) {
        // The file was reported; its frame goes and the previous one shows again.
        if (frame) DestroyFrame(*slot);
        ReshowFrame(previous);
        return FALSE;
    }
    ShowFrame(frame);
    if (show) frame->SendMessage(WM_COMMAND, ID_VIEW_BEST_FIT, 0);
    return TRUE;
}

// --- Closing and leaving --------------------------------------------------------------

void CTavlix50Ctrl::OnUpdateFileClose(CCmdUI* pCmdUI) {
    int open = 0;
    for (int slot = 0; slot < kRingSize; ++slot) open += (m_wordRing[slot] != nullptr) + (m_showRing[slot] != nullptr);
    pCmdUI->Enable(IsBoardMode() ? m_pCurrentFrame && m_pCurrentFrame != m_pBoardFrame : open >= 2);
}

BOOL CTavlix50Ctrl::FileClose() {
    CQivMain* frame = WaitCurrentFrame();
    if (!frame) return FALSE;
    CQivDoc* document = frame->GetDocument();
    if (document && document->IsModified() && !document->PromptSave()) return FALSE;
    if (IsBoardMode() && frame == m_pBoardFrame) return FALSE;
    CQivMain** ring = document && document->IsWordDoc() ? m_wordRing : m_showRing;
    int found = -1;
    for (int slot = 0; slot < kRingSize && found < 0; ++slot)
        if (ring[slot] == frame) found = slot;
    // A document in no ring (the whiteboard outside board mode) is not closed here.
    if (found < 0) return FALSE;
    if (m_pCalc && m_pCalc->GetSafeHwnd()) m_pCalc->SetOwnerFrame(this);
    HideCurrentFrame();
    DestroyFrame(ring[found]);
    if (IsBoardMode())
        SendMessage(WM_COMMAND, ID_WINDOW_DESKTOP_CAPTURE, 0);
    else
        ActivateFirstFrame();
    return TRUE;
}

CQivMain* CTavlix50Ctrl::CloseRings() {
    for (CQivMain** ring : {m_wordRing, m_showRing}) {
        for (int slot = 0; slot < kRingSize; ++slot) {
            if (!ring[slot]) continue;
            if (!MayDiscard(ring[slot])) return ring[slot];
            DestroyFrame(ring[slot]);
        }
    }
    return nullptr;
}

void CTavlix50Ctrl::DestroyCalculator() {
    if (!m_pCalc) return;
    m_pCalc->SetOwnerFrame(nullptr);
    if (m_pCalc->GetSafeHwnd()) m_pCalc->DestroyWindow();  // it deletes itself with its window
    m_pCalc = nullptr;
}

// The save prompts of an exit pump messages: another Exit meanwhile (the program's Exit
// clicked again, the frames' Exit command) does nothing rather than stack a second prompt.
BOOL CTavlix50Ctrl::FileExit() {
    if (m_bExiting) return FALSE;
    m_bExiting = TRUE;
    const BOOL closed = CloseAllForExit();
    m_bExiting = FALSE;
    return closed;
}

// A document is discarded only on an explicit No: a prompt closed any other way (Escape)
// ends the exit there, with that document current and everything not yet closed kept.
BOOL CTavlix50Ctrl::CloseAllForExit() {
    if (m_pBoardFrame) {
        if (!MayDiscard(m_pBoardFrame)) {
            ShowKeptFrame(m_pBoardFrame);
            return FALSE;
        }
        DestroyFrame(m_pBoardFrame);
    }
    if (CQivMain* kept = CloseRings()) {
        ShowKeptFrame(kept);
        return FALSE;
    }
    DestroyCalculator();
    m_pCurrentFrame = nullptr;
    return TRUE;
}

void CTavlix50Ctrl::OnBoardExit() {
    if (m_bExiting) return;
    m_bExiting = TRUE;
    CloseForBoardExit();
    m_bExiting = FALSE;
}

void CTavlix50Ctrl::CloseForBoardExit() {
    CQivMain* kept = CloseRings();
    // The whiteboard stays until the host destroys the control, which discards it: a
    // modified whiteboard is offered for saving first.
    if (!kept && m_pBoardFrame && !MayDiscard(m_pBoardFrame)) kept = m_pBoardFrame;
    if (kept) {
        ShowKeptFrame(kept);
        return;
    }
    DestroyCalculator();
    if (m_pCurrentFrame && m_pCurrentFrame != m_pBoardFrame) m_pCurrentFrame = nullptr;
    HideCurrentFrame();
    FireEvent(DISPID_BoardExit);
}
