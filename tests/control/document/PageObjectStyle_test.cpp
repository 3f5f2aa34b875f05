// Line colour, fill, shadow, line style, arrow heads, labels, vertices, text box borders
// and picture transparency of the selected objects or of the right-clicked one, on a show
// page with shapes, text boxes, pictures and tables: what each command changes, that it is
// one undo step holding the page as it was, and when the commands are enabled.
#include <gtest/gtest.h>
#include <functional>
#include "control/res/CommandIds.h"
#include "control/text/ElementCodes.h"
#include "control/text/ElementFactory.h"
#include "control/text/TableCell.h"
#include "control/text/TextFrame.h"
#include "tests/control/document/PageObjects.h"

namespace {

// Line colours and styles set on elements inside text, as the text model hands them out.
std::vector<std::pair<CInlineElement*, uint32_t>> g_textLines;

// A set diagram as the text sees one: it records the line colours and styles it is given.
struct SetDiagram : CInlineElement {
    using CInlineElement::CInlineElement;
    // Colours and styles share the one global vector, the style cast to uint32_t, so a test can
    // tell the two calls apart only by the value or the call it made.
    void SetLineColour(uint32_t colour) override { g_textLines.push_back({this, colour}); }
    void SetLineStyle(int style) override { g_textLines.push_back({this, (uint32_t)style}); }
};

class PageObjectStyleTest : public PageObjectsTest {
protected:
    // The base SetUp runs first; g_textLines is global and outlives each test, so clearing it here
    // keeps the size checks from counting entries left by an earlier test.
    void SetUp() override {
        PageObjectsTest::SetUp();
        g_textLines.clear();
    }
    // A set diagram at the start of the text (the element that takes line colour and style).
    static CInlineElement* AddSetDiagram(CElementRow* text) {
        // The element is put at index 0, the start of the row, which is where a caret at position
        // 0 stands (as the active-text case sets it).
        auto* e = new SetDiagram(text->GetDocument(), text);
        e->m_kind = kCodeSetDiagram;
        text->InsertAt(0, e);
        return e;
    }
    // The commands ending in Target read these two fields of the edit state. The default hit code
    // is a shape body; a text box is hit with kTextBoxMove, and the vertex cases pass
    // kShapeVertexBase plus an index. Most target commands clear targetElement after acting, but
    // the vertex commands keep it.
    void RightClick(CBoardElement* target, uint32_t code = hit::kShapeBody) {
        page->GetEditState()->targetElement = target;
        page->GetEditState()->hitCode = (int32_t)code;
    }
};

// Each case rebuilds the page from nothing, so the single undo step and the modified flag can come
// only from that command.
TEST_F(PageObjectStyleTest, EveryCommandIsOneUndoStepHoldingThePageAsItWas) {
    // Non-default values give the line colour and fill commands something to apply.
    record.style.lineColour = 0x123456;
    record.style.fillStyle = 3;
    record.style.fillColour = 0x00FF00;
    // Four labels are passed, but the shape below has only two, so only P and Q are used.
    const CString labels[4] = {L"P", L"Q", L"R", L"S"};
    struct Case {
        const char* name;
        std::function<void(CQivPage*)> command;
    } cases[] = {
        {"line colour", [](CQivPage* p) { p->ApplyLineColor(); }},
        {"fill", [](CQivPage* p) { p->ApplyFill(); }},
        {"shadow", [](CQivPage* p) { p->ApplyShadowColor(0x808080); }},
        {"line style", [](CQivPage* p) { p->ApplyLineStyle(5); }},
        {"arrow heads", [](CQivPage* p) { p->ApplyLineEnds(51127); }},
        {"labels", [&labels](CQivPage* p) { p->SetShapeLabels(labels); }},
        {"text border", [](CQivPage* p) { p->SetTextFrame(3); }},
        {"transparent pictures", [](CQivPage* p) { p->ApplyPictureTransparency(); }},
        {"align", [](CQivPage* p) { p->AlignVCenter(); }},
        {"group", [](CQivPage* p) { p->GroupSelection(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the list and the undo ring and clearing the modified flag make UndoSteps() and
        // IsModified() reflect this case alone.
        list->DeleteAll();
        page->ClearUndo();
        doc.SetModifiedFlag(FALSE);
        auto* shape = AddShape(1000, 1000, 600, 400, true);
        // Two labels let the labels command apply, and a start end of 1 lets the arrow head
        // command apply, since an end of kind 0 takes no arrow.
        shape->labelCount = 2;
        shape->startEnd = 1;
        // The labels command needs exactly one selected object, so in that case the shape stays
        // alone; every other case also selects a text box and a picture.
        if (CString(c.name) != L"labels") {
            AddTextBox(3000, 1000, 1000, 500, true);
            AddPicture(true);
        }
        // PageBytes includes the state id, so the equality below shows that the undo snapshot was
        // taken before the command changed anything, state id included.
        Bytes before = PageBytes();
        c.command(page);
        // UndoSteps is the ring index plus one, so 1 means exactly one step since ClearUndo.
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_EQ(NewestUndoBytes(), before);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(PageObjectStyleTest, LineColourGoesToEveryShapeTextBoxAndPicture) {
    auto* noOutline = AddShape(1000, 1000, 600, 400, true);
    noOutline->outline = false;
    auto* shape = AddShape(3000, 1000, 600, 400, true);
    shape->lineColour = 0x0000FF;
    auto* box = AddTextBox(5000, 1000, 1000, 500, true);
    box->style.lineColour = 0x00FF00;
    auto* picture = AddPicture(true);
    auto* other = AddShape(3000, 3000, 600, 400, false);

    DWORD colour = 0;
    // The first selected shape in list order has no outline, so the answer comes from the second.
    ASSERT_TRUE(page->GetSelectionLineColor(colour));
    EXPECT_EQ(colour, 0x0000FFu) << "the first shape with an outline answers";

    // With hasFrame false the frame has no current drawing style, so the command adds no undo
    // step.
    record.hasFrame = false;
    page->ApplyLineColor();
    EXPECT_EQ(UndoSteps(), 0) << "no frame, no current colour to give";
    record.hasFrame = true;
    record.style.lineColour = 0x123456;
    page->ApplyLineColor();
    EXPECT_EQ(noOutline->lineColour, 0x123456u) << "taken although it is not reported";
    EXPECT_EQ(shape->lineColour, 0x123456u);
    EXPECT_EQ(box->style.lineColour, 0x123456u);
    EXPECT_EQ(picture->borderColour, 0x123456u);
    // An unselected shape keeps the colour it was created with.
    EXPECT_EQ(other->lineColour, 0x80000001u);
    EXPECT_EQ(UndoSteps(), 1);

    // A picture reports its border colour only when it has a border.
    Select({picture});
    // GetPictureBorder returns true in every case, yet the selection reports no colour while
    // framed is false.
    EXPECT_FALSE(page->GetSelectionLineColor(colour));
    picture->framed = true;
    ASSERT_TRUE(page->GetSelectionLineColor(colour));
    EXPECT_EQ(colour, 0x123456u);
}

TEST_F(PageObjectStyleTest, LineColourAndStyleReachTheTextBeforeTheObjects) {
    auto* shape = AddShape(1000, 1000, 600, 400, true);
    auto* tableObject = AddTable(true);
    // The diagram goes into cell (0, 0) of the table's 2 by 2 cells.
    CInlineElement* diagram = AddSetDiagram(tableObject->table.GetCell(0, 0));
    record.style.lineColour = 0x80000001u;

    // Table and shape selected: the cells' set diagram takes the colour, the shape keeps its own.
    ASSERT_TRUE(page->TextHasLineColor());
    ASSERT_TRUE(page->CanSetLineStyle());
    DWORD colour = 7;
    // GetSelectionLineColor returns true but leaves colour at 7, so the caller's value is not
    // overwritten.
    EXPECT_TRUE(page->GetSelectionLineColor(colour));
    EXPECT_EQ(colour, 7u) << "the text answers without a colour";
    page->ApplyLineColor();
    ASSERT_EQ(g_textLines.size(), 1u);
    EXPECT_EQ(g_textLines[0].first, diagram);
    // The frame's colour 0x80000001 reaches the text as 0x80000002.
    EXPECT_EQ(g_textLines[0].second, 0x80000002u) << "the automatic text colour is stored as the fill code";
    EXPECT_EQ(shape->lineColour, 0x80000001u);
    EXPECT_EQ(UndoSteps(), 1) << "one step, not one for the command and one for the text";

    g_textLines.clear();
    page->ApplyLineStyle(6);
    ASSERT_EQ(g_textLines.size(), 1u);
    EXPECT_EQ(g_textLines[0].second, 6u);
    // The shape keeps the line style 2 it was created with, since only the text took style 6.
    EXPECT_EQ(shape->lineStyle, 2);
    EXPECT_EQ(UndoSteps(), 2);

    // Without a text or a table the text forms have nothing to change.
    Select({shape});
    // With only a shape selected and no active text, neither text form finds a target, so no step
    // is added.
    page->ApplyTextLineColor(0x00AA00);
    page->ApplyTextLineStyle(3);
    EXPECT_EQ(UndoSteps(), 2);

    // The active text comes first.
    CTextFrame text(&doc, nullptr, kKindTextBoxParagraph, 3000, 1000, 1);
    CInlineElement* inText = AddSetDiagram(&text);
    // The caret is placed at position 0, in front of the diagram inserted at index 0.
    text.SetCaretPos(CTextPos(0, text.GetPath()));
    // An active text object is served before the selection; here the selection is still the shape
    // alone.
    page->GetEditState()->SetActiveObject(&text);
    g_textLines.clear();
    // Resetting the frame zeroes its counters, so caretUpdates above zero shows that this call
    // updated the caret.
    frame.Reset();
    page->ApplyTextLineColor(0x00AA00);
    ASSERT_EQ(g_textLines.size(), 1u);
    EXPECT_EQ(g_textLines[0].first, inText);
    EXPECT_EQ(UndoSteps(), 3);
    EXPECT_GT(frame.caretUpdates, 0);
    // The text frame is a local, so the edit state lets go of it before the test ends.
    page->GetEditState()->SetActiveObject(nullptr);
}

TEST_F(PageObjectStyleTest, FillOfTheSelectionCopiesTheWholeRecordOfTheTargetOnlyStyleAndColour) {
    auto* shape = AddShape(1000, 1000, 600, 400, true);
    auto* noFill = AddShape(3000, 1000, 600, 400, true);
    noFill->fills = false;
    auto* box = AddTextBox(5000, 1000, 1000, 500, true);
    auto* target = AddShape(1000, 3000, 600, 400, false);
    record.style.fillStyle = 1005;
    record.style.fillColour = 0x0000AA;
    record.style.fillColour2 = 0x00AA00;
    record.style.fillPictureKey = L"key";
    record.style.mirrorX = 1;
    record.style.mirrorY = 2;
    ObjectLineFill read;
    ASSERT_TRUE(page->GetSelectionFill(read));
    // 1001 is the style shapes start with, as noFill still shows after the apply.
    EXPECT_EQ(read.fillStyle, 1001);

    // ApplyFill copies the whole record into each selected object that takes fill: style, both
    // colours, picture key and both mirrors. Shapes whose fill does not apply are skipped, and the
    // text box takes the record through SetLineFill.
    page->ApplyFill();
    EXPECT_EQ(shape->fillStyle, 1005);
    EXPECT_EQ(shape->fillColour2, 0x00AA00u);
    EXPECT_EQ(shape->fillPictureKey, CString(L"key"));
    EXPECT_EQ(shape->mirrorY, 2);
    EXPECT_EQ(noFill->fillStyle, 1001);
    EXPECT_EQ(box->style.fillColour, 0x0000AAu);
    EXPECT_EQ(box->style.mirrorX, 1);

    // The right-clicked object, whatever is selected, takes style and first colour only.
    RightClick(target);
    UINT16 style = 0;
    DWORD colour = 0;
    ASSERT_TRUE(page->GetTargetFill(style, colour));
    EXPECT_EQ(page->GetEditState()->targetElement, target) << "reading leaves the target";
    record.style.fillStyle = 2;
    record.style.fillColour = 0x111111;
    record.style.fillColour2 = 0x222222;
    page->ApplyFillToTarget();
    EXPECT_EQ(target->fillStyle, 2);
    EXPECT_EQ(target->fillColour, 0x111111u);
    // The target's second colour stays 0, even though the record holds 0x222222.
    EXPECT_EQ(target->fillColour2, 0u);
    EXPECT_EQ(shape->fillStyle, 1005);
    EXPECT_EQ(page->GetEditState()->targetElement, nullptr) << "a context command acts once";
    EXPECT_EQ(UndoSteps(), 2);

    // A target that is gone since the right click is left alone.
    RightClick(target);
    // Once the target is out of the list, both target commands do nothing, and the undo count
    // stays at 2.
    list->DeleteChild(target);
    page->ApplyFillToTarget();
    page->ApplyLineColorToTarget();
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(PageObjectStyleTest, ShadowColourThroughTheShellsDialog) {
    auto* shape = AddShape(1000, 1000, 600, 400, true);
    // The shape is created with id 0x1804, which the test calls algebra.
    auto* algebra = AddShape(3000, 1000, 600, 400, true, 0x1804);
    auto* box = AddTextBox(5000, 1000, 1000, 500, true);
    ASSERT_TRUE(page->CanFillSelection());
    // When the colour dialog is cancelled, the dialog is still shown once, with ID_OBJECT_SHADOW,
    // but nothing changes.
    record.colourChosen = false;
    page->ChooseShadowColor();
    ASSERT_EQ(record.colourDialogs.size(), 1u);
    EXPECT_EQ(record.colourDialogs[0], (UINT)ID_OBJECT_SHADOW);
    EXPECT_EQ(UndoSteps(), 0) << "cancelled";

    record.colourChosen = true;
    record.colourAnswer = 0x404040;
    page->ChooseShadowColor();
    EXPECT_EQ(shape->shadowColour, 0x404040u);
    EXPECT_EQ(algebra->shadowColour, kShadowNone) << "an algebra shape takes no shadow";
    EXPECT_EQ(box->style.shadowColour, 0x404040u);
    // The box's normalize counter rose to 1 during the shadow change.
    EXPECT_EQ(box->normalized, 1);
    EXPECT_EQ(UndoSteps(), 1);

    Select({algebra});
    // With only the algebra shape selected, shadow is disabled and applying it adds no step.
    EXPECT_FALSE(page->CanFillSelection());
    page->ApplyShadowColor(0x101010);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(PageObjectStyleTest, LineStyleOnlyWhereItIsTaken) {
    auto* shape = AddShape(1000, 1000, 600, 400, true);
    auto* unstyled = AddShape(3000, 1000, 600, 400, true);
    unstyled->styled = false;
    auto* box = AddTextBox(5000, 1000, 1000, 500, true);
    box->frameType = kTextBoxNoBorder;
    box->style.lineStyle = 4;
    shape->lineStyle = 3;
    // The answer comes from the first selected shape that takes a line style.
    EXPECT_EQ(page->GetSelectionLineStyle(), 3);
    page->ApplyLineStyle(7);
    EXPECT_EQ(shape->lineStyle, 7);
    EXPECT_EQ(unstyled->lineStyle, 2);
    EXPECT_EQ(box->style.lineStyle, 4) << "a text box without a border";

    Select({box, unstyled});
    // A text box without a border and an unstyled shape give nothing that takes a style, and the
    // reading falls back to 2. Once the box has frame type 1 it both enables the command and
    // answers with its own style 4.
    EXPECT_FALSE(page->CanSetLineStyle());
    EXPECT_EQ(page->GetSelectionLineStyle(), 2);
    box->frameType = 1;
    EXPECT_TRUE(page->CanSetLineStyle());
    EXPECT_EQ(page->GetSelectionLineStyle(), 4);

    RightClick(unstyled);
    // The unstyled target reports 2, as the selection did.
    EXPECT_FALSE(page->TargetTakesLineStyle());
    EXPECT_EQ(page->GetTargetLineStyle(), 2);
    RightClick(box, hit::kTextBoxMove);
    EXPECT_TRUE(page->TargetTakesLineStyle());
    page->ApplyLineStyleToTarget(9);
    EXPECT_EQ(box->style.lineStyle, 9);
    EXPECT_EQ(page->GetEditState()->targetElement, nullptr);
}

TEST_F(PageObjectStyleTest, ArrowHeadPairsReadBackAsTheirCommand) {
    auto* shape = AddShape(1000, 1000, 600, 400, true);
    struct Case {
        BYTE start, end;
        UINT command;
        bool startTakes, endTakes;
    } cases[] = {
        {1, 1, 51112, true, true}, {2, 0, 51114, true, false}, {0, 3, 51118, false, true}, {0, 0, 0, false, false},
        {4, 5, 51123, true, true}, {3, 5, 51131, true, true},  {5, 1, 0, true, true},      {1, 6, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (int)c.start << "," << (int)c.end);
        shape->startEnd = c.start;
        shape->endEnd = c.end;
        // Each flag starts at the opposite of the expected value, so the checks show that the call
        // wrote both of them.
        bool startTakes = !c.startTakes, endTakes = !c.endTakes;
        // Pairs with no matching command read back 0, yet their ends can still report that they
        // take an arrow.
        EXPECT_EQ(page->GetSelectionLineEnds(startTakes, endTakes), c.command);
        EXPECT_EQ(startTakes, c.startTakes);
        EXPECT_EQ(endTakes, c.endTakes);
        RightClick(shape);
        // Reading from the right-clicked shape gives the same command as reading from the
        // selection.
        EXPECT_EQ(page->GetTargetLineEnds(startTakes, endTakes), c.command);
    }

    // An end of kind 0 takes no arrow.
    auto* box = AddTextBox(5000, 1000, 1000, 500, true);
    box->style.startEnd = 1;
    box->style.endEnd = 1;
    shape->startEnd = 1;
    shape->endEnd = 0;
    // The shape's end of kind 0 stays 0 while its start changes, whereas the box, with both ends
    // at 1, takes both new ends.
    page->ApplyLineEnds(51127);  // 2, 5
    EXPECT_EQ(shape->startEnd, 2);
    EXPECT_EQ(shape->endEnd, 0);
    EXPECT_EQ(box->style.startEnd, 2);
    EXPECT_EQ(box->style.endEnd, 5);
    page->ApplyLineEnds(51111);
    EXPECT_EQ(UndoSteps(), 1) << "no such command";

    auto* target = AddShape(1000, 3000, 600, 400, false);
    target->startEnd = 1;
    target->endEnd = 1;
    RightClick(target);
    // Only the right-clicked shape changes; the selected shape keeps the start end it got before.
    page->ApplyLineEndsToTarget(51113);  // 4, 1
    EXPECT_EQ(target->startEnd, 4);
    EXPECT_EQ(target->endEnd, 1);
    EXPECT_EQ(shape->startEnd, 2);
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(PageObjectStyleTest, LabelsChangeOnlyAsManyAsTheShapeHas) {
    auto* shape = AddShape(1000, 1000, 600, 400, true);
    // A shape starts with no labels, so the check is false until labelCount is set.
    EXPECT_FALSE(page->SelectedShapeHasLabels());
    shape->labelCount = 2;
    shape->labels[0] = L"A";
    shape->labels[1] = L"B";
    ASSERT_TRUE(page->SelectedShapeHasLabels());
    const CString given[4] = {L"P", L"Q", L"R", L"S"};
    // Only labelCount entries are copied, so the third label stays empty.
    page->SetShapeLabels(given);
    EXPECT_EQ(shape->labels[0], CString(L"P"));
    EXPECT_EQ(shape->labels[1], CString(L"Q"));
    EXPECT_EQ(shape->labels[2], CString(L""));
    EXPECT_EQ(UndoSteps(), 1);

    // Through the shell's dialog, on the right-clicked shape.
    Select({});
    RightClick(shape);
    ASSERT_TRUE(page->TargetHasLabels());
    page->ChooseTargetLabels();
    EXPECT_EQ(record.labelDialogs, 1);
    EXPECT_EQ(shape->labels[0], CString(L"LP"));
    EXPECT_EQ(shape->labels[1], CString(L"LQ"));
    EXPECT_EQ(UndoSteps(), 2);
    // When the dialog is cancelled, the labels and the undo ring are left as they were.
    record.labelsChosen = false;
    RightClick(shape);
    page->ChooseTargetLabels();
    EXPECT_EQ(shape->labels[0], CString(L"LP"));
    EXPECT_EQ(UndoSteps(), 2);

    AddShape(3000, 1000, 600, 400, true);
    // With a second selected shape, two objects are selected.
    shape->selected = 1;
    EXPECT_FALSE(page->SelectedShapeHasLabels()) << "exactly one selected object";
}

TEST_F(PageObjectStyleTest, VertexCommandsGoByShapeIdAndKeepTheTarget) {
    struct Case {
        UINT16 shapeId;
        void (CQivPage::*command)();
        uint32_t code;
        // A step is expected even when the shape is left unchanged (id 0x1d05 with smooth, id
        // 0x1202). Only a hit on the body, not on a vertex, adds no step.
        int edit;  // -1: the shape is not changed
        bool step;
    } cases[] = {
        {0x1102, &CQivPage::InsertTargetVertex, hit::kShapeVertexBase + 2, (int)VertexEdit::Insert, true},
        {0x1103, &CQivPage::RemoveTargetVertex, hit::kShapeVertexBase + 2, (int)VertexEdit::Remove, true},
        {0x1103, &CQivPage::ToggleTargetVertexSmooth, hit::kShapeVertexBase + 2, (int)VertexEdit::ToggleSmooth, true},
        {0x1d05, &CQivPage::InsertTargetVertex, hit::kShapeVertexBase + 2, (int)VertexEdit::Insert, true},
        {0x1d05, &CQivPage::ToggleTargetVertexSmooth, hit::kShapeVertexBase + 2, -1, true},
        {0x3011, &CQivPage::RemoveTargetVertex, hit::kShapeVertexBase + 2, (int)VertexEdit::Remove, true},
        {0x1202, &CQivPage::RemoveTargetVertex, hit::kShapeVertexBase + 2, -1, true},  // a rectangle
        {0x1102, &CQivPage::InsertTargetVertex, hit::kShapeBody, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.shapeId << " " << c.code);
        list->DeleteAll();
        page->ClearUndo();
        record.vertexEdits.clear();
        auto* shape = AddShape(1000, 1000, 600, 400, false, c.shapeId);
        RightClick(shape, c.code);
        (page->*c.command)();
        if (c.edit < 0) {
            EXPECT_TRUE(record.vertexEdits.empty());
        } else {
            ASSERT_EQ(record.vertexEdits.size(), 1u);
            // The vertex index passed on is the hit code minus kShapeVertexBase, here 2.
            EXPECT_EQ(record.vertexEdits[0], std::make_pair(c.edit, 2));
        }
        EXPECT_EQ(UndoSteps(), c.step ? 1 : 0);
        // Every vertex command leaves the right-clicked shape as the target.
        EXPECT_EQ(page->GetEditState()->targetElement, shape);
    }
}

TEST_F(PageObjectStyleTest, TextBorderAndPictureTransparency) {
    auto* box = AddTextBox(5000, 1000, 1000, 500, true);
    auto* box2 = AddTextBox(5000, 3000, 1000, 500, false);
    auto* picture = AddPicture(true);
    ASSERT_TRUE(page->SelectionHasTextBox());
    // The selected box starts with frame type 1, and that value is read back.
    EXPECT_EQ(page->GetSelectionTextFrame(), 1);
    page->SetTextFrame(kTextBoxNoBorder);
    EXPECT_EQ(box->frameType, kTextBoxNoBorder);
    // The unselected box keeps its frame.
    EXPECT_EQ(box2->frameType, 1);
    EXPECT_EQ(box->normalized, 1) << "the box fits its text to the new frame";
    // focusRestores is the test frame's counter, reached through record.
    EXPECT_EQ(record.focusRestores, 1);
    EXPECT_EQ(UndoSteps(), 1);

    // The flag of the control goes into the selected pictures, and the document is changed.
    doc.SetModifiedFlag(FALSE);
    // record.transparent is bound to the frame's transparent-picture flag, which the picture
    // command copies into each selected picture.
    record.transparent = true;
    page->ApplyPictureTransparency();
    EXPECT_TRUE(picture->transparent);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(UndoSteps(), 2);

    Select({box2});
    // Another selected box reads back its own frame type 1.
    EXPECT_EQ(page->GetSelectionTextFrame(), 1);
    page->ApplyPictureTransparency();
    EXPECT_EQ(UndoSteps(), 2) << "no picture selected";
    Select({});
    EXPECT_FALSE(page->SelectionHasTextBox());
    // With nothing selected the frame reads 0, and setting one adds no step.
    EXPECT_EQ(page->GetSelectionTextFrame(), 0);
    page->SetTextFrame(2);
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(PageObjectStyleTest, EnableRulesWithNothingOneOrSeveralSelected) {
    auto* plain = AddShape(1000, 1000, 600, 400, false);
    // The plain shape keeps its outline but takes neither fill nor line style.
    plain->fills = false;
    plain->styled = false;
    auto* shape = AddShape(3000, 1000, 600, 400, false);
    shape->labelCount = 3;
    auto* box = AddTextBox(5000, 1000, 1000, 500, false);
    auto* picture = AddPicture(false);
    struct Case {
        const char* name;
        std::vector<CBoardElement*> selection;
        bool lineColour, fill, shadow, lineStyle, labels, textBox;
    } cases[] = {
        {"nothing", {}, false, false, false, false, false, false},
        {"a plain shape", {plain}, true, false, false, false, false, false},
        {"a shape with labels", {shape}, true, true, true, true, true, false},
        {"a text box", {box}, true, true, true, true, false, true},
        {"a picture without border", {picture}, false, false, false, false, false, false},
        {"plain shape and text box", {plain, box}, true, true, true, true, false, true},
        {"two shapes", {plain, shape}, true, true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case selects exactly its listed objects before the six enable checks.
        list->ClearSelection();
        for (auto* o : c.selection) o->selected = 1;
        DWORD colour = 0;
        ObjectLineFill fill;
        // The line colour is enabled by a shape with an outline or a text box, but not by a
        // picture without a border. Fill, shadow and line style need at least one selected object
        // that takes them, so two shapes pass through the one with labels. Labels need exactly one
        // selected object, and that object must be a shape with labels.
        EXPECT_EQ(page->GetSelectionLineColor(colour), c.lineColour);
        EXPECT_EQ(page->GetSelectionFill(fill), c.fill);
        EXPECT_EQ(page->CanFillSelection(), c.shadow);
        EXPECT_EQ(page->CanSetLineStyle(), c.lineStyle);
        EXPECT_EQ(page->SelectedShapeHasLabels(), c.labels);
        EXPECT_EQ(page->SelectionHasTextBox(), c.textBox);
    }
}

}  // namespace
