// The Drawing tab's gallery in real frames: its categories and item counts on an English
// and a simplified-Chinese system (with and without the stroke dictionary), a category
// chosen in the tree and a tool clicked in the grid with the mouse (the frame receives the
// tool's command, the cell is highlighted), the canvas ending the highlight once the
// object is placed or its placement is cancelled, and the "Misc. Pictures" cells showing the
// pictures of their symbol faces, as cells and as placed glyphs.
#include <algorithm>
#include <set>
#include <string>
#include <vector>
#include "control/base/EditState.h"
#include "control/base/FontSize.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/CreateTracker.h"
#include "control/drawing/ShapeElement.h"
#include "control/res/StringIds.h"
#include "control/shapes/glyph/GlyphShapes.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/sidepane/SidePaneFixture.h"
#include "tests/support/InputPlayer.h"

using namespace sidepanetest;

namespace {

struct CategoryCount {
    UINT textId;
    int count;
};

struct LanguageCase {
    const char* name;
    LANGID language;
    bool strokeDictionary;
    std::vector<std::vector<CategoryCount>> roots;  // categories of each root in tree order
};

const std::vector<CategoryCount> kBasic(int actionButtons) {
    return {{IDS_GALLERY_LINE, 9},
            {IDS_GALLERY_SHAPES, 25},
            {IDS_GALLERY_ARROW, 32},
            {IDS_GALLERY_POLYGON, 17},
            {IDS_GALLERY_ACTION_BUTTON, actionButtons}};
}

std::vector<CategoryCount> Scientific(bool chinese, bool strokes) {
    std::vector<CategoryCount> list = {{IDS_GALLERY_ALGEBRA, 18},           {IDS_GALLERY_GEOMETRY, 24},
                                       {IDS_GALLERY_MECHANICS, 21},         {IDS_GALLERY_OPTICAL, 14},
                                       {IDS_GALLERY_ELECTRONICS, 39},       {IDS_GALLERY_MAGNETIC, 9},
                                       {IDS_GALLERY_ORGANIC_CHEMISTRY, 22}, {IDS_GALLERY_CHEMICAL_INSTRUMENT, 58},
                                       {IDS_GALLERY_FLOW_CHART, 28},        {IDS_GALLERY_MATHEMATIC, 24},
                                       {IDS_GALLERY_ENGLISH_LETTER, 53}};
    if (chinese) list.push_back({IDS_GALLERY_CHINESE, 59});
    if (chinese && strokes) list.push_back({IDS_GALLERY_CHINESE_STROKES, 62});
    return list;
}

const std::vector<CategoryCount> kMisc = {{IDS_GALLERY_WEATHER, 14},          {IDS_GALLERY_DAILY_THINGS, 42},
                                          {IDS_GALLERY_OFFICE_EQUIPMENT, 41}, {IDS_GALLERY_OUTLOOK_SIGN, 34},
                                          {IDS_GALLERY_STAR_FLAGS, 21},       {IDS_GALLERY_CLOCK, 12},
                                          {IDS_GALLERY_HAND_ARROW, 39},       {IDS_GALLERY_PEOPLE_ANIMAL, 12},
                                          {IDS_GALLERY_FRAME_BUTTON, 27},     {IDS_GALLERY_OTHER, 71}};

CString TreeItemText(HWND tree, HTREEITEM item, LPARAM* data) {
    wchar_t text[128] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TVIF_PARAM;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = 128;
    ::SendMessageW(tree, TVM_GETITEMW, 0, (LPARAM)&tv);
    if (data) *data = tv.lParam;
    return CString(text);
}

HTREEITEM Next(HWND tree, HTREEITEM item, UINT how) {
    return (HTREEITEM)::SendMessageW(tree, TVM_GETNEXTITEM, how, (LPARAM)item);
}

// The frame's window procedure, recording the tool commands the gallery sends.
std::vector<UINT>* g_toolCommands = nullptr;
WNDPROC g_frameProc = nullptr;
LRESULT CALLBACK RecordToolCommands(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) >= 50000 && LOWORD(wParam) < 51000 && g_toolCommands)
        g_toolCommands->push_back(LOWORD(wParam));
    return ::CallWindowProcW(g_frameProc, hwnd, message, wParam, lParam);
}

// A two-point shape placed by one drag, and a shape of any number of points.
class CTestBox : public CShapeElement {
public:
    CTestBox(CDocContext* document, CDocElement* parent) : CShapeElement(document, parent, 0x1201) {}
};
class CTestPolyline : public CShapeElement {
public:
    CTestPolyline(CDocContext* document, CDocElement* parent)
        : CShapeElement(document, parent, trackershape::kPolyline) {}
    int GetPointsNeeded() override { return 0; }
};

