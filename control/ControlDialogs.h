// The control's modal dialogs that the model opens: the table's Split Cell (744) and cell
// border (743) dialogs, the colour dialog of the object commands, the vertex labels dialog
// and the two stroke dialogs with the objects they make. The control shell gives its own at start
// (SetUpControl); tests give stand-ins. The base answers every dialog as cancelled.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "platform/String.h"

class CBoardElement;
class CCellBorders;
class CDocElement;
class CQivDoc;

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
    // The pen colour picker of the frame's pen bar, its top left corner at the screen
    // point, starting from the colour given; false when cancelled.
    virtual bool PickPenColour(POINT at, COLORREF initial, COLORREF& chosen) { return false; }
    // The vertex labels dialog: the shape's first `count` labels in and out; false when
    // cancelled.
    virtual bool EditShapeLabels(CString labels[4], int count) { return false; }
    // The "Chinese Character Strokes" dialog: false when cancelled, else the chosen
    // character's index in the stroke dictionary.
    virtual bool ChooseStrokeCharacter(int& index) { return false; }
    // The stroke character shape of the shape library for a dictionary index, with the
    // document and parent; null without one.
    virtual CBoardElement* MakeStrokeCharacter(CQivDoc* document, CDocElement* parent, int index) { return nullptr; }
    // The "Insert Chinese Stroke" dialog and, when it is confirmed, a stroke-order
    // animation object with the chosen character, colours and speed and its strokes
    // loaded; null when the dialog is cancelled.
    virtual CBoardElement* MakeStrokeAnimation(CQivDoc* document, CDocElement* parent) { return nullptr; }
    // A word document's Drawing Properties dialog: the text wrap of a drawing (0 none,
    // 1 left, 2 right, 3 both) in and out; false when cancelled.
    virtual bool EditDrawingLayout(const CString& title, uint8_t& layout) { return false; }
    // Its Table Properties dialog: the text wrap and the comment of a table; false when
    // cancelled.
    virtual bool EditTableLayout(const CString& title, uint8_t& layout, CString& comment) { return false; }
};

// The control's own dialogs: the table dialogs with their templates from the current
// resource module (normally the language module); the others are the shell's.
class CStandardDialogs : public CControlDialogs {
public:
    bool ChooseCellSplit(const std::vector<uint16_t>& rowChoices, const std::vector<uint16_t>& columnChoices, int& rows,
                         int& columns) override;
    bool EditCellBorders(CCellBorders& borders) override;
    // The shell's colour pickers: the shadow colour with "Auto" and "None", other colours
    // from the 64; centred. The pen colour picker at the point given.
    bool PickColour(UINT command, DWORD initial, DWORD& chosen) override;
    bool PickPenColour(POINT at, COLORREF initial, COLORREF& chosen) override;
};

// The dialogs the model opens; the base (every dialog cancelled) until SetUpControl.
CControlDialogs& GetControlDialogs();
// Null puts the base back.
void SetControlDialogs(CControlDialogs* dialogs);
