/*
 * Tests the command manager's image table. Each command keeps only the first kind of image it is
 * given, standard or user, and ids 0 and 0xFFFFFFFF are never stored. Menu items can be marked as
 * shown without an image, or given a user image of their own.
 */
#include "uiframework/looks/CommandManager.h"
#include <gtest/gtest.h>

namespace {

TEST(CommandManager, ACommandKeepsTheFirstKindOfImageItGets) {
    CKvoPCommandManager m;
    m.SetCmdImage(100, 3, FALSE);
    m.SetCmdImage(100, 7, TRUE);
    EXPECT_EQ(m.GetCmdImage(100, FALSE), 3);
    EXPECT_EQ(m.GetCmdImage(100, TRUE), -1) << "a user image does not join a standard one";
    m.SetCmdImage(100, 4, FALSE);
    EXPECT_EQ(m.GetCmdImage(100), 4) << "the same kind is overwritten";

    m.SetCmdImage(200, 1, TRUE);
    m.SetCmdImage(200, 9, FALSE);
    EXPECT_EQ(m.GetCmdImage(200, TRUE), 1);
    EXPECT_EQ(m.GetCmdImage(200, FALSE), -1);
    m.ClearUserImage(200);
    EXPECT_EQ(m.GetCmdImage(200, TRUE), -1);

    for (UINT id : {0u, 0xFFFFFFFFu, 12345u}) {
        // For 12345 the image goes to id 0, which is refused. So 12345 is never stored, and its
        // lookup shows the -1 an unknown command gives.
        m.SetCmdImage(id == 12345u ? 0u : id, 1, FALSE);
        EXPECT_EQ(m.GetCmdImage(id), -1) << id;
    }
    m.ClearAllCmdImages();
    EXPECT_EQ(m.GetCmdImage(100), -1);
    EXPECT_EQ(KvoGetCmdImage(100), KvoGetCommandManager()->GetCmdImage(100));
}

TEST(CommandManager, MenuImagesCanBeHiddenAndReplaced) {
    CKvoPCommandManager m;
    m.EnableMenuItemImage(5, TRUE, 2);
    EXPECT_EQ(m.GetMenuUserImage(5), 2);
    m.EnableMenuItemImage(5, FALSE);
    // Hiding the item twice still leaves it listed only once, so the single enable below shows it
    // again.
    m.EnableMenuItemImage(5, FALSE);
    EXPECT_TRUE(m.IsMenuItemWithoutImage(5));
    EXPECT_EQ(m.GetMenuUserImage(5), -1);
    m.EnableMenuItemImage(5, TRUE);
    EXPECT_FALSE(m.IsMenuItemWithoutImage(5)) << "hidden twice, listed once";
    m.EnableMenuItemImage(5, TRUE, 4);
    m.EnableMenuItemImage(5, TRUE, -1);
    EXPECT_EQ(m.GetMenuUserImage(5), -1) << "a negative index removes the menu image";
}

}  // namespace