class GalleryTest : public SidePaneTest {
protected:
    void TearDown() override {
        if (g_frameProc && m_frame) ::SetWindowLongPtrW(m_frame->m_hWnd, GWLP_WNDPROC, (LONG_PTR)g_frameProc);
        g_frameProc = nullptr;
        g_toolCommands = nullptr;
        SidePaneTest::TearDown();
        OverrideSystemLanguage(0);
    }
    CWsGraphList* Grid() { return DYNAMIC_DOWNCAST(CWsGraphList, m_frame->GetCatPane()->GetGraphList()); }
    CWsGraphTree* Tree() {
        auto* splitter = DYNAMIC_DOWNCAST(CWsSplitterWnd, Grid()->GetParent());
        return splitter ? DYNAMIC_DOWNCAST(CWsGraphTree, splitter->GetPane(0, 0)) : nullptr;
    }
    void ShowDrawingTab() {
        CDrawExtTabWnd& tabs = m_frame->GetCatPane()->GetTabWnd();
        for (int i = 0; i < tabs.GetTabsNum(); ++i) {
            CString label;
            tabs.GetTabLabel(i, label);
            if (label == L"Drawing") tabs.SetActiveTab(i);
        }
        // Room for a few rows of cells under the tree.
        auto* splitter = DYNAMIC_DOWNCAST(CWsSplitterWnd, Grid()->GetParent());
        splitter->SetRowInfo(0, 150, 10);
        splitter->RecalcLayout();
        Pump();
    }
    void RecordCommands(std::vector<UINT>& commands) {
        g_toolCommands = &commands;
        g_frameProc = (WNDPROC)::SetWindowLongPtrW(m_frame->m_hWnd, GWLP_WNDPROC, (LONG_PTR)RecordToolCommands);
    }
    POINT OnScreen(CWnd* wnd, CPoint client) {
        POINT p{client.x, client.y};
        ::ClientToScreen(wnd->m_hWnd, &p);
        return p;
    }
    void Click(POINT screen) {
        using inputplayer::Step;
        inputplayer::Play({{Step::Move, screen}, {Step::Down}, {Step::Up}});
    }
    // A drag with the left button on the canvas, by way of the middle point.
    void Drag(CWnd* canvas, CPoint from, CPoint to) {
        using inputplayer::Step;
        const CPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
        inputplayer::Play({{Step::Move, OnScreen(canvas, from)},
                           {Step::Down},
                           {Step::Move, OnScreen(canvas, middle)},
                           {Step::Move, OnScreen(canvas, to)},
                           {Step::Up}},
                          canvas->m_hWnd);
    }
    // Chooses a category in the tree as a selection change of the tree control.
    void Choose(UINT textId) {
        HTREEITEM item = Tree()->FindTreeItem(textId);
        ASSERT_NE(item, nullptr);
        ::SendMessageW(Tree()->GetTreeCtrl(), TVM_SELECTITEM, TVGN_CARET, (LPARAM)item);
        Pump();
    }
};

}  // namespace

