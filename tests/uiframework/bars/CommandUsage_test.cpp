// Counting command uses for the recently-used menus.
#include <gtest/gtest.h>
#include "uiframework/frames/CommandUsageCounter.h"
#include "uiframework/frames/ToolBar.h"

namespace {

TEST(CommandUsage, AShareAboveFivePercentIsFrequentAndOnlyRealCommandsCount) {
    CKvoPToolBar::GetUsageCounter().Reset();
    CKvoPToolBar::ResetBasicCommands();
    EXPECT_FALSE(CKvoPToolBar::IsCommandRarelyUsed(1001)) << "nothing is rare without basic commands";
    CKvoPToolBar::AddBasicCommand(1000);
    CKvoPToolBar::AddBasicCommand(1000);

    // 6 of 100 uses is frequent, 5 of 100 is not.
    for (int i = 0; i < 6; i++) ASSERT_TRUE(CKvoPToolBar::AddCommandUsage(1001));
    for (int i = 0; i < 5; i++) ASSERT_TRUE(CKvoPToolBar::AddCommandUsage(1002));
    for (int i = 0; i < 89; i++) ASSERT_TRUE(CKvoPToolBar::AddCommandUsage(1003));
    EXPECT_EQ(CKvoPToolBar::GetUsageCounter().GetTotal(), 100u);
    EXPECT_FALSE(CKvoPToolBar::IsCommandRarelyUsed(1001));
    EXPECT_TRUE(CKvoPToolBar::IsCommandRarelyUsed(1002));
    EXPECT_TRUE(CKvoPToolBar::IsCommandRarelyUsed(1004)) << "never used";

    // Never counted nor judged rare: basic commands, none, recent files, window and system
    // commands, high ids, and the commands that show more.
    for (UINT id : {1000u, 0u, (UINT)-1, 0xE110u, 0xE215u, 0xF060u, 0xFF00u}) {
        EXPECT_FALSE(CKvoPToolBar::AddCommandUsage(id)) << std::hex << id;
        EXPECT_FALSE(CKvoPToolBar::IsCommandRarelyUsed(id)) << std::hex << id;
    }
    for (UINT id : {17020u, 17021u, 17024u}) EXPECT_FALSE(CKvoPToolBar::IsCommandRarelyUsed(id));
    EXPECT_EQ(CKvoPToolBar::GetUsageCounter().GetTotal(), 100u);

    CKvoPToolBar::CleanUpImages();
    EXPECT_EQ(CKvoPToolBar::GetUsageCounter().GetTotal(), 0u) << "cleared at exit";
    CKvoPToolBar::ResetBasicCommands();
}

}  // namespace
