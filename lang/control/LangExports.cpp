// The three exports of a control language module: GetResString, GetResDate and
// GetResPageFormat. The logic is the same in every module; the texts and formats come
// from the module's kModuleTexts.
//
// The date is today's local date. For tests, the environment variable TAVLIX_LANG_TODAY
// set to "YYYY-MM-DD" (a valid calendar date) replaces it; any other value is ignored.
#include <windows.h>

#include "lang/control/LangTexts.h"

namespace lang {
namespace {

constexpr size_t kBufferUnits = 32;

// Each export owns its buffer; a call overwrites only its own.
wchar_t g_dateBuffer[kBufferUnits];
wchar_t g_pageBuffer[kBufferUnits];

const wchar_t* const kWeekdayNames[7] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                         L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kMonthNames[12] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                        L"July",    L"August",   L"September", L"October", L"November", L"December"};
const wchar_t* const kMonthAbbreviations[12] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                                L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};

// Ids of the text table lie in this range; an index over it makes the lookup one step.
constexpr uint32_t kFirstTextId = 20100;
constexpr uint32_t kLastTextId = 22011;
constexpr uint16_t kNoText = 0xFFFF;

struct TextIndex {
    uint16_t slot[kLastTextId - kFirstTextId + 1];

    TextIndex() {
        for (auto& s : slot) s = kNoText;
        for (size_t i = 0; i < kModuleTexts.textCount && i < kNoText; ++i) {
            uint32_t id = kModuleTexts.texts[i].id;
            if (id >= kFirstTextId && id <= kLastTextId) slot[id - kFirstTextId] = uint16_t(i);
        }
    }
};

const TextIndex& Index() {
    static const TextIndex index;
    return index;
}

// Appends text to out at *pos, never past capacity - 1 units.
void Append(wchar_t* out, size_t capacity, size_t* pos, const wchar_t* text) {
    for (; *text && *pos + 1 < capacity; ++text) out[(*pos)++] = *text;
}

void AppendNumber(wchar_t* out, size_t capacity, size_t* pos, int value, int minDigits) {
    wchar_t digits[16];
    int count = 0;
    // Work in unsigned so that the most negative value has a magnitude too.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[count++] = wchar_t(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count < minDigits && count < 15) digits[count++] = L'0';
    wchar_t text[18];
    int n = 0;
    if (value < 0) text[n++] = L'-';
    while (count > 0) text[n++] = digits[--count];
    text[n] = 0;
    Append(out, capacity, pos, text);
}

bool ParseNumber(const wchar_t* text, int digits, int* value) {
    *value = 0;
    for (int i = 0; i < digits; ++i) {
        if (text[i] < L'0' || text[i] > L'9') return false;
        *value = *value * 10 + (text[i] - L'0');
    }
    return true;
}

// The test date from TAVLIX_LANG_TODAY, with its weekday filled in by the system.
bool InjectedDate(SYSTEMTIME* date) {
    wchar_t text[16];
    DWORD length = GetEnvironmentVariableW(L"TAVLIX_LANG_TODAY", text, 16);
    if (length != 10 || text[4] != L'-' || text[7] != L'-') return false;
    int year, month, day;
    if (!ParseNumber(text, 4, &year) || !ParseNumber(text + 5, 2, &month) || !ParseNumber(text + 8, 2, &day))
        return false;
    SYSTEMTIME given = {};
    given.wYear = WORD(year);
    given.wMonth = WORD(month);
    given.wDay = WORD(day);
    FILETIME asFileTime;
    if (year < 1601 || !SystemTimeToFileTime(&given, &asFileTime)) return false;
    return FileTimeToSystemTime(&asFileTime, date) != FALSE;
}

}  // namespace

