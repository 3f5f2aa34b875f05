// The saved docking layout of a frame: the value "DockingCBAndSliders" that ties the panes,
// sliders and containers of a dock manager together. Reading only collects what was stored
// into the records below, checking every count and length against the bytes that are left;
// anything damaged or unknown refuses the whole value, so the frame keeps its default
// layout. Rebuilding happens later (CKvoPDockManager::SetDockState), once all bars exist.
//
// All numbers are 32-bit little-endian. Sections: tabbed panes that cannot float (count, then
// each pane's id and its tab window's record, read through to find its end), entries
// (1 + pane id, or 0 + slider record; written from the tail of the dock manager's list),
// floating frames (count and records), auto-hide panes (count and records).
//
// A floating frame is stored as an archive object: its class (16-bit new-class tag 0xFFFF,
// schema, name length and name; later frames of the class refer to it by tag 0x8000 |
// index) and its record. Only the two floating frame classes are accepted: the frame of one
// bar, and the frame of panes floating together, whose record goes on with its tree (as a
// default slider's: the root node, the pane count and the pane ids).
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "platform/Geometry.h"
#include "uiframework/frames/MiniFrameWnd.h"

// A read of a damaged layout value.
struct KvoLayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Bounded reading of 32-bit values.
class KvoLayoutReader {
public:
    KvoLayoutReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}
    INT32 Int();
    WORD Word();
    // n bytes as a string of 8-bit characters.
    std::string Chars(size_t n);
    // A count of items each at least minItemBytes long: never more than the bytes left allow.
    int Count(size_t minItemBytes);
    CRect Rect();
    size_t Remaining() const { return m_size - m_pos; }
    // The bytes not read yet; Skip moves past n of them.
    const BYTE* Position() const { return m_data + m_pos; }
    void Skip(size_t n);

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

class KvoLayoutWriter {
public:
    void Int(INT32 v);
    void Word(WORD v);
    void Chars(const char* text);
    void Rect(const RECT& r);
    std::vector<BYTE> bytes;
};

// One slider as stored.
struct KvoSliderRecord {
    DWORD alignment = 0;      // the base bar's record: its alignment ...
    BOOL barVisible = FALSE;  // ... and its visibility
    int id = -1;
    int step = -1;
    CRect rect;
    BOOL visible = FALSE;
    DWORD style = 0;  // masked to the bits a slider may have
    int width = 0;
    BOOL isDefault = FALSE;
    int minOffset = 0, maxOffset = 0;
    struct Node;
    std::unique_ptr<Node> root;  // default sliders only: the group's container tree
    std::vector<int> paneIds;    // the group's pane list (a tabbed pane by its first tab's id)
    std::vector<int> tabbedIds;  // those of paneIds that stand for tabbed panes
};

// A tabbed pane inside a group's tree: the panes of its tabs in tab order, its class and
// style, and its tab window's record (labels, flags, active tab) as the tab window writes it.
struct KvoTabbedRecord {
    std::vector<int> ids;
    DWORD style = 0;
    // The tabbed pane's own record: alignment, visibility, recent floating and docked
    // rectangles, recently floating, destroyed when empty (kOwnRecordBytes). Empty in a
    // record written before it was kept: such a pane keeps what it has.
    std::vector<BYTE> ownRecord;
    std::vector<BYTE> tabWindow;
    static constexpr size_t kOwnRecordBytes = 14 * 4;
};

// One container node as stored. A side that held a tabbed pane keeps its first tab's id,
// so that the pane goes where the tabbed pane was, and the tabbed pane's record.
struct KvoSliderRecord::Node {
    int leftId = 0, rightId = 0;  // 0: no pane on that side
    std::shared_ptr<KvoTabbedRecord> leftTabs, rightTabs;
    std::unique_ptr<KvoSliderRecord> slider;
    std::unique_ptr<Node> left, right;
};

