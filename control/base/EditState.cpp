/*
 * Holds the edit state's undo snapshot, takes the formats of the text object that gets the
 * keyboard, and owns the pending creation. Load and Store handle the same fields in the same
 * order, so a field added to one must go into the other at the same place. The pending tracker is
 * reached only through the two function pointers set by the header's template, which lets this
 * file delete it and ask its kind without knowing the tracker's type.
 */
#include "control/base/EditState.h"

#include "control/base/DocElement.h"
#include "control/base/LangBinding.h"
#include "control/res/BitmapIds.h"
#include "platform/Archive.h"
#include "platform/Module.h"

namespace {

// This is the only record mode Load and Store act on; any other mode returns before the archive is
// touched.
constexpr int kUndoSnapshotMode = 2;

// Coordinates are read as fixed 32-bit values, x then y, in the order StorePoint writes them.
void LoadPoint(CArchive& ar, CPoint& p) {
    INT32 x, y;
    ar >> x >> y;
    p.x = x;
    p.y = y;
}

void StorePoint(CArchive& ar, LONG x, LONG y) {
    ar << (INT32)x << (INT32)y;
}

}  // namespace

CEditState::CEditState() {
    // The corner button is one of the control's own bitmaps, not the language module's.
    CResourceSwitch own(GetOwnResourceHandle());
    m_cornerButton.LoadResourceId(IDB_CORNER_BUTTON);
}

CEditState::~CEditState() {
    DropPendingObject();
}

void CEditState::Load(CArchive& ar, int mode) {
    if (mode != kUndoSnapshotMode) return;
    charFormat.Load(ar, kUndoSnapshotMode, CCharFormat::kCurrentFileVersion);
    paraFormat.Load(ar, kUndoSnapshotMode);
    currentCell.Load(ar);
    anchorCell.Load(ar);
    ar >> verticalAlign;
    ar >> zoom;
    LoadPoint(ar, savedScroll);
    INT32 flag, value;
    ar >> flag >> value;
    keptFlag = flag;
    keptValue = value;
    LoadPoint(ar, scroll);
    ar >> lastPastedId;
    INT32 cx, cy;
    ar >> cx >> cy;
    pasteOffset.cx = cx;
    pasteOffset.cy = cy;
}

void CEditState::Store(CArchive& ar, int mode) const {
    if (mode != kUndoSnapshotMode) return;
    charFormat.Store(ar, kUndoSnapshotMode);
    paraFormat.Store(ar, kUndoSnapshotMode);
    currentCell.Store(ar);
    anchorCell.Store(ar);
    ar << verticalAlign;
    ar << zoom;
    StorePoint(ar, savedScroll.x, savedScroll.y);
    ar << (INT32)keptFlag << (INT32)keptValue;
    StorePoint(ar, scroll.x, scroll.y);
    ar << lastPastedId;
    StorePoint(ar, pasteOffset.cx, pasteOffset.cy);
}

void CEditState::SetActiveObject(CDocElement* text) {
    m_pActiveObject = text;
    if (!text) return;
    text->GetActiveFormats(charFormat, paraFormat);
    if (text->m_kind == kKindTextFrame)
        verticalAlign = text->GetTextVerticalAlign();
    else if (text->m_kind == kKindTextBoxParagraph && text->GetParent())
        verticalAlign = text->GetParent()->GetTextVerticalAlign();
}

void CEditState::DropPendingObject() {
    // The pointer is cleared before the deleter runs, so the state never names a tracker that is
    // being destroyed.
    CCreateTracker* pending = m_pPending;
    m_pPending = nullptr;
    if (pending && m_destroyPending) m_destroyPending(pending);
    m_destroyPending = nullptr;
    m_pendingKind = nullptr;
}

bool CEditState::IsPendingKind(uint16_t kind) const {
    // A tracker without an element answers -1, which no kind code (0 to 65535) can equal.
    return m_pPending && m_pendingKind && m_pendingKind(m_pPending) == (int)kind;
}
