// Pictures of board elements and their export fragments: thumbnails, picture files, the
// HTML <img> fragment and the RTF shape and picture fragments, rendered for real through
// the element's own drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "BoardTestWorld.h"
#include "control/base/FileUtil.h"
#include "control/base/MemDC.h"
#include "control/base/Units.h"
#include "control/drawing/BoardElementExport.h"
#include "control/drawing/PresetShape.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/File.h"

namespace {

// kInk is compared straight against GetPixel results, so each picture and thumbnail check below
// asks for exactly this COLORREF and no near shade.
constexpr COLORREF kInk = RGB(200, 0, 0);

// A box that paints its rectangle in one colour and records how it was asked to draw.
class PaintedBox : public CBoardElement {
public:
    PaintedBox(CDocContext* doc, CRect r) : CBoardElement(doc, nullptr) { SetRect(r.left, r.top, r.right, r.bottom); }
    // Draw converts its twips rectangle to device pixels for the given zoom and then adds the
    // offsets, so a caller that wants the element at the picture's corner must pass offsets that
    // cancel the element's own position; the four fields after it keep what the last call asked
    // for.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) override {
        const CRect px = RectTwipsToPixels(pDC, zoom, x, y, x + cx, y + cy);
        pDC->FillSolidRect(px.left + xOffset, px.top + yOffset, px.Width(), px.Height(), kInk);
        drawnZoom = zoom;
        drawnOffset = CPoint(xOffset, yOffset);
        drawnFlag = flag;
        hadContext = tc != nullptr;
    }
    // The starting values differ from what the tests expect after drawing (zoom 1 or a thumbnail
    // zoom, flag 0 or 1, a context present), so a Draw that never ran fails the checks.
    double drawnZoom = 0;
    CPoint drawnOffset{0, 0};
    int drawnFlag = -1;
    bool hadContext = false;
};

// The expected pixel sizes and the twips goals in the RTF tests depend on the screen's vertical
// dots per inch, read here from the desktop DC and released at once.
int ScreenDpi() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi;
}

// The smallest twips that come to `px` pixels on the screen at zoom 1.
int TwipsFor(int px) {
    const int dpi = ScreenDpi();
    // Integer ceiling of px * 1440 / dpi, so the twips convert back to at least px pixels; at 96
    // dpi one pixel is 15 twips and TwipsFor(50) is 750.
    return (px * 1440 + dpi - 1) / dpi;
}

// A folder of its own in the temporary folder, removed with what is in it at the end.
struct ScratchFolder {
    ScratchFolder() {
        // GetTempDir is joined without a separator, as TempJpegs does, and the new GUID string
        // keeps each folder apart from others.
        path = GetTempDir() + L"export-" + NewGuidString();
        CreateDirectoryW(path, nullptr);
    }
    ~ScratchFolder() {
        WIN32_FIND_DATAW data;
        // The p.files subfolder is emptied and removed before the folder itself, because a
        // directory still holding files or folders cannot be removed; only plain files are
        // deleted, which covers the .bmp and .jpg files these tests write.
        for (const wchar_t* sub : {L"\\p.files", L""}) {
            CString dir = path + sub;
            HANDLE find = FindFirstFileW(dir + L"\\*", &data);
            if (find != INVALID_HANDLE_VALUE) {
                do {
                    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW(dir + L"\\" + data.cFileName);
                } while (FindNextFileW(find, &data));
                FindClose(find);
            }
            RemoveDirectoryW(dir);
        }
    }
    CString path;
};

std::string ReadAll(FILE* file) {
    std::string text;
    // The writer leaves the position at the end of the stream, so it is rewound before reading;
    // the loop ends when fread returns 0.
    rewind(file);
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    return text;
}

// The set of .jpg names in the temporary folder, taken before and after an RTF export, shows that
// the export deletes the temporary pictures it makes.
std::set<std::wstring> TempJpegs() {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(GetTempDir() + L"*.jpg", &data);
    if (find != INVALID_HANDLE_VALUE) {
        do names.insert(data.cFileName);
        while (FindNextFileW(find, &data));
        FindClose(find);
    }
    return names;
}

