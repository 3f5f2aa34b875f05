// The control's process-wide tool state: the mouse cursors that belong to hit codes and
// tool codes, and the switch that tells text objects whether they may show a caret (the
// control's dialogs turn it off while they are open).
#pragma once
#include <windows.h>
#include <cstdint>
#include <map>

class CWnd;

class CToolState {
public:
    CToolState() = default;
    CToolState(const CToolState&) = delete;
    CToolState& operator=(const CToolState&) = delete;
    virtual ~CToolState() = default;

    // Loads the control's cursors from its own module (not the language module) and the
    // system cursors, and makes owner the window the caret switch works on. The last frame
    // to call it wins. A cursor that cannot be loaded is replaced by the system arrow, so
    // the pointer never disappears.
    void LoadCursors(CWnd* owner);
    // The same with the module the cursors come from.
    void LoadCursorsFrom(CWnd* owner, HINSTANCE module);

    // The cursor for a hit code or tool code, and the code it normalises to: the groups with
    // top byte 0x10, 0x20 and 0x30 (handles and vertices) become 0x10000000, 0x20000000 and
    // 0x30000000; codes of the table stay as they are; every other code (0 included) gives
    // the arrow and 0. Never null: before LoadCursors every code gives the arrow.
    HCURSOR CursorFor(uint32_t code, uint32_t& normalised) const;
    // Sets the cursor for the code. Without force nothing happens when the code, or the code
    // it normalises to, is the current one. True when the cursor was set.
    bool SetCursorFor(uint32_t code, bool force);
    uint32_t GetCurrentCursorCode() const { return m_currentCode; }

    // The caret switch. Enable lets the owner's canvas repaint so the active text shows its
    // caret again; Disable hides and destroys the canvas's caret. The owner reaches its
    // canvas as the documents' host (CDocumentHost); without an owner that is one, or
    // without a canvas, only the flag changes.
    void EnableCaret();
    void DisableCaret();
    bool IsCaretEnabled() const { return m_caretEnabled != 0; }

    CWnd* GetWindow() const { return m_pOwner; }
    // A frame going away that owns the cursors leaves no owner behind.
    void ForgetOwner(const CWnd* owner) {
        if (m_pOwner == owner) m_pOwner = nullptr;
    }

private:
    HCURSOR Loaded(UINT resource) const;

    int32_t m_caretEnabled = 1;
    CWnd* m_pOwner = nullptr;
    HCURSOR m_arrow = nullptr;
    HCURSOR m_sizeNWSE = nullptr;
    HCURSOR m_sizeAll = nullptr;
    std::map<UINT, HCURSOR> m_cursors;  // by resource id
    uint32_t m_currentCode = 0;
};

CToolState& GetToolState();
