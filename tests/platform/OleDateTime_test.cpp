/*
 * Checks the OLE date type, which stores days since 1899-12-30 as a double with the time of day as
 * its fraction. Its span type and the variant type are tested alongside: calendar fields,
 * validation, arithmetic, formatting, equality and archive round trips. The archive tests write
 * through the Store and Load helpers, then inspect or alter the resulting bytes.
 */
#include "platform/OleDateTime.h"
#include "platform/OleVariant.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include <gtest/gtest.h>
#include "tests/support/ArchiveBytes.h"
#include <functional>
#include <vector>

namespace {

using namespace archivetest;

TEST(OleDateTime, CalendarFieldsAndValues) {
    struct Case {
        int y, mo, d, h, mi, s;
        double value;
        int dayOfWeek, dayOfYear;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 7, 364},       {1899, 12, 29, 6, 0, 0, -1.25, 6, 363},
        {1900, 1, 1, 12, 0, 0, 2.5, 2, 1},          {2009, 3, 7, 0, 0, 0, 39879.0, 7, 66},
        {2008, 12, 31, 18, 0, 0, 39813.75, 4, 366}, {2000, 2, 29, 0, 0, 0, 36585.0, 3, 60},
    };
    // The day of week runs from 1 for Sunday to 7 for Saturday. Before the epoch the fraction
    // counts forward: -1.25 is day -1 (1899-12-29) plus 0.25 of a day, 06:00. 1900-01-01 12:00 is
    // two days after the epoch plus a half, 2.5.
    for (const Case& c : cases) {
        COleDateTime date(c.y, c.mo, c.d, c.h, c.mi, c.s);
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(date.m_dt, c.value);
        EXPECT_EQ(date.GetYear(), c.y);
        EXPECT_EQ(date.GetMonth(), c.mo);
        EXPECT_EQ(date.GetDay(), c.d);
        EXPECT_EQ(date.GetHour(), c.h);
        EXPECT_EQ(date.GetMinute(), c.mi);
        EXPECT_EQ(date.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(date.GetDayOfYear(), c.dayOfYear);
        EXPECT_EQ(date.DatePart(), COleDateTime(c.y, c.mo, c.d, 0, 0, 0));
    }
    // Fields out of range make an invalid date.
    EXPECT_EQ(COleDateTime(2009, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2009, 13, 1, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2009, 1, 1, 24, 0, 0).GetStatus(), COleDateTime::invalid);
    // An invalid date answers -1 for its fields.
    EXPECT_EQ(COleDateTime(2009, 2, 29, 0, 0, 0).GetYear(), -1);
}

TEST(OleDateTime, ArithmeticCrossesTheEpochOnAStraightScale) {
    // 18:00 on the epoch day is 0.75. One day earlier is -0.25 on a straight scale but is stored
    // as -1.75, day -1 with a 0.75 fraction, and the subtraction still gives exactly 1.0 day.
    COleDateTime evening(1899, 12, 30, 18, 0, 0);
    COleDateTime before = evening - COleDateTimeSpan(1.0);
    EXPECT_EQ(before, COleDateTime(1899, 12, 29, 18, 0, 0));
    EXPECT_DOUBLE_EQ(before.m_dt, -1.75);
    EXPECT_DOUBLE_EQ((evening - before).GetTotalDays(), 1.0);
    EXPECT_LT(before, evening);
    COleDateTime morning(2009, 3, 1, 9, 30, 0);
    COleDateTimeSpan span = COleDateTime(2009, 3, 2, 11, 45, 20) - morning;
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 15);
    EXPECT_EQ(span.GetSeconds(), 20);
    // Equality sees the status, the orderings only the value.
    COleDateTime invalid = morning;
    // Same value, other status: equality fails, and < sees equal values, so it is false too.
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_NE(invalid, morning);
    EXPECT_FALSE(invalid < morning);
    EXPECT_EQ(morning.Format(L"%Y-%m-%d %H:%M"), CString(L"2009-03-01 09:30"));
}

