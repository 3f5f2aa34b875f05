// The drawing gallery's shape commands on a real whiteboard frame: a command makes the
// pending shape, a later one replaces it, 50492 leaves it, and a drag places it in the
// drawing style current when the drag starts.
#include "tests/control/shell/CanvasFixture.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/CreateTracker.h"
#include "control/drawing/ShapeElement.h"
#include "control/shapes/GalleryPages.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"

using namespace canvastest;

namespace {

// The view host with the control's drawing style.
class CStyledHost : public CViewHost {
public:
    bool GetDrawStyle(DrawStyle& out) override {
        out = style;
        return true;
    }
    DrawStyle style;
};

class ShapeCommandsTest : public CanvasTestBase {
protected:
    void SetUp() override {
        CanvasTestBase::SetUp();
        m_styled.view = m_view;
        m_board->SetHost(&m_styled);
    }
    void TearDown() override {
        m_board->SetHost(&m_host);
        CanvasTestBase::TearDown();
    }
    CShapeElement* Pending() {
        CCreateTracker* tracker = State()->GetPendingObject();
        return tracker ? dynamic_cast<CShapeElement*>(tracker->GetElement()) : nullptr;
    }
    void Command(UINT id) {
        m_frame->SendMessage(WM_COMMAND, id);
        Pump();
    }
    // Places the pending shape of a teaching command as a teacher does: one click for a shape
    // of one point, a drag for two, the clicks of its creation rule for more (a shape of any
    // number of points ends with a click on its last point).
    void PlacePending(UINT command) {
        const int needed = Pending()->GetPointsNeeded();
        if (needed == 1) {
            // Each click on a free spot of its own.
            const POINT click{120 + (int)(command % 12) * 40, 340};
            Play(Drag(Screen(Line(click, click, 1))));
        } else if (needed == 2) {
            Play(Drag(Screen(Line({200, 150}, {360, 270}, 8))));
        } else {
            // The frusta's last click stands near the first face, so the second face is of a
            // like size. All clicks in one play: the player cancels the canvas's creation
            // loop when it is done.
            static const std::vector<POINT> clicks[] = {
                {{260, 220}, {340, 250}, {300, 160}},
                {{200, 250}, {360, 250}, {340, 160}, {320, 140}},
                {{200, 250}, {360, 250}, {340, 160}, {220, 160}, {240, 140}},
            };
            std::vector<POINT> row = needed == 0 ? clicks[0] : clicks[needed - 3];
            if (needed == 0) row.push_back(row.back());
            PlaceByClicks(row);
        }
    }
    void PlaceByClicks(const std::vector<POINT>& row) {
        std::vector<Step> steps;
        for (POINT click : row) {
            const std::vector<Step> one = Drag(Screen(Line(click, click, 1)));
            steps.insert(steps.end(), one.begin(), one.end());
        }
        Play(steps);
    }
    CStyledHost m_styled;
};

// An element drawn alone as the page draws it (zoom 1, canvas pixels), on white.
std::unique_ptr<CMemDC> DrawnAlone(CBoardElement* element, double zoom) {
    auto dc = std::make_unique<CMemDC>(kFrameW, kFrameH, RGB(255, 255, 255));
    element->Draw(dc.get(), zoom, 0, 0, 0, nullptr);
    return dc;
}

// The box of the pixels that are not white, empty when there are none.
RECT InkBox(CMemDC& dc) {
    RECT box{kFrameW, kFrameH, -1, -1};
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x) {
            if (::GetPixel(dc, x, y) == RGB(255, 255, 255)) continue;
            box.left = std::min(box.left, (LONG)x);
            box.top = std::min(box.top, (LONG)y);
            box.right = std::max(box.right, (LONG)x + 1);
            box.bottom = std::max(box.bottom, (LONG)y + 1);
        }
    return box;
}

