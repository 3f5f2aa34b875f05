// The apparatus pictures of the Chemical Instrument page: every picture is a placeable
// metafile of its frame among the control's resources and goes into the document's media
// store when the shape is made; the shape's own record by mode; a paste takes in only a
// media store's metafile; the picture fills the dragged box, mirrored by the drag.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>

#include "control/base/ControlCodes.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/MediaList.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/shapes/GalleryPages.h"
#include "control/shapes/chemistry/InstrumentPicture.h"
#include "platform/Archive.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/drawing/ShapeTestWorld.h"

namespace {

struct PictureCase {
    UINT16 id;
    const wchar_t* name;
    int width, height, inch;
};

// The frame of every picture: its natural proportions, which Shift keeps.
constexpr PictureCase kPictures[] = {
    {0x1c02, L"IDR_SHIGUAN2", 4070, 2754, 1000},     {0x1c08, L"IDR_LIANGTONG", 300, 1237, 288},
    {0x1c0a, L"IDR_SHUICAO", 876, 436, 288},         {0x1c0b, L"IDR_GANGUO", 3976, 4472, 1000},
    {0x1c0c, L"IDR_GANGUOQIAN", 3433, 1827, 1000},   {0x1c0d, L"IDR_JIQIPING", 584, 804, 288},
    {0x1c0e, L"IDR_ZHUIXINGPING", 604, 912, 288},    {0x1c0f, L"IDR_XIQIPING", 590, 1006, 288},
    {0x1c10, L"IDR_SUANSHIDDG", 75, 1491, 288},      {0x1c11, L"IDR_JIANSHIDDG", 76, 1420, 288},
    {0x1c12, L"IDR_ANQUANLOUDOU", 1305, 3934, 1000}, {0x1c13, L"IDR_FENYELOUDOU", 460, 1320, 288},
    {0x1c14, L"IDR_LOUDOU", 408, 798, 288},          {0x1c15, L"IDR_LOUDOU2", 547, 1188, 288},
    {0x1c17, L"IDR_LIANJIEGUAN", 2593, 321, 1000},   {0x1c18, L"IDR_CHONGJIEGUAN", 816, 378, 288},
    {0x1c19, L"IDR_WANDAOGUAN", 604, 1746, 1000},    {0x1c1a, L"IDR_WANDAOGUAN2", 683, 1825, 1000},
    {0x1c1b, L"IDR_WANDAOGUAN3", 492, 704, 1000},    {0x1c1c, L"IDR_UGGANZAOGUAN", 492, 809, 288},
    {0x1c1e, L"IDR_JIAOTOUDIGUAN", 276, 1260, 288},  {0x1c20, L"IDR_PINGGAI", 4709, 3999, 1000},
    {0x1c21, L"IDR_PINGGAI2", 1472, 630, 1000},      {0x1c22, L"IDR_ZHENGFAMIN", 784, 385, 288},
    {0x1c23, L"IDR_BIAOMIANMIN", 926, 427, 288},     {0x1c24, L"IDR_GANZAOQI", 750, 653, 288},
    {0x1c25, L"IDR_LONGNINGGUAN", 946, 2851, 1000},  {0x1c26, L"IDR_SHIGUANJIA", 438, 317, 1000},
    {0x1c27, L"IDR_MUZHISGJ", 990, 234, 288},        {0x1c28, L"IDR_SHIMIANWANG", 1825, 1338, 1000},
    {0x1c29, L"IDR_SANJIAOJIA", 1568, 1805, 1000},   {0x1c2a, L"IDR_NISANJIAO", 875, 783, 288},
    {0x1c2b, L"IDR_QIPUFASHENGQI", 897, 1324, 288},  {0x1c2c, L"IDR_JIUJINGDONG", 720, 756, 288},
    {0x1c2d, L"IDR_HUOYAN", 595, 1681, 1000},        {0x1c2e, L"IDR_HUOYAN2", 383, 607, 288},
    {0x1c2f, L"IDR_HUOYAN3", 415, 611, 288},         {0x1c30, L"IDR_JJPD", 2539, 3723, 1000},
    {0x1c31, L"IDR_JJPDHUOYAN", 390, 590, 1440},     {0x1c32, L"IDR_TIEJIATAI", 4032, 4410, 1440},
    {0x1c33, L"IDR_TIEJIA", 1749, 531, 1440},        {0x1c34, L"IDR_PINGMIANTQ", 2260, 321, 1440},
    {0x1c35, L"IDR_RANSHAOSHAO", 446, 1946, 1000},   {0x1c36, L"IDR_YAOSHAO", 856, 132, 288},
    {0x1c37, L"IDR_TIANPING", 5298, 5036, 1000},     {0x1c38, L"IDR_MUKUAI", 2750, 2476, 1000},
    {0x1c39, L"IDR_QIPAO", 440, 440, 288},           {0x1c3a, L"IDR_SHUIDI", 288, 578, 288},
};

uint16_t U16(const Bytes& b, size_t at) {
    return (uint16_t)(b[at] | b[at + 1] << 8);
}

uint32_t U32(const Bytes& b, size_t at) {
    return (uint32_t)U16(b, at) | (uint32_t)U16(b, at + 2) << 16;
}

// The picture's bytes among the control's own resources, in the language they are kept in.
Bytes Resource(const wchar_t* name) {
    HMODULE module = GetOwnResourceHandle();
    HRSRC found = FindResourceExW(module, L"QIVINST", name, MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    if (!found) return {};
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    return Bytes(data, data + SizeofResource(module, found));
}

Bytes FileBytes(const CString& path) {
    Bytes bytes;
    if (FILE* f = _wfopen(path, L"rb")) {
        BYTE buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
        fclose(f);
    }
    return bytes;
}

// A placeable metafile 100 x 100 units whose top-left quarter is black.
Bytes CornerPicture() {
    RecordBuilder r;
    r.u32(0x9AC6CDD7).i16(0).i16(0).i16(0).i16(100).i16(100).i16(96).u32(0);
    uint16_t checksum = 0;
    for (size_t i = 0; i < 20; i += 2) checksum ^= U16(r.bytes, i);
    r.i16((int16_t)checksum);
    // Each record: its function and parameters (its size in words goes before them).
    const std::vector<std::vector<uint16_t>> records = {
        {0x020B, 0, 0},           // window origin
        {0x020C, 100, 100},       // window extent
        {0x02FC, 0, 0, 0, 0},     // black solid brush, object 0
        {0x012D, 0},              // selected
        {0x02FA, 5, 0, 0, 0, 0},  // no pen, object 1
        {0x012D, 1},              // selected
        {0x041B, 50, 50, 0, 0},   // rectangle 0, 0, 50, 50
        {0},                      // end
    };
    RecordBuilder b;
    for (const auto& rec : records) {
        b.u32((uint32_t)(2 + rec.size()));
        for (uint16_t w : rec) b.i16((int16_t)w);
    }
    const Bytes body = b.bytes;
    r.i16(1).i16(9).i16(0x300).u32((uint32_t)(9 + body.size() / 2)).i16(2).u32(8).i16(0);
    return r.append(body).bytes;
}

CString WriteTemp(const wchar_t* name, const Bytes& bytes) {
    CString path = GetTempDir() + name;
    if (FILE* f = _wfopen(path, L"wb")) {
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    return path;
}

}  // namespace

// Every picture: its resource name, a placeable header with the key, the frame of the table
// and a correct checksum, one media item with the resource's bytes, the frame's proportions.
TEST(InstrumentPicture, EveryPictureIsAPlaceableMetafileOfItsFrame) {
    ShapeWorld world;
    ASSERT_EQ(InstrumentPictureIds().size(), std::size(kPictures));
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        const Bytes bytes = Resource(c.name);
        ASSERT_GE(bytes.size(), 22u + 18u);
        EXPECT_EQ(U32(bytes, 0), 0x9AC6CDD7u);
        EXPECT_EQ(U16(bytes, 4), 0) << "handle";
        EXPECT_EQ((int16_t)U16(bytes, 6), 0);
        EXPECT_EQ((int16_t)U16(bytes, 8), 0);
        EXPECT_EQ((int16_t)U16(bytes, 10), c.width);
        EXPECT_EQ((int16_t)U16(bytes, 12), c.height);
        EXPECT_EQ(U16(bytes, 14), c.inch);
        uint16_t checksum = 0;
        for (size_t i = 0; i < 20; i += 2) checksum ^= U16(bytes, i);
        EXPECT_EQ(U16(bytes, 20), checksum);
        EXPECT_EQ(U16(bytes, 22 + 4), 0x300) << "metafile version";
        EXPECT_EQ(22 + 2 * (size_t)U32(bytes, 22 + 6), bytes.size()) << "metafile size";

        const int items = world.media.GetCount();
        CShapeInstrumentPicture shape(world.document(), &world.list, c.id);
        CString name;
        EXPECT_EQ(CString(shape.GetResourceName(name)), CString(c.name));
        ASSERT_FALSE(shape.mediaKey.IsEmpty());
        ASSERT_EQ(world.media.GetCount(), items + 1) << "one media item";
        EXPECT_EQ(FileBytes(world.media.GetFilePath(shape.mediaKey)), bytes);
        CShapeInstrumentPicture again(world.document(), &world.list, c.id);
        EXPECT_EQ(again.mediaKey, shape.mediaKey) << "the same picture is kept once";
        EXPECT_EQ(world.media.GetCount(), items + 1);

        CSize natural;
        shape.AspectRef(natural);
        // Each side is a whole number of pixels.
        EXPECT_NEAR(natural.cx, (double)natural.cy * c.width / c.height, 0.6 * c.width / c.height + 1);
        EXPECT_FALSE(shape.LineColourApplies());
        EXPECT_FALSE(shape.FillApplies());
        EXPECT_FALSE(shape.LineStyleApplies());
        EXPECT_TRUE(shape.ShiftKeepsAspect());
    }
    // The drawn glassware's ids and the ids past the page have no picture.
    for (UINT16 id : {0x1c01, 0x1c03, 0x1c1f, 0x1c3b}) {
        EXPECT_EQ(std::unique_ptr<CShapeElement>(CreateInstrumentPicture(id, world.document(), &world.list)), nullptr);
        const int items = world.media.GetCount();
        CShapeInstrumentPicture none(world.document(), &world.list, id);
        CString name = L"x";
        EXPECT_TRUE(none.GetResourceName(name).IsEmpty());
        EXPECT_TRUE(none.mediaKey.IsEmpty());
        EXPECT_EQ(world.media.GetCount(), items) << "no empty media item for a missing picture";
    }
}

// The own record: the key in every mode, four zero words in document files, the file's path
// on the clipboard. A document load takes a fresh copy of the resource; a stored document
// carries the picture; a shape without its picture loads and draws nothing.
TEST(InstrumentPicture, OwnRecordByMode) {
    ShapeWorld world;
    CShapeInstrumentPicture shape(world.document(), &world.list, 0x1c08);
    shape.points.Add(0, 0);
    shape.points.Add(300, 1237);
    shape.SetRect(0, 0, 300, 1237);
    const Bytes key = StoredBytes([&](CArchive& ar) { ar << shape.mediaKey; });
    const Bytes path = StoredBytes([&](CArchive& ar) { ar << world.media.GetFilePath(shape.mediaKey); });
    const Bytes zeros(16, 0);
    struct {
        int mode;
        Bytes tail;
    } cases[] = {
        {kRecordModeDocument, RecordBuilder().append(key).append(zeros).bytes},
        {kRecordModeSnapshot, key},
        {kRecordModeClipboard, RecordBuilder().append(key).append(path).bytes},
        {kRecordModeSelfContained, key},
    };
    for (const auto& c : cases) {
        const Bytes stored = StoredBytes([&](CArchive& ar) { shape.Store(ar, c.mode); });
        const Bytes head = StoredBytes([&](CArchive& ar) { shape.CShapeElement::Store(ar, c.mode); });
        ASSERT_EQ(stored.size(), head.size() + c.tail.size()) << c.mode;
        EXPECT_EQ(Bytes(stored.begin() + (long)head.size(), stored.end()), c.tail) << c.mode;
    }

    // A document names a picture the media store does not hold: the load takes the control's.
    const Bytes foreign = RecordBuilder()
                              .append(StoredBytes([&](CArchive& ar) { shape.CShapeElement::Store(ar, 1); }))
                              .str(L"{not-a-key}")
                              .append(zeros)
                              .bytes;
    std::unique_ptr<CBoardElement> read(CreatePresetShape(0x1c08, &world.list));
    EXPECT_EQ(LoadFromBytes(foreign, [&](CArchive& ar) { read->Load(ar, kRecordModeDocument); }), foreign.size());
    EXPECT_EQ(dynamic_cast<CShapeInstrumentPicture*>(read.get())->mediaKey, shape.mediaKey);

    world.media.ClearUsed();
    shape.MarkMediaUsed(kRecordModeDocument);
    EXPECT_EQ(world.media.CountUsed(), 1) << "a stored lesson carries the picture";

    // A shape whose picture is missing still reads its whole record, and draws nothing.
    CShapeInstrumentPicture missing(world.document(), &world.list, 0x1c01);
    const Bytes none = RecordBuilder()
                           .append(StoredBytes([&](CArchive& ar) { missing.CShapeElement::Store(ar, 1); }))
                           .str(L"{not-a-key}")
                           .append(zeros)
                           .bytes;
    EXPECT_EQ(LoadFromBytes(none, [&](CArchive& ar) { missing.Load(ar, kRecordModeDocument); }), none.size());
    EXPECT_TRUE(missing.mediaKey.IsEmpty());
    DrawCanvas canvas(60, 60);
    CPointList pts;
    pts.Add(5, 5);
    pts.Add(50, 50);
    missing.DrawShape(canvas.dc(), 1.0, &pts, 2, 0, 1001, 0);
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 60 * 60);
}