TEST(OleDateTime, ArchiveHoldsStatusThenValue) {
    COleDateTime date(2009, 3, 7, 12, 0, 0);
    COleDateTimeSpan span(0, 1, 30, 0);
    Bytes bytes = Store([&](CArchive& ar) { ar << date << span; });
    // Each value takes a 4-byte status followed by an 8-byte double, so two make 24. A valid date
    // writes 0 in its first byte, and its double sits at offset 4.
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes[0], 0);
    double value;
    memcpy(&value, bytes.data() + 4, 8);
    EXPECT_DOUBLE_EQ(value, date.m_dt);
    COleDateTime readDate;
    COleDateTimeSpan readSpan;
    Load(bytes, [&](CArchive& ar) { ar >> readDate >> readSpan; });
    EXPECT_EQ(readDate, date);
    EXPECT_EQ(readSpan, span);
    // A status the type does not know reads as invalid.
    bytes[0] = 9;
    Load(bytes, [&](CArchive& ar) { ar >> readDate; });
    EXPECT_EQ(readDate.GetStatus(), COleDateTime::invalid);
}

TEST(OleVariant, EqualityByTypeAndValue) {
    EXPECT_TRUE(COleVariant(3L) == COleVariant(3L));
    EXPECT_FALSE(COleVariant(3L) == COleVariant(3.0));
    EXPECT_TRUE(COleVariant(L"ab") == COleVariant(L"ab"));
    EXPECT_FALSE(COleVariant(L"ab") == COleVariant(L"aB"));
    // Both variants are built as VT_BOOL, one from 1 and one from 5, and they compare equal
    // because both hold true.
    EXPECT_TRUE(COleVariant(1L, VT_BOOL) == COleVariant(5L, VT_BOOL));
    EXPECT_TRUE(COleVariant() == COleVariant());
    COleVariant a, b;
    a.vt = b.vt = VT_I8;
    a.llVal = b.llVal = 1;
    // Comparing two VT_I8 variants throws a COleException pointer carrying E_INVALIDARG, and the
    // catcher must call Delete on it.
    try {
        (void)(a == b);
        ADD_FAILURE() << "a 64-bit integer compared";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, E_INVALIDARG);
        e->Delete();
    }
}

TEST(OleVariant, ChangeTypeAndArchive) {
    COleVariant text(L"12");
    text.ChangeType(VT_I4);
    EXPECT_EQ(text.vt, VT_I4);
    EXPECT_EQ(text.lVal, 12);
    COleVariant word(L"abc");
    try {
        // Text that is not a number fails conversion by throwing a COleException with a failure
        // code.
        word.ChangeType(VT_I4);
        ADD_FAILURE() << "a word became a number";
    } catch (COleException* e) {
        EXPECT_TRUE(FAILED(e->m_sc));
        e->Delete();
    }
    std::vector<COleVariant> values = {
        COleVariant(),           COleVariant(7L),          COleVariant(2.5),
        COleVariant(L"\u4e2dx"), COleVariant(1L, VT_BOOL), COleVariant(COleDateTime(2009, 3, 7, 0, 0, 0))};
    // Each kind of value, the empty variant included, must read back equal in type and value.
    Bytes bytes = Store([&](CArchive& ar) {
        for (const COleVariant& v : values) ar << v;
    });
    Load(bytes, [&](CArchive& ar) {
        for (const COleVariant& v : values) {
            COleVariant read;
            ar >> read;
            EXPECT_TRUE(read == v) << "type " << v.vt;
        }
    });
    // A type the archive cannot hold is refused when read.
    Bytes unknown = {0x14, 0x00, 1, 2, 3, 4, 5, 6, 7, 8};
    // A leading type tag that reading does not accept makes >> throw a CArchiveException, which is
    // caught and deleted here.
    bool refused = false;
    try {
        Load(unknown, [&](CArchive& ar) {
            COleVariant read;
            ar >> read;
        });
    } catch (CArchiveException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

}  // namespace
