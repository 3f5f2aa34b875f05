// Dialog templates of the control's language modules (Tavlix51Eng, Tavlix51Chn,
// Tavlix51Chtw): every template with its controls, kinds, ids and tab order, created for
// real from each module; the English texts; the initial list data; and the few ways in
// which the languages differ.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/res/DialogIds.h"
#include "tests/lang/common/DialogTemplate.h"

namespace {

using langtest::Kind;

// Indexes into TemplateModule's file table and Name's label table, which list the modules in this
// same order. ModuleCount sizes the handle cache and bounds every loop over modules, so a new
// module needs an entry in both tables, placed before ModuleCount.
enum { Eng, Chn, Chtw, ModuleCount };

// Loads a module the first time it is asked for and keeps the handle in a function-static array,
// so every later call returns the same handle. A failed load leaves null in the slot, so the next
// call tries to load it again. Nothing here frees the modules; they stay loaded for the rest of
// the test run.
HMODULE TemplateModule(int which) {
    static HMODULE modules[ModuleCount] = {};
    static const wchar_t* const files[] = {L"Tavlix51Eng.dll", L"Tavlix51Chn.dll", L"Tavlix51Chtw.dll"};
    if (!modules[which]) modules[which] = LoadLibraryW(files[which]);
    return modules[which];
}

// A label for failure messages, in the same index order as the files table. There is no bounds
// check, so which must lie in 0..ModuleCount-1.
const char* Name(int which) {
    static const char* const names[] = {"Tavlix51Eng", "Tavlix51Chn", "Tavlix51Chtw"};
    return names[which];
}

// One control: kind, id (-1: none) and its text in the English module (nullptr: not
// compared, for edits, lists and the like).
struct C {
    // Compared through langtest::KindName, so two kinds match when their names match.
    Kind kind;
    // The expected control id, in template order. In the creation test, -1 also means the control
    // is skipped, because GetDlgItem cannot pick out one of several controls that share that id.
    int id;
    // Compared only against the English module's template. Null means not compared, so translated
    // or run-time texts need no entry.
    const wchar_t* text;
};

// Caption expects all the WS_CAPTION bits and no WS_CHILD; Child expects WS_CHILD and is created
// with a parent; NoCaption expects neither.
enum class Window { Caption, NoCaption, Child };

// What one template should hold. The order of controls is the template order, which is also the
// tab order checked control by control.
struct Dialog {
    int id;
    // Template size in dialog units. SizesAndFontsPerLanguage swaps in other values for a few
    // templates in both Chinese modules.
    int cx, cy;  // English module
    Window window;
    // Compared with the created window's text in the English module only; null means the window
    // has no caption to compare.
    const wchar_t* caption;  // English module
    // Compared exactly with the template's face string in every module, except that two templates
    // expect a different face in the traditional-Chinese module.
    const wchar_t* face;
    // Compared with the template's point size in all three modules; no language changes it.
    int points;
    std::vector<C> controls;
};

// Short aliases so the rows of the Dialogs table fit on one line each.
constexpr Kind Push = Kind::Push, Default = Kind::Default, Check = Kind::Check, PushLike = Kind::PushLike,
               Radio = Kind::Radio, Group = Kind::Group, Owner = Kind::Owner, Label = Kind::Label, Frame = Kind::Frame,
               Edit = Kind::Edit, EditNumber = Kind::EditNumber, List = Kind::List, DropList = Kind::DropList,
               Slider = Kind::Slider;

// The face names are compared as exact strings with the template's face, so spelling and character
// form must match the resource.
const wchar_t* const kSans = L"MS Sans Serif";
const wchar_t* const kMsSans = L"Microsoft Sans Serif";
const wchar_t* const kSong = L"宋体";

// Builds the 64 owner-drawn colour cells that the pickers share: cell i has id 5001 + i and shows
// its own index, so cell 10 is id 5011 with text "10".
std::vector<C> ColourCells() {
    // Static storage, because C keeps only the pointer; pointers to temporaries would dangle once
    // the table is built.
    static const wchar_t* const numbers[64] = {
        L"0",  L"1",  L"2",  L"3",  L"4",  L"5",  L"6",  L"7",  L"8",  L"9",  L"10", L"11", L"12", L"13", L"14", L"15",
        L"16", L"17", L"18", L"19", L"20", L"21", L"22", L"23", L"24", L"25", L"26", L"27", L"28", L"29", L"30", L"31",
        L"32", L"33", L"34", L"35", L"36", L"37", L"38", L"39", L"40", L"41", L"42", L"43", L"44", L"45", L"46", L"47",
        L"48", L"49", L"50", L"51", L"52", L"53", L"54", L"55", L"56", L"57", L"58", L"59", L"60", L"61", L"62", L"63"};
    // Cells are pushed in id order, which is the order they must appear in the template.
    std::vector<C> cells;
    for (int i = 0; i < 64; ++i) cells.push_back({Owner, 5001 + i, numbers[i]});
    return cells;
}

// Takes a by value and appends b after it, keeping the order of both, since the concatenation is
// compared against template order.
std::vector<C> Join(std::vector<C> a, const std::vector<C>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Built once, on the first call, as a function-local static. Every test walks the templates in
// this order, and each row lists its controls in the same order as the template.
const std::vector<Dialog>& Dialogs() {
    static const std::vector<Dialog> dialogs = {
        {200,
         250,
         62,
         Window::Child,
         nullptr,
         kSans,
         8,
         {{Label, -1, L"TODO: Place controls to manipulate properties of Tavlix50 Control on this dialog."}}},
        {700,
         187,
         100,
         Window::Caption,
         L"Graph Mark",
         kSong,
         10,
         {{Default, 1, L"OK"},
          {Push, 2, L"Cancel"},
          {Label, -1, L"Mark1:"},
          {Edit, 51051, nullptr},
          {Label, -1, L"Mark2:"},
          {Edit, 51052, nullptr},
          {Label, -1, L"Mark3:"},
          {Edit, 51053, nullptr},
          {Label, -1, L"Mark4:"},
          {Edit, 51054, nullptr},
          {Push, 51055, L"Setup"},
          {Push, 51056, L"Clear"},
          {Group, -1, L"Mark Setup"}}},
        {702,
         129,
         91,
         Window::Caption,
         L"Chinese BOPOMOFO Choice",
         kSans,
         10,
         {{List, 1150, nullptr}, {Push, 2, L"Cancel"}, {Default, 1, L"OK"}}},
        {707,
         134,
         52,
         Window::Caption,
         L"Find",
         kSans,
         10,
         {{Default, 1271, L"Find"}, {Push, 2, L"Close"}, {Edit, 1270, nullptr}}},
        {708,
         226,
         66,
         Window::Caption,
         L"Replace",
         kSans,
         10,
         {{Label, -1, L"Find:"},
          {Label, -1, L"Replace:"},
          {Edit, 1280, nullptr},
          {Edit, 1284, nullptr},
          {Push, 1281, L"Find"},
          {Push, 1282, L"Replace"},
          {Push, 1283, L"Replace All"},
          {Push, 2, L"Close"}}},
        {709,
         263,
         182,
         Window::Caption,
         L"Font Select",
         kSans,
         10,
         {{Default, 1, L"OK"},
          {Push, 2, L"Cancel"},
          {Group, -1, L"Preview"},
          {DropList, 1300, nullptr},
          {DropList, 1302, nullptr},
          {Group, -1, L"Font"},
          {Check, 1303, L"Bold"},
          {Check, 1304, L"Italic"},
          {Check, 1305, L"Single Underline"},
          {Check, 1306, L"Double Underline"},
          {Check, 1307, L"Dot"},
          {Owner, 1308, L"Preview"}}},
        {715, 163, 266, Window::Caption, L"Mathematic function", kSong, 10,
         [] {
             // Template 715's list: the two buttons, the list and its label, then twelve checks,
             // then twelve push buttons. The checks come before the push buttons in tab order.
             std::vector<C> c = {
                 {Default, 1, L"OK"}, {Push, 2, L"Cancel"}, {DropList, 1380, nullptr}, {Label, -1, L"Lines"}};
             // k runs 0..11, giving ids 1401..1412, and each check has the same dash text.
             for (int k = 0; k < 12; ++k) c.push_back({Check, 1401 + k, L"------------------------"});
             // Static for the same reason as the colour-cell numbers: C stores only the pointer.
             static const wchar_t* const lines[12] = {L"Line 1", L"Line 2",  L"Line 3",  L"Line 4",
                                                      L"Line 5", L"Line 6",  L"Line 7",  L"Line 8",
                                                      L"Line 9", L"Line 10", L"Line 11", L"Line 12"};
             for (int k = 0; k < 12; ++k) c.push_back({Push, 1381 + k, lines[k]});
             return c;
         }()},
        {716,
         203,
         105,
         Window::Caption,
         L"Insert One to Multiple Mapping(Column)",
         kSans,
         10,
         {{Default, 1, L"OK"},
          {Push, 2, L"Cancel"},
          {DropList, 1420, nullptr},
          {Label, -1, L"Columns"},
          {Group, -1, L"Connection Type"},
          {Owner, 1421, L"U2"},
          {Owner, 1422, L"U3"},
          {Owner, 1423, L"U4"},
          {Owner, 1424, L"U5"},
          {Owner, 1425, L"D2"},
          {Owner, 1426, L"D3"},
          {Owner, 1427, L"D4"},
          {Owner, 1428, L"D5"},
          {Check, 1429, L"Rect Box"}}},
        {717,
         211,
         191,
         Window::Caption,
         L"Insert Date",
         kSans,
         10,
         {{Default, 1, L"OK"},
          {Push, 2, L"Cancel"},
          {Group, -1, L"Date Format"},
          {Radio, 1440, L"2005/12/31"},
          {Radio, 1441, L"Saturday, December 31, 2005"},
          {Radio, 1442, L"December 31, 2005"},
          {Radio, 1443, L"12/31/05"},
          {Check, 1449, L"Auto Refresh"},
          {Radio, 1444, L"2005-12-31"},
          {Radio, 1445, L"31-Dec-05"},
          {Radio, 1446, L"2005.12.31"},
          {Radio, 1447, L"Dec. 31, 05"},
          {Radio, 1448, L"31 December 2005"}}},
        {718,
         227,
         106,
         Window::Caption,
         L"Insert Matrix",
         kSans,
         10,
         {{Default, 1, L"OK"},
          {Push, 2, L"Cancel"},
          {DropList, 1453, nullptr},
          {Label, -1, L"Rows:"},
          {DropList, 1454, nullptr},
          {Label, -1, L"Columns:"},
          {Group, -1, L"Column alignment"},
          {Radio, 1450, L"Left"},
          {Radio, 1451, L"Center"},
          {Radio, 1452, L"Right"},
          {Check, 1455, L"Same\nWidth"},
          {Group, -1, L"Bracket Style"},
          {Radio, 1456, L"None"},
          {Radio, 1457, L"|   |"},
          {Radio, 1458, L"[   ]"},
          {Radio, 1459, L"(   )"}}},
        {719,
         187,
         54,
         Window::Caption,
         L"Insert Multiple-Multiple Mapping",
         kSans,
         10,
         {{Default, 1, L"OK"},
          {Push, 2, L"Cancel"},
          {DropList, 1470, nullptr},
          {Label, -1, L"Column number\nof the first line"},
          {DropList, 1471, nullptr},
          {Label, -1, L"Column number\nof the second line"}}},
        {720,
         242,
         122,
         Window::Caption,
         L"Insert One-Multiple Mapping(Row)",
         kSans,
         10,
         {{Default, 1, L"OK"},
          {Push, 2, L"Cancel"},
          {DropList, 1480, nullptr},
          {Label, -1, L"Rows"},
          {Group, -1, L"Left Connection Type"},
          {Group, -1, L"Right Connection Type"},
          {Owner, 1481, L"L0"},
          {Owner, 1482, L"L1"},
          {Owner, 1483, L"L2"},
          {Owner, 1484, L"L3"},
          {Owner, 1485, L"L4"},
          {Owner, 1486, L"L5"},
          {Owner, 1487, L"R0"},
          {Owner, 1488, L"R1"},
          {Owner, 1489, L"R2"},
          {Owner, 1490, L"R3"},
          {Owner, 1491, L"R4"},
          {Owner, 1492, L"R5"}}},
        {730, 187, 100, Window::NoCaption, nullptr, kSans, 10, {}},
        {731,
         195,
         74,
         Window::NoCaption,
         nullptr,
         kSans,
         10,
         {{Label, -1, L"Current"},
          {Edit, 1721, nullptr},
          {Label, -1, L"Duration"},
          {Edit, 1722, nullptr},
          {Push, 1, L"Return"},
          {Slider, 1720, L"Slider1"},
          {Group, -1, L"Audio Information"}}},
        {733,
         443,
         305,
         Window::NoCaption,
         nullptr,
         kSans,
         10,
         {{Edit, 1742, nullptr},
          {Edit, 1743, nullptr},
          {Edit, 1744, nullptr},
          {Edit, 1745, nullptr},
          {Push, 1, L"Return"},
          {Push, 1736, L"P"},
          {Push, 1737, L"S"},
          {Push, 1738, L"H"},
          {Push, 1739, L"E"},
          {Slider, 1740, L"Slider1"},
          {Push, 1741, L"Preview"},
          {Radio, 1730, L"Original"},
          {Radio, 1731, L"Enlarge"},
          {Group, 1732, L"Start"},
          {Group, 1733, L"End"},
          {Group, 1734, L"Current"},
          {Group, 1735, L"Duration"}}},
        {734, 350, 286, Window::NoCaption, nullptr, kSans, 10, {{Push, 1, L"Return"}, {Owner, 1750, L"Preview"}}},
        {735,
         258,
         151,
         Window::Caption,
         L"Chinese Character Strokes",
         kSans,
         10,
         {{Owner, 1812, L"Preview"},
          {Edit, 1810, nullptr},
          {List, 1811, nullptr},
          {Push, 1, L"OK"},
          {Push, 2, L"Cancel"}}},
        {736,
         267,
         286,
         Window::NoCaption,
         nullptr,
         kSans,
         10,
         {{Owner, 1800, L"Preview"},
          {Push, 1, L"Return"},
          {Owner, 1801, L"P"},
          {Owner, 1802, L"S"},
          {Owner, 1803, L"H"},
          {Owner, 1804, L"E"},
          {Slider, 1805, L"Slider1"}}},
        {737,
         302,
         181,
         Window::Caption,
         L"Insert Chinese Stroke",
         kSans,
         10,
         {{Owner, 1822, L"Preview"},   {Edit, 1820, nullptr},
          {List, 1821, nullptr},       {Push, 1, L"OK"},
          {Push, 1824, L"P"},          {Push, 1825, L"S"},
          {Push, 1826, L"H"},          {Push, 1827, L"E"},
          {Slider, 1823, L"Slider1"},  {Group, -1, L"Playback"},
          {Label, -1, L"Finished"},    {Owner, 1828, L"Y"},
          {Label, -1, L"Current"},     {Owner, 1829, L"C"},
          {Label, -1, L"Unfinished"},  {Owner, 1830, L"N"},
          {Label, -1, L"Frequency"},   {Label, -1, L"Times"},
          {EditNumber, 1831, nullptr}, {EditNumber, 1832, nullptr},
          {Push, 2, L"Cancel"}}},
        {739,
         431,
         305,
         Window::NoCaption,
         nullptr,
         kSans,
         10,
         {{Edit, 1883, nullptr},
          {Edit, 1884, nullptr},
          {Edit, 1885, nullptr},
          {Edit, 1886, nullptr},
          {Push, 1, L"Return"},
          {Push, 1877, L"P"},
          {Push, 1878, L"S"},
          {Push, 1879, L"H"},
          {Push, 1880, L"E"},
          {Slider, 1881, L"Slider1"},
          {Push, 1882, L"Preview"},
          {Radio, 1870, L"Original"},
          {Radio, 1871, L"Enlarge"},
          {Group, 1872, L"Start"},
          {Group, 1873, L"End"},
          {Group, 1874, L"Current"},
          {Group, 1875, L"Duration"}}},
        {743,
         299,
         143,
         Window::Caption,
         L"Table cell border properties",
         kSans,
         10,
         {{Default, 1, L"OK"},
          {Push, 2, L"Cancel"},
          {Group, -1, L"Border Style"},
          {DropList, 1930, nullptr},
          {Owner, 1931, L"Top"},
          {Owner, 1932, L"Horz"},
          {Owner, 1933, L"Bottom"},
          {Owner, 1934, L"Left"},
          {Owner, 1935, L"Right"},
          {Owner, 1936, L"Vert"},
          {Owner, 1937, L"Vert"},
          {Group, -1, L"Preview"},
          {Group, -1, L"Border Selection"},
          {Radio, 1939, L"All"},
          {Radio, 1940, L"Outer Border"},
          {Radio, 1941, L"All H-Line"},
          {Radio, 1942, L"Upper-Bottom"},
          {Radio, 1943, L"Horizontals"},
          {Radio, 1944, L"All V-Line"},
          {Radio, 1945, L"Left-Right"},
          {Radio, 1946, L"Verticals"},
          {Radio, 1947, L"Upper Border"},
          {Radio, 1948, L"Left Border"},
          {Radio, 1949, L"Bottom Border"},
          {Radio, 1950, L"Right Border"},
          {Group, -1, L"Border Color"},
          {Owner, 1938, L"Color"}}},
        {744,
         139,
         54,
         Window::Caption,
         L"Split Cell",
         kSans,
         10,
         {{Default, 1, L"OK"},
          {Push, 2, L"Cancel"},
          {Label, -1, L"Rows:"},
          {Label, -1, L"Columns:"},
          {DropList, 1960, nullptr},
          {DropList, 1961, nullptr}}},
        {766,
         203,
         57,
         Window::Caption,
         L"Drawing Properties",
         kSans,
         10,
         {{Default, 1, L"OK"},
          {Push, 2, L"Cancel"},
          {Group, -1, L"Layout"},
          {PushLike, 1321, L"None"},
          {PushLike, 1322, L"Left"},
          {PushLike, 1323, L"Right"},
          {PushLike, 1324, L"Both"}}},
        {768,
         187,
         95,
         Window::Caption,
         L"Table Properties",
         kSans,
         10,
         {{Default, 1, L"OK"},
          {Push, 2, L"Cancel"},
          {Group, -1, L"Layout"},
          {Group, -1, L"Comment"},
          {Edit, 1921, nullptr},
          {PushLike, 1922, L"None"},
          {PushLike, 1923, L"Left"},
          {PushLike, 1924, L"Right"},
          {PushLike, 1925, L"Both"}}},
        {780, 254, 60, Window::NoCaption, nullptr, kMsSans, 8, ColourCells()},
        {781, 252, 60, Window::NoCaption, nullptr, kMsSans, 8,
         Join({{Owner, 5242, L"NULL"},
               {Owner, 5243, L"SOLID"},
               {Owner, 5244, L"HORZ"},
               {Owner, 5245, L"VERT"},
               {Owner, 5246, L"CROSS"},
               {Owner, 5247, L"FDIAG"},
               {Owner, 5248, L"BDIAG"},
               {Owner, 5249, L"DIAG"}},
              ColourCells())},
        {782, 254, 60, Window::NoCaption, nullptr, kMsSans, 8,
         Join({{Push, 5240, L"Auto"}, {Push, 5242, L"None"}}, ColourCells())},
        {2105, 60, 100, Window::NoCaption, nullptr, kSans, 10, {}},
        {2110,
         353,
         273,
         Window::Caption,
         L"Video Capture",
         kSong,
         10,
         {{Push, 8401, L"Capture"}, {Push, 2, L"Close"}, {Frame, 8402, nullptr}}},
        {30721,
         183,
         70,
         Window::Caption,
         L"新建",
         kSong,
         9,
         {{Label, -1, nullptr}, {List, 100, nullptr}, {Default, 1, L"确定"}, {Push, 2, L"取消"}}},
    };
    // The same static vector is returned on every call, so tests can hold references to it.
    return dialogs;
}

// Maps a kind to the window class its control must have once created. Every kind not listed falls
// to "Button"; that includes group boxes, owner-drawn controls, checks and radios, which are all
// button-class controls.
std::wstring ClassOf(Kind kind) {
    switch (kind) {
    case Kind::Edit:
    case Kind::EditNumber: return L"Edit";
    case Kind::Label:
    case Kind::Icon:
    case Kind::Frame: return L"Static";
    case Kind::List: return L"ListBox";
    case Kind::DropList: return L"ComboBox";
    case Kind::Slider: return L"msctls_trackbar32";
    // The default also catches Push, Default, PushLike, Check, Radio, Group and Owner.
    default: return L"Button";
    }
}

// Registers the standard and bar control classes once per suite, before any test creates a dialog.
// Without the bar classes, templates that hold a msctls_trackbar32 slider could not be created.
class ControlDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&icc);
    }
};

