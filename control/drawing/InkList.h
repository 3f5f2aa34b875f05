// The recogniser's own lists: an ordered list with indexed access, and a list kept in
// ascending key order. Elements are held by value; a list of pointers does not own what
// they point to.
//
// Indexed access outside the list answers null instead of failing, so a computation that
// meets an unexpected shape of data can give up cleanly.
#pragma once
#include <vector>

template <class T>
class CInkList {
public:
    int GetCount() const { return (int)m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    void Append(const T& element) { m_items.push_back(element); }
    void RemoveAll() { m_items.clear(); }

    // Null when the index lies outside 0 .. count - 1.
    T* At(int index) { return index >= 0 && index < GetCount() ? &m_items[index] : nullptr; }
    const T* At(int index) const { return index >= 0 && index < GetCount() ? &m_items[index] : nullptr; }

    // Copies the last element out and removes it; false (out unchanged) when empty.
    bool PopBack(T* out = nullptr) {
        if (m_items.empty()) return false;
        if (out) *out = m_items.back();
        m_items.pop_back();
        return true;
    }

    const std::vector<T>& Items() const { return m_items; }

private:
    std::vector<T> m_items;
};

// Entries in ascending key order. With unique keys a second element of an existing key
// is not inserted; InsertSorted answers the stored element instead, so the caller can
// decide which one to keep. With equal keys allowed, a new entry goes before the
// entries that already have its key.
template <class T>
class CKeyedInkList {
public:
    explicit CKeyedInkList(bool equalKeysAllowed) : m_equalKeys(equalKeysAllowed) {}

    int GetCount() const { return (int)m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }

    // Null when inserted; the stored element of the same key in unique mode.
    T* InsertSorted(const T& element, double key) {
        size_t pos = 0;
        while (pos < m_entries.size() && m_entries[pos].key < key) ++pos;
        if (!m_equalKeys && pos < m_entries.size() && m_entries[pos].key == key) return &m_entries[pos].element;
        m_entries.insert(m_entries.begin() + pos, Entry{element, key});
        return nullptr;
    }

    T* At(int index) { return index >= 0 && index < GetCount() ? &m_entries[index].element : nullptr; }
    const T* At(int index) const { return index >= 0 && index < GetCount() ? &m_entries[index].element : nullptr; }
    double KeyAt(int index) const { return index >= 0 && index < GetCount() ? m_entries[index].key : 0.0; }

private:
    struct Entry {
        T element;
        double key;
    };
    std::vector<Entry> m_entries;
    bool m_equalKeys;
};
