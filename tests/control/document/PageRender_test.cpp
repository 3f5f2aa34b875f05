// Whole presentation pages as a teacher sees them: every background kind under the same
// pen strokes and framed objects, rendered through the page's own background and content
// passes into a 24-bit DIB that starts in the near-white of exported pictures. Each render
// is also written to bin/renders/ as a PNG for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "control/base/ColorPaint.h"
#include "control/base/Dib.h"
#include "control/base/FileUtil.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/ComponentElement.h"
#include "control/drawing/PenStroke.h"
#include "control/drawing/StrokeList.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/support/TestFrame.h"

namespace {

constexpr COLORREF kPaper = 0xFEFEFE;  // exported page pictures start in this near-white

// A framed panel: a bevelled border in the frame colour around a gradient face, the way
// framed pictures and gradient-filled shapes paint themselves.
class CPanel : public CBoardElement {
public:
    CPanel(CDocContext* doc, CDocElement* parent, int kind, COLORREF frame, COLORREF first, COLORREF second)
        : CBoardElement(doc, parent), m_gradient(kind), m_frame(frame), m_first(first), m_second(second) {
        m_kind = kKindShape;
    }
    void Draw(CDC* pDC, double zoom, int xo, int yo, int flag, CTextContext* tc) override {
        CRect r = RectTwipsToPixels(pDC, zoom, x, y, x + cx, y + cy);
        r.OffsetRect(xo, yo);
        int b = BevelWidth(r);
        DrawBevel(pDC, r.left, r.top, r.right, r.bottom, m_frame, b);
        GradientFill(GetDocument(), pDC, r.left + b, r.top + b, r.right - b, r.bottom - b, m_gradient, m_first,
                     m_second);
        CBoardElement::Draw(pDC, zoom, xo, yo, flag, tc);
    }
    static int BevelWidth(const CRect& r) { return std::min(r.Width(), r.Height()) / 6; }

private:
    int m_gradient;
    COLORREF m_frame, m_first, m_second;
};

// Page pixels at zoom 1.0 and the page's twips, on a 96-dpi device.
int Tw(int pixels) {
    return pixels * 15;
}

struct StrokeSpec {
    const char* name;
    int kind, width;
    COLORREF colour;
    int startCap, endCap;
    std::vector<POINT> points;  // page pixels
    bool solid;                 // the colour lies exactly on the first segment's middle
};

const StrokeSpec kStrokes[] = {
    {"pencil", PenPencil, 3, RGB(220, 20, 20), 1, 1, {{40, 210}, {140, 210}, {200, 240}, {260, 215}}, true},
    {"arrow dots", PenArrowDotLine, 3, RGB(20, 40, 200), 1, CapArrowhead, {{300, 210}, {420, 232}, {520, 210}}, false},
    {"straight line with caps",
     PenStraightLine,
     4,
     RGB(0, 120, 40),
     CapFilledDot,
     CapOpenCircle,
     {{40, 300}, {120, 300}, {300, 300}},
     true},
    {"brush", PenBrush, 6, RGB(30, 30, 30), 1, 1, {{40, 262}, {100, 250}, {160, 272}, {220, 256}}, false},
    {"highlighter", PenTransparent, 16, RGB(255, 230, 0), 1, 1, {{340, 258}, {620, 258}}, false},
    {"three colours", PenThreeColor, 3, RGB(0, 0, 0), 1, 1, {{340, 300}, {460, 318}, {620, 300}}, false},
    {"stamps", PenGraph1, 4, RGB(140, 0, 160), 1, 1, {{560, 205}, {640, 205}}, false},
};

// Points of the background that no stroke or object covers.
const POINT kFreePoints[] = {{4, 4}, {675, 4}, {4, 505}, {675, 505}, {170, 127}, {510, 127}, {170, 382}, {510, 382}};

class PageRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The media store's copies go to a folder of this test's own, so that tests
        // watching the shared temporary folder in parallel never see them.
        for (int i = 0; i < 2; ++i) {
            wchar_t old[1024] = {};
            savedTemp[i] = GetEnvironmentVariableW(kTempVars[i], old, 1024) ? old : L"";
            SetEnvironmentVariableW(kTempVars[i], (folder / L"").c_str());
        }
        page = doc.GetCurrentShowPage();
        CRect r;
        page->GetPageRect(r);
        DrawCanvas probe(1, 1);
        ASSERT_EQ(probe.dc()->GetDeviceCaps(LOGPIXELSY), 96) << "the expectations count 15 twips a pixel";
        width = TwipsToPixels(probe.dc(), 1.0, r.right);
        height = TwipsToPixels(probe.dc(), 1.0, r.bottom);
        ASSERT_EQ(width, 680);
        ASSERT_EQ(height, 510);

