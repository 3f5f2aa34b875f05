// What the pen kinds draw, rendered into 24-bit DIB sections at 96 dpi. Only what the
// drawing rules fix exactly is compared pixel by pixel; smoothed (GDI+) edges are checked
// by where ink is and is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <windows.h>
#include <gdiplus.h>
#include <set>
#include <string>
#include <vector>
#include "InkTestCanvas.h"
#include "control/drawing/InkCanvas.h"
#include "control/drawing/InkMask.h"
#include "control/drawing/GraphPenStroke.h"
#include "control/drawing/PenStroke.h"
#include "control/drawing/SpeedPenStroke.h"
#include "control/drawing/StrokeList.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/control/base/ArchiveBytes.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kStrokeInk = RGB(0, 0, 0);
constexpr int kTwipsPerPixel = 15;  // at 96 dpi and zoom 1

class InkDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&s_token, &input, nullptr), Gdiplus::Ok);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(s_token); }

    void SetUp() override { ASSERT_EQ(canvas.dc.GetDeviceCaps(LOGPIXELSY), 96) << "the test prefix runs at 96 dpi"; }

    static ULONG_PTR s_token;
    CInkTestCanvas canvas{300, 120};
};
ULONG_PTR InkDrawing::s_token = 0;

// A stroke through the given window pixels (stored as twips).
std::unique_ptr<CPenStroke> Stroke(int kind, int width, COLORREF color, std::initializer_list<POINT> pixels,
                                   int startCap = 1, int endCap = 1) {
    auto s = CreatePenStroke(kind, width, color, startCap, endCap, 0, CString());
    int t = 0;
    for (const POINT& p : pixels) s->AddPoint(CPointItem(p.x * kTwipsPerPixel, p.y * kTwipsPerPixel, t++ * 40));
    return s;
}

class FixedCanvas : public CInkCanvas {
public:
    void GetPageRect(CRect& rect) override { rect = CRect(0, 0, 300, 120); }
    CPoint GetScrollPosition() override { return CPoint(); }
};

// Draws the stroke the way the canvas does while the pen moves: the points one by one.
// The pens whose stamps follow the speed read the clock at the time each point was taken.
void DrawWhileWriting(CPenStroke& finished, CDC* pDC) {
    auto s = CreatePenStroke(finished.GetKind(), finished.GetWidth(), finished.GetColor(), finished.GetStartCap(),
                             finished.GetEndCap(), 0, CString());
    FixedCanvas window;
    CPointItem item;
    if (auto* speed = dynamic_cast<CSpeedPenStroke*>(s.get())) speed->SetClock([&item] { return (uint32_t)item.tag; });
    finished.GetPoints().GetItem(item, 0);
    s->AddPoint(item);
    s->BeginDraw(pDC, 1.0, item.x / kTwipsPerPixel, item.y / kTwipsPerPixel, &window);
    for (int i = 1; i < finished.GetPoints().GetCount(); ++i) {
        finished.GetPoints().GetItem(item, i);
        s->AddPoint(item);
        s->DrawSegment(pDC, item.x / kTwipsPerPixel, item.y / kTwipsPerPixel);
    }
    s->EndDraw(pDC);
}

TEST_F(InkDrawing, DashDotLineRunsThirteenFourteenSixTwenty) {
    auto s = Stroke(3, 1, kStrokeInk, {{10, 20}, {120, 20}, {290, 20}});
    s->Draw(&canvas.dc, 1.0, 0, 0, 0);
    auto runs = Runs(canvas.Row(20, 0, 300));
    // White up to x = 10, then a first dash one step short (the walk's first step draws
    // nothing), then the pattern; the last runs are cut by the stroke's end.
    ASSERT_GE(runs.size(), 14u);
    EXPECT_EQ(runs[0], std::make_pair(kWhite, 10));
    EXPECT_EQ(runs[1], std::make_pair(kStrokeInk, 12));
    const std::pair<COLORREF, int> cycle[4] = {{kWhite, 14}, {kStrokeInk, 6}, {kWhite, 20}, {kStrokeInk, 13}};
    for (size_t i = 2; i + 2 < runs.size(); ++i) EXPECT_EQ(runs[i], cycle[(i - 2) % 4]) << "run " << i;
    // Only the row of the line is touched.
    const std::vector<COLORREF> row = canvas.Row(20, 0, 300);
    EXPECT_EQ(canvas.Count(kStrokeInk), std::count(row.begin(), row.end(), kStrokeInk));
}

TEST_F(InkDrawing, DashedLineRunsAndArrowhead) {
    // Kind 2 at width 1: dash 13, gap 14; with two points there is no arrowhead.
    auto two = Stroke(2, 1, kStrokeInk, {{10, 20}, {200, 20}});
    two->Draw(&canvas.dc, 1.0, 0, 0, 0);
    auto runs = Runs(canvas.Row(20, 0, 300));
    for (size_t i = 2; i + 2 < runs.size(); ++i)
        EXPECT_EQ(runs[i], (i % 2 ? std::make_pair(kStrokeInk, 13) : std::make_pair(kWhite, 14))) << i;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 300; ++x)
            if (y != 20) {
                ASSERT_EQ(canvas.At(x, y), kWhite) << x << "," << y;
            }

    // With three points the arrowhead (3 x width ahead, 3 x width / 2 to the sides)
    // points away from the points before the end.
    canvas.Fill(kWhite);
    auto three = Stroke(2, 4, kStrokeInk, {{10, 60}, {100, 60}, {200, 60}});
    three->Draw(&canvas.dc, 1.0, 0, 0, 0);
    EXPECT_EQ(canvas.At(210, 60), kStrokeInk) << "inside the head";
    EXPECT_EQ(canvas.At(200, 54), kStrokeInk) << "a base corner";
    EXPECT_EQ(canvas.At(200, 66), kStrokeInk) << "the other base corner";
    EXPECT_EQ(canvas.At(214, 60), kWhite) << "beyond the tip";
    EXPECT_EQ(canvas.At(5, 60), kWhite) << "no head at the start";
}

