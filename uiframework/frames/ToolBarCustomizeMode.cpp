// The toolbar's customization: the mode switch, selecting and dragging buttons between
// toolbars (Ctrl copies, a drop off every toolbar removes), the insertion marker, stretching
// buttons that can be stretched, the button menu of a right click, and the quick Alt drag
// that customizes without the customization sheet.
#include "uiframework/frames/ToolbarDragDrop.h"
#include <algorithm>
#include <vector>
#include "platform/App.h"
#include "platform/Module.h"
#include "platform/Frame.h"
#include "uiframework/frames/ButtonAppearanceDlg.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/frames/UserTool.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/frames/TabbedToolbar.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarCustomize.h"
#include "uiframework/frames/ToolbarMenuButton.h"

// The toolbar that holds the one customization selection, shared by all toolbars.
// TakeCustomizeSelection sets it, and it is cleared when the mode ends or when this toolbar is
// hidden.
CKvoPToolBar* CKvoPToolBar::s_pSelToolbar = nullptr;
// Must be TRUE before OnAltCustomizeClick will take the Alt-drag path at all.
BOOL CKvoPToolBar::s_bAltCustomization = FALSE;
// Image list used for buttons whose m_bUserButton is set, when copying an image and in the
// appearance dialog.
CKvoPToolBarImages* CKvoPToolBar::s_pUserImages = nullptr;

namespace {

// The bytes after a dragged button's record: whether it comes from the commands list.
const UINT kFromCollectionTrailer = 4;

// The resource switch lives until the return, so the cursor is looked up in the framework's
// resources rather than the application's.
HCURSOR LoadFrameworkCursor(UINT id) {
    CKvoPResourceSwitch useFrameworkResources;
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

}  // namespace

// --- the drag data

BOOL KvoPrepareButtonDrag(const CKvoPToolbarButton& button, BOOL bFromCollection, COleDataSource& source) {
    // The record is written first, then grown by four bytes, and the collection flag goes at its
    // end. On success the block is handed to the data source, which holds it from then on, so it
    // is not freed here.
    HGLOBAL record = KvoSaveButtonToGlobal(button);
    if (!record) return FALSE;
    // The record, then one 32-bit flag: the button comes from the commands list.
    const SIZE_T size = ::GlobalSize(record);
    // If GlobalReAlloc fails, the original block is still valid, so that is the one freed.
    HGLOBAL block = ::GlobalReAlloc(record, size + kFromCollectionTrailer, GMEM_MOVEABLE);
    if (!block) {
        ::GlobalFree(record);
        return FALSE;
    }
    BYTE* bytes = static_cast<BYTE*>(::GlobalLock(block));
    if (!bytes) {
        ::GlobalFree(block);
        return FALSE;
    }
    const UINT32 flag = bFromCollection ? 1 : 0;
    memcpy(bytes + size, &flag, sizeof flag);
    ::GlobalUnlock(block);
    source.CacheGlobalData((CLIPFORMAT)KvoGetButtonClipboardFormat(), block);
    return TRUE;
}

// pbFromCollection is set to FALSE first, so every early return leaves it FALSE. The flag is read
// from the block's last four bytes, and only the value 1 means the button came from the commands
// list.
CKvoPToolbarButton* KvoButtonFromDragData(COleDataObject* pDataObject, BOOL* pbFromCollection) {
    if (pbFromCollection) *pbFromCollection = FALSE;
    if (!pDataObject) return nullptr;
    HGLOBAL block = pDataObject->GetGlobalData((CLIPFORMAT)KvoGetButtonClipboardFormat());
    if (!block) return nullptr;
    const SIZE_T size = ::GlobalSize(block);
    UINT32 flag = 0;
    if (size >= kFromCollectionTrailer) {
        if (const BYTE* bytes = static_cast<const BYTE*>(::GlobalLock(block))) {
            memcpy(&flag, bytes + size - kFromCollectionTrailer, sizeof flag);
            ::GlobalUnlock(block);
        }
    }
    CKvoPToolbarButton* button = KvoCreateButtonFromGlobal(block);
    ::GlobalFree(block);
    if (button && pbFromCollection) *pbFromCollection = flag == 1;
    return button;
}

// --- drop source

CKvoPToolbarDropSource& CKvoPToolbarDropSource::Instance() {
    // One shared drop source, so the three cursors are loaded on the first drag and reused
    // afterwards.
    static CKvoPToolbarDropSource source;
    return source;
}

// Copy takes priority over move. An effect of none, meaning the pointer is over no toolbar that
// would accept the button, shows the delete cursor, because releasing there removes the button. If
// no cursor was loaded, the default OLE feedback is used.
SCODE CKvoPToolbarDropSource::GiveFeedback(DROPEFFECT dropEffect) {
    HCURSOR cursor = nullptr;
    if (dropEffect & DROPEFFECT_COPY)
        cursor = m_hcurCopy;
    else if (dropEffect & DROPEFFECT_MOVE)
        cursor = m_hcurMove;
    else
        cursor = m_hcurDelete;
    if (!cursor) return COleDropSource::GiveFeedback(dropEffect);
    ::SetCursor(cursor);
    return S_OK;
}

SCODE CKvoPToolbarDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
    // The delete cursor is set on every poll once the drag has started; GiveFeedback replaces it
    // whenever a target reports copy or move.
    if (m_bDragStarted && m_hcurDelete) ::SetCursor(m_hcurDelete);
    m_bEscapePressed = bEscapePressed;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

BOOL CKvoPToolbarDropSource::OnBeginDrag(CWnd*) {
    // m_hcurDelete doubles as the "already loaded" test for all three cursors.
    if (!m_hcurDelete) {
        m_hcurDelete = LoadFrameworkCursor(IDC_KVO_DRAG_DELETE);
        m_hcurMove = LoadFrameworkCursor(IDC_KVO_DRAG_MOVE);
        m_hcurCopy = LoadFrameworkCursor(IDC_KVO_DRAG_COPY);
    }
    m_bEscapePressed = FALSE;
    // The toolbar starts the drag only once the mouse has left the button, so it starts at once.
    m_bDragStarted = TRUE;
    return TRUE;
}

// --- drop target

DROPEFFECT CKvoPToolbarDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    // Drops are accepted only in customize mode and only when the data holds a button record;
    // anything else is refused before the owner toolbar sees it.
    if (!CKvoPToolBar::IsCustomizeMode() || !pDataObject->IsDataAvailable((CLIPFORMAT)KvoGetButtonClipboardFormat()))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragEnter(pDataObject, dwKeyState, point);
}

