// The Local and Favorites picture browsers on folders the tests make: which files get an
// entry, their captions and thumbnails as painted on the screen (a picture that cannot be
// read is an empty silver cell, never a message), inserting a picture by clicking its cell
// (one undo step, the document modified), and the favourites tree and list.
#include <algorithm>
#include <set>
#include <string>
#include "control/objects/FlashHostWnd.h"
#include "control/sidepane/WsFileGrid.h"
#include "control/sidepane/WsFolderTree.h"
#include "tests/control/sidepane/SidePaneFixture.h"
#include "uiframework/frames/Managers.h"

using namespace sidepanetest;

namespace {

constexpr COLORREF kPictureColor = RGB(200, 30, 40);

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = ::WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size();
    ::CloseHandle(file);
    return ok;
}

// A picture of one colour, w x h pixels.
bool WritePicture(const std::wstring& path, int w, int h) {
    CMemDC dc(w, h, kPictureColor);
    return CPictureWriter::SaveBitmap(dc.GetBitmap(), path.c_str());
}

void RemoveTree(const std::wstring& dir) {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = dir + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                ::DeleteFileW(path.c_str());
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(dir.c_str());
}

std::wstring FileName(const CString& path) {
    std::wstring s = (const wchar_t*)path;
    return s.substr(s.find_last_of(L'\\') + 1);
}

class BrowserTest : public SidePaneTest {
protected:
    static void SetUpTestSuite() {
        SidePaneTest::SetUpTestSuite();
        // The program's workspace makes the shell manager at start; so do the tests.
        if (!kvoShellManager) s_shell = new CKvoPShellManager;
    }
    static void TearDownTestSuite() {
        delete s_shell;
        s_shell = nullptr;
        SidePaneTest::TearDownTestSuite();
    }

    // A folder with a good picture, a damaged one, files the grids never list and two
    // subfolders, one named like a picture.
    void SetUp() override {
        m_dir = std::wstring((const wchar_t*)GetTempDir()) + L"browser-" + (const wchar_t*)NewGuidString();
        ASSERT_TRUE(::CreateDirectoryW(m_dir.c_str(), nullptr));
        ASSERT_TRUE(WritePicture(m_dir + L"\\good.bmp", 80, 60));
        ASSERT_TRUE(WriteBytes(m_dir + L"\\broken.png", std::string("\x89PNG\r\n\x1a\nnot a picture at all", 28)));
        ASSERT_TRUE(WriteBytes(m_dir + L"\\notes.txt", "text"));
        ASSERT_TRUE(WriteBytes(m_dir + L"\\photo.jpeg", "four-letter type"));
        ASSERT_TRUE(WriteBytes(m_dir + L"\\movie.swf", "FWS"));
        ASSERT_TRUE(::CreateDirectoryW((m_dir + L"\\sub").c_str(), nullptr));
        ASSERT_TRUE(::CreateDirectoryW((m_dir + L"\\album.bmp").c_str(), nullptr));
        ASSERT_TRUE(WritePicture(m_dir + L"\\sub\\inner.bmp", 20, 10));
    }
    void TearDown() override {
        SidePaneTest::TearDown();
        RemoveTree(m_dir);
    }

    // The Local grid of a new presentation frame showing the test folder, the Local tab
    // active.
    CWsLocalList* ShowFolder(CShowDoc*& doc) {
        doc = MakeShow(1);
        CShowCat* cat = Cat();
        auto* grid = DYNAMIC_DOWNCAST(CWsLocalList, cat->GetLocalList());
        if (!grid) return nullptr;
        for (int i = 0; i < cat->GetTabWnd().GetTabsNum(); ++i) {
            cat->GetTabWnd().SetActiveTab(i);
            if (cat->IsLocalTabActive()) break;
        }
        // The grid's row starts empty under the tree; the user drags the bar down.
        if (auto* splitter = dynamic_cast<CWsSplitterWnd*>(grid->GetParent())) {
            splitter->SetRowInfo(0, 150, 0);
            splitter->RecalcLayout();
        }
        Pump();
        EXPECT_EQ(grid->GetShellList()->DisplayFolder(m_dir.c_str()), S_OK);
        Pump();
        return grid;
    }
    int IndexOf(CWsFileGrid* grid, const wchar_t* name) {
        for (int i = 0; i < grid->GetCount(); ++i)
            if (FileName(grid->GetItem(i)->GetPath()) == name) return i;
        return -1;
    }
    CPoint CellCentre(CWsFileGrid* grid, int index) { return grid->GetCellRect(index).CenterPoint(); }

