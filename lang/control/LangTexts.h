// The data that makes one control language module: its text table and its date and page
// formats. LangExports.cpp holds the logic shared by the three modules; each module's
// Texts.cpp defines kModuleTexts.
#pragma once
#include <cstddef>
#include <cstdint>

namespace lang {

struct Text {
    uint32_t id;
    const wchar_t* text;
};

// What fills the placeholders of a format, in the order they appear.
enum class Field : uint8_t {
    None,
    Year,               // four digits
    Month,              // 1-12
    Day,                // 1-31
    YearTwoDigits,      // year modulo 100; pair it with "%02d"
    WeekdayName,        // "Sunday" ... "Saturday"
    MonthName,          // "January" ... "December"
    MonthAbbreviation,  // "Jan" ... "Dec"
    Page,
    Total,
};

// A format text with "%d", "%02d" or "%s" placeholders and the field of each. The
// order of the fields belongs to the module, not to the text: the same "%d/%d/%d" reads
// month, day, year in one language and year, month, day in another.
struct Format {
    const wchar_t* text;
    Field fields[4];
};

struct ModuleTexts {
    const Text* texts;  // sorted by id, each id once
    size_t textCount;
    const Format* dateStyles;  // styles 1-9 at [0]..[8]
    Format pageFormat;
};

extern const Format kEnglishDateStyles[9];
extern const Format kChineseDateStyles[9];

// Defined by the Texts.cpp of each module.
extern const ModuleTexts kModuleTexts;

// The calendar fields a format can print.
struct FieldValues {
    int year = 0, month = 1, day = 1, weekday = 0;  // month 1-12, weekday 0 = Sunday
    int page = 0, total = 0;
};

// Writes the format into out, which holds capacity units including the terminator; a
// text that does not fit is cut at capacity - 1 units. The rest of out is left as it is.
void FormatFields(const Format& format, const FieldValues& values, wchar_t* out, size_t capacity);

}  // namespace lang
