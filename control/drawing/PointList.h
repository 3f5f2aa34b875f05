// The ordered point list that shapes, text-box corners, picture handles, pen strokes, the
// creation tracker and the recogniser keep, with its own record (embedded in the records
// of shapes and strokes).
//
// Record: u32 count, then count x (i32 x, i32 y). Tags are not stored; every loaded
// point has tag 0.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/Geometry.h"

class CArchive;

// A point with a value its creator attaches: pen strokes keep the time a point was
// taken; points added by coordinates have tag 0. It is a POINT, so its address is the
// address of its x, y pair. A plain value: lists keep their points side by side.
class CPointItem : public POINT {
public:
    CPointItem(int px = 0, int py = 0, int32_t t = 0) {
        x = px;
        y = py;
        tag = t;
    }
    CPointItem(const CPointItem&) = default;
    CPointItem& operator=(const CPointItem&) = default;

    int32_t tag;
};

class CPointList {
public:
    CPointList() = default;
    CPointList(const CPointList&) = delete;
    CPointList& operator=(const CPointList&) = delete;
    virtual ~CPointList();

    int GetCount() const { return (int)m_items.size(); }

    // Appends a new item (x, y, tag 0).
    void Add(int x, int y);
    // Inserts a new item (x, y, tag 0) before the item at index (0 .. count).
    void InsertAt(int index, int x, int y);
    // Appends a copy of the item, tag included.
    void AddItem(const CPointItem& item);
    // Copies the item out and removes it.
    void RemoveAt(CPointItem& item, int index);
    void RemoveAll();

    // Indexes must be in range (callers keep them so).
    void GetPoint(POINT& point, int index) const;
    CPoint GetPoint(int index) const;
    void GetItem(CPointItem& item, int index) const;
    // The item's x, y pair; writing through it moves the point. Valid until the list
    // next grows or shrinks.
    POINT* GetPointRef(int index) { return &m_items[index]; }
    void SetTag(int index, int32_t tag) { m_items[index].tag = tag; }

    // Replaces the content by the record. A record that ends early, or whose count is
    // larger than the data left, throws the archive's end-of-file exception; the list
    // then holds the points read so far.
    void Load(CArchive& ar);
    void Store(CArchive& ar) const;

private:
    std::vector<CPointItem> m_items;
};