TEST_F(GalleryTest, TheTreeHoldsItsCategoriesAndItemCountsPerLanguage) {
    const CString dictionary = GetProgramDir() + L"\\QivStroke.dic";
    const bool dictionaryShipped = FileExists(dictionary) != 0;
    const LanguageCase cases[] = {
        {"English", 0x0409, false, {kBasic(16), Scientific(false, false), kMisc}},
        {"simplified Chinese without the stroke dictionary",
         0x0804,
         false,
         {kBasic(24), Scientific(true, false), kMisc}},
        {"simplified Chinese with the stroke dictionary", 0x0804, true, {kBasic(24), Scientific(true, true), kMisc}},
        {"traditional Chinese", 0x0404, true, {kBasic(16), Scientific(false, false), kMisc}},
    };
    const UINT rootIds[3] = {IDS_GALLERY_BASIC, IDS_GALLERY_SCIENTIFIC, IDS_GALLERY_MISC_PICTURES};
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (dictionaryShipped && !c.strokeDictionary) continue;  // the shipped dictionary cannot be hidden
        bool made = false;
        if (c.strokeDictionary && !dictionaryShipped) {
            HANDLE file = ::CreateFileW(dictionary, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            ::CloseHandle(file);
            made = true;
        }
        OverrideSystemLanguage(c.language);
        ASSERT_NE(MakeFrame(new CShowDoc), nullptr);
        HWND tree = Tree()->GetTreeCtrl();
        HTREEITEM root = Next(tree, nullptr, TVGN_ROOT);
        int total = 0;
        for (int r = 0; r < 3; ++r) {
            ASSERT_NE(root, nullptr) << "root " << r;
            LPARAM data = 1;
            EXPECT_EQ(TreeItemText(tree, root, &data), LoadLangString(rootIds[r]));
            EXPECT_EQ(data, 0) << "a root carries no items";
            HTREEITEM child = Next(tree, root, TVGN_CHILD);
            for (const CategoryCount& expected : c.roots[r]) {
                ASSERT_NE(child, nullptr) << "category " << expected.textId;
                CString label = TreeItemText(tree, child, &data);
                EXPECT_EQ(label, LoadLangString(expected.textId));
                auto* items = reinterpret_cast<CWsGalleryItemList*>(data);
                ASSERT_NE(items, nullptr);
                EXPECT_EQ(items->GetCount(), expected.count) << (const wchar_t*)label;
                EXPECT_EQ(items->cellWidth, 36);
                total += items->GetCount();
                child = Next(tree, child, TVGN_NEXT);
            }
            EXPECT_EQ(child, nullptr) << "no further category under root " << r;
            root = Next(tree, root, TVGN_NEXT);
        }
        EXPECT_EQ(root, nullptr);
        EXPECT_GT(total, 700);

        // Items that move with the language: the Action Button tools keep their own icons,
        // and "English Letter" starts with its tool.
        CWsGalleryItemList* actions = Tree()->FindCategory(IDS_GALLERY_ACTION_BUTTON);
        const bool chinese = c.language == 0x0804;
        EXPECT_EQ(actions->GetAt(4)->command, chinese ? 50165u : 50169u);
        EXPECT_EQ(actions->GetAt(4)->imageIndex, chinese ? 4 : 8);
        EXPECT_EQ(actions->GetAt(actions->GetCount() - 1)->command, 50184u);
        CWsGalleryItemList* letters = Tree()->FindCategory(IDS_GALLERY_ENGLISH_LETTER);
        EXPECT_EQ(letters->GetAt(0)->kind, kGalleryTool);
        EXPECT_EQ(letters->GetAt(0)->command, 50491u);
        EXPECT_EQ(letters->GetAt(0)->imageIndex, 0);
        EXPECT_NE(letters->GetAt(0)->imageList, nullptr) << "strip 8198 of the language module";
        EXPECT_EQ(letters->GetAt(1)->character, L'a');
        if (CWsGalleryItemList* strokes = Tree()->FindCategory(IDS_GALLERY_CHINESE_STROKES)) {
            EXPECT_EQ(strokes->GetAt(0)->radical, L'\u4E00');
            EXPECT_EQ(strokes->GetAt(61)->radical, 0) << "the last cell lets the user choose";
            EXPECT_EQ(strokes->GetAt(61)->imageIndex, 61);
        }
        m_frame->DestroyWindow();
        m_frame = nullptr;
        if (made) ::DeleteFileW(dictionary);
        OverrideSystemLanguage(0);
    }
}

TEST_F(GalleryTest, CellsFollowTheirCategoriesOrder) {
    OverrideSystemLanguage(0x0804);
    ASSERT_NE(MakeFrame(new CShowDoc), nullptr);
    struct Probe {
        UINT category;
        int cell;
        UINT16 kind;
        UINT command;
        wchar_t character;
        const wchar_t* face;
    };
    const Probe probes[] = {
        {IDS_GALLERY_LINE, 3, kGalleryTool, 50006, 0, L""},
        {IDS_GALLERY_LINE, 4, kGalleryTool, 50004, 0, L""},
        {IDS_GALLERY_SHAPES, 9, kGalleryTool, 50026, 0, L""},
        {IDS_GALLERY_SHAPES, 10, kGalleryTool, 50031, 0, L""},
        {IDS_GALLERY_ALGEBRA, 2, kGalleryTool, 50218, 0, L""},
        {IDS_GALLERY_OPTICAL, 7, kGalleryTool, 50292, 0, L""},
        {IDS_GALLERY_ELECTRONICS, 23, kGalleryTool, 50339, 0, L""},
        {IDS_GALLERY_FLOW_CHART, 3, kGalleryTool, 50022, 0, L""},
        {IDS_GALLERY_FLOW_CHART, 12, kGalleryTool, 50029, 0, L""},
        {IDS_GALLERY_FLOW_CHART, 27, kGalleryTool, 50142, 0, L""},
        {IDS_GALLERY_MATHEMATIC, 11, kGalleryStampGlyph, 0, L'\u2212', L"Arial"},
        {IDS_GALLERY_CHINESE, 0, kGalleryTool, 50490, 0, L""},
        {IDS_GALLERY_CHINESE, 54, kGalleryStampText, 0, 0, L"SimSun"},
        {IDS_GALLERY_CHINESE, 58, kGalleryStampGlyph, 0, L'w', L"SimSun"},
        {IDS_GALLERY_WEATHER, 13, kGalleryTextGlyph, 0, 0x7E, L"Webdings"},
        {IDS_GALLERY_OFFICE_EQUIPMENT, 15, kGalleryTextGlyph, 0, 0x35, L"wingdings"},
        {IDS_GALLERY_STAR_FLAGS, 2, kGalleryTextGlyph, 0, 0x6C, L"Webdings"},
        {IDS_GALLERY_OTHER, 70, kGalleryTextGlyph, 0, 0x8F, L"Webdings"},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "category " << p.category << " cell " << p.cell);
        CWsGalleryItemList* items = Tree()->FindCategory(p.category);
        ASSERT_NE(items, nullptr);
        ASSERT_LT(p.cell, items->GetCount());
        const CWsGalleryItem* item = items->GetAt(p.cell);
        EXPECT_EQ(item->kind, p.kind);
        EXPECT_EQ(item->command, p.command);
        if (p.kind == kGalleryTool) EXPECT_EQ(item->imageIndex, p.cell == 0 && p.command == 50490 ? 1 : p.cell);
        if (p.character) EXPECT_EQ(item->character, p.character);
        if (p.kind != kGalleryTool) EXPECT_EQ(std::wstring(item->face), std::wstring(p.face));
    }
    EXPECT_EQ(std::wstring(Tree()->FindCategory(IDS_GALLERY_CHINESE)->GetAt(54)->text), L"zh");
}

