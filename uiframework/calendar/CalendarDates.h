// Date helpers the month calendar shares with the date-time control and the planner.
#pragma once

// Days of the month (1-12) in the year: February has 29 in leap years. 0 for another month.
int KvoDaysInMonth(int month, int year);
