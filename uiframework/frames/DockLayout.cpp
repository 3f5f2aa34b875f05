/*
 * Turns the docking layout value into the records of DockLayout.h and back. KvoLayoutReader hands
 * out 32-bit and 16-bit values and byte runs only while enough bytes are left, throwing
 * KvoLayoutError otherwise, and its Count caps a count by the bytes left divided by the least size
 * of one item. KvoReadDockLayout walks the sections in stored order, and slider records and group
 * trees recurse through KvoReadSliderRecord, KvoReadContainerTree and ReadNode with a depth
 * bounded below. The writers emit each record's fields in the order the readers take them.
 */
#include "uiframework/frames/DockLayout.h"
#include <algorithm>
#include <cstring>
#include "platform/Archive.h"
#include "platform/File.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/DockingDefs.h"
#include "uiframework/frames/Slider.h"

namespace {

// Containers nest no deeper than this; a deeper value is damaged.
constexpr int kMaxTreeDepth = 32;
// A slider thicker than this is not one the framework made.
constexpr int kMaxSliderWidth = 64;
// The bits a stored slider style may carry.
constexpr DWORD kSliderStyleMask = WS_CHILD | WS_VISIBLE | KvoSliderHorz | KvoSliderVert;
constexpr size_t kNodeMinBytes = 5 * 4;

// True only for exactly one of the four edge flags; no bits, or two edges together, fail.
bool IsOneSide(DWORD alignment) {
    return alignment == CBRS_ALIGN_LEFT || alignment == CBRS_ALIGN_TOP || alignment == CBRS_ALIGN_RIGHT ||
           alignment == CBRS_ALIGN_BOTTOM;
}

// Compared exactly with the stored name and written without a terminator, its length going before
// it.
const char kTabbedBarClass[] = "CKvoPTabbedControlBar";
// Schema 3 keeps the tabbed pane's own record after its style; schema 2 went on with the
// tab window's record at once.
const WORD kTabbedBarSchema = 3;
const WORD kTabbedBarSchemaWithoutOwnRecord = 2;

// 0 marks an empty side and -1 a tabbed pane, so neither can name a pane.
bool IsPaneId(int id) {
    return id != 0 && id != -1;
}

// A tabbed pane's record, after its -1: tab ids, class, style and the tab window's record.
std::shared_ptr<KvoTabbedRecord> ReadTabbed(KvoLayoutReader& reader) {
    auto record = std::make_shared<KvoTabbedRecord>();
    // Each tab id takes 4 bytes, so with 12 bytes left a count above 3 throws before the loop;
    // ids.front() later relies on the count being at least 1.
    const int tabs = reader.Count(4);
    if (tabs < 1) throw KvoLayoutError("a tabbed pane without tabs");
    for (int i = 0; i < tabs; ++i) {
        const int id = reader.Int();
        if (!IsPaneId(id)) throw KvoLayoutError("tab id");
        record->ids.push_back(id);
    }
    // Only the new-class tag is taken here; a reference to an earlier class is refused.
    if (reader.Word() != 0xFFFF) throw KvoLayoutError("tabbed pane class");
    const WORD schema = reader.Word();
    if (schema != kTabbedBarSchema && schema != kTabbedBarSchemaWithoutOwnRecord)
        throw KvoLayoutError("tabbed pane schema");
    const WORD length = reader.Word();
    if (reader.Chars(length) != kTabbedBarClass) throw KvoLayoutError("tabbed pane class");
    record->style = (DWORD)reader.Int();
    // A schema 2 record leaves ownRecord empty, and KvoRestoreTabbedPane skips the own record
    // unless its size is exactly kOwnRecordBytes.
    if (schema == kTabbedBarSchema) {
        const std::string own = reader.Chars(KvoTabbedRecord::kOwnRecordBytes);
        record->ownRecord.assign(own.begin(), own.end());
    }
    // A length of 1 per item means the tab window's record can never claim more bytes than are
    // left.
    const int bytes = reader.Count(1);
    const std::string data = reader.Chars((size_t)bytes);
    record->tabWindow.assign(data.begin(), data.end());
    // The tab window's record is read through once here, so that a damaged one refuses the
    // value now rather than half-way through rebuilding the layout.
    try {
        // A KvoLayoutError thrown inside this try is not a CArchiveException pointer, so it passes
        // the catch and leaves unchanged.
        CMemFile file(record->tabWindow.data(), (UINT)record->tabWindow.size());
        CArchive ar(&file, CArchive::load);
        std::vector<KvoTabSavedRecord> saved;
        int active = 0, location = 0;
        CKvoPBaseTabWnd::ReadSavedTabs(ar, saved, active, location);
        // The stored length must match what the tab window reads exactly; spare bytes would hide a
        // damaged record.
        if (ar.GetBytesLeft() != 0) throw KvoLayoutError("bytes after the tab window's record");
    } catch (CArchiveException* e) {
        e->Delete();
        throw KvoLayoutError("tab window record");
    }
    return record;
}

// Always writes schema 3, so the tabbed pane's own record always follows its style.
void WriteTabbed(KvoLayoutWriter& writer, const KvoTabbedRecord& record) {
    writer.Int((INT32)record.ids.size());
    for (int id : record.ids) writer.Int(id);
    writer.Word(0xFFFF);
    writer.Word(kTabbedBarSchema);
    writer.Word((WORD)std::strlen(kTabbedBarClass));
    writer.Chars(kTabbedBarClass);
    writer.Int((INT32)record.style);
    std::vector<BYTE> own = record.ownRecord;
    // Pads a shorter record with zeros and cuts a longer one, so exactly 56 bytes go out, as
    // ReadTabbed reads them.
    own.resize(KvoTabbedRecord::kOwnRecordBytes);  // a record that never had one writes zeros
    writer.bytes.insert(writer.bytes.end(), own.begin(), own.end());
    writer.Int((INT32)record.tabWindow.size());
    writer.bytes.insert(writer.bytes.end(), record.tabWindow.begin(), record.tabWindow.end());
}

// One side of a node: 0, a pane id, or -1 and a tabbed pane's record (kept in memory under
// its first tab's id).
void ReadSide(KvoLayoutReader& reader, int& id, std::shared_ptr<KvoTabbedRecord>& tabs) {
    // Any value other than -1, including 0, is taken as it stands.
    id = reader.Int();
    if (id != -1) return;
    tabs = ReadTabbed(reader);
    id = tabs->ids.front();
}

void WriteSide(KvoLayoutWriter& writer, int id, const std::shared_ptr<KvoTabbedRecord>& tabs) {
    // A record without ids writes the plain id, so -1 never precedes a tab list the reader would
    // refuse as empty.
    if (!tabs || tabs->ids.empty()) {
        writer.Int(id);
        return;
    }
    writer.Int(-1);
    WriteTabbed(writer, *tabs);
}

std::unique_ptr<KvoSliderRecord::Node> ReadNode(KvoLayoutReader& reader, int depth) {
    // Each nested node or slider adds one to depth, so a chain of more than 32 levels refuses the
    // value instead of exhausting the stack.
    if (depth > kMaxTreeDepth) throw KvoLayoutError("containers nested too deeply");
    auto node = std::make_unique<KvoSliderRecord::Node>();
    ReadSide(reader, node->leftId, node->leftTabs);
    ReadSide(reader, node->rightId, node->rightTabs);
    // 0 means no slider record follows; any other value is followed by a whole slider record.
    int sliderId = reader.Int();
    if (sliderId != 0) {
        node->slider = std::make_unique<KvoSliderRecord>();
        KvoReadSliderRecord(reader, *node->slider, depth + 1);
        // A default slider would already have read its own tree at this point; it is still
        // refused.
        if (node->slider->isDefault) throw KvoLayoutError("a default slider inside a container");
    }
    // Only 0 and 1 are accepted, so stray bytes read as a flag are caught early.
    int hasLeft = reader.Int();
    if (hasLeft != 0 && hasLeft != 1) throw KvoLayoutError("bad container flag");
    if (hasLeft) node->left = ReadNode(reader, depth + 1);
    int hasRight = reader.Int();
    if (hasRight != 0 && hasRight != 1) throw KvoLayoutError("bad container flag");
    if (hasRight) node->right = ReadNode(reader, depth + 1);
    return node;
}

// Writes the fields in ReadNode's order: both sides, slider id and record, then each child with
// its flag.
void WriteNode(KvoLayoutWriter& writer, const KvoSliderRecord::Node& node) {
    WriteSide(writer, node.leftId, node.leftTabs);
    WriteSide(writer, node.rightId, node.rightTabs);
    writer.Int(node.slider ? node.slider->id : 0);
    if (node.slider) KvoWriteSliderRecord(writer, *node.slider);
    writer.Int(node.left ? 1 : 0);
    if (node.left) WriteNode(writer, *node.left);
    writer.Int(node.right ? 1 : 0);
    if (node.right) WriteNode(writer, *node.right);
}

const WORD kNewClassTag = 0xFFFF;
const WORD kClassTag = 0x8000;
const char kMiniFrameClass[] = "CKvoPMiniFrameWnd";
const char kMultiMiniFrameClass[] = "CKvoPMultiMiniFrameWnd";
// Style, four rectangle edges, visible, bar id, buttons and pinned: 9 values of 4 bytes.
const size_t kMiniFrameRecordBytes = 9 * 4;

}  // namespace

