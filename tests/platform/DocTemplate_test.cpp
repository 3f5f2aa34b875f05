/*
 * Tests the multi-document template. A template is built from a document class, a child frame
 * class and a view class, and it loads its shared menu, accelerator table and document strings
 * once an application takes it; the application lists the templates and deletes them. The MDI
 * fixture gives each test a shown main frame and one template, and OpenDocumentFile then creates a
 * document, a child frame and a view together. Destroying a child or the frame must release all
 * three. Three global counters go up in constructors and down in destructors, so the tests can
 * check that everything created was also destroyed.
 */
#include "platform/DocTemplate.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/App.h"
#include "platform/Archive.h"
#include "platform/Document.h"
#include "platform/Mdi.h"
#include "platform/View.h"

namespace {

// Resource ids looked up in the test module. IDR_SHEET carries a menu whose first item the tests
// read, two accelerators and a document string of several parts. IDR_SHEET_FRAME is what the
// fixture's main frame loads.
constexpr UINT IDR_SHEET = 950;
constexpr UINT IDR_SHEET_FRAME = 951;
constexpr UINT IDR_BOARD = 952;  // a string only: no menu, no accelerators
// Command the document handles. The MDI test expects Ctrl+L in IDR_SHEET's accelerator table to
// send it to the active document.
constexpr UINT ID_SHEET_FILL = 40101;

// Objects alive right now, raised in the constructors below and lowered in the destructors.
// TearDown and the first test expect these to come back to zero, so the framework must destroy
// every object a test makes before the test ends.
int g_liveDocuments = 0;
int g_liveChildren = 0;
int g_liveTemplates = 0;

// Document the template creates through its runtime class. It handles ID_SHEET_FILL in its own
// message map and records the path of a failed load or save instead of reporting it.
class CSheetDoc : public CDocument {
    DECLARE_DYNCREATE(CSheetDoc)
public:
    CSheetDoc() { ++g_liveDocuments; }
    ~CSheetDoc() override { --g_liveDocuments; }
    std::vector<std::wstring> reported;
    int fills = 0;
    void OnFill() { ++fills; }

protected:
    void ReportSaveLoadException(LPCWSTR path, CException*, BOOL) override { reported.push_back(path); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)
BEGIN_MESSAGE_MAP(CSheetDoc, CDocument)
ON_COMMAND(ID_SHEET_FILL, OnFill)
END_MESSAGE_MAP()

class CSheetChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CSheetChild)
public:
    CSheetChild() { ++g_liveChildren; }
    ~CSheetChild() override { --g_liveChildren; }
};
IMPLEMENT_DYNCREATE(CSheetChild, CMDIChildWnd)

class CSheetView : public CView {
    DECLARE_DYNCREATE(CSheetView)
};
IMPLEMENT_DYNCREATE(CSheetView, CView)

class CCountedTemplate : public CMultiDocTemplate {
public:
    // Ties the three runtime classes together. Counting instances lets the first test prove that
    // the application deletes the templates it was given.
    explicit CCountedTemplate(UINT id)
        : CMultiDocTemplate(id, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CSheetChild), RUNTIME_CLASS(CSheetView)) {
        ++g_liveTemplates;
    }
    ~CCountedTemplate() override { --g_liveTemplates; }
};

// Entries in an accelerator table, or 0 when there is no table. With a null buffer and a size of
// 0, CopyAcceleratorTableW returns the number of entries.
int AccelCount(HACCEL accel) {
    return accel ? ::CopyAcceleratorTableW(accel, nullptr, 0) : 0;
}

// Text of the menu item at a position, cut to 63 characters plus the terminator. The buffer starts
// zeroed.
std::wstring MenuTitle(HMENU menu, int index) {
    wchar_t text[64] = {};
    ::GetMenuStringW(menu, index, text, 64, MF_BYPOSITION);
    return text;
}

