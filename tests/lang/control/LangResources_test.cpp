// The menus, accelerator tables, toolbars, string tables, bitmaps, cursor and version
// record of the three control language modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "control/res/CommandIds.h"
#include "control/res/MenuIds.h"
#include "control/res/ModuleBitmapIds.h"
#include "lang/common/FrameworkStringIds.h"
#include "tests/lang/control/LangModules.h"

using namespace langtest;

namespace {

// Fixture shared by every test below: SetUp asserts that each module listed by Modules() has a
// non-null handle. A fatal failure in SetUp makes gtest skip the test body, so the tests can use
// mod.handle without checking it again.
class LangResources : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& m : Modules()) ASSERT_NE(m.handle, nullptr) << "cannot load " << Narrow(m.file);
    }
};

// --- menus ------------------------------------------------------------------------------

constexpr int kSeparator = 0;
// The flattened menu format marks the end of a pop-up with -2 and its start with a literal -1, so
// nesting survives in a flat vector. 0 serves as the separator code because separators have no
// command id.
constexpr int kPopupEnd = -2;

// The buffer starts zeroed, so an item without text, or a failed lookup, gives an empty string.
// Texts longer than 255 characters are cut at the buffer size.
std::wstring ItemText(HMENU menu, int pos) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, UINT(pos), text, 256, MF_BYPOSITION);
    return text;
}

// The menu as a flat list: a command id, 0 for a separator, -1 before a pop-up's items and
// -2 after them.
void Flatten(HMENU menu, std::vector<int>* out) {
    // A depth-first walk that puts each pop-up's items between -1 and -2 at the pop-up's position.
    // For example, a menu holding command 10, a separator and a pop-up with command 20 flattens to
    // {10, 0, -1, 20, -2}.
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            out->push_back(-1);
            Flatten(sub, out);
            out->push_back(kPopupEnd);
        } else {
            // Only the type and id are requested. A separator is reported as 0 whatever id it
            // carries, and if the call fails both fields stay zero, so the item also reads as 0.
            MENUITEMINFOW info = {sizeof info, MIIM_FTYPE | MIIM_ID};
            GetMenuItemInfoW(menu, UINT(i), TRUE, &info);
            out->push_back((info.fType & MFT_SEPARATOR) ? kSeparator : int(info.wID));
        }
    }
}

// Called with a menu bar such as the calculator menu, each top-level pop-up appears as its own -1
// … -2 block.
std::vector<int> Items(HMENU popup) {
    std::vector<int> ids;
    Flatten(popup, &ids);
    return ids;
}

// Inclusive at both ends, so Range(35041, 35060) yields 20 ids. It is empty when first exceeds
// last.
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// Concatenates the parts in the order given, keeping duplicates.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// One flattened list per top-level pop-up, in menu-bar order. The test compares them by position,
// so swapping two fields would compare the wrong pop-ups.
struct FrameMenu {
    std::vector<int> file, edit, view, insert, layout, windows, help;
};

// The English menu bars; the simplified Chinese module has the same, the traditional
// Chinese one lacks the stroke animation and phonetic items of "Insert".
FrameMenu ExpectedFrameMenu(bool show, bool withStrokeAndPhonetic) {
    // The show frame's export pop-up omits 35006. The nine entries before it put that pop-up at
    // position 9 of File, which is the path {0, 9, 0} used in the text test.
    FrameMenu m;
    std::vector<int> exportItems =
        show ? std::vector<int>{-1, 35007, 35008, kPopupEnd} : std::vector<int>{-1, 35006, 35007, 35008, kPopupEnd};
    m.file = Join({{35000, 35001, 0, 57601, 57602, 0, 57603, 57604, 0}, exportItems, {0, 35012}});
    m.edit = {57643, 57644, 0, 57635, 57634, 57637, 35010, 35011};
    // Both frames share the first eight Edit entries. In the word frame 57641 then sits at
    // position 10 (the Ctrl+H item the text test checks); in the show frame position 9 holds 35020
    // (Insert Page).
    m.edit =
        show ? Join({m.edit, {0, 35020, 35021, 0, 35022, 35025, 0, 35023, 35024}}) : Join({m.edit, {0, 57636, 57641}});
    m.view = {35101, 0, 35103, 0, 35105, 0};
    // Counting from 0, the show frame's View has 35122 at position 9, which is the path {2, 9}
    // checked as "Bestfit Size". The word frame instead places a ten-item pop-up at position 9.
    m.view = show ? Join({m.view, {35106, 0, 35121, 35122, 0, 32776}})
                  : Join({m.view,
                          {35104, 35106, 0, -1, 35119, 35118, 35117, 35116, 35115, 35114, 35113, 35112, 35111, 35110,
                           kPopupEnd, 0, 32776}});
    // With the extra items, 50504 lands at position 5 and the pop-up at position 9, so {3, 9, 1}
    // is 36992. Without them, 36983 takes position 5, which is why the text test expects a
    // different word there for the traditional module.
    m.insert = {50501, 0, 50505, 50509, 0};
    m.insert = withStrokeAndPhonetic
                   ? Join({m.insert, {50504, 0, 36983, 0, -1, 36991, 36992, 0, 36993, 36994, kPopupEnd}})
                   : Join({m.insert, {36983}});
    // This list is identical for both frames except for the word frame's trailing {0, 51001},
    // which is appended below.
    m.layout = {
        34000, 0,     34020, 34021,     -1,    34031,     34032, 34033, kPopupEnd, 0,     34040, 0,         -1,
        34050, 34051, 34052, 34053,     34054, kPopupEnd, -1,    34060, 34061,     34062, 34063, kPopupEnd, -1,
        34070, 34071, 34072, kPopupEnd, -1,    34082,     34083, 0,     34084,     34085, 0,     34086,     34087,
        0,     34088, 34089, kPopupEnd, 0,     -1,        51020, 51021, 0,         51022, 51023, 0,         51026,
        51027, 0,     51028, kPopupEnd, -1,    51042,     51045, 51048, 51060,     0,     51110, 51050,     0,
        51080, 0,     51102, 51100,     51101, kPopupEnd, 0,     -1,    51005,     51006, 51007, 51008,     kPopupEnd,
        -1,    51009, 51010, 51013,     0,     51011,     51012, 51014, kPopupEnd, 51003, 51004};
    if (!show) m.layout = Join({m.layout, {0, 51001}});
    // 35040, a separator, 35041–35060 at positions 2–21, a separator at 22, then 35061–35080 at
    // positions 23–42, giving 44 entries in all.
    m.windows = Join({{35040, 0}, Range(35041, 35060), {0}, Range(35061, 35080)});
    m.help = {32772};
    return m;
}

// LoadMenuW builds a fresh menu each time, so each one is destroyed after use. The second argument
// is false only for the traditional module, which receives the shorter Insert pop-up.
TEST_F(LangResources, FrameMenusHaveTheDocumentedItemsInEveryModule) {
    for (const auto& mod : Modules()) {
        for (UINT id : {IDR_WORD_FRAME, IDR_SHOW_FRAME}) {
            HMENU menu = LoadMenuW(mod.handle, MAKEINTRESOURCEW(id));
            ASSERT_NE(menu, nullptr) << LangName(mod.lang) << " menu " << id;
            FrameMenu want = ExpectedFrameMenu(id == IDR_SHOW_FRAME, mod.lang != Chtw);
            const std::vector<int>* popups[] = {&want.file,   &want.edit,    &want.view, &want.insert,
                                                &want.layout, &want.windows, &want.help};
            // An ASSERT here ends the whole test, not just the current module, so a wrong pop-up
            // count hides the results for the modules after it.
            ASSERT_EQ(GetMenuItemCount(menu), 7) << LangName(mod.lang) << " menu " << id;
            for (int i = 0; i < 7; ++i) {
                HMENU popup = GetSubMenu(menu, i);
                ASSERT_NE(popup, nullptr);
                // The failure message adds the pop-up's title from the menu bar, which helps
                // locate the pop-up in a translated module.
                EXPECT_EQ(Items(popup), *popups[i])
                    << LangName(mod.lang) << " menu " << id << " pop-up " << i << " " << Narrow(ItemText(menu, i));
            }
            DestroyMenu(menu);
        }
    }
}

