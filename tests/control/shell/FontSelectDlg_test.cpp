// The Font Select dialog of the English language module, driven by messages: its fields from
// a given format, what the boxes and lists change, what OK hands back and that Cancel ends
// with 2; the families it offers; and the preview it paints for each underline kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/FontSize.h"
#include "control/base/LangBinding.h"
#include "control/base/MemDC.h"
#include "control/base/SymbolGlyph.h"
#include "control/res/DialogIds.h"
#include "control/shell/FontSelectDlg.h"
#include "tests/control/shell/DialogDriver.h"

using namespace dialogdriver;

namespace {

class FontSelectDlgTest : public ::testing::Test {
protected:
    // The English module is bound from the program's folder and the system language set to match,
    // so every dialog in the suite loads English resources.
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
        UseModuleResources();
        SetUpControl();
        OverrideSystemLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    }
    static void TearDownTestSuite() {
        // Undone in reverse order: the language override goes first, then the module is freed.
        OverrideSystemLanguage(0);
        FreeResourceModule();
    }
};

bool Checked(HWND dialog, int id) {
    // Only BST_CHECKED counts; an indeterminate box reads as off.
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

CString SelectedText(HWND dialog, int id) {
    HWND list = ::GetDlgItem(dialog, id);
    const LRESULT item = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    // No selection comes back as an empty string, which the face tests read as no family shown.
    if (item == CB_ERR) return CString();
    wchar_t buffer[LF_FACESIZE + 8] = {};
    ::SendMessageW(list, CB_GETLBTEXT, (WPARAM)item, (LPARAM)buffer);
    return buffer;
}

std::vector<CString> FontItems(HWND dialog, int id) {
    HWND list = ::GetDlgItem(dialog, id);
    std::vector<CString> items;
    const LRESULT count = ::SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t buffer[LF_FACESIZE + 8] = {};
        ::SendMessageW(list, CB_GETLBTEXT, (WPARAM)i, (LPARAM)buffer);
        items.push_back(buffer);
    }
    return items;
}

// A user's choice in a drop-down list: the selection moves and the parent is told.
void Choose(HWND dialog, int id, int item) {
    // CB_SETCURSEL alone sends no notification, so the CBN_SELCHANGE a user's pick would raise is
    // sent by hand afterwards.
    HWND list = ::GetDlgItem(dialog, id);
    ::SendMessageW(list, CB_SETCURSEL, (WPARAM)item, 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)list);
}

// Which of the three underline boxes are on, as a bit each (single 1, double 2, dot 4).
int UnderlineBoxes(HWND dialog) {
    // Example: single and dot both on give 1 | 4 = 5; the format's underline codes differ, as 1, 2
    // and 3 in the format map to 1, 2 and 4 here.
    return (Checked(dialog, IDC_FONT_UNDERLINE_SINGLE) ? 1 : 0) | (Checked(dialog, IDC_FONT_UNDERLINE_DOUBLE) ? 2 : 0) |
           (Checked(dialog, IDC_FONT_UNDERLINE_DOT) ? 4 : 0);
}

}  // namespace

