// Loads make room at once for what a record says it holds, capped by the bytes left, so a
// damaged count can force neither a large allocation nor a read past the data.
#include <gtest/gtest.h>

#include "control/base/ControlCodes.h"
#include "control/base/LoadReserve.h"
#include "control/drawing/PointList.h"
#include "control/drawing/StrokeList.h"
#include "platform/Exceptions.h"
#include "tests/control/base/ArchiveBytes.h"

namespace {

TEST(LoadReserveTest, RoomIsWhatTheRecordStatesCappedByTheBytesLeft) {
    const struct {
        uint64_t stated;
        size_t dataBytes, itemBytes, want;
    } cases[] = {
        {10, 80, 8, 10},                                                    // what the record states fits
        {10, 200, 8, 10},                                                   // more data than the record's
        {0xFFFFFFFFu, 100, 8, 12},                                          // a damaged count: what the bytes can hold
        {0xFFFFFFFFu, 0, 8, 0},    {1ull << 62, 100, 13, 7}, {5, 3, 0, 3},  // items of no size count as one byte
    };
    for (const auto& c : cases) {
        LoadFromBytes(Bytes(c.dataBytes, 0), [&](CArchive& ar) {
            EXPECT_EQ(ReservableCount(ar, c.stated, c.itemBytes), c.want) << c.stated << " in " << c.dataBytes;
        });
    }
}

TEST(LoadReserveTest, ADamagedCountRunsIntoTheEndOfTheData) {
    // A point list that claims two thousand million points and holds three.
    RecordBuilder points;
    points.u32(0x7FFFFFFFu);
    for (int i = 0; i < 3; ++i) points.i32(i).i32(-i);
    CPointList list;
    EXPECT_EQ(LoadFailureCause(points.bytes, [&](CArchive& ar) { list.Load(ar); }), CArchiveException::endOfFile);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetPoint(2), CPoint(2, -2));

    // A stroke list that claims as many strokes and holds none.
    CStrokeList strokes;
    EXPECT_EQ(LoadFailureCause(RecordBuilder().u32(0xFFFFFFF0u).bytes,
                               [&](CArchive& ar) { strokes.Load(ar, kRecordModeDocument, kFileVersionCurrent); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(strokes.GetCount(), 0);
}

}  // namespace