        for (const StrokeSpec& s : kStrokes) {
            auto stroke = CreatePenStroke(s.kind, s.width, s.colour, s.startCap, s.endCap, 0, CString());
            int t = 0;
            for (POINT p : s.points) stroke->AddPoint(CPointItem(Tw(p.x), Tw(p.y), t += 60));
            page->GetStrokes()->Add(std::move(stroke));
        }
        CBoardElementList* objects = page->GetObjectList();
        auto* radial =
            new CPanel(&doc, objects, kGradientRadialOut, RGB(70, 110, 160), RGB(255, 255, 255), RGB(250, 140, 20));
        radial->SetRect(Tw(260), Tw(20), Tw(420), Tw(110));
        objects->Add(radial);
        auto* group = new CComponentElement(&doc, objects);
        group->SetRect(Tw(260), Tw(395), Tw(420), Tw(475));
        auto* diagonal = new CPanel(&doc, &group->children, kGradientFromTopLeft, RGB(160, 60, 60), RGB(40, 120, 40),
                                    RGB(230, 250, 230));
        diagonal->SetRect(0, 0, Tw(160), Tw(80));
        group->children.Add(diagonal);
        group->SetCaption(L"Grouped panel", 1);
        objects->Add(group);

        picture = folder / L"quadrants.bmp";
        ASSERT_TRUE(picfiles::WriteFile(picture, picfiles::Bmp24(64, 48)));
        pictureKey = doc.GetMediaList()->Add(picture.c_str(), true);
        ASSERT_FALSE(pictureKey.IsEmpty());
        pattern = folder / L"checker.bmp";
        ASSERT_TRUE(picfiles::WriteFile(pattern, Checker(8)));
        patternKey = doc.GetMediaList()->Add(pattern.c_str(), true);
        ASSERT_FALSE(patternKey.IsEmpty());
    }

    void TearDown() override {
        for (int i = 0; i < 2; ++i)
            SetEnvironmentVariableW(kTempVars[i], savedTemp[i].empty() ? nullptr : savedTemp[i].c_str());
    }

    // An 8 x 8 black and white checker of 4-pixel squares, black at the top-left.
    static picfiles::Bytes Checker(int size) {
        picfiles::Bytes b = picfiles::Bmp24(size, size);
        const int stride = (size * 3 + 3) & ~3;
        for (int y = 0; y < size; ++y)  // file rows are bottom first
            for (int x = 0; x < size; ++x) {
                int top = size - 1 - y;
                BYTE v = ((x / 4) + (top / 4)) % 2 ? 255 : 0;
                for (int c = 0; c < 3; ++c) b[54 + y * stride + x * 3 + c] = v;
            }
        return b;
    }

    void SetBackground(int kind, int gradientFlag, int gradientKind, COLORREF c1, COLORREF c2, const CString& key) {
        page->backgroundKind = kind;
        page->gradientFlag = gradientFlag;
        page->gradientKind = gradientKind;
        page->colour1 = (int32_t)c1;
        page->colour2 = (int32_t)c2;
        page->backgroundKey = key;
    }

    // The page as the export draws it: background, then objects and strokes.
    void Render(DrawCanvas& canvas, bool content) {
        page->DrawBackground(canvas.dc(), CRect(0, 0, width, height), 0, 0, 1);
        if (content) page->DrawContent(canvas.dc(), 1.0, 0, 0, 0, 1);
    }

    // Writes the render beside the test program for a person to look at.
    void Save(DrawCanvas& canvas, const wchar_t* name) {
        std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders";
        CreateDirectoryW(dir.c_str(), nullptr);
        std::wstring path = dir + L"\\" + name + L".png";
        EXPECT_TRUE(CPictureWriter::SaveBitmap(CBitmap::FromHandle(canvas.bitmap()), path.c_str()));
    }

    // How many pixels differ between the two renders inside the rectangle.
    static int Differing(const DrawCanvas& a, const DrawCanvas& b, const CRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
        return n;
    }

    // Every stroke and both objects show over the background, and the solid strokes and
    // the frame colours are exact.
    void CheckContent(const DrawCanvas& full, const DrawCanvas& bare, const char* background) {
        for (const StrokeSpec& s : kStrokes) {
            CRect box(s.points[0].x, s.points[0].y, s.points[0].x, s.points[0].y);
            for (POINT p : s.points) box.UnionRect(box, CRect(p.x, p.y, p.x + 1, p.y + 1));
            box.InflateRect(4, 4);
            EXPECT_GT(Differing(full, bare, box), 40) << s.name << " over " << background;
            if (s.solid) {
                POINT a = s.points[0], b = s.points[1];
                EXPECT_EQ(full.Pixel((a.x + b.x) / 2, (a.y + b.y) / 2), s.colour) << s.name << " over " << background;
            }
        }
        // The radial panel: bevel shades and a face lightest toward its edge, orange in the middle.
        CRect radial(260, 20, 420, 110);
        int b = CPanel::BevelWidth(radial);
        EXPECT_EQ(full.Pixel(radial.left + 2, 65), ScaleLightness(RGB(70, 110, 160), 0.9)) << background;
        EXPECT_EQ(full.Pixel(radial.right - 3, 65), ScaleLightness(RGB(70, 110, 160), 0.5)) << background;
        COLORREF middle = full.Pixel(340, 65);
        EXPECT_GT(GetRValue(middle), 230) << background;
        EXPECT_LT(GetBValue(middle), 60) << background;
        COLORREF faceCorner = full.Pixel(radial.left + b + 1, radial.top + b + 1);
        EXPECT_GT(GetBValue(faceCorner), 150) << background;
        // The grouped panel is placed by its group: dark green at the face's top-left.
        CRect grouped(260, 395, 420, 475);
        int gb = CPanel::BevelWidth(grouped);
        COLORREF topLeft = full.Pixel(grouped.left + gb + 1, grouped.top + gb + 1);
        EXPECT_LT(GetRValue(topLeft), 80) << background;
        EXPECT_GT(GetGValue(topLeft), 100) << background;
        COLORREF bottomRight = full.Pixel(grouped.right - gb - 2, grouped.bottom - gb - 2);
        EXPECT_GT(GetRValue(bottomRight), 150) << background;
        // The caption is written under the group.
        EXPECT_GT(Differing(full, bare, CRect(260, 476, 420, 509)), 20) << background;
    }

    static constexpr const wchar_t* kTempVars[2] = {L"TMP", L"TEMP"};
    picfiles::Folder folder;  // made first, removed last
    std::wstring savedTemp[2];
    CShowDoc doc;
    CShowPage* page = nullptr;
    int width = 0, height = 0;
    std::wstring picture, pattern;
    CString pictureKey, patternKey;
};