TEST_F(FontSelectDlgTest, OpensWithTheFieldsOfTheFormat) {
    struct Case {
        const char* what;
        int16_t size;
        uint8_t bold, italic, underline;
        const wchar_t* shownSize;
        int boxes;
    } cases[] = {
        {"double underline alone", 240, 0, 0, 2, L"12", 2},
        {"single underline, bold", 280, 1, 0, 1, L"14", 1},
        {"dots, italic", 200, 0, 1, 3, L"10", 4},
        {"no underline, bold italic", 720, 1, 1, 0, L"36", 0},
        {"a size between two steps shows the nearer", 225, 0, 0, 0, L"11", 0},
        {"a size at the midpoint of two steps shows the upper", 230, 0, 0, 0, L"12", 0},
        {"the same between 10 and 11 points", 210, 0, 0, 0, L"11", 0},
        {"a size above the last step shows the last", 9000, 0, 0, 0, L"288", 0},
    };
    // Sizes are in twentieths of a point, as 240 showing 12 and 720 showing 36 bear out; 225 is
    // 11.25 points and takes the nearer step 11, while 230 and 210 fall exactly between two steps
    // and take the upper one. 9000 is 450 points, past the last step of 288.
    for (const Case& c : cases) {
        CFontSelectDlg dialog;
        dialog.m_format.size = c.size;
        dialog.m_format.bold = c.bold;
        dialog.m_format.italic = c.italic;
        dialog.m_format.underline = c.underline;
        CString shownSize;
        bool bold = false, italic = false;
        int boxes = -1;
        const INT_PTR result = RunDialog(dialog, [&](HWND d) {
            shownSize = SelectedText(d, IDC_FONT_SIZE);
            bold = Checked(d, IDC_FONT_BOLD);
            italic = Checked(d, IDC_FONT_ITALIC);
            boxes = UnderlineBoxes(d);
            Click(d, IDOK);
        });
        EXPECT_EQ(result, IDOK) << c.what;
        EXPECT_EQ(shownSize, CString(c.shownSize)) << c.what;
        EXPECT_EQ(bold, c.bold != 0) << c.what;
        EXPECT_EQ(italic, c.italic != 0) << c.what;
        EXPECT_EQ(boxes, c.boxes) << c.what;
        // Untouched, OK hands the format back as it came, its own size included.
        EXPECT_EQ(dialog.m_format.size, c.size) << c.what;
        EXPECT_EQ(dialog.m_format.underline, c.underline) << c.what;
        EXPECT_EQ(dialog.m_format.bold, c.bold) << c.what;
    }
}

TEST_F(FontSelectDlgTest, SizeListRunsFromTheLargestStepDown) {
    CFontSelectDlg dialog;
    std::vector<CString> sizes;
    RunDialog(dialog, [&](HWND d) {
        sizes = FontItems(d, IDC_FONT_SIZE);
        Click(d, IDCANCEL);
    });
    // One item per size step, largest first: item 0 is step FontSizeCount() - 1 and the last item
    // is step 0, so choosing item 0 elsewhere picks the largest.
    ASSERT_EQ((int)sizes.size(), FontSizeCount());
    EXPECT_EQ(sizes.front(), FontSizeName(FontSizeCount() - 1));
    EXPECT_EQ(sizes.back(), FontSizeName(0));
}

TEST_F(FontSelectDlgTest, BoxesAndListsChangeTheFormatThatOkReturns) {
    CFontSelectDlg dialog;
    dialog.m_format.face = L"No Such Face";
    dialog.m_format.size = 230;
    dialog.m_format.underline = kUnderlineDouble;
    std::vector<int> boxes;
    CString faceShownFirst = L"?", chosenFace;
    RunDialog(dialog, [&](HWND d) {
        faceShownFirst = SelectedText(d, IDC_FONT_FACE);
        Click(d, IDC_FONT_UNDERLINE_DOUBLE);  // its own kind again: off
        // The three boxes act as one choice that can be cleared: 0 once double is clicked off, 4
        // after dot, 1 once single replaces dot.
        boxes.push_back(UnderlineBoxes(d));
        Click(d, IDC_FONT_UNDERLINE_DOT);
        boxes.push_back(UnderlineBoxes(d));
        Click(d, IDC_FONT_UNDERLINE_SINGLE);  // another kind replaces it
        boxes.push_back(UnderlineBoxes(d));
        Click(d, IDC_FONT_BOLD);
        Click(d, IDC_FONT_ITALIC);
        Click(d, IDC_FONT_ITALIC);
        Choose(d, IDC_FONT_SIZE, 0);  // the largest step
        Choose(d, IDC_FONT_FACE, 0);
        chosenFace = SelectedText(d, IDC_FONT_FACE);
        Click(d, IDOK);
    });
    EXPECT_EQ(faceShownFirst, CString()) << "a face no family has shows no selection";
    EXPECT_EQ(boxes, (std::vector<int>{0, 4, 1}));
    EXPECT_EQ(dialog.m_format.underline, kUnderlineSingle);
    EXPECT_EQ(dialog.m_format.bold, 1);
    EXPECT_EQ(dialog.m_format.italic, 0) << "a second click takes it away";
    // Item 0 of the size list is the last step, so its value is the one OK hands back.
    EXPECT_EQ(dialog.m_format.size, FontSizeValue(FontSizeCount() - 1));
    ASSERT_FALSE(chosenFace.IsEmpty()) << "the screen offers some family";
    // The chosen face is whatever the list's first item is, whichever families the screen has.
    EXPECT_EQ(dialog.m_format.face, chosenFace);
}