TEST_F(LangResources, MenuTextsAreInTheModulesLanguage) {
    // path gives positions from the top menu down to the item. The text array is indexed by
    // mod.lang, and its second entry belongs to the module that lacks the stroke pop-up, the
    // traditional one.
    struct Case {
        UINT menu;
        std::vector<int> path;   // positions down to the item
        const wchar_t* text[3];  // null: a translation; kAbsent: the module has no such item
    };
    // Absence is tested by comparing pointers, so only this exact pointer marks a missing item. A
    // separate L"-" literal would be treated as an expected text.
    const wchar_t* const kAbsent = L"-";
    const Case cases[] = {
        {IDR_WORD_FRAME, {0}, {L"&File", L"文件(&F)", L"文件(&F)"}},
        {IDR_WORD_FRAME, {0, 0}, {L"New &Document\tCtrl+D", L"新建文檔(&D)\tCtrl+D", L"新建文档(&D)\tCtrl+D"}},
        {IDR_WORD_FRAME, {0, 1}, {L"&New Presentation\tCtrl+N", nullptr, nullptr}},
        {IDR_WORD_FRAME, {0, 9, 0}, {L"MsWord File (*.doc)", nullptr, nullptr}},
        {IDR_SHOW_FRAME, {0, 9, 0}, {L"Acrobat File(*.pdf)", L"PDF文件(*.pdf)", L"PDF文件(*.pdf)"}},
        {IDR_WORD_FRAME, {1, 10}, {L"R&eplace...\tCtrl+H", nullptr, nullptr}},
        {IDR_SHOW_FRAME, {1, 9}, {L"Insert Page\tCtrl+Enter", nullptr, nullptr}},
        {IDR_WORD_FRAME, {3, 9, 1}, {L"Delete", kAbsent, L"删除"}},
        {IDR_SHOW_FRAME, {3, 9, 1}, {L"Remove", kAbsent, L"移除"}},
        {IDR_WORD_FRAME, {3, 5}, {L"&Chinese Stroke Animation...", L"日期(&D)...", L"汉字笔顺动画(&C)..."}},
        {IDR_WORD_FRAME, {4, 14}, {L"Text && Drawing", nullptr, nullptr}},
        {IDR_WORD_FRAME, {4, 14, 3}, {L"Line Style...", nullptr, nullptr}},
        {IDR_WORD_FRAME, {4, 11, 0}, {L"Increase Paragraph Header Indent    Tab", nullptr, nullptr}},
        {IDR_SHOW_FRAME, {2, 9}, {L"Bestfit Size", nullptr, nullptr}},
        {IDR_WORD_FRAME, {5, 2}, {L"文档文件(空)", L"文檔文件(空)", L"文档文件(空)"}},
        {IDR_SHOW_FRAME, {5, 41}, {L"演示文件(空)", L"演示檔(空)", L"演示文件(空)"}},
        {IDR_TEXT_COLOR_MENU, {0}, {L"Color", L"顏色", L"颜色"}},
        {IDR_TEXT_COLOR_MENU, {0, 0}, {L"Text Color", L"字元顏色", L"字符颜色"}},
        {IDR_CALC_MENU, {0}, {L"&File", L"文件(&F)", L"文件(&F)"}},
        {IDR_CALC_MENU, {1}, {L"&Edit", L"編輯(&E)", L"编辑(&E)"}},
        {IDR_CALC_MENU, {2}, {L"&Type", L"類型(&T)", L"类型(&T)"}},
        {IDR_CALC_MENU, {1, 5}, {L"Calculate", nullptr, nullptr}},
    };
    // english is filled only once the English module comes up in Modules(). The got != english
    // check for a null entry therefore relies on English being listed before the Chinese modules;
    // otherwise only the non-empty check applies.
    for (const auto& c : cases) {
        std::wstring english;
        for (const auto& mod : Modules()) {
            if (c.text[mod.lang] == kAbsent) continue;
            HMENU top = LoadMenuW(mod.handle, MAKEINTRESOURCEW(c.menu));
            ASSERT_NE(top, nullptr);
            HMENU menu = top;
            // Every position except the last selects a pop-up. For {0, 9, 0} the walk goes from
            // the bar to File, then to the export pop-up, and item 0 of that pop-up is read.
            for (size_t k = 0; k + 1 < c.path.size(); ++k) menu = GetSubMenu(menu, c.path[k]);
            ASSERT_NE(menu, nullptr) << LangName(mod.lang) << " menu " << c.menu;
            std::wstring got = ItemText(menu, c.path.back());
            if (mod.lang == Eng) english = got;
            if (c.text[mod.lang])
                EXPECT_EQ(got, c.text[mod.lang]) << LangName(mod.lang) << " menu " << c.menu;
            else
                EXPECT_TRUE(!got.empty() && got != english)
                    << LangName(mod.lang) << " menu " << c.menu << " gave " << Narrow(got);
            // Destroying the top menu also destroys all its pop-ups, including the one the walk
            // ended in.
            DestroyMenu(top);
        }
    }
}

// A text with two letters in a row holds a word to translate.
bool HasWord(const std::wstring& text) {
    // The two letters must be adjacent and both below 0x80, so a CJK character never counts even
    // if the locale treats it as alphabetic. "文件(&F)" gives false because & separates the letter,
    // "Ctrl+D" gives true from "Ct", and "PDF文件(*.pdf)" gives true.
    for (size_t k = 1; k < text.size(); ++k)
        if (iswalpha(text[k - 1]) && iswalpha(text[k]) && text[k - 1] < 0x80 && text[k] < 0x80) return true;
    return false;
}

// Every item text of the menu and its pop-ups, in order.
void Texts(HMENU menu, std::vector<std::wstring>* out) {
    // Pre-order: a pop-up's title comes right before its items. Two menus with the same structure
    // therefore list matching items at the same index.
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        out->push_back(ItemText(menu, i));
        if (HMENU sub = GetSubMenu(menu, i)) Texts(sub, out);
    }
}

