/*
 * Chooses the font-size steps a size list shows, by system language, and maps indexes and sizes
 * onto those steps. The language tests are computed lazily into file-level flags.
 * OverrideSystemLanguage clears the flags, and every step function goes through Steps, so the
 * table in use switches after an override.
 */
#include "control/base/FontSize.h"

#include <iterator>

namespace {

constexpr LANGID kLangSimplifiedChinese = 2052;
constexpr LANGID kLangTraditionalChinese = 1028;
constexpr LANGID kLangHongKongChinese = 3076;

struct SizeStep {
    const wchar_t* name;
    int value;
};

const SizeStep kChineseSteps[] = {
    {L"小七号", 105}, {L"七号", 120},   {L"小六号", 140}, {L"六号", 158},   {L"小五号", 180}, {L"五号", 210},
    {L"小四号", 240}, {L"四号", 280},   {L"三号", 315},   {L"小二号", 360}, {L"二号", 420},   {L"小一号", 480},
    {L"一号", 560},   {L"小初号", 630}, {L"初号", 720},   {L"小特号", 840}, {L"特号", 960},   {L"特大号", 1120},
    {L"63磅", 1260},  {L"72磅", 1440},  {L"84磅", 1680},  {L"96磅", 1920},  {L"112磅", 2240}, {L"126磅", 2520},
    {L"144磅", 2880}, {L"168磅", 3360}, {L"192磅", 3840}, {L"224磅", 4480}, {L"252磅", 5040}, {L"288磅", 5760},
};

// Values are in twentieths of a point: 240 is 12 points.
const SizeStep kPointSteps[] = {
    {L"5", 100},    {L"6", 120},    {L"7", 140},    {L"8", 160},    {L"9", 180},    {L"10", 200},   {L"11", 220},
    {L"12", 240},   {L"14", 280},   {L"16", 320},   {L"18", 360},   {L"21", 420},   {L"24", 480},   {L"28", 560},
    {L"32", 640},   {L"36", 720},   {L"42", 840},   {L"48", 960},   {L"56", 1120},  {L"64", 1280},  {L"72", 1440},
    {L"84", 1680},  {L"96", 1920},  {L"112", 2240}, {L"128", 2560}, {L"144", 2880}, {L"168", 3360}, {L"192", 3840},
    {L"224", 4480}, {L"256", 5120}, {L"288", 5760},
};

// A value of 0 means no override.
LANGID g_overrideLanguage = 0;
bool g_testedChinese = false;
bool g_chinese = false;
bool g_testedTraditional = false;
bool g_traditional = false;

LANGID SystemLanguage() {
    return g_overrideLanguage ? g_overrideLanguage : ::GetSystemDefaultLangID();
}

const SizeStep* Steps(int& count) {
    if (IsChineseSystem()) {
        count = static_cast<int>(std::size(kChineseSteps));
        return kChineseSteps;
    }
    count = static_cast<int>(std::size(kPointSteps));
    return kPointSteps;
}

}  // namespace

bool IsChineseSystem() {
    if (!g_testedChinese) {
        g_chinese = SystemLanguage() == kLangSimplifiedChinese;
        g_testedChinese = true;
    }
    return g_chinese;
}

bool IsTraditionalChineseSystem() {
    if (!g_testedTraditional) {
        LANGID language = SystemLanguage();
        g_traditional = language == kLangTraditionalChinese || language == kLangHongKongChinese;
        g_testedTraditional = true;
    }
    return g_traditional;
}

// Only the cached answers are reset; the next call of either test reads SystemLanguage again.
void OverrideSystemLanguage(LANGID language) {
    g_overrideLanguage = language;
    g_testedChinese = false;
    g_testedTraditional = false;
}

int FontSizeCount() {
    int count = 0;
    Steps(count);
    return count;
}

CString FontSizeName(int index) {
    int count = 0;
    const SizeStep* steps = Steps(count);
    if (index < 0 || index >= count) return CString();
    return CString(steps[index].name);
}

int FontSizeValue(int index) {
    int count = 0;
    const SizeStep* steps = Steps(count);
    // Out-of-range indexes clamp: -1 gives the first step, and 31 on the point table gives the
    // last (5760).
    if (index < 0) return steps[0].value;
    if (index >= count) return steps[count - 1].value;
    return steps[index].value;
}

int SnapFontSize(int size) {
    int count = 0;
    const SizeStep* steps = Steps(count);
    // A size that is exactly a step is returned at once.
    for (int j = 0; j < count; ++j) {
        if (steps[j].value == size) return size;
    }
    // Takes the first step whose midpoint with the next step lies above the size. On the point
    // table, 250 against 240 and 280 (midpoint 260) gives 240, while 260 moves on and gets 280. A
    // size below the first step gets the first step.
    for (int j = 0; j + 1 < count; ++j) {
        if (size < (steps[j].value + steps[j + 1].value) / 2) return steps[j].value;
    }
    // Sizes at or past the last midpoint, 5440 on the point table, give the last step.
    return steps[count - 1].value;
}
