// A stroke character placed on the whiteboard by a drag becomes one scaled polygon per
// stroke, grouped when there are several, in one undo step.
#include "tests/control/shell/CanvasFixture.h"
#include "control/base/Cp936.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/ComponentElement.h"
#include "control/shapes/frame/StrokeCharacter.h"

using namespace canvastest;

namespace {

class CanvasStrokeCharacterTest : public CanvasTestBase {};

}  // namespace

TEST_F(CanvasStrokeCharacterTest, DraggedCharacterSplitsIntoItsStrokesAsOneUndoStep) {
    CBoardElementList* objects = Page()->GetObjectList();
    const struct {
        wchar_t ch;
        int strokes;
        int at;                                              // apart, so that two presses never make a double click
    } cases[] = {{L'\u6C38', 5, 100}, {L'\u4E00', 1, 300}};  // 永, 一
    for (const auto& c : cases) {
        SCOPED_TRACE((int)c.ch);
        objects->DeleteAll();
        Page()->ClearUndo();
        Page()->BeginInsertStrokeCharacter(c.ch);
        ASSERT_NE(State()->GetPendingObject(), nullptr);
        Play(Drag(Screen(Line({c.at, 100}, {c.at + 160, 260}, 5))));
        EXPECT_EQ(State()->GetPendingObject(), nullptr);
        ASSERT_EQ(objects->GetCount(), 1);
        CBoardElement* placed = objects->GetElement(0);
        EXPECT_TRUE(placed->selected);
        if (c.strokes > 1) {
            auto* group = dynamic_cast<CComponentElement*>(placed);
            ASSERT_NE(group, nullptr);
            ASSERT_EQ(group->children.GetCount(), c.strokes);
            for (int i = 0; i < c.strokes; ++i) EXPECT_EQ(group->children.GetElement(i)->GetShapeId(), 0x3014) << i;
        } else {
            EXPECT_EQ(placed->GetShapeId(), 0x3014);
        }
        EXPECT_TRUE(Page()->CanUndo());
        Page()->Undo();
        EXPECT_EQ(objects->GetCount(), 0) << "one undo step takes the whole character back";
    }
}
