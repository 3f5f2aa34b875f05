// Objects on a real show page for the object command tests: a preset shape whose outline
// is the polygon of its points, and stand-ins for the text box, picture and table objects
// of the libraries above the drawing objects, reached through the page's object links as
// the control reaches the real ones. The fixture also lends the control's current drawing
// style, the colour and labels dialogs and the transparent-picture flag, and reads back the
// bytes of the page and of its newest undo step.
#pragma once
#include "tests/support/FakeDialogs.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "control/base/RecordMode.h"
#include "control/document/PageObjectStyle.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/ComponentElement.h"
#include "control/drawing/PointList.h"
#include "control/drawing/PresetShape.h"
#include "control/text/TableElement.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/support/TestFrame.h"

class CTestShape : public CPresetShape {
public:
    CTestShape(CDocContext* doc, CDocElement* parent, UINT16 id = 0x7f01) : CPresetShape(doc, parent, id) {}
    bool LineColourApplies() override { return outline; }
    bool FillApplies() override { return fills; }
    bool LineStyleApplies() override { return styled; }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 ls, COLORREF lc, UINT16 fs, COLORREF fc) override {
        FillPointList(pDC, zoom, ls, lc, fs, fc, pts);
    }
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override { AddClosedPath(pDC, zoom, pts); }
    void EditVertex(VertexEdit edit, int index) override;
    bool outline = true;
    bool fills = true;
    bool styled = true;
};

class CTestTextBox : public CBoardElement {
public:
    CTestTextBox(CDocContext* doc, CDocElement* parent) : CBoardElement(doc, parent) { m_kind = kKindTextBox; }
    bool IsTextBox() const override { return true; }
    int IsTextTarget() override { return selected; }
    bool GetLineFill(ObjectLineFill& s) override {
        s = style;
        return true;
    }
    void SetLineFill(const ObjectLineFill& s) override { style = s; }
    UINT16 GetFrameType() override { return frameType; }
    void SetFrameType(UINT16 type) override {
        frameType = type;
        ++normalized;
    }
    void NormalizeBoxFrame() override {
        CPoint a = corners.GetPoint(0), b = corners.GetPoint(1);
        cx = b.x - a.x;
        cy = b.y - a.y;
        ++normalized;
    }
    CPointList* GetCorners() override { return &corners; }
    ObjectLineFill style;
    UINT16 frameType = 1;
    CPointList corners;
    int normalized = 0;
};

class CTestPicture : public CBoardElement {
public:
    CTestPicture(CDocContext* doc, CDocElement* parent) : CBoardElement(doc, parent) { m_kind = kKindPicture; }
    bool IsPicture() const override { return true; }
    bool EditProperties() override { return confirm; }
    bool GetPictureBorder(bool& isFramed, DWORD& colour) override {
        isFramed = framed;
        colour = borderColour;
        return true;
    }
    void SetPictureBorderColour(DWORD c) override { borderColour = c; }
    void SetPictureTransparent(bool t) override { transparent = t; }
    bool GetPictureDescription(PictureDescription& d) override {
        d.mediaKey = L"picture-key";
        d.width = cx;
        d.height = cy;
        return true;
    }
    bool framed = false;
    DWORD borderColour = 0;
    bool transparent = false;
    bool confirm = true;
};

class CTestTableObject : public CBoardElement {
public:
    CTestTableObject(CDocContext* doc, CDocElement* parent) : CBoardElement(doc, parent), table(doc, nullptr) {
        m_kind = kKindTable;
        table.Create(2, 2, nullptr);
    }
    bool IsTable() const override { return true; }
    CTableElement* GetTable() const override { return const_cast<CTableElement*>(&table); }
    int CanCopy() override { return clipKind; }
    CTableElement table;
    int clipKind = 4;
};

// Calls of the links that the tests look at; the focus, the drawing style and whether
// there is one are the stand-in frame's.
struct LinkCalls {
    explicit LinkCalls(CTestFrame& frame)
        : focusRestores(frame.focusRestores),
          transparent(frame.transparentPictures),
          hasFrame(frame.hasDrawStyle),
          style(frame.drawStyle) {
        transparent = true;
        hasFrame = true;
    }
    std::vector<std::pair<int, int>> vertexEdits;  // (edit, index)
    std::vector<UINT> colourDialogs;
    DWORD colourAnswer = 0;
    bool colourChosen = true;
    int labelDialogs = 0;
    bool labelsChosen = true;
    int& focusRestores;
    bool& transparent;
    bool& hasFrame;
    DrawStyle& style;
};

class PageObjectsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shapes get a rectangle outline of the size at (x, y); every object is added selected
    // or not to the page's list.
    CTestShape* AddShape(int x, int y, int cx, int cy, bool selected, UINT16 id = 0x7f01);
    CTestTextBox* AddTextBox(int x, int y, int cx, int cy, bool selected);
    CTestPicture* AddPicture(bool selected);
    CTestTableObject* AddTable(bool selected);
    CComponentElement* AddGroup(int x, int y, int cx, int cy, bool selected);
    void Select(std::initializer_list<CBoardElement*> objects);

    // The page as an undo step stores it (page, edit state, state id).
    Bytes PageBytes();
    // The same without the state id: what an undo must give back.
    Bytes PageContentBytes();
    // The snapshot of the newest undo step; empty when there is none.
    Bytes NewestUndoBytes();
    int UndoSteps() { return page->GetUndoRing().GetIndex() + 1; }

    CTestFrame frame;
    CShowDoc doc;
    CShowPage* page = nullptr;
    CBoardElementList* list = nullptr;

public:
    static inline LinkCalls* calls = nullptr;

protected:
    LinkCalls record{frame};
    CFakeDialogs dialogs;
};

// --- the fixture ---------------------------------------------------------------------------

inline void CTestShape::EditVertex(VertexEdit edit, int index) {
    PageObjectsTest::calls->vertexEdits.push_back({(int)edit, index});
}

inline void PageObjectsTest::SetUp() {
    calls = &record;
    doc.SetHost(&frame);
    page = doc.GetCurrentShowPage();
    list = page->GetObjectList();

    // The shell's colour and labels dialogs, the transparent-picture option.
    dialogs.pickColour = [](UINT command, DWORD, DWORD& chosen) {
        calls->colourDialogs.push_back(command);
        chosen = calls->colourAnswer;
        return calls->colourChosen;
    };
    dialogs.editLabels = [](CString labels[], int count) {
        ++calls->labelDialogs;
        for (int i = 0; i < count; ++i) labels[i] = CString(L"L") + labels[i];
        return calls->labelsChosen;
    };
    SetUpControl(&dialogs);
}

inline void PageObjectsTest::TearDown() {
    SetUpControlWithoutDialogs();
    calls = nullptr;
}

inline CTestShape* PageObjectsTest::AddShape(int x, int y, int cx, int cy, bool selected, UINT16 id) {
    auto* s = new CTestShape(&doc, list, id);
    s->points.Add(0, 0);
    s->points.Add(cx, 0);
    s->points.Add(cx, cy);
    s->points.Add(0, cy);
    s->SetRect(x, y, x + cx, y + cy);
    s->selected = selected;
    list->Add(s);
    return s;
}

inline CTestTextBox* PageObjectsTest::AddTextBox(int x, int y, int cx, int cy, bool selected) {
    auto* b = new CTestTextBox(&doc, list);
    b->corners.Add(0, 0);
    b->corners.Add(cx, cy);
    b->SetRect(x, y, x + cx, y + cy);
    b->selected = selected;
    list->Add(b);
    return b;
}

inline CTestPicture* PageObjectsTest::AddPicture(bool selected) {
    auto* p = new CTestPicture(&doc, list);
    p->SetRect(500, 500, 1500, 1200);
    p->selected = selected;
    list->Add(p);
    return p;
}

inline CTestTableObject* PageObjectsTest::AddTable(bool selected) {
    auto* t = new CTestTableObject(&doc, list);
    t->SetRect(3000, 3000, 5000, 4000);
    t->selected = selected;
    list->Add(t);
    return t;
}

inline CComponentElement* PageObjectsTest::AddGroup(int x, int y, int cx, int cy, bool selected) {
    auto* g = new CComponentElement(&doc, list);
    g->SetRect(x, y, x + cx, y + cy);
    g->selected = selected;
    list->Add(g);
    return g;
}

inline void PageObjectsTest::Select(std::initializer_list<CBoardElement*> objects) {
    list->ClearSelection();
    for (auto* o : objects) o->selected = 1;
}

inline Bytes PageObjectsTest::PageBytes() {
    return StoredBytes([this](CArchive& ar) {
        page->Store(ar, kRecordModeSnapshot);
        page->GetEditState()->Store(ar, kRecordModeSnapshot);
        ar << page->GetStateId();
    });
}

inline Bytes PageObjectsTest::PageContentBytes() {
    return StoredBytes([this](CArchive& ar) {
        page->Store(ar, kRecordModeSnapshot);
        page->GetEditState()->Store(ar, kRecordModeSnapshot);
    });
}

inline Bytes PageObjectsTest::NewestUndoBytes() {
    const CUndoRing& ring = page->GetUndoRing();
    if (ring.GetIndex() < 0) return {};
    CMemFile* file = ring.GetSnapshot(ring.GetIndex());
    Bytes bytes((size_t)file->GetLength());
    file->SeekToBegin();
    if (!bytes.empty()) file->Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}
