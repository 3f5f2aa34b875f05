/*
 * Plays menu sounds on one worker thread, fed through a single atomic request slot. Once the
 * thread exists, requests overwrite the slot without locking. s_startLock serialises starting and
 * stopping, so s_thread changes only under the lock. Stopping joins the thread and resets the slot
 * to kNotStarted, so the next request starts a new thread.
 */
#include "uiframework/looks/MenuSound.h"
#include <mmsystem.h>
#include <process.h>
#include <atomic>
#include <mutex>
#include "uiframework/looks/GlobalData.h"

namespace {

// -2 not started, 0 idle, 1 command, 2 popup, -1 stop.
const int kNotStarted = -2;
const int kIdle = 0;
std::atomic<int> s_request{kNotStarted};
std::atomic<BOOL> s_enabled{TRUE};
HANDLE s_thread = nullptr;
std::mutex s_startLock;

void PlayAlias(LPCWSTR alias) {
    ::PlaySoundW(alias, nullptr, SND_ALIAS | SND_NOWAIT | SND_NODEFAULT);
}
// The thread reads the player once per sound, so a player swapped meanwhile is used from the next
// sound on.
std::atomic<void (*)(LPCWSTR)> s_player{PlayAlias};

unsigned __stdcall SoundThread(void*) {
    for (;;) {
        const int request = s_request.load();
        if (request == KvoMenuSoundStop) break;
        if (request == KvoMenuSoundCommand || request == KvoMenuSoundPopup) {
            s_player.load()(request == KvoMenuSoundCommand ? L"MenuCommand" : L"MenuPopup");
            // A stop that came in while the sound played must not be overwritten.
            int played = request;
            s_request.compare_exchange_strong(played, kIdle);
        }
        ::Sleep(5);
    }
    ::PlaySoundW(nullptr, nullptr, SND_PURGE);
    return 0;
}

// The lock is held through the wait, so a concurrent start cannot create a second thread until
// this one has ended.
void StopSoundThread() {
    std::lock_guard<std::mutex> lock(s_startLock);
    if (!s_thread) return;
    s_request.store(KvoMenuSoundStop);
    ::WaitForSingleObject(s_thread, INFINITE);
    ::CloseHandle(s_thread);
    s_thread = nullptr;
    s_request.store(kNotStarted);
}

}  // namespace

void KvoPlayMenuSound(int request) {
    // This check comes first, so while sounds are off even a stop request is ignored.
    if (!s_enabled.load()) return;
    if (request == KvoMenuSoundStop) {
        StopSoundThread();
        return;
    }
    if (s_request.load() != kNotStarted) {
        s_request.store(request);
        return;
    }
    std::lock_guard<std::mutex> lock(s_startLock);
    if (s_thread) {
        s_request.store(request);
        return;
    }
    static bool registered = false;
    if (!registered) {
        registered = true;
        KvoAddCleanUpHandler(StopSoundThread);
    }
    // The request is stored before the thread is created, so the thread's first look sees it. A
    // failed creation returns the slot to kNotStarted, so a later request tries again.
    s_request.store(request);
    s_thread = (HANDLE)_beginthreadex(nullptr, 0, SoundThread, nullptr, 0, nullptr);
    if (s_thread)
        ::SetThreadPriority(s_thread, THREAD_PRIORITY_BELOW_NORMAL);
    else
        s_request.store(kNotStarted);
}

void KvoEnableMenuSounds(BOOL bEnable) {
    s_enabled.store(bEnable);
}

BOOL KvoIsMenuSoundThreadRunning() {
    std::lock_guard<std::mutex> lock(s_startLock);
    return s_thread != nullptr;
}

void KvoSetMenuSoundPlayer(void (*player)(LPCWSTR alias)) {
    s_player.store(player ? player : PlayAlias);
}