TEST(DocTemplate, LoadsItsStringsMenuAndAcceleratorsAndTheApplicationKeepsItsTemplates) {
    {
        // The inner scope bounds the application's life, so the last check sees whether destroying
        // it deleted both templates.
        CWinApp app(L"Templates");
        EXPECT_EQ(app.GetFirstDocTemplatePosition(), nullptr) << "no templates yet";
        EXPECT_TRUE(AfxGetMultiDocTemplates().empty());
        auto* sheet = new CCountedTemplate(IDR_SHEET);
        auto* board = new CCountedTemplate(IDR_BOARD);
        EXPECT_EQ(sheet->m_hMenuShared, nullptr) << "resources are loaded when the application takes it";
        app.AddDocTemplate(sheet);
        app.AddDocTemplate(board);
        app.AddDocTemplate(sheet);  // once only

        std::vector<CDocTemplate*> listed;
        // Walks the templates in the order they were added; sheet, added twice, must appear only
        // once.
        for (POSITION pos = app.GetFirstDocTemplatePosition(); pos;) listed.push_back(app.GetNextDocTemplate(pos));
        EXPECT_EQ(listed, (std::vector<CDocTemplate*>{sheet, board}));
        EXPECT_EQ(AfxGetMultiDocTemplates(), (std::vector<CMultiDocTemplate*>{sheet, board}));
        EXPECT_EQ(sheet->GetResourceId(), IDR_SHEET);

        ASSERT_NE(sheet->m_hMenuShared, nullptr);
        EXPECT_EQ(MenuTitle(sheet->m_hMenuShared, 0), L"&Sheet");
        EXPECT_EQ(AccelCount(sheet->m_hAccelTable), 2);
        EXPECT_EQ(board->m_hMenuShared, nullptr) << "no menu of that id";
        EXPECT_EQ(board->m_hAccelTable, nullptr);

        struct Case {
            CDocTemplate::DocStringIndex index;
            const wchar_t* sheet;  // null: not there
        } cases[] = {
            {CDocTemplate::windowTitle, nullptr},
            {CDocTemplate::docName, L"Sheet"},
            {CDocTemplate::fileNewName, L"Work sheet"},
            {CDocTemplate::filterName, L"Sheets (*.sht)"},
            {CDocTemplate::filterExt, L".sht"},
            {CDocTemplate::regFileTypeId, L"Tavlix.Sheet"},
            {CDocTemplate::regFileTypeName, L"Tavlix work sheet"},
        };
        for (const Case& c : cases) {
            // Starts out non-empty, so the check proves that a missing part clears the text rather
            // than leaving it as it was.
            CString text = L"stale";
            EXPECT_EQ(sheet->GetDocString(text, c.index), c.sheet != nullptr) << c.index;
            EXPECT_STREQ(text.GetString(), c.sheet ? c.sheet : L"") << c.index;
        }
        CString text;
        // IDR_BOARD's string has a single part, which is taken as the window title; every later
        // index is missing.
        EXPECT_TRUE(board->GetDocString(text, CDocTemplate::windowTitle));
        EXPECT_STREQ(text.GetString(), L"Board");
        EXPECT_FALSE(board->GetDocString(text, CDocTemplate::docName)) << "a string of one part";
        EXPECT_EQ(g_liveTemplates, 2);
    }
    EXPECT_EQ(g_liveTemplates, 0) << "the application deletes its templates";
}

// Each test gets a shown MDI frame, set as the application's main window, with one template
// already added. TearDown destroys the frame unless the test already did, then expects no child
// frame or document still alive.
class DocTemplateMdi : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CMDIFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(IDR_SHEET_FRAME, WS_OVERLAPPEDWINDOW));
        app.m_pMainWnd = frame;
        frame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        sheet = new CCountedTemplate(IDR_SHEET);
        app.AddDocTemplate(sheet);
    }
    void TearDown() override {
        if (::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
        EXPECT_EQ(g_liveChildren, 0);
        EXPECT_EQ(g_liveDocuments, 0);
    }
    // Documents of the sheet template, in the order the template lists them.
    std::vector<CDocument*> Documents() const {
        std::vector<CDocument*> documents;
        for (POSITION pos = sheet->GetFirstDocPosition(); pos;) documents.push_back(sheet->GetNextDoc(pos));
        return documents;
    }

    // Owns the template once AddDocTemplate has taken it, as the first test shows, so the fixture
    // never deletes sheet itself.
    CWinApp app{L"TemplatesMdi"};
    CMDIFrameWnd* frame = nullptr;
    CCountedTemplate* sheet = nullptr;
};