INT32 KvoLayoutReader::Int() {
    // Compares the bytes left rather than adding to m_pos, so the check cannot overflow; every
    // reader checks before moving, so m_pos never passes m_size.
    if (m_size - m_pos < 4) throw KvoLayoutError("value ends too early");
    INT32 v;
    std::memcpy(&v, m_data + m_pos, 4);
    m_pos += 4;
    return v;
}

int KvoLayoutReader::Count(size_t minItemBytes) {
    INT32 n = Int();
    // minItemBytes 0 leaves the count uncapped; dividing instead of multiplying avoids overflow,
    // e.g. 20 bytes left and 8 per item allow at most 2.
    if (n < 0 || (minItemBytes && (size_t)n > Remaining() / minItemBytes)) throw KvoLayoutError("count too large");
    return n;
}

WORD KvoLayoutReader::Word() {
    if (m_size - m_pos < 2) throw KvoLayoutError("value ends too early");
    WORD v;
    std::memcpy(&v, m_data + m_pos, 2);
    m_pos += 2;
    return v;
}

void KvoLayoutReader::Skip(size_t n) {
    if (m_size - m_pos < n) throw KvoLayoutError("value ends too early");
    m_pos += n;
}

std::string KvoLayoutReader::Chars(size_t n) {
    if (m_size - m_pos < n) throw KvoLayoutError("value ends too early");
    // The string holds exactly n bytes, zero bytes included.
    std::string text(reinterpret_cast<const char*>(m_data + m_pos), n);
    m_pos += n;
    return text;
}