// Simplified Chinese is compared index by index against English. The traditional module has fewer
// items, so it is checked by membership instead: none of its worded texts may appear word for word
// in the English menu.
TEST_F(LangResources, ChineseMenusTranslateEveryWord) {
    for (UINT id : {IDR_CALC_MENU, IDR_TEXT_COLOR_MENU, IDR_WORD_FRAME, IDR_SHOW_FRAME}) {
        HMENU english = LoadMenuW(ModuleOf(Eng).handle, MAKEINTRESOURCEW(id));
        HMENU chinese = LoadMenuW(ModuleOf(Chn).handle, MAKEINTRESOURCEW(id));
        std::vector<std::wstring> eng, chn;
        Texts(english, &eng);
        Texts(chinese, &chn);
        // Only the counts are compared. A moved item would pair texts wrongly and show up as
        // failures or false passes in the loop below.
        ASSERT_EQ(chn.size(), eng.size()) << "menu " << id;  // the same structure
        for (size_t i = 0; i < eng.size(); ++i)
            if (HasWord(eng[i])) {
                EXPECT_NE(chn[i], eng[i]) << "menu " << id << " item " << i;
            }
        DestroyMenu(english);
        DestroyMenu(chinese);

        // The traditional module lacks some items: each of its words is still its own.
        HMENU traditional = LoadMenuW(ModuleOf(Chtw).handle, MAKEINTRESOURCEW(id));
        std::vector<std::wstring> chtw;
        Texts(traditional, &chtw);
        for (const auto& text : chtw) {
            // Shortcut names after the tab stay as they are.
            std::wstring shown = text.substr(0, text.find(L'\t'));
            EXPECT_FALSE(HasWord(shown) && std::find(eng.begin(), eng.end(), text) != eng.end())
                << "Tavlix51Chtw menu " << id << " keeps " << Narrow(text);
        }
        DestroyMenu(traditional);
    }
}

// The calculator menu is a bar of three pop-ups, and the colour menu has one pop-up holding 34041.
// The same lists must appear in every module.
TEST_F(LangResources, CalculatorAndColourMenus) {
    const std::vector<int> calc = {-1, 60360, kPopupEnd, -1, 60340, 60341, 0, 60342, 0,     60343,
                                   0,  60361, kPopupEnd, -1, 60351, 60352, 0, 60353, 60354, kPopupEnd};
    const std::vector<int> color = {-1, 34041, kPopupEnd};
    for (const auto& mod : Modules()) {
        HMENU menu = LoadMenuW(mod.handle, MAKEINTRESOURCEW(IDR_CALC_MENU));
        EXPECT_EQ(Items(menu), calc) << LangName(mod.lang);
        DestroyMenu(menu);
        menu = LoadMenuW(mod.handle, MAKEINTRESOURCEW(IDR_TEXT_COLOR_MENU));
        EXPECT_EQ(Items(menu), color) << LangName(mod.lang);
        DestroyMenu(menu);
    }
}

// --- accelerators -----------------------------------------------------------------------

// Ctrl+O opens a file, as the File menu's Open item says.
TEST_F(LangResources, AcceleratorTablesAreTheSameEverywhere) {
    // Every expected entry has FNOINVERT plus FVIRTKEY and exactly one modifier.
    const BYTE ctrl = FVIRTKEY | FCONTROL | FNOINVERT;
    const BYTE alt = FVIRTKEY | FALT | FNOINVERT;
    const ACCEL want[] = {
        {ctrl, 'A', 35011},   {ctrl, 'B', 34020},     {ctrl, 'C', 57634},    {ctrl, 'E', 34062}, {ctrl, 'I', 34021},
        {ctrl, 'L', 34061},   {ctrl, 'N', 35020},     {ctrl, 'O', 57601},    {ctrl, 'R', 34063}, {ctrl, 'U', 34031},
        {ctrl, 'V', 57637},   {ctrl, 'X', 57635},     {ctrl, 'Y', 57644},    {ctrl, 'Z', 57643}, {alt, VK_HOME, 35022},
        {alt, VK_END, 35025}, {alt, VK_PRIOR, 35023}, {alt, VK_NEXT, 35024},
    };
    // 18 entries. The test compares them in this order, so the resource must keep the same order,
    // not merely the same set.
    const int count = int(sizeof want / sizeof want[0]);
    for (const auto& mod : Modules()) {
        for (UINT id : {IDR_MAIN_ACCEL, IDR_WORD_FRAME_ACCEL, IDR_SHOW_FRAME_ACCEL}) {
            HACCEL table = LoadAcceleratorsW(mod.handle, MAKEINTRESOURCEW(id));
            ASSERT_NE(table, nullptr) << LangName(mod.lang) << " table " << id;
            // With a buffer, CopyAcceleratorTableW returns how many entries it copied, at most 32.
            // A table with more than 32 entries would therefore report 32 and still fail the count
            // check.
            ACCEL got[32] = {};
            ASSERT_EQ(CopyAcceleratorTableW(table, got, 32), count) << LangName(mod.lang) << " table " << id;
            for (int i = 0; i < count; ++i) {
                // Bit 0x80 is the accelerator resource format's last-entry flag. Masking it off
                // stops the final entry from failing the comparison if the copy carries that flag.
                EXPECT_EQ(got[i].fVirt & ~0x80, want[i].fVirt)
                    << LangName(mod.lang) << " table " << id << " entry " << i;
                EXPECT_EQ(got[i].key, want[i].key) << LangName(mod.lang) << " table " << id << " entry " << i;
                EXPECT_EQ(got[i].cmd, want[i].cmd) << LangName(mod.lang) << " table " << id << " entry " << i;
            }
        }
    }
}

// The command a frame receives for one key press through a table of the module.
struct AccelProbe {
    // Records the id of the last WM_COMMAND and passes every message on to DefWindowProcW. last is
    // a single static value shared by every window, which is why each probe resets it first.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COMMAND) last = LOWORD(wParam);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    static inline int last = -1;
};

// TranslateAcceleratorW sends WM_COMMAND straight to the window procedure, so Proc has already run
// when the call returns. A result of -1 means no entry matched.
int CommandForKey(HWND window, HACCEL table, bool ctrl, bool alt, UINT key) {
    BYTE state[256] = {};
    // Both the generic and the left-hand key codes get the down bit 0x80, so the modifier check
    // sees the key as pressed whichever code it reads. Only this thread's keyboard state changes.
    if (ctrl) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    if (alt) state[VK_MENU] = state[VK_LMENU] = 0x80;
    SetKeyboardState(state);
    MSG msg = {};
    msg.hwnd = window;
    // Keys pressed with Alt arrive as WM_SYSKEYDOWN, and lParam bit 29 (the context code) marks
    // Alt as down. The low bits give a repeat count of 1.
    msg.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    msg.wParam = key;
    msg.lParam = 1 | (alt ? (1 << 29) : 0);
    AccelProbe::last = -1;
    TranslateAcceleratorW(window, table, &msg);
    // Clears every key afterwards so that a modifier cannot carry over into the next probe or the
    // next test.
    BYTE none[256] = {};
    SetKeyboardState(none);
    return AccelProbe::last;
}