DROPEFFECT CKvoPToolbarDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    if (!CKvoPToolBar::IsCustomizeMode() || !pDataObject->IsDataAvailable((CLIPFORMAT)KvoGetButtonClipboardFormat()))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragOver(pDataObject, dwKeyState, point);
}

void CKvoPToolbarDropTarget::OnDragLeave(CWnd*) {
    m_pOwner->OnDragLeave();
}

DROPEFFECT CKvoPToolbarDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT,
                                            CPoint point) {
    if (!CKvoPToolBar::IsCustomizeMode() || !pDataObject->IsDataAvailable((CLIPFORMAT)KvoGetButtonClipboardFormat()))
        return DROPEFFECT_NONE;
    // On success, the suggested effect is returned, so the source learns whether it was a copy or
    // a move and whether to remove its own button.
    return m_pOwner->OnDrop(pDataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}

// --- the mode

BOOL CKvoPToolBar::SetCustomizeMode(BOOL bSet) {
    // Normalised so that any nonzero argument compares equal to the stored TRUE; the return is
    // FALSE when nothing changes.
    bSet = bSet ? TRUE : FALSE;
    if (CKvoPToolbarButton::s_bCustomizeMode == bSet) return FALSE;
    // A toolbar may come or go while another one switches: the pass starts again then.
    std::vector<CKvoPToolBar*> done;
    for (BOOL restart = TRUE; restart;) {
        restart = FALSE;
        const std::vector<CKvoPToolBar*> bars = s_AllToolbars;
        for (CKvoPToolBar* bar : bars) {
            if (std::find(done.begin(), done.end(), bar) != done.end()) continue;
            // Skips a bar that was destroyed by an earlier bar's call in the same pass.
            if (std::find(s_AllToolbars.begin(), s_AllToolbars.end(), bar) == s_AllToolbars.end()) continue;
            done.push_back(bar);
            bar->OnCustomizeMode(bSet);
            if (s_AllToolbars != bars) {
                restart = TRUE;
                break;
            }
        }
    }
    // The shared flag changes only after every bar has been told.
    CKvoPToolbarButton::s_bCustomizeMode = bSet;
    CWnd* frame = nullptr;
    for (CKvoPToolBar* bar : s_AllToolbars) {
        if (!::IsWindow(bar->m_hWnd)) continue;
        if (!bar->m_bLocked) bar->AdjustLayout();
        // The frame of the first visible toolbar is the one re-laid out below; if it is not a
        // CFrameWnd, no frame layout happens.
        if (!frame && bar->IsWindowVisible()) frame = bar->GetTopLevelParent();
    }
    if (auto* frameWnd = dynamic_cast<CFrameWnd*>(frame)) frameWnd->RecalcLayout();
    for (CKvoPToolBar* bar : s_AllToolbars) {
        if (::IsWindow(bar->m_hWnd) && bar->IsWindowVisible())
            bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    if (!bSet) s_pSelToolbar = nullptr;
    return TRUE;
}

void CKvoPToolBar::OnCustomizeMode(BOOL bSet) {
    // Clears capture, hot and selected indices so no state from before the switch survives. Child
    // windows of buttons without the disabled style are disabled while customizing and re-enabled
    // afterwards.
    m_iButtonCapture = m_iHighlighted = m_iSelected = -1;
    for (CKvoPToolbarButton* button : m_Buttons) {
        button->OnCancelMode();
        if (!(button->m_nStyle & TBBS_DISABLED)) button->EnableWindow(!bSet);
    }
}

LRESULT CKvoPToolBar::OnShowWindowMessage(WPARAM wParam, LPARAM) {
    // Default runs first so the window's new visibility is in place before the sheet is synced.
    const LRESULT result = Default();
    if (IsCustomizeMode() && !m_bLocked) {
        // The open customization sheet keeps its toolbar list in step.
        if (CKvoPToolbarCustomize* sheet = CKvoPToolbarCustomize::GetOpenSheet())
            sheet->SyncToolbarCheck(this, (BOOL)wParam);
        if (!wParam && s_pSelToolbar == this) s_pSelToolbar = nullptr;
    }
    return result;
}

// --- dropping

DROPEFFECT CKvoPToolBar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    if (!IsCustomizable()) return DROPEFFECT_NONE;
    // Entering is treated as a first drag-over, so the marker appears at once.
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CKvoPToolBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    if (!IsCustomizable()) return DROPEFFECT_NONE;
    // The dragged record is decoded into a temporary button on each move only to ask CanBeDropped,
    // then deleted.
    CKvoPToolbarButton* button = KvoButtonFromDragData(pDataObject);
    if (!button) return DROPEFFECT_NONE;
    const BOOL accepted = button->CanBeDropped(this);
    delete button;
    if (!accepted) return DROPEFFECT_NONE;

    const BOOL copy = (dwKeyState & MK_CONTROL) != 0;
    // A null m_pDragButton means the drag did not start on this toolbar, so any selection here is
    // dropped.
    if (!m_pDragButton && m_iSelected >= 0) {
        // The drag began elsewhere: this toolbar's selection goes.
        const int old = m_iSelected;
        m_iSelected = -1;
        InvalidateButton(old);
        UpdateWindow();
    }
    CRect marker;
    const int index = FindDropIndex(point, marker);
    m_iDropIndex = index;
    // The marker is repainted only when it moves: the old and new rectangles, each with a
    // two-pixel margin, are invalidated and painted at once.
    if (marker != m_rectDrag) {
        CRect old = m_rectDrag;
        old.InflateRect(2, 2);
        InvalidateRect(&old);
        m_rectDrag = marker;
        CRect grown = marker;
        grown.InflateRect(2, 2);
        InvalidateRect(&grown);
        UpdateWindow();
    }
    const int hot = HitTest(point);
    if (hot != m_iHighlighted) SetHot(hot);
    // With no insertion point, the target reports none, and the source shows the delete cursor.
    if (index < 0) return DROPEFFECT_NONE;
    return copy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CKvoPToolBar::OnDragLeave() {
    if (!IsCustomizable()) return;
    // m_iDropIndex is reset, and the marker is erased immediately rather than on the next paint.
    // m_bDragLeft tells OnCustomizeClick, after the drag, that the pointer left the button's
    // toolbar.
    m_iDropIndex = -1;
    CRect old = m_rectDrag;
    old.InflateRect(2, 2);
    RedrawWindow(&old, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_rectDrag.SetRectEmpty();
    m_bDragLeft = TRUE;
}

namespace {
BOOL RunAppearanceDialog(CKvoPToolBar* bar, CKvoPToolbarButton* button);
}  // namespace

// Returns a new button for the caller to own, or nullptr. Text after a tab is cut, so
// "Save\tCtrl+S" becomes "Save".
CKvoPToolbarButton* CKvoPToolBar::CreateDroppedButton(COleDataObject* pDataObject) {
    BOOL fromCollection = FALSE;
    CKvoPToolbarButton* button = KvoButtonFromDragData(pDataObject, &fromCollection);
    if (!button) return nullptr;
    const int tab = button->m_strText.Find(L'\t');
    if (tab >= 0) button->m_strText = button->m_strText.Left(tab);
    // A command from the list starts as image only. If it has neither an image nor a name, the
    // appearance dialog must supply one, and cancelling it means no button.
    if (fromCollection) {
        const BOOL hasImage = button->GetImage() >= 0 || GetDefaultImage(button->m_nID) >= 0;
        button->m_bImage = TRUE;
        button->m_bText = FALSE;
        if (!hasImage && button->m_strText.IsEmpty() && !RunAppearanceDialog(this, button)) {
            // Neither picture nor name, and the appearance dialog gave none: no button.
            delete button;
            return nullptr;
        }
    }
    // A user button's picture is m_iUserImage, any other's is m_iImage. With neither that nor a
    // default image, the button switches to text, and takes the command's default text if it has
    // none.
    const BOOL noImage = button->m_bUserButton ? button->m_iUserImage < 0 : button->m_iImage < 0;
    if (noImage && GetDefaultImage(button->m_nID) < 0) {
        button->m_bText = TRUE;
        button->m_bImage = FALSE;
        if (button->m_strText.IsEmpty()) OnSetDefaultButtonText(button);
    }
    return button;
}

BOOL CKvoPToolBar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    if (!IsCustomizable() || m_iDropIndex < 0) return FALSE;
    // The index and the dragged button are captured before OnDragLeave clears m_iDropIndex.
    // m_pDragButton is nulled so that OnCustomizeClick, after DoDragDrop returns, does not also
    // remove the button.
    int dropIndex = m_iDropIndex;
    CKvoPToolbarButton* dragged = m_pDragButton;
    m_pDragButton = nullptr;
    OnDragLeave();
    const int draggedIndex = ButtonToIndex(dragged);
    // Releasing over the dragged button itself is no drop.
    if (dragged && draggedIndex >= 0 && HitTest(point) == draggedIndex) return FALSE;

    CKvoPToolbarButton* button = CreateDroppedButton(pDataObject);
    if (!button) return FALSE;
    // A refused insert still returns TRUE, so the drop counts as handled.
    if (!button->CanInsertDropped(this)) {
        delete button;
        return TRUE;
    }
    // A move within this toolbar: a drop on either side of the button itself does not reorder, but
    // may add or remove the separator before it instead.
    if (dragged && draggedIndex >= 0 && !(dropEffect & DROPEFFECT_COPY)) {
        if (dropIndex == draggedIndex || dropIndex == draggedIndex + 1) {
            delete button;
            AdjustSeparatorOnDrag(dragged, m_ptStartDrag, point);
            return TRUE;
        }
        RemoveButton(draggedIndex);
        // The old slot is removed first, so a later index shifts down. For example, dragged index
        // 2 and drop index 5 removes index 2 and inserts at 4.
        if (dropIndex > draggedIndex) dropIndex--;
        // Clamped so the insert never goes past the end after the removal.
        dropIndex = std::min(dropIndex, GetCount());
    }
    if (InsertButtonObject(button, dropIndex) < 0) {
        delete button;
        return FALSE;
    }
    AdjustLayout();
    RelayoutTabbedToolbar();
    // Under the Alt drag, the button gets its own after-drop hook.
    if (CKvoPToolbarButton::s_bAltCustomizeMode) button->OnAfterAltDrop();
    m_iSelected = -1;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return TRUE;
}

void CKvoPToolBar::RelayoutTabbedToolbar() {
    // A member toolbar's parent is the tab window of its tabbed toolbar.
    CWnd* tabs = GetParent();
    // The toolbar's parent is the tab window, and that window's parent is tested as the tabbed
    // toolbar, which is then re-laid out.
    auto* tabbed = tabs ? DYNAMIC_DOWNCAST(CKvoPTabbedToolbar, tabs->GetParent()) : nullptr;
    if (tabbed && tabbed->m_hWnd) tabbed->RecalcLayout();
}

void CKvoPToolBar::AdjustSeparatorOnDrag(CKvoPToolbarButton* pButton, CPoint ptStart, CPoint ptDrop) {
    const int index = ButtonToIndex(pButton);
    // The first button has nothing before it to act on.
    if (index <= 0) return;
    const int delta = IsHorizontal() ? ptDrop.x - ptStart.x : ptDrop.y - ptStart.y;
    // Moves under six pixels along the toolbar's axis are ignored. Moving back (delta at or below
    // -6) removes a visible separator before the button. Moving forward, for example from x=40 to
    // x=50 (delta 10), inserts one if none is there.
    if (abs(delta) < 6) return;
    CKvoPToolbarButton* before = GetButton(index - 1);
    if (delta < 1) {
        if (before && (before->m_nStyle & TBBS_SEPARATOR) && before->IsVisible()) {
            m_Buttons.erase(m_Buttons.begin() + index - 1);
            delete before;
        }
    } else if (before && !(before->m_nStyle & TBBS_SEPARATOR)) {
        InsertSeparator(index);
    }
    AdjustLayout();
    m_iSelected = -1;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// Returns the insertion index for a client point, or -1, and sets rectDrag to the marker. Negative
// y is clamped to 0. An empty toolbar, or one holding only the customize button, takes index 0
// over the whole client area.
int CKvoPToolBar::FindDropIndex(CPoint point, CRect& rectDrag) const {
    rectDrag.SetRectEmpty();
    if (point.y < 0) point.y = 0;
    CRect client;
    GetClientRect(&client);
    const BOOL horz = IsHorizontal();
    const BOOL hasCustomize = m_pCustomizeBtn != nullptr;
    const int count = GetCount();

    int index = -1;
    CRect base;            // the rectangle whose edge the marker stands on
    BOOL farEdge = FALSE;  // the marker stands on the farEdge (right or bottom) edge
    auto shown = [](const CKvoPToolbarButton* b) { return b->IsVisible() && !b->IsHidden(); };

    if (count == 0 || (count == 1 && hasCustomize)) {
        index = 0;
        base = client;
    } else if (horz) {
        // The gap between rows: from the first row's bottom to the second row's top.
        const int rowHeight = GetRowHeight();
        // The gap is measured from the first shown button to the first shown button that starts at
        // or below its bottom. With a single row, the row height stands in.
        int gap = -1;
        const CKvoPToolbarButton* first = nullptr;
        for (const CKvoPToolbarButton* b : m_Buttons) {
            if (!shown(b)) continue;
            if (!first) {
                first = b;
            } else if (b->Rect().top >= first->Rect().bottom) {
                gap = b->Rect().top - first->Rect().bottom;
                break;
            }
        }
        if (gap < 0) gap = rowHeight;
        // Gives the row under the point. For example, a row height of 22 and a gap of 2 put y=30
        // in row 1. The max guards against a zero divisor.
        const int targetRow = point.y / std::max(rowHeight + gap, 1);
        int row = 0;
        const CKvoPToolbarButton* prev = nullptr;
        int prevIndex = -1;
        BOOL found = FALSE;
        for (int i = 0; i < count && !found; i++) {
            const CKvoPToolbarButton* b = m_Buttons[i];
            if (!shown(b)) continue;
            // A new row begins when a shown button starts at or below the previous one's bottom.
            // Hidden buttons keep their index positions but are never targets.
            if (prev && b->Rect().top >= prev->Rect().bottom) row++;
            // Once past the target row, the drop goes after the last button of that row, on its
            // right edge.
            if (row > targetRow) {
                if (prev) {
                    base = prev->Rect();
                    farEdge = TRUE;
                    index = prevIndex + 1;
                }
                found = TRUE;
                break;
            }
            if (row == targetRow) {
                const CRect& r = b->Rect();
                // Left of a button in the row means before it. Over it, the nearer half decides:
                // for left 10, right 30 and x=25, 15 > 5, so the drop goes after it (i+1).
                if (point.x < r.left) {
                    base = r;
                    index = i;
                    found = TRUE;
                } else if (point.x <= r.right) {
                    base = r;
                    farEdge = point.x - r.left > r.right - point.x;
                    index = farEdge ? i + 1 : i;
                    found = TRUE;
                }
            }
            prev = b;
            prevIndex = i;
        }
        // The loop ran out while still on the target row, so the drop is at the end. A point below
        // the last row leaves -1.
        if (!found && row == targetRow && prev) {
            base = prev->Rect();
            farEdge = TRUE;
            index = count;
        }
    } else {
        // Vertical toolbars test y against every button, including hidden ones.
        for (int i = 0; i < count; i++) {
            const CRect& r = m_Buttons[i]->Rect();
            if (point.y < r.top) {
                base = r;
                index = i;
                break;
            }
            if (point.y <= r.bottom) {
                base = r;
                farEdge = point.y - r.top > r.bottom - point.y;
                index = farEdge ? i + 1 : i;
                break;
            }
        }
    }
    if (index < 0) return -1;
    // With a customize button, an index at the very end becomes count-1, so the drop lands before
    // that last slot.
    if (hasCustomize && index == count) index = std::max(count - 1, 0);

    // A marker six pixels across, centred on the edge, kept inside the client area.
    if (horz) {
        const int edge = farEdge ? base.right : base.left;
        // For example, an edge at x=100 gives a marker from 97 to 103, shifted back inside the
        // client area at either end.
        int left = std::max<int>(edge - 3, client.left);
        if (left + 6 > client.right) left = client.right - 6;
        rectDrag = CRect(left, base.top, left + 6, base.bottom);
    } else {
        const int edge = farEdge ? base.bottom : base.top;
        int top = std::max<int>(edge - 3, client.top);
        if (top + 6 > client.bottom) top = client.bottom - 6;
        rectDrag = CRect(base.left, top, base.right, top + 6);
    }
    return index;
}

void CKvoPToolBar::DrawDragMarker(CDC* pDC) {
    const CRect& r = m_rectDrag;
    if (r.IsRectEmpty()) return;
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ old = ::SelectObject(*pDC, pen);
    const BOOL horz = IsHorizontal();
    // The two passes draw a two-pixel line along the marker's middle, plus end caps that narrow by
    // one pixel per pass, in the button-text colour. The pen is selected out before it is deleted.
    for (int i = 0; i < 2; i++) {
        if (horz) {
            const int x = r.left + r.Width() / 2 + i - 1;
            pDC->MoveTo(x, r.top);
            pDC->LineTo(x, r.bottom);
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.right - i, r.top + i);
            pDC->MoveTo(r.left + i, r.bottom - i - 1);
            pDC->LineTo(r.right - i, r.bottom - i - 1);
        } else {
            const int y = r.top + r.Height() / 2 + i - 1;
            pDC->MoveTo(r.left, y);
            pDC->LineTo(r.right, y);
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.left + i, r.bottom - i);
            pDC->MoveTo(r.right - i - 1, r.top + i);
            pDC->LineTo(r.right - i - 1, r.bottom - i);
        }
    }
    ::SelectObject(*pDC, old);
    ::DeleteObject(pen);
}

// --- selecting, dragging and stretching

void CKvoPToolBar::TakeCustomizeSelection(int index) {
    const int old = m_iSelected;
    // Only one toolbar keeps a selection: another toolbar's selection is cleared and repainted if
    // its window still exists.
    if (s_pSelToolbar && s_pSelToolbar != this && ::IsWindow(s_pSelToolbar->m_hWnd)) {
        const int otherOld = s_pSelToolbar->m_iSelected;
        s_pSelToolbar->m_iSelected = -1;
        s_pSelToolbar->InvalidateButton(otherOld);
    }
    s_pSelToolbar = this;
    m_iSelected = index;
    InvalidateButton(old);
}

// m_pDragButton marks the drag as local, which lets OnDrop on this toolbar reorder rather than
// copy. Ctrl at the click is stored as the copy intent.
void CKvoPToolBar::OnCustomizeClick(int index, UINT nFlags, CPoint point) {
    TakeCustomizeSelection(index);
    CKvoPToolbarButton* button = GetButton(index);
    m_pDragButton = button;
    m_bIsDragCopy = (nFlags & MK_CONTROL) != 0;
    // A missing or non-editable button takes no selection and starts no drag.
    if (!button || !button->IsEditable()) {
        m_iSelected = -1;
        m_pDragButton = nullptr;
        UpdateWindow();
        return;
    }
    InvalidateButton(index);
    UpdateWindow();

    // A press within six pixels of a stretchable button's right edge starts stretching, except
    // under the Alt drag. The current capture holder is saved so EndStretch can return capture to
    // it.
    if (button->CanBeStretched() && abs(point.x - button->Rect().right) <= 6 &&
        !CKvoPToolbarButton::s_bAltCustomizeMode) {
        m_bStretchButton = TRUE;
        m_rectTrack = button->Rect();
        if (button->GetHwnd()) m_rectTrack.InflateRect(2, 2);
        m_hwndStretchCapture = ::GetCapture();
        SetCapture();
        if (HCURSOR cursor = LoadFrameworkCursor(IDC_KVO_STRETCH)) ::SetCursor(cursor);
        return;
    }
    if (!button->CanBeStored() || !button->OnBeforeDrag()) {
        m_pDragButton = nullptr;
        return;
    }

    COleDataSource source;
    // Buttons dragged from a toolbar carry FALSE for "from the commands list", so their look is
    // kept on the drop.
    if (!KvoPrepareButtonDrag(*button, FALSE, source)) {
        m_pDragButton = nullptr;
        return;
    }
    ShowCommandPrompt((int)button->m_nID);
    m_bDragLeft = FALSE;
    m_ptStartDrag = point;
    const CRect start = button->Rect();
    CRect startScreen = start;
    ClientToScreen(&startScreen);
    const HWND self = m_hWnd;
    // A quick Alt drag customizes only while it runs: the toolbars take the drop meanwhile.
    if (CKvoPToolbarButton::s_bAltCustomizeMode) SetCustomizeMode(TRUE);
    const DROPEFFECT effect =
        source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &startScreen, &CKvoPToolbarDropSource::Instance());
    // DoDragDrop blocks until the drop, and this toolbar may be destroyed meanwhile, so its saved
    // handle is checked before touching members.
    if (!::IsWindow(self)) return;

    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const int draggedIndex = ButtonToIndex(m_pDragButton);
    // If the pointer never left the toolbar, or was released over the button itself, the button
    // only turns hot.
    if (!m_bDragLeft || (draggedIndex >= 0 && HitTest(cursor) == draggedIndex)) {
        if (draggedIndex >= 0) SetHot(draggedIndex);
    } else if (effect != DROPEFFECT_COPY && m_pDragButton && draggedIndex >= 0 &&
               OnBeforeRemoveButton(m_pDragButton, effect)) {
        RemoveButton(draggedIndex);
        m_iSelected = -1;
        AdjustLocations();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        FitToFixedLayout(TRUE);
        if (!CKvoPToolbarButton::s_bAltCustomizeMode) AdjustLayout();
        RelayoutTabbedToolbar();
    } else if (m_pDragButton) {
        InvalidateRect(&start);
    }
    ShowCommandPrompt(-1);
    m_pDragButton = nullptr;
    m_ptStartDrag = CPoint(-1, -1);
}

