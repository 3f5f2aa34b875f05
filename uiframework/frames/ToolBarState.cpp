// The toolbar's stored state: its record, the registry keys that hold it, the merge with a
// changed toolbar resource, and the way back to the resource's buttons.
#include <algorithm>
#include <memory>
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Module.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockBarRow.h"
#include "platform/Exceptions.h"
#include "uiframework/core/Registry.h"
#include "uiframework/core/ArchivedValue.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarButton.h"
#include "uiframework/frames/ToolbarComboBoxButton.h"
#include "uiframework/frames/Workspace.h"

namespace {

// Registry section under which StateKey and LoadParameters build their keys.
const wchar_t kSection[] = L"KvoToolBars";
// Value names inside one toolbar's key: the serialized record, the window title, the resource's
// button list as last stored, and the reset list.
const wchar_t kButtons[] = L"Buttons";
const wchar_t kName[] = L"Name";
const wchar_t kOriginalItems[] = L"OriginalItems";
const wchar_t kResetItems[] = L"OrigResetItems";
const int kFloatingLengthVersion = 0x60200;

// The floating length is part of the record only for state of a known, recent enough version.
bool HasFloatingLength() {
    // Both Serialize and ReadRecord ask this, so writer and reader agree only while the workspace
    // reports the same data version. With no workspace, the floating length is neither written nor
    // read.
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    return workspace && workspace->GetDataVersion() >= kFloatingLengthVersion;
}

using ButtonList = std::vector<std::unique_ptr<CKvoPToolbarButton>>;

// Reads an object list of buttons. Throws CArchiveException on anything but a list of distinct,
// storable buttons whose count fits the bytes left.
void ReadButtons(CArchive& ar, ButtonList& out) {
    out.clear();  // a second reading starts afresh
    // Worked limit: with 10 bytes left at most 5 objects can follow, so a count of 6 throws before
    // any object is read.
    const DWORD count = ar.ReadCount();
    // Every object takes at least its two-byte class reference.
    if (count > ar.GetBytesLeft() / 2) AfxThrowArchiveException(CArchiveException::badIndex);
    for (DWORD i = 0; i < count; i++) {
        // ReadObject is given the base class, so an object of an unrelated class stops the read
        // with an archive exception.
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CKvoPToolbarButton));
        auto* button = static_cast<CKvoPToolbarButton*>(object);
        // A null object in the stream leaves no button to own and is rejected.
        if (!button) AfxThrowArchiveException(CArchiveException::badIndex);
        // A reference to an object read before would give one button two owners.
        for (const auto& held : out)
            if (held.get() == button) AfxThrowArchiveException(CArchiveException::badIndex);
        // The button is stored before the storable check, so when the next line throws, it is
        // freed along with the caller's list instead of being left unowned.
        out.emplace_back(button);
        if (!button->CanBeStored()) AfxThrowArchiveException(CArchiveException::badClass);
    }
}

// Writes the count and then each object, the form ReadButtons expects. A pointer listed twice
// would be written as a back-reference, which ReadButtons refuses.
void WriteButtons(CArchive& ar, const std::vector<CKvoPToolbarButton*>& buttons) {
    ar.WriteCount((DWORD)buttons.size());
    for (CKvoPToolbarButton* button : buttons) ar.WriteObject(button);
}

// Plain buttons for a list of command ids (separators for 0), as the original list is stored.
ButtonList ButtonsForIds(const std::vector<UINT>& ids) {
    ButtonList list;
    // Id 0 becomes a separator through the default constructor. Other ids get image -1, so an
    // unlocked button takes the command manager's image for that id.
    for (UINT id : ids) list.emplace_back(id == 0 ? new CKvoPToolbarButton : new CKvoPToolbarButton(id, -1));
    return list;
}

// The pointers do not own their buttons and stay valid only while list lives.
std::vector<CKvoPToolbarButton*> Raw(const ButtonList& list) {
    std::vector<CKvoPToolbarButton*> raw;
    for (const auto& button : list) raw.push_back(button.get());
    return raw;
}