    std::wstring m_dir;
    static CKvoPShellManager* s_shell;
};

CKvoPShellManager* BrowserTest::s_shell = nullptr;

}  // namespace

TEST_F(BrowserTest, TheLocalGridListsTheFolderPicturesWithTheirCaptionsAndThumbnails) {
    ASSERT_FALSE(CFlashHostWnd::CheckFlashInstalled()) << "no Flash player is installed here";
    CShowDoc* doc = nullptr;
    CWsLocalList* grid = ShowFolder(doc);
    ASSERT_NE(grid, nullptr);
    std::set<std::wstring> names;
    for (int i = 0; i < grid->GetCount(); ++i) names.insert(FileName(grid->GetItem(i)->GetPath()));
    // Not the text, the four-letter type, the film without a player, nor the plain subfolder;
    // the subfolder named like a picture gets an entry like a file.
    EXPECT_EQ(names, (std::set<std::wstring>{L"good.bmp", L"broken.png", L"album.bmp"}));
    EXPECT_EQ(grid->GetCurrentIndex(), -1);
    CRect client;
    grid->GetClientRect(&client);
    const int columns = std::max(1, (int)client.Width() / 60);
    EXPECT_EQ(grid->GetColumns(), columns);
    EXPECT_EQ(grid->GetTotalSize().cy, (3 + columns - 1) / columns * 63);

    Shot shot = TakeShot(grid, L"local_grid");
    struct Case {
        const wchar_t* name;
        const wchar_t* caption;
        bool picture;
    };
    const Case cases[] = {
        {L"good.bmp", L"80 x 60", true}, {L"broken.png", L"1 x 1", false}, {L"album.bmp", L"1 x 1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::string(c.name, c.name + wcslen(c.name)));
        const int index = IndexOf(grid, c.name);
        ASSERT_GE(index, 0);
        CWsFileItem* item = grid->GetItem(index);
        ASSERT_NE(item->GetThumbnail(), nullptr) << "built by the first paint that showed it";
        EXPECT_EQ(std::wstring(item->GetCaption()), c.caption);
        const CRect cell = grid->GetCellRect(index);
        const CPoint thumb = CWsFileGrid::ThumbRect(cell).CenterPoint();
        EXPECT_EQ(shot.At(thumb.x, thumb.y), c.picture ? kPictureColor : RGB(192, 192, 192));
        EXPECT_EQ(shot.At(cell.left + 1, cell.top + 1), RGB(208, 220, 240));
        // The caption strip is white under its dark text.
        const CRect caption = CWsFileGrid::CaptionRect(cell);
        EXPECT_EQ(shot.At(caption.left, caption.top), RGB(255, 255, 255));
        int dark = 0;
        for (int y = caption.top; y < caption.bottom; ++y)
            for (int x = caption.left; x < caption.right; ++x) dark += GetRValue(shot.At(x, y)) < 128;
        EXPECT_GT(dark, 0) << "the caption is drawn";
    }
    // A picture smaller than the thumbnail keeps its size, centred; a larger one is scaled
    // down to fit with its proportions (80 x 60 into 52 x 39).
    const int good = IndexOf(grid, L"good.bmp");
    CMemDC* thumb = grid->GetItem(good)->GetThumbnail();
    EXPECT_EQ(::GetPixel(*thumb, 0, 0), kPictureColor);
    EXPECT_EQ(::GetPixel(*thumb, 51, 38), kPictureColor);

    // The folder inside: entries and thumbnails are made anew.
    ASSERT_EQ(grid->GetShellList()->DisplayFolder((m_dir + L"\\sub").c_str()), S_OK);
    ASSERT_EQ(grid->GetCount(), 1);
    EXPECT_EQ(FileName(grid->GetItem(0)->GetPath()), L"inner.bmp");
    TakeShot(grid, L"local_grid_sub");
    CMemDC* inner = grid->GetItem(0)->GetThumbnail();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(::GetPixel(*inner, 26, 19), kPictureColor);
    EXPECT_EQ(::GetPixel(*inner, 0, 0), RGB(192, 192, 192)) << "20 x 10 stays at its size in the middle";
    EXPECT_EQ(std::wstring(grid->GetItem(0)->GetCaption()), L"20 x 10");

    // A folder without pictures: no entries and nothing to scroll.
    ASSERT_TRUE(::CreateDirectoryW((m_dir + L"\\sub\\empty").c_str(), nullptr));
    ASSERT_EQ(grid->GetShellList()->DisplayFolder((m_dir + L"\\sub\\empty").c_str()), S_OK);
    EXPECT_EQ(grid->GetCount(), 0);
    EXPECT_EQ(grid->GetTotalSize().cy, 0);

    // The Local tree starts at the desktop, with its children below it.
    auto* tree = DYNAMIC_DOWNCAST(CWsLocalTree, Cat()->GetLocalTree());
    ASSERT_NE(tree, nullptr);
    CKvoPShellTree* shellTree = tree->GetShellTree();
    ASSERT_EQ(shellTree->GetChildTexts(nullptr).size(), 1u);
    EXPECT_FALSE(shellTree->GetChildTexts(TreeView_GetRoot(shellTree->m_hWnd)).empty());
    EXPECT_EQ(shellTree->GetRelatedList(), grid->GetShellList());
}

TEST_F(BrowserTest, ClickingTheCurrentCellAgainPutsThePictureOnThePageAsOneUndoStep) {
    CShowDoc* doc = nullptr;
    CWsLocalList* grid = ShowFolder(doc);
    ASSERT_NE(grid, nullptr);
    TakeShot(grid, L"local_before_click");
    CQivPage* page = doc->GetCurrentPage();
    CBoardElementList* objects = page->GetObjectList();
    ASSERT_NE(objects, nullptr);
    page->ClearUndo();
    const int before = objects->GetCount();

    // The good one: the first press makes it current (the cell turns olive), the second
    // inserts it.
    const int good = IndexOf(grid, L"good.bmp");
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CellCentre(grid, good)));
    EXPECT_EQ(grid->GetCurrentIndex(), good);
    EXPECT_EQ(grid->GetSelectedItem(), grid->GetItem(good));
    Shot shot = TakeShot(grid, L"local_current");
    const CRect cell = grid->GetCellRect(good);
    EXPECT_EQ(shot.At(cell.left + 1, cell.top + 1), RGB(128, 128, 0));
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CellCentre(grid, good)));
    EXPECT_EQ(grid->GetCurrentIndex(), -1);
    ASSERT_EQ(objects->GetCount(), before + 1);
    CBoardElement* picture = objects->GetElement(before);
    EXPECT_TRUE(picture->IsPicture());
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(page->CanUndo());
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_EQ(page->GetObjectList()->GetCount(), before);
    EXPECT_FALSE(page->CanUndo()) << "one step";

    // A double click inserts at once; a press outside the cells clears the current cell.
    grid->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(CellCentre(grid, good)));
    EXPECT_EQ(page->GetObjectList()->GetCount(), before + 1);
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CellCentre(grid, good)));
    EXPECT_EQ(grid->GetCurrentIndex(), good);
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CPoint(5, 600)));
    EXPECT_EQ(grid->GetCurrentIndex(), -1);
}

