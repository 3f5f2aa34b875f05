// The system-language tests and the font-size steps that size lists offer: named Chinese
// sizes on a simplified-Chinese system, point sizes on every other system (traditional
// Chinese included). Sizes are in twentieths of a point.
#pragma once
#include <windows.h>
#include "platform/String.h"

// True when the system default language is 2052 (simplified Chinese). Tested on the
// first call and cached.
bool IsChineseSystem();
// True when it is 1028 or 3076 (traditional Chinese). Tested once, cached.
bool IsTraditionalChineseSystem();
// Makes both tests answer for the given language from now on (0: the system's own
// language again), as if the system had it; the cached answers are dropped.
void OverrideSystemLanguage(LANGID language);

// 30 steps on a Chinese system, 31 otherwise.
int FontSizeCount();
// The name of a step; the index must lie in 0 .. FontSizeCount() - 1.
CString FontSizeName(int index);
// The value of a step; an index at or above the count gives the last step, a negative
// one the first.
int FontSizeValue(int index);
// The step a size list shows for a size: the size itself when it is a step, else the
// nearer step, a size at the (truncated) midpoint going to the upper one.
int SnapFontSize(int size);
