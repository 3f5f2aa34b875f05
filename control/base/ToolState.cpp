#include "control/base/ToolState.h"

#include "control/base/DocumentHost.h"

#include "control/base/LangBinding.h"
#include "control/res/CursorIds.h"
#include "platform/Wnd.h"

namespace {

// What a code shows: a cursor resource of the control, or a system cursor.
enum class System { None, Arrow, SizeNWSE, SizeAll };
struct CursorEntry {
    uint32_t code;
    UINT resource;  // 0 for a system cursor
    System system;
};

constexpr CursorEntry kCursorTable[] = {
    {0x1, IDC_COPY, System::None},
    {0x1000001, IDC_PICTURE_MOVE, System::None},
    {0x1000002, IDC_PICTURE_ROTATE, System::None},
    {0x1000003, IDC_PICTURE_CORNER, System::None},
    {0x2000001, IDC_SHAPE_MOVE, System::None},
    {0x2000002, IDC_SHAPE_ROTATE, System::None},
    {0x2000003, IDC_SHAPE_SHADOW, System::None},
    {0x2000004, 0, System::SizeNWSE},
    {0x2000005, IDC_SHAPE_CORNER, System::None},
    {0x3000001, IDC_TEXTBOX_MOVE, System::None},
    {0x3000002, IDC_TEXTBOX_ROTATE, System::None},
    {0x3000003, IDC_TEXTBOX_SHADOW, System::None},
    {0x3000004, IDC_TEXTBOX_HANDLE, System::None},
    {0x3000006, IDC_TEXTBOX_CORNER, System::None},
    {0x4000001, IDC_TABLE_MOVE, System::None},
    {0x4000002, IDC_TABLE_ROW_RIGHT, System::None},
    {0x4000003, IDC_TABLE_ROW_LEFT, System::None},
    {0x4000004, IDC_TABLE_COLUMN_UP, System::None},
    {0x4000005, IDC_TABLE_COLUMN_DOWN, System::None},
    {0x4000006, IDC_TABLE_ROW_BORDER, System::None},
    {0x4000007, IDC_TABLE_COLUMN_BORDER, System::None},
    {0x4000009, IDC_TABLE_CORNER, System::None},
    {0x5000001, IDC_CHART_MOVE, System::None},
    {0x5000002, IDC_CHART_HANDLE, System::None},
    {0x5000003, IDC_CHART_HANDLE, System::None},
    {0x5000004, IDC_CHART_CORNER, System::None},
    {0x6000001, IDC_AUDIO_MOVE, System::None},
    {0x6000002, IDC_AUDIO_HANDLE, System::None},
    {0x6000003, IDC_AUDIO_HANDLE, System::None},
    {0x6000004, IDC_AUDIO_CORNER, System::None},
    {0x7000001, IDC_VIDEO_MOVE, System::None},
    {0x7000002, IDC_VIDEO_HANDLE, System::None},
    {0x7000003, IDC_VIDEO_HANDLE, System::None},
    {0x7000004, IDC_VIDEO_CORNER, System::None},
    {0x8000001, IDC_STROKEANIM_MOVE, System::None},
    {0x8000002, IDC_STROKEANIM_HANDLE, System::None},
    {0x8000003, IDC_STROKEANIM_HANDLE, System::None},
    {0x8000004, IDC_STROKEANIM_CORNER, System::None},
    {0x9000001, 0, System::SizeAll},
    {0xA000001, IDC_ROW_SELECT, System::None},
    {0xA000002, IDC_COLUMN_SELECT, System::None},
    {0xB000001, IDC_PEN, System::None},
    {0xC000001, IDC_ERASER_RECT, System::None},
    {0xC000002, IDC_ERASER_SMALL, System::None},
    {0xC000003, IDC_ERASER_LARGE, System::None},
    {0xC000004, IDC_ERASER_STROKE, System::None},
    {0xD000001, IDC_PAGE_ZOOM, System::None},
    {0xD000002, IDC_PAGE_MOVE, System::None},
    {0xF000001, 0, System::SizeAll},
};

// The handle and vertex groups, tested on the whole top byte before the table.
struct CursorGroup {
    uint32_t topByte;
    UINT resource;
};
constexpr CursorGroup kCursorGroups[] = {
    {0x10, IDC_PICTURE_HANDLE},
    {0x20, IDC_SHAPE_VERTEX},
    {0x30, IDC_TEXTBOX_HANDLE},
};

// Every resource cursor of the control.
constexpr UINT kCursorResources[] = {
    IDC_ROW_SELECT,
    IDC_COLUMN_SELECT,
    IDC_AUDIO_HANDLE,
    IDC_AUDIO_MOVE,
    IDC_CHART_HANDLE,
    IDC_CHART_MOVE,
    IDC_SHAPE_VERTEX,
    IDC_SHAPE_MOVE,
    IDC_SHAPE_ROTATE,
    IDC_SHAPE_SHADOW,
    IDC_PICTURE_HANDLE,
    IDC_PICTURE_MOVE,
    IDC_PICTURE_ROTATE,
    IDC_STROKEANIM_HANDLE,
    IDC_STROKEANIM_MOVE,
    IDC_TABLE_COLUMN_DOWN,
    IDC_TABLE_COLUMN_BORDER,
    IDC_TABLE_ROW_RIGHT,
    IDC_TABLE_MOVE,
    IDC_TABLE_ROW_LEFT,
    IDC_TABLE_ROW_BORDER,
    IDC_TABLE_COLUMN_UP,
    IDC_TEXTBOX_HANDLE,
    IDC_TEXTBOX_MOVE,
    IDC_TEXTBOX_ROTATE,
    IDC_TEXTBOX_SHADOW,
    IDC_VIDEO_HANDLE,
    IDC_VIDEO_MOVE,
    IDC_ERASER_RECT,
    IDC_ERASER_SMALL,
    IDC_ERASER_LARGE,
    IDC_ERASER_STROKE,
    IDC_PEN,
    IDC_COPY,
    IDC_AUDIO_CORNER,
    IDC_CHART_CORNER,
    IDC_SHAPE_CORNER,
    IDC_PICTURE_CORNER,
    IDC_STROKEANIM_CORNER,
    IDC_TABLE_CORNER,
    IDC_TEXTBOX_CORNER,
    IDC_VIDEO_CORNER,
    IDC_PAGE_MOVE,
    IDC_PAGE_ZOOM,
};
static_assert(sizeof(kCursorResources) / sizeof(kCursorResources[0]) == 44);

HCURSOR SystemArrow() {
    return LoadCursorW(nullptr, IDC_ARROW);
}

}  // namespace

