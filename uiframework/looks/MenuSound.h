// The menu sounds: a popup opening plays the sound-scheme event "MenuPopup", a chosen menu
// command "MenuCommand". One background thread, started by the first request, plays them so
// that the user-interface thread never waits; it looks at one request slot every 5 ms. A
// request that arrives while a sound plays, or a second one before the thread looked, replaces
// the earlier one. Events the scheme does not define play nothing (no default sound).
#pragma once
#include <windows.h>

enum KvoMenuSound { KvoMenuSoundStop = -1, KvoMenuSoundCommand = 1, KvoMenuSoundPopup = 2 };

// 1 command, 2 popup, -1 stop: the thread ends and is waited for; a later request starts a
// new one. The framework's module clean-up (KvoCleanUp) stops it, so the thread never runs
// code of a module that is gone.
void KvoPlayMenuSound(int request);

// The sound switch, on at start; while off, requests neither start the thread nor play.
void KvoEnableMenuSounds(BOOL bEnable);
// TRUE while the sound thread runs.
BOOL KvoIsMenuSoundThreadRunning();
// The player the thread calls for an alias; PlaySound with SND_ALIAS | SND_NOWAIT |
// SND_NODEFAULT by default. Null restores it.
void KvoSetMenuSoundPlayer(void (*player)(LPCWSTR alias));