TEST_F(InkDrawing, StraightDashedLineRunsSixSeven) {
    // Kind 6 at width 1: dashes of at least 100 twips (6 pixels), cycle 1 + 2 x 6; each
    // dash is one line from its first walked point up to (not including) the seventh.
    auto s = Stroke(6, 1, kStrokeInk, {{10, 20}, {290, 20}});
    s->Draw(&canvas.dc, 1.0, 0, 0, 0);
    auto runs = Runs(canvas.Row(20, 0, 300));
    ASSERT_GE(runs.size(), 10u);
    EXPECT_EQ(runs[0], std::make_pair(kWhite, 10));
    for (size_t i = 1; i + 1 < runs.size(); ++i)
        EXPECT_EQ(runs[i], (i % 2 ? std::make_pair(kStrokeInk, 6) : std::make_pair(kWhite, 7))) << "run " << i;
    const std::vector<COLORREF> row = canvas.Row(20, 0, 300);
    EXPECT_EQ(canvas.Count(kStrokeInk), std::count(row.begin(), row.end(), kStrokeInk));
}

TEST_F(InkDrawing, ArrowheadsPointAwayFromTheirReferencePoints) {
    // Width 4: a head 12 pixels long and 12 wide. Straight lines take the other point as
    // reference; the others the mean of up to eight points inward, here (100, 60) although
    // the last segment comes down onto the end from above.
    const std::initializer_list<POINT> zigzag = {{30, 60}, {50, 60}, {60, 60},   {70, 60},  {80, 60},
                                                 {70, 60}, {70, 60}, {200, 100}, {200, 20}, {200, 60}};
    struct Probe {
        int x, y;
        bool ink;
    };
    struct Case {
        const char* name;
        int kind;
        std::initializer_list<POINT> points;
        int startCap, endCap;
        std::vector<Probe> probes;
    } cases[] = {
        {"straight line",
         5,
         {{40, 60}, {250, 60}},
         4,
         4,
         {{31, 60, true}, {25, 60, false}, {259, 60, true}, {265, 60, false}}},
        {"straight dashed line",
         6,
         {{40, 60}, {250, 60}},
         4,
         4,
         {{31, 60, true}, {25, 60, false}, {259, 60, true}, {265, 60, false}}},
        {"pencil with two points", 1, {{40, 60}, {250, 60}}, 4, 4, {{31, 60, false}, {259, 60, false}}},
        {"dashed line turning onto its end", 2, zigzag, 1, 4, {{209, 60, true}, {215, 60, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Fill(kWhite);
        auto s = Stroke(c.kind, 4, kStrokeInk, c.points, c.startCap, c.endCap);
        s->Draw(&canvas.dc, 1.0, 0, 0, 0);
        for (const Probe& p : c.probes) EXPECT_EQ(canvas.At(p.x, p.y) == kStrokeInk, p.ink) << p.x << "," << p.y;
    }
}

TEST_F(InkDrawing, ThreeColorBandsFourteenTenSix) {
    // Width and colour of the stroke do not matter.
    for (int width : {1, 20}) {
        canvas.Fill(kWhite);
        auto s = Stroke(10, width, RGB(0, 255, 0), {{20, 60}, {150, 60}, {280, 60}});
        s->Draw(&canvas.dc, 1.0, 0, 0, 0);
        auto runs = Runs(canvas.Column(150, 0, 120));
        std::vector<std::pair<COLORREF, int>> inner(runs.begin() + 1, runs.end() - 1);
        const COLORREF blue = RGB(0, 0, 255), yellow = RGB(255, 255, 0), red = RGB(255, 0, 0);
        ASSERT_EQ(inner.size(), 5u) << "blue, yellow, red, yellow, blue across the line";
        EXPECT_EQ(inner[0].first, blue);
        EXPECT_EQ(inner[1].first, yellow);
        EXPECT_EQ(inner[2].first, red);
        EXPECT_EQ(inner[3].first, yellow);
        EXPECT_EQ(inner[4].first, blue);
        int total = 0;
        for (auto& r : inner) total += r.second;
        EXPECT_EQ(total, 14);
        EXPECT_EQ(inner[1].second + inner[2].second + inner[3].second, 10);
        EXPECT_EQ(inner[2].second, 6);
    }
}

TEST_F(InkDrawing, TransparentPenIsNoDarkerWhereItCrossesItself) {
    canvas.Fill(RGB(200, 200, 200));
    // An X: the second diagonal crosses the first at (60, 60).
    auto s = Stroke(4, 12, RGB(255, 128, 0), {{20, 20}, {100, 100}, {100, 20}, {20, 100}});
    s->Draw(&canvas.dc, 1.0, 0, 0, 0);
    const COLORREF masked = RGB(200, 128, 0);
    EXPECT_EQ(canvas.At(60, 60), masked) << "the crossing";
    EXPECT_EQ(canvas.At(40, 40), masked) << "one pass";
    EXPECT_EQ(canvas.At(100, 60), masked) << "one pass";
    std::set<COLORREF> colours;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 300; ++x) colours.insert(canvas.At(x, y));
    EXPECT_EQ(colours, (std::set<COLORREF>{RGB(200, 200, 200), masked}));
}

TEST_F(InkDrawing, OpenCircleShowsWhatWasUnderIt) {
    // Kinds 2, 3, 5 and 6 keep the screen under an open circle, so the line does not
    // show inside it; the pencil keeps nothing and its line shows through.
    struct Case {
        int kind;
        bool lineInside;
    } cases[] = {{3, false}, {6, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        canvas.Fill(kWhite);
        // Width 8: one dash (or the line) from x 50 reaches over the end at x 60.
        auto s = Stroke(c.kind, 8, kStrokeInk, {{50, 60}, {60, 60}}, 1, 2);
        s->Draw(&canvas.dc, 1.0, 0, 0, 0);
        // The circle: 20 pixels across around the end, drawn with a 7-pixel pen; the
        // square kept under it spans x 52 .. 67.
        EXPECT_EQ(canvas.At(60, 50), kStrokeInk) << "the ring";
        EXPECT_EQ(canvas.At(60, 69), kStrokeInk) << "the ring";
        if (c.lineInside) {
            EXPECT_NE(canvas.At(60, 60), kWhite);
        } else {
            EXPECT_EQ(canvas.At(60, 60), kWhite);
        }
        EXPECT_EQ(canvas.At(51, 60), kStrokeInk) << "the line outside the circle";
    }
}

TEST_F(InkDrawing, FilledDotAndCapsOfASinglePoint) {
    // A one-point stroke draws no line but still its dot caps; kinds without caps draw
    // nothing at all.
    for (int kind = 1; kind <= 12; ++kind) {
        SCOPED_TRACE(kind);
        canvas.Fill(kWhite);
        auto s = Stroke(kind, 4, kStrokeInk, {{100, 60}}, 3, 3);
        s->Draw(&canvas.dc, 1.0, 0, 0, 0);
        const bool caps = kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6;
        // 5 x 4 = 20 across, drawn half size: a dot of 10 pixels from (95, 55).
        EXPECT_EQ(canvas.At(100, 60), caps ? kStrokeInk : kWhite);
        EXPECT_EQ(canvas.At(96, 60), caps ? kStrokeInk : kWhite);
        EXPECT_EQ(canvas.At(106, 60), kWhite);
        EXPECT_EQ(canvas.Count(kStrokeInk) > 0, caps);
    }
}

TEST_F(InkDrawing, WritingLooksLikeTheRepaint) {
    // The kinds drawn without smoothing, written point by point and painted whole. The
    // speed pens (7, 8) written with the clock of the stored times narrow at the same
    // places as on the repaint.
    for (int kind : {3, 4, 6, 7, 8, 9, 10, 11, 12}) {
        SCOPED_TRACE(kind);
        auto finished = Stroke(kind, 5, RGB(40, 90, 160), {{20, 30}, {90, 70}, {150, 40}, {230, 90}, {280, 20}});
        if (kind == 6) finished = Stroke(kind, 5, RGB(40, 90, 160), {{20, 30}, {280, 90}});
        CInkTestCanvas written(300, 120), painted(300, 120);
        DrawWhileWriting(*finished, &written.dc);
        finished->Draw(&painted.dc, 1.0, 0, 0, 0);
        int differ = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 300; ++x) differ += written.At(x, y) != painted.At(x, y);
        EXPECT_EQ(differ, 0);
        EXPECT_GT(painted.Count(kWhite), 0);
        EXPECT_LT(painted.Count(kWhite), 300 * 120);
    }
}

TEST_F(InkDrawing, StraightLineLeavesNoTraceOfItsEarlierPositions) {
    for (int kind : {5, 6}) {
        SCOPED_TRACE(kind);
        canvas.Fill(kWhite);
        auto s = CreatePenStroke(kind, 3, kStrokeInk, 1, 1, 0, CString());
        FixedCanvas window;
        s->AddPoint(CPointItem(20 * kTwipsPerPixel, 60 * kTwipsPerPixel, 0));
        s->BeginDraw(&canvas.dc, 1.0, 20, 60, &window);
        for (POINT p : {POINT{200, 10}, POINT{250, 110}, POINT{60, 100}, POINT{280, 60}}) {
            s->AddPoint(CPointItem(p.x * kTwipsPerPixel, p.y * kTwipsPerPixel, 0));
            s->DrawSegment(&canvas.dc, p.x, p.y);
        }
        s->EndDraw(&canvas.dc);
        ASSERT_EQ(s->GetPoints().GetCount(), 2);
        // Ink only near the final line y = 60 from x = 20 to 280.
        int inkPixels = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 300; ++x) {
                if (canvas.At(x, y) == kWhite) continue;
                if (std::abs(y - 60) > 3 || x < 17 || x > 283) ADD_FAILURE() << "trace at " << x << "," << y;
                ++inkPixels;
            }
        EXPECT_GT(inkPixels, 100);
    }
}

// While the pen moves, the straight pens redraw only the part of the line that moved; the
// window must still show the latest line and nothing of the earlier ones, and once the pen
// lifts it shows exactly what the stroke draws.
TEST_F(InkDrawing, StraightLineFollowsThePenAndEndsAsItDraws) {
    struct Path {
        const char* name;
        std::vector<POINT> points;
    };
    std::vector<Path> paths(3);
    paths[0].name = "corner to corner";
    for (int i = 0; i <= 200; ++i) paths[0].points.push_back(POINT{5 + i * 290 / 200, 5 + i * 110 / 200});
    paths[1].name = "sweeping round its start";
    for (int i = 0; i <= 120; ++i) {
        const double angle = -0.35 + i * 0.7 / 120;
        const double radius = 150 + i;
        paths[1].points.push_back(
            POINT{10 + (LONG)std::lround(radius * std::cos(angle)), 60 + (LONG)std::lround(radius * std::sin(angle))});
    }
    paths[1].points.front() = POINT{10, 60};
    paths[2].name = "out, back and out again";
    for (int i = 0; i <= 60; ++i) paths[2].points.push_back(POINT{20 + i * 4, 60 + i / 6});
    for (int i = 0; i <= 40; ++i) paths[2].points.push_back(POINT{260 - i * 4, 70 - i / 8});
    for (int i = 0; i <= 50; ++i) paths[2].points.push_back(POINT{100 + i * 3, 65 - i});
    paths[2].points.front() = POINT{20, 60};

    for (int kind : {5, 6})
        for (const Path& path : paths) {
            SCOPED_TRACE(std::string(path.name) + ", kind " + std::to_string(kind));
            canvas.Fill(kWhite);
            auto s = CreatePenStroke(kind, 3, kStrokeInk, 1, 1, 0, CString());
            FixedCanvas window;
            const POINT a = path.points.front();
            s->AddPoint(CPointItem(a.x * kTwipsPerPixel, a.y * kTwipsPerPixel, 0));
            s->BeginDraw(&canvas.dc, 1.0, a.x, a.y, &window);
            for (size_t i = 1; i < path.points.size(); ++i) {
                const POINT b = path.points[i];
                s->AddPoint(CPointItem(b.x * kTwipsPerPixel, b.y * kTwipsPerPixel, 0));
                s->DrawSegment(&canvas.dc, b.x, b.y);
                if (i % 15 != 0 && i + 1 != path.points.size()) continue;
                // No ink away from the latest line: nothing is left of the earlier ones.
                const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
                int strays = 0;
                for (int y = 0; y < 120; ++y)
                    for (int x = 0; x < 300; ++x) {
                        if (canvas.At(x, y) == kWhite) continue;
                        const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (length * length), 0.0, 1.0);
                        strays += std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) > 4.0;
                    }
                EXPECT_EQ(strays, 0) << "after point " << i;
            }
            s->EndDraw(&canvas.dc);
            CInkTestCanvas drawn{300, 120};
            s->Draw(&drawn.dc, 1.0, 0, 0, 0);
            int differ = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 300; ++x) differ += canvas.At(x, y) != drawn.At(x, y);
            EXPECT_EQ(differ, 0);
        }
}