// Reads a whole value through read; false when it is missing, damaged or has bytes left over.
template <class Read>
bool ReadWhole(CKvoPRegistry& registry, LPCWSTR value, Read read) {
    BYTE* data = nullptr;
    UINT size = 0;
    // The registry allocates data and owned takes it over, so it is released on every path below.
    if (!registry.Read(value, &data, &size) || !data) return false;
    std::unique_ptr<BYTE[]> owned(data);
    // Copied into a vector so the same bytes can be read a second time.
    const std::vector<BYTE> bytes(owned.get(), owned.get() + size);
    if (KvoReadWhole(bytes, read)) return true;
    // A record of an earlier build, whose combo-box buttons counted their items in 32 bits.
    CKvoPToolbarComboBoxButton::s_bFormerItemCount = TRUE;
    const BOOL former = KvoReadWhole(bytes, read);
    CKvoPToolbarComboBoxButton::s_bFormerItemCount = FALSE;
    return former;
}

}  // namespace

// One record as read, applied to the toolbar only once it is complete.
struct KvoToolbarRecord {
    // Fields follow the stream order. Alignment and visibility are always present. Buttons,
    // text-label flag, name and floating length follow only for unlocked bars. A floatingLength of
    // -1 marks a length that was not stored, and ApplyRecord leaves the width alone for it.
    DWORD alignment = 0;
    DWORD visible = 0;
    ButtonList buttons;
    DWORD textLabels = 0;
    CString name;
    int floatingLength = -1;
};

namespace {

// A locked bar's record ends after the two DWORDs, matching the early return in Serialize.
void ReadRecord(CArchive& ar, BOOL bLocked, KvoToolbarRecord& record) {
    ar >> record.alignment >> record.visible;
    if (bLocked) return;
    ReadButtons(ar, record.buttons);
    ar >> record.textLabels >> record.name;
    if (HasFloatingLength()) ar >> record.floatingLength;
}

CString StateKey(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    return KvoGetBarStateKey(kSection, L"KvoToolBar", lpszProfileName, nIndex, uiID);
}

// A framework text of the current resources, else the given one.
CString FrameworkText(UINT id, LPCWSTR fallback) {
    // A missing or empty resource string falls back to the given text.
    CString text;
    if (!text.LoadString(id) || text.IsEmpty()) text = fallback;
    return text;
}

const UINT kIdsToolbarUntitled = 16104;
const UINT kIdsResetToolbarQuestion = 16111;

}  // namespace

// --- the record

void CKvoPToolBar::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // A bar without a window stores the visibility it last recorded.
        const BOOL visible = m_hWnd ? (GetStyle() & WS_VISIBLE) != 0 : m_bRecentVisibleState;
        // Only the alignment bits of the style are stored.
        ar << (DWORD)(m_dwStyle & CBRS_ALIGN_ANY) << (DWORD)visible;
        if (m_bLocked) return;
        // Buttons that cannot be stored are left out, because ReadButtons throws on one and would
        // make the whole record unreadable.
        std::vector<CKvoPToolbarButton*> stored;
        for (CKvoPToolbarButton* button : m_Buttons)
            if (button->CanBeStored()) stored.push_back(button);
        WriteButtons(ar, stored);
        CString name;
        // Without a window the name is stored empty.
        if (m_hWnd) GetWindowText(name);
        ar << (DWORD)m_bTextLabels << name;
        if (HasFloatingLength()) ar << (int)m_nMRUWidth;
        return;
    }
    // Serialize ignores the result, so a damaged record simply leaves the bar unchanged.
    LoadRecord(ar);
}