// A hidden probe window in the test executable's instance serves as the accelerators' target. The
// RegisterClassW result is not checked, so a class already registered does not stop the test.
TEST_F(LangResources, KeysOfTheDocumentFramesRunTheirCommands) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = AccelProbe::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LangAccelProbe";
    RegisterClassW(&wc);
    HWND window =
        CreateWindowW(L"LangAccelProbe", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    const struct {
        bool ctrl, alt;
        UINT key;
        // For example, Alt+PageDown maps to 35024 through the {alt, VK_NEXT} entry, while plain
        // PageDown matches nothing because that entry requires FALT.
        int command;  // -1: no entry
    } cases[] = {
        {false, true, VK_NEXT, 35024},
        {false, true, VK_PRIOR, 35023},
        {false, true, VK_HOME, 35022},
        {false, true, VK_END, 35025},
        {true, false, 'N', 35020},
        {true, false, 'Z', 57643},
        {true, false, 'U', 34031},
        {true, false, 'E', 34062},
        {true, false, 'O', 57601},
        // Shown in the menus but handled elsewhere, not by these tables.
        {true, false, 'D', -1},
        {true, false, 'S', -1},
        {true, false, 'F', -1},
        {true, false, 'H', -1},
        {false, false, VK_DELETE, -1},
        {false, false, VK_F4, -1},
        {true, false, VK_RETURN, -1},
        {true, false, VK_DELETE, -1},
        // Without its modifier a key is no command.
        {false, false, VK_NEXT, -1},
        {false, false, 'N', -1},
    };
    // Each of the three tables gets the same expectations, in line with the previous test, which
    // found them identical in every module.
    for (const auto& mod : Modules()) {
        for (UINT id : {IDR_MAIN_ACCEL, IDR_WORD_FRAME_ACCEL, IDR_SHOW_FRAME_ACCEL}) {
            HACCEL table = LoadAcceleratorsW(mod.handle, MAKEINTRESOURCEW(id));
            ASSERT_NE(table, nullptr) << LangName(mod.lang) << " table " << id;
            for (const auto& c : cases)
                EXPECT_EQ(CommandForKey(window, table, c.ctrl, c.alt, c.key), c.command)
                    << LangName(mod.lang) << " table " << id << " key " << c.key << (c.ctrl ? " with Ctrl" : "")
                    << (c.alt ? " with Alt" : "");
        }
    }
    // The window is destroyed only after all modules are probed. A fatal failure before this point
    // skips the destroy.
    DestroyWindow(window);
}

// --- toolbars and their bitmaps -----------------------------------------------------------

std::vector<WORD> ResourceWords(HMODULE module, UINT id, UINT type) {
    // Returns the raw resource as 16-bit words, or an empty vector if the resource is missing. An
    // odd trailing byte is dropped by size / 2.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
    if (!found) return {};
    const WORD* data = static_cast<const WORD*>(LockResource(LoadResource(module, found)));
    DWORD size = SizeofResource(module, found);
    return std::vector<WORD>(data, data + size / 2);
}

// All zeros means the bitmap could not be loaded, which fails any non-zero size expectation.
struct BitmapInfo {
    int width = 0, height = 0, bits = 0;
};

BitmapInfo BitmapOf(HMODULE module, const wchar_t* name) {
    BitmapInfo info;
    // LR_CREATEDIBSECTION makes the handle a DIB section. GetObjectW fills a whole DIBSECTION only
    // for those, and the size check confirms it, so the header fields read below are valid.
    HANDLE image = LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (!image) return info;
    DIBSECTION dib = {};
    if (GetObjectW(image, sizeof dib, &dib) == sizeof dib) {
        info.width = dib.dsBmih.biWidth;
        info.height = dib.dsBmih.biHeight;
        info.bits = dib.dsBmih.biBitCount;
    }
    DeleteObject(image);
    return info;
}

// Layout of a toolbar resource: version, button width, button height, entry count, then one id per
// entry, with 0 for a separator. The bitmap with the same id must be 18 pixels wide per real
// button. For example, the pen bar has 9 entries and 2 separators, so 7 × 18 = 126.
TEST_F(LangResources, ToolbarsListTheirButtonsAndHaveMatchingStrips) {
    struct Case {
        UINT id;
        std::vector<WORD> buttons;
    };
    const Case cases[] = {
        {IDR_CALC_EDIT_BAR, {60341, 60340, 60342, 0, 60343, 0, 60362}},
        {IDR_CALC_DIGIT_BAR,
         {60301, 60302, 60303, 60304, 60305, 60306, 60307, 60308, 60309, 60300, 60310, 60311, 60312}},
        {IDR_CALC_OPERATOR_BAR, {60320, 60322, 60321, 60323, 60324, 60325, 60326, 60327, 60328}},
        {IDR_STANDARD_BAR, {57643, 57644, 0,     57635, 57634, 57637, 0,     34020, 34021, 34030, 34041,
                            0,     51040, 51043, 51060, 0,     50505, 50509, 50501, 32785, 35105, 35101}},
        {IDR_FORMAT_BAR,
         {34031, 34032, 34033, 0,     34060, 34061, 34062, 34063, 0,     34050, 34051, 34052, 34053, 34054, 0,
          34070, 34071, 34072, 0,     35104, 0,     36983, 0,     51009, 51010, 51011, 51012, 0,     51013, 51014,
          0,     51100, 51101, 51102, 0,     51005, 51006, 51007, 51008, 0,     35001, 35000, 57601, 57636}},
        {IDR_PEN_BAR, {33010, 33011, 0, 33013, 33014, 33015, 33016, 0, 33012}},
    };
    for (const auto& mod : Modules()) {
        for (const auto& c : cases) {
            std::vector<WORD> words = ResourceWords(mod.handle, c.id, RT_TOOLBAR_RESOURCE);
            ASSERT_GE(words.size(), 4u) << LangName(mod.lang) << " toolbar " << c.id;
            EXPECT_EQ(words[0], 1) << "version";
            EXPECT_EQ(words[1], 18) << "button width";
            EXPECT_EQ(words[2], 18) << "button height";
            // The count is asserted before the tail is compared, so a wrong count reports clearly
            // instead of producing a long vector diff.
            ASSERT_EQ(words[3], c.buttons.size()) << LangName(mod.lang) << " toolbar " << c.id;
            EXPECT_EQ(std::vector<WORD>(words.begin() + 4, words.end()), c.buttons)
                << LangName(mod.lang) << " toolbar " << c.id;

            int buttons = 0;
            // Separators have no image in the strip. The standard bar's 22 entries contain 4
            // zeros, leaving 18 buttons and a width of 324.
            for (WORD w : c.buttons) buttons += w != 0;
            BitmapInfo strip = BitmapOf(mod.handle, MAKEINTRESOURCEW(c.id));
            EXPECT_EQ(strip.width, 18 * buttons) << LangName(mod.lang) << " strip " << c.id;
            EXPECT_EQ(strip.height, 18) << LangName(mod.lang) << " strip " << c.id;
        }
    }
}

// --- string tables ------------------------------------------------------------------------

std::wstring TableString(HMODULE module, UINT id) {
    // With a buffer size of 0, LoadStringW stores a pointer to the resource's own text and returns
    // its length. That text is not null-terminated, so the length bounds the copy. A missing id
    // gives 0 and an empty string.
    const wchar_t* text = nullptr;
    int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, size_t(length)) : std::wstring();
}

// Tries every 16-bit id in each module and treats an empty string as absent. Ids 61440–61888 must
// account for exactly 72 of the 514.
TEST_F(LangResources, StringTablesCarryTheSame514Ids) {
    std::set<UINT> ids[3];
    for (const auto& mod : Modules())
        for (UINT id = 0; id <= 0xFFFF; ++id)
            if (!TableString(mod.handle, id).empty()) ids[mod.lang].insert(id);
    EXPECT_EQ(ids[Eng].size(), 514u);
    EXPECT_EQ(ids[Chtw], ids[Eng]);
    EXPECT_EQ(ids[Chn], ids[Eng]);
    size_t framework = 0;
    for (UINT id : ids[Eng]) framework += id >= 61440 && id <= 61888;
    EXPECT_EQ(framework, 72u);
}