void CKvoPToolBar::EndStretch(BOOL bApply, CPoint point) {
    CKvoPToolbarButton* button = GetButton(m_iSelected);
    m_bStretchButton = FALSE;
    // The new width counts only if it exceeds four pixels and the pointer ended more than six
    // pixels from the old right edge. For example, left 100, right 180 and release at 250 gives a
    // width of 150.
    if (bApply && button && point.x - button->Rect().left > 4 && abs(point.x - button->Rect().right) > 6) {
        button->OnSize(point.x - button->Rect().left);
        AdjustLayout();
    }
    m_rectTrack.SetRectEmpty();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    // Capture goes back to the window that held it when the stretch began.
    if (m_hwndStretchCapture && ::IsWindow(m_hwndStretchCapture)) ::SetCapture(m_hwndStretchCapture);
    m_hwndStretchCapture = nullptr;
    FitToFixedLayout(TRUE);
}

// --- the quick Alt drag

BOOL CKvoPToolBar::OnAltCustomizeClick(int index, UINT nFlags, CPoint point) {
    // The Alt key is read at this moment through the high bit of GetAsyncKeyState. Already being
    // in customize mode, or any other failed condition, lets the caller handle the click normally.
    if (index < 0 || !s_bAltCustomization || !AllowAltCustomization() || IsCustomizeMode() || !IsCustomizable() ||
        !(::GetAsyncKeyState(VK_MENU) & 0x8000))
        return FALSE;
    const HWND self = m_hWnd;
    // The flag is raised only for the duration of the click and drag; the mode is then switched
    // off, which does nothing if it was never switched on. TRUE means the Alt path was taken.
    CKvoPToolbarButton::s_bAltCustomizeMode = TRUE;
    OnCustomizeClick(index, nFlags, point);
    CKvoPToolbarButton::s_bAltCustomizeMode = FALSE;
    SetCustomizeMode(FALSE);
    if (::IsWindow(self)) {
        m_iSelected = -1;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    return TRUE;
}

void CKvoPToolBar::AdjustSize() {
    // A floating toolbar re-lays itself out; a docked one fits its fixed layout.
    if (IsFloating())
        AdjustLayout();
    else
        FitToFixedLayout(TRUE);
}

// --- the button menu

void CKvoPToolBar::OnContextMenu(CWnd* pWnd, CPoint point) {
    // A locked toolbar in customize mode only beeps. Outside customize mode, the base control
    // bar's menu is shown.
    if (m_bLocked && IsCustomizeMode()) {
        ::MessageBeep((UINT)-1);
        return;
    }
    if (m_bCaptured) return;
    SetHot(-1);
    if (!IsCustomizeMode()) {
        CKvoPControlBar::OnContextMenu(pWnd, point);
        return;
    }
    SetFocus();
    // (-1, -1) means the menu key or Shift+F10: the current selection is used, and the menu opens
    // five pixels inside the client area's top-left.
    const BOOL fromKeyboard = point.x == -1 && point.y == -1;
    int index = m_iSelected;
    if (!fromKeyboard) {
        CPoint client = point;
        ScreenToClient(&client);
        index = HitTest(client);
    }
    TakeCustomizeSelection(index);
    InvalidateButton(index);
    UpdateWindow();
    CKvoPToolbarButton* button = GetButton(index);
    if (!button) return;
    if (!button->IsEditable()) {
        m_iSelected = -1;
        InvalidateButton(index);
        return;
    }
    // Buttons that cannot be stored get a selection but no menu.
    if (!button->CanBeStored()) return;
    if (fromKeyboard) {
        CRect client;
        GetClientRect(&client);
        point = client.TopLeft() + CSize(5, 5);
        ClientToScreen(&point);
    }
    HMENU menu = nullptr;
    {
        CKvoPResourceSwitch useFrameworkResources;
        menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_KVOP_BUTTON_MENU));
    }
    if (!menu) return;
    HMENU popup = ::GetSubMenu(menu, 0);
    // A locked button cannot be reset, and a hidden button before this one leaves no group to
    // start.
    if (button->IsLocked()) ::EnableMenuItem(popup, ID_KVOP_BUTTON_RESET, MF_BYCOMMAND | MF_GRAYED);
    EnableContextMenuItems(button, popup);
    if (CKvoPToolbarButton* before = GetButton(index - 1); before && !before->IsVisible())
        ::EnableMenuItem(popup, ID_KVOP_BUTTON_START_GROUP, MF_BYCOMMAND | MF_GRAYED);
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
}