// A pasted picture record names the file to take in: a media store's own metafile is taken
// into the other document; a file elsewhere or a store file of another kind is not.
TEST(InstrumentPicture, APasteTakesOnlyAStoredMetafile) {
    ShapeWorld world;
    CBoardElementList otherList(world.other());
    CShapeInstrumentPicture shape(world.document(), &world.list, 0x1c3a);
    const CString stored = world.media.GetFilePath(shape.mediaKey);
    const CString outside = WriteTemp(L"apparatus-outside.wmf", FileBytes(stored));
    const CString text = WriteTemp(L"apparatus-text.wmf", Bytes(64, 'a'));
    const CString textKey = world.media.Add(text, false);
    const CString storedText = world.media.GetFilePath(textKey);
    ASSERT_TRUE(CMediaList::IsStoreTempFile(storedText));

    const Bytes head = StoredBytes([&](CArchive& ar) { shape.CShapeElement::Store(ar, kRecordModeClipboard); });
    struct {
        CString path;
        bool taken;
    } cases[] = {{stored, true}, {outside, false}, {storedText, false}, {CString(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        const Bytes block = RecordBuilder().append(head).str(L"{pasted-key}").str(c.path).bytes;
        CShapeInstrumentPicture pasted(world.other(), &otherList, 0x1c01);  // no picture of its own
        EXPECT_EQ(LoadFromBytes(block, [&](CArchive& ar) { pasted.Load(ar, kRecordModeClipboard); }), block.size());
        EXPECT_EQ(!pasted.mediaKey.IsEmpty(), c.taken);
        if (c.taken) EXPECT_EQ(FileBytes(world.otherMedia.GetFilePath(pasted.mediaKey)), FileBytes(stored));
    }
    DeleteFileForced(outside);
    DeleteFileForced(text);
}

// The picture fills the box of the two points: a drag towards the lower right shows it as
// it is, towards the upper left mirrored and upside down, towards the lower left mirrored
// only; equal points show nothing.
TEST(InstrumentPicture, TheDragMirrorsThePicture) {
    ShapeWorld world;
    CShapeInstrumentPicture shape(world.document(), &world.list, 0x1c02);
    const CString file = WriteTemp(L"apparatus-corner.wmf", CornerPicture());
    shape.mediaKey = world.media.Add(file, false);
    DeleteFileForced(file);
    ASSERT_FALSE(shape.mediaKey.IsEmpty());
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    struct {
        POINT p0, p1;
        POINT dark;  // the middle of the quarter that shows the black corner
    } cases[] = {
        {{20, 20}, {120, 120}, {45, 45}},
        {{120, 120}, {20, 20}, {95, 95}},
        {{120, 20}, {20, 120}, {95, 45}},
        {{20, 120}, {120, 20}, {45, 95}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p0.x << "," << c.p0.y << " -> " << c.p1.x << "," << c.p1.y);
        DrawCanvas canvas(140, 140);
        CPointList pts;
        pts.Add(c.p0.x, c.p0.y);
        pts.Add(c.p1.x, c.p1.y);
        shape.DrawShape(canvas.dc(), 1.0, &pts, 2, 0, 1001, 0);
        EXPECT_EQ(canvas.Pixel(c.dark.x, c.dark.y), kBlack);
        EXPECT_GT(canvas.Count(kBlack), 1500);
        EXPECT_LT(canvas.Count(kBlack), 3500) << "one quarter of the box";
    }
    DrawCanvas canvas(140, 140);
    CPointList same;
    same.Add(60, 60);
    same.Add(60, 60);
    shape.DrawShape(canvas.dc(), 1.0, &same, 2, 0, 1001, 0);
    EXPECT_EQ(canvas.Count(kBlack), 0) << "equal points draw nothing";
}