// A null entry requires a non-empty text that differs from the English one. A non-null entry must
// match exactly, even when, as for the framework strings, all three modules share one Chinese
// text.
TEST_F(LangResources, StringTableTexts) {
    struct Case {
        UINT id;
        const wchar_t* text[3];  // null: a translation, not the English text
    };
    const Case cases[] = {
        {1, {L"Tavlix51", L"Tavlix51", L"Tavlix51"}},
        {2, {L"Tavlix51", L"Tavlix51", L"Tavlix51"}},
        {200, {L"General", L"General", L"General"}},
        {ID_PEN_MODE, {L"Pen\nPen", L"筆繪製模式\n筆繪製模式", L"笔绘制模式\n笔绘制模式"}},
        {ID_PEN_PENCIL, {L"Pencil\nPencil", L"鉛筆\n鉛筆", L"铅笔\n铅笔"}},
        {ID_FILE_NEW_DOCUMENT, {L"Create a new document\nNew Document", nullptr, nullptr}},
        {ID_PAGE_INSERT, {L"Insert a new page after current page\nInsert new Page", nullptr, nullptr}},
        {ID_OBJECT_LINE_STYLE, {L"Set the line style\nline style", nullptr, nullptr}},
        {ID_EDIT_REDO, {L"Redo the previously undone action\nRedo", nullptr, nullptr}},
        {ID_OBJECT_LINE_CAP, {L"Line Cap\nLine Cap", nullptr, nullptr}},
        {IDS_FW_OPEN, {L"打开", L"打开", L"打开"}},
        {IDS_FW_UNTITLED, {L"无标题", L"无标题", L"无标题"}},
        {IDS_FW_ASK_SAVE_CHANGES, {L"将改动保存到 %1？", L"将改动保存到 %1？", L"将改动保存到 %1？"}},
        {IDS_FW_UNIT_PIXELS, {L"象素", L"象素", L"象素"}},
    };
    // english is read from the English module before the loop, so unlike the menu-text test, the
    // order of Modules() does not matter here.
    for (const auto& c : cases) {
        std::wstring english = TableString(ModuleOf(Eng).handle, c.id);
        for (const auto& mod : Modules()) {
            std::wstring got = TableString(mod.handle, c.id);
            if (c.text[mod.lang])
                EXPECT_EQ(got, c.text[mod.lang]) << LangName(mod.lang) << " string " << c.id;
            else
                EXPECT_TRUE(!got.empty() && got != english) << LangName(mod.lang) << " string " << c.id;
        }
    }
    // Every command prompt has one line feed; the part after it is the tooltip.
    for (const auto& mod : Modules())
        for (UINT id = 32700; id < 61440; ++id) {
            // Ids with no string are skipped. The range stops just below the 61440 block that the
            // previous test counted as framework strings.
            std::wstring text = TableString(mod.handle, id);
            if (text.empty()) continue;
            // The line feed must exist, must not be first or last, and must be the only one.
            // "Pencil\nPencil" passes with the feed at 6 in a text of 13 characters.
            size_t feed = text.find(L'\n');
            EXPECT_TRUE(feed != std::wstring::npos && feed > 0 && feed + 1 < text.size() &&
                        text.find(L'\n', feed + 1) == std::wstring::npos)
                << LangName(mod.lang) << " string " << id;
        }
}

// English strings without a word are skipped, and so are missing ids, whose empty text has none.
// Each worded English prompt must differ in both Chinese modules.
TEST_F(LangResources, ChineseCommandStringsTranslateEveryWord) {
    for (UINT id = 32700; id < 61440; ++id) {
        std::wstring english = TableString(ModuleOf(Eng).handle, id);
        if (!HasWord(english)) continue;
        for (Lang lang : {Chtw, Chn})
            EXPECT_NE(TableString(ModuleOf(lang).handle, id), english) << LangName(lang) << " string " << id;
    }
}

// --- bitmaps ------------------------------------------------------------------------------

TEST_F(LangResources, BitmapsHaveTheDocumentedSizes) {
    // A bits value of 0 accepts 4 or 8 bits per pixel, as checked below.
    struct Case {
        const wchar_t* name;  // a name or MAKEINTRESOURCE of an id
        int width, height;
        int bits;  // 0: any
    };
    // Each case names its bitmap by integer id or by string name. Widths such as 8 * 24 state the
    // strip as a number of 24-pixel cells.
    std::vector<Case> cases = {
        {MAKEINTRESOURCEW(IDB_TOOLBOX), 16, 15, 0},
        {MAKEINTRESOURCEW(IDB_SYMBOL_TABS), 196, 11, 0},
        {MAKEINTRESOURCEW(IDB_PANE_CLOSE), 24, 24, 0},
        {MAKEINTRESOURCEW(IDB_STANDARD_BAR_HOT), 324, 18, 0},
        {MAKEINTRESOURCEW(IDB_FORMAT_BAR_HOT), 666, 18, 0},
        {MAKEINTRESOURCEW(IDB_FORMULA_CATEGORIES), 512, 32, 0},
        {MAKEINTRESOURCEW(IDB_CALC_OPERATOR_BAR_HOT), 162, 18, 0},
        {MAKEINTRESOURCEW(IDB_CALC_EDIT_BAR_HOT), 90, 18, 0},
        {MAKEINTRESOURCEW(IDB_CALC_DIGIT_BAR_HOT), 234, 18, 0},
        {MAKEINTRESOURCEW(IDB_PEN_BAR_HOT), 126, 18, 0},
        {MAKEINTRESOURCEW(IDB_PEN_WIDTH_THUMB), 6, 14, 0},
        {MAKEINTRESOURCEW(IDB_PEN_WIDTH_TRACK), 44, 16, 0},
        {MAKEINTRESOURCEW(IDB_TOOL_WINDOW_BACKGROUND), 103, 255, 0},
        {MAKEINTRESOURCEW(7075), 19, 19, 0},
        {MAKEINTRESOURCEW(IDB_CORNER_BUTTON_2), 19, 19, 0},
        {MAKEINTRESOURCEW(IDB_SPOTLIGHT_CLOSE), 19, 19, 8},
        {MAKEINTRESOURCEW(IDB_SPOTLIGHT_MENU), 19, 19, 8},
        {MAKEINTRESOURCEW(IDB_CURTAIN_CLOSE), 19, 19, 8},
        {MAKEINTRESOURCEW(IDB_CURTAIN_BOTTOM), 67, 19, 0},
        {MAKEINTRESOURCEW(IDB_CURTAIN_TOP), 67, 19, 0},
        {MAKEINTRESOURCEW(IDB_CURTAIN_LEFT), 19, 67, 0},
        {MAKEINTRESOURCEW(IDB_CURTAIN_RIGHT), 19, 67, 0},
        // Drawn from the structures the mapping dialogs' buttons insert, in 24 bits as the
        // palette strips are (image lists show fewer bits blank).
        {MAKEINTRESOURCEW(IDB_CONNECTORS), 8 * 24, 24, 24},
        {MAKEINTRESOURCEW(IDB_BRACKETS), 12 * 24, 24, 24},
        {MAKEINTRESOURCEW(8214), 9, 7, 24},
        {MAKEINTRESOURCEW(IDB_RULER_FIRST_LINE), 9, 7, 0},
        {MAKEINTRESOURCEW(8216), 9, 7, 24},
        {MAKEINTRESOURCEW(IDB_RULER_LEFT), 9, 7, 0},
        {MAKEINTRESOURCEW(8218), 9, 5, 24},
        {MAKEINTRESOURCEW(IDB_RULER_RIGHT), 9, 7, 0},
        {MAKEINTRESOURCEW(IDB_RULER_LEFT_BOX), 9, 5, 0},
        {MAKEINTRESOURCEW(IDB_PLAY_PAUSE), 18, 21, 24},
        {MAKEINTRESOURCEW(IDB_PLAY_TO_START), 18, 21, 24},
        {MAKEINTRESOURCEW(IDB_PLAY), 18, 21, 24},
        {MAKEINTRESOURCEW(IDB_PLAY_TO_END), 18, 21, 24},
        {MAKEINTRESOURCEW(IDB_MENU_GLYPHS), 297, 9, 4},
        {MAKEINTRESOURCEW(IDB_SMALL_LOGO), 32, 15, 0},
        {MAKEINTRESOURCEW(IDB_FW_PICTURE), 70, 39, 0},
        {MAKEINTRESOURCEW(IDB_FW_ARROW), 12, 10, 0},
        {MAKEINTRESOURCEW(IDB_FW_GRIP_WIDE), 39, 13, 0},
        {MAKEINTRESOURCEW(IDB_FW_GRIP_NARROW), 33, 11, 0},
        {L"IDB_AUDIO", 100, 100, 0},
        {L"IDB_FLASH", 200, 150, 0},
        {L"IDB_ENDPAR", 10, 10, 0},
        {L"IDB_GRAPH_LINESE", 640, 24, 0},
        {L"IDB_GRAPH_STYLE", 364, 24, 0},
        {L"IDB_TEXTBORDER", 432, 24, 0},
        {L"IDB_MATHROWMAP_L0", 24, 24, 0},
        {L"IDB_MATHROWMAP_R0", 24, 24, 0},
        {L"IDB_MORE24", 24, 24, 24},
        {L"IDB_MORE32", 32, 32, 24},
        {L"IDB_ORVANTICA", 100, 22, 0},
    };
    // Each icon id gets 36 × 36. The grid-item range contains the tool window background, which is
    // skipped because the list above already expects 103 × 255 for it.
    for (int id = IDB_ICON_FIRST; id <= IDB_ICON_LAST; ++id) cases.push_back({MAKEINTRESOURCEW(id), 36, 36, 0});
    for (int id = IDB_GRID_ITEM_FIRST; id <= IDB_GRID_ITEM_LAST; ++id)
        if (id != IDB_TOOL_WINDOW_BACKGROUND) cases.push_back({MAKEINTRESOURCEW(id), 77, 18, 0});
    // These five ids appear in the list only as numbers and must each be 32 × 32.
    for (int id : {8237, 8238, 8239, 8240, 8241}) cases.push_back({MAKEINTRESOURCEW(id), 32, 32, 0});

    for (const auto& mod : Modules()) {
        for (const auto& c : cases) {
            // IS_INTRESOURCE holds when the pointer carries only a 16-bit id. Such ids are printed
            // as numbers, and string names are narrowed for the message.
            std::string label = IS_INTRESOURCE(c.name) ? std::to_string(ULONG_PTR(c.name)) : Narrow(c.name);
            BitmapInfo got = BitmapOf(mod.handle, c.name);
            EXPECT_EQ(got.width, c.width) << LangName(mod.lang) << " bitmap " << label;
            EXPECT_EQ(got.height, c.height) << LangName(mod.lang) << " bitmap " << label;
            // A bitmap that fails to load gives bits 0, which fails either branch.
            if (c.bits)
                EXPECT_EQ(got.bits, c.bits) << LangName(mod.lang) << " bitmap " << label;
            else
                EXPECT_TRUE(got.bits == 4 || got.bits == 8) << LangName(mod.lang) << " bitmap " << label;
        }
    }
}

