// The tool panel's commands: modes, pens, colours, erasers, the tools row, recording, the
// panel menu, setup, the notification-area icon, help and exit.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include "host/AboutDlg.h"
#include "host/AutoStart.h"
#include "host/BoardMain.h"
#include "host/BoardPanel.h"
#include "host/HostLanguage.h"
#include "host/PickerDlg.h"
#include "host/RecordSetupDlg.h"
#include "host/res/BoardIds.h"
#include "host/res/HostResourceIds.h"
#include "host/res/HostTextIds.h"
#include "platform/App.h"
#include "platform/Dialog.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"

namespace {

// A filter list of NUL-ended texts closed by an empty one, copied with its closing NULs.
std::wstring CopyFilterList(const wchar_t* list) {
    // Null or empty input yields two NULs, which is an empty list that GetSaveFileNameW accepts.
    // Otherwise each text is copied with its own NUL, and the loop stops at the empty one. For
    // example, "AVI\0*.avi\0\0" gives "AVI\0*.avi\0" plus the final NUL pushed below. A
    // std::wstring is used because it keeps the embedded NULs.
    std::wstring copy;
    if (!list || !*list) return std::wstring(2, L'\0');
    for (const wchar_t* p = list; *p; p += wcslen(p) + 1) copy.append(p, wcslen(p) + 1);
    copy.push_back(L'\0');
    return copy;
}

}  // namespace

// --- Mode row --------------------------------------------------------------------------

void CBoardPanel::OnToggleBoard() {
    if (m_pOwner->IsBoardModeOn())
        m_pOwner->SetBoardModeOff();
    else
        m_pOwner->SetBoardModeOn();
    // The panel resizes afterwards because, with board mode off, the pen and eraser groups count
    // as closed.
    ResizeAndRefresh();
}

void CBoardPanel::OnNewPage() {
    m_pOwner->InsertNewPage();
    // The owner's current page background is set again, so the new page takes the same background.
    m_pOwner->SetPageBackground(m_pOwner->GetPageBackground());
    // Erasers, select and the tools row give way to the last common pen on a new page.
    if (!IsPenTool(m_tool)) m_tool = m_lastCommonPen;
    ApplyPen();
    ResizeAndRefresh();
}

void CBoardPanel::OnCommonPen() {
    m_tool = m_lastCommonPen;
    // With board mode off, choosing a pen makes the owner draw on the desktop.
    if (!m_pOwner->IsBoardModeOn()) m_pOwner->DrawOnDesktop();
    ApplyPen();
    ResizeAndRefresh();
}

void CBoardPanel::OnArtisticPen() {
    m_tool = m_lastArtisticPen;
    if (!m_pOwner->IsBoardModeOn()) m_pOwner->DrawOnDesktop();
    ApplyPen();
    ResizeAndRefresh();
}

void CBoardPanel::OnEraserMode() {
    m_tool = m_lastEraser;
    // Erasers and select carry no width or colour, so they go to SetDrawMode instead of ApplyPen.
    m_pOwner->SetDrawMode(m_tool);
    ResizeAndRefresh();
}

void CBoardPanel::OnSelect() {
    m_tool = kToolSelect;
    m_pOwner->SetDrawMode(kToolSelect);
    ResizeAndRefresh();
}

void CBoardPanel::OnResources() {
    // Only toggles the control's resource panel; the pressed state follows at the next
    // RefreshPanelState.
    CTavlix50& control = m_pOwner->Control();
    if (control.IsPanelVisible())
        control.HidePanel();
    else
        control.ShowPanel();
}

void CBoardPanel::OnTools() {
    // Closing the tools row in board mode goes back through OnCommonPen, which applies the pen.
    // With board mode off it only restores the last common pen.
    if (IsToolsRowOpen()) {
        if (m_pOwner->IsBoardModeOn()) {
            OnCommonPen();
            return;
        }
        m_tool = m_lastCommonPen;
    } else {
        m_tool = kToolToolsRow;
    }
    ResizeAndRefresh();
}

