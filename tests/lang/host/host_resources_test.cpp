// Resources of the full-screen host's language modules: menu 2000, the setup and About
// dialogs, the icons, the framework's strings, dialog and cursor group. The dialogs
// are created for real from the modules.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/res/DialogIds.h"
#include "control/res/ModuleBitmapIds.h"
#include "host/res/HostResourceIds.h"
#include "tests/lang/common/DialogTemplate.h"

namespace {

using langtest::Kind;

// Indices into the module table. ModuleCount sizes every per-language array, so the order Eng,
// Chns, Chn must match the file list in Module, the names in Name and the rows of each test's
// expectation table.
enum { Eng, Chns, Chn, ModuleCount };

// Loads each language module the first time it is asked for and keeps the handle in a
// function-local static array. A failed LoadLibraryW leaves the slot null, so the next call tries
// again. Modules are never freed, so a handle stays valid for every later test in the process.
// which must be below ModuleCount.
HMODULE Module(int which) {
    static HMODULE modules[ModuleCount] = {};
    static const wchar_t* const files[] = {L"DoskEng51B.dll", L"DoskChns51B.dll", L"DoskChn51B.dll"};
    if (!modules[which]) modules[which] = LoadLibraryW(files[which]);
    return modules[which];
}

// Returns the module's name without its extension; it only labels assertion failures.
const char* Name(int which) {
    static const char* const names[] = {"DoskEng51B", "DoskChns51B", "DoskChn51B"};
    return names[which];
}

// Reads the item text by position into a 256-character buffer, so longer text is truncated. The
// zeroed buffer makes a failed call return an empty string, which then shows up as a text
// mismatch.
std::wstring MenuText(HMENU menu, int position) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    return text;
}

// An entry of the expected menu: a command (id, text), a separator (id 0) or a pop-up
// (id -1, text).
struct Item {
    int id;
    // A null text means the entry's text is not compared, only its type and id.
    const wchar_t* text;
};

// The item count is checked with ASSERT, so a count mismatch returns before any position past the
// end of the menu is read. One GetMenuItemInfoW call per position fetches the type, id and
// submenu. A separator is checked only for its flag. A pop-up is checked only for having a
// submenu, since its id is not compared. module and where only label failures.
void ExpectItems(HMENU menu, const std::vector<Item>& items, const char* module, const char* where) {
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(items.size())) << module << " " << where;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& e = items[i];
        // The initializer sets cbSize, which GetMenuItemInfoW requires, and zeroes every other
        // field.
        MENUITEMINFOW info = {sizeof(info)};
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
        if (e.id == 0) {
            EXPECT_TRUE(info.fType & MFT_SEPARATOR) << module << " " << where << " position " << i;
            continue;
        }
        if (e.id == -1) {
            EXPECT_NE(info.hSubMenu, nullptr) << module << " " << where << " position " << i;
        } else {
            EXPECT_EQ(static_cast<int>(info.wID), e.id) << module << " " << where << " position " << i;
        }
        if (e.text) {
            EXPECT_EQ(MenuText(menu, static_cast<int>(i)), e.text) << module << " " << where << " position " << i;
        }
    }
}