// A 17-pixel-high strip is cut into 48-pixel cells, and the others into square cells as wide as
// they are high. For example, 24 high and 96 wide holds 4 cells, while 17 high and 144 wide holds
// 3. A missing bitmap gives height 0 and fails the first check.
TEST_F(LangResources, ImageStripsHoldWholeCells) {
    // Palette and gallery strips: 17, 24 or 32 pixels high, a whole number of square cells
    // (48 x 17 for the function strips).
    std::vector<int> ids;
    for (int id = 8185; id <= 8213; ++id) ids.push_back(id);
    for (int id = 8221; id <= 8231; ++id) ids.push_back(id);
    for (int id = 8243; id <= 8259; ++id) ids.push_back(id);
    for (const auto& mod : Modules()) {
        for (int id : ids) {
            BitmapInfo got = BitmapOf(mod.handle, MAKEINTRESOURCEW(id));
            // cell is never 0 for a bitmap that passes the height check. The cell > 0 guard keeps
            // the modulo valid when the height check has already failed.
            int cell = got.height == 17 ? 48 : got.height;
            EXPECT_TRUE(got.height == 17 || got.height == 24 || got.height == 32)
                << LangName(mod.lang) << " strip " << id << " height " << got.height;
            EXPECT_TRUE(got.width > 0 && cell > 0 && got.width % cell == 0)
                << LangName(mod.lang) << " strip " << id << " width " << got.width;
        }
        // %02d zero-pads, giving IDB_BKGD01 through IDB_BKGD24. Ten characters plus the terminator
        // fit in the 16-character buffer.
        for (int n = 1; n <= 24; ++n) {
            wchar_t name[16];
            wsprintfW(name, L"IDB_BKGD%02d", n);
            EXPECT_GT(BitmapOf(mod.handle, name).width, 0) << LangName(mod.lang) << " texture " << n;
        }
    }
}

// Texture 12 has an exact size. The others only have to fall within 90–150 × 90–110, and every
// texture must have 8 bits per pixel.
TEST_F(LangResources, BackgroundTexturesAreEightBitPictures) {
    for (const auto& mod : Modules()) {
        for (int n = 1; n <= 24; ++n) {
            wchar_t name[16];
            wsprintfW(name, L"IDB_BKGD%02d", n);
            BitmapInfo got = BitmapOf(mod.handle, name);
            EXPECT_EQ(got.bits, 8) << LangName(mod.lang) << " texture " << n;
            if (n == 12) {
                EXPECT_EQ(got.width, 145) << LangName(mod.lang);
                EXPECT_EQ(got.height, 108) << LangName(mod.lang);
            } else {  // about 100 x 100
                EXPECT_TRUE(got.width >= 90 && got.width <= 150 && got.height >= 90 && got.height <= 110)
                    << LangName(mod.lang) << " texture " << n << " is " << got.width << " x " << got.height;
            }
        }
    }
}

// Selects the bitmap into a memory DC so GetPixel can read it. CLR_INVALID comes back when the
// bitmap is missing, and also from GetPixel for a point outside the bitmap. The old object is
// selected back in before the bitmap is deleted.
COLORREF PixelOf(HMODULE module, const wchar_t* name, int x, int y) {
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return CLR_INVALID;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return colour;
}