CToolState& GetToolState() {
    static CToolState state;
    return state;
}

void CToolState::LoadCursors(CWnd* owner) {
    LoadCursorsFrom(owner, GetOwnResourceHandle());
}

void CToolState::LoadCursorsFrom(CWnd* owner, HINSTANCE module) {
    m_pOwner = owner;
    m_arrow = SystemArrow();
    auto orArrow = [this](HCURSOR cursor) { return cursor ? cursor : m_arrow; };
    m_sizeNWSE = orArrow(LoadCursorW(nullptr, IDC_SIZENWSE));
    m_sizeAll = orArrow(LoadCursorW(nullptr, IDC_SIZEALL));
    m_cursors.clear();
    for (UINT id : kCursorResources)
        m_cursors[id] = orArrow(module ? LoadCursorW(module, MAKEINTRESOURCEW(id)) : nullptr);
}

HCURSOR CToolState::Loaded(UINT resource) const {
    auto it = m_cursors.find(resource);
    HCURSOR cursor = it != m_cursors.end() ? it->second : nullptr;
    if (!cursor) cursor = m_arrow ? m_arrow : SystemArrow();
    return cursor;
}

HCURSOR CToolState::CursorFor(uint32_t code, uint32_t& normalised) const {
    uint32_t top = code >> 24;
    for (const CursorGroup& group : kCursorGroups) {
        if (top == group.topByte) {
            normalised = group.topByte << 24;
            return Loaded(group.resource);
        }
    }
    for (const CursorEntry& entry : kCursorTable) {
        if (entry.code != code) continue;
        normalised = code;
        switch (entry.system) {
        case System::SizeNWSE: return m_sizeNWSE ? m_sizeNWSE : LoadCursorW(nullptr, IDC_SIZENWSE);
        case System::SizeAll: return m_sizeAll ? m_sizeAll : LoadCursorW(nullptr, IDC_SIZEALL);
        default: return Loaded(entry.resource);
        }
    }
    normalised = 0;
    return m_arrow ? m_arrow : SystemArrow();
}

bool CToolState::SetCursorFor(uint32_t code, bool force) {
    if (!force && code == m_currentCode) return false;
    uint32_t normalised = 0;
    HCURSOR cursor = CursorFor(code, normalised);
    if (!force && normalised == m_currentCode) return false;
    m_currentCode = normalised;
    ::SetCursor(cursor);
    return true;
}

void CToolState::EnableCaret() {
    m_caretEnabled = 1;
    // A frame that shows documents is their host: its canvas repaints.
    CDocumentHost* host = dynamic_cast<CDocumentHost*>(m_pOwner);
    if (host && host->GetCanvas()) host->Redraw();
}

void CToolState::DisableCaret() {
    m_caretEnabled = 0;
    CDocumentHost* host = dynamic_cast<CDocumentHost*>(m_pOwner);
    CWnd* canvas = host ? host->GetCanvas() : nullptr;
    if (canvas) {
        ::HideCaret(canvas->GetSafeHwnd());
        ::DestroyCaret();
    }
}