// --- Pens, colours and erasers ------------------------------------------------------------

void CBoardPanel::OnPen(UINT nID) {
    // The command's offset from ID_PANEL_PEN_FIRST indexes kPenButtonTools. The last pen of each
    // group is remembered so the group's mode button returns to it.
    m_tool = (short)kPenButtonTools[nID - ID_PANEL_PEN_FIRST];
    if (IsCommonPenTool(m_tool))
        m_lastCommonPen = m_tool;
    else
        m_lastArtisticPen = m_tool;
    ApplyPen();
    RefreshColourButtons();
}

void CBoardPanel::OnColour(UINT nID) {
    PenPreset& preset = m_presets[m_tool];
    if (!preset.HasColours()) return;
    // Colour commands map to indices 0 to 2 of the preset's colours.
    preset.selected = (int)(nID - ID_PANEL_COLOUR_FIRST);
    ApplyPen();
    RefreshColourButtons();
}

void CBoardPanel::OnColourDoubleClick(UINT index) {
    PenPreset& preset = m_presets[m_tool];
    if (!preset.HasColours()) return;
    // A double-click first selects that colour, then opens the picker on it.
    preset.selected = (int)index;
    PickColour();
    ApplyPen();
}

void CBoardPanel::OnOtherColour() {
    if (!m_presets[m_tool].HasColours()) return;
    PickColour();
    ApplyPen();
}

void CBoardPanel::PickColour() {
    PenPreset& preset = m_presets[m_tool];
    if (!preset.HasColours()) return;
    // The picker starts from the stored colour. Only a different result is written back and
    // repainted, so a cancelled or unchanged pick changes nothing.
    const COLORREF stored = preset.colours[preset.selected];
    CPickerDlg picker(0, 0, stored, this);
    picker.DoModal();
    if (picker.GetColour() != stored) {
        preset.colours[preset.selected] = picker.GetColour();
        RefreshColourButtons();
    }
}

void CBoardPanel::OnEraser(UINT nID) {
    // Eraser tools are consecutive values from kToolSmallEraser, in the same order as their
    // command IDs.
    m_tool = (short)(kToolSmallEraser + (nID - ID_PANEL_ERASER_FIRST));
    m_lastEraser = m_tool;
    m_pOwner->SetDrawMode(m_tool);
    RefreshColourButtons();
}

void CBoardPanel::OnClearAll() {
    // Clear all is sent as a draw mode but m_tool is left alone, so the chosen eraser stays
    // selected.
    m_pOwner->SetDrawMode(kToolClearAll);
    RefreshColourButtons();
}

// --- Tools row ----------------------------------------------------------------------------

void CBoardPanel::OnSpotlight() {
    m_pOwner->RunScreenTool(CBoardMain::kSpotlight);
}
void CBoardPanel::OnCurtain() {
    m_pOwner->RunScreenTool(CBoardMain::kCurtain);
}
void CBoardPanel::OnBlackScreen() {
    m_pOwner->RunScreenTool(CBoardMain::kBlackScreen);
}
void CBoardPanel::OnCalculator() {
    m_pOwner->ToggleCalculator();
}

void CBoardPanel::OnKeyboard() {
    // The button toggles the keyboard: a running one is sent WM_DESTROY, and otherwise osk.exe is
    // started.
    if (HWND osk = ::FindWindowW(L"OskMainClass", nullptr)) {
        ::SendMessageW(osk, WM_DESTROY, 0, 0);
        return;
    }
    wchar_t system[MAX_PATH] = {};
    const UINT n = ::GetSystemDirectoryW(system, MAX_PATH);
    // A result of 0 means failure, and a result of MAX_PATH or more means the buffer was too
    // small; either way nothing is started.
    if (n == 0 || n >= MAX_PATH) return;
    const CString program = CString(system) + L"\\osk.exe";
    // Without the keyboard program there is nothing to run and nothing to say.
    if (!FileExists(program)) return;
    ::ShellExecuteW(nullptr, nullptr, program, L"0", nullptr, SW_SHOWNORMAL);
}

