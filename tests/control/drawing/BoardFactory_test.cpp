#include <gtest/gtest.h>

#include <memory>

#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/ComponentElement.h"
#include "tests/control/drawing/BoardTestWorld.h"

TEST(BoardFactory, GroupKindMakesAnEmptyGroupOfTheParentsDocument) {
    BoardWorld world;
    std::unique_ptr<CBoardElement> group(CreateBoardElement(kKindGroup, &world.list));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsGroup());
    EXPECT_EQ(group->m_kind, kKindGroup);
    EXPECT_EQ(group->GetParent(), &world.list);
    EXPECT_EQ(group->GetDocument(), world.document());
    EXPECT_EQ(group->id.GetLength(), 36);
    EXPECT_EQ(static_cast<CComponentElement*>(group.get())->children.GetCount(), 0);
    EXPECT_EQ(world.list.GetCount(), 0) << "the factory adds nothing to a list";
}

TEST(BoardFactory, CodesWithoutAClassGiveNothing) {
    BoardWorld world;
    for (UINT16 kind : {0, 1, 16, 22, 24, 31, 47, 49, 51, 0xFFFF})
        EXPECT_EQ(CreateBoardElement(kind, &world.list), nullptr) << kind;
    // Shapes that exist only while a tool builds them, and ids inside the groups that
    // belong to no class.
    for (UINT16 id : {0x001b, 0x1107, 0x1109, 0x3012, 0x3013, 0x1202, 0x1203, 0x120a, 0x1908, 0x0000, 0xFFFF})
        EXPECT_EQ(CreatePresetShape(id, &world.list), nullptr) << std::hex << id;
}

namespace {

class MadeBox : public CBoardElement {
public:
    MadeBox(CDocContext* document, CDocElement* parent) : CBoardElement(document, parent) { m_kind = kKindChart; }
};

}  // namespace

TEST(BoardFactory, RegisteredMakersFillOnlyTheEmbeddedKinds) {
    BoardWorld world;
    auto maker = [](CDocContext* d, CDocElement* p) -> CBoardElement* { return new MadeBox(d, p); };
    for (int kind : {(int)kKindGroup, (int)kKindShape, (int)kKindSelection, 0, 31})
        EXPECT_FALSE(RegisterBoardElementClass((UINT16)kind, maker)) << kind;
    ASSERT_TRUE(RegisterBoardElementClass(kKindChart, maker));
    std::unique_ptr<CBoardElement> made(CreateBoardElement(kKindChart, &world.list));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), &world.list);
    EXPECT_EQ(made->GetDocument(), world.document());
    EXPECT_EQ(CreateBoardElement(kKindAudio, &world.list), nullptr) << "only the registered kind";
    std::unique_ptr<CBoardElement> group(CreateBoardElement(kKindGroup, &world.list));
    EXPECT_NE(group, nullptr) << "groups stay built in";
    ASSERT_TRUE(RegisterBoardElementClass(kKindChart, nullptr));
    EXPECT_EQ(CreateBoardElement(kKindChart, &world.list), nullptr);
}
