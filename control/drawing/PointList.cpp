#include "control/drawing/PointList.h"

#include "platform/Archive.h"

CPointList::~CPointList() {
    RemoveAll();
}

void CPointList::Add(int x, int y) {
    m_items.push_back(new CPointItem(x, y, 0));
}

void CPointList::InsertAt(int index, int x, int y) {
    m_items.insert(m_items.begin() + index, new CPointItem(x, y, 0));
}

void CPointList::AddItem(const CPointItem& item) {
    m_items.push_back(new CPointItem(item));
}

void CPointList::RemoveAt(CPointItem& item, int index) {
    CPointItem* p = m_items[index];
    item = *p;
    delete p;
    m_items.erase(m_items.begin() + index);
}

void CPointList::RemoveAll() {
    for (size_t i = m_items.size(); i-- > 0;) delete m_items[i];
    m_items.clear();
}

void CPointList::GetPoint(POINT& point, int index) const {
    point.x = m_items[index]->x;
    point.y = m_items[index]->y;
}

CPoint CPointList::GetPoint(int index) const {
    return CPoint(m_items[index]->x, m_items[index]->y);
}

void CPointList::GetItem(CPointItem& item, int index) const {
    item = *m_items[index];
}

void CPointList::Load(CArchive& ar) {
    RemoveAll();
    DWORD count;
    ar >> count;
    // Read point by point without reserving: a damaged count runs into the end of the
    // data (end-of-file) instead of into a huge allocation.
    for (DWORD i = 0; i < count; ++i) {
        INT32 x, y;
        ar >> x >> y;
        Add(x, y);
    }
}

void CPointList::Store(CArchive& ar) const {
    ar << (DWORD)m_items.size();
    for (const CPointItem* p : m_items) ar << (INT32)p->x << (INT32)p->y;
}