void CBoardPanel::OnRecord() {
    CTavlix50& control = m_pOwner->Control();
    // A paused recording resumes without a dialog, keeping its file and settings.
    if (m_recordState == kRecordPaused) {
        m_recordState = kRecording;
        control.RecordResume();
        return;
    }
    const std::wstring filter = CopyFilterList(GetHostText(IDS_RECORD_FILTER));
    const CString title = GetHostText(IDS_RECORD_SAVE_TITLE);
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = title.GetLength() ? (LPCWSTR)title : nullptr;
    ofn.lpstrDefExt = L"avi";
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

    // Board mode is turned on while the save dialog is open, and a cancel turns it back off if it
    // was off before.
    const BOOL wasOn = m_pOwner->IsBoardModeOn();
    if (!wasOn) m_pOwner->SetBoardModeOn();
    if (!::GetSaveFileNameW(&ofn)) {
        if (!wasOn) m_pOwner->SetBoardModeOff();
        return;
    }
    // An existing file, whose overwrite the dialog has already confirmed, is made writable and
    // deleted before recording. If that fails, the message names only the file part, path +
    // nFileOffset, and no recording starts.
    if (::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) {
        if (!::SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL) || !::DeleteFileW(path)) {
            CString text;
            text.Format(GetHostText(IDS_RECORD_FILE_IN_USE), path + ofn.nFileOffset);
            AfxMessageBox(text, MB_OK | MB_ICONWARNING);
            return;
        }
        ::Sleep(500);
    }
    // The state changes only when RecordAvi reports success.
    if (control.RecordAvi(path, m_framesPerSecond, m_audioKind)) m_recordState = kRecording;
}

void CBoardPanel::OnRecordPause() {
    m_pOwner->Control().RecordPause();
    // Pause and stop set the state without checking it first; the button enabling in
    // RefreshPanelState limits when they can be chosen.
    m_recordState = kRecordPaused;
}

void CBoardPanel::OnRecordStop() {
    m_pOwner->Control().RecordStop();
    m_recordState = kRecordStopped;
}

void CBoardPanel::OnSetup() {
    // Setup runs only while stopped, the same rule that enables its button.
    if (m_recordState != kRecordStopped) return;
    const BOOL wasOn = m_pOwner->IsBoardModeOn();
    if (!wasOn) m_pOwner->SetBoardModeOn();
    // The panel is hidden during the dialog and shown again afterwards without activation.
    ShowWindow(SW_HIDE);
    const BOOL autoStart = IsAutoStart();
    // The dialog is loaded from the language resources, and the program resources are restored
    // after it closes.
    UseLanguageResources();
    CRecordSetupDlg dialog(this);
    dialog.m_audioKind = m_audioKind;
    dialog.m_framesPerSecond = m_framesPerSecond;
    dialog.m_autoStart = autoStart;
    if (dialog.DoModal() == IDOK) {
        m_audioKind = dialog.m_audioKind;
        m_framesPerSecond = dialog.m_framesPerSecond;
        // Both values are reduced to true or false before comparing, so auto start is written only
        // when the choice actually changed.
        if ((dialog.m_autoStart != 0) != (autoStart != FALSE)) {
            if (dialog.m_autoStart)
                SetAutoStart();
            else
                ClearAutoStart();
        }
    }
    UseProgramResources();
    ShowWindow(SW_SHOWNA);
    if (!wasOn) m_pOwner->SetBoardModeOff();
}