// Each module loads on its own; a failure names the module and lets the other modules still be
// checked.
TEST_F(ControlDialogs, EveryModuleLoads) {
    for (int m = 0; m < ModuleCount; ++m) EXPECT_NE(TemplateModule(m), nullptr) << Name(m);
}

// Checks, for every module and every template, the control count and then each control's id and
// kind in order. English texts are compared, and each control must fit inside the template's size.
TEST_F(ControlDialogs, EveryTemplateHasItsControlsKindsAndIdsInTabOrderInEveryModule) {
    for (int m = 0; m < ModuleCount; ++m) {
        ASSERT_NE(TemplateModule(m), nullptr) << Name(m);
        for (const Dialog& d : Dialogs()) {
            langtest::Template t = langtest::ReadTemplate(TemplateModule(m), d.id);
            ASSERT_TRUE(t.ok) << Name(m) << " dialog " << d.id << " missing or damaged";
            // ASSERT on the count before the per-index loop, so t.controls[i] is never read past
            // its end.
            ASSERT_EQ(t.controls.size(), d.controls.size()) << Name(m) << " dialog " << d.id;
            for (size_t i = 0; i < d.controls.size(); ++i) {
                const C& e = d.controls[i];
                const langtest::Control& c = t.controls[i];
                EXPECT_EQ(c.id, e.id) << Name(m) << " dialog " << d.id << " control " << i;
                EXPECT_STREQ(langtest::KindName(c.kind), langtest::KindName(e.kind))
                    << Name(m) << " dialog " << d.id << " id " << e.id;
                // Texts are compared only in English and only when the table gives one.
                if (m == Eng && e.text) {
                    EXPECT_EQ(c.text, e.text) << "dialog " << d.id << " id " << e.id;
                }
                // Right edge in dialog units. For example, a control at x 180 with cx 10 in a
                // template 187 wide gives 190 > 187 and fails.
                EXPECT_LE(c.x + c.cx, t.cx) << Name(m) << " dialog " << d.id << " id " << e.id << " sticks out";
                // A drop-down list's template height includes its dropped list, so it is allowed
                // to reach below the template's bottom edge.
                if (e.kind != DropList) {  // a drop-down list's height includes its list
                    EXPECT_LE(c.y + c.cy, t.cy) << Name(m) << " dialog " << d.id << " id " << e.id << " sticks out";
                }
            }
        }
    }
}

