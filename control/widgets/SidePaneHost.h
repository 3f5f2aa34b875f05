// CSidePaneHost: what the side pane, the symbol bars and the program's own bar buttons ask of
// the document frame they sit in: its document and page, its window (to send commands, own
// menus and place popups), its panel and focus, and the control's options it shares with
// them. The control's frame implements it; the panes find it by walking up their parents,
// and answer nothing when they are used without one.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/String.h"

class CWnd;
class CQivDoc;
class CQivPage;
struct DrawStyle;

// One open document as the side pane lists it: the frame's document, the command that makes
// it current, the group it belongs to (board, word documents, presentations) and whether it
// is the current one.
struct OpenFrameEntry {
    CQivDoc* document = nullptr;
    UINT command = 0;
    int group = 0;
    bool current = false;
};

class CSidePaneHost {
public:
    virtual ~CSidePaneHost() = default;

    // The frame's document (may be null while it is made or closed).
    virtual CQivDoc* GetDocument() const = 0;
    // The page the frame's view shows; null without a page view.
    virtual CQivPage* GetShownPage() const = 0;
    // The frame window: commands go through its command map, menus are owned by it.
    virtual CWnd* GetFrameWnd() = 0;
    // The control window the frame belongs to; null when the frame has no control.
    virtual CWnd* GetControlWnd() const = 0;
    // The side pane (column 0 of the frame's splitter); null while it does not exist.
    virtual CWnd* GetCatPaneWnd() const = 0;
    virtual void HidePanel() = 0;
    // Focus back to the control after dialogs, popups and commands.
    virtual void RestoreFocus() = 0;

    // --- the control's options; without a control they read as off and change nothing ----
    // Whether the control shows its documents on the board; the process's mode without one.
    virtual bool IsBoardMode() const = 0;
    // The drawing style new shapes take; null without a control.
    virtual DrawStyle* GetControlDrawStyle() = 0;
    virtual bool IsTransparentPicture() const = 0;
    virtual void SetTransparentPicture(bool on) = 0;
    virtual bool IsKeepPictureRatio() const = 0;
    virtual void SetKeepPictureRatio(bool on) = 0;
    virtual void SetPenWidth(int width) = 0;
    // Inserts the picture file on the current page, as the control's picked-image command.
    virtual void InsertPickedImage(const CString& path) = 0;
    // Every open document of the control, in menu order; empty without a control.
    virtual std::vector<OpenFrameEntry> ListOpenFrames() = 0;
};

// The host of the window: the nearest parent (or the window itself) that is one; null when
// there is none.
CSidePaneHost* FindSidePaneHost(const CWnd* wnd);
// The host of the frame that shows the document; null when it is shown by none.
CSidePaneHost* FindSidePaneHost(const CQivDoc* document);
// The board mode as the window's host sees it; the process's mode without a host.
bool IsBoardModeOf(const CWnd* wnd);
