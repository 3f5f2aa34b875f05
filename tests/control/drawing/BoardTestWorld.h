// Test helper: a test document and page for the board object model (edit state, page
// rectangle, show or word document), a simple element whose hit codes, natural size and
// double-click answer a test sets, and a switch for the Shift key.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "control/base/DocElement.h"
#include "control/base/EditState.h"
#include "control/base/Units.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "tests/support/TestDocument.h"
#include "tests/support/ShiftDown.h"

// One page of one test document: its edit state, object list and page rectangle, and
// whether the document is a show document.
class BoardWorld {
public:
    explicit BoardWorld(CRect page = CRect(0, 0, 12000, 9000), bool showDocument = true) : doc(showDocument) {
        pageRect = page;
    }
    ~BoardWorld() { list.DeleteAll(); }
    BoardWorld(const BoardWorld&) = delete;
    BoardWorld& operator=(const BoardWorld&) = delete;

    CQivDoc* document() { return &doc; }

    CTestDocument doc;
    CRect& pageRect = doc.page().pageRect;
    bool& show = doc.show;
    CEditState& state = doc.editState();
    CBoardElementList& list = doc.objects();
};

// A rectangle element of a chosen hit group: inside its rectangle it reports `body`; within
// 60 twips of its bottom-right corner it reports `corner` (when set). It logs its drawing.
class TestBox : public CBoardElement {
public:
    TestBox(CDocContext* document, CDocElement* parent, CRect r, BYTE layerValue,
            UINT32 bodyCode = hit::kVideoGroup | 1, std::vector<std::string>* log = nullptr, const char* name = "")
        : CBoardElement(document, parent), body(bodyCode), drawLog(log), label(name) {
        m_kind = kKindVideo;
        SetRect(r.left, r.top, r.right, r.bottom);
        layer = layerValue;
    }
    CDocElement* HitTest(int px, int py, UINT32& hitCode) override {
        if (corner && abs(px - (x + cx)) <= 60 && abs(py - (y + cy)) <= 60) {
            hitCode = corner;
            return this;
        }
        if (GetRect().PtInRect(CPoint(px, py))) {
            hitCode = body;
            return this;
        }
        return nullptr;
    }
    void Draw(CDC*, double, int xOffset, int yOffset, int, CTextContext*) override {
        if (drawLog) drawLog->push_back(label);
        drawnAt = CPoint(xOffset, yOffset);
    }
    void GetNaturalSize(CSize& size) override { size = natural; }
    int Activate(int, int, int& handled) override {
        handled = activateSets;
        return activateAnswer;
    }

    UINT32 body;
    UINT32 corner = 0;
    std::vector<std::string>* drawLog;
    std::string label;
    CPoint drawnAt{-1, -1};
    CSize natural{1, 1};
    int activateSets = 0;
    int activateAnswer = 1;
};

// Sets the board-mode flag for its lifetime.
class BoardMode {
public:
    explicit BoardMode(int on) : m_saved(IsBoardMode()) { SetBoardModeFlag(on); }
    ~BoardMode() { SetBoardModeFlag(m_saved); }

private:
    int m_saved;
};