TEST_F(PageRenderTest, ColourBackgrounds) {
    struct Case {
        const wchar_t* file;
        int kind, gradientFlag, gradientKind;
        COLORREF colour;
    } cases[] = {
        {L"plain-cream", 0, 0, 0, RGB(255, 250, 230)},
        {L"whiteboard-green", -2, 0, 0, RGB(20, 80, 40)},
        {L"solid-from-import", 0, 1, 0, RGB(200, 220, 255)},
    };
    for (const auto& c : cases) {
        SetBackground(c.kind, c.gradientFlag, c.gradientKind, c.colour, RGB(0, 0, 0), CString());
        DrawCanvas full(width, height, kPaper), bare(width, height, kPaper);
        Render(full, true);
        Render(bare, false);
        for (POINT p : kFreePoints) EXPECT_EQ(full.Pixel(p.x, p.y), c.colour) << p.x << "," << p.y;
        EXPECT_EQ(bare.Count(c.colour), width * height) << "the colour fills the page";
        CheckContent(full, bare, "colour");
        Save(full, c.file);
    }
}

TEST_F(PageRenderTest, TextureIsTiledFromTheTopLeft) {
    for (int number : {1, 5, 24}) {
        SetBackground(number, 0, 0, RGB(255, 255, 255), RGB(255, 255, 255), CString());
        CDib tile;
        wchar_t name[16];
        swprintf(name, 16, L"IDB_BKGD%02d", number);
        ASSERT_TRUE(tile.LoadResource(name)) << number;
        const int tw = tile.GetWidth(), th = std::abs(tile.GetHeight());
        ASSERT_LT(tw, width / 2);
        ASSERT_LT(th, height / 2);
        DrawCanvas full(width, height, kPaper), bare(width, height, kPaper), one(tw, th, kPaper);
        Render(full, true);
        Render(bare, false);
        tile.Draw(one.dc(), 0, 0, tw, th);
        // Every tile is the texture itself, upright, whatever the page held before.
        int wrong = 0;
        for (int y = 0; y < height; y += 7)
            for (int x = 0; x < width; x += 5) wrong += bare.Pixel(x, y) != one.Pixel(x % tw, y % th);
        EXPECT_EQ(wrong, 0) << "texture " << number;
        EXPECT_LT(bare.Count(kPaper), width * height / 100) << "texture " << number << " barely shows";
        CheckContent(full, bare, "texture");
        wchar_t file[32];
        swprintf(file, 32, L"texture-%02d", number);
        Save(full, file);
    }
}