TEST_F(GalleryTest, AClickedToolGoesToTheFrameAndStaysHighlightedUntilPlaced) {
    CShowDoc* doc = MakeShow(1);
    ASSERT_NE(doc, nullptr);
    ShowDrawingTab();
    CWsGraphList* grid = Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetItems(), nullptr) << "nothing shown before a category is chosen";
    std::vector<UINT> commands;
    RecordCommands(commands);
    CRect client;
    grid->GetClientRect(&client);
    ASSERT_GT(client.Height(), 40) << "the grid is on the screen";

    // A click with no category shown selects nothing and sends nothing.
    Click(OnScreen(grid, CPoint(10, 10)));
    EXPECT_EQ(grid->GetCurrentIndex(), -1);
    EXPECT_TRUE(commands.empty());

    Choose(IDS_GALLERY_SHAPES);
    ASSERT_EQ(grid->GetItems(), Tree()->FindCategory(IDS_GALLERY_SHAPES));
    EXPECT_EQ(grid->GetItems()->GetCount(), 25);
    // A root carries no items: the grid keeps its category.
    Choose(IDS_GALLERY_BASIC);
    EXPECT_EQ(grid->GetItems(), Tree()->FindCategory(IDS_GALLERY_SHAPES));
    const int columns = grid->GetColumns();
    EXPECT_EQ(columns, std::max(1, (int)client.Width() / 36));

    Click(OnScreen(grid, grid->GetCellRect(1).CenterPoint()));
    ASSERT_EQ(commands, std::vector<UINT>{50022}) << "the second tool of Shapes";
    EXPECT_EQ(grid->GetCurrentIndex(), 1);
    Shot shot = TakeShot(grid, L"gallery_shapes_picked");
    EXPECT_EQ(shot.At(36 + 1, 1), RGB(128, 128, 0)) << "the current cell's frame";
    EXPECT_EQ(shot.At(1, 1), RGB(208, 220, 240)) << "another cell's frame";
    int ink = 0;
    for (int y = 2; y < 34; ++y)
        for (int x = 38; x < 70; ++x) ink += GetBValue(shot.At(x, y)) > GetRValue(shot.At(x, y)) + 60;
    EXPECT_GT(ink, 5) << "the tool's icon inside the frame";

    // Clicking the highlighted cell picks it again; a click after the last cell ends the
    // highlight and begins nothing.
    Click(OnScreen(grid, grid->GetCellRect(1).CenterPoint()));
    EXPECT_EQ(commands.size(), 2u);
    const CRect last = grid->GetCellRect(24);
    if (last.right + 10 < client.right) {
        Click(OnScreen(grid, CPoint(last.right + 5, last.top + 10)));
        EXPECT_EQ(grid->GetCurrentIndex(), -1);
        EXPECT_EQ(commands.size(), 2u);
    }

    // The object the tool begins is placed by a drag on the canvas: the highlight ends.
    Click(OnScreen(grid, grid->GetCellRect(0).CenterPoint()));
    ASSERT_EQ(grid->GetCurrentIndex(), 0);
    CQivPage* page = doc->GetCurrentPage();
    CBoardElementList* objects = page->GetObjectList();
    page->GetEditState()->SetPendingObject(new CCreateTracker(doc, new CTestBox(doc, objects)));
    CWnd* canvas = m_frame->GetCanvas();
    Drag(canvas, CPoint(60, 60), CPoint(140, 120));
    EXPECT_EQ(objects->GetCount(), 1) << "the shape was placed";
    EXPECT_EQ(grid->GetCurrentIndex(), -1);

    // A placement cancelled with the right button ends it too.
    Click(OnScreen(grid, grid->GetCellRect(2).CenterPoint()));
    ASSERT_EQ(grid->GetCurrentIndex(), 2);
    page->GetEditState()->SetPendingObject(new CCreateTracker(doc, new CTestPolyline(doc, objects)));
    using inputplayer::Step;
    inputplayer::Play({{Step::Move, OnScreen(canvas, CPoint(60, 60))},
                       {Step::Down},
                       {Step::Up},
                       {Step::Move, OnScreen(canvas, CPoint(120, 80))},
                       {Step::RightDown},
                       {Step::RightUp}},
                      canvas->m_hWnd);
    EXPECT_EQ(page->GetEditState()->GetPendingObject(), nullptr);
    EXPECT_EQ(objects->GetCount(), 1);
    EXPECT_EQ(grid->GetCurrentIndex(), -1);

    // Choosing another category drops a pending creation and the highlight.
    Click(OnScreen(grid, grid->GetCellRect(0).CenterPoint()));
    page->GetEditState()->SetPendingObject(new CCreateTracker(doc, new CTestBox(doc, objects)));
    Choose(IDS_GALLERY_ARROW);
    EXPECT_EQ(grid->GetCurrentIndex(), -1);
    EXPECT_EQ(page->GetEditState()->GetPendingObject(), nullptr);
    EXPECT_EQ(grid->GetItems()->GetCount(), 32);
}

