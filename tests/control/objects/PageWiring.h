// What the page tests of the embedded objects share: the control set up as the product
// sets it up (with the test's dialogs), and the dialogs put back afterwards.
#pragma once
#include <memory>
#include <vector>
#include "control/base/CharFormat.h"
#include "control/base/UserPort.h"
#include "control/ControlSetup.h"
#include "control/document/PageObjectStyle.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/document/QivPage.h"
#include "control/objects/BoardObjects.h"
#include "control/objects/TableObject.h"
#include "control/objects/TextBoxObject.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TestFrame.h"

// Black text of the face and size (in twentieths of a point), bold or not.
inline CCharFormat BlackFormat(const wchar_t* face, int16_t size, bool bold = false) {
    CCharFormat f;
    f.face = face;
    f.size = size;
    f.bold = bold ? 1 : 0;
    f.colour = 0;
    return f;
}

// Puts the control's dialogs back after a test that gave its own.
struct SavedDialogs {
    void Restore() const { SetUpControlWithoutDialogs(); }
};

// Show documents a test makes. DeleteObjects deletes their objects and then the documents,
// to be called while the object classes are still set up.
class CTestShowDocs {
public:
    CShowDoc& New() {
        m_docs.push_back(std::make_unique<CShowDoc>());
        return *m_docs.back();
    }
    void DeleteObjects() {
        for (auto& doc : m_docs)
            for (int i = 0; i < doc->GetPageCount(); ++i) {
                doc->GetShowPage(i)->GetEditState()->SetActiveObject(nullptr);
                doc->GetShowPage(i)->GetObjectList()->DeleteAll();
            }
        m_docs.clear();
    }

private:
    std::vector<std::unique_ptr<CShowDoc>> m_docs;
};

// The page's objects and edit state as a snapshot stores them: equal bytes, the same page.
inline Bytes PageSnapshotBytes(CShowPage* page) {
    return StoredBytes([page](CArchive& ar) {
        page->Store(ar, kRecordModeSnapshot);
        page->GetEditState()->Store(ar, kRecordModeSnapshot);
    });
}

// The n-th object of the type on the page (after an undo too, which rebuilds them).
template <class T>
T* FindOnPage(CShowPage* page, int n = 0) {
    CBoardElementList* list = page->GetObjectList();
    for (int i = 0; i < list->GetCount(); ++i)
        if (auto* o = dynamic_cast<T*>(list->GetElement(i)))
            if (n-- == 0) return o;
    return nullptr;
}

// The first page of a show document on a test frame, the control set up with the test's
// dialogs. After a test the page's objects go, then the object classes and the dialogs.
class ShowPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpControl(&m_dialogs);
        doc.SetHost(&frame);
        page = doc.GetCurrentShowPage();
        list = page->GetObjectList();
    }
    void TearDown() override {
        page->GetEditState()->SetActiveObject(nullptr);
        list->DeleteAll();
        RemoveBoardObjectClasses();
        SetUpControlWithoutDialogs();
    }
    Bytes PageContentBytes() { return PageSnapshotBytes(page); }
    int UndoSteps() { return page->GetUndoRing().GetIndex() + 1; }
    // No undo steps, the document unmodified and the frame's record empty.
    void StartClean() {
        page->ClearUndo();
        doc.SetModifiedFlag(FALSE);
        frame.Reset();
    }

    CTestFrame frame;
    CBoxAnswers boxes;
    CShowDoc doc;
    CShowPage* page = nullptr;
    CBoardElementList* list = nullptr;
    CFakeDialogs m_dialogs;
};