TEST_F(InkDrawing, SpeedPenNarrowsWhenWrittenFast) {
    // Points 20 pixels apart: 400 ms apart is slow (full size), 2 ms apart fast.
    auto thickness = [&](int step) {
        canvas.Fill(kWhite);
        auto s = CreatePenStroke(8, 6, kStrokeInk, 1, 1, 0, CString());
        for (int i = 0; i < 13; ++i)
            s->AddPoint(CPointItem((20 + 20 * i) * kTwipsPerPixel, 60 * kTwipsPerPixel, i * step));
        s->Draw(&canvas.dc, 1.0, 0, 0, 0);
        int ink = 0;
        for (int y = 0; y < 120; ++y) ink += canvas.At(230, y) == kStrokeInk;
        return ink;
    };
    const int slow = thickness(400), fast = thickness(2);
    EXPECT_GE(slow, 9) << "the base size is ScaleLineWidth(6 + 4) = 10";
    EXPECT_LE(slow, 11);
    EXPECT_LT(fast, slow / 2);
    EXPECT_GE(fast, 2) << "never below 2 pixels";
}

TEST_F(InkDrawing, ScrubbingBrushSweepsASlantedNib) {
    auto s = Stroke(9, 6, kStrokeInk, {{20, 40}, {120, 40}});
    s->Draw(&canvas.dc, 1.0, 0, 0, 0);
    // From every point (x, 40) a 2-pixel line runs to (x + 6, 46).
    for (int y = 40; y < 46; ++y) EXPECT_EQ(canvas.At(70, y), kStrokeInk) << y;
    EXPECT_EQ(canvas.At(70, 52), kWhite);
    EXPECT_EQ(canvas.At(70, 35), kWhite);
    EXPECT_EQ(canvas.At(15, 40), kWhite);
}