TEST_F(DocTemplateMdi, ANewDocumentGetsAChildFrameWithTheSharedMenuAndAccelerators) {
    // A null path makes a new untitled document. Titles are numbered after the docName part:
    // Sheet1, then Sheet2.
    CDocument* first = sheet->OpenDocumentFile(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CSheetDoc)));
    EXPECT_EQ(first->GetDocTemplate(), sheet);
    EXPECT_STREQ(first->GetTitle().GetString(), L"Sheet1");
    CDocument* second = sheet->OpenDocumentFile(nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetTitle().GetString(), L"Sheet2");
    EXPECT_EQ(Documents(), (std::vector<CDocument*>{first, second}));

    POSITION pos = first->GetFirstViewPosition();
    ASSERT_NE(pos, nullptr);
    CView* view = first->GetNextView(pos);
    EXPECT_EQ(pos, nullptr) << "one view";
    ASSERT_TRUE(view->IsKindOf(RUNTIME_CLASS(CSheetView)));
    EXPECT_EQ(view->GetDocument(), first);
    auto* child = DYNAMIC_DOWNCAST(CSheetChild, view->GetParentFrame());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->m_hMenuShared, sheet->m_hMenuShared);
    EXPECT_EQ(child->GetDefaultAccelerator(), sheet->m_hAccelTable);
    EXPECT_TRUE(::IsWindowVisible(child->m_hWnd));

    // The active child's shared menu is the frame's; the accelerators reach the document.
    child->MDIActivate();
    EXPECT_EQ(::GetMenu(frame->m_hWnd), sheet->m_hMenuShared);
    // A Ctrl+L key press built by hand. Control is marked down in the thread's keyboard state so
    // accelerator translation sees it held, and it is cleared right after so that later code
    // starts with no key down.
    MSG key{child->m_hWnd, WM_KEYDOWN, 'L', 0, 0, {}};
    BYTE keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    // True here means the child's default accelerator table turned the key into a command, which
    // then reached the active document.
    EXPECT_TRUE(child->PreTranslateMessage(&key));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(static_cast<CSheetDoc*>(first)->fills, 1) << "Ctrl+L of the template's table";

    // Closing a child lets its document go; the template's resources stay.
    child->MDIDestroy();
    EXPECT_EQ(Documents(), std::vector<CDocument*>{second});
    EXPECT_EQ(g_liveDocuments, 1);
    EXPECT_EQ(AccelCount(sheet->m_hAccelTable), 2) << "the child did not destroy the shared table";
    EXPECT_TRUE(::IsMenu(sheet->m_hMenuShared));
}

TEST_F(DocTemplateMdi, AFileThatCannotBeOpenedLeavesNoDocumentAndNoFrame) {
    // A folder that does not exist, so the open has to fail. The test then expects no document, no
    // child frame object and no MDI child window left over.
    const wchar_t missing[] = L"C:\\no such folder\\none.sht";
    EXPECT_EQ(sheet->OpenDocumentFile(missing), nullptr);
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(g_liveDocuments, 0);
    EXPECT_EQ(g_liveChildren, 0);
    // The MDI client has no child window, so no frame window outlived the failure.
    EXPECT_EQ(::GetWindow(frame->m_hWndMDIClient, GW_CHILD), nullptr);
}

TEST_F(DocTemplateMdi, ClosingTheFrameTakesTheChildrenAndTheirDocuments) {
    ASSERT_NE(sheet->OpenDocumentFile(nullptr), nullptr);
    // Destroys the main frame directly while one document is open; the child frame and its
    // document must go with it.
    frame->DestroyWindow();
    EXPECT_EQ(g_liveChildren, 0);
    EXPECT_EQ(g_liveDocuments, 0) << "the last view took its document";
}

}  // namespace