TEST_F(PageRenderTest, PictureBackgroundsStayUpright) {
    using picfiles::kBottomLeft;
    using picfiles::kBottomRight;
    using picfiles::kTopLeft;
    using picfiles::kTopRight;
    // The quadrant colours come through the system's picture object, perhaps not exactly.
    auto similar = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) < 8 && std::abs(GetGValue(a) - GetGValue(b)) < 8 &&
               std::abs(GetBValue(a) - GetBValue(b)) < 8;
    };
    {
        SCOPED_TRACE("stretched");
        SetBackground(-1, 0, 0, RGB(255, 255, 255), RGB(255, 255, 255), pictureKey);
        DrawCanvas full(width, height, kPaper), bare(width, height, kPaper);
        Render(full, true);
        Render(bare, false);
        EXPECT_TRUE(similar(full.Pixel(170, 127), kTopLeft));
        EXPECT_TRUE(similar(full.Pixel(510, 127), kTopRight));
        EXPECT_TRUE(similar(full.Pixel(170, 382), kBottomLeft));
        EXPECT_TRUE(similar(full.Pixel(510, 382), kBottomRight));
        EXPECT_TRUE(similar(full.Pixel(0, 0), kTopLeft) && similar(full.Pixel(width - 1, height - 1), kBottomRight))
            << "the picture reaches every edge";
        CheckContent(full, bare, "picture");
        Save(full, L"picture-stretched");
        // The import's picture fill looks the same.
        SetBackground(-1, 1, 3, RGB(255, 255, 255), RGB(255, 255, 255), pictureKey);
        DrawCanvas again(width, height, kPaper);
        Render(again, false);
        EXPECT_EQ(Differing(again, bare, CRect(0, 0, width, height)), 0);
    }
    {
        SCOPED_TRACE("texture fill: the picture at its own size, repeated");
        SetBackground(-1, 1, 2, RGB(255, 255, 255), RGB(255, 255, 255), pictureKey);
        DrawCanvas full(width, height, kPaper), bare(width, height, kPaper);
        Render(full, true);
        Render(bare, false);
        for (int ty = 0; ty + 48 <= height; ty += 48)
            for (int tx = 0; tx + 64 <= width; tx += 64) {
                EXPECT_TRUE(similar(bare.Pixel(tx + 16, ty + 12), kTopLeft)) << tx << "," << ty;
                EXPECT_TRUE(similar(bare.Pixel(tx + 48, ty + 12), kTopRight)) << tx << "," << ty;
                EXPECT_TRUE(similar(bare.Pixel(tx + 16, ty + 36), kBottomLeft)) << tx << "," << ty;
                EXPECT_TRUE(similar(bare.Pixel(tx + 48, ty + 36), kBottomRight)) << tx << "," << ty;
            }
        CheckContent(full, bare, "tiled picture");
        Save(full, L"picture-tiled");
    }
    {
        SCOPED_TRACE("pattern fill: a black and white picture coloured by colour 2");
        const COLORREF tint = RGB(60, 90, 200);
        SetBackground(-1, 1, 1, RGB(255, 255, 255), tint, patternKey);
        DrawCanvas full(width, height, kPaper), bare(width, height, kPaper);
        Render(full, true);
        Render(bare, false);
        for (int y = 0; y < height; y += 3)
            for (int x = 0; x < width; x += 3) {
                bool black = ((x / 4) + (y / 4)) % 2 == 0;
                ASSERT_EQ(bare.Pixel(x, y), black ? tint : RGB(255, 255, 255)) << x << "," << y;
            }
        CheckContent(full, bare, "pattern");
        Save(full, L"pattern");
    }
}