// Lines reaching far beyond the page, up to the end of the coordinate range, draw only
// what shows, with the same pixels and the same pattern phase as a short line there.
TEST_F(InkDrawing, LinesFarBeyondThePageDrawWhatShows) {
    // Kind 3 repeats every 53 pixels at width 1, kind 6 every 13: a start 689 x 200 pixels
    // to the left keeps the phase of a start 689 pixels to the left.
    struct Case {
        int kind, width;
    } cases[] = {{9, 6}, {3, 1}, {6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        CInkTestCanvas distant{300, 120}, near_{300, 120};
        auto s = CreatePenStroke(c.kind, c.width, kStrokeInk, 1, 1, 0, CString());
        s->AddPoint(CPointItem(-689 * 200 * kTwipsPerPixel, 40 * kTwipsPerPixel, 0));
        s->AddPoint(CPointItem(INT_MAX, 40 * kTwipsPerPixel, 40));
        s->Draw(&distant.dc, 1.0, 0, 0, 0);
        Stroke(c.kind, c.width, kStrokeInk, {{-689, 40}, {400, 40}})->Draw(&near_.dc, 1.0, 0, 0, 0);
        EXPECT_GT(near_.Count(kStrokeInk), 0);
        for (int y = 30; y < 56; ++y) ASSERT_EQ(distant.Row(y, 0, 300), near_.Row(y, 0, 300)) << "row " << y;
    }
}

// Stamping pens on a line from the page to the end of the range: the graph pen stamps as
// on a short line there; the speed pen (its sizes follow the speed) draws and finishes.
TEST_F(InkDrawing, StampsOnLinesToTheEndOfTheRangeFinish) {
    for (int kind : {11, 8}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        CInkTestCanvas distant{300, 120}, near_{300, 120};
        auto s = CreatePenStroke(kind, 4, kStrokeInk, 1, 1, 0, CString());
        s->AddPoint(CPointItem(20 * kTwipsPerPixel, 40 * kTwipsPerPixel, 0));
        s->AddPoint(CPointItem(INT_MAX, 40 * kTwipsPerPixel, 400));
        s->Draw(&distant.dc, 1.0, 0, 0, 0);
        EXPECT_GT(distant.Count(kStrokeInk), 0);
        if (kind != 11) continue;
        Stroke(kind, 4, kStrokeInk, {{20, 40}, {400, 40}})->Draw(&near_.dc, 1.0, 0, 0, 0);
        for (int y = 0; y < 120; ++y) ASSERT_EQ(distant.Row(y, 0, 300), near_.Row(y, 0, 300)) << "row " << y;
    }
}

TEST_F(InkDrawing, BrushPenUsesRoundStampsOnlyWhenZoomedFarOut) {
    // The same points and times as brush pen (kind 7) and as round-stamp pen (kind 8).
    auto render = [](int kind, double zoom, CInkTestCanvas& out) {
        out.dc.SetGraphicsMode(GM_ADVANCED);
        auto s = CreatePenStroke(kind, 20, kStrokeInk, 1, 1, 0, CString());
        const int scale = zoom < 1 ? 150 : 15;  // twips per pixel at the zoom
        for (int i = 0; i < 8; ++i)
            s->AddPoint(CPointItem((20 + 30 * i) * scale, (40 + (i % 2) * 30) * scale, i * 300));
        s->Draw(&out.dc, zoom, 0, 0, 0);
    };
    auto differing = [](const CInkTestCanvas& a, const CInkTestCanvas& b) {
        int n = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 300; ++x) n += a.At(x, y) != b.At(x, y);
        return n;
    };
    CInkTestCanvas brushFar(300, 120), roundFar(300, 120), brushNear(300, 120), roundNear(300, 120);
    render(7, 0.1, brushFar);
    render(8, 0.1, roundFar);
    render(7, 1.0, brushNear);
    render(8, 1.0, roundNear);
    EXPECT_GT(brushFar.Count(kStrokeInk), 0);
    EXPECT_EQ(differing(brushFar, roundFar), 0);
    EXPECT_GT(differing(brushNear, roundNear), 100);
}

