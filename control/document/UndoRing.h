// The undo ring of a page: at most 100 snapshots of earlier states of the page, each
// stored with the state id that was current when it was taken. Entries 0 .. index are undo
// entries (the newest at index); entries above the index up to count - 1 are redo entries.
//
// A push keeps at most 100 entries, dropping the oldest. Before an undo the present state
// is saved as a redo entry; the ring has one slot more than that for it, so that a full
// ring still gives 100 undo steps: saving the state for redo never costs an undo step nor
// a later redo step.
//
// The ring only keeps the entries; the page takes the snapshots, restores them and walks
// the ring by state ids (CShowPage, CWordPage). Snapshots live in memory only.
#pragma once
#include <array>
#include <memory>
#include "platform/File.h"
#include "platform/String.h"

class CUndoRing {
public:
    // Entries after a push, at most.
    static constexpr int kCapacity = 100;
    // With the redo entry of the present state.
    static constexpr int kSlots = kCapacity + 1;

    CUndoRing() = default;
    CUndoRing(const CUndoRing&) = delete;
    CUndoRing& operator=(const CUndoRing&) = delete;

    bool CanUndo() const { return m_index >= 0; }
    bool CanRedo() const { return m_index + 1 < m_count; }
    int GetIndex() const { return m_index; }
    int GetCount() const { return m_count; }

    // The newest snapshot becomes the undo entry after the index; every redo entry is
    // freed. When 100 entries are left, the oldest is dropped first.
    void Push(std::unique_ptr<CMemFile> snapshot, const CString& stateId);
    // Before an undo: the snapshot of the present state replaces the entry that stands for
    // that state (the entry at the index after a redo, the one above it after an undo);
    // after an edit it is appended above the index (when all slots are taken the oldest
    // entry is dropped and the index moves down with it). A redo entry of a later state is
    // never overwritten.
    void SaveForRedo(std::unique_ptr<CMemFile> snapshot, const CString& stateId);

    // Entry access; i in 0 .. count - 1.
    CMemFile* GetSnapshot(int i) const { return m_snapshots[i].get(); }
    const CString& GetStateId(int i) const { return m_ids[i]; }

    // Index moves of the page's undo and redo walks; the page keeps them in range
    // (CanUndo before StepBack, CanRedo before StepForward).
    void StepBack() { --m_index; }
    void StepForward() { ++m_index; }

    // Frees every snapshot and empties the ring.
    void Clear();

private:
    void DropOldest();
    void FreeEntry(int i);

    int m_index = -1;
    int m_count = 0;
    std::array<std::unique_ptr<CMemFile>, kSlots> m_snapshots;
    std::array<CString, kSlots> m_ids;
};