// If the button's own UpdateCustomizeMenu returns TRUE, it has set up the menu itself, and only
// the start-group item is handled here. Returns FALSE only for a null button or menu.
BOOL CKvoPToolBar::EnableContextMenuItems(CKvoPToolbarButton* pButton, HMENU hPopup) {
    if (!pButton || !hPopup) return FALSE;
    auto gray = [&](UINT id) { ::EnableMenuItem(hPopup, id, MF_BYCOMMAND | MF_GRAYED); };
    if (!pButton->UpdateCustomizeMenu(hPopup)) {
        if (!pButton->m_bImage || pButton->GetImage() < 0) gray(ID_KVOP_BUTTON_COPY_IMAGE);
        if (pButton->m_nID == 0 || pButton->m_nID == (UINT)-1) gray(ID_KVOP_BUTTON_RESET);
        const BOOL textBelow = pButton->m_bTextBelow && IsHorizontal();
        // The check mark defaults to image only. Text, or text below the image on a horizontal
        // toolbar, means image and text if an image is shown, otherwise text only.
        UINT checked = ID_KVOP_BUTTON_IMAGE;
        if (pButton->m_bText || textBelow)
            checked = pButton->m_bImage ? ID_KVOP_BUTTON_IMAGE_TEXT : ID_KVOP_BUTTON_TEXT;
        ::CheckMenuItem(hPopup, checked, MF_BYCOMMAND | MF_CHECKED);
        if (textBelow) gray(ID_KVOP_BUTTON_IMAGE);
        // A pure menu button shows only text, so all three look choices are greyed and m_bText is
        // forced.
        if (IsPureMenuButton(pButton)) {
            gray(ID_KVOP_BUTTON_IMAGE);
            gray(ID_KVOP_BUTTON_TEXT);
            gray(ID_KVOP_BUTTON_IMAGE_TEXT);
            pButton->m_bText = TRUE;
        }
    }
    const int index = ButtonToIndex(pButton);
    // The first button cannot start a group; a separator just before a button means its group is
    // already started.
    if (index <= 0) {
        gray(ID_KVOP_BUTTON_START_GROUP);
    } else if (GetButton(index - 1)->m_nStyle & TBBS_SEPARATOR) {
        ::CheckMenuItem(hPopup, ID_KVOP_BUTTON_START_GROUP, MF_BYCOMMAND | MF_CHECKED);
    }
    return TRUE;
}

