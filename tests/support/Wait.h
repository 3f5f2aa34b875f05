// Waiting for what another thread, a timer or another process does: a condition polled every
// few milliseconds until it holds or a generous deadline passes, for a busy machine too.
#pragma once
#include <windows.h>
#include <functional>

namespace testsupport {

// Polls `done` every few milliseconds until it holds or `deadlineMs` have passed; answers
// done(). Dispatches nothing: for a thread whose windows have nothing to do meanwhile.
inline bool WaitUntil(const std::function<bool()>& done, DWORD deadlineMs = 10000) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > deadlineMs) return done();
        ::Sleep(5);
    }
    return true;
}

}  // namespace testsupport