// Creates each template as a real window from each module, so every control class must exist and
// every template must be valid to the dialog manager.
TEST_F(ControlDialogs, EveryTemplateCreatesAWindowWithEachControlInEveryModule) {
    // The property page is a child window: it needs a parent.
    HWND parent = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    for (int m = 0; m < ModuleCount; ++m) {
        ASSERT_NE(TemplateModule(m), nullptr) << Name(m);
        for (const Dialog& d : Dialogs()) {
            // Only Child templates get the parent; the rest are created as top-level windows with
            // no owner.
            HWND hwnd =
                langtest::CreateFromModule(TemplateModule(m), d.id, d.window == Window::Child ? parent : nullptr);
            ASSERT_NE(hwnd, nullptr) << Name(m) << " dialog " << d.id << " was not created";
            for (const C& e : d.controls) {
                // Controls without their own id cannot be looked up one by one.
                if (e.id == -1) continue;
                HWND item = GetDlgItem(hwnd, e.id);
                ASSERT_NE(item, nullptr) << Name(m) << " dialog " << d.id << " id " << e.id;
                // Window class names are case-insensitive, so "BUTTON" and "Button" must count as
                // equal; _wcsicmp returns 0 for that pair.
                EXPECT_EQ(_wcsicmp(langtest::WindowClass(item).c_str(), ClassOf(e.kind).c_str()), 0)
                    << Name(m) << " dialog " << d.id << " id " << e.id;
            }
            LONG style = GetWindowLongW(hwnd, GWL_STYLE);
            // WS_CAPTION is two bits, border and dialog frame, so all of them must be set. A
            // window with only a border does not count as captioned.
            EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, d.window == Window::Caption) << Name(m) << " dialog " << d.id;
            // A Child template must carry WS_CHILD, and every other template must not.
            EXPECT_EQ((style & WS_CHILD) != 0, d.window == Window::Child) << Name(m) << " dialog " << d.id;
            if (m == Eng && d.caption) {
                EXPECT_EQ(langtest::WindowText(hwnd), d.caption) << "dialog " << d.id;
            }
            // Each window is destroyed before the next one is created, so only one dialog lives at
            // a time.
            DestroyWindow(hwnd);
        }
    }
    DestroyWindow(parent);
}