// Edges in the order left, top, right, bottom, taken as stored.
CRect KvoLayoutReader::Rect() {
    CRect r;
    r.left = Int();
    r.top = Int();
    r.right = Int();
    r.bottom = Int();
    return r;
}

void KvoLayoutWriter::Word(WORD v) {
    // Low byte first, matching the reader's memcpy on a little-endian machine.
    bytes.push_back((BYTE)(v & 0xFF));
    bytes.push_back((BYTE)(v >> 8));
}

void KvoLayoutWriter::Chars(const char* text) {
    // No terminator is written; callers put the length first.
    for (const char* c = text; *c; ++c) bytes.push_back((BYTE)*c);
}

void KvoLayoutWriter::Int(INT32 v) {
    BYTE b[4];
    std::memcpy(b, &v, 4);
    bytes.insert(bytes.end(), b, b + 4);
}

void KvoLayoutWriter::Rect(const RECT& r) {
    Int(r.left);
    Int(r.top);
    Int(r.right);
    Int(r.bottom);
}

void KvoReadSliderRecord(KvoLayoutReader& reader, KvoSliderRecord& record, int depth) {
    // All fields are read before any is checked, so the checks below see the whole fixed part.
    record.alignment = (DWORD)reader.Int();
    record.barVisible = reader.Int() != 0;
    record.id = reader.Int();
    record.step = reader.Int();
    record.rect = reader.Rect();
    record.visible = reader.Int() != 0;
    DWORD style = (DWORD)reader.Int();
    record.style = style & kSliderStyleMask;
    record.width = reader.Int();
    int isDefault = reader.Int();
    record.minOffset = reader.Int();
    record.maxOffset = reader.Int();
    // Any bit outside kSliderStyleMask refuses the record rather than being dropped silently.
    if (style != record.style) throw KvoLayoutError("slider style with foreign bits");
    // Exactly one of the two orientation bits must be set.
    if (!(record.style & (KvoSliderHorz | KvoSliderVert)) ||
        (record.style & (KvoSliderHorz | KvoSliderVert)) == (KvoSliderHorz | KvoSliderVert))
        throw KvoLayoutError("slider without one orientation");
    if (record.width <= 0 || record.width > kMaxSliderWidth) throw KvoLayoutError("slider width");
    if (isDefault != 0 && isDefault != 1) throw KvoLayoutError("bad default flag");
    // Width or height is negative when right is left of left or bottom above top.
    if (record.rect.Width() < 0 || record.rect.Height() < 0) throw KvoLayoutError("slider rectangle");
    record.isDefault = isDefault;
    if (!record.isDefault) return;
    // The alignment must be a single edge and carry no other bit.
    if (!IsOneSide(record.alignment & CBRS_ALIGN_ANY) || (record.alignment & ~CBRS_ALIGN_ANY))
        throw KvoLayoutError("slider alignment");
    // Passes depth unchanged; KvoReadContainerTree adds one for the root node.
    KvoReadContainerTree(reader, record, depth);
}

