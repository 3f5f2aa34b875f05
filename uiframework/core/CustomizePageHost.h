// What the customization pages ask of the sheet they are in. The customization sheet
// implements it; a sheet that does not gives the pages their defaults (no commands listed,
// every tool list taken, no notices).
#pragma once
#include <windows.h>
#include <vector>
#include "platform/String.h"

class CListBox;
class CKvoPUserTool;

class IKvoPCustomizePageHost {
public:
    virtual ~IKvoPCustomizePageHost() = default;

    // The sheet's flags (which pages and settings it offers).
    virtual UINT GetCustomizeFlags() const { return 0; }
    // Fills the list with every command's name, the command id as item data.
    virtual void ListAllCommands(CListBox* /*pList*/) {}

    // --- The user tools page
    virtual void OnToolsPageInit() {}
    // FALSE keeps the page (and the sheet) open.
    virtual BOOL ValidateTools(const std::vector<CKvoPUserTool*>& /*tools*/) { return TRUE; }
    virtual void OnToolSelectionChanging(CKvoPUserTool* /*pOld*/) {}
    virtual void OnToolSelectionChanged(CKvoPUserTool* /*pNew*/) {}
};

// The status-bar prompt of a command: its string resource up to the first line break; empty
// when there is none.
CString KvoGetCommandPrompt(UINT uiCmd);
