/*
 * Tests of the picture object: each test writes a 40 x 20 four-colour quadrant bitmap into its own
 * folder, and AddPicture places that file on the fixture's object list as a 600 x 300 twip picture
 * at (1440, 1440). The tests store and reload lists in modes 1 and 2, paste mode 3 records into a
 * second document whose media store must embed the file again, and feed damaged bytes to the
 * loader. The remaining tests draw onto pixel canvases, probing quadrant colours, and check hit
 * codes, corner and rotation drags, rotated bounds, rendering to a file, RTF export and selection
 * feedback. A test that loops over cases adds a fresh picture for each case and deletes it with
 * DeleteChild before the next case, so earlier cases leave nothing behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "control/base/Picture.h"
#include "control/base/PictureRender.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/base/HitCodes.h"
#include "control/objects/PictureObject.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/objects/ObjectWorld.h"

namespace {

// Picture angles are in radians, as the tests' degree conversions show, so quarter and half turns
// are kPi / 2 and kPi.
constexpr double kPi = 3.14159265358979323846;

// Colours within 2 of each other per channel (an opaque picture copy clears the lowest
// bit of each channel).
bool Near(COLORREF a, COLORREF b) {
    // GetRValue and the others yield bytes that promote to int, so the subtraction can go negative
    // before abs; RGB(255, 0, 0) and RGB(254, 1, 0) count as near.
    return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

// m_doc, m_list and m_media, and m_doc2 and m_media2 for a second document, come from ObjectTest.
class PictureObjectTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        m_path = m_folder / L"quadrants.bmp";
        // The ASSERT stops the test here if the bitmap cannot be written, since every picture the
        // test builds loads this file.
        ASSERT_TRUE(picfiles::WriteFile(m_path, picfiles::Bmp24(40, 20)));
    }
    // A picture of the 40 x 20 quadrant file at (1440, 1440), 600 x 300 twips.
    CPictureObject* AddPicture() {
        auto* picture = new CPictureObject(m_doc.doc(), m_list, m_path.c_str());
        // At 96 dpi, 1440 twips is 96 pixels, so the 600 x 300 twip box is 40 x 20 pixels at (96,
        // 96), the bitmap's own size.
        picture->SetRect(1440, 1440, 2040, 1740);
        // Creation is finished before the object joins the list, in the same order as the test's
        // other calls.
        picture->FinishCreation();
        m_list->Add(picture);
        return picture;
    }
    // Corners are relative to the object's origin; an upright picture has (0, 0) and (600, 300),
    // and swapping coordinates between them mirrors the drawing.
    std::vector<CPoint> Corners(CPictureObject* p) { return {p->corners.GetPoint(0), p->corners.GetPoint(1)}; }

    picfiles::Folder m_folder;
    std::wstring m_path;
};

// Stores the whole list in the given mode; the tests compare these bytes, patch them, and load
// them back through LoadFromBytes.
Bytes StoreList(CBoardElementList& list, int mode) {
    return StoredBytes([&](CArchive& ar) { list.Store(ar, mode); });
}

}  // namespace

// --- records --------------------------------------------------------------------------------------

TEST_F(PictureObjectTest, RecordsRoundTripAndAClipboardCopyReEmbedsTheFile) {
    CPictureObject* picture = AddPicture();
    ASSERT_NE(m_media.Find(picture->id), nullptr) << "the key of the store is the id";
    EXPECT_EQ(picture->attrCode1, 1);
    // Values other than the defaults make the byte comparison below cover angle, frame,
    // transparency and caption.
    picture->angle = 0.75;
    picture->frame = 1;
    picture->transparent = 1;
    picture->SetCaption(L"Photo", 1);
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        const Bytes first = StoreList(*m_list, mode);
        CBoardElementList copy(m_doc.doc());
        LoadFromBytes(first, [&](CArchive& ar) { copy.Load(ar, mode); });
        ASSERT_EQ(copy.GetCount(), 1);
        auto* loaded = dynamic_cast<CPictureObject*>(copy.GetElement(0));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->id, picture->id);
        EXPECT_EQ(loaded->angle, 0.75);
        // Storing the reloaded copy must give the same bytes, which checks every stored field
        // without naming each one.
        EXPECT_EQ(StoreList(copy, mode), first);
        if (mode == 1) {
            // Four reserved zero words close the document record.
            EXPECT_EQ(Bytes(first.end() - 16, first.end()), Bytes(16, 0));
        }
        // The copy's objects are deleted before the list leaves scope at the end of the loop body.
        copy.DeleteAll();
    }

    // A clipboard record names the store's file; another document embeds it under a key
    // of its own.
    const Bytes clip = StoreList(*m_list, 3);
    // A list of the second document, so the paste lands in m_media2 rather than the first store.
    CBoardElementList other(m_doc2.doc());
    LoadFromBytes(clip, [&](CArchive& ar) { other.Load(ar, 3); });
    ASSERT_EQ(other.GetCount(), 1);
    auto* pasted = dynamic_cast<CPictureObject*>(other.GetElement(0));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(m_media2.GetCount(), 1);
    EXPECT_NE(m_media2.Find(pasted->id), nullptr);
    EXPECT_NE(pasted->GetPicture(), nullptr);
    CSize natural;
    pasted->GetNaturalSize(natural);
    // The natural size in pixels of the 40 x 20 bitmap proves the pasted object read the embedded
    // file.
    EXPECT_EQ(natural, CSize(40, 20));
    other.DeleteAll();
}

TEST_F(PictureObjectTest, DamagedRecordsAreRefusedOrMadeHarmless) {
    CPictureObject* picture = AddPicture();
    const Bytes good = StoreList(*m_list, 2);
    // base is where the corner count lies, as the withU32(base, ...) cases below show; the
    // picture's own fields begin after the base element's record.
    const size_t base = 6 + StoredBytes([&](CArchive& ar) { picture->CBoardElement::Store(ar, 2); }).size();
    auto withU32 = [&](size_t at, uint32_t value) { return WithValueAt(good, at, value); };
    // Each named variant, cut short or with a corner count other than two, must be refused by a
    // mode 2 list load.
    ExpectListLoadsRefused(
        {
            {"cut in the corners", Bytes(good.begin(), good.begin() + base + 10)},
            {"cut in the flags", Bytes(good.begin(), good.end() - 3)},
            {"three corners", withU32(base, 3)},
            {"one corner", withU32(base, 1)},
            {"a huge corner count", withU32(base, 0xFFFFFFFFu)},
        },
        2);

    // An angle that is no number loads as no rotation.
    Bytes nan = good;
    const double bad = std::numeric_limits<double>::quiet_NaN();
    // The angle sits past the four-byte count and the 16 bytes of the two corners.
    memcpy(&nan[base + 4 + 16], &bad, 8);
    CBoardElementList copy(m_doc.doc());
    LoadFromBytes(nan, [&](CArchive& ar) { copy.Load(ar, 2); });
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(static_cast<CPictureObject*>(copy.GetElement(0))->angle, 0.0);
    copy.DeleteAll();
}

TEST_F(PictureObjectTest, PasteWhoseFileIsNotTheStoresKeepsAnOutlinedObject) {
    CPictureObject* picture = AddPicture();
    Bytes clip = StoreList(*m_list, 3);
    // The record's last field is the path; point it at a file the store did not make.
    const CString path = m_media.GetFilePath(picture->id);
    const std::wstring foreign = m_path;
    // A stored string is a four-byte length then two bytes per character; a 30-character path
    // takes 64 bytes, which are cut from the record's end.
    const size_t pathBytes = 4 + 2 * (size_t)path.GetLength();
    clip.resize(clip.size() - pathBytes);
    RecordBuilder tail;
    tail.str(foreign.c_str());
    // The replacement path is the test's own bitmap, which exists but is not a file of the store.
    clip.insert(clip.end(), tail.bytes.begin(), tail.bytes.end());

    CBoardElementList other(m_doc2.doc());
    LoadFromBytes(clip, [&](CArchive& ar) { other.Load(ar, 3); });
    ASSERT_EQ(other.GetCount(), 1);
    auto* pasted = static_cast<CPictureObject*>(other.GetElement(0));
    EXPECT_EQ(m_media2.GetCount(), 0);
    EXPECT_EQ(pasted->GetPicture(), nullptr);
    CSize natural;
    pasted->GetNaturalSize(natural);
    // With no picture, the natural size falls back to the object's 600 x 300 box.
    EXPECT_EQ(natural, CSize(600, 300));

    DrawCanvas canvas(300, 200);
    CTextContext tc(m_doc2.doc(), canvas.dc());
    // Offsets of -80 put the object at 96 - 80 = 16 pixels, so its 40 x 20 outline lies inside the
    // 300 x 200 canvas.
    pasted->Draw(canvas.dc(), 1.0, -80, -80, 1, &tc);
    tc.Restore(canvas.dc());
    EXPECT_GT(canvas.Count(RGB(128, 128, 128)), 100) << "an outline stands for the missing picture";
    other.DeleteAll();
}

// --- drawing --------------------------------------------------------------------------------------

TEST_F(PictureObjectTest, DrawingFollowsCornersAndRotation) {
    struct Probe {
        int x, y;
        COLORREF colour;
    };
    struct Case {
        const char* what;
        double angle;
        CPoint c0, c1;
        std::vector<Probe> probes;
    };
    // The object is 40 x 20 pixels at (96, 96) at 96 dpi.
    const Case cases[] = {
        {"upright",
         0.0,
         {0, 0},
         {600, 300},
         {{100, 100, picfiles::kTopLeft}, {130, 100, picfiles::kTopRight}, {100, 112, picfiles::kBottomLeft}}},
        {"mirrored left-right",
         0.0,
         {600, 0},
         {0, 300},
         {{100, 100, picfiles::kTopRight}, {130, 100, picfiles::kTopLeft}}},
        {"upside down", 0.0, {0, 300}, {600, 0}, {{100, 100, picfiles::kBottomLeft}}},
        {"half a turn about the origin",
         kPi,
         {0, 0},
         {600, 300},
         {{91, 91, picfiles::kTopLeft}, {61, 91, picfiles::kTopRight}, {100, 100, RGB(255, 255, 255)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPictureObject* picture = AddPicture();
        // Each case sets the corners directly; their order alone chooses upright, mirrored or
        // upside-down drawing.
        picture->angle = c.angle;
        *picture->corners.GetPointRef(0) = c.c0;
        *picture->corners.GetPointRef(1) = c.c1;
        DrawCanvas canvas(400, 300);
        CTextContext tc(m_doc.doc(), canvas.dc());
        picture->Draw(canvas.dc(), 1.0, 0, 0, 1, &tc);
        tc.Restore(canvas.dc());
        XFORM xf;
        // After drawing, the world transform must be the identity again and the DC back in
        // compatible mode, or a rotation would carry into later drawing on the same DC.
        ASSERT_TRUE(GetWorldTransform(canvas.dc()->GetSafeHdc(), &xf));
        EXPECT_EQ(xf.eM11, 1.0f) << "the transform comes back";
        EXPECT_EQ(GetGraphicsMode(canvas.dc()->GetSafeHdc()), GM_COMPATIBLE);
        for (const Probe& p : c.probes)
            EXPECT_TRUE(Near(canvas.Pixel(p.x, p.y), p.colour))
                << p.x << "," << p.y << " " << std::hex << canvas.Pixel(p.x, p.y);
        // Each case's picture is removed so that the next case draws onto the list alone.
        m_list->DeleteChild(picture);
    }
}

// An object 300,000 twips high (20,000 pixels) and far larger ones from damaged records:
// drawn into a view, each keeps a rendering no larger than the view, and draws the kept one
// again on the next paint.
TEST_F(PictureObjectTest, HugeObjectsTakeNoMoreThanTheViewShows) {
    // 60,000 x 300,000 twips is 4,000 x 20,000 pixels; the second size is far beyond any view.
    const int sides[][2] = {{60000, 300000}, {2000000000, 2000000000}};
    for (const auto& side : sides) {
        CPictureObject* picture = AddPicture();
        picture->SetRect(0, 0, side[0], side[1]);
        picture->FinishCreation();
        picture->Normalize();
        // The kept-rendering counters are shared, so each case compares against its own start.
        const int start = CPictureRenders::KeptCount();
        const int64_t startBytes = CPictureRenders::KeptBytes();
        for (int paint = 0; paint < 2; ++paint) {
            DrawCanvas canvas(400, 300);
            CTextContext tc(m_doc.doc(), canvas.dc());
            picture->Draw(canvas.dc(), 1.0, 0, 0, 1, &tc);
            tc.Restore(canvas.dc());
            // The top-left quadrant alone is 2,000 x 10,000 pixels, so the view's centre pixel
            // lies inside it.
            if (side[0] == 60000) EXPECT_TRUE(Near(canvas.Pixel(200, 150), picfiles::kTopLeft));
            // Exactly one new rendering after both paints shows the second paint reuses the kept
            // one.
            EXPECT_EQ(CPictureRenders::KeptCount(), start + 1) << side[1] << " twips, paint " << paint;
            // At most one 400 x 300 view at four bytes a pixel, 480,000 bytes.
            EXPECT_LE(CPictureRenders::KeptBytes() - startBytes, 400 * 300 * 4) << side[1] << " twips";
        }
        m_list->DeleteChild(picture);
    }
}

// --- hit test and tracking ---------------------------------------------------------------------

TEST_F(PictureObjectTest, HitCodesInTheRotatedFrame) {
    CPictureObject* picture = AddPicture();
    struct Case {
        const char* what;
        double angle;
        bool board;
        CPoint at;
        UINT32 code;
    };
    // In the quarter-turned case, page offset (100, -200) is local (200, 100), inside the 600 x
    // 300 box, while the unturned centre offset (300, 150) becomes local (-150, 300), outside it.
    const Case cases[] = {
        {"body", 0, false, {1440 + 300, 1440 + 150}, hit::kPictureBody},
        {"rotation handle", 0, false, {1440 + 300, 1440 + 20}, hit::kPictureRotate},
        {"corner 0", 0, false, {1440 - 50, 1440 - 50}, hit::kPictureHandleBase | 0},
        {"corner 1", 0, false, {2040 + 50, 1740 + 50}, hit::kPictureHandleBase | 1},
        {"corner button in board mode", 0, true, {2040 + 100, 1440 - 100}, hit::kPictureCorner},
        {"outside", 0, false, {2040 + 200, 1440 + 150}, hit::kNone},
        {"body turned a quarter", kPi / 2, false, {1440 + 100, 1440 - 200}, hit::kPictureBody},
        {"unturned body position, turned away", kPi / 2, false, {1440 + 300, 1440 + 150}, hit::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picture->angle = c.angle;
        ExpectHit(picture, c.at, c.board, c.code);
    }
}

TEST_F(PictureObjectTest, CornerDragsResizeMirrorAndKeepProportions) {
    struct Case {
        const char* what;
        bool shift;
        int index;
        CPoint to;  // relative to the origin
        CPoint origin;
        CSize size;
        CPoint c0, c1;
    };
    // Shift keeps the largest 2:1 box inside the drag: 800 x 600 gives 800 x 400, while 800 x 100
    // gives 200 x 100; a drag past corner 0 moves the origin to 1140 and swaps the corners to
    // mirror the picture.
    const Case cases[] = {
        {"larger", false, 1, {900, 450}, {1440, 1440}, {900, 450}, {0, 0}, {900, 450}},
        {"past the other corner", false, 1, {-300, 300}, {1140, 1440}, {300, 300}, {300, 0}, {0, 300}},
        {"onto the other corner", false, 1, {0, 0}, {1440, 1440}, {4, 4}, {0, 0}, {0, 0}},
        {"corner 0 inwards", false, 0, {200, 100}, {1640, 1540}, {400, 200}, {0, 0}, {400, 200}},
        {"Shift keeps 2:1", true, 1, {800, 600}, {1440, 1440}, {800, 400}, {0, 0}, {800, 400}},
        {"Shift keeps 2:1 when wide", true, 1, {800, 100}, {1440, 1440}, {200, 100}, {0, 0}, {200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPictureObject* picture = AddPicture();
        {
            // Shift is held only inside this block; without it the pointer stays null and no key
            // is pressed.
            std::unique_ptr<ShiftDown> shift(c.shift ? new ShiftDown : nullptr);
            EXPECT_EQ(picture->OnMouseMove(1440 + c.to.x, 1440 + c.to.y, hit::kPictureHandleBase | c.index), 1);
        }
        EXPECT_EQ(CPoint(picture->x, picture->y), c.origin);
        EXPECT_EQ(CSize(picture->cx, picture->cy), c.size);
        EXPECT_EQ(Corners(picture), (std::vector<CPoint>{c.c0, c.c1}));
        m_list->DeleteChild(picture);
    }
}

TEST_F(PictureObjectTest, RotationFollowsThePointerAndShiftSnaps) {
    struct Case {
        double degrees;
        bool shift;
        double expected;
    };
    // With Shift the angle snaps to 15 degree steps: 20 gives 15, 23 gives 30 and 353 gives 0.
    const Case cases[] = {
        {30, false, 30}, {20, true, 15}, {23, true, 30}, {353, true, 0}, {180, true, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        CPictureObject* picture = AddPicture();
        const double a = c.degrees * kPi / 180;
        // The pointer sits 3,000 twips from the origin; y is subtracted because page y grows
        // downwards, so positive degrees turn counter-clockwise.
        const int px = 1440 + (int)std::lround(3000 * std::cos(a));
        const int py = 1440 - (int)std::lround(3000 * std::sin(a));
        {
            std::unique_ptr<ShiftDown> shift(c.shift ? new ShiftDown : nullptr);
            picture->OnMouseMove(px, py, hit::kPictureRotate);
        }
        EXPECT_NEAR(picture->angle * 180 / kPi, c.expected, 0.05);
        // A zero angle lets the picture take the plain, unrotated drawing path.
        if (c.expected == 0) EXPECT_TRUE(picture->CanDrawPlain());
        m_list->DeleteChild(picture);
    }
}

TEST_F(PictureObjectTest, RotatedBoundsHoldTheTurnedBoxAndCaption) {
    CPictureObject* picture = AddPicture();
    picture->SetCaption(L"Photo", 1);
    const int ch = picture->GetCaptionHeight();
    ASSERT_GT(ch, 0);
    picture->angle = kPi / 2;
    EXPECT_FALSE(picture->CanDrawPlain());
    CRect bounds;
    // The caption adds ch below the 300 twip box before the turn, so after a quarter turn the
    // bounds run from x 1440 to 1740 + ch and y 840 to 1440.
    picture->GetBoundRect(bounds);
    // A quarter turn counter-clockwise: local (lx, ly) lies at page (ly, -lx) from the origin.
    EXPECT_EQ(bounds, CRect(1440, 1440 - 600, 1440 + 300 + ch, 1440));
}

TEST_F(PictureObjectTest, RenderingWritesTheNaturalSizedPicture) {
    CPictureObject* picture = AddPicture();
    picture->angle = 1.0;
    picture->frame = 1;
    const std::wstring out = m_folder / L"render.jpg";
    // Neither the angle nor the frame changes the written size, which stays the bitmap's 40 x 20
    // pixels.
    picture->RenderToPicture(out.c_str());
    CPicture back;
    ASSERT_TRUE(back.Load(out.c_str()));
    EXPECT_EQ(back.GetSize(), CSize(40, 20));
}

TEST_F(PictureObjectTest, RtfShapeCarriesTheWrapAndThePictureAsHexLines) {
    CPictureObject* picture = AddPicture();
    picture->wrap = 1;
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    picture->ExportRtfShape(file, 0, 0, 0, 0);
    std::string text;
    rewind(file);
    for (int c; (c = fgetc(file)) != EOF;) text += (char)c;
    fclose(file);
    const size_t wrap = text.find("\\shpwr2");
    ASSERT_NE(wrap, std::string::npos);
    // "\shpwr2" is seven characters long, so the wrap keyword must follow it with nothing between.
    EXPECT_EQ(text.find("\\shpwrk1"), wrap + 7);
    const size_t blip = text.find("\\jpegblip\n");
    ASSERT_NE(blip, std::string::npos);
    // The JPEG bytes follow as hexadecimal, 100 bytes to a line.
    const size_t first = blip + 10;
    const size_t end = text.find('\n', first);
    // Two hexadecimal digits a byte, so a 100-byte line is 200 characters.
    EXPECT_EQ(end - first, 200u);
    // The first two bytes of a JPEG are its start marker, ffd8.
    EXPECT_EQ(text.substr(first, 4), "ffd8");
}

TEST_F(PictureObjectTest, SelectionAndDragFeedbackTurnWithThePicture) {
    CPictureObject* picture = AddPicture();
    struct Case {
        double angle;
        CPoint handle;  // pixel where the rotation handle's circle lies
    };
    // The handle sits 300 twips (20 pixels) right of the origin in the picture's own frame.
    const Case cases[] = {{0.0, {96 + 20, 96}}, {kPi / 2, {96, 96 - 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        picture->angle = c.angle;
        DrawCanvas canvas(300, 200);
        picture->DrawSelection(canvas.dc(), 1.0, 0, 0);
        EXPECT_EQ(canvas.Pixel(c.handle.x, c.handle.y), RGB(0x0F, 0xCF, 0xFF));
        EXPECT_GT(canvas.Count(RGB(255, 0, 0)), 10) << "the corner handles";
        EXPECT_EQ(GetGraphicsMode(canvas.dc()->GetSafeHdc()), GM_COMPATIBLE);
    }
    // While dragged out, the picture itself fills the dragged rectangle, mirrored by the
    // order of the points.
    picture->angle = 0;
    DrawCanvas canvas(300, 200);
    CPointList points;
    points.Add(140, 20);
    points.Add(20, 80);
    // The first point is the right one, so the picture comes out mirrored left to right: the
    // top-right quadrant shows at the left.
    picture->DrawTracking(canvas.dc(), 1.0, &points);
    EXPECT_TRUE(Near(canvas.Pixel(25, 25), picfiles::kTopRight));
    EXPECT_TRUE(Near(canvas.Pixel(135, 25), picfiles::kTopLeft));
    EXPECT_TRUE(Near(canvas.Pixel(135, 75), picfiles::kBottomLeft));
}