// The record is read completely into a separate object first. Any CException is swallowed and
// FALSE returned before anything touches the bar.
BOOL CKvoPToolBar::LoadRecord(CArchive& ar) {
    KvoToolbarRecord record;
    try {
        ReadRecord(ar, m_bLocked, record);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    ApplyRecord(record);
    return TRUE;
}

void CKvoPToolBar::ApplyRecord(KvoToolbarRecord& record) {
    // The stored alignment bits are added to the style. Bits already set are not cleared.
    m_dwStyle |= record.alignment & CBRS_ALIGN_ANY;
    m_bRecentVisibleState = record.visible != 0;
    if (m_bLocked) return;
    // A copy of the customize button is taken before the list is emptied. It is appended after the
    // restored buttons, so it ends up last.
    std::unique_ptr<CCustomizeButton> chevron;
    if (m_pCustomizeBtn) {
        chevron = std::make_unique<CCustomizeButton>();
        chevron->CopyFrom(*m_pCustomizeBtn);
    }
    RemoveAllButtons();
    for (auto& button : record.buttons) {
        // Checked and pressed states are not carried over from the record.
        button->m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
        // Ownership moves to the bar only when the insert succeeds. A refused button stays in
        // record and is freed with it.
        if (InsertButtonObject(button.get()) >= 0) button.release();
    }
    if (AllowChangeTextLabels()) m_bTextLabels = record.textLabels != 0;
    if (chevron) {
        CCustomizeButton* restored = chevron.release();
        m_Buttons.push_back(restored);
        restored->OnChangeParentWnd(this);
        m_pCustomizeBtn = restored;
    }
    // Without a window, neither the layout nor the stored name is applied.
    if (m_hWnd) {
        AdjustLocations();
        SetWindowText(record.name);
    }
    if (record.floatingLength >= 0) m_nMRUWidth = record.floatingLength;
    // Runs after every button change so mnemonics match the restored labels.
    RebuildMnemonics();
}

// --- the registry

BOOL CKvoPToolBar::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    // An index of -1 means the control id when a window exists, and -1 otherwise. LoadState and
    // RemoveStateFromRegistry use the same rule, so all three reach the same key.
    if (nIndex == -1 && m_hWnd) nIndex = GetDlgCtrlID();
    std::vector<BYTE> bytes;
    // The record is archived before the key is created, so a failed archive writes nothing.
    if (!KvoArchiveToBytes(bytes, [&](CArchive& ar) { Serialize(ar); })) return FALSE;
    CKvoPRegistry registry(FALSE, FALSE);
    if (!registry.CreateKey(StateKey(lpszProfileName, nIndex, uiID))) return FALSE;
    if (m_hWnd) {
        CString name;
        GetWindowText(name);
        registry.Write(kName, (LPCWSTR)name);
    }
    // Only a failure to write the record fails the save. Failures on the title and on the two
    // extra lists are ignored.
    if (!registry.Write(kButtons, bytes.data(), (UINT)bytes.size())) return FALSE;
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    // The resource's list is stored only with smart update on and when the resource gave at least
    // one id. LoadState later compares it with the resource of that run.
    if (const ButtonList original = GetOriginalItems();
        workspace && workspace->IsResourceSmartUpdate() && !original.empty()) {
        if (KvoArchiveToBytes(bytes, [&](CArchive& ar) { WriteButtons(ar, Raw(original)); }))
            registry.Write(kOriginalItems, bytes.data(), (UINT)bytes.size());
    }
    if (!m_OrigResetButtons.empty() &&
        KvoArchiveToBytes(bytes, [&](CArchive& ar) { WriteButtons(ar, m_OrigResetButtons); }))
        registry.Write(kResetItems, bytes.data(), (UINT)bytes.size());
    // Then the bar's place and visibility, as every control bar keeps them.
    return CKvoPBaseToolBar::SaveState(lpszProfileName, nIndex, uiID);
}

// Order matters: record, reset list, comparison with the stored resource list, placement, then
// layout. SmartUpdate must come after ApplyRecord because it removes and inserts buttons in the
// restored list.
BOOL CKvoPToolBar::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    if (nIndex == -1 && m_hWnd) nIndex = GetDlgCtrlID();
    CKvoPRegistry registry(FALSE, TRUE);
    if (!registry.Open(StateKey(lpszProfileName, nIndex, uiID))) return FALSE;
    KvoToolbarRecord record;
    // A missing or unreadable record fails the load before the bar changes.
    if (!ReadWhole(registry, kButtons, [&](CArchive& ar) { ReadRecord(ar, m_bLocked, record); })) return FALSE;
    ApplyRecord(record);

    ButtonList reset;
    // The reset list is replaced only by one that reads and is not empty. An empty or damaged
    // value keeps the current list.
    if (ReadWhole(registry, kResetItems, [&](CArchive& ar) { ReadButtons(ar, reset); }) && !reset.empty()) {
        ClearResetButtons();
        for (auto& button : reset) m_OrigResetButtons.push_back(button.release());
    }
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    ButtonList original;
    if (workspace && workspace->IsResourceSmartUpdate() && !m_bLocked &&
        ReadWhole(registry, kOriginalItems, [&](CArchive& ar) { ReadButtons(ar, original); }))
        SmartUpdate(Raw(original));
    // The placement result becomes the return value, even though the buttons may already have been
    // applied when it fails.
    const BOOL placed = CKvoPBaseToolBar::LoadState(lpszProfileName, nIndex, uiID);
    if (m_hWnd) {
        AdjustLayout();
        CKvoPDockBar* dockBar = GetParentDockBar();
        CKvoPDockBarRow* row = GetDockBarRow();
        // A docked bar's row is set to the new height: size.cy for a horizontal bar, size.cx for a
        // vertical one.
        if (dockBar && row && !IsFloating()) {
            const CSize size = CalcFixedLayout(TRUE, TRUE);
            dockBar->SetRowHeight(row, IsHorizontal() ? size.cy : size.cx, TRUE);
        }
    }
    return placed;
}

