/*
 * Tests the shell tree and shell list controls against a real folder on disk. The fixture builds a
 * temporary folder with sub-folders and files of chosen sizes. It puts a tree on the left and a
 * list on the right of a popup host, then links them with SetRelatedList. Tests drive the controls
 * with mouse and context-menu messages sent straight to them. They then check the list's rows, the
 * tree's selection and what the host counted of the registered messages. CProbeList records
 * m_bNoNotify at each display and replaces the menu loop, so no popup menu ever blocks. One shell
 * manager is created for the fixture's suite; the last test runs outside the fixture and expects
 * the global manager to be null.
 */
#include "uiframework/views/ShellControls.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <climits>
#include <set>
#include <string>
#include <vector>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/Managers.h"

namespace {

// Counts the shell controls' registered messages it receives.
class CHostWnd : public CWnd {
public:
    // Counts messages equal to the current-folder-changed message, compared on every call because
    // the id is only known at run time.
    int folderChanges = 0;
    // The wParam of each after-shell-command message, in arrival order; every test here expects it
    // to stay empty.
    std::vector<WPARAM> shellCommands;

protected:
    // Uses if-tests rather than a switch because the registered ids are not constants. Every
    // message, counted or not, still goes on to CWnd so default handling runs.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CKvoPShellList::GetCurrentFolderChangedMessage()) folderChanges++;
        if (message == CKvoPShellList::GetAfterShellCommandMessage()) shellCommands.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A list that tells whether the tree asked it to show a folder, and answers its context
// menu with a chosen item.
class CProbeList : public CKvoPShellList {
public:
    // One entry per DisplayFolder call with a non-null info, holding m_bNoNotify at that moment.
    // The tests expect TRUE when the tree drove the display and FALSE when the list displayed on
    // its own.
    std::vector<BOOL> noNotifyAtDisplay;
    int tracked = 0;
    // Picks what TrackShellMenu returns: 0, as if the menu were dismissed, or the menu's default
    // item.
    enum { kChooseNothing, kChooseDefault } choice = kChooseNothing;
    using CKvoPShellList::DisplayFolder;
    HRESULT DisplayFolder(CKvoPShellItemInfo* info) override {
        // A null info is forwarded but not recorded.
        if (info) noNotifyAtDisplay.push_back(m_bNoNotify);
        return CKvoPShellList::DisplayFolder(info);
    }

protected:
    // Replaces the modal menu: counts each call and answers at once without showing anything. When
    // the menu has no default item, GetMenuDefaultItem returns -1, which becomes UINT max here.
    UINT TrackShellMenu(HMENU menu, CPoint) override {
        tracked++;
        return choice == kChooseDefault ? ::GetMenuDefaultItem(menu, FALSE, 0) : 0;
    }
};

// Empty when pidl is null or the item has no file-system path, since SHGetPathFromIDListW then
// fails.
std::wstring PathOf(LPCITEMIDLIST pidl) {
    wchar_t path[MAX_PATH] = {};
    return pidl && ::SHGetPathFromIDListW(pidl, path) ? path : L"";
}

// Creates or truncates the file and fills it with bytes copies of 'x'. ASSERT_NE returns only from
// this helper on failure, so the caller carries on. The write's result is not checked.
void WriteFile(const std::wstring& path, DWORD bytes) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    std::string data(bytes, 'x');
    DWORD written = 0;
    ::WriteFile(file, data.data(), bytes, &written, nullptr);
    ::CloseHandle(file);
}

// Depth-first delete: files and sub-folders go before the folder itself. On a missing folder the
// search fails and RemoveDirectoryW just fails, so SetUp can call it before creating the folder.
void RemoveTree(const std::wstring& dir) {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Skipping these entries keeps the recursion from descending into the folder itself or
            // its parent.
            if (name == L"." || name == L"..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(dir + L"\\" + name);
            else
                ::DeleteFileW((dir + L"\\" + name).c_str());
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(dir.c_str());
}

// A folder in the prefix with two sub-folders and files of chosen sizes, a host window with
// a shell tree over a shell list, linked.
class ShellControlsTest : public ::testing::Test {
protected:
    // Created before any fixture test's SetUp builds controls, and deleted after the last one.
    static void SetUpTestSuite() { s_shell = new CKvoPShellManager; }
    static void TearDownTestSuite() {
        delete s_shell;
        s_shell = nullptr;
    }
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        wchar_t longTemp[MAX_PATH] = {};
        ::GetLongPathNameW(temp, longTemp, MAX_PATH);
        // The long form of the temp path lets equality checks against paths the shell reports
        // match even when the temp path holds short names. The process id keeps concurrent runs
        // apart, and RemoveTree clears what an aborted earlier run left behind.
        m_dir = std::wstring(longTemp) + L"shelltest" + std::to_wstring(::GetCurrentProcessId());
        RemoveTree(m_dir);
        ASSERT_TRUE(::CreateDirectoryW(m_dir.c_str(), nullptr));
        ::CreateDirectoryW((m_dir + L"\\alpha").c_str(), nullptr);
        ::CreateDirectoryW((m_dir + L"\\alpha\\inner").c_str(), nullptr);
        ::CreateDirectoryW((m_dir + L"\\beta").c_str(), nullptr);
        // The sizes bracket the kilobyte rounding: 0 gives 0 KB, 1 and 1024 give 1 KB, and 1025
        // gives 2 KB.
        for (auto [name, bytes] :
             {std::pair{L"empty.dat", 0}, {L"small.dat", 1}, {L"full.dat", 1024}, {L"over.dat", 1025}})
            WriteFile(m_dir + L"\\" + name, bytes);

        ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP, 0, 0, 700, 500, nullptr, nullptr));
        // Shown without activation, so the test window does not take focus.
        host.ShowWindow(SW_SHOWNOACTIVATE);
        ASSERT_TRUE(
            tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                        CRect(0, 0, 250, 500), &host, 1));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(250, 0, 700, 500), &host, 2));
        // From here on, the list's own displays select the folder in the tree, and tree selections
        // are shown in the list.
        tree.SetRelatedList(&list);
        // A new list shows the desktop.
        EXPECT_TRUE(list.IsDesktop());
        // Drops any entry recorded while the controls were created and linked, so each test sees
        // only its own displays.
        list.noNotifyAtDisplay.clear();
    }
    void TearDown() override {
        // Destroying the host destroys both child controls; pumping flushes pending messages
        // before the folder is removed.
        host.DestroyWindow();
        Pump();
        RemoveTree(m_dir);
    }
    std::vector<std::wstring> Column(int column) const {
        std::vector<std::wstring> texts;
        for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back((LPCWSTR)list.GetItemText(i, column));
        return texts;
    }
    // First row whose label matches exactly, or -1, which the callers' ASSERT_GE or rect lookups
    // then reject.
    int Row(const wchar_t* name) const {
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItemText(i, 0) == name) return i;
        return -1;
    }
    std::wstring SelectedTreePath() const {
        CKvoPShellItemInfo* info = tree.GetItemInfo(tree.GetSelectedItem());
        // Empty when nothing is selected or the selected item carries no info.
        return info ? PathOf(info->pidlFQ) : L"";
    }
    std::wstring ListPath() const { return PathOf(list.GetCurrentFolderPidl()); }
    // A real double click on a row's label.
    void DoubleClickRow(int row) {
        CRect rect;
        ASSERT_TRUE(list.GetItemRect(row, &rect, LVIR_LABEL));
        // Four pixels into the label, vertically centred, so the hit lands on the item's text.
        const LPARAM at = MAKELPARAM(rect.left + 4, rect.CenterPoint().y);
        // The same down, up, double-click, up sequence the system sends for a real double click.
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        list.SendMessage(WM_LBUTTONUP, 0, at);
        list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        list.SendMessage(WM_LBUTTONUP, 0, at);
        Pump();
    }
    // A real click on an item's expand button.
    void ClickButton(HTREEITEM item) {
        CRect rect;
        // TRUE asks for the text-only rectangle; the expand button lies to its left.
        ASSERT_TRUE(tree.GetItemRect(item, &rect, TRUE));
        // Walks left one pixel at a time until the hit test reports this item's button. If no
        // column reports it before x reaches 0, the test fails instead of clicking.
        for (int x = rect.left; x > 0; --x) {
            TVHITTESTINFO hit{};
            hit.pt = CPoint(x, rect.CenterPoint().y);
            if (TreeView_HitTest(tree.m_hWnd, &hit) == item && (hit.flags & TVHT_ONITEMBUTTON)) {
                tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, hit.pt.y));
                tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, hit.pt.y));
                Pump();
                return;
            }
        }
        ADD_FAILURE() << "no expand button";
    }

    static inline CKvoPShellManager* s_shell = nullptr;
    std::wstring m_dir;
    CHostWnd host;
    CKvoPShellTree tree;
    CProbeList list;
};