TEST_F(BrowserTest, TheCanvasTakesTheChosenEntryAndPlacesItFromThePress) {
    CShowDoc* doc = nullptr;
    CWsLocalList* grid = ShowFolder(doc);
    ASSERT_NE(grid, nullptr);
    CQivPage* page = doc->GetCurrentPage();
    page->ClearUndo();
    const int before = page->GetObjectList()->GetCount();
    const int good = IndexOf(grid, L"good.bmp");
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CellCentre(grid, good)));
    ASSERT_EQ(grid->GetCurrentIndex(), good);
    CWnd* canvas = m_frame->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    // A drag on the canvas from (100, 100) to (180, 160) places the picture there.
    canvas->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CPoint(180, 160)));
    canvas->PostMessage(WM_LBUTTONUP, 0, At(CPoint(180, 160)));
    canvas->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CPoint(100, 100)));
    Pump();
    EXPECT_EQ(grid->GetCurrentIndex(), -1) << "the list's choice is taken";
    ASSERT_EQ(page->GetObjectList()->GetCount(), before + 1);
    EXPECT_TRUE(page->GetObjectList()->GetElement(before)->IsPicture());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(page->CanUndo());
    // With nothing chosen a press on the canvas places nothing.
    canvas->PostMessage(WM_LBUTTONUP, 0, At(CPoint(300, 300)));
    canvas->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CPoint(300, 300)));
    Pump();
    EXPECT_EQ(page->GetObjectList()->GetCount(), before + 1);
}

