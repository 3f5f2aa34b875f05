// The Split Cell and cell border dialogs, run modally from the English language module's
// templates and answered through the framework's dialog hook.
#include <gtest/gtest.h>
#include "tests/support/FakeDialogs.h"

#include "control/ControlSetup.h"

#include <iterator>
#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/res/DialogIds.h"
#include "control/text/CellBorderDlg.h"
#include "control/text/SplitCellDlg.h"
#include "control/StandardUserPort.h"
#include "platform/Dc.h"
#include "tests/control/text/TableFixture.h"

namespace {

// Sends the notification a clicked button gives its parent; SendMessage runs the dialog's handler
// before returning.
void Click(CDialog& d, int id) {
    ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(d, id));
}

// Picks the entry of a drop-down list as a person does: the selection, then its confirmation.
void Pick(CDialog& d, int id, int index) {
    // Setting the selection with CB_SETCURSEL sends no notification, so the confirmation is sent
    // to the dialog by hand.
    HWND list = ::GetDlgItem(d, id);
    ::SendMessageW(list, CB_SETCURSEL, (WPARAM)index, 0);
    ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), (LPARAM)list);
}

std::vector<std::wstring> Items(CDialog& d, int id) {
    HWND list = ::GetDlgItem(d, id);
    std::vector<std::wstring> items;
    const int count = (int)::SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        // An entry of 64 or more characters would not fit the buffer, so it is collected as an
        // empty string instead.
        if (::SendMessageW(list, CB_GETLBTEXTLEN, i, 0) < 64) ::SendMessageW(list, CB_GETLBTEXT, i, (LPARAM)text);
        items.push_back(text);
    }
    return items;
}

int Selected(CDialog& d, int id) {
    // CB_GETCURSEL gives -1 when no entry is selected.
    return (int)::SendDlgItemMessageW(d, id, CB_GETCURSEL, 0, 0);
}

std::wstring Caption(CDialog& d) {
    // A longer caption is cut to 127 characters.
    wchar_t text[128] = {};
    ::GetWindowTextW(d, text, 128);
    return text;
}

// An owner-drawn control of a dialog painted into a bitmap of its size, through the dialog's
// own WM_DRAWITEM handling.
class ItemPicture {
public:
    // A button control drawn whole, at the size of its client rectangle.
    ItemPicture(CDialog& d, int id) : ItemPicture(d, id, ODT_BUTTON, 0, 0, 0) {}
    // An entry of an owner-drawn list is width x height pixels; a control, its own size (0, 0).
    ItemPicture(CDialog& d, int id, UINT type, UINT entry, int width, int height) {
        HWND item = ::GetDlgItem(d, id);
        RECT r{};
        ::GetClientRect(item, &r);
        // A width or height of 0 takes the control's own client size.
        m_width = width ? width : r.right;
        m_height = height ? height : r.bottom;
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        // The bitmap is made compatible with the screen rather than the memory DC, whose initial
        // bitmap is monochrome, so the drawn colours survive.
        m_bitmap = ::CreateCompatibleBitmap(screen, m_width, m_height);
        ::ReleaseDC(nullptr, screen);
        // The DC's original bitmap is kept so the destructor can put it back before deleting this
        // one.
        m_old = ::SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, m_width, m_height};
        ::FillRect(m_dc, &all, (HBRUSH)::GetStockObject(GRAY_BRUSH));
        // Filled as for a complete redraw of the control; for a combo box itemID names the list
        // entry to draw.
        DRAWITEMSTRUCT draw{};
        draw.CtlType = type;
        draw.CtlID = (UINT)id;
        draw.itemID = entry;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.hwndItem = item;
        draw.hDC = m_dc;
        draw.rcItem = all;
        ::SendMessageW(d, WM_DRAWITEM, (WPARAM)id, (LPARAM)&draw);
    }
    // The bitmap is selected out first, since a bitmap still selected into a DC cannot be deleted.
    ~ItemPicture() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // How many pixels of the rectangle have the colour.
    int Count(COLORREF colour, int x0, int y0, int x1, int y1) const {
        // The rectangle is half-open: x runs from x0 to x1 - 1 and y from y0 to y1 - 1.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) == colour;
        return n;
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    int m_width = 0, m_height = 0;
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class TableDialogsTest : public TableFixture {
protected:
    // The dialogs load their templates from the English module found beside the test program; an
    // assertion failing here aborts the test before it runs.
    void SetUp() override {
        TableFixture::SetUp();
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()))
            << "the English language module beside the test program";
        UseModuleResources();
    }
    void TearDown() override {
        // The hook is cleared first, so no later dialog is answered by a lambda whose captured
        // locals are gone; the rest is undone in the reverse order of SetUp.
        AfxSetDialogHook(nullptr);
        SetUpControlWithoutDialogs();
        FreeResourceModule();
        TableFixture::TearDown();
    }
};