// The fragment written into a temporary stream.
template <class Write>
std::string Fragment(Write write) {
    wchar_t name[MAX_PATH] = {};
    // GetTempFileNameW with 0 as its number creates the empty file itself, so the name cannot be
    // taken by another caller before _wfopen.
    EXPECT_NE(GetTempFileNameW(GetTempDir(), L"rtf", 0, name), 0u);
    const CString path(name);
    // "w+b" lets the same handle be written by the export and then read back by ReadAll without
    // text-mode changes to the line ends.
    FILE* file = _wfopen(path, L"w+b");
    EXPECT_NE(file, nullptr);
    // EXPECT in place of ASSERT because this helper returns a value; an empty string then makes
    // the caller's prefix comparison fail.
    if (!file) return {};
    write(file);
    std::string text = ReadAll(file);
    fclose(file);
    DeleteFileW(path);
    return text;
}

// Checks the hexadecimal picture lines that start at `pos` and answers where they end:
// lower-case digits, 200 to a line (100 bytes), the last line shorter or full, a JPEG
// from its start marker to its end marker.
size_t CheckHexLines(const std::string& text, size_t pos) {
    std::string bytes;
    size_t lines = 0;
    bool shortLineSeen = false;
    // The loop stops at the first character that is not a hex digit, which in the fragments is the
    // closing brace after the last picture line; a 250-byte JPEG, for example, gives lines of 200,
    // 200 and 100 digits.
    while (pos < text.size() && isxdigit((unsigned char)text[pos])) {
        const size_t end = text.find('\n', pos);
        EXPECT_NE(end, std::string::npos);
        if (end == std::string::npos) return text.size();
        const std::string line = text.substr(pos, end - pos);
        EXPECT_FALSE(shortLineSeen) << "only the last line may be short";
        EXPECT_LE(line.size(), 200u);
        EXPECT_EQ(line.size() % 2, 0u);
        if (line.size() < 200) shortLineSeen = true;
        for (char c : line) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << "digit " << c;
        bytes += line;
        ++lines;
        pos = end + 1;
    }
    EXPECT_GT(lines, 0u);
    // The joined digits must begin with the JPEG start marker and end with the end marker, which
    // shows the whole file was written out.
    EXPECT_EQ(bytes.substr(0, 4), "ffd8");
    if (bytes.size() >= 4) {
        EXPECT_EQ(bytes.substr(bytes.size() - 4), "ffd9");
    }
    // The answer is just past the last newline, so the caller compares the rest of the text with
    // the expected closing braces.
    return pos;
}

std::string Printf(const char* format, int a, int b, int c, int d) {
    char buffer[256];
    snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

}  // namespace