// Checks each template's size, face and point size per module. Most templates have one size in
// every language; the table below holds the exceptions.
TEST_F(ControlDialogs, SizesAndFontsPerLanguage) {
    // Sizes that differ from the English module's; every other template has one size.
    const struct { int id, cx, cy; } chinese[] = {{716, 190, 105}, {719, 162, 55}, {744, 130, 55}};
    for (int m = 0; m < ModuleCount; ++m) {
        ASSERT_NE(TemplateModule(m), nullptr) << Name(m);
        for (const Dialog& d : Dialogs()) {
            langtest::Template t = langtest::ReadTemplate(TemplateModule(m), d.id);
            ASSERT_TRUE(t.ok) << Name(m) << " dialog " << d.id;
            int cx = d.cx, cy = d.cy;
            for (const auto& c : chinese)
                if (m != Eng && c.id == d.id) cx = c.cx, cy = c.cy;
            EXPECT_EQ(t.cx, cx) << Name(m) << " dialog " << d.id;
            EXPECT_EQ(t.cy, cy) << Name(m) << " dialog " << d.id;
            std::wstring face = d.face;
            // Only these two templates change face in the traditional module. Other templates that
            // use the same face as 700 and 715 keep the English face in that module.
            if (m == Chtw && (d.id == 700 || d.id == 715)) face = L"宋體";
            EXPECT_EQ(t.face, face) << Name(m) << " dialog " << d.id;
            // The point size is taken from the table unchanged for every module.
            EXPECT_EQ(t.pointSize, d.points) << Name(m) << " dialog " << d.id;
        }
    }
}

