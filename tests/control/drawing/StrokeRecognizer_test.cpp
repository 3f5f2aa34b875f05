/*
 * Tests that build synthetic pen strokes as integer points and check what
 * CStrokeRecognizer::Recognize turns them into, and how CRecognizerEngine ranks the same points
 * given as a one-stroke sketch. Polyline and EllipseStroke generate the strokes. Recognized runs a
 * fresh recognizer on each call, checks that the input list is unchanged, and checks that a failed
 * recognition leaves the output empty. Ranking reuses one static engine and returns the name and
 * degree of each ranked classifier, best first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include "control/drawing/InkSketch.h"
#include "control/drawing/PointList.h"
#include "control/drawing/RecognizerEngine.h"
#include "control/drawing/ShapeRule.h"
#include "control/drawing/StrokeRecognizer.h"

namespace {

// An integer point with equality and stream output, so gtest can compare and print whole vectors
// of them.
struct Pt {
    int x, y;
    bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& os, const Pt& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

void Fill(CPointList& list, const std::vector<Pt>& pts) {
    for (const Pt& p : pts) list.Add(p.x, p.y);
}

// Copies the list back by index into the form EXPECT_EQ compares against expected vectors.
std::vector<Pt> Points(const CPointList& list) {
    std::vector<Pt> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back({list.GetPoint(i).x, list.GetPoint(i).y});
    return out;
}

// Points every `step` pixels along the segments through the corners, the corners included.
std::vector<Pt> Polyline(const std::vector<Pt>& corners, int step = 4) {
    std::vector<Pt> out{corners[0]};
    for (size_t i = 1; i < corners.size(); ++i) {
        Pt a = corners[i - 1], b = corners[i];
        double len = std::hypot(b.x - a.x, b.y - a.y);
        // At least one step, so a zero-length segment still adds its end point. With k equal to n
        // the point is exactly b, so each corner after the first appears once. A 300-pixel segment
        // at step 4 gives 75 points.
        int n = std::max(1, (int)(len / step));
        for (int k = 1; k <= n; ++k)
            out.push_back({a.x + (int)((b.x - a.x) * (double)k / n), a.y + (int)((b.y - a.y) * (double)k / n)});
    }
    return out;
}

std::vector<Pt> EllipseStroke(int cx, int cy, double a, double b, int count) {
    std::vector<Pt> out;
    // i runs up to count inclusive, so the last point is the start point again and the stroke is
    // closed.
    for (int i = 0; i <= count; ++i) {
        double t = 2 * 3.14159265358979 * i / count;
        out.push_back({cx + (int)std::lround(a * std::cos(t)), cy + (int)std::lround(b * std::sin(t))});
    }
    return out;
}

// Hull points within 5 pixels of their predecessor are dropped, so a figure's vertex may
// be taken from a stroke point next to the corner.
bool Near(Pt p, Pt q) {
    return std::hypot(p.x - q.x, p.y - q.y) <= 6;
}

// The result flag is optional; the returned points are the output list either way.
std::vector<Pt> Recognized(const std::vector<Pt>& input, bool* recognized = nullptr) {
    CPointList in, out;
    Fill(in, input);
    CStrokeRecognizer r;
    bool ok = r.Recognize(in, out);
    if (recognized) *recognized = ok;
    EXPECT_EQ(Points(in), input) << "the input must not change";
    if (!ok) {
        EXPECT_EQ(out.GetCount(), 0);
    }
    return Points(out);
}

std::vector<std::pair<std::string, double>> Ranking(const std::vector<Pt>& input) {
    // Built once and shared by every call in the run.
    static CRecognizerEngine engine;
    CInkStroke stroke;
    for (const Pt& p : input) stroke.AddPoint(p.x, p.y);
    CInkSketch sketch;
    // The sketch gets the stroke's address; the stroke is declared first, so it is destroyed after
    // the sketch.
    sketch.AddStroke(&stroke);
    CRankedClassifiers ranked = engine.Classify(sketch);
    std::vector<std::pair<std::string, double>> out;
    for (int i = 0; i < ranked.GetCount(); ++i)
        out.push_back({(*ranked.At(i))->GetName(), (*ranked.At(i))->GetDegree()});
    return out;
}

// Each case must fail and yield no points: no points, no spread, a five-pixel hop, or a span of
// two billion pixels.
TEST(StrokeRecognizer, NothingToRecognize) {
    struct Case {
        const char* name;
        std::vector<Pt> input;
    } cases[] = {
        {"empty", {}},
        {"one point", {{50, 60}}},
        {"all points equal", {{50, 60}, {50, 60}, {50, 60}, {50, 60}}},
        {"two points 5 apart", {{50, 60}, {53, 64}}},
        {"beyond any screen", {{0, 0}, {2000000000, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = true;
        EXPECT_TRUE(Recognized(c.input, &ok).empty());
        EXPECT_FALSE(ok);
    }
}

// Two distant points come back unchanged, and Line leads the ranking with degree 1.
TEST(StrokeRecognizer, TwoPointsApartAreALine) {
    bool ok = false;
    EXPECT_EQ(Recognized({{10, 10}, {200, 90}}, &ok), (std::vector<Pt>{{10, 10}, {200, 90}}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(Ranking({{10, 10}, {200, 90}}).front(), (std::pair<std::string, double>{"Line", 1.0}));
}

TEST(StrokeRecognizer, OneWayStraightStrokeIsALine) {
    std::vector<Pt> stroke = Polyline({{30, 40}, {330, 140}});
    // The dozens of points along one straight segment reduce to its two end points.
    EXPECT_EQ(Recognized(stroke), (std::vector<Pt>{{30, 40}, {330, 140}}));
}

TEST(StrokeRecognizer, BackAndForthStrokeIsAFlatRectangle) {
    // The stroke's length is twice its hull's, so Rectangle scores 1 as Line does, and the
    // later-evaluated Rectangle wins the tie. The hull's first point is the far end from
    // the pivot (the topmost, then rightmost point).
    struct Case {
        std::vector<Pt> corners;
        Pt e1, e2;
    } cases[] = {
        {{{100, 200}, {400, 200}, {100, 200}}, {100, 200}, {400, 200}},
        {{{400, 200}, {100, 200}, {400, 200}}, {100, 200}, {400, 200}},
        {{{50, 300}, {50, 20}, {50, 300}}, {50, 300}, {50, 20}},
    };
    for (const Case& c : cases) {
        std::vector<Pt> stroke = Polyline(c.corners);
        // For the first case all points share y 200, so the pivot is (400, 200) and the figure
        // starts at (100, 200). The output is a zero-height rectangle of five points that closes
        // on its start.
        EXPECT_EQ(Recognized(stroke), (std::vector<Pt>{c.e1, c.e2, c.e2, c.e1, c.e1}));
        auto ranking = Ranking(stroke);
        ASSERT_GE(ranking.size(), 2u);
        EXPECT_EQ(ranking[0], (std::pair<std::string, double>{"Rectangle", 1.0}));
        EXPECT_EQ(ranking[1], (std::pair<std::string, double>{"Line", 1.0}));
    }
}

TEST(StrokeRecognizer, ClosedRoundStrokeIsACircle) {
    struct Case {
        int cx, cy, r, samples;
    } cases[] = {{300, 250, 100, 72}, {500, 400, 240, 180}};
    for (const Case& c : cases) {
        std::vector<Pt> stroke = EllipseStroke(c.cx, c.cy, c.r, c.r, c.samples);
        int minX = stroke[0].x, maxX = minX, minY = stroke[0].y, maxY = minY;
        for (const Pt& p : stroke) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        const int w = maxX - minX, h = maxY - minY;
        // Radius and centre from the stroke's own bounding box, truncated to int. For the first
        // case the box is 200 by 200 from (200, 150), so r is 100 and the centre is (300, 250).
        const int r = (int)((w + h) * 0.25), cx = (int)(w * 0.5 + minX), cy = (int)(h * 0.5 + minY);

        std::vector<Pt> out = Recognized(stroke);
        // The checks at indices 9, 18 and 27 treat the output as 36 steps of 10 degrees plus a
        // closing point. The points run from (cx, cy + r) through x = cx + r and y = cy - r.
        ASSERT_EQ(out.size(), 37u);
        EXPECT_EQ(out.front(), (Pt{cx, cy + r}));
        // Quarter turns: sin and cos of 90, 180 and 270 degrees with the shortened pi.
        EXPECT_NEAR(out[9].x, cx + r, 1);
        EXPECT_NEAR(out[18].y, cy - r, 1);
        EXPECT_NEAR(out[27].x, cx - r, 1);
        // Every point lies within 1.5 pixels of the radius.
        for (const Pt& p : out) EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), r, 1.5);
        EXPECT_NEAR(out.back().x, out.front().x, 1);
        EXPECT_NEAR(out.back().y, out.front().y, 1);
    }
}

TEST(StrokeRecognizer, TriangleIsClosedOrOpenByTheGapBetweenItsEnds) {
    // A triangle with sides of about 400 pixels. Each case's gap is its end's distance from a, so
    // the closing threshold falls between 49 and 50 pixels.
    const Pt a{100, 400}, b{300, 54}, c{500, 400};
    struct Case {
        const char* name;
        Pt end;  // where the stroke stops on its way back to a
        bool closed;
    } cases[] = {
        {"ends 20 apart", {120, 400}, true},
        {"ends 49 apart", {149, 400}, true},
        {"ends 50 apart", {150, 400}, false},
        {"ends 70 apart", {170, 400}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The last segment runs from c back toward a but stops at k.end.
        std::vector<Pt> stroke = Polyline({a, b, c, k.end});
        std::vector<Pt> out = Recognized(stroke);
        if (k.closed) {
            // Closed: three vertices plus the first repeated, with each drawn corner matched by
            // some output vertex.
            ASSERT_EQ(out.size(), 4u);
            EXPECT_EQ(out[0], out[3]);
            for (Pt v : {a, b, c})
                EXPECT_TRUE(std::any_of(out.begin(), out.end(), [&](Pt p) { return Near(p, v); })) << v;
        } else {
            // Open: the stroke's own first and last points, with one apex between them.
            ASSERT_EQ(out.size(), 3u);
            EXPECT_EQ(out[0], a);
            EXPECT_EQ(out[2], k.end);
            EXPECT_TRUE(Near(out[1], b) || Near(out[1], c)) << out[1];
        }
    }
}

TEST(StrokeRecognizer, OpenCornerIsClosedAndRecognizedThroughItsApex) {
    // Neither figure scores on the open stroke; closed, it is a triangle.
    std::vector<Pt> stroke = Polyline({{100, 100}, {100, 300}, {300, 300}});
    // The open stroke ranks Unknown, yet Recognize still returns its three corners.
    EXPECT_EQ(Ranking(stroke).front().first, "Unknown");
    EXPECT_EQ(Recognized(stroke), (std::vector<Pt>{{100, 100}, {100, 300}, {300, 300}}));
}

TEST(StrokeRecognizer, TiltedSquareIsARectangleAlongItsOwnSides) {
    // A square of side 200 turned by 30 degrees about (300, 300), its corners rounded off
    // by 8 pixels as a hand would.
    const double turn = 30 * 3.14159265358979 / 180;
    // Corner offsets from the centre, taken in order around the square.
    const double hx[4] = {-100, 100, 100, -100}, hy[4] = {-100, -100, 100, 100};
    auto place = [&](double x, double y) {
        return Pt{(int)std::lround(300 + x * std::cos(turn) - y * std::sin(turn)),
                  (int)std::lround(300 + x * std::sin(turn) + y * std::cos(turn))};
    };
    std::vector<Pt> path, corners;
    for (int i = 0; i < 4; ++i) {
        corners.push_back(place(hx[i], hy[i]));
        // For each corner, the points 8 pixels along its sides toward the previous and the next
        // corner. dx and dy are unit steps because each side is 200 long. The path cuts every
        // corner with a short diagonal.
        for (int j : {(i + 3) % 4, (i + 1) % 4}) {
            double dx = (hx[j] - hx[i]) / 200, dy = (hy[j] - hy[i]) / 200;
            path.push_back(place(hx[i] + 8 * dx, hy[i] + 8 * dy));
        }
    }
    path.push_back(path[0]);

    std::vector<Pt> out = Recognized(Polyline(path));
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], out[4]);
    for (int i = 0; i < 4; ++i) {
        bool close = false;
        // Each of the first four output vertices must be within 2 pixels on each axis of some true
        // corner.
        for (const Pt& c : corners) close |= std::abs(out[i].x - c.x) <= 2 && std::abs(out[i].y - c.y) <= 2;
        EXPECT_TRUE(close) << out[i];
    }
}

TEST(StrokeRecognizer, KiteIsAnAxisAlignedDiamond) {
    std::vector<Pt> stroke = Polyline({{300, 100}, {400, 200}, {300, 400}, {200, 200}, {300, 100}});
    EXPECT_EQ(Ranking(stroke).front().first, "Diamond");
    // The vertices are the midpoints of the bounding box's edges. The box spans x 200 to 400 and y
    // 100 to 400, so the side vertices sit at y 250, not at the kite's y 200.
    EXPECT_EQ(Recognized(stroke), (std::vector<Pt>{{200, 250}, {300, 400}, {400, 250}, {300, 100}, {200, 250}}));
}

TEST(StrokeRecognizer, EllipseOfAnySize) {
    // The second one needs far more than a thousand points per quadrant.
    struct Case {
        int cx, cy;
        double a, b;
    } cases[] = {{400, 300, 200, 100}, {6000, 4000, 5000, 2500}};
    for (const Case& c : cases) {
        std::vector<Pt> stroke = EllipseStroke(c.cx, c.cy, c.a, c.b, 360);
        std::vector<Pt> out = Recognized(stroke);
        ASSERT_GT(out.size(), 8u);
        EXPECT_GT(out.size(), (size_t)(c.a + c.b)) << "four quadrants of about a + b points each";
        double worst = 0;
        for (const Pt& p : out) {
            // Normalised radius: 1 on the ideal ellipse. The worst deviation must stay below 3
            // percent.
            double u = (p.x - c.cx) / c.a, v = (p.y - c.cy) / c.b;
            worst = std::max(worst, std::fabs(std::sqrt(u * u + v * v) - 1.0));
        }
        EXPECT_LT(worst, 0.03);
    }
}

TEST(RecognizerEngine, FiguresDrawnInDashesAreScoredByTheDashedRule) {
    // A circle of radius 150 drawn as twelve arcs, each over the first `part` of its
    // 30-degree slot. The strokes are far shorter than the hull's perimeter, so the
    // continuous rule gives 0 and the circle's degree becomes the dashed rule's value.
    struct Case {
        double part;
        bool partial;  // the dashed rule's first term on its rising ramp
    } cases[] = {{0.5, false}, {0.25, true}, {0.1, false}};
    static CRecognizerEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // The sketch holds only raw pointers, so the strokes are owned here. They are declared
        // before the sketch, so they outlive it.
        std::vector<std::unique_ptr<CInkStroke>> strokes;
        CInkSketch sketch;
        for (int k = 0; k < 12; ++k) {
            auto stroke = std::make_unique<CInkStroke>();
            const double from = k * 30.0, span = 30.0 * c.part;
            for (int i = 0; i <= 12; ++i) {
                const double t = (from + span * i / 12) * 3.14159265358979 / 180;
                stroke->AddPoint(400 + (int)std::lround(150 * std::cos(t)), 300 + (int)std::lround(150 * std::sin(t)));
            }
            sketch.AddStroke(stroke.get());
            strokes.push_back(std::move(stroke));
        }
        const double ratio = StrokeLengthToHullPerimeter(sketch);
        // The smaller of the two memberships, computed from the sketch's own measures, gives the
        // value the circle's degree must equal.
        const double dashed =
            std::min(CTrapezoidSet(0.2, 0.3, 0.83, 0.93).Membership(ratio),
                     CTrapezoidSet(5, 10, 1e30, 1e30).Membership(HullPerimeterToMeanStrokeLength(sketch)));
        if (c.partial) {
            EXPECT_GT(dashed, 0.0);
            EXPECT_LT(dashed, 1.0);
        }
        CRankedClassifiers ranked = engine.Classify(sketch);
        // When the dashed value is exactly 0, the only result expected is Unknown.
        if (dashed == 0.0) {
            ASSERT_EQ(ranked.GetCount(), 1);
            EXPECT_STREQ((*ranked.At(0))->GetName(), "Unknown") << "too little ink to be a figure";
            continue;
        }
        EXPECT_STREQ((*ranked.At(0))->GetName(), "Circle");
        EXPECT_DOUBLE_EQ((*ranked.At(0))->GetDegree(), dashed);
    }
}

TEST(RecognizerEngine, RankingHoldsDegreesInRangeBestFirst) {
    // A circle, a closed triangle, an open corner and a single point.
    std::vector<std::vector<Pt>> strokes{
        EllipseStroke(300, 250, 100, 100, 72),
        Polyline({{100, 400}, {300, 54}, {500, 400}, {100, 400}}),
        Polyline({{100, 100}, {100, 300}, {300, 300}}),
        {{5, 5}},
    };
    for (const auto& s : strokes) {
        auto ranking = Ranking(s);
        ASSERT_FALSE(ranking.empty());
        for (size_t i = 0; i < ranking.size(); ++i) {
            // Every degree lies in (0, 1], degrees never rise down the list, and Unknown only ever
            // appears alone.
            EXPECT_GT(ranking[i].second, 0.0);
            EXPECT_LE(ranking[i].second, 1.0);
            if (i) {
                EXPECT_GE(ranking[i - 1].second, ranking[i].second);
            }
            if (ranking[i].first == "Unknown") {
                EXPECT_EQ(ranking.size(), 1u);
            }
        }
    }
}

}  // namespace