int DifferentPixels(CMemDC& a, CMemDC& b) {
    int n = 0;
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x) n += ::GetPixel(a, x, y) != ::GetPixel(b, x, y);
    return n;
}

}  // namespace

TEST_F(ShapeCommandsTest, AGalleryCommandPlacesItsShapeInTheStyleOfTheDragStart) {
    constexpr COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0);
    m_styled.style.lineColour = kBlue;
    m_styled.style.lineStyle = 8;  // three pixels wide
    Command(50002);
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->shapeId, 0x1101);
    EXPECT_EQ(Pending()->endEnd, 4);

    // A second command before the press replaces the pending shape; 50492 keeps it.
    Command(50021);
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->shapeId, 0x300c);
    CCreateTracker* kept = State()->GetPendingObject();
    Command(50492);
    EXPECT_EQ(State()->GetPendingObject(), kept);
    // So do the numbers between the pages within the gallery's range.
    for (UINT between : {50010u, 50200u, 50489u}) {
        Command(between);
        EXPECT_EQ(State()->GetPendingObject(), kept) << between;
    }

    Command(50002);
    m_styled.style.lineColour = kRed;  // changed after the command, before the drag
    CBoardElementList* objects = Page()->GetObjectList();
    const int before = objects->GetCount();
    Play(Drag(Screen(Line({100, 200}, {400, 200}, 10))));
    ASSERT_EQ(objects->GetCount(), before + 1);
    auto* line = dynamic_cast<CShapeElement*>(objects->GetElement(objects->GetCount() - 1));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->shapeId, 0x1101);
    EXPECT_EQ(line->endEnd, 4);
    EXPECT_EQ(line->startEnd, 1);
    EXPECT_EQ(line->lineColour, (DWORD)kRed);
    EXPECT_EQ(line->labelCount, 0u) << "no vertex letters";
    EXPECT_EQ(State()->GetPendingObject(), nullptr);

    objects->ClearSelection();
    Canvas()->Redraw();
    Shot shot = TakeShot(L"canvas_gallery_arrow");
    EXPECT_EQ(shot.At(250, 200), kRed) << "the line";
    int arrowhead = 0;
    for (int y = 190; y <= 210; ++y) arrowhead += shot.At(395, y) == kRed;
    EXPECT_GE(arrowhead, 7) << "the arrowhead at the end is wider than the line";
    int start = 0;
    for (int y = 190; y <= 210; ++y) start += shot.At(115, y) == kRed;
    EXPECT_GT(arrowhead, start + 2) << "a plain start, no wider than the line";
}

namespace {

class CEnabledUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = TRUE;
};

}  // namespace

