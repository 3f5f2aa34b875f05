// The page's own commands, one list a family: arranging and sizing objects, tables, the
// picture menu and pinyin. Each entry of a list names a run of command ids, when the page can
// run them and what runs them, and is called directly; each run takes its own undo step where
// it changes the page. The frame greys an item by CanRunPageCommand and runs it by
// RunPageCommand; it tells the control a window is open around the commands that open one.
//
// A new page command is one entry in its family's list (PageCommands.cpp) and the page method
// it calls.
#pragma once
#include <windows.h>

class CPinyinDict;
class CQivPage;

// What the frame lends the page's commands.
struct PageCommandSupport {
    const CPinyinDict* readings = nullptr;  // the pinyin readings; null without a dictionary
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
// Whether it can run on the page now; false for an id no family has.
bool CanRunPageCommand(CQivPage& page, UINT id, const PageCommandSupport& support);
// Runs it when it can run; true when it ran.
bool RunPageCommand(CQivPage& page, UINT id, const PageCommandSupport& support);
// The check mark an item of the command shows: 1 or 0, or -1 for none.
int PageCommandCheck(CQivPage& page, UINT id);
PageCommandWindow PageCommandWindowOf(UINT id);
