/*
 * Turns hit codes and tool codes into mouse cursors and keeps the caret switch, in one instance
 * shared through GetToolState. LoadCursorsFrom must run first: it caches the system arrow and
 * sizing cursors and fills the map from resource id to handle. Until then every lookup falls back
 * to the system arrow. CursorFor tests the handle and vertex groups by top byte, then the
 * exact-code table. SetCursorFor keeps the normalised code of the cursor last set, so repeated
 * mouse moves over the same target do not set it again. The caret switch reaches the owner's
 * canvas only through CDocumentHost.
 */
#include "control/base/ToolState.h"

#include "control/base/DocumentHost.h"
#include "control/base/HitCodes.h"

#include "control/base/LangBinding.h"
#include "control/res/CursorIds.h"
#include "platform/Wnd.h"

namespace {

// What a code shows: a cursor resource of the control, or a system cursor.
enum class System { None, Arrow, SizeNWSE, SizeAll };
// An entry with System::None shows its resource cursor; the entries for SizeNWSE and SizeAll carry
// resource 0 and show the cached system cursor instead.
struct CursorEntry {
    uint32_t code;
    UINT resource;  // 0 for a system cursor
    System system;
};

// Matched by exact equality in order, and the first match wins. Each media entry ORs a group code
// with a part code, so every group and part pair is its own code. Several codes share one
// resource, such as both chart handles sharing IDC_CHART_HANDLE.
constexpr CursorEntry kCursorTable[] = {
    {hit::kCtrlOverEmpty, IDC_COPY, System::None},
    {hit::kPictureBody, IDC_PICTURE_MOVE, System::None},
    {hit::kPictureRotate, IDC_PICTURE_ROTATE, System::None},
    {hit::kPictureCorner, IDC_PICTURE_CORNER, System::None},
    {hit::kShapeBody, IDC_SHAPE_MOVE, System::None},
    {hit::kShapeRotate, IDC_SHAPE_ROTATE, System::None},
    {hit::kShapeShadow, IDC_SHAPE_SHADOW, System::None},
    {hit::kShapeSize, 0, System::SizeNWSE},
    {hit::kShapeCorner, IDC_SHAPE_CORNER, System::None},
    {hit::kTextBoxMove, IDC_TEXTBOX_MOVE, System::None},
    {hit::kTextBoxRotate, IDC_TEXTBOX_ROTATE, System::None},
    {hit::kTextBoxShadow, IDC_TEXTBOX_SHADOW, System::None},
    {hit::kTextBoxSecondCorner, IDC_TEXTBOX_HANDLE, System::None},
    {hit::kTextBoxCorner, IDC_TEXTBOX_CORNER, System::None},
    {hit::kTableGrip, IDC_TABLE_MOVE, System::None},
    {hit::kTableLeftMargin, IDC_TABLE_ROW_RIGHT, System::None},
    {hit::kTableRightMargin, IDC_TABLE_ROW_LEFT, System::None},
    {hit::kTableTopMargin, IDC_TABLE_COLUMN_UP, System::None},
    {hit::kTableBottomMargin, IDC_TABLE_COLUMN_DOWN, System::None},
    {hit::kTableRowBorder, IDC_TABLE_ROW_BORDER, System::None},
    {hit::kTableColumnBorder, IDC_TABLE_COLUMN_BORDER, System::None},
    {hit::kTableCorner, IDC_TABLE_CORNER, System::None},
    {hit::kChartGroup | hit::kMediaBody, IDC_CHART_MOVE, System::None},
    {hit::kChartGroup | hit::kMediaTopLeft, IDC_CHART_HANDLE, System::None},
    {hit::kChartGroup | hit::kMediaBottomRight, IDC_CHART_HANDLE, System::None},
    {hit::kChartGroup | hit::kMediaCorner, IDC_CHART_CORNER, System::None},
    {hit::kAudioGroup | hit::kMediaBody, IDC_AUDIO_MOVE, System::None},
    {hit::kAudioGroup | hit::kMediaTopLeft, IDC_AUDIO_HANDLE, System::None},
    {hit::kAudioGroup | hit::kMediaBottomRight, IDC_AUDIO_HANDLE, System::None},
    {hit::kAudioGroup | hit::kMediaCorner, IDC_AUDIO_CORNER, System::None},
    {hit::kVideoGroup | hit::kMediaBody, IDC_VIDEO_MOVE, System::None},
    {hit::kVideoGroup | hit::kMediaTopLeft, IDC_VIDEO_HANDLE, System::None},
    {hit::kVideoGroup | hit::kMediaBottomRight, IDC_VIDEO_HANDLE, System::None},
    {hit::kVideoGroup | hit::kMediaCorner, IDC_VIDEO_CORNER, System::None},
    {hit::kStrokeAnimGroup | hit::kMediaBody, IDC_STROKEANIM_MOVE, System::None},
    {hit::kStrokeAnimGroup | hit::kMediaTopLeft, IDC_STROKEANIM_HANDLE, System::None},
    {hit::kStrokeAnimGroup | hit::kMediaBottomRight, IDC_STROKEANIM_HANDLE, System::None},
    {hit::kStrokeAnimGroup | hit::kMediaCorner, IDC_STROKEANIM_CORNER, System::None},
    {hit::kGroupBody, 0, System::SizeAll},
    {hit::kRowSelect, IDC_ROW_SELECT, System::None},
    {hit::kColumnSelect, IDC_COLUMN_SELECT, System::None},
    {hit::kPen, IDC_PEN, System::None},
    {hit::kRectEraser, IDC_ERASER_RECT, System::None},
    {hit::kSmallEraser, IDC_ERASER_SMALL, System::None},
    {hit::kLargeEraser, IDC_ERASER_LARGE, System::None},
    {hit::kStrokeEraser, IDC_ERASER_STROKE, System::None},
    {hit::kPageZoom, IDC_PAGE_ZOOM, System::None},
    {hit::kPageMove, IDC_PAGE_MOVE, System::None},
    {hit::kBlockMove, 0, System::SizeAll},
};

// The handle and vertex groups, tested on the whole top byte before the table.
struct CursorGroup {
    // Holds the base code shifted right by 24. A code with this top byte matches whatever its low
    // 24 bits hold.
    uint32_t topByte;
    UINT resource;
};
// Searched before kCursorTable, so any table code whose top byte equals one of these never reaches
// the table.
constexpr CursorGroup kCursorGroups[] = {
    {hit::kPictureHandleBase >> 24, IDC_PICTURE_HANDLE},
    {hit::kShapeVertexBase >> 24, IDC_SHAPE_VERTEX},
    {hit::kTextBoxPointBase >> 24, IDC_TEXTBOX_HANDLE},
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
// Every resource named in kCursorTable or kCursorGroups must appear in this list. One that is
// missing is never loaded, so Loaded finds no entry for it and shows the arrow. Adding a cursor
// means updating this count.
static_assert(sizeof(kCursorResources) / sizeof(kCursorResources[0]) == 44);

// The fallback used when m_arrow is still null because LoadCursors has not run.
HCURSOR SystemArrow() {
    return LoadCursorW(nullptr, IDC_ARROW);
}

}  // namespace

// A function-local static: it is built on the first call, and every later caller gets the same
// object.
CToolState& GetToolState() {
    static CToolState state;
    return state;
}

void CToolState::LoadCursors(CWnd* owner) {
    LoadCursorsFrom(owner, GetOwnResourceHandle());
}

// m_arrow is set before the lambda runs because orArrow reads it. The map is cleared and refilled,
// so a second call replaces every handle. A null module makes every resource cursor the arrow.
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

// A missing id or a null handle gives m_arrow, or the system arrow when nothing has been loaded,
// so the result is never null.
HCURSOR CToolState::Loaded(UINT resource) const {
    auto it = m_cursors.find(resource);
    HCURSOR cursor = it != m_cursors.end() ? it->second : nullptr;
    if (!cursor) cursor = m_arrow ? m_arrow : SystemArrow();
    return cursor;
}

// For example, if 0x20 is a group's top byte, code 0x20000007 returns that group's cursor and
// normalises to 0x20000000. The low bits are cleared, so every handle or vertex of one group
// counts as the same cursor.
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
        // Uses the cached handle when LoadCursors has run, and otherwise loads the system cursor
        // on the spot.
        case System::SizeNWSE: return m_sizeNWSE ? m_sizeNWSE : LoadCursorW(nullptr, IDC_SIZENWSE);
        case System::SizeAll: return m_sizeAll ? m_sizeAll : LoadCursorW(nullptr, IDC_SIZEALL);
        default: return Loaded(entry.resource);
        }
    }
    // Unknown codes, 0 included, normalise to 0 and show the arrow.
    normalised = 0;
    return m_arrow ? m_arrow : SystemArrow();
}

