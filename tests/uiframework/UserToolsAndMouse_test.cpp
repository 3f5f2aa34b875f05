/*
 * Checks that the user-tools manager hands out command ids from a fixed range, reuses freed ids,
 * reorders, finds and runs tools; that a tool's icon follows its command and survives an archive
 * round trip; and that the mouse manager keeps named views and a view-to-command map of which only
 * the map is serialized. Each manager sets its global pointer while it exists and clears it when
 * destroyed, which is why the manager tests run inside an inner block and check the pointer
 * afterwards.
 */
#include "uiframework/core/MouseManager.h"
#include "uiframework/frames/UserTool.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include <gtest/gtest.h>
#include "tests/support/ArchiveBytes.h"
#include <functional>
#include <vector>

namespace {

using namespace archivetest;

// Gives the tools' command ids in list order, so one vector comparison checks both the ids and
// their order.
std::vector<UINT> Ids(const CKvoPUserToolsManager& manager) {
    std::vector<UINT> ids;
    for (CKvoPUserTool* tool : manager.GetUserTools()) ids.push_back(tool->m_uiCmdId);
    return ids;
}

TEST(UserTools, IdsComeFromTheRangeAndToolsMove) {
    {
        // The range 100 to 103 includes both ends: four tools fit, and a fifth request returns
        // null.
        CKvoPUserToolsManager manager(100, 103);
        EXPECT_EQ(kvoUserToolsManager, &manager);
        CKvoPUserTool* a = manager.CreateNewTool();
        CKvoPUserTool* b = manager.CreateNewTool();
        CKvoPUserTool* c = manager.CreateNewTool();
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(Ids(manager), (std::vector<UINT>{100, 101, 102}));
        // A gap is filled first.
        EXPECT_TRUE(manager.RemoveTool(b));
        EXPECT_FALSE(manager.RemoveTool(b));
        // The lowest free id is reused. The new tool goes to the end of the list, giving 100, 102,
        // 101.
        EXPECT_EQ(manager.CreateNewTool()->m_uiCmdId, 101u);
        EXPECT_EQ(manager.CreateNewTool()->m_uiCmdId, 103u);
        // Every id taken: nothing more, the list unchanged.
        EXPECT_EQ(manager.CreateNewTool(), nullptr);
        EXPECT_EQ(manager.GetUserTools().size(), 4u);

        EXPECT_FALSE(manager.MoveToolUp(a));
        EXPECT_TRUE(manager.MoveToolDown(a));
        // Trace: the list was 100, 102, 101, 103; moving the first tool down swaps it with 102.
        EXPECT_EQ(Ids(manager), (std::vector<UINT>{102, 100, 101, 103}));
        EXPECT_TRUE(manager.MoveToolUp(a));
        // The last tool cannot move down, just as the first cannot move up.
        EXPECT_FALSE(manager.MoveToolDown(manager.GetUserTools().back()));

        EXPECT_EQ(manager.FindTool(102), c);
        EXPECT_EQ(manager.FindTool(99), nullptr);
        // Ids outside the range, and ids never issued, find nothing.
        EXPECT_EQ(manager.FindTool(104), nullptr);
        // A tool without a program runs nothing.
        EXPECT_FALSE(manager.InvokeTool(102));
        EXPECT_FALSE(manager.InvokeTool(500));
    }
    EXPECT_EQ(kvoUserToolsManager, nullptr);
}

TEST(UserTools, IconsFollowTheProgramAndRecordsKeepTheTool) {
    CKvoPUserTool tool;
    tool.m_strLabel = L"Notes";
    tool.m_strArguments = L"/a b";
    tool.m_strInitialDirectory = L"C:\\windows";
    tool.m_uiCmdId = 33000;
    // A program on the search path brings its own icon; one that is nowhere gets the
    // framework's default (which this program's resources do not carry).
    tool.SetCommand(L"notepad.exe");
    EXPECT_NE(tool.GetIcon(), nullptr);
    tool.SetCommand(L"no-such-program-anywhere.exe");
    // With no icon found for the program and no default in the test's resources, the icon is null.
    EXPECT_EQ(tool.GetIcon(), nullptr);
    // Restored so that the record written next carries a real program.
    tool.SetCommand(L"notepad.exe");

    Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(&tool); });
    CKvoPUserTool* read = nullptr;
    // ReadObject builds a new tool, which the caller owns and deletes at the end.
    Load(bytes, [&](CArchive& ar) { read = static_cast<CKvoPUserTool*>(ar.ReadObject(RUNTIME_CLASS(CKvoPUserTool))); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_strLabel, CString(L"Notes"));
    EXPECT_EQ(read->GetCommand(), CString(L"notepad.exe"));
    EXPECT_EQ(read->m_strArguments, CString(L"/a b"));
    EXPECT_EQ(read->m_strInitialDirectory, CString(L"C:\\windows"));
    EXPECT_EQ(read->m_uiCmdId, 33000u);
    // The loaded tool has an icon again, taken from its restored command.
    EXPECT_NE(read->GetIcon(), nullptr);
    delete read;
}