BOOL CKvoPToolBar::RemoveStateFromRegistry(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    if (nIndex == -1 && m_hWnd) nIndex = GetDlgCtrlID();
    CKvoPRegistry registry(FALSE, FALSE);
    return registry.DeleteKey(StateKey(lpszProfileName, nIndex, uiID));
}

// A missing key or value returns FALSE and leaves the large-icon setting as it was.
BOOL CKvoPToolBar::LoadParameters(LPCWSTR lpszProfileName) {
    CString key = KvoGetRegistryPath(kSection, lpszProfileName);
    key += L"KvoToolbarParameters";
    CKvoPRegistry registry(FALSE, TRUE);
    if (!registry.Open(key)) return FALSE;
    DWORD largeIcons = s_bLargeIcons;
    if (!registry.Read(L"LargeIcons", largeIcons)) return FALSE;
    SetLargeIcons(largeIcons != 0);
    return TRUE;
}

// --- changed resources and resets

std::vector<std::unique_ptr<CKvoPToolbarButton>> CKvoPToolBar::GetOriginalItems() const {
    return ButtonsForIds(m_OrigButtons);
}

BOOL CKvoPToolBar::SmartUpdate(const std::vector<UINT>& storedOriginal) {
    // The temporary list lives to the end of the full expression, so the raw pointers stay valid
    // for the whole call.
    return SmartUpdate(Raw(ButtonsForIds(storedOriginal)));
}

// Two passes match buttons with CompareWith. Stored items missing from the current resource are
// removed from the bar, and from the reset list of a quick-customized bar. Current items missing
// from the stored list are inserted at their resource position. For stored {A, B, C} and current
// {A, C, D}, B is removed and D goes in at index 2 if the bar still holds more than two other
// buttons, else at -1.
BOOL CKvoPToolBar::SmartUpdate(const std::vector<CKvoPToolbarButton*>& storedOriginal) {
    const ButtonList current = GetOriginalItems();
    auto contains = [](const auto& list, const CKvoPToolbarButton& button) {
        return std::any_of(list.begin(), list.end(), [&](const auto& held) { return held->CompareWith(button); });
    };
    BOOL changed = FALSE;
    for (const CKvoPToolbarButton* stored : storedOriginal) {
        if (contains(current, *stored)) continue;
        changed = TRUE;
        for (int i = 0; i < GetCount(); i++) {
            // Only the first matching button is removed, so a duplicate on the bar stays.
            if (!stored->CompareWith(*m_Buttons[i])) continue;
            RemoveButton(i);
            break;
        }
        // A reset of a quick-customized bar does not bring it back either.
        if (m_bQuickCustomize) {
            auto reset = std::find_if(m_OrigResetButtons.begin(), m_OrigResetButtons.end(),
                                      [&](const CKvoPToolbarButton* held) { return stored->CompareWith(*held); });
            if (reset != m_OrigResetButtons.end()) {
                // The reset list owns its buttons through raw pointers, so the button is deleted
                // before its entry is erased.
                delete *reset;
                m_OrigResetButtons.erase(reset);
            }
        }
    }
    for (size_t p = 0; p < current.size(); p++) {
        const CKvoPToolbarButton& item = *current[p];
        if (contains(storedOriginal, item)) continue;
        changed = TRUE;
        // Before the chevron at the latest.
        const int at = (int)p < GetCount() - (m_pCustomizeBtn ? 1 : 0) ? (int)p : -1;
        // A bare item is one of the exact base class with no text. Id 0 marks a separator.
        const BOOL bare = item.GetRuntimeClass() == RUNTIME_CLASS(CKvoPToolbarButton) && item.m_strText.IsEmpty();
        int inserted = -1;
        if (bare && item.m_nID == 0) {
            auto* separator = new CKvoPToolbarButton;
            inserted = InsertButtonObject(separator, at);
            if (inserted < 0) delete separator;
        } else if (bare) {
            // A plain command button takes its default image and the bar's locked flag.
            inserted = InsertButton(
                CKvoPToolbarButton(item.m_nID, GetDefaultImage(item.m_nID), nullptr, FALSE, m_bLocked), at);
        } else {
            // An item that brings its own text or menu (a menu's item) comes in as it is.
            inserted = InsertButton(item, at);
        }
        // A reset of a quick-customized bar brings the new button back at the same place.
        if (m_bQuickCustomize && inserted >= 0 && inserted < GetCount()) {
            const CKvoPToolbarButton* button = m_Buttons[inserted];
            if (auto* copy = static_cast<CKvoPToolbarButton*>(button->GetRuntimeClass()->CreateObject())) {
                copy->CopyFrom(*button);
                // The position is clamped, so an index past the end of the reset list appends.
                const size_t place = std::min(p, m_OrigResetButtons.size());
                m_OrigResetButtons.insert(m_OrigResetButtons.begin() + (ptrdiff_t)place, copy);
            }
        }
    }
    // Order counts too. Stored {A, B} against current {B, A} passes both loops untouched, yet same
    // is false, so a change is reported even though nothing moved.
    const bool same =
        current.size() == storedOriginal.size() &&
        std::equal(current.begin(), current.end(), storedOriginal.begin(),
                   [](const auto& held, const CKvoPToolbarButton* stored) { return held->CompareWith(*stored); });
    if (!same) changed = TRUE;
    m_bResourceWasChanged = changed;
    if (changed) RebuildMnemonics();
    return changed;
}