TEST_F(InkDrawing, GraphPenStampsOnlyEveryStampSize) {
    // Width 4: stamps of 3 x 4 + 24 = 36 pixels, one at the start and then one each time
    // the path is 36 pixels from the last stamp.
    auto render = [](std::initializer_list<POINT> pts, CInkTestCanvas& out) {
        Stroke(11, 4, kStrokeInk, pts)->Draw(&out.dc, 1.0, 0, 0, 0);
        return out.Count(kWhite);
    };
    CInkTestCanvas one(300, 120), shortWalk(300, 120), longWalk(300, 120);
    const int first = render({{60, 60}, {70, 60}}, one);
    EXPECT_LT(first, 300 * 120) << "the first stamp";
    EXPECT_EQ(render({{60, 60}, {70, 60}, {80, 62}, {90, 60}}, shortWalk), first) << "shorter than one stamp size";
    EXPECT_LT(render({{60, 60}, {250, 60}}, longWalk), first);
}

TEST_F(InkDrawing, DamagedWidthsAreDrawnBounded) {
    // A width read from a damaged file: negative ones draw as 0, huge ones as the widest
    // stroke; the stroke keeps the width it has. Every kind paints and writes. (The graph
    // pens draw by their stamp size, which is not touched here.)
    for (int width : {INT_MIN, -7, INT_MAX, 1000000}) {
        for (int kind = 1; kind <= 12; ++kind) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " width " << width);
            auto s = Stroke(kind, 3, kStrokeInk, {{20, 30}, {150, 80}, {280, 40}}, 2, 3);
            const int drawn = kind >= 11 ? 3 : width < 0 ? 0 : kMaxInkDrawingWidth;
            auto bounded = Stroke(kind, drawn, kStrokeInk, {{20, 30}, {150, 80}, {280, 40}}, 2, 3);
            // The record is the way such a width arrives.
            Bytes bytes = StoredBytes([&](CArchive& ar) { s->Store(ar); });
            std::memcpy(bytes.data(), &width, 4);
            LoadFromBytes(bytes, [&](CArchive& ar) { s->Load(ar); });
            ASSERT_EQ(s->GetWidth(), width);

            CInkTestCanvas painted(300, 120), expected(300, 120), written(300, 120);
            s->Draw(&painted.dc, 1.0, 0, 0, 0);
            bounded->Draw(&expected.dc, 1.0, 0, 0, 0);
            if (kind != 1 && kind != 5) {  // smoothed edges are not compared
                int differ = 0;
                for (int y = 0; y < 120; ++y)
                    for (int x = 0; x < 300; ++x) differ += painted.At(x, y) != expected.At(x, y);
                EXPECT_EQ(differ, 0);
            }
            DrawWhileWriting(*s, &written.dc);
            EXPECT_EQ(s->GetWidth(), width);
        }
    }
}

TEST_F(InkDrawing, DamagedStampSizesAreDrawnBounded) {
    // The stamp size ends a graph pen's record, before the face (a 9-letter string) and
    // the character: a huge one draws as the stamp of the widest stroke.
    for (int size : {INT_MAX, INT_MIN, 0}) {
        SCOPED_TRACE(size);
        auto s = Stroke(11, 3, kStrokeInk, {{20, 30}, {150, 80}, {280, 40}});
        Bytes bytes = StoredBytes([&](CArchive& ar) { s->Store(ar); });
        std::memcpy(bytes.data() + bytes.size() - 2 - 22 - 4, &size, 4);
        LoadFromBytes(bytes, [&](CArchive& ar) { s->Load(ar); });
        ASSERT_EQ(static_cast<CGraphPenStroke&>(*s).GetStampSize(), size);

        CInkTestCanvas painted(300, 120), widest(300, 120);
        s->Draw(&painted.dc, 1.0, 0, 0, 0);
        DrawWhileWriting(*s, &widest.dc);
        if (size == INT_MAX) {
            widest.Fill(kWhite);
            Stroke(11, kMaxInkDrawingWidth, kStrokeInk, {{20, 30}, {150, 80}, {280, 40}})
                ->Draw(&widest.dc, 1.0, 0, 0, 0);
            int differ = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 300; ++x) differ += painted.At(x, y) != widest.At(x, y);
            EXPECT_EQ(differ, 0);
        }
    }
}

TEST_F(InkDrawing, EveryKindDrawsInk) {
    for (int kind = 1; kind <= 12; ++kind) {
        SCOPED_TRACE(kind);
        canvas.Fill(kWhite);
        auto s = Stroke(kind, 4, RGB(200, 0, 100), {{20, 30}, {150, 80}, {280, 40}});
        s->Draw(&canvas.dc, 1.0, 0, 0, 0);
        EXPECT_GT(300 * 120 - canvas.Count(kWhite), 50);
    }
}

}  // namespace

namespace {

std::vector<COLORREF> AllPixels(const CInkTestCanvas& canvas, int width, int height) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(canvas.At(x, y));
    return pixels;
}

// Pencil strokes of several widths and colours across a canvas of 300 x 120 pixels.
std::unique_ptr<CStrokeList> PencilStrokes(int count) {
    auto list = std::make_unique<CStrokeList>();
    for (int i = 0; i < count; ++i) {
        auto s = CreatePenStroke(PenPencil, 1 + i % 4, RGB(30 * (i % 7), 90, 200 - 10 * (i % 9)), 1, 1, 0, CString());
        for (int k = 0; k < 6; ++k)
            s->AddPoint(
                CPointItem((7 * i + 41 * k) % 290 * kTwipsPerPixel, (13 * i + 17 * k * k) % 110 * kTwipsPerPixel, k));
        list->Add(std::move(s));
    }
    return list;
}

// A background with some colour in it for strokes to cover.
void PaintBackground(CInkTestCanvas& canvas) {
    canvas.Fill(RGB(200, 220, 240));
    canvas.dc.FillSolidRect(40, 20, 90, 60, RGB(20, 120, 40));
}

}  // namespace

