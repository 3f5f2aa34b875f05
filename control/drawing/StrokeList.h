// The freehand ink of a page: an ordered list of owned pen strokes. The order is the
// drawing order and the order of the stored records.
//
// List stream (current layout): u32 count, then per stroke u32 pen kind and the stroke's
// record. Files of version 3 hold an older layout, converted on reading; the list is
// always written in the current one. Records carry no lengths, so a reader that meets
// something it does not know cannot skip it: loading then stops with a damaged-file
// archive exception and the list keeps the strokes read before.
#pragma once
#include <memory>
#include <vector>
#include "control/drawing/PenStroke.h"

class CArchive;
class CDC;

class CStrokeList {
public:
    CStrokeList() = default;
    CStrokeList(const CStrokeList&) = delete;
    CStrokeList& operator=(const CStrokeList&) = delete;
    ~CStrokeList() { DeleteAll(); }

    int GetCount() const { return (int)m_strokes.size(); }
    // The index must be valid.
    CPenStroke* GetAt(int index) const { return m_strokes[index].get(); }
    void Add(std::unique_ptr<CPenStroke> stroke);
    // Inserts before the stroke at index (0 .. count).
    void InsertAt(std::unique_ptr<CPenStroke> stroke, int index);
    // Deletes the stroke and removes its entry.
    void RemoveAt(int index);
    // Deletes every stroke, the last first.
    void DeleteAll();

    // Draws every stroke in list order (CPenStroke::Draw).
    void DrawAll(CDC* pDC, double zoom, int dx, int dy, int flag);

    // One change for the eraser rectangle of width x height centred on (x, y), in twips:
    // a stroke whose bounds lie wholly inside is removed, else the first stroke the
    // eraser crosses is cut. True when a stroke changed; callers repeat the call until
    // it answers false.
    bool EraseInRect(int x, int y, int width, int height);
    // Removes the first stroke that passes closer than the tolerance to (x, y); true
    // when one was removed. Callers repeat it until it answers false.
    bool EraseAtPoint(int x, int y, int tolerance);

    // mode is the ObjectRecordMode of the enclosing store: nothing is read or written in
    // mode 5. fileVersion is the document's file version; in mode 1 a version-3 file
    // holds the older layout.
    //
    // Load replaces the list. Unknown pen kinds or old codes throw CArchiveException
    // genericException, a stream that ends early throws endOfFile; either way the list
    // keeps the strokes read before the bad one. Strokes without points are dropped, and
    // the point times of kinds 7 and 8 are cut or padded to the point count.
    void Load(CArchive& ar, int mode, int fileVersion);
    void Store(CArchive& ar, int mode) const;

private:
    void LoadOldRecord(CArchive& ar);

    std::vector<std::unique_ptr<CPenStroke>> m_strokes;
};