// In the Chn row every texts entry except File, Window and Exit is null. For that module only
// those three captions are compared, while all ids, separators and pop-ups are still checked.
TEST(HostLanguageMenu, FilePopupHasTheDocumentedItemsInEveryLanguage) {
    struct Texts {
        const wchar_t *file, *open, *save, *saveAs, *exportMenu, *window, *close, *about, *help, *exit;
    };
    const Texts texts[ModuleCount] = {
        {L"&File", L"&Open...", L"&Save", L"Save As...", L"&Export", L"&Window", L"Close", L"&About", L"&Help",
         L"E&xit"},
        {L"文件(&F)", L"打開...", L"保存", L"另存為...", L"導出", L"窗口(&W)", L"關閉", L"關於(&A)", L"説明(&H)",
         L"退出(&X)"},
        {L"文件(&F)", nullptr, nullptr, nullptr, nullptr, L"窗口(&W)", nullptr, nullptr, nullptr, L"退出(&X)"},
    };
    for (int m = 0; m < ModuleCount; ++m) {
        ASSERT_NE(Module(m), nullptr) << Name(m);
        HMENU bar = LoadMenuW(Module(m), MAKEINTRESOURCEW(IDR_HOST_MENU));
        ASSERT_NE(bar, nullptr) << Name(m);
        // The bar must hold exactly one top-level entry, the File pop-up, before position 0 is
        // used.
        ASSERT_EQ(GetMenuItemCount(bar), 1) << Name(m);
        const Texts& t = texts[m];
        EXPECT_EQ(MenuText(bar, 0), t.file) << Name(m);
        HMENU file = GetSubMenu(bar, 0);
        ASSERT_NE(file, nullptr);
        ExpectItems(file,
                    {{57601, t.open},
                     {0, nullptr},
                     {57603, t.save},
                     {57604, t.saveAs},
                     {0, nullptr},
                     {-1, t.exportMenu},
                     {0, nullptr},
                     {-1, t.window},
                     {57602, t.close},
                     {0, nullptr},
                     {54100, t.about},
                     {54200, t.help},
                     {0, nullptr},
                     {54000, t.exit}},
                    Name(m), "File");
        // The header constant must agree with the position of the Export pop-up in the list above.
        // If the menu is reordered, both have to change together. The export item names are the
        // same in every language.
        HMENU exportMenu = GetSubMenu(file, HOST_MENU_EXPORT_POSITION);
        ASSERT_NE(exportMenu, nullptr) << Name(m);
        ExpectItems(exportMenu, {{54300, L"DOC"}, {54301, L"HTML"}, {54302, L"PDF"}}, Name(m), "Export");
        DestroyMenu(bar);
    }
}

// The expected window list is built as the board entry 55000, a separator, 20 entries 55001 to
// 55020, another separator, then 20 entries 55021 to 55040. That is 43 items in all, with the same
// texts in every module, English included.
TEST(HostLanguageMenu, WindowListHoldsTheBoardAndTwentyPlaceholdersOfEachKind) {
    for (int m = 0; m < ModuleCount; ++m) {
        HMENU bar = LoadMenuW(Module(m), MAKEINTRESOURCEW(IDR_HOST_MENU));
        ASSERT_NE(bar, nullptr) << Name(m);
        HMENU window = GetSubMenu(GetSubMenu(bar, 0), HOST_MENU_WINDOW_POSITION);
        ASSERT_NE(window, nullptr) << Name(m);
        std::vector<Item> items = {{55000, L"白板文件"}, {0, nullptr}};
        for (int k = 0; k < 20; ++k) items.push_back({55001 + k, L"文档文件(空)"});
        items.push_back({0, nullptr});
        for (int k = 0; k < 20; ++k) items.push_back({55021 + k, L"演示文件(空)"});
        ExpectItems(window, items, Name(m), "Window");
        DestroyMenu(bar);
    }
}

class HostLanguageDialogs : public ::testing::Test {
protected:
    // Registers the standard and bar control classes once, before any dialog in the suite is
    // created, so that the templates' controls can be instantiated.
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&icc);
    }
};

struct Expected {
    Kind kind;
    // -1 marks a control without an id. ExpectDialog then checks it only by its template position
    // and kind, and does not look it up in the created window.
    int id;
};

// Reads the template, compares kinds and ids in tab order, then creates the dialog and
// finds every control with an id.
void ExpectDialog(int m, int dialog, const std::vector<Expected>& expected) {
    // ASSERT failures inside this void helper return only from the helper, so the caller's loop
    // goes on with the next module.
    langtest::Template t = langtest::ReadTemplate(Module(m), dialog);
    ASSERT_TRUE(t.ok) << Name(m) << " dialog " << dialog;
    ASSERT_EQ(t.controls.size(), expected.size()) << Name(m) << " dialog " << dialog;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.controls[i].id, expected[i].id) << Name(m) << " dialog " << dialog << " control " << i;
        // Kinds are compared through KindName so that a failure prints readable names rather than
        // enum values.
        EXPECT_EQ(langtest::KindName(t.controls[i].kind), langtest::KindName(expected[i].kind))
            << Name(m) << " dialog " << dialog << " control " << i << " id " << expected[i].id;
    }
    HWND hwnd = langtest::CreateFromModule(Module(m), dialog);
    ASSERT_NE(hwnd, nullptr) << Name(m) << " dialog " << dialog << " was not created";
    // Only entries with a real id can be found with GetDlgItem in the live dialog.
    for (const Expected& e : expected)
        if (e.id != -1) {
            EXPECT_NE(GetDlgItem(hwnd, e.id), nullptr) << Name(m) << " dialog " << dialog << " id " << e.id;
        }
    DestroyWindow(hwnd);
}

