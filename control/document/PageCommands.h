// The page's own commands, one list a family: arranging, sizing and styling objects (their
// colours, line styles, line ends and text borders), tables, the picture menu and pinyin. Each
// entry of a list names a run of command ids, when the page can run them and what runs them,
// and is called directly; each run takes its own undo step where it changes the page. The
// frame greys an item by CanRunPageCommand and runs it by RunPageCommand; it tells the control
// a window is open around the commands that open one. The colour pickers and the galleries
// are the frame's: the lists name the frame's method that opens each (CPageCommandHost), and
// the value chosen there goes to the page's command (a gallery's cell is itself a command of
// the lists).
//
// A new page command is one entry in its family's list (PageCommands.cpp) and the page method
// it calls.
#pragma once
#include <windows.h>

class CPinyinDict;
class CQivPage;
struct DrawStyle;

// The frame's side of the page's commands: the pickers and galleries it opens for the lists'
// openers, and the control's drawing style and options the commands read and set.
class CPageCommandHost {
public:
    virtual ~CPageCommandHost() = default;
    virtual void ChooseLineColor() = 0;
    virtual void ChooseFill() = 0;
    virtual void ChooseShadowColor() = 0;
    virtual void ShowLineStyleGallery() = 0;
    virtual void ShowLineEndsGallery() = 0;
    virtual void ShowTextBorderGallery() = 0;
    // The control's one drawing style, which new shapes copy; null without a control.
    virtual DrawStyle* GetControlDrawStyle() = 0;
    virtual bool IsBoardMode() const = 0;
    // Whether pictures keep their ratio while sized: the control's option, for every document.
    virtual bool IsKeepPictureRatio() const = 0;
    virtual void SetKeepPictureRatio(bool on) = 0;
};

// What the frame lends the page's commands.
struct PageCommandSupport {
    const CPinyinDict* readings = nullptr;  // the pinyin readings; null without a dictionary
    CPageCommandHost* host = nullptr;       // null: no opener opens, no option changes
};

// How the frame surrounds a command: a dialog or player it opens, or nothing.
enum class PageCommandWindow {
    kNone,
    kDialog,  // the control hears a dialog is open; the focus comes back afterwards
    kBusy,    // the control hears a dialog is open (a long run); the focus stays
    kPlayer,  // a player of the object's own: the focus comes back afterwards
};

// Whether one of the page's families has the command.
bool IsPageCommand(UINT id);
// Whether it runs only when the page can run it; false for the commands that run whenever they
// are given (their items stay enabled).
bool PageCommandHasRule(UINT id);
// Whether it can run on the page now (its items are enabled); false for an id no family has.
bool CanRunPageCommand(CQivPage& page, UINT id, const PageCommandSupport& support);
// Runs it when it can run, and the openers that open whenever they are given (the fill picker,
// the line style gallery: what is chosen there goes to the shapes made later); true when it
// ran.
bool RunPageCommand(CQivPage& page, UINT id, const PageCommandSupport& support);
// The check mark an item of the command shows: 1 or 0, or -1 for none.
int PageCommandCheck(CQivPage& page, UINT id, const PageCommandSupport& support);
PageCommandWindow PageCommandWindowOf(UINT id);