// First checks four captions exactly; then checks that every English caption and every English
// text that holds a word differs in both Chinese modules.
TEST_F(ControlDialogs, ChineseModulesTranslateTheCaptions) {
    const struct {
        int id;
        const wchar_t* chn;
        const wchar_t* chtw;
    } cases[] = {{700, L"图形标注", L"圖形標注"},
                 {717, L"插入日期", L"插入日期"},
                 {744, L"拆分单元", L"拆分單元"},
                 {2110, L"视频捕捉", L"視頻捕捉"}};
    // Template 717 expects the same caption in both Chinese modules.
    for (const auto& c : cases) {
        EXPECT_EQ(langtest::ReadTemplate(TemplateModule(Chn), c.id).caption, c.chn) << "dialog " << c.id;
        EXPECT_EQ(langtest::ReadTemplate(TemplateModule(Chtw), c.id).caption, c.chtw) << "dialog " << c.id;
    }
    // Every caption and button text of the English module is translated, except the
    // texts that are symbols or placeholders in every language.
    for (int m : {Chn, Chtw}) {
        for (const Dialog& d : Dialogs()) {
            // The template named by IDD_NEW_TYPE is skipped in the translation check.
            if (d.id == IDD_NEW_TYPE) continue;
            langtest::Template eng = langtest::ReadTemplate(TemplateModule(Eng), d.id);
            langtest::Template zh = langtest::ReadTemplate(TemplateModule(m), d.id);
            // ASSERT on equal counts, because zh.controls is then indexed by the English control's
            // position.
            ASSERT_EQ(eng.controls.size(), zh.controls.size()) << Name(m) << " dialog " << d.id;
            // Templates without a caption have an empty English caption and are skipped.
            if (!eng.caption.empty()) {
                EXPECT_NE(zh.caption, eng.caption) << Name(m) << " dialog " << d.id;
            }
            for (size_t i = 0; i < eng.controls.size(); ++i) {
                const std::wstring& text = eng.controls[i].text;
                // Two letters in a row count as a word. "OK" is one; "U2", "|   |" and a single
                // "P" are not.
                bool word = false;  // a text with two letters in a row is a word to translate
                for (size_t k = 1; k < text.size(); ++k)
                    if (iswalpha(text[k - 1]) && iswalpha(text[k])) word = true;
                bool kept = text == L"Slider1" || text.find(L"TODO") == 0 || d.id == 781 ||
                            text.find(L"Saturday") != std::wstring::npos ||
                            text.find(L"December") != std::wstring::npos ||
                            (text.size() == 2 && iswdigit(text[1]));  // U2, L0, R5 ...
                // Only a word that is not in the kept list must differ from the English text.
                if (word && !kept) {
                    EXPECT_NE(zh.controls[i].text, text)
                        << Name(m) << " dialog " << d.id << " id " << eng.controls[i].id;
                }
            }
        }
    }
}