TEST_F(ShellControlsTest, TheListShowsAFolderInFourColumnsSortedByName) {
    ASSERT_EQ(list.DisplayFolder(m_dir.c_str()), S_OK);
    EXPECT_FALSE(list.IsDesktop());
    const std::vector<std::wstring> names = Column(0);
    EXPECT_EQ(std::set<std::wstring>(names.begin(), names.end()),
              (std::set<std::wstring>{L"alpha", L"beta", L"empty.dat", L"small.dat", L"full.dat", L"over.dat"}));
    // Column 0 reports state 1 right after display, the state that goes with sorting by name.
    EXPECT_EQ(list.GetHeaderCtrl().GetColumnState(0), 1);
    // alpha sorts before beta, so rows follow names.
    EXPECT_LT(Row(L"alpha"), Row(L"beta"));

    struct Case {
        const wchar_t* name;
        const wchar_t* size;
    };
    // Kilobytes rounded up; a folder shows no size.
    const Case cases[] = {{L"empty.dat", L"0 KB"},
                          {L"small.dat", L"1 KB"},
                          {L"full.dat", L"1 KB"},
                          {L"over.dat", L"2 KB"},
                          {L"alpha", L""}};
    for (const Case& c : cases) {
        const int row = Row(c.name);
        ASSERT_GE(row, 0) << c.name;
        EXPECT_EQ(std::wstring((LPCWSTR)list.GetItemText(row, 1)), c.size) << c.name;
        // The type and modified columns are filled for files and folders alike.
        EXPECT_FALSE(list.GetItemText(row, 2).IsEmpty()) << c.name;
        EXPECT_FALSE(list.GetItemText(row, 3).IsEmpty()) << c.name;
    }

    // A click on the size column sorts by size (descending first); folders have no size and go last.
    CRect header;
    ASSERT_TRUE(list.GetHeaderCtrl().GetItemRect(1, &header));
    const LPARAM at = MAKELPARAM(header.CenterPoint().x, header.CenterPoint().y);
    list.GetHeaderCtrl().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    list.GetHeaderCtrl().SendMessage(WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(Row(L"over.dat"), 0);
    // full.dat (1024 bytes) comes before small.dat (1 byte) although both show 1 KB, so the sort
    // compares bytes, not the shown text.
    EXPECT_LT(Row(L"full.dat"), Row(L"small.dat"));

    // The parent folder, and nothing above the desktop.
    ASSERT_EQ(list.DisplayParentFolder(), S_OK);
    // The expected parent is m_dir cut at its last backslash, compared case-insensitively.
    EXPECT_EQ(_wcsicmp(ListPath().c_str(), m_dir.substr(0, m_dir.find_last_of(L'\\')).c_str()), 0) << ListPath();
    // A zero-initialized item info displays the desktop.
    CKvoPShellItemInfo desktop{};
    ASSERT_EQ(list.DisplayFolder(&desktop), S_OK);
    EXPECT_TRUE(list.IsDesktop());
    // The desktop has no parent, so going up fails.
    EXPECT_EQ(list.DisplayParentFolder(), E_FAIL);
}

TEST_F(ShellControlsTest, SizesAreWholeKilobytesRoundedUpWithoutOverflow) {
    struct Case {
        ULONGLONG bytes;
        const wchar_t* text;
    };
    const Case cases[] = {{0, L"0 KB"},    {1, L"1 KB"},    {1023, L"1 KB"},
                          {1024, L"1 KB"}, {1025, L"2 KB"}, {5 * 1024 * 1024, L"5,120 KB"}};
    for (const Case& c : cases) {
        CString text;
        list.OnFormatFileSize(c.bytes, text);
        EXPECT_EQ(std::wstring((LPCWSTR)text), c.text) << c.bytes;
    }
    // The largest size keeps all its digits (2^54 kilobytes), whatever the grouping.
    CString text;
    // (2^64 - 1) bytes divided by 1024 and rounded up is exactly 2^54 = 18014398509481984 KB;
    // adding 1023 before dividing would wrap to 1022 and give 0.
    list.OnFormatFileSize(ULLONG_MAX, text);
    std::wstring digits;
    // Keeps only the digits, so whatever grouping separator the locale uses does not matter.
    for (wchar_t ch : std::wstring((LPCWSTR)text))
        if (iswdigit(ch)) digits += ch;
    EXPECT_EQ(digits, L"18014398509481984") << (LPCWSTR)text;
    EXPECT_EQ(text.Right(3), CString(L" KB"));
}

TEST_F(ShellControlsTest, OpeningAFolderInTheListSelectsItInTheTreeAndTellsTheParent) {
    ASSERT_EQ(list.DisplayFolder(m_dir.c_str()), S_OK);
    // The tree opened its way down to the folder and selected it, without showing it again.
    EXPECT_EQ(_wcsicmp(SelectedTreePath().c_str(), m_dir.c_str()), 0) << SelectedTreePath();
    // A single display with notification on: selecting the folder in the tree did not show it in
    // the list a second time.
    EXPECT_EQ(list.noNotifyAtDisplay, std::vector<BOOL>{FALSE});
    const int changes = host.folderChanges;
    EXPECT_GE(changes, 1);

    // Double-clicking a folder row opens it in the list, moves the tree's selection, and raises
    // exactly one more folder-changed message.
    DoubleClickRow(Row(L"alpha"));
    EXPECT_EQ(ListPath(), m_dir + L"\\alpha");
    EXPECT_EQ(SelectedTreePath(), m_dir + L"\\alpha");
    EXPECT_EQ(host.folderChanges, changes + 1);
    EXPECT_EQ(Column(0), std::vector<std::wstring>{L"inner"});

    // A folder chosen in the tree is shown in the list, which leaves the tree alone.
    HTREEITEM alpha = tree.GetSelectedItem();
    HTREEITEM inner = tree.FindChild(alpha, L"inner");
    ASSERT_NE(inner, nullptr);
    // The tree shows its selection in the list with m_bNoNotify set. The selection stays on inner
    // because the list does not reselect in the tree, and the host still gets one folder-changed
    // message.
    tree.SelectItem(inner);
    Pump();
    EXPECT_EQ(ListPath(), m_dir + L"\\alpha\\inner");
    EXPECT_EQ(list.noNotifyAtDisplay.back(), TRUE);
    EXPECT_EQ(tree.GetSelectedItem(), inner);
    EXPECT_EQ(host.folderChanges, changes + 2);
    // Navigation alone never runs a shell command.
    EXPECT_TRUE(host.shellCommands.empty());
}

TEST_F(ShellControlsTest, CollapsingABranchTakesTheSelectionAndReadsTheBranchAgainOnExpanding) {
    // SelectPath expands the tree down to the folder; the empty record shows it does not display
    // the folder in the list.
    ASSERT_TRUE(tree.SelectPath((m_dir + L"\\alpha\\inner").c_str()));
    HTREEITEM inner = tree.GetSelectedItem();
    HTREEITEM alpha = tree.GetParentItem(inner);
    ASSERT_EQ(tree.GetItemText(alpha), CString(L"alpha"));
    EXPECT_EQ(list.noNotifyAtDisplay, std::vector<BOOL>{}) << "selecting a path does not show it";

    // Collapsing alpha while inner is selected moves the selection to alpha and the list follows.
    // Collapsing also deletes alpha's children, so the next expansion reads the disk again.
    ClickButton(alpha);
    EXPECT_EQ(tree.GetSelectedItem(), alpha);
    EXPECT_EQ(tree.GetChildItem(alpha), nullptr);
    EXPECT_EQ(ListPath(), m_dir + L"\\alpha");

    ::CreateDirectoryW((m_dir + L"\\alpha\\later").c_str(), nullptr);
    ClickButton(alpha);
    const std::vector<CString> children = tree.GetChildTexts(alpha);
    EXPECT_EQ(std::set<std::wstring>(children.begin(), children.end()), (std::set<std::wstring>{L"inner", L"later"}));

    // A path the tree has no way to fails.
    EXPECT_FALSE(tree.SelectPath((m_dir + L"\\missing").c_str()));
}

TEST_F(ShellControlsTest, TheContextMenuOfAFolderOpensItWithItsDefaultCommand) {
    ASSERT_EQ(list.DisplayFolder(m_dir.c_str()), S_OK);
    // From the keyboard with nothing selected, and by the mouse off the items: no menu.
    list.SendMessage(WM_CONTEXTMENU, (WPARAM)list.m_hWnd, MAKELPARAM(-1, -1));
    CRect client;
    list.GetClientRect(&client);
    // A point in the client area's bottom-right corner, below the six rows, so no item is under
    // it.
    CPoint below(client.right - 5, client.bottom - 5);
    list.ClientToScreen(&below);
    list.SendMessage(WM_CONTEXTMENU, (WPARAM)list.m_hWnd, MAKELPARAM(below.x, below.y));
    EXPECT_EQ(list.tracked, 0);

    // A menu closed without a choice runs nothing.
    CRect rect;
    ASSERT_TRUE(list.GetItemRect(Row(L"beta"), &rect, LVIR_LABEL));
    CPoint on(rect.left + 4, rect.CenterPoint().y);
    list.ClientToScreen(&on);
    // A mouse menu on beta's label is tracked; with kChooseNothing it returns 0 and the list stays
    // put.
    list.SendMessage(WM_CONTEXTMENU, (WPARAM)list.m_hWnd, MAKELPARAM(on.x, on.y));
    EXPECT_EQ(list.tracked, 1);
    EXPECT_EQ(ListPath(), m_dir);

    // The default command of a single selected folder opens it in the list.
    list.SetItemState(Row(L"beta"), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.choice = CProbeList::kChooseDefault;
    list.SendMessage(WM_CONTEXTMENU, (WPARAM)list.m_hWnd, MAKELPARAM(-1, -1));
    EXPECT_EQ(list.tracked, 2);
    // The default command opens the folder in the list itself, and the tree follows; no
    // after-shell-command message is sent.
    EXPECT_EQ(ListPath(), m_dir + L"\\beta");
    EXPECT_EQ(SelectedTreePath(), m_dir + L"\\beta");
    EXPECT_TRUE(host.shellCommands.empty());
}

TEST(ShellControls, AreNotMadeWithoutTheShellManager) {
    // This test is outside the fixture, so no shell manager is alive here.
    ASSERT_EQ(kvoShellManager, nullptr);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
    CKvoPShellTree tree;
    CKvoPShellList list;
    // Both creations fail, and displaying a folder fails, while no manager exists.
    EXPECT_FALSE(tree.Create(WS_CHILD, CRect(0, 0, 100, 100), &host, 1));
    EXPECT_FALSE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 100, 100), &host, 2));
    EXPECT_EQ(list.DisplayFolder(L"C:\\"), E_FAIL);
    host.DestroyWindow();
}

}  // namespace