TEST_F(BrowserTest, AFolderChangeWhileTheGridPaintsIsRefused) {
    CShowDoc* doc = nullptr;
    CWsLocalList* grid = ShowFolder(doc);
    ASSERT_NE(grid, nullptr);
    const int count = grid->GetCount();
    // A paint that is still running (as while a film's snapshot pumps messages) holds the
    // grid's lock: the folder change is refused and the entries stay.
    struct Painter : CWsLocalList {
        static bool& Lock(CWsLocalList* g) { return static_cast<Painter*>(g)->PaintLock(); }
    };
    Painter::Lock(grid) = true;
    EXPECT_TRUE(FAILED(grid->GetShellList()->DisplayFolder((m_dir + L"\\sub").c_str())));
    Painter::Lock(grid) = false;
    EXPECT_EQ(grid->GetCount(), count);
}

TEST_F(BrowserTest, TheShellItemFilterRefusesTheSystemFolderNames) {
    ASSERT_TRUE(::CreateDirectoryW((m_dir + L"\\Recycle").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryW((m_dir + L"\\Control Panel").c_str(), nullptr));
    IShellFolder* desktop = nullptr;
    ASSERT_TRUE(SUCCEEDED(::SHGetDesktopFolder(&desktop)));
    LPITEMIDLIST folder = nullptr;
    ASSERT_TRUE(
        SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, (LPWSTR)m_dir.c_str(), nullptr, &folder, nullptr)));
    IShellFolder* shell = nullptr;
    ASSERT_TRUE(SUCCEEDED(desktop->BindToObject(folder, nullptr, IID_IShellFolder, (void**)&shell)));
    IEnumIDList* items = nullptr;
    ASSERT_TRUE(SUCCEEDED(shell->EnumObjects(nullptr, SHCONTF_FOLDERS, &items)));
    std::set<std::wstring> accepted, refused;
    LPITEMIDLIST child = nullptr;
    ULONG fetched = 0;
    while (items->Next(1, &child, &fetched) == S_OK) {
        LPITEMIDLIST full = kvoShellManager->ConcatenateItem(folder, child);
        const std::wstring name = (const wchar_t*)KvoShellDisplayName(full);
        (AcceptShellItem(folder, child) ? accepted : refused).insert(name);
        kvoShellManager->FreeItem(full);
        kvoShellManager->FreeItem(child);
    }
    items->Release();
    shell->Release();
    kvoShellManager->FreeItem(folder);
    desktop->Release();
    EXPECT_EQ(refused, (std::set<std::wstring>{L"Recycle", L"Control Panel"}));
    EXPECT_TRUE(accepted.count(L"sub"));
}

