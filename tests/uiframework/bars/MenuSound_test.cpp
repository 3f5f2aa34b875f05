#include "uiframework/looks/MenuSound.h"
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <string>
#include "tests/support/Wait.h"
#include "uiframework/looks/GlobalData.h"

namespace {

std::atomic<int> s_commands{0}, s_popups{0};
void CountingPlayer(LPCWSTR alias) {
    if (std::wstring(alias) == L"MenuCommand") ++s_commands;
    if (std::wstring(alias) == L"MenuPopup") ++s_popups;
}

TEST(MenuSound, RequestsPlayOnTheSoundThreadAndStopJoinsIt) {
    KvoSetMenuSoundPlayer(CountingPlayer);
    s_commands = s_popups = 0;
    KvoEnableMenuSounds(TRUE);
    KvoPlayMenuSound(KvoMenuSoundStop);  // menus shown by other tests may have started it

    KvoEnableMenuSounds(FALSE);
    KvoPlayMenuSound(KvoMenuSoundCommand);
    EXPECT_FALSE(KvoIsMenuSoundThreadRunning()) << "switch off: no thread";
    KvoEnableMenuSounds(TRUE);
    KvoPlayMenuSound(KvoMenuSoundStop);
    EXPECT_FALSE(KvoIsMenuSoundThreadRunning()) << "a stop before the first sound starts nothing";

    KvoPlayMenuSound(KvoMenuSoundCommand);
    EXPECT_TRUE(KvoIsMenuSoundThreadRunning());
    EXPECT_TRUE(testsupport::WaitUntil([] { return s_commands == 1; }));
    KvoPlayMenuSound(KvoMenuSoundPopup);
    EXPECT_TRUE(testsupport::WaitUntil([] { return s_popups == 1; }));
    ::Sleep(30);  // time in which a request played twice would play again: a check of what does not happen
    EXPECT_EQ(s_commands, 1) << "each request plays once";

    KvoPlayMenuSound(KvoMenuSoundStop);
    EXPECT_FALSE(KvoIsMenuSoundThreadRunning()) << "stopped and waited for";
    // The thread has ended: whatever it was to play, it has played.
    EXPECT_EQ(s_commands, 1) << "each request plays once";
    EXPECT_EQ(s_popups, 1) << "each request plays once";

    // The system's player: an event the scheme lacks plays nothing and does not block.
    KvoSetMenuSoundPlayer(nullptr);
    KvoPlayMenuSound(KvoMenuSoundPopup);
    ::Sleep(30);  // lets the thread reach the system's player, which the clean-up then meets
    KvoCleanUp();
    EXPECT_FALSE(KvoIsMenuSoundThreadRunning()) << "module clean-up stops the thread";
}

}  // namespace