TEST_F(HostLanguageDialogs, SetupDialogHasItsControlsInEveryModule) {
    // Seventeen entries, in tab order. Their count must equal the number of controls in the
    // template.
    const std::vector<Expected> controls = {
        {Kind::Default, IDOK}, {Kind::Push, IDCANCEL}, {Kind::Group, -1},   {Kind::Check, 8310}, {Kind::Radio, 8311},
        {Kind::Radio, 8312},   {Kind::Radio, 8313},    {Kind::Radio, 8301}, {Kind::Check, 8300}, {Kind::Label, -1},
        {Kind::Radio, 8302},   {Kind::Radio, 8303},    {Kind::Group, -1},   {Kind::Radio, 8320}, {Kind::Radio, 8321},
        {Kind::Radio, 8304},   {Kind::Radio, 8305}};
    for (int m = 0; m < ModuleCount; ++m) ExpectDialog(m, IDD_HOST_SETUP, controls);
}

TEST_F(HostLanguageDialogs, SetupDialogButtonsLeaveTheirStateToTheDialog) {
    // The dialog ticks 8310, 8311-8313, 8301-8305 and 8320-8321 itself after every click.
    for (int m = 0; m < ModuleCount; ++m) {
        langtest::Template t = langtest::ReadTemplate(Module(m), IDD_HOST_SETUP);
        ASSERT_TRUE(t.ok);
        for (const auto& c : t.controls) {
            if (c.kind != Kind::Radio && c.kind != Kind::Check) continue;
            // BS_TYPEMASK isolates the button type. Only the manual radio and check types pass, so
            // an auto type on any radio or check control fails the test.
            uint32_t type = c.style & BS_TYPEMASK;
            EXPECT_TRUE(type == BS_RADIOBUTTON || type == BS_CHECKBOX) << Name(m) << " id " << c.id << " checks itself";
        }
    }
}

// Sizes are in dialog units, and each language has its own width, height, point size and face.
TEST_F(HostLanguageDialogs, SetupDialogSizeFontAndTextsPerLanguage) {
    const struct {
        int cx, cy, points;
        const wchar_t *face, *caption, *audio, *fps1, *fps15;
    } cases[ModuleCount] = {
        {243, 110, 8, L"Microsoft Sans Serif", L"Setup", L"Audio", L"1Fps", L"15Fps"},
        {235, 114, 10, L"宋体", L"設置", L"音頻", L"1幀/秒", L"15幀/秒"},
        {235, 119, 10, L"宋体", L"设置", L"音频", L"1帧/秒", L"15帧/秒"},
    };
    for (int m = 0; m < ModuleCount; ++m) {
        langtest::Template t = langtest::ReadTemplate(Module(m), IDD_HOST_SETUP);
        ASSERT_TRUE(t.ok) << Name(m);
        EXPECT_EQ(t.cx, cases[m].cx) << Name(m);
        EXPECT_EQ(t.cy, cases[m].cy) << Name(m);
        EXPECT_EQ(t.pointSize, cases[m].points) << Name(m);
        EXPECT_EQ(t.face, cases[m].face) << Name(m);
        EXPECT_EQ(t.caption, cases[m].caption) << Name(m);
        // A text is compared only when a control with that id turns up. A missing control fails in
        // SetupDialogHasItsControlsInEveryModule, not here.
        for (const auto& c : t.controls) {
            if (c.id == IDC_SETUP_AUDIO) {
                EXPECT_EQ(c.text, cases[m].audio) << Name(m);
            }
            if (c.id == IDC_SETUP_FPS1) {
                EXPECT_EQ(c.text, cases[m].fps1) << Name(m);
            }
            if (c.id == IDC_SETUP_FPS15) {
                EXPECT_EQ(c.text, cases[m].fps15) << Name(m);
            }
            // Each control's right and bottom edge, in the same dialog units as the template, must
            // lie within the template's width and height. For example, in the English template a
            // control at x 200 with cx 43 just fits the width of 243.
            EXPECT_LE(c.x + c.cx, t.cx) << Name(m) << " id " << c.id << " sticks out on the right";
            EXPECT_LE(c.y + c.cy, t.cy) << Name(m) << " id " << c.id << " sticks out at the bottom";
        }
    }
}