TEST_F(GalleryTest, BoardModeKeepsTheGalleryInItsViewAndCharactersDropPendingTools) {
    CShowDoc* doc = new CShowDoc;
    ASSERT_NE(MakeFrame(doc, true), nullptr);
    auto* view = DYNAMIC_DOWNCAST(CWsGraphView, m_frame->GetCatPane()->GetGraphView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTreePane(), Tree());
    EXPECT_EQ(view->GetListPane(), Grid());
    EXPECT_EQ(view->GetSplitter().GetDlgCtrlID(), 1000);
    HFONT font = (HFONT)::SendMessageW(Tree()->GetTreeCtrl(), WM_GETFONT, 0, 0);
    LOGFONTW lf{};
    ASSERT_NE(font, nullptr);
    ::GetObjectW(font, sizeof lf, &lf);
    EXPECT_EQ(std::wstring(lf.lfFaceName), L"Times New Roman") << "the pen-sized tree font";
    EXPECT_EQ(lf.lfHeight, 20);

    // A character item asks the page to begin its glyph; the tool armed before is dropped
    // and the stamp of the item's character waits for its click.
    Choose(IDS_GALLERY_MATHEMATIC);
    CQivPage* page = doc->GetCurrentPage();
    page->GetEditState()->SetPendingObject(new CCreateTracker(doc, new CTestBox(doc, page->GetObjectList())));
    ASSERT_NE(page->GetEditState()->GetPendingObject(), nullptr);
    CWsGraphList* grid = Grid();
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(grid->GetCellRect(0).CenterPoint()));
    EXPECT_EQ(grid->GetCurrentIndex(), 0);
    CCreateTracker* pending = page->GetEditState()->GetPendingObject();
    ASSERT_NE(pending, nullptr);
    auto* stamp = dynamic_cast<CShapeStampGlyph*>(pending->GetElement());
    ASSERT_NE(stamp, nullptr) << "the tool armed before is gone";
    EXPECT_EQ(stamp->GetPointsNeeded(), 1);
    EXPECT_EQ(stamp->shapeId, 0x1701);
}

namespace {

// The pixels of a tool's icon drawn on white.
std::vector<COLORREF> IconPixels(const CWsGalleryItem* item) {
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 32, 32);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    CRect all(0, 0, 32, 32);
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    ::ImageList_Draw(item->imageList, item->imageIndex, dc, 0, 0, ILD_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) pixels.push_back(::GetPixel(dc, x, y));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    return pixels;
}

// Each cell of the grid's category shows a picture (not a numbered placeholder cell with its
// grey frame); with tooltips, the mouse over a cell shows the tooltip naming it, each its own.
void ExpectDrawnCells(CWsGraphList* grid, bool tooltips) {
    CWsGalleryItemList* items = grid->GetItems();
    ASSERT_NE(items, nullptr);
    ASSERT_NE(grid->GetTooltipWindow(), nullptr);
    std::set<std::wstring> names;
    std::set<std::vector<COLORREF>> pictures;
    for (int i = 0; i < items->GetCount(); ++i) {
        const CWsGalleryItem* item = items->GetAt(i);
        const std::vector<COLORREF> pixels = IconPixels(item);
        int drawn = 0, frame = 0;
        for (int k = 0; k < 32 * 32; ++k) drawn += pixels[k] != RGB(255, 255, 255);
        for (int x = 1; x < 31; ++x) frame += pixels[32 + x] == RGB(192, 192, 192);
        EXPECT_GE(drawn, 20) << "cell " << i << " shows no picture";
        EXPECT_LT(frame, 20) << "cell " << i << " is a placeholder";
        pictures.insert(pixels);
        if (!tooltips) continue;

        const CRect cell = grid->GetCellRect(i) - grid->GetScrollPosition();
        grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
        const std::wstring text(grid->GetTooltipText().GetString());
        EXPECT_FALSE(text.empty()) << "cell " << i << " has no tooltip";
        EXPECT_EQ(text, std::wstring(item->GetTooltip().GetString())) << "cell " << i;
        names.insert(text);
    }
    EXPECT_EQ(pictures.size(), (size_t)items->GetCount()) << "every cell has its own picture";
    if (tooltips) EXPECT_EQ(names.size(), (size_t)items->GetCount()) << "every tool has its own name";
}