BOOL CKvoPToolBar::RestoreOriginalState() {
    if (!CanBeRestored()) return FALSE;
    CKvoPToolBarParams params;
    // The pictures are loaded already: only the buttons are built again.
    const BOOL loaded = LoadToolBarEx(m_uiOriginalResID, params, m_bLocked);
    // Without a window only the reload result matters.
    if (!m_hWnd) return loaded;
    AdjustLayout();
    // A floating bar, inside a mini frame, keeps its size.
    if (!GetParentMiniFrame()) {
        // Docked: the bar takes the size of its buttons again and its row makes room.
        const CSize size = CalcFixedLayout(FALSE, IsHorizontal());
        CRect window;
        GetWindowRect(&window);
        // The window is resized only when the size differs, keeping its position and z order.
        if (window.Size() != size)
            SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateVirtualRect();
        if (CKvoPDockBarRow* row = GetDockBarRow()) row->FitBarsInRow(this);
    }
    // The frame's layout is recalculated, then the bar is repainted at once.
    if (CFrameWnd* frame = AfxGetParentFrame(this)) frame->RecalcLayout();
    Invalidate();
    UpdateWindow();
    return loaded;
}

void CKvoPToolBar::ResetAllImages() {
    if (m_bLocked) return;
    for (CKvoPToolbarButton* button : m_Buttons) button->ResetImageToDefault();
    // A floating bar is laid out again because ResetImageToDefault can turn a button into a text
    // label.
    if (m_hWnd && IsFloating()) AdjustLayout();
}

CString KvoToolbarTitle(const CKvoPToolBar* pToolBar) {
    CString name;
    // The title is trimmed. A missing or blank title gives the framework's untitled text.
    if (pToolBar && pToolBar->m_hWnd) pToolBar->GetWindowText(name);
    name.Trim();
    return name.IsEmpty() ? FrameworkText(kIdsToolbarUntitled, L"Toolbar") : name;
}

CString CKvoPToolBar::GetResetPromptText() const {
    const CString name = KvoToolbarTitle(this);
    CString format = FrameworkText(kIdsResetToolbarQuestion,
                                   L"Are you sure you want to reset the changes made to the '%1' toolbar?");
    // Each %1 in the format becomes the toolbar title.
    format.Replace(L"%1", name);
    return format;
}

LRESULT CKvoPToolBar::OnPromptReset(WPARAM, LPARAM) {
    // Only OK restores the resource's buttons. Cancel leaves the bar as it is.
    if (::MessageBoxW(m_hWnd, GetResetPromptText(), nullptr, MB_OKCANCEL | MB_ICONWARNING) == IDOK)
        RestoreOriginalState();
    return 0;
}

void CKvoPToolBar::ClearResetButtons() {
    // The reset list owns its buttons through raw pointers, so each is deleted before the list is
    // cleared.
    for (CKvoPToolbarButton* button : m_OrigResetButtons) delete button;
    m_OrigResetButtons.clear();
}