// A pencil stroke painted again and again, as a page repaints, gives on each paint the
// pixels a stroke drawn for the first time gives: for several widths and colours, partly
// off the canvas, after it changed, at another zoom and offset, and on a turned context.
TEST_F(InkDrawing, APencilStrokeRepaintsToThePixelsOfAFirstPaint) {
    struct Case {
        int width;
        COLORREF colour;
        std::vector<POINT> points;
    };
    const Case cases[] = {
        {1, RGB(200, 20, 20), {{10, 10}, {60, 40}, {120, 30}, {200, 90}, {290, 100}}},
        {4, RGB(0, 0, 0), {{20, 60}, {22, 61}, {80, 62}, {81, 20}, {150, 110}, {260, 15}}},
        {7, RGB(255, 255, 255), {{5, 100}, {100, 5}, {160, 60}, {100, 100}}},
        {3, RGB(20, 40, 200), {{-30, -20}, {40, 50}, {330, 70}, {250, 140}}},  // past the edges
    };
    CInkTestCanvas first{300, 120};
    for (const Case& c : cases) {
        auto build = [&c] {
            auto s = CreatePenStroke(PenPencil, c.width, c.colour, 1, 1, 0, CString());
            int t = 0;
            for (const POINT& p : c.points) s->AddPoint(CPointItem(p.x * kTwipsPerPixel, p.y * kTwipsPerPixel, t++));
            return s;
        };
        auto stroke = build();
        auto check = [&](double zoom, int dx, int dy, const char* what) {
            PaintBackground(first);
            build()->Draw(&first.dc, zoom, dx, dy, 0);  // a stroke never painted before
            const auto want = AllPixels(first, 300, 120);
            for (int paint = 0; paint < 3; ++paint) {
                PaintBackground(canvas);
                stroke->Draw(&canvas.dc, zoom, dx, dy, 0);
                EXPECT_EQ(AllPixels(canvas, 300, 120), want)
                    << "width " << c.width << ", " << what << ", paint " << paint;
            }
        };
        const int kept = CInkMask::KeptMasks();
        check(1.0, 0, 0, "as stored");
        // From the second paint on, the stroke was painted through the mask it keeps.
        EXPECT_EQ(CInkMask::KeptMasks(), kept + 1) << "width " << c.width;
        check(2.0, -40, 7, "zoomed and scrolled");
        check(1.0, 0, 0, "back as stored");

        // Turned, the context maps no longer pixel for pixel: the stroke is drawn.
        canvas.dc.SetGraphicsMode(GM_ADVANCED);
        first.dc.SetGraphicsMode(GM_ADVANCED);
        const XFORM turn{0.8f, 0.6f, -0.6f, 0.8f, 60.0f, -20.0f};
        ::SetWorldTransform(canvas.dc, &turn);
        ::SetWorldTransform(first.dc, &turn);
        check(1.0, 0, 0, "turned");
        ::ModifyWorldTransform(canvas.dc, nullptr, MWT_IDENTITY);
        ::ModifyWorldTransform(first.dc, nullptr, MWT_IDENTITY);

        // A changed stroke paints its new points.
        stroke->AddPoint(CPointItem(150 * kTwipsPerPixel, 5 * kTwipsPerPixel, 99));
        auto changed = build();
        changed->AddPoint(CPointItem(150 * kTwipsPerPixel, 5 * kTwipsPerPixel, 99));
        PaintBackground(first);
        changed->Draw(&first.dc, 1.0, 0, 0, 0);
        for (int paint = 0; paint < 2; ++paint) {
            PaintBackground(canvas);
            stroke->Draw(&canvas.dc, 1.0, 0, 0, 0);
            EXPECT_EQ(AllPixels(canvas, 300, 120), AllPixels(first, 300, 120)) << "width " << c.width << ", changed";
        }
    }
}

// A page of strokes painted at a new zoom makes a quarter of their masks in its first paint
// and the rest in the second; a few strokes seen anew are drawn first, as one stroke is.
// A mask is kept from the paint that made it. Every paint gives the pixels of strokes never
// painted before.
TEST_F(InkDrawing, ManyStrokesSeenAnewShareTheirMasksOverTheFirstTwoPaints) {
    auto build = [](int count) { return PencilStrokes(count); };
    const struct {
        int strokes;
        int keptByFirstPaint;
    } cases[] = {{40, 10}, {15, 0}};
    CInkTestCanvas first{300, 120};
    for (const auto& c : cases) {
        auto strokes = build(c.strokes);
        for (double zoom : {1.0, 0.8}) {
            PaintBackground(first);
            build(c.strokes)->DrawAll(&first.dc, zoom, 3, -2, 0);  // strokes never painted before
            const auto want = AllPixels(first, 300, 120);
            const int kept = CInkMask::KeptMasks();
            const int keptAfter[] = {kept + c.keptByFirstPaint, kept + c.strokes, kept + c.strokes};
            for (int paint = 0; paint < 3; ++paint) {
                PaintBackground(canvas);
                strokes->DrawAll(&canvas.dc, zoom, 3, -2, 0);
                EXPECT_EQ(AllPixels(canvas, 300, 120), want)
                    << c.strokes << " strokes at " << zoom << ", paint " << paint;
                // At a new zoom the masks of the old one are still kept beside the new ones.
                if (zoom == 1.0)
                    EXPECT_EQ(CInkMask::KeptMasks(), keptAfter[paint]) << c.strokes << " strokes, paint " << paint;
            }
        }
    }
}