// Every command of the teaching pages makes its shape through the frame, and the drag or
// the clicks of its creation rule place it on the page, where it draws exactly the same once
// the lesson is saved and opened again; a command whose shape is not built is greyed and
// makes nothing.
TEST_F(ShapeCommandsTest, TeachingCommandsPlaceTheirShapesOrAreGreyed) {
    auto enabled = [&](UINT id) {
        CEnabledUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_frame, FALSE);
        return ui.enabled;
    };
    std::vector<UINT> commands;
    for (UINT c = teachingcommand::kFlowFirst; c <= teachingcommand::kFlowLast; ++c) commands.push_back(c);
    for (UINT c : {50161u, 50170u, 50184u}) commands.push_back(c);
    for (UINT c = teachingcommand::kAlgebraFirst; c <= teachingcommand::kAlgebraLast; ++c) commands.push_back(c);
    for (UINT c = teachingcommand::kPlaneFirst; c <= teachingcommand::kPlaneLast; ++c) commands.push_back(c);
    for (UINT c = teachingcommand::kSolidFirst; c <= teachingcommand::kSolidLast; ++c) commands.push_back(c);
    for (UINT c = teachingcommand::kCircuitFirst; c <= teachingcommand::kCircuitLast; ++c) commands.push_back(c);
    for (UINT c = teachingcommand::kMagneticFirst; c <= teachingcommand::kMagneticLast; ++c) commands.push_back(c);
    for (UINT c : {teachingcommand::kOrganicFirst, teachingcommand::kOrganicFirst + 8, teachingcommand::kOrganicLast})
        commands.push_back(c);
    for (UINT c : {50431u, 50433u, 50434u, 50435u, 50436u, 50437u, 50439u, 50452u, 50459u, 50461u, 50432u})
        commands.push_back(c);  // the drawn glassware and one picture
    for (UINT c = teachingcommand::kMechanicsFirst; c <= teachingcommand::kMechanicsLast; ++c) commands.push_back(c);
    for (UINT c = teachingcommand::kOpticsFirst; c <= teachingcommand::kOpticsLast; ++c) commands.push_back(c);
    for (UINT c : {50438u, 50450u, 50488u}) commands.push_back(c);  // more pictures: tall, wide, small
    commands.push_back(teachingcommand::kCharacterGrid);
    commands.push_back(teachingcommand::kWritingLines);
    CBoardElementList* objects = Page()->GetObjectList();
    const CString lesson = GetTempDir() + L"\\teaching_placed.qiv";
    std::vector<UINT16> changed;
    for (UINT command : commands) {
        SCOPED_TRACE(::testing::Message() << "command " << command);
        if (!GalleryCommandAvailable(command)) {
            EXPECT_FALSE(enabled(command));
            State()->DropPendingObject();
            Command(command);
            EXPECT_EQ(Pending(), nullptr);
            continue;
        }
        EXPECT_TRUE(enabled(command));
        Command(command);
        ASSERT_NE(Pending(), nullptr);
        const UINT16 id = TeachingCommandShapeId(command);
        EXPECT_EQ(Pending()->shapeId, id);
        const int needed = Pending()->GetPointsNeeded();
        const int before = objects->GetCount();
        PlacePending(command);
        ASSERT_EQ(objects->GetCount(), before + 1);
        auto* placed = dynamic_cast<CShapeElement*>(objects->GetElement(objects->GetCount() - 1));
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->shapeId, id);
        // Ground and antenna stand vertical whatever the drag: their drag gives the height.
        // A one-click symbol has its fixed size.
        // The bullet is the smallest, 12 units long.
        const bool upright = id == 0x2025 || id == 0x2026;
        const int least = id == 0x1e0f ? 150 : (needed == 1 ? 200 : 300);
        EXPECT_GT(upright ? placed->cy : placed->cx, least) << "placed by its drag or clicks";
        objects->ClearSelection();

        // Saved in the lesson, closed and opened again, it draws exactly as placed.
        ASSERT_TRUE(m_board->WriteFile(lesson));
        CShowDoc reopened;
        ASSERT_TRUE(reopened.Open(lesson));
        CBoardElementList* again = reopened.GetCurrentShowPage()->GetObjectList();
        ASSERT_EQ(again->GetCount(), objects->GetCount());
        bool same = true;
        std::unique_ptr<CMemDC> asPlaced, after;
        for (double zoom : {1.0, 0.6, 1.7}) {
            asPlaced = DrawnAlone(placed, zoom);
            after = DrawnAlone(again->GetElement(again->GetCount() - 1), zoom);
            same = DifferentPixels(*asPlaced, *after) == 0;
            if (!same) break;
        }
        if (!same) {
            changed.push_back(id);
            const std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders\\";
            ::CreateDirectoryW(dir.c_str(), nullptr);
            wchar_t name[40];
            swprintf(name, 40, L"reopened_%04x_", id);
            CPictureWriter::SaveBitmap(asPlaced->GetBitmap(), (dir + name + L"placed.png").c_str());
            CPictureWriter::SaveBitmap(after->GetBitmap(), (dir + name + L"reopened.png").c_str());
        }
    }
    ::DeleteFileW(lesson);
    EXPECT_TRUE(changed.empty()) << changed.size() << " shapes draw otherwise after saving and reopening, the first 0x"
                                 << std::hex << (changed.empty() ? 0 : changed[0]);
    Canvas()->Redraw();
    TakeShot(L"canvas_gallery_teaching");
    EXPECT_TRUE(enabled(50021));
    EXPECT_TRUE(enabled(50492));
    for (UINT between : {50010u, 50200u, 50489u}) EXPECT_FALSE(enabled(between)) << between;
}

