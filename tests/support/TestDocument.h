// A real document of the control for the tests of the layers below the documents: one page
// of its own with an object list and a page rectangle, kind flags, a file version and
// automatic colours a test sets, shown by a stand-in frame (without a canvas until a test
// gives it one).
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <utility>

#include "control/base/EditState.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElementList.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/support/TestFrame.h"

class CTestPage : public CQivPage {
public:
    explicit CTestPage(CQivDoc* document) : CQivPage(document), objects(document) {}
    ~CTestPage() override { objects.DeleteAll(); }
    CBoardElementList* GetObjectList() override { return &objects; }
    void GetPageRect(CRect& rect) override { rect = pageRect; }
    void PushUndo() override { ++undoSteps; }

    CBoardElementList objects;
    CRect pageRect{0, 0, 12000, 9000};
    int undoSteps = 0;
};

class CTestDocument : public CQivDoc {
public:
    explicit CTestDocument(bool showDocument = false) : show(showDocument) {
        frame.canvas = nullptr;
        SetHost(&frame);
        m_page = std::make_unique<CTestPage>(this);
    }
    ~CTestDocument() override { m_page.reset(); }

    CQivPage* GetPage(int index) override { return index == 0 ? m_page.get() : nullptr; }
    CQivPage* GetCurrentPage() override { return hasPage ? m_page.get() : nullptr; }
    int GetPageCount() override { return 1; }
    bool IsShowDoc() const override { return show; }
    bool IsWordDoc() const override { return word; }
    bool IsCalcDoc() const override { return calc; }
    bool EditTableProperties(const CString& title, uint8_t& layout, CString& comment) override {
        return editTableProperties ? editTableProperties(title, layout, comment) : false;
    }
    bool EditDrawingProperties(const CString& title, uint8_t& layout) override {
        return editDrawingProperties ? editDrawingProperties(title, layout) : false;
    }

    // A page of the test's own kind in place of the plain one.
    void UsePage(std::unique_ptr<CTestPage> page) { m_page = std::move(page); }

    CTestPage& page() { return *m_page; }
    CEditState& editState() { return *m_page->GetEditState(); }
    CBoardElementList& objects() { return m_page->objects; }

    // The version byte as a loaded file of that version leaves it (3 or 4).
    void SetFileVersion(int version) {
        CMemFile file;
        {
            CArchive out(&file, CArchive::store);
            WriteHeader(out, 0);
        }
        const UINT length = (UINT)file.GetLength();
        BYTE* bytes = file.Detach();
        bytes[16] = (BYTE)version;  // after the 16 bytes of the magic text
        {
            CMemFile in(bytes, length);
            CArchive ar(&in, CArchive::load);
            ReadHeader(ar);
        }
        free(bytes);
    }
    void SetAutoColours(COLORREF foreground, COLORREF background) {
        m_autoForeColor = (int32_t)foreground;
        m_autoBackColor = (int32_t)background;
    }

    CTestFrame frame;
    bool show = false;
    bool word = false;
    bool calc = false;
    bool hasPage = true;
    std::function<bool(const CString&, uint8_t&, CString&)> editTableProperties;
    std::function<bool(const CString&, uint8_t&)> editDrawingProperties;

private:
    std::unique_ptr<CTestPage> m_page;
};
