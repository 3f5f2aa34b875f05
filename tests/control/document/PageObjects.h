// Objects on a real show page for the object command tests: a preset shape whose outline
// is the polygon of its points, and stand-ins for the text box, picture and table objects
// of the libraries above the drawing objects, reached through the page's object links as
// the control reaches the real ones. The fixture also lends the control's current drawing
// style, the colour and labels dialogs and the transparent-picture flag, and reads back the
// bytes of the page and of its newest undo step.
#pragma once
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
    CTestShape(CQivDoc* doc, CDocElement* parent, UINT16 id = 0x7f01) : CPresetShape(doc, parent, id) {}
    bool LineColourApplies() override { return outline; }
    bool FillApplies() override { return fills; }
    bool LineStyleApplies() override { return styled; }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 ls, COLORREF lc, UINT16 fs, COLORREF fc) override {
        FillPointList(pDC, zoom, ls, lc, fs, fc, pts);
    }
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override { AddClosedPath(pDC, zoom, pts); }
    bool outline = true;
    bool fills = true;
    bool styled = true;
};

class CTestTextBox : public CBoardElement {
public:
    CTestTextBox(CQivDoc* doc, CDocElement* parent) : CBoardElement(doc, parent) { m_kind = kKindTextBox; }
    bool IsTextBox() const override { return true; }
    int IsTextTarget() override { return selected; }
    ObjectLineFill style;
    UINT16 frameType = 1;
    CPointList corners;
    int normalized = 0;
};

class CTestPicture : public CBoardElement {
public:
    CTestPicture(CQivDoc* doc, CDocElement* parent) : CBoardElement(doc, parent) { m_kind = kKindPicture; }
    bool IsPicture() const override { return true; }
    bool EditProperties() override { return confirm; }
    bool framed = false;
    DWORD borderColour = 0;
    bool transparent = false;
    bool confirm = true;
};

class CTestTableObject : public CBoardElement {
public:
    CTestTableObject(CQivDoc* doc, CDocElement* parent) : CBoardElement(doc, parent), table(doc, nullptr) {
        m_kind = kKindTable;
        table.Create(2, 2, nullptr);
    }
    bool IsTable() const override { return true; }
    int CanCopy() override { return clipKind; }
    CTableElement table;
    int clipKind = 4;
};

// Calls of the links that the tests look at; the focus, the drawing style and whether
// there is one are the stand-in frame's.
struct LinkCalls {
    explicit LinkCalls(CTestFrame& frame)
        : focusRestores(frame.focusRestores), hasFrame(frame.hasDrawStyle), style(frame.drawStyle) {
        hasFrame = true;
    }
    std::vector<std::pair<int, int>> vertexEdits;   // (edit, index)
    std::vector<UINT> colourDialogs;
    DWORD colourAnswer = 0;
    bool colourChosen = true;
    int labelDialogs = 0;
    bool labelsChosen = true;
    int& focusRestores;
    bool transparent = true;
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
    static inline LinkCalls* calls = nullptr;
    LinkCalls record{frame};
};

// --- the fixture ---------------------------------------------------------------------------

inline void PageObjectsTest::SetUp() {
    calls = &record;
    doc.SetHost(&frame);
    page = doc.GetCurrentShowPage();
    list = page->GetObjectList();


    ObjectStyleLinks links;
    links.getTextBoxStyle = [](CBoardElement* o, ObjectLineFill& s) {
        auto* box = dynamic_cast<CTestTextBox*>(o);
        if (box) s = box->style;
        return box != nullptr;
    };
    links.setTextBoxStyle = [](CBoardElement* o, const ObjectLineFill& s) { static_cast<CTestTextBox*>(o)->style = s; };
    links.textBoxFrameType = [](CBoardElement* o) { return static_cast<CTestTextBox*>(o)->frameType; };
    links.setTextBoxFrameType = [](CBoardElement* o, UINT16 type) {
        auto* box = static_cast<CTestTextBox*>(o);
        box->frameType = type;
        ++box->normalized;
    };
    links.normalizeTextBoxFrame = [](CBoardElement* o) {
        auto* box = static_cast<CTestTextBox*>(o);
        CPoint a = box->corners.GetPoint(0), b = box->corners.GetPoint(1);
        box->cx = b.x - a.x;
        box->cy = b.y - a.y;
        ++box->normalized;
    };
    links.textBoxCorners = [](CBoardElement* o) { return &static_cast<CTestTextBox*>(o)->corners; };
    links.getPictureBorder = [](CBoardElement* o, bool& framed, DWORD& colour) {
        auto* p = static_cast<CTestPicture*>(o);
        framed = p->framed;
        colour = p->borderColour;
        return true;
    };
    links.setPictureBorderColour = [](CBoardElement* o, DWORD c) { static_cast<CTestPicture*>(o)->borderColour = c; };
    links.setPictureTransparent = [](CBoardElement* o, bool t) { static_cast<CTestPicture*>(o)->transparent = t; };
    links.pictureDescription = [](CBoardElement* o, PictureDescription& d) {
        d.mediaKey = L"picture-key";
        d.width = o->cx;
        d.height = o->cy;
        return true;
    };
    links.tableOf = [](CBoardElement* o) { return &static_cast<CTestTableObject*>(o)->table; };
    links.editVertex = [](CShapeElement*, VertexEdit edit, int index) {
        calls->vertexEdits.push_back({(int)edit, index});
    };
    SetObjectStyleLinks(links);

    PageDialogLinks dialogs;
    dialogs.pickColour = [](CQivDoc*, UINT command, DWORD, DWORD& chosen) {
        calls->colourDialogs.push_back(command);
        chosen = calls->colourAnswer;
        return calls->colourChosen;
    };
    dialogs.editLabels = [](CQivDoc*, CString labels[4], int count) {
        ++calls->labelDialogs;
        for (int i = 0; i < count; ++i) labels[i] = CString(L"L") + labels[i];
        return calls->labelsChosen;
    };
    dialogs.transparentPictures = [](CQivDoc*) { return calls->transparent; };
    SetPageDialogLinks(dialogs);

    PageObjectLinks objects;
    objects.tableGrid = [](CBoardElement*, int& rows, int& columns) {
        rows = 2;
        columns = 2;
        return true;
    };
    SetPageObjectLinks(objects);
}

inline void PageObjectsTest::TearDown() {
    SetObjectStyleLinks(ObjectStyleLinks());
    SetPageDialogLinks(PageDialogLinks());
    SetPageObjectLinks(PageObjectLinks());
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