// Clicks a teacher may well make, which leave a construction without a sound answer: the
// third corner of a pyramid's first face straight above the face's middle, the last base
// corner of a frustum or polyhedron there, an angle whose end lies a hair counterclockwise
// of its start (the arc all but closes). Each figure stays near what was clicked, its frame
// covers all it draws, and it draws the same once saved and opened again.
TEST_F(ShapeCommandsTest, DegenerateClicksKeepTheFigureNearTheClicksAndInsideItsFrame) {
    struct Row {
        UINT command;
        std::vector<POINT> clicks;
    };
    const Row rows[] = {
        {50244, {{200, 250}, {360, 250}, {280, 160}, {300, 140}}},
        {50244, {{200, 250}, {360, 250}, {283, 160}, {300, 140}}},
        {50244, {{200, 300}, {360, 300}, {280, 200}, {280, 120}}},
        {50247, {{200, 250}, {300, 200}, {400, 200}, {330, 150}}},
        {50248, {{200, 250}, {360, 250}, {340, 160}, {300, 160}, {320, 140}}},
        {50227, {{200, 250}, {460, 250}, {460, 247}}},
        {50227, {{200, 250}, {460, 250}, {600, 250}}},
    };
    CBoardElementList* objects = Page()->GetObjectList();
    const CString lesson = GetTempDir() + L"\\teaching_degenerate.qiv";
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "row " << n << ", command " << row.command);
        Command(row.command);
        ASSERT_NE(Pending(), nullptr);
        const int before = objects->GetCount();
        PlaceByClicks(row.clicks);
        ASSERT_EQ(objects->GetCount(), before + 1);
        CBoardElement* placed = objects->GetElement(objects->GetCount() - 1);
        objects->ClearSelection();
        RECT clicked{kFrameW, kFrameH, 0, 0};
        for (POINT p : row.clicks) {
            clicked.left = std::min(clicked.left, p.x);
            clicked.top = std::min(clicked.top, p.y);
            clicked.right = std::max(clicked.right, p.x);
            clicked.bottom = std::max(clicked.bottom, p.y);
        }
        const int reach = std::max(clicked.right - clicked.left, clicked.bottom - clicked.top);
        std::unique_ptr<CMemDC> drawn = DrawnAlone(placed, 1.0);
        const RECT ink = InkBox(*drawn);
        // Twips at 96 pixels an inch, zoom 1.
        const RECT frame{::MulDiv(placed->x, 96, 1440), ::MulDiv(placed->y, 96, 1440),
                         ::MulDiv(placed->x + placed->cx, 96, 1440), ::MulDiv(placed->y + placed->cy, 96, 1440)};
        // The frame, which covers all the figure's corners, stays within twice the clicks' reach
        // of them (the drawing beyond the canvas is not seen in the bitmap).
        const int allowed = 2 * reach + 30;
        bool closeBy = ink.right > ink.left && frame.left >= clicked.left - allowed &&
                       frame.right <= clicked.right + allowed && frame.top >= clicked.top - allowed &&
                       frame.bottom <= clicked.bottom + allowed;
        bool inside = ink.left >= frame.left - 2 && ink.top >= frame.top - 2 && ink.right <= frame.right + 2 &&
                      ink.bottom <= frame.bottom + 2;
        EXPECT_TRUE(closeBy) << "frame " << frame.left << "," << frame.top << "-" << frame.right << "," << frame.bottom;
        EXPECT_TRUE(inside) << "ink " << ink.left << "," << ink.top << "-" << ink.right << "," << ink.bottom
                            << " frame " << frame.left << "," << frame.top << "-" << frame.right << "," << frame.bottom;
        ASSERT_TRUE(m_board->WriteFile(lesson));
        CShowDoc reopened;
        ASSERT_TRUE(reopened.Open(lesson));
        CBoardElementList* again = reopened.GetCurrentShowPage()->GetObjectList();
        ASSERT_EQ(again->GetCount(), objects->GetCount());
        std::unique_ptr<CMemDC> after = DrawnAlone(again->GetElement(again->GetCount() - 1), 1.0);
        EXPECT_EQ(DifferentPixels(*drawn, *after), 0);
        if (!closeBy || !inside) {
            const std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders\\";
            ::CreateDirectoryW(dir.c_str(), nullptr);
            wchar_t name[40];
            swprintf(name, 40, L"degenerate_%d.png", n);
            CPictureWriter::SaveBitmap(drawn->GetBitmap(), (dir + name).c_str());
        }
        ++n;
    }
    ::DeleteFileW(lesson);
}