// Each case gives the colour its user masks out and one pixel that must have that colour. The
// default is (0, 0); only the ruler's first-line marker uses (0, 6).
TEST_F(LangResources, PicturesHaveTheGroundsTheirUsersMaskOut) {
    const struct {
        const wchar_t* name;
        COLORREF ground;
        int x = 0, y = 0;  // a pixel of the ground
    } cases[] = {
        {MAKEINTRESOURCEW(IDB_CONNECTORS), RGB(254, 254, 254)},  // image lists mask this colour
        {MAKEINTRESOURCEW(IDB_BRACKETS), RGB(254, 254, 254)},
        {L"IDB_MATHROWMAP_L0", RGB(192, 192, 192)},
        {L"IDB_MATHROWMAP_R0", RGB(192, 192, 192)},
        {MAKEINTRESOURCEW(IDB_MENU_GLYPHS), RGB(255, 0, 255)},
        {MAKEINTRESOURCEW(IDB_FORMULA_CATEGORIES), RGB(254, 254, 254)},  // the formula tool window's mask
        {MAKEINTRESOURCEW(IDB_SYMBOL_TABS), RGB(255, 255, 255)},         // the symbol bar's tab mask
        {L"IDB_GRAPH_STYLE", RGB(254, 254, 254)},                        // the galleries' mask
        {L"IDB_GRAPH_LINESE", RGB(254, 254, 254)},
        {L"IDB_TEXTBORDER", RGB(254, 254, 254)},
        {MAKEINTRESOURCEW(IDB_PALETTE_SCRIPTS), RGB(254, 254, 254)},  // the palettes' mask
        {MAKEINTRESOURCEW(IDB_CHEM_ELEMENTS), RGB(254, 254, 254)},
        {MAKEINTRESOURCEW(IDB_RULER_FIRST_LINE), RGB(0, 255, 0), 0, 6},  // the ruler's markers:
        {MAKEINTRESOURCEW(IDB_RULER_LEFT), RGB(0, 255, 0)},              // beside their triangles
    };
    for (const auto& mod : Modules())
        for (const auto& c : cases) {
            std::string label = IS_INTRESOURCE(c.name) ? std::to_string(ULONG_PTR(c.name)) : Narrow(c.name);
            EXPECT_EQ(PixelOf(mod.handle, c.name, c.x, c.y), c.ground) << LangName(mod.lang) << " bitmap " << label;
        }
}

// The pixels of a bitmap of the module, row by row from the top.
struct Picture {
    // at() has no bounds check. Pixels are stored row-major, so the index for (x, y) is y × width
    // + x.
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Reads every pixel with its own GetPixel call, width × height calls in all. A missing bitmap
// yields width and height 0 and no pixels.
Picture PictureOf(HMODULE module, const wchar_t* name) {
    Picture picture;
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return picture;
    BITMAP info = {};
    GetObjectW(bitmap, sizeof info, &info);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    picture.width = info.bmWidth;
    picture.height = info.bmHeight;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return picture;
}

TEST_F(LangResources, WordsOfThePicturesStayClearOfFramesAndCellEdges) {
    // Grey is the frame and line colour, 128 in each channel.
    const COLORREF grey = RGB(128, 128, 128);
    for (const auto& mod : Modules()) {
        // The "more" buttons: a frame one pixel inside the edge, whole, or none at all
        // where the word needs the room.
        for (const wchar_t* name : {L"IDB_MORE24", L"IDB_MORE32"}) {
            // The same k serves as both column and row, which assumes square pictures (24 × 24 and
            // 32 × 32 in the size test). At 24 pixels, k runs from 1 to 22, giving 88 samples on
            // the frame one pixel in from the edge.
            Picture p = PictureOf(mod.handle, name);
            ASSERT_GT(p.width, 2) << LangName(mod.lang) << " " << Narrow(name);
            int framePixels = 0, greyPixels = 0;
            for (int k = 1; k < p.width - 1; ++k)
                for (COLORREF c : {p.at(k, 1), p.at(k, p.height - 2), p.at(1, k), p.at(p.width - 2, k)}) {
                    ++framePixels;
                    greyPixels += c == grey;
                }
            // A frame that is entirely grey passes, and so does no grey at all. A partly covered
            // frame fails, and the message reports how many samples are not grey.
            EXPECT_TRUE(greyPixels == 0 || greyPixels == framePixels)
                << LangName(mod.lang) << " " << Narrow(name) << ": the word covers " << framePixels - greyPixels
                << " pixels of the frame";
        }
        // The mapping pictures: the grey line at the side, and a column of ground between
        // it and the word.
        for (auto [name, x, beside] :
             {std::tuple{L"IDB_MATHROWMAP_L0", 1, 2}, std::tuple{L"IDB_MATHROWMAP_R0", 22, 21}}) {
            Picture p = PictureOf(mod.handle, name);
            ASSERT_EQ(p.width, 24) << LangName(mod.lang);
            for (int y = 2; y <= 21; ++y) {
                EXPECT_EQ(p.at(x, y), grey) << LangName(mod.lang) << " " << Narrow(name) << " line at row " << y;
                EXPECT_EQ(p.at(beside, y), RGB(192, 192, 192))
                    << LangName(mod.lang) << " " << Narrow(name) << " word touches the line at row " << y;
            }
        }
        // The bracket strip's cells for none (0 and 6): the word leaves the outer column
        // on each side of its cell blank.
        Picture brackets = PictureOf(mod.handle, MAKEINTRESOURCEW(IDB_BRACKETS));
        ASSERT_EQ(brackets.width, 12 * 24) << LangName(mod.lang);
        for (int cell : {0, 6})
            for (int y = 0; y < 24; ++y)
                for (int x : {cell * 24, cell * 24 + 23})
                    EXPECT_EQ(brackets.at(x, y), RGB(254, 254, 254))
                        << LangName(mod.lang) << " bracket cell " << cell << " at " << x << ", " << y;
    }
}

// Each case is a style code, the ids of its normal and current-row pictures, its ink thickness in
// rows, and whether its ink row has gaps.
TEST_F(LangResources, LineStyleChooserShowsEachStyleAndMarksTheCurrentOne) {
    // Line style code, its row's picture and the picture of the current row; the line's
    // width in pixels and whether it is broken into dashes or dots.
    const struct {
        int code, normal, current, width;
        bool broken;
    } cases[] = {
        {2, 7033, 7034, 1, false},   {3, 7047, 7042, 1, true},    {4, 7041, 7039, 1, true},
        {5, 7046, 7043, 1, true},    {6, 7045, 7044, 1, true},    {7, 7035, 7036, 2, false},
        {8, 7037, 7038, 4, false},   {9, 7057, 7056, 6, false},   {10, 7055, 7054, 8, false},
        {11, 7053, 7052, 10, false}, {12, 7051, 7040, 12, false}, {13, 7050, 7049, 16, false},
    };
    // For example, RGB(60, 60, 60) sums to 180 and counts as dark, while the 128 grey sums to 384
    // and does not.
    auto dark = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 200; };
    for (const auto& mod : Modules()) {
        std::set<std::vector<COLORREF>> seen;
        for (const auto& c : cases) {
            Picture normal = PictureOf(mod.handle, MAKEINTRESOURCEW(c.normal));
            Picture current = PictureOf(mod.handle, MAKEINTRESOURCEW(c.current));
            ASSERT_EQ(normal.width, 77) << LangName(mod.lang) << " code " << c.code;
            ASSERT_EQ(current.width, 77) << LangName(mod.lang) << " code " << c.code;
            // inkRows counts rows that contain any dark pixel, and inkRow ends as the lowest such
            // row. Any dark content besides the line would raise the count above c.width.
            int inkRows = 0, inkRow = -1;
            for (int y = 0; y < normal.height; ++y) {
                bool any = false;
                for (int x = 0; x < normal.width; ++x) any = any || dark(normal.at(x, y));
                if (any) ++inkRows, inkRow = y;
            }
            EXPECT_EQ(inkRows, c.width) << LangName(mod.lang) << " code " << c.code;
            ASSERT_GE(inkRow, 0);
            // Within the ink row, gaps show up as fewer dark pixels than the span from the first
            // to the last one. For example, dark pixels at 0–3 and 6–9 give 8 inked over a span of
            // 10, which counts as broken.
            int first = -1, last = -1, inked = 0;
            for (int x = 0; x < normal.width; ++x)
                if (dark(normal.at(x, inkRow))) {
                    if (first < 0) first = x;
                    last = x;
                    ++inked;
                }
            EXPECT_EQ(inked < last - first + 1, c.broken) << LangName(mod.lang) << " code " << c.code;
            // The current-row picture only has to differ from the normal one. seen is rebuilt for
            // each module, so two styles may look the same only across different modules.
            EXPECT_NE(current.pixels, normal.pixels) << LangName(mod.lang) << " code " << c.code << " is not marked";
            EXPECT_TRUE(seen.insert(normal.pixels).second)
                << LangName(mod.lang) << " code " << c.code << " looks like another";
        }
        // The tool window background's size is checked here again, in every module.
        Picture background = PictureOf(mod.handle, MAKEINTRESOURCEW(IDB_TOOL_WINDOW_BACKGROUND));
        EXPECT_EQ(background.width, 103);
        EXPECT_EQ(background.height, 255);
    }
}

