/*
 * Checks the board factories. CreateBoardElement turns a kind code into a new element with the
 * given parent and that parent's document, or null for codes it has no class for, and adds nothing
 * to any list. RegisterBoardElementClass lets a maker function supply only certain kinds: built-in
 * and unknown kinds are refused, and a null maker clears the registration. Preset shapes come from
 * id-range families asked in the order they registered, the first non-null answer wins, and
 * RemoveShapeFamilies clears them all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/ComponentElement.h"
#include "tests/control/drawing/BoardTestWorld.h"
#include "tests/control/drawing/ShapeTestWorld.h"

TEST(BoardFactory, GroupKindMakesAnEmptyGroupOfTheParentsDocument) {
    BoardWorld world;
    // The unique_ptr owns the result because the factory does not put it into the list.
    std::unique_ptr<CBoardElement> group(CreateBoardElement(kKindGroup, &world.list));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsGroup());
    EXPECT_EQ(group->m_kind, kKindGroup);
    EXPECT_EQ(group->GetParent(), &world.list);
    EXPECT_EQ(group->GetDocument(), world.document());
    EXPECT_EQ(group->id.GetLength(), 36);
    // The cast is valid here because IsGroup was just confirmed, and a new group has no children.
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

// Sets the registered kind itself, so elements built by the maker report kKindChart.
class MadeBox : public CBoardElement {
public:
    MadeBox(CDocContext* document, CDocElement* parent) : CBoardElement(document, parent) { m_kind = kKindChart; }
};

}  // namespace

TEST(BoardFactory, RegisteredMakersFillOnlyTheEmbeddedKinds) {
    BoardWorld world;
    auto maker = [](CDocContext* d, CDocElement* p) -> CBoardElement* { return new MadeBox(d, p); };
    // Kinds the factory already builds, 0 and 31 are all refused, so none of them can be taken
    // over.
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
    // Registering a null maker clears the kind, and the factory again gives nothing for it.
    ASSERT_TRUE(RegisterBoardElementClass(kKindChart, nullptr));
    EXPECT_EQ(CreateBoardElement(kKindChart, &world.list), nullptr);
}

namespace {

// Two test families: one making every id it is asked for, one only the even ids.
CShapeElement* MakeAny(UINT16 id, CDocContext* d, CDocElement* p) {
    return new PolygonShape(d, p, id);
}
// Returns null for odd ids, so a later family gets the chance to make them.
CShapeElement* MakeEven(UINT16 id, CDocContext* d, CDocElement* p) {
    if (id % 2) return nullptr;
    auto* shape = new PolygonShape(d, p, id);
    shape->fills = false;  // tells the even family's shapes apart
    return shape;
}

}  // namespace

TEST(BoardFactory, ShapeFamiliesAreAskedInTheOrderTheyRegistered) {
    BoardWorld world;
    // The ranges overlap on 0x7f10 - 0x7f1f. Because MakeEven registered first, even ids there
    // come from it, such as 0x7f10 with fills false, while odd ones such as 0x7f11 fall through to
    // MakeAny. 0x7f00 is outside the first range and goes straight to MakeAny. The third range
    // runs backwards and is refused, so 0x7f20 and 0x7f25 get nothing.
    RegisterShapeFamily(0x7f10, 0x7f1f, MakeEven);
    RegisterShapeFamily(0x7f00, 0x7f1f, MakeAny);
    RegisterShapeFamily(0x7f30, 0x7f20, MakeAny);  // an empty range is refused
    const struct {
        UINT16 id;
        bool made;
        bool even;  // made by the first family
    } cases[] = {{0x7f10, true, true},   {0x7f11, true, false},  {0x7f1f, true, false}, {0x7f00, true, false},
                 {0x7f20, false, false}, {0x7f25, false, false}, {0x7eff, false, false}};
    for (const auto& c : cases) {
        std::unique_ptr<CBoardElement> made(CreatePresetShape(c.id, &world.list));
        ASSERT_EQ(made != nullptr, c.made) << std::hex << c.id;
        if (!made) continue;
        EXPECT_EQ(made->GetShapeId(), c.id);
        EXPECT_EQ(made->GetParent(), &world.list);
        EXPECT_EQ(made->GetDocument(), world.document());
        EXPECT_EQ(static_cast<PolygonShape*>(made.get())->fills, !c.even) << std::hex << c.id;
    }
    // The families are cleared so the ids they served give nothing afterwards.
    RemoveShapeFamilies();
    EXPECT_EQ(CreatePresetShape(0x7f10, &world.list), nullptr);
}
