/*
 * Gregorian leap rule for February: 2000 gives 29 and 1900 gives 28; month 13 gives 0.
 */
#include "uiframework/calendar/CalendarDates.h"

int KvoDaysInMonth(int month, int year) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) return 29;
    return kDays[month - 1];
}
