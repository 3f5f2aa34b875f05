// CUserPort: the model's one way to the user. Documents and pages ask for paths, show
// messages, use the clipboard and open the control's modal dialogs only through it.
//
// The composition root (SetUpControl) installs the control's standard port; a test program
// installs its stand-in the same way. Until then, and for anything a port leaves alone, the
// base answers as the system does for messages, paths and the clipboard, and every dialog
// as cancelled.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "platform/String.h"

class CBoardElement;
class CCellBorders;
class CDocElement;
class CDocContext;
class CStrokeChar;
class CPinyinEntryList;

// What a save dialog offers: one filter (its label and pattern), the default extension
// without its dot, the title, and the folder it starts in (the system's choice when null).
struct SaveDialogKind {
    const wchar_t* filterLabel;
    const wchar_t* filterPattern;
    const wchar_t* defaultExtension;
    const wchar_t* title;
    const wchar_t* initialFolder = nullptr;
};

class CUserPort {
public:
    virtual ~CUserPort() = default;

    // --- messages ---------------------------------------------------------------------------
    // A message box owned by the message owner's top-level window (SetMessageOwner; none
    // without one), with the caption of the message-caption string (which the language
    // modules leave empty); answers the button chosen (IDOK, IDYES, ...).
    virtual int ShowMessage(const CString& text, UINT type);
    // The same with the program's name as the caption (for messages the language modules
    // give no caption for).
    virtual int ShowProgramMessage(const CString& text, UINT type);

    // --- paths ----------------------------------------------------------------------------------
    // The save dialog (hidden read-only box, overwrite prompt) with the proposed name; false
    // when cancelled.
    virtual bool AskSavePath(const SaveDialogKind& kind, const CString& proposedName, CString& chosenPath);
    // The open dialog (hidden read-only box) with a filter of label/pattern pairs and the
    // title; false when cancelled.
    virtual bool AskOpenPath(const std::vector<const wchar_t*>& filterParts, const wchar_t* title, CString& chosenPath);

    // --- clipboard ------------------------------------------------------------------------------
    // The clipboard calls of the system: one session opened for an owner window, closed again
    // by CloseClipboard; the data handles belong to the clipboard.
    virtual bool OpenClipboard(HWND owner);
    virtual void CloseClipboard();
    virtual bool EmptyClipboard();
    virtual bool IsClipboardFormatAvailable(UINT format);
    virtual HANDLE GetClipboardData(UINT format);
    // True when the clipboard took the handle (it then owns it).
    virtual bool SetClipboardData(UINT format, HANDLE data);

    // --- the control's modal dialogs --------------------------------------------------------
    // Offers the numbers of rows and of columns a cell can be split into (each list with
    // its first entry preselected). True for OK with the chosen numbers.
    virtual bool ChooseCellSplit(const std::vector<uint16_t>& rowChoices, const std::vector<uint16_t>& columnChoices,
                                 int& rows, int& columns) {
        return false;
    }
    // Edits the borders of the selected cells: the value comes in filled from the table
    // (the two flags say which inner lines exist) and goes out as chosen. True for OK.
    virtual bool EditCellBorders(CCellBorders& borders) { return false; }
    // The colour dialog opened by the command (51048 the shadow colour), starting from the
    // colour given; false when cancelled.
    virtual bool PickColour(UINT command, DWORD initial, DWORD& chosen) { return false; }
    // The 64-colour picker with its top left corner at the screen point (below the button
    // that asks for it: a pen colour of the pen bar, the cell border dialog's colour),
    // starting from the colour given; false when cancelled.
    virtual bool PickColourAt(POINT at, COLORREF initial, COLORREF& chosen) { return false; }
    // The vertex labels dialog: the shape's four labels in and out, of which the first
    // `count` can be edited, and the shape's default labels for its Setup button; false when
    // cancelled.
    virtual bool EditShapeLabels(CString labels[4], const CString defaults[4], int count) { return false; }
    // The "Chinese BOPOMOFO Choice" dialog over the readings of one character, the first
    // preselected: true for OK with the chosen reading's index.
    virtual bool ChooseReading(const CPinyinEntryList& readings, int& chosen) { return false; }
    // The "Chinese Character Strokes" dialog: false when cancelled, else the chosen
    // character's index in the stroke dictionary.
    virtual bool ChooseStrokeCharacter(int& index) { return false; }
    // The "Insert Chinese Stroke" dialog and, when it is confirmed, a stroke-order
    // animation object with the chosen character, colours and speed and its strokes
    // loaded; null when the dialog is cancelled.
    virtual CBoardElement* MakeStrokeAnimation(CDocContext* document, CDocElement* parent) { return nullptr; }
    // Whether MakeStrokeAnimation has a dialog behind it; the insert command stays greyed
    // without one.
    virtual bool OffersStrokeAnimation() const { return false; }
    // The stroke-order dialog, without parent, animating the strokes with the colours of the
    // strokes written, the one being written and those to come, the speed and the number of
    // flashes; it changes nothing of what it is given.
    virtual void PlayStrokeOrder(const CStrokeChar& strokes, COLORREF done, COLORREF current, COLORREF pending,
                                 int speed, int flashes) {}
    // A word document's Drawing Properties dialog: the text wrap of a drawing (0 none,
    // 1 left, 2 right, 3 both) in and out; false when cancelled.
    virtual bool EditDrawingLayout(const CString& title, uint8_t& layout) { return false; }
    // Its Table Properties dialog: the text wrap and the comment of a table; false when
    // cancelled.
    virtual bool EditTableLayout(const CString& title, uint8_t& layout, CString& comment) { return false; }
    // The full-screen player of an FLI/FLC file, playing from the start frame up to (not
    // including) the end frame.
    virtual void PlayAnimation(const CString& path, int start, int end) {}
    // The full-screen player of a video file or address, playing from the start to the end
    // time (seconds).
    virtual void PlayVideo(const CString& path, float start, float end) {}
    // The small player of a sound file with its duration and position, from the start
    // (milliseconds).
    virtual void PlayAudio(const CString& path, int start, int end) {}
};

// The window the control's messages belong to: the control sets its own window while it
// exists. A message is owned by that window's top-level window (the program's frame that
// holds the control), so it stays in front of it, and the frame takes no input (no ink)
// while the message is open. Clearing takes a window: only the owner set last clears itself.
void SetMessageOwner(HWND window);
void ClearMessageOwner(HWND window);
// The top-level window of the message owner; null without one.
HWND GetMessageOwnerFrame();

// The port the model uses: the base until SetUpControl installs one.
CUserPort& GetUserPort();
// Only the composition root (SetUpControl) calls it; null puts the base back.
void InstallUserPort(CUserPort* port);