// The top-left pixel of the enabled picture is taken as the face colour. The disabled copy must
// have the face at exactly the same pixels, only grey (R = G = B) elsewhere, and must still differ
// overall. For example, RGB(100, 100, 120) in the disabled copy counts as coloured.
TEST_F(LangResources, DisabledSidePaneButtonsAreGreyCopiesOfTheirPictures) {
    // Insert selected image page, delete page and video capture have a disabled look.
    const std::pair<int, int> pairs[] = {{214, 215}, {219, 220}, {222, 223}};
    for (const auto& mod : Modules()) {
        for (auto [enabled, disabled] : pairs) {
            Picture on = PictureOf(mod.handle, MAKEINTRESOURCEW(enabled));
            Picture off = PictureOf(mod.handle, MAKEINTRESOURCEW(disabled));
            ASSERT_EQ(on.width, 36);
            ASSERT_EQ(off.width, 36);
            COLORREF face = on.at(0, 0);
            EXPECT_EQ(off.at(0, 0), face) << LangName(mod.lang) << " " << disabled;
            bool coloured = false;
            for (size_t i = 0; i < on.pixels.size(); ++i) {
                COLORREF c = off.pixels[i];
                if (c != face && (GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c))) coloured = true;
                EXPECT_EQ(on.pixels[i] == face, c == face) << LangName(mod.lang) << " " << disabled << " pixel " << i;
            }
            EXPECT_FALSE(coloured) << LangName(mod.lang) << " " << disabled;
            EXPECT_NE(on.pixels, off.pixels) << LangName(mod.lang) << " " << disabled;
        }
    }
}

// Raw bytes of a resource of any type, or an empty vector when the resource is missing.
std::vector<BYTE> ResourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return {};
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    return std::vector<BYTE>(data, data + SizeofResource(module, found));
}

// Compares the stored RT_BITMAP bytes, not the loaded pixels, so even a change in header or
// palette counts as a difference.
TEST_F(LangResources, OnlyTheBitmapsWithWordsDifferBetweenLanguages) {
    auto bytes = [](Lang lang, const wchar_t* name) {
        return ResourceBytes(ModuleOf(lang).handle, name, MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    };
    // The English pictures differ from the Chinese ones, which are alike.
    for (const wchar_t* name :
         std::initializer_list<const wchar_t*>{MAKEINTRESOURCEW(IDB_BRACKETS), L"IDB_MORE24", L"IDB_MORE32"}) {
        EXPECT_NE(bytes(Eng, name), bytes(Chn, name));
        EXPECT_EQ(bytes(Chtw, name), bytes(Chn, name));
    }
    // Each module has its own.
    for (const wchar_t* name :
         std::initializer_list<const wchar_t*>{L"IDB_GRAPH_STYLE", L"IDB_MATHROWMAP_L0", L"IDB_MATHROWMAP_R0"}) {
        EXPECT_NE(bytes(Eng, name), bytes(Chtw, name));
        EXPECT_NE(bytes(Eng, name), bytes(Chn, name));
        EXPECT_NE(bytes(Chtw, name), bytes(Chn, name));
    }
    // The rest is shared.
    for (const wchar_t* name :
         std::initializer_list<const wchar_t*>{MAKEINTRESOURCEW(IDR_STANDARD_BAR), MAKEINTRESOURCEW(IDB_MENU_GLYPHS),
                                               MAKEINTRESOURCEW(IDB_CONNECTORS), L"IDB_TEXTBORDER", L"IDB_BKGD01"}) {
        // Without this check, a bitmap missing from all three modules would give three empty
        // vectors and pass the equality checks.
        ASSERT_FALSE(bytes(Eng, name).empty());
        EXPECT_EQ(bytes(Chtw, name), bytes(Eng, name));
        EXPECT_EQ(bytes(Chn, name), bytes(Eng, name));
    }
}

// --- cursor and version -------------------------------------------------------------------

TEST_F(LangResources, FrameworkCursorAndVersionRecord) {
    // A cursor group resource starts with three words: reserved, type and image count. Word 2 is
    // therefore the number of images.
    for (const auto& mod : Modules()) {
        // The cursor group holds two images, cursors 1 (32 x 32) and 2 (16 x 16).
        std::vector<WORD> group = ResourceWords(mod.handle, IDC_FW_CURSOR, 12 /* RT_GROUP_CURSOR */);
        ASSERT_GE(group.size(), 3u) << LangName(mod.lang);
        EXPECT_EQ(group[2], 2) << LangName(mod.lang);
        // Each cursor image: its hot spot, then a bitmap header of twice its height.
        for (auto [image, size] : {std::pair{1u, 32}, std::pair{2u, 16}}) {
            std::vector<WORD> words = ResourceWords(mod.handle, image, 1 /* RT_CURSOR */);
            ASSERT_GE(words.size(), 8u) << LangName(mod.lang) << " cursor " << image;
            BITMAPINFOHEADER header;
            // The header starts at byte offset 4, right after the hot spot.
            memcpy(&header, words.data() + 2, sizeof header);
            EXPECT_EQ(header.biWidth, size) << LangName(mod.lang) << " cursor " << image;
            EXPECT_EQ(header.biHeight, 2 * size) << LangName(mod.lang) << " cursor " << image;
        }
        // Loading through the group at 32 × 32 shows the group resolves to a usable cursor, which
        // is destroyed straight away.
        HANDLE cursor = LoadImageW(mod.handle, MAKEINTRESOURCEW(IDC_FW_CURSOR), IMAGE_CURSOR, 32, 32, 0);
        EXPECT_NE(cursor, nullptr) << LangName(mod.lang);
        if (cursor) DestroyCursor(HCURSOR(cursor));

        // The version record is read from the module's file on disk, not from the loaded image.
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(mod.handle, path, MAX_PATH);
        DWORD handle = 0;
        DWORD size = GetFileVersionInfoSizeW(path, &handle);
        ASSERT_GT(size, 0u) << LangName(mod.lang);
        std::vector<BYTE> data(size);
        ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, data.data()));
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
        // The high word of the MS value is the major version and the low word the minor, so
        // 0x00010001 with LS 0 is 1.1.0.0. Only the MS half of the product version is checked.
        EXPECT_EQ(fixed->dwFileVersionMS, 0x00010001u);
        EXPECT_EQ(fixed->dwFileVersionLS, 0u);
        EXPECT_EQ(fixed->dwProductVersionMS, 0x00010001u);
        wchar_t* description = nullptr;
        // The block 040904B0 is US English in the Unicode code page 1200. Every module, the
        // Chinese ones included, must have this block, and its description must contain "language
        // resources".
        ASSERT_TRUE(VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\FileDescription",
                                   reinterpret_cast<void**>(&description), &length));
        EXPECT_NE(std::wstring(description).find(L"language resources"), std::wstring::npos);
    }
}

}  // namespace