// In a frame painted under a first-frame scope, as the canvas paints, strokes seen at a new
// zoom whose masks were made at the old one stand in by those masks scaled, for that frame
// only: the next paint gives the pixels of strokes never painted before, and so do the ones
// after it. Strokes never painted at all, or only moved, are drawn exactly in a first frame
// too.
TEST_F(InkDrawing, AtANewZoomScaledMasksStandInForOneFrame) {
    auto build = [] { return PencilStrokes(40); };
    auto strokes = build();
    CInkTestCanvas first{300, 120}, bare{300, 120};
    PaintBackground(bare);
    const struct {
        double zoom;
        int dx, dy;
        bool approximated;  // in the first paint
    } cases[] = {{1.0, 3, -2, false}, {0.8, 3, -2, true}, {1.3, 3, -2, true}, {1.3, 20, 5, false}};
    for (const auto& c : cases) {
        const double zoom = c.zoom;
        SCOPED_TRACE(std::to_string(zoom) + " at " + std::to_string(c.dx) + "," + std::to_string(c.dy));
        PaintBackground(first);
        build()->DrawAll(&first.dc, zoom, c.dx, c.dy, 0);  // strokes never painted before
        const auto want = AllPixels(first, 300, 120);
        for (int paint = 0; paint < 3; ++paint) {
            CInkMask::FirstFrameScope firstFrame;
            PaintBackground(canvas);
            strokes->DrawAll(&canvas.dc, zoom, c.dx, c.dy, 0);
            const bool approximated = c.approximated && paint == 0;
            EXPECT_EQ(firstFrame.Approximated(), approximated) << "paint " << paint;
            if (approximated) {
                // Ink near nine in ten of the pixels the strokes cover, if not exactly theirs.
                auto inked = [&](const CInkTestCanvas& c, int x, int y) {
                    return x >= 0 && y >= 0 && x < 300 && y < 120 && c.At(x, y) != bare.At(x, y);
                };
                int nearby = 0, covered = 0;
                for (int y = 0; y < 120; ++y)
                    for (int x = 0; x < 300; ++x) {
                        if (!inked(first, x, y)) continue;
                        ++covered;
                        bool found = false;
                        for (int dy = -2; dy <= 2 && !found; ++dy)
                            for (int dx = -2; dx <= 2 && !found; ++dx) found = inked(canvas, x + dx, y + dy);
                        nearby += found;
                    }
                EXPECT_GT(nearby, covered * 9 / 10);
            } else {
                EXPECT_EQ(AllPixels(canvas, 300, 120), want) << "paint " << paint;
            }
        }
    }
}

