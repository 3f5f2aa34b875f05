// Linked into every test executable: a crash ends the process at once with a message
// and exit code 3, instead of starting a debugger that waits until the test times out.
#include <windows.h>
#include <cstdio>

namespace {
LONG WINAPI ReportAndExit(EXCEPTION_POINTERS* info) {
    std::fprintf(stderr, "test process crashed: exception 0x%08lx at %p\n",
                 info->ExceptionRecord->ExceptionCode, info->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

struct CrashExit {
    CrashExit() {
        ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
        ::SetUnhandledExceptionFilter(ReportAndExit);
    }
} crashExit;
}