namespace {

// Runs the appearance dialog on the button; TRUE on OK.
BOOL RunAppearanceDialog(CKvoPToolBar* bar, CKvoPToolbarButton* button) {
    // The pure-menu flag is passed so the dialog knows the button can only show text.
    CKvoPButtonAppearanceDlg dlg(button, CKvoPToolBar::GetUserImages(), bar, 0, bar->IsPureMenuButton(button));
    return dlg.DoModal() == IDOK;
}

BOOL HasImage(const CKvoPToolbarButton* button) {
    return button->GetImage() >= 0;
}

}  // namespace

void CKvoPToolBar::OnButtonMenuCommand(UINT nID) {
    // Every command acts on the button selected when the menu was opened.
    CKvoPToolbarButton* button = GetButton(m_iSelected);
    if (!button) return;
    auto repaint = [this] { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME); };
    // Image only, or image and text: a button without an image first gets one through the
    // appearance dialog; cancelling it restores the button's look. FALSE when cancelled.
    const BOOL shownImage = button->m_bImage, shownText = button->m_bText;
    auto needImage = [&] {
        if (HasImage(button) || RunAppearanceDialog(this, button)) return TRUE;
        button->m_bImage = shownImage;
        button->m_bText = shownText;
        return FALSE;
    };
    // Text shown: the command's own text when the button has none; FALSE when there is none.
    auto needText = [&] {
        if (button->m_strText.IsEmpty()) OnSetDefaultButtonText(button);
        return !button->m_strText.IsEmpty();
    };

    switch (nID) {
    case ID_KVOP_BUTTON_RESET: {
        // A user tool keeps its image settings. Otherwise the command's default image comes back,
        // or text only if there is none. In menu mode, or with no image, text is shown. Any user
        // image stored for the command is cleared.
        const BOOL userTool = kvoUserToolsManager && kvoUserToolsManager->FindTool(button->m_nID);
        if (!userTool) {
            const int image = GetDefaultImage(button->m_nID);
            if (image >= 0) {
                button->m_bUserButton = FALSE;
                button->m_iImage = image;
                button->m_bImage = TRUE;
            } else {
                button->m_bImage = FALSE;
            }
        }
        if (m_bMenuMode || !button->m_bImage) button->m_bText = TRUE;
        OnSetDefaultButtonText(button);
        AdjustLayout();
        KvoGetCommandManager()->ClearUserImage(button->m_nID);
        repaint();
        break;
    }
    case ID_KVOP_BUTTON_COPY_IMAGE: {
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        CKvoPResourceSwitch useFrameworkResources;
        // A user tool's icon is drawn at the system icon size. Otherwise the image comes from the
        // user images for a user button, the locked list on a locked toolbar, or the shared list.
        if (CKvoPUserTool* tool = kvoUserToolsManager ? kvoUserToolsManager->FindTool(button->m_nID) : nullptr) {
            const HICON icon = tool->GetIcon();
            const CSize size(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
            if (icon)
                KvoCopyPictureToClipboard(size, [&](CDC& dc) {
                    ::DrawIconEx(dc.m_hDC, 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
                });
        } else {
            CKvoPToolBarImages* images =
                button->m_bUserButton ? s_pUserImages : (m_bLocked ? &m_ImagesLocked : &s_Images);
            if (images) images->CopyImageToClipboard(button->GetImage());
        }
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        break;
    }
    case ID_KVOP_BUTTON_DELETE:
        RemoveButton(m_iSelected);
        m_iSelected = -1;
        AdjustSize();
        repaint();
        break;
    case ID_KVOP_BUTTON_APPEARANCE:
        // Default text is filled in first so the dialog has a name to show.
        if (button->m_strText.IsEmpty()) OnSetDefaultButtonText(button);
        if (RunAppearanceDialog(this, button)) {
            AdjustLayout();
            AdjustSize();
            repaint();
        }
        break;
    case ID_KVOP_BUTTON_IMAGE:
        button->m_bImage = TRUE;
        button->m_bText = FALSE;
        if (!needImage()) break;
        AdjustLayout();
        AdjustSize();
        break;
    case ID_KVOP_BUTTON_TEXT:
        button->m_bText = TRUE;
        button->m_bImage = FALSE;
        // No text is available, so the button beeps and goes back to image only.
        if (!needText()) {
            ::MessageBeep((UINT)-1);
            button->m_bText = FALSE;
            button->m_bImage = TRUE;
        }
        AdjustLayout();
        AdjustSize();
        break;
    case ID_KVOP_BUTTON_IMAGE_TEXT:
        button->m_bImage = button->m_bText = TRUE;
        if (!needImage()) break;
        // No text means the button keeps its image only.
        if (!needText()) {
            ::MessageBeep((UINT)-1);
            button->m_bText = FALSE;
        }
        AdjustLayout();
        break;
    case ID_KVOP_BUTTON_START_GROUP: {
        CKvoPToolbarButton* before = GetButton(m_iSelected - 1);
        if (!before) break;
        // With no separator before it, one is inserted at the selection, and the selection moves
        // up one to follow the button. A visible separator is removed, and the selection moves
        // down one.
        if (!(before->m_nStyle & TBBS_SEPARATOR)) {
            const int selected = m_iSelected;
            if (InsertSeparator(selected) >= 0) m_iSelected = selected + 1;
        } else if (before->IsVisible()) {
            const int selected = m_iSelected;
            m_Buttons.erase(m_Buttons.begin() + selected - 1);
            delete before;
            m_iSelected = selected - 1;
        }
        AdjustLayout();
        repaint();
        break;
    }
    case ID_KVOP_BUTTON_NEW_MENU: {
        // The new menu button exists only if the appearance dialog is confirmed and the insert
        // succeeds; in every other case it is deleted. On success it is selected and opened at
        // once.
        auto* menu = new CKvoPToolbarMenuButton;
        menu->m_bText = TRUE;
        menu->m_bImage = FALSE;
        if (!RunAppearanceDialog(this, menu)) {
            delete menu;
            break;
        }
        const int at = InsertButtonObject(menu, m_iSelected);
        if (at < 0) {
            delete menu;
            break;
        }
        m_iSelected = at;
        AdjustLayout();
        repaint();
        menu->OnClick(this, FALSE);
        break;
    }
    default: break;
    }
}