// The first test skips the lookup when the raw code is already current; this matches only codes
// that normalise to themselves. The second test catches a different raw code in the same group.
// m_currentCode starts at 0, so an unknown code before any other does nothing without force.
bool CToolState::SetCursorFor(uint32_t code, bool force) {
    if (!force && code == m_currentCode) return false;
    uint32_t normalised = 0;
    HCURSOR cursor = CursorFor(code, normalised);
    if (!force && normalised == m_currentCode) return false;
    m_currentCode = normalised;
    ::SetCursor(cursor);
    return true;
}

// The flag changes even when no host or canvas is found.
void CToolState::EnableCaret() {
    m_caretEnabled = 1;
    // A frame that shows documents is their host: its canvas repaints.
    CDocumentHost* host = dynamic_cast<CDocumentHost*>(m_pOwner);
    if (host && host->GetCanvas()) host->Redraw();
}

// Only hides and destroys the caret and asks for no repaint. DestroyCaret acts on the caret of the
// calling thread.
void CToolState::DisableCaret() {
    m_caretEnabled = 0;
    CDocumentHost* host = dynamic_cast<CDocumentHost*>(m_pOwner);
    CWnd* canvas = host ? host->GetCanvas() : nullptr;
    if (canvas) {
        ::HideCaret(canvas->GetSafeHwnd());
        ::DestroyCaret();
    }
}
