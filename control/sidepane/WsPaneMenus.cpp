/*
 * Builds the item lists of the side pane's Insert and Save button menus and shows such a list as a
 * popup at a button. Each builder first adds its fixed commands, which need no frame, then looks
 * up the side pane host of the given window; with no host it returns the fixed part as it is. The
 * document of that host decides the optional Save entries, and the host's open frames extend the
 * Insert menu. TrackPaneMenu turns the items into a Win32 popup menu and leaves the chosen command
 * to reach the owner window.
 */
#include "control/sidepane/WsPaneMenus.h"

#include "control/base/LangBinding.h"
#include "control/document/QivDoc.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/widgets/SidePaneHost.h"
#include "control/sidepane/QivCat.h"

namespace {

// The title of a frame's document as the Insert menu lists it.
CString MenuTitle(CQivDoc* doc) {
    // With no document the title is empty.
    if (!doc) return CString();
    CString title = doc->GetTitle();
    // For example, a modified document titled "Notes" is listed as "Notes*".
    if (doc->IsModified()) title += L"*";
    return title;
}

}  // namespace

std::vector<PaneMenuItem> BuildPaneInsertMenu(const CWnd* inFrame) {
    std::vector<PaneMenuItem> items;
    // The fixed entries are never checked; only open-frame entries can carry a check mark.
    items.push_back({ID_WHITEBOARD_BLANK_PAGE, LoadLangString(IDS_PAGE_INSERT_BLANK), false});
    items.push_back({0, CString(), false});
    items.push_back({ID_WHITEBOARD_IMAGE_PAGE, LoadLangString(IDS_PAGE_INSERT_IMAGE), false});
    items.push_back({0, CString(), false});
    items.push_back({ID_FILE_OPEN, LoadLangString(IDS_OPEN_FILE_DOTS), false});
    CSidePaneHost* frame = FindSidePaneHost(inFrame);
    // Without a host the menu ends at Open File, so no trailing separator is left.
    if (!frame) return items;
    // Each group of documents begins with a separator, so the menu never ends with one.
    int group = -1;
    for (const OpenFrameEntry& entry : frame->ListOpenFrames()) {
        // A separator goes in whenever an entry's group differs from the one before. Entries of
        // one group must therefore come together: groups listed as A, B, A give three separators.
        if (entry.group != group) items.push_back({0, CString(), false});
        group = entry.group;
        // The entry's current flag becomes the check mark.
        items.push_back({entry.command, MenuTitle(entry.document), entry.current});
    }
    return items;
}

std::vector<PaneMenuItem> BuildPaneSaveMenu(const CWnd* inFrame) {
    std::vector<PaneMenuItem> items;
    items.push_back({ID_FILE_SAVE, LoadLangString(IDS_SAVE), false});
    items.push_back({ID_FILE_SAVE_AS, LoadLangString(IDS_SAVE_AS), false});
    items.push_back({0, CString(), false});
    CSidePaneHost* frame = FindSidePaneHost(inFrame);
    // Without a host or a document, doc stays null: the Word export is left out and Close is kept.
    CQivDoc* doc = frame ? frame->GetDocument() : nullptr;
    if (doc && doc->IsWordDoc()) items.push_back({ID_FILE_EXPORT_DOC, LoadLangString(IDS_EXPORT_WORD_DOCUMENT), false});
    items.push_back({ID_FILE_EXPORT_HTML, LoadLangString(IDS_EXPORT_HTML_DOCUMENT), false});
    items.push_back({ID_FILE_EXPORT_PDF, LoadLangString(IDS_EXPORT_PDF_DOCUMENT), false});
    // Close is dropped only for a document that reports itself as a screen document.
    if (!doc || !doc->IsScreenDoc()) {
        items.push_back({0, CString(), false});
        items.push_back({ID_FILE_CLOSE, LoadLangString(IDS_CLOSE), false});
    }
    return items;
}

void TrackPaneMenu(const std::vector<PaneMenuItem>& items, CWnd& button, CWnd* owner) {
    // An owner without a window gets no menu, and the items are dropped.
    if (!owner || !owner->GetSafeHwnd()) return;
    HMENU menu = ::CreatePopupMenu();
    for (const PaneMenuItem& item : items) {
        // Command 0 becomes a separator, and its text is ignored.
        if (!item.command)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuW(menu, MF_STRING | (item.checked ? MF_CHECKED : 0), item.command, item.text);
    }
    // The popup is left-aligned at the button's top-right corner in screen coordinates. Without
    // TPM_RETURNCMD the choice reaches the owner as WM_COMMAND. The menu is destroyed once
    // tracking returns.
    CRect rect;
    button.GetClientRect(&rect);
    button.ClientToScreen(&rect);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN, rect.right, rect.top, 0, owner->m_hWnd, nullptr);
    ::DestroyMenu(menu);
}