void FormatFields(const Format& format, const FieldValues& values, wchar_t* out, size_t capacity) {
    if (capacity == 0) return;
    size_t pos = 0;
    size_t next = 0;
    for (const wchar_t* p = format.text; *p && pos + 1 < capacity; ++p) {
        if (*p != L'%') {
            out[pos++] = *p;
            continue;
        }
        int minDigits = 0;
        const wchar_t* conversion = p + 1;
        if (conversion[0] == L'0' && conversion[1] >= L'1' && conversion[1] <= L'9') {
            minDigits = conversion[1] - L'0';
            conversion += 2;
        }
        if (*conversion != L'd' && *conversion != L's') {  // not a placeholder: the '%' stands as it is
            out[pos++] = *p;
            continue;
        }
        p = conversion;
        Field field = next < 4 ? format.fields[next++] : Field::None;
        switch (field) {
        case Field::Year: AppendNumber(out, capacity, &pos, values.year, minDigits); break;
        case Field::Month: AppendNumber(out, capacity, &pos, values.month, minDigits); break;
        case Field::Day: AppendNumber(out, capacity, &pos, values.day, minDigits); break;
        case Field::YearTwoDigits: AppendNumber(out, capacity, &pos, values.year % 100, minDigits); break;
        case Field::Page: AppendNumber(out, capacity, &pos, values.page, minDigits); break;
        case Field::Total: AppendNumber(out, capacity, &pos, values.total, minDigits); break;
        case Field::WeekdayName:
            if (values.weekday >= 0 && values.weekday < 7) Append(out, capacity, &pos, kWeekdayNames[values.weekday]);
            break;
        case Field::MonthName:
            if (values.month >= 1 && values.month <= 12) Append(out, capacity, &pos, kMonthNames[values.month - 1]);
            break;
        case Field::MonthAbbreviation:
            if (values.month >= 1 && values.month <= 12)
                Append(out, capacity, &pos, kMonthAbbreviations[values.month - 1]);
            break;
        case Field::None: break;
        }
    }
    out[pos] = 0;
}

const Format kEnglishDateStyles[9] = {
    {L"%d/%d/%d", {Field::Month, Field::Day, Field::Year}},
    {L"%s, %s %d, %d", {Field::WeekdayName, Field::MonthName, Field::Day, Field::Year}},
    {L"%s %d, %d", {Field::MonthName, Field::Day, Field::Year}},
    {L"%d/%d/%02d", {Field::Month, Field::Day, Field::YearTwoDigits}},
    {L"%d-%d-%d", {Field::Year, Field::Month, Field::Day}},
    {L"%d-%s-%02d", {Field::Day, Field::MonthAbbreviation, Field::YearTwoDigits}},
    {L"%d.%d.%02d", {Field::Month, Field::Day, Field::YearTwoDigits}},
    {L"%s, %d, %02d", {Field::MonthAbbreviation, Field::Day, Field::YearTwoDigits}},
    {L"%d %s %d", {Field::Day, Field::MonthName, Field::Year}},
};

const Format kChineseDateStyles[9] = {
    {L"%d/%d/%d", {Field::Year, Field::Month, Field::Day}},
    {L"%s, %s %d, %d", {Field::WeekdayName, Field::MonthName, Field::Day, Field::Year}},
    {L"%s %d, %d", {Field::MonthName, Field::Day, Field::Year}},
    {L"%d年%d月", {Field::Year, Field::Month}},
    {L"%d-%d-%d", {Field::Year, Field::Month, Field::Day}},
    {L"%d月%d日", {Field::Month, Field::Day}},
    {L"%d.%d.%d", {Field::Year, Field::Month, Field::Day}},
    {L"%d年%d月%d日", {Field::Year, Field::Month, Field::Day}},
    {L"%d %s %d", {Field::Day, Field::MonthName, Field::Year}},
};

}  // namespace lang

extern "C" {

// The text of an id, constant for the life of the module; an empty text for an id the
// module does not hold.
__declspec(dllexport) const wchar_t* WINAPI GetResString(UINT id) {
    using namespace lang;
    if (id < kFirstTextId || id > kLastTextId) return L"";
    uint16_t slot = Index().slot[id - kFirstTextId];
    return slot == kNoText ? L"" : kModuleTexts.texts[slot].text;
}

// Today's date in style 1-9; any other style formats like style 5. The text lives in a
// buffer of the module that the next call overwrites.
__declspec(dllexport) const wchar_t* WINAPI GetResDate(int style) {
    using namespace lang;
    SYSTEMTIME today;
    if (!InjectedDate(&today)) GetLocalTime(&today);
    FieldValues values;
    values.year = today.wYear;
    values.month = today.wMonth;
    values.day = today.wDay;
    values.weekday = today.wDayOfWeek;
    if (style < 1 || style > 9) style = 5;
    ZeroMemory(g_dateBuffer, sizeof g_dateBuffer);
    FormatFields(kModuleTexts.dateStyles[style - 1], values, g_dateBuffer, kBufferUnits);
    return g_dateBuffer;
}

// The page-position text for a 1-based page of total pages, in a buffer of the module
// that the next call overwrites.
__declspec(dllexport) const wchar_t* WINAPI GetResPageFormat(int page, int total) {
    using namespace lang;
    FieldValues values;
    values.page = page;
    values.total = total;
    ZeroMemory(g_pageBuffer, sizeof g_pageBuffer);
    FormatFields(kModuleTexts.pageFormat, values, g_pageBuffer, kBufferUnits);
    return g_pageBuffer;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(module);
    return TRUE;
}

}  // extern "C"