TEST_F(PageRenderTest, ShadedBackgroundsRunFromTopToBottom) {
    const COLORREF first = RGB(10, 30, 110), second = RGB(170, 210, 250);
    DrawCanvas reference(width, height, kPaper);
    for (int kind = 4; kind <= 7; ++kind) {
        SetBackground(0, 1, kind, first, second, CString());
        DrawCanvas full(width, height, kPaper), bare(width, height, kPaper);
        Render(full, true);
        Render(bare, false);
        // Rows of one colour each, from the first colour at the top toward the second.
        for (int y = 0; y < height; y += 17) {
            COLORREF row = bare.Pixel(0, y);
            EXPECT_EQ(bare.Count(row, 0, y, width, y + 1), width) << "row " << y;
            EXPECT_EQ(GetBValue(row), GetBValue(first) + (GetBValue(second) - GetBValue(first)) * y / height) << y;
        }
        EXPECT_EQ(bare.Pixel(3, 0), first);
        EXPECT_EQ(bare.Pixel(3, height - 1), RGB(10 + 160 * (height - 1) / height, 30 + 180 * (height - 1) / height,
                                                 110 + 140 * (height - 1) / height));
        CheckContent(full, bare, "shade");
        if (kind == 4) {
            Render(reference, false);
            Save(full, L"shade");
        } else {
            EXPECT_EQ(Differing(bare, reference, CRect(0, 0, width, height)), 0) << "kind " << kind << " paints alike";
        }
    }
}

// The panels' own gradients, every kind side by side on one page, to look at.
TEST_F(PageRenderTest, GradientKindsSideBySide) {
    SetBackground(0, 0, 0, RGB(255, 255, 255), RGB(255, 255, 255), CString());
    page->GetStrokes()->DeleteAll();
    page->GetObjectList()->DeleteAll();
    for (int kind = 0; kind < kGradientKindCount; ++kind) {
        auto* panel =
            new CPanel(&doc, page->GetObjectList(), kind, RGB(90, 90, 90), RGB(20, 60, 160), RGB(255, 220, 120));
        int col = kind % 6, row = kind / 6;
        panel->SetRect(Tw(10 + col * 111), Tw(20 + row * 160), Tw(10 + col * 111 + 100), Tw(20 + row * 160 + 140));
        page->GetObjectList()->Add(panel);
    }
    DrawCanvas full(width, height, kPaper);
    Render(full, true);
    EXPECT_EQ(full.Count(kPaper), 0) << "every face fully painted";
    Save(full, L"gradient-kinds");
}

}  // namespace