void CBoardPanel::OnHelp() {
    const CString path = GetProgramDir() + L"\\" + GetHostText(IDS_HOST_HELP_FILE);
    // The help window is owned by the application's main window when there is one.
    if (ShowHelpFile(AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : m_hWnd, path)) return;
    // Help that cannot be shown (the menu's item stays enabled without the file) says so,
    // naming the file.
    CString text;
    text.Format(GetHostText(IDS_MSG_CHECK_FILE), (LPCWSTR)path);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

void CBoardPanel::OnExit() {
    // Exit is refused while recording or paused.
    if (m_recordState != kRecordStopped) return;
    // A document kept by its save prompt keeps the program open.
    if (!m_pOwner->Control().FileExit()) return;
    // The close is posted: the frame deletes itself with this panel, which must not happen
    // while the panel's own handler runs. The message loop then ends and runs the
    // application's exit once.
    m_pOwner->CloseAfterExit();
}

// --- Notification area ------------------------------------------------------------------

void CBoardPanel::OnHideToTray() {
    m_hiddenToTray = TRUE;
    // The board mode in force when hiding is remembered, so showing from the tray can bring it
    // back.
    m_boardModeWhenHidden = m_pOwner->IsBoardModeOn();
    if (m_boardModeWhenHidden) m_pOwner->SetBoardModeOff();
    ShowWindow(SW_HIDE);
}

LRESULT CBoardPanel::OnTrayMessage(WPARAM, LPARAM lParam) {
    const UINT mouse = (UINT)lParam;
    // Only button-up messages count, and a left or right click toggles between hidden and shown.
    if (mouse != WM_LBUTTONUP && mouse != WM_RBUTTONUP) return 0;
    if (!m_hiddenToTray) {
        OnHideToTray();
        return 0;
    }
    m_hiddenToTray = FALSE;
    if (m_boardModeWhenHidden) m_pOwner->SetBoardModeOn();
    ShowWindow(SW_SHOWNA);
    return 0;
}

// --- Panel menu ---------------------------------------------------------------------------

void CBoardPanel::PrepareMenu(HMENU hFile) {
    CTavlix50& control = m_pOwner->Control();
    // While the control is in a board dialog, every item that is set here, exit included, is
    // greyed.
    const BOOL dialog = control.InBoardDialog();
    const BOOL board = m_pOwner->IsBoardModeOn();
    auto enable = [](HMENU menu, UINT id, BOOL on) {
        ::EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(hFile, ID_HOST_FILE_OPEN, !dialog);
    enable(hFile, ID_HOST_FILE_SAVE, board && !dialog);
    enable(hFile, ID_HOST_FILE_SAVE_AS, board && !dialog);
    // The export popup is found at a fixed position in the File popup.
    if (HMENU hExport = ::GetSubMenu(hFile, HOST_MENU_EXPORT_POSITION)) {
        enable(hExport, ID_HOST_EXPORT_DOC, board && !dialog && control.CanFileExportDOC());
        enable(hExport, ID_HOST_EXPORT_HTML, board && !dialog && control.CanFileExportHtml());
        enable(hExport, ID_HOST_EXPORT_PDF, board && !dialog && control.CanFileExportPDF());
    }
    enable(hFile, ID_HOST_FILE_CLOSE, board && !dialog && control.CanFileClose());
    enable(hFile, ID_HOST_EXIT, !dialog && m_recordState == kRecordStopped);

    HMENU hWindow = ::GetSubMenu(hFile, HOST_MENU_WINDOW_POSITION);
    if (!hWindow) return;
    // Each kept window item gets its title, the enable state and a check mark.
    auto setItem = [&](UINT id, const CString& text, BOOL mark) {
        ::ModifyMenuW(hWindow, id, MF_BYCOMMAND | MF_STRING, id, text);
        enable(hWindow, id, !dialog);
        ::CheckMenuItem(hWindow, id, MF_BYCOMMAND | (mark ? MF_CHECKED : MF_UNCHECKED));
    };
    setItem(ID_HOST_WINDOW_BOARD, control.GetBoardWindowTitle(), control.IsBoardWindowActive());
    // At most one window across both lists is checked: the first active one found.
    bool marked = false;
    int words = 0, shows = 0;
    for (int slot = 0; slot < HOST_WINDOW_SLOTS; ++slot) {
        const UINT id = ID_HOST_WINDOW_WORD_FIRST + slot;
        const CString title = control.GetWordWindowTitle((short)slot);
        // Slots without a title are removed from the menu, not greyed.
        if (title.IsEmpty()) {
            ::DeleteMenu(hWindow, id, MF_BYCOMMAND);
            continue;
        }
        ++words;
        const bool mark = !marked && control.IsWordWindowActive((short)slot);
        marked = marked || mark;
        setItem(id, title, mark);
    }
    for (int slot = 0; slot < HOST_WINDOW_SLOTS; ++slot) {
        const UINT id = ID_HOST_WINDOW_SHOW_FIRST + slot;
        const CString title = control.GetShowWindowTitle((short)slot);
        if (title.IsEmpty()) {
            ::DeleteMenu(hWindow, id, MF_BYCOMMAND);
            continue;
        }
        ++shows;
        const bool mark = !marked && control.IsShowWindowActive((short)slot);
        marked = marked || mark;
        setItem(id, title, mark);
    }
    // The separator after the word items is removed first, so position 1 still names the first
    // separator. For example, with 2 word windows and no show windows, position 4 is deleted.
    if (shows == 0) ::DeleteMenu(hWindow, words + 2, MF_BYPOSITION);
    if (words == 0) ::DeleteMenu(hWindow, 1, MF_BYPOSITION);
}

void CBoardPanel::OnMenu() {
    UseLanguageResources();
    // The menu comes from the language resources, and the program resources are restored straight
    // away.
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_HOST_MENU));
    UseProgramResources();
    if (!hMenu) return;
    if (HMENU hFile = ::GetSubMenu(hMenu, 0)) {
        PrepareMenu(hFile);
        CRect button;
        m_menuButton.GetWindowRect(&button);
        ::TrackPopupMenu(hFile, 0, button.left, button.bottom, 0, m_hWnd, nullptr);
    }
    ::DestroyMenu(hMenu);
}