TEST_F(HostLanguageDialogs, AboutBoxHasItsControlsAndTheAboutIcon) {
    const std::vector<Expected> controls = {{Kind::Default, IDOK}, {Kind::Label, -1}, {Kind::Label, -1},
                                            {Kind::Label, 8000},   {Kind::Icon, -1},  {Kind::Push, 8002},
                                            {Kind::Push, 8001}};
    for (int m = 0; m < ModuleCount; ++m) {
        ExpectDialog(m, IDD_HOST_ABOUT, controls);
        langtest::Template t = langtest::ReadTemplate(Module(m), IDD_HOST_ABOUT);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.cx, 282) << Name(m);
        EXPECT_EQ(t.cy, 113) << Name(m);
        EXPECT_EQ(t.face, L"Microsoft Sans Serif") << Name(m);
        EXPECT_EQ(t.pointSize, 8) << Name(m);
        // Index 4 is the Kind::Icon entry of controls, so reordering that list means changing this
        // index. The icon control's text carries the icon reference as a "#" followed by its
        // number.
        EXPECT_EQ(t.controls[4].text, L"#2006") << Name(m) << ": the icon control shows icon 2006";
    }
    // The caption is checked only for the English module.
    EXPECT_EQ(langtest::ReadTemplate(Module(Eng), IDD_HOST_ABOUT).caption, L"About Tavlix");
}

TEST_F(HostLanguageDialogs, NewDocumentTypeDialogInSimplifiedChineseInEveryModule) {
    const std::vector<Expected> controls = {
        {Kind::Label, -1}, {Kind::List, IDC_NEW_TYPE_LIST}, {Kind::Default, IDOK}, {Kind::Push, IDCANCEL}};
    for (int m = 0; m < ModuleCount; ++m) {
        ExpectDialog(m, IDD_NEW_TYPE, controls);
        // The caption is the same text in every module.
        EXPECT_EQ(langtest::ReadTemplate(Module(m), IDD_NEW_TYPE).caption, L"新建") << Name(m);
    }
}

TEST(HostLanguageIcons, MainIconDiffersPerModuleAboutIconIsShared) {
    std::vector<uint8_t> mainImages[ModuleCount], aboutImages[ModuleCount];
    for (int m = 0; m < ModuleCount; ++m) {
        ASSERT_NE(Module(m), nullptr) << Name(m);
        // Every icon group must load at both 32 and 16 pixels before the group directories are
        // read.
        for (int group : {IDI_HOST_MAIN, IDI_HOST_ABOUT})
            for (int size : {32, 16})
                EXPECT_NE(LoadImageW(Module(m), MAKEINTRESOURCEW(group), IMAGE_ICON, size, size, 0), nullptr)
                    << Name(m) << " icon " << group << " at " << size;

        // The group directory lists the 32-pixel image before the 16-pixel one. The tests rely on
        // that order to index main[0] and about[0].
        auto main = langtest::ReadGroup(Module(m), RT_GROUP_ICON, IDI_HOST_MAIN);
        ASSERT_EQ(main.size(), 2u) << Name(m);
        EXPECT_EQ(main[0].width, 32);
        EXPECT_EQ(main[1].width, 16);
        for (const auto& g : main) EXPECT_EQ(g.bitCount, 4) << Name(m) << " icon 2000 has 16 colours";
        auto about = langtest::ReadGroup(Module(m), RT_GROUP_ICON, IDI_HOST_ABOUT);
        ASSERT_EQ(about.size(), 2u) << Name(m);
        EXPECT_EQ(about[0].width, 32);
        EXPECT_EQ(about[0].bitCount, 8) << Name(m) << " 32 x 32 image of icon 2006 has 256 colours";
        EXPECT_EQ(about[1].width, 16);
        EXPECT_EQ(about[1].bitCount, 4) << Name(m) << " 16 x 16 image of icon 2006 has 16 colours";

        // Only the raw bytes of each group's 32-pixel image are compared. The main icon must
        // differ for every pair of modules, and the About icon must be byte-identical in all
        // three.
        mainImages[m] = langtest::RawResource(Module(m), RT_ICON, main[0].id);
        aboutImages[m] = langtest::RawResource(Module(m), RT_ICON, about[0].id);
        ASSERT_FALSE(mainImages[m].empty());
        ASSERT_FALSE(aboutImages[m].empty());
    }
    EXPECT_NE(mainImages[Eng], mainImages[Chns]);
    EXPECT_NE(mainImages[Eng], mainImages[Chn]);
    EXPECT_NE(mainImages[Chns], mainImages[Chn]);
    EXPECT_EQ(aboutImages[Eng], aboutImages[Chns]);
    EXPECT_EQ(aboutImages[Eng], aboutImages[Chn]);
}

