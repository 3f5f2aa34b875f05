#include "control/document/UndoRing.h"

void CUndoRing::FreeEntry(int i) {
    m_snapshots[i].reset();
    m_ids[i].Empty();
}

void CUndoRing::DropOldest() {
    FreeEntry(0);
    for (int i = 1; i < m_count; ++i) {
        m_snapshots[i - 1] = std::move(m_snapshots[i]);
        m_ids[i - 1] = m_ids[i];
    }
    m_ids[m_count - 1].Empty();
}

void CUndoRing::Push(std::unique_ptr<CMemFile> snapshot, const CString& stateId) {
    int next = m_index + 1;
    for (int i = next; i < m_count; ++i) FreeEntry(i);
    if (next < m_count) m_count = next;
    while (m_count >= kCapacity) {
        DropOldest();
        --m_count;
    }
    m_index = m_count++;
    m_snapshots[m_index] = std::move(snapshot);
    m_ids[m_index] = stateId;
}

void CUndoRing::SaveForRedo(std::unique_ptr<CMemFile> snapshot, const CString& stateId) {
    // The entry that already stands for the present state takes the fresh snapshot: the
    // one at the index after a redo, the one above it after an undo. Only after an edit
    // does the present state get an entry of its own.
    int slot;
    if (m_index >= 0 && m_ids[m_index] == stateId) {
        slot = m_index;
    } else if (m_index + 1 < m_count) {
        slot = m_index + 1;
    } else {
        if (m_count == kSlots) {
            DropOldest();
            --m_index;
            --m_count;
        }
        slot = m_count++;
    }
    m_snapshots[slot] = std::move(snapshot);
    m_ids[slot] = stateId;
}

void CUndoRing::Clear() {
    for (int i = 0; i < kSlots; ++i) FreeEntry(i);
    m_index = -1;
    m_count = 0;
}