TEST_F(TableDialogsTest, SplitCellOffersTheChoicesAndGivesBackTheChosenOnes) {
    struct Case {
        std::vector<uint16_t> rows, columns;
        std::vector<std::wstring> rowItems, columnItems;
        int pickRow, pickColumn;  // -1: leave the preselected entry
        bool ok;
        int wantRows, wantColumns;
    } cases[] = {
        // A cell four rows high, in a table with room for three more columns.
        {{1, 2, 4}, {1, 2, 3}, {L"1", L"2", L"4"}, {L"1", L"2", L"3"}, 2, 1, true, 4, 2},
        // One choice only: it is preselected.
        {{1}, {1, 2}, {L"1"}, {L"1", L"2"}, -1, -1, true, 1, 1},
        // A list without entries gives 1.
        {{}, {1, 3}, {}, {L"1", L"3"}, -1, 1, true, 1, 3},
        // Cancel gives nothing back.
        {{1, 2}, {1, 2}, {L"1", L"2"}, {L"1", L"2"}, 1, 1, false, 1, 1},
    };
    for (const Case& c : cases) {
        CSplitCellDlg dlg;
        dlg.SetChoices(c.rows, c.columns);
        std::wstring caption;
        std::vector<std::wstring> rowItems, columnItems;
        // -2 differs from the -1 an empty list returns, so a hook that never ran cannot pass for
        // an empty list.
        int rowSelected = -2, columnSelected = -2;
        // Runs once the dialog is up: the lists and selections are read before anything is picked,
        // then the dialog is closed with OK or Cancel.
        AfxSetDialogHook([&](CDialog& d) {
            caption = Caption(d);
            rowItems = Items(d, IDC_SPLIT_ROWS);
            columnItems = Items(d, IDC_SPLIT_COLUMNS);
            rowSelected = Selected(d, IDC_SPLIT_ROWS);
            columnSelected = Selected(d, IDC_SPLIT_COLUMNS);
            if (c.pickRow >= 0) Pick(d, IDC_SPLIT_ROWS, c.pickRow);
            if (c.pickColumn >= 0) Pick(d, IDC_SPLIT_COLUMNS, c.pickColumn);
            Click(d, c.ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), c.ok ? IDOK : IDCANCEL);
        EXPECT_EQ(caption, L"Split Cell");
        EXPECT_EQ(rowItems, c.rowItems);
        EXPECT_EQ(columnItems, c.columnItems);
        // A list with entries opens with its first entry selected; the empty row list has none.
        EXPECT_EQ(rowSelected, c.rows.empty() ? -1 : 0);
        EXPECT_EQ(columnSelected, 0);
        // In the first case picking index 2 of the rows gives 4 and index 1 of the columns gives
        // 2; after Cancel both read 1.
        EXPECT_EQ(dlg.GetRows(), c.wantRows);
        EXPECT_EQ(dlg.GetColumns(), c.wantColumns);
    }
}

TEST_F(TableDialogsTest, TheBorderDialogOffersOnlyTheLinesTheSelectionHas) {
    const int bars[] = {IDC_BORDER_BAR_HORZ, IDC_BORDER_BAR_VERT_UPPER, IDC_BORDER_BAR_VERT_LOWER};
    const int radios[] = {IDC_BORDER_ALL,          IDC_BORDER_ALL_HLINES, IDC_BORDER_HORIZONTALS,
                          IDC_BORDER_ALL_VLINES,   IDC_BORDER_VERTICALS,  IDC_BORDER_OUTER,
                          IDC_BORDER_UPPER_BOTTOM, IDC_BORDER_LEFT_RIGHT, IDC_BORDER_RIGHT};
    struct Case {
        const char* what;
        int32_t rows, columns;  // the flags: several rows, several columns
        bool barShown[3];
        bool radioEnabled[9];
        int startsOn;
    } cases[] = {
        {"single cell",
         0,
         0,
         {false, false, false},
         {false, false, false, false, false, true, true, true, true},
         IDC_BORDER_OUTER},
        {"one row, three columns",
         0,
         1,
         {false, true, true},
         {true, false, false, true, true, true, true, true, true},
         IDC_BORDER_ALL},
        {"one column, two rows",
         1,
         0,
         {true, false, false},
         {true, true, true, false, false, true, true, true, true},
         IDC_BORDER_ALL},
        {"a block", 1, 1, {true, true, true}, {true, true, true, true, true, true, true, true, true}, IDC_BORDER_ALL},
    };
    for (const Case& c : cases) {
        CCellBorderDlg dlg;
        // The flags say whether the selection has inner horizontal and inner vertical lines; the
        // expected bars and radio buttons follow them case by case.
        dlg.m_borders.hasInnerHorizontal = c.rows;
        dlg.m_borders.hasInnerVertical = c.columns;
        // The top line's style 5 is shown as list index 4: across these tests the list index is
        // the style less one.
        dlg.m_borders.top.style = 5;  // the style list shows the top line for both starting kinds
        std::vector<bool> shown, enabled;
        std::vector<int> checked;
        std::wstring caption;
        std::vector<std::wstring> styles;
        int styleSelected = -2, itemHeight = 0;
        AfxSetDialogHook([&](CDialog& d) {
            caption = Caption(d);
            for (int id : bars)
                shown.push_back((::GetWindowLongPtrW(::GetDlgItem(d, id), GWL_STYLE) & WS_VISIBLE) != 0);
            for (int id : radios) enabled.push_back(::IsWindowEnabled(::GetDlgItem(d, id)) != FALSE);
            // Every id from IDC_BORDER_ALL to IDC_BORDER_RIGHT is checked, so exactly one button
            // in that range may be checked for the test to pass.
            for (int id = IDC_BORDER_ALL; id <= IDC_BORDER_RIGHT; ++id)
                if (d.IsDlgButtonChecked(id)) checked.push_back(id);
            styles = Items(d, IDC_BORDER_STYLE);
            itemHeight = (int)::SendDlgItemMessageW(d, IDC_BORDER_STYLE, CB_GETITEMHEIGHT, 0, 0);
            styleSelected = Selected(d, IDC_BORDER_STYLE);
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.what;
        EXPECT_EQ(caption, L"Table cell border properties");
        EXPECT_EQ(shown, std::vector<bool>(c.barShown, c.barShown + 3)) << c.what;
        EXPECT_EQ(enabled, std::vector<bool>(c.radioEnabled, c.radioEnabled + 9)) << c.what;
        EXPECT_EQ(checked, std::vector<int>{c.startsOn}) << c.what;
        // Thirteen styles, from none to the seventh; each entry is drawn 32 pixels high.
        ASSERT_EQ(styles.size(), 13u);
        EXPECT_EQ(styles.front(), L"LNSTYLE_NONE");
        EXPECT_EQ(styles[2], L"LNSTYLE_DASH");
        EXPECT_EQ(styles.back(), L"LNSTYLE_7");
        EXPECT_EQ(styleSelected, 4) << c.what;
        EXPECT_EQ(itemHeight, 32);
    }
}

TEST_F(TableDialogsTest, AStyleReachesEveryLineOfTheChosenSelection) {
    // One bit per line, in the order of the lines array below: bit i belongs to lines[i].
    enum { T = 1, H = 2, B = 4, L = 8, V = 16, R = 32 };
    struct Case {
        int clicked;  // a radio button or a preview bar
        int32_t kind;
        int checked;
        unsigned lines;
    } cases[] = {
        {IDC_BORDER_ALL, kSelectAll, IDC_BORDER_ALL, T | H | B | L | V | R},
        {IDC_BORDER_OUTER, kSelectOuter, IDC_BORDER_OUTER, T | B | L | R},
        {IDC_BORDER_ALL_HLINES, kSelectAllHorizontal, IDC_BORDER_ALL_HLINES, T | H | B},
        {IDC_BORDER_UPPER_BOTTOM, kSelectTopBottom, IDC_BORDER_UPPER_BOTTOM, T | B},
        {IDC_BORDER_ALL_VLINES, kSelectAllVertical, IDC_BORDER_ALL_VLINES, L | V | R},
        {IDC_BORDER_LEFT_RIGHT, kSelectLeftRight, IDC_BORDER_LEFT_RIGHT, L | R},
        {IDC_BORDER_UPPER, kSelectTop, IDC_BORDER_UPPER, T},
        {IDC_BORDER_HORIZONTALS, kSelectInnerHorizontal, IDC_BORDER_HORIZONTALS, H},
        {IDC_BORDER_BOTTOM, kSelectBottom, IDC_BORDER_BOTTOM, B},
        {IDC_BORDER_LEFT, kSelectLeft, IDC_BORDER_LEFT, L},
        {IDC_BORDER_VERTICALS, kSelectInnerVertical, IDC_BORDER_VERTICALS, V},
        {IDC_BORDER_RIGHT, kSelectRight, IDC_BORDER_RIGHT, R},
        // A preview bar is the same as its radio button.
        {IDC_BORDER_BAR_TOP, kSelectTop, IDC_BORDER_UPPER, T},
        {IDC_BORDER_BAR_HORZ, kSelectInnerHorizontal, IDC_BORDER_HORIZONTALS, H},
        {IDC_BORDER_BAR_BOTTOM, kSelectBottom, IDC_BORDER_BOTTOM, B},
        {IDC_BORDER_BAR_LEFT, kSelectLeft, IDC_BORDER_LEFT, L},
        {IDC_BORDER_BAR_RIGHT, kSelectRight, IDC_BORDER_RIGHT, R},
        {IDC_BORDER_BAR_VERT_UPPER, kSelectInnerVertical, IDC_BORDER_VERTICALS, V},
        {IDC_BORDER_BAR_VERT_LOWER, kSelectInnerVertical, IDC_BORDER_VERTICALS, V},
    };
    const int barIds[] = {IDC_BORDER_BAR_TOP,       IDC_BORDER_BAR_HORZ,  IDC_BORDER_BAR_BOTTOM,
                          IDC_BORDER_BAR_LEFT,      IDC_BORDER_BAR_RIGHT, IDC_BORDER_BAR_VERT_UPPER,
                          IDC_BORDER_BAR_VERT_LOWER};
    // The bars in barIds order, mapped to their line bits; both vertical bars stand for the inner
    // vertical lines.
    const unsigned barLines[] = {T, H, B, L, R, V, V};
    for (const Case& c : cases) {
        CCellBorderDlg dlg;
        // Only the inner horizontal line starts at style 7, so the style list shows index 6 when
        // that line is selected and index 1, from the default style 2, otherwise.
        dlg.m_borders.innerHorizontal.style = 7;  // shown when a kind stands for it
        int32_t kind = 0;
        std::vector<int> checked;
        int styleShown = -2;
        std::vector<bool> redFrames;
        AfxSetDialogHook([&](CDialog& d) {
            Click(d, c.clicked);
            kind = dlg.GetSelectionKind();
            for (int id = IDC_BORDER_ALL; id <= IDC_BORDER_RIGHT; ++id)
                if (d.IsDlgButtonChecked(id)) checked.push_back(id);
            styleShown = Selected(d, IDC_BORDER_STYLE);
            // Index 2 is style 3, which every line of the selection must take; lines outside it
            // keep their starting style.
            Pick(d, IDC_BORDER_STYLE, 2);  // the dash
            for (int id : barIds) {
                ItemPicture bar(d, id);
                // A red pixel in a bar's top-left corner marks a bar whose line belongs to the
                // chosen selection.
                redFrames.push_back(bar.At(0, 0) == kRed);
            }
            Click(d, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(kind, c.kind) << c.clicked;
        EXPECT_EQ(checked, std::vector<int>{c.checked}) << c.clicked;
        EXPECT_EQ(styleShown, c.kind == kSelectInnerHorizontal ? 6 : 1) << c.clicked;
        const CCellBorders& b = dlg.m_borders;
        const CBorderLine* lines[] = {&b.top, &b.innerHorizontal, &b.bottom, &b.left, &b.innerVertical, &b.right};
        // The starting styles: 2 for every line but the inner horizontal one, set to 7 above.
        const int32_t before[] = {2, 7, 2, 2, 2, 2};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(lines[i]->style, (c.lines & (1u << i)) ? 3 : before[i]) << c.clicked << " line " << i;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(redFrames[(size_t)i], (c.lines & barLines[i]) != 0) << c.clicked << " bar " << barIds[i];
    }
}

TEST_F(TableDialogsTest, TheColourButtonAsksThePickerBelowItself) {
    struct Case {
        bool ok;
        COLORREF chosen;
    } cases[] = {{true, RGB(170, 85, 255)}, {false, RGB(170, 85, 255)}};
    for (const Case& c : cases) {
        CCellBorderDlg dlg;
        dlg.m_borders.left.colour = kBlue;
        POINT at{}, wanted{};
        COLORREF preset = 0;
        int asked = 0;
        CFakeDialogs dialogs;
        // The fake picker stands in for the real one while installed is in scope; it records where
        // it was asked to open and with which colour.
        CScopedDialogs installed(dialogs);
        dialogs.pickColourAt = [&](POINT point, COLORREF initial, COLORREF& colour) {
            ++asked;
            at = point;
            preset = initial;
            colour = c.chosen;
            return c.ok;
        };
        COLORREF shownBefore = 0, shownAfter = 0;
        AfxSetDialogHook([&](CDialog& d) {
            // Left and right are selected first, so the colour chosen must reach those two lines
            // alone.
            Click(d, IDC_BORDER_LEFT_RIGHT);
            RECT r{};
            ::GetWindowRect(::GetDlgItem(d, IDC_BORDER_COLOR), &r);
            // The picker is expected at the button's left edge, 4 pixels below its bottom, in
            // screen coordinates.
            wanted = {r.left, r.bottom + 4};
            // Pixel (4, 4) lies inside the button's face, which is drawn in the colour of the
            // selection.
            shownBefore = ItemPicture(d, IDC_BORDER_COLOR).At(4, 4);
            Click(d, IDC_BORDER_COLOR);
            shownAfter = ItemPicture(d, IDC_BORDER_COLOR).At(4, 4);
            Click(d, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(preset, kBlue);
        EXPECT_EQ(at.x, wanted.x);
        EXPECT_EQ(at.y, wanted.y);
        EXPECT_EQ(shownBefore, kBlue);
        const COLORREF want = c.ok ? c.chosen : kBlue;
        EXPECT_EQ(shownAfter, want);
        EXPECT_EQ(dlg.m_borders.left.colour, want);
        // The right line had no colour of its own set, so after a refused pick it keeps the
        // default.
        EXPECT_EQ(dlg.m_borders.right.colour, c.ok ? c.chosen : CBorderLine().colour);
        EXPECT_EQ(dlg.m_borders.top.colour, CBorderLine().colour);
        EXPECT_EQ(dlg.m_borders.innerVertical.colour, CBorderLine().colour);
    }
}

TEST_F(TableDialogsTest, ABarWithoutALineShowsNoneInstead) {
    CCellBorderDlg dlg;
    dlg.m_borders.top = CBorderLine(kBorderNone, kBlue);
    dlg.m_borders.bottom = CBorderLine(kBorderThin, kBlue);
    int noneAtEnds = -1, noneBlackInside = -1, lineAtEnds = -1, width = 0;
    AfxSetDialogHook([&](CDialog& d) {
        ItemPicture none(d, IDC_BORDER_BAR_TOP);
        ItemPicture line(d, IDC_BORDER_BAR_BOTTOM);
        width = none.Width();
        const int mid = none.Height() / 2, w = none.Width();
        // The ends of the middle row, inside the frame: a line reaches them, the word does not.
        noneAtEnds = none.Count(kBlue, 1, mid, 4, mid + 1) + none.Count(kBlue, w - 4, mid, w - 1, mid + 1);
        lineAtEnds = line.Count(kBlue, 1, mid, 4, mid + 1) + line.Count(kBlue, w - 4, mid, w - 1, mid + 1);
        // The word is black, in the middle of the bar.
        noneBlackInside = none.Count(kBlack, w / 4, 1, 3 * w / 4, none.Height() - 1);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_GT(width, 10);
    EXPECT_EQ(noneAtEnds, 0);
    EXPECT_EQ(lineAtEnds, 6);
    EXPECT_GT(noneBlackInside, 0);
}

TEST_F(TableDialogsTest, TheStyleListDrawsTheLineOfEachEntry) {
    // Black pixels in the middle row and in the whole entry: no line but the word for the
    // first entry, gaps in the dash, full rows for the widest line.
    struct Case {
        UINT entry;
        bool fullRow;
        int minRows, maxRows;  // rows that hold black pixels
    } cases[] = {
        {0, false, 1, 64},   // "None"
        {1, true, 1, 1},     // thin solid
        {2, false, 1, 1},    // dash
        {12, true, 15, 17},  // 16 pixels wide
    };
    CCellBorderDlg dlg;
    std::vector<int> blackInMiddle, rowsWithBlack;
    int whiteCorner = 0;
    // Entries are drawn at 120 x 32 pixels, the list's item height.
    constexpr int kWidth = 120, kHeight = 32;
    AfxSetDialogHook([&](CDialog& d) {
        for (const Case& c : cases) {
            ItemPicture entry(d, IDC_BORDER_STYLE, ODT_COMBOBOX, c.entry, kWidth, kHeight);
            blackInMiddle.push_back(entry.Count(kBlack, 0, kHeight / 2, kWidth, kHeight / 2 + 1));
            int rows = 0;
            for (int y = 0; y < kHeight; ++y) rows += entry.Count(kBlack, 0, y, kWidth, y + 1) > 0;
            rowsWithBlack.push_back(rows);
            // Each entry's background is white, so its top-left corner counts once per case.
            whiteCorner += entry.At(0, 0) == RGB(255, 255, 255);
        }
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(blackInMiddle.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (c.fullRow)
            EXPECT_EQ(blackInMiddle[i], kWidth) << c.entry;
        else
            EXPECT_LT(blackInMiddle[i], kWidth) << c.entry;
        EXPECT_GE(rowsWithBlack[i], c.minRows) << c.entry;
        EXPECT_LE(rowsWithBlack[i], c.maxRows) << c.entry;
    }
    EXPECT_GT(blackInMiddle[0], 0);  // the word crosses the middle
    EXPECT_GT(blackInMiddle[2], kWidth / 3);
    EXPECT_EQ(whiteCorner, (int)std::size(cases));
}

TEST_F(TableDialogsTest, TheInstalledDialogsSplitAndEditARealTable) {
    // The control's own dialogs; the table's page records the undo steps.
    SetUpControl();
    int& undos = m_doc.page().undoSteps;
    undos = 0;

    // Split the top-left cell of a 2 x 2 table into two rows.
    auto t = Table(2, 2);
    t->SetCellSelection(CCellCoord(0, 0), CCellCoord(0, 0));
    UINT shownTemplate = 0;
    AfxSetDialogHook([&](CDialog& d) {
        shownTemplate = d.GetTemplateId();
        Pick(d, IDC_SPLIT_ROWS, 1);
        Click(d, IDOK);
    });
    ASSERT_TRUE(t->SplitCell());
    EXPECT_EQ(shownTemplate, (UINT)IDD_SPLIT_CELL);
    // Each span reads as first row, column to last row, column; the split turns the two rows into
    // three, the neighbouring cell spanning two of them.
    EXPECT_EQ(Spans(*t), "0,0-0,0 0,1-1,1 1,0-1,0 2,0-2,0 2,1-2,1");
    EXPECT_TRUE(GridIsSound(*t));
    // Cancel splits nothing.
    AfxSetDialogHook([&](CDialog& d) {
        Pick(d, IDC_SPLIT_COLUMNS, 1);
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(t->SplitCell());
    EXPECT_EQ(Spans(*t), "0,0-0,0 0,1-1,1 1,0-1,0 2,0-2,0 2,1-2,1");

    // Dashed outer borders for a 2 x 3 block.
    auto b = Table(2, 3);
    // Corners given in reverse still select the whole 2 x 3 block.
    b->SetCellSelection(CCellCoord(1, 2), CCellCoord(0, 0));
    struct Step {
        const char* what;
        int kindButton;  // 0: leave the selection as it opens
        int style;       // 0: leave the style
        int end;
        bool changed;
        int undos;
    } steps[] = {
        {"OK without a change", 0, 0, IDOK, false, 0},
        {"Cancel after a change", IDC_BORDER_OUTER, 3, IDCANCEL, false, 0},
        {"dashed outer lines", IDC_BORDER_OUTER, 3, IDOK, true, 1},
        {"the same again", IDC_BORDER_OUTER, 3, IDOK, false, 1},
    };
    for (const Step& s : steps) {
        AfxSetDialogHook([&](CDialog& d) {
            shownTemplate = d.GetTemplateId();
            if (s.kindButton) Click(d, s.kindButton);
            // Style 0 means untouched, so the list index is the wanted style less one: 3 picks
            // index 2, the dash.
            if (s.style) Pick(d, IDC_BORDER_STYLE, s.style - 1);
            Click(d, s.end);
        });
        EXPECT_EQ(b->EditBorders(), s.changed) << s.what;
        EXPECT_EQ(shownTemplate, (UINT)IDD_CELL_BORDER);
        EXPECT_EQ(undos, s.undos) << s.what;
        // Once the change is applied the outer lines are style 3; the inner lines, rows 1 and
        // columns 1 and 2, keep style 2 in every step.
        const int32_t outer = s.undos ? 3 : 2;
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(b->GetHorizontalLine(0, c)->style, outer) << s.what;
            EXPECT_EQ(b->GetHorizontalLine(2, c)->style, outer) << s.what;
            EXPECT_EQ(b->GetHorizontalLine(1, c)->style, 2) << s.what;
        }
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(b->GetVerticalLine(r, 0)->style, outer) << s.what;
            EXPECT_EQ(b->GetVerticalLine(r, 3)->style, outer) << s.what;
            EXPECT_EQ(b->GetVerticalLine(r, 1)->style, 2) << s.what;
            EXPECT_EQ(b->GetVerticalLine(r, 2)->style, 2) << s.what;
        }
    }
}

TEST_F(TableDialogsTest, APersonColoursTheOuterBordersThroughTheInstalledPicker) {
    // The control's own dialogs, worked with the mouse: the colour button of the border
    // dialog opens the colour picker below itself, and the cell clicked there colours every
    // outer line of a 2 x 3 block.
    SetUpControl();
    auto b = Table(2, 3);
    b->SetCellSelection(CCellCoord(1, 2), CCellCoord(0, 0));
    const COLORREF chosen = RGB(170, 85, 255);  // cell 39 of the picker
    const COLORREF before = b->GetHorizontalLine(1, 0)->colour;

    // A left click of the mouse in the middle of a window, as the window receives it.
    auto clickWindow = [](HWND window, HWND target) {
        // Posts a press and release at the window's centre, in the target's client coordinates;
        // posted messages wait for whichever message loop runs next.
        RECT r{};
        ::GetWindowRect(window, &r);
        POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ScreenToClient(target, &at);
        ::PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        ::PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    };
    bool pickerClosed = false, borderDialog = false;
    RECT pickerAt{}, button{};
    COLORREF shown = 0;
    AfxSetDialogHook([&](CDialog& d) {
        HWND dialog = d.GetSafeHwnd();
        // The hook is called for every modal dialog, including the picker that opens inside the
        // border dialog; its branch posts the click on cell 39 and returns so the picker's loop
        // can handle it.
        if (d.GetTemplateId() == (UINT)IDD_COLOR_PICK) {
            ::GetWindowRect(dialog, &pickerAt);
            // The picker holds the mouse capture: the click reaches the picker itself.
            clickWindow(::GetDlgItem(dialog, IDC_COLOR_CELL_FIRST + 39), dialog);
            return;
        }
        if (d.GetTemplateId() != (UINT)IDD_CELL_BORDER) return;
        borderDialog = true;
        Click(d, IDC_BORDER_OUTER);
        ::GetWindowRect(::GetDlgItem(dialog, IDC_BORDER_COLOR), &button);
        HWND colour = ::GetDlgItem(dialog, IDC_BORDER_COLOR);
        clickWindow(colour, colour);
        // The click opens the picker, whose own loop runs inside this one; wait until the
        // button shows the colour chosen there.
        const DWORD deadline = ::GetTickCount() + 5000;
        while (!pickerClosed && ::GetTickCount() < deadline) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (!::IsDialogMessageW(dialog, &msg)) {
                    ::TranslateMessage(&msg);
                    ::DispatchMessageW(&msg);
                }
            }
            shown = ItemPicture(d, IDC_BORDER_COLOR).At(4, 4);
            pickerClosed = shown == chosen;
            ::Sleep(10);
        }
        // Cancel if the colour never arrived, so a failure ends the dialog instead of leaving it
        // open.
        Click(d, pickerClosed ? IDOK : IDCANCEL);
    });
    // Colouring the outer lines is a change, so EditBorders reports true.
    EXPECT_TRUE(b->EditBorders());
    ASSERT_TRUE(borderDialog) << "the border dialog did not open";
    ASSERT_TRUE(pickerClosed) << "the colour button's picker did not give its colour back (the button shows "
                              << std::hex << shown << ")";
    EXPECT_EQ(pickerAt.left, button.left) << "the picker opens below the button";
    EXPECT_EQ(pickerAt.top, button.bottom + 4);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(b->GetHorizontalLine(0, c)->colour, chosen) << "top, column " << c;
        EXPECT_EQ(b->GetHorizontalLine(2, c)->colour, chosen) << "bottom, column " << c;
        EXPECT_EQ(b->GetHorizontalLine(1, c)->colour, before) << "inner, column " << c;
    }
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(b->GetVerticalLine(r, 0)->colour, chosen) << "left, row " << r;
        EXPECT_EQ(b->GetVerticalLine(r, 3)->colour, chosen) << "right, row " << r;
        EXPECT_EQ(b->GetVerticalLine(r, 1)->colour, before) << "inner, row " << r;
    }
}

}  // namespace