// The pickers find their colour cells by position, so each cell must sit on its template's grid
// with the given size.
TEST_F(ControlDialogs, ColourCellsStandWhereThePickersLookForThem) {
    for (int m = 0; m < ModuleCount; ++m) {
        for (int dialog : {780, 781, 782}) {
            langtest::Template t = langtest::ReadTemplate(TemplateModule(m), dialog);
            ASSERT_TRUE(t.ok) << Name(m) << " dialog " << dialog;
            for (const auto& c : t.controls) {
                // Only the 64 cell ids 5001..5064 are checked; the other controls in 781 and 782
                // are skipped.
                if (c.id < 5001 || c.id > 5064) continue;
                int i = c.id - 5001, x, y, cx, cy;
                // Grid per template. 780 and 781 have 16 columns and 782 has 17. In 782, cell 17
                // gives 17 % 17 = 0 and 17 / 17 = 1, so it sits at x 5, y 3 + 13 = 16; in 780 the
                // same cell sits at x 4 + 15 = 19, y 16.
                if (dialog == 780)
                    x = 4 + 15 * (i % 16), y = 3 + 13 * (i / 16), cx = 13, cy = 10;
                else if (dialog == 781)
                    x = 3 + 11 * (i % 16), y = 3 + 14 * (i / 16), cx = 10, cy = 9;
                else
                    x = 5 + 14 * (i % 17), y = 3 + 13 * (i / 17), cx = 13, cy = 10;
                EXPECT_EQ(c.x, x) << Name(m) << " dialog " << dialog << " cell " << i;
                EXPECT_EQ(c.y, y) << Name(m) << " dialog " << dialog << " cell " << i;
                EXPECT_EQ(c.cx, cx) << Name(m) << " dialog " << dialog << " cell " << i;
                EXPECT_EQ(c.cy, cy) << Name(m) << " dialog " << dialog << " cell " << i;
                // No cell may have WS_TABSTOP, so keyboard focus never moves onto a cell.
                EXPECT_EQ(c.style & WS_TABSTOP, 0u) << "keys never reach the cells";
            }
        }
    }
}