TEST(MouseManager, ViewCommandsAndTheirRecord) {
    {
        CKvoPMouseManager mouse;
        EXPECT_EQ(kvoMouseManager, &mouse);
        EXPECT_TRUE(mouse.AddView(7, L"Board", 300));
        EXPECT_TRUE(mouse.AddView(2, L"Notes"));
        // A duplicate name is refused, even with a different id.
        EXPECT_FALSE(mouse.AddView(9, L"Board"));
        CStringList names;
        names.AddTail(L"old");
        // The list ends with two names even though "old" was already in it, so it is emptied
        // before being filled.
        mouse.GetViewNames(names);
        EXPECT_EQ(names.GetCount(), 2);
        EXPECT_EQ(mouse.GetViewIdByName(L"Board"), 7);
        EXPECT_EQ(mouse.GetViewIdByName(L"Other"), -1);
        EXPECT_EQ(mouse.GetViewIconId(7), 300u);
        // A view added without an icon id reports 0.
        EXPECT_EQ(mouse.GetViewIconId(2), 0u);

        mouse.SetViewCommand(2, 0);  // nothing to remove
        EXPECT_EQ(mouse.GetViewCommand(2), 0u);
        mouse.SetViewCommand(7, 35000);
        mouse.SetViewCommand(2, 35001);
        // A second command for the same view replaces the first, so view 2 keeps 35002.
        mouse.SetViewCommand(2, 35002);
        Bytes bytes = Store([&](CArchive& ar) { mouse.Serialize(ar); });
        // A four-byte count, then one eight-byte entry for each of the two views with a command.
        EXPECT_EQ(bytes.size(), 4u + 2 * 8);

        CKvoPMouseManager other;
        // This entry is gone after loading, so loading replaces the whole map rather than merging
        // into it.
        other.SetViewCommand(5, 1);
        Load(bytes, [&](CArchive& ar) { other.Serialize(ar); });
        EXPECT_EQ(other.GetViewCommand(7), 35000u);
        EXPECT_EQ(other.GetViewCommand(2), 35002u);
        EXPECT_EQ(other.GetViewCommand(5), 0u);
        EXPECT_EQ(other.GetViewIdByName(L"Board"), -1) << "names are not stored";

        // A count the data cannot hold is refused.
        Bytes damaged = bytes;
        // Changes a byte that lies inside the leading four-byte count.
        damaged[1] = 0x10;
        bool refused = false;
        try {
            Load(damaged, [&](CArchive& ar) { other.Serialize(ar); });
        } catch (CArchiveException* e) {
            refused = true;
            // The archive exception is heap-allocated and is released through Delete, not delete.
            e->Delete();
        }
        EXPECT_TRUE(refused);
    }
    EXPECT_EQ(kvoMouseManager, nullptr);
}

}  // namespace
