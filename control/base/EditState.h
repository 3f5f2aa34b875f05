// The editing state of one page: its zoom and scroll position, the character and
// paragraph format that new text takes, the text object that has the keyboard, the object
// being created by a drag, the element the mouse tracks, the selected table cells and a few
// view settings. Only what an undo step must restore is written, and only into undo
// snapshots (record mode 2).
#pragma once
#include "control/base/ControlCodes.h"
#include <windows.h>
#include <cstdint>
#include "control/base/Dib.h"
#include "control/base/CharFormat.h"
#include "control/base/ParaFormat.h"
#include "control/base/TableValues.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CArchive;
class CDocElement;
class CBoardElement;
class CCreateTracker;

class CEditState {
public:
    // The defaults below; the corner-button bitmap comes from the control's own module.
    CEditState();
    CEditState(const CEditState&) = delete;
    CEditState& operator=(const CEditState&) = delete;
    // Drops the pending creation.
    virtual ~CEditState();

    // The undo-snapshot record, in mode 2 only; other modes write and read nothing.
    // Order: character format (version 2), paragraph format (version 2), currentCell,
    // anchorCell, vertical alignment byte, zoom (f64), saved scroll position, the kept
    // flag, the kept value, scroll position, the last pasted block id (string), the paste
    // offset. The character format is read as a record of this system's own version.
    void Load(CArchive& ar, int mode);
    void Store(CArchive& ar, int mode) const;

    // Makes the text object (a paragraph: text frame, text box text, table cell, word page)
    // the active one and, when it is not null, copies its current formats into the state,
    // with the vertical alignment of a text frame (kind 25) or of the text box that holds a
    // text box paragraph (kind 48). Null only clears the pointer.
    void SetActiveObject(CDocElement* text);
    CDocElement* GetActiveObject() const { return m_pActiveObject; }

    // The pending creation is owned. Set it where CCreateTracker is a complete type; a
    // pending one is dropped first.
    template <class Tracker>
    void SetPendingObject(Tracker* tracker) {
        DropPendingObject();
        m_pPending = tracker;
        m_destroyPending = [](CCreateTracker* t) { delete static_cast<Tracker*>(t); };
        m_pendingKind = [](const CCreateTracker* t) -> int {
            const auto* element = static_cast<const Tracker*>(t)->GetElement();
            return element ? (int)element->m_kind : -1;
        };
    }
    CCreateTracker* GetPendingObject() const { return m_pPending; }
    // Deletes the pending creation and clears it.
    void DropPendingObject();
    // True when a creation is pending and the element it creates has this kind code.
    bool IsPendingKind(uint16_t kind) const;

    const CDib& GetCornerButton() const { return m_cornerButton; }

    // Mouse tracking.
    uint8_t tracking = 0;                    // set while the mouse tracks an element
    int32_t hitCode = 0;                     // of the last press on an object
    CPoint dragPoint{0, 0};                  // where that press happened, moved by each drag step
    CBoardElement* targetElement = nullptr;  // tracked element, or context-menu target (borrowed)
    CPoint trackOffset{0, 0};                // written while a shape handle is dragged

    // Formats for new text.
    CCharFormat charFormat;
    CString latinFace = L"Times New Roman";
    CString cjkFace = L"SimSun";
    CParaFormat paraFormat;
    uint8_t verticalAlign = 32;  // same encoding as a text box's alignment byte
    uint8_t inputLock = 0;       // set: the control ignores typed characters and editing keys

    // Table selection: the moving and the fixed end.
    CCellCoord currentCell;
    CCellCoord anchorCell;
    int32_t dragBoundary = 0;  // the grid boundary of a border drag

    // The word canvas's guide line, drawn while shown.
    int32_t guideLineShown = 0;
    int32_t guideLineY = 0;  // device y

    double zoom = 1.0;
    // The word view's vertical scroll scale: scroll units times it are page pixels.
    int32_t scrollScale = 1;
    CPoint savedScroll{0, 0};  // the word view's position at the last snapshot
    CPoint scroll{0, 0};       // subtracted when strokes draw straight into the window
    // Set and read by the page and view code; they come back unchanged through undo.
    int32_t keptFlag = 1;
    int32_t keptValue = 0;
    CString lastPastedId;         // id of the last block pasted
    CSize pasteOffset{200, 200};  // offset of the next paste, twips

private:
    CDocElement* m_pActiveObject = nullptr;
    CCreateTracker* m_pPending = nullptr;
    void (*m_destroyPending)(CCreateTracker*) = nullptr;
    int (*m_pendingKind)(const CCreateTracker*) = nullptr;
    CDib m_cornerButton;
};