// Checks the initial combo-box entries that the formula templates carry in their list data. These
// are plain counting numbers added in order, and no other template may carry list data at all.
TEST_F(ControlDialogs, InitialListItemsOfTheFormulaDialogsInEveryModule) {
    const struct {
        int dialog;
        // Each entry gives a control id and the first and last number that list must hold.
        std::vector<std::pair<int, std::pair<int, int>>> lists;  // control, first..last
    } cases[] = {
        {715, {{1380, {2, 12}}}},
        {716, {{1420, {2, 10}}}},
        {718, {{1453, {2, 10}}, {1454, {1, 10}}}},
        {719, {{1470, {2, 10}}, {1471, {0, 10}}}},
        {720, {{1480, {2, 10}}}},
    };
    for (int m = 0; m < ModuleCount; ++m) {
        for (const auto& c : cases) {
            std::vector<langtest::ListItem> items;
            // ReadListData reports whether the template has list data at all; these templates must
            // have it.
            ASSERT_TRUE(langtest::ReadListData(TemplateModule(m), c.dialog, &items))
                << Name(m) << " dialog " << c.dialog;
            std::vector<langtest::ListItem> expected;
            // Lists are expected one after another in table order, and each list's numbers ascend.
            // For 718 that gives "2".."10" for 1453 (9 items), then "1".."10" for 1454 (10 items),
            // 19 in all.
            for (const auto& list : c.lists)
                for (int n = list.second.first; n <= list.second.second; ++n)
                    expected.push_back({list.first, DLGINIT_CB_ADDSTRING, std::to_string(n)});
            // ASSERT on the count before the per-index comparison, so neither vector is indexed
            // past its end.
            ASSERT_EQ(items.size(), expected.size()) << Name(m) << " dialog " << c.dialog;
            for (size_t i = 0; i < items.size(); ++i) {
                EXPECT_EQ(items[i].control, expected[i].control) << Name(m) << " dialog " << c.dialog << " item " << i;
                EXPECT_EQ(items[i].message, expected[i].message) << Name(m) << " dialog " << c.dialog << " item " << i;
                EXPECT_EQ(items[i].text, expected[i].text) << Name(m) << " dialog " << c.dialog << " item " << i;
            }
        }
        // No other template carries list data.
        for (const Dialog& d : Dialogs()) {
            // Skips 715, 716, 718, 719 and 720; 717 falls inside the range but is still expected
            // to carry no list data.
            if (d.id >= 715 && d.id <= 720 && d.id != 717) continue;
            std::vector<langtest::ListItem> items;
            // Every other template must report no list data at all.
            EXPECT_FALSE(langtest::ReadListData(TemplateModule(m), d.id, &items)) << Name(m) << " dialog " << d.id;
        }
    }
}

// Style bits that the dialog code depends on, such as sorting, owner draw, disabled state and
// multiline text, must be present or absent in every module.
TEST_F(ControlDialogs, ControlsThatTheDialogClassesRelyOnHaveTheirStyles) {
    const struct {
        int dialog, id;
        // Every bit in set must be on; a case with set 0 checks only clear.
        DWORD set;    // all of these bits
        // Every bit in clear must be off; a case with clear 0 checks only set.
        DWORD clear;  // none of these
    } cases[] = {
        {709, 1300, CBS_SORT, 0},  // faces sorted
        {709, 1302, 0, CBS_SORT},  // sizes in step order
        {702, 1150, 0, LBS_SORT},  // readings in candidate order
        {743, 1930, CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0},
        {707, 1270, ES_AUTOHSCROLL, 0},
        {733, 1741, WS_DISABLED | BS_FLAT, 0},
        {733, 1744, WS_DISABLED, 0},
        {733, 1745, WS_DISABLED, 0},
        {735, 1812, WS_DISABLED, 0},
        {736, 1800, WS_DISABLED, 0},
        {737, 1822, WS_DISABLED, 0},
        {718, 1455, BS_MULTILINE, 0},
        {2110, 8402, SS_SUNKEN | WS_BORDER, 0},
    };
    for (int m = 0; m < ModuleCount; ++m) {
        for (const auto& c : cases) {
            langtest::Template t = langtest::ReadTemplate(TemplateModule(m), c.dialog);
            ASSERT_TRUE(t.ok);
            // A case whose id is not found in the template fails below, instead of passing
            // silently.
            bool found = false;
            for (const auto& ctl : t.controls) {
                // Each control with the id is checked, so a duplicated id would also be checked in
                // full.
                if (ctl.id != c.id) continue;
                found = true;
                EXPECT_EQ(ctl.style & c.set, c.set) << Name(m) << " dialog " << c.dialog << " id " << c.id;
                EXPECT_EQ(ctl.style & c.clear, 0u) << Name(m) << " dialog " << c.dialog << " id " << c.id;
            }
            EXPECT_TRUE(found) << Name(m) << " dialog " << c.dialog << " id " << c.id;
        }
    }
}

// No two controls may overlap in any module, except where one of them is a group box, which is
// meant to surround other controls.
TEST_F(ControlDialogs, ControlsDoNotOverlapInAnyModule) {
    // Group boxes hold other controls; a drop-down list counts with its closed height.
    auto box = [](const langtest::Control& c) {
        // A drop-down list counts with a closed height of 12 dialog units instead of its template
        // height, which includes the dropped list.
        RECT r = {c.x, c.y, c.x + c.cx, c.y + (c.kind == DropList ? 12 : c.cy)};
        return r;
    };
    for (int m = 0; m < ModuleCount; ++m) {
        for (const Dialog& d : Dialogs()) {
            langtest::Template t = langtest::ReadTemplate(TemplateModule(m), d.id);
            ASSERT_TRUE(t.ok) << Name(m) << " dialog " << d.id;
            for (size_t i = 0; i < t.controls.size(); ++i) {
                for (size_t k = i + 1; k < t.controls.size(); ++k) {
                    const auto& a = t.controls[i];
                    const auto& b = t.controls[k];
                    // A pair that includes a group box is skipped, because group boxes surround
                    // other controls by design.
                    if (a.kind == Group || b.kind == Group) continue;
                    RECT ra = box(a), rb = box(b), both;
                    // IntersectRect treats right and bottom edges as exclusive, so controls that
                    // only touch do not count. A control ending at y 22 and another starting at y
                    // 22 pass.
                    EXPECT_FALSE(IntersectRect(&both, &ra, &rb))
                        << Name(m) << " dialog " << d.id << ": control " << i << " (id " << a.id << ") and control "
                        << k << " (id " << b.id << ") overlap";
                }
            }
        }
    }
}