void KvoReadContainerTree(KvoLayoutReader& reader, KvoSliderRecord& record, int depth) {
    record.root = ReadNode(reader, depth + 1);
    // Each pane entry takes at least 4 bytes; plain ids are taken as stored.
    int panes = reader.Count(4);
    for (int i = 0; i < panes; ++i) {
        int id = reader.Int();
        if (id == -1) {
            // A tabbed pane, by its first tab's id.
            id = reader.Int();
            if (!IsPaneId(id)) throw KvoLayoutError("tab id");
            record.tabbedIds.push_back(id);
        }
        record.paneIds.push_back(id);
    }
}

void KvoWriteSliderRecord(KvoLayoutWriter& writer, const KvoSliderRecord& record) {
    // Same field order as KvoReadSliderRecord reads.
    writer.Int((INT32)record.alignment);
    writer.Int(record.barVisible);
    writer.Int(record.id);
    writer.Int(record.step);
    writer.Rect(record.rect);
    writer.Int(record.visible);
    writer.Int((INT32)record.style);
    writer.Int(record.width);
    writer.Int(record.isDefault);
    writer.Int(record.minOffset);
    writer.Int(record.maxOffset);
    if (record.isDefault) KvoWriteContainerTree(writer, record);
}

void KvoWriteContainerTree(KvoLayoutWriter& writer, const KvoSliderRecord& record) {
    // A default slider without a tree writes a node with two zero sides, no slider and no
    // children, which reads back as an empty root.
    static const KvoSliderRecord::Node empty;
    WriteNode(writer, record.root ? *record.root : empty);
    writer.Int((INT32)record.paneIds.size());
    for (int id : record.paneIds) {
        // Ids listed in tabbedIds get the -1 marker before them, as KvoReadContainerTree expects.
        if (std::find(record.tabbedIds.begin(), record.tabbedIds.end(), id) != record.tabbedIds.end()) writer.Int(-1);
        writer.Int(id);
    }
}

