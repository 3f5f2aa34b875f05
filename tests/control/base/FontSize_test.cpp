/*
 * Checks the font size steps and how a size snaps to one, both of which depend on the system
 * default language that OverrideSystemLanguage fakes. A Chinese system gets 30 named steps and
 * other systems get 31; names, values and snapping all use the same step index.
 */
#include <gtest/gtest.h>

#include "control/base/FontSize.h"

namespace {

// Runs the body as if the system had the given default language.
class SystemLanguage {
public:
    // Works as a scoped guard: the override ends in the destructor, also when an ASSERT leaves the
    // test early.
    explicit SystemLanguage(LANGID language) { OverrideSystemLanguage(language); }
    ~SystemLanguage() { OverrideSystemLanguage(0); }
};

struct SnapCase {
    int size;
    int step;
};

TEST(FontSize, SnapOnAChineseSystem) {
    SystemLanguage chinese(2052);
    ASSERT_TRUE(IsChineseSystem());
    EXPECT_FALSE(IsTraditionalChineseSystem());
    EXPECT_EQ(FontSizeCount(), 30);
    // A size moves up once it reaches the integer midpoint of two neighbouring steps. For 105 and
    // 120 that midpoint is 112, so 112 goes to 120 and 111 to 105; for 140 and 158 it is 149.
    // Sizes outside the range clamp, so -10 gives 105 and 6000 gives 5760.
    const SnapCase cases[] = {
        {112, 120}, {111, 105}, {50, 105},  {6000, 5760}, {315, 315},   {158, 158},
        {105, 105}, {148, 140}, {149, 158}, {5399, 5040}, {5400, 5760}, {-10, 105},
    };
    for (const auto& c : cases) EXPECT_EQ(SnapFontSize(c.size), c.step) << c.size;
}

TEST(FontSize, SnapOnOtherSystems) {
    for (LANGID language : {1033, 1028, 3076, 4100}) {
        SystemLanguage other(language);
        EXPECT_FALSE(IsChineseSystem()) << language;
        EXPECT_EQ(FontSizeCount(), 31) << language;
        // Here 100 and 120 meet at 110, and 5120 and 5760 meet at 5440.
        const SnapCase cases[] = {
            {110, 120},   {109, 100},   {290, 280},   {280, 280}, {0, 100},
            {9999, 5760}, {5440, 5760}, {5439, 5120}, {200, 200},
        };
        for (const auto& c : cases) EXPECT_EQ(SnapFontSize(c.size), c.step) << c.size << " on " << language;
    }
}

TEST(FontSize, TraditionalChineseSystems) {
    struct Case {
        LANGID language;
        bool traditional;
    } const cases[] = {
        {1028, true}, {3076, true}, {2052, false}, {1033, false}, {4100, false},
    };
    for (const auto& c : cases) {
        SystemLanguage language(c.language);
        EXPECT_EQ(IsTraditionalChineseSystem(), c.traditional) << c.language;
    }
}

TEST(FontSize, StepNamesAndValues) {
    {
        SystemLanguage chinese(2052);
        EXPECT_EQ(FontSizeName(0), CString(L"小七号"));
        EXPECT_EQ(FontSizeName(5), CString(L"五号"));
        EXPECT_EQ(FontSizeValue(5), 210);
        EXPECT_EQ(FontSizeName(29), CString(L"288磅"));
        EXPECT_EQ(FontSizeValue(29), 5760);
        // Indexes past the last step give the last value.
        EXPECT_EQ(FontSizeValue(30), 5760);
        EXPECT_EQ(FontSizeValue(40), 5760);
    }
    {
        SystemLanguage english(1033);
        // Values are 20 per point of the name: "5" is 100 and "288" is 5760.
        EXPECT_EQ(FontSizeName(0), CString(L"5"));
        EXPECT_EQ(FontSizeValue(0), 100);
        EXPECT_EQ(FontSizeName(30), CString(L"288"));
        EXPECT_EQ(FontSizeValue(11), 420);
        EXPECT_EQ(FontSizeValue(40), 5760);
        // Unlike the value, a name past the last step is empty.
        EXPECT_TRUE(FontSizeName(31).IsEmpty());
    }
}

}  // namespace