// Owner-drawn parts that the dialog code paints at fixed sizes and positions must keep them in
// every module: the border bars, the stroke previews and marks, the brush cells, the order of the
// date formats and the place of the picker's buttons.
TEST_F(ControlDialogs, ControlsStandWhereTheDialogClassesDrawAndReadThem) {
    // Sizes in dialog units that the dialog classes paint into.
    const struct {
        int dialog, id, cx, cy;
    } sizes[] = {
        {743, 1931, 50, 10}, {743, 1932, 50, 10}, {743, 1933, 50, 10},   {743, 1934, 10, 64}, {743, 1935, 10, 64},
        {743, 1936, 10, 18}, {743, 1937, 10, 18}, {737, 1822, 129, 129}, {737, 1828, 16, 16}, {737, 1829, 16, 16},
        {737, 1830, 16, 16}, {781, 5242, 20, 15}, {781, 5243, 20, 15},   {781, 5244, 20, 15}, {781, 5245, 20, 15},
        {781, 5246, 20, 15}, {781, 5247, 20, 15}, {781, 5248, 20, 15},   {781, 5249, 20, 15},
    };
    // Returns a pointer into t.controls, valid only while t lives, or null when no control has the
    // id.
    auto find = [](const langtest::Template& t, int id) -> const langtest::Control* {
        for (const auto& c : t.controls)
            if (c.id == id) return &c;
        return nullptr;
    };
    for (int m = 0; m < ModuleCount; ++m) {
        for (const auto& s : sizes) {
            // A template that cannot be read yields no control, so the ASSERT below reports the
            // problem.
            langtest::Template t = langtest::ReadTemplate(TemplateModule(m), s.dialog);
            const langtest::Control* c = find(t, s.id);
            ASSERT_NE(c, nullptr) << Name(m) << " dialog " << s.dialog << " id " << s.id;
            EXPECT_EQ(c->cx, s.cx) << Name(m) << " dialog " << s.dialog << " id " << s.id;
            EXPECT_EQ(c->cy, s.cy) << Name(m) << " dialog " << s.dialog << " id " << s.id;
        }

        // The border bars form the lines of a two-by-two block: top, middle and bottom
        // across, left and right down its sides, the inner vertical above and below the
        // middle bar.
        langtest::Template border = langtest::ReadTemplate(TemplateModule(m), 743);
        // The seven bars of template 743; the ASSERT below stops before any null pointer is used.
        const auto *top = find(border, 1931), *middle = find(border, 1932), *bottom = find(border, 1933),
                   *left = find(border, 1934), *right = find(border, 1935), *upper = find(border, 1936),
                   *lower = find(border, 1937);
        ASSERT_TRUE(top && middle && bottom && left && right && upper && lower) << Name(m);
        EXPECT_TRUE(top->y < middle->y && middle->y < bottom->y) << Name(m);
        // The right bar must reach at least the top bar's last column. With top at x 20 and cx 50,
        // right->x must be 69 or more.
        EXPECT_TRUE(left->x < top->x && right->x >= top->x + top->cx - 1) << Name(m);
        // The upper inner vertical lies between the top bar's bottom edge and the middle bar; the
        // lower one, on the next line, lies between the middle and bottom bars.
        EXPECT_TRUE(upper->y >= top->y + top->cy && upper->y + upper->cy <= middle->y) << Name(m);
        EXPECT_TRUE(lower->y >= middle->y + middle->cy && lower->y + lower->cy <= bottom->y) << Name(m);

        // The date styles stand from top to bottom in this order.
        langtest::Template date = langtest::ReadTemplate(TemplateModule(m), 717);
        // The date radios from top to bottom, checked pairwise with strictly rising y.
        const int order[] = {1447, 1443, 1445, 1441, 1442, 1448, 1444, 1446, 1440};
        // k + 1 < 9 gives eight comparisons for nine ids.
        for (size_t k = 0; k + 1 < sizeof order / sizeof order[0]; ++k) {
            const auto *above = find(date, order[k]), *below = find(date, order[k + 1]);
            ASSERT_TRUE(above && below) << Name(m);
            EXPECT_LT(above->y, below->y) << Name(m) << " date radio " << order[k] << " above " << order[k + 1];
        }
        // "Auto Refresh" stands below them.
        const auto* refresh = find(date, 1449);
        ASSERT_NE(refresh, nullptr);
        // 1440 is the last id in order, so the loop above has already asserted that it exists.
        EXPECT_GT(refresh->y, find(date, 1440)->y) << Name(m);

        // The picker's Auto and None buttons sit at the bottom right, below and right of
        // every colour cell.
        langtest::Template picker = langtest::ReadTemplate(TemplateModule(m), 782);
        // The picker's Auto and None buttons.
        for (int id : {5240, 5242}) {
            const auto* button = find(picker, id);
            ASSERT_NE(button, nullptr) << Name(m) << " id " << id;
            // The bottom edge must lie within 8 units of the template's bottom. With cy 60,
            // button->y + button->cy must be at least 52.
            EXPECT_GE(button->y + button->cy, picker.cy - 8) << Name(m) << " id " << id;
            // The right edge must pass the middle. With cx 254, button->x + button->cx must be at
            // least 127.
            EXPECT_GE(button->x + button->cx, picker.cx / 2) << Name(m) << " id " << id;
        }
    }
}

}  // namespace