// Every tool of the shape, action button and science pages shows its own picture and names
// itself in its tooltip.
TEST_F(GalleryTest, ShapeToolsShowPicturesAndNameThemselvesInTooltips) {
    ASSERT_NE(MakeFrame(new CShowDoc), nullptr);
    ShowDrawingTab();
    for (UINT category : {IDS_GALLERY_LINE, IDS_GALLERY_SHAPES, IDS_GALLERY_ARROW, IDS_GALLERY_POLYGON,
                          IDS_GALLERY_ACTION_BUTTON, IDS_GALLERY_FLOW_CHART, IDS_GALLERY_ALGEBRA, IDS_GALLERY_GEOMETRY,
                          IDS_GALLERY_MECHANICS, IDS_GALLERY_OPTICAL, IDS_GALLERY_ELECTRONICS, IDS_GALLERY_MAGNETIC,
                          IDS_GALLERY_ORGANIC_CHEMISTRY, IDS_GALLERY_CHEMICAL_INSTRUMENT}) {
        SCOPED_TRACE(testing::Message() << "category " << category);
        Choose(category);
        ExpectDrawnCells(Grid(), true);
    }
}

// On a Chinese system all 24 action buttons show their pictures and names, and the stroke
// radicals and the free choice after them show drawn characters.
TEST_F(GalleryTest, ChineseSystemShowsEveryActionButtonAndDrawnRadicals) {
    const CString dictionary = GetProgramDir() + L"\\QivStroke.dic";
    // The category needs a stroke dictionary beside the program; an empty one made here goes
    // again at the end, whatever the outcome.
    struct MadeFile {
        CString path;
        ~MadeFile() {
            if (!path.IsEmpty()) ::DeleteFileW(path);
        }
    } made;
    if (!FileExists(dictionary)) {
        HANDLE file = ::CreateFileW(dictionary, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ::CloseHandle(file);
        made.path = dictionary;
    }
    OverrideSystemLanguage(0x0804);
    ASSERT_NE(MakeFrame(new CShowDoc), nullptr);
    ShowDrawingTab();
    const struct {
        UINT category;
        int cells;
        bool tooltips;
    } cases[] = {{IDS_GALLERY_ACTION_BUTTON, 24, true}, {IDS_GALLERY_CHINESE_STROKES, 62, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category);
        Choose(c.category);
        ASSERT_NE(Grid()->GetItems(), nullptr);
        EXPECT_EQ(Grid()->GetItems()->GetCount(), c.cells);
        ExpectDrawnCells(Grid(), c.tooltips);
    }
}

}  // namespace

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);

// Which pixels of the canvas's w x h area are not paper, inside `inset` pixels of its border.
struct InkMask {
    int w = 0, h = 0;
    std::vector<bool> on;
    int count = 0;
    CRect bounds;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[(size_t)(y * w + x)]; }
    // The share of this mask's ink that has ink of the other within `reach` pixels.
    double CoveredBy(const InkMask& other, int reach) const {
        int covered = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!At(x, y)) continue;
                bool found = false;
                for (int dy = -reach; dy <= reach && !found; ++dy)
                    for (int dx = -reach; dx <= reach && !found; ++dx) found = other.At(x + dx, y + dy);
                covered += found;
            }
        return count ? (double)covered / count : 0.0;
    }
};

InkMask InkOf(const DrawCanvas& canvas, int w, int h, int inset) {
    InkMask mask;
    mask.w = w;
    mask.h = h;
    mask.on.assign((size_t)(w * h), false);
    mask.bounds.SetRect(w, h, 0, 0);
    for (int y = inset; y < h - inset; ++y)
        for (int x = inset; x < w - inset; ++x) {
            if (canvas.Pixel(x, y) == kPaper) continue;
            mask.on[(size_t)(y * w + x)] = true;
            ++mask.count;
            mask.bounds.SetRect(std::min((int)mask.bounds.left, x), std::min((int)mask.bounds.top, y),
                                std::max((int)mask.bounds.right, x + 1), std::max((int)mask.bounds.bottom, y + 1));
        }
    return mask;
}

int Differing(const InkMask& a, const InkMask& b) {
    int n = 0;
    for (size_t i = 0; i < a.on.size() && i < b.on.size(); ++i) n += a.on[i] != b.on[i];
    return n;
}

// The item drawn as the grid draws it, in a cell of size x size pixels; the ink inside the
// cell's frame.
InkMask CellInk(const CWsGalleryItem& item, int size) {
    DrawCanvas canvas(size, size);
    item.Draw(canvas.dc(), CRect(0, 0, size, size), false);
    return InkOf(canvas, size, size, 2);
}

