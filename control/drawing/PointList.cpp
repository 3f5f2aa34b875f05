/*
 * Keeps the points in a vector of CPointItem and reads and writes the point record. Loading reads
 * the coordinates in fixed blocks and builds every item with tag 0, so a tag never survives a
 * store and a load.
 */
#include "control/drawing/PointList.h"

#include <algorithm>

#include "control/base/LoadReserve.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

CPointList::~CPointList() = default;

void CPointList::Add(int x, int y) {
    m_items.emplace_back(x, y, 0);
}

void CPointList::InsertAt(int index, int x, int y) {
    m_items.insert(m_items.begin() + index, CPointItem(x, y, 0));
}

void CPointList::AddItem(const CPointItem& item) {
    m_items.push_back(item);
}

void CPointList::RemoveAt(CPointItem& item, int index) {
    item = m_items[index];
    m_items.erase(m_items.begin() + index);
}

void CPointList::RemoveAll() {
    m_items.clear();
}

void CPointList::GetPoint(POINT& point, int index) const {
    point.x = m_items[index].x;
    point.y = m_items[index].y;
}

CPoint CPointList::GetPoint(int index) const {
    return CPoint(m_items[index].x, m_items[index].y);
}

void CPointList::GetItem(CPointItem& item, int index) const {
    item = m_items[index];
}

void CPointList::Load(CArchive& ar) {
    RemoveAll();
    DWORD count;
    ar >> count;
    // Room for the points the data left can hold: a damaged count runs into the end of the
    // data (end-of-file) instead of into a huge allocation.
    constexpr size_t kPointBytes = 2 * sizeof(INT32);
    m_items.reserve(ReservableCount(ar, count, kPointBytes));
    // Blocks of 1024 points keep the stack buffer at 8 KiB whatever the count; e.g. a count of
    // 2500 reads 1024, 1024, then 452 points.
    constexpr DWORD kBlock = 1024;
    INT32 block[2 * kBlock];
    for (DWORD done = 0; done < count;) {
        const DWORD wanted = std::min(count - done, kBlock);
        // The byte count read is divided by the point size, so a partial trailing point is
        // dropped; the whole points of a short block are added before the end-of-file exception.
        const UINT got = ar.Read(block, wanted * kPointBytes) / kPointBytes;
        for (UINT i = 0; i < got; ++i) Add(block[2 * i], block[2 * i + 1]);
        if (got < wanted) AfxThrowArchiveException(CArchiveException::endOfFile);
        done += wanted;
    }
}

void CPointList::Store(CArchive& ar) const {
    ar << (DWORD)m_items.size();
    for (const CPointItem& p : m_items) ar << (INT32)p.x << (INT32)p.y;
}
