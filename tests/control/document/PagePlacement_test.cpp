// The default place and size of a new picture or film on each kind of document: the box it
// is scaled into, the corner it starts from, the gap below a selected object or the caret's
// line, and pages too small for the object.
#include <gtest/gtest.h>
#include "control/document/PagePlacement.h"

namespace {

// One row of the placement table: the object's natural size, whether it is a picture (a film is
// not), the selection's bottom when there is one, the visible size the presentation box is taken
// from, and the rectangle the placement must return.
struct PlacementCase {
    const char* name;
    PlacementKind kind;
    CSize natural;
    bool picture;
    bool hasSelection;
    // Read only when hasSelection is set; rows without a selection pass 0.
    int selectionBottom;
    // Presentation rows scale into two thirds of this size, so the 12000 x 9000 page gives an 8000
    // x 6000 box and 150 x 150 gives 100 x 100, where 1500 x 1000 shrinks to 100 x 66 and is
    // centred at 105 + 17 = 122.
    CSize visible;
    CRect expected;
};

// Every row shares one screen, scroll origin, text area, caret line and current rectangle, so each
// expected rectangle differs only by its own kind, size and selection.
TEST(PagePlacement, EachDocumentKindPlacesByItsOwnRule) {
    // Board pictures may grow to this size: 38400 x 14400 halves to 19200 x 7200 and is centred in
    // the screen's height, 4500 + (14400 - 7200) / 2 = 8100.
    const CSize screen(19200, 14400);
    // Board objects start at this top-left of the visible area, so a small picture lands at (3000,
    // 4500) at its natural size.
    const CPoint scroll(3000, 4500);
    // Word objects start 200 right of its left, 1900 + 200 = 2100, and are held to two thirds of
    // its width, (10000 - 1900) * 2 / 3 = 5400, so 10800 x 3000 becomes 5400 x 1500.
    const CRect textArea(1900, 1640, 10000, 15000);
    const CSize page(12000, 9000);  // the two-thirds box is 8000 x 6000
    // The wide 16000 x 6000 picture fits the 8000-wide box as 8000 x 3000, centred in its height
    // at 105 + 1500 = 1605; with the selection ending at 8000, 8105 + 1000 passes the 9000 page,
    // so the object goes back to (105, 105).
    const PlacementCase cases[] = {
        // Presentation: from (105, 105), scaled into the two-thirds box when larger.
        {"small, nothing selected",
         PlacementKind::Presentation,
         {1500, 1000},
         true,
         false,
         0,
         page,
         {105, 105, 1605, 1105}},
        {"small, below the selection",
         PlacementKind::Presentation,
         {1500, 1000},
         true,
         true,
         3000,
         page,
         {105, 3105, 1605, 4105}},
        {"no room below the selection",
         PlacementKind::Presentation,
         {1500, 1000},
         true,
         true,
         8000,
         page,
         {105, 105, 1605, 1105}},
        {"wide picture centred in the box",
         PlacementKind::Presentation,
         {16000, 6000},
         true,
         false,
         0,
         page,
         {105, 1605, 8105, 4605}},
        {"page too small", PlacementKind::Presentation, {1500, 1000}, true, false, 0, {150, 150}, {105, 122, 205, 188}},
        {"canvas of no size scales nothing",
         PlacementKind::Presentation,
         {1500, 1000},
         true,
         false,
         0,
         {0, 0},
         {105, 105, 1605, 1105}},
        {"a sliver keeps a twip of height",
         PlacementKind::Presentation,
         {300000, 10},
         true,
         false,
         0,
         page,
         {105, 3105, 8105, 3106}},
        // Board: the top-left of what is visible; pictures may fill the screen.
        {"board, small picture", PlacementKind::Board, {1500, 1000}, true, false, 0, page, {3000, 4500, 4500, 5500}},
        {"board, picture larger than the screen",
         PlacementKind::Board,
         {38400, 14400},
         true,
         false,
         0,
         page,
         {3000, 8100, 22200, 15300}},
        {"board, picture larger than the page",
         PlacementKind::Board,
         {9000, 3000},
         true,
         false,
         0,
         page,
         {3000, 4500, 12000, 7500}},
        {"board, film larger than two thirds",
         PlacementKind::Board,
         {9000, 3000},
         false,
         false,
         0,
         page,
         {3000, 6167, 11000, 8833}},
        // Word: 200 right of the text area, 105 below the caret's line or the selection.
        {"word, below the caret's line",
         PlacementKind::Word,
         {1500, 1000},
         true,
         false,
         0,
         page,
         {2100, 4105, 3600, 5105}},
        {"word, below the selection",
         PlacementKind::Word,
         {1500, 1000},
         true,
         true,
         6000,
         page,
         {2100, 6105, 3600, 7105}},
        {"word, wider than two thirds of the text",
         PlacementKind::Word,
         {10800, 3000},
         true,
         false,
         0,
         page,
         {2100, 4105, 7500, 5605}},
        {"other documents keep the object",
         PlacementKind::Other,
         {1500, 1000},
         true,
         true,
         6000,
         page,
         {10, 20, 30, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewObjectPlacement p;
        p.kind = c.kind;
        p.natural = c.natural;
        p.visible = c.visible;
        p.screen = screen;
        p.picture = c.picture;
        p.scrollOrigin = scroll;
        p.textArea = textArea;
        p.hasSelection = c.hasSelection;
        p.selectionBottom = c.selectionBottom;
        // The caret's line ends at 4000, so Word objects without a selection start at 4105.
        p.textLineBottom = 4000;
        // Only the Other kind expects this rectangle back unchanged.
        p.current = CRect(10, 20, 30, 40);
        const CRect r = PlaceNewObjectRect(p);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

}  // namespace

namespace {

// Indices count 94 characters a row from code B0A1, as (lead - B0) * 94 + (trail - A1), so B1A1
// gives 94; codes before or outside those rows, and characters with no code, give -1.
TEST(StrokeDictionary, IndexFollowsTheCodePageRowsAndRefusesOthers) {
    struct Case {
        const char* name;
        wchar_t character;
        int index;
    } cases[] = {
        {"first character, code B0A1", 0x554A, 0},
        {"second character, code B0A2", 0x963F, 1},
        {"first of the second row, code B1A1", 0x8584, 94},
        {"last character, code F7FE", 0x9F44, kStrokeDictionarySize - 1},
        {"none", 0, -1},
        {"Latin letter", L'A', -1},
        {"punctuation below the characters, code A1A2", 0x3001, -1},
        {"extended character, code 8140", 0x4E02, -1},
        {"no code at all", 0x0E01, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrokeDictionaryIndex(c.character), c.index);
    }
}

}  // namespace