void CBoardPanel::OnFileOpen() {
    // The tool is reset to a pen only after a successful open.
    if (!m_pOwner->OpenDocument()) return;
    if (!IsPenTool(m_tool)) m_tool = m_lastCommonPen;
    ApplyPen();
    ResizeAndRefresh();
}

void CBoardPanel::OnFileSave() {
    m_pOwner->Control().FileSave();
}
void CBoardPanel::OnFileSaveAs() {
    m_pOwner->Control().FileSaveAs();
}
void CBoardPanel::OnFileClose() {
    m_pOwner->Control().FileClose();
}

void CBoardPanel::OnExport(UINT nID) {
    CTavlix50& control = m_pOwner->Control();
    // Any ID other than DOC or HTML exports PDF.
    if (nID == ID_HOST_EXPORT_DOC)
        control.FileExportDOC();
    else if (nID == ID_HOST_EXPORT_HTML)
        control.FileExportHtml();
    else
        control.FileExportPDF();
}

void CBoardPanel::OnWindow(UINT nID) {
    // Switching windows turns board mode on first.
    if (!m_pOwner->IsBoardModeOn()) m_pOwner->SetBoardModeOn();
    CTavlix50& control = m_pOwner->Control();
    if (nID == ID_HOST_WINDOW_BOARD)
        control.ActiveBoardWindow();
    else if (nID < ID_HOST_WINDOW_SHOW_FIRST)
        control.ActiveWordWindow((short)(nID - ID_HOST_WINDOW_WORD_FIRST));
    else
        control.ActiveShowWindow((short)(nID - ID_HOST_WINDOW_SHOW_FIRST));
}

void CBoardPanel::OnAbout() {
    // The about dialog loads from the language resources, and the program resources are restored
    // after it closes.
    UseLanguageResources();
    CAboutDlg about(this);
    about.DoModal();
    UseProgramResources();
}