const wchar_t* OtherSymbolFace(const CString& face) {
    return face.CompareNoCase(L"Webdings") == 0 ? L"wingdings" : L"Webdings";
}

// The "Misc. Pictures" cells side by side, twenty a row, each category starting a new row
// after a gap.
class ContactSheet {
public:
    static constexpr int kColumns = 20, kCell = 36;
    ContactSheet(int rows) : m_sheet(kColumns * kCell, rows * kCell + 1, RGB(96, 96, 96)) {}
    CRect Next() {
        const CRect cell(m_column * kCell, m_top, (m_column + 1) * kCell, m_top + kCell);
        if (++m_column == kColumns) NewRow();
        return cell;
    }
    void NewRow() {
        if (m_column == 0) return;
        m_column = 0;
        m_top += kCell;
    }
    CDC* dc() { return &m_sheet; }
    void Save(const wchar_t* name) {
        const std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders";
        ::CreateDirectoryW(dir.c_str(), nullptr);
        CPictureWriter::SaveBitmap(m_sheet.GetBitmap(), (dir + L"\\" + name).c_str());
    }

private:
    CMemDC m_sheet;
    int m_column = 0, m_top = 0;
};

int SheetRows() {
    int rows = 0;
    for (const CategoryCount& c : kMisc) rows += (c.count + ContactSheet::kColumns - 1) / ContactSheet::kColumns;
    return rows;
}

}  // namespace

// Every "Misc. Pictures" cell shows a picture of its own face: ink, not the box of a missing
// character, not the picture the other symbol face has for the same code, and no two cells of
// a category alike. The cells go to renders\misc_pictures.png for a look, the grid showing
// the last category to renders\misc_pictures_grid.png.
TEST_F(GalleryTest, EveryMiscPictureCellShowsThePictureOfItsOwnFace) {
    ASSERT_NE(MakeFrame(new CShowDoc), nullptr);
    ShowDrawingTab();
    ContactSheet sheet(SheetRows());
    int cells = 0;
    for (const CategoryCount& category : kMisc) {
        SCOPED_TRACE(testing::Message() << "category " << category.textId);
        Choose(category.textId);
        CWsGalleryItemList* items = Grid()->GetItems();
        ASSERT_NE(items, nullptr);
        ASSERT_EQ(items->GetCount(), category.count);
        std::set<std::vector<bool>> pictures;
        for (int i = 0; i < items->GetCount(); ++i) {
            const CWsGalleryItem& item = *items->GetAt(i);
            ASSERT_EQ(item.kind, kGalleryTextGlyph);
            const std::wstring name = std::wstring(item.face.GetString()) + L" " + std::to_wstring((int)item.character);
            const InkMask cell = CellInk(item, ContactSheet::kCell);
            // 0x7F is no picture in either face: the box of a missing character.
            const InkMask missing = CellInk(CWsGalleryItem(item.face, 0x7F, kGalleryTextGlyph), ContactSheet::kCell);
            const InkMask other = CellInk(CWsGalleryItem(OtherSymbolFace(item.face), item.character, kGalleryTextGlyph),
                                          ContactSheet::kCell);
            EXPECT_GE(cell.count, 12) << "cell " << i << " (" << name << ") is empty";
            EXPECT_GE(Differing(cell, missing), 12) << "cell " << i << " (" << name << ") shows a missing character";
            EXPECT_GE(Differing(cell, other), 12)
                << "cell " << i << " (" << name << ") shows the other face's picture of the code";
            pictures.insert(cell.on);
            item.Draw(sheet.dc(), sheet.Next(), false);
            ++cells;
        }
        EXPECT_EQ(pictures.size(), (size_t)items->GetCount()) << "every cell has its own picture";
        sheet.NewRow();
    }
    EXPECT_EQ(cells, 313);
    sheet.Save(L"misc_pictures.png");
    // The grid as the screen shows its last category.
    Grid()->RedrawWindow();
    ShootClient(Grid()->m_hWnd, kPaper, L"misc_pictures_grid");
}

