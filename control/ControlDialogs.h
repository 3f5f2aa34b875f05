// The control's modal dialogs that the model opens: the table's Split Cell (744) and cell
// border (743) dialogs, the colour dialog of the object commands, the vertex labels dialog
// and the stroke character chooser. The control shell gives its own at start
// (SetUpControl); tests give stand-ins. The base answers every dialog as cancelled.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "platform/String.h"

class CCellBorders;

class CControlDialogs {
public:
    virtual ~CControlDialogs() = default;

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
    // The vertex labels dialog: the shape's first `count` labels in and out; false when
    // cancelled.
    virtual bool EditShapeLabels(CString labels[4], int count) { return false; }
};

// The control's own dialogs: the table dialogs with their templates from the current
// resource module (normally the language module); the others are the shell's.
class CStandardDialogs : public CControlDialogs {
public:
    bool ChooseCellSplit(const std::vector<uint16_t>& rowChoices, const std::vector<uint16_t>& columnChoices,
                         int& rows, int& columns) override;
    bool EditCellBorders(CCellBorders& borders) override;
};

// The dialogs the model opens; the base (every dialog cancelled) until SetUpControl.
CControlDialogs& GetControlDialogs();
// Null puts the base back.
void SetControlDialogs(CControlDialogs* dialogs);