TEST_F(FontSelectDlgTest, AFaceNotChosenStaysAndCancelEndsWithTwo) {
    CFontSelectDlg dialog;
    dialog.m_format.face = L"No Such Face";
    dialog.m_format.bold = 0;
    // Bold is clicked and then Cancel pressed; the dialog ends with IDCANCEL, which is 2.
    const INT_PTR result = RunDialog(dialog, [&](HWND d) {
        Click(d, IDC_FONT_BOLD);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);

    CFontSelectDlg kept;
    kept.m_format.face = L"No Such Face";
    // OK without choosing a face hands back the unknown face as it was, not an empty one.
    RunDialog(kept, [&](HWND d) { Click(d, IDOK); });
    EXPECT_EQ(kept.m_format.face, CString(L"No Such Face"));
}

TEST_F(FontSelectDlgTest, OffersTrueTypeHorizontalTextFamiliesOnly) {
    struct Case {
        const wchar_t* face;
        BYTE charSet;
        DWORD type;
        bool offered;
    } cases[] = {
        {L"Arial", ANSI_CHARSET, TRUETYPE_FONTTYPE, true},
        {L"SimSun", GB2312_CHARSET, TRUETYPE_FONTTYPE, true},
        {L"MingLiU", CHINESEBIG5_CHARSET, TRUETYPE_FONTTYPE, true},
        {L"Some Font", DEFAULT_CHARSET, TRUETYPE_FONTTYPE, true},
        {L"Some Font", SYMBOL_CHARSET, TRUETYPE_FONTTYPE, true},
        {L"@SimSun", GB2312_CHARSET, TRUETYPE_FONTTYPE, false},
        {L"Courier", ANSI_CHARSET, RASTER_FONTTYPE, false},
        {L"Some Font", ANSI_CHARSET, DEVICE_FONTTYPE, false},
        {L"Some Font", RUSSIAN_CHARSET, TRUETYPE_FONTTYPE, false},
        {L"Some Font", SHIFTJIS_CHARSET, TRUETYPE_FONTTYPE, false},
        {L"Sym Phonetic", SYMBOL_CHARSET, TRUETYPE_FONTTYPE, false},
        {kSymbolFontFace, SYMBOL_CHARSET, TRUETYPE_FONTTYPE, false},
    };
    // Offered: TrueType faces in the ANSI, GB2312, Big5, default and symbol charsets. Not offered:
    // names starting with @, raster or device fonts, the Russian and Shift-JIS charsets, and the
    // two symbol faces listed last.
    for (const Case& c : cases) {
        // Only the charset and face name are set, the rest left zero; the type goes in beside it.
        LOGFONTW font{};
        font.lfCharSet = c.charSet;
        // lstrcpynW keeps at most LF_FACESIZE - 1 units and always ends the name with a null.
        lstrcpynW(font.lfFaceName, c.face, LF_FACESIZE);
        EXPECT_EQ(CFontSelectDlg::IsOfferedFamily(font, c.type), c.offered) << c.face;
    }

    CFontSelectDlg dialog;
    std::vector<CString> faces;
    RunDialog(dialog, [&](HWND d) {
        faces = FontItems(d, IDC_FONT_FACE);
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(faces.empty());
    // CString's ordering lets the set drop repeats, so equal sizes mean no face is listed twice.
    std::set<CString> distinct(faces.begin(), faces.end());
    EXPECT_EQ(distinct.size(), faces.size()) << "one item per family";
    // A leading @ marks a vertical face, and none may reach the list.
    for (const CString& face : faces) EXPECT_NE(face[0], L'@') << (const wchar_t*)face;
}

namespace {

// The preview of a format in a 400 x 120 white bitmap, as rows of dark pixels.
struct Preview {
    // One row per y, each with a flag per x that is true where the pixel is dark.
    std::vector<std::vector<bool>> dark;
    // The colour at the top left, read to see whether the preview filled its rectangle.
    COLORREF corner = 0;
    int Count() const {
        int n = 0;
        for (const auto& row : dark)
            for (bool b : row) n += b;
        return n;
    }
};

Preview Paint(const CCharFormat& format) {
    const int width = 400, height = 120;
    CMemDC dc(width, height, RGB(128, 128, 128));
    const RECT rect{0, 0, width, height};
    CFontSelectDlg::DrawPreview(dc.GetSafeHdc(), rect, format);
    Preview p;
    p.corner = ::GetPixel(dc.GetSafeHdc(), 0, 0);
    p.dark.assign(height, std::vector<bool>(width, false));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = ::GetPixel(dc.GetSafeHdc(), x, y);
            // Dark means the three channels sum below 300, an average under 100; mid grey at 128
            // each sums to 384 and white to 765, so neither counts.
            p.dark[y][x] = GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100;
        }
    return p;
}

// Rows holding dark pixels that the plain preview does not have, and the runs in each.
std::vector<std::pair<int, int>> AddedRows(const Preview& plain, const Preview& marked) {
    // Per row, a run is a stretch of pixels dark here but not in the plain preview; example: added
    // pixels at x 3 to 5 and at 9 give two runs.
    std::vector<std::pair<int, int>> rows;
    for (size_t y = 0; y < marked.dark.size(); ++y) {
        int runs = 0;
        bool in = false;
        bool any = false;
        for (size_t x = 0; x < marked.dark[y].size(); ++x) {
            const bool added = marked.dark[y][x] && !plain.dark[y][x];
            any |= added;
            // A run is counted where an added pixel follows one that was not added, or begins the
            // row.
            if (added && !in) ++runs;
            in = added;
        }
        // Rows with nothing added are left out, so the size of the result is the number of new
        // lines.
        if (any) rows.push_back({(int)y, runs});
    }
    return rows;
}

}  // namespace

TEST_F(FontSelectDlgTest, PreviewShowsTheUnderlineKindAndTheWeight) {
    CCharFormat format;
    // 480 twentieths is 24 points.
    format.face = L"Tahoma";
    format.size = 480;
    const Preview plain = Paint(format);
    ASSERT_GT(plain.Count(), 0) << "the face name is drawn";
    EXPECT_EQ(plain.corner, RGB(255, 255, 255)) << "the rectangle is filled white";

    format.underline = kUnderlineSingle;
    const auto single = AddedRows(plain, Paint(format));
    ASSERT_EQ(single.size(), 1u) << "one line";
    EXPECT_EQ(single[0].second, 1) << "unbroken";

    format.underline = kUnderlineDouble;
    const auto twice = AddedRows(plain, Paint(format));
    ASSERT_EQ(twice.size(), 2u) << "two lines";
    // The second line lies two rows below the first, with one row between them.
    EXPECT_EQ(twice[1].first - twice[0].first, 2);
    EXPECT_EQ(twice[0].first, single[0].first) << "the first where the single line is";

    format.underline = kUnderlineDots;
    const auto dots = AddedRows(plain, Paint(format));
    ASSERT_FALSE(dots.empty());
    // The row with the most runs is the dot row; Tahoma has six characters, so six runs.
    int most = 0;
    for (const auto& row : dots) most = std::max(most, row.second);
    EXPECT_EQ(most, format.face.GetLength()) << "one dot under each character";
    EXPECT_GE(dots.front().first, single[0].first - 1) << "the dots sit below the text";

    format.underline = kUnderlineNone;
    format.bold = 1;
    EXPECT_GT(Paint(format).Count(), plain.Count()) << "bold draws heavier strokes";
    format.bold = 0;
    // The count returns exactly to the plain one once bold is off, so the painting depends on the
    // format alone.
    EXPECT_EQ(Paint(format).Count(), plain.Count());
}