// A picked "Misc. Pictures" cell begins its glyph on the page; placed over the box its cell's
// picture covers, the glyph draws that picture (its outline, filled), not a box or a square.
// The placed glyphs go to renders\misc_pictures_placed.png, in the cells' layout.
TEST_F(GalleryTest, APlacedMiscPictureIsThePictureOfItsCell) {
    CShowDoc* doc = new CShowDoc;
    ASSERT_NE(MakeFrame(doc), nullptr);
    ShowDrawingTab();
    CQivPage* page = doc->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    constexpr int kLarge = 148;
    ContactSheet sheet(SheetRows());
    for (const CategoryCount& category : kMisc) {
        SCOPED_TRACE(testing::Message() << "category " << category.textId);
        Choose(category.textId);
        CWsGalleryItemList* items = Grid()->GetItems();
        ASSERT_NE(items, nullptr);
        for (int i = 0; i < items->GetCount(); ++i) {
            const CWsGalleryItem& item = *items->GetAt(i);
            const std::wstring name = std::wstring(item.face.GetString()) + L" " + std::to_wstring((int)item.character);
            item.Pick(doc);
            CCreateTracker* pending = page->GetEditState()->GetPendingObject();
            ASSERT_NE(pending, nullptr) << name;
            auto* glyph = dynamic_cast<CShapeTextGlyph*>(pending->GetElement());
            ASSERT_NE(glyph, nullptr) << name;

            // The cell's picture at a large size, and the glyph placed over its box.
            const InkMask cell = CellInk(item, kLarge);
            ASSERT_GT(cell.count, 0) << name;
            DrawCanvas placed(kLarge, kLarge);
            CPointList corners;
            corners.Add(cell.bounds.left, cell.bounds.top);
            corners.Add(cell.bounds.right - 1, cell.bounds.bottom - 1);
            glyph->DrawShape(placed.dc(), 1.0, &corners, glyph->lineStyle, RGB(0, 0, 0), glyph->fillStyle,
                             RGB(0, 0, 0));
            const InkMask shape = InkOf(placed, kLarge, kLarge, 2);
            EXPECT_GE(shape.CoveredBy(cell, 3), 0.9) << "cell " << i << " (" << name << "): the placed glyph draws ink "
                                                     << "where its picture has none";
            EXPECT_GE(cell.CoveredBy(shape, 3), 0.9)
                << "cell " << i << " (" << name << "): the placed glyph leaves out "
                << "part of its picture";

            const CRect box = sheet.Next();
            CRect inner = box;
            inner.DeflateRect(2, 2);
            sheet.dc()->FillSolidRect(&inner, kPaper);
            inner.DeflateRect(2, 2);
            CPointList small;
            small.Add(inner.left, inner.top);
            small.Add(inner.right - 1, inner.bottom - 1);
            glyph->DrawShape(sheet.dc(), 1.0, &small, glyph->lineStyle, glyph->lineColour, glyph->fillStyle,
                             glyph->fillColour);
        }
        sheet.NewRow();
    }
    sheet.Save(L"misc_pictures_placed.png");
}

// A box picture picked with the mouse and dragged out on the canvas: the page shows the box's
// frame, filled, with the page still showing inside it, not a filled square.
TEST_F(GalleryTest, ABoxPicturePlacedWithTheMouseStaysHollow) {
    CShowDoc* doc = MakeShow(1);
    ASSERT_NE(doc, nullptr);
    ShowDrawingTab();
    Choose(IDS_GALLERY_OTHER);
    CWsGraphList* grid = Grid();
    ASSERT_NE(grid->GetItems(), nullptr);
    // The shadowed square of "wingdings".
    int cell = -1;
    for (int i = 0; i < grid->GetItems()->GetCount() && cell < 0; ++i)
        if (grid->GetItems()->GetAt(i)->character == 0x71) cell = i;
    ASSERT_GE(cell, 0);
    const CPoint centre = grid->GetCellRect(cell).CenterPoint(), scrolled = grid->GetScrollPosition();
    const CPoint inCell(centre.x - scrolled.x, centre.y - scrolled.y);
    CRect client;
    grid->GetClientRect(&client);
    ASSERT_TRUE(client.PtInRect(inCell)) << "the cell is on the screen";
    Click(OnScreen(grid, inCell));
    ASSERT_EQ(grid->GetCurrentIndex(), cell);

    CQivPage* page = doc->GetCurrentPage();
    CBoardElementList* objects = page->GetObjectList();
    CWnd* canvas = m_frame->GetCanvas();
    const Shot before = TakeShot(canvas, L"gallery_box_before");
    Drag(canvas, CPoint(80, 80), CPoint(220, 220));
    ASSERT_EQ(objects->GetCount(), 1) << "the picture was placed";
    // Filled in yellow, as the control's starting style fills new shapes.
    auto* placed = dynamic_cast<CShapeElement*>(objects->GetElement(0));
    ASSERT_NE(placed, nullptr);
    placed->fillStyle = kFillSolid;
    placed->fillColour = RGB(255, 255, 0);
    page->GetEditState()->SetActiveObject(nullptr);
    objects->ClearSelection();
    const Shot after = TakeShot(canvas, L"gallery_box_placed");
    int changed = 0, changedInside = 0;
    for (int y = 80; y <= 220; ++y)
        for (int x = 80; x <= 220; ++x) {
            const bool differs = before.At(x, y) != after.At(x, y);
            changed += differs;
            if (x >= 125 && x <= 165 && y >= 125 && y <= 165) changedInside += differs;
        }
    EXPECT_GT(changed, 300) << "the box's frame is drawn";
    EXPECT_EQ(changedInside, 0) << "the inside of the box is filled";
}