void KvoWriteMiniFrames(KvoLayoutWriter& writer, const std::vector<KvoMiniFrameRecord>& frames) {
    writer.Int((INT32)frames.size());
    // Every archive object (class or frame) takes the next index, from 1.
    int nextIndex = 1, frameClass = 0, groupClass = 0;
    for (const KvoMiniFrameRecord& r : frames) {
        // For example, a first plain frame makes its class index 1 and itself 2, a second plain
        // frame refers to tag 0x8000 | 1 and takes 3, and a first group frame makes class index 4
        // and itself 5.
        int& index = r.group ? groupClass : frameClass;
        if (!index) {
            const char* name = r.group ? kMultiMiniFrameClass : kMiniFrameClass;
            writer.Word(kNewClassTag);
            writer.Word(2);
            writer.Word((WORD)std::strlen(name));
            writer.Chars(name);
            index = nextIndex++;
        } else {
            writer.Word((WORD)(kClassTag | index));
        }
        ++nextIndex;
        writer.Int((INT32)r.style);
        writer.Rect(r.rect);
        writer.Int(r.visible ? 1 : 0);
        writer.Int(r.barId);
        writer.Int((INT32)r.buttons);
        writer.Int(r.pinned ? 1 : 0);
        // A group frame's record goes on with its tree, read back by KvoReadContainerTree.
        if (r.group) KvoWriteContainerTree(writer, *r.group);
    }
}