// Expected widths are the pixel width rounded up to a multiple of 8 (101 to 104, 96 kept, 1 to 8),
// while the height stays as given; the box sits at (30, 20) pixels, so ink at (0, 0) shows the
// drawing was moved to the picture's corner.
TEST(BoardElementExport, RenderToPictureRoundsTheWidthUpToEightPixels) {
    BoardWorld world;
    ScratchFolder folder;
    struct Case {
        int widthPx;
        int heightPx;
        int expectedWidth;
    } cases[] = {{101, 40, 104}, {96, 33, 96}, {1, 7, 8}};
    for (const Case& c : cases) {
        PaintedBox box(world.document(), CRect(TwipsFor(30), TwipsFor(20), TwipsFor(30) + TwipsFor(c.widthPx),
                                               TwipsFor(20) + TwipsFor(c.heightPx)));
        const CString path = folder.path + L"\\box.bmp";
        box.RenderToPicture(path);
        // RenderToPicture draws at zoom 1, with flag 0 and a text context, unlike the thumbnail,
        // which draws with flag 1.
        EXPECT_EQ(box.drawnZoom, 1.0);
        EXPECT_EQ(box.drawnFlag, 0);
        EXPECT_TRUE(box.hadContext);
        HBITMAP bitmap = (HBITMAP)LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
        ASSERT_NE(bitmap, nullptr) << c.widthPx;
        BITMAP info{};
        GetObjectW(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.expectedWidth) << c.widthPx;
        EXPECT_EQ(info.bmHeight, c.heightPx) << c.widthPx;
        // The element fills its own pixels; the rounding columns keep the near-white fill.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, 0, 0), kInk) << c.widthPx;
        EXPECT_EQ(GetPixel(dc, c.widthPx - 1, c.heightPx - 1), kInk) << c.widthPx;
        if (c.expectedWidth > c.widthPx) {
            // Column widthPx is the first padding column; 0xFEFEFE is the fill those columns keep,
            // which is not pure white.
            EXPECT_EQ(GetPixel(dc, c.widthPx, 0), 0xFEFEFEu) << c.widthPx;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        DeleteFileW(path);
    }
}

// Each picture takes the page name "p" and the counter as eight digits, and the counter goes up by
// one per picture; widths are in pixels, and each expected height is one pixel more than the
// box's, 20 to 21 and 9 to 10.
TEST(BoardElementExport, HtmlFragmentNamesNumberedPicturesBesideThePage) {
    BoardWorld world;
    ScratchFolder folder;
    // The export writes into the p.files folder beside the page and does not make it, so the test
    // creates it first.
    ASSERT_TRUE(CreateDirectoryW(folder.path + L"\\p.files", nullptr));
    PaintedBox first(world.document(),
                     CRect(TwipsFor(10), TwipsFor(10), TwipsFor(10) + TwipsFor(50), TwipsFor(10) + TwipsFor(20)));
    PaintedBox second(world.document(), CRect(0, 0, TwipsFor(8), TwipsFor(9)));
    CMemFile memory;
    CClientDC screen(nullptr);
    int counter = 0;
    {
        CArchive ar(&memory, CArchive::store);
        CHtmlExportContext context(&screen, &ar, L"p", folder.path);
        first.ExportHtml(&context, counter);
        EXPECT_EQ(counter, 1);
        second.ExportHtml(&context, counter);
        EXPECT_EQ(counter, 2);
        // Closing the archive flushes what it has buffered into the memory file before that file
        // is read back as wide characters.
        ar.Close();
    }
    std::wstring written(memory.GetLength() / sizeof(wchar_t), L'\0');
    memory.SeekToBegin();
    memory.Read(written.data(), (UINT)memory.GetLength());
    EXPECT_EQ(written,
              L"<img width=50 height=21 align=middle border=0 src=\"./p.files/p00000000.jpg\">"
              L"<img width=8 height=10 align=middle border=0 src=\"./p.files/p00000001.jpg\">");
    for (const wchar_t* name : {L"\\p.files\\p00000000.jpg", L"\\p.files\\p00000001.jpg"}) {
        FILE* jpeg = _wfopen(folder.path + name, L"rb");
        ASSERT_NE(jpeg, nullptr) << "written: " << CString(name).GetString();
        unsigned char head[2] = {};
        EXPECT_EQ(fread(head, 1, 2, jpeg), 2u);
        EXPECT_EQ(head[0], 0xFF);
        EXPECT_EQ(head[1], 0xD8);
        fclose(jpeg);
    }
}

// Wrap 0 gives \shpwr1, wraps 1 to 3 give \shpwr2 with \shpwrk1, \shpwrk2 and \shpwrk0, and wraps
// 4 and 9 add no words; the layer becomes \shpz9.
TEST(BoardElementExport, RtfShapeFragmentByWrap) {
    BoardWorld world;
    struct Case {
        BYTE wrap;
        const char* words;
    } cases[] = {{0, "\\shpwr1"}, {1, "\\shpwr2\\shpwrk1"}, {2, "\\shpwr2\\shpwrk2"}, {3, "\\shpwr2\\shpwrk0"}, {4, ""},
                 {9, ""}};
    const std::set<std::wstring> before = TempJpegs();
    for (const Case& c : cases) {
        PaintedBox box(world.document(),
                       CRect(TwipsFor(100), TwipsFor(60), TwipsFor(100) + TwipsFor(30), TwipsFor(60) + TwipsFor(12)));
        box.wrap = c.wrap;
        box.layer = 9;
        const CRect r = box.GetRect();
        // The shape rectangle is the element's twips rectangle less the two offsets, 1000 across
        // and 500 down, while \picw and \picwgoal both carry pixels (30 by 13, the height one more
        // than the box's 12).
        const std::string text = Fragment([&](FILE* f) { EXPECT_EQ(box.ExportRtfShape(f, 1000, 500, 7, 7), 1); });
        const std::string head = "\n{\\shp{\\*\\shpinst" +
                                 Printf("\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d", r.left - 1000, r.top - 500,
                                        r.right - 1000, r.bottom - 500) +
                                 "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore" + c.words +
                                 "\\shpz9\n{\\sp{\\sn shapeType}{\\sv 75}}\n{\\sp{\\sn pib}{\\sv {\\pict\\picscalex100"
                                 "\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0" +
                                 Printf("\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d", 30, 13, 30, 13) + "\\jpegblip\n";
        ASSERT_EQ(text.substr(0, head.size()), head) << "wrap " << (int)c.wrap;
        const size_t end = CheckHexLines(text, head.size());
        // Five braces close the pict, the sv value, the sp group, the shpinst group and the shp
        // group, in that order.
        EXPECT_EQ(text.substr(end), "}}}}}\n") << "wrap " << (int)c.wrap;
    }
    // Checked once after all six cases: no picture made for any wrap is left in the temporary
    // folder.
    EXPECT_EQ(TempJpegs(), before) << "every temporary picture is deleted";
}

// Unlike the shape fragment, \picwgoal and \pichgoal here are twips, from pixels times 1440 over
// the dpi; at 96 dpi 40 by 25 pixels gives 600 by 375.
TEST(BoardElementExport, RtfPictureFragmentGivesPixelsAndTwips) {
    BoardWorld world;
    PaintedBox box(world.document(), CRect(0, 0, TwipsFor(40), TwipsFor(24)));
    const std::set<std::wstring> before = TempJpegs();
    const std::string text = Fragment([&](FILE* f) { EXPECT_EQ(box.ExportRtfPicture(f, 3, 4), 1); });
    const int dpi = ScreenDpi();
    const std::string head =
        "{\\pict" + Printf("\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d", 40, 25, 40 * 1440 / dpi, 25 * 1440 / dpi) +
        "\\jpegblip\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    const size_t end = CheckHexLines(text, head.size());
    EXPECT_EQ(text.substr(end), "}\n");
    EXPECT_EQ(TempJpegs(), before);
}

TEST(BoardElementExport, PictureThatCannotBeMadeLeavesAnEmptyPictureGroup) {
    BoardWorld world;
    PaintedBox box(world.document(), CRect(0, 0, TwipsFor(20), TwipsFor(10)));
    // No identifier can be made, so there is no temporary name for the picture.
    SetGuidSources([](GUID*) { return false; }, [](GUID*) { return false; });
    const std::string shape = Fragment([&](FILE* f) { box.ExportRtfShape(f, 0, 0, 0, 0); });
    const std::string picture = Fragment([&](FILE* f) { box.ExportRtfPicture(f, 0, 0); });
    // The default sources are restored before any ASSERT can leave the test early, because later
    // tests make folder names from new GUIDs.
    SetGuidSources(nullptr, nullptr);
    const std::string pictHead = Printf("\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d", 20, 11, 20, 11) + "\\jpegblip\n";
    ASSERT_GE(shape.size(), pictHead.size() + 6);
    // Only the end of the shape fragment is checked: the picture header is followed at once by the
    // closing braces, with no hex lines between them.
    EXPECT_EQ(shape.substr(shape.size() - pictHead.size() - 6), pictHead + "}}}}}\n");
    const int dpi = ScreenDpi();
    EXPECT_EQ(picture,
              "{\\pict" + Printf("\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d", 20, 11, 20 * 1440 / dpi, 11 * 1440 / dpi) +
                  "\\jpegblip\n}\n");
}

// The cell is 100 by 100 pixels at (50, 60), and the zoom is the smaller of 1 and the two fits;
// 200 by 50 gives zoom 0.5, so 100 by 25 pixels centred from row 37.
TEST(BoardElementExport, ThumbnailCentresTheElementAndScalesOnlyDown) {
    BoardWorld world;
    struct Case {
        const char* what;
        CSize sizePx;
        double zoom;
        CRect inked;  // in the 100 x 100 cell
    } cases[] = {
        {"smaller: zoom 1, centred", {40, 20}, 1.0, {30, 40, 70, 60}},
        {"wider: scaled to the width", {200, 50}, 0.5, {0, 37, 100, 62}},
        {"taller: scaled to the height", {50, 400}, 0.24, {44, 0, 56, 96}},
    };
    for (const Case& c : cases) {
        PaintedBox box(world.document(), CRect(TwipsFor(100), TwipsFor(70), TwipsFor(100) + TwipsFor(c.sizePx.cx),
                                               TwipsFor(70) + TwipsFor(c.sizePx.cy)));
        // The target starts all green, so any pixel the thumbnail touches outside its ink shows up
        // as white, and a pixel it never touches stays green.
        CMemDC target(300, 300, 0x00FF00);
        box.DrawThumbnail(&target, 50, 60, 150, 160);
        EXPECT_NEAR(box.drawnZoom, c.zoom, 0.01) << c.what;
        EXPECT_EQ(box.drawnFlag, 1) << c.what;
        // Inside the ink, white around it inside the cell, untouched outside the cell.
        const CPoint centre((c.inked.left + c.inked.right) / 2 + 50, (c.inked.top + c.inked.bottom) / 2 + 60);
        EXPECT_EQ(target.GetPixel(centre.x, centre.y), kInk) << c.what;
        EXPECT_EQ(target.GetPixel(c.inked.left + 50 + 1, c.inked.top + 60 + 1), kInk) << c.what;
        EXPECT_EQ(target.GetPixel(c.inked.right + 50 - 2, c.inked.bottom + 60 - 2), kInk) << c.what;
        // Skipped when the ink reaches the cell's edge, as in the wider and taller cases, where
        // there is no white margin to test.
        if (c.inked.left > 1) {
            EXPECT_EQ(target.GetPixel(50 + c.inked.left - 2, centre.y), 0xFFFFFFu) << c.what;
        }
        if (c.inked.top > 1) {
            EXPECT_EQ(target.GetPixel(centre.x, 60 + c.inked.top - 2), 0xFFFFFFu) << c.what;
        }
        // (49, 59) lies just before the cell and (150, 160) just past it, so the cell covers 50 to
        // 149 across and 60 to 159 down.
        EXPECT_EQ(target.GetPixel(49, 59), 0x00FF00u) << c.what;
        EXPECT_EQ(target.GetPixel(150, 160), 0x00FF00u) << c.what;
    }
}

// A preset shape 101 pixels wide is saved 128 wide, a multiple of 32, where the painted box above
// came out at 104; the height stays at 30.
TEST(BoardElementExport, ShapePicturesRoundTheirWidthToThirtyTwoPixels) {
    BoardWorld world;
    ScratchFolder folder;
    CPresetShape shape(world.document(), nullptr, 0x300c);
    shape.SetRect(TwipsFor(10), TwipsFor(10), TwipsFor(10) + TwipsFor(101), TwipsFor(10) + TwipsFor(30));
    const CString path = folder.path + L"\\shape.bmp";
    shape.RenderToPicture(path);
    HBITMAP bitmap = (HBITMAP)LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 128);
    EXPECT_EQ(info.bmHeight, 30);
    DeleteObject(bitmap);
    DeleteFileW(path);
}