namespace {

// A surface of a given depth and row order, or a bitmap compatible with the screen, whose
// pixels are read back through the system.
class SurfaceOfKind {
public:
    SurfaceOfKind(int width, int height, int bits, bool topDown) : m_width(width), m_height(height) {
        m_dc = ::CreateCompatibleDC(nullptr);
        if (bits) {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = width;
            info.bmiHeader.biHeight = topDown ? -height : height;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = (WORD)bits;
            void* p = nullptr;
            m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        } else {
            HDC screen = ::GetDC(nullptr);
            m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
            ::ReleaseDC(nullptr, screen);
        }
        m_previous = ::SelectObject(m_dc, m_bitmap);
    }
    ~SurfaceOfKind() {
        ::SelectObject(m_dc, m_previous);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    CDC* Dc() { return CDC::FromHandle(m_dc); }
    void Paper() {
        // Bands of colour, one of them the ink's own, under the strokes.
        for (int band = 0; band < 4; ++band)
            Dc()->FillSolidRect(0, band * m_height / 4, m_width, m_height / 4 + 1,
                                band == 2 ? RGB(20, 40, 200) : RGB(255 - 40 * band, 250, 240 - 30 * band));
    }
    std::vector<uint32_t> Pixels() {
        ::GdiFlush();
        std::vector<uint32_t> out((size_t)m_width * m_height);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = m_width;
        info.bmiHeader.biHeight = -m_height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        ::SelectObject(m_dc, m_previous);
        ::GetDIBits(m_dc, m_bitmap, 0, m_height, out.data(), &info, DIB_RGB_COLORS);
        m_previous = ::SelectObject(m_dc, m_bitmap);
        for (uint32_t& p : out) p &= 0xFFFFFF;
        return out;
    }

private:
    int m_width, m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

}  // namespace

// On every surface a page is painted on, strokes painted again and again through their
// masks give the pixels of strokes drawn for the first time: 24- and 32-bit sections of
// both row orders, a width whose rows are padded, and a bitmap of the screen's kind; with
// no clip, a clip rectangle and a clip of two rectangles.
TEST_F(InkDrawing, StrokesRepaintToTheirFirstPixelsOnEveryKindOfSurface) {
    const struct {
        int bits;
        bool topDown;
        int width;
    } kinds[] = {{24, true, 301}, {24, false, 298}, {32, true, 300}, {32, false, 301}, {0, false, 299}};
    auto build = [] {
        auto list = std::make_unique<CStrokeList>();
        for (int i = 0; i < 20; ++i) {
            auto s =
                CreatePenStroke(PenPencil, 1 + i % 5, i % 3 ? RGB(20, 40, 200) : RGB(200, 20, 20), 1, 1, 0, CString());
            for (int k = 0; k < 8; ++k)
                s->AddPoint(CPointItem((11 * i + 37 * k) % 320 * kTwipsPerPixel - 300,
                                       (19 * i + 13 * k * k) % 130 * kTwipsPerPixel, k));
            list->Add(std::move(s));
        }
        return list;
    };
    // The paints are clipped as a window's paint is: to nothing, to one rectangle, to two.
    const std::vector<RECT> clips[] = {{}, {{40, 10, 250, 90}}, {{0, 0, 120, 50}, {150, 60, 298, 120}}};
    for (const auto& kind : kinds)
        for (const auto& clip : clips) {
            SurfaceOfKind fresh(kind.width, 120, kind.bits, kind.topDown),
                painted(kind.width, 120, kind.bits, kind.topDown);
            auto clipTo = [&clip](CDC* dc) {
                HRGN region = nullptr;
                for (const RECT& r : clip) {
                    HRGN more = ::CreateRectRgnIndirect(&r);
                    if (region)
                        ::CombineRgn(region, region, more, RGN_OR), ::DeleteObject(more);
                    else
                        region = more;
                }
                ::SelectClipRgn(dc->GetSafeHdc(), region);
                if (region) ::DeleteObject(region);
            };
            auto strokes = build();
            for (double zoom : {1.0, 0.9}) {
                fresh.Paper();
                clipTo(fresh.Dc());
                build()->DrawAll(fresh.Dc(), zoom, 0, 0, 0);
                ::SelectClipRgn(fresh.Dc()->GetSafeHdc(), nullptr);
                const auto want = fresh.Pixels();
                const int kept = CInkMask::KeptMasks();
                for (int paint = 0; paint < 3; ++paint) {
                    painted.Paper();
                    clipTo(painted.Dc());
                    strokes->DrawAll(painted.Dc(), zoom, 0, 0, 0);
                    ::SelectClipRgn(painted.Dc()->GetSafeHdc(), nullptr);
                    EXPECT_EQ(painted.Pixels(), want)
                        << kind.bits << " bits, width " << kind.width << ", " << clip.size()
                        << " clip rectangles, zoom " << zoom << ", paint " << paint;
                }
                // Every stroke showing was painted through its mask.
                EXPECT_EQ(CInkMask::KeptMasks(), kept + 20) << kind.bits << " bits, width " << kind.width;
            }
        }
}

// A stroke's mask made from its outline, without drawing the stroke, gives the pixels drawing
// gives: for widths from under two pixels to thick ones, at zooms that make them fractional,
// for strokes that double back, repeat a point, stay on one point, cross themselves, run past
// every edge or reach far beyond the page (as a damaged file's may), on a 32-bit section as
// the canvas paints on, a 24-bit one and a bitmap of the screen's kind. On the canvas's kind
// of surface the system here fills a thick line's outline without blending it, so many of
// these masks are made from outlines there: one drawing of a width, compared with its
// outline, stands for the strokes of that width after it. (On the other kinds it fills
// otherwise, the comparison fails and strokes are drawn.)
TEST_F(InkDrawing, MasksMadeFromOutlinesGiveTheDrawingsPixels) {
    const std::vector<POINT> shapes[] = {
        {{10, 10}, {60, 40}, {20, 45}, {120, 30}, {121, 30}, {121, 30}, {200, 95}},
        {{30, 80}, {32, 81}},
        {{150, 60}, {150, 60}},
        {{-40, 50}, {90, 140}, {260, -30}, {340, 60}},
        {{100, 20}, {180, 100}, {180, 20}, {100, 100}, {140, 10}},
        {{-200000, 50}, {200000, 70}},
        {{-9000000, 30}, {9000000, 90}},
    };
    const int widths[] = {1, 2, 3, 5, 9};
    const double zooms[] = {0.45, 0.9, 1.0, 1.37, 2.6};
    const struct {
        int bits;
        int width;
    } kinds[] = {{32, 300}, {24, 301}, {0, 299}};
    for (const auto& kind : kinds) {
        SurfaceOfKind fresh(kind.width, 120, kind.bits, true), painted(kind.width, 120, kind.bits, true);
        const int outlinedBefore = CInkMask::OutlinedMasks();
        int cases = 0;
        for (const auto& shape : shapes)
            for (int width : widths)
                for (double zoom : zooms) {
                    auto build = [&] {
                        auto s = CreatePenStroke(PenPencil, width, RGB(20, 40, 200), 1, 1, 0, CString());
                        int t = 0;
                        for (const POINT& p : shape)
                            s->AddPoint(CPointItem(p.x * kTwipsPerPixel, p.y * kTwipsPerPixel, t++));
                        return s;
                    };
                    fresh.Paper();
                    build()->Draw(fresh.Dc(), zoom, 0, 0, 0);  // a stroke never painted before
                    const auto want = fresh.Pixels();
                    auto stroke = build();
                    for (int paint = 0; paint < 3; ++paint) {
                        painted.Paper();
                        stroke->Draw(painted.Dc(), zoom, 0, 0, 0);
                        EXPECT_EQ(painted.Pixels(), want)
                            << kind.bits << " bits, shape " << (&shape - shapes) << ", width " << width << ", zoom "
                            << zoom << ", paint " << paint;
                    }
                    ++cases;
                }
        if (kind.bits == 32)
            EXPECT_GE(CInkMask::OutlinedMasks() - outlinedBefore, cases / 3) << "masks made from outlines";
    }
}

// On the canvas's kind of surface, a page of strokes at each new zoom shows the scaled masks
// of the old zoom in its first paint and exactly the pixels of strokes never painted before
// from its second paint on, the masks of all but the first stroke of each new width made
// from outlines (the system here fills a thick line's outline without blending it).
TEST_F(InkDrawing, AtANewZoomTheSecondPaintIsExactWithMasksMadeFromOutlines) {
    constexpr int kStrokes = 40, kWidths = 4;
    auto build = [] {
        auto list = std::make_unique<CStrokeList>();
        for (int i = 0; i < kStrokes; ++i) {
            auto s = CreatePenStroke(PenPencil, 2 + i % kWidths, RGB(30 * (i % 7), 90, 200 - 10 * (i % 9)), 1, 1, 0,
                                     CString());
            for (int k = 0; k < 6; ++k)
                s->AddPoint(CPointItem((7 * i + 41 * k) % 250 * kTwipsPerPixel,
                                       (13 * i + 17 * k * k) % 100 * kTwipsPerPixel, k));
            list->Add(std::move(s));
        }
        return list;
    };
    SurfaceOfKind fresh(300, 120, 32, true), painted(300, 120, 32, true);
    auto strokes = build();
    const double zooms[] = {1.0, 0.83, 1.17, 0.96};
    for (double zoom : zooms) {
        fresh.Paper();
        build()->DrawAll(fresh.Dc(), zoom, 0, 0, 0);  // strokes never painted before
        const auto want = fresh.Pixels();
        const int outlined = CInkMask::OutlinedMasks();
        for (int paint = 0; paint < 3; ++paint) {
            CInkMask::FirstFrameScope firstFrame;
            painted.Paper();
            strokes->DrawAll(painted.Dc(), zoom, 0, 0, 0);
            const bool approximated = zoom != zooms[0] && paint == 0;
            EXPECT_EQ(firstFrame.Approximated(), approximated) << "zoom " << zoom << ", paint " << paint;
            if (!approximated) EXPECT_EQ(painted.Pixels(), want) << "zoom " << zoom << ", paint " << paint;
        }
        if (zoom != zooms[0])
            EXPECT_GE(CInkMask::OutlinedMasks() - outlined, kStrokes - kWidths)
                << "masks made from outlines at zoom " << zoom;
    }
}