// The parts of a dock manager's layout value.
struct KvoDockLayout {
    // A tabbed pane that cannot float, by its own id, and its tab window's record.
    struct FixedTabs {
        int id = 0;
        std::vector<BYTE> tabWindow;
    };
    std::vector<FixedTabs> fixedTabs;
    struct Entry {
        int paneId = 0;                           // a pane entry
        std::unique_ptr<KvoSliderRecord> slider;  // or a slider entry
    };
    std::vector<Entry> entries;  // in the order of the dock manager's list when saved
    // A pane in auto-hide mode: its edge, its rectangle (screen coordinates) and the group
    // flags of its strip (first, last, active in its group).
    struct AutoHide {
        int id = -1;
        DWORD alignment = 0;
        BOOL visible = TRUE;
        std::vector<int> tabbedIds;
        CRect rect;
        BOOL groupFlags[3] = {TRUE, TRUE, TRUE};
    };
    std::vector<AutoHide> autoHide;
    std::vector<KvoMiniFrameRecord> miniFrames;  // their styles already masked
};

// The section of tabbed panes that cannot float, as the layout stores it.
void KvoWriteFixedTabs(KvoLayoutWriter& writer, const std::vector<KvoDockLayout::FixedTabs>& records);

// Auto-hide records as the layout stores them.
void KvoWriteAutoHide(KvoLayoutWriter& writer, const std::vector<KvoDockLayout::AutoHide>& records);

// Floating frames as the layout stores them.
void KvoWriteMiniFrames(KvoLayoutWriter& writer, const std::vector<KvoMiniFrameRecord>& frames);

// Reading and writing slider records (shared by the dock manager's value).
void KvoReadSliderRecord(KvoLayoutReader& reader, KvoSliderRecord& record, int depth = 0);
void KvoWriteSliderRecord(KvoLayoutWriter& writer, const KvoSliderRecord& record);
// A group's tree alone: the root node, the pane count and ids.
void KvoReadContainerTree(KvoLayoutReader& reader, KvoSliderRecord& record, int depth = 0);
void KvoWriteContainerTree(KvoLayoutWriter& writer, const KvoSliderRecord& record);
// Reads a whole value; throws KvoLayoutError when it is damaged in any way.
KvoDockLayout KvoReadDockLayout(const BYTE* data, size_t size);

class CKvoPBaseTabbedBar;
class CKvoPDockManager;
class CKvoPDockingControlBar;
// The record of a tabbed pane with tabs; null for one without (DockLayoutTabs.cpp).
std::shared_ptr<KvoTabbedRecord> KvoMakeTabbedRecord(CKvoPBaseTabbedBar& tabbed);
// After a layout was read: the pane that stands where a tabbed pane was takes the other
// panes of its tabs back, in their saved order, with their labels and active tab; the
// tabbed pane takes its own record back and shows or hides by it. Answers
// the tabbed pane, or null when no other pane of it is left.
CKvoPBaseTabbedBar* KvoRestoreTabbedPane(CKvoPDockManager* pManager, CKvoPDockingControlBar* pFirst,
                                         const KvoTabbedRecord& record);
// A tabbed pane's tab window takes a record read with a layout (labels, order, active tab);
// FALSE when there is no tab window or the record does not read.
BOOL KvoApplyTabWindowRecord(CKvoPBaseTabbedBar* pTabbed, const std::vector<BYTE>& tabWindow);
// Before a tree is rebuilt: a tabbed pane whose first tab's pane is gone stands under the
// first of its other tabs that exists (in the tree and in the pane list).
void KvoPickTabbedStandIns(KvoSliderRecord& record, const std::function<bool(int)>& exists);
// Every side of a stored tree that held a tabbed pane, depth first: the id of the pane that
// stands for it, and its record.
void KvoForEachTabbedSide(const KvoSliderRecord::Node* pNode,
                          const std::function<void(int, const KvoTabbedRecord&)>& each);