KvoDockLayout KvoReadDockLayout(const BYTE* data, size_t size) {
    KvoLayoutReader reader(data, size);
    KvoDockLayout layout;
    // Tabbed panes that cannot float: the tab window's record carries no length of its own,
    // so it is read through to find where it ends.
    const int fixed = reader.Count(8);
    // Each pane takes at least its id and 4 bytes of tab window record.
    for (int i = 0; i < fixed; ++i) {
        KvoDockLayout::FixedTabs record;
        record.id = reader.Int();
        if (!IsPaneId(record.id)) throw KvoLayoutError("tabbed pane id");
        size_t used = 0;
        try {
            // The archive loads from all remaining bytes; how much the tab window consumed comes
            // from what it leaves.
            CMemFile file(const_cast<BYTE*>(reader.Position()), (UINT)reader.Remaining());
            CArchive ar(&file, CArchive::load);
            std::vector<KvoTabSavedRecord> saved;
            int active = 0, location = 0;
            CKvoPBaseTabWnd::ReadSavedTabs(ar, saved, active, location);
            // For example, 100 bytes remaining with 60 left after reading gives a record of 40
            // bytes.
            used = (size_t)(reader.Remaining() - ar.GetBytesLeft());
        } catch (CArchiveException* e) {
            e->Delete();
            throw KvoLayoutError("tab window record");
        }
        // Copies just the consumed bytes before skipping them, since Position() moves with the
        // skip.
        record.tabWindow.assign(reader.Position(), reader.Position() + used);
        reader.Skip(used);
        layout.fixedTabs.push_back(std::move(record));
    }
    // Each entry takes at least its kind and one value.
    int entries = reader.Count(8);
    std::vector<KvoDockLayout::Entry> fromTail;
    for (int i = 0; i < entries; ++i) {
        KvoDockLayout::Entry entry;
        int kind = reader.Int();
        if (kind == 1) {
            entry.paneId = reader.Int();
            // A tabbed pane, by its first tab's id.
            if (entry.paneId == -1 && !IsPaneId(entry.paneId = reader.Int())) throw KvoLayoutError("tab id");
        } else if (kind == 0) {
            entry.slider = std::make_unique<KvoSliderRecord>();
            KvoReadSliderRecord(reader, *entry.slider);
            // Only a default slider carries a group tree, so only one may stand at the top level.
            if (!entry.slider->isDefault) throw KvoLayoutError("an inner slider at the top level");
        } else {
            throw KvoLayoutError("unknown entry kind");
        }
        fromTail.push_back(std::move(entry));
    }
    // Entries were written from the tail of the list.
    for (auto it = fromTail.rbegin(); it != fromTail.rend(); ++it) layout.entries.push_back(std::move(*it));
    // Floating frames: the class is read once by name and then referred to by its index;
    // every archive object (class or frame) takes the next index, from 1.
    const int frames = reader.Count(2 + kMiniFrameRecordBytes);
    int nextIndex = 1, frameClass = 0, groupClass = 0;
    for (int i = 0; i < frames; ++i) {
        const WORD tag = reader.Word();
        bool group = false;
        if (tag == kNewClassTag) {
            reader.Word();  // schema
            const WORD length = reader.Word();
            const std::string name = reader.Chars(length);
            group = name == kMultiMiniFrameClass;
            int& index = group ? groupClass : frameClass;
            // A class already introduced, or a name other than the two frame classes, refuses the
            // value.
            if (index || (!group && name != kMiniFrameClass)) throw KvoLayoutError("floating frame class");
            index = nextIndex++;
        } else if (frameClass && tag == (kClassTag | frameClass)) {
        } else if (groupClass && tag == (kClassTag | groupClass)) {
            group = true;
        } else {
            throw KvoLayoutError("floating frame class reference");
        }
        // The frame object itself takes the index after its class, matching KvoWriteMiniFrames.
        ++nextIndex;
        KvoMiniFrameRecord record;
        // The stored style is passed through SafeStyle before it is kept.
        record.style = KvoMiniFrameRecord::SafeStyle((DWORD)reader.Int());
        record.rect = reader.Rect();
        record.visible = reader.Int() != 0;
        record.barId = reader.Int();
        record.buttons = (DWORD)reader.Int();
        record.pinned = reader.Int() != 0;
        // Reversed edges are swapped rather than refused.
        record.rect.NormalizeRect();
        if (group) {
            record.group = std::make_shared<KvoSliderRecord>();
            KvoReadContainerTree(reader, *record.group);
        }
        layout.miniFrames.push_back(record);
    }
    // Id, alignment, visible, id count, four rectangle edges and three group flags: 11 values.
    int autoHide = reader.Count(11 * 4);
    for (int i = 0; i < autoHide; ++i) {
        KvoDockLayout::AutoHide record;
        record.id = reader.Int();
        record.alignment = (DWORD)reader.Int();
        record.visible = reader.Int() != 0;
        int ids = reader.Count(4);
        for (int k = 0; k < ids; ++k)
            if (int id = reader.Int(); id != -1) record.tabbedIds.push_back(id);
        record.rect = reader.Rect();
        record.rect.NormalizeRect();
        for (BOOL& flag : record.groupFlags) flag = reader.Int() != 0;
        // Checked after the whole record is read; the alignment must be exactly one edge.
        if (!IsOneSide(record.alignment)) throw KvoLayoutError("auto-hide alignment");
        layout.autoHide.push_back(record);
    }
    // Bytes left over mean the value is not one this reader understands.
    if (reader.Remaining() != 0) throw KvoLayoutError("bytes after the layout");
    return layout;
}

// Writes each record in the order KvoReadDockLayout reads auto-hide records.
void KvoWriteAutoHide(KvoLayoutWriter& writer, const std::vector<KvoDockLayout::AutoHide>& records) {
    writer.Int((INT32)records.size());
    for (const KvoDockLayout::AutoHide& record : records) {
        writer.Int(record.id);
        writer.Int((INT32)record.alignment);
        writer.Int(record.visible ? 1 : 0);
        writer.Int((INT32)record.tabbedIds.size());
        for (int id : record.tabbedIds) writer.Int(id);
        writer.Rect(record.rect);
        for (BOOL flag : record.groupFlags) writer.Int(flag ? 1 : 0);
    }
}

void KvoWriteFixedTabs(KvoLayoutWriter& writer, const std::vector<KvoDockLayout::FixedTabs>& records) {
    writer.Int((INT32)records.size());
    for (const KvoDockLayout::FixedTabs& record : records) {
        writer.Int(record.id);
        // No length goes before the record; the reader finds where it ends by reading it through.
        writer.bytes.insert(writer.bytes.end(), record.tabWindow.begin(), record.tabWindow.end());
    }
}