TEST(HostLanguageCursors, FrameworkCursorGroupWithImagesFiveAndSix) {
    for (int m = 0; m < ModuleCount; ++m) {
        ASSERT_NE(Module(m), nullptr) << Name(m);
        // The cursor group directory must name images 5 and 6, in that order.
        auto images = langtest::ReadGroup(Module(m), RT_GROUP_CURSOR, IDC_FW_CURSOR);
        ASSERT_EQ(images.size(), 2u) << Name(m);
        EXPECT_EQ(images[0].id, 5) << Name(m);
        EXPECT_EQ(images[1].id, 6) << Name(m);
        EXPECT_EQ(images[0].width, 32) << Name(m);
        EXPECT_EQ(images[1].width, 16) << Name(m);
        EXPECT_EQ(images[0].height, 32) << Name(m);
        // The byte count recorded in the directory for each image must equal the size of the
        // RT_CURSOR resource it points to.
        for (const auto& g : images)
            EXPECT_EQ(langtest::RawResource(Module(m), RT_CURSOR, g.id).size(), g.bytes)
                << Name(m) << " image " << g.id;
        EXPECT_NE(LoadCursorW(Module(m), MAKEINTRESOURCEW(IDC_FW_CURSOR)), nullptr) << Name(m);
    }
}

TEST(HostLanguageStrings, FrameworkMessagesInSimplifiedChineseInEveryModule) {
    const struct {
        int id;
        const wchar_t* text;
    } cases[] = {{61440, L"打开"}, {61443, L"无标题"}, {61699, L"将改动保存到 %1？"}, {61888, L"象素"}};
    for (int m = 0; m < ModuleCount; ++m) {
        ASSERT_NE(Module(m), nullptr) << Name(m);
        for (const auto& c : cases) {
            wchar_t text[256] = {};
            // Exact text is compared for four sample ids. The zeroed buffer turns a missing string
            // into an empty-string mismatch.
            LoadStringW(Module(m), c.id, text, 256);
            EXPECT_STREQ(text, c.text) << Name(m) << " string " << c.id;
        }
        int count = 0;
        // Scans the 449 ids from 61440 to 61888 inclusive and counts those that load. An
        // 8-character buffer is enough because only a nonzero return matters, and truncated text
        // still returns a positive count.
        for (int id = 61440; id <= 61888; ++id) {
            wchar_t text[8];
            if (LoadStringW(Module(m), id, text, 8) > 0) ++count;
        }
        EXPECT_EQ(count, 72) << Name(m);
    }
}

TEST(HostLanguageBitmaps, FrameworkPicturesWithTheirSizes) {
    const struct {
        int id, width, height;
    } cases[] = {{26567, 70, 39}, {30994, 12, 10}, {30995, 39, 13}, {30996, 33, 11}};
    for (int m = 0; m < ModuleCount; ++m) {
        ASSERT_NE(Module(m), nullptr) << Name(m);
        for (const auto& c : cases) {
            // A null bitmap ends the test for this module through ASSERT. Otherwise the size is
            // read from the BITMAP that GetObjectW fills, and the bitmap is deleted before the
            // next case.
            HBITMAP bitmap = LoadBitmapW(Module(m), MAKEINTRESOURCEW(c.id));
            ASSERT_NE(bitmap, nullptr) << Name(m) << " bitmap " << c.id;
            BITMAP info = {};
            GetObjectW(bitmap, sizeof(info), &info);
            EXPECT_EQ(info.bmWidth, c.width) << Name(m) << " bitmap " << c.id;
            EXPECT_EQ(info.bmHeight, c.height) << Name(m) << " bitmap " << c.id;
            DeleteObject(bitmap);
        }
    }
}

}  // namespace