TEST_F(BrowserTest, TheFavoritesTreeHasTheFolderAsItsRootAndItsListShowsItsFiles) {
    // The favourites folder beside the control, made for this test only; the pane's
    // once-per-process test is not asked, so the other tests keep their tabs.
    const std::wstring root = (const wchar_t*)FavoritesFolderPath();
    const bool existed = ::GetFileAttributesW(root.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (existed) GTEST_SKIP() << "a favourites folder is already beside the control";
    ASSERT_TRUE(::CreateDirectoryW(root.c_str(), nullptr));
    ASSERT_TRUE(WritePicture(root + L"\\star.bmp", 30, 30));
    ASSERT_TRUE(WriteBytes(root + L"\\readme.txt", "x"));
    ASSERT_TRUE(::CreateDirectoryW((root + L"\\maps").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryW((root + L"\\maps.gif").c_str(), nullptr));
    ASSERT_TRUE(WritePicture(root + L"\\maps\\world.bmp", 40, 20));

    // The two windows as the Favorites tab stacks them, in a plain window.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"favourites", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 500), nullptr, 0));
    auto* tree = DYNAMIC_DOWNCAST(CWsCollectTree, RUNTIME_CLASS(CWsCollectTree)->CreateObject());
    auto* grid = DYNAMIC_DOWNCAST(CWsCollectList, RUNTIME_CLASS(CWsCollectList)->CreateObject());
    ASSERT_TRUE(tree && grid);
    ASSERT_TRUE(tree->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 200), &host, 1));
    ASSERT_TRUE(grid->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 200, 240, 500), &host, 2));
    grid->SendMessage(WM_INITIALUPDATE);
    ASSERT_TRUE(LinkFolderTreeToGrid(tree, grid));
    CKvoPShellTree* shellTree = tree->GetShellTree();
    const std::vector<CString> roots = shellTree->GetChildTexts(nullptr);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(std::wstring(roots[0]), L"favorites");
    HTREEITEM rootItem = TreeView_GetRoot(shellTree->m_hWnd);
    std::set<std::wstring> children;
    for (const CString& text : shellTree->GetChildTexts(rootItem)) children.insert((const wchar_t*)text);
    EXPECT_TRUE(children.count(L"maps"));

    // Choosing the root lists its files (not its subfolders); choosing "maps" lists its
    // pictures.
    TreeView_SelectItem(shellTree->m_hWnd, rootItem);
    Pump();
    ASSERT_EQ(grid->GetCount(), 1);
    EXPECT_EQ(FileName(grid->GetItem(0)->GetPath()), L"star.bmp");
    HTREEITEM maps = shellTree->FindChild(rootItem, L"maps");
    ASSERT_NE(maps, nullptr);
    TreeView_SelectItem(shellTree->m_hWnd, maps);
    Pump();
    ASSERT_EQ(grid->GetCount(), 1);
    EXPECT_EQ(FileName(grid->GetItem(0)->GetPath()), L"world.bmp");
    // Showing a folder from the list selects it in the tree.
    grid->GetShellList()->DisplayFolder(root.c_str());
    EXPECT_EQ(TreeView_GetSelection(shellTree->m_hWnd), rootItem);
    EXPECT_EQ(grid->GetCount(), 1);

    host.DestroyWindow();
    RemoveTree(root);
}

TEST(WsFileItem, TypesCaptionsAndFilmSnapshotsWithoutAPlayer) {
    struct Type {
        const wchar_t* path;
        bool withFlash, withoutFlash;
    };
    const Type types[] = {{L"c:\\a\\b.bmp", true, true}, {L"x.GIF", true, true},   {L"x.tga", true, true},
                          {L"x.Ico", true, true},        {L"x.swf", true, false},  {L"x.jpeg", false, false},
                          {L"x.tiff", false, false},     {L"x.txt", false, false}, {L"bmp", false, false}};
    for (const Type& t : types) {
        EXPECT_EQ(IsBrowsableFile(t.path, true), t.withFlash) << std::string(t.path, t.path + wcslen(t.path));
        EXPECT_EQ(IsBrowsableFile(t.path, false), t.withoutFlash) << std::string(t.path, t.path + wcslen(t.path));
    }
    // A film: its name without folder and type; without a player its thumbnail stays plain
    // silver, and each snapshot goes through its own temporary file, deleted afterwards.
    CWsFileItem first(L"c:\\lessons\\Solar system.SWF"), second(L"c:\\lessons\\moon.swf");
    EXPECT_TRUE(first.IsFlash());
    EXPECT_EQ(std::wstring(first.GetCaption()), L"Solar system");
    CMemDC screen(10, 10, 0);
    first.BuildThumbnail(&screen, 0, 0);
    second.BuildThumbnail(&screen, 0, 0);
    ASSERT_NE(first.GetThumbnail(), nullptr);
    EXPECT_EQ(::GetPixel(*first.GetThumbnail(), 26, 19), RGB(192, 192, 192));
    EXPECT_FALSE(first.GetLastSnapshotPath().IsEmpty());
    EXPECT_NE(first.GetLastSnapshotPath(), second.GetLastSnapshotPath());
    EXPECT_FALSE(FileExists(first.GetLastSnapshotPath()));
    first.FreeThumbnail();
    EXPECT_EQ(first.GetThumbnail(), nullptr);
}
