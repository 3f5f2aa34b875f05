// The processor time a thread has used: unlike the wall clock it leaves out the time the
// thread waited for the processor, so that a growth test measures the same on a busy machine.
#pragma once
#include <windows.h>

// The processor time, user and kernel, this thread has used so far, in seconds.
inline double ThreadSeconds() {
    FILETIME created{}, exited{}, kernel{}, user{};
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}