// The gallery's characters on the page: a glyph placed by a drag over its box, a stamp and
// a stamped bar by one click around it; the glyphs keep their own colours.
TEST_F(ShapeCommandsTest, GlyphsAreDraggedAndStampsClicked) {
    m_styled.style.lineColour = RGB(255, 0, 0);
    m_styled.style.fillStyle = 1000;
    CBoardElementList* objects = Page()->GetObjectList();
    struct Case {
        int kind;  // 0 glyph, 1 stamp, 2 bar
        UINT16 id;
    };
    for (const Case& c : {Case{0, 0x1701}, Case{1, 0x1701}, Case{2, 0x300c}}) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        if (c.kind == 0) Page()->BeginInsertTextGlyph(L"Tahoma", L'A');
        if (c.kind == 1) Page()->BeginInsertStampGlyph(L"Tahoma", L"A");
        if (c.kind == 2) Page()->BeginInsertStampRectangle();
        ASSERT_NE(Pending(), nullptr);
        const int before = objects->GetCount();
        const POINT at{150 + 150 * c.kind, 200};
        if (c.kind == 0)
            Play(Drag(Screen(Line(at, {at.x + 90, at.y + 120}, 8))));
        else
            Play(Drag(Screen(Line(at, at, 1))));
        ASSERT_EQ(objects->GetCount(), before + 1);
        auto* placed = dynamic_cast<CShapeElement*>(objects->GetElement(objects->GetCount() - 1));
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->shapeId, c.id);
        const CRect box = placed->GetRect();
        if (c.kind == 0) {
            const CSize span = placed->points.GetPoint(1) - placed->points.GetPoint(0);
            EXPECT_NEAR(span.cx, 90 * 15, 60) << "the drag's box";
            EXPECT_NEAR(span.cy, 120 * 15, 60);
            EXPECT_EQ(placed->fillStyle, 1001) << "its own solid fill, not the frame's style";
        } else {
            EXPECT_NEAR(box.CenterPoint().x, at.x * 15, 30) << "centred on the click";
            EXPECT_NEAR(box.CenterPoint().y, at.y * 15, 30);
        }
        if (c.kind == 1) EXPECT_EQ(placed->lineColour, 0x80000001u) << "solid in the text colour";
        if (c.kind == 2) {
            // Two thirds of 609 twips by 90, in whole pixels; the frame fits round it.
            const CSize span = placed->points.GetPoint(1) - placed->points.GetPoint(0);
            EXPECT_EQ(span, CSize(2 * (609 / 15 / 3) * 15, 2 * (45 / 15) * 15));
            EXPECT_EQ(placed->lineColour, (DWORD)RGB(255, 0, 0)) << "a bar takes the frame's style";
        }
        EXPECT_EQ(Pending(), nullptr);
        objects->ClearSelection();
    }
    Canvas()->Redraw();
    TakeShot(L"canvas_gallery_stamps");
}
